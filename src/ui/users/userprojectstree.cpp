/*
 * Shows the employees assigned to projects as a tree, flat or grouped by project, with commands to
 * assign, withdraw, edit, price and print. Read stores each assignment in m_rows under its
 * userproject_nr and adds a node with the same key; RowOfNode leads from a node back to its row,
 * so nodes and m_rows have to change together. Group nodes have no row. For a command,
 * CommandState collects the facts, rule functions decide on them, and ExecutePopupmenuCommand asks
 * them again before it acts. Changes reported from outside arrive in ItemChanged, which patches
 * single rows or reads anew.
 */
#include "userprojectstree.h"

#include "usereditentry.h"
#include "userpicker.h"

#include "guidkeys.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "klcurrentuser.h"
#include "lookups.h"
#include "pricetables.h"
#include "clientuserprocs.h"
#include "rights.h"
#include "projecttreeenabling.h"
#include "sysconfiguration.h"
#include "timeadddialog.h"
#include "workgroupmode.h"
#include "kl_clock.h"
#include "kl_markcanvas.h"
#include "kl_treelistreportof.h"
#include "klfuncs_misc.h"
#include "kluserparams.h"

#include <QDragEnterEvent>
#include <QPainter>

namespace kl {

namespace {
const QString kUserProjectsTreeGuid = QStringLiteral("{A00B8E23-1D46-4C08-9265-50BFE9995F5D}");
// group rows carry this kind; assignment rows 0
constexpr int kUpGroupKind = 1;

bool upRight(const char16_t *guid)
{
    return KLHasRight(QString::fromUtf16(guid));
}
} // namespace

// While this slot is empty, CommandState reports the to-do module as absent, and pmcupNewTodo does
// nothing.
KL_DEFINE_SLOT(KLUserProjectsNewTodoHook)

// Group rows navy and bold, inactive and system employees silver (grey when
// selected), a missing main workgroup red; ticked rows tinted.
class TUserProjectsDelegate : public TKLTreeDelegate {
public:
    explicit TUserProjectsDelegate(TqvKLTreeUserProjects *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // A group has no row, so it is passed to the style rule as active, not a system user and with
    // a main workgroup set; the colours for those cases then do not apply to it. A node that is
    // neither group nor row gets the default look.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const bool group = node && m_tree->NodeKind(node) == kUpGroupKind;
        const TUserProjectsRow *row = m_tree->RowOfNode(node);
        if (!group && !row)
            return {};
        const TUserProjectsCellStyle style = UserProjectsCellStyle(
            group, row ? row->active : true, row ? KLIsAdminUser(row->user_nr) : false,
            row ? IsGUIDSet(row->mainworkgroup_nr) : true, IsWorkgroupModeActive(), index.column());
        TKLCellLook look;
        look.bold = style.bold;
        // A negative rgb means that the style sets no colour.
        if (style.rgb >= 0)
            look.color = QColor(QRgb(style.rgb));
        // The silver is recognised by its exact value C0C0C0. If the style rule changes that
        // shade, this test has to change with it, or selected rows keep the light text.
        if (selected && look.color == QColor(0xC0, 0xC0, 0xC0))
            look.color = QColor(0x80, 0x80, 0x80);
        look.spans = group;
        return look;
    }

    // The order of painting counts: first the normal cell, then the half-transparent tint over it,
    // so the text shows through, and last the marks, which therefore stay untinted.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::paint(painter, option, index);
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        if (node && m_tree->CheckType(const_cast<TVirtualNode *>(node)) != ctNone
            && m_tree->CheckState(const_cast<TVirtualNode *>(node)) == csCheckedNormal) {
            // $F1E1E1 read as the BGR colour it is, at alpha 145
            QColor tint(0xE1, 0xE1, 0xF1);
            tint.setAlpha(145);
            painter->fillRect(option.rect, tint);
        }
        // Group rows return no row here and so get no marks.
        if (const TUserProjectsRow *row = m_tree->RowOfNode(node)) {
            const TUserProjectsCellMarks marks =
                UserProjectsCellMarks(*row, index.column(), node == m_tree->FocusedNode(), m_tree->ReadOnly(),
                                      m_tree->HasOption(klopCreatePopupmenu));
            TKLPainterMarkCanvas canvas(*painter);
            if (marks.comment)
                KLDrawCornerMark(&canvas, option.rect, KLUserProjectsCommentMarkColor);
            if (marks.pricegroupArrow)
                KLDrawSideArrow(&canvas, option.rect, false);
        }
    }

    // The hint depends on the row and not on the column, so it is the same in each cell. Groups
    // and rows without a comment have none.
    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TUserProjectsRow *row = m_tree->RowOfNode(m_tree->NodeOfIndex(index));
        if (!row || row->comment.isEmpty())
            return std::nullopt;
        return UserProjectsRowHint(*row);
    }

private:
    // Not owned: the tree creates the delegate in its constructor and passes itself in.
    TqvKLTreeUserProjects *m_tree;
};

TqvKLTreeUserProjects::TqvKLTreeUserProjects(QWidget *parent) : TqvWTCommandList(parent)
{
    SetTreeGUID(kUserProjectsTreeGuid);
    SetObjectname(QStringLiteral("Mitarbeiter"));
    SetDisplayDataWithoutMaster(false);
    SetVisibilitymode(klvmAll);
    // Asked for the single cell, so a later change of ReadOnly takes effect without setup. The two
    // columns are the ones CreateHeader marks as editable; both places have to name the same
    // columns.
    Model()->canEditHook = [this](const TVirtualNode *node, int column) {
        return !ReadOnly() && RowOfNode(node) && (column == klupEditEstimate || column == klupEditProgress);
    };
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        return TakeNewText(node, column, text);
    };
    setItemDelegate(new TUserProjectsDelegate(this));
    // assignment rows are dragged (startDrag); drops only over group rows
    setDragEnabled(true);
    setAcceptDrops(true);
    // In a scroll area the drag events go to the viewport, so accepting drops on the view alone
    // would not be enough.
    viewport()->setAcceptDrops(true);
}

// The order of the AddColumn calls gives the columns their numbers, 0 for "Pers.Nr." to 13 for
// "Hauptarbeitsgruppe". RowTexts, the 14 texts of a group row, the edit columns and
// kUserProjectsPricegroupColumn rely on these numbers, so a new column in the middle means
// changing them all.
void TqvKLTreeUserProjects::CreateHeader()
{
    TqvKLCustomTree::CreateHeader();
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    AddColumn(QStringLiteral("Pers.Nr."), 75, 50, 100, true);
    AddColumn(QStringLiteral("Nachname"), 120, 50, -1, true);
    AddColumn(QStringLiteral("Vorname"), 100, 50, -1, true);
    AddColumn(QStringLiteral("Titel"), 50, 30, -1, false);
    AddColumn(QStringLiteral("Kurzname"), 60, 30, -1, false);
    AddColumn(QStringLiteral("Preisgruppe"), 100, 30, -1, false);
    AddColumn(QStringLiteral("Zeit benötigt"), 100, 40, 120, true, right);
    AddColumn(QStringLiteral("Zeit geschätzt"), 100, 40, 120, true, right);
    AddColumn(QStringLiteral("Fortschritt"), 80, 40, 120, true, right);
    AddColumn(QStringLiteral("Arbeitsstunden/Tag"), 130, 50, -1, true, right);
    AddColumn(QStringLiteral("Planstunden/Tag"), 120, 50, -1, false, right);
    AddColumn(QStringLiteral("Arbeitstage/Woche"), 120, 50, -1, false, right);
    AddColumn(QStringLiteral("E-Mail"), 200, 50, -1, false);
    AddColumn(QStringLiteral("Hauptarbeitsgruppe"), 150, 50, -1, false);
    for (int column : {int(klupEditEstimate), int(klupEditProgress)})
        if (TKLTreeColumn *c = Model()->column(column))
            c->editable = true;
    // Column 1 is "Nachname", so the list starts sorted by last name.
    SetSortColumn(1);
}

// A snapshot of the current filter, grouping and sorting. userNr is not set here; AddUserEntry
// fills it in to run the same query for one employee.
TUserProjectsListFilter TqvKLTreeUserProjects::ListFilter() const
{
    TUserProjectsListFilter f;
    f.projectNr = FilterProject_Nr;
    f.state = FilterState;
    f.text = FilterText;
    f.persnr = FilterPersnr;
    f.useFilterGUIDs = UseFilterGUIDS;
    f.filterGUIDs = FilterGUIDS;
    f.groupBy = GroupBy;
    f.sortColumn = SortColumn();
    f.descending = SortDirection() == Qt::DescendingOrder;
    return f;
}

TUserProjectsListSQL TqvKLTreeUserProjects::ListSQL() const
{
    return UserProjectsListSQL(ListFilter(), UserProjectsCurrentVisibility(Visibilitymode()));
}

bool TqvKLTreeUserProjects::HasFilter()
{
    return UserProjectsHasFilter(ListFilter());
}

// Gives one text for each of the 14 columns. The names of the main workgroup and the price group
// are looked up only when their keys are set, and the price group's cell is then overwritten with
// its name, or with a single blank if no name was found.
QStringList TqvKLTreeUserProjects::RowTexts(const TUserProjectsRow &row) const
{
    QStringList texts;
    for (int column = 0; column <= 13; ++column)
        texts << UserProjectsCellText(row, column, QString(),
                                      IsGUIDSet(row.mainworkgroup_nr) ? KLGetWorkgroupnameCached(row.mainworkgroup_nr)
                                                                      : QString());
    if (IsGUIDSet(row.pricegroup_nr)) {
        QString name;
        GetPricegroupName(row.pricegroup_nr, true, name);
        texts[kUserProjectsPricegroupColumn] = name.isEmpty() ? QStringLiteral(" ") : name;
    }
    return texts;
}

// A group is found by its name in column 0, the same value by which Read starts a group and
// SaveExpansionState remembers it. Only top-level nodes are searched, because groups are not
// nested.
PVirtualNode TqvKLTreeUserProjects::GroupNodeOf(const QString &projectname) const
{
    for (PVirtualNode n = GetFirstChild(nullptr); n; n = GetNextSibling(n))
        if (NodeKind(n) == kUpGroupKind && NodeText(n, 0) == projectname)
            return n;
    return nullptr;
}

// Rebuilds the whole list. The key to select again and the open groups have to be noted before
// Clear, because both are taken from the nodes Clear removes. guid_nr is the key of an assignment,
// not of an employee; if it is empty, the focused node's key is used.
bool TqvKLTreeUserProjects::Read(const QString &guid_nr)
{
    const QString reselect = guid_nr.isEmpty() ? (FocusedNode() ? NodeKey(FocusedNode()) : QString()) : guid_nr;
    QStringList expansion;
    SaveExpansionState(expansion);
    bool hadGroups = false;
    for (PVirtualNode n = GetFirstChild(nullptr); n && !hadGroups; n = GetNextSibling(n))
        hadGroups = NodeKind(n) == kUpGroupKind;
    Clear();
    m_rows.clear();
    const bool grouped = GroupBy == klgbupProject;
    setRootIsDecorated(grouped);
    const TUserProjectsListSQL sql = ListSQL();
    // Kept for CommandState, which passes it to the command rules.
    m_hasSQL = !sql.sql.isEmpty();
    const QList<TUserProjectsRow> rows = UserProjectsReadList(sql);
    PVirtualNode group = nullptr;
    QString groupName;
    const bool checkboxes = HasOption(klopCheckboxSupport);
    const bool saved = NoCheckEvent;
    // Ticking a box below would otherwise reach DoChecked, which changes FilterGUIDS while the
    // loop is going through it. The former value is put back afterwards, so a caller that had
    // already set the flag keeps it.
    NoCheckEvent = true;
    for (const TUserProjectsRow &row : rows) {
        // A new group begins when the project name differs from the row before, so the rows of one
        // project have to follow each other. Names A, A, B give group A with two rows and group B
        // with one.
        if (grouped && (!group || row.projectname != groupName)) {
            groupName = row.projectname;
            QStringList texts(14, QString());
            texts[0] = groupName;
            // The "#" keeps a group's key apart from the assignment keys, so looking it up in
            // m_rows finds nothing.
            group = AddNode(nullptr, u'#' + row.project_nr, kUpGroupKind, texts);
        }
        m_rows.insert(row.userproject_nr, row);
        PVirtualNode node = AddNode(grouped ? group : nullptr, row.userproject_nr, 0, RowTexts(row));
        if (checkboxes) {
            SetCheckType(node, ctCheckBox);
            bool ticked = false;
            // FilterGUIDS holds employee keys, while the nodes carry assignment keys. An employee
            // listed under two projects is therefore ticked in both places.
            for (const QString &key : FilterGUIDS)
                ticked = ticked || KLSameKey(key, row.user_nr);
            SetCheckState(node, ticked ? csCheckedNormal : csUncheckedNormal);
        }
    }
    NoCheckEvent = saved;
    if (grouped) {
        // the groups keep how they were; the first read takes what the user
        // left, and groups that are new to the list (or to the user) open
        if (hadGroups)
            ApplyExpansion(expansion);
        else if (const QStringList stored = m_readOnce ? QStringList() : StoredExpansionState(); !stored.isEmpty())
            ApplyExpansion(stored);
        else
            FullExpand(nullptr);
    }
    // From now on Read no longer consults the stored expansion: if the user switches from the flat
    // to the grouped list later, all groups open.
    m_readOnce = true;
    if (!reselect.isEmpty())
        SelectKeyAfterRead(reselect);
    DisplayStatus();
    DoAfterRead();
    return true;
}

// Brings one employee up to date without reading the whole list. The list's own filter is narrowed
// to user_nr, so an employee who no longer matches yields no rows and is removed. Otherwise known
// assignments get new texts and unknown ones are added.
void TqvKLTreeUserProjects::AddUserEntry(const QString &user_nr, bool reSort, bool clearSelection)
{
    TUserProjectsListFilter f = ListFilter();
    f.userNr = user_nr;
    const QList<TUserProjectsRow> rows =
        UserProjectsReadList(UserProjectsListSQL(f, UserProjectsCurrentVisibility(Visibilitymode())));
    if (rows.isEmpty()) {
        DeleteNodeByNr(user_nr);
    } else {
        for (const TUserProjectsRow &row : rows) {
            m_rows.insert(row.userproject_nr, row);
            const QStringList texts = RowTexts(row);
            // A known assignment keeps its node, and with it its tick and its selection; only the
            // cell texts are replaced.
            if (PVirtualNode node = FindNode(row.userproject_nr)) {
                for (int column = 0; column < texts.size(); ++column)
                    SetNodeText(node, column, texts.at(column));
                continue;
            }
            PVirtualNode parent = nullptr;
            if (GroupBy == klgbupProject) {
                parent = GroupNodeOf(row.projectname);
                // The first assignment shown for a project needs its group row, built with the
                // same key and texts as in Read.
                if (!parent) {
                    QStringList groupTexts(14, QString());
                    groupTexts[0] = row.projectname;
                    parent = AddNode(nullptr, u'#' + row.project_nr, kUpGroupKind, groupTexts);
                }
            }
            AddNode(parent, row.userproject_nr, 0, texts);
        }
    }
    if (reSort)
        Sort();
    // Without clearing, the focus goes to the first assignment of the employee in tree order, if
    // there is one.
    if (clearSelection)
        ClearSelection();
    else if (const TUserProjectsRow *row = FindByNr(user_nr))
        if (PVirtualNode node = FindNode(row->userproject_nr)) {
            SetFocusedNode(node);
            SetSelected(node, true);
        }
    DisplayStatus();
    DoAfterRead();
}

// Returns the first match in tree order, also when the employee has several assignments. The
// pointer leads into m_rows and must not be kept across a change of m_rows.
const TUserProjectsRow *TqvKLTreeUserProjects::FindByNr(const QString &user_nr) const
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TUserProjectsRow *row = RowOfNode(n); row && KLSameKey(row->user_nr, user_nr))
            return row;
    return nullptr;
}

void TqvKLTreeUserProjects::DeleteNodeByNr(const QString &user_nr)
{
    const TUserProjectsRow *row = FindByNr(user_nr);
    if (!row)
        return;
    // The key is copied because row points into m_rows and the entry is removed further down.
    const QString key = row->userproject_nr;
    if (PVirtualNode n = FindNode(key)) {
        // The parent has to be fetched before the node is deleted; afterwards there is no node
        // left to ask.
        PVirtualNode group = NodeParent(n);
        DeleteNodeAndFocusNext(n, true);
        // a group row left without rows goes too
        if (group && ChildCount(group) == 0)
            DeleteNode(group);
    }
    m_rows.remove(key);
    DisplayStatus();
}

// Reacts only while the list is initialised and visible in a visible window; otherwise the change
// is dropped here. guid_nr is an employee's key, which is why the rows are looked up with FindByNr
// and not with Row.
void TqvKLTreeUserProjects::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                        const QString &, const TKLItemChangedReceiver *)
{
    const TUserProjectsItemChange change = UserProjectsItemChangeOf(itemtype, itemstate);
    if (change == TUserProjectsItemChange::None || !IsInitialized() || !isVisible() || !window()
        || !window()->isVisible())
        return;
    switch (change) {
    case TUserProjectsItemChange::Reread: Read(); break;
    case TUserProjectsItemChange::Goto:
        if (const TUserProjectsRow *row = FindByNr(guid_nr)) {
            ClearSelection();
            if (PVirtualNode node = FindNode(row->userproject_nr)) {
                SetFocusedNode(node);
                SetSelected(node, true);
                // Sent only when the employee was found and selected, so listeners do not hear of
                // a jump that did not happen.
                Q_EMIT OnSelectionChanged();
            }
        }
        break;
    case TUserProjectsItemChange::Delete: DeleteNodeByNr(guid_nr); break;
    case TUserProjectsItemChange::DisplayStatus: DisplayStatus(); break;
    case TUserProjectsItemChange::Refresh:
        // The third argument clears the selection. It is false for klicsUpdateAndKeepSelection,
        // and AddUserEntry then focuses and selects the employee.
        AddUserEntry(guid_nr, true, itemstate != klicsUpdateAndKeepSelection);
        break;
    case TUserProjectsItemChange::RefreshAndSelect: AddUserEntry(guid_nr, true, false); break;
    case TUserProjectsItemChange::None: break;
    }
}

// Returns nullptr for an unknown key, so callers can pass an empty key or a group's key without
// testing it first.
const TUserProjectsRow *TqvKLTreeUserProjects::Row(const QString &userproject_nr) const
{
    const auto it = m_rows.constFind(userproject_nr);
    return it == m_rows.constEnd() ? nullptr : &it.value();
}

// Also serves as the test for an assignment row: a null node and a group row both give nullptr.
const TUserProjectsRow *TqvKLTreeUserProjects::RowOfNode(const TVirtualNode *node) const
{
    return node && NodeKind(node) != kUpGroupKind ? Row(NodeKey(node)) : nullptr;
}

// Counts assignments, not persons: an employee shown under two projects counts twice. System users
// are left out.
int TqvKLTreeUserProjects::ActiveUserCount() const
{
    int n = 0;
    for (const TUserProjectsRow &row : m_rows)
        if (row.active && !KLIsAdminUser(row.user_nr))
            ++n;
    return n;
}

// Leaves system users out, so the number can be lower than m_rows.size(), which CommandState uses
// as rowCount.
int TqvKLTreeUserProjects::Count() const
{
    int n = 0;
    for (const TUserProjectsRow &row : m_rows)
        if (!KLIsAdminUser(row.user_nr))
            ++n;
    return n;
}

// Gives employee keys with the focused one first, even if that row is not selected. With B focused
// and A, B and C selected, the result is "B;A;C"; comparing with focused keeps B from appearing
// twice. Callers that need one employee take the first part. Without MultiSelect only the focused
// row counts.
QString TqvKLTreeUserProjects::SelectedUser_Nr() const
{
    QStringList keys;
    const TUserProjectsRow *focused = RowOfNode(FocusedNode());
    if (focused)
        keys << focused->user_nr;
    if (MultiSelect)
        for (PVirtualNode n : SelectedNodes())
            if (const TUserProjectsRow *row = RowOfNode(n); row && row != focused)
                keys << row->user_nr;
    return keys.join(u';');
}

// Selected group rows are passed over; the comparison adds 1 for each assignment row and 0 for the
// rest.
int TqvKLTreeUserProjects::SelectedUsersCount() const
{
    int n = 0;
    for (PVirtualNode node : SelectedNodes())
        n += RowOfNode(node) != nullptr;
    return n;
}

// Gives the key of the assignment, not of the employee, and an empty string when a group or
// nothing has the focus.
QString TqvKLTreeUserProjects::FocusedKey() const
{
    const TUserProjectsRow *row = RowOfNode(FocusedNode());
    return row ? row->userproject_nr : QString();
}

// Stores an edited estimate or progress and then updates m_rows and the cell. If
// UserProjectsApplyEdit refuses the text, both stay untouched.
bool TqvKLTreeUserProjects::TakeNewText(TVirtualNode *node, int column, const QString &text)
{
    const QString key = NodeKey(node);
    auto it = m_rows.find(key);
    if (it == m_rows.end())
        return true;
    QString message;
    int value = 0;
    if (!UserProjectsApplyEdit(key, column, text, message, &value)) {
        // the cell keeps its value; the message stays until the next edit
        SetInputMessage(message);
        return true;
    }
    SetInputMessage(QString());
    // canEditHook lets only the estimate and progress columns through, so the other branch can
    // only mean progress.
    if (column == klupEditEstimate)
        it->minutesestimated = value;
    else
        it->progress = value;
    // The cell is written from the stored value and not from the typed text, so it looks the same
    // as after a read.
    SetNodeText(node, column, UserProjectsCellText(*it, column, QString(), QString()));
    SetIsModified(true);
    return true;
}

// ---- commands

TUserProjectsCommandState TqvKLTreeUserProjects::CommandState(const QString &guid_nr) const
{
    // Puts all facts the command rules look at into one struct, so the toolbar, the menus and the
    // execution judge by the same data. An empty guid_nr stands for the focused assignment.
    TUserProjectsCommandState s;
    s.rightAssign = upRight(projecttreerights::AssignUser);
    s.rightEditUser = upRight(projecttreerights::UserEdit);
    s.rightViewUser = upRight(projecttreerights::UserView);
    s.rightTodo = upRight(projecttreerights::TodoNew);
    s.rightTimeAdd = upRight(projecttreerights::TimestampAdd);
    const TSysConfiguration *config = KLSysConfiguration();
    // The module has to be switched on and a handler has to be set in the slot; one alone is not
    // enough.
    s.todoModule = config && config->ModuleActiveTodo && static_cast<bool>(KLUserProjectsNewTodoHook().get());
    s.readOnly = ReadOnly();
    s.treeEnabled = isEnabled();
    s.disabledNew = HasOption(klopActionDisabledNew);
    s.disabledEdit = HasOption(klopActionDisabledEdit);
    s.disabledDelete = HasOption(klopActionDisabledDelete);
    s.disabledPrint = HasOption(klopActionDisabledPrint);
    const QString key = guid_nr.isEmpty() ? FocusedKey() : guid_nr;
    const TUserProjectsRow *row = Row(key);
    // hasKey and rowExists can differ: a key that is not in m_rows sets the first and not the
    // second.
    s.hasKey = !key.isEmpty();
    s.rowExists = row != nullptr;
    s.systemUser = row && KLIsAdminUser(row->user_nr);
    s.selectedCount = SelectedUsersCount();
    s.hasSQL = m_hasSQL;
    s.rowCount = int(m_rows.size());
    // Only the top level is looked at. In the flat list no node has children, so both flags stay
    // false.
    for (PVirtualNode n = GetFirstChild(nullptr); n; n = GetNextSibling(n)) {
        s.rootHasChildren = s.rootHasChildren || ChildCount(n) > 0;
        s.anyExpanded = s.anyExpanded || (ChildCount(n) > 0 && Expanded(n));
    }
    s.groupBy = GroupBy;
    return s;
}

bool TqvKLTreeUserProjects::CheckEnabled(int command, const QString &guid_nr) const
{
    return UserProjectsCheckEnabled(CommandState(guid_nr), command);
}

bool TqvKLTreeUserProjects::CheckVisible(int command, const QString &guid_nr) const
{
    return UserProjectsToolbuttonVisible(CommandState(guid_nr), command);
}

// Runs one command for guid_nr, or for the focused assignment if it is empty. HandledBeforeExecute
// may take the command over first. Each case then sets reread if the list has to be read again,
// and FinishCommand receives that flag.
void TqvKLTreeUserProjects::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                     const QString &data)
{
    QString key = guid_nr.isEmpty() ? FocusedKey() : guid_nr;
    if (HandledBeforeExecute(command, key, result))
        return;
    const TUserProjectsCommandState s = CommandState(key);
    // the right counts when the command runs; refused commands do nothing
    if (!UserProjectsMayRun(s, command))
        return;
    bool reread = false;
    switch (command) {
    case pmcupNew: {
        QString none;
        // ExecuteActionNew reads the list itself after assigning, so reread stays false and its
        // result is not needed.
        ExecuteActionNew(none);
        break;
    }
    case pmcupEdit:
        reread = ExecuteActionEdit(key);
        break;
    case pmcupDelete:
        // The row is taken out of the tree directly, so no new read is asked for.
        ExecuteActionDelete(key);
        break;
    case pmcupPrint:
        PrintThroughHost(key);
        break;
    case pmcupExpandAll:
        FullExpand(nullptr);
        DisplayStatus();
        break;
    case pmcupCollapseAll:
        FullCollapse(nullptr);
        DisplayStatus();
        break;
    case pmcupManualEntry: {
        TKLTimeAddPreset preset;
        preset.project_nr = FilterProject_Nr;
        // A time entry belongs to one employee: from "B;A;C" section 0 is "B", the focused one.
        preset.user_nr = SelectedUser_Nr().section(u';', 0, 0);
        preset.itemDate = Today();
        reread = ShowTimeAdd(this, preset);
        break;
    }
    case pmcupNewTodo:
        // Here all selected employees are passed on, as a list; SkipEmptyParts makes an empty
        // selection an empty list and not a list with one empty key.
        if (const TKLUserProjectsNewTodo newTodo = KLUserProjectsNewTodoHook().get())
            reread = newTodo(this, FilterProject_Nr, SelectedUser_Nr().split(u';', Qt::SkipEmptyParts));
        break;
    case pmcupSetPricegroup:
        // The selected assignments are changed one by one. Group rows are not in m_rows and are
        // skipped, and where the price group could not be set, the old one stays in row and cell.
        // data holds the key of the new price group.
        for (PVirtualNode n : SelectedNodes()) {
            auto it = m_rows.find(NodeKey(n));
            if (it == m_rows.end() || !SetUserProjectPricegroup(it->userproject_nr, data))
                continue;
            it->pricegroup_nr = data;
            QString name;
            GetPricegroupName(data, true, name);
            SetNodeText(n, kUserProjectsPricegroupColumn, name.isEmpty() ? QStringLiteral(" ") : name);
        }
        viewport()->update();
        break;
    case pmcupGroupByNone:
    case pmcupGroupByProject:
        // Only the field changes here; the tree takes its new shape in the read that follows.
        GroupBy = command == pmcupGroupByProject ? klgbupProject : klgbupNone;
        reread = true;
        break;
    default:
        break;
    }
    FinishCommand(command, key, reread, 0);
}

// Assigns employees to the project in FilterProject_Nr. If OnActionNewClicked is set, it replaces
// the whole procedure. Otherwise UserPicker, or ShowUserPickerEx if that is not set, asks for the
// employees, and a cancel leaves the list as it was. The result is true when at least one employee
// was assigned.
bool TqvKLTreeUserProjects::ExecuteActionNew(QString &guid_nr)
{
    // The rights are tested again because this method can be called without
    // ExecutePopupmenuCommand.
    if (!UserProjectsMayRun(CommandState(), pmcupNew) || HasOption(klopActionDisabledNew))
        return false;
    bool reread = false;
    if (OnActionNewClicked) {
        OnActionNewClicked(this, guid_nr, reread);
        if (reread)
            Read();
        return reread;
    }
    QStringList chosen;
    TKLUserPickerOptions options;
    options.MultiSelect = true;
    options.Project_nr = FilterProject_Nr;
    options.TreeGUID = TreeGUID();
    options.FilterSQL = UserProjectsPickerFilterOf(FilterProject_Nr);
    options.Title = QStringLiteral("Mitarbeiter zuordnen");
    options.HeaderText =
        QStringLiteral("Bitte wählen Sie einen oder mehrere Mitarbeiter den/die Sie dem Projekt zuordnen möchten.");
    if (UserPicker) {
        if (!UserPicker(this, options, chosen))
            return false;
    } else {
        QString picked;
        if (!ShowUserPickerEx(this, picked, options))
            return false;
        // The picker returns its keys joined: "B;A;C" becomes three entries.
        chosen = picked.split(u';', Qt::SkipEmptyParts);
    }
    const int assigned = UserProjectsAssignEmployees(this, FilterProject_Nr, chosen, NotifyUserWhenAssigned);
    // The read builds new nodes, so the chosen employees can be selected only after it.
    Read();
    // the chosen employees selected again
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TUserProjectsRow *row = RowOfNode(n))
            for (const QString &user : chosen)
                if (KLSameKey(user, row->user_nr))
                    SetSelected(n, true);
    return assigned > 0;
}

// Takes the key of an assignment but opens the employee behind it. The result tells the caller
// whether the list has to be read again; nothing is read here.
bool TqvKLTreeUserProjects::ExecuteActionEdit(const QString &guid_nr)
{
    const TUserProjectsRow *row = Row(guid_nr.isEmpty() ? FocusedKey() : guid_nr);
    if (!row || !UserProjectsMayRun(CommandState(), pmcupEdit) || HasOption(klopActionDisabledEdit))
        return false;
    // A copy, since the handlers take over from here and row points into m_rows, which a read
    // would empty.
    QString key = row->user_nr;
    bool reread = false;
    if (OnActionEditClicked) {
        OnActionEditClicked(this, key, reread);
        return reread;
    }
    return UserEditOpener ? UserEditOpener(this, key) : ShowUserEdit(this, key);
}

// Withdraws an assignment; the employee's own record is not what the key names. Only after
// UserProjectsWithdraw has succeeded do the row and its node go, so a refusal leaves the list
// unchanged.
bool TqvKLTreeUserProjects::ExecuteActionDelete(const QString &guid_nr)
{
    const QString key = guid_nr.isEmpty() ? FocusedKey() : guid_nr;
    if (!m_rows.contains(key) || ReadOnly() || HasOption(klopActionDisabledDelete))
        return false;
    if (!UserProjectsWithdraw(this, key, true))
        return false;
    m_rows.remove(key);
    if (PVirtualNode n = FindNode(key)) {
        // Fetched before the deletion, because the group can be checked for remaining rows only
        // afterwards.
        PVirtualNode group = NodeParent(n);
        DeleteNodeAndFocusNext(n, true);
        // a group row left without rows goes too
        if (group && ChildCount(group) == 0)
            DeleteNode(group);
    }
    DisplayStatus();
    return true;
}

// Keeps FilterGUIDS in step with the tick boxes. Group rows, lists without tick boxes and ticks
// set by Read under NoCheckEvent are ignored.
void TqvKLTreeUserProjects::DoChecked(PVirtualNode node)
{
    const TUserProjectsRow *row = RowOfNode(node);
    if (NoCheckEvent || !row || !HasOption(klopCheckboxSupport))
        return;
    const bool ticked = CheckState(node) == csCheckedNormal;
    // The key is removed in both cases and appended again when ticked, so an employee cannot stand
    // in the list twice.
    FilterGUIDS.removeIf([row](const QString &key) { return KLSameKey(key, row->user_nr); });
    if (ticked) {
        FilterGUIDS.append(row->user_nr);
        // Ticking also moves the focus to the row. NoEvents is set for that moment and then gets
        // its former value back, on which the signal below depends.
        const bool saved = NoEvents;
        NoEvents = true;
        SetFocusedNode(node);
        SetSelected(node, true);
        NoEvents = saved;
    }
    if (!NoEvents)
        Q_EMIT OnAfterChecked();
}

// ---- toolbar and menus

void TqvKLTreeUserProjects::CreateToolbar()
{
    TqvWTCommandList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    // Taken once, so that the visibility and enabling of all buttons rest on the same facts.
    // DisplayStatus applies the same rules again later.
    const TUserProjectsCommandState s = CommandState();
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    // The grouping menu is filled at the moment it opens, so it shows the grouping then in force.
    const auto popup = [this](QObject *sender) {
        if (auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender))
            ClearMenu(menu);
    };
    // The tag is the command number: the rules judge the button by it, and DisplayStatus finds the
    // button by it.
    const auto add = [&](const QString &caption, int tag, int image, const QString &hint) {
        KLAddToolbutton(tb, caption, tag, image, hint, UserProjectsToolbuttonVisible(s, tag), click,
                        UserProjectsCheckEnabled(s, tag));
    };
    add(QStringLiteral("Mitarbeiter zuordnen"), pmcupNew, 0, QStringLiteral("Mitarbeiter zuordnen"));
    add(QStringLiteral("&Löschen"), pmcupDelete, 1, QStringLiteral("Mitarbeiterzuordnung löschen"));
    add(QStringLiteral("&Bearbeiten"), pmcupEdit, 2, QStringLiteral("Mitarbeiter öffnen"));
    add(QStringLiteral("&Drucken"), pmcupPrint, 3, QStringLiteral("Mitarbeiterliste drucken"));
    KLAddToolbarSeparator(tb, QStringLiteral("sepManualEntry"), true);
    add(QStringLiteral("Nachtrag"), pmcupManualEntry, 63, QStringLiteral("Zeitstempel nachtragen"));
    add(QStringLiteral("Neue Aufgabe"), pmcupNewTodo, 74, QStringLiteral("Neue Aufgabe"));
    KLAddToolbarSeparator(tb, QStringLiteral("sepCollapse"), s.rootHasChildren);
    add(QStringLiteral("Auf"), pmcupExpandAll, 67, QStringLiteral("Alles aufklappen"));
    add(QStringLiteral("Zu"), pmcupCollapseAll, 66, QStringLiteral("Alles zuklappen"));
    // Image 65 stands for the flat list and 106 for the grouped one; DisplayStatus sets the same
    // pair, so a change has to be made in both places.
    KLCreateToolbutton(tb, QStringLiteral("Gruppierung"), pmcupGroupByOpenPopupmenu, GroupBy == klgbupNone ? 65 : 106,
                       QStringLiteral("Gruppierung"), true, click, tbsDropDown, popup, nullptr, true, true);
    if (HasOption(klopShowButtonHelp)) {
        KLAddToolbarSeparator(tb, QStringLiteral("sepHelp"), true);
        KLAddToolbutton(tb, QStringLiteral("Hilfe"), 304, 94, QStringLiteral("Hilfe aufrufen"), true, click);
    }
    // Comes last, when it is known which buttons are hidden and which separators have nothing left
    // to separate.
    TidyToolbarSeparators(tb);
}

// Other menus get only what the base class does; just the drop-down with the grouping tag is
// filled here.
void TqvKLTreeUserProjects::ClearMenu(QMenu *menu)
{
    TqvWTCommandList::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown || dropdown->Tag != pmcupGroupByOpenPopupmenu)
        return;
    KLAddTreeMenuItems(*this, menu, nullptr, UserProjectsGroupMenu(GroupBy, !KLToolbarShowsCaptions(Toolbar())));
}

void TqvKLTreeUserProjects::PopupmenuPopup(QObject *Sender)
{
    TqvWTCommandList::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const TUserProjectsCommandState s = CommandState();
    // over the price-group column of an assignment row: only the price groups
    const TUserProjectsRow *row = RowOfNode(FocusedNode());
    // With read-only lists, disabled editing or a missing right to assign, the normal menu appears
    // over this column too.
    if (row && FocusedColumn() == kUserProjectsPricegroupColumn && !s.readOnly && !s.disabledEdit && s.rightAssign) {
        menu->clear();
        for (const TUserProjectsPricegroup &group : UserProjectsPricegroups(row->project_nr, Today())) {
            const bool current = KLSameKey(group.pricegroup_nr, row->pricegroup_nr);
            // The focused row's present price group can be chosen only from two selected rows on:
            // with one row it would change nothing, with more the others may have a different
            // group. The key passed last identifies the price group.
            AddPopupMenuItem(menu, nullptr, group.name, click, pmcupSetPricegroup, -1,
                             !current || s.selectedCount >= 2, true, false, 0, current, group.pricegroup_nr);
        }
        return;
    }
    if (!menu->actions().isEmpty())
        AddMenuSeparator(menu, nullptr);
    KLAddTreeMenuItems(*this, menu, nullptr, UserProjectsPopupMenu(s));
    PopupmenuStripDuplicateSeperators(menu);
}

// Applies the current state to the toolbar, for instance after a read, a deletion or a change of
// expansion.
void TqvKLTreeUserProjects::DisplayStatus()
{
    TqvWTCommandList::DisplayStatus();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const TUserProjectsCommandState s = CommandState();
    // Buttons whose tag lies outside 0 to pmcupGroupByProject are not governed by the rules and
    // keep their state.
    for (TToolbuttonExtended *b : KLToolbarButtons(tb))
        if (b->Tag >= 0 && b->Tag <= pmcupGroupByProject) {
            b->setEnabled(UserProjectsCheckEnabled(s, b->Tag));
            b->setVisible(UserProjectsToolbuttonVisible(s, b->Tag));
        }
    SetToolbuttonImageIndex(tb, pmcupGroupByOpenPopupmenu, GroupBy == klgbupNone ? 65 : 106);
    TidyToolbarSeparators(tb);
}

// ---- settings, expansion, printing

bool TqvKLTreeUserProjects::ReadUserparams(int configid)
{
    if (!TqvWTCommandList::ReadUserparams(configid))
        return false;
    const int group = KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(0)).toInt();
    // A stored value that fits none of the choices falls back to the flat list, and an unknown
    // filter state below to klfsupAll, so an odd setting cannot bring the list into an undefined
    // mode.
    GroupBy = group == klgbupProject ? klgbupProject : klgbupNone;
    const int state = KLReadUserParam(section, QStringLiteral("FilterState"), TVariant::fromInteger(0)).toInt();
    FilterState = state >= klfsupAll && state <= klfsupInactive ? TqvKLTreeUserProjectsFilterState(state) : klfsupAll;
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvKLTreeUserProjects::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvWTCommandList::WriteUserparams(settingsname, configid))
        return false;
    // Name and number format have to match ReadUserparams, which reads both values back as
    // integers.
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(GroupBy)));
    KLWriteUserParam(section, QStringLiteral("FilterState"), TVariant::fromInteger(int(FilterState)));
    return true;
}

// Appends the open nodes to the list: groups by their project name, rows by the employee's key.
// ApplyExpansion compares with the same values, so both have to change together. Names survive a
// read, whereas node pointers do not.
void TqvKLTreeUserProjects::SaveExpansionState(QStringList &list)
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        if (!n->hasChildren() || !Expanded(n))
            continue;
        if (NodeKind(n) == kUpGroupKind)
            list << NodeText(n, 0);
        else if (const TUserProjectsRow *row = RowOfNode(n))
            list << row->user_nr;
    }
}

// An empty list means that the caller has no state of its own; the stored one is used then.
void TqvKLTreeUserProjects::RestoreExpansionState(const QStringList &list)
{
    ApplyExpansion(list.isEmpty() ? StoredExpansionState() : list);
}

// Only opens nodes and closes none: a node that is not named stays as it is. Names without a
// matching node have no effect.
void TqvKLTreeUserProjects::ApplyExpansion(const QStringList &keys)
{
    const QSet<QString> set(keys.begin(), keys.end());
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        if (!n->hasChildren())
            continue;
        const TUserProjectsRow *row = RowOfNode(n);
        if ((NodeKind(n) == kUpGroupKind && set.contains(NodeText(n, 0))) || (row && set.contains(row->user_nr)))
            SetExpanded(n, true);
    }
}

TKLTreeListReport TqvKLTreeUserProjects::PrintList() const
{
    return KLTreeShownColumnsListReport(*this, QStringLiteral("Mitarbeiter"), 1,
                                        [this](const TVirtualNode *n) { return RowOfNode(n) != nullptr; });
}

bool TqvKLTreeUserProjects::Print(const QString &, bool)
{
    return KLPrintTreeListReport(window(), PrintList(), QStringLiteral("UserProjects"), ReportOptionsOpener,
                                 PrintDialogOpener);
}

// ---- drag and drop

bool TqvKLTreeUserProjects::MayStartDrag() const
{
    // Only assignments can be dragged; with the focus on a group no drag begins.
    return RowOfNode(FocusedNode()) != nullptr;
}

// A drag from another program has no source object, so the cast yields null and the drop is
// refused. A second list of this class is accepted as a source. Empty space and assignment rows
// are no targets.
bool TqvKLTreeUserProjects::AcceptsDrop(const QObject *source, const TVirtualNode *target) const
{
    return qobject_cast<const TqvKLTreeUserProjects *>(source) && target && NodeKind(target) == kUpGroupKind;
}

void TqvKLTreeUserProjects::startDrag(Qt::DropActions supportedActions)
{
    if (MayStartDrag())
        TqvWTCommandList::startDrag(supportedActions);
}

void TqvKLTreeUserProjects::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the source is tested here, since the row under the pointer matters first while moving.
    // If the entry were ignored, Qt would send no move events and no group could be reached.
    if (qobject_cast<const TqvKLTreeUserProjects *>(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeUserProjects::dragMoveEvent(QDragMoveEvent *event)
{
    // Judged anew for each position, so the pointer shows a permitted drop only over group rows.
    if (AcceptsDrop(event->source(), NodeOfIndex(indexAt(event->position().toPoint()))))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeUserProjects::dropEvent(QDropEvent *event)
{
    // taken, and nothing more
    if (AcceptsDrop(event->source(), NodeOfIndex(indexAt(event->position().toPoint()))))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace kl
