/*
 * Fills the hooks through which other work-time views create lists and open dialogs that they do
 * not know themselves. The call only stores lambdas; lists, dialogs and queries come into being
 * when a view invokes its hook. It therefore has to run before those views need them.
 */
#include "wtaccountsregistry.h"

#include "wtabsenceedit.h"
#include "wtabsencelist.h"
#include "wtabsenceplan.h"
#include "wtvacationaccountedit.h"
#include "wtvacationaccountlist.h"
#include "wtemploymentcheck.h"
#include "wtemploymentedit.h"
#include "wtvacationrequestedit.h"
#include "wtvacationrequeststates.h"

#include <QApplication>

namespace kl {

void KLRegisterWTAccountDialogs()
{
    // "Urlaub eintragen" of the vacation-account list: a new block without dates
    WTNewAbsenceOpener() = [](QWidget *owner, QString &key, const QString &user_nr, const QString &absencetype_nr) {
        return ShowAbsenceNew(owner, key, user_nr, 0, 0, absencetype_nr);
    };
    // the vacation days of the account's year and of the year before
    TWTVacationAbsenceListHook &hook = WTVacationAbsenceListHook();
    // The list is only set up here. Its rows come with the read hook, once employee, year and
    // types are known.
    hook.create = [](QWidget *parent, const TWTVacationAbsenceListSetup &setup) -> QWidget * {
        auto *list = new TqvWTTreeAbsencesList(parent);
        list->SetTreeGUID(setup.treeGuid);
        list->SetObjectname(setup.objectname);
        list->SetViewMode(klablvmYear);
        list->SetColumnsAvailable({klalcDate, klalcAbsencename});
        list->SetGroupBy(klgbalAbsencetype);
        list->SetReadOnly(setup.readOnly);
        return list;
    };
    hook.read = [](QWidget *widget, const TWTVacationAbsenceListMaster &master) {
        // A widget of another class gives null and is left alone.
        auto *list = qobject_cast<TqvWTTreeAbsencesList *>(widget);
        if (!list)
            return;
        // The hook can be called again for the same list, so initialising is done once. The
        // filters have to be set before Read, which works with them.
        if (!list->IsInitialized())
            list->Initialize(0);
        list->SetMasterUser_nr(master.user_nr);
        list->SetFilterDate(klfdDateUserdefined);
        list->SetFilterYear(master.year);
        list->SetFilterAbsencetype_Nr(master.absencetype_nrs);
        list->Read();
    };
    // the team plan's request decisions: the steps the request offers the signed-in user
    WTAbsencePlanRequestCommandHook() = [](const TWTAbsencePlanRequestQuery &q) {
        using enum absenceplan::TqvWTTreeAbsencesTeamPopupmenuCommand;
        // The empty start value is never evaluated: each listed command assigns a step, and any
        // other command returns an answer with default values.
        TWTVacationRequestCommand step{};
        switch (q.command) {
        case pmcabtVacationrequestApprove: step = TWTVacationRequestCommand::Approve; break;
        case pmcabtVacationrequestReject: step = TWTVacationRequestCommand::Reject; break;
        case pmcabtVacationrequestFeedbackRequired: step = TWTVacationRequestCommand::Feedback; break;
        case pmcabtVacationrequestRetract: step = TWTVacationRequestCommand::Retract; break;
        default: return TWTAbsencePlanRequestCommand{};
        }
        // Visible and enabled come from one offer, so both judge the same state and the same
        // persons of the request.
        const TWTVacationRequestOffer offer = WTVacationRequestOffer(
            WTVacationRequestFactsFor(q.state, q.user_nr, q.supervisor_nr, q.supervisor2_nr, q.approver_nr));
        return TWTAbsencePlanRequestCommand{offer.IsVisible(step), offer.IsEnabled(step)};
    };
    // ... and the request dialog it opens
    WTAbsencePlanRequestDialogs() = {
        [](QWidget *owner, QString &key, const QString &user_nr, TDateTime date_begin) {
            return ShowVacationRequestNew(owner, key, user_nr, date_begin, 0, QString());
        },
        [](QWidget *owner, const QString &vacationrequest_nr) { return ShowVacationRequestEdit(owner, vacationrequest_nr); }};
    // the employee dialog's check: a new employment when the employee has none valid today
    WTEmploymentDialogHook().set([](const QString &user_nr, QString &employment_nr) {
        // The hook passes no owner widget, so the active window takes that part; both dates are
        // left unset.
        return ShowEmploymentNew(QApplication::activeWindow(), employment_nr, user_nr, 0, 0);
    });
}

} // namespace kl
