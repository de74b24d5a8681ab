// The days of an employee over a period answer on each server as the
// work-time lists answer for each day alone: E employed from 01.01.2026 under
// "40 Stunden", from 01.05.2026 in alternating weeks under "30 Stunden" (odd)
// and "24 Stunden" (even), from 01.09.2026 under the month-total model
// "Minijob 20 Stunden", always with the calendar "Nordrhein-Westfalen"; the
// days of December 2025 without employment.

#include "wtentry_testdb.h"

#include "wtemployeedays.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtworkmodels.h"

#include "kl_sysutils.h"

namespace kl::test {

namespace {

const QString kWeek30 = QStringLiteral("{862455FB-C282-4EA9-BC34-78A045E70B7D}");
const QString kWeek24 = QStringLiteral("{68204C7D-F5A8-4729-93D1-02A5DB647FDE}");
const QString kMinijob = QStringLiteral("{FF2FEAFE-2CA9-4DE1-80D3-AB0D004C09F2}");

} // namespace

class WTEmployeeDaysDb : public WTEntryDb {
protected:
    void addEmployment(const QString &key, int startMonth, int endMonth, int shiftmode, const QString &week,
                       const QString &odd, const QString &even)
    {
        const QString none = QString::fromUtf16(kWTEmptyKey);
        const TDateTime end = endMonth ? EncodeDate(2026, endMonth, DaysInAMonth(2026, endMonth)) : TDateTime(0);
        exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, date_end, "
                            "holidaycalendar_nr, workmodelweek_nr, oddworkmodelweek_nr, evenworkmodelweek_nr, "
                            "companysite_nr, department_nr, shortworkmodelweek_nr, employmenttype, shiftmode, "
                            "supervisormode, vacationdaysentitlement) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, "
                            "%1, 0, 25)")
                 .arg(shiftmode),
             {key, kE, wtLocal(2026, startMonth, 1), end ? QVariant(end.toQDateTime()) : QVariant(), kNordrheinWestfalen,
              week, odd, even, none, none, none});
    }
};

TEST_F(WTEmployeeDaysDb, EveryDayOfThePeriodAnswersAsTheListsAnswerForItAlone)
{
    exec(QStringLiteral("update employments set date_end = ? where employment_nr = ?"),
         {wtLocal(2026, 4, 30), kEmploymentE});
    addEmployment(QStringLiteral("{E2000000-0000-4000-8000-000000000002}"), 5, 8, 1, kWeek30, kWeek30, kWeek24);
    addEmployment(QStringLiteral("{E2000000-0000-4000-8000-000000000003}"), 9, 0, 0, kMinijob, QString(), QString());
    ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));

    TWTEmployeeDays days;
    days.Build();
    const TDateTime first = EncodeDate(2025, 12, 1);
    const int count = 31 + 365;
    std::vector<TWTEmployeeDay> out;
    days.DaysOf(kE.toLower(), first, count, out);
    ASSERT_EQ(int(out.size()), count);
    int employed = 0, holidays = 0, workdays = 0, variable = 0;
    std::set<QString> shortcuts;
    for (int i = 0; i < count; ++i) {
        const TDateTime day{first + i};
        const TWTEmployeeDay &d = out[size_t(i)];
        const std::string when = DateToStr(day).toStdString();
        ASSERT_EQ(d.employed, gEmployments->HasEmployment(kE, day)) << when;
        EXPECT_EQ(d.holiday, IsUserHoliday(kE, day)) << when;
        EXPECT_EQ(d.holidayname, GetUserHolidayName(kE, day)) << when;
        EXPECT_EQ(d.holidayHalfday, IsUserHolidayHalfday(kE, day)) << when;
        EXPECT_EQ(d.workday, IsUserWorkday(kE, day)) << when;
        EXPECT_EQ(d.workdayFixed, IsUserFixedDay(kE, day)) << when;
        EXPECT_EQ(d.workdayVariable, IsUserFlexibleDay(kE, day)) << when;
        EXPECT_EQ(d.daymodelshortcut, GetUserDaymodelShortcut(kE, day)) << when;
        employed += d.employed;
        holidays += d.holiday;
        workdays += d.workday;
        variable += d.workdayVariable;
        shortcuts.insert(d.daymodelshortcut);
    }
    // every part of the year was met
    EXPECT_EQ(employed, 365);
    EXPECT_GT(holidays, 5);
    EXPECT_GT(workdays, 150);
    EXPECT_GT(variable, 50);
    EXPECT_GE(shortcuts.size(), 3u);
    // the calendars of the employments of the year, each once
    EXPECT_EQ(days.CalendarsOf(kE, EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)),
              QStringList{kNordrheinWestfalen});
    EXPECT_TRUE(days.CalendarsOf(kE, EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31)).isEmpty());
    // someone without employment has days without anything
    days.DaysOf(kApprover, first, 10, out);
    for (const TWTEmployeeDay &d : out)
        EXPECT_FALSE(d.employed || d.workday || d.holiday);
}

} // namespace kl::test
