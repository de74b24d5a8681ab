#pragma once
// What the quote list hands out of what it shows: the export of the listed
// quotes with their client, contact and projects (CSV, XML, Excel) and the
// list report's options, header line and rows, on the shared document-list
// export (documentlistexport.h).
//
// The export takes the list's current statement (its text and bound values)
// as the subquery of its own, so it holds exactly the quotes the list read.
// Quotes without a project are exported with empty project columns, and
// only quotes of clients whose security level the user may see. The column
// CONTACTSTATE ("Bundesland") is the contact's state; the quote's state is
// the column QUOTESTATE (the XML export types a column named STATE as the
// quote table's number). Printing never changes the list's statement.

#include "documentlistexport.h"
#include "quotelisttypes.h"
#include "reportoptions.h"
#include "treerecords_clients.h"

#include <QList>
#include <QString>

#include <vector>

namespace kl {

class TKLExportOptions;

// ---- the export

TKLDocumentExportStatement KLQuoteExportStatement(const QString &listSql, const TKLBoundValues &listParams,
                                                  const TKLDocumentExportSettings &settings);

// The Excel options: title and file name "Angebote", object kleoQuotes, type
// kletExcel, the tree's settings key, the statement and the columns with
// their captions, types, widths and sums.
void KLQuoteExcelOptions(TKLExportOptions &options, const QString &treeGuid, const QString &sql,
                         const TKLDocumentExportSettings &settings);

// Exports the quotes of the list statement: CSV (",", header, default name
// "quotes"), XML (table "quotes") or Excel (after the options dialog). Needs
// "Angebote anzeigen" and "Daten exportieren". False without a statement,
// after the notice "Es wurden keine Angebote gefunden." for an empty list,
// when a dialog was cancelled or nothing was written; fileName receives the
// file written.
bool KLQuoteExportToFile(void *owner, TKLExportmode mode, const QString &listSql, const TKLBoundValues &listParams,
                         QString &fileName, const QString &treeGuid,
                         const TKLDocumentExportOptionsOpener &optionsOpener);
inline const QString KLQuoteExportEmptyText = QStringLiteral("Es wurden keine Angebote gefunden.");
inline const QString KLQuoteExportCaption = QStringLiteral("Angebotsexport");

// ---- the list report

// The report options before the options dialog: the template, the title
// "Angebote", header on, landscape, font size changeable.
TKLReportOptions KLQuoteReportOptions(const QString &printTemplate);
inline const QString KLQuoteReportName = QStringLiteral("Quotes");

// The filter line of the report's header for the list's state filter;
// empty for "all", in processing and the user-field filter.
QString KLQuoteReportStatusText(TqvKLTreeQuoteFilterState filterQuoteState);

// One column of the tree as the print takes it, in header position order.
struct TKLQuoteTreeColumn {
    int column = 0;      // header column (quotecol)
    QString caption;
    bool visible = false;
};
// The printed columns: every visible one, the first of client and subject
// filling the row, the amounts and the discount right-aligned.
QList<TKLDocumentPrintColumn> KLQuotePrintColumns(const QList<TKLQuoteTreeColumn> &treeColumns);
// The header columns of the printed columns, in their order.
QList<int> KLQuotePrintColumnIndexes(const QList<TKLQuoteTreeColumn> &treeColumns);

// The text of one printed cell (header column): dates short (nothing for
// none), amounts in the quote's currency, the discount rate with "%"
// (nothing for 0), the state's name.
QString KLQuotePrintCell(const TQuoteRec &rec, int column);

// The group of a row: its key (client, year and month of the quote date,
// state, the user field's value) and caption ("Juni 2026", "Angenommen",
// "< ohne Inhalt >" ...); one group for klgbqNone.
QString KLQuotePrintGroupKey(const TQuoteRec &rec, TqvKLTreeQuoteGroupBy groupBy);
QString KLQuotePrintGroupCaption(const TQuoteRec &rec, TqvKLTreeQuoteGroupBy groupBy);

// The print model of the quote records (other node kinds are left out) in
// display order.
TKLDocumentPrintModel KLQuotePrintModelOf(const std::vector<TQuoteRec> &nodesInDisplayOrder,
                                          const QList<TKLQuoteTreeColumn> &treeColumns,
                                          TqvKLTreeQuoteGroupBy groupBy);

} // namespace kl
