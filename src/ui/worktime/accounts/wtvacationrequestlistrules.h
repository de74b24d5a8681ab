#pragma once
// The vacation-request list without widgets: its commands, groupings, options
// and columns; the SELECT of a read (the requests of active employees the
// signed-in user may see, the master employees, the name and date filters;
// every value bound; requests without a department row are listed too), its
// order; the group and cell texts and the order of rows; the command rules
// as pure functions over a state record (the workflow steps come from the
// shared offer of wtvacationrequeststates.h); and what the list prints.

#include "wtlistcommandrules.h"
#include "wtvacationrequeststates.h"

#include "wtconfigshared.h"

#include "enumset.h"
#include "kl_datetime.h"
#include "treerecords_worktime.h"
#include "uservisibility.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace kl {

class TKLExportOptions;
class TKLExportRows;
struct TWTListPrintChoice;
struct TKLTreeListReport;

namespace report {
class TKLReportEngine;
}

// ---- rights ("Urlaubsantrag", "Urlaubsanträge")

inline constexpr const char16_t *kWTRightCreateVacationrequest = u"{7087F0C5-C61F-46AC-B964-791A6C599456}";
inline constexpr const char16_t *kWTRightEditVacationrequest = u"{B7F71AD0-B586-47D8-B4A0-FDB598325DC3}";
inline constexpr const char16_t *kWTRightDeleteVacationrequest = u"{C2E790EF-E8AC-45C7-B683-EEEFCA73B05D}";
inline constexpr const char16_t *kWTRightViewVacationrequest = u"{897B038D-6841-466E-9B3A-350C993336FB}";
inline constexpr const char16_t *kWTRightVacationrequestForOthers = u"{A0A6E931-5347-4318-A836-FABC7BEFDE8C}";
// Opening and editing employees, exporting and reminders take the rights of
// wtpairrecords.h (kWTRightOpenUser, kWTRightEditUsers, kWTRightExport) and
// kl_reminderrules.h (KLRightAddReminder).

// ---- commands, groupings, options, columns (the ordinal is the toolbar and menu tag)

enum TqvWTTreeVacationRequestsPopupmenuCommand : int {
    pmcvrNew, pmcvrEdit, pmcvrDelete, pmcvrPrint, pmcvrRefresh, pmcvrExportToExcel, pmcvrExpandAll,
    pmcvrCollapseAll, pmcvrReminderAdd, pmcvrApprove, pmcvrReject, pmcvrFeedbackrequired, pmcvrRetract, pmcvrCheck,
    pmcvrOpenUser, pmcvrOpenVacationAccount, pmcvrOptionsOpenPopupMenu, pmcvrFilterDateOpenPopupmenu,
    pmcvrFilterDateAll, pmcvrFilterDateToday, pmcvrFilterDateYesterday, pmcvrFilterDateThisWeek,
    pmcvrFilterDateLastWeek, pmcvrFilterDateThisMonth, pmcvrFilterDateLastMonth, pmcvrFilterDateThisYear,
    pmcvrFilterDateLastYear, pmcvrFilterDateUserdefined, pmcvrGroupByOpenPopupmenu, pmcvrGroupByNone,
    pmcvrGroupByUser, pmcvrGroupByCompanysite, pmcvrGroupByDepartment, pmcvrGroupByMainWorkgroup,
    pmcvrGroupByApprovementstate
};

enum TqvWTTreeVacationRequestsGroupBy : quint8 {
    wtgbvrNone, wtgbvrUser, wtgbvrDepartment, wtgbvrCompanysite, wtgbvrMainWorkgroup, wtgbvrApprovementstate
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeVacationRequestsGroupBy, wtgbvrApprovementstate)

enum TqvWTTreeVacationRequestsOptionExt : quint8 {
    wtoevrShowGroupBy, wtoevrShowDateFilter, wtoevrShowDateFilterUserdefined, wtoevrEmptyWhenNoUserFilter
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeVacationRequestsOptionExt, wtoevrEmptyWhenNoUserFilter)
using TqvWTTreeVacationRequestsOptionsExt = TEnumSet<TqvWTTreeVacationRequestsOptionExt>;

// What a host may show.
enum TqvWTTreeVacationRequestsColumn : quint8 {
    wtvrcUsername, wtvrcApprovementstate, wtvrcDateCreated, wtvrcDateBeginEnd, wtvrcDays, wtvrcDepartment,
    wtvrcSupervisor, wtvrcSubstitute, wtvrcApprover, wtvrcApproved, wtvrcRejected, wtvrcComment, wtvrcChecked
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeVacationRequestsColumn, wtvrcChecked)
using TqvWTTreeVacationRequestsColumns = TEnumSet<TqvWTTreeVacationRequestsColumn>;
// Every column but the check date.
TqvWTTreeVacationRequestsColumns WTVacationRequestDefaultColumns();

// The header columns in their order.
enum TWTVacationRequestHeaderColumn : int {
    wvrhUsername, wvrhState, wvrhCreated, wvrhDate, wvrhDays, wvrhDepartment, wvrhSupervisor, wvrhSubstitute,
    wvrhApprover, wvrhChecked, wvrhApproved, wvrhRejected, wvrhComment
};
inline constexpr int kWTVacationRequestColumnCount = 13;
// The availability bit of a header column.
TqvWTTreeVacationRequestsColumn WTVacationRequestColumnBit(int headerColumn);

inline constexpr char16_t kWTVacationRequestObjectname[] = u"Urlaubsanträge";
inline constexpr char16_t kWTVacationRequestDeleteCaption[] = u"Urlaubsantrag löschen";

// ---- SQL

// The first token of the master list is a key.
bool WTVacationRequestMasterSet(const QString &masterUser_nr);

struct TWTVacationRequestListFilter {
    QString masterUser_nr;        // ";" list
    QString masterWorkgroup_nr;   // the members of this workgroup only (workgroup module)
    TDateTime dateFrom = 0;       // 0: open; only the begin date is filtered
    TDateTime dateTill = 0;       // the till day counts whole
    QString username;             // free text over first, last and nickname
    bool emptyWhenNoUserFilter = false;
    bool singleUser = false;
    TqvWTTreeVacationRequestsGroupBy groupBy = wtgbvrNone;
    int sortColumn = wvrhUsername;
    Qt::SortOrder sortOrder = Qt::DescendingOrder;
};

struct TWTVacationRequestListSQL {
    // False when the list stays empty without reading (no master and the
    // option wtoevrEmptyWhenNoUserFilter): the statement then matches no row.
    bool runs = true;
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The group part ("vr.user_nr", "cs.sitename, dep.departmentname",
// "cs.sitename", "u.mainworkgroup_nr,lastname,firstname",
// "vr.approvementstate") joined with the column part (the employee's name for
// column 0, else the begin) in the direction.
QString WTVacationRequestSortOrder(TqvWTTreeVacationRequestsGroupBy groupBy, int sortColumn, Qt::SortOrder order);
// The live requests of active live employees with the employee's name, the
// department (and site, under department or site grouping) joined where it
// exists; narrowed to the employees `visibility` lets the user see (a
// supervisor also sees the requests that name him), the master employees
// (every token that is a key, bound; no key: no restriction), the name and
// the begin dates; one request when a key is given (no GUID: no row).
TWTVacationRequestListSQL WTVacationRequestListSQL(const TWTVacationRequestListFilter &f,
                                                   const TKLUserVisibilityInput &visibility,
                                                   const QString &vacationrequest_nr = QString());

// ---- rows

// The group of a row under a grouping: its key text and caption.
struct TWTVacationRequestGroup {
    TWTVacationRequestNodeType kind = ntvrUser;
    QString key;
    QString caption;
};
// By employee: the name without leading dots ("< ohne Mitarbeiter >"),
// anonymous when names are hidden; by department: site and department
// joined by " » " ("< ohne Abteilung >"); by site ("< ohne Standort >"); by
// main workgroup: its name (`workgroupname`, "< ohne Arbeitsgruppe >"); by
// state: the state text ("< ohne >"). Nothing for no grouping.
TWTVacationRequestGroup WTVacationRequestGroupOf(TqvWTTreeVacationRequestsGroupBy groupBy,
                                                 const TVacationrequestRec &rec, const QString &workgroup_nr,
                                                 const QString &workgroupname, bool anonymize);
// "Mitarbeiter", "Abteilung", "Standort", "Hauptarbeitsgruppe", "Status"; empty for none.
QString WTVacationRequestGroupByText(TqvWTTreeVacationRequestsGroupBy groupBy);
// "01.03.2026 - 05.03.2026", the begin alone without an end, a blank without a begin.
QString WTVacationRequestDateText(TDateTime begin, TDateTime end);
// The text of a request row in a header column.
QString WTVacationRequestCellText(const TVacationrequestRec &rec, int column);
// The order of two rows for a header column: names without regard to case,
// numbers and dates by their difference cut to whole units (1,5 and 1,0 days
// are equal, as are two times of one day); department and comment equal.
int WTVacationRequestCompare(const TVacationrequestRec &a, const TVacationrequestRec &b, int column);
// "<employee> vom <begin>-<end>" (no end part without an end).
QString WTVacationRequestObjectText(const QString &username, TDateTime begin, TDateTime end);
// The delete question: one request names it, more their number.
QString WTVacationRequestDeleteQuestion(int count, const QString &objecttext);
// The hint of a row: the cell text, a line break and the comment (cut to
// 1000 characters ending in "...").
QString WTVacationRequestHint(const QString &cellText, const QString &comment);

// ---- command rules

struct TWTVacationRequestListCommandState : TWTListCommandState {
    bool masterOrWithoutMaster = false;   // a master employee, or DisplayDataWithoutMaster
    // The master is the signed-in user, or he may see others' vacation accounts.
    bool masterIsCurrentOrOthers = false;
    bool requestFocused = false;          // the focused row is a request
    bool focusedUserSet = false;          // ... with an employee
    TWTVacationRequestOffer offer;        // the workflow steps of the focused request
    int entries = 0;                      // request rows
    bool showGroupBy = false;
    bool showDateFilter = false;
    bool rightReminder = false;
    bool remindersActive = false;         // the reminder module
    bool rightUserView = false;           // "Mitarbeiter anzeigen"
    bool rightVacationaccountView = false;
    bool singleUser = false;
};
bool WTVacationRequestListCheckEnabled(const TWTVacationRequestListCommandState &s, int command);
// The toolbar shows New, Edit and Delete under more conditions than the menu.
bool WTVacationRequestListCheckVisible(const TWTVacationRequestListCommandState &s, int command, bool toolbar);
// The commands the toolbar configuration offers, each with whether it shows
// by default (edit hidden).
std::vector<std::pair<int, bool>> WTVacationRequestListOfferedCommands(const TWTVacationRequestListCommandState &s,
                                                                       bool rightApprove, bool rightCheck);
// The workflow step of a command; false for the other commands.
bool WTVacationRequestWorkflowCommand(int command, TWTVacationRequestCommand &step);

// ---- print

// The fields of the print data set in their order.
QStringList WTVacationRequestPrintFieldNames();
// One row per request record in the given order (the list's); "approvedby"
// and "rejectedby" hold the names of who approved and who rejected it.
std::unique_ptr<TKLExportRows> WTVacationRequestPrintRows(const std::vector<TVacationrequestRec> &rows);

struct TWTVacationRequestReportColumn {
    int column = wvrhUsername;   // a header column
    QString caption;
};
struct TWTVacationRequestReportParams {
    TqvWTTreeVacationRequestsGroupBy groupBy = wtgbvrNone;
    QList<TWTVacationRequestReportColumn> columns;   // the visible tree columns in header order
    bool anonymize = false;
};
// The list report on the work-time base: a column per visible tree column
// but department and check date ("Tage" as "4,50 Tage"), grouped like the list.
TKLTreeListReport WTVacationRequestListReport(const TWTListPrintChoice &choice,
                                              std::shared_ptr<const TKLExportRows> rows,
                                              const TWTVacationRequestReportParams &params);
// The Excel export of the print data set: title and file "Urlaubsanträge",
// the columns with their captions, types, widths and which show at first
// (the days summed in the footer); the tree's GUID keeps the user's choice.
void WTVacationRequestExportOptions(TKLExportOptions &options, const QString &treeGuid);

bool WTVacationRequestBuildReport(report::TKLReportEngine &engine, const TWTListPrintChoice &choice,
                                  std::shared_ptr<const TKLExportRows> rows,
                                  const TWTVacationRequestReportParams &params, QString *error = nullptr);

} // namespace kl
