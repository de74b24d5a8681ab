#pragma once
// The SELECT of the project list: the projects of table projects with their
// main project, client and project type (and, where the view needs them, the
// users' assignments, contacts and users), narrowed by the options, masters
// and filters of a TKLProjectsFilter and by what the signed-in user may see,
// ordered for the grouping first and the sort column second, since the nodes
// open a new group or client whenever the key changes between rows.
//
// Every value that comes from the user reaches the server as a bound
// parameter: the searched words (their "*" read as a wildcard, a typed "%" or
// "_" still a wildcard, everything else literal), every key (only keys that
// pass the GUID test; the others are skipped or match nothing), the security
// level and the days. The SQL text holds nothing but our own words, except
// the extra condition FilterSQL, which the program itself sets.

#include "kladquery.h"
#include "projecttreetypes.h"

#include <QString>

#include <functional>

namespace kl {

// Who reads and what the installation offers.
struct TKLProjectsSession {
    QString userNr;
    bool builtInUser = false;        // one of the two built-in users: no security-level conditions
    int securityLevel = 0;
    bool singleUser = false;
    bool useProjectAssignments = false;
    bool workgroupModeActive = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    QString userWorkgroup_Nr;        // the user's (main) workgroup
    bool pricetablesActive = false;
    // Names of users come from the user cache when the nodes are built, so no
    // users table is joined; off, the name columns are read with the rows.
    bool useUsernameCache = true;
    // rights
    bool allProjects = false;        // "Alle Projekte des Unternehmens sehen"
    bool workgroupProjects = false;  // "Alle Projekte der zugewiesenen Arbeitsgruppen sehen"
    bool inChargeProjects = false;   // "Projektleiter/Verantwortlicher sieht alle Projekte unter seiner Verantwortung"
    bool workgroupLeader = false;    // either of the two workgroup-leader rights
    bool viewContacts = false;       // "Kontakte anzeigen"
    bool viewWorkgroups = false;     // "Arbeitsgruppen anzeigen"
    // The built-in state is in use (the state cache).
    std::function<bool(int state)> stateActive;
    // The condition of the rows a workgroup leader sees, for the alias, its key
    // column, the user and the master workgroup (empty: none).
    std::function<QString(const QString &alias, const QString &column, const QString &userNr,
                          const QString &workgroupNr)>
        leaderCondition;
    TDateTime today = 0;             // the day the periods are counted from
    int databaseType = kldbtUnknown;
};

// The session of the signed-in user on the main connection, today from the clock.
TKLProjectsSession KLCurrentProjectsSession();

struct TKLProjectsStatement {
    QString sql;
    TKLBoundValues params;
    bool assignmentForm = false;     // one row per project and assigned user
};

// The filter as the statement reads it: showing only cancelled projects
// clears the master user; "[" is removed from the search text.
void KLPrepareProjectsFilter(TKLProjectsFilter &filter);

// Whether the rows come one per project and assigned user.
bool KLProjectsAssignmentForm(const TKLProjectsFilter &filter, const TKLProjectsSession &session);

// The ORDER BY list: the grouping's columns, then the sort column's (followed
// by " asc" or " desc"); of two parts one of which holds the other only the
// holding one stays.
QString KLProjectsSQLSortOrder(const TKLProjectsFilter &filter, const TKLProjectsSession &session);

// The statement of the whole list, or with a project key of that one project
// (keeping every other condition; a key that is no GUID reads no row). The
// filter is read as KLPrepareProjectsFilter leaves it. A search text with both
// "UND" and "ODER" shows the notice and reads without that search.
TKLProjectsStatement KLBuildProjectsSQL(const TKLProjectsFilter &filter, const TKLProjectsSession &session,
                                        const QString &project_nr = QString());

// The first day of the period of "time entries since" counted from today
// (0 for klftsAll and for the free range).
TDateTime KLProjectsLastTimestampDay(TqvKLFilterLastTimestampAfter filter, TDateTime today);

} // namespace kl
