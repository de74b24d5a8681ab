/*
 * Connects the project item rules to a tree widget: the rule functions decide on columns, buttons
 * and states, and the methods here carry their answers into the header and the toolbars. View
 * holds the filter, grouping and chart settings that the setters, the settings reader and the
 * toolbar status share. TreeState() gives the rules a snapshot of view and nodes, Env() the rights
 * and company settings. A click travels from the button's tag to a command and on to
 * ExecutePopupmenuCommand(). Initialize() must fill the available commands before the base class
 * goes on, because chart mode, buttons and status all test them.
 */
#include "projectitemstree.h"

#include "projectitemeditdialog.h"
#include "projectitemscolumns.h"
#include "projectitemstoolbar.h"
#include "projectitemstreebulk.h"
#include "projectitemsviewsettings.h"

#include "chartcontrols.h"
#include "currencies.h"
#include "kl_toolbuttons.h"
#include "klfuncs_text.h"

#include <QToolBar>

namespace kl {

namespace {

const QString kProjectItemsTreeGuid = QStringLiteral("{63B41327-B539-453E-8683-E966C7BF9F3B}");

TAddPopupItemType chooserItem(TKLProjectItemsChooserItem item)
{
    switch (item) {
    case klpiciDisabled: return apDisabled;
    case klpiciHidden: return apHidden;
    default: return apNormal;
    }
}

// Separates this tree's commands from other tags. It has to be true before commandOf() is used for
// a command, as that is a plain cast without a check.
bool isCommand(int tag)
{
    return tag >= 0 && tag < EnumCount<TqvKLTreeProjectItemsPopupmenuCommand>;
}

TqvKLTreeProjectItemsPopupmenuCommand commandOf(int tag)
{
    return TqvKLTreeProjectItemsPopupmenuCommand(tag);
}

// With a single bar the callers pass it for both sides, so each button still finds a place.
QToolBar *barOf(TKLProjectItemsToolbarSide side, QToolBar *main, QToolBar *filter)
{
    return side == TKLProjectItemsToolbarSide::Filter ? filter : main;
}

} // namespace

TqvKLTreeProjectItems::TqvKLTreeProjectItems(QWidget *parent) : TqvKLCustomTree(parent)
{
    // Both providers are replaceable functions. They are set first because CreateHeader() below
    // already asks for the environment.
    EnvProvider = [] { return KLCurrentProjectItemsEnv(); };
    ForeignCurrencyProvider = [](int companyCurrency) { return KLProjectItemsForeignCurrencyExists(companyCurrency); };
    // The header is built from this set, so it needs its value before CreateHeader().
    fColumnsAvailable = KLProjectItemsDefaultColumnsAvailable();
    SetTreeGUID(kProjectItemsTreeGuid);
    SetObjectname(QStringLiteral("Projektleistungen"));
    namespace r = projectitemrights;
    VisibilityCheckRightAll = QString::fromUtf16(r::VisibleAll);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(r::VisibleWorkgroup);
    VisibilityCheckRightInChargeOfProject = QString::fromUtf16(r::VisibleInChargeOfProject);
    VisibilityCheckRightInChargeOfWorkgroupUsers = QString::fromUtf16(r::VisibleInChargeOfWorkgroupUsers);
    VisibilityCheckRightInChargeOfWorkgroupProjects = QString::fromUtf16(r::VisibleInChargeOfWorkgroupProjects);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // the item name column carries the node check boxes
    SetOption(klopCheckboxSupport, true);
    KLInstallProjectItemsAccountedHook();
    CreateHeader();
    InstallDisplay();
    KLInstallProjectItemsCommandDialogs();
    KLInstallProjectItemsBulkChanges();
    // Runs for each tree that is created; a dialog hook that is already set stays as it is.
    KLInstallProjectItemEditDialog();
}

TqvKLTreeProjectItems::~TqvKLTreeProjectItems() = default;

TqvKLCustomTree *TqvKLTreeProjectItems::CreateNewTreeView(QWidget *parentcontrol)
{
    // The new tree starts with its own defaults; no setting of this one is copied here.
    return new TqvKLTreeProjectItems(parentcontrol);
}

TKLProjectItemsEnv TqvKLTreeProjectItems::Env() const
{
    // An emptied provider falls back to the current environment.
    return EnvProvider ? EnvProvider() : KLCurrentProjectItemsEnv();
}

// ---- the settings' writers

void TqvKLTreeProjectItems::SetColumnsAvailable(const TqvKLTreeProjectItemsColumns &value)
{
    if (value == fColumnsAvailable)
        return;
    fColumnsAvailable = value;
    // While Loaded() runs, the header is not rebuilt for a value that Loaded() adapts afterwards.
    if (!m_loading)
        CreateHeader();
}

void TqvKLTreeProjectItems::SetOptionsExt(const TqvKLTreeProjectItemsOptionsExt &value)
{
    // Only stores the value, like the grouping setters below; the rows are not read again here.
    View.OptionsExt = value;
}

void TqvKLTreeProjectItems::SetGroupBy(TqvKLTreeProjectItemsGroupBy value)
{
    View.GroupBy = value;
}

void TqvKLTreeProjectItems::SetGroupByCategory(bool value)
{
    View.GroupByCategory = value;
}

void TqvKLTreeProjectItems::SetFilterDate(TqvKLTreeFilterDate value)
{
    KLSetProjectItemsFilterDate(View, value);
}

void TqvKLTreeProjectItems::SetChartMode(TKLChartMode value)
{
    View.ChartMode = value;
    // A chart mode is kept only if the chart command is available, otherwise it falls back to
    // none. As Initialize() fills that set, the test has a meaning only after it.
    if (!FAvailableToolbarCommands.contains(pmcpiShowChartOpenPopupmenu))
        View.ChartMode = klcmNone;
}

void TqvKLTreeProjectItems::SetMasterClient_Nr(const QString &value)
{
    if (value == View.MasterClient_Nr)
        return;
    View.MasterClient_Nr = value;
    // The selected key is fetched before the read replaces the rows, and is passed along so that
    // the same item can be selected again.
    if (RereadOnMasterChanged())
        Read(SelectedProjectItem_Nr());
}

void TqvKLTreeProjectItems::SetMasterProject_Nr(const QString &value)
{
    if (value == View.MasterProject_Nr)
        return;
    View.MasterProject_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedProjectItem_Nr());
}

void TqvKLTreeProjectItems::SetMasterWorkgroup_Nr(const QString &value)
{
    if (value == View.MasterWorkgroup_Nr)
        return;
    View.MasterWorkgroup_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedProjectItem_Nr());
}

TqvKLChart3D *TqvKLTreeProjectItems::Chart() const
{
    return fchart;
}

void TqvKLTreeProjectItems::SetChart(TqvKLChart3D *chart)
{
    // Only remembers the chart, and null detaches it. DisplayStatus() shows or hides it by the
    // chart mode.
    fchart = chart;
}

// ---- what the rules read

TKLProjectItemsTreeState TqvKLTreeProjectItems::TreeState() const
{
    TKLProjectItemsTreeState state;
    state.filter = View;
    // These five values are kept by the base class and not in View, so they are written over the
    // copy to give the rules the current ones.
    state.filter.DisplayDataWithoutMaster = DisplayDataWithoutMaster();
    // A visibility that has not been set yet counts as all.
    state.filter.Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmAll : Visibilitymode();
    state.filter.SortColumn = SortColumn();
    state.filter.SortDescending = SortDirection() == Qt::DescendingOrder;
    state.readOnly = ReadOnly();
    state.reading = IsReading;
    state.chartAttached = fchart != nullptr;
    state.rootHasChildren = RootNodesHaveChildren();
    state.nodeCount = TotalCount();
    state.treeOptions = Options();
    // Walks through the whole tree, so the cost grows with the number of nodes; a caller with
    // several questions should ask once and keep the answer.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const TProjectItemRec *rec = Rec(node);
        if (!rec)
            continue;
        // A grand total node of the time entries is the sign that open times are in the list.
        if (rec->Nodetype == ntpiTimestampGrandTotal)
            state.hasOpenTimes = true;
        // Group and sum nodes do not count: with one group and two items selected, the selected
        // count is 2.
        if (rec->Nodetype == ntpiProjectItem) {
            ++state.itemCount;
            if (Selected(node))
                ++state.selectedItemCount;
        }
    }
    return state;
}

const TProjectItemRec *TqvKLTreeProjectItems::Rec(const TVirtualNode *node) const
{
    // The pointer form of any_cast gives null for a node that holds nothing or another type,
    // instead of throwing. Callers have to test the result.
    return node ? std::any_cast<TProjectItemRec>(&node->data) : nullptr;
}

TProjectItemRec *TqvKLTreeProjectItems::MutableRec(TVirtualNode *node)
{
    return node ? std::any_cast<TProjectItemRec>(&node->data) : nullptr;
}

// ---- initialising and the view settings

void TqvKLTreeProjectItems::Initialize(int settingsid)
{
    // Worked out from the state before the settings are read; ReadUserparams() later tests the
    // stored chart mode against this set.
    FAvailableToolbarCommands = KLProjectItemsAvailableToolbarCommands(TreeState(), Env());
    KLSeedProjectItemsVisibleButtons(VisibleButtons, FAvailableToolbarCommands);
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvKLTreeProjectItems::Loaded()
{
    // Keeps SetColumnsAvailable() from rebuilding the header while the base class loads.
    m_loading = true;
    TqvKLCustomTree::Loaded();
    m_loading = false;
    fColumnsAvailable = KLProjectItemsColumnsAvailableLoaded(fColumnsAvailable);
}

void TqvKLTreeProjectItems::ApplyColumnNarrowing()
{
    // A saved view can bring back columns that the environment does not allow, so this runs after
    // the base class has read the settings.
    const TqvKLTreeProjectItemsHeaderColumns hidden = KLNarrowProjectItemsColumns(fColumnsAvailable, Env());
    for (TqvKLTreeProjectItemsHeaderColumn c : hidden.members())
        if (int(c) < ColumnCount())
            HideColumn(c);
}

bool TqvKLTreeProjectItems::ReadUserparams(int configid)
{
    const bool read = TqvKLCustomTree::ReadUserparams(configid);
    const TKLProjectItemsEnv env = Env();
    if (read) {
        KLReadProjectItemsViewSettings(UserparamsSection(configid), View);
        // Sends the value just read through the setter, which drops it when the chart command is
        // not available.
        SetChartMode(View.ChartMode);
        ApplyColumnNarrowing();
        Q_EMIT OnAfterReadUserparams();
    }
    // Done whether or not settings were read. The option follows from the existing currencies, so
    // it overrides what a saved view says.
    const bool foreign = ForeignCurrencyProvider && ForeignCurrencyProvider(env.companyCurrency);
    if (foreign)
        View.OptionsExt.include(kloepiUseFilterCurrency);
    else
        View.OptionsExt.exclude(kloepiUseFilterCurrency);
    return read;
}

bool TqvKLTreeProjectItems::WriteUserparams(const QString &settingsname, int configid)
{
    // When the base class writes nothing, the view settings are not written either.
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    KLWriteProjectItemsViewSettings(UserparamsSection(configid), View);
    return true;
}

// ---- the header

void TqvKLTreeProjectItems::CreateHeader()
{
    // The old value is put back at the end instead of false, so a call within another header build
    // does not end the outer one's state.
    const bool wasCreating = CreatingHeader;
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    TKLProjectItemsEnv env = Env();
    slUserdef = env.userfieldCaptions;
    const bool editable = env.itemEdit && !ReadOnly();
    // Cells can take the focus only when the user may edit items and the tree is not read-only.
    const int options = editable ? KLDefaultColumnOptions | coVisible | coAllowFocus : KLDefaultColumnOptions;
    AvailableColumnIds.clear();
    // Other methods use the column constants directly as header indexes, so the rules must deliver
    // the columns in the order of those constants.
    for (const TKLProjectItemsHeaderColumn &c : KLProjectItemsHeaderColumns(fColumnsAvailable, env)) {
        const int i = AddColumn(c.caption, c.width, c.minWidth, c.maxWidth, c.visible, c.alignment, options);
        // a column the user may not see stays hidden, also when a saved view had it
        AvailableColumnIds[i] = c.mayShow;
    }
    // With no visible column the result is negative and the sorting stays as it was.
    const int first = FirstVisibleColumn();
    if (first >= 0)
        SetSortColumn(first);
    ScaleColumnWidths();
    SetupCellEditing(editable);
    CreatingHeader = wasCreating;
    DisplayStatus();
}

void TqvKLTreeProjectItems::ReloadUserfieldCaptions()
{
    slUserdef = Env().userfieldCaptions;
    // The user fields are numbered from 1 to 5; a field whose column is not in the header is
    // skipped.
    for (int n = 1; n <= 5; ++n) {
        const int column = KLProjectItemsUserdefHeaderColumn(n);
        if (column < ColumnCount())
            SetColumnCaption(column, KLProjectItemsUserfield(slUserdef, n).caption);
    }
}

void TqvKLTreeProjectItems::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // Tied to the name column, so the captions are not fetched anew for each column of the menu.
    // The caption is read only after this.
    if (column == vtcpiProjectItemname)
        ReloadUserfieldCaptions();
    cmd = chooserItem(KLProjectItemsColumnChooserItem(column, ColumnCaption(column), Env()));
}

void TqvKLTreeProjectItems::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    // The help button has a tag of its own and is handled before the test for commands.
    if (button && button->Tag == kProjectItemsHelpButtonTag) {
        ConfigToolbuttonClick(Sender);
        return;
    }
    // A sender of another type and tags outside this tree's commands belong to the base class.
    if (!button || !isCommand(button->Tag)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    ExecutePopupmenuCommand(commandOf(button->Tag), QString(), button->String1);
}

// ---- the toolbar

void TqvKLTreeProjectItems::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    AddToolbuttons(tb, GetToolbarFilter(false));
    DisplayStatus();
}

void TqvKLTreeProjectItems::AddToolbuttons(QToolBar *main, QToolBar *filter)
{
    // Without a filter bar of its own, the filter buttons go into the main bar.
    if (!filter)
        filter = main;
    const TKLProjectItemsEnv env = Env();
    TKLProjectItemsToolbarLayoutInput in;
    QToolBar *views = GetToolbarViews(true);
    // The views bar counts only if it exists, is not the main bar itself and is not hidden.
    in.viewsToolbarShown = views && views != main && !views->isHidden();
    in.filterToolbarIsMain = filter == main;
    in.optionsOffered = FAvailableToolbarCommands.contains(pmcpiOptionsOpenPopupmenu);
    in.bookingArchiveModule = env.bookingArchiveModule;
    in.showButtonRefresh = HasOption(klopShowButtonRefresh);
    in.readOnly = ReadOnly();
    in.currencyImage = KLGetCurrencyImageIndex(false);
    const auto popup = [this](QObject *sender) { ToolbarMenuPopup(sender); };
    for (const TKLProjectItemsToolbutton &b : KLProjectItemsToolbuttons(in)) {
        TToolbuttonExtended *button =
            AddTableToolbutton(barOf(b.side, main, filter), b.kind, b.caption, b.tag, b.image, b.hint, popup);
        // Buttons marked for it get their enabled state right away; the others wait for
        // DisplayStatus().
        if (button && b.enabledAtStart && isCommand(b.tag))
            button->setEnabled(CheckEnabled(commandOf(b.tag)));
    }
}

void TqvKLTreeProjectItems::ToolbarMenuPopup(QObject *sender)
{
    auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
    if (!menu)
        return;
    if (SharedToolbarMenuPopup(menu, menu->Tag, int(pmcpiPrint)))
        return;
    // Emptied before each opening, or the entries would pile up.
    menu->clear();
    if (isCommand(menu->Tag))
        ClearMenu(menu);
}

void TqvKLTreeProjectItems::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    // The constructor already gets here through CreateHeader(), before there is a state to show.
    if (!IsInitialized())
        return;
    setRootIsDecorated(RootNodesHaveChildren());
    if (fchart)
        fchart->setVisible(View.ChartMode != klcmNone);
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    QToolBar *ftb = GetToolbarFilter(false);
    if (!ftb)
        ftb = tb;
    // one look for every button: the rules of all commands see the same moment
    const TKLProjectItemsCommandContext look = CommandContext();
    for (QToolBar *bar : {tb, ftb}) {
        for (TToolbuttonExtended *b : KLToolbarButtons(bar))
            if (isCommand(b->Tag))
                b->setEnabled(KLProjectItemsCheckEnabled(commandOf(b->Tag), QString(), look));
        // With one shared bar the second round would repeat the first.
        if (ftb == tb)
            break;
    }
    const TKLProjectItemsToolbarStatus s =
        KLProjectItemsToolbarStatusOf(View, GetCurrencySymbol(View.FilterCurrency), GroupByText(),
                                      KLGetCurrencyImageIndex(false), KLGetCurrencyImageIndex(true));
    SetToolbuttonCaption(tb, int(pmcpiOpenTimesSumUpModePopupmenu), s.sumUpCaption,
                         QStringLiteral("Summierung der offenen Zeiten"));
    SetToolbuttonCaption(ftb, int(pmcpiFilterCurrencyOpenPopupmenu), s.currencyCaption,
                         QStringLiteral("Filter auf Währung"));
    SetToolbuttonCaption(ftb, int(pmcpiGroupByOpenPopupmenu), s.groupByCaption, QStringLiteral("Gruppierung ändern"));
    SetToolbuttonImageIndex(ftb, int(pmcpiFilterCurrencyOpenPopupmenu), s.currencyImage);
    SetToolbuttonImageIndex(ftb, int(pmcpiGroupByOpenPopupmenu), s.groupByImage);
    SetToolbuttonImageIndex(ftb, int(pmcpiCategoryOpenPopupMenu), s.categoryImage);
    SetToolbuttonImageIndex(ftb, int(pmcpiFilterStatusOpenPopupmenu), s.statusImage);
    SetToolbuttonImageIndex(ftb, int(pmcpiFilterDateOpenPopupmenu), s.dateImage);
    SetToolbuttonImageIndex(ftb, int(pmcpiFilterBookingArchiveOpenPopupMenu), s.bookingArchiveImage);
    if (TToolbuttonExtended *times = GetToolbuttonByTag(tb, int(pmcpiShowTimesToggle))) {
        times->setCheckable(true);
        times->setChecked(s.openTimesDown);
    }
    // one state for every button: the options and the chart pane as they are now
    const TKLProjectItemsTreeState state = TreeState();
    for (const TKLProjectItemsVisibilityStep &step : KLProjectItemsVisibilitySteps(ftb == tb)) {
        QToolBar *bar = barOf(step.side, tb, ftb);
        const TqvKLTreeProjectItemsPopupmenuCommand command = commandOf(step.tag);
        // A button needs both: its command available to the user and offered in the present state.
        // A negative tag marks a separator, for which the cast command above is not used.
        if (step.tag >= 0)
            SetToolbuttonVisibleByTag(bar, step.tag, FAvailableToolbarCommands.contains(command)
                                                         && KLProjectItemsButtonOffered(command, state));
        else
            SetSeparatorVisibleForTags(bar, step.separator, step.shownWith);
    }
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepOptions"), {int(pmcpiOptionsOpenPopupmenu)});
    // Comes after all visibility changes, since which separators are superfluous depends on the
    // buttons still shown.
    TidyToolbarSeparators(tb);
    if (ftb != tb)
        TidyToolbarSeparators(ftb);
    // Comes last, so the choice of visible buttons is applied on top of what the rules have shown.
    ApplyVisibleButtons();
}

} // namespace kl
