/*
 * Builds the WHERE text that limits a list to the users the current user may see, together with
 * the values of its bound parameters. KLUserVisibilityCondition collects parts from the mode and
 * the rights, some through the workgroup filters, and joins them with "and", so a further part
 * narrows the result and no part at all leaves the list unrestricted. KLKeyListCondition treats
 * empty input the opposite way and returns a condition that matches nothing. Text and params
 * belong together: the caller has to bind the returned values along with the condition.
 */
#include "uservisibility.h"

#include "guidkeys.h"
#include "rightsfilters.h"

#include <QDateTime>
#include <QStringList>

namespace kl {

namespace {

QString ownUser(const QString &alias)
{
    return QStringLiteral("(%1.user_nr = :kluser_nr)").arg(alias);
}

// The employment of the row's user is valid on the bound day.
QString validToday(const QString &em)
{
    // A null date_end counts as open-ended. The day is bound under two names, so whoever uses this
    // text must add both visdate and visdate2 to the params.
    return QStringLiteral("%1.date_start <= :visdate and (%1.date_end is null or %1.date_end >= :visdate2)").arg(em);
}

} // namespace

TKLSQLCondition KLUserVisibilityCondition(const TKLUserVisibilityInput &in)
{
    TKLSQLCondition out;
    QStringList parts;
    const QString u = in.userAlias;
    const bool anyRight = in.rightAll || in.rightWorkgroup || in.rightInChargeOfProject || in.rightWorkgroupLeaderUsers
        || in.rightSupervisor;
    const bool multi = in.workgroupMode == klwmMultiWorkgroup;

    if (in.workgroupModeActive) {
        if (in.mode == klvmWorkgroup && in.rightWorkgroup) {
            if (multi)
                parts << GetWorkgroupFilterUsersProjects(u, QString(), QString(), in.filterWorkgroup_nr,
                                                         in.workgroupLeaderUsersRight, in.workgroupLeaderProjectsRight);
            else if (in.workgroupMode == klwmSingleworkgroup && !in.mainWorkgroup_nr.isEmpty())
                parts << GetWorkgroupFilterUsersExists(u, QString(), in.mainWorkgroup_nr);
        } else if (multi && in.mode == klvmInChargeOfWorkgroup && in.rightWorkgroupLeaderUsers) {
            parts << (in.worktimeUse ? GetWorkgroupFilterMainWorkgroupUsers(u, QString(), in.filterWorkgroup_nr)
                                     : GetWorkgroupFilterLeaderUsers(u, QString(), in.filterWorkgroup_nr));
        } else if (!((in.mode == klvmInChargeOfProject && in.rightInChargeOfProject && in.withInChargeOfProjectClause)
                     || (in.mode == klvmInChargeOfEmployee && in.rightSupervisor)
                     || (in.mode == klvmAll && in.rightAll))) {
            // The modes excepted above get their own clause further down or, as klvmAll with its
            // right, need none; an own-user part beside them would be joined by "and" and cut the
            // list to the user's own row. klvmAll without rightAll does land here.
            parts << ownUser(u);
        }
    } else if (in.mode == klvmOwn || (in.signedIn && !anyRight)) {
        if (in.signedIn)
            parts << ownUser(u);
    }

    bool needsDate = false;
    if (in.mode == klvmInChargeOfProject && in.rightInChargeOfProject && in.withInChargeOfProjectClause) {
        // The left join keeps projects without a parent; where there is a parent, being in charge
        // of it is enough as well.
        parts << QStringLiteral(
                     "exists (select 1 from userprojects vup, projects vp left join projects vpp on "
                     "vpp.project_nr = vp.parent_project_nr where vup.storniert is null and vup.user_nr = %1.user_nr "
                     "and vp.project_nr = vup.project_nr and vp.storniert is null and (vp.user_nr = :kluser_nr "
                     "or vp.secondincharge_nr = :kluser_nr or vpp.user_nr = :kluser_nr or vpp.secondincharge_nr = :kluser_nr))")
                     .arg(u);
    }
    if (in.mode == klvmInChargeOfEmployee && in.rightSupervisor) {
        needsDate = true;
        // The outer bracket opened here stays open until the optional "or" clauses below are
        // appended, so they widen the supervisor part and not the whole condition.
        QString c = QStringLiteral(
                        "(exists (select 1 from employments vem where vem.storniert is null and vem.user_nr = "
                        "%1.user_nr and %2 and (vem.supervisor_nr = :kluser_nr or vem.supervisor2_nr = :kluser_nr)) "
                        "or exists (select 1 from employments vem, departments vdep where vem.storniert is null "
                        "and vem.user_nr = %1.user_nr and %2 and vdep.department_nr = vem.department_nr and "
                        "vdep.storniert is null and vdep.active = 1 and (vdep.supervisor_nr = :kluser_nr or "
                        "vdep.supervisor2_nr = :kluser_nr))")
                        .arg(u, validToday(QStringLiteral("vem")));
        if (in.withVacationrequestSupervisor)
            c += QStringLiteral(" or exists (select 1 from vacationrequests vvr where vvr.storniert is null and "
                                "vvr.user_nr = %1.user_nr and (vvr.supervisor_nr = :kluser_nr or "
                                "vvr.supervisor2_nr = :kluser_nr))")
                     .arg(u);
        // This clause refers to the outer query, which must therefore contain a table under that
        // alias.
        if (!in.vacationrequestAlias.isEmpty())
            c += QStringLiteral(" or (%1.supervisor_nr = :kluser_nr or %1.supervisor2_nr = :kluser_nr)")
                     .arg(in.vacationrequestAlias);
        c += u')';
        parts << c;
    }
    for (QString &p : parts)
        p = p.trimmed();
    parts.removeAll(QString());
    parts.removeAll(QStringLiteral("1=1"));
    // Each part gets its own brackets because parts may contain "or"; parts a and b give "(a) and
    // (b)".
    out.condition = parts.isEmpty() ? QString() : u'(' + parts.join(QStringLiteral(") and (")) + u')';
    // The values are added only when the text names them. Both clauses above share the two names,
    // so one pair is enough.
    if (needsDate) {
        const QDateTime day(in.today, QTime(0, 0));
        out.params.append({QStringLiteral("visdate"), day});
        out.params.append({QStringLiteral("visdate2"), day});
    }
    return out;
}

TKLSQLCondition KLKeyListCondition(const QString &column, const QStringList &keys, const QString &paramPrefix)
{
    TKLSQLCondition out;
    QStringList lists;
    QStringList names;
    const auto closeList = [&] {
        lists << QStringLiteral("%1 in (%2)").arg(column, names.join(QStringLiteral(", ")));
        names.clear();
    };
    for (const QString &token : keys) {
        const QString key = token.trimmed();
        if (!KLIsGuidKeyText(key))
            continue;
        // A full list is closed only when another valid key arrives, so exactly 500 keys give one
        // list and no empty second one; 501 keys give lists of 500 and 1.
        if (names.size() == KLMaxKeysPerInList)
            closeList();
        // The number comes from the params, not from the current list, so names stay unique across
        // lists: with prefix "k" the second list starts at ":k500".
        const QString name = paramPrefix + QString::number(out.params.size());
        names << u':' + name;
        out.params.append({name, key});
    }
    if (!names.isEmpty())
        closeList();
    if (lists.isEmpty())
        out.condition = QStringLiteral("(1 = 0)");
    else if (lists.size() == 1)
        out.condition = lists.first();
    else
        out.condition = u'(' + lists.join(QStringLiteral(" or ")) + u')';
    return out;
}

TKLSQLCondition KLKeyListCondition(const QString &column, const QString &keyList, const QString &paramPrefix)
{
    return KLKeyListCondition(column, keyList.split(u';', Qt::SkipEmptyParts), paramPrefix);
}

} // namespace kl
