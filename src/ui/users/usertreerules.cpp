/*
 * Holds the rules of the employee tree that need no widget: which SQL reads the list, how a row
 * becomes a record, and how a record is grouped, shown, compared and hinted. UsersBuildSQL turns
 * filter and session into a statement with bound values; the print statement is derived from it,
 * while the export has a statement of its own. The rows then pass through TUserRow look-ups into
 * UsersFillRecord and UsersGroupKey, and the cell, look and compare functions work on the filled
 * TUserRec. The functions depend on their arguments; the only state kept between calls is a few
 * per-thread or per-row look-up caches.
 */
#include "usertreerules.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_treemenus.h"
#include "kl_treevisibility.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "sqlbuilders.h"
#include "usercounts.h"

#include <QDateTime>

#include <bit>

namespace kl {

namespace {

// The header column of each bit of the column set.
constexpr int kHeaderOfBit[kUserHeaderColumnCount] = {
    uhcAdmin,       uhcActive,        uhcPersnr,         uhcUsername,         uhcFirstname,      uhcLastname,
    uhcCostcenter,  uhcLastLogin,     uhcIsLoggedIn,     uhcSecurityLevel,    uhcLoginmode,      uhcHoursPerDay,
    uhcPlannedHoursPerDay, uhcDaysPerWeek, uhcEmail,     uhcMainWorkgroup,    uhcExtensions,     uhcApplicationVersion,
    uhcTitle,       uhcNickname,      uhcDateCreated,    uhcPricegroup,       uhcAccessmode,     uhcCardnumber};

// These captions stand in for a missing group name and also serve as group keys, so rows without a
// group gather under one node.
const QString kNoWorkgroup = QStringLiteral("< ohne Arbeitsgruppe >");
const QString kNoDepartment = QStringLiteral("< ohne Abteilung >");
const QString kNoSite = QStringLiteral("< ohne Standort >");

// Gives a single space for empty text, so a cell text is never empty.
QString blankIfEmpty(const QString &s)
{
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

QString yes(bool on)
{
    return on ? QStringLiteral("J") : QString();
}

// A key filter: the bound key, or a condition that matches nothing for a key
// that is no GUID.
bool bindKey(TUserTreeSQL &out, const QString &name, const QString &key)
{
    // On false nothing was bound. The caller must then add the condition that matches nothing,
    // because skipping the filter would list every employee instead of none.
    if (!KLIsGuidKeyText(key))
        return false;
    out.params.append({name, key});
    return true;
}


} // namespace

// The reverse of UserHeaderOfColumn, found by a linear search of the table. A header column that
// is not in the table comes back as the personnel number column.
TqvKLTreeUsersColumn UserColumnOfHeader(int headercolumn)
{
    for (int bit = 0; bit < kUserHeaderColumnCount; ++bit)
        if (kHeaderOfBit[bit] == headercolumn)
            return TqvKLTreeUsersColumn(bit);
    return klcoluPersnr;
}

int UserHeaderOfColumn(TqvKLTreeUsersColumn column)
{
    // The enum value is the index into the table, so the table has to keep the order of
    // TqvKLTreeUsersColumn and the value must be a real column; there is no range check.
    return kHeaderOfBit[int(column)];
}

TqvKLTreeUsersColumns UserDefaultColumns()
{
    TqvKLTreeUsersColumns set;
    // The default set is a range of the enum. A value inserted between klcoluAdmin and klcoluEmail
    // becomes visible by default as well.
    for (int bit = klcoluAdmin; bit <= klcoluEmail; ++bit)
        set.include(TqvKLTreeUsersColumn(bit));
    return set;
}

// Joins the order of the grouping with the clicked column. The grouping comes first, because the
// rows of one group have to arrive together. The aliases wg, ug, cs, dep and em must be joined by
// the statement that uses the result.
QString UsersSQLSortOrder(TqvKLTreeUsersGroupBy groupby, int sortcolumn, Qt::SortOrder order)
{
    QString group;
    switch (groupby) {
    case klgbuNone: break;
    case klgbuAlphabet: group = QStringLiteral("u.lastname,u.firstname"); break;
    case klgbuWorkgroup: group = QStringLiteral("wg.groupname,u.lastname,u.firstname"); break;
    case klgbuUsergroup: group = QStringLiteral("ug.groupname,u.lastname,u.firstname"); break;
    case klgbuLoginmode: group = QStringLiteral("u.loginmode,u.lastname,u.firstname"); break;
    case klgbuSecuritylevel: group = QStringLiteral("u.securitylevel,u.lastname,u.firstname"); break;
    case klgbuAccessmode: group = QStringLiteral("u.accessmode,u.lastname,u.firstname"); break;
    // the key after the name keeps the rows of two same-named groups apart
    case klgbuDepartment:
        group = QStringLiteral("cs.sitename, dep.departmentname, em.department_nr, u.lastname, u.firstname");
        break;
    case klgbuCompanysite: group = QStringLiteral("cs.sitename, em.companysite_nr"); break;
    }
    // Indexed by header column, not by the bit of the column set. Entries 21 and 23 are null, so
    // those columns, like an index out of range, sort by last and first name. An entry may name
    // several columns, as the extensions do with three.
    static const char *const kColumn[kUserHeaderColumnCount] = {
        "u.persnr",   "u.lastname",     "u.firstname",    "u.shortcut",      "u.admin",       "u.active",
        "u.costcenter", "u.isloggedin", "u.lastlogin",    "u.securitylevel", "u.loginmode",   "u.HoursDay",
        "u.HoursDayPlan", "u.DaysWeek", "u.email",        "u.mainworkgroup_nr",
        "u.hascti,u.hasreporting,u.hasoutlook",           "u.applicationversion", "u.title", "u.nickname",
        "u.date_created", nullptr,      "u.accessmode",   nullptr};
    const QString col = (sortcolumn >= 0 && sortcolumn < kUserHeaderColumnCount && kColumn[sortcolumn])
        ? QString::fromLatin1(kColumn[sortcolumn])
        : QStringLiteral("u.lastname,u.firstname");
    return KLJoinSortOrder(group, col, order);
}

// Tells whether the user has narrowed the list. The alphabet letter, the masters, the employment
// filter, the checked keys and the host's condition do not count here, although UsersBuildSQL
// applies them.
bool UsersHasFilter(const TUserTreeFilter &f)
{
    return !f.text.isEmpty() || f.dateFrom.isValid() || f.dateTill.isValid() || f.persnr > 0 || f.state != klfsuAll
        || !f.workgroup_nr.isEmpty() || !f.usergroup_nr.isEmpty() || !f.project_nr.isEmpty()
        || !f.notInProject_nr.isEmpty();
}

// Builds the statement in three stages: the column list, the joins and order of the grouping, and
// then the numbered conditions, each added to the text together with its bound values. Every
// placeholder needs a value of the same name in out.params, so a new filter needs a name not yet
// used. Records are marked deleted by a filled storniert, which is why each joined or probed table
// is normally tested for null there.
TUserTreeSQL UsersBuildSQL(const TUserTreeFilter &f, const TUserTreeSession &s, const QString &user_nr)
{
    TUserTreeSQL out;
    const auto visible = [&f](TqvKLTreeUsersColumn c) { return f.columns.contains(c); };
    const TqvKLTreeUsersGroupBy g = f.groupBy;
    const bool byEmployment = g == klgbuDepartment || g == klgbuCompanysite;

    // These columns are read whatever is visible. The optional ones below are read when their
    // column is shown or when the grouping needs them, and UsersFillRecord leaves a field
    // untouched if its column was not read.
    QStringList cols{QStringLiteral("u.user_nr"),      QStringLiteral("u.active"),     QStringLiteral("u.admin"),
                     QStringLiteral("u.nickname"),     QStringLiteral("u.title"),      QStringLiteral("u.date_created"),
                     QStringLiteral("u.HasCTI"),       QStringLiteral("u.HasReporting"), QStringLiteral("u.HasOutlook"),
                     QStringLiteral("u.accessmode"),   QStringLiteral("u.cardnumber")};
    if (byEmployment)
        cols << QStringLiteral("cs.sitename") << QStringLiteral("dep.departmentname")
             << QStringLiteral("em.companysite_nr") << QStringLiteral("em.department_nr");
    if (visible(klcoluPricegroup))
        cols << QStringLiteral("u.pricegroup_nr");
    if (visible(klcoluMainWorkgroup) || g == klgbuWorkgroup)
        cols << QStringLiteral("u.mainworkgroup_nr");
    // Grouping by alphabet takes its letter from the last name, so the column is needed even while
    // it is hidden.
    if (visible(klcoluLastname) || g == klgbuAlphabet)
        cols << QStringLiteral("u.lastname");
    if (visible(klcoluFirstname))
        cols << QStringLiteral("u.firstname");
    if (visible(klcoluPersnr))
        cols << QStringLiteral("u.persnr");
    if (visible(klcoluUsername))
        cols << QStringLiteral("u.shortcut");
    if (visible(klcoluIsLoggedIn))
        cols << QStringLiteral("u.IsLoggedIn");
    if (visible(klcoluLastLogin))
        cols << QStringLiteral("u.LastLogin");
    if (visible(klcoluSecurityLevel) || g == klgbuSecuritylevel)
        cols << QStringLiteral("u.SecurityLevel");
    if (visible(klcoluLoginmode) || g == klgbuLoginmode)
        cols << QStringLiteral("u.Loginmode");
    if (visible(klcoluEmail))
        cols << QStringLiteral("u.email");
    if (visible(klcoluCostcenter))
        cols << QStringLiteral("u.costcenter");
    if (visible(klcoluHoursPerDay))
        cols << QStringLiteral("u.HoursDay");
    if (visible(klcoluPlannedHoursPerDay))
        cols << QStringLiteral("u.HoursDayPlan");
    // Read even when hidden, because UsersNodeHint compares the version with the newest one.
    cols << QStringLiteral("u.applicationversion");
    if (visible(klcoluDaysPerWeek))
        cols << QStringLiteral("u.DaysWeek");

    QString from;
    QString order;
    // With several workgroups per employee the join runs over the memberships, so an employee in
    // workgroups A and B gives two rows, one under each. Otherwise the main workgroup is joined
    // and gives one row. In both cases an employee without a matching workgroup drops out, as the
    // joins are inner joins.
    if (g == klgbuWorkgroup) {
        cols << QStringLiteral("wg.groupname") << QStringLiteral("wg.workgroup_nr");
        if (s.visibility.workgroupMode == klwmMultiWorkgroup)
            from = QStringLiteral(" from users u, workgroups wg, workgroupusers wgu where wgu.user_nr = u.user_nr "
                                  "and wgu.workgroup_nr = wg.workgroup_nr and u.storniert is null and "
                                  "wg.storniert is null and wgu.storniert is null");
        else
            from = QStringLiteral(" from users u, workgroups wg where wg.workgroup_nr = u.mainworkgroup_nr and "
                                  "u.storniert is null and wg.storniert is null");
        // The workgroup and user group branches use a fixed order by name and ignore the sort
        // column of the filter.
        order = QStringLiteral("wg.groupname, wg.workgroup_nr, u.lastname, u.firstname");
    } else if (g == klgbuUsergroup) {
        cols << QStringLiteral("ug.groupname") << QStringLiteral("ug.usergroup_nr");
        from = QStringLiteral(" from users u, usergroups ug, userusergroups uug where uug.user_nr = u.user_nr and "
                              "uug.usergroup_nr = ug.usergroup_nr and u.storniert is null and ug.storniert is null "
                              "and uug.storniert is null");
        order = QStringLiteral("ug.groupname, ug.usergroup_nr, u.lastname, u.firstname");
    } else if (byEmployment) {
        // Joins the employments valid today: started on or before the day and either open-ended or
        // ending no earlier. An employee with none is not listed under these groupings, and one
        // with two overlapping employments appears twice. An employment ending today still counts.
        from = QStringLiteral(" from users u, employments em, companysites cs, departments dep where em.user_nr = "
                              "u.user_nr and u.storniert is null and em.storniert is null and em.date_start <= "
                              ":uemday and (em.date_end is null or em.date_end >= :uemday2) and cs.companysite_nr = "
                              "em.companysite_nr and dep.department_nr = em.department_nr");
        // Midnight of the session's day is bound under two names, one for each end of the period.
        const QDateTime day(s.today, QTime(0, 0));
        out.params.append({QStringLiteral("uemday"), day});
        out.params.append({QStringLiteral("uemday2"), day});
        order = UsersSQLSortOrder(g, f.sortColumn, f.sortOrder);
    } else {
        from = QStringLiteral(" from users u where u.storniert is null");
        order = UsersSQLSortOrder(g, f.sortColumn, f.sortOrder);
    }
    QString sql = QStringLiteral("select ") + cols.join(QStringLiteral(", ")) + from;
    const auto where = [&sql](const QString &condition) { sql = KLDBAddWhereCondition(sql, condition); };
    // Used for a filter whose key cannot be bound: the list stays empty instead of showing
    // everybody.
    const QString never = QStringLiteral("(1 = 0)");

    // 1. a personnel number overrides the filters of steps 2 to 9
    if (f.persnr >= 1) {
        where(QStringLiteral("u.persnr = :upersnr"));
        out.params.append({QStringLiteral("upersnr"), f.persnr});
    } else {
        // The text may match any of the three names, so the alternatives stand in parentheses;
        // without them the "or" would loosen the conditions joined with "and". The one pattern is
        // bound three times, once for each placeholder.
        if (!f.text.isEmpty()) {
            where(u'(' + KLDBLikeCondition(QStringLiteral("u.firstname"), QStringLiteral("utext1")) + QStringLiteral(" or ")
                  + KLDBLikeCondition(QStringLiteral("u.lastname"), QStringLiteral("utext2")) + QStringLiteral(" or ")
                  + KLDBLikeCondition(QStringLiteral("u.nickname"), QStringLiteral("utext3")) + u')');
            const QString pattern = KLDBLikeContainsPattern(f.text);
            out.params.append({QStringLiteral("utext1"), pattern});
            out.params.append({QStringLiteral("utext2"), pattern});
            out.params.append({QStringLiteral("utext3"), pattern});
        }
        // The null test is needed because in SQL a null shortcut compared with <> is not true,
        // which would drop employees without a login name.
        if (f.optionsExt.contains(kloeuNoKLADMIN))
            where(QStringLiteral("(u.shortcut is null or {ucase(u.shortcut)} <> 'KLADMIN')"));
        if (f.state == klfsuActive)
            where(QStringLiteral("u.active <> 0"));
        else if (f.state == klfsuInactive)
            where(QStringLiteral("u.active = 0"));
        // Letters count from 1, so 1 gives 'A%', 3 gives 'C%' and 26 gives 'Z%'. Any other value
        // means no letter filter.
        if (f.alphabet >= 1 && f.alphabet <= 26) {
            where(QStringLiteral("{ucase(u.lastname)} like :ualpha"));
            out.params.append({QStringLiteral("ualpha"), QVariant(QString(QChar(char16_t(u'A' + f.alphabet - 1))) + u'%')});
        }
        if (!f.workgroup_nr.isEmpty()) {
            // When grouped by workgroup the condition goes to the joined workgroup itself. An
            // employee in A and B, filtered by A, then appears only under A; the "exists" form
            // would keep the row under B too. In the other groupings no workgroup is joined, so
            // "exists" asks for a membership without multiplying rows.
            if (!bindKey(out, QStringLiteral("uwg"), f.workgroup_nr))
                where(never);
            else if (g == klgbuWorkgroup)
                where(QStringLiteral("wg.workgroup_nr = :uwg"));
            else
                where(QStringLiteral("exists (select 1 from workgroupusers fwu where fwu.storniert is null and "
                                     "fwu.user_nr = u.user_nr and fwu.workgroup_nr = :uwg)"));
        }
        // Always asked with "exists", also when grouped by user group: it selects employees who
        // belong to the group, not rows of that group.
        if (!f.usergroup_nr.isEmpty()) {
            if (!bindKey(out, QStringLiteral("uug"), f.usergroup_nr))
                where(never);
            else
                where(QStringLiteral("exists (select 1 from userusergroups fug where fug.storniert is null and "
                                     "fug.user_nr = u.user_nr and fug.usergroup_nr = :uug)"));
        }
        // Project filters apply only while the session uses project assignments. The option turns
        // the same condition round with "not", to list the employees who are not assigned to the
        // project.
        if (s.useProjectAssignments && !f.project_nr.isEmpty()) {
            if (!bindKey(out, QStringLiteral("uprj"), f.project_nr))
                where(never);
            else
                where(QStringLiteral("%1exists (select 1 from userprojects fup where fup.storniert is null and "
                                     "fup.user_nr = u.user_nr and fup.project_nr = :uprj)")
                          .arg(f.optionsExt.contains(kloeuShowOnlyUserNotAssignedToProject) ? QStringLiteral("not ")
                                                                                            : QString()));
        }
        // Independent of the filter above, so both can be set at once: assigned to one project and
        // not to another.
        if (s.useProjectAssignments && !f.notInProject_nr.isEmpty()) {
            if (!bindKey(out, QStringLiteral("unprj"), f.notInProject_nr))
                where(never);
            else
                where(QStringLiteral("not exists (select 1 from userprojects fnp where fnp.storniert is null and "
                                     "fnp.user_nr = u.user_nr and fnp.project_nr = :unprj)"));
        }
    }
    // 10, 11: the masters
    if (!f.masterDepartment_nr.isEmpty()) {
        // The masters narrow the list even when a personnel number is given, as they stand outside
        // the branch above. Any undeleted employment in the department counts, whatever its dates.
        if (!bindKey(out, QStringLiteral("umdep"), f.masterDepartment_nr))
            where(never);
        else
            where(QStringLiteral("exists (select 1 from employments mem where mem.storniert is null and "
                                 "mem.user_nr = u.user_nr and mem.department_nr = :umdep)"));
    }
    if (!f.masterCompanySite_nr.isEmpty()) {
        // The site is reached through the department of the employment and not through the
        // employment's own site key.
        if (!bindKey(out, QStringLiteral("umsite"), f.masterCompanySite_nr))
            where(never);
        else
            where(QStringLiteral("exists (select 1 from employments mse, departments msd where mse.storniert is null "
                                 "and mse.user_nr = u.user_nr and msd.department_nr = mse.department_nr and "
                                 "msd.storniert is null and msd.companysite_nr = :umsite)"));
    }
    // 12. access
    if (f.optionsExt.contains(kloeuShowOnlyUsersWithWorktime))
        where(KLAccessmodeCondition(QStringLiteral("u")));
    else if (f.optionsExt.contains(kloeuShowOnlyUsersWithProjecttime))
        where(KLAccessmodeConditionProjecttime(QStringLiteral("u")));
    // 13. employment (work-time use only)
    if (f.usageMode == klumWorktime) {
        // The first two restricting cases look only at employments with a start date, so a record
        // without one counts as no employment.
        switch (f.employment) {
        case klfempAll: break;
        case klfempWithAnyEmployment:
            where(QStringLiteral("exists (select 1 from employments eem where eem.storniert is null and "
                                 "eem.user_nr = u.user_nr and eem.date_start is not null)"));
            break;
        case klfempWithoutAnyEmployment:
            where(QStringLiteral("not exists (select 1 from employments eem where eem.storniert is null and "
                                 "eem.user_nr = u.user_nr and eem.date_start is not null)"));
            break;
        case klfempWithEmploymentValidToday:
            where(QStringLiteral("exists (select 1 from employments eem where eem.storniert is null and "
                                 "eem.user_nr = u.user_nr and (eem.date_end is null or eem.date_end >= :date))"));
            break;
        }
    }
    // 14. the checked keys: tokens that are no GUID are skipped
    if (f.optionsExt.contains(kloeuUseFilterGUIDS)) {
        // The last argument is the stem for the names of the bound keys; the values go in together
        // with the condition.
        const TKLSQLCondition keys = KLKeyListCondition(QStringLiteral("u.user_nr"), f.filterGUIDS, QStringLiteral("ukey"));
        where(keys.condition);
        out.params.append(keys.params);
    }
    // 15. visibility
    TKLUserVisibilityInput vis = s.visibility;
    // Works on a copy of the session's settings and completes it with what depends on this filter.
    // The alias has to be the one the statement gives to the users table.
    vis.filterWorkgroup_nr = f.workgroup_nr;
    vis.worktimeUse = f.usageMode == klumWorktime;
    vis.withVacationrequestSupervisor = f.optionsExt.contains(kloeuShowUsersWhenVacationrequestSupervisor);
    vis.userAlias = QStringLiteral("u");
    if (!vis.today.isValid())
        vis.today = s.today;
    // An empty condition means that visibility restricts nothing, and then no values are bound
    // either.
    const TKLSQLCondition v = KLUserVisibilityCondition(vis);
    if (!v.condition.isEmpty()) {
        where(v.condition);
        for (const auto &p : v.params)
            out.params.append(p);
    }
    // 16. the host's own condition, in every visibility mode
    if (!f.filterSQL.trimmed().isEmpty())
        where(u'(' + f.filterSQL + u')');
    // 17. one employee
    if (!user_nr.isNull()) {
        // Only a null user_nr means the whole list. A value that was passed but is no GUID key
        // gives an empty result, not all employees.
        if (!bindKey(out, QStringLiteral("ukey"), user_nr))
            where(never);
        else
            where(QStringLiteral("u.user_nr = :ukey"));
    }
    // The order comes last, when all conditions are in the text.
    out.sql = KLDBSetOrderBy(sql, order);
    return out;
}

// ---- rows

namespace {

// The column names as keys, made once per literal (the rows are many).
const QString &columnKey(const char *name)
{
    // Keyed by the address of the name and not by its characters, which saves building a string
    // for each cell. Callers must therefore pass string literals; a reused buffer would return the
    // name it held first.
    thread_local QHash<const void *, QString> keys;
    auto it = keys.constFind(name);
    if (it == keys.constEnd())
        it = keys.insert(name, QString::fromLatin1(name));
    return *it;
}

} // namespace

// A row holds its cells in one of two ways: as a list with a shared map from column name to
// position, or as its own map of values. Null means that the column was not read, which differs
// from a column holding a database null. Names are matched exactly, so the lower-case names used
// here require lower-case keys, "hascti" for u.HasCTI.
const QVariant *TUserRow::find(const char *name) const
{
    if (columns) {
        // The positions belong to one column map and are dropped when the row is given another.
        // The test compares addresses, so a map must not change while rows use it.
        if (m_positionsOf != columns) {
            m_positions.clear();
            m_positionsOf = columns;
        }
        auto at = m_positions.constFind(name);
        if (at == m_positions.constEnd()) {
            const auto it = columns->constFind(columnKey(name));
            // A missing column is remembered as -1, so asking again does not search the map again.
            at = m_positions.insert(name, it == columns->constEnd() ? -1 : *it);
        }
        // A row with fewer cells than columns answers as if the column were missing.
        return *at < 0 || *at >= cells.size() ? nullptr : &cells[*at];
    }
    const auto it = values.constFind(columnKey(name));
    return it == values.constEnd() ? nullptr : &*it;
}

bool TUserRow::has(const char *name) const
{
    return find(name) != nullptr;
}

QString TUserRow::text(const char *name) const
{
    const QVariant *v = find(name);
    return v ? v->toString() : QString();
}

int TUserRow::integer(const char *name) const
{
    // A missing column reads as 0. Use find where 0 and "not read" have to be told apart.
    const QVariant *v = find(name);
    return v ? v->toInt() : 0;
}

double TUserRow::number(const char *name) const
{
    const QVariant *v = find(name);
    return v ? v->toDouble() : 0;
}

// Joins the names of the extensions that are on, without spaces: phone and Outlook give
// "Telefonie,Outlookmodul", none gives an empty text.
QString UsersExtensionsText(bool cti, bool reporting, bool outlook)
{
    QStringList parts;
    if (cti)
        parts << QStringLiteral("Telefonie");
    if (reporting)
        parts << QStringLiteral("Reporting");
    if (outlook)
        parts << QStringLiteral("Outlookmodul");
    return parts.join(u',');
}

// Gives the key that gathers rows under one node and the caption that the node shows. For most
// groupings both are the same text. Without grouping the result stays as constructed.
TUserGroupKey UsersGroupKey(TqvKLTreeUsersGroupBy groupby, const TUserRow &row, const TUserTreeSession &s)
{
    TUserGroupKey g;
    switch (groupby) {
    case klgbuNone: break;
    case klgbuAlphabet:
        // The first letter in upper case, so "meier" and "Meier" share the node "M". An empty last
        // name gives an empty key.
        g.key = row.text("lastname").left(1).toUpper();
        g.caption = g.key;
        break;
    case klgbuWorkgroup: {
        const QString name = row.text("groupname");
        g.nodetype = ntuWorkgroup;
        g.key = name.isEmpty() ? kNoWorkgroup : name;
        const QString wg = row.text("workgroup_nr").trimmed();
        // The caption falls back to the placeholder when either the key or the name is missing, so
        // a name alone is not enough. The key above looks only at the name and keeps it untrimmed.
        g.caption = (wg.isEmpty() || IsGUIDEmpty(wg) || name.trimmed().isEmpty()) ? kNoWorkgroup : name.trimmed();
        break;
    }
    case klgbuUsergroup:
        g.nodetype = ntuUsergroup;
        g.key = row.text("groupname");
        g.caption = g.key;
        break;
    case klgbuLoginmode:
        g.key = KLGetLoginmodetext(quint8(row.integer("loginmode")));
        g.caption = g.key;
        break;
    case klgbuSecuritylevel:
        g.key = KLGetSecuritytext(row.integer("securitylevel"));
        g.caption = g.key;
        break;
    case klgbuAccessmode:
        // The flag is true only if the session has both modules; the caption text depends on it,
        // and UsersCellText passes the same value so that node and cell agree.
        g.key = KLGetTimerecordingText(quint8(row.integer("accessmode")), s.worktimeModule && s.projecttimeModule);
        g.caption = g.key;
        break;
    case klgbuDepartment: {
        // "site » department"
        QString caption;
        KLAppendCaptionPart(row.text("sitename"), row.text("departmentname").trimmed(), caption);
        const QString dep = row.text("department_nr").trimmed();
        // The site may fill the caption even without a department, so the department key is tested
        // as well.
        if (dep.isEmpty() || IsGUIDEmpty(dep) || caption.trimmed().isEmpty())
            caption = kNoDepartment;
        g.key = caption;
        g.caption = caption;
        break;
    }
    case klgbuCompanysite: {
        const QString name = row.text("sitename").trimmed();
        const QString site = row.text("companysite_nr").trimmed();
        g.key = (site.isEmpty() || IsGUIDEmpty(site) || name.isEmpty()) ? kNoSite : name;
        g.caption = g.key;
        break;
    }
    }
    return g;
}

// Copies a row into a record. A column that was not read leaves its field as it was, so the record
// should be fresh or hold values worth keeping. The derived fields at the end need the copied ones
// and must stay last.
void UsersFillRecord(TUserRec &rec, const TUserRow &row)
{
    // one look-up per column: the rows are many
    const auto dt = [](const QVariant &v) {
        // A null date becomes TDateTime(0), which UsersCellText shows as blank.
        return v.isNull() ? TDateTime(0) : TDateTime::fromQDateTime(v.toDateTime());
    };
    rec.nodetype = ntuUser;
    rec.user_nr = row.text("user_nr").trimmed();
    if (const QVariant *v = row.find("active"))
        rec.Active = v->toInt() != 0;
    if (const QVariant *v = row.find("admin"))
        rec.admin = v->toInt() == 1;
    if (const QVariant *v = row.find("isloggedin"))
        rec.IsLoggedIn = v->toInt() == 1;
    if (const QVariant *v = row.find("lastlogin"))
        rec.LastLogin = dt(*v);
    if (const QVariant *v = row.find("persnr"))
        rec.persnr = v->toInt();
    if (const QVariant *v = row.find("shortcut"))
        rec.username = v->toString();
    if (const QVariant *v = row.find("firstname"))
        rec.firstname = v->toString();
    if (const QVariant *v = row.find("lastname"))
        rec.lastname = v->toString();
    if (const QVariant *v = row.find("nickname"))
        rec.nickname = v->toString();
    if (const QVariant *v = row.find("title"))
        rec.title = v->toString();
    if (const QVariant *v = row.find("securitylevel"))
        rec.SecurityLevel = v->toInt();
    // Limited to 0 to 4 before the cast, so a stray number in the database cannot become a value
    // outside that range: 7 becomes 4 and -1 becomes 0.
    if (const QVariant *v = row.find("loginmode"))
        rec.Loginmode = TKLLoginMode(qBound(0, v->toInt(), 4));
    if (const QVariant *v = row.find("accessmode")) {
        const int a = v->toInt();
        // A negative value is stored as 255, which is neither 0, 1 nor 2, so both time flags below
        // come out false.
        rec.Accessmode = quint8(a < 0 ? 255 : a);
    }
    if (const QVariant *v = row.find("applicationversion"))
        rec.applicationversion = v->toString();
    if (const QVariant *v = row.find("email"))
        rec.email = v->toString();
    if (const QVariant *v = row.find("costcenter"))
        rec.costcenter = v->toString();
    if (const QVariant *v = row.find("hoursday"))
        rec.HoursPerDay = float(v->toDouble());
    if (const QVariant *v = row.find("hoursdayplan"))
        rec.PlannedHoursPerDay = float(v->toDouble());
    if (const QVariant *v = row.find("daysweek"))
        rec.DaysPerWeek = float(v->toDouble());
    if (const QVariant *v = row.find("mainworkgroup_nr"))
        rec.MainWorkgroup_Nr = v->toString().trimmed();
    if (const QVariant *v = row.find("pricegroup_nr"))
        rec.pricegroup_nr = v->toString().trimmed();
    if (const QVariant *v = row.find("hascti"))
        rec.HasCTI = v->toInt() == 1;
    // The only flag here that a database null leaves unchanged; for the others a null reads as 0
    // and clears the flag.
    if (const QVariant *v = row.find("hasreporting"); v && !v->isNull())
        rec.HasReporting = v->toInt() == 1;
    if (const QVariant *v = row.find("hasoutlook"))
        rec.HasOutlook = v->toInt() == 1;
    if (const QVariant *v = row.find("cardnumber"))
        rec.cardnumber = v->toString();
    if (const QVariant *v = row.find("date_created"))
        rec.date_created = dt(*v);
    // Mode 0 grants both kinds of time recording, 1 only project time and 2 only work time.
    rec.HasWorktime = rec.Accessmode == 0 || rec.Accessmode == 2;
    rec.HasProjecttime = rec.Accessmode == 0 || rec.Accessmode == 1;
    rec.extensions = UsersExtensionsText(rec.HasCTI, rec.HasReporting, rec.HasOutlook);
}

// Gives the text of one cell. The builtin flag marks an account whose active state is shown as "-"
// instead of J or N. A column without a case, like any empty value, becomes a single space.
QString UsersCellText(const TUserRec &r, int c, bool builtin, const TUserTreeSession &s)
{
    const auto hours = [](float v) {
        // few distinct values over many rows: each is formatted once
        thread_local QHash<quint32, QString> texts;
        // The bit pattern serves as the key, so equal floats are found without comparing them as
        // numbers. The cache belongs to the thread and takes no more entries at 512, after which
        // new values are formatted each time.
        const quint32 bits = std::bit_cast<quint32>(v);
        auto it = texts.constFind(bits);
        if (it != texts.constEnd())
            return *it;
        const QString t = FormatFloat(QStringLiteral("0.00"), v);
        if (texts.size() < 512)
            texts.insert(bits, t);
        return t;
    };
    QString t;
    switch (c) {
    case uhcPersnr: t = r.persnr > 0 ? QString::number(r.persnr) : QString(); break;
    case uhcLastname: t = r.lastname; break;
    case uhcFirstname: t = r.firstname; break;
    case uhcUsername: t = r.username; break;
    case uhcAdmin: t = yes(r.admin); break;
    case uhcActive: t = builtin ? QStringLiteral("-") : (r.Active ? QStringLiteral("J") : QStringLiteral("N")); break;
    case uhcCostcenter: t = r.costcenter; break;
    case uhcIsLoggedIn: t = yes(r.IsLoggedIn); break;
    // A day count of 0 stands for no login, so no date is shown.
    case uhcLastLogin: t = r.LastLogin.days() == 0 ? QString() : FormatDateTime(QStringLiteral("ddddd hh:nn"), r.LastLogin); break;
    case uhcSecurityLevel: t = KLGetSecuritytext(r.SecurityLevel); break;
    case uhcLoginmode: t = KLGetLoginmodetext(quint8(r.Loginmode)); break;
    case uhcHoursPerDay: t = hours(r.HoursPerDay); break;
    case uhcPlannedHoursPerDay: t = hours(r.PlannedHoursPerDay); break;
    case uhcDaysPerWeek: t = hours(r.DaysPerWeek); break;
    case uhcEmail: t = r.email; break;
    // MainWorkgroupname is not set by UsersFillRecord, which copies only the key; it has to be
    // filled in before the cell is shown, or the cell reads "< ohne >".
    case uhcMainWorkgroup: t = r.MainWorkgroupname.isEmpty() ? QStringLiteral("< ohne >") : r.MainWorkgroupname; break;
    case uhcExtensions: t = r.extensions; break;
    case uhcApplicationVersion: t = r.applicationversion; break;
    case uhcTitle: t = r.title; break;
    case uhcNickname: t = r.nickname; break;
    case uhcDateCreated: t = r.date_created.days() == 0 ? QString() : DateToStr(r.date_created); break;
    case uhcPricegroup: t = r.pricegroupname; break;
    case uhcAccessmode: t = KLGetTimerecordingText(r.Accessmode, s.worktimeModule && s.projecttimeModule); break;
    case uhcCardnumber: t = r.cardnumber; break;
    default: break;
    }
    return blankIfEmpty(t);
}

// Returns a negative number, zero or a positive number in ascending order; the caller applies the
// sort direction. Texts compare by locale, flags as 0 and 1. A column without a case of its own
// compares by personnel number.
int UsersCompare(const TUserRec &a, const TUserRec &b, int c)
{
    const auto diff = [](double x, double y) { return int(x - y); };
    switch (c) {
    case uhcLastname: return CompareTextLocale(a.lastname, b.lastname);
    case uhcFirstname: return CompareTextLocale(a.firstname, b.firstname);
    case uhcUsername: return CompareTextLocale(a.username, b.username);
    case uhcCostcenter: return CompareTextLocale(a.costcenter, b.costcenter);
    case uhcEmail: return CompareTextLocale(a.email, b.email);
    case uhcMainWorkgroup: return CompareTextLocale(a.MainWorkgroupname, b.MainWorkgroupname);
    case uhcExtensions: return CompareTextLocale(a.extensions, b.extensions);
    case uhcApplicationVersion: return CompareTextLocale(a.applicationversion, b.applicationversion);
    case uhcPricegroup: return CompareTextLocale(a.pricegroupname, b.pricegroupname);
    case uhcCardnumber: return CompareTextLocale(a.cardnumber, b.cardnumber);
    case uhcAdmin: return int(a.admin) - int(b.admin);
    case uhcActive: return int(a.Active) - int(b.Active);
    case uhcLastLogin: return diff(a.LastLogin.days(), b.LastLogin.days());
    case uhcSecurityLevel: return a.SecurityLevel - b.SecurityLevel;
    case uhcLoginmode: return int(a.Loginmode) - int(b.Loginmode);
    case uhcHoursPerDay: return diff(a.HoursPerDay, b.HoursPerDay);
    case uhcPlannedHoursPerDay: return diff(a.PlannedHoursPerDay, b.PlannedHoursPerDay);
    case uhcDaysPerWeek: return diff(a.DaysPerWeek, b.DaysPerWeek);
    case uhcDateCreated: return diff(a.date_created.days(), b.date_created.days());
    case uhcAccessmode: return int(a.Accessmode) - int(b.Accessmode);
    default: return a.persnr - b.persnr;
    }
}

TUserCellLook UsersCellLook(const TUserRec &rec, int c, bool builtin, bool selected, bool adminHints,
                            bool workgroupModeActive)
{
    // Later rules override earlier ones, so their order is the priority: an inactive employee
    // starts out silver or grey, and a red warning then replaces that colour. Group nodes return
    // early and never get the marks of an employee.
    TUserCellLook look;
    const QColor navy(0, 0, 128), silver(0xC0, 0xC0, 0xC0), grey(0x80, 0x80, 0x80), red(255, 0, 0);
    switch (rec.nodetype) {
    case ntuWorkgroup:
    case ntuUsergroup:
    case ntuMastergroup:
        look.bold = true;
        look.color = navy;
        return look;
    case ntuAllUsers:
        look.bold = true;
        return look;
    case ntuUser: break;
    }
    // The darker grey is used on a selected row, the lighter silver elsewhere.
    if (!rec.Active || builtin)
        look.color = selected ? grey : silver;
    if (c == uhcLastLogin && rec.IsLoggedIn)
        look.bold = true;
    if (adminHints && (!rec.AssignedProjectsNotvisibleInWorkgroups.isEmpty()
                       || !rec.ProjectsInchargeWithoutUserproject.isEmpty()))
        look.color = red;
    // A missing main workgroup is marked in its own column and only while workgroups are in use.
    if (c == uhcMainWorkgroup && rec.MainWorkgroupname.isEmpty() && workgroupModeActive)
        look.color = red;
    return look;
}

QString UsersGroupCountText(const TUserRec &rec)
{
    // Only master groups show a count, for example "/ 12" for a totalcount of 12; other nodes get
    // an empty text.
    return rec.nodetype == ntuMastergroup ? QStringLiteral("/ %1").arg(rec.totalcount) : QString();
}

QString UsersGroupByCaption(TqvKLTreeUsersGroupBy groupby)
{
    // Indexed by the grouping's enum value without a range check, so a new grouping needs its name
    // here at the same position. The null entry stands for no grouping and gives the neutral
    // caption; a department grouping gives "G:Abteilung".
    static const char *const kNames[] = {nullptr,       "Alphabet",         "Hauptarbeitsgruppe",
                                         "Rechtegruppe", "Anmeldemodus",    "Sicherheitsstufe",
                                         "Zugriffsmodus", "Abteilung",      "Standort"};
    const char *name = kNames[int(groupby)];
    return name ? QStringLiteral("G:") + QString::fromUtf8(name) : QStringLiteral("Gruppierung");
}

QString UsersNodeHint(const TUserRec &rec, bool adminHints, const QString &versionmax)
{
    QString hint = rec.nodecomment;
    if (adminHints) {
        // The version message replaces the node's own comment, while the two project lists below
        // are appended to whatever the hint holds by then.
        if (CompareTextLocale(rec.applicationversion, versionmax) < 0)
            hint = QStringLiteral("Der Mitarbeiter hat nicht die neueste Programmversion installiert bzw. hat sich "
                                  "noch nicht mit der neuesten Version angemeldet.\r\nVorhanden Version %1.\r\n"
                                  "Benötigt Version %2.")
                       .arg(rec.applicationversion, versionmax);
        const auto append = [&hint](const QString &list, const QString &head) {
            if (list.isEmpty())
                return;
            // The list holds one project per line, so the count in the heading is the number of
            // lines that are not empty: "A\nB\n" gives 2.
            const int lines = int(list.split(u'\n', Qt::SkipEmptyParts).size());
            hint += QStringLiteral("\r\n\r\n") + head.arg(lines) + QStringLiteral("\r\n") + list;
        };
        append(rec.AssignedProjectsNotvisibleInWorkgroups,
               QStringLiteral("%1 Projektzuordnungen sind nicht im Sichtbarkeitsbereich der Arbeitsgruppen des "
                              "Mitarbeiters:"));
        append(rec.ProjectsInchargeWithoutUserproject,
               QStringLiteral("%1 Projektzuordnungen sind trotz Projektverantwortung nicht vorhanden:"));
    }
    // Long project lists are cut off at 1000 characters, without regard to line ends.
    return hint.left(1000);
}

TUserTreeSQL UsersPrintSQL(const TUserTreeFilter &f, const TUserTreeSession &s, const QStringList &selected)
{
    TUserTreeSQL out = UsersBuildSQL(f, s);
    // A selection of none or one prints the full list. From two on, the selection is added to the
    // list's own conditions, so it can only narrow what the filters and the visibility already let
    // through.
    if (selected.size() <= 1)
        return out;
    const TKLSQLCondition narrowed = KLKeyListCondition(QStringLiteral("u.user_nr"), selected, QStringLiteral("ulsel"));
    // The statement already ends with its order, so the condition has to go in ahead of that. The
    // stem "ulsel" keeps the names of these keys apart from those bound in UsersBuildSQL.
    out.sql = KLDBAddWhereCondition(out.sql, narrowed.condition);
    out.params += narrowed.params;
    return out;
}

// Reads the given employees by key alone, without the tree's filters or visibility conditions, and
// in a fixed order by name. The inner join leaves out an employee whose mainworkgroup_nr matches
// no workgroup.
TUserTreeSQL UsersExportSQL(const QStringList &keys)
{
    TUserTreeSQL out;
    const TKLSQLCondition listed = KLKeyListCondition(QStringLiteral("u.user_nr"), keys, QStringLiteral("xk"));
    out.params = listed.params;
    out.sql = QStringLiteral(
                  "select u.persnr, u.firstname, u.lastname, u.shortcut, u.nickname, u.title, u.email, "
                  "u.date_created, u.admin, u.active, u.costcenter, u.securitylevel, wg.groupname from users u, "
                  "workgroups wg where wg.workgroup_nr = u.mainworkgroup_nr and u.storniert is null and %1 "
                  "order by u.lastname, u.firstname")
                  .arg(listed.condition);
    return out;
}

QString UsersExportXMLText(const QStringList &keys)
{
    const TUserTreeSQL exportSql = UsersExportSQL(keys);
    QString sql = exportSql.sql;
    // Writes the bound values into the text as quoted literals, for a use that takes no
    // parameters. It goes through them from last to first: with numbered names, ":xk1" is also the
    // start of ":xk10", and replacing it first would break the longer name.
    for (auto it = exportSql.params.crbegin(); it != exportSql.params.crend(); ++it)
        sql.replace(u':' + it->first, u'\'' + it->second.toString() + u'\'');
    return sql;
}

} // namespace kl
