/*
 * Shows the workplaces as a tree, flat or grouped by site or department, and runs the commands on
 * them. A read turns the masters and filters into one SQL text with parameters; AddNodeFromQuery
 * makes a record from a result row and hangs its node under the group node of its key, after which
 * the rows are sorted and the focus is settled. Node texts, sorting, counting and printing work
 * from the record in the node, so a node needs its record before any of them runs. Buttons and
 * menu entries get their state from one command state that the workplace rules judge. New and edit
 * go through openers preset to the workplace dialog, and a host may take a command over first.
 */
#include "wtworkplacelist.h"

#include "wtworkplacedialog.h"

#include "wtconfigshared.h"
#include "wtlistshared.h"

#include "configuration.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_notifier.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "kluserparams.h"
#include "rights.h"
#include "wtstampsui.h"

#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

namespace kl {

namespace {

// Paints a cell: group nodes bold in navy with their grey child count, a
// checked workplace on its lavender gradient; the hint is cut to 1000 characters.
class TWTWorkplaceDelegate : public TKLTreeDelegate {
public:
    explicit TWTWorkplaceDelegate(TqvWTTreeWorkplaces *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // Workplace rows and nodes without a record get the plain look; the group look is for the
    // rest. The selection plays no part in the choice.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        Q_UNUSED(selected);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TWorkplaceRec *rec = TqvWTTreeWorkplaces::Rec(node);
        if (!rec || rec->Nodetype == ntwpWorkplace)
            return {};
        return WTGroupRowLook(*m_tree, index, node);
    }

    // The row background has to go down first, because the base then draws the cell's text over
    // it.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        if (TqvWTTreeWorkplaces::Rec(node))
            WTPaintCheckedRow(*painter, option.rect, node);
        TKLTreeDelegate::paint(painter, option, index);
    }

    // Returning true ends the event here, so the base shows no second tooltip. Events other than
    // tooltips, and nodes without a record, go on to the base.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const TWorkplaceRec *rec = TqvWTTreeWorkplaces::Rec(m_tree->NodeOfIndex(index));
        if (!rec || event->type() != QEvent::ToolTip)
            return TKLTreeDelegate::helpEvent(event, view, option, index);
        const QString hint = index.data(Qt::DisplayRole).toString().trimmed().left(1000);
        WTShowHint(event, view, hint);
        return true;
    }

private:
    TqvWTTreeWorkplaces *m_tree;
};

struct TColumnDef {
    const char16_t *caption;
    int width, minwidth, maxwidth;
};
// Indexed by column number: the entries must stand in the order of the wtwpc values, since
// CreateHeader uses the same number to look up a caption here and to test fColumnsAvailable.
const TColumnDef kColumns[kWTWorkplaceColumnCount] = {
    {u"Arbeitsplatzname", 150, 50, 300}, {u"Aktiv", 60, 40, -1},      {u"Datum", 140, 80, 400},
    {u"Kommentar", 200, 40, -1},         {u"Standort", 150, 40, -1},  {u"Abteilung", 150, 40, -1},
    {u"Kürzel", 100, 50, 200},
};

// The right constants are char16_t texts, while the right check is called with a QString.
QString rightOf(const char16_t *right)
{
    return QString::fromUtf16(right);
}

// Name under which ReadUserparams and WriteUserparams keep the grouping; changing it loses the
// grouping users have stored.
const QString kGroupByKey = QStringLiteral("GroupBy");

} // namespace

TqvWTTreeWorkplaces::TqvWTTreeWorkplaces(QWidget *parent) : TqvWTMasterList(parent)
{
    SetTreeGUID(QStringLiteral("{4B7D2E91-6C3A-4F58-A0D2-93E1B5C7F264}"));
    SetObjectname(QStringLiteral("Arbeitsplätze"));
    // With this off, setting a master key just stores it and the host calls Read() itself once its
    // keys are in place. With it on, setting site and department one after the other would read
    // twice.
    SetRereadOnMasterChanged(false);
    // Read() empties the list while neither master key is set, unless a host turns this on.
    SetDisplayDataWithoutMaster(false);
    fColumnsAvailable = {wtwpcWorkplacename, wtwpcActive, wtwpcDate, wtwpcComment, wtwpcCompanysitename,
                         wtwpcDepartmentname, wtwpcShortcut};
    setItemDelegate(new TWTWorkplaceDelegate(this));
    // Both openers can be replaced by a host. ExecuteActionNew tests its opener before the call,
    // so an empty one makes "new" return false.
    NewOpener = [](QWidget *owner, QString &key, const QString &site, const QString &department) {
        return ShowWorkplaceNew(owner, key, site, department);
    };
    EditOpener = [](QWidget *owner, const QString &key) { return ShowWorkplaceEdit(owner, key); };
}

// The new tree starts with the constructor's defaults; masters, filters and grouping of this one
// are not carried over. The parent widget owns it.
TqvKLCustomTree *TqvWTTreeWorkplaces::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeWorkplaces(parentcontrol);
}

// Callers take a null result as "no row of this list" and test for it; SortRows is the exception
// and relies on both nodes having a record.
PWorkplaceRec TqvWTTreeWorkplaces::Rec(const TVirtualNode *node)
{
    return WTNodeRecord<TWorkplaceRec>(node);
}

// ---- properties

void TqvWTTreeWorkplaces::SetMasterCompanysite_nr(const QString &value)
{
    // Compared as plain text, unlike the KLSameKey() comparison used for rows: the same key in
    // another spelling counts as a change.
    if (value == fMasterCompanysite_nr)
        return;
    fMasterCompanysite_nr = value;
    // The focused workplace's key goes along so the read can select it again.
    if (RereadOnMasterChanged())
        Read(SelectedWorkplace_Nr());
}

void TqvWTTreeWorkplaces::SetMasterDepartment_nr(const QString &value)
{
    if (value == fMasterDepartment_nr)
        return;
    fMasterDepartment_nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedWorkplace_Nr());
}

void TqvWTTreeWorkplaces::SetColumnsAvailable(const TqvWTTreeWorkplacesColumns &value)
{
    if (value == fColumnsAvailable)
        return;
    fColumnsAvailable = value;
    // Before the list is initialized there is no header to rebuild, so the value is just stored.
    if (IsInitialized())
        CreateHeader();
}

// Walks the whole tree and counts workplaces, not groups: two site groups with 3 and 4 workplaces
// give 7. Rows without a key are left out.
int TqvWTTreeWorkplaces::Count() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TWorkplaceRec *r = Rec(node); r && r->Nodetype == ntwpWorkplace && !r->workplace_nr.isEmpty())
            ++n;
    return n;
}

// Goes by the focused node, not by the selection, and is empty when a group has the focus.
QString TqvWTTreeWorkplaces::SelectedWorkplace_Nr() const
{
    const TWorkplaceRec *r = Rec(FocusedNode());
    return r && r->Nodetype == ntwpWorkplace ? r->workplace_nr : QString();
}

// An empty or unknown key leaves focus and selection as they are. If the workplace already has the
// focus, nothing happens and no OnSelectionChanged is sent from here.
void TqvWTTreeWorkplaces::SetSelectedWorkplace_Nr(const QString &key)
{
    if (key.isEmpty())
        return;
    PVirtualNode node = nullptr;
    for (PVirtualNode n = GetFirst(); n && !node; n = GetNext(n))
        if (const TWorkplaceRec *r = Rec(n);
            r && r->Nodetype == ntwpWorkplace && KLSameKey(r->workplace_nr, key))
            node = n;
    if (!node || FocusedNode() == node)
        return;
    // A workplace may sit in a closed group, so its parents are opened before it gets the focus.
    ExpandParents(node);
    SetFocusedNode(node);
    SetSelected(node, true);
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

// Keys of the selected workplaces joined by semicolons, as in "key1;key2". Selected groups are
// skipped, and with no workplace selected the text is empty.
QString TqvWTTreeWorkplaces::SelectedListWorkplace_Nr() const
{
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (const TWorkplaceRec *r = Rec(node); r && r->Nodetype == ntwpWorkplace)
            keys << r->workplace_nr;
    return keys.join(u';');
}

// Also answers on a group node, with the site key its record holds, which may be empty.
QString TqvWTTreeWorkplaces::SelectedCompanysite_Nr() const
{
    const TWorkplaceRec *r = Rec(FocusedNode());
    return r ? r->companysite_nr : QString();
}

QString TqvWTTreeWorkplaces::SelectedDepartment_Nr() const
{
    const TWorkplaceRec *r = Rec(FocusedNode());
    return r ? r->department_nr : QString();
}

// Counts the selection, which can differ from the focus: a focused group beside two selected
// workplaces gives 2, while SelectedWorkplace_Nr() is empty.
int TqvWTTreeWorkplaces::SelectedWorkplacesCount() const
{
    int n = 0;
    for (PVirtualNode node : SelectedNodes())
        if (const TWorkplaceRec *r = Rec(node); r && r->Nodetype == ntwpWorkplace)
            ++n;
    return n;
}

// The result points into the node's own data, so it must not be used after that node is deleted.
// An empty key finds nothing.
PWorkplaceRec TqvWTTreeWorkplaces::FindByNr(const QString &Workplace_Nr) const
{
    if (Workplace_Nr.isEmpty())
        return nullptr;
    return FindRecord(Rec, [&](const TWorkplaceRec &r) {
        return r.Nodetype == ntwpWorkplace && KLSameKey(r.workplace_nr, Workplace_Nr);
    });
}

// Stepping from sibling to sibling stays on the top level, which is enough because GroupNodeFor
// creates groups without a parent.
PVirtualNode TqvWTTreeWorkplaces::FindGroupNode(const QString &groupkey) const
{
    for (PVirtualNode n = GetFirst(); n; n = GetNextSibling(n))
        if (const TWorkplaceRec *r = Rec(n); r && r->Nodetype != ntwpWorkplace && r->groupby == groupkey)
            return n;
    return nullptr;
}

// ---- reading

bool TqvWTTreeWorkplaces::MasterKeySet() const
{
    return KLIsGuidKeyText(fMasterCompanysite_nr) || KLIsGuidKeyText(fMasterDepartment_nr);
}

// Without a signed-in user it returns false and leaves the shown rows alone; without a master key
// it empties the list and also returns false. Otherwise the order matters: rows are read, then
// sorted, then opened, and the focus is settled last on the finished tree.
bool TqvWTTreeWorkplaces::Read(const QString &Guid_Nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    if (!IsInitialized())
        Initialize(0);
    if (!MasterKeySet() && !DisplayDataWithoutMaster()) {
        // The emptied list still goes through the before and after steps, so whoever waits for the
        // end of a read hears of this case too.
        DoBeforeRead();
        Clear();
        DisplayStatus();
        DoAfterRead();
        return false;
    }
    // Starts the row numbers again from 0. They are the sort value for columns without a
    // comparison of their own.
    m_readorder = 0;
    const bool ok = RunReadCycle(Guid_Nr);
    SortRows();
    // Few groups are opened at once: with one or two top-level nodes everything unfolds, with
    // three or more the groups stay as the read left them. A department name filter unfolds them
    // regardless, so that its hits can be seen.
    if (RootNodeCount() < 3 || !FilterDepartmentname.isEmpty())
        FullExpand();
    // A single workplace gets the focus by itself. The loop is needed because the first node may
    // be its group.
    if (!FocusedNode() && Count() == 1) {
        for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
            if (const TWorkplaceRec *r = Rec(n); r && r->Nodetype == ntwpWorkplace) {
                ExpandParents(n);
                SetFocusedNode(n);
                break;
            }
    }
    if (PVirtualNode f = FocusedNode()) {
        SetSelected(f, true);
        ScrollFocusedNodeIntoView(true);
    }
    DisplayStatus();
    return ok;
}

// Used by the full read and by AddWorkplaceEntry, so a single refreshed row is tested against the
// same conditions as the whole list. A new filter field belongs here to work in both.
TWTWorkplaceFilter TqvWTTreeWorkplaces::Filter() const
{
    TWTWorkplaceFilter f;
    f.masterCompanysite_nr = fMasterCompanysite_nr;
    f.workplacename = FilterWorkplacename;
    f.departmentname = FilterDepartmentname;
    f.companysitename = FilterCompanysitename;
    f.companysite_nrs = FilterCompanysite_Nr;
    f.groupby = fGroupBy;
    f.sortcolumn = SortColumn();
    f.sortorder = SortDirection();
    return f;
}

QString TqvWTTreeWorkplaces::BuildSQL()
{
    const TWTWorkplaceListSQL sql = WTWorkplaceListBuildSQL(Filter());
    // Text and parameters come from the same build and must be replaced together.
    SQL_params = sql.params;
    return sql.sql;
}

// Returns null when the row has no group, and AddNode then puts the workplace on the top level.
// Otherwise rows with the same key share a node: of three workplaces of one site, the first
// creates the group and the other two find it.
PVirtualNode TqvWTTreeWorkplaces::GroupNodeFor(const TWTWorkplaceGroup &group, const TWorkplaceRec &row)
{
    if (group.none)
        return nullptr;
    if (PVirtualNode node = FindGroupNode(group.key))
        return node;
    PVirtualNode node = AddNode(nullptr, QString(), int(group.kind));
    TWorkplaceRec grec = WTWorkplaceGroupRec(group, row);
    // The record keeps its own node, and it must be set before the move because grec is not to be
    // read afterwards.
    grec.node = node;
    node->data = std::move(grec);
    ApplyNodeTexts(node);
    return node;
}

// Builds the record in full before it looks for a place in the tree, since the group is derived
// from the record's fields. The query must deliver all columns named here.
PVirtualNode TqvWTTreeWorkplaces::AddNodeFromQuery(TKLADQuery &query)
{
    TWorkplaceRec rec;
    rec.Nodetype = ntwpWorkplace;
    rec.workplace_nr = query.FieldByName(QStringLiteral("workplace_nr")).AsString().trimmed();
    rec.guid_nr = rec.workplace_nr;
    rec.workplacename = query.FieldByName(QStringLiteral("workplacename")).AsString();
    rec.date_opened = DateOf(query.FieldByName(QStringLiteral("date_opened")).AsDateTime());
    rec.date_closed = DateOf(query.FieldByName(QStringLiteral("date_closed")).AsDateTime());
    // Just the value 1 counts as active.
    rec.active = query.FieldByName(QStringLiteral("active")).AsInteger() == 1;
    rec.comment = query.FieldByName(QStringLiteral("comment")).AsString();
    rec.companysite_nr = query.FieldByName(QStringLiteral("companysite_nr")).AsString().trimmed();
    rec.sitename = query.FieldByName(QStringLiteral("sitename")).AsString().trimmed();
    rec.department_nr = query.FieldByName(QStringLiteral("department_nr")).AsString().trimmed();
    // the name of any live department, active or not
    if (query.FieldByName(QStringLiteral("department_storniert")).IsNull())
        rec.departmentname = query.FieldByName(QStringLiteral("departmentname")).AsString().trimmed();
    rec.shortcut = query.FieldByName(QStringLiteral("shortcut")).AsString();
    rec.nodeimageindex = -1;
    // the read position keeps the query's order where the sort column has none
    rec.totalcount = m_readorder++;

    // Has to follow the site and department fields above, as it reads them from the record.
    const TWTWorkplaceGroup group = WTWorkplaceGroupOf(fGroupBy, rec);
    PVirtualNode groupnode = GroupNodeFor(group, rec);
    PVirtualNode node = nullptr;
    // The search is limited to calls that ask for it. Without it a row gets a new node unseen, so
    // a key that came twice would show twice.
    if (FindOnAdd())
        for (PVirtualNode n = GetFirst(); n && !node; n = GetNext(n))
            if (const TWorkplaceRec *r = Rec(n); r && r->Nodetype == ntwpWorkplace &&
                                                 KLSameKey(r->workplace_nr, rec.workplace_nr))
                node = n;
    if (node && NodeParent(node) != groupnode) {
        // the workplace moves to another group; a group left empty goes
        PVirtualNode oldparent = NodeParent(node);
        // Deleting the node would lose the focus, so it is remembered here and given to the
        // replacement.
        const bool wasfocused = FocusedNode() == node;
        DeleteNode(node);
        // The old parent differs from groupnode in this branch, so removing it cannot take away
        // the parent of the new node. It is null when the workplace stood on the top level.
        if (oldparent && oldparent->childCount() == 0)
            DeleteNode(oldparent);
        node = AddNode(groupnode, rec.workplace_nr, int(ntwpWorkplace));
        if (wasfocused)
            SetFocusedNode(node);
    } else if (!node) {
        node = AddNode(groupnode, rec.workplace_nr, int(ntwpWorkplace));
    }
    // Lets callers that found the record, such as DeleteNodeByNr, get back to its node.
    rec.node = node;
    node->data = std::move(rec);
    // Reads the record from the node; the local one has been moved away.
    ApplyNodeTexts(node);
    return node;
}

void TqvWTTreeWorkplaces::ApplyNodeTexts(PVirtualNode node)
{
    const TWorkplaceRec *rec = Rec(node);
    if (!rec)
        return;
    // The texts depend on which column is the first visible one, which is why CreateHeader writes
    // them again for all nodes. A negative answer is taken as column 0.
    const int first = std::max(0, FirstVisibleColumn());
    for (int c = 0; c < kWTWorkplaceColumnCount; ++c)
        SetNodeText(node, c, WTWorkplaceCellText(*rec, c, first));
}

// Brings one workplace up to date without reading the whole list. An existing node is reused or
// moved to its new group, a new one is added, and the return value is null when the row is not
// shown. A key that is no GUID is refused before any event is sent.
PVirtualNode TqvWTTreeWorkplaces::AddWorkplaceEntry(const QString &Workplace_Nr, bool ReSort, bool ClearSel,
                                                    bool SelectItem)
{
    if (Workplace_Nr.isEmpty() || !KLIsGuidKeyText(Workplace_Nr))
        return nullptr;
    Q_EMIT OnBeforeRead();
    // the row as the list's master and filters let it show; a row they no longer admit leaves
    const TWTWorkplaceListSQL sql = WTWorkplaceListBuildSQL(Filter(), Workplace_Nr);
    PVirtualNode node = nullptr;
    const auto q = KLDBOpenSQLParams(sql.sql, sql.params, false);
    if (q && !q->Eof()) {
        // The parent is opened so that the added or moved workplace is visible even if nothing is
        // to be selected.
        node = AddNodeFindingKey(*q);
        if (PVirtualNode parent = NodeParent(node))
            SetExpanded(parent, true);
    } else if (PWorkplaceRec gone = FindByNr(Workplace_Nr)) {
        DeleteRowAndEmptyParent(gone->node);
    }
    if (ReSort)
        SortRows();
    // Must come before the selection below, which it would otherwise undo.
    if (ClearSel)
        ClearSelection();
    if (SelectItem && node)
        SetSelectedWorkplace_Nr(Workplace_Nr);
    DisplayStatus();
    DoAfterRead();
    return node;
}

// Takes the workplace out of the tree, along with a group it leaves empty; the database is not
// touched. False means the key was not in the list.
bool TqvWTTreeWorkplaces::DeleteNodeByNr(const QString &guid_nr)
{
    PWorkplaceRec rec = FindByNr(guid_nr);
    if (!rec)
        return false;
    DeleteRowAndEmptyParent(rec->node);
    return true;
}

void TqvWTTreeWorkplaces::SortRows()
{
    const int column = SortColumn();
    // The direction is handed over separately, so the comparison itself is always written for
    // ascending order: negative when a comes first.
    WTSortTreeLevels(*this, SortDirection() == Qt::AscendingOrder, [column](const TVirtualNode *a, const TVirtualNode *b) {
        const TWorkplaceRec *ra = Rec(a), *rb = Rec(b);
        // Groups keep to the order of their captions whichever column is sorted; the column
        // decides among the workplaces.
        if (ra->Nodetype != ntwpWorkplace || rb->Nodetype != ntwpWorkplace)
            return CompareTextLocale(ra->groupbytext, rb->groupbytext);
        switch (column) {
        case wtwpcWorkplacename: return CompareTextLocale(ra->workplacename, rb->workplacename);
        case wtwpcCompanysitename: return CompareTextLocale(ra->sitename, rb->sitename);
        case wtwpcDate: return int(DateOf(ra->date_opened).days() - DateOf(rb->date_opened).days());
        // Other columns fall back to the read position. After a read of 40 rows numbered 0 to 39,
        // a workplace refreshed by AddWorkplaceEntry gets 40 and so stands last in ascending order
        // until the next read.
        default: return ra->totalcount - rb->totalcount;
        }
    });
}

// SortRows asks for the sort column and direction, so the base has to deal with the click first.
void TqvWTTreeWorkplaces::HeaderClick(int column)
{
    TqvKLCustomTree::HeaderClick(column);
    SortRows();
}

void TqvWTTreeWorkplaces::SelectKeyAfterRead(const QString &guid_nr)
{
    SetSelectedWorkplace_Nr(guid_nr);
}

// Collects the keys of the open groups and of the focused node. With group A open, B closed and
// the focus on a workplace in A, the list holds A's key and that workplace's key.
void TqvWTTreeWorkplaces::SaveExpansionState(QStringList &list)
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TWorkplaceRec *r = Rec(n);
        if (!r || !(Expanded(n) || n == FocusedNode()))
            continue;
        if (r->Nodetype == ntwpWorkplace && n != FocusedNode())
            continue;
        const QString key = !r->groupby.isEmpty() ? r->groupby : r->workplace_nr;
        if (!key.isEmpty())
            list << key;
    }
}

// Opens groups and closes none. A workplace key in the list has no effect here, and an empty list
// falls back to the stored state.
void TqvWTTreeWorkplaces::RestoreExpansionState(const QStringList &list)
{
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TWorkplaceRec *r = Rec(n); r && r->Nodetype != ntwpWorkplace && keys.contains(r->groupby))
            SetExpanded(n, true);
}

// ---- deleting

bool TqvWTTreeWorkplaces::DeleteByNrInDB(const QString &guid_nr)
{
    return WTCancelRow(QStringLiteral("workplaces"), QStringLiteral("workplace_nr"), guid_nr);
}

// The key must be in the list, but selected workplaces take precedence: they are what gets
// deleted, and the key's own row is used when no workplace is selected. A row the database refuses
// keeps its node, and the loop goes on with the next.
bool TqvWTTreeWorkplaces::DeleteByNr(const QString &Workplace_Nr, bool ask)
{
    PWorkplaceRec found = FindByNr(Workplace_Nr);
    if (!found)
        return false;
    // Collected before anything is deleted, because removing nodes changes the selection being
    // walked.
    std::vector<PVirtualNode> nodes;
    for (PVirtualNode node : SelectedNodes())
        if (const TWorkplaceRec *r = Rec(node); r && r->Nodetype == ntwpWorkplace)
            nodes.push_back(node);
    if (nodes.empty())
        nodes.push_back(found->node);
    const QString question = WTWorkplaceDeleteQuestion(int(nodes.size()), Rec(nodes.front())->workplacename);
    if (ask && !WTStampsUi().askYesNo(this, question, kWTWorkplaceDeleteCaption, QStringLiteral("icoDelete"),
                                      QString()))
        return false;
    bool result = false;
    PVirtualNode next = nullptr;
    for (PVirtualNode node : nodes) {
        // Copied because the record goes with the node, while the notice below still needs the
        // key.
        const QString key = Rec(node)->workplace_nr;
        result = DeleteByNrInDB(key);
        if (!result)
            continue;
        // Finds the row to focus afterwards, while the node still has siblings. Rows that are to
        // be deleted themselves are passed over: among A, B, C, D with B and C selected, the
        // search from B skips C and ends at D.
        next = GetNextSibling(node);
        while (next && std::find(nodes.begin(), nodes.end(), next) != nodes.end())
            next = GetNextSibling(next);
        PVirtualNode parent = NodeParent(node);
        DeleteNode(node);
        if (parent && parent->childCount() == 0) {
            if (next == parent)
                next = nullptr;
            DeleteNode(parent);
        }
        // Sent after the node is gone, once for each deleted workplace, with this list named as
        // the sender.
        WTItemChanged(klitWorkplace, klicsDelete, key, this);
    }
    ClearSelection();
    if (Count() == 0) {
        Clear();
    } else {
        // With no sibling left behind the deleted row, the focus goes to the last node of the
        // tree.
        if (!next)
            next = GetLast();
        if (next) {
            SetFocusedNode(next);
            SetSelected(next, true);
        }
    }
    DisplayStatus();
    return result;
}

bool TqvWTTreeWorkplaces::DeleteSelected(bool ask)
{
    // The focused workplace gives the key; if a group or nothing has the focus, the first selected
    // workplace does. With neither, the key stays empty and DeleteByNr returns false.
    QString key = SelectedWorkplace_Nr();
    if (key.isEmpty())
        for (PVirtualNode node : SelectedNodes())
            if (const TWorkplaceRec *r = Rec(node); r && r->Nodetype == ntwpWorkplace) {
                key = r->workplace_nr;
                break;
            }
    return DeleteByNr(key, ask);
}

// ---- commands

TWTWorkplaceCommandState TqvWTTreeWorkplaces::CommandState(const QString &guid_nr) const
{
    TWTWorkplaceCommandState s;
    // The rights are matched by position: create, edit, delete, view. Swapping two of them would
    // tie commands to the wrong right.
    ReadMasterCommandState(s, {kWTRightCreateWorkplace, kWTRightEditWorkplace, kWTRightDeleteWorkplace,
                               kWTRightViewWorkplace},
                           guid_nr);
    s.masterSiteSet = IsGUIDSet(fMasterCompanysite_nr);
    s.displayDataWithoutMaster = DisplayDataWithoutMaster();
    s.nodeCount = TotalCount();
    // Counts workplaces alone, while the count above covers the tree's nodes.
    s.workplaceCount = Count();
    s.rootsHaveChildren = RootNodesHaveChildren();
    s.someExpanded = AreNodesExpanded();
    s.showGroupBy = OptionsExt.contains(wtoedpShowGroupBy);
    return s;
}

// Gathers a new state on each call, which walks the tree to count. PopupmenuPopup and
// DisplayStatus therefore gather it once and put their many questions to the rules directly.
bool TqvWTTreeWorkplaces::CheckEnabled(int command, const QString &guid_nr) const
{
    return WTWorkplaceCheckEnabled(CommandState(guid_nr), command);
}

bool TqvWTTreeWorkplaces::CheckVisible(int command, const QString &guid_nr) const
{
    return WTWorkplaceCheckVisible(CommandState(guid_nr), command);
}

void TqvWTTreeWorkplaces::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                  const QString &data)
{
    QString key = KeyOrFocused(guid_nr);
    // The host or the base may deal with the command completely; nothing below runs then.
    if (HandledBeforeExecute(command, key, result))
        return;
    bool reread = false;
    // Filled by position, so the order must follow the fields of TWTCommonCommands.
    static const TWTCommonCommands common{pmcwpNew,     pmcwpEdit,      pmcwpDelete,     pmcwpPrint,
                                          pmcwpRefresh, pmcwpExpandAll, pmcwpCollapseAll};
    // the commands every list has first, then the list's own
    if (!RunCommonCommand(common, command, key, data, reread))
        switch (command) {
        case pmcwpOptionsOpenPopupMenu:
        case pmcwpGroupByOpenPopupmenu: {
            // The grouping button sits on the filter toolbar if there is one, otherwise on the
            // main toolbar.
            QToolBar *tb = command == pmcwpGroupByOpenPopupmenu ? GetToolbarFilter(false) : Toolbar();
            if (TToolbuttonExtended *b = GetToolbuttonByTag(tb ? tb : Toolbar(), command); b && b->menu())
                b->showMenu();
            break;
        }
        case pmcwpGroupByNone:
        case pmcwpGroupByCompanysite:
        case pmcwpGroupByDepartment:
            // Relies on the three commands being numbered consecutively in the order of the
            // grouping values: pmcwpGroupByNone gives 0, the next command 1.
            fGroupBy = TqvWTTreeWorkplacesGroupBy(command - pmcwpGroupByNone);
            // Nodes hang under their groups from the moment they are added, so another grouping
            // needs a new read.
            reread = true;
            break;
        default: break;
        }
    FinishCommand(command, key, reread, 0);
}

// Hands the new key back in guid_nr. The dialog fills it even when cancelled, so callers must go
// by the return value and not by the key.
bool TqvWTTreeWorkplaces::ExecuteActionNew(QString &guid_nr)
{
    if (!KLHasRight(rightOf(kWTRightCreateWorkplace)) || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    guid_nr.clear();
    bool result = false;
    if (OnActionNewClicked) {
        // A host's handler replaces the opener altogether, including the read after it.
        OnActionNewClicked(this, guid_nr, result);
        return result;
    }
    // the focused node's site and department, else the master's
    const TWorkplaceRec *focused = Rec(FocusedNode());
    // Site and department fall back independently: with the focus on a workplace that has a site
    // but no department, the new one gets that site and the master's department.
    const QString site = focused && IsGUIDSet(focused->companysite_nr) ? focused->companysite_nr
                                                                       : fMasterCompanysite_nr;
    const QString department = focused && IsGUIDSet(focused->department_nr) ? focused->department_nr
                                                                            : fMasterDepartment_nr;
    if (NewOpener)
        result = NewOpener(window(), guid_nr, site, department);
    // Reads the whole list, so the new workplace shows if the filters admit it, and is selected by
    // its key.
    if (result)
        Read(guid_nr);
    return result;
}

bool TqvWTTreeWorkplaces::ExecuteActionEdit(const QString &guid_nr)
{
    if (!KLHasRight(rightOf(kWTRightEditWorkplace)) || HasOption(klopActionDisabledEdit) || ReadOnly())
        return false;
    return EditThroughHostOr(KeyOrFocused(guid_nr), EditOpener);
}

// The host is asked first; if it does not take the deletion, the list deletes its own selection
// after a question.
bool TqvWTTreeWorkplaces::ExecuteActionDelete(const QString &guid_nr)
{
    if (!KLHasRight(rightOf(kWTRightDeleteWorkplace)) || HasOption(klopActionDisabledDelete) || ReadOnly())
        return false;
    bool result = false;
    if (DeleteThroughHost(KeyOrFocused(guid_nr), result))
        return result;
    return DeleteSelected(true);
}

bool TqvWTTreeWorkplaces::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcwpPrint, guid_nr, guid_nr);
}

bool TqvWTTreeWorkplaces::Print(const QString &, bool)
{
    TKLShownColumnsPrint print;
    print.mainColumn = wtwpcComment;
    // Group nodes are no rows of the print; they come in as captions below.
    print.rowTaken = [](const TVirtualNode *node) {
        const PWorkplaceRec rec = Rec(node);
        return rec && rec->Nodetype == ntwpWorkplace;
    };
    // grouped, the site or department stands in the group's caption, not in a column
    if (fGroupBy != wtgbwpNone) {
        print.groupCaption = [this](const TVirtualNode *node) { return ParentCaption(node); };
        // With "none" excluded above, two groupings remain, so whatever is not the department is
        // the site.
        print.leftOut = {fGroupBy == wtgbwpDepartment ? wtwpcDepartmentname : wtwpcCompanysitename};
    }
    return PrintShownColumns(QStringLiteral("Arbeitsplätze"), QStringLiteral("Workplaces"), print);
}

// ---- header, toolbar, menus, status, settings

void TqvWTTreeWorkplaces::Initialize(int settingsid)
{
    // every command gets its entry (edit hidden by default), also those the
    // rights do not offer yet: a host may sign in after the list was made,
    // and the command rules still ask the rights
    for (int c : {pmcwpNew, pmcwpEdit, pmcwpDelete, pmcwpPrint, pmcwpRefresh, pmcwpExpandAll, pmcwpCollapseAll,
                  pmcwpOptionsOpenPopupMenu, pmcwpGroupByOpenPopupmenu})
        if (!VisibleButtons.count(c))
            VisibleButtons[c] = c != pmcwpEdit;
    // The button entries above have to exist before the base initializes. Entries a host made
    // earlier are kept.
    TqvWTMasterList::Initialize(settingsid);
    SetNodeImages(GetGuiIconList(false));
}

void TqvWTTreeWorkplaces::CreateHeader()
{
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    setDragDropMode(QAbstractItemView::NoDragDrop);
    for (int c = 0; c < kWTWorkplaceColumnCount; ++c) {
        const TColumnDef &d = kColumns[c];
        // The date column is hidden but still created: leaving it out would shift the columns
        // after it, and their numbers would no longer match the wtwpc values.
        const bool visible = c != wtwpcDate && fColumnsAvailable.contains(c);
        AddColumn(QString::fromUtf16(d.caption), d.width, d.minwidth, d.maxwidth, visible);
    }
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    CreatingHeader = false;
    // Rows may already be there when the header is rebuilt, and their texts depend on the first
    // visible column.
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        ApplyNodeTexts(n);
    DisplayStatus();
}

// The name column's entry is disabled and the date column gets none, in line with the header,
// which never shows the date. For other columns cmd stays as the caller set it.
void TqvWTTreeWorkplaces::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    if (column == wtwpcWorkplacename)
        cmd = apDisabled;
    else if (column == wtwpcDate)
        cmd = apHidden;
}

void TqvWTTreeWorkplaces::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    // Runs when a dropdown opens, so menus are filled at that moment and not when the toolbar is
    // built. Print has its own filler; for the others ClearMenu does it.
    const auto popup = [this](QObject *sender) {
        auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
        if (menu && menu->Tag == pmcwpPrint)
            PrintViewMenuPopup(menu);
        else if (menu)
            ClearMenu(menu);
    };
    // the filter toolbar: the grouping (the main toolbar when there is none)
    QToolBar *filter = GetToolbarFilter(true);
    if (OptionsExt.contains(wtoedpShowGroupBy)) {
        KLAddToolbarSeparator(filter, QStringLiteral("sepFilter"), true);
        KLCreateToolbutton(filter, QStringLiteral("Gruppierung"), pmcwpGroupByOpenPopupmenu, 65,
                           QStringLiteral("Gruppierung ändern"), true, click, tbsDropDown, popup, nullptr, true, true);
    }
    // the main toolbar from the left: new, delete, edit, print, refresh, expand, collapse
    KLAddToolbutton(tb, QStringLiteral("Neu"), pmcwpNew, 0, QStringLiteral("Neuen Arbeitsplatz anlegen"), true, click);
    KLAddToolbutton(tb, QStringLiteral("Löschen"), pmcwpDelete, 1, QStringLiteral("Arbeitsplatz löschen"), true, click);
    KLAddToolbutton(tb, QStringLiteral("Bearbeiten"), pmcwpEdit, 2, QStringLiteral("Arbeitsplatz bearbeiten"), true,
                    click);
    KLCreateToolbutton(tb, QStringLiteral("Liste drucken"), pmcwpPrint, 3, QStringLiteral("Arbeitsplätze drucken"), true,
                       click, tbsDropDown, popup, nullptr, true, true);
    KLAddToolbarSeparator(tb, QStringLiteral("sepRefresh"), true);
    KLAddToolbutton(tb, QStringLiteral("Aktualisieren"), pmcwpRefresh, 186, QStringLiteral("Aktualisieren"), true,
                    click);
    KLAddToolbarSeparator(tb, QStringLiteral("sepCollapse"), true);
    KLAddToolbutton(tb, QStringLiteral("Auf"), pmcwpExpandAll, 67, QStringLiteral("Alles aufklappen"), true, click);
    KLAddToolbutton(tb, QStringLiteral("Zu"), pmcwpCollapseAll, 66, QStringLiteral("Alles zuklappen"), true, click);
    // The buttons were created enabled and visible; this gives them their real state.
    DisplayStatus();
}

// Serves both the toolbar dropdown, with a null parent, and the context menu, where parent is the
// submenu's entry. The current grouping is shown checked.
void TqvWTTreeWorkplaces::FillGroupByMenu(QMenu *menu, QAction *parent)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto entry = [&](const QString &caption, int command, TqvWTTreeWorkplacesGroupBy value) {
        AddPopupMenuItem(menu, parent, caption, click, command, -1, true, true, false, 2, fGroupBy == value);
    };
    entry(QStringLiteral("&Keine"), pmcwpGroupByNone, wtgbwpNone);
    AddMenuSeparator(menu, parent);
    entry(QStringLiteral("Standort"), pmcwpGroupByCompanysite, wtgbwpCompanysite);
    entry(QStringLiteral("Abteilung"), pmcwpGroupByDepartment, wtgbwpDepartment);
}

// Besides emptying, it refills the grouping dropdown, so the check mark follows the grouping at
// each opening. Other menus stay as the base leaves them.
void TqvWTTreeWorkplaces::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown || dropdown->Tag != pmcwpGroupByOpenPopupmenu)
        return;
    // A toolbar without captions does not say what the button is for, so the menu starts with a
    // disabled title.
    if (!KLToolbarShowsCaptions(Toolbar())) {
        AddPopupMenuItem(menu, nullptr, QStringLiteral("&Gruppierung"), {}, -1, -1, false, true, false, 0, false);
        AddMenuSeparator(menu, nullptr);
    }
    FillGroupByMenu(menu, nullptr);
}

void TqvWTTreeWorkplaces::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    auto *menu = qobject_cast<QMenu *>(Sender);
    if (!menu)
        menu = PopupMenu();
    if (!menu)
        return;
    const TWTWorkplaceCommandState s = CommandState(QString());
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [&](const QString &caption, int command, int image, bool visible) {
        return AddPopupMenuItem(menu, nullptr, caption, click, command, image, WTWorkplaceCheckEnabled(s, command),
                                visible, false, 0, false);
    };
    // Opening needs the view right; the edit right just changes the caption from "Öffnen" to
    // "Bearbeiten".
    const bool editVisible = s.rightView && !s.readOnly;
    item(s.rightEdit ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), pmcwpEdit, 2, editVisible);
    if (editVisible)
        AddMenuSeparator(menu, nullptr);
    item(QStringLiteral("&Neuer Arbeitsplatz"), pmcwpNew, 0, s.rightCreate && !s.readOnly);
    item(QStringLiteral("&Löschen"), pmcwpDelete, 1, s.rightDelete && !s.readOnly);
    AddMenuSeparator(menu, nullptr);
    if (s.rootsHaveChildren) {
        item(QStringLiteral("Alles zuklappen"), pmcwpCollapseAll, 66, true);
        item(QStringLiteral("Alles aufklappen"), pmcwpExpandAll, 67, true);
        AddMenuSeparator(menu, nullptr);
    }
    // With a toolbar the grouping is reached through its button, so the submenu is for lists
    // without one.
    if (!Toolbar() && s.showGroupBy) {
        AddMenuSeparator(menu, nullptr);
        TMenuItemExtended *sub = AddPopupMenuItem(menu, nullptr, QStringLiteral("&Gruppierung"), {}, -1, 65, true,
                                                  true, false, 0, false);
        FillGroupByMenu(menu, sub);
    }
    InsertSeparatorBefore(item(QStringLiteral("Liste &drucken\t\tStrg+P"), pmcwpPrint, 3,
                               s.rightView && !s.disabledPrint));
    // Separators are added above without regard to hidden entries, which can leave two in a row.
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvWTTreeWorkplaces::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    // Calls can come before the columns and buttons exist; the base part is all that is done then.
    if (!IsInitialized())
        return;
    const bool grouped = fGroupBy != wtgbwpNone;
    SetColumnWidth(wtwpcDate, grouped ? 160 : 100);
    // Expand marks are shown when some top-level node has children, so a flat list has no empty
    // indent.
    setRootIsDecorated(RootNodesHaveChildren());
    const TWTWorkplaceCommandState s = CommandState(QString());
    QToolBar *main = Toolbar();
    if (!main)
        return;
    QToolBar *filter = GetToolbarFilter(false);
    for (QToolBar *tb : {main, filter}) {
        if (!tb)
            continue;
        WTEnableCommandButtons(tb, [&](int c) { return WTWorkplaceCheckEnabled(s, c); });
    }
    // The same choice as in CreateToolbar, where the filter toolbar falls back to the main one.
    QToolBar *groupbar = filter ? filter : main;
    SetToolbuttonCaption(groupbar, pmcwpGroupByOpenPopupmenu,
                         grouped ? QStringLiteral("G:") + GroupByText() : QStringLiteral("Gruppierung"), QString());
    SetToolbuttonImageIndex(groupbar, pmcwpGroupByOpenPopupmenu, grouped ? 106 : 65);
    SetToolbuttonVisibleByTag(groupbar, pmcwpGroupByOpenPopupmenu, WTWorkplaceCheckVisible(s, pmcwpGroupByOpenPopupmenu));
    for (int tag : {pmcwpCollapseAll, pmcwpExpandAll, pmcwpRefresh, pmcwpNew, pmcwpEdit, pmcwpDelete, pmcwpPrint})
        SetToolbuttonVisibleByTag(main, tag, WTWorkplaceCheckVisible(s, tag));
    SetSeparatorVisible(groupbar, QStringLiteral("sepFilter"), WTWorkplaceCheckVisible(s, pmcwpGroupByOpenPopupmenu));
    SetSeparatorVisible(main, QStringLiteral("sepCollapse"),
                        WTWorkplaceCheckVisible(s, pmcwpCollapseAll) || WTWorkplaceCheckVisible(s, pmcwpExpandAll));
    SetSeparatorVisible(main, QStringLiteral("sepRefresh"), WTWorkplaceCheckVisible(s, pmcwpRefresh));
    // Has to follow the visibility changes above, since it depends on which buttons are showing.
    for (QToolBar *tb : {main, filter})
        if (tb)
            TidyToolbarSeparators(tb);
    ApplyVisibleButtons();
}

bool TqvWTTreeWorkplaces::ReadUserparams(int configid)
{
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    // A missing value reads as 0, and WTWorkplaceGroupByOf turns the stored number into a
    // grouping. If the base fails, the grouping stays as it is.
    fGroupBy = WTWorkplaceGroupByOf(KLReadUserParam(section, kGroupByKey, TVariant::fromInteger(0)).toInt());
    return true;
}

bool TqvWTTreeWorkplaces::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    // Stored as a number, so renumbering the grouping values would change the meaning of settings
    // already saved.
    KLWriteUserParam(section, kGroupByKey, TVariant::fromInteger(int(fGroupBy)));
    return true;
}

void TqvWTTreeWorkplaces::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    // While NoEvents is set, focus moves made by code neither reach the listeners nor refresh the
    // buttons.
    if (NoEvents)
        return;
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

} // namespace kl
