// The project analysis's cells on screen: the delegate draws the texts,
// fonts, backgrounds, the progress bar, pictures, the comment mark and hints
// the cell rules give; the model asks the rules for the texts and the order
// of two rows; Ctrl+P prints.
#include "reportingtree.h"

#include "analyticstreecells.h"
#include "reportingdelegate.h"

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

// The frame and the bar of the progress column.
void paintProgress(QPainter &painter, const QRect &cell, const TKLAnalyticsProgressBar &bar)
{
    // A one-pixel margin stays free on every side of the cell: a cell of 100 by 20 gives a frame
    // of 98 by 18.
    const QRect frame = cell.adjusted(1, 1, -1, -1);
    painter.save();
    painter.setPen(KLColorFromStored(0x606060));
    painter.setBrush(Qt::white);
    // Qt draws an outlined rectangle one pixel wider and higher than its size, so the size is cut
    // by one to keep the border inside the frame.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    const QRect inner = frame.adjusted(1, 1, -1, -1);
    // The bar is measured on the width left inside the border: 96 pixels in a cell of 100.
    const QRect filled(inner.left(), inner.top(), KLAnalyticsProgressBarWidth(inner.width(), bar.progress),
                       inner.height());
    // With no width to fill, only the empty white frame shows.
    if (filled.width() > 0)
        GradientFillRect(painter, filled, gtVertical,
                         {bar.topColor, ScaleColorBrightnessClamped(bar.topColor, 0.9)});
    painter.restore();
}

// The project analysis's cell rules for the shared delegate.
struct TAnalyticsRules {
    using Ctx = TKLAnalyticsCellContext;
    static TKLReportingCellLook look(const TReportItemAnalyticsRec &r, int c, const Ctx &ctx, bool sel)
    {
        return KLAnalyticsCellLook(r, c, ctx, sel);
    }
    static QString suffix(const TReportItemAnalyticsRec &r, int c, const Ctx &ctx)
    {
        return KLAnalyticsStaticText(r, c, ctx);
    }
    static bool isGroup(const TReportItemAnalyticsRec &r) { return KLAnalyticsIsGroup(r); }
    static std::vector<TKLReportingBlend> blends(const TReportItemAnalyticsRec &r, int c, const Ctx &ctx)
    {
        return KLAnalyticsCellBlends(r, c, ctx);
    }
    static QString hint(const TReportItemAnalyticsRec &r, int c, const QString &base)
    {
        return KLAnalyticsCellHint(r, c, base);
    }
    static TKLReportingImage image(const TReportItemAnalyticsRec &r, int c, const Ctx &ctx)
    {
        return KLAnalyticsCellImage(r, c, ctx);
    }
};

} // namespace

// The delegate's extra painting and both hooks hold a pointer to this tree and ask for CellContext
// when they run, so a changed option or right counts from the next paint or text request without
// installing them again.
void TqvKLTreeReportingAnalytics::InstallCells()
{
    // the progress bar over the backgrounds, the comment mark over the caption
    const auto extra = [this](QPainter &painter, const QRect &cell, TReportItemAnalyticsRec &rec, int column,
                              bool before) {
        if (before && column == 10) {
            if (const TKLAnalyticsProgressBar bar = KLAnalyticsProgressBarOf(rec, CellContext()); bar.show)
                paintProgress(painter, cell, bar);
        } else if (!before && column == 0 && !rec.nodecomment.trimmed().isEmpty()) {
            TKLPainterMarkCanvas canvas(painter);
            KLDrawCornerMark(&canvas, cell, 0xACACDD);
        }
    };
    setItemDelegate(new TKLReportingDelegate<TqvKLTreeReportingAnalytics, TReportItemAnalyticsRec, TAnalyticsRules>(
        this, extra));
    // A node without a record shows an empty text.
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
        const TReportItemAnalyticsRec *rec = Rec(node);
        return rec ? KLAnalyticsCellText(*rec, column, CellContext()) : QString();
    };
    Model()->compareHook = [this](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder order) {
        const TReportItemAnalyticsRec *ra = Rec(a);
        const TReportItemAnalyticsRec *rb = Rec(b);
        // A row without a record compares as equal to any other, which also keeps the rule below
        // from dereferencing null.
        if (!ra || !rb)
            return 0;
        // The direction goes to the rule as a flag; the hook itself does not turn the result
        // round.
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
    // Without a system configuration the currency keeps the default of the context.
    if (const TSysConfiguration *sys = KLSysConfiguration())
        ctx.defaultCurrency = sys->currency_lcid;
    // A negative answer becomes column 0.
    ctx.firstVisibleColumn = std::max(0, FirstVisibleColumn());
    // Zero or fewer digits mean two: 0 gives 2, while 3 stays 3. Without a configuration the
    // default of the context stands.
    if (const TConfiguration *config = KLConfiguration())
        ctx.timesDecimalDigits = config->TimesDecimalDigits > 0 ? config->TimesDecimalDigits : 2;
    ctx.chartMode = View.ChartMode;
    ctx.chartAttached = Chart() != nullptr;
    return ctx;
}

void TqvKLTreeReportingAnalytics::keyReleaseEvent(QKeyEvent *event)
{
    TqvKLCustomTree::keyReleaseEvent(event);
    // The modifiers must be Ctrl alone, so Ctrl+Shift+P does not print. CheckEnabled gathers the
    // state of the whole tree and therefore stands last, after the cheap tests.
    if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier && !ReadOnly() &&
        CheckEnabled(pmcrpaPrint)) {
        event->accept();
        QString result;
        ExecutePopupmenuCommand(pmcrpaPrint, QString(), result);
    }
}

} // namespace kl
