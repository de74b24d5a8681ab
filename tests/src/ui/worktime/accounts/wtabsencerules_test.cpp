// The absence dialog without a database: which days of a range get a row,
// the days and remaining vacation shown, the shortage line, the state of the
// controls (caption, labels, OK, the employee for a user without the right to
// enter for others) and the vacation-type filter.

#include "wtabsencerules.h"

#include "datefunc.h"
#include "kl_formatsettings.h"
#include "kl_sysutils.h"

#include <gtest/gtest.h>

#include <set>

using namespace kl;

namespace {

// The signed-in user in these tests: this id goes in as the last argument of WTAbsenceEditStateOf
// and WTAbsenceEffectiveUser, and entry() also makes it the owner of the block. Tests about
// another employee's block replace the owner with kOther.
const QString kE = QStringLiteral("{E1000000-0000-4000-8000-000000000001}");
const QString kOther = QStringLiteral("{E1000000-0000-4000-8000-000000000002}");
// Used as the type of the blocks built here, and the filter test at the end expects it as the
// first key of WTVacationTypeFilter.
const QString kVacation = QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}");

// The default year equals currentYear in vacationFacts, so a date without a year falls in the year
// whose vacation balance is checked. Pass a year to leave that check.
TDateTime day(int month, int d, int year = 2026)
{
    return EncodeDate(year, month, d);
}

// Monday to Friday 8 hours; the listed holidays; Wednesdays without hours
// with `emptyWednesday`; every day counting by month with `monthTotal`.
TWTAbsenceDayCalendar calendar(std::set<qint64> fullHolidays, bool emptyWednesday = false, bool monthTotal = false)
{
    TWTAbsenceDayCalendar c;
    // The set is captured by value because the callback outlives this function's parameter. Days
    // are compared by day number, the same form the callers use to fill the set.
    c.isHolidayFullday = [fullHolidays](TDateTime d) { return fullHolidays.count(DayNumberOf(d)) > 0; };
    c.isWorkday = [](TDateTime d) { return IsoDayOfWeek(d) <= 5; };
    // IsoDayOfWeek counts from Monday as 1, so 3 is Wednesday. A Wednesday stays a workday here
    // and loses only its hours, which lets a test tell the two conditions apart.
    c.hoursDay = [emptyWednesday](TDateTime d) { return emptyWednesday && IsoDayOfWeek(d) == 3 ? 0.0 : 8.0; };
    c.monthTotal = [monthTotal](TDateTime) { return monthTotal; };
    return c;
}

// Reduces the rows to day numbers so that a table can list them briefly. Month and year are lost,
// so a case should stay within one month.
std::vector<int> daysOfMonth(const std::vector<TWTAbsenceDay> &days)
{
    std::vector<int> out;
    for (const TWTAbsenceDay &d : days)
        out.push_back(DecodeDate(d.day).day);
    return out;
}

// A full-day vacation type in 2026 with the same balance for the year and for the range. Tests
// change single fields afterwards; ownVacationDays and the message texts keep their defaults until
// a test sets them.
TWTAbsenceEditFacts vacationFacts(double workdays, double left)
{
    TWTAbsenceEditFacts f;
    f.vacationType = true;
    f.fullDayVacationType = true;
    f.accounttype = 1;
    f.currentYear = 2026;
    f.workdays = workdays;
    f.vacationLeft = left;
    f.vacationLeftForRange = left;
    // The unit is added by this callback, so expected texts such as "4,5 Tage" depend on it as
    // well as on the decimal comma from FormatFixed.
    f.formatVacation = [](double v) -> QString { return FormatFixed(v, 1) + QStringLiteral(" Tage"); };
    return f;
}

// Builds a new, changed block, the state in which OK can be enabled. To imitate a stored block a
// test must clear isNew and set storedUser_nr too.
TWTAbsenceEditEntry entry(TDateTime from, TDateTime till, bool halfday = false)
{
    TWTAbsenceEditEntry e;
    e.user_nr = kE;
    e.absencetype_nr = kVacation;
    e.date_from = from;
    e.date_till = till;
    e.halfdayBegin = halfday;
    e.isNew = true;
    e.changed = true;
    return e;
}

// May create absences but not for others: with these rights a new block falls back to the
// signed-in user.
TWTAbsenceEditRights creator()
{
    TWTAbsenceEditRights r;
    r.create = true;
    return r;
}

} // namespace

TEST(WTAbsenceRules, OnlyWorkingDaysWithTargetHoursThatAreNoFullHolidayGetARow)
{
    // 11 May 2026 is a Monday, so the range to the 15th is a full working week. The holiday
    // removes Thursday the 14th, the missing hours remove Wednesday the 13th, and the monthly
    // total brings that Wednesday back. An inverted range and a last day of 0 both give an empty
    // list.
    const struct {
        const char *what;
        TDateTime from, till;
        TWTAbsenceDayCalendar calendar;
        std::vector<int> days;
    } cases[] = {
        {"Friday to Monday skips the weekend", day(5, 8), day(5, 11), calendar({}), {8, 11}},
        {"Christi Himmelfahrt gets no row", day(5, 11), day(5, 15), calendar({DayNumberOf(day(5, 14))}),
         {11, 12, 13, 15}},
        {"a day without target hours gets none", day(5, 11), day(5, 15), calendar({}, true), {11, 12, 14, 15}},
        {"a monthly total counts days without hours", day(5, 11), day(5, 15), calendar({}, true, true),
         {11, 12, 13, 14, 15}},
        {"one day", day(6, 17), day(6, 17), calendar({}), {17}},
        {"the last day before the first", day(5, 15), day(5, 11), calendar({}), {}},
        {"no last day", day(5, 15), 0, calendar({}), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(daysOfMonth(WTAbsenceDaysOfRange(c.from, c.till, kVacation, c.calendar)), c.days) << c.what;
}

TEST(WTAbsenceRules, TheHalfDayAtTheBeginIsWrittenAsAWholeDayOfTheBlocksType)
{
    // The first day and a half-day holiday keep the block's type: only the
    // days shown count them as halves.
    const std::vector<TWTAbsenceDay> days = WTAbsenceDaysOfRange(day(5, 4), day(5, 8), kVacation, calendar({}));
    // Must stop the test on a wrong count, since the loop below would pass without checking
    // anything on an empty list.
    ASSERT_EQ(days.size(), 5u);
    for (const TWTAbsenceDay &d : days)
        EXPECT_EQ(d.absencetype_nr, kVacation);
}

TEST(WTAbsenceRules, TheDaysShownCountTheHalfDayAtTheBeginUnlessThatDayIsAHalfDayHoliday)
{
    // The half day takes 0.5 off once: 5 becomes 4.5. If the first day is a half-day holiday,
    // workdays already arrives as 4.5 and must not drop to 4. In the last row the flag is set but
    // the type has no half-day box, so the flag is ignored and 5 remains.
    const struct {
        const char *what;
        double workdays;
        bool halfday, fullDayVacation, firstHalfdayHoliday;
        double days;
        QString text;
    } cases[] = {
        {"five days", 5, false, true, false, 5, QStringLiteral("5,0 Tage")},
        {"half a day at the begin", 5, true, true, false, 4.5, QStringLiteral("4,5 Tage")},
        {"the first day is half a holiday already", 4.5, true, true, true, 4.5, QStringLiteral("4,5 Tage")},
        {"the box does not show for other types", 5, true, false, false, 5, QStringLiteral("5,0 Tage")},
    };
    for (const auto &c : cases) {
        TWTAbsenceEditFacts f = vacationFacts(c.workdays, 30);
        f.fullDayVacationType = c.fullDayVacation;
        f.firstIsHalfdayHoliday = c.firstHalfdayHoliday;
        const TWTAbsenceEditState s = WTAbsenceEditStateOf(entry(day(5, 4), day(5, 8), c.halfday), f, creator(), kE);
        EXPECT_DOUBLE_EQ(s.days, c.days) << c.what;
        EXPECT_EQ(s.daysText, c.text) << c.what;
        EXPECT_EQ(s.halfdayVisible, c.fullDayVacation) << c.what;
    }
}

TEST(WTAbsenceRules, TooLittleVacationInTheCurrentYearBlocksOkWithTheShortageLine)
{
    // 5 days wanted with 3 left gives 3 - 5 = -2, shown as the remaining vacation even though OK
    // is blocked. The message shows the wanted days without a unit but the available ones through
    // formatVacation.
    const TWTAbsenceEditState s = WTAbsenceEditStateOf(entry(day(5, 4), day(5, 8)), vacationFacts(5, 3), creator(), kE);
    EXPECT_EQ(s.message, QStringLiteral("Sie haben nicht mehr genug freien Urlaub übrig um 5,0 zu nehmen.\r\n"
                                        "Vorhandener Urlaub: 3,0 Tage."));
    EXPECT_FALSE(s.okEnabled);
    EXPECT_TRUE(s.remainingVisible);
    EXPECT_EQ(s.remainingText, QStringLiteral("-2,0 Tage"));

    // Enough left, another year (not checked), or days the block holds already.
    EXPECT_TRUE(WTAbsenceEditStateOf(entry(day(5, 4), day(5, 8)), vacationFacts(5, 5), creator(), kE).okEnabled);
    // The dates lie in 2027 while currentYear is 2026, so OK stays enabled even with 0 days left.
    EXPECT_TRUE(WTAbsenceEditStateOf(entry(day(1, 4, 2027), day(1, 8, 2027)), vacationFacts(5, 0), creator(), kE)
                    .okEnabled);
    TWTAbsenceEditFacts own = vacationFacts(5, 1);
    // The days this stored block already uses are credited before the new ones are taken off: 1 +
    // 5 - 5 = 1. Without the credit, saving it again would look like a shortage of 4 days.
    own.ownVacationDays = 5;
    TWTAbsenceEditEntry saved = entry(day(5, 4), day(5, 8));
    saved.isNew = false;
    saved.storedUser_nr = kE;
    const TWTAbsenceEditState again = WTAbsenceEditStateOf(saved, own, creator(), kE);
    EXPECT_TRUE(again.message.isEmpty()) << again.message.toStdString();
    EXPECT_EQ(again.remainingText, QStringLiteral("1,0 Tage"));
}

TEST(WTAbsenceRules, TheEmploymentAndTheRetroactiveLimitBlockBeforeTheBalance)
{
    // With 30 days left for 5, the balance has nothing to report. Both texts are set at first, and
    // the employment text must win; once it is cleared, the range message appears.
    TWTAbsenceEditFacts f = vacationFacts(5, 30);
    f.employmentText = QStringLiteral("Der Mitarbeiter hat keine gültige Beschäftigung für den 04.05.2026.");
    f.rangeMessage = QStringLiteral("zu weit zurück");
    EXPECT_EQ(WTAbsenceEditStateOf(entry(day(5, 4), day(5, 8)), f, creator(), kE).message, f.employmentText);
    f.employmentText.clear();
    EXPECT_EQ(WTAbsenceEditStateOf(entry(day(5, 4), day(5, 8)), f, creator(), kE).message, f.rangeMessage);
}

TEST(WTAbsenceRules, AMissingOrInvertedDateOrTypeOrAnUnchangedBlockKeepsOkDisabled)
{
    // Each refusal below differs from the accepted first call in one respect, so a failure points
    // to a single condition. The facts leave plenty of vacation, which keeps the balance out of
    // it.
    const auto ok = [](const TWTAbsenceEditEntry &e, const TWTAbsenceEditRights &rights = creator()) {
        return WTAbsenceEditStateOf(e, vacationFacts(5, 30), rights, kE).okEnabled;
    };
    EXPECT_TRUE(ok(entry(day(5, 4), day(5, 8))));
    EXPECT_FALSE(ok(entry(0, day(5, 8))));
    EXPECT_FALSE(ok(entry(day(5, 4), 0)));
    EXPECT_FALSE(ok(entry(day(5, 8), day(5, 4))));
    TWTAbsenceEditEntry untyped = entry(day(5, 4), day(5, 8));
    // The id is not empty, yet OK must stay disabled, so testing for an empty string alone would
    // not be enough.
    untyped.absencetype_nr = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    EXPECT_FALSE(ok(untyped));
    TWTAbsenceEditEntry unchanged = entry(day(5, 4), day(5, 8));
    unchanged.changed = false;
    EXPECT_FALSE(ok(unchanged));
    EXPECT_FALSE(ok(entry(day(5, 4), day(5, 8)), TWTAbsenceEditRights{}));
    const TWTAbsenceEditState inverted = WTAbsenceEditStateOf(entry(day(5, 8), day(5, 4)), vacationFacts(5, 30),
                                                              creator(), kE);
    // An inverted range shows no day count at all instead of zero or a negative one, and the
    // earliest permitted last day is the first day, here 8 May.
    EXPECT_FALSE(inverted.tillValid);
    EXPECT_TRUE(inverted.daysText.isEmpty());
    EXPECT_DOUBLE_EQ(inverted.tillMinDate, day(5, 8));
}

TEST(WTAbsenceRules, CaptionLabelAndCancelFollowTheTypeAndTheChange)
{
    // Caption and label follow different flags. Half-day vacation shows this: the caption needs
    // fullDayVacationType and falls back to "Abwesenheit", while the label and the remaining days
    // need only vacationType.
    const struct {
        const char *what;
        bool vacation, fullDay, sick;
        QString caption, label;
    } cases[] = {
        {"vacation", true, true, false, QStringLiteral("Urlaubseintrag"), QStringLiteral("Urlaub")},
        {"half-day vacation", true, false, false, QStringLiteral("Abwesenheit"), QStringLiteral("Urlaub")},
        {"sick", false, false, true, QStringLiteral("Krankmeldung"), QStringLiteral("Kranktage")},
        {"other", false, false, false, QStringLiteral("Abwesenheit"), QStringLiteral("Arbeitstage")},
    };
    for (const auto &c : cases) {
        TWTAbsenceEditFacts f = vacationFacts(2, 30);
        f.vacationType = c.vacation;
        f.fullDayVacationType = c.fullDay;
        f.sickType = c.sick;
        TWTAbsenceEditRights rights = creator();
        // Both rights are granted so that the sick row and the others run under equal conditions
        // and only the type makes the difference.
        rights.forOthers = rights.sickForOthers = true;
        const TWTAbsenceEditState s = WTAbsenceEditStateOf(entry(day(5, 4), day(5, 5)), f, rights, kE);
        EXPECT_EQ(s.caption, c.caption) << c.what;
        EXPECT_EQ(s.daysLabel, c.label) << c.what;
        EXPECT_EQ(s.remainingVisible, c.vacation) << c.what;
        EXPECT_TRUE(s.markModified) << c.what;
        EXPECT_EQ(s.cancelCaption, QStringLiteral("Abbruch")) << c.what;
    }
    // With nothing to discard, the button closes instead of cancelling.
    TWTAbsenceEditEntry unchanged = entry(day(5, 4), day(5, 5));
    unchanged.changed = false;
    EXPECT_EQ(WTAbsenceEditStateOf(unchanged, vacationFacts(2, 30), creator(), kE).cancelCaption,
              QStringLiteral("Schliessen"));
}

TEST(WTAbsenceRules, WithoutTheRightForOthersANewBlockIsTheUsersOwnAndAForeignBlockStaysAsItIs)
{
    TWTAbsenceEditEntry e = entry(day(5, 4), day(5, 5));
    e.user_nr = kOther;
    TWTAbsenceEditFacts sick = vacationFacts(2, 30);
    // The right for sick notes must count only for a sick type, so the same entry and rights are
    // tried with these facts and with vacation facts.
    sick.vacationType = sick.fullDayVacationType = false;
    sick.sickType = true;
    TWTAbsenceEditRights sickNotes = creator();
    sickNotes.sickForOthers = true;

    // A new block: the signed-in user unless the type's right for others is held.
    EXPECT_EQ(WTAbsenceEffectiveUser(e, false, creator(), kE), kE);
    // Same entry and same rights as in the next check; only the second argument differs, and it
    // decides between the chosen employee and the signed-in user.
    EXPECT_EQ(WTAbsenceEffectiveUser(e, true, sickNotes, kE), kOther);
    EXPECT_EQ(WTAbsenceEffectiveUser(e, false, sickNotes, kE), kE);
    TWTAbsenceEditState s = WTAbsenceEditStateOf(e, sick, sickNotes, kE);
    EXPECT_TRUE(s.userEnabled);
    EXPECT_EQ(s.user_nr, kOther);
    EXPECT_FALSE(WTAbsenceEditStateOf(e, vacationFacts(2, 30), sickNotes, kE).userEnabled);

    // Another employee's stored block: shown, not moved to the user, not saved.
    e.isNew = false;
    // The stored owner has to be set along with isNew. From here on the block keeps its employee
    // even without the right for others, because moving it to the signed-in user would reassign
    // someone else's absence.
    e.storedUser_nr = kOther;
    EXPECT_EQ(WTAbsenceEffectiveUser(e, false, creator(), kE), kOther);
    s = WTAbsenceEditStateOf(e, vacationFacts(2, 30), creator(), kE);
    EXPECT_EQ(s.user_nr, kOther);
    EXPECT_FALSE(s.detailEnabled);
    EXPECT_FALSE(s.okEnabled);
}

TEST(WTAbsenceRules, TheVacationTypeFilterListsTheEightBuiltInTypesInItsOrder)
{
    const QStringList keys = WTVacationTypeFilter().split(u';');
    // Guards the calls to first() and last(), which must not be made on an empty list.
    ASSERT_EQ(keys.size(), 8);
    EXPECT_EQ(keys.first(), kVacation);
    EXPECT_EQ(keys.last(), QStringLiteral("{811B6F7B-0F61-46D5-BD37-0757B074158D}"));
    // The keys are split at the semicolon without trimming, so a space after a separator would
    // become part of a key and break comparisons.
    EXPECT_FALSE(WTVacationTypeFilter().contains(u' '));
}
