#pragma once
// The commands of the employee list without widgets: which command can be used
// (the enabling table over a small state), what the context menu and the two
// drop-down menus ("Administrator", "&Gruppierung") hold, and the services the
// commands run: remote log-out and program end, the maintenance lock, the
// import of directory users, deactivation, the bulk change of main workgroup
// and price group, the settings and password commands, and the check and
// correction of project assignments against the workgroups.
//
// Every service checks, when it runs, the right its menu entry asks for (the
// administrator commands: the system administrator's log-in), so a command
// that reaches it by another path still writes nothing it may not. Questions
// and messages go through the notifier; every question is asked before the
// first write.

#include "usertreetypes.h"

#include "kltreemenuitems.h"

#include "kl_datetime.h"
#include "klincludes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kl {

// What the enabling rules and the menus look at: the rights of the signed-in
// user, the options of the list, the focused employee and the session.
struct TUserCommandState {
    // rights of the signed-in user
    bool rightView = false;              // "Mitarbeiter anzeigen"
    bool rightEdit = false;              // "Mitarbeiter bearbeiten"
    bool rightNew = false;               // "Mitarbeiter anlegen"
    bool rightDelete = false;            // "Mitarbeiter löschen"
    bool rightExport = false;            // "Daten exportieren"
    bool rightAssignWorkgroups = false;  // "Mitarbeiter zu Arbeitsgruppen zuweisen"
    bool rightReminderNew = false;       // "Erinnerung anlegen"
    // options of the list
    bool disabledNew = false;
    bool disabledEdit = false;
    bool disabledDelete = false;
    bool disabledExport = false;
    bool disabledPrint = false;
    bool readOnly = false;
    bool treeEnabled = true;
    bool showAdminMenu = false;          // kloeuShowAdminMenu
    bool useExcel = false;               // the user setting "UseExcel"
    // the key the command is for and the focused employee
    bool hasKey = false;
    bool nodeExists = false;             // an employee node with the key
    bool nodeActive = false;
    bool nodeIsSystemUser = false;       // one of the built-in system users
    bool nodeIsCurrentUser = false;
    int selectedCount = 0;
    // the list
    bool sqlRead = false;                // the list has read its data
    bool hasNodes = false;
    bool rootHasChildren = false;        // some top-level node has children
    bool someExpanded = false;
    int count = 0;                       // employee rows listed
    TqvKLTreeUsersGroupBy groupBy = klgbuNone;
    // the session and the installation
    bool sysAdminLogin = false;          // signed in as the system administrator
    bool messagingAvailable = false;
    bool developerMode = false;
    bool remindersModule = false;
    bool projecttimeModule = false;
    bool worktimeModule = false;
    bool userHasWorktime = false;        // work time is available to the signed-in user
    TKLWorkgroupMode workgroupMode = klwmOff;
};

// Whether the command can be used (the enabling table; commands it does not
// name are always enabled).
bool UsersCheckEnabled(TqvKLTreeUsersPopupmenuCommand command, const TUserCommandState &state);

// The menus are made of the items every list's menus share
// (kltreemenuitems.h); each command item enabled as the enabling table says.

// What the context menu holds when opened over a column.
enum class TUserContextMenuKind {
    Full,              // the commands
    MainWorkgroupList, // only the workgroups to pick the main workgroup from
    PricegroupList     // only the price groups to pick from
};
// Column positions of the header that open a list instead of the commands.
inline constexpr int kUserColumnPosMainWorkgroup = 15;
inline constexpr int kUserColumnPosPricegroup = 21;
TUserContextMenuKind UsersContextMenuKind(int columnPosition, const TUserCommandState &state);

// The full context menu with its submenus, hidden entries left out and
// separators tidied (no leading, trailing or doubled ones).
TKLTreeMenu UsersContextMenuItems(const TUserCommandState &state);
// The administrator menu, in order.
TKLTreeMenu UsersAdminMenuItems(const TUserCommandState &state);
// The grouping menu: radio items of group 2, the current grouping checked and default.
TKLTreeMenu UsersGroupByMenuItems(const TUserCommandState &state);
// Hidden entries go; leading, trailing and doubled separators go (also inside submenus).
TKLTreeMenu UsersTidyMenu(TKLTreeMenu items);
// The grouping a group-by command stands for; klgbuNone for any other command.
TqvKLTreeUsersGroupBy UsersGroupByOfCommand(TqvKLTreeUsersPopupmenuCommand command);
// Whether the dispatcher re-reads the list after the command (groupings, directory import).
bool UsersCommandRereadsList(TqvKLTreeUsersPopupmenuCommand command);

// ---- session facts

// True while the signed-in user is the built-in system administrator (KLADMIN):
// the administrator commands of the employee list are his alone.
bool KLIsSysAdminLogin();
// Internal messages can be sent.
bool UsersMessagingAvailable();

// ---- remote log-out and program end

enum class TUserRemoteCommand { Terminate = 1, Logout = 3 };
// An employee of the list as the message commands see him.
struct TUserMessageTarget {
    QString userNr;
    bool loggedIn = false;
};
// The administrator's command to every listed employee who is logged in, the
// signed-in user excepted, after the question; then the information that it was
// sent. The number of messages written; -1 when refused or declined.
int UsersSendRemoteCommandToAll(TUserRemoteCommand command, const QList<TUserMessageTarget> &listed);
// The command to one employee without a question; the information only when a
// message was written. True when it was written.
bool UsersSendRemoteCommandToUser(TUserRemoteCommand command, const QString &userNr);

// ---- maintenance lock

// The end of a lock from the day and the two times of day: on the same day, or
// on the next when the end time is not after the start time.
TDateTime UsersLockEnd(TDateTime day, TDateTime startTime, TDateTime endTime);
// The parameter of the lock notice: start hour, start minute, end hour, end minute.
QString UsersLockParameter(TDateTime start, TDateTime end);

struct TUserUpdateLockResult {
    bool done = false;
    QString updatelogNr;
    TDateTime start;
    TDateTime end;
    int noticesSent = 0;
};
// Asks the start and end time and whether to lock, writes the lock row and then
// sends the notice to every listed employee but the signed-in user. Only for
// the system administrator.
TUserUpdateLockResult UsersSetUpdateLock(void *owner, const QStringList &listedUserNrs);

// ---- directory users

// One entry of the network user selection ("LOGIN|Full Name"), split: the
// last word of the full name is the last name, the words before it the first name.
struct TDomainUserEntry {
    QString login;
    QString firstname;
    QString lastname;
};
TDomainUserEntry UsersSplitDomainEntry(const QString &entry);

struct TDomainImportResult {
    QStringList created;   // keys of the new employees
    QStringList skipped;   // logins that exist already
    bool refused = false;  // not the system administrator
};
// Creates an employee for every entry whose login no live employee has, in the
// filter's workgroup (else the default workgroup) and the default rights group
// (else the fall-back group); an existing login is reported and skipped.
TDomainImportResult UsersImportDomainUsers(void *owner, const QStringList &entries, const QString &filterWorkgroupNr);
// The live default rights group, or the fall-back key when none is marked.
QString UsersDefaultUsergroupNr();

// ---- single employees and bulk changes

// Asks, then deactivates the employee; needs "Mitarbeiter bearbeiten" and
// refuses the built-in system users. True when deactivated.
bool UsersDeactivate(void *owner, const QString &userNr, const QString &displayName);
// Sets the main workgroup of each employee; needs "Mitarbeiter bearbeiten" and
// "Mitarbeiter zu Arbeitsgruppen zuweisen". The keys changed.
QStringList UsersSetMainWorkgroup(const QStringList &userNrs, const QString &workgroupNr);
// The workgroup's name, whatever the workgroup mode (the list's column shows
// it); empty for a key that names no workgroup.
QString UsersWorkgroupName(const QString &workgroupNr);
// Sets the price group of each employee; needs "Mitarbeiter bearbeiten". The keys changed.
QStringList UsersSetPricegroup(const QStringList &userNrs, const QString &pricegroupNr);

// ---- settings and passwords (the system administrator only)

bool UsersResetSettings(void *owner, const QString &userNr);
// The settings text goes to the clipboard; an empty one is reported. True when copied.
bool UsersCopySettingsToClipboard(const QString &userNr);
bool UsersPasteSettingsFromClipboard(void *owner, const QString &userNr);
bool UsersCopySettings(void *owner, const QString &userNr);
bool UsersClearDontShow(void *owner, const QString &userNr);
bool UsersClearFormSettings(void *owner, const QString &userNr);
bool UsersResetPassword(void *owner, const QString &userNr);
bool UsersResetAdminPassword(void *owner);
// The memo input of the settings editor: text in, the edited text out; true on OK.
using TUserMemoInput = std::function<bool(QString &text)>;
// Line ends: the stored CR shown as CR LF, and back.
QString UsersSettingsTextForEditing(const QString &stored);
QString UsersSettingsTextForStoring(const QString &edited);
// Developer mode only: edits the settings text and writes it back after asking.
bool UsersEditSettings(void *owner, const QString &userNr, const TUserMemoInput &input);

// ---- project assignments

// Assigns each employee to the project and announces each assignment. The
// assignment keys; empty for an empty project key.
QStringList UsersAssignToProject(void *owner, const QString &projectNr, const QStringList &userNrs, bool notify);

// What the check found for one employee.
struct TUserProjectFindings {
    QStringList invisibleAssignmentNrs; // live userprojects outside his workgroups
    QStringList invisibleProjectNames;
    QStringList ledProjectNrs;          // projects he leads without an assignment of his own
    QStringList ledProjectNames;
    bool clean() const { return invisibleAssignmentNrs.isEmpty() && ledProjectNrs.isEmpty(); }
};
// Only with the workgroup mode on; otherwise nothing is found.
TUserProjectFindings UsersCheckProjectAssignment(const QString &userNr);
// Cancels the invisible assignments and assigns the led projects; needs
// "Mitarbeiter zu Arbeitsgruppen zuweisen". True when every step succeeded.
bool UsersCorrectProjectAssignment(const QString &userNr, const TUserProjectFindings &findings);
// The question before the correction of one employee (name) or of `count` employees.
QString UsersCorrectionQuestion(const QString &name, int count);

} // namespace kl
