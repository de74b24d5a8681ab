/*
 * Fills a database with a few users, clients, projects and bookings whose numbers are small enough
 * to add up by hand, and signs in one of the users. Tests derive from the fixture, refer to the
 * rows by the key constants and compare what is printed with the values inserted here. The rows
 * are written by build(), while SetUp() does what needs the finished database: signing in, reading
 * the user cache and emptying the list of messages. Changing a number here changes the totals that
 * the tests expect.
 */
#pragma once
// A new database on Thu 14.03.2024 10:00 for the printed project and
// employee lists. Anna (signed in), Bernd and Carla; "Kunde Eins" (number
// 1) with the main project "Web" (30 min of 100, 01.04.-30.04.2024,
// priority 1) and its subprojects "Web Design" (45 min, no estimate,
// 10.03.-20.04.) and "Web Hosting" (15 of 20 min, 05.04.-31.05., billed at
// the user's rate); "Kunde Zwei" (number 2) with "Team" (50 minutes
// estimated, account mode 0), on which Anna, Bernd and Carla booked 10, 20 and 30
// minutes. Carla is inactive, Anna an administrator.

#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klfuncs_startup.h"
#include "usercache.h"

#include <gtest/gtest.h>

namespace kl::test {

// The same two arguments give the same key in every run, so a test can name a row without reading
// it first. The first argument keeps the tables apart: 1 for users, 2 for clients, 3 for projects,
// 4 for the project type, 5 for assignments.
inline QString lpKey(int group, int n)
{
    return QStringLiteral("{7%1000000-0000-4000-8000-%2}").arg(group).arg(n, 12, 10, QLatin1Char('0'));
}
inline const QString kLpAnna = lpKey(1, 1);
inline const QString kLpBernd = lpKey(1, 2);
inline const QString kLpCarla = lpKey(1, 3);
inline const QString kLpEins = lpKey(2, 1);
inline const QString kLpZwei = lpKey(2, 2);
inline const QString kLpWeb = lpKey(3, 1);
inline const QString kLpDesign = lpKey(3, 2);
inline const QString kLpHosting = lpKey(3, 3);
inline const QString kLpTeam = lpKey(3, 4);
inline const QString kLpType = lpKey(4, 1);

class ListPrintsDbTest : public PinnedFixtureDbTest {
protected:
    // The fixed time keeps results that depend on the current date the same on every day the tests
    // run.
    ListPrintsDbTest() : PinnedFixtureDbTest(QStringLiteral("ListPrintsDbTest"), localAt(2024, 3, 14, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or a fatal failure in the base class only leaves the base class's SetUp, so it
        // has to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kLpAnna, 2);
        ASSERT_TRUE(KLReadCachedUsers(main));
        // Messages from the preparation are dropped, so a test finds only those it causes itself.
        notifier->messages.clear();
    }

    // Inserts in the order of the references: users, clients and the project type before the
    // projects, projects before the assignments.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString user = QStringLiteral(
            "insert into users (user_nr, shortcut, firstname, lastname, persnr, active, admin, loginmode, accessmode, "
            "securitylevel) values (?, ?, ?, ?, ?, ?, ?, 0, 0, 2)");
        exec(user, {kLpAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers"), 4711, 1, 1});
        exec(user, {kLpBernd, QStringLiteral("BERND"), QStringLiteral("Bernd"), QStringLiteral("Brandt"), 4712, 1, 0});
        exec(user, {kLpCarla, QStringLiteral("CARLA"), QStringLiteral("Carla"), QStringLiteral("Conrad"), 4713, 0, 0});
        const QString client = QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, "
                                              "securitylevel, active) values (?, ?, ?, 1031, 0, 1)");
        exec(client, {kLpEins, QStringLiteral("Kunde Eins"), 1});
        exec(client, {kLpZwei, QStringLiteral("Kunde Zwei"), 2});
        exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon) values (?, 'Standard', 0)"),
             {kLpType});
        // Every project gets a billing unit of 15 and a price of 80, so differences in the printed
        // unit or price come from getpricefrom, the last value of each row.
        const QString project = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, priority, "
            "projecttype_nr, minutesneeded, minutesestimated, subprojectorder, accountmode, timeaccount, "
            "securitylevel, startdate, enddate, getpricefrom, billingunit, priceperbillingunit, lastchange) "
            "values (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 1, 0, ?, ?, ?, 15, 80, :utcnow)");
        const QVariant none;
        // A main project names itself as its parent; the two subprojects below name this one.
        exec(project, {kLpWeb, kLpWeb, kLpEins, QStringLiteral("Web"), 1, kLpType, 30, 100, 0, 2,
                       localAt(2024, 4, 1), localAt(2024, 4, 30), 0});
        exec(project, {kLpDesign, kLpWeb, kLpEins, QStringLiteral("Web Design"), 3, kLpType, 45, 0, 1, 2,
                       localAt(2024, 3, 10), localAt(2024, 4, 20), 0});
        exec(project, {kLpHosting, kLpWeb, kLpEins, QStringLiteral("Web Hosting"), 3, kLpType, 15, 20, 2, 2,
                       localAt(2024, 4, 5), localAt(2024, 5, 31), 2});
        // The 60 minutes are the sum of the three assignments below, 10 + 20 + 30. The two dates
        // are bound as null.
        exec(project, {kLpTeam, kLpTeam, kLpZwei, QStringLiteral("Team"), 3, kLpType, 60, 50, 0, 0, none, none, 0});
        const QString assign = QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr, shortcut, "
                                              "minutesneeded, lastchange) values (?, ?, ?, 0, ?, :utcnow)");
        exec(assign, {lpKey(5, 1), kLpTeam, kLpAnna, 10});
        exec(assign, {lpKey(5, 2), kLpTeam, kLpBernd, 20});
        exec(assign, {lpKey(5, 3), kLpTeam, kLpCarla, 30});
        // The single inserts are not checked one by one; any failure recorded so far makes the
        // build fail.
        return !HasFailure();
    }
};

} // namespace kl::test
