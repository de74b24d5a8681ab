#pragma once
// The absences without widgets: their rights, the vacation-like absence
// types, which days of a range get an absence row, the days and the vacation
// left the absence dialog shows, the state of its controls after every
// change and the save of a block with its days.

#include "kl_datetime.h"
#include "wtabsencerangerules.h"
#include "wtabsences.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace kl {

class TWTObjectAbsenceblockDB;

// ---- absence types

inline constexpr const char16_t *kWTAbsencetypeSick = u"{D90A7B19-FD16-4941-8288-0D52EA1CA149}";

// The keys of the built-in vacation-like types ("Urlaub", "Todesfall",
// "Umzug", "Hochzeit", "Geburt", "Sonderurlaub", "Unbezahlter Urlaub",
// "Urlaub ½") joined by ";": the filter a vacation account sets on the lists
// of its days.
QString WTVacationTypeFilter();

// The statement of the absence dialog's type list: the live, active types
// without the placeholder row, by name (absencetypename, absencetype_nr).
QString WTAbsenceTypeChoiceSQL();

// ---- which days of a range get an absence row

// What the expansion asks about one day of the employee.
struct TWTAbsenceDayCalendar {
    std::function<bool(TDateTime day)> isHolidayFullday;
    std::function<bool(TDateTime day)> isWorkday;
    std::function<double(TDateTime day)> hoursDay;
    // The week model valid at the day counts hours by month.
    std::function<bool(TDateTime day)> monthTotal;
};
// The answers of the process-wide employments for the employee.
TWTAbsenceDayCalendar WTEmployeeAbsenceCalendar(const QString &user_nr);

struct TWTAbsenceDay {
    TDateTime day;
    QString absencetype_nr;
    bool operator==(const TWTAbsenceDay &) const = default;
};
// Every day from the first to the last (whole days, both included) that is no
// full holiday, is a working day and has target hours (or lies under a week
// model counting by month), with the block's own type: a half-day holiday and
// the first day of "Halber Tag am Anfang" are written as whole absence days
// too; only the days shown count them as halves. Nothing when the last day
// lies before the first or a day is 0.
std::vector<TWTAbsenceDay> WTAbsenceDaysOfRange(TDateTime from, TDateTime till, const QString &absencetype_nr,
                                                const TWTAbsenceDayCalendar &calendar);

// ---- the absence dialog

// The controls as the rules see them.
struct TWTAbsenceEditEntry {
    QString user_nr;
    QString absencetype_nr;
    TDateTime date_from;
    TDateTime date_till;
    bool halfdayBegin = false;   // "Halber Tag am Anfang" ticked
    bool isNew = false;          // opened for a new block
    bool changed = false;        // the object differs from its last read or write
    QString storedUser_nr;       // the employee of the block as read (empty for a new block)
};

struct TWTAbsenceEditRights {
    bool edit = false;
    bool create = false;
    bool forOthers = false;       // "Abwesenheit für anderen Mitarbeiter eintragen"
    bool sickForOthers = false;   // "Krankmeldung für anderen Mitarbeiter eintragen"
    bool editUsers = false;       // "Mitarbeiter bearbeiten"
};
TWTAbsenceEditRights ReadWTAbsenceEditRights();

// What the rules read of the database and the work-time lists for an entry.
struct TWTAbsenceEditFacts {
    bool vacationType = false;          // category vacation
    bool sickType = false;              // category sick
    bool fullDayVacationType = false;   // vacation, but not the built-in half-day vacation
    int accounttype = 1;                // of the employee's vacation account of the first day's year
    int currentYear = 0;
    double workdays = 0;                // working days of the range, half-day holidays one half
    bool firstIsHalfdayHoliday = false;
    QString employmentText;             // the first day has no employment ("Der Mitarbeiter hat keine ...")
    QString rangeMessage;               // the first day lies outside the retroactive limit
    double vacationLeft = 0;            // of the first year, no next entitlement
    double vacationLeftForRange = 0;    // with next year's entitlement when the range ends in a later year
    // The vacation days the block holds already in the first year: they come
    // back when it is saved, so a block can be saved again unchanged.
    double ownVacationDays = 0;
    // A vacation value in the unit of the account ("3,0 Tage").
    std::function<QString(double value)> formatVacation;
};
// The employee the dialog shows: the entered one with the right to enter the
// type for others; without it the signed-in user, except for a stored block
// of another employee, which stays his (and cannot be saved).
QString WTAbsenceEffectiveUser(const TWTAbsenceEditEntry &entry, bool sickType, const TWTAbsenceEditRights &rights,
                               const QString &currentuser_nr);
TWTAbsenceEditFacts ReadWTAbsenceEditFacts(const TWTAbsenceEditEntry &entry, const QString &absenceblock_nr);

// The state of the controls after a change.
struct TWTAbsenceEditState : TWTAbsenceRangeState {
    // caption: "Krankmeldung", "Urlaubseintrag" or "Abwesenheit"
    QString user_nr;            // the employee the dialog shows
    bool halfdayVisible = false;
    QString daysLabel;          // "Kranktage", "Urlaub" or "Arbeitstage"
};
TWTAbsenceEditState WTAbsenceEditStateOf(const TWTAbsenceEditEntry &entry, const TWTAbsenceEditFacts &facts,
                                         const TWTAbsenceEditRights &rights, const QString &currentuser_nr);

// "Sie haben nicht mehr genug freien Urlaub übrig um 5,0 zu nehmen.\r\nVorhandener Urlaub: 3,0 Tage."
QString WTAbsenceShortageText(double days, const QString &leftText);
// The same with the days as a text of their own ("3,0 Tage").
QString WTAbsenceShortageText(const QString &daysText, const QString &leftText);

// Saves the block the object holds and rebuilds its days, in one transaction:
// the block row, then every day of the block deleted (which recalculates the
// vacation accounts of their years), then SetAbsenceDay for each day of
// WTAbsenceDaysOfRange (a day it refuses is missing, the others are written).
// Nothing without the create or edit right, or without the right to enter
// for the block's employee when that is someone else (both asked now); a
// failed write of the block touches no day. On success the object's snapshot
// is renewed and WTItemChanged(klitAbsence, klicsUpdateAndKeepSelection) is
// broadcast with the block key.
bool SaveWTAbsenceBlock(QWidget *owner, TWTObjectAbsenceblockDB &object);

} // namespace kl
