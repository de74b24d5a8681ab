#pragma once
// How a cell of the project list is drawn beyond its text: the font and colour
// of its text and of the grey text after it, its background (the project's
// colour, the state and date marks, the progress bars, the corner mark and the
// arrow of the cells with a column menu) and its picture. Decided on the node
// record and the context; the tree's delegate only paints what these say.

#include "projecttreecells.h"

#include "conversions.h"
#include "kl_textlook.h"

#include <optional>

namespace kl {

inline constexpr TColor KLProjectsGrey = 0x808080;
inline constexpr TColor KLProjectsSilver = 0xC0C0C0;
inline constexpr TColor KLProjectsMaroon = 0x000080;     // #800000 (stored BGR)
inline constexpr TColor KLProjectsRed = 0x0000FF;        // #FF0000
inline constexpr TColor KLProjectsBarFrame = 0x606060;
inline constexpr TColor KLProjectsOrange = 0x64C7FC;     // #FCC764
inline constexpr TColor KLProjectsGreen = 0x41CE9D;      // #9DCE41
inline constexpr TColor KLProjectsLightRed = 0x4444DD;   // #DD4444
inline constexpr TColor KLProjectsBlue = 0xC19C3E;       // #3E9CC1
inline constexpr TColor KLProjectsCommentMark = 0xACACDD; // #DDACAC
inline constexpr quint8 KLProjectsMarkAlpha = 100;
inline constexpr quint8 KLProjectsColorAlpha = 145;

// ---- the text

using TKLProjectsCellLook = TKLTextLook;

// The font and colour of a cell's text; selected: the row is drawn selected
// (silver turns grey).
TKLProjectsCellLook KLProjectsCellLook(const TProjectRec &rec, int column, const TKLProjectsCellContext &context,
                                       bool selected);

// ---- the background

struct TKLProjectsProgressBar {
    int percent = 0;          // of the cell's width, 0..100
    TColor color = 0;
    bool operator==(const TKLProjectsProgressBar &) const = default;
};

enum class TKLProjectsSideArrow : quint8 { None, Left, Right };

struct TKLProjectsCellBackground {
    std::optional<TColor> projectColor;   // blended at KLProjectsColorAlpha
    std::optional<TColor> mark;           // blended at KLProjectsMarkAlpha
    std::optional<TKLProjectsProgressBar> bar;
    bool cornerMark = false;              // in KLProjectsCommentMark
    TKLProjectsSideArrow arrow = TKLProjectsSideArrow::None;
};

// What the background of a cell depends on besides the record and the context.
struct TKLProjectsBackgroundFacts {
    bool focused = false;          // the row has the focus
    bool arrowsOffered = false;    // not assigning projects, not read-only, the popup menu on
};

TKLProjectsCellBackground KLProjectsCellBackground(const TProjectRec &rec, int column,
                                                   const TKLProjectsCellContext &context,
                                                   const TKLProjectsBackgroundFacts &facts);

// ---- the picture

enum class TKLProjectsImageList : quint8 { None, Gui, ProjectTree, ProjectStates, Securitylevels };
struct TKLProjectsImage {
    TKLProjectsImageList list = TKLProjectsImageList::None;
    int index = -1;
    bool operator==(const TKLProjectsImage &) const = default;
};

struct TKLProjectsImageFacts {
    bool readOnly = false;
    bool hot = false;              // the row is under the mouse
    bool selected = false;
    bool paused = false;           // the running entry is paused
    bool blinkSetting = false;     // user setting BlinkIconWhenRunning
    qint64 tickCount = 0;          // milliseconds, at paint time
};

TKLProjectsImage KLProjectsCellImage(const TProjectRec &rec, int column, const TKLProjectsCellContext &context,
                                     const TKLProjectsImageFacts &facts);

// ---- the start/stop column

// A project or subproject row with a key and time booking: the hand cursor
// over its start/stop column.
bool KLProjectsStartStopPointable(const TProjectRec &rec);
// That row may be started or stopped from the column: also in a state that
// books (active, paused, 100 to 109) and in a list that is not read-only.
bool KLProjectsStartStopClickable(const TProjectRec &rec, bool readOnly);

} // namespace kl
