// The client list: construction, filters, header, view settings, reading
// through the headless statement and node builder, the refresh of one
// client, the broadcast and the expansion state.
#include "clientstree.h"

#include "clientscolumns.h"
#include "clientselections.h"
#include "clientsviewsettings.h"

#include "guidkeys.h"
#include "kl_treeitemchanged.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "kl_searchpicker.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "rights.h"

#include <QLoggingCategory>

namespace kl {

// Turns the view filter and the session into a statement, the rows read into node steps, and the
// steps into tree nodes that each carry a TClientRec. The shared state is View: SetFilterDate,
// SetGroupBy and SetFilterStateNumber only change it and leave the reading to the caller, while
// the saved-selection methods read at once. StatementFilter joins View with the header's sort and
// visible columns, so the header has to exist before a statement can reflect them. Read replaces
// the whole list and carries focus and expanded groups across; AddClientEntry replaces the rows of
// one client. ItemChanged chooses between the two when a broadcast arrives.
Q_LOGGING_CATEGORY(klClientsTreeLog, "kl.clients.tree")

namespace {

const QString kClientsTreeGuid = QStringLiteral("{5A0C86B2-3E41-4F7D-9C2A-8B61D0E4F7A3}");

TAddPopupItemType chooserItem(TKLClientChooserItem item)
{
    switch (item) {
    case klcciDisabled: return apDisabled;
    case klcciHidden: return apHidden;
    default: return apNormal;
    }
}

// Keys match whatever the case of their letters. Two empty strings match as well, so callers that
// mean a real key test for empty first.
bool sameKey(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Fills the factory slot of the client picker. Calling it again only puts an equal function there.
void KLRegisterClientPickerTree()
{
    KLPickerTreeFactories().Clients = [](QWidget *parent) -> TKLClientsTreeIntf * {
        return new TqvKLTreeClients(parent);
    };
}

TqvKLTreeClients::TqvKLTreeClients(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(kClientsTreeGuid);
    SetObjectname(QStringLiteral("Kunden"));
    m_selectionName = QString::fromUtf16(KLClientNewSelectionName);
    FOptions = TqvKLTreeOptions{klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCheckboxSupport};
    VisibilityCheckRightAll = QString::fromUtf16(clienttreerights::VisibleAll);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(clienttreerights::VisibleWorkgroup);
    VisibilityCheckRightInChargeOfProject = QString::fromUtf16(clienttreerights::VisibleInChargeOfProject);
    VisibilityCheckRightInChargeOfWorkgroupUsers = QString::fromUtf16(clienttreerights::VisibleLeaderOfUsers);
    VisibilityCheckRightInChargeOfWorkgroupProjects = QString::fromUtf16(clienttreerights::VisibleLeaderOfProjects);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    // the broadcast reaches the list as the client list
    static const bool registered = [] {
        // The static initialiser runs with the first tree constructed and not again, so further
        // client lists do not register the class twice.
        KLRegisterItemChangedTree<TqvKLTreeClients>(TKLTreeClass::Clients);
        return true;
    }();
    Q_UNUSED(registered);
    InstallDisplay();
    // Comes last because it uses View and the members set above. The providers are still empty
    // here, so this first header follows the signed-in user's session; a SessionProvider set later
    // shows in the header after the next CreateHeader. In a constructor the virtual call ends at
    // this class, not at an override in a derived one.
    CreateHeader();
}

TqvKLTreeClients::~TqvKLTreeClients() = default;

TqvKLCustomTree *TqvKLTreeClients::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeClients(parentcontrol);
}

// The pointer form of any_cast gives nullptr for a node that holds no TClientRec, instead of
// throwing. The result points into the node, so it must not be kept beyond a deletion of the node
// or a Clear.
const TClientRec *TqvKLTreeClients::Rec(const TVirtualNode *node)
{
    return node ? std::any_cast<TClientRec>(&node->data) : nullptr;
}

TKLClientsSession TqvKLTreeClients::Session() const
{
    return SessionProvider ? SessionProvider() : KLCurrentClientsSession();
}

// ---- filters and grouping

void TqvKLTreeClients::SetFilterDate(TqvKLTreeFilterDate value)
{
    KLSetClientsFilterDate(View, value, Today());
}

void TqvKLTreeClients::SetGroupBy(TqvKLTreeClientsGroupBy value)
{
    // The stored grouping can differ from the one asked for, so callers read GroupBy afterwards
    // instead of relying on their argument.
    View.GroupBy = KLClientsEffectiveGroupBy(value, Session());
}

void TqvKLTreeClients::SetFilterStateNumber(int state)
{
    // Numbers outside the enumeration mean no state filter: -1 and EnumCount itself both give
    // klfsclAll, 0 gives the first state.
    View.FilterState = state >= 0 && state < EnumCount<TqvKLTreeClientsFilterState>
                           ? TqvKLTreeClientsFilterState(state)
                           : klfsclAll;
}

QString TqvKLTreeClients::GroupByText() const
{
    return KLClientsGroupByText(View.GroupBy, m_userfieldCaptions);
}

void TqvKLTreeClients::SetOptionsExt(const TqvKLTreeClientsOptionsExt &value)
{
    // Stored first, because the selection mode below is derived from View.
    View.OptionsExt = value;
    setSelectionMode(View.has(kloeclMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
}

void TqvKLTreeClients::SetColumnsAvailable(const TqvKLTreeClientsColumns &value)
{
    // An unchanged set must not rebuild the header, since CreateHeader also puts the sort back to
    // the name column, ascending.
    if (value == View.ColumnsAvailable)
        return;
    View.ColumnsAvailable = value;
    CreateHeader();
}

// ---- saved selections

void TqvKLTreeClients::SetClientSelection_Nr(const QString &key)
{
    View.ClientSelection_Nr = key;
    if (key.isEmpty()) {
        View.FilterGUIDS.clear();
    } else {
        TKLClientSelection selection;
        if (KLClientSelectionLoad(key, selection)) {
            m_selectionName = selection.name;
            // The saved keys replace the ticked ones; nothing is merged.
            View.FilterGUIDS = selection.clientKeys;
        } else {
            // a selection that is gone narrows nothing
            View.ClientSelection_Nr.clear();
            View.FilterGUIDS.clear();
        }
    }
    // Reads on each path, also for an empty key or a selection that could not be loaded, so the
    // rows match the filter just set.
    Read();
}

void TqvKLTreeClients::ClientSelectionClear()
{
    View.ClientSelection_Nr.clear();
    m_selectionName.clear();
    View.FilterGUIDS.clear();
    Read();
}

// ---- what the list hands out

int TqvKLTreeClients::Count() const
{
    // Counts rows, not distinct clients: grouped by category, a client in two categories counts as
    // 2. Rows whose key is not set are left out.
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TClientRec *rec = Rec(node); rec && rec->Nodetype == ntclClient && KLClientKeySet(rec->client_nr))
            ++n;
    return n;
}

QString TqvKLTreeClients::AllClientsListClient_Nr() const
{
    // A client listed in several categories appears once per row, so the text can hold duplicates.
    // Without client rows it is empty.
    QStringList keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TClientRec *rec = Rec(node); rec && rec->Nodetype == ntclClient)
            keys << rec->client_nr;
    return keys.join(u';');
}

QString TqvKLTreeClients::SelectedListClient_Nr() const
{
    // Walks the tree and asks each row, which gives the keys in list order whatever the order in
    // which they were selected.
    QStringList keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TClientRec *rec = Rec(node); rec && rec->Nodetype == ntclClient && Selected(node))
            keys << rec->client_nr;
    return keys.join(u';');
}

int TqvKLTreeClients::SelectedClientsCount() const
{
    int n = 0;
    for (const TVirtualNode *node : SelectedNodes())
        if (const TClientRec *rec = Rec(node); rec && rec->Nodetype == ntclClient)
            ++n;
    return n;
}

QString TqvKLTreeClients::SelectedClient_Nr() const
{
    // Goes by the focused row, not the selected ones; with multiple selection the two can differ.
    // Without focus Rec gets nullptr and the key is empty.
    const TClientRec *rec = Rec(FocusedNode());
    if (!rec || rec->Nodetype == ntclMastergroup)
        return QString();
    return rec->client_nr;
}

void TqvKLTreeClients::SetSelectedClient_Nr(const QString &client_nr)
{
    // The second test matters for an empty key: with nothing focused SelectedClient_Nr is empty
    // too, and the keys alone would look equal.
    if (!sameKey(SelectedClient_Nr(), client_nr) || !FocusedNode()) {
        // The earlier value is put back rather than false, so a caller that had already set
        // NoEvents keeps it set.
        const bool saved = NoEvents;
        NoEvents = true;
        PVirtualNode node = client_nr.isEmpty() ? nullptr : FindByNr(client_nr);
        // The all-clients key falls back to the first row, because Read adds the all-clients row
        // ahead of the records.
        if (!node && sameKey(client_nr, QString::fromUtf16(KLClientAllClientsKey)))
            node = GetFirst();
        // A key without a row leaves focus and selection as they were.
        if (node) {
            ClearSelection();
            SetFocusedNode(node);
            SetSelected(node, true);
            scrollTo(IndexOfNode(node));
        }
        NoEvents = saved;
    }
    // Sent on each call, also when the key was already focused or has no row, so listeners must
    // cope with an unchanged client.
    Q_EMIT OnSelectionChanged();
}

QString TqvKLTreeClients::SelectedObjecttext() const
{
    const TClientRec *rec = SelectedData();
    return rec ? KLClientObjectText(*rec) : QString();
}

PVirtualNode TqvKLTreeClients::FindByNr(const QString &client_nr) const
{
    // Without this test an empty key could match a client row whose own key is empty.
    if (client_nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TClientRec *rec = Rec(node); rec && rec->Nodetype == ntclClient && sameKey(rec->client_nr, client_nr))
            return node;
    return nullptr;
}

PVirtualNode TqvKLTreeClients::FindGroupNode(const QString &groupKey) const
{
    // Steps through siblings only, since group rows are added at the top level. Group keys are
    // compared exactly, unlike client keys.
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
        if (const TClientRec *rec = Rec(node); rec && rec->Nodetype == ntclMastergroup && rec->groupby == groupKey)
            return node;
    return nullptr;
}

bool TqvKLTreeClients::DeleteNodeByNr(const QString &client_nr)
{
    // grouped by category a client is listed once per category
    bool deleted = false;
    // Each pass removes the row found, so the search starts anew until none is left: a client in
    // three categories takes three passes.
    while (PVirtualNode node = FindByNr(client_nr)) {
        DeleteNodeAndFocusNext(node, true);
        deleted = true;
    }
    return deleted;
}

// ---- the statement

TKLClientsFilter TqvKLTreeClients::StatementFilter() const
{
    // A copy, so the adjustments below do not reach the view and its stored settings.
    TKLClientsFilter f = View;
    f.Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmAll : Visibilitymode();
    f.SortColumn = SortColumn();
    f.SortDescending = SortDirection() == Qt::DescendingOrder;
    f.VisibleColumns.clear();
    // The column position doubles as the enumeration value. Both bounds are needed: ColumnCount
    // covers a header with fewer columns, KLClientColumnCount keeps the cast within the
    // enumeration.
    for (int c = 0; c < ColumnCount() && c < KLClientColumnCount; ++c)
        if (ColumnVisible(c))
            f.VisibleColumns.include(TqvKLTreeClientsColumn(c));
    return f;
}

TKLClientsStatement TqvKLTreeClients::Statement(const QString &client_nr) const
{
    // An empty key gives the statement of the whole list, a set one that of a single client under
    // the same filter.
    return KLBuildClientsSQL(StatementFilter(), Session(), client_nr);
}

QString TqvKLTreeClients::BuildSQL()
{
    return Statement().sql;
}

QString TqvKLTreeClients::GetSQLSortOrder() const
{
    return KLClientsSQLSortOrder(StatementFilter(), Session());
}

// ---- reading

PVirtualNode TqvKLTreeClients::AddClientNode(PVirtualNode parent, TClientRec rec, bool checked)
{
    // The node comes first because the record stores a pointer to it. The type is noted before the
    // record is moved into the node, as rec must not be read after that.
    PVirtualNode node = AddNodeTextsOnDemand(parent, rec.client_nr, int(rec.Nodetype));
    rec.node = node;
    const bool client = rec.Nodetype == ntclClient;
    node->data = std::move(rec);
    if (client) {
        SetCheckType(node, ctCheckBox);
        SetCheckStateQuietly(node, checked ? csCheckedNormal : csUncheckedNormal);
    }
    return node;
}

void TqvKLTreeClients::AddRecords(const std::vector<TKLClientNodeStep> &steps)
{
    // A step with a group opens it, and the steps after it land there until the next group. The
    // steps (A, c1), (c2), (B, c3) give A with c1 and c2, and B with c3. In a flat list the group
    // stays nullptr and the clients go to the top level.
    PVirtualNode group = nullptr;
    for (const TKLClientNodeStep &step : steps) {
        if (step.group)
            group = AddClientNode(nullptr, *step.group, false);
        AddClientNode(group, step.client, step.checked);
    }
}

// The key names the client to focus afterwards and does not narrow the list; empty keeps the
// focused one. The result is false without a signed-in user or after a database error. A read that
// was broken off still gives true.
bool TqvKLTreeClients::Read(const QString &client_nr)
{
    // Leaves before anything is touched, so the present rows stay.
    if (KLCurrentUserNr().isEmpty())
        return false;
    if (!IsInitialized())
        Initialize(0);
    DoBeforeRead();
    StartLoadingProgress();
    UpdateColumnHeaderUserdefs();
    RefreshCellContext();
    // Focus and expansion are read from the nodes, so both must be taken before Clear.
    QString select = client_nr.isEmpty() ? SelectedClient_Nr() : client_nr;
    QStringList expanded;
    SaveExpansionState(expanded);
    Clear();
    const TKLClientsSession session = Session();
    // the date range and the grouping as the statement reads them
    View.GroupBy = KLClientsEffectiveGroupBy(View.GroupBy, session);
    // Built only after the grouping was corrected, since the statement reads it from View.
    // LastStatement hands out this copy until the next read.
    m_lastStatement = Statement();
    SQL_data = m_lastStatement.sql;
    SQL_params = m_lastStatement.params;
    const TqvKLTreeClientsGroupBy groupBy = View.GroupBy;
    setRootIsDecorated(groupBy != klgbclNone);
    bool ok = false;
    BeginBulkLoad();
    // A search text drops the all-clients row, so that only hits are listed.
    if (View.has(kloeclAddItemAllClients) && View.FilterText.isEmpty())
        AddClientNode(nullptr, KLAllClientsRec(), false);
    bool abortreading = false;
    DoReadProgress(0, 0, abortreading, rpStart);
    DoBeforeOpenSQL();
    std::vector<TKLClientRow> rows;
    // A statement that is not sendable counts as an empty list read successfully, not as an error.
    if (KLClientsStatementSendable(m_lastStatement, session.databaseType)) {
        try {
            std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(m_lastStatement.sql, m_lastStatement.params, true);
            query->First();
            // The count is used only when the query has fetched all its rows; otherwise the
            // progress gets 0 as total.
            const int total = query->AllRowsRead() ? query->RecordCount() : 0;
            rows = KLReadClientRows(*query, [&](int n) {
                // Escape is polled only at multiples of EscapeCheckRows, and not while the tree is
                // a window of its own. Returning false tells the reader to stop, and once broken
                // off no further progress is reported.
                if (n % EscapeCheckRows == 0 && window() != this && EscapeCheckpoint())
                    abortreading = true;
                if (!abortreading)
                    DoReadProgress(n, total, abortreading, rpProgress);
                return !abortreading;
            });
            // Reached only when nothing was thrown. After an exception rows is still empty, and
            // the method goes on so that the bulk load, the progress and the loading state are
            // closed in any case.
            ok = true;
        } catch (const std::exception &e) {
            // the database layer has shown its error box
            qCInfo(klClientsTreeLog) << "client rows not read:" << e.what();
        }
    } else {
        ok = true;
    }
    const TKLClientNodeContext context = NodeContextProvider ? NodeContextProvider() : KLCurrentClientNodeContext();
    AddRecords(KLClientNodeSteps(rows, StatementFilter(), groupBy, context));
    EndBulkLoad();
    DoReadProgress(int(rows.size()), int(rows.size()), abortreading, rpFinished);
    // Grouped by category, the rows keep the order in which they were read.
    if (groupBy != klgbclCategory)
        Sort();
    RestoreExpansionState(expanded);
    if (!HasOption(klopDontSelectNodeAfterRead)) {
        // Focus moves silently here: OnSelectionChanged is not sent, and listeners learn of the
        // new list through DoAfterRead.
        const bool saved = NoEvents;
        NoEvents = true;
        PVirtualNode node = select.isEmpty() ? nullptr : FindByNr(select);
        if (!node)
            node = GetFirst();
        // FindByNr returns client rows only, so this concerns the fallback to the first row: a
        // leading group is opened to show its clients.
        if (node && groupBy != klgbclNone && Rec(node) && Rec(node)->Nodetype == ntclMastergroup)
            SetExpanded(node, true);
        if (node) {
            SetFocusedNode(node);
            SetSelected(node, true);
            scrollTo(IndexOfNode(node));
        }
        NoEvents = saved;
    }
    StopLoadingProgress();
    DoAfterRead();
    DisplayStatus();
    return ok;
}

// Returns the client's first new row. It is nullptr when the key is no GUID text, when the query
// failed, or when the client no longer passes the filter; in that last case its old rows are gone
// as well.
PVirtualNode TqvKLTreeClients::AddClientEntry(const QString &client_nr, bool ReSort, bool ClearSel, bool selectitem)
{
    if (!KLIsGuidKeyText(client_nr))
        return nullptr;
    DoBeforeRead();
    const TKLClientsSession session = Session();
    const TKLClientsStatement statement = Statement(client_nr);
    std::vector<TKLClientRow> rows;
    try {
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, true);
        query->First();
        // The query runs before any row is removed, so after an error the old rows are still
        // there. The error path calls DoAfterRead too, to match DoBeforeRead above.
        rows = KLReadClientRows(*query);
    } catch (const std::exception &e) {
        qCInfo(klClientsTreeLog) << "client not read again:" << e.what();
        DoAfterRead();
        return nullptr;
    }
    const TKLClientNodeContext context = NodeContextProvider ? NodeContextProvider() : KLCurrentClientNodeContext();
    const TqvKLTreeClientsGroupBy groupBy = KLClientsEffectiveGroupBy(View.GroupBy, session);
    // the rows the client had go; its rows now are put into their groups
    const bool wasChecked = View.FilterGUIDS.contains(client_nr, Qt::CaseInsensitive);
    // The parent is fetched before the row is deleted, as the node cannot be asked afterwards. A
    // group left empty goes too: if the client was alone in A and one of two in B, A disappears
    // and B stays.
    while (PVirtualNode old = FindByNr(client_nr)) {
        PVirtualNode parent = NodeParent(old);
        DeleteNode(old);
        if (parent && ChildCount(parent) == 0)
            DeleteNode(parent);
    }
    PVirtualNode result = nullptr;
    TKLClientNodeBuilder builder(StatementFilter(), groupBy, context);
    for (const TKLClientRow &row : rows) {
        const QString groupKey = builder.groupKeyOf(row);
        // Searched anew for each row, so a group added for one row is found by the next row with
        // the same key.
        PVirtualNode group = groupBy == klgbclNone ? nullptr : FindGroupNode(groupKey);
        // The key of a group already in the tree is set as the current one, so the client joins
        // that group; an empty key lets the builder supply a new group row.
        builder.setCurrentGroup(group ? groupKey : QString());
        std::optional<TKLClientNodeStep> step = builder.add(row);
        if (!step)
            continue;
        if (step->group)
            group = AddClientNode(nullptr, *step->group, false);
        // A tick survives the refresh, because it was looked up in the selection list before the
        // old rows went.
        PVirtualNode node = AddClientNode(group, step->client, step->checked || wasChecked);
        if (!result)
            result = node;
    }
    if (ReSort && groupBy != klgbclCategory)
        Sort();
    if (ClearSel)
        ClearSelection();
    if (selectitem && result)
        SetSelectedClient_Nr(client_nr);
    DisplayStatus();
    DoAfterRead();
    return result;
}

// ---- the broadcast and the expansion state

void TqvKLTreeClients::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                   const QString &Data, const TKLItemChangedReceiver *)
{
    // A hidden list takes no part in broadcasts, not even a reread. The state is not changed here,
    // so several lists can act on the same broadcast.
    if (!IsInitialized() || !isVisible() || itemstate == klicsHandled)
        return;
    // The telephony types are told apart by type alone; apart from klicsHandled their state plays
    // no part.
    if (itemtype == klitClientManagerGoto || itemtype == klitCTIRefreshStatus
        || itemtype == klitClientManagerPhoneFilter) {
        TelephonyItemChanged(itemtype, guid_nr, Data);
        return;
    }
    if (itemtype != klitClient)
        return;
    switch (itemstate) {
    case klicsRereadList: Read(); break;
    case klicsGoto:
        ClearSelection();
        SetSelectedClient_Nr(guid_nr);
        break;
    case klicsDelete: DeleteNodeByNr(guid_nr); break;
    case klicsDisplayStatus: DisplayStatus(); break;
    case klicsUpdateColumnHeaderUserdefs: UpdateColumnHeaderUserdefs(); break;
    case klicsNew:
    case klicsRereadItem:
    case klicsUpdateAndKeepSelection:
    case klicsUpdateAndSelect:
    case klicsUpdateAndClearSelection:
        // Sorts in each case. Only klicsUpdateAndKeepSelection leaves the selection, and only
        // klicsUpdateAndSelect selects the client: klicsNew clears the selection and adds the row
        // unselected.
        AddClientEntry(guid_nr, true, itemstate != klicsUpdateAndKeepSelection, itemstate == klicsUpdateAndSelect);
        break;
    default: break;
    }
}

void TqvKLTreeClients::TelephonyItemChanged(TKLItemType itemtype, const QString &guid_nr, const QString &data)
{
    switch (itemtype) {
    case klitClientManagerGoto:
        if (!KLClientKeySet(guid_nr) || !KLIsGuidKeyText(guid_nr))
            break;
        // a client the search hides: the list without the search text
        if (!FindByNr(guid_nr) && !View.FilterText.isEmpty()) {
            View.FilterText.clear();
            // The field is emptied along with the filter, so that it does not show a text the list
            // no longer follows.
            if (TKLSearchEdit *field = SearchField())
                field->SetSearchtext(QString());
            Read(guid_nr);
        }
        ClearSelection();
        SetSelectedClient_Nr(guid_nr);
        break;
    case klitCTIRefreshStatus:
        DisplayStatus();
        Q_EMIT OnTelephonyStateChanged();
        break;
    case klitClientManagerPhoneFilter: {
        // the number searched in the phone numbers, shown in the search field
        const QString number = data.trimmed();
        // A number of blanks only leaves filter and list as they are.
        if (number.isEmpty())
            break;
        // Both are set before Read, which takes them from View. The search field then stays on
        // phone numbers for later searches.
        View.FilterSearchField = klsfPhone;
        View.FilterText = number;
        if (TKLSearchEdit *field = SearchField())
            field->SetSearchtext(number);
        Read();
        break;
    }
    default: break;
    }
}

void TqvKLTreeClients::SaveExpansionState(QStringList &list)
{
    // The focused client's key is saved along with the expanded rows, whether or not its group is
    // open. With group A open, B closed and client c focused in B, the list holds A and c.
    const QString selected = SelectedClient_Nr();
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const TClientRec *rec = Rec(node);
        if (!rec)
            continue;
        const bool expanded = Expanded(node) && (!rec->client_nr.isEmpty() || !rec->groupby.isEmpty());
        if (expanded || (!selected.isEmpty() && sameKey(rec->client_nr, selected)))
            list << (rec->client_nr.isEmpty() ? rec->groupby : rec->client_nr);
    }
}

void TqvKLTreeClients::RestoreExpansionState(const QStringList &list)
{
    // An empty list means nothing was open or focused, as on a first read; the stored state is
    // used then.
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    if (keys.isEmpty())
        return;
    // Only opens rows and closes none. The child count keeps the focused client's key, which is in
    // the list too, from having an effect on a row without children.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TClientRec *rec = Rec(node); rec && ChildCount(node) > 0
                                               && ((!rec->client_nr.isEmpty() && keys.contains(rec->client_nr))
                                                   || (!rec->groupby.isEmpty() && keys.contains(rec->groupby))))
            SetExpanded(node, true);
}

// ---- header and view settings

QStringList TqvKLTreeClients::UserfieldCaptions() const
{
    return m_userfieldCaptions;
}

void TqvKLTreeClients::UpdateColumnHeaderUserdefs()
{
    const TKLClientNodeContext context = NodeContextProvider ? NodeContextProvider() : KLCurrentClientNodeContext();
    m_userfieldCaptions = context.userfieldCaptions;
    for (int n = 1; n <= 10; ++n) {
        const int column = int(KLClientUserdefColumn(n));
        // The header may have fewer columns than there are user fields; those beyond it are
        // skipped.
        if (column < ColumnCount())
            SetColumnCaption(column, KLClientUserfield(m_userfieldCaptions, n).caption);
    }
}

void TqvKLTreeClients::Initialize(int settingsid)
{
    // the buttons shown by default; those of the user's toolbar configuration stay as stored
    const TqvKLTreeClientsPopupmenuCommands shown = KLClientTreeDefaultToolbarCommands(Look());
    for (TqvKLTreeClientsPopupmenuCommand c : KLClientsAvailableToolbarCommands().members())
        VisibleButtons.try_emplace(int(c), shown.contains(c));
    // Runs after the defaults are in, so the base class finds an entry for each available toolbar
    // command.
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvKLTreeClients::CreateHeader()
{
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    setSelectionMode(View.has(kloeclMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
    const TKLClientsSession session = Session();
    const TKLClientNodeContext context = NodeContextProvider ? NodeContextProvider() : KLCurrentClientNodeContext();
    m_userfieldCaptions = context.userfieldCaptions;
    RefreshCellContext();
    // Columns have to be added in the order of TqvKLTreeClientsColumn, because the statement's
    // visible columns, the user-field captions and the name column below use the enumeration value
    // as position.
    for (const TKLClientHeaderColumn &c :
         KLClientHeaderColumns(View.ColumnsAvailable, session.workgroupModeActive, m_userfieldCaptions))
        AddColumn(c.caption, c.width, c.minWidth, c.maxWidth, c.visible);
    // the name is renamed in place
    if (TKLTreeColumn *name = Model()->column(int(klclClientname))) {
        name->editable = true;
        Model()->columnChanged(int(klclClientname));
    }
    // -1 means that no column takes up the spare width.
    SetAutoSizeIndex(KLClientAutoSizesName(View.ColumnsAvailable) ? int(klclClientname) : -1);
    SetSortDirection(Qt::AscendingOrder);
    // Each rebuild sorts by name again; a caller that wants another sort sets it afterwards.
    SetSortColumn(int(klclClientname));
    CreatingHeader = false;
    DisplayStatus();
}

void TqvKLTreeClients::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    // For a position outside the header cmd keeps the value the caller gave it.
    if (column < 0 || column >= ColumnCount())
        return;
    cmd = chooserItem(KLClientColumnChooserItem(column, ColumnCaption(column), Session().workgroupModeActive));
}

bool TqvKLTreeClients::ReadUserparams(int configid)
{
    const TKLClientsSession session = Session();
    // Set ahead of the base class call, so the visibility follows the user's rights even when
    // there are no stored settings and the method returns false.
    SetVisibilitymode(KLClientsVisibilityFromRights(session));
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    const TKLClientsViewSettings settings =
        KLReadClientsViewSettings(UserparamsSection(configid), KLClientsViewSettingsOf(View));
    // Gets today's date, so a stored period is worked out anew instead of keeping the days of its
    // last use.
    KLApplyClientsViewSettings(settings, session, Today(), View);
    if (!session.workgroupModeActive) {
        // Done after the stored settings were applied, since these could bring the workgroup
        // column back.
        KLNarrowClientColumns(View, false);
        if (int(klclMainworkgroup) < ColumnCount())
            HideColumn(int(klclMainworkgroup));
    }
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvKLTreeClients::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    // Written to the section ReadUserparams reads for the same configid, and only once the base
    // class has stored its part.
    KLWriteClientsViewSettings(UserparamsSection(configid), KLClientsViewSettingsOf(View));
    return true;
}

} // namespace kl
