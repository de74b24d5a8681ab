/*
 * Writes a small set of users, clients, projects, entries and items into a database and offers a
 * fixture whose tests run the analysis on it. build() inserts the rows, and SetUp() then signs in
 * and puts view and env into a known state. A test changes view and calls read(), which fills
 * store through the two statements. It then looks at the result with item() and itemNames(). The
 * amounts the tests expect follow from the prices, minutes and days given here, so a changed row
 * changes those expectations too.
 */
#pragma once
// A new database for the project analysis, on Thu
// 14.03.2024: Anna (signed in, cost 30.00 per hour) books on the euro
// client's projects "Pauschal" (flat rate 1000.00, with a task), "Stunden"
// (80.00 per hour, with billable project items), "Verlust", the cancelled
// "Storniert", the billed "Alt" (created in 2023, finished in March, with an
// entry and an item in the booking archive) and the franc client's "Franken";
// "Intern" is billed by nobody and holds one item. The date filter is this
// month unless a test says otherwise.

#include "analyticsprofit.h"
#include "analyticstree.h"

#include "guidkeys.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "rightsfilters.h"
#include "states.h"

#include <gtest/gtest.h>

namespace kl::test::analytics {

using Opt = TqvKLTreeReportingAnalysisOptionExt;

inline const QString kAnna = QStringLiteral("{91000000-0000-4000-8000-00000000000A}");
inline const QString kEuroClient = QStringLiteral("{92000000-0000-4000-8000-000000000001}");
inline const QString kFrancClient = QStringLiteral("{92000000-0000-4000-8000-000000000002}");
// The number is padded with zeros to twelve decimal digits, so projectKey(3) ends in 000000000003.
// The first block of a key differs by kind of row, so a project key never equals a client or task
// key.
inline QString projectKey(int n) { return QStringLiteral("{93000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline const QString kFlat = projectKey(1);
inline const QString kHours = projectKey(2);
inline const QString kLoss = projectKey(3);
inline const QString kCancelled = projectKey(4);
inline const QString kOld = projectKey(5);
inline const QString kFranc = projectKey(6);
inline const QString kInternal = projectKey(7);
inline const QString kTask = QStringLiteral("{94000000-0000-4000-8000-000000000001}");
inline const QString kArchive = QStringLiteral("{95000000-0000-4000-8000-000000000001}");
// Goes into projecttype_nr and catalogitem_nr of the rows added here, a key that none of the
// inserted rows has.
inline const QString kEmptyKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// the unit "Std." and the category of services of the default data
inline const QString kHoursUnit = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
inline const QString kServices = QStringLiteral("{17902FC4-782B-44D3-B6A7-63168DCD2029}");

// The default start at 09:00 keeps the entries within one day: the longest has 600 minutes and
// ends at 19:00.
inline QDateTime at(int y, int mo, int d, int h = 9)
{
    return QDateTime(QDate(y, mo, d), QTime(h, 0), QTimeZone::systemTimeZone());
}

class AnalyticsDbTest : public PinnedFixtureDbTest {
protected:
    // This day, the reference day of the filter in SetUp() and today in session() are the same, 14
    // March 2024. If one moves, the others and the dates in build() must move with it.
    AnalyticsDbTest() : PinnedFixtureDbTest(QStringLiteral("AnalyticsReadDbTest"), localAt(2024, 3, 14, 10, 0)) {}

    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp() returns from that function alone, so it is
        // asked for here before anything uses the database.
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kAnna, 2);
        KLGrantRightsForTest({KLRightAllTimes});
        ASSERT_TRUE(KLReadProjectstates(main));
        // Drops what the steps above may have reported, so a test sees its own messages.
        notifier->messages.clear();
        KLReportingSetFilterDate(view, klfdDateThisMonth, EncodeDate(2024, 3, 14));
        // No groups and one item per project is what item() relies on; a test that sets another
        // SumUpMode can't look items up by project key.
        view.GroupBy = klgbrpaNone;
        view.SumUpMode = klrpasuProject;
        view.Visibilitymode = klvmAll;
        view.OptionsExt = {};
        view.OptionsExt.include(Opt::kloerpShowFooter);
        // Without this right time rows add no amounts, and the price expectations would all meet
        // zero.
        env.priceRight = true;
        env.defaultCurrency = 1031;
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, active, loginmode, "
                            "accessmode, securitylevel, billingunit, priceperbillingunitinternal) "
                            "values (?, 'ANNA', 'Anna', 'Albers', 1, 1, 0, 0, 2, 60, 30)"),
             {kAnna});
        // The currency hangs on the client, so its projects' amounts are in euro or francs without
        // a column of their own.
        const QString clients = QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, "
                                               "securitylevel) values (?, ?, ?, ?, 0)");
        exec(clients, {kEuroClient, QStringLiteral("Euro GmbH"), 1, 1031});
        exec(clients, {kFrancClient, QStringLiteral("Franken AG"), 2, 2055});
        addProject(kFlat, kEuroClient, QStringLiteral("Pauschal"), 2, 1000, at(2024, 3, 2));
        addProject(kHours, kEuroClient, QStringLiteral("Stunden"), 2, 0, at(2024, 3, 3));
        addProject(kLoss, kEuroClient, QStringLiteral("Verlust"), 2, 0, at(2024, 3, 4));
        addProject(kCancelled, kEuroClient, QStringLiteral("Storniert"), 2, 0, at(2024, 3, 5));
        // A date in storniert marks the project as cancelled: the statements ask for "p.storniert
        // is null", so entry 4 is not read.
        exec(QStringLiteral("update projects set storniert = ? where project_nr = ?"), {at(2024, 3, 12), kCancelled});
        addProject(kOld, kEuroClient, QStringLiteral("Alt"), 2, 0, at(2023, 12, 1));
        // Created in December but finished in March, so a filter by creation day leaves the
        // project out and one by finishing day takes it in.
        exec(QStringLiteral("update projects set state = 5, datefinished = ? where project_nr = ?"),
             {at(2024, 3, 10), kOld});
        addProject(kFranc, kFrancClient, QStringLiteral("Franken"), 2, 0, at(2024, 3, 6));
        addProject(kInternal, kEuroClient, QStringLiteral("Intern"), 0, 0, at(2024, 3, 6));
        // At 20.00 instead of 80.00 per hour the 600 minutes of entry 3 bring 200.00 and cost
        // 300.00, a loss of 100.00.
        exec(QStringLiteral("update projects set priceperbillingunit = 20 where project_nr = ?"), {kLoss});
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, text, minutesestimated, lastchange) "
                            "values (?, ?, 'Entwurf', 300, :utcnow)"),
             {kTask, kFlat});
        // Entry 1 alone has a task, which is why the other entries drop out once the estimates of
        // tasks are used.
        addEntry(1, kFlat, at(2024, 3, 5), 600, kTask);
        addEntry(2, kHours, at(2024, 3, 6), 300);
        addEntry(3, kLoss, at(2024, 3, 7), 600);
        addEntry(4, kCancelled, at(2024, 3, 8), 60);
        addEntry(5, kOld, at(2024, 3, 11), 60);
        addEntry(6, kFranc, at(2024, 3, 9), 60);
        addEntry(7, kOld, at(2024, 1, 15), 120);
        // The frozen amounts equal two hours at 80.00 and at 30.00. The entry is from January, so
        // a March filter on entries would miss it.
        exec(QStringLiteral("update times set bookingarchive_nr = ?, ba_totalprice_extern = 160, "
                            "ba_totalprice_intern = 60, ba_currency_lcid_extern = 1031 where times_nr = ?"),
             {kArchive, entryKey(7)});
        // addItem() writes a quantity of 2, so the margins are 100.00, 60.00, 60.00 and 40.00.
        addItem(1, kHours, 150, 100);
        addItem(2, kOld, 50, 20);
        addItem(3, kInternal, 40, 10);
        addItem(4, kOld, 30, 10);
        // With entry 7 this makes up the whole archive: 120 minutes and an item margin of 40.00.
        exec(QStringLiteral("update projectitems set bookingarchive_nr = ? where projectitem_nr = ?"),
             {kArchive, itemKey(4)});
        // The inserts are not checked one by one; a failure recorded by any of them turns the
        // result to false here.
        return !HasFailure();
    }

    // The project is its own parent, which makes it a main project. Its estimate of 600 minutes at
    // 80.00 per 60 minutes is worth 800.00.
    void addProject(const QString &key, const QString &client, const QString &name, int accountmode,
                    double flatrate, const QDateTime &created)
    {
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                            "accountmode, billingunit, priceperbillingunit, getpricefrom, flatrateprice, "
                            "minutesestimated, projecttype_nr, securitylevel, date_created, lastchange) "
                            "values (?, ?, ?, ?, 0, ?, 60, 80, 0, ?, 600, ?, 0, ?, :utcnow)"),
             {key, key, client, name, accountmode, flatrate, kEmptyKey, created});
    }
    static QString entryKey(int n)
    {
        return QStringLiteral("{96000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
    }
    static QString itemKey(int n)
    {
        return QStringLiteral("{97000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
    }
    void addEntry(int n, const QString &project, const QDateTime &from, int minutes, const QString &todo = QString())
    {
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, todo_nr, itemdate, fromtime, "
                            "tilltime, minutesneeded, minutespause, state, manualentry, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, :utcnow)"),
             {entryKey(n), kAnna, project, todo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(todo),
              QDateTime(from.date(), QTime(0, 0), from.timeZone()), from, from.addSecs(minutes * 60), minutes});
    }
    void addItem(int n, const QString &project, double sales, double purchase)
    {
        exec(QStringLiteral("insert into projectitems (projectitem_nr, project_nr, user_nr, catalogitem_nr, itemdate, "
                            "projectitemname, accountable, quantity, price_accountable, price_payable, itemunit_nr, "
                            "itemcategory_nr, currency_lcid, creator_nr, lastchange) "
                            "values (?, ?, ?, ?, ?, 'Leistung', 1, 2, ?, ?, ?, ?, 1031, ?, :utcnow)"),
             {itemKey(n), project, kAnna, kEmptyKey, at(2024, 3, 6), sales, purchase, kHoursUnit, kServices, kAnna});
    }

    // Starts from the signed-in session and fixes what the result depends on: the day, the project
    // items module and the right to see all.
    TKLReportingAnalyticsSession session() const
    {
        TKLReportingAnalyticsSession s = KLCurrentReportingAnalyticsSession();
        s.today = EncodeDate(2024, 3, 14);
        s.projectItemsModule = true;
        s.rightAll = true;
        return s;
    }
    TKLAnalyticsReadResult read()
    {
        TKLAnalyticsReadResult result;
        // Taken before the counting begins, so a statement run by session() would not add to the
        // two expected.
        const TKLReportingAnalyticsSession s = session();
        EXPECT_EQ(statementsOf([&] { result = KLReadAnalyticsRows(view, s, env, store); }), 2);
        return result;
    }
    // The item of the project (summed up by project), nullptr for none.
    const TReportItemAnalyticsRec *item(const QString &project) const
    {
        // The first match wins. The record belongs to the store, so fetch it again after another
        // read().
        for (const TReportItemAnalyticsRec *r : store.RecsOf(ntrpaReportItem))
            if (KLSameKey(r->project_nr, project))
                return r;
        return nullptr;
    }
    QStringList itemNames() const
    {
        QStringList names;
        for (const TReportItemAnalyticsRec *r : store.RecsOf(ntrpaReportItem))
            names << r->reportitemname;
        // Sorted because the servers need not return rows in the same order; expected lists must
        // be sorted too. A project split into two items shows up as a name listed twice.
        names.sort();
        return names;
    }
    // Amounts are counted in ten-thousandths, so 1.50 becomes 15000; rounding keeps a binary
    // fraction just below the value from losing a unit.
    static Currency money(double amount) { return Currency(std::llround(amount * 10000)); }

    TKLReportingAnalyticsState view;
    TKLAnalyticsEnv env;
    TKLAnalyticsNodeStore store;
};

} // namespace kl::test::analytics
