/*
 * Turns facts about one request and the signed-in user into two sets of commands, those shown and
 * those that can be taken. WTVacationRequestFactsFor reads user, rights and configuration; the two
 * offer functions compute from the facts alone. The dialog's offer takes its enabled set from the
 * list's but builds its own visible set, so a change to the list's enabling rules reaches the
 * dialog, while a change to its visibility does not.
 */
#include "wtvacationrequeststates.h"

#include "guidkeys.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"
#include "wtrights.h"
#include "wtworkflowrights.h"

namespace kl {

namespace {

using C = TWTVacationRequestCommand;

bool in(int state, std::initializer_list<TWTVacationRequestApprovementstate> states)
{
    for (TWTVacationRequestApprovementstate s : states)
        if (state == int(s))
            return true;
    return false;
}

// Only adds: a false condition does not remove a command set earlier. The offers therefore start
// empty, and a later restriction needs exclude.
void set(TWTVacationRequestCommands &commands, C c, bool on)
{
    if (on)
        commands.include(c);
}

} // namespace

TWTVacationRequestOffer WTVacationRequestOffer(const TWTVacationRequestFacts &f)
{
    TWTVacationRequestOffer o;
    if (!f.selected)
        return o;
    const bool twoStep = f.approvementtype == wtvratCheckApprove;
    // The final approver counts like a person named in the request, even without being one of its
    // participants.
    const bool named = f.related || f.finalApprover;
    const bool anyDecisionRight = f.rightApprove || f.rightCheck;
    set(o.visible, C::Approve, named && f.rightApprove);
    set(o.visible, C::Reject, named && anyDecisionRight);
    set(o.visible, C::Feedback, named && anyDecisionRight);
    set(o.visible, C::Retract, named && anyDecisionRight);
    set(o.visible, C::Check, twoStep && named && f.rightCheck);
    set(o.visible, C::Delete, f.rightDelete);

    // Deciding on one's own request is the administrator's only.
    const bool mayDecide = (named || f.admin) && (!f.ownRequest || f.admin);
    // States in which a decision is still pending; a checked request still waits for its approval.
    const bool open = in(f.state, {wtasRequested, wtasFeedbackRequired, wtasChecked});
    set(o.enabled, C::Approve, mayDecide && open && f.rightApprove);
    set(o.enabled, C::Reject, mayDecide && open && f.rightApprove);
    set(o.enabled, C::Check,
        twoStep && (named || f.admin) && in(f.state, {wtasRequested, wtasFeedbackRequired}) && f.rightCheck);
    // Leaves out the final approver: without a relation he sees Feedback and Retract but cannot
    // take them, unless he is an administrator.
    const bool relatedOrAdmin = f.related || f.admin;
    set(o.enabled, C::Feedback, relatedOrAdmin && f.state == wtasRequested && anyDecisionRight);
    set(o.enabled, C::Retract,
        relatedOrAdmin && in(f.state, {wtasApproved, wtasRejected, wtasFeedbackRequired}) && anyDecisionRight);
    set(o.enabled, C::Delete, f.rightDelete && f.state != wtasApproved);
    return o;
}

TWTVacationRequestOffer WTVacationRequestDialogOffer(const TWTVacationRequestFacts &f)
{
    TWTVacationRequestOffer o;
    const TWTVacationRequestOffer list = WTVacationRequestOffer(f);
    // For a request not yet written the enabled set stays empty, whatever the rights.
    if (f.stored)
        o.enabled = list.enabled - TWTVacationRequestCommands{C::Delete};
    // Swaps the buttons: once approved or rejected, Approve, Reject and Check give way to Retract.
    const bool decided = in(f.state, {wtasApproved, wtasRejected});
    const bool twoStep = f.approvementtype == wtvratCheckApprove && f.finalApproverConfigured;
    set(o.visible, C::Approve, !decided && f.rightApprove);
    set(o.visible, C::Reject, !decided);
    set(o.visible, C::Check, !decided && f.rightCheck && twoStep);
    set(o.visible, C::Feedback, in(f.state, {wtasRequested, wtasCanceled, wtasChecked}));
    set(o.visible, C::Retract, decided && f.rightApprove);
    // The list's offer tests only the approval type, so Check may still be enabled here with no
    // final approver configured.
    if (!twoStep)
        o.enabled.exclude(C::Check);
    return o;
}

TWTVacationRequestFacts WTVacationRequestFactsFor(int state, const QString &user_nr, const QString &supervisor_nr,
                                                  const QString &supervisor2_nr, const QString &approver_nr,
                                                  bool stored)
{
    TWTVacationRequestFacts f;
    const QString me = KLCurrentUserNr();
    const TSysConfiguration *config = KLSysConfiguration();
    f.selected = true;
    f.stored = stored;
    f.state = state;
    f.related = KLSameSetKey(me, supervisor_nr) || KLSameSetKey(me, supervisor2_nr) || KLSameSetKey(me, approver_nr);
    f.finalApprover = config && KLSameSetKey(me, config->WTVacationRequestFinalApprover_nr);
    f.ownRequest = KLSameSetKey(me, user_nr);
    f.admin = KLCurrentUserIsAdmin();
    f.rightApprove = WTHasRight(kWTRightVacationRequestApprove);
    f.rightCheck = WTHasRight(kWTRightVacationRequestCheck);
    f.rightDelete = WTHasRight(kWTRightVacationRequestDelete);
    // Without a configuration the single-step approval applies and there is no final approver.
    f.approvementtype = config ? config->WTVacationRequestApprovementtype : wtvratApprove;
    f.finalApproverConfigured = config && IsGUIDSet(config->WTVacationRequestFinalApprover_nr);
    return f;
}

} // namespace kl
