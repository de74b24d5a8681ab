/*
 * Decides which employee list commands can be used, builds the menus that offer them and runs the
 * work behind them. Menu building is pure: a TUserCommandState goes in, UsersCheckEnabled judges
 * the command items through usersEnabledNow, and the finished item tree comes out. The services do
 * not take that state; they ask the session anew for the administrator log-in, a right or a valid
 * key, so a menu built earlier decides nothing for them. Checks and questions come before the
 * first write, and messages or change notices follow the write they report. Nothing is kept here
 * between calls, and results go back as keys, counts or small structs from which the caller
 * updates the list.
 */
#include "usercommands.h"

#include "userrights.h"

#include "clientuserprocs.h"
#include "cmdline.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_desktop.h"
#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "klmessaging.h"
#include "modelsql.h"
#include "objectnames.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sysconfiguration.h"
#include "userprojects.h"
#include "usernames.h"
#include "users.h"
#include "usersettingstools.h"
#include "workgroupmode.h"

#include <QTime>

#include <cmath>

namespace kl {

namespace {

// The isDefault flag only sets the bold face, which marks the entry as the menu's default; image
// -1 is passed for entries without an icon.
TKLTreeMenuItem item(const QString &caption, TqvKLTreeUsersPopupmenuCommand command, int image = -1,
                     bool isDefault = false)
{
    TKLTreeMenuItem i = KLTreeMenuEntry(caption, command, image, QString(), true);
    i.bold = isDefault;
    return i;
}

TKLTreeMenuItem separator()
{
    return KLTreeMenuSeparator();
}

TKLTreeMenuItem submenu(const QString &caption, int image, TKLTreeMenu children)
{
    return KLTreeMenuSubmenu(caption, image, std::move(children));
}

// Each command item enabled as the enabling table says for the state.
TKLTreeMenu usersEnabledNow(TKLTreeMenu items, const TUserCommandState &s)
{
    // Works on its own copy of the items and calls itself for the children, so a submenu nested at
    // any depth is judged against the same state. Running it twice over the same items with the
    // same state changes nothing, which matters because the context menu passes over submenus that
    // were already judged.
    for (TKLTreeMenuItem &i : items) {
        // Separators and submenu headings carry no command to judge and keep the enabled flag they
        // were made with. The upper bound also keeps a number beyond the last grouping command
        // from being cast to the enum.
        if (i.kind == TKLTreeMenuItemKind::Item && i.command >= 0 && i.command <= int(pmcuGroupByCompanySite))
            i.enabled = UsersCheckEnabled(TqvKLTreeUsersPopupmenuCommand(i.command), s);
        i.children = usersEnabledNow(std::move(i.children), s);
    }
    return items;
}

void inform(const QString &text, const QString &caption, const QString &icon = QStringLiteral("icoInfo"))
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtInformation;
    n.icon = icon;
    Notify(n);
}

// Anything but Logout is named as the terminate command, so a further enum value would need its
// own case here.
QString commandName(TUserRemoteCommand command)
{
    return command == TUserRemoteCommand::Logout ? QStringLiteral("klmcLogout") : QStringLiteral("klmcTerminate");
}

void informSent(TUserRemoteCommand command)
{
    inform(QStringLiteral("Befehl \"%1\" wurde gesendet.").arg(commandName(command)), QStringLiteral("Fernsteuerung"));
}

// The message key comes back through the last argument. Callers read an empty key as "no message
// written", and both the counts and the success results rest on that.
QString sendMessage(int command, const QString &userNr, const QString &parameter = QString(),
                    TDateTime validTill = TDateTime())
{
    QString key;
    KLMSGSendMessage(command, userNr, QString(), parameter, validTill, QString(), nullptr, &key);
    return key;
}

// The part after the decimal point is the time of day, and it counts forward even for a negative
// day number. So -1.25 gives trunc -1, a rest of -0.25 and, through fabs, 0.25, which is 06:00.
TDateTime timeOfDay(TDateTime value)
{
    const double days = value.days();
    return TDateTime(std::fabs(days - std::trunc(days)));
}

// Cuts towards zero, matching timeOfDay: the two parts of one value always come from the same
// trunc.
TDateTime dayOf(TDateTime value)
{
    return TDateTime(std::trunc(value.days()));
}

// A moment cut to whole minutes.
TDateTime truncToMinute(TDateTime value)
{
    // Rebuilds the time from hour and minute alone, so seconds and milliseconds become zero. The
    // lock is shown to the user as hh:mm, and the cut makes the stored moment the same as the one
    // he confirmed.
    const QDateTime dt = value.toQDateTime();
    return TDateTime::fromQDateTime(QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute())));
}

QString timeText(TDateTime value)
{
    return value.toQTime().toString(QStringLiteral("hh:mm"));
}

} // namespace

// ---- enabling

bool UsersCheckEnabled(TqvKLTreeUsersPopupmenuCommand command, const TUserCommandState &s)
{
    // Shared by the commands that act on somebody else: a key is given, its node is in the list,
    // and it is not the signed-in user himself.
    const bool otherNode = s.hasKey && s.nodeExists && !s.nodeIsCurrentUser;
    switch (command) {
    case pmcuNew:
        return s.rightNew && !s.disabledNew && !s.readOnly && s.treeEnabled;
    case pmcuEdit:
        // Editing asks only for a key, not for a listed node, and the view right is enough; the
        // context menu then words the entry as opening instead of editing.
        return s.rightView && !s.disabledEdit && s.hasKey && !s.readOnly;
    // Deleting is the one command tied to a selection of exactly one row, so with two employees
    // marked it is disabled although a focused key exists.
    case pmcuDelete:
        return s.rightDelete && !s.disabledDelete && s.hasKey && !s.readOnly && s.nodeExists && !s.nodeIsSystemUser
            && s.selectedCount == 1;
    case pmcuPrint:
        return s.sqlRead && s.hasNodes;
    case pmcuExportToExcel:
        return s.rightView && s.count > 0 && s.rightExport;
    // An employee who is already inactive cannot be deactivated again, hence the test for an
    // active node besides the rights.
    case pmcuDeactivate:
        return s.rightEdit && !s.disabledEdit && s.hasKey && !s.readOnly && s.nodeExists && s.nodeActive
            && !s.nodeIsSystemUser;
    // The commands to everybody need no focused employee, while the two for a single user below
    // also need another user's node.
    case pmcuAdminCmdLogoutAll:
    case pmcuAdminCmdCloseAll:
        return s.sysAdminLogin && s.messagingAvailable;
    case pmcuAdminCmdLogoutUser:
    case pmcuAdminCmdCloseUser:
        return s.sysAdminLogin && otherNode && s.messagingAvailable;
    case pmcuAdminCmdResetSettings:
    case pmcuAdminCmdCopySettingsToClipboard:
    case pmcuAdminCmdPasteSettingsFromClipboard:
    case pmcuAdminCmdCopySettings:
    case pmcuAdminCmdEditSettings:
        return s.sysAdminLogin && otherNode;
    // The counterpart of the settings commands above: these two work only on the administrator's
    // own account. UsersClearDontShow and UsersClearFormSettings repeat the same condition through
    // adminOnSelf.
    case pmcuAdminCmdClearDontShow:
    case pmcuAdminCmdClearFormSettings:
        return s.sysAdminLogin && s.hasKey && s.nodeExists && s.nodeIsCurrentUser;
    case pmcuExpandAll:
        return s.hasNodes && s.rootHasChildren;
    case pmcuCollapseAll:
        return s.someExpanded && s.rootHasChildren;
    case pmcuReminderAdd:
        return otherNode;
    // Groupings, the directory import, the password commands and the maintenance lock fall through
    // to here. They look enabled in any state, so their services have to do the refusing.
    default:
        return true;
    }
}

// ---- menus

TUserContextMenuKind UsersContextMenuKind(int columnPosition, const TUserCommandState &s)
{
    // Both pick lists write to the employee at once, so they open only where a change is allowed.
    // When the condition fails over one of these columns, the user gets the full command menu
    // instead of an empty list.
    const bool changeable = s.nodeExists && !s.readOnly && !s.disabledEdit && s.rightEdit;
    if (columnPosition == kUserColumnPosMainWorkgroup && s.rightAssignWorkgroups && changeable)
        return TUserContextMenuKind::MainWorkgroupList;
    if (columnPosition == kUserColumnPosPricegroup && s.rightEdit && changeable)
        return TUserContextMenuKind::PricegroupList;
    return TUserContextMenuKind::Full;
}

TKLTreeMenu UsersTidyMenu(TKLTreeMenu items)
{
    KLTidyTreeMenu(items);
    return items;
}

TKLTreeMenu UsersAdminMenuItems(const TUserCommandState &s)
{
    TKLTreeMenu m;
    m.push_back(item(QStringLiteral("Sammelerfassung von Domänenbenutzern"), pmcuAddDomainUsers, 53));
    m.push_back(separator());
    m.push_back(item(QStringLiteral("Passwort zurücksetzen"), pmcuAdminCmdResetPassword, 111));
    // Without developer mode this entry is left out altogether, not just disabled; the same holds
    // for the settings editor further down.
    if (s.developerMode)
        m.push_back(item(QStringLiteral("Passwort für KLADMIN zurücksetzen"), pmcuAdminCmdResetPasswordKLADMIN, 111));
    m.push_back(separator());
    m.push_back(item(QStringLiteral("Benutzer abmelden"), pmcuAdminCmdLogoutUser));
    m.push_back(item(QStringLiteral("Programm beenden"), pmcuAdminCmdCloseUser));
    m.push_back(separator());
    m.push_back(item(QStringLiteral("Alle Benutzer abmelden"), pmcuAdminCmdLogoutAll));
    m.push_back(item(QStringLiteral("Alle Programme beenden"), pmcuAdminCmdCloseAll));
    m.push_back(separator());
    m.push_back(item(QStringLiteral("Login sperren wegen Wartungsarbeiten"), pmcuAdminCmdUpdateLock));
    m.push_back(separator());
    m.push_back(item(QStringLiteral("Benutzereinstellungen in die Zwischenablage kopieren"),
                     pmcuAdminCmdCopySettingsToClipboard, 43));
    m.push_back(item(QStringLiteral("Benutzereinstellungen aus der Zwischenablage einfügen"),
                     pmcuAdminCmdPasteSettingsFromClipboard, 103));
    m.push_back(item(QStringLiteral("Benutzereinstellungen zu anderen Benutzern kopieren"), pmcuAdminCmdCopySettings,
                     100));
    if (s.developerMode)
        m.push_back(item(QStringLiteral("Benutzereinstellungen bearbeiten"), pmcuAdminCmdEditSettings, 2));
    m.push_back(submenu(QStringLiteral("Benutzerspezifische Einstellungen rücksetzen"), -1,
                        {item(QStringLiteral("Vollständig rücksetzen"), pmcuAdminCmdResetSettings),
                         item(QStringLiteral("\"Dialog nicht mehr anzeigen\" rücksetzen"), pmcuAdminCmdClearDontShow),
                         item(QStringLiteral("Fenstereinstellungen rücksetzen"), pmcuAdminCmdClearFormSettings)}));
    // The submenu was filled with unjudged items above; this one call reaches them too through the
    // recursion.
    return usersEnabledNow(std::move(m), s);
}

TKLTreeMenu UsersGroupByMenuItems(const TUserCommandState &s)
{
    TKLTreeMenu m;
    // Derives the check mark by mapping the command back to its grouping, so menu and dispatcher
    // share one table. With s.groupBy at klgbuAlphabet only the "Alphabet" entry compares equal
    // and becomes checked and bold. pmcuGroupByNone has no case of its own in that table and
    // matches through its default result.
    auto radio = [&](const QString &caption, TqvKLTreeUsersPopupmenuCommand command) {
        TKLTreeMenuItem i = item(caption, command);
        i.radioGroup = 2;
        i.checked = UsersGroupByOfCommand(command) == s.groupBy;
        i.bold = i.checked;
        m.push_back(std::move(i));
    };
    radio(QStringLiteral("&Keine"), pmcuGroupByNone);
    m.push_back(separator());
    radio(QStringLiteral("Alphabet"), pmcuGroupByAlphabet);
    // The same command carries a different caption in each workgroup mode. With the mode off there
    // is no entry, so a grouping by workgroup left in the state then shows no check mark at all.
    if (s.workgroupMode == klwmSingleworkgroup)
        radio(QStringLiteral("Arbeitsgruppe"), pmcuGroupByWorkgroup);
    else if (s.workgroupMode == klwmMultiWorkgroup)
        radio(QStringLiteral("Hauptarbeitsgruppe"), pmcuGroupByWorkgroup);
    radio(QStringLiteral("Rechtegruppe"), pmcuGroupByUsergroup);
    radio(QStringLiteral("Anmeldemodus"), pmcuGroupByLoginmode);
    if (s.projecttimeModule && s.worktimeModule)
        radio(QStringLiteral("Zugriffsmodus"), pmcuGroupByAccessmode);
    radio(QStringLiteral("Sicherheitsstufe"), pmcuGroupBySecuritylevel);
    if (s.userHasWorktime) {
        m.push_back(separator());
        radio(QStringLiteral("Standort"), pmcuGroupByCompanySite);
        radio(QStringLiteral("Abteilung"), pmcuGroupByDepartment);
    }
    return usersEnabledNow(std::move(m), s);
}

TKLTreeMenu UsersContextMenuItems(const TUserCommandState &s)
{
    TKLTreeMenu m;
    // The condition looks at the view right and the read-only option alone. With disabledEdit set
    // the entry still appears, but the enabling table greys it.
    if (s.rightView && !s.readOnly) {
        m.push_back(item(s.rightEdit ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), pmcuEdit, 2, true));
        m.push_back(separator());
    }
    if (s.rightNew && !s.readOnly)
        m.push_back(item(QStringLiteral("Neuer Mitarbeiter"), pmcuNew, 0));
    if (s.rightDelete && !s.readOnly)
        m.push_back(item(QStringLiteral("&Löschen"), pmcuDelete, 1));
    // Needs both the list's option and the administrator log-in; a list that does not ask for the
    // submenu gets none even when the administrator is signed in.
    if (s.showAdminMenu && s.sysAdminLogin) {
        m.push_back(separator());
        m.push_back(submenu(QStringLiteral("Administrator"), 82, UsersAdminMenuItems(s)));
    }
    if (s.rightReminderNew && !s.readOnly && s.remindersModule) {
        m.push_back(item(QStringLiteral("Erinnerung hinzufügen\t\tStrg+R"), pmcuReminderAdd, 149));
        m.push_back(separator());
    }
    if (s.rootHasChildren) {
        m.push_back(separator());
        m.push_back(item(QStringLiteral("Alles zuklappen"), pmcuCollapseAll, 66));
        m.push_back(item(QStringLiteral("Alles aufklappen"), pmcuExpandAll, 67));
    }
    m.push_back(separator());
    m.push_back(submenu(QStringLiteral("&Gruppierung"), 65, UsersGroupByMenuItems(s)));
    if (s.rightView && s.rightExport && !s.disabledExport && s.useExcel) {
        m.push_back(item(QStringLiteral("Export nach Excel"), pmcuExportToExcel, 70));
        m.push_back(separator());
    }
    if (s.rightView && !s.disabledPrint) {
        m.push_back(item(QStringLiteral("Liste &drucken"), pmcuPrint, 3));
        m.push_back(separator());
    }
    // Blocks above add separators without looking at their neighbours, so two may meet or one may
    // end the menu. Tidying therefore has to come last, after every optional block has been added
    // or left out.
    return UsersTidyMenu(usersEnabledNow(std::move(m), s));
}

TqvKLTreeUsersGroupBy UsersGroupByOfCommand(TqvKLTreeUsersPopupmenuCommand command)
{
    switch (command) {
    case pmcuGroupByAlphabet: return klgbuAlphabet;
    case pmcuGroupByWorkgroup: return klgbuWorkgroup;
    case pmcuGroupByUsergroup: return klgbuUsergroup;
    case pmcuGroupByLoginmode: return klgbuLoginmode;
    case pmcuGroupBySecuritylevel: return klgbuSecuritylevel;
    case pmcuGroupByAccessmode: return klgbuAccessmode;
    case pmcuGroupByDepartment: return klgbuDepartment;
    case pmcuGroupByCompanySite: return klgbuCompanysite;
    // Covers pmcuGroupByNone as well as every command that is no grouping, so the result alone
    // does not tell the two apart.
    default: return klgbuNone;
    }
}

bool UsersCommandRereadsList(TqvKLTreeUsersPopupmenuCommand command)
{
    // Relies on the enum order: the grouping commands must stay contiguous, from pmcuGroupByNone
    // to pmcuGroupByCompanySite. A grouping added outside that range would not cause a re-read,
    // and a foreign command placed inside it would.
    return command == pmcuAddDomainUsers || (command >= pmcuGroupByNone && command <= pmcuGroupByCompanySite);
}

bool KLIsSysAdminLogin()
{
    return KLCurrentUserNr() == QStringView(KLAdminUserNr);
}

bool UsersMessagingAvailable()
{
    return KLInternalMessagingActive();
}

// ---- remote log-out and program end

int UsersSendRemoteCommandToAll(TUserRemoteCommand command, const QList<TUserMessageTarget> &listed)
{
    // Refusal and a declined question both return -1, so that 0 keeps its own meaning: the command
    // was confirmed but no message was written.
    if (!KLIsSysAdminLogin())
        return -1;
    const QString question = command == TUserRemoteCommand::Logout
        ? QStringLiteral("Wollen Sie wirklich alle Mitarbeiter automatisch ausloggen?")
        : QStringLiteral("Wollen Sie wirklich auf allen angeschlossenen Clients den Vantrel automatisch beenden "
                         "lassen?");
    if (!AskYesNoQuestion(nullptr, question, QStringLiteral("Befehl senden"), TMsgDlgType::mtConfirmation,
                          QString(), mrNo))
        return -1;
    int sent = 0;
    for (const TUserMessageTarget &target : listed) {
        // The administrator's own session is left out so that he does not log himself off with the
        // command. Rows without a proper key are passed over silently and do not count.
        if (!target.loggedIn || KLIsCurrentUser(target.userNr) || !KLIsGuidKeyText(target.userNr))
            continue;
        // The enum value itself goes out as the message command number, so the values of
        // TUserRemoteCommand must not be renumbered. One failed message does not stop the rest; it
        // is just missing from the count.
        if (!sendMessage(int(command), target.userNr).isEmpty())
            ++sent;
    }
    // Appears after every confirmed run, even when the count is 0; a caller that needs to know
    // more must look at the returned number.
    informSent(command);
    return sent;
}

bool UsersSendRemoteCommandToUser(TUserRemoteCommand command, const QString &userNr)
{
    // No question is asked here, so a caller that wants a confirmation has to get it before the
    // call.
    if (!KLIsSysAdminLogin() || !KLIsGuidKeyText(userNr) || KLIsCurrentUser(userNr))
        return false;
    if (sendMessage(int(command), userNr).isEmpty())
        return false;
    informSent(command);
    return true;
}

// ---- maintenance lock

TDateTime UsersLockEnd(TDateTime day, TDateTime startTime, TDateTime endTime)
{
    // Only the time of day of the two arguments counts; whatever date they carry is replaced by
    // the given day.
    const TDateTime start = dayOf(day) + timeOfDay(startTime);
    TDateTime end = dayOf(day) + timeOfDay(endTime);
    // A lock over midnight ends on the next day.
    if (end.days() <= start.days())
        end = TDateTime(end.days() + 1.0);
    return end;
}

QString UsersLockParameter(TDateTime start, TDateTime end)
{
    const QTime s = start.toQTime();
    const QTime e = end.toQTime();
    // Numbers are written without leading zeros and without a date: 22:00 to 02:05 becomes
    // "22-0;2-5".
    return QStringLiteral("%1-%2;%3-%4").arg(s.hour()).arg(s.minute()).arg(e.hour()).arg(e.minute());
}

TUserUpdateLockResult UsersSetUpdateLock(void *owner, const QStringList &listedUserNrs)
{
    TUserUpdateLockResult result;
    if (!KLIsSysAdminLogin())
        return result;
    const QString caption = QStringLiteral("Update einspielen");
    TDateTime startTime = truncToMinute(Now());
    if (!InputDateTimeDialog(owner, caption, QStringLiteral("Von"), QString(), startTime))
        return result;
    // Proposes one hour after the chosen start. A start at 23:30 proposes 00:30, which
    // UsersLockEnd later places on the next day.
    TDateTime endTime = TDateTime(startTime.days() + 1.0 / 24.0);
    if (!InputDateTimeDialog(owner, caption, QStringLiteral("Bis"), QString(), endTime))
        return result;
    const TDateTime today = Today();
    // Just the time of day is taken from the answers; the lock always starts today. Both values
    // are cut to the minute again because the dialogs may have changed them since the first cut.
    const TDateTime start = dayOf(today) + timeOfDay(truncToMinute(startTime));
    const TDateTime end = UsersLockEnd(today, start, truncToMinute(endTime));
    if (!AskYesNoQuestion(owner,
                          QStringLiteral("Wollen Sie wirklich für alle Mitarbeiter eine Programmsperre von \r\r%1 bis "
                                         "%2\r\rverhängen?")
                              .arg(timeText(start), timeText(end)),
                          QStringLiteral("Befehl senden"), TMsgDlgType::mtConfirmation, QString(), mrNo))
        return result;
    // The lock row comes first: a notice must never announce a lock that is not there.
    const QString key = NewGuidString();
    // The values are bound by position, so their order must follow the question marks: key, login
    // name, start, end, creation time. The two literal ones set the active and nologin columns.
    if (!KLModelExec(nullptr,
                     QStringLiteral("insert into updatelog (updatelog_nr, username, active, nologin, date_start, "
                                    "date_end, date_created) values (?, ?, 1, 1, ?, ?, ?)"),
                     {key, KLCurrentUserLoginName(), start.toQDateTime(), end.toQDateTime(), Now().toQDateTime()})) {
        ShowErrorBox(QStringLiteral("Die Programmsperre konnte nicht gespeichert werden."), caption);
        return result;
    }
    // Set as soon as the row is stored. Notices that fail afterwards lower noticesSent but do not
    // turn the result back, since the lock itself is in place.
    result.done = true;
    result.updatelogNr = key;
    result.start = start;
    result.end = end;
    const QString parameter = UsersLockParameter(start, end);
    // Unlike the remote commands, the notice does not ask whether the employee is logged in. It
    // carries the end of the lock as its validity limit.
    for (const QString &userNr : listedUserNrs) {
        if (KLIsCurrentUser(userNr) || !KLIsGuidKeyText(userNr))
            continue;
        if (!sendMessage(6, userNr, parameter, end).isEmpty())
            ++result.noticesSent;
    }
    return result;
}

// ---- directory users

TDomainUserEntry UsersSplitDomainEntry(const QString &entry)
{
    TDomainUserEntry e;
    // "ABC|Anna  Maria Berg" gives login "ABC"; simplified() folds the double blank, and the cut
    // at the last blank leaves "Anna Maria" and "Berg". Without a bar the whole entry is the login
    // and both names stay empty. A single word after the bar becomes the last name.
    const qsizetype bar = entry.indexOf(u'|');
    e.login = (bar < 0 ? entry : entry.left(bar)).trimmed();
    const QString fullName = bar < 0 ? QString() : entry.mid(bar + 1).simplified();
    if (fullName.isEmpty())
        return e;
    const qsizetype blank = fullName.lastIndexOf(u' ');
    if (blank < 0) {
        e.lastname = fullName;
    } else {
        e.firstname = fullName.left(blank);
        e.lastname = fullName.mid(blank + 1);
    }
    return e;
}

QString UsersDefaultUsergroupNr()
{
    // The fixed order makes the choice repeatable when several groups are marked as default: the
    // lowest key wins. No row, or a value that is not a proper key, leads to the fall-back group.
    const QString marked = KLModelFirstValue(
        nullptr,
        QStringLiteral("select usergroup_nr from usergroups where isdefault = 1 and storniert is null order by "
                       "usergroup_nr"),
        {});
    return KLIsGuidKeyText(marked) ? marked : QString(kUsergroupDefaultFallback);
}

TDomainImportResult UsersImportDomainUsers(void *owner, const QStringList &entries, const QString &filterWorkgroupNr)
{
    TDomainImportResult result;
    if (!KLIsSysAdminLogin()) {
        // Tells a refusal apart from a run that simply created nothing; both leave the two lists
        // empty.
        result.refused = true;
        return result;
    }
    // Workgroup and rights group are settled once before the loop, so all employees of one import
    // land in the same pair.
    QString workgroupNr = KLIsGuidKeyText(filterWorkgroupNr) ? filterWorkgroupNr : QString();
    if (!IsGUIDSet(workgroupNr))
        workgroupNr = GetDefaultWorkgroupNr();
    const QString usergroupNr = UsersDefaultUsergroupNr();
    for (const QString &entry : entries) {
        const TDomainUserEntry user = UsersSplitDomainEntry(entry);
        // An entry such as "|Anna Berg" has no login to compare or create and is dropped without a
        // message.
        if (user.login.isEmpty())
            continue;
        // Both sides are put in upper case, so "abc" collides with a stored "ABC". Cancelled
        // employees do not count, which leaves their logins free for a new one. The query runs
        // anew for each entry, after the earlier ones have been handed to NewUser.
        const qint64 existing = KLModelFirstNumber(
            nullptr, QStringLiteral("select count(*) from users where storniert is null and upper(shortcut) = :login"),
            {{QStringLiteral("login"), user.login.toUpper()}});
        if (existing > 0) {
            TNotification n;
            n.caption = QStringLiteral("Mitarbeiter bereits vorhanden");
            n.text = QStringLiteral("Der Mitarbeiter \"%1\" ist bereits in der Datenbank enthalten.").arg(user.login);
            n.type = TMsgDlgType::mtError;
            n.dontAskAgainKey = QStringLiteral("{5DB6CA8E-8866-44A0-B10C-FA2E4FC95148}");
            n.owner = owner;
            Notify(n);
            result.skipped << user.login;
            continue;
        }
        QString key;
        // An entry that NewUser turns down ends up in neither list, so created and skipped
        // together can be shorter than the input.
        if (NewUser(owner, key, user.login, user.firstname, user.lastname, workgroupNr, usergroupNr, 0))
            result.created << key;
    }
    return result;
}

// ---- single employees and bulk changes

bool UsersDeactivate(void *owner, const QString &userNr, const QString &displayName)
{
    // All three refusals come before the question, so nobody is asked to confirm something that
    // would then be turned down. A false result can mean refused, declined or failed.
    if (!KLHasRight(kUserRightEdit) || !KLIsGuidKeyText(userNr) || KLIsAdminUser(userNr))
        return false;
    if (!AskYesNoQuestion(owner,
                          QStringLiteral("Wollen Sie den Mitarbeiter\r\n\r\n\"%1\"\r\n\r\nwirklich deaktivieren?")
                              .arg(displayName),
                          QStringLiteral("Mitarbeiterkonto deaktivieren"), TMsgDlgType::mtConfirmation, QString(),
                          mrNo))
        return false;
    return DeactivateUser(userNr);
}

QStringList UsersSetMainWorkgroup(const QStringList &userNrs, const QString &workgroupNr)
{
    QStringList changed;
    if (!KLIsGuidKeyText(workgroupNr))
        return changed;
    for (const QString &userNr : userNrs) {
        // Checked per row: the rights may have been reloaded meanwhile.
        if (!KLHasRight(kUserRightEdit) || !KLHasRight(kUserRightAssignWorkgroups))
            break;
        if (KLIsGuidKeyText(userNr) && SetUserMainWorkgroup(userNr, workgroupNr))
            changed << userNr;
    }
    return changed;
}

QString UsersWorkgroupName(const QString &workgroupNr)
{
    if (!KLIsGuidKeyText(workgroupNr))
        return QString();
    // The key is the only condition, so the lookup filters neither by status nor by what the
    // signed-in user may see.
    return KLModelFirstValue(nullptr, QStringLiteral("select groupname from workgroups where workgroup_nr = :wg"),
                             {{QStringLiteral("wg"), workgroupNr}});
}

QStringList UsersSetPricegroup(const QStringList &userNrs, const QString &pricegroupNr)
{
    QStringList changed;
    if (!KLIsGuidKeyText(pricegroupNr))
        return changed;
    for (const QString &userNr : userNrs) {
        // Asked again for each row as with the main workgroup, but the edit right alone is enough
        // here.
        if (!KLHasRight(kUserRightEdit))
            break;
        if (KLIsGuidKeyText(userNr) && SetUserPricegroup(userNr, pricegroupNr))
            changed << userNr;
    }
    return changed;
}

// ---- settings and passwords

namespace {

// Guards the commands that replace or read another employee's settings. Together with adminOnSelf
// it mirrors the split in the enabling table: for a valid key exactly one of the two can hold for
// the administrator, for an invalid key neither does.
bool adminOnOther(const QString &userNr)
{
    return KLIsSysAdminLogin() && KLIsGuidKeyText(userNr) && !KLIsCurrentUser(userNr);
}

bool adminOnSelf(const QString &userNr)
{
    return KLIsSysAdminLogin() && KLIsGuidKeyText(userNr) && KLIsCurrentUser(userNr);
}

} // namespace

bool UsersResetSettings(void *owner, const QString &userNr)
{
    return adminOnOther(userNr) && KLResetUserSettings(owner, userNr, false);
}

bool UsersCopySettingsToClipboard(const QString &userNr)
{
    if (!adminOnOther(userNr))
        return false;
    const QString text = KLGetUserSettingsText(userNr, false);
    // Returns before touching the clipboard, so its previous content survives when there is
    // nothing to copy.
    if (text.isEmpty()) {
        inform(QStringLiteral("Die Benutzereinstellungen des Mitarbeiters \"%1\" sind leer.").arg(KLGetUsername(userNr)),
               QStringLiteral("Hinweis"));
        return false;
    }
    CurrentDesktopHost()->setClipboardText(text);
    return true;
}

bool UsersPasteSettingsFromClipboard(void *owner, const QString &userNr)
{
    // The && order matters: the clipboard is not even read unless the guard has passed.
    return adminOnOther(userNr)
        && KLPasteUserSettings(owner, userNr, CurrentDesktopHost()->clipboardText(), true, false);
}

bool UsersCopySettings(void *owner, const QString &userNr)
{
    return adminOnOther(userNr) && KLCopyUserSettings(owner, userNr);
}

bool UsersClearDontShow(void *owner, const QString &userNr)
{
    return adminOnSelf(userNr) && KLResetDontShowSettings(owner, userNr);
}

bool UsersClearFormSettings(void *owner, const QString &userNr)
{
    return adminOnSelf(userNr) && KLResetUserWindowSettings(owner, userNr);
}

bool UsersResetPassword(void *owner, const QString &userNr)
{
    // Does not use adminOnOther, because the administrator may reset his own password this way as
    // well.
    return KLIsSysAdminLogin() && KLIsGuidKeyText(userNr) && KLResetUserPassword(owner, userNr);
}

bool UsersResetAdminPassword(void *owner)
{
    return KLIsSysAdminLogin() && KLCreateAdminPasswordResetCommand(owner);
}

QString UsersSettingsTextForEditing(const QString &stored)
{
    QString text = stored;
    // Bringing everything to a bare CR first keeps existing pairs from being doubled. "a CR LF b
    // CR c" becomes "a CR b CR c" and then "a CR LF b CR LF c"; replacing CR directly would turn
    // the first break into CR LF LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(u'\r', QStringLiteral("\r\n"));
    return text;
}

QString UsersSettingsTextForStoring(const QString &edited)
{
    QString text = edited;
    // Only complete CR LF pairs are folded to CR; a line feed standing alone passes through
    // unchanged.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    return text;
}

bool UsersEditSettings(void *owner, const QString &userNr, const TUserMemoInput &input)
{
    // The test of the function object is needed because calling an empty std::function throws.
    if (!adminOnOther(userNr) || !DeveloperMode() || !input)
        return false;
    QString text = UsersSettingsTextForEditing(KLGetUserSettingsText(userNr, false));
    // The input changes the text in place. On cancel the function returns before anything is
    // written, so a half-edited text is simply dropped.
    if (!input(text))
        return false;
    return KLPasteUserSettings(owner, userNr, UsersSettingsTextForStoring(text), true, false);
}

// ---- project assignments

QStringList UsersAssignToProject(void *owner, const QString &projectNr, const QStringList &userNrs, bool notify)
{
    QStringList assignments;
    if (!KLIsGuidKeyText(projectNr) || !KLHasRight(kUserRightEdit))
        return assignments;
    for (const QString &userNr : userNrs) {
        if (!KLIsGuidKeyText(userNr))
            continue;
        // An empty key means that the employee was not assigned. He is left out of the result and
        // the others still get their turn.
        const QString key = AssignUserToProject(owner, projectNr, userNr, notify, true);
        if (!key.isEmpty())
            assignments << key;
    }
    // Announced in a second pass, so listeners that re-read on the first notice already find all
    // assignments of this call.
    for (const QString &key : assignments)
        KLItemChanged(klitUser, klicsNew, key);
    return assignments;
}

TUserProjectFindings UsersCheckProjectAssignment(const QString &userNr)
{
    TUserProjectFindings f;
    if (!IsWorkgroupModeActive() || !KLIsGuidKeyText(userNr))
        return f;
    // Which assignments lie outside his workgroups depends on the mode: in
    // the single mode a project belongs where it was created.
    QString outside;
    TKLBoundValues values{{QStringLiteral("usr"), userNr}};
    // Each branch adds just the value its own clause names, so clause and bound value have to be
    // changed together. A configuration that is not available is treated like the multi-workgroup
    // mode.
    if (KLSysConfiguration() && KLSysConfiguration()->WorkgroupMode == klwmSingleworkgroup) {
        outside = QStringLiteral("coalesce(p.created_workgroup_nr, '') <> :wg");
        values << qMakePair(QStringLiteral("wg"), QVariant(KLCurrentUser().mainWorkgroupNr));
    } else {
        // The employee's own workgroups decide, whoever runs the check.
        outside = QStringLiteral("not exists (select wgp.project_nr from workgroupprojects wgp, workgroupusers wgu "
                                 "where wgp.project_nr = up.project_nr and wgp.workgroup_nr = wgu.workgroup_nr and "
                                 "wgu.storniert is null and wgp.storniert is null and wgu.user_nr = :member)");
        values << qMakePair(QStringLiteral("member"), QVariant(userNr));
    }
    // Only the fixed clause text is joined into the statement; the keys travel as bound values.
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select up.userproject_nr, up.project_nr from userprojects up, projects p where "
                       "p.project_nr = up.project_nr and up.storniert is null and up.user_nr = :usr and ")
            + outside,
        values, false);
    for (q->First(); !q->Eof(); q->Next()) {
        // Key and name are added in step, so the same index in both lists means the same
        // assignment. The led projects below are filled the same way.
        f.invisibleAssignmentNrs << q->Fields(0).AsString();
        f.invisibleProjectNames << KLGetProjectname(q->Fields(1).AsString());
    }
    // Finds projects where the employee is in charge or second in charge. A cancelled assignment
    // counts as none, so such a project is listed as well. The same key is bound under three
    // names, one for each place it is used.
    const QStringList led = KLModelFirstColumn(
        nullptr,
        QStringLiteral("select p.project_nr from projects p where p.storniert is null and (p.user_nr = :u1 or "
                       "p.secondincharge_nr = :u2) and not exists (select up.userproject_nr from userprojects up "
                       "where up.project_nr = p.project_nr and up.user_nr = :u3 and up.storniert is null)"),
        {{QStringLiteral("u1"), userNr}, {QStringLiteral("u2"), userNr}, {QStringLiteral("u3"), userNr}});
    for (const QString &projectNr : led) {
        f.ledProjectNrs << projectNr;
        f.ledProjectNames << KLGetProjectname(projectNr);
    }
    return f;
}

// Works from the findings handed in and does not check again, so they should be fresh and belong
// to the same employee. Empty findings count as success.
bool UsersCorrectProjectAssignment(const QString &userNr, const TUserProjectFindings &findings)
{
    if (!IsWorkgroupModeActive() || !KLIsGuidKeyText(userNr) || !KLHasRight(kUserRightAssignWorkgroups))
        return false;
    bool ok = true;
    for (const QString &assignment : findings.invisibleAssignmentNrs)
        ok = KLIsGuidKeyText(assignment) && CancelUserProject(assignment) && ok;
    for (const QString &projectNr : findings.ledProjectNrs)
        ok = KLIsGuidKeyText(projectNr) && !AssignUserToProject(nullptr, projectNr, userNr, false, false).isEmpty()
            && ok;
    return ok;
}

QString UsersCorrectionQuestion(const QString &name, int count)
{
    // The name is used only in the singular text; any other count gives the plural form with the
    // number and ignores the name.
    if (count == 1)
        return QStringLiteral("Wollen Sie wirklich die nicht sichtbaren Zuordnungen von Mitarbeiter \"%1\" entfernen?")
            .arg(name);
    return QStringLiteral("Wollen Sie wirklich die nicht sichtbaren Zuordnungen von %1 Mitarbeitern entfernen?")
        .arg(count);
}

} // namespace kl
