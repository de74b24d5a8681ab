// The commands of the employee list: the dispatcher, the enabling, the popup
// menu, the toolbar drop-downs, the bulk changes of main workgroup and price
// group, and the project assignments of the listed employees. What a command
// may do and what the menus hold is decided in usercommands.h; this file
// fills the state from the tree and turns the menu entries into items.

#include "usertree.h"

#include "usercommands.h"
#include "userrights.h"

#include "cmdline.h"
#include "configuration.h"
#include "guidkeys.h"
#include "kl_desktop.h"
#include "kl_inputdialogs.h"
#include "kl_notifier.h"
#include "kl_progress.h"
#include "kl_reminderdialog.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "kl_treemenus.h"
#include "kladquery.h"
#include "modelsql.h"
#include "klincludes.h"
#include "networkusers.h"
#include "klcurrentuser.h"
#include "pricetables.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "workgroupmode.h"

#include <QCoreApplication>
#include <QMenu>
#include <QUrl>

namespace kl {

namespace {

// The state of the enabling rules and the menus for the key (empty: the
// focused employee).
TUserCommandState commandState(const TqvKLTreeUsers &tree, const QString &guid_nr)
{
    TUserCommandState s;
    s.rightView = KLHasRight(kUserRightView);
    s.rightEdit = KLHasRight(kUserRightEdit);
    s.rightNew = KLHasRight(kUserRightNew);
    s.rightDelete = KLHasRight(kUserRightDelete);
    s.rightExport = KLHasRight(kUserRightExport);
    s.rightAssignWorkgroups = KLHasRight(kUserRightAssignWorkgroups);
    s.rightReminderNew = KLHasRight(kUserRightReminderNew);
    s.disabledNew = tree.HasOption(klopActionDisabledNew);
    s.disabledEdit = tree.HasOption(klopActionDisabledEdit);
    s.disabledDelete = tree.HasOption(klopActionDisabledDelete);
    s.disabledExport = tree.HasOption(klopActionDisabledExport);
    s.disabledPrint = tree.HasOption(klopActionDisabledPrint);
    s.readOnly = tree.ReadOnly();
    s.treeEnabled = tree.isEnabled();
    s.showAdminMenu = tree.HasOptionExt(kloeuShowAdminMenu);
    const TConfiguration *config = KLConfiguration();
    s.useExcel = config && config->UseExcel;

    const QString key = guid_nr.isEmpty() ? tree.SelectedUser_Nr().section(u';', 0, 0) : guid_nr;
    s.hasKey = !key.isEmpty();
    const PUserRec rec = s.hasKey ? tree.FindByNr(key) : nullptr;
    s.nodeExists = rec && rec->nodetype == ntuUser;
    if (s.nodeExists) {
        s.nodeActive = rec->Active;
        s.nodeIsSystemUser = KLIsAdminUser(rec->user_nr);
        s.nodeIsCurrentUser = KLIsCurrentUser(rec->user_nr);
    }
    s.selectedCount = tree.SelectedUsersCount();

    s.sqlRead = !tree.SQL_data.isEmpty();
    s.hasNodes = tree.TotalCount() > 0;
    s.rootHasChildren = tree.RootNodesHaveChildren();
    s.someExpanded = tree.AreNodesExpanded();
    s.count = tree.Count();
    s.groupBy = tree.GroupBy();

    s.sysAdminLogin = KLIsSysAdminLogin();
    s.messagingAvailable = UsersMessagingAvailable();
    s.developerMode = DeveloperMode();
    const TSysConfiguration *sys = KLSysConfiguration();
    s.remindersModule = sys && sys->ModuleActiveReminders;
    s.projecttimeModule = sys && sys->GetModuleActiveProjecttimes();
    s.worktimeModule = sys && sys->GetModuleActiveWorktimes();
    s.userHasWorktime = KLWorktimeAvailable();
    s.workgroupMode = IsWorkgroupModeActive() && sys ? sys->WorkgroupMode : klwmOff;
    return s;
}

// The employee nodes of the list, in list order.
std::vector<PUserRec> employeeRecs(const TqvKLTreeUsers &tree, bool selectedOnly)
{
    std::vector<PUserRec> recs;
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node)) {
        const PUserRec rec = TqvKLTreeUsers::Rec(node);
        if (rec && rec->nodetype == ntuUser && (!selectedOnly || tree.Selected(node)))
            recs.push_back(rec);
    }
    return recs;
}

} // namespace

QString TqvKLTreeUsers::ExecutePopupmenuCommand(int command, const QString &guid_nr, const QString &data)
{
    QString key = guid_nr.isEmpty() ? SelectedUser_Nr().section(u';', 0, 0) : guid_nr;
    bool canceled = false;
    if (OnBeforeExecuteCommand)
        OnBeforeExecuteCommand(this, command, key, canceled);
    if (canceled)
        return QString();
    QWidget *owner = window();
    const auto cmd = TqvKLTreeUsersPopupmenuCommand(command);
    switch (command) {
    case pmcuNew: {
        QString k;
        ExecuteActionNew(k);
        break;
    }
    case pmcuEdit: ExecuteActionEdit(key); break;
    case pmcuDelete: ExecuteActionDelete(key); break;
    case pmcuPrint: ExecuteActionPrint(key, data); break;
    case pmcuExportToExcel: {
        QString filename;
        if (ExportToFile(exExcel, filename, false) && !filename.isEmpty())
            CurrentDesktopHost()->openUrl(QUrl::fromLocalFile(filename).toString());
        break;
    }
    case pmcuDeactivate:
        if (const PUserRec rec = FindByNr(key))
            UsersDeactivate(owner, key,
                            KLBuildUsername(rec->firstname, rec->lastname, rec->title, rec->nickname, rec->persnr,
                                            rec->user_nr, false, false));
        break;
    case pmcuAdminOpenPopupmenu:
    case pmcuGroupByOpenPopupmenu: {
        QToolBar *bar = command == pmcuGroupByOpenPopupmenu ? GetToolbarFilter(true) : Toolbar();
        if (TToolbuttonExtended *b = GetToolbuttonByTag(bar, command))
            b->showMenu();
        break;
    }
    case pmcuAdminCmdLogoutAll:
    case pmcuAdminCmdCloseAll: {
        QList<TUserMessageTarget> targets;
        for (const PUserRec rec : employeeRecs(*this, false))
            targets.append({rec->user_nr, rec->IsLoggedIn});
        UsersSendRemoteCommandToAll(command == pmcuAdminCmdLogoutAll ? TUserRemoteCommand::Logout
                                                                     : TUserRemoteCommand::Terminate,
                                    targets);
        break;
    }
    case pmcuAdminCmdLogoutUser:
    case pmcuAdminCmdCloseUser:
        UsersSendRemoteCommandToUser(command == pmcuAdminCmdLogoutUser ? TUserRemoteCommand::Logout
                                                                       : TUserRemoteCommand::Terminate,
                                     key);
        break;
    case pmcuAdminCmdUpdateLock: {
        QStringList listed;
        for (const PUserRec rec : employeeRecs(*this, false))
            listed << rec->user_nr;
        UsersSetUpdateLock(owner, listed);
        break;
    }
    case pmcuAdminCmdResetSettings: UsersResetSettings(owner, key); break;
    case pmcuAdminCmdCopySettingsToClipboard: UsersCopySettingsToClipboard(key); break;
    case pmcuAdminCmdPasteSettingsFromClipboard: UsersPasteSettingsFromClipboard(owner, key); break;
    case pmcuAdminCmdCopySettings: UsersCopySettings(owner, key); break;
    case pmcuAdminCmdClearDontShow: UsersClearDontShow(owner, key); break;
    case pmcuAdminCmdClearFormSettings: UsersClearFormSettings(owner, key); break;
    case pmcuAdminCmdResetPassword: UsersResetPassword(owner, key); break;
    case pmcuAdminCmdResetPasswordKLADMIN: UsersResetAdminPassword(owner); break;
    case pmcuAdminCmdEditSettings:
        if (!key.isEmpty())
            UsersEditSettings(owner, key, [this, owner](QString &text) {
                return desktop::InputMemoDialog(owner, QStringLiteral("Einstellungen bearbeiten"),
                                                QStringLiteral("Einstellungen"), text,
                                                objectName() + QStringLiteral("UserSettings"));
            });
        break;
    case pmcuAddDomainUsers: {
        QStringList entries;
        if (ShowNetworkUserMultiSelection(owner, entries))
            UsersImportDomainUsers(owner, entries, FilterWorkgroup_Nr());
        break;
    }
    case pmcuSetMainWorkgroup: SetMainWorkgroupOfSelected(data); break;
    case pmcuSetPricegroup: SetPricegroupOfSelected(data); break;
    case pmcuExpandAll:
        FullExpand();
        DisplayStatus();
        break;
    case pmcuCollapseAll:
        FullCollapse();
        DisplayStatus();
        break;
    case pmcuReminderAdd:
        if (const PUserRec rec = FindByNr(key)) {
            QString reminder;
            ShowReminderEdit(owner, reminder,
                             KLBuildUsername(rec->firstname, rec->lastname, rec->title, rec->nickname, rec->persnr,
                                             rec->user_nr, false, false),
                             QString(), TDateTime(), QString(), key, QStringLiteral("users"));
        }
        break;
    case pmcuGroupByNone:
    case pmcuGroupByAlphabet:
    case pmcuGroupByWorkgroup:
    case pmcuGroupByUsergroup:
    case pmcuGroupByLoginmode:
    case pmcuGroupBySecuritylevel:
    case pmcuGroupByAccessmode:
    case pmcuGroupByDepartment:
    case pmcuGroupByCompanySite:
        SetGroupBy(UsersGroupByOfCommand(cmd));
        break;
    default: break;
    }
    WriteUserparams(QString(), activeconfigid);
    if (command >= 0 && command <= int(pmcuGroupByCompanySite) && UsersCommandRereadsList(cmd))
        Read(key);
    Q_EMIT OnAfterExecuteCommand(command, key);
    return QString();
}

bool TqvKLTreeUsers::CheckEnabled(int command, const QString &guid_nr)
{
    if (command < 0 || command > int(pmcuGroupByCompanySite))
        return true;
    return UsersCheckEnabled(TqvKLTreeUsersPopupmenuCommand(command), commandState(*this, guid_nr));
}

QAction *TqvKLTreeUsers::AddPopupMenuitem(QMenu *popup, QAction *parentitem, const QString &caption, int command,
                                          int imageindex, bool visible, bool isdefault, int radiogroup, bool checked)
{
    return AddPopupMenuItem(popup, parentitem, caption, [this](QObject *sender) { PopupmenuClick(sender); }, command,
                            imageindex, CheckEnabled(command), visible, isdefault, radiogroup, checked);
}

namespace {

// The live price groups or workgroups as radio-less items of the command, the
// current one checked; items stay enabled for several selected employees.
void addChoiceItems(TqvKLTreeUsers &tree, QMenu *popup, QAction *parent, int command, const QString &sql,
                    const QString &current, bool right)
{
    const auto click = [&tree](QObject *sender) { tree.PopupmenuClick(sender); };
    const int selected = tree.SelectedUsersCount();
    const auto q = KLDBOpenSQL(sql, false);
    for (q->First(); !q->Eof(); q->Next()) {
        const QString key = q->Fields(0).AsString();
        const bool checked = KLSameKey(key, current);
        AddPopupMenuItem(popup, parent, q->Fields(1).AsString(), click, command, -1,
                         (!checked || selected >= 2) && right, true, false, 0, checked, key);
    }
}

} // namespace

void TqvKLTreeUsers::BuildPopupMenuSetMainWorkgroup(QMenu *popup, QAction *parentitem,
                                                    const QString &currentworkgroup_nr)
{
    if (parentitem && parentitem->menu())
        ClearMenu(parentitem->menu());
    addChoiceItems(*this, popup, parentitem, pmcuSetMainWorkgroup,
                   QStringLiteral("select workgroup_nr, groupname from workgroups where storniert is null order by "
                                  "groupname"),
                   currentworkgroup_nr, KLHasRight(kUserRightEdit));
    CountGroups();
}

void TqvKLTreeUsers::BuildPopupMenuGroupBy(QMenu *popup, QAction *parentitem)
{
    KLAddTreeMenuItems(*this, popup, parentitem, UsersGroupByMenuItems(commandState(*this, QString())));
}

void TqvKLTreeUsers::BuildPopupMenuAdmin(QMenu *popup, QAction *parentitem)
{
    KLAddTreeMenuItems(*this, popup, parentitem, UsersTidyMenu(UsersAdminMenuItems(commandState(*this, QString()))));
}

void TqvKLTreeUsers::BuildPopupMenuSetPricegroup(QMenu *popup, QAction *parentitem,
                                                 const QString &currentpricegroup_nr)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    const PUserRec rec = SelectedData();
    QString sql;
    BuildPricegroupSQL(sys ? sys->pricetable_id_nr : QString(), rec ? rec->user_nr : QString(), sql);
    addChoiceItems(*this, popup, parentitem, pmcuSetPricegroup, sql, currentpricegroup_nr, KLHasRight(kUserRightEdit));
    CountGroups();
}

bool TqvKLTreeUsers::SetMainWorkgroupOfSelected(const QString &workgroup_nr)
{
    std::vector<PUserRec> recs = employeeRecs(*this, true);
    QStringList keys;
    for (const PUserRec rec : recs)
        keys << rec->user_nr;
    const QStringList changed = UsersSetMainWorkgroup(keys, workgroup_nr);
    // The name is shown whatever the workgroup mode: the column lists it.
    const QString name = UsersWorkgroupName(workgroup_nr);
    for (const PUserRec rec : recs) {
        if (!changed.contains(rec->user_nr))
            continue;
        rec->MainWorkgroup_Nr = workgroup_nr;
        rec->MainWorkgroupname = name;
    }
    CountGroups();
    viewport()->update();
    return !changed.isEmpty();
}

bool TqvKLTreeUsers::SetPricegroupOfSelected(const QString &pricegroup_nr)
{
    std::vector<PUserRec> recs = employeeRecs(*this, true);
    QStringList keys;
    for (const PUserRec rec : recs)
        keys << rec->user_nr;
    const QStringList changed = UsersSetPricegroup(keys, pricegroup_nr);
    QString name;
    GetPricegroupName(pricegroup_nr, true, name);
    for (const PUserRec rec : recs) {
        if (!changed.contains(rec->user_nr))
            continue;
        rec->pricegroup_nr = pricegroup_nr;
        rec->pricegroupname = name;
    }
    CountGroups();
    viewport()->update();
    return !changed.isEmpty();
}

bool TqvKLTreeUsers::AssignSelectedNodesToProject(const QString &project, bool notify)
{
    if (!IsGUIDSet(project) || !KLIsGuidKeyText(project))
        return false;
    QStringList keys;
    for (const PUserRec rec : employeeRecs(*this, true))
        keys << rec->user_nr;
    const bool wasNoEvents = NoEvents;
    NoEvents = true;
    BeginUpdate();
    UsersAssignToProject(window(), project, keys, notify);
    EndUpdate();
    NoEvents = wasNoEvents;
    return true;
}

bool TqvKLTreeUsers::WorgkgroupsCheckProjectAssignment()
{
    if (!IsWorkgroupModeActive())
        return false;
    bool clean = true;
    const std::vector<PUserRec> recs = employeeRecs(*this, false);
    const int total = int(recs.size());
    auto progress = CreateQVKLProgress(QStringLiteral("Fortschritt"), piGears, total, 0, false, window(), true, 0);
    int position = 0;
    for (const PUserRec rec : recs) {
        ++position;
        progress->SetText(QStringLiteral("Prüfe Mitarbeiter %1 / %2").arg(std::min(position, total)).arg(total));
        progress->SetPosition(position);
        QCoreApplication::processEvents();
        if (progress->Canceled() || CurrentDesktopHost()->isEscapeDown())
            break;
        const TUserProjectFindings f = UsersCheckProjectAssignment(rec->user_nr);
        rec->AssignedProjectsNotvisibleInWorkgroups = f.invisibleProjectNames.join(u'\n');
        rec->ProjectsInchargeWithoutUserproject = f.ledProjectNames.join(u'\n');
        clean = clean && f.clean();
    }
    progress->Close();
    viewport()->update();
    return clean;
}

bool TqvKLTreeUsers::WorgkgroupsCorrectProjectAssignment(const QString &user_nr)
{
    if (!IsWorkgroupModeActive())
        return false;
    std::vector<PUserRec> recs = employeeRecs(*this, false);
    if (!user_nr.isEmpty())
        std::erase_if(recs, [&](const PUserRec rec) { return rec->user_nr.compare(user_nr, Qt::CaseInsensitive) != 0; });
    if (recs.empty())
        return false;
    const QString question = UsersCorrectionQuestion(recs.size() == 1 ? KLGetUsername(recs.front()->user_nr) : QString(),
                                                     int(recs.size()));
    if (!AskYesNo(window(), question, QStringLiteral("Ungültige Zuordnungen entfernen"),
                  QStringLiteral("{7CF0E473-2595-4B70-A311-1DAB31BDA6F0}")))
        return false;
    const int total = int(recs.size());
    auto progress = CreateQVKLProgress(QStringLiteral("Fortschritt"), piGears, total, 0, false, window(), true, 0);
    bool ok = true;
    int position = 0;
    for (const PUserRec rec : recs) {
        ++position;
        progress->SetText(
            QStringLiteral("Entferne ungültige Projektzuordnungen %1 / %2").arg(std::min(position, total)).arg(total));
        progress->SetPosition(position);
        QCoreApplication::processEvents();
        ok = UsersCorrectProjectAssignment(rec->user_nr, UsersCheckProjectAssignment(rec->user_nr)) && ok;
        rec->AssignedProjectsNotvisibleInWorkgroups.clear();
        rec->ProjectsInchargeWithoutUserproject.clear();
    }
    progress->Close();
    viewport()->update();
    return ok;
}

void TqvKLTreeUsers::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    const TUserCommandState s = commandState(*this, QString());
    const PUserRec focused = SelectedData();
    switch (UsersContextMenuKind(ColumnPosition(PopupmenuColumn), s)) {
    case TUserContextMenuKind::MainWorkgroupList:
        ClearMenu(menu);
        BuildPopupMenuSetMainWorkgroup(menu, nullptr, focused ? focused->MainWorkgroup_Nr : QString());
        return;
    case TUserContextMenuKind::PricegroupList:
        ClearMenu(menu);
        BuildPopupMenuSetPricegroup(menu, nullptr, focused ? focused->pricegroup_nr : QString());
        return;
    case TUserContextMenuKind::Full:
        break;
    }
    if (!menu->actions().isEmpty())
        AddMenuSeparator(menu, nullptr);
    KLAddTreeMenuItems(*this, menu, nullptr, UsersContextMenuItems(s));
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeUsers::PopupmenuClick(QObject *Sender)
{
    if (auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
        item && item->Tag >= 0 && item->Tag <= int(pmcuGroupByCompanySite)) {
        ExecutePopupmenuCommand(item->Tag, QString(), item->String1);
        return;
    }
    TqvKLCustomTree::PopupmenuClick(Sender);
}

void TqvKLTreeUsers::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
}

void TqvKLTreeUsers::ToolbarDropdownPopup(QMenu *menu, int tag)
{
    ClearMenu(menu);
    if (tag == pmcuGroupByOpenPopupmenu)
        BuildPopupMenuGroupBy(menu, nullptr);
    else if (tag == pmcuAdminOpenPopupmenu)
        BuildPopupMenuAdmin(menu, nullptr);
}

} // namespace kl
