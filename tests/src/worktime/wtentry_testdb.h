#pragma once
// A database at the current level with its default data (absence types, rules,
// work models, holiday calendars with the holidays of 2026 only) and one
// employee, Erika Muster (E), under "40 Stunden" with the calendar
// "Nordrhein-Westfalen" from 01.01.2026 and a vacation account of 25 days for
// 2026; an approver without administrator rights beside her. The work-time
// lists are loaded, internal messages are on, the administrator is signed in.
// The clock is pinned; a test moves it with setNow.

#include "wt_localtime.h"
#include "wtabsences.h"
#include "wtdaytotals.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"
#include "wtvacationaccounts.h"

#include "dbexec.h"
#include "dbfactory.h"
#include "kl_clock.h"
#include "kl_refusingtrigger.h"
#include "kl_testfullschema.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "klmessaging.h"
#include "modelpatchhooks.h"
#include "patchdriver.h"
#include "sqlmacros.h"

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kE = QStringLiteral("{E1000000-0000-4000-8000-000000000001}");
inline const QString kApprover = QStringLiteral("{E1000000-0000-4000-8000-000000000002}");
inline const QString kEmploymentE = QStringLiteral("{E2000000-0000-4000-8000-000000000001}");
inline const QString kAccountE2026 = QStringLiteral("{E3000000-0000-4000-8000-000000002026}");
inline const QString kWeek40 = QStringLiteral("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}");
inline const QString kNordrheinWestfalen = QStringLiteral("{04F089FA-C233-4A9D-BB35-189061B5512F}");

// One row of worktimetotals as the tests look at it.
struct TWTTestTotal {
    bool found = false;
    QString key;
    double actual = 0, target = 0, overtime = 0, breakhours = 0, vacation = 0;
    TDateTime fromtime, tilltime;
    QString absencetype;
    int pairs = 0;
    bool hasmanual = false;
};

class WTEntryDb : public FullSchemaDbTest {
protected:
    void SetUp() override
    {
        // The caches hold the signed-in user's rights.
        KLFuncsInitialize();
        // The database is made on 02.01.2026, so the default calendars hold 2026.
        clock = std::make_shared<FixedClock>(wtLocal(2026, 1, 2, 8, 0));
        scopedClock = std::make_unique<ScopedClock>(clock);
        const QString key = QStringLiteral("WTEntryDb ") + clockKey();
        startFromTemplate(key);
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLInstallModelPatchHooks();
        bool copied = false;
        ASSERT_TRUE(buildThroughTemplate(key, [this] { return build(); }, &copied));
        if (copied) {
            ASSERT_TRUE(settleCopy());
        }
        signIn(QString::fromUtf16(KLAdminUserNr), true);
        KLSetInternalMessagingActive(true);
        // Entities, lists and reminders open connections of their own.
        KLDBSetConnectionParamsText(suiteConnectionParams(params()));
        WTRuleListsCreate();
        ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
        ASSERT_TRUE(ReloadAbsencetypeCache(main));
        notifier->messages.clear();
    }

    void TearDown() override
    {
        KLSetInternalMessagingActive(false);
        KLDBSetConnectionParamsText(QString());
        WTRuleListsFree();
        scopedClock.reset();
        FullSchemaDbTest::TearDown();
        KLFuncsFinalize();
    }

    bool build()
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active, email) values (?, ?, ?, 1, ?)"),
             {kE, QStringLiteral("Erika"), QStringLiteral("Muster"), QStringLiteral("erika.muster@example.org")});
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active, email) values (?, ?, ?, 1, ?)"),
             {kApprover, QStringLiteral("Bernd"), QStringLiteral("Brandt"), QStringLiteral("bernd.brandt@example.org")});
        const QString none = QString::fromUtf16(kWTEmptyKey);
        exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, holidaycalendar_nr, "
                            "workmodelweek_nr, companysite_nr, department_nr, shortworkmodelweek_nr, employmenttype, "
                            "shiftmode, supervisormode, vacationdaysentitlement) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 25)"),
             {kEmploymentE, kE, wtLocal(2026, 1, 1), kNordrheinWestfalen, kWeek40, none, none, none});
        addVacationAccount(kAccountE2026, 2026);
        EXPECT_GT(count(QStringLiteral("select count(*) from holidays where holidaycalendar_nr = '%1' and "
                                       "{id year} = 2026")
                            .arg(kNordrheinWestfalen)),
                  0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from holidays where {id year} <> 2026")), 0);
        return !HasFailure();
    }

    // A days account of E for the year with 25 days, none taken.
    void addVacationAccount(const QString &key, int year)
    {
        exec(QStringLiteral("insert into vacationaccounts (vacationaccount_nr, user_nr, {id year}, date_begin, date_end, "
                            "daysentitlement, daysleft, accounttype) values (?, ?, %1, ?, ?, 25, 25, 1)")
                 .arg(year),
             {key, kE, wtLocal(year, 1, 1), wtLocal(year, 12, 31)});
    }

    // A vacation request of E in state 0 for the approver, created on 01.04.2026.
    void addRequest(const QString &key, TDateTime begin, TDateTime end, bool halfday,
                    const QString &substitute = QString::fromUtf16(kWTEmptyKey))
    {
        const QString none = QString::fromUtf16(kWTEmptyKey);
        exec(QStringLiteral("insert into vacationrequests (vacationrequest_nr, user_nr, date_begin, date_end, "
                            "halfday_begin, absencetype_nr, approvementstate, approver_nr, supervisor_nr, "
                            "supervisor2_nr, substitute_nr, date_created, creator_nr) "
                            "values (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
             {key, kE, begin.toQDateTime(), end.toQDateTime(), halfday ? 1 : 0,
              QString::fromUtf16(kWTAbsencetypeVacationFullday), kApprover, none, none, substitute,
              wtLocal(2026, 4, 1, 9, 0), kE});
    }

    void setNow(const QDateTime &moment) { clock->set(moment); }

    // Lets the server refuse the trigger's writes (on) or take them again
    // (off); the main connection meets the changed table afresh.
    void refuseWrites(const TRefusingTrigger &trigger, bool on)
    {
        const QString error = SetRefusingTrigger(db(), server(), trigger, on);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        main->Close();
        ASSERT_NO_THROW(main->Open());
    }

    void signIn(const QString &user_nr, bool admin)
    {
        TKLCurrentUser u;
        u.userNr = user_nr;
        u.isAdmin = admin;
        KLSetCurrentUser(u);
        KLSetProjecttimeAvailable(true);
        KLSetWorktimeAvailableFlag(true);
    }

    int count(const QString &sql)
    {
        const kl::test::StatementLogSection section("fixture");
        const auto q = KLDBOpenSQL(sql, false, main);
        q->First();
        return q->Eof() ? 0 : q->Fields(0).AsInteger();
    }

    // The keys a statement of the program reads in its column, upper case, in
    // the statement's order.
    QStringList keysRead(const QString &sql, const QList<QPair<QString, QVariant>> &params, const QString &column)
    {
        QStringList keys;
        const auto q = KLDBOpenSQLParams(sql, params, false, main);
        for (q->First(); !q->Eof(); q->Next())
            keys << q->FieldByName(column).AsString().trimmed().toUpper();
        return keys;
    }

    // E's live day total of the day.
    TWTTestTotal total(TDateTime day)
    {
        TWTTestTotal r;
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select * from worktimetotals where user_nr = :ukey and storniert is null and fromtime >= "
                           "%1 and fromtime < %2")
                .arg(KLDBDateToSQL(DateOf(day)), KLDBDateToSQL(DateOf(day).days() + 1)),
            {{QStringLiteral("ukey"), kE}}, false, main);
        q->First();
        if (q->Eof())
            return r;
        auto num = [&](const char *c) { return q->FieldByName(QLatin1String(c)).Value().toDouble(); };
        r.found = true;
        r.key = q->FieldByName(QStringLiteral("worktimetotal_nr")).AsString();
        r.actual = num("actualhours");
        r.target = num("targethours");
        r.overtime = num("overtimehours");
        r.breakhours = num("breakhours");
        r.vacation = num("vacationhours");
        r.pairs = int(num("timestampcount"));
        r.hasmanual = num("hasmanualentries") != 0;
        r.fromtime = q->FieldByName(QStringLiteral("fromtime")).AsDateTime();
        r.tilltime = q->FieldByName(QStringLiteral("tilltime")).AsDateTime();
        r.absencetype = q->FieldByName(QStringLiteral("absencetype_nr")).AsString();
        return r;
    }

    std::shared_ptr<FixedClock> clock;
    std::unique_ptr<ScopedClock> scopedClock;
};

} // namespace kl::test
