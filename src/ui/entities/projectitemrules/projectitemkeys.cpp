/*
 * Turns a released key, a drag and drop and an item-changed broadcast into plain answers that the
 * caller carries out; nothing here keeps state or touches the list. A drop passes through two
 * separate questions, whether it is accepted and what it does, and an accepted one can still
 * answer None, for example on a group row that is neither employee, project nor category.
 */
#include "projectitemkeys.h"

namespace kl {

std::optional<TqvKLTreeProjectItemsPopupmenuCommand>
KLProjectItemsKeyCommand(int key, Qt::KeyboardModifiers modifiers, bool readOnly,
                         const std::function<bool(TqvKLTreeProjectItemsPopupmenuCommand)> &enabled)
{
    if (!modifiers.testFlag(Qt::ControlModifier) || readOnly)
        return std::nullopt;
    std::optional<TqvKLTreeProjectItemsPopupmenuCommand> command;
    switch (key) {
    case Qt::Key_D: command = pmcpiDuplicate; break;
    case Qt::Key_P: command = pmcpiPrint; break;
    case Qt::Key_R: command = pmcpiReminderAdd; break;
    default: return std::nullopt;
    }
    // An empty rule function refuses the key too, so a missing rule cannot let a command through.
    if (!enabled || !enabled(*command))
        return std::nullopt;
    return command;
}

bool KLProjectItemsDropAccepted(const TKLProjectItemsDropTarget &drop, TqvKLTreeProjectItemsGroupBy groupBy,
                                bool groupByCategory)
{
    if (!drop.fromItemsTree)
        return false;
    const bool grouped = groupBy == klgbpiProject || groupBy == klgbpiUser || groupByCategory;
    // On a row of a grouped list the row kind alone decides and Ctrl is not asked; a row without a
    // record is refused.
    if (drop.onNode && grouped)
        return drop.target && drop.target->Nodetype != ntpiProjectItem;
    return drop.ctrl;
}

TKLProjectItemsDrop KLProjectItemsDropOf(const TKLProjectItemsDropTarget &drop)
{
    if (!drop.fromItemsTree || !drop.onNode || !drop.target)
        return {};
    // Ctrl is tested before the row kind, so Ctrl on a project row duplicates instead of moving.
    if (drop.ctrl)
        return {TKLProjectItemsDropAction::Duplicate, QString()};
    switch (drop.target->Nodetype) {
    case ntpiUser: return {TKLProjectItemsDropAction::MoveToUser, drop.target->user_nr};
    case ntpiProject: return {TKLProjectItemsDropAction::MoveToProject, drop.target->project_nr};
    case ntpiCategory: return {TKLProjectItemsDropAction::MoveToItemCategory, drop.target->itemcategory_nr};
    default: return {};
    }
}

TKLProjectItemsChange KLProjectItemsChangeReaction(TKLItemType itemtype, TKLItemChangedState itemstate)
{
    using A = TKLProjectItemsChangeAction;
    // Tested before the type, so a handled project deletion is ignored as well.
    if (itemstate == klicsHandled)
        return {};
    if (itemtype == klitProject)
        return itemstate == klicsDelete ? TKLProjectItemsChange{A::DeleteProjectNodes} : TKLProjectItemsChange{};
    if (itemtype != klitProjectItem)
        return {};
    switch (itemstate) {
    case klicsRereadList: return {A::Read};
    case klicsGoto: return {A::Goto};
    case klicsDelete: return {A::DeleteNode};
    case klicsDisplayStatus: return {A::DisplayStatus};
    case klicsUpdateColumnHeaderUserdefs: return {A::ReloadUserfieldCaptions};
    default: break;
    }
    // klicsUpdateAndSelect gives clearSelection and selectItem both true;
    // klicsUpdateAndKeepSelection gives both false.
    return {A::AddEntry, itemstate != klicsUpdateAndKeepSelection, itemstate == klicsUpdateAndSelect};
}

} // namespace kl
