/*
 * Carries out the commands of the quote items list on a TKLQuoteItemModel: adding rows, moving,
 * duplicating, deleting and merging them, and deciding which commands are enabled. New rows start
 * in newRow, get their place from insertionIndex and are found again by key after the model has
 * recalculated; the catalog and project imports build on AddEmptyNodeItem and then fill in the
 * remaining fields. Commands on a selection take row keys instead of indexes and skip rows already
 * marked deleted. Deleting only marks a row, so deleted rows stay in the list and code that walks
 * it has to step over them.
 */
#include "quoteitemcommands.h"

#include "quotemerge.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "rights.h"
#include "itemvat.h"

#include <set>

namespace kl {

namespace {

const QString noneKey()
{
    return QString::fromUtf16(KLQuoteItemNoneKey);
}

// Where a new row goes after `afterIndex`: behind the item; at the end (but
// before the rows marked deleted, which sort behind all) without one.
int insertionIndex(const TKLQuoteItemModel &model, int afterIndex)
{
    // Any index outside the list, not just -1, counts as no item. With A, B and a deleted X at the
    // end, the scan steps back from 3 to 2, so the new row lands between B and X; with an empty
    // list the result is 0.
    const QList<TQuoteItemValues> &items = model.Items();
    if (afterIndex >= 0 && afterIndex < items.size())
        return afterIndex + 1;
    int at = int(items.size());
    while (at > 0 && items[at - 1].deleted)
        --at;
    return at;
}

// Fills the defaults that item rows and element rows share, without inserting anything. An empty
// key gets a fresh GUID; a key passed in is taken as it is, so the caller must make sure that it
// is unique, because the add functions find their row again through it. Unit, catalog item and
// category start on the none key until a caller sets real ones.
TQuoteItemValues newRow(const TKLQuoteItemModel &model, TKLInvoiceItemType kind, const QString &key,
                        const QString &text)
{
    TQuoteItemValues v;
    v.quoteitem_nr = key.isEmpty() ? NewGuidString() : key;
    v.itemtype = kind;
    v.itemtext = text;
    v.quote_nr = model.MasterQuote_Nr;
    v.client_nr = model.MasterClient_Nr;
    v.project_nr = model.MasterProject_Nr;
    v.orderpos_intern = model.Count() + 1;
    v.itemdate = Today();
    v.itemunit_nr = noneKey();
    v.catalogitem_nr = noneKey();
    v.itemcategory_nr = noneKey();
    // A single blank keeps the cell visibly empty; AddElementNodeItem clears both names again for
    // its rows.
    v.itemunitname = QStringLiteral(" ");
    v.itemcategoryname = QStringLiteral(" ");
    v.multiline = kind == kliiElementText;
    return v;
}

// Keys are put in upper case here and again in selected(), so GUIDs that differ only in letter
// case match. Duplicates in the selection collapse into one entry.
std::set<QString> keySet(const QStringList &keys)
{
    std::set<QString> set;
    for (const QString &k : keys)
        set.insert(k.toUpper());
    return set;
}

// A row marked deleted never counts as selected, even if its key is still in the selection.
// Moving, deleting and the delete question all rely on this, so a row is not deleted or counted
// twice.
bool selected(const std::set<QString> &keys, const TQuoteItemValues &item)
{
    return !item.deleted && keys.count(item.quoteitem_nr.toUpper()) > 0;
}

bool hasRight(const char16_t *right)
{
    return KLHasRight(QString::fromUtf16(right));
}

} // namespace

// Inserts a normal item and returns its index. There is no SetModified call in here; the catalog
// and project imports make that call themselves once their loop is done.
int AddEmptyNodeItem(TKLQuoteItemModel &model, int afterIndex, const QString &key, const QString &text,
                     double vatpercentage, double quantity, Currency price, TDateTime date)
{
    TQuoteItemValues v = newRow(model, kliiElementInvoiceitem, key, text);
    v.price = price;
    v.quantity = quantity;
    // A date of 0 or less means none was given, and the row keeps today's date from newRow.
    if (date > 0)
        v.itemdate = date;
    v.vatpercentage = KLResolveVat(vatpercentage, model.Env().defaultVAT);
    const int at = insertionIndex(model, afterIndex);
    model.Items().insert(at, v);
    model.RecalcGroupSum(true);
    // The index is looked up by key instead of returning `at`, so it is still right if the
    // recalculation has moved the row.
    return model.IndexOf(v.quoteitem_nr);
}

int AddElementNodeItem(TKLQuoteItemModel &model, int afterIndex, TKLInvoiceItemType kind, const QString &key,
                       const QString &text)
{
    TQuoteItemValues v = newRow(model, kind, key, text);
    v.itemunitname.clear();
    v.itemcategoryname.clear();
    int at = insertionIndex(model, afterIndex);
    // A title goes in front of the given row, since it heads what follows; other kinds go behind
    // it. With afterIndex 2, a title takes index 2 and pushes the old row to 3, while a text
    // element gets index 3. Without a valid index a title goes to the end like the rest.
    if (kind == kliiElementTitle && afterIndex >= 0 && afterIndex < model.Items().size())
        at = afterIndex;
    model.Items().insert(at, v);
    model.RecalcGroupSum(true);
    return model.IndexOf(v.quoteitem_nr);
}

void SetQuoteItemComment(TKLQuoteItemModel &model, int index, const QString &comment)
{
    if (index < 0 || index >= model.Items().size())
        return;
    model.Items()[index].comment = comment;
    model.SetModified(true);
    model.RecalcGroupSum(true);
}

// Adds one item for each catalog key and returns the index of the last one, or -1 when none was
// added, in which case the model is not marked as modified. A key listed twice gives two rows, as
// each row gets its own new GUID.
int AddQuoteItemsFromCatalog(TKLQuoteItemModel &model, TKLADConnection &adc, int afterIndex,
                             const QStringList &catalogitem_nrs)
{
    int last = -1;
    int after = afterIndex;
    for (const QString &raw : catalogitem_nrs) {
        const QString key = raw.trimmed();
        if (!KLIsGuidKeyText(key))
            continue;
        // The joins to unit and category are inner joins: a catalog item whose unit or category
        // row does not exist gives no result and is skipped just like a cancelled or unknown one.
        // Fields are read by position below, so the order of the select list must not change on
        // its own.
        auto q = KLDBOpenSQLParams(
            QStringLiteral("select ci.itemname, ci.vatpercentage, ci.quantity, ci.price_accountable, ci.itemnumber, "
                           "ci.catalogitem_nr, ci.comment, ci.itemunit_nr, iu.itemunitname as itemunitname, "
                           "ic.itemcategoryname, ic.color as itemcategorycolor, ic.itemcategory_nr "
                           "from catalogitems ci, itemcategory ic, itemunits iu where ci.catalogitem_nr = :ci_key "
                           "and ci.storniert is null and (ci.itemunit_nr = iu.itemunit_nr) "
                           "and (ci.itemcategory_nr = ic.itemcategory_nr)"),
            {{QStringLiteral("ci_key"), key}}, true, &adc);
        if (!q || q->Eof())
            continue;
        const int at = AddEmptyNodeItem(model, after, QString(), q->Fields(0).AsString(),
                                        KLCatalogTemplateVat(key, q->Fields(1).AsFloat(), model.Env().defaultVAT),
                                        q->Fields(2).AsFloat(), q->Fields(3).AsCurrency(), 0);
        // The reference must be taken after the insert and not be kept beyond this pass, because
        // the next insert may move the list's storage. The fields set here come after the
        // recalculation in AddEmptyNodeItem, which is why another one follows the loop.
        TQuoteItemValues &v = model.Items()[at];
        v.catalogitemnumber = q->Fields(4).AsInteger();
        v.catalogitem_nr = q->Fields(5).AsString();
        v.comment = q->Fields(6).AsString();
        v.itemunit_nr = q->Fields(7).AsString();
        v.itemunitname = q->Fields(8).AsString();
        v.itemcategoryname = q->Fields(9).AsString();
        v.itemcategorycolor = quint32(q->Fields(10).AsInteger());
        v.itemcategory_nr = q->Fields(11).AsString();
        last = at;
        // Each new row becomes the anchor for the next, so the rows keep the order of the keys.
        // Without this, every row would go directly behind the original anchor and the order would
        // be reversed.
        after = at;
    }
    if (last >= 0) {
        model.RecalcGroupSum(true);
        model.SetModified(true);
    }
    return last;
}

// Turns the projects below project_nr into items, each either as a flat rate or as time at a unit
// price. The result also carries a title and the client for the quote; with several items the
// client of the last one stands. A key that is no GUID, or a query that fails, returns early with
// nothing added and the model untouched.
TKLQuoteFromProject AddQuoteItemsFromProject(TKLQuoteItemModel &model, TKLADConnection &adc, int afterIndex,
                                             const QString &project_nr)
{
    TKLQuoteFromProject result;
    result.client_nr = model.MasterClient_Nr;
    result.project_nr = project_nr;
    if (!KLIsGuidKeyText(project_nr))
        return result;
    // p is the project to be added and pp its parent, which supplies the prices a project may
    // inherit. A project that is its own parent is found here as well and gets special treatment
    // in the loop below.
    auto q = KLDBOpenSQLParams(
        QStringLiteral("SELECT p.client_nr, p.project_nr, p.parent_project_nr, p.projectname, p.comment, "
                       "p.minutesestimated, p.priceperbillingunit as priceperbillingunitp, "
                       "p.billingunit as billingunitp, p.flatrateprice as flatratepricep, "
                       "pp.priceperbillingunit as priceperbillingunitmp, pp.billingunit as billingunitmp, "
                       "p.getpricefrom as getpricefromp, pp.getpricefrom as getpricefrommp "
                       "FROM projects p, projects pp WHERE p.accountmode > 0 "
                       "AND p.parent_project_nr = pp.project_nr and p.storniert is null "
                       "and (p.parent_project_nr = :parent) ORDER BY p.subprojectorder, p.projectname"),
        {{QStringLiteral("parent"), project_nr}}, true, &adc);
    if (!q)
        return result;
    // The suffix P marks values of the project itself, MP those of its parent.
    struct Row {
        QString client, project, parent, name, comment;
        int minutes = 0, unitP = 60, unitMP = 60, fromP = 0, fromMP = 0;
        Currency priceP = 0, flatP = 0, priceMP = 0;
    };
    std::vector<Row> rows;
    for (; !q->Eof(); q->Next()) {
        Row r;
        r.client = q->Fields(0).AsString();
        r.project = q->Fields(1).AsString();
        r.parent = q->Fields(2).AsString();
        r.name = q->Fields(3).AsString();
        r.comment = q->Fields(4).AsString();
        r.minutes = q->Fields(5).AsInteger();
        r.priceP = q->Fields(6).AsCurrency();
        r.unitP = q->Fields(7).AsInteger();
        r.flatP = q->Fields(8).AsCurrency();
        r.priceMP = q->Fields(9).AsCurrency();
        r.unitMP = q->Fields(10).AsInteger();
        r.fromP = q->Fields(11).AsInteger();
        r.fromMP = q->Fields(12).AsInteger();
        rows.push_back(r);
    }
    // All rows have been copied, so the query is released before the model is changed.
    q.reset();
    const TKLQuoteItemsEnv &env = model.Env();
    int after = afterIndex;
    for (const Row &r : rows) {
        // A project that is its own parent gives only the title when there are other rows, and its
        // name wins wherever it stands in the order, because it overwrites a title taken from an
        // earlier item. If it is the only row, it becomes an item itself.
        if (rows.size() > 1 && KLSameKey(r.project, r.parent)) {
            result.title = r.name;
            continue;
        }
        result.client_nr = r.client;
        Currency flat = 0;
        int unit = 60;
        Currency price = 0;
        // Without the right to see prices, flat rate and price stay 0 and the unit stays 60, so
        // even a flat-rate project is added as hours with a price of 0.
        if (env.pricesVisible) {
            flat = r.flatP;
            // Chooses the source of unit and price: 0 is the project, 1 its parent, 2 the user.
            // Other values keep 60 minutes and a price of 0.
            switch (r.fromP) {
            case 0:
                unit = r.unitP;
                price = r.priceP;
                break;
            case 1:
                // The parent may itself point to the user's price. That is followed only when
                // singleUser is set; otherwise the item keeps 60 minutes and a price of 0, to be
                // filled in by hand.
                if (r.fromMP == 2 && env.singleUser) {
                    unit = env.userBillingUnit;
                    price = env.userPricePerBillingUnit;
                } else if (r.fromMP != 2) {
                    unit = r.unitMP;
                    price = r.priceMP;
                }
                break;
            case 2:
                unit = env.userBillingUnit;
                price = env.userPricePerBillingUnit;
                break;
            default:
                break;
            }
            // A stored unit of 0 or less must not reach QuoteProjectQuantity or the unit name, so
            // it becomes 60; the price found above is kept.
            if (unit < 1)
                unit = 60;
        }
        const int at = AddEmptyNodeItem(model, after, QString(), r.name, env.defaultVAT, 0, 0, 0);
        TQuoteItemValues &v = model.Items()[at];
        v.comment = r.comment;
        // A flat rate above 0 takes precedence over the unit price: the item becomes one piece at
        // that price, and the estimated minutes are not used. A project with a flat rate of 500
        // and 90 minutes gives quantity 1 at 500.
        if (flat > 0) {
            v.price = flat;
            v.quantity = 1;
            v.itemunitname.clear();
            v.itemunit_nr = noneKey();
            v.catalogitem_nr = QString::fromUtf16(KLQuoteItemFlatRateCatalogItem);
            v.itemcategory_nr = QString::fromUtf16(KLQuoteItemCategoryFlatRates);
        } else {
            v.price = price;
            v.quantity = QuoteProjectQuantity(r.minutes, unit);
            // Only the full hour has a unit key of its own. Another length is shown by name alone,
            // for example 15 gives "15 min" with the none key.
            v.itemunitname = unit == 60 ? QStringLiteral("Std.") : QStringLiteral("%1 min").arg(unit);
            v.itemunit_nr = unit == 60 ? QString::fromUtf16(KLQuoteItemUnitHours) : noneKey();
            v.catalogitem_nr = noneKey();
            v.itemcategory_nr = QString::fromUtf16(KLQuoteItemCategoryTimes);
        }
        // Without a title from the main project, the first added item supplies it.
        if (result.title.isEmpty())
            result.title = r.name;
        ++result.added;
        result.lastIndex = at;
        after = at;
    }
    model.RecalcGroupSum(true);
    if (result.lastIndex >= 0)
        result.lastIndex = model.IndexOf(model.Items()[result.lastIndex].quoteitem_nr);
    model.SetModified(true);
    return result;
}

QString QuoteItemDuplicateName(const TQuoteItemValues &item)
{
    return item.itemtext + QStringLiteral(" - Kopie");
}

// Returns the index of the copy, or -1 for an index outside the list. The copy is taken by value
// before the insert and needs its own GUID, otherwise the lookup at the end could find the
// original. Duplicating a row marked deleted gives a live copy.
int DuplicateQuoteItem(TKLQuoteItemModel &model, int index, const QString &newName)
{
    if (index < 0 || index >= model.Items().size())
        return -1;
    TQuoteItemValues copy = model.Items()[index];
    copy.quoteitem_nr = NewGuidString();
    copy.deleted = false;
    // Set before SortByPosition, so this number and not the place of the insert is what the sort
    // goes by; the recalculation follows the sort.
    copy.orderpos_intern = 9999;
    copy.itemtext = newName;
    model.Items().insert(index + 1, copy);
    model.SortByPosition();
    model.RecalcGroupSum(true);
    model.SetModified(true);
    return model.IndexOf(copy.quoteitem_nr);
}

// Moves each selected row in front of the nearest live row above it and returns whether anything
// moved. The walk must run from top to bottom to keep a block together: with A, B, C, D and C, D
// selected, C moves first (A, C, B, D), then D passes B (A, C, D, B). From the bottom up, D would
// be held back by the selected C and the block would split.
bool MoveSelectedQuoteItemsUp(TKLQuoteItemModel &model, const QStringList &selectedKeys)
{
    const std::set<QString> keys = keySet(selectedKeys);
    QList<TQuoteItemValues> &items = model.Items();
    bool moved = false;
    for (int i = 1; i < items.size(); ++i) {
        if (!selected(keys, items[i]))
            continue;
        int prev = i - 1;
        while (prev >= 0 && items[prev].deleted)
            --prev;
        // A selected row at the top cannot move, and the selected rows directly behind it stay
        // too; otherwise they would swap places with each other.
        if (prev < 0 || selected(keys, items[prev]))
            continue;
        items.move(i, prev);
        moved = true;
    }
    if (moved) {
        model.RecalcGroupSum(true);
        model.SetModified(true);
    }
    return moved;
}

// The mirror image of moving up, so it walks from bottom to top: with A, B, C and A, B selected, B
// moves first (A, C, B), then A (C, A, B). It starts at the second last row because the last has
// nothing to pass; in a list of fewer than two rows the loop does not run.
bool MoveSelectedQuoteItemsDown(TKLQuoteItemModel &model, const QStringList &selectedKeys)
{
    const std::set<QString> keys = keySet(selectedKeys);
    QList<TQuoteItemValues> &items = model.Items();
    bool moved = false;
    for (int i = int(items.size()) - 2; i >= 0; --i) {
        if (!selected(keys, items[i]))
            continue;
        int next = i + 1;
        while (next < items.size() && items[next].deleted)
            ++next;
        if (next >= items.size() || selected(keys, items[next]))
            continue;
        items.move(i, next);
        moved = true;
    }
    if (moved) {
        model.RecalcGroupSum(true);
        model.SetModified(true);
    }
    return moved;
}

// Returns an empty text when no live row is selected, which DeleteSelectedQuoteItems takes as
// nothing to do. The number in the question counts the live rows found, not the keys passed in.
QString QuoteItemsDeleteQuestion(const TKLQuoteItemModel &model, const QStringList &selectedKeys)
{
    const std::set<QString> keys = keySet(selectedKeys);
    QList<const TQuoteItemValues *> chosen;
    for (const TQuoteItemValues &item : model.Items()) {
        if (selected(keys, item))
            chosen << &item;
    }
    if (chosen.isEmpty())
        return QString();
    if (chosen.size() > 1)
        return QStringLiteral("Wollen Sie die %1 Angebotsposten wirklich löschen?").arg(chosen.size());
    const TQuoteItemValues &item = *chosen.first();
    const QString name = item.itemtext.isEmpty() ? QStringLiteral("Posten %1").arg(item.orderpos_display)
                                                 : item.itemtext;
    return QStringLiteral("Wollen Sie den Angebotsposten\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(name);
}

// Marks the selected rows as deleted and returns the index of the row to focus next, or -1 when
// nothing was selected or the user declined. The question text is built even when `ask` is false,
// since it also tells whether there is anything to delete.
int DeleteSelectedQuoteItems(TKLQuoteItemModel &model, const QStringList &selectedKeys, bool ask)
{
    const QString question = QuoteItemsDeleteQuestion(model, selectedKeys);
    if (question.isEmpty())
        return -1;
    if (ask && !AskYesNoQuestion(nullptr, question, QString::fromUtf16(KLQuoteItemsDeleteCaption),
                                 TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"), mrYes,
                                 QString::fromUtf16(KLQuoteItemsDeleteQuestionKey)))
        return -1;
    const std::set<QString> keys = keySet(selectedKeys);
    QList<TQuoteItemValues> &items = model.Items();
    int lastDeleted = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (selected(keys, items[i])) {
            items[i].deleted = true;
            items[i].orderpos_intern = 9999;
            lastDeleted = i;
        }
    }
    // the live row after the last deleted one (else the last live row)
    QString focusKey;
    // With A, B, C, D and B, C deleted, the focus goes to D; with C, D deleted, the second loop
    // walks back to B. The key is remembered instead of the index because the recalculation
    // follows. If no live row is left, it stays empty.
    for (int i = lastDeleted + 1; i < items.size() && focusKey.isEmpty(); ++i) {
        if (!items[i].deleted)
            focusKey = items[i].quoteitem_nr;
    }
    for (int i = lastDeleted - 1; i >= 0 && focusKey.isEmpty(); --i) {
        if (!items[i].deleted)
            focusKey = items[i].quoteitem_nr;
    }
    model.SetModified(true);
    model.RecalcGroupSum(true);
    return model.IndexOf(focusKey);
}

// Works in two steps: the plan decides whether and how the rows can be merged, and only after the
// user agrees is it applied to the items. A plan with a warning shows it, one that is merely not
// possible ends silently; both return false, as does a declined question.
bool MergeSelectedQuoteItems(TKLQuoteItemModel &model, const QStringList &selectedKeys)
{
    const TQuoteMergePlan plan = PlanMergeSelectedItems(model.Items(), selectedKeys, model.currency_lcid);
    if (!plan.warning.isEmpty()) {
        ShowMessageOwner(nullptr, plan.warning, QString::fromUtf16(KLQuoteMergeCaption), TMsgDlgType::mtWarning,
                         QStringLiteral("icoWarning"));
        return false;
    }
    if (!plan.possible)
        return false;
    if (!AskYesNo(nullptr, plan.question, QString::fromUtf16(KLQuoteMergeCaption),
                  QString::fromUtf16(KLQuoteMergeQuestionKey)))
        return false;
    ApplyMergeSelectedItems(model.Items(), plan);
    model.RecalcGroupSum(false);
    model.SetModified(true);
    return true;
}

QString QuoteItemTextAsSubject(const QString &text)
{
    QString s = text;
    s.remove(QStringLiteral("\\r"));
    return s;
}

// Decides whether a menu command can be used. A disabled list switches everything off, and
// commands not named in the switch are enabled. An index outside the list leaves `focused` null,
// so a case must test it or hasKey before reading the row.
bool QuoteItemsCheckEnabled(const TKLQuoteItemModel &model, int command, const TKLQuoteItemsCommandState &state)
{
    if (!state.enabled)
        return false;
    const TKLQuoteItemsEnv &env = model.Env();
    const QList<TQuoteItemValues> &items = model.Items();
    const TQuoteItemValues *focused =
        state.focusedIndex >= 0 && state.focusedIndex < items.size() ? &items[state.focusedIndex] : nullptr;
    const bool hasKey = focused != nullptr;
    const int selectedCount = int(state.selectedKeys.size());
    switch (command) {
    case pmcqiNew:
    case pmcqiNewFromCatalog:
        return env.mayEdit && !state.disabledNew && !state.readOnly && state.hasMaster;
    case pmcqiNewFromProject:
        return hasRight(KLRightQuoteProjectView) && hasRight(KLRightQuoteCreate);
    case pmcqiDelete:
        return env.mayEdit && !state.disabledDelete && hasKey && !state.readOnly && !focused->deleted;
    case pmcqiAddComment:
        return selectedCount == 1 || state.focusedIsComment;
    case pmcqiOrderPosUp: {
        if (!focused || state.focusedIsComment || focused->deleted || state.readOnly)
            return false;
        return state.focusedIndex > 0 && focused->orderpos_intern > 1;
    }
    case pmcqiOrderPosDown: {
        if (!focused || state.focusedIsComment || focused->deleted || state.readOnly)
            return false;
        // Skips deleted rows just as MoveSelectedQuoteItemsDown does, so the command is off when
        // only deleted rows follow.
        int next = state.focusedIndex + 1;
        while (next < items.size() && items[next].deleted)
            ++next;
        return next < items.size();
    }
    case pmcqiDuplicate:
        return env.mayEdit && hasKey && !state.readOnly && selectedCount == 1;
    case pmcqiMerge:
        // Checks only the number of selected rows; whether they fit together is found out by the
        // plan in MergeSelectedQuoteItems.
        return selectedCount > 1;
    case pmcqiCopyToQuoteSubject:
        return selectedCount == 1;
    case pmcqiPrintQuote:
    case pmcqiPreviewQuote:
    case pmcqiEmailQuote:
    case pmcqiPDFExportQuote:
    case pmcqiConvertToInvoice:
        return (env.mayEdit || hasRight(KLRightQuotesView)) && state.hasSQL && model.Count() > 0;
    case pmcqiCollapseAll:
        return state.anyExpanded;
    case pmcqiExpandAll:
        return state.rowCount >= 2 && state.topHasChildren;
    default:
        return true;
    }
}

} // namespace kl
