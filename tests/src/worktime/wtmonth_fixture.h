/*
 * Prepares a database in which the month workflow can run and reads back what that workflow
 * stored. SetUp fixes the clock before anything else, builds the schema or takes it from a
 * template, signs in an administrator and then loads the rule and absence caches, in that order.
 * Tests write rows through the helpers, call the code under test and compare the row structs with
 * what they expect. The readers share the main connection with the caches. A change to a cached
 * table has to be followed by a reload, as setStandardRule does.
 */
#pragma once
// The month workflow on a real database: the full schema with its default
// data (made with the clock on 2 March 2026, so the holidays of 2026 exist),
// employee E under "40 Stunden" with the calendar "Nordrhein-Westfalen" from
// 1 January 2026, the work-time lists loaded, and helpers that write day
// totals and read back requests, bookings and links.

#include "wt_localtime.h"
#include "wt_signin.h"
#include "wtemploymentcheck.h"
#include "wtabsences.h"
#include "wtdefaultdata.h"
#include "wtrulelists.h"

#include "dbexec.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_refusingtrigger.h"
#include "kl_testfullschema.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "patchdriver.h"
#include "sqlmacros.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

// Fixed user keys, so that a test can name a person without a query. The three employees get an
// employment in addEmployees; the supervisor is a user without one.
inline const QString kWTEmployeeE = QStringLiteral("{7A000000-0000-4000-8000-0000000000E1}");
inline const QString kWTEmployeeB = QStringLiteral("{7A000000-0000-4000-8000-0000000000E2}");
inline const QString kWTEmployeeC = QStringLiteral("{7A000000-0000-4000-8000-0000000000E3}");
inline const QString kWTSupervisor = QStringLiteral("{7A000000-0000-4000-8000-0000000000F1}");
// This key and the next two are not inserted by the fixture. The employments refer to the week
// model and the calendar, and setStandardRule updates the rule by its key, so the default data has
// to hold these rows.
inline const QString kWT40Hours = QStringLiteral("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}");
inline const QString kWTRuleStandard = QStringLiteral("{5CA94272-97A3-4345-BF19-731339D1289E}");
inline const QString kWTCalendarNRW = QStringLiteral("{04F089FA-C233-4A9D-BB35-189061B5512F}");
// Stands for "no reference" in the link columns. A day or stamp that belongs to no month request
// reads back as this key, not as null or empty text, and the tests compare with it.
inline const QString kWTEmptyGuid = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// A month request as stored.
struct WTRequestRow {
    // Stays false when no row matched. The other members then keep their defaults, so check this
    // one before trusting the rest.
    bool found = false;
    QString key;
    int state = -1;
    double overtimehours = 0, targethours = 0, actualhours = 0;
    QString overtime_nr, rejectioncomment;
    // True once the row's storniert column is set; the row itself stays in the table.
    bool cancelled = false;
    // Each flag tells whether the matching date column is filled. They are independent of state: a
    // request confirmed again after a rejection has the state "confirmed" and still has rejected
    // set.
    bool confirmed = false, approved = false, accounted = false, rejected = false;
};

// An overtime booking as stored.
struct WTBookingRow {
    QString key;
    double hours = 0;
    TDateTime begin, end;
    QString comment;
};

class WTMonthDb : public FullSchemaDbTest {
protected:
    void SetUp() override
    {
        // The clock comes first because the template key contains it and the default data depends
        // on its year. Set later, the schema would be built for another date.
        clock = std::make_shared<FixedClock>(wtLocal(2026, 3, 2, 10));
        scopedClock = std::make_unique<ScopedClock>(clock);
        const QString key = QStringLiteral("WTMonthDb full schema ") + clockKey();
        startFromTemplate(key);
        FullSchemaDbTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the result has
        // to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        bool copied = false;
        // The builder returns false when a step failed, which ends SetUp here. Employees are part
        // of the template, so a test starting from a copy finds them without inserting them again.
        ASSERT_TRUE(buildThroughTemplate(key,
                                         [this] { return buildFullSchema() && addEmployees(); }, &copied));
        if (copied) {
            ASSERT_TRUE(settleCopy());
        }
        // As at program start: the caches with the rights of the signed-in user.
        if (!KLFuncsInitialized())
            KLFuncsInitialize();
        // This administrator is the user of each test that does not sign in somebody else.
        signIn(QStringLiteral("{7A000000-0000-4000-8000-0000000000A1}"), true);
        WTRuleListsCreate();
        ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
        ASSERT_TRUE(ReloadAbsencetypeCache(main));
        // Messages raised while preparing are dropped, so that a test can compare messages.size()
        // with the number its own steps caused.
        notifier->messages.clear();
    }

    void TearDown() override
    {
        // Takes down in reverse: lists first, then the startup state, then the clock, and the
        // database of the base class last.
        WTRuleListsFree();
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        scopedClock.reset();
        FullSchemaDbTest::TearDown();
    }

    // E, B and C under "40 Stunden" in North Rhine-Westphalia from 1 January 2026.
    bool addEmployees()
    {
        // Company site, department and short work model are left without a reference.
        const QString none = kWTEmptyGuid;
        int n = 0;
        for (const auto &[user, first] : {std::pair{kWTEmployeeE, "Erika"}, std::pair{kWTEmployeeB, "Bernd"},
                                          std::pair{kWTEmployeeC, "Carla"}}) {
            exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active) values (?, ?, 'Muster', 1)"),
                 {user, QString::fromUtf8(first)});
            // The key takes a single digit at its end (1 to 3 here); with a tenth employee the
            // last group would become too long for a GUID.
            exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, holidaycalendar_nr, "
                                "workmodelweek_nr, companysite_nr, department_nr, shortworkmodelweek_nr, "
                                "employmenttype, shiftmode, supervisormode, vacationdaysentitlement) "
                                "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 30)"),
                 {QStringLiteral("{7B000000-0000-4000-8000-00000000000%1}").arg(++n), user, wtLocal(2026, 1, 1),
                  kWTCalendarNRW, kWT40Hours, none, none, none});
        }
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active) values (?, 'Sven', 'Chef', 1)"),
             {kWTSupervisor});
        // ASSERT macros need a void function, so failures of the inserts are handed on as the
        // return value, which the builder in SetUp passes along.
        return !HasFailure();
    }

    // Signs the user in; a non-administrator holds exactly the rights given.
    void signIn(const QString &userNr, bool admin, const QStringList &rights = {})
    {
        // Replaces the current user, so a test can switch roles between steps. The assertion ends
        // this helper alone; the calling test goes on after a failure.
        WTTestSignIn(userNr, admin, rights);
        ASSERT_TRUE(KLUserRightsLoaded());
    }

    // The overtime rule "Standard" (the rule of "40 Stunden"), reloaded into the lists.
    void setStandardRule(double compensatedhoursmonth, double cuthours, int cuthoursmode)
    {
        // The update bypasses the cached rule lists. Without the reload below, a closing would
        // still calculate with the previous rule.
        exec(QStringLiteral("update overtimerules set compensatedhoursmonth = ?, cuthours = ?, cuthoursmode = ? "
                            "where overtimerule_nr = ?"),
             {compensatedhoursmonth, cuthours, cuthoursmode, kWTRuleStandard});
        ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
    }

    // A stored day total from 08:00 of the day; the key.
    QString addDayTotal(const QString &user, TDateTime day, double target, double actual, double overtime,
                        const QString &absencetype = kWTEmptyGuid, const QString &warningtags = QString())
    {
        // A TDateTime counts days, so 8.0 / 24 is 08:00 and 17.0 / 24 is 17:00. The span is the
        // same for any hours passed; target, actual and overtime are stored as given and not
        // checked against each other. The request link is not written and keeps the column's
        // default.
        const QString key = NewGuidString();
        exec(QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, targethours, "
                            "actualhours, overtimehours, absencetype_nr, workmodelweek_nr, warningtags, "
                            "timestampcount) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2)"),
             {key, user, TDateTime(day + 8.0 / 24).toQDateTime(), TDateTime(day + 17.0 / 24).toQDateTime(), target,
              actual, overtime, absencetype, kWT40Hours, warningtags});
        return key;
    }

    // E's three February days of the closing: 8 target hours each, 14, 15,5 and 12,5 actual.
    QStringList addFebruaryDays(const QString &user = kWTEmployeeE)
    {
        // Overtime is actual less target: 6 + 7.5 + 4.5 = 18 hours, with 24 target and 42 actual
        // hours in total. The keys come back in date order, so index 1 is 3 February.
        return {addDayTotal(user, EncodeDate(2026, 2, 2), 8, 14, 6), addDayTotal(user, EncodeDate(2026, 2, 3), 8, 15.5, 7.5),
                addDayTotal(user, EncodeDate(2026, 2, 4), 8, 12.5, 4.5)};
    }

    // The first column of the first row. Empty text means either no row or an empty value, so it
    // cannot prove that a row exists.
    QString text(const QString &sql, const TKLBoundValues &values = {})
    {
        const kl::test::StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(sql, values, false, main);
        q->First();
        return q->Eof() ? QString() : q->Fields(0).AsString();
    }

    // Gives -1 when the query has no row, which keeps that case apart from a count of 0.
    int count(const QString &sql, const TKLBoundValues &values = {})
    {
        const kl::test::StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(sql, values, false, main);
        q->First();
        return q->Eof() ? -1 : q->Fields(0).AsInteger();
    }

    // The live request of the user and month (or the one with the key, live or not).
    WTRequestRow request(const QString &user, int year, int month)
    {
        // Year and month are numbers put into the text; the user key is bound as :k. Cancelled
        // requests are left out, so after an undo this finds nothing although the row still
        // exists.
        return requestWhere(QStringLiteral("storniert is null and user_nr = :k and {id year} = %1 and {id month} = %2")
                                .arg(year)
                                .arg(month),
                            user);
    }
    WTRequestRow requestByKey(const QString &key)
    {
        // Without the condition on storniert, so that a test can look at a request after its
        // cancellation.
        return requestWhere(QStringLiteral("monthtotalrequest_nr = :k"), key);
    }

    // The live bookings of the user's accounts.
    QList<WTBookingRow> bookings(const QString &user = kWTEmployeeE)
    {
        // A booking names an account, not a user, hence the join. The rows have no set order;
        // check the size before using an index.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select o.overtime_nr, o.totalhours, o.date_begin, o.date_end, o.comment from overtimes o "
                           "inner join overtimeaccounts a on a.overtimeaccount_nr = o.overtimeaccount_nr where "
                           "o.storniert is null and a.user_nr = :k"),
            {{QStringLiteral("k"), user}}, false, main);
        QList<WTBookingRow> rows;
        for (q->First(); !q->Eof(); q->Next())
            rows.append({q->Fields(0).AsString(), q->Fields(1).AsFloat(), KLDBFieldAsDateTime(&q->Fields(2)),
                         KLDBFieldAsDateTime(&q->Fields(3)), q->Fields(4).AsString()});
        return rows;
    }

    // The request key each day total names, in the order of the keys.
    QStringList linksOf(const QStringList &days)
    {
        // One query per day keeps the result in the order of the keys given and yields an entry
        // for each, so it can be compared with a list of the same key repeated.
        QStringList links;
        for (const QString &d : days)
            links << text(QStringLiteral("select monthtotalrequest_nr from worktimetotals where worktimetotal_nr = :k"),
                          {{QStringLiteral("k"), d}});
        return links;
    }

    // A trigger that refuses every change of worktimetotals.monthtotalrequest_nr.
    void refuseDayLinks(bool on)
    {
        // The condition compares new and old link, so other updates of a day total still pass.
        // Setting a link and resetting it are both refused, which lets a test break a closing as
        // well as its undo.
        const TRefusingTrigger links{QStringLiteral("kl_refuse_link"), QStringLiteral("worktimetotals"),
                                     QStringLiteral("update"),
                                     QStringLiteral("new.monthtotalrequest_nr <> old.monthtotalrequest_nr")};
        const QString error = SetRefusingTrigger(db(), server(), links, on);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The main connection meets the changed table afresh.
        main->Close();
        ASSERT_NO_THROW(main->Open());
    }

    // Kept here so that a test can move the time with clock->set after SetUp.
    std::shared_ptr<FixedClock> clock;
    std::unique_ptr<ScopedClock> scopedClock;

private:
    // The condition becomes part of the statement text and must contain :k for the bound key. It
    // is private because the callers above supply fixed text and numbers. One row is read, the
    // first.
    WTRequestRow requestWhere(const QString &condition, const QString &key)
    {
        WTRequestRow r;
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select monthtotalrequest_nr, approvalstate, overtimehours, targethours, actualhours, "
                           "overtime_nr, rejectioncomment, storniert, date_confirmedbyuser, date_approvedbysupervisor, "
                           "date_accounted, date_rejected from monthtotalrequests where ") + condition,
            {{QStringLiteral("k"), key}}, false, main);
        q->First();
        if (q->Eof())
            return r;
        r.found = true;
        r.key = q->Fields(0).AsString();
        r.state = q->Fields(1).AsInteger();
        r.overtimehours = q->Fields(2).AsFloat();
        r.targethours = q->Fields(3).AsFloat();
        r.actualhours = q->Fields(4).AsFloat();
        r.overtime_nr = q->Fields(5).AsString();
        r.rejectioncomment = q->Fields(6).AsString();
        // From here on, dates are reduced to whether they are set.
        r.cancelled = !q->Fields(7).IsNull();
        r.confirmed = !q->Fields(8).IsNull();
        r.approved = !q->Fields(9).IsNull();
        r.accounted = !q->Fields(10).IsNull();
        r.rejected = !q->Fields(11).IsNull();
        return r;
    }
};

} // namespace kl::test
