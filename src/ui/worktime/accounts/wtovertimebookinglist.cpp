/*
 * Shows overtime bookings as a tree, either flat or under group rows, closed by a totals row.
 * BuildSQL resets the read state, AddNodeFromQuery turns each record into a row and its group, and
 * Read then adds the totals row, the sums and the button states. AddOvertimeEntry rereads a single
 * booking through the same row code. Cell texts depend on the first visible column, kept in
 * m_readFirstColumn, which has to be renewed before texts are made. Commands pass through
 * ExecutePopupmenuCommand, and one command state decides what is enabled, visible and allowed to
 * run.
 */
#include "wtovertimebookinglist.h"

#include "wtovertimebookingdialog.h"
#include "wtovertimeforms.h"

#include "wtlistshared.h"
#include "wtstampsui.h"

#include "configuration.h"
#include "kl_exportdataset.h"
#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_controlstate.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "timetexts.h"
#include "usernames.h"
#include "wtovertimeaccounts.h"
#include "wtrights.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolTip>

namespace kl {

namespace {

// Accepts null, so it can be asked directly about the focused row's record when there may be none.
// isBookingRow below looks at the node's kind instead and needs a node.
bool isBooking(const TOvertimeRec *rec)
{
    return rec && rec->Nodetype == ntotOvertime;
}

struct TColumnDef {
    const char16_t *caption;
    int width, minwidth, maxwidth;
    Qt::Alignment alignment;
};
// Indexed by column number: CreateHeader takes kColumns[c] for column c and the cell texts use the
// same numbers, so the order here has to match the wtotc constants.
const TColumnDef kColumns[kWTOvertimeColumnCount] = {
    {u"Von/Bis", 200, 120, 400, Qt::AlignLeft},      {u"Überstunden", 90, 50, 300, Qt::AlignLeft},
    {u"Nachtrag", 80, 40, -1, Qt::AlignHCenter},     {u"Konto", 100, 40, -1, Qt::AlignLeft},
    {u"Mitarbeiter", 120, 50, 300, Qt::AlignLeft},   {u"Erstellt", 80, 80, 200, Qt::AlignLeft},
    {u"Kommentar", 150, 50, 600, Qt::AlignLeft}};

// The query columns a booking row reads, in this order.
const char *const kQueryColumns[] = {"overtime_nr", "overtimeaccount_nr", "totalhours", "user_nr",
                                     "accounttype", "date_created", "manualentry", "username",
                                     "date_begin", "date_end", "comment"};

// Toolbar, popup menu, button display and RunCommonCommand all work from this one table, so a
// command changed here changes in each of them.
const TqvWTCommandList::TWTCommonCommands kOvertimeBookingListCommands{
    pmcotNew, pmcotEdit, pmcotDelete, pmcotPrint, pmcotRefresh, pmcotExpandAll, pmcotCollapseAll, {}, {}};

// The texts are built on the first call and then kept, so the returned reference stays valid for
// the rest of the program.
const TqvWTCommandList::TWTCommonButtons &overtimeBookingListButtonTexts()
{
    static const TqvWTCommandList::TWTCommonButtons texts{QStringLiteral("Neuen Überstundeneintrag anlegen"),
                                                          QStringLiteral("Überstundeneintrag löschen"),
                                                          QStringLiteral("Überstundeneintrag bearbeiten"),
                                                          QStringLiteral("Überstundeneinträge drucken")};
    return texts;
}

bool isBookingRow(const TVirtualNode *node)
{
    return node->kind == ntotOvertime;
}

} // namespace

TqvWTTreeOvertimes::TqvWTTreeOvertimes(QWidget *parent) : TqvWTMasterList(parent)
{
    // Booking rows store no texts of their own; the model asks here when a cell is shown. The hook
    // reads m_readFirstColumn and m_dateTexts at that moment, so both must fit the current header
    // and read. A node without a record gives an empty text.
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
        const POvertimeRec rec = Rec(node);
        return rec ? WTOvertimeCellText(*rec, column, m_readFirstColumn, &m_dateTexts) : QString();
    };
    SetTreeGUID(QString::fromUtf16(kWTOvertimesTreeGUID));
    SetObjectname(QStringLiteral("Überstundeneinträge"));
    SetDisplayDataWithoutMaster(false);
    SetRereadOnMasterChanged(false);
    // reached through the accounts, so their record visibility holds here too
    WTSetOvertimeVisibilityRights(*this);
    // groups and the totals row bold, bookings without a date red; the grey
    // counts, the unit and the summation sign; the rose mark of a comment
    WTInstallOvertimeDelegate(
        *this,
        [this](const TVirtualNode *node, int column, TWTOvertimeCellFace &face) {
            const POvertimeRec rec = Rec(node);
            if (!rec)
                return false;
            // Look, suffix and corner mark are worked out from the record at each call, so a
            // changed record needs only a repaint and no stored style has to be updated.
            const TWTOvertimeCellLook look = WTOvertimeCellLook(*rec, column);
            face.bold = look.bold;
            face.underline = look.underline;
            face.color = look.color;
            // A negative column number, as when no column is visible, is raised to 0. The child
            // count is taken from the node because the record alone does not know how many
            // bookings lie under a group.
            face.suffix = WTOvertimeStaticText(*rec, column, std::max(0, FirstVisibleColumn()), node->childCount());
            face.suffixLarger = face.suffix == kWTOvertimeSumSign ? 1 : 0;
            face.cornerMark = WTOvertimeHasCornerMark(*rec, column);
            return true;
        },
        [](const TVirtualNode *node) {
            const POvertimeRec rec = Rec(node);
            return rec ? WTOvertimeHint(*rec) : QString();
        });
    // Opening or closing a group changes the tree state that goes into the command state, so the
    // buttons are set again.
    connect(this, &QTreeView::expanded, this, [this] { DisplayStatus(); });
    connect(this, &QTreeView::collapsed, this, [this] { DisplayStatus(); });
    // Both openers are replaceable members. ExecuteActionEdit and ExecuteActionNew go through
    // them, so another way of opening the dialogs can be put in without touching the actions.
    EditOpener = [](QWidget *owner, const QString &key) { return ShowOvertimeEdit(owner, key); };
    NewOpener = [](QWidget *owner, QString &key, const QString &account_nr) {
        return ShowOvertimeNew(owner, key, account_nr);
    };
}

TqvKLCustomTree *TqvWTTreeOvertimes::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeOvertimes(parentcontrol);
}

POvertimeRec TqvWTTreeOvertimes::Rec(const TVirtualNode *node)
{
    return WTOvertimeRecOfNode(node);
}

// ---- properties

void TqvWTTreeOvertimes::SetMasterUser_nr(const QString &value)
{
    SetMasterValue(m_masterUser_nr, value);
}

void TqvWTTreeOvertimes::SetMasterOvertimeaccount_Nr(const QString &value)
{
    SetMasterValue(m_masterAccount_nr, value);
}

// Stores which columns may be shown. The set only limits visibility: CreateHeader still adds every
// column, so column numbers stay the same whatever is available.
void TqvWTTreeOvertimes::SetColumnsAvailable(const QSet<int> &columns)
{
    if (columns == m_columnsAvailable)
        return;
    m_columnsAvailable = columns;
    // Before initialization the set is only kept, and the later CreateHeader picks it up. While a
    // header is being built a second build must not start inside it.
    if (IsInitialized() && !CreatingHeader)
        CreateHeader();
}

// Derives the date range from the filter but reads nothing; the caller has to reread the list.
// Setting the same filter again leaves the range as it stands, and ListInput renews it at the next
// query.
void TqvWTTreeOvertimes::SetFilterDate(TqvKLTreeFilterDate value)
{
    if (value == m_filterDate)
        return;
    m_filterDate = value;
    WTOvertimeFilterRange(m_filterDate, FilterDateFrom, FilterDateTill);
}

QString TqvWTTreeOvertimes::FilterDateText() const
{
    return KLGetFilterDateText(m_filterDate, FilterDateFrom, FilterDateTill);
}

// Counts booking rows only, so groups and the totals row do not keep an otherwise empty list from
// counting 0.
int TqvWTTreeOvertimes::Count() const
{
    return WTCountRows(*this, ntotOvertime);
}

QString TqvWTTreeOvertimes::SelectedOvertime_Nr() const
{
    const PVirtualNode node = WTFocusedRow(*this, ntotOvertime);
    return node ? node->key : QString();
}

void TqvWTTreeOvertimes::SetSelectedOvertime_Nr(const QString &guid_nr)
{
    WTFocusRow(*this, ntotOvertime, guid_nr);
}

QString TqvWTTreeOvertimes::SelectedListOvertime_Nr() const
{
    return WTSelectedRowKeys(*this, ntotOvertime);
}

QString TqvWTTreeOvertimes::SelectedUser_Nr() const
{
    const POvertimeRec rec = Rec(FocusedNode());
    return rec ? rec->user_nr : QString();
}

int TqvWTTreeOvertimes::SelectedOvertimesCount() const
{
    return WTSelectedRowCount(*this, ntotOvertime);
}

// Looking through the top level is enough, because AddFooterNode adds the totals row without a
// parent. Null as long as the list has none.
PVirtualNode TqvWTTreeOvertimes::FooterNode() const
{
    for (const auto &top : Model()->root()->children)
        if (const POvertimeRec rec = Rec(top.get()); rec && rec->Nodetype == ntotFooter)
            return top.get();
    return nullptr;
}

PVirtualNode TqvWTTreeOvertimes::FindBookingNode(const QString &guid_nr) const
{
    return WTFindRow(*this, ntotOvertime, guid_nr);
}

// Group rows take their kind from the grouping, so the search is given the two kinds that are not
// groups rather than one kind to look for.
PVirtualNode TqvWTTreeOvertimes::FindGroupNode(const QString &groupby) const
{
    return WTFindGroupRow(*this, ntotOvertime, ntotFooter, groupby);
}

POvertimeRec TqvWTTreeOvertimes::FindByNr(const QString &guid_nr) const
{
    return Rec(FindBookingNode(guid_nr));
}

// Takes the row out of the tree only; the database is not touched. A group left without bookings
// goes with it, and the sums are made again from what remains. False when the booking is not in
// the list.
bool TqvWTTreeOvertimes::DeleteNodeByNr(const QString &guid_nr)
{
    PVirtualNode node = FindBookingNode(guid_nr);
    if (!node)
        return false;
    DeleteRowAndEmptyParent(node);
    RecalcGroupSum();
    return true;
}

// ---- reading

bool TqvWTTreeOvertimes::MasterKeySet() const
{
    // Either an employee or an account is enough. Only the first key of each value is looked at.
    return !WTOvertimeFirstKey(m_masterUser_nr).isEmpty() || !WTOvertimeFirstKey(m_masterAccount_nr).isEmpty();
}

bool TqvWTTreeOvertimes::HasFilter()
{
    return WTOvertimeHasFilter(FilterComment, FilterDateFrom, FilterDateTill, m_filterDate);
}

// Both the full query in BuildSQL and the single-booking query in AddOvertimeEntry start from this
// input, so a reread row is subject to the same filters and visibility as the list around it.
TWTOvertimeListInput TqvWTTreeOvertimes::ListInput()
{
    // the range follows the filter on every query ("this month" moves with the clock)
    WTOvertimeFilterRange(m_filterDate, FilterDateFrom, FilterDateTill);
    TWTOvertimeListInput in;
    in.masterUser_nr = m_masterUser_nr;
    in.masterAccount_nr = m_masterAccount_nr;
    in.filterComment = FilterComment;
    in.filterUsername = FilterUsername;
    in.filterFrom = FilterDateFrom;
    in.filterTill = FilterDateTill;
    in.groupBy = GroupBy;
    in.sortColumn = SortColumn();
    in.order = SortDirection();
    in.visibility = WTOvertimeVisibilityInput(WTOvertimeVisibilityOf(*this, FilterWorkgroup_Nr));
    return in;
}

QString TqvWTTreeOvertimes::GetSQLSortOrder() const
{
    return WTOvertimeSortOrder(GroupBy, SortColumn(), SortDirection());
}

// More than a getter: it also resets the state that AddNodeFromQuery builds on, so it belongs at
// the start of a read and not in the middle of one.
QString TqvWTTreeOvertimes::BuildSQL()
{
    m_readGroupKey.clear();
    // The pointer refers to a row of the previous read. Kept beyond that, it could hang new
    // bookings under a group that no longer exists.
    m_readGroupNode = nullptr;
    m_readQuery = nullptr;
    m_readFirstColumn = std::max(0, FirstVisibleColumn());
    m_dateTexts = TWTOvertimeDateTexts();
    const TWTOvertimeSQL sql = WTOvertimeListSQL(ListInput());
    // The parameters belong to the text returned below, so the two have to be replaced together.
    SQL_params = sql.params;
    return sql.sql;
}

// Reads the whole list again and puts the focus back. False without a current user or when the
// read cycle fails; the totals row, sums and status are then left alone.
bool TqvWTTreeOvertimes::Read(const QString &Guid_Nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    // Taken before the rows are rebuilt, because the focused row is lost with them and its key is
    // needed to select the booking again.
    const QString key = KeyOrFocused(Guid_Nr);
    if (!RunMasterReadCycle(key))
        return false;
    // The totals row is not added yet at this point, so it does not count. Two year groups are
    // opened at once, three stay closed. With a comment filter the groups are always opened, so
    // that the matches can be seen.
    if (RootNodeCount() < 3 || !FilterComment.isEmpty())
        WTExpandAllGroups(*this);
    SetSelectedOvertime_Nr(key);
    FocusAfterRead(isBookingRow, [this](PVirtualNode only) { SetSelectedOvertime_Nr(only->key); });
    // the totals row only closes a list with bookings
    if (TotalCount() > 0)
        AddFooterNode();
    // Has to follow AddFooterNode, since it also writes the total into that row.
    RecalcGroupSum();
    DisplayStatus();
    return true;
}

// Safe to call repeatedly in the sense that an existing totals row is kept and no second one is
// added.
void TqvWTTreeOvertimes::AddFooterNode()
{
    if (FooterNode())
        return;
    PVirtualNode node = AddNode(nullptr, QStringLiteral("footer"), ntotFooter, QStringList());
    TOvertimeRec rec = WTOvertimeFooterRec();
    rec.node = node;
    // The record must be in the node before ApplyNodeTexts, which takes the texts from it and
    // returns without doing anything when there is none.
    node->data = std::move(rec);
    ApplyNodeTexts(node);
}

bool TqvWTTreeOvertimes::SortReadRows(int column, Qt::SortOrder order)
{
    SortRows(column, order);
    return true;
}

// Makes or updates the row for the query's current record, first finding or creating its group. A
// full read mostly appends, while a single reread (FindOnAdd) looks up the existing group and
// booking and may move the booking to another group.
PVirtualNode TqvWTTreeOvertimes::AddNodeFromQuery(TKLADQuery &query)
{
    // Field positions are looked up once per query instead of for every record. The test for the
    // first record also covers a new query object that happens to lie at the address of the last
    // one.
    if (&query != m_readQuery || query.RecNo() <= 1) {
        for (int i = 0; i < int(std::size(kQueryColumns)); ++i)
            m_col[i] = query.FieldByName(QLatin1String(kQueryColumns[i])).Index();
        m_readQuery = &query;
    }
    TOvertimeRec rec;
    rec.Nodetype = ntotOvertime;
    // The numbers into m_col follow the order of kQueryColumns: m_col[2] is totalhours, m_col[10]
    // the comment. A column inserted there shifts the positions after it, and the reads here have
    // to move along.
    rec.overtime_nr = query.Fields(m_col[0]).AsString().trimmed();
    rec.overtimeaccount_nr = query.Fields(m_col[1]).AsString().trimmed();
    rec.totalhours = query.Fields(m_col[2]).AsFloat();
    rec.user_nr = query.Fields(m_col[3]).AsString().trimmed();
    const int type = query.Fields(m_col[4]).AsInteger();
    // A negative number would not be a usable account type, so -1 becomes 0.
    rec.overtimeaccounttype = TWTOvertimeAccounttype(type < 0 ? 0 : type);
    rec.date_created = query.Fields(m_col[5]).AsDateTime();
    rec.manualentry = query.Fields(m_col[6]).AsInteger() == 1;
    QString name = query.Fields(m_col[7]).AsString();
    rec.username = WTOvertimeTrimmedName(name);
    rec.date_begin = query.Fields(m_col[8]).AsDateTime();
    rec.date_end = query.Fields(m_col[9]).AsDateTime();
    rec.comment = query.Fields(m_col[10]).AsString();

    PVirtualNode parent = nullptr;
    // the group key trims the name itself; the caption may be anonymous
    const bool anonymous = GroupBy == wtgbotUser && KLHideUsernames();
    // For the group call the record carries the name as read; the second swap puts the trimmed one
    // back. The swaps belong together: without the second, the row would keep the untrimmed name.
    std::swap(rec.username, name);
    const TWTOvertimeGroup g =
        WTOvertimeGroupOf(GroupBy, rec, anonymous, anonymous ? KLGetAnonymousUsername() : QString());
    std::swap(rec.username, name);
    if (!g.none) {
        // A single reread can belong to any group in the tree, so the remembered group is of no
        // use and the right one is searched. If it is not found, the null pointer leads to a new
        // group below.
        if (FindOnAdd()) {
            m_readGroupNode = FindGroupNode(g.key);
            m_readGroupKey = m_readGroupNode ? g.key : QString();
        }
        // In a full read only the last group is remembered. Keys 2023, 2023, 2024 give two groups,
        // but 2023, 2024, 2023 would give three, so the query has to deliver the bookings of a
        // group together.
        if (!m_readGroupNode || g.key != m_readGroupKey) {
            m_readGroupNode = AddNode(nullptr, g.key, int(g.kind), QStringList());
            TOvertimeRec group = WTOvertimeGroupRec(g, rec);
            group.node = m_readGroupNode;
            m_readGroupNode->data = std::move(group);
            ApplyNodeTexts(m_readGroupNode);
            m_readGroupKey = g.key;
        }
        parent = m_readGroupNode;
    }

    PVirtualNode node = FindOnAdd() ? FindBookingNode(rec.overtime_nr) : nullptr;
    // The booking now belongs elsewhere, for example to 2024 instead of 2023 when grouped by year.
    // Its old row is removed, along with a group emptied by that, and a new row is made below the
    // right parent.
    if (node && NodeParent(node) != parent) {
        // Asked before the deletion, because the node can no longer be used afterwards.
        PVirtualNode oldParent = NodeParent(node);
        DeleteNode(node);
        DeleteEmptyParents(oldParent);
        node = nullptr;
    }
    if (!node) {
        // the bookings are many: their texts are made when shown (cellTextHook)
        node = AddNodeTextsOnDemand(parent, rec.overtime_nr, ntotOvertime);
        // The link back to the node is set before the record is moved into it; after the move rec
        // no longer holds usable data.
        rec.node = node;
        node->data = std::move(rec);
        return node;
    }
    rec.node = node;
    node->data = std::move(rec);
    ApplyNodeTexts(node);
    return node;
}

QStringList TqvWTTreeOvertimes::NodeTexts(const TOvertimeRec &rec)
{
    QStringList texts;
    texts.reserve(kWTOvertimeColumnCount);
    for (int c = 0; c < kWTOvertimeColumnCount; ++c)
        texts << WTOvertimeCellText(rec, c, m_readFirstColumn, &m_dateTexts);
    return texts;
}

// Brings a row's display up to its record. Groups and the totals row store their texts, so they
// are made anew here, with m_readFirstColumn as it stands.
void TqvWTTreeOvertimes::ApplyNodeTexts(PVirtualNode node)
{
    const POvertimeRec rec = Rec(node);
    if (!rec)
        return;
    // Nothing is stored for such a row; telling the model is enough, and the hook supplies the new
    // texts when the cells are drawn.
    if (node->textsOnDemand) {
        Model()->nodeChanged(node);
        return;
    }
    const QStringList texts = NodeTexts(*rec);
    for (int c = 0; c < kWTOvertimeColumnCount; ++c)
        SetNodeText(node, c, texts[c]);
}

// Rereads one booking and adds, updates or moves its row without reading the rest of the list.
// Returns null at once for a text that is not a key.
PVirtualNode TqvWTTreeOvertimes::AddOvertimeEntry(const QString &guid_nr, bool ReSort, bool ClearSel,
                                                  bool SelectItem)
{
    if (!KLIsGuidKeyText(guid_nr))
        return nullptr;
    Q_EMIT OnBeforeRead();
    // The one-row query is a different one, so its field positions are looked up anew. BuildSQL,
    // which otherwise resets this, is not called here.
    m_readQuery = nullptr;
    m_readFirstColumn = std::max(0, FirstVisibleColumn());
    const TWTOvertimeSQL sql = WTOvertimeListSQL(ListInput(), guid_nr);
    PVirtualNode node = RefreshRowFromSQL(sql.sql, sql.params, [&] { return FindBookingNode(guid_nr); });
    if (ReSort)
        SortRows();
    // The booking's hours or its group may have changed, so the sums are made again even when no
    // sorting was asked for.
    RecalcGroupSum();
    return FinishRowReread(guid_nr, node, false, ClearSel, SelectItem);
}

void TqvWTTreeOvertimes::SortRows()
{
    SortRows(SortColumn(), SortDirection());
}

// Sorts the rows already in the tree without a query. It works level by level, so bookings stay
// inside their group. Rows of which one has no record count as equal.
void TqvWTTreeOvertimes::SortRows(int column, Qt::SortOrder order)
{
    const bool ascending = order == Qt::AscendingOrder;
    WTSortTreeLevels(*this, ascending, [column, ascending](const TVirtualNode *a, const TVirtualNode *b) {
        const POvertimeRec ra = Rec(a), rb = Rec(b);
        return ra && rb ? WTOvertimeCompare(*ra, *rb, column, ascending) : 0;
    });
}

void TqvWTTreeOvertimes::HeaderClick(int column)
{
    // The base class goes first, because SortRows reads the sort column and direction as they
    // stand after the click.
    TqvWTMasterList::HeaderClick(column);
    SortRows();
}

// Needed after each change to the rows: the sums lie in the records of the groups and the totals
// row and do not follow by themselves.
void TqvWTTreeOvertimes::RecalcGroupSum()
{
    WTOvertimeRecalcSums(Model()->root());
    // the sums are cell texts: groups and the totals row show the new ones
    const int first = std::max(0, FirstVisibleColumn());
    m_readFirstColumn = first;
    // Bookings are passed over, as their own hours do not change with a sum; only the rows that
    // show a sum are written again.
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const POvertimeRec rec = Rec(n); rec && rec->Nodetype != ntotOvertime) {
            ApplyNodeTexts(n);
            Model()->nodeChanged(n);
        }
    // Sent last, so that a receiver already finds the new sums in the rows.
    Q_EMIT OnOnAfterRecalcGroupSum();
}

void TqvWTTreeOvertimes::SaveExpansionState(QStringList &list)
{
    WTSaveExpansionKeys(*this, list, FindBookingNode(SelectedOvertime_Nr()), [](const TVirtualNode *node) {
        const POvertimeRec rec = Rec(node);
        if (!rec)
            return QString();
        // The first number that is set identifies the row: employee, then booking, then group key.
        // A year group without an employee or booking number is thus saved under its group key.
        if (!rec->user_nr.isEmpty())
            return rec->user_nr;
        return rec->overtime_nr.isEmpty() ? rec->groupby : rec->overtime_nr;
    });
}

void TqvWTTreeOvertimes::RestoreExpansionState(const QStringList &list)
{
    // Offers each of the three values the saving may have chosen from, so a row is recognized
    // whichever of them was stored. A change to the choice there has to be matched here.
    WTRestoreExpansionKeys(*this, list, [](const TVirtualNode *node) {
        const POvertimeRec rec = Rec(node);
        return rec ? QStringList{rec->user_nr, rec->overtime_nr, rec->groupby} : QStringList();
    });
}

// ---- deleting

bool TqvWTTreeOvertimes::DeleteByNrInDB(const QString &guid_nr)
{
    // asked again for every row: the question may have been open a while
    if (!WTHasRight(kWTRightDeleteOvertime))
        return false;
    const POvertimeRec rec = FindByNr(guid_nr);
    // Remembered before the cancelling, since the record may be gone from the list afterwards. It
    // stays empty for a booking the list does not hold, and then no account is announced.
    const QString account = rec ? rec->overtimeaccount_nr : QString();
    if (!CancelOvertime(guid_nr))
        return false;
    WTItemChanged(klitOvertime, klicsUpdateAndKeepSelection, guid_nr, this);
    // the account's balance changed with it
    if (IsGUIDSet(account))
        WTItemChanged(klitOvertimeaccount, klicsUpdateAndKeepSelection, account, this);
    WTItemChanged(klitWorktimesummary, klicsRereadList, QString(), this);
    return true;
}

// Cancels the booking's rows, after a question if asked to. The row work is left to WTCancelRows,
// which gets DeleteByNrInDB for the database part and a second function that announces a deleted
// key.
bool TqvWTTreeOvertimes::DeleteByNr(const QString &guid_nr, bool ask)
{
    const std::vector<PVirtualNode> rows = WTRowsToCancel(
        *this, FindBookingNode(guid_nr), [](const TVirtualNode *node) { return node->kind == ntotOvertime; });
    bool result = false;
    // the question is answered before anything is written
    if (!rows.empty()
        && (!ask
            || WTStampsUi().askYesNo(window(), WTOvertimeDeleteQuestion(int(rows.size()), *Rec(rows.front())),
                                     kWTOvertimeDeleteCaption, QStringLiteral("icoDelete"), QString())))
        result = WTCancelRows(
            *this, rows, [this](PVirtualNode node) { return DeleteByNrInDB(Rec(node)->overtime_nr); },
            [this](const QString &key) { KLItemChanged(klitOvertime, klicsDelete, key, QString(), this); });
    // With the last booking gone, no group or totals row should be left standing alone.
    if (Count() == 0)
        Clear();
    // the sums follow in any case, also after a no
    RecalcGroupSum();
    DisplayStatus();
    return result;
}

bool TqvWTTreeOvertimes::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedOvertime_Nr(), ask);
}

// ---- commands

TWTOvertimeCommandState TqvWTTreeOvertimes::CommandState(const QString &guid_nr) const
{
    TWTOvertimeCommandState s;
    ReadMasterCommandState(
        s, {kWTRightCreateOvertime, kWTRightEditOvertime, kWTRightDeleteOvertime, kWTRightViewOvertime}, guid_nr);
    s.masterUserSet = !WTOvertimeFirstKey(m_masterUser_nr).isEmpty();
    s.masterAccountSet = !WTOvertimeFirstKey(m_masterAccount_nr).isEmpty();
    s.displayWithoutMaster = DisplayDataWithoutMaster();
    // Without a number the focused row has to be a booking; a group or the totals row does not
    // count. With a number it is enough that the list holds that booking.
    s.bookingFocused = guid_nr.isEmpty() ? isBooking(SelectedData()) : FindBookingNode(guid_nr) != nullptr;
    WTReadTreeState(*this, ntotOvertime, s);
    s.showGroupBy = OptionsExt.contains(wtoeotShowGroupBy);
    s.showDateFilter = OptionsExt.contains(wtoeotShowDateFilter);
    return s;
}

bool TqvWTTreeOvertimes::CheckEnabled(int command, const QString &guid_nr) const
{
    return WTOvertimeCheckEnabled(CommandState(guid_nr), command);
}

bool TqvWTTreeOvertimes::CheckVisible(int command, const QString &guid_nr) const
{
    return WTOvertimeCheckVisible(CommandState(guid_nr), command);
}

// Entry point for menu and toolbar commands. Commands in the common table are run by
// RunCommonCommand, the rest by the switch, and both end in FinishCommand, which is told whether
// the list has to be read again.
void TqvWTTreeOvertimes::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                 const QString &data)
{
    QString key = guid_nr.isEmpty() ? SelectedOvertime_Nr() : guid_nr;
    if (HandledBeforeExecute(command, key, result))
        return;
    // a command runs only with the right its menu entry is shown for
    if (!WTOvertimeCommandAllowed(CommandState(key), command))
        return;
    bool reread = false;
    if (!RunCommonCommand(kOvertimeBookingListCommands, command, key, data, reread)) {
        switch (command) {
        case pmcotExportToExcel: ExportToExcel(); break;
        case pmcotFilterDateOpenPopupmenu:
        case pmcotGroupByOpenPopupmenu: {
            // The drop-down button sits on the filter toolbar if there is one, otherwise on the
            // main toolbar, the same choice CreateToolbar makes when it adds the button.
            QToolBar *filter = GetToolbarFilter(false);
            if (TToolbuttonExtended *b = GetToolbuttonByTag(filter ? filter : Toolbar(), command))
                b->showMenu();
            break;
        }
        case pmcotFilterDateAll:
        case pmcotFilterDateToday:
        case pmcotFilterDateYesterday:
        case pmcotFilterDateThisWeek:
        case pmcotFilterDateLastWeek:
        case pmcotFilterDateThisMonth:
        case pmcotFilterDateLastMonth:
        case pmcotFilterDateThisYear:
        case pmcotFilterDateLastYear:
        case pmcotFilterDateUserdefined:
            SetFilterDate(WTOvertimeFilterDateOfCommand(command));
            Q_EMIT OnFilterDateChanged();
            // Set even when the chosen filter was already active, so picking it again renews the
            // list.
            reread = true;
            break;
        // Group rows are made while records are read, so a new grouping takes effect only with a
        // reread.
        case pmcotGroupByNone: GroupBy = wtgbotNone; reread = true; break;
        case pmcotGroupByUser: GroupBy = wtgbotUser; reread = true; break;
        case pmcotGroupByYear: GroupBy = wtgbotYear; reread = true; break;
        default: break;
        }
    }
    FinishCommand(command, key, reread, activeconfigid);
}

// The account the list is set to goes first, then that of the focused booking. With neither, or
// with the focus on a group or the totals row, the result is empty and ExecuteActionNew opens
// nothing.
QString TqvWTTreeOvertimes::NewBookingAccount() const
{
    if (const QString master = WTOvertimeFirstKey(m_masterAccount_nr); !master.isEmpty())
        return master;
    const POvertimeRec rec = SelectedData();
    return isBooking(rec) ? rec->overtimeaccount_nr : QString();
}

bool TqvWTTreeOvertimes::ExecuteActionNew(QString &guid_nr)
{
    if (!ActionAllowed({kWTRightCreateOvertime}, klopActionDisabledNew))
        return false;
    // Determined up front and captured by value, so the dialog gets the account that applied when
    // the command was given. The new booking's number comes back through key.
    const QString account = NewBookingAccount();
    return NewThroughHostOr(guid_nr, [this, account](QWidget *owner, QString &key) {
        // a booking needs its account: without one nothing opens
        return IsGUIDSet(account) && NewOpener && NewOpener(owner, key, account);
    });
}

bool TqvWTTreeOvertimes::ExecuteActionEdit(const QString &guid_nr)
{
    if (!ActionAllowed({kWTRightViewOvertime, kWTRightEditOvertime}, klopActionDisabledEdit))
        return false;
    return EditThroughHostOr(KeyOrFocused(guid_nr), EditOpener);
}

bool TqvWTTreeOvertimes::ExecuteActionDelete(const QString &guid_nr)
{
    if (!ActionAllowed({kWTRightDeleteOvertime}, klopActionDisabledDelete))
        return false;
    return DeleteThroughHostOr(KeyOrFocused(guid_nr), [this](const QString &) { return DeleteSelected(true); });
}

bool TqvWTTreeOvertimes::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcotPrint, guid_nr, KeyOrFocused(guid_nr));
}

// Describes the printed list from the columns and rows the tree shows. Only bookings are taken as
// rows; group rows serve as captions, and the report makes its own sum of the hours.
TKLTreeListReport TqvWTTreeOvertimes::PrintList() const
{
    TKLShownColumnsPrint print;
    print.mainColumn = wtotcComment;
    print.rowTaken = [](const TVirtualNode *node) { return node->kind == ntotOvertime; };
    // For other groupings no caption function is set, so the bookings print as one plain list.
    if (GroupBy == wtgbotUser || GroupBy == wtgbotYear)
        print.groupCaption = [this](const TVirtualNode *node) {
            const POvertimeRec group = Rec(NodeParent(node));
            return group ? group->groupbytext : QString();
        };
    // grouped by employee, the employee stands in the group's caption, not in a column
    if (GroupBy == wtgbotUser)
        print.leftOut = {wtotcUsername};
    print.summedColumns = {wtotcTotalhours};
    // The sum uses the hours of the record, not the displayed text. The record is there without a
    // test because rowTaken lets only bookings through.
    print.value = [](const TVirtualNode *node, int) { return Rec(node)->totalhours; };
    print.selectedOnlyWhenSeveral = true;
    TKLTreeListReport list = KLTreeShownColumnsListReport(*this, QStringLiteral("Überstundeneinträge"), print);
    // seven columns and a comment: the width of a landscape page
    list.options.orientation = poLandscape;
    list.options.daterangestart = FilterDateFrom;
    list.options.daterangeend = FilterDateTill;
    return list;
}

bool TqvWTTreeOvertimes::Print(const QString &, bool)
{
    return PrintListReport(window(), PrintList(), QStringLiteral("Overtimes"));
}

bool TqvWTTreeOvertimes::ExportToExcel()
{
    // These pointers lead into the tree's nodes, so they hold only as long as no row is removed or
    // reread; they are used up within this call.
    std::vector<const TOvertimeRec *> bookings;
    for (const PVirtualNode n : WTPrintedRows(*this, [](const TVirtualNode *node) { return node->kind == ntotOvertime; }))
        bookings.push_back(Rec(n));
    const std::unique_ptr<TKLExportRows> rows = WTOvertimeBookingExportRows(bookings);
    TKLExportOptions options;
    // The condition before the last argument concerns the employee column: it is true only with
    // several users and without anonymized employees.
    WTOvertimeExportOptions(options, QStringLiteral("Überstundeneinträge"), TreeGUID(), WTOvertimeExportColumns(),
                            WTShownColumns(*this), !KLIsSingleUser() && !KLAnonymizeEmployees(), wtotcUsername);
    return ExportRowsAndOpen(window(), options.exportfilename, options, *rows);
}

// ---- header, toolbar, menus, status

void TqvWTTreeOvertimes::Initialize(int settingsid)
{
    InitializeOffering(settingsid, WTOvertimeAvailableCommands(CommandState()), pmcotEdit);
}

void TqvWTTreeOvertimes::CreateHeader()
{
    // While the flag is set, SetColumnsAvailable starts no second header and DisplayStatus leaves
    // the column width alone.
    CreatingHeader = true;
    TqvWTMasterList::CreateHeader();
    // Matches neither 0 (flat) nor 1 (grouped), so the DisplayStatus at the end sets the width of
    // the new first column.
    m_widthGrouped = -1;
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int c = 0; c < kWTOvertimeColumnCount; ++c) {
        const TColumnDef &d = kColumns[c];
        // With a single user the employee column stays hidden even if it was made available.
        const bool visible = m_columnsAvailable.contains(c) && !(c == wtotcUsername && KLIsSingleUser());
        AddColumn(QString::fromUtf16(d.caption), d.width, d.minwidth, d.maxwidth, visible,
                  d.alignment | Qt::AlignVCenter);
    }
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    CreatingHeader = false;
    // The new header may have another first visible column. Since the texts depend on it, it is
    // renewed first and the rows already in the tree are then written again.
    m_readFirstColumn = std::max(0, FirstVisibleColumn());
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        ApplyNodeTexts(n);
    DisplayStatus();
}

void TqvWTTreeOvertimes::pmAddHeaderPopupItem(QObject *, int, TAddPopupItemType &) {}

// Adds the buttons once; later changes of visibility and enabling are made by DisplayStatus, which
// finds them by their command tags. Does nothing more when the base class made no toolbar.
void TqvWTTreeOvertimes::CreateToolbar()
{
    TqvWTMasterList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const TWTOvertimeCommandState s = CommandState();
    const auto visible = [&s](int c) { return WTOvertimeCheckVisible(s, c); };
    AddCommonButtons(tb, kOvertimeBookingListCommands, overtimeBookingListButtonTexts(), visible,
                     [&s](int c) { return WTOvertimeCheckEnabled(s, c); });
    KLAddToolbarSeparator(tb, QStringLiteral("sepAdditional"), visible(pmcotExportToExcel));
    AddListButton(tb, QStringLiteral("Export"), pmcotExportToExcel, 70, QStringLiteral("Export nach Excel"),
                  visible(pmcotExportToExcel), WTOvertimeCheckEnabled(s, pmcotExportToExcel));
    // Without a separate filter toolbar the grouping and filter buttons go on the main one.
    QToolBar *filter = GetToolbarFilter(true);
    if (!filter)
        filter = tb;
    KLAddToolbarSeparator(filter, QStringLiteral("sepFilter"),
                          visible(pmcotGroupByOpenPopupmenu) || visible(pmcotFilterDateOpenPopupmenu));
    AddListButton(filter, QStringLiteral("&Gruppierung"), pmcotGroupByOpenPopupmenu, 65,
                  QStringLiteral("Gruppierung ändern"), visible(pmcotGroupByOpenPopupmenu), true, true);
    AddListButton(filter, QStringLiteral("Datumsfilter"), pmcotFilterDateOpenPopupmenu, 16,
                  QStringLiteral("Filter auf Datumsbereich"), visible(pmcotFilterDateOpenPopupmenu), true, true);
    const bool shown = IsVisibilityFilterButtonVisible();
    sepVisibility = KLAddToolbarSeparator(filter, QStringLiteral("sepVisibility"), shown);
    btnVisibility = AddListButton(filter, QStringLiteral("Sichtbarkeit"), 300, 232,
                                  QStringLiteral("Sichtbarkeit der Datensätze"), shown, true, true);
    DisplayStatus();
}

// Serves two places: the toolbar drop-down passes no parent, the popup menu passes the entry under
// which the choices hang. The current grouping is marked in both.
void TqvWTTreeOvertimes::FillGroupByMenu(QMenu *menu, QAction *parent)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    AddPopupMenuItem(menu, parent, QStringLiteral("&Keine"), click, pmcotGroupByNone, -1, true, true,
                     GroupBy == wtgbotNone, 2, GroupBy == wtgbotNone);
    AddMenuSeparator(menu, parent);
    // Grouping by employee depends on the command state, while none and year are always offered.
    if (WTOvertimeOffersGroupByUser(CommandState()))
        AddPopupMenuItem(menu, parent, QStringLiteral("Mitarbeiter"), click, pmcotGroupByUser, -1, true, true,
                         GroupBy == wtgbotUser, 2, GroupBy == wtgbotUser);
    AddPopupMenuItem(menu, parent, QStringLiteral("Jahr"), click, pmcotGroupByYear, -1, true, true,
                     GroupBy == wtgbotYear, 2, GroupBy == wtgbotYear);
}

void TqvWTTreeOvertimes::FillFilterDateMenu(QMenu *menu, QAction *parent)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [&](const QString &caption, int command) {
        // Command and filter are matched by the same function that ExecutePopupmenuCommand uses,
        // so the marked entry is the one whose command set the filter.
        const bool marked = m_filterDate == WTOvertimeFilterDateOfCommand(command);
        AddPopupMenuItem(menu, parent, caption, click, command, -1, true, true, false, 3, marked);
    };
    item(QStringLiteral("Alle anzeigen"), pmcotFilterDateAll);
    AddMenuSeparator(menu, parent);
    item(QStringLiteral("Dieser Monat"), pmcotFilterDateThisMonth);
    item(QStringLiteral("Letzter Monat"), pmcotFilterDateLastMonth);
    AddMenuSeparator(menu, parent);
    item(QStringLiteral("Dieses Jahr"), pmcotFilterDateThisYear);
    item(QStringLiteral("Letztes Jahr"), pmcotFilterDateLastYear);
}

// Besides clearing, fills the drop-down of the button the menu belongs to, recognized by its tag.
// Because this happens anew each time, the marks show the grouping and filter of that moment.
void TqvWTTreeOvertimes::ClearMenu(QMenu *menu)
{
    TqvWTMasterList::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    if (dropdown->Tag == pmcotOptionsOpenPopupMenu) {
        WTAddDropdownTitle(menu, QStringLiteral("Optionen"), Toolbar());
    } else if (dropdown->Tag == pmcotFilterDateOpenPopupmenu) {
        WTAddDropdownTitle(menu, QStringLiteral("Datumsfilter"), Toolbar());
        FillFilterDateMenu(menu, nullptr);
    } else if (dropdown->Tag == pmcotGroupByOpenPopupmenu) {
        WTAddDropdownTitle(menu, QStringLiteral("&Gruppierung"), Toolbar());
        FillGroupByMenu(menu, nullptr);
    }
}

void TqvWTTreeOvertimes::PopupmenuPopup(QObject *Sender)
{
    TqvWTMasterList::PopupmenuPopup(Sender);
    QMenu *menu = PopupTarget(Sender);
    if (!menu)
        return;
    // edit shows with the view right, new and delete with their rights
    const TWTOvertimeCommandState s = CommandState();
    TWTCommonPopupItems items = CommonPopupItems(s, s.rootHasChildren);
    items.tags = kOvertimeBookingListCommands;
    items.newCaption = QStringLiteral("&Neuen Überstundeneintrag");
    // This and the function for the export entry hold s by reference, so they may be used only
    // until this method returns; AddCommonPopupItems gets them while s still exists.
    items.enabled = [&s](int c) { return WTOvertimeCheckEnabled(s, c); };
    items.withoutToolbar = [this](QMenu *m) {
        FillGroupByMenu(m, AddPopupMenuItem(m, nullptr, QStringLiteral("&Gruppierung"), {}, -1, 65, true, true, false,
                                            0, false));
        FillFilterDateMenu(m, AddPopupMenuItem(m, nullptr, QStringLiteral("Datumsfilter"), {}, -1, 16, true, true,
                                               false, 0, false));
    };
    items.beforePrint = [this, &s](QMenu *m) {
        AddExportEntry(m, pmcotExportToExcel, WTOvertimeCheckVisible(s, pmcotExportToExcel),
                       WTOvertimeCheckEnabled(s, pmcotExportToExcel));
    };
    AddCommonPopupItems(menu, items);
}

// Brings buttons, icons and the first column's width in line with the current state. It is called
// after reads, selection changes, expanding and deleting, so it must neither read data nor change
// the selection.
void TqvWTTreeOvertimes::DisplayStatus()
{
    TqvWTMasterList::DisplayStatus();
    if (!IsInitialized())
        return;
    // Grouping by account counts as ungrouped here: no expand marks and the narrower first column.
    const bool grouped = GroupBy != wtgbotNone && GroupBy != wtgbotAccount;
    setRootIsDecorated(grouped);
    // the period column widens for the group captions when the grouping
    // changes, and keeps what the user made of it in between
    if (ColumnCount() > 0 && !CreatingHeader && m_widthGrouped != int(grouped)) {
        SetColumnWidth(0, CWF(grouped ? 200 : 150));
        m_widthGrouped = int(grouped);
    }
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    const TWTOvertimeCommandState s = CommandState();
    const auto visible = [&s](int c) { return WTOvertimeCheckVisible(s, c); };
    QToolBar *filter = GetToolbarFilter(true);
    if (!filter)
        filter = tb;
    if (TToolbuttonExtended *d = GetToolbuttonByTag(filter, pmcotFilterDateOpenPopupmenu)) {
        const TqvKLTreeFilterDate f = m_filterDate;
        // Three icons: 16 without a filter, 109 for a running period such as this month, 123 for
        // the rest such as last month.
        const bool current =
            f == klfdDateToday || f == klfdDateThisWeek || f == klfdDateThisMonth || f == klfdDateThisYear;
        d->ImageIndex = f == klfdDateAll ? 16 : current ? 109 : 123;
    }
    for (int tag : {int(pmcotGroupByOpenPopupmenu), int(pmcotFilterDateOpenPopupmenu)})
        SetToolbuttonVisibleByTag(filter, tag, visible(tag));
    // Comes after the buttons themselves, as the separator's visibility depends on the buttons
    // named here.
    SetSeparatorVisibleForTags(filter, QStringLiteral("sepFilter"),
                               {pmcotGroupByOpenPopupmenu, pmcotFilterDateOpenPopupmenu});
    // If both names stand for the main toolbar, it is simply set twice to the same state.
    for (QToolBar *bar : {tb, filter})
        WTEnableCommandButtons(bar, [&s](int c) { return WTOvertimeCheckEnabled(s, c); }, LastCommand());
    ShowGroupByButton(filter, pmcotGroupByOpenPopupmenu, grouped ? GroupByText() : QString());
    SetToolbuttonVisibleByTag(tb, pmcotExportToExcel, visible(pmcotExportToExcel));
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepAdditional"), {pmcotExportToExcel});
    ShowCommonButtons(tb, filter, kOvertimeBookingListCommands, visible);
}

void TqvWTTreeOvertimes::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvWTMasterList::currentChanged(current, previous);
    // The base class has always been told by now; with NoEvents set, only the signal and the
    // button update are left out.
    if (NoEvents)
        return;
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

// ---- settings

bool TqvWTTreeOvertimes::ReadUserparams(int configid)
{
    if (!TqvWTMasterList::ReadUserparams(configid))
        return false;
    // Without a stored value the list is grouped by year. The number is converted by a function
    // instead of being cast directly.
    GroupBy = WTOvertimeGroupByFromSetting(
        KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(wtgbotYear)).toInt());
    const int filter = KLReadUserParam(section, QStringLiteral("FilterDate"), TVariant::fromInteger(0)).toInt();
    // Checked before the cast, so a stored -1 or a number beyond klfdDateUserdefined shows all
    // bookings. Going through SetFilterDate also derives the date range.
    SetFilterDate(filter >= 0 && filter <= int(klfdDateUserdefined) ? TqvKLTreeFilterDate(filter) : klfdDateAll);
    return true;
}

bool TqvWTTreeOvertimes::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvWTMasterList::WriteUserparams(settingsname, configid))
        return false;
    // Grouping and filter are stored as plain numbers under the names ReadUserparams uses, so
    // renumbering either enumeration would change the meaning of settings already saved. Of the
    // date filter only its kind is written here, not the range.
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(GroupBy)));
    KLWriteUserParam(section, QStringLiteral("FilterDate"), TVariant::fromInteger(int(m_filterDate)));
    return true;
}

} // namespace kl
