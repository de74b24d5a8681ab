#pragma once
// The employee list without widgets: the statement of a read (filters and
// session in, SQL text with bound values out), its order, the group key and
// caption of a row, the texts of the 24 columns, the compare of two rows, the
// filter test and the export statement.

#include "usertreetypes.h"

#include "uservisibility.h"
#include "klincludes.h"
#include "treerecords_projects.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kl {

// The header columns in their order (the column set's bits are ordered differently).
enum TqvKLTreeUsersHeaderColumn : int {
    uhcPersnr, uhcLastname, uhcFirstname, uhcUsername, uhcAdmin, uhcActive, uhcCostcenter, uhcIsLoggedIn,
    uhcLastLogin, uhcSecurityLevel, uhcLoginmode, uhcHoursPerDay, uhcPlannedHoursPerDay, uhcDaysPerWeek, uhcEmail,
    uhcMainWorkgroup, uhcExtensions, uhcApplicationVersion, uhcTitle, uhcNickname, uhcDateCreated, uhcPricegroup,
    uhcAccessmode, uhcCardnumber
};
inline constexpr int kUserHeaderColumnCount = 24;

// The column-set bit of a header column and back.
TqvKLTreeUsersColumn UserColumnOfHeader(int headercolumn);
int UserHeaderOfColumn(TqvKLTreeUsersColumn column);

// The first 15 columns (administrator to e-mail).
TqvKLTreeUsersColumns UserDefaultColumns();

// The list's filters and shape.
struct TUserTreeFilter {
    QString text;
    QDate dateFrom;
    QDate dateTill;
    TqvKLTreeUsersFilterState state = klfsuActive;
    int alphabet = 0;
    int persnr = 0;
    QString workgroup_nr;
    QString usergroup_nr;
    QString project_nr;
    QString notInProject_nr;
    QString filterSQL;
    QStringList filterGUIDS;
    TqvKLTreeUsersColumns columns = UserDefaultColumns();   // the visible ones
    TqvKLTreeUsersGroupBy groupBy = klgbuNone;
    TqvKLTreeUsersOptionsExt optionsExt{kloeuNoKLADMIN};
    QString masterCompanySite_nr;
    QString masterDepartment_nr;
    TqvKLTreeUsersUsageMode usageMode = klumProjecttime;
    TqvKLTreeUsersFilterEmployment employment = klfempAll;
    int sortColumn = uhcLastname;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
};

// What the list asks about the installation and the signed-in user.
struct TUserTreeSession {
    TKLUserVisibilityInput visibility;   // mode, rights, workgroup mode ...
    bool useProjectAssignments = false;
    bool pricetablesActive = false;
    bool worktimeModule = false;         // the work-time module is on
    bool projecttimeModule = true;       // the project-time module is on
    bool userHasWorktime = false;        // work time is available to the current user
    QDate today;
};

struct TUserTreeSQL {
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The statement of the list, or of the one employee of the key (a key that is
// no GUID matches nothing). Text filter, keys and dates are bound; FilterSQL
// (the host's own condition) is always applied.
TUserTreeSQL UsersBuildSQL(const TUserTreeFilter &f, const TUserTreeSession &s, const QString &user_nr = QString());
// The statement of the printed list: the list's, narrowed to the selected
// employees (GUID-tested, bound keys) when more than one is selected.
TUserTreeSQL UsersPrintSQL(const TUserTreeFilter &f, const TUserTreeSession &s, const QStringList &selected);
// The ORDER BY of the grouping joined with the sort column's expression.
QString UsersSQLSortOrder(TqvKLTreeUsersGroupBy groupby, int sortcolumn, Qt::SortOrder order);
// Any of text, dates, personnel number, state other than all, workgroup,
// rights group, project or not-in-project filter set.
bool UsersHasFilter(const TUserTreeFilter &f);

// ---- rows

// The values of a row as the statement returns them (only those selected).
// A row read from a query keeps its values in the query's column order and
// shares the name index of the query (made once per query); a row made by
// hand fills `values`.
struct TUserRow {
    QHash<QString, QVariant> values;   // lower-case column names
    const QHash<QString, int> *columns = nullptr;   // lower-case name -> position in cells
    QVariantList cells;
    // The value of the column; nullptr when the statement does not return it.
    const QVariant *find(const char *name) const;
    // To be called when the map `columns` points to is made anew.
    void ColumnsChanged() { m_positions.clear(); }
    bool has(const char *name) const;
    QString text(const char *name) const;
    int integer(const char *name) const;
    double number(const char *name) const;

private:
    // the position of each asked column name, by the name's address (the
    // names are literals, asked for on every row)
    mutable QHash<const void *, int> m_positions;
    mutable const QHash<QString, int> *m_positionsOf = nullptr;
};

// The group key, node kind and caption of a row under the grouping.
struct TUserGroupKey {
    QString key;
    TKLUserNodeType nodetype = ntuMastergroup;
    QString caption;
};
TUserGroupKey UsersGroupKey(TqvKLTreeUsersGroupBy groupby, const TUserRow &row, const TUserTreeSession &s);

// Fills the record from the row's returned values (HasWorktime,
// HasProjecttime and extensions follow from them).
void UsersFillRecord(TUserRec &rec, const TUserRow &row);
// "Telefonie", "Reporting", "Outlookmodul" of the held modules joined by ",".
QString UsersExtensionsText(bool cti, bool reporting, bool outlook);

// The text of a header column for an employee record; builtin: a built-in
// system user. An empty text becomes a single blank.
QString UsersCellText(const TUserRec &rec, int headercolumn, bool builtin, const TUserTreeSession &s);
// Compares two employee records by the header column (below 0, 0, above 0).
int UsersCompare(const TUserRec &a, const TUserRec &b, int headercolumn);

// How a cell is painted: bold, and the text colour (invalid: the tree's).
struct TUserCellLook {
    bool bold = false;
    QColor color;
    bool operator==(const TUserCellLook &) const = default;
};
// Group nodes navy and bold; employees silver when inactive or built in (grey
// when selected), bold in "Letzter Login" while logged in, red with admin hints
// and assignment notes, red in "Hauptarbeitsgruppe" without a main workgroup
// while workgroups are active; the all-employees node bold.
TUserCellLook UsersCellLook(const TUserRec &rec, int headercolumn, bool builtin, bool selected, bool adminHints,
                            bool workgroupModeActive);
// The group count painted after a master group's caption: "/ %d"; empty for other nodes.
QString UsersGroupCountText(const TUserRec &rec);

// The caption of the grouping button: "G:" + the grouping's name, or "Gruppierung".
QString UsersGroupByCaption(TqvKLTreeUsersGroupBy groupby);

// The hint of an employee node (nodecomment, version and assignment notes), cut to 1000 characters.
QString UsersNodeHint(const TUserRec &rec, bool adminHints, const QString &versionmax);

// The export statement of the listed keys (GUID-tested; no key: no row).
TUserTreeSQL UsersExportSQL(const QStringList &keys);
// The same statement as one text for the XML writer: the GUID-tested keys
// written into it, the last first, so that ":xk1" never takes the beginning
// of ":xk10".
QString UsersExportXMLText(const QStringList &keys);

} // namespace kl
