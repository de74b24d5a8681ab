#pragma once
// The SELECT of the time-entry list: the entries of table times with their
// user, project, main project, project type, client and task (and, for two
// groupings, project item or invoice item), narrowed by the masters and
// filters of a TKLTimestampsFilter and by what the signed-in user may see,
// ordered for the grouping in force.
//
// Every value that comes from the user reaches the server as a bound
// parameter: the searched words (their "*" read as "%", a typed "%" or "_"
// still a wildcard, everything else literal), every key (only the tokens of a
// ";" list that pass the GUID test; the others are skipped), the security
// level and the date bounds. The SQL text holds nothing but our own words.

#include "dbparams.h"
#include "kladquery.h"
#include "timestampsfilter.h"

#include <QString>

namespace kl {

// Who reads and what the installation offers: the parts of the signed-in
// session the statement and the grouping depend on.
struct TKLTimestampsSession {
    QString userNr;
    bool builtInUser = false;     // one of the two built-in users: no security-level conditions
    int securityLevel = 0;
    bool seesOthersTimes = false; // holds a right to see other users' entries (the user filter applies)
    bool singleUser = false;
    bool workareasModule = false;
    TDateTime today = 0;          // the day the fixed periods are counted from
    int databaseType = kldbtUnknown;
    int maxFilterProjects = 0;    // the program INI's limit of the project-key list (0: none)
};

// The session of the signed-in user on the main connection, today from the clock.
TKLTimestampsSession KLCurrentTimestampsSession();

// A statement with its values, and the date range it reads (the fixed periods
// computed from the session's day; 0 for an open bound).
struct TKLTimestampsStatement {
    QString sql;
    TKLBoundValues params;
    TDateTime dateFrom = 0;
    TDateTime dateTill = 0;
};

// The grouping in force: the work-area groupings read as none while the module is off.
TqvKLTreeTimestampsGroupBy KLTimestampsGroupBy(const TKLTimestampsFilter &filter,
                                               const TKLTimestampsSession &session);
// The user level is shown: asked for, several users, and the user filter
// empty or a list of at least two entries.
bool KLTimestampsCanGroupByUser(const TKLTimestampsFilter &filter, const TKLTimestampsSession &session);
// The ticket level is shown: asked for and the user level not.
bool KLTimestampsCanGroupByTicketnumber(const TKLTimestampsFilter &filter);

// The ORDER BY list of the grouping in force, its last column followed by
// " asc" or " desc".
QString KLTimestampsSQLSortOrder(const TKLTimestampsFilter &filter, const TKLTimestampsSession &session);

// The statement of the whole list, or with a times key of that one entry (a
// key that is no GUID reads no row). A search text with both "UND" and
// "ODER" shows the notice and reads without that search.
TKLTimestampsStatement KLBuildTimestampsSQL(const TKLTimestampsFilter &filter, const TKLTimestampsSession &session,
                                            const QString &times_nr = QString());

// A LIKE pattern of one searched word: "*" becomes "%%" (with
// starIsWildcard), a typed "%" or "_" stays a wildcard, the escape character
// itself is taken literally; with `contains` the whole is put between "%".
QString KLTimestampsSearchPattern(const QString &word, bool contains, bool starIsWildcard = true);

// Some filter narrows the list (search text, a date, project types, state).
bool KLTimestampsHasFilter(const TKLTimestampsFilter &filter);

} // namespace kl
