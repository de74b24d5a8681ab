#pragma once
// The SELECT of the call log: the live calls of table ctilog with their
// employee, client, contact, project and main project (inner joins: a call
// without a link points to the none rows), narrowed by the filters and
// masters of a TKLCallLogFilter and by what the signed-in user may see,
// ordered for the grouping first and the header's sort column second, since
// the nodes open a new group whenever the group key changes between rows.
//
// Every value from outside reaches the server as a bound parameter: the
// search text (matched literally, quotes and wildcards included, in its
// dialable forms), the dates, the security level and every key (only the
// entries of a ";" list that pass the GUID test; a master or a single key that
// is no GUID matches no row). The writes of the list (the cancellation, the
// comment, the project and client a call is assigned to) follow.

#include "calllogtypes.h"
#include "dbparams.h"
#include "kladquery.h"

#include <QString>

#include <functional>

namespace kl {

// Who reads and what the installation offers.
struct TKLCallLogSession {
    QString userNr;
    bool builtInUser = false;        // one of the two built-in users: no security-level conditions
    int securityLevel = 0;
    bool workgroupModeActive = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    QString userWorkgroup_Nr;        // the signed-in user's main workgroup
    // the visibility rights of the list
    bool visibleAll = false;
    bool visibleWorkgroup = false;
    bool visibleInChargeOfProject = false;
    bool visibleLeaderUsers = false;
    bool visibleLeaderProjects = false;
    // The workgroup conditions (GetWorkgroupFilterUsersProjects and
    // GetWorkgroupFilterUserProjects of the rights filters); unset: none.
    std::function<QString(const QString &userAlias, const QString &projectAlias, const QString &userNr,
                          const QString &workgroupNr, const QString &userRight, const QString &projectRight)>
        usersProjectsCondition;
    std::function<QString(const QString &userAlias, const QString &projectAlias, const QString &userNr,
                          const QString &workgroupNr)>
        userProjectsCondition;
    // the own country and area code for the dialable forms of the search
    QString countryCode;
    QString areaCode;
    TDateTime today = 0;             // from the clock
    int databaseType = kldbtUnknown;
    int maxFilterProjects = 0;
};

// The session of the signed-in user on the main connection.
TKLCallLogSession KLCurrentCallLogSession();

struct TKLCallLogStatement {
    QString sql;
    TKLBoundValues params;
};

// The ORDER BY list for the grouping and the header's sort column.
QString KLCallLogSQLSortOrder(const TKLCallLogFilter &filter);

// The date range the statement reads: the filter's bounds recomputed from
// FilterDate (kept for klfdDateUserdefined), both cut to whole days.
void KLCallLogDateRange(TKLCallLogFilter &filter, TDateTime today);

// The statement of the whole list, or with a call key of that one call
// (keeping every other condition; a key that is no GUID reads no row). The
// date bounds are taken as they stand (KLCallLogDateRange first).
TKLCallLogStatement KLBuildCallLogSQL(const TKLCallLogFilter &filter, const TKLCallLogSession &session,
                                      const QString &ctilog_nr = QString());
// The statement restricted to the given calls (the print of several
// selected calls); unchanged for an empty list.
TKLCallLogStatement KLCallLogRestrictToCalls(const TKLCallLogStatement &statement, const QStringList &ctilog_nrs);

// ---- writes (main connection; false without a statement for a key that is
// no GUID, and after a database error, shown by the database layer)

// Cancels the call: storniert = now, lastchange = UTC now (only a live row).
bool KLCallLogDeleteInDB(const QString &ctilog_nr);
// Stores the comment (its first line) of the call.
bool KLCallLogUpdateComment(const QString &ctilog_nr, const QString &comment);
// The client of a project ("" when none or not found).
QString KLCallLogClientOfProject(const QString &project_nr);
// Assigns the call to the project and, when known, to its client, in one
// transaction with lastchange = UTC now.
bool KLCallLogAssignProject(const QString &ctilog_nr, const QString &client_nr, const QString &project_nr);

} // namespace kl
