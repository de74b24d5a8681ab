// The face of the time-entry tree: the row delegate (look, backgrounds,
// markers, pictures, wrapped comments, row heights, hints), the blinking of
// the running entry, the start/stop column and the clipboard keys. What is
// drawn is decided in timestampslook.h and timestampsmarks.h.

#include "timestampstree.h"

#include "timestampslook.h"
#include "timestampssort.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_markcanvas.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "klrunningentry.h"
#include "runningentry.h"
#include "userstatus.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>

#include <climits>

namespace kl {

Q_DECLARE_LOGGING_CATEGORY(klTimesLog)

KL_DEFINE_SLOT(KLTimestampsStartStopMenuHook)

KL_DEFINE_SLOT(KLTimestampsCopyToClipboardHook)

KL_DEFINE_SLOT(KLTimestampsSetCommentOfSelectedHook)

namespace {

bool isOwnRow(const TTimestampRec &row)
{
    return row.nodetype == nttsTimestamp && KLGuidKeyUpper(row.user_nr) == KLGuidKeyUpper(KLCurrentUser().userNr);
}

// A multi-line comment as the cell draws and measures it: its line breaks as
// the text layout knows them.
QString wrappedComment(QString text)
{
    text.remove(u'\r');
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

void fillVertical(QPainter &painter, const QRect &rect, const QColor &top, const QColor &bottom)
{
    if (top == bottom) {
        painter.fillRect(rect, top);
        return;
    }
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    painter.fillRect(rect, g);
}

} // namespace

// Rows in the look the rules give, their suffix in grey after the text, their
// backgrounds, tints and markers, their pictures and wrapped comments, the
// hint of a row's cell.
class TTimestampsDelegate : public TKLTreeDelegate {
public:
    explicit TTimestampsDelegate(TqvKLTreeTimestamps *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TTimestampRec *rec = m_tree->Rec(node);
        if (!rec || m_tree->IsReading)
            return {};
        const bool active = rec->nodetype == nttsTimestamp && rec->TillTime.days() == 0.0
                            && IsActiveTimestamp(rec->times_nr);
        const TKLTimestampCellLook l = KLTimestampCellLook(*rec, index.column(), active, selected);
        TKLCellLook look = KLCellLookOf(l);
        look.suffix = m_tree->StaticText(node, index.column());
        look.spans = rec->nodetype != nttsTimestamp && rec->nodetype != nttsTimestampTotal;
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TTimestampRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        const bool marks = rec && !m_tree->IsReading;
        if (marks)
            PaintBackground(painter, option.rect, index, *rec);
        TKLTreeDelegate::paint(painter, option, index);
        if (marks)
            PaintMarks(painter, option.rect, index, *rec);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = TKLTreeDelegate::sizeHint(option, index);
        // the view takes the highest cell of a row: the comment cell (always
        // shown while comments wrap) gives the row's height, measured once
        if (m_tree->MultilineActive())
            s.setHeight(index.column() == kltciComment ? m_tree->RowHeight(m_tree->NodeOfIndex(index)) : 1);
        return s;
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        return m_tree->Hint(m_tree->NodeOfIndex(index), index.column());
    }

protected:
    // F2 in the comment's editor ends the edit as Enter does.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        return EndEditOnF2(object, event) || TKLTreeDelegate::eventFilter(object, event);
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TKLTimestampImage image = m_tree->CellImage(node, index.column());
        const TKLImageList *list = image.list == TKLTimestampImageList::Gui           ? GetGuiIconList(false)
                                   : image.list == TKLTimestampImageList::ProjectTree ? GetProjectTreeIconList()
                                                                                      : nullptr;
        SetCellImage(option, list, image.index);
        if (index.column() == kltciComment && m_tree->MultilineActive()) {
            option->text = wrappedComment(option->text);
            option->features |= QStyleOptionViewItem::WrapText;
        }
    }

private:
    const TTimestampRec *RecAt(const QModelIndex &index) const
    {
        return index.isValid() ? m_tree->Rec(m_tree->NodeOfIndex(index)) : nullptr;
    }

    void PaintBackground(QPainter *painter, const QRect &rect, const QModelIndex &index,
                         const TTimestampRec &rec) const
    {
        const int column = index.column();
        switch (KLTimestampRowBackground(rec)) {
        case TKLTimestampRowBackground::Running:
            fillVertical(*painter, rect, QColor(0xDD, 0xEE, 0xFF), QColor(0xFD, 0xFD, 0xFD));
            break;
        case TKLTimestampRowBackground::Accounted: painter->fillRect(rect, QColor(0xEE, 0xFF, 0xDD)); break;
        case TKLTimestampRowBackground::None: break;
        }
        if (const std::optional<TColor> tint = KLTimestampTint(rec, column))
            BlendColorRect(*painter, rect, *tint, KLTimestampTintAlpha);
        if (rec.nodetype != nttsTimestamp)
            return;
        const int first = std::max(0, m_tree->FirstVisibleColumn());
        const bool full = m_tree->View.MarkFullEntry;
        if (!KLTimestampMarkerInColumn(column, first, full))
            return;
        const QModelIndex cell0 = index.siblingAtColumn(0);
        const TKLTimestampMarker marker =
            KLTimestampMarkerOf(rec, RecAt(m_tree->indexAbove(cell0)), RecAt(m_tree->indexBelow(cell0)),
                                m_tree->SortDirection() == Qt::DescendingOrder, full);
        if (marker.kind == TKLTimestampMarkerKind::None)
            return;
        const QRect area = full ? rect : QRect(rect.left(), rect.top(), KLTimestampMarkerWidth, rect.height());
        const TColor bottom = marker.bottomScaled ? ScaleColorBrightnessClamped(marker.top, 0.9) : marker.bottom;
        fillVertical(*painter, area, KLColorFromStored(marker.top), KLColorFromStored(bottom));
    }

    void PaintMarks(QPainter *painter, const QRect &rect, const QModelIndex &index, const TTimestampRec &rec) const
    {
        if (rec.nodetype != nttsTimestamp)
            return;
        TKLPainterMarkCanvas canvas(*painter);
        const int column = index.column();
        const bool focused = m_tree->FocusedNode() == m_tree->NodeOfIndex(index);
        if (KLTimestampShowsSideArrow(rec, column, focused, m_tree->ReadOnly()))
            KLDrawSideArrow(&canvas, rect, false);
        const int first = std::max(0, m_tree->FirstVisibleColumn());
        if (KLTimestampCornerMarkColumn(rec, first, m_tree->ColumnVisible(kltciComment)) == column)
            KLDrawCornerMark(&canvas, rect, KLTimestampCornerColor);
    }

    TqvKLTreeTimestamps *m_tree;
};

void TqvKLTreeTimestamps::InstallDisplay()
{
    setItemDelegate(new TTimestampsDelegate(this));
    SetOption(klopCanBlinkIcon, true);
    // the moves of a mouse without a pressed button reach the view only so
    viewport()->setMouseTracking(true);
    TickCount = KLProgramTickCount;
    Model()->compareHook = [this](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder order) {
        const TTimestampRec *ra = Rec(a);
        const TTimestampRec *rb = Rec(b);
        if (!ra || !rb)
            return 0;
        return KLTimestampCompareNodes(*ra, *rb, column, order == Qt::DescendingOrder, Filter().GroupBy);
    };
}

// ---- pictures and blinking

TKLTimestampImage TqvKLTreeTimestamps::CellImage(const TVirtualNode *node, int column) const
{
    const TTimestampRec *rec = Rec(node);
    if (!rec || IsReading)
        return {};
    TKLTimestampImageFacts facts;
    facts.firstVisibleColumn = std::max(0, FirstVisibleColumn());
    if (column != facts.firstVisibleColumn && column != kltciActions)
        return {};
    facts.userNr = KLCurrentUser().userNr;
    const TConfiguration *config = KLConfiguration();
    facts.blinkSetting = config && config->BlinkIconWhenRunning;
    facts.paused = ActiveUserStatus().activetimestamppausesince.days() != 0.0;
    facts.tickCount = TickCount ? TickCount() : KLProgramTickCount();
    facts.hot = node == HotNode();
    facts.selected = Selected(node);
    const TKLTimestampRunningFacts running =
        rec->nodetype == nttsTimestamp ? KLTimestampRunningFactsOf(*rec) : TKLTimestampRunningFacts{};
    return KLTimestampCellImage(*rec, column, facts, running);
}

bool TqvKLTreeTimestamps::CheckItems()
{
    if (IsReading)
        return false;
    const TConfiguration *config = KLConfiguration();
    const TKLTimestampBlinker::TCheck check =
        m_blinker.Check(m_list.nodes, config && config->BlinkIconWhenRunning, KLRunningEntry().ActiveTimes_nr);
    // only the rows whose picture changes are repainted
    for (const int index : {check.stopped, check.repaint})
        if (index >= 0 && size_t(index) < m_treeNodeOf.size() && m_treeNodeOf[size_t(index)])
            Model()->nodeChanged(m_treeNodeOf[size_t(index)]);
    return check.running;
}

// ---- multi-line rows

bool TqvKLTreeTimestamps::MultilineActive() const
{
    return Filter().has(kltsMultiline) && ColumnShown(kltciComment);
}

void TqvKLTreeTimestamps::SetMultiline(bool on)
{
    if (on)
        Filter().OptionsExt.include(kltsMultiline);
    else
        Filter().OptionsExt.exclude(kltsMultiline);
    DisplayStatus();
    WriteUserparams(QString(), activeconfigid);
    // the rows are marked multi-line when they are read
    Read(SelectedTimes_Nr());
}

void TqvKLTreeTimestamps::ApplyRowHeights()
{
    // rows of their own heights only when comments wrap: a list of equal rows
    // lays out without measuring each one
    setUniformRowHeights(!MultilineActive());
}

int TqvKLTreeTimestamps::RowHeight(const TVirtualNode *node) const
{
    const TTimestampRec *rec = Rec(node);
    const int *index = node ? std::any_cast<int>(&node->data) : nullptr;
    const bool marked = rec && index && m_list.nodes.nodes[size_t(*index)].multiline;
    const bool multiline = MultilineActive();
    int measured = 0;
    if (rec && rec->nodetype == nttsTimestamp && marked && multiline) {
        const QString text = wrappedComment(CellText(node, kltciComment));
        // the room the item view leaves for text: a margin on either side
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        const int width = std::max(1, ColumnWidth(kltciComment) - 2 * margin);
        measured = QFontMetrics(font()).boundingRect(QRect(0, 0, width, INT_MAX / 2), Qt::TextWordWrap, text).height();
    }
    return KLTimestampRowHeight(rec, marked, ColumnShown(kltciComment), multiline, measured, DefaultNodeHeight());
}

// ---- the mouse: the row under it, the start/stop column

const TVirtualNode *TqvKLTreeTimestamps::HotNode() const
{
    return m_hotIndex.isValid() ? NodeOfIndex(m_hotIndex) : nullptr;
}

void TqvKLTreeTimestamps::SetHotIndex(const QModelIndex &index)
{
    const QModelIndex row = index.isValid() ? index.siblingAtColumn(0) : QModelIndex();
    if (row == QModelIndex(m_hotIndex))
        return;
    const QModelIndex before = m_hotIndex;
    m_hotIndex = row;
    // the start/stop picture follows the mouse
    for (const QModelIndex &i : {before, row})
        if (i.isValid())
            viewport()->update(visualRect(i.siblingAtColumn(kltciActions)));
}

void TqvKLTreeTimestamps::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    SetHotIndex(index);
    const TTimestampRec *rec = Rec(NodeOfIndex(index));
    if (index.column() == kltciActions && rec && isOwnRow(*rec) && IsGUIDSet(rec->project_nr))
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    TqvKLCustomTree::mouseMoveEvent(event);
}

void TqvKLTreeTimestamps::mouseReleaseEvent(QMouseEvent *event)
{
    TqvKLCustomTree::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && index.column() == kltciActions && !IsReading)
        OpenStartStopMenu(event->globalPosition().toPoint());
}

bool TqvKLTreeTimestamps::OpenStartStopMenu(const QPoint &globalPos)
{
    const TTimestampRec *rec = Rec(FocusedNode());
    if (!rec || !isOwnRow(*rec))
        return false;
    if (!m_popupMenuStartStop) {
        m_popupMenuStartStop = new QMenu(this);
        m_popupMenuStartStop->setObjectName(QStringLiteral("PopupMenuStartStop"));
    }
    m_popupMenuStartStop->clear();
    const bool stop = (IsActiveProject(rec->project_nr) && IsGUIDEmpty(rec->todo_nr)) || IsActiveTask(rec->todo_nr);
    if (const TKLTimestampsStartStopMenuHook fill = KLTimestampsStartStopMenuHook().get())
        fill(*this, *m_popupMenuStartStop, stop, rec->times_nr);
    else if (stop)
        FillStopMenu(m_popupMenuStartStop);
    else
        FillStartMenu(m_popupMenuStartStop);
    if (m_popupMenuStartStop->isEmpty())
        return false;
    m_popupMenuStartStop->popup(globalPos);
    return true;
}

// ---- the clipboard keys

void TqvKLTreeTimestamps::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    if (ctrl && state() != QAbstractItemView::EditingState
        && (event->key() == Qt::Key_C || event->key() == Qt::Key_V)) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        const TTimestampRec *rec = Rec(FocusedNode());
        if (event->key() == Qt::Key_C) {
            if (rec && !rec->nodecomment.isEmpty()) {
                QApplication::setOverrideCursor(Qt::WaitCursor);
                clipboard->setText(rec->nodecomment);
                QApplication::restoreOverrideCursor();
            }
        } else if (const QString text = clipboard->text(); !text.isEmpty()) {
            if (const TKLTimestampsSetCommentOfSelectedHook set = KLTimestampsSetCommentOfSelectedHook().get())
                set(*this, text, true);
            else
                qCInfo(klTimesLog) << "comment not pasted: no comment hook";
        }
        // the view's own copy of the cell text does not run
        event->accept();
        return;
    }
    TqvKLCustomTree::keyPressEvent(event);
}

} // namespace kl
