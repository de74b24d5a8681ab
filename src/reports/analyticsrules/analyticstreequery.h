#pragma once
// The two SELECTs of the project analysis ("Gewinn/Verlust"): the time
// entries (one row per entry with its project, main project, client, user,
// rates and, with the task-estimate option, its task) and the billable or
// not billable project items (with their project, client and the project's
// workgroup). Both leave out cancelled entries, items and projects, and are
// narrowed by the tree's filters and masters, the signed-in user's security
// level and what the visibility mode lets him see.
//
// Every value from the user or the settings store reaches the server bound:
// the searched words, every key (only tokens passing the GUID test; the rest
// are skipped), the states, the currency, the security level, the date
// bounds and the signed-in user.

#include "reportingquery.h"

#include <functional>

namespace kl {

// What the two statements ask of the session beside the time-entry tree's.
struct TKLReportingAnalyticsSession : TKLReportingSession {
    QString userNr;                      // the signed-in user
    bool projectItemsModule = false;     // the project items are read
    bool useProjectAssignments = false;  // the system's project assignments
    bool workgroupModeActive = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    QString mainWorkgroup_Nr;            // the user's main workgroup
    // the four visibility rights of the tree (all, workgroup, in charge of
    // project, in charge of the workgroup's users)
    bool rightAll = false;
    bool rightWorkgroup = false;
    bool rightInChargeOfProject = false;
    bool rightLeaderUsers = false;
    int maxFilterProjects = 0;           // the limit of a project-key filter (0: none)
    // The workgroup conditions of the rights filters (rightsfilters.h).
    std::function<QString(const QString &alias, const QString &userNr, const QString &workgroupNr)> workgroupProjects;
    std::function<QString(const QString &userAlias, const QString &projectAlias, const QString &userNr,
                          const QString &workgroupNr)>
        workgroupUserProjects;
};
// The signed-in user's session on the main connection, today from the clock.
TKLReportingAnalyticsSession KLCurrentReportingAnalyticsSession();

// The ORDER BY list of the time statement: client, main project, sub-project
// order and project, in the header's direction.
QString KLReportingAnalyticsSQLSortOrder(Qt::SortOrder direction);

// The time statement of the whole analysis, or with a project key of that
// project's entries (a key that is no GUID reads no row). The day range is
// that of the date filter counted from the session's day.
TKLReportingStatement KLBuildReportingAnalyticsSQL(const TKLReportingAnalyticsState &filter,
                                                   const TKLReportingAnalyticsSession &session,
                                                   const QString &project_nr = QString());
// The project-item statement, or with a key of that one project item.
TKLReportingStatement KLBuildReportingAnalyticsProjectItemsSQL(const TKLReportingAnalyticsState &filter,
                                                               const TKLReportingAnalyticsSession &session,
                                                               const QString &projectitem_nr = QString());

} // namespace kl
