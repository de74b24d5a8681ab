#pragma once
// What the chart controls of the lists decide without drawing: the values of a
// pie (small ones folded into "Weitere", sorted, coloured), the points of an
// SQL-fed chart, the shared palette, the texts of values and slices, the
// tool-button column, the commands and the sizes of saved and printed images.

#include "chartoptions.h"
#include "conversions.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <initializer_list>
#include <vector>

namespace kl {


// ---- palette

inline constexpr int KLChartPaletteSize = 32;
// The colour of the value at position `index`: entry index mod 32 of the
// palette; entries 16 to 31 are entries 0 to 15 at 90 % brightness.
TColor KLChartPaletteColor(int index);

// ---- values

// The caption of the slice that takes the folded values.
QString KLChartOthersCaption();

// The currency of a value that is no amount; -1 stands for amounts in
// different currencies (a group summed over them), 0 and above for the LCID
// of the amount's currency.
inline constexpr int KLChartNoCurrency = -2;
inline constexpr int KLChartMixedCurrencies = -1;

// One value of a chart: a pie slice or a point of an SQL-fed chart.
// `extraction` is how far the slice is pulled out of the pie (0: not).
struct TKLChartItem {
    double value = 0;
    QString caption;
    TColor color = 0;
    int extraction = 0;
    int currency = KLChartNoCurrency;
};
using TKLChartItems = std::vector<TKLChartItem>;

// Item i gets palette colour i mod 32.
void KLSetChartColors(TKLChartItems &items);
double KLChartTotal(const TKLChartItems &items);

// The values of a pie chart as its owner fills them, value by value.
class TKLChartValues {
public:
    // Longest caption of a value; longer ones are shortened in the middle.
    int MaxItemTextLength = 30;

    const TKLChartItems &Items() const { return m_items; }
    TKLChartItems &Items() { return m_items; }
    void Clear() { m_items.clear(); }

    // Appends a value: caption shortened to MaxItemTextLength with "..." in the
    // middle, colour `color` or, for 0, the first palette colour, and the
    // currency of an amount. Its index.
    int AddChartValue(double value, const QString &text, TColor color, int currency = KLChartNoCurrency);
    // Largest value first (equal values keep their order); a swap exchanges
    // value, caption, colour and currency, so a slice's extraction stays at
    // its place. With extractFirst above 0 the first slice is then pulled out by 20.
    void SortChartValues(int extractFirst);
    // Amounts of different currencies are never shares of one whole: the
    // values keep the amounts of one currency (the home currency where there
    // are some, else the currency most values are in) and leave out the
    // others and the sums over several currencies, which CurrencyNote then
    // names in short lines by their currency ("Nur Beträge in €, nicht
    // verglichen:", "£:", "A", "Untersch.Währungen:", "B"). Values that are
    // no amounts stay as they are.
    void KeepOneCurrency();
    const QString &CurrencyNote() const { return m_currencyNote; }
    // Keeps one currency (KeepOneCurrency), then folds every value below
    // `percentage` % of the total and, when more than maxItems values remain,
    // the smallest until maxItems - 1 remain, into one value "Weitere"
    // appended last (none when nothing was folded). Sorts with 20 on the way.
    // maxItems below 1 counts as 1.
    void StripChartValues(double percentage, int maxItems);
    // Item i gets palette colour i mod 32.
    void SetColors() { KLSetChartColors(m_items); }

private:
    TKLChartItems m_items;
    QString m_currencyNote;
};

// The points of an SQL-fed chart after its strip: every point below
// `percentage` % of the total goes; when more than 10 remain, the last ones go
// until 9 remain. No remainder point, no sort.
void KLStripDBChartPoints(TKLChartItems &points, double percentage);

// ---- texts

// A value in the chart's value format: "%0.Nf" with a suffix ("%0.2fh":
// "12,50h"), "%0.Nm" as a currency amount in German figures with the symbol
// of the amount's currency ("12,50 €", "380,00 £"); any other format gives the
// plain number.
QString KLChartValueText(const QString &valueFormat, double value, int currency = KLChartNoCurrency);
// The text of a slice: caption, value and share of the total
// ("Projekt: 12,50h (25,0 %)"); without the caption ("12,50h (25,0 %)") where
// the legend names the slices.
QString KLChartSliceLabel(const QString &caption, double value, double total, const QString &valueFormat,
                          bool withCaption = true, int currency = KLChartNoCurrency);

// The labels of a value axis from 0 to at least `top`: nice steps (1, 2, 2.5
// or 5 times a power of ten, at most `mostIntervals` of them, 8 at most),
// each label in German figures with the decimals the step needs ("0", "10",
// "20"; "0,5"; "1.000").
struct TKLChartAxisTick {
    double value = 0;
    QString text;
};
inline constexpr int KLChartAxisMostIntervals = 8;
std::vector<TKLChartAxisTick> KLChartAxisTicks(double top, int mostIntervals = KLChartAxisMostIntervals);
// How many intervals a value axis `axisHeight` high takes so that its labels,
// `labelHeight` high each, stand apart one above the other: at most 8, at
// least 1; 8 while the axis has no height yet (before the chart's layout).
int KLChartAxisIntervalsFor(double axisHeight, double labelHeight);

// ---- style

struct TKLChartStyle {
    bool titleVisible = false;
    bool legendVisible = false;
    // share of the plot area the pie takes; the rest is the room of the texts
    double pieSize = 0.5;
    bool shaded = false;    // the "3D" look: larger and shaded slices
};
TKLChartStyle KLChartStyleFor(TqvKLChartOptions options, const QString &title);

// ---- tool buttons and commands

enum TKLChartCommand { klccSaveImage = 1, klccPrint = 2, klccCopy = 3, klccOpenInWindow = 4, klccClose = 5 };

struct TKLChartCommandInfo {
    int command = 0;
    TqvklChartButton button = klctbZoom;
    QString caption;   // of the menu item, also the button's hint
    int buttonIcon = -1;
    int menuIcon = -1;
};
// The command of the number (1 to 5); nullptr for any other.
const TKLChartCommandInfo *KLChartCommand(int command);
// The commands in the order the buttons are created: zoom, print, save, copy, close.
std::vector<int> KLChartButtonCommands();
// The popup menu in its order; 0 stands for a separator.
std::vector<int> KLChartMenuCommands();

inline constexpr int KLChartButtonSize = 22;

enum class TKLChartKind { Pie, Database };

struct TKLChartButtonInput {
    TKLChartKind kind = TKLChartKind::Pie;
    int clientWidth = 0;
    bool chartVisible = true;
    TqvklChartButtons shown = KLChartAllButtons;
    bool hasSeries = false;
    int itemCount = 0;
};
struct TKLChartButtonState {
    TqvklChartButton button = klctbClose;
    QRect geometry;
    bool visible = false;
    bool enabled = false;
};
// The column of tool buttons at the right edge: close first, then zoom,
// print, save and copy. The pie closes the gaps of hidden buttons; the
// database chart keeps zoom below the place of the close button.
std::vector<TKLChartButtonState> KLChartButtonLayout(const TKLChartButtonInput &input);
// Where the legend stands: below the pie in a pane taller than wide or
// narrower than 400 pixels (the slice labels then keep the whole width),
// else right of it.
Qt::Alignment KLChartLegendAlignment(int width, int height);

// ---- saving, printing, own window

// The proposed file name of a saved image: the title, or "Kuchendiagramm",
// made a valid file name, with the extension ".png".
QString KLChartImageFileName(const QString &title);
QString KLChartImageFilter();
QString KLChartImageDialogTitle();
// Where the image of the pie goes on the page: stretched to the page width,
// the height in proportion.
QRect KLChartPrintRect(const QSize &image, int pageWidth);
// The own window's first place: centred over the owner within the work area
// (before the stored placement is applied).
inline constexpr QSize KLChartWindowSize{800, 600};
QPoint KLChartWindowPosition(const QPoint &activeFormPos, const QSize &ownerSize, const QSize &workArea);
// The own window's caption: the given one without "<...>" markup, else the
// chart's title.
QString KLChartWindowCaption(const QString &caption, const QString &chartTitle);

} // namespace kl
