#pragma once
// The SELECT of the time-entry evaluation ("Summierungen"): one row per time
// entry with its project, main project, client, task, user and project type,
// narrowed by the tree's filters and masters, by the signed-in user's
// security level and rights, and ordered by the grouping in force. The
// grouping list holds the entry's key, so the sums of a row cover one entry;
// the tree merges the rows into its report rows.
//
// Every value that comes from the user or the settings store reaches the
// server as a bound parameter: the searched words (their "*" read as "%", a
// typed "%" or "_" still a wildcard, everything else literal), every key (only
// the tokens of a ";" list that pass the GUID test; the others are skipped),
// the project states, the currency, the security level and the date bounds.

#include "kladquery.h"
#include "listsqlbuild.h"
#include "kl_datetime.h"
#include "reportingoptions.h"

#include <QString>

#include <Qt>

#include <functional>

namespace kl {

// The parts of the signed-in session and the installation the statement depends on.
struct TKLReportingSession {
    bool builtInUser = false;   // one of the two built-in users: no security-level conditions
    int securityLevel = 0;
    bool singleUser = false;
    bool pricetablesModule = false;
    bool bookingArchiveModule = false;
    int defaultCurrency = 0;    // the installation's currency (locale id)
    TDateTime today = 0;        // the day the fixed periods are counted from
    int databaseType = kldbtUnknown;
    // Only the open entries: ended and on no invoice item and no project item
    // (the open times of the item lists).
    bool openEntriesOnly = false;
};

// The session of the signed-in user on the main connection, today from the clock.
TKLReportingSession KLCurrentReportingSession();

// A statement with its values, and the day range it was built for (the
// period of the date filter counted from the session's day, cut to whole
// days; 0 for an open bound).
struct TKLReportingStatement {
    QString sql;
    TKLBoundValues params;
    TDateTime dateFrom = 0;
    TDateTime dateTill = 0;
};

// Whether the rows carry their day and times (a sum-up or grouping by day,
// week, month or year), and whether they carry the location.
bool KLReportingIsDateBased(const TKLReportingState &filter);
bool KLReportingHasLocation(const TKLReportingState &filter);

// The booking archive the filter names: its key when it is one, else empty
// (a stored value that is no key reads as no archive).
QString KLReportingBookingArchiveKey(const TKLReportingState &filter);

// The ORDER BY list: the columns of the grouping joined with "p.projectname"
// in the header's direction (dropped where the grouping holds it already).
QString KLReportingSQLSortOrder(TqvKLTreeReportingGroupBy groupBy, Qt::SortOrder direction);

// The statement of the whole evaluation, or with a project key of that
// project's entries alone (a key that is no GUID reads no row). A search
// text with both "UND" and "ODER" shows the notice and reads without that
// search.
TKLReportingStatement KLBuildReportingSQL(const TKLReportingState &filter, const TKLReportingSession &session,
                                          const QString &project_nr = QString());

// ---- pieces both trees' statements share

// "(" + one " (column = :prefixN) " per token of the ";" list that is a key,
// joined by " OR ", + ")"; `extra` may follow a key's comparison. Empty when
// no token is a key.
QString KLReportingKeyListCondition(TKLListSqlBuild &b, const QString &column, const QString &list,
                                    const QString &prefix,
                                    const std::function<QString(const QString &key)> &extra = {});
// The date-time the server compares with, to the second.
QDateTime KLReportingWholeSeconds(TDateTime value);
// The project-name filter: the name contained in the project's (and the main
// project's) name, or the number ("*" read as "%") matching.
void KLReportingProjectnameCondition(TKLListSqlBuild &b, const QString &name, bool withMainProject,
                                     const QString &prefix);
// Only archived projects (the option, or state 11 in the filter), else no archived project or main project.
void KLReportingArchivedCondition(TKLListSqlBuild &b, bool archivedOnly, const TFilterProjectStates &states);
// The project states of the filter: the active built-in ones, then the configurable ones.
void KLReportingStatesCondition(TKLListSqlBuild &b, const TFilterProjectStates &filterStatus, const QString &prefix);

// The time-entry state filter over entries "t" and projects "p" (nothing for all).
void KLReportingEntryStateCondition(TKLListSqlBuild &b, TqvKLTreeTimestampsFilterStatus state);
// The client's currency (null counts as the installation's), or the archived
// entry's with the booking-archive module; nothing for every currency or
// while prices come from price tables (tested row by row then).
void KLReportingCurrencyCondition(TKLListSqlBuild &b, int currency, const TKLReportingSession &session,
                                  const QString &prefix);

} // namespace kl
