// The quote list: construction, filters, header, view settings, reading
// through the headless statement and node builder, the refresh of one
// quote, the group sums, the broadcast and the expansion state.
#include "quotelisttree.h"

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

Q_LOGGING_CATEGORY(klQuotesTreeLog, "kl.quotes.tree")

namespace {

// Identity of this list, handed to SetTreeGUID by the constructor, so each TqvKLTreeQuotes
// instance carries the same one.
const QString kQuotesTreeGuid = QStringLiteral("{5B2E8D71-3C94-4A0F-9E6B-17D4C2A85F93}");

// Quote keys are compared without regard to case: "{AB12...}" and "{ab12...}" name the same quote.
// Group and template keys are texts and use plain == instead.
bool sameKey(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

TqvKLTreeQuotes::TqvKLTreeQuotes(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(kQuotesTreeGuid);
    // Has to be set before CreateHeader at the end of the constructor, which builds its columns
    // from this set.
    m_columnsAvailable = KLQuoteDefaultColumns();
    SetObjectname(KLQuoteListObjectname(View.FilterTemplate));
    FOptions = TqvKLTreeOptions{klopCreateHeaderPopupmenu, klopCreatePopupmenu};
    VisibilityCheckRightAll = QString::fromUtf16(quotetreerights::VisibleAll);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(quotetreerights::VisibleWorkgroup);
    // The function-local static runs the registration once per process, with the first list
    // constructed; later lists skip it. Q_UNUSED only silences the warning about the flag.
    static const bool registered = [] {
        KLRegisterItemChangedTree<TqvKLTreeQuotes>(TKLTreeClass::Quotes);
        return true;
    }();
    Q_UNUSED(registered);
    InstallDisplay();
    CreateHeader();
}

TqvKLTreeQuotes::~TqvKLTreeQuotes() = default;

TqvKLCustomTree *TqvKLTreeQuotes::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeQuotes(parentcontrol);
}

// The pointer form of any_cast returns null instead of throwing when a node carries no TQuoteRec,
// so callers test the result rather than the node. The pointer leads into the node's own data and
// is valid only as long as the node exists and its data is not replaced.
const TQuoteRec *TqvKLTreeQuotes::Rec(const TVirtualNode *node)
{
    return node ? std::any_cast<TQuoteRec>(&node->data) : nullptr;
}

TQuoteRec *TqvKLTreeQuotes::Rec(TVirtualNode *node)
{
    return node ? std::any_cast<TQuoteRec>(&node->data) : nullptr;
}

// An installed SessionProvider takes the place of the signed-in user's session, both for the full
// read and for the refresh of one quote.
TKLQuotesSession TqvKLTreeQuotes::Session() const
{
    return SessionProvider ? SessionProvider() : KLCurrentQuotesSession();
}

// ---- masters, filters, grouping

void TqvKLTreeQuotes::SetMasterClient_Nr(const QString &value)
{
    if (value == View.MasterClient_Nr)
        return;
    View.MasterClient_Nr = value;
    // The focused quote is passed on so that it keeps the focus if it also belongs to the new
    // master. Without RereadOnMasterChanged the new key only takes effect with the next Read.
    if (RereadOnMasterChanged())
        Read(SelectedQuote_Nr());
}

void TqvKLTreeQuotes::SetMasterProject_Nr(const QString &value)
{
    if (value == View.MasterProject_Nr)
        return;
    View.MasterProject_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedQuote_Nr());
}

void TqvKLTreeQuotes::SetMasterParentProject_Nr(const QString &value)
{
    if (value == View.MasterParentProject_Nr)
        return;
    View.MasterParentProject_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedQuote_Nr());
}

// Unlike the master setters this never reads; the caller does that. A named range is turned into
// from and till dates as of today, while klfdDateUserdefined leaves both dates alone for the
// caller to fill.
void TqvKLTreeQuotes::SetFilterDate(TqvKLTreeFilterDate value)
{
    if (value == View.FilterDate)
        return;
    View.FilterDate = value;
    if (value != klfdDateUserdefined)
        GetDateRangeFromFilterDate(value, View.FilterDateFrom, View.FilterDateTill, Today());
}

QString TqvKLTreeQuotes::FilterDateText() const
{
    return KLGetFilterDateText(View.FilterDate, View.FilterDateFrom, View.FilterDateTill);
}

QString TqvKLTreeQuotes::GroupByText() const
{
    return KLQuoteGroupByText(View, m_userfieldCaptions);
}

void TqvKLTreeQuotes::SetColumnsAvailable(const TqvKLTreeQuotesColumns &value)
{
    if (value == m_columnsAvailable)
        return;
    m_columnsAvailable = value;
    CreateHeader();
}

bool TqvKLTreeQuotes::HasFilter()
{
    return View.HasFilter();
}

// ---- nodes and selection

const TQuoteRec *TqvKLTreeQuotes::FindByNr(const QString &quote_nr) const
{
    return Rec(FindQuoteNode(quote_nr));
}

PVirtualNode TqvKLTreeQuotes::FindQuoteNode(const QString &quote_nr) const
{
    if (quote_nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TQuoteRec *rec = Rec(node); rec && rec->Nodetype == ntqQuote && sameKey(rec->quote_nr, quote_nr))
            return node;
    return nullptr;
}

bool TqvKLTreeQuotes::DeleteNodeByNr(const QString &quote_nr)
{
    PVirtualNode node = FindQuoteNode(quote_nr);
    if (!node)
        return false;
    // The parent is fetched first because the node is gone after the deletion. DeleteEmptyParents
    // then needs it to clear away groups, and RecalcGroupSum comes last so that it sums what is
    // left, or empties the list if only a footer remains.
    PVirtualNode parent = NodeParent(node);
    DeleteNodeAndFocusNext(node, true);
    // groups that lost their last quote go with it
    DeleteEmptyParents(parent);
    RecalcGroupSum();
    return true;
}

QString TqvKLTreeQuotes::SelectedQuote_Nr() const
{
    const TQuoteRec *rec = Rec(FocusedNode());
    return rec && rec->Nodetype == ntqQuote ? rec->quote_nr : QString();
}

// Makes the quote the focused row and reports the selection once. If the quote is not listed, the
// focus stays where it is and the key is kept in m_wantedQuote_Nr, which the next Read without a
// key of its own picks up. An empty key does nothing, not even a signal.
void TqvKLTreeQuotes::SetSelectedQuote_Nr(const QString &quote_nr)
{
    if (quote_nr.isEmpty())
        return;
    if (!sameKey(SelectedQuote_Nr(), quote_nr) || !FocusedNode()) {
        // The previous value is restored instead of false, so a caller that has already silenced
        // the events keeps them silenced. OnSelectionChanged is emitted by hand below, also when
        // the quote was focused already.
        const bool saved = NoEvents;
        NoEvents = true;
        PVirtualNode node = FindQuoteNode(quote_nr);
        m_wantedQuote_Nr = node ? QString() : quote_nr;
        // focused and selected beside what is selected already
        if (node) {
            SetFocusedNode(node);
            SetSelected(node, true);
            scrollTo(IndexOfNode(node));
        }
        NoEvents = saved;
    }
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QList<PVirtualNode> TqvKLTreeQuotes::SelectedQuoteNodes() const
{
    QList<PVirtualNode> nodes;
    for (TVirtualNode *node : SelectedNodes())
        if (const TQuoteRec *rec = Rec(node); rec && rec->Nodetype == ntqQuote)
            nodes << node;
    return nodes;
}

// Joins the keys in the form "key1;key2". Selected group and footer rows are left out, so the
// result is empty when only such rows are selected.
QString TqvKLTreeQuotes::SelectedListQuote_Nr() const
{
    QStringList keys;
    for (PVirtualNode node : SelectedQuoteNodes())
        keys << Rec(node)->quote_nr;
    return keys.join(u';');
}

QString TqvKLTreeQuotes::SelectedObjecttext() const
{
    const TQuoteRec *rec = SelectedData();
    return rec ? KLQuoteObjectText(*rec) : QString();
}

QString TqvKLTreeQuotes::SelectedClient_Nr() const
{
    const TQuoteRec *rec = SelectedData();
    return rec ? rec->client_nr : QString();
}

QString TqvKLTreeQuotes::SelectedProject_Nr() const
{
    const TQuoteRec *rec = SelectedData();
    return rec ? rec->project_nr : QString();
}

int TqvKLTreeQuotes::SelectedQuoteCount() const
{
    return int(SelectedQuoteNodes().size());
}

// Counts quote rows with a key, so groups, template rows and the footer do not count.
// RecalcGroupSum relies on this to recognize a list that has lost its last quote. NodeCount, in
// contrast, counts every row.
int TqvKLTreeQuotes::Count() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TQuoteRec *rec = Rec(node); rec && rec->Nodetype == ntqQuote && !rec->quote_nr.isEmpty())
            ++n;
    return n;
}

int TqvKLTreeQuotes::NodeCount() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        ++n;
    return n;
}

QStringList TqvKLTreeQuotes::QuoteKeys() const
{
    QStringList keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TQuoteRec *rec = Rec(node); rec && rec->Nodetype == ntqQuote)
            keys << rec->quote_nr;
    return keys;
}

const TQuoteRec *TqvKLTreeQuotes::FooterRec() const
{
    // GetNextSibling stays on the top level, where the footer is added without a parent; the
    // quotes inside groups are not walked through.
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
        if (const TQuoteRec *rec = Rec(node); rec && rec->Nodetype == ntqFooter)
            return rec;
    return nullptr;
}

PVirtualNode TqvKLTreeQuotes::FindGroupNode(const QString &key) const
{
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TQuoteRec *rec = Rec(node);
            rec && (rec->Nodetype == ntqMastergroup || rec->Nodetype == ntqClient) && rec->groupby == key)
            return node;
    return nullptr;
}

// A null parent means "under any parent", not "top level". With grouping active the caller must
// therefore pass the group, or a template row of the same name in another group could be returned.
PVirtualNode TqvKLTreeQuotes::FindTemplateNode(const QString &key, PVirtualNode parent) const
{
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TQuoteRec *rec = Rec(node); rec && rec->Nodetype == ntqTemplate && rec->groupbyTemplate == key
                                              && (!parent || NodeParent(node) == parent))
            return node;
    return nullptr;
}

// ---- the statement

TKLQuotesFilter TqvKLTreeQuotes::StatementFilter() const
{
    TKLQuotesFilter f = View;
    // An unset visibility mode is read as klvmAll in the copy only; View and the tree's own mode
    // stay as they are. The sorting also comes from the header at this moment, so the statement
    // follows the current sort column.
    f.Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmAll : Visibilitymode();
    f.SortColumn = SortColumn();
    f.SortDescending = SortDirection() == Qt::DescendingOrder;
    return f;
}

TKLQuotesStatement TqvKLTreeQuotes::Statement(const QString &quote_nr) const
{
    return KLBuildQuotesSQL(StatementFilter(), Session(), quote_nr);
}

QString TqvKLTreeQuotes::BuildSQL()
{
    return Statement().sql;
}

QString TqvKLTreeQuotes::GetSQLSortOrder() const
{
    return KLQuotesSQLSortOrder(StatementFilter());
}

// ---- reading

PVirtualNode TqvKLTreeQuotes::AddRecordNode(PVirtualNode parent, TQuoteRec rec)
{
    // The key is handed over before the record is moved into the node. From then on the record
    // knows its node and the node owns the record; rec.node has to be set before the move, since
    // rec is spent afterwards.
    PVirtualNode node = AddNodeTextsOnDemand(parent, rec.quote_nr, int(rec.Nodetype));
    rec.node = node;
    node->data = std::move(rec);
    return node;
}

// Replaces the whole list. Rows are first gathered as steps, then turned into nodes, sorted,
// expanded, focused and summed. Returns false without a signed-in user, without a required master,
// or when the query throws; the last two leave an empty list. A statement that is not sendable
// also gives an empty list, but counts as a successful read.
bool TqvKLTreeQuotes::Read(const QString &quote_nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    if (!IsInitialized())
        Initialize(0);
    RefreshUserColumnCaptions();
    DoBeforeRead();
    // the key asked for, else one chosen while it was not listed, else the focused one
    const QString select = !quote_nr.isEmpty()         ? quote_nr
                           : !m_wantedQuote_Nr.isEmpty() ? m_wantedQuote_Nr
                                                        : SelectedQuote_Nr();
    m_wantedQuote_Nr.clear();
    if (!KLIsGuidKeyText(View.MasterClient_Nr.trimmed()) && !DisplayDataWithoutMaster()) {
        Clear();
        DisplayStatus();
        DoAfterRead();
        return false;
    }
    StartLoadingProgress();
    QStringList expanded;
    // Must run before Clear, as it walks the present nodes. If it yields nothing, as on the first
    // read, RestoreExpansionState falls back to the stored state.
    SaveExpansionState(expanded);
    Clear();
    const TKLQuotesSession session = Session();
    // the date range as the statement reads it, in whole days
    KLQuotesDateRange(View, session, View.FilterDateFrom, View.FilterDateTill);
    // Built after the date range was written back to View, since the statement takes its filter
    // from a copy of View. SQL_data, SQL_params and the query below then all use this one
    // statement.
    m_lastStatement = Statement();
    SQL_data = m_lastStatement.sql;
    SQL_params = m_lastStatement.params;
    // Expanders at the top level are shown only when rows can have children, which is when the
    // list is grouped by something or by template.
    setRootIsDecorated(View.GroupBy != klgbqNone || View.GroupByTemplate());
    bool ok = false;
    BeginBulkLoad();
    bool abortreading = false;
    DoReadProgress(0, 0, abortreading, rpStart);
    DoBeforeOpenSQL();
    std::vector<TKLQuoteNodeStep> steps;
    if (KLInvoicesStatementSendable(m_lastStatement, session.databaseType)) {
        try {
            std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(m_lastStatement.sql, m_lastStatement.params, true);
            query->First();
            // The number of rows is known only once all of them have been fetched; otherwise the
            // progress runs with a total of 0.
            const int total = query->AllRowsRead() ? query->RecordCount() : 0;
            const TKLQuoteNodeContext context = NodeContextProvider ? NodeContextProvider() : KLCurrentQuoteNodeContext();
            steps = KLQuoteListSteps(*query, View, context, [&](int n) {
                // Escape is polled only every EscapeCheckRows rows, and not when the tree is a
                // window of its own. The progress handler can also set abortreading. Either way
                // the callback returns false to end the row loop.
                if (n % EscapeCheckRows == 0 && window() != this && EscapeCheckpoint())
                    abortreading = true;
                if (!abortreading)
                    DoReadProgress(n, total, abortreading, rpProgress);
                return !abortreading;
            });
            ok = true;
        } catch (const std::exception &e) {
            // the database layer has shown its error box
            qCInfo(klQuotesTreeLog) << "quote rows not read:" << e.what();
        }
    } else {
        ok = true;
    }
    QHash<int, PVirtualNode> nodes;
    // The ids of the steps are resolved to nodes through the hash, so a parent's step has to come
    // before those of its children. A parent id not yet entered would give null and put the row on
    // the top level. Example: step 0 is a group, step 1 with parent 0 becomes its child.
    for (TKLQuoteNodeStep &step : steps)
        nodes.insert(step.id, AddRecordNode(step.parent >= 0 ? nodes.value(step.parent) : nullptr, std::move(step.rec)));
    EndBulkLoad();
    DoReadProgress(int(steps.size()), int(steps.size()), abortreading, rpFinished);
    Sort();
    // Comes after the nodes exist and before the focus is set, so that scrollTo works on the final
    // order and expansion of the rows.
    RestoreExpansionState(expanded);
    {
        const bool saved = NoEvents;
        NoEvents = true;
        PVirtualNode node = select.isEmpty() ? nullptr : FindQuoteNode(select);
        // When the wanted quote is no longer listed, a focus already present is kept, else the
        // first row gets it, which may be a group row. In an empty list nothing is focused.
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

// Reads one quote with the list's own filters and adds, updates, moves or removes its row. Returns
// its node, or null when the key is no valid key, a read is running, the query failed or the quote
// no longer belongs in the list.
PVirtualNode TqvKLTreeQuotes::AddQuoteEntry(const QString &quote_nr, bool ReSort, bool ClearSel)
{
    if (!KLIsGuidKeyText(quote_nr) || IsReading)
        return nullptr;
    // the read's events without the full read's preparation (row heights, empty-list text)
    IsReading = true;
    Q_EMIT OnBeforeRead();
    // Each way out after this point has to call finished(). A path without it would leave
    // IsReading set, and further calls of this method would return at once.
    const auto finished = [this] {
        IsReading = false;
        Q_EMIT OnAfterRead();
    };
    const TKLQuotesStatement statement = Statement(quote_nr);
    const TKLQuoteNodeContext context = NodeContextProvider ? NodeContextProvider() : KLCurrentQuoteNodeContext();
    // Stays empty when the query succeeds without a row, which removes the quote below. A failed
    // query returns early instead, so a database error does not make an existing row disappear.
    std::optional<TKLQuoteRow> row;
    try {
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, true);
        query->First();
        if (!query->Eof()) {
            const TKLQuoteRowReader reader(*query, context);
            row.emplace();
            reader.read(*row);
        }
    } catch (const std::exception &e) {
        qCInfo(klQuotesTreeLog) << "quote not read again:" << e.what();
        finished();
        return nullptr;
    }
    PVirtualNode existing = FindQuoteNode(quote_nr);
    PVirtualNode result = nullptr;
    if (!row) {
        // deleted or no longer passing the filters
        if (existing)
            DeleteNodeByNr(quote_nr);
    } else {
        // the nodes the row may join, by ids of their own
        QHash<int, PVirtualNode> nodes;
        int nextId = 0;
        const auto idOf = [&](PVirtualNode node) {
            if (!node)
                return -1;
            // Hands out 0, 1, 2 to the nodes that were found, and -1 for a missing one. With a
            // group and the quote itself found but no template row, the group is 0, the template
            // -1 and the quote 1. The steps look up their parents in the same hash, so the ids of
            // new nodes must not fall among these.
            nodes.insert(nextId, node);
            return nextId++;
        };
        TKLQuoteNodeBuilder::TExisting found;
        PVirtualNode groupNode =
            View.GroupBy != klgbqNone ? FindGroupNode(KLQuoteRowGroupKey(*row, View.GroupBy)) : nullptr;
        found.groupNode = idOf(groupNode);
        // The template row is looked up only if its group exists or nothing is grouped. With
        // grouping on and the group still to be created, a null parent would match a template row
        // in a different group.
        if (View.GroupByTemplate() && !row->istemplateText.isEmpty() && (groupNode || View.GroupBy == klgbqNone))
            found.templateNode = idOf(FindTemplateNode(row->istemplateText, groupNode));
        found.quoteNode = idOf(existing);
        TKLQuoteNodeBuilder builder(View, context, 1000);
        // Remembered before the loop, because MoveNode changes the parent, and the comparison
        // afterwards shows whether the quote has left its group.
        const PVirtualNode oldParent = existing ? NodeParent(existing) : nullptr;
        for (TKLQuoteNodeStep &step : builder.addSingle(*row, found)) {
            PVirtualNode parent = step.parent >= 0 ? nodes.value(step.parent) : nullptr;
            if (step.existing) {
                TQuoteRec *rec = Rec(existing);
                // The whole record is overwritten by the next statement, so its link back to the
                // node has to be set in the new record first.
                step.rec.node = existing;
                *rec = std::move(step.rec);
                // The existing node is moved instead of being deleted and created again, so
                // pointers to it stay valid when, for example, a changed client puts the quote
                // into another group.
                if (NodeParent(existing) != parent)
                    MoveNode(existing, parent);
                Model()->nodeChanged(existing);
                result = existing;
            } else {
                PVirtualNode node = AddRecordNode(parent, std::move(step.rec));
                nodes.insert(step.id, node);
                result = node;
            }
        }
        // a group the quote left goes when it became empty
        if (oldParent && oldParent != NodeParent(result))
            DeleteEmptyParents(oldParent);
        // a new quote in a list without one gets the footer
        if (!FooterRec() && KLQuoteListHasFooter(1, View))
            AddRecordNode(nullptr, KLQuoteFooterRec());
    }
    if (ReSort)
        Sort();
    RecalcGroupSum();
    finished();
    // With ClearSel nothing is selected at the end, not even the refreshed quote; a caller wanting
    // it selected has to do so afterwards, as ItemChanged does. Otherwise the quote is added to
    // the present selection.
    if (ClearSel)
        ClearSelection();
    else if (result)
        SetSelectedQuote_Nr(quote_nr);
    DisplayStatus();
    return result;
}

// Has to run after every change of the quote rows. A list that holds only groups or a footer is
// emptied first. The entries point straight into the nodes' records, so no node may be added or
// deleted until the sums are done.
void TqvKLTreeQuotes::RecalcGroupSum()
{
    if (Count() == 0 && TotalCount() > 0)
        Clear();
    std::vector<TKLQuoteSumEntry> entries;
    QHash<const TVirtualNode *, int> indexOf;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        TQuoteRec *rec = Rec(node);
        if (!rec)
            continue;
        const PVirtualNode parent = NodeParent(node);
        indexOf.insert(node, int(entries.size()));
        // Parents are visited before their children, so a parent's index is known by then. One
        // group with two quotes and a footer gives the parents -1, 0, 0, -1.
        entries.push_back({rec, parent ? indexOf.value(parent, -1) : -1});
    }
    KLQuoteRecalcGroupSums(entries);
    // the sums are in the texts of the group and footer cells
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TQuoteRec *rec = Rec(node); rec && rec->Nodetype != ntqQuote)
            Model()->nodeChanged(node);
    if (OnOnAfterRecalcGroupSum)
        OnOnAfterRecalcGroupSum();
}

// ---- the broadcast and the expansion state

void TqvKLTreeQuotes::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                  const QString &, const TKLItemChangedReceiver *)
{
    // Broadcasts are ignored by a list that is hidden or not yet initialized, so such a list shows
    // changes only after its next Read. The method leaves itemstate as it is and does not mark the
    // broadcast as handled.
    if (itemtype != klitQuote || !IsInitialized() || !isVisible() || itemstate == klicsHandled)
        return;
    switch (itemstate) {
    case klicsRereadList: Read(); break;
    case klicsGoto:
        ClearSelection();
        SetSelectedQuote_Nr(guid_nr);
        break;
    case klicsDelete: DeleteNodeByNr(guid_nr); break;
    case klicsDisplayStatus: DisplayStatus(); break;
    case klicsUpdateColumnHeaderUserdefs: RefreshUserColumnCaptions(); break;
    default:
        // The selection is cleared unless the sender asked to keep it. For klicsUpdateAndSelect
        // the quote is then selected on its own; if the filters keep it out of the list, its key
        // waits for the next Read.
        AddQuoteEntry(guid_nr, true, itemstate != klicsUpdateAndKeepSelection);
        if (itemstate == klicsUpdateAndSelect)
            SetSelectedQuote_Nr(guid_nr);
        break;
    }
}

void TqvKLTreeQuotes::SaveExpansionState(QStringList &list)
{
    const QString selected = SelectedQuote_Nr();
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const TQuoteRec *rec = Rec(node);
        if (!rec)
            continue;
        const QString key = KLQuoteExpansionKey(*rec);
        // The focused quote is saved even when it is not expanded. The test for an empty selection
        // is needed because two empty keys compare as equal, and without it every row that has no
        // quote key would be saved when no quote is focused.
        if (!key.isEmpty() && (Expanded(node) || (!selected.isEmpty() && sameKey(rec->quote_nr, selected))))
            list << key;
    }
}

void TqvKLTreeQuotes::RestoreExpansionState(const QStringList &list)
{
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    if (keys.isEmpty())
        return;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TQuoteRec *rec = Rec(node); rec && ChildCount(node) > 0 && KLQuoteExpandsFor(*rec, keys))
            SetExpanded(node, true);
}

// ---- header and view settings

bool TqvKLTreeQuotes::PricesVisible() const
{
    return KLHasRight(QString::fromUtf16(quotetreerights::PricesVisible));
}

void TqvKLTreeQuotes::RefreshUserColumnCaptions()
{
    const TKLQuoteNodeContext context = NodeContextProvider ? NodeContextProvider() : KLCurrentQuoteNodeContext();
    m_userfieldCaptions = context.userfieldCaptions;
    // Only the captions are taken from this list, so the price columns can be requested regardless
    // of the right; no column is shown or hidden here. The bounds check skips user fields that the
    // present header does not have.
    const QList<TKLQuoteHeaderColumn> columns = KLQuoteHeaderColumns(m_columnsAvailable, true, m_userfieldCaptions);
    for (int n = 1; n <= 10; ++n) {
        const int column = KLQuoteColumnIndex(KLQuoteUserdefColumn(n));
        if (column < ColumnCount() && column < columns.size())
            SetColumnCaption(column, columns[column].caption);
    }
}

void TqvKLTreeQuotes::Initialize(int settingsid)
{
    AllowDefaultToolbarButtons();
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvKLTreeQuotes::CreateHeader()
{
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    const TKLQuoteNodeContext context = NodeContextProvider ? NodeContextProvider() : KLCurrentQuoteNodeContext();
    m_userfieldCaptions = context.userfieldCaptions;
    // Columns are added in list order, and other methods address them by KLQuoteColumnIndex.
    // Skipping an entry here would shift the indexes behind it; a column that should not appear is
    // added as not visible.
    for (const TKLQuoteHeaderColumn &c : KLQuoteHeaderColumns(m_columnsAvailable, PricesVisible(), m_userfieldCaptions))
        AddColumn(c.caption, c.width, c.minWidth, c.maxWidth, c.visible,
                  c.rightAligned ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    SetSortDirection(Qt::AscendingOrder);
    // FirstVisibleColumn may find none, and max turns a negative result into column 0. Rebuilding
    // the header, as SetColumnsAvailable does, therefore also resets the sorting to ascending on
    // the first visible column.
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    CreatingHeader = false;
    DisplayStatus();
}

void TqvKLTreeQuotes::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    if (column < 0 || column >= ColumnCount())
        return;
    if (!KLQuoteChooserOffers(column, ColumnCaption(column), PricesVisible()))
        cmd = apHidden;
}

// Hides the price columns instead of removing them, which keeps the indexes of the others. They
// are also taken out of m_columnsAvailable, so a header built later no longer gets them from that
// set.
void TqvKLTreeQuotes::ApplyPriceColumnRule()
{
    if (PricesVisible())
        return;
    m_columnsAvailable -= KLQuotePriceColumns();
    for (TqvKLTreeQuotesColumn member : KLQuotePriceColumns().members()) {
        const int column = KLQuoteColumnIndex(member);
        if (column < ColumnCount())
            HideColumn(column);
    }
}

bool TqvKLTreeQuotes::ReadUserparams(int configid)
{
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    const QString section = UserparamsSection(configid);
    if (!section.isEmpty()) {
        const auto number = [&](const char *key, int last) {
            // A stored number outside the enumeration is pulled to its nearest end, so the casts
            // below give a valid member: -3 becomes 0, and 99 becomes the last member.
            return std::clamp(KLReadUserParam(section, QString::fromLatin1(key), TVariant(0)).toInt(), 0, last);
        };
        View.GroupBy = KLQuoteGroupByOfStored(KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant(0)).toInt());
        View.StoredGroupByTemplate = KLReadUserParam(section, QStringLiteral("GroupByTemplate"), TVariant(true)).toBool();
        View.FilterTemplate = TqvKLTreeFilterTemplate(number("FilterTemplate", int(klftOnlytemplates)));
        View.FilterQuoteState = TqvKLTreeQuoteFilterState(number("FilterStatus", int(klqfsUserdef)));
        View.FilterDatefield = TqvKLTreeQuoteFilterDatefield(
            number("FilterDatefield", int(TqvKLTreeQuoteFilterDatefield::klfdfAccepted)));
        // Without this reset, a stored filter equal to the current one would make SetFilterDate
        // return early, and a range such as one reckoned from an earlier day would stay in place.
        View.FilterDate = klfdDateAll; // the writer below sets the range
        SetFilterDate(TqvKLTreeFilterDate(number("FilterDate", int(klfdDateUserdefined))));
        // SetFilterDate does not touch the dates for the user-defined range, so they are read
        // here. The present dates serve as defaults when none are stored.
        if (View.FilterDate == klfdDateUserdefined) {
            View.FilterDateFrom = TDateTime(
                KLReadUserParam(section, QStringLiteral("FilterDateFrom"), TVariant(double(View.FilterDateFrom))).toDouble());
            View.FilterDateTill = TDateTime(
                KLReadUserParam(section, QStringLiteral("FilterDateTill"), TVariant(double(View.FilterDateTill))).toDouble());
        }
        SetObjectname(KLQuoteListObjectname(View.FilterTemplate));
    }
    // Runs after the base has applied the stored column view, which may have been saved with price
    // columns visible and would otherwise show them again. It also runs when there is no section
    // to read from.
    ApplyPriceColumnRule();
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvKLTreeQuotes::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    const QString section = UserparamsSection(configid);
    if (section.isEmpty())
        return true;
    // The enumerations are stored by their numbers. Inserting or reordering members would give
    // views already stored a different meaning when ReadUserparams reads them.
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant(int(View.GroupBy)));
    KLWriteUserParam(section, QStringLiteral("GroupByTemplate"), TVariant(View.StoredGroupByTemplate));
    KLWriteUserParam(section, QStringLiteral("FilterTemplate"), TVariant(int(View.FilterTemplate)));
    KLWriteUserParam(section, QStringLiteral("FilterStatus"), TVariant(int(View.FilterQuoteState)));
    KLWriteUserParam(section, QStringLiteral("FilterDateField"), TVariant(int(View.FilterDatefield)));
    KLWriteUserParam(section, QStringLiteral("FilterDate"), TVariant(int(View.FilterDate)));
    // Only a user-defined range needs its dates stored; for the other filters ReadUserparams works
    // the range out anew from the current day.
    if (View.FilterDate == klfdDateUserdefined) {
        KLWriteUserParam(section, QStringLiteral("FilterDateFrom"), TVariant(double(View.FilterDateFrom)));
        KLWriteUserParam(section, QStringLiteral("FilterDateTill"), TVariant(double(View.FilterDateTill)));
    }
    return true;
}

} // namespace kl
