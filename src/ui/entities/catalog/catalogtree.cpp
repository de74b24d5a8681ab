// The catalog items list: header, reading, cells, selection and check boxes.
#include "catalogtree.h"


#include "guidkeys.h"
#include "kl_markcanvas.h"
#include "kladquery.h"
#include "klfuncs_misc.h"
#include "kluserparams.h"
#include "sysconfiguration.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHash>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace kl {

namespace {

constexpr int kColorBoxSize = 12;

// One icon per colour is drawn and then reused, since the cells ask for it on each paint. The
// cache is static and has no lock, so it belongs to the GUI thread.
QIcon colorBoxIcon(quint32 color)
{
    static QHash<quint32, QIcon> icons;
    auto it = icons.find(color);
    if (it == icons.end()) {
        QPixmap pixmap(kColorBoxSize, kColorBoxSize);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QRect cell(0, 0, kColorBoxSize, kColorBoxSize);
        TqvKLCustomTree::DrawCheckbox(painter, cell, color, true);
        // The painter must be finished before the pixmap goes into the icon; a pixmap should not
        // be copied while it is being painted on.
        painter.end();
        it = icons.insert(color, QIcon(pixmap));
    }
    return *it;
}

// Rows in the look the rules give, the unit and the group counts after the
// text, the category colour boxes and the comment as the hint.
class TCatalogItemsDelegate : public TKLTreeDelegate {
public:
    explicit TCatalogItemsDelegate(TqvKLTreeCatalogItems *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // During a read the default look is returned, because the nodes are still being built.
    // Currency and category rows span from the first visible column, so their caption is not cut
    // off at that column's width; item rows do not span.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TKLCatalogNodeRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec || m_tree->IsReading)
            return {};
        TKLCellLook look = KLCellLookOf(KLCatalogCellLook(*rec, index.column(), selected));
        const TKLCatalogCellContext context = m_tree->CellContext();
        look.suffix = KLCatalogCellSuffix(*rec, index.column(), context);
        look.spans = rec->kind != TKLCatalogNodeKind::Item && index.column() == context.firstVisibleColumn;
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::paint(painter, option, index);
        const TKLCatalogNodeRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        // The mark is drawn after the base class so that it lies on top of the cell. Whether the
        // comment column is visible goes into the decision, as it does for the hint.
        if (rec && !m_tree->IsReading
            && KLCatalogCellCornerMark(*rec, index.column(), m_tree->ColumnVisible(vtcciComment))) {
            TKLPainterMarkCanvas canvas(*painter);
            KLDrawCornerMark(&canvas, option.rect, KLCatalogCommentMark);
        }
    }

    // No hint appears while the comment column is visible, since the text can be read there. Long
    // comments are cut: 1200 characters become the first 1000 plus three dots.
    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TKLCatalogNodeRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec || m_tree->ColumnVisible(vtcciComment) || rec->comment.isEmpty())
            return std::nullopt;
        return rec->comment.size() > 1000 ? rec->comment.left(1000) + QStringLiteral("...") : rec->comment;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const TKLCatalogNodeRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec || m_tree->IsReading)
            return;
        // A colour of 0 means no box. The HasDecoration flag is needed along with the icon,
        // because the style draws an icon only when it is set.
        if (const qint64 color = KLCatalogCellColorBox(*rec, index.column(), m_tree->CellContext())) {
            option->icon = colorBoxIcon(quint32(color));
            option->decorationSize = QSize(kColorBoxSize, kColorBoxSize);
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
    }

private:
    TqvKLTreeCatalogItems *m_tree;
};

} // namespace

TqvKLTreeCatalogItems::TqvKLTreeCatalogItems(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetObjectname(QStringLiteral("Leistungsvorlagen"));
    m_columnsAvailable = KLCatalogDefaultColumnsAvailable();
    setItemDelegate(new TCatalogItemsDelegate(this));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    // The nodes are added without texts; the model asks this hook for a cell's text when it needs
    // one. A changed record therefore shows its new text at the next repaint.
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) { return CellText(node, column); };
    Model()->compareHook = [this](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder) {
        const TKLCatalogNodeRec *ra = Rec(a);
        const TKLCatalogNodeRec *rb = Rec(b);
        // groups keep the order of the statement
        if (!ra || !rb || ra->kind != TKLCatalogNodeKind::Item || rb->kind != TKLCatalogNodeKind::Item)
            return 0;
        return KLCatalogCompare(*ra, *rb, column);
    };
}

TqvKLTreeCatalogItems::~TqvKLTreeCatalogItems() = default;

// ---- drag and drop

namespace {
constexpr char kCatalogItemsMimeType[] = "application/x-kl-catalogitems";
}

// A drag starts only from a focused item, not from a group row, but it carries all selected items.
// The list "a;b" is sent as "a" and "b" on separate lines. QDrag takes over the mime data, and Qt
// deletes the drag object afterwards.
void TqvKLTreeCatalogItems::startDrag(Qt::DropActions)
{
    const TKLCatalogNodeRec *focused = SelectedData();
    if (!focused || focused->kind != TKLCatalogNodeKind::Item)
        return;
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(kCatalogItemsMimeType), SelectedListCatalogItem_Nr().replace(u';', u'\n').toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction | Qt::CopyAction);
}

// Gathers the facts for a drop at the event's position. dragMoveEvent and dropEvent both use it,
// so the cursor shown and the action taken rest on the same facts. Below the last row the index is
// invalid, rec is null and onNode is false.
TKLCatalogDropTarget TqvKLTreeCatalogItems::DropTarget(const QDropEvent &event) const
{
    TKLCatalogDropTarget t;
    // The source is null when the drag comes from another application, so such a drag counts as
    // foreign.
    t.fromCatalogList = qobject_cast<const TqvKLTreeCatalogItems *>(event.source()) != nullptr;
    const QModelIndex index = indexAt(event.position().toPoint());
    const TKLCatalogNodeRec *rec = Rec(NodeOfIndex(index));
    t.onNode = rec != nullptr;
    t.onCategory = rec && rec->kind == TKLCatalogNodeKind::Category;
    t.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    t.groupByCategory = View.GroupByCategory;
    return t;
}

// Looks only at where the drag comes from. It must be accepted here even if the first position is
// no valid target, because Qt sends no move events after a refused enter; dragMoveEvent then
// decides place by place.
void TqvKLTreeCatalogItems::dragEnterEvent(QDragEnterEvent *event)
{
    if (qobject_cast<TqvKLTreeCatalogItems *>(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeCatalogItems::dragMoveEvent(QDragMoveEvent *event)
{
    if (KLCatalogDropAccepted(DropTarget(*event)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeCatalogItems::dropEvent(QDropEvent *event)
{
    const TKLCatalogDropTarget target = DropTarget(*event);
    // The key is noted before the action, since a reread replaces the nodes and may move the
    // focus. Node pointers would not survive that, a key does.
    const QString remembered = SelectedCatalogItem_Nr();
    bool done = false;
    // the duplicate and the move check their rights and the items when they run
    switch (KLCatalogDropActionOf(target)) {
    case TKLCatalogDropAction::None: break;
    case TKLCatalogDropAction::Duplicate: done = ExecutePopupmenuCommand(pmcciDuplicate); break;
    case TKLCatalogDropAction::MoveToCategory:
        // The node under the cursor is looked up again for its category key, because the drop
        // target holds only flags.
        if (const TKLCatalogNodeRec *rec = Rec(NodeOfIndex(indexAt(event->position().toPoint()))))
            done = MoveSelectedNodesToAnotherItemCategory(rec->itemcategory_nr);
        break;
    }
    SetSelectedCatalogItem_Nr(remembered);
    if (done)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeCatalogItems::SetMasterClient_Nr(const QString &value)
{
    if (value == m_masterClient)
        return;
    // The new key is stored even when no reread is due, so the next Read works with it. Setting
    // the same key again costs no read.
    m_masterClient = value;
    if (RereadOnMasterChanged())
        Read();
}

void TqvKLTreeCatalogItems::SetMasterProject_Nr(const QString &value)
{
    if (value == m_masterProject)
        return;
    m_masterProject = value;
    if (RereadOnMasterChanged())
        Read();
}

void TqvKLTreeCatalogItems::SetColumnsAvailable(const TqvKLTreeCatalogItemsColumns &value)
{
    if (value == m_columnsAvailable)
        return;
    m_columnsAvailable = value;
    CreateHeader();
}

// ---- nodes and selection

const TKLCatalogNodeRec *TqvKLTreeCatalogItems::Rec(const TVirtualNode *node) const
{
    // The pointer form of any_cast gives null when the node holds no catalog record, so callers
    // need one null check for both cases. The record lives inside the node; do not keep the
    // pointer across a Read or Clear.
    return node ? std::any_cast<TKLCatalogNodeRec>(&node->data) : nullptr;
}

TKLCatalogNodeRec *TqvKLTreeCatalogItems::MutableRec(TVirtualNode *node)
{
    return node ? std::any_cast<TKLCatalogNodeRec>(&node->data) : nullptr;
}

PVirtualNode TqvKLTreeCatalogItems::FindItemNode(const QString &catalogitem_nr) const
{
    if (catalogitem_nr.isEmpty())
        return nullptr;
    // Walks the whole tree and compares item nodes only, because group nodes have no item key of
    // their own to match. The cost grows with the number of rows, so avoid calling it in a loop
    // over many keys.
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TKLCatalogNodeRec *rec = Rec(n);
        if (rec && rec->kind == TKLCatalogNodeKind::Item && KLSameKey(rec->catalogitem_nr, catalogitem_nr))
            return n;
    }
    return nullptr;
}

const TKLCatalogNodeRec *TqvKLTreeCatalogItems::FindByNr(const QString &catalogitem_nr) const
{
    return Rec(FindItemNode(catalogitem_nr));
}

QString TqvKLTreeCatalogItems::SelectedCatalogItem_Nr() const
{
    const TKLCatalogNodeRec *rec = SelectedData();
    return rec && rec->kind == TKLCatalogNodeKind::Item ? rec->catalogitem_nr : QString();
}

void TqvKLTreeCatalogItems::SetSelectedCatalogItem_Nr(const QString &value)
{
    // The focus moves only if the key is found and is not focused already; an unknown key leaves
    // the selection as it is. The signal and the status follow in every case, and currentChanged
    // relies on that.
    if (PVirtualNode node = FindItemNode(value); node && node != FocusedNode()) {
        ClearSelection();
        SetFocusedNode(node);
        SetSelected(node, true);
    }
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QString TqvKLTreeCatalogItems::SelectedListCatalogItem_Nr() const
{
    // The keys come in tree order, not in the order of selecting, and without group rows. With
    // nothing selected the result is empty.
    QStringList keys;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TKLCatalogNodeRec *rec = Rec(n); rec && rec->kind == TKLCatalogNodeKind::Item && Selected(n))
            keys << rec->catalogitem_nr;
    return keys.join(u';');
}

const TKLCatalogNodeRec *TqvKLTreeCatalogItems::SelectedData() const
{
    return Rec(FocusedNode());
}

int TqvKLTreeCatalogItems::Count() const
{
    // Counts items only; the currency and category rows are left out.
    return int(ItemKeys().size());
}

QStringList TqvKLTreeCatalogItems::ItemKeys() const
{
    QStringList keys;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TKLCatalogNodeRec *rec = Rec(n); rec && rec->kind == TKLCatalogNodeKind::Item)
            keys << rec->catalogitem_nr;
    return keys;
}

void TqvKLTreeCatalogItems::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    if (NoEvents || IsReading)
        return;
    // The focused item's own key is passed, so SetSelectedCatalogItem_Nr skips its focus part and
    // only sends the signal and the status. NoEvents blocks a second run if a receiver of the
    // signal moves the focus.
    NoEvents = true;
    SetSelectedCatalogItem_Nr(SelectedCatalogItem_Nr());
    NoEvents = false;
}

void TqvKLTreeCatalogItems::mouseDoubleClickEvent(QMouseEvent *event)
{
    // the view's handling only: double click edits only with kloeciDoubleClickToEdit
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || !View.OptionsExt.contains(kloeciDoubleClickToEdit))
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    const TKLCatalogNodeRec *rec = Rec(NodeOfIndex(index));
    if (!rec || rec->kind != TKLCatalogNodeKind::Item)
        return;
    const auto *delegate = qobject_cast<const TKLTreeDelegate *>(itemDelegate());
    // A double click inside the check box is two clicks on the box and must not open the editor as
    // well.
    if (delegate && delegate->ShowsCheckbox(index)
        && TKLTreeDelegate::CheckboxRect(visualRect(index)).contains(event->position().toPoint()))
        return;
    ExecutePopupmenuCommand(pmcciEdit);
}

// The base class runs first, so OnItemChecked sees the finished state. Group rows are not reported
// to it.
void TqvKLTreeCatalogItems::DoChecked(PVirtualNode node)
{
    TqvKLCustomTree::DoChecked(node);
    if (OnItemChecked && Rec(node) && Rec(node)->kind == TKLCatalogNodeKind::Item)
        OnItemChecked(node);
}

// ---- the header

void TqvKLTreeCatalogItems::Initialize(int settingsid)
{
    TKLCatalogCommandFacts facts = CommandFacts();
    const TqvKLTreeCatalogItemsPopupmenuCommands commands = KLCatalogAvailableToolbarCommands(facts);
    // Fills in only buttons that have no entry yet, so a choice made before Initialize stays. Each
    // available command starts visible except Edit.
    for (int c = 0; c < EnumCount<TqvKLTreeCatalogItemsPopupmenuCommand>; ++c)
        if (commands.contains(TqvKLTreeCatalogItemsPopupmenuCommand(c)) && !VisibleButtons.count(c))
            VisibleButtons[c] = c != pmcciEdit;
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvKLTreeCatalogItems::CreateHeader()
{
    // The former value is kept and put back, so a call made while a header is already being
    // created does not end that state too early.
    const bool wasCreating = CreatingHeader;
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    m_pricesVisible = KLCurrentCatalogRights().prices;
    AvailableColumnIds.clear();
    // Other methods use a column's index directly as its vtcci number, for example in
    // KLCatalogIsPriceColumn. The columns must therefore be added complete and in that order; one
    // that may not be shown is marked through mayShow and not left out.
    for (const TKLCatalogHeaderColumnDef &c : KLCatalogHeaderColumns(m_columnsAvailable, m_pricesVisible)) {
        const int i = AddColumn(c.caption, c.width, c.minWidth, c.maxWidth, c.visible, c.alignment);
        AvailableColumnIds[i] = c.mayShow;
    }
    // FirstVisibleColumn can be negative when no column is visible, and then no sort column is
    // set.
    const int first = FirstVisibleColumn();
    if (first >= 0)
        SetSortColumn(first);
    ScaleColumnWidths();
    CreatingHeader = wasCreating;
}

// The name column stays in the menu but cannot be switched off. Price columns disappear from the
// menu without the price right, so they cannot be switched on there.
void TqvKLTreeCatalogItems::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    if (column == vtcciItemname)
        cmd = apDisabled;
    else if (KLCatalogIsPriceColumn(column) && !m_pricesVisible)
        cmd = apHidden;
}

bool TqvKLTreeCatalogItems::ReadUserparams(int configid)
{
    const bool read = TqvKLCustomTree::ReadUserparams(configid);
    if (!read)
        return false;
    // The base class must have read its part first; if it finds nothing the filter and grouping
    // stay as they are. The names here must match those in WriteUserparams.
    const QString section = UserparamsSection(configid);
    View.FilterCurrency = KLReadUserParam(section, QStringLiteral("FilterCurrency"), 0).toInt();
    View.FilterItemCategory_Nr = KLReadUserParam(section, QStringLiteral("FilterItemCategory_Nr"), QString()).toString();
    // The stored number is limited before the cast, so a damaged or foreign value still gives a
    // valid grouping: 99 becomes klgbciCurrency and -3 becomes 0.
    View.GroupBy = TqvKLTreeCatalogItemsGroupBy(
        qBound(0, KLReadUserParam(section, QStringLiteral("GroupBy"), 0).toInt(), int(klgbciCurrency)));
    View.GroupByCategory = KLReadUserParam(section, QStringLiteral("GroupByCategory"), 0).toInt() == 1;
    // a saved view never shows a price column without the right
    if (!m_pricesVisible)
        for (int c = 0; c < ColumnCount(); ++c)
            if (KLCatalogIsPriceColumn(c))
                SetColumnVisible(c, false);
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvKLTreeCatalogItems::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    const QString section = UserparamsSection(configid);
    KLWriteUserParam(section, QStringLiteral("FilterCurrency"), View.FilterCurrency);
    KLWriteUserParam(section, QStringLiteral("FilterItemCategory_Nr"), View.FilterItemCategory_Nr);
    KLWriteUserParam(section, QStringLiteral("GroupBy"), int(View.GroupBy));
    KLWriteUserParam(section, QStringLiteral("GroupByCategory"), View.GroupByCategory ? 1 : 0);
    return true;
}

// ---- reading

TKLCatalogStatement TqvKLTreeCatalogItems::Statement(const QString &catalogitem_nr) const
{
    // The sorting comes from the header at this moment and goes into a copy, so View itself is not
    // changed by building a statement.
    TKLCatalogItemsFilter f = View;
    f.SortColumn = SortColumn();
    f.SortDescending = SortDirection() == Qt::DescendingOrder;
    return KLBuildCatalogItemsSQL(f, catalogitem_nr);
}

QString TqvKLTreeCatalogItems::BuildSQL()
{
    const TKLCatalogStatement st = Statement();
    // The parameters belong to exactly this statement and must be replaced together with it.
    SQL_params = st.params;
    return st.sql;
}

bool TqvKLTreeCatalogItems::MasterKeySet() const
{
    // One of the two keys is enough. Text that is not a GUID key counts as not set.
    return KLIsGuidKeyText(m_masterClient) || KLIsGuidKeyText(m_masterProject);
}

// Sets up the helpers for one read, lets RunReadCycle do the work and takes them down again. In
// between, the cycle calls back into AddNodeFromQuery for the rows and DoAfterRead for the end.
// Without a client or project key the list is emptied and false returned, unless it may show data
// without them.
bool TqvKLTreeCatalogItems::Read(const QString &CatalogItem_Nr)
{
    if (!MasterKeySet() && !DisplayDataWithoutMaster()) {
        Clear();
        return false;
    }
    const TSysConfiguration *sys = KLSysConfiguration();
    m_defaultVat = sys ? sys->invoice_default_vat : 0;
    // The price right is fetched anew for each read, so the cells follow a change of rights
    // without a new header.
    m_pricesVisible = KLCurrentCatalogRights().prices;
    m_builder = std::make_unique<TKLCatalogNodeBuilder>(View);
    m_placed.clear();
    m_reader.reset();
    m_readerQuery = nullptr;
    m_itemsRead = 0;
    const bool read = RunReadCycle(CatalogItem_Nr);
    // The builder exists only during the cycle. DoAfterRead and AddNodeFromQuery take its presence
    // as the sign that a read is running, and the reader refers to the cycle's query, so neither
    // may be left over.
    m_builder.reset();
    m_reader.reset();
    m_readerQuery = nullptr;
    return read;
}

PVirtualNode TqvKLTreeCatalogItems::AddNodeFromQuery(TKLADQuery &query)
{
    if (!m_builder)
        return nullptr;
    // One reader serves all rows of a query and is made anew only when a different query arrives.
    if (m_readerQuery != &query) {
        m_reader = std::make_unique<TKLCatalogRowReader>(query, m_defaultVat);
        m_readerQuery = &query;
    }
    TKLCatalogNodeRec rec;
    m_reader->read(rec);
    m_builder->add(std::move(rec));
    ++m_itemsRead;
    // the builder placed the row and any group it opened: the same nodes in the tree
    const std::vector<TKLCatalogPlacedNode> &placed = m_builder->nodes();
    PVirtualNode last = nullptr;
    const bool checkboxes = HasOption(klopCheckboxSupport);
    // One row can add several nodes. If 4 nodes are in the tree and the row opens a currency and a
    // category group, the builder then holds 7, and nodes 4, 5 and 6 are added here. m_placed runs
    // parallel to the builder's list, so p.parent can index it; a parent must come before its
    // children.
    for (size_t i = m_placed.size(); i < placed.size(); ++i) {
        const TKLCatalogPlacedNode &p = placed[i];
        PVirtualNode parent = p.parent >= 0 ? m_placed[size_t(p.parent)] : nullptr;
        const bool item = p.rec.kind == TKLCatalogNodeKind::Item;
        // Only items get a key; group rows are added with an empty one and are recognized by their
        // kind.
        last = AddNodeTextsOnDemand(parent, item ? p.rec.catalogitem_nr : QString(), int(p.rec.kind));
        last->data = p.rec;
        if (item && checkboxes)
            last->checkType = ctCheckBox;
        m_placed.push_back(last);
    }
    return last;
}

// Copies the tree into a flat list with parent positions, has the sums worked out there and writes
// the records back by the same positions. A currency row at 0 with two items gives the parents -1,
// 0 and 0.
void TqvKLTreeCatalogItems::RecalcGroupSum()
{
    std::vector<TKLCatalogPlacedNode> nodes;
    std::vector<PVirtualNode> order;
    std::map<const TVirtualNode *, int> index;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TKLCatalogNodeRec *rec = Rec(n);
        if (!rec)
            continue;
        PVirtualNode parent = NodeParent(n);
        const auto it = parent ? index.find(parent) : index.end();
        // The walk meets a parent before its children, so the parent's position is already known
        // when a child looks it up.
        index[n] = int(nodes.size());
        nodes.push_back({*rec, it == index.end() ? -1 : it->second});
        order.push_back(n);
    }
    KLCatalogRecalcGroupSums(nodes);
    for (size_t i = 0; i < nodes.size(); ++i)
        if (TKLCatalogNodeRec *rec = MutableRec(order[i]))
            *rec = nodes[i].rec;
    // The records are changed behind the model's back, without a data signal, so the view has to
    // be told to repaint.
    viewport()->update();
    if (OnOnAfterRecalcGroupSum)
        OnOnAfterRecalcGroupSum();
}

// Looks for the key among the items first; anything else, such as an empty or unknown key, is left
// to the base class.
void TqvKLTreeCatalogItems::SelectKeyAfterRead(const QString &guid_nr)
{
    if (PVirtualNode node = FindItemNode(guid_nr)) {
        SetFocusedNode(node);
        return;
    }
    TqvKLCustomTree::SelectKeyAfterRead(guid_nr);
}

void TqvKLTreeCatalogItems::DoAfterRead()
{
    // The expanding, the focus on a single hit and the sums belong to a read started by Read. The
    // sums come after all nodes are in the tree, since they are worked out from the tree itself.
    if (m_builder) {
        // fewer than three top-level nodes or a search text: everything open
        if (RootNodeCount() < 3 || !View.FilterText.isEmpty())
            FullExpand();
        if (!FocusedNode() && m_itemsRead == 1)
            if (PVirtualNode first = GetFirst()) {
                SetFocusedNode(first);
                SetSelected(first, true);
            }
        RecalcGroupSum();
    }
    TqvKLCustomTree::DoAfterRead();
}

bool TqvKLTreeCatalogItems::HasFilter()
{
    return !View.FilterText.isEmpty() || View.FilterStatus != klfsciAll || !View.FilterItemCategory_Nr.isEmpty();
}

void TqvKLTreeCatalogItems::SaveExpansionState(QStringList &list)
{
    list.clear();
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TKLCatalogNodeRec *rec = Rec(n);
        // The focused row is saved too, even when it is not expanded.
        if (!rec || !(Expanded(n) || n == FocusedNode()))
            continue;
        // A currency row has no key of its own and is saved by number, such as "lcid:1031". The
        // prefix keeps it apart from the category and item keys in the same list.
        if (rec->kind == TKLCatalogNodeKind::Currency)
            list << QStringLiteral("lcid:%1").arg(rec->currency_lcid);
        else
            list << (rec->itemcategory_nr.isEmpty() ? rec->catalogitem_nr : rec->itemcategory_nr);
    }
}

void TqvKLTreeCatalogItems::RestoreExpansionState(const QStringList &given)
{
    // An empty list means the stored state is used. The keys are formed as in SaveExpansionState
    // and compared without regard to case. Rows are only opened here, none is closed.
    const QStringList list = given.isEmpty() ? StoredExpansionState() : given;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TKLCatalogNodeRec *rec = Rec(n);
        if (!rec || !n->hasChildren())
            continue;
        const QString key = rec->kind == TKLCatalogNodeKind::Currency ? QStringLiteral("lcid:%1").arg(rec->currency_lcid)
                                                                      : rec->itemcategory_nr;
        if (list.contains(key, Qt::CaseInsensitive))
            SetExpanded(n, true);
    }
}

// ---- cells

TKLCatalogCellContext TqvKLTreeCatalogItems::CellContext() const
{
    TKLCatalogCellContext c;
    c.pricesVisible = m_pricesVisible;
    // FirstVisibleColumn is negative when all columns are hidden; the cell functions then get
    // column 0.
    c.firstVisibleColumn = qMax(0, FirstVisibleColumn());
    return c;
}

// The price right travels in the context, so the text function can leave prices out even if a
// price column is asked for. A node without a record gives an empty text.
QString TqvKLTreeCatalogItems::CellText(const TVirtualNode *node, int column) const
{
    const TKLCatalogNodeRec *rec = Rec(node);
    return rec ? KLCatalogCellText(*rec, column, CellContext()) : QString();
}

} // namespace kl
