/*
 * Gives a test a database with calendar K seeded, plain SQL helpers that write and count K's
 * holidays without going through the list, and a scripted user interface. A test puts rows in
 * place with addRow, runs the list or its statements, and compares the counts of rows and
 * rowsOfYear. SetUp installs the scripted interface last, and TearDown releases it before the base
 * is torn down. The prompt callback set by answerYear and the test body share asked.
 */
#pragma once
// The holiday calendars' database, year 2026: E holds the four holiday
// rights; calendar K (Germany) has no holidays yet; a one-time template of
// 08.05.2026. For the list's statements on every server
// (wtholidaycalendarlist_dbtest.cpp) and the list's tests on SQLite
// (wtholidaycalendarlist_uidbtest.cpp).
#include "wtholidaycalendarlist.h"

#include "../stamps/wtstamps_dialogfixture.h"
#include "wtconfig_savefailure.h"

#include "wtholidaycalendars.h"

#include <gtest/gtest.h>

namespace kl::test {

// SetUp inserts only K and kOnce2026; the other keys must name templates the base's database
// already holds.
inline const QString kK = QStringLiteral("{5B000000-0000-4000-8000-000000000001}");
inline const QString kAugsburg = QStringLiteral("{3E65755C-03B3-4B02-AB20-07534333517F}");
inline const QString kOstersonntag = QStringLiteral("{578BD5A0-3012-4821-A18D-EAD816235E28}");
inline const QString kVorTagDerArbeit = QStringLiteral("{0CBD2828-9BA3-4DDF-9433-DDBB2804D1A5}");
inline const QString kOnce2026 = QStringLiteral("{5B000000-0000-4000-8000-000000000002}");

class WTHolidayCalendarListDb : public WTStampsDb {
protected:
    // E holds the four holiday rights; calendar K (Germany) has no holidays yet;
    // a one-time template of 08.05.2026.
    void SetUp() override
    {
        // A skip or fatal failure in the base returns only from the base's SetUp, so it is checked
        // here before any statement runs.
        WTStampsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grantE({QString::fromUtf16(kWTRightCreateHoliday), QString::fromUtf16(kWTRightEditHoliday),
                QString::fromUtf16(kWTRightDeleteHoliday), QString::fromUtf16(kWTRightViewHoliday)});
        exec(QStringLiteral("insert into holidaycalendars (HolidayCalendar_Nr, calendarname, countrycode, active) "
                            "values (?, ?, ?, 1)"),
             {kK, QStringLiteral("K"), QStringLiteral("DE")});
        exec(QStringLiteral("insert into holidaytemplates (holidaytemplate_nr, holidayname, halfday, holidaytype, "
                            "date_holiday, countrycode) values (?, ?, 0, 0, ?, ?)"),
             {kOnce2026, QStringLiteral("Einmaliger Feiertag"), wtLocal(2026, 5, 8), QStringLiteral("DE")});
        // Stays null when SetUp returned early; the reset in TearDown then does nothing.
        ui = std::make_unique<ScopedWTStampsUi>(scripted.ui());
    }

    void TearDown() override
    {
        ui.reset();
        WTStampsDb::TearDown();
    }

    // Without liveOnly cancelled rows count too, so 1 in total and 0 live means cancelled, not
    // deleted. For 2026 and liveOnly the text ends in "= 2026 and storniert is null".
    int rows(const QString &holidaytemplate, int year, bool liveOnly)
    {
        return count(QStringLiteral("select count(*) from holidays where HolidayCalendar_Nr = '%1' and "
                                    "holidaytemplate_nr = '%2' and {id year} = %3%4")
                         .arg(kK, holidaytemplate)
                         .arg(year)
                         .arg(liveOnly ? QStringLiteral(" and storniert is null") : QString()));
    }

    int rowsOfYear(int year)
    {
        return count(QStringLiteral("select count(*) from holidays where HolidayCalendar_Nr = '%1' and {id year} = "
                                    "%2 and storniert is null")
                         .arg(kK)
                         .arg(year));
    }

    // Leaves storniert unset, so the row is live. A list that was read earlier does not know of
    // it.
    void addRow(const QString &holidaytemplate, int year)
    {
        exec(QStringLiteral("insert into holidays (holiday_nr, holidaytemplate_nr, HolidayCalendar_Nr, {id year}) "
                            "values (?, ?, ?, ?)"),
             {NewGuidString(), holidaytemplate, kK, year});
    }

    // Null means that the list does not show this template under K, which tests use to check the
    // filters.
    static PVirtualNode holidayNode(const TqvWTTreeHolidayCalendars &list, const QString &holidaytemplate)
    {
        const PHolidayCalendarRec rec = list.FindByHolidaytemplate_Nr(kK, holidaytemplate);
        return rec ? rec->node : nullptr;
    }

    // The copy's year input answers `year` (and remembers what it was asked).
    void answerYear(TqvWTTreeHolidayCalendars &list, const QString &year)
    {
        // The lambda keeps its own copy of year but points to the fixture. The preset text must be
        // recorded before it is overwritten.
        list.TextInput = [this, year](QWidget *, const QString &caption, const QString &label, QString &text) {
            asked << caption + QStringLiteral(" / ") + label + QStringLiteral(" / ") + text;
            text = year;
            return true;
        };
    }

    ScriptedStampsUi scripted;
    std::unique_ptr<ScopedWTStampsUi> ui;
    QStringList asked;
};

} // namespace kl::test
