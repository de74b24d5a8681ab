// The list window's period and the looked-up pieces of a hint on every test
// server (the database of timestamps_testdb.h).

#include "timestamps_testdb.h"
#include "timestampshints.h"
#include "timestampslistwindow.h"

namespace kl::test {
namespace {

using TimestampsListWindowDb = TimestampsDbTest;

// Zero in both dates is the result for no limit, and the client is what still narrows the list.
TEST_F(TimestampsListWindowDb, AnInvoiceWhoseItemsHaveNoDateRangeListsAllDatesOfItsClient)
{
    // The two zero arguments mean that no dates are given, so the period has to come from the
    // invoice.
    const TKLTimestampsListPeriod p = KLTimestampsListPeriod(kInvoice, QString(), QString(), 0, 0);
    EXPECT_EQ(p.from.days(), 0.0);
    EXPECT_EQ(p.till.days(), 0.0);
    // Upper-cased first, so the check does not depend on the letter case in which a server returns
    // the key.
    EXPECT_EQ(p.client_nr.toUpper(), kKunde);
}

TEST_F(TimestampsListWindowDb, AProjectWithoutDatesListsTodayAndItsClient)
{
    const TKLTimestampsListPeriod p = KLTimestampsListPeriod(QString(), QString(), kAlpha, 0, 0);
    // Today is a fixed day in these tests, so the expected period does not move with the calendar.
    EXPECT_EQ(p.from.days(), EncodeDate(2024, 3, 14).days());
    EXPECT_EQ(p.till.days(), EncodeDate(2024, 3, 14).days());
    EXPECT_EQ(p.client_nr.toUpper(), kKunde);
}

TEST_F(TimestampsListWindowDb, GivenDatesReplaceThoseOfTheInvoice)
{
    // The same invoice gives zero dates in the first test, so both values can only come from the
    // arguments.
    const TKLTimestampsListPeriod p =
        KLTimestampsListPeriod(kInvoice, QString(), QString(), EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    EXPECT_EQ(p.from.days(), EncodeDate(2024, 3, 1).days());
    EXPECT_EQ(p.till.days(), EncodeDate(2024, 3, 31).days());
}

TEST_F(TimestampsListWindowDb, TheHintOfAnEntryOnAnInvoiceNamesItsNumberAndDate)
{
    TTimestampRec row;
    row.nodetype = nttsTimestamp;
    row.times_nr = entry(1);
    row.invoiceitem_nr = kInvoiceItem;
    row.invoice_nr = kInvoice;
    const TKLTimestampHintLookups l = KLTimestampHintLookupsOf(row, kltciComment);
    // The blanks at the end belong to the text and are compared too.
    EXPECT_EQ(l.invoice, QStringLiteral("Auf Rechnung: [RE-7] vom 20.03.2024  "));
    // a key that names no item gives the texts without number and date
    row.invoiceitem_nr = QStringLiteral("{75000000-0000-4000-8000-000000000999}");
    // invoice_nr still names an existing invoice here, yet number and date are empty: the lookup
    // goes by the invoice item.
    EXPECT_EQ(KLTimestampHintLookupsOf(row, kltciComment).invoice, QStringLiteral("Auf Rechnung: [] vom   "));
    // An item that is not found must stay silent and not raise a message for a mere hint.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

} // namespace
} // namespace kl::test
