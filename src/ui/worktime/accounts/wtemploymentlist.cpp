/*
 * Shows employment records in a tree, either flat or under one level of group rows, together with
 * its toolbar, menus, printing and stored settings. BuildSQL turns the filter fields into a
 * statement, FillRecord makes a node from each query row and keeps the record in the node's data,
 * and the other methods get at it through Rec, which can return null. Toolbar and menu commands
 * meet in ExecutePopupmenuCommand, which collects whether the list has to be read again. What is
 * enabled or visible is decided from one CommandState snapshot, and DisplayStatus has to run after
 * a change so that the buttons follow it.
 */
#include "wtemploymentlist.h"

#include "wtemploymentedit.h"
#include "wtovertimeshared.h"

#include "wtlistshared.h"
#include "wtstampsui.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_dateinputdialogs.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_pickerregistry.h"
#include "kl_reportdata.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kl_treevisibility.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "kluserparams.h"
#include "lookups.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timetexts.h"
#include "usernames.h"
#include "workgroupmode.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtovertimeaccounts.h"
#include "wtrights.h"
#include "wtvacationaccounts.h"

#include <QHelpEvent>
#include <QToolBar>

namespace kl {

namespace {

// The command ids handed to the shared toolbar and command code. CreateToolbar,
// ExecutePopupmenuCommand and DisplayStatus all pass this same table, so a button is created, run
// and shown or hidden under one id. The entries are matched by position, so the order must follow
// the struct.
const TqvWTCommandList::TWTCommonCommands kEmploymentListCommands{
    pmcemNew,         pmcemEdit, pmcemDelete, pmcemPrint, pmcemRefresh, pmcemExpandAll,
    pmcemCollapseAll, {},        {pmcemFilterDateOpenPopupmenu, pmcemGroupByOpenPopupmenu}};

// What a row keeps: the record and its place in the read, which decides
// between rows the sort column finds equal.
struct TWTEmploymentNode {
    TEmploymentRec rec;
    int readorder = 0;
};

// Gives null for a null node and also for a node whose data does not hold a TWTEmploymentNode,
// because the pointer form of any_cast returns null on a type mismatch instead of throwing.
// FillRecord attaches the data after AddNode, so a freshly added node is in that state for a
// moment. The const_cast is there because any_cast on a const any would give a pointer to const.
TWTEmploymentNode *nodeData(const TVirtualNode *node)
{
    return node ? std::any_cast<TWTEmploymentNode>(&const_cast<TVirtualNode *>(node)->data) : nullptr;
}

// Accepts null. Group rows fail on the node type, and an employment without a key fails too, so a
// caller that passes this test may use employment_nr for lookups and commands.
bool isEntry(const TEmploymentRec *rec)
{
    return rec && rec->Nodetype == ntemEmployment && !rec->employment_nr.isEmpty();
}

bool isEntryNode(const TVirtualNode *node)
{
    return isEntry(TqvWTTreeEmployments::Rec(node));
}

// Built once on first use and then shared, so whoever needs to add to the texts must work on a
// copy, as CreateToolbar does. The positional texts run new, delete, edit, print, which is not the
// order of the command table above.
const TqvWTCommandList::TWTCommonButtons &employmentListButtonTexts()
{
    static const TqvWTCommandList::TWTCommonButtons texts = [] {
        TqvWTCommandList::TWTCommonButtons t{
            QStringLiteral("Neue Beschäftigung anlegen"), QStringLiteral("Beschäftigung löschen"),
            QStringLiteral("Beschäftigung bearbeiten"), QStringLiteral("Beschäftigungen drucken")};
        t.captionNew = QStringLiteral("&Neu");
        t.captionDelete = QStringLiteral("&Löschen");
        t.captionEdit = QStringLiteral("&Bearbeiten");
        t.captionPrint = QStringLiteral("Liste &drucken");
        return t;
    }();
    return texts;
}

const QColor kActiveTint(0x99, 0xCC, 0x00);
const QColor kCornerMark(0xDD, 0xAC, 0xAC);

// Group rows bold navy with their number of rows in grey; the active
// employment tinted green in the date column with a corner mark; a comment
// the hidden comment column cannot show marked on the employee; a checked
// row on its lavender gradient; the hint names the active employment and
// shows the comment.
class TWTEmploymentDelegate : public TKLTreeDelegate {
public:
    explicit TWTEmploymentDelegate(TqvWTTreeEmployments *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // Group rows alone get a special look. An employment row returns the default look, since its
    // marks are painted in paint.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        Q_UNUSED(selected);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const PEmploymentRec rec = TqvWTTreeEmployments::Rec(node);
        if (!rec || rec->Nodetype == ntemEmployment)
            return {};
        return WTGroupRowLook(*m_tree, index, node);
    }

    // The order of the layers matters: the gradient of a checked row goes below the cell, the base
    // class then draws the text, and the tint and corner marks come last. Drawn before the base
    // class, the marks could be covered by the cell's own painting.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const PEmploymentRec rec = TqvWTTreeEmployments::Rec(node);
        if (!rec) {
            TKLTreeDelegate::paint(painter, option, index);
            return;
        }
        WTPaintCheckedRow(*painter, option.rect, node);
        TKLTreeDelegate::paint(painter, option, index);
        const bool group = rec->Nodetype != ntemEmployment;
        TWTPainterMarkCanvas canvas(*painter);
        // Activity is judged against today at each repaint, so a row loses or gains its tint when
        // the day changes, without a new read.
        if (index.column() == wtemcDate && WTEmploymentIsActive(*rec, Today())) {
            BlendColorRect(*painter, option.rect, KLColorToStored(kActiveTint), 45);
            KLDrawCornerMark(&canvas, option.rect, KLColorToStored(kCornerMark));
        }
        // The mark stands in for the comment column, so it disappears as soon as that column is
        // shown. A comment made of blanks does not count.
        if (index.column() == wtemcUsername && !group && !rec->nodecomment.trimmed().isEmpty() &&
            !m_tree->ColumnVisible(wtemcComment))
            KLDrawCornerMark(&canvas, option.rect, KLColorToStored(kCornerMark));
    }

    // Returns true for an employment's tooltip so that the view takes the event as handled. Group
    // rows and other help events go to the base class.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const PEmploymentRec rec = TqvWTTreeEmployments::Rec(m_tree->NodeOfIndex(index));
        if (!isEntry(rec) || event->type() != QEvent::ToolTip)
            return TKLTreeDelegate::helpEvent(event, view, option, index);
        WTShowHint(event, view, WTShortenedHint(WTEmploymentHint(*rec, index.column(), Today())));
        return true;
    }

private:
    TqvWTTreeEmployments *m_tree;
};

} // namespace

// Sets up the tree and the default dialogs. The four dialog members can be replaced after
// construction; New, Close and Copy check that theirs is set before they call it.
TqvWTTreeEmployments::TqvWTTreeEmployments(QWidget *parent) : TqvWTEmployeeRecordList(parent)
{
    SetTreeGUID(kWTEmploymentsTreeGuid);
    SetObjectname(QStringLiteral("Beschäftigungen"));
    SetDisplayDataWithoutMaster(false);
    SetRereadOnMasterChanged(false);
    WTSetVisibilityRights(*this, KLVisibilityRightsOf(klotEmployments));
    setItemDelegate(new TWTEmploymentDelegate(this));
    // Opening or closing a group changes someExpanded in the command state, so the buttons are
    // brought up to date on both signals.
    connect(this, &QTreeView::expanded, this, [this] { DisplayStatus(); });
    connect(this, &QTreeView::collapsed, this, [this] { DisplayStatus(); });
    NewOpener = [](QWidget *owner, QString &key, const QString &user_nr) {
        return ShowEmploymentNew(owner, key, user_nr, 0, 0);
    };
    EditOpener = [](QWidget *owner, const QString &key) { return ShowEmploymentEdit(owner, key); };
    CopyTargetPicker = [](QWidget *owner, const QString &filter, QString &users) {
        TKLUserPickerArgs args;
        args.owner = owner;
        args.filterSQL = filter;
        args.multiSelect = true;
        args.allowNew = false;
        args.text = QStringLiteral("Bitte wählen Sie einen oder mehrere Mitarbeiter zu denen die Beschäftigung "
                                   "kopiert werden soll.");
        args.title = kWTEmploymentCopyCaption;
        if (!ShowUserPicker(args))
            return false;
        // With multiSelect on, this holds several keys in one string; ExecuteCopyEmployment splits
        // it at the semicolons.
        users = args.user_nr;
        return true;
    };
    CloseDateInput = [](QWidget *owner, TDateTime &date) {
        return desktop::InputDateDialog(owner, kWTEmploymentCloseCaption, QStringLiteral("Datum"), date);
    };
}

TqvKLCustomTree *TqvWTTreeEmployments::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeEmployments(parentcontrol);
}

// The pointer leads into the node's own data. It is no longer valid once the node is deleted or
// FillRecord puts a new record into it, so callers copy the key before they do anything that may
// touch the row.
PEmploymentRec TqvWTTreeEmployments::Rec(const TVirtualNode *node)
{
    TWTEmploymentNode *data = nodeData(node);
    return data ? &data->rec : nullptr;
}

// ---- properties

QString TqvWTTreeEmployments::MasterUser() const
{
    return WTOvertimeFirstKey(fMasterUser_nr);
}

// The mask drops bits that belong to no column. Before initialisation the value is just kept, and
// CreateHeader picks it up later; afterwards the header is rebuilt at once.
void TqvWTTreeEmployments::SetColumnsAvailable(unsigned columns)
{
    if (columns == fColumnsAvailable)
        return;
    fColumnsAvailable = columns & kWTEmploymentAllColumns;
    if (IsInitialized())
        CreateHeader();
}

QString TqvWTTreeEmployments::SelectedEmployment_Nr() const
{
    // The node key equals the employment key, because FillRecord adds each employment under its
    // employment_nr.
    const PVirtualNode node = WTFocusedRow(*this, ntemEmployment);
    return node ? node->key : QString();
}

// The selection signal goes out even if the key is not in the list or its row already has the
// focus; NoEvents suppresses it. Listeners must therefore ask for the current selection and not
// assume that it changed.
void TqvWTTreeEmployments::SetSelectedEmployment_Nr(const QString &key)
{
    if (PVirtualNode node = FindEmploymentNode(key); node && node != FocusedNode()) {
        SetFocusedNode(node);
        SetSelected(node, true);
    }
    if (!NoEvents)
        Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

// Also answers for a focused group row, but FillRecord gives a key to user groups and leaves it
// empty for the other kinds, so a focused department returns an empty string.
QString TqvWTTreeEmployments::SelectedUser_Nr() const
{
    const PEmploymentRec rec = Rec(FocusedNode());
    return rec ? rec->user_nr : QString();
}

QString TqvWTTreeEmployments::SelectedListEmployment_Nr() const
{
    return WTSelectedRowKeys(*this, ntemEmployment);
}

int TqvWTTreeEmployments::SelectedEmploymentsCount() const
{
    return WTSelectedRowCount(*this, ntemEmployment);
}

int TqvWTTreeEmployments::Count() const
{
    return WTCountRows(*this, ntemEmployment);
}

PEmploymentRec TqvWTTreeEmployments::SelectedData() const
{
    return Rec(FocusedNode());
}

PVirtualNode TqvWTTreeEmployments::FindEmploymentNode(const QString &guid_nr) const
{
    return WTFindRow(*this, ntemEmployment, guid_nr);
}

PEmploymentRec TqvWTTreeEmployments::FindByNr(const QString &guid_nr) const
{
    return Rec(FindEmploymentNode(guid_nr));
}

// ---- reading

TWTEmploymentFilter TqvWTTreeEmployments::Filter() const
{
    // Copies the present filter, grouping and sort settings into a plain value. The statement is
    // built from this copy, so a field that is changed later has no effect until the next call.
    TWTEmploymentFilter f;
    f.masterUser_nr = fMasterUser_nr;
    f.position = FilterPosition;
    f.username = FilterUsername;
    f.dateFrom = FilterDateFrom;
    f.dateTill = FilterDateTill;
    f.filterUser_nr = FilterUser_Nr;
    f.singleUser = KLIsSingleUser();
    f.groupBy = GroupBy;
    f.sortColumn = SortColumn();
    f.sortOrder = SortDirection();
    // The workgroup filter does not travel as a field of its own; it goes in through the
    // visibility input.
    f.visibility = UserVisibilityInput(FilterWorkgroup_Nr);
    return f;
}

TWTEmploymentSQL TqvWTTreeEmployments::ListSQL(const QString &employment_nr) const
{
    return WTEmploymentListSQL(Filter(), employment_nr);
}

QString TqvWTTreeEmployments::GetSQLSortOrder() const
{
    return WTEmploymentSortOrder(GroupBy, SortColumn(), SortDirection());
}

bool TqvWTTreeEmployments::MasterKeySet() const
{
    return !MasterUser().isEmpty();
}

bool TqvWTTreeEmployments::HasFilter()
{
    return !FilterPosition.trimmed().isEmpty() || DateFilterSet();
}

// RefreshPresetRange has to come first, because Filter copies FilterDateFrom and FilterDateTill;
// dates renewed afterwards would miss the statement. The parameters are stored along with the
// returned text, and the two belong together.
QString TqvWTTreeEmployments::BuildSQL()
{
    RefreshPresetRange();
    const TWTEmploymentSQL sql = ListSQL();
    SQL_params = sql.params;
    return sql.sql;
}

// Returns false without a current user or when the read cycle fails, and in both cases skips the
// extras, the focus and the status update.
bool TqvWTTreeEmployments::Read(const QString &Guid_Nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    // Taken before the read, because the focus it may fall back on belongs to the rows that are
    // about to be replaced.
    const QString key = KeyOrFocused(Guid_Nr);
    // FillRecord goes on using m_groupNode while the group key repeats, so a group from the
    // previous read must not be carried over into this one.
    ResetReadGroup();
    if (!RunMasterReadCycle(key))
        return false;
    // the rows were sorted by their values inside the read (SortReadRows)
    ComputeExtras();
    // A short tree is opened completely: two departments are expanded, while three are left as
    // they are unless a position filter is set. With that filter the hits would otherwise stay
    // hidden in closed groups.
    if (RootNodeCount() < 3 || !FilterPosition.trimmed().isEmpty())
        FullExpand();
    SelectKeyAfterRead(key);
    // the only employment focuses the first row (its group while grouped)
    FocusAfterRead(isEntryNode, [this](PVirtualNode) { SetFocusedNode(GetFirst()); });
    DisplayStatus();
    return true;
}

// Fills the vacation and overtime values after the read, and only for columns switched on in
// OptionsExt, since each value costs a call per employment row. Both depend on the employee and
// not on the employment, so two employments of one person get the same figures.
void TqvWTTreeEmployments::ComputeExtras()
{
    const bool vacation = OptionsExt & wtoeemShowColumnVacationLeft;
    const bool overtime = OptionsExt & wtoeemShowColumnOvertime;
    if (!vacation && !overtime)
        return;
    const int year = YearOf(Today());
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PEmploymentRec rec = Rec(node); isEntry(rec)) {
            if (vacation)
                rec->vacationleft = float(GetVacationLeft(rec->user_nr, year, false));
            if (overtime)
                rec->overtimehours = GetOvertimeAccountHours(rec->user_nr, wtotOvertime);
        }
}

PVirtualNode TqvWTTreeEmployments::AddNodeFromQuery(TKLADQuery &query)
{
    // FindOnAdd tells a full read from the reread of a single row; in the second case FillRecord
    // looks for an existing node and updates it.
    return FillRecord(query, FindOnAdd());
}

// Looks through the top level alone, because groups are never nested. The node type is tested so
// that an employment at the top level, whose groupby is not filled, cannot be taken for a group.
PVirtualNode TqvWTTreeEmployments::GroupNodeOf(const QString &groupKey) const
{
    for (const auto &top : Model()->root()->children)
        if (const PEmploymentRec r = Rec(top.get()); r && r->Nodetype != ntemEmployment && r->groupby == groupKey)
            return top.get();
    return nullptr;
}

// Builds the record, finds or creates its group, and then adds or updates the row. In a full read
// (singleEntry false) it compares the group key just with that of the previous row, so the rows
// have to arrive ordered by group: keys A, A, B make two groups, but A, B, A would make three. For
// a single entry the group is searched in the tree instead.
PVirtualNode TqvWTTreeEmployments::FillRecord(TKLADQuery &q, bool singleEntry)
{
    const auto text = [&q](const char *name) { return q.FieldByName(QString::fromLatin1(name)).AsString(); };
    // Keys are trimmed so that padding from the database cannot break comparisons; plain texts
    // such as the position keep their blanks.
    const auto key = [&text](const char *name) { return text(name).trimmed(); };
    const auto date = [&q](const char *name) {
        const TKLField &f = q.FieldByName(QString::fromLatin1(name));
        // A null date becomes 0, which the rest of the list reads as not set, and the time of day
        // is cut off so that dates compare by whole days.
        return f.IsNull() ? TDateTime(0) : DateOf(f.AsDateTime());
    };
    TEmploymentRec rec;
    rec.Nodetype = ntemEmployment;
    rec.employment_nr = key("employment_nr");
    rec.guid_nr = rec.employment_nr;
    rec.user_nr = key("user_nr");
    rec.date_start = date("date_start");
    rec.date_end = date("date_end");
    rec.vacationdaysentitlement = float(q.FieldByName(QStringLiteral("vacationdaysentitlement")).AsFloat());
    rec.positionname = text("positionname");
    rec.firstname = text("firstname");
    rec.lastname = text("lastname");
    const QString rowName = text("username");
    // The cached name comes first; the name joined by the statement is used when the cache has
    // none for this user.
    rec.username = KLGetUsernameCached(rec.user_nr);
    if (rec.username.isEmpty())
        rec.username = WTOvertimeTrimmedName(rowName);
    rec.holidaycalendar_nr = key("holidaycalendar_nr");
    rec.workmodelweek_nr = key("workmodelweek_nr");
    rec.department_nr = key("department_nr");
    rec.companysite_nr = key("companysite_nr");
    rec.supervisor_nr = key("supervisor_nr");
    rec.supervisor2_nr = key("supervisor2_nr");
    // The value 1 means part-time and every other value full-time, so an unknown number falls back
    // to the normal case. The shift mode and supervisor mode below work the same way.
    rec.employmenttype = q.FieldByName(QStringLiteral("employmenttype")).AsInteger() == 1 ? wtemtParttime : wtemtFulltime;
    rec.nodecomment = text("comment");
    rec.evenworkmodelweek_nr = key("evenworkmodelweek_nr");
    rec.oddworkmodelweek_nr = key("oddworkmodelweek_nr");
    rec.shiftmode = q.FieldByName(QStringLiteral("shiftmode")).AsInteger() == 1 ? wtwmsmAlternating : wtwmsmStandard;
    rec.supervisormode =
        q.FieldByName(QStringLiteral("supervisormode")).AsInteger() == 1 ? wtemsmDepartment : wtemsmEmployment;
    // Worked out for today while reading, so the row keeps this text until it is read again.
    rec.workmodelweekname = WTEmploymentWeekModelText(rec, Today());
    rec.holidaycalendarname = GetHolidayCalendarName(rec.holidaycalendar_nr);
    rec.supervisorname = IsGUIDSet(rec.supervisor_nr) ? KLGetUsernameCached(rec.supervisor_nr) : QString();
    rec.supervisor2name = IsGUIDSet(rec.supervisor2_nr) ? KLGetUsernameCached(rec.supervisor2_nr) : QString();
    // the cached names, else the rows the statement joined
    const QString sitename = text("sitename");
    const QString departmentname = text("departmentname");
    rec.departmentname = GetDepartmentName(rec.department_nr);
    if (rec.departmentname.isEmpty() && IsGUIDSet(rec.department_nr))
        rec.departmentname = departmentname.trimmed();
    rec.companysitename = GetCompanysiteName(rec.companysite_nr);
    if (rec.companysitename.isEmpty() && IsGUIDSet(rec.companysite_nr))
        rec.companysitename = sitename.trimmed();

    // Looked up before the grouping below, so that the old place of the row can be compared with
    // its new group. A full read skips the search and adds its rows directly.
    PVirtualNode existing = singleEntry ? FindEmploymentNode(rec.employment_nr) : nullptr;
    if (GroupBy != wtgbemNone) {
        TWTEmploymentGroupSource source;
        source.user_nr = rec.user_nr;
        source.username = rowName;
        source.companysite_nr = rec.companysite_nr;
        source.sitename = sitename;
        source.department_nr = rec.department_nr;
        source.departmentname = departmentname;
        source.mainworkgroup_nr = key("mainworkgroup_nr");
        if (GroupBy == wtgbemMainWorkgroup && IsGUIDSet(source.mainworkgroup_nr))
            source.mainworkgroupname = KLGetWorkgroupnameCached(source.mainworkgroup_nr);
        // Grouping by employee would put the real name into the caption, so with anonymising on
        // the neutral name is passed along for it. In other cases the argument is empty.
        const bool anonymous = GroupBy == wtgbemUser && IsGUIDSet(rec.user_nr) && KLAnonymizeEmployees();
        const TWTEmploymentGroup group =
            WTEmploymentGroupOf(GroupBy, source, anonymous ? KLGetAnonymousUsername() : QString());
        if (singleEntry) {
            m_groupNode = GroupNodeOf(group.key);
            // The key is cleared when the tree has no such group, which together with the null
            // node makes the test below create one.
            m_groupKey = m_groupNode ? group.key : QString();
        }
        if (group.key != m_groupKey || !m_groupNode) {
            m_groupKey = group.key;
            TWTEmploymentNode node;
            node.rec.Nodetype = group.nodetype;
            node.rec.groupby = group.key;
            node.rec.groupbytext = group.caption;
            node.rec.nodeimageindex = -1;
            // A group carries just the keys that fit its kind: the user for a user group, the site
            // for a site group, and department and site for a department group. SelectedUser_Nr
            // and expansionLine depend on this and would otherwise report the employee of
            // whichever row came first.
            node.rec.user_nr = group.nodetype == ntemUser ? rec.user_nr : QString();
            node.rec.username = rec.username;
            node.rec.department_nr = group.nodetype == ntemDepartment ? rec.department_nr : QString();
            node.rec.departmentname = rec.departmentname;
            node.rec.companysite_nr =
                group.nodetype == ntemDepartment || group.nodetype == ntemCompanysite ? rec.companysite_nr : QString();
            node.rec.companysitename = rec.companysitename;
            node.readorder = m_readorder++;
            QStringList texts;
            for (int c = 0; c < kWTEmploymentColumnCount; ++c)
                texts << QString();
            // The caption goes into the first column the user can see, because a hidden column
            // would leave the group without a title. The lower bound keeps the index valid if no
            // column is visible.
            texts[std::max(0, FirstVisibleColumn())] = group.caption;
            m_groupNode = AddNode(nullptr, group.key, group.nodetype, texts);
            // Set before the assignment below, because the data receives a copy of this local
            // value and later changes to the local would not reach the tree.
            node.rec.node = m_groupNode;
            m_groupNode->data = node;
        }
    } else {
        m_groupNode = nullptr;
    }

    PVirtualNode node = existing;
    if (existing && NodeParent(existing) != m_groupNode) {
        // another group (or the grouping changed): the row moves, an emptied group goes
        PVirtualNode oldParent = NodeParent(existing);
        // The old parent is fetched first, since the node is gone after this call. Its parent is
        // checked for emptiness afterwards; the new group may still be empty at this point, but it
        // is a different node and is not touched. Clearing node makes the code below add the row
        // afresh.
        DeleteNode(existing);
        DeleteEmptyParents(oldParent);
        node = nullptr;
    }
    const QStringList cells = WTEmploymentCells(rec, KLIsSingleUser());
    if (node) {
        // Updating the texts in place keeps the node, so pointers to it and its place in the tree
        // remain valid.
        for (int c = 0; c < cells.size(); ++c)
            SetNodeText(node, c, cells[c]);
    } else {
        node = AddNode(m_groupNode, rec.employment_nr, ntemEmployment, cells);
    }
    rec.node = node;
    TWTEmploymentNode data;
    data.rec = std::move(rec);
    // An updated row gets a new number too. If rows were read as 0 to 4 and one of them is reread,
    // it becomes 5 and ranks behind those that the sort column finds equal to it.
    data.readorder = m_readorder++;
    node->data = std::move(data);
    // Replacing the data does not tell the views anything by itself, so a single updated row has
    // to be announced to them.
    if (singleEntry)
        Model()->nodeChanged(node);
    return node;
}

PVirtualNode TqvWTTreeEmployments::AddEmploymentEntry(const QString &guid_nr, bool ReSort, bool ClearSel,
                                                      bool SelectItem)
{
    // Sent before the statement is built, so a filter that a listener sets in response is still
    // taken into account.
    Q_EMIT OnBeforeRead();
    const TWTEmploymentSQL sql = ListSQL(guid_nr);
    // An empty key is turned away because ListSQL without a key describes the whole list and not
    // one row.
    if (!sql.valid || guid_nr.isEmpty())
        return nullptr;
    return RereadRow(guid_nr, sql.sql, sql.params, ReSort, ClearSel, SelectItem);
}

// Removes the row from the display and leaves the stored employment alone; DeleteByNr is the one
// that deletes the record. Returns false if the key is not in the list.
bool TqvWTTreeEmployments::DeleteNodeByNr(const QString &guid_nr)
{
    PVirtualNode node = FindEmploymentNode(guid_nr);
    if (!node)
        return false;
    DeleteRowAndEmptyParent(node);
    DisplayStatus();
    return true;
}

void TqvWTTreeEmployments::SortRows()
{
    WTSortRowsKeepingReadOrder<TWTEmploymentNode>(*this, WTEmploymentCompare);
}

// Sorts by the column and direction given, with the same comparison as SortRows, so a read and a
// later click on the header give the same order.
bool TqvWTTreeEmployments::SortReadRows(int column, Qt::SortOrder order)
{
    WTSortRowsKeepingReadOrder<TWTEmploymentNode>(*this, WTEmploymentCompare, column, order);
    return true;
}

void TqvWTTreeEmployments::HeaderClick(int column)
{
    TqvWTEmployeeRecordList::HeaderClick(column);
    SortRows();
}

// Moves the focus if the key is still there and otherwise changes nothing, leaving it to
// FocusAfterRead to handle the case without a match.
void TqvWTTreeEmployments::SelectKeyAfterRead(const QString &guid_nr)
{
    if (PVirtualNode node = FindEmploymentNode(guid_nr)) {
        SetFocusedNode(node);
        if (!NoEvents)
            Q_EMIT OnSelectionChanged();
    }
}

namespace {

// The line an expanded row (or the focused employment) is kept under: its
// employee key, else its employment key, else its group key.
QString expansionLine(const TEmploymentRec &rec)
{
    if (IsGUIDSet(rec.user_nr))
        return rec.user_nr;
    if (!rec.employment_nr.isEmpty())
        return rec.employment_nr;
    return rec.groupby;
}

} // namespace

// Adds one line for each open group and one for the focused employment. With employment E of user
// U focused in the open department D, the list gets D's group key and U. If the groups are
// employees, the open group and the focused row share the line U, which is stored once.
void TqvWTTreeEmployments::SaveExpansionState(QStringList &list)
{
    const QString focused = SelectedEmployment_Nr();
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const PEmploymentRec rec = Rec(node);
        if (!rec)
            continue;
        const bool focusedRow = !focused.isEmpty() && isEntry(rec) && KLSameKey(rec->employment_nr, focused);
        if ((Expanded(node) && node->hasChildren()) || focusedRow) {
            const QString line = expansionLine(*rec);
            if (!line.isEmpty() && !list.contains(line, Qt::CaseInsensitive))
                list << line;
        }
    }
}

// Falls back on the stored state when no list is given. Rows without children are passed over, so
// the line kept for a focused employment has an effect only where it matches a group, as when the
// list is now grouped by employee.
void TqvWTTreeEmployments::RestoreExpansionState(const QStringList &given)
{
    const QStringList list = given.isEmpty() ? StoredExpansionState() : given;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PEmploymentRec rec = Rec(node); rec && node->hasChildren())
            if (list.contains(expansionLine(*rec), Qt::CaseInsensitive))
                SetExpanded(node, true);
}

// ---- deleting

bool TqvWTTreeEmployments::DeleteByNr(const QString &guid_nr, bool ask)
{
    // The key has to be in the list, and its record supplies the details for the question. What
    // gets deleted are the selected employments; the key itself is used only if none is selected.
    const PEmploymentRec found = FindByNr(guid_nr);
    if (!found)
        return false;
    // The keys are collected before anything is deleted, because the loop below removes nodes and
    // a walk through the tree at the same time would run into deleted ones.
    std::vector<QString> keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const PEmploymentRec rec = Rec(node); isEntry(rec) && Selected(node))
            keys.push_back(rec->employment_nr);
    if (keys.empty())
        keys.push_back(found->employment_nr);
    if (ask && !WTStampsUi().askYesNo(window(),
                                      WTEmploymentDeleteQuestion(int(keys.size()), KLGetUsername(found->user_nr),
                                                                 found->date_start, found->date_end,
                                                                 found->positionname),
                                      kWTEmploymentDeleteCaption, QStringLiteral("icoDelete"), QString()))
        return false;
    bool result = false;
    QString nextKey;
    for (const QString &key : keys) {
        // Looked up again for each key, since an earlier round or a listener may already have
        // removed the row.
        const PEmploymentRec rec = FindByNr(key);
        if (!rec)
            continue;
        // the right is the user's at the moment of each cancellation
        if (!WTHasRight(kWTRightDeleteEmployment))
            break;
        PVirtualNode node = rec->node;
        // Must be read before the row goes. With rows A, B, C, D and B and C selected, B's
        // successor C is itself to be deleted and gives no key, while C's successor D becomes the
        // row to focus. The last deletion decides.
        const PEmploymentRec next = Rec(GetNextSibling(node));
        if (!DeleteEmployment(key))
            continue;
        // One successful deletion is enough for true. A failed one is skipped, and a right lost
        // halfway ends the loop without undoing what is already deleted.
        result = true;
        nextKey = isEntry(next) && std::find(keys.begin(), keys.end(), next->employment_nr) == keys.end()
                      ? next->employment_nr
                      : QString();
        DeleteRowAndEmptyParent(node);
        WTItemChanged(klitEmployment, klicsDelete, key, this);
    }
    if (PVirtualNode next = FindEmploymentNode(nextKey)) {
        // Clears what is still marked, so that the following row ends up as the only one selected.
        ClearSelection();
        SetFocusedNode(next);
        SetSelected(next, true);
    }
    if (Count() == 0)
        Clear();
    if (result)
        ReloadEmployments();
    DisplayStatus();
    return result;
}

bool TqvWTTreeEmployments::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedEmployment_Nr(), ask);
}

// ---- commands

TWTEmploymentCommandState TqvWTTreeEmployments::CommandState(const QString &guid_nr) const
{
    // Gathers everything the enabled and visible rules need, so that those rules can work on plain
    // values without touching the tree.
    TWTEmploymentCommandState s;
    ReadMasterCommandState(s,
                           {kWTRightCreateEmployment, kWTRightEditEmployment, kWTRightDeleteEmployment,
                            kWTRightViewEmployment},
                           guid_nr);
    s.masterSet = MasterKeySet();
    s.displayWithoutMaster = DisplayDataWithoutMaster();
    const PEmploymentRec focused = SelectedData();
    s.employmentFocused = isEntry(focused);
    // Just a positive day number counts as an end; FillRecord stores 0 for an employment whose end
    // date is null.
    s.focusedHasEnd = s.employmentFocused && DayNumberOf(focused->date_end) > 0;
    s.selectedCount = int(SelectedNodes().size());
    // a focused row that is not marked counts as the one chosen
    if (s.selectedCount == 0 && FocusedNode())
        s.selectedCount = 1;
    s.entryCount = Count();
    s.hasNodes = TotalCount() > 0;
    s.rootsHaveChildren = RootNodesHaveChildren();
    s.someExpanded = AreNodesExpanded();
    s.optionsExt = OptionsExt;
    return s;
}

// Takes a new snapshot on every call, including a count of the rows. Code that asks about many
// commands should take one CommandState and use it throughout, as DisplayStatus does.
bool TqvWTTreeEmployments::CheckEnabled(int command, const QString &guid_nr) const
{
    return WTEmploymentCheckEnabled(CommandState(guid_nr), command);
}

bool TqvWTTreeEmployments::CheckVisible(int command, const QString &guid_nr) const
{
    return WTEmploymentCheckVisible(CommandState(guid_nr), command);
}

void TqvWTTreeEmployments::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                   const QString &data)
{
    // An empty argument means the focused row.
    QString key = KeyOrFocused(guid_nr);
    if (HandledBeforeExecute(command, key, result))
        return;
    bool reread = false;
    // The common commands are tried first, and the switch sees only what they leave over. Each
    // branch sets reread instead of reading on its own, so the list is read at most once, at the
    // end.
    if (!RunCommonCommand(kEmploymentListCommands, command, key, data, reread))
        switch (command) {
        case pmcemCloseEmployment:
            reread = ExecuteCloseEmployment(key);
            break;
        case pmcemCopyEmployment:
            // Without a copy, because of a cancelled dialog or a missing right, nothing changed
            // and no new read is asked for.
            reread = ExecuteCopyEmployment(key) > 0;
            break;
        case pmcemGroupByNone:
        case pmcemGroupByUser:
        case pmcemGroupByCompanysite:
        case pmcemGroupByDepartment:
        case pmcemGroupByMainworkgroup: {
            static const TqvWTTreeEmploymentsGroupBy groups[] = {wtgbemNone, wtgbemUser, wtgbemCompanysite,
                                                                 wtgbemDepartment, wtgbemMainWorkgroup};
            // The index is the distance from pmcemGroupByNone, so the five command ids must be
            // consecutive and in the order of this array. A new grouping has to be added in both
            // places.
            GroupBy = groups[command - pmcemGroupByNone];
            reread = true;
            break;
        }
        default:
            if (SetDateFilterOfCommand(command, pmcemFilterDateAll)) {
                Q_EMIT OnFilterDateChanged();
                reread = true;
            }
            // the export and the options drop-down do nothing here
            break;
        }
    FinishCommand(command, key, reread, activeconfigid);
}

bool TqvWTTreeEmployments::ExecuteActionNew(QString &guid_nr)
{
    if (!ActionAllowed({kWTRightCreateEmployment}, klopActionDisabledNew))
        return false;
    return NewThroughHostOr(guid_nr, [this](QWidget *owner, QString &key) -> bool {
        return NewOpener && NewOpener(owner, key, MasterUser());
    });
}

bool TqvWTTreeEmployments::ExecuteActionEdit(const QString &guid_nr)
{
    if (!ActionAllowed({kWTRightEditEmployment, kWTRightCreateEmployment}, klopActionDisabledEdit))
        return false;
    const QString key = KeyOrFocused(guid_nr);
    // A host that handles editing itself may be given a key this list does not show; without such
    // a host the key must belong to a row.
    if (!OnActionEditClicked && !FindByNr(key))
        return false;
    return EditThroughHostOr(key, EditOpener);
}

bool TqvWTTreeEmployments::ExecuteActionDelete(const QString &guid_nr)
{
    if (!ActionAllowed({kWTRightDeleteEmployment}, klopActionDisabledDelete))
        return false;
    return DeleteThroughHostOr(KeyOrFocused(guid_nr), [this](const QString &key) { return DeleteByNr(key, true); });
}

bool TqvWTTreeEmployments::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcemPrint, guid_nr, KeyOrFocused(guid_nr));
}

bool TqvWTTreeEmployments::ExecuteCloseEmployment(const QString &guid_nr)
{
    const PEmploymentRec rec = FindByNr(KeyOrFocused(guid_nr));
    if (!isEntry(rec) || ReadOnly() || !WTHasRight(kWTRightEditEmployment) || !CloseDateInput)
        return false;
    // Copied because the record lives in the row, and the row can be replaced while the dialog is
    // open or by the reload below.
    const QString key = rec->employment_nr;
    // The dialog starts with today's date, and a time of day in the answer is dropped before the
    // employment is closed.
    TDateTime date = Today();
    if (!CloseDateInput(window(), date))
        return false;
    // the right may have gone while the date was asked
    if (!WTHasRight(kWTRightEditEmployment) || !CloseEmployment(key, DateOf(date)))
        return false;
    ReloadEmployments();
    WTItemChanged(klitEmployment, klicsUpdateAndKeepSelection, key, this);
    return true;
}

// Returns the number of copies made; 0 also covers a missing right, a cancelled picker and a
// question answered with no.
int TqvWTTreeEmployments::ExecuteCopyEmployment(const QString &guid_nr)
{
    const PEmploymentRec rec = FindByNr(KeyOrFocused(guid_nr));
    if (!isEntry(rec) || ReadOnly() || !WTHasRight(kWTRightCreateEmployment) || !CopyTargetPicker)
        return 0;
    const QString source = rec->employment_nr;
    const QString filter = WTEmploymentCopyPickerFilter(rec->user_nr);
    // Without a filter the picker is not opened at all, so the choice is never offered
    // unrestricted.
    if (filter.isEmpty())
        return 0;
    QString chosen;
    if (!CopyTargetPicker(window(), filter, chosen))
        return 0;
    // Empty parts are dropped, so a string like "A;;B" counts as two employees in the question
    // that follows.
    const QStringList users = chosen.split(u';', Qt::SkipEmptyParts);
    if (users.isEmpty() ||
        !WTStampsUi().askYesNo(window(), WTEmploymentCopyQuestion(int(users.size())), kWTEmploymentCopyCaption,
                               QStringLiteral("icoQuestion"), QString()))
        return 0;
    int copies = 0;
    for (const QString &token : users) {
        const QString user = token.trimmed();
        // a pick that is no key, and the right of the moment, stop here
        if (!KLIsGuidKeyText(user) || !IsGUIDSet(user))
            continue;
        if (!WTHasRight(kWTRightCreateEmployment))
            break;
        // An empty result means that this copy failed; the loop goes on with the next employee,
        // and the failure is not counted.
        if (!CopyEmployment(source, user, 0, 0).isEmpty())
            ++copies;
    }
    // One reload after the loop serves all copies.
    if (copies > 0)
        ReloadEmployments();
    return copies;
}

TKLTreeListReport TqvWTTreeEmployments::PrintList() const
{
    TKLShownColumnsPrint print;
    print.mainColumn = wtemcUsername;
    // Group rows are not printed as lines of their own. Their caption reaches the report through
    // groupCaption, which takes it from the parent of each printed row.
    print.rowTaken = [](const TVirtualNode *node) { return isEntry(Rec(node)); };
    if (GroupBy != wtgbemNone)
        print.groupCaption = [this](const TVirtualNode *node) {
            const PEmploymentRec group = Rec(NodeParent(node));
            return group ? group->groupbytext : QString();
        };
    print.rightAligned = [](int column) { return column == wtemcVacationEntitlement; };
    print.selectedOnlyWhenSeveral = true;
    TKLTreeListReport list = KLTreeShownColumnsListReport(*this, QStringLiteral("Beschäftigungen"), print);
    // eight columns and more: the width of a landscape page
    list.options.orientation = poLandscape;
    return list;
}

bool TqvWTTreeEmployments::Print(const QString &, bool)
{
    return PrintListReport(window(), PrintList(), QStringLiteral("Employments"));
}

// ---- header, toolbar, menus, status

void TqvWTTreeEmployments::Initialize(int settingsid)
{
    InitializeOffering(settingsid, WTEmploymentOfferedCommands(CommandState()));
}

void TqvWTTreeEmployments::CreateHeader()
{
    TqvWTEmployeeRecordList::CreateHeader();
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // The table is read by column number, so its order must match the wtemc constants. A missing
    // entry at the end would still compile and give a column without a caption.
    const struct {
        const char *caption;
        int width, minwidth, maxwidth;
    } columns[kWTEmploymentColumnCount] = {
        {"Mitarbeiter", 150, 50, 300},        {"Datum", 170, 80, 400},          {"Typ", 60, 40, -1},
        {"Position", 120, 40, -1},            {"Urlaubsanspruch", 120, 40, -1}, {"Arbeitszeitmodell", 120, 40, -1},
        {"Feiertagskalender", 120, 40, -1},   {"Abteilung", 120, 40, -1},       {"Vorgesetzter", 120, 40, -1},
        {"Kommentar", 200, 40, -1}};
    const bool single = KLIsSingleUser();
    for (int c = 0; c < kWTEmploymentColumnCount; ++c) {
        // Bit c of the set stands for column c: the date column, at index 1, is tested with 1u <<
        // 1. With a single user the employee column would repeat one name in every row, so it is
        // hidden.
        const bool visible = (fColumnsAvailable & (1u << c)) && !(c == wtemcUsername && single);
        AddColumn(QString::fromUtf8(columns[c].caption), columns[c].width, columns[c].minwidth, columns[c].maxwidth,
                  visible);
    }
    // The sort starts on a column the user can see; the lower bound covers the case that none is
    // visible.
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    DisplayStatus();
}

// Keeps columns outside the available set out of the header menu, so that the user cannot switch
// them on there.
void TqvWTTreeEmployments::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    if (column < 0 || column >= kWTEmploymentColumnCount || !(fColumnsAvailable & (1u << column)))
        cmd = apHidden;
}

void TqvWTTreeEmployments::CreateToolbar()
{
    TqvWTEmployeeRecordList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    // A copy, because afterPrint captures this tree and must not end up in the texts shared by all
    // lists.
    TWTCommonButtons texts = employmentListButtonTexts();
    texts.afterPrint = [this](QToolBar *bar) {
        AddListButton(bar, QStringLiteral("Abschließen"), pmcemCloseEmployment, 123,
                      QStringLiteral("Beschäftigung abschließen"), CheckVisible(pmcemCloseEmployment),
                      CheckEnabled(pmcemCloseEmployment));
    };
    AddCommonButtons(tb, kEmploymentListCommands, texts);
    AddFilterButtons(
        GetToolbarFilter(true), pmcemGroupByOpenPopupmenu, pmcemFilterDateOpenPopupmenu, -1,
        [this](int tag) { return CheckVisible(tag); }, [this](int tag) { return CheckEnabled(tag); });
    DisplayStatus();
}

// Serves both the toolbar drop-down and the submenu of the context menu; the present grouping is
// shown as checked.
void TqvWTTreeEmployments::FillGroupByMenu(QMenu *menu, QAction *parent)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [&](const char *caption, int command, TqvWTTreeEmploymentsGroupBy value) {
        AddPopupMenuItem(menu, parent, QString::fromUtf8(caption), click, command, -1, true, true, GroupBy == value, 2,
                         GroupBy == value);
    };
    item("&Keine", pmcemGroupByNone, wtgbemNone);
    AddMenuSeparator(menu, parent);
    // Grouping by employee is not offered for a single user, as it would give one group. The main
    // workgroup appears only in the two workgroup modes, and a missing configuration counts as
    // workgroups switched off.
    if (!KLIsSingleUser())
        item("Mitarbeiter", pmcemGroupByUser, wtgbemUser);
    const TSysConfiguration *config = KLSysConfiguration();
    const TKLWorkgroupMode mode = config ? config->WorkgroupMode : klwmOff;
    if (mode == klwmMultiWorkgroup || mode == klwmSingleworkgroup)
        item("Hauptarbeitsgruppe", pmcemGroupByMainworkgroup, wtgbemMainWorkgroup);
    AddMenuSeparator(menu, parent);
    item("Standort", pmcemGroupByCompanysite, wtgbemCompanysite);
    item("Abteilung", pmcemGroupByDepartment, wtgbemDepartment);
}

// Besides clearing, this refills the date and grouping drop-downs, so their check marks show the
// current state each time. Other menus are left as the base class leaves them.
void TqvWTTreeEmployments::ClearMenu(QMenu *menu)
{
    TqvWTEmployeeRecordList::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    const int tag = dropdown->Tag;
    if (tag != pmcemFilterDateOpenPopupmenu && tag != pmcemGroupByOpenPopupmenu)
        return;
    // When the toolbar shows icons without text, a disabled first line tells the user which menu
    // this is.
    if (!KLToolbarShowsCaptions(GetToolbarFilter(true))) {
        AddPopupMenuItem(menu, nullptr,
                         tag == pmcemFilterDateOpenPopupmenu ? QStringLiteral("Datumsfilter")
                                                             : QStringLiteral("&Gruppierung"),
                         {}, -1, -1, false, true, true, 0, false);
        AddMenuSeparator(menu, nullptr);
    }
    if (tag == pmcemFilterDateOpenPopupmenu)
        FillDateFilterItems(menu, nullptr, pmcemFilterDateAll, fFilterDate);
    else
        FillGroupByMenu(menu, nullptr);
}

void TqvWTTreeEmployments::PopupmenuPopup(QObject *Sender)
{
    TqvWTEmployeeRecordList::PopupmenuPopup(Sender);
    QMenu *menu = PopupTarget(Sender);
    if (!menu)
        return;
    // Both states come from one snapshot: s decides what is enabled, and its copy without the
    // hidden buttons decides what is visible.
    TWTEmploymentCommandState s = CommandState();
    // the menu shows what the buttons would, whatever the user's toolbar hides
    TWTEmploymentCommandState shown = s;
    shown.hiddenButtons.clear();
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [&](const QString &caption, int command, int image) {
        return AddPopupMenuItem(menu, nullptr, caption, click, command, image, WTEmploymentCheckEnabled(s, command),
                                WTEmploymentCheckVisible(shown, command), false, 0, false);
    };
    // edit, or open without the edit right: with the view right
    const bool openVisible = s.rightView && !s.readOnly;
    AddPopupMenuItem(menu, nullptr, s.rightEdit ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), click,
                     pmcemEdit, 2, WTEmploymentCheckEnabled(s, pmcemEdit), openVisible, false, 0, false);
    if (openVisible)
        AddMenuSeparator(menu, nullptr);
    item(QStringLiteral("&Neue Beschäftigung"), pmcemNew, 0);
    item(QStringLiteral("&Löschen"), pmcemDelete, 1);
    AddMenuSeparator(menu, nullptr);
    item(QStringLiteral("Beschäftigung abschließen ..."), pmcemCloseEmployment, 123);
    AddMenuSeparator(menu, nullptr);
    item(QStringLiteral("Beschäftigung kopieren ..."), pmcemCopyEmployment, 43);
    AddMenuSeparator(menu, nullptr);
    if (s.rootsHaveChildren) {
        item(QStringLiteral("Alles zuklappen"), pmcemCollapseAll, 66);
        item(QStringLiteral("Alles aufklappen"), pmcemExpandAll, 67);
        AddMenuSeparator(menu, nullptr);
    }
    // Without a toolbar there are no grouping and date buttons, so the context menu is where both
    // choices can be reached.
    if (!Toolbar()) {
        AddMenuSeparator(menu, nullptr);
        AddGroupAndDateSubmenus(
            menu, [this](QMenu *sub, QAction *parent) { FillGroupByMenu(sub, parent); }, pmcemFilterDateAll,
            fFilterDate);
    }
    AddMenuSeparator(menu, nullptr);
    item(QStringLiteral("Liste &drucken\t\tStrg+P"), pmcemPrint, 3);
    // Hidden items can leave separators next to each other, which is why the code above adds them
    // freely and this call tidies up at the end.
    PopupmenuStripDuplicateSeperators(menu);
}

// Called after reads, selection changes and expanding or collapsing, and so also before the setup
// is complete; the checks below let it stop early then, or when there are no buttons to update.
void TqvWTTreeEmployments::DisplayStatus()
{
    TqvWTEmployeeRecordList::DisplayStatus();
    if (!IsInitialized())
        return;
    const bool grouped = GroupBy != wtgbemNone;
    // Expand arrows at the top level make sense only where there are groups to open.
    setRootIsDecorated(grouped);
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    // One snapshot for all buttons keeps them consistent with each other and spares a recount of
    // the rows for every button.
    const TWTEmploymentCommandState s = CommandState();
    QToolBar *filter = GetToolbarFilter(true);
    for (QToolBar *bar : {tb, filter})
        WTEnableCommandButtons(bar, [&](int c) { return WTEmploymentCheckEnabled(s, c); }, LastCommand());
    ShowGroupAndDateButtons(filter, pmcemGroupByOpenPopupmenu, GroupByText(), pmcemFilterDateOpenPopupmenu,
                            fFilterDate);
    const auto visible = [&s](int tag) { return WTEmploymentCheckVisible(s, tag); };
    ShowFilterButtons(filter, pmcemGroupByOpenPopupmenu, pmcemFilterDateOpenPopupmenu, -1, visible);
    SetToolbuttonVisibleByTag(tb, pmcemCloseEmployment, visible(pmcemCloseEmployment));
    ShowCommonButtons(tb, filter, kEmploymentListCommands, visible);
}

bool TqvWTTreeEmployments::ReadUserparams(int configid)
{
    if (!TqvWTEmployeeRecordList::ReadUserparams(configid))
        return false;
    const int group =
        KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(wtgbemDepartment))).toInt();
    // Values outside the known range fall back to the department, so a stored 99 gives grouping by
    // department. The test relies on wtgbemNone being the lowest value and wtgbemMainWorkgroup the
    // highest.
    GroupBy = group >= wtgbemNone && group <= wtgbemMainWorkgroup ? TqvWTTreeEmploymentsGroupBy(group) : wtgbemDepartment;
    ReadFilterDateParam();
    // the department shows as the group, not as a column
    fColumnsAvailable &= ~(1u << wtemcDepartment);
    // The column may not exist yet when the settings are read before the header; the cleared bit
    // then keeps CreateHeader from showing it.
    if (ColumnCount() > wtemcDepartment)
        SetColumnVisible(wtemcDepartment, false);
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvWTTreeEmployments::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvWTEmployeeRecordList::WriteUserparams(settingsname, configid))
        return false;
    // Stored as a number, so changing the enum values would give existing settings a different
    // meaning.
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(GroupBy)));
    WriteFilterDateParam();
    return true;
}

void TqvWTTreeEmployments::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvWTEmployeeRecordList::currentChanged(current, previous);
    // Losing the current row, or moving to a node that has no record yet, is not reported as a
    // selection. Group rows do have a record, so focusing one sends the signal as well.
    if (Rec(NodeOfIndex(current))) {
        if (!NoEvents)
            Q_EMIT OnSelectionChanged();
        DisplayStatus();
    }
}

} // namespace kl
