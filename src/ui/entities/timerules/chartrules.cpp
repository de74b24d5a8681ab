/*
 * Works out what a chart shows and where its parts go, leaving the drawing to others. Values enter
 * through AddChartValue; StripChartValues then separates foreign currencies, folds small shares
 * into one rest entry and sorts, in an order that matters because sums only make sense within one
 * currency. The functions for texts, axis, buttons, file name and window work from their arguments
 * and fixed tables, without touching the stored values. Colours go by position, so the moment at
 * which they are assigned decides which value gets which.
 */
#include "chartrules.h"

#include "currencies.h"
#include "kl_sysutils.h"
#include "localeinfo.h"
#include "klfuncs_text.h"
#include "textformat.h"
#include "tokens.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kl {

namespace {

// The first 16 colours are fixed; the next 16 are the same ones at 0.9 of their brightness. The
// loop writes up to entry 31, so KLChartPaletteSize must not be below 32.
std::array<TColor, KLChartPaletteSize> makeChartPalette()
{
    std::array<TColor, KLChartPaletteSize> palette{
        RGBToColor(130, 155, 255), RGBToColor(238, 208, 76), RGBToColor(129, 179, 44), RGBToColor(253, 133, 47),
        RGBToColor(53, 61, 160),   RGBToColor(98, 175, 99),  RGBToColor(184, 148, 2), RGBToColor(198, 75, 15),
        RGBToColor(251, 110, 5),   RGBToColor(0, 102, 153),  RGBToColor(102, 153, 51), RGBToColor(204, 0, 51),
        RGBToColor(160, 221, 76),  RGBToColor(0, 153, 170),  RGBToColor(198, 15, 75), RGBToColor(5, 251, 110)};
    for (int i = 0; i < 16; ++i)
        palette[size_t(16 + i)] = ScaleColorBrightness(palette[size_t(i)], 0.9);
    return palette;
}

} // namespace

TColor KLChartPaletteColor(int index)
{
    // computed at first use, the same for every chart of the run
    static const std::array<TColor, KLChartPaletteSize> palette = makeChartPalette();
    // In C++ the remainder takes the sign of the index, so the size is added and the remainder
    // taken again. Index -1 gives the last entry, and an index equal to the size starts over at 0.
    const int entry = ((index % KLChartPaletteSize) + KLChartPaletteSize) % KLChartPaletteSize;
    return palette[size_t(entry)];
}

QString KLChartOthersCaption()
{
    return QStringLiteral("Weitere");
}

// Replaces colours set earlier. SortChartValues moves colours along with their values, so after a
// later sort they no longer follow the palette's order.
void KLSetChartColors(TKLChartItems &items)
{
    for (size_t i = 0; i < items.size(); ++i)
        items[i].color = KLChartPaletteColor(int(i));
}

// Adds without looking at the currencies, so for amounts the sum means something only after
// KeepOneCurrency.
double KLChartTotal(const TKLChartItems &items)
{
    double sum = 0;
    for (const TKLChartItem &item : items)
        sum += item.value;
    return sum;
}

int TKLChartValues::AddChartValue(double value, const QString &text, TColor color, int currency)
{
    TKLChartItem item;
    item.value = value;
    item.caption = ShortenTextMiddle(text, MaxItemTextLength);
    // 0 stands for "no colour given" and takes the first palette entry, so the colour value 0
    // itself cannot be asked for.
    item.color = color == 0 ? KLChartPaletteColor(0) : color;
    item.currency = currency;
    m_items.push_back(std::move(item));
    // The position holds only until the next sort or strip, which move and remove items.
    return int(m_items.size()) - 1;
}

namespace {

bool isAmount(const TKLChartItem &item)
{
    return item.currency != KLChartNoCurrency;
}

QString currencyName(int currency)
{
    return currency == KLChartMixedCurrencies ? QStringLiteral("Untersch.Währungen") : GetCurrencySymbol(currency);
}

} // namespace

// Counts the amounts per currency, picks one, then moves the amounts in other currencies out of
// the list and names them in m_currencyNote. Values without a currency stay in any case. When
// there is nothing to separate, the list is unchanged and the note is empty.
void TKLChartValues::KeepOneCurrency()
{
    m_currencyNote.clear();
    // the currencies of the amounts, by their ISO code, in the order of the values
    QList<int> currencies;
    QList<int> counts;
    bool mixed = false;
    for (const TKLChartItem &item : m_items) {
        if (!isAmount(item))
            continue;
        // An amount of mixed currencies can be compared with no other. It is not counted and
        // cannot be the one kept, but its presence alone forces the separation, even beside a
        // single currency.
        if (item.currency == KLChartMixedCurrencies) {
            mixed = true;
            continue;
        }
        // Searched with IsSameCurrency and not by equal numbers, since different ids can mean the
        // same currency. The first id met stands for its group.
        qsizetype at = -1;
        for (qsizetype i = 0; i < currencies.size(); ++i)
            if (IsSameCurrency(currencies[i], item.currency))
                at = i;
        if (at < 0) {
            currencies.push_back(item.currency);
            counts.push_back(0);
            at = currencies.size() - 1;
        }
        ++counts[at];
    }
    if (!mixed && currencies.size() <= 1)
        return;
    // The currency of the default locale wins as soon as it occurs, however few its amounts. -1
    // remains when the list holds only mixed amounts.
    int kept = -1;
    for (const int currency : currencies)
        if (IsSameCurrency(currency, DefaultLocaleId))
            kept = currency;
    // Otherwise the most frequent one is kept. The strict comparison gives a tie to the one met
    // first: counts of 2, 3, 3 choose the second.
    if (kept < 0 && !currencies.isEmpty()) {
        qsizetype most = 0;
        for (qsizetype i = 1; i < counts.size(); ++i)
            if (counts[i] > counts[most])
                most = i;
        kept = currencies[most];
    }
    // the values left out by their currency's name, in the order of the values
    QStringList names;
    QList<QStringList> left;
    TKLChartItems stays;
    for (TKLChartItem &item : m_items) {
        if (!isAmount(item) || (kept >= 0 && item.currency != KLChartMixedCurrencies && IsSameCurrency(item.currency, kept))) {
            // The moved item is not read again: only items that are left out reach the lines
            // below, and m_items is replaced after the loop.
            stays.push_back(std::move(item));
            continue;
        }
        // Collected by name, so two ids with the same symbol share one heading in the note.
        const QString name = currencyName(item.currency);
        qsizetype at = names.indexOf(name);
        if (at < 0) {
            names << name;
            left.push_back({});
            at = names.size() - 1;
        }
        left[at] << item.caption;
    }
    m_items = std::move(stays);
    // short lines, so that a narrow chart shows them whole
    QStringList lines{kept >= 0 ? QStringLiteral("Nur Beträge in %1, nicht verglichen:").arg(GetCurrencySymbol(kept))
                                : QStringLiteral("Nicht verglichen:")};
    // Appending a list adds each caption as a line of its own: currency X with the captions A and
    // B gives the lines "X:", "A" and "B".
    for (qsizetype i = 0; i < names.size(); ++i)
        lines << names[i] + u':' << left[i];
    m_currencyNote = lines.join(u'\n');
}

// Swaps neighbours until none is out of order, largest first. The strict comparison keeps equal
// values in their order and lets the loop end. The extraction is not swapped: it belongs to the
// position, so the slice moved out is the largest.
void TKLChartValues::SortChartValues(int extractFirst)
{
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (size_t i = 0; i + 1 < m_items.size(); ++i) {
            TKLChartItem &a = m_items[i];
            TKLChartItem &b = m_items[i + 1];
            if (a.value < b.value) {
                std::swap(a.value, b.value);
                std::swap(a.caption, b.caption);
                std::swap(a.color, b.color);
                std::swap(a.currency, b.currency);
                swapped = true;
            }
        }
    }
    // extractFirst acts as a switch: any positive number gives the same distance of 20.
    if (extractFirst > 0 && !m_items.empty())
        m_items.front().extraction = 20;
}

namespace {

// Removes every item below `percentage` % of the total, walking from the last
// to the first; the removed values' sum.
double removeBelowShare(TKLChartItems &items, double percentage)
{
    // Fixed before the first removal, so that the shrinking total does not lower it. With a total
    // of 200 and 5 % it is 10: a value of 10 stays, 9 goes.
    const double threshold = percentage * (KLChartTotal(items) / 100.0);
    double removed = 0;
    // Backwards, because erasing shifts only the items behind the position, which have been
    // visited already.
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i].value < threshold) {
            removed += items[i].value;
            items.erase(items.begin() + std::ptrdiff_t(i));
        }
    }
    return removed;
}

// Removes the items from the last one down to position `keep` (from 0), so
// that `keep` remain; the removed values' sum.
double removeFrom(TKLChartItems &items, size_t keep)
{
    // A list that is already short enough is left alone and gives 0.
    double removed = 0;
    while (items.size() > keep) {
        removed += items.back().value;
        items.pop_back();
    }
    return removed;
}

} // namespace

void TKLChartValues::StripChartValues(double percentage, int maxItems)
{
    // With 0 the position maxItems - 1 would become a huge unsigned number further down, and
    // nothing would be cut.
    maxItems = std::max(maxItems, 1);
    KeepOneCurrency();
    // what is folded is in the currency of the values kept
    int currency = KLChartNoCurrency;
    // After KeepOneCurrency the amounts share one currency, so it does not matter that the last
    // one found wins.
    for (const TKLChartItem &item : m_items)
        if (isAmount(item))
            currency = item.currency;
    double rest = removeBelowShare(m_items, percentage);
    // Sorted before the cut, so that the cut from the end takes the smallest values. With 12 items
    // left and maxItems 10, 9 stay and the other 3 go into the rest.
    SortChartValues(20);
    if (m_items.size() > size_t(maxItems))
        rest += removeFrom(m_items, size_t(maxItems - 1));
    // Added after the sorting, so the rest stands last even when it is larger than other values.
    // Without anything folded there is no such entry.
    if (rest > 0)
        AddChartValue(rest, KLChartOthersCaption(), 0, currency);
}

void KLStripDBChartPoints(TKLChartItems &points, double percentage)
{
    // The removed sums are dropped here, so no rest entry appears. Nothing is sorted either: 10
    // points stay as they are, while of 11 or more the first 9 in the given order remain.
    removeBelowShare(points, percentage);
    if (points.size() > 10)
        removeFrom(points, 9);
}

// ---- texts

QString KLChartValueText(const QString &valueFormat, double value, int currency)
{
    // Reads the decimals, the kind (f number, m amount) and the text behind it: "%0.2f h" means
    // two decimals and the suffix " h". A format of another shape falls back to the plain number.
    static const QRegularExpression pattern(QStringLiteral(R"(^%0?\.(\d+)([fm])(.*)$)"));
    const QRegularExpressionMatch m = pattern.match(valueFormat);
    if (!m.hasMatch())
        return FloatToStr(value);
    const int decimals = m.captured(1).toInt();
    // A negative currency number is passed on as 0.
    if (m.captured(2) == u"m") // an amount as every list shows it, in its own currency
        return FormatCurrencyLCID(std::max(currency, 0), decimals, true, CurrencyFromDouble(value)) + m.captured(3);
    return FormatFixed(value, decimals) + m.captured(3);
}

QString KLChartSliceLabel(const QString &caption, double value, double total, const QString &valueFormat,
                          bool withCaption, int currency)
{
    // A total of 0 gives a share of 0 instead of a division by zero; 30 of 120 gives 25. Both
    // texts are put in by one arg call, so a percent sign in the value text is not taken for a
    // placeholder.
    const double share = total > 0 ? value * 100.0 / total : 0;
    const QString text =
        QStringLiteral("%1 (%2 %)").arg(KLChartValueText(valueFormat, value, currency), FormatFixed(share, 1));
    return withCaption ? caption + QStringLiteral(": ") + text : text;
}

std::vector<TKLChartAxisTick> KLChartAxisTicks(double top, int mostIntervals)
{
    // Written as a negation so that NaN is caught as well; the logarithm below needs a positive
    // number.
    if (!(top > 0))
        top = 1;
    const double most = std::clamp(mostIntervals, 1, KLChartAxisMostIntervals);
    // a tenth of the power of ten below top / most, so that ten of it always do
    const double magnitude = std::pow(10.0, std::floor(std::log10(top / most)));
    // Takes the smallest round step that needs no more intervals than allowed. For a top of 87 and
    // 5 intervals, 87 / 5 = 17.4 gives the magnitude 10; step 10 would need 8.7 intervals, step 20
    // needs 4.35 and is taken.
    double step = magnitude;
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = factor * magnitude;
        if (top / step <= most + 1e-9)
            break;
    }
    // the decimals the step needs (2,5: one; 0,25: two)
    int decimals = 0;
    // Raises the decimals until the step is a whole number at that scale, within a small tolerance
    // for binary fractions; the limit of 6 ends the search for steps that never get there.
    while (decimals < 6 && std::fabs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-9)
        ++decimals;
    // Rounded up so that the axis reaches the top: 87 with step 20 gives 5 intervals, up to 100.
    // The small subtraction keeps a top that lies exactly on a step from getting one more through
    // rounding errors.
    const int intervals = int(std::ceil(top / step - 1e-9));
    std::vector<TKLChartAxisTick> ticks;
    // One tick more than intervals, as 0 has its own. Multiplying instead of adding up keeps
    // rounding errors from growing along the axis.
    for (int i = 0; i <= intervals; ++i)
        ticks.push_back({i * step, FormatNumber(i * step, decimals)});
    return ticks;
}

int KLChartAxisIntervalsFor(double axisHeight, double labelHeight)
{
    // Without usable sizes, for example before the first layout, the number of labels is not
    // restricted further.
    if (!(axisHeight > 0) || !(labelHeight > 0))
        return KLChartAxisMostIntervals;
    // a label stands on each step, with a little air between two of them
    const int fit = int(std::floor(axisHeight / (labelHeight + 2)));
    return std::clamp(fit, 1, KLChartAxisMostIntervals);
}

// ---- style

TKLChartStyle KLChartStyleFor(TqvKLChartOptions options, const QString &title)
{
    TKLChartStyle style;
    style.titleVisible = !title.isEmpty();
    style.legendVisible = options.contains(klctShowLegend);
    style.shaded = options.contains(klctShow3D);
    style.pieSize = style.shaded ? 0.6 : 0.5;
    return style;
}

// ---- tool buttons and commands

const TKLChartCommandInfo *KLChartCommand(int command)
{
    // The table lives for the whole run, so the returned pointer stays valid. An unknown command
    // gives nullptr, which the caller has to test for.
    static const TKLChartCommandInfo commands[] = {
        {klccSaveImage, klctbSave, QStringLiteral("Speichern unter ..."), 142, 13},
        {klccPrint, klctbPrint, QStringLiteral("Drucken"), 3, 3},
        {klccCopy, klctbClipboard, QStringLiteral("Kopieren in die Zwischenablage"), 43, 43},
        {klccOpenInWindow, klctbZoom, QStringLiteral("In eigenem Fenster anzeigen"), 18, 148},
        {klccClose, klctbClose, QStringLiteral("Schließen"), 314, 314},
    };
    for (const TKLChartCommandInfo &c : commands)
        if (c.command == command)
            return &c;
    return nullptr;
}

std::vector<int> KLChartButtonCommands()
{
    return {klccOpenInWindow, klccPrint, klccSaveImage, klccCopy, klccClose};
}

std::vector<int> KLChartMenuCommands()
{
    return {klccOpenInWindow, 0, klccPrint, 0, klccSaveImage, klccCopy, 0, klccClose};
}

std::vector<TKLChartButtonState> KLChartButtonLayout(const TKLChartButtonInput &input)
{
    const bool pie = input.kind == TKLChartKind::Pie;
    const int left = input.clientWidth - KLChartButtonSize - 1;
    const auto place = [&](TqvklChartButton button, int top, bool enabled) {
        TKLChartButtonState state;
        state.button = button;
        state.geometry = QRect(left, top, KLChartButtonSize, KLChartButtonSize);
        // A button needs both a visible chart and its place in the shown set. Being disabled does
        // not hide it.
        state.visible = input.chartVisible && input.shown.contains(button);
        state.enabled = enabled;
        return state;
    };
    const bool withItems = input.hasSeries && input.itemCount > 0;
    std::vector<TKLChartButtonState> result;
    // Placed first because the start of the others depends on it. On a pie it works even without
    // values, while the remaining buttons need at least one item.
    result.push_back(place(klctbClose, 1, pie || input.hasSeries));
    const TKLChartButtonState &close = result.front();
    // A pie whose close button is hidden starts the others at the top; other charts keep its place
    // free. bottom() is the last row inside the button, hence the + 1.
    int top = pie ? (close.visible ? KLChartButtonSize + 1 : 1) : close.geometry.bottom() + 1;
    for (TqvklChartButton button : {klctbZoom, klctbPrint, klctbSave, klctbClipboard}) {
        if (!pie && button == klctbPrint && !result.back().visible)
            top = 1;   // the database chart's print button only follows a visible zoom button
        result.push_back(place(button, top, withItems));
        // Hidden buttons take no room on a pie, so the visible ones close up; on other charts they
        // still move the next one down.
        if (!pie || result.back().visible)
            top += KLChartButtonSize;
    }
    return result;
}

Qt::Alignment KLChartLegendAlignment(int width, int height)
{
    // The legend goes below when the chart is taller than wide or narrower than 400: 380 x 300
    // puts it below, 500 x 300 on the right.
    return height > width || width < 400 ? Qt::AlignBottom : Qt::AlignRight;
}

// ---- saving, printing, own window

QString KLChartImageFileName(const QString &title)
{
    QString name = KLMakeValidFilename(title.isEmpty() ? QStringLiteral("Kuchendiagramm") : title);
    // the part from the last dot is the extension (the valid name holds no folder)
    const qsizetype dot = name.lastIndexOf(u'.');
    // Cut before the new ending is added, so that a name such as bild.jpg becomes bild.png and
    // does not carry two endings.
    if (dot >= 0)
        name.truncate(dot);
    return name + QStringLiteral(".png");
}

QString KLChartImageFilter()
{
    return QStringLiteral("PNG (*.png)|*.png|JPG (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp|Alle Dateien (*.*)|*.*");
}

QString KLChartImageDialogTitle()
{
    return QStringLiteral("Dateiname wählen");
}

QRect KLChartPrintRect(const QSize &image, int pageWidth)
{
    // An image without width would divide by zero below; the empty rectangle stands for nothing to
    // print.
    if (image.width() <= 0)
        return QRect();
    // One factor for both sides keeps the proportions: 800 x 600 on a page 2400 wide becomes 2400
    // x 1800. Only the width is fitted to the page.
    const double f = double(pageWidth) / double(image.width());
    return QRect(0, 0, int(image.width() * f), int(image.height() * f));
}

QPoint KLChartWindowPosition(const QPoint &activeFormPos, const QSize &ownerSize, const QSize &workArea)
{
    const int w = KLChartWindowSize.width();
    const int h = KLChartWindowSize.height();
    // Centred over the owner, then held back so that the right and lower edges stay within the
    // work area. An owner 1000 wide at x = 100 and a window 600 wide give 300.
    return QPoint(std::min(activeFormPos.x() + (ownerSize.width() - w) / 2, workArea.width() - w),
                  std::min(activeFormPos.y() + (ownerSize.height() - h) / 2, workArea.height() - h));
}

QString KLChartWindowCaption(const QString &caption, const QString &chartTitle)
{
    // Tested after the tags are gone, so a caption made of tags alone also falls back to the
    // chart's title.
    const QString stripped = StripTags(caption);
    return stripped.isEmpty() ? chartTitle : stripped;
}

} // namespace kl
