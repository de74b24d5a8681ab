// The earlier invoices of a series as lines of the final invoice: between
// "Zwischensumme" and "Summe Abschlag" by position, not added twice, an
// existing "Zwischensumme" reused, removed with the subtotals kept, and each
// line with the stored net total and VAT negated.

#include "invoicepartialpayments.h"

#include "invoiceitemadd.h"
#include "kl_notifier.h"
#include "kl_testsupport.h"

#include <gtest/gtest.h>

namespace kl::test::invoicepartialpayments {
namespace {

// Takes the amounts as positive ten-thousandths, so 3000000 is 300,00, and negates them as
// ReadPartialPayments does. The key has room for one digit, so position has to stay between 0 and
// 9 to give a well-formed GUID.
TKLInvoicePartialPayment payment(int position, const QString &number, Currency total, Currency vat,
                                 double discount = 0)
{
    TKLInvoicePartialPayment p;
    p.invoice_nr = QStringLiteral("{9F100000-0000-4000-8000-00000000000%1}").arg(position);
    p.invoicenumber = number;
    p.invoicedate = TDateTime(45300 + position);
    p.predecessor_orderpos = position;
    p.total = -total;
    p.vat = -vat;
    p.discountpercentage = discount;
    p.vatpercentage = 19;
    return p;
}

class PartialPaymentLines : public testing::Test {
protected:
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    // Built from notifier, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    ScopedNotifier scoped{notifier};
    TKLInvoiceItemListModel model;
    const QList<TKLInvoicePartialPayment> series = {payment(1, QStringLiteral("R-2024-003"), 3000000, 570000),
                                                    payment(2, QStringLiteral("R-2024-017"), 2000000, 380000)};

    void SetUp() override
    {
        // AddInvoiceitemsForPartialPayments adds the lines only while this flag is set; with it
        // off, the same call takes them out again.
        model.IsFinalPartial = true;
        AddEmptyNodeItem(model, TKLInvoiceItemWhere(), QString(), QStringLiteral("Montage"), QString(), 19, 1,
                         10000000, TDateTime(45365));
    }
    // Reduces the model to the names of its item lines in order, with the footer as a fixed
    // "Summe:". Lines of any other node type are skipped and would not show up in a comparison.
    QStringList texts() const
    {
        QStringList out;
        for (const TKLInvoiceItemLine &line : model.Lines()) {
            if (line.rec.Nodetype == ntiiInvoiceItem)
                out << line.rec.invoiceitemname;
            else if (line.rec.Nodetype == ntiiFooter)
                out << QStringLiteral("Summe:");
        }
        return out;
    }
};

TEST_F(PartialPaymentLines, TheEarlierInvoicesGoBetweenTheTwoSubtotalsOnce)
{
    const QStringList expected{"Montage",
                               "Zwischensumme",
                               "abzgl. 1. Abschlagszahlung ReNr.: R-2024-003",
                               "abzgl. 2. Abschlagszahlung ReNr.: R-2024-017",
                               "Summe Abschlag",
                               "Summe:"};
    AddInvoiceitemsForPartialPayments(model, series);
    EXPECT_EQ(texts(), expected);
    // Repeating the call with the same series has to leave the list exactly as it was.
    AddInvoiceitemsForPartialPayments(model, series);
    EXPECT_EQ(texts(), expected);
    const TInvoiceItemRec *second = model.FindPartialPaymentByInvoicenumber(QStringLiteral("R-2024-017"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->total.value, -2000000);
    // The line has no unit, which is expressed by the none key and not by an empty string.
    EXPECT_EQ(second->itemunit_nr, QString::fromUtf16(KLInvoiceItemNoneKey));
    EXPECT_FLOAT_EQ(second->quantity, 1.0f);

    // The series is still passed in, so it is the flag alone that removes the two payment lines.
    // The two subtotals stay as ordinary lines.
    model.IsFinalPartial = false;
    AddInvoiceitemsForPartialPayments(model, series);
    EXPECT_EQ(texts(), (QStringList{"Montage", "Zwischensumme", "Summe Abschlag", "Summe:"}));
}

TEST_F(PartialPaymentLines, AnExistingZwischensummeIsTheAnchorAndNoSeriesAddsNothing)
{
    // An empty series must not leave a pair of subtotals with nothing between them.
    AddInvoiceitemsForPartialPayments(model, {});
    EXPECT_EQ(texts(), (QStringList{"Montage", "Summe:"}));

    TKLInvoiceItemWhere first;
    // Position 0 puts the subtotal in front of "Montage". The payment then has to follow it there,
    // which shows that the existing line decides the place and not the end of the list.
    first.before = 0;
    AddElementNodeItem(model, first, kliiElementSubTotal, QString(), QString(), QStringLiteral("Zwischensumme"));
    // Only the second invoice is passed, yet the text says "2.", so the number cannot come from
    // the place in the list, which would give "1.".
    AddInvoiceitemsForPartialPayments(model, {series[1]});
    EXPECT_EQ(texts(), (QStringList{"Zwischensumme", "abzgl. 2. Abschlagszahlung ReNr.: R-2024-017", "Summe Abschlag",
                                    "Montage", "Summe:"}));
}

TEST_F(PartialPaymentLines, ALineKeepsTheStoredTotalAndVATNegated)
{
    struct Case {
        const char *what;
        TKLInvoicePartialPayment payment;
        Currency total;
        Currency vat;
    };
    // In the first case 900,00 is already net of the discount; taking 10 % off again would give
    // 810,00. In the second, 19 % of 200,00 would be 38,00, but the stored 26,00 has to stay.
    const Case cases[] = {
        {"discount 10 %", payment(1, QStringLiteral("R-1"), 9000000, 1710000, 10), -9000000, -1710000},
        {"two rates", payment(1, QStringLiteral("R-2"), 2000000, 260000), -2000000, -260000},
    };
    for (const Case &c : cases) {
        // Drops "Montage" and the lines of the previous case, so each case starts from an empty
        // model. IsFinalPartial remains set from SetUp.
        model.Lines().clear();
        AddInvoiceitemsForPartialPayments(model, {c.payment});
        // The recalculation runs before the check because it is the step that could replace the
        // stored amounts with ones worked out from price, discount and rate.
        model.RecalcGroupSum(true);
        const TInvoiceItemRec *line = model.FindPartialPaymentByInvoicenumber(c.payment.invoicenumber);
        ASSERT_NE(line, nullptr) << c.what;
        EXPECT_EQ(line->total.value, c.total) << c.what;
        EXPECT_EQ(line->vat.value, c.vat) << c.what;
    }
}

} // namespace
} // namespace kl::test::invoicepartialpayments
