/*
 * Decides which command a key gives from the key, its modifiers and the tree's flags alone; it
 * touches no tree and keeps no state. Return and Enter are answered on press, the other keys on
 * release, so one stroke yields at most one command.
 */
#include "kl_treekeys.h"

namespace kl {

bool KLTreeMayStartEditOnKey(const TKLTreeKeyRules &rules)
{
    return !rules.actionDisabledEdit && !rules.disableEditOnKeyPress && rules.hasFocusedNode && !rules.readOnly;
}

TKLTreeKeyAction KLTreeKeyPressAction(int key, Qt::KeyboardModifiers modifiers, const TKLTreeKeyRules &rules)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return TKLTreeKeyAction::None;
    // hasFocusedNode is not looked at here, unlike in KLTreeMayStartEditOnKey.
    if (rules.disableEditOnKeyPress || rules.actionDisabledEdit || rules.readOnly)
        return TKLTreeKeyAction::None;
    if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::ShiftModifier))
        return TKLTreeKeyAction::None;
    return TKLTreeKeyAction::Edit;
}

TKLTreeKeyAction KLTreeKeyReleaseAction(int key, Qt::KeyboardModifiers modifiers, const TKLTreeKeyRules &rules)
{
    // The keypad flag is not in this mask, so Delete from the keypad still counts.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return TKLTreeKeyAction::None;
    switch (key) {
    case Qt::Key_Delete:
        return rules.actionDisabledDelete ? TKLTreeKeyAction::None : TKLTreeKeyAction::Delete;
    case Qt::Key_F5:
        return rules.disableRefreshWithF5 ? TKLTreeKeyAction::None : TKLTreeKeyAction::Read;
    case Qt::Key_Insert:
        return rules.actionDisabledNew ? TKLTreeKeyAction::None : TKLTreeKeyAction::New;
    default:
        return TKLTreeKeyAction::None;
    }
}

} // namespace kl
