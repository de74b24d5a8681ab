// The pro-rated first-year vacation entitlement, and the answers of the
// account reads for keys that cannot name a user or account: they never reach
// the database (no connection is open here) and give 0, false or empty text.

#include "wtovertimeaccounts.h"
#include "wtvacationaccounts.h"
#include "wtemployments.h"

#include "kl_datetime.h"

#include <gtest/gtest.h>

using namespace kl;

// The expected values follow entitlement * (13 - start month) / 12, rounded to whole days with
// halves going to the even number. April leaves nine months, so 25 * 9 / 12 = 18.75 gives 19. The
// two exact halves, 2.5 and 7.5, go in opposite directions, which plain rounding up or down would
// not do. The start day is the 15th throughout, so the month of entry counts in full.
TEST(WTVacationAccounts, FirstYearDaysArePerMonthLeftAndRoundHalvesToEven)
{
    struct Case {
        double entitlement;
        int startYear, startMonth;
        double expected;
    };
    const Case cases[] = {
        {30, 2026, 7, 15},   // half a year
        {25, 2026, 4, 19},   // 18.75
        {30, 2026, 1, 30},   // the whole year
        {30, 2026, 12, 2},   // 2.5 -> even 2
        {30, 2026, 10, 8},   // 7.5 -> even 8
        {24, 2026, 11, 4},   // 4 exactly
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(GetFirstYearVacationDays(c.entitlement, EncodeDate(c.startYear, c.startMonth, 15)),
                         c.expected)
            << c.entitlement << " from " << c.startMonth;
    // The zero date stands for no start date and must give 0, not a share worked out from the
    // month it would decode to.
    EXPECT_DOUBLE_EQ(GetFirstYearVacationDays(30, TDateTime(0.0)), 0.0);
}

TEST(WTAccounts, KeysThatNameNobodyGiveEmptyAnswersWithoutTheDatabase)
{
    const QString keys[] = {QString(), QStringLiteral("{11111111-1111-1111-1111-111111111111}"),
                            QStringLiteral("1; drop table vacationaccounts")};
    for (const QString &k : keys) {
        // The same checks run for three keys, so the trace names the key in a failure message.
        SCOPED_TRACE(k.toStdString());
        EXPECT_TRUE(GetVacationLeftText(k, 2026, false).isEmpty());
        EXPECT_EQ(GetVacationDaysLeft(k, 2026, true), 0.0);
        EXPECT_EQ(GetVacationHoursLeft(k, 2026, true), 0.0);
        // The account type has no empty answer: a refused key gives 1, not 0.
        EXPECT_EQ(GetVacationAccountType(k, 2026), 1);
        EXPECT_EQ(GetVacationLeft(k, 2026, false), 0.0);
        // A balance of 0 would cover a request for 0, so false here comes from the key being
        // refused, not from comparing amounts.
        EXPECT_FALSE(HasEnoughVacationDays(k, 2026, false, 0));
        EXPECT_FALSE(HasEnoughVacationHours(k, 2026, false, 0));
        EXPECT_FALSE(HasVacationAccount(k, 2026));
        EXPECT_TRUE(GetVacationAccountNr(k, EncodeDate(2026, 5, 1)).isEmpty());
        // Formatting still works for a refused key: the value is shown in hours with a decimal
        // comma.
        EXPECT_EQ(FormatVacationValue(k, 2026, 2.5), QStringLiteral("2,5 Stunden"));
        EXPECT_FALSE(RecalcVacationAccount(k));
        EXPECT_FALSE(CloseVacationAccount(k));
        EXPECT_TRUE(CreateVacationAccountFor(k, 2026, 1, 30, 30, 0, nullptr).isEmpty());

        EXPECT_EQ(GetOvertimeAccountHours(k, wtotOvertime), 0.0f);
        // The out parameter starts filled, so the check below proves that the call clears it on
        // failure and leaves no stale number with the caller.
        QString nr = QStringLiteral("kept");
        EXPECT_FALSE(GetOvertimeAccountNr(k, wtotOvertime, nr));
        EXPECT_TRUE(nr.isEmpty());
        QString created = QStringLiteral("kept");
        EXPECT_FALSE(CreateOvertimeAccount(k, wtotOvertime, created));
        EXPECT_TRUE(created.isEmpty());
        EXPECT_FALSE(OtherOvertimeAccountExists(k, wtotOvertime, QString()));
        EXPECT_FALSE(RecalculateOvertimeAccount(k));
        QString booking;
        EXPECT_TRUE(BookOvertime(k, QString(), true, booking, 1.5, EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31))
                        .isEmpty());
        EXPECT_TRUE(booking.isEmpty());
        EXPECT_EQ(GetUnaccountedOvertimeHours(k, 2026, 1), 0.0f);
        EXPECT_EQ(GetUnconfirmedOvertimeHours(k, 0, 0), 0.0f);
        EXPECT_EQ(GetUnapprovedOvertimeHours(k, 2026, 0), 0.0f);
    }
}

TEST(WTVacationAccounts, YearsBeforeTheFirstAccountYearAreRefusedWithoutTheDatabase)
{
    // This key is well formed, so the year 2019 is what the calls refuse.
    const QString user = QStringLiteral("{0AB10000-0000-0000-0000-000000000001}");
    EXPECT_FALSE(HasVacationAccount(user, 2019));
    EXPECT_FALSE(HasClosedVacationAccount(user, 2019));
    EXPECT_TRUE(CreateVacationAccountFor(user, 2019, 1, 30, 30, 0, nullptr).isEmpty());
}

TEST(WTVacationAccounts, OpeningFromTheEmploymentsNeedsTheirList)
{
    // The list is a global that other code could have filled. The test stops here if it is set,
    // because the empty answer below would then no longer show what a missing list does.
    ASSERT_EQ(gEmployments, nullptr);
    EXPECT_TRUE(CreateVacationAccount(QStringLiteral("{0AB10000-0000-0000-0000-000000000001}"), 2026, 1, 0, 0, 0)
                    .isEmpty());
}
