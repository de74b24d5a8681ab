#pragma once
// Which command a key on a data tree runs: Enter edits, Delete deletes, F5
// reads again, Insert creates; typing on a node starts in-place editing. The
// tree's options and its read-only state can silence each of them.

#include <Qt>

namespace kl {

// What the tree's options and state say about its keys.
struct TKLTreeKeyRules {
    bool actionDisabledNew = false;       // Insert does not create
    bool actionDisabledEdit = false;      // no edit on Enter, no editing on typing
    bool actionDisabledDelete = false;    // Delete does not delete
    bool disableRefreshWithF5 = false;    // F5 does not read again
    bool disableEditOnKeyPress = false;   // neither Enter nor typing starts editing
    bool readOnly = false;
    bool hasFocusedNode = false;
};

enum class TKLTreeKeyAction { None, Edit, Delete, Read, New };

// Whether a key press may start in-place editing on the focused node.
bool KLTreeMayStartEditOnKey(const TKLTreeKeyRules &rules);
// The command of a pressed key: Enter (and the keypad's Enter) edits, unless
// editing is off, the tree is read-only, or Ctrl is held without Shift.
TKLTreeKeyAction KLTreeKeyPressAction(int key, Qt::KeyboardModifiers modifiers, const TKLTreeKeyRules &rules);
// The command of a released key, only when no Shift, Ctrl or Alt is held:
// Delete deletes, F5 reads, Insert creates, each unless its option silences it.
TKLTreeKeyAction KLTreeKeyReleaseAction(int key, Qt::KeyboardModifiers modifiers, const TKLTreeKeyRules &rules);

} // namespace kl
