// The read of the time-entry evaluation: its statement over the tree's
// state, the framework's read cycle over it (Escape looked at every 100
// rows), every query row merged into its report row, the footer, the
// expansion, the selection and the sums.
#include "reportingtree.h"

#include "cachereload.h"
#include "chartcontrols.h"
#include "guidkeys.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kldialogsext.h"
#include "klcurrentuser.h"

#include <QCoreApplication>

#include <vector>


namespace kl {

namespace {

// The do-not-show-again key of the notice that archived entries are not rounded.
const QString kArchivedNotRoundedKey = QStringLiteral("{6755BF40-1D1A-41D1-B7B6-74D64AAB3D88}");
} // namespace

QString TqvKLTreeReporting::BuildSQL()
{
    return BuildSQL(QString());
}

QString TqvKLTreeReporting::BuildSQL(const QString &project_nr)
{
    CopyViewStateForStatement();
    TKLReportingSession session = SessionProvider ? SessionProvider() : KLCurrentReportingSession();
    session.today = Today();
    return TakeStatement(KLBuildReportingSQL(View, session, project_nr));
}

QString TqvKLTreeReporting::GetSQLSortOrder()
{
    return KLReportingSQLSortOrder(View.GroupBy, SortDirection());
}

bool TqvKLTreeReporting::ReadRunsQuery()
{
    const bool singleUser = SessionProvider ? SessionProvider().singleUser : KLIsSingleUser();
    return singleUser || IsGUIDSet(View.FilterUser_Nr) || !View.has(kloerpEmptyWhenNoUserFilter) ||
           IsGUIDSet(View.MasterClient_Nr) || IsGUIDSet(View.MasterWorkgroup_Nr);
}

PVirtualNode TqvKLTreeReporting::AddNodeFromQuery(TKLADQuery &query)
{
    return MergeEntry(query);
}

void TqvKLTreeReporting::DoAfterReadRows(int, bool)
{
    if (TotalCount() == 0 || !View.has(kloerpShowFooter))
        return;
    TReportItemRec footer;
    footer.Nodetype = ntrpFooter;
    footer.nodeimageindex = -1;
    footer.nodetext = QStringLiteral("Gesamt:");
    AddRecordNode(nullptr, std::move(footer));
    RecalcGroupSum();
}

bool TqvKLTreeReporting::Read(const QString &guid_nr)
{
    if (KLCurrentUserNr().isEmpty() || IsReading)
        return false;
    const bool allExpanded = AreAllNodesExpanded();
    const QString key = guid_nr.isEmpty() ? SelectedReportItem_Nr() : guid_nr;
    EndMerge();
    bool read = false;
    try {
        KLReadWorkgroupCache();
        read = RunReadCycle(key);
    } catch (const EDBEngineError &e) {
        EndMerge();
        KLDBShowDatabaseError(e);
        return false;
    } catch (const EDBConnectError &e) {
        EndMerge();
        KLDBShowDatabaseError(e);
        return false;
    }
    EndMerge();
    if (!read || !(MasterKeySet() || DisplayDataWithoutMaster()))
        return false;
    if (!ReadRunsQuery())
        return true;
    if (allExpanded || RootNodeCount() < 3 || !View.FilterProjectname.isEmpty())
        FullExpand();
    RecalcGroupSum();
    // a pane not hidden is computed also while its window is not shown yet
    if (Chart() && !Chart()->isHidden())
        CalcChart();
    if (View.RoundMode != rtsmNone && HasBookingArchiveItems()) {
        QCoreApplication::processEvents();
        ShowInfoMessageOwner(window(),
                             QStringLiteral("Zeiten aus dem Buchungsarchiv können nicht nachträglich gerundet werden."),
                             QStringLiteral("Runden"), kArchivedNotRoundedKey, QStringLiteral("icoInfo"));
    }
    return true;
}

PVirtualNode TqvKLTreeReporting::AddReportItemEntry(const QString &reportitem_nr, bool ReSort, bool ClearSel,
                                                    bool SelectItem)
{
    // Summed up by project or task, every report row belongs to one project:
    // its rows are taken out and its entries merged in again. Summed up any
    // coarser way a row also holds other projects' entries, so the tree is
    // read again instead of counting this project's entries twice.
    if (View.SumUpMode != klsurpProject && View.SumUpMode != klsurpTodo) {
        Read(SelectItem ? reportitem_nr : QString());
        if (ClearSel)
            ClearSelection();
        return FindNodeByNr(reportitem_nr);
    }
    Q_EMIT OnBeforeRead();
    PVirtualNode node = nullptr;
    try {
        const QString sql = BuildSQL(reportitem_nr);
        const std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(sql, SQL_params, false);
        EndMerge();
        std::vector<PVirtualNode> old;
        for (PVirtualNode n = GetLast(); n; n = GetPrevious(n))
            if (const TReportItemRec *r = Rec(n); r && r->Nodetype == ntrpReportItem && r->project_nr == reportitem_nr)
                old.push_back(n);
        for (PVirtualNode n : old)
            DeleteNodeAndFocusNext(n, true);
        for (; query->Active() && !query->Eof(); query->Next())
            if (PVirtualNode merged = MergeEntry(*query); !node)
                node = merged;
    } catch (const EDBEngineError &e) {
        EndMerge();
            KLDBShowDatabaseError(e);
        return nullptr;
    }
    EndMerge();
    if (ReSort)
        Sort();
    RecalcGroupSum();
    if (ClearSel)
        ClearSelection();
    if (SelectItem)
        SetSelectedReportItem_Nr(reportitem_nr);
    DisplayStatus();
    DoAfterRead();
    return node;
}

} // namespace kl
