/*
 * Keeps a tree whose nodes can carry data items, each reached through a pointer stored in its
 * node. A node's check state is held twice, as a state index and as Qt's check state, and
 * SetStateOf writes both so that they agree. Index-based methods number the nodes in tree order,
 * parent before children, by walking the tree. Deleting a branch first frees its data items
 * through destroyItems and then the nodes. Clicks on a check box and the Space key go through
 * ToggleNode and then emit OnToggle. Text lists are loaded and saved one node per line.
 */
#include "kl_datatreeview.h"

#include "fileutil.h"

#include <QCollator>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTextStream>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <map>

namespace kl {

namespace {

// All three are stored in column 0. The state index has a role of its own because its numbers
// differ from Qt's check states.
constexpr int kTreeDataRole = Qt::UserRole + 1;
constexpr int kStateRole = Qt::UserRole + 2;
constexpr int kImageRole = Qt::UserRole;

// The check-box look of a state index.
QVariant checkStateOf(int state)
{
    // The numbers do not match: ticked is 1 here and 2 in Qt, unticked 2 and 0, grey 3 and 1. The
    // empty value for other states makes the view draw no box at all.
    switch (state) {
    case kltcsChecked:
        return int(Qt::Checked);
    case kltcsUnchecked:
        return int(Qt::Unchecked);
    case kltcsGrayed:
        return int(Qt::PartiallyChecked);
    default:
        return QVariant();
    }
}

// Paints a node in its data item's colour, active state and font style; no
// node is painted while the tree sets NoEvents.
class TTreeNodeDelegate : public QStyledItemDelegate {
public:
    explicit TTreeNodeDelegate(TqvTreeview *tree) : QStyledItemDelegate(tree), m_tree(tree) {}

protected:
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only painting is held back by NoEvents; the view can still ask for sizes, which runs
        // initStyleOption below.
        if (!m_tree->NoEvents)
            QStyledItemDelegate::paint(painter, option, index);
    }
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const TTreenodeDataItem *data = TqvTreeview::DataitemOf(m_tree->itemFromIndex(index));
        // Nodes made by SetItemList have no data item and keep the plain look.
        if (!data)
            return;
        // A selected node keeps the highlighted-text colour (the delegate paints it).
        ApplyDataItemLook(*option, *data);
    }

private:
    TqvTreeview *m_tree;
};

// ToggleNode's view of the widget's nodes.
struct TWidgetToggleTree {
    int state(QTreeWidgetItem *n) const { return TqvTreeview::StateOf(n); }
    void setState(QTreeWidgetItem *n, int s) const { TqvTreeview::SetStateOf(n, s); }
    int childCount(QTreeWidgetItem *n) const { return n->childCount(); }
    QTreeWidgetItem *child(QTreeWidgetItem *n, int i) const { return n->child(i); }
};

// The unnamed last parameter is the caller's data value, which a comparison by text does not need;
// it is there to fit TCompareProc.
int compareNodeTexts(QTreeWidgetItem *a, QTreeWidgetItem *b, qintptr)
{
    // Built once on first use, since setting up a collator for each comparison would slow down
    // sorting. German rules place umlauts beside their base letters instead of after z.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::German, QLocale::Germany)};
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator.compare(a->text(0), b->text(0));
}

} // namespace

// ------------------------------------------------------------ data item

void TTreenodeDataItem::lookChanged()
{
    // The delegate reads colours and font from the data item when painting, so a repaint is all
    // that a new look needs.
    if (Treeview && !Treeview->NoEvents)
        Treeview->viewport()->update();
}

void TTreenodeDataItem::SetBezeichnung(const QString &caption)
{
    // The text is kept even without a node, so it can be set before one exists.
    m_bezeichnung = caption;
    if (Node)
        Node->setText(0, caption);
}

int TTreenodeDataItem::Imageindex() const
{
    if (!Node)
        return -1;
    const QVariant v = Node->data(0, kImageRole);
    // An unset image would read as 0 through toInt; -1 keeps it distinct from index 0.
    return v.isValid() ? v.toInt() : -1;
}

void TTreenodeDataItem::SetImageindex(int index)
{
    if (Node)
        Node->setData(0, kImageRole, index);
}

int TTreenodeDataItem::StateIndex() const
{
    // StateOf accepts a null node, so an item without one answers kltcsNone.
    return TqvTreeview::StateOf(Node);
}

void TTreenodeDataItem::SetStateIndex(int state)
{
    if (Node && StateIndex() != state)
        TqvTreeview::SetStateOf(Node, state);
}

// A source without a node has state kltcsNone and image index -1, so copying from it takes the
// check box off this item's node.
void TTreenodeDataItem::assign(const TTreenodeDataItem &s)
{
    SetBezeichnung(s.Bezeichnung());
    SetAktiv(s.Aktiv());
    NodeType = s.NodeType;
    SetStateIndex(s.StateIndex());
    SetColor(s.Color());
    SetImageindex(s.Imageindex());
    assignFields(s);
}

// ------------------------------------------------------------ tree

TqvTreeview::TqvTreeview(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new TTreeNodeDelegate(this));
}

TqvTreeview::~TqvTreeview()
{
    // The base class deletes the nodes but not the data items they point to.
    Clear();
}

TTreenodeDataItem *TqvTreeview::DataitemOf(const QTreeWidgetItem *node)
{
    if (!node)
        return nullptr;
    // The cast must name the same type the pointer had when AddDatatreenode stored it as void*.
    return static_cast<TTreenodeDataItem *>(node->data(0, kTreeDataRole).value<void *>());
}

int TqvTreeview::StateOf(const QTreeWidgetItem *node)
{
    if (!node)
        return kltcsNone;
    const QVariant v = node->data(0, kStateRole);
    return v.isValid() ? v.toInt() : kltcsNone;
}

void TqvTreeview::SetStateOf(QTreeWidgetItem *node, int state)
{
    if (!node)
        return;
    // Both roles must be written together: toggling and counting read the state index, the view
    // draws from Qt's check state. Code that sets just one of them would make the display and
    // CheckCount disagree.
    node->setData(0, kStateRole, state);
    node->setData(0, Qt::CheckStateRole, checkStateOf(state));
}

void TqvTreeview::SetSortType(TSortType type)
{
    // Setting the type already in force returns here and does not sort again.
    if (type == m_sortType)
        return;
    m_sortType = type;
    if (type == stText || type == stBoth || ((type == stData) && OnCompare))
        AlphaSort();
}

void TqvTreeview::addNodeItem(QTreeWidgetItem *parent, QTreeWidgetItem *node, bool asFirst)
{
    if (parent) {
        if (asFirst)
            parent->insertChild(0, node);
        else
            parent->addChild(node);
    } else if (asFirst) {
        insertTopLevelItem(0, node);
    } else {
        addTopLevelItem(node);
    }
}

TTreenodeDataItem *TqvTreeview::AddDatatreenode(QTreeWidgetItem *parent, const QString &caption, bool asFirst,
                                                int stateIndex, int imageIndex, int nodeType, const QString &key)
{
    // The former value is restored at the end, so a caller can keep NoEvents raised around a whole
    // series of adds.
    const bool saved = NoEvents;
    NoEvents = true;
    auto *data = new TTreenodeDataItem();
    data->Treeview = this;
    auto *node = new QTreeWidgetItem(QStringList{caption});
    // The pointer is stored before the node enters the tree, so whatever looks at the node on
    // insertion already finds its data item.
    node->setData(0, kTreeDataRole, QVariant::fromValue<void *>(data));
    // Needed before the setters below, which write to the node only through this link.
    data->Node = node;
    addNodeItem(parent, node, asFirst);
    data->SetImageindex(imageIndex);
    data->SetBezeichnung(caption);
    data->NodeType = nodeType;
    data->guid_nr = key;
    SetStateOf(node, stateIndex);
    NoEvents = saved;
    return data;
}

// Frees the data items of the node and all its descendants, children first, but leaves the nodes
// themselves to the caller.
void TqvTreeview::destroyItems(QTreeWidgetItem *node)
{
    for (int i = 0; i < node->childCount(); ++i)
        destroyItems(node->child(i));
    delete DataitemOf(node);
    // The node lives on for a moment; with the role emptied, DataitemOf gives nullptr instead of a
    // deleted item if a slot asks meanwhile.
    node->setData(0, kTreeDataRole, QVariant());
}

void TqvTreeview::DeleteDatatreenode(TTreenodeDataItem *dataItem)
{
    if (!dataItem || !dataItem->Node)
        return;
    // The node is copied out first because destroyItems deletes dataItem itself. Data items
    // further down the branch go with it, so pointers held to them end here.
    QTreeWidgetItem *node = dataItem->Node;
    destroyItems(node);
    delete node;
}

void TqvTreeview::Clear(QTreeWidgetItem *parent)
{
    const bool saved = NoEvents;
    NoEvents = true;
    // The items of every node go, whatever the parent: all nodes are removed.
    Q_UNUSED(parent);
    // Must come before the base class call, after which the pointers to the data items would be
    // gone.
    for (int i = 0; i < topLevelItemCount(); ++i)
        destroyItems(topLevelItem(i));
    QTreeWidget::clear();
    NoEvents = saved;
}

void TqvTreeview::Delete(int index)
{
    QTreeWidgetItem *node = NodeAt(index);
    if (!node)
        return;
    // The whole branch goes, so later indexes shift by its size: after deleting node 1 with two
    // children, the former node 4 is node 1.
    destroyItems(node);
    delete node;
}

int TqvTreeview::NodeCount() const
{
    int n = 0;
    // The iterator also visits nodes inside collapsed branches. It takes a non-const tree, hence
    // the cast; nothing is changed.
    for (QTreeWidgetItemIterator it(const_cast<TqvTreeview *>(this)); *it; ++it)
        ++n;
    return n;
}

QTreeWidgetItem *TqvTreeview::NodeAt(int index) const
{
    if (index < 0)
        return nullptr;
    // Counts in tree order: for A with children B and C, followed by D, the indexes are 0, 1, 2
    // and 3. Each call walks from the start, so looping over indexes gets slow in large trees.
    int n = 0;
    for (QTreeWidgetItemIterator it(const_cast<TqvTreeview *>(this)); *it; ++it, ++n)
        if (n == index)
            return *it;
    return nullptr;
}

int TqvTreeview::IndexOfNode(const QTreeWidgetItem *node) const
{
    int n = 0;
    // The walk ends at the null item, so a null or foreign node falls through to -1.
    for (QTreeWidgetItemIterator it(const_cast<TqvTreeview *>(this)); *it; ++it, ++n)
        if (*it == node)
            return n;
    return -1;
}

int TqvTreeview::GetChecked(int index) const
{
    // An index out of range answers kltcsNone; SetChecked ignores such an index.
    return StateOf(NodeAt(index));
}

void TqvTreeview::SetChecked(int index, int state)
{
    SetStateOf(NodeAt(index), state);
}

void TqvTreeview::CheckAll()
{
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (StateOf(*it) > kltcsNone)
            SetStateOf(*it, kltcsChecked);
}

void TqvTreeview::UncheckAll()
{
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (StateOf(*it) > kltcsNone)
            SetStateOf(*it, kltcsUnchecked);
}

int TqvTreeview::CheckCount() const
{
    int n = 0;
    // Grey nodes are not counted.
    for (QTreeWidgetItemIterator it(const_cast<TqvTreeview *>(this)); *it; ++it)
        if (StateOf(*it) == kltcsChecked)
            ++n;
    return n;
}

QString TqvTreeview::SelectedGuid() const
{
    const TTreenodeDataItem *d = SelectedDatatreenode();
    return d ? d->guid_nr : QString();
}

void TqvTreeview::SetSelectedGuid(const QString &key)
{
    // An empty or unknown key ends in nullptr, which clears the selection.
    SetSelectedDatatreenode(key.isEmpty() ? nullptr : FindDatatreenode(key));
}

TTreenodeDataItem *TqvTreeview::SelectedDatatreenode() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : DataitemOf(selected.first());
}

void TqvTreeview::SetSelectedDatatreenode(TTreenodeDataItem *dataItem)
{
    if (!dataItem || !dataItem->Node) {
        clearSelection();
        // The current node is separate from the selection and needs its own reset.
        setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
        return;
    }
    setCurrentItem(dataItem->Node);
    dataItem->Node->setSelected(true);
    scrollToItem(dataItem->Node);
}

TTreenodeDataItem *TqvTreeview::FindDatatreenode(const QString &key, const QString &guid1, const QString &guid2) const
{
    if (key.isEmpty())
        return nullptr;
    TTreenodeDataItem *found = nullptr;
    // The last match in tree order wins.
    for (QTreeWidgetItemIterator it(const_cast<TqvTreeview *>(this)); *it; ++it) {
        TTreenodeDataItem *d = DataitemOf(*it);
        if (d && d->guid_nr == key && (guid1.isEmpty() || d->guid1 == guid1) && (guid2.isEmpty() || d->guid2 == guid2))
            found = d;
    }
    return found;
}

TTreenodeDataItem *TqvTreeview::GetDatatreenode(int index) const
{
    return DataitemOf(NodeAt(index));
}

int TqvTreeview::IndexOfDatatreenode(const TTreenodeDataItem *dataItem) const
{
    return dataItem ? IndexOfNode(dataItem->Node) : -1;
}

bool TqvTreeview::IsExpanded() const
{
    // One expanded node anywhere is enough for true.
    for (QTreeWidgetItemIterator it(const_cast<TqvTreeview *>(this)); *it; ++it)
        if ((*it)->isExpanded())
            return true;
    return false;
}

void TqvTreeview::ToggleNode(QTreeWidgetItem *node, int forcedState)
{
    // The kl:: prefix is needed, as the plain name would find this member. Children are forced to
    // the node's new state: if an unticked node becomes ticked, a grey child becomes ticked too.
    // With TristateToggle a node goes from ticked to grey, then unticked, then ticked.
    kl::ToggleNode(TWidgetToggleTree{}, node, forcedState, TristateToggle, ToggleChilds);
}

void TqvTreeview::SetItemList(const QStringList &lines)
{
    const TSortType savedSort = m_sortType;
    // Set directly, not through SetSortType, so that neither this nor the way back starts a sort.
    m_sortType = stNone;
    struct Restore {
        TqvTreeview *tree;
        TSortType sort;
        // Runs also when ReadTreeItemList throws on a bad level, so the sort type is restored
        // either way.
        ~Restore() { tree->m_sortType = sort; }
    } restore{this, savedSort};
    Clear();
    // Position n holds the node numbered n by ReadTreeItemList, so each node must be appended in
    // the order it is reported. The lines "A", " B", "C" give the parents -1, 0 and -1.
    std::vector<QTreeWidgetItem *> added;
    ReadTreeItemList(lines, [&](int parent, const QString &text) {
        auto *node = new QTreeWidgetItem(QStringList{text});
        addNodeItem(parent < 0 ? nullptr : added[size_t(parent)], node, false);
        added.push_back(node);
    });
}

QStringList TqvTreeview::GetItemList() const
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(const_cast<TqvTreeview *>(this)); *it; ++it) {
        int level = 0;
        // The level is the number of ancestors, so a top-level node gets 0 and a grandchild 2
        // leading blanks, the form ReadTreeItemList takes.
        for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++level;
        lines << TreeItemListLine(level, (*it)->text(0));
    }
    return lines;
}

void TqvTreeview::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EFOpenError(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(fileName, file.errorString()));
    QStringList lines;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    // The file is read completely before the tree is touched, so a file that cannot be opened
    // leaves the old nodes in place.
    while (!in.atEnd())
        lines << in.readLine();
    setUpdatesEnabled(false);
    struct Updates {
        TqvTreeview *tree;
        // Switches painting back on even if SetItemList throws; otherwise the tree would stay
        // frozen on screen.
        ~Updates() { tree->setUpdatesEnabled(true); }
    } updates{this};
    SetItemList(lines);
}

void TqvTreeview::SaveToFile(const QString &fileName) const
{
    QFile file(fileName);
    // Opened without the Text flag because the line ends are written out below; on Windows that
    // flag would turn each "\r\n" into "\r\r\n".
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(QStringLiteral("Datei %1 kann nicht erstellt werden. %2").arg(fileName, file.errorString()));
    QByteArray bytes;
    for (const QString &line : GetItemList())
        bytes += line.toUtf8() + "\r\n";
    if (file.write(bytes) != bytes.size())
        throw EFCreateError(QStringLiteral("Datei %1 kann nicht geschrieben werden. %2").arg(fileName, file.errorString()));
}

bool TqvTreeview::AlphaSort()
{
    return CustomSort();
}

bool TqvTreeview::CustomSort(const TCompareProc &compare, qintptr data)
{
    // Without a compare function nodes are ordered by text, and data has no effect.
    const TCompareProc proc = compare ? compare : TCompareProc(&compareNodeTexts);
    const auto less = [&](QTreeWidgetItem *a, QTreeWidgetItem *b) { return proc(a, b, data) < 0; };
    // Taking nodes out forgets their expansion: keep it aside.
    std::map<QTreeWidgetItem *, bool> expanded;
    // Covers all levels, since taking out a top-level node loses the expansion of its descendants
    // as well. The nodes are moved and not deleted, so their addresses stay good as keys.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        expanded[*it] = (*it)->isExpanded();
    QTreeWidgetItem *current = currentItem();

    QList<QTreeWidgetItem *> top;
    while (topLevelItemCount() > 0)
        top << takeTopLevelItem(0);
    // Nodes that compare equal keep their order.
    std::stable_sort(top.begin(), top.end(), less);
    addTopLevelItems(top);
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        QTreeWidgetItem *node = *it;
        // Fewer than two children cannot be out of order, so they are left in place.
        if (node->childCount() < 2)
            continue;
        // The children are exchanged while the iterator stands on their parent, so its next step
        // enters the list already sorted.
        QList<QTreeWidgetItem *> children = node->takeChildren();
        std::stable_sort(children.begin(), children.end(), less);
        node->addChildren(children);
    }
    // Expansion belongs to the view, so it can be set again only after all nodes are back in the
    // tree.
    for (const auto &[node, open] : expanded)
        node->setExpanded(open);
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    return true;
}

bool TqvTreeview::onCheckBox(QTreeWidgetItem *node, QPoint pos)
{
    // Nodes without a check box stop here, so the conversion of the check state below gets a valid
    // value.
    if (!node || StateOf(node) == kltcsNone)
        return false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(node);
    // The style works out a box position only for an option that claims to have one, so the option
    // is prepared as it would be for painting.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = Qt::CheckState(checkStateOf(StateOf(node)).toInt());
    const QRect box = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    return box.contains(pos);
}

void TqvTreeview::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem *node = itemAt(pos);
    if (event->button() == Qt::LeftButton && onCheckBox(node, pos)) {
        // The base handler, which would make the node current, is skipped for clicks on the box,
        // so it is done here.
        setCurrentItem(node);
        ToggleNode(node, kltcsNone);
        // Sent after the toggle, so slots read the new states, those of the children included.
        Q_EMIT OnToggle(this, node);
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TqvTreeview::keyPressEvent(QKeyEvent *event)
{
    QTreeWidgetItem *node = currentItem();
    // Space is handled here and not passed on, so the view's own key handling does not act on the
    // check box as well.
    if (event->key() == Qt::Key_Space && node && node->isSelected()) {
        ToggleNode(node, kltcsNone);
        Q_EMIT OnToggle(this, node);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace kl
