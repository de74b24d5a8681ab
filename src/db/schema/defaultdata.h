#pragma once
// The default rows of a new or patched database under fixed keys (categories,
// activities, states, units, catalog items, folders, project types, report
// groups), and the maintenance procedures run by the same code: main work
// groups, duplicate group rights and user-project clean-up.

#include <QList>
#include <QString>

namespace kl {

class TKLADConnection;

// ---- the rows as data

// A row with a key, a name and a colour (note categories, application groups,
// applications, item categories, task categories).
struct TKLDefaultColorRow {
    QString key;
    QString name;
    int color = 0;
};
// An activity: key, name, shortcut, colour.
struct TKLDefaultActivityRow {
    QString key;
    QString name;
    QString shortcut;
    int color = 0;
};
// A project or task state.
struct TKLDefaultStateRow {
    QString key;
    int id = 0;
    QString name;
    int readonly = 0;
    int icon = 0;
    int orderpos = 0;
};
// A row with a key, a name and a short text (item units, shortcut).
struct TKLDefaultUnitRow {
    QString key;
    QString name;
    QString shortcut;
};
// A catalog item; an empty key gets a new GUID.
struct TKLDefaultCatalogItemRow {
    QString key;
    QString name;
    QString itemunitKey;
    QString itemcategoryKey;
};
// A row with a key and a name (document folders, report groups).
struct TKLDefaultNameRow {
    QString key;
    QString name;
};
// A project type.
struct TKLDefaultProjecttypeRow {
    QString key;
    QString name;
    int icon = 0;
};

const QList<TKLDefaultColorRow> &KLDBDefaultNotecategoryRows();
const QList<TKLDefaultActivityRow> &KLDBDefaultActivityRows();
const QList<TKLDefaultColorRow> &KLDBDefaultApploggroupRows();
const QList<TKLDefaultColorRow> &KLDBDefaultApplogappRows();
const QList<TKLDefaultStateRow> &KLDBDefaultProjectstateRows();
const QList<TKLDefaultStateRow> &KLDBDefaultTaskstateRows();
const QList<TKLDefaultColorRow> &KLDBDefaultItemcategoryRows();
const QList<TKLDefaultColorRow> &KLDBDefaultTodocategoryRows();
const QList<TKLDefaultUnitRow> &KLDBDefaultItemunitRows();
const QList<TKLDefaultCatalogItemRow> &KLDBDefaultCatalogitemRows();
const QList<TKLDefaultNameRow> &KLDBDefaultDocumentfolderRows();
const QList<TKLDefaultProjecttypeRow> &KLDBDefaultProjecttypeRows();
const QList<TKLDefaultNameRow> &KLDBDefaultReportgroupRows();

// ---- the procedures (connection none: the main connection). Every row is one
// INSERT without error box and log list; an existing key leaves it out quietly.
// The switch noneRowOnly limits a procedure to its none row.

// Note categories; the number of rows written.
int KLDBCreateDefaultNotecategories(TKLADConnection *adc, bool noneRowOnly = false);
// Activities; the number of rows written.
int KLDBCreateDefaultActivities(TKLADConnection *adc, bool noneRowOnly = false);
// Application-usage groups; the number of rows written.
int KLDBCreateDefaultApploggroups(TKLADConnection *adc, bool noneRowOnly = false);
// Application-usage applications; the number of rows written.
int KLDBCreateDefaultApplogapps(TKLADConnection *adc, bool noneRowOnly = false);
// Project states: existing ids get the fixed key; the number written or re-keyed.
int KLDBCreateDefaultProjectstates(TKLADConnection *adc, bool noneRowOnly = false);
// Task states: existing ids get the fixed key; the number written or re-keyed.
int KLDBCreateDefaultTaskstates(TKLADConnection *adc, bool noneRowOnly = false);
// Item categories; the number of rows written.
int KLDBCreateDefaultItemcategories(TKLADConnection *adc, bool noneRowOnly = false);
// Task categories; always true.
bool KLDBCreateDefaultTodocategories(TKLADConnection *adc, bool noneRowOnly = false);
// Item units; the number of rows written.
int KLDBCreateDefaultItemunits(TKLADConnection *adc, bool noneRowOnly = false);
// Catalog items (the none item cancelled at once); stopAfterDayRate stops after
// "Tagessatz". Each item is written unless it is there (by its fixed key, else
// by its name), and numbered by the items before it that are there, so a run
// after one that stopped half-way numbers them as a single run does. The
// number of rows written.
int KLDBCreateDefaultCatalogitems(TKLADConnection *adc, bool noneRowOnly = false, bool stopAfterDayRate = false);
// Document folders; true when every row was written.
bool KLDBCreateDefaultDocumentfolders(TKLADConnection *adc, bool noneRowOnly = false);
// Project types with the none type "< kein >", then stamps lastchange; always true.
bool KLDBCreateDefaultProjecttypes(TKLADConnection *adc);
// Report groups, then stamps lastchange; the success of that last statement.
bool KLDBCreateDefaultReportgroups(TKLADConnection *adc);

// Gives users without a main work group their first work group and assigns the
// team projects of members to work groups without projects; always true.
bool KLDBAssignMainWorkgroups(TKLADConnection *adc);
// Deletes the older duplicates of every group and right; the number deleted.
int KLDBRemoveDuplicateGroupRights(TKLADConnection *adc);
// Deletes user-project rows of the none user, duplicates and rows of unknown
// users; the number deleted.
int KLDBCleanUserprojects(TKLADConnection *adc);

} // namespace kl
