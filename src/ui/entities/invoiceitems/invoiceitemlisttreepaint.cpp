// How the invoice item list draws its cells: the look of the cell rules
// (fonts, colours, the small text beside a cell), the line of a separator,
// the red line of a page break, the grey band of a title, the box of a
// subtotal, the two lines of "Summe:", the category squares and the corner
// mark of a cell with a hint.

#include "invoiceitemlisttree.h"

#include "invoiceitemlistcells.h"
#include "kl_itemcellmarks.h"

#include <QHeaderView>

#include <QPainter>

namespace kl {

namespace {

const QColor kSilver(192, 192, 192);
const QColor kBand(241, 241, 241);

class TKLInvoiceItemsDelegate : public TKLTreeDelegate {
public:
    explicit TKLInvoiceItemsDelegate(TqvKLTreeInvoiceItems *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        TKLCellLook look;
        const TKLInvoiceItemPos pos = m_tree->PosOf(m_tree->NodeOfIndex(index));
        if (!pos.valid())
            return look;
        const TKLInvoiceItemCellLook f = KLInvoiceItemCellLook(m_tree->ItemModel(), pos, index.column());
        look.bold = f.bold;
        look.italic = f.italic;
        look.underline = f.underline;
        look.strikeOut = f.strikeOut;
        look.spans = f.spans;
        if (f.maroon)
            look.color = QColor(128, 0, 0);
        else if (f.navy)
            look.color = QColor(0, 0, 128);
        else if (f.grey)
            look.color = QColor(128, 128, 128);
        if (selected && look.color == kSilver)
            look.color = QColor(128, 128, 128);
        look.suffix = KLInvoiceItemStaticText(m_tree->ItemModel(), pos, index.column());
        // the captions of the sums and subtotals run over the empty cells to their left
        const TInvoiceItemRec &r = m_tree->ItemModel().At(pos)->rec;
        look.spansLeft = KLInvoiceItemIsSummaryKind(r.Nodetype)
                         || (r.Nodetype == ntiiInvoiceItem && r.itemtype == kliiElementSubTotal);
        if (f.categoryBox > 0)
            look.markRoom = KLCategorySquareRoom;
        return look;
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TKLInvoiceItemPos pos = m_tree->PosOf(m_tree->NodeOfIndex(index));
        if (!pos.valid())
            return std::nullopt;
        const QString hint = KLInvoiceItemHint(m_tree->ItemModel(), pos, index.column(), &m_tree->Connection());
        return hint.isEmpty() ? std::nullopt : std::optional<QString>(hint);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = TKLTreeDelegate::sizeHint(option, index);
        const TKLInvoiceItemLine *line = m_tree->ItemModel().At(m_tree->PosOf(m_tree->NodeOfIndex(index)));
        if (!line)
            return size;
        if (line->rec.Nodetype == ntiiInvoiceItem && line->rec.itemtype == kliiElementSubTotal) {
            size.setHeight(28);
        } else if (const QString text = KLInvoiceItemCellText(m_tree->ItemModel(), m_tree->PosOf(m_tree->NodeOfIndex(index)),
                                                              index.column());
                   text.contains(u'\n')) {
            const int width = qMax(40, m_tree->columnWidth(index.column()) - 6);
            const QRect bound = option.fontMetrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap,
                                                                QString(text).remove(u'\r'));
            size.setHeight(qMax(size.height(), bound.height() + 4));
        }
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TKLInvoiceItemPos pos = m_tree->PosOf(m_tree->NodeOfIndex(index));
        const TKLInvoiceItemCellLook f =
            pos.valid() ? KLInvoiceItemCellLook(m_tree->ItemModel(), pos, index.column()) : TKLInvoiceItemCellLook{};
        const QRect r = option.rect;
        const bool firstCell = index.column() == m_tree->FirstVisibleColumn();
        // the left edge: the cell's own in every column but the first
        const int left = f.markToCellEdge && !firstCell ? r.left() : r.left() + 2;
        if (f.mark == TKLInvoiceItemCellMark::TitleFill) {
            // one band over the line, drawn with its first cell, so that the
            // title may run over the cells to its right
            if (firstCell) {
                const QRect band(r.left(), r.top(), m_tree->header()->length() - m_tree->header()->offset() - r.left(),
                                 r.height());
                painter->fillRect(band, kBand);
                painter->save();
                painter->setPen(kBand.darker(150));
                painter->drawRect(band.adjusted(0, 0, -1, -1));
                painter->restore();
            }
        } else if (f.mark == TKLInvoiceItemCellMark::SubtotalBox) {
            painter->fillRect(QRect(left, r.top() + 2, r.right() - left + 1, qMin(20, r.height() - 2)), kBand);
        }
        if (f.extraPoints != 0) {
            QStyleOptionViewItem larger = option;
            larger.font.setPointSizeF(larger.font.pointSizeF() + f.extraPoints);
            TKLTreeDelegate::paint(painter, larger, index);
        } else {
            TKLTreeDelegate::paint(painter, option, index);
        }
        switch (f.mark) {
        case TKLInvoiceItemCellMark::SeparatorLine: KLPaintItemCellLine(painter, r, TKLItemCellLine::Separator, left); break;
        case TKLInvoiceItemCellMark::PageBreakLine: KLPaintItemCellLine(painter, r, TKLItemCellLine::PageBreak, left); break;
        case TKLInvoiceItemCellMark::SubtotalBox:
            KLPaintItemCellLine(painter, r.adjusted(0, 2, 0, 0), TKLItemCellLine::SubtotalTop, left);
            break;
        case TKLInvoiceItemCellMark::FooterLines: KLPaintItemCellLine(painter, r, TKLItemCellLine::FooterDouble, left); break;
        default: break;
        }
        if (f.categoryBox > 0)
            KLPaintCategorySquare(painter, r, quint32(f.categoryBox));
        if (f.hintMark)
            KLPaintHintCorner(painter, r);
    }

private:
    TqvKLTreeInvoiceItems *m_tree;
};

} // namespace

TKLTreeDelegate *KLNewInvoiceItemsDelegate(TqvKLTreeInvoiceItems *tree)
{
    return new TKLInvoiceItemsDelegate(tree);
}

} // namespace kl
