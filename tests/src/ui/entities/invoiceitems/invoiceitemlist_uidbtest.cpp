// The invoice item list widget over a real invoice: what the rows and
// columns show after reading (lines, the comment, the subtotal's sums, the
// summary lines with the discount and cash discount), the columns a user
// without "Preise sichtbar" does not get and the summary lines he does not
// see, and the re-read of one changed and one removed item.

#include "../invoiceitemrules/invoiceitemlist_testdb.h"

#include "invoiceitemlisttree.h"
#include "configuration.h"
#include "sysconfiguration.h"
#include "kl_testrights.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QHeaderView>

namespace kl::test::invoiceitemlistdb {
namespace {

class InvoiceItemListTreeDb : public InvoiceItemListDb {
protected:
    void SetUp() override
    {
        InvoiceItemListDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        params = std::make_unique<ScopedKLUserParams>(&store);
        // hours of billing periods with two decimals, as the settings give them
        if (TConfiguration *config = KLConfiguration()) {
            savedDigits = config->TimesDecimalDigits;
            config->TimesDecimalDigits = 2;
        }
        if (TSysConfiguration *sys = KLSysConfiguration()) {
            savedVAT = sys->invoice_default_vat;
            savedMode = sys->invoice_roundmode;
            sys->invoice_default_vat = 19;
            sys->invoice_roundmode = klivrmRoundItems;
        }
    }
    void TearDown() override
    {
        if (TConfiguration *config = KLConfiguration())
            config->TimesDecimalDigits = savedDigits;
        if (TSysConfiguration *sys = KLSysConfiguration()) {
            sys->invoice_default_vat = savedVAT;
            sys->invoice_roundmode = savedMode;
        }
        params.reset();
        InvoiceItemListDb::TearDown();
    }

    std::unique_ptr<TqvKLTreeInvoiceItems> tree(bool prices)
    {
        if (prices)
            KLGrantRightsForTest({KLRightInvoicePricesVisible, KLRightInvoiceItemsEdit});
        else
            KLGrantRightsForTest({KLRightInvoiceItemsEdit});
        auto t = std::make_unique<TqvKLTreeInvoiceItems>();
        t->SetConnection(main);
        t->SetMasterClient_Nr(kClient);
        t->SetMasterInvoice_Nr(kInvoice);
        EXPECT_TRUE(t->Read());
        return t;
    }

    // Every row's text in one column, in display order (children after their parent).
    static QStringList column(TqvKLTreeInvoiceItems &t, int c)
    {
        QStringList out;
        for (PVirtualNode n = t.GetFirst(); n; n = t.GetNext(n))
            out << t.model()->data(t.IndexOfNode(n, c)).toString();
        return out;
    }

    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
    int savedDigits = 0;
    decltype(TSysConfiguration::invoice_default_vat) savedVAT{};
    TKLInvoiceRoundMode savedMode = klivrmRoundItems;
};

TEST_F(InvoiceItemListTreeDb, ShowsLinesSubtotalsAndSummaryLines)
{
    auto t = tree(true);
    t->SetDiscountPercentage(10);
    t->SetSkontoPercentage(2);
    t->SetSkontoDays(10);
    EXPECT_EQ(column(*t, kliiItemtext),
              (QStringList{QString(), QStringLiteral("Beratung"), QStringLiteral("Notiz"), QStringLiteral("Zeitraum"),
                           QStringLiteral("O'Neil 100%_x"), QStringLiteral("Wartung 1000"), QString(), QString(),
                           QString(), QString(), QString(), QString(), QString()}));
    EXPECT_EQ(column(*t, kliiOrderpos).first(), QStringLiteral("Montage"));
    EXPECT_EQ(column(*t, kliiOrderpos).last(), QStringLiteral("2% Skonto bei Zahlung innerhalb 10 Tagen."));
    EXPECT_EQ(column(*t, kliiPricesingle).mid(6, 6),
              (QStringList{QStringLiteral("Summe:"), QStringLiteral("Rabatt% (10%):"), QStringLiteral("Rabattierte Summe"),
                           QStringLiteral("MwSt. (7%-19%):"), QStringLiteral("Vorauszahlungen"),
                           QStringLiteral("Gesamt:")}));
    // 314,97 net, 10 % off, 25,00 prepaid, VAT (11,39 + 25,65 + 7,00 + 3,80) × 0,9.
    EXPECT_EQ(column(*t, kliiTotal).mid(6, 6),
              (QStringList{QStringLiteral("314,97"), QStringLiteral("-31,50"), QStringLiteral("258,47"),
                           QStringLiteral("+43,06"), QStringLiteral("-25,00"), QStringLiteral("301,53")}));
    EXPECT_EQ(t->TotalPriceWithDiscount(), cents(314.97 - 31.497 - 25));
    EXPECT_EQ(column(*t, kliiQuantity).at(3), QStringLiteral("1:30"));
    EXPECT_EQ(column(*t, kliiPricesingle).at(3), QStringLiteral("90,00"));
    EXPECT_FALSE(t->isColumnHidden(kliiTotal));
    EXPECT_FALSE(t->isColumnHidden(kliiVAT));
    EXPECT_TRUE(t->isColumnHidden(kliiDownpaymentPrice));
    EXPECT_EQ(t->model()->headerData(kliiPricesingle, Qt::Horizontal).toString(), QStringLiteral("Einzelpreis"));
    EXPECT_FALSE(t->IsModified());
}

TEST_F(InvoiceItemListTreeDb, WithoutPricesVisibleNoPriceColumnsAndNoSummary)
{
    auto t = tree(false);
    for (int c = 0; c < KLInvoiceItemsColumnCount; ++c) {
        const bool hidden = c == 7 || c == 8 || c == 9 || c == 10 || c == 11 || c == 12 || c == 14 || c == 15;
        EXPECT_EQ(t->isColumnHidden(c), hidden || c == kliiDownpaymentPrice) << "column " << c;
    }
    EXPECT_EQ(column(*t, kliiItemtext).size(), 6);
    EXPECT_EQ(t->ItemModel().CountByNodeType(ntiiFooter), 0);
    EXPECT_EQ(t->Count(), 5);
}

TEST_F(InvoiceItemListTreeDb, ReReadOfOneItemRefillsOrDropsItsRow)
{
    auto t = tree(true);
    exec(QStringLiteral("update invoiceitems set itemtext = 'Beratung vor Ort' where invoiceitem_nr = ?"), {line(1)});
    t->AddInvoiceItemEntry(line(1), true, false);
    EXPECT_EQ(column(*t, kliiItemtext).at(1), QStringLiteral("Beratung vor Ort"));
    EXPECT_EQ(t->SelectedInvoiceitem_nr(), line(1));
    exec(QStringLiteral("update invoiceitems set storniert = ? where invoiceitem_nr = ?"), {localAt(2024, 3, 14), line(7)});
    t->AddInvoiceItemEntry(line(7), true, true);
    EXPECT_FALSE(column(*t, kliiItemtext).contains(QStringLiteral("Wartung 1000")));
    EXPECT_EQ(t->TotalPrice(), cents(59.97 + 135 + 100));
}

} // namespace
} // namespace kl::test::invoiceitemlistdb
