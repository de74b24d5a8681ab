/*
 * Tests derive from the fixture here to work on a small, fixed set of rows. build() fills the
 * schema through addProject and addTime, and SetUp then signs Anna in, reads the project states
 * and installs a callback that records change notices in told. Tests add items with addItem and
 * check the outcome with timeState, timeItem and liveItems, which read the database again. The
 * rights, the time tracking switch and the callback are global to the process, so TearDown has to
 * undo them.
 */
#pragma once
// A new database on Thu 14.03.2024 10:00 for the project items list on every
// test server. Anna (signed in) and Bert; the client "Bau & Co" (currency
// 1031) with the main project "Alpha" (billed at 60,00 per hour, internal
// 20,00 per hour from Anna's rate) and its sub-project "Alpha Teil" (90,00 per
// 30 minutes), "Intern" (not billed) and "Beta" (state 5, billed: takes no
// more items).
// Open time entries: a (Alpha, 60 min) and b (Alpha, 30 min) of Anna, c
// (Alpha Teil, 45 min). Not open: d "Nicht verrechnen", e on an item already,
// f in a booking archive, g on "Intern", h running, i cancelled.

#include "kl_qstringprint.h"
#include "kl_clock.h"
#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "klitemchanged.h"
#include "modelpatchhooks.h"
#include "projectitemtypes.h"
#include "states.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl::test {

// The keys are fixed so that tests can name a row without looking it up. The second hex digit
// tells the kinds apart: 6 users, 7 client, 8 projects, 9 project type, A archive, B items, C time
// entries.
inline const QString kPwAnna = QStringLiteral("{76000000-0000-4000-8000-00000000000A}");
inline const QString kPwBert = QStringLiteral("{76000000-0000-4000-8000-00000000000B}");
inline const QString kPwClient = QStringLiteral("{77000000-0000-4000-8000-000000000001}");
inline const QString kPwType = QStringLiteral("{79000000-0000-4000-8000-0000000000A1}");
inline const QString kPwAlpha = QStringLiteral("{78000000-0000-4000-8000-000000000001}");
inline const QString kPwAlphaTeil = QStringLiteral("{78000000-0000-4000-8000-000000000002}");
inline const QString kPwIntern = QStringLiteral("{78000000-0000-4000-8000-000000000003}");
inline const QString kPwBeta = QStringLiteral("{78000000-0000-4000-8000-000000000004}");
inline const QString kPwArchive = QStringLiteral("{7A000000-0000-4000-8000-000000000001}");
// build() inserts no item under this key; it only marks entry e as taken. It ends in FF, which
// pwItem cannot produce because it writes decimal digits.
inline const QString kPwOtherItem = QStringLiteral("{7B000000-0000-4000-8000-0000000000FF}");
// The letter becomes its place in the alphabet, in two decimal digits: 'a' gives 01 and 'c' gives
// 03. Only lower-case letters fit.
inline QString pwTime(char c) { return QStringLiteral("{7C000000-0000-4000-8000-0000000000%1}").arg(int(c - 'a') + 1, 2, 10, QLatin1Char('0')); }
// The number fills the last twelve places with leading zeros, so pwItem(700) ends in 000000000700.
inline QString pwItem(int n) { return QStringLiteral("{7B000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

class ProjectItemWritesDbTest : public PinnedFixtureDbTest {
protected:
    ProjectItemWritesDbTest() : PinnedFixtureDbTest(QStringLiteral("ProjectItemWritesDbTest"), localAt(2024, 3, 14, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // The steps below use the database connection, so they must not run when the base was
        // skipped or failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kPwAnna, 2);
        KLSetProjecttimeAvailable(true);
        ASSERT_TRUE(KLReadProjectstates(main));
        // Each notice becomes "type/state/KEY" with the first two as numbers and the key in upper
        // case, so tests can compare plain strings. The lambda holds this, so it must be removed
        // before the fixture goes.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            told << QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(key.toUpper());
        });
        // Drops what was reported while setting up, so a test sees only its own messages.
        notifier->messages.clear();
    }

    void TearDown() override
    {
        // gtest calls TearDown even after a SetUp that stopped early, so these calls also run when
        // nothing was installed. The base comes last.
        KLClearOnItemChanged();
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                             "loginmode, accessmode, securitylevel, billingunit, priceperbillingunit, "
                                             "priceperbillingunitinternal) values (?, ?, ?, ?, 1, 0, 0, 2, 60, ?, ?)");
        exec(users, {kPwAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers"), 50.0, 20.0});
        exec(users, {kPwBert, QStringLiteral("BERT"), QStringLiteral("Bert"), QStringLiteral("Berg"), 50.0, 20.0});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "active) values (?, 'Bau & Co', 1, 1031, 0, 1)"),
             {kPwClient});
        exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon) values (?, 'Bau', 0)"), {kPwType});
        // A main project names itself as its parent. Alpha costs 60 per unit of 60 minutes, so a
        // and b, 90 minutes together, come to 90.
        addProject(kPwAlpha, kPwAlpha, QStringLiteral("Alpha"), 0, 2, 60, 60.0);
        // The price is per billing unit: 45 for 30 minutes, so the 45 minutes of c come to 67.50.
        addProject(kPwAlphaTeil, kPwAlpha, QStringLiteral("Alpha Teil"), 0, 2, 30, 45.0);
        // Account mode 0 in place of 2 is what sets this project apart; its unit and price equal
        // Alpha's.
        addProject(kPwIntern, kPwIntern, QStringLiteral("Intern"), 0, 0, 60, 60.0);
        addProject(kPwBeta, kPwBeta, QStringLiteral("Beta"), 5, 2, 60, 60.0);
        addTime('a', kPwAlpha, kPwAnna, 12, 60);
        addTime('b', kPwAlpha, kPwAnna, 13, 30);
        addTime('c', kPwAlphaTeil, kPwAnna, 13, 45);
        // From d on, each entry differs from an open one in a single respect, so a test that finds
        // one among the open entries knows which condition was missed. Apart from g, where the
        // project makes the difference, the row is inserted as open and then changed by an update.
        addTime('d', kPwAlpha, kPwAnna, 13, 15);
        exec(QStringLiteral("update times set state = 1 where times_nr = ?"), {pwTime('d')});
        addTime('e', kPwAlpha, kPwAnna, 13, 15);
        exec(QStringLiteral("update times set projectitem_nr = ? where times_nr = ?"), {kPwOtherItem, pwTime('e')});
        addTime('f', kPwAlpha, kPwAnna, 13, 15);
        exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"), {kPwArchive, pwTime('f')});
        addTime('g', kPwIntern, kPwAnna, 13, 15);
        addTime('h', kPwAlpha, kPwAnna, 14, 15);
        exec(QStringLiteral("update times set tilltime = null where times_nr = ?"), {pwTime('h')});
        addTime('i', kPwAlpha, kPwAnna, 13, 15);
        exec(QStringLiteral("update times set storniert = ? where times_nr = ?"), {localAt(2024, 3, 13), pwTime('i')});
        // The inserts return nothing that is looked at here; a failure gtest has recorded by now
        // is what makes the build fail.
        return !HasFailure();
    }

    void addProject(const QString &nr, const QString &parent, const QString &name, int state, int accountmode,
                    int billingunit, double price)
    {
        // The nine question marks are filled in the order of the list; :utcnow is not in that list
        // and is not passed by the caller.
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                            "priority, projecttype_nr, minutesneeded, minutesestimated, subprojectorder, accountmode, "
                            "getpricefrom, billingunit, priceperbillingunit, roundmode, flatrateprice, timeaccount, "
                            "securitylevel, lastchange) values (?, ?, ?, ?, ?, 0, ?, 0, 0, 0, ?, 0, ?, ?, 0, 0, 1, 0, "
                            ":utcnow)"),
             {nr, parent, kPwClient, name, state, kPwType, accountmode, billingunit, price});
    }

    void addTime(char name, const QString &project, const QString &user, int day, int minutes)
    {
        // An entry starts at 9:00 local time on the given day of March 2024 and ends after its
        // minutes, so 45 gives 9:45. The duration is stored as well and must agree with the two
        // times.
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, comment, state, manualentry, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, ?, 0, 'x', 0, 0, :utcnow)"),
             {pwTime(name), user, project, localAt(2024, 3, day), localAt(2024, 3, day, 9, 0),
              localAt(2024, 3, day, 9, 0).addSecs(minutes * 60), minutes});
    }

    // An item of the project (money columns hold the amount itself).
    void addItem(const QString &nr, const QString &name, const QString &creator, double sales = 10.0)
    {
        // The item is always on Alpha with quantity 1, so sales is both its unit price and its
        // total. The creator also becomes the item's employee.
        exec(QStringLiteral("insert into projectitems (projectitem_nr, project_nr, user_nr, catalogitem_nr, itemdate, "
                            "projectitemname, accountable, quantity, price_accountable, price_payable, itemunit_nr, "
                            "itemcategory_nr, currency_lcid, daterange_minutesneeded, daterange_subprojects, "
                            "date_created, creator_nr, lastchange) values (?, ?, ?, ?, ?, ?, 1, 1, ?, 0, ?, ?, 1031, "
                            "0, 0, :utcnow, ?, :utcnow)"),
             {nr, kPwAlpha, creator, QString::fromUtf16(KLProjectItemsEmptyKey), localAt(2024, 3, 12), name, sales,
              QString::fromUtf16(KLItemUnitHours), QString::fromUtf16(KLItemCategoryTimes), creator});
    }

    QString timeValue(char name, const char *column)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from times where times_nr = :t").arg(QLatin1String(column)),
                                         {{QStringLiteral("t"), pwTime(name)}}, false, main);
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString().toUpper();
    }
    int timeState(char name) { return timeValue(name, "state").toInt(); }
    QString timeItem(char name) { return timeValue(name, "projectitem_nr"); }

    // The live items: key upper-cased, name.
    QStringList liveItems()
    {
        // Cancelled items are left out, and the order by name lets a test compare the whole list.
        const auto q = KLDBOpenSQL(QStringLiteral("select projectitem_nr, projectitemname from projectitems where "
                                                  "storniert is null order by projectitemname"),
                                   false, main);
        QStringList items;
        for (q->First(); !q->Eof(); q->Next())
            items << q->Fields(0).AsString().toUpper() + u' ' + q->Fields(1).AsString();
        return items;
    }

    // Notices in the order they arrived, for one test only, as each test has its own fixture.
    QStringList told;
};

} // namespace kl::test
