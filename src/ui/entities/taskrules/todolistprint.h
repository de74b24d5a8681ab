#pragma once
// The printed task list "Aufgaben" without widgets: the report options it
// starts from, the rows of the list's print data set, the columns it prints
// for the list's columns (a check box first; the subject always, at its
// place), each row's cells and marks (an open task past its due date prints
// that date red and bold), the group captions of the grouping in force and
// the minute sums. The report builder in the desktop library lays this out.

#include "tasktreetypes.h"

#include "kl_datetime.h"
#include "kl_exportdataset.h"
#include "reportoptions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace kl {

struct TKLTodoPrintRow {
    QString todo_nr, subject, text, user_nr, username, creatorname, project_nr, projectname, projectnumber;
    QString clientname, mainprojectname, mainprojectnumber, todocategory_nr, categoryname, taskstatecomment;
    std::array<QString, 5> userdefined;
    TDateTime date_created, ToBeDoneFrom, ToBeDoneTill, donedate, lastchange;
    int priority = 3, todonumber = 0, clientnumber = 0, minutesneeded = 0, minutesestimated = 0, taskstate = 0,
        progress = 0;
    qint64 client_color = 0, project_color = 0, categorycolor = 0;
};
// The rows of the print data set (KLCreateTodoDataset) in its order.
std::vector<TKLTodoPrintRow> KLTodoPrintRows(TKLExportRows &dataset);

// ---- the options

inline constexpr char KLTodoReportName[] = "Todos";
inline constexpr char KLTodoReportSection[] = "todo";
struct TKLTodoOptionsInput {
    QString printTemplate;
    bool clientsModule = true;
    bool grouped = false;
    bool wideColumnShown = false;   // user, creator, text or project
    TqvKLTreeTodoFilterState filterState = klfstdOpen;
};
TKLReportOptions KLTodoReportOptions(const TKLTodoOptionsInput &input);
bool KLTodoShowClientNumbers(const TKLReportOptions &o);
bool KLTodoShowProjectNumbers(const TKLReportOptions &o);
bool KLTodoNewPagePerGroup(const TKLReportOptions &o);
bool KLTodoPrintColors(const TKLReportOptions &o);
// The header's filter line for the state filter ("Offene", "Fällige", ...; empty for others).
QString KLTodoPrintStateText(TqvKLTreeTodoFilterState state);

// ---- columns

struct TKLTodoPrintSettings {
    TqvKLTreeTodoGroupBy groupBy = klgbtdNone;
    bool groupByCategory = false;   // the list's extra grouping by category below its groups
    bool showClientNumbers = true, showProjectNumbers = true, printColors = true, newPagePerGroup = false;
    int visibleColumnCount = 0;     // the list's visible columns
    QString headerClientName, headerMainProjectName;
    std::array<QString, 5> userfieldCaptions;
    TDateTime today = 0;            // the day overdue tasks are measured against
};
// A column of the list at its place: its header column, caption and whether it shows.
struct TKLTodoShownColumn {
    int column = -1;
    QString caption;
    bool visible = true;
};
struct TKLTodoPrintColumn {
    int column = -1;                // the header column; -1: the check box
    QString caption;
    double widthCm = 2;
    QString name;
    bool rightAligned = false;
    bool centred = false;
    bool main = false;              // the subject: takes the width the others leave
};
QList<TKLTodoPrintColumn> KLTodoPrintColumns(const QList<TKLTodoShownColumn> &inOrder, const TKLTodoPrintSettings &s);
QString KLTodoPrintCell(const TKLTodoPrintRow &row, const TKLTodoPrintColumn &column, const TKLTodoPrintSettings &s);
// The check box: U+2611 for a done task, U+2610 for an open one.
QString KLTodoPrintCheckbox(const TKLTodoPrintRow &row);
// An open task whose due date has come: its due date prints red and bold.
bool KLTodoPrintDueMarked(const TKLTodoPrintRow &row, TDateTime today);

// ---- groups

// The main group of a row: its key and caption; none for the groupings that
// print no main group header (none, in charge, category, task group, task type).
bool KLTodoPrintGrouped(TqvKLTreeTodoGroupBy groupBy);
QString KLTodoPrintGroupKey(const TKLTodoPrintRow &row, TqvKLTreeTodoGroupBy groupBy);
QString KLTodoPrintGroupCaption(const TKLTodoPrintRow &row, const TKLTodoPrintSettings &s);
// The caption of a row's category band.
QString KLTodoPrintCategoryCaption(const TKLTodoPrintRow &row);

struct TKLTodoPrintModel {
    TKLTodoPrintSettings settings;
    std::vector<TKLTodoPrintRow> rows;
    QList<TKLTodoPrintColumn> columns;
    std::vector<QStringList> cells;
    std::vector<bool> dueMarked;
    std::vector<int> groupOfRow;
    QStringList groupKeys, groupCaptions;
    std::vector<std::pair<int, int>> groupMinutes;   // estimated, needed
    // with the grouping by category: a band per category within each group
    std::vector<int> categoryOfRow;
    QStringList categoryCaptions;                    // the name, "< ohne Kategorie >" for none
    std::vector<qint64> categoryColors;
    int totalEstimated = 0, totalNeeded = 0;
    bool hasColumn(int column) const;
};
TKLTodoPrintModel KLTodoPrintModel(std::vector<TKLTodoPrintRow> rows, const QList<TKLTodoShownColumn> &inOrder,
                                   const TKLTodoPrintSettings &settings);

} // namespace kl
