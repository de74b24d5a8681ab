#pragma once
// What the invoice list hands out of what it shows: the export of the listed
// invoices with their client, contact and projects (CSV, XML, Excel) and the
// list report's options, header texts and rows.
//
// The export takes the list's current statement (its text and bound values)
// as the subquery of its own, so it holds exactly the invoices the list read
// and binds no key of its own however long the list is. Invoices without a
// project are exported with empty project columns, and only invoices of
// clients whose security level the user may see. Printing never changes the
// list's statement.

#include "documentlistexport.h"
#include "invoicelisttypes.h"
#include "klincludes.h"
#include "kladquery.h"
#include "reportoptions.h"
#include "treerecords_clients.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kl {

class TKLExportOptions;

// ---- the export

// The export statement over the invoices the list statement reads (the
// shared export of documentlistexport.h): with the clients module the
// client's number, name and key; the amounts only with "Preise sichtbar";
// the security-level condition on the client unless the user is one of the
// built-in administrators.
using TKLInvoiceExportSettings = TKLDocumentExportSettings;
inline TKLInvoiceExportSettings KLInvoiceExportSettingsFromSession() { return KLDocumentExportSettingsFromSession(); }

using TKLInvoiceExportStatement = TKLDocumentExportStatement;
TKLInvoiceExportStatement KLInvoiceExportStatement(const QString &listSql, const TKLBoundValues &listParams,
                                                   const TKLInvoiceExportSettings &settings);

// The Excel options: title and file name "Rechnungen", object kleoInvoices,
// type kletExcel, the tree's settings key, the statement and the columns
// with their captions, types, widths and sums.
void KLInvoiceExcelOptions(TKLExportOptions &options, const QString &treeGuid, const QString &sql,
                           const TKLInvoiceExportSettings &settings);

// The options dialog of the Excel export; false cancels.
using TKLInvoiceExportOptionsOpener = TKLDocumentExportOptionsOpener;

// Exports the invoices of the list statement: CSV (",", header, default name
// "invoices"), XML (table "invoices") or Excel (after the options dialog).
// Needs "Rechnungen anzeigen" and "Daten exportieren". False without a
// statement, after the notice "Es wurden keine Rechnungen gefunden." for an
// empty list, when a dialog was cancelled or nothing was written; fileName
// receives the file written.
bool KLInvoiceExportToFile(void *owner, TKLExportmode mode, const QString &listSql, const TKLBoundValues &listParams,
                           QString &fileName, const QString &treeGuid,
                           const TKLInvoiceExportOptionsOpener &optionsOpener);
inline const QString KLInvoiceExportEmptyText = QStringLiteral("Es wurden keine Rechnungen gefunden.");
inline const QString KLInvoiceExportCaption = QStringLiteral("Rechnungsexport");

// ---- the list report

// The report options before the options dialog: the template, the title
// "Rechnungen", header on, landscape, font size changeable.
TKLReportOptions KLInvoiceReportOptions(const QString &printTemplate);
inline const QString KLInvoiceReportName = QStringLiteral("Invoices");

// The status line of the report's header for the list's status filter;
// empty for "all" and the filters without one.
QString KLInvoiceReportStatusText(TqvKLTreeInvoiceFilterState filterInvoiceState);

// The header of the report (documentlistexport.h).
using TKLInvoicePrintHeader = TKLDocumentPrintHeader;
inline TKLInvoicePrintHeader KLInvoicePrintHeaderOf(const QString &masterClient_Nr, const QString &masterProject_Nr,
                                                    const QString &masterParentProject_Nr,
                                                    const QString &dateRangeFileText)
{
    return KLDocumentPrintHeaderOf(masterClient_Nr, masterProject_Nr, masterParentProject_Nr, dateRangeFileText);
}

// The rows of the report: the invoice nodes in display order (group, template
// and footer nodes left out); the selected ones alone when more than one
// invoice is selected.
std::vector<TInvoiceRec> KLInvoicePrintRows(const std::vector<TInvoiceRec> &nodesInDisplayOrder,
                                            const std::vector<TInvoiceRec> &selectedInvoices);

// ---- what the report prints

// One column of the tree as the print takes it, in header position order.
struct TKLInvoiceTreeColumn {
    int column = 0;      // header column (invoicecol)
    QString caption;
    bool visible = false;
};

struct TKLInvoicePrintColumn {
    int column = 0;                   // header column
    TqvKLTreeInvoicesColumn member{};
    QString caption;
    double widthCm = 0;
    bool rightAligned = false;        // amounts, percentages and days
    bool fills = false;               // the client or invoice name, whichever comes first
    QString name;                     // the data object's name ("memPriceTotal" ...)
};
// The printed columns: every visible column but the remaining amount, the
// reminder flag, the contact's e-mail and the DATEV upload.
QList<TKLInvoicePrintColumn> KLInvoicePrintColumns(const QList<TKLInvoiceTreeColumn> &treeColumns);

// The text of one printed cell: dates short, amounts in the invoice's
// currency, rates with "%" and nothing for 0.
QString KLInvoicePrintCell(const TInvoiceRec &rec, TqvKLTreeInvoicesColumn column);

// The group of a row: its key (client, month and year of the date, the user
// field's value) and caption ("Fällig Juni 2026", "< Noch nicht bezahlt >",
// "< ohne Inhalt >" ...); one group for klgbivNone.
QString KLInvoicePrintGroupKey(const TInvoiceRec &rec, TqvKLTreeInvoiceGroupBy groupBy);
QString KLInvoicePrintGroupCaption(const TInvoiceRec &rec, TqvKLTreeInvoiceGroupBy groupBy);

// The sums under a group and under the report: net, VAT and gross in the
// currency of the rows; no amounts when the rows are in more than one currency.
struct TKLInvoicePrintSums : TKLDocumentPrintSums {
    void add(const TInvoiceRec &rec);
    QString text(TqvKLTreeInvoicesColumn column) const;   // klicTotal, klicVAT, klicTotalVAT
};

struct TKLInvoicePrintGroup {
    QString caption;
    TKLInvoicePrintSums sums;
};

struct TKLInvoicePrintModel {
    QList<TKLInvoicePrintColumn> columns;
    std::vector<TInvoiceRec> rows;
    std::vector<QStringList> cells;   // per row, per column
    bool grouped = false;
    std::vector<TKLInvoicePrintGroup> groups;
    std::vector<int> groupOfRow;
    TKLInvoicePrintSums summary;
    // the sum columns among the printed ones
    bool sumTotal = false, sumVat = false, sumTotalVat = false;
    bool hasSums() const { return sumTotal || sumVat || sumTotalVat; }
};
// Consecutive rows of one group key form one group.
TKLInvoicePrintModel KLInvoicePrintModelOf(std::vector<TInvoiceRec> rows, const QList<TKLInvoicePrintColumn> &columns,
                                           TqvKLTreeInvoiceGroupBy groupBy);
// The same texts as the report builder of both lists takes them.
TKLDocumentPrintModel KLInvoiceDocumentPrintModel(const TKLInvoicePrintModel &model);

} // namespace kl
