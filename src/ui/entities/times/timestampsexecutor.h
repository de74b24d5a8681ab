#pragma once
// The executor of the time-entry list: the tree as the host of the headless
// dispatcher (timestampscommandsrun.h), its enabling context, and the
// installation of both into KLTimestampsExecutorHook. The menus and the
// toolbar ask KLTimestampsEnablingOf; the executor asks the same rule again
// when a command runs.

#include "timestampscommandsrun.h"
#include "timestampstree.h"

#include <functional>

namespace kl {

// The enabling context of the tree as it is now: selection, focused row,
// rights, options, running entry, reading flag.
TKLTimestampsCommandContext KLTimestampsTreeCommandContext(const TqvKLTreeTimestamps &tree);

// CheckEnabled and CheckVisible of the tree, over one context taken now (for
// building a whole menu or toolbar at once).
using TKLTimestampsCommandCheck = std::function<bool(TqvKLTreeTimestampsPopupmenuCommand, const QString &guid)>;
TKLTimestampsCommandCheck KLTimestampsEnablingOf(const TqvKLTreeTimestamps &tree);
TKLTimestampsCommandCheck KLTimestampsVisibilityOf(const TqvKLTreeTimestamps &tree);

// Runs one command on the tree through the dispatcher.
bool KLExecuteTimestampsTreeCommand(TqvKLTreeTimestamps &tree, TqvKLTreeTimestampsPopupmenuCommand command,
                                    const QString &times_nr, const QString &data);

// What the action entry points of the tree hand on: deleting the selected
// entries with their question (the bulk delete). Unset, nothing is deleted (logged).
struct TKLTimestampsActionServices {
    std::function<bool(TqvKLTreeTimestamps &tree)> DeleteSelected;
};
TKLTimestampsActionServices &KLTimestampsActionServices();

// The dialogs behind "Nachtrag" and "Bearbeiten" of a list that has no
// handlers of its own (OnActionNewClicked, OnActionEditClicked): the
// after-the-fact entry with its preset, answering the keys of the entries it
// wrote, and the edit dialog of the entry, answering whether it was saved.
// KLRegisterTimestampsActionDialogs fills it (the desktop at start); while it is
// empty such a list offers neither command.
struct TKLTimestampsActionDialogs {
    std::function<QStringList(QWidget *owner, const TKLTimestampsNewEntryPreset &preset)> AddEntries;
    std::function<bool(QWidget *owner, const QString &times_nr)> EditEntry;
};
THookSlot<TKLTimestampsActionDialogs> &KLTimestampsActionDialogsHook();

// Installs the dispatcher and the comment written in a cell into
// KLTimestampsExecutorHook, the command rules into KLTimestampsCommandChecksHook,
// and the bulk changes, the clipboard keys and the delete of the selection
// (the program's start, the view host, tests).
void KLInstallTimestampsExecutor();

} // namespace kl
