#pragma once
// The printed client list as data: the shown columns in the order the user
// arranged them, each with its caption, width and alignment, and the listed
// client rows in list order with the texts their cells show (and the caption
// of the group each row is listed under). The list hands both to the list
// report; nothing here needs a window.

#include "clientscolumns.h"
#include "kl_exportdataset.h"
#include "reportoptions.h"
#include "treerecords_clients.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kl {

struct TKLClientPrintColumn {
    int column = 0;              // header column
    QString caption;
    double widthCm = 3;
    bool mainText = false;       // the name: takes the width the others leave
    bool rightAligned = false;
    // The data field of the column in the print rows.
    QString field() const { return QStringLiteral("COL%1").arg(column); }
};

// The columns of the print: the shown header columns by their position.
// `positions` holds, per header column, its position (-1: hidden).
QList<TKLClientPrintColumn> KLClientListPrintColumns(const QList<int> &positions, const QStringList &captions);

// A listed client row and the caption of the group it is listed under (empty: none).
struct TKLClientPrintRow {
    const TClientRec *rec = nullptr;
    QString group;
};

// The field of the group caption in the print rows.
inline constexpr char16_t KLClientPrintGroupField[] = u"PRINT_GROUP";

// The rows of the print, in the order given: the group caption and the cell
// texts of every column. Rows that are not client rows are left out.
std::shared_ptr<TKLExportRows> KLClientListPrintRows(const std::vector<TKLClientPrintRow> &rows,
                                                     const QList<TKLClientPrintColumn> &columns,
                                                     const TKLClientCellContext &cells);

// The report options the list prints with before the options dialog: the
// title "Kunden", the system's print template, landscape when more than five
// columns are shown, the font size left to the user.
TKLReportOptions KLClientListPrintOptions(const QString &templateName, int shownColumns);

} // namespace kl
