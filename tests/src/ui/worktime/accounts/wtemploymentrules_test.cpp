// The employment dialog without widgets: a new employment's values, the
// pro-rated first-year days of "Anteilig berechnen", what counts as a
// retroactive change, the questions' texts, and the state of the controls
// (an ended employment keeps only its end open, the marks, the change
// labels, the save and cancel buttons).
#include "wtemploymentrules.h"

#include "wtvacationaccounts.h"

#include "kl_sysutils.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// Fixed keys and a fixed today keep the expected values independent of the clock and of any
// database. The two week models and the two calendars exist in pairs so that a case can switch
// from one valid choice to another.
const QString kUser = QStringLiteral("{0E100000-0000-4000-8000-000000000001}");
const QString kWeek40 = QStringLiteral("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}");
const QString kWeek20 = QStringLiteral("{0E500000-0000-4000-8000-000000000020}");
const QString kCalendar = QStringLiteral("{04F089FA-C233-4A9D-BB35-189061B5512F}");
const QString kCalendar2 = QStringLiteral("{0E600000-0000-4000-8000-000000000002}");
// Stands for nothing chosen. The tests use it beside an empty string because the rules must treat
// both the same way.
const QString kEmptyGuid = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// The dates in the cases are picked around this day: 9 March 2026 is already over, 1 April 2026 is
// still to come, and the stored start of 1 January lies behind it.
const TDateTime kToday = EncodeDate(2026, 3, 10);

// Builds the unchanged side of each comparison. The start lies before kToday, so a different week
// model or calendar reaches back over days already passed. Each call returns a new value, so a
// case may alter its copy freely.
TWTEmploymentData stored()
{
    TWTEmploymentData e = WTNewEmployment(QStringLiteral("{0E200000-0000-4000-8000-000000000001}"), kUser,
                                          EncodeDate(2026, 1, 1), 0, kUser, kCalendar, kWeek40);
    e.positionname = QStringLiteral("Sachbearbeiterin");
    return e;
}

// An existing employment, unchanged, shown to a user with the edit right.
TWTEmploymentDialogInput editing()
{
    // Both sides begin with equal values, so a change label can only come from what a test alters
    // afterwards. Members not set here keep the defaults of the struct; the account and employee
    // rights are among them and have to be switched on by the case that needs them.
    TWTEmploymentDialogInput in;
    in.stored = stored();
    in.current = in.stored;
    in.rightEdit = in.rightCreate = true;
    in.today = kToday;
    return in;
}

} // namespace

TEST(WTEmploymentNew, ANewEmploymentIsFullTimeWithThirtyDaysAndTheUsersLastModels)
{
    // The start is passed as 0, which means no date yet. The first-year days then equal the full
    // 30, and the last check confirms that no start is filled in silently.
    const TWTEmploymentData e =
        WTNewEmployment(QStringLiteral("{0E200000-0000-4000-8000-000000000009}"), kUser, 0, 0, kUser, kCalendar, kWeek40);
    EXPECT_EQ(e.employmenttype, 0);
    EXPECT_DOUBLE_EQ(e.vacationdaysentitlement, 30.0);
    EXPECT_DOUBLE_EQ(e.vacationdaysentitlementfirstyear, 30.0);
    EXPECT_EQ(e.holidaycalendar_nr, kCalendar);
    EXPECT_EQ(e.workmodelweek_nr, kWeek40);
    EXPECT_EQ(e.shiftmode, 0);
    EXPECT_EQ(e.supervisormode, 0);
    EXPECT_EQ(e.creator_nr, kUser);
    EXPECT_TRUE(e.department_nr.isEmpty());
    EXPECT_EQ(DayNumberOf(e.date_start), 0);
}

TEST(WTEmploymentNew, ProRataDaysAreTheMonthsLeftRoundedHalfToEven)
{
    // The month of the start counts in full, whatever the day: 15 July leaves July to December, so
    // 30 * 6 / 12 = 15. A start in January leaves twelve months and returns the entitlement
    // unchanged. The December row fixes the rounding, because rounding halves up would give 3
    // there.
    const struct {
        TDateTime start;
        double entitlement, days;
    } cases[] = {
        {EncodeDate(2026, 7, 15), 30, 15},
        {EncodeDate(2026, 10, 1), 25, 6},   // 6,25
        {EncodeDate(2026, 12, 1), 30, 2},   // 2,5 to the even 2
        {EncodeDate(2026, 11, 1), 30, 5},
        {EncodeDate(2026, 1, 1), 28, 28},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(GetFirstYearVacationDays(c.entitlement, c.start), c.days) << DateToStr(c.start).toStdString();
}

// Only one item is reported even when several values changed, so the order of the checks decides
// which one the user reads. The third row changes both model and calendar and must still name the
// model.
TEST(WTEmploymentSave, TheRetroactiveItemIsTheWeekModelThenTheCalendarThenTheStart)
{
    const struct {
        const char *what;
        // A plain function pointer is enough because the lambdas capture nothing; the keys they
        // use live at namespace scope.
        void (*change)(TWTEmploymentData &);
        // An empty text means the change has no retroactive effect. The other texts carry their
        // German article in the accusative, because the question puts them directly after "Sie
        // haben".
        const char *item;
    } cases[] = {
        {"only the position", [](TWTEmploymentData &e) { e.positionname = QStringLiteral("Leiterin"); }, ""},
        {"the week model", [](TWTEmploymentData &e) { e.workmodelweek_nr = kWeek20; }, "das Arbeitszeitmodell"},
        {"week model and calendar",
         [](TWTEmploymentData &e) { e.workmodelweek_nr = kWeek20; e.holidaycalendar_nr = kCalendar2; },
         "das Arbeitszeitmodell"},
        {"the calendar", [](TWTEmploymentData &e) { e.holidaycalendar_nr = kCalendar2; }, "den Feiertagskalender"},
        {"the start back", [](TWTEmploymentData &e) { e.date_start = EncodeDate(2025, 12, 1); }, "den Beginn"},
        {"the start after today", [](TWTEmploymentData &e) { e.date_start = EncodeDate(2026, 4, 1); }, ""},
        {"the end", [](TWTEmploymentData &e) { e.date_end = EncodeDate(2026, 6, 30); }, ""},
        {"the start's time of day", [](TWTEmploymentData &e) { e.date_start = EncodeDate(2026, 1, 1) + 0.5; }, ""},
    };
    for (const auto &c : cases) {
        // Each case starts from a new copy, so a change made by one row cannot leak into the next.
        TWTEmploymentData current = stored();
        c.change(current);
        // The last two rows mark the limits: a moved end is no retroactive item, and a start
        // shifted by 0.5, which is noon of the same day, counts as the same start. Dates must
        // therefore be compared by day and not by their full value.
        EXPECT_EQ(WTEmploymentRetroactiveItem(stored(), current, kToday), QString::fromUtf8(c.item)) << c.what;
    }
    // an empty key and the none key are the same: nothing chosen
    TWTEmploymentData a = stored(), b = stored();
    // A plain comparison of the two strings would see a difference here and report the calendar as
    // changed.
    a.holidaycalendar_nr.clear();
    b.holidaycalendar_nr = kEmptyGuid;
    EXPECT_TRUE(WTEmploymentRetroactiveItem(a, b, kToday).isEmpty());
}

TEST(WTEmploymentSave, TheRequiredModelsDependOnTheWeekModelMode)
{
    // With shiftmode 0 the single week model decides. With shiftmode 1 the even and the odd model
    // are both required and the single one no longer counts, which is why the last week-model
    // check passes although workmodelweek_nr still holds the none key.
    TWTEmploymentData e = stored();
    EXPECT_TRUE(WTEmploymentHasWeekModel(e));
    e.workmodelweek_nr = kEmptyGuid;
    EXPECT_FALSE(WTEmploymentHasWeekModel(e));
    e.shiftmode = 1;
    // One half of the pair is not enough; the answer only turns true once the odd week has its
    // model too.
    e.evenworkmodelweek_nr = kWeek40;
    EXPECT_FALSE(WTEmploymentHasWeekModel(e));
    e.oddworkmodelweek_nr = kWeek20;
    EXPECT_TRUE(WTEmploymentHasWeekModel(e));
    e.holidaycalendar_nr.clear();
    EXPECT_FALSE(WTEmploymentHasCalendar(e));
}

TEST(WTEmploymentSave, TheQuestionsNameTheItemAndTheCounts)
{
    // The whole text is compared, including the line breaks, so a change of wording in the rules
    // has to be repeated here. The item and the number of days are the only parts that vary.
    EXPECT_EQ(WTEmploymentCopyRetroQuestion(QStringLiteral("das Arbeitszeitmodell"), 3),
              QStringLiteral("Sie haben das Arbeitszeitmodell der Beschäftigung geändert aber an bereits 3 Tagen Zeiten "
                             "im Zeitraum der Beschäftigung erfasst.\r\n\r\nDie Änderung würde sich rückwirkend auf "
                             "diese Zeiten auswirken.\r\n\r\nEs wird empfohlen eine Kopie der Beschäftigung anzulegen "
                             "und die alte Beschäftigung abzuschließen.\r\n\r\nWollen Sie jetzt eine Kopie anlegen?"));
    EXPECT_EQ(WTEmploymentCloseOpenQuestion(2),
              QStringLiteral("Es gibt noch 2 offene Beschäftigungen für diesen Mitarbeiter.\r\n\r\nWollen Sie diese "
                             "abschließen?"));
    // Only the date is checked, in the German order of day, month and year, so the rest of the
    // sentence may change without breaking this test.
    EXPECT_TRUE(WTEmploymentCopyRefusedText(EncodeDate(2026, 6, 30)).contains(QStringLiteral("30.06.2026")));
}

TEST(WTEmploymentDialog, AnEndedEmploymentKeepsOnlyItsEndOpen)
{
    TWTEmploymentDialogInput in = editing();
    // The end is set on both sides, so it counts as a stored end and not as an edit in progress. 9
    // March is the day before kToday and therefore the latest end that already locks the details.
    in.current.date_end = in.stored.date_end = EncodeDate(2026, 3, 9);
    TWTEmploymentDialogState s = WTEmploymentDialogState(in);
    EXPECT_FALSE(s.detailEnabled);
    EXPECT_TRUE(s.endEnabled);
    EXPECT_FALSE(s.userEnabled);
    // while the end is being changed everything stays as it is
    in.endFocused = true;
    EXPECT_TRUE(WTEmploymentDialogState(in).detailEnabled);
    // ending today is not ended yet
    in.endFocused = false;
    // Only the current end moves while the stored one stays on 9 March, so the lock follows the
    // value now in the dialog. The last day still belongs to the employment, hence the details
    // open again.
    in.current.date_end = kToday;
    EXPECT_TRUE(WTEmploymentDialogState(in).detailEnabled);
    // without the edit right nothing is open
    in.rightEdit = false;
    // The create right from editing() is still set, but it does not help with an existing
    // employment: even the end is closed now.
    s = WTEmploymentDialogState(in);
    EXPECT_FALSE(s.detailEnabled);
    EXPECT_FALSE(s.endEnabled);
}

TEST(WTEmploymentDialog, ANewEmploymentIsEnteredUnderTheCreateRightWithItsOwnRows)
{
    // The create right remains set from editing() while the edit right is taken away, so the open
    // controls can only rest on the former.
    TWTEmploymentDialogInput in = editing();
    in.newMode = true;
    in.rightEdit = false;
    // With an empty stored side every filled value differs from it. The change labels must stay
    // off all the same, because a new employment has no earlier state to compare with; only the
    // label for a start in the past applies, as 1 December 2025 lies before kToday.
    in.stored = TWTEmploymentData{};
    in.current.date_start = EncodeDate(2025, 12, 1);
    in.modified = true;
    const TWTEmploymentDialogState s = WTEmploymentDialogState(in);
    EXPECT_TRUE(s.detailEnabled);
    EXPECT_TRUE(s.userEnabled);
    EXPECT_TRUE(s.newRowsVisible);
    EXPECT_FALSE(s.vacationAccountVisible);
    EXPECT_EQ(s.caption, QStringLiteral("Beschäftigung (*)"));
    EXPECT_TRUE(s.beginPastLabel);
    EXPECT_FALSE(s.beginChangedLabel);
    EXPECT_FALSE(s.weekModelChangedLabel);
    EXPECT_TRUE(s.saveEnabled);
    EXPECT_EQ(s.cancelCaption, QStringLiteral("Abbruch"));
}

TEST(WTEmploymentDialog, MarksLabelsAndButtonsFollowTheValues)
{
    const struct {
        const char *what;
        void (*change)(TWTEmploymentDialogInput &);
        // A pointer to member lets one table check different flags of the state. Each row looks at
        // a single flag, so a side effect on another flag does not show up in that row.
        bool TWTEmploymentDialogState::*flag;
        bool expected;
    } cases[] = {
        {"no employee", [](TWTEmploymentDialogInput &in) { in.current.user_nr.clear(); },
         &TWTEmploymentDialogState::userWarning, true},
        {"no start", [](TWTEmploymentDialogInput &in) { in.current.date_start = 0; },
         &TWTEmploymentDialogState::startWarning, true},
        {"no start: no pro rata", [](TWTEmploymentDialogInput &in) { in.current.date_start = 0; },
         &TWTEmploymentDialogState::proRataEnabled, false},
        {"end on the start", [](TWTEmploymentDialogInput &in) { in.current.date_end = in.current.date_start; },
         &TWTEmploymentDialogState::endWarning, true},
        {"end after the start", [](TWTEmploymentDialogInput &in) { in.current.date_end = EncodeDate(2026, 1, 2); },
         &TWTEmploymentDialogState::endWarning, false},
        {"no week model", [](TWTEmploymentDialogInput &in) { in.current.workmodelweek_nr = kEmptyGuid; },
         &TWTEmploymentDialogState::weekModelWarning, true},
        {"no calendar", [](TWTEmploymentDialogInput &in) { in.current.holidaycalendar_nr.clear(); },
         &TWTEmploymentDialogState::calendarWarning, true},
        {"alternating weeks", [](TWTEmploymentDialogInput &in) { in.current.shiftmode = 1; },
         &TWTEmploymentDialogState::alternating, true},
        {"start moved", [](TWTEmploymentDialogInput &in) { in.current.date_start = EncodeDate(2026, 2, 1); },
         &TWTEmploymentDialogState::beginChangedLabel, true},
        {"start moved, just copied",
         [](TWTEmploymentDialogInput &in) { in.current.date_start = EncodeDate(2026, 2, 1); in.justCopied = true; },
         &TWTEmploymentDialogState::beginChangedLabel, false},
        {"week model changed", [](TWTEmploymentDialogInput &in) { in.current.workmodelweek_nr = kWeek20; },
         &TWTEmploymentDialogState::weekModelChangedLabel, true},
        {"week model changed of a future employment",
         [](TWTEmploymentDialogInput &in) {
             // The same model change raises the label in the row above. Here the start is moved to
             // 1 April, after kToday, so no past day is affected and the label stays off.
             in.current.workmodelweek_nr = kWeek20;
             in.current.date_start = EncodeDate(2026, 4, 1);
         },
         &TWTEmploymentDialogState::weekModelChangedLabel, false},
        {"calendar changed", [](TWTEmploymentDialogInput &in) { in.current.holidaycalendar_nr = kCalendar2; },
         &TWTEmploymentDialogState::calendarChangedLabel, true},
        {"begin in the past of an existing one",
         [](TWTEmploymentDialogInput &in) { in.current.date_start = EncodeDate(2025, 1, 1); },
         &TWTEmploymentDialogState::beginPastLabel, false},
        {"unchanged", [](TWTEmploymentDialogInput &) {}, &TWTEmploymentDialogState::saveEnabled, false},
        {"changed", [](TWTEmploymentDialogInput &in) { in.modified = true; }, &TWTEmploymentDialogState::saveEnabled,
         true},
        {"changed, start text incomplete",
         [](TWTEmploymentDialogInput &in) { in.modified = true; in.startValid = false; },
         &TWTEmploymentDialogState::saveEnabled, false},
        {"existing: the employee stays", [](TWTEmploymentDialogInput &) {}, &TWTEmploymentDialogState::userEnabled,
         false},
        {"account buttons with the right",
         [](TWTEmploymentDialogInput &in) { in.rightViewVacationaccount = true; },
         &TWTEmploymentDialogState::vacationAccountVisible, true},
        {"open employee needs its right", [](TWTEmploymentDialogInput &) {},
         &TWTEmploymentDialogState::openUserVisible, false},
    };
    for (const auto &c : cases) {
        // Every row begins with the unchanged, editable employment, so the rows can be reordered
        // or extended without affecting each other.
        TWTEmploymentDialogInput in = editing();
        c.change(in);
        EXPECT_EQ(WTEmploymentDialogState(in).*c.flag, c.expected) << c.what;
    }
    // The counterpart to the new employment above: without changes the caption carries no mark,
    // and the button says "Schließen" because there is nothing to discard.
    EXPECT_EQ(WTEmploymentDialogState(editing()).caption, QStringLiteral("Beschäftigung"));
    EXPECT_EQ(WTEmploymentDialogState(editing()).cancelCaption, QStringLiteral("Schließen"));
}

} // namespace kl::test
