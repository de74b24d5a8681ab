/*
 * Works out the palette's geometry, colours and key movement without keeping any changeable state.
 * LayoutColorPalette fills the rectangles that cellRect and cellAt read, while BuildColorComb and
 * BuildGreyRow produce entries that serve both drawing and FindCombEntry. Cells from 0 up are
 * colours, named ones first and system ones after; the text cells and the absence of a cell have
 * their own special numbers. MatchPaletteColor turns a colour into a cell and a signed custom
 * index, and PaletteCustomColor turns that index back into a colour.
 */
#include "kl_colorpaletterules.h"

#include <QLineF>
#include <QStringList>

#include <cmath>

namespace kl {

namespace {

// Parts must lie in 0 to 255, as nothing is masked and a larger one would spill into its
// neighbour.
constexpr TColor rgb(int r, int g, int b)
{
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

// The position in this table is the cell number, so reordering it moves colours in the window.
// Values hold red in the low byte: 0x0066FF is red 255, green 102, blue 0.
const std::array<TPaletteColor, kPaletteStandardColors> kStandardColors = {{
    {"Dark Red", 0x000080},     {"Orange", 0x0066FF},        {"Dark Yellow", 0x008080}, {"Green", 0x008000},
    {"Teal", 0x808000},         {"Blue", 0xFF0000},          {"Blue-Gray", 0x996666},   {"Gray-50%", 0x808080},
    {"Red", 0x0000FF},          {"Light Orange", 0x0099FF},  {"Lime", 0x00CC99},        {"Sea Green", 0x669933},
    {"Aqua", 0xCCCC33},         {"Light Blue", 0xFF6633},    {"Violet", 0x800080},      {"Grey-40%", 0x969696},
    {"Pink", 0xFF00FF},         {"Gold", 0x00CCFF},          {"Yellow", 0x00FFFF},      {"Bright Green", 0x00FF00},
    {"Turquoise", 0xFFFF00},    {"Sky Blue", 0xFFCC00},      {"Plum", 0x663399},        {"Gray-25%", 0xC0C0C0},
    {"Rose", 0xCC99FF},         {"Tan", 0x99CCFF},           {"Light Yellow", 0x99FFFF}, {"Light Green", 0xCCFFCC},
    {"Light Turquoise", 0xFFFFCC}, {"Pale Blue", 0xFFCC99},  {"Lavender", 0xFF99CC},    {"White", 0xFFFFFF},
}};

const char *const kSystemColorNames[kPaletteSystemColors] = {
    "scroll bar",        "background",           "active caption",    "inactive caption",
    "menu",              "window",               "window frame",      "menu text",
    "window text",       "caption text",         "active border",     "inactive border",
    "application workspace", "highlight",        "highlight text",    "button face",
    "button shadow",     "gray text",            "button text",       "inactive caption text",
    "button highlight",  "3D dark shadow",       "3D light",          "info text",
    "info background",
};

// Corner directions of the comb and of every hexagon, each of length 0.5.
struct TCorner {
    double x, y;
};
// Screen y grows downwards, so the first corner is the bottom one and the list runs anticlockwise.
// BuildColorComb pairs these corners with its corner colours by index, which puts magenta at the
// bottom, red at the lower right and green at the top.
std::array<TCorner, 6> combCorners()
{
    static const double angles[6] = {90, 30, -30, -90, -150, -210};
    std::array<TCorner, 6> corners{};
    for (int i = 0; i < 6; ++i) {
        const double a = angles[i] * M_PI / 180.0;
        corners[size_t(i)] = {std::cos(a) * 0.5, std::sin(a) * 0.5};
    }
    return corners;
}

TRGB mix(const TRGB &a, const TRGB &b, double f)
{
    return {float(a.Red + (b.Red - a.Red) * f), float(a.Green + (b.Green - a.Green) * f),
            float(a.Blue + (b.Blue - a.Blue) * f)};
}

int lastColorCell(bool showSystemColors)
{
    return showSystemColors ? kPaletteLastSystemCell : kPaletteStandardColors - 1;
}

} // namespace

const std::array<TPaletteColor, kPaletteStandardColors> &PaletteStandardColors()
{
    return kStandardColors;
}

QString PaletteSystemColorName(int number)
{
    if (number < 0 || number >= kPaletteSystemColors)
        return QString();
    return QStringLiteral("system color: ") + QLatin1String(kSystemColorNames[number]);
}

QString PaletteCellName(int cell)
{
    if (cell >= 0 && cell < kPaletteStandardColors)
        return QLatin1String(kStandardColors[size_t(cell)].name);
    if (cell >= kPaletteStandardColors && cell <= kPaletteLastSystemCell)
        return PaletteSystemColorName(cell - kPaletteStandardColors);
    return QString();
}

int PaletteCombRadius(int boxSize)
{
    // Multiplying first matters in whole numbers: a box of 18 gives 1008 / 16 = 63, whereas 7 / 16
    // on its own would be 0.
    return 8 * boxSize * 7 / 16;
}

int PaletteCombSize(int radius, int levels)
{
    // Needs at least two levels, since the divisor is levels - 1. The added 0.5 leans the rounding
    // upwards: radius 63 with 7 levels gives 10.5 + 0.5 = 11.
    return int(std::lround(double(radius) / (levels - 1) + 0.5));
}

TColor RGBToColorValue(const TRGB &c)
{
    // Clamping comes before scaling, so a part cannot leave its byte; 0.5 becomes 127.5 and rounds
    // to 128.
    const auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0)); };
    return rgb(byte(c.Red), byte(c.Green), byte(c.Blue));
}

TCombArray BuildColorComb(int radius, const TRGB &centerColor, int levels)
{
    static const TRGB cornerColors[6] = {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}};
    const auto corners = combCorners();
    // The corner vectors are 0.5 long, so the factor 2 makes the outermost corners lie kCos30 *
    // radius from the centre.
    const double length = kCos30 * 2 * radius;
    TCombArray comb;
    comb.push_back({0, 0, RGBToColorValue(centerColor)});
    for (int j = 1; j < levels; ++j) {
        const double f = double(j) / (levels - 1);
        for (int s = 0; s < 6; ++s) {
            const int t = (s + 1) % 6;
            const double x1 = corners[size_t(s)].x * length * f, y1 = corners[size_t(s)].y * length * f;
            const double x2 = corners[size_t(t)].x * length * f, y2 = corners[size_t(t)].y * length * f;
            const TRGB c1 = mix(centerColor, cornerColors[s], f);
            const TRGB c2 = mix(centerColor, cornerColors[t], f);
            // Stops short of the side's far corner, because the next side starts there; otherwise
            // corners would appear twice. Ring j thus holds 6 * j entries, and 7 levels make 1 + 6
            // * 21 = 127 with the centre.
            for (int k = 0; k < j; ++k) {
                const double g = double(k) / j;
                comb.push_back({int(std::lround(x1 + (x2 - x1) * g)), int(std::lround(y1 + (y2 - y1) * g)),
                                RGBToColorValue(mix(c1, c2, g))});
            }
        }
    }
    return comb;
}

TCombArray BuildGreyRow(int combSize)
{
    // Makes 17 entries: large white and black ends with 15 greys between them, from 225 down to 15
    // in steps of 15. The greys zigzag in two lines: for size 11 the odd ones sit at y = 11 / 4 *
    // 3 = 6 and the even ones 8 lower, at 14.
    TCombArray row;
    row.push_back({combSize, combSize, rgb(255, 255, 255)});
    const int step = int(std::lround(kCos30 * combSize / 2));
    const int lift = int(std::lround((0.5 + 1) * combSize / 2));
    for (int j = 1; j <= 15; ++j) {
        const int grey = (16 - j) * 15;
        const int y = (combSize / 4) * 3 + (j % 2 == 0 ? lift : 0);
        row.push_back({step * (j - 1) + 3 * combSize, y, rgb(grey, grey, grey)});
    }
    row.push_back({16 * step + 3 * combSize + combSize, combSize, 0});
    return row;
}

int FindCombEntry(const TCombArray &entries, QPoint point, int combSize, bool greyRow)
{
    for (int i = 0; i < int(entries.size()); ++i) {
        const bool doubled = greyRow && (i == 0 || i == int(entries.size()) - 1);
        // Hexagons are tested as circles through their corners, which overlap a little between
        // neighbours; there the lower index wins. Size 11 reaches 5.5 pixels, or 11 at the ends of
        // the grey row.
        const double reach = doubled ? combSize : combSize / 2.0;
        const TCombEntry &e = entries[size_t(i)];
        if (QLineF(QPointF(e.X, e.Y), QPointF(point)).length() <= reach)
            return i;
    }
    return -1;
}

QSize TColorPaletteLayout::unfoldedWindow() const
{
    return QSize(window.width(), customAreaBottom + 2 * margin);
}

bool TColorPaletteLayout::isColorCell(int cell) const
{
    return cell >= 0 && cell <= lastColorCell(showSystemColors);
}

QRect TColorPaletteLayout::cellRect(int cell) const
{
    if (cell == kPaletteDefaultCell)
        return defaultTextRect;
    if (cell == kPaletteCustomCell)
        return customTextRect;
    // A cell that is not shown gets a null rectangle, which contains no point.
    if (!isColorCell(cell))
        return QRect();
    const int row = cell / kPaletteColumns, column = cell % kPaletteColumns;
    const int left = column * boxSize + margin + spacing;
    // Below a default text the rows follow its rectangle directly; without one they start two
    // margins down. System cells continue the row count and drop three margins more, leaving room
    // for the dividing line.
    int top = hasDefaultText ? defaultTextRect.bottom() + 1 + row * boxSize : row * boxSize + 2 * margin;
    if (cell >= kPaletteStandardColors)
        top += 3 * margin;
    return QRect(left, top, boxSize, boxSize);
}

int TColorPaletteLayout::cellAt(QPoint point) const
{
    if (hasDefaultText && defaultTextRect.contains(point))
        return kPaletteDefaultCell;
    if (hasCustomText && customTextRect.contains(point))
        return kPaletteCustomCell;
    for (int cell = 0; cell <= lastColorCell(showSystemColors); ++cell)
        if (cellRect(cell).contains(point))
            return cell;
    return kPaletteNoCell;
}

TColorPaletteLayout LayoutColorPalette(QSize defaultText, QSize customText, bool showSystemColors, int margin,
                                       int spacing, int boxSize)
{
    TColorPaletteLayout l;
    l.margin = margin;
    l.spacing = std::max(spacing, 0);
    l.boxSize = boxSize;
    l.showSystemColors = showSystemColors;
    l.hasDefaultText = !defaultText.isEmpty();
    l.hasCustomText = !customText.isEmpty();
    spacing = l.spacing;

    const int textWidth = std::max(defaultText.width(), customText.width()) + 2 * margin;
    const int textHeight = std::max(defaultText.height(), customText.height()) + 4 * margin + 2;
    const int rows = (kPaletteStandardColors + kPaletteColumns - 1) / kPaletteColumns;
    int width = 2 * margin + kPaletteColumns * boxSize + 2 * spacing;
    // From here height is a running position: each block places itself by the present value and
    // then adds its own share. The default text, system rows and custom text must therefore keep
    // this order.
    int height = rows * boxSize + 4 * margin;
    l.radius = PaletteCombRadius(boxSize);
    l.combSize = PaletteCombSize(l.radius);
    const auto widen = [&] { width = std::max(width, textWidth + 2 * (margin + spacing)); };

    if (l.hasDefaultText) {
        widen();
        l.defaultTextRect = QRect(QPoint(margin + spacing, 2 * margin), QPoint(width - margin - spacing - 1, 2 * margin + textHeight - 1));
        height += textHeight + 2 * margin;
    }
    if (showSystemColors) {
        const int sysRows = (kPaletteSystemColors + kPaletteColumns - 1) / kPaletteColumns;
        height += sysRows * boxSize + 2 * margin;
    }
    if (l.hasCustomText) {
        widen();
        l.customTextRect = QRect(QPoint(margin + spacing, height - margin), QPoint(width - margin - spacing - 1, height - margin + textHeight - 1));
        const int inset = margin + 1;
        const int side = boxSize - 2 * inset;
        l.customColorRect = QRect(l.customTextRect.right() - inset - side + 1,
                                  l.customTextRect.top() + (textHeight - side) / 2, side, side);
        height += textHeight + 2 * margin;
    }
    // The custom area below the normal window.
    const int combLeft = margin + spacing;
    // The custom area starts where the normal window ends, so it stays out of sight until the
    // window grows to unfoldedWindow.
    l.colorCombRect = QRect(combLeft, height, 2 * l.radius, 2 * l.radius);
    const int greyWidth = int(std::lround(kCos30 * l.combSize * 17 / 2)) + 6 * l.combSize;
    l.bwCombRect = QRect(combLeft, l.colorCombRect.bottom() + 1 - 4, greyWidth, 2 * l.combSize);
    l.sliderRect = QRect(QPoint(l.colorCombRect.right() + 1 + spacing, l.colorCombRect.top() + l.combSize),
                         QPoint(l.colorCombRect.right() + spacing + 20, l.colorCombRect.bottom() - l.combSize));
    l.customAreaBottom = l.bwCombRect.bottom() + 1;
    if (l.hasCustomText) {
        // The unfolded area must fit beside the slider's pointer.
        width = std::max(width, l.sliderRect.right() + 1 + 12 + margin);
        // The text rectangles were placed with the narrower width. They stretch to the new right
        // edge, and the sample square moves along without changing size.
        if (l.hasDefaultText)
            l.defaultTextRect.setRight(width - margin - spacing - 1);
        l.customTextRect.setRight(width - margin - spacing - 1);
        l.customColorRect.moveRight(l.customTextRect.right() - (margin + 1));
    }
    l.window = QSize(width, height);
    return l;
}

TPaletteMatch MatchPaletteColor(TColor color, bool showSystemColors, bool hasCustomCell, const TCombArray &greyRow,
                                const TCombArray &colorComb, const std::function<TColor(TColor)> &systemRgb)
{
    // The two special values are tested before the system bit, so neither can be taken for a
    // system colour.
    if (color == KLPaletteColorNone)
        return {};
    if (color == KLPaletteColorDefault)
        return {kPaletteDefaultCell, 0};
    if (color & KLSystemColorBit) {
        const int number = int(color & 0xFF);
        // With the system cells hidden, or for a number beyond the table, the colour is resolved
        // to RGB and matched like a plain one.
        if (showSystemColors && number < kPaletteSystemColors)
            return {kPaletteStandardColors + number, 0};
        color = systemRgb ? systemRgb(color) : 0;
    }
    color &= 0x00FFFFFF;
    // The order decides between equal colours: named, system, grey row, comb. White is also the
    // first grey entry, yet it matches the named cell 31. Failing a named or system match,
    // 0xE1E1E1 is grey entry 1 and gives custom index -2.
    for (int i = 0; i < kPaletteStandardColors; ++i)
        if (kStandardColors[size_t(i)].color == color)
            return {i, 0};
    if (showSystemColors && systemRgb)
        for (int i = 0; i < kPaletteSystemColors; ++i)
            if ((systemRgb(KLSystemColorBit | TColor(i)) & 0x00FFFFFF) == color)
                return {kPaletteStandardColors + i, 0};
    if (!hasCustomCell)
        return {};
    for (int i = 0; i < int(greyRow.size()); ++i)
        if (greyRow[size_t(i)].Color == color)
            return {kPaletteCustomCell, -i - 1};
    for (int i = 0; i < int(colorComb.size()); ++i)
        if (colorComb[size_t(i)].Color == color)
            return {kPaletteCustomCell, i + 1};
    return {};
}

TColor PaletteCustomColor(int customIndex, const TCombArray &greyRow, const TCombArray &colorComb, TColor fallback)
{
    // Undoes the signed numbering: -2 reads grey entry 1 and 3 reads comb entry 2. Zero and
    // indexes past either array give the fallback.
    if (customIndex > 0 && customIndex <= int(colorComb.size()))
        return colorComb[size_t(customIndex - 1)].Color;
    if (customIndex < 0 && -customIndex <= int(greyRow.size()))
        return greyRow[size_t(-customIndex - 1)].Color;
    return fallback;
}

int PaletteCurrentCell(int hovered, int selected, bool showSystemColors)
{
    const auto valid = [&](int cell) {
        if (cell == kPaletteDefaultCell || cell == kPaletteCustomCell)
            return true;
        return cell >= 0 && cell <= lastColorCell(showSystemColors);
    };
    // A hovered system cell stops counting once system colours are hidden, and the selection takes
    // over.
    if (valid(hovered))
        return hovered;
    return valid(selected) ? selected : kPaletteNoCell;
}

int PaletteKeyMove(int current, TPaletteKey key, bool hasDefault, bool hasCustom, bool showSystemColors)
{
    const int last = lastColorCell(showSystemColors);
    const int first = 0;
    // The cells form a ring: default text, colours, custom text, then default again, with missing
    // text cells skipped. From no cell, Left and Up enter at the last colour, Right and Down at
    // the first. Up from the top row leaves the colours instead of wrapping within its column.
    if (current == kPaletteNoCell)
        return key == TPaletteKey::Left || key == TPaletteKey::Up ? last : first;
    switch (key) {
    case TPaletteKey::Left:
    case TPaletteKey::Up: {
        if (current == kPaletteDefaultCell)
            return hasCustom ? kPaletteCustomCell : last;
        if (current == kPaletteCustomCell)
            return last;
        const int next = key == TPaletteKey::Left ? current - 1 : current - kPaletteColumns;
        if (next >= 0)
            return next;
        return hasDefault ? kPaletteDefaultCell : (hasCustom ? kPaletteCustomCell : last);
    }
    case TPaletteKey::Right:
    case TPaletteKey::Down: {
        if (current == kPaletteDefaultCell)
            return first;
        if (current == kPaletteCustomCell)
            return hasDefault ? kPaletteDefaultCell : first;
        const int next = key == TPaletteKey::Right ? current + 1 : current + kPaletteColumns;
        if (next <= last)
            return next;
        return hasCustom ? kPaletteCustomCell : (hasDefault ? kPaletteDefaultCell : first);
    }
    }
    return current;
}

double PaletteSliderIntensity(int y, const QRect &slider)
{
    // A slider without height would mean dividing by zero, so it counts as full intensity.
    if (slider.height() <= 0)
        return 1.0;
    // The top is 1 and the lower end 0: with top 200 and height 100, y = 225 gives 0.75. Clamping
    // covers drags beyond either end.
    return std::clamp(1.0 - double(y - slider.top()) / slider.height(), 0.0, 1.0);
}

} // namespace kl
