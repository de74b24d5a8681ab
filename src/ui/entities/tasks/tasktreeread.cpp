// Reading the task list: the rows of its statement become the nodes of the
// tree (through the headless node builder on the tree's own nodes), with
// progress, Escape and the expansion kept; one task read again in place;
// the footer and the group sums; the reaction to the item-changed broadcast;
// the notice after a slow read.

#include "tasktree.h"
#include "tasktoolbar.h"

#include "configuration.h"
#include "dbfactory.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kldialogsext.h"
#include "qvKLRichViewEdit.h"

#include <QLoggingCategory>

namespace kl {

Q_LOGGING_CATEGORY(klTodoTreeLog, "kl.tasks.tree")

namespace {

// The builder's store over the nodes of the tree.
class TKLTodoTreeStore : public TKLTodoNodeStore {
public:
    explicit TKLTodoTreeStore(TqvKLTreeTodo &tree) : m_tree(tree) {}
    TVirtualNode *root() override { return m_tree.Model()->root(); }
    PVirtualNode add(PVirtualNode parent, TTodoRec rec) override
    {
        const QString key = rec.Nodetype == nttdTodo ? rec.todo_nr : rec.groupby;
        PVirtualNode node = m_tree.AddNodeTextsOnDemand(parent, key, int(rec.Nodetype));
        if (rec.nodeimageindex >= 0)
            m_tree.SetNodeImageIndex(node, 0, rec.nodeimageindex);
        rec.node = node;
        node->data = std::move(rec);
        return node;
    }
    void move(PVirtualNode node, PVirtualNode newParent) override { m_tree.MoveNode(node, newParent); }
    void remove(PVirtualNode node) override { m_tree.DeleteNode(node); }
    void setCheck(PVirtualNode node, bool checkBox, bool checked) override
    {
        m_tree.SetCheckType(node, checkBox ? ctCheckBox : ctNone);
        if (checkBox)
            m_tree.SetCheckStateQuietly(node, checked ? csCheckedNormal : csUncheckedNormal);
    }

private:
    TqvKLTreeTodo &m_tree;
};

// The column of the caption (-1: none).
int todoColumnByCaption(const TqvKLCustomTree &tree, const QString &caption)
{
    for (int c = 0; c < tree.ColumnCount(); ++c)
        if (tree.ColumnCaption(c) == caption)
            return c;
    return -1;
}

} // namespace

TKLTodoFilter TqvKLTreeTodo::TodoStatementFilter() const
{
    TKLTodoFilter f = View;
    f.Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmAll : Visibilitymode();
    f.LimitRecordCount = LimitRecordCount;
    f.SortColumn = SortColumn();
    f.SortDescending = SortDirection() == Qt::DescendingOrder;
    f.VisibleColumns.clear();
    for (int c = 0; c < ColumnCount() && c < KLTodoHeaderColumnCount; ++c)
        if (ColumnVisible(c))
            f.VisibleColumns.include(TqvKLTreeTodoHeaderColumn(c));
    f.PreviewControlAttached = !PreviewControl.isNull();
    f.UserfieldsDefined = !slUserdef.isEmpty();
    return f;
}

TKLTodoSession TqvKLTreeTodo::Session() const
{
    if (SessionProvider)
        return SessionProvider();
    return KLCurrentTodoSession(VisibilityCheckRightWorkgroup, VisibilityCheckRightInChargeOfProject,
                                VisibilityCheckRightInChargeOfWorkgroupUsers,
                                VisibilityCheckRightInChargeOfWorkgroupProjects);
}

TKLTodoNodeEnv TqvKLTreeTodo::NodeEnv() const
{
    TKLTodoNodeEnv env = NodeEnvProvider ? NodeEnvProvider() : KLCurrentTodoNodeEnv();
    env.checkboxSupport = HasOption(klopCheckboxSupport);
    env.readOnly = GetReadOnly();
    const auto shown = [this](const QString &caption) {
        const int c = todoColumnByCaption(*this, caption);
        return c >= 0 && ColumnVisible(c);
    };
    env.multiLine = View.has(kloeMultiLine) && (shown(QStringLiteral("Text")) || shown(QStringLiteral("Betreff")));
    return env;
}

TKLTodoStatement TqvKLTreeTodo::Statement(const QString &todo_nr) const
{
    return KLBuildTodoSQL(TodoStatementFilter(), Session(), todo_nr);
}

QString TqvKLTreeTodo::GetSQLSortOrder() const
{
    return KLTodoSQLSortOrder(TodoStatementFilter());
}

const TTodoRec *TqvKLTreeTodo::Rec(const TVirtualNode *node) const
{
    return KLTodoRec(node);
}

TTodoRec *TqvKLTreeTodo::Rec(PVirtualNode node)
{
    return KLTodoRec(node);
}

bool TqvKLTreeTodo::MasterKeyGiven() const
{
    const auto key = [](const QString &k) { return KLIsGuidKeyText(k.trimmed()); };
    return key(View.MasterProject_Nr) || key(View.MasterClient_Nr);
}

std::vector<TKLTodoRow> TqvKLTreeTodo::FetchTodoRows(const TKLTodoStatement &statement, bool progress, bool &ok)
{
    ok = false;
    std::vector<TKLTodoRow> rows;
    bool abortreading = false;
    int total = 0;
    // progress every 100 rows (every 10 below 1,000), Escape every 100 rows
    const auto told = [&](int n) {
        if (!progress)
            return true;
        if (n > EscapeCheckRows && n % EscapeCheckRows == 0 && window() && EscapeCheckpoint())
            abortreading = true;
        if (n % 100 == 0 || (total > 0 && total < 1000 && n % 10 == 0))
            DoReadProgress(n, total, abortreading, rpProgress);
        return !abortreading;
    };
    if (RowsReader) {
        std::vector<TKLTodoRow> all;
        if (!RowsReader(statement, all))
            return rows;
        total = int(all.size());
        for (TKLTodoRow &row : all) {
            rows.push_back(std::move(row));
            if (!told(int(rows.size())))
                break;
        }
    } else {
        try {
            const auto query = KLDBOpenSQLForward(statement.sql, statement.params, true, nullptr);
            query->First();
            total = query->AllRowsRead() ? query->RecordCount() : 0;
            rows = KLReadTodoRows(*query, told);
        } catch (const std::exception &e) {
            // the database layer has shown its box
            qCInfo(klTodoTreeLog) << "task rows not read:" << e.what();
            return rows;
        }
    }
    ReadingAborted = abortreading;
    ok = true;
    return rows;
}

PVirtualNode TqvKLTreeTodo::AddItem(const TKLTodoRow &row, TKLTodoNodeBuilder &builder, bool SingleItem)
{
    return builder.AddItem(row, SingleItem);
}

bool TqvKLTreeTodo::Read(const QString &Todo_Nr)
{
    // 1 nobody signed in, or a read running
    if (KLCurrentUserNr().isEmpty() || IsReading)
        return false;
    // 2
    if (!IsInitialized())
        Initialize(0);
    RefreshUserfieldCaptions();
    HidePreviewHintwindow();
    DoBeforeRead();
    // 3 without a master the list shows nothing unless it may
    if (!MasterKeyGiven() && !DisplayDataWithoutMaster()) {
        Clear();
        DisplayStatus();
        DoAfterRead();
        return false;
    }
    // 4, 5
    const bool allExpanded = AreAllNodesExpanded();
    TimeStart = CurrentUtcDateTime();
    const QString select = Todo_Nr.isEmpty() ? SelectedTodo_Nr() : Todo_Nr;
    IsReading = true;
    ReadingAborted = false;
    bool ok = false;
    bool loading = false;
    QStringList expansion;
    try {
        StartLoadingProgress();
        loading = true;
        SaveExpansionState(expansion);
        Clear();
        const TKLTodoStatement statement = Statement();
        SQL_data = statement.sql;
        // 6, 7
        bool abortreading = false;
        DoReadProgress(0, 0, abortreading, rpStart);
        DoBeforeOpenSQL();
        const std::vector<TKLTodoRow> rows = FetchTodoRows(statement, true, ok);
        if (ok) {
            // 8 the nodes, in one bulk load
            const TKLTodoFilter filter = TodoStatementFilter();
            const TKLTodoNodeEnv env = NodeEnv();
            TKLTodoTreeStore store(*this);
            TKLTodoNodeBuilder builder(store, filter, env);
            BeginBulkLoad();
            try {
                for (const TKLTodoRow &row : rows)
                    AddItem(row, builder, false);
            } catch (...) {
                EndBulkLoad();
                throw;
            }
            EndBulkLoad();
        }
        // 9
        DoReadProgress(int(rows.size()), int(rows.size()), abortreading, rpFinished);
    } catch (...) {
        IsReading = false;
        if (loading) {
            bool abortreading = false;
            DoReadProgress(0, 0, abortreading, rpFinished);
            StopLoadingProgress();
            DoAfterRead();
        }
        throw;
    }
    IsReading = false;
    if (!ok) {
        StopLoadingProgress();
        DoAfterRead();
        return false;
    }
    Sort();
    RecalcGroupSum();
    SetSelectedTodo_Nr(select);
    // 10 the expansion
    if (allExpanded) {
        FullExpand();
    } else {
        RestoreExpansionState(expansion);
        if (RootNodeCount() < 2 || !View.FilterText.isEmpty())
            FullExpand();
    }
    if (!FocusedNode())
        if (PVirtualNode first = GetFirst())
            SetFocusedNode(first);
    // 11, 12
    if (Chart && KLTodoChartVisible(ChartMode))
        CalcChart();
    StopLoadingProgress();
    DisplayStatus();
    ShowTodoSlowReadNotice(TimeStart.secsTo(CurrentUtcDateTime()));
    // 13
    DoAfterRead();
    return true;
}

void TqvKLTreeTodo::ShowTodoSlowReadNotice(qint64 seconds)
{
    TKLTodoSlowRead read;
    read.seconds = seconds;
    read.treeVisible = isVisible();
    read.dateFilterSet = View.FilterDateFrom > 0 || View.FilterDateTill > 0;
    read.state = View.FilterState;
    read.visibility = Visibilitymode() == klvmNotInitialized ? klvmAll : Visibilitymode();
    read.recordLimit = LimitRecordCount;
    read.singleUser = KLIsSingleUser();
    read.searching = !View.FilterText.isEmpty();
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TTodoRec *r = Rec(n); r && r->Nodetype == nttdTodo) {
            ++read.taskCount;
            if (r->donedate > 0)
                ++read.doneCount;
        }
    const QString text = KLTodoSlowReadNotice(read);
    if (text.isEmpty())
        return;
    if (SlowReadNotice)
        SlowReadNotice(text);
    else
        ShowInfoMessageOwner(window(), text, KLTodoSlowReadNoticeTitle(), KLTodoSlowReadNoticeKey(),
                             QStringLiteral("icoInfo"));
}

PVirtualNode TqvKLTreeTodo::AddTodoEntry(const QString &todo_nr, bool ReSort, bool ClearSel, bool SelectItem)
{
    if (IsReading || !KLIsGuidKeyText(todo_nr.trimmed()))
        return nullptr;
    Q_EMIT OnBeforeRead();
    bool ok = false;
    const std::vector<TKLTodoRow> rows = FetchTodoRows(Statement(todo_nr.trimmed()), false, ok);
    if (!ok)
        return nullptr;
    const TKLTodoFilter filter = TodoStatementFilter();
    const TKLTodoNodeEnv env = NodeEnv();
    TKLTodoTreeStore store(*this);
    TKLTodoNodeBuilder builder(store, filter, env);
    PVirtualNode node = nullptr;
    if (!rows.empty()) {
        node = AddItem(rows.front(), builder, true);
    } else {
        // gone, or no longer passing the filters: its node goes, and a shown
        // preview of it with it
        builder.AddTodoRow(todo_nr.trimmed(), nullptr);
        if (PreviewControl && PreviewControl->isVisible())
            PreviewControl->clear();
    }
    RecalcGroupSum();
    if (ReSort)
        Sort();
    if (ClearSel)
        ClearSelection();
    if (SelectItem)
        SetSelectedTodo_Nr(todo_nr.trimmed());
    else if (!rows.empty() && KLSameKey(GetSelectedTodo_Nr(), todo_nr.trimmed()))
        UpdatePreview(todo_nr.trimmed()); // the focused task changed: its preview with it
    DisplayStatus();
    DoAfterRead();
    return node;
}

void TqvKLTreeTodo::RecalcGroupSum()
{
    const int needed = todoColumnByCaption(*this, QStringLiteral("Benötigt"));
    const int estimated = todoColumnByCaption(*this, QStringLiteral("Geschätzt"));
    TKLTodoSums columns;
    columns.neededColumn = needed >= 0;
    columns.estimatedColumn = estimated >= 0;
    columns.neededVisible = needed >= 0 && ColumnVisible(needed);
    columns.estimatedVisible = estimated >= 0 && ColumnVisible(estimated);
    if (!columns.neededColumn || !columns.estimatedColumn)
        return;
    TKLTodoTreeStore store(*this);
    const TKLTodoTotals totals = KLRecalcTodoGroupSums(store, columns);
    FTotalMinutesNeeded = totals.minutesNeeded;
    FTotalMinutesEstimated = totals.minutesEstimated;
    if (OnAfterRecalcGroupSum)
        OnAfterRecalcGroupSum(this);
    viewport()->update();
}

void TqvKLTreeTodo::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                const QString &, const TKLItemChangedReceiver *)
{
    bool visible = true;
    for (const QWidget *w = this; w; w = w->parentWidget())
        if (!w->isVisible())
            visible = false;
    const TKLTodoChangeReaction r = KLTodoItemChangedReaction(itemtype, itemstate, guid_nr, IsInitialized(), visible);
    using A = TKLTodoChangeAction;
    switch (r.action) {
    case A::Nothing: break;
    case A::Reread: Read(QString()); break;
    case A::Goto:
        ClearSelection();
        SetSelectedTodo_Nr(guid_nr);
        break;
    case A::DeleteTask:
        if (FindTodoNode(guid_nr)) {
            const TKLTodoFilter filter = TodoStatementFilter();
            const TKLTodoNodeEnv env = NodeEnv();
            TKLTodoTreeStore store(*this);
            TKLTodoNodeBuilder(store, filter, env).AddTodoRow(guid_nr, nullptr);
            RecalcGroupSum();
        }
        break;
    case A::DeleteProjectTasks: {
        QStringList doomed;
        for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
            if (const TTodoRec *rec = Rec(n); rec && rec->Nodetype == nttdTodo && KLSameKey(rec->project_nr, guid_nr))
                doomed << rec->todo_nr;
        if (doomed.isEmpty())
            break;
        const TKLTodoFilter filter = TodoStatementFilter();
        const TKLTodoNodeEnv env = NodeEnv();
        TKLTodoTreeStore store(*this);
        TKLTodoNodeBuilder builder(store, filter, env);
        for (const QString &key : doomed)
            builder.AddTodoRow(key, nullptr);
        RecalcGroupSum();
        break;
    }
    case A::DisplayStatus: DisplayStatus(); break;
    case A::UpdateUserdefs: RefreshUserfieldCaptions(); break;
    case A::RefreshTask: AddTodoEntry(guid_nr, r.reSort, r.clearSelection, r.selectItem); break;
    }
}

} // namespace kl
