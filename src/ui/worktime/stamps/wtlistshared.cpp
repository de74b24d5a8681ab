#include "wtlistshared.h"

#include "klcustomtree.h"
#include "kl_graphics.h"
#include "kl_treevisibility.h"
#include "kluserparams.h"

#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace kl {

void TWTPainterMarkCanvas::Polygon(const QList<QPoint> &points, TColor pen, TColor brush)
{
    m_painter.save();
    m_painter.setPen(KLColorFromStored(pen));
    m_painter.setBrush(KLColorFromStored(brush));
    m_painter.drawPolygon(points.constData(), int(points.size()));
    m_painter.restore();
}

QStyleOptionViewItem WTCellOption(const QStyleOptionViewItem &option, const TWTPairFont &f)
{
    QStyleOptionViewItem opt = option;
    opt.font.setBold(f.bold);
    opt.font.setItalic(f.italic);
    opt.font.setUnderline(f.underline);
    if (f.color.isValid()) {
        opt.palette.setColor(QPalette::Text, f.color);
        opt.palette.setColor(QPalette::HighlightedText, f.color);
    }
    return opt;
}

void WTPaintSuffix(QPainter &painter, const TqvKLCustomTree &tree, const QStyleOptionViewItem &opt,
                   const QModelIndex &index, const QString &suffix, int larger)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // where the style puts the caption: after the check box and the icon, if any
    QStyleOptionViewItem item = opt;
    item.index = index;
    item.text = text;
    item.features |= QStyleOptionViewItem::HasDisplay;
    if (!index.data(Qt::DecorationRole).isNull()) {
        item.features |= QStyleOptionViewItem::HasDecoration;
        if (item.decorationSize.isEmpty())
            item.decorationSize = tree.iconSize().isValid() ? tree.iconSize() : QSize(16, 16);
    }
    // the tree draws its own check boxes in front of the cell
    if (const auto *delegate = qobject_cast<const TKLTreeDelegate *>(tree.itemDelegate());
        delegate && delegate->ShowsCheckbox(index))
        item.rect.setLeft(item.rect.left()
                          + TKLTreeDelegate::CheckboxRect(QRect(0, 0, opt.rect.height(), opt.rect.height())).right() + 3);
    const QRect textRect = tree.style()->subElementRect(QStyle::SE_ItemViewItemText, &item, &tree);
    const int x = textRect.left() + QFontMetrics(opt.font).horizontalAdvance(text) + 8;
    QFont small(tree.GetFontName());
    small.setPointSize(tree.GetFontSizeSmall() + larger);
    painter.save();
    painter.setFont(small);
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(QRect(x, opt.rect.top(), std::max(0, opt.rect.right() - x), opt.rect.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, suffix);
    painter.restore();
}

int WTGroupCaptionWidth(const TqvKLCustomTree &tree, int column, const std::function<bool(const TVirtualNode *)> &group,
                        const std::function<QString(const TVirtualNode *)> &suffix)
{
    QFont bold = tree.font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    QFont small(tree.GetFontName());
    small.setPointSize(tree.GetFontSizeSmall());
    const QFontMetrics sm(small);
    int widest = 0;
    for (PVirtualNode n = tree.GetFirstChild(nullptr); n; n = tree.GetNextSibling(n)) {
        if (!group(n))
            continue;
        const QString after = suffix(n);
        const int icon = n->imageIndexes.value(column, -1) >= 0 ? 20 : 0;
        widest = std::max(widest, fm.horizontalAdvance(tree.NodeText(n, column)) + icon +
                                      (after.isEmpty() ? 0 : sm.horizontalAdvance(after) + 8));
    }
    return widest > 0 ? widest + tree.indentation() + 16 : 0;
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

void WTPaintChildCount(QPainter &painter, const TqvKLCustomTree &tree, const QStyleOptionViewItem &opt,
                       const QModelIndex &index, const TVirtualNode *node)
{
    if (node && node->childCount() > 0 && index.column() == std::max(0, tree.FirstVisibleColumn()))
        WTPaintSuffix(painter, tree, opt, index, QStringLiteral("(%1)").arg(node->childCount()));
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
