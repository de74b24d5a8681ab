// The invoice list: construction, filters, header, view settings, reading
// through the headless statement and node builder, the refresh of one
// invoice, the group sums, the broadcast and the expansion state.
#include "invoicelisttree.h"

#include "invoicelistcells.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_treeitemchanged.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "rights.h"
#include "timetexts.h"

#include <QHash>
#include <QLoggingCategory>

namespace kl {

Q_LOGGING_CATEGORY(klInvoicesTreeLog, "kl.invoices.tree")

namespace {

const QString kInvoicesTreeGuid = QStringLiteral("{91A0C2E4-6B3D-4F18-A7C5-2D9E8B1F4A60}");

// Keys are compared without regard to case, so a key that arrives in lower case still finds the
// node whose record holds it in upper case.
bool sameKey(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The picker's view of the list: the filters it sets go into the tree's view
// before every read.
class TKLInvoicePickerTree : public QObject, public TKLInvoicesTreeIntf {
public:
    // Being a child of the tree, the adapter is destroyed along with it, so the `this` captured by
    // the filter hook needs no release of its own.
    explicit TKLInvoicePickerTree(TqvKLTreeInvoices *tree) : QObject(tree), m_tree(tree)
    {
        // A picker may be opened with no client chosen. Without this, Read would clear the list
        // and return false whenever the master client key is not a GUID.
        tree->SetDisplayDataWithoutMaster(true);
        tree->BeforeReadFilter = [this](TKLInvoicesFilter &view) {
            view.FilterText = FilterText;
            view.FilterInvoicenumber = FilterInvoiceNumber;
            // The picker knows fewer states than the list: klisfDue becomes klisUnpayed and every
            // other value becomes klisAll. These assignments overwrite the view before each read,
            // so a value set directly in the tree's view does not last.
            view.FilterInvoiceState = FilterState == klisfDue ? klisUnpayed : klisAll;
            view.FilterTemplate = FilterTemplate;
        };
    }
    TqvKLCustomTree *Tree() override { return m_tree; }
    QString GetSelectedInvoice_Nr() const override { return m_tree->SelectedInvoice_Nr(); }
    void SetSelectedInvoice_Nr(const QString &invoice_nr) override { m_tree->SetSelectedInvoice_Nr(invoice_nr); }
    void SetMasterClient_Nr(const QString &client_nr) override { m_tree->SetMasterClient_Nr(client_nr); }

private:
    TqvKLTreeInvoices *m_tree;
};

} // namespace

KL_DEFINE_SLOT(KLInvoiceTemplatePickHook)

void KLRegisterInvoicePickerTree()
{
    // The caller receives the adapter and not the tree. The parent widget owns the tree and the
    // tree owns the adapter, so deleting the parent releases both.
    KLPickerTreeFactories().Invoices = [](QWidget *parent) -> TKLInvoicesTreeIntf * {
        auto *tree = new TqvKLTreeInvoices(parent);
        return new TKLInvoicePickerTree(tree);
    };
}

TqvKLTreeInvoices::TqvKLTreeInvoices(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(kInvoicesTreeGuid);
    // Has to be set before CreateHeader at the end of the constructor, which builds the columns
    // from this set.
    m_columnsAvailable = KLInvoiceAllColumns();
    // the object name follows the template filter the list starts with
    SetObjectname(View.FilterTemplate == klftOnlytemplates ? QStringLiteral("Vorlagen") : QStringLiteral("Rechnungen"));
    FOptions = TqvKLTreeOptions{klopCreateHeaderPopupmenu, klopCreatePopupmenu};
    VisibilityCheckRightAll = QString::fromUtf16(invoicetreerights::VisibleAll);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(invoicetreerights::VisibleWorkgroup);
    // The static local makes the registration run once per process, however many invoice trees are
    // constructed.
    static const bool registered = [] {
        KLRegisterItemChangedTree<TqvKLTreeInvoices>(TKLTreeClass::Invoices);
        return true;
    }();
    Q_UNUSED(registered);
    InstallDisplay();
    CreateHeader();
}

TqvKLTreeInvoices::~TqvKLTreeInvoices() = default;

TqvKLCustomTree *TqvKLTreeInvoices::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeInvoices(parentcontrol);
}

const TInvoiceRec *TqvKLTreeInvoices::Rec(const TVirtualNode *node)
{
    // The pointer form of any_cast returns null instead of throwing when the node holds something
    // other than a TInvoiceRec, so callers test one result for both cases. The pointer refers to
    // the record inside the node and dies with the node.
    return node ? std::any_cast<TInvoiceRec>(&node->data) : nullptr;
}

TInvoiceRec *TqvKLTreeInvoices::Rec(TVirtualNode *node)
{
    return node ? std::any_cast<TInvoiceRec>(&node->data) : nullptr;
}

TKLInvoicesSession TqvKLTreeInvoices::Session() const
{
    // A provider set on the tree takes precedence over the current session, which lets a host
    // supply its own.
    return SessionProvider ? SessionProvider() : KLCurrentInvoicesSession();
}

// ---- masters, filters, grouping

void TqvKLTreeInvoices::SetMasterClient_Nr(const QString &value)
{
    // An unchanged master returns early and costs no read. A changed one is stored in any case, so
    // when RereadOnMasterChanged declines, the next Read still uses it. The two project setters
    // work the same way.
    if (value == View.MasterClient_Nr)
        return;
    View.MasterClient_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedInvoice_Nr());
}

void TqvKLTreeInvoices::SetMasterProject_Nr(const QString &value)
{
    if (value == View.MasterProject_Nr)
        return;
    View.MasterProject_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedInvoice_Nr());
}

void TqvKLTreeInvoices::SetMasterParentProject_Nr(const QString &value)
{
    if (value == View.MasterParentProject_Nr)
        return;
    View.MasterParentProject_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedInvoice_Nr());
}

void TqvKLTreeInvoices::SetFilterDate(TqvKLTreeFilterDate value)
{
    // Only the filter and its range change here; the caller starts the read. For
    // klfdDateUserdefined the range is left as it stands, because From and Till are then the
    // caller's to set. Every other value has its range computed from today's date.
    if (value == View.FilterDate)
        return;
    View.FilterDate = value;
    if (value != klfdDateUserdefined)
        GetDateRangeFromFilterDate(value, View.FilterDateFrom, View.FilterDateTill, Today());
}

QString TqvKLTreeInvoices::FilterDateText() const
{
    return KLGetFilterDateText(View.FilterDate, View.FilterDateFrom, View.FilterDateTill);
}

QString TqvKLTreeInvoices::GroupByText() const
{
    return KLInvoiceGroupByText(View, m_userfieldCaptions);
}

void TqvKLTreeInvoices::SetColumnsAvailable(const TqvKLTreeInvoicesColumns &value)
{
    if (value == m_columnsAvailable)
        return;
    m_columnsAvailable = value;
    CreateHeader();
}

bool TqvKLTreeInvoices::HasFilter()
{
    return View.HasFilter();
}

// ---- nodes and selection

const TInvoiceRec *TqvKLTreeInvoices::FindByNr(const QString &invoice_nr) const
{
    return Rec(FindInvoiceNode(invoice_nr));
}

PVirtualNode TqvKLTreeInvoices::FindInvoiceNode(const QString &invoice_nr) const
{
    // An empty key finds nothing, even if a listed invoice record carries no key of its own. The
    // walk below goes through the nodes of all levels, so the cost grows with the length of the
    // list.
    if (invoice_nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TInvoiceRec *rec = Rec(node); rec && rec->Nodetype == ntivInvoice && sameKey(rec->invoice_nr, invoice_nr))
            return node;
    return nullptr;
}

bool TqvKLTreeInvoices::DeleteNodeByNr(const QString &invoice_nr)
{
    PVirtualNode node = FindInvoiceNode(invoice_nr);
    if (!node)
        return false;
    // The parent has to be fetched while the node still exists; after the deletion there is
    // nothing left to ask.
    PVirtualNode parent = NodeParent(node);
    DeleteNodeAndFocusNext(node, true);
    // groups that lost their last invoice go with it
    while (parent && ChildCount(parent) == 0) {
        // The next parent is read before this one is deleted. With an invoice alone in a
        // predecessor group that is itself alone in a client group, the loop removes the
        // predecessor group, then the client group, and stops at the top level where the parent is
        // null.
        PVirtualNode up = NodeParent(parent);
        DeleteNode(parent);
        parent = up;
    }
    // Besides renewing the sums, this empties the tree when the last invoice has gone, so that no
    // lone footer stays behind.
    RecalcGroupSum();
    return true;
}

QString TqvKLTreeInvoices::SelectedInvoice_Nr() const
{
    const TInvoiceRec *rec = Rec(FocusedNode());
    return rec && rec->Nodetype == ntivInvoice ? rec->invoice_nr : QString();
}

void TqvKLTreeInvoices::SetSelectedInvoice_Nr(const QString &invoice_nr)
{
    // The focus moves only if another invoice, or nothing, has it. Both sides are empty when a
    // group is focused and an empty key is asked for, so the group then keeps the focus.
    if (!sameKey(SelectedInvoice_Nr(), invoice_nr) || !FocusedNode()) {
        const bool saved = NoEvents;
        // Focusing and selecting would each raise events of their own. They are held back here,
        // and one OnSelectionChanged is emitted at the end, also when nothing moved. The former
        // value is restored instead of false so that a caller's own suppression survives.
        NoEvents = true;
        PVirtualNode node = FindInvoiceNode(invoice_nr);
        // A key that is not listed yet is remembered, and the next Read selects it if it was given
        // no key itself. Finding the node drops any key remembered earlier.
        m_wantedInvoice_Nr = node ? QString() : invoice_nr;
        if (node) {
            ClearSelection();
            SetFocusedNode(node);
            SetSelected(node, true);
            scrollTo(IndexOfNode(node));
        }
        NoEvents = saved;
    }
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QString TqvKLTreeInvoices::SelectedListInvoice_Nr() const
{
    QStringList keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TInvoiceRec *rec = Rec(node); rec && rec->Nodetype == ntivInvoice && Selected(node))
            keys << rec->invoice_nr;
    return keys.join(u';');
}

QString TqvKLTreeInvoices::SelectedObjecttext() const
{
    const TInvoiceRec *rec = SelectedData();
    return rec ? KLInvoiceObjectText(*rec) : QString();
}

QString TqvKLTreeInvoices::SelectedClient_Nr() const
{
    const TInvoiceRec *rec = SelectedData();
    return rec ? rec->client_nr : QString();
}

QString TqvKLTreeInvoices::SelectedProject_Nr() const
{
    const TInvoiceRec *rec = SelectedData();
    return rec ? rec->project_nr : QString();
}

int TqvKLTreeInvoices::SelectedInvoiceCount() const
{
    int n = 0;
    for (const TVirtualNode *node : SelectedNodes())
        if (const TInvoiceRec *rec = Rec(node); rec && rec->Nodetype == ntivInvoice)
            ++n;
    return n;
}

int TqvKLTreeInvoices::Count() const
{
    int n = 0;
    // Invoice nodes without a key are not counted here, unlike in InvoiceKeys and
    // SelectedInvoiceCount. RecalcGroupSum relies on this count to decide whether the list is
    // empty.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TInvoiceRec *rec = Rec(node); rec && rec->Nodetype == ntivInvoice && !rec->invoice_nr.isEmpty())
            ++n;
    return n;
}

QStringList TqvKLTreeInvoices::InvoiceKeys() const
{
    QStringList keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TInvoiceRec *rec = Rec(node); rec && rec->Nodetype == ntivInvoice)
            keys << rec->invoice_nr;
    return keys;
}

const TInvoiceRec *TqvKLTreeInvoices::FooterRec() const
{
    // Walks the siblings of the first node only, so a footer is looked for at the top level and
    // not inside the groups.
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
        if (const TInvoiceRec *rec = Rec(node); rec && rec->Nodetype == ntivFooter)
            return rec;
    return nullptr;
}

PVirtualNode TqvKLTreeInvoices::FindGroupNode(TKLInvoiceNodeType kind, const QString &key, PVirtualNode parent) const
{
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const TInvoiceRec *rec = Rec(node);
        if (!rec || rec->Nodetype != kind)
            continue;
        // Which field identifies a group depends on its kind: predecessor and template groups have
        // their own, and client and master groups share groupby. The comparison is exact, unlike
        // that of the invoice keys. A null parent means that the group may be anywhere in the
        // tree.
        const QString &nodeKey = kind == ntivPredecessorInvoice ? rec->groupbyPredecessor
                                 : kind == ntivTemplate         ? rec->groupbyTemplate
                                                                : rec->groupby;
        if (nodeKey == key && (!parent || NodeParent(node) == parent))
            return node;
    }
    return nullptr;
}

// ---- the statement

TKLInvoicesFilter TqvKLTreeInvoices::StatementFilter() const
{
    // Works on a copy, so the sort column and direction taken from the header do not get into
    // View. A visibility mode that is not initialized yet is read as klvmAll.
    TKLInvoicesFilter f = View;
    f.Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmAll : Visibilitymode();
    f.SortColumn = SortColumn();
    f.SortDescending = SortDirection() == Qt::DescendingOrder;
    return f;
}

TKLInvoicesStatement TqvKLTreeInvoices::Statement(const QString &invoice_nr) const
{
    return KLBuildInvoicesSQL(StatementFilter(), Session(), invoice_nr);
}

QString TqvKLTreeInvoices::BuildSQL()
{
    return Statement().sql;
}

QString TqvKLTreeInvoices::GetSQLSortOrder() const
{
    return KLInvoicesSQLSortOrder(StatementFilter());
}

// ---- reading

PVirtualNode TqvKLTreeInvoices::AddRecordNode(PVirtualNode parent, TInvoiceRec rec)
{
    PVirtualNode node = AddNodeTextsOnDemand(parent, rec.invoice_nr, int(rec.Nodetype));
    // The record keeps a pointer back to its node. It is set before the move so that the stored
    // record has it, and the node is created first because its arguments are still read from rec.
    rec.node = node;
    node->data = std::move(rec);
    return node;
}

bool TqvKLTreeInvoices::Read(const QString &invoice_nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    if (!IsInitialized())
        Initialize(0);
    RefreshUserColumnCaptions();
    DoBeforeRead();
    // The hook runs before the master key is checked and before the statement is built, so
    // whatever it writes into View counts for this read already.
    if (BeforeReadFilter)
        BeforeReadFilter(View);
    // the key asked for, else one chosen while it was not listed, else the focused one
    const QString select = !invoice_nr.isEmpty()         ? invoice_nr
                           : !m_wantedInvoice_Nr.isEmpty() ? m_wantedInvoice_Nr
                                                          : SelectedInvoice_Nr();
    // A remembered key is good for one read. It is dropped even if the read ends early below, so
    // that it cannot pull the selection back later.
    m_wantedInvoice_Nr.clear();
    // The master may be a list of keys separated by semicolons, and the first one decides: for
    // "A;B" the text tested is "A". If it is not a GUID key, the list is emptied unless the tree
    // may show data without a master.
    const QString master = View.MasterClient_Nr.section(u';', 0, 0).trimmed();
    if (!KLIsGuidKeyText(master) && !DisplayDataWithoutMaster()) {
        Clear();
        DisplayStatus();
        DoAfterRead();
        return false;
    }
    StartLoadingProgress();
    QStringList expanded;
    // Has to come before Clear, since the state is gathered from the nodes that are about to go.
    SaveExpansionState(expanded);
    Clear();
    const TKLInvoicesSession session = Session();
    // the date range as the statement reads it, in whole days
    KLInvoicesDateRange(View, session, View.FilterDateFrom, View.FilterDateTill);
    m_lastStatement = Statement();
    SQL_data = m_lastStatement.sql;
    SQL_params = m_lastStatement.params;
    // The root gets expand marks only if some grouping is on; a flat list has nothing to open.
    setRootIsDecorated(View.GroupBy != klgbivNone || View.GroupByPredecessor || View.GroupByTemplate());
    bool ok = false;
    BeginBulkLoad();
    bool abortreading = false;
    DoReadProgress(0, 0, abortreading, rpStart);
    DoBeforeOpenSQL();
    std::vector<TKLInvoiceNodeStep> steps;
    // A statement that cannot be sent to this database type is no error: no query is opened, the
    // list stays empty and the read counts as successful. A thrown exception also leaves the list
    // empty, but Read then returns false.
    if (KLInvoicesStatementSendable(m_lastStatement, session.databaseType)) {
        try {
            std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(m_lastStatement.sql, m_lastStatement.params, true);
            query->First();
            // The record count is used only if the forward query has fetched all its rows.
            // Otherwise the total is given as 0 and the progress has no known end.
            const int total = query->AllRowsRead() ? query->RecordCount() : 0;
            const TKLInvoiceNodeContext context = NodeContextProvider ? NodeContextProvider() : KLCurrentInvoiceNodeContext();
            steps = KLInvoiceListSteps(*query, View, context, [&](int n) {
                // Escape is polled every EscapeCheckRows rows and not for each one, and not at all
                // if the tree is a window of its own. The progress handler can set the same flag,
                // and returning false then asks the builder to stop.
                if (n % EscapeCheckRows == 0 && window() != this && EscapeCheckpoint())
                    abortreading = true;
                if (!abortreading)
                    DoReadProgress(n, total, abortreading, rpProgress);
                return !abortreading;
            });
            ok = true;
        } catch (const std::exception &e) {
            // the database layer has shown its error box
            qCInfo(klInvoicesTreeLog) << "invoice rows not read:" << e.what();
        }
    } else {
        ok = true;
    }
    // Each step names its parent by the id of an earlier step, or by a negative number for the top
    // level. With a client group as step 0 and its invoice as step 1 with parent 0, the invoice
    // finds the group's node here. A parent must therefore come before its children, as an unknown
    // id gives null.
    QHash<int, PVirtualNode> nodes;
    for (TKLInvoiceNodeStep &step : steps)
        nodes.insert(step.id, AddRecordNode(step.parent >= 0 ? nodes.value(step.parent) : nullptr, std::move(step.rec)));
    EndBulkLoad();
    DoReadProgress(int(steps.size()), int(steps.size()), abortreading, rpFinished);
    Sort();
    RestoreExpansionState(expanded);
    {
        const bool saved = NoEvents;
        NoEvents = true;
        PVirtualNode node = select.isEmpty() ? nullptr : FindInvoiceNode(select);
        // If the wanted invoice is not in the new list, the focus stays where it is, or else goes
        // to the first node, which may be a group.
        if (!node)
            node = FocusedNode() ? FocusedNode() : GetFirst();
        if (node) {
            SetFocusedNode(node);
            SetSelected(node, true);
            scrollTo(IndexOfNode(node));
        }
        NoEvents = saved;
    }
    RecalcGroupSum();
    StopLoadingProgress();
    DisplayStatus();
    DoAfterRead();
    return ok;
}

PVirtualNode TqvKLTreeInvoices::AddInvoiceEntry(const QString &invoice_nr, bool ReSort, bool ClearSel)
{
    // Refused while another read is running, because both would change the same nodes and share
    // the IsReading flag.
    if (!KLIsGuidKeyText(invoice_nr) || IsReading)
        return nullptr;
    // the read's events without the full read's preparation (row heights, empty-list text)
    IsReading = true;
    Q_EMIT OnBeforeRead();
    // Every way out from here on has to call this, the failed query included. Otherwise IsReading
    // would stay true and each later call would be turned away at the top.
    const auto finished = [this] {
        IsReading = false;
        Q_EMIT OnAfterRead();
    };
    const TKLInvoicesStatement statement = Statement(invoice_nr);
    // Two outcomes have to be kept apart. An empty optional after a query that worked means the
    // invoice is no longer in the result, and its node is removed. An exception says nothing about
    // the invoice, so its node is left as it was.
    std::optional<TKLInvoiceRow> row;
    try {
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, true);
        query->First();
        if (!query->Eof()) {
            const TKLInvoiceNodeContext context = NodeContextProvider ? NodeContextProvider() : KLCurrentInvoiceNodeContext();
            const TKLInvoiceRowReader reader(*query, context);
            row.emplace();
            reader.read(*row);
        }
    } catch (const std::exception &e) {
        qCInfo(klInvoicesTreeLog) << "invoice not read again:" << e.what();
        finished();
        return nullptr;
    }
    PVirtualNode existing = FindInvoiceNode(invoice_nr);
    PVirtualNode result = nullptr;
    if (!row) {
        // deleted, cancelled or no longer passing the filters
        if (existing)
            DeleteNodeByNr(invoice_nr);
    } else {
        // the nodes the row may join, by ids of their own
        QHash<int, PVirtualNode> nodes;
        int nextId = 0;
        // Gives each node found an id counting up from 0, or -1 for none, so that the builder can
        // refer to nodes without knowing the tree. At most four are handed out: template, group,
        // predecessor and the invoice itself.
        const auto idOf = [&](PVirtualNode node) {
            if (!node)
                return -1;
            nodes.insert(nextId, node);
            return nextId++;
        };
        const TKLInvoiceNodeContext context = NodeContextProvider ? NodeContextProvider() : KLCurrentInvoiceNodeContext();
        TKLInvoiceNodeBuilder::TExisting found;
        PVirtualNode templateNode = View.GroupByTemplate() && !row->istemplateText.isEmpty()
                                        ? FindGroupNode(ntivTemplate, row->istemplateText)
                                        : nullptr;
        found.templateNode = idOf(templateNode);
        PVirtualNode groupNode = nullptr;
        if (View.GroupBy != klgbivNone) {
            const QString key = KLInvoiceRowGroupKey(*row, View.GroupBy);
            // The search is limited to the template node, if there is one, because the same client
            // can have a group under several templates. The predecessor group is in turn looked
            // for below this group.
            groupNode = FindGroupNode(View.GroupBy == klgbivClient ? ntivClient : ntivMastergroup, key, templateNode);
        }
        found.groupNode = idOf(groupNode);
        if (View.GroupByPredecessor && !row->rec.predecessor_invoicenumber.isEmpty())
            found.predecessorNode =
                idOf(FindGroupNode(ntivPredecessorInvoice, row->rec.predecessor_invoicenumber, groupNode));
        found.invoiceNode = idOf(existing);
        TKLInvoiceNodeBuilder builder(View, context, 1000);
        // Taken before any move, as it is needed afterwards to tidy up the group the invoice came
        // from.
        const PVirtualNode oldParent = existing ? NodeParent(existing) : nullptr;
        for (TKLInvoiceNodeStep &step : builder.addSingle(*row, found)) {
            PVirtualNode parent = step.parent >= 0 ? nodes.value(step.parent) : nullptr;
            if (step.existing) {
                // The record is replaced inside the existing node, so the node pointer stays
                // valid. The new record does not know its node yet, hence the assignment before
                // the move.
                TInvoiceRec *rec = Rec(existing);
                step.rec.node = existing;
                *rec = std::move(step.rec);
                if (NodeParent(existing) != parent)
                    MoveNode(existing, parent);
                Model()->nodeChanged(existing);
                result = existing;
            } else {
                PVirtualNode node = AddRecordNode(parent, std::move(step.rec));
                // A group created by one step has to be known by its id here before the next step
                // can name it as parent.
                nodes.insert(step.id, node);
                result = node;
            }
        }
        // a group the invoice left goes when it became empty
        for (PVirtualNode parent = oldParent; parent && parent != NodeParent(result) && ChildCount(parent) == 0;) {
            PVirtualNode up = NodeParent(parent);
            DeleteNode(parent);
            parent = up;
        }
    }
    if (ReSort)
        Sort();
    RecalcGroupSum();
    finished();
    if (ClearSel)
        ClearSelection();
    else if (result)
        SetSelectedInvoice_Nr(invoice_nr);
    DisplayStatus();
    return result;
}

void TqvKLTreeInvoices::RecalcGroupSum()
{
    // Nodes without a single keyed invoice among them are only groups or a footer, and sums over
    // nothing are not shown.
    if (Count() == 0 && TotalCount() > 0)
        Clear();
    std::vector<TKLInvoiceSumEntry> entries;
    QHash<const TVirtualNode *, int> indexOf;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        TInvoiceRec *rec = Rec(node);
        if (!rec)
            continue;
        const PVirtualNode parent = NodeParent(node);
        // The walk reaches a parent before its children, so the parent's index is already known. A
        // group at 0 with two invoices gives entries 1 and 2, both with parent 0; top-level nodes
        // get -1. The entries point at the records in the tree, so the sums are written in place.
        indexOf.insert(node, int(entries.size()));
        entries.push_back({rec, parent ? indexOf.value(parent, -1) : -1});
    }
    KLInvoiceRecalcGroupSums(entries, Today().toQDate());
    // the sums are in the texts of the group and footer cells
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TInvoiceRec *rec = Rec(node); rec && rec->Nodetype != ntivInvoice)
            Model()->nodeChanged(node);
    if (OnOnAfterRecalcGroupSum)
        OnOnAfterRecalcGroupSum();
}

// ---- the broadcast and the expansion state

void TqvKLTreeInvoices::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                    const QString &, const TKLItemChangedReceiver *)
{
    // A hidden or uninitialized tree ignores the broadcast and does not catch up by itself; it
    // shows the change after its next read.
    if (itemtype != klitInvoice || !IsInitialized() || !isVisible() || itemstate == klicsHandled)
        return;
    switch (itemstate) {
    case klicsRereadList: Read(); break;
    case klicsGoto:
        ClearSelection();
        SetSelectedInvoice_Nr(guid_nr);
        break;
    case klicsDelete: DeleteNodeByNr(guid_nr); break;
    case klicsDisplayStatus: DisplayStatus(); break;
    case klicsUpdateColumnHeaderUserdefs: RefreshUserColumnCaptions(); break;
    default:
        // Any other state reads the one invoice again. This also covers an invoice that has come
        // to fail the filters: it yields no row and its node is removed.
        AddInvoiceEntry(guid_nr, true, itemstate != klicsUpdateAndKeepSelection);
        if (itemstate == klicsUpdateAndSelect)
            SetSelectedInvoice_Nr(guid_nr);
        break;
    }
}

void TqvKLTreeInvoices::SaveExpansionState(QStringList &list)
{
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TInvoiceRec *rec = Rec(node); rec && Expanded(node))
            list << KLInvoiceExpansionKeys(*rec, View);
}

void TqvKLTreeInvoices::RestoreExpansionState(const QStringList &list)
{
    // If no node was open before the read, as on the first one, the stored state is used instead.
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    if (keys.isEmpty())
        return;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TInvoiceRec *rec = Rec(node); rec && ChildCount(node) > 0 && KLInvoiceExpandsFor(*rec, View, keys))
            SetExpanded(node, true);
}

// ---- header and view settings

bool TqvKLTreeInvoices::PricesVisible() const
{
    return KLHasRight(QString::fromUtf16(invoicetreerights::PricesVisible));
}

void TqvKLTreeInvoices::RefreshUserColumnCaptions()
{
    const TKLInvoiceNodeContext context = NodeContextProvider ? NodeContextProvider() : KLCurrentInvoiceNodeContext();
    m_userfieldCaptions = context.userfieldCaptions;
    for (int n = 1; n <= 9; ++n) {
        const int column = KLInvoiceColumnIndex(KLInvoiceUserdefColumn(n));
        // The header may hold fewer columns than there are user fields, so an index past its end
        // is skipped.
        if (column < ColumnCount())
            SetColumnCaption(column, KLInvoiceUserfieldCaption(m_userfieldCaptions, n));
    }
}

void TqvKLTreeInvoices::Initialize(int settingsid)
{
    AllowDefaultToolbarButtons();
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvKLTreeInvoices::CreateHeader()
{
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    const TKLInvoiceNodeContext context = NodeContextProvider ? NodeContextProvider() : KLCurrentInvoiceNodeContext();
    m_userfieldCaptions = context.userfieldCaptions;
    // The columns depend on the available set, the price right and the user field captions, so all
    // three must be current at this point. CreatingHeader stays set until the sort column has been
    // chosen as well.
    for (const TKLInvoiceHeaderColumn &c : KLInvoiceHeaderColumns(m_columnsAvailable, PricesVisible(), m_userfieldCaptions))
        AddColumn(c.caption, c.width, c.minWidth, c.maxWidth, c.visible,
                  c.rightAligned ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    SetSortDirection(Qt::AscendingOrder);
    // Without a visible column the index could be negative, and column 0 is taken instead.
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    CreatingHeader = false;
    DisplayStatus();
}

void TqvKLTreeInvoices::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    // An index outside the header leaves the command as the caller set it.
    if (column < 0 || column >= ColumnCount())
        return;
    if (!KLInvoiceChooserOffers(column, ColumnCaption(column), PricesVisible()))
        cmd = apHidden;
}

void TqvKLTreeInvoices::ApplyPriceColumnRule()
{
    // Without the right to see prices, the price columns are taken out of the available set and
    // hidden in the header. This runs after the stored settings are read, as those may show a
    // column that was visible while the user still had the right.
    if (PricesVisible())
        return;
    m_columnsAvailable -= KLInvoicePriceColumns();
    for (TqvKLTreeInvoicesColumn member : KLInvoicePriceColumns().members()) {
        const int column = KLInvoiceColumnIndex(member);
        if (column < ColumnCount())
            HideColumn(column);
    }
}

bool TqvKLTreeInvoices::ReadUserparams(int configid)
{
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    const QString section = UserparamsSection(configid);
    if (!section.isEmpty()) {
        // Stored numbers are clamped before the cast, so that a damaged or foreign setting cannot
        // become a value outside the enum: 0 is the lowest accepted and klgbivUserdef9 the
        // highest, and anything beyond ends up at the nearer bound.
        View.GroupBy = TqvKLTreeInvoiceGroupBy(
            std::clamp(KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant(0)).toInt(), 0, int(klgbivUserdef9)));
        View.GroupByPredecessor = KLReadUserParam(section, QStringLiteral("GroupByPredecessor"), TVariant(false)).toBool();
        View.FilterTemplate = TqvKLTreeFilterTemplate(std::clamp(
            KLReadUserParam(section, QStringLiteral("FilterTemplate"), TVariant(0)).toInt(), 0, int(klftOnlytemplates)));
        View.FilterInvoiceState = TqvKLTreeInvoiceFilterState(
            std::clamp(KLReadUserParam(section, QStringLiteral("FilterStatus"), TVariant(0)).toInt(), 0, int(klisUserdef)));
        View.FilterDatefield = TqvKLTreeInvoiceFilterDatefield(std::clamp(
            KLReadUserParam(section, QStringLiteral("FilterDatefield"), TVariant(0)).toInt(), 0, int(TqvKLTreeInvoiceFilterDatefield::klfdfPayed)));
        // SetFilterDate returns early on an equal value. Starting from klfdDateAll makes any other
        // stored filter pass that test, so its range is computed afresh from today even if the
        // same filter was set before.
        View.FilterDate = klfdDateAll; // the writer below sets the range
        SetFilterDate(TqvKLTreeFilterDate(std::clamp(
            KLReadUserParam(section, QStringLiteral("FilterDate"), TVariant(0)).toInt(), 0, int(klfdDateUserdefined))));
        // A user-defined range cannot be computed, so it is read from the settings. A missing
        // entry keeps the date the view already has.
        if (View.FilterDate == klfdDateUserdefined) {
            View.FilterDateFrom = TDateTime(
                KLReadUserParam(section, QStringLiteral("FilterDateFrom"), TVariant(double(View.FilterDateFrom))).toDouble());
            View.FilterDateTill = TDateTime(
                KLReadUserParam(section, QStringLiteral("FilterDateTill"), TVariant(double(View.FilterDateTill))).toDouble());
        }
    }
    ApplyPriceColumnRule();
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvKLTreeInvoices::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    const QString section = UserparamsSection(configid);
    // Without a section there is nowhere to put the view's values. The base class has written its
    // part by then, so this still counts as success.
    if (section.isEmpty())
        return true;
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant(int(View.GroupBy)));
    KLWriteUserParam(section, QStringLiteral("GroupByPredecessor"), TVariant(View.GroupByPredecessor));
    KLWriteUserParam(section, QStringLiteral("GroupByTemplate"), TVariant(View.GroupByTemplate()));
    KLWriteUserParam(section, QStringLiteral("FilterTemplate"), TVariant(int(View.FilterTemplate)));
    KLWriteUserParam(section, QStringLiteral("FilterStatus"), TVariant(int(View.FilterInvoiceState)));
    KLWriteUserParam(section, QStringLiteral("FilterDateField"), TVariant(int(View.FilterDatefield)));
    KLWriteUserParam(section, QStringLiteral("FilterDate"), TVariant(int(View.FilterDate)));
    // Only a user-defined range is stored. The others follow from the filter and the current day,
    // and stored dates would be out of date at the next start.
    if (View.FilterDate == klfdDateUserdefined) {
        KLWriteUserParam(section, QStringLiteral("FilterDateFrom"), TVariant(double(View.FilterDateFrom)));
        KLWriteUserParam(section, QStringLiteral("FilterDateTill"), TVariant(double(View.FilterDateTill)));
    }
    return true;
}

} // namespace kl
