/*
 * Decides what the absence dialog shows and permits, and turns a range of dates into stored
 * absence days. The entry, the rights and the facts read from the database and the process-wide
 * employments go into WTAbsenceEditStateOf, which only computes: captions, enabled flags, day
 * counts and the blocking message. Saving takes a path of its own: SaveWTAbsenceBlock reads the
 * rights again, expands the range through WTAbsenceDaysOfRange with the employee's calendar and
 * writes block and days in one transaction. gEmployments may be null, so each use here tests it
 * first.
 */
#include "wtabsencerules.h"

#include "wtpairrecords.h"
#include "wtstampsui.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "rights.h"
#include "wtabsences.h"
#include "wtcloseddays.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtentrylimits.h"
#include "wtholidaycalendars.h"
#include "wtobjects.h"
#include "wtrights.h"
#include "wttransaction.h"
#include "wtvacationaccounts.h"
#include "wtworkmodels.h"

namespace kl {

namespace {

// The right to enter the type for another employee.
bool mayEnterForOthers(bool sickType, const TWTAbsenceEditRights &rights)
{
    // The two rights do not imply each other: with forOthers alone a sick note for a colleague is
    // still refused, and the reverse.
    return sickType ? rights.sickForOthers : rights.forOthers;
}

// A block of another employee the user may not enter for stays as it is:
// the dialog shows it, nothing can be changed.
bool lockedForeignBlock(const TWTAbsenceEditEntry &entry, bool sickType, const TWTAbsenceEditRights &rights,
                        const QString &currentuser_nr)
{
    // The employee as stored is compared, not the one now entered, so picking another employee in
    // the dialog does not lift the lock.
    return !entry.isNew && !mayEnterForOthers(sickType, rights) && !entry.storedUser_nr.isEmpty() &&
           !KLSameKey(entry.storedUser_nr, currentuser_nr);
}

} // namespace

QString WTVacationTypeFilter()
{
    static const char16_t *const keys[] = {
        u"{3BA9E55A-04F6-41FC-9304-6EFBD6362904}", u"{21C18076-BB3F-4D5F-9383-53165466D42D}",
        u"{F47F226C-E252-4E88-9C41-0E3D1B6EB36A}", u"{16736561-3BFB-4099-A7CE-A55D8390BCE5}",
        u"{32F250D4-8FC3-428E-806C-21C46468A274}", u"{5CBAF024-981B-4042-BED0-71FDAF0DE65A}",
        u"{1F9C83B6-EFDB-4EB1-AE98-75DE08AAFE0C}", u"{811B6F7B-0F61-46D5-BD37-0757B074158D}"};
    QStringList list;
    for (const char16_t *key : keys)
        list << QString::fromUtf16(key);
    return list.join(u';');
}

QString WTAbsenceTypeChoiceSQL()
{
    // :emptyguid stays an open parameter of the text; whoever runs the statement has to supply its
    // value.
    return QStringLiteral("select absencetypename, absencetype_nr from absencetypes where storniert is null and "
                          "active = 1 and absencetype_nr <> :emptyguid order by absencetypename");
}

// ---- days of a range

TWTAbsenceDayCalendar WTEmployeeAbsenceCalendar(const QString &user_nr)
{
    // The lambdas hold their own copy of the key, so the calendar may outlive the caller's string,
    // and they look up gEmployments at each call. Without employments no day is a workday, and a
    // range expands to nothing.
    TWTAbsenceDayCalendar c;
    c.isHolidayFullday = [user_nr](TDateTime d) { return gEmployments && gEmployments->IsHolidayFullday(user_nr, d); };
    c.isWorkday = [user_nr](TDateTime d) { return gEmployments && gEmployments->IsWorkday(user_nr, d); };
    c.hoursDay = [user_nr](TDateTime d) { return gEmployments ? gEmployments->HoursDay(user_nr, d) : 0.0; };
    c.monthTotal = [user_nr](TDateTime d) {
        // The lookup can yield null when no week model is found for the day; that counts as "not
        // by month".
        const TWTWorkmodelweek *week = gEmployments ? gEmployments->FindWorkmodelWeekByUserNr(user_nr, d) : nullptr;
        return week && week->hoursmode == wthmMonthTotal;
    };
    return c;
}

std::vector<TWTAbsenceDay> WTAbsenceDaysOfRange(TDateTime from, TDateTime till, const QString &absencetype_nr,
                                                const TWTAbsenceDayCalendar &calendar)
{
    std::vector<TWTAbsenceDay> days;
    // Day number 0 stands for an unset date. Without this test an empty first day would make the
    // loop walk every day from there up to the last one.
    if (DayNumberOf(from) < 1 || DayNumberOf(till) < 1)
        return days;
    // Counting in whole day numbers avoids adding up fractions and includes the last day: 45000 to
    // 45002 tests three days. With the last day before the first the loop does not run at all.
    for (qint64 n = DayNumberOf(from), last = DayNumberOf(till); n <= last; ++n) {
        const TDateTime day{double(n)};
        if (calendar.isHolidayFullday(day) || !calendar.isWorkday(day))
            continue;
        // monthTotal is asked only for a workday without target hours; it alone can still keep
        // such a day.
        if (!(calendar.hoursDay(day) > 0) && !calendar.monthTotal(day))
            continue;
        days.push_back({day, absencetype_nr});
    }
    return days;
}

// ---- the dialog's state

TWTAbsenceEditRights ReadWTAbsenceEditRights()
{
    // This is a reading of the moment. The dialog's state works with such a copy, while the save
    // takes a new one.
    TWTAbsenceEditRights r;
    r.edit = WTHasRight(kWTRightEditAbsence);
    r.create = WTHasRight(kWTRightCreateAbsence);
    r.forOthers = WTHasRight(kWTRightAbsenceForOthers);
    r.sickForOthers = WTHasRight(kWTRightSickNoteForOthers);
    r.editUsers = WTHasRight(kWTRightEditUsers);
    return r;
}

QString WTAbsenceEffectiveUser(const TWTAbsenceEditEntry &entry, bool sickType, const TWTAbsenceEditRights &rights,
                               const QString &currentuser_nr)
{
    // In the remaining case an employee entered without the right is replaced by the signed-in
    // user, so a new block cannot show somebody else.
    if (mayEnterForOthers(sickType, rights) || lockedForeignBlock(entry, sickType, rights, currentuser_nr))
        return entry.user_nr;
    return currentuser_nr;
}

TWTAbsenceEditFacts ReadWTAbsenceEditFacts(const TWTAbsenceEditEntry &entry, const QString &absenceblock_nr)
{
    TWTAbsenceEditFacts f;
    const QString &user = entry.user_nr;
    const QString &type = entry.absencetype_nr;
    f.vacationType = IsVacationAbsenceType(type);
    f.sickType = IsSickAbsenceType(type);
    f.fullDayVacationType = IsFullDayVacationAbsenceType(type);
    f.currentYear = YearOf(Today());
    const TDateTime from = DateOf(entry.date_from);
    const TDateTime till = DateOf(entry.date_till);
    const bool dated = DayNumberOf(from) > 0;
    // All vacation figures refer to the year of the first day; while that is empty, the current
    // year stands in so that the account type can still be read.
    const int year = dated ? YearOf(from) : f.currentYear;
    f.accounttype = GetVacationAccountType(user, year);
    if (gEmployments && dated) {
        // An unset last day is 0 and fails this test as well, so workdays stays 0 for an
        // incomplete range.
        if (from <= till)
            f.workdays = gEmployments->GetNumberOfWorkDaysInRange(user, from, till);
        f.firstIsHalfdayHoliday = gEmployments->IsHolidayHalfday(user, from);
        f.employmentText = gEmployments->HasEmploymentGetText(user, from);
    }
    if (dated) {
        // A new block is measured against the limit for manual entries, a stored one against the
        // limit for editing times; each has its own message.
        if (entry.isNew && !IsManualEntryDateAllowed(from))
            f.rangeMessage = GetManualEntryRangeMessage(from);
        else if (!entry.isNew && !IsTimeEditDateAllowed(from))
            f.rangeMessage = GetTimeEditRangeMessage(from);
    }
    if (f.vacationType && KLIsGuidKeyText(user)) {
        f.vacationLeft = GetVacationLeft(user, year, false);
        // The flag adds the next entitlement when the range crosses the year: from 28 December
        // 2023 to 3 January 2024 the year is 2023 and the flag true, while vacationLeft above
        // stays with 2023 alone.
        f.vacationLeftForRange = GetVacationLeft(user, year, DayNumberOf(till) > 0 && YearOf(till) > year);
        // A stored block has already used up its days. With 3 days left and 5 held by the block, 8
        // are available to it when it is saved again.
        if (!entry.isNew && f.accounttype == 1)
            f.ownVacationDays = GetAbsenceBlockVacationDays(absenceblock_nr, user, year);
    }
    // User and year are captured by value because the formatter is called after this function has
    // returned.
    f.formatVacation = [user, year](double value) { return FormatVacationValue(user, year, value); };
    return f;
}

QString WTAbsenceShortageText(double days, const QString &leftText)
{
    return WTAbsenceShortageText(FormatFixed(days, 1), leftText);
}

QString WTAbsenceShortageText(const QString &daysText, const QString &leftText)
{
    return QStringLiteral("Sie haben nicht mehr genug freien Urlaub übrig um %1 zu nehmen.").arg(daysText) +
           QStringLiteral("\r\n") + QStringLiteral("Vorhandener Urlaub") + QStringLiteral(": %1.").arg(leftText);
}

// The order inside matters: the days come first, the messages judge them, and okEnabled needs the
// final message.
TWTAbsenceEditState WTAbsenceEditStateOf(const TWTAbsenceEditEntry &entry, const TWTAbsenceEditFacts &facts,
                                         const TWTAbsenceEditRights &rights, const QString &currentuser_nr)
{
    TWTAbsenceEditState s;
    const bool writes = rights.edit || rights.create;
    const bool locked = lockedForeignBlock(entry, facts.sickType, rights, currentuser_nr);
    const bool forOthers = mayEnterForOthers(facts.sickType, rights);
    s.user_nr = WTAbsenceEffectiveUser(entry, facts.sickType, rights, currentuser_nr);
    const TDateTime from = DateOf(entry.date_from);
    const TDateTime till = DateOf(entry.date_till);
    const bool fromSet = DayNumberOf(from) > 0;
    const bool tillSet = DayNumberOf(till) > 0;

    // The half-day vacation type is not a full-day one, so it gets the general caption here
    // although its days are labelled "Urlaub" below.
    s.caption = facts.sickType              ? QStringLiteral("Krankmeldung")
                : facts.fullDayVacationType ? QStringLiteral("Urlaubseintrag")
                                            : QStringLiteral("Abwesenheit");
    s.markModified = entry.changed && writes;
    s.detailEnabled = writes && !locked;
    s.userEnabled = forOthers && writes;
    // Opening the employee needs the right to edit users and also an employee row that is itself
    // enabled.
    s.editUserEnabled = rights.editUsers && IsGUIDSet(s.user_nr) && s.userEnabled;
    s.userValid = IsGUIDSet(s.user_nr);
    s.fromValid = fromSet;
    s.tillValid = tillSet && till >= from;
    s.typeValid = IsGUIDSet(entry.absencetype_nr);
    s.tillMinDate = from;
    s.halfdayVisible = facts.fullDayVacationType;

    // The days first: the shortage line judges the days of this state.
    s.remainingVisible = facts.accounttype == 1 && facts.vacationType;
    // With a first day set, from <= till also proves that the last day is set.
    if (fromSet && from <= till) {
        s.days = facts.workdays;
        // A half-day holiday is already counted as one half in workdays, so it is not reduced
        // twice. Monday to Friday with the half day ticked gives 5 - 0.5 = 4.5, shown as "4,5
        // Tage".
        if (s.halfdayVisible && entry.halfdayBegin && !facts.firstIsHalfdayHoliday)
            s.days -= 0.5;
        s.daysText = FormatFixed(s.days, 1) + QStringLiteral(" Tage");
        // The rest shown uses the balance for the range: 3 left plus 5 of its own minus 4.5 gives
        // 3.5. The shortage test below uses vacationLeft instead.
        if (s.remainingVisible && facts.formatVacation)
            s.remainingText = facts.formatVacation(facts.vacationLeftForRange + facts.ownVacationDays - s.days);
    }
    s.daysLabel = facts.sickType       ? QStringLiteral("Kranktage")
                  : facts.vacationType ? QStringLiteral("Urlaub")
                                       : QStringLiteral("Arbeitstage");

    if (fromSet) {
        s.message = facts.employmentText;
        if (s.message.isEmpty())
            s.message = facts.rangeMessage;
    }
    // Only a range starting in the current year is tested against the balance. A shortage replaces
    // an employment or range message set above.
    if (facts.vacationType && s.days > 0 && fromSet && YearOf(from) == facts.currentYear) {
        const double left = facts.vacationLeft + facts.ownVacationDays;
        // The small tolerance keeps rounding in the sums from refusing an exact fit, such as 5
        // days with 5 left. Without an employee the balance never suffices.
        const bool enough = IsGUIDSet(s.user_nr) && s.days <= left + 1e-9;
        if (!enough)
            s.message = WTAbsenceShortageText(s.days, facts.formatVacation ? facts.formatVacation(left) : QString());
    }

    // An inverted range is as good as a missing last day.
    s.okEnabled = s.detailEnabled && fromSet && s.tillValid && s.typeValid && s.message.isEmpty() && entry.changed;
    s.cancelCaption = entry.changed ? QStringLiteral("Abbruch") : QStringLiteral("Schliessen");
    return s;
}

// ---- save

bool SaveWTAbsenceBlock(QWidget *owner, TWTObjectAbsenceblockDB &object)
{
    TWTAbsenceblockData &f = object.fields;
    const TWTAbsenceEditRights rights = ReadWTAbsenceEditRights();
    const QString current = KLCurrentUserNr();
    const bool sick = IsSickAbsenceType(f.absencetype_nr);
    if (!(rights.edit || rights.create) ||
        (!KLSameKey(f.user_nr, current) && !mayEnterForOthers(sick, rights))) {
        WriteLog(QStringLiteral("Abwesenheit %1 nicht gespeichert: keine Berechtigung").arg(f.absenceblock_nr));
        return false;
    }
    // The fields of the object itself are cut to whole days, so the block row and the expanded
    // days use the same dates.
    f.date_from = DateOf(f.date_from);
    f.date_till = DateOf(f.date_till);
    const QString key = f.absenceblock_nr;
    const QString user = f.user_nr;
    // The holidays of the range must exist before its days are judged.
    if (KLIsGuidKeyText(user) && DayNumberOf(f.date_from) > 0) {
        EnsureUserHolidaysForYear(user, f.date_from);
        if (DayNumberOf(f.date_till) > 0 && YearOf(f.date_till) != YearOf(f.date_from))
            EnsureUserHolidaysForYear(user, f.date_till);
    }
    const std::vector<TWTAbsenceDay> days =
        WTAbsenceDaysOfRange(f.date_from, f.date_till, f.absencetype_nr, WTEmployeeAbsenceCalendar(user));
    // A closed day takes no absence: refused before anything is written (the
    // block's former days are checked by the deletion below).
    std::vector<TDateTime> written;
    for (const TWTAbsenceDay &d : days)
        written.push_back(d.day);
    if (!WTCheckDaysOpen(user, written, kWTClosedDayCaptionChange))
        return false;
    // WriteToDB reports success with 0. The old days go before the new ones are set, so a
    // shortened range leaves none of its former days behind; a false from the lambda makes the
    // save fail as a whole.
    const bool saved = WTRunInTransaction([&] {
        if (object.WriteToDB(true) != 0)
            return false;
        if (!DeleteAbsenceDaysOfBlock(key))
            return false;
        for (const TWTAbsenceDay &d : days)
            SetAbsenceDay(user, d.absencetype_nr, key, d.day);
        return true;
    });
    if (!saved) {
        WTStampsUi().showError(owner, QStringLiteral("Die Abwesenheit konnte nicht gespeichert werden."),
                               QStringLiteral("Fehler beim Speichern"));
        return false;
    }
    // Snapshot and broadcast come after the transaction has succeeded: the object then counts as
    // unchanged, and the views that react find the new days stored.
    object.TakeSnapshot();
    WTItemChanged(klitAbsence, klicsUpdateAndKeepSelection, key);
    return true;
}

} // namespace kl
