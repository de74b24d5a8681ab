/*
 * Shows the lines of the item model in a tree and turns user actions, host settings and change
 * messages into calls on that model. A node holds no item data, just the line's position in the
 * model (root index and child index, -1 for a root line), and texts are asked for when a cell is
 * drawn. Changes therefore go to the model first; a repaint is enough when only values differ,
 * while added, removed or reordered lines need RebuildNodes, because the old positions no longer
 * fit. Across a rebuild the focus is carried by item key, and node pointers from before it must
 * not be used again.
 */
#include "invoiceitemlisttree.h"

#include "guidkeys.h"
#include "invoiceitemlistcells.h"
#include "invoiceitemopentimes.h"
#include "invoiceitemposting.h"
#include "kl_inputdialogs.h"
#include "kladconnection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>

#include <any>

using namespace Qt::Literals::StringLiterals;

namespace kl {

namespace {

// The pointer form of any_cast gives null instead of throwing when a node carries no position, so
// callers test the result and need no exception handling.
const TKLInvoiceItemPos *posOf(const TVirtualNode *node)
{
    return node ? std::any_cast<TKLInvoiceItemPos>(&node->data) : nullptr;
}

} // namespace

TqvKLTreeInvoiceItems::TqvKLTreeInvoiceItems(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetObjectname(u"Rechnungsposten"_s);
    SetDisplayDataWithoutMaster(false);
    // With rereading off, a changed invoice or client key is merely stored; the lines already
    // shown stay until Read is called.
    SetRereadOnMasterChanged(false);
    SetOption(klopCheckboxSupport, false);
    SetDefaultNodeHeight(22);
    // Qt would otherwise take the height of one row for all of them, and lines of different height
    // could not be drawn.
    setUniformRowHeights(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setRootIsDecorated(false);
    setItemDelegate(KLNewInvoiceItemsDelegate(this));
    SetMoveRowsByDrag(true);
    TextInput = [this](const QString &caption, const QString &label, QString &text, bool multiline) {
        return multiline ? desktop::InputMemoDialog(this, caption, label, text)
                         : desktop::InputTextDialog(this, caption, label, text);
    };
    ClipboardText = [] { return QGuiApplication::clipboard()->text(); };
    // The callback captures this and passes the model's notice on as a signal, so the destructor
    // has to take it away again.
    m_model.OnAfterRecalcGroupSum = [this] { Q_EMIT OnAfterRecalcGroupSum(); };
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
        const TKLInvoiceItemPos *pos = posOf(node);
        if (!pos)
            return QString();
        // FirstVisibleColumn may be negative, as when no column is shown; the cell rules then get
        // column 0.
        return KLInvoiceItemCellText(m_model, *pos, column, qMax(0, FirstVisibleColumn()));
    };
    // Inside the constructor this virtual call runs the version of this class, even when the
    // object being built is of a derived class.
    CreateHeader();
}

TqvKLTreeInvoiceItems::~TqvKLTreeInvoiceItems()
{
    // an editor still open commits while the view goes: the lines are gone by then
    m_closing = true;
    // The hooks capture this, and m_model is destroyed before the base class is. A hook left in
    // place could be called while the base takes the view down and would then reach a model that
    // no longer exists.
    Model()->newTextHook = nullptr;
    Model()->canEditHook = nullptr;
    Model()->cellTextHook = nullptr;
    m_model.OnAfterRecalcGroupSum = nullptr;
}

TKLADConnection &TqvKLTreeInvoiceItems::Connection() const
{
    return *KLDBConnectionOrMain(m_adc);
}

// Marks the environment as given, which keeps the first Read from replacing it with the session's.
// The rights decide which columns are allowed, so the header is made again before the nodes.
void TqvKLTreeInvoiceItems::SetEnv(const TKLInvoiceItemsEnv &env)
{
    m_model.SetEnv(env);
    m_envSet = true;
    CreateHeader();
    RebuildNodes(SelectedInvoiceitem_nr());
}

// ---- masters and context

void TqvKLTreeInvoiceItems::SetMasterInvoice_Nr(const QString &value)
{
    if (m_model.MasterInvoice_Nr == value)
        return;
    m_model.MasterInvoice_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedInvoiceitem_nr());
    viewport()->update();
}

void TqvKLTreeInvoiceItems::SetMasterClient_Nr(const QString &value)
{
    if (m_model.MasterClient_Nr == value)
        return;
    m_model.MasterClient_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedInvoiceitem_nr());
    viewport()->update();
}

void TqvKLTreeInvoiceItems::SetOptionsExt(TqvKLTreeInvoiceItemsOptionsExt value)
{
    m_model.SetOptionsExt(value);
    RebuildNodes(SelectedInvoiceitem_nr());
}

void TqvKLTreeInvoiceItems::SetShowVAT(bool value)
{
    // Changes one flag in a copy of the set and hands the whole set back through SetOptionsExt, so
    // the other options survive and the nodes are rebuilt in one place.
    TqvKLTreeInvoiceItemsOptionsExt o = m_model.OptionsExt();
    if (value)
        o.include(kloeiiShowVAT);
    else
        o.exclude(kloeiiShowVAT);
    SetOptionsExt(o);
}

void TqvKLTreeInvoiceItems::SetDiscountPercentage(double value)
{
    m_model.SetDiscountPercentage(value);
    RebuildNodes(SelectedInvoiceitem_nr());
}

void TqvKLTreeInvoiceItems::SetSkontoPercentage(double value)
{
    m_model.SetSkontoPercentage(value);
    RebuildNodes(SelectedInvoiceitem_nr());
}

void TqvKLTreeInvoiceItems::SetSkontoDays(int value)
{
    m_model.SetSkontoDays(value);
    RebuildNodes(SelectedInvoiceitem_nr());
}

void TqvKLTreeInvoiceItems::SetInvoicePaymentPrepaid(Currency value)
{
    m_model.SetInvoicePaymentPrepaid(value);
    RebuildNodes(SelectedInvoiceitem_nr());
}

void TqvKLTreeInvoiceItems::Setinvoiceoutputtype(TKLInvoiceOutputType value)
{
    m_model.Setinvoiceoutputtype(value);
    viewport()->update();
    DisplayStatus();
}

void TqvKLTreeInvoiceItems::Setcurrency_lcid(int value)
{
    if (m_model.currency_lcid == value)
        return;
    m_model.currency_lcid = value;
    // The currency symbol is part of the captions of the discount and down-payment amount columns,
    // so a repaint of the cells alone would leave the old symbol in the header.
    CreateHeader();
    viewport()->update();
}

void TqvKLTreeInvoiceItems::SetColumnsAvailable(TqvKLTreeInvoiceItemsColumns value)
{
    m_model.SetColumnsAvailable(value);
    CreateHeader();
}

void TqvKLTreeInvoiceItems::SetIsModified(bool value)
{
    // There are two marks, the model's and the base tree's, and a difference in either counts as a
    // change. If an edit has already marked the model while the tree's mark is still false, a call
    // with true still emits the signal and refreshes the commands.
    const bool changed = m_model.IsModified() != value || TqvKLCustomTree::IsModified() != value;
    m_model.SetModified(value);
    TqvKLCustomTree::SetIsModified(value);
    if (changed) {
        Q_EMIT OnModifiedChanged(value);
        DisplayStatus();
    }
}

// ---- nodes

TKLInvoiceItemPos TqvKLTreeInvoiceItems::PosOf(const TVirtualNode *node) const
{
    const TKLInvoiceItemPos *pos = posOf(node);
    return pos ? *pos : TKLInvoiceItemPos{};
}

PVirtualNode TqvKLTreeInvoiceItems::NodeOfPos(const TKLInvoiceItemPos &pos) const
{
    // Root nodes stand in display order while pos.root is an index into the model's lines, so the
    // node is searched for and not counted off: in a sorted list {2, -1} may be the topmost node.
    // A negative child asks for the root line itself.
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node)) {
        const TKLInvoiceItemPos *p = posOf(node);
        if (!p || p->root != pos.root)
            continue;
        if (pos.child < 0)
            return node;
        for (PVirtualNode child = GetFirstChild(node); child; child = GetNextSibling(child)) {
            const TKLInvoiceItemPos *c = posOf(child);
            if (c && c->child == pos.child)
                return child;
        }
    }
    return nullptr;
}

// Makes all nodes anew from the model. The closed lines are collected before Clear, as they can't
// be asked for afterwards, and the focus is found through its key because positions may have
// moved. Without a matching line nothing is focused here.
void TqvKLTreeInvoiceItems::RebuildNodes(const QString &focusKey)
{
    // The former value is put back at the end instead of false, so a caller that has already muted
    // events keeps them muted.
    const bool oldNoEvents = NoEvents;
    NoEvents = true;
    // the lines are made again: those the user closed stay closed, new ones open
    const QSet<QString> collapsed = m_expandAll ? QSet<QString>() : CollapsedNodeKeys();
    // The flag holds for one rebuild: the one after a read opens all lines, the next one, after an
    // edit say, respects what the user closed.
    m_expandAll = false;
    BeginBulkLoad();
    Clear();
    const TKLInvoiceItemPos focusPos = m_model.PosOfNr(focusKey);
    PVirtualNode focus = nullptr;
    bool anyChildren = false;
    const auto &lines = m_model.Lines();
    // r is the line's index in the model, not its place on screen. With a shown order of 2, 0, 1
    // the first node gets {2, -1}, so looking it up in the model still finds the right line.
    for (int r : KLInvoiceItemsShownOrder(m_model, m_model.SortColumn, m_model.SortDescending)) {
        const TKLInvoiceItemLine &line = lines[size_t(r)];
        PVirtualNode node = AddNodeTextsOnDemand(nullptr, line.rec.invoiceitem_nr, line.rec.Nodetype);
        node->data = TKLInvoiceItemPos{r, -1};
        if (focusPos == TKLInvoiceItemPos{r, -1})
            focus = node;
        for (int c = 0; c < int(line.children.size()); ++c) {
            const TInvoiceItemRec &child = line.children[size_t(c)].rec;
            PVirtualNode cn = AddNodeTextsOnDemand(node, child.invoiceitem_nr, child.Nodetype);
            cn->data = TKLInvoiceItemPos{r, c};
            anyChildren = true;
            if (focusPos == TKLInvoiceItemPos{r, c})
                focus = cn;
        }
    }
    EndBulkLoad();
    ExpandAllBut(collapsed);
    // the expansion marks while some line has lines below it
    setRootIsDecorated(anyChildren);
    if (focus) {
        SetFocusedNode(focus);
        SetSelected(focus, true);
    }
    NoEvents = oldNoEvents;
    viewport()->update();
}

QString TqvKLTreeInvoiceItems::SelectedInvoiceitem_nr() const
{
    const TKLInvoiceItemPos pos = PosOf(FocusedNode());
    const TKLInvoiceItemLine *line = m_model.At(pos);
    if (!line)
        return QString();
    // A comment hangs below its item, so {3, 0} leads to the item at {3, -1}. Other kinds of line,
    // such as summary lines, give an empty key.
    if (line->rec.Nodetype == ntiiInvoiceItemComment)
        line = m_model.At({pos.root, -1});
    return line && line->rec.Nodetype == ntiiInvoiceItem ? line->rec.invoiceitem_nr : QString();
}

void TqvKLTreeInvoiceItems::SetSelectedInvoiceitem_nr(const QString &key)
{
    const TKLInvoiceItemPos pos = m_model.PosOfNr(key);
    if (PVirtualNode node = pos.valid() ? NodeOfPos(pos) : nullptr) {
        ClearSelection();
        SetFocusedNode(node);
        SetSelected(node, true);
        // The first line below the item, its comment if it has one, is selected along with it.
        // With an unknown key focus and selection stay as they are, yet the signal below is still
        // emitted.
        if (PVirtualNode child = GetFirstChild(node))
            SetSelected(child, true);
    }
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QString TqvKLTreeInvoiceItems::SelectedListinvoiceitem_nr() const
{
    QStringList keys;
    for (PVirtualNode node : SelectedNodes()) {
        const TKLInvoiceItemLine *line = m_model.At(PosOf(node));
        // Comment lines add nothing: with item A, its comment and item B selected the result is
        // "A;B".
        if (line && line->rec.Nodetype == ntiiInvoiceItem && !line->rec.invoiceitem_nr.isEmpty()
            && !keys.contains(line->rec.invoiceitem_nr))
            keys << line->rec.invoiceitem_nr;
    }
    return keys.join(u';');
}

// The pointer leads into the model's own line, so take what is needed from it at once and don't
// keep it across a read or any change of the lines.
const TInvoiceItemRec *TqvKLTreeInvoiceItems::SelectedData() const
{
    const TKLInvoiceItemLine *line = m_model.At(PosOf(FocusedNode()));
    return line ? &line->rec : nullptr;
}

QString TqvKLTreeInvoiceItems::SelectedObjecttext() const
{
    const TInvoiceItemRec *r = SelectedData();
    return r ? r->invoiceitemname : QString();
}

bool TqvKLTreeInvoiceItems::NodeCanFocus(const TVirtualNode *node) const
{
    return KLInvoiceItemCanFocus(m_model, PosOf(node));
}

bool TqvKLTreeInvoiceItems::NodeCanDrag(const TVirtualNode *node) const
{
    const TKLInvoiceItemLine *line = m_model.At(PosOf(node));
    return line && line->rec.Nodetype == ntiiInvoiceItem && line->rec.itemtype != kliiElementPartialPayment
           && !line->rec.nodedeleted && m_model.Env().mayEdit && !ReadOnly();
}

bool TqvKLTreeInvoiceItems::MoveDroppedNodes(const QStringList &keys, const TVirtualNode *target, bool after)
{
    if (!m_model.Env().mayEdit || ReadOnly())
        return false;
    const TKLInvoiceItemPos pos = PosOf(target);
    const TKLInvoiceItemLine *line = m_model.At(pos);
    if (!line)
        return false;
    QString targetKey;
    if (line->rec.Nodetype == ntiiInvoiceItemComment) {
        targetKey = m_model.At({pos.root, -1})->rec.invoiceitem_nr;
        after = true;
    } else if (line->rec.Nodetype == ntiiInvoiceItem) {
        targetKey = line->rec.invoiceitem_nr;
    } else if (KLInvoiceItemIsSummaryKind(line->rec.Nodetype)) {
        // Summary lines can't have items behind them, so the drop is turned into "after the last
        // line before the footer". If that line is no item there is nothing to attach to, and the
        // drop is refused.
        const TKLInvoiceItemPos last = m_model.FindNodeBeforeFooter();
        const TKLInvoiceItemLine *before = m_model.At(last);
        if (!before || before->rec.Nodetype != ntiiInvoiceItem)
            return false;
        targetKey = before->rec.invoiceitem_nr;
        after = true;
    }
    // For a target that is neither item, comment nor summary line, targetKey is still empty here,
    // and MoveItemsTo decides on it.
    if (!MoveItemsTo(m_model, keys, targetKey, after))
        return false;
    // The rebuild in AfterChange replaces the nodes, target included, so the moved lines are
    // selected again by looking up their keys at their new positions.
    AfterChange(keys.value(0));
    for (const QString &k : keys)
        if (PVirtualNode node = NodeOfPos(m_model.PosOfNr(k)))
            SetSelected(node, true);
    return true;
}

// Appends to the list without clearing it and skips keys already there. The focused item is noted
// even when it has no lines below it.
void TqvKLTreeInvoiceItems::SaveExpansionState(QStringList &list)
{
    const PVirtualNode focused = FocusedNode();
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const TKLInvoiceItemLine *line = m_model.At(PosOf(node));
        if (!line || !((node->hasChildren() && Expanded(node)) || (node == focused && line->rec.Nodetype == ntiiInvoiceItem)))
            continue;
        const TInvoiceItemRec &r = line->rec;
        const QString key = !r.invoice_nr.isEmpty() ? r.invoice_nr : !r.invoiceitem_nr.isEmpty() ? r.invoiceitem_nr : r.groupby;
        if (!key.isEmpty() && !list.contains(key))
            list << key;
    }
}

// Lines are opened here but never closed, so a line missing from the list keeps its present state.
void TqvKLTreeInvoiceItems::RestoreExpansionState(const QStringList &list)
{
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    if (keys.isEmpty())
        return;
    const QSet<QString> set(keys.begin(), keys.end());
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const TKLInvoiceItemLine *line = m_model.At(PosOf(node));
        if (line && node->hasChildren()
            && (set.contains(line->rec.invoice_nr) || set.contains(line->rec.invoiceitem_nr)
                || set.contains(line->rec.groupby)))
            SetExpanded(node, true);
    }
}

// ---- reading

bool TqvKLTreeInvoiceItems::Read(const QString &Guid_Nr)
{
    Q_EMIT OnBeforeRead();
    if (!IsInitialized())
        Initialize();
    // The session's rights are fetched once, on the first read, unless SetEnv came earlier; later
    // reads keep them.
    if (!m_envSet) {
        m_model.SetEnv(KLInvoiceItemsEnvFromSession(m_adc));
        m_envSet = true;
        CreateHeader();
    }
    // Key and expansion must be taken before the model is filled, because the nodes still point at
    // positions of the old lines.
    const QString keep = Guid_Nr.isEmpty() ? SelectedInvoiceitem_nr() : Guid_Nr;
    m_model.DisplayDataWithoutMaster = DisplayDataWithoutMaster();
    QStringList expansion;
    SaveExpansionState(expansion);
    StartLoadingProgress();
    const bool read = KLReadInvoiceItems(m_model, Connection());
    // the open times shown before are read again with the lines
    if (read && m_model.OptionsExt().contains(kloeiiShowOpenTimestamps))
        readOpenTimes(m_model, &Connection());
    StopLoadingProgress();
    // read lines come expanded, as do those with fewer than three root lines
    m_expandAll = true;
    // The nodes are rebuilt after a failed read too, so that they match whatever lines the model
    // now holds.
    RebuildNodes(keep);
    RestoreExpansionState(expansion);
    if (!FocusedNode() && m_model.Count() == 1)
        SetFocusedNode(GetFirst());
    SetIsModified(false);
    // Emitted after the rebuild, so a receiver that asks for totals or nodes meets the new lines.
    Q_EMIT OnAfterRecalcGroupSum();
    DisplayStatus();
    DoAfterRead();
    return read;
}

// With clearSelection the rebuild gets an empty key, so the item is refreshed without taking the
// focus; otherwise it is focused and selected.
void TqvKLTreeInvoiceItems::AddInvoiceItemEntry(const QString &invoiceitem_nr, bool resort, bool clearSelection)
{
    Q_UNUSED(resort); // the model keeps the list order
    Q_EMIT OnBeforeRead();
    KLRereadInvoiceItem(m_model, Connection(), invoiceitem_nr);
    RebuildNodes(clearSelection ? QString() : invoiceitem_nr);
    if (clearSelection)
        ClearSelection();
    DisplayStatus();
    DoAfterRead();
}

void TqvKLTreeInvoiceItems::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                        const QString &, const TKLItemChangedReceiver *)
{
    // A hidden or uninitialized list ignores the message and shows the change after its next Read.
    // The state is passed by reference but not altered here, so the message isn't marked as
    // handled.
    if (itemtype != klitInvoiceItem || itemstate == klicsHandled || !isVisible() || !IsInitialized())
        return;
    switch (itemstate) {
    case klicsRereadList:
        Read();
        break;
    case klicsGoto:
        ClearSelection();
        SetSelectedInvoiceitem_nr(guid_nr);
        break;
    case klicsDelete:
        // The line is taken out of the model without a database read. Sums are recalculated before
        // the rebuild, and the argument false leaves the position numbers as they are.
        if (m_model.RemoveByNr(guid_nr)) {
            m_model.RecalcGroupSum(false);
            RebuildNodes();
        }
        break;
    case klicsDisplayStatus:
        DisplayStatus();
        break;
    default:
        // Any other state rereads the single item. klicsUpdateAndKeepSelection leaves it focused,
        // the rest clear the selection, and klicsUpdateAndSelect then selects the item by its key.
        AddInvoiceItemEntry(guid_nr, true, itemstate != klicsUpdateAndKeepSelection);
        if (itemstate == klicsUpdateAndSelect)
            SetSelectedInvoiceitem_nr(guid_nr);
        break;
    }
}

// Texts are asked for on drawing, so a repaint shows the new amounts. After adding or removing
// lines RebuildNodes is needed as well.
void TqvKLTreeInvoiceItems::RecalcGroupSum(bool renumber)
{
    m_model.RecalcGroupSum(renumber);
    viewport()->update();
}

// ---- columns

void TqvKLTreeInvoiceItems::CreateHeader()
{
    TqvKLCustomTree::CreateHeader();
    const QString symbol = KLInvoiceItemsCurrencySymbol(m_model);
    struct Col {
        QString caption;
        int width, min, max;
        Qt::Alignment align;
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The rows must follow the order of TqvKLTreeInvoiceItemsColumn, since the loop below casts
    // the row index to that type. A row put in the wrong place would give captions and widths to
    // the wrong columns, and a missing one would leave an empty caption at the end.
    const Col cols[KLInvoiceItemsColumnCount] = {
        {u"Pos."_s, 60, 40, -1, left},
        {u"Datum"_s, 90, 60, -1, left},
        {u"Leistungsnr."_s, 100, 50, 150, left},
        {u"Bezeichnung"_s, 240, 100, -1, left},
        {u"Kategorie"_s, 100, 50, 200, left},
        {u"Einheit"_s, 80, 30, -1, left},
        {u"Menge"_s, 60, 30, -1, right},
        {u"Einzelpreis"_s, 80, 10, -1, right},
        {u"Rabatt "_s + symbol, 70, 60, -1, right},
        {u"Rabatt%"_s, 70, 60, -1, right},
        {u"Preis"_s, 80, 10, -1, right},
        {u"Abschlag "_s + symbol, 80, 60, -1, right},
        {u"Abschlag%"_s, 80, 60, -1, right},
        {u"MwSt.%"_s, 60, 10, -1, right},
        {u"MwSt."_s, 80, 10, -1, right},
        {u"Betrag"_s, 140, 60, 200, right},
    };
    for (int c = 0; c < KLInvoiceItemsColumnCount; ++c) {
        const Col &col = cols[c];
        // a long description is cut short (whole in its tool tip) before
        // the amounts leave a narrow dialog
        AddColumn(col.caption, col.width, col.min, col.max,
                  m_model.ColumnVisible(TqvKLTreeInvoiceItemsColumn(c)), col.align,
                  KLDefaultColumnOptions | coAllowFocus | (c == kliiItemtext ? coGivesWay : 0));
    }
    SetSortColumn(kliiOrderpos);
    SetUpCellEditors();
    DisplayStatus();
}

// Hides what is not allowed first and then copies the view's state into the model, so the model
// also learns of the columns hidden here. The other way round it would go on treating them as
// shown.
void TqvKLTreeInvoiceItems::ApplyColumnVisibility()
{
    for (int c = 0; c < KLInvoiceItemsColumnCount; ++c) {
        const auto column = TqvKLTreeInvoiceItemsColumn(c);
        if (!m_model.ColumnAllowed(column))
            HideColumn(c);
        m_model.SetColumnVisible(column, !isColumnHidden(c));
    }
}

bool TqvKLTreeInvoiceItems::ReadUserparams(int configid)
{
    const bool read = TqvKLCustomTree::ReadUserparams(configid);
    if (read)
        KLInvoiceItemsReadSettings(m_model, UserparamsSection(configid));
    // Runs even when no stored view was read, since columns that are not allowed have to be hidden
    // in that case too.
    ApplyColumnVisibility();
    return read;
}

bool TqvKLTreeInvoiceItems::WriteUserparams(const QString &settingsname, int configid)
{
    // The list's own settings go into the same section as the view's, and are left unwritten when
    // the view could not be stored.
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    KLInvoiceItemsWriteSettings(m_model, UserparamsSection(configid));
    return true;
}

void TqvKLTreeInvoiceItems::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    if (column < 0 || column >= KLInvoiceItemsColumnCount)
        return;
    // A temporary model with the same rights but all columns available, so that ColumnAllowed
    // doesn't reject a column merely because the host's ColumnsAvailable leaves it out.
    TKLInvoiceItemListModel everything(m_model.Env());
    everything.SetColumnsAvailable(TqvKLTreeInvoiceItemsColumns::all());
    if (!everything.ColumnAllowed(TqvKLTreeInvoiceItemsColumn(column))) {
        cmd = apHidden;
        return;
    }
    const int other = column == kliiDownpaymentPrice        ? int(kliiDownpaymentPercentage)
                      : column == kliiDownpaymentPercentage ? int(kliiDownpaymentPrice)
                                                            : -1;
    // With the down-payment percentage shown and the amount hidden, the amount's entry is disabled
    // until the percentage is hidden. The shown column's own entry stays enabled, or the user
    // could never switch.
    if (other >= 0 && !isColumnHidden(other) && isColumnHidden(column))
        cmd = apDisabled;
}

void TqvKLTreeInvoiceItems::HeaderColumnChange(QObject *Sender, int column, bool visible)
{
    TqvKLCustomTree::HeaderColumnChange(Sender, column, visible);
    // While the header is being built, visibility changes come from the code and not from the
    // user; passing them on would overwrite the choice kept in the model.
    if (CreatingHeader || column < 0 || column >= KLInvoiceItemsColumnCount)
        return;
    m_model.SetColumnVisible(TqvKLTreeInvoiceItemsColumn(column), visible);
    viewport()->update();
}

} // namespace kl
