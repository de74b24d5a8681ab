// The face of the invoice list: the row delegate (texts, fonts, the tints of
// paid, part-paid and due invoices and of coloured client groups, the comment
// marks, the pictures, the hints), the sort of the rows and the double click.
// What is shown comes from the headless rules (invoicelistcells.h).
#include "invoicelisttree.h"

#include "invoicelistcells.h"

#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_markcanvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace kl {

// Paints the invoice rows and feeds the model its texts and its sort order. For each cell the
// delegate fetches the node's record and a fresh context from CellContext, asks the cell rules for
// font, fill, image and suffix, and turns the answers into Qt painting. InstallDisplay hangs the
// delegate and the two model hooks into the tree. A node without a record falls back to the base
// painting or to an empty answer, and during a read the delegate leaves the records out of the
// drawing.
class TInvoicesDelegate : public TKLTreeDelegate {
public:
    explicit TInvoicesDelegate(TqvKLTreeInvoices *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TInvoiceRec *rec = TqvKLTreeInvoices::Rec(node);
        if (!rec || m_tree->IsReading)
            return {};
        const TKLInvoiceCellContext context = m_tree->CellContext();
        TKLCellLook look = KLCellLookOf(KLInvoiceCellFont(*rec, index.column(), context));
        // Light grey text would fade on the selection's background, so a selected cell gets the
        // darker grey: 192 becomes 128 in each channel.
        if (selected && look.color == QColor(192, 192, 192))
            look.color = QColor(128, 128, 128);
        look.suffix = KLInvoiceCellSuffix(*rec, index.column(), m_tree->ChildCount(node), context);
        // Rows that are not invoices run their text across the columns, starting at the first
        // visible one.
        look.spans = rec->Nodetype != ntivInvoice && index.column() == context.firstVisibleColumn;
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TInvoiceRec *rec = TqvKLTreeInvoices::Rec(m_tree->NodeOfIndex(index));
        if (!rec || m_tree->IsReading) {
            TKLTreeDelegate::paint(painter, option, index);
            return;
        }
        const TKLInvoiceCellPaint cell = KLInvoiceCellPaint(*rec, index.column(), m_tree->CellContext());
        // The fill has to come before the base paint, which draws the text over it; the other way
        // round the tint would cover the text.
        if (cell.fill) {
            const TKLInvoiceCellFill &f = *cell.fill;
            const QRect rect = f.narrowed ? option.rect.adjusted(1, 0, -1, 0) : option.rect;
            // TColor keeps red in the lowest byte: r 221, g 68, b 68 gives 0x004444DD.
            BlendColorRect(*painter, rect, TColor(quint32(f.r | (f.g << 8) | (f.b << 16))), f.opacity);
        }
        TKLTreeDelegate::paint(painter, option, index);
        // Drawn after the base paint so that the corner mark lies on top of the cell.
        if (cell.commentMark) {
            TKLPainterMarkCanvas canvas(*painter);
            KLDrawCornerMark(&canvas, option.rect, TColor(quint32(221 | (172 << 8) | (172 << 16))));
        }
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TInvoiceRec *rec = TqvKLTreeInvoices::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return std::nullopt;
        return KLInvoiceNodeHint(*rec);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const TInvoiceRec *rec = TqvKLTreeInvoices::Rec(m_tree->NodeOfIndex(index));
        if (!rec || m_tree->IsReading)
            return;
        const int image = KLInvoiceCellImage(*rec, index.column(), m_tree->CellContext());
        // A negative image number means no picture, and the null list goes along with it.
        SetCellImage(option, image >= 0 ? GetGuiIconList(false) : nullptr, image);
    }

private:
    TqvKLTreeInvoices *m_tree;
};

TKLInvoiceCellContext TqvKLTreeInvoices::CellContext() const
{
    TKLInvoiceCellContext c;
    c.today = Today().toQDate();
    // A negative answer, as when no column is visible, becomes column 0, so the context holds a
    // usable index.
    c.firstVisibleColumn = std::max(0, FirstVisibleColumn());
    c.groupByPredecessor = View.GroupByPredecessor;
    c.groupByTemplate = View.GroupByTemplate();
    return c;
}

void TqvKLTreeInvoices::InstallDisplay()
{
    setItemDelegate(new TInvoicesDelegate(this));
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
        const TInvoiceRec *rec = Rec(node);
        return rec ? KLInvoiceCellText(*rec, column, CellContext()) : QString();
    };
    Model()->compareHook = [this](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder order) {
        const TInvoiceRec *ra = Rec(a);
        const TInvoiceRec *rb = Rec(b);
        // Nodes without a record compare as equal, which leaves their order to the sort.
        if (!ra || !rb)
            return 0;
        // the order needs only the grouping, not the day or the columns
        TKLInvoiceCellContext context;
        context.groupByPredecessor = View.GroupByPredecessor;
        context.groupByTemplate = View.GroupByTemplate();
        // The direction is handed to the comparison rather than applied to its result, so the
        // rules decide what a descending sort turns round.
        return KLCompareInvoiceRecs(*ra, *rb, column, order == Qt::DescendingOrder, context);
    };
}

void TqvKLTreeInvoices::mouseDoubleClickEvent(QMouseEvent *event)
{
    const TInvoiceRec *rec = Rec(NodeOfIndex(indexAt(event->position().toPoint())));
    if (event->button() == Qt::LeftButton && rec && rec->Nodetype == ntivInvoice) {
        ExecuteActionEdit(rec->invoice_nr);
        // Accepted and returned without the base handler, so a double click on an invoice only
        // opens it; group rows, empty space and other buttons go on to the base.
        event->accept();
        return;
    }
    TqvKLCustomTree::mouseDoubleClickEvent(event);
}

} // namespace kl
