/*
 * Shows departments as a tree, on request grouped under site rows and with their members below
 * them. A full read loads member counts and members into lookups first; FillRecord then turns each
 * query record into rows, carrying the current group and a running read order from one record to
 * the next. AddDepartmentEntry refreshes one department's part of the lookups and sends it through
 * the same FillRecord. Sites, departments and members all store a TDepartmentRec in the node's
 * data and are told apart by Nodetype. Buttons and menus take their state from CommandState.
 */
#include "wtdepartmentlist.h"

#include "wtorgdialogs.h"

#include "wtlistshared.h"
#include "wtstampsui.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "usernames.h"
#include "wtrights.h"

#include <QHelpEvent>
#include <QToolBar>
#include <QToolTip>

namespace kl {

namespace {

// What a row keeps: the record and its place in the read, which decides
// between rows the sort column finds equal.
struct TWTDepartmentNode {
    TDepartmentRec rec;
    int readorder = 0;
};

// Filled by position. The toolbar, the popup menu and ExecutePopupmenuCommand share this table, so
// a change here reaches all three.
const TqvWTCommandList::TWTCommonCommands kCommonCommands{
    pmcdpNew,         pmcdpEdit, pmcdpDelete, pmcdpPrint, pmcdpRefresh, pmcdpExpandAll,
    pmcdpCollapseAll, {pmcdpOptionsOpenPopupMenu}, {pmcdpGroupByOpenPopupmenu}};

const TqvWTCommandList::TWTCommonButtons &buttonTexts()
{
    static const TqvWTCommandList::TWTCommonButtons texts{
        QStringLiteral("Neue Abteilung anlegen"), QStringLiteral("Abteilung löschen"),
        QStringLiteral("Abteilung bearbeiten"), QStringLiteral("Abteilungen drucken")};
    return texts;
}

// Null for a missing node and also for one whose data does not hold this type yet, as between
// AddNode and the assignment of data in FillRecord; callers therefore test the record. The pointer
// leads into the node itself and becomes invalid when the node is deleted or its data is assigned
// anew.
TWTDepartmentNode *nodeData(const TVirtualNode *node)
{
    return node ? std::any_cast<TWTDepartmentNode>(&const_cast<TVirtualNode *>(node)->data) : nullptr;
}

// Site rows bold navy, department rows bold while members show; the number
// of child rows in grey after the first visible column's text; a checked row
// on its lavender gradient.
class TWTDepartmentDelegate : public TKLTreeDelegate {
public:
    explicit TWTDepartmentDelegate(TqvWTTreeDepartments *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        Q_UNUSED(selected);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const PDepartmentRec rec = TqvWTTreeDepartments::Rec(node);
        if (!rec)
            return {};
        TKLCellLook look;
        if (rec->Nodetype == ntdpCompanysite) {
            look = WTCellLook(WTGroupRowFont());
            look.spans = true;
        } else if (rec->Nodetype == ntdpDepartment && (m_tree->OptionsExt & wtoedpShowUsers)) {
            look.bold = true;
        }
        look.suffix = WTFirstColumnSuffix(*m_tree, index, WTDepartmentChildCountText(node->childCount()));
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Painted before the base class draws the cell; in the other order the gradient would
        // cover the text.
        if (m_tree->HasOption(klopCheckboxSupport))
            WTPaintCheckedRow(*painter, option.rect, m_tree->NodeOfIndex(index));
        TKLTreeDelegate::paint(painter, option, index);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const PDepartmentRec rec = TqvWTTreeDepartments::Rec(m_tree->NodeOfIndex(index));
        // Other help events and rows without a record are left to the base class.
        if (!rec || event->type() != QEvent::ToolTip)
            return TKLTreeDelegate::helpEvent(event, view, option, index);
        QString hint;
        // A department gives its name and, if there is one, the comment on a new line; a site
        // gives its caption and a member the user name. The text is cut at 1000 characters before
        // it is shown.
        if (rec->Nodetype == ntdpDepartment)
            hint = rec->departmentname + (rec->comment.isEmpty() ? QString() : u'\n' + rec->comment);
        else
            hint = rec->Nodetype == ntdpCompanysite ? rec->groupbytext : rec->username;
        QToolTip::showText(event->globalPos(), hint.left(1000), view);
        return true;
    }

private:
    TqvWTTreeDepartments *m_tree;
};

} // namespace

TqvWTTreeDepartments::TqvWTTreeDepartments(QWidget *parent) : TqvWTMasterList(parent)
{
    SetTreeGUID(kWTDepartmentsTreeGuid);
    SetObjectname(QStringLiteral("Abteilungen"));
    SetDisplayDataWithoutMaster(false);
    SetRereadOnMasterChanged(false);
    setItemDelegate(new TWTDepartmentDelegate(this));
    // Opening or closing a row changes someExpanded in the command state, so the buttons have to
    // be brought up to date.
    connect(this, &QTreeView::expanded, this, [this] { DisplayStatus(); });
    connect(this, &QTreeView::collapsed, this, [this] { DisplayStatus(); });
    // Default dialogs, kept in replaceable members. ExecuteActionNew and ExecuteActionEdit test
    // each one before the call, so an unset opener yields false.
    NewOpener = [](QWidget *owner, QString &key, const QString &site) { return ShowDepartmentNew(owner, key, site); };
    EditOpener = [](QWidget *owner, const QString &key) { return ShowDepartmentEdit(owner, key); };
    SiteEditOpener = [](QWidget *owner, const QString &key) { return ShowCompanysiteEdit(owner, key); };
    // The user dialog is an optional hook itself. While it is not set the result is false, and
    // ExecuteActionEdit then does not read the list again.
    UserEditOpener = [](QWidget *owner, const QString &user) {
        return WTStampsUi().showUserEdit && WTStampsUi().showUserEdit(owner, user);
    };
}

TqvKLCustomTree *TqvWTTreeDepartments::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeDepartments(parentcontrol);
}

PDepartmentRec TqvWTTreeDepartments::Rec(const TVirtualNode *node)
{
    TWTDepartmentNode *data = nodeData(node);
    return data ? &data->rec : nullptr;
}

// ---- properties

void TqvWTTreeDepartments::SetMasterCompanysite_nr(const QString &value)
{
    SetMasterValue(fMasterCompanysite_nr, value);
}

int TqvWTTreeDepartments::Count() const
{
    // Site rows have an empty department key and stay out of the number.
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PDepartmentRec rec = Rec(node); rec && !rec->department_nr.isEmpty())
            ++n;
    return n;
}

// On a member row this is the department the member is listed under, on a site row an empty text.
QString TqvWTTreeDepartments::SelectedDepartment_Nr() const
{
    const PDepartmentRec rec = Rec(FocusedNode());
    return rec ? rec->department_nr : QString();
}

void TqvWTTreeDepartments::SetSelectedDepartment_Nr(const QString &key)
{
    PVirtualNode node = FindDepartmentNode(key);
    if (node && node != FocusedNode() && !key.isEmpty()) {
        SetFocusedNode(node);
        SetSelected(node, true);
    }
    // Sent on every call, also when the key is not found or its row already has the focus.
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

// Works on all three row kinds, because site and member rows are given the site key when they are
// built.
QString TqvWTTreeDepartments::SelectedCompanysite_Nr() const
{
    const PDepartmentRec rec = Rec(FocusedNode());
    return rec ? rec->companysite_nr : QString();
}

QString TqvWTTreeDepartments::SelectedUser_Nr() const
{
    const PDepartmentRec rec = Rec(FocusedNode());
    return rec && rec->Nodetype == ntdpUser ? rec->user_nr : QString();
}

void TqvWTTreeDepartments::SetSelectedUser_Nr(const QString &key)
{
    PVirtualNode node = FindUserByNr(key);
    if (node && node != FocusedNode() && !key.isEmpty()) {
        SetFocusedNode(node);
        SetSelected(node, true);
    }
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

// The keys come in tree order, separated by semicolons: selected departments A and B give "A;B".
// Selected site and member rows are passed over, and without a selected department the text is
// empty.
QString TqvWTTreeDepartments::SelectedListDepartment_Nr() const
{
    QStringList keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PDepartmentRec rec = Rec(node); rec && rec->Nodetype == ntdpDepartment && Selected(node))
            keys << rec->department_nr;
    return keys.join(u';');
}

int TqvWTTreeDepartments::SelectedDepartmentsCount() const
{
    int n = 0;
    for (PVirtualNode node : SelectedNodes())
        if (const PDepartmentRec rec = Rec(node); rec && rec->Nodetype == ntdpDepartment)
            ++n;
    return n;
}

PDepartmentRec TqvWTTreeDepartments::SelectedData() const
{
    return Rec(FocusedNode());
}

PDepartmentRec TqvWTTreeDepartments::FindByNr(const QString &guid_nr) const
{
    return Rec(FindDepartmentNode(guid_nr));
}

PVirtualNode TqvWTTreeDepartments::FindDepartmentNode(const QString &guid_nr) const
{
    // Site rows hold an empty department key, so an empty search key is turned away before the
    // walk.
    if (guid_nr.isEmpty())
        return nullptr;
    // Member rows carry their department's key too. The department is their parent and comes first
    // in the walk, so the first hit is the department row itself.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PDepartmentRec rec = Rec(node); rec && KLSameKey(rec->department_nr, guid_nr))
            return node;
    return nullptr;
}

PVirtualNode TqvWTTreeDepartments::FindUserByNr(const QString &user_nr) const
{
    if (user_nr.isEmpty())
        return nullptr;
    // The first hit is enough, since AddMemberRows lists a user no more than once in the whole
    // tree.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PDepartmentRec rec = Rec(node);
            rec && rec->Nodetype == ntdpUser && KLSameKey(rec->user_nr, user_nr))
            return node;
    return nullptr;
}

// ---- reading

TWTDepartmentFilter TqvWTTreeDepartments::Filter() const
{
    // The list, count and member queries are all built from this structure, so a new filter field
    // has to be added here to reach them.
    TWTDepartmentFilter f;
    f.masterCompanysite_nr = fMasterCompanysite_nr;
    f.departmentname = FilterDepartmentname;
    f.companysitename = FilterCompanysitename;
    f.companysiteKeys = FilterCompanysite_Nr;
    f.groupBy = GroupBy;
    f.sortColumn = SortColumn();
    f.sortOrder = SortDirection();
    return f;
}

bool TqvWTTreeDepartments::MasterKeySet() const
{
    // the empty GUID is a key too: it lists all departments
    return KLIsGuidKeyText(fMasterCompanysite_nr);
}

bool TqvWTTreeDepartments::Read(const QString &Guid_Nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    // Settled before the read, so that the row focused until now can be found again among the new
    // rows.
    const QString key = KeyOrFocused(Guid_Nr);
    // A group text left from the last read could make the first record look like a continuation of
    // that old group.
    m_groupText.clear();
    ResetReadGroup();
    if (!RunMasterReadCycle(key))
        return false;
    SortRows();
    // With a single top row, or with a name filter set, the tree is opened fully so that the
    // departments show without a click.
    if (RootNodeCount() < 2 || !FilterDepartmentname.isEmpty())
        FullExpand();
    SelectKeyAfterRead(key);
    if (!FocusedNode() && Count() == 1)
        SetFocusedNode(GetFirst());
    if (PVirtualNode f = FocusedNode()) {
        SetSelected(f, true);
        ScrollFocusedNodeIntoView(true);
    }
    DisplayStatus();
    return true;
}

void TqvWTTreeDepartments::DoBeforeOpenSQL()
{
    TqvWTMasterList::DoBeforeOpenSQL();
    // the member counts and the members of all listed departments, one query each
    const TWTDepartmentFilter f = Filter();
    const TDateTime today = DateOf(Now());
    // Read even while the members are hidden, because FillRecord puts the number into each
    // department's record.
    m_usercounts = WTReadDepartmentUserCounts(WTDepartmentUserCountSQL(f, today));
    // Both are emptied whether or not members are shown. Names left in m_listedUsers would make
    // AddMemberRows take members for already listed and leave them out.
    m_members.clear();
    m_listedUsers.clear();
    if (OptionsExt & wtoedpShowUsers)
        m_members = WTReadDepartmentMembers(WTDepartmentMembersSQL(f, today));
}

QString TqvWTTreeDepartments::BuildSQL()
{
    const TWTDepartmentSQL sql = WTDepartmentListSQL(Filter());
    // The SQL text refers to these parameters by name, so both have to come from the same result.
    SQL_params = sql.params;
    return sql.sql;
}

PVirtualNode TqvWTTreeDepartments::AddNodeFromQuery(TKLADQuery &query)
{
    // A full read does not look for an existing row; each record becomes a new one.
    return FillRecord(query, false);
}

// Builds the department row from the current record, with a site row above it when grouped and
// member rows below it when shown. A full read appends. With singleEntry an existing row is
// updated in place, or deleted and built again when its site has changed. m_usercounts and
// m_members must hold the department's current data before the call.
PVirtualNode TqvWTTreeDepartments::FillRecord(TKLADQuery &q, bool singleEntry)
{
    const auto text = [&q](const char *name) { return q.FieldByName(QString::fromLatin1(name)).AsString(); };
    TDepartmentRec rec;
    rec.Nodetype = ntdpDepartment;
    rec.department_nr = text("department_nr").trimmed();
    rec.departmentname = text("departmentname");
    rec.date_opened = q.FieldByName(QStringLiteral("date_opened")).AsDateTime();
    rec.date_closed = q.FieldByName(QStringLiteral("date_closed")).AsDateTime();
    rec.companysite_nr = text("companysite_nr").trimmed();
    rec.sitename = text("sitename");
    rec.supervisor_nr = text("supervisor_nr").trimmed();
    rec.supervisor2_nr = text("supervisor2_nr").trimmed();
    rec.comment = text("comment");
    rec.active = q.FieldByName(QStringLiteral("active")).AsInteger() == 1;
    if (IsGUIDSet(rec.supervisor_nr))
        rec.supervisorname = KLGetUsernameCached(rec.supervisor_nr);
    if (IsGUIDSet(rec.supervisor2_nr))
        rec.supervisor2name = KLGetUsernameCached(rec.supervisor2_nr);
    // The field held the first supervisor's own name up to here and now takes the combined text,
    // so the single name is no longer available afterwards.
    rec.supervisorname = WTDepartmentSupervisorText(rec.supervisorname, rec.supervisor2name);
    // The lookup is keyed in upper case. A department without an entry gets 0.
    rec.usercount = m_usercounts.value(rec.department_nr.toUpper(), 0);

    PVirtualNode existing = singleEntry ? FindDepartmentNode(rec.department_nr) : nullptr;
    const bool grouped = GroupBy == wtgbdpCompanysite;
    if (singleEntry) {
        // A single record can belong to any site, so the group remembered from the last record is
        // of no use here. The matching site row is searched among the top rows by its group text;
        // if none is found, the grouped block below creates it.
        m_groupNode = nullptr;
        m_groupText.clear();
        if (grouped) {
            const QString group = WTDepartmentGroupText(rec.sitename);
            for (const auto &top : Model()->root()->children)
                if (const PDepartmentRec r = Rec(top.get()); r && r->groupby == group && r->Nodetype != ntdpDepartment) {
                    m_groupNode = top.get();
                    m_groupText = group;
                    break;
                }
        }
    }
    if (grouped) {
        const QString group = WTDepartmentGroupText(rec.sitename);
        // Compares with the previous record only, so the departments of one site have to arrive
        // one after another. Groups A, A, B give two site rows, while A, B, A in a full read would
        // give three.
        if (group != m_groupText || !m_groupNode) {
            m_groupText = group;
            TWTDepartmentNode site;
            site.rec.Nodetype = ntdpCompanysite;
            site.rec.sitename = WTDepartmentSiteCaption(rec.sitename, rec.companysite_nr);
            // Key and caption are taken from the department that opens the group; later
            // departments of the same group do not change them.
            site.rec.companysite_nr = rec.companysite_nr;
            site.rec.groupbytext = site.rec.sitename;
            site.rec.groupby = group;
            site.rec.nodeimageindex = -1;
            site.readorder = m_readorder++;
            m_groupNode = AddNode(nullptr, rec.companysite_nr, ntdpCompanysite, {site.rec.groupbytext});
            site.rec.node = m_groupNode;
            m_groupNode->data = site;
        }
    } else {
        m_groupNode = nullptr;
    }

    PVirtualNode node = existing;
    bool expand = false;
    if (existing && NodeParent(existing) != m_groupNode) {
        // moved to another site: the row goes over, an emptied site row goes
        PVirtualNode oldParent = NodeParent(existing);
        // Noted before the row is deleted. The new row is expanded at the end, once its member
        // rows exist.
        expand = Expanded(existing);
        DeleteNode(existing);
        // Has to follow the delete, because until then the old site row still has this department
        // as a child.
        DeleteEmptyParents(oldParent);
        node = nullptr;
    }
    const QStringList cells = WTDepartmentCells(rec);
    if (node) {
        // The index is the column number, so the cells must follow the column order set in
        // CreateHeader.
        for (int c = 0; c < cells.size(); ++c)
            SetNodeText(node, c, cells[c]);
        // The old member rows have to go before AddMemberRows runs. It searches the tree for each
        // member and would skip those it still finds there.
        while (node->hasChildren())
            DeleteNode(node->children.back().get());
    } else {
        node = AddNode(m_groupNode, rec.department_nr, ntdpDepartment, cells);
    }
    rec.node = node;
    TWTDepartmentNode data;
    data.rec = rec;
    // A department read singly takes a new number as well and so counts as read last among rows
    // the sort column finds equal.
    data.readorder = m_readorder++;
    node->data = data;
    if (OptionsExt & wtoedpShowUsers)
        AddMemberRows(node, rec, singleEntry);
    // The record was assigned straight to the node, without a call to the model, so the change is
    // announced here.
    if (singleEntry)
        Model()->nodeChanged(node);
    if (expand)
        SetExpanded(node, true);
    return node;
}

void TqvWTTreeDepartments::AddMemberRows(PVirtualNode departmentNode, const TDepartmentRec &department,
                                         bool singleEntry)
{
    // No entry means no members to show. A single entry searches the tree below because
    // m_listedUsers still names this department's members from the last full read: member X, whose
    // row FillRecord has just removed, is in that set but no longer in the tree, and so is added
    // again.
    const auto found = m_members.constFind(department.department_nr.toUpper());
    if (found == m_members.constEnd())
        return;
    for (const TWTDepartmentMember &m : *found) {
        // a member of two departments shows under the first one only (a full
        // read remembers the listed members instead of searching the tree)
        if (singleEntry ? FindUserByNr(m.user_nr) != nullptr : m_listedUsers.contains(m.user_nr.toUpper()))
            continue;
        if (!singleEntry)
            m_listedUsers.insert(m.user_nr.toUpper());
        TWTDepartmentNode member;
        member.rec.Nodetype = ntdpUser;
        // Department and site key are copied from the parent, so SelectedDepartment_Nr and
        // SelectedCompanysite_Nr also answer while a member has the focus.
        member.rec.department_nr = department.department_nr;
        member.rec.companysite_nr = department.companysite_nr;
        member.rec.user_nr = m.user_nr;
        member.rec.username = m.username;
        member.readorder = m_readorder++;
        PVirtualNode node = AddNode(departmentNode, m.user_nr, ntdpUser, {m.username});
        member.rec.node = node;
        node->data = member;
    }
}

// Reads one department again and brings its row into line with the database: updated, added, moved
// to another site, or removed when the query returns nothing. The lookups are refreshed before
// FillRecord, which takes the count and the members from them.
PVirtualNode TqvWTTreeDepartments::AddDepartmentEntry(const QString &guid_nr, bool ReSort, bool ClearSel,
                                                      bool SelectItem)
{
    Q_EMIT OnBeforeRead();
    const TWTDepartmentFilter f = Filter();
    const TWTDepartmentSQL sql = WTDepartmentListSQL(f, guid_nr);
    if (!sql.valid || guid_nr.isEmpty())
        return nullptr;
    PVirtualNode node = nullptr;
    const auto q = KLDBOpenSQLParams(sql.sql, sql.params);
    if (!q->Eof()) {
        const TDateTime today = DateOf(Now());
        const QHash<QString, int> counts = WTReadDepartmentUserCounts(WTDepartmentUserCountSQL(f, today, guid_nr));
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            m_usercounts.insert(it.key(), it.value());
        // No entry in the answer means that nobody is counted any more. The old number has to go,
        // or FillRecord would show it again.
        if (!counts.contains(guid_nr.toUpper()))
            m_usercounts.remove(guid_nr.toUpper());
        // Removed first, because a department that has lost its last member brings no entry that
        // could replace the old one.
        m_members.remove(guid_nr.toUpper());
        if (OptionsExt & wtoedpShowUsers) {
            const auto members = WTReadDepartmentMembers(WTDepartmentMembersSQL(f, today, guid_nr));
            for (auto it = members.constBegin(); it != members.constEnd(); ++it)
                m_members.insert(it.key(), it.value());
        }
        node = FillRecord(*q, true);
    } else if (PVirtualNode old = FindDepartmentNode(guid_nr)) {
        // The department no longer comes back under the current filter, for instance after a
        // rename that the name filter leaves out, so its row goes and node stays null.
        DeleteNodeAndFocusNext(old, true);
    }
    return FinishRowReread(guid_nr, node, ReSort, ClearSel, SelectItem);
}

bool TqvWTTreeDepartments::DeleteNodeByNr(const QString &guid_nr)
{
    PVirtualNode node = FindDepartmentNode(guid_nr);
    if (!node)
        return false;
    DeleteNodeAndFocusNext(node, true);
    return true;
}

void TqvWTTreeDepartments::SortRows()
{
    WTSortRowsKeepingReadOrder<TWTDepartmentNode>(*this, WTDepartmentCompare);
}

void TqvWTTreeDepartments::HeaderClick(int column)
{
    // The base class handles the click first, so SortRows works with the column and direction that
    // result from it.
    TqvWTMasterList::HeaderClick(column);
    SortRows();
}

void TqvWTTreeDepartments::SelectKeyAfterRead(const QString &guid_nr)
{
    // Without a match the focus stays as it is and no signal is sent.
    if (PVirtualNode node = FindDepartmentNode(guid_nr)) {
        SetFocusedNode(node);
        Q_EMIT OnSelectionChanged();
    }
}

void TqvWTTreeDepartments::SaveExpansionState(QStringList &list)
{
    const QString focused = SelectedDepartment_Nr();
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const PDepartmentRec rec = Rec(node);
        if (!rec)
            continue;
        const bool keyed = !rec->department_nr.isEmpty() || !rec->companysite_nr.isEmpty() || !rec->groupby.isEmpty();
        const bool focusedRow = !focused.isEmpty() && KLSameKey(rec->department_nr, focused);
        // Besides expanded rows the focused department is noted, even when it is collapsed or has
        // no children.
        if ((Expanded(node) && node->hasChildren() && keyed) || focusedRow) {
            // The site key comes before the department key, and the group text is the last resort.
            // RestoreExpansionState picks its line in the same order; if only one of the two is
            // changed, saved rows are no longer recognised.
            const QString line = !rec->companysite_nr.isEmpty()  ? rec->companysite_nr
                                 : !rec->department_nr.isEmpty() ? rec->department_nr
                                                                 : rec->groupby;
            if (!list.contains(line, Qt::CaseInsensitive))
                list << line;
        }
    }
}

void TqvWTTreeDepartments::RestoreExpansionState(const QStringList &given)
{
    // An empty list means the stored state is used instead.
    const QStringList list = given.isEmpty() ? StoredExpansionState() : given;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const PDepartmentRec rec = Rec(node);
        if (!rec || !node->hasChildren())
            continue;
        const QString line = !rec->companysite_nr.isEmpty()  ? rec->companysite_nr
                             : !rec->department_nr.isEmpty() ? rec->department_nr
                                                             : rec->groupby;
        if (list.contains(line, Qt::CaseInsensitive))
            SetExpanded(node, true);
    }
}

// ---- deleting

bool TqvWTTreeDepartments::DeleteByNrInDB(const QString &guid_nr)
{
    return WTCancelRow(QStringLiteral("departments"), QStringLiteral("department_nr"), guid_nr);
}

bool TqvWTTreeDepartments::DeleteByNr(const QString &guid_nr, bool ask)
{
    PVirtualNode found = FindDepartmentNode(guid_nr);
    if (!found || Rec(found)->department_nr.isEmpty())
        return false;
    const std::vector<PVirtualNode> selected = SelectedNodes();
    const int count = selected.empty() ? 1 : int(selected.size());
    if (ask && !WTStampsUi().askYesNo(window(), WTDepartmentDeleteQuestion(count, Rec(found)->departmentname),
                                      kWTDepartmentDeleteCaption,
                                      QStringLiteral("icoDelete"), QString()))
        return false;
    // the selected department rows in tree order (the key's row when none is selected)
    std::vector<QString> keys;
    // The keys are gathered before anything is deleted, because the deletes change both the tree
    // and the selection this walk reads.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PDepartmentRec rec = Rec(node); rec && rec->Nodetype == ntdpDepartment && Selected(node))
            keys.push_back(rec->department_nr);
    if (keys.empty() && Rec(found)->Nodetype == ntdpDepartment)
        keys.push_back(Rec(found)->department_nr);
    bool result = false;
    QString nextKey;
    for (const QString &key : keys) {
        // Looked up again for each key, since a node pointer from the first walk could point to a
        // row that is gone by now.
        PVirtualNode node = FindDepartmentNode(key);
        if (!node)
            continue;
        // The follower is taken while the row still exists. With siblings A, B, C, D and B and C
        // selected, B's follower C is on the list of keys itself and is ignored; C's follower D
        // becomes nextKey and gets the focus after the loop.
        PVirtualNode next = GetNextSibling(node);
        const PDepartmentRec nextRec = Rec(next);
        result = DeleteByNrInDB(key);
        // After a failed write the row stays in the list and no broadcast goes out; the loop moves
        // on to the next key.
        if (!result)
            continue;
        if (nextRec && nextRec->Nodetype == ntdpDepartment &&
            std::find(keys.begin(), keys.end(), nextRec->department_nr) == keys.end())
            nextKey = nextRec->department_nr;
        DeleteNodeAndFocusNext(node, true);
        WTItemChanged(klitDepartment, klicsDelete, key, this);
    }
    // nextKey is still empty when no remaining department followed a deleted one. The lookup then
    // gives null, and the focus stays where DeleteNodeAndFocusNext left it.
    if (PVirtualNode next = FindDepartmentNode(nextKey)) {
        ClearSelection();
        SetFocusedNode(next);
        SetSelected(next, true);
    }
    // Count passes over site rows, so site rows left without departments are cleared away here as
    // well.
    if (Count() == 0)
        Clear();
    DisplayStatus();
    return result;
}

bool TqvWTTreeDepartments::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedDepartment_Nr(), ask);
}

// ---- commands

TWTDepartmentCommandState TqvWTTreeDepartments::CommandState(const QString &guid_nr) const
{
    TWTDepartmentCommandState s;
    ReadMasterCommandState(s, {kWTRightCreateDepartment, kWTRightEditDepartment, kWTRightDeleteDepartment,
                               kWTRightViewDepartment},
                           guid_nr);
    // Either of the two site rights is enough, to view or to edit.
    s.rightSiteView = WTHasRight(kWTRightViewCompanysite) || WTHasRight(kWTRightEditCompanysite);
    const PDepartmentRec focused = SelectedData();
    s.focusedSiteRow = focused && focused->Nodetype == ntdpCompanysite;
    // Stricter than MasterKeySet: the key has to pass IsGUIDSet too, unless the list may show data
    // without a master.
    s.masterOrWithoutMaster =
        (KLIsGuidKeyText(fMasterCompanysite_nr) && IsGUIDSet(fMasterCompanysite_nr)) || DisplayDataWithoutMaster();
    s.nodeCount = Count();
    s.hasNodes = TotalCount() > 0;
    s.rootsHaveChildren = RootNodesHaveChildren();
    s.someExpanded = AreNodesExpanded();
    s.showGroupBy = OptionsExt & wtoedpShowGroupBy;
    return s;
}

bool TqvWTTreeDepartments::CheckEnabled(int command, const QString &guid_nr) const
{
    return WTDepartmentCheckEnabled(CommandState(guid_nr), command);
}

bool TqvWTTreeDepartments::CheckVisible(int command, const QString &guid_nr) const
{
    return WTDepartmentCheckVisible(CommandState(guid_nr), command);
}

void TqvWTTreeDepartments::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                   const QString &data)
{
    QString key = KeyOrFocused(guid_nr);
    if (HandledBeforeExecute(command, key, result))
        return;
    bool reread = false;
    // the commands every list has first, then the list's own
    if (!RunCommonCommand(kCommonCommands, command, key, data, reread))
        switch (command) {
        // A toggle: each call flips the bit. This command and the two grouping commands all need a
        // new read, because members are fetched only while the option is on and site rows are
        // created while the records are read.
        case pmcdpOptionsShowUsers:
            OptionsExt ^= wtoedpShowUsers;
            reread = true;
            break;
        case pmcdpGroupByNone:
            GroupBy = wtgbdpNone;
            reread = true;
            break;
        case pmcdpGroupByCompanysite:
            GroupBy = wtgbdpCompanysite;
            reread = true;
            break;
        default:
            break;
        }
    FinishCommand(command, key, reread, activeconfigid);
}

bool TqvWTTreeDepartments::ExecuteActionNew(QString &guid_nr)
{
    if (!ActionAllowed({kWTRightCreateDepartment}, klopActionDisabledNew))
        return false;
    return NewThroughHostOr(guid_nr, [this](QWidget *owner, QString &key) {
        if (!NewOpener)
            return false;
        // The site handed to the dialog is that of the focused row. The master site is used when
        // no row has the focus or the row has no site.
        QString site = fMasterCompanysite_nr;
        if (const PDepartmentRec focused = SelectedData(); focused && !focused->companysite_nr.isEmpty())
            site = focused->companysite_nr;
        return NewOpener(owner, key, site);
    });
}

bool TqvWTTreeDepartments::ExecuteActionEdit(const QString &guid_nr)
{
    if (!ActionAllowed({kWTRightEditDepartment}, klopActionDisabledEdit))
        return false;
    QString key = KeyOrFocused(guid_nr);
    bool result = false;
    const PDepartmentRec focused = SelectedData();
    // A handler set by the host takes precedence over the dialogs. Otherwise the focused row
    // decides: a site row opens the site dialog, a member row the user dialog, and any other case
    // the department dialog if there is a key.
    if (OnActionEditClicked)
        OnActionEditClicked(this, key, result);
    else if (focused && focused->Nodetype == ntdpCompanysite)
        result = SiteEditOpener && SiteEditOpener(window(), focused->companysite_nr);
    else if (focused && focused->Nodetype == ntdpUser)
        result = UserEditOpener && UserEditOpener(window(), focused->user_nr);
    else if (!key.isEmpty() && EditOpener)
        result = EditOpener(window(), key);
    // The whole list is read again and not just one row, since editing a site or a user can affect
    // several rows.
    if (result)
        Read(key);
    return result;
}

bool TqvWTTreeDepartments::ExecuteActionDelete(const QString &guid_nr)
{
    if (!ActionAllowed({kWTRightDeleteDepartment}, klopActionDisabledDelete))
        return false;
    return DeleteThroughHostOr(KeyOrFocused(guid_nr), [this](const QString &key) { return DeleteByNr(key, true); });
}

bool TqvWTTreeDepartments::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcdpPrint, guid_nr, KeyOrFocused(guid_nr));
}

bool TqvWTTreeDepartments::Print(const QString &, bool)
{
    // the departments, under their site while the list groups by site; the
    // members the list may show are its own rows, not printed
    TKLShownColumnsPrint print;
    print.mainColumn = wtdpcComment;
    print.rowTaken = [](const TVirtualNode *node) {
        const PDepartmentRec rec = Rec(node);
        return rec && rec->Nodetype == ntdpDepartment;
    };
    // grouped, the site stands in the group's caption, not in a column
    if (GroupBy != wtgbdpNone) {
        print.groupCaption = [this](const TVirtualNode *node) { return ParentCaption(node); };
        print.leftOut = {wtdpcCompanysite};
    }
    print.rightAligned = [](int column) { return column == wtdpcUsercount; };
    return PrintShownColumns(QStringLiteral("Abteilungen"), QStringLiteral("Departments"), print);
}

// ---- header, toolbar, menus, status

void TqvWTTreeDepartments::Initialize(int settingsid)
{
    // every available command gets its entry (edit hidden by default)
    InitializeOffering(settingsid, WTDepartmentAvailableCommands(CommandState()), pmcdpEdit);
}

void TqvWTTreeDepartments::CreateHeader()
{
    TqvWTMasterList::CreateHeader();
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // The position in this table is the column number. It has to agree with the wtdpc constants
    // and with the order of WTDepartmentCells, so a new column needs its place in all of them.
    const struct {
        const char *caption;
        int width, minwidth, maxwidth;
        bool visible;
    } columns[kWTDepartmentColumnCount] = {
        {"Abteilungsname", 150, 50, 300, true}, {"Vorgesetzter", 120, 40, -1, true}, {"Aktiv", 60, 40, -1, true},
        {"Datum", 140, 80, 400, false},         {"Kommentar", 200, 40, -1, true},    {"Standort", 150, 40, -1, true},
        {"Mitarbeiter", 80, 40, 100, true}};
    for (const auto &c : columns)
        AddColumn(QString::fromUtf8(c.caption), c.width, c.minwidth, c.maxwidth, c.visible);
    // max keeps a negative answer from FirstVisibleColumn from becoming the sort column.
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    DisplayStatus();
}

void TqvWTTreeDepartments::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    // The date column gets no entry in the header menu; the name column is listed there but
    // disabled.
    if (column == wtdpcDate)
        cmd = apHidden;
    else if (column == wtdpcDepartmentname)
        cmd = apDisabled;
}

void TqvWTTreeDepartments::CreateToolbar()
{
    TqvWTMasterList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    AddCommonButtons(tb, kCommonCommands, buttonTexts());
    // Grouping goes on the filter toolbar, the options on the main one. DisplayStatus finds the
    // separators by name and the buttons by command tag, so a name or tag changed here must be
    // changed there too.
    QToolBar *filter = GetToolbarFilter(true);
    KLAddToolbarSeparator(filter, QStringLiteral("sepFilter"), CheckVisible(pmcdpGroupByOpenPopupmenu));
    AddListButton(filter, QStringLiteral("Gruppierung"), pmcdpGroupByOpenPopupmenu, 65,
                  QStringLiteral("Gruppierung ändern"), CheckVisible(pmcdpGroupByOpenPopupmenu), true, true);
    if (WTDepartmentAvailableCommands(CommandState()).count(pmcdpOptionsOpenPopupMenu)) {
        KLAddToolbarSeparator(tb, QStringLiteral("sepOptions"), true);
        AddListButton(tb, QStringLiteral("Optionen"), pmcdpOptionsOpenPopupMenu, 172, QStringLiteral("Optionen"), true,
                      true, true);
    }
    DisplayStatus();
}

// Serves two places: the toolbar dropdown filled in ClearMenu, which has no parent action, and the
// submenu that PopupmenuPopup hangs under its own entry. The mark is set from GroupBy at the time
// of the call, so the menu has to be filled anew after a change.
void TqvWTTreeDepartments::FillGroupByMenu(QMenu *menu, QAction *parent)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    AddPopupMenuItem(menu, parent, QStringLiteral("&Keine"), click, pmcdpGroupByNone, -1, true, true,
                     GroupBy == wtgbdpNone, 2, GroupBy == wtgbdpNone);
    AddMenuSeparator(menu, parent);
    AddPopupMenuItem(menu, parent, QStringLiteral("Standort"), click, pmcdpGroupByCompanysite, -1, true, true,
                     GroupBy == wtgbdpCompanysite, 2, GroupBy == wtgbdpCompanysite);
}

void TqvWTTreeDepartments::ClearMenu(QMenu *menu)
{
    TqvWTMasterList::ClearMenu(menu);
    // Menus other than this list's two dropdowns are left as the base class made them. The cast
    // also gives null for a plain QMenu, which has no Tag to test.
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    const int tag = dropdown->Tag;
    if (tag != pmcdpOptionsOpenPopupMenu && tag != pmcdpGroupByOpenPopupmenu)
        return;
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    WTAddDropdownTitle(menu,
                       tag == pmcdpOptionsOpenPopupMenu ? QStringLiteral("Optionen") : QStringLiteral("&Gruppierung"),
                       Toolbar());
    if (tag == pmcdpOptionsOpenPopupMenu) {
        const bool shown = OptionsExt & wtoedpShowUsers;
        AddPopupMenuItem(menu, nullptr, QStringLiteral("Mitarbeiter anzeigen"), click, pmcdpOptionsShowUsers, -1, true,
                         true, shown, 0, shown);
    } else {
        FillGroupByMenu(menu, nullptr);
    }
}

void TqvWTTreeDepartments::PopupmenuPopup(QObject *Sender)
{
    TqvWTMasterList::PopupmenuPopup(Sender);
    QMenu *menu = PopupTarget(Sender);
    if (!menu)
        return;
    // One state serves the whole menu. The enabled lambda below holds it by reference, so items
    // must not be used after this function has returned.
    const TWTDepartmentCommandState s = CommandState();
    TWTCommonPopupItems items = CommonPopupItems(s, s.rootsHaveChildren);
    items.tags = kCommonCommands;
    items.newCaption = QStringLiteral("&Neue Abteilung");
    items.enabled = [&s](int command) { return WTDepartmentCheckEnabled(s, command); };
    items.withoutToolbar = [this](QMenu *m) {
        FillGroupByMenu(m, AddPopupMenuItem(m, nullptr, QStringLiteral("&Gruppierung"), {}, -1, 65, true, true,
                                            false, 0, false));
    };
    AddCommonPopupItems(menu, items);
}

void TqvWTTreeDepartments::DisplayStatus()
{
    TqvWTMasterList::DisplayStatus();
    // CreateHeader and CreateToolbar call this method as well, so it can be reached before the
    // list is set up.
    if (!IsInitialized())
        return;
    // Expand marks on the top rows are needed once these can have children: departments under
    // sites, or members under departments.
    setRootIsDecorated(GroupBy != wtgbdpNone || (OptionsExt & wtoedpShowUsers));
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    // Taken once for the whole pass, so that enabling and visibility rest on the same facts and
    // the rights and rows are not examined again for each button.
    const TWTDepartmentCommandState s = CommandState();
    QToolBar *filter = GetToolbarFilter(true);
    for (QToolBar *bar : {tb, filter})
        WTEnableCommandButtons(bar, [&](int c) { return WTDepartmentCheckEnabled(s, c); });
    ShowGroupByButton(filter, pmcdpGroupByOpenPopupmenu, GroupByText());
    SetToolbuttonVisibleByTag(tb, pmcdpOptionsOpenPopupMenu, WTDepartmentCheckVisible(s, pmcdpOptionsOpenPopupMenu));
    SetSeparatorVisible(tb, QStringLiteral("sepOptions"), WTDepartmentCheckVisible(s, pmcdpOptionsOpenPopupMenu));
    SetToolbuttonVisibleByTag(filter, pmcdpGroupByOpenPopupmenu, WTDepartmentCheckVisible(s, pmcdpGroupByOpenPopupmenu));
    SetSeparatorVisible(filter, QStringLiteral("sepFilter"), WTDepartmentCheckVisible(s, pmcdpGroupByOpenPopupmenu));
    ShowCommonButtons(tb, filter, kCommonCommands, [&s](int c) { return WTDepartmentCheckVisible(s, c); });
}

bool TqvWTTreeDepartments::ReadUserparams(int configid)
{
    if (!TqvWTMasterList::ReadUserparams(configid))
        return false;
    const int group = KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(1)).toInt();
    // Any stored number other than wtgbdpNone is read as grouping by site, so an unknown value
    // still ends in one of the two modes.
    GroupBy = group == wtgbdpNone ? wtgbdpNone : wtgbdpCompanysite;
    const int users = KLReadUserParam(section, QStringLiteral("ShowUsers"), TVariant::fromInteger(1)).toInt();
    // Exactly 1 turns the members on, in step with WriteUserparams, which stores 1 or 0. The bit
    // is set or cleared explicitly, so the outcome does not depend on its state before the call.
    if (users == 1)
        OptionsExt |= wtoedpShowUsers;
    else
        OptionsExt &= ~wtoedpShowUsers;
    return true;
}

bool TqvWTTreeDepartments::WriteUserparams(const QString &settingsname, int configid)
{
    // If the base class cannot write its part, neither of the two values below is stored.
    if (!TqvWTMasterList::WriteUserparams(settingsname, configid))
        return false;
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(GroupBy)));
    KLWriteUserParam(section, QStringLiteral("ShowUsers"), TVariant::fromInteger((OptionsExt & wtoedpShowUsers) ? 1 : 0));
    return true;
}

void TqvWTTreeDepartments::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvWTMasterList::currentChanged(current, previous);
    const PDepartmentRec rec = Rec(NodeOfIndex(current));
    // Only department and member rows raise the signal from here. Moving onto a site row, or to no
    // row at all, does not.
    if (rec && (rec->Nodetype == ntdpDepartment || rec->Nodetype == ntdpUser)) {
        Q_EMIT OnSelectionChanged();
        DisplayStatus();
    }
}

} // namespace kl
