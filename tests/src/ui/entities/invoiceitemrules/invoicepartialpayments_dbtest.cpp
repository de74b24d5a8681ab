// Reading the earlier invoices of a series on every test server: the first
// invoice and the lower positions dated on or before the final invoice, by
// position, with total and VAT negated; a later or cancelled invoice and the
// final invoice itself are left out; no series key reads nothing.

#include "invoiceitemsources_testdb.h"

#include "invoicepartialpayments.h"

namespace kl::test::invoicepartialpaymentsdb {
namespace {

// Fills the last key block with n as twelve zero-padded decimal digits, so invoiceKey(3) ends in
// 000000000003. The letters are upper case, which is why a key read back is upper-cased before it
// is compared.
QString invoiceKey(int n)
{
    return QStringLiteral("{9F200000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

class PartialPaymentsDb : public InvoiceItemSourcesDbTest {
protected:
    void SetUp() override
    {
        InvoiceItemSourcesDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here before any row is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        // 1 base (pos 1), 2 partial (pos 2), 3 final (pos 3, 14.03.2024), 4 partial dated after it,
        // 5 a cancelled partial, 6 another series
        add(1, 1, 1, localAt(2024, 1, 10), QStringLiteral("R-2024-003"), 900, 171);
        // At 19 % the VAT of 200 would be 38. The stored 26 shows that reading takes the column as
        // it is and does not work it out from vatpercentage.
        add(2, 1, 2, localAt(2024, 2, 12), QStringLiteral("R-2024-017"), 200, 26);
        add(3, 1, 3, localAt(2024, 3, 14), QStringLiteral("R-2024-030"), 1000, 190);
        // Shares position 2 with invoice 2, so only its date, six days after the final invoice,
        // keeps it out of the list.
        add(4, 1, 2, localAt(2024, 3, 20), QStringLiteral("R-2024-031"), 100, 19);
        add(5, 1, 2, localAt(2024, 2, 1), QStringLiteral("R-2024-010"), 50, 9.5);
        // add() does not write storniert, so the cancellation is set afterwards. By position and
        // date alone invoice 5 would belong to the list.
        exec(QStringLiteral("update invoices set storniert = ? where invoice_nr = ?"),
             {localAt(2024, 2, 2), invoiceKey(5)});
        add(6, 6, 1, localAt(2024, 1, 5), QStringLiteral("R-2024-001"), 70, 13.3);
    }
    // The key of first goes into predecessor_invoice_nr, so the first invoice of a series names
    // itself there, as 1 and 6 do. Discount 10 and VAT rate 19 are the same for every row.
    void add(int n, int first, int position, const QDateTime &date, const QString &number, double total, double vat)
    {
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicedate, invoicename, invoicenumber, client_nr, "
                            "total, vat, discountpercentage, vatpercentage, predecessor_invoice_nr, "
                            "predecessor_orderpos, lastchange) values (?, ?, ?, ?, ?, ?, ?, 10, 19, ?, ?, :utcnow)"),
             {invoiceKey(n), date, number, number, kIsClientA, total, vat, invoiceKey(first), position});
    }
};

TEST_F(PartialPaymentsDb, TheEarlierInvoicesOfTheSeriesByPosition)
{
    struct Case {
        const char *what;
        int self;
        QString first;
        int position;
        QDateTime date;
        bool read;
        QStringList numbers;
    };
    // The second case moves only the date, from 14.03. to 25.03., which lets in invoice 4 of
    // 20.03. A series without earlier invoices still returns true with an empty list; false is
    // kept for a first key that names no series.
    const Case cases[] = {
        {"final at position 3", 3, invoiceKey(1), 3, localAt(2024, 3, 14), true, {"R-2024-003", "R-2024-017"}},
        {"later partial counts once dated before", 3, invoiceKey(1), 3, localAt(2024, 3, 25), true,
         {"R-2024-003", "R-2024-017", "R-2024-031"}},
        {"the second invoice sees the first", 2, invoiceKey(1), 2, localAt(2024, 2, 12), true, {"R-2024-003"}},
        {"none earlier", 6, invoiceKey(6), 1, localAt(2024, 1, 5), true, {}},
        {"no series", 3, QString(), 3, localAt(2024, 3, 14), false, {}},
        {"the none key", 3, QStringLiteral("{11111111-1111-1111-1111-111111111111}"), 3, localAt(2024, 3, 14), false,
         {}},
        {"not a key", 3, QStringLiteral("x' or '1'='1"), 3, localAt(2024, 3, 14), false, {}},
    };
    for (const Case &c : cases) {
        QList<TKLInvoicePartialPayment> payments;
        EXPECT_EQ(ReadPartialPayments(*main, invoiceKey(c.self), c.first, c.position,
                                      TDateTime::fromQDateTime(c.date), payments),
                  c.read)
            << c.what;
        QStringList numbers;
        for (const TKLInvoicePartialPayment &p : payments)
            numbers << p.invoicenumber;
        // Compares whole lists, so a wrong order fails as well as a wrong selection.
        EXPECT_EQ(numbers, c.numbers) << c.what;
    }
    QList<TKLInvoicePartialPayment> payments;
    ASSERT_TRUE(ReadPartialPayments(*main, invoiceKey(3), invoiceKey(1), 3,
                                    TDateTime::fromQDateTime(localAt(2024, 3, 14)), payments));
    // Stops here on a wrong size, because the checks below index the second entry.
    ASSERT_EQ(payments.size(), 2);
    EXPECT_EQ(payments[1].invoice_nr.toUpper(), invoiceKey(2));
    EXPECT_EQ(payments[1].predecessor_orderpos, 2);
    // Amounts are whole ten-thousandths: 200 is stored as 2000000, and the VAT of 26 as 260000,
    // both with the sign turned.
    EXPECT_EQ(payments[1].total, -2000000);
    EXPECT_EQ(payments[1].vat, -260000);
    EXPECT_DOUBLE_EQ(payments[1].discountpercentage, 10);
    EXPECT_EQ(payments[1].invoicedate, TDateTime::fromQDateTime(localAt(2024, 2, 12)));
}

} // namespace
} // namespace kl::test::invoicepartialpaymentsdb
