#pragma once
// The project tree with actions, without widgets: whether an action may run
// now, the values each dialog opens with, the assignments of the employees
// picked for a project, and the documents made of files dropped on the tree.
// The tree (projectstreeext.h of the project views) takes its facts when an
// action runs and opens the dialogs with what these rules say.

#include "projecttreeenabling.h"
#include "treerecords_projects.h"

#include "klincludes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kl {

class TKLADConnection;

// The actions of the tree with actions that open a dialog or a picker.
enum class TKLProjectTreeExtAction : quint8 {
    EditClient, EditUser, New, NewClient, AssignUser, AssignClient, Edit,
    NewProjectitem, NewNote, NewDocument, NewTodo, NewHistory
};

// The tree as an action finds it when it runs.
struct TKLProjectTreeExtFacts {
    TKLProjectTreeRights rights;       // the signed-in user's
    bool readOnly = false;
    bool disabledNew = false;          // klopActionDisabledNew
    bool disabledEdit = false;         // klopActionDisabledEdit
    bool editClientEnabled = false;    // the tree's rule of pmcprEditClient now
    QString masterClient_nr;
    QString masterParentProject_nr;
    QString selectedProject_nr;        // SelectedProject_Nr
    QString selectedClient_nr;         // SelectedClient_Nr
    QString selectedUser_nr;           // SelectedUser_Nr
    // the focused project node's record (SelectedData); none without one
    std::optional<TProjectRec> selectedData;
};

// Whether the action may run on the key: its right, a writable tree and,
// where the tree's options can disable it, not disabled; assigning needs a
// key; editing a client also needs the tree's rule of the command. Refused
// actions show nothing.
bool KLProjectTreeExtAllowed(TKLProjectTreeExtAction action, const TKLProjectTreeExtFacts &facts,
                             const QString &key = QString());

// ---- what the dialogs open with

// The presets of a new project: the tree's master client and main project;
// a focused project gives its client and its creating workgroup, and its
// main project as the parent, the latter only when the key coming in was a
// set key (a new subproject of the focused one's main project).
struct TKLProjectTreeNewProject {
    QString client_nr;
    QString parent_project_nr;
    QString workgroup_nr;
};
TKLProjectTreeNewProject KLProjectTreeExtNewProject(const TKLProjectTreeExtFacts &facts, const QString &incomingKey);

// The owner of a new note: the project when one is selected, else the client.
TqvKLTreeNotesObject KLProjectTreeExtNoteKind(const TKLProjectTreeExtFacts &facts);

// The priority of a new task made from the tree.
inline constexpr int kProjectTreeNewTodoPriority = 3;

// The texts of the pickers of the assignments.
QString KLProjectTreeAssignUserTitle();
QString KLProjectTreeAssignUserText();
QString KLProjectTreeAssignClientTitle();
QString KLProjectTreeAssignClientText();

// ---- assigning employees

// One assignment to write: the user on the project, with or without the
// price-group question and the notification of the user.
struct TKLProjectTreeAssignment {
    QString user_nr;
    QString project_nr;
    bool askPricegroup = false;
    bool notify = false;
};
// The assignments of the users picked (keys joined by ";", in their order):
// each user on the project, asking for the price group and notifying him,
// and, when the project is a subproject (its parent is another project), on
// the main project without either. Texts that are no key are left out.
std::vector<TKLProjectTreeAssignment> KLProjectTreeExtAssignments(const QString &project_nr,
                                                                  const QString &parent_project_nr,
                                                                  const QString &pickedUsers);
// Reads the project's parent and writes the assignments of the users picked
// (AssignUserToProject); the number of assignments written. Nothing without
// a project key or users.
int KLProjectTreeExtAssignUsers(void *owner, const QString &project_nr, const QString &pickedUsers,
                                TKLADConnection *adc = nullptr);

// ---- files dropped on the tree

// A file dropped: the path (a link's target) and the link's arguments.
struct TKLProjectTreeDroppedFile {
    QString path;
    QString parameter;
};
// Where a dropped file goes: the selected project, else the selected client.
struct TKLProjectTreeDropTarget {
    QString project_nr;
    QString client_nr;
    bool usable() const;
};
// The message and caption when neither a project nor a client is selected.
QString KLProjectTreeDropNoTargetText();
QString KLProjectTreeDropNoTargetCaption();

// Offers the dropped files to the document dialog, each in its own dialog
// in the order of the drop; the target is read again before each file. A
// cancelled dialog skips only its file; a file that is no longer there is
// skipped without a dialog. Without a target the information message is
// shown and nothing is offered. The number of documents saved.
int KLProjectTreeExtDropFiles(void *owner, const std::vector<TKLProjectTreeDroppedFile> &files,
                              const std::function<TKLProjectTreeDropTarget()> &target,
                              const std::function<bool(const TKLProjectTreeDroppedFile &file,
                                                       const TKLProjectTreeDropTarget &target)> &dialog);

} // namespace kl
