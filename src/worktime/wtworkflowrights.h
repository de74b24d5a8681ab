#pragma once
// Who may take a step of the work-time workflows: the month requests (confirm,
// approve, reject, close, reopen) and the vacation requests (approve, reject,
// ask for feedback, reset, check, cancel). Each step needs one right of the
// rights catalogue (asking back and resetting a vacation request take the
// check right as well), checked when the step runs, whoever calls it (the
// desktop, the web side or a headless caller without a signed-in user, who
// holds no right). Each step also asks whose record it is: confirming a month
// and taking a confirmation back are for one's own times only; approving,
// rejecting or taking back the approval of one's own month, and every decision
// on one's own vacation request (approve, reject, ask back, reset, check) are
// refused; an administrator is refused neither. Resetting a vacation request
// is for its supervisors and its approver. A refusal names the missing right
// (or the rule) through the notifier.

#include <QString>

namespace kl {

// The workflow steps that need a right.
enum class TWTWorkflowAction : quint8 {
    MonthConfirm,            // confirm the times of a month ("Eigene Arbeitszeiten bestätigen")
    MonthRevokeConfirmation, // take a confirmation back (the confirm right)
    MonthApprove,            // approve a month, confirming it first when needed ("Arbeitszeiten genehmigen")
    MonthRevokeApproval,     // take an approval back (the approval right)
    MonthReject,             // reject a month (the approval right)
    MonthClose,              // month-end closing: account the month, book its overtime ("Arbeitszeiten abschließen")
    MonthReopen,             // undo a month-end closing ("Monatsabschluss zurückziehen")
    VacationApprove,         // approve a vacation request ("Urlaubsantrag genehmigen")
    VacationReject,          // reject a vacation request (the approval right)
    VacationFeedback,        // ask the employee for feedback on a request (the approval or the check right)
    VacationReset,           // reset an approved or rejected request (the approval or the check right,
                             // and one of the request's supervisors or its approver)
    VacationCheck,           // mark a request checked ("Urlaubsantrag prüfen")
    VacationCancel,          // cancel a request ("Urlaubsantrag löschen")
};

// The catalogue keys of the rights the workflows need.
inline constexpr char16_t kWTRightMonthConfirmOwnTimes[] = u"{C864C8DE-D038-4E53-B562-FB77D573A2C6}";
inline constexpr char16_t kWTRightMonthApproveTimes[] = u"{1AB323B6-950C-4F4D-AEAC-B78DDB240E27}";
inline constexpr char16_t kWTRightMonthCloseTimes[] = u"{B1A37FA5-1AB3-4882-9E70-423DF20EDB8F}";
inline constexpr char16_t kWTRightMonthReopen[] = u"{2A27428D-9793-4880-B090-5A9306162939}";
inline constexpr char16_t kWTRightIgnoreDaytotalErrors[] = u"{64BC1992-EBB8-404E-A753-366D5FA22845}";
inline constexpr char16_t kWTRightVacationRequestApprove[] = u"{2734D9AF-110A-4C66-AD78-88E2BBD1838E}";
inline constexpr char16_t kWTRightVacationRequestCheck[] = u"{59477359-6CB3-4E3D-B9E7-70A7F7D74014}";
inline constexpr char16_t kWTRightVacationRequestDelete[] = u"{C2E790EF-E8AC-45C7-B683-EEEFCA73B05D}";

// Caption of the refusal message.
inline constexpr char16_t kWTWorkflowRefusedCaption[] = u"Fehlende Berechtigung";

// The key of the right the step needs.
QString WTWorkflowRightNr(TWTWorkflowAction action);
// That right's name in the catalogue ("Urlaubsantrag genehmigen").
QString WTWorkflowRightName(TWTWorkflowAction action);
// True for the steps nobody takes on their own records unless administrator:
// approving, rejecting and taking back the approval of a month, and the
// decisions on a vacation request (all but cancelling it).
bool WTWorkflowRefusesOwnRecord(TWTWorkflowAction action);
// True for the steps nobody takes on another employee's records unless
// administrator: confirming a month and taking the confirmation back.
bool WTWorkflowOnlyOwnRecord(TWTWorkflowAction action);
// The key of a right that serves in place of WTWorkflowRightNr; empty for none.
QString WTWorkflowAlternativeRightNr(TWTWorkflowAction action);
// True for the steps only the people the record names take (a vacation
// request's supervisors and its approver) unless administrator: resetting a
// vacation request.
bool WTWorkflowNeedsRelation(TWTWorkflowAction action);

// Why the signed-in user may not take the step for the employee's record;
// empty when he may. Without the right (or its alternative): "Ihnen fehlt das
// Recht "<name>"."; on a record the step is not for (his own, or another
// employee's, by the key of the employee; an empty key is nobody's own) a text
// saying so; for a step that needs the relation,
// when the record does not name him (`related` false), a text saying who may.
// Reads no database.
QString WTWorkflowRefusalText(TWTWorkflowAction action, const QString &employee_nr, bool related = true);

// The check a workflow step runs first: true when the signed-in user may take
// the step for the employee's record; otherwise false, after the refusal
// text was shown (caption "Fehlende Berechtigung", owned by the form) unless
// `showmessage` is off. Changes nothing.
bool WTCheckWorkflowRight(TWTWorkflowAction action, const QString &employee_nr, bool showmessage = true,
                          void *owner = nullptr, bool related = true);

} // namespace kl
