#pragma once
// The overtime-rule and break-time rule lists without widgets. Both lists work
// alike and differ only in what one description record names: rights, table,
// columns, the texts of a row's cells and the item type of the broadcasts.
// Here: the node records, the two descriptions, the SELECT and the
// cancellation with bound values, the cell texts, the delete question and the
// command rules (a state record and pure Check functions).

#include "wtconfigshared.h"

#include "wtlistoptions.h"

#include "treerecords_worktime.h"

#include "kl_datetime.h"
#include "klitemchanged.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <set>
#include <variant>
#include <vector>

namespace kl {

class TKLADQuery;

// ---- commands (the ordinal is the toolbar tag and the menu item's tag)

enum TqvWTTreeOvertimeRulesPopupmenuCommand {
    pmcotrNew, pmcotrEdit, pmcotrDelete, pmcotrPrint, pmcotrRefresh, pmcotrOptionsOpenPopupMenu
};
enum TqvWTTreeBreaktimeRulesPopupmenuCommand {
    pmcbtrNew, pmcbtrEdit, pmcbtrDelete, pmcbtrPrint, pmcbtrRefresh, pmcbtrOptionsOpenPopupMenu
};

enum TqvWTTreeOvertimeRulesColumn {
    wtotrcRulename, wtotrcShortcut, wtotrcActive, wtotrcCompensatedhoursday, wtotrcCompensatedhoursmonth,
    wtotrcCuthours, wtotrcNotifyhours, wtotrcFactor_saturday, wtotrcFactor_sunday, wtotrcFactor_holiday,
    wtotrcExtracharge50, wtotrcExtracharge100
};
enum TqvWTTreeBreaktimeRulesColumn {
    wtbtrcRulename, wtbtrcShortcut, wtbtrcActive, wtbtrcBreakrulemode, wtbtrcMaxWorkHoursDay,
    wtbtrcMinBreakminutes, wtbtrcRule1Workhours, wtbtrcRule1Breakminutes, wtbtrcRule2Workhours,
    wtbtrcRule2Breakminutes, wtbtrcRule3Workhours, wtbtrcRule3Breakminutes
};

// ---- node records

// What the list keeps per node: the rule's record of its kind and, for the
// common code, its key, name, short name, state, marks and read position.
struct TWTRuleNodeData {
    QString rule_nr;
    QString rulename;
    QString shortcut;
    bool active = false;
    bool inactivebutinuse = false;
    bool activebutnotinuse = false;
    int nodeimageindex = -1;   // 262 active, 263 inactive but used, 264 active and unused, -1 none
    int readorder = 0;         // position in the read (the SQL order)
    std::variant<TOvertimeRuleRec, TBreaktimeRuleRec> record;
};

// ---- the description of a list

struct TWTRuleColumnDef {
    QString caption;
    int width = 50;
    int minwidth = 40;
    int maxwidth = -1;   // -1: none
};

struct TWTRuleListDesc {
    TWTRuleKind kind = TWTRuleKind::Overtime;
    QString treeGuid;
    QString rightView, rightCreate, rightEdit, rightDelete;
    TKLItemType itemType = klitOvertimeRule;
    QString table;           // "overtimerules"
    QString alias;           // "otr"
    QString keyColumn;       // "overtimerule_nr"
    QString nameColumn;      // "rulename"
    QString shortcutColumn;  // "ruleshortcut"
    std::vector<TWTRuleColumnDef> columns;
    // The node data of the current row of the list's query (no marks yet).
    std::function<TWTRuleNodeData(TKLADQuery &row)> readRow;
    // The texts of all columns of a node (column 0 is the name).
    std::function<QStringList(const TWTRuleNodeData &data)> cells;
};

const TWTRuleListDesc &WTOvertimeRuleListDesc();
const TWTRuleListDesc &WTBreaktimeRuleListDesc();

// The marks of a record from its uses (by upper-case key, as WTReadRuleUses
// answers): the flags and the icon.
void WTApplyRuleUses(TWTRuleNodeData &data, const QHash<QString, int> &uses);

// ---- SQL

struct TWTRuleListSQL {
    bool valid = false;   // false: a key that is no GUID (no query)
    QString sql;
    QList<QPair<QString, QVariant>> params;
};
// The list's SELECT: the live rules without the placeholder row, the filter
// text searched in name and short name (bound, LIKE with escape), one rule
// when a key is given (GUID-tested and bound), ordered by name.
TWTRuleListSQL WTRuleListBuildSQL(const TWTRuleListDesc &desc, const QString &filter, const QString &key,
                                  Qt::SortOrder order);
// The cancellation of one rule; the key is the only "?" value.
QString WTRuleCancelSQL(const TWTRuleListDesc &desc);
// Cancels one rule; false for a key that is no GUID and after a database
// error (shown).
bool WTRuleCancel(const TWTRuleListDesc &desc, const QString &key);

// ---- texts

// "Aus", "Warnung", "Abziehen"; empty for other values.
QString GetBreakrulemodeCaption(int mode);
// The delete question for n selected rules (n == 1: with the name, cut to 80).
QString WTRuleDeleteQuestion(int count, const QString &name);
inline const QString kWTRuleDeleteCaption = QStringLiteral("Regelung löschen");
QStringList WTOvertimeRuleCells(const TOvertimeRuleRec &rec);
QStringList WTBreaktimeRuleCells(const TBreaktimeRuleRec &rec);

// ---- command rules

struct TWTRuleCommandState : TWTListActionOptions {
    bool rightView = false, rightCreate = false, rightEdit = false, rightDelete = false;
    bool hasKey = false;       // a focused rule (or a key given)
    bool sqlRead = false;      // the list has been read
    int nodeCount = 0;
    std::set<int> hiddenButtons;   // the user's toolbar configuration hides them
};
bool WTRuleCheckEnabled(const TWTRuleCommandState &s, int command);
bool WTRuleCheckVisible(const TWTRuleCommandState &s, int command);
// The commands the toolbar configuration offers.
std::set<int> WTRuleAvailableCommands(const TWTRuleCommandState &s);

} // namespace kl
