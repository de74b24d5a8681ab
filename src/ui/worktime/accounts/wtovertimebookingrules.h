#pragma once
// The overtime booking list without widgets: its commands, groupings,
// columns and date filter, the SELECT with bound values and the record
// visibility, the order, the group a booking belongs to, the cell texts and
// looks, the order of two rows (the totals row last), the group and list
// sums over the node tree, the delete question and the command rules.

#include "wtovertimeaccountrules.h"

#include "dateranges.h"
#include "treerecords_worktime.h"

#include <QColor>
#include <QString>

#include <set>

namespace kl {

struct TVirtualNode;

// ---- commands (the ordinal is the toolbar tag and the menu item's tag)

enum TqvWTTreeOvertimesPopupmenuCommand : int {
    pmcotNew, pmcotEdit, pmcotDelete, pmcotPrint, pmcotRefresh, pmcotExportToExcel, pmcotExpandAll,
    pmcotCollapseAll, pmcotOptionsOpenPopupMenu, pmcotFilterDateOpenPopupmenu, pmcotFilterDateAll,
    pmcotFilterDateToday, pmcotFilterDateYesterday, pmcotFilterDateThisWeek, pmcotFilterDateLastWeek,
    pmcotFilterDateThisMonth, pmcotFilterDateLastMonth, pmcotFilterDateThisYear, pmcotFilterDateLastYear,
    pmcotFilterDateUserdefined, pmcotGroupByOpenPopupmenu, pmcotGroupByNone, pmcotGroupByUser, pmcotGroupByAccount,
    pmcotGroupByYear
};
enum TqvWTTreeOvertimesGroupBy : int { wtgbotNone, wtgbotUser, wtgbotAccount, wtgbotYear };
enum TqvWTTreeOvertimesColumn : int {
    wtotcDateRange, wtotcTotalhours, wtotcManualentry, wtotcAccountname, wtotcUsername, wtotcDatecreated,
    wtotcComment
};
inline constexpr int kWTOvertimeColumnCount = 7;
enum TqvWTTreeOvertimesOptionExt : int { wtoeotShowGroupBy, wtoeotShowDateFilter, wtoeotShowDateFilterUserdefined };

// The booking list of the account dialog.
inline constexpr const char16_t *kWTOvertimesTreeGUID = u"{77D9A857-A037-4114-9D81-6D87686C0B8C}";
inline const QString kWTOvertimeDeleteCaption = QStringLiteral("Überstundeneintrag löschen");
inline const QString kWTOvertimeNoDate = QStringLiteral("< ohne Datum >");
inline const QString kWTOvertimeFooterText = QStringLiteral("Gesamt:");

// The date filter a command 10 to 19 sets; klfdDateAll for any other command.
TqvKLTreeFilterDate WTOvertimeFilterDateOfCommand(int command);
// The stored "GroupBy" value: the four groupings, year for any other value.
TqvWTTreeOvertimesGroupBy WTOvertimeGroupByFromSetting(int value);

// ---- the Excel export

// The columns of the export: begin and end (the date-range column), hours
// (summed), manual entry, account type, employee, creation day, comment.
const std::vector<TWTOvertimeExportColumn> &WTOvertimeExportColumns();
// A row per booking in the given order, the fields of the columns above.
std::unique_ptr<TKLExportRows> WTOvertimeBookingExportRows(const std::vector<const TOvertimeRec *> &bookings);

// ---- SQL

struct TWTOvertimeListInput {
    QString masterUser_nr;       // ";" lists allowed, every token GUID-tested
    QString masterAccount_nr;
    QString filterComment;
    QString filterUsername;
    TDateTime filterFrom, filterTill;   // 0: open
    TqvWTTreeOvertimesGroupBy groupBy = wtgbotYear;
    int sortColumn = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
    TKLUserVisibilityInput visibility;
    QString personname;          // the server's display-name expression over u.firstname, u.lastname, ...
};
// The group key first (employee "ota.user_nr", year "{fn YEAR(ot.date_begin)}"),
// then column 4 "u.lastname,u.firstname, ota.user_nr", any other "ot.date_begin".
QString WTOvertimeSortOrder(TqvWTTreeOvertimesGroupBy groupby, int sortcolumn, Qt::SortOrder order);
// The live bookings with their accounts and employees: master user and
// account as bound GUID tokens, the comment and name filters searched
// case-blind (bound), the period on the begin day (from inclusive, till
// before the day after it), the record visibility, and one booking when a
// key is given (a key that is no GUID matches nothing).
TWTOvertimeSQL WTOvertimeListSQL(const TWTOvertimeListInput &in, const QString &overtime_nr = QString());
// The range the filter covers today (both 0 for all; a user-defined one keeps
// from and till), cut to whole days.
void WTOvertimeFilterRange(TqvKLTreeFilterDate filter, TDateTime &from, TDateTime &till);
// A comment filter, a period or a filter other than all.
bool WTOvertimeHasFilter(const QString &filterComment, TDateTime from, TDateTime till, TqvKLTreeFilterDate filter);

// ---- groups

struct TWTOvertimeGroup {
    bool none = true;   // the booking goes to the root
    QString key;
    QString caption;
    TWTOvertimeNodeType kind = ntotUser;
    bool operator==(const TWTOvertimeGroup &) const = default;
};
// The group of a filled booking record: employees as in the account list,
// years by the begin's year ("< ohne Datum >" as caption when the booking
// lacks a begin or an end); no group without grouping or by account.
TWTOvertimeGroup WTOvertimeGroupOf(TqvWTTreeOvertimesGroupBy groupby, const TOvertimeRec &booking,
                                   bool anonymousDisplay, const QString &anonymous);
// The record of a new group node opened by the booking.
TOvertimeRec WTOvertimeGroupRec(const TWTOvertimeGroup &group, const TOvertimeRec &booking);
// The totals row.
TOvertimeRec WTOvertimeFooterRec();

// ---- sums

// The record held by a node of the list (nullptr for none).
TOvertimeRec *WTOvertimeRecOfNode(const TVirtualNode *node);
// Every group's hours and count from its bookings, the totals row's from all
// of them (group nodes come before their children in tree order).
void WTOvertimeRecalcSums(TVirtualNode *root);

// ---- texts, looks and order

// The text of a cell; the dates through `dates` when given (one read's cache).
QString WTOvertimeCellText(const TOvertimeRec &rec, int column, int firstvisiblecolumn,
                           TWTOvertimeDateTexts *dates = nullptr);
// The grey text after a cell: "(n)" after a group's caption, "h" in the
// hours of the totals row, the summation sign instead where a group or the
// totals row has hours.
QString WTOvertimeStaticText(const TOvertimeRec &rec, int column, int firstvisiblecolumn, int childcount);
inline const QString kWTOvertimeSumSign = QStringLiteral("Σ");
struct TWTOvertimeCellLook {
    bool bold = false;
    bool underline = false;
    QColor color;   // invalid: the tree's
    bool operator==(const TWTOvertimeCellLook &) const = default;
};
// The totals row bold and underlined in its first two columns, groups and
// the rest of the totals row bold navy, a booking without begin or end red.
TWTOvertimeCellLook WTOvertimeCellLook(const TOvertimeRec &rec, int column);
// Columns 0 and 6 of a booking with a comment.
bool WTOvertimeHasCornerMark(const TOvertimeRec &rec, int column);
// The comment, cut to 1000 characters.
QString WTOvertimeHint(const TOvertimeRec &rec);
// Below 0, 0, above 0 in ascending terms: the totals row is last in either
// direction; dates, hours and the manual flag by their difference cut to a
// whole number; names and comments by the locale.
int WTOvertimeCompare(const TOvertimeRec &a, const TOvertimeRec &b, int column, bool ascending);
// "Mitarbeiter", "Jahr" or empty.
QString WTOvertimeGroupByText(TqvWTTreeOvertimesGroupBy groupby);
// The question before cancelling: one booking with its period and employee,
// several with their number.
QString WTOvertimeDeleteQuestion(int count, const TOvertimeRec &booking);

// ---- command rules

struct TWTOvertimeCommandState : TWTMasterCommandState, TWTOvertimeTreeState {
    bool masterUserSet = false, masterAccountSet = false, displayWithoutMaster = false;
    bool bookingFocused = false;
    bool showGroupBy = false, showDateFilter = false;
};
bool WTOvertimeCheckVisible(const TWTOvertimeCommandState &s, int command);
bool WTOvertimeCheckEnabled(const TWTOvertimeCommandState &s, int command);
// The right the command's executor requires before it runs (see the account list).
bool WTOvertimeCommandAllowed(const TWTOvertimeCommandState &s, int command);
std::set<int> WTOvertimeAvailableCommands(const TWTOvertimeCommandState &s);
// "Mitarbeiter" is offered only in a multi-user installation without a master.
bool WTOvertimeOffersGroupByUser(const TWTOvertimeCommandState &s);

} // namespace kl
