// Check boxes, node operations and the item poll of the data-bound tree. The
// counting and derivation rules and the poll step are the plain functions of
// kl_treechecks.h.

#include "klcustomtree.h"

#include "kl_celleditors.h"
#include "kl_treechecks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QToolBar>

namespace kl {

// ---- the item poll

qint64 KLProgramTickCount()
{
    // The clock starts inside the initializer on the first call, so that call returns about 0 and
    // later calls return the milliseconds elapsed since it.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

TCheckItemsThread::TCheckItemsThread(TqvKLCustomTree *atree, int aInterval) : interval(aInterval), tree(atree)
{
    m_timer.setInterval(aInterval);
    // The step is driven by the timer's timeout, so it runs from an event loop and waits while
    // that loop is blocked.
    connect(&m_timer, &QTimer::timeout, this, &TCheckItemsThread::PollStep);
    m_timer.start();
}

TCheckItemsThread::~TCheckItemsThread()
{
    Stop();
}

void TCheckItemsThread::Stop()
{
    // The flag stays set after the timer is stopped, so a PollStep called later still returns at
    // once.
    m_stopped = true;
    m_timer.stop();
}

void TCheckItemsThread::PollStep()
{
    if (m_stopped || QCoreApplication::closingDown())
        return;
    // The first three arguments test the tree before using it, but the lambda does not. It may
    // only be called when the first argument is true.
    const std::optional<int> next =
        KLCheckItemsPollStep(tree != nullptr, tree && tree->IsInitialized(), tree && tree->HasOption(klopCanBlinkIcon),
                             [this] { return tree->CheckItems(); });
    // No result means the interval stays as it is. An equal one is skipped as well, because
    // setting the interval of a running QTimer restarts its current wait.
    if (!next || *next == interval)
        return;
    interval = *next;
    m_timer.setInterval(interval);
}

bool TqvKLCustomTree::CheckItems()
{
    return false;
}

// ---- check boxes

namespace {

// The counts walk the tree's nodes; nullptr is the top level.
TKLCheckNodeAccess<const TVirtualNode *> nodeAccess(const TqvKLCustomTree *tree)
{
    // The root is captured by pointer, so the returned access is good only as long as the model
    // keeps this root.
    const TVirtualNode *root = tree->Model()->root();
    return {
        [root](const TVirtualNode *n) { return (n ? n : root)->childCount(); },
        [root](const TVirtualNode *n, int i) -> const TVirtualNode * {
            // The index is not checked, so callers must stay within 0 to childCount() - 1. The
            // pointer returned does not own the child.
            return (n ? n : root)->children[std::size_t(i)].get();
        },
        [](const TVirtualNode *n) { return n->checkState; },
    };
}

int countChecks(const TqvKLCustomTree *tree, TKLCheckCount count, const TVirtualNode *node, bool recurse)
{
    return KLCountCheckStates(count, node, recurse, nodeAccess(tree));
}

// Sets the flag for the scope, also when the scope is left by an exception.
class FlagScope {
public:
    explicit FlagScope(bool &flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
    // Restores the earlier value instead of false, so a scope opened while the flag was already
    // set leaves it set for the outer one.
    ~FlagScope() { m_flag = m_saved; }
    // A copy would write the saved value back a second time, at the end of its own life.
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
    bool m_saved;
};

} // namespace

// Hands the node's state down to its whole subtree when klopRecurseCheckstate is set. Each child
// gets the state whatever its checkType is. The recursion signals too: for a node whose only child
// is a folder of leaves, OnAfterChecked comes once for the folder and then once for the node.
void TqvKLCustomTree::DoChecked(PVirtualNode node)
{
    if (NoCheckEvent || !node)
        return;
    if (HasOption(klopRecurseCheckstate) && node->hasChildren()) {
        for (const auto &child : node->children) {
            Model()->setCheckState(child.get(), node->checkState);
            if (child->hasChildren())
                DoChecked(child.get());
        }
        viewport()->update();
    }
    if (!NoEvents)
        Q_EMIT OnAfterChecked();
}

namespace {

void setAllCheckStates(TqvKLCustomTree *tree, TCheckState state)
{
    // Nodes of type ctNone have no box and keep their state; the others go through SetCheckState
    // one by one.
    for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
        if (n->checkType != ctNone)
            tree->SetCheckState(n, state);
}

} // namespace

void TqvKLCustomTree::CheckAll()
{
    {
        // DoChecked emits nothing while NoEvents is set. The inner block ends before
        // DisplayStatus, so by then the flag has its earlier value again.
        FlagScope quiet(NoEvents);
        setAllCheckStates(this, csCheckedNormal);
    }
    DisplayStatus();
}

void TqvKLCustomTree::UncheckAll()
{
    {
        FlagScope quiet(NoEvents);
        setAllCheckStates(this, csUncheckedNormal);
    }
    DisplayStatus();
}

int TqvKLCustomTree::CheckedNodesCount(PVirtualNode node, bool recurse) const
{
    return countChecks(this, TKLCheckCount::Checked, node, recurse);
}

int TqvKLCustomTree::CheckedDisabledNodesCount(PVirtualNode node, bool recurse) const
{
    return countChecks(this, TKLCheckCount::CheckedDisabled, node, recurse);
}

int TqvKLCustomTree::MixedNodesCount(PVirtualNode node, bool recurse) const
{
    return countChecks(this, TKLCheckCount::Mixed, node, recurse);
}

int TqvKLCustomTree::UnCheckedNodesCount(PVirtualNode node, bool recurse) const
{
    return countChecks(this, TKLCheckCount::UnChecked, node, recurse);
}

int TqvKLCustomTree::UnCheckedDisabledNodesCount(PVirtualNode node, bool recurse) const
{
    return countChecks(this, TKLCheckCount::UnCheckedDisabled, node, recurse);
}

TCheckState TqvKLCustomTree::CheckChildCheckMarks(PVirtualNode node, bool recurse) const
{
    // The counts are collected in one walk and the state is derived from them, so nothing is
    // stored on the node here.
    return KLCheckChildCheckMarks(KLCollectCheckCounts(node, recurse, nodeAccess(this)));
}

TCheckState TqvKLCustomTree::CheckChildCheckMarksForCheckstate(PVirtualNode node) const
{
    // Always counts the full depth, where CheckChildCheckMarks leaves that to its caller.
    return KLCheckChildCheckMarksForCheckstate(
        KLCollectCheckCounts(node, true, nodeAccess(this)));
}

void TqvKLCustomTree::DrawCheckbox(QPainter &painter, QRect &rect, TColor color, bool checked)
{
    // The rectangle is input and output: the caller's one is replaced by what the drawing function
    // returns.
    rect = KLDrawCheckbox(painter, rect, color, checked);
}

// ---- node operations

void TqvKLCustomTree::ExpandParents(PVirtualNode node)
{
    if (!node)
        return;
    // The ancestors are collected from the bottom up and expanded from the top down. For C in B in
    // A the list is B, A, and A is expanded before B. The node itself is left as it is.
    std::vector<PVirtualNode> ancestors;
    for (PVirtualNode p = NodeParent(node); p; p = NodeParent(p))
        ancestors.push_back(p);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        SetExpanded(*it, true);
}

void TqvKLCustomTree::ExpandNodeAndParents(PVirtualNode node)
{
    if (!node)
        return;
    ExpandParents(node);
    SetExpanded(node, true);
}

namespace {

// True when the node is the ancestor or the node itself.
bool isWithin(const TVirtualNode *node, const TVirtualNode *ancestor)
{
    // Starts at the node itself, so a node is within itself. A null node, such as no focus, is
    // within nothing.
    for (; node; node = node->parent)
        if (node == ancestor)
            return true;
    return false;
}

// The first node after the node's own subtree in pre-order.
PVirtualNode nextAfterSubtree(const TqvKLCustomTree *tree, const TVirtualNode *node)
{
    // Climbs until a level has a next sibling. With A holding A1 and A2, followed by B, the answer
    // for A2 is B; for B, the last node, it is nullptr.
    for (const TVirtualNode *n = node; n; n = tree->NodeParent(n))
        if (PVirtualNode sibling = tree->GetNextSibling(n))
            return sibling;
    return nullptr;
}

// Deletes the node; a focus on it or inside it goes away with it.
void deleteDroppingFocus(TqvKLCustomTree *tree, PVirtualNode node)
{
    // Must come before the deletion, because the test follows the parent pointers of a focused
    // node that may lie in the subtree about to go.
    if (isWithin(tree->FocusedNode(), node))
        tree->SetFocusedNode(nullptr);
    tree->DeleteNode(node);
}

void focusAndSelect(TqvKLCustomTree *tree, PVirtualNode node)
{
    // Adds to the selection. A caller that wants this node alone selected clears the selection
    // first.
    tree->SetFocusedNode(node);
    tree->SetSelected(node, true);
}

} // namespace

void TqvKLCustomTree::DeleteNodeAndFocusNext(PVirtualNode node, bool focus)
{
    if (!node)
        return;
    // Taken while the node is still linked to its siblings. The loop below drops the candidate at
    // the first selected node after the subtree, which also ends the loop.
    PVirtualNode candidate = GetNextSibling(node);
    // Another selected node further down: a multi-deletion is running.
    for (PVirtualNode n = nextAfterSubtree(this, node); candidate && n; n = GetNext(n))
        if (Selected(n))
            candidate = nullptr;
    PVirtualNode parent = NodeParent(node);
    deleteDroppingFocus(this, node);
    // Asked after the deletion, so the last node cannot be the deleted one. In an emptied tree it
    // is null and nothing gets the focus.
    if (!candidate)
        candidate = GetLast();
    if (candidate && !FocusedNode() && focus) {
        ClearSelection();
        focusAndSelect(this, candidate);
    }
    // Can take the focus away again. If X is the only child of P and P is the last node, deleting
    // X focuses P, then P is empty and goes too, and the check below focuses the node that is last
    // now.
    DeleteEmptyParents(parent);
    // The candidate may have been an emptied parent.
    if (focus && !FocusedNode() && GetLast()) {
        ClearSelection();
        focusAndSelect(this, GetLast());
    }
}

void TqvKLCustomTree::DeleteEmptyParents(PVirtualNode node)
{
    // Climbs as long as each deletion leaves the next parent empty, and stops at the first one
    // that still has children. The model's root is never deleted. The parent is read first because
    // the node cannot be asked afterwards.
    while (node && node != Model()->root() && !node->hasChildren()) {
        PVirtualNode parent = NodeParent(node);
        deleteDroppingFocus(this, node);
        node = parent;
    }
}

void TqvKLCustomTree::DeleteNodeFocusSibling(PVirtualNode node)
{
    if (!node)
        return;
    // Both siblings are looked up before the deletion. An only child has neither, and then no node
    // is focused in its place.
    PVirtualNode candidate = GetNextSibling(node);
    if (!candidate)
        candidate = GetPreviousSibling(node);
    deleteDroppingFocus(this, node);
    if (candidate)
        focusAndSelect(this, candidate);
}

void TqvKLCustomTree::SelectFirstNode()
{
    // Pending events can change the tree, so the first node is looked up only after they have run.
    QCoreApplication::processEvents();
    PVirtualNode first = GetFirst();
    SetFocusedNode(first);
    if (first) {
        SetSelected(first, true);
        ScrollFocusedNodeIntoView(false);
    }
    // Emitted for an empty tree too, where the focus has just been set to null.
    if (!NoEvents)
        Q_EMIT OnSelectionChanged();
}

void TqvKLCustomTree::ExpandFirstNode()
{
    if (PVirtualNode first = GetFirst())
        SetExpanded(first, true);
}

void TqvKLCustomTree::ScrollFocusedNodeIntoView(bool center)
{
    PVirtualNode focused = FocusedNode();
    if (!focused)
        return;
    // Expanding comes before the test and the scrolling, because it shifts rows and a node under a
    // collapsed parent has no place in the view.
    ExpandParents(focused);
    if (!Selected(focused))
        SetSelected(focused, true);
    if (!isFocusedNodeInView())
        scrollTo(IndexOfNode(focused), center ? QAbstractItemView::PositionAtCenter : QAbstractItemView::EnsureVisible);
}

bool TqvKLCustomTree::isFocusedNodeInView() const
{
    // A hidden or unnamed tree counts as in view, which keeps ScrollFocusedNodeIntoView from
    // scrolling it.
    if (!isVisible() || objectName().isEmpty())
        return true;
    const TVirtualNode *focused = FocusedNode();
    if (!focused)
        return false;
    const QRect r = NodeRect(focused);
    // This is the edge just past the last pixel row, one more than QRect::bottom(). In a viewport
    // 100 high, a row of height 20 is in view at top 80 (80 + 20 = 100) but not at 81.
    const int bottom = r.top() + r.height();
    return !r.isEmpty() && r.top() >= 0 && bottom > 0 && bottom <= viewport()->height();
}

void TqvKLCustomTree::Sort()
{
    // A negative column means no sorting is chosen, and the nodes keep their order.
    const int column = SortColumn();
    if (column >= 0)
        Model()->sortNodes(column, SortDirection());
}

int TqvKLCustomTree::VisibleColumnsWidth() const
{
    int width = 0;
    for (int i = 0; i < ColumnCount(); ++i)
        if (ColumnVisible(i))
            width += ColumnWidth(i);
    return width;
}

int TqvKLCustomTree::VisibleColumnsCount() const
{
    int n = 0;
    for (int i = 0; i < ColumnCount(); ++i)
        if (ColumnVisible(i))
            ++n;
    return n;
}

namespace {

// The toolbar, or the main toolbar when there is none or (checkvisible) it is hidden.
QToolBar *orMainToolbar(QToolBar *toolbar, QToolBar *main, bool checkvisible)
{
    // isHidden() is false for a toolbar whose parent is merely not on screen yet, so such a
    // toolbar is still used.
    if (!toolbar || (checkvisible && toolbar->isHidden()))
        return main;
    return toolbar;
}

} // namespace

QToolBar *TqvKLCustomTree::GetToolbarFilter(bool checkvisible) const
{
    return orMainToolbar(FToolbarFilter, FToolbar, checkvisible);
}

QToolBar *TqvKLCustomTree::GetToolbarViews(bool checkvisible) const
{
    return orMainToolbar(FToolbarViews, FToolbar, checkvisible);
}

QWidget *TqvKLCustomTree::GetToolbarHostHandle(QToolBar *toolbar) const
{
    if (!toolbar || !toolbar->parentWidget())
        return nullptr;
    // Prefers the widget around the toolbar's parent and falls back to the parent when that has
    // none above it.
    QWidget *parent = toolbar->parentWidget();
    return parent->parentWidget() ? parent->parentWidget() : parent;
}

// ---- focus, kept collapsing and per-cell editors

bool TqvKLCustomTree::NodeCanFocus(const TVirtualNode *) const
{
    return true;
}

QString TqvKLCustomTree::NodeKindAndKey(const TVirtualNode *node)
{
    // The key is put in upper case so that its spelling does not matter: kind 3 with key "ab"
    // gives "3 AB". The kind keeps equal keys of different kinds apart.
    return node ? QString::number(NodeKind(node)) + u' ' + NodeKey(node).toUpper() : QString();
}

QSet<QString> TqvKLCustomTree::CollapsedNodeKeys() const
{
    // Text keys are kept instead of node pointers, so the set can still be matched by ExpandAllBut
    // after the nodes were built anew.
    QSet<QString> keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (node->hasChildren() && !Expanded(node))
            keys.insert(NodeKindAndKey(node));
    return keys;
}

void TqvKLCustomTree::ExpandAllBut(const QSet<QString> &collapsed)
{
    // Works by exclusion: a node with children that is not in the set is expanded, even one that
    // did not exist when the set was taken.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (node->hasChildren())
            SetExpanded(node, !collapsed.contains(NodeKindAndKey(node)));
}

void TqvKLCustomTree::UseNumberEditLinkFor(const QModelIndex &index, int decimals, double value)
{
    // Created on first use, owned by the tree and reused for later cells. The connections belong
    // in this branch, since repeating them would deliver each commit and close several times.
    if (!m_cellNumberLink) {
        m_cellNumberLink = new TqvKLNumberPropertyEditLink(2, vtFloat, 0, this);
        // the view hears only the delegates set on it: the end of an edit
        // of a link chosen per cell is joined here
        connect(m_cellNumberLink, &QAbstractItemDelegate::commitData, this, &TqvKLCustomTree::commitData);
        connect(m_cellNumberLink, &QAbstractItemDelegate::closeEditor, this, &TqvKLCustomTree::closeEditor);
    }
    m_cellNumberLink->Decimals = decimals;
    m_cellNumberLink->ValueType = vtFloat;
    m_cellNumberLink->Value = float(value);
    m_cellLink = m_cellNumberLink;
    m_cellLinkIndex = index;
}

void TqvKLCustomTree::UseDurationEditLinkFor(const QModelIndex &index, int minutes)
{
    if (!m_cellDurationLink) {
        m_cellDurationLink = new TqvKLDurationPropertyEditLink(0, this);
        connect(m_cellDurationLink, &QAbstractItemDelegate::commitData, this, &TqvKLCustomTree::commitData);
        connect(m_cellDurationLink, &QAbstractItemDelegate::closeEditor, this, &TqvKLCustomTree::closeEditor);
    }
    m_cellDurationLink->MyMinutes = minutes;
    // One link is active at a time, so choosing this one replaces a number link chosen for another
    // cell.
    m_cellLink = m_cellDurationLink;
    m_cellLinkIndex = index;
}

void TqvKLCustomTree::ClearCellEditLink()
{
    // Only the choice is dropped. The link objects stay for the next cell that needs them.
    m_cellLink = nullptr;
    m_cellLinkIndex = QPersistentModelIndex();
}

QAbstractItemDelegate *TqvKLCustomTree::itemDelegateForIndex(const QModelIndex &index) const
{
    // The view asks here for painting as well as for editing, so the chosen link serves its one
    // cell for both and the other cells keep their usual delegate.
    if (m_cellLink && index.isValid() && m_cellLinkIndex == index)
        return m_cellLink;
    return QTreeView::itemDelegateForIndex(index);
}

} // namespace kl
