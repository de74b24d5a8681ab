#pragma once
// The SELECT of the notes list: the live notes with their creator, client,
// category, task, project, main project and project type (inner joins: a
// note without a link points to the none rows), narrowed by the filters and
// masters of a TKLNoteListFilter and by what the signed-in user may see,
// ordered for the grouping first and the header's sort column second, since
// the nodes open a new group whenever the group key changes between rows.
//
// Every value from outside reaches the server as a bound parameter: the
// subject and text searches (matched literally, quotes, backslashes and
// wildcards included), the dates and every key (only the entries of a ";"
// list that pass the GUID test; a master or a single key that is no GUID
// matches no row).

#include "dbparams.h"
#include "kladquery.h"
#include "notelisttypes.h"

#include <QString>

#include <functional>

namespace kl {

// Who reads and what the installation offers.
struct TKLNoteListSession {
    QString userNr;
    bool singleUser = false;         // a single-user installation: no creator filter
    bool workgroupModeActive = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    QString userWorkgroup_Nr;
    // the visibility rights of the list
    bool visibleAll = false;
    bool visibleWorkgroup = false;
    bool visibleInChargeOfProject = false;
    bool visibleLeaderUsers = false;
    bool visibleLeaderProjects = false;
    // The workgroup conditions of the rights filters (unset: none): the
    // creator shares a workgroup with the user; the projects of the
    // workgroups the user leads.
    std::function<QString(const QString &userAlias, const QString &userNr, const QString &workgroupNr)>
        usersExistsCondition;
    std::function<QString(const QString &userAlias, const QString &projectAlias, const QString &userNr,
                          const QString &workgroupNr)>
        userProjectsCondition;
    TDateTime today = 0;             // from the clock
    int databaseType = kldbtUnknown;
    int maxFilterProjects = 0;
};

// The session of the signed-in user on the main connection.
TKLNoteListSession KLCurrentNoteListSession();

struct TKLNoteListStatement {
    QString sql;
    TKLBoundValues params;
};

// The ORDER BY list for the grouping and the header's sort column.
QString KLNoteListSQLSortOrder(const TKLNoteListFilter &filter, int databaseType = kldbtUnknown);

// The date range the statement reads: the filter's bounds recomputed from
// FilterDate (kept for klfdDateUserdefined), both cut to whole days.
void KLNoteListDateRange(TKLNoteListFilter &filter, TDateTime today);

// The statement of the whole list, or with a note key of that one note
// (keeping every other condition; a key that is no GUID reads no row). The
// date bounds are taken as they stand (KLNoteListDateRange first).
TKLNoteListStatement KLBuildNoteListSQL(const TKLNoteListFilter &filter, const TKLNoteListSession &session,
                                        const QString &note_nr = QString());
// The statement restricted to the given notes (the print of several
// selected notes); unchanged for an empty list.
TKLNoteListStatement KLNoteListRestrictToNotes(const TKLNoteListStatement &statement, const QStringList &note_nrs);

// Whether the list has a filter the user set: a search, a from or till
// date, or a date filter other than all (categories and creators do not count).
bool KLNoteListHasFilter(const TKLNoteListFilter &filter);

// Whether a master key is set that the list can read for.
bool KLNoteListMasterKeySet(const TKLNoteListFilter &filter);

} // namespace kl
