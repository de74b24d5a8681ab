// The face of the project items tree: the nodes of the rows read (through
// the headless node builder), the row delegate (texts in their look, the grey
// text after them, backgrounds and marks, pictures, hints), the sort, the
// keys, the double click, drag and drop, the selection and its properties,
// the expansion state and the answer to the item-changed broadcast. What is
// shown and done is decided by the headless rules (projectitemsnodes.h,
// projectitemcells.h, projectitemsort.h, projectitemkeys.h,
// projectitemselection.h).

#include "projectitemstree.h"

#include "projectitemsdrop.h"
#include "projectitemselection.h"
#include "projectitemsort.h"
#include "projectitemsums.h"

#include "enumcaptions.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_markcanvas.h"
#include "kladquery.h"
#include "klfuncs_misc.h"
#include "timetexts.h"

#include <QDrag>
#include <QDropEvent>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace kl {

namespace {

// None yields null, which initStyleOption passes on to SetCellImage together with the image index.
const TKLImageList *imageListOf(TKLProjectItemsImageList list)
{
    switch (list) {
    case TKLProjectItemsImageList::Gui: return GetGuiIconList(false);
    case TKLProjectItemsImageList::ProjectTree: return GetProjectTreeIconList();
    case TKLProjectItemsImageList::None: break;
    }
    return nullptr;
}

// The node builder's, the sums' and the open times' store over the tree's nodes.
class TKLProjectItemsTreeStore : public TKLProjectItemNodeStore {
public:
    explicit TKLProjectItemsTreeStore(TqvKLTreeProjectItems &tree) : m_tree(tree) {}
    TVirtualNode *root() override { return m_tree.Model()->root(); }
    PVirtualNode add(PVirtualNode parent, TProjectItemRec rec) override
    {
        // The key and the type are read from the record before it is moved into the node; after
        // the move the record is spent.
        PVirtualNode node = m_tree.AddNodeTextsOnDemand(parent, KLProjectItemsNodeKey(rec), int(rec.Nodetype));
        // The record carries a pointer back to its own node. It has to be set before the move,
        // since the copy in the node is the one that the rules see later.
        rec.node = node;
        node->data = std::move(rec);
        return node;
    }
    PVirtualNode insertFirst(TProjectItemRec rec) override
    {
        // Same order as in add: key first, then the back pointer, then the move. The node goes in
        // at position 0, ahead of the rows already there.
        PVirtualNode node = m_tree.InsertNodeTextsOnDemand(nullptr, 0, KLProjectItemsNodeKey(rec), int(rec.Nodetype));
        rec.node = node;
        node->data = std::move(rec);
        return node;
    }
    void move(PVirtualNode node, PVirtualNode newParent) override { m_tree.MoveNode(node, newParent); }
    void remove(PVirtualNode node) override { m_tree.DeleteNode(node); }
    void setExpanded(PVirtualNode node, bool expanded) override { m_tree.SetExpanded(node, expanded); }

private:
    TqvKLTreeProjectItems &m_tree;
};

constexpr int kCategoryBoxSize = 16;

// The filled square of a category colour, drawn as the tree draws a checked box.
QIcon categoryBoxIcon(quint32 color)
{
    // One icon is kept for each colour for the life of the program, so painting many rows of the
    // same category draws the square once. QPixmap belongs to the GUI thread, so this must be
    // called from there.
    static QHash<quint32, QIcon> icons;
    auto it = icons.find(color);
    if (it == icons.end()) {
        QPixmap pixmap(kCategoryBoxSize, kCategoryBoxSize);
        // A new pixmap has undefined content; without this fill, whatever the box drawing leaves
        // uncovered would show garbage.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QRect cell(0, 0, kCategoryBoxSize, kCategoryBoxSize);
        TqvKLCustomTree::DrawCheckbox(painter, cell, color, true);
        // The painter must let go of the pixmap before it is copied into the icon.
        painter.end();
        it = icons.insert(color, QIcon(pixmap));
    }
    return *it;
}

// Rows in the look the rules give, the grey text after the cell text, the
// backgrounds and marks, the pictures and the hints.
class TProjectItemsDelegate : public TKLTreeDelegate {
public:
    explicit TProjectItemsDelegate(TqvKLTreeProjectItems *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TProjectItemRec *rec = m_tree->Rec(node);
        // While a read is running every cell gets the default look, in step with CellText and
        // StaticText, which return empty strings then.
        if (!rec || m_tree->IsReading)
            return {};
        const TKLProjectItemsCellLook l = KLProjectItemsCellLook(*rec, index.column(), selected);
        TKLCellLook look = KLCellLookOf(l);
        // The grey text is drawn as a suffix with its own size and colour, so the main text's look
        // does not affect it.
        look.suffix = m_tree->StaticText(node, index.column());
        const TKLProjectItemsStaticLook s = KLProjectItemsStaticLook(*rec, index.column());
        look.suffixLarger = s.extraPoints;
        look.suffixColor = KLColorFromStored(s.color);
        // Rows other than items, such as group headers, let their text run across the columns,
        // starting at the first visible one. Item rows keep each text inside its own column.
        look.spans = rec->Nodetype != ntpiProjectItem && index.column() == m_tree->CellContext().firstVisibleColumn;
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TProjectItemRec *rec = m_tree->Rec(node);
        if (!rec || m_tree->IsReading) {
            TKLTreeDelegate::paint(painter, option, index);
            return;
        }
        const TKLProjectItemsCellBackground b = KLProjectItemsCellBackground(*rec, index.column(), m_tree->CellContext());
        // Both gradient stops have the same colour, so the result is a flat fill. Fill and blend
        // come before the base paint so that text and picture lie on top of them.
        if (b.fill)
            GradientFillRect(*painter, option.rect, gtVertical, {*b.fill, *b.fill});
        if (b.blend)
            BlendColorRect(*painter, option.rect, *b.blend, KLProjectItemsColorAlpha);
        TKLTreeDelegate::paint(painter, option, index);
        // Drawn after the base paint, which would otherwise cover the mark.
        if (b.cornerMark) {
            TKLPainterMarkCanvas canvas(*painter);
            KLDrawCornerMark(&canvas, option.rect, KLProjectItemsCommentMark);
        }
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        // No value means there is no record to take a hint from. During a read a row with a record
        // still answers with a value, but Hint makes it an empty string.
        if (!m_tree->Rec(node))
            return std::nullopt;
        return m_tree->Hint(node);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TProjectItemRec *rec = m_tree->Rec(node);
        if (!rec || m_tree->IsReading)
            return;
        // Only the size flag is used here, so the look is asked for as unselected whatever the
        // row's state.
        if (KLProjectItemsCellLook(*rec, index.column(), false).smaller)
            option->font.setPointSize(m_tree->GetFontSizeSmall());
        const TKLProjectItemsImage image = KLProjectItemsCellImage(*rec, index.column(), m_tree->CellContext());
        SetCellImage(option, imageListOf(image.list), image.index);
        // the category's square stands where a picture would, so the text follows it
        const TKLProjectItemsCellBackground b = KLProjectItemsCellBackground(*rec, index.column(), m_tree->CellContext());
        // Has to follow SetCellImage: the square is used only if no picture has claimed the
        // decoration. A cell with both a picture and a category colour shows the picture.
        if (b.categoryBox && !(option->features & QStyleOptionViewItem::HasDecoration)) {
            option->icon = categoryBoxIcon(*b.categoryBox);
            option->decorationSize = QSize(kCategoryBoxSize, kCategoryBoxSize);
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
    }

private:
    TqvKLTreeProjectItems *m_tree;
};

bool allVisible(const QWidget *widget)
{
    // A plain isVisible covers the parents up to the window. This loop goes on past it, so a tree
    // in an open dialog whose parent window is hidden counts as not visible.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (!w->isVisible())
            return false;
    return true;
}

} // namespace

KL_DEFINE_SLOT(KLProjectItemsDropHook)

void TqvKLTreeProjectItems::InstallDisplay()
{
    // Must run before the first row is added: NodeStore dereferences this pointer without a check.
    m_store = std::make_unique<TKLProjectItemsTreeStore>(*this);
    setItemDelegate(new TProjectItemsDelegate(this));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    // Nodes are added without texts, so the model asks for each cell through this hook. CellText
    // works from the record, and a changed record shows its new text at the next paint.
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) { return CellText(node, column); };
    Model()->compareHook = [this](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder order) {
        const TProjectItemRec *ra = Rec(a);
        const TProjectItemRec *rb = Rec(b);
        // A node without a record compares as equal to any other, so the sort has no reason to
        // move it. The direction is handed to the rule, which can then keep certain rows in place
        // whichever way the column is sorted.
        if (!ra || !rb)
            return 0;
        return KLProjectItemsCompareNodes(*ra, *rb, column, order == Qt::DescendingOrder);
    };
}

TKLProjectItemNodeStore &TqvKLTreeProjectItems::NodeStore()
{
    return *m_store;
}

// ---- the nodes

TKLProjectItemsNodeEnv TqvKLTreeProjectItems::NodeEnv() const
{
    const TKLProjectItemsEnv env = Env();
    // Besides building the environment this renews the price right that CellContext uses when
    // painting, so a changed right takes effect with the next read.
    m_pricesVisible = env.pricesVisible;
    return KLProjectItemsNodeEnvOf(View, env);
}

// Takes a finished environment, so a loop over many rows can build it once. AddItem below builds
// one for each row it is given.
PVirtualNode TqvKLTreeProjectItems::AddItemRow(const TKLProjectItemRow &row, const TKLProjectItemsNodeEnv &env,
                                               TKLProjectItemsGroupState &state, bool SingleItem)
{
    return KLProjectItemsAddItem(NodeStore(), row, env, state, SingleItem);
}

PVirtualNode TqvKLTreeProjectItems::AddItem(TKLADQuery &ads, QString &sGroupBy, PVirtualNode &groupnode,
                                            PVirtualNode &categorynode, PVirtualNode &parent_rootnode,
                                            QString &CurrentProject_Nr, QString &CurrentParentProject_Nr,
                                            QString &sgroupbycategory, bool SingleItem)
{
    TKLProjectItemRow row;
    TKLProjectItemRowReader(ads).read(row);
    // The values are matched to the struct's fields by position, and several share a type.
    // Reordering the fields there would swap group keys here without a compile error.
    TKLProjectItemsGroupState state{sGroupBy,         groupnode,        categorynode,    parent_rootnode,
                                    CurrentProject_Nr, CurrentParentProject_Nr, sgroupbycategory};
    PVirtualNode node = AddItemRow(row, NodeEnv(), state, SingleItem);
    // The grouping state is copied back so that the next call continues in the same group. Leaving
    // one out would make the following row start a group again or land under the wrong node.
    sGroupBy = state.sGroupBy;
    groupnode = state.groupnode;
    categorynode = state.categorynode;
    parent_rootnode = state.parent_rootnode;
    CurrentProject_Nr = state.CurrentProject_Nr;
    CurrentParentProject_Nr = state.CurrentParentProject_Nr;
    sgroupbycategory = state.sgroupbycategory;
    return node;
}

// ---- the cells

TKLProjectItemsCellContext TqvKLTreeProjectItems::CellContext() const
{
    TKLProjectItemsCellContext c;
    // A negative answer, such as -1 for no visible column, becomes 0, so the rules get a valid
    // column index.
    c.firstVisibleColumn = std::max(0, FirstVisibleColumn());
    // not Env() on every paint: the right as the last read found it
    if (!m_pricesVisible)
        m_pricesVisible = Env().pricesVisible;
    c.pricesVisible = *m_pricesVisible;
    c.dontShowQuantityInFooter = DontShowQuantityInFooter;
    return c;
}

QString TqvKLTreeProjectItems::CellText(const TVirtualNode *node, int column) const
{
    const TProjectItemRec *rec = Rec(node);
    return rec && !IsReading ? KLProjectItemsCellText(*rec, column, CellContext()) : QString();
}

QString TqvKLTreeProjectItems::StaticText(const TVirtualNode *node, int column) const
{
    const TProjectItemRec *rec = Rec(node);
    return rec && !IsReading ? KLProjectItemsStaticText(*rec, column, CellContext()) : QString();
}

QString TqvKLTreeProjectItems::Hint(const TVirtualNode *node) const
{
    const TProjectItemRec *rec = Rec(node);
    return rec && !IsReading ? KLProjectItemsHint(*rec) : QString();
}

// ---- what the list tells about itself

QString TqvKLTreeProjectItems::GroupByText() const
{
    return KLProjectItemsGroupByText(View.GroupBy, View.GroupByCategory, slUserdef);
}

bool TqvKLTreeProjectItems::HasFilter()
{
    return KLProjectItemsHasFilter(View);
}

bool TqvKLTreeProjectItems::GetReadOnly() const
{
    return KLProjectItemsReadOnly(TqvKLCustomTree::GetReadOnly(), View.OptionsExt);
}

int TqvKLTreeProjectItems::Count() const
{
    return KLProjectItemsCount(Model()->root());
}

namespace {

// The selected nodes in tree order.
std::vector<PVirtualNode> selectedInTreeOrder(const TqvKLTreeProjectItems &tree)
{
    // Both the count and the key list go through this walk, so keys come out in the order the rows
    // are shown, not in the order they were clicked. With nothing selected the walk over all nodes
    // is skipped.
    std::vector<PVirtualNode> nodes;
    if (tree.SelectedCount() == 0)
        return nodes;
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
        if (tree.Selected(n))
            nodes.push_back(n);
    return nodes;
}

} // namespace

int TqvKLTreeProjectItems::SelectedProjectItemCount() const
{
    return KLProjectItemsItemCount(selectedInTreeOrder(*this));
}

QString TqvKLTreeProjectItems::SelectedListProjectItem_Nr() const
{
    return KLProjectItemsKeyList(selectedInTreeOrder(*this));
}

// The singular getters below answer for the focused row alone, while the count and the key list
// cover all selected rows. With three items selected, SelectedProjectItem_Nr gives one key and
// SelectedListProjectItem_Nr covers the three.
const TProjectItemRec *TqvKLTreeProjectItems::SelectedData() const
{
    return Rec(FocusedNode());
}

QString TqvKLTreeProjectItems::SelectedObjecttext() const
{
    const TProjectItemRec *rec = SelectedData();
    return rec ? rec->projectitemname : QString();
}

QString TqvKLTreeProjectItems::SelectedProjectItem_Nr() const
{
    const TProjectItemRec *rec = SelectedData();
    return rec ? rec->ProjectItem_Nr : QString();
}

QString TqvKLTreeProjectItems::SelectedClient_Nr() const
{
    const TProjectItemRec *rec = SelectedData();
    return rec ? rec->client_nr : QString();
}

QString TqvKLTreeProjectItems::SelectedProject_Nr() const
{
    const TProjectItemRec *rec = SelectedData();
    return rec ? rec->project_nr : QString();
}

QString TqvKLTreeProjectItems::SelectedUser_Nr() const
{
    const TProjectItemRec *rec = SelectedData();
    return rec ? rec->user_nr : QString();
}

void TqvKLTreeProjectItems::SetSelectedProjectItem_Nr(const QString &value)
{
    // A key that is not in the tree, or that is already focused, leaves focus and selection alone.
    // The signal and the status refresh below happen in every case, so listeners hear of the call
    // even then.
    if (PVirtualNode node = KLProjectItemsFindByNr(Model()->root(), value); node && node != FocusedNode()) {
        SetFocusedNode(node);
        SetSelected(node, true);
    }
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QString TqvKLTreeProjectItems::FilterDateText() const
{
    return KLGetFilterDateText(View.FilterDate, View.FilterDateFrom, View.FilterDateTill);
}

QString TqvKLTreeProjectItems::FilterBookingArchiveText() const
{
    return KLGetBookingarchiveText(View.FilterBookingArchive_Nr);
}

void TqvKLTreeProjectItems::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    // Focus moves caused by a running read or by the call below do not count as the user's choice
    // and are not reported.
    if (NoEvents || IsReading)
        return;
    FocusChanging(current, previous);
    const TProjectItemRec *rec = Rec(NodeOfIndex(current));
    if (!rec || rec->Nodetype != ntpiProjectItem)
        return;
    // Setting the selection can move the focus and so come back into this method; the flag ends
    // that second round at the check above.
    NoEvents = true;
    SetSelectedProjectItem_Nr(rec->ProjectItem_Nr);
    NoEvents = false;
}

// ---- the expansion state

void TqvKLTreeProjectItems::SaveExpansionState(QStringList &list)
{
    KLProjectItemsSaveExpansion(
        Model()->root(), [this](const TVirtualNode *n) { return Expanded(n); }, SelectedProjectItem_Nr(), list);
}

void TqvKLTreeProjectItems::RestoreExpansionState(const QStringList &list)
{
    // An empty list means use the stored state, so it cannot be used to say that nothing was
    // expanded. Nodes are only opened here; those already open stay open.
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    for (PVirtualNode node : KLProjectItemsNodesToExpand(Model()->root(), keys))
        SetExpanded(node, true);
}

// ---- keys, double click, drag and drop

void TqvKLTreeProjectItems::keyReleaseEvent(QKeyEvent *event)
{
    TqvKLCustomTree::keyReleaseEvent(event);
    // A held key sends repeated releases flagged as auto-repeat. Skipping them makes the command
    // run once, at the real release, and keys typed into a cell editor are left to the editor.
    if (event->isAutoRepeat() || state() == QAbstractItemView::EditingState)
        return;
    // Handed over as a callback because each answer builds a full command context; it costs
    // nothing if the rule does not ask.
    const auto enabled = [this](TqvKLTreeProjectItemsPopupmenuCommand command) { return CheckEnabled(command); };
    if (const auto command = KLProjectItemsKeyCommand(event->key(), event->modifiers(), ReadOnly(), enabled)) {
        event->accept();
        ExecutePopupmenuCommand(*command);
    }
}

void TqvKLTreeProjectItems::mouseDoubleClickEvent(QMouseEvent *event)
{
    // the view's handling only: the base's double click would run the edit action as well
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    const TProjectItemRec *rec = Rec(NodeOfIndex(index));
    if (!rec || rec->Nodetype != ntpiProjectItem)
        return;
    // not on the expand button left of the row's first cell, nor on its check box
    const QRect first = visualRect(index.siblingAtColumn(0));
    const auto *delegate = qobject_cast<const TKLTreeDelegate *>(itemDelegate());
    // Positions are compared in viewport coordinates. If the first cell starts at x 40, a double
    // click at x 25 hits the indent or expand button and does not open the item.
    if (at.x() < first.left()
        || (delegate && delegate->ShowsCheckbox(index.siblingAtColumn(0))
            && TKLTreeDelegate::CheckboxRect(first).contains(at)))
        return;
    ExecutePopupmenuCommand(pmcpiEdit);
}

void TqvKLTreeProjectItems::startDrag(Qt::DropActions)
{
    if (!Rec(FocusedNode()))
        return;
    // Group rows in the selection are left out: two items and one header give two keys, separated
    // by a line break.
    QStringList keys;
    for (const TVirtualNode *node : selectedInTreeOrder(*this))
        if (const TProjectItemRec *rec = Rec(node); rec && rec->Nodetype == ntpiProjectItem)
            keys << rec->ProjectItem_Nr;
    auto *mime = new QMimeData;
    // dropEvent does not read this list. It goes by the source widget, the row under the mouse and
    // the focused item, so the selection must still stand when the drop arrives.
    mime->setData(QString::fromLatin1(KLProjectItemsMimeType), keys.join(u'\n').toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // The result is not used, because the drop side carries out the move. The view's own startDrag
    // would remove the dragged rows after a move, which is why it is not called.
    drag->exec(Qt::MoveAction | Qt::CopyAction);
}

namespace {

TKLProjectItemsDropTarget dropTarget(const TqvKLTreeProjectItems &tree, const QDropEvent &event)
{
    TKLProjectItemsDropTarget t;
    // A drag from another program has no source widget, so the cast gives null and this is false.
    // Any project items tree counts as a source, not just this one.
    t.fromItemsTree = qobject_cast<const TqvKLTreeProjectItems *>(event.source()) != nullptr;
    const QModelIndex index = tree.indexAt(event.position().toPoint());
    t.onNode = index.isValid();
    t.target = tree.Rec(tree.NodeOfIndex(index));
    t.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    return t;
}

} // namespace

void TqvKLTreeProjectItems::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the source is checked on entry, since the row under the mouse keeps changing;
    // dragMoveEvent then judges each position.
    if (qobject_cast<TqvKLTreeProjectItems *>(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeProjectItems::dragMoveEvent(QDragMoveEvent *event)
{
    if (KLProjectItemsDropAccepted(dropTarget(*this, *event), View.GroupBy, View.GroupByCategory))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeProjectItems::dropEvent(QDropEvent *event)
{
    const TKLProjectItemsDropTarget target = dropTarget(*this, *event);
    // the commands and moves check their rights and the list's state when they run
    if (!KLProjectItemsDropAccepted(target, View.GroupBy, View.GroupByCategory)) {
        event->ignore();
        return;
    }
    // Kept before the action runs, because a move or a duplicate can read the tree again and lose
    // the focus.
    const QString remembered = SelectedProjectItem_Nr();
    const TKLProjectItemsDrop drop = KLProjectItemsDropOf(target);
    bool done = false;
    switch (drop.action) {
    case TKLProjectItemsDropAction::None: break;
    case TKLProjectItemsDropAction::Duplicate: done = ExecutePopupmenuCommand(pmcpiDuplicate, remembered); break;
    default:
        // With an empty slot nothing is moved, done stays false and the drop is ignored.
        if (const TKLProjectItemsDropHook move = KLProjectItemsDropHook().get())
            done = move(*this, drop.action, drop.key);
        break;
    }
    SetSelectedProjectItem_Nr(remembered);
    if (done)
        event->acceptProposedAction();
    else
        event->ignore();
}

// ---- the item-changed broadcast

void TqvKLTreeProjectItems::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                        const QString &, const TKLItemChangedReceiver *)
{
    // A hidden tree takes no part in the broadcast, which spares reads nobody sees; such a tree is
    // not updated by this call.
    if (!IsInitialized() || !allVisible(this))
        return;
    const TKLProjectItemsChange change = KLProjectItemsChangeReaction(itemtype, itemstate);
    using A = TKLProjectItemsChangeAction;
    switch (change.action) {
    case A::None: break;
    case A::DeleteProjectNodes: DeleteNodeByProjectNr(guid_nr); break;
    case A::Read: Read(QString()); break;
    case A::Goto:
        // The old selection is cleared first because SetSelectedProjectItem_Nr only adds the found
        // row to it.
        ClearSelection();
        SetSelectedProjectItem_Nr(guid_nr);
        break;
    case A::DeleteNode: DeleteNodeByNr(guid_nr); break;
    case A::DisplayStatus: DisplayStatus(); break;
    case A::ReloadUserfieldCaptions: ReloadUserfieldCaptions(); break;
    // The reaction decides whether the new entry clears the selection and gets selected, so an
    // entry can also appear without disturbing the rows the user has marked.
    case A::AddEntry: AddProjectItemEntry(guid_nr, true, change.clearSelection, change.selectItem); break;
    }
}

} // namespace kl
