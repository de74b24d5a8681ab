#pragma once
// The employment list without widgets: its commands, options, columns and
// groupings, the SELECT of a read (the master employee, the filters of
// position, name, start and employees, the record visibility; every value
// bound), its order, the group key and caption of a row, the texts of its ten
// columns and hint, the order of two rows, the questions it asks, the
// employees a copy may go to, and the command rules as pure functions.

#include "wtlistcommandrules.h"
#include "wtconfigshared.h"

#include "dbparams.h"
#include "kl_datetime.h"
#include "treerecords_worktime.h"
#include "uservisibility.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <set>
#include <utility>
#include <vector>

namespace kl {

// ---- rights ("Beschäftigung"); the visibility rights are those of
// ---- KLVisibilityRightsOf(klotEmployments)

inline constexpr const char16_t *kWTRightCreateEmployment = u"{E7FE4C0C-D785-4B55-A9C0-4F66EE78B348}";
inline constexpr const char16_t *kWTRightDeleteEmployment = u"{74B20666-D6FC-4E59-AF99-31303C4BFBB7}";
inline constexpr const char16_t *kWTRightEditEmployment = u"{055998D3-DA5D-4044-A177-F42CBD2BD124}";
inline constexpr const char16_t *kWTRightViewEmployment = u"{6E95D8DA-B810-400A-9051-8E265EF7A921}";

// ---- enumerations (the ordinal is the toolbar tag and the menu item's tag)

enum TqvWTTreeEmploymentsPopupmenuCommand : int {
    pmcemNew, pmcemEdit, pmcemDelete, pmcemPrint, pmcemRefresh, pmcemExportToExcel, pmcemExpandAll,
    pmcemCollapseAll, pmcemCopyEmployment, pmcemCloseEmployment, pmcemOptionsOpenPopupMenu,
    pmcemFilterDateOpenPopupmenu, pmcemFilterDateAll, pmcemFilterDateToday, pmcemFilterDateYesterday,
    pmcemFilterDateThisWeek, pmcemFilterDateLastWeek, pmcemFilterDateThisMonth, pmcemFilterDateLastMonth,
    pmcemFilterDateThisYear, pmcemFilterDateLastYear, pmcemFilterDateUserdefined, pmcemGroupByOpenPopupmenu,
    pmcemGroupByNone, pmcemGroupByUser, pmcemGroupByCompanysite, pmcemGroupByDepartment, pmcemGroupByMainworkgroup
};

enum TqvWTTreeEmploymentsGroupBy : int {
    wtgbemNone, wtgbemUser, wtgbemDepartment, wtgbemCompanysite, wtgbemMainWorkgroup
};

// Flags of OptionsExt.
enum TqvWTTreeEmploymentsOptionExt : int {
    wtoeemShowGroupBy = 1, wtoeemShowDateFilter = 2, wtoeemShowDateFilterUserdefined = 4,
    wtoeemShowColumnVacationLeft = 8, wtoeemShowColumnOvertime = 16
};
inline constexpr int kWTEmploymentDefaultOptions =
    wtoeemShowGroupBy | wtoeemShowColumnVacationLeft | wtoeemShowColumnOvertime;

// The columns in header order.
enum TqvWTTreeEmploymentsColumn : int {
    wtemcUsername, wtemcDate, wtemcType, wtemcPosition, wtemcVacationEntitlement, wtemcWorkmodelWeek,
    wtemcHolidayCalendar, wtemcDepartment, wtemcSupervisor, wtemcComment
};
inline constexpr int kWTEmploymentColumnCount = 10;
// The bits of ColumnsAvailable (bit n: column n); all ten by default.
inline constexpr unsigned kWTEmploymentAllColumns = (1u << kWTEmploymentColumnCount) - 1;

inline const QString kWTEmploymentsTreeGuid = QStringLiteral("{8B6F2C31-4D7A-4E19-9C55-2A7D0E41B6F3}");
inline const QString kWTEmploymentNoUser = QStringLiteral("< ohne Mitarbeiter >");
inline const QString kWTEmploymentNoDepartment = QStringLiteral("< ohne Abteilung >");
inline const QString kWTEmploymentNoSite = QStringLiteral("< ohne Standort >");
inline const QString kWTEmploymentNoWorkgroup = QStringLiteral("< ohne Arbeitsgruppe >");
inline const QString kWTEmploymentDeleteCaption = QStringLiteral("Beschäftigung löschen");
inline const QString kWTEmploymentCopyCaption = QStringLiteral("Beschäftigung kopieren");
inline const QString kWTEmploymentCloseCaption = QStringLiteral("Beschäftigung abschließen");

// ---- the statement

struct TWTEmploymentFilter {
    // One employee key or several joined by ";" (every token that is a key
    // restricts; empty: no master).
    QString masterUser_nr;
    QString position;          // contained in the position, case-blind
    QString username;          // contained in first, last or nickname, case-blind
    TDateTime dateFrom = 0;    // the start on or after the day (0: open)
    TDateTime dateTill = 0;    // the start on or before the day (0: open)
    // ";"-separated employees; tokens that are no key are left out, and
    // without any key the filter adds nothing. Not in a single-user installation.
    QString filterUser_nr;
    bool singleUser = false;
    TqvWTTreeEmploymentsGroupBy groupBy = wtgbemDepartment;
    int sortColumn = wtemcUsername;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    TKLUserVisibilityInput visibility;
    int databaseType = kldbtUnknown;   // of the display-name expression; unknown: the main connection's
};

struct TWTEmploymentSQL {
    bool valid = false;   // false: a single key that is no GUID (no query)
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The ORDER BY list: the group columns (none; "em.user_nr"; "cs.sitename,
// dep.departmentname"; "cs.sitename"; "u.mainworkgroup_nr,lastname,firstname")
// joined with the sort column's ("u.lastname,u.firstname, em.user_nr,
// em.date_start" for the employee, so that one employee's employments come by
// their start; "em.positionname" for the position, else "em.date_start").
QString WTEmploymentSortOrder(TqvWTTreeEmploymentsGroupBy groupBy, int sortColumn, Qt::SortOrder order);
// The live employments of active, live employees with the employee's display
// name, the site and department names (left joined: an employment whose site
// or department row is missing is listed all the same) and the main
// workgroup, narrowed by the filter and the visibility; one employment when a
// key is given.
TWTEmploymentSQL WTEmploymentListSQL(const TWTEmploymentFilter &filter, const QString &employment_nr = QString());

// ---- rows and texts

// What a row of the statement gives for its group.
struct TWTEmploymentGroupSource {
    QString user_nr;
    QString username;          // the statement's display name
    QString companysite_nr;
    QString sitename;
    QString department_nr;
    QString departmentname;
    QString mainworkgroup_nr;
    QString mainworkgroupname; // the cached name of the main workgroup
};
struct TWTEmploymentGroup {
    QString key;                       // the group key; empty without grouping
    QString caption;
    TWTEmploymentNodeType nodetype = ntemEmployment;
    bool operator==(const TWTEmploymentGroup &) const = default;
};
// The group of a row: by employee the name without leading blanks and dots
// (the caption the anonymous name when given; WTOvertimeEmployeeGroup), by department the site and
// the department joined, by site the site, by main workgroup its name; each
// with its "< ohne ... >" text when it has none.
TWTEmploymentGroup WTEmploymentGroupOf(TqvWTTreeEmploymentsGroupBy groupBy, const TWTEmploymentGroupSource &row,
                                       const QString &anonymousName = QString());
// "Mitarbeiter", "Abteilung", "Standort", "Hauptarbeitsgruppe" or empty.
QString WTEmploymentGroupByText(TqvWTTreeEmploymentsGroupBy groupBy);
// The caption of the grouping button: "G:" + the grouping, or "Gruppierung".
QString WTEmploymentGroupByCaption(TqvWTTreeEmploymentsGroupBy groupBy);

// The start date, then " - " and the end date when the end is set.
QString WTEmploymentDateText(TDateTime start, TDateTime end);
// The week-model column: the fixed model's name, or for alternating weeks
// "KW <week>: <name>" with today's ISO week and the model of its parity.
QString WTEmploymentWeekModelText(const TEmploymentRec &rec, TDateTime today);
// "first, second"; the separator only when both are set.
QString WTEmploymentSupervisorText(const QString &first, const QString &second);
// The ten cells of an employment row (empty texts of the position and of
// the week model to the comment as a single blank).
QStringList WTEmploymentCells(const TEmploymentRec &rec, bool singleUser);
// An employment row that started today or earlier and did not end before today.
bool WTEmploymentIsActive(const TEmploymentRec &rec, TDateTime today);
// The hint of a cell: "Aktive Beschäftigung" on the date of the active
// employment, the comment after it (on a new line when both); the list cuts
// it to 1000 characters.
QString WTEmploymentHint(const TEmploymentRec &rec, int column, TDateTime today);
// Order of two rows inside a level: the last name (locale compare) for
// column 0, the start day for column 1, the position for column 3, else equal.
int WTEmploymentCompare(const TEmploymentRec &a, const TEmploymentRec &b, int sortColumn);

// ---- questions

// One employment: "Wollen Sie die Beschäftigung\r\n\r\n"<name> vom <start>[-<end>]
// <position>"\r\n\r\nwirklich löschen?" (the position cut to 80); several:
// their number.
QString WTEmploymentDeleteQuestion(int count, const QString &username, TDateTime start, TDateTime end,
                                   const QString &position);
// "Wollen Sie die Beschäftigung zu den gewählten <n> Mitarbeitern kopieren?"
QString WTEmploymentCopyQuestion(int count);
// The employees a copy may go to: not the source employee and none with a
// live employment. Empty when the source key is no GUID (nobody is offered).
QString WTEmploymentCopyPickerFilter(const QString &sourceUser_nr);

// ---- command rules

struct TWTEmploymentCommandState : TWTListCommandState {
    bool masterSet = false;             // a master employee whose key is a set GUID
    bool displayWithoutMaster = false;
    bool employmentFocused = false;     // the focused row is an employment
    bool focusedHasEnd = false;         // ... and it has an end date
    int selectedCount = 0;              // selected rows of any kind
    int entryCount = 0;                 // employment rows in the list
    int optionsExt = kWTEmploymentDefaultOptions;
};
bool WTEmploymentCheckEnabled(const TWTEmploymentCommandState &s, int command);
bool WTEmploymentCheckVisible(const TWTEmploymentCommandState &s, int command);
// The commands the toolbar configuration offers, each with whether it shows
// by default (edit hidden).
std::vector<std::pair<int, bool>> WTEmploymentOfferedCommands(const TWTEmploymentCommandState &s);

} // namespace kl
