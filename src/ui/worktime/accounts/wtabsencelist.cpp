/*
 * Keeps absence days in a tree, flat or grouped by employee or absence type, and offers creating,
 * editing, deleting, printing and filtering them. For a read, BuildSQL supplies the statement,
 * DoBeforeOpenSQL resets the lookups, and FillRow turns a record into a row under the group that
 * GroupRowFor returns. A row's node carries its TAbsenceRec, which painting, sorting, printing and
 * deleting read back. Menus, toolbar and enabling share one source: CommandState takes a snapshot
 * of the list and the rule functions judge a command by it. Group memory and read cache hold
 * pointers from one read, so they must be reset before the next.
 */
#include "wtabsencelist.h"

#include "wtabsenceedit.h"
#include "wtabsencerules.h"

#include "wtlistreport.h"
#include "wtlistshared.h"
#include "wtstampsui.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_exportdataset.h"
#include "kl_frmprint.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_reportoptionsdialog.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kl_treevisibility.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "printoptions.h"
#include "reportoptions.h"
#include "rights.h"
#include "timetexts.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "wtabsences.h"

#include <QHelpEvent>
#include <QToolBar>
#include <QToolTip>

namespace kl {

namespace {

inline const QString kAbsencesTreeGuid = QStringLiteral("{23A3064A-9FBA-466E-8D6D-6772050CB28A}");

// The entries are positional, so their order must follow the struct; the empty braces keep a slot
// that has no command here. Toolbar, context menu and execution share this table, so a change
// shows up in those three places.
const TqvWTCommandList::TWTCommonCommands kAbsenceListCommands{
    pmcalNew,         pmcalEdit, pmcalDelete, pmcalPrint, pmcalRefresh, pmcalExpandAll,
    pmcalCollapseAll, {},        {pmcalOptionsOpenPopupMenu, pmcalFilterDateOpenPopupmenu, pmcalGroupByOpenPopupmenu}};

// The pointer form of any_cast gives null when the node holds no absence record, so callers test
// the result instead of catching an exception. The pointer leads into the node's own data: it
// allows changes through a const node and dies with the node or when its data is replaced.
PAbsenceRec recOf(const TVirtualNode *node)
{
    return node ? std::any_cast<TAbsenceRec>(&const_cast<TVirtualNode *>(node)->data) : nullptr;
}

// Stricter than isAbsenceNode: the row must also have a day key, which printing needs and which
// the search for the next row after a deletion relies on.
bool isAbsenceRow(const TAbsenceRec *rec)
{
    return rec && rec->Nodetype == ntablAbsence && !rec->Absenceday_Nr.isEmpty();
}

// Looks at the node's kind alone and needs no record, but the node must not be null.
bool isAbsenceNode(const TVirtualNode *node)
{
    return node->kind == ntablAbsence;
}

// The texts are positional in the order new, delete, edit, print, whereas the command table above
// puts edit before delete. They are built on the first call and the reference stays valid
// afterwards.
const TqvWTCommandList::TWTCommonButtons &absenceListButtonTexts()
{
    static const TqvWTCommandList::TWTCommonButtons texts{
        QStringLiteral("Neue Abwesenheit anlegen"), QStringLiteral("Abwesenheit löschen"),
        QStringLiteral("Abwesenheit bearbeiten"), QStringLiteral("Abwesenheiten drucken")};
    return texts;
}

// Group rows bold navy with their number of days in grey after the caption;
// days without employment grey under a light grey veil; a checked row on its
// lavender gradient; the hint names a missing employment.
class TWTAbsenceDelegate : public TKLTreeDelegate {
public:
    explicit TWTAbsenceDelegate(TqvWTTreeAbsencesList *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // A node without a record gets the default look. Group rows leave before the employment test,
    // so the grey text colour is reserved for days.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        Q_UNUSED(selected);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const PAbsenceRec rec = recOf(node);
        if (!rec)
            return {};
        if (rec->Nodetype != ntablAbsence)
            return WTGroupRowLook(*m_tree, index, node);
        TKLCellLook look;
        if (rec->hasnoemployment)
            look.color = QColor(128, 128, 128);
        return look;
    }

    // The order makes the layers: the gradient of a checked row lies beneath the cell text, the
    // veil for a missing employment above it. With an alpha of 20 out of 255 the veil covers about
    // 8 percent, so the text stays readable.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const PAbsenceRec rec = recOf(node);
        if (rec && m_tree->HasOption(klopCheckboxSupport))
            WTPaintCheckedRow(*painter, option.rect, node);
        TKLTreeDelegate::paint(painter, option, index);
        if (rec && rec->Nodetype == ntablAbsence && rec->hasnoemployment)
            painter->fillRect(option.rect, QColor(192, 192, 192, 20));
    }

    // Takes over tooltips for nodes with a record and passes other events to the base. A cell
    // "Urlaub" without employment gives two lines, the cell text and the notice; an empty cell
    // gives the notice alone, without a leading line break. Returning true marks the event as
    // handled.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const PAbsenceRec rec = recOf(m_tree->NodeOfIndex(index));
        if (!rec || event->type() != QEvent::ToolTip)
            return TKLTreeDelegate::helpEvent(event, view, option, index);
        QString hint = m_tree->NodeText(m_tree->NodeOfIndex(index), index.column()).trimmed();
        if (rec->hasnoemployment)
            hint += (hint.isEmpty() ? QString() : QStringLiteral("\n")) +
                    QStringLiteral("Keine Beschäftigung vorhanden");
        WTShowHint(event, view, WTShortenedHint(hint));
        return true;
    }

private:
    TqvWTTreeAbsencesList *m_tree;
};

} // namespace

TqvWTTreeAbsencesList::TqvWTTreeAbsencesList(QWidget *parent) : TqvWTEmployeeRecordList(parent)
{
    SetTreeGUID(kAbsencesTreeGuid);
    SetObjectname(QString::fromUtf16(kWTAbsenceListObjectname));
    SetDisplayDataWithoutMaster(false);
    SetRereadOnMasterChanged(false);
    WTSetVisibilityRights(*this, KLVisibilityRightsOf(klotAbsences));
    setItemDelegate(new TWTAbsenceDelegate(this));
    // Expanding or collapsing changes what CommandState reports about expanded nodes, so the
    // command buttons are refreshed after either.
    connect(this, &QTreeView::expanded, this, [this] { DisplayStatus(); });
    connect(this, &QTreeView::collapsed, this, [this] { DisplayStatus(); });
    // The openers are members so that a host can replace them; the execute methods test them
    // before calling. The two zeros are the first and last day: the dialog for a new block starts
    // without days.
    NewOpener = [](QWidget *owner, QString &key, const QString &user_nr, const QString &absencetype_nr) {
        return ShowAbsenceNew(owner, key, user_nr, 0, 0, absencetype_nr);
    };
    EditOpener = [](QWidget *owner, const QString &block) { return ShowAbsenceEdit(owner, block); };
}

TqvKLCustomTree *TqvWTTreeAbsencesList::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeAbsencesList(parentcontrol);
}

PAbsenceRec TqvWTTreeAbsencesList::Rec(const TVirtualNode *node)
{
    return recOf(node);
}

// ---- properties

void TqvWTTreeAbsencesList::SetFilterDate(TqvKLTreeFilterDate value)
{
    // Setting the present value again stops here, so the base is not run for a filter that did not
    // change.
    if (value != fFilterDate)
        TqvWTEmployeeRecordList::SetFilterDate(value);
}

// The year takes effect in whatever view mode is set, so the range is recomputed each time. The
// two date members are passed as outputs and receive the new first and last day.
void TqvWTTreeAbsencesList::SetFilterYear(int year)
{
    fFilterYear = year;
    WTAbsenceListPeriod(fViewMode, year, fFilterMonth, fFilterWeek, FilterDateFrom, FilterDateTill);
}

// The month is stored in any case but moves the range only in month view. A month set during week
// view therefore waits until the range is next computed with it. SetFilterWeek follows the same
// pattern for the week view.
void TqvWTTreeAbsencesList::SetFilterMonth(int month)
{
    fFilterMonth = month;
    if (fViewMode == klablvmMonth)
        WTAbsenceListPeriod(fViewMode, fFilterYear, month, fFilterWeek, FilterDateFrom, FilterDateTill);
}

void TqvWTTreeAbsencesList::SetFilterWeek(int week)
{
    fFilterWeek = week;
    if (fViewMode == klablvmWeek)
        WTAbsenceListPeriod(fViewMode, fFilterYear, fFilterMonth, week, FilterDateFrom, FilterDateTill);
}

// The vacation-only option overrides the chosen category without overwriting it, so switching the
// option off brings the earlier category back.
int TqvWTTreeAbsencesList::EffectiveCategory() const
{
    return fOptionsExt.contains(kloealShowVacationOnly) ? int(wtatcVacation) : fFilterAbsencetypeCategory;
}

// Before initialization the value is only stored, because CreateHeader reads it when the header is
// built. Later a real change needs the header rebuilt for the columns to follow.
void TqvWTTreeAbsencesList::SetColumnsAvailable(const TqvWTTreeAbsencesListColumns &value)
{
    if (value == fColumnsAvailable)
        return;
    fColumnsAvailable = value;
    if (IsInitialized())
        CreateHeader();
}

// ---- rows

int TqvWTTreeAbsencesList::Count() const
{
    // Counts day rows and leaves group rows out, so it can be 0 while the tree still has nodes.
    return WTCountRows(*this, ntablAbsence);
}

QString TqvWTTreeAbsencesList::SelectedAbsenceday_Nr() const
{
    const PVirtualNode node = WTFocusedRow(*this, ntablAbsence);
    return node ? node->key : QString();
}

// Unlike SelectedAbsenceday_Nr this does not ask for a day row: group records carry an employee
// key too, so a focused group also gives an answer.
QString TqvWTTreeAbsencesList::SelectedUser_Nr() const
{
    const PAbsenceRec rec = Rec(FocusedNode());
    return rec ? rec->user_nr : QString();
}

void TqvWTTreeAbsencesList::SetSelectedAbsenceday_Nr(const QString &key)
{
    WTFocusRow(*this, ntablAbsence, key);
}

QString TqvWTTreeAbsencesList::GetSelectedListAbsenceday_Nr() const
{
    return WTSelectedRowKeys(*this, ntablAbsence);
}

// The focused record may be that of a group; callers that need a day have to check Nodetype or the
// keys. Without a focus it is null.
PAbsenceRec TqvWTTreeAbsencesList::SelectedData() const
{
    return Rec(FocusedNode());
}

PAbsenceRec TqvWTTreeAbsencesList::FindByNr(const QString &absenceday_nr) const
{
    return Rec(FindAbsenceNode(absenceday_nr));
}

PVirtualNode TqvWTTreeAbsencesList::FindAbsenceNode(const QString &absenceday_nr) const
{
    return WTFindRow(*this, ntablAbsence, absenceday_nr);
}

// ---- reading

TWTAbsenceListFilter TqvWTTreeAbsencesList::Filter() const
{
    TWTAbsenceListFilter f;
    f.masterUser_nr = fMasterUser_nr;
    f.dateFrom = FilterDateFrom;
    f.dateTill = FilterDateTill;
    f.username = FilterUsername;
    f.absencetype_nr = fFilterAbsencetype_Nr;
    // Takes the effective category rather than the stored one; otherwise the vacation-only option
    // would not reach the statement.
    f.category = EffectiveCategory();
    f.emptyWhenNoUserFilter = fOptionsExt.contains(kloealEmptyWhenNoUserFilter);
    f.singleUser = KLIsSingleUser();
    f.groupBy = fGroupBy;
    f.sortColumn = SortColumn();
    f.sortOrder = SortDirection();
    return f;
}

// With an empty key this describes the whole list, with a key a single day for AddAbsenceEntry.
// Both start from the same filter and visibility input, so a reread row and a full read follow the
// same settings.
TWTAbsenceListSQL TqvWTTreeAbsencesList::BuildListSQL(const QString &absenceday_nr) const
{
    return WTAbsenceListSQL(Filter(), UserVisibilityInput(), absenceday_nr);
}

QString TqvWTTreeAbsencesList::BuildSQL()
{
    // Must come first: BuildListSQL copies the date range into its filter, so a range refreshed
    // afterwards would miss this statement.
    RefreshPresetRange();
    const TWTAbsenceListSQL sql = BuildListSQL();
    SQL_params = sql.params;
    return sql.sql;
}

void TqvWTTreeAbsencesList::DoBeforeOpenSQL()
{
    TqvWTEmployeeRecordList::DoBeforeOpenSQL();
    // FillRow asks for the employment of each row's employee and day, so the lookup has to be
    // ready before the first record arrives.
    m_employments.Build();
    // The cache holds field pointers of the previous query. It is recognised by the query's
    // address alone, which a new query could happen to reuse, so it is emptied explicitly.
    m_readCache = TReadCache{};
}

bool TqvWTTreeAbsencesList::Read(const QString &Guid_Nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    // Settled before the read, because the focused node that may supply the key does not outlast
    // the rebuilding of the tree.
    const QString key = KeyOrFocused(Guid_Nr);
    // The group memory points to a node of the last read. Left in place, it could attach new rows
    // to a node that is gone.
    ResetReadGroup();
    m_groupUser.clear();
    if (!RunMasterReadCycle(key))
        return false;
    // One or two top nodes are opened straight away; from three on the tree is left as it is. The
    // count includes groups and, in the flat list, days.
    if (RootNodeCount() <= 2)
        FullExpand();
    SelectKeyAfterRead(key);
    FocusAfterRead(isAbsenceNode);
    DisplayStatus();
    return true;
}

bool TqvWTTreeAbsencesList::SortReadRows(int column, Qt::SortOrder order)
{
    SortRows(column, order);
    return true;
}

// Whether the tree is searched for an existing row depends on FindOnAdd: a plain read can skip the
// search, while adding a single row needs it.
PVirtualNode TqvWTTreeAbsencesList::AddNodeFromQuery(TKLADQuery &query)
{
    return FillRow(query, FindOnAdd());
}

// Returns the node a day belongs under, creating it when needed; null means the top level, as in
// the flat list. A read relies on rows arriving in group order: for types U, U, K the second row
// reuses the remembered group and the third starts a new one.
PVirtualNode TqvWTTreeAbsencesList::GroupRowFor(const TAbsenceRec &rec, bool reAdd)
{
    if (fGroupBy == klgbalNone)
        return nullptr;
    const bool byUser = fGroupBy == klgbalUser;
    // the rows come by employee: the previous row's employee keeps its group
    if (!reAdd && byUser && m_groupNode && rec.user_nr == m_groupUser)
        return m_groupNode;
    m_groupUser = rec.user_nr;
    const QString key = byUser ? WTAbsenceUserGroupKey(rec.username) : rec.absencetype_nr;
    const TWTAbsenceListNodeType kind = byUser ? ntablUser : ntablAbsencetype;
    // A single row added later can belong to any group, not just the one remembered from the last
    // record. The top nodes are therefore searched by kind and key, and the memory is cleared
    // first so that no stale group matches.
    if (reAdd) {
        m_groupNode = nullptr;
        for (const auto &top : Model()->root()->children)
            if (const PAbsenceRec g = Rec(top.get()); g && g->Nodetype == kind && g->groupby == key) {
                m_groupNode = top.get();
                m_groupKey = key;
                break;
            }
    }
    if (m_groupNode && m_groupKey == key)
        return m_groupNode;
    TAbsenceRec group;
    group.Nodetype = kind;
    group.nodeimageindex = -1;
    group.groupby = key;
    group.user_nr = rec.user_nr;
    group.username = rec.username;
    // The employee caption goes through the anonymizing setting. A type group keeps its key in
    // groupbytext and shows the type's name from absencetext instead.
    if (byUser) {
        group.groupbytext = WTAbsenceUserGroupCaption(rec.user_nr, rec.username, KLAnonymizeEmployees());
    } else {
        group.absencetype_nr = rec.absencetype_nr;
        group.absencetext = rec.absencetext;
        group.groupbytext = rec.absencetype_nr;
    }
    QStringList texts;
    // The caption stands in the first visible column, since a hidden one would leave the group row
    // blank. The lower bound of 0 covers the case that no column is visible.
    const int column = std::max(0, FirstVisibleColumn());
    for (int c = 0; c < kWTAbsenceListColumnCount; ++c)
        texts << (c == column ? (byUser ? group.groupbytext : group.absencetext) : QString());
    m_groupNode = AddNode(nullptr, key, kind, texts);
    // The record is copied into the node on the next line, so its back pointer has to be set
    // before that copy.
    group.node = m_groupNode;
    m_groupNode->data = group;
    m_groupKey = key;
    return m_groupNode;
}

PVirtualNode TqvWTTreeAbsencesList::FillRow(TKLADQuery &q, bool reAdd)
{
    // A read fills many rows from few columns, days, types and employees:
    // each is looked up once per read.
    TReadCache &c = m_readCache;
    // A different query means different field objects, so the pointers are looked up again and the
    // cached types and dates go with them. For the following records of the same query this block
    // is skipped.
    if (c.query != &q) {
        c = TReadCache{};
        c.query = &q;
        for (const auto &[field, name] :
             {std::pair{&c.day, "absenceday_nr"}, {&c.user, "user_nr"}, {&c.date, "itemdate"},
              {&c.block, "absenceblock_nr"}, {&c.type, "absencetype_nr"}, {&c.hours, "hours"},
              {&c.name, "username"}})
            *field = &q.FieldByName(QString::fromLatin1(name));
    }
    TAbsenceRec rec;
    rec.Nodetype = ntablAbsence;
    rec.Absenceday_Nr = c.day->AsString().trimmed();
    rec.user_nr = c.user->AsString().trimmed();
    rec.itemdate = DateOf(c.date->AsDateTime());
    rec.absenceblock_nr = c.block->AsString().trimmed();
    rec.absencetype_nr = c.type->AsString().trimmed();
    rec.hours = c.hours->AsFloat();
    rec.username = c.name->AsString();
    // The name and half-day flag of a type are fetched on its first row and reused: 500 days of 4
    // types cost 4 lookups of each instead of 500.
    auto type = c.types.constFind(rec.absencetype_nr);
    if (type == c.types.constEnd())
        type = c.types.insert(rec.absencetype_nr, {GetAbsenceTypeName(rec.absencetype_nr, true),
                                                   IsHalfdayAbsenceType(rec.absencetype_nr)});
    rec.absencetext = type->first;
    rec.isabsencehalfday = type->second;
    // Judged for this very day, so one employee can have rows with and without employment in the
    // same list.
    rec.hasnoemployment = !m_employments.HasEmployment(rec.user_nr, rec.itemdate);
    // The day number serves as the key, so days of several employees on the same date share one
    // formatted text.
    const qint64 dayNumber = DayNumberOf(rec.itemdate);
    auto dateText = c.dateTexts.constFind(dayNumber);
    if (dateText == c.dateTexts.constEnd())
        dateText = c.dateTexts.insert(dayNumber, WTAbsenceDateText(rec.itemdate));

    // The search through the tree is made only when a row is added again; a full read would
    // otherwise repeat it for each record.
    PVirtualNode existing = reAdd ? FindAbsenceNode(rec.Absenceday_Nr) : nullptr;
    PVirtualNode parent = GroupRowFor(rec, reAdd);
    // The group must be known first, because the row may now belong under another one. A node that
    // is still returned gets its cells rewritten; null leads to a new row under the parent.
    existing = KeepRowUnder(existing, parent);
    const QStringList cells = WTAbsenceCells(rec, *dateText);
    PVirtualNode node = existing;
    if (node) {
        for (int col = 0; col < cells.size(); ++col)
            SetNodeText(node, col, cells[col]);
    } else {
        node = AddNode(parent, rec.Absenceday_Nr, ntablAbsence, cells);
    }
    // Set before the move, since the record is handed over to the node and must not be used
    // afterwards.
    rec.node = node;
    node->data = std::move(rec);
    return node;
}

// Rereads one day and updates or adds its row, without reading the list again. The signal goes out
// before the key is examined, so listeners also hear calls that then return null for an empty or
// malformed key.
PVirtualNode TqvWTTreeAbsencesList::AddAbsenceEntry(const QString &absenceday_nr, bool ReSort, bool SelectItem,
                                                    bool ClearSel)
{
    Q_EMIT OnBeforeRead();
    if (absenceday_nr.isEmpty() || !KLIsGuidKeyText(absenceday_nr))
        return nullptr;
    // Employments, cache and remembered employee are renewed as for a full read, because the data
    // may have changed since and the cached fields belong to an older query.
    m_employments.Build();
    m_readCache = TReadCache{};
    m_groupUser.clear();
    const TWTAbsenceListSQL sql = BuildListSQL(absenceday_nr);
    return RereadRow(absenceday_nr, sql.sql, sql.params, ReSort, ClearSel, SelectItem);
}

bool TqvWTTreeAbsencesList::HasFilter()
{
    return DateFilterSet();
}

void TqvWTTreeAbsencesList::SortRows()
{
    SortRows(SortColumn(), SortDirection());
}

void TqvWTTreeAbsencesList::SortRows(int column, Qt::SortOrder order)
{
    const bool ascending = order == Qt::AscendingOrder;
    // The comparison always works upwards and the direction is handed over separately, so it must
    // not be reversed here as well. Nodes without a record count as equal.
    WTSortTreeLevels(*this, ascending, [this, column](const TVirtualNode *a, const TVirtualNode *b) {
        const PAbsenceRec ra = recOf(a), rb = recOf(b);
        if (!ra || !rb)
            return 0;
        // groups go by their captions (in the first column), the days by their values
        if (ra->Nodetype != ntablAbsence && rb->Nodetype != ntablAbsence)
            return CompareTextLocale(NodeText(a, column), NodeText(b, column));
        return WTAbsenceCompare(*ra, *rb, column);
    });
}

void TqvWTTreeAbsencesList::HeaderClick(int column)
{
    // The base takes the click first, because SortRows then asks for the current sort column and
    // direction.
    TqvWTEmployeeRecordList::HeaderClick(column);
    SortRows();
}

void TqvWTTreeAbsencesList::SelectKeyAfterRead(const QString &guid_nr)
{
    WTFocusRowAfterRead(*this, ntablAbsence, guid_nr);
}

namespace {

// The key a row keeps its expansion under: the employee of a group row, else
// the day, else the group.
QString expansionKey(const TAbsenceRec &rec)
{
    // The group key of an employee is formed from the user name, so the employee's own key is used
    // instead: a changed name then keeps its expansion. Type groups have neither this kind nor a
    // day key and fall through to groupby.
    if (rec.Nodetype != ntablAbsence && !rec.user_nr.isEmpty() && rec.Nodetype == ntablUser)
        return rec.user_nr;
    if (!rec.Absenceday_Nr.isEmpty())
        return rec.Absenceday_Nr;
    return rec.groupby;
}

} // namespace

// Adds to the given list without clearing it. Keys already present are skipped regardless of case,
// matching the comparison used when restoring.
void TqvWTTreeAbsencesList::SaveExpansionState(QStringList &list)
{
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PAbsenceRec rec = Rec(node); rec && node->hasChildren() && Expanded(node)) {
            const QString key = expansionKey(*rec);
            if (!key.isEmpty() && !list.contains(key, Qt::CaseInsensitive))
                list << key;
        }
}

// An empty list means that the stored state is used. Nodes are opened only, so one that is already
// open stays open even if its key is not listed.
void TqvWTTreeAbsencesList::RestoreExpansionState(const QStringList &given)
{
    const QStringList list = given.isEmpty() ? StoredExpansionState() : given;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PAbsenceRec rec = Rec(node);
            rec && node->hasChildren() && list.contains(expansionKey(*rec), Qt::CaseInsensitive))
            SetExpanded(node, true);
}

// ---- deleting

bool TqvWTTreeAbsencesList::DeleteByNrInDB(const QString &guid_nr)
{
    // Writes to the database alone and leaves the tree untouched; the empty callback means no row
    // is removed here. DeleteNodeByNr is the counterpart that changes just the tree.
    return WTDeleteAbsenceDays({guid_nr}, {});
}

bool TqvWTTreeAbsencesList::DeleteNodeByNr(const QString &guid_nr)
{
    PVirtualNode node = FindAbsenceNode(guid_nr);
    if (!node)
        return false;
    // A group that loses its last day goes with it, so no empty group is left standing.
    DeleteRowAndEmptyParent(node);
    return true;
}

bool TqvWTTreeAbsencesList::DeleteByNr(const QString &absenceday_nr, bool ask)
{
    PVirtualNode found = FindAbsenceNode(absenceday_nr);
    if (!found)
        return false;
    // the selected days in tree order (the key's day when none is selected)
    QStringList keys = WTSelectedRowKeyList(*this, ntablAbsence);
    if (keys.isEmpty())
        keys << Rec(found)->Absenceday_Nr;
    // Points into the node's data, which the deletion below destroys; it may be read for the
    // question but not afterwards.
    const PAbsenceRec first = Rec(found);
    const int selected = std::max<int>(1, int(SelectedNodes().size()));
    // Asked before anything is written.
    if (ask && !WTStampsUi().askYesNo(window(), WTAbsenceDeleteQuestion(selected, first->itemdate, first->absencetext),
                                      QString::fromUtf16(kWTAbsenceDeleteCaption), QStringLiteral("icoDelete"),
                                      QString()))
        return false;
    // Remembered as a key rather than a node, because further deletions could invalidate the node.
    QString nextKey;
    const bool result = WTDeleteAbsenceDays(keys, [&](const QString &key) {
        if (PVirtualNode node = FindAbsenceNode(key)) {
            // The successor is sought while the row still exists, passing over groups and days
            // that are to be deleted as well. With A, B, C, D in the tree and B and C selected,
            // deleting B already finds D, and deleting C finds it again.
            for (PVirtualNode next = GetNext(node); next; next = GetNext(next))
                if (const PAbsenceRec r = Rec(next); isAbsenceRow(r) && !keys.contains(r->Absenceday_Nr)) {
                    nextKey = r->Absenceday_Nr;
                    break;
                }
            DeleteRowAndEmptyParent(node);
        }
        KLItemChanged(klitAbsence, klicsDelete, key, QString(), this);
    });
    ClearSelection();
    if (PVirtualNode next = FindAbsenceNode(nextKey)) {
        SetFocusedNode(next);
        SetSelected(next, true);
    }
    // With no day left the tree is emptied completely, including group nodes that might remain.
    if (Count() == 0)
        Clear();
    DisplayStatus();
    return result;
}

bool TqvWTTreeAbsencesList::DeleteSelected(bool ask)
{
    // Passes the focused day's key; with a group focused that key is empty.
    return DeleteByNr(SelectedAbsenceday_Nr(), ask);
}

// ---- printing

std::vector<TAbsenceRec> TqvWTTreeAbsencesList::PrintRecords() const
{
    const int selected = WTSelectedRowCount(*this, ntablAbsence);
    // Of several master employees separated by semicolons the first gives the name, used below for
    // rows that have none of their own.
    const QString masterName =
        WTAbsenceMasterSet(fMasterUser_nr) ? KLGetUsernameCached(fMasterUser_nr.section(u';', 0, 0)) : QString();
    std::vector<TAbsenceRec> rows;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const PAbsenceRec rec = Rec(node);
        if (!isAbsenceRow(rec) || (selected >= 2 && !Selected(node)))
            continue;
        // Works on a copy, so the employee data filled in for printing does not alter the record
        // in the tree.
        TAbsenceRec row = *rec;
        // Under an employee group the group's key and name take precedence over the row's, as far
        // as they are set.
        if (const PAbsenceRec group = Rec(NodeParent(node)); group && group->Nodetype == ntablUser) {
            if (!group->user_nr.isEmpty())
                row.user_nr = group->user_nr;
            if (!group->username.isEmpty())
                row.username = group->username;
        }
        if (row.username.isEmpty())
            row.username = masterName;
        rows.push_back(row);
    }
    return rows;
}

bool TqvWTTreeAbsencesList::Print(const QString &, bool)
{
    // The rows are collected before any dialog appears, so the report prints the list and
    // selection as they were when printing began.
    const std::shared_ptr<const TKLExportRows> rows(
        WTAbsencePrintRows(PrintRecords(), fGroupBy == klgbalNone, QString()));
    TWTListPrintSetup setup;
    setup.reportname = QStringLiteral("absences");
    setup.title = WTAbsenceListTitle(fFilterAbsencetype_Nr);
    setup.grouped = fGroupBy != klgbalNone;
    setup.masterUser_Nr = IgnoreMaster.contains(klimUser) ? QString() : fMasterUser_nr;
    setup.filterFrom = FilterDateFrom;
    setup.filterTill = FilterDateTill;

    TWTAbsenceReportParams params;
    params.groupBy = fGroupBy;
    // Uses the columns as currently shown, in their displayed order, so the report follows the
    // user's layout.
    for (int c : VisibleColumnsInOrder())
        params.columns.append({c, ColumnCaption(c)});
    params.masterUsers = WTAbsenceMasterSet(fMasterUser_nr);
    params.anonymize = KLAnonymizeEmployees();

    // The callbacks hold the local setup, rows and parameters by reference; they may therefore run
    // only while this method has not returned.
    return WTRunListPrint(
        setup, rows,
        [this, &setup](TKLReportOptions &options) { return AskReportOptions(window(), setup.reportname, options); },
        [&rows, &params](report::TKLReportEngine &engine, const TWTListPrintChoice &choice, QString *error) {
            return WTAbsenceBuildReport(engine, choice, rows, params, error);
        },
        [this](report::TKLReportEngine &engine, const TKLPrintOptions &options) {
            return RunPrintDialog(window(), engine, options);
        });
}

// ---- commands

TWTAbsenceListCommandState TqvWTTreeAbsencesList::CommandState(const QString &guid_nr) const
{
    // A snapshot, not a live view: after a change to list, focus or options it has to be taken
    // again.
    TWTAbsenceListCommandState s;
    ReadMasterCommandState(s, {kWTRightCreateAbsence, kWTRightEditAbsence, kWTRightDeleteAbsence, kWTRightViewAbsence},
                           guid_nr);
    s.masterOrWithoutMaster = WTAbsenceMasterSet(fMasterUser_nr) || DisplayDataWithoutMaster();
    const PAbsenceRec focused = SelectedData();
    // A group's record never receives a block key, so what depends on a block is judged as not
    // available while a group has the focus.
    s.focusedBlockSet = focused && IsGUIDSet(focused->absenceblock_nr);
    // Counts days only, while hasNodes two lines on includes groups, so rules can tell an empty
    // tree from one without days.
    s.entries = Count();
    s.hasNodes = TotalCount() > 0;
    s.rootsHaveChildren = RootNodesHaveChildren();
    s.someExpanded = AreNodesExpanded();
    s.showGroupBy = fOptionsExt.contains(kloealShowGroupBy);
    s.showDateFilter = fOptionsExt.contains(kloealShowDateFilter);
    return s;
}

bool TqvWTTreeAbsencesList::CheckEnabled(int command, const QString &guid_nr) const
{
    return WTAbsenceListCheckEnabled(CommandState(guid_nr), command);
}

bool TqvWTTreeAbsencesList::CheckVisible(int command, const QString &guid_nr) const
{
    return WTAbsenceListCheckVisible(CommandState(guid_nr), command);
}

void TqvWTTreeAbsencesList::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                    const QString &data)
{
    QString key = KeyOrFocused(guid_nr);
    if (HandledBeforeExecute(command, key, result))
        return;
    bool reread = false;
    // the commands every list has first, then the list's own
    if (!RunCommonCommand(kAbsenceListCommands, command, key, data, reread))
        switch (command) {
        case pmcalOptionsToggleVacationOnly:
            if (fOptionsExt.contains(kloealShowVacationOnly))
                fOptionsExt.exclude(kloealShowVacationOnly);
            else
                fOptionsExt.include(kloealShowVacationOnly);
            reread = true;
            break;
        case pmcalGroupByNone:
        case pmcalGroupByUser:
        case pmcalGroupByAbsencetype:
            // The difference becomes the enum value directly, so the three commands must be
            // consecutive and in the order of the grouping enum. Inserting a command between them
            // would select the wrong grouping.
            fGroupBy = TqvWTTreeAbsencesListGroupBy(command - pmcalGroupByNone);
            reread = true;
            break;
        default:
            // Reached by commands not handled so far. One that is no date filter either leaves
            // reread false and changes nothing here.
            if (SetDateFilterOfCommand(command, pmcalFilterDateAll)) {
                Q_EMIT OnFilterDateChanged();
                reread = true;
            }
            break;
        }
    // Reading is left to this last step, so the branches above only change settings and ask for it
    // through reread.
    FinishCommand(command, key, reread, activeconfigid);
}

bool TqvWTTreeAbsencesList::ExecuteActionNew(QString &guid_nr)
{
    if (!ActionAllowed({kWTRightCreateAbsence}, klopActionDisabledNew))
        return false;
    // The dialog is preset with vacation and the first master employee: "A;B" gives A. Without a
    // master the key is empty, and the dialog then takes the signed-in user.
    return NewThroughHostOr(guid_nr, [this](QWidget *owner, QString &key) -> bool {
        return NewOpener && NewOpener(owner, key, fMasterUser_nr.section(u';', 0, 0).trimmed(),
                                      kWTAbsencetypeVacation.toString());
    });
}

bool TqvWTTreeAbsencesList::ExecuteActionEdit(const QString &guid_nr)
{
    // the right the command's state names: editing, or entering absences
    if (!ActionAllowed({kWTRightEditAbsence, kWTRightCreateAbsence}, klopActionDisabledEdit))
        return false;
    // the dialog edits the day's block
    QString block = guid_nr;
    // An empty key or that of the focused day uses the focused record, other keys are looked up in
    // the tree. If no record is found, the given key is itself taken as the block's key.
    if (const PAbsenceRec rec = guid_nr.isEmpty() || KLSameKey(guid_nr, SelectedAbsenceday_Nr()) ? SelectedData()
                                                                                                  : FindByNr(guid_nr))
        block = rec->absenceblock_nr;
    bool result = false;
    // A connected host replaces the built-in dialog entirely and gets the block key even when it
    // is empty; the test for a set key applies to the built-in path.
    if (OnActionEditClicked)
        OnActionEditClicked(this, block, result);
    else if (IsGUIDSet(block) && EditOpener)
        result = EditOpener(window(), block);
    // Saving rebuilds the days of the block, so several rows may have changed, appeared or gone.
    // That is why the list is read again instead of refreshing one row.
    if (result)
        Read(SelectedAbsenceday_Nr());
    return result;
}

bool TqvWTTreeAbsencesList::ExecuteActionDelete(const QString &guid_nr)
{
    if (!ActionAllowed({kWTRightDeleteAbsence}, klopActionDisabledDelete))
        return false;
    return DeleteThroughHostOr(KeyOrFocused(guid_nr), [this](const QString &) { return DeleteSelected(true); });
}

bool TqvWTTreeAbsencesList::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcalPrint, guid_nr, KeyOrFocused(guid_nr));
}

// ---- header, toolbar, menus, status

void TqvWTTreeAbsencesList::Initialize(int settingsid)
{
    InitializeOffering(settingsid, WTAbsenceListOfferedCommands(CommandState()));
}

void TqvWTTreeAbsencesList::CreateHeader()
{
    TqvWTEmployeeRecordList::CreateHeader();
    setDragDropMode(QAbstractItemView::NoDragDrop);
    const bool single = KLIsSingleUser();
    // The order of the entries fixes the column indexes, which walhDate and walhAbsencename, the
    // cell texts and the comparison rely on. In single-user mode the employee column stays hidden
    // even when it is available.
    const struct {
        const char *caption;
        int width, minwidth, maxwidth;
        bool visible;
    } columns[kWTAbsenceListColumnCount] = {
        {"Datum", 140, 80, 400, fColumnsAvailable.contains(klalcDate)},
        {"Bezeichnung", 150, 40, -1, fColumnsAvailable.contains(klalcAbsencename)},
        {"Mitarbeiter", 150, 50, 300, fColumnsAvailable.contains(klalcUsername) && !single},
        {"Halber Tag", 60, 50, 100, fColumnsAvailable.contains(klalcHalfDay)}};
    for (const auto &c : columns)
        AddColumn(QString::fromUtf8(c.caption), c.width, c.minwidth, c.maxwidth, c.visible);
    // Needs the columns to exist already, since it asks for the first visible one; 0 is the
    // fallback when none is.
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    DisplayStatus();
}

void TqvWTTreeAbsencesList::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    // These two columns cannot be switched off in the header menu, in line with ReadUserparams,
    // which shows them again after loading.
    if (column == walhDate || column == walhAbsencename)
        cmd = apDisabled;
}

void TqvWTTreeAbsencesList::CreateToolbar()
{
    TqvWTEmployeeRecordList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    AddCommonButtons(tb, kAbsenceListCommands, absenceListButtonTexts());
    AddFilterButtons(
        GetToolbarFilter(true), pmcalGroupByOpenPopupmenu, pmcalFilterDateOpenPopupmenu, pmcalOptionsOpenPopupMenu,
        [this](int tag) { return CheckVisible(tag); }, [this](int tag) { return CheckEnabled(tag); });
    // Has to follow the creation of the buttons: DisplayStatus stops early as long as the toolbar
    // has none.
    DisplayStatus();
}

// Serves both the toolbar dropdown, without a parent action, and the submenu of the context menu.
// The present grouping is marked, and grouping by employee is not offered in single-user mode.
void TqvWTTreeAbsencesList::FillGroupByMenu(QMenu *menu, QAction *parent)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [&](const char *caption, int command, TqvWTTreeAbsencesListGroupBy value) {
        AddPopupMenuItem(menu, parent, QString::fromUtf8(caption), click, command, -1, true, true, fGroupBy == value, 2,
                         fGroupBy == value);
    };
    item("&Keine", pmcalGroupByNone, klgbalNone);
    AddMenuSeparator(menu, parent);
    if (!KLIsSingleUser())
        item("Mitarbeiter", pmcalGroupByUser, klgbalUser);
    item("Abwesenheitsart", pmcalGroupByAbsencetype, klgbalAbsencetype);
}

// Besides clearing, this fills the three toolbar dropdowns anew, so that their marks show the
// current options, date filter and grouping. Other menus are only cleared.
void TqvWTTreeAbsencesList::ClearMenu(QMenu *menu)
{
    TqvWTEmployeeRecordList::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    const int tag = dropdown->Tag;
    if (tag != pmcalOptionsOpenPopupMenu && tag != pmcalFilterDateOpenPopupmenu && tag != pmcalGroupByOpenPopupmenu)
        return;
    // When the buttons show no captions, the menu names itself with a heading and a separator, so
    // the user can tell which dropdown is open.
    if (!KLToolbarShowsCaptions(GetToolbarFilter(true))) {
        const QString caption = tag == pmcalOptionsOpenPopupMenu      ? QStringLiteral("Optionen")
                                : tag == pmcalFilterDateOpenPopupmenu ? QStringLiteral("Datumsfilter")
                                                                      : QStringLiteral("&Gruppierung");
        AddPopupMenuItem(menu, nullptr, caption, {}, -1, -1, false, true, true, 0, false);
        AddMenuSeparator(menu, nullptr);
    }
    if (tag == pmcalOptionsOpenPopupMenu) {
        const bool only = fOptionsExt.contains(kloealShowVacationOnly);
        AddPopupMenuItem(menu, nullptr, QStringLiteral("Nur Urlaub anzeigen"),
                         [this](QObject *sender) { PopupmenuClick(sender); }, pmcalOptionsToggleVacationOnly, -1, true,
                         true, false, 0, only);
    } else if (tag == pmcalFilterDateOpenPopupmenu) {
        FillDateFilterItems(menu, nullptr, pmcalFilterDateAll, fFilterDate);
    } else {
        FillGroupByMenu(menu, nullptr);
    }
}

void TqvWTTreeAbsencesList::PopupmenuPopup(QObject *Sender)
{
    TqvWTEmployeeRecordList::PopupmenuPopup(Sender);
    QMenu *menu = PopupTarget(Sender);
    if (!menu)
        return;
    // Taken once for the whole menu, so its items are judged by the same state. The callback below
    // refers to this local, which is enough because the menu is filled before the method ends.
    const TWTAbsenceListCommandState s = CommandState();
    TWTCommonPopupItems items = CommonPopupItems(s, s.rootsHaveChildren);
    items.tags = kAbsenceListCommands;
    items.newCaption = QStringLiteral("&Neue Abwesenheit");
    items.enabled = [&s](int command) { return WTAbsenceListCheckEnabled(s, command); };
    items.withoutToolbar = [this](QMenu *m) {
        AddGroupAndDateSubmenus(
            m, [this](QMenu *sub, QAction *parent) { FillGroupByMenu(sub, parent); }, pmcalFilterDateAll,
            fFilterDate);
    };
    AddCommonPopupItems(menu, items);
}

void TqvWTTreeAbsencesList::DisplayStatus()
{
    TqvWTEmployeeRecordList::DisplayStatus();
    if (!IsInitialized())
        return;
    const bool grouped = fGroupBy != klgbalNone;
    // Grouped rows are indented and the group caption usually stands in this column, so it gets
    // 160 instead of 100 before scaling.
    if (ColumnCount() > walhDate)
        SetColumnWidth(walhDate, CWF(grouped ? 160 : 100));
    // Without groups there is nothing to expand at the top level, so the expander area is given
    // up.
    setRootIsDecorated(grouped);
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    // One snapshot serves both toolbars and the visibility rules; gathering it per button would
    // repeat the counting of rows.
    const TWTAbsenceListCommandState s = CommandState();
    QToolBar *filter = GetToolbarFilter(true);
    for (QToolBar *bar : {tb, filter})
        WTEnableCommandButtons(bar, [&](int c) { return WTAbsenceListCheckEnabled(s, c); }, LastCommand());
    ShowGroupAndDateButtons(filter, pmcalGroupByOpenPopupmenu, GroupByText(), pmcalFilterDateOpenPopupmenu,
                            fFilterDate);
    const auto visible = [&s](int c) { return WTAbsenceListCheckVisible(s, c); };
    ShowFilterButtons(filter, pmcalGroupByOpenPopupmenu, pmcalFilterDateOpenPopupmenu, pmcalOptionsOpenPopupMenu,
                      visible);
    ShowCommonButtons(tb, filter, kAbsenceListCommands, visible);
}

bool TqvWTTreeAbsencesList::ReadUserparams(int configid)
{
    if (!TqvWTEmployeeRecordList::ReadUserparams(configid))
        return false;
    const int group = KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(0)).toInt();
    // A stored number other than the two groupings, such as a damaged or outdated value, falls
    // back to no grouping instead of becoming an invalid enum value.
    fGroupBy = group == klgbalUser || group == klgbalAbsencetype ? TqvWTTreeAbsencesListGroupBy(group) : klgbalNone;
    ReadFilterDateParam();
    if (KLReadUserParam(section, QStringLiteral("ShowVacationOnly"), TVariant(false)).toBool())
        fOptionsExt.include(kloealShowVacationOnly);
    else
        fOptionsExt.exclude(kloealShowVacationOnly);
    // date and designation always show
    for (int c : {int(walhDate), int(walhAbsencename)})
        if (c < ColumnCount())
            SetColumnVisible(c, true);
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvWTTreeAbsencesList::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvWTEmployeeRecordList::WriteUserparams(settingsname, configid))
        return false;
    // Stored under the same names that ReadUserparams reads. The grouping is saved as its number,
    // so renumbering the enum would change the meaning of saved settings.
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(fGroupBy)));
    WriteFilterDateParam();
    KLWriteUserParam(section, QStringLiteral("ShowVacationOnly"),
                     TVariant(fOptionsExt.contains(kloealShowVacationOnly)));
    return true;
}

void TqvWTTreeAbsencesList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvWTEmployeeRecordList::currentChanged(current, previous);
    // Listeners are told about day rows alone: moving to a group or to no row at all sends no
    // signal and leaves the status as it was.
    if (isAbsenceRow(Rec(NodeOfIndex(current)))) {
        Q_EMIT OnSelectionChanged();
        DisplayStatus();
    }
}

} // namespace kl
