#pragma once
// The printed project list without a report: its options and switches, the
// rows it prints (the list's statement narrowed to the selection or a key, by
// bound values only), the print data set with the name parts of the users,
// and the minute totals of every project, main project, client and group,
// computed in two passes over the rows and written into each row, so that the
// report only shows fields. The header texts and the file name too.

#include "kl_exportdataset.h"
#include "kl_datetime.h"
#include "kladquery.h"
#include "projecttreetypes.h"
#include "reportoptions.h"
#include "uservisibility.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace kl {

// The totals of one key (a project, main project, client or group value).
// One record is reused for the four stores of a row, so a stored record
// carries the other levels' values of that moment; only the fields of its
// own level are read back.
struct TProjectTotal {
    int minutesestimated = 0;
    int minutesestimatedparentproject = 0;
    int minutesestimatedclient = 0;
    int minutesestimatedmaster = 0;
    int minutesneededtotalmaster = 0;
    int minutesneededusertotalmaster = 0;
    int minutesneededtotalparentproject = 0;
    int minutesneededusertotalparentproject = 0;
    int minutesneededtotalclient = 0;
    int minutesneededusertotalclient = 0;
    int minutesneededtotal = 0;
    int minutesneededusertotal = 0;
    int subprojectcount = 0;
    TDateTime startdate_parentproject = 0;
    TDateTime enddate_parentproject = 0;
    QString project_nr, parent_project_nr, client_nr;
    int minutesneededtotalwithestimateclient = 0;
    int minutesneededtotalwithestimateparentproject = 0;
    int minutesneededtotalwithestimate = 0;
    int minutesneededtotalwithestimatemaster = 0;
};
using TProjectTotals = QHash<QString, TProjectTotal>;

// ---- options

// The four switches the report is built with.
struct TKLProjectPrintSwitches {
    bool onlyMainProjects = false;
    bool hideUsers = false;
    bool showClientIds = true;
    bool printColors = true;
};

// The settings name of the options dialog.
inline constexpr char KLProjectPrintReportName[] = "Projects";

// The options of the print: the template, the title "Projektliste" (business
// terms replaced), the header on, landscape, a font size to choose and the
// four optional parameters; the one hiding users is not offered in a
// single-user installation or when the list shows no users, the client ids
// not without the clients module.
TKLReportOptions KLProjectPrintReportOptions(const QString &printTemplate, bool singleUser, bool listShowsUsers,
                                             bool clientsModule);
// The switches from the dialog's answers.
TKLProjectPrintSwitches KLProjectPrintSwitchesOf(const TKLReportOptions &options, bool singleUser,
                                                 bool listShowsUsers);

// ---- which rows

// A selected node: its type and project key.
struct TKLProjectPrintSelected {
    TProjectNodeType nodeType = ntProject;
    QString project_nr;
};
// The condition the print adds to the list's statement, with bound values:
// with more than one project selected (project, subproject and main project
// nodes whose key passes the GUID test; other nodes do not count), those
// projects and the projects below them. Otherwise a key narrows to the
// project, the projects below it or the client of that key (a key that is no
// GUID matches nothing); no key: no condition, the whole list.
TKLSQLCondition KLProjectPrintRestriction(const QList<TKLProjectPrintSelected> &selected, const QString &key);
// The statement with the condition inserted and its values appended.
void KLProjectPrintApplyRestriction(QString &sql, TKLBoundValues &params, const TKLSQLCondition &condition);

// ---- the print data set

// The data set column whose value forms the outer group; empty without
// grouping. Grouped by progress against plan, the group is the time used in
// tens of percent that the totals give (KLProjectPrintProgressGroupField).
QString KLProjectPrintGroupField(TqvKLTreeProjectsGroupBy groupBy);

// The fields the print adds to the columns of the statement.
QStringList KLProjectPrintTotalFields();
// Adds the total fields (0) and, unless present, the name parts of the
// assigned user, the person in charge and the second person in charge.
void KLProjectPrintAddFields(TKLExportRows &rows);
// Appends a row (values by column position) and fills its name parts from
// the user cache: the assigned user's from assigneduser_nr, or the current
// user's when there is no such column; the persons in charge from
// incharge_nr and secondincharge_nr when set.
void KLProjectPrintFillNames(TKLExportRows &rows, int row, const QString &currentUser_nr);

// The print data set: every column of the rows of the statement on the
// connection (none: the main one), in their order, with the fields above.
// Database errors reach the caller.
std::shared_ptr<TKLExportRows> KLBuildProjectPrintDataset(const QString &sql, const TKLBoundValues &params,
                                                          const QString &currentUser_nr,
                                                          TKLADConnection *adc = nullptr);

// ---- totals

struct TKLProjectPrintTotalsArgs {
    QString groupField;          // empty: not grouped
    bool usersShown = false;     // the list shows users or the projects of all users
    QString currentUser_nr;      // "own rows" are this user's
};
// The first pass: the rows in their order, each run of equal keys summed by
// itself (the last run's sums are stored for the key).
TProjectTotals KLProjectPrintTotals(const TKLExportRows &rows, const TKLProjectPrintTotalsArgs &args);
// The second pass: every row takes the totals of its project, main project,
// client and (grouped) group.
void KLProjectPrintApplyTotals(TKLExportRows &rows, const TProjectTotals &totals, const QString &groupField);
// Both passes. Grouped by progress against plan, the rows get their group
// from their project's totals first and are ordered by it (most used first,
// stable within a group, those without estimate last).
void KLProjectPrintComputeTotals(TKLExportRows &rows, const TKLProjectPrintTotalsArgs &args);

// ---- header texts and the file name

struct TKLProjectPrintMasters {
    QString client_nr, parentProject_nr, user_nr, workgroup_nr;
};
struct TKLProjectPrintHeader {
    QString client, project, user, workgroup, projectNumber;
    QString masterClientName, mainProjectName;
    QString printClient_nr, printProject_nr;
};
// The texts of the header: a key names the print client (when it is a
// client's) or the print project; the masters give the rest.
TKLProjectPrintHeader KLProjectPrintHeaderTexts(const QString &key, const TKLProjectPrintMasters &masters,
                                                bool showClientIds);
// The client, project and user texts, each followed by "_" when set,
// trailing "_" removed.
QString KLProjectPrintFileName(const TKLProjectPrintHeader &header);

} // namespace kl
