#pragma once
// Time entries dragged from a time-entry list onto the project tree: moved to
// the row's project or copied to the row's user, through the tree's slot for
// what other lists drop on it.

class QMimeData;
class QObject;

namespace kl {

class TqvKLTreeProjects;
struct TProjectRec;

// Runs the drop of time entries on the row: the selected entries of the
// source list move to a project-level row with time booking (the project
// lists of every user follow) or are copied to the user of a user row, each
// with the rights it needs at this moment. False, with nothing written and
// both lists as they were, when the data are no time entries of a time-entry
// list or the row does not take them.
bool KLProjectsDropTimestamps(TqvKLTreeProjects &tree, QObject *source, const QMimeData &data,
                              const TProjectRec &target);

// Takes time entries into the project tree's slot for foreign drops; what
// else is dropped goes on to whatever the slot held before. The program
// calls it once at start.
void KLRegisterProjectsTimestampsDrop();

} // namespace kl
