#pragma once
// Whether a tree shows the text of a cell whole, measured as the item views
// draw it: the text rectangle the style gives the cell at the width it is
// drawn in (the tree's indentation and check box taken off), less the
// margins the style keeps inside it, against the text (and a suffix after
// it) in the font it is drawn with.

#include "klcustomtree.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace kl::test {

// The text of the cell in `font`, with `suffix` after it in the tree's small
// font (`suffixLarger` points larger), against a cell drawn `width` pixels wide.
inline bool KLTextFitsCell(const TqvKLCustomTree &tree, const TVirtualNode *node, int column, int width,
                           const QFont &font, const QString &suffix = QString(), int suffixLarger = 0,
                           QString *why = nullptr)
{
    const QModelIndex index = tree.IndexOfNode(node, column);
    if (!index.isValid()) {
        if (why)
            *why = QStringLiteral("no cell");
        return false;
    }
    // the view's item option as the item views start from it
    QStyleOptionViewItem opt;
    opt.initFrom(&tree);
    opt.widget = &tree;
    opt.font = font;
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opt.decorationAlignment = Qt::AlignCenter;
    opt.decorationPosition = QStyleOptionViewItem::Left;
    opt.textElideMode = tree.textElideMode();
    // the text's whole room (else the style sizes the rectangle to the text)
    opt.showDecorationSelected = true;
    opt.index = index;
    opt.text = index.data(Qt::DisplayRole).toString();
    opt.features |= QStyleOptionViewItem::HasDisplay;
    opt.decorationSize = tree.iconSize().isValid() ? tree.iconSize() : QSize(16, 16);
    const QVariant icon = index.data(Qt::DecorationRole);
    if (!icon.isNull()) {
        opt.features |= QStyleOptionViewItem::HasDecoration;
        opt.icon = icon.value<QIcon>();
    }
    if (column == tree.treePosition())
        width -= tree.indentation() * (tree.NodeLevel(node) + (tree.rootIsDecorated() ? 1 : 0));
    const auto *delegate = qobject_cast<const TKLTreeDelegate *>(tree.itemDelegate());
    if (delegate && delegate->ShowsCheckbox(index))
        width -= TKLTreeDelegate::CheckboxRect(QRect(0, 0, tree.DefaultNodeHeight(), tree.DefaultNodeHeight())).right()
                 + 3;
    opt.rect = QRect(0, 0, std::max(0, width), tree.DefaultNodeHeight());
    const QRect text = tree.style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, &tree);
    const int margin = tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1;
    const int room = text.width() - 2 * margin;
    int need = QFontMetrics(font).horizontalAdvance(opt.text);
    if (!suffix.isEmpty()) {
        QFont small(tree.GetFontName());
        small.setPointSize(tree.GetFontSizeSmall() + suffixLarger);
        need += 8 + QFontMetrics(small).horizontalAdvance(suffix);
    }
    if (why)
        *why = QStringLiteral("\"%1%2\" needs %3 of %4 pixels (drawn %5 wide)")
                   .arg(opt.text, suffix.isEmpty() ? QString() : u' ' + suffix)
                   .arg(need)
                   .arg(room)
                   .arg(width);
    return need <= room;
}

// The same in the cell's own look, at the width the tree draws it in (a
// caption reaching over the empty cells beside it), less the room of the
// list's marks beside the text.
inline bool KLCellTextShownWhole(const TqvKLCustomTree &tree, const TVirtualNode *node, int column,
                                 QString *why = nullptr)
{
    const auto *delegate = qobject_cast<const TKLTreeDelegate *>(tree.itemDelegate());
    const QModelIndex index = tree.IndexOfNode(node, column);
    if (!delegate || !index.isValid()) {
        if (why)
            *why = QStringLiteral("no cell");
        return false;
    }
    const TKLCellLook look = delegate->CellLook(index, false);
    const QStyleOptionViewItem opt = delegate->LookOption(tree.ViewItemOption(), look);
    // the room a mark of the list takes beside the text is not the text's
    return KLTextFitsCell(tree, node, column, tree.CellDrawWidth(index) - look.markRoom - look.markRoomLeft, opt.font,
                          look.suffix, look.suffixLarger, why);
}

// The tree's font, bold.
inline QFont KLBoldTreeFont(const TqvKLCustomTree &tree)
{
    QFont bold = tree.font();
    bold.setBold(true);
    return bold;
}

} // namespace kl::test
