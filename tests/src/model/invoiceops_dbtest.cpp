// Payment, cancellation, print date and comment of an invoice, and the order
// of the partial invoices of a chain, on every test server.
#include "invoiceops.h"

#include "invoices_testkit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kl;
using namespace kl::test;

namespace {

// Chain of first invoice F: partial invoices I, J, K at 2, 3, 4, final invoice X.
const QString F = testKey(40), I = testKey(41), J = testKey(42), K = testKey(43), X = testKey(44);
const QString kPlain = testKey(45);   // an invoice of no chain

class InvoiceOpsDbTest : public InvoiceDbTest {
protected:
    void SetUp() override
    {
        InvoiceDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addInvoice(F, QStringLiteral("RE-20"), date(2025, 1, 10), noDate(), 1);
        addInvoice(I, QStringLiteral("RE-21"), date(2025, 2, 10), noDate(), 2, F, 2);
        addInvoice(J, QStringLiteral("RE-22"), date(2025, 2, 20), noDate(), 2, F, 3);
        addInvoice(K, QStringLiteral("RE-23"), date(2025, 3, 1), noDate(), 2, F, 4);
        addInvoice(X, QStringLiteral("RE-24"), date(2025, 3, 10), noDate(), 3, F);
        addInvoice(kPlain, QStringLiteral("RE-25"), date(2025, 3, 12), date(2025, 3, 26));
    }
    QString positions()
    {
        return QStringLiteral("I %1, J %2, K %3")
            .arg(invoice(I, QStringLiteral("predecessor_orderpos")), invoice(J, QStringLiteral("predecessor_orderpos")),
                 invoice(K, QStringLiteral("predecessor_orderpos")));
    }
    int paidRows(const QString &amount)
    {
        return count(QStringLiteral("select count(*) from invoices where invoice_nr = :k and payment_received = %1")
                         .arg(amount),
                     {{QStringLiteral("k"), kPlain}});
    }
};

TEST_F(InvoiceOpsDbTest, APaymentUpToTheTotalAsksForTheDateAndAHigherOneStoresNoDate)
{
    const Currency total = 11'900'049;   // 1.190,0049: proposed as 1.190,00
    const TDateTime proposed = EncodeDate(2025, 3, 18);
    const TDateTime entered = EncodeDate(2025, 3, 19);
    const struct {
        const char *name;
        QList<qint64> amounts;
        QList<TDateTime> dates;
        bool result;
        const char *storedAmount;
        int dateQuestions;
        QDateTime storedDate;
    } cases[] = {
        {"the total", {11'900'000}, {entered}, true, "1190", 1, entered.toQDateTime()},
        {"less", {10'000'000}, {entered}, true, "1000", 1, entered.toQDateTime()},
        {"more", {12'500'000}, {entered}, true, "1250", 0, QDateTime()},
        {"date cancelled", {11'900'000}, {}, true, "1190", 1, QDateTime()},
        {"amount cancelled", {}, {entered}, false, "0", 0, QDateTime()},
    };
    for (const auto &c : cases) {
        exec(QStringLiteral("update invoices set payment_received = 0, date_payed = NULL"));
        notifier->amounts = c.amounts;
        notifier->dateTimes = c.dates;
        notifier->currencyQueries.clear();
        notifier->startAmounts.clear();
        notifier->dateTimeQueries.clear();
        notifier->startDateTimes.clear();
        EXPECT_EQ(SetInvoicePaymentReceived(nullptr, kPlain, 1031, proposed, total), c.result) << c.name;
        ASSERT_EQ(notifier->currencyQueries.size(), 1) << c.name;
        EXPECT_EQ(notifier->currencyQueries[0].caption, QStringLiteral("Rechnung bezahlt"));
        EXPECT_EQ(notifier->currencyQueries[0].label, QStringLiteral("Betrag bezahlt"));
        EXPECT_EQ(notifier->currencyQueries[0].currencyLocale, 1031);
        EXPECT_EQ(notifier->startAmounts[0], 11'900'000) << c.name;
        EXPECT_EQ(paidRows(QLatin1String(c.storedAmount)), 1) << c.name;
        ASSERT_EQ(notifier->dateTimeQueries.size(), c.dateQuestions) << c.name;
        if (c.dateQuestions > 0) {
            EXPECT_EQ(notifier->dateTimeQueries[0].caption, QStringLiteral("Rechnung bezahlt"));
            EXPECT_EQ(notifier->dateTimeQueries[0].label, QStringLiteral("Bezahlt am"));
            EXPECT_EQ(notifier->startDateTimes[0], proposed);
        }
        EXPECT_EQ(invoiceDate(kPlain, QStringLiteral("date_payed")), c.storedDate) << c.name;
    }
    EXPECT_TRUE(ClearInvoicePayment(nullptr, kPlain));
    EXPECT_EQ(paidRows(QStringLiteral("0")), 1);
    EXPECT_EQ(invoice(kPlain, QStringLiteral("date_payed")), QStringLiteral("<null>"));
}

TEST_F(InvoiceOpsDbTest, CancellingAsksFirstWhenToldAndStampsToday)
{
    // Asked and answered no: nothing changes.
    notifier->answers = {mrNo};
    EXPECT_FALSE(CancelInvoice(nullptr, kPlain, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die Rechnung wirklich stornieren?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Rechnung stornieren"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoDelete"));
    EXPECT_EQ(invoice(kPlain, QStringLiteral("date_canceled")), QStringLiteral("<null>"));
    // Without an answer the question stays unanswered: no.
    EXPECT_FALSE(CancelInvoice(nullptr, kPlain, true));
    EXPECT_EQ(invoice(kPlain, QStringLiteral("date_canceled")), QStringLiteral("<null>"));

    notifier->answers = {mrYes};
    EXPECT_TRUE(CancelInvoice(nullptr, kPlain, true));
    EXPECT_EQ(invoiceDate(kPlain, QStringLiteral("date_canceled")), QDateTime(QDate(2025, 3, 20), QTime(0, 0)));

    notifier->messages.clear();
    notifier->answers = {mrNo};
    EXPECT_FALSE(UncancelInvoice(nullptr, kPlain, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die Stornierung für die Rechnung wirklich aufheben?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Storniertung aufheben"));
    EXPECT_NE(invoice(kPlain, QStringLiteral("date_canceled")), QStringLiteral("<null>"));
    EXPECT_TRUE(UncancelInvoice(nullptr, kPlain, false));
    EXPECT_EQ(invoice(kPlain, QStringLiteral("date_canceled")), QStringLiteral("<null>"));

    // Without asking: at once.
    notifier->messages.clear();
    EXPECT_TRUE(CancelInvoice(nullptr, kPlain, false));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_NE(invoice(kPlain, QStringLiteral("date_canceled")), QStringLiteral("<null>"));
}

TEST_F(InvoiceOpsDbTest, PrintDateAndCommentAreStored)
{
    EXPECT_TRUE(SetInvoicePrinted(kPlain, EncodeDateTime(2025, 3, 14, 9, 30, 0)));
    EXPECT_EQ(invoiceDate(kPlain, QStringLiteral("date_printed")), QDateTime(QDate(2025, 3, 14), QTime(9, 30)));
    EXPECT_TRUE(SetInvoicePrinted(kPlain, 0));
    EXPECT_EQ(invoice(kPlain, QStringLiteral("date_printed")), QStringLiteral("<null>"));

    exec(QStringLiteral("update invoices set lastchange = NULL"));
    const QString comment = QStringLiteral("Zahlt per Scheck; \"Müller's\" Büro");
    EXPECT_TRUE(SetInvoiceComment(nullptr, kPlain, comment));
    EXPECT_EQ(invoice(kPlain, QStringLiteral("comment")), comment);
    // Stamped with the UTC time (10:00 in Berlin).
    EXPECT_EQ(invoiceDate(kPlain, QStringLiteral("lastchange")), QDateTime(QDate(2025, 3, 20), QTime(9, 0)));
    EXPECT_FALSE(SetInvoiceComment(nullptr, testKey(77), comment)) << "no such invoice";
}

TEST_F(InvoiceOpsDbTest, TheChainKnowsItsFinalInvoiceAndTheTakenPositions)
{
    EXPECT_TRUE(HasFinalInvoice(F, I));
    EXPECT_FALSE(HasFinalInvoice(F, X)) << "the final invoice itself does not count";
    EXPECT_FALSE(HasFinalInvoice(F, I, EncodeDate(2025, 3, 9))) << "dated after the day";
    EXPECT_TRUE(HasFinalInvoice(F, I, EncodeDate(2025, 3, 10)));
    EXPECT_FALSE(HasFinalInvoice(kPlain, kPlain));

    EXPECT_TRUE(HasPartialInvoiceAtPosition(F, I, 3));
    EXPECT_FALSE(HasPartialInvoiceAtPosition(F, J, 3)) << "J itself";
    EXPECT_FALSE(HasPartialInvoiceAtPosition(F, I, 5));
    exec(QStringLiteral("update invoices set storniert = :now where invoice_nr = ?"), {J});
    EXPECT_FALSE(HasPartialInvoiceAtPosition(F, I, 3)) << "a cancelled invoice has no position";
}

TEST_F(InvoiceOpsDbTest, MovingAPartialInvoiceSwapsItStepByStep)
{
    EXPECT_TRUE(MovePartialInvoice(F, I, 2, 4));
    EXPECT_EQ(positions(), QStringLiteral("I 4, J 2, K 3"));
    EXPECT_TRUE(MovePartialInvoice(F, I, 4, 2));
    EXPECT_EQ(positions(), QStringLiteral("I 2, J 3, K 4"));
    EXPECT_TRUE(MovePartialInvoice(F, I, 2, 2));
    EXPECT_EQ(positions(), QStringLiteral("I 2, J 3, K 4"));

    // Nothing at 3: no swap, no change.
    exec(QStringLiteral("update invoices set predecessor_orderpos = 5 where invoice_nr = ?"), {J});
    EXPECT_FALSE(MovePartialInvoice(F, I, 2, 4));
    EXPECT_EQ(positions(), QStringLiteral("I 2, J 5, K 4"));
    EXPECT_FALSE(SwapPartialInvoicePosition(F, I, 2, 3));
    EXPECT_EQ(positions(), QStringLiteral("I 2, J 5, K 4"));
}

TEST_F(InvoiceOpsDbTest, AbsentOrBadKeysChangeNothingWithoutAStatement)
{
    const QString bad = QStringLiteral("x' or '1'='1");
    const struct {
        const char *name;
        std::function<bool()> call;
    } cases[] = {
        {"payment", [] { return SetInvoicePaymentReceived(nullptr, QString(), 0, 0, 100); }},
        {"payment, bad key", [&] { return SetInvoicePaymentReceived(nullptr, bad, 0, 0, 100); }},
        {"clear payment", [] { return ClearInvoicePayment(nullptr, kNoneKey); }},
        {"cancel", [&] { return CancelInvoice(nullptr, bad, false); }},
        {"uncancel", [] { return UncancelInvoice(nullptr, QString(), false); }},
        {"printed", [] { return SetInvoicePrinted(QString(), 1); }},
        {"comment", [&] { return SetInvoiceComment(nullptr, bad, QStringLiteral("x")); }},
        {"final", [] { return HasFinalInvoice(QString(), I); }},
        {"position", [&] { return HasPartialInvoiceAtPosition(F, bad, 3); }},
        {"swap", [] { return SwapPartialInvoicePosition(kNoneKey, I, 2, 3); }},
        {"move", [&] { return MovePartialInvoice(F, bad, 2, 4); }},
    };
    for (const auto &c : cases) {
        bool result = true;
        EXPECT_EQ(statementsOf([&] { result = c.call(); }), 0) << c.name;
        EXPECT_FALSE(result) << c.name;
    }
    EXPECT_TRUE(notifier->currencyQueries.isEmpty());
}

} // namespace
