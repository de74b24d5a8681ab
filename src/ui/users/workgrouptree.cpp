// The workgroup tree: reading, drawing, commands, check boxes and drops.

#include "workgrouptree.h"

#include "usereditentry.h"

#include "projectstreeactions.h"
#include "userrights.h"

#include "guidkeys.h"
#include "kl_iconlists.h"
#include "kl_notifier.h"
#include "kl_pickertrees.h"
#include "kl_reminderdialog.h"
#include "kl_toolbuttons.h"
#include "kl_treeitemchanged.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "modelsql.h"
#include "rights.h"
#include "rightsfilters.h"
#include "usernames.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QHash>
#include <QSet>

namespace kl {

// The tree opens the workgroup dialog only through this slot, so it needs no include of the
// dialog. While the slot is empty, openWorkgroupDialog returns false, and "Neu" and "Bearbeiten"
// on a workgroup do nothing unless the host has set its own click handler.
KL_DEFINE_SLOT(KLWorkgroupEditHook)

namespace {

const QString kWorkgroupTreeGuid = QStringLiteral("{A6745A22-9DD6-4EE1-BB2B-EAFED1D12018}");

// The pressed state is a ticked box with the mouse button still held down, so it has to count as
// ticked; a plain comparison with csCheckedNormal would read it as off.
bool workgroupBoxTicked(TCheckState state)
{
    return state == csCheckedNormal || state == csCheckedPressed;
}

// The dialog of the hook for the key; false while nobody filled the hook.
bool openWorkgroupDialog(QWidget *owner, QString &workgroup_nr)
{
    // The function object is copied out of the slot, so the call stays valid even if the slot is
    // refilled while the dialog is open. The key goes in by reference because a new workgroup's
    // key comes back through it, and ExecuteActionNew then reads the list with that key.
    const TKLWorkgroupEditHook dialog = KLWorkgroupEditHook().get();
    return dialog && dialog(owner, workgroup_nr);
}

} // namespace

void KLRegisterWorkgroupPickerTree()
{
    // The factory lets pickers build this tree knowing only the interface type. The tree gets the
    // given parent, so Qt deletes it together with that parent.
    KLPickerTreeFactories().Workgroups = [](QWidget *parent) -> TKLWorkgroupsTreeIntf * {
        return new TqvKLTreeWorkgroups(parent);
    };
}

// Workgroup rows bold while members are shown, the default workgroup maroon
// and bold, a main workgroup navy and bold; the count or the marks in grey
// after the name; the hint is the description, cut to 1000 characters.
class TWorkgroupDelegate : public TKLTreeDelegate {
public:
    // m_tree is not owned. The delegate is itself a child of the tree and is created in the tree's
    // constructor, so the pointer is valid for as long as the delegate draws.
    explicit TWorkgroupDelegate(TqvKLTreeWorkgroups *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const PWorkgroupRec rec = TqvKLTreeWorkgroups::Rec(node);
        // A node without a workgroup record keeps the default look; Rec returns null for it rather
        // than throwing.
        if (!rec)
            return {};
        TKLCellLook look;
        // ChildKind describes the whole list, not this row. It decides whether workgroups act as
        // bold group headings and what their suffix counts.
        const TKLWorkgroupNodeType kind = m_tree->ChildKind();
        if (rec->nodetype == ntwgWorkgroup) {
            look.bold = kind != ntwgWorkgroup || rec->IsDefault || rec->IsMainWorkgroup;
            // The main mark is tested before the default mark, so a workgroup that is both is
            // drawn navy, not maroon.
            if (rec->IsMainWorkgroup)
                look.color = QColor(0, 0, 128);
            else if (rec->IsDefault)
                look.color = QColor(128, 0, 0);
            // project rows carry the marks of their own, so their workgroup shows no count
            if (index.column() == std::max(0, m_tree->FirstVisibleColumn()))
                look.suffix = WorkgroupStaticText(*rec, kind == ntwgUser || kind == ntwgProjecttype,
                                                  int(node->children.size()));
        } else if (rec->nodetype == ntwgProject && rec->IsMainWorkgroup) {
            // the project's main workgroup is this row's workgroup
            look.bold = true;
            look.color = QColor(0, 0, 128);
        } else if (rec->nodetype == ntwgAllWorkgroups) {
            look.bold = true;
        }
        // The light grey is darkened on a selected row, from 192 to 128 per channel; the other
        // colours stay as they are when the row is selected.
        if (selected && look.color == QColor(192, 192, 192))
            look.color = QColor(128, 128, 128);
        return look;
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const PWorkgroupRec rec = TqvKLTreeWorkgroups::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return std::nullopt;
        const QString text = rec->description.trimmed();
        // The cut leaves room for the three dots: a description of 1001 characters becomes 997
        // plus 3, exactly 1000, while one of 1000 characters is shown whole. An empty description
        // gives an empty hint, which differs from the nullopt returned for a node without a
        // record.
        return text.size() > 1000 ? text.left(997) + QStringLiteral("...") : text;
    }

private:
    TqvKLTreeWorkgroups *m_tree;
};

TqvKLTreeWorkgroups::TqvKLTreeWorkgroups(QWidget *parent) : TqvWTCommandList(parent)
{
    // Cell texts are worked out from the node's record at the moment the model asks. Changing a
    // record is therefore enough to change the text, but the row still needs a nodeChanged call to
    // be redrawn, as in AddWorkgroupEntry.
    Model()->cellTextHook = [](const TVirtualNode *node, int column) {
        const PWorkgroupRec rec = Rec(node);
        return rec ? WorkgroupCellText(*rec, column) : QString();
    };
    // the all-workgroups row first in either direction, the others by the column's text
    Model()->compareHook = [](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder order) {
        const PWorkgroupRec ra = Rec(a);
        const PWorkgroupRec rb = Rec(b);
        const bool allA = ra && ra->nodetype == ntwgAllWorkgroups;
        const bool allB = rb && rb->nodetype == ntwgAllWorkgroups;
        // The result is turned round for descending order because the sort applies the direction
        // itself. If only a is the all-workgroups row, ascending gives -1 * 1 = -1 and descending
        // gives -1 * -1 = 1, which the reversed sort turns back into "first". The text comparison
        // below ignores the order for the same reason.
        if (allA != allB)
            return (allA ? -1 : 1) * (order == Qt::AscendingOrder ? 1 : -1);
        return CompareTextLocale(ra ? WorkgroupCellText(*ra, column) : QString(),
                                 rb ? WorkgroupCellText(*rb, column) : QString());
    };
    SetTreeGUID(kWorkgroupTreeGuid);
    SetObjectname(QStringLiteral("Arbeitsgruppen"));
    SetRereadOnMasterChanged(false);
    // With this set, Read shows the whole list when neither a master employee nor a master project
    // is given; without it Read would clear the tree and return false.
    SetDisplayDataWithoutMaster(true);
    fColumnsAvailable = {klcwgName, klcwgShortcut, klcwgCostcenter, klcwgDescription, klcwgIncharge,
                         klcwgSecondInCharge};
    setItemDelegate(new TWorkgroupDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAutoScroll(false);
    // workgroup and member rows can be dragged (startDrag); drops on workgroup and type rows
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    // A static local is initialised once, so the tree class is registered by the first instance
    // and later instances skip it.
    static const bool registered = [] {
        KLRegisterItemChangedTree<TqvKLTreeWorkgroups>(TKLTreeClass::Workgroups);
        return true;
    }();
    Q_UNUSED(registered);
    // This is only the default opener. A host may replace or empty it, which is why each call in
    // this class tests it first.
    UserEditOpener = [](QWidget *owner, const QString &user_nr) { return ShowUserEdit(owner, user_nr); };
    // Opening or closing a row changes what the toolbar may offer, so both signals refresh the
    // status.
    connect(this, &QTreeView::expanded, this, [this] { DisplayStatus(); });
    connect(this, &QTreeView::collapsed, this, [this] { DisplayStatus(); });
}

TqvKLCustomTree *TqvKLTreeWorkgroups::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeWorkgroups(parentcontrol);
}

// Returns a pointer into the node's own data, or null when the node is null or holds something
// other than a TWorkgroupRec. Assigning a new value to node->data destroys the record the pointer
// refers to, so fetch it again afterwards. Writing through the pointer, as DropMember does with
// *member, keeps it valid.
PWorkgroupRec TqvKLTreeWorkgroups::Rec(const TVirtualNode *node)
{
    if (!node)
        return nullptr;
    return const_cast<TWorkgroupRec *>(std::any_cast<TWorkgroupRec>(&node->data));
}

void TqvKLTreeWorkgroups::SetColumnsAvailable(const TqvKLTreeWorkgroupsColumns &value)
{
    if (value == fColumnsAvailable)
        return;
    // Only the header is rebuilt here, and no rows are read. Filter asks for the description only
    // while its column is available, so descriptions reach the records with the next read after
    // that column was added.
    fColumnsAvailable = value;
    if (IsInitialized())
        CreateHeader();
}

// A list has one kind of child row at a time, and the order of the tests sets the priority: with
// kloewgShowUsers and kloewgShowProjects both set, members win and projects are left out. Grouping
// by employee or project switches off the matching kind. The result ntwgWorkgroup means "no child
// rows" and is also the condition for check boxes.
TKLWorkgroupNodeType TqvKLTreeWorkgroups::ChildKind() const
{
    if (OptionsExt.contains(kloewgShowUsers) && GroupBy != klgbwgUser)
        return ntwgUser;
    if (OptionsExt.contains(kloewgShowProjects) && GroupBy != klgbwgProject)
        return ntwgProject;
    if (OptionsExt.contains(kloewgShowProjecttypes))
        return ntwgProjecttype;
    return ntwgWorkgroup;
}

// Both tests are needed: the key must be set and must have the form of a GUID key before it is
// used as the master of the ticks and the main mark.
bool TqvKLTreeWorkgroups::masterUser() const
{
    return IsGUIDSet(MasterUser_Nr) && KLIsGuidKeyText(MasterUser_Nr);
}

bool TqvKLTreeWorkgroups::masterProject() const
{
    return IsGUIDSet(MasterProject_Nr) && KLIsGuidKeyText(MasterProject_Nr);
}

// ---- properties

QString TqvKLTreeWorkgroups::focusedWorkgroupNr() const
{
    // Child rows carry the key of their workgroup, so with a member, project or project type
    // focused this returns the workgroup above it. Commands on a child row rely on that.
    const PWorkgroupRec rec = SelectedData();
    return rec ? rec->workgroup_nr : QString();
}

// Without multi-selection this is the focused row's workgroup; with it, a list joined by
// semicolons. Example: with A and B selected and B focused the result is "B;A".
// SetSelectedWorkgroup_Nr takes the first entry, so the focused workgroup gets the focus back
// after a read.
QString TqvKLTreeWorkgroups::SelectedWorkgroup_Nr() const
{
    if (!OptionsExt.contains(kloewgMultiSelect))
        return focusedWorkgroupNr();
    // the focused workgroup first when it is selected, then the other selected ones
    QStringList keys;
    const PVirtualNode focused = FocusedNode();
    if (const PWorkgroupRec rec = Rec(focused); rec && rec->nodetype == ntwgWorkgroup && Selected(focused))
        keys << rec->workgroup_nr;
    for (PVirtualNode node : SelectedNodes())
        if (const PWorkgroupRec rec = Rec(node); rec && rec->nodetype == ntwgWorkgroup && node != focused)
            keys << rec->workgroup_nr;
    return keys.join(u';');
}

// Works on the selected workgroup rows only and asks for the employees of each one. Keys are
// compared without regard to case, so an employee who is in two selected workgroups appears once,
// at the place of the first find.
QString TqvKLTreeWorkgroups::SelectedListUser_Nr() const
{
    // the employees visible through the selected workgroups, each once
    QStringList users;
    for (const QString &workgroup : SelectedListWorkgroup_Nr().split(u';', Qt::SkipEmptyParts))
        for (const QString &user : GetWorkgroupUserList(workgroup, false).split(u';', Qt::SkipEmptyParts))
            if (!users.contains(user, Qt::CaseInsensitive))
                users << user;
    return users.join(u';');
}

void TqvKLTreeWorkgroups::SetSelectedWorkgroup_Nr(const QString &key)
{
    // Accepts a list such as "B;A" and uses only its first key. An unknown key, or a row that
    // already has the focus, leaves the selection alone, yet the signal below is still emitted so
    // that listeners are told after each call.
    const PWorkgroupRec rec = FindByNr(key.section(u';', 0, 0).trimmed());
    if (rec && rec->node && rec->node != FocusedNode()) {
        ClearSelection();
        SetFocusedNode(rec->node);
        SetSelected(rec->node, true);
    }
    Q_EMIT OnSelectionChanged();
}

QString TqvKLTreeWorkgroups::SelectedWorkgroupUser_Nr() const
{
    const PWorkgroupRec rec = SelectedData();
    return rec ? rec->workgroupuser_nr : QString();
}

QString TqvKLTreeWorkgroups::SelectedWorkgroupProjecttype_Nr() const
{
    const PWorkgroupRec rec = SelectedData();
    return rec ? rec->workgroupprojecttype_nr : QString();
}

QString TqvKLTreeWorkgroups::SelectedListWorkgroup_Nr() const
{
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (const PWorkgroupRec rec = Rec(node); rec && rec->nodetype == ntwgWorkgroup)
            keys << rec->workgroup_nr;
    return keys.join(u';');
}

// Walks the top-level rows only, as workgroups never lie deeper; child rows with the same
// workgroup key are therefore never returned. The all-workgroups row can be found too, so callers
// that need a real workgroup check nodetype afterwards.
PWorkgroupRec TqvKLTreeWorkgroups::FindByNr(const QString &Workgroup_Nr) const
{
    if (Workgroup_Nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
        if (const PWorkgroupRec rec = Rec(node);
            rec && (rec->nodetype == ntwgWorkgroup || rec->nodetype == ntwgAllWorkgroups) &&
            KLSameKey(rec->workgroup_nr, Workgroup_Nr))
            return rec;
    return nullptr;
}

PWorkgroupRec TqvKLTreeWorkgroups::FindByWorkgroupUserNr(const QString &workgroupuser_nr) const
{
    if (workgroupuser_nr.isEmpty())
        return nullptr;
    // GetNext visits child rows as well, unlike the sibling walk in FindByNr, because memberships
    // lie below the workgroups.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PWorkgroupRec rec = Rec(node);
            rec && rec->nodetype == ntwgUser && KLSameKey(rec->workgroupuser_nr, workgroupuser_nr))
            return rec;
    return nullptr;
}

PWorkgroupRec TqvKLTreeWorkgroups::FindByWorkgroupProjecttypeNr(const QString &workgroupprojecttype_nr) const
{
    if (workgroupprojecttype_nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PWorkgroupRec rec = Rec(node);
            rec && rec->nodetype == ntwgProjecttype && KLSameKey(rec->workgroupprojecttype_nr, workgroupprojecttype_nr))
            return rec;
    return nullptr;
}

// A project type can appear under several workgroups, so its own key does not identify a row; the
// pair of workgroup and type does.
PWorkgroupRec TqvKLTreeWorkgroups::FindByWorkgroupNrAndProjecttypeNr(const QString &Workgroup_Nr,
                                                                    const QString &projecttype_nr) const
{
    if (Workgroup_Nr.isEmpty() || projecttype_nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PWorkgroupRec rec = Rec(node); rec && rec->nodetype == ntwgProjecttype &&
                                                 KLSameKey(rec->workgroup_nr, Workgroup_Nr) &&
                                                 KLSameKey(rec->projecttype_nr, projecttype_nr))
            return rec;
    return nullptr;
}

// ---- reading

TWorkgroupFilter TqvKLTreeWorkgroups::Filter() const
{
    // Read and AddWorkgroupEntry both start from this filter, so a single refreshed row obeys the
    // same rules as the full list. AddWorkgroupEntry only narrows it further with workgroupNr.
    TWorkgroupFilter f;
    f.filterUserNr = FilterUser_Nr;
    f.filterText = FilterText;
    f.withDescription = fColumnsAvailable.contains(klcwgDescription);
    f.visibility = WorkgroupCurrentVisibility(Visibilitymode());
    return f;
}

// Besides returning the text this sets SQL_params as a side effect. Text and parameters belong
// together, so Read takes both from the same call before it opens the query.
QString TqvKLTreeWorkgroups::BuildSQL()
{
    const TWorkgroupSQL sql = WorkgroupListSQL(Filter());
    SQL_params = sql.params;
    return sql.sql;
}

// Boxes stand for links between the master and a workgroup. They appear only in a list without
// child rows and only with the checkbox option; Read also skips the query for the ticks when this
// is false.
bool TqvKLTreeWorkgroups::boxesShown() const
{
    return ChildKind() == ntwgWorkgroup && HasOption(klopCheckboxSupport);
}

// One query serves three uses, depending on which key is empty: both empty reads the child rows of
// all workgroups (Read), workgroup_nr alone those of one workgroup (AddWorkgroupEntry), childKey
// alone a single row (addChildEntry). Groupname and node stay unset here and are filled in when
// the row is put into the tree.
std::vector<TWorkgroupRec> TqvKLTreeWorkgroups::readChildRows(TKLWorkgroupNodeType kind, const QString &workgroup_nr,
                                                             const QString &childKey, TKLADConnection *adc) const
{
    std::vector<TWorkgroupRec> out;
    if (kind == ntwgWorkgroup)
        return out;
    const TWorkgroupSQL sql = WorkgroupChildRowsSQL(
        kind, kind == ntwgUser ? FilterActiveUsersOnly : FilterActiveProjecttypesOnly, workgroup_nr, childKey);
    const TKLImageList *images = GetGuiIconList(false);
    // Without an icon list the count is 0, and the image index is worked out against that count
    // instead of trusting the number stored with the type.
    const int imageCount = images ? images->count() : 0;
    auto q = KLDBOpenSQLForward(sql.sql, sql.params, true, adc);
    const auto text = [&](const QString &field) { return q->FieldByName(field).AsString().trimmed(); };
    for (q->First(); !q->Eof(); q->Next()) {
        TWorkgroupRec c;
        c.nodetype = kind;
        c.workgroup_nr = text(QStringLiteral("workgroup_nr"));
        if (kind == ntwgUser) {
            c.workgroupuser_nr = text(QStringLiteral("workgroupuser_nr"));
            c.user_nr = text(QStringLiteral("user_nr"));
            c.username = KLBuildUsernameFromDataset(*q, true, false);
        } else if (kind == ntwgProject) {
            c.workgroupproject_nr = text(QStringLiteral("workgroupproject_nr"));
            c.project_nr = text(QStringLiteral("project_nr"));
            c.projectname = WorkgroupProjectCaption(q->FieldByName(QStringLiteral("projectname")).AsString(),
                                                    q->FieldByName(QStringLiteral("projectnumber")).AsString());
            // the project's main workgroup is the row's workgroup
            c.IsMainWorkgroup = KLSameKey(text(QStringLiteral("created_workgroup_nr")), c.workgroup_nr);
        } else {
            c.workgroupprojecttype_nr = text(QStringLiteral("workgroupprojecttype_nr"));
            c.projecttype_nr = text(QStringLiteral("projecttype_nr"));
            c.projecttypename = q->FieldByName(QStringLiteral("typename")).AsString();
            c.projecttypeactive = q->FieldByName(QStringLiteral("projecttypeactive")).AsInteger() == 1;
            c.projecttypeicon = q->FieldByName(QStringLiteral("icon")).AsInteger();
            c.nodeImageIndex = WorkgroupProjecttypeImageIndex(c.projecttypeicon, imageCount);
        }
        out.push_back(std::move(c));
    }
    return out;
}

// The map is keyed by upper-case workgroup key so that applyTick finds an entry whatever the case
// in the database. A master project takes precedence over a master employee, as everywhere in this
// class. With no master the map is empty and all boxes are unticked.
QHash<QString, QString> TqvKLTreeWorkgroups::readTicks(TKLADConnection *adc) const
{
    // workgroup → the master employee's membership key, or a mark for the master project's link
    QHash<QString, QString> ticks;
    const bool byProject = masterProject();
    if (!byProject && !masterUser())
        return ticks;
    const TWorkgroupSQL sql =
        byProject ? WorkgroupLinksOfProjectSQL(MasterProject_Nr) : WorkgroupMembershipsOfUserSQL(MasterUser_Nr);
    auto q = KLDBOpenSQLForward(sql.sql, sql.params, true, adc);
    for (q->First(); !q->Eof(); q->Next())
        ticks.insert(KLGuidKeyUpper(q->Fields(0).AsString().trimmed()),
                     byProject ? QStringLiteral("x") : q->Fields(1).AsString().trimmed());
    return ticks;
}

// Needs m_mainWorkgroupNr to be set before it runs, which Read does ahead of its loop.
// AddWorkgroupEntry does not look it up again and uses the value of the last read.
TWorkgroupRec TqvKLTreeWorkgroups::workgroupRecOf(TKLADQuery &q) const
{
    TWorkgroupRec g;
    g.nodetype = ntwgWorkgroup;
    g.workgroup_nr = q.FieldByName(QStringLiteral("workgroup_nr")).AsString().trimmed();
    g.Groupname = q.FieldByName(QStringLiteral("groupname")).AsString();
    g.IsDefault = q.FieldByName(QStringLiteral("isdefault")).AsInteger() != 0;
    g.costcenter = q.FieldByName(QStringLiteral("costcenter")).AsString();
    g.shortcut = q.FieldByName(QStringLiteral("shortcut")).AsString();
    g.incharge_nr = q.FieldByName(QStringLiteral("incharge_nr")).AsString().trimmed();
    g.secondincharge_nr = q.FieldByName(QStringLiteral("secondincharge_nr")).AsString().trimmed();
    // The description is looked up with FindField because the query carries it only when its
    // column is available; the record's description is then empty, and so is the hint.
    if (TKLField *d = q.FindField(QStringLiteral("description")))
        g.description = d->AsString();
    // The names come from a cache, so a person in charge of many workgroups need not be looked up
    // for every row.
    if (IsGUIDSet(g.incharge_nr))
        g.username_incharge = KLGetUsernameCached(g.incharge_nr);
    if (IsGUIDSet(g.secondincharge_nr))
        g.username_secondincharge = KLGetUsernameCached(g.secondincharge_nr);
    g.IsMainWorkgroup = IsGUIDSet(m_mainWorkgroupNr) && KLSameKey(m_mainWorkgroupNr, g.workgroup_nr);
    return g;
}

// Writes the membership key into g as well as ticking the node, so it must be called before g is
// moved into node->data. For a master employee the record receives the membership key, which "set
// main workgroup" later needs. For a master project the tick is only the mark "x", and the
// membership fields stay empty.
void TqvKLTreeWorkgroups::applyTick(PVirtualNode node, TWorkgroupRec &g, const QHash<QString, QString> &ticks)
{
    SetCheckType(node, ctCheckBox);
    const QString tick = ticks.value(KLGuidKeyUpper(g.workgroup_nr));
    g.workgroupuser_nr.clear();
    g.user_nr.clear();
    if (!tick.isEmpty() && !masterProject() && masterUser()) {
        g.workgroupuser_nr = tick;
        g.user_nr = MasterUser_Nr;
    }
    Model()->setCheckState(node, tick.isEmpty() ? csUncheckedNormal : csCheckedNormal);
}

// Takes the record by value and moves it into the node last. The key, kind and image index must be
// read from rec before that move. The workgroup's name is passed in because the child query does
// not deliver it.
PVirtualNode TqvKLTreeWorkgroups::addChildRow(PVirtualNode parent, const QString &groupname, TWorkgroupRec rec)
{
    rec.Groupname = groupname;
    PVirtualNode node = AddNodeTextsOnDemand(parent, childKeyOf(rec), rec.nodetype);
    rec.node = node;
    if (rec.nodetype == ntwgProjecttype)
        SetNodeImageIndex(node, 0, rec.nodeImageIndex);
    node->data = std::move(rec);
    return node;
}

// Each kind is identified by its link record, not by the employee, project or type itself. An
// employee in two workgroups thus has two rows with different keys.
QString TqvKLTreeWorkgroups::childKeyOf(const TWorkgroupRec &rec)
{
    switch (rec.nodetype) {
    case ntwgUser: return rec.workgroupuser_nr;
    case ntwgProject: return rec.workgroupproject_nr;
    case ntwgProjecttype: return rec.workgroupprojecttype_nr;
    default: return rec.workgroup_nr;
    }
}

// Rebuilds the whole list: remember selection and open rows, clear, read child rows and ticks,
// then the workgroups, then put selection and open rows back. Returns false without a database
// connection, when a required master is missing, or when a query throws. A read stopped by the
// user or the progress handler keeps the rows read so far and still returns true.
bool TqvKLTreeWorkgroups::Read(const QString &Workgroup_Nr)
{
    if (!IsInitialized())
        Initialize();
    Q_EMIT OnBeforeRead();
    // Copied before Clear, because the argument can refer into a record of this tree: dropEvent
    // passes the key of the target row, which Clear destroys. An empty argument means "keep the
    // current selection".
    const QString key = Workgroup_Nr.isEmpty() ? SelectedWorkgroup_Nr() : Workgroup_Nr;
    const bool byProject = masterProject();
    const bool byUser = !byProject && masterUser();
    if (!KLIsGuidKeyText(MasterUser_Nr) && !KLIsGuidKeyText(MasterProject_Nr) && !DisplayDataWithoutMaster()) {
        Clear();
        return false;
    }
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc)
        return false;
    StartLoadingProgress();
    // Reset first, so that a list whose master was removed does not keep marking the main
    // workgroup of the previous one.
    m_mainWorkgroupNr.clear();
    if (byProject)
        m_mainWorkgroupNr = WorkgroupMainOfProject(MasterProject_Nr);
    else if (byUser)
        m_mainWorkgroupNr = WorkgroupMainOfUser(MasterUser_Nr);
    QStringList expansion;
    // Must run before Clear, since it reads the open state from the rows that are about to go.
    SaveExpansionState(expansion);
    const bool savedNoCheck = NoCheckEvent;
    // DoChecked returns at once while this is set, so ticking boxes during loading is not written
    // back as new memberships or links. The old value is saved and restored so that a caller that
    // had already set it keeps it.
    NoCheckEvent = true;
    BeginBulkLoad();
    Clear();
    SQL_data = BuildSQL();
    const TKLWorkgroupNodeType kind = ChildKind();
    const bool checks = boxesShown();
    bool ok = true;
    int workgroupRows = 0;
    try {
        // the child rows of every workgroup in one read, handed out by workgroup
        QHash<QString, std::vector<TWorkgroupRec>> childRows;
        for (TWorkgroupRec &c : readChildRows(kind, QString(), QString(), adc))
            childRows[KLGuidKeyUpper(c.workgroup_nr)].push_back(std::move(c));
        const QHash<QString, QString> ticks = checks ? readTicks(adc) : QHash<QString, QString>();
        // Left out while a text filter is active. It is added before the workgroups and removed
        // again below if at most one of them turns up.
        if (OptionsExt.contains(kloewgAddItemAllWorkgroups) && FilterText.isEmpty()) {
            TWorkgroupRec all;
            all.nodetype = ntwgAllWorkgroups;
            all.workgroup_nr = kWorkgroupAllRowNr;
            PVirtualNode node = AddNodeTextsOnDemand(nullptr, all.workgroup_nr, ntwgAllWorkgroups);
            all.node = node;
            node->data = all;
        }
        DoBeforeOpenSQL();
        auto q = KLDBOpenSQLForward(SQL_data, SQL_params, true, adc);
        int row = 0;
        for (q->First(); !q->Eof(); q->Next()) {
            ++row;
            // The Escape key is polled only every EscapeCheckRows rows to keep the loop fast, and
            // only in a tree that has a parent.
            if (row % EscapeCheckRows == 0 && parent() && EscapeCheckpoint())
                break;
            bool abort = false;
            if (OnReadProgress)
                OnReadProgress(this, row, q->AllRowsRead() ? q->RecordCount() : 0, abort, rpProgress);
            if (abort)
                break;
            TWorkgroupRec g = workgroupRecOf(*q);
            PVirtualNode node = AddNodeTextsOnDemand(nullptr, g.workgroup_nr, ntwgWorkgroup);
            g.node = node;
            ++workgroupRows;
            if (checks)
                applyTick(node, g, ticks);
            const auto found = childRows.find(KLGuidKeyUpper(g.workgroup_nr));
            // The name is copied here because the next line moves g into the node and leaves g
            // without usable contents; the child rows still need it.
            const QString groupname = g.Groupname;
            node->data = std::move(g);
            if (found != childRows.end())
                for (TWorkgroupRec &c : *found)
                    addChildRow(node, groupname, std::move(c));
        }
        if (OnReadProgress) {
            // Reported after a stopped read too, so a progress display gets its end. The abort
            // flag has no effect at this point.
            bool abort = false;
            OnReadProgress(this, row, row, abort, rpFinished);
        }
    } catch (const std::exception &) {
        // The error is not passed on. The code below still has to run so that the bulk load is
        // closed, NoCheckEvent is restored and the selection returns; only the result tells the
        // caller.
        ok = false;
    }
    // one workgroup needs no all-workgroups row
    if (workgroupRows <= 1)
        if (const PWorkgroupRec all = FindByNr(kWorkgroupAllRowNr))
            DeleteNode(all->node);
    EndBulkLoad();
    NoCheckEvent = savedNoCheck;
    // Done after the bulk load is closed and all rows exist, since FindByNr has to find the new
    // node. If the workgroup is gone, the block below falls back to the first row.
    SetSelectedWorkgroup_Nr(key);
    RestoreExpansionState(expansion);
    if (!HasOption(klopDontSelectNodeAfterRead)) {
        if (!FocusedNode())
            SetFocusedNode(GetFirst());
        if (PVirtualNode f = FocusedNode()) {
            SetSelected(f, true);
            scrollTo(IndexOfNode(f));
        }
    }
    StopLoadingProgress();
    DisplayStatus();
    Q_EMIT OnAfterRead();
    return ok;
}

// ---- single rows and item changes

PVirtualNode TqvKLTreeWorkgroups::FinishEntry(PVirtualNode node, bool ReSort, bool ClearSel, bool SelectItem)
{
    if (ReSort)
        Sort();
    if (ClearSel)
        ClearSelection();
    if (SelectItem && node) {
        SetFocusedNode(node);
        SetSelected(node, true);
    }
    DisplayStatus();
    Q_EMIT OnAfterRead();
    return node;
}

// Brings one workgroup row in line with the database: adds it, refreshes it in place or removes
// it. Returns the node, or null when the key is no GUID, there is no connection, the workgroup is
// gone or the read failed.
PVirtualNode TqvKLTreeWorkgroups::AddWorkgroupEntry(const QString &Workgroup_Nr, bool ReSort, bool ClearSel,
                                                   bool SelectItem)
{
    if (!KLIsGuidKeyText(Workgroup_Nr))
        return nullptr;
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc)
        return nullptr;
    Q_EMIT OnBeforeRead();
    TWorkgroupFilter filter = Filter();
    filter.workgroupNr = Workgroup_Nr;
    const TWorkgroupSQL sql = WorkgroupListSQL(filter);
    PVirtualNode node = nullptr;
    const bool savedNoCheck = NoCheckEvent;
    NoCheckEvent = true;
    try {
        auto q = KLDBOpenSQLForward(sql.sql, sql.params, true, adc);
        q->First();
        const PWorkgroupRec existing = FindByNr(Workgroup_Nr);
        // No result means that the workgroup was deleted or no longer passes the list's filter. In
        // both cases its row has to go, whatever the change message said.
        if (q->Eof()) {
            if (existing && existing->nodetype == ntwgWorkgroup)
                DeleteNodeFocusSibling(existing->node);
        } else {
            TWorkgroupRec g = workgroupRecOf(*q);
            // An existing row is reused rather than replaced, so there is never a second row for
            // the same key. The pointer existing is not used after node->data is assigned below,
            // because that destroys the record it points to.
            node = existing && existing->nodetype == ntwgWorkgroup ? existing->node
                                                                    : AddNodeTextsOnDemand(nullptr, g.workgroup_nr,
                                                                                           ntwgWorkgroup);
            g.node = node;
            if (boxesShown())
                applyTick(node, g, readTicks(adc));
            const QString groupname = g.Groupname;
            node->data = std::move(g);
            // its child rows afresh
            while (!node->children.empty())
                DeleteNode(node->children.back().get());
            for (TWorkgroupRec &c : readChildRows(ChildKind(), Workgroup_Nr, QString(), adc))
                addChildRow(node, groupname, std::move(c));
            Model()->nodeChanged(node);
        }
    } catch (const std::exception &) {
        node = nullptr;
    }
    NoCheckEvent = savedNoCheck;
    return FinishEntry(node, ReSort, ClearSel, SelectItem);
}

// The counterpart of AddWorkgroupEntry for member and project type rows. It does nothing when the
// list currently shows another kind of child, so a membership message does not put member rows
// into a list of project types.
PVirtualNode TqvKLTreeWorkgroups::addChildEntry(TKLWorkgroupNodeType kind, const QString &childKey, bool ReSort,
                                               bool ClearSel, bool SelectItem)
{
    if (!KLIsGuidKeyText(childKey) || ChildKind() != kind)
        return nullptr;
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc)
        return nullptr;
    Q_EMIT OnBeforeRead();
    const auto findRow = [&]() -> PWorkgroupRec {
        return kind == ntwgUser ? FindByWorkgroupUserNr(childKey) : FindByWorkgroupProjecttypeNr(childKey);
    };
    PVirtualNode node = nullptr;
    try {
        std::vector<TWorkgroupRec> rows = readChildRows(kind, QString(), childKey, adc);
        const PWorkgroupRec existing = findRow();
        // The workgroup is taken from the fresh row, not from the old parent, so a membership that
        // moved to another workgroup is recognised. No row read, or a workgroup not in this list,
        // leads to removal of an existing row.
        const PWorkgroupRec group = rows.empty() ? nullptr : FindByNr(rows.front().workgroup_nr);
        if (!group || group->nodetype != ntwgWorkgroup) {
            // gone, or its workgroup is not in the list
            if (existing)
                DeleteNodeFocusSibling(existing->node);
        } else if (existing) {
            node = existing->node;
            // The row is moved instead of being deleted and added again, so the node stays the
            // same one. The record is replaced after that, with the name taken from the new
            // workgroup.
            if (node->parent != group->node)
                Model()->moveNode(node, group->node);
            TWorkgroupRec rec = std::move(rows.front());
            rec.Groupname = group->Groupname;
            rec.node = node;
            if (kind == ntwgProjecttype)
                SetNodeImageIndex(node, 0, rec.nodeImageIndex);
            node->data = std::move(rec);
            Model()->nodeChanged(node);
        } else {
            node = addChildRow(group->node, group->Groupname, std::move(rows.front()));
        }
    } catch (const std::exception &) {
        node = nullptr;
    }
    return FinishEntry(node, ReSort, ClearSel, SelectItem);
}

PVirtualNode TqvKLTreeWorkgroups::AddWorkgroupUserEntry(const QString &workgroupuser_nr, bool ReSort, bool ClearSel,
                                                       bool SelectItem)
{
    return addChildEntry(ntwgUser, workgroupuser_nr, ReSort, ClearSel, SelectItem);
}

PVirtualNode TqvKLTreeWorkgroups::AddWorkgroupProjecttypeEntry(const QString &workgroupprojecttype_nr, bool ReSort,
                                                              bool ClearSel, bool SelectItem)
{
    return addChildEntry(ntwgProjecttype, workgroupprojecttype_nr, ReSort, ClearSel, SelectItem);
}

bool TqvKLTreeWorkgroups::deleteRowOf(const TWorkgroupRec *rec)
{
    // Accepts null so that the three delete methods can pass on their search result untested; an
    // unknown key then just returns false.
    if (!rec)
        return false;
    DeleteNodeFocusSibling(rec->node);
    return true;
}

bool TqvKLTreeWorkgroups::DeleteNodeByNr(const QString &Workgroup_Nr)
{
    return deleteRowOf(FindByNr(Workgroup_Nr));
}

bool TqvKLTreeWorkgroups::DeleteNodeByWorkgroupUserNr(const QString &workgroupuser_nr)
{
    return deleteRowOf(FindByWorkgroupUserNr(workgroupuser_nr));
}

bool TqvKLTreeWorkgroups::DeleteNodeByWorkgroupProjecttypeNr(const QString &workgroupprojecttype_nr)
{
    return deleteRowOf(FindByWorkgroupProjecttypeNr(workgroupprojecttype_nr));
}

// Applies a change message from elsewhere to this list. Messages for other item types, already
// handled ones and those for the placeholder key are ignored. Deletions and updates touch single
// rows; only klicsRereadList reads everything.
void TqvKLTreeWorkgroups::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                      const QString &, const TKLItemChangedReceiver *)
{
    if (itemstate == klicsHandled || !IsInitialized() || KLSameKey(guid_nr, kWorkgroupNoneNr))
        return;
    if (itemtype != klitWorkgroup && itemtype != klitWorkgroupUser && itemtype != klitWorkgroupProjecttype)
        return;
    // The tree and all its parents must be visible, so a list on a hidden tab page ignores the
    // message and shows the change only after its next read.
    for (QWidget *w = this; w; w = w->parentWidget())
        if (!w->isVisible())
            return;
    // The three update states differ only in these two flags: klicsUpdateAndSelect clears the
    // selection and selects the row, klicsUpdateAndKeepSelection does neither, and an ordinary
    // update clears without selecting.
    const bool select = itemstate == klicsUpdateAndSelect;
    const bool clear = itemstate != klicsUpdateAndKeepSelection;
    switch (itemstate) {
    case klicsRereadList: Read(); return;
    case klicsDisplayStatus: DisplayStatus(); return;
    case klicsGoto:
        ClearSelection();
        if (itemtype == klitWorkgroup)
            SetSelectedWorkgroup_Nr(guid_nr);
        else if (const PWorkgroupRec member = itemtype == klitWorkgroupUser ? FindByWorkgroupUserNr(guid_nr) : nullptr) {
            SetFocusedNode(member->node);
            SetSelected(member->node, true);
        }
        return;
    case klicsDelete:
        if (itemtype == klitWorkgroup)
            DeleteNodeByNr(guid_nr);
        else if (itemtype == klitWorkgroupUser)
            DeleteNodeByWorkgroupUserNr(guid_nr);
        else
            DeleteNodeByWorkgroupProjecttypeNr(guid_nr);
        DisplayStatus();
        return;
    default: break;
    }
    if (itemtype == klitWorkgroup)
        AddWorkgroupEntry(guid_nr, true, clear, select);
    else if (itemtype == klitWorkgroupUser)
        AddWorkgroupUserEntry(guid_nr, true, clear, select);
    else
        AddWorkgroupProjecttypeEntry(guid_nr, true, clear, select);
}

// ---- deleting

bool TqvKLTreeWorkgroups::DeleteByNrInDB(const QString &guid_nr)
{
    return WorkgroupDeleteInDB(guid_nr);
}

bool TqvKLTreeWorkgroups::DeleteByNr(const QString &Workgroup_Nr, bool ask)
{
    const PWorkgroupRec rec = FindByNr(Workgroup_Nr);
    // The all-workgroups row can be found by key as well but is no stored workgroup, so it is
    // refused here.
    if (!rec || rec->nodetype != ntwgWorkgroup)
        return false;
    const bool ok = WorkgroupDelete(window(), Workgroup_Nr, ask);
    // The row is removed only after the database confirms, so a refused or failed deletion leaves
    // the list unchanged.
    if (ok)
        DeleteNodeFocusSibling(rec->node);
    DisplayStatus();
    return ok;
}

bool TqvKLTreeWorkgroups::DeleteSelected(bool ask)
{
    return DeleteByNr(focusedWorkgroupNr(), ask);
}

// ---- commands

TWorkgroupCommandState TqvKLTreeWorkgroups::CommandState(const QString &guid_nr) const
{
    TWorkgroupCommandState s = WorkgroupRightsState();
    const PWorkgroupRec focused = SelectedData();
    FillCommandFacts(s, guid_nr, focused ? focused->workgroup_nr : QString());
    s.showUsers = OptionsExt.contains(kloewgShowUsers);
    s.showProjecttypes = OptionsExt.contains(kloewgShowProjecttypes);
    s.masterUser = masterUser();
    s.masterProject = masterProject();
    s.focusedKind = focused ? int(focused->nodetype) : -1;
    s.focusedIsDefault = focused && focused->nodetype == ntwgWorkgroup && focused->IsDefault;
    s.focusedIsMain = focused && focused->nodetype == ntwgWorkgroup && focused->IsMainWorkgroup;
    return s;
}

bool TqvKLTreeWorkgroups::CheckEnabled(int command, const QString &guid_nr) const
{
    return WorkgroupCheckEnabled(CommandState(guid_nr), command);
}

// Visibility depends on rights, options and list content, not on the focused row; what suits the
// focused row is decided by CheckEnabled. Commands not named here count as not visible, so a new
// toolbar button needs its own case.
bool TqvKLTreeWorkgroups::CheckVisible(int command, const QString &guid_nr) const
{
    const TWorkgroupCommandState s = CommandState(guid_nr);
    switch (command) {
    case pmcwgNew: return s.rightNew && !s.disabledNew && !s.readOnly;
    case pmcwgDelete: return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmcwgEdit: return s.rightEdit && !s.disabledEdit && !s.readOnly;
    case pmcwgExpandAll:
    case pmcwgCollapseAll: return s.rootHasChildren;
    case pmcwgAddUser:
    case pmcwgRemoveUser: return s.showUsers && s.rightEdit && !s.readOnly;
    case pmcwgRemoveProjecttype: return s.showProjecttypes && s.rightEdit && !s.readOnly;
    default: return false;
    }
}

QString TqvKLTreeWorkgroups::RunCommand(int command, const QString &guid_nr, const QString &data)
{
    QString result;
    ExecutePopupmenuCommand(command, guid_nr, result, data);
    return result;
}

// Central place for all commands. An empty guid_nr stands for the focused workgroup, and
// HandledBeforeExecute lets a host take over first. Commands that change more than one row set
// reread for a single Read at the end; new, edit and delete update the list themselves and leave
// it false.
void TqvKLTreeWorkgroups::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                  const QString &)
{
    QString key = guid_nr.isEmpty() ? focusedWorkgroupNr() : guid_nr;
    if (HandledBeforeExecute(command, key, result))
        return;
    result = key;
    bool reread = false;
    const PWorkgroupRec focused = SelectedData();
    switch (command) {
    // key is passed by reference here, so after "Neu" it holds the new workgroup's key, which
    // OnAfterExecuteCommand then reports.
    case pmcwgNew: ExecuteActionNew(key); break;
    case pmcwgEdit: ExecuteActionEdit(key); break;
    case pmcwgDelete: ExecuteActionDelete(key); break;
    case pmcwgPrint: ExecuteActionPrint(key, QString()); break;
    case pmcwgEditUser:
        if (focused && focused->nodetype == ntwgUser && UserEditOpener)
            UserEditOpener(window(), focused->user_nr);
        break;
    case pmcwgExpandAll:
        FullExpand();
        DisplayStatus();
        break;
    case pmcwgCollapseAll:
        FullCollapse();
        DisplayStatus();
        break;
    case pmcwgReminderAdd:
        if (const PWorkgroupRec group = FindByNr(key);
            group && KLHasAnyRight({QString(kUserRightReminderNew), QString(kUserRightReminderEdit)})) {
            QString reminder;
            ShowReminderEdit(window(), reminder, group->Groupname, QString(), TDateTime(), KLCurrentUserNr(),
                             group->workgroup_nr, QStringLiteral("workgroups"));
        }
        break;
    case pmcwgAddUser: {
        QString users;
        // The right is tested again although the menu already greys the command out, because
        // RunCommand can be called directly. && stops at the first false, so the employee picker
        // does not open without it.
        if (CheckEnabled(pmcwgAddUser, key) &&
            ShowUserPicker(window(), users, QStringLiteral("u.loginmode <> 1"), QStringLiteral("Mitarbeiter auswählen"),
                           QStringLiteral("Bitte wählen Sie den Mitarbeiter den Sie der Arbeitsgruppe hinzufügen "
                                          "wollen.")))
            reread = announceMembers(WorkgroupDropUsers(users, key, AssignWorkgroupProjectsToNewUsers));
        break;
    }
    case pmcwgRemoveUser:
        if (focused && focused->nodetype == ntwgUser && membersShown() &&
            WorkgroupRemoveMember(window(), focused->workgroupuser_nr, AssignWorkgroupProjectsToNewUsers)) {
            // The other lists are told before the row is deleted here, because the key is read
            // from the record that disappears with the row. Passing this names the tree as the
            // sender.
            KLItemChanged(klitWorkgroupUser, klicsDelete, focused->workgroupuser_nr, QString(), this);
            DeleteNodeFocusSibling(focused->node);
        }
        break;
    case pmcwgSetDefault:
        reread = WorkgroupSetDefault(window(), key);
        break;
    case pmcwgChangeDescription: {
        const PWorkgroupRec group = FindByNr(key);
        // A copy of the description is edited, so a cancelled dialog leaves the record untouched;
        // the new text is shown through the following read.
        QString text = group ? group->description : QString();
        reread = group &&
                 InputTextDialog(window(), QStringLiteral("Beschreibung ändern"), QStringLiteral("Beschreibung"), text) &&
                 WorkgroupChangeDescription(key, text);
        break;
    }
    case pmcwgSetMainWorkgroupUser:
        // workgroupuser_nr of a workgroup row is filled only by applyTick, for a master employee
        // who is a member. A workgroup he does not belong to thus cannot become his main one here.
        if (const PWorkgroupRec group = FindByNr(key); group && !group->workgroupuser_nr.isEmpty())
            WorkgroupSetMainForUser(window(), key, group->workgroupuser_nr);
        reread = true;
        break;
    case pmcwgRemoveProjecttype:
        if (focused && focused->nodetype == ntwgProjecttype && OptionsExt.contains(kloewgShowProjecttypes) &&
            !focused->projecttypename.isEmpty() &&
            WorkgroupRemoveProjecttype(window(), focused->workgroupprojecttype_nr)) {
            KLItemChanged(klitWorkgroupProjecttype, klicsDelete, focused->workgroupprojecttype_nr, QString(), this);
            DeleteNodeFocusSibling(focused->node);
        }
        break;
    case pmcwgSetMainWorkgroupProject:
        if (const PWorkgroupRec group = FindByNr(key);
            group && group->nodetype == ntwgWorkgroup && masterProject() &&
            WorkgroupSetMainForProject(window(), key, MasterProject_Nr) && CheckType(group->node) == ctCheckBox)
            SetCheckStateQuietly(group->node, csCheckedNormal);
        reread = true;
        break;
    default: break;
    }
    // The user's list settings are saved after every command handled here, also when the command
    // changed no data.
    WriteUserparams(QString(), activeconfigid);
    if (reread)
        Read(key);
    Q_EMIT OnAfterExecuteCommand(command, key);
}

// Clears guid_nr first, because the dialog takes an empty key as "new workgroup", and hands the
// created key back through it. A cancelled dialog returns false and the list is not read.
bool TqvKLTreeWorkgroups::ExecuteActionNew(QString &guid_nr)
{
    if (!CheckEnabled(pmcwgNew))
        return false;
    guid_nr.clear();
    Q_EMIT OnBeforeRead();
    bool result = false;
    if (OnActionNewClicked)
        OnActionNewClicked(this, guid_nr, result);
    else
        result = openWorkgroupDialog(window(), guid_nr);
    if (result)
        Read(guid_nr);
    return result;
}

// What opens depends on the focused row, each kind with its own right: the employee dialog for a
// member, the project dialog for a project, otherwise the host's handler or the workgroup dialog.
// After a successful edit the list is read and the workgroup of that row selected, since key is a
// workgroup key for child rows too.
bool TqvKLTreeWorkgroups::ExecuteActionEdit(const QString &guid_nr)
{
    const PWorkgroupRec focused = SelectedData();
    if (!focused)
        return false;
    QString key = guid_nr.isEmpty() ? focusedWorkgroupNr() : guid_nr;
    bool result = false;
    if (focused->nodetype == ntwgUser) {
        result = KLHasRight(kWorkgroupRightViewUser) && UserEditOpener && UserEditOpener(window(), focused->user_nr);
    } else if (focused->nodetype == ntwgProject) {
        // the project dialog of a project row, with the right to edit projects
        QString project_nr = focused->project_nr;
        const TKLProjectsDialogHook dialog = KLProjectsDialogHook().get();
        result = KLHasRight(kWorkgroupRightEditProject) && KLIsGuidKeyText(project_nr) && dialog &&
                 dialog(window(), project_nr, QString());
    } else if (!CheckEnabled(pmcwgEdit, key)) {
        return false;
    } else if (OnActionEditClicked) {
        OnActionEditClicked(this, key, result);
    } else if (focused->nodetype == ntwgWorkgroup) {
        result = openWorkgroupDialog(window(), key);
    }
    if (result)
        Read(key);
    return result;
}

// Tests the right, the option and read-only itself, as it can be reached without CheckEnabled. A
// host handler replaces the built-in deletion completely. Without one the focused row decides: a
// workgroup is deleted, a member or project type is only taken out of its workgroup through its
// own command. In that case the result stays false, as no workgroup was deleted.
bool TqvKLTreeWorkgroups::ExecuteActionDelete(const QString &guid_nr)
{
    if (!KLHasRight(kWorkgroupRightDelete) || HasOption(klopActionDisabledDelete) || ReadOnly())
        return false;
    QString key = guid_nr.isEmpty() ? focusedWorkgroupNr() : guid_nr;
    if (OnActionDeleteClicked) {
        bool result = false;
        OnActionDeleteClicked(this, key, result);
        if (result)
            Read(key);
        return result;
    }
    const PWorkgroupRec focused = SelectedData();
    if (!focused)
        return false;
    if (focused->nodetype == ntwgWorkgroup)
        return DeleteSelected(true);
    if (focused->nodetype == ntwgUser && OptionsExt.contains(kloewgShowUsers))
        RunCommand(pmcwgRemoveUser, key);
    else if (focused->nodetype == ntwgProjecttype && OptionsExt.contains(kloewgShowProjecttypes))
        RunCommand(pmcwgRemoveProjecttype, key);
    return false;
}

bool TqvKLTreeWorkgroups::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcwgPrint, guid_nr, guid_nr.isEmpty() ? focusedWorkgroupNr() : guid_nr);
}

// ---- check boxes

void TqvKLTreeWorkgroups::DoChecked(PVirtualNode node)
{
    if (NoCheckEvent || NoEvents || !node)
        return;
    const PWorkgroupRec rec = Rec(node);
    const bool byProject = masterProject();
    if (!rec || rec->nodetype != ntwgWorkgroup || (!byProject && !masterUser()))
        return;
    const bool on = workgroupBoxTicked(node->checkState);
    Q_EMIT OnAfterChecked();
    // a write that fails (or is refused) shows the stored state again
    const bool written =
        byProject ? WorkgroupSetProjectLink(MasterProject_Nr, rec->workgroup_nr, on)
                  : WorkgroupSetMembership(MasterUser_Nr, rec->workgroup_nr, on, NotifyUsers,
                                           AssignWorkgroupProjectsToNewUsers);
    if (!written)
        SetCheckStateQuietly(node, on ? csUncheckedNormal : csCheckedNormal);
    DisplayStatus();
    viewport()->update();
    Q_EMIT OnAfterChecked();
}

// ---- drag and drop

bool TqvKLTreeWorkgroups::AcceptsEmployeeDrop(const QObject *source, const TVirtualNode *target) const
{
    const auto *tree = qobject_cast<const TqvKLCustomTree *>(source);
    // The source is recognised by its class name, including the namespace, so no header of the
    // employee list is needed. Renaming that class would make this test false without an error
    // from the compiler.
    if (!tree || tree == this || !tree->inherits("kl::TqvKLTreeUsers"))
        return false;
    const PWorkgroupRec rec = Rec(target);
    return rec && rec->nodetype == ntwgWorkgroup && KLHasRight(kWorkgroupRightAssignUsers);
}

// Returns whether there is a new membership at all, which ExecutePopupmenuCommand uses directly as
// its reread flag: an empty list from a cancelled or refused assignment causes no read.
bool TqvKLTreeWorkgroups::announceMembers(const QStringList &workgroupuser_nrs)
{
    // the other open lists take the new memberships row by row; this one reads again
    for (const QString &key : workgroupuser_nrs)
        KLItemChanged(klitWorkgroupUser, klicsUpdateAndSelect, key, QString(), this);
    return !workgroupuser_nrs.isEmpty();
}

bool TqvKLTreeWorkgroups::DropEmployees(const QString &userList, const QString &workgroup_nr)
{
    const bool any = announceMembers(WorkgroupDropUsers(userList, workgroup_nr, AssignWorkgroupProjectsToNewUsers));
    // Read even when nobody was added, so the list shows the stored state after each drop and the
    // target workgroup is selected.
    Read(workgroup_nr);
    return any;
}

bool TqvKLTreeWorkgroups::AcceptsMemberDrop(const QObject *source, const TVirtualNode *target) const
{
    const auto *tree = qobject_cast<const TqvKLTreeWorkgroups *>(source);
    if (!tree || !tree->OptionsExt.contains(kloewgShowUsers))
        return false;
    const PWorkgroupRec member = tree->SelectedData();
    const PWorkgroupRec rec = Rec(target);
    return member && member->nodetype == ntwgUser && IsGUIDSet(member->workgroupuser_nr) && rec &&
           (rec->nodetype == ntwgWorkgroup || rec->nodetype == ntwgProjecttype) &&
           !KLSameKey(rec->workgroup_nr, member->workgroup_nr) && KLHasRight(kWorkgroupRightAssignUsers);
}

bool TqvKLTreeWorkgroups::DropMember(TqvKLTreeWorkgroups *source, PVirtualNode target)
{
    if (!source || !AcceptsMemberDrop(source, target))
        return false;
    const PWorkgroupRec member = source->SelectedData();
    const PWorkgroupRec rec = Rec(target);
    const QString key = WorkgroupDropMember(member->workgroupuser_nr, rec->workgroup_nr,
                                            AssignWorkgroupProjectsToNewUsers);
    // An empty key means that no membership was stored, so neither the other lists nor this one
    // are touched.
    if (key.isEmpty())
        return false;
    announceMembers({key});
    // the new membership's row under the target workgroup, where this list shows members
    PVirtualNode group = rec->nodetype == ntwgWorkgroup ? target : target->parent;
    const PWorkgroupRec groupRec = Rec(group);
    if (!membersShown() || !groupRec || groupRec->nodetype != ntwgWorkgroup)
        return true;
    // A copy, because the source may be another tree whose row has to stay as it is; only key,
    // workgroup and name are replaced.
    TWorkgroupRec moved = *member;
    moved.workgroupuser_nr = key;
    moved.workgroup_nr = groupRec->workgroup_nr;
    moved.Groupname = groupRec->Groupname;
    if (source == this) {
        // the employee stays a member of the first workgroup until the next read
        Model()->moveNode(member->node, group);
        *member = moved;
    } else if (!FindByWorkgroupUserNr(key)) {
        PVirtualNode node = AddNodeTextsOnDemand(group, key, ntwgUser);
        moved.node = node;
        node->data = std::move(moved);
    }
    SetExpanded(group, true);
    DisplayStatus();
    return true;
}

// Replaces the view's own drag, which could remove the dragged row after a move. Here the result
// of exec is ignored and copying is preferred, so the rows change only through the drop methods.
void TqvKLTreeWorkgroups::startDrag(Qt::DropActions supportedActions)
{
    // only workgroup and member rows can be dragged
    const PWorkgroupRec rec = SelectedData();
    if (!rec || (rec->nodetype != ntwgWorkgroup && rec->nodetype != ntwgUser))
        return;
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("application/x-kl-workgroup-row"),
                  (rec->nodetype == ntwgUser ? rec->workgroupuser_nr : rec->workgroup_nr).toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(supportedActions & Qt::CopyAction ? Qt::CopyAction : supportedActions);
}

void TqvKLTreeWorkgroups::dragEnterEvent(QDragEnterEvent *event)
{
    // another list, or a member row of this one
    if (qobject_cast<const TqvKLCustomTree *>(event->source()) &&
        (event->source() != this || (SelectedData() && SelectedData()->nodetype == ntwgUser)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeWorkgroups::dragMoveEvent(QDragMoveEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const PVirtualNode target = index.isValid() ? NodeOfIndex(index) : nullptr;
    if (target && (AcceptsEmployeeDrop(event->source(), target) || AcceptsMemberDrop(event->source(), target)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeWorkgroups::dropEvent(QDropEvent *event)
{
    // Over empty space the index is invalid and there is no usable target; both Accepts methods
    // test the target's record, so such a drop ends in ignore.
    PVirtualNode target = NodeOfIndex(indexAt(event->position().toPoint()));
    // the rights are checked again now: they may have changed since the drag began
    if (AcceptsMemberDrop(event->source(), target)) {
        event->acceptProposedAction();
        KLModelWaitCursor wait;
        DropMember(qobject_cast<TqvKLTreeWorkgroups *>(event->source()), target);
        return;
    }
    if (!AcceptsEmployeeDrop(event->source(), target)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Opened before the read inside DropEmployees, because SaveExpansionState records the rows
    // that are open then; a target with members stays open that way.
    SetExpanded(target, true);
    const auto *source = qobject_cast<const TqvKLCustomTree *>(event->source());
    KLModelWaitCursor wait;
    // source and the target's record need no null test here, since AcceptsEmployeeDrop above has
    // already required both.
    DropEmployees(source->SelectedUser_Nr(), Rec(target)->workgroup_nr);
}

// ---- header, toolbar, menus, status

void TqvKLTreeWorkgroups::Initialize(int settingsid)
{
    const TWorkgroupCommandState s = CommandState();
    QList<int> tags{pmcwgEditUser, pmcwgExpandAll, pmcwgCollapseAll, pmcwgReminderAdd, pmcwgAddUser, pmcwgRemoveUser};
    // Runs over the numeric range of the command constants, so a command inserted between these
    // two becomes visible by default.
    for (int tag = pmcwgRemoveProjecttype; tag <= pmcwgSetMainWorkgroupProject; ++tag)
        tags << tag;
    if (!s.readOnly) {
        if (s.rightNew && !s.disabledNew)
            tags << pmcwgNew;
        if (s.rightEdit && !s.disabledEdit)
            tags << pmcwgEdit;
        if (s.rightDelete && !s.disabledDelete)
            tags << pmcwgDelete;
        if (s.rightView && !s.disabledPrint)
            tags << pmcwgPrint;
    }
    for (int tag : tags)
        if (!VisibleButtons.count(tag))
            VisibleButtons[tag] = true;
    TqvWTCommandList::Initialize(settingsid);
    SetNodeImages(GetGuiIconList(false));
}

void TqvKLTreeWorkgroups::CreateHeader()
{
    TqvWTCommandList::CreateHeader();
    // Set again here because the options are usually assigned after the constructor has run, which
    // always starts with single selection.
    setSelectionMode(OptionsExt.contains(kloewgMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                            : QAbstractItemView::SingleSelection);
    // All six columns are created, the unavailable ones merely hidden. Their positions are
    // therefore fixed, and the column number handed to WorkgroupCellText always means the same
    // field. A changed order here has to be followed there.
    AddColumn(QStringLiteral("Arbeitsgruppe"), 200, 80, -1, fColumnsAvailable.contains(klcwgName));
    AddColumn(QStringLiteral("Kürzel"), 80, 50, -1, fColumnsAvailable.contains(klcwgShortcut));
    AddColumn(QStringLiteral("Kostenstelle"), 100, 50, -1, fColumnsAvailable.contains(klcwgCostcenter));
    AddColumn(QStringLiteral("Leiter"), 100, 80, -1, fColumnsAvailable.contains(klcwgIncharge));
    AddColumn(QStringLiteral("Vertretung"), 100, 80, -1, fColumnsAvailable.contains(klcwgSecondInCharge));
    AddColumn(QStringLiteral("Beschreibung"), 250, 80, -1, fColumnsAvailable.contains(klcwgDescription));
    SetSortColumn(0);
}

void TqvKLTreeWorkgroups::CreateToolbar()
{
    TqvWTCommandList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const TWorkgroupCommandState s = CommandState();
    // With none of the four rights the three basic buttons are still shown, so the toolbar does
    // not look empty; whether they can be clicked is settled separately by WorkgroupCheckEnabled.
    // DisplayStatus uses the same rule and must stay in step.
    const bool noRights = !s.rightNew && !s.rightEdit && !s.rightDelete && !s.rightView;
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    const auto add = [&](const QString &caption, int tag, int image, const QString &hint, bool visible) {
        KLAddToolbutton(tb, caption, tag, image, hint, visible, click, WorkgroupCheckEnabled(s, tag));
    };
    add(QStringLiteral("Neu"), pmcwgNew, 0, QStringLiteral("Neue Arbeitsgruppe"), noRights || CheckVisible(pmcwgNew));
    add(QStringLiteral("Löschen"), pmcwgDelete, 1, QStringLiteral("Löschen"), noRights || CheckVisible(pmcwgDelete));
    add(QStringLiteral("Bearbeiten"), pmcwgEdit, 2, QStringLiteral("Bearbeiten"), noRights || CheckVisible(pmcwgEdit));
    KLAddToolbarSeparator(tb, QStringLiteral("sepCollapse"), s.rootHasChildren);
    add(QStringLiteral("Auf"), pmcwgExpandAll, 67, QStringLiteral("Alles aufklappen"), s.rootHasChildren);
    add(QStringLiteral("Zu"), pmcwgCollapseAll, 66, QStringLiteral("Alles zuklappen"), s.rootHasChildren);
    KLAddToolbarSeparator(tb, QStringLiteral("sepUser"), CheckVisible(pmcwgAddUser));
    add(QStringLiteral("Mitarb. zu Gruppe hinzuf."), pmcwgAddUser, 53,
        QStringLiteral("Mitarbeiter zu Arbeitsgruppe hinzufügen"), CheckVisible(pmcwgAddUser));
    add(QStringLiteral("Mitarb. aus Gruppe entf."), pmcwgRemoveUser, 54,
        QStringLiteral("Mitarbeiter aus Arbeitsgruppe entfernen"), CheckVisible(pmcwgRemoveUser));
    KLAddToolbarSeparator(tb, QStringLiteral("sepProjecttype"), CheckVisible(pmcwgRemoveProjecttype));
    add(QStringLiteral("Projekttyp aus Gruppe entf."), pmcwgRemoveProjecttype, 1,
        QStringLiteral("Projekttyp aus Arbeitsgruppe entfernen"), CheckVisible(pmcwgRemoveProjecttype));
}

void TqvKLTreeWorkgroups::PopupmenuPopup(QObject *Sender)
{
    TqvWTCommandList::PopupmenuPopup(Sender);
    AppendPlainMenu(PopupMenuOf(Sender), WorkgroupPopupMenu(CommandState()));
}

// Refreshes buttons without rebuilding the toolbar. It is called often, on each change of focus,
// expansion or content, and therefore leaves early when there is no toolbar or no button yet.
void TqvKLTreeWorkgroups::DisplayStatus()
{
    TqvWTCommandList::DisplayStatus();
    if (!IsInitialized())
        return;
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    const TWorkgroupCommandState s = CommandState();
    EnableToolbarButtons(tb, pmcwgSetMainWorkgroupProject, [&s](int tag) { return WorkgroupCheckEnabled(s, tag); });
    const bool noRights = !s.rightNew && !s.rightEdit && !s.rightDelete && !s.rightView;
    for (int tag : {int(pmcwgNew), int(pmcwgDelete), int(pmcwgEdit)})
        SetToolbuttonVisibleByTag(tb, tag, noRights || CheckVisible(tag));
    for (int tag : {int(pmcwgExpandAll), int(pmcwgCollapseAll), int(pmcwgAddUser), int(pmcwgRemoveUser),
                    int(pmcwgRemoveProjecttype)})
        SetToolbuttonVisibleByTag(tb, tag, CheckVisible(tag));
    // Separators follow the visibility of their buttons, so they come after the buttons;
    // VisibleButtons is applied last so that the calls above do not bring a hidden button back.
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepCollapse"), {pmcwgExpandAll, pmcwgCollapseAll});
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepUser"), {pmcwgAddUser, pmcwgRemoveUser});
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepProjecttype"), {pmcwgRemoveProjecttype});
    TidyToolbarSeparators(tb);
    ApplyVisibleButtons();
}

// Collects the keys of open rows plus, always, the focused workgroup even if it is closed, so that
// workgroup is open after the read. Example: A open, B closed but focused gives A and B. Child
// rows carry the same workgroup key as their parent, hence the test for duplicates.
void TqvKLTreeWorkgroups::SaveExpansionState(QStringList &list)
{
    const QString selected = focusedWorkgroupNr();
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const PWorkgroupRec rec = Rec(n);
        if (!rec)
            continue;
        const bool open = n->hasChildren() && Expanded(n);
        const bool ofSelected = !selected.isEmpty() && KLSameKey(rec->workgroup_nr, selected);
        if (!open && !ofSelected)
            continue;
        const QString key = !rec->workgroup_nr.isEmpty() ? rec->workgroup_nr : rec->user_nr;
        if (!key.isEmpty() && !list.contains(key))
            list << key;
    }
}

void TqvKLTreeWorkgroups::RestoreExpansionState(const QStringList &list)
{
    // An empty list, as on the first read when no rows exist yet, falls back to the state stored
    // for the user.
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    if (keys.isEmpty())
        return;
    // A set of upper-case keys makes the test per row cheap and independent of case; keys whose
    // rows have vanished are passed over.
    QSet<QString> set;
    for (const QString &k : keys)
        set.insert(KLGuidKeyUpper(k));
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const PWorkgroupRec rec = Rec(n);
        if (rec && n->hasChildren() &&
            (set.contains(KLGuidKeyUpper(rec->workgroup_nr)) ||
             (!rec->user_nr.isEmpty() && set.contains(KLGuidKeyUpper(rec->user_nr)))))
            SetExpanded(n, true);
    }
}

// The base class goes first, so that listeners of OnSelectionChanged and the status refresh
// already see the new focused row.
void TqvKLTreeWorkgroups::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvWTCommandList::currentChanged(current, previous);
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

} // namespace kl
