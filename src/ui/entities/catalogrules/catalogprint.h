#pragma once
// What the printed catalog list ("Leistungsvorlagen") shows, without the
// report engine: the report options it starts with, the columns it prints
// (the list's visible columns in their order, without the comment and the
// VAT, and without the category when the list groups by it), the rows of
// the list's statement read again, and the text of every cell, the captions
// of the currency and category groups and the comment under each row. The
// billing-period item prints no unit prices and no quantity, but its totals;
// "Gewinn" prints the difference of the totals.

#include "catalognodes.h"
#include "catalogsquery.h"
#include "reportoptions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

// The report options of the list before the options dialog: the template,
// the title "Leistungsvorlagen", header on, landscape, font size changeable.
TKLReportOptions KLCatalogReportOptions(const QString &printTemplate);
inline const QString KLCatalogReportName = QStringLiteral("Catalogitems");

// One column of the tree as the print takes it: in header order.
struct TKLCatalogTreeColumn {
    int column = 0;      // TKLCatalogHeaderColumn
    QString caption;
    bool visible = false;
};

struct TKLCatalogPrintColumn {
    int column = 0;
    QString caption;
    double widthCm = 0;
    bool rightAligned = false;
    bool fills = false;  // "Leistung" takes the width the others leave
    QString name;        // the data object's name ("memPricePayable" ...)
};

// The printed columns of the tree's columns.
QList<TKLCatalogPrintColumn> KLCatalogPrintColumns(const QList<TKLCatalogTreeColumn> &treeColumns,
                                                   bool groupByCategory);

// The rows of the statement in its order, as the list reads them.
std::vector<TKLCatalogNodeRec> KLCatalogPrintRows(const TKLCatalogStatement &statement, double defaultVat);

struct TKLCatalogPrintGroup {
    QString caption;
    qint64 color = 0;
};

struct TKLCatalogPrintModel {
    QList<TKLCatalogPrintColumn> columns;
    std::vector<TKLCatalogNodeRec> rows;
    std::vector<QStringList> cells;          // per row, per column
    bool byCurrency = false;
    bool byCategory = false;
    std::vector<TKLCatalogPrintGroup> groups;      // currency groups
    std::vector<TKLCatalogPrintGroup> categories;  // category groups
    std::vector<int> groupOfRow;
    std::vector<int> categoryOfRow;
};

// The text of one printed cell.
QString KLCatalogPrintCell(const TKLCatalogNodeRec &rec, int column, bool pricesVisible);

TKLCatalogPrintModel KLCatalogPrintModelOf(std::vector<TKLCatalogNodeRec> rows,
                                           const QList<TKLCatalogPrintColumn> &columns, bool byCurrency,
                                           bool byCategory, bool pricesVisible);

// The header of the print: the project's name and its client's, or the
// client's alone (keys that are no GUID name nothing), and the file name
// suggested: client and project joined by "_".
struct TKLCatalogPrintHeader {
    QString client;
    QString project;
    QString fileName;
};
TKLCatalogPrintHeader KLCatalogPrintHeaderOf(const QString &masterClient_Nr, const QString &masterProject_Nr);

} // namespace kl
