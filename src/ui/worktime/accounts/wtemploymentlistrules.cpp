/*
 * Turns the employment list's settings into SQL text with bound parameters, and its loaded records
 * into group keys, cell texts, hints, row order, questions and command states. WTEmploymentListSQL
 * builds the statement and takes its ordering from WTEmploymentSortOrder; the rows read with it
 * then go through WTEmploymentGroupOf and WTEmploymentCells. The command functions work only on
 * the state passed in, so the caller has to fill it afresh before asking. Nothing here keeps state
 * between calls, and the functions that depend on the current day take it as an argument.
 */
#include "wtemploymentlistrules.h"

#include "wtlistcommandrules.h"

#include "wtovertimeshared.h"
#include "wtemployments.h"
#include "wtworkmodels.h"

#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kl_treemenus.h"
#include "kl_treevisibility.h"
#include "objectnames.h"
#include "sqlbuilders.h"
#include "textformat.h"

namespace kl {

namespace {

// Only a text of length zero is replaced; one that already consists of blanks passes unchanged.
QString blankWhenEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

// ---- the statement

QString WTEmploymentSortOrder(TqvWTTreeEmploymentsGroupBy groupBy, int sortColumn, Qt::SortOrder order)
{
    // Stays empty for wtgbemNone, so that only the sort column orders the list.
    QString group;
    switch (groupBy) {
    case wtgbemUser: group = QStringLiteral("em.user_nr"); break;
    case wtgbemDepartment: group = QStringLiteral("cs.sitename, dep.departmentname"); break;
    case wtgbemCompanysite: group = QStringLiteral("cs.sitename"); break;
    case wtgbemMainWorkgroup: group = QStringLiteral("u.mainworkgroup_nr,lastname,firstname"); break;
    case wtgbemNone: break;
    }
    // Default for the columns without an order of their own, such as type or comment. In the
    // employee order below, em.user_nr stands before the start date so that the employments of two
    // employees with the same name do not mix.
    QString column = QStringLiteral("em.date_start");
    // one employee's employments by their start
    if (sortColumn == wtemcUsername)
        column = QStringLiteral("u.lastname,u.firstname, em.user_nr, em.date_start");
    else if (sortColumn == wtemcPosition)
        column = QStringLiteral("em.positionname");
    // Example: grouped by department and sorted by position, "cs.sitename, dep.departmentname" is
    // joined with "em.positionname".
    return KLJoinSortOrder(group, column, order);
}

TWTEmploymentSQL WTEmploymentListSQL(const TWTEmploymentFilter &f, const QString &employment_nr)
{
    TWTEmploymentSQL out;
    // Null and empty differ here. A null key, the default argument, asks for the whole list; any
    // other key must be a GUID text, otherwise the result goes back with valid still false and no
    // SQL. Testing with isEmpty instead would turn a request for one employment with an empty key
    // into a read of the whole list.
    if (!employment_nr.isNull() && !KLIsGuidKeyText(employment_nr))
        return out;
    const QString name = KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"),
                                           QStringLiteral("u.title"), QStringLiteral("u.nickname"), false,
                                           f.databaseType);
    QString sql =
        QStringLiteral("select em.employment_nr, em.user_nr, em.positionname, em.employmenttype, em.comment, "
                       "em.supervisormode, em.shiftmode, em.oddworkmodelweek_nr, em.evenworkmodelweek_nr, "
                       "em.vacationdaysentitlement, em.holidaycalendar_nr, em.workmodelweek_nr, em.department_nr, "
                       "em.companysite_nr, em.supervisor_nr, em.supervisor2_nr, ") +
        name +
        QStringLiteral(" as username, u.firstname, u.lastname, em.date_start, em.date_end, cs.sitename, "
                       "dep.departmentname, u.mainworkgroup_nr from employments em inner join users u on "
                       "u.user_nr = em.user_nr left join companysites cs on cs.companysite_nr = em.companysite_nr "
                       "left join departments dep on dep.department_nr = em.department_nr where u.storniert is null "
                       "and em.storniert is null and u.active = 1");
    // Adds a condition and its parameters in one step, so that no placeholder is left without its
    // value. It rewrites sql, so each use must come before the ORDER BY is set at the end.
    const auto where = [&sql, &out](const TKLSQLCondition &c) {
        sql = KLDBAddWhereCondition(sql, c.condition);
        out.params.append(c.params);
    };
    // The master condition is added as it comes back, whereas the employee filter further down is
    // dropped when it bound no key.
    if (!f.masterUser_nr.trimmed().isEmpty())
        where(KLKeyListCondition(QStringLiteral("em.user_nr"), f.masterUser_nr, QStringLiteral("emmaster")));
    if (!f.position.trimmed().isEmpty())
        where(WTOvertimeLikeAny({QStringLiteral("em.positionname")}, QStringLiteral("emposition"), f.position.trimmed()));
    if (!f.username.trimmed().isEmpty())
        where(WTOvertimeUsernameCondition(f.username.trimmed()));
    // the date filter applies to the start: a till day counts whole
    if (DayNumberOf(f.dateFrom) > 0)
        where({QStringLiteral("em.date_start >= :emdatefrom"),
               {{QStringLiteral("emdatefrom"), DateOf(f.dateFrom).toQDateTime()}}});
    // The bound is midnight of the following day, compared with "<". With a till date of 15 March
    // the value is 16 March 0:00, so a start stored as 15 March 14:30 is still found.
    if (DayNumberOf(f.dateTill) > 0)
        where({QStringLiteral("em.date_start < :emdatetill"),
               {{QStringLiteral("emdatetill"), TDateTime(DateOf(f.dateTill) + 1).toQDateTime()}}});
    // Works on a copy because the filter is const. The alias must match "users u" in the FROM
    // part, since the condition is added to this statement.
    TKLUserVisibilityInput vis = f.visibility;
    vis.userAlias = QStringLiteral("u");
    // employments are work time: a workgroup leader sees his workgroups' members
    vis.worktimeUse = true;
    // Both project settings are switched off whatever the caller has set, so being in charge of a
    // project does not widen this list.
    vis.withInChargeOfProjectClause = false;
    vis.rightInChargeOfProject = false;
    // An empty condition means the visibility restricts nothing, and nothing is added.
    const TKLSQLCondition visible = KLUserVisibilityCondition(vis);
    if (!visible.condition.isEmpty())
        where(visible);
    if (!f.filterUser_nr.trimmed().isEmpty() && !f.singleUser) {
        // without any key among the entries the filter restricts nothing
        const TKLSQLCondition users =
            KLKeyListCondition(QStringLiteral("em.user_nr"), f.filterUser_nr, QStringLiteral("emuser"));
        if (!users.params.isEmpty())
            where(users);
    }
    // The key is added to the filters above and does not replace them. Reading a single employment
    // therefore gives no row when it has dropped out of the filter or the visibility.
    if (!employment_nr.isNull())
        where({QStringLiteral("em.employment_nr = :emkey"), {{QStringLiteral("emkey"), employment_nr}}});
    out.sql = KLDBSetOrderBy(sql, WTEmploymentSortOrder(f.groupBy, f.sortColumn, f.sortOrder));
    out.valid = true;
    return out;
}

// ---- rows and texts

TWTEmploymentGroup WTEmploymentGroupOf(TqvWTTreeEmploymentsGroupBy groupBy, const TWTEmploymentGroupSource &row,
                                       const QString &anonymousName)
{
    // Without grouping this goes back as initialised: empty key and caption, node type
    // ntemEmployment.
    TWTEmploymentGroup g;
    switch (groupBy) {
    case wtgbemNone:
        break;
    case wtgbemUser: {
        // A non-empty anonymous name is itself the switch for anonymous display; there is no
        // separate flag.
        const TWTOvertimeEmployeeGroup user =
            WTOvertimeEmployeeGroup(row.username, row.user_nr, !anonymousName.isEmpty(), anonymousName);
        g.nodetype = ntemUser;
        g.key = user.key;
        g.caption = user.caption;
        break;
    }
    case wtgbemDepartment: {
        g.nodetype = ntemDepartment;
        const QString department = row.departmentname.trimmed();
        // Name and key must both be present. A department_nr whose department row is missing gives
        // an empty name through the left join and lands in the same group as an employment without
        // department.
        if (department.isEmpty() || !IsGUIDSet(row.department_nr)) {
            g.key = g.caption = kWTEmploymentNoDepartment;
        } else {
            // The site is part of the key, so departments with the same name at two sites form two
            // groups.
            KLAppendCaptionPart(row.sitename.trimmed(), department, g.key);
            g.caption = g.key;
        }
        break;
    }
    case wtgbemCompanysite: {
        g.nodetype = ntemCompanysite;
        const QString site = row.sitename.trimmed();
        g.key = g.caption = site.isEmpty() || !IsGUIDSet(row.companysite_nr) ? kWTEmploymentNoSite : site;
        break;
    }
    case wtgbemMainWorkgroup: {
        g.nodetype = ntemMainworkgroup;
        // The name alone decides here; mainworkgroup_nr is not consulted.
        const QString workgroup = row.mainworkgroupname.trimmed();
        g.key = g.caption = workgroup.isEmpty() ? kWTEmploymentNoWorkgroup : workgroup;
        break;
    }
    }
    return g;
}

QString WTEmploymentGroupByText(TqvWTTreeEmploymentsGroupBy groupBy)
{
    switch (groupBy) {
    case wtgbemUser: return QStringLiteral("Mitarbeiter");
    case wtgbemDepartment: return QStringLiteral("Abteilung");
    case wtgbemCompanysite: return QStringLiteral("Standort");
    case wtgbemMainWorkgroup: return QStringLiteral("Hauptarbeitsgruppe");
    case wtgbemNone: break;
    }
    return QString();
}

QString WTEmploymentGroupByCaption(TqvWTTreeEmploymentsGroupBy groupBy)
{
    return groupBy == wtgbemNone ? QStringLiteral("Gruppierung") : QStringLiteral("G:") + WTEmploymentGroupByText(groupBy);
}

QString WTEmploymentDateText(TDateTime start, TDateTime end)
{
    // Each date is tested by itself: a missing start leaves the front empty, a missing end leaves
    // out the separator too.
    QString text = start.days() > 0 ? DateToStr(start) : QString();
    if (end.days() > 0)
        text += QStringLiteral(" - ") + DateToStr(end);
    return text;
}

QString WTEmploymentWeekModelText(const TEmploymentRec &rec, TDateTime today)
{
    if (rec.shiftmode != wtwmsmAlternating)
        return GetWorkmodelWeekName(rec.workmodelweek_nr, false);
    // Example: in week 14 the even model applies and the text begins with "KW 14: ". Weeks 53 and
    // 1 are both odd, so the odd model applies twice in a row at such a turn of the year. The name
    // is inserted last, so a percent sign in it is not taken for a placeholder.
    const int week = WTIsoWeekNumber(today);
    const QString &model = week % 2 == 0 ? rec.evenworkmodelweek_nr : rec.oddworkmodelweek_nr;
    return QStringLiteral("KW %1: %2").arg(week).arg(GetWorkmodelWeekName(model, false));
}

QString WTEmploymentSupervisorText(const QString &first, const QString &second)
{
    if (!first.isEmpty() && !second.isEmpty())
        return first + QStringLiteral(", ") + second;
    // At least one of the two is empty here, so joining them gives the other one, or an empty
    // text.
    return first + second;
}

QStringList WTEmploymentCells(const TEmploymentRec &r, bool singleUser)
{
    // The order must follow TqvWTTreeEmploymentsColumn, one cell per column. The names of model,
    // calendar, department and supervisors are taken from the record as they are and must be
    // filled in before. For a single user the first cell is empty but keeps its place.
    return {singleUser ? QString() : r.username,
            WTEmploymentDateText(r.date_start, r.date_end),
            GetEmploymenttypeName(int(r.employmenttype)),
            blankWhenEmpty(r.positionname),
            FormatFixed(r.vacationdaysentitlement, 2),
            blankWhenEmpty(r.workmodelweekname),
            blankWhenEmpty(r.holidaycalendarname),
            blankWhenEmpty(r.departmentname),
            blankWhenEmpty(WTEmploymentSupervisorText(r.supervisorname, r.supervisor2name)),
            blankWhenEmpty(r.nodecomment)};
}

bool WTEmploymentIsActive(const TEmploymentRec &rec, TDateTime today)
{
    // Compares whole days, so the time of day plays no part. An employment ending on 31 March is
    // active on that day and no longer on 1 April; an end of 0 is open. Group rows never count as
    // active.
    const qint64 day = DayNumberOf(today);
    return rec.Nodetype == ntemEmployment && DayNumberOf(rec.date_start) <= day &&
           (DayNumberOf(rec.date_end) == 0 || DayNumberOf(rec.date_end) >= day);
}

QString WTEmploymentHint(const TEmploymentRec &rec, int column, TDateTime today)
{
    QString hint;
    if (column == wtemcDate && WTEmploymentIsActive(rec, today))
        hint = QStringLiteral("Aktive Beschäftigung");
    // The comment belongs to the hint of every column, the active text only to that of the date.
    const QString comment = rec.nodecomment.trimmed();
    if (!comment.isEmpty())
        hint += (hint.isEmpty() ? QString() : QStringLiteral("\n")) + comment;
    return hint;
}

int WTEmploymentCompare(const TEmploymentRec &a, const TEmploymentRec &b, int sortColumn)
{
    switch (sortColumn) {
    case wtemcUsername:
        // Group rows have no last name to compare and use their group text. Employees with the
        // same last name compare as equal.
        return CompareTextLocale(a.Nodetype == ntemEmployment ? a.lastname : a.groupbytext,
                                 b.Nodetype == ntemEmployment ? b.lastname : b.groupbytext);
    case wtemcDate: {
        // Compared rather than subtracted, because the 64-bit difference would have to be narrowed
        // to int. The function knows no sort direction; the caller has to apply it.
        const qint64 da = DayNumberOf(a.date_start), db = DayNumberOf(b.date_start);
        return da < db ? -1 : da > db ? 1 : 0;
    }
    case wtemcPosition:
        return CompareTextLocale(a.positionname, b.positionname);
    default:
        return 0;
    }
}

// ---- questions

QString WTEmploymentDeleteQuestion(int count, const QString &username, TDateTime start, TDateTime end,
                                   const QString &position)
{
    // For any number other than one, name, dates and position are ignored and may be empty.
    if (count != 1)
        return QStringLiteral("Wollen Sie die %1 Beschäftigungen wirklich löschen?").arg(count);
    QString what = username + QStringLiteral(" vom ") + DateToStr(start);
    if (end.days() > 0)
        what += u'-' + DateToStr(end);
    what += u' ' + ShortenText(position, 80);
    return QStringLiteral("Wollen Sie die Beschäftigung\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(what);
}

QString WTEmploymentCopyQuestion(int count)
{
    return QStringLiteral("Wollen Sie die Beschäftigung zu den gewählten %1 Mitarbeitern kopieren?").arg(count);
}

QString WTEmploymentCopyPickerFilter(const QString &sourceUser_nr)
{
    // the key goes into the picker's SQL text: only a key passes
    if (!KLIsGuidKeyText(sourceUser_nr))
        return QString();
    // Cancelled employments do not count in the subselect, so an employee who has only such ones
    // is offered.
    return QStringLiteral("(user_nr <> '%1') AND (user_nr not in (select user_nr from employments where storniert "
                          "is null))")
        .arg(sourceUser_nr.trimmed());
}

// ---- command rules

bool WTEmploymentCheckEnabled(const TWTEmploymentCommandState &s, int command)
{
    // A disabled tree blocks every command, whatever the rights say.
    if (!s.treeEnabled)
        return false;
    switch (command) {
    case pmcemNew:
        // A new employment needs an employee to belong to, or a list that runs without master.
        return WTListNewEnabled(s, s.masterSet || s.displayWithoutMaster);
    case pmcemEdit:
        return WTListEditEnabled(s, s.employmentFocused, s.rightEdit);
    case pmcemDelete:
        return WTListDeleteEnabled(s, s.employmentFocused);
    case pmcemPrint:
        return WTListPrintEnabled(s, s.entryCount > 0);
    case pmcemExpandAll:
        return WTListExpandAllEnabled(s);
    case pmcemCollapseAll:
        return WTListCollapseAllEnabled(s);
    case pmcemCopyEmployment:
        // selectedCount also counts group rows, so one selected row is not enough: the focused row
        // must be an employment as well.
        return s.selectedCount == 1 && s.employmentFocused && !s.readOnly && s.rightCreate;
    case pmcemCloseEmployment:
        // Only an employment without end date can be closed.
        return s.selectedCount == 1 && s.employmentFocused && !s.readOnly && s.rightEdit && !s.focusedHasEnd;
    case pmcemExportToExcel:
    case pmcemOptionsOpenPopupMenu:
        // in the enumeration, but the list offers them nowhere
        return false;
    default:
        // refresh, the drop-downs and their values
        return command >= pmcemRefresh && command <= pmcemGroupByMainworkgroup;
    }
}

bool WTEmploymentCheckVisible(const TWTEmploymentCommandState &s, int command)
{
    // A hidden button stays hidden, whatever the rules below would give.
    if (s.hiddenButtons.count(command))
        return false;
    switch (command) {
    case pmcemNew:
        return WTListNewVisible(s);
    case pmcemCopyEmployment:
        return s.rightCreate && !s.readOnly;
    case pmcemEdit:
        return WTListEditVisible(s, s.rightEdit);
    case pmcemDelete:
        return WTListDeleteVisible(s);
    case pmcemPrint:
        return WTListPrintVisible(s);
    case pmcemRefresh:
        return s.showButtonRefresh;
    case pmcemExpandAll:
    case pmcemCollapseAll:
        return s.rootsHaveChildren;
    case pmcemCloseEmployment:
        return s.rightEdit && !s.readOnly;
    case pmcemFilterDateOpenPopupmenu:
        // With the default options, 1 + 8 + 16 = 25, the test for bit 2 gives 0 and hides the date
        // filter, while bit 1 shows the grouping.
        return (s.optionsExt & wtoeemShowDateFilter) != 0;
    case pmcemGroupByOpenPopupmenu:
        return (s.optionsExt & wtoeemShowGroupBy) != 0;
    case pmcemExportToExcel:
    case pmcemOptionsOpenPopupMenu:
        return false;
    default:
        // Unlike the enabled check, there is no range test: any command not named above is
        // visible.
        return true;
    }
}

std::vector<std::pair<int, bool>> WTEmploymentOfferedCommands(const TWTEmploymentCommandState &s)
{
    std::vector<std::pair<int, bool>> offered{{pmcemRefresh, true}, {pmcemOptionsOpenPopupMenu, true}};
    // Read-only removes the commands that change data; printing below depends only on the view
    // right and its own switch.
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            offered.push_back({pmcemNew, true});
        if (s.rightEdit && !s.disabledEdit)
            offered.push_back({pmcemEdit, false});
        if (s.rightDelete && !s.disabledDelete)
            offered.push_back({pmcemDelete, true});
        if (s.rightEdit)
            offered.push_back({pmcemCloseEmployment, true});
    }
    if (s.rightView && !s.disabledPrint)
        offered.push_back({pmcemPrint, true});
    // Expanding and collapsing are offered together with the grouping, since they hang on the same
    // option.
    if (s.optionsExt & wtoeemShowGroupBy)
        for (int c : {int(pmcemExpandAll), int(pmcemCollapseAll), int(pmcemGroupByOpenPopupmenu)})
            offered.push_back({c, true});
    if (s.optionsExt & wtoeemShowDateFilter)
        offered.push_back({pmcemFilterDateOpenPopupmenu, true});
    return offered;
}

} // namespace kl
