#pragma once
// Vacation requests: an employee asks for leave over a date range with an
// absence type, optionally a half first day, a substitute, the supervisors
// who check it and an approver. Approving a request writes its absence block
// and the absence days of its working days; rejecting, resetting and
// cancelling remove them again, recalculate the day totals of those days and
// the vacation accounts of every year the request touches. Every state change
// informs the people concerned by internal message, reminder and, when the
// system settings ask for it, e-mail.
//
// Each state change first checks the signed-in user's right for it (see
// wtworkflowrights.h); a refused call shows why, changes nothing and returns
// false. Keys pass the GUID test before any statement.

#include "kl_datetime.h"
#include "wtincludes.h"

#include <QString>

#include <memory>
#include <vector>

namespace kl {

class TKLADConnection;
class TKLItemChangedReceiver;

// "Urlaubsantrag" reminders, messages and mails name the request's table.
inline constexpr char16_t kWTVacationRequestTable[] = u"vacationrequests";
// Internal message commands of the notifications: to the request's
// supervisors and the approver, and to everybody else.
inline constexpr int kWTMsgVacationRequestToDecide = 27;
inline constexpr int kWTMsgVacationRequestNotice = 26;

// One request as the absence views hold it.
class TWTVacationRequest {
public:
    QString vacationrequest_nr;
    TWTVacationRequestApprovementstate approvementstate = wtasRequested;
    QString user_nr;
    QString department_nr;
    QString supervisor_nr;
    QString supervisor2_nr;
    QString substitute_nr;
    QString absencetype_nr;
    QString comment;
    QString username;
    TDateTime date_begin;
    TDateTime date_end;
    float daystotal = 0;
    float daysneeded = 0;
    bool halfday_begin = false;
    QString approvedby_nr;
    TDateTime date_approved;
    QString rejectedby_nr;
    TDateTime date_rejected;
    QString rejectedcomment;
    // Not filled by reading.
    QString companysite_nr;
    QString companysitename;
    QString departmentname;
    QString supervisorname;
    QString supervisor2name;
    QString substitutename;
    TDateTime date_created;
    QString creator_nr;
    TDateTime lastchange;
    QString lastchangeby_nr;

    // Whether the request covers the day: both dates set and the day between
    // them (whole days, ends included); neither date set (every day); or only
    // the begin set and the day on or after it.
    bool Covers(TDateTime itemdate) const;
};

// The live requests that are not approved, for the absence views to mark the
// days that have an open request.
class TWTVacationRequests {
public:
    // Empties the list and reads the live requests that are not approved, by
    // user and begin, on the connection (none: the main connection). With a
    // begin date above 0 only those from that day to before the day after the
    // end date; with users (a ";" list) only theirs (parts that are no key are
    // left out). True once the query has run; database failures propagate.
    bool ReadFromDatabase(const QString &auser_nr, TDateTime adate_begin, TDateTime adate_end,
                          TKLADConnection *adc = nullptr);
    // The lookups read every request first when the list is empty.
    TWTVacationRequest *FindVacationRequestByNr(const QString &vacationrequest_nr);
    // The user's first request (in list order) that covers the day.
    TWTVacationRequest *FindVacationRequestByUserNr(const QString &user_nr, TDateTime itemdate);
    bool HasVacationRequest(const QString &user_nr, TDateTime itemdate);
    // Its key; empty when none.
    QString GetVacationrequestNrForUserAndDate(const QString &user_nr, TDateTime itemdate);

    // Owning, in the order read.
    std::vector<std::unique_ptr<TWTVacationRequest>> vacationrequests;
};

// ---- state changes (owner: the view that owns dialogs and reminder broadcasts;
// date: the moment of the decision, the views pass now)

// State 1: the absence block and days of the request's working days (full
// holidays left out; half-day holidays and a half first day as "Urlaub ½" for
// a vacation type), after the holidays of the years of its begin and end were
// made sure of. Then the notifications.
bool ApproveVacationRequest(const TKLItemChangedReceiver *owner, const QString &vacationrequest_nr, TDateTime date);
// State 2 with the reason (stored as given when not empty); the absences are removed.
bool RejectVacationRequest(const TKLItemChangedReceiver *owner, const QString &vacationrequest_nr,
                           const QString &comment, TDateTime date);
// State 3 with the question to the employee (stored as given when not empty).
bool SetVacationRequestFeedbackRequired(const TKLItemChangedReceiver *owner, const QString &vacationrequest_nr,
                                        const QString &comment);
// Back to state 0; decision dates and reason cleared, the absences removed.
bool ResetVacationRequest(const TKLItemChangedReceiver *owner, const QString &vacationrequest_nr);
// State 5 (checked by a supervisor); the approver is told.
bool MarkVacationRequestChecked(const QString &vacationrequest_nr, TDateTime date);
// Cancels the request (its state stays) with its absences and open reminder; nobody is told.
bool CancelVacationRequest(const TKLItemChangedReceiver *owner, const QString &vacationrequest_nr);

// ---- texts

// "<employee> vom dd.mm.yyyy-dd.mm.yyyy" (no end part without an end); empty
// for an unset key or an unknown request.
QString GetVacationRequestText(const QString &vacationrequest_nr);
// "Beantragt", "Genehmigt", "Abgelehnt", "Rücksprache erforderlich",
// "Storniert", "Geprüft"; empty for other values.
QString GetVacationRequestStateText(int state);
// The state text; with `withcomment`, for states 2 and 3 with a reason, the
// reason in parentheses after a blank.
QString GetVacationRequestStateCommentText(const QString &vacationrequest_nr, bool withcomment);
// The state's image in the suite's icon list; -1 for other values.
int GetVacationRequestStateImageIndex(int state);

// ---- notifications (each reads the request first; true when someone was told)

// The employee: states 1 to 4, state 0 only with resetnotice ("verworfen").
bool NotifyEmployeeOfVacationRequest(const QString &vacationrequest_nr, bool resetnotice);
// The request's supervisors in state 0 (with a reminder "Urlaubsantrag prüfen").
bool NotifySupervisorsToCheckVacationRequest(const QString &vacationrequest_nr);
// The approver in state 5 (with a reminder "Urlaubsantrag genehmigen").
bool NotifyApproverOfVacationRequest(const QString &vacationrequest_nr);
// The substitute in states 0 and 1.
bool NotifySubstituteOfVacationRequest(const QString &vacationrequest_nr);
// The user of the setting WTVacationRequestNotify_nr in state 1 (with a reminder).
bool NotifyVacationRequestNotifyUser(const QString &vacationrequest_nr);
// With WTVacationRequestNotifyWorkgroupInChargeOf, in states 0 and 1: the
// persons in charge of the employee's workgroups.
bool NotifyWorkgroupLeadersOfVacationRequest(const QString &vacationrequest_nr);
// With WTVacationRequestNotifyDepartmentInChargeOf, in states 0 and 1: the
// supervisors of the employee's current employments, else of their departments.
bool NotifyDepartmentSupervisorsOfVacationRequest(const QString &vacationrequest_nr);

} // namespace kl
