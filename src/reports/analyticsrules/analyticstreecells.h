#pragma once
// What the cells of the project analysis "Gewinn/Verlust" show, decided from
// the node records and the tree's options without a widget: the text and the
// small grey text beside it, fonts and colours, the blended backgrounds, the
// progress bar, the picture, the hint and the order of two rows when a
// column is sorted. The tree's delegate only draws what these rules give.
//
// Columns by their fixed index: 0 caption, 1 profit percentage, 2 profit,
// 3 flat rate, 4 time at external rates, 5 estimate at external rates,
// 6 project-item margin, 7 employees' cost, 8 time needed, 9 time estimated,
// 10 progress.

#include "reportingcells.h"

namespace kl {

// What the cells read of the tree beside the record.
struct TKLAnalyticsCellContext {
    TqvKLTreeReportingAnalysisOptionsExt options;
    TqvKLTreeReportingAnalysisSumUpMode sumUpMode = klrpasuProject;
    bool pricesVisible = false;          // "Preise sichtbar"
    bool estimatesVisible = false;       // "Projektzeitschätzungen sehen"
    int defaultCurrency = 0;             // the installation's currency (locale id)
    int firstVisibleColumn = 0;          // by position
    int timesDecimalDigits = 2;          // the user's decimals of times
    TKLChartMode chartMode = klcmShowTimes;
    bool chartAttached = false;          // the tree has a chart pane

    bool has(TqvKLTreeReportingAnalysisOptionExt option) const { return options.contains(option); }
    bool useTasks() const { return has(TqvKLTreeReportingAnalysisOptionExt::kloerpOptionUseEstimateOfTask); }
};

// A group node: node types 2 to 12.
bool KLAnalyticsIsGroup(const TReportItemAnalyticsRec &rec);

// The text of a cell.
QString KLAnalyticsCellText(const TReportItemAnalyticsRec &rec, int column, const TKLAnalyticsCellContext &ctx);
// The grey text beside the cell text (groups only): the item count, the sum sign.
QString KLAnalyticsStaticText(const TReportItemAnalyticsRec &rec, int column, const TKLAnalyticsCellContext &ctx);
// The fonts of a cell: the text's and the static text's.
TKLReportingCellLook KLAnalyticsCellLook(const TReportItemAnalyticsRec &rec, int column,
                                         const TKLAnalyticsCellContext &ctx, bool selected);
// The colours blended over a cell, in painting order.
std::vector<TKLReportingBlend> KLAnalyticsCellBlends(const TReportItemAnalyticsRec &rec, int column,
                                                     const TKLAnalyticsCellContext &ctx);

// The progress bar of column 10 (not on the footer). The progress is worked
// out again (from the task estimate with the task option when there is one)
// and stored into the record.
struct TKLAnalyticsProgressBar {
    bool show = false;                   // a progress above 0 and an estimate
    int progress = 0;
    quint32 baseColor = 0;               // red above 100, yellow from 76, green from 1
    quint32 topColor = 0;                // the base colour's luminance raised by 50
};
TKLAnalyticsProgressBar KLAnalyticsProgressBarOf(TReportItemAnalyticsRec &rec, const TKLAnalyticsCellContext &ctx);
// The bar's width in a frame of the inner width: a hundredth of it per percent, at most all of it.
int KLAnalyticsProgressBarWidth(int innerWidth, int progress);

// The picture of a cell: which list and the index in it.
TKLReportingImage KLAnalyticsCellImage(const TReportItemAnalyticsRec &rec, int column,
                                       const TKLAnalyticsCellContext &ctx);
// The hint of a cell (at most 1000 characters) after the hint the view has already.
QString KLAnalyticsCellHint(const TReportItemAnalyticsRec &rec, int column, const QString &hint = QString());

// The order of two rows of one level sorted by the column: below 0 when `a`
// comes first ascending (the caller turns it round for a descending sort).
// The footer stays last in both directions.
int KLAnalyticsCompare(const TReportItemAnalyticsRec &a, const TReportItemAnalyticsRec &b, int column,
                       bool useTasks, bool descending);

} // namespace kl
