#pragma once
// How a cell of the time-entry list is drawn beyond its text: bold, struck
// out and its colour for rows, groups and the footer, and the background of a
// row (running, billed). The tree's delegate only paints what this says.

#include "conversions.h"
#include "kl_textlook.h"
#include "timestampscells.h"
#include "treerecords_projects.h"

namespace kl {

inline constexpr TColor KLTimestampNavy = 0x800000;    // #000080 (stored BGR)
inline constexpr TColor KLTimestampGray = 0x808080;
inline constexpr TColor KLTimestampSilver = 0xC0C0C0;
inline constexpr TColor KLTimestampRed = 0x0000FF;     // #FF0000

using TKLTimestampCellLook = TKLTextLook;

// The font of a cell's text; activeEntry: the row is the current user's
// running entry; selected: the row is drawn selected (silver turns gray).
TKLTimestampCellLook KLTimestampCellLook(const TTimestampRec &node, int column, bool activeEntry, bool selected);

enum class TKLTimestampRowBackground : quint8 { None, Running, Accounted };
// A running entry that is not cancelled gets the light-blue gradient, a
// billed one the solid green (over the gradient).
TKLTimestampRowBackground KLTimestampRowBackground(const TTimestampRec &node);

} // namespace kl
