#pragma once
// What the invoice list and the quote list share in handing out what they
// show: the export of the listed documents with their client, contact and
// projects (CSV, XML, Excel) as one flow over a statement each list builds,
// the Excel columns of client, contact, projects and user fields, the
// security-level condition on the client, the report header (master client
// or project) and the sums of the printed list with their currency check.
//
// A list hands its current statement (text and bound values) in; the export
// statement takes it as a derived table, so it holds exactly what the list
// read and binds no key of its own however long the list is.

#include "currencies.h"
#include "kl_datetime.h"
#include "klincludes.h"
#include "kladquery.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kl {

class TKLExportOptions;

// ---- the export

// With the clients module the client's number, name and key; the amounts
// only with "Preise sichtbar"; the security-level condition on the client
// unless the user is one of the built-in administrators.
struct TKLDocumentExportSettings {
    bool clientsModule = true;
    bool pricesVisible = false;
    bool builtInUser = false;
    int securityLevel = 0;
};
// The settings of the signed-in user and the installation.
TKLDocumentExportSettings KLDocumentExportSettingsFromSession();

struct TKLDocumentExportStatement {
    QString sql;
    TKLBoundValues params;
};

// The document table of an export statement and its own columns.
struct TKLDocumentExportTable {
    QString table;          // "invoices"
    QString alias;          // "iv"
    QString key;            // "invoice_nr"
    QString fields;         // the document's columns before the amounts, each followed by ", "
    QString priceFields;    // the amounts, only with "Preise sichtbar"
    QString afterPrices;    // the columns after the amounts
    QString orderBy;        // the export's order
};
// "select" the client's columns (clients module), the projects', the
// document's and the contact's (its state as contactstate: the XML export
// types a column named state by the document table) from the document joined to
// its live client and its contact, its project and that project's parent
// joined outer; the client's security level; the listed keys.
TKLDocumentExportStatement KLDocumentExportStatement(const TKLDocumentExportTable &source, const QString &listSql,
                                                     const TKLBoundValues &listParams,
                                                     const TKLDocumentExportSettings &settings);

// The head of the Excel options: the statement, the title and file name,
// the exported object, type kletExcel with a header and the tree's key.
void KLDocumentExcelOptionsHead(TKLExportOptions &options, const QString &title, int exportObject,
                                const QString &treeGuid, const QString &sql);

// The Excel columns before the document's own (client number hidden, client,
// client name and address) and after them (the contact's with its state as
// "Bundesland", the projects' and the ten user fields, the numbers and user
// fields hidden).
void KLDocumentExcelClientColumns(TKLExportOptions &options, const TKLDocumentExportSettings &settings);
void KLDocumentExcelContactColumns(TKLExportOptions &options);

// The options dialog of the Excel export; false cancels.
using TKLDocumentExportOptionsOpener = std::function<bool(TKLExportOptions &options)>;

// One list's export: its file and table name, its notice for an empty list
// and its statement and Excel options.
struct TKLDocumentListExport {
    QString name;            // "invoices": the CSV default name and the XML table
    QString emptyText;       // "Es wurden keine Rechnungen gefunden."
    QString emptyCaption;    // "Rechnungsexport"
    std::function<TKLDocumentExportStatement(const TKLDocumentExportSettings &settings)> statement;
    std::function<void(TKLExportOptions &options, const QString &sql, const TKLDocumentExportSettings &settings)>
        excelOptions;
};

// Exports the documents of the list statement: CSV (",", header), XML or
// Excel (after the options dialog). False without a statement, after the
// notice for an empty list, when a dialog was cancelled or nothing was
// written; fileName receives the file written. The caller checks the rights.
bool KLDocumentListExportToFile(void *owner, TKLExportmode mode, const QString &listSql,
                                const TKLBoundValues &listParams, QString &fileName, const TKLDocumentListExport &kind,
                                const TKLDocumentExportOptionsOpener &optionsOpener);

// ---- the list report

// The header of the report: with a project key (the parent project when set,
// else the project) its name and its client's, else the master client's name
// (keys that are no GUID name nothing); the file name suggested: client,
// project and the date range, each followed by "_", the last "_" dropped.
struct TKLDocumentPrintHeader {
    QString client;
    QString project;
    QString fileName;
};
TKLDocumentPrintHeader KLDocumentPrintHeaderOf(const QString &masterClient_Nr, const QString &masterProject_Nr,
                                               const QString &masterParentProject_Nr,
                                               const QString &dateRangeFileText);

// The amount columns that are summed under a group and under the report.
enum class TKLDocumentPrintSum : quint8 { None, Total, Vat, TotalVat };

// Net, VAT and gross of rows in the currency of the rows; no amounts when the
// rows are in more than one currency.
struct TKLDocumentPrintSums {
    Currency total = 0;
    Currency vat = 0;
    int currency_lcid = 0;
    bool sameCurrency = true;
    void add(Currency rowTotal, Currency rowVat, int rowCurrency_lcid);
    QString text(TKLDocumentPrintSum kind) const;
};

// The printed texts of the list: what the report builder lays out.
struct TKLDocumentPrintColumn {
    QString caption;
    double widthCm = 0;
    bool rightAligned = false;
    bool fills = false;                                 // the first client or subject column
    bool nameColumn = false;                            // client or subject: rows get their comment below
    QString name;                                       // the data object's name ("memPriceTotal" ...)
    TKLDocumentPrintSum sum = TKLDocumentPrintSum::None;
};

struct TKLDocumentPrintGroup {
    QString caption;
    TKLDocumentPrintSums sums;
};

struct TKLDocumentPrintRow {
    QStringList cells;          // per column
    QString comment;
    QString groupKey;
    QString groupCaption;
    Currency total = 0;
    Currency vat = 0;
    int currency_lcid = 0;
};

struct TKLDocumentPrintModel {
    QList<TKLDocumentPrintColumn> columns;
    std::vector<QStringList> cells;      // per row, per column
    std::vector<QString> comments;       // per row
    bool grouped = false;
    std::vector<TKLDocumentPrintGroup> groups;
    std::vector<int> groupOfRow;
    TKLDocumentPrintSums summary;
    bool has(TKLDocumentPrintSum kind) const;
    bool hasSums() const;
};
// Consecutive rows of one group key form one group (one group when not grouped).
TKLDocumentPrintModel KLDocumentPrintModelOf(const std::vector<TKLDocumentPrintRow> &rows,
                                             const QList<TKLDocumentPrintColumn> &columns, bool grouped);

// The cell texts both lists print: a date in short form (nothing for none),
// the month caption ("Juni 2026"), a rate with "%" (nothing for 0).
QString KLDocumentPrintDate(TDateTime value);
QString KLDocumentPrintMonth(TDateTime value);
QString KLDocumentPrintRate(double value);

} // namespace kl
