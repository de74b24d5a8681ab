// The currencies the reporting trees' currency menu lists, read on every test
// server: those of live clients with a price table, of live price tables and
// of booking-archived entries, per module, one entry per symbol by symbol.

#include "reportingmenus.h"

#include "kl_testfullschema.h"

#include <gtest/gtest.h>

namespace kl::test::reportingmenus {
namespace {

// The key that stands for "none": a client without a price table and a time entry without a
// booking archive carry it instead of null.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Makes a readable key per table letter and number: key('C', 1) is
// {8C000000-0000-4000-8000-000000000001}. The letter keeps keys of different tables apart.
QString key(char kind, int n)
{
    return QStringLiteral("{8") + QLatin1Char(kind) + QStringLiteral("000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

class ReportingMenusDb : public FullSchemaDbTest {
protected:
    void SetUp() override
    {
        // The template has to be chosen before the base SetUp, which starts the database from it.
        startFromTemplate(fullSchemaKey(), TemplateScope::Libraries);
        FullSchemaDbTest::SetUp();
        // The base SetUp may skip or fail without leaving this function, so the return keeps the
        // statements below from running without a database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(buildFullSchema());
        // the rows of a new database out of the way
        exec(QStringLiteral("update pricetables set storniert = ?"), {QDateTime(QDate(2024, 1, 1), QTime(8, 0))});
        exec(QStringLiteral("update clients set currency_lcid = 0"));
    }
};

// Writes each currency as symbol=number, for example £=2057, so that one string comparison covers
// both.
QStringList symbols(const std::vector<TKLReportingCurrency> &rows)
{
    QStringList s;
    for (const TKLReportingCurrency &c : rows)
        s << QStringLiteral("%1=%2").arg(c.symbol).arg(c.lcid);
    return s;
}

TEST_F(ReportingMenusDb, CurrenciesOfClientsPricetablesAndArchivedEntries)
{
    const QString client = QStringLiteral("insert into clients (client_nr, clientname, currency_lcid, pricetable_id_nr, "
                                          "storniert) values (?, ?, ?, ?, ?)");
    // A null storniert marks a live client; the third client has a date there and its 1041 must
    // not be listed.
    const QVariant live;
    exec(client, {key('C', 1), QStringLiteral("Mit Preisliste"), 2057, key('P', 1), live});
    exec(client, {key('C', 2), QStringLiteral("Ohne Preisliste"), 1033, kNone, live});
    exec(client, {key('C', 3), QStringLiteral("Gelöscht"), 1041, key('P', 1), QDateTime(QDate(2024, 3, 1), QTime(8, 0))});
    const QString table = QStringLiteral("insert into pricetables (pricetable_id_nr, pricetable_nr, pricetablename, "
                                         "currency_lcid) values (?, ?, ?, ?)");
    exec(table, {key('P', 1), key('V', 1), QStringLiteral("Standard"), 1031});
    exec(table, {key('P', 2), key('V', 2), QStringLiteral("Schweiz"), 2055});
    // a second euro locale loses against the first one read
    exec(table, {key('P', 3), key('V', 3), QStringLiteral("Österreich"), 3079});
    // The first entry belongs to an archive and brings in 1044; the second has the none key, so
    // its 1053 must stay out.
    exec(QStringLiteral("insert into times (times_nr, bookingarchive_nr, ba_currency_lcid_extern) values (?, ?, ?)"),
         {key('T', 1), key('B', 1), 1044});
    exec(QStringLiteral("insert into times (times_nr, bookingarchive_nr, ba_currency_lcid_extern) values (?, ?, ?)"),
         {key('T', 2), kNone, 1053});

    const QStringList all = symbols(KLReadReportingCurrencies(true, true, true));
    EXPECT_TRUE(all.contains(QStringLiteral("£=2057"))) << all.join(u' ').toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("€=1031"))) << all.join(u' ').toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("CHF=2055"))) << all.join(u' ').toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("kr=1044"))) << all.join(u' ').toStdString();
    // With the four checks above, the count proves that 1033, 1041, 3079 and 1053 are missing.
    EXPECT_EQ(all.size(), 4);
    QStringList sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(all, sorted);
    // The first flag alone reads the clients: price tables and archived entries drop out and the
    // pound remains.
    EXPECT_EQ(symbols(KLReadReportingCurrencies(true, false, false)), QStringList{QStringLiteral("£=2057")});
    EXPECT_TRUE(KLReadReportingCurrencies(false, false, false).empty());
}

} // namespace
} // namespace kl::test::reportingmenus
