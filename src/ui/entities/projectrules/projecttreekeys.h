#pragma once
// What the keyboard and the double click do in the project list: the start
// and stop keys, the Ctrl shortcuts of the commands, and the command or
// broadcast of a double click by the kind of row. Pure functions; the tree
// runs what they answer through its dispatcher, which asks the command's rule
// again.

#include "projecttreecommands.h"
#include "klitemchanged.h"
#include "treerecords_projects.h"

#include <QString>

#include <functional>
#include <optional>

namespace kl {

// What the keys depend on besides the key.
struct TKLProjectsKeyFacts {
    bool hasFocusedNode = false;
    bool readOnly = false;
    bool focusedIsRunning = false;   // the focused row's project is the running project
    // The command's rule (CheckEnabled) now.
    std::function<bool(TqvKLTreeProjectsPopupmenuCommand)> enabled;
};

// The command of a released key: Ctrl+Enter or Space start the focused
// project (stop it when it runs) while starting is enabled; Ctrl+T a time
// entry after the fact, Ctrl+D duplicate, Ctrl+G a new task, Ctrl+P print,
// Ctrl+R a reminder (the last four only when enabled), Ctrl+U and Ctrl+O move
// the project down and up. None for any other key.
std::optional<TqvKLTreeProjectsPopupmenuCommand> KLProjectsKeyCommand(int key, Qt::KeyboardModifiers modifiers,
                                                                      const TKLProjectsKeyFacts &facts);

// What a double click on a row does.
struct TKLProjectsDoubleClick {
    std::optional<TqvKLTreeProjectsPopupmenuCommand> command;   // run on the row
    std::optional<TKLItemType> broadcast;                        // sent with the project's key
    QString key;
};
// A user row edits the user, a client row the client, a project row the
// project; on the project manager with its double-click setting 1 a project
// row starts the project instead, or stops it when it runs.
TKLProjectsDoubleClick KLProjectsDoubleClickAction(const TProjectRec &rec, int doubleClickActionPM,
                                                   bool onProjectManager, bool running);

} // namespace kl
