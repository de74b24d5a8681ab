#pragma once
// The department list and the member list of a department without widgets:
// the SELECTs with their bound values (the departments, the member counts of
// all listed departments in one grouped query, the member rows of all listed
// departments in one query), the group captions, the cell texts, the delete
// question and the command rules (a state record and pure Check functions).

#include "wtconfigshared.h"

#include "wtlistoptions.h"

#include "treerecords_projects.h"
#include "treerecords_worktime.h"

#include "kl_datetime.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <set>
#include <vector>

namespace kl {

class TKLADQuery;

// ---- enumerations of the list (the ordinal is the toolbar tag and the menu item's tag)

enum TqvWTTreeDepartmentsPopupmenuCommand : int {
    pmcdpNew, pmcdpEdit, pmcdpDelete, pmcdpPrint, pmcdpRefresh, pmcdpExportToExcel, pmcdpExpandAll,
    pmcdpCollapseAll, pmcdpAddUser, pmcdpRemoveUser, pmcdpOptionsOpenPopupMenu, pmcdpOptionsShowUsers,
    pmcdpGroupByOpenPopupmenu, pmcdpGroupByNone, pmcdpGroupByCompanysite
};

enum TqvWTTreeDepartmentsGroupBy : int { wtgbdpNone, wtgbdpCompanysite };

// Flags of OptionsExt.
enum TqvWTTreeDepartmentsOptionExt : int { wtoedpShowGroupBy = 1, wtoedpShowUsers = 2 };

// The columns in header order.
enum TqvWTTreeDepartmentsColumn : int {
    wtdpcDepartmentname, wtdpcSupervisor, wtdpcActive, wtdpcDate, wtdpcComment, wtdpcCompanysite, wtdpcUsercount
};
inline constexpr int kWTDepartmentColumnCount = 7;

inline const QString kWTDepartmentsTreeGuid = QStringLiteral("{6E1B2D84-3C57-4A9E-B0F1-8D2C47A59E16}");
inline const QString kWTDepartmentDeleteCaption = QStringLiteral("Abteilung löschen");
// The group of the departments without a site.
inline const QString kWTDepartmentNoSite = QStringLiteral("Ohne Standort");

// ---- SQL

// What narrows the department list.
struct TWTDepartmentFilter {
    QString masterCompanysite_nr;    // a set GUID: only this site's departments
    QString departmentname;          // contained, case-blind
    QString companysitename;         // contained, case-blind
    QString companysiteKeys;         // ";"-separated site keys; items that are no GUID are ignored
    TqvWTTreeDepartmentsGroupBy groupBy = wtgbdpCompanysite;
    int sortColumn = wtdpcDepartmentname;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
};

struct TWTDepartmentSQL {
    bool valid = false;   // false: a key that is no GUID (no query)
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The ORDER BY list: "cs.sitename" while grouped by site, joined with the
// sort column's part (date for 3, site name for 5, else the name).
QString WTDepartmentSortOrder(TqvWTTreeDepartmentsGroupBy groupBy, int sortColumn, Qt::SortOrder order);
// The live departments joined to their site row, without the placeholder,
// narrowed by the filter (every value bound) and, when given, to one key.
TWTDepartmentSQL WTDepartmentListSQL(const TWTDepartmentFilter &filter, const QString &key = QString());
// Per department of the list: the number of live employments valid on the
// day (started on or before it, not ended before it). Columns department_nr, usercount.
TWTDepartmentSQL WTDepartmentUserCountSQL(const TWTDepartmentFilter &filter, TDateTime day,
                                          const QString &key = QString());
// The members of all departments of the list: active live users with a live
// employment valid on the day, ordered by department, last and first name.
TWTDepartmentSQL WTDepartmentMembersSQL(const TWTDepartmentFilter &filter, TDateTime day,
                                        const QString &key = QString());

// One member row as the list adds it.
struct TWTDepartmentMember {
    QString user_nr;
    QString username;
};
// The member counts by upper-case department key.
QHash<QString, int> WTReadDepartmentUserCounts(const TWTDepartmentSQL &sql);
// The member rows by upper-case department key, in the query's order.
QHash<QString, std::vector<TWTDepartmentMember>> WTReadDepartmentMembers(const TWTDepartmentSQL &sql);

// ---- texts

// The group text of a record's site: its name, "Ohne Standort" when empty.
QString WTDepartmentGroupText(const QString &sitename);
// The caption of a site row: "Ohne Standort" for no site (empty or the empty GUID), else the name.
QString WTDepartmentSiteCaption(const QString &sitename, const QString &companysite_nr);
// "Standort" while grouped by site, else empty.
QString WTDepartmentGroupByText(TqvWTTreeDepartmentsGroupBy groupBy);
// The supervisor cell: the first name, "; " and the second when both are there.
QString WTDepartmentSupervisorText(const QString &name1, const QString &name2);
// The seven cells of a department row (blanks where the list shows nothing).
QStringList WTDepartmentCells(const TDepartmentRec &rec);
// "Wollen Sie die Abteilung ... wirklich löschen?" or the question for n departments.
QString WTDepartmentDeleteQuestion(int count, const QString &name);
// The secondary text of a row with children: "(n)", empty for none.
QString WTDepartmentChildCountText(int children);
// Order of two rows under the sort column (below 0, 0, above 0 ascending).
int WTDepartmentCompare(const TDepartmentRec &a, const TDepartmentRec &b, int sortColumn);

// ---- command rules

struct TWTDepartmentCommandState : TWTMasterCommandState {
    bool rightSiteView = false;
    bool focusedSiteRow = false;      // the focused row is a site row
    bool masterOrWithoutMaster = false;  // a set master site or DisplayDataWithoutMaster
    int nodeCount = 0;                // rows that carry a department key
    bool hasNodes = false;
    bool rootsHaveChildren = false;
    bool someExpanded = false;
    bool showGroupBy = false;         // OptionsExt holds wtoedpShowGroupBy
};
bool WTDepartmentCheckEnabled(const TWTDepartmentCommandState &s, int command);
bool WTDepartmentCheckVisible(const TWTDepartmentCommandState &s, int command);
// The commands the list offers (and enters into the toolbar configuration).
std::set<int> WTDepartmentAvailableCommands(const TWTDepartmentCommandState &s);

// ---- the member list of a department

enum TqvWTDepartmentMembersColumn : int {
    wtdmcAdmin, wtdmcActive, wtdmcPersnr, wtdmcUsername, wtdmcFirstname, wtdmcLastname
};
// The live users (without the built-in administrator) with a live employment
// in the department; invalid when the key is no GUID.
TWTDepartmentSQL WTDepartmentMembersListSQL(const QString &department_nr);
// The six cells of a member: "X" for an administrator, "Ja"/"Nein", the
// personnel number (blank for 0), user name, first and last name.
QStringList WTDepartmentMemberCells(const TUserRec &rec);

} // namespace kl
