#pragma once
// What a cell of the time-entry list shows beside its text and font: its
// picture (the blinking one of the running entry, the start/stop column),
// the tints of group nodes and of the activity column, the markers of
// contiguous and overlapping entries, the corner mark, the small arrow of the
// cells that offer a column menu, and the height of a row. Decided on plain
// node records and flags; the tree's delegate only paints what these say.

#include "conversions.h"
#include "timestampscells.h"
#include "treerecords_projects.h"

#include <optional>

namespace kl {

// ---- pictures

enum class TKLTimestampImageList : quint8 { None, ProjectTree, Gui };
struct TKLTimestampImage {
    TKLTimestampImageList list = TKLTimestampImageList::None;
    int index = -1;
    bool operator==(const TKLTimestampImage &) const = default;
};

// What the pictures depend on beside the node.
struct TKLTimestampImageFacts {
    int firstVisibleColumn = kltciDate;
    QString userNr;               // the current user
    bool blinkSetting = false;    // the user setting "blink the icon while running"
    bool paused = false;          // the current user's running entry is paused
    qint64 tickCount = 0;         // milliseconds, at paint time
    bool hot = false;             // the row is under the mouse
    bool selected = false;
};

// The running state of a row as the pictures ask it (each from the running
// entry of the current user).
struct TKLTimestampRunningFacts {
    bool activeEntry = false;     // the row is the running entry
    bool runningProject = false;  // the row's project is the running project
    bool runningTask = false;     // the row's task is the running task
    bool canBook = false;         // the project's state allows booking
};
// The running facts of a row from the program's running entry.
TKLTimestampRunningFacts KLTimestampRunningFactsOf(const TTimestampRec &row);

// The picture of a cell: a row's own picture in the first visible column
// (the running entry's blinks: 175/14, paused 176/95), the start/stop column
// of an own row, a group node's picture above 10.
TKLTimestampImage KLTimestampCellImage(const TTimestampRec &node, int column, const TKLTimestampImageFacts &facts,
                                       const TKLTimestampRunningFacts &running);

// ---- backgrounds

inline constexpr quint8 KLTimestampTintAlpha = 145;
inline constexpr TColor KLTimestampJoinColor = 0xAAEEAA;     // #AAEEAA (stored BGR)
inline constexpr TColor KLTimestampMarkerWhite = 0xFDFDFD;
inline constexpr TColor KLTimestampOverlapFullColor = 0xCCDDFF;   // #FFDDCC
inline constexpr TColor KLTimestampOverlapColor = 0x0000FF;       // #FF0000
inline constexpr TColor KLTimestampCornerColor = 0xACACDD;        // #DDACAC
inline constexpr int KLTimestampMarkerWidth = 4;

// The colour a cell is tinted with (none: not tinted): an activity, client
// or project group node in its colour, a row's activity column in the
// activity's colour. No colour, white and 0 never tint.
std::optional<TColor> KLTimestampTint(const TTimestampRec &node, int column);

enum class TKLTimestampMarkerKind : quint8 { None, JoinedBoth, JoinedLater, JoinedEarlier, Overlap };
// The contiguity or overlap marker of a row: a vertical gradient from top to
// bottom (solid when both are equal); bottomScaled: the bottom colour is the
// top one at 90 % brightness.
struct TKLTimestampMarker {
    TKLTimestampMarkerKind kind = TKLTimestampMarkerKind::None;
    TColor top = 0;
    TColor bottom = 0;
    bool bottomScaled = false;
};
// above and below: the rows shown before and after the row (nullptr: none,
// or not a time entry). Only rows of the same user count; the earlier one is
// the row above when sorted ascending, the row below when descending. Times
// compare as their texts in the program's time format.
TKLTimestampMarker KLTimestampMarkerOf(const TTimestampRec &row, const TTimestampRec *above,
                                       const TTimestampRec *below, bool descending, bool markFullEntry);
// Whether the cell carries the marker: the first visible column, every
// column with markFullEntry.
bool KLTimestampMarkerInColumn(int column, int firstVisibleColumn, bool markFullEntry);

// The column of a row's corner mark (-1: none): the first visible column when
// a comment is hidden with its column, another user changed the entry last or
// it was rounded; else the comment column when there is a comment.
int KLTimestampCornerMarkColumn(const TTimestampRec &row, int firstVisibleColumn, bool commentColumnVisible);

// Whether the focused row's cell shows the small arrow of its column menu.
bool KLTimestampShowsSideArrow(const TTimestampRec &row, int column, bool focused, bool readOnly);

// ---- row heights

inline constexpr int KLTimestampGroupRowHeight = 22;
// The height of a node: 22 for groups, the footer and nodes without data; a
// multi-line row (marked so, its comment column shown, the option on) the
// measured height of its comment plus 5 when that lies between 12 and
// 2147483642, else 17; any other row the tree's default (frameworkHeight).
int KLTimestampRowHeight(const TTimestampRec *node, bool markedMultiline, bool commentColumnVisible,
                         bool multilineOption, int measuredCommentHeight, int frameworkHeight);

} // namespace kl
