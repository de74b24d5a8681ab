#pragma once
// The vacation-request dialog without widgets: the days a request needs and
// what remains of the vacation, the blocking line (no employment, outside the
// retroactive limit, not enough vacation), the state of its controls after
// every change (the approval buttons from the shared offer of
// wtvacationrequeststates.h), what its approval buttons set, and the save,
// which runs a state change through the same workflow functions as the list.

#include "wtvacationrequeststates.h"

#include "kl_datetime.h"
#include "wtabsencerangerules.h"
#include "wtrecords.h"

#include <QString>

#include <functional>

class QWidget;

namespace kl {

class TKLItemChangedReceiver;
class TWTObjectVacationrequestDB;

// The built-in types a request may name: "Urlaub", "Zeitausgleich", "Dienstreise".
inline constexpr char16_t kWTVacationRequestTypes[] =
    u"{3BA9E55A-04F6-41FC-9304-6EFBD6362904};{955E8454-3739-45C6-BF75-4190D72727DE};"
    u"{979D195F-F5B6-4F62-9E7C-E038E242C885}";

// ---- days

// The working days of the range (half-day holidays one half), less a half
// for "Halber Tag am Anfang" unless the begin is a half-day holiday; 0 when
// the begin is not set or lies after the end.
double WTVacationRequestDaysNeeded(TDateTime begin, TDateTime end, double workdays, bool halfdayBegin,
                                   bool beginIsHalfdayHoliday);

// ---- the dialog's state

// The controls as the rules see them.
struct TWTVacationRequestEditEntry {
    QString user_nr;
    QString absencetype_nr;
    TDateTime date_begin;
    TDateTime date_end;
    bool halfdayBegin = false;
    int state = wtasRequested;   // the state combo (a negative index counts as requested)
    QString supervisor_nr, supervisor2_nr, approver_nr;
    bool isNew = false;          // opened for a new request (the retroactive limit of new entries)
    bool stored = false;         // written once (lastchange set)
    bool changed = false;        // the object differs from its last read or write
};

struct TWTVacationRequestEditRights {
    bool edit = false;
    bool create = false;      // a request not stored yet may be entered with it too
    bool forOthers = false;   // "Urlaubsanträge für anderen Mitarbeiter anlegen"
    bool editUsers = false;   // "Mitarbeiter bearbeiten"
};
TWTVacationRequestEditRights ReadWTVacationRequestEditRights();

// What the rules read of the database and the work-time lists for an entry.
struct TWTVacationRequestEditFacts {
    bool vacationType = false;            // the type is of the vacation category
    int accounttype = 1;                  // of the account of the begin's year
    int currentYear = 0;
    double workdays = 0;                  // of the range, half-day holidays one half
    bool beginIsHalfdayHoliday = false;
    QString employmentText;               // the begin has no employment
    QString rangeMessage;                 // the begin lies outside the retroactive limit
    double vacationLeft = 0;              // of the begin's year, with next year's entitlement for a later end
    // The days the request holds already (approved): they come back when it
    // is saved, so an approved request can be saved again.
    double ownVacationDays = 0;
    std::function<QString(double value)> formatVacation;   // "3,0 Tage" in the unit of the account
    TWTVacationRequestFacts offer;        // the workflow facts for the signed-in user
    bool hasCheckAndApprove = false;      // two-step approval with a final approver
};
TWTVacationRequestEditFacts ReadWTVacationRequestEditFacts(const TWTVacationRequestEditEntry &entry,
                                                           const QString &vacationrequest_nr);

struct TWTVacationRequestEditState : TWTAbsenceRangeState {
    TWTVacationRequestEditState() { caption = QStringLiteral("Urlaubsantrag"); }
    bool approvalPanelEnabled = false;
    bool supervisorsEnabled = false;
    bool approverVisible = false;          // the approver panel (always disabled)
    bool rejectedByVisible = false, approvedByVisible = false, checkedByVisible = false;
    TWTVacationRequestOffer buttons;       // the five approval buttons
    bool supervisorValid = false;
    // remainingVisible: a day account and the type "Urlaub" itself
};
TWTVacationRequestEditState WTVacationRequestEditStateOf(const TWTVacationRequestEditEntry &entry,
                                                         const TWTVacationRequestEditFacts &facts,
                                                         const TWTVacationRequestEditRights &rights);

// ---- the approval buttons (they set the record; the save writes them)

// Approve, check, feedback (with the reason), reject (with the reason) and
// retract as the dialog's buttons set the request for `user_nr` on `today`;
// nothing for a request that has not been stored, and false then.
bool WTVacationRequestApplyButton(TWTVacationRequestData &r, TWTVacationRequestCommand button,
                                  const QString &user_nr, TDateTime today, const QString &reason = QString());

// ---- the save

// The workflow step a changed state stands for: approve (1), reject (2),
// feedback (3), check (5), retract (back to 0); false when the state stays
// (or becomes cancelled, which the dialog never chooses).
bool WTVacationRequestStepOf(int loadedState, int chosenState, TWTVacationRequestCommand &step);

// Saves the request the object holds: nothing without the edit right (a new
// request: or the create right), nor a new request for another employee
// without the right to enter for others. A changed state is taken by its
// workflow function (the list's: rights per request, no decision on one's
// own request, retract only by the people the request names); its right is
// asked before anything is written, and a refusal writes nothing. Otherwise:
// a new request ending in a later year gets that year's vacation account
// when it has none; the request is written with its state as stored; then
// the step runs (which writes the state, the absence days of an approval or
// removes them, and tells the people concerned); a request that stays
// requested tells its supervisors and the others when it is new or its
// participants changed. The object is read again and broadcast. False when
// the write or the step failed.
bool SaveWTVacationRequest(const TKLItemChangedReceiver *owner, QWidget *ownerForm,
                           TWTObjectVacationrequestDB &object, bool isNew);

} // namespace kl
