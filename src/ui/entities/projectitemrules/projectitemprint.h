#pragma once
// What the printed list of project items shows, without the report engine:
// the report options with the list's four switches, the header texts and the
// proposed file name, the printed columns, the text of every cell, the groups
// and categories with their captions, and the sums of each group, category
// and of the whole report. Every text that comes from data is made here and
// reaches the report as a text that is printed as it is, never as an
// expression; the report only places the texts.
//
// A footer is the sum of its rows as they print: "Gesamt(VK)" and "Gewinn"
// count a row's sales only when it is accountable.

#include "projectitemdataset.h"
#include "projectitemtypes.h"
#include "reportoptions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kl {

// ---- options

// The positions of the list's switches among the report's optional parameters.
enum TKLProjectItemsPrintOption : quint8 {
    klpipoClientNumbers = 0, klpipoProjectNumbers = 1, klpipoNewPagePerGroup = 2, klpipoPrintColors = 3
};

// What the report options are prepared from.
struct TKLProjectItemsPrintSetup {
    QString printTemplate;          // the system setting Printtemplate
    bool clientModule = false;      // ModuleActiveClients
    TqvKLTreeProjectItemsGroupBy groupBy = klgbpiProject;
};

// The report options before the dialog: template, the title "Projektleistungen"
// after the business terms, header on, landscape, font size changeable, and
// the four switches ("Kundennummern anzeigen" not offered without the clients
// module, "Neue Seite pro Gruppe anfangen" not without a grouping).
TKLReportOptions KLProjectItemsReportOptions(const TKLProjectItemsPrintSetup &setup);

// The switches as the user left them.
struct TKLProjectItemsPrintChoice {
    bool clientNumbers = true;
    bool projectNumbers = true;
    bool newPagePerGroup = false;
    bool printColors = true;
};
TKLProjectItemsPrintChoice KLProjectItemsPrintChoiceOf(const TKLReportOptions &options);

// ---- header and file name

// The names the header needs (default: read from the database).
struct TKLProjectItemsPrintLookups {
    std::function<QString(const QString &client_nr, bool withNumber)> clientName;
    // The project's caption without client and number.
    std::function<QString(const QString &project_nr)> projectCaption;
    // The project's own name, without client, main project and number.
    std::function<QString(const QString &project_nr)> projectName;
    // The main project's name, the client key and the number of a project.
    std::function<QString(const QString &project_nr)> mainProjectName;
    std::function<QString(const QString &project_nr)> clientOfProject;
    std::function<QString(const QString &project_nr)> projectNumber;
    std::function<QString(const QString &user_nrs)> userName;
    std::function<QString(const QString &bookingarchive_nr)> bookingArchiveText;
};
// The lookups on the main connection (keys pass the key test first; values
// are bound).
TKLProjectItemsPrintLookups KLProjectItemsPrintLookupsDb();

// The texts of the report's header.
struct TKLProjectItemsReportHeader {
    QString client;             // client name, with id as chosen
    QString clientPlain;        // the same without id (repeated client names are left out)
    QString client_nr;          // the client key the print is for
    QString project;            // the master project's caption
    QString mainProject;        // its main project's name (left out of captions)
    QString projectNumber;
    QString employee;
    QString bookingArchive;
    bool withDateRange = true;  // false with a booking-archive filter
};
TKLProjectItemsReportHeader KLProjectItemsReportHeaderOf(const TKLProjectItemsFilter &filter,
                                                         const TKLProjectItemsPrintChoice &choice,
                                                         const TKLProjectItemsPrintLookups &lookups);

// The proposed file name: client, project and employee text, each followed by
// "_" when not empty, then the range as a file-name text (".", blanks, "*",
// "?" and "&" removed); trailing "_" removed.
QString KLProjectItemsReportFileName(const TKLProjectItemsReportHeader &header, const QString &dateRangeFileText);

// ---- columns

// One column of the tree as it shows: its header position, caption and
// whether it is visible; the list is in the header's visual order.
struct TKLProjectItemsTreeColumn {
    TqvKLTreeProjectItemsHeaderColumn column = vtcpiProjectItemname;
    QString caption;
    bool visible = true;
};

// One printed column.
struct TKLProjectItemsReportColumn {
    TqvKLTreeProjectItemsHeaderColumn column = vtcpiProjectItemname;
    QString caption;
    double widthCm = 3;
    bool rightAligned = false;
    // "Leistung", "Ort", "Kommentar", "Projektname": the first of them takes
    // the free width of the page.
    bool mayFill = false;
    QString name;               // the data text's name ("memQuantity", ...)
};

// What decides the printed columns besides the tree's.
struct TKLProjectItemsPrintLayout {
    TqvKLTreeProjectItemsGroupBy groupBy = klgbpiProject;
    bool groupByCategory = false;
    QString filterUser_Nr;
    bool anonymousNames = false;
    TKLProjectItemsPrintChoice choice;
};

// The printed columns in the tree's order: each visible column the report
// knows ("Art" is never printed); "Kategorie" not with categories, "Projektname"
// not grouped by project, "Mitarbeiter" not grouped by employee nor with an
// employee filter.
QList<TKLProjectItemsReportColumn> KLProjectItemsReportColumns(const QList<TKLProjectItemsTreeColumn> &treeColumns,
                                                               const TKLProjectItemsPrintLayout &layout);
// Whether the columns include one of the three totals.
bool KLProjectItemsReportHasTotals(const QList<TKLProjectItemsReportColumn> &columns);

// ---- rows, groups and sums

// A row's money as it prints: purchase and sales totals and the profit.
struct TKLProjectItemPrintTotals {
    Currency payable = 0;
    Currency accountable = 0;   // 0 for a row that is not accountable
    Currency profit = 0;
};
// Unit price times the printed quantity (hours for a billing period) times the
// percent factor, each product rounded to four decimals.
TKLProjectItemPrintTotals KLProjectItemPrintTotalsOf(const TKLProjectItemDatasetRow &row);

// The sums of some rows and whether they share one currency.
struct TKLProjectItemsPrintSums {
    TKLProjectItemPrintTotals totals;
    bool sameCurrency = true;
    int currency_lcid = 0;      // the currency of the last row
    int rows = 0;
    void add(const TKLProjectItemDatasetRow &row);
};

// One group or one category of the report: its caption, its rows and sums.
struct TKLProjectItemsPrintGroup {
    QString caption;
    int firstRow = 0;
    TKLProjectItemsPrintSums sums;
    qint64 color = 0;           // client or project colour (group) or category colour
};

// Everything the report prints.
struct TKLProjectItemsPrintModel {
    QList<TKLProjectItemsReportColumn> columns;
    std::vector<TKLProjectItemDatasetRow> rows;
    // The text of each row's printed column (same order as columns).
    std::vector<QStringList> cells;
    bool grouped = false;                // a group header by the grouping
    bool categories = false;             // the category band
    std::vector<int> groupOfRow;         // index into groups (0 without grouping)
    std::vector<int> categoryOfRow;      // index into categoriesList (running over the report)
    std::vector<TKLProjectItemsPrintGroup> groups;
    std::vector<TKLProjectItemsPrintGroup> categoryGroups;
    TKLProjectItemsPrintSums total;
    bool hasTotals = false;
    bool groupColors = false;            // group captions take the client or project colour
};

// The caption of a row's group under the grouping (empty without grouping).
QString KLProjectItemsPrintGroupCaption(const TKLProjectItemDatasetRow &row, const TKLProjectItemsPrintLayout &layout,
                                        const TKLProjectItemsReportHeader &header,
                                        const std::function<QString(const QString &)> &projectName);
// The key that starts a new group when it changes from row to row.
QString KLProjectItemsPrintGroupKey(const TKLProjectItemDatasetRow &row, TqvKLTreeProjectItemsGroupBy groupBy);
// "< ohne Kategorie >" or the category name.
QString KLProjectItemsPrintCategoryCaption(const TKLProjectItemDatasetRow &row);
// The text of one printed cell.
QString KLProjectItemsPrintCellText(const TKLProjectItemDatasetRow &row, TqvKLTreeProjectItemsHeaderColumn column,
                                    const TKLProjectItemsPrintLayout &layout,
                                    const TKLProjectItemsReportHeader &header,
                                    const std::function<QString(const QString &)> &projectName);
// A sum as it prints, in the currency of its last row.
QString KLProjectItemsPrintMoney(Currency amount, int currency_lcid);

// The model of the rows (in the data set's order): cells, groups, categories and sums.
TKLProjectItemsPrintModel KLProjectItemsPrintModelOf(std::vector<TKLProjectItemDatasetRow> rows,
                                                     const QList<TKLProjectItemsReportColumn> &columns,
                                                     const TKLProjectItemsPrintLayout &layout,
                                                     const TKLProjectItemsReportHeader &header,
                                                     const std::function<QString(const QString &)> &projectName);

} // namespace kl
