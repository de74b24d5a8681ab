// Reading the project list: the rows of its statement become the nodes of the
// tree (through the headless node builder on the tree's own nodes), the
// clients without projects, the footer and the sums; a single project or
// client is read again in place; the notice after a slow read.

#include "projectstree.h"

#include "projectsnodes.h"
#include "projectsrefresh.h"

#include "dbfactory.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kldialogsext.h"
#include "kluserparams.h"
#include "rights.h"
#include "rightsfilters.h"

#include <QLoggingCategory>

namespace kl {

// This only declares the category; its definition has to exist in exactly one source file of the
// program. The reads below catch database errors and report them here at info level, so a failed
// read shows up in the log and in a return value, never as an exception from these catch blocks.
Q_DECLARE_LOGGING_CATEGORY(klProjectsLog)

namespace {

const QString kZeroKey = QStringLiteral("{00000000-0000-0000-0000-000000000000}");


// The builder's store over the nodes of the tree.
class TKLProjectsTreeStore : public TKLProjectNodeStore {
public:
    explicit TKLProjectsTreeStore(TqvKLTreeProjects &tree) : m_tree(tree) {}
    TVirtualNode *root() override { return m_tree.Model()->root(); }
    PVirtualNode add(PVirtualNode parent, TProjectRec rec) override
    {
        // The key, the type and the image index are read from the record first, because the record
        // is moved into the node at the end. A negative nodeimageindex leaves the node's image
        // unset.
        PVirtualNode node = m_tree.AddNodeTextsOnDemand(parent, KLProjectsNodeKey(rec), int(rec.Nodetype));
        if (rec.nodeimageindex >= 0)
            m_tree.SetNodeImageIndex(node, vtcProjectname, rec.nodeimageindex);
        // The record gets a pointer back to its node before it is moved, so the copy that ends up
        // in node->data already knows its owner.
        rec.node = node;
        node->data = std::move(rec);
        return node;
    }
    void move(PVirtualNode node, PVirtualNode newParent) override { m_tree.MoveNode(node, newParent); }
    void remove(PVirtualNode node) override { m_tree.DeleteNode(node); }
    void setCheckBox(PVirtualNode node, TCheckState state) override
    {
        m_tree.SetCheckType(node, ctCheckBox);
        m_tree.SetCheckState(node, state);
    }

private:
    TqvKLTreeProjects &m_tree;
};

// True when the view hangs on a master client or a master parent project. Both tests have to hold
// for the same field: a text that is set but has no GUID form does not count.
bool masterKeySet(const TKLProjectsFilter &f)
{
    return (IsGUIDSet(f.MasterClient_Nr) && KLIsGuidKeyText(f.MasterClient_Nr))
           || (IsGUIDSet(f.MasterParentProject_Nr) && KLIsGuidKeyText(f.MasterParentProject_Nr));
}

} // namespace

// The reader the tree uses unless a test puts another one in: the rows of
// the statement through the database layer into the nodes.
bool KLProjectsDefaultReader(TqvKLTreeProjects &tree, const TKLProjectsStatement &statement, const QString &project_nr)
{
    return tree.ReadRows(statement, project_nr);
}

// Read and AddProjectEntry fetch the reader through this slot on every call, so a reader put in
// later takes effect with the next read. Both treat an empty slot as a failed read.
KL_DEFINE_SLOT(KLProjectsReadHook, &KLProjectsDefaultReader)

TKLProjectsNodeEnv TqvKLTreeProjects::NodeEnv() const
{
    // The environment comes from the provider or the current session, but the two check box fields
    // are overwritten with the tree's own settings in either case.
    TKLProjectsNodeEnv env = NodeEnvProvider ? NodeEnvProvider() : KLCurrentProjectsNodeEnv();
    env.checkboxSupport = HasOption(klopCheckboxSupport);
    env.checkboxMode = CheckboxMode;
    return env;
}

// Runs the statement and collects its rows before any node is touched. An abort is not a failure:
// ok is then true, aborted is true, and the rows gathered up to that point are returned. Only an
// exception leaves ok false.
std::vector<TKLProjectRow> TqvKLTreeProjects::FetchRows(const TKLProjectsStatement &statement, bool &ok,
                                                        bool &aborted, bool progress)
{
    ok = false;
    aborted = false;
    std::vector<TKLProjectRow> rows;
    std::unique_ptr<TKLADQuery> query;
    try {
        query = KLDBOpenSQLForward(statement.sql, statement.params, true, nullptr);
        query->First();
        // The number of rows is only known when the query has already fetched them all; otherwise
        // total stays 0, which stands for unknown in the progress steps below.
        const int total = query->AllRowsRead() ? query->RecordCount() : 0;
        rows = KLReadProjectRows(*query, [&](int n) {
            if (!progress)
                return true;
            // Escape is asked for from row 200 on, and then only at multiples of EscapeCheckRows,
            // so short lists are never interrupted this way.
            if (n >= 200 && n % EscapeCheckRows == 0 && EscapeCheckpoint())
                aborted = true;
            // With 500 known rows progress is reported at 10, 20, 30 and so on; with 5000 rows, or
            // an unknown total, only at 100, 200, 300. The aborted flag is handed over here too,
            // so the progress handler can end the read as well as the Escape key.
            if (n % 100 == 0 || (total > 0 && total <= 999 && n % 10 == 0))
                DoReadProgress(n, total, aborted, rpProgress);
            return !aborted;
        });
    } catch (const std::exception &e) {
        // the database layer has shown the error box
        qCInfo(klProjectsLog) << "project rows not read:" << e.what();
        return rows;
    }
    ok = true;
    return rows;
}

// Has two modes. With a project key the rows of that project are merged into the existing tree,
// without progress or abort. Without one the whole tree is rebuilt. On failure BuildNodes is
// skipped, so no nodes are changed here.
bool TqvKLTreeProjects::ReadRows(const TKLProjectsStatement &statement, const QString &project_nr)
{
    bool ok = false;
    bool aborted = false;
    if (!project_nr.isEmpty()) {
        const std::vector<TKLProjectRow> rows = FetchRows(statement, ok, aborted, false);
        if (ok)
            BuildNodes(rows, project_nr);
        return ok;
    }
    bool abortreading = false;
    DoReadProgress(0, 0, abortreading, rpStart);
    DoBeforeOpenSQL();
    const std::vector<TKLProjectRow> rows = FetchRows(statement, ok, aborted, true);
    if (ok)
        BuildNodes(rows, QString(), aborted);
    // Sent after a failed read too, then with 0 of 0 rows, so that each rpStart is followed by its
    // rpFinished.
    DoReadProgress(int(rows.size()), int(rows.size()), abortreading, rpFinished);
    return ok;
}

// Turns rows into nodes. A single project is merged and the method returns early; a full load
// clears the tree and then works in a fixed order: projects, clients without projects, footer,
// sums, sorting.
void TqvKLTreeProjects::BuildNodes(const std::vector<TKLProjectRow> &rows, const QString &project_nr, bool aborted)
{
    const TKLProjectsNodeEnv env = NodeEnv();
    TKLProjectsTreeStore store(*this);
    const TKLProjectsFilter filter = StatementFilter();
    // The collected child texts belong to nodes that are about to change, so they are dropped
    // before the first change.
    m_childTexts.clear();
    if (!project_nr.isEmpty()) {
        // A single project is counted into a throwaway object, because counting it into Counts
        // would add a project that is already there a second time. Only its keys are carried over,
        // and only those not yet in the list, compared without regard to case.
        TKLProjectsReadCounts single;
        TKLProjectNodeBuilder builder(store, filter, env, single);
        builder.AddProjectRows(project_nr, rows);
        for (const QString &key : single.GUIDList)
            if (!Counts.GUIDList.contains(key, Qt::CaseInsensitive))
                Counts.GUIDList.append(key);
        return;
    }
    BeginBulkLoad();
    Clear();
    TKLProjectNodeBuilder builder(store, filter, env, Counts);
    for (const TKLProjectRow &row : rows)
        builder.AddItem(row);
    ReadingAborted = aborted;
    Counts.TotalClientNoProjectsCount = 0;
    // Skipped under a master client or master project, and after an abort.
    if (View.has(klpoShowClientsWithoutProjects) && !masterKeySet(View) && !aborted)
        ReadClientsWithoutProjects(store, env);
    // The footer is added after the last data row and only if the tree has nodes, so an empty
    // result stays empty.
    if (TotalCount() > 0 && View.has(klpoShowFooter))
        store.add(nullptr, KLProjectsFooterRec());
    // The sums need the complete tree, including the footer node. Sorting follows them, and a
    // negative sort column means that the builder's order is kept.
    KLRecalcProjectsFooterTotal(Model()->root(), filter, env);
    if (SortColumn() >= 0)
        Model()->sortNodes(SortColumn(), SortDirection());
    EndBulkLoad();
}

// Adds the clients that the project rows did not bring in. It relies on the project nodes being in
// place already, since it looks for each client among the top nodes.
void TqvKLTreeProjects::ReadClientsWithoutProjects(TKLProjectNodeStore &store, const TKLProjectsNodeEnv &env)
{
    const TKLProjectsSession session = SessionProvider ? SessionProvider() : KLCurrentProjectsSession();
    const TKLProjectsStatement statement =
        KLBuildClientsWithoutProjectsSQL(StatementFilter(), session, KLCurrentProjectsClientsSession(View));
    // ProgressObjectname reads this flag to name what is being loaded. It is reset behind the
    // catch block, so a failed query does not leave it set.
    ProgressReadingClients = true;
    try {
        const auto query = KLDBOpenSQLForward(statement.sql, statement.params, true, nullptr);
        for (query->First(); !query->Eof(); query->Next()) {
            TKLProjectsClientRow row = KLProjectsClientRowOf(*query);
            bool known = false;
            // Only client nodes directly below the root are compared. A client that already stands
            // there, for instance as the parent of its projects, is neither added again nor
            // counted.
            for (const auto &c : Model()->root()->children)
                if (const TProjectRec *rec = KLProjectRec(c.get());
                    rec && rec->Nodetype == ntClient && KLSameKey(rec->client_nr, row.client_nr))
                    known = true;
            if (known)
                continue;
            PVirtualNode node = store.add(nullptr, KLProjectsClientWithoutProjectsRec(row, env));
            if (env.checkboxSupport)
                store.setCheckBox(node, csUncheckedNormal);
            // Such a client raises both counters: 8 clients with projects and 2 without give a
            // TotalClientCount of 10 and a TotalClientNoProjectsCount of 2.
            ++Counts.TotalClientNoProjectsCount;
            ++Counts.TotalClientCount;
        }
    } catch (const std::exception &e) {
        qCInfo(klProjectsLog) << "clients without projects not read:" << e.what();
    }
    ProgressReadingClients = false;
}

// Copies the counts of the last read into the tree's own fields. Read calls it once the reader has
// returned, because the reader fills Counts.
void TqvKLTreeProjects::SyncCounters()
{
    TotalUserCount = Counts.TotalUserCount;
    TotalSubProjectCount = Counts.TotalSubProjectCount;
    TotalParentProjectCount = Counts.TotalParentProjectCount;
    TotalProjectCount = Counts.TotalProjectCount;
    TotalClientCount = Counts.TotalClientCount;
    TotalClientNoProjectsCount = Counts.TotalClientNoProjectsCount;
}

// Rebuilds the whole list while keeping selection and expansion. The given key is not a filter: it
// names the project to select afterwards. The result is false without a current user, after a
// failed read, and also when a required master is missing and the tree is merely emptied.
bool TqvKLTreeProjects::Read(const QString &project_nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    // until the cells have texts of their own, the first column names the row
    if (!Model()->cellTextHook)
        Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
            const TProjectRec *rec = Rec(node);
            return rec && column == vtcProjectname ? KLProjectsNodeName(*rec) : QString();
        };
    if (!IsInitialized())
        Initialize(0);
    ReadingAborted = false;
    UpdateColumnHeaderUserdefs();
    DoBeforeRead();
    // Reset first and then set by any one of the five rights; once one is found the others are no
    // longer asked for.
    SeetimesOfOtherUsers = false;
    // the time-entry list's visibility beyond the own entries
    for (const char16_t *right : {KLRightAllTimes, KLRightWorkgroupTimes, KLRightProjectLeaderTimes,
                                  KLRightLeaderEmployeeTimes, KLRightLeaderProjectTimes})
        SeetimesOfOtherUsers = SeetimesOfOtherUsers || KLHasRight(QString::fromUtf16(right));
    // the filter as the statement reads it is the filter from now on
    KLPrepareProjectsFilter(View);
    // Selection and focus must be noted before Clear, which destroys the nodes they refer to. An
    // empty or zero key falls back to the project selected now.
    QString select = project_nr;
    if (select.isEmpty() || KLSameKey(select, kZeroKey))
        select = SelectedKey();
    const TProjectRec *focused = Rec(FocusedNode());
    // A focused client has no project to find it by, so its own key is kept for the search after
    // the read.
    const QString selectedClient = focused && focused->Nodetype == ntClient ? focused->client_nr : QString();
    Counts = TKLProjectsReadCounts();
    // The key list of a fresh read starts with the zero key, so it holds at least one entry even
    // when no project is found.
    Counts.GUIDList.append(kZeroKey);
    m_childTexts.clear();
    bool ok = false;
    // Without a master key, a tree that may not show data without its master is emptied and no
    // statement is run.
    if (!masterKeySet(View) && !DisplayDataWithoutMaster()) {
        Clear();
    } else {
        // Like the saved list, this has to be asked before Clear. The clock starts here as well,
        // so the time measured later covers the query, the nodes and the restored expansion.
        const bool allExpanded = AreAllNodesExpanded();
        const QDateTime started = CurrentUtcDateTime();
        QStringList expanded;
        SaveExpansionState(expanded);
        Clear();
        m_lastStatement = Statement();
        SQL_data = m_lastStatement.sql;
        const TKLProjectsReadHook read = KLProjectsReadHook().get();
        ok = read ? read(*this, m_lastStatement, QString()) : false;
        SyncCounters();
        if (ok) {
            // A project key takes precedence. The noted client is looked up only when there is no
            // project to select.
            if (!select.isEmpty() || selectedClient.isEmpty())
                SelectProjectNode(select);
            else if (PVirtualNode client = FindClientNode(selectedClient)) {
                SetFocusedNode(client);
                SetSelected(client, true);
            }
            // If everything was open before, only the first node is opened again instead of each
            // saved one.
            if (allExpanded && !IsAssignVariant) {
                if (PVirtualNode first = GetFirst())
                    SetExpanded(first, true);
            } else {
                RestoreExpansionState(expanded);
                // Two top nodes can be a single client plus the footer. Such short lists, and
                // lists narrowed by a filter text or a master client, show their first node open.
                if (RootNodeCount() <= 2 || !View.FilterText.isEmpty() || IsGUIDSet(View.MasterClient_Nr))
                    if (PVirtualNode first = GetFirst())
                        SetExpanded(first, true);
            }
            // Focus and selection are separate states: a focused node without any selection is
            // selected here, then scrolled to the middle.
            if (PVirtualNode node = FocusedNode()) {
                if (SelectedNodes().empty())
                    SetSelected(node, true);
                scrollTo(IndexOfNode(node), QAbstractItemView::PositionAtCenter);
            }
            // The stored expansion is emptied only after a successful read and after
            // RestoreExpansionState, which can fall back on a stored state.
            if (!TreeGUID().isEmpty())
                KLWriteUserParam(UserparamsSection(0), QStringLiteral("ExpandState"), TVariant(QString()));
            ShowSlowReadNotice(started.secsTo(CurrentUtcDateTime()));
        }
    }
    // From here on the steps also run after a failed or skipped read, so DoBeforeRead is matched
    // by DoAfterRead on this path too.
    DisplayStatus();
    if (CheckboxMode == klcbmProjectManager)
        ReadCheckBoxesProjectManager();
    DoAfterRead();
    return ok;
}

// Gathers what the notice depends on and leaves the decision to KLProjectsSlowReadNotice; an empty
// text means there is nothing to show. If SlowReadNotice is set it receives the text in place of
// the message box.
void TqvKLTreeProjects::ShowSlowReadNotice(qint64 seconds)
{
    TKLProjectsSlowRead read;
    read.seconds = seconds;
    read.treeVisible = isVisible();
    read.filterSet = HasFilter();
    read.stateFilterEmpty = View.FilterStatus.empty();
    read.recordLimit = LimitRecordCount;
    // A visibility that has not been set yet is described as "all".
    read.visibility = Visibilitymode() == klvmNotInitialized ? klvmAll : Visibilitymode();
    read.singleUser = KLIsSingleUser();
    read.showUsers = View.has(klpoShowUsers);
    read.counts = Counts;
    const QString text = KLProjectsSlowReadNotice(read);
    if (text.isEmpty())
        return;
    if (SlowReadNotice)
        SlowReadNotice(text);
    else
        ShowInfoMessageOwner(window(), text, KLProjectsSlowReadNoticeTitle(), KLProjectsSlowReadNoticeKey(),
                             QStringLiteral("icoInfo"));
}

// Walks the tree from the top and returns the first project node with this key, or null for an
// empty key or no match. Each call costs a full walk in the worst case.
PVirtualNode TqvKLTreeProjects::FindProjectNode(const QString &project_nr) const
{
    if (project_nr.isEmpty())
        return nullptr;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TProjectRec *rec = Rec(n); rec && KLIsProjectLevel(rec->Nodetype) && KLSameKey(rec->project_nr, project_nr))
            return n;
    return nullptr;
}

PVirtualNode TqvKLTreeProjects::FindClientNode(const QString &client_nr) const
{
    if (client_nr.isEmpty())
        return nullptr;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TProjectRec *rec = Rec(n); rec && rec->Nodetype == ntClient && KLSameKey(rec->client_nr, client_nr))
            return n;
    return nullptr;
}

// Does nothing if the project has no node. The existing selection is not cleared, so callers that
// want a single selected node call ClearSelection first.
void TqvKLTreeProjects::SelectProjectNode(const QString &project_nr)
{
    PVirtualNode node = FindProjectNode(project_nr);
    if (!node)
        return;
    ExpandParents(node);
    SetFocusedNode(node);
    SetSelected(node, true);
}

// Reads one project again without rebuilding the tree. It refuses while a read is running and for
// keys that are not GUIDs. The reader changes the nodes, and only then come sorting, selection and
// sums.
PVirtualNode TqvKLTreeProjects::AddProjectEntry(const QString &project_nr, bool ReSort, bool SelectItem, bool ClearSel)
{
    if (IsReading || !IsGUIDSet(project_nr) || !KLIsGuidKeyText(project_nr))
        return nullptr;
    Q_EMIT OnBeforeRead();
    m_childTexts.clear();
    const TKLProjectsReadHook read = KLProjectsReadHook().get();
    if (!read || !read(*this, Statement(project_nr), project_nr))
        return nullptr;
    if (ReSort && SortColumn() >= 0)
        Model()->sortNodes(SortColumn(), SortDirection());
    if (ClearSel)
        ClearSelection();
    if (SelectItem)
        SelectProjectNode(project_nr);
    RecalcFooterTotal(true);
    DisplayStatus();
    Q_EMIT OnAfterRead();
    // Searched again because the reader may have replaced or moved the node; null means the
    // project has no node now.
    return FindProjectNode(project_nr);
}

// Reads one client again with three outcomes: no row removes its node, a row without a node may
// add one, and a row with a node refreshes the record in place, so its child nodes stay.
PVirtualNode TqvKLTreeProjects::AddClientEntry(const QString &client_nr, bool ReSort, bool SelectItem, bool ClearSel)
{
    if (!IsGUIDSet(client_nr) || !KLIsGuidKeyText(client_nr))
        return nullptr;
    m_childTexts.clear();
    TKLBoundValues params;
    const QString sql = KLProjectsClientEntrySQL(client_nr, View.has(klpoShowActiveClientsOnly), params);
    PVirtualNode node = FindClientNode(client_nr);
    try {
        const auto query = KLDBOpenSQLForward(sql, params, true, nullptr);
        query->First();
        const TKLProjectsNodeEnv env = NodeEnv();
        if (query->Eof()) {
            if (node)
                DeleteNode(node);
            node = nullptr;
        } else if (!node) {
            // A client without a node is added only if the view shows clients without projects.
            // Otherwise node stays null and the method still goes on to sort and update the sums.
            if (View.has(klpoShowClientsWithoutProjects)) {
                TKLProjectsTreeStore store(*this);
                node = store.add(nullptr, KLProjectsClientWithoutProjectsRec(KLProjectsClientRowOf(*query), env));
            }
        } else if (TProjectRec *rec = KLProjectRec(node)) {
            KLRefreshProjectsClientRec(*rec, KLProjectsClientRowOf(*query), env);
            Model()->nodeChanged(node);
        }
    } catch (const std::exception &e) {
        // An error leaves before sorting, selection and sums, and the null result is then the same
        // as for a client that is not shown.
        qCInfo(klProjectsLog) << "client not read again:" << e.what();
        return nullptr;
    }
    if (ReSort && SortColumn() >= 0)
        Model()->sortNodes(SortColumn(), SortDirection());
    if (ClearSel)
        ClearSelection();
    if (SelectItem && node) {
        SetFocusedNode(node);
        SetSelected(node, true);
    }
    RecalcFooterTotal(true);
    DisplayStatus();
    return node;
}

// Has to follow each change of nodes outside a full read. With refresh false the sums are renewed
// but the repaint is left to the caller.
void TqvKLTreeProjects::RecalcFooterTotal(bool refresh)
{
    m_childTexts.clear();
    KLRecalcProjectsFooterTotal(Model()->root(), StatementFilter(), NodeEnv());
    if (OnAfterRecalcGroupSum)
        OnAfterRecalcGroupSum();
    if (refresh)
        viewport()->update();
}

QString TqvKLTreeProjects::ProgressObjectname() const
{
    return KLProjectsProgressObjectname(Visibilitymode(), ProgressReadingClients);
}

namespace {

// Shared walk behind the counters below. Nodes without a project record are passed over, so the
// predicate always gets a valid one.
template <typename Pred>
int countNodes(const TqvKLTreeProjects &tree, Pred pred)
{
    int n = 0;
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (const TProjectRec *rec = tree.Rec(node); rec && pred(node, *rec))
            ++n;
    return n;
}

} // namespace

int TqvKLTreeProjects::ProjectsCount() const
{
    return countNodes(*this, [](PVirtualNode, const TProjectRec &r) { return KLIsProjectLevel(r.Nodetype); });
}

// The focused project counts even if it is not selected. A node that is both counts once: two
// selected projects, one of them focused, give 2.
int TqvKLTreeProjects::SelectedProjectsCount() const
{
    return countNodes(*this, [this](PVirtualNode n, const TProjectRec &r) {
        return KLIsProjectLevel(r.Nodetype) && (Selected(n) || n == FocusedNode());
    });
}

int TqvKLTreeProjects::SelectedUsersCount() const
{
    return countNodes(*this, [this](PVirtualNode n, const TProjectRec &r) {
        return r.Nodetype == ntUser && (Selected(n) || n == FocusedNode());
    });
}

// A box that is checked and being pressed at this moment still counts as checked.
int TqvKLTreeProjects::CheckedProjectsCount() const
{
    return countNodes(*this, [this](PVirtualNode n, const TProjectRec &r) {
        return KLIsProjectLevel(r.Nodetype) && (CheckState(n) == csCheckedNormal || CheckState(n) == csCheckedPressed);
    });
}

int TqvKLTreeProjects::CountItemsFinished() const
{
    return countNodes(*this, [](PVirtualNode, const TProjectRec &r) {
        return KLIsProjectLevel(r.Nodetype) && r.projectstate == klpsClosed;
    });
}

} // namespace kl
