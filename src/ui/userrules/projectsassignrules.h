#pragma once
// The project list with check boxes that assigns projects to employees or to
// workgroups, without widgets: the nodes as kinds and check states, the
// states a read gives them from the stored assignments, the cascade one
// check change runs (which nodes change with it, what is asked and what is
// written), the extra condition of the read and the count label.
//
// The cascade writes through a writer: the default one writes to the main
// connection, tests may record instead. Every key passes the GUID test; the
// filter lists are split into tokens and a token that is no GUID key is
// skipped. Values reach the statements as bound parameters.

#include "klincludes.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace kl {

enum TqvKLAssignmode : quint8 { klamUser, klamWorkgroup };
enum TqvKLFilterMode : quint8 { klpafmAll, klpafmAlreadyAssigned, klpafmNotAssigned };

// The check states of the list; the two disabled states mark assignments this
// list may not change.
enum TProjectsAssignState : quint8 {
    klpasUnchecked,
    klpasChecked,
    klpasMixed,
    klpasDisabledUnchecked,
    klpasDisabledChecked
};

bool ProjectsAssignIsDisabled(TProjectsAssignState state);

struct TProjectsAssignNode {
    TProjectNodeType nodetype = ntProject;
    QString project_nr;
    QString parent_project_nr;
    QString incharge_nr;
    QString mainworkgroup_nr;
    bool teamproject = false;
    bool hasCheckbox = true;
    TProjectsAssignState state = klpasUnchecked;
    int parent = -1;
    QList<int> children;
};

// A project node as the project list's row gives it.
TProjectsAssignNode ProjectsAssignProjectNode(TProjectNodeType type, const QString &projectNr,
                                              const QString &parentProjectNr, bool teamproject,
                                              const QString &inchargeNr = QString());

// The nodes in tree order (a parent before its children).
struct TProjectsAssignTree {
    QList<TProjectsAssignNode> nodes;
    // Appends the node under the parent (-1: at the root); its index.
    int add(TProjectsAssignNode node, int parent = -1);
};

// What a cascade writes: assign or remove the project for one target.
struct TProjectsAssignWriter {
    std::function<bool(const QString &projectNr, const QString &targetNr)> assign;
    std::function<bool(const QString &projectNr, const QString &targetNr)> remove;
};

struct TProjectsAssignContext {
    TqvKLAssignmode mode = klamUser;
    TKLWorkgroupMode workgroupMode = klwmOff;
    QStringList targets;               // employees (user mode) or workgroups
    QString currentUserNr;             // the signed-in user
    QString masterWorkgroupNr;         // the host's workgroup (workgroup mode)
    bool notifyUsers = false;          // NotifyUsers
    bool assignToAllUsers = false;     // WorkgroupAssignProjectToAllUsers
    void *owner = nullptr;
    TProjectsAssignWriter writer;      // unset: ProjectsAssignDatabaseWriter
};

// The writes to the main connection: user mode AssignUserToProject and the
// cancel of the employee's live assignments of the project; workgroup mode
// AssignProjectToWorkgroup and, to remove, multi-workgroup mode cancels the
// workgroup's live link, single-workgroup mode gives the project to the
// workgroup "Standard"; with assignToAllUsers also the live assignments of
// the workgroup's live members are cancelled (one transaction with it).
TProjectsAssignWriter ProjectsAssignDatabaseWriter(const TProjectsAssignContext &context);

// The state a parent takes from its children: all ticked → checked, none →
// unchecked, else mixed; disabled children do not count (all disabled: the
// node keeps its state).
TProjectsAssignState ProjectsAssignChildState(const TProjectsAssignTree &tree, int index);

// The states a read gives the nodes from the assigned project keys, visiting
// the nodes from the last to the first (children before their parents).
// employeeNr is the first employee (empty in workgroup mode, so only
// projects without a person in charge count as his). After each node the
// pass asks `stop` with the number of nodes visited; when it answers true the
// pass ends there (the nodes not visited keep their states) and the result
// is false.
bool ProjectsAssignInitialStates(TProjectsAssignTree &tree, const QSet<QString> &assignedProjectNrs,
                                 const QString &employeeNr, const std::function<bool(int visited)> &stop = {});

// Whether the node may be changed for the target: a team project, or in user
// mode a project whose person in charge is both the signed-in user and the
// target employee.
bool ProjectsAssignMayChange(const TProjectsAssignNode &node, const TProjectsAssignContext &context,
                             const QString &targetNr);

// The check of a change before it is made (DoChecking): in multi-workgroup
// mode a workgroup may not be unticked from a project whose main workgroup it
// is (error "Diese Arbeitsgruppe ist derzeit die Hauptarbeitsgruppe des
// Projekts und kann nicht abgewählt werden."). selectedWorkgroupNr: the
// first selected node of a linked workgroup list (empty: none selected;
// hasWorkgroupList false: no such list).
bool ProjectsAssignChecking(const TProjectsAssignTree &tree, int index, TProjectsAssignState newState,
                            const TProjectsAssignContext &context, bool hasWorkgroupList = false,
                            const QString &selectedWorkgroupNr = QString());

// One check change of the user: the node takes newState and the cascade runs
// for every target (questions through the notifier). Without a target in
// user mode the error "Kein User übergeben für Projektzuweisung." and nothing
// is written. A write that fails puts the node back to unchecked. Checks the
// right of the mode ("Projekt zu Mitarbeiter zuweisen", "Projekte zu
// Arbeitsgruppen zuordnen"): without it the node goes back and nothing is
// written. False when the change was refused or undone.
bool ProjectsAssignCheck(TProjectsAssignTree &tree, int index, TProjectsAssignState newState,
                         const TProjectsAssignContext &context);

// Project, subproject and main-project nodes checked or mixed.
int ProjectsAssignCountChecked(const TProjectsAssignTree &tree);
// "Anzahl Projekte: %d / Zugeordnete Projekte: %d".
QString ProjectsAssignCountText(int total, int checked);

// The keys of a filter list: the ";" tokens, trimmed, that are GUID keys.
QStringList ProjectsAssignFilterTokens(const QString &list);

// The extra condition of the read (before the project list's own), with its
// values bound.
struct TProjectsAssignFilterInput {
    TqvKLAssignmode mode = klamUser;
    TqvKLFilterMode filterMode = klpafmAll;
    QString filterUserNrs;             // FilterUser_Nr
    QString filterWorkgroupNrs;        // FilterWorkgroup_Nr
    QString masterWorkgroupNr;
    TKLWorkgroupMode workgroupMode = klwmOff;
    bool workgroupModeActive = false;  // IsWorkgroupModeActive
    TqvKLVisibilityMode visibility = klvmAll;
};
struct TProjectsAssignFilter {
    QString sql;                       // on the alias p of the project list
    QList<QPair<QString, QVariant>> params;
    bool teamOnly = false;             // workgroup mode: only team projects
};
TProjectsAssignFilter ProjectsAssignFilterSQL(const TProjectsAssignFilterInput &input);

// The keys of the projects assigned to the first target (main connection).
QSet<QString> ProjectsAssignReadAssigned(TqvKLAssignmode mode, TKLWorkgroupMode workgroupMode,
                                         const QString &targetNrs);

inline const QString kProjectsAssignRemoveChildrenQuestion =
    QStringLiteral("Wollen Sie die Unterprojekte ebenfalls entfernen?");
inline const QString kProjectsAssignAddChildrenQuestion =
    QStringLiteral("Wollen Sie die Unterprojekte ebenfalls zuordnen?");
inline const QString kProjectsAssignNoUserMessage = QStringLiteral("Kein User übergeben für Projektzuweisung.");
inline const QString kProjectsAssignMainWorkgroupMessage =
    QStringLiteral("Diese Arbeitsgruppe ist derzeit die Hauptarbeitsgruppe des Projekts und kann nicht abgewählt "
                   "werden.");
inline const QString kProjectsAssignStandardWorkgroup = QStringLiteral("{6854596C-2562-4AA2-8963-009806F8CA5E}");

} // namespace kl
