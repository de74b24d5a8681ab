#pragma once
// The commands of the quote items list as functions over the item model:
// adding free items and elements, items from catalog items and from the
// sub-projects of a project, comments, moving, duplicating, merging and
// deleting, and which command is enabled when. They change the rows in memory
// only, recalculate and mark the model modified; questions and warnings go
// through the notifier.

#include "quoteitemmodel.h"

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;

// The commands of the list; a command's number is the tag of its button and
// menu entry.
enum TqvKLTreeQuoteItemsPopupmenuCommand : quint8 {
    pmcqiNewOpenPopupmenu, pmcqiNew, pmcqiNewFromCatalog, pmcqiNewFromProject, pmcqiNewSeperator,
    pmcqiNewTitle, pmcqiNewText, pmcqiNewSubTotal, pmcqiNewPageBreak, pmcqiDelete, pmcqiAddComment,
    pmcqiOrderPosUp, pmcqiOrderPosDown, pmcqiHideHours, pmcqiDuplicate, pmcqiMerge, pmcqiCopyToQuoteSubject,
    pmcqiPrintQuote, pmcqiPreviewQuote, pmcqiEmailQuote, pmcqiPDFExportQuote, pmcqiCollapseAll, pmcqiExpandAll,
    pmcqiConvertToInvoice, pmcqiGroupByCategoryOn, pmcqiGroupByCategoryOff, pmcqiCategoryOpenPopupMenu,
    pmcqiFilterCategory, pmcqiGroupByOpenPopupmenu, pmcqiGroupByNone, pmcqiGroupByProject, pmcqiGroupByCategory,
    pmcqiGroupByDate, pmcqiGroupByUser, pmcqiGroupByMonth, pmcqiGroupByQuote, pmcqiFilterDateOpenPopupmenu,
    pmcqiFilterDateAll, pmcqiFilterDateToday, pmcqiFilterDateYesterday, pmcqiFilterDateThisWeek,
    pmcqiFilterDateLastWeek, pmcqiFilterDateThisMonth, pmcqiFilterDateLastMonth, pmcqiFilterDateThisYear,
    pmcqiFilterDateLastYear, pmcqiFilterStatusOpenPopupmenu, pmcqiFilterStatusShowAll
};

// Caption, icon and don't-ask-again key of the delete question.
inline constexpr char16_t KLQuoteItemsDeleteCaption[] = u"Angebotsposten löschen";
inline constexpr char16_t KLQuoteItemsDeleteQuestionKey[] = u"{6EF841FB-569C-48E9-9798-CB9C47B3B663}";

// ---- adding

// Inserts a normal item after the row at `afterIndex` (-1: at the end) with
// the key (empty: a new GUID), text, VAT rate (-1 or less: the default rate),
// quantity, price and date (0: today); unit, catalog item and category are
// "none". Recalculates with renumbering; the index of the new row.
int AddEmptyNodeItem(TKLQuoteItemModel &model, int afterIndex, const QString &key, const QString &text,
                     double vatpercentage, double quantity, Currency price, TDateTime date);
// Inserts an element (heading, free text, subtotal, separator, page break)
// the same way; a heading goes before the row at `afterIndex` instead.
int AddElementNodeItem(TKLQuoteItemModel &model, int afterIndex, TKLInvoiceItemType kind, const QString &key,
                       const QString &text);
// Sets an item's comment (empty: no comment row); recalculates, modified.
void SetQuoteItemComment(TKLQuoteItemModel &model, int index, const QString &comment);

// Adds one item per live catalog item of the keys, in their order, each after
// the previous one (the first after `afterIndex`): text, VAT rate, quantity
// as stored, price, number, comment, unit and category of the catalog item.
// Keys without a live item (or without unit or category) add nothing. The
// index of the last row added, -1 when none.
int AddQuoteItemsFromCatalog(TKLQuoteItemModel &model, TKLADConnection &adc, int afterIndex,
                             const QStringList &catalogitem_nrs);

// What adding from a project did.
struct TKLQuoteFromProject {
    int added = 0;            // items added
    int lastIndex = -1;       // the last of them
    QString title;            // proposed subject of the quote (the main project's name)
    QString client_nr;        // client of the last project row
    QString project_nr;       // the project chosen
};
// Adds one item per billable, live project whose parent is the project (a
// main project is its own parent; with several rows it proposes the title and
// gives no item). Hours or the flat rate by the project's price settings;
// without "Preise sichtbar" price 0, quantity minutes / 60 and no flat rate.
TKLQuoteFromProject AddQuoteItemsFromProject(TKLQuoteItemModel &model, TKLADConnection &adc, int afterIndex,
                                             const QString &project_nr);

// ---- changing

// Puts a copy of the item with the new name behind all items (before the
// summary rows); the index of the copy.
int DuplicateQuoteItem(TKLQuoteItemModel &model, int index, const QString &newName);
// The preset of the duplicate's name: the item's text + " - Kopie".
QString QuoteItemDuplicateName(const TQuoteItemValues &item);

// Move every selected item one row up (first to last) or down (last to
// first, behind a next row that is not selected); recalculate, modified.
// False when nothing moved.
bool MoveSelectedQuoteItemsUp(TKLQuoteItemModel &model, const QStringList &selectedKeys);
bool MoveSelectedQuoteItemsDown(TKLQuoteItemModel &model, const QStringList &selectedKeys);
// Moves the items of the keys (in their order) before the item of the target
// key, or after it with `after`; a target that is no item of the model (or
// one of the moved) moves nothing. Renumbered, recalculated, modified; false
// when nothing moved.
bool MoveQuoteItemsTo(TKLQuoteItemModel &model, const QStringList &keys, const QString &targetKey, bool after);

// The delete question for the selected live items (empty when none): one item
// by its text, or "Posten N" with its displayed number when the text is empty.
QString QuoteItemsDeleteQuestion(const TKLQuoteItemModel &model, const QStringList &selectedKeys);
// Marks the selected live items deleted (position 9999), asking first when
// `ask`; recalculates, modified. The index of the row to focus afterwards
// (the row after the last deleted one), -1 when nothing was deleted.
int DeleteSelectedQuoteItems(TKLQuoteItemModel &model, const QStringList &selectedKeys, bool ask);

// Merges the selected items into the first of them after the checks and the
// question; true when merged.
bool MergeSelectedQuoteItems(TKLQuoteItemModel &model, const QStringList &selectedKeys);

// The item's text as a subject: every typed "\r" sequence removed.
QString QuoteItemTextAsSubject(const QString &text);

// Runs a command of the grouping (GroupBy none, project, month, quote; the
// category grouping on and off) on the model, marking it modified: the order
// of the next reading changes, and with it the positions the items will be
// stored with. False for every other command.
bool QuoteItemsRunGroupingCommand(TKLQuoteItemModel &model, int command);

// ---- enabling

// What the enabled state of a command depends on besides the rows.
struct TKLQuoteItemsCommandState {
    bool readOnly = false;
    bool disabledNew = false;       // klopActionDisabledNew
    bool disabledDelete = false;    // klopActionDisabledDelete
    bool disabledPrint = false;     // klopActionDisabledPrint
    bool hasMaster = true;          // a master quote or client, or data shown without master
    int focusedIndex = -1;          // the focused item (also when its comment row is focused)
    bool focusedIsComment = false;
    QStringList selectedKeys;       // the selected item rows
    bool hasSQL = true;
    bool anyExpanded = false;
    bool topHasChildren = false;
    int rowCount = 0;               // shown rows, summary rows included
    bool enabled = true;            // the list and its parents are enabled
};
// Whether the command can run now; the rights come from the model's env.
bool QuoteItemsCheckEnabled(const TKLQuoteItemModel &model, int command, const TKLQuoteItemsCommandState &state);

} // namespace kl
