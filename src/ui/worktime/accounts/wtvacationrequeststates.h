#pragma once
// Which workflow steps of one vacation request the signed-in user is offered,
// and which he can take: one pure function of plain facts, asked by every
// place that offers the steps (the request list's toolbar and menu, the
// request dialog's approval buttons, the team absence plan's context menu).
// The steps themselves are the functions of wtvacationrequests.h, which check
// the rights again when they run:
//   Check    -> MarkVacationRequestChecked
//   Approve  -> ApproveVacationRequest
//   Reject   -> RejectVacationRequest
//   Feedback -> SetVacationRequestFeedbackRequired
//   Retract  -> ResetVacationRequest
//   Delete   -> CancelVacationRequest
//
// Usage: fill the facts (WTVacationRequestFactsFor does it for the signed-in
// user from a request's keys), ask WTVacationRequestOffer once, then test
// IsVisible / IsEnabled per command. A command a place does not offer at all
// (the plan has no Check) is simply not asked for.

#include "enumset.h"
#include "wtincludes.h"

#include <QString>

namespace kl {

enum class TWTVacationRequestCommand : quint8 { Check, Approve, Reject, Feedback, Retract, Delete };
KL_DECLARE_ENUM_COUNT(TWTVacationRequestCommand, TWTVacationRequestCommand::Delete)
using TWTVacationRequestCommands = TEnumSet<TWTVacationRequestCommand>;

// What the offer depends on; all of it about one request and the signed-in user.
struct TWTVacationRequestFacts {
    bool selected = false;   // a request is chosen (a row, a day of the plan, the dialog's request)
    bool stored = true;      // it has been written once (the dialog's new request has not)
    int state = wtasRequested;   // its approvementstate (TWTVacationRequestApprovementstate)
    bool related = false;        // the user is its supervisor_nr, supervisor2_nr or approver_nr
    bool finalApprover = false;  // the user is the configured WTVacationRequestFinalApprover_nr
    bool ownRequest = false;     // the user is the employee who asks
    bool admin = false;
    bool rightApprove = false, rightCheck = false, rightDelete = false;
    TWTVacationRequestApprovementtype approvementtype = wtvratApprove;
    bool finalApproverConfigured = false;   // a final approver is set in the settings
};

struct TWTVacationRequestOffer {
    TWTVacationRequestCommands visible;
    TWTVacationRequestCommands enabled;
    bool IsVisible(TWTVacationRequestCommand c) const { return visible.contains(c); }
    bool IsEnabled(TWTVacationRequestCommand c) const { return enabled.contains(c); }
};

// The request list's offer (also the plan's):
//   shown:   Approve with the relation or as final approver and the approve
//            right; Reject, Feedback, Retract the same with the approve or
//            the check right; Check the same with the check right and only
//            for the approval type wtvratCheckApprove; Delete with the
//            delete right. Nothing without a chosen request.
//   enabled: Approve and Reject in the states requested, feedback required
//            and checked, with the relation, as final approver or as
//            administrator, and the approve right; never on the user's own
//            request unless administrator. Check in requested and feedback
//            required (relation, final approver or administrator; check
//            right; wtvratCheckApprove). Feedback in requested, Retract in
//            approved, rejected and feedback required (relation or
//            administrator; approve or check right). Delete in every state
//            but approved, with the delete right.
// An administrator without relation sees no workflow step although he could
// take it (enabled, not visible): the steps belong to the people the request
// names.
TWTVacationRequestOffer WTVacationRequestOffer(const TWTVacationRequestFacts &f);

// The request dialog's approval buttons: enabled as the list's offer and only
// for a stored request; shown by the dialog's own state (a stored state or
// the one a button has just chosen):
//   Approve  in every state but approved and rejected, with the approve right;
//   Reject   in every state but approved and rejected;
//   Check    in every state but approved and rejected, with the check right
//            and the two-step approval (wtvratCheckApprove and a final
//            approver configured);
//   Feedback in requested, cancelled and checked;
//   Retract  in approved and rejected, with the approve right.
// Delete is no button of the dialog and never offered.
TWTVacationRequestOffer WTVacationRequestDialogOffer(const TWTVacationRequestFacts &f);

// The facts for the signed-in user and a request with these keys and state:
// rights, administrator, the approval type and final approver of the
// settings. `selected` is true; `stored` as given.
TWTVacationRequestFacts WTVacationRequestFactsFor(int state, const QString &user_nr, const QString &supervisor_nr,
                                                  const QString &supervisor2_nr, const QString &approver_nr,
                                                  bool stored = true);

} // namespace kl
