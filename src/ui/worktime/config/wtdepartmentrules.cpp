/*
 * Builds the SELECTs that fill the department and member lists, reads counts and members into
 * hashes, and turns records into cell texts and command decisions. The three list queries share
 * one condition builder, so a given filter narrows departments, counts and members alike. A
 * builder that meets a malformed key hands back a record with valid false, and the two readers
 * answer that with an empty hash without opening a query. The command functions depend solely on
 * the state record they are given, and nothing here keeps state between calls.
 */
#include "wtdepartmentrules.h"

#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kl_treemenus.h"
#include "kl_treevisibility.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "sqlbuilders.h"
#include "usernames.h"
#include "wtincludes.h"

namespace kl {

namespace {

using TParams = QList<QPair<QString, QVariant>>;

// The filter's conditions on "dp" (departments) and "cs" (companysites), each
// value bound; false when a given key is no GUID.
bool addConditions(QString &sql, TParams &params, const TWTDepartmentFilter &f, const QString &key)
{
    // A malformed key fails the call instead of being dropped, because without the key condition
    // the query would return all departments that match the rest of the filter.
    if (!key.isEmpty() && !KLIsGuidKeyText(key))
        return false;
    // Unlike a malformed key, an unset or malformed master site does not fail the call. It adds no
    // condition, so the result then spans the sites.
    if (KLIsGuidKeyText(f.masterCompanysite_nr) && IsGUIDSet(f.masterCompanysite_nr)) {
        sql = KLDBAddWhereCondition(sql, QStringLiteral("dp.companysite_nr = :dpmaster "));
        params.append({QStringLiteral("dpmaster"), f.masterCompanysite_nr});
    }
    if (!f.departmentname.isEmpty()) {
        // The condition carries just the parameter name while the search text travels as a bound
        // pattern, so the name here and the one in params must stay identical.
        sql = KLDBAddWhereCondition(sql, KLDBLikeCondition(QStringLiteral("dp.departmentname"), QStringLiteral("dpname")));
        params.append({QStringLiteral("dpname"), KLDBLikeContainsPattern(f.departmentname)});
    }
    if (!f.companysitename.isEmpty()) {
        sql = KLDBAddWhereCondition(sql, KLDBLikeCondition(QStringLiteral("cs.sitename"), QStringLiteral("dpsitename")));
        params.append({QStringLiteral("dpsitename"), KLDBLikeContainsPattern(f.companysitename)});
    }
    if (!f.companysiteKeys.isEmpty()) {
        QStringList items;
        for (const QString &raw : f.companysiteKeys.split(u';')) {
            const QString item = raw.trimmed();
            if (!KLIsGuidKeyText(item))
                continue;   // a text that is no key names no site
            // The number of conditions collected so far serves as the suffix, so skipped items
            // leave no gap. For "A;x;B" with A and B as keys the names are dpsite0 and dpsite1.
            const QString name = QStringLiteral("dpsite%1").arg(items.size());
            items << QStringLiteral(" (dp.companysite_nr = :%1) ").arg(name);
            params.append({name, item});
        }
        // The outer brackets hold the OR alternatives together beside the other conditions. If no
        // item was a key, no site condition is added and the list is not narrowed by this field.
        if (!items.isEmpty())
            sql = KLDBAddWhereCondition(sql, u'(' + items.join(QStringLiteral(" OR ")) + u')');
    }
    if (!key.isEmpty()) {
        sql = KLDBAddWhereCondition(sql, QStringLiteral("dp.department_nr = :dpkey "));
        params.append({QStringLiteral("dpkey"), key});
    }
    return true;
}

// Employments valid on the day: started on or before it, not ended before it.
QString validOn(TParams &params, TDateTime day)
{
    // One day is bound under two names, one for each placeholder. DateOf drops the time: for a day
    // value of 14:30 the bound value is midnight, so an employment whose end is stored as midnight
    // of that day still counts.
    params.append({QStringLiteral("dpvalidfrom"), DateOf(day).toQDateTime()});
    params.append({QStringLiteral("dpvalidtill"), DateOf(day).toQDateTime()});
    return QStringLiteral("em.date_start <= :dpvalidfrom and (em.date_end is null or em.date_end >= :dpvalidtill)");
}

// A day number of 0 or below stands for "no date" and gives an empty text.
QString dateText(TDateTime value)
{
    return value.days() > 0 ? DateToStr(value) : QString();
}

} // namespace

// Columns without a branch, such as supervisor or user count, fall back to the department name.
// Grouped by site and sorted by date, the parts to join are cs.sitename and dp.date_opened.
QString WTDepartmentSortOrder(TqvWTTreeDepartmentsGroupBy groupBy, int sortColumn, Qt::SortOrder order)
{
    const QString group = groupBy == wtgbdpCompanysite ? QStringLiteral("cs.sitename") : QString();
    QString column = QStringLiteral("dp.departmentname");
    if (sortColumn == wtdpcDate)
        column = QStringLiteral("dp.date_opened");
    else if (sortColumn == wtdpcCompanysite)
        column = QStringLiteral("cs.sitename");
    return KLJoinSortOrder(group, column, order);
}

TWTDepartmentSQL WTDepartmentListSQL(const TWTDepartmentFilter &f, const QString &key)
{
    TWTDepartmentSQL r;
    // The site is joined by equality, so a department appears only if its companysite_nr matches a
    // row in companysites.
    r.sql = QStringLiteral(
        "select dp.department_nr, dp.companysite_nr, dp.comment, dp.departmentname, dp.supervisor_nr, "
        "dp.supervisor2_nr, dp.active, cs.sitename ,dp.date_opened,dp.date_closed from departments dp, companysites cs "
        " where dp.storniert is null and dp.companysite_nr = cs.companysite_nr and dp.department_nr <> :emptyguid ");
    // Returning a fresh record drops the half-built text and its values, so a caller never holds
    // SQL with a condition missing.
    if (!addConditions(r.sql, r.params, f, key))
        return {};
    r.sql = KLDBSetOrderBy(r.sql, WTDepartmentSortOrder(f.groupBy, f.sortColumn, f.sortOrder));
    r.valid = true;
    return r;
}

// Departments without a matching employment produce no row, so a lookup in the result has to
// supply the 0 itself. The users table is not consulted: the number counts employments and can
// differ from the member rows, which require an active, live user.
TWTDepartmentSQL WTDepartmentUserCountSQL(const TWTDepartmentFilter &f, TDateTime day, const QString &key)
{
    TWTDepartmentSQL r;
    r.sql = QStringLiteral(
        "select em.department_nr, count(*) as usercount from employments em, departments dp, companysites cs "
        " where em.storniert is null and em.department_nr = dp.department_nr and dp.storniert is null "
        "and dp.companysite_nr = cs.companysite_nr and dp.department_nr <> :emptyguid and ");
    // The text above ends in "and ", so the validity condition has to follow at once, before
    // addConditions extends the WHERE part.
    r.sql += validOn(r.params, day);
    if (!addConditions(r.sql, r.params, f, key))
        return {};
    // Appended by plain concatenation, hence after the last condition; a condition behind GROUP BY
    // would be invalid SQL.
    r.sql += QStringLiteral(" group by em.department_nr");
    r.valid = true;
    return r;
}

TWTDepartmentSQL WTDepartmentMembersSQL(const TWTDepartmentFilter &f, TDateTime day, const QString &key)
{
    TWTDepartmentSQL r;
    r.sql = QStringLiteral(
        "select u.user_nr, u.firstname, u.lastname, u.persnr, u.nickname, u.title, em.department_nr "
        " from users u, employments em, departments dp, companysites cs "
        " where u.user_nr = em.user_nr and em.department_nr = dp.department_nr "
        "and dp.companysite_nr = cs.companysite_nr and dp.department_nr <> :emptyguid and u.active <> 0 "
        "and em.storniert is null and dp.storniert is null and u.storniert is null and ");
    r.sql += validOn(r.params, day);
    if (!addConditions(r.sql, r.params, f, key))
        return {};
    // user_nr closes the order so that people with the same name keep a fixed sequence.
    r.sql = KLDBSetOrderBy(r.sql, QStringLiteral("em.department_nr, u.lastname, u.firstname, u.user_nr"));
    r.valid = true;
    return r;
}

QHash<QString, int> WTReadDepartmentUserCounts(const TWTDepartmentSQL &sql)
{
    QHash<QString, int> counts;
    if (!sql.valid)
        return counts;
    const auto q = KLDBOpenSQLParams(sql.sql, sql.params);
    // Fields are read by position, so the select list must keep the key first and the count
    // second. Whoever looks up a department has to trim and upper-case its key in the same way.
    for (; !q->Eof(); q->Next())
        counts.insert(q->Fields(0).AsString().trimmed().toUpper(), q->Fields(1).AsInteger());
    return counts;
}

QHash<QString, std::vector<TWTDepartmentMember>> WTReadDepartmentMembers(const TWTDepartmentSQL &sql)
{
    QHash<QString, std::vector<TWTDepartmentMember>> members;
    if (!sql.valid)
        return members;
    const auto q = KLDBOpenSQLParams(sql.sql, sql.params);
    for (; !q->Eof(); q->Next()) {
        auto &list = members[q->FieldByName(QStringLiteral("department_nr")).AsString().trimmed().toUpper()];
        const QString user = q->FieldByName(QStringLiteral("user_nr")).AsString().trimmed();
        // a user with two valid employments in the department is listed once
        bool known = false;
        // The scan covers this department's list alone, so a user employed in two departments is
        // listed in both.
        for (const TWTDepartmentMember &m : list)
            known = known || KLSameKey(m.user_nr, user);
        if (!known)
            list.push_back({user, KLBuildUsernameFromDataset(*q, false, false)});
    }
    return members;
}

// ---- texts

QString WTDepartmentGroupText(const QString &sitename)
{
    return sitename.isEmpty() ? kWTDepartmentNoSite : sitename;
}

QString WTDepartmentSiteCaption(const QString &sitename, const QString &companysite_nr)
{
    // The key decides here, not the name: a real site with an empty name keeps its empty caption,
    // whereas WTDepartmentGroupText would show the no-site text for it.
    return IsGUIDEmpty(companysite_nr) ? kWTDepartmentNoSite : sitename;
}

QString WTDepartmentGroupByText(TqvWTTreeDepartmentsGroupBy groupBy)
{
    return groupBy == wtgbdpCompanysite ? QStringLiteral("Standort") : QString();
}

QString WTDepartmentSupervisorText(const QString &name1, const QString &name2)
{
    // "A" and "B" give "A; B", an empty first name gives "B" without a separator, and two empty
    // names give an empty text.
    if (name2.isEmpty())
        return name1;
    return name1.isEmpty() ? name2 : name1 + QStringLiteral("; ") + name2;
}

QStringList WTDepartmentCells(const TDepartmentRec &r)
{
    const auto blank = [](const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
    // The closing space keeps this cell from being empty: without dates it is a single space. With
    // a closing date alone the text begins with " - ".
    QString date = dateText(r.date_opened);
    if (r.date_closed.days() > 0)
        date += QStringLiteral(" - ") + dateText(r.date_closed);
    date += u' ';
    // The order of the cells must follow TqvWTTreeDepartmentsColumn, whose ordinals number the
    // columns.
    return {r.departmentname,
            blank(r.supervisorname),
            r.active ? QStringLiteral("Ja") : QStringLiteral("Nein"),
            date,
            blank(r.comment),
            blank(r.sitename),
            r.usercount == 0 ? QStringLiteral(" ") : QString::number(r.usercount)};
}

QString WTDepartmentDeleteQuestion(int count, const QString &name)
{
    return WTDeleteQuestion(count, name,
                            QStringLiteral("Wollen Sie die Abteilung\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?"),
                            QStringLiteral("Wollen Sie die %1 Abteilungen wirklich löschen?"));
}

QString WTDepartmentChildCountText(int children)
{
    return children > 0 ? QStringLiteral("(%1)").arg(children) : QString();
}

int WTDepartmentCompare(const TDepartmentRec &a, const TDepartmentRec &b, int sortColumn)
{
    switch (sortColumn) {
    case wtdpcDepartmentname:
        return CompareTextLocale(a.departmentname, b.departmentname);
    case wtdpcCompanysite:
        return CompareTextLocale(a.sitename, b.sitename);
    case wtdpcDate:
        // int() cuts off a fraction, so openings less than a full day apart compare as equal. A
        // record without a date sorts first in ascending order.
        return int(a.date_opened.days() - b.date_opened.days());
    case wtdpcUsercount:
        return a.usercount - b.usercount;
    default:
        // Supervisor, active and comment have no comparison of their own, so their rows count as
        // equal.
        return 0;
    }
}

// ---- command rules

bool WTDepartmentCheckEnabled(const TWTDepartmentCommandState &s, int command)
{
    if (!s.treeEnabled)
        return false;
    switch (command) {
    case pmcdpNew:
        return s.rightCreate && !s.disabledNew && !s.readOnly && s.masterOrWithoutMaster;
    case pmcdpEdit:
        // Edit serves two targets: a department, which needs its key and the edit or create right,
        // and a focused site row, for which the right to view sites is enough.
        return !s.disabledEdit && !s.readOnly &&
               ((s.hasKey && (s.rightEdit || s.rightCreate)) || (s.focusedSiteRow && s.rightSiteView));
    case pmcdpDelete:
        return !s.disabledDelete && s.hasKey && !s.readOnly && s.rightDelete;
    case pmcdpPrint:
        return s.rightView && s.sqlRead && s.hasNodes;
    case pmcdpExportToExcel:
        return s.rightView && s.nodeCount > 0 && s.rightExport;
    case pmcdpExpandAll:
        return s.hasNodes && s.rootsHaveChildren;
    case pmcdpCollapseAll:
        return s.someExpanded && s.rootsHaveChildren;
    case pmcdpRefresh:
    case pmcdpOptionsOpenPopupMenu:
    case pmcdpOptionsShowUsers:
    case pmcdpGroupByOpenPopupmenu:
    case pmcdpGroupByNone:
    case pmcdpGroupByCompanysite:
        return true;
    // pmcdpAddUser and pmcdpRemoveUser have no case here or in WTDepartmentCheckVisible, so both
    // functions refuse them.
    default:
        return false;
    }
}

bool WTDepartmentCheckVisible(const TWTDepartmentCommandState &s, int command)
{
    // A hidden button stays hidden whatever the rights say. The rules below look at rights and
    // options but not at the focused row, so buttons do not come and go as the focus moves.
    if (s.hiddenButtons.count(command))
        return false;
    switch (command) {
    case pmcdpNew:
        return s.rightCreate && !s.disabledNew && !s.readOnly;
    case pmcdpEdit:
        return s.rightEdit && !s.disabledEdit && !s.readOnly;
    case pmcdpDelete:
        return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmcdpPrint:
        return s.rightView && !s.disabledPrint;
    case pmcdpRefresh:
        return s.showButtonRefresh;
    case pmcdpExportToExcel:
        return s.rightExport && s.useExcel && !s.disabledExport;
    case pmcdpExpandAll:
    case pmcdpCollapseAll:
        return s.rootsHaveChildren;
    case pmcdpGroupByOpenPopupmenu:
        return s.showGroupBy;
    case pmcdpOptionsOpenPopupMenu:
    case pmcdpOptionsShowUsers:
    case pmcdpGroupByNone:
    case pmcdpGroupByCompanysite:
        return true;
    default:
        return false;
    }
}

std::set<int> WTDepartmentAvailableCommands(const TWTDepartmentCommandState &s)
{
    std::set<int> set{pmcdpRefresh, pmcdpOptionsOpenPopupMenu};
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            set.insert(pmcdpNew);
        if (s.rightEdit && !s.disabledEdit)
            set.insert(pmcdpEdit);
        if (s.rightDelete && !s.disabledDelete)
            set.insert(pmcdpDelete);
    }
    if (s.rightView && !s.disabledPrint)
        set.insert(pmcdpPrint);
    // Expand and collapse are offered with the grouping option even if no row has children yet;
    // WTDepartmentCheckVisible tests that later.
    if (s.showGroupBy)
        set.insert({pmcdpExpandAll, pmcdpCollapseAll, pmcdpGroupByOpenPopupmenu});
    return set;
}

// ---- the member list of a department

TWTDepartmentSQL WTDepartmentMembersListSQL(const QString &department_nr)
{
    TWTDepartmentSQL r;
    if (!KLIsGuidKeyText(department_nr))
        return r;
    // The sub-select yields one row per user, however many employments in the department that user
    // has. There is no test for a day or for u.active, so ended and future employments and
    // inactive users are included, unlike in WTDepartmentMembersSQL.
    r.sql = QStringLiteral(
        "select u.user_nr, u.firstname, u.lastname, u.title, u.nickname, u.persnr, u.shortcut, u.active, u.admin "
        "from users u where u.storniert is null and u.user_nr <> :dmadmin "
        "and u.user_nr in (select user_nr from employments where storniert is null and department_nr = :dmdepartment) "
        "order by u.lastname, u.firstname");
    r.params = {{QStringLiteral("dmadmin"), QString::fromUtf16(KLAdminUserNr)},
                {QStringLiteral("dmdepartment"), department_nr}};
    r.valid = true;
    return r;
}

QStringList WTDepartmentMemberCells(const TUserRec &r)
{
    const auto blank = [](const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
    // The cells must stay in the order of TqvWTDepartmentMembersColumn.
    return {r.admin ? QStringLiteral("X") : QStringLiteral(" "),
            r.Active ? QStringLiteral("Ja") : QStringLiteral("Nein"),
            r.persnr == 0 ? QStringLiteral(" ") : QString::number(r.persnr),
            blank(r.username),
            blank(r.firstname),
            blank(r.lastname)};
}

} // namespace kl
