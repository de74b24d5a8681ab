#include "userprojectslistrules.h"

#include "guidkeys.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "modelsql.h"
#include "pricetables.h"
#include "userprojects.h"
#include "projecttreeenabling.h"
#include "rightsfilters.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "uservisibility.h"
#include "workgroupmode.h"

namespace kl {

namespace {

const QString kUplRightAll = QStringLiteral("{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}");
const QString kUplRightWorkgroup = QStringLiteral("{85A43101-D60E-4B08-A996-ABC35DB9455E}");
const QString kUplRightInChargeOfProject = QStringLiteral("{0CE26B79-C09D-4AD6-ABF3-45B8D33A41A8}");
const QString kUplRightWorkgroupLeader = QStringLiteral("{B1BBCAB7-B373-453E-BB8B-E89444225E91}");

// Employees with a live assignment to a live project that the current user
// leads or deputises, himself or through its parent project.
const QString kUplInChargeOfProject = QStringLiteral(
    "exists (select 1 from userprojects vup, projects vp left join projects vpp on vpp.project_nr = "
    "vp.parent_project_nr where vup.user_nr = u.user_nr and vup.storniert is null and vp.project_nr = "
    "vup.project_nr and vp.storniert is null and (vp.user_nr = :kluser_nr or vp.secondincharge_nr = :kluser_nr "
    "or vpp.user_nr = :kluser_nr or vpp.secondincharge_nr = :kluser_nr))");

void uplAnd(QString &where, const QString &condition)
{
    if (!condition.isEmpty())
        where += QStringLiteral(" and (%1)").arg(condition);
}

} // namespace

TUserProjectsVisibility UserProjectsCurrentVisibility(TqvKLVisibilityMode mode)
{
    TUserProjectsVisibility v;
    v.mode = mode;
    v.rightAll = KLHasRight(kUplRightAll);
    v.rightWorkgroup = KLHasRight(kUplRightWorkgroup);
    v.rightInChargeOfProject = KLHasRight(kUplRightInChargeOfProject);
    v.rightWorkgroupLeader = KLHasRight(kUplRightWorkgroupLeader);
    v.workgroupModeActive = IsWorkgroupModeActive();
    if (const TSysConfiguration *config = KLSysConfiguration())
        v.workgroupMode = config->WorkgroupMode;
    const TKLCurrentUser user = KLCurrentUser();
    v.currentUserNr = user.userNr;
    v.mainWorkgroupNr = user.mainWorkgroupNr;
    return v;
}

TUserProjectsListSQL UserProjectsListSQL(const TUserProjectsListFilter &f, const TUserProjectsVisibility &v)
{
    TUserProjectsListSQL r;
    QString where = QStringLiteral("u.user_nr = up.user_nr and up.project_nr = p.project_nr and u.storniert is null "
                                   "and up.storniert is null and p.storniert is null");
    // 1. the personnel number alone, else text, state and project
    if (f.persnr >= 1) {
        uplAnd(where, QStringLiteral("u.persnr = :upl_persnr"));
        r.params.append({QStringLiteral("upl_persnr"), f.persnr});
    } else {
        if (!f.text.trimmed().isEmpty()) {
            uplAnd(where, QStringLiteral("%1 or %2 or %3")
                              .arg(KLDBLikeCondition(QStringLiteral("u.firstname"), QStringLiteral("upl_text1")),
                                   KLDBLikeCondition(QStringLiteral("u.lastname"), QStringLiteral("upl_text2")),
                                   KLDBLikeCondition(QStringLiteral("u.nickname"), QStringLiteral("upl_text3"))));
            const QString pattern = KLDBLikeContainsPattern(f.text.trimmed());
            for (const char *name : {"upl_text1", "upl_text2", "upl_text3"})
                r.params.append({QLatin1String(name), pattern});
        }
        if (f.state == klfsupActive)
            uplAnd(where, QStringLiteral("u.active <> 0"));
        else if (f.state == klfsupInactive)
            uplAnd(where, QStringLiteral("u.active = 0"));
        if (!f.projectNr.isEmpty()) {
            // a key that is no GUID key lists nothing
            uplAnd(where, KLIsGuidKeyText(f.projectNr) ? QStringLiteral("p.project_nr = :upl_project")
                                                       : QStringLiteral("1 = 0"));
            if (KLIsGuidKeyText(f.projectNr))
                r.params.append({QStringLiteral("upl_project"), f.projectNr});
        }
    }
    // 2. only the given employees
    if (f.useFilterGUIDs) {
        const TKLSQLCondition keys = KLKeyListCondition(QStringLiteral("u.user_nr"), f.filterGUIDs,
                                                        QStringLiteral("upl_key"));
        uplAnd(where, keys.condition);
        r.params.append(keys.params);
    }
    // 3. the record visibility
    const bool anyRight = v.rightAll || v.rightWorkgroup || v.rightInChargeOfProject || v.rightWorkgroupLeader;
    const QString self = QStringLiteral("u.user_nr = :kluser_nr");
    if (!v.workgroupModeActive) {
        if (v.mode == klvmOwn || !anyRight)
            uplAnd(where, self);
    } else if (v.mode == klvmWorkgroup && v.rightWorkgroup) {
        if (v.workgroupMode == klwmMultiWorkgroup)
            uplAnd(where, GetWorkgroupFilterUsersProjects(QStringLiteral("u"), QStringLiteral("p"), QString(),
                                                          QString(), QString(), QString()));
        else if (IsGUIDSet(v.mainWorkgroupNr))
            uplAnd(where, GetWorkgroupFilterUsersExists(QStringLiteral("u")));
    } else if (v.mode == klvmInChargeOfWorkgroup && v.workgroupMode == klwmMultiWorkgroup && v.rightWorkgroupLeader) {
        uplAnd(where, GetWorkgroupFilterLeaderUsers(QStringLiteral("u")));
    } else if (!(v.mode == klvmInChargeOfProject && v.rightInChargeOfProject) && !(v.mode == klvmAll && v.rightAll)) {
        uplAnd(where, self);
    }
    // 4. the employees of the projects the user is in charge of
    if (v.mode == klvmInChargeOfProject && v.rightInChargeOfProject)
        uplAnd(where, kUplInChargeOfProject);
    // 5. one employee
    if (!f.userNr.isEmpty()) {
        uplAnd(where, KLIsGuidKeyText(f.userNr) ? QStringLiteral("u.user_nr = :upl_user") : QStringLiteral("1 = 0"));
        if (KLIsGuidKeyText(f.userNr))
            r.params.append({QStringLiteral("upl_user"), f.userNr});
    }
    r.sql = QStringLiteral("select u.user_nr, u.active, u.nickname, u.title, u.date_created, u.lastname, u.firstname, "
                           "u.persnr, u.email, u.HoursDay, u.HoursDayPlan, u.DaysWeek, u.mainworkgroup_nr, "
                           "up.userproject_nr, up.minutesneeded, up.minutesestimated, up.progress, up.pricegroup_nr, "
                           "p.project_nr, p.projectname from users u, userprojects up, projects p where %1 order by %2")
                .arg(where, UserProjectsSortOrder(f.groupBy, f.sortColumn, f.descending));
    return r;
}

QString UserProjectsSortOrder(TqvKLTreeUserProjectsGroupBy groupBy, int sortColumn, bool descending)
{
    static const char *const columns[] = {"u.persnr",      "u.lastname",         "u.firstname",       "u.title",
                                          "u.nickname",    nullptr,              "up.minutesneeded",  "up.minutesestimated",
                                          "up.progress",   "u.HoursDay",         "u.HoursDayPlan",    "u.DaysWeek",
                                          "u.email",       "u.mainworkgroup_nr"};
    const QString direction = descending ? QStringLiteral(" desc") : QString();
    QString order;
    if (sortColumn >= 0 && sortColumn < int(std::size(columns)) && columns[sortColumn])
        order = QLatin1String(columns[sortColumn]) + direction;
    else
        order = QStringLiteral("p.projectname%1, u.lastname%1, u.firstname%1").arg(direction);
    if (groupBy == klgbupProject)
        order = QStringLiteral("p.projectname, ") + order;
    return order;
}

bool UserProjectsHasFilter(const TUserProjectsListFilter &f)
{
    return !f.text.trimmed().isEmpty() || f.persnr >= 1 || f.state != klfsupAll || !f.projectNr.isEmpty();
}

QList<TUserProjectsRow> UserProjectsReadList(const TUserProjectsListSQL &sql)
{
    return UserProjectsReadRowsOf(sql.sql, sql.params);
}

// ---- assigning employees

int UserProjectsAssignEmployees(void *owner, const QString &projectNr, const QStringList &userNrs, bool notify)
{
    if (!KLHasRight(QString::fromUtf16(projecttreerights::AssignUser)) || !KLIsGuidKeyText(projectNr))
        return 0;
    const TKLBoundValues key{{QStringLiteral("upl_assign_project"), projectNr}};
    const QString parentNr = KLModelFirstValue(
        nullptr, QStringLiteral("select parent_project_nr from projects where project_nr = :upl_assign_project and "
                                "storniert is null"),
        key);
    if (parentNr.isEmpty())
        return 0;
    const bool askPricegroup =
        KLModelFirstNumber(nullptr,
                           QStringLiteral("select getpricefrom from projects where project_nr = :upl_assign_project"),
                           key)
        == gpmPricetable;
    const bool subproject = KLIsGuidKeyText(parentNr) && !KLSameKey(parentNr, projectNr);
    int assigned = 0;
    for (const QString &userNr : userNrs) {
        if (!KLIsGuidKeyText(userNr))
            continue;
        if (AssignUserToProject(owner, projectNr, userNr, notify, askPricegroup).isEmpty())
            continue;
        ++assigned;
        if (subproject)
            AssignUserToProject(owner, parentNr, userNr, false, false);
    }
    return assigned;
}

QString UserProjectsPickerFilter(bool workgroupModule, TKLWorkgroupMode mode, const QString &projectNr,
                                 const QString &createdWorkgroupNr)
{
    if (!workgroupModule || (mode != klwmMultiWorkgroup && mode != klwmSingleworkgroup))
        return QString();
    if (mode == klwmMultiWorkgroup) {
        if (!KLIsGuidKeyText(projectNr))
            return QStringLiteral("1 = 0");
        return QStringLiteral("exists (select 1 from workgroupusers pwu, workgroupprojects pwp where pwu.user_nr = "
                              "u.user_nr and pwu.storniert is null and pwp.workgroup_nr = pwu.workgroup_nr and "
                              "pwp.storniert is null and pwp.project_nr = '%1')")
            .arg(projectNr);
    }
    if (!KLIsGuidKeyText(createdWorkgroupNr))
        return QStringLiteral("1 = 0");
    return QStringLiteral("u.mainworkgroup_nr = '%1'").arg(createdWorkgroupNr);
}

QString UserProjectsPickerFilterOf(const QString &projectNr)
{
    const TSysConfiguration *config = KLSysConfiguration();
    if (!config || !config->ModuleActiveWorkgroups)
        return QString();
    QString created;
    if (config->WorkgroupMode == klwmSingleworkgroup && KLIsGuidKeyText(projectNr))
        created = KLModelFirstValue(nullptr,
                                    QStringLiteral("select created_workgroup_nr from projects where project_nr = "
                                                   ":upl_picker_project"),
                                    TKLBoundValues{{QStringLiteral("upl_picker_project"), projectNr}});
    return UserProjectsPickerFilter(true, config->WorkgroupMode, projectNr, created);
}

// ---- price groups

QList<TUserProjectsPricegroup> UserProjectsPricegroups(const QString &projectNr, TDateTime validOn)
{
    QList<TUserProjectsPricegroup> groups;
    if (!KLIsGuidKeyText(projectNr))
        return groups;
    try {
        QString pricetable;
        GetPricetableNrOfProject(projectNr, true, pricetable);
        QString sql;
        BuildPricegroupSQL(pricetable, QString(), sql, validOn);
        const auto q = KLDBOpenSQL(sql, false, nullptr);
        for (q->First(); !q->Eof(); q->Next())
            groups.append({q->FieldByName(QStringLiteral("pricegroup_nr")).AsString(),
                           q->FieldByName(QStringLiteral("pricegroupname")).AsString()});
    } catch (const std::exception &) {
        // the database layer has shown the error
        groups.clear();
    }
    return groups;
}

// ---- commands

bool UserProjectsCheckEnabled(const TUserProjectsCommandState &s, int command)
{
    switch (command) {
    case pmcupNew:
        return s.rightAssign && !s.disabledNew && !s.readOnly && s.treeEnabled;
    case pmcupEdit:
        return s.rightEditUser && !s.disabledEdit && s.hasKey && !s.readOnly;
    case pmcupDelete:
        return s.rightAssign && !s.disabledDelete && s.hasKey && !s.readOnly && s.rowExists && !s.systemUser
               && s.selectedCount == 1;
    case pmcupPrint:
        return s.hasSQL && s.rowCount > 0;
    case pmcupExpandAll:
        return s.rowCount > 0 && s.rootHasChildren;
    case pmcupCollapseAll:
        return s.anyExpanded && s.rootHasChildren;
    default:
        return true;
    }
}

bool UserProjectsMayRun(const TUserProjectsCommandState &s, int command)
{
    switch (command) {
    case pmcupNew:
    case pmcupDelete:
    case pmcupSetPricegroup:
        return s.rightAssign && !s.readOnly;
    case pmcupEdit:
        return s.rightEditUser && !s.readOnly;
    case pmcupManualEntry:
        return s.rightTimeAdd && !s.readOnly;
    case pmcupNewTodo:
        return s.rightTodo && !s.readOnly;
    default:
        return true;
    }
}

TKLTreeMenu UserProjectsPopupMenu(const TUserProjectsCommandState &s)
{
    TKLTreeMenu items;
    const auto separator = [&items] {
        if (!items.empty() && !items.back().isSeparator())
            items.push_back(KLTreeMenuSeparator());
    };
    const auto entry = [&items, &s](int command, const char *caption, int image) {
        items.push_back(KLTreeMenuEntry(QString::fromUtf8(caption), command, image, QString(),
                                        UserProjectsCheckEnabled(s, command)));
    };
    if (s.rightEditUser && !s.readOnly) {
        entry(pmcupEdit, "Mitarbeiter öffnen", 2);
        items.back().bold = true;
        separator();
    }
    if (s.rightAssign && !s.readOnly) {
        entry(pmcupNew, "Mitarbeiter zuordnen", 0);
        entry(pmcupDelete, "Mitarbeiterzuordnung löschen", 1);
    }
    const bool timeAdd = s.rightTimeAdd && !s.readOnly && !s.disabledNew;
    const bool todo = s.rightTodo && s.todoModule && !s.readOnly && !s.disabledNew;
    if (timeAdd || todo)
        separator();
    if (timeAdd)
        entry(pmcupManualEntry, "Nachtrag", 63);
    if (todo)
        entry(pmcupNewTodo, "Neue Aufgabe", 74);
    if (s.rootHasChildren) {
        separator();
        entry(pmcupCollapseAll, "Alles zuklappen", 66);
        entry(pmcupExpandAll, "Alles aufklappen", 67);
    }
    while (!items.empty() && items.back().isSeparator())
        items.pop_back();
    return items;
}

TKLTreeMenu UserProjectsGroupMenu(TqvKLTreeUserProjectsGroupBy current, bool withTitle)
{
    TKLTreeMenu items;
    const auto radio = [&items](int command, const QString &caption, bool checked) {
        TKLTreeMenuItem i = KLTreeMenuEntry(caption, command, -1, QString(), true);
        i.radioGroup = 1;
        i.checked = checked;
        i.bold = checked;
        items.push_back(i);
    };
    radio(pmcupGroupByNone, QStringLiteral("&Keine"), current == klgbupNone);
    radio(pmcupGroupByProject, QStringLiteral("Projekt"), current == klgbupProject);
    return KLTreeMenuWithHeader(!withTitle, QStringLiteral("&Gruppierung"), std::move(items));
}

bool UserProjectsToolbuttonVisible(const TUserProjectsCommandState &s, int command)
{
    switch (command) {
    case pmcupNew:
        return (!s.rightsLoaded || s.rightAssign) && !s.disabledNew && !s.readOnly;
    case pmcupDelete:
        return (!s.rightsLoaded || s.rightAssign) && !s.disabledDelete && !s.readOnly;
    case pmcupEdit:
        return (!s.rightsLoaded || s.rightEditUser) && !s.disabledEdit && !s.readOnly;
    case pmcupPrint:
        return !s.disabledPrint;
    case pmcupManualEntry:
        return s.rightTimeAdd && !s.readOnly;
    case pmcupNewTodo:
        return s.todoModule && s.rightTodo && !s.readOnly;
    case pmcupExpandAll:
    case pmcupCollapseAll:
        return s.rootHasChildren;
    default:
        return true;
    }
}

TUserProjectsCellStyle UserProjectsCellStyle(bool groupRow, bool active, bool systemUser, bool hasMainWorkgroup,
                                             bool workgroupModeActive, int column)
{
    TUserProjectsCellStyle style;
    if (groupRow) {
        style.rgb = 0x000080;
        style.bold = true;
        return style;
    }
    if (!active || systemUser)
        style.rgb = 0xC0C0C0;
    if (column == 13 && !hasMainWorkgroup && workgroupModeActive)
        style.rgb = 0xFF0000;
    return style;
}

TUserProjectsCellMarks UserProjectsCellMarks(const TUserProjectsRow &row, int column, bool focused, bool readOnly,
                                             bool popupMenus)
{
    TUserProjectsCellMarks marks;
    marks.comment = !row.comment.isEmpty() && (column == 0 || column == 1);
    marks.pricegroupArrow = focused && column == kUserProjectsPricegroupColumn && !readOnly && popupMenus;
    return marks;
}

QString UserProjectsRowHint(const TUserProjectsRow &row)
{
    return row.comment.left(1000);
}

// ---- the item-changed broadcast

TUserProjectsItemChange UserProjectsItemChangeOf(TKLItemType type, TKLItemChangedState state)
{
    if (type != klitUser)
        return TUserProjectsItemChange::None;
    switch (state) {
    case klicsHandled: return TUserProjectsItemChange::None;
    case klicsRereadList: return TUserProjectsItemChange::Reread;
    case klicsGoto: return TUserProjectsItemChange::Goto;
    case klicsDelete: return TUserProjectsItemChange::Delete;
    case klicsDisplayStatus: return TUserProjectsItemChange::DisplayStatus;
    case klicsUpdateAndSelect: return TUserProjectsItemChange::RefreshAndSelect;
    default: return TUserProjectsItemChange::Refresh;
    }
}

} // namespace kl
