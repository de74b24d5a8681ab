#pragma once
// The value types of the tree-node records that are not enumerations: the
// font styles of a row, the colour of a row and the tree node that carries a
// record.

#include "enumset.h"

#include <QtGlobal>

namespace kl {

// Font styles of a tree row.
enum TFontStyle : quint8 {
    fsBold, fsItalic, fsUnderline, fsStrikeOut
};
KL_DECLARE_ENUM_COUNT(TFontStyle, fsStrikeOut)
using TFontStyles = TEnumSet<TFontStyle>;

// A colour as the tree rows keep it: red in the lowest byte, then green and
// blue; negative values name system colours.
using TKLNodeColor = qint32;

// The node of a data-bound tree that carries a record. The tree framework
// defines it; a record only refers to its node and never owns it.
struct TVirtualNode;
using PVirtualNode = TVirtualNode *;

} // namespace kl
