/*
 * Connects the two overtime lists and their dialogs to the tree widget: it gathers what a list's
 * record visibility and command rules need, cancels rows, keeps the expansion state and paints the
 * cells. What a row, a key or a cell look is comes in through callbacks, so these helpers never
 * open a record themselves. The visibility rights are read from fields of the tree, so they must
 * be set on it before a read asks for its visibility. For a delete, the rows are chosen first and
 * then handed to the cancelling loop.
 */
#include "wtovertimeforms.h"

#include "klcustomtree.h"
#include "kl_durationedit.h"
#include "kl_pickdate.h"
#include "wtmasterlist.h"
#include "wtlistshared.h"

#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_treevisibility.h"
#include "klfuncs_misc.h"

#include "kl_clock.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "workgroupmode.h"

#include <QHelpEvent>
#include <QPainter>
#include <QSet>

#include <algorithm>

namespace kl {

// Nothing is kept between calls: mode, rights, settings and day are asked anew for each read.
// Without a system configuration the workgroup mode counts as off.
TWTOvertimeVisibility WTOvertimeVisibilityOf(const TqvKLCustomTree &tree, const QString &filterWorkgroup_nr)
{
    TWTOvertimeVisibility v;
    v.mode = tree.Visibilitymode();
    v.signedIn = !KLCurrentUserNr().isEmpty();
    v.rightAll = KLHasRight(tree.VisibilityCheckRightAll);
    v.rightWorkgroup = KLHasRight(tree.VisibilityCheckRightWorkgroup);
    v.rightLeader = KLHasRight(tree.VisibilityCheckRightInChargeOfWorkgroupUsers);
    v.rightSupervisor = KLHasRight(tree.VisibilityCheckRightInChargeOfEmployee);
    v.workgroupModeActive = IsWorkgroupModeActive();
    const TSysConfiguration *config = KLSysConfiguration();
    v.workgroupMode = config ? config->WorkgroupMode : klwmOff;
    v.mainWorkgroup_nr = KLCurrentUser().mainWorkgroupNr;
    v.filterWorkgroup_nr = filterWorkgroup_nr;
    v.today = Now().toQDate();
    return v;
}

void WTSetOvertimeVisibilityRights(TqvKLCustomTree &tree)
{
    WTSetVisibilityRights(tree, {.all = QString::fromUtf16(kWTRightOvertimeVisibleAll),
                                 .workgroup = QString::fromUtf16(kWTRightOvertimeVisibleWorkgroup),
                                 .inChargeOfEmployee = QString::fromUtf16(kWTRightOvertimeVisibleSupervisor),
                                 .inChargeOfWorkgroupUsers = QString::fromUtf16(kWTRightOvertimeVisibleLeader)});
}

// Fills only the tree's share of a command state; the fields a derived state adds are left as they
// were.
void WTReadTreeState(const TqvKLCustomTree &tree, int rowKind, TWTOvertimeTreeState &s)
{
    s.nodeCount = tree.TotalCount();
    s.rowCount = WTCountRows(tree, rowKind);
    s.rootHasChildren = tree.RootNodesHaveChildren();
    s.anyExpanded = tree.AreNodesExpanded();
    s.singleUser = KLIsSingleUser();
}

std::vector<PVirtualNode> WTRowsToCancel(const TqvKLCustomTree &tree, PVirtualNode keyRow,
                                         const std::function<bool(const TVirtualNode *)> &isRow)
{
    if (!keyRow)
        return {};
    std::vector<PVirtualNode> rows;
    // Selected nodes that isRow refuses are dropped, so the caller decides what counts as a row.
    for (PVirtualNode node : tree.SelectedNodes())
        if (isRow(node))
            rows.push_back(node);
    // With A and B selected and C as the key row the result is C alone, so a selection the key row
    // lies outside of is not cancelled. An empty selection ends here as well.
    if (std::find(rows.begin(), rows.end(), keyRow) == rows.end())
        rows = {keyRow};
    return rows;
}

bool WTCancelRows(TqvKLCustomTree &tree, const std::vector<PVirtualNode> &rows,
                  const std::function<bool(PVirtualNode)> &cancel,
                  const std::function<void(const QString &key)> &cancelled)
{
    if (rows.empty())
        return false;
    // the row that takes the focus afterwards: the next sibling of the last
    // row that is not cancelled itself; its group keeps it, so never empties
    PVirtualNode next = tree.GetNextSibling(rows.back());
    // The row found here is used after the loop has deleted nodes, so it must not be one of the
    // chosen rows. If the rows arrive as 4, 3, the search starts at 4, which is chosen itself, and
    // moves on to 5.
    while (next && std::find(rows.begin(), rows.end(), next) != rows.end())
        next = tree.GetNextSibling(next);
    bool result = false;
    for (PVirtualNode node : rows) {
        // The key is taken first because the node is already deleted when `cancelled` is called
        // with it.
        const QString key = TqvKLCustomTree::NodeKey(node);
        result = cancel(node);
        // A refused row stays in the tree and the loop goes on with the next one. One row
        // cancelled and a second one refused therefore gives false, although the first has gone.
        if (!result)
            continue;
        // The parent has to be fetched while the node still hangs in the tree; it is needed
        // afterwards to remove groups left empty.
        PVirtualNode parent = tree.NodeParent(node);
        tree.DeleteNodeAndFocusNext(node, false);
        tree.DeleteEmptyParents(parent);
        if (cancelled)
            cancelled(key);
    }
    // Null when no unchosen sibling follows the last row; focus and selection then stay as the
    // deletions left them.
    if (next) {
        tree.ClearSelection();
        tree.SetFocusedNode(next);
        tree.SetSelected(next, true);
    }
    return result;
}

void WTSaveExpansionKeys(const TqvKLCustomTree &tree, QStringList &list, const TVirtualNode *selected,
                         const std::function<QString(const TVirtualNode *)> &key)
{
    // The selected node is recorded even when it is collapsed, so a listed key does not prove that
    // its node was open. The keys are appended, and the caller's list is not cleared first.
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (tree.Expanded(node) || node == selected)
            if (const QString k = key(node); !k.isEmpty())
                list << k;
}

void WTRestoreExpansionKeys(TqvKLCustomTree &tree, const QStringList &list,
                            const std::function<QStringList(const TVirtualNode *)> &keys)
{
    const QStringList stored = list.isEmpty() ? tree.StoredExpansionState() : list;
    if (stored.isEmpty())
        return;
    const QSet<QString> wanted(stored.begin(), stored.end());
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node)) {
        if (!node->hasChildren())
            continue;
        const QStringList own = keys(node);
        // One matching key is enough, so a caller can offer several keys for the same node. Empty
        // keys are skipped, otherwise an empty entry in the stored list would open every node that
        // lacks a key.
        if (std::any_of(own.begin(), own.end(), [&](const QString &k) { return !k.isEmpty() && wanted.contains(k); }))
            tree.SetExpanded(node, true);
    }
}

void WTExpandAllGroups(TqvKLCustomTree &tree)
{
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (node->hasChildren())
            tree.SetExpanded(node, true);
}

namespace {

// Asks the look callback both for the cell look and while painting, so the callback should give
// the same answer for the same cell. When it returns false, the cell gets the default look and the
// plain painting of the base class. The tree is held as a bare pointer and is not owned.
class TWTOvertimeListDelegate : public TKLTreeDelegate {
public:
    TWTOvertimeListDelegate(TqvKLCustomTree *tree,
                            std::function<bool(const TVirtualNode *, int, TWTOvertimeCellFace &)> look,
                            std::function<QString(const TVirtualNode *)> hint)
        : TKLTreeDelegate(tree), m_tree(tree), m_look(std::move(look)), m_hint(std::move(hint))
    {
    }

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        TWTOvertimeCellFace face;
        if (!node || !m_look(node, index.column(), face))
            return {};
        TKLCellLook look;
        look.bold = face.bold;
        look.underline = face.underline;
        look.color = face.color;
        // a selected silver text would vanish in the highlight
        if (selected && look.color == QColor(192, 192, 192))
            look.color = QColor(128, 128, 128);
        look.suffix = face.suffix;
        look.suffixLarger = face.suffixLarger;
        look.spans = node->hasChildren();
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        TWTOvertimeCellFace face;
        if (!node || !m_look(node, index.column(), face)) {
            TKLTreeDelegate::paint(painter, option, index);
            return;
        }
        // The row background has to come before the base class paints, so that the text lies on
        // top of it. The corner mark follows last for the same reason.
        WTPaintCheckedRow(*painter, option.rect, node);
        TKLTreeDelegate::paint(painter, option, index);
        if (face.cornerMark) {
            TWTPainterMarkCanvas canvas(*painter);
            KLDrawCornerMark(&canvas, option.rect, KLColorToStored(QColor(221, 172, 172)));
        }
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        // Only tooltips over a node are answered here; returning true ends the handling even when
        // the hint is empty.
        if (!node || event->type() != QEvent::ToolTip)
            return TKLTreeDelegate::helpEvent(event, view, option, index);
        WTShowHint(event, view, m_hint(node));
        return true;
    }

private:
    TqvKLCustomTree *m_tree;
    std::function<bool(const TVirtualNode *, int, TWTOvertimeCellFace &)> m_look;
    std::function<QString(const TVirtualNode *)> m_hint;
};

} // namespace

void WTInstallOvertimeDelegate(TqvKLCustomTree &tree,
                               std::function<bool(const TVirtualNode *node, int column, TWTOvertimeCellFace &face)> look,
                               std::function<QString(const TVirtualNode *node)> hint)
{
    // Both callbacks move into the delegate and run for as long as it is in use, so whatever they
    // capture by reference must live that long.
    tree.setItemDelegate(new TWTOvertimeListDelegate(&tree, std::move(look), std::move(hint)));
}

void TWTHoursEditValue::Set(double hours)
{
    m_hours = hours;
    m_edit->setMinutesDecimal(hours);
    // Read back only after the edit has formatted the new value, because Get compares against
    // exactly this text.
    m_shown = m_edit->currentText();
}

// After Set(1.5) with "2 h" showing, an untouched edit still gives 1.5, while a changed text gives
// the edit's own value. Typing the shown text again counts as unchanged.
double TWTHoursEditValue::Get() const
{
    return m_edit->currentText() == m_shown ? m_hours : m_edit->MinutesDecimal();
}

} // namespace kl
