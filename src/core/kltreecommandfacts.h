#pragma once

// What the standard commands of a list ask of the list itself (its options,
// its rights, whether it has rows, can be expanded, is enabled), so that the
// command rules of each list start from the same facts.

#include <QString>

namespace kl {

struct TKLTreeCommandFacts {
    bool readOnly = false;
    bool disabledNew = false, disabledEdit = false, disabledDelete = false, disabledPrint = false;
    bool showHelp = false;
    bool rightNew = false, rightEdit = false, rightDelete = false, rightView = false;
    int focusedKind = -1;  // the node kind of the focused row, -1 none
    QString key;           // the command's key (default: the focused row's)
    bool hasSQL = false;   // the list has been read
    int nodeCount = 0;
    bool rootHasChildren = false;
    bool anyExpanded = false;
    bool controlEnabled = true; // the list and every control around it are enabled

    // Printing needs the right to view, a read list and rows in it.
    bool canPrintList() const { return rightView && hasSQL && nodeCount > 0; }
    bool canExpandAll() const { return nodeCount > 0 && rootHasChildren; }
    bool canCollapseAll() const { return anyExpanded && rootHasChildren; }
};

} // namespace kl
