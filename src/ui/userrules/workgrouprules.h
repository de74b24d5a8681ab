#pragma once
// The workgroup list without widgets: its enumerations, the SELECTs with bound
// values, cell texts, the command rules (a state record and pure functions)
// and the services that delete workgroups, switch the default workgroup,
// change a description, mark an employee's main workgroup and add or drop
// members.
//
// Every service checks the right of its command when it runs, asks its
// questions before a transaction opens and writes a change of several
// statements in one transaction.

#include "enumset.h"
#include "klincludes.h"
#include "kltreecommandfacts.h"
#include "kltreemenuitems.h"
#include "treerecords_projects.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kl {

// ---- enumerations

enum TqvKLTreeWorkgroupsOptionExt : quint8 {
    kloewgShowUsers, kloewgShowProjects, kloewgAddItemAllWorkgroups, kloewgMultiSelect, kloewgShowProjecttypes
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeWorkgroupsOptionExt, kloewgShowProjecttypes)
using TqvKLTreeWorkgroupsOptionsExt = TEnumSet<TqvKLTreeWorkgroupsOptionExt>;

enum TqvKLTreeWorkgroupsColumn : quint8 {
    klcwgName, klcwgShortcut, klcwgCostcenter, klcwgDescription, klcwgIncharge, klcwgSecondInCharge
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeWorkgroupsColumn, klcwgSecondInCharge)
using TqvKLTreeWorkgroupsColumns = TEnumSet<TqvKLTreeWorkgroupsColumn>;

enum TqvKLTreeWorkgroupsGroupBy : quint8 { klgbwgNone, klgbwgUser, klgbwgProject };

// The command number is the tag of the tool button or menu item that runs it.
enum TqvKLTreeWorkgroupsPopupmenuCommand : quint8 {
    pmcwgNew,
    pmcwgEdit,
    pmcwgDelete,
    pmcwgPrint,
    pmcwgEditUser,
    pmcwgExpandAll,
    pmcwgCollapseAll,
    pmcwgReminderAdd,
    pmcwgAddUser,
    pmcwgRemoveUser,
    pmcwgAddProjecttype,
    pmcwgRemoveProjecttype,
    pmcwgSetDefault,
    pmcwgChangeDescription,
    pmcwgSetMainWorkgroupUser,
    pmcwgSetMainWorkgroupProject
};

// Header columns in order: name, shortcut, cost centre, person in charge,
// second person in charge, description.
enum TWorkgroupTreeColumnIndex : int { wgcolName, wgcolShortcut, wgcolCostcenter, wgcolIncharge, wgcolSecond, wgcolDescription };

// ---- keys, rights and texts

// The built-in workgroup every installation starts with.
inline const QString kWorkgroupStandardNr = QStringLiteral("{6854596C-2562-4AA2-8963-009806F8CA5E}");
// The key that means "no workgroup" in users, projects and clients.
inline const QString kWorkgroupNoneNr = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// The key of the all-workgroups row.
inline const QString kWorkgroupAllRowNr = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

inline const QString kWorkgroupRightNew = QStringLiteral("{1778839B-04CF-4CD6-B60D-4472D30A922A}");
inline const QString kWorkgroupRightEdit = QStringLiteral("{A3357743-FB09-4C23-9AE3-2BDCB95985C8}");
inline const QString kWorkgroupRightDelete = QStringLiteral("{29F29149-E094-42A7-8780-AAF06D842F35}");
inline const QString kWorkgroupRightView = QStringLiteral("{A88A99FD-BA13-4564-8C94-32FA05838451}");
inline const QString kWorkgroupRightAssignUsers = QStringLiteral("{6CEE49C1-32DE-4987-86F8-4A8E74B1EE38}");
inline const QString kWorkgroupRightAssignProjects = QStringLiteral("{41A57DF1-F1C4-492D-AE43-32B7F0519150}");
inline const QString kWorkgroupRightEditUser = QStringLiteral("{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}");
inline const QString kWorkgroupRightViewUser = QStringLiteral("{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}");
inline const QString kWorkgroupRightEditProject = QStringLiteral("{529C4168-02E3-416A-A780-1DFD32E205EF}");

inline const QString kWorkgroupStandardRefusal =
    QStringLiteral("Die Arbeitsgruppe \"Standard\" kann nicht gelöscht werden.");
inline const QString kWorkgroupNoAssignRightMessage =
    QStringLiteral("Sie haben nicht das Recht Mitarbeiter zu Arbeitsgruppen zuzuordnen.");
inline const QString kWorkgroupNoProjectRightMessage =
    QStringLiteral("Sie haben nicht das Recht um Projekte einer Arbeitsgruppe zuzuordnen.");
inline const QString kWorkgroupMainProjectLinkMessage =
    QStringLiteral("Diese Arbeitsgruppe ist derzeit die Hauptarbeitsgruppe des Projekts und kann nicht abgewählt werden.");

// ---- SQL

struct TWorkgroupSQL {
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// Who may see which workgroups when the workgroup mode is active.
struct TWorkgroupVisibility {
    bool restrict = false;           // workgroup mode active and the list narrowed
    bool multiWorkgroup = true;      // multi-workgroup mode (else single-workgroup mode)
    bool inChargeOnly = false;       // only the workgroups the user leads
    QString currentUserNr;
    QString mainWorkgroupNr;         // the current user's main workgroup (single mode)
    QString inChargeSQL;             // "( select ... )" of the led workgroups (GetWorkgroupsInChargeSQL)
};

struct TWorkgroupFilter {
    QString filterUserNr;            // FilterUser_Nr (used only when a GUID)
    QString filterText;              // FilterText: part of the name, any case
    bool withDescription = true;     // the description column is read
    QString workgroupNr;             // one workgroup (AddWorkgroupEntry)
    TWorkgroupVisibility visibility;
};
// The live workgroups as the list shows them, ordered by name.
TWorkgroupSQL WorkgroupListSQL(const TWorkgroupFilter &filter);
// The child rows of a kind (ntwgUser, ntwgProject, ntwgProjecttype; any
// other kind gives no statement) as the statements below read them, narrowed
// to one workgroup and to one child row (membership, project link or type
// link key) when given.
TWorkgroupSQL WorkgroupChildRowsSQL(TKLWorkgroupNodeType kind, bool activeOnly, const QString &workgroupNr = QString(),
                                    const QString &childKey = QString());
// The live memberships of live employees (only active ones with activeOnly)
// of every workgroup at once, ordered by workgroup, last and first name:
// workgroup_nr, user_nr, firstname, lastname, persnr, workgroupuser_nr,
// nickname, title, ismainworkgroup.
TWorkgroupSQL WorkgroupAllMembersSQL(bool activeOnly);
// The same for one workgroup.
TWorkgroupSQL WorkgroupMembersSQL(const QString &workgroupNr, bool activeOnly);
// The live memberships of one employee: workgroup_nr, workgroupuser_nr, ismainworkgroup.
TWorkgroupSQL WorkgroupMembershipsOfUserSQL(const QString &userNr);
// The employee's main workgroup (users.mainworkgroup_nr of the live row), or empty.
QString WorkgroupMainOfUser(const QString &userNr);
// The live project links of live projects of every workgroup at once,
// ordered by workgroup, project number and name: workgroup_nr, project_nr,
// projectname, projectnumber, client_nr, parent_project_nr,
// workgroupproject_nr, created_workgroup_nr.
TWorkgroupSQL WorkgroupAllProjectsSQL();
// The live project-type links of live types of every workgroup at once (only
// active types with activeOnly), ordered by workgroup and type name:
// workgroup_nr, projecttype_nr, typename, projecttypeactive, icon,
// workgroupprojecttype_nr.
TWorkgroupSQL WorkgroupAllProjecttypesSQL(bool activeOnly);
// The workgroups the project is linked with (live links): workgroup_nr.
TWorkgroupSQL WorkgroupLinksOfProjectSQL(const QString &projectNr);
// The project's main workgroup (projects.created_workgroup_nr of the live
// row), or empty.
QString WorkgroupMainOfProject(const QString &projectNr);
// The caption of a project row: "[number] name".
QString WorkgroupProjectCaption(const QString &projectname, const QString &projectnumber);
// The image of a project-type row: the type's icon less 10, kept between -1
// and the last image of a list of imageCount images.
int WorkgroupProjecttypeImageIndex(int icon, int imageCount);
// The visibility of the signed-in user under the installation's settings and
// the list's visibility mode: with the workgroup mode active, the modes own
// and workgroup (or a user without the right to see all workgroups) narrow
// the list to his workgroups (his main workgroup in the single-workgroup
// mode); the mode "in charge of workgroup" with the leader's right to the
// workgroups he leads.
TWorkgroupVisibility WorkgroupCurrentVisibility(TqvKLVisibilityMode mode);

// ---- texts

// The grey text behind a workgroup's name: "/ n" when children are shown,
// else "[Hauptarbeitsgruppe]" for the main and "[Standard]" for the default.
QString WorkgroupStaticText(const TWorkgroupRec &rec, bool childrenShown, int childCount);
// The text of a workgroup row in a column (empty values as one blank in
// columns 2 to 5); child rows show their caption in column 0 only.
QString WorkgroupCellText(const TWorkgroupRec &rec, int column);

// ---- command rules

// focusedKind: TKLWorkgroupNodeType; key: the command's key (default: the
// focused workgroup).
struct TWorkgroupCommandState : TKLTreeCommandFacts {
    bool rightEditUser = false, rightViewUser = false, rightEditProject = false;
    bool showUsers = false, showProjecttypes = false;
    bool masterUser = false, masterProject = false;
    bool focusedIsDefault = false, focusedIsMain = false;
};
// The command state with the current user's rights filled in.
TWorkgroupCommandState WorkgroupRightsState();
bool WorkgroupCheckEnabled(const TWorkgroupCommandState &s, int command);

// The shown items of the popup menu in order, separators tidied.
TKLTreeMenu WorkgroupPopupMenu(const TWorkgroupCommandState &s);

// ---- services (main connection; rights checked when called)

// The numbered list of the live employees with a membership of the
// workgroup, live or cancelled ("1. Anna Berg\r\n...").
QString WorkgroupMemberListText(const QString &workgroupNr);
// Deletes the workgroup after its questions (the member list is asked also
// without `ask`). "Arbeitsgruppe löschen"; "Standard" is refused with its
// message.
bool WorkgroupDelete(void *owner, const QString &workgroupNr, bool ask);
// The write of the delete without questions, in one transaction: memberships
// and project links cancelled, employees, projects and clients that had it as
// their main workgroup get the none key, the workgroup cancelled. Its
// project-type rows stay. "Arbeitsgruppe löschen"; never "Standard".
bool WorkgroupDeleteInDB(const QString &workgroupNr);
// Toggles the default mark: the default workgroup loses it without a
// question, another asks and becomes the only default (one transaction).
// "Arbeitsgruppe bearbeiten".
bool WorkgroupSetDefault(void *owner, const QString &workgroupNr);
// Makes the workgroup the only default without a question (one transaction);
// for the workgroup dialog's save. False for a key that is no GUID.
bool WorkgroupMakeOnlyDefault(const QString &workgroupNr);
// Sets the description (blank: nothing). "Arbeitsgruppe bearbeiten".
bool WorkgroupChangeDescription(const QString &workgroupNr, const QString &description);
// The master employee's main membership: a membership marked main loses
// the mark; another asks, then every membership of the employee loses it and
// this one gets it (one transaction). "Mitarbeiter bearbeiten".
bool WorkgroupSetMainForUser(void *owner, const QString &workgroupNr, const QString &workgroupuserNr);
// Adds the employees of the ";" list (non-GUID tokens skipped) to the
// workgroup in one transaction; the new membership keys (none when any
// failed). "Mitarbeiter zu Arbeitsgruppen zuweisen".
QStringList WorkgroupDropUsers(const QString &userList, const QString &workgroupNr, bool assignProjects);
// Asks, then ends the membership (and with withdrawProjects the employee's
// assignments to the workgroup's projects). "Arbeitsgruppe bearbeiten".
bool WorkgroupRemoveMember(void *owner, const QString &workgroupuserNr, bool withdrawProjects);
// Asks, then ends the project type's link with its workgroup.
// "Arbeitsgruppe bearbeiten".
bool WorkgroupRemoveProjecttype(void *owner, const QString &workgroupprojecttypeNr);
// The project dialog's box: ticked links the project with the workgroup (a
// cancelled link comes back, else a new one), unticked ends the link. Needs
// "Projekte zu Arbeitsgruppen zuordnen" (else its message); in the
// multi-workgroup mode the project's main workgroup cannot be unticked (its
// message). False when nothing was written.
bool WorkgroupSetProjectLink(const QString &projectNr, const QString &workgroupNr, bool linked);
// Asks, then makes the workgroup the project's main workgroup and links the
// project with it when it is not yet (one transaction). Nothing when it is the
// main workgroup already. "Projekt bearbeiten", and for a new link also
// "Projekte zu Arbeitsgruppen zuordnen".
bool WorkgroupSetMainForProject(void *owner, const QString &workgroupNr, const QString &projectNr);
// A member row dropped on another workgroup: the employee of the live
// membership joins the target workgroup (and with assignProjects its
// projects), all in one transaction; his membership of the first workgroup
// stays. The new membership key, or empty. "Mitarbeiter zu Arbeitsgruppen
// zuweisen".
QString WorkgroupDropMember(const QString &workgroupuserNr, const QString &workgroupNr, bool assignProjects);
// The employee dialog's box: ticked adds the membership, unticked ends it.
// "Mitarbeiter zu Arbeitsgruppen zuweisen" (else its message, nothing written).
bool WorkgroupSetMembership(const QString &userNr, const QString &workgroupNr, bool member, bool notify,
                            bool assignProjects);

} // namespace kl
