/*
 * Drives the dialog for one request from reading its facts to storing it. Rights and facts are
 * read first; WTVacationRequestEditStateOf then turns them and the current entry into the state of
 * the controls. A press of an approval button changes only the record in memory through
 * WTVacationRequestApplyButton. SaveWTVacationRequest later compares the record's state with the
 * unmodified copy, derives the workflow step from the difference, writes the record and runs the
 * step. Until that save, the chosen decision exists only in the record.
 */
#include "wtvacationrequestrules.h"

#include "wtabsencerules.h"
#include "wtvacationrequestlistrules.h"

#include "wtpairrecords.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "wtabsences.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtentrylimits.h"
#include "wtobjects.h"
#include "wtrights.h"
#include "wtvacationaccounts.h"
#include "wtvacationrequests.h"
#include "wtworkflowrights.h"

namespace kl {

namespace {

using C = TWTVacationRequestCommand;

} // namespace

// ---- days

double WTVacationRequestDaysNeeded(TDateTime begin, TDateTime end, double workdays, bool halfdayBegin,
                                   bool beginIsHalfdayHoliday)
{
    // An unset end is caught here too, as its day number lies below that of a set begin. With 5
    // working days a half day at the begin gives 4.5; if the begin is a half-day holiday, the 4.5
    // passed in stays 4.5.
    if (DayNumberOf(begin) <= 0 || DayNumberOf(begin) > DayNumberOf(end))
        return 0;
    // a half-day holiday counts one half already
    return halfdayBegin && !beginIsHalfdayHoliday ? workdays - 0.5 : workdays;
}

// ---- the dialog's state

TWTVacationRequestEditRights ReadWTVacationRequestEditRights()
{
    TWTVacationRequestEditRights r;
    r.edit = WTHasRight(kWTRightEditVacationrequest);
    r.create = WTHasRight(kWTRightCreateVacationrequest);
    r.forOthers = WTHasRight(kWTRightVacationrequestForOthers);
    r.editUsers = WTHasRight(kWTRightEditUsers);
    return r;
}

// Gathers what the state function needs, so that function gets its facts as plain values. What
// cannot be read for the entry keeps the default of the struct.
TWTVacationRequestEditFacts ReadWTVacationRequestEditFacts(const TWTVacationRequestEditEntry &entry,
                                                           const QString &vacationrequest_nr)
{
    TWTVacationRequestEditFacts f;
    const QString &user = entry.user_nr;
    const TDateTime begin = DateOf(entry.date_begin);
    const TDateTime end = DateOf(entry.date_end);
    const bool dated = DayNumberOf(begin) > 0;
    f.currentYear = YearOf(Today());
    // Without a begin the current year stands in, so the account type and the remaining vacation
    // can still be looked up.
    const int year = dated ? YearOf(begin) : f.currentYear;
    // True for a range such as December 2024 to January 2025: the second year's entitlement then
    // has to count as well.
    const bool plusNext = DayNumberOf(end) > 0 && YearOf(end) > year;
    f.vacationType = IsVacationAbsenceType(entry.absencetype_nr);
    f.accounttype = GetVacationAccountType(user, year);
    // Without the employment list or a begin, the working days stay 0 and no employment text
    // blocks the entry.
    if (gEmployments && dated) {
        if (begin <= end)
            f.workdays = gEmployments->GetNumberOfWorkDaysInRange(user, begin, end);
        f.beginIsHalfdayHoliday = gEmployments->IsHolidayHalfday(user, begin);
        f.employmentText = gEmployments->HasEmploymentGetText(user, begin);
    }
    // Two different limits apply: a new entry is held to the one for manual entries, an existing
    // one to the one for edits. At most one of them sets the message.
    if (dated) {
        if (entry.isNew && !IsManualEntryDateAllowed(begin))
            f.rangeMessage = GetManualEntryRangeMessage(begin);
        else if (!entry.isNew && !IsTimeEditDateAllowed(begin))
            f.rangeMessage = GetTimeEditRangeMessage(begin);
    }
    // Vacation is looked up only for a proper employee key; otherwise the days left stay 0.
    if (KLIsGuidKeyText(user)) {
        f.vacationLeft = GetVacationLeft(user, year, plusNext);
        // Added back by the state function: with 3 days left and 5 held by this request, 8 are
        // available, so changing it to 6 days leaves 2.
        if (entry.stored && f.accounttype == 1)
            f.ownVacationDays = GetAbsenceBlockVacationDays(vacationrequest_nr, user, year);
    }
    // The captures are copies. `user` is a reference into the entry, and the function is kept in
    // the facts, which may outlive that entry.
    f.formatVacation = [user, year](double value) { return FormatVacationValue(user, year, value); };
    f.offer = WTVacationRequestFactsFor(std::max(0, entry.state), user, entry.supervisor_nr, entry.supervisor2_nr,
                                        entry.approver_nr, entry.stored);
    const TSysConfiguration *config = KLSysConfiguration();
    f.hasCheckAndApprove = config && config->WTVacationRequestApprovementtype == wtvratCheckApprove &&
                           IsGUIDSet(config->WTVacationRequestFinalApprover_nr);
    return f;
}

// Has to be computed again after each change of the entry, since days, message, buttons and OK
// depend on each other. The order inside matters: the days come before the texts, and the message
// before the OK state.
TWTVacationRequestEditState WTVacationRequestEditStateOf(const TWTVacationRequestEditEntry &entry,
                                                         const TWTVacationRequestEditFacts &facts,
                                                         const TWTVacationRequestEditRights &rights)
{
    TWTVacationRequestEditState s;
    const int state = std::max(0, entry.state);
    const TDateTime begin = DateOf(entry.date_begin);
    const TDateTime end = DateOf(entry.date_end);
    const bool beginSet = DayNumberOf(begin) > 0;
    const bool endSet = DayNumberOf(end) > 0;

    s.days = WTVacationRequestDaysNeeded(begin, end, facts.workdays, entry.halfdayBegin, facts.beginIsHalfdayHoliday);
    if (beginSet && begin <= end)
        s.daysText = FormatFixed(s.days, 1) + QStringLiteral(" Tage");
    // Narrower than facts.vacationType: the remaining days show only for the one built-in type,
    // while the shortage check below covers the whole vacation category.
    s.remainingVisible = facts.accounttype == 1 && KLSameKey(entry.absencetype_nr, kWTAbsencetypeVacation.toString());
    if (s.remainingVisible && !s.daysText.isEmpty() && facts.formatVacation)
        s.remainingText = facts.formatVacation(facts.vacationLeft + facts.ownVacationDays - s.days);

    // The create right suffices only until the request is stored; from then on the edit right is
    // needed. Most of the enabled flags below build on this.
    const bool writes = rights.edit || (!entry.stored && rights.create);
    s.markModified = entry.changed && writes;
    const bool requested = state == wtasRequested;
    s.userEnabled = writes && requested && rights.forOthers;
    s.detailEnabled = writes && requested;
    s.approvalPanelEnabled = writes;
    // Uses userEnabled, so it must be set after it.
    s.editUserEnabled = rights.editUsers && IsGUIDSet(entry.user_nr) && s.userEnabled;
    s.supervisorsEnabled = writes && requested;
    s.approverVisible = facts.hasCheckAndApprove;
    s.rejectedByVisible = state == wtasRejected;
    s.approvedByVisible = state == wtasRequested || state == wtasApproved || state == wtasFeedbackRequired;
    s.checkedByVisible = state == wtasChecked && facts.hasCheckAndApprove;
    // The state in the facts is replaced by the entry's, so the buttons follow the state chosen
    // now.
    TWTVacationRequestFacts offer = facts.offer;
    offer.state = state;
    s.buttons = WTVacationRequestDialogOffer(offer);
    // Clears only what can be pressed; the visible buttons stay, so the panel appears greyed
    // instead of empty.
    if (!s.approvalPanelEnabled)
        s.buttons.enabled = {};

    s.userValid = IsGUIDSet(entry.user_nr);
    s.fromValid = beginSet;
    s.tillValid = endSet && end >= begin;
    s.typeValid = IsGUIDSet(entry.absencetype_nr);
    s.supervisorValid = IsGUIDSet(entry.supervisor_nr);
    s.tillMinDate = begin;

    // A missing employment takes precedence over the date limit, and neither is reported before a
    // begin is set.
    if (beginSet) {
        s.message = facts.employmentText;
        if (s.message.isEmpty())
            s.message = facts.rangeMessage;
    }
    const int beginYear = beginSet ? YearOf(begin) : 0;
    // The shortage check covers requests that begin in the current year and end no later than the
    // next. If the current year is 2025, a range from December 2025 to January 2026 is checked,
    // one that begins in 2026 is not.
    if (facts.vacationType && s.days > 0 && beginYear == facts.currentYear && endSet &&
        YearOf(end) <= facts.currentYear + 1) {
        const double left = facts.vacationLeft + facts.ownVacationDays;
        // The small tolerance keeps rounding in the doubles from refusing an exact fit: 5 days
        // needed with 5 left passes, 5.5 with 5 does not. The shortage text replaces an earlier
        // message.
        if (!(s.days <= left + 1e-9) && facts.formatVacation)
            s.message = WTAbsenceShortageText(facts.formatVacation(s.days), facts.formatVacation(left));
    }

    // An inverted range is as good as a missing end.
    s.okEnabled = writes && beginSet && s.tillValid && s.typeValid && s.userValid && s.supervisorValid &&
                  s.message.isEmpty() && entry.changed;
    s.cancelCaption = entry.changed ? QStringLiteral("Abbruch") : QStringLiteral("Schliessen");
    return s;
}

// ---- the approval buttons

bool WTVacationRequestApplyButton(TWTVacationRequestData &r, TWTVacationRequestCommand button,
                                  const QString &user_nr, TDateTime today, const QString &reason)
{
    // A zero lastchange marks a request never written; the record is left untouched.
    if (r.lastchange.days() == 0)
        return false;
    const TDateTime day = DateOf(today);
    switch (button) {
    // Clears the traces of a rejection but keeps who checked the request and when, so a check
    // before the approval stays on record.
    case C::Approve:
        r.approvementstate = wtasApproved;
        r.approvedby_nr = user_nr;
        r.date_approved = day;
        r.date_rejected = 0;
        r.rejectedcomment.clear();
        return true;
    case C::Check:
        r.approvementstate = wtasChecked;
        r.checkedby_nr = user_nr;
        r.date_checked = day;
        r.date_rejected = 0;
        r.rejectedcomment.clear();
        return true;
    // The person asking back is kept in approvedby_nr, with no approval date. The state function
    // shows the approved-by part in this state too.
    case C::Feedback:
        r.approvementstate = wtasFeedbackRequired;
        r.approvedby_nr = user_nr;
        r.date_approved = 0;
        r.date_rejected = 0;
        r.rejectedcomment = reason;
        return true;
    case C::Reject:
        r.approvementstate = wtasRejected;
        r.rejectedby_nr = user_nr;
        r.approvedby_nr.clear();
        r.date_approved = 0;
        r.date_rejected = day;
        r.rejectedcomment = reason;
        return true;
    // Takes back approval and check together, so a two-step approval starts again from the
    // beginning.
    case C::Retract:
        r.approvementstate = wtasRequested;
        r.approvedby_nr.clear();
        r.checkedby_nr.clear();
        r.date_checked = 0;
        r.date_approved = 0;
        r.date_rejected = 0;
        r.rejectedcomment.clear();
        return true;
    case C::Delete:
        break;
    }
    return false;
}

// ---- the save

bool WTVacationRequestStepOf(int loadedState, int chosenState, TWTVacationRequestCommand &step)
{
    // `step` is assigned only when the result is true; callers must not use it otherwise.
    if (loadedState == chosenState)
        return false;
    switch (chosenState) {
    case wtasRequested: step = C::Retract; return true;
    case wtasApproved: step = C::Approve; return true;
    case wtasRejected: step = C::Reject; return true;
    case wtasFeedbackRequired: step = C::Feedback; return true;
    case wtasChecked: step = C::Check; return true;
    default: return false;
    }
}

namespace {

// Names the workflow right to ask for before a step runs. It has to stay in line with runStep,
// which carries out the same step.
TWTWorkflowAction actionOf(TWTVacationRequestCommand step)
{
    switch (step) {
    case C::Approve: return TWTWorkflowAction::VacationApprove;
    case C::Reject: return TWTWorkflowAction::VacationReject;
    case C::Feedback: return TWTWorkflowAction::VacationFeedback;
    case C::Retract: return TWTWorkflowAction::VacationReset;
    case C::Check: return TWTWorkflowAction::VacationCheck;
    case C::Delete: break;
    }
    return TWTWorkflowAction::VacationCancel;
}

// The decision fields as stored: the step writes them itself.
void keepStoredDecision(TWTVacationRequestData &r, const TWTVacationRequestData &stored)
{
    r.approvementstate = stored.approvementstate;
    r.approvedby_nr = stored.approvedby_nr;
    r.date_approved = stored.date_approved;
    r.rejectedby_nr = stored.rejectedby_nr;
    r.date_rejected = stored.date_rejected;
    r.rejectedcomment = stored.rejectedcomment;
    r.checkedby_nr = stored.checkedby_nr;
    r.date_checked = stored.date_checked;
}

// Works on the stored request by its key, so the record must be written first. The reason goes
// only to reject and feedback.
bool runStep(const TKLItemChangedReceiver *owner, TWTVacationRequestCommand step, const QString &key,
             const QString &reason)
{
    switch (step) {
    case C::Approve: return ApproveVacationRequest(owner, key, Now());
    case C::Reject: return RejectVacationRequest(owner, key, reason, Now());
    case C::Feedback: return SetVacationRequestFeedbackRequired(owner, key, reason);
    case C::Retract: return ResetVacationRequest(owner, key);
    case C::Check: return MarkVacationRequestChecked(key, Now());
    case C::Delete: break;
    }
    return false;
}

bool participantsChanged(const TWTVacationRequestData &a, const TWTVacationRequestData &b)
{
    return !KLSameKey(a.supervisor_nr, b.supervisor_nr) || !KLSameKey(a.supervisor2_nr, b.supervisor2_nr) ||
           !KLSameKey(a.approver_nr, b.approver_nr);
}

} // namespace

bool SaveWTVacationRequest(const TKLItemChangedReceiver *owner, QWidget *ownerForm,
                           TWTObjectVacationrequestDB &object, bool isNew)
{
    TWTVacationRequestData &f = object.fields;
    // A copy, so the comparisons below keep their basis whatever the write does to the object's
    // own snapshot.
    const TWTVacationRequestData stored = object.fields_unmodified;
    // A request counts as new by the caller's flag or by never having been written; either way its
    // loaded state is taken as requested.
    const bool fresh = isNew || stored.lastchange.days() == 0;
    const int loadedState = fresh ? int(wtasRequested) : stored.approvementstate;
    const int chosenState = f.approvementstate;
    const QString key = f.vacationrequest_nr;
    if (!KLIsGuidKeyText(key))
        return false;
    if ((!WTHasRight(kWTRightEditVacationrequest) && !(fresh && WTHasRight(kWTRightCreateVacationrequest))) ||
        (fresh && !KLSameKey(f.user_nr, KLCurrentUserNr()) && !WTHasRight(kWTRightVacationrequestForOthers))) {
        WriteLog(QStringLiteral("Urlaubsantrag %1 nicht gespeichert: keine Berechtigung").arg(key));
        return false;
    }
    TWTVacationRequestCommand step{};
    const bool stepping = !fresh && WTVacationRequestStepOf(loadedState, chosenState, step);
    // Must be taken before keepStoredDecision, which overwrites the comment with the stored one.
    const QString reason = f.rejectedcomment;
    if (stepping) {
        // Asked before anything is written: a refused step writes nothing.
        const QString me = KLCurrentUserNr();
        // The relation is judged by the stored participants: someone entered as supervisor in this
        // same save does not count yet. The check of `me` keeps an unset user from matching an
        // unset field.
        const bool related = IsGUIDSet(me) && (KLSameKey(me, stored.supervisor_nr) ||
                                               KLSameKey(me, stored.supervisor2_nr) || KLSameKey(me, stored.approver_nr));
        if (!WTCheckWorkflowRight(actionOf(step), stored.user_nr, true, ownerForm, related))
            return false;
        // With requested stored and approved chosen, the record is written as requested and the
        // approval is left to runStep.
        keepStoredDecision(f, stored);
    } else if (fresh) {
        f.approvementstate = wtasRequested;
    }
    // With no step to run, a new supervisor leads to a notice, while a change of the dates alone
    // does not.
    const bool notify = fresh || (!stepping && (participantsChanged(f, stored) || chosenState != loadedState));

    // Times are cut off before the years are compared and the record is written.
    f.date_begin = DateOf(f.date_begin);
    f.date_end = DateOf(f.date_end);
    // A new request from December 2025 to January 2026 needs an account for 2026; the lookup
    // prevents a second one. Without a configuration the account gets type 1.
    if (fresh && DayNumberOf(f.date_end) > 0 && DayNumberOf(f.date_begin) > 0 &&
        YearOf(f.date_end) > YearOf(f.date_begin) && !HasVacationAccount(f.user_nr, YearOf(f.date_end))) {
        const TSysConfiguration *config = KLSysConfiguration();
        CreateVacationAccount(f.user_nr, YearOf(f.date_end), config ? int(config->WTVacationAccounttype) : 1, 0, 0,
                              0);
    }
    // Nonzero means the write failed; then no step runs and nobody is notified.
    if (object.WriteToDB(true) != 0)
        return false;
    bool ok = true;
    // A failing step does not undo the write. The object is still read again and the change
    // announced, and only the result tells the caller.
    if (stepping) {
        ok = runStep(owner, step, key, reason);
    } else if (notify && f.approvementstate == wtasRequested) {
        NotifySupervisorsToCheckVacationRequest(key);
        NotifySubstituteOfVacationRequest(key);
        NotifyVacationRequestNotifyUser(key);
        NotifyWorkgroupLeadersOfVacationRequest(key);
        NotifyDepartmentSupervisorsOfVacationRequest(key);
    }
    // What is stored now (a step wrote the decision) is what the dialog shows.
    if (object.ReadFromDB(key) == 0)
        object.TakeSnapshot();
    WTItemChanged(klitVacationRequest, klicsUpdateAndKeepSelection, key);
    // Absences are announced too, because an approval or its retraction changes them.
    WTItemChanged(klitAbsence, klicsUpdateAndKeepSelection, key);
    return ok;
}

} // namespace kl
