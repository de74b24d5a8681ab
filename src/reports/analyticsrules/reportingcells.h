#pragma once
// What the cells of the time-entry evaluation "Summierungen" show, decided
// from the node records and the tree's options without a widget: the text
// and the grey text after it, fonts and colours, the blended backgrounds,
// the picture, the hint and the order of two rows when a column is sorted.
// The tree's delegate only draws what these rules give.
//
// Columns by their fixed index: 0 caption, 1 minutes, 2 internal total,
// 3 external total, 4 share of the tree's minutes, 5 currency, 6 billing
// unit, 7 price per unit, 8 billing mode.

#include "reportingoptions.h"
#include "treerecords_projects.h"

#include "kl_textlook.h"

#include <QString>

#include <optional>
#include <vector>

namespace kl {

// Windows colour values (low byte red) the cells use.
namespace reportingcolors {
inline constexpr quint32 None = 0x1FFFFFFF;
inline constexpr quint32 White = 0xFFFFFF;
inline constexpr quint32 Navy = 0x800000;
inline constexpr quint32 Gray = 0x808080;
inline constexpr quint32 Maroon = 0x000080;
inline constexpr quint32 Silver = 0xC0C0C0;
inline constexpr quint32 MinutesColumn = 0xCC9900;   // column 1, always
inline constexpr quint32 ChartColumn = 0xCC66AA;     // the column the chart shows
} // namespace reportingcolors

// The sign after the sums of a group in one currency.
inline constexpr char16_t KLReportingSumSign[] = u"\u2211";

// What the cells read of the tree beside the record.
struct TKLReportingCellContext {
    TqvKLTreeReportingOptionsExt options;
    TqvKLTreeReportingSumUpMode sumUpMode = klsurpProject;
    bool pricesVisible = false;          // "Preise sichtbar"
    int treeTotalMinutes = 0;            // the footer's minutes (0 without a footer)
    int defaultCurrency = 0;             // the installation's currency (locale id)
    int firstVisibleColumn = 0;          // by position
    int timesDecimalDigits = 2;          // the user's decimals of times
    TKLChartMode chartMode = klcmShowTimes;
    bool chartAttached = false;          // the tree has a chart pane

    bool has(TqvKLTreeReportingOptionExt option) const { return options.contains(option); }
};

// A group node: node types 2 to 17.
bool KLReportingIsGroup(const TReportItemRec &rec);

// The share of the minutes in the tree's total, in percent; 0 when the total is 0.
float KLReportingPercentage(int minutes, int treeTotalMinutes);
// Minutes as the cells show them: blank for 0, decimal hours with
// kloerpDisplayTimesDecimal (at least 2 decimals, whole hours without), else "h:mm".
QString KLReportingMinutesCell(int minutes, const TKLReportingCellContext &ctx);
// The same with the decimal switch and the user's decimals given.
QString KLReportingMinutesText(int minutes, bool decimal, int decimalDigits);

// The text of a cell. Column 4 computes the share; it is written into
// `percentage` when given (the record's own field).
QString KLReportingCellText(const TReportItemRec &rec, int column, const TKLReportingCellContext &ctx,
                            float *percentage = nullptr);
// The grey text after the cell text (in the small font).
QString KLReportingStaticText(const TReportItemRec &rec, int column, const TKLReportingCellContext &ctx);

// The fonts of a cell: the text's and the static text's.
struct TKLReportingCellLook {
    TKLTextLook text;
    TKLTextLook suffix;
    int suffixLarger = 0;                // points above the small font (the sum sign)
};
TKLReportingCellLook KLReportingCellLook(const TReportItemRec &rec, int column, const TKLReportingCellContext &ctx,
                                         bool selected);

// The colours blended over a cell, in painting order.
struct TKLReportingBlend {
    quint32 color = 0;
    quint8 alpha = 0;
    friend bool operator==(const TKLReportingBlend &, const TKLReportingBlend &) = default;
};
std::vector<TKLReportingBlend> KLReportingCellBlends(const TReportItemRec &rec, int column,
                                                     const TKLReportingCellContext &ctx);

// The picture of a cell: which list and the index in it.
enum class TKLReportingImageList : quint8 { None, Gui, ProjectTree };
struct TKLReportingImage {
    TKLReportingImageList list = TKLReportingImageList::None;
    int index = -1;
    friend bool operator==(const TKLReportingImage &, const TKLReportingImage &) = default;
};
TKLReportingImage KLReportingCellImage(const TReportItemRec &rec, int column, const TKLReportingCellContext &ctx);

// The hint of a cell (at most 1000 characters); empty: none.
QString KLReportingCellHint(const TReportItemRec &rec, int column);

// The order of two rows of one level sorted by the column: below 0 when `a`
// comes first ascending (the caller turns it round for a descending sort).
// The footer stays last in both directions; amounts compare in whole
// currency units and dates in whole days.
int KLReportingCompare(const TReportItemRec &a, const TReportItemRec &b, int column,
                       TqvKLTreeReportingSumUpMode sumUpMode, bool descending);

} // namespace kl
