#pragma once
// The colour palette of the colour picker without a window: its colour table,
// the layout of its cells, the hexagonal colour comb and grey row of its
// custom area, finding the cell of a colour, and moving between cells with
// the arrow keys.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace kl {

using TColor = quint32;

// Cell numbers of the palette: the text cells, none, the 32 standard colours
// (0..31, eight to a row) and the 25 system colours (32..56).
constexpr int kPaletteDefaultCell = -3;
constexpr int kPaletteCustomCell = -2;
constexpr int kPaletteNoCell = -1;
constexpr int kPaletteColumns = 8;
constexpr int kPaletteStandardColors = 32;
constexpr int kPaletteSystemColors = 25;
constexpr int kPaletteLastSystemCell = kPaletteStandardColors + kPaletteSystemColors - 1;   // 56

// Colour values: $00BBGGRR; system colours carry the top bit and their number.
constexpr TColor KLSystemColorBit = 0x80000000u;
constexpr TColor KLPaletteColorNone = 0x1FFFFFFFu;      // no colour
constexpr TColor KLPaletteColorDefault = 0x20000000u;   // the default colour
// The system colours the palette and the picker button paint their frames
// and faces with (button face, button shadow, button highlight).
constexpr TColor kSysBtnFace = KLSystemColorBit | 15;
constexpr TColor kSysBtnShadow = KLSystemColorBit | 16;
constexpr TColor kSysBtnHighlight = KLSystemColorBit | 20;

struct TPaletteColor {
    const char *name;
    TColor color;
};
// The 32 standard colours with the names their hints show.
const std::array<TPaletteColor, kPaletteStandardColors> &PaletteStandardColors();
// Hint name of system colour 0..24 ("system color: scroll bar" ...).
QString PaletteSystemColorName(int number);
// The name a cell's hint shows; empty for other cells.
QString PaletteCellName(int cell);

// A hexagon of the custom area: its centre relative to its area, and colour.
struct TCombEntry {
    int X = 0;
    int Y = 0;
    TColor Color = 0;
};
using TCombArray = std::vector<TCombEntry>;

// A colour as three components 0..1.
struct TRGB {
    float Red = 0, Green = 0, Blue = 0;
};

// Rings of the colour comb (the centre counts as the first).
constexpr int kPaletteCombLevels = 7;
constexpr double kCos30 = 0.86602540378443864676;

// The comb's radius for a cell size: trunc(8 x box size x 7 / 16).
int PaletteCombRadius(int boxSize);
// The size (width) of one hexagon: round(radius / (levels - 1) + 0.5).
int PaletteCombSize(int radius, int levels = kPaletteCombLevels);

// The colour comb: 1 + 6 x (1 + ... + (levels - 1)) hexagons (127 for 7
// levels) around the centre (0, 0) with the centre colour, running in six
// sectors to magenta, red, yellow, green, cyan and blue at the rim.
TCombArray BuildColorComb(int radius, const TRGB &centerColor, int levels = kPaletteCombLevels);
// The grey row: white, 15 greys from 225 down to 15, black (17 hexagons),
// positions relative to the row's top left.
TCombArray BuildGreyRow(int combSize);
// The component colour as a colour value (each x 255, rounded).
TColor RGBToColorValue(const TRGB &rgb);

// Number of the hexagon whose hit circle (half the hexagon size, for the
// double-size ends of the grey row the full size) holds the point, relative
// to the area's origin; -1 when none.
int FindCombEntry(const TCombArray &entries, QPoint point, int combSize, bool greyRow);

// Where everything of the palette lies, for the spacing, the cell size, the
// system edge width and the sizes of the two texts (empty size: no cell).
struct TColorPaletteLayout {
    int margin = 2;
    int spacing = 8;
    int boxSize = 18;
    bool showSystemColors = false;
    bool hasDefaultText = false;
    bool hasCustomText = false;
    int radius = 0;
    int combSize = 0;
    QSize window;            // without the custom area
    QRect defaultTextRect;
    QRect customTextRect;
    QRect customColorRect;   // the custom colour sample in the custom cell
    QRect colorCombRect;     // square of the comb; entries are relative to its centre
    QRect bwCombRect;        // the grey row; entries are relative to its top left
    QRect sliderRect;
    int customAreaBottom = 0;

    // The window with the custom area unfolded.
    QSize unfoldedWindow() const;
    // The cell's rectangle (colour cells, and the two text cells).
    QRect cellRect(int cell) const;
    // The cell under the point, kPaletteNoCell when none.
    int cellAt(QPoint point) const;
    // A colour cell that is shown (system colours only when shown).
    bool isColorCell(int cell) const;
    // The centre of the colour comb.
    QPoint combCenter() const { return colorCombRect.topLeft() + QPoint(radius, radius); }
};
TColorPaletteLayout LayoutColorPalette(QSize defaultText, QSize customText, bool showSystemColors, int margin = 2,
                                       int spacing = 8, int boxSize = 18);

// The cell a colour opens the palette with: none for no colour, the default
// cell for the default colour, a system colour's cell when system colours are
// shown; else the first standard colour, then (shown) system colour of the
// same RGB; else the custom cell with the matching grey or comb hexagon as
// custom choice (k > 0: comb entry k - 1, k < 0: grey entry -k - 1). No match
// (or a match in the custom area without a custom cell): nothing.
struct TPaletteMatch {
    int cell = kPaletteNoCell;
    int customIndex = 0;
};
// `systemRgb` resolves a system colour (the top bit set) to RGB.
TPaletteMatch MatchPaletteColor(TColor color, bool showSystemColors, bool hasCustomCell, const TCombArray &greyRow,
                                const TCombArray &colorComb, const std::function<TColor(TColor)> &systemRgb);

// The colour of a custom choice; `fallback` without one.
TColor PaletteCustomColor(int customIndex, const TCombArray &greyRow, const TCombArray &colorComb, TColor fallback);

// Arrow keys in the palette.
enum class TPaletteKey { Left, Up, Right, Down };
// The cell a key moves to from the current one (kPaletteNoCell moves as from
// the end the key leaves: Left and Up to the last colour, Right and Down to
// the first).
int PaletteKeyMove(int current, TPaletteKey key, bool hasDefaultText, bool hasCustomText, bool showSystemColors);
// The hovered or selected cell as the keys see it: system cells without
// system colours, and cells above 56, count as none.
int PaletteCurrentCell(int hovered, int selected, bool showSystemColors);

// The brightness a press on the slider sets: 1 - (y - top) / height in 0..1.
double PaletteSliderIntensity(int y, const QRect &slider);

} // namespace kl
