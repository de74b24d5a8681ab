// The time-entry evaluation's cells on screen: the delegate draws the texts,
// fonts, backgrounds, pictures and hints the cell rules give; the model asks
// the rules for the texts and the order of two rows; Ctrl+P prints.
#include "reportingtree.h"

#include "reportingcells.h"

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

TKLImageList *imageListOf(TKLReportingImageList list)
{
    switch (list) {
    case TKLReportingImageList::Gui: return GetGuiIconList(false);
    case TKLReportingImageList::ProjectTree: return GetProjectTreeIconList();
    case TKLReportingImageList::None: break;
    }
    return nullptr;
}

class TReportingDelegate : public TKLTreeDelegate {
public:
    explicit TReportingDelegate(TqvKLTreeReporting *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TReportItemRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec || m_tree->IsReading)
            return {};
        const TKLReportingCellContext ctx = m_tree->CellContext();
        const TKLReportingCellLook l = KLReportingCellLook(*rec, index.column(), ctx, selected);
        TKLCellLook look = KLCellLookOf(l.text);
        look.suffix = KLReportingStaticText(*rec, index.column(), ctx);
        look.suffixLarger = l.suffixLarger;
        if (l.suffix.hasColor)
            look.suffixColor = KLColorFromStored(l.suffix.color);
        look.spans = KLReportingIsGroup(*rec) && index.column() == ctx.firstVisibleColumn;
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TReportItemRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (rec && !m_tree->IsReading)
            for (const TKLReportingBlend &b : KLReportingCellBlends(*rec, index.column(), m_tree->CellContext()))
                BlendColorRect(*painter, option.rect, b.color, b.alpha);
        TKLTreeDelegate::paint(painter, option, index);
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TReportItemRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return std::nullopt;
        return KLReportingCellHint(*rec, index.column());
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const TReportItemRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return;
        const TKLReportingImage image = KLReportingCellImage(*rec, index.column(), m_tree->CellContext());
        SetCellImage(option, imageListOf(image.list), image.index);
    }

private:
    TqvKLTreeReporting *m_tree;
};

} // namespace

void TqvKLTreeReporting::InstallCells()
{
    setItemDelegate(new TReportingDelegate(this));
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
        auto *rec = Rec(const_cast<TVirtualNode *>(node));
        return rec ? KLReportingCellText(*rec, column, CellContext(), &rec->percentage) : QString();
    };
    Model()->compareHook = [this](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder order) {
        const TReportItemRec *ra = Rec(a);
        const TReportItemRec *rb = Rec(b);
        if (!ra || !rb)
            return 0;
        return KLReportingCompare(*ra, *rb, column, View.SumUpMode, order == Qt::DescendingOrder);
    };
}

TKLReportingCellContext TqvKLTreeReporting::CellContext() const
{
    TKLReportingCellContext ctx;
    ctx.options = View.OptionsExt;
    ctx.sumUpMode = View.SumUpMode;
    ctx.pricesVisible = Look().holds(reportingrights::PricesVisible);
    if (const TReportItemRec *footer = FindDataByNodeType(ntrpFooter))
        ctx.treeTotalMinutes = footer->TotalMinutesNeeded;
    if (const TSysConfiguration *sys = KLSysConfiguration())
        ctx.defaultCurrency = sys->currency_lcid;
    ctx.firstVisibleColumn = std::max(0, FirstVisibleColumn());
    if (const TConfiguration *config = KLConfiguration())
        ctx.timesDecimalDigits = config->TimesDecimalDigits > 0 ? config->TimesDecimalDigits : 2;
    ctx.chartMode = View.ChartMode;
    ctx.chartAttached = Chart() != nullptr;
    return ctx;
}

void TqvKLTreeReporting::keyReleaseEvent(QKeyEvent *event)
{
    TqvKLCustomTree::keyReleaseEvent(event);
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
    const int treeColumn = header()->logicalIndex(0);
    if (index.isValid() && index.column() == treeColumn) {
        // the indentation with the expand button lies left of the item
        const int level = NodeLevel(NodeOfIndex(index)) + (rootIsDecorated() ? 1 : 0);
        const int itemLeft = columnViewportPosition(treeColumn) + indentation() * level;
        if (pos.x() < itemLeft) {
            QTreeView::mouseDoubleClickEvent(event);
            return;
        }
    }
    TqvKLCustomTree::mouseDoubleClickEvent(event);
}

bool TqvKLTreeReporting::GetDragAndDropInfos(QString &client_nr, QString &project_nr) const
{
    client_nr.clear();
    project_nr.clear();
    const TReportItemRec *rec = Rec(FocusedNode());
    if (!rec)
        return false;
    if (rec->Nodetype == ntrpClient) {
        client_nr = rec->client_nr;
    } else if (rec->Nodetype == ntrpReportItem
               || (int(rec->Nodetype) >= int(ntrpProject) && int(rec->Nodetype) <= int(ntrpMainProject))) {
        client_nr = rec->client_nr;
        project_nr = rec->project_nr.isEmpty() ? rec->parent_project_nr : rec->project_nr;
    }
    return !client_nr.isEmpty() || !project_nr.isEmpty();
}

} // namespace kl
