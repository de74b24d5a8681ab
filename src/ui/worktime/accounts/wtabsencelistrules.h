#pragma once
// The absence list without widgets: its commands and options, the period of
// a view mode, the SELECT of a read (the employees the signed-in user may
// see, the master employees, the filters; every value bound), its order, the
// texts, groups and order of the rows, the command rules as pure functions,
// the delete of absence days and what the list prints.

#include "wtlistcommandrules.h"
#include "wtconfigshared.h"

#include "enumset.h"
#include "kl_datetime.h"
#include "treerecords_worktime.h"
#include "uservisibility.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace kl {

class TKLExportRows;
class TWTEmployment;
struct TWTListPrintChoice;
struct TKLTreeListReport;

namespace report {
class TKLReportEngine;
}

// ---- commands, options, columns (the ordinal is the toolbar and menu tag)

enum TqvWTTreeAbsencesListPopupmenuCommand : int {
    pmcalNew, pmcalEdit, pmcalDelete, pmcalPrint, pmcalRefresh, pmcalExportToExcel, pmcalExpandAll,
    pmcalCollapseAll, pmcalOptionsOpenPopupMenu, pmcalOptionsToggleVacationOnly, pmcalFilterDateOpenPopupmenu,
    pmcalFilterDateAll, pmcalFilterDateToday, pmcalFilterDateYesterday, pmcalFilterDateThisWeek,
    pmcalFilterDateLastWeek, pmcalFilterDateThisMonth, pmcalFilterDateLastMonth, pmcalFilterDateThisYear,
    pmcalFilterDateLastYear, pmcalFilterDateUserdefined, pmcalGroupByOpenPopupmenu, pmcalGroupByNone,
    pmcalGroupByUser, pmcalGroupByAbsencetype
};

enum TqvKLTreeAbsencesListViewMode : quint8 { klablvmWeek, klablvmMonth, klablvmYear };
enum TqvWTTreeAbsencesListGroupBy : quint8 { klgbalNone, klgbalUser, klgbalAbsencetype };

enum TqvWTTreeAbsencesListOptionExt : quint8 {
    kloealShowGroupBy, kloealShowDateFilter, kloealShowDateFilterUserdefined, kloealEmptyWhenNoUserFilter,
    kloealShowVacationOnly
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeAbsencesListOptionExt, kloealShowVacationOnly)
using TqvWTTreeAbsencesListOptionsExt = TEnumSet<TqvWTTreeAbsencesListOptionExt>;

// What a host may show; klalcHours makes no column.
enum TqvWTTreeAbsencesListColumn : quint8 { klalcDate, klalcAbsencename, klalcUsername, klalcHours, klalcHalfDay };
KL_DECLARE_ENUM_COUNT(TqvWTTreeAbsencesListColumn, klalcHalfDay)
using TqvWTTreeAbsencesListColumns = TEnumSet<TqvWTTreeAbsencesListColumn>;

// The header columns in their order.
enum TWTAbsenceListHeaderColumn : int { walhDate, walhAbsencename, walhUsername, walhHalfDay };
inline constexpr int kWTAbsenceListColumnCount = 4;

inline constexpr char16_t kWTAbsenceListObjectname[] = u"Abwesenheiten";
inline constexpr char16_t kWTAbsenceDeleteCaption[] = u"Abwesenheit löschen";
inline constexpr char16_t kWTAbsenceNoUserGroup[] = u"< ohne Mitarbeiter >";

// ---- period

// The range a view mode gives for the year (week: week `week` of the year,
// Monday to Sunday; month: the month; year: 1 January to 31 December).
void WTAbsenceListPeriod(TqvKLTreeAbsencesListViewMode mode, int year, int month, int week, TDateTime &from,
                         TDateTime &till);

// ---- SQL

// The first token of the master list is a key.
bool WTAbsenceMasterSet(const QString &masterUser_nr);

struct TWTAbsenceListFilter {
    QString masterUser_nr;        // ";" list
    TDateTime dateFrom = 0;       // 0: open
    TDateTime dateTill = 0;
    QString username;             // free text over first, last and nickname
    QString absencetype_nr;       // ";" list
    int category = 0;             // the effective category (0: none)
    bool emptyWhenNoUserFilter = false;
    bool singleUser = false;
    TqvWTTreeAbsencesListGroupBy groupBy = klgbalNone;
    int sortColumn = walhDate;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
};

struct TWTAbsenceListSQL {
    // False when the list stays empty without reading (no master and the
    // option kloealEmptyWhenNoUserFilter): the statement then matches no row.
    bool runs = true;
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The group field, then the header's sort column ("ad.itemdate", the type,
// or last name, first name and key of the employee), joined with the direction.
QString WTAbsenceListSortOrder(TqvWTTreeAbsencesListGroupBy groupBy, int sortColumn, Qt::SortOrder order);
// The live absence days of active employees with their type's category and
// the employee's name, restricted to the employees `visibility` lets the
// user see, to the master employees (every token that is a key, bound; no
// key: no restriction), the name, the period (a till day counts whole), the
// types (tokens that are keys) and the category; one day when a key is given
// (no GUID: no row).
TWTAbsenceListSQL WTAbsenceListSQL(const TWTAbsenceListFilter &f, const TKLUserVisibilityInput &visibility,
                                   const QString &absenceday_nr = QString());

// ---- rows

// "Mo. 02.03.2026".
QString WTAbsenceDateText(TDateTime itemdate);
// "J" when the type or the holiday is a half day, else "N".
QString WTAbsenceHalfDayText(const TAbsenceRec &rec);
// The cells of an absence row in header order (the day's text given, or made).
QStringList WTAbsenceCells(const TAbsenceRec &rec, const QString &dateText);
QStringList WTAbsenceCells(const TAbsenceRec &rec);
// The employee group's key: the name without leading blanks and dots,
// "< ohne Mitarbeiter >" when that leaves nothing.
QString WTAbsenceUserGroupKey(const QString &username);
// The employee group's caption: the name (anonymous when names are hidden),
// "< ohne Mitarbeiter >" for no employee.
QString WTAbsenceUserGroupCaption(const QString &user_nr, const QString &username, bool anonymize);
// "Mitarbeiter", "Abwesenheitsart" or empty.
QString WTAbsenceGroupByText(TqvWTTreeAbsencesListGroupBy groupBy);
// The order of two rows for a header column (date, type name, employee name);
// other columns equal.
int WTAbsenceCompare(const TAbsenceRec &a, const TAbsenceRec &b, int column);
// The question before deleting: one row names the day and the type (cut to
// 80 characters), more name their number.
QString WTAbsenceDeleteQuestion(int count, TDateTime itemdate, const QString &absencetext);

// Whether an employee has an employment at a day, from the process-wide
// employments, indexed once per read.
class TWTEmploymentIndex {
public:
    // Indexes the live employments of gEmployments (none: nobody is employed).
    void Build();
    bool HasEmployment(const QString &user_nr, TDateTime day) const;

private:
    QHash<QString, std::vector<const TWTEmployment *>> m_byUser;   // by upper-case user key
    // The rows come by employee: the last employee asked and his employments.
    mutable QString m_lastUser;
    mutable const std::vector<const TWTEmployment *> *m_lastEmployments = nullptr;
};

// ---- command rules

struct TWTAbsenceListCommandState : TWTListCommandState {
    bool masterOrWithoutMaster = false;   // a master employee, or DisplayDataWithoutMaster
    bool focusedBlockSet = false;         // the focused row belongs to a block
    int entries = 0;                      // absence rows
    bool showGroupBy = false;
    bool showDateFilter = false;
};
bool WTAbsenceListCheckEnabled(const TWTAbsenceListCommandState &s, int command);
bool WTAbsenceListCheckVisible(const TWTAbsenceListCommandState &s, int command);
// The commands the toolbar configuration offers, each with whether it shows
// by default (edit hidden).
std::vector<std::pair<int, bool>> WTAbsenceListOfferedCommands(const TWTAbsenceListCommandState &s);

// ---- delete

// Deletes the absence days one after the other (DeleteAbsenceDay); the
// delete right is asked again before each. `deleted` hears every key whose
// day was deleted. The result of the last deletion (false for none).
bool WTDeleteAbsenceDays(const QStringList &absenceday_nrs, const std::function<void(const QString &key)> &deleted);

// ---- print

// The title of the printout: "Urlaubsliste" for exactly the vacation-type
// filter, else "Abwesenheiten".
QString WTAbsenceListTitle(const QString &filterAbsencetype_Nr);
// The fields of the print data set in their order.
QStringList WTAbsencePrintFieldNames();
// One row per record in the given order; ungrouped by the day. An empty
// employee name becomes `masterusername`.
std::unique_ptr<TKLExportRows> WTAbsencePrintRows(const std::vector<TAbsenceRec> &rows, bool byItemdate,
                                                  const QString &masterusername);

struct TWTAbsenceReportColumn {
    int column = walhDate;   // a header column
    QString caption;
};
struct TWTAbsenceReportParams {
    TqvWTTreeAbsencesListGroupBy groupBy = klgbalNone;
    QList<TWTAbsenceReportColumn> columns;   // the visible tree columns in header order
    bool masterUsers = false;                // a master employee is set
    bool anonymize = false;
};
// The list report on the work-time base: "Datum" (short date), "Bezeichnung"
// and, without a master employee, "Mitarbeiter"; the groups of the list.
TKLTreeListReport WTAbsenceListReport(const TWTListPrintChoice &choice, std::shared_ptr<const TKLExportRows> rows,
                                      const TWTAbsenceReportParams &params);
bool WTAbsenceBuildReport(report::TKLReportEngine &engine, const TWTListPrintChoice &choice,
                          std::shared_ptr<const TKLExportRows> rows, const TWTAbsenceReportParams &params,
                          QString *error = nullptr);

} // namespace kl
