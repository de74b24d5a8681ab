#pragma once
// What the keyboard, a drag and drop and the item-changed broadcast do in
// the project items list. Pure functions; the tree runs what they answer
// through its dispatcher, which asks the command's rule again.

#include "projectitemtypes.h"
#include "klitemchanged.h"

#include <QString>

#include <functional>
#include <optional>

namespace kl {

// The command of a released key: Ctrl+D duplicates, Ctrl+P prints, Ctrl+R
// adds a reminder, each only on a list that is not read-only and while the
// command's rule allows it. None for any other key (it passes on).
std::optional<TqvKLTreeProjectItemsPopupmenuCommand>
KLProjectItemsKeyCommand(int key, Qt::KeyboardModifiers modifiers, bool readOnly,
                         const std::function<bool(TqvKLTreeProjectItemsPopupmenuCommand)> &enabled);

// ---- drag and drop

// Where items of a project items list are dragged to.
struct TKLProjectItemsDropTarget {
    bool fromItemsTree = false;     // the drag comes from a project items list
    bool onNode = false;            // dropped on a row, not between rows
    const TProjectItemRec *target = nullptr;   // the row's record (none: no row or none there)
    bool ctrl = false;              // Ctrl is held
};
// Whether the list takes the drop: rows of another kind than an item in a
// list grouped by project, employee or category; anywhere else only with Ctrl.
bool KLProjectItemsDropAccepted(const TKLProjectItemsDropTarget &drop, TqvKLTreeProjectItemsGroupBy groupBy,
                                bool groupByCategory);

// What a drop does with the selected items.
enum class TKLProjectItemsDropAction : quint8 { None, Duplicate, MoveToUser, MoveToProject, MoveToItemCategory };
struct TKLProjectItemsDrop {
    TKLProjectItemsDropAction action = TKLProjectItemsDropAction::None;
    QString key;    // the employee, project or category they go to
};
// With Ctrl the selection is duplicated; otherwise an employee row takes it
// to that employee, a project row to that project, a category row into that
// category; other rows do nothing.
TKLProjectItemsDrop KLProjectItemsDropOf(const TKLProjectItemsDropTarget &drop);

// ---- the item-changed broadcast

enum class TKLProjectItemsChangeAction : quint8 {
    None, DeleteProjectNodes, Read, Goto, DeleteNode, DisplayStatus, ReloadUserfieldCaptions, AddEntry
};
struct TKLProjectItemsChange {
    TKLProjectItemsChangeAction action = TKLProjectItemsChangeAction::None;
    bool clearSelection = false;   // AddEntry
    bool selectItem = false;       // AddEntry
};
// The list's answer to a broadcast of the item type and state: a deleted
// project takes its nodes with it; a project item is read again with the
// list, found, deleted or read again alone; all else is not the list's.
TKLProjectItemsChange KLProjectItemsChangeReaction(TKLItemType itemtype, TKLItemChangedState itemstate);

} // namespace kl
