#pragma once
// What the day-factor and the rate list of the price table dialog do alike,
// without widgets: the status filter, the commands with the numbers each
// list gives them, their enabling, the context menus as data, the order of
// the rows by a column's values, which columns the column chooser leaves
// switchable, and the comment mark of a rate.

#include "kltreemenuitems.h"
#include "treerecords_clients.h"

#include <optional>

namespace kl {

// Which rows a list shows: all, those of active rules (of active price
// groups), or those of inactive ones.
enum TKLPricetableFilterStatus : quint8 { klfspgAll, klfspgActiveOnly, klfspgInactiveOnly };

// The two lists.
enum class TKLPricetableList : quint8 { Days, Rates };

// The commands of both lists; each list numbers them its own way (its tags).
enum class TKLPricetableCommand : quint8 {
    New, NewFromPricegroup, Edit, Delete, Print, NewOpenPopupmenu, FilterOpenPopupmenu, FilterAll,
    FilterActiveOnly, FilterInactiveOnly
};
// The tag of the command in the list; -1 when the list has no such command
// (the day factors: New 0, Edit 1, Delete 2, Print 3, the filter 4 .. 7; the
// rates: New 0, NewFromPricegroup 1, Edit 2, Delete 3, Print 4, the New
// drop-down 5, the filter 6 .. 9).
int KLPricetableCommandTag(TKLPricetableList list, TKLPricetableCommand command);
// The command of a tag of the list; none for another tag.
std::optional<TKLPricetableCommand> KLPricetableCommandOfTag(TKLPricetableList list, int tag);
// The filter a filter command chooses; none for another command.
std::optional<TKLPricetableFilterStatus> KLPricetableFilterOf(TKLPricetableCommand command);

struct TKLPricetableListState {
    bool rightCreate = false, rightEdit = false, rightDelete = false, rightView = false;
    bool readOnly = false;
    bool treeEnabled = true;
    bool disabledNew = false, disabledEdit = false, disabledDelete = false, disabledPrint = false;
    bool focusedRow = false;
    bool read = false;           // the list has been read
    int rowCount = 0;
    bool hasToolbar = false;
    bool prints = true;          // the list has a print of its own
    TKLPricetableFilterStatus filter = klfspgAll;
};
bool KLPricetableCheckEnabled(TKLPricetableList list, const TKLPricetableListState &s, TKLPricetableCommand command);
// The context menu: the day factors "&Bearbeiten" (bold), "Neuer Tagesfaktor"
// and "&Löschen", the rates "&Löschen"; then, only without a toolbar, the
// sub-menu "Statusfilter" with "Alle anzeigen", "Nur Aktive" and "Nur
// Inaktive" (the filter in force checked); then "Liste &drucken". Entries
// show by the rights and options, stray separators go.
TKLTreeMenu KLPricetablePopupMenu(TKLPricetableList list, const TKLPricetableListState &s);
// The picture of a filter button: 35 all, 110 active only, 124 inactive only.
int KLPricetableFilterImage(TKLPricetableFilterStatus filter);

// The order of two rows by a column: below 0 when a comes first. The day
// factors by weekday (then from and till time), from, till, factor, active
// and creation date; the rates by name (case-blind), active, the amounts,
// unit, rounding, tolerance, threshold, creation date, creator and comment.
int KLComparePricetableDays(const TPricetableDayRec &a, const TPricetableDayRec &b, int column);
int KLComparePricegroupRates(const TPricegroupRateRec &a, const TPricegroupRateRec &b, int column);

// A column the column chooser shows but does not let the user switch off:
// "Tag von" and "Tag bis" of the day factors, "Bezeichnung" of the rates.
bool KLPricetableColumnFixed(TKLPricetableList list, int column);

// A rate whose price group has a comment marks its first column while the
// column "Kommentar" is hidden; its hint is the comment (1000 characters).
bool KLPricegroupRateCommentMark(const TPricegroupRateRec &rec, int column, int firstVisibleColumn,
                                 bool commentShown);
QString KLPricegroupRateHint(const TPricegroupRateRec &rec, bool commentShown);

} // namespace kl
