// The read of the project analysis: its two statements over the tree's
// state, the framework's read cycle over the time entries (Escape looked at
// every 100 rows), the project items after them into the same items (their
// rows counted on, with the same Escape and progress), the footer, the
// expansion, the selection and the sums.
#include "reportingtree.h"

#include "analyticsprofit.h"

#include "cachereload.h"
#include "chartcontrols.h"
#include "guidkeys.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"

namespace kl {

namespace {

using Opt = TqvKLTreeReportingAnalysisOptionExt;
} // namespace

// The tree's nodes as the headless rows see them, and the rows of one read.
struct TqvKLTreeReportingAnalytics::RowsMerge : TKLAnalyticsNodes {
    explicit RowsMerge(TqvKLTreeReportingAnalytics &t) : tree(t) {}

    TVirtualNode *AddChild(TVirtualNode *parent, TReportItemAnalyticsRec rec) override
    {
        return tree.AddRecordNode(parent, std::move(rec));
    }
    void MoveToLast(TVirtualNode *node, TVirtualNode *parent) override { tree.MoveNode(node, parent); }
    void Remove(TVirtualNode *node) override { tree.DeleteNode(node); }
    TVirtualNode *First() const override { return tree.GetFirst(); }
    TVirtualNode *Next(const TVirtualNode *node) const override { return tree.GetNext(node); }

    TqvKLTreeReportingAnalytics &tree;
    std::unique_ptr<TKLAnalyticsRows> rows;
    TKLAnalyticsRowReader reader;
};

QString TqvKLTreeReportingAnalytics::BuildSQL()
{
    return BuildSQL(QString());
}

QString TqvKLTreeReportingAnalytics::BuildSQL(const QString &project_nr)
{
    CopyViewStateForStatement();
    TKLReportingAnalyticsSession session = SessionProvider ? SessionProvider() : KLCurrentReportingAnalyticsSession();
    session.today = Today();
    // every total of a read starts again, the day range and the items' margin too
    return TakeStatement(KLBuildReportingAnalyticsSQL(View, session, project_nr));
}

QString TqvKLTreeReportingAnalytics::BuildSQLProjectItems(const QString &projectitem_nr)
{
    TKLReportingAnalyticsSession session = SessionProvider ? SessionProvider() : KLCurrentReportingAnalyticsSession();
    session.today = Today();
    const TKLReportingStatement statement = KLBuildReportingAnalyticsProjectItemsSQL(View, session, projectitem_nr);
    SQL_params = statement.params;
    return statement.sql;
}

QString TqvKLTreeReportingAnalytics::GetSQLSortOrder()
{
    return KLReportingAnalyticsSQLSortOrder(SortDirection());
}

bool TqvKLTreeReportingAnalytics::ReadRunsQuery()
{
    const bool singleUser = SessionProvider ? SessionProvider().singleUser : KLIsSingleUser();
    return singleUser || IsGUIDSet(View.FilterUser_Nr) || !View.has(Opt::kloerpEmptyWhenNoUserFilter) ||
           IsGUIDSet(View.MasterClient_Nr) || IsGUIDSet(View.MasterWorkgroup_Nr);
}

PVirtualNode TqvKLTreeReportingAnalytics::AddNodeFromQuery(TKLADQuery &query)
{
    return MergeRow(query);
}

PVirtualNode TqvKLTreeReportingAnalytics::MergeRow(TKLADQuery &query)
{
    if (!m_merge) {
        m_merge = std::make_shared<RowsMerge>(*this);
        const TKLAnalyticsEnv env = EnvProvider ? EnvProvider() : KLCurrentAnalyticsEnv(UserfieldCaptions());
        m_merge->rows = std::make_unique<TKLAnalyticsRows>(View, env, *m_merge);
    }
    PVirtualNode node = m_merge->rows->AddItem(m_merge->reader.Read(query));
    Totals.MinTimestamp = m_merge->rows->MinTimestamp();
    Totals.MaxTimestamp = m_merge->rows->MaxTimestamp();
    return node;
}

void TqvKLTreeReportingAnalytics::EndMerge()
{
    m_merge.reset();
}

int TqvKLTreeReportingAnalytics::ReadProjectItems(int counted)
{
    const TKLReportingAnalyticsSession session = SessionProvider ? SessionProvider()
                                                                 : KLCurrentReportingAnalyticsSession();
    if (!session.projectItemsModule)
        return 0;
    const QString sql = BuildSQLProjectItems(QString());
    const std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(sql, SQL_params, false);
    // the rows count on from the entries', with the same Escape and progress
    int count = counted;
    bool abort = false;
    for (; query->Active() && !query->Eof(); query->Next()) {
        if (count % EscapeCheckRows == 0 && EscapeCheckpoint())
            abort = true;
        ++count;
        TqvKLCustomTree::DoReadProgress(count, 0, abort, rpProgress);
        if (abort)
            break;
        MergeRow(*query);
    }
    return count - counted;
}

void TqvKLTreeReportingAnalytics::DoReadProgress(int position, int maxcount, bool &abortreading,
                                                 TqvKLReadProgress state)
{
    if (state == rpStart)
        m_projectItemRows = 0;
    // the read ends after both statements: their rows together
    if (state == rpFinished) {
        position += m_projectItemRows;
        maxcount += m_projectItemRows;
    }
    TqvKLCustomTree::DoReadProgress(position, maxcount, abortreading, state);
}

void TqvKLTreeReportingAnalytics::DoAfterReadRows(int count, bool aborted)
{
    if (!aborted)
        m_projectItemRows = ReadProjectItems(count);
    if (TotalCount() == 0 || !View.has(Opt::kloerpShowFooter))
        return;
    AddRecordNode(nullptr, KLAnalyticsFooterRec());
    RecalcGroupSum();
}

bool TqvKLTreeReportingAnalytics::Read(const QString &guid_nr)
{
    if (KLCurrentUserNr().isEmpty() || IsReading)
        return false;
    const bool allExpanded = AreAllNodesExpanded();
    const QString key = guid_nr.isEmpty() ? SelectedReportItem_Nr() : guid_nr;
    EndMerge();
    bool read = false;
    const auto failed = [&](const std::exception &e) {
        // the rows read so far stay, summed up
        EndMerge();
        KLDBShowDatabaseError(e);
        RecalcGroupSum();
        return false;
    };
    try {
        KLReadWorkgroupCache();
        read = RunReadCycle(key);
    } catch (const EDBEngineError &e) {
        return failed(e);
    } catch (const EDBConnectError &e) {
        return failed(e);
    }
    EndMerge();
    if (!read || !(MasterKeySet() || DisplayDataWithoutMaster()))
        return false;
    if (!ReadRunsQuery()) {
        RecalcGroupSum();
        return true;
    }
    if (allExpanded || RootNodeCount() <= 2 || !View.FilterProjectname.isEmpty())
        FullExpand();
    RecalcGroupSum();
    if (Chart() && !Chart()->isHidden())
        CalcChart();
    return true;
}

PVirtualNode TqvKLTreeReportingAnalytics::AddReportItemEntry(const QString &reportitem_nr, bool ReSort, bool ClearSel,
                                                             bool SelectItem)
{
    // An item may gather several projects (summed up by client, main project
    // ...) and the rows of both statements: the tree is read again rather
    // than counting a project twice.
    Read(SelectItem ? reportitem_nr : QString());
    if (ReSort)
        Sort();
    if (ClearSel)
        ClearSelection();
    return FindNodeByNr(reportitem_nr);
}

void TqvKLTreeReportingAnalytics::RecalcGroupSum()
{
    RowsMerge nodes(*this);
    const TKLAnalyticsTotals totals = KLAnalyticsRecalcGroupSum(nodes, CellContext().defaultCurrency);
    viewport()->update();
    if (totals.hasFooter) {
        Totals.TotalMinutesNeeded = totals.TotalMinutesNeeded;
        Totals.TotalPriceIntern.value = totals.TotalPriceIntern;
        Totals.TotalPriceExtern.value = totals.TotalPriceExtern;
        Totals.TotalPriceProjectItems.value = totals.TotalPriceProjectItems;
    }
    if (OnOnAfterRecalcGroupSum)
        OnOnAfterRecalcGroupSum();
}

bool TqvKLTreeReportingAnalytics::GetDragAndDropInfos(QString &client_nr, QString &project_nr) const
{
    client_nr.clear();
    project_nr.clear();
    const TReportItemAnalyticsRec *rec = Rec(FocusedNode());
    if (!rec)
        return false;
    if (rec->Nodetype == ntrpaClient) {
        client_nr = rec->client_nr;
    } else if (rec->Nodetype == ntrpaReportItem ||
               (int(rec->Nodetype) >= int(ntrpaProject) && int(rec->Nodetype) <= int(ntrpaMainProject))) {
        client_nr = SelectedClient_Nr();
        project_nr = SelectedProject_Nr();
    }
    return !client_nr.isEmpty() || !project_nr.isEmpty();
}

} // namespace kl
