#include "wtvacationaccountlist.h"
#include "kl_hook.h"

#include "wtvacationaccountedit.h"

#include "wtlistshared.h"
#include "wtstampsui.h"
#include "wtabsences.h"
#include "wtvacationaccounts.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kl_treevisibility.h"
#include "kl_reportdata.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "kluserparams.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "workgroupmode.h"
#include "wtrights.h"

#include <QToolBar>

namespace kl {

KL_DEFINE_SLOT(WTNewAbsenceOpener)

namespace {

// What a row keeps: the record and its place in the read, which decides
// between rows the sort column finds equal.
struct TWTVacationAccountNode {
    TVacationaccountRec rec;
    int readorder = 0;
};

TWTVacationAccountNode *nodeData(const TVirtualNode *node)
{
    return node ? std::any_cast<TWTVacationAccountNode>(&const_cast<TVirtualNode *>(node)->data) : nullptr;
}

int currentYear()
{
    return YearOf(Now());
}

const TqvWTCommandList::TWTCommonCommands kVacationaccountListCommands{
    pmcvaNew, pmcvaEdit, pmcvaDelete, pmcvaPrint, pmcvaRefresh, pmcvaExpandAll, pmcvaCollapseAll,
    {},       {pmcvaGroupByOpenPopupmenu}};

const TqvWTCommandList::TWTCommonButtons &vacationaccountListButtonTexts()
{
    static const TqvWTCommandList::TWTCommonButtons texts{
        QStringLiteral("Neues Urlaubskonto anlegen"), QStringLiteral("Urlaubskonto löschen"),
        QStringLiteral("Urlaubskonto bearbeiten"), QStringLiteral("Urlaubskonten drucken"),
        QStringLiteral("aktualisieren")};
    return texts;
}

bool isAccountRow(const TVirtualNode *node)
{
    return node->kind == ntvaVacationaccount;
}

// Employee rows bold navy with their account count in grey; "Resturlaub"
// bold; a closed account grey; a checked row on its lavender gradient.
class TWTVacationAccountDelegate : public TKLTreeDelegate {
public:
    explicit TWTVacationAccountDelegate(TqvWTTreeVacationaccounts *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        Q_UNUSED(selected);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const PVacationaccountRec rec = TqvWTTreeVacationaccounts::Rec(node);
        if (!rec)
            return {};
        if (rec->Nodetype == ntvaUser) {
            TKLCellLook look = WTCellLook(WTGroupRowFont());
            look.suffix = WTFirstColumnSuffix(*m_tree, index, WTVacationAccountChildCountText(node->childCount()));
            look.spans = true;
            return look;
        }
        TKLCellLook look;
        look.bold = index.column() == wtvacVacationLeft;
        if (rec->date_closed.days() > 0)
            look.color = QColor(128, 128, 128);
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        if (TqvWTTreeVacationaccounts::Rec(node))
            WTPaintCheckedRow(*painter, option.rect, node);
        TKLTreeDelegate::paint(painter, option, index);
    }

private:
    TqvWTTreeVacationaccounts *m_tree;
};

} // namespace

TqvWTTreeVacationaccounts::TqvWTTreeVacationaccounts(QWidget *parent) : TqvWTMasterList(parent)
{
    SetTreeGUID(kWTVacationAccountsTreeGuid);
    SetObjectname(QStringLiteral("Urlaubskonten"));
    SetDisplayDataWithoutMaster(false);
    SetRereadOnMasterChanged(false);
    WTSetVisibilityRights(*this, {.all = QString::fromUtf16(kWTRightVacationaccountsAll),
                                  .workgroup = QString::fromUtf16(kWTRightVacationaccountsWorkgroup),
                                  .inChargeOfEmployee = QString::fromUtf16(kWTRightVacationaccountsSupervisor),
                                  .inChargeOfWorkgroupUsers = QString::fromUtf16(kWTRightVacationaccountsWorkgroupLeader)});
    setItemDelegate(new TWTVacationAccountDelegate(this));
    connect(this, &QTreeView::expanded, this, [this] { DisplayStatus(); });
    connect(this, &QTreeView::collapsed, this, [this] { DisplayStatus(); });
    NewOpener = [](QWidget *owner, QString &key, const QString &user_nr, int year, int accounttype,
                   double entitlement, double daysleft, double dayslastyear) {
        return ShowVacationaccountNew(owner, key, user_nr, year, accounttype, entitlement, daysleft, dayslastyear);
    };
    EditOpener = [](QWidget *owner, const QString &key) { return ShowVacationaccountEdit(owner, key); };
}

TqvKLCustomTree *TqvWTTreeVacationaccounts::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeVacationaccounts(parentcontrol);
}

PVacationaccountRec TqvWTTreeVacationaccounts::Rec(const TVirtualNode *node)
{
    TWTVacationAccountNode *data = nodeData(node);
    return data ? &data->rec : nullptr;
}

// ---- properties

void TqvWTTreeVacationaccounts::SetMasterUser_nr(const QString &value)
{
    SetMasterValue(fMasterUser_nr, value);
}

QString TqvWTTreeVacationaccounts::SelectedVacationaccount_Nr() const
{
    const PVirtualNode node = WTFocusedRow(*this, ntvaVacationaccount);
    return node ? node->key : QString();
}

void TqvWTTreeVacationaccounts::SetSelectedVacationaccount_Nr(const QString &key)
{
    if (PVirtualNode node = FindAccountNode(key)) {
        SetFocusedNode(node);
        SetSelected(node, true);
    }
    if (!NoEvents)
        Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QString TqvWTTreeVacationaccounts::SelectedUser_Nr() const
{
    const PVacationaccountRec rec = Rec(FocusedNode());
    return rec ? rec->user_nr : QString();
}

QString TqvWTTreeVacationaccounts::SelectedListVacationaccount_Nr() const
{
    return WTSelectedRowKeys(*this, ntvaVacationaccount);
}

int TqvWTTreeVacationaccounts::SelectedVacationaccountsCount() const
{
    return WTSelectedRowCount(*this, ntvaVacationaccount);
}

PVacationaccountRec TqvWTTreeVacationaccounts::SelectedData() const
{
    return Rec(FocusedNode());
}

int TqvWTTreeVacationaccounts::CountByNodeType(TWTVacationAccountNodeType type) const
{
    return WTCountRows(*this, type);
}

PVirtualNode TqvWTTreeVacationaccounts::FindAccountNode(const QString &guid_nr) const
{
    return WTFindRow(*this, ntvaVacationaccount, guid_nr);
}

PVacationaccountRec TqvWTTreeVacationaccounts::FindByNr(const QString &guid_nr) const
{
    return Rec(FindAccountNode(guid_nr));
}

PVacationaccountRec TqvWTTreeVacationaccounts::FindByUserNrAndYear(const QString &user_nr, int year) const
{
    return FindRecord([](const TVirtualNode *n) { return Rec(n); },
                      [&](const TVacationaccountRec &r) {
                          return r.Nodetype == ntvaVacationaccount && r.year == year && KLSameKey(r.user_nr, user_nr);
                      });
}

QString TqvWTTreeVacationaccounts::CommandUser() const
{
    if (const PVacationaccountRec rec = SelectedData(); rec && rec->Nodetype == ntvaVacationaccount)
        return rec->user_nr;
    return MasterUser();
}

// ---- reading

TWTVacationAccountFilter TqvWTTreeVacationaccounts::Filter() const
{
    TWTVacationAccountFilter f;
    f.masterUser_nr = fMasterUser_nr;
    f.username = FilterUsername;
    f.groupBy = GroupBy;
    f.sortColumn = SortColumn();
    f.sortOrder = SortDirection();
    f.visibility = UserVisibilityInput(FilterWorkgroup_Nr);
    return f;
}

TWTVacationAccountSQL TqvWTTreeVacationaccounts::ListSQL(const QString &account_nr) const
{
    return WTVacationAccountListSQL(Filter(), account_nr);
}

QString TqvWTTreeVacationaccounts::GetSQLSortOrder() const
{
    return WTVacationAccountSortOrder(GroupBy, SortColumn(), SortDirection());
}

bool TqvWTTreeVacationaccounts::MasterKeySet() const
{
    return !MasterUser().isEmpty();
}

bool TqvWTTreeVacationaccounts::HasFilter()
{
    return MasterKeySet();
}

QString TqvWTTreeVacationaccounts::BuildSQL()
{
    const TWTVacationAccountSQL sql = ListSQL();
    SQL_params = sql.params;
    return sql.sql;
}

bool TqvWTTreeVacationaccounts::Read(const QString &Guid_Nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    const QString key = KeyOrFocused(Guid_Nr);
    ResetReadGroup();
    if (!RunMasterReadCycle(key))
        return false;
    SortRows();
    if (RootNodeCount() <= 2)
        FullExpand();
    SelectKeyAfterRead(key);
    FocusAfterRead(isAccountRow);
    DisplayStatus();
    return true;
}

PVirtualNode TqvWTTreeVacationaccounts::AddNodeFromQuery(TKLADQuery &query)
{
    return FillRecord(query, FindOnAdd());
}

PVirtualNode TqvWTTreeVacationaccounts::GroupNodeOf(const QString &groupKey) const
{
    for (const auto &top : Model()->root()->children)
        if (const PVacationaccountRec r = Rec(top.get()); r && r->Nodetype == ntvaUser && r->groupby == groupKey)
            return top.get();
    return nullptr;
}

PVirtualNode TqvWTTreeVacationaccounts::FillRecord(TKLADQuery &q, bool singleEntry)
{
    const auto text = [&q](const char *name) { return q.FieldByName(QString::fromLatin1(name)).AsString(); };
    const auto number = [&q](const char *name) { return q.FieldByName(QString::fromLatin1(name)).AsFloat(); };
    const auto date = [&q](const char *name) { return q.FieldByName(QString::fromLatin1(name)).AsDateTime(); };
    TVacationaccountRec rec;
    rec.Nodetype = ntvaVacationaccount;
    rec.vacationaccount_nr = text("vacationaccount_nr").trimmed();
    rec.guid_nr = rec.vacationaccount_nr;
    rec.year = q.FieldByName(QStringLiteral("year")).AsInteger();
    rec.date_begin = date("date_begin");
    rec.date_end = date("date_end");
    rec.date_closed = date("date_closed");
    rec.accounttype = q.FieldByName(QStringLiteral("accounttype")).AsInteger() == 0 ? wtvaHours : wtvaDays;
    rec.daystaken = number("daystaken");
    rec.daysleft = number("daysleft");
    rec.daysentitlement = number("daysentitlement");
    rec.dayslastyear = number("dayslastyear");
    rec.hourstaken = number("hourstaken");
    rec.hoursleft = number("hoursleft");
    rec.hoursentitlement = number("hoursentitlement");
    rec.hourslastyear = number("hourslastyear");
    rec.bonusdaysadditional = number("bonusdaysadditional");
    rec.bonusdaysspecial = number("bonusdaysspecial");
    rec.bonusdayseducational = number("bonusdayseducational");
    rec.user_nr = text("user_nr").trimmed();
    const QString username = text("username");
    rec.username = WTVacationAccountUsername(username);

    PVirtualNode existing = singleEntry ? FindAccountNode(rec.vacationaccount_nr) : nullptr;
    if (GroupBy == wtgbvaUser) {
        const QString key = WTVacationAccountGroupKey(username);
        if (singleEntry) {
            m_groupNode = GroupNodeOf(key);
            m_groupKey = m_groupNode ? key : QString();
        }
        if (key != m_groupKey || !m_groupNode) {
            m_groupKey = key;
            TWTVacationAccountNode group;
            group.rec.Nodetype = ntvaUser;
            group.rec.user_nr = rec.user_nr;
            group.rec.username = rec.username;
            const bool hasUser = IsGUIDSet(rec.user_nr);
            group.rec.groupbytext = WTVacationAccountGroupCaption(
                username, hasUser, hasUser && KLAnonymizeEmployees() ? KLGetAnonymousUsername() : QString());
            group.rec.groupby = key;
            group.rec.nodeimageindex = -1;
            group.readorder = m_readorder++;
            QStringList texts;
            for (int c = 0; c < kWTVacationAccountColumnCount; ++c)
                texts << QString();
            texts[std::max(0, FirstVisibleColumn())] = group.rec.groupbytext;
            m_groupNode = AddNode(nullptr, rec.user_nr, ntvaUser, texts);
            group.rec.node = m_groupNode;
            m_groupNode->data = group;
        }
    } else {
        m_groupNode = nullptr;
    }

    PVirtualNode node = existing;
    if (existing && NodeParent(existing) != m_groupNode) {
        // another employee group (or the grouping changed): the row moves,
        // an emptied group goes
        PVirtualNode oldParent = NodeParent(existing);
        DeleteNode(existing);
        DeleteEmptyParents(oldParent);
        node = nullptr;
    }
    const QStringList cells = WTVacationAccountCells(rec);
    if (node) {
        for (int c = 0; c < cells.size(); ++c)
            SetNodeText(node, c, cells[c]);
    } else {
        node = AddNode(m_groupNode, rec.vacationaccount_nr, ntvaVacationaccount, cells);
    }
    rec.node = node;
    TWTVacationAccountNode data;
    data.rec = rec;
    data.readorder = m_readorder++;
    node->data = data;
    if (singleEntry)
        Model()->nodeChanged(node);
    return node;
}

PVirtualNode TqvWTTreeVacationaccounts::AddVacationaccountEntry(const QString &guid_nr, bool ReSort, bool ClearSel,
                                                                bool SelectItem)
{
    Q_EMIT OnBeforeRead();
    const TWTVacationAccountSQL sql = ListSQL(guid_nr);
    if (!sql.valid || guid_nr.isEmpty())
        return nullptr;
    PVirtualNode node = RefreshRowFromSQL(sql.sql, sql.params, [&] { return FindAccountNode(guid_nr); });
    return FinishRowReread(guid_nr, node, ReSort, ClearSel, SelectItem);
}

bool TqvWTTreeVacationaccounts::DeleteNodeByNr(const QString &guid_nr)
{
    PVirtualNode node = FindAccountNode(guid_nr);
    if (!node)
        return false;
    PVirtualNode parent = NodeParent(node);
    DeleteNodeAndFocusNext(node, true);
    DeleteEmptyParents(parent);
    DisplayStatus();
    return true;
}

void TqvWTTreeVacationaccounts::SortRows()
{
    WTSortRowsKeepingReadOrder<TWTVacationAccountNode>(*this, WTVacationAccountCompare);
}

void TqvWTTreeVacationaccounts::HeaderClick(int column)
{
    TqvWTMasterList::HeaderClick(column);
    SortRows();
}

void TqvWTTreeVacationaccounts::SelectKeyAfterRead(const QString &guid_nr)
{
    if (PVirtualNode node = FindAccountNode(guid_nr)) {
        SetFocusedNode(node);
        if (!NoEvents)
            Q_EMIT OnSelectionChanged();
    }
}

namespace {

// The line an expanded row (or the focused account) is stored under: the
// employee key of a group, else the account key, else the group key.
QString expansionLine(const TVacationaccountRec &rec)
{
    if (rec.Nodetype == ntvaUser)
        return IsGUIDSet(rec.user_nr) ? rec.user_nr : rec.groupby;
    return rec.vacationaccount_nr;
}

} // namespace

void TqvWTTreeVacationaccounts::SaveExpansionState(QStringList &list)
{
    const QString focused = SelectedVacationaccount_Nr();
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const PVacationaccountRec rec = Rec(node);
        if (!rec)
            continue;
        const bool focusedRow = !focused.isEmpty() && rec->Nodetype == ntvaVacationaccount &&
                                KLSameKey(rec->vacationaccount_nr, focused);
        if ((Expanded(node) && node->hasChildren()) || focusedRow) {
            const QString line = expansionLine(*rec);
            if (!line.isEmpty() && !list.contains(line, Qt::CaseInsensitive))
                list << line;
        }
    }
}

void TqvWTTreeVacationaccounts::RestoreExpansionState(const QStringList &given)
{
    const QStringList list = given.isEmpty() ? StoredExpansionState() : given;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PVacationaccountRec rec = Rec(node); rec && node->hasChildren())
            if (list.contains(expansionLine(*rec), Qt::CaseInsensitive))
                SetExpanded(node, true);
}

// ---- deleting

bool TqvWTTreeVacationaccounts::DeleteByNrInDB(const QString &guid_nr)
{
    return WTCancelRow(QStringLiteral("vacationaccounts"), QStringLiteral("vacationaccount_nr"), guid_nr);
}

bool TqvWTTreeVacationaccounts::DeleteByNr(const QString &guid_nr, bool ask)
{
    const PVacationaccountRec found = FindByNr(guid_nr);
    if (!found)
        return false;
    const std::vector<PVirtualNode> selected = SelectedNodes();
    const int count = selected.empty() ? 1 : int(selected.size());
    if (ask && !WTStampsUi().askYesNo(window(), WTVacationAccountDeleteQuestion(count, found->username, found->year),
                                      kWTVacationAccountDeleteCaption, QStringLiteral("icoDelete"), QString()))
        return false;
    // the selected accounts in tree order (the key's when none is selected)
    QStringList keys = WTSelectedRowKeyList(*this, ntvaVacationaccount);
    if (keys.isEmpty())
        keys << found->vacationaccount_nr;
    bool result = false;
    QString nextKey;
    for (const QString &key : keys) {
        const PVacationaccountRec rec = FindByNr(key);
        if (!rec)
            continue;
        // the right is the user's at the moment of each cancellation
        if (!WTHasRight(kWTRightDeleteVacationaccount))
            break;
        const bool taken =
            GetVacationDaysTaken(rec->user_nr, rec->year) > 0 || GetVacationHoursTaken(rec->user_nr, rec->year) > 0;
        if (taken && ask &&
            !WTStampsUi().askYesNo(window(), WTVacationAccountTakenQuestion(), kWTVacationAccountDeleteCaption,
                                   QStringLiteral("icoQuestion"), QString()))
            break;
        if (!DeleteByNrInDB(key))
            continue;
        result = true;
        PVirtualNode node = rec->node;
        const PVacationaccountRec next = Rec(GetNextSibling(node));
        nextKey = next && next->Nodetype == ntvaVacationaccount &&
                          std::find(keys.begin(), keys.end(), next->vacationaccount_nr) == keys.end()
                      ? next->vacationaccount_nr
                      : QString();
        PVirtualNode parent = NodeParent(node);
        DeleteNodeAndFocusNext(node, true);
        DeleteEmptyParents(parent);
        WTItemChanged(klitVacationaccount, klicsDelete, key, this);
    }
    if (PVirtualNode next = FindAccountNode(nextKey)) {
        ClearSelection();
        SetFocusedNode(next);
        SetSelected(next, true);
    }
    if (CountByNodeType(ntvaVacationaccount) == 0)
        Clear();
    DisplayStatus();
    return result;
}

bool TqvWTTreeVacationaccounts::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedVacationaccount_Nr(), ask);
}

// ---- commands

TWTVacationAccountCommandState TqvWTTreeVacationaccounts::CommandState(const QString &guid_nr) const
{
    TWTVacationAccountCommandState s;
    ReadMasterCommandState(s,
                           {kWTRightCreateVacationaccount, kWTRightEditVacationaccount, kWTRightDeleteVacationaccount,
                            kWTRightViewVacationaccount},
                           guid_nr);
    s.rightAbsenceCreate = WTHasRight(kWTRightCreateAbsence);
    s.masterSet = MasterKeySet();
    s.displayWithoutMaster = DisplayDataWithoutMaster();
    const PVacationaccountRec focused = SelectedData();
    s.accountFocused = focused && focused->Nodetype == ntvaVacationaccount;
    s.focusedClosed = s.accountFocused && focused->date_closed.days() > 0;
    s.accountCount = CountByNodeType(ntvaVacationaccount);
    s.hasNodes = TotalCount() > 0;
    s.rootsHaveChildren = RootNodesHaveChildren();
    s.someExpanded = AreNodesExpanded();
    s.showGroupBy = OptionsExt & wtoevaShowGroupBy;
    s.singleUser = KLIsSingleUser();
    const QString master = MasterUser();
    if (!master.isEmpty()) {
        const int year = currentYear();
        const PVacationaccountRec last = FindByUserNrAndYear(master, year - 1);
        s.masterHasCurrentYear = FindByUserNrAndYear(master, year) != nullptr;
        s.masterHasLastYear = last != nullptr;
        s.masterLastYearClosed = last && last->date_closed.days() > 0;
    }
    return s;
}

bool TqvWTTreeVacationaccounts::CheckEnabled(int command, const QString &guid_nr) const
{
    return WTVacationAccountCheckEnabled(CommandState(guid_nr), command);
}

bool TqvWTTreeVacationaccounts::CheckVisible(int command, const QString &guid_nr) const
{
    return WTVacationAccountCheckVisible(CommandState(guid_nr), command);
}

void TqvWTTreeVacationaccounts::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                        const QString &data)
{
    QString key = KeyOrFocused(guid_nr);
    if (HandledBeforeExecute(command, key, result))
        return;
    bool reread = false;
    switch (command) {
    case pmcvaVacationAdd:
        reread = ExecuteVacationAdd();
        break;
    case pmcvaFinalizeVacationAccount:
        result = ExecuteYearChange(key, true);
        reread = !result.isEmpty();
        break;
    case pmcvaFinalizeVacationAccountCurrentYear:
        result = ExecuteYearChange(QString(), false);
        reread = !result.isEmpty();
        break;
    case pmcvaGroupByNone:
        GroupBy = wtgbvaNone;
        reread = true;
        break;
    case pmcvaGroupByUser:
        GroupBy = wtgbvaUser;
        reread = true;
        break;
    default:
        // the export and the options drop-down are not among them: they do nothing here
        RunCommonCommand(kVacationaccountListCommands, command, key, data, reread);
        break;
    }
    FinishCommand(command, key, reread, activeconfigid);
}

bool TqvWTTreeVacationaccounts::ExecuteActionNew(QString &guid_nr)
{
    if (!ActionAllowed({kWTRightCreateVacationaccount}, klopActionDisabledNew))
        return false;
    return NewThroughHostOr(guid_nr, [this](QWidget *owner, QString &key) {
        return NewOpener && NewOpener(owner, key, MasterUser(), currentYear(), wtvaHours, 30, 30, 0);
    });
}

bool TqvWTTreeVacationaccounts::ExecuteActionEdit(const QString &guid_nr)
{
    if (!ActionAllowed({kWTRightViewVacationaccount, kWTRightEditVacationaccount}, klopActionDisabledEdit))
        return false;
    const QString key = KeyOrFocused(guid_nr);
    if (!OnActionEditClicked && !FindByNr(key))
        return false;
    return EditThroughHostOr(key, EditOpener);
}

bool TqvWTTreeVacationaccounts::ExecuteActionDelete(const QString &guid_nr)
{
    if (!ActionAllowed({kWTRightDeleteVacationaccount}, klopActionDisabledDelete))
        return false;
    return DeleteThroughHostOr(KeyOrFocused(guid_nr), [this](const QString &key) { return DeleteByNr(key, true); });
}

bool TqvWTTreeVacationaccounts::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcvaPrint, guid_nr, KeyOrFocused(guid_nr));
}

TKLTreeListReport TqvWTTreeVacationaccounts::PrintList() const
{
    TKLShownColumnsPrint print;
    print.mainColumn = wtvacUsername;
    print.rowTaken = [](const TVirtualNode *node) {
        const PVacationaccountRec rec = Rec(node);
        return rec && rec->Nodetype == ntvaVacationaccount;
    };
    if (GroupBy == wtgbvaUser)
        print.groupCaption = [this](const TVirtualNode *node) {
            const PVacationaccountRec group = Rec(NodeParent(node));
            return group ? group->groupbytext : Rec(node)->username;
        };
    print.rightAligned = [](int column) { return column >= wtvacVacationTaken; };
    print.selectedOnlyWhenSeveral = true;
    return KLTreeShownColumnsListReport(*this, QStringLiteral("Urlaubskonten"), print);
}

bool TqvWTTreeVacationaccounts::Print(const QString &, bool)
{
    return PrintListReport(window(), PrintList(), QStringLiteral("Vacationaccounts"));
}

bool TqvWTTreeVacationaccounts::ExecuteVacationAdd()
{
    if (!WTHasRight(kWTRightCreateAbsence) || ReadOnly())
        return false;
    const QString user = CommandUser();
    if (!KLIsGuidKeyText(user) || !IsGUIDSet(user))
        return false;
    const TWTNewAbsenceOpener &opener = VacationEntryOpener ? VacationEntryOpener : WTNewAbsenceOpener();
    if (!opener) {
        WriteLog(QStringLiteral("Abwesenheitsdialog nicht verfügbar: %1").arg(user));
        return false;
    }
    QString key;
    return opener(window(), key, user, kWTAbsencetypeVacation.toString());
}

QString TqvWTTreeVacationaccounts::ExecuteYearChange(const QString &guid_nr, bool fromFocusedAccount)
{
    if (!MasterKeySet())
        return QString();
    QString user = MasterUser();
    int year = 0;
    if (fromFocusedAccount) {
        const PVacationaccountRec rec = FindByNr(KeyOrFocused(guid_nr));
        if (!rec)
            return QString();
        // the account's own employee: with several master keys it may be another than the first
        user = rec->user_nr;
        year = rec->year;
    }
    const TSysConfiguration *config = KLSysConfiguration();
    return WTChangeVacationYearOfUser(window(), user, year, config ? int(config->WTVacationAccounttype) : 0);
}

// ---- header, toolbar, menus, status

void TqvWTTreeVacationaccounts::Initialize(int settingsid)
{
    // every available command gets its entry (edit hidden by default)
    InitializeOffering(settingsid, WTVacationAccountAvailableCommands(CommandState()), pmcvaEdit);
}

void TqvWTTreeVacationaccounts::CreateHeader()
{
    TqvWTMasterList::CreateHeader();
    setDragDropMode(QAbstractItemView::NoDragDrop);
    const struct {
        const char *caption;
        int width, minwidth, maxwidth;
    } columns[kWTVacationAccountColumnCount] = {
        {"Mitarbeiter", 150, 50, 300},   {"Jahr", 50, 40, 400},          {"Typ", 70, 40, -1},
        {"Anfang", 80, 40, -1},          {"Ende", 80, 40, -1},           {"Geschlossen", 90, 40, -1},
        {"Genommen", 80, 80, 400},       {"Resturlaub", 80, 80, 400},    {"Jahresanspruch", 60, 50, 400},
        {"Vorjahr/Rest", 80, 80, 400},   {"Sonderurlaub", 90, 80, 400},  {"Zusatzurlaub", 90, 80, 400},
        {"Bildungsurlaub", 100, 80, 400}};
    for (int c = 0; c < kWTVacationAccountColumnCount; ++c) {
        const bool visible = (ColumnsAvailable & (1u << c)) && c != wtvacVacationAdditional &&
                             c != wtvacVacationEducational;
        AddColumn(QString::fromUtf8(columns[c].caption), columns[c].width, columns[c].minwidth, columns[c].maxwidth,
                  visible);
    }
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    DisplayStatus();
}

void TqvWTTreeVacationaccounts::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    if (column < 0 || column >= kWTVacationAccountColumnCount || !(ColumnsAvailable & (1u << column)))
        cmd = apHidden;
}

void TqvWTTreeVacationaccounts::CreateToolbar()
{
    TqvWTMasterList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const auto add = [&](QToolBar *bar, const QString &caption, int tag, int image, const QString &hint) {
        AddListButton(bar, caption, tag, image, hint, CheckVisible(tag), CheckEnabled(tag));
    };
    AddCommonButtons(tb, kVacationaccountListCommands, vacationaccountListButtonTexts());
    KLAddToolbarSeparator(tb, QStringLiteral("sepVacation"), CheckVisible(pmcvaVacationAdd));
    add(tb, QStringLiteral("Urlaub eintragen"), pmcvaVacationAdd, 342, QStringLiteral("Neuen Urlaubsblock erfassen"));
    KLAddToolbarSeparator(tb, QStringLiteral("sepAdditional"), CheckVisible(pmcvaFinalizeVacationAccountCurrentYear));
    add(tb, WTVacationCurrentYearChangeCaption(currentYear()), pmcvaFinalizeVacationAccountCurrentYear, 185,
        QStringLiteral("Jahreswechsel für Urlaubskonto durchführen"));
    QToolBar *filter = GetToolbarFilter(true);
    KLAddToolbarSeparator(filter, QStringLiteral("sepFilter"), CheckVisible(pmcvaGroupByOpenPopupmenu));
    AddListButton(filter, QStringLiteral("Gruppierung"), pmcvaGroupByOpenPopupmenu, 65,
                  QStringLiteral("Gruppierung ändern"), CheckVisible(pmcvaGroupByOpenPopupmenu), true, true);
    DisplayStatus();
}

void TqvWTTreeVacationaccounts::FillGroupByMenu(QMenu *menu, QAction *parent)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    AddPopupMenuItem(menu, parent, QStringLiteral("&Keine"), click, pmcvaGroupByNone, -1, true, true,
                     GroupBy == wtgbvaNone, 2, GroupBy == wtgbvaNone);
    if (!KLIsSingleUser())
        AddPopupMenuItem(menu, parent, QStringLiteral("Mitarbeiter"), click, pmcvaGroupByUser, -1, true, true,
                         GroupBy == wtgbvaUser, 2, GroupBy == wtgbvaUser);
}

void TqvWTTreeVacationaccounts::ClearMenu(QMenu *menu)
{
    TqvWTMasterList::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown || dropdown->Tag != pmcvaGroupByOpenPopupmenu)
        return;
    WTAddDropdownTitle(menu, QStringLiteral("&Gruppierung"), Toolbar());
    FillGroupByMenu(menu, nullptr);
}

void TqvWTTreeVacationaccounts::PopupmenuPopup(QObject *Sender)
{
    TqvWTMasterList::PopupmenuPopup(Sender);
    QMenu *menu = PopupTarget(Sender);
    if (!menu)
        return;
    const TWTVacationAccountCommandState s = CommandState();
    // the menu shows what the buttons would, whatever the user's toolbar hides
    TWTVacationAccountCommandState shown = s;
    shown.hiddenButtons.clear();
    const auto enabled = [&s](int command) { return WTVacationAccountCheckEnabled(s, command); };
    const auto visible = [&shown](int command) { return WTVacationAccountCheckVisible(shown, command); };
    TWTCommonPopupItems items = CommonPopupItems(s, s.rootsHaveChildren);
    items.tags = kVacationaccountListCommands;
    items.newCaption = QStringLiteral("&Neues Urlaubskonto");
    items.enabled = enabled;
    items.visible = visible;
    items.afterDelete = [&](QMenu *m) {
        const auto item = [&](const QString &caption, int command, int image) {
            AddPopupMenuItem(m, nullptr, caption, [this](QObject *sender) { PopupmenuClick(sender); }, command, image,
                             enabled(command), visible(command), false, 0, false);
        };
        item(QStringLiteral("Jahr abschließen"), pmcvaFinalizeVacationAccount, 185);
        if (s.rightAbsenceCreate) {
            AddMenuSeparator(m, nullptr);
            item(QStringLiteral("Urlaub eintragen"), pmcvaVacationAdd, 342);
        }
    };
    if (s.showGroupBy)
        items.withoutToolbar = [this](QMenu *m) {
            FillGroupByMenu(m, AddPopupMenuItem(m, nullptr, QStringLiteral("&Gruppierung"), {}, -1, 65, true, true,
                                                false, 0, false));
        };
    AddCommonPopupItems(menu, items);
}

void TqvWTTreeVacationaccounts::DisplayStatus()
{
    TqvWTMasterList::DisplayStatus();
    if (!IsInitialized())
        return;
    setRootIsDecorated(GroupBy != wtgbvaNone);
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    const TWTVacationAccountCommandState s = CommandState();
    const auto visible = [&s](int c) { return WTVacationAccountCheckVisible(s, c); };
    QToolBar *filter = GetToolbarFilter(true);
    for (QToolBar *bar : {tb, filter})
        WTEnableCommandButtons(bar, [&](int c) { return WTVacationAccountCheckEnabled(s, c); }, LastCommand());
    ShowGroupByButton(filter, pmcvaGroupByOpenPopupmenu, GroupByText());
    SetToolbuttonVisibleByTag(filter, pmcvaGroupByOpenPopupmenu, visible(pmcvaGroupByOpenPopupmenu));
    SetSeparatorVisible(filter, QStringLiteral("sepFilter"), visible(pmcvaGroupByOpenPopupmenu));
    for (int tag : {int(pmcvaFinalizeVacationAccountCurrentYear), int(pmcvaVacationAdd)})
        SetToolbuttonVisibleByTag(tb, tag, visible(tag));
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepAdditional"), {pmcvaFinalizeVacationAccountCurrentYear});
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepVacation"), {pmcvaVacationAdd});
    ShowCommonButtons(tb, filter, kVacationaccountListCommands, visible);
}

bool TqvWTTreeVacationaccounts::ReadUserparams(int configid)
{
    if (!TqvWTMasterList::ReadUserparams(configid))
        return false;
    const int group = KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(0)).toInt();
    GroupBy = group == wtgbvaUser ? wtgbvaUser : wtgbvaNone;
    // the additional and educational days are never offered
    ColumnsAvailable &= ~((1u << wtvacVacationAdditional) | (1u << wtvacVacationEducational));
    for (int c = 0; c < std::min(ColumnCount(), kWTVacationAccountColumnCount); ++c)
        if (!(ColumnsAvailable & (1u << c)))
            SetColumnVisible(c, false);
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvWTTreeVacationaccounts::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvWTMasterList::WriteUserparams(settingsname, configid))
        return false;
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(GroupBy)));
    return true;
}

void TqvWTTreeVacationaccounts::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvWTMasterList::currentChanged(current, previous);
    if (Rec(NodeOfIndex(current))) {
        if (!NoEvents)
            Q_EMIT OnSelectionChanged();
        DisplayStatus();
    }
}

} // namespace kl
