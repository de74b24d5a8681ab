/*
 * Builds the database that the tests of time entries start from and gives them helpers to add
 * entries and read them back. build() inserts in order of dependence: users, client, projects,
 * entries, then the invoice that two entries are linked to. SetUp() signs Anna in afterwards, so
 * what a filter reads through keysOf() depends on her session, while entryCount() looks at the
 * bare table. The connection text set for a test is taken back in TearDown().
 */
#pragma once
// A new database on Thu 14.03.2024 10:00 with Anna (security level 2, signed
// in, no rights: she sees her own entries) and Bernd, client "Kunde" with the
// main project "Alpha" (15-minute units at 100,00) and the project "Geheim"
// (security level 4); entries of Anna in March on both, one in February and
// one of Bernd; the invoice RE-7 whose one item has no date range holds
// Anna's entries 1 and 2. For the time-entry list's tests on every server.

#include "dbexec.h"
#include "dbfactory.h"
#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "modelpatchhooks.h"
#include "patchdriver.h"
#include "timestampsreader.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl::test {


inline const QString kAnna = QStringLiteral("{71000000-0000-4000-8000-00000000000A}");
inline const QString kBernd = QStringLiteral("{71000000-0000-4000-8000-00000000000B}");
inline const QString kKunde = QStringLiteral("{72000000-0000-4000-8000-000000000001}");
inline const QString kAlpha = QStringLiteral("{73000000-0000-4000-8000-000000000001}");
inline const QString kGeheim = QStringLiteral("{73000000-0000-4000-8000-000000000002}");
inline const QString kInvoice = QStringLiteral("{75000000-0000-4000-8000-000000000001}");
inline const QString kInvoiceItem = QStringLiteral("{75000000-0000-4000-8000-000000000101}");
// Pads n with zeros to the twelve decimal digits of the last group: entry(7) ends in 000000000007,
// so keys sorted as text keep the order of their numbers.
inline QString entry(int n) { return QStringLiteral("{74000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// A derived fixture that overrides SetUp() or TearDown() has to call the one here too: SetUp()
// first, before adding its own rows, and TearDown() last.
class TimestampsDbTest : public PinnedFixtureDbTest {
protected:
    // With the clock at this moment, entry 1 is the only entry of today and entry 4 the only one
    // of the month before.
    TimestampsDbTest() : PinnedFixtureDbTest(QStringLiteral("TimestampsDbTest"), localAt(2024, 3, 14, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A fatal failure or skip in the base method returns only from that method, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Level 2 lies below the 4 of "Geheim", on which Anna nevertheless has entry 3.
        signInAs(kAnna, 2);
        KLDBSetConnectionParamsText(suiteConnectionParams(params()));
        // Drops messages left from the set-up, so a test finds only those it caused itself.
        notifier->messages.clear();
    }

    void TearDown() override
    {
        KLDBSetConnectionParamsText(QString());
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        // Five values vary per user; the fixed rest gives both the security level 2 and an
        // internal price of 60 per 60 minutes.
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, "
                                             "active, loginmode, accessmode, securitylevel, billingunit, "
                                             "priceperbillingunitinternal) values (?, ?, ?, ?, ?, 1, 0, 0, 2, 60, 60)");
        exec(users, {kAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers"), 12});
        exec(users, {kBernd, QStringLiteral("BERND"), QStringLiteral("Bernd"), QStringLiteral("Bauer"), 13});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel) "
                            "values (?, 'Kunde', 1, 1031, 0)"),
             {kKunde});
        // The key is passed twice because a main project is its own parent. The last placeholder
        // is the security level.
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, accountmode, "
            "billingunit, priceperbillingunit, getpricefrom, securitylevel, lastchange) "
            "values (?, ?, ?, ?, 0, 2, 15, 100, 0, ?, :utcnow)");
        exec(projects, {kAlpha, kAlpha, kKunde, QStringLiteral("Alpha"), 0});
        exec(projects, {kGeheim, kGeheim, kKunde, QStringLiteral("Geheim"), 4});
        // The start times do not follow the keys: by time the order is 4, 5, 6, 2, 3, 1. The texts
        // carry an apostrophe, mixed case and a percent sign, which matter in SQL literals and
        // LIKE patterns.
        addEntry(1, kAnna, kAlpha, localAt(2024, 3, 14, 8, 0), 7, QStringLiteral("Anruf bei O'Neil"));
        addEntry(2, kAnna, kAlpha, localAt(2024, 3, 12, 9, 0), 30, QStringLiteral("abcXYZdef"));
        addEntry(3, kAnna, kGeheim, localAt(2024, 3, 13, 9, 0), 30, QStringLiteral("geheim"));
        addEntry(4, kAnna, kAlpha, localAt(2024, 2, 28, 9, 0), 30, QStringLiteral("Februar"));
        addEntry(5, kAnna, kAlpha, localAt(2024, 3, 5, 9, 0), 45, QStringLiteral("50% fertig"));
        addEntry(6, kBernd, kAlpha, localAt(2024, 3, 6, 9, 0), 60, QStringLiteral("Bernds"));
        // the invoice RE-7 with one item without a date range, which entries 1 and 2 are on
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicedate, invoicenumber, client_nr) "
                            "values (?, ?, 'RE-7', ?)"),
             {kInvoice, localAt(2024, 3, 20), kKunde});
        exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, itemtext, quantity, price, total) "
                            "values (?, ?, 'Alpha, März', 1, 0, 0)"),
             {kInvoiceItem, kInvoice});
        exec(QStringLiteral("update times set invoiceitem_nr = ? where times_nr in (?, ?)"),
             {kInvoiceItem, entry(1), entry(2)});
        // The results of the inserts are not looked at one by one; a failure recorded by any of
        // them makes the build fail here.
        return !HasFailure();
    }

    // The end is worked out from the start: 45 minutes from 09:00 give 09:45, with no pause.
    // itemdate is midnight of the start day in the start's own time zone. Each n can be used once
    // per test, and 1 to 6 are taken.
    void addEntry(int n, const QString &user, const QString &project, const QDateTime &from, int minutes,
                  const QString &comment)
    {
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, comment, state, manualentry, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, ?, 0, ?, 0, 0, :utcnow)"),
             {entry(n), user, project, QDateTime(from.date(), QTime(0, 0), from.timeZone()), from,
              from.addSecs(minutes * 60), minutes, comment});
    }

    // The keys of the rows the filter reads, in their order.
    QStringList keysOf(const TKLTimestampsFilter &filter)
    {
        QStringList keys;
        // Upper case, to match the letters in the key constants whatever case the server returns.
        for (const TKLTimestampRow &r : KLReadTimestamps(KLBuildTimestampsSQL(filter, KLCurrentTimestampsSession())))
            keys << r.times_nr.toUpper();
        return keys;
    }

    int entryCount()
    {
        // No condition on purpose of the count: entries of every user and cancelled ones
        // (storniert set) are included.
        const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from times"), {}, false, main);
        q->First();
        return q->Fields(0).AsInteger();
    }

};

} // namespace kl::test
