#pragma once
// Projects and users dropped on the project tree, without widgets: whether a
// node may be dragged and where projects may be dropped, the move or copy of
// the dropped projects under the row's main project and client (or out of
// their main project on empty space), and users assigned to the row's team
// project. A drop that fails changes nothing of the tree; only a success
// asks the tree to read again.

#include "projecttreeenabling.h"
#include "treerecords_projects.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

// Whether the node may be dragged: a record that is no footer and no group
// (a group only when grouped by user), and not while projects are being
// assigned unless drops from outside are allowed.
bool KLProjectTreeDragAllowed(const TProjectRec &rec, const TKLProjectTreeLook &look, bool dropAllowedExternal);

// Whether projects of this tree (the focused one being dragged) may be
// dropped on the row (nullptr: empty space): with "Projekt bearbeiten", a
// project or subproject on another project or main project, a project-level
// node on a client row, the footer or empty space.
bool KLProjectTreeProjectDropAllowed(const TProjectRec &dragged, const TProjectRec *target,
                                     const TKLProjectTreeLook &look);

// How projects dropped on a row are taken: Shift moves, Ctrl copies, neither asks.
enum class TKLProjectDropMode { Ask, Move, Copy };

// The name of the copy of a project dropped on the row: its own name when
// both the main project and the client differ from the row's, else " - Kopie" appended.
QString KLProjectTreeCopyName(const TProjectRec &source, const TProjectRec &target);

// What a drop did: whether anything was moved or copied, and the project
// the tree selects after reading again.
struct TKLProjectDropResult {
    bool done = false;
    QString select_nr;
};

// Moves or copies the dropped projects (the project-level nodes among them)
// onto the row, or takes them out of their main project on empty space.
// Each project needs "Projekt bearbeiten"; cancel does nothing.
TKLProjectDropResult KLProjectTreeDropProjects(void *owner, const std::vector<TProjectRec> &sources,
                                               const TProjectRec *target, TKLProjectDropMode mode,
                                               const TKLProjectTreeLook &look);

// Assigns the users (with the right "Projekt zu Mitarbeiter zuweisen") to
// the row's project, which must be a team project (else the information
// "Dieses Projekt ist kein Teamprojekt!"). True when one was assigned.
bool KLProjectTreeDropUsers(void *owner, const TProjectRec &target, const QStringList &user_nrs,
                            const TKLProjectTreeLook &look);

// What time entries dropped on the row do, decided when the drop runs: with
// "Zeitstempel bearbeiten", on a project-level row with time booking they
// move to its project, on a user row with "Zeitstempel nachtragen" they are
// copied to its user; anywhere else, or in a read-only tree, nothing.
enum class TKLProjectTimestampsDrop { None, MoveToProject, CopyToUser };
TKLProjectTimestampsDrop KLProjectTreeTimestampsDrop(const TProjectRec &target, const TKLProjectTreeLook &look);

} // namespace kl
