// The project analysis's cells on screen: the delegate draws the texts,
// fonts, backgrounds, the progress bar, pictures, the comment mark and hints
// the cell rules give; the model asks the rules for the texts and the order
// of two rows; Ctrl+P prints.
#include "reportingtree.h"

#include "analyticstreecells.h"

#include "configuration.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_markcanvas.h"
#include "klfuncs_misc.h"
#include "sysconfiguration.h"

#include <QKeyEvent>
#include <QPainter>

namespace kl {

namespace {

TKLImageList *analyticsImageList(TKLReportingImageList list)
{
    switch (list) {
    case TKLReportingImageList::Gui: return GetGuiIconList(false);
    case TKLReportingImageList::ProjectTree: return GetProjectTreeIconList();
    case TKLReportingImageList::None: break;
    }
    return nullptr;
}

// The frame and the bar of the progress column.
void paintProgress(QPainter &painter, const QRect &cell, const TKLAnalyticsProgressBar &bar)
{
    const QRect frame = cell.adjusted(1, 1, -1, -1);
    painter.save();
    painter.setPen(KLColorFromStored(0x606060));
    painter.setBrush(Qt::white);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    const QRect inner = frame.adjusted(1, 1, -1, -1);
    const QRect filled(inner.left(), inner.top(), KLAnalyticsProgressBarWidth(inner.width(), bar.progress),
                       inner.height());
    if (filled.width() > 0)
        GradientFillRect(painter, filled, gtVertical,
                         {bar.topColor, ScaleColorBrightnessClamped(bar.topColor, 0.9)});
    painter.restore();
}

class TAnalyticsDelegate : public TKLTreeDelegate {
public:
    explicit TAnalyticsDelegate(TqvKLTreeReportingAnalytics *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TReportItemAnalyticsRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec || m_tree->IsReading)
            return {};
        const TKLAnalyticsCellContext ctx = m_tree->CellContext();
        const TKLReportingCellLook l = KLAnalyticsCellLook(*rec, index.column(), ctx, selected);
        TKLCellLook look = KLCellLookOf(l.text);
        look.suffix = KLAnalyticsStaticText(*rec, index.column(), ctx);
        look.suffixLarger = l.suffixLarger;
        if (l.suffix.hasColor)
            look.suffixColor = KLColorFromStored(l.suffix.color);
        look.spans = KLAnalyticsIsGroup(*rec) && index.column() == ctx.firstVisibleColumn;
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TReportItemAnalyticsRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (rec && !m_tree->IsReading) {
            const TKLAnalyticsCellContext ctx = m_tree->CellContext();
            for (const TKLReportingBlend &b : KLAnalyticsCellBlends(*rec, index.column(), ctx))
                BlendColorRect(*painter, option.rect, b.color, b.alpha);
            if (index.column() == 10)
                if (const TKLAnalyticsProgressBar bar = KLAnalyticsProgressBarOf(*rec, ctx); bar.show)
                    paintProgress(*painter, option.rect, bar);
        }
        TKLTreeDelegate::paint(painter, option, index);
        if (rec && index.column() == 0 && !rec->nodecomment.trimmed().isEmpty()) {
            TKLPainterMarkCanvas canvas(*painter);
            KLDrawCornerMark(&canvas, option.rect, 0xACACDD);
        }
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TReportItemAnalyticsRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return std::nullopt;
        return KLAnalyticsCellHint(*rec, index.column(), TKLTreeDelegate::CellHint(index).value_or(QString()));
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const TReportItemAnalyticsRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return;
        const TKLReportingImage image = KLAnalyticsCellImage(*rec, index.column(), m_tree->CellContext());
        SetCellImage(option, analyticsImageList(image.list), image.index);
    }

private:
    TqvKLTreeReportingAnalytics *m_tree;
};

} // namespace

void TqvKLTreeReportingAnalytics::InstallCells()
{
    setItemDelegate(new TAnalyticsDelegate(this));
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
        const TReportItemAnalyticsRec *rec = Rec(node);
        return rec ? KLAnalyticsCellText(*rec, column, CellContext()) : QString();
    };
    Model()->compareHook = [this](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder order) {
        const TReportItemAnalyticsRec *ra = Rec(a);
        const TReportItemAnalyticsRec *rb = Rec(b);
        if (!ra || !rb)
            return 0;
        return KLAnalyticsCompare(*ra, *rb, column, UseEstimateOfTasks(), order == Qt::DescendingOrder);
    };
}

TKLAnalyticsCellContext TqvKLTreeReportingAnalytics::CellContext() const
{
    TKLAnalyticsCellContext ctx;
    ctx.options = View.OptionsExt;
    ctx.sumUpMode = View.SumUpMode;
    const TKLReportingLook look = Look();
    ctx.pricesVisible = look.holds(reportingrights::PricesVisible);
    ctx.estimatesVisible = look.holds(reportingrights::EstimatesVisible);
    if (const TSysConfiguration *sys = KLSysConfiguration())
        ctx.defaultCurrency = sys->currency_lcid;
    ctx.firstVisibleColumn = std::max(0, FirstVisibleColumn());
    if (const TConfiguration *config = KLConfiguration())
        ctx.timesDecimalDigits = config->TimesDecimalDigits > 0 ? config->TimesDecimalDigits : 2;
    ctx.chartMode = View.ChartMode;
    ctx.chartAttached = Chart() != nullptr;
    return ctx;
}

void TqvKLTreeReportingAnalytics::keyReleaseEvent(QKeyEvent *event)
{
    TqvKLCustomTree::keyReleaseEvent(event);
    if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier && !ReadOnly() &&
        CheckEnabled(pmcrpaPrint)) {
        event->accept();
        QString result;
        ExecutePopupmenuCommand(pmcrpaPrint, QString(), result);
    }
}

} // namespace kl
