/*
 * Lists employees in a tree, flat or under group nodes, and runs the commands on them. Filter,
 * visible columns, rights and configuration are gathered into a filter and a session, from which
 * one statement is built; Read loads the whole list with it and AddUserEntry a single employee.
 * AddItem turns a result row into a TUserRec stored in the node's data, and the cell texts,
 * colours, hints, sorting and counts are all worked out from that record. After rows change, the
 * list has to be sorted, the groups counted and the toolbar state refreshed, in that order. The
 * flags NoEvents and NoCheckEvent keep the tree's own changes to focus and check marks from being
 * handled as the user's.
 */
#include "usertree.h"

#include "usercommands.h"

#include "userdelete.h"
#include "userrights.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_funcsexport.h"
#include "kl_exportoptions.h"
#include "kl_formexportoptions.h"
#include "kl_treemenus.h"
#include "businessterms.h"
#include "rights.h"
#include "kl_notifier.h"
#include "kl_toolbuttons.h"
#include "kl_treeitemchanged.h"
#include "kl_xmltable.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "pricetables.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sysconfiguration.h"
#include "usercounts.h"
#include "usernames.h"
#include "workgroupmode.h"
#include "wtlistshared.h"
#include "wtpairmodel.h"

#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kl {

namespace {

const QString kUserTreeGuid = QStringLiteral("{3B0F0D52-7C1E-4E59-A1D4-6F2A9B8C7E15}");
const QString kAllUsersKey = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

bool holds(QLatin1StringView right)
{
    return KLHasRight(QString(right));
}

// Reads the row's values in the query's column order; columns maps the lower-case
// names to their positions (made on the first row of a query).
// row is reused from row to row, so its value list is allocated once per read.
void readRow(TKLADQuery &q, QHash<QString, int> &columns, QList<bool> &dateColumns, TUserRow &row)
{
    const int count = q.FieldCount();
    // The column map is rebuilt only when the number of fields differs from it. Another statement
    // with the same number of columns would go unnoticed, so Read and AddUserEntry empty both
    // lists before they open a query.
    if (columns.size() != count || dateColumns.size() != count) {
        columns.clear();
        dateColumns.clear();
        for (int i = 0; i < count; ++i) {
            const QString name = q.Fields(i).FieldName().toLower();
            columns.insert(name, i);
            dateColumns << (name == u"lastlogin" || name == u"date_created");
        }
        row.ColumnsChanged();
    }
    row.values.clear();
    // The row only points at the caller's map, so the map has to outlive the row and must not be
    // replaced while the row is in use.
    row.columns = &columns;
    row.cells.clear();
    row.cells.reserve(count);
    for (int i = 0; i < count; ++i) {
        TKLField &f = q.Fields(i);
        QVariant v = f.Value();
        // Null database values become an invalid QVariant, so later code meets one kind of empty
        // value. The two date columns are converted here so that the record receives a QDateTime
        // instead of the driver's own form.
        if (!v.isValid() || v.isNull())
            row.cells.append(QVariant());
        else if (dateColumns[i])
            row.cells.append(f.AsDateTime().toQDateTime());
        else
            row.cells.append(std::move(v));
    }
}

// The colours and marks of the rows, the group counts and the hints.
class TUserTreeDelegate : public TKLTreeDelegate {
public:
    explicit TUserTreeDelegate(TqvKLTreeUsers *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const PUserRec rec = TqvKLTreeUsers::Rec(node);
        // Nodes without a TUserRec get the default look. This also covers an index for which no
        // node is found, as Rec passes null through.
        if (!rec)
            return {};
        const TUserCellLook user =
            UsersCellLook(*rec, index.column(), KLIsAdminUser(rec->user_nr), selected,
                          m_tree->HasOptionExt(kloeuShowAdminHints), IsWorkgroupModeActive());
        TKLCellLook look;
        look.bold = user.bold;
        look.color = user.color;
        // The group count is added to the first visible column, where the group's caption stands
        // as well. With no visible column the index falls back to 0.
        if (index.column() == std::max(0, m_tree->FirstVisibleColumn()))
            look.suffix = UsersGroupCountText(*rec);
        // a group's caption runs over the empty cells beside it
        look.spans = rec->nodetype != ntuUser;
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const PUserRec rec = TqvKLTreeUsers::Rec(node);
        // The tint is filled in before the base class paints, so text and check box end up on top
        // of it. It is half transparent and leaves the row background showing through.
        if (rec && rec->nodetype == ntuUser
            && (node->checkState == csCheckedNormal || node->checkState == csCheckedPressed)) {
            QColor blend(0xE1, 0xE1, 0xF1);
            blend.setAlpha(145);
            painter->fillRect(option.rect, blend);
        }
        TKLTreeDelegate::paint(painter, option, index);
        // A small triangle in the upper right corner marks a row with a comment, drawn in columns
        // 0 and 1 only. For a cell with top 0 and right edge 99 the corners are (94,0), (98,0) and
        // (98,4). Painter state is saved and restored because the same painter goes on to draw
        // other cells.
        if (rec && !rec->nodecomment.isEmpty() && index.column() <= 1) {
            const QRect r = option.rect;
            painter->save();
            painter->setPen(QColor(0xCE, 0x86, 0x86));
            painter->setBrush(QColor(0xDD, 0xAC, 0xAC));
            const QPoint corner[3] = {QPoint(r.right() - 5, r.top()), QPoint(r.right() - 1, r.top()),
                                      QPoint(r.right() - 1, r.top() + 4)};
            painter->drawPolygon(corner, 3);
            painter->restore();
        }
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const PUserRec rec = TqvKLTreeUsers::Rec(m_tree->NodeOfIndex(index));
        // No value means that this delegate has no answer for the cell, which is different from an
        // empty hint text.
        if (!rec)
            return std::nullopt;
        return m_tree->NodeHint(*rec);
    }

private:
    TqvKLTreeUsers *m_tree;
};

} // namespace

QString TqvKLTreeUsers::NodeHint(const TUserRec &rec) const
{
    return UsersNodeHint(rec, HasOptionExt(kloeuShowAdminHints), applicationversionmax);
}

TqvKLTreeUsers::TqvKLTreeUsers(QWidget *parent) : TqvKLCustomTree(parent)
{
    setItemDelegate(new TUserTreeDelegate(this));
    // Employee nodes are added without texts, and the model asks this hook when a cell is shown. A
    // change to a record is therefore visible as soon as the node is repainted, with no stored
    // text to update.
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
        const PUserRec rec = Rec(node);
        return rec ? CellText(*rec, column) : QString();
    };
    // drags start only when the host allows them (startDrag); drops only on group nodes
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // The static variable makes the registration run once per process, when the first tree of this
    // class is built, however many trees follow.
    static const bool registered = [] {
        KLRegisterItemChangedTree<TqvKLTreeUsers>(TKLTreeClass::Users);
        return true;
    }();
    Q_UNUSED(registered);
    SetTreeGUID(kUserTreeGuid);
    fColumnsAvailable = UserDefaultColumns();
    // The set is assigned directly here; the matching selection mode is applied when CreateHeader
    // passes the set through SetOptionsExt.
    fOptionsExt = TqvKLTreeUsersOptionsExt{kloeuNoKLADMIN};
    SetDisplayDataWithoutMaster(true);
    FVisibilitymode = klvmAll;
    SetObjectname(QStringLiteral("Mitarbeiter"));
    VisibilityCheckRightAll = QString(kUserVisibilityAll);
    VisibilityCheckRightWorkgroup = QString(kUserVisibilityWorkgroup);
    VisibilityCheckRightInChargeOfProject = QString(kUserVisibilityInChargeOfProject);
    VisibilityCheckRightInChargeOfWorkgroupUsers = QString(kUserVisibilityWorkgroupLeader);
    VisibilityCheckRightInChargeOfEmployee = QString(kUserVisibilitySupervisor);
    // The program's own version is the starting value, and AddItem raises it whenever an
    // employee's record carries a higher one. The hints compare against the result.
    applicationversionmax = QCoreApplication::applicationVersion();
    SetHelpPage(QStringLiteral("selector_user.htm"));
}

TqvKLTreeUsers::~TqvKLTreeUsers() = default;

TqvKLCustomTree *TqvKLTreeUsers::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeUsers(parentcontrol);
}

// The pointer form of any_cast gives null when the node holds no TUserRec, so callers must test
// the result. The const is cast away so that records can be changed in place. The pointer belongs
// to the node and is dead once the node is deleted.
PUserRec TqvKLTreeUsers::Rec(const TVirtualNode *node)
{
    return node ? const_cast<TUserRec *>(std::any_cast<TUserRec>(&node->data)) : nullptr;
}

// ---- properties -------------------------------------------------------------

void TqvKLTreeUsers::SetColumnsAvailable(const TqvKLTreeUsersColumns &value)
{
    // An unchanged set returns early and spares rebuilding the header. Before initialisation the
    // set is only stored, and CreateHeader reads it later.
    if (value == fColumnsAvailable)
        return;
    fColumnsAvailable = value;
    if (IsInitialized())
        CreateHeader();
}

void TqvKLTreeUsers::SetOptionsExt(const TqvKLTreeUsersOptionsExt &value)
{
    // Selection mode and the multi-select option are kept in step here, so the option should be
    // changed through this setter or SetOptionExt. SelectedUser_Nr relies on the option to decide
    // between one key and a list.
    fOptionsExt = value;
    setSelectionMode(fOptionsExt.contains(kloeuMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                            : QAbstractItemView::SingleSelection);
}

void TqvKLTreeUsers::SetOptionExt(TqvKLTreeUsersOptionExt option, bool on)
{
    TqvKLTreeUsersOptionsExt set = fOptionsExt;
    if (on)
        set.include(option);
    else
        set.exclude(option);
    SetOptionsExt(set);
}

void TqvKLTreeUsers::SetFilterText(const QString &value)
{
    const QString t = value.trimmed();
    // Text containing "Find by" or "Suchen" counts as no filter, so "Suchen ..." is stored as an
    // empty string, while "  abc " is stored as "abc". The comparison is case-sensitive.
    fFilterText = (t.contains(QStringLiteral("Find by")) || t.contains(QStringLiteral("Suchen"))) ? QString() : t;
}

QString TqvKLTreeUsers::CheckedListUser_Nr() const
{
    // The answer comes from the kept key list and not from the nodes. An employee who was checked
    // and is now filtered out of the tree is therefore still included.
    return fFilterGUIDS.join(u';');
}

// Collects the active employees in the tree, each key once, although the same employee may stand
// in the tree more than once. Inactive employees, groups and the all-employees row are left out.
QString TqvKLTreeUsers::AllUsersListUser_Nr() const
{
    QStringList keys;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const PUserRec r = Rec(n); r && r->nodetype == ntuUser && r->Active && !keys.contains(r->user_nr))
            keys << r->user_nr;
    return keys.join(u';');
}

// Without a focused node the result is empty, even if rows are selected. In single selection it is
// the focused row's key. In multiple selection the focused employee comes first and the others
// follow: with A, B and C selected and the focus on B, the result is "B;A;C".
QString TqvKLTreeUsers::SelectedUser_Nr() const
{
    const PVirtualNode focused = FocusedNode();
    if (!focused)
        return QString();
    const PUserRec fr = Rec(focused);
    if (!HasOptionExt(kloeuMultiSelect))
        return fr ? fr->user_nr : QString();
    QStringList keys;
    if (fr && fr->nodetype == ntuUser && Selected(focused))
        keys << fr->user_nr;
    for (PVirtualNode n : SelectedNodes()) {
        const PUserRec r = Rec(n);
        if (n != focused && r && r->nodetype == ntuUser && !keys.contains(r->user_nr))
            keys << r->user_nr;
    }
    return keys.join(u';');
}

void TqvKLTreeUsers::SetSelectedUser_Nr(const QString &value)
{
    // Of a list such as "A;B" only A is looked up. An empty or unknown key finds no node and
    // leaves the focus where it was.
    const QString first = value.section(u';', 0, 0).trimmed();
    PVirtualNode node = nullptr;
    for (PVirtualNode n = GetFirst(); n && !first.isEmpty(); n = GetNext(n))
        if (const PUserRec r = Rec(n); r && r->nodetype == ntuUser && KLSameKey(r->user_nr, first)) {
            node = n;
            break;
        }
    if (node && node != FocusedNode()) {
        // Clearing the selection and setting the focus would each reach UpdateSelectedUser with a
        // half-finished state. NoEvents holds that back, and the stored key is set once
        // afterwards. The old value is restored instead of false because a caller may already have
        // set the flag.
        const bool old = NoEvents;
        NoEvents = true;
        ClearSelection();
        ExpandParents(node);
        SetFocusedNode(node);
        SetSelected(node, true);
        NoEvents = old;
    }
    fSelectedUser_Nr = SelectedUser_Nr();
    // The signal is sent even if the focus did not move, for instance when a read has replaced the
    // record behind the same key.
    Q_EMIT OnSelectionChanged();
}

PUserRec TqvKLTreeUsers::SelectedData() const
{
    return Rec(FocusedNode());
}

// Counts employee rows without the built-in administrator, as ActiveUserCount does.
// SelectedUsersCount and CheckedUsersCount make no such exception, so the numbers need not match
// when that row is listed.
int TqvKLTreeUsers::Count() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PUserRec r = Rec(node); r && r->nodetype == ntuUser && !KLIsAdminUser(r->user_nr))
            ++n;
    return n;
}

int TqvKLTreeUsers::ActiveUserCount() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PUserRec r = Rec(node); r && r->nodetype == ntuUser && r->Active && !KLIsAdminUser(r->user_nr))
            ++n;
    return n;
}

int TqvKLTreeUsers::SelectedUsersCount() const
{
    int n = 0;
    for (PVirtualNode node : SelectedNodes())
        if (const PUserRec r = Rec(node); r && r->nodetype == ntuUser)
            ++n;
    return n;
}

int TqvKLTreeUsers::CheckedUsersCount() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const PUserRec r = Rec(node);
        const TCheckState c = node->checkState;
        // A partly checked box counts as checked here, unlike in DoChecked and in the delegate's
        // tint, which look for the full check only.
        if (r && r->nodetype == ntuUser
            && (c == csCheckedNormal || c == csCheckedPressed || c == csMixedNormal || c == csMixedPressed))
            ++n;
    }
    return n;
}

// ---- the statement ----------------------------------------------------------

TUserTreeFilter TqvKLTreeUsers::CurrentFilter() const
{
    TUserTreeFilter f;
    f.text = fFilterText;
    f.dateFrom = fFilterDateFrom;
    f.dateTill = fFilterDateTill;
    f.state = fFilterState;
    f.alphabet = fFilterAlphabet;
    f.persnr = fFilterPersnr;
    f.workgroup_nr = fFilterWorkgroup_Nr;
    f.usergroup_nr = fFilterUsergroup_Nr;
    f.project_nr = fFilterproject_Nr;
    f.notInProject_nr = fFilterNotInproject_Nr;
    f.filterSQL = fFilterSQL;
    f.filterGUIDS = fFilterGUIDS;
    TqvKLTreeUsersColumns visible;
    // The statement follows the columns that are really shown. As long as the header has no column
    // at a position, the set of available columns stands in for it, so a filter can be built
    // before the header exists.
    for (int c = 0; c < kUserHeaderColumnCount; ++c) {
        const TqvKLTreeUsersColumn bit = UserColumnOfHeader(c);
        if (c < ColumnCount() ? ColumnVisible(c) : fColumnsAvailable.contains(bit))
            visible.include(bit);
    }
    f.columns = visible;
    f.groupBy = fGroupBy;
    f.optionsExt = fOptionsExt;
    f.masterCompanySite_nr = fMasterCompanySite_Nr;
    f.masterDepartment_nr = fMasterDepartment_Nr;
    f.usageMode = FUsageMode;
    f.employment = FFilterEmployment;
    f.sortColumn = SortColumn();
    f.sortOrder = SortDirection();
    return f;
}

TUserTreeSession TqvKLTreeUsers::CurrentSession() const
{
    // A host can supply the whole session itself; rights and configuration are then not consulted
    // at all.
    if (SessionProvider)
        return SessionProvider();
    TUserTreeSession s;
    const TSysConfiguration *config = KLSysConfiguration();
    TKLUserVisibilityInput &v = s.visibility;
    // A visibility that was never set is treated as the widest mode. What the user may see in that
    // mode still depends on the rights gathered below.
    v.mode = FVisibilitymode == klvmNotInitialized ? klvmAll : FVisibilitymode;
    v.signedIn = !KLCurrentUserNr().isEmpty();
    v.rightAll = KLHasRight(VisibilityCheckRightAll);
    v.rightWorkgroup = KLHasRight(VisibilityCheckRightWorkgroup);
    v.rightInChargeOfProject = KLHasRight(VisibilityCheckRightInChargeOfProject);
    v.rightWorkgroupLeaderUsers = KLHasRight(VisibilityCheckRightInChargeOfWorkgroupUsers);
    v.rightSupervisor = KLHasRight(VisibilityCheckRightInChargeOfEmployee);
    v.workgroupLeaderUsersRight = VisibilityCheckRightInChargeOfWorkgroupUsers;
    v.workgroupLeaderProjectsRight = VisibilityCheckRightInChargeOfWorkgroupProjects;
    v.workgroupModeActive = IsWorkgroupModeActive();
    v.workgroupMode = config ? config->WorkgroupMode : klwmOff;
    v.mainWorkgroup_nr = KLCurrentUser().mainWorkgroupNr;
    s.today = Now().toQDate();
    v.today = s.today;
    s.useProjectAssignments = config && config->UseProjectAssignments;
    s.pricetablesActive = IsPricetablesActive();
    s.worktimeModule = config && config->GetModuleActiveWorktimes();
    // Without a configuration the project-time module counts as active, whereas the working-time
    // module and the project assignments count as off.
    s.projecttimeModule = !config || config->GetModuleActiveProjecttimes();
    s.userHasWorktime = KLWorktimeAvailable();
    return s;
}

// Gathers the session once per read, since asking for all rights and settings again for every row
// would be slow. The second copy, m_textSession, outlives the read and serves the cell texts that
// are made later while scrolling.
const TUserTreeSession &TqvKLTreeUsers::Session()
{
    if (!m_readSession) {
        m_readSession = CurrentSession();
        m_textSession = m_readSession;
    }
    return *m_readSession;
}

QString TqvKLTreeUsers::BuildSQL(const QString &user_nr)
{
    // An empty key asks for the whole list, a given key for that employee under the same filters.
    // The parameters are left in SQL_params as a side effect, so text and parameters belong
    // together only until the next call.
    const TUserTreeSQL sql = UsersBuildSQL(CurrentFilter(), CurrentSession(), user_nr);
    SQL_params = sql.params;
    return sql.sql;
}

QString TqvKLTreeUsers::GetSQLSortOrder() const
{
    return UsersSQLSortOrder(fGroupBy, SortColumn(), SortDirection());
}

bool TqvKLTreeUsers::HasFilter()
{
    return UsersHasFilter(CurrentFilter());
}

// ---- reading ----------------------------------------------------------------

void TqvKLTreeUsers::Initialize(int settingsid)
{
    // Works out which commands rights, options and read-only state allow. The set is stored before
    // the base class carries on, because DisplayStatus looks in it for the deactivate command.
    TqvKLTreeUsersPopupmenuCommands cmds;
    if (!ReadOnly()) {
        if (holds(kUserRightNew) && !HasOption(klopActionDisabledNew))
            cmds.include(pmcuNew);
        if (holds(kUserRightEdit) && !HasOption(klopActionDisabledEdit))
            cmds.include(pmcuEdit);
        if (holds(kUserRightDelete) && !HasOption(klopActionDisabledDelete))
            cmds.include(pmcuDelete);
        // The administrator commands need both a system administrator's login and the option set
        // by the host.
        if (KLIsSysAdminLogin() && HasOptionExt(kloeuShowAdminMenu)) {
            cmds.include(pmcuDeactivate);
            cmds.include(pmcuAdminOpenPopupmenu);
        }
    }
    if (holds(kUserRightView) && !HasOption(klopActionDisabledPrint))
        cmds.include(pmcuPrint);
    const TConfiguration *config = KLConfiguration();
    if (holds(kUserRightExport) && !HasOption(klopActionDisabledExport) && config && config->UseExcel)
        cmds.include(pmcuExportToExcel);
    FAvailableToolbarCommands = cmds;
    // Gives each allowed command a default visibility, but only where no entry exists, so a
    // setting made earlier is kept. By default every such button is shown except Edit.
    for (int c = 0; c < int(pmcuGroupByCompanySite) + 1; ++c)
        if (cmds.contains(TqvKLTreeUsersPopupmenuCommand(c)) && !VisibleButtons.count(c))
            VisibleButtons[c] = c != pmcuEdit;
    TqvKLCustomTree::Initialize(settingsid);
}

bool TqvKLTreeUsers::Read(const QString &Guid_Nr)
{
    // The group position, session, column maps and name caches belong to one read. Anything left
    // over from the last read could attach rows to deleted nodes or show old names and rights.
    m_readGroupby.clear();
    m_readParent = nullptr;
    m_readGroupnode = nullptr;
    m_readSession.reset();
    m_fieldColumns.clear();
    m_dateColumns.clear();
    m_workgroupNames.clear();
    m_pricegroupNames.clear();
    setRootIsDecorated(fGroupBy != klgbuNone);
    // the base's text sort is skipped: the rows are sorted by their values after the read
    m_sortColumnDuringRead = SortColumn();
    // Column -1 means that the base class has no column to sort by. The real column waits in
    // m_sortColumnDuringRead until RestoreSortColumn puts it back.
    SetSortColumn(-1);
    bool ok = false;
    try {
        ok = RunReadCycle(Guid_Nr);
    } catch (...) {
        // The sort column is put back on an exception too; otherwise a failed read would leave the
        // tree without its sorting. The exception then goes on to the caller.
        RestoreSortColumn();
        throw;
    }
    RestoreSortColumn();
    m_readGroupby.clear();
    m_readParent = nullptr;
    m_readGroupnode = nullptr;
    // The session is dropped so that the next read or single update asks for the rights afresh.
    // m_textSession stays for the cell texts.
    m_readSession.reset();
    if (!ok)
        return false;
    // Only a completed read sets this flag, and ExportToFile refuses to run before that.
    m_didRead = true;
    try {
        // The total adds up the employees of login modes 0 and 4. It is a mere extra to the list,
        // so a failing count query gives 0 and does not make the read fail.
        fTotalUserCount = KLCountUsersByLoginmode(0) + KLCountUsersByLoginmode(4);
    } catch (...) {
        fTotalUserCount = 0;
    }
    // An empty tree has no row that could take the focus and report a change, so listeners are
    // told here that the former selection is gone.
    if (TotalCount() == 0)
        Q_EMIT OnSelectionChanged();
    // Groups are counted after the last row, as a group's size is not known earlier, and before
    // the status, which should see the finished tree.
    CountGroups();
    DisplayStatus();
    return true;
}

QStringList TqvKLTreeUsers::NodeTexts(const TUserRec &rec) const
{
    QStringList texts;
    texts.reserve(kUserHeaderColumnCount);
    for (int c = 0; c < kUserHeaderColumnCount; ++c)
        texts << CellText(rec, c);
    return texts;
}

QString TqvKLTreeUsers::CellText(const TUserRec &rec, int column) const
{
    // During a read the session of that read is used, afterwards the copy kept from it. Only a
    // tree that has read nothing so far gathers a new session, which would be costly for every
    // cell.
    const std::optional<TUserTreeSession> &kept = m_readSession ? m_readSession : m_textSession;
    if (kept)
        return UsersCellText(rec, column, KLIsAdminUser(rec.user_nr), *kept);
    return UsersCellText(rec, column, KLIsAdminUser(rec.user_nr), CurrentSession());
}

PVirtualNode TqvKLTreeUsers::AddNodeFromQuery(TKLADQuery &query)
{
    // The "all employees" row is added just before the first row of a read, while the tree is
    // still empty. A text filter or the own-data visibility suppresses it, as the list then no
    // longer stands for everybody.
    if (GetFirst() == nullptr && HasOptionExt(kloeuAddItemAllUsers) && fFilterText.isEmpty()
        && FVisibilitymode != klvmOwn) {
        TUserRec all;
        all.nodetype = ntuAllUsers;
        all.user_nr = kAllUsersKey;
        QStringList texts(kUserHeaderColumnCount, QString());
        const int first = std::max(0, FirstVisibleColumn());
        texts[first] = QStringLiteral("< ") + KLTranslateBusinessTerms(QStringLiteral("Alle Mitarbeiter"))
            + QStringLiteral(" >");
        PVirtualNode node = AddNode(nullptr, all.user_nr, ntuAllUsers, texts);
        // The record is copied into the node, so its own node pointer has to be set before the
        // copy is made.
        all.node = node;
        node->data = all;
    }
    return AddItem(query, m_readGroupby, m_readParent, m_readGroupnode, false);
}

// Adds or updates the employee of the current query row. In a full read the last three reference
// parameters carry the current group from row to row and the row always becomes a new node. With
// singleitem the group and the employee are first searched for in the tree, because the rest of
// the list already stands there.
PVirtualNode TqvKLTreeUsers::AddItem(TKLADQuery &query, QString &groupby, PVirtualNode &parentnode,
                                     PVirtualNode &groupnode, bool singleitem)
{
    TUserRow &row = m_readRow;
    readRow(query, m_fieldColumns, m_dateColumns, row);
    const TUserTreeSession &s = Session();
    if (fGroupBy != klgbuNone) {
        const TUserGroupKey g = UsersGroupKey(fGroupBy, row, s);
        // A single row says nothing about the groups around it, so the matching group is looked up
        // among the top-level nodes. Without this search every update would open a second group
        // with the same key.
        if (singleitem) {
            groupnode = nullptr;
            for (PVirtualNode n = GetFirstChild(nullptr); n; n = GetNextSibling(n))
                if (const PUserRec r = Rec(n); r && r->nodetype != ntuUser && r->nodetype != ntuAllUsers
                                                 && r->groupby == g.key) {
                    groupnode = n;
                    break;
                }
        }
        // In a full read a new group starts whenever the key differs from the row before. The keys
        // A, A, B give two groups, but A, B, A would give three, so the statement has to deliver
        // the rows ordered by group.
        if (!groupnode || (!singleitem && g.key != groupby)) {
            TUserRec grp;
            grp.nodetype = g.nodetype;
            grp.groupby = g.key;
            grp.groupbytext = g.caption;
            QStringList texts(kUserHeaderColumnCount, QString());
            const int first = std::max(0, FirstVisibleColumn());
            // Master groups and workgroups show a caption, the other kinds their key. CountGroups
            // sets its texts by the same choice, so both places have to be changed together.
            texts[first] = g.nodetype == ntuMastergroup ? g.caption : (g.nodetype == ntuWorkgroup ? g.caption : g.key);
            groupnode = AddNode(nullptr, g.key, g.nodetype, texts);
            grp.node = groupnode;
            groupnode->data = grp;
        }
        groupby = g.key;
        parentnode = groupnode;
    } else {
        parentnode = nullptr;
    }

    const QString key = row.text("user_nr").trimmed();
    PVirtualNode node = nullptr;
    if (singleitem) {
        for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
            if (const PUserRec r = Rec(n); r && r->nodetype == ntuUser && r->user_nr == key) {
                node = n;
                break;
            }
        if (node && NodeParent(node) != parentnode) {
            // moved to another group: a new node under it, the old one goes
            PVirtualNode oldParent = NodeParent(node);
            // The record is copied before the node is deleted, since it lives inside the node. The
            // group left behind goes too if nothing remains in it. The copied node pointer is out
            // of date at first and is corrected further down.
            TUserRec old = *Rec(node);
            DeleteNode(node);
            if (oldParent)
                DeleteEmptyParents(oldParent);
            node = AddNodeTextsOnDemand(parentnode, key, ntuUser);
            node->data = old;
        }
    }
    TUserRec fresh;
    // A known employee's record is refilled in place. A new one is built in fresh and moved into
    // its node at the end, so both cases share the code between.
    TUserRec &rec = node ? *Rec(node) : fresh;
    UsersFillRecord(rec, row);
    // The name is looked up only if the statement delivered the column. Many employees share a
    // workgroup, so each name is fetched once and kept in the map, which Read empties at its
    // start. Price groups are handled the same way.
    if (row.has("mainworkgroup_nr")) {
        if (IsGUIDEmpty(rec.MainWorkgroup_Nr)) {
            rec.MainWorkgroupname.clear();
        } else {
            auto it = m_workgroupNames.find(rec.MainWorkgroup_Nr);
            if (it == m_workgroupNames.end())
                it = m_workgroupNames.insert(rec.MainWorkgroup_Nr, KLGetWorkgroupname(rec.MainWorkgroup_Nr).trimmed());
            rec.MainWorkgroupname = *it;
        }
    }
    if (row.has("pricegroup_nr") && !rec.pricegroup_nr.isEmpty()) {
        auto it = m_pricegroupNames.find(rec.pricegroup_nr);
        if (it == m_pricegroupNames.end()) {
            QString name;
            GetPricegroupName(rec.pricegroup_nr, false, name);
            it = m_pricegroupNames.insert(rec.pricegroup_nr, name);
        }
        rec.pricegroupname = *it;
    }
    if (!rec.applicationversion.isEmpty() && CompareTextLocale(rec.applicationversion, applicationversionmax) > 0)
        applicationversionmax = rec.applicationversion;
    // With names hidden, every employee except the signed-in one gets substitute names. One random
    // letter from 0 to 25 is used for all three parts, so they match each other. The record itself
    // is overwritten, so texts made from it later can no longer show the real names.
    if (KLHideUsernames() && rec.user_nr != KLCurrentUserNr()) {
        const int letter = int(QRandomGenerator::global()->bounded(26));
        rec.username = KLGetAnonymousUsername(QStringLiteral("USER"), letter);
        rec.firstname = KLGetAnonymousUsername(QStringLiteral("Vorname"), letter);
        rec.lastname = KLGetAnonymousUsername(QStringLiteral("Nachname"), letter);
    }
    if (node) {
        // A node with texts on demand only needs a repaint, as its texts are made from the record
        // just changed. A node with stored texts would keep showing the old ones, so they are
        // written again column by column.
        if (node->textsOnDemand) {
            Model()->nodeChanged(node);
        } else {
            const QStringList texts = NodeTexts(rec);
            for (int c = 0; c < texts.size(); ++c)
                SetNodeText(node, c, texts[c]);
        }
    } else {
        // the texts are made from the record when they are shown
        node = AddNodeTextsOnDemand(parentnode, key, ntuUser);
        rec.node = node;
        node->data = std::move(fresh);
    }
    // Set for both cases, because a node that changed its group was given the record of its
    // deleted predecessor, with the old pointer in it.
    Rec(node)->node = node;
    // From here on the record is read from the node. For a new employee rec still refers to fresh,
    // whose contents have been moved away.
    const TUserRec &stored = *Rec(node);
    if (HasOption(klopCheckboxSupport)) {
        SetCheckType(node, ctCheckBox);
        // Puts the check mark back from the kept key list, so that checks survive a new read.
        // NoCheckEvent is set because this repeats an earlier choice and is not a new click.
        if (fFilterGUIDS.contains(stored.user_nr, Qt::CaseInsensitive)) {
            const bool old = NoCheckEvent;
            NoCheckEvent = true;
            SetCheckState(node, csCheckedNormal);
            NoCheckEvent = old;
        }
    }
    return node;
}

// Brings a single employee up to date without reading the whole list. The start and end signals
// are sent in every case, so listeners that wait for the end are not left hanging when the key is
// no proper GUID or no row comes back.
PVirtualNode TqvKLTreeUsers::AddUserEntry(const QString &user_nr, bool ReSort, bool ClearSelection_)
{
    Q_EMIT OnBeforeRead();
    PVirtualNode node = nullptr;
    if (KLIsGuidKeyText(user_nr)) {
        // The list's own filters apply to the single row too. An employee who no longer matches
        // them, such as one just made inactive in a list of active ones, gives no row and
        // disappears from the tree.
        const QString sql = BuildSQL(user_nr);
        const auto q = KLDBOpenSQLParams(sql, SQL_params, true);
        m_fieldColumns.clear();
        m_dateColumns.clear();
        if (q && !q->Eof()) {
            QString groupby;
            PVirtualNode parent = nullptr;
            PVirtualNode group = nullptr;
            node = AddItem(*q, groupby, parent, group, true);
        } else {
            DeleteNodeByNr(user_nr);
        }
    }
    // Sorting comes before selecting, so the tree brings the row into focus at its final position.
    if (ReSort)
        SortUsers();
    // A request to clear wins over selecting the row. Without it, the employee read becomes the
    // selected one, provided a node was found.
    if (ClearSelection_)
        ClearSelection();
    else if (node)
        SetSelectedUser_Nr(user_nr);
    m_readSession.reset();
    CountGroups();
    DisplayStatus();
    DoAfterRead();
    return node;
}

PUserRec TqvKLTreeUsers::FindByNr(const QString &user_nr) const
{
    // Returns the first employee row with this key; a group can never be returned. The search
    // walks the whole tree, and the pointer is good only until the node is removed.
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const PUserRec r = Rec(n); r && r->nodetype == ntuUser && KLSameKey(r->user_nr, user_nr))
            return r;
    return nullptr;
}

bool TqvKLTreeUsers::DeleteNodeByNr(const QString &user_nr)
{
    const PUserRec r = FindByNr(user_nr);
    if (!r || !r->node)
        return false;
    // The parent is fetched beforehand, because the record and its node pointer are gone after the
    // deletion. A group that has lost its last employee is then removed as well.
    PVirtualNode parent = NodeParent(r->node);
    DeleteNodeAndFocusNext(r->node, true);
    if (parent)
        DeleteEmptyParents(parent);
    CountGroups();
    return true;
}

// Counts the employees below each group. All counters are first set to 0, since they would
// otherwise grow with every call; then each employee adds one to its parent and to the parent's
// parent. A group with three employees shows 3, and so does an upper group that contains just this
// one.
void TqvKLTreeUsers::CountGroups()
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const PUserRec r = Rec(n); r && r->nodetype != ntuUser)
            r->totalcount = 0;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const PUserRec r = Rec(n);
        if (!r || r->nodetype != ntuUser)
            continue;
        PVirtualNode p = NodeParent(n);
        if (p) {
            if (const PUserRec pr = Rec(p))
                ++pr->totalcount;
            if (PVirtualNode gp = NodeParent(p))
                if (const PUserRec gr = Rec(gp))
                    ++gr->totalcount;
        }
    }
    // The caption belongs in the first visible column, which may have changed since the node was
    // made, so it is written again here.
    const int first = std::max(0, FirstVisibleColumn());
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const PUserRec r = Rec(n);
        if (!r || r->nodetype == ntuUser || r->nodetype == ntuAllUsers)
            continue;
        const QString caption = r->nodetype == ntuMastergroup ? r->groupbytext
                               : (r->nodetype == ntuWorkgroup ? r->groupbytext : r->groupby);
        SetNodeText(n, first, caption);
    }
    // group captions run across the row
    for (PVirtualNode n = GetFirstChild(nullptr); n; n = GetNextSibling(n))
        if (const PUserRec r = Rec(n); r && r->nodetype != ntuUser) {
            const QModelIndex index = IndexOfNode(n, 0);
            setFirstColumnSpanned(index.row(), index.parent(), true);
        }
}

// ---- sorting ----------------------------------------------------------------

namespace {

// Sorts the employees below a node and then every level beneath it. Stable sorting matters:
// employees with equal values keep their order, and group nodes, which compare as equal, stay in
// the order of the statement.
void sortChildren(TVirtualNode *node, int column, Qt::SortOrder order)
{
    auto &children = node->children;
    std::stable_sort(children.begin(), children.end(),
                     [column, order](const std::unique_ptr<TVirtualNode> &a, const std::unique_ptr<TVirtualNode> &b) {
                         const TUserRec *ra = std::any_cast<TUserRec>(&a->data);
                         const TUserRec *rb = std::any_cast<TUserRec>(&b->data);
                         // the all-employees node stays first in both directions
                         const bool allA = ra && ra->nodetype == ntuAllUsers;
                         const bool allB = rb && rb->nodetype == ntuAllUsers;
                         // When one of the two is the all-employees row, the column and direction
                         // are not looked at. The answer is false if both are, since a comparison
                         // must never put an element before its equal.
                         if (allA || allB)
                             return allA && !allB;
                         if (!ra || !rb || ra->nodetype != ntuUser || rb->nodetype != ntuUser)
                             return false;   // group nodes keep the order of the statement
                         const int r = UsersCompare(*ra, *rb, column);
                         // Descending order tests for greater instead of negating the ascending
                         // test. A negated test would be true for equal values in both directions,
                         // which std::stable_sort does not allow.
                         return order == Qt::AscendingOrder ? r < 0 : r > 0;
                     });
    int position = 0;
    for (auto &c : children) {
        // Each node stores its place among its siblings, so the numbers have to be renewed after
        // the list has been reordered.
        c->position = position++;
        sortChildren(c.get(), column, order);
    }
}

} // namespace

void TqvKLTreeUsers::RestoreSortColumn()
{
    // The value -2 says that nothing is waiting to be restored; -1 could not be used for this, as
    // it is a possible sort column. So the method may be called twice, first by SortUsers inside
    // the read and again by Read, without harm.
    if (m_sortColumnDuringRead == -2)
        return;
    SetSortColumn(m_sortColumnDuringRead);
    m_sortColumnDuringRead = -2;
}

void TqvKLTreeUsers::SortUsers()
{
    // During a read the tree's sort column is still -1, so the real one has to be put back before
    // it is used as the sort key.
    RestoreSortColumn();
    // The nodes are moved directly in their parents' lists, without a notice to the view for each
    // move. The bulk load encloses the whole change.
    BeginBulkLoad();
    sortChildren(Model()->root(), SortColumn(), SortDirection());
    EndBulkLoad();
}

void TqvKLTreeUsers::HeaderClick(int column)
{
    if (column < 0 || column >= ColumnCount() || !(ColumnOptions(column) & coAllowClick))
        return;
    // A click on the current sort column turns the direction round; a click on another one changes
    // the column and keeps the direction.
    if (column == SortColumn())
        SetSortDirection(SortDirection() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    else
        SetSortColumn(column);
    // The key is remembered before sorting and selected again afterwards, so the same employee
    // stays in focus at the new position. Finally the choice is written to the user's settings.
    const QString key = SelectedUser_Nr();
    SortUsers();
    SetSelectedUser_Nr(key);
    WriteUserparams(QString(), 0);
}

void TqvKLTreeUsers::SelectKeyAfterRead(const QString &guid_nr)
{
    // Sorting has to come first, otherwise SelectFirstNode would pick the first row of the
    // statement and not the first one on the screen.
    SortUsers();
    if (HasOption(klopDontSelectNodeAfterRead))
        return;
    if (!guid_nr.isEmpty())
        SetSelectedUser_Nr(guid_nr);
    // Takes effect when no key was asked for or the key is not in the list, so that a filled list
    // does not end up without a focused row.
    if (!FocusedNode())
        SelectFirstNode();
}

void TqvKLTreeUsers::SaveExpansionState(QStringList &list)
{
    list.clear();
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        if (!n->hasChildren() || !Expanded(n))
            continue;
        // Groups are remembered by key, because the nodes themselves are replaced by the next
        // read. A node without a group key is remembered by its node key.
        const PUserRec r = Rec(n);
        if (r && !r->groupby.isEmpty())
            list << r->groupby;
        else if (!NodeKey(n).isEmpty())
            list << NodeKey(n);
    }
}

void TqvKLTreeUsers::RestoreExpansionState(const QStringList &list)
{
    // An empty list means that the caller has no state of its own, and the stored one is used.
    // Groups that no longer exist are passed over, and nodes missing from the list are not
    // collapsed.
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const PUserRec r = Rec(n);
        if ((r && !r->groupby.isEmpty() && keys.contains(r->groupby)) || keys.contains(NodeKey(n)))
            SetExpanded(n, true);
    }
}

// ---- selection, checks, keys --------------------------------------------------

void TqvKLTreeUsers::UpdateSelectedUser()
{
    // Focus and selection changes both lead here. The flag stops the method when the tree itself
    // is causing the change, and keeps the steps below from calling it again.
    if (NoEvents)
        return;
    const bool old = NoEvents;
    NoEvents = true;
    PVirtualNode node = FocusedNode();
    if (node && Rec(node) && Rec(node)->nodetype == ntuAllUsers) {
        // The all-employees row stands for everybody, so choosing it takes away the individual
        // checks and empties the key list. NoCheckEvent keeps each cleared box from being handled
        // as a click.
        for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
            if (n->checkState != csUncheckedNormal && n->checkType != ctNone) {
                NoCheckEvent = true;
                SetCheckState(n, csUncheckedNormal);
                NoCheckEvent = false;
            }
        fFilterGUIDS.clear();
    }
    // When the focus is lost, the last key is kept unless the host allows an empty selection.
    // Clicking into the empty part of the list thus does not discard the chosen employee.
    if (node)
        fSelectedUser_Nr = SelectedUser_Nr();
    else if (HasOption(klopAllowEmptySelection))
        fSelectedUser_Nr.clear();
    NoEvents = old;
    if (!node && HasOptionExt(kloeuMultiSelect))
        Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

void TqvKLTreeUsers::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    // Called from here and from selectionChanged, because with multiple selection the selected
    // rows can change while the focus stays on the same row.
    UpdateSelectedUser();
}

void TqvKLTreeUsers::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    TqvKLCustomTree::selectionChanged(selected, deselected);
    UpdateSelectedUser();
}

void TqvKLTreeUsers::DoChecked(PVirtualNode node)
{
    const PUserRec r = Rec(node);
    if (r && r->nodetype == ntuUser) {
        const bool checked = node->checkState == csCheckedNormal || node->checkState == csCheckedPressed;
        if (checked) {
            // Keeps the key list in line with the check boxes; filters and CheckedListUser_Nr read
            // the list and not the boxes. The test avoids a second entry when AddItem or a
            // listener has already caused one.
            if (!fFilterGUIDS.contains(r->user_nr, Qt::CaseInsensitive))
                fFilterGUIDS << r->user_nr;
            // A checked row also becomes the focused one. NoEvents holds back UpdateSelectedUser
            // during this, and it is put back before the test that decides whether OnAfterChecked
            // is sent.
            const bool old = NoEvents;
            NoEvents = true;
            SetFocusedNode(node);
            SetSelected(node, true);
            NoEvents = old;
        } else {
            fFilterGUIDS.removeAll(r->user_nr);
        }
    }
    if (!NoEvents)
        Q_EMIT OnAfterChecked();
}

void TqvKLTreeUsers::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+R adds a reminder. The key is accepted even when the command is not available, so it
    // does not fall through to another meaning in the base class.
    if (event->key() == Qt::Key_R && event->modifiers() == Qt::ControlModifier) {
        if (!ReadOnly() && CheckEnabled(pmcuReminderAdd))
            ExecutePopupmenuCommand(pmcuReminderAdd, QString(), QString());
        event->accept();
        return;
    }
    TqvKLCustomTree::keyPressEvent(event);
}

void TqvKLTreeUsers::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const PUserRec r = Rec(NodeOfIndex(index));
    // Only employee rows open the editor. A double click on a group or on the empty area goes to
    // the base class.
    if (r && r->nodetype == ntuUser) {
        ExecutePopupmenuCommand(pmcuEdit, QString(), QString());
        event->accept();
        return;
    }
    TqvKLCustomTree::mouseDoubleClickEvent(event);
}

void TqvKLTreeUsers::startDrag(Qt::DropActions supportedActions)
{
    const PUserRec r = SelectedData();
    // Dragging needs an employee row and a host whose OnDragAllowed agrees. Without that callback
    // no drag starts, even though dragging is switched on in the constructor.
    if (!r || r->nodetype != ntuUser || !OnDragAllowed || !OnDragAllowed(this))
        return;
    TqvKLCustomTree::startDrag(supportedActions);
}

bool TqvKLTreeUsers::AcceptsDrop(const QObject *source, const TUserRec *target)
{
    // A drop counts only if it comes from an employee tree and lands on a workgroup or
    // rights-group node. A null source or target gives false, so callers can pass a cast or a
    // lookup unchecked.
    return qobject_cast<const TqvKLTreeUsers *>(source) && target
        && (target->nodetype == ntuWorkgroup || target->nodetype == ntuUsergroup);
}

void TqvKLTreeUsers::dragEnterEvent(QDragEnterEvent *event)
{
    // Every employee tree is let in here, whatever lies under the pointer, because Qt sends no
    // move events to a widget that refused the entry. dragMoveEvent then decides row by row.
    if (qobject_cast<const TqvKLTreeUsers *>(event->source()))
        event->acceptProposedAction();
    else
        TqvKLCustomTree::dragEnterEvent(event);
}

void TqvKLTreeUsers::dragMoveEvent(QDragMoveEvent *event)
{
    const PUserRec target = Rec(NodeOfIndex(indexAt(event->position().toPoint())));
    if (AcceptsDrop(event->source(), target))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeUsers::dropEvent(QDropEvent *event)
{
    PVirtualNode target = NodeOfIndex(indexAt(event->position().toPoint()));
    auto *source = qobject_cast<TqvKLTreeUsers *>(event->source());
    // The target is tested again at the moment of dropping. The tree changes nothing itself: it
    // passes source and target node to the host, which carries out the assignment.
    if (!AcceptsDrop(source, Rec(target))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (OnDragDrop)
        OnDragDrop(source, target);
}

void TqvKLTreeUsers::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                 const QString &, const TKLItemChangedReceiver *)
{
    if (itemtype != klitUser || itemstate == klicsHandled || !IsInitialized())
        return;
    // A tree that is hidden, or that lies in a hidden parent, ignores the notice, which saves
    // queries for lists nobody is looking at.
    for (QWidget *w = this; w; w = w->parentWidget())
        if (!w->isVisible())
            return;
    switch (itemstate) {
    // The selected key is fetched before the read clears the tree, so the same employee can be
    // selected again afterwards.
    case klicsRereadList: Read(SelectedUser_Nr()); break;
    case klicsGoto:
        ClearSelection();
        SetSelectedUser_Nr(guid_nr);
        break;
    case klicsDelete: DeleteNodeByNr(guid_nr); break;
    case klicsDisplayStatus: DisplayStatus(); break;
    default:
        // All other states reread the one employee and sort the list. AddUserEntry removes the row
        // if the employee no longer fits the filter.
        AddUserEntry(guid_nr, true, itemstate != klicsUpdateAndKeepSelection);
        if (itemstate == klicsUpdateAndSelect)
            SetSelectedUser_Nr(guid_nr);
        break;
    }
}

// ---- deleting -----------------------------------------------------------------

bool TqvKLTreeUsers::DeleteByNr(const QString &user_nr, bool ask)
{
    // Only an employee present in the tree can be deleted here, since the name shown to the user
    // is put together from the row's record.
    const PUserRec r = FindByNr(user_nr);
    if (!r || r->user_nr.isEmpty())
        return false;
    const QString name = KLBuildUsername(r->firstname, r->lastname, r->title, r->nickname, r->persnr, r->user_nr, false, false);
    const TUserDeleteResult result = DeleteUserWithRecords(window(), r->user_nr, name, ask);
    // The node goes only after the records have really been deleted; a refusal or a cancelled
    // question leaves the row in place. It is looked up again by key, because the record pointer
    // from before the dialog may no longer be valid.
    if (result == TUserDeleteResult::Deleted)
        DeleteNodeByNr(user_nr);
    CountGroups();
    DisplayStatus();
    return result == TUserDeleteResult::Deleted;
}

bool TqvKLTreeUsers::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedUser_Nr(), ask);
}

// ---- actions ----------------------------------------------------------------

bool TqvKLTreeUsers::ExecuteActionNew(QString &guid_nr)
{
    // Right and option are tested again here, as the command can also be called without the button
    // that DisplayStatus hides.
    if (!holds(kUserRightNew) || HasOption(klopActionDisabledNew))
        return false;
    guid_nr.clear();
    bool reread = false;
    // The tree creates nothing itself. The host's handler does, and hands back the new key and
    // whether the list is to be read again; without a handler the result is false.
    if (OnActionNewClicked)
        OnActionNewClicked(this, guid_nr, reread);
    if (reread)
        Read(guid_nr);
    return reread;
}

bool TqvKLTreeUsers::ExecuteActionEdit(const QString &guid_nr)
{
    if (!holds(kUserRightView) || HasOption(klopActionDisabledEdit))
        return false;
    // An empty key stands for the current selection. The handler decides whether a reread follows,
    // which then selects the same key again.
    QString key = guid_nr.isEmpty() ? SelectedUser_Nr() : guid_nr;
    bool reread = false;
    if (OnActionEditClicked)
        OnActionEditClicked(this, key, reread);
    if (reread)
        Read(key);
    return reread;
}

bool TqvKLTreeUsers::ExecuteActionDelete(const QString &guid_nr)
{
    if (!holds(kUserRightDelete) || HasOption(klopActionDisabledDelete))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedUser_Nr() : guid_nr;
    // A handler set by the host replaces the built-in deletion completely. After it the list is
    // read without a key to select, since the deleted one no longer exists.
    if (OnActionDeleteClicked) {
        bool reread = false;
        OnActionDeleteClicked(this, key, reread);
        if (reread)
            Read(QString());
        return reread;
    }
    return DeleteSelected(true);
}

bool TqvKLTreeUsers::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    QString key = guid_nr.isEmpty() ? SelectedUser_Nr() : guid_nr;
    if (OnActionPrintClicked) {
        bool reread = false;
        OnActionPrintClicked(this, key, reread);
        return true;
    }
    return Print(key, true);
}

bool TqvKLTreeUsers::Print(const QString &, bool)
{
    return true;
}

bool TqvKLTreeUsers::ExportToFile(TKLExportmode mode, QString &filename, bool)
{
    // the rights the export command is offered with, checked again when it runs
    if (!m_didRead || !KLHasRight(kUserRightView) || !KLHasRight(kUserRightExport))
        return false;
    // the listed keys, read again with the list's statement
    QStringList keys;
    {
        // The list is read again with its current filters instead of walking the nodes, so the
        // export reflects the database at this moment. The block ends before the export query is
        // opened, which releases this query first.
        const QString sql = BuildSQL(QString());
        const auto q = KLDBOpenSQLParams(sql, SQL_params, true);
        if (!q)
            return false;
        while (!q->Eof()) {
            const QString key = q->FieldByName(QStringLiteral("user_nr")).AsString().trimmed();
            // The same employee can come up in several rows, for instance under several groups,
            // but is exported only once.
            if (!keys.contains(key))
                keys << key;
            q->Next();
        }
    }
    // The export has its own statement, limited to the keys collected above, so its columns do not
    // depend on those shown in the tree.
    const TUserTreeSQL exportSql = UsersExportSQL(keys);
    switch (mode) {
    case exCSV: {
        const auto q = KLDBOpenSQLParams(exportSql.sql, exportSql.params, true);
        return q && ExportDatasetToCSV(window(), *q, QStringLiteral("users"), filename, QStringLiteral(","), true,
                                       false, !filename.isEmpty());
    }
    case exXML:
        return KLXMLExportTableToFile(window(), QStringLiteral("users"), UsersExportXMLText(keys), filename, false, {},
                                      QString(), filename.isEmpty(), false, false);
    case exExcel: {
        TKLExportOptions options;
        options.exporttitle = QStringLiteral("Mitarbeiter");
        options.exportfilename = QStringLiteral("Mitarbeiter");
        options.exportobject = kleoUsers;
        options.exporttype = kletExcel;
        options.SettingsGUID = TreeGUID();
        // Each entry names a field of the export statement, its caption, type and column width. A
        // field name has to match a column that UsersExportSQL delivers.
        const struct {
            const char *field, *caption;
            TKLEXFieldtype type;
            int width;
        } cols[] = {{"date_created", "Erstellungsdatum", klftDate, 10}, {"persnr", "Pers.Nr.", klftInteger, 6},
                    {"firstname", "Vorname", klftAuto, 10},            {"lastname", "Nachname", klftAuto, 20},
                    {"shortcut", "Benutzername", klftAuto, 14},         {"nickname", "Kurzname", klftAuto, 10},
                    {"title", "Titel", klftAuto, 10},                   {"email", "E-Mail", klftAuto, 15},
                    {"admin", "Admin", klftBoolean, 6},                 {"active", "Aktiv", klftBoolean, 4},
                    {"securitylevel", "Sicherh.", klftInteger, 6},      {"costcenter", "Kostenstelle", klftAuto, 12},
                    {"groupname", "Hauptarbeitsgruppe", klftAuto, 20}};
        for (const auto &c : cols)
            options.AddColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.caption), true, false, c.width, c.type);
        // The dialog may change the options, and cancelling it ends the export before the data is
        // read.
        if (!ShowExportOptions(window(), options, TreeGUID()))
            return false;
        const auto q = KLDBOpenSQLParams(exportSql.sql, exportSql.params, true);
        return q && ExportDatasetWithOptions(window(), QStringLiteral("Mitarbeiter"), options, filename, false, q.get());
    }
    case exClipboard: break;
    }
    return false;
}

// ---- header, toolbar, status, parameters ------------------------------------

void TqvKLTreeUsers::CreateHeader()
{
    TqvKLCustomTree::CreateHeader();
    // While the flag is set, HeaderColumnChange does not read the list. Otherwise building the
    // header could start a query for a column that is only being set up.
    CreatingHeader = true;
    SetOptionsExt(fOptionsExt);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The position in this table is the column number used everywhere else, in the uhc constants,
    // in UserColumnOfHeader and in CellText. A new column therefore needs its entry at the same
    // position in all of them.
    const struct {
        const char *caption;
        int width, minw, maxw;
        Qt::Alignment align;
    } cols[kUserHeaderColumnCount] = {
        {"Pers.Nr.", 75, 50, 100, left},         {"Nachname", 120, 50, -1, left},
        {"Vorname", 100, 50, -1, left},          {"Benutzername", 120, 50, -1, left},
        {"Admin", 50, 50, 70, centre},           {"Aktiv", 50, 50, 70, centre},
        {"Kostenstelle", 90, 50, -1, left},      {"Eingeloggt", 110, 50, -1, centre},
        {"Letzter Login", 110, 50, -1, left},    {"Sicherh.", 70, 50, -1, left},
        {"Anmeldemodus", 120, 50, -1, left},     {"Arbeitsstunden/Tag", 130, 50, -1, right},
        {"Planstunden/Tag", 120, 50, -1, right}, {"Arbeitstage/Woche", 120, 50, -1, right},
        {"E-Mail", 200, 50, -1, left},           {"Hauptarbeitsgruppe", 150, 50, -1, left},
        {"Zusatzmodule", 150, 50, -1, left},     {"Programmversion", 100, 50, -1, left},
        {"Titel", 50, 30, -1, left},             {"Kurzname", 60, 30, -1, left},
        {"Erstellt", 80, 40, 120, left},         {"Preisgruppe", 100, 30, -1, left},
        {"Zugriffsmodus", 140, 50, -1, left},    {"Stempelkarte", 100, 50, -1, left}};
    const bool prices = IsPricetablesActive();
    for (int c = 0; c < kUserHeaderColumnCount; ++c) {
        bool visible = fColumnsAvailable.contains(UserColumnOfHeader(c));
        // The price group needs active price tables as well as its place in the set. The column is
        // still added, so the numbers of the columns after it do not shift.
        if (c == uhcPricegroup)
            visible = visible && prices;
        AddColumn(QString::fromUtf8(cols[c].caption), cols[c].width, cols[c].minw, cols[c].maxw, visible,
                  cols[c].align);
    }
    CreatingHeader = false;
    DisplayStatus();
}

void TqvKLTreeUsers::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    const TUserTreeSession s = CurrentSession();
    // Takes columns out of the header menu that have no meaning in the current setup. The hours
    // and days columns are hidden in the opposite case to the card number: they go when working
    // times are available, the card number when they are not.
    if ((column == uhcMainWorkgroup && !s.visibility.workgroupModeActive)
        || (column == uhcCardnumber && !s.userHasWorktime) || (column == uhcPricegroup && !s.pricetablesActive)
        || ((column == uhcHoursPerDay || column == uhcPlannedHoursPerDay || column == uhcDaysPerWeek)
            && s.userHasWorktime))
        cmd = apHidden;
}

void TqvKLTreeUsers::HeaderColumnChange(QObject *Sender, int column, bool visible)
{
    TqvKLCustomTree::HeaderColumnChange(Sender, column, visible);
    if (column >= 0 && column < kUserHeaderColumnCount) {
        if (visible)
            fColumnsAvailable.include(UserColumnOfHeader(column));
        else
            fColumnsAvailable.exclude(UserColumnOfHeader(column));
    }
    // The statement asks for data according to the visible columns, so a newly shown column stays
    // empty until the list is read again. During header building and before initialisation no read
    // is started.
    if (!CreatingHeader && IsInitialized())
        Read(SelectedUser_Nr());
}

bool TqvKLTreeUsers::ReadUserparams(int configid)
{
    const bool ok = TqvKLCustomTree::ReadUserparams(configid);
    const QString sect = UserparamsSection(configid);
    // The stored number is clamped before it is turned into an enum value, so a damaged or foreign
    // setting cannot produce an undefined one: 12 becomes 8 and -3 becomes 0. A missing setting
    // gives 0 here and 1 for the employment filter.
    fGroupBy = TqvKLTreeUsersGroupBy(qBound(0, KLReadUserParam(sect, QStringLiteral("GroupBy"), 0).toInt(), 8));
    fFilterState =
        TqvKLTreeUsersFilterState(qBound(0, KLReadUserParam(sect, QStringLiteral("FilterState"), 0).toInt(), 2));
    FFilterEmployment = TqvKLTreeUsersFilterEmployment(
        qBound(0, KLReadUserParam(sect, QStringLiteral("FilterEmployment"), 1).toInt(), 3));
    const TUserTreeSession s = CurrentSession();
    // Removes a column from the set and hides it if the header already has it. If the header is
    // built later, CreateHeader finds the column missing from the set and adds it as invisible.
    const auto drop = [this](int column, TqvKLTreeUsersColumn bit) {
        fColumnsAvailable.exclude(bit);
        if (column < ColumnCount())
            HideColumn(column);
    };
    if (!s.visibility.workgroupModeActive)
        drop(uhcMainWorkgroup, klcoluMainWorkgroup);
    if (!s.pricetablesActive)
        fColumnsAvailable.exclude(klcoluPricegroup);
    // The same three columns are left out of the header menu by pmAddHeaderPopupItem, so the user
    // cannot bring them back there.
    if (s.userHasWorktime) {
        drop(uhcHoursPerDay, klcoluHoursPerDay);
        drop(uhcPlannedHoursPerDay, klcoluPlannedHoursPerDay);
        drop(uhcDaysPerWeek, klcoluDaysPerWeek);
    }
    Q_EMIT OnAfterReadUserparams();
    return ok;
}

bool TqvKLTreeUsers::WriteUserparams(const QString &settingsname, int configid)
{
    const bool ok = TqvKLCustomTree::WriteUserparams(settingsname, configid);
    const QString sect = UserparamsSection(configid);
    // Names and section have to agree with ReadUserparams. The values are stored as plain numbers,
    // so changing the order of the enums would give saved settings another meaning.
    KLWriteUserParam(sect, QStringLiteral("GroupBy"), int(fGroupBy));
    KLWriteUserParam(sect, QStringLiteral("FilterState"), int(fFilterState));
    KLWriteUserParam(sect, QStringLiteral("FilterEmployment"), int(FFilterEmployment));
    return ok;
}

void TqvKLTreeUsers::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    const auto popup = [this](QObject *sender) {
        if (auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender)) {
            // The print button has its own menu builder; every other dropdown is filled according
            // to its tag.
            if (menu->Tag == pmcuPrint)
                PrintViewMenuPopup(menu);
            else
                ToolbarDropdownPopup(menu, menu->Tag);
        }
    };
    const bool rightsLoaded = KLUserRightsLoaded();
    // While the rights are not loaded yet, the buttons are created as if allowed. DisplayStatus
    // later asks for the actual rights and sets the visibility accordingly.
    const auto may = [rightsLoaded](QLatin1StringView right) { return !rightsLoaded || holds(right); };
    // in visible order
    KLCreateToolbutton(tb, QStringLiteral("Neuer Mitarbeiter"), pmcuNew, 0, QStringLiteral("Neuer Mitarbeiter"),
                       may(kUserRightNew) && !HasOption(klopActionDisabledNew) && !ReadOnly(), click, tbsButton, {},
                       nullptr, false, true);
    KLCreateToolbutton(tb, QStringLiteral("&Löschen"), pmcuDelete, 1, QStringLiteral("Mitarbeiter löschen"),
                       may(kUserRightDelete) && !HasOption(klopActionDisabledDelete) && !ReadOnly(), click, tbsButton,
                       {}, nullptr, false, true);
    KLCreateToolbutton(tb, QStringLiteral("&Bearbeiten"), pmcuEdit, 2, QStringLiteral("Mitarbeiter bearbeiten"),
                       may(kUserRightEdit) && !HasOption(klopActionDisabledEdit) && !ReadOnly(), click, tbsButton, {},
                       nullptr, false, true);
    KLCreateToolbutton(tb, QStringLiteral("&Drucken"), pmcuPrint, 3, QStringLiteral("Mitarbeiterliste drucken"),
                       !HasOption(klopActionDisabledPrint), click,
                       HasOption(klopCreatePopupmenuToolbarConfig) ? tbsDropDown : tbsButton, popup, nullptr, true,
                       true);
    const TConfiguration *config = KLConfiguration();
    KLAddToolbarSeparator(tb, QStringLiteral("sepExport"), true);
    KLCreateToolbutton(tb, QStringLiteral("Export"), pmcuExportToExcel, 70, QStringLiteral("Export nach Excel"),
                       holds(kUserRightExport) && config && config->UseExcel, click, tbsButton, {}, nullptr, false,
                       true);
    KLAddToolbarSeparator(tb, QStringLiteral("sepDeactivate"), true);
    KLCreateToolbutton(tb, QStringLiteral("Deaktivieren"), pmcuDeactivate, 132,
                       QStringLiteral("Mitarbeiterkonto deaktivieren"), true, click, tbsButton, {}, nullptr, false,
                       true);
    KLAddToolbarSeparator(tb, QStringLiteral("sepAdmin"), true);
    KLCreateToolbutton(tb, QStringLiteral("Administrator"), pmcuAdminOpenPopupmenu, 82,
                       QStringLiteral("Fernsteuerungsbefehl ausführen"), false, click, tbsDropDown, popup, nullptr,
                       false, true);
    KLAddToolbarSeparator(tb, QStringLiteral("sepCollapse"), true);
    KLCreateToolbutton(tb, QStringLiteral("Auf"), pmcuExpandAll, 67, QStringLiteral("Alles aufklappen"), false, click,
                       tbsButton, {}, nullptr, false, true);
    KLCreateToolbutton(tb, QStringLiteral("Zu"), pmcuCollapseAll, 66, QStringLiteral("Alles zuklappen"), false, click,
                       tbsButton, {}, nullptr, false, true);
    // Without a separate filter toolbar the grouping button goes into the main one. DisplayStatus
    // makes the same choice, so it finds the button in either place.
    QToolBar *ftb = ToolbarFilter() ? ToolbarFilter() : tb;
    KLAddToolbarSeparator(ftb, QStringLiteral("sepFilter"), true);
    KLCreateToolbutton(ftb, QStringLiteral("&Gruppierung"), pmcuGroupByOpenPopupmenu, 65,
                       QStringLiteral("Gruppierung ändern"), true, click, tbsDropDown, popup, nullptr, true, true);
    DisplayStatus();
}

void TqvKLTreeUsers::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    // Tags outside the command range belong to the base class. The cast also gives null for a
    // sender that is not one of the extended buttons, and this goes to the base class too.
    if (!button || button->Tag < 0 || button->Tag > int(pmcuGroupByCompanySite)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    ExecutePopupmenuCommand(button->Tag, QString(), QString());
}

void TqvKLTreeUsers::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized())
        return;
    // Hidden names make the list read-only. The flag is only set here and not taken back, and it
    // comes before the button states below, which ask for ReadOnly.
    if (KLHideUsernames())
        FReadOnly = true;
    setRootIsDecorated(fGroupBy != klgbuNone);
    QToolBar *tb = Toolbar();
    QToolBar *ftb = ToolbarFilter() ? ToolbarFilter() : tb;
    if (!tb)
        return;
    // If both names refer to the same toolbar, its buttons are simply visited twice with the same
    // result.
    for (QToolBar *t : {tb, ftb})
        for (TToolbuttonExtended *b : KLToolbarButtons(t))
            if (b->Tag >= 0 && b->Tag <= int(pmcuGroupByCompanySite))
                b->setEnabled(CheckEnabled(b->Tag));
    if (TToolbuttonExtended *g = GetToolbuttonByTag(ftb, pmcuGroupByOpenPopupmenu)) {
        // The grouping button tells the current state by picture and caption: image 106 while a
        // grouping is active, 65 without one.
        g->ImageIndex = fGroupBy != klgbuNone ? 106 : 65;
        SetToolbuttonImageIndex(ftb, pmcuGroupByOpenPopupmenu, g->ImageIndex);
        g->setText(UsersGroupByCaption(fGroupBy));
    }
    // Expanding and collapsing make sense only if there are groups with children, so the two
    // buttons and their separator appear and disappear together.
    const bool collapse = RootNodesHaveChildren();
    SetToolbuttonVisibleByTag(tb, pmcuCollapseAll, collapse);
    SetToolbuttonVisibleByTag(tb, pmcuExpandAll, collapse);
    SetSeparatorVisible(tb, QStringLiteral("sepCollapse"), collapse);
    const bool admin = KLIsSysAdminLogin() && HasOptionExt(kloeuShowAdminMenu);
    SetToolbuttonVisibleByTag(tb, pmcuAdminOpenPopupmenu, admin);
    SetSeparatorVisible(tb, QStringLiteral("sepAdmin"), admin);
    SetToolbuttonVisibleByTag(tb, pmcuDeactivate, FAvailableToolbarCommands.contains(pmcuDeactivate));
    SetSeparatorVisible(tb, QStringLiteral("sepDeactivate"), FAvailableToolbarCommands.contains(pmcuDeactivate));
    const TConfiguration *config = KLConfiguration();
    const bool exportOn = holds(kUserRightExport) && config && config->UseExcel && !HasOption(klopActionDisabledExport);
    SetToolbuttonVisibleByTag(tb, pmcuExportToExcel, exportOn);
    SetSeparatorVisible(tb, QStringLiteral("sepExport"), exportOn);
    SetToolbuttonVisibleByTag(tb, pmcuNew, holds(kUserRightNew) && !HasOption(klopActionDisabledNew) && !ReadOnly());
    SetToolbuttonVisibleByTag(tb, pmcuEdit, holds(kUserRightEdit) && !HasOption(klopActionDisabledEdit) && !ReadOnly());
    SetToolbuttonVisibleByTag(tb, pmcuDelete,
                              holds(kUserRightDelete) && !HasOption(klopActionDisabledDelete) && !ReadOnly());
    SetToolbuttonVisibleByTag(tb, pmcuPrint, holds(kUserRightView) && !HasOption(klopActionDisabledPrint));
    // Separators are tidied after all buttons have their visibility, because only then is it known
    // which of them have nothing left to separate.
    TidyToolbarSeparators(tb);
    if (ftb != tb)
        TidyToolbarSeparators(ftb);
    // Applied last, since the lines above set the visibility by rights and options and would
    // overwrite it.
    ApplyVisibleButtons();
}

// Nothing is stored in the node for its look, because TUserTreeDelegate works out colours and
// marks from the record each time a cell is painted.
void TqvKLTreeUsers::ApplyNodeLook(PVirtualNode)
{
}

} // namespace kl
