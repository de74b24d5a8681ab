#pragma once
// What the project tree's commands do to the selected nodes, without widgets:
// a value stored for every selected project (state, progress, priority, ...;
// each through its store routine of the model, the node records updated in
// place), the archive, the deletion of the selected projects and of the
// selected users' assignments, the comment and colour of the focused project
// and the assignments of users and clients. They fill the dispatcher's hooks
// (KLInstallProjectTreeSelectionServices) and work on a host that gives them
// the records of the nodes.
//
// Every value is checked per project when it is stored: the command's rule
// for that node (KLProjectTreeSetterAllowed, "Projekt bearbeiten" included),
// and a deletion the right for projects of another person in charge; a
// project refused stays as it is and is named in one notice at the end.

#include "projecttreecommandsrun.h"

#include "kl_hook.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kl {

// The tree as the selection's operations see it: the dispatcher's host with
// the records of its nodes, which the operations change in place.
class TKLProjectTreeNodeHost : public TKLProjectTreeCommandHost {
public:
    // The records of the selected nodes, in tree order.
    virtual std::vector<TProjectRec *> SelectedRecs() = 0;
    // The records of the project-level nodes of the project, in tree order.
    virtual std::vector<TProjectRec *> ProjectRecs(const QString &project_nr) = 0;
    // The records of the project-level nodes below the project's nodes.
    virtual std::vector<TProjectRec *> ProjectChildRecs(const QString &project_nr) = 0;
    // The record of the focused node; nullptr without focus.
    virtual TProjectRec *FocusedRec() = 0;
    // Cancels the project in the database (the tree's DeleteByNrInDB).
    virtual bool DeleteProjectInDB(const QString &project_nr);
    // The nodes of the project leave the view with their children; true when one did.
    virtual bool RemoveProjectNodes(const QString &) { return false; }
    // The node after the record's node among its siblings is kept for FocusKept.
    virtual void KeepNextSibling(const TProjectRec &) {}
    // The kept node (when it is still there) receives the focus and the selection.
    virtual void FocusKept() {}
    // A project-level node of the type is being deleted: the tree's counters go down by one.
    virtual void CountDeleted(TProjectNodeType) {}
    // The progress of a run over the selection (OnProgress of the tree).
    virtual void Progress(TqvKLReadProgress, int /*position*/, int /*count*/) {}
    // Whether Escape is held down now (the desktop's keyboard).
    virtual bool EscapePressed();
    // After a deletion: the status and the base's after-read hook.
    virtual void AfterDelete() {}
    // The tree and the other open trees are told that the project changed
    // (this tree, whose records are updated in place, is not).
    virtual void Broadcast(const QString &project_nr);
    // Writes the projects read to a file (the tree's ExportToFile); false when nothing was written.
    virtual bool ExportList(TKLExportmode, QString &) { return false; }
    // The status report of the project (or client) by e-mail (the tree's SendEmailReport).
    virtual bool SendEmailReport(const QString &) { return false; }
};

// The rights the selection's operations ask for besides those of the command rules.
namespace projecttreerights {
inline constexpr char16_t ContactsView[] = u"{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}"; // Kontakte anzeigen
} // namespace projecttreerights

// Whether the command may store its value on the node: a node of the kind
// the command changes, an editable tree, "Projekt bearbeiten" and the right of
// the value (state, progress, archive, person in charge, workgroup, price
// table); the security level only up to the user's own.
bool KLProjectTreeSetterAllowed(TqvKLTreeProjectsPopupmenuCommand command, const TProjectRec &rec,
                                const TKLProjectTreeLook &look, const QString &data = QString());

// The hook SetOnSelection of the dispatcher: the value of the call's data
// stored for each selected node the command changes. True when at least one
// node took it.
bool KLProjectTreeSetOnSelection(TKLProjectTreeCommandHost &host, const TKLProjectTreeCommandCall &call);

// The state for each selected project; a main project asks whether its live
// subprojects take it too. A project closed, billed or released gets the end
// of its last live time entry as its finished date. The number of projects changed.
int KLProjectTreeSetProjectstateOfSelected(TKLProjectTreeNodeHost &host, const TKLProjectTreeLook &look, int state);
// Archives the selected projects on the date (0: takes them out of the
// archive) after the questions; the node and its project-level children take
// the date. The number of projects changed.
int KLProjectTreeSetArchivedOfSelected(TKLProjectTreeNodeHost &host, const TKLProjectTreeLook &look, TDateTime date);

// The questions of the deletion.
QString KLProjectTreeDeleteQuestion(int count, const QString &projectname);
QString KLProjectTreeDeleteUsersQuestion(int count, const QString &username);
// The notice naming the projects that were not deleted, each with its reason.
QString KLProjectTreeNotDeletedText(const QStringList &lines);

// Deletes the selected projects after the question (ask) and the delete
// code: each through DeleteProjectInDB, which refuses without "Projekt
// löschen"; a project of another person in charge only with "Projekte anderer
// Mitarbeiter löschen", the master main project never. The next sibling of
// the last one handled is focused. False when nothing was selected or the
// user said no; else the result of the last deletion.
bool KLProjectTreeDeleteSelected(TKLProjectTreeNodeHost &host, const TKLProjectTreeLook &look, bool ask);

// Cancels the assignment (a key that is no GUID runs no statement).
bool KLProjectTreeDeleteUserProjectByNrInDB(const QString &userproject_nr);
// Takes the selected users' assignments off their projects after the
// question; the nodes stay, shown as removed. False when none was selected
// or the user said no; else the result of the last one.
bool KLProjectTreeDeleteSelectedUsers(TKLProjectTreeNodeHost &host, const TKLProjectTreeLook &look, bool ask);

// The dialogs this part opens, unset until their parts fill them: unset, a
// dialog answers "cancelled" (false) and nothing is written.
struct TKLProjectTreeSelectionDialogs {
    // The colour picker, preset with the colour; true with a colour chosen.
    std::function<bool(void *owner, TKLNodeColor &color)> PickColor;
    // The user picker for an assignment to the project (unset: the notifier's
    // user picker of every live user); true with a user chosen.
    std::function<bool(void *owner, const QString &project_nr, QString &user_nr)> PickUser;
    // The client picker for a project without client; true with a client chosen.
    std::function<bool(void *owner, QString &client_nr)> PickClient;
    // The reminder dialog for a new reminder on the object of the table
    // ("projects", "clients", "users") with its text; true when saved.
    std::function<bool(void *owner, const QString &objecttext, const QString &tablename, const QString &object_nr)>
        AddReminder;
};
THookSlot<TKLProjectTreeSelectionDialogs> &KLProjectTreeSelectionDialogsHook();

// The hook AskAndStore: the comment (asked preset with the data) or the
// colour (the picker) of the focused project.
bool KLProjectTreeAskAndStore(TKLProjectTreeCommandHost &host, const TKLProjectTreeCommandCall &call);
// The hook Assignments: a user assigned to the focused project, a client to
// the focused main project, the selected users' assignments removed.
bool KLProjectTreeAssignments(TKLProjectTreeCommandHost &host, const TKLProjectTreeCommandCall &call);
// The hook Other: the Excel export of the list (the file then opened with
// the desktop) and the status report by e-mail; a reminder is not run here.
bool KLProjectTreeOtherCommand(TKLProjectTreeCommandHost &host, const TKLProjectTreeCommandCall &call);
// DeleteClientByNrInDB: the client cancelled with its projects (needs "Kunde löschen").
bool KLProjectTreeDeleteClientByNrInDB(const QString &client_nr);

// Fills the hooks SetOnSelection, AskAndStore, Assignments, Other and DeleteClient.
void KLInstallProjectTreeSelectionServices(TKLProjectTreeCommandServices &services);

} // namespace kl
