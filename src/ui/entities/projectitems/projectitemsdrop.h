#pragma once
// The moves behind a drop of project items on a row of a project items list:
// the selected items of the list go to the employee, the project or the item
// category of the row. The moves belong to the list's bulk changes, which
// fill the hook; unset, a drop is cancelled and the list stays as it is.

#include "projectitemkeys.h"

#include "kl_hook.h"

#include <QString>

#include <functional>

namespace kl {

class TqvKLTreeProjectItems;

// The action (MoveToUser, MoveToProject or MoveToItemCategory) with the key
// of the employee, project or category; true when the items were moved.
using TKLProjectItemsDropHook =
    std::function<bool(TqvKLTreeProjectItems &tree, TKLProjectItemsDropAction action, const QString &target_nr)>;
THookSlot<TKLProjectItemsDropHook> &KLProjectItemsDropHook();

// The MIME type of items dragged from a project items list (their keys, one a line).
inline constexpr char KLProjectItemsMimeType[] = "application/x-kl-projectitems";

} // namespace kl
