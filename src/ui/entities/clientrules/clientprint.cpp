/*
 * Turns the client list into columns, rows and options for a printed report. The columns come
 * first, since the row builder needs them: each column's field() names the data field its texts
 * are stored under. The functions keep no state between calls.
 */
#include "clientprint.h"

#include <QMetaType>

#include <algorithm>

namespace kl {

namespace {

double widthOf(int column)
{
    switch (column) {
    case klclClientId: return 1.8;
    case klclClientname: return 6;
    case klclComment: return 5;
    case klclSecuritylevel: return 2.6;
    case klclMainworkgroup: return 3.5;
    case klclCurrency: return 1.8;
    case klclDateCreated: return 2.2;
    case klclContactname: return 4;
    default: return 3; // the user fields
    }
}

} // namespace

QList<TKLClientPrintColumn> KLClientListPrintColumns(const QList<int> &positions, const QStringList &captions)
{
    std::vector<std::pair<int, int>> byPosition;
    for (int column = 0; column < positions.size(); ++column)
        if (positions[column] >= 0)
            byPosition.emplace_back(positions[column], column);
    // Pairs sort by position first: positions 2, -1, 0 give the columns 2 and 0, with column 1
    // hidden.
    std::sort(byPosition.begin(), byPosition.end());
    QList<TKLClientPrintColumn> columns;
    for (const auto &[position, column] : byPosition) {
        TKLClientPrintColumn c;
        c.column = column;
        // value() gives an empty caption when the list is shorter than the positions.
        c.caption = captions.value(column);
        c.widthCm = widthOf(column);
        c.mainText = column == klclClientname;
        c.rightAligned = column == klclClientId;
        columns << c;
    }
    return columns;
}

std::shared_ptr<TKLExportRows> KLClientListPrintRows(const std::vector<TKLClientPrintRow> &rows,
                                                     const QList<TKLClientPrintColumn> &columns,
                                                     const TKLClientCellContext &cells)
{
    auto set = std::make_shared<TKLExportRows>();
    // The group field is added first, then one field per column. The values of each row below must
    // follow the same order.
    set->AddField(QString::fromUtf16(KLClientPrintGroupField), QMetaType::QString);
    for (const TKLClientPrintColumn &c : columns)
        set->AddField(c.field(), QMetaType::QString);
    for (const TKLClientPrintRow &row : rows) {
        // Skips null records before their node type is read.
        if (!row.rec || row.rec->Nodetype != ntclClient)
            continue;
        QVariantList values{row.group};
        // a client row's cells do not depend on the first visible column
        for (const TKLClientPrintColumn &c : columns)
            values << KLClientCellText(*row.rec, c.column, 0, cells).trimmed();
        set->AddRow(values);
    }
    return set;
}

TKLReportOptions KLClientListPrintOptions(const QString &templateName, int shownColumns)
{
    TKLReportOptions o;
    o.Initialize();
    o.reporttitle = QStringLiteral("Kunden");
    o.templatename = templateName;
    o.showheader = true;
    o.orientation = shownColumns > 5 ? poLandscape : poPortrait;
    o.canchangefontsize = true;
    return o;
}

} // namespace kl
