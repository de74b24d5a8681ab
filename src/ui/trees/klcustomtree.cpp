// The data-bound tree: node model, header, row delegate, construction,
// Initialize, the read cycle, the empty-list message, the status refresh and
// the node API.

#include "klcustomtree.h"

#include "kl_treecolumnfit.h"

#include "businessterms.h"
#include "guidtext.h"
#include "kl_colors.h"
#include "kl_formplacement.h"
#include "kl_iconlists.h"
#include "kl_panels.h"
#include "kl_toolbuttons.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klhelp.h"
#include "kluserparams.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolBar>
#include <QToolTip>
#include <QWindow>

#include <QCollator>

#include <algorithm>
#include <numeric>
#include <utility>

namespace kl {

namespace {

// A cell whose text stands at its right edge (only such a caption runs to the left).
bool rightAligned(const QModelIndex &index)
{
    // Horizontal and vertical flags share one value, so the right bit is tested alone: right plus
    // vertically centred still counts as right-aligned. A cell without an alignment counts as not
    // right-aligned.
    const QVariant align = index.data(Qt::TextAlignmentRole);
    return align.isValid() && (Qt::Alignment(align.toInt()) & Qt::AlignRight);
}

} // namespace

namespace {

// Both colours are shared by the trees of the process. The painting code reads them afresh at each
// paint, and the setters below ask for no repaint, so an open tree shows a new colour only when it
// next paints.
TColor g_treeHeaderColor = 0xFFF1F1;
TColor g_treeAlternatingColor = 0xFFF7F7;

// Input events the tree swallows while it reads (they would re-enter it at a
// row checkpoint); an Escape press among them is what aborts the read.
bool isUserInputEvent(QEvent::Type type)
{
    // Paint, timer and mouse-move events are not listed, so eventFilter() lets them through and
    // the progress display stays alive during a read.
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

} // namespace

TColor KLTreeHeaderColor()
{
    return g_treeHeaderColor;
}

void KLSetTreeHeaderColor(TColor color)
{
    g_treeHeaderColor = color;
}

TColor KLTreeAlternatingColor()
{
    return g_treeAlternatingColor;
}

void KLSetTreeAlternatingColor(TColor color)
{
    g_treeAlternatingColor = color;
}

TqvKLTreeOptions KLDefaultTreeOptions()
{
    // Options left out here are off until a tree sets them. Among them are klopCheckboxSupport, so
    // no check boxes are drawn, and klopShowProgressCircle, so StartLoadingProgress() freezes the
    // view's painting instead of showing the circle.
    return {klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreatePopupmenuToolbarConfig, klopCreateToolbar,
            klopUseContextPopupmenu,   klopCreatePresetConfigs, klopAlternatingColors, klopAutoSizeSingleColumn,
            klopCanBlinkIcon};
}

// ---- TKLTreeModel -------------------------------------------------------------

TKLTreeModel::TKLTreeModel(QObject *parent) : QAbstractItemModel(parent), m_root(std::make_unique<TVirtualNode>()) {}

TKLTreeModel::~TKLTreeModel() = default;

TVirtualNode *TKLTreeModel::nodeOf(const QModelIndex &index) const
{
    // The model check comes before the cast: the internal pointer of another model's index is not
    // a TVirtualNode. Callers get nullptr for such an index and for an invalid one.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<TVirtualNode *>(index.internalPointer());
}

QModelIndex TKLTreeModel::indexOf(const TVirtualNode *node, int column) const
{
    // The root node is not a row of its own; its index is the invalid QModelIndex, which is what
    // Qt expects as the parent of top-level rows. So indexOf(p) can be passed straight to
    // beginInsertRows() and its kin, also when p is the root.
    if (!node || node == m_root.get() || !node->parent)
        return QModelIndex();
    const int row = node->index();
    if (row < 0)
        return QModelIndex();
    return createIndex(row, column, const_cast<TVirtualNode *>(node));
}

QModelIndex TKLTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Column 0 is accepted even while no column exists, so rows can be addressed before the header
    // is built. With three columns, 0 to 2 are accepted.
    if (column < 0 || column >= std::max(1, columnCount()))
        return QModelIndex();
    const TVirtualNode *p = parent.isValid() ? nodeOf(parent) : m_root.get();
    if (!p || row < 0 || row >= p->childCount())
        return QModelIndex();
    return createIndex(row, column, p->children[size_t(row)].get());
}

QModelIndex TKLTreeModel::parent(const QModelIndex &child) const
{
    // A parent is reported in column 0, which matches rowCount(): only column 0 has children.
    // Top-level rows answer with the invalid index, since their parent is the root.
    const TVirtualNode *node = nodeOf(child);
    if (!node || !node->parent || node->parent == m_root.get())
        return QModelIndex();
    return indexOf(node->parent, 0);
}

int TKLTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const TVirtualNode *p = parent.isValid() ? nodeOf(parent) : m_root.get();
    return p ? p->childCount() : 0;
}

int TKLTreeModel::columnCount(const QModelIndex &) const
{
    return int(m_columns.size());
}

QVariant TKLTreeModel::data(const QModelIndex &index, int role) const
{
    const TVirtualNode *node = nodeOf(index);
    if (!node)
        return QVariant();
    const int c = index.column();
    // The edit role gives the same text as the display role, so an editor opens with what the cell
    // shows. The last three roles are the model's own and ignore the column, as key, kind and
    // check state belong to the whole node.
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(node, c);
    case Qt::DecorationRole:
        // The picture list of a node may be shorter than the row or hold -1, because
        // setImageIndex() makes it only when the first picture is set. Both cases mean that the
        // cell has no picture.
        if (m_images && c < node->imageIndexes.size() && node->imageIndexes[c] >= 0)
            return m_images->icon(node->imageIndexes[c]);
        return QVariant();
    case Qt::TextAlignmentRole:
        if (c >= 0 && c < int(m_columns.size()))
            return QVariant::fromValue(m_columns[size_t(c)].alignment);
        return QVariant();
    case KeyRole:
        return node->key;
    case KindRole:
        return node->kind;
    case CheckStateRole:
        return int(node->checkState);
    default:
        return QVariant();
    }
}

QVariant TKLTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QVariant();
    // Caption, hint, alignment and picture come straight from the column record. Code that changes
    // the record through column() has to call columnChanged() afterwards, or the header keeps
    // showing the old values.
    const TKLTreeColumn &c = m_columns[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return c.caption;
    case Qt::ToolTipRole:
        return c.hint;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alignment);
    case Qt::DecorationRole:
        if (m_images && c.imageIndex >= 0)
            return m_images->icon(c.imageIndex);
        return QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags TKLTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Rows may be dragged (onto the pickers) once the view enables drags.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // Editing needs the column's editable mark and, where canEditHook is set, its consent for this
    // very node. Without a hook the mark alone decides.
    const int c = index.column();
    if (c >= 0 && c < int(m_columns.size()) && m_columns[size_t(c)].editable &&
        (!canEditHook || canEditHook(nodeOf(index), c)))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TKLTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TVirtualNode *node = nodeOf(index);
    if (!node || role != Qt::EditRole)
        return false;
    // A hook that returns true has dealt with the new text itself: the model then stores nothing
    // and sends no dataChanged, so showing the result is up to the hook. If it returns false, or
    // there is none, the text is stored in the node.
    if (newTextHook && newTextHook(node, index.column(), value.toString()))
        return true;
    setText(node, index.column(), value.toString());
    return true;
}

void TKLTreeModel::beginBulk()
{
    // Bulk phases nest, and only the outermost one brackets the model reset. While the counter is
    // above zero the other changing methods send no row or data signals, because the reset at the
    // end covers them. Begin, begin, end leaves the counter at 1 and the reset still open.
    if (m_bulk++ == 0)
        beginResetModel();
}

void TKLTreeModel::endBulk()
{
    // A surplus call finds the counter at 0 and does nothing, so the counter cannot go below zero
    // and a reset is not ended twice.
    if (m_bulk > 0 && --m_bulk == 0)
        endResetModel();
}

TVirtualNode *TKLTreeModel::addNode(TVirtualNode *parent, const QString &key, int kind, const QStringList &texts)
{
    // The address of the texts marks a node that keeps its texts. The on-demand variants pass
    // nullptr instead, which makes appendNode() create a node whose texts come from cellTextHook.
    return appendNode(parent, key, kind, &texts);
}

TVirtualNode *TKLTreeModel::addNodeTextsOnDemand(TVirtualNode *parent, const QString &key, int kind)
{
    return appendNode(parent, key, kind, nullptr);
}

TVirtualNode *TKLTreeModel::insertNodeTextsOnDemand(TVirtualNode *parent, int row, const QString &key, int kind)
{
    return appendNode(parent, key, kind, nullptr, row);
}

QString TKLTreeModel::cellText(const TVirtualNode *node, int column) const
{
    if (!node || column < 0)
        return QString();
    // On-demand texts are asked from the hook at each call and not kept, so the hook runs for
    // painting, measuring and sorting alike and should be quick. Without a hook such a node shows
    // empty cells.
    if (node->textsOnDemand)
        return cellTextHook && column < columnCount() ? cellTextHook(node, column) : QString();
    return column < node->texts.size() ? node->texts[column] : QString();
}

TVirtualNode *TKLTreeModel::appendNode(TVirtualNode *parent, const QString &key, int kind, const QStringList *texts,
                                       int at)
{
    // A null parent stands for the root, so callers can add top-level rows without knowing the
    // root node.
    TVirtualNode *p = parent ? parent : m_root.get();
    auto node = std::make_unique<TVirtualNode>();
    node->parent = p;
    node->key = key;
    node->kind = kind;
    node->textsOnDemand = texts == nullptr;
    if (texts) {
        node->texts = *texts;
        // Stored texts are padded to the present number of columns. Columns appended later do not
        // lengthen them; cellText() reads the missing entries as empty.
        const int cols = std::max(1, columnCount());
        while (node->texts.size() < cols)
            node->texts.append(QString());
    }
    TVirtualNode *raw = node.get();
    // A position outside the existing rows means append. With 5 children, at = 2 inserts before
    // the third child, while at = -1 and at = 5 both give row 5.
    const int row = at >= 0 && at < p->childCount() ? at : p->childCount();
    raw->position = row;
    // Qt must hear of the rows before the list changes, and endInsertRows() must follow once the
    // positions are right again. Views may query the model as soon as it is sent.
    if (!m_bulk)
        beginInsertRows(indexOf(p), row, row);
    p->children.insert(p->children.begin() + row, std::move(node));
    // Each later sibling moves down by one, so its stored position is renewed. When appending, the
    // loop has nothing to do, which keeps long loads cheap; inserting at the front touches every
    // sibling.
    for (int i = row + 1; i < p->childCount(); ++i)
        p->children[size_t(i)]->position = i;
    ++m_totalCount;
    if (!m_bulk)
        endInsertRows();
    return raw;
}

namespace {
int countNodes(const TVirtualNode *node)
{
    // The node counts itself and everything below it, so a group with two leaves gives 3.
    // deleteNode() takes this off the total, as erasing a node removes its whole subtree.
    int n = 1;
    for (const auto &c : node->children)
        n += countNodes(c.get());
    return n;
}
} // namespace

void TKLTreeModel::deleteNode(TVirtualNode *node)
{
    if (!node || node == m_root.get() || !node->parent)
        return;
    TVirtualNode *p = node->parent;
    const int row = node->index();
    if (row < 0)
        return;
    if (!m_bulk)
        beginRemoveRows(indexOf(p), row, row);
    // The subtree is counted before the erase, because the parent's list owns the node and erasing
    // it frees the node with all its descendants. Pointers to any of them are invalid afterwards.
    m_totalCount -= countNodes(node);
    p->children.erase(p->children.begin() + row);
    for (int i = row; i < p->childCount(); ++i)
        p->children[size_t(i)]->position = i;
    if (!m_bulk)
        endRemoveRows();
}

void TKLTreeModel::moveNode(TVirtualNode *node, TVirtualNode *newParent)
{
    if (!node || node == m_root.get() || !node->parent)
        return;
    TVirtualNode *to = newParent ? newParent : m_root.get();
    // A target inside the moved node is refused: hanging a node below its own descendant would cut
    // the whole subtree off from the root.
    if (KLVirtualNodeWithin(to, node))
        return;
    TVirtualNode *from = node->parent;
    const int row = node->index();
    if (row < 0)
        return;
    // The destination is counted before the node is detached, as beginMoveRows() expects. Of 4
    // children, moving row 1 to the end gives dest 4, and the node ends up in row 3.
    const int dest = to->childCount();
    // The node is already the last child, so nothing would change. Qt also refuses this move: with
    // 4 children, row 3 and dest 4, the destination is the place directly behind the source row.
    if (from == to && row == dest - 1)
        return;
    if (!m_bulk)
        beginMoveRows(indexOf(from), row, row, indexOf(to), dest);
    // The node object itself is handed over, so pointers to it and to its children stay valid, and
    // the total count stays as it is.
    KLAppendVirtualNode(to, KLDetachVirtualNode(node));
    if (!m_bulk)
        endMoveRows();
}

void TKLTreeModel::clear()
{
    // All nodes are freed here, so no PVirtualNode taken earlier may be used afterwards. Inside a
    // bulk phase the reset is already open and must not be started a second time.
    if (!m_bulk)
        beginResetModel();
    m_root->children.clear();
    m_totalCount = 0;
    if (!m_bulk)
        endResetModel();
}

void TKLTreeModel::setText(TVirtualNode *node, int column, const QString &text)
{
    if (!node || column < 0)
        return;
    if (node->textsOnDemand) {
        // a text set by hand is kept: the node keeps all its texts from now on
        QStringList texts;
        for (int c = 0; c < columnCount(); ++c)
            texts.append(cellText(node, c));
        // The texts are collected first and the flag is changed last, because cellText() asks the
        // hook only as long as the node is marked as on demand.
        node->texts = std::move(texts);
        node->textsOnDemand = false;
    }
    // A text may be set beyond the texts the node has; the gap is filled with empty entries.
    // Setting column 4 of a node with two texts adds entries 2, 3 and 4.
    while (node->texts.size() <= column)
        node->texts.append(QString());
    node->texts[column] = text;
    if (!m_bulk) {
        const QModelIndex i = indexOf(node, column);
        Q_EMIT dataChanged(i, i);
    }
}

void TKLTreeModel::setImageIndex(TVirtualNode *node, int column, int image)
{
    if (!node || column < 0)
        return;
    // one allocation per node: the pictures of a row's other columns follow
    if (node->imageIndexes.size() <= qsizetype(column))
        node->imageIndexes.resize(std::max(qsizetype(column) + 1, qsizetype(m_columns.size())), -1);
    // The entries added by the resize hold -1, which data() reads as no picture, so only this
    // column gets one.
    node->imageIndexes[column] = image;
    if (!m_bulk) {
        const QModelIndex i = indexOf(node, column);
        Q_EMIT dataChanged(i, i);
    }
}

void TKLTreeModel::setCheckState(TVirtualNode *node, TCheckState state)
{
    if (!node)
        return;
    // Only the state and the repaint are handled here. The check event belongs to
    // TqvKLCustomTree::SetCheckState(), so code that calls the model directly raises none.
    node->checkState = state;
    nodeChanged(node);
}

void TKLTreeModel::setCheckType(TVirtualNode *node, TCheckType type)
{
    if (!node)
        return;
    node->checkType = type;
    nodeChanged(node);
}

void TKLTreeModel::nodeChanged(TVirtualNode *node)
{
    // Without columns there is no first and last cell to report, so nothing is sent.
    if (!node || m_bulk || columnCount() == 0)
        return;
    Q_EMIT dataChanged(indexOf(node, 0), indexOf(node, columnCount() - 1));
}

int TKLTreeModel::appendColumn(const TKLTreeColumn &column)
{
    // The returned number is the logical index. It stays the same when the user drags the column
    // to another place, and the tree's column methods take it.
    const int i = columnCount();
    beginInsertColumns(QModelIndex(), i, i);
    m_columns.push_back(column);
    endInsertColumns();
    return i;
}

void TKLTreeModel::removeAllColumns()
{
    if (m_columns.empty())
        return;
    // Only the columns go; the nodes and their texts stay.
    beginRemoveColumns(QModelIndex(), 0, columnCount() - 1);
    m_columns.clear();
    endRemoveColumns();
}

TKLTreeColumn *TKLTreeModel::column(int index)
{
    if (index < 0 || index >= columnCount())
        return nullptr;
    // The pointer leads into the model's own column list, so it must not be kept over
    // removeAllColumns().
    return &m_columns[size_t(index)];
}

void TKLTreeModel::columnChanged(int index)
{
    if (index >= 0 && index < columnCount())
        Q_EMIT headerDataChanged(Qt::Horizontal, index, index);
}

namespace {
void sortLevel(const TKLTreeModel &model, TVirtualNode *node, int column, Qt::SortOrder order,
               const QCollator &collator)
{
    auto textOf = [&model, column](const std::unique_ptr<TVirtualNode> &n) { return model.cellText(n.get(), column); };
    auto &children = node->children;
    // The hook answers in the ascending sense: negative, zero or positive. For a descending sort
    // the sign is turned here, so a hook that wants certain rows first in both directions has to
    // turn its own answer by the order it is given.
    if (children.size() > 1 && model.compareHook) {
        std::stable_sort(children.begin(), children.end(),
                         [&](const std::unique_ptr<TVirtualNode> &a, const std::unique_ptr<TVirtualNode> &b) {
                             const int r = model.compareHook(a.get(), b.get(), column, order);
                             // Both branches are strict comparisons, so equal rows are equal in
                             // either direction. Together with the stable sort they keep their
                             // former order: sorting by name and then by client leaves the names
                             // sorted within each client.
                             return order == Qt::AscendingOrder ? r < 0 : r > 0;
                         });
    } else if (children.size() > 1) {
        // One sort key per node, made once: comparing keys is far cheaper than
        // collating the two texts again in every comparison.
        std::vector<QCollatorSortKey> keys;
        keys.reserve(children.size());
        for (const auto &c : children)
            keys.push_back(collator.sortKey(textOf(c)));
        std::vector<size_t> orderOf(children.size());
        // Row numbers are sorted rather than nodes, so that each key stays at the place of its
        // node. For the texts C, A, B the result is 1, 2, 0.
        std::iota(orderOf.begin(), orderOf.end(), size_t(0));
        std::stable_sort(orderOf.begin(), orderOf.end(), [&](size_t a, size_t b) {
            const int r = keys[a].compare(keys[b]);
            return order == Qt::AscendingOrder ? r < 0 : r > 0;
        });
        std::vector<std::unique_ptr<TVirtualNode>> sorted;
        sorted.reserve(children.size());
        for (size_t i : orderOf)
            sorted.push_back(std::move(children[i]));
        // Only the owning pointers changed places; the nodes keep their addresses, so PVirtualNode
        // values held elsewhere stay valid.
        children = std::move(sorted);
    }
    int position = 0;
    for (auto &c : node->children) {
        // The positions must follow the new order, since the model takes a node's row from them.
        // The children are then sorted by the same column, so every level of the tree ends up
        // sorted.
        c->position = position++;
        sortLevel(model, c.get(), column, order, collator);
    }
}
} // namespace

void TKLTreeModel::sortNodes(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // German rules without regard to case, and digits compared as numbers: "Projekt 2" comes
    // before "Projekt 10".
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    if (!m_bulk)
        Q_EMIT layoutAboutToBeChanged();
    // The list is taken after layoutAboutToBeChanged, because views create persistent indexes of
    // their own in answer to that signal. Inside a bulk phase the later reset drops such indexes
    // anyway.
    const QModelIndexList before = m_bulk ? QModelIndexList() : persistentIndexList();
    std::vector<std::pair<TVirtualNode *, int>> remembered;
    for (const QModelIndex &i : before)
        remembered.emplace_back(nodeOf(i), i.column());
    sortLevel(*this, m_root.get(), column, order, collator);
    if (!m_bulk) {
        QModelIndexList after;
        // A persistent index stores a row, which the sort has changed. Each new index is therefore
        // made from the remembered node, in the same sequence as the old list. Selection, focus
        // and open groups hang on these indexes and would otherwise jump to other rows.
        for (const auto &[node, col] : remembered)
            after.append(indexOf(node, col));
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged();
    }
}

// ---- TKLVTHeader --------------------------------------------------------------

TKLVTHeader::TKLVTHeader(TqvKLCustomTree *tree) : QHeaderView(Qt::Horizontal, tree), m_tree(tree)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setSortIndicatorShown(true);
    setStretchLastSection(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMinimumSectionSize(10);
    // Section -1 means that no column carries the sort mark yet.
    setSortIndicator(-1, Qt::AscendingOrder);
    // the view flips the indicator itself on a click: that is undone, the
    // tree's click handling decides
    connect(this, &QHeaderView::sortIndicatorChanged, this, [this](int, Qt::SortOrder) {
        // The flag is set only while a left-button release is handled. Sort marks set by code, as
        // in SetSortColumn(), therefore stand.
        if (!m_undoFlip)
            return;
        m_undoFlip = false;
        // Putting the mark back would send sortIndicatorChanged again; the blocker keeps the
        // restored mark from being reported as a change.
        const QSignalBlocker block(this);
        setSortIndicator(m_savedSortSection, m_savedSortOrder);
    });
    connect(this, &QHeaderView::sectionClicked, this, [this](int column) {
        m_undoFlip = false;
        // Qt reports a section click from within the release, after it has flipped the mark. By
        // then the old mark is back, and only a left click is passed on to the tree.
        if (m_leftRelease)
            Q_EMIT columnClicked(column);
    });
}

void TKLVTHeader::mousePressEvent(QMouseEvent *event)
{
    // The widths are noted by logical index, so that the release can tell the columns the mouse
    // resized from those the tree fits by itself.
    m_widthsAtPress.clear();
    for (int i = 0; i < count(); ++i)
        m_widthsAtPress.append(sectionSize(i));
    QHeaderView::mousePressEvent(event);
}

void TKLVTHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // Mark and button have to be noted before the base class handles the release, as it flips the
    // mark and sends the click from within that call.
    m_savedSortSection = sortIndicatorSection();
    m_savedSortOrder = sortIndicatorOrder();
    m_leftRelease = event->button() == Qt::LeftButton;
    m_undoFlip = m_leftRelease;
    QHeaderView::mouseReleaseEvent(event);
    m_undoFlip = false;
    m_leftRelease = false;
    // what the mouse changed between press and release is the user's width
    QList<int> resized;
    // Hidden columns are left out, as their size says nothing about a drag. If the widths at the
    // press were 80 and 120 and are now 80 and 150, only column 1 is reported.
    for (int i = 0; i < count() && i < m_widthsAtPress.size(); ++i)
        if (!isSectionHidden(i) && sectionSize(i) != m_widthsAtPress.at(i))
            resized.append(i);
    m_widthsAtPress.clear();
    if (!resized.isEmpty())
        Q_EMIT columnsResizedByUser(resized);
}

int TKLVTHeader::CaptionRoom(int logicalIndex, int sectionWidth, bool sortMark) const
{
    // The measuring here must stay in step with paintSection(), or captions are cut although they
    // fit. A section of 100 pixels without picture and mark leaves 92 for the caption; a 16-pixel
    // picture takes another 16 + 4, which leaves 72.
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = QRect(0, 0, sectionWidth, height());
    opt.section = logicalIndex;
    const bool icon = model() && !model()->headerData(logicalIndex, Qt::Horizontal, Qt::DecorationRole).isNull();
    // the label as paintSection lays it out: 4 pixels in on either side, left
    // of the sort mark
    QRect label = opt.rect.adjusted(4, 0, -4, 0);
    if (sortMark) {
        // Qt's names run the other way round: SortDown is the mark for ascending order.
        // paintSection() uses the same pairing.
        opt.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                         : QStyleOptionHeader::SortUp;
        const QRect arrow = style()->subElementRect(QStyle::SE_HeaderArrow, &opt, this);
        if (arrow.isValid())
            label.setRight(std::min(label.right(), arrow.left() - 2));
    }
    int room = label.width();
    if (icon)
        room -= style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 4;
    return std::max(0, room);
}

QString TKLVTHeader::ShownCaption(int logicalIndex, int sectionWidth) const
{
    const QString caption = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    // A caption wider than its section ends in "…" on the right, whatever its
    // alignment (centred or right-aligned it would lose its start instead).
    const bool sortMark = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
    return fontMetrics().elidedText(caption, Qt::ElideRight, CaptionRoom(logicalIndex, sectionWidth, sortMark));
}

int TKLVTHeader::CaptionWidth(int logicalIndex) const
{
    const QString caption = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    // what a wide section keeps beside its caption (with room for the sort
    // mark, which a click may bring), and the caption
    constexpr int wide = 10000;
    // The difference between a very wide section and its room is what margins, picture and sort
    // mark take. Without the last two that is 8 pixels, so a caption of 60 pixels needs 8 + 60 + 1
    // = 69. The mark is counted for each column, so the width holds when a click moves it there.
    return wide - CaptionRoom(logicalIndex, wide, isSortIndicatorShown()) + fontMetrics().horizontalAdvance(caption) + 1;
}

QList<TColor> TKLVTHeader::GradientColors()
{
    const TColor top = KLTreeHeaderColor();
    return {top, ScaleColorBrightnessClamped(top, 0.9)};
}

void TKLVTHeader::paintEvent(QPaintEvent *event)
{
    {
        // The whole viewport is filled first, so the strip right of the last section has the same
        // colours. The inner block ends this painter before the base class opens its own, as a
        // widget takes only one active painter at a time.
        QPainter p(viewport());
        GradientFillRect(p, viewport()->rect(), gtVertical, GradientColors());
    }
    QHeaderView::paintEvent(event);
}

void TKLVTHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    painter->save();
    // The style's own section background is not drawn at all; only its label and arrow are drawn
    // further down, so that the gradient stays visible.
    GradientFillRect(*painter, rect, gtVertical, GradientColors());
    // the dividing line at the right and the bottom edge
    const QColor line = KLColorFromStored(ScaleColorBrightnessClamped(KLTreeHeaderColor(), 0.75));
    painter->setPen(line);
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.state |= QStyle::State_Enabled;
    opt.text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    const QVariant align = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole)
                                   : QVariant();
    opt.textAlignment = align.isValid() ? align.value<Qt::Alignment>() : defaultAlignment();
    const QVariant icon = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DecorationRole)
                                  : QVariant();
    opt.icon = icon.value<QIcon>();
    opt.iconAlignment = Qt::AlignVCenter;
    opt.sortIndicator = QStyleOptionHeader::None;
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        opt.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                         : QStyleOptionHeader::SortUp;
    opt.palette.setColor(QPalette::ButtonText, palette().color(QPalette::WindowText));
    // The label gets its own copy because its rectangle shrinks. The other one keeps the full
    // section, from which the style works out where the arrow goes, both here and when the arrow
    // is drawn.
    QStyleOptionHeader label = opt;
    label.rect = rect.adjusted(4, 0, -4, 0);
    if (opt.sortIndicator != QStyleOptionHeader::None) {
        const QRect arrow = style()->subElementRect(QStyle::SE_HeaderArrow, &opt, this);
        if (arrow.isValid())
            label.rect.setRight(std::min(label.rect.right(), arrow.left() - 2));
    }
    label.text = ShownCaption(logicalIndex, rect.width());
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    if (opt.sortIndicator != QStyleOptionHeader::None) {
        QStyleOptionHeader arrow = opt;
        arrow.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &opt, this);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
    }
    painter->restore();
}

void TKLVTHeader::contextMenuEvent(QContextMenuEvent *event)
{
    Q_EMIT columnChooserRequested(event->globalPos());
    event->accept();
}

// ---- TKLTreeDelegate ----------------------------------------------------------

TKLTreeDelegate::TKLTreeDelegate(TqvKLCustomTree *tree) : QStyledItemDelegate(tree), m_tree(tree) {}

QRect TKLTreeDelegate::CheckboxRect(const QRect &cell)
{
    // The box is at most 14 pixels wide and sits 2 pixels from the left edge, centred in height. A
    // cell 21 pixels high gives a side of 14 and a top offset of 3; one of 10 pixels gives a side
    // of 6. Painting offsets, width calculation and the click test use this rectangle.
    const QRect inner = cell.adjusted(2, 2, -2, -2);
    const int side = std::max(0, std::min(inner.height(), 14));
    return QRect(inner.left(), cell.top() + (cell.height() - side) / 2, side, side);
}

bool TKLTreeDelegate::ShowsCheckbox(const QModelIndex &index) const
{
    // Three things must agree: the node has a check type, the tree has the option, and the cell
    // lies in the main column. DisplayStatus() sets that column to the first visible one, so the
    // box moves along when columns are dragged.
    const TVirtualNode *node = m_tree->NodeOfIndex(index);
    return node && node->checkType != ctNone && m_tree->HasOption(klopCheckboxSupport) &&
           index.column() == m_tree->MainColumn();
}

void TKLTreeDelegate::SetCellImage(QStyleOptionViewItem *option, const TKLImageList *list, int image)
{
    // An image number outside the list clears the picture and its feature flag; with the flag left
    // on, the style would still keep room for a picture.
    if (list && image >= 0 && image < list->count()) {
        option->icon = list->icon(image);
        option->decorationSize = QSize(list->width(), list->height());
        option->features |= QStyleOptionViewItem::HasDecoration;
    } else {
        option->icon = QIcon();
        option->features &= ~QStyleOptionViewItem::HasDecoration;
    }
}

bool TKLTreeDelegate::EndEditOnF2(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor || event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F2)
        return false;
    // The data is committed before the editor is closed, because commitData reads from the editor.
    // NoHint keeps the view from opening the next cell, and the returned true stops the key from
    // travelling on.
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void TKLTreeDelegate::PaintRowBackground(QPainter *painter, const QRect &row, const QModelIndex &index) const
{
    const TVirtualNode *node = m_tree->NodeOfIndex(index);
    if (!node || !m_tree->HasOption(klopAlternatingColors))
        return;
    // The stripes follow the position among the siblings, not the row on the screen, so each group
    // starts anew: leaves 0, 2 and 4 are tinted, 1 and 3 are not. Nodes with children stay plain.
    if (!node->hasChildren() && node->index() % 2 == 0)
        painter->fillRect(row, KLColorFromStored(KLTreeAlternatingColor()));
}

TKLCellLook TKLTreeDelegate::CellLook(const QModelIndex &index, bool selected) const
{
    // The plain look. The measuring code (ContentWidth(), RowDrawWidths(), WidestCells()) passes
    // selected as false, while paint() passes the real state. A look whose width depends on the
    // selection would be drawn wider or narrower than it was measured.
    Q_UNUSED(index);
    Q_UNUSED(selected);
    return {};
}

std::optional<QString> TKLTreeDelegate::CellHint(const QModelIndex &index) const
{
    // No value means that the cell has no hint of its own, so helpEvent() goes on to the tip for
    // shortened texts. An empty text counts as an answer and suppresses that tip.
    Q_UNUSED(index);
    return std::nullopt;
}

bool TKLTreeDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip) {
        if (const std::optional<QString> hint = CellHint(index)) {
            QToolTip::showText(event->globalPos(), *hint, view);
            return true;
        }
        // a text cut short (a column that gave way) shows whole in its tip
        if (m_tree->CellCutShort(index)) {
            QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QStyleOptionViewItem TKLTreeDelegate::LookOption(const QStyleOptionViewItem &option, const TKLCellLook &look) const
{
    // The changes are made on a copy and last until the drawing: initStyleOption() replaces font
    // and text colour only when the model answers the font or foreground role, which TKLTreeModel
    // does not.
    QStyleOptionViewItem opt = option;
    if (look.bold)
        opt.font.setBold(true);
    if (look.italic)
        opt.font.setItalic(true);
    if (look.underline)
        opt.font.setUnderline(true);
    if (look.strikeOut)
        opt.font.setStrikeOut(true);
    if (look.color.isValid())
        opt.palette.setColor(QPalette::Text, look.color);
    // On the selection colour the text keeps its colour only where it stays
    // readable there (grey sums or red warnings on blue would not).
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        opt.palette.setColor(group, QPalette::HighlightedText,
                             KLReadableOnSelection(look.color, opt.palette.color(group, QPalette::Highlight),
                                                   opt.palette.color(group, QPalette::HighlightedText)));
    return opt;
}

namespace {

QFont suffixFont(const TqvKLCustomTree &tree, const TKLCellLook &look)
{
    // The suffix font is built from the tree's font name and small size, not from the cell's font,
    // so bold or italic text has a plain suffix. ContentWidth() measures with the same font, which
    // keeps the two in step.
    QFont small(tree.GetFontName());
    small.setPointSize(tree.GetFontSizeSmall() + look.suffixLarger);
    return small;
}

QColor suffixColor(const QStyleOptionViewItem &opt, const TKLCellLook &look)
{
    // Grey is the default. On a selected row the colour is checked against the highlight of the
    // active or inactive window, as the two may differ.
    const QColor color = look.suffixColor.isValid() ? look.suffixColor : QColor(128, 128, 128);
    if (!opt.state.testFlag(QStyle::State_Selected))
        return color;
    const QPalette::ColorGroup group = opt.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    return KLReadableOnSelection(color, opt.palette.color(group, QPalette::Highlight),
                                 opt.palette.color(group, QPalette::HighlightedText));
}

} // namespace

void TKLTreeDelegate::PaintSuffix(QPainter *painter, const QStyleOptionViewItem &opt, const QModelIndex &index,
                                  const TKLCellLook &look) const
{
    // where the style puts the text: after the check box and the picture, if any
    QStyleOptionViewItem item = opt;
    // This fills in text and picture from the model, which the option passed in does not hold yet;
    // the style needs both to tell where the text starts.
    initStyleOption(&item, index);
    item.font = opt.font;
    if (ShowsCheckbox(index))
        item.rect.setLeft(item.rect.left() + CheckboxRect(QRect(0, 0, opt.rect.height(), opt.rect.height())).right() + 3);
    const QRect textRect = m_tree->style()->subElementRect(QStyle::SE_ItemViewItemText, &item, m_tree);
    // The suffix starts 8 pixels behind the text: with the text at 24 and 60 pixels wide it is
    // drawn from 92 on. The width handed to drawText() is cut at the cell's right edge and cannot
    // become negative.
    const int x = textRect.left() + QFontMetrics(item.font).horizontalAdvance(item.text) + 8;
    painter->save();
    painter->setFont(suffixFont(*m_tree, look));
    painter->setPen(suffixColor(opt, look));
    painter->drawText(QRect(x, opt.rect.top(), std::max(0, opt.rect.right() - x), opt.rect.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, look.suffix);
    painter->restore();
}

void TKLTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // a caption to the left runs over this empty cell; a caption reaches over
    // the empty cells to its right
    const int drawWidth = m_tree->CellDrawWidth(index);
    // A width of 0 means that a neighbour's caption is drawn over this cell; painting here would
    // wipe part of it out.
    if (drawWidth <= 0)
        return;
    const TKLCellLook look = CellLook(index, option.state.testFlag(QStyle::State_Selected));
    QStyleOptionViewItem opt = LookOption(option, look);
    // The reach is what the cell gets beyond its own column. A column of 80 pixels with a drawing
    // width of 200 reaches 120 further, to the right as a rule, and to the left only for a
    // right-aligned text whose look allows it.
    const int reach = std::max(0, drawWidth - m_tree->ColumnWidth(index.column()));
    if (look.spansLeft && rightAligned(index))
        opt.rect.setLeft(opt.rect.left() - reach);
    else
        opt.rect.setWidth(opt.rect.width() + reach);
    // the list draws its marks in the room at the edges
    opt.rect.setRight(opt.rect.right() - look.markRoom);
    opt.rect.setLeft(opt.rect.left() + look.markRoomLeft);
    if (ShowsCheckbox(index)) {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        painter->save();
        // The box is drawn in coordinates that start at the cell's corner. That is why the cell's
        // left edge, read after the call, is added to the option's left edge to get where the text
        // begins.
        painter->translate(opt.rect.topLeft());
        QRect cell(0, 0, opt.rect.width(), opt.rect.height());
        const bool checked = node->checkState == csCheckedNormal || node->checkState == csCheckedPressed;
        const bool mixed = node->checkState == csMixedNormal || node->checkState == csMixedPressed;
        // filled for checked, lighter for mixed, an empty box for unchecked
        const TColor base = KLColorToStored(m_tree->palette().color(QPalette::Highlight));
        const TColor empty = KLColorToStored(m_tree->palette().color(QPalette::Base));
        const TColor color = checked ? base : mixed ? ScaleColorBrightnessClamped(base, 1.6) : empty;
        TqvKLCustomTree::DrawCheckbox(*painter, cell, color, checked || mixed);
        painter->restore();
        // PaintSuffix() adds the room of the check box itself, so it gets the rectangle from
        // before the text was moved; otherwise the box would be counted twice.
        const QStyleOptionViewItem whole = opt;
        opt.rect.setLeft(opt.rect.left() + cell.left());
        QStyledItemDelegate::paint(painter, opt, index);
        if (!look.suffix.isEmpty())
            PaintSuffix(painter, whole, index, look);
        return;
    }
    const QVariant align = index.data(Qt::TextAlignmentRole);
    if (!look.suffix.isEmpty() && align.isValid() && (Qt::Alignment(align.toInt()) & Qt::AlignRight)) {
        // a right-aligned text leaves the room of its suffix at the right edge
        const int room = 8 + QFontMetrics(suffixFont(*m_tree, look)).horizontalAdvance(look.suffix);
        // The first pass draws the cell without its text: background, picture and focus frame over
        // the full width.
        QStyleOptionViewItem whole = opt;
        initStyleOption(&whole, index);
        whole.text.clear();
        m_tree->style()->drawControl(QStyle::CE_ItemViewItem, &whole, painter, m_tree);
        QStyleOptionViewItem text = opt;
        initStyleOption(&text, index);
        // The second pass draws only the text, ending where the suffix's room begins. Picture and
        // focus state are taken off so that they do not appear twice. With the right edge at 200
        // and a suffix of 30 pixels, the room is 38, the text ends at 162 and the suffix starts at
        // 170.
        text.rect.setRight(opt.rect.right() - room);
        text.icon = QIcon();
        text.features &= ~QStyleOptionViewItem::HasDecoration;
        text.state &= ~QStyle::State_HasFocus;
        m_tree->style()->drawControl(QStyle::CE_ItemViewItem, &text, painter, m_tree);
        painter->save();
        painter->setFont(suffixFont(*m_tree, look));
        painter->setPen(suffixColor(opt, look));
        painter->drawText(QRect(opt.rect.right() - room + 8, opt.rect.top(), room - 8, opt.rect.height()),
                          Qt::AlignVCenter | Qt::AlignLeft, look.suffix);
        painter->restore();
        return;
    }
    QStyledItemDelegate::paint(painter, opt, index);
    if (!look.suffix.isEmpty())
        PaintSuffix(painter, opt, index, look);
}

// A picture or a check box makes a cell count as filled even without text, so a neighbour's
// caption does not run over it.
bool TKLTreeDelegate::ShowsNothing(const QModelIndex &index) const
{
    // (the lists give an empty cell a blank)
    return index.data(Qt::DisplayRole).toString().trimmed().isEmpty() && index.data(Qt::DecorationRole).isNull()
           && !ShowsCheckbox(index);
}

int TKLTreeDelegate::ContentWidth(const QModelIndex &index) const
{
    // This adds up what paint() will use, so changes to either have to be made in both. The width
    // covers the content only; the indentation of the tree column is added by CellNeed().
    const TKLCellLook look = CellLook(index, false);
    QStyleOptionViewItem opt = LookOption(m_tree->ViewItemOption(), look);
    initStyleOption(&opt, index);
    // the style's margins and picture beside the text: what a very wide cell
    // leaves of its width for the text
    constexpr int wide = 100000;
    opt.rect = QRect(0, 0, wide, m_tree->DefaultNodeHeight());
    // the text's whole room (else the style sizes the rectangle to the text)
    opt.showDecorationSelected = true;
    const QStyle *style = m_tree->style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, m_tree);
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tree) + 1;
    // What the style leaves free of a huge cell gives the fixed part. If it keeps 20 pixels for
    // picture and spacing, the margin is 3 and the text 60 pixels wide, the result is 20 + 6 + 60
    // + 1 = 87.
    int width = wide - text.width() + 2 * textMargin + QFontMetrics(opt.font).horizontalAdvance(opt.text) + 1;
    if (!look.suffix.isEmpty())
        width += 8 + QFontMetrics(suffixFont(*m_tree, look)).horizontalAdvance(look.suffix);
    if (ShowsCheckbox(index))
        width += CheckboxRect(QRect(0, 0, opt.rect.height(), opt.rect.height())).right() + 3;
    return width + look.markRoom + look.markRoomLeft;
}

QSize TKLTreeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The height is the same for every cell whatever it holds, as the view runs with uniform row
    // heights and takes one row's height for all.
    s.setHeight(m_tree->DefaultNodeHeight());
    if (ShowsCheckbox(index))
        s.setWidth(s.width() + CheckboxRect(QRect(0, 0, s.height(), s.height())).right() + 3);
    return s;
}

bool TKLTreeDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    // The release inside the box toggles, not the press. A mixed state counts as not checked and
    // becomes checked. The change goes through SetCheckState() of the tree so that the check event
    // is raised, and the returned true keeps the base class from handling the click as well.
    if (event->type() == QEvent::MouseButtonRelease && ShowsCheckbox(index)) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::LeftButton && CheckboxRect(option.rect).contains(me->position().toPoint())) {
            TVirtualNode *node = m_tree->NodeOfIndex(index);
            const bool checked = node->checkState == csCheckedNormal || node->checkState == csCheckedPressed;
            m_tree->SetCheckState(node, checked ? csUncheckedNormal : csCheckedNormal);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---- TqvKLCustomTree: construction --------------------------------------------

TqvKLCustomTree::TqvKLCustomTree(QWidget *parent) : QTreeView(parent)
{
    // Model, header and delegate are children of the tree and are freed by Qt with it. They are
    // created first because the connections below refer to them.
    m_model = new TKLTreeModel(this);
    m_header = new TKLVTHeader(this);
    setHeader(m_header);
    setModel(m_model);
    m_delegate = new TKLTreeDelegate(this);
    setItemDelegate(m_delegate);

    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    setRootIsDecorated(true);
    // the view does not sort by itself; the header stays clickable and shows the sort mark
    setSortingEnabled(false);
    // setSortingEnabled(false) also makes the header unclickable and hides its sort mark, so both
    // have to be switched on again after it.
    m_header->setSectionsClickable(true);
    m_header->setSortIndicatorShown(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    // A double click opens the record through ExecuteActionEdit(), so it must not open or close
    // the group too.
    setExpandsOnDoubleClick(false);
    setAutoScrollMargin(16);

    FOptions = KLDefaultTreeOptions();
    // As soon as this map has an entry, IsButtonAllowed() admits only the tags listed as true.
    // Trees that want further buttons must add them here; an empty map would admit all of them.
    VisibleButtons = {{200, true}};
    VisibilityCheckRightAll = QStringLiteral("{A7668ECE-1613-4022-9A9C-0018AC108697}");
    VisibilityCheckRightWorkgroup = QStringLiteral("{725BEECE-DEFB-46E0-B765-1A60898389C9}");

    pgLoading = new TQVProgressCircle(viewport());
    pgLoading->hide();
    QPalette pal = pgLoading->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pgLoading->setPalette(pal);

    m_defaultNodeHeight = std::max(21, ScaleByDpi(QFontMetrics(font()).height() + 4, this));

    connect(m_header, &TKLVTHeader::columnClicked, this, [this](int column) { HeaderClick(column); });
    connect(m_header, &TKLVTHeader::columnChooserRequested, this,
            [this](const QPoint &pos) { ShowHeaderPopupmenu(pos); });
    connect(m_header, &QHeaderView::sectionMoved, this, [this](int, int, int) {
        // While the header is being built, moved sections are not the user's doing; saving then
        // would store a half-built column order.
        if (CreatingHeader)
            return;
        DisplayStatus();
        WriteUserparams(QString(), 0);
    });
    connect(m_header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        TKLTreeColumn *c = m_model->column(column);
        // Hiding a section reports size 0. It is ignored, so the stored width survives and
        // SetColumnVisible() can bring it back.
        if (!c || m_header->isSectionHidden(column) || size <= 0)
            return;
        // The upper limit is raised to the lower one where needed, as std::clamp requires ordered
        // limits: minWidth 50 with maxWidth 0 gives exactly 50.
        const int clamped = std::clamp(size, c->minWidth, std::max(c->minWidth, c->maxWidth));
        c->width = clamped;
        // The correction runs this handler a second time, now with a size inside the limits, so it
        // ends there. The auto-size column is left alone because the view stretches it and would
        // set its size again.
        if (clamped != size && m_autoSizeIndex != column)
            m_header->resizeSection(column, clamped);
    });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &i) {
        // The node carries its own copy of the expansion state. A model reset makes the view
        // forget it, and EndBulkLoad() sets it again from here.
        if (TVirtualNode *n = NodeOfIndex(i))
            n->expanded = true;
        ScheduleFitColumnWidths();
        RefreshStatusAfterChange();   // "Zu" and "Auf" follow the open groups
    });
    // The columns take their first widths from what the tree shows.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ScheduleFitColumnWidths(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { ScheduleFitColumnWidths(); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { ScheduleFitColumnWidths(); });
    // What the user dragged stays: such a column is no longer fitted.
    connect(m_header, &TKLVTHeader::columnsResizedByUser, this, [this](const QList<int> &columns) {
        for (const int column : columns)
            if (TKLTreeColumn *c = m_model->column(column)) {
                c->userWidth = true;
                c->givenWay = 0;   // the user's width stands as it is
            }
        FitColumnsToRoom();
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &i) {
        // No fit is scheduled on closing, as it brings no new rows to measure.
        if (TVirtualNode *n = NodeOfIndex(i))
            n->expanded = false;
        RefreshStatusAfterChange();
    });

    CheckItemsThread = std::make_unique<TCheckItemsThread>(this, 1000);
}

TqvKLCustomTree::~TqvKLCustomTree()
{
    // The flag comes first: the steps below still trigger handlers, and those return early once it
    // is set. The check thread is stopped next because it holds a pointer to this tree. The user's
    // settings are written before the columns are removed, as there would be no columns left to
    // save afterwards.
    m_destroying = true;
    if (CheckItemsThread)
        CheckItemsThread->Stop();
    CheckItemsThread.reset();
    RemoveEscapeFilter();
    WriteUserparams(QString(), 0);
    m_model->removeAllColumns();
}

void TqvKLCustomTree::Loaded()
{
    m_model->removeAllColumns();
    QFont f = font();
    f.setFamily(GetFontName());
    setFont(f);
    QFont hf = m_header->font();
    hf.setFamily(GetFontName());
    m_header->setFont(hf);
    ApplyToolbarFonts();
    // HeaderHeight keeps the unscaled height. ScaleRowHeights() scales from it before each read,
    // so the result does not grow from read to read.
    HeaderHeight = std::max(21, QFontMetrics(font()).height());
    SetHeaderPixelHeight(HeaderHeight);
    if (FInitializeOnLoad)
        Initialize(0);
    m_escapePressed = false;
}

int TqvKLCustomTree::MonitorDpi() const
{
    return GetControlDpi(this);
}

void TqvKLCustomTree::SetDefaultNodeHeight(int height)
{
    m_defaultNodeHeight = std::max(1, height);
    // uniform row heights: the view takes the new height from the delegate
    scheduleDelayedItemsLayout();
}

void TqvKLCustomTree::SetHeaderPixelHeight(int height)
{
    m_header->setFixedHeight(std::max(1, height));
}

void TqvKLCustomTree::ScaleRowHeights()
{
    // The start value is the fixed 21, not the present height, so repeated calls do not add up. As
    // DoBeforeRead() calls this, a row height set earlier is replaced at the next read.
    SetDefaultNodeHeight(ScaleByDpi(21, this));
    SetHeaderPixelHeight(ScaleByDpi(HeaderHeight, this));
}

// ---- Initialize -----------------------------------------------------------------

void TqvKLCustomTree::Initialize(int settingsid)
{
    // A second call with 0 does nothing, so callers such as RunReadCycle() can ask for it freely.
    // A settings number other than 0, or ReInitialize(), runs all steps again.
    if (fIsInitialized && settingsid == 0)
        return;
    if (frmKLIcons())
        SetNodeImages(GetProjectTreeIconList());
    if (!KLHelpSystem())
        FOptions.exclude(klopShowButtonHelp);
    if (FOptions.contains(klopShowButtonHelp))
        VisibleButtons[304] = true;
    // The default mode is worked out only when none is set, so a mode chosen before the first
    // initialization stays.
    if (FVisibilitymode == klvmNotInitialized)
        FVisibilitymode = GetDefaultVisibilitymode();
    {
        const int scale = KLReadUserParam(QStringLiteral("Config"), QStringLiteral("TreeFontScale"), TVariant(1)).toInt();
        // A stored font scale outside the known range is ignored and the present scale stays.
        if (scale >= int(klfsSmall) && scale <= int(klfsBig))
            SetFontScale(TqvKLTreeFontScale(scale));
    }
    // The columns come first. Translate() walks over columns and toolbars and thus has to wait
    // until both exist, and DisplayStatus() leaves at once as long as fIsInitialized is false, so
    // the flag is set just before it.
    CreateHeader();
    ReadColumnTitlesFromIni();
    ReadUserparams(settingsid);
    CreatePopupmenu();
    CreateToolbar();
    AutoSizeToolbars();

    for (QToolBar *tb : {FToolbar.data(), FToolbarFilter.data(), FToolbarViews.data()})
        if (tb)
            tb->update();
    Translate();
    fIsInitialized = true;
    DisplayStatus();
    update();
}

void TqvKLCustomTree::ReInitialize(int settingsid)
{
    fIsInitialized = false;
    Initialize(settingsid);
}

// ---- properties -------------------------------------------------------------------

void TqvKLCustomTree::SetTreeGUID(const QString &value)
{
    // A single blank asks for a new key. An empty value stays empty, and FullCollapse() then
    // stores no expansion state.
    FTreeguid = value == QStringLiteral(" ") ? NewGuidString() : value;
}

void TqvKLCustomTree::SetOptions(const TqvKLTreeOptions &value)
{
    if (FOptions == value)
        return;
    FOptions = value;
    DisplayStatus();
}

void TqvKLCustomTree::SetOption(TqvKLTreeOption option, bool on)
{
    TqvKLTreeOptions o = FOptions;
    if (on)
        o.include(option);
    else
        o.exclude(option);
    SetOptions(o);
}

QFont TqvKLCustomTree::HeaderFont() const
{
    return m_header->font();
}

void TqvKLCustomTree::SetHeaderFont(const QFont &font)
{
    m_header->setFont(font);
}

Qt::SortOrder TqvKLCustomTree::SortDirection() const
{
    return m_header->sortIndicatorOrder();
}

void TqvKLCustomTree::SetSortDirection(Qt::SortOrder order)
{
    // Only the mark in the header changes; the rows stay in their order until something sorts
    // them.
    if (order != m_header->sortIndicatorOrder())
        m_header->setSortIndicator(m_header->sortIndicatorSection(), order);
}

int TqvKLCustomTree::SortColumn() const
{
    const int s = m_header->sortIndicatorSection();
    // A mark outside the present columns reads as -1, so callers need to test only for a negative
    // value.
    return s >= 0 && s < ColumnCount() ? s : -1;
}

void TqvKLCustomTree::SetSortColumn(int column)
{
    m_header->setSortIndicator(column >= 0 && column < ColumnCount() ? column : -1, m_header->sortIndicatorOrder());
}

bool TqvKLCustomTree::GetReadOnly() const
{
    return FReadOnly;
}

void TqvKLCustomTree::SetReadOnly(bool value)
{
    if (value == FReadOnly)
        return;
    FReadOnly = value;
    if (fIsInitialized)
        Initialize(0);
    DisplayStatus();
}

void TqvKLCustomTree::SetInputMessage(const QString &value)
{
    FInputMessage = value;
    // Hosts are told first. If at least one is connected to the signal, the tree shows no band of
    // its own and hides one that is still up, so the message does not appear twice.
    Q_EMIT OnInputMessageChanged();
    // a refusal says why: where no host shows the message, the tree does
    const bool hostShows = isSignalConnected(QMetaMethod::fromSignal(&TqvKLCustomTree::OnInputMessageChanged));
    if (value.isEmpty() || hostShows) {
        if (m_inputMessageBand)
            m_inputMessageBand->hide();
        return;
    }
    if (!m_inputMessageBand) {
        m_inputMessageBand = new QLabel(viewport());
        m_inputMessageBand->setObjectName(QStringLiteral("lbInputMessage"));
        m_inputMessageBand->setWordWrap(true);
        m_inputMessageBand->setMargin(3);
        m_inputMessageBand->setStyleSheet(
            QStringLiteral("QLabel { background: #FFEBEB; color: #800000; border: 1px solid #C08080; }"));
    }
    m_inputMessageBand->setText(value);
    // The text is set before the band is placed, because its height depends on how the text wraps
    // in the viewport's width. resizeEvent() places it again when that width changes.
    placeInputMessageBand();
    m_inputMessageBand->show();
    m_inputMessageBand->raise();
}

void TqvKLCustomTree::placeInputMessageBand()
{
    if (!m_inputMessageBand)
        return;
    const int width = viewport()->width();
    const int height = std::min(viewport()->height(), m_inputMessageBand->heightForWidth(width));
    m_inputMessageBand->setGeometry(0, viewport()->height() - height, width, height);
}

bool TqvKLCustomTree::AreNodesExpanded() const
{
    // The walk covers the whole tree, so an open group inside a closed one counts as well.
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (n->hasChildren() && n->expanded)
            return true;
    return false;
}

bool TqvKLCustomTree::AreAllNodesExpanded() const
{
    // An empty tree counts as not expanded, while a list with rows but without groups counts as
    // fully expanded, since no node speaks against it.
    if (RootNodeCount() == 0)
        return false;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (n->hasChildren() && !n->expanded)
            return false;
    return true;
}

int TqvKLCustomTree::TotalExpandedCount() const
{
    int count = 0;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        count += n->expanded ? 1 + n->childCount() : 1;
    return count;
}

// ---- empty defaults of the introduced operations ---------------------------------

void TqvKLCustomTree::DoBeforeOpenSQL()
{
    Q_EMIT OnBeforeOpenSQL();
}

bool TqvKLCustomTree::DeleteByNrInDB(const QString &)
{
    return false;
}

void TqvKLCustomTree::RestoreExpansionState(const QStringList &) {}

void TqvKLCustomTree::SaveExpansionState(QStringList &) {}

bool TqvKLCustomTree::HasFilter()
{
    return false;
}

bool TqvKLCustomTree::RootNodesHaveChildren() const
{
    for (const auto &c : m_model->root()->children)
        if (c->hasChildren())
            return true;
    return false;
}

QString TqvKLCustomTree::GetFilterTextSimple()
{
    return QString();
}

bool TqvKLCustomTree::IsButtonAllowed(int tag) const
{
    // With the map as the constructor leaves it, tag 200 is allowed and 300 is not. A negative tag
    // passes in any case.
    if (tag < 0 || VisibleButtons.empty())
        return true;
    const auto it = VisibleButtons.find(tag);
    return it != VisibleButtons.end() && it->second;
}

bool TqvKLCustomTree::ExecuteActionDelete(const QString &)
{
    return false;
}

bool TqvKLCustomTree::ExecuteActionEdit(const QString &)
{
    return false;
}

bool TqvKLCustomTree::ExecuteActionNew(QString &)
{
    return false;
}

bool TqvKLCustomTree::ExecuteActionPrint(const QString &, const QString &)
{
    return false;
}

bool TqvKLCustomTree::Print(const QString &, bool)
{
    return false;
}

bool TqvKLCustomTree::PrintThroughHost(QString key)
{
    // A host's handler replaces the tree's own printing entirely. The key is this method's own
    // copy, so a handler that changes it does not touch the caller's text, and one that leaves the
    // result alone reports false.
    if (OnActionPrintClicked) {
        bool result = false;
        OnActionPrintClicked(this, key, result);
        return result;
    }
    return Print(key, true);
}

bool TqvKLCustomTree::Read(const QString &)
{
    return false;
}

void TqvKLCustomTree::DoReadProgress(int position, int maxcount, bool &abortreading, TqvKLReadProgress state)
{
    if (OnReadProgress)
        OnReadProgress(this, position, maxcount, abortreading, state);
}

QString TqvKLCustomTree::ProgressObjectname()
{
    return QString();
}

bool TqvKLCustomTree::ResetFilter()
{
    return false;
}

void TqvKLCustomTree::ItemChanged(TKLItemType, TKLItemChangedState &, const QString &, const QString &,
                                  const TKLItemChangedReceiver *)
{
}

// ---- the read cycle ----------------------------------------------------------------

void TqvKLCustomTree::InstallEscapeFilter()
{
    // The filter sits on the application, not on the tree, so that Escape is noticed wherever the
    // focus is. The flag keeps it from being installed twice.
    if (!m_escapeFilterInstalled && qApp) {
        qApp->installEventFilter(this);
        m_escapeFilterInstalled = true;
    }
    // input that waited before the read (an Escape among it) is discarded
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The flag is cleared after the waiting events have run through the filter; an Escape typed
    // before the read would otherwise stop it at once.
    m_escapePressed = false;
}

void TqvKLCustomTree::RemoveEscapeFilter()
{
    if (m_escapeFilterInstalled && qApp)
        qApp->removeEventFilter(this);
    // The flag goes down before the postponed deletions are sent off; otherwise eventFilter()
    // could hold them back again. The list is emptied in the same step, so each object is released
    // once, and an object that has died meanwhile is skipped.
    m_escapeFilterInstalled = false;
    // what was to go while the list read goes now, from the event loop
    const QList<QPointer<QObject>> pending = std::exchange(m_deleteAfterRead, {});
    if (!m_destroying)
        for (const QPointer<QObject> &object : pending)
            if (object)
                object->deleteLater();
}

bool TqvKLCustomTree::eventFilter(QObject *watched, QEvent *event)
{
    // The read lets pending events through (Escape, the progress); a window
    // closed meanwhile that frees itself, or any widget the list belongs to,
    // is freed after the read, not under the list that still reads.
    if (m_escapeFilterInstalled && IsReading && event->type() == QEvent::DeferredDelete) {
        // The chain starts at the tree itself and climbs through its parents, as deleting any of
        // them would also delete the tree in the middle of its read loop.
        for (const QObject *o = this; o; o = o->parent())
            if (o == watched) {
                m_deleteAfterRead.append(QPointer<QObject>(watched));
                return true;
            }
    }
    if (m_escapeFilterInstalled && IsReading && isUserInputEvent(event->type())) {
        // Escape anywhere in the application asks to abort the read
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        // Press and release of Escape are both swallowed, so no dialog closes because of it, but
        // only the press asks for the abort. The read loop looks at the flag at its next
        // checkpoint.
        if (key && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            if (event->type() == QEvent::KeyPress)
                m_escapePressed = true;
            return true;
        }
        // other input reaches other windows (a progress window stays usable),
        // never the tree's own window while it reads
        if (IsInOwnWindow(watched))
            return true;
    }
    return QTreeView::eventFilter(watched, event);
}

bool TqvKLCustomTree::IsInOwnWindow(const QObject *object) const
{
    // Qt delivers input first to the native window object and then to the widget, so both kinds
    // have to be recognised. Other objects count as foreign, and their events pass.
    const QWidget *own = window();
    if (const auto *w = qobject_cast<const QWidget *>(object))
        return w->window() == own;
    if (const auto *handle = qobject_cast<const QWindow *>(object))
        return handle == own->windowHandle();
    return false;
}

bool TqvKLCustomTree::EscapeCheckpoint()
{
    // Pending events of all kinds run here, including timers and repaints, so other code may act
    // in the middle of a read. m_inReadCycle keeps such code from starting a second read in this
    // tree.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_escapePressed;
}

void TqvKLCustomTree::DoBeforeRead()
{
    ScaleRowHeights();
    // IsReading has to be set before the filter is installed, as the filter acts only with both in
    // place and is needed at once for the waiting input. The message is renewed after it, so that
    // an empty list says it is being read.
    IsReading = true;
    InstallEscapeFilter();
    UpdateEmptyListMessage();
    Q_EMIT OnBeforeRead();
    OffsetYSaved = verticalScrollBar()->value();
}

void TqvKLCustomTree::DoAfterRead()
{
    IsReading = false;
    RemoveEscapeFilter();
    // The rows were removed and built anew, which moves the scroll bar to the top; the saved
    // position is set again. A saved 0 needs no step.
    if (OffsetYSaved != 0) {
        verticalScrollBar()->setValue(OffsetYSaved);
        OffsetYSaved = 0;
    }
    Q_EMIT OnAfterRead();
    Translate();
    DisplayStatus();
}

PVirtualNode TqvKLCustomTree::AddNodeFromQuery(TKLADQuery &query)
{
    // Field i becomes the text of column i, and field 0 is also the node's key. A list that uses
    // this version must select its key first and keep its fields in the order of the columns. The
    // nodes are all top-level.
    QStringList texts;
    for (int i = 0; i < query.FieldCount(); ++i)
        texts.append(query.Fields(i).AsString());
    const QString key = texts.isEmpty() ? QString() : texts.first();
    return AddNode(nullptr, key, 0, texts);
}

void TqvKLCustomTree::SelectKeyAfterRead(const QString &guid_nr)
{
    if (guid_nr.isEmpty())
        return;
    // When the record is no longer in the list, focus and selection stay as they are. The focus is
    // moved without selecting, hence the second call.
    if (PVirtualNode node = FindNode(guid_nr)) {
        SetFocusedNode(node);
        SetSelected(node, true);
    }
}

QString TqvKLCustomTree::CurrentSelectedKey() const
{
    // The first selected row in tree order wins; the focused row counts only when nothing is
    // selected.
    const std::vector<PVirtualNode> sel = SelectedNodes();
    if (!sel.empty())
        return sel.front()->key;
    if (PVirtualNode f = FocusedNode())
        return f->key;
    return QString();
}

bool TqvKLCustomTree::RunReadCycle(const QString &Guid_Nr)
{
    // The read is refused without a signed-in user and while another one runs in this tree, which
    // can happen when an event handled at a checkpoint asks for a refresh. False then means that
    // nothing was read.
    if (KLCurrentUserNr().isEmpty() || m_inReadCycle)
        return false;
    if (!fIsInitialized)
        Initialize(0);
    m_inReadCycle = true;
    // The guard resets the flag on every way out, also by an exception; a flag left standing would
    // block all later reads.
    struct ReadGuard {
        bool &flag;
        ~ReadGuard() { flag = false; }
    } guard{m_inReadCycle};

    DoBeforeRead();
    // A list that depends on a master record and has none is emptied, not read. That still counts
    // as a completed read, so the answer is true.
    if (!(MasterKeySet() || FDisplayDataWithoutMaster)) {
        Clear();
        DisplayStatus();
        DoAfterRead();
        return true;
    }

    // The key must be taken before Clear(), which removes the rows and with them selection and
    // focus.
    const QString selectKey = Guid_Nr.isEmpty() ? CurrentSelectedKey() : Guid_Nr;
    // taken before the rows go: the header forgets them while the model resets
    const int sortColumn = SortColumn();
    const Qt::SortOrder sortOrder = SortDirection();
    StartLoadingProgress();
    QStringList expansion;
    SaveExpansionState(expansion);
    Clear();

    int count = 0;
    bool abortreading = false;
    bool closed = false;
    // the closing steps run also when a step fails
    auto closeRead = [&]() {
        if (closed)
            return;
        // The flag is set before the steps run, so that a failure inside one of them does not
        // start the whole sequence again from the catch block.
        closed = true;
        // A list that can sort its rows itself does so while the bulk phase is still open, which
        // costs the view nothing. Otherwise Sort() runs after the phase has ended. The expansion
        // comes last, since the view knows the rows only after the reset.
        const bool sortedItself = SortReadRows(sortColumn, sortOrder);
        EndBulkLoad();
        DoReadProgress(count, count, abortreading, rpFinished);
        if (!sortedItself)
            Sort();
        RestoreExpansionState(expansion);
    };
    auto finishRead = [&]() {
        // This undoes StartLoadingProgress() and DoBeforeRead(); it has to run on each way out
        // after them, or the wait cursor, the frozen view and the event filter would remain.
        StopLoadingProgress();
        DisplayStatus();
        DoAfterRead();
    };
    try {
        SQL_data = BuildSQL();
        DoReadProgress(0, 0, abortreading, rpStart);
        DoBeforeOpenSQL();
        // Some lists fill themselves without a query. No bulk phase was begun for them, so the
        // closing steps are marked as done.
        if (!ReadRunsQuery()) {
            closed = true;
            finishRead();
            return true;
        }
        // The rows are walked once, straight from the server: a long list
        // costs no copy of its result. Its length is known only at the end, so
        // the progress has no maximum (0) until then.
        const std::unique_ptr<TKLADQuery> opened = KLDBOpenSQLForward(SQL_data, SQL_params, false);
        TKLADQuery &query = *opened;
        BeginBulkLoad();
        while (!query.Eof()) {
            // As 0 leaves no remainder, the first check comes before the first row, then again
            // after each EscapeCheckRows rows. Checking at every row would make long lists slow.
            if (count % EscapeCheckRows == 0 && EscapeCheckpoint())
                abortreading = true;
            ++count;
            // The handler may set abortreading too, so a progress window can stop the read just as
            // Escape does. The row at which it stops is counted but not added.
            DoReadProgress(count, query.AllRowsRead() ? query.RecordCount() : 0, abortreading, rpProgress);
            if (abortreading)
                break;
            AddNodeFromQuery(query);
            query.Next();
        }
        query.Close();
        DoAfterReadRows(count, abortreading);
        closeRead();
        // Selection and focus are set only after the closing steps, because the model reset at the
        // end of the bulk phase clears both.
        SelectKeyAfterRead(selectKey);
        if (PVirtualNode f = FocusedNode())
            SetSelected(f, true);
        ScrollFocusedNodeIntoView(true);
    } catch (...) {
        // A second failure while closing is swallowed on purpose, so that the caller gets the
        // first one, which names the cause.
        try {
            closeRead();
        } catch (...) {
        }
        finishRead();
        throw;
    }
    finishRead();
    return true;
}

void TqvKLCustomTree::StartLoadingProgress()
{
    PushWaitCursor();
    // With the circle the view has to go on painting, or the circle would stand still. Without it
    // painting is frozen until the rows are in place.
    if (HasOption(klopShowProgressCircle)) {
        if (pgLoading && isVisible()) {
            pgLoading->move((viewport()->width() - pgLoading->width()) / 2,
                            (viewport()->height() - pgLoading->height()) / 2);
            pgLoading->show();
            pgLoading->raise();
            pgLoading->SetActive(true);
        }
    } else {
        BeginUpdate();
    }
}

void TqvKLCustomTree::StopLoadingProgress()
{
    PopWaitCursor();
    // The option is asked again here, so it must not change between start and stop; otherwise
    // BeginUpdate() would be left without its EndUpdate() or the circle would stay on.
    if (HasOption(klopShowProgressCircle)) {
        if (pgLoading) {
            pgLoading->SetActive(false);
            pgLoading->hide();
        }
        viewport()->update();
    } else {
        EndUpdate();
    }
}

void TqvKLCustomTree::BeginUpdate()
{
    // Calls nest: only the first one freezes the view and only the last EndUpdate() releases it. A
    // surplus EndUpdate() is ignored.
    if (m_updateCount++ == 0)
        setUpdatesEnabled(false);
}

void TqvKLCustomTree::EndUpdate()
{
    if (m_updateCount == 0 || --m_updateCount > 0)
        return;
    setUpdatesEnabled(true);
}

void TqvKLCustomTree::BeginBulkLoad()
{
    m_model->beginBulk();
}

void TqvKLCustomTree::EndBulkLoad()
{
    if (!m_model->inBulk())
        return;
    m_model->endBulk();
    // In a nested load only the outermost end performs the reset, so only then is there an
    // expansion to put back.
    if (m_model->inBulk())
        return;
    // the reset collapsed the view: it takes the nodes' expansion again
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (n->expanded && n->hasChildren())
            QTreeView::setExpanded(IndexOfNode(n), true);
}

// ---- empty-list message and status ------------------------------------------------

void TqvKLCustomTree::UpdateEmptyListMessage()
{
    const QString n = FObjectname.isEmpty() ? QStringLiteral("Daten") : FObjectname;
    // Reading comes before the filter question, so the waiting message wins. For the name
    // "Projekte" and the filter text "2024" the second form reads "< Keine Projekte im
    // Filterbereich 2024 >"; without a filter text the blank before it is left out too.
    if (IsReading) {
        FEmptyListMessage = QStringLiteral("Lese %1. Bitte warten ...").arg(n);
    } else if (HasFilter()) {
        const QString simple = GetFilterTextSimple();
        const QString f = simple.isEmpty() ? QString() : simple + QLatin1Char(' ');
        FEmptyListMessage = QStringLiteral("< Keine %1 im Filterbereich %2>").arg(n, f);
    } else {
        FEmptyListMessage = QStringLiteral("< Keine %1 >").arg(n);
    }
    if (RootNodeCount() == 0)
        viewport()->update();
}

void TqvKLCustomTree::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    // The message is painted over the empty viewport after the view's own painting, so it is seen
    // only as long as there is no top-level row.
    if (RootNodeCount() != 0 || FEmptyListMessage.isEmpty())
        return;
    QPainter p(viewport());
    QColor text = palette().color(QPalette::Text);
    text.setAlpha(150);
    p.setPen(text);
    const QRect area = viewport()->rect().adjusted(8, 8, -8, -8);
    p.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, FEmptyListMessage);
}

void TqvKLCustomTree::drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const
{
    // The stripe goes across the whole viewport and is painted first, so the view draws branches
    // and cells on top of it.
    m_delegate->PaintRowBackground(painter, QRect(0, options.rect.top(), viewport()->width(), options.rect.height()),
                                   index);
    // the widths the row's cells are drawn in, once for all its cells
    m_drawnRow = NodeOfIndex(index);
    m_drawnRowWidths = RowDrawWidths(m_drawnRow);
    QTreeView::drawRow(painter, options, index);
    // The stored widths are valid only for this one call. With the pointer cleared,
    // CellDrawWidth() works them out afresh, so a column resized later is not measured with old
    // values.
    m_drawnRow = nullptr;
}

// ---- the first widths of the columns ----------------------------------------------

QStyleOptionViewItem TqvKLCustomTree::ViewItemOption() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return option;
}

std::vector<int> TqvKLCustomTree::VisibleColumnsInOrder() const
{
    // The columns come in the order seen on the screen, as logical numbers. Reaching over a
    // neighbour depends on that order and not on the order of creation.
    std::vector<int> columns;
    for (int v = 0; v < ColumnCount(); ++v) {
        const int logical = m_header->logicalIndex(v);
        if (ColumnVisible(logical))
            columns.push_back(logical);
    }
    return columns;
}

std::vector<int> TqvKLCustomTree::RowDrawWidths(const TVirtualNode *node) const
{
    // The result is indexed by logical column, the cells below by their place on the screen. For
    // the visible order 2, 0 and drawn widths of 150 and 0, widths[2] is 150 and widths[0] is 0.
    // Hidden columns stay at 0.
    std::vector<int> widths(size_t(std::max(0, ColumnCount())), 0);
    const std::vector<int> columns = VisibleColumnsInOrder();
    const auto *delegate = qobject_cast<const TKLTreeDelegate *>(itemDelegate());
    std::vector<TKLRowCell> cells;
    cells.reserve(columns.size());
    for (size_t k = 0; k < columns.size(); ++k) {
        TKLRowCell cell;
        cell.width = ColumnWidth(columns[k]);
        cell.empty = !node || !delegate || delegate->ShowsNothing(IndexOfNode(node, columns[k]));
        cells.push_back(cell);
    }
    // only a caption beside an empty cell can reach over it
    for (size_t k = 0; k < cells.size(); ++k) {
        const bool emptyRight = k + 1 < cells.size() && cells[k + 1].empty;
        const bool emptyLeft = k > 0 && cells[k - 1].empty;
        // The look is asked only for filled cells beside an empty one. This runs for every painted
        // row, and most lists can then skip it for most cells.
        if (cells[k].empty || (!emptyRight && !emptyLeft))
            continue;
        const QModelIndex index = IndexOfNode(node, columns[k]);
        const TKLCellLook look = delegate->CellLook(index, false);
        cells[k].spans = emptyRight && look.spans;
        cells[k].spansLeft = emptyLeft && look.spansLeft && rightAligned(index);
    }
    const std::vector<int> drawn = KLRowCellWidths(cells);
    for (size_t k = 0; k < columns.size(); ++k)
        widths[size_t(columns[k])] = drawn[k];
    return widths;
}

int TqvKLCustomTree::CellDrawWidth(const QModelIndex &index) const
{
    const int column = index.column();
    if (column < 0 || column >= ColumnCount())
        return 0;
    const TVirtualNode *node = NodeOfIndex(index);
    // During drawRow() the widths of the row are already there; elsewhere, such as for a tool tip,
    // they are worked out for the node.
    if (node && node == m_drawnRow && size_t(column) < m_drawnRowWidths.size())
        return m_drawnRowWidths[size_t(column)];
    const std::vector<int> widths = RowDrawWidths(node);
    return widths[size_t(column)];
}

int TqvKLCustomTree::CellNeed(const QModelIndex &index) const
{
    const auto *delegate = qobject_cast<const TKLTreeDelegate *>(itemDelegate());
    if (!delegate || !index.isValid())
        return 0;
    // The column that shows the branches also needs room for the indentation. With an indentation
    // of 20, a node on level 2 and decorated roots that is 20 * (2 + 1) = 60 pixels more. A
    // negative tree position stands for the first visible column.
    int need = delegate->ContentWidth(index);
    const std::vector<int> columns = VisibleColumnsInOrder();
    const int treeColumn = treePosition() >= 0 ? treePosition() : (columns.empty() ? -1 : columns.front());
    if (index.column() == treeColumn)
        need += indentation() * (NodeLevel(NodeOfIndex(index)) + (rootIsDecorated() ? 1 : 0));
    return need;
}

bool TqvKLCustomTree::CellCutShort(const QModelIndex &index) const
{
    const auto *delegate = qobject_cast<const TKLTreeDelegate *>(itemDelegate());
    if (!delegate || !index.isValid() || delegate->ShowsNothing(index))
        return false;
    // A room of 0 means that the cell is covered by its neighbour's caption, which is not the same
    // as being cut short.
    const int room = CellDrawWidth(index);
    return room > 0 && CellNeed(index) > room;
}

PVirtualNode TqvKLCustomTree::NextShownNode(const TVirtualNode *node) const
{
    if (!node)
        return nullptr;
    // Unlike GetNext(), this goes into a group only when it is open. From the last child it climbs
    // until an ancestor has a next sibling, and the root without a parent ends the climb.
    if (node->hasChildren() && Expanded(node))
        return node->children.front().get();
    for (const TVirtualNode *n = node; n && n->parent; n = n->parent) {
        const int next = n->index() + 1;
        if (next < n->parent->childCount())
            return n->parent->children[size_t(next)].get();
    }
    return nullptr;
}

std::vector<int> TqvKLCustomTree::WidestCells() const
{
    std::vector<int> widest(size_t(std::max(0, ColumnCount())), 0);
    const auto *delegate = qobject_cast<const TKLTreeDelegate *>(itemDelegate());
    if (!delegate)
        return widest;
    const std::vector<int> columns = VisibleColumnsInOrder();
    int rows = 0;
    // Only the first FitColumnRows shown rows are measured, which keeps the cost the same for long
    // lists. Texts further down can be wider; CellCutShort() lets their tool tip show them whole.
    for (PVirtualNode node = GetFirst(); node && rows < FitColumnRows; node = NextShownNode(node)) {
        const QModelIndex first = IndexOfNode(node);
        // A row hidden in the view has no say in the widths and does not use up one of the
        // measured rows.
        if (isRowHidden(first.row(), first.parent()))
            continue;
        ++rows;
        std::vector<TKLRowCell> cells(columns.size());
        std::vector<int> needs(columns.size(), 0);
        for (size_t k = 0; k < columns.size(); ++k) {
            const QModelIndex index = IndexOfNode(node, columns[k]);
            TKLRowCell &cell = cells[k];
            cell.width = ColumnWidth(columns[k]);
            cell.empty = delegate->ShowsNothing(index);
            if (cell.empty)
                continue;
            const TKLCellLook look = delegate->CellLook(index, false);
            cell.spans = look.spans;
            cell.spansLeft = look.spansLeft && rightAligned(index);
            needs[k] = CellNeed(index);
        }
        const std::vector<int> drawn = KLRowCellWidths(cells);
        for (size_t k = 0; k < columns.size(); ++k) {
            if (cells[k].empty)
                continue;
            int &w = widest[size_t(columns[k])];
            // The helper gets the cell's need, the room it gains beyond its own column and whether
            // it may reach over. A drawn width of 230 in a column of 80 passes a gain of 150, so a
            // long heading need not widen its column.
            w = std::max(w, KLColumnNeedOfCell(needs[k], drawn[k] - cells[k].width, cells[k].spans || cells[k].spansLeft));
        }
    }
    return widest;
}

void TqvKLCustomTree::FitColumnWidths()
{
    // The flag is cleared first, so that changes made from here on can schedule another fit.
    m_fitScheduled = false;
    if (m_destroying || m_fitting || ColumnCount() == 0)
        return;
    const std::vector<int> widest = WidestCells();
    // SetColumnWidth() calls FitColumnsToRoom() each time. The flag turns those calls away, and a
    // single one follows when all columns have their widths.
    m_fitting = true;
    for (const int column : VisibleColumnsInOrder()) {
        TKLTreeColumn *c = m_model->column(column);
        if (c->userWidth || column == m_autoSizeIndex)
            continue;
        const int width = KLFittedColumnWidth(ColumnWidthWithRoom(column), c->minWidth, c->maxWidth,
                                              m_header->CaptionWidth(column), widest[size_t(column)]);
        // fitWidth only grows, and SetColumnWidth() uses it as its lower limit. needWidth is
        // worked out from a present width of 0, so it tells what caption and texts need by
        // themselves.
        c->fitWidth = std::max(c->fitWidth, width);
        c->needWidth = KLFittedColumnWidth(0, c->minWidth, c->maxWidth, m_header->CaptionWidth(column),
                                           widest[size_t(column)]);
        if (width != ColumnWidthWithRoom(column) || c->givenWay != 0)
            SetColumnWidth(column, width);
    }
    m_fitting = false;
    FitColumnsToRoom();
}

int TqvKLCustomTree::ColumnWidthWithRoom(int column) const
{
    const TKLTreeColumn *c = m_model->column(column);
    // givenWay is what the column has lost for lack of room. A column now 150 wide that gave up 30
    // counts as 180 and can grow back to that when the tree gets wider.
    return c ? ColumnWidth(column) + c->givenWay : 0;
}

void TqvKLCustomTree::FitColumnsToRoom()
{
    // An auto-size column takes the free room itself, so nothing has to give way then.
    // m_fittingToRoom stops the call that comes back when resizing a section shows or hides a
    // scroll bar and thereby resizes the viewport.
    if (m_destroying || m_fitting || m_fittingToRoom || m_autoSizeIndex >= 0 || ColumnCount() == 0)
        return;
    const std::vector<int> columns = VisibleColumnsInOrder();
    std::vector<TKLRoomColumn> room;
    room.reserve(columns.size());
    bool any = false;
    for (const int column : columns) {
        const TKLTreeColumn *c = m_model->column(column);
        const bool givesWay = (c->options & coGivesWay) && !c->userWidth;
        // Columns the user has sized take part with their width but do not give way, and they pass
        // no need of their own.
        room.push_back({ColumnWidthWithRoom(column), c->minWidth, givesWay, c->userWidth ? 0 : c->needWidth});
        any = any || givesWay;
    }
    if (!any)
        return;
    const std::vector<int> widths = KLColumnWidthsInRoom(room, viewport()->width());
    m_fittingToRoom = true;
    for (size_t k = 0; k < columns.size(); ++k) {
        TKLTreeColumn *c = m_model->column(columns[k]);
        if (c->userWidth)
            continue;
        // The loss is counted from the full width, not from the last one shown: a full width of
        // 180 in a room for 150 gives 30, however often this runs.
        c->givenWay = room[k].width - widths[k];
        if (widths[k] != ColumnWidth(columns[k]))
            m_header->resizeSection(columns[k], widths[k]);
    }
    m_fittingToRoom = false;
}

QSize TqvKLCustomTree::ShowAllSize(int maxRows) const
{
    // The widths that columns gave up are added back, so the size is the one at which none of them
    // has to give way.
    int width = m_header->length();
    for (const int column : VisibleColumnsInOrder())
        width += m_model->column(column)->givenWay;
    int height = 0;
    int rows = 0;
    for (QModelIndex index = model() ? model()->index(0, 0, rootIndex()) : QModelIndex();
         index.isValid() && rows < maxRows; index = indexBelow(index), ++rows)
        height += std::max(visualRect(index).height(), indexRowSizeHint(index));
    return {width + 1, height + 1};
}

void TqvKLCustomTree::ScheduleFitColumnWidths()
{
    if (m_fitScheduled || m_destroying)
        return;
    m_fitScheduled = true;
    // The fit waits for the event loop, so many changes in a row lead to a single one, made after
    // the view has taken them in. With this tree as context the timer does not fire after its
    // destruction.
    QTimer::singleShot(0, this, [this] {
        if (m_fitScheduled)
            FitColumnWidths();
    });
}

int TqvKLCustomTree::sizeHintForColumn(int column) const
{
    // Qt asks this when a column is to be sized to its content. The answer uses the same measuring
    // as the automatic fit and stays within the column's limits.
    if (column < 0 || column >= ColumnCount())
        return QTreeView::sizeHintForColumn(column);
    const std::vector<int> widest = WidestCells();
    const TKLTreeColumn *c = m_model->column(column);
    return std::clamp(std::max(m_header->CaptionWidth(column), widest[size_t(column)]), c->minWidth,
                      std::max(c->minWidth, c->maxWidth));
}

namespace {
QString visibilityModeCaption(TqvKLVisibilityMode mode)
{
    // Modes without a case of their own fall to the last caption.
    switch (mode) {
    case klvmInChargeOfWorkgroup:
        return QStringLiteral("Arbeitsgruppenleiter");
    case klvmInChargeOfEmployee:
        return QStringLiteral("Vorgesetzter");
    case klvmInChargeOfProject:
        return QStringLiteral("Projektleiter");
    case klvmWorkgroup:
        return QStringLiteral("Arbeitsgruppen");
    case klvmAll:
        return QStringLiteral("Alle anzeigen");
    default:
        return QStringLiteral("Nur Eigene");
    }
}

// Moves a toolbar that overlaps the one above it to that one's bottom
// (toolbars a layout places are left to the layout).
void stackBelow(QToolBar *upper, QToolBar *lower)
{
    if (!upper || !lower || upper->parentWidget() != lower->parentWidget())
        return;
    if (lower->parentWidget() && lower->parentWidget()->layout())
        return;
    // The lower bar is only pushed down, not pulled up. An upper bar at 0 with a height of 28
    // gives 28: a lower bar at 10 moves there, one at 40 stays.
    const int bottom = upper->geometry().bottom() + 1;
    if (lower->y() < bottom)
        lower->move(lower->x(), bottom);
}
} // namespace

QString TqvKLCustomTree::VisibilityModeCaption(TqvKLVisibilityMode mode)
{
    return visibilityModeCaption(mode);
}

void TqvKLCustomTree::DisplayStatus()
{
    // This is called from many places, also during construction and destruction. Without columns
    // or before the end of Initialize() there is nothing it could bring up to date.
    if (m_destroying || !fIsInitialized || ColumnCount() == 0)
        return;

    // 1. message and column hints
    UpdateEmptyListMessage();
    for (int i = 0; i < ColumnCount(); ++i) {
        TKLTreeColumn *c = m_model->column(i);
        // The comparison keeps the header from being repainted at each call, as this runs on every
        // change of focus or selection.
        if (c->hint != c->caption) {
            c->hint = c->caption;
            m_model->columnChanged(i);
        }
    }

    // 2. the main column
    const int firstVisible = FirstVisibleColumn();
    // When all columns are hidden the main column falls back to 0. Check box, branches and left
    // alignment follow the first visible column, which changes when the user moves or hides
    // columns.
    m_mainColumn = firstVisible >= 0 ? firstVisible : 0;
    for (int i = 0; i < ColumnCount(); ++i)
        m_model->column(i)->checkBox = HasOption(klopCheckboxSupport) && i == m_mainColumn;
    // (setting it lays the rows out anew, also when it stays)
    if (treePosition() != m_mainColumn)
        setTreePosition(m_mainColumn);

    // 3. the auto-size column
    if (HasOption(klopAutoSizeSingleColumn)) {
        const int last = LastVisibleColumn();
        // First and last visible column are the same only when exactly one is shown; it then fills
        // the tree. With two or more the index is -1 and the widths are the user's or the fitted
        // ones.
        SetAutoSizeIndex(firstVisible >= 0 && firstVisible == last ? firstVisible : -1);
    }

    // 4. hot tracking; the first visible column is left-aligned
    setMouseTracking(HasOption(klopHotSupport));
    viewport()->setAttribute(Qt::WA_Hover, HasOption(klopHotSupport));
    if (firstVisible >= 0) {
        TKLTreeColumn *c = m_model->column(firstVisible);
        // Only the horizontal part is replaced; the vertical alignment of the column stays.
        const Qt::Alignment left = (c->alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
        if (c->alignment != left) {
            c->alignment = left;
            m_model->columnChanged(firstVisible);
        }
    }

    // 5. the visibility button and the help button
    if (FToolbar) {
        SetToolbuttonImageIndex(GetToolbarFilter(false), 300, FVisibilitymode == klvmAll ? 232 : 233);
        if (btnVisibility) {
            const bool show = IsVisibilityFilterButtonVisible();
            btnVisibility->setVisible(show);
            if (sepVisibility)
                sepVisibility->setVisible(show);
            const QString caption = visibilityModeCaption(FVisibilitymode);
            btnVisibility->setText(caption);
            btnVisibility->setToolTip(QStringLiteral("Sichtbarkeit der Datensätze") + QStringLiteral(": ") + caption);
        }
        SetToolbuttonVisibleByTag(FToolbar, 304, HasOption(klopShowButtonHelp));
        SetSeparatorVisible(FToolbar, QStringLiteral("sepHelp"), HasOption(klopShowButtonHelp));
        // 6. the view-settings button
        SetToolbuttonVisibleByTag(FToolbar, 200, !FToolbarViews || FToolbarViews->isHidden());
    }

    // 7. toolbar stacking
    stackBelow(FToolbar, FToolbarFilter);
    // The order of the two calls matters: the filter bar must be in its final place before the
    // views bar is stacked below it. Without a filter bar the views bar goes straight below the
    // main one.
    stackBelow(FToolbarFilter ? FToolbarFilter.data() : FToolbar.data(), FToolbarViews);

    // 8. the quick-entry field (never beyond what the user's rights allow it)
    if (FToolbarQuickEntry)
        FToolbarQuickEntry->setEnabled(!GetReadOnly() && isEnabled()
                                       && KLQuickEntryAllowed(FToolbarQuickEntry->Kind()));

    // 9.
    Q_EMIT OnDisplaystatus();
}

void TqvKLCustomTree::Translate()
{
    // The terms are replaced in place, in the stored captions and button texts. DoAfterRead()
    // calls this after each read, so it also meets texts that were translated before.
    if (!KLBusinessTranslationsActive())
        return;
    FObjectname = KLTranslateBusinessTerms(FObjectname);
    for (int i = 0; i < ColumnCount(); ++i) {
        TKLTreeColumn *c = m_model->column(i);
        c->caption = KLTranslateBusinessTerms(c->caption);
        m_model->columnChanged(i);
    }
    for (QToolBar *tb : {FToolbar.data(), FToolbarFilter.data(), FToolbarViews.data()}) {
        if (!tb)
            continue;
        for (TToolbuttonExtended *b : KLToolbarButtons(tb)) {
            b->setText(KLTranslateBusinessTerms(b->text()));
            b->setToolTip(KLTranslateBusinessTerms(b->toolTip()));
        }
    }
}

// ---- clear, collapse, expand ------------------------------------------------------

void TqvKLCustomTree::Clear()
{
    // Emptying the model changes selection and focus; with NoEvents set,
    // RefreshStatusAfterChange() ignores that. The former value is put back, so a caller that has
    // set the flag itself keeps it.
    const bool saved = NoEvents;
    NoEvents = true;
    m_model->clear();
    NoEvents = saved;
}

namespace {
void setExpandedBelow(TqvKLCustomTree *tree, PVirtualNode node, bool expanded)
{
    // A null node starts at the top-level rows. The inner groups are handled before the group that
    // holds them, and leaves are skipped.
    for (PVirtualNode c = tree->GetFirstChild(node); c; c = tree->GetNextSibling(c)) {
        setExpandedBelow(tree, c, expanded);
        if (c->hasChildren())
            tree->SetExpanded(c, expanded);
    }
}
} // namespace

void TqvKLCustomTree::FullCollapse(PVirtualNode node)
{
    {
        // Each group sends its own signal when it closes, and each would refresh the status. The
        // flag holds that back; it has to fall at the end of this block, as the refresh at the end
        // of the method would otherwise be turned away too.
        const QScopedValueRollback<bool> once(m_expandingAll, true);
        setExpandedBelow(this, node, false);
        if (node)
            SetExpanded(node, false);
    }
    // An empty stored state means that no group is open at the next start. Trees without a key of
    // their own store nothing.
    if (fIsInitialized && !FTreeguid.isEmpty())
        KLWriteUserParam(UserparamsSection(0), QStringLiteral("ExpandState"), TVariant(QString()));
    RefreshStatusAfterChange();
}

void TqvKLCustomTree::FullExpand(PVirtualNode node)
{
    {
        const QScopedValueRollback<bool> once(m_expandingAll, true);
        if (node && node->hasChildren())
            SetExpanded(node, true);
        setExpandedBelow(this, node, true);
    }
    WriteUserparams(QString(), 0);
    // a list that opens its groups after reading shows "Zu" at once
    RefreshStatusAfterChange();
}

void TqvKLCustomTree::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    RefreshStatusAfterChange();
}

void TqvKLCustomTree::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    RefreshStatusAfterChange();
}

void TqvKLCustomTree::RefreshStatusAfterChange()
{
    // The refresh is left out during mass changes, as these end with one of their own.
    // m_refreshingStatus covers the case that a receiver of OnDisplaystatus changes focus or
    // selection and so comes back here.
    if (NoEvents || IsReading || m_inReadCycle || m_destroying || m_expandingAll || m_refreshingStatus)
        return;
    const QScopedValueRollback<bool> once(m_refreshingStatus, true);
    DisplayStatus();
}

// ---- events of the view -------------------------------------------------------------

void TqvKLCustomTree::showEvent(QShowEvent *event)
{
    QTreeView::showEvent(event);
}

void TqvKLCustomTree::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    FitColumnsToRoom();   // the tree's and its viewport's resizing both come here
    placeInputMessageBand();
    if (pgLoading && pgLoading->isVisible())
        pgLoading->move((viewport()->width() - pgLoading->width()) / 2,
                        (viewport()->height() - pgLoading->height()) / 2);
}

void TqvKLCustomTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    // The position is checked as well as the focus: a double click on the empty area below the
    // rows leaves the focus on a row but must not open that record.
    if (event->button() == Qt::LeftButton && FocusedNode() && indexAt(event->position().toPoint()).isValid())
        ExecuteActionEdit(QString());
}

// ---- the node API ---------------------------------------------------------------------

PVirtualNode TqvKLCustomTree::AddNode(PVirtualNode parent, const QString &key, int kind, const QStringList &texts)
{
    return m_model->addNode(parent, key, kind, texts);
}

PVirtualNode TqvKLCustomTree::AddNodeTextsOnDemand(PVirtualNode parent, const QString &key, int kind)
{
    return m_model->addNodeTextsOnDemand(parent, key, kind);
}

PVirtualNode TqvKLCustomTree::InsertNodeTextsOnDemand(PVirtualNode parent, int row, const QString &key, int kind)
{
    return m_model->insertNodeTextsOnDemand(parent, row, key, kind);
}

PVirtualNode TqvKLCustomTree::FindNode(const QString &key, PVirtualNode start) const
{
    // The search goes through the whole tree in order, closed groups included, and starts behind
    // the given node, so passing the last hit finds the next one. Case is ignored. The cost grows
    // with the number of nodes.
    for (PVirtualNode n = start ? GetNext(start) : GetFirst(); n; n = GetNext(n))
        if (n->key.compare(key, Qt::CaseInsensitive) == 0)
            return n;
    return nullptr;
}

void TqvKLCustomTree::DeleteNode(PVirtualNode node)
{
    m_model->deleteNode(node);
}

void TqvKLCustomTree::MoveNode(PVirtualNode node, PVirtualNode newParent)
{
    m_model->moveNode(node, newParent);
}

QString TqvKLCustomTree::NodeKey(const TVirtualNode *node)
{
    return node ? node->key : QString();
}

int TqvKLCustomTree::NodeKind(const TVirtualNode *node)
{
    return node ? node->kind : -1;
}

QString TqvKLCustomTree::NodeText(const TVirtualNode *node, int column) const
{
    return m_model->cellText(node, column);
}

void TqvKLCustomTree::SetNodeText(PVirtualNode node, int column, const QString &text)
{
    m_model->setText(node, column, text);
}

void TqvKLCustomTree::SetNodeImageIndex(PVirtualNode node, int column, int image)
{
    m_model->setImageIndex(node, column, image);
}

TCheckState TqvKLCustomTree::CheckState(const TVirtualNode *node) const
{
    return node ? node->checkState : csUncheckedNormal;
}

void TqvKLCustomTree::SetCheckState(PVirtualNode node, TCheckState state)
{
    // Setting the state a node already has raises no event, which also keeps a check handler that
    // sets states from running in circles.
    if (!node || node->checkState == state)
        return;
    m_model->setCheckState(node, state);
    DoChecked(node);
}

void TqvKLCustomTree::SetCheckStateQuietly(PVirtualNode node, TCheckState state)
{
    if (!node)
        return;
    // The flag is up while the model is changed, so code that reacts to the repaint can tell this
    // from a user's click. DoChecked() is not called.
    const bool saved = NoCheckEvent;
    NoCheckEvent = true;
    m_model->setCheckState(node, state);
    NoCheckEvent = saved;
}

TCheckType TqvKLCustomTree::CheckType(const TVirtualNode *node) const
{
    return node ? node->checkType : ctNone;
}

void TqvKLCustomTree::SetCheckType(PVirtualNode node, TCheckType type)
{
    m_model->setCheckType(node, type);
}

PVirtualNode TqvKLCustomTree::GetFirst() const
{
    const TVirtualNode *root = m_model->root();
    return root->children.empty() ? nullptr : root->children.front().get();
}

PVirtualNode TqvKLCustomTree::GetNext(const TVirtualNode *node) const
{
    if (!node)
        return nullptr;
    // The walk takes a node, then its children, then its next sibling, whether groups are open or
    // not. When a branch ends it climbs until an ancestor has a next sibling and stops at the
    // root.
    if (node->hasChildren())
        return node->children.front().get();
    for (const TVirtualNode *n = node; n && n != m_model->root(); n = n->parent)
        if (PVirtualNode s = GetNextSibling(n))
            return s;
    return nullptr;
}

PVirtualNode TqvKLCustomTree::GetPrevious(const TVirtualNode *node) const
{
    if (!node)
        return nullptr;
    // The exact reverse of GetNext(): the last and deepest node below the previous sibling, or the
    // parent when there is no previous sibling. The first row of the tree has no predecessor.
    PVirtualNode prev = GetPreviousSibling(node);
    if (!prev)
        return NodeParent(node);
    while (prev->hasChildren())
        prev = prev->children.back().get();
    return prev;
}

PVirtualNode TqvKLCustomTree::GetLast() const
{
    const TVirtualNode *n = m_model->root();
    if (n->children.empty())
        return nullptr;
    while (n->hasChildren())
        n = n->children.back().get();
    return const_cast<PVirtualNode>(n);
}

PVirtualNode TqvKLCustomTree::GetFirstChild(const TVirtualNode *node) const
{
    // A null node stands for the hidden root, so the same loop serves top-level rows and children.
    const TVirtualNode *p = node ? node : m_model->root();
    return p->children.empty() ? nullptr : p->children.front().get();
}

PVirtualNode TqvKLCustomTree::GetLastChild(const TVirtualNode *node) const
{
    const TVirtualNode *p = node ? node : m_model->root();
    return p->children.empty() ? nullptr : p->children.back().get();
}

PVirtualNode TqvKLCustomTree::GetNextSibling(const TVirtualNode *node) const
{
    if (!node || !node->parent)
        return nullptr;
    const int i = node->index();
    const auto &s = node->parent->children;
    return i >= 0 && i + 1 < int(s.size()) ? s[size_t(i + 1)].get() : nullptr;
}

PVirtualNode TqvKLCustomTree::GetPreviousSibling(const TVirtualNode *node) const
{
    if (!node || !node->parent)
        return nullptr;
    const int i = node->index();
    return i > 0 ? node->parent->children[size_t(i - 1)].get() : nullptr;
}

PVirtualNode TqvKLCustomTree::NodeParent(const TVirtualNode *node) const
{
    // The hidden root is not handed out; a top-level row has no parent for callers. NodeLevel()
    // relies on this to count such rows as level 0.
    if (!node || !node->parent || node->parent == m_model->root())
        return nullptr;
    return node->parent;
}

int TqvKLCustomTree::ChildCount(const TVirtualNode *node) const
{
    return node ? node->childCount() : RootNodeCount();
}

int TqvKLCustomTree::RootNodeCount() const
{
    return m_model->root()->childCount();
}

int TqvKLCustomTree::TotalCount() const
{
    return m_model->totalCount();
}

int TqvKLCustomTree::NodeLevel(const TVirtualNode *node) const
{
    int level = 0;
    for (const TVirtualNode *n = NodeParent(node); n; n = NodeParent(n))
        ++level;
    return level;
}

PVirtualNode TqvKLCustomTree::FocusedNode() const
{
    return NodeOfIndex(currentIndex());
}

void TqvKLCustomTree::SetFocusedNode(PVirtualNode node)
{
    if (!selectionModel())
        return;
    const int column = std::max(0, currentIndex().column());
    // NoUpdate moves the focus without touching the selection, so callers that want the row
    // selected too call SetSelected() as well. The focused column is kept; without a focus it is
    // column 0.
    selectionModel()->setCurrentIndex(node ? IndexOfNode(node, column) : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
}

int TqvKLCustomTree::FocusedColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

bool TqvKLCustomTree::Selected(const TVirtualNode *node) const
{
    if (!node || !selectionModel())
        return false;
    const QModelIndex i = IndexOfNode(node);
    return i.isValid() && selectionModel()->isRowSelected(i.row(), i.parent());
}

void TqvKLCustomTree::SetSelected(PVirtualNode node, bool selected)
{
    if (!node || !selectionModel())
        return;
    const QModelIndex i = IndexOfNode(node);
    if (!i.isValid())
        return;
    // The whole row is added or removed, and the rest of the selection stays as it is. Call
    // ClearSelection() first to select one row alone.
    selectionModel()->select(i, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                    QItemSelectionModel::Rows);
}

void TqvKLCustomTree::ClearSelection()
{
    if (selectionModel())
        selectionModel()->clearSelection();
}

int TqvKLCustomTree::SelectedCount() const
{
    return selectionModel() ? int(selectionModel()->selectedRows().size()) : 0;
}

std::vector<PVirtualNode> TqvKLCustomTree::SelectedNodes() const
{
    // The selection model gives rows in the order of the clicks, while callers expect them from
    // top to bottom. The price is a walk over all nodes, closed groups included.
    std::vector<PVirtualNode> result;
    if (!selectionModel())
        return result;
    // in tree order
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (Selected(n))
            result.push_back(n);
    return result;
}

bool TqvKLCustomTree::Expanded(const TVirtualNode *node) const
{
    return node && node->expanded;
}

void TqvKLCustomTree::SetExpanded(PVirtualNode node, bool expanded)
{
    if (!node)
        return;
    // During a bulk load only the node takes the state, as the view does not know the new rows
    // yet; EndBulkLoad() passes it on.
    node->expanded = expanded;
    if (!m_model->inBulk())
        QTreeView::setExpanded(IndexOfNode(node), expanded);
}

QModelIndex TqvKLCustomTree::IndexOfNode(const TVirtualNode *node, int column) const
{
    return m_model->indexOf(node, column);
}

PVirtualNode TqvKLCustomTree::NodeOfIndex(const QModelIndex &index) const
{
    return m_model->nodeOf(index);
}

QRect TqvKLCustomTree::NodeRect(const TVirtualNode *node) const
{
    // A node inside a closed group has no place in the view and gives an empty rectangle.
    // Otherwise the result spans the viewport's width and not just the first column.
    const QRect r = visualRect(IndexOfNode(node));
    if (r.isEmpty())
        return QRect();
    return QRect(0, r.top(), viewport()->width(), r.height());
}

void TqvKLCustomTree::SetNodeImages(const TKLImageList *images)
{
    m_model->setImages(images);
    if (images)
        setIconSize(QSize(images->width(), images->height()));
}

// ---- columns ---------------------------------------------------------------------------

int TqvKLCustomTree::ColumnCount() const
{
    return m_model->columnCount();
}

QString TqvKLCustomTree::ColumnCaption(int column) const
{
    const TKLTreeColumn *c = m_model->column(column);
    return c ? c->caption : QString();
}

void TqvKLCustomTree::SetColumnCaption(int column, const QString &caption)
{
    if (TKLTreeColumn *c = m_model->column(column)) {
        c->caption = caption;
        m_model->columnChanged(column);
    }
}

bool TqvKLCustomTree::ColumnVisible(int column) const
{
    return column >= 0 && column < ColumnCount() && !m_header->isSectionHidden(column);
}

void TqvKLCustomTree::SetColumnVisible(int column, bool visible)
{
    TKLTreeColumn *c = m_model->column(column);
    if (!c)
        return;
    // The option is brought up to date even if the header already agrees, so that both tell the
    // same.
    c->options = visible ? (c->options | coVisible) : (c->options & ~int(coVisible));
    if (visible == ColumnVisible(column))
        return;
    m_header->setSectionHidden(column, !visible);
    // The width is set again from the column record, which kept it while the section was hidden.
    // The tree may have more rows now, so a new fit follows.
    if (visible && c->width > 0)
        m_header->resizeSection(column, c->width);
    if (visible)
        ScheduleFitColumnWidths();
    else
        FitColumnsToRoom();   // the room the column leaves
}

int TqvKLCustomTree::ColumnWidth(int column) const
{
    const TKLTreeColumn *c = m_model->column(column);
    if (!c)
        return 0;
    // The header gives 0 for a hidden section, so the width stored for the column is returned
    // instead.
    return ColumnVisible(column) ? m_header->sectionSize(column) : c->width;
}

void TqvKLCustomTree::SetColumnWidth(int column, int width)
{
    // An example for the lower limit: with a fitWidth of 120, a request for 80 gives 120, but a
    // column the user has sized takes the 80.
    TKLTreeColumn *c = m_model->column(column);
    if (!c)
        return;
    // the width the column's texts need stays, unless the width is the user's
    c->width = std::max(0, c->userWidth ? width : std::max(width, c->fitWidth));
    // The new width counts as the full width, so the old loss is dropped; FitColumnsToRoom() works
    // out at the end what the column has to give up now.
    c->givenWay = 0;
    if (ColumnVisible(column))
        m_header->resizeSection(column, c->width);
    FitColumnsToRoom();
}

int TqvKLCustomTree::ColumnPosition(int column) const
{
    return column >= 0 && column < ColumnCount() ? m_header->visualIndex(column) : -1;
}

void TqvKLCustomTree::SetColumnPosition(int column, int position)
{
    if (column < 0 || column >= ColumnCount() || position < 0 || position >= ColumnCount())
        return;
    const int from = m_header->visualIndex(column);
    // The move reaches the sectionMoved handler, which refreshes the status and saves the
    // settings. Code that sets up the header has CreatingHeader set to avoid that.
    if (from != position)
        m_header->moveSection(from, position);
}

int TqvKLCustomTree::ColumnOptions(int column) const
{
    const TKLTreeColumn *c = m_model->column(column);
    if (!c)
        return 0;
    // The visible bit is taken from the header and not from the record, so the answer is right
    // even when the section was hidden directly.
    return ColumnVisible(column) ? (c->options | coVisible) : (c->options & ~int(coVisible));
}

void TqvKLCustomTree::SetColumnOptions(int column, int options)
{
    TKLTreeColumn *c = m_model->column(column);
    if (!c)
        return;
    c->options = options;
    SetColumnVisible(column, (options & coVisible) != 0);
}

void TqvKLCustomTree::SetAutoSizeIndex(int column)
{
    // At most one column stretches; all others go back to being sized by hand. A number outside
    // the columns means none, and -1 also lets FitColumnsToRoom() work again.
    m_autoSizeIndex = column >= 0 && column < ColumnCount() ? column : -1;
    for (int i = 0; i < ColumnCount(); ++i)
        m_header->setSectionResizeMode(i, i == m_autoSizeIndex ? QHeaderView::Stretch : QHeaderView::Interactive);
}

int TqvKLCustomTree::FirstVisibleColumn() const
{
    // The search follows the order on the screen, so a column dragged to the left edge becomes the
    // first one. If all are hidden the answer is -1, which callers have to expect.
    for (int v = 0; v < ColumnCount(); ++v) {
        const int logical = m_header->logicalIndex(v);
        if (ColumnVisible(logical))
            return logical;
    }
    return -1;
}

int TqvKLCustomTree::LastVisibleColumn() const
{
    for (int v = ColumnCount() - 1; v >= 0; --v) {
        const int logical = m_header->logicalIndex(v);
        if (ColumnVisible(logical))
            return logical;
    }
    return -1;
}

} // namespace kl
