/*
 * Decides which users' rows a list section shows by appending conditions to its select. A snapshot
 * of mode, user and rights is taken first. The statement then passes through three stages: the
 * workgroup branch, the owner restriction that this branch can switch off, and the project lead
 * condition. Passing the snapshot as an argument keeps the decision apart from the running system.
 */
#include "overviewvisibility.h"

#include "guidkeys.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "workgroupmode.h"

namespace kl {

TKLOverviewVisibilityFacts KLOverviewVisibilityFactsNow()
{
    TKLOverviewVisibilityFacts f;
    f.workgroupModeActive = IsWorkgroupModeActive();
    // Without a system configuration workgroupMode keeps its default klwmOff, so neither of the
    // two workgroup modes compared in the filter matches.
    if (const TSysConfiguration *sys = KLSysConfiguration())
        f.workgroupMode = sys->WorkgroupMode;
    f.userNr = KLCurrentUserNr();
    f.mainWorkgroupNr = KLCurrentUser().mainWorkgroupNr;
    // The user and the modes are copied once, but a right is asked anew at each call.
    f.hasRight = [](const QString &right) { return KLHasRight(right); };
    f.usersExists = [](const QString &a, const QString &u, const QString &w) {
        return GetWorkgroupFilterUsersExists(a, u, w);
    };
    f.projects = [](const QString &a, const QString &u, const QString &w) {
        return GetWorkgroupFilterProjects(a, u, w);
    };
    f.userProjects = [](const QString &ua, const QString &pa, const QString &u, const QString &w) {
        return GetWorkgroupFilterUserProjects(ua, pa, u, w);
    };
    return f;
}

QString AddOverviewVisibilityFilter(const QString &sql, const QString &userAlias, const QString &ownerColumn,
                                    TqvKLVisibilityMode mode, const TKLOverviewAreaRights &rights,
                                    const QString &workgroup, TKLBoundValues &params,
                                    const TKLOverviewVisibilityFacts &facts)
{
    // An unset hasRight counts as no right; calling an empty std::function would throw.
    const auto has = [&](const QString &right) { return facts.hasRight && facts.hasRight(right); };
    QString result = sql;
    const auto add = [&](const QString &condition) {
        if (!condition.trimmed().isEmpty())
            result = KLDBAddWhereCondition(result, condition);
    };
    // Stays true until a workgroup branch takes over. The owner restriction is then skipped,
    // because it would hide the colleagues' rows again.
    bool ownRows = true;
    if (facts.workgroupModeActive) {
        if (mode == klvmWorkgroup && has(rights.workgroup)) {
            if (facts.workgroupMode == klwmMultiWorkgroup) {
                if (facts.usersExists)
                    add(facts.usersExists(userAlias, facts.userNr, workgroup));
                if (facts.projects)
                    add(facts.projects(QStringLiteral("p"), facts.userNr, workgroup));
            } else if (facts.workgroupMode == klwmSingleworkgroup && !facts.mainWorkgroupNr.isEmpty()) {
                // A main workgroup that is no GUID text yields 1 = 0, so the section comes back
                // empty instead of unrestricted.
                if (KLIsGuidKeyText(facts.mainWorkgroupNr)) {
                    params.append({QStringLiteral("ov_wg"), facts.mainWorkgroupNr});
                    add(QStringLiteral("p.created_workgroup_nr = :ov_wg"));
                } else {
                    add(QStringLiteral("1 = 0"));
                }
            }
            ownRows = false;
        } else if (facts.workgroupMode == klwmMultiWorkgroup && mode == klvmInChargeOfWorkgroup
                   && (has(rights.leaderUsers) || has(rights.leaderProjects))) {
            // An empty alias stands for a missing right: with only leaderProjects the call gets an
            // empty string and "p".
            if (facts.userProjects)
                add(facts.userProjects(has(rights.leaderUsers) ? userAlias : QString(),
                                       has(rights.leaderProjects) ? QStringLiteral("p") : QString(), facts.userNr,
                                       workgroup));
            ownRows = false;
        }
    }
    if (ownRows && !ownerColumn.isEmpty()) {
        const bool anyRight = has(rights.all) || has(rights.workgroup) || has(rights.projectLead)
                              || has(rights.leaderUsers) || has(rights.leaderProjects);
        // klvmOwn restricts even a user holding all five rights. In the other modes one of the
        // five is enough to leave the owner condition out.
        if (mode == klvmOwn || !anyRight)
            add(ownerColumn + QStringLiteral(" = :kluser_nr"));
    }
    // Does not depend on ownRows. :kluser_nr is not added to params here, so whoever runs the
    // statement must supply it.
    if (mode == klvmInChargeOfProject && has(rights.projectLead))
        add(QStringLiteral("p.user_nr = :kluser_nr  or p.secondincharge_nr = :kluser_nr "));
    return result;
}

QString AddOverviewVisibilityFilter(const QString &sql, const QString &userAlias, const QString &ownerColumn,
                                    TqvKLVisibilityMode mode, const TKLOverviewAreaRights &rights,
                                    const QString &workgroup, TKLBoundValues &params)
{
    return AddOverviewVisibilityFilter(sql, userAlias, ownerColumn, mode, rights, workgroup, params,
                                       KLOverviewVisibilityFactsNow());
}

} // namespace kl
