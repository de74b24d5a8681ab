// The holidays of the years a service-only installation lives into: a
// database created in 2026 (the clock pinned while the schema and its default
// holidays are made) books New Year's Day 2027 as a holiday, and the daily
// schedule generates the coming year of the calendars in use in December.
#include "cardreader.h"
#include "kl_managertestenv.h"

#include "dbexec.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "terminalsim.h"
#include "wtabsences.h"
#include "wtdefaultdata.h"
#include "wtincludes.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::termsim;
using kl::test::local;
using kl::test::SteppedClock;

namespace {

const QString kHolidaysErika = QStringLiteral("{7A000000-0000-4000-8000-000000000011}");
const QString kHolidaysErikaCard = QStringLiteral("0000123411");

// The name must match exactly; without a match the key is a null string and nothing fails here.
QString calendarKey(const QString &name)
{
    for (const TWTDefaultHolidayCalendar &c : WTDefaultHolidayCalendars())
        if (c.name == name)
            return c.key;
    return {};
}

// The database is made in March 2026 and each test then steps the same clock forward. The tables
// thus hold the holidays of 2026 while the manager already works at a later moment.
class HolidayYearsDbTest : public kl::test::ManagerDbTestBase {
protected:
    void beforeSchema() override
    {
        // The moment of the month tests' new database: both start from one template.
        clock = std::make_shared<SteppedClock>(local(2026, 3, 2, 10, 0, 0));
        pinClock(clock);
    }

    void SetUp() override
    {
        ManagerDbTestBase::SetUp();
        // A skip or a fatal failure inside the base class ends only that call, so it has to be
        // asked for here. Otherwise the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active, cardnumber) "
                            "values (?, 'Erika', 'Muster', 1, ?)"),
             {kHolidaysErika, kHolidaysErikaCard});
        // This employment puts the calendar nrw in use for the manager. Berlin gets no employment
        // and is the counterexample in the December test.
        addEmployment40Hours(QStringLiteral("{7B000000-0000-4000-8000-000000000011}"), kHolidaysErika,
                             EncodeDate(2026, 1, 1).toQDateTime(), nrw);
        stepAside();
    }

    // The live holidays of the calendar in the year, read on the manager's connection.
    int holidays(const QString &calendar, int year)
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select count(*) from holidays where storniert is null and holidaycalendar_nr = :cal and "
                           "{id year} = %1")
                .arg(year),
            {{QStringLiteral("cal"), calendar}}, false, manager->Connection());
        // A count gives one row even when it finds nothing, so 0 means no holidays, while -1 means
        // that the query gave no result at all.
        return q->IsEmpty() ? -1 : q->Fields(0).AsInteger();
    }

    std::shared_ptr<SteppedClock> clock;
    TTerminalSimulator sim;
    const QString nrw = calendarKey(QStringLiteral("Nordrhein-Westfalen"));
    const QString berlin = calendarKey(QStringLiteral("Berlin"));
};

} // namespace

TEST_F(HolidayYearsDbTest, NewYearsDayOfTheNextYearIsBookedAsAHoliday)
{
    // The weekday matters: the 40-hour week has no target on a Saturday or Sunday, so only on a
    // working day does a target of 0 hours prove that the holiday was seen.
    clock->set(local(2027, 1, 1, 9, 0, 0));   // a Friday
    const int t = sim.addTerminal(TSimTerminalConfig{});
    writeIni(QStringLiteral("[General]\nLogging=1\n") + readerSection(1, 1, QStringLiteral("127.0.0.1"), sim.port(t)));
    TKLCardreader &m = makeManager();
    m.SetActive(true);
    ASSERT_TRUE(m.Active());
    // Switching on has not added 2027, so the holidays counted after the poll were made while the
    // stamp was booked.
    ASSERT_EQ(holidays(nrw, 2027), 0);

    TSimRecord come;
    come.fields[QStringLiteral("user_nr")] = kHolidaysErika;
    come.fields[QStringLiteral("username")] = QStringLiteral("Erika Muster");
    come.fields[QStringLiteral("cardnumber")] = kHolidaysErikaCard;
    come.fields[QStringLiteral("stamptime")] = QStringLiteral("2027-01-01 08:58:00");
    come.fields[QStringLiteral("stamptype")] = QString::number(int(wtstIn));
    sim.injectRecord(t, come);
    m.CheckReader();
    EXPECT_EQ(sim.acknowledgedRecords(t).size(), 1);

    const auto q = KLDBOpenSQLParams(QStringLiteral("select targethours, absencetype_nr from worktimetotals where "
                                                    "user_nr = :usr and storniert is null"),
                                     {{QStringLiteral("usr"), kHolidaysErika}}, false, m.Connection());
    ASSERT_FALSE(q->IsEmpty());
    EXPECT_EQ(q->Fields(0).AsFloat(), 0.0);
    EXPECT_EQ(q->Fields(1).AsString(), kWTAbsencetypeHoliday.toString());
    // The whole year was added, not just the stamped day: 2027 has as many holidays as 2026.
    EXPECT_EQ(holidays(nrw, 2027), holidays(nrw, 2026));
    EXPECT_EQ(m.ErrorCount(), 0);
    m.SetActive(false);
}

TEST_F(HolidayYearsDbTest, TheDailyScheduleGeneratesTheComingYearInDecember)
{
    clock->set(local(2026, 11, 29, 12, 0, 0));
    writeIni(QString());
    TKLCardreader &m = makeManager();
    m.SetActive(true);
    m.Schedule().Start(Now());
    const QString task = KLCardreaderTaskName(TKLCardreaderTask::EnsureHolidays);
    // Started at noon on 29 November, the task is next due at half past midnight on the following
    // day.
    EXPECT_EQ(m.Schedule().DueTime(task), EncodeDateTime(2026, 11, 30, 0, 30, 0));
    // Sets the clock before the pass, so that the time handed over and the time read during the
    // pass agree.
    auto passAt = [&](const QDateTime &at) {
        clock->set(at);
        return m.CheckReaderPass(Now());
    };

    EXPECT_TRUE(passAt(local(2026, 11, 30, 0, 30, 0)));
    // The task was due, but it is still November, so 2027 stays empty. The pass one day later adds
    // it.
    EXPECT_EQ(holidays(nrw, 2027), 0);
    EXPECT_TRUE(passAt(local(2026, 12, 1, 0, 30, 0)));
    // Keeps the next comparison from holding with 0 on both sides.
    EXPECT_GT(holidays(nrw, 2026), 0);
    EXPECT_EQ(holidays(nrw, 2027), holidays(nrw, 2026));
    // No employment names Berlin.
    EXPECT_EQ(holidays(berlin, 2027), 0);
    EXPECT_EQ(m.ErrorCount(), 0);
    m.SetActive(false);
}
