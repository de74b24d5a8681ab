/*
 * Connects the project tree widget to the headless project rules: settings, header, saved views,
 * statement and the state the command rules read. Setters pass new values through a rule together
 * with Env() before storing them in View or fColumnsAvailable, and CreateHeader builds the columns
 * from these. StatementFilter then joins View with the sort and visible columns of the header, and
 * Statement turns the result into SQL for the session. While the tree initialises, ReadUserparams
 * may first save the preset views and then loads the user's settings into the same members, so the
 * order of these steps matters.
 */
#include "projectstree.h"

#include "projecttreetoolbar.h"

#include "chartcontrols.h"
#include "kldialogsext.h"
#include "klcurrentuser.h"

#include <QLoggingCategory>

namespace kl {

Q_LOGGING_CATEGORY(klProjectsLog, "kl.projects")

namespace {

// The default identity of the tree; a host can set another before Initialize, as the project
// picker does for its lists.
const QString kProjectsTreeGuid = QStringLiteral("{3D6B2E81-5C47-4A9F-B1E3-7F20C8D94A56}");

// Any item other than disabled and hidden is offered normally.
TAddPopupItemType chooserItem(TKLProjectsChooserItem item)
{
    switch (item) {
    case klpciDisabled: return apDisabled;
    case klpciHidden: return apHidden;
    default: return apNormal;
    }
}

} // namespace

// The hosts can replace the providers only after construction, so the columns and options here are
// worked out with the default environment. Initialize and the setters ask Env() again. The
// CreateHeader call reaches this class's version, not an override in a derived tree.
TqvKLTreeProjects::TqvKLTreeProjects(QWidget *parent) : TqvKLCustomTree(parent)
{
    EnvProvider = [] { return KLCurrentProjectsEnv(); };
    SessionProvider = [] { return KLCurrentProjectsSession(); };
    AskReread = [this] {
        return AskYesNoQuestion(KLProjectsRereadQuestion(), KLProjectsRereadTitle(),
                                QString::fromUtf16(KLProjectsRereadSuppressKey), 0, QString(), this);
    };
    const TKLProjectsEnv env = Env();
    fColumnsAvailable = KLProjectsColumnsAvailableWritten(KLProjectsDefaultColumnsAvailable(env), env);
    View.OptionsExt = KLProjectsOptionsWritten(View.OptionsExt, env);
    SetTreeGUID(kProjectsTreeGuid);
    SetObjectname(QStringLiteral("Projekte"));
    VisibilityCheckRightAll = QString::fromUtf16(KLRightAllProjects);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(KLRightWorkgroupProjects);
    VisibilityCheckRightInChargeOfProject = QString::fromUtf16(KLRightInChargeProjects);
    VisibilityCheckRightInChargeOfWorkgroupUsers = QString::fromUtf16(KLRightLeaderProjectsOfUsers);
    VisibilityCheckRightInChargeOfWorkgroupProjects = QString::fromUtf16(KLRightLeaderUsersOfProjects);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    CreateHeader();
}

TqvKLTreeProjects::~TqvKLTreeProjects() = default;

TqvKLCustomTree *TqvKLTreeProjects::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeProjects(parentcontrol);
}

// An emptied provider falls back to the default; calling an empty std::function would throw.
TKLProjectsEnv TqvKLTreeProjects::Env() const
{
    return EnvProvider ? EnvProvider() : KLCurrentProjectsEnv();
}

// Does not rebuild the header, although the columns depend on these options. A caller that needs
// both sets the options first and then the columns, as SetColumnsAvailable makes the header again.
void TqvKLTreeProjects::SetOptionsExt(const TqvKLTreeProjectsOptionsExt &value)
{
    View.OptionsExt = KLProjectsOptionsWritten(value, Env());
}

// The rule also gets the present grouping, so it can keep that when the new one is not possible.
void TqvKLTreeProjects::SetGroupBy(TqvKLTreeProjectsGroupBy value)
{
    View.GroupBy = KLProjectsGroupByWritten(View.GroupBy, value, Env().useProjectAssignments);
}

void TqvKLTreeProjects::SetColumnsAvailable(const TqvKLTreeProjectsColumns &value)
{
    fColumnsAvailable = KLProjectsColumnsAvailableWritten(value, Env());
    CreateHeader();
}

void TqvKLTreeProjects::SetColumnsAvailableUserdefs(const TqvKLTreeProjectsUserdefColumns &value)
{
    fColumnsAvailableUserdefs = value;
    CreateHeader();
}

TqvKLChart3D *TqvKLTreeProjects::Chart() const
{
    return fchart;
}

// The pointer is a QPointer, so Chart() answers nullptr once the chart has been deleted.
void TqvKLTreeProjects::SetChart(TqvKLChart3D *chart)
{
    fchart = chart;
}

// ---- the statement

TKLProjectsFilter TqvKLTreeProjects::StatementFilter() const
{
    // Works on a copy; View itself keeps its own sort, limit and columns.
    TKLProjectsFilter f = View;
    // A mode that was never set reads as all, so the statement gets a definite visibility.
    f.Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmAll : Visibilitymode();
    // The tree's own limit wins over the one in View, which is only brought in line when settings
    // are read or written.
    f.LimitRecordCount = LimitRecordCount;
    f.SortColumn = SortColumn();
    f.SortDescending = SortDirection() == Qt::DescendingOrder;
    f.VisibleColumns.clear();
    // The column index doubles as the enum value, so the loop stops at the last header column the
    // enum knows, or earlier if the header has fewer.
    for (int c = 0; c < ColumnCount() && c < KLProjectsHeaderColumnCount; ++c)
        if (ColumnVisible(c))
            f.VisibleColumns.include(TqvKLTreeProjectsHeaderColumn(c));
    return f;
}

TKLProjectsStatement TqvKLTreeProjects::Statement(const QString &project_nr) const
{
    const TKLProjectsSession session = SessionProvider ? SessionProvider() : KLCurrentProjectsSession();
    return KLBuildProjectsSQL(StatementFilter(), session, project_nr);
}

QString TqvKLTreeProjects::BuildSQL()
{
    return Statement().sql;
}

QString TqvKLTreeProjects::GetSQLSortOrder() const
{
    const TKLProjectsSession session = SessionProvider ? SessionProvider() : KLCurrentProjectsSession();
    return KLProjectsSQLSortOrder(StatementFilter(), session);
}

// ---- what the command rules read

const TProjectRec *TqvKLTreeProjects::Rec(const TVirtualNode *node) const
{
    // The pointer form of any_cast gives nullptr for a node holding another type instead of
    // throwing. The record lies inside the node, so the pointer is valid only as long as the
    // node's data is.
    return node ? std::any_cast<TProjectRec>(&node->data) : nullptr;
}

// A snapshot for the rules; it does not follow later changes, so callers fetch it anew.
TKLProjectsTreeState TqvKLTreeProjects::TreeState() const
{
    TKLProjectsTreeState state;
    state.filter = StatementFilter();
    state.readOnly = ReadOnly();
    state.reading = IsReading;
    state.controlChainEnabled = isEnabled();
    // Judged by the statement of the last read, so a list that was read but came back empty counts
    // as read.
    state.hasBeenRead = !m_lastStatement.sql.isEmpty();
    state.nodeCount = TotalCount();
    state.someExpanded = AreNodesExpanded();
    state.rootHasChildren = RootNodesHaveChildren();
    state.chartAttached = fchart != nullptr;
    state.CanEditMasterClient = CanEditMasterClient;
    state.CanEditMasterProject = CanEditMasterProject;
    state.CanEditMasterUser = CanEditMasterUser;
    // A header without the column counts as hidden; the count is checked first so that
    // ColumnVisible is not asked for a missing column.
    state.startStopColumnHidden = ColumnCount() <= vtcActions || !ColumnVisible(vtcActions);
    state.treeOptions = Options();
    const std::vector<PVirtualNode> selected = SelectedNodes();
    // Counts rows of every type, while selectedProjectCount takes only project rows: one client
    // and two projects selected give 3 and 2.
    state.selectedCount = int(selected.size());
    for (const TVirtualNode *node : selected)
        if (const TProjectRec *rec = Rec(node); rec && KLProjectsNodeFactsOf(*rec).isProject())
            ++state.selectedProjectCount;
    // Without a focused row the facts about the focus keep their defaults.
    if (const TVirtualNode *focused = FocusedNode()) {
        if (const TProjectRec *rec = Rec(focused))
            state.focused = KLProjectsNodeFactsOf(*rec);
        state.focusedHasPrevious = GetPreviousSibling(focused) != nullptr;
        state.focusedHasNext = GetNextSibling(focused) != nullptr;
        state.focusedParentChildCount = ChildCount(NodeParent(focused));
    }
    return state;
}

// ---- the tree

void TqvKLTreeProjects::Initialize(int settingsid)
{
    // Columns and toolbar commands are settled before the base initialises, because loading the
    // settings narrows and saves on the basis of fColumnsAvailable.
    fColumnsAvailable = KLProjectsColumnsAvailableLoaded(fColumnsAvailable, Env());
    FAvailableToolbarCommands = KLProjectTreeAvailableToolbarCommands(Look());
    KLSeedProjectTreeVisibleButtons(VisibleButtons, FAvailableToolbarCommands);
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvKLTreeProjects::CreateHeader()
{
    // The former value is restored at the end, not simply false, so a call within another header
    // build leaves the outer one protected. While the flag is set, HeaderColumnChange ignores the
    // changes made here.
    const bool wasCreating = CreatingHeader;
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    const TKLProjectsEnv env = Env();
    AvailableColumnIds.clear();
    for (const TKLProjectsHeaderColumn &c :
         KLProjectsHeaderColumns(fColumnsAvailable, fColumnsAvailableUserdefs, View.OptionsExt, env)) {
        const int options = KLDefaultColumnOptions | (c.allowFocus ? coAllowFocus : 0);
        const int i = AddColumn(c.caption, c.width, c.minWidth, c.maxWidth, c.visible, c.alignment, options);
        if (TKLTreeColumn *column = Model()->column(i))
            column->imageIndex = c.imageIndex;
        // a column the user may not see stays hidden, also when a saved view had it
        AvailableColumnIds[i] = KLProjectsColumnMayShow(c.position, c.caption, View.OptionsExt, env);
    }
    // Moves only where the column is shown; its index, which the rules and the statement use,
    // stays the same.
    SetColumnPosition(vtcActions, KLProjectsActionsShownAt);
    // The sort starts on the first visible column by index, not by shown position. Callers wanting
    // another sort must set it after the header is made.
    for (int c = 0; c < ColumnCount(); ++c)
        if (ColumnVisible(c)) {
            SetSortColumn(c);
            break;
        }
    ReadColumnTitlesFromIni();
    CreatingHeader = wasCreating;
    DisplayStatus();
}

// Saves each preset by putting its columns and filters into the live members and storing them as a
// view. The columns, the initialised flag and the filters are put back afterwards, and the header
// is rebuilt since the columns were changed underneath it.
void TqvKLTreeProjects::CreatePresetViews(const TKLProjectsEnv &env)
{
    const TqvKLTreeProjectsColumns columns = fColumnsAvailable;
    // the base writes a view only for an initialised tree; the views are made while it initialises
    const bool wasInitialized = fIsInitialized;
    fIsInitialized = true;
    for (const TKLProjectsPresetView &preset : KLProjectsPresetViews(env.teamTotals, env.singleUser)) {
        fColumnsAvailable = KLProjectsColumnsAvailableWritten(preset.columns, env);
        KLApplyProjectsPresetView(preset, View);
        SaveConfigAs(preset.name, preset.sortColumn, preset.sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder,
                     preset.autoSizeColumn);
    }
    fIsInitialized = wasInitialized;
    KLResetProjectsFilterAfterPresets(View);
    fColumnsAvailable = columns;
    CreateHeader();
}

bool TqvKLTreeProjects::ReadUserparams(int configid)
{
    // The presets are made before the base reads, so that a new user's first read can already find
    // them. A tree without a GUID gets none.
    const TKLProjectsEnv env = Env();
    if (KLProjectsPresetViewsWanted(CountSavedConfigs(), Options()) && !TreeGUID().isEmpty())
        CreatePresetViews(env);
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    KLReadProjectsViewSettings(UserparamsSection(configid), View, env.useProjectAssignments);
    // The limit exists twice; this copies the loaded value to the tree, and WriteUserparams copies
    // it back the other way.
    LimitRecordCount = View.LimitRecordCount;
    // Runs after the settings are loaded, so columns a saved view shows but the environment does
    // not permit are hidden again.
    const TqvKLTreeProjectsHeaderColumns hidden = KLNarrowProjectsColumns(fColumnsAvailable, View.OptionsExt, env);
    for (TqvKLTreeProjectsHeaderColumn c : hidden.members())
        HideColumn(c);
    // A saved view may leave no sort column; the project name then stands in.
    if (SortColumn() < 0)
        SetSortColumn(vtcProjectname);
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvKLTreeProjects::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    // Without this the view would be saved with the limit last loaded and not the one in use.
    View.LimitRecordCount = LimitRecordCount;
    KLWriteProjectsViewSettings(UserparamsSection(configid), View);
    return true;
}

// For an index outside the header, cmd stays as the caller set it.
void TqvKLTreeProjects::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // The rule below judges by the caption as well, so the user-field captions must be current
    // first.
    UpdateColumnHeaderUserdefs();
    const TKLProjectsEnv env = Env();
    cmd = chooserItem(KLProjectsColumnChooserItem(column, ColumnCaption(column), View.OptionsExt, env));
}

// Changes made while the header is built or before initialisation are not the user's and are
// ignored.
void TqvKLTreeProjects::HeaderColumnChange(QObject *Sender, int column, bool visible)
{
    if (CreatingHeader || !IsInitialized())
        return;
    TqvKLCustomTree::HeaderColumnChange(Sender, column, visible);
    // Only switching a column on can call for new data. The question comes last in the condition,
    // so it appears only for columns that need a read; with AskReread unset nothing is read.
    if (visible && KLProjectsColumnNeedsReread(column) && AskReread && AskReread())
        Read();
    if (column == vtcActions)
        DisplayStatus();
}

} // namespace kl
