#pragma once
// The SELECT of the project items list: the items of table projectitems with
// their project, main project, client, unit, category, catalog item and
// employee, narrowed by the masters, filters and options of a
// TKLProjectItemsFilter and by what the signed-in user may see, ordered by
// the grouping first and the sort column second (the nodes open a new group
// whenever the key changes between rows); and the invoice lines of the items
// such a statement reads, joined on the statement's own tables and
// conditions, so a list of thousands of items never becomes a chain of
// thousands of ORs (which SQLite refuses beyond a depth of 1,000).
//
// Every value that comes from the user reaches the server as a bound
// parameter: the search text (searched inside the item name without regard
// to case, on every server), every key (only keys that pass the GUID test;
// the others are skipped or match nothing), the currency, the security level
// and the days. The SQL text holds nothing but our own words, except
// FilterProjectsSQL, which the program itself sets.

#include "kladquery.h"
#include "projectitemtypes.h"

#include <QString>

#include <functional>

namespace kl {

// Who reads and what the installation offers.
struct TKLProjectItemsSession {
    QString userNr;
    bool builtInUser = false;           // one of the built-in users: no security-level conditions
    int securityLevel = 0;
    bool singleUser = false;
    bool workgroupModeActive = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    QString currentWorkgroup_Nr;        // the user's workgroup (single-workgroup mode)
    // The list's five visibility rights (keys) and whether the user holds them.
    QString rightAllKey;
    QString rightWorkgroupKey;
    QString rightInChargeOfProjectKey;
    QString rightWorkgroupUsersKey;
    QString rightWorkgroupProjectsKey;
    bool rightAll = false;
    bool rightWorkgroup = false;
    bool rightInChargeOfProject = false;
    bool rightWorkgroupUsers = false;
    bool rightWorkgroupProjects = false;
    // The workgroup conditions of the rights filters (rightsfilters.h); tests
    // put their own in.
    std::function<QString(const QString &userAlias, const QString &projectAlias, const QString &userNr,
                          const QString &workgroupNr, const QString &userRight, const QString &projectRight)>
        workgroupUsersProjects;
    std::function<QString(const QString &userAlias, const QString &projectAlias, const QString &userNr,
                          const QString &workgroupNr)>
        workgroupLeader;
    int maxFilterProjects = 0;          // the program INI's limit of a project-key filter (0: none)
    TDateTime today = 0;                // the day the named periods are counted from
    int databaseType = kldbtUnknown;
};

// The session of the signed-in user on the main connection with the list's
// own visibility rights, today from the clock.
TKLProjectItemsSession KLCurrentProjectItemsSession();

struct TKLProjectItemsStatement {
    QString sql;
    TKLBoundValues params;
    // The period in force, whole days (0: open); the list keeps it as its
    // FilterDateFrom and FilterDateTill.
    TDateTime dateFrom = 0;
    TDateTime dateTill = 0;
};

// The ORDER BY list: the grouping's columns, the category (with the header's
// direction only when the list is sorted by it), then the sort column's with
// the header's direction; of two parts one of which holds the other only the
// holding one stays.
QString KLProjectItemsSQLSortOrder(const TKLProjectItemsFilter &filter);

// The statement of the whole list, or with an item key of that one item
// (keeping every other condition; a key that is no GUID reads no row).
TKLProjectItemsStatement KLBuildProjectItemsSQL(const TKLProjectItemsFilter &filter,
                                                const TKLProjectItemsSession &session,
                                                const QString &projectitem_nr = QString());

// The live invoice lines of the items the statement reads, with their
// invoice's key and date: columns projectitem_nr, itemdate, invoicedate and
// invoice_nr; the statement's values serve unchanged. Raises for a statement
// that KLBuildProjectItemsSQL did not make.
TKLProjectItemsStatement KLBuildProjectItemsInvoicedSQL(const TKLProjectItemsStatement &reading);

} // namespace kl
