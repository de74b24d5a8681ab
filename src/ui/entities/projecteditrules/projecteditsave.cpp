/*
 * Saves a project the dialog has already filled in and reports what happened as flags in one
 * result. Control runs in a fixed order: rights, stored minutes, an optional question, the write,
 * then the follow-up work on the stored project, and last the broadcasts. The fields are compared
 * with a copy of the loaded values, and those comparisons decide on the notifications, the move
 * and the list broadcast. Only a missing right or a failed write returns early; later steps record
 * their outcome in their own flags and leave ok true.
 */
#include "projecteditsave.h"

#include "projecteditdata.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "objectnames.h"
#include "projectops.h"
#include "projectstate.h"
#include "projecttreeenabling.h"
#include "rights.h"
#include "runningentry.h"
#include "sysconfiguration.h"
#include "users.h"
#include "workgroupprojects.h"

namespace kl {

namespace {

// Letter case is ignored, so the same key written differently counts neither as another parent nor
// as a move.
bool sameProjectEditKey(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The right of the save as it runs: a saved project needs "Projekt bearbeiten",
// must not be archived and must be within the user's security level; a new one
// needs a creation right for its kind.
bool projectEditMayWrite(const TKLObjectProjectDB &project, bool isNew)
{
    const TKLProjectData &r = project.fields;
    const auto right = [](const char16_t *key) { return QString::fromUtf16(key); };
    if (isNew) {
        // A project that names itself as parent is a main project, just like one without a parent.
        // ProjectNew covers both kinds, the second right only the kind at hand.
        const bool isMain = r.parent_project_nr.isEmpty() || sameProjectEditKey(r.parent_project_nr, r.project_nr);
        return KLHasAnyRight({right(projecttreerights::ProjectNew),
                              right(isMain ? projecttreerights::ProjectNewMain : projecttreerights::ProjectNewSub)});
    }
    // The archived flag comes from the loaded fields: a save that itself sets the flag is still
    // allowed, while a project loaded as archived is refused whatever fields now holds.
    return KLHasRight(right(projecttreerights::ProjectEdit)) && project.fields_unmodified.archived == 0 &&
           KLCheckSecuritylevel(nullptr, klslkProject, r.project_nr, false);
}

// The minutes booked on the project as stored now (bookings change them while the dialog is open).
int projectEditStoredMinutes(const QString &project_nr, int fallback, TKLADConnection *adc)
{
    if (!KLKeyUsable(project_nr, u"Projekt speichern", TKLKeyUse::MustBeSet))
        return fallback;
    const auto q = KLDBOpenSQLParams(QStringLiteral("select minutesneeded from projects where project_nr = :p_project "),
                                     {{QStringLiteral("p_project"), project_nr}}, true, adc);
    // A failed query and a project without a row both keep the caller's value, so the minutes
    // never drop to 0 just because nothing could be read.
    if (!q || !q->Active() || q->IsEmpty())
        return fallback;
    q->First();
    return q->Fields(0).AsInteger();
}

} // namespace

QString KLProjectEditReminderText(const QString &project_nr)
{
    return KLGetProjectname(project_nr, true, true);
}

TKLProjectEditSaveResult KLProjectEditSaveProject(TKLObjectProjectDB &project, const TKLProjectEditSaveRequest &request)
{
    TKLProjectEditSaveResult result;
    TKLProjectData &r = project.fields;
    if (!projectEditMayWrite(project, request.isNew)) {
        result.refused = true;
        return result;
    }
    // What the project was as loaded; the write leaves fields_unmodified alone,
    // a copy keeps that independent of it.
    const TKLProjectData loaded = project.fields_unmodified;
    // A booking made meanwhile by someone else is no change of the dialog's.
    result.changed = request.isNew || project.HasChanged();
    // Must stay below the HasChanged call. With 60 minutes loaded and 90 stored by now,
    // minutesneeded becomes 90 here, while changed keeps the answer worked out before.
    if (!request.isNew && r.hastimeaccount)
        r.minutesneeded = projectEditStoredMinutes(r.project_nr, r.minutesneeded, project.adc);

    if (request.beforeWrite)
        request.beforeWrite();

    if (result.changed) {
        const bool isSub = IsGUIDSet(r.parent_project_nr) && !sameProjectEditKey(r.parent_project_nr, r.project_nr);
        // Stays true when nobody is asked, so the write then receives false; only the answer No
        // turns its argument into true. The result flag repeats the three conditions, because true
        // alone does not mean that a team was there to join.
        bool addUsers = true;
        // Asked before the write opens its transaction.
        if (request.isNew && r.teamproject && isSub)
            addUsers = AskMainProjectUsersJoin(request.owner, r.parent_project_nr, &result.teamQuestionAsked);
        result.mainProjectUsersAdded = request.isNew && r.teamproject && isSub && addUsers;
        result.writeResult = project.WriteToDBKeepMinutes(!addUsers);
        // Leaves before the snapshot is renewed, so the object still differs from it and a second
        // attempt writes again.
        if (result.writeResult != KLObjResultOk)
            return result;
        result.written = true;
    }
    // Reached without a write too, when nothing had changed; written tells the two cases apart.
    result.ok = true;
    const QString key = r.project_nr;
    const TSysConfiguration *config = KLSysConfiguration();

    if (r.teamproject)
        result.workgroupAssigned = AssignProjectToWorkgroup(key, r.created_workgroup_nr, false,
                                                            config && config->AssignNewWorkgroupProjectToUsers);

    result.stateChanged = r.state != loaded.state;
    result.progressChanged = r.progress != loaded.progress;
    // The sub-projects are set only when this save changed the state. Saving a main project with
    // its state untouched leaves differing sub-projects as they are.
    if (result.stateChanged && request.isMainProjectWithSubprojects)
        result.subprojectsStateSet = SetSubprojectsState(request.owner, key, r.state, true);
    if (result.stateChanged)
        SendStateChangeNotification(request.owner, key, QString());
    if (result.progressChanged)
        SendProgressNotification(request.owner, key, QString());

    // A new sub-project goes behind its main project's others; a saved project
    // moves when its client or main project changed.
    const bool isMain = r.parent_project_nr.isEmpty() || sameProjectEditKey(r.parent_project_nr, key);
    // A new main project gives false and a new sub-project true. For a saved project, a change of
    // client alone is enough, even if the parent stays the same.
    result.clientOrParentChanged = request.isNew ? !isMain
                                                 : !sameProjectEditKey(r.client_nr, loaded.client_nr) ||
                                                       !sameProjectEditKey(r.parent_project_nr, loaded.parent_project_nr);
    if (result.clientOrParentChanged)
        result.moved = MoveProjectToParent(request.owner, key, r.parent_project_nr, r.client_nr);

    // Taken after the write and the move, so the next HasChanged measures from the state this save
    // ended with.
    project.UnmodifiedData = project.ToJSONString();

    if (config && config->ModuleActiveReminders && request.writeReminders) {
        request.writeReminders(KLProjectEditReminderText(key));
        result.remindersWritten = true;
    }

    KLProjectEditStoreLastChoices(r);

    // The project is already stored here, so the note cannot undo anything: ok stays true and the
    // broadcasts below still go out. The page comes to front first, so that it is visible behind
    // the message.
    if (request.workgroupsPageVisible && !KLProjectWorkgroupAssigned(key, project.adc)) {
        if (request.showWorkgroupsPage)
            request.showWorkgroupsPage();
        ShowMessageOwner(request.owner, QStringLiteral("Bitte ordnen Sie dem Projekt mindestens eine Arbeitsgruppe zu."),
                         QStringLiteral("Pflichteingabe"), TMsgDlgType::mtInformation);
        result.workgroupMissing = true;
    }

    if (request.beforeBroadcasts)
        request.beforeBroadcasts();
    // The list is reread before the project itself is announced, so the selection kept by the
    // second broadcast is applied to a list that already has the new order.
    if (result.clientOrParentChanged) {
        KLItemChanged(klitProject, klicsRereadList, r.parent_project_nr, QString(), request.sender);
        result.broadcastList = true;
    }
    KLItemChanged(klitProject, klicsUpdateAndKeepSelection, key, QString(), request.sender);
    result.broadcastProject = true;
    if (IsActiveProject(key)) {
        KLItemChanged(klitStatus, klicsRereadItem, QString(), QString(), request.sender);
        KLItemChanged(klitStatus, klicsNone, QString(), QString(), request.sender);
        result.broadcastStatus = true;
    }
    return result;
}

} // namespace kl
