// Reading the project items list: the rows of its statement become item
// nodes through the node builder, then come the open times, the footer, the invoice
// state of the items read (the invoice lines of the same statement), the
// order, the expansion, the selection and the sums; one item is read again
// in place; the nodes are found, counted and taken out of the view.

#include "projectitemstree.h"

#include "projectitemsnodes.h"
#include "projectitemsquery.h"
#include "projectitemsrow.h"

#include "guidkeys.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <QHash>
#include <QLoggingCategory>

namespace kl {

// Runs the item statement, turns its rows into nodes and rebuilds the view around them; single
// items can be reloaded, found or removed by key. Read is the main path: it notes expansion and
// selection, clears the tree, loads rows, open times, footer and invoice state, then sorts and
// restores what it noted. AddProjectItemEntry uses the same statement narrowed to one key. In
// both, a standard exception while reading is logged and not passed on, and DoAfterRead still
// runs.
Q_LOGGING_CATEGORY(klProjectItemsReadLog, "kl.projectitems.read")

namespace {

// A master client or master project that is a key.
bool itemsMasterKeySet(const TKLProjectItemsFilter &f)
{
    // One of the two is enough. Text that does not have the form of a key counts as no master, and
    // Read then shows an empty list unless data without a master is allowed.
    return (IsGUIDSet(f.MasterClient_Nr) && KLIsGuidKeyText(f.MasterClient_Nr.trimmed()))
           || (IsGUIDSet(f.MasterProject_Nr) && KLIsGuidKeyText(f.MasterProject_Nr.trimmed()));
}

} // namespace

// The settings as the statement reads them: the tree's visibility and the
// header's sort column and direction, so the rows come in the order the view
// sorts them.
TKLProjectItemsFilter TqvKLTreeProjectItems::StatementFilter() const
{
    TKLProjectItemsFilter filter = View;
    // A mode not yet initialized reads as all. The change is made on the copy, so View keeps its
    // own settings.
    filter.Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmAll : Visibilitymode();
    filter.SortColumn = SortColumn();
    filter.SortDescending = SortDirection() == Qt::DescendingOrder;
    return filter;
}

TKLProjectItemsStatement TqvKLTreeProjectItems::Statement(const QString &projectitem_nr) const
{
    return KLBuildProjectItemsSQL(StatementFilter(),
                                  SessionProvider ? SessionProvider() : KLCurrentProjectItemsSession(), projectitem_nr);
}

QString TqvKLTreeProjectItems::BuildSQL(const QString &guid_nr)
{
    const TKLProjectItemsStatement statement = Statement(guid_nr);
    // The parameters belong to the text returned, so a caller must run both from the same call; a
    // later call replaces them.
    SQL_params = statement.params;
    return statement.sql;
}

QString TqvKLTreeProjectItems::GetSQLSortOrder()
{
    return KLProjectItemsSQLSortOrder(StatementFilter());
}

int TqvKLTreeProjectItems::ReadItemRows(const TKLProjectItemsStatement &statement, bool &abortreading)
{
    auto query = KLDBOpenSQLForward(statement.sql, statement.params, true, nullptr);
    query->First();
    // The number of rows is known only if the query has already fetched them all; otherwise 0
    // marks it as unknown.
    const int total = query->AllRowsRead() ? query->RecordCount() : 0;
    const TKLProjectItemRowReader reader(*query);
    const TKLProjectItemsNodeEnv env = NodeEnv();
    // One group state spans the whole loop, so each row is added with what the rows before it left
    // there. A single item read again starts with a fresh one.
    TKLProjectItemsGroupState state;
    TKLProjectItemRow row;
    int n = 0;
    BeginBulkLoad();
    try {
        while (!query->Eof()) {
            // the Escape key of the owner's window, every 100 rows
            if (n > 0 && n % EscapeCheckRows == 0 && parentWidget() && EscapeCheckpoint())
                abortreading = true;
            // Counted before the progress test. With 250 rows progress is reported at 10, 20, 30
            // and so on; with 5000 rows at 100, 200, 300. With the total unknown it comes every 10
            // rows up to 1000, then every 100.
            ++n;
            // every 10th row of a small result (a streamed result's size is
            // known only at its end: its first thousand rows count as small)
            if (n % 100 == 0 || ((total > 0 ? total : n) < 1000 && n % 10 == 0))
                DoReadProgress(n, total, abortreading, rpProgress);
            // Either the Escape check or the progress call can set the flag. The current row is
            // then not added, while those before it stay in the tree.
            if (abortreading)
                break;
            reader.read(row);
            AddItemRow(row, env, state, false);
            query->Next();
        }
    } catch (...) {
        // The bulk load must end on this path too, or the tree would stay in it after the error;
        // Read then handles the exception.
        EndBulkLoad();
        throw;
    }
    EndBulkLoad();
    return n;
}

void TqvKLTreeProjectItems::ReadInvoicedState(const TKLProjectItemsStatement &statement)
{
    // Keys are put in upper case here and at the lookup, so differing case still matches. The
    // values point into the records of the nodes, so no node may be added or removed while this
    // table is in use.
    QHash<QString, TProjectItemRec *> items;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (TProjectItemRec *rec = MutableRec(n); rec && rec->Nodetype == ntpiProjectItem)
            items.insert(rec->ProjectItem_Nr.toUpper(), rec);
    if (items.isEmpty())
        return;
    // Derived from the item statement, so an item read again asks only for lines belonging to its
    // own statement.
    const TKLProjectItemsStatement lines = KLBuildProjectItemsInvoicedSQL(statement);
    const auto query = KLDBOpenSQLForward(lines.sql, lines.params, true, nullptr);
    for (query->First(); !query->Eof(); query->Next()) {
        // A key not in the table gives null, which skips lines of items the tree does not show.
        // With several lines for one item, the last one read sets date and invoice.
        TProjectItemRec *rec = items.value(query->FieldByName(QStringLiteral("projectitem_nr")).AsString().toUpper());
        if (!rec)
            continue;
        rec->date_accounted = query->FieldByName(QStringLiteral("invoicedate")).AsDateTime();
        rec->invoice_nr = query->FieldByName(QStringLiteral("invoice_nr")).AsString();
        rec->accounted = true;
    }
}

PVirtualNode TqvKLTreeProjectItems::AddFooterNode()
{
    TProjectItemRec footer;
    footer.Nodetype = ntpiFooter;
    footer.nodetext = QStringLiteral("Gesamt:");
    footer.nodeimageindex = -1;
    footer.IsSameCurrency = true;
    return NodeStore().add(nullptr, std::move(footer));
}

bool TqvKLTreeProjectItems::Read(const QString &ProjectItem_nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    if (!IsInitialized())
        Initialize(0);
    ReloadUserfieldCaptions();
    DoBeforeRead();
    // Copied into View because StatementFilter starts from View and would otherwise carry an old
    // setting.
    View.DisplayDataWithoutMaster = DisplayDataWithoutMaster();
    // Without a master the old rows go as well, so the list never shows items of the previous one.
    // DoAfterRead still answers the DoBeforeRead above.
    if (!itemsMasterKeySet(View) && !DisplayDataWithoutMaster()) {
        Clear();
        DisplayStatus();
        DoAfterRead();
        return false;
    }
    // Expansion and selection have to be noted before Clear, which takes away the nodes they are
    // read from.
    const bool allExpanded = AreAllNodesExpanded();
    const QString select = ProjectItem_nr.isEmpty() ? SelectedProjectItem_Nr() : ProjectItem_nr;
    StartLoadingProgress();
    QStringList expanded;
    SaveExpansionState(expanded);
    Clear();
    bool abortreading = false;
    bool progressStarted = false;
    try {
        const TKLProjectItemsStatement statement = Statement();
        // The statement's date range is written back, since ReadOpenTimes below and later Print
        // take their range from View.
        View.FilterDateFrom = statement.dateFrom;
        View.FilterDateTill = statement.dateTill;
        SQL_data = statement.sql;
        SQL_params = statement.params;
        DoReadProgress(0, 0, abortreading, rpStart);
        // Set only once the start has been reported, so the error path reports an end only for a
        // progress that began.
        progressStarted = true;
        DoBeforeOpenSQL();
        const int rows = ReadItemRows(statement, abortreading);
        // Open times come before the footer test: with no item rows but some open times, the tree
        // still gets its footer, while the invoice query is skipped.
        if (View.has(kloepiShowTimestamps))
            ReadOpenTimes();
        if (GetFirst())
            AddFooterNode();
        if (rows > 0)
            ReadInvoicedState(statement);
        const int count = CountByNodeType(ntpiProjectItem);
        DoReadProgress(count, count, abortreading, rpFinished);
        Sort();
    } catch (const std::exception &e) {
        // the database layer has shown the error box; the list stays empty
        qCInfo(klProjectItemsReadLog) << "project items not read:" << e.what();
        Clear();
        if (progressStarted)
            DoReadProgress(0, 0, abortreading, rpFinished);
        StopLoadingProgress();
        DisplayStatus();
        DoAfterRead();
        return false;
    }
    // The flag is kept apart from the saved list because groups new to this reading have no entry
    // there and would stay closed.
    if (allExpanded) {
        FullExpand();
    } else {
        RestoreExpansionState(expanded);
        // One group and the footer make two root nodes, so such a short list is opened in full. A
        // text filter opens everything too, so that matches do not hide in closed groups.
        if (RootNodeCount() < 3 || !View.FilterText.isEmpty())
            FullExpand();
    }
    SetSelectedProjectItem_Nr(select);
    // With a single item and no selection the focus goes to the first node of the tree, which may
    // be a group above the item.
    if (SelectedNodes().empty() && CountByNodeType(ntpiProjectItem) == 1)
        SetFocusedNode(GetFirst());
    if (PVirtualNode node = FocusedNode()) {
        SetSelected(node, true);
        ScrollFocusedNodeIntoView(true);
    }
    RecalcGroupSum();
    if (Chart() && View.ChartMode != klcmNone)
        CalcChart();
    StopLoadingProgress();
    DisplayStatus();
    DoAfterRead();
    return true;
}

PVirtualNode TqvKLTreeProjectItems::AddProjectItemEntry(const QString &projectitem_nr, bool ReSort, bool ClearSel,
                                                        bool SelectItem)
{
    Q_EMIT OnBeforeRead();
    PVirtualNode node = nullptr;
    try {
        const TKLProjectItemsStatement statement = Statement(projectitem_nr);
        const auto query = KLDBOpenSQLForward(statement.sql, statement.params, true, nullptr);
        query->First();
        if (!query->Eof()) {
            TKLProjectItemRow row;
            TKLProjectItemRowReader(*query).read(row);
            TKLProjectItemsGroupState state;
            node = AddItemRow(row, NodeEnv(), state, true);
            // the item read again keeps the state of its invoice
            if (node)
                ReadInvoicedState(statement);
        } else if (TProjectItemRec *rec = FindByNr(projectitem_nr)) {
            // The statement no longer returns this item, but the tree still shows it, so its node
            // goes.
            DeleteNode(rec->node);
        }
    } catch (const std::exception &e) {
        qCInfo(klProjectItemsReadLog) << "project item not read again:" << e.what();
        // After an error the caller gets null, yet sorting, sums, status and DoAfterRead still
        // follow.
        node = nullptr;
    }
    if (ReSort)
        Sort();
    RecalcGroupSum();
    // Has to come before the selecting below, or it would undo it.
    if (ClearSel)
        ClearSelection();
    if (SelectItem)
        SetSelectedProjectItem_Nr(projectitem_nr);
    DisplayStatus();
    DoAfterRead();
    return node;
}

PVirtualNode TqvKLTreeProjectItems::FindByNodeType(TKLProjectItemNodeType nodetype) const
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TProjectItemRec *rec = Rec(n); rec && rec->Nodetype == nodetype)
            return n;
    return nullptr;
}

int TqvKLTreeProjectItems::CountByNodeType(TKLProjectItemNodeType nodetype) const
{
    int count = 0;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TProjectItemRec *rec = Rec(n); rec && rec->Nodetype == nodetype)
            ++count;
    return count;
}

TProjectItemRec *TqvKLTreeProjectItems::FindByNr(const QString &ProjectItem_nr) const
{
    if (ProjectItem_nr.isEmpty())
        return nullptr;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TProjectItemRec *rec = Rec(n);
        // The search is const, but callers get a writable record. It lives in the node and must
        // not be used once that node is deleted.
        if (rec && rec->Nodetype == ntpiProjectItem && KLSameKey(rec->ProjectItem_Nr, ProjectItem_nr))
            return const_cast<TqvKLTreeProjectItems *>(this)->MutableRec(n);
    }
    return nullptr;
}

bool TqvKLTreeProjectItems::DeleteNodeByNr(const QString &ProjectItem_nr)
{
    TProjectItemRec *rec = FindByNr(ProjectItem_nr);
    if (!rec || !rec->node)
        return false;
    DeleteNodeAndFocusNext(rec->node, true);
    RecalcGroupSum();
    return true;
}

bool TqvKLTreeProjectItems::DeleteNodeByProjectNr(const QString &project_nr)
{
    if (project_nr.isEmpty())
        return false;
    // Nodes are collected first, since deleting during the walk would pull away the node GetNext
    // continues from.
    std::vector<PVirtualNode> nodes;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TProjectItemRec *rec = Rec(n);
            rec && rec->Nodetype == ntpiProjectItem && KLSameKey(rec->project_nr, project_nr))
            nodes.push_back(n);
    // the last node first, so the nodes still to go stay where they are
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        DeleteNodeAndFocusNext(*it, true);
    if (nodes.empty())
        return false;
    RecalcGroupSum();
    return true;
}

} // namespace kl
