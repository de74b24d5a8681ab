#pragma once
// The SELECT of the document list: the live documents with their category
// and creator, and either their object link (a list for one row of any
// table: an invoice's attachments) or their link to a client, project and
// task with the project's main project (inner joins: a link without client,
// project or task points to the none rows), narrowed by the masters and
// filters of a TKLDocumentListFilter and by what the signed-in user may see,
// ordered for the grouping first and the header's sort column second, since
// the nodes open a new group whenever the group key changes between rows.
//
// The object-link list applies the security level of the documents only:
// it joins no project, so the project, workgroup and projects conditions of
// the link list do not apply to it.
//
// Every value from outside reaches the server as a bound parameter: the
// search text (matched literally, quotes, backslashes and wildcards
// included), the document number, the dates, the table name and every key
// (a master or a single key that is no GUID matches no row).

#include "dbparams.h"
#include "documentlisttypes.h"
#include "kladquery.h"

#include <QString>

#include <functional>

namespace kl {

// Who reads and what the installation offers.
struct TKLDocumentListSession {
    QString userNr;
    int securityLevel = 0;
    bool adminUser = false;          // a built-in administrator: no security levels
    bool singleUser = false;         // a single-user installation: no creator filter
    bool workgroupModeActive = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    QString userWorkgroup_Nr;
    // the visibility rights of the list
    bool visibleAll = false;
    bool visibleWorkgroup = false;
    bool visibleInChargeOfProject = false;
    bool visibleLeaderProjects = false;
    // The workgroup conditions of the rights filters (unset: none): the
    // projects of the user's workgroups; the projects of the workgroups the
    // user leads.
    std::function<QString(const QString &projectAlias, const QString &userNr, const QString &workgroupNr)>
        usersProjectsCondition;
    std::function<QString(const QString &userAlias, const QString &projectAlias, const QString &userNr,
                          const QString &workgroupNr)>
        userProjectsCondition;
    TDateTime today = 0;             // from the clock
    int databaseType = kldbtUnknown;
};

// The session of the signed-in user on the main connection.
TKLDocumentListSession KLCurrentDocumentListSession();

struct TKLDocumentListStatement {
    QString sql;
    TKLBoundValues params;
};

// Whether the list reads object links (a master table is set).
bool KLDocumentListIsObjectLinkList(const TKLDocumentListFilter &filter);

// The grouping the list applies: the object-link list has no client,
// project or task to group by.
TqvKLTreeDocumentsGroupBy KLDocumentListGrouping(const TKLDocumentListFilter &filter);

// The ORDER BY list for the grouping and the header's sort column.
QString KLDocumentListSQLSortOrder(const TKLDocumentListFilter &filter);

// The date range the statement reads: the filter's bounds recomputed from
// FilterDate (kept for klfdDateUserdefined), both cut to whole days.
void KLDocumentListDateRange(TKLDocumentListFilter &filter, TDateTime today);

// Whether the file date is tested per node after reading instead of in the
// statement (the file date filter over all types or the link types, whose
// dates are the files').
bool KLDocumentListFileDateFilteredPerNode(const TKLDocumentListFilter &filter);

// The statement of the whole list, or with a document key of that one
// document (keeping every other condition; a key that is no GUID reads no
// row). The master table is applied and the date bounds taken as they stand
// (KLDocumentListDateRange first).
TKLDocumentListStatement KLBuildDocumentListSQL(const TKLDocumentListFilter &filter,
                                                const TKLDocumentListSession &session,
                                                const QString &document_nr = QString());

} // namespace kl
