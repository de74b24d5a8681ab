#pragma once
// What the printed project list shows of a row of its print data set: the
// columns it prints (the tree's visible ones in their on-screen order, less
// those the grouping or a right leaves out), the text of each cell, the
// looks the report gives them (grey minutes, red priorities, coloured
// states, dates and totals over plan), the captions of the groups and
// clients with their sums, and the progress group, which never divides by 0.

#include "kl_datetime.h"
#include "kl_exportdataset.h"
#include "projecttreetypes.h"

#include <QList>
#include <QString>

#include <functional>

namespace kl {

// A row of the print data set, read by field name.
class TKLProjectPrintRow {
public:
    TKLProjectPrintRow(const TKLExportRows &rows, int row) : m_rows(rows), m_row(row) {}
    QString text(const char *field) const;
    int integer(const char *field) const;
    double number(const char *field) const;
    bool flag(const char *field) const;
    TDateTime date(const char *field) const;
    bool has(const char *field) const;

private:
    const TKLExportRows &m_rows;
    int m_row;
};

// What the cells depend on besides the row.
struct TKLProjectPrintCellContext {
    bool grouped = false;
    bool singleUser = false;
    bool useProjectAssignments = false;
    bool printColors = true;
    bool showClientIds = true;
    TqvKLTreeProjectsGroupBy groupBy = klgbprNone;
    // single-user installations bill at the user's rate, the others at 60 minutes and 0
    int userBillingUnit = 60;
    double userPricePerBillingUnit = 0;
    QString masterClientName, mainProjectName;
    TDateTime today = 0;
};

// ---- the columns

struct TKLProjectPrintColumn {
    TqvKLTreeProjectsHeaderColumn column = vtcProjectname;
    QString caption;      // the tree's caption, or the report's own
    double widthCm = 2;
    int align = 0;        // 0 left, 1 centre, 2 right
    QString name;         // the data text's name ("memProjectname")
    bool main = false;    // the project name: takes the width the others leave
};
// A column of the tree as it stands: its caption, visibility and position.
struct TKLProjectTreeColumn {
    TqvKLTreeProjectsHeaderColumn column = vtcProjectname;
    QString caption;
    bool visible = false;
    int position = 0;
};
// The printed columns in the tree's on-screen order.
QList<TKLProjectPrintColumn> KLProjectPrintColumns(const QList<TKLProjectTreeColumn> &tree,
                                                   const TKLProjectPrintCellContext &context, bool pricesVisible);

// ---- the values

// The project's minutes as printed: a main project's row shows its main
// project's totals.
int KLProjectPrintMinutesNeeded(const TKLProjectPrintRow &row);
int KLProjectPrintMinutesNeededUser(const TKLProjectPrintRow &row);
int KLProjectPrintMinutesEstimated(const TKLProjectPrintRow &row);
int KLProjectPrintMinutesWithEstimate(const TKLProjectPrintRow &row);
// The billing unit and price of the row: 0 unless billed internally and
// externally; from the project, its main project or the user's rate.
int KLProjectPrintBillingUnit(const TKLProjectPrintRow &row, const TKLProjectPrintCellContext &context);
double KLProjectPrintPricePerUnit(const TKLProjectPrintRow &row, const TKLProjectPrintCellContext &context);
// "n%" of the time used against the estimate; empty without estimate or
// in account mode 0.
QString KLProjectPrintProgressTarget(int withEstimate, int estimated, bool accountModeNone);

QString KLProjectPrintCell(const TKLProjectPrintRow &row, TqvKLTreeProjectsHeaderColumn column,
                           const TKLProjectPrintCellContext &context);

// ---- looks (colours as 0xRRGGBB; a fill of -1 is none)

inline constexpr qint64 KLProjectPrintOverPlan = 0xF9DDA7;
inline constexpr qint64 KLProjectPrintDone = 0xC0E082;
inline constexpr qint64 KLProjectPrintAccounted = 0x7FC1D8;
inline constexpr qint64 KLProjectPrintRed = 0xFF0000;
inline constexpr qint64 KLProjectPrintGrey = 0x808080;
struct TKLProjectPrintLook {
    qint64 font = 0;
    qint64 fill = -1;
    bool bold = false;
    bool operator==(const TKLProjectPrintLook &) const = default;
};
TKLProjectPrintLook KLProjectPrintCellLook(const TKLProjectPrintRow &row, TqvKLTreeProjectsHeaderColumn column,
                                           const TKLProjectPrintCellContext &context);
// A colour as stored (blue, green, red from the high byte down) as 0xRRGGBB.
qint64 KLProjectPrintStoredColor(qint64 stored);

// ---- groups

// The group the row falls in when grouped by progress against plan: the
// time used in tens of percent, or -1 for a project without estimate.
int KLProjectPrintProgressTargetGroup(const TKLProjectPrintRow &row);
// The name of that value's column, which the print adds to its data set.
inline constexpr char KLProjectPrintProgressGroupField[] = "progresstargetgroup";
void KLProjectPrintAddProgressGroups(TKLExportRows &rows);
// Grouped by price table, the group is the table each row bills from (its
// project's, else its main project's, else its client's, else the system's)
// and its caption that table's name, "< ohne Preisliste >" for none: the
// columns the print adds to its data set.
inline constexpr char KLProjectPrintPricetableGroupField[] = "pricetablegroup";
inline constexpr char KLProjectPrintPricetableNameField[] = "pricetablegroupname";
// How the table and its name are found; unset: from the database (the
// extended name of the table valid today).
struct TKLProjectPrintPricetableLookups {
    std::function<QString(const QString &client, const QString &parent, const QString &project)> effective;
    std::function<QString(const QString &pricetableNr)> name;
};
// Adds both columns and orders the rows by the table's name (the list's
// order kept within a table), so that each table's projects print under one
// caption.
void KLProjectPrintAddPricetableGroups(TKLExportRows &rows, const TKLProjectPrintPricetableLookups &lookups = {});
// The caption of the outer group (grouped) or of the client (not grouped).
QString KLProjectPrintGroupCaption(const TKLProjectPrintRow &row, const TKLProjectPrintCellContext &context);
QString KLProjectPrintClientCaption(const TKLProjectPrintRow &row, bool showClientIds);
// The sums the group or client header prints under the minute columns
// ("client" or "master").
QString KLProjectPrintSumCell(const TKLProjectPrintRow &row, TqvKLTreeProjectsHeaderColumn column,
                              bool client);

} // namespace kl
