// The face of the quote list: the row delegate (texts, fonts, the tints of
// coloured client groups, the comment marks, the pictures, the hints), the
// sort of the rows and the double click. What is shown comes from the
// headless rules (quotelistcells.h).
#include "quotelisttree.h"

#include "quotelistcells.h"

#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_markcanvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace kl {

// Draws the rows of the quote list and wires its text, sort and double click to the rules that
// work on TQuoteRec. For each cell the delegate turns the index into a node, the node into its
// record, and asks the rules with a fresh CellContext. InstallDisplay has to run before the list
// shows anything of this, as it sets the delegate and the model's two hooks. While the tree is
// reading, look, fill, mark and picture fall back to the base delegate's defaults.
class TQuotesDelegate : public TKLTreeDelegate {
public:
    explicit TQuotesDelegate(TqvKLTreeQuotes *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TQuoteRec *rec = TqvKLTreeQuotes::Rec(node);
        if (!rec || m_tree->IsReading)
            return {};
        const TKLQuoteCellContext context = m_tree->CellContext();
        TKLCellLook look = KLCellLookOf(KLQuoteCellFont(*rec, index.column(), context));
        // Only the exact grey 192 is darkened to 128 on a selected row; other colours given by the
        // rule stay as they are.
        if (selected && look.color == QColor(192, 192, 192))
            look.color = QColor(128, 128, 128);
        // The child count comes from the tree because the suffix rule sees only the record.
        look.suffix = KLQuoteCellSuffix(*rec, index.column(), m_tree->ChildCount(node), context);
        // Rows other than quotes span from the first visible column only, so hiding or moving
        // columns shifts where the span starts.
        look.spans = rec->Nodetype != ntqQuote && index.column() == context.firstVisibleColumn;
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TQuoteRec *rec = TqvKLTreeQuotes::Rec(m_tree->NodeOfIndex(index));
        if (!rec || m_tree->IsReading) {
            TKLTreeDelegate::paint(painter, option, index);
            return;
        }
        const TKLQuoteCellPaint cell = KLQuoteCellPaint(*rec, index.column(), m_tree->CellContext());
        if (cell.fill) {
            const TKLQuoteCellFill &f = *cell.fill;
            // TColor keeps red in the lowest byte: r=255, g=128, b=0 packs to 255 + 32768 = 33023.
            // The tint has to be blended before the base paints, or it would lie over the text.
            BlendColorRect(*painter, option.rect, TColor(quint32(f.r | (f.g << 8) | (f.b << 16))), f.opacity);
        }
        TKLTreeDelegate::paint(painter, option, index);
        // Drawn after the base paint, so that the cell's content cannot cover the mark.
        if (cell.commentMark) {
            TKLPainterMarkCanvas canvas(*painter);
            KLDrawCornerMark(&canvas, option.rect, TColor(quint32(221 | (172 << 8) | (172 << 16))));
        }
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TQuoteRec *rec = TqvKLTreeQuotes::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return std::nullopt;
        // The column is not passed on, so every cell of a row gives the same hint.
        return KLQuoteNodeHint(*rec);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const TQuoteRec *rec = TqvKLTreeQuotes::Rec(m_tree->NodeOfIndex(index));
        if (!rec || m_tree->IsReading)
            return;
        bool projectIcons = false;
        // The rule returns an index and, through projectIcons, which list it belongs to. Index 5
        // with the flag set is picture 5 of the project tree icons, without it picture 5 of the
        // GUI icons; a negative index means no list at all.
        const int image = KLQuoteCellImage(*rec, index.column(), m_tree->CellContext(), &projectIcons);
        TKLImageList *icons = image < 0 ? nullptr : projectIcons ? GetProjectTreeIconList() : GetGuiIconList(false);
        SetCellImage(option, icons, image);
    }

private:
    TqvKLTreeQuotes *m_tree;
};

TKLQuoteCellContext TqvKLTreeQuotes::CellContext() const
{
    TKLQuoteCellContext c;
    // A negative result is raised to 0, so the rules get a usable column index even then.
    c.firstVisibleColumn = std::max(0, FirstVisibleColumn());
    return c;
}

void TqvKLTreeQuotes::InstallDisplay()
{
    setItemDelegate(new TQuotesDelegate(this));
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
        const TQuoteRec *rec = Rec(node);
        return rec ? KLQuoteCellText(*rec, column, CellContext()) : QString();
    };
    // Nodes without a record compare as equal. The direction is handed to the rule instead of
    // flipping the sign here, so KLCompareQuoteRecs must return the final order for both
    // directions.
    Model()->compareHook = [this](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder order) {
        const TQuoteRec *ra = Rec(a);
        const TQuoteRec *rb = Rec(b);
        if (!ra || !rb)
            return 0;
        return KLCompareQuoteRecs(*ra, *rb, column, order == Qt::DescendingOrder);
    };
}

void TqvKLTreeQuotes::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only a left double click on a quote row is taken and accepted; group, template and footer
    // rows and other buttons keep the base handling.
    const TQuoteRec *rec = Rec(NodeOfIndex(indexAt(event->position().toPoint())));
    if (event->button() == Qt::LeftButton && rec && rec->Nodetype == ntqQuote) {
        ExecuteActionEdit(QString());
        event->accept();
        return;
    }
    TqvKLCustomTree::mouseDoubleClickEvent(event);
}

} // namespace kl
