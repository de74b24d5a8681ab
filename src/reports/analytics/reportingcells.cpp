// The time-entry evaluation's cells on screen: the delegate draws the texts,
// fonts, backgrounds, pictures and hints the cell rules give; the model asks
// the rules for the texts and the order of two rows; Ctrl+P prints.
#include "reportingtree.h"

#include "reportingcells.h"
#include "reportingdelegate.h"

#include "configuration.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "sysconfiguration.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kl {

namespace {

// The time-entry evaluation's cell rules for the shared delegate.
struct TReportingRules {
    static TKLReportingCellLook look(const TReportItemRec &r, int c, const TKLReportingCellContext &ctx, bool sel)
    {
        return KLReportingCellLook(r, c, ctx, sel);
    }
    static QString suffix(const TReportItemRec &r, int c, const TKLReportingCellContext &ctx)
    {
        return KLReportingStaticText(r, c, ctx);
    }
    static bool isGroup(const TReportItemRec &r) { return KLReportingIsGroup(r); }
    static std::vector<TKLReportingBlend> blends(const TReportItemRec &r, int c, const TKLReportingCellContext &ctx)
    {
        return KLReportingCellBlends(r, c, ctx);
    }
    // The hint text the delegate offers is dropped here: the time entries' rule works from the
    // record and column alone, unlike the project analysis, which passes it on.
    static QString hint(const TReportItemRec &r, int c, const QString &) { return KLReportingCellHint(r, c); }
    static TKLReportingImage image(const TReportItemRec &r, int c, const TKLReportingCellContext &ctx)
    {
        return KLReportingCellImage(r, c, ctx);
    }
};

} // namespace

void TqvKLTreeReporting::InstallCells()
{
    setItemDelegate(new TKLReportingDelegate<TqvKLTreeReporting, TReportItemRec, TReportingRules>(this));
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
        // The text rule also receives the address of the row's percentage, which needs a writable
        // record; hence the cast of a node the model hands out as const.
        auto *rec = Rec(const_cast<TVirtualNode *>(node));
        return rec ? KLReportingCellText(*rec, column, CellContext(), &rec->percentage) : QString();
    };
    Model()->compareHook = [this](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder order) {
        const TReportItemRec *ra = Rec(a);
        const TReportItemRec *rb = Rec(b);
        if (!ra || !rb)
            return 0;
        // The sum-up mode is read from the view at each comparison, so sorting after a change of
        // mode follows the new one.
        return KLReportingCompare(*ra, *rb, column, View.SumUpMode, order == Qt::DescendingOrder);
    };
}

TKLReportingCellContext TqvKLTreeReporting::CellContext() const
{
    TKLReportingCellContext ctx;
    ctx.options = View.OptionsExt;
    ctx.sumUpMode = View.SumUpMode;
    ctx.pricesVisible = Look().holds(reportingrights::PricesVisible);
    // The tree's total comes from the footer row. It is looked up for each new context, so it
    // follows a recalculated footer; without a footer row the total keeps its default.
    if (const TReportItemRec *footer = FindDataByNodeType(ntrpFooter))
        ctx.treeTotalMinutes = footer->TotalMinutesNeeded;
    if (const TSysConfiguration *sys = KLSysConfiguration())
        ctx.defaultCurrency = sys->currency_lcid;
    ctx.firstVisibleColumn = std::max(0, FirstVisibleColumn());
    // As in the project analysis, a setting of zero or less falls back to two digits.
    if (const TConfiguration *config = KLConfiguration())
        ctx.timesDecimalDigits = config->TimesDecimalDigits > 0 ? config->TimesDecimalDigits : 2;
    ctx.chartMode = View.ChartMode;
    ctx.chartAttached = Chart() != nullptr;
    return ctx;
}

void TqvKLTreeReporting::keyReleaseEvent(QKeyEvent *event)
{
    TqvKLCustomTree::keyReleaseEvent(event);
    // Only Ctrl+P without further modifiers prints, and not in a read-only tree.
    if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier && !ReadOnly()
        && CheckEnabled(pmcrpPrint)) {
        event->accept();
        QString result;
        ExecutePopupmenuCommand(pmcrpPrint, QString(), result);
    }
}

void TqvKLTreeReporting::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // Qt draws the branches in the column that stands first on screen. Once the user has moved
    // columns this need not be logical column 0, so the place is translated.
    const int treeColumn = header()->logicalIndex(0);
    if (index.isValid() && index.column() == treeColumn) {
        // the indentation with the expand button lies left of the item
        const int level = NodeLevel(NodeOfIndex(index)) + (rootIsDecorated() ? 1 : 0);
        // With an indentation of 20, a node level of 1 and decorated roots, the item starts 40
        // pixels right of the column's edge; a double click 30 pixels in hits the indentation.
        const int itemLeft = columnViewportPosition(treeColumn) + indentation() * level;
        if (pos.x() < itemLeft) {
            // This calls QTreeView directly and leaves out the handling of TqvKLCustomTree, so a
            // double click beside the expand button does not count as one on the item.
            QTreeView::mouseDoubleClickEvent(event);
            return;
        }
    }
    TqvKLCustomTree::mouseDoubleClickEvent(event);
}

bool TqvKLTreeReporting::GetDragAndDropInfos(QString &client_nr, QString &project_nr) const
{
    // Both results are emptied first, so a return of false leaves no values from an earlier call.
    client_nr.clear();
    project_nr.clear();
    const TReportItemRec *rec = Rec(FocusedNode());
    if (!rec)
        return false;
    if (rec->Nodetype == ntrpClient) {
        // A client row names no project; project_nr stays empty.
        client_nr = rec->client_nr;
    } else if (rec->Nodetype == ntrpReportItem
               || (int(rec->Nodetype) >= int(ntrpProject) && int(rec->Nodetype) <= int(ntrpMainProject))) {
        // The test above takes every node type whose number lies between ntrpProject and
        // ntrpMainProject, so a type added between them in the enumeration counts as a project row
        // here.
        client_nr = rec->client_nr;
        // A row without a project of its own names its parent: an empty project_nr with the parent
        // P1 gives P1.
        project_nr = rec->project_nr.isEmpty() ? rec->parent_project_nr : rec->project_nr;
    }
    return !client_nr.isEmpty() || !project_nr.isEmpty();
}

} // namespace kl
