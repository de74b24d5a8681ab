#pragma once
// The company-site list without widgets: its commands and columns, the
// SELECT with bound values, the texts of a row's cells, the order of two
// rows, the delete question and the command rules (a state record and pure
// Check functions).

#include "wtconfigshared.h"
#include "wtlistoptions.h"

#include "kl_datetime.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <set>

namespace kl {

struct TCompanysiteRec;

// ---- commands (the ordinal is the toolbar tag and the menu item's tag)

enum TqvWTTreeCompanysitesPopupmenuCommand : int {
    pmccsNew, pmccsEdit, pmccsDelete, pmccsPrint, pmccsRefresh, pmccsExportToExcel, pmccsOptionsOpenPopupMenu
};

// The columns in header order.
enum TqvWTTreeCompanysitesColumn : int {
    wtcscSitename, wtcscActive, wtcscDate, wtcscHolidayCalendar, wtcscComment
};
enum TqvWTTreeCompanysitesGroupBy : int { wtgbcsNone };
enum TqvWTTreeCompanysitesOptionExt : int { wtoecsNone };

inline const QString kWTCompanysiteDeleteCaption = QStringLiteral("Standort löschen");

// ---- SQL

struct TWTCompanysiteListSQL {
    bool valid = false;   // false: a key that is no GUID (no query)
    QString sql;
    QList<QPair<QString, QVariant>> params;
};
// "cs.date_opened" for sort column 2, else "cs.sitename"; then " asc " or " desc ".
QString WTCompanysiteSortOrder(int sortcolumn, Qt::SortOrder order);
// The live sites without the placeholder row; the filter text searched in the
// name (case-blind, bound, "%" and "_" literal); one site when a key is given
// (GUID-tested and bound).
TWTCompanysiteListSQL WTCompanysiteListSQL(const QString &filter, const QString &key, int sortcolumn,
                                           Qt::SortOrder order);

// ---- texts

// "01.03.2020 - 31.12.2024 ": the opening day when set, " - " and the closing
// day when that is set, then one blank.
QString WTCompanysitePeriodText(TDateTime opened, TDateTime closed);
// The supervisor names joined by "; " (the second alone when the first is empty).
QString WTJoinSupervisorNames(const QString &first, const QString &second);
// The cell texts of a site row in header order.
QStringList WTCompanysiteCells(const TCompanysiteRec &rec);
// The order of two rows for the header's sort column: names by the locale
// (column 0), the whole-day difference of the opening days (column 2), equal
// for every other column.
int WTCompanysiteCompare(const TCompanysiteRec &a, const TCompanysiteRec &b, int sortcolumn);
// The delete question for n selected sites (n == 1: with the name, cut to 80).
QString WTCompanysiteDeleteQuestion(int count, const QString &name);

// ---- command rules

struct TWTCompanysiteCommandState : TWTMasterCommandState {
    int nodeCount = 0;         // rows of the tree
    int count = 0;             // rows that carry a site key
};
bool WTCompanysiteCheckEnabled(const TWTCompanysiteCommandState &s, int command);
bool WTCompanysiteCheckVisible(const TWTCompanysiteCommandState &s, int command);
// The commands the toolbar configuration offers.
std::set<int> WTCompanysiteAvailableCommands(const TWTCompanysiteCommandState &s);

} // namespace kl
