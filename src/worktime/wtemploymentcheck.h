#pragma once
// Whether an employee can be accounted on a day at all (the gate of every
// stamp), the process-wide name caches of the stamping code (company sites,
// departments, workplaces), the reloads of the process-wide work-time lists in
// the order their references need, and the work-time broadcast that tells the
// open work-time trees about a changed item.

#include "kl_datetime.h"
#include "kl_hook.h"
#include "klitemchanged.h"
#include "treerecords_worktime.h"

#include <QHash>
#include <QString>

#include <functional>

namespace kl {

class TKLADConnection;

// ---- the employment check

// Result codes of CheckEmploymentForStamp.
enum TWTEmploymentCheck : quint8 {
    wtecNoUser = 0,          // no employee given
    wtecOk = 1,              // the employee can be accounted on that day
    wtecNoEmployment = 3,    // no employment valid on the day
    wtecNoWorkmodel = 4,     // the employment has no week model
    wtecNoWorkday = 5,       // the day is no working day of a per-day model
    wtecNoHolidayCalendar = 6, // the employment has no holiday calendar
};

// The first gap that keeps the employee from being accounted on the day of
// the date (0: today); the employments are read first when the list was never
// filled. With `showmessages` the gap is shown as an information message.
quint8 CheckEmploymentForStamp(const QString &user_nr, bool showmessages, TDateTime itemdate = 0);
// The message of a check result for the employee's display name and the
// stamp's day; empty for wtecOk and unknown codes.
QString GetEmploymentCheckText(quint8 code, const QString &username, TDateTime day);

// The employment dialog of the views for a new employment of the user:
// true when it was confirmed, with the new key in `employment_nr`. Without a
// dialog (headless) nothing is created.
using TWTEmploymentDialog = std::function<bool(const QString &user_nr, QString &employment_nr)>;
THookSlot<TWTEmploymentDialog> &WTEmploymentDialogHook();

// For the employee edit dialog: true when the user has an employment valid
// today, if need be after the signed-in user (with the right to create
// employments) created one in the employment dialog, asked first with `ask`.
// Otherwise the error is shown and the result is false.
bool EnsureEmploymentForUser(const QString &user_nr, bool ask);

// ---- the organisation caches

// The caches fill only the keys, names, shortcut and active flag of their records.
// Dictionaries by key text (upper case); none outside WTEmploymentCachesCreate / Free.
extern QHash<QString, TCompanysiteRec> *gCompanysiteCache;
extern QHash<QString, TDepartmentRec> *gDepartmentCache;
extern QHash<QString, TWorkplaceRec> *gWorkplaceCache;

// Creates the three caches (empty; caches that exist are kept).
void WTEmploymentCachesCreate();
// Frees them and sets them to none.
void WTEmploymentCachesFree();

// Each reload empties its cache and fills it with the live active rows on the
// connection (none: the main connection), by name; false when the cache does
// not exist. A database failure propagates and leaves the cache empty.
bool ReloadCompanysiteCache(TKLADConnection *adc = nullptr);
bool ReloadDepartmentCache(TKLADConnection *adc = nullptr);
bool ReloadWorkplaceCache(TKLADConnection *adc = nullptr);
// All three, always; true when all three were loaded.
bool ReloadOrganisationCaches(TKLADConnection *adc = nullptr);

// Cached names; empty for an unknown or unset key.
QString GetCompanysiteName(const QString &companysite_nr);
QString GetDepartmentName(const QString &department_nr);
QString GetWorkplaceName(const QString &workplace_nr);
// The key of a cached workplace whose trimmed shortcut (or name) is not empty
// and equals the trimmed text (case-sensitive); empty when none.
QString FindWorkplaceNrByShortcut(const QString &shortcut);
QString FindWorkplaceNrByName(const QString &name);

// ---- reloading the work-time lists

// Calendars (with forcereadall), break rules, overtime rules and week models,
// in this order, then with `withemployments` the employments when the week
// models were read. True when the week models were read.
bool ReloadWTRuleCaches(bool withemployments, bool forcereadall = false, TKLADConnection *adc = nullptr);
// The one list, then with `withemployments` (and a successful read) the employments.
bool ReloadWorkmodelweeks(bool withemployments, TKLADConnection *adc = nullptr);
bool ReloadHolidayCalendars(bool withemployments, bool forcereadall = false, TKLADConnection *adc = nullptr);
// True when read; false when the list does not exist.
bool ReloadEmployments(TKLADConnection *adc = nullptr);
// The poll's reload: re-reads what the employment check and the day totals
// use only when one of their tables changed since the last call (rows added,
// cancelled or changed, judged by count, cancellations and the newest change
// and creation times): the rule lists, models, calendars and sites with the
// employments when any of those changed, else the employments alone when
// they changed; the absence-type cache with every read. A change that left
// all of these as they were (two edits of one row in the same second) is
// caught by a full read at least every kWTFullReloadSeconds. The first call,
// and every call while the employment list is empty, reads. True when the
// lists are current; database errors raise.
inline constexpr int kWTFullReloadSeconds = 60;
bool ReloadEmploymentsWhenChanged(TKLADConnection *adc = nullptr);
// Forgets the last state, so the next ReloadEmploymentsWhenChanged reads.
void ResetEmploymentsChangeCheck();
bool ReloadBreaktimerules(TKLADConnection *adc = nullptr);
bool ReloadOvertimeRules(TKLADConnection *adc = nullptr);

// ---- the work-time broadcast

// The work-time tree classes that hear WTItemChanged.
enum class TWTTreeClass : quint8 {
    WorktimestampPairs, WorktimeTotals, Vacationaccounts, VacationRequests, Employments, Companysites,
    Departments, Workplaces, Overtimes, Overtimeaccounts, AbsencesTeam, AbsencesList, OvertimeRules, BreaktimeRules,
    Absencetypes, Stampcards, HolidayCalendars
};

// A work-time tree is a component of a form (TKLItemChangedReceiver) that also
// says which work-time tree it is; the broadcast finds it by this interface.
class TWTItemChangedTree {
public:
    virtual ~TWTItemChangedTree() = default;
    virtual TWTTreeClass wtTreeClass() const = 0;
};

// Hands the change to every work-time tree of the open forms except the
// sender, forms and components last to first; a tree that sets the state to
// klicsHandled ends it. Nothing while the item-changed switch is suspended,
// nothing for klicsOpenDialogEdit. A failure raised by a tree ends it quietly.
void WTItemChanged(TKLItemType itemtype, TKLItemChangedState itemstate, const QString &guid_nr,
                   const TKLItemChangedReceiver *sender = nullptr, const QString &Data = QString());

} // namespace kl
