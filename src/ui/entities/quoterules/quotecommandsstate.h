#pragma once
// Which commands of the quote list are shown and which can be used: pure
// functions of one look at the list (its settings, the focused node's
// record, the selection, the rights, the installation), so the toolbar, the
// menus and the dispatcher ask the same rules, and the dispatcher asks again
// when a command runs. The state commands follow the focused quote's state:
// accepting from offered, declined or in processing; declining and
// finishing from offered or accepted; an invoice from offered, accepted or
// finished; an order confirmation from offered or accepted. Templates have
// no states, no conversion, no order confirmation and no reminder.

#include "quotelisttypes.h"
#include "treerecords_clients.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace kl {

// Everything the command rules decide on.
struct TKLQuoteTreeLook {
    TKLQuotesFilter filter;
    TqvKLTreeOptions treeOptions;
    bool readOnly = false;
    bool controlChainEnabled = true;   // the tree and all its parents are enabled
    bool hasStatement = false;         // a read set the current statement
    int nodeCount = 0;                 // all nodes
    int quoteCount = 0;                // quote nodes with a key (Count)
    int selectedQuoteCount = 0;        // SelectedQuoteCount
    int selectedNodeCount = 0;         // nodes selected, of any kind
    bool someExpanded = false;
    bool rootHasChildren = false;
    bool displayDataWithoutMaster = false;
    std::optional<TQuoteRec> focused;  // the focused node's record

    QSet<QString> rights;              // keys of quotetreerights held
    bool quoteTemplateSet = false;     // system setting quote_template
    bool useExcel = false;             // user setting UseExcel
    bool moduleClients = true;
    bool moduleReminders = false;

    bool has(TqvKLTreeOption option) const { return treeOptions.contains(option); }
    bool has(TqvKLTreeQuotesOptionExt option) const { return filter.OptionsExt.contains(option); }
    bool holds(const char16_t *right) const { return rights.contains(QString::fromUtf16(right)); }
    bool focusedIsQuote() const { return focused && focused->Nodetype == ntqQuote; }
};

// The rights, settings and modules of the signed-in user into the look.
void KLFillQuoteTreeLookFromSession(TKLQuoteTreeLook &look);

// Whether the command's button is shown and whether it can run; an empty
// key means the focused quote. Both are false while the tree or a parent
// is disabled.
bool KLQuoteTreeCheckVisible(TqvKLTreeQuotePopupmenuCommand command, const QString &quote_nr,
                             const TKLQuoteTreeLook &look);
bool KLQuoteTreeCheckEnabled(TqvKLTreeQuotePopupmenuCommand command, const QString &quote_nr,
                             const TKLQuoteTreeLook &look);

// The commands offered to the user's toolbar configuration.
TqvKLTreeQuotePopupmenuCommands KLQuoteTreeDefaultToolbarCommands(const TKLQuoteTreeLook &look);

// What a command sets: the grouping (29..33; 34 with the field number in the
// data text), the date filter (35..46), the state filter (58..65), the
// template filter (53 from the current one, 54..56); false for another
// command or a field number outside 1..10.
bool KLQuoteGroupByOfCommand(TqvKLTreeQuotePopupmenuCommand command, const QString &data,
                             TqvKLTreeQuoteGroupBy &groupBy);
bool KLQuoteFilterDateOfCommand(TqvKLTreeQuotePopupmenuCommand command, TqvKLTreeFilterDate &filterDate);
bool KLQuoteFilterStateOfCommand(TqvKLTreeQuotePopupmenuCommand command, TqvKLTreeQuoteFilterState &state);
bool KLQuoteFilterTemplateOfCommand(TqvKLTreeQuotePopupmenuCommand command, TqvKLTreeFilterTemplate current,
                                    TqvKLTreeFilterTemplate &filterTemplate);

} // namespace kl
