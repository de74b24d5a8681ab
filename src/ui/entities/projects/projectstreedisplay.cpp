// The face of the project tree: the row delegate (texts in their look, the
// grey text after them, backgrounds, bars and marks, pictures, hints), the
// sort of the rows, and renaming a project or client in place. What is shown
// is decided by the headless rules (projecttreecells.h, projecttreelook.h,
// projecttreesort.h, projecttreeedit.h).

#include "projectstree.h"

#include "projecttreesort.h"
#include "projecttreestatus.h"

#include "chartcontrols.h"
#include "configuration.h"
#include "contacttexts.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_markcanvas.h"
#include "kl_toolbuttons.h"
#include "klcurrentuser.h"
#include "kl_clock.h"
#include "rights.h"
#include "userstatus.h"
#include "workgroupmode.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolBar>

namespace kl {

namespace {

const TKLImageList *imageListOf(TKLProjectsImageList list)
{
    // The switch has no default label, so a compiler can warn when a new list is added without a
    // case. The null at the end stands for "no picture list".
    switch (list) {
    case TKLProjectsImageList::Gui: return GetGuiIconList(false);
    case TKLProjectsImageList::ProjectTree: return GetProjectTreeIconList();
    case TKLProjectsImageList::ProjectStates: return GetProjectStatesIconList();
    case TKLProjectsImageList::Securitylevels: return GetSecuritylevelIconList();
    case TKLProjectsImageList::None: break;
    }
    return nullptr;
}

// A bar inside a one-pixel margin, framed, over the window colour.
void paintBar(QPainter &painter, const QRect &cell, const TKLProjectsProgressBar &bar, const QColor &window)
{
    // The right and bottom edges move in by two because a one-pixel outline is drawn one pixel
    // wider and higher than its rectangle. A cell 100 wide from 0 gives a frame of 97 from 1,
    // whose outline covers 1 to 98 and leaves one free pixel on either side.
    const QRect frame = cell.adjusted(1, 1, -2, -2);
    painter.fillRect(frame, window);
    // The division rounds down: in a frame of 97 pixels, 50 percent gives 4850 / 100 = 48, and 1
    // percent gives 0, for which no fill is drawn.
    const int width = frame.width() * bar.percent / 100;
    if (width > 0)
        BlendColorRect(painter, QRect(frame.left(), frame.top(), width, frame.height()), bar.color,
                       KLProjectsMarkAlpha);
    // The painter goes on to draw the cell's text, so the pen and brush set for the frame must not
    // stay behind.
    painter.save();
    painter.setPen(KLColorFromStored(KLProjectsBarFrame));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.restore();
}

} // namespace

// Rows in the look the rules give, the grey text after the cell text, the
// backgrounds, bars and marks, the pictures and the hints.
class TProjectsDelegate : public TKLTreeDelegate {
public:
    explicit TProjectsDelegate(TqvKLTreeProjects *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TProjectRec *rec = m_tree->Rec(node);
        // While the tree is being read the rules are not asked, and the cell gets the plain
        // default look.
        if (!rec || m_tree->IsReading)
            return {};
        const TKLProjectsCellLook l = KLProjectsCellLook(*rec, index.column(), m_tree->CellContext(), selected);
        TKLCellLook look = KLCellLookOf(l);
        look.suffix = m_tree->SecondaryText(node, index.column());
        look.spans = rec->Nodetype == ntClient || rec->Nodetype == ntMasterGroup;
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TProjectRec *rec = m_tree->Rec(node);
        if (!rec || m_tree->IsReading) {
            TKLTreeDelegate::paint(painter, option, index);
            return;
        }
        TKLProjectsBackgroundFacts facts;
        facts.focused = m_tree->FocusedNode() == node;
        // All three have to hold: the tree is not in the mode for assigning projects, it can be
        // written to, and it has a popup menu.
        facts.arrowsOffered = m_tree->Filter().Displaymode != kldmprAssignProjects && !m_tree->ReadOnly()
                              && m_tree->Options().contains(klopCreatePopupmenu);
        const TKLProjectsCellBackground b =
            KLProjectsCellBackground(*rec, index.column(), m_tree->CellContext(), facts);
        // The order of painting matters. The project colour lies lowest, the mark is blended over
        // it, and the bar then fills its frame with the window colour first, hiding both inside
        // the frame. The text comes after all of these and stays readable.
        if (b.projectColor)
            BlendColorRect(*painter, option.rect, *b.projectColor, KLProjectsColorAlpha);
        if (b.mark)
            BlendColorRect(*painter, option.rect, *b.mark, KLProjectsMarkAlpha);
        if (b.bar)
            paintBar(*painter, option.rect, *b.bar, m_tree->palette().color(QPalette::Base));
        TKLTreeDelegate::paint(painter, option, index);
        // The corner mark and the arrow are drawn after the text, so that neither the text nor the
        // picture covers them.
        TKLPainterMarkCanvas canvas(*painter);
        if (b.cornerMark)
            KLDrawCornerMark(&canvas, option.rect, KLProjectsCommentMark);
        if (b.arrow != TKLProjectsSideArrow::None)
            KLDrawSideArrow(&canvas, option.rect, b.arrow == TKLProjectsSideArrow::Left);
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        return m_tree->Hint(m_tree->NodeOfIndex(index), index.column());
    }

    // The editor starts with the stored name: a client without its number,
    // a project without the captions of its client and main project.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        const TProjectRec *rec = m_tree->Rec(m_tree->NodeOfIndex(index));
        // An editor that is no line edit, or a row without a record, gets the base class's
        // handling.
        if (!line || !rec) {
            TKLTreeDelegate::setEditorData(editor, index);
            return;
        }
        // A client's text comes from the same rule as the cell, asked in editing mode. A project
        // takes its original name and falls back to the displayed name when no original is stored.
        if (rec->Nodetype == ntClient)
            line->setText(KLProjectsCellText(*rec, index.column(), m_tree->CellContext(true)));
        else
            line->setText(rec->projectnameoriginal.isEmpty() ? rec->projectname : rec->projectnameoriginal);
    }

protected:
    // F2 in the editor ends the edit as Enter does.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The F2 test comes first, and when it takes the event the base class does not see it.
        return EndEditOnF2(object, event) || TKLTreeDelegate::eventFilter(object, event);
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base fills in the option first, as it would otherwise overwrite the font and picture
        // set below.
        TKLTreeDelegate::initStyleOption(option, index);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TProjectRec *rec = m_tree->Rec(node);
        if (!rec)
            return;
        // the assigned users in the smaller font
        if (rec->Nodetype == ntUser)
            option->font.setPointSize(m_tree->GetFontSizeSmall());
        const TKLProjectsImage image = m_tree->CellImage(node, index.column());
        SetCellImage(option, imageListOf(image.list), image.index);
    }

private:
    TqvKLTreeProjects *m_tree;
};

void TqvKLTreeProjects::InstallDisplay()
{
    setItemDelegate(new TProjectsDelegate(this));
    // the moves of a mouse without a pressed button reach the view only so (the hand cursor)
    viewport()->setMouseTracking(true);
    // The clock is kept as a replaceable function, and CellImage reads the time through it.
    TickCount = KLProgramTickCount;
    // the texts of the rows below a row, each made once until the next read
    ChildNotesText = [this](const TVirtualNode *node, TKLProjectsChildText which) {
        return m_childTexts.text(node, which);
    };
    // The return type is spelled out because a lambda without it would return a copy, while the
    // callers keep a reference to the services.
    RenameServicesProvider = []() -> const TKLProjectsRenameServices & { return KLProjectsRenameServices(); };
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) { return CellText(node, column); };
    Model()->compareHook = [this](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder order) {
        const TProjectRec *ra = Rec(a);
        const TProjectRec *rb = Rec(b);
        // Rows without a record count as equal to any other, so the comparison does not order
        // them.
        if (!ra || !rb)
            return 0;
        return KLProjectsCompareNodes(*ra, *rb, column, order == Qt::DescendingOrder);
    };
    // the model asks for every look at a cell's flags (also while the
    // selection is read): the command's rule, which reads the selection, is
    // asked when the editor opens
    Model()->canEditHook = [this](const TVirtualNode *node, int column) {
        return CanEditInPlace(node, column, false);
    };
    // The result of storing is dropped on purpose: ignored, refused or stored, the model is told
    // that the text was dealt with.
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        StoreNewText(node, column, text);
        // the cell shows the record, never the typed text
        return true;
    };
}

TKLProjectsCellContext TqvKLTreeProjects::CellContext(bool editing) const
{
    // The context is built anew for each text, look, hint and picture, so several times for one
    // painted cell. Whatever is added here has to be cheap; costly texts belong in functions such
    // as the two below, which run only when a rule calls them.
    TKLProjectsCellContext c;
    // The tree can report a negative number when no column is visible, and the rules then get
    // column 0.
    c.firstVisibleColumn = std::max(0, FirstVisibleColumn());
    c.editing = editing;
    c.runningProject_nr = RunningProject();
    c.currentUser_nr = KLCurrentUserNr();
    c.seeTimesOfOtherUsers = SeetimesOfOtherUsers;
    // not Env(): that reads the user fields' captions from the database, and
    // the cells are asked for on every paint
    c.workgroupModeActive = IsWorkgroupModeActive();
    if (const TConfiguration *config = KLConfiguration()) {
        c.useHotkeys = config->UseHotkeys;
        c.hotKeyModifier = int(config->HotKeyModifier);
    }
    c.visibilitymode = Visibilitymode();
    c.groupBy = View.GroupBy;
    c.today = Today();
    // The function looks the text up through the record's node and captures the tree, so the
    // context is meant for immediate use and not for keeping.
    if (ChildNotesText)
        c.childText = [this](const TProjectRec &rec, TKLProjectsChildText which) {
            return ChildNotesText(rec.node, which);
        };
    c.contactInfo = [](const QString &contact_nr) { return GetContactInfoText(contact_nr); };
    return c;
}

QString TqvKLTreeProjects::CellText(const TVirtualNode *node, int column) const
{
    const TProjectRec *rec = Rec(node);
    return rec ? KLProjectsCellText(*rec, column, CellContext()) : QString();
}

QString TqvKLTreeProjects::SecondaryText(const TVirtualNode *node, int column) const
{
    const TProjectRec *rec = Rec(node);
    return rec ? KLProjectsSecondaryText(*rec, column, CellContext()) : QString();
}

QString TqvKLTreeProjects::Hint(const TVirtualNode *node, int column) const
{
    const TProjectRec *rec = Rec(node);
    return rec ? KLProjectsHint(*rec, column, CellContext()) : QString();
}

TKLProjectsImage TqvKLTreeProjects::CellImage(const TVirtualNode *node, int column) const
{
    const TProjectRec *rec = Rec(node);
    if (!rec || IsReading)
        return {};
    TKLProjectsImageFacts facts;
    facts.readOnly = ReadOnly();
    facts.selected = Selected(node);
    // The hot index stands for a whole row, so nodes are compared and not indexes: every cell of
    // the row under the mouse counts as hot.
    facts.hot = m_hotIndex.isValid() && NodeOfIndex(m_hotIndex) == node;
    // A start time of zero means that there is no pause; any other value counts as paused.
    facts.paused = ActiveUserStatus().activetimestamppausesince.days() != 0.0;
    const TConfiguration *config = KLConfiguration();
    facts.blinkSetting = config && config->BlinkIconWhenRunning;
    // The program's clock steps in when no other function is set.
    facts.tickCount = TickCount ? TickCount() : KLProgramTickCount();
    return KLProjectsCellImage(*rec, column, CellContext(), facts);
}

bool TqvKLTreeProjects::CanEditInPlace(const TVirtualNode *node, int column, bool withCommandRule) const
{
    // The answer comes in two depths. Without the command rule only the record, the column, the
    // read-only state and the rights count, which is cheap enough for the model's frequent
    // questions. With it, the selection is read as well.
    const TProjectRec *rec = Rec(node);
    if (!rec)
        return false;
    TKLProjectsEditFacts facts;
    facts.column = column;
    facts.readOnly = ReadOnly();
    facts.nameColumnVisible = ColumnVisible(vtcProjectname);
    // Rows at project level are checked with the project's key, all others with the client's key.
    const QString key = KLProjectsIsProjectLevel(*rec) ? rec->project_nr : rec->client_nr;
    const TKLProjectsRenameServices &services = RenameServicesProvider();
    // The tests run from left to right, so the costly command rule is asked only for a row of the
    // fitting kind and only when it is wanted. For a client row without the command rule, this is
    // false and the next fact is true.
    facts.editEnabled = KLProjectsIsProjectLevel(*rec) && (!withCommandRule || CheckEnabled(pmcprEdit, key));
    facts.editClientEnabled = rec->Nodetype == ntClient && (!withCommandRule || CheckEnabled(pmcprEditClient, key));
    facts.projectEditRight = services.hasRight(QString::fromUtf16(projecttreerights::ProjectEdit));
    facts.clientEditRight = services.hasRight(QString::fromUtf16(projecttreerights::ClientEdit));
    return KLProjectsCanEditInPlace(*rec, facts);
}

TKLProjectsRenameResult TqvKLTreeProjects::StoreNewText(TVirtualNode *node, int column, const QString &text)
{
    // The pointer form of the cast gives null when the node holds something else, where the
    // reference form would throw.
    TProjectRec *rec = node ? std::any_cast<TProjectRec>(&node->data) : nullptr;
    if (!rec || column != vtcProjectname)
        return TKLProjectsRenameResult::Ignored;
    const TKLProjectsRenameResult result = KLProjectsStoreNewName(*rec, text, this, RenameServicesProvider());
    // The row is redrawn only after a name was really stored. With any other result the caller
    // learns the reason from the return value.
    if (result == TKLProjectsRenameResult::Stored)
        Model()->nodeChanged(node);
    return result;
}

void TqvKLTreeProjects::HeaderClick(int column)
{
    // The base handles the click first, so that the sort column read below is the one after the
    // click.
    TqvKLCustomTree::HeaderClick(column);
    if (const std::optional<TNotification> notice = KLProjectsSortNotice(View.GroupBy, SortColumn()))
        Notify(*notice);
}

bool TqvKLTreeProjects::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The full check, including the command's rule, happens here, before an editor opens. An
    // invalid index goes on to the base class.
    if (index.isValid() && !CanEditInPlace(NodeOfIndex(index), index.column()))
        return false;
    return TqvKLCustomTree::edit(index, trigger, event);
}

void TqvKLTreeProjects::keyPressEvent(QKeyEvent *event)
{
    // Only F2 without modifiers counts, and only while no editor is open. It edits the name column
    // whichever column has the focus, and the key is used up even when the edit is refused.
    PVirtualNode focused = FocusedNode();
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && focused
        && state() != QAbstractItemView::EditingState) {
        edit(IndexOfNode(focused, vtcProjectname));
        event->accept();
        return;
    }
    TqvKLCustomTree::keyPressEvent(event);
}

// ---- the status

void TqvKLTreeProjects::DisplayStatusLook()
{
    constexpr int minimumFirstWidth = 80;
    const int first = FirstVisibleColumn();
    if (TKLTreeColumn *column = first >= 0 ? Model()->column(first) : nullptr) {
        // The maximum is raised before the width, so the width does not exceed its limit in
        // between. A column 60 wide with a maximum of 70 ends up with 80 for both.
        if (column->maxWidth < minimumFirstWidth) {
            column->maxWidth = minimumFirstWidth;
            Model()->columnChanged(first);
        }
        if (ColumnWidth(first) < minimumFirstWidth)
            SetColumnWidth(first, minimumFirstWidth);
    }
    if (fchart)
        fchart->setVisible(KLProjectsChartVisible(View, Counts.TotalProjectCount > 0));
    // The column width and the chart are handled above this point because they also apply to a
    // tree without a toolbar.
    QToolBar *main = Toolbar();
    if (!main)
        return;
    QToolBar *filter = GetToolbarFilter(false);
    if (!filter)
        filter = main;
    SetToolbuttonCaption(filter, int(pmcprGroupByOpenPopupmenu), KLProjectsGroupByButtonCaption(View, GroupByText()),
                         QString());
    for (const TKLProjectsButtonImage &b : KLProjectsFilterButtonImages(StatementFilter()))
        SetToolbuttonImageIndex(filter, b.tag, b.image);
}

// ---- keys and clicks

std::optional<TqvKLTreeProjectsPopupmenuCommand> TqvKLTreeProjects::KeyCommand(int key,
                                                                               Qt::KeyboardModifiers modifiers) const
{
    const TProjectRec *focused = Rec(FocusedNode());
    TKLProjectsKeyFacts facts;
    facts.hasFocusedNode = focused != nullptr;
    facts.readOnly = ReadOnly();
    facts.focusedIsRunning = focused && KLProjectsIsRunningProject(*focused, CellContext());
    // The rule is passed as a function, so the tree's state is looked at only for a command that
    // the key could really start.
    facts.enabled = [this](TqvKLTreeProjectsPopupmenuCommand command) { return CheckEnabled(command); };
    return KLProjectsKeyCommand(key, modifiers, facts);
}

bool TqvKLTreeProjects::OnProjectManager() const
{
    return window() && window()->objectName() == QLatin1String("TfrmProjectmanager");
}

void TqvKLTreeProjects::keyReleaseEvent(QKeyEvent *event)
{
    TqvKLCustomTree::keyReleaseEvent(event);
    // A key held down sends repeated releases, which are skipped so that the command runs once, at
    // the real release. While an editor is open the keys belong to the text.
    if (event->isAutoRepeat() || state() == QAbstractItemView::EditingState)
        return;
    if (const std::optional<TqvKLTreeProjectsPopupmenuCommand> command = KeyCommand(event->key(), event->modifiers())) {
        event->accept();
        ExecutePopupmenuCommand(*command);
    }
}

void TqvKLTreeProjects::mouseDoubleClickEvent(QMouseEvent *event)
{
    // the view's handling only: the base's double click would run the edit action as well
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const TProjectRec *rec = Rec(NodeOfIndex(indexAt(event->position().toPoint())));
    if (!rec)
        return;
    const TConfiguration *config = KLConfiguration();
    // Without a configuration the action number is 0. The rule also learns whether the tree stands
    // in the project manager's window and whether the row is the running project.
    const TKLProjectsDoubleClick action =
        KLProjectsDoubleClickAction(*rec, config ? config->DoubelClickActionPM : 0, OnProjectManager(),
                                    KLProjectsIsRunningProject(*rec, CellContext()));
    // A broadcast goes before a command, and when the rule gives neither, the double click does
    // nothing further.
    if (action.broadcast)
        KLItemChanged(*action.broadcast, klicsNone, action.key, QString(), this);
    else if (action.command)
        ExecutePopupmenuCommand(*action.command);
}

QMenu *TqvKLTreeProjects::StartStopMenu(const TVirtualNode *node)
{
    const TProjectRec *rec = Rec(node);
    if (!rec || !KLProjectsStartStopClickable(*rec, ReadOnly()))
        return nullptr;
    // One menu is made at first use and kept as a child of the tree. Each call empties and refills
    // it, so callers must neither delete it nor rely on its earlier entries.
    if (!m_startStopMenu)
        m_startStopMenu = new QMenu(this);
    ClearMenu(m_startStopMenu);
    const TKLProjectTreeMenuContext context = MenuContext();
    AddMenuItems(m_startStopMenu, KLProjectsIsRunningProject(*rec, CellContext())
                                      ? KLProjectTreeRunningEntryMenu(context)
                                      : KLProjectTreeStartMenu(context));
    return m_startStopMenu;
}

void TqvKLTreeProjects::mouseMoveEvent(QMouseEvent *event)
{
    TqvKLCustomTree::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const TProjectRec *rec = Rec(NodeOfIndex(index));
    // Where there is no row or no record the test fails and the arrow cursor comes back.
    const bool hand = rec && index.column() == vtcActions && KLProjectsStartStopPointable(*rec);
    viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Column 0 stands for the whole row. Moving from column 2 to column 5 of one row gives the
    // same index and repaints nothing, while moving to the empty area gives an invalid index and
    // ends the highlight.
    const QModelIndex row = index.siblingAtColumn(0);
    if (row != m_hotIndex) {
        // both rows are painted again: the one left and the one entered
        for (const QModelIndex &changed : {QModelIndex(m_hotIndex), row})
            if (changed.isValid())
                viewport()->update(visualRect(changed.siblingAtColumn(vtcActions)));
        // Setting this after the update calls is enough: they only schedule a repaint, which runs
        // later and finds the new row.
        m_hotIndex = row;
    }
}

void TqvKLTreeProjects::leaveEvent(QEvent *event)
{
    // Once the mouse has left, no further move would clear the highlight, so the row is repainted
    // and forgotten here.
    if (m_hotIndex.isValid())
        viewport()->update(visualRect(QModelIndex(m_hotIndex).siblingAtColumn(vtcActions)));
    m_hotIndex = QPersistentModelIndex();
    TqvKLCustomTree::leaveEvent(event);
}

void TqvKLTreeProjects::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        // The base handles the press first, so selection and focus are up to date before the menu
        // asks for its entries.
        TqvKLCustomTree::mousePressEvent(event);
        // on the row's start/stop cell (not its expand button: the cell is never the first)
        if (event->button() == Qt::LeftButton && index.column() == vtcActions)
            if (QMenu *menu = StartStopMenu(NodeOfIndex(index)))
                menu->popup(event->globalPosition().toPoint());
        return;
    }
    // on no row: nothing stays selected, no project is the selected one
    ClearSelection();
    // The base class does not see this press, so the focus is cleared and the change reported by
    // hand. Without the signal, listeners would go on showing the project selected before.
    SetFocusedNode(nullptr);
    Q_EMIT OnSelectionChanged();
    event->accept();
}

} // namespace kl
