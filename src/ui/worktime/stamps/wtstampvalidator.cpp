/*
 * Decides whether a work-time stamp may be entered, changed or added, and gives the reason and
 * message when it may not. CheckWTStamp picks the check for the calling place, and that check
 * tests its rules in turn and returns the first refusal, so the order of the tests decides which
 * message the user sees. What the checks need to know of the day comes in as a TWTDayState, which
 * ReadWTDayState reads beforehand. Times are day numbers, and a value of 0 or less stands for a
 * time that is not set.
 */
#include "wtstampvalidator.h"

#include "dateranges.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_formatsettings.h"
#include "kl_sysutils.h"
#include "usernames.h"
#include "wtabsences.h"
#include "wtbreaktimerules.h"
#include "wtcloseddays.h"
#include "wtdaytotals.h"
#include "wtemployments.h"
#include "wtentrylimits.h"
#include "wtholidaycalendars.h"
#include "wtmanualentry.h"
#include "wtstampbooking.h"
#include "wtworkmodels.h"
#include "wtworktimetotals.h"

#include <cmath>

namespace kl {

namespace {

const QString kCaptionInput = QStringLiteral("Eingabeprüfung");
const QString kCaptionOverlap = QStringLiteral("Überschneidung");
const QString kFutureText = QStringLiteral("Sie können keine Stempelung für die Zukunft eintragen.");

// A stamp may lie at most five minutes ahead of the clock.
constexpr double kFutureSlack = 5.0 / (24 * 60);

// Some refusals carry an empty text, such as the wrong order in checkEditPair. Whether an entry
// failed must therefore be read from the refusal and not from the text.
TWTStampVerdict refuse(TWTStampRefusal refusal, const QString &text, const QString &caption = kCaptionInput)
{
    TWTStampVerdict v;
    v.refusal = refusal;
    v.text = text;
    v.caption = caption;
    return v;
}

// With the clock at 12:00, a stamp at 12:04 passes and one at 12:06 is refused. An unset time is
// never in the future, so callers can pass the end of an open pair without testing it first.
bool inFuture(TDateTime value) { return value.days() > 0 && value.days() > Now().days() + kFutureSlack; }

// The user's employment text, empty when one is valid on the day.
QString employmentText(const QString &user_nr, TDateTime date)
{
    if (!gEmployments)
        return QString();
    return gEmployments->HasEmploymentGetText(user_nr, date);
}

QString noWorkdayText(const QString &user_nr, TDateTime date)
{
    return QStringLiteral("Der %1 ist kein Arbeitstag für den Mitarbeiter \"%2\".")
        .arg(WTWeekdayDateText(date), KLGetUsernameCached(user_nr));
}

QString absenceText(TDateTime date, const QString &absencetype_nr)
{
    return QStringLiteral("%1 Abwesenheit bereits erfasst: %2")
        .arg(WTWeekdayDateText(date), GetAbsenceTypeName(absencetype_nr).toUpper());
}

// The break rule's shortest break of the user's week model on the day (0: none).
int minimumBreakMinutes(const QString &user_nr, TDateTime date)
{
    if (!gEmployments)
        return 0;
    // The employment, its week model and the model's break rule may each be missing. Any gap gives
    // 0, which switches off the test for the shortest break in checkAddFull.
    const TWTEmployment *employment = gEmployments->FindEmploymentByUserNr(user_nr, date);
    const TWTWorkmodelweek *week = employment ? GetEmploymentWorkmodelWeek(employment, date) : nullptr;
    return week && week->breaktimerule ? week->breaktimerule->minimumbreakminutes : 0;
}

// The stamp being changed is left out together with its pair.
QString ignoredStamp(const TWTStampCheck &c, bool go)
{
    // The key of the part being checked has precedence, the other part's key is the fallback. When
    // an open pair gets its end there is no end stamp yet, so the start stamp's key is used and
    // the pair does not collide with itself.
    const QString &own = go ? c.ignore_till_nr : c.ignore_from_nr;
    const QString &other = go ? c.ignore_from_nr : c.ignore_till_nr;
    return IsGUIDSet(own) ? own : (IsGUIDSet(other) ? other : QString());
}

bool insideOtherPair(const TWTStampCheck &c, TDateTime value, bool go)
{
    // An unset time overlaps nothing, and the presence lookup is not made for it.
    return value.days() > 0 && IsUserPresentAtTime(c.user_nr, ignoredStamp(c, go), false, value, false);
}

// The day itself: a valid employment, a working day of the week model and an
// absence that allows stamps.
TWTStampVerdict checkDay(const TWTStampCheck &c, const TWTDayState &day)
{
    // Employment comes first, so someone without one on that day reads that message and not the
    // one about the working day.
    if (const QString text = employmentText(c.user_nr, c.date); !text.isEmpty())
        return refuse(TWTStampRefusal::NoEmployment, text);
    if (!IsUserWorkday(c.user_nr, c.date))
        return refuse(TWTStampRefusal::NoWorkday, noWorkdayText(c.user_nr, c.date));
    if (!WTAbsenceAllowsStamps(c.user_nr, c.date, day.absencetype_nr))
        return refuse(TWTStampRefusal::Absence, absenceText(c.date, day.absencetype_nr));
    return {};
}

TWTStampVerdict checkEditPair(const TWTStampCheck &c, const TWTDayState &day)
{
    if (TWTStampVerdict v = checkDay(c, day); !v.ok())
        return v;
    // Two ranges apply to an edited pair: the new date must lie in the one for manual entries, and
    // the times the pair was loaded with must lie in the one for time edits.
    if (!IsManualEntryDateAllowed(c.date))
        return refuse(TWTStampRefusal::Retroactive, GetManualEntryRangeMessage(c.date));
    // A pair outside the time-edit range cannot be moved into the allowed one.
    for (const TDateTime loaded : {c.loaded_from, c.loaded_till})
        if (loaded.days() > 0 && !IsTimeEditDateAllowed(loaded))
            return refuse(TWTStampRefusal::Retroactive, GetTimeEditRangeMessage(loaded));
    if (day.locked())
        return refuse(TWTStampRefusal::Locked, WTDayLockedText(c.caller));
    // The start is required, the end may be open. A set end must be later than the start, so 08:00
    // to 08:00 is refused here, although checkInPlace lets equal times through.
    if (c.fromtime.days() <= 0 || (c.tilltime.days() > 0 && c.tilltime.days() <= c.fromtime.days()))
        return refuse(TWTStampRefusal::Order, QString());
    if (inFuture(c.fromtime) || inFuture(c.tilltime))
        return refuse(TWTStampRefusal::Future, kFutureText);
    // Start and end are tested one after the other so that the message can name the end of the
    // pair that collides.
    if (insideOtherPair(c, c.fromtime, false))
        return refuse(TWTStampRefusal::Overlap,
                      QStringLiteral("Der Anfang würde sich mit einer anderen Stempelung überschneiden."),
                      kCaptionOverlap);
    if (insideOtherPair(c, c.tilltime, true))
        return refuse(TWTStampRefusal::Overlap,
                      QStringLiteral("Das Ende würde sich mit einer anderen Stempelung überschneiden."),
                      kCaptionOverlap);
    return {};
}

// Checks the one time changed in the list, chosen by `part`. Employment, working day and absence
// are not tested here, and the date is measured against the time-edit range only.
TWTStampVerdict checkInPlace(const TWTStampCheck &c, const TWTDayState &day)
{
    const bool go = c.part == TWTStampPart::Go;
    const TDateTime value = go ? c.tilltime : c.fromtime;
    if (!IsTimeEditDateAllowed(c.date))
        return refuse(TWTStampRefusal::Retroactive, GetTimeEditRangeMessage(c.date));
    if (day.locked())
        return refuse(TWTStampRefusal::Locked, WTClosedDayText(c.user_nr, c.date));
    // An open pair has no end to compare with, so its start passes. Equal times pass as well.
    if (!go && c.tilltime.days() > 0 && c.fromtime.days() > c.tilltime.days())
        return refuse(TWTStampRefusal::Order,
                      QStringLiteral("Von-Zeit (%1) darf nicht größer als Bis-Zeit (%2) sein.")
                          .arg(FormatTimeOfDay(false, false, c.fromtime), FormatTimeOfDay(false, false, c.tilltime)));
    // The reverse case has no test for an unset end: with a start set, an end of 0 counts as
    // earlier and is refused.
    if (go && c.fromtime.days() > 0 && c.tilltime.days() < c.fromtime.days()) {
        // Always with seconds, whatever the start-up made of the process's format.
        const TFormatSettings &german = TFormatSettings::German();
        return refuse(TWTStampRefusal::Order,
                      QStringLiteral("Bis-Zeit (%1) darf nicht kleiner als Von-Zeit (%2) sein.")
                          .arg(FormatDateTime(german.LongTimeFormat, c.tilltime, german),
                               FormatDateTime(german.LongTimeFormat, c.fromtime, german)));
    }
    if (inFuture(value))
        return refuse(TWTStampRefusal::Future, kFutureText);
    if (insideOtherPair(c, value, go))
        return refuse(TWTStampRefusal::Overlap,
                      QStringLiteral("Der Zeitstempel würde sich mit einer anderen Stempelung überschneiden."),
                      kCaptionOverlap);
    return {};
}

// Checks a whole working time added later, with an optional break. A success can still carry a
// notice, so the caller has to look at that as well as at the refusal.
TWTStampVerdict checkAddFull(const TWTStampCheck &c, const TWTDayState &day)
{
    TWTStampVerdict allowed;
    if (TWTStampVerdict v = checkDay(c, day); !v.ok())
        return v;
    // A holiday refuses the entry only if the user may not work on holidays and it is no half
    // holiday. Otherwise its name goes along as the notice, which is lost if a later test refuses,
    // since that returns a verdict of its own.
    if (IsUserHoliday(c.user_nr, c.date)) {
        const QString text = QStringLiteral("Der %1 ist ein Feiertag: %2")
                                 .arg(WTWeekdayDateText(c.date), GetUserHolidayName(c.user_nr, c.date));
        if (!UserCanWorkOnHolidays(c.user_nr, c.date) && !IsUserHolidayHalfday(c.user_nr, c.date))
            return refuse(TWTStampRefusal::Holiday, text);
        allowed.notice = text;
    }
    // One set time is enough to count as a break.
    const bool hasbreak = c.breakfrom.days() > 0 || c.breaktill.days() > 0;
    if (hasbreak) {
        const int minutes = GetDurationMinutes(0, c.breakfrom, c.breaktill);
        const int minimum = minimumBreakMinutes(c.user_nr, c.date);
        // With a minimum of 15 minutes, a break of 10 is refused and one of 15 passes. A length of
        // 0 or less is passed over here, so that it is not reported as too short.
        if (minutes > 0 && minimum > 0 && minimum > minutes)
            return refuse(TWTStampRefusal::BreakTooShort,
                          QStringLiteral("Die kürzest mögliche Pause beträgt %1 Minuten.").arg(minimum));
    }
    // The break may touch the ends of the working time: 08:00 to 08:30 within 08:00 to 16:00
    // passes.
    if (c.breakfrom.days() > 0 && (c.breakfrom.days() < c.fromtime.days() || c.breaktill.days() > c.tilltime.days()))
        return refuse(TWTStampRefusal::BreakOutside,
                      QStringLiteral("Die Pausenzeit muss innerhalb der zu stempelnden Arbeitszeit liegen. %1 - %2")
                          .arg(c.fromtime.days() > 0 ? FormatTimeOfDay(false, false, c.fromtime) : QString(),
                               c.tilltime.days() > 0 ? FormatTimeOfDay(false, false, c.tilltime) : QString()));
    if (inFuture(c.fromtime) || inFuture(c.tilltime))
        return refuse(TWTStampRefusal::Future, kFutureText);
    if (!IsManualEntryDateAllowed(c.date))
        return refuse(TWTStampRefusal::Retroactive, GetManualEntryRangeMessage(c.date));
    if (day.locked())
        return refuse(TWTStampRefusal::Locked, WTDayLockedText(c.caller));
    // Also catches a break with a start but no end: the end is then 0 and so not later than the
    // start. The refusal has no text.
    if (c.breakfrom.days() > 0 && c.breakfrom.days() >= c.breaktill.days())
        return refuse(TWTStampRefusal::BreakOrder, QString());
    return allowed;
}

// Checks the stamps set by a command. Like checkInPlace it does not test the day's employment or
// absence, but it uses the range for manual entries.
TWTStampVerdict checkCommand(const TWTStampCheck &c, const TWTDayState &day)
{
    if (!IsManualEntryDateAllowed(c.date))
        return refuse(TWTStampRefusal::Retroactive, GetManualEntryRangeMessage(c.date));
    if (day.locked())
        return refuse(TWTStampRefusal::Locked, WTClosedDayText(c.user_nr, c.date));
    // Only the end is compared with the start, and an end equal to the start passes.
    if (c.part == TWTStampPart::Go && c.fromtime.days() > 0 && c.tilltime.days() < c.fromtime.days())
        return refuse(TWTStampRefusal::Order,
                      QStringLiteral("Sie haben keine gültige Zeit eingegeben!\r\n\r\nDie Uhrzeit muss nach dem %1 "
                                     "liegen!")
                          .arg(FormatDateTimeText(false, false, c.fromtime)));
    // The time that is not being stamped is left out: for Go the start is not tested, for Come the
    // end is not. For any other part both are.
    if ((c.part != TWTStampPart::Go && inFuture(c.fromtime)) || (c.part != TWTStampPart::Come && inFuture(c.tilltime)))
        return refuse(TWTStampRefusal::Future, kFutureText);
    return {};
}

} // namespace

QString WTWeekdayDateText(TDateTime date)
{
    return FormatDateTime(QStringLiteral("dddd, "), date) + DateToStr(date);
}

// The wording for AddFull speaks of a late entry, the other one of a change. The in-place and
// command checks do not use it; they take WTClosedDayText.
QString WTDayLockedText(TWTStampCaller caller)
{
    return caller == TWTStampCaller::AddFull
               ? QStringLiteral("Diese Tagessumme wurde bereits Bestätigt, Genehmigt oder Abgerechnet und es kann "
                                "kein Nachtrag mehr erfasst werden.")
               : QStringLiteral("Diese Tagessumme wurde bereits Bestätigt, Genehmigt oder Abgerechnet und es kann "
                                "keine Änderung mehr vorgenommen werden.");
}

TWTDayState ReadWTDayState(const QString &user_nr, TDateTime date)
{
    TWTDayState state;
    // The time of day is cut off, so the read below covers exactly one day.
    state.date = DateOf(date);
    // Without a usable key or date nothing is read, and the state goes back with just the date
    // filled in.
    if (!KLIsGuidKeyText(user_nr) || !IsGUIDSet(user_nr) || state.date.days() <= 0)
        return state;
    // The lock is the procedures' own: a day of a closed month is closed
    // without a total as well.
    state.closed = IsWorktimetotalDayClosed(user_nr, state.date);
    TWTWorktimeTotals totals;
    // `closed` is already set at this point, so a day without a total, or one that cannot be read,
    // still reports its lock.
    if (!totals.ReadFromDatabase(user_nr, state.date, state.date) || totals.Worktimetotals.empty())
        return state;
    const TWTWorktimeTotal &t = *totals.Worktimetotals.front();
    state.actualhours = t.actualhours;
    // An empty GUID becomes an empty string, so the state has one form for "no absence".
    state.absencetype_nr = IsGUIDSet(t.absencetype_nr) ? t.absencetype_nr : QString();
    return state;
}

// Tells whether work may be stamped on a day with this absence. Unlisted types end in the refusal
// at the bottom, so a new type blocks stamps until it is added here.
bool WTAbsenceAllowsStamps(const QString &user_nr, TDateTime date, const QString &absencetype_nr)
{
    if (IsGUIDEmpty(absencetype_nr))
        return true;
    // Half days leave time to work, and time compensation is allowed for the full day too; these
    // types need no permission of the user.
    for (const QStringView allowed : {kWTAbsencetypeVacationHalf, kWTAbsencetypeHolidayHalf, kWTAbsencetypeShortworkHalf,
                                      kWTAbsencetypeTimeCompensation, kWTAbsencetypeTimeCompensationHalf})
        if (absencetype_nr == allowed)
            return true;
    // The full-day types depend on the user and the date: a holiday or a vacation allows stamps
    // only for someone who can work on it.
    if (absencetype_nr == kWTAbsencetypeHoliday)
        return UserCanWorkOnHolidays(user_nr, date);
    if (absencetype_nr == kWTAbsencetypeVacation)
        return UserCanWorkOnVacation(user_nr, date);
    return false;
}

// `day` must be the state of the same user and date as `check`. The two are not compared, so a
// state read for another day would apply that day's lock and absence.
TWTStampVerdict CheckWTStamp(const TWTStampCheck &check, const TWTDayState &day)
{
    // A key that is no GUID reads nothing: the entry is refused as having no employment.
    if (!KLIsGuidKeyText(check.user_nr) || !IsGUIDSet(check.user_nr))
        return refuse(TWTStampRefusal::NoEmployment, employmentText(check.user_nr, check.date));
    switch (check.caller) {
    case TWTStampCaller::EditPair:
        return checkEditPair(check, day);
    case TWTStampCaller::InPlace:
        return checkInPlace(check, day);
    case TWTStampCaller::AddFull:
        return checkAddFull(check, day);
    case TWTStampCaller::Command:
        return checkCommand(check, day);
    }
    return {};
}

} // namespace kl
