/*
 * Fills a tree with overtime accounts, flat or under one node per employee, and runs the commands
 * on them. Read takes its SQL from BuildSQL, AddNodeFromQuery turns a query row into a node with
 * its record, and the rows are then sorted, focused and reflected in the toolbar. Node texts,
 * hints, printing and export work from those records and not from a new read of the list. Commands
 * pass through ExecutePopupmenuCommand, which checks them against a CommandState snapshot and
 * finishes with a flag saying whether the list must be read again. Grouping is decided while nodes
 * are added, so a change of GroupBy shows in the tree only after another read.
 */
#include "wtovertimeaccountlist.h"

#include "wtovertimeaccountdialog.h"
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
#include "kluserparams.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "wtmonthrequests.h"
#include "wtovertimeaccounts.h"
#include "wtrights.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolTip>

namespace kl {

namespace {

// The node's user, account or group key: what the expansion state remembers.
QString expansionKey(const TOvertimeaccountRec &rec)
{
    // The order matters: an account record carries its employee's key too, so account A1 of
    // employee U1 yields U1, the same key as the group above it. A group record has no
    // overtimeaccount_nr, so a group without an employee key falls through to groupby.
    if (!rec.user_nr.isEmpty())
        return rec.user_nr;
    return rec.overtimeaccount_nr.isEmpty() ? rec.groupby : rec.overtimeaccount_nr;
}

// The caption is UTF-16 text that CreateHeader turns into a QString; the widths go to AddColumn in
// this order.
struct TColumnDef {
    const char16_t *caption;
    int width, minwidth, maxwidth;
};
// The position in this table is the column number: CreateHeader uses the same index for the table,
// for AddColumn and for the lookup in m_columnsAvailable. A new entry in the middle would shift
// the columns behind it.
const TColumnDef kColumns[kWTOvertimeaccountColumnCount] = {
    {u"Mitarbeiter", 150, 50, 300}, {u"Stunden", 80, 80, 400}, {u"Typ", 90, 40, -1}, {u"Letzte Buchung", 120, 40, -1}};

// The query columns an account row reads, in this order.
const char *const kQueryColumns[] = {"overtimeaccount_nr", "user_nr", "accounttype", "totalhours",
                                     "date_lastbooked", "date_closed", "username"};

// Command dispatch, toolbar, popup menu and status display share this one table, so a common
// command has the same tag in all four. The values are assigned by position and must follow the
// field order of TWTCommonCommands.
const TqvWTCommandList::TWTCommonCommands kOvertimeaccountListCommands{
    pmcotaNew, pmcotaEdit, pmcotaDelete, pmcotaPrint, pmcotaRefresh, pmcotaExpandAll, pmcotaCollapseAll, {}, {}};

// The texts are built on the first call and kept, so the returned reference stays valid for the
// callers.
const TqvWTCommandList::TWTCommonButtons &overtimeaccountListButtonTexts()
{
    static const TqvWTCommandList::TWTCommonButtons texts{QStringLiteral("Neues Überstundenkonto anlegen"),
                                                          QStringLiteral("Überstundenkonto löschen"),
                                                          QStringLiteral("Überstundenkonto bearbeiten"),
                                                          QStringLiteral("Überstundenkonten drucken")};
    return texts;
}

// Looks at the node's kind alone and needs no record, which lets it serve as the row filter for
// focusing, printing and export.
bool isAccountRow(const TVirtualNode *node)
{
    return node->kind == ntotaOvertimeaccount;
}

} // namespace

// Sets the defaults of a new list: which columns are offered, how cells are painted, and which
// dialogs the commands open. The openers are ordinary members and can be replaced after
// construction.
TqvWTTreeOvertimeaccounts::TqvWTTreeOvertimeaccounts(QWidget *parent) : TqvWTMasterList(parent)
{
    SetTreeGUID(QString::fromUtf16(kWTOvertimeaccountsTreeGUID));
    SetObjectname(QStringLiteral("Überstundenkonten"));
    SetDisplayDataWithoutMaster(false);
    SetRereadOnMasterChanged(false);
    WTSetOvertimeVisibilityRights(*this);
    // Assigned directly and not through SetColumnsAvailable, because there is no header yet that
    // would have to be rebuilt.
    m_columnsAvailable = {wtotacUsername, wtotacTotalhours, wtotacAccountType, wtotacDateLastBooked,
                          wtotacDateClosed};
    // employee rows bold navy with their count; the rose mark on every account's
    // hours; the hint an account's latest bookings
    WTInstallOvertimeDelegate(
        *this,
        [this](const TVirtualNode *node, int column, TWTOvertimeCellFace &face) {
            const POvertimeaccountRec rec = Rec(node);
            // A node without a record leaves the face untouched.
            if (!rec)
                return false;
            const bool account = rec->Nodetype == ntotaOvertimeaccount;
            face.bold = !account;
            face.color = account ? QColor() : QColor(0, 0, 128);
            // The suffix depends on which column is the first visible one. A negative result of
            // FirstVisibleColumn counts as column 0, as it does in ApplyNodeTexts and
            // CreateHeader.
            face.suffix =
                WTOvertimeaccountStaticText(*rec, column, std::max(0, FirstVisibleColumn()), node->childCount());
            face.cornerMark = account && column == wtotacTotalhours;
            return true;
        },
        [this](const TVirtualNode *node) {
            const POvertimeaccountRec rec = Rec(node);
            return rec && rec->Nodetype == ntotaOvertimeaccount ? AccountHint(*rec) : QString();
        });
    // CommandState includes the state of the tree, so opening or closing a node can change which
    // commands are offered.
    connect(this, &QTreeView::expanded, this, [this] { DisplayStatus(); });
    connect(this, &QTreeView::collapsed, this, [this] { DisplayStatus(); });
    EditOpener = [](QWidget *owner, const QString &key) { return ShowOvertimeaccountEdit(owner, key); };
    NewOpener = [](QWidget *owner, QString &key, const QString &user_nr, int accounttype) {
        return ShowOvertimeaccountNew(owner, key, user_nr, accounttype);
    };
    BookingOpener = [](QWidget *owner, QString &key, const QString &account_nr) {
        return ShowOvertimeNew(owner, key, account_nr);
    };
    AccountingRunner = [](QWidget *owner, const QString &user_nr, int choices) {
        return ShowCloseMonthDialog(owner, user_nr, choices);
    };
}

// The new view gets only the constructor's defaults; master, filters and grouping of this list are
// not carried over.
TqvKLCustomTree *TqvWTTreeOvertimeaccounts::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeOvertimeaccounts(parentcontrol);
}

POvertimeaccountRec TqvWTTreeOvertimeaccounts::Rec(const TVirtualNode *node)
{
    return WTNodeRecord<TOvertimeaccountRec>(node);
}

// ---- properties

void TqvWTTreeOvertimeaccounts::SetMasterUser_nr(const QString &value)
{
    SetMasterValue(m_masterUser_nr, value);
}

void TqvWTTreeOvertimeaccounts::SetColumnsAvailable(const QSet<int> &columns)
{
    // An equal set returns early and spares a header rebuild. Before initialization the set is
    // only stored, and CreateHeader picks it up later; while a header is being created the flag
    // keeps this from starting a second one.
    if (columns == m_columnsAvailable)
        return;
    m_columnsAvailable = columns;
    if (IsInitialized() && !CreatingHeader)
        CreateHeader();
}

int TqvWTTreeOvertimeaccounts::Count() const
{
    return WTCountRows(*this, ntotaOvertimeaccount);
}

QString TqvWTTreeOvertimeaccounts::SelectedOvertimeaccount_Nr() const
{
    // With a group node or nothing focused there is no account row, and the result is an empty
    // string.
    const PVirtualNode node = WTFocusedRow(*this, ntotaOvertimeaccount);
    return node ? node->key : QString();
}

void TqvWTTreeOvertimeaccounts::SetSelectedOvertimeaccount_Nr(const QString &guid_nr)
{
    WTFocusRow(*this, ntotaOvertimeaccount, guid_nr);
}

QString TqvWTTreeOvertimeaccounts::SelectedListOvertimeaccount_Nr() const
{
    return WTSelectedRowKeys(*this, ntotaOvertimeaccount);
}

QString TqvWTTreeOvertimeaccounts::SelectedUser_Nr() const
{
    // Reads the focused node of either kind. On a group this still gives the employee, because
    // AddNodeFromQuery copies user_nr into the group's record.
    const POvertimeaccountRec rec = Rec(FocusedNode());
    return rec ? rec->user_nr : QString();
}

int TqvWTTreeOvertimeaccounts::SelectedOvertimeaccountsCount() const
{
    return WTSelectedRowCount(*this, ntotaOvertimeaccount);
}

PVirtualNode TqvWTTreeOvertimeaccounts::FindAccountNode(const QString &guid_nr) const
{
    return WTFindRow(*this, ntotaOvertimeaccount, guid_nr);
}

PVirtualNode TqvWTTreeOvertimeaccounts::FindGroupNode(const QString &groupby) const
{
    return WTFindGroupRow(*this, ntotaOvertimeaccount, -1, groupby);
}

POvertimeaccountRec TqvWTTreeOvertimeaccounts::FindByNr(const QString &guid_nr) const
{
    return Rec(FindAccountNode(guid_nr));
}

bool TqvWTTreeOvertimeaccounts::DeleteNodeByNr(const QString &guid_nr)
{
    // Removes the row from the tree only; the database is not touched. A key that is not listed
    // returns false and changes nothing.
    PVirtualNode node = FindAccountNode(guid_nr);
    if (!node)
        return false;
    DeleteRowAndEmptyParent(node);
    return true;
}

// ---- reading

bool TqvWTTreeOvertimeaccounts::MasterKeySet() const
{
    // Only the first key in the master value decides whether a master is set.
    return !WTOvertimeFirstKey(m_masterUser_nr).isEmpty();
}

bool TqvWTTreeOvertimeaccounts::HasFilter()
{
    // FilterUsername and FilterWorkgroup_Nr are not considered here; a master employee alone makes
    // this true.
    return MasterKeySet();
}

// Gathers the list's current settings for the SQL builder. BuildSQL and AddOvertimeaccountEntry
// both start from it, so a single account is read again under the same master, filters and
// visibility as the whole list.
TWTOvertimeaccountListInput TqvWTTreeOvertimeaccounts::ListInput() const
{
    TWTOvertimeaccountListInput in;
    in.masterUser_nr = m_masterUser_nr;
    in.filterUsername = FilterUsername;
    in.groupBy = GroupBy;
    in.sortColumn = SortColumn();
    in.order = SortDirection();
    in.visibility = WTOvertimeVisibilityInput(WTOvertimeVisibilityOf(*this, FilterWorkgroup_Nr));
    return in;
}

QString TqvWTTreeOvertimeaccounts::GetSQLSortOrder() const
{
    return WTOvertimeaccountSortOrder(GroupBy, SortColumn(), SortDirection());
}

QString TqvWTTreeOvertimeaccounts::BuildSQL()
{
    // The remembered group may point to a node of an earlier read, and a new query object may have
    // the address of the old one. Both are forgotten here so that AddNodeFromQuery starts afresh.
    m_readGroupKey.clear();
    m_readGroupNode = nullptr;
    m_readQuery = nullptr;
    const TWTOvertimeSQL sql = WTOvertimeaccountListSQL(ListInput());
    // The parameters travel beside the returned text through SQL_params; the two belong together
    // and must come from the same call.
    SQL_params = sql.params;
    return sql.sql;
}

bool TqvWTTreeOvertimeaccounts::Read(const QString &Guid_Nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    // Resolved before the read cycle, so that it still names the row that was focused beforehand.
    const QString key = KeyOrFocused(Guid_Nr);
    if (!RunMasterReadCycle(key))
        return false;
    SortRows();
    // One or two top-level nodes are opened at once. With grouping, a list of two employees shows
    // its accounts immediately, while with three groups this step leaves the nodes as they are.
    if (RootNodeCount() <= 2)
        WTExpandAllGroups(*this);
    // The selection follows the sorting and goes by key, so it does not depend on where the row
    // ended up.
    SetSelectedOvertimeaccount_Nr(key);
    FocusAfterRead(isAccountRow, [this](PVirtualNode only) { SetSelectedOvertimeaccount_Nr(only->key); });
    DisplayStatus();
    return true;
}

// Turns the current query row into an account node and, while grouping, makes sure its employee
// node exists first. It either adds a row or updates one already in the tree, depending on
// FindOnAdd.
PVirtualNode TqvWTTreeOvertimeaccounts::AddNodeFromQuery(TKLADQuery &query)
{
    // Column positions are looked up by name only on the first row or for another query object;
    // later rows reuse m_col. In a result of 500 rows the seven lookups happen once. The pointer
    // is only compared here, so whoever starts a new query has to reset it.
    if (&query != m_readQuery || query.RecNo() <= 1) {
        // The position in kQueryColumns is the slot in m_col that the reads below use by number.
        // Reordering or extending the list means changing those reads and the size of m_col as
        // well.
        for (int i = 0; i < int(std::size(kQueryColumns)); ++i)
            m_col[i] = query.FieldByName(QLatin1String(kQueryColumns[i])).Index();
        m_readQuery = &query;
    }
    TOvertimeaccountRec rec;
    rec.Nodetype = ntotaOvertimeaccount;
    rec.overtimeaccount_nr = query.Fields(m_col[0]).AsString().trimmed();
    rec.user_nr = query.Fields(m_col[1]).AsString().trimmed();
    const int type = query.Fields(m_col[2]).AsInteger();
    // A negative type becomes 0 before the cast, so -1 ends up as account type 0.
    rec.accounttype = TWTOvertimeAccounttype(type < 0 ? 0 : type);
    rec.totalhours = query.Fields(m_col[3]).AsFloat();
    rec.date_lastbooked = query.Fields(m_col[4]).AsDateTime();
    rec.date_closed = query.Fields(m_col[5]).AsDateTime();
    const QString name = query.Fields(m_col[6]).AsString();
    rec.username = WTOvertimeTrimmedName(name);

    // Stays null without grouping, which puts the account at the top level.
    PVirtualNode parent = nullptr;
    if (GroupBy == wtgbotaUser) {
        const bool anonymous = KLHideUsernames();
        // The group is built from the name as the query delivers it, not from the trimmed
        // rec.username. The anonymous name is fetched only when user names are hidden.
        const TWTOvertimeEmployeeGroup g =
            WTOvertimeEmployeeGroup(name, rec.user_nr, anonymous, anonymous ? KLGetAnonymousUsername() : QString());
        // When existing nodes are to be reused, the group is searched in the tree instead of taken
        // from the previous row. If it is not found, the key is emptied too and the block below
        // creates the group.
        if (FindOnAdd()) {
            m_readGroupNode = FindGroupNode(g.key);
            m_readGroupKey = m_readGroupNode ? g.key : QString();
        }
        // Without FindOnAdd only the latest group is remembered, so the rows of one employee must
        // follow each other. Keys A, A, B give two groups; A, B, A would give three, with A twice.
        // The sort order of the query has to keep employees together.
        if (!m_readGroupNode || g.key != m_readGroupKey) {
            TOvertimeaccountRec group;
            group.Nodetype = ntotaUser;
            group.nodeimageindex = -1;
            // Taken from the row that opens the group; this is what SelectedUser_Nr returns while
            // the group has the focus.
            group.user_nr = rec.user_nr;
            group.username = g.caption;
            group.groupbytext = g.caption;
            group.groupby = g.key;
            // The node starts without texts. They come from ApplyNodeTexts, which needs the
            // record, so the data must be stored before that call.
            m_readGroupNode = AddNode(nullptr, g.key, ntotaUser, QStringList());
            group.node = m_readGroupNode;
            m_readGroupNode->data = group;
            ApplyNodeTexts(m_readGroupNode);
            m_readGroupKey = g.key;
        }
        parent = m_readGroupNode;
    }

    // Without FindOnAdd no search is made and a new node is added for each row.
    PVirtualNode node = FindOnAdd() ? FindAccountNode(rec.overtimeaccount_nr) : nullptr;
    if (node && NodeParent(node) != parent) {
        // moved to another employee: the row goes over, an emptied group goes
        PVirtualNode oldParent = NodeParent(node);
        // The old parent is fetched before the deletion, because the node can no longer be asked
        // for it afterwards. Resetting node lets the code below add the account again under the
        // right parent.
        DeleteNode(node);
        DeleteEmptyParents(oldParent);
        node = nullptr;
    }
    if (!node)
        node = AddNode(parent, rec.overtimeaccount_nr, ntotaOvertimeaccount, QStringList());
    // The link to the node must be set before the move; from the next line on the record lives in
    // the node and rec must not be read any more.
    rec.node = node;
    node->data = std::move(rec);
    ApplyNodeTexts(node);
    return node;
}

// Writes the texts of all columns from the node's record. They depend on the first visible column,
// so a changed header calls for this to run again on existing nodes.
void TqvWTTreeOvertimeaccounts::ApplyNodeTexts(PVirtualNode node)
{
    const POvertimeaccountRec rec = Rec(node);
    if (!rec)
        return;
    const int first = std::max(0, FirstVisibleColumn());
    for (int c = 0; c < kWTOvertimeaccountColumnCount; ++c)
        SetNodeText(node, c, WTOvertimeaccountCellText(*rec, c, first));
}

PVirtualNode TqvWTTreeOvertimeaccounts::AddOvertimeaccountEntry(const QString &guid_nr, bool ReSort, bool ClearSel,
                                                                bool SelectItem)
{
    // Text that is not a key ends here, before OnBeforeRead is emitted and before a query is run.
    if (!KLIsGuidKeyText(guid_nr))
        return nullptr;
    Q_EMIT OnBeforeRead();
    // This read bypasses BuildSQL, so the remembered query has to be dropped here for the column
    // positions to be looked up again.
    m_readQuery = nullptr;
    const TWTOvertimeSQL sql = WTOvertimeaccountListSQL(ListInput(), guid_nr);
    PVirtualNode node = RefreshRowFromSQL(sql.sql, sql.params, [&] { return FindAccountNode(guid_nr); });
    return FinishRowReread(guid_nr, node, ReSort, ClearSel, SelectItem);
}

// Sorts the nodes already loaded, without a query. If either record is absent the comparison gives
// 0, which ranks neither node before the other.
void TqvWTTreeOvertimeaccounts::SortRows()
{
    const int column = SortColumn();
    WTSortTreeLevels(*this, SortDirection() == Qt::AscendingOrder,
                     [column](const TVirtualNode *a, const TVirtualNode *b) {
                         const POvertimeaccountRec ra = Rec(a), rb = Rec(b);
                         return ra && rb ? WTOvertimeaccountCompare(*ra, *rb, column) : 0;
                     });
}

void TqvWTTreeOvertimeaccounts::HeaderClick(int column)
{
    // The base class handles the click first; SortRows then asks for the sort column and direction
    // anew.
    TqvWTMasterList::HeaderClick(column);
    SortRows();
}

void TqvWTTreeOvertimeaccounts::SaveExpansionState(QStringList &list)
{
    WTSaveExpansionKeys(*this, list, FindAccountNode(SelectedOvertimeaccount_Nr()), [](const TVirtualNode *node) {
        const POvertimeaccountRec rec = Rec(node);
        return rec ? expansionKey(*rec) : QString();
    });
}

void TqvWTTreeOvertimeaccounts::RestoreExpansionState(const QStringList &list)
{
    // A node offers all its keys, whereas saving writes just one per node. A stored U1 can
    // therefore match the group of employee U1 as well as one of that employee's accounts.
    WTRestoreExpansionKeys(*this, list, [](const TVirtualNode *node) {
        const POvertimeaccountRec rec = Rec(node);
        return rec ? QStringList{rec->user_nr, rec->overtimeaccount_nr, rec->groupby} : QStringList();
    });
}

QString TqvWTTreeOvertimeaccounts::AccountHint(const TOvertimeaccountRec &rec) const
{
    // A record without a proper key gets no hint and costs no query.
    if (!KLIsGuidKeyText(rec.overtimeaccount_nr))
        return QString();
    QList<TWTOvertimeHintBooking> bookings;
    const auto q =
        KLDBOpenSQLParams(WTOvertimeaccountHintSQL(), {{QStringLiteral("okey"), rec.overtimeaccount_nr}}, false);
    // If no query could be opened, the loop does not run and the hint is built from an empty list.
    for (; q && !q->Eof(); q->Next()) {
        TWTOvertimeHintBooking b;
        b.date_created = q->FieldByName(QStringLiteral("date_created")).AsDateTime();
        b.hours = q->FieldByName(QStringLiteral("totalhours")).AsFloat();
        b.date_begin = q->FieldByName(QStringLiteral("date_begin")).AsDateTime();
        b.date_end = q->FieldByName(QStringLiteral("date_end")).AsDateTime();
        bookings << b;
    }
    return WTOvertimeaccountHint(bookings);
}

// ---- deleting

bool TqvWTTreeOvertimeaccounts::DeleteByNrInDB(const QString &guid_nr)
{
    // asked again for every row: the question may have been open a while
    if (!WTHasRight(kWTRightDeleteOvertimeaccount))
        return false;
    return WTCancelRow(QStringLiteral("overtimeaccounts"), QStringLiteral("overtimeaccount_nr"), guid_nr);
}

// Cancels the account rows that WTRowsToCancel picks for the key, after one question for them
// together. With ask set to false the question is skipped, but DeleteByNrInDB still checks the
// right for each row it is given.
bool TqvWTTreeOvertimeaccounts::DeleteByNr(const QString &guid_nr, bool ask)
{
    const std::vector<PVirtualNode> rows = WTRowsToCancel(
        *this, FindAccountNode(guid_nr), [](const TVirtualNode *node) { return node->kind == ntotaOvertimeaccount; });
    // This return also guarantees that rows.front() below exists.
    if (rows.empty())
        return false;
    // the question is answered before anything is written
    const QString question = WTOvertimeaccountDeleteQuestion(int(rows.size()), Rec(rows.front())->username);
    if (ask && !WTStampsUi().askYesNo(window(), question, kWTOvertimeaccountDeleteCaption, QStringLiteral("icoDelete"),
                                      QString()))
        return false;
    // The first function cancels a row in the database, the second announces a key as deleted to
    // the other listeners.
    const bool result = WTCancelRows(
        *this, rows, [this](PVirtualNode node) { return DeleteByNrInDB(Rec(node)->overtimeaccount_nr); },
        [this](const QString &key) { WTItemChanged(klitOvertimeaccount, klicsDelete, key, this); });
    // Once the last account has gone the tree is cleared as a whole, including whatever else it
    // still holds.
    if (Count() == 0)
        Clear();
    DisplayStatus();
    return result;
}

bool TqvWTTreeOvertimeaccounts::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedOvertimeaccount_Nr(), ask);
}

// ---- commands

TWTOvertimeaccountCommandState TqvWTTreeOvertimeaccounts::CommandState(const QString &guid_nr) const
{
    // One snapshot feeds the visibility and enabling rules, so the decisions taken from it agree
    // with each other. Code that asks about several commands should build it once and reuse it, as
    // the toolbar and menu methods do.
    TWTOvertimeaccountCommandState s;
    // The rights are passed by position: create, edit, delete, view.
    ReadMasterCommandState(s,
                           {kWTRightCreateOvertimeaccount, kWTRightEditOvertimeaccount, kWTRightDeleteOvertimeaccount,
                            kWTRightViewOvertimeaccount},
                           guid_nr);
    s.rightBook = WTHasRight(kWTRightCreateOvertime);
    s.accounting = WTCurrentOvertimeAccountingInput();
    s.rightMonthClose = s.accounting.rightMonthClose;
    s.closingOn = s.accounting.closingOn;
    s.masterSet = MasterKeySet();
    s.displayWithoutMaster = DisplayDataWithoutMaster();
    // Without a key the focused row decides, and a focused group does not count as an account.
    // With a key the account must be listed in the tree.
    s.accountFocused = guid_nr.isEmpty() ? WTFocusedRow(*this, ntotaOvertimeaccount) != nullptr
                                         : FindAccountNode(guid_nr) != nullptr;
    WTReadTreeState(*this, ntotaOvertimeaccount, s);
    s.showGroupBy = OptionsExt.contains(wtoeotaShowGroupBy);
    return s;
}

bool TqvWTTreeOvertimeaccounts::CheckEnabled(int command, const QString &guid_nr) const
{
    // Builds a complete CommandState on each call, which suits single questions rather than loops
    // over many commands.
    return WTOvertimeaccountCheckEnabled(CommandState(guid_nr), command);
}

bool TqvWTTreeOvertimeaccounts::CheckVisible(int command, const QString &guid_nr) const
{
    return WTOvertimeaccountCheckVisible(CommandState(guid_nr), command);
}

void TqvWTTreeOvertimeaccounts::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                        const QString &data)
{
    // A copy that can be changed, since creating an account hands the key on by reference so that
    // the opener can write to it.
    QString key = guid_nr.isEmpty() ? SelectedOvertimeaccount_Nr() : guid_nr;
    if (HandledBeforeExecute(command, key, result))
        return;
    // a command runs only with the right its menu entry is shown for
    if (!WTOvertimeaccountCommandAllowed(CommandState(key), command))
        return;
    bool reread = false;
    // The shared commands are tried first; the switch sees only what they did not take. reread
    // collects whether the list has to be read again.
    if (!RunCommonCommand(kOvertimeaccountListCommands, command, key, data, reread)) {
        switch (command) {
        case pmcotaAddOvertime: reread = AddOvertime(key); break;
        // The export leaves reread false, since it changes no account.
        case pmcotaExportToExcel: ExportToExcel(); break;
        case pmcotaAccountOpenTimes: reread = AccountOpenTimes(key); break;
        case pmcotaGroupByOpenPopupmenu:
            if (TToolbuttonExtended *b = GetToolbuttonByTag(GetToolbarFilter(false), pmcotaGroupByOpenPopupmenu))
                b->showMenu();
            break;
        case pmcotaGroupByNone:
        case pmcotaGroupByUser:
            // Only the mode changes here. The employee nodes come from AddNodeFromQuery, so the
            // reread is what actually regroups the tree.
            GroupBy = command == pmcotaGroupByUser ? wtgbotaUser : wtgbotaNone;
            reread = true;
            break;
        default: break;
        }
    }
    FinishCommand(command, key, reread, activeconfigid);
}

bool TqvWTTreeOvertimeaccounts::ExecuteActionNew(QString &guid_nr)
{
    if (!ActionAllowed({kWTRightCreateOvertimeaccount}, klopActionDisabledNew))
        return false;
    return NewThroughHostOr(guid_nr, [this](QWidget *owner, QString &key) {
        // An empty NewOpener gives false instead of being called, which would throw. The new
        // account starts with the first master employee, or with an empty key if no master is set,
        // and with the type wtotOvertime.
        return NewOpener && NewOpener(owner, key, WTOvertimeFirstKey(m_masterUser_nr), int(wtotOvertime));
    });
}

bool TqvWTTreeOvertimeaccounts::ExecuteActionEdit(const QString &guid_nr)
{
    if (!ActionAllowed({kWTRightViewOvertimeaccount, kWTRightEditOvertimeaccount}, klopActionDisabledEdit))
        return false;
    return EditThroughHostOr(KeyOrFocused(guid_nr), EditOpener);
}

bool TqvWTTreeOvertimeaccounts::ExecuteActionDelete(const QString &guid_nr)
{
    if (!ActionAllowed({kWTRightDeleteOvertimeaccount}, klopActionDisabledDelete))
        return false;
    return DeleteThroughHostOr(KeyOrFocused(guid_nr), [this](const QString &) { return DeleteSelected(true); });
}

bool TqvWTTreeOvertimeaccounts::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcotaPrint, guid_nr, KeyOrFocused(guid_nr));
}

TKLTreeListReport TqvWTTreeOvertimeaccounts::PrintList() const
{
    TKLShownColumnsPrint print;
    print.mainColumn = wtotacUsername;
    print.rowTaken = isAccountRow;
    // the employee's column stays while grouped: the sums' captions stand in it
    if (GroupBy != wtgbotaNone)
        print.groupCaption = [this](const TVirtualNode *node) {
            // The caption comes from the parent node, where AddNodeFromQuery stored it, and not
            // from the account itself. An account without a group record above it gets an empty
            // caption.
            const POvertimeaccountRec group = Rec(NodeParent(node));
            return group ? group->groupbytext : QString();
        };
    print.summedColumns = {wtotacTotalhours};
    // The column argument is ignored because the hours are the only summed column. A further entry
    // in summedColumns would need this function to tell the columns apart.
    print.value = [](const TVirtualNode *node, int) { return Rec(node)->totalhours; };
    print.selectedOnlyWhenSeveral = true;
    return KLTreeShownColumnsListReport(*this, QStringLiteral("Überstundenkonten"), print);
}

bool TqvWTTreeOvertimeaccounts::Print(const QString &, bool)
{
    // Both parameters are ignored; what is printed follows from the tree as it stands.
    return PrintListReport(window(), PrintList(), QStringLiteral("Overtimeaccounts"));
}

bool TqvWTTreeOvertimeaccounts::ExportToExcel()
{
    // The pointers are borrowed from the nodes' records, so the nodes must stay in place while
    // they are used.
    std::vector<const TOvertimeaccountRec *> accounts;
    for (const PVirtualNode n : WTPrintedRows(*this, isAccountRow))
        accounts.push_back(Rec(n));
    const std::unique_ptr<TKLExportRows> rows = WTOvertimeaccountExportRows(accounts);
    TKLExportOptions options;
    // The flag before the last argument is true only if there are several users and employees are
    // not anonymised; either condition alone turns it off.
    WTOvertimeExportOptions(options, QStringLiteral("Überstundenkonten"), TreeGUID(), WTOvertimeaccountExportColumns(),
                            WTShownColumns(*this), !KLIsSingleUser() && !KLAnonymizeEmployees(), wtotacUsername);
    return ExportRowsAndOpen(window(), options.exportfilename, options, *rows);
}

bool TqvWTTreeOvertimeaccounts::AddOvertime(const QString &guid_nr)
{
    // The account must be in the list, because its key is taken from the record found there.
    const POvertimeaccountRec rec = FindByNr(KeyOrFocused(guid_nr));
    // The right is checked here too, since this method is public and can be called without going
    // through ExecutePopupmenuCommand.
    if (!rec || !WTHasRight(kWTRightCreateOvertime) || !BookingOpener)
        return false;
    // Receives the key of the new booking, which is not needed afterwards; the caller only uses
    // the result to decide on a reread.
    QString booking;
    return BookingOpener(window(), booking, rec->overtimeaccount_nr);
}

bool TqvWTTreeOvertimeaccounts::AccountOpenTimes(const QString &guid_nr)
{
    // without a master (a list of everyone) the focused account's employee
    QString user = WTOvertimeFirstKey(m_masterUser_nr);
    // The master employee wins over the account: with master U1 the accounting runs for U1, even
    // if the key names an account of U2.
    if (user.isEmpty())
        if (const POvertimeaccountRec rec = FindByNr(KeyOrFocused(guid_nr)))
            user = rec->user_nr;
    if (!IsGUIDSet(user) || !AccountingRunner || !WTOvertimeAccountingAllowed(WTCurrentOvertimeAccountingInput()))
        return false;
    // The choices are flags joined into one number, so the dialog is handed all five periods in a
    // single argument.
    return AccountingRunner(window(), user, wtcmcCurrent | wtcmcPreviousMonth | wtcmcCurrentYear
                                                | wtcmcPreviousYear | wtcmcAll);
}

// ---- header, toolbar, menus, status

void TqvWTTreeOvertimeaccounts::Initialize(int settingsid)
{
    InitializeOffering(settingsid, WTOvertimeaccountAvailableCommands(CommandState()), pmcotaEdit);
}

void TqvWTTreeOvertimeaccounts::CreateHeader()
{
    // While the flag is set, SetColumnsAvailable only stores its set and does not start another
    // rebuild.
    CreatingHeader = true;
    TqvWTMasterList::CreateHeader();
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Columns that are not available are added as well, with false as their last argument. This
    // keeps the column numbers equal to the constants, whichever columns are offered.
    for (int c = 0; c < kWTOvertimeaccountColumnCount; ++c) {
        const TColumnDef &d = kColumns[c];
        AddColumn(QString::fromUtf16(d.caption), d.width, d.minwidth, d.maxwidth, m_columnsAvailable.contains(c));
    }
    // Each rebuild of the header returns the sorting to the first visible column.
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    CreatingHeader = false;
    // The first visible column may have changed, and the node texts depend on it, so the existing
    // nodes are written again.
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        ApplyNodeTexts(n);
    DisplayStatus();
}

// Deliberately empty: cmd stays as the caller set it.
void TqvWTTreeOvertimeaccounts::pmAddHeaderPopupItem(QObject *, int, TAddPopupItemType &) {}

void TqvWTTreeOvertimeaccounts::CreateToolbar()
{
    TqvWTMasterList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    // The two functions below hold a reference to this state. They are meant for use inside this
    // method and must not be stored beyond it.
    const TWTOvertimeaccountCommandState s = CommandState();
    const auto visible = [&s](int c) { return WTOvertimeaccountCheckVisible(s, c); };
    const auto enabled = [&s](int c) { return WTOvertimeaccountCheckEnabled(s, c); };
    AddCommonButtons(tb, kOvertimeaccountListCommands, overtimeaccountListButtonTexts(), visible, enabled);
    // Without a separate filter toolbar the grouping button goes onto the main one. DisplayStatus
    // makes the same choice, so it looks for the button where it was put.
    QToolBar *filter = GetToolbarFilter(true);
    if (!filter)
        filter = tb;
    KLAddToolbarSeparator(filter, QStringLiteral("sepFilter"), visible(pmcotaGroupByOpenPopupmenu));
    AddListButton(filter, QStringLiteral("&Gruppierung"), pmcotaGroupByOpenPopupmenu, 65,
                  QStringLiteral("Gruppierung ändern"), visible(pmcotaGroupByOpenPopupmenu), true, true);
    // The separator shows as soon as one of the three buttons behind it does.
    KLAddToolbarSeparator(tb, QStringLiteral("sepAdditional"),
                          visible(pmcotaExportToExcel) || visible(pmcotaAddOvertime) || visible(pmcotaAccountOpenTimes));
    AddListButton(tb, QStringLiteral("Export"), pmcotaExportToExcel, 70, QStringLiteral("Export nach Excel"),
                  visible(pmcotaExportToExcel), enabled(pmcotaExportToExcel));
    AddListButton(tb, QStringLiteral("Aufbuchen"), pmcotaAddOvertime, 0, QStringLiteral("Überstunden auf/abbuchen"),
                  visible(pmcotaAddOvertime), enabled(pmcotaAddOvertime));
    AddListButton(tb, QStringLiteral("Abrechnen"), pmcotaAccountOpenTimes, 17,
                  QStringLiteral("Offene Überstunden abrechnen"), visible(pmcotaAccountOpenTimes),
                  enabled(pmcotaAccountOpenTimes));
    DisplayStatus();
}

// Serves both the toolbar dropdown, which passes no parent, and the popup menu, which passes the
// entry the choices hang under. The check marks come from GroupBy at the time of filling.
void TqvWTTreeOvertimeaccounts::FillGroupByMenu(QMenu *menu, QAction *parent)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    AddPopupMenuItem(menu, parent, QStringLiteral("&Keine"), click, pmcotaGroupByNone, -1, true, true,
                     GroupBy == wtgbotaNone, 2, GroupBy == wtgbotaNone);
    AddMenuSeparator(menu, parent);
    // With a single user there is nobody to group by, so that only the entry for no grouping is
    // offered.
    if (!KLIsSingleUser())
        AddPopupMenuItem(menu, parent, QStringLiteral("Mitarbeiter"), click, pmcotaGroupByUser, -1, true, true,
                         GroupBy == wtgbotaUser, 2, GroupBy == wtgbotaUser);
}

void TqvWTTreeOvertimeaccounts::ClearMenu(QMenu *menu)
{
    TqvWTMasterList::ClearMenu(menu);
    // Only toolbar dropdowns are filled here; for other menus the cast gives null and the work of
    // the base class is enough.
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    if (dropdown->Tag == pmcotaOptionsOpenPopupMenu) {
        WTAddDropdownTitle(menu, QStringLiteral("Optionen"), Toolbar());
    } else if (dropdown->Tag == pmcotaGroupByOpenPopupmenu) {
        WTAddDropdownTitle(menu, QStringLiteral("&Gruppierung"), Toolbar());
        // Filled again on each call, so the mark follows the current grouping.
        FillGroupByMenu(menu, nullptr);
    }
}

void TqvWTTreeOvertimeaccounts::PopupmenuPopup(QObject *Sender)
{
    TqvWTMasterList::PopupmenuPopup(Sender);
    QMenu *menu = PopupTarget(Sender);
    if (!menu)
        return;
    // The functions stored in items refer to this local state, so they are valid only until this
    // method returns.
    const TWTOvertimeaccountCommandState s = CommandState();
    TWTCommonPopupItems items = CommonPopupItems(s, s.rootHasChildren);
    items.tags = kOvertimeaccountListCommands;
    items.newCaption = QStringLiteral("&Neues Überstundenkonto");
    items.enabled = [&s](int c) { return WTOvertimeaccountCheckEnabled(s, c); };
    // the entries the toolbar shows; collapse and expand whenever groups have rows
    items.visible = [&s](int c) {
        // These two entries skip the visibility rule; the enabling rule set above still applies to
        // them.
        return c == pmcotaCollapseAll || c == pmcotaExpandAll || WTOvertimeaccountCheckVisible(s, c);
    };
    items.withoutToolbar = [this, &s](QMenu *m) {
        // The inner call creates the grouping entry first, and its action then becomes the parent
        // of the choices.
        FillGroupByMenu(m, AddPopupMenuItem(m, nullptr, QStringLiteral("&Gruppierung"), {}, -1, 65, true,
                                            WTOvertimeaccountCheckVisible(s, pmcotaGroupByOpenPopupmenu), false, 0,
                                            false));
    };
    items.beforePrint = [this, &s](QMenu *m) {
        AddExportEntry(m, pmcotaExportToExcel, WTOvertimeaccountCheckVisible(s, pmcotaExportToExcel),
                       WTOvertimeaccountCheckEnabled(s, pmcotaExportToExcel));
    };
    AddCommonPopupItems(menu, items);
}

void TqvWTTreeOvertimeaccounts::DisplayStatus()
{
    TqvWTMasterList::DisplayStatus();
    if (!IsInitialized())
        return;
    // A flat list has no children, so the expand marks at the top level appear only while
    // grouping.
    setRootIsDecorated(GroupBy != wtgbotaNone);
    QToolBar *tb = Toolbar();
    // Without a toolbar, or before it has buttons, there is nothing to update.
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    const TWTOvertimeaccountCommandState s = CommandState();
    const auto visible = [&s](int c) { return WTOvertimeaccountCheckVisible(s, c); };
    QToolBar *filter = GetToolbarFilter(true);
    if (!filter)
        filter = tb;
    SetToolbuttonVisibleByTag(filter, pmcotaGroupByOpenPopupmenu, visible(pmcotaGroupByOpenPopupmenu));
    SetSeparatorVisible(filter, QStringLiteral("sepFilter"), visible(pmcotaGroupByOpenPopupmenu));
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepAdditional"),
                               {pmcotaExportToExcel, pmcotaAddOvertime, pmcotaAccountOpenTimes});
    // If the filter bar is the main toolbar, the same bar is handled twice, with the same result.
    for (QToolBar *bar : {tb, filter})
        WTEnableCommandButtons(bar, [&s](int c) { return WTOvertimeaccountCheckEnabled(s, c); }, LastCommand());
    ShowGroupByButton(filter, pmcotaGroupByOpenPopupmenu, GroupByText());
    for (int tag : {pmcotaExportToExcel, pmcotaAddOvertime, pmcotaAccountOpenTimes})
        SetToolbuttonVisibleByTag(tb, tag, visible(tag));
    ShowCommonButtons(tb, filter, kOvertimeaccountListCommands, visible);
}

void TqvWTTreeOvertimeaccounts::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvWTMasterList::currentChanged(current, previous);
    // The base class has already handled the change; NoEvents suppresses only the signal and the
    // status update.
    if (NoEvents)
        return;
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

// ---- settings

bool TqvWTTreeOvertimeaccounts::ReadUserparams(int configid)
{
    // If the base class cannot read its settings, GroupBy keeps its present value.
    if (!TqvWTMasterList::ReadUserparams(configid))
        return false;
    const int group = KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(0)).toInt();
    // A stored number other than wtgbotaUser counts as no grouping, so an unknown value never
    // reaches GroupBy.
    GroupBy = group == wtgbotaUser ? wtgbotaUser : wtgbotaNone;
    return true;
}

bool TqvWTTreeOvertimeaccounts::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvWTMasterList::WriteUserparams(settingsname, configid))
        return false;
    // Written under the same section and name that ReadUserparams reads, as a plain integer.
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(GroupBy)));
    return true;
}

} // namespace kl
