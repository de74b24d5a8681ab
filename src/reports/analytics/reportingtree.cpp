/*
 * Implements what the time-entry tree and the project tree have in common as one class template
 * over a traits type, with small overloads on the type of View picking the function that fits each
 * tree. View holds the filters, grouping and columns; the statement is built from it, and the
 * resolved date range is written back into it. Each row's record lives in its node's data, and
 * lookups, selection and expansion walk the nodes and read those records.
 * CopyViewStateForStatement has to run before a statement is built and TakeStatement after it,
 * because the filter texts use the dates and totals they leave behind. Changes to rows end in
 * RecalcGroupSum so that the sums follow the rows.
 */
#include "reportingtree.h"

#include "chartcontrols.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kluserparams.h"
#include "objectnames.h"
#include "userfieldcaptions.h"
#include "usernames.h"

#include "kl_clock.h"

#include <QSet>

namespace kl {

namespace rr = reportingrights;

namespace {

// ---- what differs between the twins, chosen by the state's type

const auto &columnsOf(const TKLReportingState &) { return KLReportingColumns(); }
const auto &columnsOf(const TKLReportingAnalyticsState &) { return KLReportingAnalyticsColumns(); }

// The result is a plain number that chooserItem turns into a menu state: 1 is shown disabled, 2 is
// left out, anything else is a normal entry.
int chooserItemOf(const TKLReportingState &, int column, const TKLReportingLook &look)
{
    return KLReportingColumnChooserItem(column, look);
}
int chooserItemOf(const TKLReportingAnalyticsState &, int column, const TKLReportingLook &look)
{
    return KLReportingAnalyticsColumnChooserItem(column, look);
}

// The reader is a callback taking a key and its default, so the settings section is chosen by the
// caller. Today is handed in rather than fetched, which keeps the date the same as the one the
// tree uses elsewhere.
void readSettings(const TKLReportingSettingReader &read, TKLReportingState &s, TDateTime today)
{
    KLReportingReadSettings(read, s, today);
}
void readSettings(const TKLReportingSettingReader &read, TKLReportingAnalyticsState &s, TDateTime today)
{
    KLReportingAnalyticsReadSettings(read, s, today);
}
void writeSettings(const TKLReportingSettingWriter &write, const TKLReportingState &s)
{
    KLReportingWriteSettings(write, s);
}
void writeSettings(const TKLReportingSettingWriter &write, const TKLReportingAnalyticsState &s)
{
    KLReportingAnalyticsWriteSettings(write, s);
}

// Cuts the column set down to what the look permits. It has to follow readSettings, which can
// bring back columns stored under a different look.
void allowColumns(TKLReportingState &s, const TKLReportingLook &look)
{
    s.ColumnsAvailable = KLReportingColumnsAllowed(s.ColumnsAvailable, look);
}
void allowColumns(TKLReportingAnalyticsState &s, const TKLReportingLook &look)
{
    s.ColumnsAvailable = KLReportingAnalyticsColumnsAllowed(s.ColumnsAvailable, look);
}

QString groupByTextOf(const TKLReportingState &s, const QStringList &captions)
{
    return KLReportingGroupByText(s.GroupBy, captions);
}
QString groupByTextOf(const TKLReportingAnalyticsState &s, const QStringList &captions)
{
    return KLReportingAnalyticsGroupByText(s.GroupBy, captions);
}
QString sumupTextOf(const TKLReportingState &s) { return KLReportingSumupModeText(s.SumUpMode); }
QString sumupTextOf(const TKLReportingAnalyticsState &s) { return KLReportingAnalyticsSumupModeText(s.SumUpMode); }

// The time-entry tree's text comes from the filter alone. The project tree's also takes the
// smallest and largest timestamp from Totals, so it can change with the rows read while the filter
// stays the same.
QString dateTextOf(const TKLReportingState &s, const TKLReportingTotals &) { return KLReportingFilterDateText(s); }
QString dateTextOf(const TKLReportingAnalyticsState &s, const TKLReportingTotals &t)
{
    return KLReportingAnalyticsFilterDateText(s, t.MinTimestamp, t.MaxTimestamp);
}

// The argument serves only to select the overload by its type; its value is not looked at.
constexpr bool isProjectTree(const TKLReportingState &) { return false; }
constexpr bool isProjectTree(const TKLReportingAnalyticsState &) { return true; }

TAddPopupItemType chooserItem(int item) { return item == 1 ? apDisabled : item == 2 ? apHidden : apNormal; }

// Empty parts are kept by the split, so a caption's position still identifies its field: "A\n\nC"
// gives three entries with an empty second one. A failed read gives an empty list.
QStringList readUserfieldCaptions()
{
    QString text;
    if (!KLReadUserfieldsProjects(text))
        return {};
    return text.split(u'\n');
}

} // namespace

// ---- construction

template <typename T>
TqvKLReportingTree<T>::TqvKLReportingTree(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetObjectname(QStringLiteral("Summen"));
    // Lets a read count as successful without a master key; the time-entry tree's Read otherwise
    // returns false when MasterKeySet does.
    SetDisplayDataWithoutMaster(true);
    VisibilityCheckRightAll = QString::fromUtf16(rr::VisibleAll);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(rr::VisibleWorkgroup);
    VisibilityCheckRightInChargeOfProject = QString::fromUtf16(rr::VisibleInChargeOfProject);
    VisibilityCheckRightInChargeOfWorkgroupUsers = QString::fromUtf16(rr::VisibleLeaderUsers);
    // Read once per tree, here; GroupByText works from this copy and does not go back to the
    // store.
    m_userfieldCaptions = readUserfieldCaptions();
}

template <typename T>
TqvKLReportingTree<T>::~TqvKLReportingTree() = default;

// The pointer form of any_cast gives null instead of throwing when the node holds no record of
// this type. Callers therefore test the result before using it.
template <typename T>
auto TqvKLReportingTree<T>::RecOf(const TVirtualNode *node) -> const Rec *
{
    return node ? std::any_cast<Rec>(&node->data) : nullptr;
}

template <typename T>
auto TqvKLReportingTree<T>::RecOf(TVirtualNode *node) -> Rec *
{
    return node ? std::any_cast<Rec>(&node->data) : nullptr;
}

template <typename T>
PVirtualNode TqvKLReportingTree<T>::AddRecordNode(PVirtualNode parent, Rec rec)
{
    // the texts come from the record when they are shown (the tree's cell rules)
    PVirtualNode node = AddNodeTextsOnDemand(parent, T::ItemKey(rec), int(rec.Nodetype));
    // The back pointer is set before the move, so the stored record already knows its node. After
    // the move rec must not be read again; its key and type were taken above.
    rec.node = node;
    node->data = std::move(rec);
    return node;
}

// ---- properties

template <typename T>
void TqvKLReportingTree<T>::SetColumnsAvailable(const typename State::ColumnsType &value)
{
    if (value == View.ColumnsAvailable)
        return;
    // Before initialization the value is only stored, and the header picks it up when it is built.
    // Later a change rebuilds the whole header, which also resets the sort column.
    View.ColumnsAvailable = value;
    if (IsInitialized())
        CreateHeader();
}

template <typename T>
void TqvKLReportingTree<T>::SetFilterDate(TqvKLTreeFilterDate value)
{
    KLReportingSetFilterDate(View, value, Today());
}

template <typename T>
void TqvKLReportingTree<T>::SetMasterClient_Nr(const QString &value)
{
    if (value == View.MasterClient_Nr)
        return;
    // Stored before the read, since the statement is built from View. The current row's key is
    // passed on so the read can return to it; when no reread is wanted, the new master takes
    // effect with the next read.
    View.MasterClient_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedReportItem_Nr());
}

template <typename T>
void TqvKLReportingTree<T>::SetMasterProject_Nr(const QString &value)
{
    if (value == View.MasterProject_Nr)
        return;
    View.MasterProject_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedReportItem_Nr());
}

// Each master value may be a list separated by semicolons, and only its first entry is tested: for
// "K1;K2" that is K1, with surrounding blanks removed. One usable key, client or project, is
// enough.
template <typename T>
bool TqvKLReportingTree<T>::MasterKeySet() const
{
    const auto startsWithKey = [](const QString &list) {
        return KLIsGuidKeyText(list.section(u';', 0, 0).trimmed());
    };
    return startsWithKey(View.MasterClient_Nr) || startsWithKey(View.MasterProject_Nr);
}

// Brings the widget's own visibility and sorting into View, from which the statement is built. A
// visibility mode not yet initialized is read as klvmAll.
template <typename T>
void TqvKLReportingTree<T>::CopyViewStateForStatement()
{
    View.Visibilitymode = Visibilitymode() == klvmNotInitialized ? klvmAll : Visibilitymode();
    View.SortColumn = SortColumn();
    View.SortDescending = SortDirection() == Qt::DescendingOrder;
}

// The date range is the one the statement really used, so texts built from View agree with the
// rows. Totals start afresh because they belong to the rows of one statement, and SQL_params must
// be kept together with the returned text.
template <typename T>
QString TqvKLReportingTree<T>::TakeStatement(const TKLReportingStatement &statement)
{
    View.FilterDateFrom = statement.dateFrom;
    View.FilterDateTill = statement.dateTill;
    Totals = TKLReportingTotals();
    SQL_params = statement.params;
    return statement.sql;
}

template <typename T>
void TqvKLReportingTree<T>::SelectKeyAfterRead(const QString &guid_nr)
{
    if (HasOption(klopDontSelectNodeAfterRead))
        return;
    // An unknown or empty key leaves the focus where it is. Only if nothing is focused and exactly
    // one row has a key is the first node focused.
    if (PVirtualNode node = FindNodeByNr(guid_nr))
        SetFocusedNode(node);
    if (!FocusedNode() && Count() == 1)
        SetFocusedNode(GetFirst());
}

template <typename T>
TqvKLChart3D *TqvKLReportingTree<T>::Chart() const
{
    return m_chart;
}

template <typename T>
void TqvKLReportingTree<T>::SetChart(TqvKLChart3D *chart)
{
    m_chart = chart;
}

// Asked anew on each call and not cached, so a change of rights or session shows at the next
// header, menu or settings read. A set provider replaces the session entirely.
template <typename T>
TKLReportingLook TqvKLReportingTree<T>::Look() const
{
    return LookProvider ? LookProvider() : KLReportingLookFromSession();
}

template <typename T>
TDateTime TqvKLReportingTree<T>::Today() const
{
    // The qualification is needed: a bare Today() would find this member and call itself without
    // end.
    return kl::Today();
}

// ---- texts

template <typename T>
QString TqvKLReportingTree<T>::FilterBookingArchiveText() const
{
    return View.FilterBookingArchive_Nr.isEmpty() ? QString() : KLGetBookingarchiveText(View.FilterBookingArchive_Nr);
}

template <typename T>
QString TqvKLReportingTree<T>::FilterStatusText() const
{
    return KLReportingFilterStatusText(View.FilterStatus);
}

template <typename T>
QString TqvKLReportingTree<T>::FilterDateText() const
{
    return dateTextOf(View, Totals);
}

template <typename T>
QString TqvKLReportingTree<T>::FilterAccountmodeText() const
{
    return KLReportingFilterAccountmodeText(View.FilterAccountMode);
}

template <typename T>
QString TqvKLReportingTree<T>::FilterTimestampStateText() const
{
    return KLReportingFilterTimestampStateText(View.FilterTimestampState);
}

template <typename T>
QString TqvKLReportingTree<T>::FilterCurrencyText() const
{
    return KLReportingFilterCurrencyText(View.FilterCurrency);
}

template <typename T>
QString TqvKLReportingTree<T>::GroupByText() const
{
    return groupByTextOf(View, m_userfieldCaptions);
}

template <typename T>
QString TqvKLReportingTree<T>::SumupModeText() const
{
    return sumupTextOf(View);
}

template <typename T>
QString TqvKLReportingTree<T>::GetFilterTextSimple()
{
    View.Visibilitymode = Visibilitymode();
    TKLReportingNames names;
    // A provider replaces all the lookups, including the single-user flag. The currency text is
    // filled in after the branch, so it comes from the tree's own filter in both cases.
    if (NamesProvider) {
        names = NamesProvider();
    } else {
        names.projectText = [](const QString &key) { return KLGetProjectname(key, false, true); };
        names.clientName = [](const QString &key) { return KLGetClientname(key); };
        names.workgroupName = [](const QString &key) { return KLGetWorkgroupname(key); };
        names.userNames = [](const QString &keys) { return KLGetUsername(keys); };
        names.userWorkgroupsText = [] { return KLGetUserWorkgroupsText(); };
        names.singleUser = Look().singleUser;
    }
    names.currencyText = FilterCurrencyText();
    return KLReportingFilterTextSimple(View, isProjectTree(View), FilterDateText(), names);
}

template <typename T>
bool TqvKLReportingTree<T>::HasFilter()
{
    return KLReportingHasFilter(View);
}

// ---- find, count, delete

template <typename T>
int TqvKLReportingTree<T>::Count() const
{
    // Counts by key, not by node type, so lines without a report-item key are left out;
    // CountByNodeType is the one that goes by type.
    int count = 0;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const Rec *r = RecOf(n); r && !T::ItemKey(*r).isEmpty())
            ++count;
    return count;
}

template <typename T>
PVirtualNode TqvKLReportingTree<T>::FindByNodeType(NodeType type) const
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const Rec *r = RecOf(n); r && r->Nodetype == type)
            return n;
    return nullptr;
}

template <typename T>
auto TqvKLReportingTree<T>::FindDataByNodeType(NodeType type) const -> Rec *
{
    return RecOf(FindByNodeType(type));
}

template <typename T>
int TqvKLReportingTree<T>::CountByNodeType(NodeType type) const
{
    int count = 0;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const Rec *r = RecOf(n); r && r->Nodetype == type)
            ++count;
    return count;
}

template <typename T>
auto TqvKLReportingTree<T>::FindByNr(const QString &key) const -> Rec *
{
    return RecOf(FindNodeByNr(key));
}

// Only nodes whose type is the enumeration's zero value can match, so a line of another type
// carrying the same key is passed over. An empty key finds nothing; otherwise it would hit the
// first such row without a key.
template <typename T>
PVirtualNode TqvKLReportingTree<T>::FindNodeByNr(const QString &key) const
{
    if (key.isEmpty())
        return nullptr;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const Rec *r = RecOf(n); r && r->Nodetype == NodeType(0) && T::ItemKey(*r) == key)
            return n;
    return nullptr;
}

template <typename T>
bool TqvKLReportingTree<T>::DeleteNodeByNr(const QString &key)
{
    PVirtualNode node = FindNodeByNr(key);
    if (!node)
        return false;
    DeleteNodeAndFocusNext(node, true);
    RecalcGroupSum();
    return true;
}

template <typename T>
bool TqvKLReportingTree<T>::DeleteNodeByProjectNr(const QString &project_nr)
{
    if (project_nr.isEmpty())
        return false;
    // Collected first: removing a row also removes the groups it leaves empty.
    std::vector<PVirtualNode> rows;
    // Collected from the bottom up and deleted in that order: matches at positions 2, 5 and 7 go
    // as 7, 5, 2. One project can have several rows, so the search does not stop at the first.
    for (PVirtualNode n = GetLast(); n; n = GetPrevious(n))
        if (const Rec *r = RecOf(n); r && r->Nodetype == NodeType(0) && r->project_nr == project_nr)
            rows.push_back(n);
    for (PVirtualNode n : rows)
        DeleteNodeAndFocusNext(n, true);
    const bool removed = !rows.empty();
    // The sums are computed once after the last deletion, and not at all when no row matched.
    if (removed)
        RecalcGroupSum();
    return removed;
}

// ---- selection

template <typename T>
auto TqvKLReportingTree<T>::SelectedData() const -> const Rec *
{
    // This is the focused line, which need not be a report row: a group or footer line has a
    // record too. Its keys may then be empty, and with no focus the result is null.
    return RecOf(FocusedNode());
}

template <typename T>
QString TqvKLReportingTree<T>::SelectedReportItem_Nr() const
{
    const Rec *r = SelectedData();
    return r ? T::ItemKey(*r) : QString();
}

template <typename T>
void TqvKLReportingTree<T>::SetSelectedReportItem_Nr(const QString &key)
{
    if (PVirtualNode node = FindNodeByNr(key); node && FocusedNode() != node) {
        SetFocusedNode(node);
        SetSelected(node, true);
    }
    // Sent even when the key was not found or its row already had the focus, so listeners and
    // buttons are refreshed on every call.
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

template <typename T>
QString TqvKLReportingTree<T>::SelectedListReportItem_Nr() const
{
    // Keys come in tree order, not in the order of selection, and are joined like "K1;K2". Other
    // selected lines are skipped; with no selected row the result is empty.
    QStringList keys;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const Rec *r = RecOf(n); r && r->Nodetype == NodeType(0) && Selected(n))
            keys << T::ItemKey(*r);
    return keys.join(u';');
}

template <typename T>
int TqvKLReportingTree<T>::SelectedReportItemCount() const
{
    int count = 0;
    for (PVirtualNode node : SelectedNodes())
        if (const Rec *r = RecOf(node); r && r->Nodetype == NodeType(0))
            ++count;
    return count;
}

template <typename T>
QString TqvKLReportingTree<T>::SelectedObjecttext() const
{
    const Rec *r = SelectedData();
    return r ? r->projectname : QString();
}

template <typename T>
QString TqvKLReportingTree<T>::SelectedProject_Nr() const
{
    const Rec *r = SelectedData();
    // A row without its own project key falls back to its parent project's key, which may be empty
    // as well.
    return !r ? QString() : r->project_nr.isEmpty() ? r->parent_project_nr : r->project_nr;
}

template <typename T>
QString TqvKLReportingTree<T>::SelectedClient_Nr() const
{
    const Rec *r = SelectedData();
    return r ? r->client_nr : QString();
}

template <typename T>
QString TqvKLReportingTree<T>::SelectedUser_Nr() const
{
    const Rec *r = SelectedData();
    return r ? r->user_nr : QString();
}

// ---- header and settings

template <typename T>
void TqvKLReportingTree<T>::CreateHeader()
{
    using Column = typename State::ColumnsType::value_type;
    // The look is taken once, so all columns of one header are judged by the same rights.
    const TKLReportingLook look = Look();
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    // Every column of the table is added, with the ones not chosen or not allowed merely hidden. A
    // column's index thus equals its place in the table, which ReadUserparams relies on when it
    // hides columns by index.
    for (const TKLReportingColumnDef &c : columnsOf(View))
        AddColumn(QString::fromUtf8(c.caption), c.width, c.minWidth, c.maxWidth,
                  View.ColumnsAvailable.contains(Column(c.member)) && KLReportingColumnAllowed(c, look), c.alignment);
    // With no visible column a negative index is raised to 0, so sorting always has a column to
    // refer to.
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    ScaleColumnWidths();
    CreatingHeader = false;
    DisplayStatus();
}

template <typename T>
void TqvKLReportingTree<T>::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    cmd = chooserItem(chooserItemOf(View, column, Look()));
}

template <typename T>
bool TqvKLReportingTree<T>::ReadUserparams(int configid)
{
    // A user whose store holds nothing yet keeps the constructor's defaults.
    QStringList sections;
    KLReadUserParamSections(sections);
    if (sections.isEmpty() || !TqvKLCustomTree::ReadUserparams(configid))
        return false;
    // The base class has read its part by now; the tree's own values come from the same section
    // into View, each with a default for a missing key.
    const QString sectionName = UserparamsSection(configid);
    readSettings([&](const QString &key, const TVariant &def) { return KLReadUserParam(sectionName, key, def); },
                 View, Today());
    const TKLReportingLook look = Look();
    allowColumns(View, look);
    const auto &columns = columnsOf(View);
    // Only hides, never shows: a column the look forbids stays out of sight even if the stored
    // settings had it visible. The second bound covers a header that has fewer columns than the
    // table, or none yet.
    for (int c = 0; c < int(std::size(columns)) && c < ColumnCount(); ++c)
        if (!KLReportingColumnAllowed(columns[c], look))
            SetColumnVisible(c, false);
    Q_EMIT OnAfterReadUserparams();
    return true;
}

template <typename T>
bool TqvKLReportingTree<T>::WriteUserparams(const QString &settingsname, int configid)
{
    // The base class writes first, and its failure stops the tree's own values from being written.
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    const QString sectionName = UserparamsSection(configid);
    writeSettings([&](const QString &key, const TVariant &v) { KLWriteUserParam(sectionName, key, v); }, View);
    return true;
}

// ---- expansion state

template <typename T>
void TqvKLReportingTree<T>::SaveExpansionState(QStringList &list)
{
    const Rec *focus = SelectedData();
    const QString focusKey = focus ? T::ItemKey(*focus) : QString();
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const Rec *r = RecOf(n);
        if (!r)
            continue;
        // project key, else report-item key, else group key
        const QString key = !r->project_nr.isEmpty() ? r->project_nr
                            : !T::ItemKey(*r).isEmpty() ? T::ItemKey(*r)
                                                        : r->groupby;
        // An expanded line is stored under the key chosen above; one without any key cannot be
        // found again and is dropped. The focused row is stored even when collapsed. A row with
        // project P1 and item key I1 is stored as P1, not I1.
        const bool expandedWithKey = Expanded(n) && !key.isEmpty();
        const bool focusedRow = !focusKey.isEmpty() && T::ItemKey(*r) == focusKey;
        if (expandedWithKey || focusedRow)
            list << key;
    }
}

template <typename T>
void TqvKLReportingTree<T>::RestoreExpansionState(const QStringList &given)
{
    // An empty argument means the state stored in the tree; if that is empty too, nothing changes.
    // Lines not in the list are left as they are, not collapsed.
    const QStringList list = given.isEmpty() ? StoredExpansionState() : given;
    if (list.isEmpty())
        return;
    const QSet<QString> keys(list.begin(), list.end());
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const Rec *r = RecOf(n);
        if (!r)
            continue;
        // The list does not say which kind of key an entry is, so all three are tried and the
        // first hit is enough. Taking the address requires ItemKey to return a reference into the
        // record, not a temporary.
        for (const QString *key : {&r->project_nr, &T::ItemKey(*r), &r->groupby})
            if (!key->isEmpty() && keys.contains(*key)) {
                SetExpanded(n, true);
                break;
            }
    }
}

// ---- item changes

template <typename T>
void TqvKLReportingTree<T>::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                        const QString &, const TKLItemChangedReceiver *)
{
    // A change already handled is ignored, and so is one that arrives while the tree or its window
    // is hidden. Such a tree does not catch up from here; it shows the change after its next read.
    if (itemstate == klicsHandled || !IsInitialized() || !isVisible() || !window()->isVisible())
        return;
    // Of the project changes only a deletion matters here, and it takes out all rows of that
    // project.
    if (itemtype == klitProject) {
        if (itemstate == klicsDelete)
            DeleteNodeByProjectNr(guid_nr);
        return;
    }
    if (itemtype != klitProjectItem)
        return;
    switch (itemstate) {
    case klicsRereadList: Read(); break;
    case klicsGoto:
        ClearSelection();
        SetSelectedReportItem_Nr(guid_nr);
        break;
    case klicsDelete: DeleteNodeByNr(guid_nr); break;
    case klicsDisplayStatus: DisplayStatus(); break;
    default:
        // The entry is merged in and the tree sorted again. klicsUpdateAndSelect clears the
        // selection and selects the entry, klicsUpdateAndKeepSelection does neither, and the
        // remaining states clear it without selecting.
        AddReportItemEntry(guid_nr, true, itemstate != klicsUpdateAndKeepSelection, itemstate == klicsUpdateAndSelect);
        break;
    }
}

// ---- the plain hooks

template <typename T>
PVirtualNode TqvKLReportingTree<T>::AddItem(Rec rec)
{
    // Without a parent the record becomes a line at the top level, outside any group.
    return AddRecordNode(nullptr, std::move(rec));
}

template <typename T>
void TqvKLReportingTree<T>::RecalcGroupSum()
{
    // Computes nothing itself and only notifies whoever has set the callback; an unset callback is
    // skipped.
    if (OnOnAfterRecalcGroupSum)
        OnOnAfterRecalcGroupSum();
}

template <typename T>
bool TqvKLReportingTree<T>::HasBookingArchiveItems() const
{
    return false;
}

template <typename T>
bool TqvKLReportingTree<T>::ExportToFile(TKLExportmode, QString &, bool)
{
    return false;
}

template <typename T>
bool TqvKLReportingTree<T>::Print(const QString &, bool)
{
    return false;
}

// The member bodies are visible only in this source, so the two trees' versions have to be
// generated here. A further traits type would need its own line, and one for DisplayStatus in
// reportingstatus.cpp.
template class TqvKLReportingTree<TKLReportingTreeTraits>;
template class TqvKLReportingTree<TKLReportingAnalyticsTreeTraits>;

// ---- the two trees

TqvKLTreeReporting::TqvKLTreeReporting(QWidget *parent) : TqvKLReportingTree(parent) { InstallCells(); }
TqvKLTreeReporting::~TqvKLTreeReporting() = default;
// Makes a tree of the same kind with a fresh state; filters and rows are not carried over. The
// given parent owns it by Qt's rules, and without one the caller must delete it.
TqvKLCustomTree *TqvKLTreeReporting::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeReporting(parentcontrol);
}

TqvKLTreeReportingAnalytics::TqvKLTreeReportingAnalytics(QWidget *parent) : TqvKLReportingTree(parent)
{
    // Called from the concrete tree's constructor, when the shared part with its captions and
    // rights is already set up.
    InstallCells();
}
TqvKLTreeReportingAnalytics::~TqvKLTreeReportingAnalytics() = default;
TqvKLCustomTree *TqvKLTreeReportingAnalytics::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeReportingAnalytics(parentcontrol);
}

} // namespace kl
