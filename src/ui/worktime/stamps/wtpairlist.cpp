// The stamp-pair list: construction, reading, grouping, sums, finders,
// selection, expansion, user parameters and the reaction to broadcasts.
#include "wtpairlist.h"

#include "wtpairmodel.h"
#include "wtlistshared.h"

#include "wtemploymentcheck.h"
#include "wtstamplist.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "kluserparams.h"
#include "klcurrentuser.h"
#include "rightsfilters.h"
#include "timetexts.h"
#include "tokens.h"
#include "rights.h"
#include "usernames.h"

#include <QSet>

#include <algorithm>

namespace kl {

namespace {

// Without a loaded configuration durations are not shown as decimals.
bool durationsDecimal()
{
    const TConfiguration *cfg = KLConfiguration();
    return cfg && cfg->WTDurationdisplaymode == wtddmDecimal;
}

} // namespace

// Sets the defaults that hold until ReadUserparams replaces them: the available columns, the date
// filter option, no grouping and the rights that decide whose stamps are visible. The decimal
// option is taken from the configuration here and again with each reading of the parameters, so a
// changed setting is picked up.
TqvWTTreeWorktimestampPairs::TqvWTTreeWorktimestampPairs(QWidget *parent)
    : TqvWTCustomList(parent), FWorktimestamps(std::make_unique<TWTWorktimestamps>())
{
    FColumnsAvailable = {wtwtspDate,       wtwtspFromTime, wtwtspTillTime, wtwtspDuration, wtwtspStampMode,
                         wtwtspManualEntry, wtwtspUsername, wtwtspWorkplace, wtwtspComment};
    OptionsExt = {wtoewtspShowDateFilter};
    if (durationsDecimal())
        OptionsExt.include(wtoewtspDisplayTimesDecimal);
    FGroupBy = wtgbwtspNone;
    VisibilityCheckRightAll = QStringLiteral("{A402CB0A-8608-4F39-9E64-854B5C5D87B2}");
    VisibilityCheckRightWorkgroup = QStringLiteral("{4EE64B4C-5DD3-4D68-9CF9-E26B7EB140E7}");
    VisibilityCheckRightInChargeOfWorkgroupUsers = QStringLiteral("{F9B4E454-D628-4E23-A735-1265071480A5}");
    SetObjectname(QStringLiteral("Arbeitszeitstempel"));
    InstallPairDelegate();
}

TqvWTTreeWorktimestampPairs::~TqvWTTreeWorktimestampPairs() = default;

// An unset bound becomes 1 January 1900, and ReadTill answers 31 December 2999, so the database
// read gets a closed range even without a date filter.
TDateTime TqvWTTreeWorktimestampPairs::ReadFrom() const
{
    return FilterDateFrom > 0 ? FilterDateFrom : EncodeDate(1900, 1, 1);
}

TDateTime TqvWTTreeWorktimestampPairs::ReadTill() const
{
    return FilterDateTill > 0 ? FilterDateTill : EncodeDate(2999, 12, 31);
}

void TqvWTTreeWorktimestampPairs::LoadedPairs()
{
    Loaded();
    FColumnsAvailable.exclude(wtwtspStampDevice);
}

void TqvWTTreeWorktimestampPairs::Initialize(int settingsid)
{
    InitializeCommands();
    TqvKLCustomTree::Initialize(settingsid);
}

// The base class has to succeed first; without it none of the list's own settings are touched.
// This only sets filter, grouping and columns, so the rows change with the next Read.
bool TqvWTTreeWorktimestampPairs::ReadUserparams(int configid)
{
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    FilterText = KLReadUserParam(section, QStringLiteral("FilterText"), TVariant::fromUnicodeString(QString())).toString();
    FilterStatus = wtfswtspAll;
    SetGroupBy(WTPairGroupByFromSetting(
        KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(0)).toString()));
    WTReadDateFilterSettings(
        section, [this](TqvKLTreeFilterDate f) { SetFilterDate(f); }, [this] { return FFilterDate; }, FilterDateFrom,
        FilterDateTill);
    // Both branches are needed, because the option may still be set from an earlier configuration.
    if (durationsDecimal())
        OptionsExt.include(wtoewtspDisplayTimesDecimal);
    else
        OptionsExt.exclude(wtoewtspDisplayTimesDecimal);
    // With a single user the name tells nothing, and with anonymised employees it must not show.
    // Taking the column out of the available set does not hide one that already exists, hence the
    // extra HideColumn; the comparison with ColumnCount guards against a header that does not have
    // it yet.
    if (KLIsSingleUser() || KLAnonymizeEmployees()) {
        FColumnsAvailable.exclude(wtwtspUsername);
        if (wtwtspUsername < ColumnCount())
            HideColumn(wtwtspUsername);
    }
    FColumnsAvailable.exclude(wtwtspStampDevice);
    if (wtwtspStampDevice < ColumnCount())
        HideColumn(wtwtspStampDevice);
    Q_EMIT OnAfterReadUserparams();
    return true;
}

// Writes the keys that ReadUserparams reads, in the same section, so a renamed key has to change
// in both methods.
bool TqvWTTreeWorktimestampPairs::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    KLWriteUserParam(section, QStringLiteral("FilterText"), TVariant::fromUnicodeString(FilterText));
    KLWriteUserParam(section, QStringLiteral("FilterStatus"), TVariant::fromInteger(int(FilterStatus)));
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(GroupBy())));
    WTWriteDateFilterSettings(section, FFilterDate, FilterDateFrom, FilterDateTill);
    return true;
}

// ---- reading ---------------------------------------------------------------------------

bool TqvWTTreeWorktimestampPairs::Read(const QString &Guid_Nr)
{
    if (KLCurrentUser().userNr.isEmpty())
        return false;
    if (!IsInitialized())
        Initialize();
    // From here each way out passes through DoAfterRead or FinishRead, also when there is no
    // employee to show.
    DoBeforeRead();
    const QStringList users = WTMasterUserKeys(MasterUser_Nr);
    // Only the first key decides whether there is a usable master. Without one the list is
    // emptied, so the rows of the previous employee do not stay visible.
    if ((users.isEmpty() || !KLIsGuidKeyText(users.first())) && !DisplayDataWithoutMaster()) {
        ClearPairs();
        DisplayStatus();
        DoAfterRead();
        return false;
    }
    // Expansion, selected key and the list of open nodes must be taken before ClearPairs, which
    // removes the nodes they are read from.
    const bool allexpanded = AreAllNodesExpanded();
    QString selectkey = Guid_Nr;
    if (selectkey.isEmpty())
        selectkey = SelectedWorktimestamp_Pair_Nr();
    StartLoadingProgress();
    FUsernames.clear();
    FWorkplaceNames.clear();
    QStringList expansion;
    SaveExpansionState(expansion);
    ClearPairs();
    // groupkey and groupnode live across all employees of the read, so that consecutive pairs of
    // one group are hung under the same node without a search.
    ReadRowsInBulk(expansion, allexpanded, false, [&](TWTReadCounter &counter) {
        QString groupkey;
        PVirtualNode groupnode = nullptr;
        for (const QString &user : users) {
            // a key that is no key reads nothing
            if (!KLIsGuidKeyText(user))
                continue;
            if (!FWorktimestamps->ReadFromDatabase(user, ReadFrom(), ReadTill(), false, false))
                continue;
            const int paircount = int(FWorktimestamps->WorktimestampPairs.size());
            counter.Resume();
            for (const auto &pair : FWorktimestamps->WorktimestampPairs) {
                if (!counter.Next(paircount))
                    break;
                // Upper case on both sides makes the comment filter ignore case: "arzt" becomes
                // "*ARZT*" and finds "Termin beim Arzt".
                if (!FilterText.isEmpty() &&
                    !MatchWildcard(pair->comment.toUpper(), QStringLiteral("*%1*").arg(FilterText.toUpper())))
                    continue;
                AddItem(pair.get(), groupkey, false, groupnode);
            }
        }
    });
    // Can only run after the rows are back, since it looks the pair up in the tree. A lone row is
    // focused when nothing else is.
    SetSelectedWorktimestamp_Pair_Nr(selectkey);
    if (!SelectedData() && Count() == 1)
        SetFocusedNode(GetFirst());
    FinishRead();
    return true;
}

// The texts are applied after the record is in place, because ApplyNodeTexts reads it from the
// node.
void TqvWTTreeWorktimestampPairs::AddFooterNode()
{
    PVirtualNode footer = AddNode(nullptr, QString(), int(ntwtspFooter));
    TWorktimestampPairRec rec = WTPairFooterRec();
    rec.node = footer;
    footer->data = std::move(rec);
    ApplyNodeTexts(footer);
}

// Takes the clock once, so that nodes drawn with the same context agree on the length of a running
// pair. FirstVisibleColumn may answer below 0; column 0 is used then.
TWTPairDisplayContext TqvWTTreeWorktimestampPairs::DisplayContext() const
{
    TWTPairDisplayContext ctx;
    ctx.now = Now();
    ctx.decimal = OptionsExt.contains(wtoewtspDisplayTimesDecimal);
    const int first = FirstVisibleColumn();
    ctx.firstvisiblecolumn = first < 0 ? 0 : first;
    return ctx;
}

void TqvWTTreeWorktimestampPairs::ApplyNodeTexts(PVirtualNode node)
{
    ApplyNodeTexts(node, DisplayContext());
}

// The one place where a record becomes visible: it rebuilds texts and icons from the record, so
// any change to a record needs this call afterwards. Loops should pass one context instead of
// using the short form, which builds a new one for each node.
void TqvWTTreeWorktimestampPairs::ApplyNodeTexts(PVirtualNode node, const TWTPairDisplayContext &ctx)
{
    TWorktimestampPairRec *rec = Rec(node);
    if (!rec)
        return;
    // Changes the record itself and has to come before the texts, which would otherwise show the
    // former go time.
    WTPairRefreshRunningGo(*rec, ctx.now);
    node->texts = WTPairCellTexts(*rec, ctx);
    node->imageIndexes.clear();
    for (int c = 0; c < node->texts.size(); ++c)
        node->imageIndexes.append(WTPairIcon(*rec, c, ctx.firstvisiblecolumn, 0));
    // During a bulk read the model is not told about single nodes.
    if (!Model()->inBulk())
        Model()->nodeChanged(node);
}

// Searches the top level alone, as groups are added without a parent. The three node types keep
// the footer and ungrouped pairs from being taken for a group with the same key.
PVirtualNode TqvWTTreeWorktimestampPairs::FindGroupNode(const QString &groupkey) const
{
    for (const auto &c : Model()->root()->children) {
        const TWorktimestampPairRec *r = Rec(c.get());
        if (r && (r->Nodetype == ntwtspMasterGroup || r->Nodetype == ntwtspUser || r->Nodetype == ntwtspWorkplace) &&
            r->groupby == groupkey)
            return c.get();
    }
    return nullptr;
}

// Walks the whole tree, so the pair is found under any group. An empty key returns at once.
PVirtualNode TqvWTTreeWorktimestampPairs::FindPairNode(const QString &pair_nr) const
{
    if (IsGUIDEmpty(pair_nr))
        return nullptr;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TWorktimestampPairRec *r = Rec(n);
        if (r && r->Nodetype == ntwtspWorktimestamp && KLSameKey(r->worktimestamp_pair_nr, pair_nr))
            return n;
    }
    return nullptr;
}

namespace {
// The name of a key, looked up once per read; none for an absent key.
template <typename Lookup> QString cachedName(QHash<QString, QString> &cache, const QString &key, Lookup lookup)
{
    // An absent key is not put into the cache, so it does not use up an index in CachedUsername.
    if (!IsGUIDSet(key))
        return QString();
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, lookup(key));
    return it.value();
}
} // namespace

// The index is the size of the cache before the new name goes in: the first employee gets 0, the
// second 1. For a key already cached it is ignored, so an employee keeps his letter until the
// cache is cleared.
QString TqvWTTreeWorktimestampPairs::CachedUsername(const QString &user_nr)
{
    // Anonymised, every employee of the read gets a letter of his own.
    const int index = int(FUsernames.size());
    return cachedName(FUsernames, user_nr, [index](const QString &key) {
        return KLAnonymizeEmployees() ? KLGetAnonymousUsername(QString(), index) : KLGetUsernameCached(key);
    });
}

QString TqvWTTreeWorktimestampPairs::CachedWorkplaceName(const QString &workplace_nr)
{
    return cachedName(FWorkplaceNames, workplace_nr, [](const QString &key) { return GetWorkplaceName(key); });
}

// Adds or replaces the node of one pair. In a full read groupkey and groupnode carry the current
// group from call to call; with singleitem they are worked out afresh from the tree, and an
// existing node of the pair is used again. Returns null only for a null pair.
PVirtualNode TqvWTTreeWorktimestampPairs::AddItem(const TWTWorktimestampPair *pair, QString &groupkey, bool singleitem,
                                                  PVirtualNode &groupnode)
{
    if (!pair)
        return nullptr;
    TWorktimestampPairRec rec =
        WTPairRecOf(*pair, CachedUsername(pair->user_nr), CachedWorkplaceName(pair->workplace_nr));
    const TWTPairGroup group = WTPairGroupOf(GroupBy(), rec);
    PVirtualNode result = nullptr;
    // When the group already exists, its key is set too, so the test below sees a match and keeps
    // it. When it does not, the cleared key and null node lead to the creation of a group.
    if (singleitem) {
        result = FindPairNode(pair->worktimestamp_pair_nr);
        groupnode = group.none ? nullptr : FindGroupNode(group.key);
        if (groupnode)
            groupkey = group.key;
        else
            groupkey.clear();
    }
    if (group.none) {
        groupnode = nullptr;
    } else if (group.key != groupkey || !groupnode) {
        // A new key starts a group. For pairs with keys A, B, A the third goes back to the first
        // group if group.reuse is set, and opens a third group if not.
        groupkey = group.key;
        groupnode = group.reuse ? FindGroupNode(group.key) : nullptr;
        if (!groupnode) {
            groupnode = AddNode(nullptr, QString(), int(group.kind));
            TWorktimestampPairRec grec = WTPairGroupRec(group, rec);
            grec.node = groupnode;
            groupnode->data = std::move(grec);
            ApplyNodeTexts(groupnode);
        }
    }
    if (result && NodeParent(result) != groupnode) {
        // the pair moves to its new group; groups left empty go
        PVirtualNode oldparent = NodeParent(result);
        // The focus has to be noted before the node is deleted and set again on the new one. The
        // old parent is fetched earlier for the same reason: it cannot be asked for once the node
        // is gone.
        const bool wasfocused = FocusedNode() == result;
        DeleteNode(result);
        DeleteEmptyParents(oldparent);
        result = AddNode(groupnode, pair->worktimestamp_pair_nr, int(ntwtspWorktimestamp));
        if (wasfocused)
            SetFocusedNode(result);
    } else if (!result) {
        result = AddNode(groupnode, pair->worktimestamp_pair_nr, int(ntwtspWorktimestamp));
    }
    rec.node = result;
    result->data = std::move(rec);
    ApplyNodeTexts(result);
    return result;
}

// Brings one pair up to date without reading the whole list again: the node is added, refreshed,
// moved to another group, or removed when the pair is gone or no longer matches the filter.
// Returns the node, or null when none is left. The name caches are emptied first, so changed names
// are looked up again.
PVirtualNode TqvWTTreeWorktimestampPairs::AddWorktimestampEntry(const QString &pair_nr, bool ReSort, bool ClearSel,
                                                                bool SelectItem)
{
    Q_EMIT OnBeforeRead();
    FUsernames.clear();
    FWorkplaceNames.clear();
    // The pair is looked for with its own employee: the one of its node, else
    // each master employee in turn (a whole master list is no employee key).
    QStringList candidates;
    if (const TWorktimestampPairRec *r = FindByNr(pair_nr); r && KLIsGuidKeyText(r->user_nr))
        candidates.append(r->user_nr);
    for (const QString &user : WTMasterUserKeys(MasterUser_Nr))
        if (KLIsGuidKeyText(user) && !candidates.contains(user, Qt::CaseInsensitive))
            candidates.append(user);
    // Points into FWorktimestamps, so it must be used before that list is read again or cleared;
    // the loop therefore stops at the first hit.
    const TWTWorktimestampPair *pair = nullptr;
    bool anyread = false;
    if (KLIsGuidKeyText(pair_nr)) {
        for (const QString &user : candidates) {
            if (!FWorktimestamps->ReadFromDatabase(user, ReadFrom(), ReadTill(), false, false))
                continue;
            anyread = true;
            if ((pair = FWorktimestamps->FindPairByPairNr(pair_nr)))
                break;
        }
    }
    // If no read succeeded, nothing is known about the pair, and its node stays. Without this
    // return a database failure would look like a deleted pair and remove the row.
    if (!anyread) {
        DoAfterRead();
        return nullptr;
    }
    PVirtualNode node = nullptr;
    if (pair && (FilterText.isEmpty() ||
                 MatchWildcard(pair->comment.toUpper(), QStringLiteral("*%1*").arg(FilterText.toUpper())))) {
        QString groupkey;
        PVirtualNode groupnode = nullptr;
        node = AddItem(pair, groupkey, true, groupnode);
        if (!FindByNodeType(ntwtspFooter))
            AddFooterNode();
        if (groupnode)
            SetExpanded(groupnode, true);
    } else if (PVirtualNode gone = FindPairNode(pair_nr)) {
        DeleteNodeAndFocusNext(gone, true);
    }
    if (Count() == 0)
        ClearPairs();
    if (ReSort)
        SortRows();
    // Runs after adding or removing the node, since groups and footer sum up what is in the tree
    // at this moment.
    RecalcGroupSum();
    if (ClearSel)
        ClearSelection();
    if (SelectItem && node)
        SetSelectedWorktimestamp_Pair_Nr(pair_nr);
    DisplayStatus();
    DoAfterRead();
    return node;
}

// Column and direction are captured as values, so they stay the same through the whole sort. Nodes
// without a record compare as equal.
void TqvWTTreeWorktimestampPairs::SortRows()
{
    const int column = SortColumn();
    const bool ascending = SortDirection() == Qt::AscendingOrder;
    WTSortTreeLevels(*this, ascending, [column, ascending](const TVirtualNode *a, const TVirtualNode *b) {
        const TWorktimestampPairRec *ra = Rec(a);
        const TWorktimestampPairRec *rb = Rec(b);
        return ra && rb ? WTPairCompare(*ra, *rb, column, ascending) : 0;
    });
}

// Must follow each change to the set of pairs. Sums and texts use the same context, so a running
// pair and its group are counted up to the same moment.
void TqvWTTreeWorktimestampPairs::RecalcGroupSum()
{
    const TWTPairDisplayContext ctx = DisplayContext();
    WTRecalcGroupSum(Model()->root(), ctx.now);
    // durations changed on groups, the footer and the running pair only
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TWorktimestampPairRec *r = Rec(n);
        if (r && (r->Nodetype != ntwtspWorktimestamp || r->iscurrenttimestamp))
            ApplyNodeTexts(n, ctx);
    }
    // The total is the footer's duration; without a footer the previous value stays.
    if (PVirtualNode footer = FindByNodeType(ntwtspFooter))
        FTotalDuration = Rec(footer)->duration;
    Q_EMIT OnOnAfterRecalcGroupSum();
}

QString TqvWTTreeWorktimestampPairs::GroupByText() const { return WTPairGroupByText(GroupBy()); }

// Empties nodes and read pairs together, so neither is left over from an earlier read.
void TqvWTTreeWorktimestampPairs::ClearPairs()
{
    Clear();
    FWorktimestamps->Clear();
}

// ---- finders and counters ---------------------------------------------------------------

TWorktimestampPairRec *TqvWTTreeWorktimestampPairs::FindByNr(const QString &pair_nr) const
{
    return Rec(FindPairNode(pair_nr));
}

// Compares whole days and returns the first match in tree order, so with several pairs on a day
// the result depends on sorting and grouping. A date of 0 finds nothing.
TWorktimestampPairRec *TqvWTTreeWorktimestampPairs::FindByDate(TDateTime date) const
{
    if (date == 0)
        return nullptr;
    const TDateTime day = DateOf(date);
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        TWorktimestampPairRec *r = Rec(n);
        if (r && r->Nodetype == ntwtspWorktimestamp && DateOf(r->itemdate) == day)
            return r;
    }
    return nullptr;
}

PVirtualNode TqvWTTreeWorktimestampPairs::FindByNodeType(TWTWorktimestampPairNodeType kind) const
{
    return FirstNodeOf([kind](const TVirtualNode *n) {
        const TWorktimestampPairRec *r = Rec(n);
        return r && r->Nodetype == kind;
    });
}

int TqvWTTreeWorktimestampPairs::CountByNodeType(TWTWorktimestampPairNodeType kind) const
{
    return CountNodesOf([kind](const TVirtualNode *n) {
        const TWorktimestampPairRec *r = Rec(n);
        return r && r->Nodetype == kind;
    });
}

// Takes the row out of the list and contains no database call of its own. Returns false when the
// pair is not shown, in which case the sums stay as they are.
bool TqvWTTreeWorktimestampPairs::DeleteNodeByNr(const QString &pair_nr)
{
    PVirtualNode node = FindPairNode(pair_nr);
    if (!node)
        return false;
    DeleteNodeAndFocusNext(node, true);
    if (Count() == 0)
        ClearPairs();
    RecalcGroupSum();
    return true;
}

// Selected groups and the footer do not count.
int TqvWTTreeWorktimestampPairs::SelectedWorktimestampCount() const
{
    int n = 0;
    for (PVirtualNode node : SelectedNodes())
        if (const TWorktimestampPairRec *r = Rec(node); r && r->Nodetype == ntwtspWorktimestamp)
            ++n;
    return n;
}

// ---- expansion -------------------------------------------------------------------------

void TqvWTTreeWorktimestampPairs::SaveExpansionState(QStringList &list)
{
    const PVirtualNode focused = FocusedNode();
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TWorktimestampPairRec *r = Rec(n);
        if (!r)
            continue;
        // The focused pair is noted even though it is not expanded.
        const bool keep = !r->user_nr.isEmpty() || (n == focused && r->Nodetype == ntwtspWorktimestamp) ||
                          (Expanded(n) && (!r->worktimestamp_pair_nr.isEmpty() || !r->groupby.isEmpty()));
        if (!keep)
            continue;
        if (!r->worktimestamp_pair_nr.isEmpty())
            list.append(r->worktimestamp_pair_nr);
        else if (!r->user_nr.isEmpty())
            list.append(r->user_nr);
        else
            list.append(r->groupby);
    }
}

void TqvWTTreeWorktimestampPairs::RestoreExpansionState(const QStringList &list)
{
    // An empty list falls back to the stored state. Nodes are only opened here; one that is not in
    // the list keeps its present state. The set makes each lookup independent of the number of
    // saved keys.
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    const QSet<QString> wanted(keys.begin(), keys.end());
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TWorktimestampPairRec *r = Rec(n);
        if (!r || !n->hasChildren())
            continue;
        const QString &key = !r->user_nr.isEmpty()               ? r->user_nr
                             : !r->worktimestamp_pair_nr.isEmpty() ? r->worktimestamp_pair_nr
                                                                   : r->groupby;
        if (wanted.contains(key))
            SetExpanded(n, true);
    }
}

// The date bounds are not looked at; any date filter other than klfdDateAll counts.
bool TqvWTTreeWorktimestampPairs::HasFilter()
{
    return !FilterText.isEmpty() || FilterStatus != wtfswtspAll || FFilterDate != klfdDateAll;
}

// ---- broadcasts ----------------------------------------------------------------------

void TqvWTTreeWorktimestampPairs::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate,
                                              const QString &guid_nr, const QString &, const TKLItemChangedReceiver *)
{
    // The list reacts to one kind of item, the stamps; the shared handler does the rest.
    HandleItemChanged(klitWorktimestamp, itemtype, itemstate, guid_nr, false);
}

TqvKLCustomTree *TqvWTTreeWorktimestampPairs::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeWorktimestampPairs(parentcontrol);
}

// ---- selection and properties -----------------------------------------------------------

TWorktimestampPairRec *TqvWTTreeWorktimestampPairs::Rec(const TVirtualNode *node) { return WTPairRecOfNode(node); }

QString TqvWTTreeWorktimestampPairs::SelectedUser_Nr() const
{
    const TWorktimestampPairRec *r = SelectedData();
    return r ? r->user_nr : QString();
}

// Works out both bounds from the chosen filter but does not read, so the caller has to run Read.
// Setting the same filter again returns early and leaves the bounds as they are.
void TqvWTTreeWorktimestampPairs::SetFilterDate(TqvKLTreeFilterDate value)
{
    if (value == FFilterDate)
        return;
    FFilterDate = value;
    GetDateRangeFromFilterDate(value, FilterDateFrom, FilterDateTill);
}

QString TqvWTTreeWorktimestampPairs::FilterDateText() const
{
    return KLGetFilterDateText(FFilterDate, FilterDateFrom, FilterDateTill);
}

// Replaces MasterUser_Nr by the members of the workgroup, and this must happen before Read, which
// takes its employees from there. An empty or malformed key leaves the employee list unchanged.
void TqvWTTreeWorktimestampPairs::SetMasterWorkgroup_Nr(const QString &value)
{
    if (value == FMasterWorkgroup_Nr)
        return;
    FMasterWorkgroup_Nr = value;
    if (!value.isEmpty() && KLIsGuidKeyText(value))
        MasterUser_Nr = GetWorkgroupUserList(value, true);
    if (RereadOnMasterChanged())
        Read(SelectedWorktimestamp_Pair_Nr());
}

// Joins the keys with semicolons, in the order of the selection; empty when no pair is selected.
QString TqvWTTreeWorktimestampPairs::SelectedListWorktimestamp_Pair_Nr() const
{
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (const TWorktimestampPairRec *r = Rec(node); r && r->Nodetype == ntwtspWorktimestamp)
            keys.append(r->worktimestamp_pair_nr);
    return keys.join(u';');
}

QString TqvWTTreeWorktimestampPairs::SelectedWorktimestamp_Pair_Nr() const
{
    const TWorktimestampPairRec *r = SelectedData();
    return r ? r->worktimestamp_pair_nr : QString();
}

void TqvWTTreeWorktimestampPairs::SetSelectedWorktimestamp_Pair_Nr(const QString &value)
{
    FocusKeyNode(FindPairNode(value));
}

// Follows the focused node, not the selection, so with several selected rows this is the focused
// one. It can be null, and it can be a group or the footer: callers that need a pair must test
// Nodetype, as SelectedObjecttext does.
TWorktimestampPairRec *TqvWTTreeWorktimestampPairs::SelectedData() const { return Rec(FocusedNode()); }

QString TqvWTTreeWorktimestampPairs::SelectedObjecttext() const
{
    const TWorktimestampPairRec *r = SelectedData();
    if (!r || r->Nodetype != ntwtspWorktimestamp)
        return QString();
    return DateToStr(r->itemdate) + u' ' + FormatDateTime(QStringLiteral("hh:nn"), r->fromtime);
}

// The grouping in effect can differ from the one that was set, because it also depends on the
// master employees. Code that builds or describes groups should ask here instead of reading
// FGroupBy.
TqvWTTreeWorktimestampPairsGroupBy TqvWTTreeWorktimestampPairs::GroupBy() const
{
    return WTPairEffectiveGroupBy(FGroupBy, MasterUser_Nr);
}

// Before initialisation the set is only stored; afterwards the header is built again to match it.
void TqvWTTreeWorktimestampPairs::SetColumnsAvailable(const TqvWTTreeWorktimestampPairsColumns &value)
{
    if (value == FColumnsAvailable)
        return;
    FColumnsAvailable = value;
    if (IsInitialized())
        CreateHeader();
}

} // namespace kl
