#include "wtmasterlist.h"

#include "configuration.h"
#include "kl_clock.h"
#include "kl_treevisibility.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"
#include "workgroupmode.h"
#include "kl_toolbuttons.h"
#include "rights.h"
#include "kl_treemenus.h"

#include <QHelpEvent>

#include <algorithm>
#include <QKeyEvent>
#include <QToolTip>

namespace kl {

TqvWTCommandList::TqvWTCommandList(QWidget *parent) : TqvKLCustomTree(parent) {}

TqvWTMasterList::TqvWTMasterList(QWidget *parent) : TqvWTCommandList(parent) {}

void TqvWTCommandList::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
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
    s.rightView = KLHasAnyRight({right(rights.view), right(rights.edit)});
    s.rightCreate = KLHasRight(right(rights.create));
    s.rightEdit = KLHasRight(right(rights.edit));
    s.rightDelete = KLHasRight(right(rights.del));
    s.rightExport = KLHasRight(right(kWTRightExportData));
    const TConfiguration *config = KLConfiguration();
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
    s.hasKey = !KeyOrFocused(guid_nr).isEmpty();
    s.sqlRead = !SQL_data.isEmpty();
    const int last = std::min(LastCommand(), 63);
    for (int c = 0; c <= last; ++c)
        if (!IsButtonAllowed(c))
            s.hiddenButtons.insert(c);
}

bool TqvWTCommandList::HandledBeforeExecute(int command, QString &key, QString &result)
{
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
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), hint, view);
}

QString WTShortenedHint(const QString &hint)
{
    return hint.size() > 1000 ? hint.left(997) + QStringLiteral("...") : hint;
}

void WTEnableCommandButtons(const QToolBar *toolbar, const std::function<bool(int command)> &enabled,
                            int lastCommand)
{
    for (TToolbuttonExtended *b : KLToolbarButtons(toolbar))
        if (b->Tag >= 0 && b->Tag <= lastCommand)
            b->setEnabled(enabled(b->Tag));
}

void TqvWTCommandList::FinishCommand(int command, const QString &key, bool reread, int configid)
{
    WriteUserparams(QString(), configid);
    if (reread)
        Read(key);
    Q_EMIT OnAfterExecuteCommand(command, key);
}

bool TqvWTCommandList::RunCommonCommand(const TWTCommonCommands &tags, int command, QString &key, const QString &data,
                                        bool &reread)
{
    if (command < 0)
        return false;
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
        QToolBar *tb = tags.filterDropdowns.count(command) ? GetToolbarFilter(true) : Toolbar();
        if (TToolbuttonExtended *b = GetToolbuttonByTag(tb, command))
            b->showMenu();
    } else {
        return false;
    }
    return true;
}

void TqvWTCommandList::AddCommonPopupItems(QMenu *menu, const TWTCommonPopupItems &m)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [&](const QString &caption, int command, int image, bool visible) {
        return AddPopupMenuItem(menu, nullptr, caption, click, command, image, m.enabled && m.enabled(command),
                                visible, false, 0, false);
    };
    const bool editVisible = m.rightView && !m.readOnly;
    item(m.rightEdit ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), m.tags.editCmd, 2, editVisible);
    if (editVisible)
        AddMenuSeparator(menu, nullptr);
    item(m.newCaption, m.tags.newCmd, 0, m.rightCreate && !m.readOnly);
    item(QStringLiteral("&Löschen"), m.tags.deleteCmd, 1, m.rightDelete && !m.readOnly);
    AddMenuSeparator(menu, nullptr);
    if (m.afterEntries)
        m.afterEntries(menu);
    if (m.rootsHaveChildren) {
        item(QStringLiteral("Alles zuklappen"), m.tags.collapseCmd, 66, true);
        item(QStringLiteral("Alles aufklappen"), m.tags.expandCmd, 67, true);
        AddMenuSeparator(menu, nullptr);
    }
    if (!Toolbar() && m.withoutToolbar) {
        AddMenuSeparator(menu, nullptr);
        m.withoutToolbar(menu);
    }
    if (m.beforePrint)
        m.beforePrint(menu);
    InsertSeparatorBefore(item(QStringLiteral("Liste &drucken\t\tStrg+P"), m.tags.printCmd, 3,
                               m.rightView && !m.disabledPrint));
    PopupmenuStripDuplicateSeperators(menu);
}

TqvWTCommandList::TWTCommonPopupItems TqvWTCommandList::CommonPopupItems(const TWTMasterCommandState &s,
                                                                        bool rootsHaveChildren)
{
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
    switch (filter) {
    case klfdDateAll: return 16;
    case klfdDateToday:
    case klfdDateThisWeek:
    case klfdDateThisMonth:
    case klfdDateThisYear: return 109;
    default: return 123;
    }
}

QMenu *TqvWTCommandList::PopupTarget(QObject *Sender) const
{
    auto *menu = qobject_cast<QMenu *>(Sender);
    return menu ? menu : PopupMenu();
}

TKLNotifyEvent TqvWTCommandList::ToolbarMenuHandler(int printCommand)
{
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
    if (!OnActionNewClicked)
        return false;
    result = false;
    OnActionNewClicked(this, guid_nr, result);
    return true;
}

bool TqvWTCommandList::PrintThroughHost(int command, const QString &guid_nr, QString key)
{
    if (!CheckEnabled(command, guid_nr))
        return false;
    if (OnActionPrintClicked) {
        bool result = false;
        OnActionPrintClicked(this, key, result);
        return result;
    }
    return Print(key, true);
}

bool TqvWTCommandList::DeleteThroughHost(QString key, bool &result)
{
    if (!OnActionDeleteClicked)
        return false;
    result = false;
    OnActionDeleteClicked(this, key, result);
    if (result)
        Read(key);
    return true;
}

bool TqvWTCommandList::EditThroughHostOr(QString key,
                                         const std::function<bool(QWidget *owner, const QString &key)> &opener)
{
    bool result = false;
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
    if (print >= 0 && event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier) {
        if (!ReadOnly() && CheckEnabled(print)) {
            QString result;
            ExecutePopupmenuCommand(print, QString(), result, QString());
        }
        event->accept();
        return;
    }
    TqvKLCustomTree::keyReleaseEvent(event);
}

void TqvWTMasterList::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                  const QString &, const TKLItemChangedReceiver *)
{
    if (itemtype != ListItemType() || itemstate == klicsHandled || !IsInitialized())
        return;
    if (!isVisible() || !window() || !window()->isVisible())
        return;
    switch (itemstate) {
    case klicsRereadList:
        Read(FocusedKey());
        break;
    case klicsGoto:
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
        AddEntryOfKey(guid_nr, true, itemstate != klicsUpdateAndKeepSelection, itemstate == klicsUpdateAndSelect);
        break;
    }
}

bool TqvWTMasterList::DeleteNodeByNr(const QString &guid_nr)
{
    PVirtualNode node = guid_nr.isEmpty() ? nullptr : FindNode(guid_nr);
    if (!node)
        return false;
    DeleteNodeAndFocusNext(node, true);
    return true;
}

void TqvWTMasterList::SelectKeyAfterRead(const QString &guid_nr)
{
    if (PVirtualNode node = guid_nr.isEmpty() ? nullptr : FindNode(guid_nr)) {
        SetFocusedNode(node);
        Q_EMIT OnSelectionChanged();
    }
}

void TqvWTMasterList::DeleteRowAndEmptyParent(PVirtualNode node)
{
    PVirtualNode parent = NodeParent(node);
    DeleteNodeAndFocusNext(node, true);
    if (parent && !parent->hasChildren())
        DeleteNode(parent);
}

PVirtualNode TqvWTMasterList::AddNodeFindingKey(TKLADQuery &query)
{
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
        Model()->nodeChanged(node);
    } else if (PVirtualNode old = FindNode(guid_nr)) {
        DeleteNodeAndFocusNext(old, true);
    }
    return FinishRowReread(guid_nr, node, ReSort, ClearSel, SelectItem);
}

PVirtualNode TqvWTMasterList::FinishRowReread(const QString &guid_nr, PVirtualNode node, bool ReSort, bool ClearSel,
                                              bool SelectItem)
{
    if (ReSort)
        SortRows();
    if (ClearSel)
        ClearSelection();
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
        const auto at = std::find(std::begin(kDateFilters), std::end(kDateFilters), value);
        AddPopupMenuItem(menu, parent, QString::fromUtf8(caption), click,
                         allCommand + int(at - std::begin(kDateFilters)), -1, true, true, false, 3, current == value);
    };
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
    const bool grouped = !groupText.isEmpty();
    if (TToolbuttonExtended *g = GetToolbuttonByTag(filter, groupCommand)) {
        g->setText(grouped ? QStringLiteral("G:") + groupText : QStringLiteral("Gruppierung"));
        g->ImageIndex = grouped ? 106 : 65;
    }
    SetToolbuttonImageIndex(filter, dateCommand, WTDateFilterImageIndex(current));
}

} // namespace kl
