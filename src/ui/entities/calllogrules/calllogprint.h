#pragma once
// The printed call list without widgets: the report options it starts from,
// its columns (the tree's visible columns in the tree's order, less the one
// the list is grouped by) with their expressions, widths and alignment, the
// group condition and caption of the grouping, and the output file name.

#include "calllogtypes.h"
#include "reportoptions.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

struct TKLCallLogPrintColumn {
    int column = -1;             // the tree column
    QString caption;
    double widthCm = 3;
    QString expression;
    QString displayFormat;
    QString name;                // data text name
    bool rightAligned = false;
    bool mainText = false;       // the first of comment, client and project: takes the free width
    bool duration = false;       // the column the sums stand under
};

// The options the print starts from: title "Anrufe", with header, landscape
// when "Projekt" is visible, the font size open to change.
TKLReportOptions KLCallLogReportOptions(const QString &printTemplate, bool projectColumnVisible);

// The columns for the visible tree columns in the tree's order.
QList<TKLCallLogPrintColumn> KLCallLogPrintColumns(const QList<int> &visibleInOrder, TqvKLTreeCTILogGroupBy groupBy);

// The group condition and caption expression (empty: no groups).
struct TKLCallLogPrintGroup {
    QString condition;
    QString caption;
};
TKLCallLogPrintGroup KLCallLogPrintGroupOf(TqvKLTreeCTILogGroupBy groupBy);

// The sum text of the "Dauer" column in a group footer and the summary.
QString KLCallLogPrintDurationSum();

// Client, project and employee names each followed by "_" when not empty,
// then the period text; trailing "_" removed.
QString KLCallLogPrintFileName(const QString &client, const QString &project, const QString &employee,
                               const QString &period);

} // namespace kl
