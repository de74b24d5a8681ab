#pragma once
// Drag and drop inside the time-entry lists, without a tree control: the
// dragged entries travel as their keys in MIME data of our own type, and the
// rules say which rows may be dragged, where a drop is taken and what it does
// (the entries get the location of a location group, else the project and
// task of the group they are dropped on).

#include "timestampsfilter.h"

#include "treerecords_projects.h"

#include <QString>
#include <QStringList>

#include <memory>

class QMimeData;

namespace kl {

// The MIME type of dragged time entries: their keys, one a line.
inline constexpr char KLTimestampsMimeType[] = "application/x-kl-timestamps";

// The MIME data of the entries' keys (keys that are not GUID text are left out).
std::unique_ptr<QMimeData> KLTimestampsMimeData(const QStringList &times_nrs);
// The keys of dragged entries; empty for data of another type. Keys that are
// not GUID text are dropped.
QStringList KLTimestampsFromMimeData(const QMimeData *data);

// Only time-entry rows are dragged, no group node.
bool KLTimestampsDragAllowed(const TTimestampRec *rec);
// A drop is taken onto a group node of a list grouped by project, main
// project, task, location or client, when the entries come from a time-entry list.
bool KLTimestampsDropAccepted(bool fromTimestampsList, const TTimestampRec *target,
                              TqvKLTreeTimestampsGroupBy groupBy);

// What a drop does.
struct TKLTimestampsDrop {
    enum TKind { None, Location, Project } kind = None;
    QString location;
    QString project_nr;
    QString todo_nr;
};
// The drop onto the node: none without a node, from another kind of list or
// without the right "Zeitstempel bearbeiten"; a location group moves to its
// location, any other node to its project and task.
TKLTimestampsDrop KLTimestampsDropAction(bool fromTimestampsList, const TTimestampRec *target, bool mayEdit);

// The client and project of the focused node as drop targets of other views
// read them: rows, project, sub-project and task nodes give both, a client
// node its client. True when either is set.
bool GetDragAndDropInfos(const TTimestampRec *focused, QString &client_nr, QString &project_nr);

} // namespace kl
