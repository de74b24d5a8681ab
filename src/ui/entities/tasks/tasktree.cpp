/*
 * Builds the task list's header from a column set, the options and the user's environment, and
 * loads and saves its named views. Masters, filters and grouping are kept in View, from which the
 * list's statement is made; most setters just store there, while a changed master can read again
 * at once. Initialisation runs through the base class, whose read of the stored settings is
 * extended here with preset views and the task list's own settings. The picker's setters therefore
 * initialise first, so that the stored settings cannot replace the picker's values afterwards.
 */
#include "tasktree.h"

#include "kl_popupmenu.h"
#include "userfieldcaptions.h"

#include <QScopeGuard>

#include <any>

namespace kl {

namespace {

// The key of the task list's user settings ("TreeOptions_" + this key).
const QString kTodoTreeGuid = QStringLiteral("{8E4F1C27-6B3A-4D59-A0C2-5F7D93E1B468}");
// The template list keeps its settings apart.
const QString kTodoTemplateTreeGuid = QStringLiteral("{C35A9E04-71D8-4B2F-8E6A-0D94F2B7C1E5}");

const TTodoRec *todoTreeRec(const TVirtualNode *node)
{
    // The pointer form of any_cast yields nullptr for a node holding another type instead of
    // throwing, so callers need just one null check.
    return node ? std::any_cast<TTodoRec>(&node->data) : nullptr;
}

} // namespace

TqvKLTreeTodo::TqvKLTreeTodo(QWidget *parent) : TqvKLCustomTree(parent)
{
    // Has to be set before CreateHeader runs below, because that call uses it to fill slUserdef.
    UserfieldCaptionsReader = [] {
        QString text;
        if (KLReadUserfields(TKLUserfieldKind::Todos, text))
            return KLUserfieldsSplit(text);
        return KLUserfieldCaptionList(TKLUserfieldKind::Todos);
    };
    PopupMenuStartStop = new TqvKLPopupMenu(this);
    fColumnsAvailable = KLTodoDefaultColumnsAvailable(Env());
    SetTreeGUID(kTodoTreeGuid);
    SetObjectname(QStringLiteral("Aufgaben"));
    VisibilityCheckRightAll = QString::fromUtf16(KLRightTodoVisibleAll);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(KLRightTodoVisibleWorkgroup);
    VisibilityCheckRightInChargeOfProject = QString::fromUtf16(KLRightTodoVisibleInChargeOfProject);
    VisibilityCheckRightInChargeOfWorkgroupUsers = QString::fromUtf16(KLRightTodoVisibleLeaderOfUsers);
    VisibilityCheckRightInChargeOfWorkgroupProjects = QString::fromUtf16(KLRightTodoVisibleLeaderOfProjects);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // multi-line subjects make rows of their own height
    setUniformRowHeights(false);
    // A virtual call in a constructor stops at this class: an override in a derived tree does not
    // run here. It needs fColumnsAvailable, set above.
    CreateHeader();
    InstallCells();
    InstallCommands();
}

TqvKLTreeTodo::~TqvKLTreeTodo() = default;

TqvKLCustomTree *TqvKLTreeTodo::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeTodo(parentcontrol);
}

void TqvKLTreeTodo::SetColumnsAvailable(const TqvKLTreeTodoColumns &value)
{
    fColumnsAvailable = value;
    CreateHeader();
}

// `master` refers to a field of View, so the new value is in place before Read builds its
// statement. An equal value returns early and causes no read.
void TqvKLTreeTodo::SetMaster(QString &master, const QString &value)
{
    if (master == value)
        return;
    master = value;
    if (RereadOnMasterChanged())
        Read(GetSelectedTodo_Nr());
}

void TqvKLTreeTodo::SetMasterClient_Nr(const QString &value)
{
    SetMaster(View.MasterClient_Nr, value);
}

void TqvKLTreeTodo::SetMasterProject_Nr(const QString &project_nr)
{
    SetMaster(View.MasterProject_Nr, project_nr);
}

void TqvKLTreeTodo::SetMasterParentProject_Nr(const QString &value)
{
    SetMaster(View.MasterParentProject_Nr, value);
}

bool TqvKLTreeTodo::GetReadOnly() const
{
    return TqvKLCustomTree::GetReadOnly() || View.has(kloeShowArchivedProjectsOnly);
}

TKLTodosEnv TqvKLTreeTodo::Env() const
{
    TKLTodosEnv env = EnvProvider ? EnvProvider() : KLCurrentTodosEnv();
    // Replaces whatever captions the provider delivered, so the columns and the header agree on
    // slUserdef.
    env.userfieldCaptions = slUserdef;
    return env;
}

void TqvKLTreeTodo::SetTemplateMode()
{
    // View changes first because CreateHeader takes the template variant from View.nt. Call this
    // before Initialize: the settings key set here decides which stored views are read.
    KLApplyTodoTemplateMode(View);
    fColumnsAvailable = KLTodoTemplateColumnsAvailable(Env());
    SetTreeGUID(kTodoTemplateTreeGuid);
    SetObjectname(QStringLiteral("Aufgabenvorlagen"));
    // the six views are views of tasks
    SetOption(klopCreatePresetConfigs, false);
    CreateHeader();
}

void TqvKLTreeTodo::Initialize(int settingsid)
{
    SeedToolbarCommands();
    InitializeOLEDragAndDrop();
    // While the flag is set, a picker setter called during the base's initialisation does not
    // start a second one. The guard puts back the earlier value rather than false, so a nested
    // call leaves the outer one marked, also on an exception.
    const bool wasInitializing = m_initializing;
    m_initializing = true;
    const auto restore = qScopeGuard([this, wasInitializing] { m_initializing = wasInitializing; });
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvKLTreeTodo::SeedToolbarCommands()
{
    TKLTodoToolbarInput input = ToolbarInputProvider ? ToolbarInputProvider() : KLCurrentTodoToolbarInput();
    // The tree's own state overrides these fields even when a provider filled them.
    input.readOnly = GetReadOnly();
    input.templateList = !View.nt;
    input.treeOptions = Options();
    input.options = View.OptionsExt;
    input.chartAttached = !Chart.isNull();
    FAvailableToolbarCommands = KLTodoAvailableToolbarCommands(input);
    KLSeedTodoVisibleButtons(VisibleButtons, FAvailableToolbarCommands);
}

void TqvKLTreeTodo::InitializeBeforePickerInput()
{
    if (!IsInitialized() && !m_initializing)
        Initialize(0);
}

void TqvKLTreeTodo::CreatePresetViews()
{
    // Each pass loads one preset into fColumnsAvailable and View and then saves it under its name,
    // so SaveConfigAs has to come last in the loop. Only fIsInitialized is put back at the end.
    const TKLTodosEnv env = Env();
    // the base writes a view only for an initialised tree; the views are made while it initialises
    const bool wasInitialized = fIsInitialized;
    fIsInitialized = true;
    for (const TKLTodoPresetView &preset : KLTodoPresetViews(env.singleUser)) {
        fColumnsAvailable = preset.columns;
        KLApplyTodoPresetView(preset, View);
        SaveConfigAs(preset.name, preset.sortColumn, preset.sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder,
                     preset.autoSizeColumn);
    }
    fIsInitialized = wasInitialized;
}

bool TqvKLTreeTodo::ReadUserparams(int configid)
{
    // Presets are made before the base reads, so that the read can already find them. Without a
    // settings key there is no place to store them, and none are made.
    if (KLTodoPresetViewsWanted(CountSavedConfigs(), Options()) && !TreeGUID().isEmpty())
        CreatePresetViews();
    const bool ok = TqvKLCustomTree::ReadUserparams(configid);
    // The subject is shown whatever the saved view says, and also when the base's read failed.
    SetColumnVisible(todocol::vtcSubject, true);
    if (ok) {
        const TKLTodoViewSettings settings = KLReadTodoViewSettings(UserparamsSection(configid), !View.nt);
        KLApplyTodoViewSettings(settings, View, ChartMode, ChartOptions, LimitRecordCount);
        SetGroupBy(settings.GroupBy);
        SetFilterState(settings.FilterState);
        SetGroupByCategory(settings.GroupByCategory);
        View.ShowPreviewHint = settings.ShowPreviewHint;
        // A saved view may show columns that the options or the user's environment now rule out;
        // they are hidden again after the base has restored it.
        const TqvKLTreeTodoHeaderColumns hidden = KLNarrowTodoColumns(fColumnsAvailable, View.OptionsExt, Env());
        for (TqvKLTreeTodoHeaderColumn c : hidden.members())
            if (c < ColumnCount())
                HideColumn(c);
        Q_EMIT OnAfterReadUserparams();
    }
    // whether "Neu aus Vorlage" is offered, in any case
    CheckTemplatesExist();
    return ok;
}

bool TqvKLTreeTodo::WriteUserparams(const QString &settingsname, int configid)
{
    // The base writes first; if it refuses, no task settings are stored for that view either.
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    KLWriteTodoViewSettings(UserparamsSection(configid),
                            KLTodoViewSettingsOf(View, ChartMode, ChartOptions, LimitRecordCount));
    return true;
}

void TqvKLTreeTodo::CreateHeader()
{
    // HeaderColumnChange ignores everything while this flag is set, so adding columns triggers no
    // reads or sums. The old value is restored for the case of a nested call.
    const bool wasCreating = CreatingHeader;
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    // the captions of the task user fields as stored now
    if (UserfieldCaptionsReader)
        slUserdef = UserfieldCaptionsReader();
    // Taken after the captions were read, since Env() copies slUserdef; the other way round the
    // user-field columns would get the previous captions.
    const TKLTodosEnv env = Env();
    const bool templateList = !View.nt;
    AvailableColumnIds.clear();
    for (const TKLTodoHeaderColumn &c : KLTodoHeaderColumns(fColumnsAvailable, View.OptionsExt, templateList, env)) {
        const int options = KLDefaultColumnOptions | (c.allowFocus ? coAllowFocus : 0);
        const int i = AddColumn(c.caption, c.width, c.minWidth, c.maxWidth, c.visible, c.alignment, options);
        if (TKLTreeColumn *column = Model()->column(i))
            column->imageIndex = c.imageIndex;
        // a column the user may not see stays hidden, also when a saved view had it
        AvailableColumnIds[i] = KLTodoColumnMayShow(c.position, c.caption, View.OptionsExt, templateList, env);
    }
    SetColumnPosition(todocol::vtcActions, KLTodoActionsShownAt);
    SetAutoSizeIndex(-1);
    // The first visible column by header index, not by shown position, becomes the sort column.
    // Rebuilding the header thus drops an earlier sort choice.
    for (int c = 0; c < ColumnCount(); ++c)
        if (ColumnVisible(c)) {
            SetSortColumn(c);
            break;
        }
    CreatingHeader = wasCreating;
    DisplayStatus();
}

void TqvKLTreeTodo::InitializeOLEDragAndDrop() {}

void TqvKLTreeTodo::RefreshUserfieldCaptions()
{
    if (UserfieldCaptionsReader)
        slUserdef = UserfieldCaptionsReader();
    // Only titles change here; whether a user-field column is offered is decided anew in
    // CreateHeader.
    for (int n = 1; n <= 5; ++n) {
        const int column = KLTodoUserdefHeaderColumn(n);
        if (column < ColumnCount())
            SetColumnCaption(column, KLTodoUserfield(slUserdef, n).caption);
    }
}

void TqvKLTreeTodo::HeaderColumnChange(QObject *Sender, int column, bool visible)
{
    if (CreatingHeader || !IsInitialized())
        return;
    TqvKLCustomTree::HeaderColumnChange(Sender, column, visible);
    switch (KLTodoColumnChangeReaction(column)) {
    case kltccReread: Read(GetSelectedTodo_Nr()); break;
    case kltccDisplayStatus: DisplayStatus(); break;
    case kltccRecalcSums: RecalcSumsAfterColumnChange(); break;
    }
}

void TqvKLTreeTodo::RecalcSumsAfterColumnChange()
{
    RecalcGroupSum();
    viewport()->update();
}

void TqvKLTreeTodo::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // Tying the refresh to the subject's item means one caption read per pass over the columns
    // instead of one for each column.
    if (column == todocol::vtcSubject)
        RefreshUserfieldCaptions();
    switch (KLTodoColumnChooserItem(column, ColumnCaption(column), View.OptionsExt, !View.nt, Env())) {
    case kltciDisabled: cmd = apDisabled; break;
    case kltciHidden: cmd = apHidden; break;
    default: cmd = apNormal; break;
    }
}

void TqvKLTreeTodo::DoBeforeRead()
{
    // Compared with the picker's last value, not with View, so a filter set elsewhere survives. If
    // the picker's "A" was taken over and View is later set to "B", the next read keeps "B" until
    // the picker itself changes.
    if (FilterCategory_Nr != m_pickerCategorySeen) {
        m_pickerCategorySeen = FilterCategory_Nr;
        View.FilterCategory_Nr = FilterCategory_Nr;
    }
    // The remembered value starts as kltpfOwn, so a picker still at that setting leaves the pool
    // filter of a stored view alone.
    if (FilterTaskPool != m_pickerPoolSeen) {
        m_pickerPoolSeen = FilterTaskPool;
        View.FilterTaskPool = FilterTaskPool == kltpfPool ? klftpOnly : FilterTaskPool == kltpfMixed ? klftpMixed : klftpOff;
    }
    TqvKLCustomTree::DoBeforeRead();
}

// ---- the picker's view of the list

int TqvKLTreeTodo::GetCount() const
{
    // Walks the whole tree on each call; group nodes without a task key are not counted.
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TTodoRec *rec = todoTreeRec(node); rec && !rec->todo_nr.isEmpty())
            ++n;
    return n;
}

QString TqvKLTreeTodo::GetSelectedTodo_Nr() const
{
    // Empty when nothing or a group node is focused, even if other task rows are selected.
    const TTodoRec *rec = todoTreeRec(FocusedNode());
    return rec && rec->Nodetype == nttdTodo ? rec->todo_nr : QString();
}

void TqvKLTreeTodo::SetShowPreviewHint(bool on)
{
    InitializeBeforePickerInput();
    View.ShowPreviewHint = on;
}

void TqvKLTreeTodo::SetFilterState(TKLTodoStateFilter state)
{
    InitializeBeforePickerInput();
    // Anything but kltsfOpen widens the list to all tasks. This overload takes the picker's type;
    // the one with the list's own type stores without initialising.
    View.FilterState = state == kltsfOpen ? klfstdOpen : klfstdAll;
}

void TqvKLTreeTodo::SetFilterText(const QString &text)
{
    InitializeBeforePickerInput();
    View.FilterText = text;
}

void KLRegisterTodoPickerTree()
{
    // The new tree is a child of `parent`, which deletes it by Qt's ownership; the caller gets the
    // interface side of the same object.
    KLPickerTreeFactories().Todo = [](QWidget *parent) -> TKLTodoTreeIntf * { return new TqvKLTreeTodo(parent); };
}

} // namespace kl
