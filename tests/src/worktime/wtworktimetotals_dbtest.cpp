// Reading the day totals with their month requests on each server: the day
// kinds and credited hours, the employee list with parts that are no keys,
// the request filters, the period totals with the monthly compensation and
// cap; and the month-request procedures around the closing (state changes,
// open months, discarding open requests).

#include "wtmonth_fixture.h"

#include "wtmonthrequests.h"
#include "wtworktimetotals.h"

#include "kl_sysutils.h"

#include <cmath>

using namespace kl;
using namespace kl::test;

namespace {

// Rows for single days are written by helpers of the fixture, read into a local TWTWorktimeTotals
// and compared in their flags, hours and sums. The list shows the state of its last read, so tests
// read again after changing a request or a rule. Requests are changed through gWorktimeTotals and
// free functions, and the result is then taken from the tables. A day that belongs to no real
// request carries kWTEmptyGuid, the key of the placeholder request.
const QString kHalfdayVacation = QStringLiteral("{811B6F7B-0F61-46D5-BD37-0757B074158D}");
const QString kSickNoDoc = QStringLiteral("{3967974A-A165-4687-A517-2D0C69727973}");
const QString kBusinessTrip = QStringLiteral("{979D195F-F5B6-4F62-9E7C-E038E242C885}");

using WTWorktimeTotalsDb = WTMonthDb;

TEST_F(WTWorktimeTotalsDb, DaysReadWithTheirKindAndCreditedHours)
{
    // The three numbers are target, total and overtime hours: 7.5 - 6 = 1.5. The key after them
    // chooses the kind of day; without one the row is an ordinary workday.
    const QString half = addDayTotal(kWTEmployeeE, EncodeDate(2026, 2, 10), 6, 7.5, 1.5, kHalfdayVacation);
    const QString sick = addDayTotal(kWTEmployeeE, EncodeDate(2026, 2, 11), 8, 0, -8, kSickNoDoc);
    const QString work = addDayTotal(kWTEmployeeE, EncodeDate(2026, 2, 12), 8, 9, 1);
    TWTWorktimeTotals totals;
    ASSERT_TRUE(totals.ReadFromDatabase(kWTEmployeeE, 2026, 2));
    ASSERT_EQ(totals.Worktimetotals.size(), 3u);

    const TWTWorktimeTotal *h = totals.FindByDate(kWTEmployeeE, EncodeDate(2026, 2, 10));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->worktimetotal_nr, half);
    EXPECT_TRUE(h->IsVacationHalfday);
    EXPECT_FALSE(h->IsWorkday);
    // Half a day of vacation is credited with half the target, 6 / 2 = 3 hours. The rest of the
    // total, 7.5 - 3 = 4.5, counts as worked.
    EXPECT_DOUBLE_EQ(h->vacationhours, 3.0);
    EXPECT_DOUBLE_EQ(h->actualhours, 4.5);
    EXPECT_DOUBLE_EQ(h->actualtotalhours, 7.5);

    const TWTWorktimeTotal *s = totals.FindByNr(sick);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsSickday);
    EXPECT_TRUE(s->IsSickdayNoDoc);
    // The row was stored with 0 hours; the credit comes from its target of 8.
    EXPECT_DOUBLE_EQ(s->sickhours, 8.0);

    // The employee key is found regardless of case.
    const TWTWorktimeTotal *w = totals.FindByDate(kWTEmployeeE.toLower(), EncodeDate(2026, 2, 12));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->worktimetotal_nr, work);
    EXPECT_TRUE(w->IsWorkday);
    EXPECT_FALSE(w->hasnoemployment);
    EXPECT_EQ(w->monthtotalrequest_nr, kWTEmptyGuid);

    // The sums of the list and its first and last day.
    EXPECT_DOUBLE_EQ(totals.targethours(), 22.0);
    // The worked hours alone: 4.5 on the half day, none on the sick day and 9 on the workday.
    EXPECT_DOUBLE_EQ(totals.actualhours(), 13.5);
    EXPECT_DOUBLE_EQ(totals.vacationhours(), 3.0);
    EXPECT_DOUBLE_EQ(totals.sickhours(), 8.0);
    EXPECT_EQ(totals.Mindate(), EncodeDate(2026, 2, 10));
    EXPECT_EQ(totals.Maxdate(), EncodeDate(2026, 2, 12));
    // A zero date and an empty key find nothing.
    EXPECT_EQ(totals.FindByDate(kWTEmployeeE, 0), nullptr);
    EXPECT_EQ(totals.FindByNr(QString()), nullptr);
}

TEST_F(WTWorktimeTotalsDb, AKeyListReadsItsEmployeesOnlyByEmployeeThenTime)
{
    // The later day is written first, so the dates in ascending order below cannot come from the
    // order of insertion.
    for (const QString &user : {kWTEmployeeB, kWTEmployeeC, kWTEmployeeE})
        for (int d : {17, 16})
            addDayTotal(user, EncodeDate(2026, 2, d), 8, 8, 0);
    TWTWorktimeTotals totals;
    // Keys are separated by semicolons. The middle part is no key and is passed over without
    // failing the read, and employee C, who is not named, stays out.
    ASSERT_TRUE(totals.ReadFromDatabase(kWTEmployeeE + QStringLiteral(";x' or '1'='1;") + kWTEmployeeB,
                                        EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28)));
    QStringList read;
    for (const auto &t : totals.Worktimetotals)
        read << t->user_nr + u' ' + DateToStr(t->itemdate);
    EXPECT_EQ(read, QStringList({kWTEmployeeE + QStringLiteral(" 16.02.2026"), kWTEmployeeE + QStringLiteral(" 17.02.2026"),
                                 kWTEmployeeB + QStringLiteral(" 16.02.2026"), kWTEmployeeB + QStringLiteral(" 17.02.2026")}));

    // An empty list reads every employee; the end day is included.
    ASSERT_TRUE(totals.ReadFromDatabase(QString(), EncodeDate(2026, 2, 17), EncodeDate(2026, 2, 17)));
    EXPECT_EQ(totals.Worktimetotals.size(), 3u);
    // A start before 2000 is refused and the list kept.
    EXPECT_FALSE(totals.ReadFromDatabase(QString(), EncodeDate(1999, 12, 31), EncodeDate(2026, 2, 17)));
    EXPECT_EQ(totals.Worktimetotals.size(), 3u);
}

TEST_F(WTWorktimeTotalsDb, FiltersSelectByTheStateOfTheDaysRequest)
{
    // Writes three days for the month, none of them with a request of its own yet.
    const QStringList days = addFebruaryDays();
    TWTWorktimeTotals totals;
    // Free days belong to the placeholder request: they pass every "not" filter.
    ASSERT_TRUE(totals.ReadFromDatabase(kWTEmployeeE, 2026, 2, {wtwtrfNotConfirmed, wtwtrfNotAccounted}));
    EXPECT_EQ(totals.Worktimetotals.size(), 3u);
    ASSERT_TRUE(totals.ReadFromDatabase(kWTEmployeeE, 2026, 2, {wtwtrfIsConfirmed}));
    EXPECT_EQ(totals.Worktimetotals.size(), 0u);

    // Confirming gives the three days a common request that is neither approved, accounted nor
    // rejected.
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, kWTEmployeeE, 2026, 2, false));
    // Each "is" filter stands beside its opposite, and the two counts add up to the three days.
    // Several filters in one set must all hold.
    const struct {
        TWTWorktimetotalReadFilters filter;
        std::size_t days;
    } cases[] = {
        {{wtwtrfIsConfirmed}, 3}, {{wtwtrfNotConfirmed}, 0}, {{wtwtrfNotApproved}, 3}, {{wtwtrfIsApproved}, 0},
        {{wtwtrfNotAccounted, wtwtrfIsConfirmed}, 3}, {{wtwtrfIsAccounted}, 0}, {{wtwtrfNotRejected}, 3},
        {{wtwtrfIsRejected}, 0},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(totals.ReadFromDatabase(kWTEmployeeE, 2026, 2, c.filter));
        EXPECT_EQ(totals.Worktimetotals.size(), c.days);
    }
    ASSERT_TRUE(totals.ReadFromDatabase(kWTEmployeeE, 2026, 2, {wtwtrfIsConfirmed}));
    // Guards the access to the first element below.
    ASSERT_FALSE(totals.Worktimetotals.empty());
    // The date comes from the request, read together with the day; 0 would mean that it is not
    // set.
    EXPECT_NE(totals.Worktimetotals[0]->mtr_date_confirmedbyuser, 0.0);
    EXPECT_EQ(totals.Worktimetotals[0]->monthtotalrequest_nr, request(kWTEmployeeE, 2026, 2).key);
}

TEST_F(WTWorktimeTotalsDb, MonthTotalAppliesTheMonthlyCapOnlyInMonthlyMode)
{
    addDayTotal(kWTEmployeeE, EncodeDate(2026, 2, 2), 8, 12, 4);
    addDayTotal(kWTEmployeeE, EncodeDate(2026, 2, 3), 8, 13, 5);
    // The two days bring 4 + 5 = 9 hours of overtime. Mode 1 cuts them to the cap of 6; modes 2
    // and 0 leave them whole.
    const struct {
        int mode;
        double overtime;
    } cases[] = {{1, 6.0}, {2, 9.0}, {0, 9.0}};
    for (const auto &c : cases) {
        // The arguments are the compensated hours, the cap and the mode. The rule is set before
        // the read, and each round starts with a new list.
        setStandardRule(0, 6, c.mode);
        TWTWorktimeTotals totals;
        ASSERT_TRUE(totals.ReadFromDatabase(kWTEmployeeE, 2026, 2));
        TWTMonthTotal m;
        ASSERT_TRUE(totals.CalculateMonthTotal(m, kWTEmployeeE, 2026, 2));
        EXPECT_DOUBLE_EQ(m.overtimehours, c.overtime) << c.mode;
        // Keeps the sum before the cap, whatever the mode.
        EXPECT_DOUBLE_EQ(m.overtimehoursbeforecut, 9.0);
        EXPECT_DOUBLE_EQ(m.targethours, 16.0);
        EXPECT_DOUBLE_EQ(m.actualhours, 25.0);
        EXPECT_EQ(m.year, 2026);
        EXPECT_EQ(m.month, 2);
    }
    // 20 hours less 10 compensated, capped at 8.
    exec(QStringLiteral("update worktimetotals set overtimehours = 10"));
    setStandardRule(10, 8, 1);
    TWTWorktimeTotals totals;
    ASSERT_TRUE(totals.ReadFromDatabase(kWTEmployeeE, 2026, 2));
    TWTMonthTotal m;
    ASSERT_TRUE(totals.CalculateMonthTotal(m, kWTEmployeeE, 2026, 2));
    EXPECT_DOUBLE_EQ(m.overtimehours, 8.0);
    // The value before the cut also precedes the compensation: 20, not 10.
    EXPECT_DOUBLE_EQ(m.overtimehoursbeforecut, 20.0);
}

TEST_F(WTWorktimeTotalsDb, RangeTotalsByDayKind)
{
    addDayTotal(kWTEmployeeE, EncodeDate(2026, 2, 2), 8, 10, 2, kBusinessTrip);
    addDayTotal(kWTEmployeeE, EncodeDate(2026, 2, 3), 8, 9, 1);
    addDayTotal(kWTEmployeeE, EncodeDate(2026, 2, 4), 8, 0, -8, kSickNoDoc);
    addDayTotal(kWTEmployeeE, EncodeDate(2026, 2, 5), 6, 7.5, 1.5, kHalfdayVacation);
    // Before the employment: read, flagged, left out of the totals.
    addDayTotal(kWTEmployeeE, EncodeDate(2025, 12, 30), 8, 8, 0);
    TWTWorktimeTotals totals;
    ASSERT_TRUE(totals.ReadFromDatabase(kWTEmployeeE, EncodeDate(2025, 12, 1), EncodeDate(2026, 2, 28)));
    ASSERT_EQ(totals.Worktimetotals.size(), 5u);
    EXPECT_TRUE(totals.FindByDate(kWTEmployeeE, EncodeDate(2025, 12, 30))->hasnoemployment);
    TWTMonthTotal m;
    ASSERT_TRUE(totals.CalculateDateRangeTotal(m, kWTEmployeeE, EncodeDate(2025, 12, 1), EncodeDate(2026, 2, 28)));
    // 8 + 8 + 8 + 6 = 30. The 8 hours of 30 December are missing because that day has no
    // employment.
    EXPECT_DOUBLE_EQ(m.targethours, 30.0);
    EXPECT_DOUBLE_EQ(m.otherabsenceshours, 8.0);   // the business trip: its target, not its 10 hours
    EXPECT_DOUBLE_EQ(m.sickhours, 8.0);
    EXPECT_DOUBLE_EQ(m.vacationhours, 3.0);
    // The ordinary workday and the worked part of the half vacation day; the business trip and the
    // sick day add nothing here.
    EXPECT_DOUBLE_EQ(m.actualhours, 9.0 + 4.5);
    // Worked, vacation, sick and other absence hours together make 32.5.
    EXPECT_DOUBLE_EQ(m.actualtotalhours, 13.5 + 3.0 + 8.0 + 8.0);
    // The sum of the overtime stored with the days, 2 + 1 - 8 + 1.5. It is not the difference
    // between total and target, which would be 2.5.
    EXPECT_DOUBLE_EQ(m.overtimehours, -3.5);

    // The year: twelve months, of which February holds the days.
    ASSERT_TRUE(totals.CalculateYearTotal(kWTEmployeeE, 2026));
    // Months without days get an entry too, so the index is always the month less one: [1] is
    // February.
    ASSERT_EQ(totals.MonthTotals.size(), 12u);
    EXPECT_DOUBLE_EQ(totals.MonthTotals[1]->targethours, 30.0);
    EXPECT_DOUBLE_EQ(totals.MonthTotals[0]->targethours, 0.0);
    EXPECT_FALSE(totals.YearEndClosingCalculate(kWTEmployeeE, 2026));
}

TEST_F(WTWorktimeTotalsDb, ErrorsWarningsAndTheOvertimeNotYetAccounted)
{
    // The last argument is a list of codes separated by semicolons; the row below has two of them.
    const QString error = addDayTotal(kWTEmployeeE, EncodeDate(2026, 2, 2), 8, 10, 2, kWTEmptyGuid, QStringLiteral("15"));
    addDayTotal(kWTEmployeeE, EncodeDate(2026, 2, 3), 8, 11, 3, kWTEmptyGuid, QStringLiteral("0;16"));
    addDayTotal(kWTEmployeeE, EncodeDate(2026, 3, 2), 8, 9, 1);   // today: not counted
    TWTWorktimeTotals totals;
    ASSERT_TRUE(totals.ReadFromDatabase(kWTEmployeeE, 2026, 2));
    EXPECT_EQ(totals.ErrorCount(), 2);
    EXPECT_EQ(totals.WarningCount(), 1);
    EXPECT_FALSE(totals.FindByNr(error)->warningstext.isEmpty());
    // Returns how many errors were ignored and stores that in the database, since the new read
    // finds none left.
    EXPECT_EQ(totals.IgnoreAllErrors(), 2);
    ASSERT_TRUE(totals.ReadFromDatabase(kWTEmployeeE, 2026, 2));
    EXPECT_EQ(totals.ErrorCount(), 0);
    // 2 + 3 = 5 hours from the two February days. The function takes only the employee and does
    // not depend on the list above.
    EXPECT_DOUBLE_EQ(ReadNotAccountedOvertimeHours(kWTEmployeeE), 5.0);
    EXPECT_DOUBLE_EQ(ReadNotAccountedOvertimeHours(kWTEmployeeB), 0.0);
}

// ---- the month requests around the closing

TEST_F(WTWorktimeTotalsDb, EachStateWritesItsColumns)
{
    // Returns the key of the new request, or an empty text if the month already has a live one.
    // The seven figures are not checked in this test.
    const QString key = gWorktimeTotals->MonthtotalRequestCreate(kWTEmployeeE, 2026, 2, 1, 2, 3, 4, 5, 6, 7);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(gWorktimeTotals->MonthtotalRequestCreate(kWTEmployeeE, 2026, 2, 1, 2, 3, 4, 5, 6, 7), QString())
        << "one live request per month";
    EXPECT_EQ(gWorktimeTotals->MonthtotalRequestGet_Nr(kWTEmployeeE, 2026, 2), key);
    struct Case {
        quint8 state;
        int stored;
        bool confirmed, approved, accounted, rejected;
    };
    // The states are set one after another on the same row, so each line builds on the one before
    // and the order matters. State 4 adds the rejection and keeps the marks already there, 2 takes
    // the rejection away again, 0 clears all marks, and 9 is stored without touching any.
    const Case cases[] = {
        {1, 1, true, false, false, false}, {4, 4, true, false, false, true}, {2, 2, true, true, false, false},
        {3, 3, true, true, true, false},   {4, 4, true, true, true, true},   {0, 0, false, false, false, false},
        {4, 4, false, false, false, true}, {9, 9, false, false, false, true},
    };
    for (const Case &c : cases) {
        // quint8 is a character type, and without the cast the trace would print a character in
        // place of the number.
        SCOPED_TRACE(int(c.state));
        ASSERT_TRUE(SetMonthtotalRequestState(key, c.state));
        const WTRequestRow r = requestByKey(key);
        EXPECT_EQ(r.state, c.stored);
        EXPECT_EQ(r.confirmed, c.confirmed);
        EXPECT_EQ(r.approved, c.approved);
        EXPECT_EQ(r.accounted, c.accounted);
        EXPECT_EQ(r.rejected, c.rejected);
    }
    // State 0 removed the confirming user together with the marks, and the states 4 and 9 after it
    // did not bring one back.
    EXPECT_EQ(text(QStringLiteral("select confirmedbyuser_nr from monthtotalrequests where monthtotalrequest_nr = :k"),
                   {{QStringLiteral("k"), key}}),
              QString());
    ASSERT_TRUE(SetMonthtotalRequestState(key, 1));
    EXPECT_EQ(text(QStringLiteral("select confirmedbyuser_nr from monthtotalrequests where monthtotalrequest_nr = :k"),
                   {{QStringLiteral("k"), key}}),
              KLCurrentUserNr());
    // Neither an empty key nor the placeholder request can be given a state.
    EXPECT_FALSE(SetMonthtotalRequestState(QString(), 1));
    EXPECT_FALSE(SetMonthtotalRequestState(kWTEmptyGuid, 1));
}

TEST_F(WTWorktimeTotalsDb, UnaccountedMonthsOfAnEmployee)
{
    addFebruaryDays();
    EXPECT_TRUE(HasUnaccountedMonthTotals(kWTEmployeeE, 2026, 2));
    // Month 0 asks about the whole year.
    EXPECT_TRUE(HasUnaccountedMonthTotals(kWTEmployeeE, 2026, 0));
    // A month without day totals has nothing to account, just as employee B has nothing in
    // February.
    EXPECT_FALSE(HasUnaccountedMonthTotals(kWTEmployeeE, 2026, 1));
    EXPECT_FALSE(HasUnaccountedMonthTotals(kWTEmployeeB, 2026, 2));
    EXPECT_FALSE(HasUnaccountedMonthTotals(kWTEmployeeE, 1999, 2));
    EXPECT_FALSE(HasUnaccountedMonthTotals(kWTEmployeeE, 2026, 13));
    EXPECT_FALSE(HasUnaccountedMonthTotals(kWTEmployeeE, 2026, -1));
    // Confirmed is not accounted yet.
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, kWTEmployeeE, 2026, 2, false));
    EXPECT_TRUE(HasUnaccountedMonthTotals(kWTEmployeeE, 2026, 2));
    // Starts as true so that the check below proves that the call resets it.
    bool aborted = true;
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestAccountTimes(nullptr, kWTEmployeeE, 2026, 2, aborted, false));
    EXPECT_FALSE(aborted);
    EXPECT_FALSE(HasUnaccountedMonthTotals(kWTEmployeeE, 2026, 2));
    // February was the only month with days, so the whole year has nothing open any more.
    EXPECT_FALSE(HasUnaccountedMonthTotals(kWTEmployeeE, 2026, 0));
}

TEST_F(WTWorktimeTotalsDb, DiscardingOpenRequestsFreesTheirDaysAndKeepsTheAccountedOnes)
{
    // The placeholder request does not count as open.
    EXPECT_FALSE(HasOpenMonthtotalRequests());
    const QStringList open = addFebruaryDays(kWTEmployeeE);
    const QStringList closed = addFebruaryDays(kWTEmployeeB);
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, kWTEmployeeE, 2026, 2, false));
    // Employee B's month is accounted without being confirmed first, which gives the closed
    // request for the comparison.
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestAccountTimes(nullptr, kWTEmployeeB, 2026, 2, false));
    // Both keys are taken now, because after the discard the days of employee E no longer lead to
    // their request.
    const WTRequestRow openRequest = request(kWTEmployeeE, 2026, 2);
    const WTRequestRow closedRequest = request(kWTEmployeeB, 2026, 2);
    EXPECT_TRUE(HasOpenMonthtotalRequests());

    // A discard that fails half way changes nothing.
    refuseDayLinks(true);
    // Discarding cancels the request and resets the link of its days. With the links refused, both
    // have to stay as they were: a cancelled request with days still tied to it would block them.
    EXPECT_FALSE(DiscardOpenMonthtotalRequests());
    refuseDayLinks(false);
    EXPECT_FALSE(requestByKey(openRequest.key).cancelled);
    EXPECT_EQ(linksOf(open), QStringList(3, openRequest.key));

    ASSERT_TRUE(DiscardOpenMonthtotalRequests());
    EXPECT_FALSE(HasOpenMonthtotalRequests());
    // The request is marked as cancelled, not deleted, so its row can still be read by key.
    EXPECT_TRUE(requestByKey(openRequest.key).cancelled);
    // The three days go back to the placeholder key and are free for a new request.
    EXPECT_EQ(linksOf(open), QStringList(3, kWTEmptyGuid));
    EXPECT_FALSE(requestByKey(closedRequest.key).cancelled);
    // An accounted request is not open, so its days keep their link.
    EXPECT_EQ(linksOf(closed), QStringList(3, closedRequest.key));
    // The placeholder request stays as it was.
    EXPECT_EQ(count(QStringLiteral("select count(*) from monthtotalrequests where monthtotalrequest_nr = :k"),
                    {{QStringLiteral("k"), kWTEmptyGuid}}),
              1);
}

} // namespace
