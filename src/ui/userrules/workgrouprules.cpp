/*
 * Builds the SQL, texts, menu and command states of the workgroup list and carries out the changes
 * to workgroups, memberships, project links and project type links. The query builders only return
 * SQL text with its named parameters; the services read and write through the KLModel helpers. A
 * writing service first tests its keys, and the right where it asks for one, then puts its
 * question to the user and writes last, so a refusal changes nothing. Cancelling a row sets
 * storniert instead of deleting it, and a row is live while storniert is null. Writes that must
 * agree with each other share one KLModelInTransaction, whose lambda returns false to give up the
 * whole.
 */
#include "workgrouprules.h"

#include <algorithm>

#include "guidkeys.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "modelsql.h"
#include "objectnames.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "workgroupmode.h"
#include "workgroupprojects.h"

namespace kl {

namespace {

// Last argument of AskYesNo for the question about removing a member. Each question that passes
// such a key has its own; the members question on deleting a workgroup and the one on setting the
// default pass an empty text.
const QString kWgMemberRemovalDontAsk = QStringLiteral("{CB6190DE-114C-44B6-9100-5DB5A876F17C}");
const QString kWgMainUserDontAsk = QStringLiteral("{38B0B1E9-6A18-4960-8B7E-518123AE1D4A}");

// Both tests must pass: the key is set and its text has the form of a GUID key. The functions
// below use this to turn away empty or malformed keys before any statement runs.
bool wgIsKey(const QString &key)
{
    return IsGUIDSet(key) && KLIsGuidKeyText(key);
}

// Compares without regard to case, because the hex letters of one and the same GUID can be written
// large or small.
bool wgIsStandard(const QString &workgroupNr)
{
    return workgroupNr.compare(kWorkgroupStandardNr, Qt::CaseInsensitive) == 0;
}

// Supplies the name for the questions put to the user; a cancelled workgroup is not found.
QString wgLiveName(const QString &workgroupNr)
{
    return KLModelFirstValue(nullptr,
                             QStringLiteral("select groupname from workgroups where workgroup_nr = :wgkey and "
                                            "storniert is null"),
                             {{QStringLiteral("wgkey"), workgroupNr}});
}

// Counts rows instead of looking at the name, so a live workgroup with an empty name still exists.
bool wgLiveExists(const QString &workgroupNr)
{
    return KLModelFirstNumber(nullptr,
                              QStringLiteral("select count(*) from workgroups where workgroup_nr = :wgkey and "
                                             "storniert is null"),
                              {{QStringLiteral("wgkey"), workgroupNr}})
           > 0;
}

// The workgroup key is taken from the membership, not from the employee, so somebody in two
// workgroups yields two rows, each with its own workgroup_nr and workgroupuser_nr.
const QString kWgMemberColumns = QStringLiteral(
    "wgu.workgroup_nr, u.user_nr, u.firstname, u.lastname, u.persnr, wgu.workgroupuser_nr, u.nickname, u.title, "
    "wgu.ismainworkgroup");

// Both the membership and the employee must be live. The text ends inside the where clause, so
// more conditions can be added with " and" and the order has to follow last.
QString wgMemberSelect(bool activeOnly)
{
    QString sql = QStringLiteral("select %1 from users u inner join workgroupusers wgu on wgu.user_nr = u.user_nr "
                                 "where wgu.storniert is null and u.storniert is null")
                      .arg(kWgMemberColumns);
    // A null in active drops the employee too, since a comparison with null is not true in SQL.
    if (activeOnly)
        sql += QStringLiteral(" and u.active <> 0");
    return sql;
}

const QString kWgProjecttypeRemovalDontAsk = QStringLiteral("{127F6BEF-0E1C-484B-B8C8-5FB085375493}");
const QString kWgMainProjectDontAsk = QStringLiteral("{93CE8198-568C-46EC-A156-4F4D08635C69}");

// The multi mode counts only while the workgroup mode as a whole is active, and a missing
// configuration counts as no multi mode.
bool wgMultiWorkgroupMode()
{
    const TSysConfiguration *config = KLSysConfiguration();
    return IsWorkgroupModeActive() && config && config->WorkgroupMode == klwmMultiWorkgroup;
}

// The key of any link row of project and workgroup, live or cancelled.
QString wgProjectLinkKey(TKLADConnection *adc, const QString &projectNr, const QString &workgroupNr)
{
    // Without a test on storniert a cancelled link is found as well, which lets wgWriteProjectLink
    // bring it back instead of adding a second row for the same pair. The read uses the caller's
    // connection, so inside a transaction it runs where the write will run.
    return KLModelFirstValue(adc,
                             QStringLiteral("select workgroupproject_nr from workgroupprojects where project_nr = "
                                            ":wgproject and workgroup_nr = :wgkey"),
                             {{QStringLiteral("wgproject"), projectNr}, {QStringLiteral("wgkey"), workgroupNr}});
}

// Unlike wgProjectLinkKey this counts live links only, so a cancelled link is reported as not
// linked.
bool wgProjectLinked(const QString &projectNr, const QString &workgroupNr)
{
    return KLModelFirstNumber(nullptr,
                              QStringLiteral("select count(*) from workgroupprojects where project_nr = :wgproject "
                                             "and workgroup_nr = :wgkey and storniert is null"),
                              {{QStringLiteral("wgproject"), projectNr}, {QStringLiteral("wgkey"), workgroupNr}})
           > 0;
}

// Brings a cancelled link of project and workgroup back, or inserts one.
bool wgWriteProjectLink(TKLADConnection *adc, const QString &projectNr, const QString &workgroupNr)
{
    // The key found above picks the row to revive. If the link is already live the update matches
    // no row, so its lastchange stays as it was. The insert has three placeholders but gets two
    // values here; the first one, the key of the new row, is left to the helper.
    return KLModelReviveOrInsert(
               adc, wgProjectLinkKey(adc, projectNr, workgroupNr),
               QStringLiteral("update workgroupprojects set storniert = null, lastchange = :utcnow where "
                              "workgroupproject_nr = ? and storniert is not null"),
               {},
               QStringLiteral("insert into workgroupprojects (workgroupproject_nr, project_nr, workgroup_nr, "
                              "lastchange) values (?, ?, ?, :utcnow)"),
               {projectNr, workgroupNr})
        .ran;
}

} // namespace

// ---- SQL

TWorkgroupSQL WorkgroupListSQL(const TWorkgroupFilter &filter)
{
    // Each condition adds its SQL and its parameter side by side, so text and params stay in step.
    // All conditions are joined with "and", and they must be in place before the order by is
    // added.
    TWorkgroupSQL out;
    QString sql = QStringLiteral(
        "select wg.workgroup_nr, wg.groupname, wg.isdefault, wg.costcenter, wg.shortcut, wg.incharge_nr, "
        "wg.secondincharge_nr, wg.secondinchargeactive, wg.date_secondinchargeactive_from, "
        "wg.date_secondinchargeactive_till");
    if (filter.withDescription)
        sql += QStringLiteral(", wg.description");
    sql += QStringLiteral(" from workgroups wg where wg.storniert is null");
    // Template with the parameter name left open: it can be used for the filtered employee and for
    // the current user in one statement, and the two must not share a parameter name.
    const QString memberOf = QStringLiteral(
        " and wg.workgroup_nr in (select workgroup_nr from workgroupusers where storniert is null and user_nr = %1)");
    // An empty or malformed employee key adds no condition, so the list is then not narrowed by
    // employee.
    if (wgIsKey(filter.filterUserNr)) {
        sql += memberOf.arg(QStringLiteral(":wgfilteruser"));
        out.params.append({QStringLiteral("wgfilteruser"), filter.filterUserNr});
    }
    if (!filter.filterText.isEmpty()) {
        // Both sides are turned to upper case, so the search ignores case, and the percent signs
        // let the text stand anywhere in the name: "nord" becomes "%NORD%" and finds "Team
        // Nordost".
        sql += QStringLiteral(" and {ucase(wg.groupname)} like :wgfiltertext");
        out.params.append({QStringLiteral("wgfiltertext"),
                           QString(u'%' + filter.filterText.toUpper() + u'%')});
    }
    const TWorkgroupVisibility &v = filter.visibility;
    if (v.restrict) {
        // The restrictions exclude one another and are tried in this order: the workgroups the
        // user is in charge of, those he is a live member of, and his one main workgroup. The
        // first comes as ready SQL text rather than as a parameter because it stands for a whole
        // set of keys.
        if (v.inChargeOnly) {
            if (!v.inChargeSQL.isEmpty())
                sql += QStringLiteral(" and wg.workgroup_nr in %1").arg(v.inChargeSQL);
        } else if (v.multiWorkgroup) {
            sql += memberOf.arg(QStringLiteral(":wgcurrentuser"));
            out.params.append({QStringLiteral("wgcurrentuser"), v.currentUserNr});
        } else if (wgIsKey(v.mainWorkgroupNr)) {
            sql += QStringLiteral(" and wg.workgroup_nr = :wgmain");
            out.params.append({QStringLiteral("wgmain"), v.mainWorkgroupNr});
        }
    }
    // A single key narrows the result further and does not override the conditions above, so it
    // cannot be used to reach past the visibility.
    if (!filter.workgroupNr.isEmpty()) {
        sql += QStringLiteral(" and wg.workgroup_nr = :wgkey");
        out.params.append({QStringLiteral("wgkey"), filter.workgroupNr});
    }
    sql += QStringLiteral(" order by wg.groupname");
    out.sql = sql;
    return out;
}

// The branch for the kind picks the select and the names of its columns; the part after it is
// shared and adds the optional conditions and the order. For ntwgUser with a workgroup key and no
// child key the text ends in " and wgu.workgroup_nr = :wgkey order by wgu.workgroup_nr,
// u.lastname, u.firstname". Any other kind gives an empty statement without parameters.
TWorkgroupSQL WorkgroupChildRowsSQL(TKLWorkgroupNodeType kind, bool activeOnly, const QString &workgroupNr,
                                    const QString &childKey)
{
    // per kind: the select, the columns of the workgroup and of the child row's key, the order
    struct TChildRowsOfKind {
        QString select, group, child, order;
    };
    TChildRowsOfKind of;
    if (kind == ntwgUser) {
        of = {wgMemberSelect(activeOnly), QStringLiteral("wgu.workgroup_nr"), QStringLiteral("wgu.workgroupuser_nr"),
              QStringLiteral("wgu.workgroup_nr, u.lastname, u.firstname")};
    } else if (kind == ntwgProject) {
        // activeOnly has no effect on projects; only the selects of employees and project types
        // take it into account.
        of = {QStringLiteral("select wgp.workgroup_nr, p.project_nr, p.projectname, p.projectnumber, p.client_nr, "
                             "p.parent_project_nr, wgp.workgroupproject_nr, p.created_workgroup_nr from projects p "
                             "inner join workgroupprojects wgp on wgp.project_nr = p.project_nr where wgp.storniert is "
                             "null and p.storniert is null"),
              QStringLiteral("wgp.workgroup_nr"), QStringLiteral("wgp.workgroupproject_nr"),
              QStringLiteral("wgp.workgroup_nr, p.projectnumber, p.projectname")};
    } else if (kind == ntwgProjecttype) {
        of = {QStringLiteral("select ptw.workgroup_nr, pt.projecttype_nr, pt.typename, pt.active as projecttypeactive, "
                             "pt.icon, ptw.workgroupprojecttype_nr from projecttypes pt inner join "
                             "workgroupprojecttypes ptw on ptw.projecttype_nr = pt.projecttype_nr where ptw.storniert "
                             "is null and pt.storniert is null") +
                  (activeOnly ? QStringLiteral(" and pt.active <> 0") : QString()),
              QStringLiteral("ptw.workgroup_nr"), QStringLiteral("ptw.workgroupprojecttype_nr"),
              QStringLiteral("ptw.workgroup_nr, pt.typename")};
    } else {
        return {};
    }
    // Every select above already has a where clause, so a condition can start with " and". The
    // column names are put in as text because a parameter can stand for a value only; the keys
    // themselves stay parameters.
    TWorkgroupSQL out{of.select, {}};
    if (!workgroupNr.isEmpty()) {
        out.sql += QStringLiteral(" and %1 = :wgkey").arg(of.group);
        out.params.append({QStringLiteral("wgkey"), workgroupNr});
    }
    // The child key is the key of the link row, such as workgroupuser_nr, not the key of the
    // employee, project or project type. It therefore picks one row even when the same employee
    // belongs to several workgroups.
    if (!childKey.isEmpty()) {
        out.sql += QStringLiteral(" and %1 = :wgchild").arg(of.child);
        out.params.append({QStringLiteral("wgchild"), childKey});
    }
    // The workgroup comes first in each order, so the children of one workgroup stand together
    // when the rows of all workgroups are read at once.
    out.sql += QStringLiteral(" order by ") + of.order;
    return out;
}

// Leaves out the workgroup key and so gets the members of all workgroups in one statement.
TWorkgroupSQL WorkgroupAllMembersSQL(bool activeOnly)
{
    return WorkgroupChildRowsSQL(ntwgUser, activeOnly);
}

// An empty key is not refused: it drops the condition and gives the same rows as
// WorkgroupAllMembersSQL.
TWorkgroupSQL WorkgroupMembersSQL(const QString &workgroupNr, bool activeOnly)
{
    return WorkgroupChildRowsSQL(ntwgUser, activeOnly, workgroupNr);
}

TWorkgroupSQL WorkgroupAllProjectsSQL()
{
    return WorkgroupChildRowsSQL(ntwgProject, false);
}

TWorkgroupSQL WorkgroupAllProjecttypesSQL(bool activeOnly)
{
    return WorkgroupChildRowsSQL(ntwgProjecttype, activeOnly);
}

TWorkgroupSQL WorkgroupLinksOfProjectSQL(const QString &projectNr)
{
    return {QStringLiteral("select workgroup_nr from workgroupprojects where storniert is null and project_nr = "
                           ":wgproject"),
            {{QStringLiteral("wgproject"), projectNr}}};
}

// The main workgroup of a project is held in created_workgroup_nr, the column that
// WorkgroupSetMainForProject writes and WorkgroupDeleteInDB resets. A malformed key gives an empty
// text without a query, and blanks around the stored key are cut off.
QString WorkgroupMainOfProject(const QString &projectNr)
{
    if (!wgIsKey(projectNr))
        return QString();
    return KLModelFirstValue(nullptr,
                             QStringLiteral("select created_workgroup_nr from projects where project_nr = :wgproject "
                                            "and storniert is null"),
                             {{QStringLiteral("wgproject"), projectNr}})
        .trimmed();
}

QString WorkgroupProjectCaption(const QString &projectname, const QString &projectnumber)
{
    return KLBuildProjectname(QString(), QString(), projectname, projectnumber, 0, QString());
}

// The index is icon minus 10, held between -1 and the last image. With 20 images icon 12 gives 2,
// icon 5 gives -1 instead of -5, and icon 40 gives 19 instead of 30. The inner max keeps the upper
// bound at -1 when there are no images, because std::clamp must not get an upper bound below the
// lower one.
int WorkgroupProjecttypeImageIndex(int icon, int imageCount)
{
    return std::clamp(icon - 10, -1, std::max(-1, imageCount - 1));
}

TWorkgroupSQL WorkgroupMembershipsOfUserSQL(const QString &userNr)
{
    return {QStringLiteral("select workgroup_nr, workgroupuser_nr, ismainworkgroup from workgroupusers where "
                           "storniert is null and user_nr = :wguser"),
            {{QStringLiteral("wguser"), userNr}}};
}

// Works out once what the current user may see; WorkgroupListSQL turns the result into conditions.
// While the workgroup mode is off only the user's key is filled in and nothing is restricted.
TWorkgroupVisibility WorkgroupCurrentVisibility(TqvKLVisibilityMode mode)
{
    TWorkgroupVisibility v;
    v.currentUserNr = KLCurrentUserNr();
    if (!IsWorkgroupModeActive())
        return v;
    const TSysConfiguration *config = KLSysConfiguration();
    v.multiWorkgroup = (config ? config->WorkgroupMode : klwmOff) == klwmMultiWorkgroup;
    const bool seesAll = KLHasRight(QStringLiteral("{1BA654B7-1691-48B0-85A5-EEA8C6064298}"));
    // Without the right to see all, every mode ends up in this branch, so choosing another mode
    // cannot widen what such a user sees. The main workgroup is looked up only outside the multi
    // mode, since the multi mode goes by live memberships.
    if (mode == klvmOwn || mode == klvmWorkgroup || !seesAll) {
        v.restrict = true;
        if (!v.multiWorkgroup)
            v.mainWorkgroupNr = WorkgroupMainOfUser(v.currentUserNr);
    } else if (v.multiWorkgroup && mode == klvmInChargeOfWorkgroup &&
               KLHasRight(QStringLiteral("{7FB446B7-5398-485C-AA14-9E400869F210}"))) {
        // Reached only in the multi mode, by a user who sees all workgroups and also holds the
        // right tested here. The subselect is built now, so WorkgroupListSQL needs no lookup of
        // its own.
        v.restrict = true;
        v.inChargeOnly = true;
        v.inChargeSQL = GetWorkgroupsInChargeSQL(v.currentUserNr);
    }
    return v;
}

// Reads mainworkgroup_nr from the employee's own row. That is a different field from the
// ismainworkgroup mark on his memberships, which WorkgroupSetMainForUser changes.
QString WorkgroupMainOfUser(const QString &userNr)
{
    if (!wgIsKey(userNr))
        return QString();
    return KLModelFirstValue(
        nullptr, QStringLiteral("select mainworkgroup_nr from users where user_nr = :wguser and storniert is null"),
        {{QStringLiteral("wguser"), userNr}}).trimmed();
}

// ---- texts

QString WorkgroupStaticText(const TWorkgroupRec &rec, bool childrenShown, int childCount)
{
    if (rec.nodetype != ntwgWorkgroup)
        return QString();
    // While the children are shown their number takes the place of the marks: three children give
    // "/ 3".
    if (childrenShown)
        return QStringLiteral("/ %1").arg(childCount);
    // The marks do not exclude each other; a workgroup with both gives
    // "[Hauptarbeitsgruppe][Standard]".
    QString text;
    if (rec.IsMainWorkgroup)
        text += QStringLiteral("[Hauptarbeitsgruppe]");
    if (rec.IsDefault)
        text += QStringLiteral("[Standard]");
    return text;
}

QString WorkgroupCellText(const TWorkgroupRec &rec, int column)
{
    // Rows that are not workgroups have a text in the name column only and are finished here.
    // Workgroup rows fall through to the second switch.
    switch (rec.nodetype) {
    case ntwgAllWorkgroups: return column == wgcolName ? QStringLiteral("< Alle Arbeitsgruppen >") : QString();
    case ntwgUser: return column == wgcolName ? rec.username : QString();
    case ntwgProject: return column == wgcolName ? rec.projectname : QString();
    case ntwgProjecttype: return column == wgcolName ? rec.projecttypename : QString();
    default: break;
    }
    // Turns an empty value into a single blank, so these cells never have an empty text. The name
    // and the shortcut are handed out as they are.
    const auto blank = [](const QString &value) { return value.isEmpty() ? QStringLiteral(" ") : value; };
    switch (column) {
    case wgcolName: return rec.Groupname;
    case wgcolShortcut: return rec.shortcut;
    case wgcolCostcenter: return blank(rec.costcenter);
    case wgcolIncharge: return blank(rec.username_incharge);
    case wgcolSecond: return blank(rec.username_secondincharge);
    case wgcolDescription: return blank(rec.description);
    default: return QString();
    }
}

// ---- command rules

TWorkgroupCommandState WorkgroupRightsState()
{
    // Fills in the rights only. The focused row, its key and the other switches keep their initial
    // values until the caller sets them, and WorkgroupCheckEnabled needs both halves.
    TWorkgroupCommandState s;
    s.rightNew = KLHasRight(kWorkgroupRightNew);
    // Whoever may create workgroups may edit them too, so later tests need to ask for rightEdit
    // alone.
    s.rightEdit = KLHasRight(kWorkgroupRightEdit) || s.rightNew;
    s.rightDelete = KLHasRight(kWorkgroupRightDelete);
    s.rightView = KLHasRight(kWorkgroupRightView);
    s.rightEditUser = KLHasRight(kWorkgroupRightEditUser);
    s.rightViewUser = KLHasRight(kWorkgroupRightViewUser);
    s.rightEditProject = KLHasRight(kWorkgroupRightEditProject);
    return s;
}

// Decides from the state alone whether a command can be run, without reading the database.
// WorkgroupPopupMenu asks it for each entry it shows.
bool WorkgroupCheckEnabled(const TWorkgroupCommandState &s, int command)
{
    // A disabled control switches off every command, including those that the default below would
    // let through.
    if (!s.controlEnabled)
        return false;
    const bool hasKey = IsGUIDSet(s.key);
    const bool workgroupRow = s.focusedKind == ntwgWorkgroup;
    switch (command) {
    // A new workgroup does not depend on the focused row, so neither a key nor a workgroup row is
    // asked for.
    case pmcwgNew: return s.rightNew && !s.disabledNew && !s.readOnly;
    case pmcwgEdit: return !s.disabledEdit && hasKey && !s.readOnly && workgroupRow && s.rightEdit;
    case pmcwgDelete: return !s.disabledDelete && hasKey && !s.readOnly && workgroupRow && s.rightDelete;
    case pmcwgPrint: return s.canPrintList();
    case pmcwgExpandAll: return s.canExpandAll();
    case pmcwgCollapseAll: return s.canCollapseAll();
    // Adding needs the edit right and a key but does not look at the kind of the focused row, so
    // it also works while a child row has the focus. Removing, in contrast, needs a focused row of
    // the very kind that is to be removed.
    case pmcwgAddUser:
    case pmcwgAddProjecttype: return s.rightEdit && hasKey;
    case pmcwgRemoveUser: return s.rightEdit && s.focusedKind == ntwgUser;
    case pmcwgRemoveProjecttype: return s.rightEdit && s.focusedKind == ntwgProjecttype;
    case pmcwgSetDefault:
    case pmcwgChangeDescription: return s.rightEdit && hasKey && workgroupRow;
    // Commands without a rule here count as enabled, among them pmcwgEditUser and the two that set
    // a main workgroup. Their rights are tested in WorkgroupPopupMenu, which shows them only when
    // the right is held.
    default: return true;
    }
}

// Rights mostly decide whether an entry is shown, WorkgroupCheckEnabled whether a shown entry can
// be chosen. The focused kind picks the first block; the blocks for employees, project types and
// folding follow by their own switches.
TKLTreeMenu WorkgroupPopupMenu(const TWorkgroupCommandState &s)
{
    TKLTreeMenu items;
    const auto add = [&](bool shown, const QString &caption, int command, int image, bool bold = false,
                         bool checked = false, bool enabled = true) {
        if (!shown)
            return;
        // The enabled argument can only take away: the entry is active when it is true and
        // WorkgroupCheckEnabled agrees.
        TKLTreeMenuItem i = KLTreeMenuEntry(caption, command, image, QString(), enabled && WorkgroupCheckEnabled(s, command));
        i.bold = bold;
        i.checked = checked;
        items.push_back(i);
    };
    // Separators are added without a look at which neighbouring entries are shown, so the list has
    // to be complete before KLTidyTreeMenu gets it at the end.
    const auto separator = [&] { items.push_back(KLTreeMenuSeparator()); };
    const bool editable = !s.readOnly;
    if (s.focusedKind == ntwgWorkgroup) {
        separator();
        add((s.rightEdit || s.rightNew) && editable, QStringLiteral("Bearbeiten"), pmcwgEdit, 2, true);
        add(s.rightNew && editable, QStringLiteral("Neue Arbeitsgruppe"), pmcwgNew, 0);
        add(s.rightDelete && editable, QStringLiteral("&Löschen"), pmcwgDelete, 1);
        // Only one of the two separators in this block is added. Without a master project it
        // stands before the description; with one it stands further down, before the entry for the
        // project's main workgroup.
        if (!s.masterProject)
            separator();
        add(s.rightEdit && editable, QStringLiteral("Beschreibung ändern"), pmcwgChangeDescription, -1);
        // The check mark shows the present state because the command is a switch:
        // WorkgroupSetDefault takes the mark away from a workgroup that has it.
        add(!s.masterProject && s.rightEdit, QStringLiteral("Als Standard-Arbeitsgruppe für neue Mitarbeiter festlegen"),
            pmcwgSetDefault, -1, false, s.focusedIsDefault);
        add(s.masterUser && s.rightEditUser, QStringLiteral("Als Hauptarbeitsgruppe für diesen Mitarbeiter festlegen"),
            pmcwgSetMainWorkgroupUser, -1, false, s.focusedIsMain);
        if (s.masterProject)
            separator();
        // This command is no switch. WorkgroupSetMainForProject refuses the workgroup that is
        // already the main one, so the entry is disabled there instead of checked.
        add(s.masterProject && s.rightEditProject, QStringLiteral("Als Hauptarbeitsgruppe für dieses Projekt festlegen"),
            pmcwgSetMainWorkgroupProject, -1, false, false, !s.focusedIsMain);
    } else if (s.focusedKind == ntwgUser) {
        add(s.rightViewUser && editable, QStringLiteral("Bearbeiten"), pmcwgEditUser, 2, true);
        separator();
    }
    if (s.showUsers) {
        separator();
        add(s.rightEdit && editable, QStringLiteral("Mitarbeiter zu Arbeitsgruppe hinzufügen"), pmcwgAddUser, 53);
        add(s.rightEdit && editable, QStringLiteral("Mitarbeiter aus Arbeitsgruppe entfernen"), pmcwgRemoveUser, 54,
            false, false, s.focusedKind >= 0);
    }
    if (s.showProjecttypes) {
        separator();
        // Shown whatever the rights are; without the edit right or without a focused project type
        // row WorkgroupCheckEnabled disables it.
        add(true, QStringLiteral("Projekttyp aus Arbeitsgruppe entfernen"), pmcwgRemoveProjecttype, 1);
    }
    if (s.rootHasChildren) {
        separator();
        add(true, QStringLiteral("Alles zuklappen"), pmcwgCollapseAll, 66);
        add(true, QStringLiteral("Alles aufklappen"), pmcwgExpandAll, 67);
    }
    KLTidyTreeMenu(items);
    return items;
}

// ---- services

QString WorkgroupMemberListText(const QString &workgroupNr)
{
    // Gives a numbered list, one employee per line, for the question in WorkgroupDelete. An empty
    // result means there is nobody to name, and that question is left out.
    if (!wgIsKey(workgroupNr))
        return QString();
    // A missing first or last name is replaced by an empty text before joining, because in
    // standard SQL joining with null gives null and the whole name would be lost.
    const QString name = KLDBConcatSQL({KLDBIfNullSQL(QStringLiteral("u.firstname"), QString()), QStringLiteral("' '"),
                                        KLDBIfNullSQL(QStringLiteral("u.lastname"), QString())},
                                       255);
    // one line per employee, whether his membership is live or ended
    const QStringList names = KLModelFirstColumn(
        nullptr,
        QStringLiteral("select %1 as name from users u where u.storniert is null and u.user_nr in (select "
                       "wgu.user_nr from workgroupusers wgu where wgu.workgroup_nr = :wgkey) order by u.firstname, "
                       "u.lastname")
            .arg(name),
        {{QStringLiteral("wgkey"), workgroupNr}});
    QString text;
    for (int i = 0; i < names.size(); ++i)
        text += QStringLiteral("%1. %2\r\n").arg(i + 1).arg(names.at(i));
    return text;
}

// The deletion with its questions. A missing right, a malformed key and a workgroup that is not
// live end it silently, while the standard workgroup is refused with a message. With ask false
// only the first question is skipped; the one that lists the members still comes.
bool WorkgroupDelete(void *owner, const QString &workgroupNr, bool ask)
{
    if (!KLHasRight(kWorkgroupRightDelete) || !wgIsKey(workgroupNr) || !wgLiveExists(workgroupNr))
        return false;
    if (wgIsStandard(workgroupNr)) {
        ShowMessageOwner(owner, kWorkgroupStandardRefusal, QStringLiteral("Arbeitsgruppe löschen"),
                         TMsgDlgType::mtError);
        return false;
    }
    if (ask &&
        !AskYesNoQuestion(owner,
                          QStringLiteral("Wollen Sie die Arbeitsgruppe\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?")
                              .arg(wgLiveName(workgroupNr)),
                          QStringLiteral("Arbeitsgruppe löschen"), TMsgDlgType::mtConfirmation,
                          QStringLiteral("icoDelete"), mrYes))
        return false;
    const QString members = WorkgroupMemberListText(workgroupNr);
    if (!members.isEmpty() &&
        !AskYesNo(owner,
                  QStringLiteral("Es sind noch folgende Mitarbeiter mit dieser Arbeitsgruppe verbunden:\r\n\r\n%1\r\n"
                                 "Wollen Sie die Arbeitsgruppe trotzdem löschen?")
                      .arg(members),
                  QStringLiteral("Mitarbeiter in Arbeitsgruppe"), QString()))
        return false;
    return WorkgroupDeleteInDB(workgroupNr);
}

// The deletion without questions. It tests right, key and standard workgroup itself, so it does
// not depend on having been called through WorkgroupDelete.
bool WorkgroupDeleteInDB(const QString &workgroupNr)
{
    if (!KLHasRight(kWorkgroupRightDelete) || !wgIsKey(workgroupNr) || wgIsStandard(workgroupNr))
        return false;
    const QString by = KLModelCreatorNr();
    // Employees, projects and clients that point to the workgroup get this key in its place, so no
    // live row keeps pointing to a cancelled workgroup.
    const QString none = kWorkgroupNoneNr;
    return KLModelInTransaction([&](TKLADConnection *adc) {
        // The links go first, then the references, and the workgroup itself last. The values of a
        // step must stand in the order of its question marks: for projects that is the new
        // workgroup, the user who changes it, then the old workgroup.
        const struct {
            const char *faultPoint;
            QString sql;
            QVariantList values;
        } steps[] = {
            {"workgroup-delete-memberships",
             QStringLiteral("update workgroupusers set storniert = :now, lastchange = :utcnow where storniert is "
                            "null and workgroup_nr = ?"),
             {workgroupNr}},
            {"workgroup-delete-project-links",
             QStringLiteral("update workgroupprojects set storniert = :now, lastchange = :utcnow where storniert is "
                            "null and workgroup_nr = ?"),
             {workgroupNr}},
            {"workgroup-delete-users",
             QStringLiteral("update users set mainworkgroup_nr = ?, lastchange = :utcnow where mainworkgroup_nr = ? "
                            "and storniert is null"),
             {none, workgroupNr}},
            {"workgroup-delete-projects",
             QStringLiteral("update projects set created_workgroup_nr = ?, lastchange = :utcnow, lastchangeby_nr = ? "
                            "where created_workgroup_nr = ? and storniert is null"),
             {none, by, workgroupNr}},
            {"workgroup-delete-clients",
             QStringLiteral("update clients set created_workgroup_nr = ?, lastchange = :utcnow where "
                            "created_workgroup_nr = ? and storniert is null"),
             {none, workgroupNr}},
        };
        // the fault points stand in front of the statement they name
        for (const auto &step : steps) {
            KLFaultPoint(step.faultPoint);
            if (!KLModelExec(adc, step.sql, step.values))
                return false;
        }
        KLFaultPoint("workgroup-delete-workgroup");
        // The steps above may match no row, as with a workgroup that has no clients. Here one must
        // be hit: if the workgroup was cancelled in the meantime the result is false and the
        // transaction fails as a whole.
        return KLModelExecRows(adc,
                               QStringLiteral("update workgroups set storniert = :now, lastchange = :utcnow, "
                                              "storniertvon_nr = ? where workgroup_nr = ? and storniert is null"),
                               {by, workgroupNr})
               > 0;
    });
}

// Works as a switch: a marked workgroup loses the default mark, an unmarked one becomes the only
// default.
bool WorkgroupSetDefault(void *owner, const QString &workgroupNr)
{
    if (!KLHasRight(kWorkgroupRightEdit) || !wgIsKey(workgroupNr) || !wgLiveExists(workgroupNr))
        return false;
    const qint64 isdefault = KLModelFirstNumber(
        nullptr, QStringLiteral("select isdefault from workgroups where workgroup_nr = :wgkey"),
        {{QStringLiteral("wgkey"), workgroupNr}});
    // Taking the mark away asks nothing and touches no other workgroup, so afterwards there may be
    // no default at all.
    if (isdefault != 0)
        return KLModelExec(nullptr,
                           QStringLiteral("update workgroups set isdefault = 0, lastchange = :utcnow where "
                                          "workgroup_nr = ? and isdefault <> 0"),
                           {workgroupNr});
    const QString question =
        QStringLiteral("Wollen Sie wirklich die Arbeitsgruppe\r\n\r\n\"%1\"\r\n\r\nals Standardgruppe für alle "
                       "zukünftig erfassten Mitarbeiter festlegen?")
            .arg(wgLiveName(workgroupNr));
    if (!AskYesNo(owner, question, QStringLiteral("Standardarbeitsgruppe festlegen"), QString()))
        return false;
    return WorkgroupMakeOnlyDefault(workgroupNr);
}

// Tests only the key; WorkgroupSetDefault has checked the right and asked the user before it comes
// here.
bool WorkgroupMakeOnlyDefault(const QString &workgroupNr)
{
    if (!wgIsKey(workgroupNr))
        return false;
    return KLModelInTransaction([&](TKLADConnection *adc) {
        // Rows with a null mark are set to 0 as well, while rows that already hold 0 are left out
        // and keep their lastchange. The chosen workgroup may lose its mark here too and gets it
        // back in the next statement.
        if (!KLModelExec(adc,
                         QStringLiteral("update workgroups set isdefault = 0, lastchange = :utcnow where "
                                        "isdefault <> 0 or isdefault is null"),
                         {}))
            return false;
        KLFaultPoint("workgroup-defaults-cleared");
        // If no row has this key the result is false, and the clearing above is given up with it,
        // so the old default keeps its mark.
        return KLModelExecRows(adc,
                               QStringLiteral("update workgroups set isdefault = 1, lastchange = :utcnow where "
                                              "workgroup_nr = ?"),
                               {workgroupNr})
               > 0;
    });
}

bool WorkgroupChangeDescription(const QString &workgroupNr, const QString &description)
{
    // A text of nothing but blanks is refused, so a description can be replaced here but not
    // emptied.
    if (!KLHasRight(kWorkgroupRightEdit) || !wgIsKey(workgroupNr) || description.trimmed().isEmpty())
        return false;
    // Only the first 250 characters are stored: a text of 300 loses its last 50 without a message.
    return KLModelExecRows(nullptr,
                           QStringLiteral("update workgroups set description = ?, lastchange = :utcnow where "
                                          "workgroup_nr = ?"),
                           {description.left(250), workgroupNr})
           > 0;
}

bool WorkgroupSetMainForUser(void *owner, const QString &workgroupNr, const QString &workgroupuserNr)
{
    if (!KLHasRight(kWorkgroupRightEditUser) || !wgIsKey(workgroupNr) || !wgIsKey(workgroupuserNr))
        return false;
    // Looking for both keys together makes sure that the membership is live and belongs to this
    // workgroup. The employee is taken from that row and not from the caller.
    const QString userNr = KLModelFirstValue(
        nullptr,
        QStringLiteral("select user_nr from workgroupusers where workgroupuser_nr = :wgukey and workgroup_nr = :wgkey "
                       "and storniert is null"),
        {{QStringLiteral("wgukey"), workgroupuserNr}, {QStringLiteral("wgkey"), workgroupNr}});
    if (!wgIsKey(userNr))
        return false;
    const qint64 isMain = KLModelFirstNumber(
        nullptr, QStringLiteral("select ismainworkgroup from workgroupusers where workgroupuser_nr = :wgukey"),
        {{QStringLiteral("wgukey"), workgroupuserNr}});
    // Also a switch: a membership that carries the mark loses it without a question, and the
    // employee's other memberships stay as they are.
    if (isMain != 0)
        return KLModelExec(nullptr,
                           QStringLiteral("update workgroupusers set ismainworkgroup = 0, lastchange = :utcnow where "
                                          "workgroup_nr = ? and ismainworkgroup <> 0 and workgroupuser_nr = ?"),
                           {workgroupNr, workgroupuserNr});
    const QString question =
        QStringLiteral("Wollen Sie wirklich die Arbeitsgruppe\r\n\r\n\"%1\"\r\n\r\nals Hauptarbeitsgruppe für den "
                       "Mitarbeiter\r\n\r\n\"%2\"\r\n\r\nfestlegen?")
            .arg(wgLiveName(workgroupNr), KLGetUsername(userNr));
    if (!AskYesNo(owner, question, QStringLiteral("Hauptrechtegruppe"), kWgMainUserDontAsk))
        return false;
    // every membership of the employee loses the mark, so only this one keeps it
    return KLModelInTransaction([&](TKLADConnection *adc) {
        // The brackets matter because "and" binds tighter than "or": without them the null marks
        // of all other employees would be set to 0 too.
        if (!KLModelExec(adc,
                         QStringLiteral("update workgroupusers set ismainworkgroup = 0, lastchange = :utcnow where "
                                        "user_nr = ? and (ismainworkgroup <> 0 or ismainworkgroup is null)"),
                         {userNr}))
            return false;
        KLFaultPoint("workgroup-main-marks-cleared");
        // No row hit means false, and the marks cleared just before are then not lost.
        return KLModelExecRows(adc,
                               QStringLiteral("update workgroupusers set ismainworkgroup = 1, lastchange = :utcnow "
                                              "where workgroup_nr = ? and workgroupuser_nr = ?"),
                               {workgroupNr, workgroupuserNr})
               > 0;
    });
}

QStringList WorkgroupDropUsers(const QString &userList, const QString &workgroupNr, bool assignProjects)
{
    QStringList keys;
    if (!KLHasRight(kWorkgroupRightAssignUsers) || !wgIsKey(workgroupNr))
        return keys;
    QStringList users;
    // Empty parts and parts that are no keys are skipped without a message: a list of two good
    // keys with a stray word between them gives two employees. A key that is named twice stays in
    // the list twice.
    for (const QString &token : userList.split(u';', Qt::SkipEmptyParts))
        if (const QString userNr = token.trimmed(); wgIsKey(userNr))
            users << userNr;
    // With nothing usable in the list no transaction is opened.
    if (users.isEmpty())
        return keys;
    // the memberships and the project assignments of the whole drop, or none of them
    const bool ok = KLModelInTransaction([&](TKLADConnection *adc) {
        for (const QString &userNr : users) {
            // Handing over adc makes the assignment part of this transaction. The false stands for
            // notify, the same argument that WorkgroupSetMembership passes on from its caller.
            const QString key = AssignUserToWorkgroup(userNr, workgroupNr, false, assignProjects, adc);
            if (key.isEmpty())
                return false;
            KLFaultPoint("workgroup-drop-user-joined");
            keys << key;
        }
        return true;
    });
    // Keys collected before a failure belong to memberships that were given up with the
    // transaction. If the third of three employees fails, the result is empty and not a list of
    // two keys.
    if (!ok)
        keys.clear();
    return keys;
}

QString WorkgroupDropMember(const QString &workgroupuserNr, const QString &workgroupNr, bool assignProjects)
{
    if (!KLHasRight(kWorkgroupRightAssignUsers) || !wgIsKey(workgroupuserNr) || !wgIsKey(workgroupNr) ||
        !wgLiveExists(workgroupNr))
        return QString();
    // The dragged membership serves only to find the employee, and both must be live. No statement
    // in this function ends that membership.
    const QString userNr = KLModelFirstValue(
        nullptr,
        QStringLiteral("select wgu.user_nr from workgroupusers wgu inner join users u on u.user_nr = wgu.user_nr "
                       "where wgu.workgroupuser_nr = :wgukey and wgu.storniert is null and u.storniert is null"),
        {{QStringLiteral("wgukey"), workgroupuserNr}});
    if (!wgIsKey(userNr))
        return QString();
    // Declared outside so that it outlives the lambda. It is filled before the transaction has
    // ended, so it counts only when ok is true.
    QString key;
    const bool ok = KLModelInTransaction([&](TKLADConnection *adc) {
        key = AssignUserToWorkgroup(userNr, workgroupNr, false, assignProjects, adc);
        KLFaultPoint("workgroup-drop-member-joined");
        return !key.isEmpty();
    });
    return ok ? key : QString();
}

bool WorkgroupRemoveProjecttype(void *owner, const QString &workgroupprojecttypeNr)
{
    if (!KLHasRight(kWorkgroupRightEdit) || !wgIsKey(workgroupprojecttypeNr))
        return false;
    // The name is needed for the question and doubles as the test for a live link: if it is empty,
    // nothing is asked or removed.
    const QString name = KLModelFirstValue(
        nullptr,
        QStringLiteral("select pt.typename from workgroupprojecttypes ptw inner join projecttypes pt on "
                       "pt.projecttype_nr = ptw.projecttype_nr where ptw.workgroupprojecttype_nr = :wgptkey and "
                       "ptw.storniert is null"),
        {{QStringLiteral("wgptkey"), workgroupprojecttypeNr}});
    if (name.isEmpty())
        return false;
    if (!AskYesNo(owner, QStringLiteral("Projekttyp \"%1\" wirklich aus der Arbeitsgruppe entfernen?").arg(name),
                  QStringLiteral("Projekttyp löschen"), kWgProjecttypeRemovalDontAsk))
        return false;
    return RemoveProjecttypeFromWorkgroup(workgroupprojecttypeNr);
}

// Links a project with a workgroup or cancels the link. Malformed keys are refused silently, a
// missing right with a message.
bool WorkgroupSetProjectLink(const QString &projectNr, const QString &workgroupNr, bool linked)
{
    if (!wgIsKey(projectNr) || !wgIsKey(workgroupNr))
        return false;
    if (!KLHasRight(kWorkgroupRightAssignProjects)) {
        ShowMessageOwner(nullptr, kWorkgroupNoProjectRightMessage, QStringLiteral("Rechtesystem"),
                         TMsgDlgType::mtError);
        return false;
    }
    if (linked)
        return wgWriteProjectLink(nullptr, projectNr, workgroupNr);
    // In the multi mode the link to the project's main workgroup has to stay, otherwise the
    // project would point to a workgroup it is not linked with. Another workgroup must first be
    // made the main one.
    if (wgMultiWorkgroupMode() && KLSameKey(WorkgroupMainOfProject(projectNr), workgroupNr)) {
        ShowMessageOwner(nullptr, kWorkgroupMainProjectLinkMessage, QStringLiteral("Eingabeprüfung"),
                         TMsgDlgType::mtWarning);
        return false;
    }
    // No row has to be hit here, in contrast to the updates that ask KLModelExecRows for a count
    // above zero.
    return KLModelExec(nullptr,
                       QStringLiteral("update workgroupprojects set storniert = :now, lastchange = :utcnow where "
                                      "project_nr = ? and workgroup_nr = ? and storniert is null"),
                       {projectNr, workgroupNr});
}

bool WorkgroupSetMainForProject(void *owner, const QString &workgroupNr, const QString &projectNr)
{
    if (!KLHasRight(kWorkgroupRightEditProject) || !wgIsKey(workgroupNr) || !wgIsKey(projectNr) ||
        !wgLiveExists(workgroupNr))
        return false;
    // The workgroup is the main one already, so the function ends before the question and reports
    // that nothing was changed.
    if (KLSameKey(WorkgroupMainOfProject(projectNr), workgroupNr))
        return false;
    const QString question =
        QStringLiteral("Wollen Sie wirklich die Arbeitsgruppe\r\n\r\n\"%1\"\r\n\r\nals Hauptarbeitsgruppe für das "
                       "Projekt\r\n\r\n\"%2\"\r\n\r\nfestlegen?")
            .arg(wgLiveName(workgroupNr), KLGetProjectname(projectNr));
    if (!AskYesNo(owner, question, QStringLiteral("Hauptrechtegruppe"), kWgMainProjectDontAsk))
        return false;
    // Found out before the transaction starts, so a missing right is reported before anything is
    // written. Only a new link needs the right to assign projects; for a workgroup that is linked
    // already the right to edit projects is enough.
    const bool newLink = !wgProjectLinked(projectNr, workgroupNr);
    if (newLink && !KLHasRight(kWorkgroupRightAssignProjects)) {
        ShowMessageOwner(owner, kWorkgroupNoProjectRightMessage, QStringLiteral("Rechtesystem"), TMsgDlgType::mtError);
        return false;
    }
    // the link and the main mark together, so the project never points to a
    // workgroup it is not linked with
    return KLModelInTransaction([&](TKLADConnection *adc) {
        if (newLink && !wgWriteProjectLink(adc, projectNr, workgroupNr))
            return false;
        KLFaultPoint("workgroup-main-project-linked");
        // A cancelled project matches no row, which gives false and takes back a link written just
        // before.
        return KLModelExecRows(adc,
                               QStringLiteral("update projects set created_workgroup_nr = ?, lastchange = :utcnow "
                                              "where project_nr = ? and storniert is null"),
                               {workgroupNr, projectNr})
               > 0;
    });
}

bool WorkgroupRemoveMember(void *owner, const QString &workgroupuserNr, bool withdrawProjects)
{
    if (!KLHasRight(kWorkgroupRightEdit) || !wgIsKey(workgroupuserNr))
        return false;
    // Reads employee and workgroup from the one live membership row. A missing result set and an
    // empty one are tested separately, because First may only be called on a result that exists.
    const auto row = KLDBOpenSQLParams(
        QStringLiteral("select wgu.user_nr, wgu.workgroup_nr from workgroupusers wgu where wgu.workgroupuser_nr = "
                       ":wgukey and wgu.storniert is null"),
        {{QStringLiteral("wgukey"), workgroupuserNr}}, false);
    if (!row)
        return false;
    row->First();
    if (row->Eof())
        return false;
    const QString userNr = row->FieldByName(QStringLiteral("user_nr")).AsString();
    const QString workgroupNr = row->FieldByName(QStringLiteral("workgroup_nr")).AsString();
    if (!AskYesNo(owner,
                  QStringLiteral("Mitarbeiter \"%1\" wirklich aus der Arbeitsgruppe entfernen?")
                      .arg(KLGetUsername(userNr)),
                  QStringLiteral("Mitarbeiter löschen"), kWgMemberRemovalDontAsk))
        return false;
    // Employee and workgroup come from the row of this very membership, so the three keys passed
    // on belong together.
    return RemoveUserFromWorkgroup(userNr, workgroupNr, withdrawProjects, workgroupuserNr);
}

// Sets or ends a membership without asking the user. A missing right gives a message, a malformed
// key does not.
bool WorkgroupSetMembership(const QString &userNr, const QString &workgroupNr, bool member, bool notify,
                            bool assignProjects)
{
    if (!wgIsKey(userNr) || !wgIsKey(workgroupNr))
        return false;
    if (!KLHasRight(kWorkgroupRightAssignUsers)) {
        ShowMessageOwner(nullptr, kWorkgroupNoAssignRightMessage, QStringLiteral("Rechtesystem"), TMsgDlgType::mtError);
        return false;
    }
    // Joining succeeded when a membership key comes back. When leaving, assignProjects is passed
    // where WorkgroupRemoveMember passes withdrawProjects, so it then means taking projects away,
    // and notify is not used.
    if (member)
        return !AssignUserToWorkgroup(userNr, workgroupNr, notify, assignProjects).isEmpty();
    return RemoveUserFromWorkgroup(userNr, workgroupNr, assignProjects);
}

} // namespace kl
