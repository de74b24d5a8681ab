#pragma once
// How the rules of a list want a cell's text drawn: its font and colour. The
// list's delegate draws it (KLCellLookOf in the tree core).
#include <QtGlobal>

namespace kl {

struct TKLTextLook {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool hasColor = false;
    quint32 color = 0;      // stored BGR form, when hasColor
    bool smaller = false;   // the list's small font
};

} // namespace kl
