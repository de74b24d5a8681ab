// The task list's toolbars and status: the buttons made from the headless
// table (tasktoolbar.h), which of them show, their captions, pictures and
// pressed state after every change, the narrow columns' layout, the chart
// pane and the New button with or without templates.

#include "tasktree.h"

#include "taskenabling.h"
#include "taskchart.h"
#include "tasktoolbar.h"

#include "chartcontrols.h"
#include "klcurrentuser.h"
#include "kl_toolbuttons.h"
#include "smallservices.h"
#include "sysconfiguration.h"

#include "objectnames.h"

#include <QEvent>
#include <QToolBar>

namespace kl {

// Gathers what the visibility rules need into one plain record, so that KLTodoCheckVisible can
// decide on a command's number without touching the tree. Anything a new rule depends on has to be
// filled in here.
TKLTodoVisibleFacts TqvKLTreeTodo::VisibleFacts(const QString &key) const
{
    namespace r = tasktreerights;
    const TKLTaskTreeLook look = Look();
    TKLTodoVisibleFacts f;
    f.view = look.filter;
    f.rightsCacheEmpty = !KLUserRightsLoaded();
    f.createRight = look.rights.has(r::Create);
    f.viewRight = look.rights.has(r::View);
    f.editRight = look.rights.has(r::Edit);
    f.deleteRight = look.rights.has(r::Delete);
    f.exportRight = look.rights.has(r::Export);
    f.startRight = look.rights.has(r::Start);
    f.taskPoolRight = look.rights.has(r::TaskPool);
    f.readOnly = look.readOnly;
    f.actionDisabledNew = HasOption(klopActionDisabledNew);
    f.actionDisabledEdit = HasOption(klopActionDisabledEdit);
    f.actionDisabledDelete = HasOption(klopActionDisabledDelete);
    f.actionDisabledPrint = HasOption(klopActionDisabledPrint);
    f.actionDisabledExport = HasOption(klopActionDisabledExport);
    f.showButtonRefresh = HasOption(klopShowButtonRefresh);
    f.singleUser = look.singleUser;
    const TSysConfiguration *sys = KLSysConfiguration();
    // The system configuration may be null, so it is tested before the module flag is read.
    f.outlookModule = look.outlook && sys && sys->ModuleActiveOutlook;
    f.useExcel = look.useExcel;
    f.someRootHasChildren = look.rootHasChildren;
    f.chartAssigned = look.chartAttached;
    f.previewAssigned = !PreviewControl.isNull();
    // The column count is compared first, because the actions column may not exist yet when the
    // facts are asked for.
    f.startStopColumnShown = ColumnCount() > todocol::vtcActions && ColumnVisible(todocol::vtcActions);
    f.runningTodo_nr = look.runningTodo_nr;
    // An empty key stands for the selected task; DisplayToolbarStatus relies on this when it
    // passes an empty string.
    f.keyTodo_nr = key.isEmpty() ? look.selectedTodo_nr() : key;
    // The function holds a pointer to this tree, so the facts must not outlive it.
    f.buttonAllowed = [this](int tag) { return IsButtonAllowed(tag); };
    return f;
}

bool TqvKLTreeTodo::CheckVisible(TqvKLTreeTodoPopupmenuCommand command, const QString &key) const
{
    return KLTodoCheckVisible(int(command), VisibleFacts(key));
}

// The base class makes the bars first, then the buttons of the table are added. Without a filter
// bar of its own the main bar takes both sides, and the layout is told so through
// filterToolbarIsMain.
void TqvKLTreeTodo::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *main = Toolbar();
    if (!main)
        return;
    QToolBar *filter = GetToolbarFilter(false);
    if (!filter)
        filter = main;
    TKLTodoToolbarLayoutInput in;
    in.taskList = View.nt;
    QToolBar *views = GetToolbarViews(true);
    // A views bar counts only when it is a separate one; sharing the main bar is reported as not
    // shown.
    in.viewsToolbarShown = views && views != main;
    in.filterToolbarIsMain = filter == main;
    in.showButtonHelp = HasOption(klopShowButtonHelp);
    in.showButtonRefresh = HasOption(klopShowButtonRefresh);
    in.disableTodoStart = HasOptionExt(kloeDisableTodoStart);
    in.chartAssigned = !Chart.isNull();
    in.previewAssigned = !PreviewControl.isNull();
    const auto popup = [this](QObject *sender) { TodoToolbarMenuPopup(sender); };
    // Hidden entries are created too and only switched off, so that DisplayToolbarStatus can find
    // them by tag later and show them.
    for (const TKLTodoToolbutton &b : KLTodoToolbuttons(in)) {
        QToolBar *bar = b.side == TKLTodoToolbarSide::Filter ? filter : main;
        if (TToolbuttonExtended *button = AddTableToolbutton(bar, b.kind, b.caption, b.tag, b.image, b.hint, popup);
            button && !b.visible)
            button->setVisible(false);
    }
    DisplayStatus();
}

void TqvKLTreeTodo::TodoToolbarMenuPopup(QObject *sender)
{
    auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
    if (!menu)
        return;
    // The shared menus get the first try; true means the menu is dealt with and must not be
    // cleared again.
    if (SharedToolbarMenuPopup(menu, menu->Tag, int(pmctPrint)))
        return;
    menu->clear();
    // the tree's own drop-down menu of the button's command
    ClearMenu(menu);
}

void TqvKLTreeTodo::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    // During a read the nodes are incomplete, so the status waits for a later call.
    if (!IsInitialized() || IsReading)
        return;
    const bool grouped = KLTodoIsGrouped(View);
    bool rootsHaveChildren = false;
    // The loop visits root nodes only and stops at the first one with children. With three roots
    // of which the second has a child, the third is never looked at. A flat list gets no expand
    // marks.
    for (PVirtualNode n = GetFirst(); n && !rootsHaveChildren; n = GetNextSibling(n))
        rootsHaveChildren = ChildCount(n) > 0;
    setRootIsDecorated(rootsHaveChildren);
    setItemsExpandable(rootsHaveChildren);
    DisplayColumnLayout(grouped);
    if (Chart)
        Chart->setVisible(KLTodoChartVisible(ChartMode));
    DisplayToolbarStatus();
}

void TqvKLTreeTodo::SetChart(TqvKLChart3D *chart)
{
    Chart = chart;
    // This has to stand before the early return, so that the commands are seeded even when the
    // toolbar does not exist yet.
    SeedToolbarCommands();
    // before the first initialization the toolbar is made with the chart anyway
    if (!IsInitialized() || !Toolbar())
        return;
    // Whether a chart is attached is an input of the button table, so the buttons are made anew
    // instead of being switched.
    CreateToolbar();
    AutoSizeToolbars();
    DisplayStatus();
}

void TqvKLTreeTodo::CalcChart()
{
    if (!Chart)
        return;
    // Everything up to EndUpdate is one batch. Do not add a return in between, or the update would
    // stay open.
    Chart->BeginUpdate();
    Chart->SetTitle(QString());
    Chart->ClearSeries();
    Chart->SetSeriesCaption(KLTodoChartSeriesCaption());
    Chart->SetValueFormat(KLTodoChartValueFormat());
    // The values all go in with colour 0; SetColors runs only after the list has been stripped and
    // sorted.
    for (const TKLTodoChartValue &v : KLTodoChartValues(Model()->root(), View.GroupByCategory))
        Chart->AddChartValue(v.hours, v.caption, TColor(0));
    Chart->StripChartValues(2, 10);
    Chart->SortChartValues(20);
    Chart->SetColors();
    // A copy is changed, so that hiding the legend of an empty chart does not stick in
    // ChartOptions for the next calculation.
    TqvKLChartOptions options = ChartOptions;
    if (Chart->Values().Items().empty()) {
        // nothing needed yet: an empty pie without caption or legend
        Chart->SetSeriesCaption(QString());
        options.exclude(klctShowLegend);
    }
    Chart->SetStyle(options);
    Chart->EndUpdate();
    // a chart not laid out yet would keep its first small size
    if (Chart->isVisible() && Chart->width() > 0)
        Chart->Displaystatus();
}

// Lets the headless rules lay out the visible columns and writes back only what differs.
// DisplayStatus calls this often, and unchanged columns should cause no model notice and no
// resize.
void TqvKLTreeTodo::DisplayColumnLayout(bool grouped)
{
    std::vector<int> visible;
    for (int c = 0; c < ColumnCount(); ++c)
        if (ColumnVisible(c))
            visible.push_back(c);
    // The rules get the columns as the user sees them. If column 5 was dragged before column 2,
    // the list is 5, 2 and not 2, 5.
    std::sort(visible.begin(), visible.end(),
              [this](int a, int b) { return ColumnPosition(a) < ColumnPosition(b); });
    for (const TKLTodoColumnLayout &l : KLTodoColumnLayouts(visible, grouped)) {
        TKLTreeColumn *column = Model()->column(l.column);
        if (!column)
            continue;
        // Only the horizontal bits are replaced; the vertical alignment of the column is kept.
        const Qt::Alignment alignment = (column->alignment & ~Qt::AlignHorizontal_Mask) | l.alignment;
        bool changed = column->alignment != alignment;
        column->alignment = alignment;
        if (l.fixedWidth) {
            // The comparison must come before the assignment, or a new width would never be
            // noticed. Equal minimum and maximum then pin the column.
            changed = changed || column->minWidth != *l.fixedWidth || column->maxWidth != *l.fixedWidth;
            column->minWidth = column->maxWidth = *l.fixedWidth;
        }
        if (changed)
            Model()->columnChanged(l.column);
        if (l.fixedWidth && ColumnWidth(l.column) != *l.fixedWidth)
            SetColumnWidth(l.column, *l.fixedWidth);
    }
}

// Brings the existing buttons up to date in a fixed order: enabled state, captions, pictures,
// visibility, pressed state, the New button, and last the separators, which depend on what is
// visible by then.
void TqvKLTreeTodo::DisplayToolbarStatus()
{
    QToolBar *main = Toolbar();
    if (!main || KLToolbarButtons(main).empty())
        return;
    QToolBar *filter = GetToolbarFilter(false);
    if (!filter)
        filter = main;
    // one look for every button: the rules of all commands see the same moment
    const TKLTaskTreeLook look = Look();
    const TKLTodoVisibleFacts facts = VisibleFacts(QString());
    for (QToolBar *bar : {main, filter}) {
        // Tags outside the command enumeration belong to other buttons; their enabled state is
        // left alone, and the cast stays in range.
        for (TToolbuttonExtended *b : KLToolbarButtons(bar))
            if (b->Tag >= 0 && b->Tag < EnumCount<TqvKLTreeTodoPopupmenuCommand>)
                b->setEnabled(KLTaskTreeCheckEnabled(TqvKLTreeTodoPopupmenuCommand(b->Tag), QString(), nullptr, look));
        // With a shared bar the list holds the same bar twice, so one pass is enough.
        if (filter == main)
            break;
    }
    SetToolbuttonCaption(filter, pmctGroupByOpenPopupmenu,
                         KLTodoGroupByButtonCaption(View, GroupByText()),
                         QStringLiteral("Gruppierung ändern"));
    SetToolbuttonCaption(filter, pmctFilterRecordLimitOpenPopupMenu, KLTodoRecordLimitCaption(LimitRecordCount),
                         QStringLiteral("Anzahl einzulesender Aufgaben"));
    // The pictures are chosen from a copy of the view that carries the tree's current record
    // limit; View itself is not changed.
    TKLTodoFilter shown = View;
    shown.LimitRecordCount = LimitRecordCount;
    for (const TKLTodoButtonImage &b : KLTodoFilterButtonImages(shown))
        SetToolbuttonImageIndex(filter, b.tag, b.image);
    // Each group sets its buttons one by one by tag and then adjusts its separator, if it names
    // one, for the same tags.
    for (const TKLTodoVisibleGroup &g : KLTodoStatusVisibleGroups()) {
        QToolBar *bar = g.side == TKLTodoToolbarSide::Filter ? filter : main;
        for (int tag : g.tags)
            SetToolbuttonVisibleByTag(bar, tag, KLTodoCheckVisible(tag, facts));
        if (g.separator)
            SetSeparatorVisibleForTags(bar, QString::fromLatin1(g.separator), QList<int>(g.tags.begin(), g.tags.end()));
    }
    const TKLTodoPressedButtons pressed = KLTodoPressedButtons(View);
    if (TToolbuttonExtended *pool = GetToolbuttonByTag(filter, pmctFilterTaskPoolToggle))
        pool->setChecked(pressed.taskPool);
    if (TToolbuttonExtended *preview = GetToolbuttonByTag(main, pmctPreviewSwitch))
        preview->setChecked(pressed.preview);
    DisplayNewButton();
    TidyToolbarSeparators(main);
    if (filter != main)
        TidyToolbarSeparators(filter);
    ApplyVisibleButtons();
    SetNamedControlVisible(main, QStringLiteral("sepRefresh"), pmctRefresh);
    if (QWidget *parent = main->parentWidget())
        parent->update();
}

namespace {

// Tells the task list when the mouse reaches its New button.
class TKLTodoNewButtonHover : public QObject {
public:
    // The button is the parent, so the filter is deleted together with it. The tree is held by
    // reference and has to live as long as the button.
    TKLTodoNewButtonHover(TqvKLTreeTodo &tree, QObject *button) : QObject(button), m_tree(tree) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Enter)
            m_tree.UpdateNewButtonHint();
        // False lets the event go on to the button, which still needs it for its own hover look.
        return false;
    }

private:
    TqvKLTreeTodo &m_tree;
};

} // namespace

void TqvKLTreeTodo::UpdateNewButtonHint()
{
    QToolBar *main = Toolbar();
    if (!main || !View.nt || !GetToolbuttonByTag(main, pmctNew))
        return;
    QString client_nr, project_nr, user_nr, todocategory_nr, todogroup_nr;
    TKLPriority priority = klpriNormal;
    // The hint uses the same defaults a new task would get. This also runs OnBeforeAdd, so a
    // handler there must cope with being called by mere mouse movement.
    GetFilterBeforeAdd(client_nr, project_nr, user_nr, todocategory_nr, priority, todogroup_nr);
    SetToolbuttonHint(main, pmctNew, KLBuildTodoQuickAddHint(project_nr, user_nr, todocategory_nr, priority, 0));
}

void TqvKLTreeTodo::DisplayNewButton()
{
    QToolBar *main = Toolbar();
    TToolbuttonExtended *button = main ? GetToolbuttonByTag(main, pmctNew) : nullptr;
    if (!button)
        return;
    const TKLTodoNewButton b = KLTodoNewButton(View);
    // An attached menu is what marks the button as a drop-down, so the kind is rebuilt only when
    // it really changes between the two.
    const bool isDropDown = button->menu() != nullptr;
    // the drop-down's menu is filled by the tree's menu of the New button's tag
    if (b.dropDown != isDropDown)
        SetToolbuttonDropdown(main, pmctNew, b.dropDown ? tbsDropDown : tbsButton,
                              b.dropDown ? TKLNotifyEvent([this](QObject *sender) { TodoToolbarMenuPopup(sender); })
                                         : TKLNotifyEvent(),
                              nullptr, false);
    SetToolbuttonCaption(main, pmctNew, b.caption, b.hint);
    SetToolbuttonHint(main, pmctNew, b.hint);
    if (View.nt && !button->findChild<TKLTodoNewButtonHover *>(QString(), Qt::FindDirectChildrenOnly))
        button->installEventFilter(new TKLTodoNewButtonHover(*this, button));
}

bool TqvKLTreeTodo::CheckTemplatesExist()
{
    // Stores the answer as an option bit and leaves the other extended options as they are.
    // DisplayStatus follows, because the look of the toolbar is worked out from the current
    // options.
    const bool exist = HasTodoTemplates();
    TqvKLTreeTodoOptionsExt options = OptionsExt();
    if (exist)
        options.include(kloeUseNewFromTemplate);
    else
        options.exclude(kloeUseNewFromTemplate);
    SetOptionsExt(options);
    DisplayStatus();
    return exist;
}

} // namespace kl
