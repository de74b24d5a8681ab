#pragma once
// The rules every account list (absences, vacation accounts and requests,
// employments, overtime accounts and bookings, the team plan) applies alike
// to its standard commands, on the shared command state. What a list decides
// of its own (whether a master or a focused row is there, which right opens a
// row) it passes in; its further conditions it adds itself.

#include "wtconfigshared.h"

namespace kl {

// The shared command state with the tree facts the lists grouped into
// nodes report.
struct TWTListCommandState : TWTMasterCommandState {
    bool hasNodes = false;
    bool rootsHaveChildren = false;
    bool someExpanded = false;
};
// Expand all: nodes, and roots with children; collapse all: an expanded node,
// and roots with children.
bool WTListExpandAllEnabled(const TWTListCommandState &s);
bool WTListCollapseAllEnabled(const TWTListCommandState &s);

// New: the create right, not switched off, writable, and a master (or the
// list shows without one).
bool WTListNewEnabled(const TWTMasterCommandState &s, bool masterOrWithoutMaster);
// Edit: not switched off, a row to open, writable, and the right that opens
// a row or the create right.
bool WTListEditEnabled(const TWTMasterCommandState &s, bool rowFocused, bool openRight);
// Delete: not switched off, a row, writable and the delete right.
bool WTListDeleteEnabled(const TWTMasterCommandState &s, bool rowFocused);
// Print: the view right on a read list with rows.
bool WTListPrintEnabled(const TWTMasterCommandState &s, bool hasRows);

// The buttons shown: the command's right, not switched off and writable; print
// needs the view right only.
bool WTListNewVisible(const TWTMasterCommandState &s);
bool WTListEditVisible(const TWTMasterCommandState &s, bool openRight);
bool WTListDeleteVisible(const TWTMasterCommandState &s);
bool WTListPrintVisible(const TWTMasterCommandState &s);

} // namespace kl
