// Check boxes, node operations and the item poll of the data-bound tree.

#include "klcustomtree.h"

#include <QToolBar>

namespace kl {

TCheckItemsThread::TCheckItemsThread(TqvKLCustomTree *atree, int aInterval) : interval(aInterval), tree(atree) {}

TCheckItemsThread::~TCheckItemsThread()
{
    Stop();
}

void TCheckItemsThread::Stop()
{
    m_stopped = true;
    m_timer.stop();
}

void TCheckItemsThread::PollStep() {}

bool TqvKLCustomTree::CheckItems()
{
    return false;
}

void TqvKLCustomTree::DoChecked(PVirtualNode) {}

void TqvKLCustomTree::CheckAll() {}

void TqvKLCustomTree::UncheckAll() {}

int TqvKLCustomTree::CheckedNodesCount(PVirtualNode, bool) const
{
    return 0;
}

int TqvKLCustomTree::CheckedDisabledNodesCount(PVirtualNode, bool) const
{
    return 0;
}

int TqvKLCustomTree::MixedNodesCount(PVirtualNode, bool) const
{
    return 0;
}

int TqvKLCustomTree::UnCheckedNodesCount(PVirtualNode, bool) const
{
    return 0;
}

int TqvKLCustomTree::UnCheckedDisabledNodesCount(PVirtualNode, bool) const
{
    return 0;
}

TCheckState TqvKLCustomTree::CheckChildCheckMarks(PVirtualNode, bool) const
{
    return csUncheckedNormal;
}

TCheckState TqvKLCustomTree::CheckChildCheckMarksForCheckstate(PVirtualNode) const
{
    return csUncheckedNormal;
}

void TqvKLCustomTree::ExpandParents(PVirtualNode) {}

void TqvKLCustomTree::ExpandNodeAndParents(PVirtualNode) {}

void TqvKLCustomTree::DeleteNodeAndFocusNext(PVirtualNode, bool) {}

void TqvKLCustomTree::DeleteEmptyParents(PVirtualNode) {}

void TqvKLCustomTree::DeleteNodeFocusSibling(PVirtualNode) {}

void TqvKLCustomTree::SelectFirstNode() {}

void TqvKLCustomTree::ExpandFirstNode() {}

void TqvKLCustomTree::ScrollFocusedNodeIntoView(bool) {}

bool TqvKLCustomTree::isFocusedNodeInView() const
{
    return false;
}

void TqvKLCustomTree::Sort() {}

int TqvKLCustomTree::VisibleColumnsWidth() const
{
    return 0;
}

int TqvKLCustomTree::VisibleColumnsCount() const
{
    int n = 0;
    for (int i = 0; i < ColumnCount(); ++i)
        if (ColumnVisible(i))
            ++n;
    return n;
}

QToolBar *TqvKLCustomTree::GetToolbarFilter(bool) const
{
    return FToolbarFilter ? FToolbarFilter.data() : FToolbar.data();
}

QToolBar *TqvKLCustomTree::GetToolbarViews(bool) const
{
    return FToolbarViews ? FToolbarViews.data() : FToolbar.data();
}

QWidget *TqvKLCustomTree::GetToolbarHostHandle(QToolBar *) const
{
    return nullptr;
}

void TqvKLCustomTree::DrawCheckbox(QPainter &, QRect &, TColor, bool) {}

} // namespace kl
