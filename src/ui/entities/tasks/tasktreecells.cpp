// The face of the task tree: the row delegate (texts in their look, the grey
// text after them, backgrounds, bars, squares and marks, pictures, hints),
// the sort of the rows, editing the subject or a package name in place, the
// box that marks a task done, clicks and keys on the cells, the hover
// preview and the attached preview panes, the running task's blinking and
// the saved expansion. What is shown and allowed is decided by the headless
// rules (taskcells.h, taskmsgpreview.h).

#include "tasktree.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_popupmenu.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_markcanvas.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "documentopen.h"
#include "objectnames.h"
#include "projectguards.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "taskmsgpreview.h"
#include "taskstates.h"
#include "userstatus.h"

#include <QApplication>
#include <QFontMetrics>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <any>

namespace kl {

namespace {

// None gives a null list, which is the case of a cell without a picture.
const TKLImageList *todoCellsImageList(TKLTodoImageList list)
{
    switch (list) {
    case TKLTodoImageList::Gui: return GetGuiIconList(false);
    case TKLTodoImageList::ProjectTree: return GetProjectTreeIconList();
    case TKLTodoImageList::None: break;
    }
    return nullptr;
}

// A colour filled flat, or a gradient from it to 90 % of its brightness.
void todoCellsFillGradient(QPainter &painter, const QRect &rect, quint32 color, bool flat)
{
    if (flat) {
        painter.fillRect(rect, KLColorFromStored(color));
        return;
    }
    GradientFillRect(painter, rect, gtVertical, {color, ScaleColorBrightnessClamped(color, 0.9)});
}

// The frame over the content's width, 15 pixels high, and the bar inside it.
void todoCellsPaintProgress(QPainter &painter, const QRect &content, int percent)
{
    // drawRect with a thin pen covers one pixel more than the rectangle's width and height, so the
    // frame is made one pixel narrower than the content to end on its right edge.
    const QRect frame(content.left(), content.top() + 1, content.width() - 1, std::min(15, content.height() - 2));
    painter.save();
    painter.fillRect(frame, Qt::white);
    painter.setPen(KLColorFromStored(KLTodoBarFrame));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.restore();
    // Only left and top move in, because the right and bottom lines already lie outside the
    // frame's rectangle. With a content 102 wide the frame is 101 and the inside 100, so 45
    // percent gives a bar of 45 pixels.
    const QRect inner = frame.adjusted(1, 1, 0, 0);
    // The division drops the fraction: 1 percent of 50 pixels is 0, and then no bar is drawn.
    const int width = inner.width() * percent / 100;
    if (width > 0)
        todoCellsFillGradient(painter, QRect(inner.left(), inner.top(), width, inner.height()), KLTodoRunningColor(),
                              false);
}

void todoCellsPaintSquare(QPainter &painter, const QRect &content, quint32 color)
{
    QRect r = content;
    TqvKLCustomTree::DrawCheckbox(painter, r, color, true);
}

} // namespace

// Rows in the look the rules give, the grey text after the cell text, the
// backgrounds and marks, the pictures and the hints.
class TTodoCellsDelegate : public TKLTreeDelegate {
public:
    explicit TTodoCellsDelegate(TqvKLTreeTodo *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // Gives the text's look and the room beside it, while paint() draws what lies under and over
    // the text. During a read, or without a record, the plain look is returned, so that no rule
    // works on a half-filled list.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TTodoRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec || m_tree->IsReading)
            return {};
        const TKLTodoCellContext c = m_tree->CellContext();
        TKLCellLook look = KLCellLookOf(KLTodoCellLook(*rec, index.column(), c, selected));
        look.suffix = KLTodoStaticText(*rec, index.column(), c);
        if (!look.suffix.isEmpty()) {
            const TKLTextLook suffix = KLTodoStaticLook(*rec, index.column(), c);
            // Without a colour from the rules the suffix keeps the default suffixColor of the
            // look.
            if (suffix.hasColor)
                look.suffixColor = KLColorFromStored(suffix.color);
        }
        // Group rows span their cells; tasks and the footer keep their columns.
        look.spans = rec->Nodetype != nttdTodo && rec->Nodetype != nttdFooter;
        // the text stands right of the colour square
        if (KLTodoCellBackground(*rec, index.column(), c, TKLTodoBackgroundFacts{}).colorSquare)
            look.markRoomLeft = KLTodoColorSquareRoom;
        return look;
    }

    // Paints in layers: blend and gradient first, then bar, due field and square, then the base's
    // text and picture, and the marks last. Moving the base call up would let the fills cover the
    // text; moving it down would let it paint over the marks.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TTodoRec *rec = m_tree->Rec(node);
        if (!rec || m_tree->IsReading) {
            TKLTreeDelegate::paint(painter, option, index);
            return;
        }
        TKLTodoBackgroundFacts facts;
        facts.focused = m_tree->FocusedNode() == node;
        facts.readOnly = m_tree->GetReadOnly();
        const TKLTodoCellBackground b = KLTodoCellBackground(*rec, index.column(), m_tree->CellContext(), facts);
        QRect cell = option.rect;
        if (b.blend)
            BlendColorRect(*painter, cell, *b.blend, KLTodoNodeColorAlpha);
        if (b.gradient)
            todoCellsFillGradient(*painter, cell, *b.gradient, b.flat);
        // From here on the fills leave a rim of one pixel, while the text and the marks still use
        // the full option.rect.
        if (b.shrink)
            cell = cell.adjusted(1, 1, -1, -1);
        if (b.progressPercent)
            todoCellsPaintProgress(*painter, cell.adjusted(2, 0, -2, 0), *b.progressPercent);
        if (b.dueContent) {
            // The white area, filled again one pixel further in, leaves a white border around the
            // due colour.
            painter->fillRect(cell, Qt::white);
            painter->fillRect(cell.adjusted(1, 1, -1, -1), KLColorFromStored(*b.dueContent));
        }
        // the text leaves the square its room (CellLook)
        if (b.colorSquare)
            todoCellsPaintSquare(*painter, cell, *b.colorSquare);
        TKLTreeDelegate::paint(painter, option, index);
        TKLPainterMarkCanvas canvas(*painter);
        if (b.cornerMark)
            KLDrawCornerMark(&canvas, option.rect, KLTodoCornerMarkColor);
        if (b.arrow != TKLTodoSideArrow::None)
            KLDrawSideArrow(&canvas, option.rect, b.arrow == TKLTodoSideArrow::Edge);
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        // Without a configuration, hints count as switched off.
        const TConfiguration *config = KLConfiguration();
        if (!config || !config->TodoShowHintsInTree)
            return QString();
        const TTodoRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return QString();
        // One of the two commands being enabled is enough: the hint only needs to know whether a
        // click could start or stop the task.
        const bool startStop = m_tree->CellCommandOn(pmctStartTodo, rec->todo_nr)
                               || m_tree->CellCommandOn(pmctStopTodo, rec->todo_nr);
        return KLTodoHint(*rec, index.column(), m_tree->CellContext(), startStop);
    }

    // A row is 21 pixels high unless the subject wraps or the text column is
    // shown: then it takes the height of its wrapped subject and text.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = TKLTreeDelegate::sizeHint(option, index);
        const TTodoRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        const bool textShown = m_tree->ColumnVisible(todocol::vtcText);
        // Group rows, and tasks in a single-line list without the text column, keep the default
        // height; this also spares them the measuring below.
        if (!rec || rec->Nodetype != nttdTodo || !(textShown || m_tree->View.has(kloeMultiLine))) {
            size.setHeight(m_tree->DefaultNodeHeight());
            return size;
        }
        const QFontMetrics metrics(option.font);
        const auto wrapped = [&](int column, const QString &text) {
            // The width is the column's less 8 pixels for margins, so 208 gives 200. The lower
            // limit of 20 keeps a very narrow column from producing a zero or negative width.
            const int width = std::max(20, m_tree->ColumnWidth(column) - 8);
            // The height of 100000 is only a generous bound, so the width alone causes the line
            // breaks. Trimming keeps blank lines at either end from making the row taller.
            return metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text.trimmed()).height();
        };
        int height = m_tree->DefaultNodeHeight();
        if (textShown) {
            // The tabs are replaced in a copy for measuring; the record keeps them. A measured 8
            // pixels gives 13, which is below 14 and becomes 19.
            height = wrapped(todocol::vtcText, QString(rec->text).replace(u'\t', u' ')) + 5;
            if (height < 14)
                height = 19;
        }
        if (m_tree->ColumnVisible(todocol::vtcSubject))
            height = std::max({wrapped(todocol::vtcSubject, rec->subject) + 5, height, 19});
        size.setHeight(height);
        return size;
    }

protected:
    // F2 in the editor ends the edit as Enter does.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        return EndEditOnF2(object, event) || TKLTreeDelegate::eventFilter(object, event);
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TTodoRec *rec = m_tree->Rec(node);
        if (!rec || m_tree->IsReading)
            return;
        // The facts that change without the record changing, such as the mouse over the row, the
        // selection and the clock, are gathered here for the choice of the picture.
        TKLTodoImageFacts facts;
        facts.hot = m_tree->m_hotIndex.isValid() && m_tree->NodeOfIndex(m_tree->m_hotIndex) == node;
        facts.selected = m_tree->Selected(node);
        const TConfiguration *config = KLConfiguration();
        facts.blinkSetting = config && config->BlinkIconWhenRunning;
        // The tick count can be supplied by the tree's TickCount function in place of the
        // program's clock.
        facts.tickCount = m_tree->TickCount ? m_tree->TickCount() : KLProgramTickCount();
        // The commands are asked only for a task's action cell; the order of the conditions spares
        // every other cell the two queries.
        facts.startStopEnabled = rec->Nodetype == nttdTodo && index.column() == todocol::vtcActions
                                 && (m_tree->CellCommandOn(pmctStartTodo, rec->todo_nr)
                                     || m_tree->CellCommandOn(pmctStopTodo, rec->todo_nr));
        const TKLTodoImage image = KLTodoCellImage(*rec, index.column(), m_tree->CellContext(), facts);
        SetCellImage(option, todoCellsImageList(image.list), image.index);
        // the subject wraps in a multi-line list, the text column always
        if (rec->Nodetype == nttdTodo
            && ((index.column() == todocol::vtcSubject && m_tree->View.has(kloeMultiLine))
                || index.column() == todocol::vtcText))
            option->features |= QStyleOptionViewItem::WrapText;
    }

private:
    TqvKLTreeTodo *m_tree;
};

// Connects the model with the cell rules. The hooks capture this, so the model must not call them
// after the tree is gone.
void TqvKLTreeTodo::InstallCells()
{
    setItemDelegate(new TTodoCellsDelegate(this));
    // the moves of a mouse without a pressed button reach the view only so
    // (the hot row, the hand cursor and the hover preview)
    viewport()->setMouseTracking(true);
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) { return CellText(node, column); };
    Model()->compareHook = [this](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder order) {
        const TTodoRec *ra = Rec(a);
        const TTodoRec *rb = Rec(b);
        // A node without a record compares as equal. The sort direction is passed to the rule, the
        // result is not turned round here.
        if (!ra || !rb)
            return 0;
        return KLTodoCompareNodes(*ra, *rb, column, order == Qt::DescendingOrder);
    };
    Model()->canEditHook = [this](const TVirtualNode *node, int column) { return TodoMayEditCell(node, column); };
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        TodoStoreNewText(node, column, text);
        // the cell shows the record, never the typed text
        return true;
    };
    // the view keeps the rows' heights: a wider or narrower subject or text
    // column measures them anew
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int) {
        if (column == todocol::vtcSubject || column == todocol::vtcText)
            scheduleDelayedItemsLayout();
    });
}

// Gathers what the headless rules need to know about the view, the user and the running task. It
// is built anew for each use, so a change of column, filter or running task takes effect with the
// next paint. Its functions capture this, so a context must not be kept longer than the tree.
TKLTodoCellContext TqvKLTreeTodo::CellContext() const
{
    TKLTodoCellContext c;
    // With no visible column the result may be negative; the rules then get column 0.
    c.firstVisibleColumn = std::max(0, FirstVisibleColumn());
    c.currentUser_nr = KLCurrentUser().userNr;
    // RunningTodo and RunningPaused, if set, replace the values of the user's status.
    c.runningTodo_nr = RunningTodo ? RunningTodo() : ActiveUserStatus().activetodo_nr;
    // The status holds the moment the pause began; any moment other than zero means paused.
    c.runningPaused = RunningPaused ? RunningPaused() : ActiveUserStatus().activetimestamppausesince.days() != 0.0;
    c.groupBy = View.GroupBy;
    c.filterState = View.FilterState;
    c.singleUser = KLIsSingleUser();
    c.today = Today();
    c.priorityVisible = ColumnVisible(todocol::vtcPriority);
    c.textVisible = ColumnVisible(todocol::vtcText);
    c.projectVisible = ColumnVisible(todocol::vtcProject);
    c.masterClient_nr = View.MasterClient_Nr;
    c.masterProject_nr = View.MasterProject_Nr;
    // Widths and hints are passed as functions, so notes and attachments are looked up only when a
    // rule really asks for them.
    c.columnWidth = [this](int column) { return ColumnWidth(column); };
    c.notesHint = [this](const QString &todo_nr) { return GetNotesHint(todo_nr); };
    c.attachmentsHint = [this](const QString &todo_nr) { return GetAttachmentsHint(todo_nr); };
    return c;
}

QString TqvKLTreeTodo::CellText(const TVirtualNode *node, int column) const
{
    const TTodoRec *rec = Rec(node);
    return rec ? KLTodoCellText(*rec, column, CellContext()) : QString();
}

// Collects the rights and states by which the rules decide about editing, the box and the click
// menus. Clicks, mouse moves and edits share it, so they judge a row by the same facts.
TKLTodoRowFacts TqvKLTreeTodo::RowFacts(const TTodoRec &rec) const
{
    TKLTodoRowFacts f;
    f.currentUser_nr = KLCurrentUser().userNr;
    f.readOnly = GetReadOnly();
    const auto has = [this](const char16_t *right) {
        const QString key = QString::fromUtf16(right);
        // RightCheck, if set, answers in place of the user's stored rights.
        return RightCheck ? RightCheck(key) : KLHasRight(key);
    };
    f.rightEdit = has(KLRightTodoEdit);
    f.rightEditOthers = has(KLRightTodoEditOthers);
    f.actionDisabledEdit = HasOption(klopActionDisabledEdit);
    // Only a task with a project has its project's state looked up; otherwise the field keeps its
    // default.
    if (rec.Nodetype == nttdTodo && IsGUIDSet(rec.project_nr))
        f.projectState = ProjectStateOf ? ProjectStateOf(rec.project_nr) : GetProjectState(rec.project_nr);
    return f;
}

// Without a CellCommandEnabled function every command counts as disabled, so the tree then offers
// no start, stop or edit.
bool TqvKLTreeTodo::CellCommandOn(TqvKLTreeTodoPopupmenuCommand command, const QString &todo_nr) const
{
    return CellCommandEnabled && CellCommandEnabled(command, todo_nr);
}

// Does not test whether the command is enabled, and does nothing if no CellCommandRun is set.
void TqvKLTreeTodo::RunCellCommand(TqvKLTreeTodoPopupmenuCommand command, const QString &data)
{
    if (CellCommandRun)
        CellCommandRun(command, data);
}

// ---- editing in place

bool TqvKLTreeTodo::TodoMayEditCell(const TVirtualNode *node, int column) const
{
    const TTodoRec *rec = Rec(node);
    if (!rec)
        return false;
    TKLTodoEditFacts e;
    e.multiLine = View.has(kloeMultiLine);
    e.subjectVisible = ColumnVisible(todocol::vtcSubject);
    // Each kind of row has its own command: a task needs pmctEdit, a group pmctEditTodoGroup. For
    // other rows both stay false.
    e.editEnabled = rec->Nodetype == nttdTodo && CellCommandOn(pmctEdit, rec->todo_nr);
    e.editTodoGroupEnabled = rec->Nodetype == nttdTodogroup && CellCommandOn(pmctEditTodoGroup, rec->todogroup_nr);
    return KLTodoMayEdit(*rec, column, RowFacts(*rec), e);
}

// Stores the typed text and returns what the cell should show. A subject reaches the record only
// after it has been saved, so a failed save returns the old subject.
QString TqvKLTreeTodo::TodoStoreNewText(TVirtualNode *node, int column, const QString &text)
{
    // The pointer form of any_cast gives null for other data instead of throwing.
    TTodoRec *rec = node ? std::any_cast<TTodoRec>(&node->data) : nullptr;
    // The permission is asked again here, as it may have changed while the editor was open.
    if (!rec || !TodoMayEditCell(node, column))
        return QString();
    if (rec->Nodetype == nttdTodo && column == todocol::vtcSubject) {
        if (KLTodoSetSubject(rec->todo_nr, text)) {
            rec->subject = text;
            Model()->nodeChanged(node);
        }
        return rec->subject;
    }
    if (rec->Nodetype == nttdTodogroup && column == FirstVisibleColumn()) {
        if (KLTodoRenameTodogroup(rec->todogroup_nr, text))
            Read(GetSelectedTodo_Nr());
    }
    return text;
}

// The view's triggers pass through this override, so a forbidden cell never opens an editor. An
// invalid index is left to the base.
bool TqvKLTreeTodo::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (index.isValid() && !TodoMayEditCell(NodeOfIndex(index), index.column()))
        return false;
    return TqvKLCustomTree::edit(index, trigger, event);
}

// ---- the box

void TqvKLTreeTodo::RemoveDoneNode(PVirtualNode node)
{
    // The parent has to be read before the node is deleted, and likewise further up the chain.
    PVirtualNode parent = NodeParent(node);
    DeleteNode(node);
    while (parent && ChildCount(parent) == 0) {
        PVirtualNode up = NodeParent(parent);
        DeleteNode(parent);
        parent = up;
    }
}

// The base has already switched the box when the rules are asked, so every refusal, cancellation
// or failure has to put it back. A task marked done asks for the date, an unmarked one asks
// whether to reopen it.
void TqvKLTreeTodo::DoChecked(PVirtualNode node)
{
    TqvKLCustomTree::DoChecked(node);
    TTodoRec *rec = node ? std::any_cast<TTodoRec>(&node->data) : nullptr;
    // NoEvents lets code change boxes without a dialog opening.
    if (NoEvents || !rec || rec->Nodetype != nttdTodo)
        return;
    const bool checked = node->checkState == csCheckedNormal || node->checkState == csCheckedPressed;
    // The state before the click, needed wherever the change does not go through.
    const TCheckState back = checked ? csUncheckedNormal : csCheckedNormal;
    if (!KLTodoCheckChangeAllowed(*rec, RowFacts(*rec))) {
        // This way out does not send OnAfterChecked, whereas the ways further down do, even after
        // a cancelled dialog.
        SetCheckStateQuietly(node, back);
        return;
    }
    const QString todo_nr = rec->todo_nr;
    if (checked) {
        // The present moment is what the dialog starts with.
        TDateTime date = Now();
        const bool done = DoneDialog ? DoneDialog(todo_nr, date, rec->TaskStateComment)
                                     : SetTodoDoneWithDialog(nullptr, todo_nr, date, rec->TaskStateComment, true,
                                                             true);
        if (!done) {
            SetCheckStateQuietly(node, back);
        } else {
            if (date.days() > 0)
                rec->donedate = date;
            rec->TaskState = quint8(KLTaskStateDone);
            // Where the filter no longer shows done tasks, the node goes together with the groups
            // it leaves empty; otherwise the row is only redrawn with its new state.
            if (KLTodoDoneLeavesList(View.FilterState))
                RemoveDoneNode(node);
            else
                Model()->nodeChanged(node);
        }
    } else {
        // Only a clear yes reopens the task; any other answer counts as no.
        if (Notify(KLTodoReopenQuestion(rec->subject)) != mrYes) {
            SetCheckStateQuietly(node, back);
        } else if (KLTodoReopen(todo_nr, rec->user_nr, window() ? window()->metaObject()->className() : QString())) {
            // the broadcast may have read the node again: look it up anew
            if (TTodoRec *now = Rec(FindTodoNode(todo_nr))) {
                now->donedate = 0;
                now->TaskState = 0;
            }
        } else {
            SetCheckStateQuietly(node, back);
        }
    }
    viewport()->update();
    Q_EMIT OnAfterChecked();
}

// ---- the running task, expansion

bool TqvKLTreeTodo::CheckItems()
{
    const TConfiguration *config = KLConfiguration();
    if (!config || !config->BlinkIconWhenRunning)
        return false;
    // Built once for the whole walk, since it does not change from node to node.
    const TKLTodoCellContext c = CellContext();
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        TTodoRec *rec = std::any_cast<TTodoRec>(&n->data);
        if (!rec)
            continue;
        rec->nodeblinking = KLTodoIsRunning(*rec, c);
        if (rec->nodeblinking) {
            Model()->nodeChanged(n);
            viewport()->update();
            return true;
        }
    }
    return false;
}

// Adds the keys of the expanded groups to the list without clearing it first. A node is remembered
// by its groupby key or, if that is empty, by its category key; a node with neither is left out.
// Keys are used because the nodes do not survive a new read.
void TqvKLTreeTodo::SaveExpansionState(QStringList &list)
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TTodoRec *rec = Rec(n);
        if (!rec || !n->hasChildren() || !Expanded(n))
            continue;
        if (!rec->groupby.isEmpty())
            list << rec->groupby;
        else if (!rec->groupbycategory.isEmpty())
            list << rec->groupbycategory;
    }
}

// The counterpart of SaveExpansionState. It only expands: a group missing from the list stays as
// it is and is not collapsed. Empty keys are excluded, as they would match nothing of use.
void TqvKLTreeTodo::RestoreExpansionState(const QStringList &list)
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TTodoRec *rec = Rec(n);
        if (!rec || !n->hasChildren())
            continue;
        if ((!rec->groupby.isEmpty() && list.contains(rec->groupby))
            || (!rec->groupbycategory.isEmpty() && list.contains(rec->groupbycategory)))
            SetExpanded(n, true);
    }
}

// ---- previews

QString TqvKLTreeTodo::GetNotesHint(const QString &todo_nr) const { return KLTodoNotesHint(todo_nr, KLIsSingleUser()); }

QString TqvKLTreeTodo::GetAttachmentsHint(const QString &todo_nr) const { return KLTodoAttachmentsHint(todo_nr); }

// Clearing m_previewNode allows the hint of the same row to appear again later.
void TqvKLTreeTodo::HidePreviewHintwindow()
{
    if (hwPreview)
        FreeHintwindow(hwPreview, false);
    m_previewNode = nullptr;
}

void TqvKLTreeTodo::ShowPreviewHintFor(const TVirtualNode *node)
{
    // The mouse still on the same row leaves the window alone, so it does not flicker with each
    // move.
    if (node == m_previewNode)
        return;
    HidePreviewHintwindow();
    const TTodoRec *rec = Rec(node);
    // The hover window is only for lists without an attached preview pane, which would show the
    // same task.
    if (NoEvents || !View.ShowPreviewHint || PreviewControl || !rec || rec->Nodetype != nttdTodo)
        return;
    m_previewNode = node;
    QString text = KLTodoPreviewHintText(*rec, CellContext(), KLGetProjectname(rec->project_nr));
    // The hint starts at the tree's left edge, one header height above its bottom, and not at the
    // mouse.
    QPoint point = mapToGlobal(QPoint(0, height() - HeaderHeight));
    if (OnBeforePreviewHintShow)
        OnBeforePreviewHintShow(this, point, text);
    const QScreen *screen = this->screen();
    const int maxY = screen ? screen->availableGeometry().bottom() : -1;
    const bool warning = KLTodoPreviewHintIsWarning(*rec);
    hwPreview = ShowHintwindowAt(point.x(), point.y(), text, 10000, warning ? hsWarning : hsInformation, -1,
                                 window(), warning ? QColor(Qt::yellow) : QColor(), hwPreview, maxY);
}

// Decides whether the e-mail pane is to be shown and leaves the document's key in the record,
// where UpdatePreview fetches it for ShowEmailPreview. Without a record the number of attachments
// counts as 0.
bool TqvKLTreeTodo::CheckEmailPreview(const QString &todo_nr)
{
    TTodoRec *rec = Rec(FindTodoNode(todo_nr));
    QString found;
    // The kl:: is needed: inside the class the bare name would find this method and not the free
    // function.
    const bool show = kl::CheckEmailPreview(todo_nr, PreviewControlEmail != nullptr, rec ? rec->attachmentcount : 0,
                                            found);
    if (rec)
        rec->emaildocument_nr = found;
    return show;
}

bool TqvKLTreeTodo::ShowEmailPreview(const QString &document_nr)
{
    if (!PreviewControlEmail)
        return false;
    // The text view is created at the first use and found again by its name afterwards, so
    // repeated previews do not pile up widgets.
    auto *view = PreviewControlEmail->findChild<QPlainTextEdit *>(QStringLiteral("todoEmailPreview"),
                                                                  Qt::FindDirectChildrenOnly);
    if (!view) {
        view = new QPlainTextEdit(PreviewControlEmail);
        view->setObjectName(QStringLiteral("todoEmailPreview"));
        view->setReadOnly(true);
        if (!PreviewControlEmail->layout()) {
            auto *layout = new QVBoxLayout(PreviewControlEmail);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        PreviewControlEmail->layout()->addWidget(view);
    }
    // Emptied before loading, so that a failure leaves an empty pane and not the previous task's
    // mail.
    view->clear();
    const QString file = SaveDocumentToFile(document_nr, QString(), false, nullptr);
    if (file.isEmpty() || !QFile::exists(file))
        return false;
    const TKLEmailPreview preview = MsgPreview(file);
    // the mail holds personal data: no copy stays in the temporary folder
    QFile::remove(file);
    if (!preview.valid)
        return false;
    view->setPlainText(KLEmailPreviewText(preview));
    return true;
}

void TqvKLTreeTodo::UpdatePreview(const QString &todo_nr)
{
    if (!PreviewControl)
        return;
    // CheckEmailPreview has to run before the e-mail part below, because it puts the document's
    // key into the record.
    const bool email = View.ShowPreviewHint && !todo_nr.isEmpty() && CheckEmailPreview(todo_nr);
    const bool visible = View.ShowPreviewHint && !email;
    PreviewControl->setVisible(visible);
    PreviewControl->clear();
    if (visible && !todo_nr.isEmpty()) {
        const QString comment = KLTodoPreviewComment(todo_nr);
        if (Qt::mightBeRichText(comment))
            PreviewControl->setHtml(comment);
        else
            PreviewControl->setPlainText(comment);
        // The comment is to be read from its beginning.
        PreviewControl->moveCursor(QTextCursor::Start);
    }
    if (PreviewControlEmail) {
        PreviewControlEmail->setVisible(email);
        if (email)
            if (const TTodoRec *rec = Rec(FindTodoNode(todo_nr)))
                ShowEmailPreview(rec->emaildocument_nr);
    }
}

// Another row focused: the hover window goes, the panes show the new task.
void TqvKLTreeTodo::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    // Comparing the cells of column 0 tells a new row from a mere change of column, which needs no
    // new preview.
    if (NoEvents || IsReading || current.siblingAtColumn(0) == previous.siblingAtColumn(0))
        return;
    HidePreviewHintwindow();
    UpdatePreview(GetSelectedTodo_Nr());
}

// ---- clicks and keys

void TqvKLTreeTodo::mousePressEvent(QMouseEvent *event)
{
    // The base comes first, so that the clicked row is already focused and selected when a menu
    // command runs on it.
    TqvKLCustomTree::mousePressEvent(event);
    HidePreviewHintwindow();
    const QModelIndex index = indexAt(event->position().toPoint());
    const TTodoRec *rec = Rec(NodeOfIndex(index));
    if (event->button() != Qt::LeftButton || !rec || rec->Nodetype != nttdTodo || !PopupMenuStartStop)
        return;
    TKLTodoClickFacts click;
    click.startStopEnabled = CellCommandOn(pmctStartTodo, rec->todo_nr) || CellCommandOn(pmctStopTodo, rec->todo_nr);
    click.setTaskstateEnabled = CellCommandOn(pmctSetTaskstate, rec->todo_nr);
    click.setPriorityEnabled = CellCommandOn(pmctSetPriority, rec->todo_nr);
    const TKLTodoClickMenu kind = KLTodoClickMenu(*rec, index.column(), RowFacts(*rec), click);
    if (kind == TKLTodoClickMenu::None)
        return;
    // One menu serves every kind of cell: it is emptied and filled for the clicked one each time,
    // and stays closed if nothing was added.
    QMenu *menu = PopupMenuStartStop;
    ClearMenu(menu);
    if (FillCellQuickMenu)
        FillCellQuickMenu(menu, kind, *rec);
    // popup() returns at once, so rec is not held while the menu is open.
    if (!menu->isEmpty())
        menu->popup(event->globalPosition().toPoint());
}

void TqvKLTreeTodo::mouseDoubleClickEvent(QMouseEvent *event)
{
    // the view's handling only: the base's double click would run the edit action as well
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const TTodoRec *rec = Rec(NodeOfIndex(indexAt(event->position().toPoint())));
    // The double click counts only on the focused row.
    if (!rec || rec->Nodetype != nttdTodo || Rec(FocusedNode()) != rec)
        return;
    const TConfiguration *config = KLConfiguration();
    RunCellCommand(config && config->DoubelClickActionTodo ? pmctStartTodo : pmctEdit, rec->todo_nr);
}

// Keeps the cursor, the hot row and the hover preview in step with the mouse.
void TqvKLTreeTodo::mouseMoveEvent(QMouseEvent *event)
{
    TqvKLCustomTree::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const TVirtualNode *node = NodeOfIndex(index);
    const TTodoRec *rec = Rec(node);
    bool hand = false;
    if (rec && rec->Nodetype == nttdTodo) {
        // These are the same facts and the same rule as in mousePressEvent, so the hand appears
        // over the cells whose click has a menu. A change to one place belongs in the other too.
        TKLTodoClickFacts click;
        click.startStopEnabled =
            CellCommandOn(pmctStartTodo, rec->todo_nr) || CellCommandOn(pmctStopTodo, rec->todo_nr);
        click.setTaskstateEnabled = CellCommandOn(pmctSetTaskstate, rec->todo_nr);
        click.setPriorityEnabled = CellCommandOn(pmctSetPriority, rec->todo_nr);
        hand = KLTodoClickMenu(*rec, index.column(), RowFacts(*rec), click) != TKLTodoClickMenu::None;
    }
    viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const QModelIndex row = index.siblingAtColumn(0);
    // Rows are compared by column 0, so a move within a row redraws nothing. On a new row only the
    // two action cells are redrawn, the one left and the one entered, since the picture there
    // depends on the hot row.
    if (row != m_hotIndex) {
        for (const QModelIndex &changed : {QModelIndex(m_hotIndex), row})
            if (changed.isValid())
                viewport()->update(visualRect(changed.siblingAtColumn(todocol::vtcActions)));
        m_hotIndex = row;
        ShowPreviewHintFor(node);
    }
}

void TqvKLTreeTodo::leaveEvent(QEvent *event)
{
    // The cell's place has to be worked out before m_hotIndex is cleared. The update itself is
    // painted later, when the row is no longer hot.
    if (m_hotIndex.isValid())
        viewport()->update(visualRect(QModelIndex(m_hotIndex).siblingAtColumn(todocol::vtcActions)));
    m_hotIndex = QPersistentModelIndex();
    HidePreviewHintwindow();
    TqvKLCustomTree::leaveEvent(event);
}

void TqvKLTreeTodo::keyPressEvent(QKeyEvent *event)
{
    PVirtualNode focused = FocusedNode();
    // Read before the base handles the key, because that may open or close an editor.
    const bool editing = state() == QAbstractItemView::EditingState;
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && focused && !editing) {
        // This override hides the base's edit() with one argument, hence the qualified call. It
        // still leads to the virtual edit() above, so the permission is checked. F2 asks for the
        // subject whichever column is current.
        QAbstractItemView::edit(IndexOfNode(focused, todocol::vtcSubject));
        event->accept();
        return;
    }
    TqvKLCustomTree::keyPressEvent(event);
    // The base copies the current cell's text; this comes afterwards and puts the subject on the
    // clipboard instead, whatever column is current.
    if (!editing && focused && event->matches(QKeySequence::Copy))
        if (const TTodoRec *rec = Rec(focused))
            QApplication::clipboard()->setText(rec->subject);
}

// The shortcuts act on release. A key held down sends repeated releases, which are ignored, so
// that a task is not started and stopped in turn.
void TqvKLTreeTodo::keyReleaseEvent(QKeyEvent *event)
{
    TqvKLCustomTree::keyReleaseEvent(event);
    if (event->isAutoRepeat() || state() == QAbstractItemView::EditingState)
        return;
    const TTodoRec *rec = Rec(FocusedNode());
    const bool task = rec && rec->Nodetype == nttdTodo;
    const QString key = task ? rec->todo_nr : QString();
    // The comparison is exact: Ctrl together with Shift or Alt is not taken as a shortcut.
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    const auto run = [&](TqvKLTreeTodoPopupmenuCommand command) {
        // A disabled command does nothing. Rows that are not tasks pass an empty key, and the
        // command's own check decides about that.
        if (!CellCommandOn(command, key))
            return false;
        event->accept();
        RunCellCommand(command, key);
        return true;
    };
    if (task && ((ctrl && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
                 || (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier))) {
        // One key does both: it stops the task if it is the running one and starts it otherwise.
        const bool running = KLTodoIsRunning(*rec, CellContext());
        run(running ? pmctStopTodo : pmctStartTodo);
        event->accept();
        return;
    }
    // This stands after the start and stop keys, so a read-only list still accepts those but none
    // of the shortcuts below.
    if (!ctrl || GetReadOnly())
        return;
    switch (event->key()) {
    case Qt::Key_G:
        // A read date of zero means unread, so Ctrl+G switches between the two states.
        if (task && rec->Readdate.days() == 0)
            run(pmctMarkAsRead);
        else if (task)
            run(pmctMarkAsUnread);
        event->accept();
        break;
    case Qt::Key_V: run(pmctPreviewSwitch); break;
    case Qt::Key_T: run(pmctTimeAdd); break;
    case Qt::Key_D: run(pmctDuplicate); break;
    case Qt::Key_P: run(pmctPrint); break;
    case Qt::Key_R: run(pmctReminderAdd); break;
    default: break;
    }
}

} // namespace kl
