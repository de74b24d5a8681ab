#pragma once
// What a list section of the overview shows of other users' rows: the
// restrictions of the visibility mode, the workgroups and the section's five
// area rights, added to the section's statement as further conditions.

#include "dbparams.h"
#include "kladquery.h"
#include "klincludes.h"

#include <QString>

#include <functional>

namespace kl {

// The five area rights of a section, in this order: see all of the company,
// see all of the own workgroups, project lead sees his projects' entries,
// workgroup leader sees his members' entries, workgroup leader sees his
// workgroup projects' entries.
struct TKLOverviewAreaRights {
    QString all, workgroup, projectLead, leaderUsers, leaderProjects;
};

// What the filter needs to know of the installation and the signed-in user;
// KLOverviewVisibilityFactsNow fills it from the running system.
struct TKLOverviewVisibilityFacts {
    bool workgroupModeActive = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    QString userNr;
    QString mainWorkgroupNr;
    std::function<bool(const QString &right)> hasRight;
    // The shared workgroup conditions (rightsfilters.h).
    std::function<QString(const QString &alias, const QString &user, const QString &workgroup)> usersExists;
    std::function<QString(const QString &alias, const QString &user, const QString &workgroup)> projects;
    std::function<QString(const QString &userAlias, const QString &projectAlias, const QString &user,
                          const QString &workgroup)>
        userProjects;
};
TKLOverviewVisibilityFacts KLOverviewVisibilityFactsNow();

// The statement with the restrictions: userAlias names the users table joined
// to the row's user, ownerColumn the row's owner (may be empty); "p" is the
// projects table of every section. A key the filter adds is bound into
// `params` (":ov_wg"). An empty workgroup means all of the user's.
QString AddOverviewVisibilityFilter(const QString &sql, const QString &userAlias, const QString &ownerColumn,
                                    TqvKLVisibilityMode mode, const TKLOverviewAreaRights &rights,
                                    const QString &workgroup, TKLBoundValues &params,
                                    const TKLOverviewVisibilityFacts &facts);
// The same with the facts of the running system.
QString AddOverviewVisibilityFilter(const QString &sql, const QString &userAlias, const QString &ownerColumn,
                                    TqvKLVisibilityMode mode, const TKLOverviewAreaRights &rights,
                                    const QString &workgroup, TKLBoundValues &params);

} // namespace kl
