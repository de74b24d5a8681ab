#pragma once
// The printed time-entry list "Erfasste Zeiten" without widgets: the report
// options it starts from, the rows taken from the list's print data set, the
// columns it prints for the list's visible columns, each row's cells, the
// group keys and captions of the user level and of the grouping in force, and
// the sums of every group, user group and of the whole list with the
// currency rule (an external sum over entries in different currencies is not
// shown). The report builder in the desktop library lays this out.

#include "timestampsfilter.h"

#include "kl_datetime.h"
#include "kl_exportdataset.h"
#include "reportoptions.h"

#include "conversions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

// One row of the print data set, as far as the report reads it.
struct TKLTimestampsPrintRow {
    QString user_nr, username;
    TDateTime itemdate, FromTime, TillTime;
    int MinutesNeeded = 0, MinutesPause = 0;
    Currency PriceIntern = 0, PriceExtern = 0, PricePerBillingUnitExtern = 0;
    int Billingunit = 0;
    int currency_lcid = 0;
    int accountmode = 1;
    int timestampstate = 0;
    QString client_nr, clientname;
    int clientnumber = 0;
    qint64 client_color = 0, project_color = 0;
    QString project_nr, parent_project_nr, projectname, projectnumber, mainprojectname, mainprojectnumber;
    QString projecttypename;
    QString todo_nr, todosubject;
    int todonumber = 0;
    QString comment, location, activityname, pricegroupname, pricetablename;
    QString projectitem_nr, projectitemname, invoiceitem_nr, invoicenumber;
    TDateTime invoicedate;
};

// The rows of the print data set (KLCreateTimestampsDataset) in its order.
std::vector<TKLTimestampsPrintRow> KLTimestampsPrintRows(TKLExportRows &dataset);

// What the list shows and the options dialog answered, as far as the report
// depends on it.
struct TKLTimestampsPrintSettings {
    TqvKLTreeTimestampsGroupBy groupBy = klgbtsNone;
    bool groupByUser = false;
    int filterUserCount = 0;            // users named by the user filter
    TKLRoundTimestampMode roundMode = rtsmNone;
    bool showDateOnly = false;          // the list option: no start and end times
    bool amPm = false;                  // the clock writes AM/PM
    // The durations: the list's own decimal option while it shows its options
    // button (with the user's number of decimals), else the user's setting.
    bool listOptionsButton = false;
    bool listDecimal = false;
    int decimals = 2;
    bool anonymousUsers = false;
    bool showClientNumbers = true, showProjectNumbers = true, showTaskNumbers = true;
    bool printColors = true;
    bool newPagePerGroup = false;
    // Names the header shows already, left out of the project captions.
    QString headerClientName, headerProjectText;
    int systemCurrency = 0;             // the internal prices' currency
};

// ---- the options

inline constexpr char KLTimestampsReportName[] = "Timestamps";
inline constexpr char KLTimestampsReportSection[] = "times";
// What the options are filled from.
struct TKLTimestampsOptionsInput {
    QString printTemplate;
    bool userFilter = false, ignoreUserMaster = false;
    bool masterClient = false, ignoreClientMaster = false;
    bool masterProject = false, ignoreProjectMaster = false;   // master project or master parent project
    bool datesZero = false, bookingArchiveFilter = false;
    TqvKLTreeFilterDate filterDate = klfdDateThisMonth;
    bool commentAndProjectShown = false;
    bool clientsModule = true, tasksModule = true;
    bool taskShownOrGrouped = false;
    bool grouped = false;
};
TKLReportOptions KLTimestampsReportOptions(const TKLTimestampsOptionsInput &input);
// The answers of the dialog.
bool KLTimestampsShowClientNumbers(const TKLReportOptions &o);
bool KLTimestampsShowProjectNumbers(const TKLReportOptions &o);
bool KLTimestampsShowTaskNumbers(const TKLReportOptions &o);
bool KLTimestampsPrintDescription(const TKLReportOptions &o);
bool KLTimestampsNewPagePerGroup(const TKLReportOptions &o);
bool KLTimestampsPrintColors(const TKLReportOptions &o);

// ---- the columns

// What a printed column adds up.
enum TKLTimestampsPrintSum : quint8 { kltpsNone, kltpsMinutes, kltpsPause, kltpsPriceIntern, kltpsPriceExtern };

// One printed column; `kind` says which of the date column's three prints
// (date, start, end) for kltciDate.
struct TKLTimestampsPrintColumn {
    int column = -1;            // the list's cell column
    int kind = 0;               // for the date column: 0 date, 1 start, 2 end
    QString caption;
    double widthCm = 2;
    QString name;               // the data object ("memDate", ...)
    bool rightAligned = false;
    bool textColumn = false;    // task, comment, location, activity, price group, price table, project number
    TKLTimestampsPrintSum sum = kltpsNone;
};
// A visible column of the list: its cell column and caption, in the list's order.
struct TKLTimestampsShownColumn {
    int column = -1;
    QString caption;
};
QList<TKLTimestampsPrintColumn> KLTimestampsPrintColumns(const QList<TKLTimestampsShownColumn> &shown,
                                                        const TKLTimestampsPrintSettings &settings);
// The duration text of the report.
QString KLTimestampsPrintDuration(int minutes, const TKLTimestampsPrintSettings &settings);
// An amount in the currency of the locale: without symbol for a locale we do
// not know; nothing for zero.
QString KLTimestampsPrintAmount(Currency amount, int lcid);
// Two entries' amounts add up: both locales pay in the same currency (a
// locale we do not know only with itself).
bool KLTimestampsSameCurrency(int lcidA, int lcidB);
QString KLTimestampsPrintCell(const TKLTimestampsPrintRow &row, const TKLTimestampsPrintColumn &column,
                              const TKLTimestampsPrintSettings &settings);

// ---- groups

// The key of the row's group under the grouping (rows of one group are
// adjacent): the ISO week-year times 100 plus the week, the year times 100
// plus the month, the day, ...
QString KLTimestampsPrintGroupKey(const TKLTimestampsPrintRow &row, TqvKLTreeTimestampsGroupBy groupBy);
QString KLTimestampsPrintGroupCaption(const TKLTimestampsPrintRow &row, const TKLTimestampsPrintSettings &settings);
QString KLTimestampsPrintUserCaption(const TKLTimestampsPrintRow &row, const TKLTimestampsPrintSettings &settings);

// The sums of a group: minutes of billable entries only, pauses, internal
// and external prices; the external sum only while every entry is in one
// currency.
struct TKLTimestampsPrintSums {
    int minutes = 0, pause = 0;
    Currency priceIntern = 0, priceExtern = 0;
    int currency = -1;          // the first entry's locale (-1: none yet)
    bool sameCurrency = true;
    void add(const TKLTimestampsPrintRow &row);
};

// Everything the report prints.
struct TKLTimestampsPrintModel {
    TKLTimestampsPrintSettings settings;
    std::vector<TKLTimestampsPrintRow> rows;
    QList<TKLTimestampsPrintColumn> columns;
    std::vector<QStringList> cells;
    // per row: its group and user group (indexes into the lists below)
    std::vector<int> groupOfRow, userOfRow;
    QStringList groupKeys, groupCaptions, userKeys, userCaptions;
    std::vector<TKLTimestampsPrintSums> groupSums, userSums;
    TKLTimestampsPrintSums total;
    bool masterGroupVisible() const { return settings.groupBy != klgbtsNone; }
    bool hasSumColumn() const;
    bool hasColumn(TKLTimestampsPrintSum sum) const;
    // The column that prints the date, -1 without one.
    int dateColumn() const;
};
TKLTimestampsPrintModel KLTimestampsPrintModel(std::vector<TKLTimestampsPrintRow> rows,
                                               const QList<TKLTimestampsShownColumn> &shown,
                                               const TKLTimestampsPrintSettings &settings);
// The texts of a sum line for a column ("" where the column has no sum or
// the external sum is hidden).
QString KLTimestampsPrintSumText(const TKLTimestampsPrintSums &sums, TKLTimestampsPrintSum kind,
                                 const TKLTimestampsPrintSettings &settings);

} // namespace kl
