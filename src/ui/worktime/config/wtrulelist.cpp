/*
 * Shows the overtime or break rules as a flat list and runs their commands; a descriptor supplies
 * the SQL, columns, rights and item type, so one class serves both kinds. A read first fetches the
 * in-use marks, then turns each query row into a node carrying a shared record, and finally sorts.
 * The delegate, the sorting and the commands all reach a rule through Rec. Menus and toolbars take
 * their enabled state from one CommandState snapshot, while the execute methods test rights and
 * options again for themselves. The derived lists at the end only choose the descriptor and the
 * dialog openers.
 */
#include "wtrulelist.h"

#include "wtbreaktimeruledialog.h"
#include "wtovertimeruledialog.h"

#include "wtlistshared.h"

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
#include "rights.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

namespace kl {

namespace {

// Paints a rule's cell: a checked rule on its gradient, an inactive rule in silver (grey when selected), the
// grey static text after the name; the hint of a marked rule.
class TWTRuleDelegate : public TKLTreeDelegate {
public:
    explicit TWTRuleDelegate(TqvWTCustomRuleList *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        // A node without a rule record gets the default look.
        const TWTRuleNodeData *rec = TqvWTCustomRuleList::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return {};
        TKLCellLook look;
        if (!rec->active)
            look.color = selected ? QColor(128, 128, 128) : QColor(192, 192, 192);
        // The text is tied to the first visible column, not to column 0, so it remains on screen
        // when the name column is hidden or moved.
        if (index.column() == m_tree->FirstVisibleColumn())
            look.suffix = WTRuleStaticText({rec->inactivebutinuse, rec->activebutnotinuse});
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The gradient goes down before the base paints, so text and icons land on top of it.
        if (m_tree->HasOption(klopCheckboxSupport) && TqvWTCustomRuleList::Rec(m_tree->NodeOfIndex(index)))
            WTPaintCheckedRow(*painter, option.rect, m_tree->NodeOfIndex(index));
        TKLTreeDelegate::paint(painter, option, index);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const TWTRuleNodeData *rec = TqvWTCustomRuleList::Rec(m_tree->NodeOfIndex(index));
        // Other help events, and rows without a record, are left to the base class.
        if (!rec || event->type() != QEvent::ToolTip)
            return TKLTreeDelegate::helpEvent(event, view, option, index);
        const QString hint = WTRuleHint({rec->inactivebutinuse, rec->activebutnotinuse}).left(1000);
        WTShowHint(event, view, hint);
        return true;
    }

private:
    TqvWTCustomRuleList *m_tree;
};

} // namespace

TqvWTCustomRuleList::TqvWTCustomRuleList(const TWTRuleListDesc &desc, QWidget *parent)
    : TqvWTMasterList(parent), m_desc(desc)
{
    SetTreeGUID(desc.treeGuid);
    SetObjectname(QStringLiteral("Regelungen"));
    SetDisplayDataWithoutMaster(true);
    SetRereadOnMasterChanged(false);
    setItemDelegate(new TWTRuleDelegate(this));
}

TWTRuleNodeData *TqvWTCustomRuleList::Rec(const TVirtualNode *node)
{
    if (!node)
        return nullptr;
    // The pointer form of any_cast yields null for an empty or foreign content instead of
    // throwing. The type must match exactly what AddNodeFromQuery stores, a shared_ptr to
    // TWTRuleNodeData. The returned pointer is owned by the node: it ends when the node is deleted
    // or its record is replaced by a re-read, so do not keep it across either.
    const auto *p = std::any_cast<std::shared_ptr<TWTRuleNodeData>>(&node->data);
    return p ? p->get() : nullptr;
}

// ---- reading

bool TqvWTCustomRuleList::Read(const QString &Guid_Nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    // the in-use marks of all rules in one grouped query with the list
    m_uses = WTReadRuleUses(m_desc.kind);
    // Restarts the numbering, so the rows get 0, 1, 2 and so on in the order the query delivers
    // them. SortRows uses these numbers to restore that order.
    m_readorder = 0;
    const bool ok = RunReadCycle(Guid_Nr);
    SortRows();
    // A list with exactly one rule focuses it, so commands that act on the focused row work at
    // once. With several rows and no focus nothing is chosen.
    if (!FocusedNode() && Count() == 1)
        SetFocusedNode(GetFirst());
    if (PVirtualNode f = FocusedNode())
        SetSelected(f, true);
    return ok;
}

QString TqvWTCustomRuleList::BuildSQL()
{
    const TWTRuleListSQL sql = WTRuleListBuildSQL(m_desc, FilterRulename, QString(), SortDirection());
    // The parameters belong to the text returned below; both must come from the same call, or
    // placeholders and values would no longer match.
    SQL_params = sql.params;
    return sql.sql;
}

PVirtualNode TqvWTCustomRuleList::AddNodeFromQuery(TKLADQuery &query)
{
    auto rec = std::make_shared<TWTRuleNodeData>(m_desc.readRow(query));
    // The marks come from m_uses and not from the row, so m_uses has to be read before any row is
    // added. They are applied before the cells are built, which therefore see the finished record.
    WTApplyRuleUses(*rec, m_uses);
    rec->readorder = m_readorder++;
    const QStringList cells = m_desc.cells(*rec);
    // a full read adds every row; a single rule re-read replaces its node
    PVirtualNode node = FindOnAdd() ? FindNode(rec->rule_nr) : nullptr;
    if (node) {
        for (int c = 0; c < cells.size(); ++c)
            SetNodeText(node, c, cells[c]);
    } else {
        node = AddNode(nullptr, rec->rule_nr, 0, cells);
    }
    // Image indexes up to 10 are passed on as -1: 10 gives -1, 11 gives 11.
    SetNodeImageIndex(node, 0, rec->nodeimageindex > 10 ? rec->nodeimageindex : -1);
    // Comes last because cells, key and image index are still read from rec above. On a re-read
    // this drops the node's former record. Until this line a new node has no record, so Rec
    // returns null for it.
    node->data = std::move(rec);
    return node;
}

PVirtualNode TqvWTCustomRuleList::AddRuleEntry(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem)
{
    // The name filter is left empty on purpose of the key lookup: a single rule is found by its
    // key even if its name does not match FilterRulename.
    const TWTRuleListSQL sql = WTRuleListBuildSQL(m_desc, QString(), guid_nr, SortDirection());
    if (!sql.valid || guid_nr.isEmpty())
        return nullptr;
    Q_EMIT OnBeforeRead();
    // Read again for this one row, since the marks of the last full read may be out of date by
    // now.
    m_uses = WTReadRuleUses(m_desc.kind);
    return RereadRow(guid_nr, sql.sql, sql.params, ReSort, ClearSel, SelectItem);
}

TWTRuleNodeData *TqvWTCustomRuleList::FindByNr(const QString &guid_nr) const
{
    return guid_nr.isEmpty() ? nullptr : Rec(FindNode(guid_nr));
}

void TqvWTCustomRuleList::SortRows()
{
    const int column = SortColumn();
    if (column == 0 || column == 1) {
        // Only name and short name are sorted here, by locale, in the header's direction. The
        // comparison functions use the records untested, so each row must already have one.
        WTSortTreeLevels(*this, SortDirection() == Qt::AscendingOrder, [column](const TVirtualNode *a, const TVirtualNode *b) {
            const TWTRuleNodeData *ra = Rec(a), *rb = Rec(b);
            return column == 0 ? CompareTextLocale(ra->rulename, rb->rulename)
                               : CompareTextLocale(ra->shortcut, rb->shortcut);
        });
    } else {
        // the SQL order (by name in the header's direction) stays
        WTSortTreeLevels(*this, true, [](const TVirtualNode *a, const TVirtualNode *b) {
            return Rec(a)->readorder - Rec(b)->readorder;
        });
    }
}

void TqvWTCustomRuleList::HeaderClick(int column)
{
    // the base sorts every column by its text; the rules keep the read order
    // for the columns after name and short name
    TqvKLCustomTree::HeaderClick(column);
    SortRows();
}

// ---- properties

int TqvWTCustomRuleList::Count() const
{
    int n = 0;
    // Counts only rows with a record and a key, so other nodes affect neither the single-row focus
    // in Read nor the node count in CommandState.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        n += Rec(node) && !Rec(node)->rule_nr.isEmpty() ? 1 : 0;
    return n;
}

QString TqvWTCustomRuleList::SelectedRule_Nr() const
{
    const TWTRuleNodeData *rec = Rec(FocusedNode());
    return rec ? rec->rule_nr : QString();
}

void TqvWTCustomRuleList::SetSelectedRule_Nr(const QString &guid_nr)
{
    PVirtualNode node = guid_nr.isEmpty() ? nullptr : FindNode(guid_nr);
    // An empty or unknown key leaves focus and selection as they are and emits no signal.
    if (!node)
        return;
    SetFocusedNode(node);
    SetSelected(node, true);
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QString TqvWTCustomRuleList::SelectedListRule_Nr() const
{
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (const TWTRuleNodeData *rec = Rec(node))
            keys << rec->rule_nr;
    // Two selected rules give "key1;key2", and no selection gives an empty string.
    return keys.join(u';');
}

int TqvWTCustomRuleList::SelectedRulesCount() const
{
    int n = 0;
    for (PVirtualNode node : SelectedNodes())
        n += Rec(node) ? 1 : 0;
    return n;
}

// ---- deleting

bool TqvWTCustomRuleList::DeleteByNrInDB(const QString &guid_nr)
{
    return WTRuleCancel(m_desc, guid_nr);
}

bool TqvWTCustomRuleList::DeleteByNr(const QString &guid_nr, bool ask)
{
    // The key must belong to a row of this list, but a selection takes precedence: with three
    // rules selected, all three are deleted and the question is asked for three. The row of the
    // key itself is used only when no rule is selected.
    PVirtualNode found = guid_nr.isEmpty() ? nullptr : FindNode(guid_nr);
    if (!found)
        return false;
    // Collected up front, because deleting nodes changes the selection that would otherwise be
    // walked.
    std::vector<PVirtualNode> nodes;
    for (PVirtualNode node : SelectedNodes())
        if (Rec(node))
            nodes.push_back(node);
    if (nodes.empty())
        nodes.push_back(found);
    const QString question = WTRuleDeleteQuestion(int(nodes.size()), Rec(nodes.front())->rulename);
    if (ask && !AskYesNoQuestion(this, question, kWTRuleDeleteCaption, TMsgDlgType::mtConfirmation,
                                 QStringLiteral("icoDelete"), mrYes))
        return false;
    bool result = false;
    PVirtualNode next = nullptr;
    for (PVirtualNode node : nodes) {
        // Copied, since the record goes away with the node while the broadcast below still needs
        // the key.
        const QString key = Rec(node)->rule_nr;
        result = DeleteByNrInDB(key);
        // A rule the database did not cancel keeps its row and is not announced; the remaining
        // ones are still tried.
        if (!result)
            continue;
        // Found before DeleteNode, while the node still has siblings. Rows that are to be deleted
        // themselves are skipped: with A, B, C, D and B and C selected, B steps over C and lands
        // on D.
        next = GetNextSibling(node);
        while (next && std::find(nodes.begin(), nodes.end(), next) != nodes.end())
            next = GetNextSibling(next);
        DeleteNode(node);
        WTItemChanged(m_desc.itemType, klicsDelete, key, this);
    }
    ClearSelection();
    // Nothing followed the deleted rows, or nothing was deleted, so the last remaining row takes
    // the focus. An emptied list gives null here and stays without focus.
    if (!next)
        next = GetLast();
    if (next) {
        SetFocusedNode(next);
        SetSelected(next, true);
    }
    DisplayStatus();
    return result;
}

bool TqvWTCustomRuleList::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedRule_Nr(), ask);
}

// ---- commands

TWTRuleCommandState TqvWTCustomRuleList::CommandState(const QString &guid_nr) const
{
    TWTRuleCommandState s;
    // The edit right includes viewing, so a user with only the edit right still gets the view
    // commands.
    s.rightView = KLHasRight(m_desc.rightView) || KLHasRight(m_desc.rightEdit);
    s.rightCreate = KLHasRight(m_desc.rightCreate);
    s.rightEdit = KLHasRight(m_desc.rightEdit);
    s.rightDelete = KLHasRight(m_desc.rightDelete);
    s.disabledNew = HasOption(klopActionDisabledNew);
    s.disabledEdit = HasOption(klopActionDisabledEdit);
    s.disabledDelete = HasOption(klopActionDisabledDelete);
    s.disabledPrint = HasOption(klopActionDisabledPrint);
    s.showButtonRefresh = HasOption(klopShowButtonRefresh);
    s.readOnly = ReadOnly();
    s.treeEnabled = isEnabled();
    // An empty argument falls back to the focused row, which is how the toolbar and the menu ask.
    s.hasKey = !KeyOrFocused(guid_nr).isEmpty();
    s.sqlRead = !SQL_data.isEmpty();
    s.nodeCount = Count();
    // Relies on the command numbers from pmcotrNew to pmcotrOptionsOpenPopupMenu being
    // consecutive; a new command has to lie within them to be covered by this and the similar
    // loops.
    for (int c = pmcotrNew; c <= pmcotrOptionsOpenPopupMenu; ++c)
        if (!IsButtonAllowed(c))
            s.hiddenButtons.insert(c);
    return s;
}

bool TqvWTCustomRuleList::CheckEnabled(int command, const QString &guid_nr) const
{
    return WTRuleCheckEnabled(CommandState(guid_nr), command);
}

bool TqvWTCustomRuleList::CheckVisible(int command, const QString &guid_nr) const
{
    return WTRuleCheckVisible(CommandState(guid_nr), command);
}

void TqvWTCustomRuleList::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                  const QString &data)
{
    QString key = KeyOrFocused(guid_nr);
    if (OnBeforeExecuteCommand) {
        bool handled = false;
        OnBeforeExecuteCommand(this, command, key, handled);
        // A handler that took the command over ends it here: neither the action nor FinishCommand
        // runs.
        if (handled) {
            result.clear();
            return;
        }
    }
    switch (command) {
    case pmcotrNew:
        // Takes the key by reference, so the key of a new rule can reach FinishCommand below.
        ExecuteActionNew(key);
        break;
    case pmcotrEdit:
        ExecuteActionEdit(key);
        break;
    case pmcotrDelete:
        ExecuteActionDelete(key);
        break;
    case pmcotrPrint:
        ExecuteActionPrint(key, data);
        break;
    default:
        break;
    }
    // Refresh has no case above; it is carried out only through the flag passed here.
    FinishCommand(command, key, command == pmcotrRefresh, 0);
}

bool TqvWTCustomRuleList::ExecuteActionNew(QString &guid_nr)
{
    // Tested here again because this method can be called without passing through a menu or button
    // that was disabled.
    if (!KLHasRight(m_desc.rightCreate) || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    // NewOpener is set by the derived list's constructor and opens the dialog of its kind.
    return NewThroughHostOr(guid_nr, NewOpener);
}

bool TqvWTCustomRuleList::ExecuteActionEdit(const QString &guid_nr)
{
    if (!KLHasRight(m_desc.rightEdit) || HasOption(klopActionDisabledEdit) || ReadOnly())
        return false;
    return EditThroughHostOr(KeyOrFocused(guid_nr), EditOpener);
}

bool TqvWTCustomRuleList::ExecuteActionDelete(const QString &guid_nr)
{
    if (!KLHasRight(m_desc.rightDelete) || HasOption(klopActionDisabledDelete) || ReadOnly())
        return false;
    const QString key = KeyOrFocused(guid_nr);
    bool result = false;
    // When this returns true the deletion has been dealt with and its result counts. Otherwise the
    // list deletes for itself and always asks first.
    if (DeleteThroughHost(key, result))
        return result;
    return DeleteByNr(key, true);
}

bool TqvWTCustomRuleList::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcotrPrint, guid_nr, guid_nr);
}

bool TqvWTCustomRuleList::Print(const QString &, bool)
{
    // twelve columns of hours and factors: the width of a landscape page
    TKLShownColumnsPrint print;
    print.mainColumn = 0;
    // Nodes without a rule record are left out of the printout.
    print.rowTaken = [](const TVirtualNode *node) { return Rec(node) != nullptr; };
    const bool overtime = m_desc.kind == TWTRuleKind::Overtime;
    return PrintShownColumns(overtime ? QStringLiteral("Überstundenregelungen") : QStringLiteral("Pausenregelungen"),
                             overtime ? QStringLiteral("Overtimerules") : QStringLiteral("Breaktimerules"), print,
                             poLandscape);
}

// ---- header, toolbar, menus, status

void TqvWTCustomRuleList::Initialize(int settingsid)
{
    // every command gets its entry (edit hidden by default), also those the
    // rights do not offer yet: a host may sign in after the list was made,
    // and the command rules still ask the rights
    for (int c = pmcotrNew; c <= pmcotrOptionsOpenPopupMenu; ++c)
        if (!VisibleButtons.count(c))
            VisibleButtons[c] = c != pmcotrEdit;
    TqvKLCustomTree::Initialize(settingsid);
    SetNodeImages(GetGuiIconList(false));
}

void TqvWTCustomRuleList::CreateHeader()
{
    TqvKLCustomTree::CreateHeader();
    setRootIsDecorated(false);
    for (const TWTRuleColumnDef &c : m_desc.columns)
        AddColumn(c.caption, c.width, c.minwidth, c.maxwidth, true);
    // FirstVisibleColumn can be negative when no column is visible; column 0 then serves as the
    // sort column.
    SetSortColumn(std::max(0, FirstVisibleColumn()));
}

void TqvWTCustomRuleList::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    const auto popup = [this](QObject *sender) {
        // Other senders fail the cast and are ignored. The print button fills its menu with the
        // print views, and every other dropdown is rebuilt through ClearMenu.
        auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
        if (menu && menu->Tag == pmcotrPrint)
            PrintViewMenuPopup(menu);
        else if (menu)
            ClearMenu(menu);
    };
    // left to right: new, delete, edit, print, then refresh
    KLAddToolbutton(tb, QStringLiteral("Neu"), pmcotrNew, 0, QStringLiteral("Neue Regelung anlegen"), true, click);
    KLAddToolbutton(tb, QStringLiteral("Löschen"), pmcotrDelete, 1, QStringLiteral("Regelung löschen"), true, click);
    KLAddToolbutton(tb, QStringLiteral("Bearbeiten"), pmcotrEdit, 2, QStringLiteral("Regelung bearbeiten"), true,
                    click);
    KLCreateToolbutton(tb, QStringLiteral("Liste drucken"), pmcotrPrint, 3, QStringLiteral("Regelungen drucken"), true,
                       click, tbsDropDown, popup, nullptr, true, true);
    // The button is created only if the option is already set when the toolbar is built;
    // DisplayStatus can later hide it but not create it.
    if (HasOption(klopShowButtonRefresh)) {
        KLAddToolbarSeparator(tb, QStringLiteral("sepRefresh"), true);
        KLAddToolbutton(tb, QStringLiteral("Aktualisieren"), pmcotrRefresh, 186, QStringLiteral("Aktualisieren"),
                        true, click);
    }
    // the options sit on the filter toolbar (the main one when there is none)
    QToolBar *filter = GetToolbarFilter(true);
    KLAddToolbarSeparator(filter, QStringLiteral("sepOptions"), true);
    KLCreateToolbutton(filter, QStringLiteral("Optionen"), pmcotrOptionsOpenPopupMenu, 172, QStringLiteral("Optionen"),
                       true, click, tbsDropDown, popup, nullptr, true, true);
    DisplayStatus();
}

void TqvWTCustomRuleList::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    // The heading is added only to the options menu, and only while the toolbar shows no captions,
    // since otherwise the button already names it.
    if (!dropdown || dropdown->Tag != pmcotrOptionsOpenPopupMenu || KLToolbarShowsCaptions(Toolbar()))
        return;
    // A disabled entry without command or handler, serving purely as a heading.
    AddPopupMenuItem(menu, nullptr, QStringLiteral("Optionen"), {}, -1, -1, false, true, false, 0, false);
    AddMenuSeparator(menu, nullptr);
}

void TqvWTCustomRuleList::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized())
        return;
    // Taken once for both toolbars, so all buttons are judged by the same state of the focused
    // row.
    const TWTRuleCommandState s = CommandState(QString());
    for (QToolBar *tb : {Toolbar(), ToolbarFilter()}) {
        if (!tb)
            continue;
        WTEnableCommandButtons(tb, [&](int c) { return WTRuleCheckEnabled(s, c); });
        for (int c = pmcotrNew; c <= pmcotrOptionsOpenPopupMenu; ++c)
            SetToolbuttonVisibleByTag(tb, c, WTRuleCheckVisible(s, c));
        SetSeparatorVisible(tb, QStringLiteral("sepRefresh"), WTRuleCheckVisible(s, pmcotrRefresh));
        SetSeparatorVisible(tb, QStringLiteral("sepOptions"), WTRuleCheckVisible(s, pmcotrOptionsOpenPopupMenu));
        // Follows the visibility changes above, because which separators are superfluous depends
        // on the buttons now shown.
        TidyToolbarSeparators(tb);
    }
    ApplyVisibleButtons();
}

void TqvWTCustomRuleList::pmAddHeaderPopupItem(QObject *, int, TAddPopupItemType &) {}

void TqvWTCustomRuleList::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    auto *menu = qobject_cast<QMenu *>(Sender);
    // A sender that is not a menu means the list's own popup menu is filled.
    if (!menu)
        menu = PopupMenu();
    if (!menu)
        return;
    const TWTRuleCommandState s = CommandState(QString());
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [&](const QString &caption, int command, int image, bool visible) {
        // Whether an entry is enabled comes from the shared command rules, the same ones the
        // toolbar uses; whether it is visible is decided by each call below.
        return AddPopupMenuItem(menu, nullptr, caption, click, command, image, WTRuleCheckEnabled(s, command),
                                visible, false, 0, false);
    };
    const bool editVisible = s.rightView && !s.readOnly;
    item(s.rightEdit ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), pmcotrEdit, 2, editVisible);
    if (editVisible)
        AddMenuSeparator(menu, nullptr);
    item(QStringLiteral("&Neue Regelung"), pmcotrNew, 0, s.rightCreate && !s.readOnly);
    item(QStringLiteral("&Löschen"), pmcotrDelete, 1, s.rightDelete && !s.readOnly);
    InsertSeparatorBefore(item(QStringLiteral("Liste &drucken\t\tStrg+P"), pmcotrPrint, 3,
                               s.rightView && !s.disabledPrint));
    // Hidden entries can leave separators next to each other, so this runs after the last entry is
    // in.
    PopupmenuStripDuplicateSeperators(menu);
}

// ---- broadcasts

TKLItemType TqvWTCustomRuleList::ListItemType() const
{
    return m_desc.itemType;
}

int TqvWTCustomRuleList::PrintCommand() const
{
    return pmcotrPrint;
}

// ---- the two lists

TqvWTTreeOvertimeRules::TqvWTTreeOvertimeRules(QWidget *parent)
    : TqvWTCustomRuleList(WTOvertimeRuleListDesc(), parent)
{
    // Wrapped in a lambda because ShowOvertimeruleNew has a third, defaulted name parameter, which
    // a plain function pointer could not leave out. The new rule therefore starts without a name.
    NewOpener = [](QWidget *owner, QString &key) { return ShowOvertimeruleNew(owner, key); };
    EditOpener = [](QWidget *owner, const QString &key) { return ShowOvertimeruleEdit(owner, key); };
}

TqvKLCustomTree *TqvWTTreeOvertimeRules::CreateNewTreeView(QWidget *parentcontrol)
{
    // A fresh list of the same kind with its own descriptor and openers; rows, filter and
    // selection of this one are not carried over.
    return new TqvWTTreeOvertimeRules(parentcontrol);
}

TqvWTTreeBreaktimeRules::TqvWTTreeBreaktimeRules(QWidget *parent)
    : TqvWTCustomRuleList(WTBreaktimeRuleListDesc(), parent)
{
    // Same pattern as in the overtime list, with the break-rule dialog behind both openers.
    NewOpener = [](QWidget *owner, QString &key) { return ShowBreaktimeruleNew(owner, key); };
    EditOpener = [](QWidget *owner, const QString &key) { return ShowBreaktimeruleEdit(owner, key); };
}

TqvKLCustomTree *TqvWTTreeBreaktimeRules::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeBreaktimeRules(parentcontrol);
}

} // namespace kl
