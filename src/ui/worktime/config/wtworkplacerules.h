#pragma once
// The workplace list and the workplace dialog without their windows: the
// list's SELECT with its bound values (filters as literal text, keys
// GUID-tested), the order of the rows, the group of a row, the cell texts,
// the delete question, the command rules (a state record and pure Check
// functions), and the dialog's state and save.

#include "wtconfigshared.h"
#include "wtdepartmentrules.h"

#include "treerecords_worktime.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <set>

class QWidget;

namespace kl {

class TWTObjectWorkplaceDB;

// ---- the list

// Commands; the ordinal is the toolbar button's and the menu item's tag.
enum TqvWTTreeWorkplacesPopupmenuCommand : int {
    pmcwpNew, pmcwpEdit, pmcwpDelete, pmcwpPrint, pmcwpRefresh, pmcwpExportToExcel, pmcwpExpandAll,
    pmcwpCollapseAll, pmcwpOptionsOpenPopupMenu, pmcwpGroupByOpenPopupmenu, pmcwpGroupByNone,
    pmcwpGroupByCompanysite, pmcwpGroupByDepartment
};

enum TqvWTTreeWorkplacesGroupBy : int { wtgbwpNone, wtgbwpCompanysite, wtgbwpDepartment };

// The columns, in header order.
enum TqvWTTreeWorkplacesColumn : int {
    wtwpcWorkplacename, wtwpcActive, wtwpcDate, wtwpcComment, wtwpcCompanysitename, wtwpcDepartmentname,
    wtwpcShortcut
};
inline constexpr int kWTWorkplaceColumnCount = 7;

// The workplace list offers grouping by the department list's option of the same name.
using TqvWTTreeWorkplacesOptionExt = TqvWTTreeDepartmentsOptionExt;

// "Standort" or "Abteilung" while grouped that way, else empty.
QString WTWorkplaceGroupByText(TqvWTTreeWorkplacesGroupBy groupby);
// A stored grouping as the list takes it (unknown numbers: none).
TqvWTTreeWorkplacesGroupBy WTWorkplaceGroupByOf(int stored);

// What narrows the list.
struct TWTWorkplaceFilter {
    QString masterCompanysite_nr;   // a set GUID restricts to that site
    QString workplacename, departmentname, companysitename;   // parts of names, case-blind
    QString companysite_nrs;        // site keys separated by ";" (items that are no GUID are ignored)
    TqvWTTreeWorkplacesGroupBy groupby = wtgbwpNone;
    int sortcolumn = wtwpcWorkplacename;
    Qt::SortOrder sortorder = Qt::AscendingOrder;
};

struct TWTWorkplaceListSQL {
    bool valid = false;   // false: a key that is no GUID (no query)
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The GUID items of a ";"-separated key list, in their order.
QStringList WTWorkplaceSiteKeys(const QString &list);
// The ORDER BY columns: the group's column first, then the sort column's.
QString WTWorkplaceSortOrder(TqvWTTreeWorkplacesGroupBy groupby, int sortcolumn, Qt::SortOrder order);
// The live workplaces without the placeholder row with their site and
// department names (a cancelled department gives no name), narrowed by the
// filter and, when given, to one key.
TWTWorkplaceListSQL WTWorkplaceListBuildSQL(const TWTWorkplaceFilter &filter, const QString &key = QString());

inline const QString kWTWorkplaceNoSite = QStringLiteral("< ohne Standort >");
inline const QString kWTWorkplaceNoDepartment = QStringLiteral("< ohne Abteilung >");

// The group of a row while grouped: its key, caption and node kind.
struct TWTWorkplaceGroup {
    bool none = true;   // not grouped
    QString key;
    QString caption;
    TWTWorkplaceNodeType kind = ntwpWorkplace;
};
TWTWorkplaceGroup WTWorkplaceGroupOf(TqvWTTreeWorkplacesGroupBy groupby, const TWorkplaceRec &row);
// The group node's record of a row's group.
TWorkplaceRec WTWorkplaceGroupRec(const TWTWorkplaceGroup &group, const TWorkplaceRec &row);

// The cell text of a workplace in a column ("Ja"/"Nein", the dates; an
// empty text is one blank). Group nodes: their caption in the first visible
// column, else empty.
QString WTWorkplaceCellText(const TWorkplaceRec &rec, int column, int firstvisiblecolumn = 0);

// The delete question: with the name for one workplace, else with the number.
QString WTWorkplaceDeleteQuestion(int count, const QString &name);
inline const QString kWTWorkplaceDeleteCaption = QStringLiteral("Arbeitsplatz löschen");

// What the command rules look at.
struct TWTWorkplaceCommandState : TWTMasterCommandState {
    bool masterSiteSet = false;          // a master company site is set
    bool displayDataWithoutMaster = false;
    int nodeCount = 0;                   // nodes of the tree
    int workplaceCount = 0;              // workplace nodes
    bool rootsHaveChildren = false;
    bool someExpanded = false;
    bool showGroupBy = true;             // wtoedpShowGroupBy
};
bool WTWorkplaceCheckEnabled(const TWTWorkplaceCommandState &s, int command);
bool WTWorkplaceCheckVisible(const TWTWorkplaceCommandState &s, int command);
// The commands the toolbar configuration offers.
std::set<int> WTWorkplaceAvailableCommands(const TWTWorkplaceCommandState &s);

// ---- the dialog

inline const QString kWTWorkplaceNameExists = QStringLiteral("Ein Arbeitsplatz mit dem Namen \"%1\" existiert bereits.");
inline const QString kWTWorkplaceNameExistsCaption = QStringLiteral("Arbeitsplatz bereits vorhanden");

struct TWTWorkplaceDialogState {
    bool detailEnabled = false;   // the upper panel (edit right)
    bool nameValid = false;
    bool saveEnabled = false;     // "&Speichern" and Save
    bool modifiedMark = false;    // " (*)" in the caption
    QString cancelCaption;        // "Abbruch" while changed, else "Schließen"
    bool operator==(const TWTWorkplaceDialogState &) const = default;
};
TWTWorkplaceDialogState WTWorkplaceDialogState(bool editRight, const QString &name, bool changed);

// The dialog's drop-downs: the live active company sites and departments by
// name, the empty-GUID row left out.
inline constexpr QStringView kWTWorkplaceSitesSQL =
    u"select sitename, companysite_nr from companysites where storniert is null and active = 1 and "
    u"companysite_nr <> :emptyguid order by sitename";
inline constexpr QStringView kWTWorkplaceDepartmentsSQL =
    u"select departmentname, department_nr from departments where storniert is null and active = 1 and "
    u"department_nr <> :emptyguid order by departmentname";

// The save: a name another live workplace has is refused (the message under
// "Arbeitsplatz bereits vorhanden", nothing written); else the write, the
// text phrase when asked, the broadcast, the new reference of change checks,
// and the caches read again (organisation, workplaces, rules), so that a new
// or renamed workplace shows at once wherever stamps name it. A write the
// database refuses keeps everything as it was. True when written.
bool SaveWTWorkplace(QWidget *owner, TWTObjectWorkplaceDB &object, bool addTextphrase);

} // namespace kl
