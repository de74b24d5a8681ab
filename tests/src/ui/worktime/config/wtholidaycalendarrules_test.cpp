// The holiday-calendar list without widgets: its three SELECTs and bound
// values, the date and name texts, the check state of a holiday's box and
// the command rules.
#include "wtholidaycalendarrules.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace kl;

namespace {

// Midnight of the given day, so a value carries no time of day.
TDateTime holidayDay(int y, int m, int d)
{
    return TDateTime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

// Returns the first value bound under the name. An unbound name gives an invalid QVariant, which
// reads as an empty text or 0 and so fails the comparisons below.
QVariant param(const TWTHolidaySQL &sql, const QString &name)
{
    for (const auto &p : sql.params)
        if (p.first == name)
            return p.second;
    return {};
}

} // namespace

// Without filters nothing is bound and cancelled calendars are still left out. With every filter
// set, the typed values must turn up among the parameters and not in the statement.
TEST(WTHolidayCalendarRules, TheCalendarSelectBindsEveryFilterAndSortsByName)
{
    const TWTHolidaySQL plain = WTHolidayCalendarListSQL(QString(), QString(), QString(), wtfshdcAll);
    ASSERT_TRUE(plain.valid);
    EXPECT_TRUE(plain.sql.contains(QStringLiteral("hdc.storniert is null")));
    EXPECT_TRUE(plain.sql.contains(QStringLiteral("order by hdc.calendarname"), Qt::CaseInsensitive));
    EXPECT_TRUE(plain.params.isEmpty());

    const QString key = QStringLiteral("{04F089FA-C233-4A9D-BB35-189061B5512F}");
    const TWTHolidaySQL all =
        WTHolidayCalendarListSQL(key, QStringLiteral("o'Neil%"), QStringLiteral("at"), wtfshdcAssignedCalendarsOnly);
    ASSERT_TRUE(all.valid);
    EXPECT_EQ(param(all, QStringLiteral("calkey")).toString(), key);
    // The country is bound in upper case: "at" becomes "AT".
    EXPECT_EQ(param(all, QStringLiteral("country")).toString(), QStringLiteral("AT"));
    // Only the part before the % is compared, which leaves open how the wildcard character itself
    // is bound.
    EXPECT_TRUE(param(all, QStringLiteral("calname")).toString().contains(QStringLiteral("o'Neil")));
    // typed text never reaches the statement itself
    EXPECT_FALSE(all.sql.contains(QStringLiteral("Neil")));
    // Restricting the list to assigned calendars brings the employments into the statement.
    EXPECT_TRUE(all.sql.contains(QStringLiteral("employments")));
}

// A malformed key yields valid = false instead of a statement, so callers have to look at valid
// before they run the text.
TEST(WTHolidayCalendarRules, AFilterKeyThatIsNoGuidGivesNoQuery)
{
    EXPECT_FALSE(WTHolidayCalendarListSQL(QStringLiteral("x' or '1'='1"), QString(), QString(), wtfshdcAll).valid);
}

TEST(WTHolidayCalendarRules, TheTemplateAndAssignmentSelectsBindCountryNameAndYear)
{
    const TWTHolidaySQL templates = WTHolidayTemplateListSQL(QStringLiteral("AT"), QStringLiteral("Oster"));
    ASSERT_TRUE(templates.valid);
    EXPECT_TRUE(templates.sql.contains(QStringLiteral("ht.storniert is null")));
    EXPECT_TRUE(param(templates, QStringLiteral("country")).toString().contains(QStringLiteral("AT")));
    EXPECT_TRUE(param(templates, QStringLiteral("hname")).toString().contains(QStringLiteral("Oster")));
    const TWTHolidaySQL rows = WTHolidayAssignmentSQL(2026);
    EXPECT_EQ(param(rows, QStringLiteral("year")).toInt(), 2026);
    // Cancelled rows are read on purpose: a box needs to know of them, as checking it again
    // revives the row.
    EXPECT_FALSE(rows.sql.contains(QStringLiteral("storniert is null")));
}

// The type decides how far the stored date counts. Type 1 keeps day and month and takes the year
// asked for, so 08.08.1900 becomes 08.08.2026. Type 16 ignores the stored date, here 0. Type 0
// keeps its date even when that lies in another year.
TEST(WTHolidayCalendarRules, AHolidaysDateInTheYearFollowsItsStoredDate)
{
    const struct {
        int type;
        TDateTime stored;
        TDateTime expected;
    } cases[] = {
        {1, holidayDay(1900, 8, 8), holidayDay(2026, 8, 8)},    // recurring
        {16, TDateTime(0.0), holidayDay(2026, 4, 5)},    // Easter Sunday, computed
        {0, holidayDay(2025, 5, 8), holidayDay(2025, 5, 8)},    // one time only
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTHolidayDateInYear(c.type, c.stored, 2026).days(), c.expected.days()) << c.type;
}

// The half-day mark comes before the star: a half day of type 2 ends in "½ *". Types 1 and 2 get
// the star, types 0 and 16 do not.
TEST(WTHolidayCalendarRules, DateAndNameTextsCarryWeekdayHalfDayAndTypeMarks)
{
    EXPECT_EQ(WTHolidayDateText(holidayDay(2026, 8, 8)), QStringLiteral("08.08.2026 Sa"));
    EXPECT_EQ(WTHolidayDateText(holidayDay(2026, 4, 5)), QStringLiteral("05.04.2026 So"));
    // A date of 0 means no date and gives an empty text, not the calendar's first day.
    EXPECT_EQ(WTHolidayDateText(TDateTime(0.0)), QString());
    EXPECT_EQ(WTHolidayNameText(QStringLiteral("Heiligabend"), true, 0), QStringLiteral("Heiligabend ½"));
    EXPECT_EQ(WTHolidayNameText(QStringLiteral("Friedensfest"), false, 1), QStringLiteral("Friedensfest *"));
    EXPECT_EQ(WTHolidayNameText(QStringLiteral("Silvester"), true, 2), QStringLiteral("Silvester ½ *"));
    EXPECT_EQ(WTHolidayNameText(QStringLiteral("Ostersonntag"), false, 16), QStringLiteral("Ostersonntag"));
    // Checked holidays over all holidays. With the flag set only the total remains, and a calendar
    // without holidays shows nothing.
    EXPECT_EQ(WTHolidayCalendarStaticText(3, 20, false), QStringLiteral("(3 / 20)"));
    EXPECT_EQ(WTHolidayCalendarStaticText(3, 20, true), QStringLiteral("(20)"));
    EXPECT_EQ(WTHolidayCalendarStaticText(0, 0, false), QString());
    EXPECT_EQ(WTHolidayCalendarDeleteQuestion(QStringLiteral("K")),
              QStringLiteral("Wollen Sie den Feiertagskalender\r\n\r\n\"K\"\r\n\r\nwirklich löschen?"));
    // Blanks around the number are ignored; a text that is no number gives 0.
    EXPECT_EQ(WTHolidayYearFromText(QStringLiteral(" 2027 ")), 2027);
    EXPECT_EQ(WTHolidayYearFromText(QStringLiteral("zwanzig")), 0);
}

// The input's fields are, in order, hasRow, rowCancelled, editable and inYear. A date outside the
// year outweighs everything else: the last case has a live row and an editable box and is still
// unchecked and disabled.
TEST(WTHolidayCalendarRules, ABoxIsCheckedOnlyWhileItsRowIsLiveAndDisabledWhenItCannotChange)
{
    const struct {
        TWTHolidayCheckInput in;
        TCheckState expected;
    } cases[] = {
        {{true, false, true, true}, csCheckedNormal},
        {{true, true, true, true}, csUncheckedNormal},
        {{false, false, true, true}, csUncheckedNormal},
        {{true, false, false, true}, csCheckedPressed},
        // not editable: a cancelled row shows unchecked as well
        {{true, true, false, true}, csUncheckedPressed},
        {{false, false, false, true}, csUncheckedPressed},
        // a date outside the year: unchecked and disabled, live row or not
        {{true, false, true, false}, csUncheckedPressed},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WTHolidayCheckState(c.in), c.expected)
            << c.in.hasRow << c.in.rowCancelled << c.in.editable << c.in.inYear;
    }
    // A disabled box that is checked counts as checked too, so callers need not compare with both
    // states.
    EXPECT_TRUE(WTHolidayIsChecked(csCheckedPressed));
    EXPECT_FALSE(WTHolidayIsChecked(csUncheckedNormal));
}

// One state is changed step by step, and each step keeps the flags set before it. The order of the
// blocks therefore matters when a case is added.
TEST(WTHolidayCalendarRules, CommandsFollowRightsFocusAndReadOnly)
{
    TWTHolidayCalendarCommandState s;
    s.rightView = true;
    s.calendarFocused = true;
    EXPECT_FALSE(WTHolidayCalendarCheckEnabled(s, pmchdcNew));
    EXPECT_FALSE(WTHolidayCalendarCheckEnabled(s, pmchdcDelete));
    // Editing is not merely disabled for a viewer but hidden.
    EXPECT_FALSE(WTHolidayCalendarCheckVisible(s, pmchdcEdit));
    // copy and regeneration are offered to viewers and refused when they run
    EXPECT_TRUE(WTHolidayCalendarCheckEnabled(s, pmchdcDuplicate));
    EXPECT_TRUE(WTHolidayCalendarCheckEnabled(s, pmchdcRecreateDays));

    s.rightEdit = true;
    s.rightDelete = true;
    EXPECT_TRUE(WTHolidayCalendarCheckEnabled(s, pmchdcNew));   // the edit right suffices
    EXPECT_TRUE(WTHolidayCalendarCheckEnabled(s, pmchdcEdit));
    EXPECT_TRUE(WTHolidayCalendarCheckEnabled(s, pmchdcDelete));
    // Removing a day needs a focused holiday with a live row; the right alone is not enough while
    // the calendar has the focus.
    EXPECT_FALSE(WTHolidayCalendarCheckEnabled(s, pmchdcRemoveDay));
    s.calendarFocused = false;
    s.holidayFocused = true;
    s.holidayRowLive = true;
    EXPECT_FALSE(WTHolidayCalendarCheckEnabled(s, pmchdcDelete));
    EXPECT_TRUE(WTHolidayCalendarCheckEnabled(s, pmchdcRemoveDay));
    // Read-only outweighs the rights: the focused live holiday can no longer be removed, and
    // regeneration, enabled even for viewers above, is hidden.
    s.readOnly = true;
    EXPECT_FALSE(WTHolidayCalendarCheckEnabled(s, pmchdcRemoveDay));
    EXPECT_FALSE(WTHolidayCalendarCheckVisible(s, pmchdcRecreateDays));
    s.treeEnabled = false;
    EXPECT_FALSE(WTHolidayCalendarCheckEnabled(s, pmchdcFilterOpenPopupmenu));
}

// The set depends on rights and not on a focused row, since neither focus flag is set here. The
// create right is enough for the new-calendar command.
TEST(WTHolidayCalendarRules, TheToolbarConfigurationOffersTheRightsCommandsOnly)
{
    TWTHolidayCalendarCommandState s;
    s.rightView = true;
    std::set<int> set = WTHolidayCalendarAvailableCommands(s);
    EXPECT_TRUE(set.count(pmchdcDuplicate));
    EXPECT_TRUE(set.count(pmchdcPrint));
    EXPECT_FALSE(set.count(pmchdcNew));
    s.rightCreate = true;
    // Disabling the edit takes regeneration out of the set but leaves the new-calendar command in
    // it.
    s.disabledEdit = true;
    set = WTHolidayCalendarAvailableCommands(s);
    EXPECT_TRUE(set.count(pmchdcNew));
    EXPECT_FALSE(set.count(pmchdcRecreateDays));
}
