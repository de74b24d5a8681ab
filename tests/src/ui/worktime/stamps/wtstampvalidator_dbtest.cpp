// The one stamp validator on each server: every caller's checks in its order
// with its first refusal text and caption, the day state read from the live
// day total, and the absence rule.
#include "wtstampvalidator.h"
#include "wtstamps_fixture.h"

#include "wtabsences.h"
#include "usernames.h"
#include "wtbreaktimerules.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtworkmodels.h"

#include <algorithm>

using namespace kl;
using namespace kl::test;

namespace {

// Turns a refusal into its name so that a failed comparison prints words such as "Overlap" instead
// of a bare enum number.
const char *refusalName(TWTStampRefusal r)
{
    // The position in this table is the enum's numeric value, so the 14 names must stand in the
    // order of TWTStampRefusal. An enumerator that is inserted or moved there needs the same
    // change here, or failures are reported under the wrong name.
    static const char *const names[] = {"None",    "NoEmployment", "NoWorkday", "Absence",       "Holiday",
                                        "Retroactive", "Locked",   "Order",     "Future",        "Overlap",
                                        "BreakTooShort", "BreakOutside", "BreakOrder", "InvalidTime"};
    return names[int(r)];
}

// Fixture for table-driven checks. A test builds TWTStampCheck values with pair() or cell(), puts
// them with the expected verdict into Case rows and hands these to run(), which sets the limits,
// reads the day state and calls CheckWTStamp. Tests that need an approved or absent day store that
// before run(), because the day state is read from the database for each row.
class WTStampValidatorDb : public WTStampsDb {
protected:
    // One check of a case table: the verdict's kind, text and caption.
    struct Case {
        // Shown as the trace of a failure, so it should tell the row apart from its neighbours.
        const char *what;
        TWTStampCheck check;
        TWTStampRefusal refusal;
        // Compared exactly, also when empty: an accepted check has neither text nor caption, while
        // some Order and BreakOrder refusals have a caption but no text.
        QString text;
        QString caption;
        // Limits in force for the case (manual-entry days, time-edit days; -1: off).
        int manualdays = -1;
        // 0 is a real limit and not the same as off: with 0 a change to yesterday is already
        // refused. Both limits come last and have defaults, so most rows can leave them out.
        int editdays = -1;
    };

    // Runs the rows in order against the same stored data. The expectations are non-fatal, so one
    // wrong row does not hide the results of those after it.
    void run(const std::vector<Case> &cases)
    {
        // Only stamps that are not cancelled count here, so a check that cancelled a stamp would
        // show up just like one that inserted one.
        const QString stamps = QStringLiteral("select count(*) from worktimestamps where storniert is null");
        const QString logs = QStringLiteral("select count(*) from worktimestampslog");
        const int stampsBefore = count(stamps), logsBefore = count(logs);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            // Both limits are set anew for each row, so none carries over from the row before. An
            // off limit of -1 is passed as false with 0 days; without std::max the cast to quint32
            // would turn -1 into 4294967295.
            setLimits(c.manualdays >= 0, quint32(std::max(c.manualdays, 0)), c.editdays >= 0, quint32(std::max(c.editdays, 0)));
            // The state is read after the limits are set and for the user and date of the check
            // itself, so a row for another day gets that day's absence and lock.
            const TWTStampVerdict v = CheckWTStamp(c.check, ReadWTDayState(c.check.user_nr, c.check.date));
            // Compares the names as C strings; EXPECT_EQ on the pointers would compare addresses.
            EXPECT_STREQ(refusalName(v.refusal), refusalName(c.refusal));
            EXPECT_EQ(v.text, c.text);
            EXPECT_EQ(v.caption, c.caption);
        }
        // No check writes.
        EXPECT_EQ(count(stamps), stampsBefore);
        EXPECT_EQ(count(logs), logsBefore);
    }

    // Builds a check for employee E. Without stamp numbers it describes a new entry; with them it
    // describes a change to a stored pair whose stamps were loaded on the same day.
    static TWTStampCheck pair(TWTStampCaller caller, TDateTime day, TDateTime from, TDateTime till,
                              const QString &from_nr = QString(), const QString &till_nr = QString())
    {
        TWTStampCheck c;
        c.caller = caller;
        c.user_nr = kE;
        c.date = day;
        c.fromtime = from;
        c.tilltime = till;
        // The numbers name the pair's own stamps, which must not count as a collision. Moving
        // 08:00-12:00 to 07:50-12:00 would otherwise overlap with the stored 08:00-12:00.
        c.ignore_from_nr = from_nr;
        c.ignore_till_nr = till_nr;
        // A loaded day is set only for an end that has a stamp number. A test that moves a pair
        // between days overwrites these two fields afterwards.
        c.loaded_from = from_nr.isEmpty() ? TDateTime() : day;
        c.loaded_till = till_nr.isEmpty() ? TDateTime() : day;
        return c;
    }
    // A change typed into a single time cell. Both times are still given, since the new one is
    // checked against the other end of its pair.
    static TWTStampCheck cell(TWTStampPart part, TDateTime day, TDateTime from, TDateTime till, const QString &from_nr,
                              const QString &till_nr)
    {
        TWTStampCheck c = pair(TWTStampCaller::InPlace, day, from, till, from_nr, till_nr);
        // The part says which end was edited and so selects the wording: a come is refused as
        // "Von-Zeit ... größer", a go as "Bis-Zeit ... kleiner", the latter with seconds.
        c.part = part;
        return c;
    }

    const QString input = QStringLiteral("Eingabeprüfung");
    const QString overlap = QStringLiteral("Überschneidung");
    const QString future = QStringLiteral("Sie können keine Stempelung für die Zukunft eintragen.");
};

// The day 09.03. holds two pairs, 08:00-12:00 and 12:30-16:30, and the current time of the fixture
// is 10.03. 10:00. The rows change one end at a time and leave the rest of the day as stored.
TEST_F(WTStampValidatorDb, InPlaceCellsRefuseOrderFutureOverlapRangeAndLockWithTheCellTexts)
{
    // The second argument is the stamp type: 0 is a come, 1 a go.
    const QString come8 = stampAt(wtAt(3, 9, 8), 0), go12 = stampAt(wtAt(3, 9, 12), 1);
    const QString come1230 = stampAt(wtAt(3, 9, 12, 30), 0), go1630 = stampAt(wtAt(3, 9, 16, 30), 1);
    // An empty number would make pair() treat the stored stamps as a new entry, and the rows would
    // then collide with their own pair.
    ASSERT_FALSE(come8.isEmpty() || go12.isEmpty() || come1230.isEmpty() || go1630.isEmpty());
    const TDateTime d9 = wtAt(3, 9);
    // The two lambdas hold the other end of the morning pair fixed, so a row shows just the time
    // that is edited: come(12:01) is checked against the go at 12:00, go(07:59) against the come
    // at 08:00.
    const auto come = [&](TDateTime from) { return cell(TWTStampPart::Come, d9, from, wtAt(3, 9, 12), come8, go12); };
    const auto go = [&](TDateTime till) { return cell(TWTStampPart::Go, d9, wtAt(3, 9, 8), till, come8, go12); };
    // Equal times are accepted; one minute past the other end is refused. For overlaps, a come at
    // 11:00 on the afternoon pair reaches into 08:00-12:00, and a go at 13:00 on the morning pair
    // reaches past 12:30. The last rows show that the time-edit limit applies to a cell, while a
    // manual-entry limit of 0 days leaves it alone.
    run({
        {"come after the go", come(wtAt(3, 9, 12, 1)), TWTStampRefusal::Order,
         QStringLiteral("Von-Zeit (12:01) darf nicht größer als Bis-Zeit (12:00) sein."), input},
        {"go before the come, with seconds", go(wtAt(3, 9, 7, 59)), TWTStampRefusal::Order,
         QStringLiteral("Bis-Zeit (07:59:00) darf nicht kleiner als Von-Zeit (08:00:00) sein."), input},
        {"come equal to the go", come(wtAt(3, 9, 12)), TWTStampRefusal::None, QString(), QString()},
        {"come earlier", come(wtAt(3, 9, 7, 45)), TWTStampRefusal::None, QString(), QString()},
        {"come of the afternoon pair inside the morning one",
         cell(TWTStampPart::Come, d9, wtAt(3, 9, 11), wtAt(3, 9, 16, 30), come1230, go1630), TWTStampRefusal::Overlap,
         QStringLiteral("Der Zeitstempel würde sich mit einer anderen Stempelung überschneiden."), overlap},
        {"go of the morning pair inside the afternoon one", go(wtAt(3, 9, 13)), TWTStampRefusal::Overlap,
         QStringLiteral("Der Zeitstempel würde sich mit einer anderen Stempelung überschneiden."), overlap},
        {"go of an open pair of today 4 minutes ahead",
         cell(TWTStampPart::Go, wtAt(3, 10), wtAt(3, 10, 8), wtAt(3, 10, 10, 4), QString(), QString()),
         TWTStampRefusal::None, QString(), QString()},
        {"go 6 minutes ahead",
         cell(TWTStampPart::Go, wtAt(3, 10), wtAt(3, 10, 8), wtAt(3, 10, 10, 6), QString(), QString()),
         TWTStampRefusal::Future, future, input},
        {"yesterday outside a time-edit limit of 0 days", come(wtAt(3, 9, 7, 45)), TWTStampRefusal::Retroactive,
         QStringLiteral("Änderungen können nur 0 Tage rückwirkend vorgenommen werden."), input, -1, 0},
        {"yesterday inside a time-edit limit of 1 day", come(wtAt(3, 9, 7, 45)), TWTStampRefusal::None, QString(),
         QString(), -1, 1},
        {"the manual-entry limit does not hold a change", come(wtAt(3, 9, 7, 45)), TWTStampRefusal::None, QString(),
         QString(), 0, -1},
    });
}

// The same lock is worded differently by caller: cells and commands name the day and the employee,
// the pair dialog speaks of a change and the whole-day entry of a late entry.
TEST_F(WTStampValidatorDb, AnApprovedDayRefusesEveryCallerWithItsText)
{
    const TDateTime d9 = wtAt(3, 9);
    const QString come8 = stampAt(wtAt(3, 9, 8), 0), go12 = stampAt(wtAt(3, 9, 12), 1);
    const QString closed = QStringLiteral("Der Tag \"09.03.2026\" wurde für Mitarbeiter \"%1\" bereits abgeschlossen.")
                               .arg(KLGetUsernameCached(kE));
    // A come without a go: the 0 stands for no end time. 17:00 lies after the last stored go at
    // 16:30, so nothing but the lock stands in its way.
    TWTStampCheck retro = pair(TWTStampCaller::Command, d9, wtAt(3, 9, 17), 0);
    retro.part = TWTStampPart::Come;
    // Has to come before run(), which reads the lock from the stored day total.
    approveDay(d9);
    run({
        {"a time cell", cell(TWTStampPart::Come, d9, wtAt(3, 9, 7, 45), wtAt(3, 9, 12), come8, go12),
         TWTStampRefusal::Locked, closed, input},
        {"a retro come", retro, TWTStampRefusal::Locked, closed, input},
        {"the pair dialog", pair(TWTStampCaller::EditPair, d9, wtAt(3, 9, 7, 45), wtAt(3, 9, 12), come8, go12),
         TWTStampRefusal::Locked,
         QStringLiteral("Diese Tagessumme wurde bereits Bestätigt, Genehmigt oder Abgerechnet und es kann keine "
                        "Änderung mehr vorgenommen werden."),
         input},
        {"the whole-day entry", pair(TWTStampCaller::AddFull, d9, wtAt(3, 9, 17), wtAt(3, 9, 18)),
         TWTStampRefusal::Locked,
         QStringLiteral("Diese Tagessumme wurde bereits Bestätigt, Genehmigt oder Abgerechnet und es kann kein "
                        "Nachtrag mehr erfasst werden."),
         input},
    });
}

// The pair dialog checks the day itself as well as the times, so the rows use different days of
// March 2026: a sick Thursday, a half vacation day on Friday, a Sunday, and a day before the
// employment began.
TEST_F(WTStampValidatorDb, PairDialogChecksEmploymentDayAbsenceRangeOrderFutureAndOverlap)
{
    const QString come8 = stampAt(wtAt(3, 9, 8), 0), go12 = stampAt(wtAt(3, 9, 12), 1);
    const QString come1230 = stampAt(wtAt(3, 9, 12, 30), 0), go1630 = stampAt(wtAt(3, 9, 16, 30), 1);
    ASSERT_FALSE(come8.isEmpty() || come1230.isEmpty());
    // Thursday sick, Friday half a day of vacation.
    ASSERT_FALSE(SetAbsenceDay(kE, kAbsenceKrank, QString(), wtAt(3, 5)).isEmpty());
    // Half a day of vacation leaves room for work, so this day must accept stamps while the sick
    // day refuses them.
    ASSERT_FALSE(SetAbsenceDay(kE, kWTAbsencetypeVacationHalf.toString(), QString(), wtAt(3, 6)).isEmpty());
    // Gives the check two fixed stamp numbers, which makes it a change to a pair loaded on that
    // same day and not a new entry.
    const auto edit = [](TDateTime day, TDateTime from, TDateTime till) {
        return pair(TWTStampCaller::EditPair, day, from, till, QStringLiteral("{5A000000-0000-4000-8000-000000000001}"),
                    QStringLiteral("{5A000000-0000-4000-8000-000000000002}"));
    };
    // A pair loaded on 09.02. and moved to 09.03.
    TWTStampCheck moved = pair(TWTStampCaller::EditPair, wtAt(3, 9), wtAt(3, 9, 17), wtAt(3, 9, 18));
    // The new day 09.03. is one day back and within the limit of 7, but the loaded day 09.02. is
    // 29 days back. The refusal therefore rests on the day the pair came from; a check of the
    // target day alone would let it pass.
    moved.loaded_from = moved.loaded_till = wtAt(2, 9);
    Case movedCase{"a pair of 09.02. moved into a time-edit limit of 7 days", moved, TWTStampRefusal::Retroactive,
                   QStringLiteral("Änderungen können nur 7 Tage rückwirkend vorgenommen werden."), input};
    movedCase.editdays = 7;
    // Copied from the refused row so that the limit is the one difference in the input; only the
    // expected verdict is reset.
    Case movedFree = movedCase;
    movedFree.what = "the same without a limit";
    movedFree.editdays = -1;
    movedFree.refusal = TWTStampRefusal::None;
    movedFree.text.clear();
    movedFree.caption.clear();
    // 02.03. is 8 days before 10.03. and so just outside 7 days. The pair dialog applies the
    // manual-entry limit too, with the wording for late entries, unlike the time cells.
    Case manualRange{"a day outside the manual-entry limit", edit(wtAt(3, 2), wtAt(3, 2, 8), wtAt(3, 2, 9)),
                     TWTStampRefusal::Retroactive,
                     QStringLiteral("Nachträge können nur 7 Tage rückwirkend vorgenommen werden."), input};
    manualRange.manualdays = 7;
    // The overlap text names the end that collides, "Der Anfang" or "Das Ende". A go before its
    // come is refused with a caption but an empty text, and a till of 0 is an open pair that
    // passes. The day before the employment is 27.12.2025, with 8.0 / 24 added because a TDateTime
    // counts in days.
    run({
        {"go 6 minutes ahead", edit(wtAt(3, 10), wtAt(3, 10, 8), wtAt(3, 10, 10, 6)), TWTStampRefusal::Future, future,
         input},
        {"go 4 minutes ahead", edit(wtAt(3, 10), wtAt(3, 10, 8), wtAt(3, 10, 10, 4)), TWTStampRefusal::None, QString(),
         QString()},
        {"come of the afternoon pair inside the morning",
         pair(TWTStampCaller::EditPair, wtAt(3, 9), wtAt(3, 9, 9), wtAt(3, 9, 16, 30), come1230, go1630),
         TWTStampRefusal::Overlap, QStringLiteral("Der Anfang würde sich mit einer anderen Stempelung überschneiden."),
         overlap},
        {"go of the morning pair inside the afternoon",
         pair(TWTStampCaller::EditPair, wtAt(3, 9), wtAt(3, 9, 8), wtAt(3, 9, 13), come8, go12),
         TWTStampRefusal::Overlap, QStringLiteral("Das Ende würde sich mit einer anderen Stempelung überschneiden."),
         overlap},
        {"the morning pair moved earlier",
         pair(TWTStampCaller::EditPair, wtAt(3, 9), wtAt(3, 9, 7, 50), wtAt(3, 9, 12), come8, go12),
         TWTStampRefusal::None, QString(), QString()},
        {"go before come", edit(wtAt(3, 3), wtAt(3, 3, 9), wtAt(3, 3, 8)), TWTStampRefusal::Order, QString(), input},
        {"an open pair", edit(wtAt(3, 3), wtAt(3, 3, 9), 0), TWTStampRefusal::None, QString(), QString()},
        {"a sick day", edit(wtAt(3, 5), wtAt(3, 5, 8), wtAt(3, 5, 9)), TWTStampRefusal::Absence,
         QStringLiteral("Donnerstag, 05.03.2026 Abwesenheit bereits erfasst: KRANK"), input},
        {"half a day of vacation", edit(wtAt(3, 6), wtAt(3, 6, 8), wtAt(3, 6, 9)), TWTStampRefusal::None, QString(),
         QString()},
        {"a Sunday", edit(wtAt(3, 8), wtAt(3, 8, 8), wtAt(3, 8, 9)), TWTStampRefusal::NoWorkday,
         QStringLiteral("Der Sonntag, 08.03.2026 ist kein Arbeitstag für den Mitarbeiter \"%1\".")
             .arg(KLGetUsernameCached(kE)),
         input},
        {"before the employment", edit(wtAt(1, 1).days() - 5, TDateTime(wtAt(1, 1).days() - 5 + 8.0 / 24), 0),
         TWTStampRefusal::NoEmployment, gEmployments->HasEmploymentGetText(kE, TDateTime(wtAt(1, 1).days() - 5)),
         input},
        movedCase,
        movedFree,
        manualRange,
    });
}

// The whole-day entry brings a break of its own, and its rules depend on the employee's work
// model, so the test first looks up the model in force on 04.03.
TEST_F(WTStampValidatorDb, WholeDayEntryChecksHolidayBreaksFutureAndRange)
{
    TWTEmployment *employment = gEmployments->FindEmploymentByUserNr(kE, wtAt(3, 4));
    ASSERT_NE(employment, nullptr);
    TWTWorkmodelweek *week = GetEmploymentWorkmodelWeek(employment, wtAt(3, 4));
    ASSERT_TRUE(week && week->breaktimerule);
    // Changes the break rule in the loaded object, with no save. The 30 here is what the
    // BreakTooShort row expects in its text.
    week->breaktimerule->minimumbreakminutes = 30;
    // A break from 0 till 0 means that none was entered, which is why rows without one pass
    // although a minimum is set.
    const auto day = [](TDateTime d, TDateTime from, TDateTime till, TDateTime bfrom = 0, TDateTime btill = 0) {
        TWTStampCheck c = pair(TWTStampCaller::AddFull, d, from, till);
        c.breakfrom = bfrom;
        c.breaktill = btill;
        return c;
    };
    const TDateTime d4 = wtAt(3, 4);
    // 04.03. is 6 days before 10.03., so a limit of 2 days refuses it.
    Case range{"outside the manual-entry limit", day(d4, wtAt(3, 4, 8), wtAt(3, 4, 17)), TWTStampRefusal::Retroactive,
               QStringLiteral("Nachträge können nur 2 Tage rückwirkend vorgenommen werden."), input};
    range.manualdays = 2;
    // The same day and the same 2 days, but as a time-edit limit: a new entry has no loaded stamps
    // and passes.
    Case changeLimit = range;
    changeLimit.what = "the time-edit limit does not hold a new entry";
    changeLimit.manualdays = -1;
    changeLimit.editdays = 2;
    changeLimit.refusal = TWTStampRefusal::None;
    changeLimit.text.clear();
    changeLimit.caption.clear();
    // Some rows also fix the order of the checks. The break from 12:00 till 11:30 is reported as
    // BreakOrder and not as too short, and Good Friday as Holiday although 03.04. also lies in the
    // future. The break from 07:00 till 07:45 is long enough and fails for its position alone. A
    // go at 06:00 after a come at 22:00 is accepted as a night shift, where the pair dialog would
    // refuse the order.
    run({
        {"a day with a break", day(d4, wtAt(3, 4, 8), wtAt(3, 4, 17), wtAt(3, 4, 12), wtAt(3, 4, 12, 30)),
         TWTStampRefusal::None, QString(), QString()},
        {"a break too short", day(d4, wtAt(3, 4, 8), wtAt(3, 4, 17), wtAt(3, 4, 12), wtAt(3, 4, 12, 15)),
         TWTStampRefusal::BreakTooShort, QStringLiteral("Die kürzest mögliche Pause beträgt 30 Minuten."), input},
        {"a break before the come", day(d4, wtAt(3, 4, 8), wtAt(3, 4, 17), wtAt(3, 4, 7), wtAt(3, 4, 7, 45)),
         TWTStampRefusal::BreakOutside,
         QStringLiteral("Die Pausenzeit muss innerhalb der zu stempelnden Arbeitszeit liegen. 08:00 - 17:00"), input},
        {"a break ending before it starts",
         day(d4, wtAt(3, 4, 8), wtAt(3, 4, 17), wtAt(3, 4, 12), wtAt(3, 4, 11, 30)), TWTStampRefusal::BreakOrder,
         QString(), input},
        {"a night shift", day(wtAt(3, 5), wtAt(3, 5, 22), wtAt(3, 5, 6)), TWTStampRefusal::None, QString(),
         QString()},
        {"go today later than now + 5 minutes", day(wtAt(3, 10), wtAt(3, 10, 8), wtAt(3, 10, 17)),
         TWTStampRefusal::Future, future, input},
        {"Good Friday", day(wtAt(4, 3), wtAt(4, 3, 8), wtAt(4, 3, 12)), TWTStampRefusal::Holiday,
         QStringLiteral("Der Freitag, 03.04.2026 ist ein Feiertag: %1").arg(GetUserHolidayName(kE, wtAt(4, 3))),
         input},
        range,
        changeLimit,
    });
}

// Commands give one end or a whole break, so the part decides which times matter.
TEST_F(WTStampValidatorDb, CommandsCheckRangeOrderOfTheGoAndFuture)
{
    const auto stamp = [](TWTStampPart part, TDateTime d, TDateTime from, TDateTime till) {
        TWTStampCheck c = pair(TWTStampCaller::Command, d, from, till);
        c.part = part;
        return c;
    };
    // 09.02. is 29 days back, far outside 7 days.
    Case range{"a retro come outside the manual-entry limit",
               stamp(TWTStampPart::Come, wtAt(2, 9), wtAt(2, 9, 8), 0), TWTStampRefusal::Retroactive,
               QStringLiteral("Nachträge können nur 7 Tage rückwirkend vorgenommen werden."), input};
    range.manualdays = 7;
    // Closing at exactly the time of the come is accepted, and half an hour before it is refused.
    // The retro go has a from of 0, so there is no come to compare and only the future check can
    // refuse it. As elsewhere, 10:04 falls within the 5 minutes of tolerance and 10:06 does not.
    run({
        {"closing before the come", stamp(TWTStampPart::Go, wtAt(3, 2), wtAt(3, 2, 8), wtAt(3, 2, 7, 30)),
         TWTStampRefusal::Order,
         QStringLiteral("Sie haben keine gültige Zeit eingegeben!\r\n\r\nDie Uhrzeit muss nach dem 02.03.2026 08:00 "
                        "liegen!"),
         input},
        {"closing at the come", stamp(TWTStampPart::Go, wtAt(3, 2), wtAt(3, 2, 8), wtAt(3, 2, 8)),
         TWTStampRefusal::None, QString(), QString()},
        {"a retro go 6 minutes ahead", stamp(TWTStampPart::Go, wtAt(3, 10), 0, wtAt(3, 10, 10, 6)),
         TWTStampRefusal::Future, future, input},
        {"a retro come 4 minutes ahead", stamp(TWTStampPart::Come, wtAt(3, 10), wtAt(3, 10, 10, 4), 0),
         TWTStampRefusal::None, QString(), QString()},
        {"a break ending ahead", stamp(TWTStampPart::Pair, wtAt(3, 10), wtAt(3, 10, 9), wtAt(3, 10, 10, 30)),
         TWTStampRefusal::Future, future, input},
        range,
    });
}

// Follows one day from unlocked to approved, so the order of the steps matters: the hours and the
// open lock are read before approveDay().
TEST_F(WTStampValidatorDb, DayStateAndAbsenceRuleFollowTheLiveDayTotal)
{
    ASSERT_FALSE(SetAbsenceDay(kE, kAbsenceKrank, QString(), wtAt(3, 5)).isEmpty());
    // Asked with a time of 14:00; the state has to come back for the whole day, dated 09.03.
    // without a time.
    TWTDayState worked = ReadWTDayState(kE, wtAt(3, 9, 14));
    EXPECT_EQ(worked.date, wtAt(3, 9));
    // 08:00-12:00 and 12:30-16:30 make 4 + 4 hours.
    EXPECT_DOUBLE_EQ(worked.actualhours, 8.0);
    EXPECT_TRUE(worked.absencetype_nr.isEmpty());
    EXPECT_FALSE(worked.locked());
    EXPECT_EQ(ReadWTDayState(kE, wtAt(3, 5)).absencetype_nr, kAbsenceKrank);
    // A key that is no GUID gives a state with 0 hours. Were the text pasted into the query, its
    // "or 1=1" could match the totals of others.
    EXPECT_DOUBLE_EQ(ReadWTDayState(QStringLiteral("E' or 1=1 --"), wtAt(3, 9)).actualhours, 0.0);
    // A key that is no GUID is refused without reading.
    TWTStampCheck bad = pair(TWTStampCaller::InPlace, wtAt(3, 9), wtAt(3, 9, 7), wtAt(3, 9, 12));
    bad.user_nr = QStringLiteral("E' or 1=1 --");
    // The default state is passed in directly, so the refusal comes from the key in the check and
    // not from what ReadWTDayState returned.
    const TWTStampVerdict refused = CheckWTStamp(bad, TWTDayState{});
    EXPECT_EQ(refused.refusal, TWTStampRefusal::NoEmployment);
    EXPECT_FALSE(refused.text.isEmpty());
    approveDay(wtAt(3, 9));
    EXPECT_TRUE(ReadWTDayState(kE, wtAt(3, 9)).locked());

    struct Rule {
        QString type;
        bool allowed;
    };
    // The type is passed to the rule as an argument and not stored on the day. Full holiday and
    // vacation days depend on the employee's own permissions, so their expected value is asked
    // from the same functions instead of being fixed here.
    const Rule rules[] = {
        {QString(), true},
        {QString::fromUtf16(kWTEmptyKey), true},
        {kWTAbsencetypeVacationHalf.toString(), true},
        {kWTAbsencetypeHolidayHalf.toString(), true},
        {kWTAbsencetypeShortworkHalf.toString(), true},
        {kWTAbsencetypeTimeCompensation.toString(), true},
        {kWTAbsencetypeTimeCompensationHalf.toString(), true},
        {kWTAbsencetypeHoliday.toString(), UserCanWorkOnHolidays(kE, wtAt(3, 9))},
        {kWTAbsencetypeVacation.toString(), UserCanWorkOnVacation(kE, wtAt(3, 9))},
        {kAbsenceKrank, false},
        {kWTAbsencetypeShortwork.toString(), false},
    };
    // The day is approved by now, and the first rows still expect true: the absence rule does not
    // look at the lock.
    for (const Rule &r : rules)
        EXPECT_EQ(WTAbsenceAllowsStamps(kE, wtAt(3, 9), r.type), r.allowed) << r.type.toStdString();
}

} // namespace
