#pragma once
// The overtime-account list without widgets: its commands, groupings and
// columns, the SELECT with bound values and the record visibility, the
// order, the cell texts, the order of two rows, the hint of an account's
// latest bookings, the delete question and the command rules (a state record
// and pure Check functions).

#include "wtovertimeshared.h"

#include "treerecords_worktime.h"
#include "wtconfigshared.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <set>

namespace kl {

// ---- commands (the ordinal is the toolbar tag and the menu item's tag)

enum TqvWTTreeOvertimeaccountsPopupmenuCommand : int {
    pmcotaNew, pmcotaEdit, pmcotaDelete, pmcotaPrint, pmcotaRefresh, pmcotaExportToExcel, pmcotaExpandAll,
    pmcotaCollapseAll, pmcotaAddOvertime, pmcotaAccountOpenTimes, pmcotaOptionsOpenPopupMenu,
    pmcotaGroupByOpenPopupmenu, pmcotaGroupByNone, pmcotaGroupByUser
};
enum TqvWTTreeOvertimeaccountsGroupBy : int { wtgbotaNone, wtgbotaUser };
// The column set's members; the fifth has no column.
enum TqvWTTreeOvertimeaccountsColumn : int {
    wtotacUsername, wtotacTotalhours, wtotacAccountType, wtotacDateLastBooked, wtotacDateClosed
};
inline constexpr int kWTOvertimeaccountColumnCount = 4;
enum TqvWTTreeOvertimeaccountsOptionExt : int { wtoeotaShowGroupBy };

// The tree of the employee dialog's page "Überstundenkonto".
inline constexpr const char16_t *kWTOvertimeaccountsTreeGUID = u"{3DC7F55D-DE0A-4B6F-9D4F-6ADFF1611CCB}";
inline const QString kWTOvertimeaccountDeleteCaption = QStringLiteral("Überstundenkonto löschen");

// ---- SQL

// What the list's read depends on.
struct TWTOvertimeaccountListInput {
    QString masterUser_nr;    // empty: every account the user may see
    QString filterUsername;
    TqvWTTreeOvertimeaccountsGroupBy groupBy = wtgbotaNone;
    int sortColumn = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
    TKLUserVisibilityInput visibility;
    QString personname;       // the server's display-name expression over u.firstname, u.lastname, ...
};
// The group key first when grouped ("ota.user_nr"), then column 0
// "u.lastname,u.firstname, ota.user_nr", any other column "ota.accounttype",
// joined with the direction.
QString WTOvertimeaccountSortOrder(TqvWTTreeOvertimeaccountsGroupBy groupby, int sortcolumn, Qt::SortOrder order);
// The live accounts with their employees; the master user's tokens (a ";"
// list) GUID-tested and bound, the name filter searched case-blind in first
// name, last name and nickname (bound), the record visibility, and one
// account when a key is given (a key that is no GUID matches nothing).
TWTOvertimeSQL WTOvertimeaccountListSQL(const TWTOvertimeaccountListInput &in, const QString &account_nr = QString());
// The twelve latest live bookings of the account ":okey", newest first.
QString WTOvertimeaccountHintSQL();

// ---- texts and order

// The cell text of a node: an account by the column table, a group its
// caption in the first visible column only; a single blank for nothing.
QString WTOvertimeaccountCellText(const TOvertimeaccountRec &rec, int column, int firstvisiblecolumn);
// The grey text after a group's caption: "(n)" with its children (none for 0).
QString WTOvertimeaccountStaticText(const TOvertimeaccountRec &rec, int column, int firstvisiblecolumn,
                                    int childcount);
// Column 0 compares the names by the locale, case-blind; every other column equal.
int WTOvertimeaccountCompare(const TOvertimeaccountRec &a, const TOvertimeaccountRec &b, int column);
// "Mitarbeiter" when grouped by employee, else empty.
QString WTOvertimeaccountGroupByText(TqvWTTreeOvertimeaccountsGroupBy groupby);

// One booking of the hint.
struct TWTOvertimeHintBooking {
    TDateTime date_created;
    double hours = 0;
    TDateTime date_begin, date_end;
};
// "Letzte Buchungen:" and a line per booking ("<created>: <hours> h" and
// " <begin> - <end>" when it has a begin), cut to 1000 characters; empty
// without bookings.
QString WTOvertimeaccountHint(const QList<TWTOvertimeHintBooking> &bookings);
// The question before cancelling: one account with the employee's name,
// several with their number.
QString WTOvertimeaccountDeleteQuestion(int count, const QString &username);

// ---- the Excel export

// The columns of the export: employee, hours (summed), type, last booking.
const std::vector<TWTOvertimeExportColumn> &WTOvertimeaccountExportColumns();
// A row per account in the given order, the fields of the columns above.
std::unique_ptr<TKLExportRows> WTOvertimeaccountExportRows(const std::vector<const TOvertimeaccountRec *> &accounts);

// ---- command rules

// The common part (rights, options, the user's hidden buttons) as every
// master-data list reads it; the view right counts with the edit right.
struct TWTOvertimeaccountCommandState : TWTMasterCommandState, TWTOvertimeTreeState {
    bool rightBook = false, rightMonthClose = false;
    bool closingOn = false;                 // month-end closing is not off
    TWTOvertimeAccountingInput accounting;  // whether "Abrechnen" may run
    bool masterSet = false;                 // a master user is set
    bool displayWithoutMaster = false;
    bool accountFocused = false;            // the focused (or given) node is an account
    bool showGroupBy = false;
};
bool WTOvertimeaccountCheckVisible(const TWTOvertimeaccountCommandState &s, int command);
bool WTOvertimeaccountCheckEnabled(const TWTOvertimeaccountCommandState &s, int command);
// What the command's executor requires of the rights before it runs, row by
// row: the right its menu entry names (view or edit for Edit, the booking
// right for "Aufbuchen", the accounting rule for "Abrechnen"); true for the
// commands without a right.
bool WTOvertimeaccountCommandAllowed(const TWTOvertimeaccountCommandState &s, int command);
// The commands the toolbar offers (Initialize's set).
std::set<int> WTOvertimeaccountAvailableCommands(const TWTOvertimeaccountCommandState &s);

} // namespace kl
