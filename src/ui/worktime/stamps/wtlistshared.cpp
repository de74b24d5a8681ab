#include "wtlistshared.h"

#include "klcustomtree.h"
#include "kl_graphics.h"
#include "kl_treevisibility.h"
#include "kluserparams.h"

#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace kl {

TKLCellLook WTCellLook(const TWTPairFont &f)
{
    TKLCellLook look;
    look.bold = f.bold;
    look.italic = f.italic;
    look.underline = f.underline;
    look.color = f.color;
    return look;
}

void WTWriteDateFilterSettings(const QString &section, TqvKLTreeFilterDate filter, TDateTime from, TDateTime till)
{
    KLWriteUserParam(section, QStringLiteral("FilterDate"), TVariant::fromInteger(int(filter)));
    const bool userdefined = filter == klfdDateUserdefined;
    KLWriteUserParam(section, QStringLiteral("FilterDateFrom"), TVariant::fromDateTime(userdefined ? from : TDateTime(0)));
    KLWriteUserParam(section, QStringLiteral("FilterDateTill"), TVariant::fromDateTime(userdefined ? till : TDateTime(0)));
}

void WTReadDateFilterSettings(const QString &section, const std::function<void(TqvKLTreeFilterDate)> &set,
                              const std::function<TqvKLTreeFilterDate()> &current, TDateTime &from, TDateTime &till)
{
    const int filterdate = KLReadUserParam(section, QStringLiteral("FilterDate"), TVariant::fromInteger(0)).toInt();
    if (filterdate >= 0 && filterdate <= int(klfdDateUserdefined))
        set(TqvKLTreeFilterDate(filterdate));
    if (current() != klfdDateUserdefined)
        return;
    from = KLReadUserParam(section, QStringLiteral("FilterDateFrom"), TVariant::fromDateTime(from)).toDateTime();
    till = KLReadUserParam(section, QStringLiteral("FilterDateTill"), TVariant::fromDateTime(till)).toDateTime();
}

void WTSortTreeLevels(TqvKLCustomTree &tree, bool ascending,
                      const std::function<int(const TVirtualNode *a, const TVirtualNode *b)> &compare)
{
    const bool bulk = tree.Model()->inBulk();
    PVirtualNode focused = bulk ? nullptr : tree.FocusedNode();
    std::vector<PVirtualNode> selected = bulk ? std::vector<PVirtualNode>() : tree.SelectedNodes();
    if (!bulk)
        tree.BeginBulkLoad();
    std::function<void(TVirtualNode *)> sortLevel = [&](TVirtualNode *node) {
        auto &children = node->children;
        const auto less = [&](const auto &a, const auto &b) {
            const int r = compare(a.get(), b.get());
            return ascending ? r < 0 : r > 0;
        };
        // rows a statement returns in order need one pass, not a sort
        if (!std::is_sorted(children.begin(), children.end(), less))
            std::stable_sort(children.begin(), children.end(), less);
        for (int i = 0; i < int(children.size()); ++i) {
            children[size_t(i)]->position = i;
            sortLevel(children[size_t(i)].get());
        }
    };
    sortLevel(tree.Model()->root());
    if (!bulk) {
        tree.EndBulkLoad();
        if (focused)
            tree.SetFocusedNode(focused);
        for (PVirtualNode n : selected)
            tree.SetSelected(n, true);
    }
}

TWTPairFont WTGroupRowFont()
{
    TWTPairFont f;
    f.bold = true;
    f.color = QColor(0, 0, 128);
    return f;
}

QString WTFirstColumnSuffix(const TqvKLCustomTree &tree, const QModelIndex &index, const QString &suffix)
{
    return index.column() == std::max(0, tree.FirstVisibleColumn()) ? suffix : QString();
}

TKLCellLook WTGroupRowLook(const TqvKLCustomTree &tree, const QModelIndex &index, const TVirtualNode *node)
{
    TKLCellLook look = WTCellLook(WTGroupRowFont());
    if (node && node->childCount() > 0)
        look.suffix = WTFirstColumnSuffix(tree, index, QStringLiteral("(%1)").arg(node->childCount()));
    look.spans = true;
    return look;
}

void WTPaintCheckedRow(QPainter &painter, const QRect &rect, const TVirtualNode *node)
{
    if (!node || (node->checkState != csCheckedNormal && node->checkState != csCheckedPressed))
        return;
    const TColor top = KLColorToStored(QColor(225, 225, 255));
    GradientFillRect(painter, rect, gtVertical, {top, ScaleColorBrightnessClamped(top, 0.9)});
}

void WTFocusNode(TqvKLCustomTree &tree, TVirtualNode *node)
{
    if (node && node != tree.FocusedNode()) {
        tree.ExpandParents(node);
        tree.SetFocusedNode(node);
        tree.SetSelected(node, true);
    }
    Q_EMIT tree.OnSelectionChanged();
    tree.DisplayStatus();
}

std::vector<PVirtualNode> WTPrintedRows(const TqvKLCustomTree &tree,
                                        const std::function<bool(const TVirtualNode *)> &isRow)
{
    std::vector<PVirtualNode> all;
    std::vector<PVirtualNode> selected;
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n)) {
        if (!isRow(n))
            continue;
        all.push_back(n);
        if (tree.Selected(n))
            selected.push_back(n);
    }
    return selected.size() >= 2 ? selected : all;
}

std::set<int> WTShownColumns(const TqvKLCustomTree &tree)
{
    std::set<int> shown;
    for (int c = 0; c < tree.ColumnCount(); ++c)
        if (tree.ColumnVisible(c))
            shown.insert(c);
    return shown;
}

void WTSetVisibilityRights(TqvKLCustomTree &tree, const TKLVisibilityRights &rights)
{
    tree.VisibilityCheckRightAll = rights.all;
    tree.VisibilityCheckRightWorkgroup = rights.workgroup;
    tree.VisibilityCheckRightInChargeOfProject = rights.inChargeOfProject;
    tree.VisibilityCheckRightInChargeOfEmployee = rights.inChargeOfEmployee;
    tree.VisibilityCheckRightInChargeOfWorkgroupUsers = rights.inChargeOfWorkgroupUsers;
    tree.VisibilityCheckRightInChargeOfWorkgroupProjects = rights.inChargeOfWorkgroupProjects;
}

} // namespace kl
