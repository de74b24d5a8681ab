#pragma once
// The SELECT of the activity history list: the live entries of live projects
// with their project, main project, project type, client and user, narrowed
// by the masters and filters of a TKLHistoryListFilter, by whose entries the
// signed-in user may see and by his security level, ordered by the entry's
// date-time, main project and project, since the nodes open a new day and
// project whenever they change between rows. The export selects its columns
// for exactly the rows of that statement (a sub-select).
//
// Every value from outside reaches the server as a bound parameter: the text
// search (matched literally and without case, quotes, backslashes and
// wildcards included), the dates, the security level and every key (a master,
// a user filter or a single key that is no GUID matches no row).

#include "dbparams.h"
#include "historylisttypes.h"
#include "kladquery.h"

#include <QString>

#include <functional>

namespace kl {

// Who reads and what the installation offers.
struct TKLHistoryListSession {
    QString userNr;
    bool singleUser = false;
    bool isAdmin = false;              // a built-in administrative user: no security level
    int securityLevel = 0;
    // "Historie anderer Mitarbeiter sehen", or a right to see others' entries
    bool mayViewOthers = false;
    bool workgroupModeActive = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    QString userWorkgroup_Nr;
    // the visibility rights of the list
    bool visibleAll = false;
    bool visibleWorkgroup = false;
    bool visibleInChargeOfProject = false;
    bool visibleLeaderUsers = false;
    bool visibleLeaderProjects = false;
    // The workgroup conditions of the rights filters (unset: none).
    std::function<QString(const QString &userAlias, const QString &projectAlias, const QString &userNr,
                          const QString &workgroupNr)>
        usersProjectsCondition;
    std::function<QString(const QString &userAlias, const QString &projectAlias, const QString &userNr,
                          const QString &workgroupNr)>
        userProjectsCondition;
    bool clientsModule = true;         // the export's client columns
    TDateTime today = 0;               // from the clock
    int databaseType = kldbtUnknown;
    int maxFilterProjects = 0;
};

// The session of the signed-in user on the main connection.
TKLHistoryListSession KLCurrentHistoryListSession();

struct TKLHistoryListStatement {
    QString sql;
    TKLBoundValues params;
};

// The date range the statement reads: the bounds recomputed from FilterDate
// (kept for klfdDateUserdefined), both cut to whole days.
void KLHistoryListDateRange(TKLHistoryListFilter &filter, TDateTime today);

// The statement of the whole list, or with a history key of that one entry
// (keeping every other condition; a key that is no GUID reads no row). The
// date bounds are taken as they stand (KLHistoryListDateRange first).
TKLHistoryListStatement KLBuildHistoryListSQL(const TKLHistoryListFilter &filter,
                                              const TKLHistoryListSession &session,
                                              const QString &history_nr = QString());

// Whether a master key is set that the list can read for (the first token
// of the master is tested).
bool KLHistoryListMasterKeySet(const TKLHistoryListFilter &filter);

// The export's SELECT: every column of the entry, the client's number and
// name (clients module on), project, main project and their numbers and the
// user's name, for exactly the rows of the list's statement (its keys as a
// sub-select, its values bound again). A list statement without text gives
// a statement that reads no row.
TKLHistoryListStatement KLHistoryExportSQL(const TKLHistoryListStatement &list, const TKLHistoryListSession &session);

} // namespace kl
