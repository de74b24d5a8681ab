/*
 * Holds the behaviour that work-time lists share on top of the custom tree: running commands from
 * menus and buttons, building and refreshing toolbars and popup menus, rereading single rows and
 * keeping a date filter. Clicks arrive with a command number in the sender's Tag and go to
 * ExecutePopupmenuCommand together with the focused key. Host callbacks come first where they are
 * set, and a successful new, edit or delete through them ends in a reread. Single-row refreshes
 * reuse the reading code of the full list through `m_findOnAdd`. The free functions at the end
 * search, count and focus rows by their kind.
 */
#include "wtmasterlist.h"

#include "configuration.h"
#include "datefilterbutton.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_treevisibility.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"
#include "workgroupmode.h"
#include "kl_iconlists.h"
#include "kl_toolbuttons.h"
#include "kl_treetoolbars.h"
#include "rights.h"
#include "kl_treemenus.h"

#include "kluserparams.h"
#include "timetexts.h"
#include "wtrights.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include <algorithm>

namespace kl {

TqvWTCommandList::TqvWTCommandList(QWidget *parent) : TqvKLCustomTree(parent) {}

TqvWTMasterList::TqvWTMasterList(QWidget *parent) : TqvWTCommandList(parent) {}

void TqvWTCommandList::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    // Titles and submenu headers carry the tag -1 and are no commands, so they end here.
    if (!item || item->Tag < 0)
        return;
    QString result;
    ExecutePopupmenuCommand(item->Tag, FocusedKey(), result, item->String1);
}

void TqvWTCommandList::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || button->Tag < 0)
        return;
    // Tags above the list's own command range belong to the base tree, which handles them itself.
    // A list therefore has to return its highest command number from LastCommand, or its last
    // buttons would be sent to the base class.
    if (button->Tag > LastCommand()) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    QString result;
    ExecutePopupmenuCommand(button->Tag, FocusedKey(), result, QString());
}

void TqvWTCommandList::ReadMasterCommandState(TWTMasterCommandState &s, const TWTMasterRights &rights,
                                              const QString &guid_nr) const
{
    const auto right = [](const char16_t *guid) { return QString::fromUtf16(guid); };
    // The edit right includes viewing, so a user who holds only that one can still see and print.
    s.rightView = KLHasAnyRight({right(rights.view), right(rights.edit)});
    s.rightCreate = KLHasRight(right(rights.create));
    s.rightEdit = KLHasRight(right(rights.edit));
    s.rightDelete = KLHasRight(right(rights.del));
    s.rightExport = KLHasRight(right(kWTRightExportData));
    const TConfiguration *config = KLConfiguration();
    // Without a configuration the Excel flag stays false.
    s.useExcel = config && config->UseExcel;
    s.disabledNew = HasOption(klopActionDisabledNew);
    s.disabledEdit = HasOption(klopActionDisabledEdit);
    s.disabledDelete = HasOption(klopActionDisabledDelete);
    s.disabledPrint = HasOption(klopActionDisabledPrint);
    s.disabledExport = HasOption(klopActionDisabledExport);
    s.showButtonRefresh = HasOption(klopShowButtonRefresh);
    s.readOnly = ReadOnly();
    // a disabled parent disables the tree as well
    s.treeEnabled = isEnabled();
    // An empty `guid_nr` falls back to the focused row, so the state can be asked for a given
    // record or for the current one.
    s.hasKey = !KeyOrFocused(guid_nr).isEmpty();
    s.sqlRead = !SQL_data.isEmpty();
    // Command numbers 0 to 63 at most are asked; with a LastCommand of 27 that is 28 calls. The
    // numbers are only inserted and the set is not cleared, so the caller should pass a fresh
    // state record.
    const int last = std::min(LastCommand(), 63);
    for (int c = 0; c <= last; ++c)
        if (!IsButtonAllowed(c))
            s.hiddenButtons.insert(c);
}

bool TqvWTCommandList::HandledBeforeExecute(int command, QString &key, QString &result)
{
    // The host may take a command over before the list runs it. `handled` starts as false, so a
    // handler that leaves it alone lets the command go on, and `result` is emptied only when the
    // host did the work.
    if (!OnBeforeExecuteCommand)
        return false;
    bool handled = false;
    OnBeforeExecuteCommand(this, command, key, handled);
    if (handled)
        result.clear();
    return handled;
}

void WTShowHint(const QHelpEvent *event, QAbstractItemView *view, const QString &hint)
{
    // An empty hint has to hide the tooltip actively, otherwise the text of the row left before
    // would stay on the screen.
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), hint, view);
}

QString WTShortenedHint(const QString &hint)
{
    // 997 characters and three dots make 1000 again, so a text of exactly 1000 stays whole and one
    // of 1001 is cut.
    return hint.size() > 1000 ? hint.left(997) + QStringLiteral("...") : hint;
}

void WTEnableCommandButtons(const QToolBar *toolbar, const std::function<bool(int command)> &enabled,
                            int lastCommand)
{
    // Buttons with tags outside the range, such as the one for the configuration, keep their
    // state.
    for (TToolbuttonExtended *b : KLToolbarButtons(toolbar))
        if (b->Tag >= 0 && b->Tag <= lastCommand)
            b->setEnabled(enabled(b->Tag));
}

void TqvWTCommandList::FinishCommand(int command, const QString &key, bool reread, int configid)
{
    // The settings are written even when nothing is reread. The signal comes last, so its
    // receivers find the list already read again.
    WriteUserparams(QString(), configid);
    if (reread)
        Read(key);
    Q_EMIT OnAfterExecuteCommand(command, key);
}

bool TqvWTCommandList::RunCommonCommand(const TWTCommonCommands &tags, int command, QString &key, const QString &data,
                                        bool &reread)
{
    // Keeps a negative command from matching a tag that is itself negative.
    if (command < 0)
        return false;
    // The tags are compared in turn instead of in a switch because they differ from list to list.
    // Refreshing just raises `reread`; the reading is left to the caller, which can pass the flag
    // on to FinishCommand.
    if (command == tags.newCmd)
        ExecuteActionNew(key);
    else if (command == tags.editCmd)
        ExecuteActionEdit(key);
    else if (command == tags.deleteCmd)
        ExecuteActionDelete(key);
    else if (command == tags.printCmd)
        ExecuteActionPrint(key, data);
    else if (command == tags.refreshCmd)
        reread = true;
    else if (command == tags.expandCmd || command == tags.collapseCmd) {
        if (command == tags.expandCmd)
            FullExpand();
        else
            FullCollapse();
        DisplayStatus();
    } else if (tags.dropdowns.count(command) || tags.filterDropdowns.count(command)) {
        // A filter dropdown sits on the filter toolbar, the others on the main one. The command
        // opens the button's menu, so a keyboard or menu call has the same effect as a click on
        // the arrow.
        QToolBar *tb = tags.filterDropdowns.count(command) ? GetToolbarFilter(true) : Toolbar();
        if (TToolbuttonExtended *b = GetToolbuttonByTag(tb, command))
            b->showMenu();
    } else {
        // Tells the calling list that the command is none of the shared ones and has to be handled
        // by its own code.
        return false;
    }
    return true;
}

void TqvWTCommandList::AddCommonPopupItems(QMenu *menu, const TWTCommonPopupItems &m)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [&](const QString &caption, int command, int image, bool visible) {
        // Without an `enabled` rule the entries are shown disabled, so a list has to set it before
        // it fills the menu.
        return AddPopupMenuItem(menu, nullptr, caption, click, command, image, m.enabled && m.enabled(command),
                                visible, false, 0, false);
    };
    // the list's own rule, else the rights
    const auto shown = [&m](int command, bool byRights) { return m.visible ? m.visible(command) : byRights; };
    const bool editVisible = shown(m.tags.editCmd, m.rightView && !m.readOnly);
    // Without the edit right the same command is offered as opening; caption and right go
    // together, the command number stays the same.
    item(m.rightEdit ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), m.tags.editCmd, 2, editVisible);
    if (editVisible)
        AddMenuSeparator(menu, nullptr);
    item(m.newCaption, m.tags.newCmd, 0, shown(m.tags.newCmd, m.rightCreate && !m.readOnly));
    item(QStringLiteral("&Löschen"), m.tags.deleteCmd, 1, shown(m.tags.deleteCmd, m.rightDelete && !m.readOnly));
    // The three hooks for extra entries and the one for lists without a toolbar may be empty; they
    // mark fixed places in the menu where a list can add its own entries.
    if (m.afterDelete)
        m.afterDelete(menu);
    AddMenuSeparator(menu, nullptr);
    if (m.afterEntries)
        m.afterEntries(menu);
    if (m.rootsHaveChildren) {
        item(QStringLiteral("Alles zuklappen"), m.tags.collapseCmd, 66, shown(m.tags.collapseCmd, true));
        item(QStringLiteral("Alles aufklappen"), m.tags.expandCmd, 67, shown(m.tags.expandCmd, true));
        AddMenuSeparator(menu, nullptr);
    }
    if (!Toolbar() && m.withoutToolbar) {
        AddMenuSeparator(menu, nullptr);
        m.withoutToolbar(menu);
    }
    if (m.beforePrint)
        m.beforePrint(menu);
    // The shortcut in the caption is only text; the key itself is handled in keyReleaseEvent.
    InsertSeparatorBefore(item(QStringLiteral("Liste &drucken\t\tStrg+P"), m.tags.printCmd, 3,
                               shown(m.tags.printCmd, m.rightView && !m.disabledPrint)));
    // Hidden entries and unused hooks can leave separators next to each other, so this has to run
    // after the last entry was added.
    PopupmenuStripDuplicateSeperators(menu);
}

TqvWTCommandList::TWTCommonPopupItems TqvWTCommandList::CommonPopupItems(const TWTMasterCommandState &s,
                                                                        bool rootsHaveChildren)
{
    // Copies the rights and flags only. Tags, the caption for a new record, the rules and the
    // hooks remain for the calling list to fill in.
    TWTCommonPopupItems items;
    items.rightView = s.rightView;
    items.rightEdit = s.rightEdit;
    items.rightCreate = s.rightCreate;
    items.rightDelete = s.rightDelete;
    items.readOnly = s.readOnly;
    items.disabledPrint = s.disabledPrint;
    items.rootsHaveChildren = rootsHaveChildren;
    return items;
}

int WTDateFilterImageIndex(TqvKLTreeFilterDate filter)
{
    return KLFilterDateButtonImage(filter);
}

QMenu *TqvWTCommandList::PopupTarget(QObject *Sender) const
{
    // A toolbar button passes its own menu as the sender; for another sender the tree's popup menu
    // is the one to fill.
    auto *menu = qobject_cast<QMenu *>(Sender);
    return menu ? menu : PopupMenu();
}

TKLNotifyEvent TqvWTCommandList::ToolbarMenuHandler(int printCommand)
{
    // The returned handler holds `this`, so it must not be called after the tree is gone. The
    // print button's menu is filled with the print views, other button menus are emptied.
    return [this, printCommand](QObject *sender) {
        auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
        if (menu && menu->Tag == printCommand)
            PrintViewMenuPopup(menu);
        else if (menu)
            ClearMenu(menu);
    };
}

bool TqvWTCommandList::NewThroughHost(QString &guid_nr, bool &result)
{
    // The return value says whether a host callback exists, `result` whether it created something.
    // A caller that mixes the two would open its own dialog after the user cancelled the host's.
    if (!OnActionNewClicked)
        return false;
    result = false;
    OnActionNewClicked(this, guid_nr, result);
    return true;
}

bool TqvWTCommandList::PrintThroughHost(int command, const QString &guid_nr, QString key)
{
    // The right and state are checked before the host is asked, so a print command that arrives by
    // another way than the button is refused as well.
    if (!CheckEnabled(command, guid_nr))
        return false;
    return PrintThroughHost(key);
}

bool TqvWTCommandList::PrintShownColumns(const QString &title, const QString &reportname,
                                         const TKLShownColumnsPrint &print, TKLPrinterOrientation orientation)
{
    // The orientation is set on the finished report because the report builder takes no argument
    // for it.
    TKLTreeListReport list = KLTreeShownColumnsListReport(*this, title, print);
    list.options.orientation = orientation;
    return PrintListReport(window(), std::move(list), reportname);
}

void TqvWTCommandList::AddExportEntry(QMenu *menu, int command, bool visible, bool enabled)
{
    AddMenuSeparator(menu, nullptr);
    AddPopupMenuItem(menu, nullptr, QStringLiteral("Export nach Excel"), [this](QObject *sender) { PopupmenuClick(sender); },
                     command, 70, enabled, visible, false, 0, false);
}

QString TqvWTCommandList::ParentCaption(const TVirtualNode *node) const
{
    const PVirtualNode parent = node ? NodeParent(node) : nullptr;
    // The lower limit of 0 keeps a negative column number from reaching NodeText when no column is
    // visible.
    return parent ? NodeText(parent, std::max(0, FirstVisibleColumn())).trimmed() : QString();
}

bool TqvWTCommandList::DeleteThroughHost(QString key, bool &result)
{
    if (!OnActionDeleteClicked)
        return false;
    result = false;
    OnActionDeleteClicked(this, key, result);
    // Reread only after the host reports success; a refused or cancelled deletion leaves rows and
    // focus as they are.
    if (result)
        Read(key);
    return true;
}

bool TqvWTCommandList::EditThroughHostOr(QString key,
                                         const std::function<bool(QWidget *owner, const QString &key)> &opener)
{
    bool result = false;
    // The callback of the host replaces the built-in dialog entirely. The dialog is opened for a
    // non-empty key only, while the host is called with an empty one too and has to cope with it.
    if (OnActionEditClicked)
        OnActionEditClicked(this, key, result);
    else if (!key.isEmpty() && opener)
        result = opener(window(), key);
    if (result)
        Read(key);
    return result;
}

bool TqvWTCommandList::NewThroughHostOr(QString &guid_nr, const std::function<bool(QWidget *owner, QString &key)> &opener)
{
    // Cleared first, so that an old key cannot be taken for the new record's. After success it is
    // passed to Read as the key to go to.
    guid_nr.clear();
    bool result = false;
    if (OnActionNewClicked)
        OnActionNewClicked(this, guid_nr, result);
    else if (opener)
        result = opener(window(), guid_nr);
    if (result)
        Read(guid_nr);
    return result;
}

void TqvWTCommandList::keyReleaseEvent(QKeyEvent *event)
{
    const int print = PrintCommand();
    // The modifiers are compared exactly, so Ctrl+Shift+P goes on to the base class. A negative
    // print command means that the list cannot print and leaves the key alone.
    if (print >= 0 && event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier) {
        if (!ReadOnly() && CheckEnabled(print)) {
            QString result;
            ExecutePopupmenuCommand(print, QString(), result, QString());
        }
        // The key is used up even when printing is not allowed at the moment, so the base class
        // does not react to it in place of this list.
        event->accept();
        return;
    }
    TqvKLCustomTree::keyReleaseEvent(event);
}

void TqvWTMasterList::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                  const QString &, const TKLItemChangedReceiver *)
{
    // A change that concerns another kind of record, or that was already handled, is ignored, as
    // is one that arrives before the list is initialized.
    if (itemtype != ListItemType() || itemstate == klicsHandled || !IsInitialized())
        return;
    // A list that is not on the screen skips the change without noting it, so it shows the new
    // state only after its next read.
    if (!isVisible() || !window() || !window()->isVisible())
        return;
    switch (itemstate) {
    case klicsRereadList:
        Read(FocusedKey());
        break;
    case klicsGoto:
        // The old selection goes first, leaving the requested row as the one selected.
        ClearSelection();
        SelectKey(guid_nr);
        break;
    case klicsDelete:
        DeleteNodeByNr(guid_nr);
        break;
    case klicsDisplayStatus:
        DisplayStatus();
        break;
    default:
        // The remaining states reread one row. The flags stand for sorting, clearing the selection
        // and selecting the row: klicsUpdateAndKeepSelection gives true, false, false and
        // klicsUpdateAndSelect gives true, true, true.
        AddEntryOfKey(guid_nr, true, itemstate != klicsUpdateAndKeepSelection, itemstate == klicsUpdateAndSelect);
        break;
    }
}

bool TqvWTMasterList::DeleteNodeByNr(const QString &guid_nr)
{
    // An empty key is not searched for, so it cannot hit a row that has no key itself.
    PVirtualNode node = guid_nr.isEmpty() ? nullptr : FindNode(guid_nr);
    if (!node)
        return false;
    DeleteNodeAndFocusNext(node, true);
    return true;
}

void TqvWTMasterList::SelectKeyAfterRead(const QString &guid_nr)
{
    // A key that is not in the list, for example because a filter leaves it out, changes neither
    // focus nor selection and sends no signal.
    if (PVirtualNode node = guid_nr.isEmpty() ? nullptr : FindNode(guid_nr)) {
        SetFocusedNode(node);
        Q_EMIT OnSelectionChanged();
    }
}

void TqvWTMasterList::DeleteRowAndEmptyParent(PVirtualNode node)
{
    // The parent has to be fetched before the deletion, because the node can no longer be asked
    // afterwards. Just this one level is tidied up; RefreshRowFromSQL goes further up through
    // DeleteEmptyParents.
    PVirtualNode parent = NodeParent(node);
    DeleteNodeAndFocusNext(node, true);
    if (parent && !parent->hasChildren())
        DeleteNode(parent);
}

PVirtualNode TqvWTMasterList::KeepRowUnder(PVirtualNode existing, PVirtualNode parent)
{
    // A missing row and one that already hangs under the right parent are returned as they are:
    // null means that the caller has to add a row, otherwise it can refill the existing one.
    if (!existing || NodeParent(existing) == parent)
        return existing;
    // The record has moved to another group. Its row is removed, and the old group too when this
    // was its last child; the null returned makes the caller add the row under the new parent.
    PVirtualNode oldParent = NodeParent(existing);
    DeleteNode(existing);
    if (oldParent && !oldParent->hasChildren())
        DeleteNode(oldParent);
    return nullptr;
}

PVirtualNode TqvWTMasterList::AddNodeFindingKey(TKLADQuery &query)
{
    // The flag is up for this one call. Left set, it would also apply to the rows of the next full
    // read, where searching for an existing row is needless work.
    m_findOnAdd = true;
    PVirtualNode node = AddNodeFromQuery(query);
    m_findOnAdd = false;
    return node;
}

PVirtualNode TqvWTMasterList::RereadRow(const QString &guid_nr, const QString &sql, const TKLBoundValues &params,
                                        bool ReSort, bool ClearSel, bool SelectItem)
{
    PVirtualNode node = nullptr;
    const auto q = KLDBOpenSQLParams(sql, params, false);
    if (q && !q->Eof()) {
        node = AddNodeFindingKey(*q);
        // The node may be an existing one with new contents, so the model has to be told to show
        // it again.
        Model()->nodeChanged(node);
    } else if (PVirtualNode old = FindNode(guid_nr)) {
        // The statement gives no row when the record was deleted or no longer fits the filter, so
        // its old row leaves the list and the focus moves on.
        DeleteNodeAndFocusNext(old, true);
    }
    return FinishRowReread(guid_nr, node, ReSort, ClearSel, SelectItem);
}

PVirtualNode TqvWTMasterList::FinishRowReread(const QString &guid_nr, PVirtualNode node, bool ReSort, bool ClearSel,
                                              bool SelectItem)
{
    // Sorting comes before selecting, so the row is selected at its final place. The status and
    // OnAfterRead follow last and see the finished list, as after a full read.
    if (ReSort)
        SortRows();
    if (ClearSel)
        ClearSelection();
    // Without a node the record is not in the list, and there is nothing to select.
    if (SelectItem && node)
        SelectKey(guid_nr);
    DisplayStatus();
    Q_EMIT OnAfterRead();
    return node;
}

TKLUserVisibilityInput TqvWTCommandList::UserVisibilityInput(const QString &filterWorkgroup_nr) const
{
    TKLUserVisibilityInput v;
    v.mode = Visibilitymode();
    // A mode that was not set yet is derived from the user's rights for this call; the list's own
    // setting is not changed by it.
    if (v.mode == klvmNotInitialized)
        v.mode = KLDefaultVisibilityMode(VisibilityRights(), VisibilityEnv());
    v.signedIn = !KLCurrentUserNr().isEmpty();
    v.rightAll = KLHasRight(VisibilityCheckRightAll);
    v.rightWorkgroup = KLHasRight(VisibilityCheckRightWorkgroup);
    v.rightWorkgroupLeaderUsers = KLHasRight(VisibilityCheckRightInChargeOfWorkgroupUsers);
    v.rightSupervisor = KLHasRight(VisibilityCheckRightInChargeOfEmployee);
    v.workgroupLeaderUsersRight = VisibilityCheckRightInChargeOfWorkgroupUsers;
    v.workgroupModeActive = IsWorkgroupModeActive();
    const TSysConfiguration *config = KLSysConfiguration();
    // A missing system configuration counts as workgroup mode off.
    v.workgroupMode = config ? config->WorkgroupMode : klwmOff;
    v.mainWorkgroup_nr = KLCurrentUser().mainWorkgroupNr;
    v.filterWorkgroup_nr = filterWorkgroup_nr;
    // the in-charge-of-project clause belongs to the employee list alone
    v.withInChargeOfProjectClause = false;
    v.today = Today().toQDate();
    return v;
}

namespace {

// The date filters in the order of their commands.
constexpr TqvKLTreeFilterDate kDateFilters[] = {
    klfdDateAll,       klfdDateToday,     klfdDateYesterday, klfdDateThisWeek, klfdDateLastWeek,
    klfdDateThisMonth, klfdDateLastMonth, klfdDateThisYear,  klfdDateLastYear, klfdDateUserdefined};

} // namespace

bool TqvWTCommandList::DateFilterOfCommand(int command, int allCommand, TqvKLTreeFilterDate &filter)
{
    // The commands of the date filters must be numbered without gaps in the order of kDateFilters.
    // With `allCommand` 20, command 23 gives index 3 and so klfdDateThisWeek; command 30 gives
    // index 10, which is past the ten entries and is refused.
    const int i = command - allCommand;
    if (i < 0 || i >= int(std::size(kDateFilters)))
        return false;
    filter = kDateFilters[i];
    return true;
}

void TqvWTCommandList::FillDateFilterItems(QMenu *menu, QAction *parent, int allCommand,
                                           TqvKLTreeFilterDate current)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [&](const char *caption, TqvKLTreeFilterDate value) {
        // The reverse of DateFilterOfCommand: the place in the table is added to `allCommand`, so
        // "Dieser Monat" at index 5 gets command 25 when `allCommand` is 20. Working from the
        // table keeps menu and commands in step when it changes.
        const auto at = std::find(std::begin(kDateFilters), std::end(kDateFilters), value);
        AddPopupMenuItem(menu, parent, QString::fromUtf8(caption), click,
                         allCommand + int(at - std::begin(kDateFilters)), -1, true, true, false, 3, current == value);
    };
    // The menu offers five of the ten filters. A current filter outside these five leaves the
    // entries without a check mark.
    item("Alle anzeigen", klfdDateAll);
    AddMenuSeparator(menu, parent);
    item("Dieser Monat", klfdDateThisMonth);
    item("Letzter Monat", klfdDateLastMonth);
    AddMenuSeparator(menu, parent);
    item("Dieses Jahr", klfdDateThisYear);
    item("Letztes Jahr", klfdDateLastYear);
}

void TqvWTCommandList::ShowGroupAndDateButtons(QToolBar *filter, int groupCommand, const QString &groupText,
                                               int dateCommand, TqvKLTreeFilterDate current)
{
    ShowGroupByButton(filter, groupCommand, groupText);
    SetToolbuttonImageIndex(filter, dateCommand, WTDateFilterImageIndex(current));
}

TToolbuttonExtended *TqvWTCommandList::AddListButton(QToolBar *bar, const QString &caption, int tag, int image,
                                                     const QString &hint, bool visible, bool enabled, bool dropdown)
{
    const auto click = [this](QObject *sender) {
        auto *button = dynamic_cast<TToolbuttonExtended *>(sender);
        // The tag 300 is that of the configuration button, which lies outside the list's commands
        // and has its own click handler and, below, its own menu.
        if (button && button->Tag == 300)
            ConfigToolbuttonClick(sender);
        else
            ToolbuttonClick(sender);
    };
    if (!dropdown)
        return KLAddToolbutton(bar, caption, tag, image, hint, visible, click, enabled);
    // PrintCommand is asked when the menu opens and not when the button is made, so the list's
    // override applies even to buttons built early.
    const auto popup = [this](QObject *sender) {
        auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
        if (menu && menu->Tag == PrintCommand())
            PrintViewMenuPopup(menu);
        else if (menu && menu->Tag == 300)
            VisibilityMenuPopup(menu);
        else if (menu)
            ClearMenu(menu);
    };
    return KLCreateToolbutton(bar, caption, tag, image, hint, visible, click, tbsDropDown, popup, nullptr, true,
                              enabled);
}

void TqvWTCommandList::AddCommonButtons(QToolBar *tb, const TWTCommonCommands &tags, const TWTCommonButtons &texts,
                                        const std::function<bool(int command)> &visible,
                                        const std::function<bool(int command)> &enabled)
{
    // A list that passes no rules gets its own CheckVisible and CheckEnabled.
    const auto shown = [&](int tag) { return visible ? visible(tag) : CheckVisible(tag); };
    const auto add = [&](const QString &caption, int tag, int image, const QString &hint, bool dropdown = false) {
        AddListButton(tb, caption, tag, image, hint, shown(tag), enabled ? enabled(tag) : CheckEnabled(tag), dropdown);
    };
    // in the order of the toolbar from left to right
    add(texts.captionNew, tags.newCmd, 0, texts.hintNew);
    add(texts.captionDelete, tags.deleteCmd, 1, texts.hintDelete);
    add(texts.captionEdit, tags.editCmd, 2, texts.hintEdit);
    add(texts.captionPrint, tags.printCmd, 3, texts.hintPrint, true);
    if (texts.afterPrint)
        texts.afterPrint(tb);
    // The refresh button exists only with the option set; the later calls that show or hide it by
    // tag still name it in both cases.
    if (HasOption(klopShowButtonRefresh)) {
        KLAddToolbarSeparator(tb, QStringLiteral("sepRefresh"), shown(tags.refreshCmd));
        add(texts.refresh, tags.refreshCmd, 186, texts.refresh);
    }
    if (texts.beforeCollapse)
        texts.beforeCollapse(tb);
    // The separators have names because ShowCommonButtons looks them up again to hide them
    // together with their buttons.
    KLAddToolbarSeparator(tb, QStringLiteral("sepCollapse"), shown(tags.collapseCmd));
    add(QStringLiteral("Auf"), tags.expandCmd, 67, QStringLiteral("Alles aufklappen"));
    add(QStringLiteral("Zu"), tags.collapseCmd, 66, QStringLiteral("Alles zuklappen"));
}

void TqvWTCommandList::AddFilterButtons(QToolBar *filter, int groupCommand, int dateCommand, int optionsCommand,
                                        const std::function<bool(int command)> &visible,
                                        const std::function<bool(int command)> &enabled)
{
    const auto dropdown = [&](const QString &caption, int tag, int image, const QString &hint) {
        // Both rules are called without a test here, so unlike in AddCommonButtons they must be
        // set.
        AddListButton(filter, caption, tag, image, hint, visible(tag), enabled(tag), true);
    };
    KLAddToolbarSeparator(filter, QStringLiteral("sepFilter"), visible(groupCommand));
    dropdown(QStringLiteral("&Gruppierung"), groupCommand, 65, QStringLiteral("Gruppierung ändern"));
    dropdown(QStringLiteral("Datumsfilter"), dateCommand, 16, QStringLiteral("Filter auf Datumsbereich"));
    // A negative number means that the list has no options button; ShowFilterButtons reads it the
    // same way.
    if (optionsCommand < 0)
        return;
    KLAddToolbarSeparator(filter, QStringLiteral("sepOptions"), visible(optionsCommand));
    dropdown(QStringLiteral("Optionen"), optionsCommand, 172, QStringLiteral("Optionen"));
}

void TqvWTCommandList::ShowFilterButtons(QToolBar *filter, int groupCommand, int dateCommand, int optionsCommand,
                                         const std::function<bool(int command)> &visible)
{
    if (optionsCommand >= 0) {
        SetToolbuttonVisibleByTag(filter, optionsCommand, visible(optionsCommand));
        SetSeparatorVisible(filter, QStringLiteral("sepOptions"), visible(optionsCommand));
    }
    SetToolbuttonVisibleByTag(filter, groupCommand, visible(groupCommand));
    SetToolbuttonVisibleByTag(filter, dateCommand, visible(dateCommand));
    // One separator serves both buttons and stays as long as either of them is shown.
    SetSeparatorVisible(filter, QStringLiteral("sepFilter"), visible(groupCommand) || visible(dateCommand));
}

void TqvWTCommandList::AddGroupAndDateSubmenus(QMenu *menu,
                                               const std::function<void(QMenu *menu, QAction *parent)> &fillGroups,
                                               int dateAllCommand, TqvKLTreeFilterDate current)
{
    // The two headers carry no command of their own (-1); they are the parents under which the
    // entries are put. `fillGroups` is called untested and must be set.
    fillGroups(menu, AddPopupMenuItem(menu, nullptr, QStringLiteral("&Gruppierung"), {}, -1, 65, true, true, false, 0,
                                      false));
    FillDateFilterItems(menu,
                        AddPopupMenuItem(menu, nullptr, QStringLiteral("Datumsfilter"), {}, -1, 16, true, true, false,
                                         0, false),
                        dateAllCommand, current);
}

void TqvWTCommandList::ShowGroupByButton(QToolBar *bar, int command, const QString &groupText)
{
    if (TToolbuttonExtended *g = GetToolbuttonByTag(bar, command)) {
        const bool grouped = !groupText.isEmpty();
        // A grouping by "Jahr" makes the button read "G:Jahr" with its own image; without a group
        // text both go back to the plain state.
        g->setText(grouped ? QStringLiteral("G:") + groupText : QStringLiteral("Gruppierung"));
        g->ImageIndex = grouped ? 106 : 65;
    }
}

void TqvWTCommandList::ShowCommonButtons(QToolBar *tb, QToolBar *filter, const TWTCommonCommands &tags,
                                         const std::function<bool(int command)> &visible)
{
    // The buttons come first because the separators are then set and tidied according to what is
    // visible.
    for (int tag : {tags.collapseCmd, tags.expandCmd, tags.refreshCmd, tags.newCmd, tags.editCmd, tags.deleteCmd,
                    tags.printCmd})
        SetToolbuttonVisibleByTag(tb, tag, visible(tag));
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepCollapse"), {tags.collapseCmd, tags.expandCmd});
    SetSeparatorVisible(tb, QStringLiteral("sepRefresh"), visible(tags.refreshCmd));
    TidyToolbarSeparators(tb);
    // Some lists may use one toolbar for both purposes; it is then tidied once.
    if (filter && filter != tb)
        TidyToolbarSeparators(filter);
    ApplyVisibleButtons();
}

void TqvWTCommandList::InitializeOffering(int settingsid, const std::set<int> &commands, int hidden)
{
    // Only missing entries get a default, so a choice already in VisibleButtons is kept. The
    // defaults are entered before the base class initializes, with every command shown except
    // `hidden`.
    for (int c : commands)
        if (!VisibleButtons.count(c))
            VisibleButtons[c] = c != hidden;
    TqvKLCustomTree::Initialize(settingsid);
    SetNodeImages(GetGuiIconList(false));
}

void TqvWTCommandList::InitializeOffering(int settingsid, const std::vector<std::pair<int, bool>> &offered)
{
    // The same with a default for each command, for lists that start with more than one button
    // hidden.
    for (const auto &[command, shown] : offered)
        if (!VisibleButtons.count(command))
            VisibleButtons[command] = shown;
    TqvKLCustomTree::Initialize(settingsid);
    SetNodeImages(GetGuiIconList(false));
}

bool TqvWTCommandList::ActionAllowed(std::initializer_list<const char16_t *> rights, TqvKLTreeOption disabled) const
{
    // One of the rights is enough. An empty list of rights allows nothing, since any_of is false
    // without elements.
    const bool held = std::any_of(rights.begin(), rights.end(),
                                  [](const char16_t *right) { return WTHasRight(right); });
    return held && !HasOption(disabled) && !ReadOnly();
}

bool TqvWTCommandList::DeleteThroughHostOr(const QString &key, const std::function<bool(const QString &key)> &remove)
{
    bool result = false;
    // When a host callback exists its answer is final: a deletion it declined is not tried again
    // with `remove`.
    if (DeleteThroughHost(key, result))
        return result;
    return remove(key);
}

void TqvWTCommandList::SetMasterValue(QString &stored, const QString &value)
{
    // Setting the same master again does not trigger a read, which matters when the master list
    // reports its focus repeatedly.
    if (value == stored)
        return;
    // Stored before reading, so that the read already works with the new master.
    stored = value;
    if (RereadOnMasterChanged())
        Read(FocusedKey());
}

void TqvWTCommandList::FocusAfterRead(const std::function<bool(const TVirtualNode *)> &isRow,
                                      const std::function<void(PVirtualNode)> &focus)
{
    if (!FocusedNode()) {
        PVirtualNode only = nullptr;
        int rows = 0;
        // Counting stops at the second row, since it only matters whether there is exactly one.
        // Nodes that `isRow` turns down, such as group rows, do not count.
        for (PVirtualNode node = GetFirst(); node && rows < 2; node = GetNext(node))
            if (isRow(node)) {
                only = node;
                ++rows;
            }
        if (rows == 1) {
            // A list can bring its own way of focusing, for instance to open the parents first.
            if (focus)
                focus(only);
            else
                SetFocusedNode(only);
        }
    }
    // Runs for a focus that was there before as well as for the one just set, so the focused row
    // ends up selected and in view.
    if (PVirtualNode f = FocusedNode()) {
        SetSelected(f, true);
        ScrollFocusedNodeIntoView(true);
    }
}

QList<int> TqvWTCommandList::VisibleColumnsInOrder() const
{
    QList<int> columns;
    // Goes through the positions from left to right and looks for the column at each. With columns
    // 0, 1, 2 at positions 2, 0, 1 and column 1 hidden the result is 2, 0.
    for (int position = 0; position < ColumnCount(); ++position)
        for (int c = 0; c < ColumnCount(); ++c)
            if (ColumnPosition(c) == position && ColumnVisible(c))
                columns << c;
    return columns;
}

bool TqvWTCommandList::RunMasterReadCycle(const QString &key)
{
    if (!RunReadCycle(key))
        return false;
    // True tells the calling list to go on and fill its rows. Without a master key this needs the
    // setting that shows data without one.
    return MasterKeySet() || DisplayDataWithoutMaster();
}

PVirtualNode TqvWTMasterList::RefreshRowFromSQL(const QString &sql, const TKLBoundValues &params,
                                                const std::function<PVirtualNode()> &oldRow)
{
    // Does the same lookup as RereadRow, but leaves sorting, selection and signals to the caller,
    // which also says through `oldRow` how to find the row to remove.
    const auto q = KLDBOpenSQLParams(sql, params, false);
    if (q && !q->Eof()) {
        PVirtualNode node = AddNodeFindingKey(*q);
        Model()->nodeChanged(node);
        return node;
    }
    if (PVirtualNode old = oldRow()) {
        // Taken before the deletion, since the groups above can be reached only through the node
        // that is about to go.
        PVirtualNode parent = NodeParent(old);
        DeleteNodeAndFocusNext(old, true);
        DeleteEmptyParents(parent);
    }
    return nullptr;
}

TqvWTEmployeeRecordList::TqvWTEmployeeRecordList(QWidget *parent) : TqvWTMasterList(parent) {}

void TqvWTEmployeeRecordList::SetFilterDate(TqvKLTreeFilterDate value)
{
    fFilterDate = value;
    // A preset fixes both ends of the range at once. For a user-defined range the two dates stay
    // untouched and have to be set by the caller.
    if (value != klfdDateUserdefined)
        GetDateRangeFromFilterDate(value, FilterDateFrom, FilterDateTill);
}

QString TqvWTEmployeeRecordList::FilterDateText() const
{
    return KLGetFilterDateText(fFilterDate, FilterDateFrom, FilterDateTill);
}

void TqvWTEmployeeRecordList::RefreshPresetRange()
{
    // Presets depend on the current day: "Dieser Monat" chosen on 31 January covers January, and
    // after midnight it has to cover February. A range typed by the user must not be overwritten.
    if (fFilterDate != klfdDateUserdefined)
        GetDateRangeFromFilterDate(fFilterDate, FilterDateFrom, FilterDateTill);
}

bool TqvWTEmployeeRecordList::DateFilterSet() const
{
    // A user-defined filter counts as set even while both of its dates are open.
    return DayNumberOf(FilterDateFrom) > 0 || DayNumberOf(FilterDateTill) > 0 || fFilterDate != klfdDateAll;
}

bool TqvWTEmployeeRecordList::SetDateFilterOfCommand(int command, int allCommand)
{
    TqvKLTreeFilterDate filter{};
    // A command that is no date filter leaves the filter as it is, and the false lets the caller
    // try its other commands.
    if (!DateFilterOfCommand(command, allCommand, filter))
        return false;
    SetFilterDate(filter);
    return true;
}

void TqvWTEmployeeRecordList::ReadFilterDateParam()
{
    const int filter = KLReadUserParam(section, QStringLiteral("FilterDate"), TVariant::fromInteger(0)).toInt();
    // The number comes from stored settings and is checked before the cast; one outside the range
    // leaves the current filter in place. The check relies on klfdDateUserdefined being the
    // highest value.
    if (filter >= 0 && filter <= int(klfdDateUserdefined))
        SetFilterDate(TqvKLTreeFilterDate(filter));
}

void TqvWTEmployeeRecordList::WriteFilterDateParam()
{
    // Stores the kind of filter as a number but not the two dates, which for a preset are worked
    // out again in SetFilterDate.
    KLWriteUserParam(section, QStringLiteral("FilterDate"), TVariant::fromInteger(int(fFilterDate)));
}

int WTCountRows(const TqvKLCustomTree &tree, int rowKind)
{
    int n = 0;
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        n += node->kind == rowKind ? 1 : 0;
    return n;
}

PVirtualNode WTFindRow(const TqvKLCustomTree &tree, int rowKind, const QString &key)
{
    // Rows without a key would otherwise match an empty search key.
    if (key.isEmpty())
        return nullptr;
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (node->kind == rowKind && KLSameKey(node->key, key))
            return node;
    return nullptr;
}

void WTFocusRowAfterRead(TqvKLCustomTree &tree, int rowKind, const QString &key)
{
    if (PVirtualNode node = WTFindRow(tree, rowKind, key)) {
        // The parents are opened before the row is focused, because a row under a closed group
        // cannot be seen.
        tree.ExpandParents(node);
        tree.SetFocusedNode(node);
        Q_EMIT tree.OnSelectionChanged();
    }
}

PVirtualNode WTFindGroupRow(const TqvKLCustomTree &tree, int rowKind, int otherKind, const QString &groupKey)
{
    // Looks at the top level only and takes a node as a group when it has neither of the two given
    // kinds. Group keys are compared as plain text. The pointer returned still belongs to the
    // model.
    for (const auto &top : tree.Model()->root()->children)
        if (top->kind != rowKind && top->kind != otherKind && top->key == groupKey)
            return top.get();
    return nullptr;
}

QStringList WTSelectedRowKeyList(const TqvKLCustomTree &tree, int rowKind)
{
    QStringList keys;
    for (PVirtualNode node : tree.SelectedNodes())
        if (node->kind == rowKind)
            keys << node->key;
    return keys;
}

QString WTSelectedRowKeys(const TqvKLCustomTree &tree, int rowKind)
{
    // Gives "key1;key2" for two rows and an empty text when no row of the kind is selected.
    return WTSelectedRowKeyList(tree, rowKind).join(u';');
}

int WTSelectedRowCount(const TqvKLCustomTree &tree, int rowKind)
{
    int n = 0;
    for (PVirtualNode node : tree.SelectedNodes())
        n += node->kind == rowKind ? 1 : 0;
    return n;
}

void WTFocusRow(TqvKLCustomTree &tree, int rowKind, const QString &key)
{
    WTFocusNode(tree, WTFindRow(tree, rowKind, key));
}

PVirtualNode WTFocusedRow(const TqvKLCustomTree &tree, int rowKind)
{
    PVirtualNode node = tree.FocusedNode();
    // A focused group row gives null, so callers can use the result directly as a record.
    return node && node->kind == rowKind ? node : nullptr;
}

void WTAddDropdownTitle(QMenu *menu, const QString &title, const QToolBar *toolbar)
{
    // When the toolbar shows captions the button already names its menu. Otherwise a disabled
    // first entry without a command serves as the heading.
    if (KLToolbarShowsCaptions(toolbar))
        return;
    AddPopupMenuItem(menu, nullptr, title, {}, -1, -1, false, true, true, 0, false);
    AddMenuSeparator(menu, nullptr);
}

} // namespace kl
