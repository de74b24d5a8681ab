#pragma once
// The SELECT of the client list: the clients of table clients (in the
// workgroup variant with their workgroup's name, with column 17 shown with
// their main contact, grouped by category once per category), narrowed by
// the filters of a TKLClientsFilter and by what the signed-in user may see,
// ordered for the grouping first and the header's sort column second, since
// the nodes open a new group whenever the group key changes between rows.
//
// Every value that comes from the user reaches the server as a bound
// parameter: the search text (matched literally, quotes, braces and
// wildcards included; "*" turned into "%" where the list asks for it), the
// client number, every key (only the entries of a ";" list that pass the GUID
// test), the dates, the currency and the security level.

#include "clienttreetypes.h"
#include "dbparams.h"
#include "kladquery.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// Who reads and what the installation offers.
struct TKLClientsSession {
    QString userNr;                   // the signed-in user
    bool builtInUser = false;         // one of the built-in administrators: no security-level condition
    int securityLevel = 0;
    bool singleUser = false;
    bool workgroupModeActive = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    QString userWorkgroup_Nr;         // the user's main workgroup
    bool useProjectAssignments = false; // system setting UseProjectAssignments
    bool priceTablesModule = false;
    int systemCurrency = 0;           // system setting currency_lcid
    // the four visibility rights
    bool visibleAll = false;
    bool visibleWorkgroup = false;
    bool visibleInChargeOfProject = false;
    bool visibleLeaderOfUsers = false;
    // The workgroup conditions on clients (GetWorkgroupFilterClients and
    // GetWorkgroupFilterLeaderClients of the rights filters); unset: none.
    std::function<QString(const QString &alias, const QString &userNr, const QString &workgroupNr)>
        workgroupClientsCondition;
    std::function<QString(const QString &alias, const QString &userNr, const QString &workgroupNr)>
        leaderClientsCondition;
    // The own country and area code for the phone search's dialable forms.
    QString countryCode;
    QString areaCode;
    TDateTime now = 0;                // from the clock
    int databaseType = kldbtUnknown;
};

// The session of the signed-in user on the main connection, now from the clock.
TKLClientsSession KLCurrentClientsSession();

struct TKLClientsStatement {
    QString sql;
    TKLBoundValues params;
    // The search text mixes "UND" and "ODER": no search condition was added
    // (the notifier was told).
    bool searchRefused = false;
};

// The workgroup variant of the statement: the workgroup mode is active and
// WorkgroupMode is 1 or 2.
bool KLClientsWorkgroupVariant(const TKLClientsSession &session);
// The grouping in effect: by workgroup only in the workgroup variant, else none.
TqvKLTreeClientsGroupBy KLClientsEffectiveGroupBy(TqvKLTreeClientsGroupBy groupBy, const TKLClientsSession &session);

// The ORDER BY list for the grouping and the header's sort column.
QString KLClientsSQLSortOrder(const TKLClientsFilter &filter, const TKLClientsSession &session);

// The condition of a state filter (empty for klfsclAll), its month bound.
QString KLClientsFilterStateCondition(TqvKLTreeClientsFilterState state, const TKLClientsSession &session,
                                      TKLBoundValues &params);

// The statement of the whole list, or with a client key of that one client
// (keeping every other condition; a key that is no GUID reads no row).
TKLClientsStatement KLBuildClientsSQL(const TKLClientsFilter &filter, const TKLClientsSession &session,
                                      const QString &client_nr = QString());

// Whether the statement can be sent: on MySQL/MariaDB a bound text beyond
// the BMP is refused by the server, so such a search reads nothing instead.
bool KLClientsStatementSendable(const TKLClientsStatement &statement, int databaseType);

// The exists-condition on "c" that the client has a live project (with
// UseProjectAssignments: a live assignment to one); the contact list takes it too.
QString KLClientsProjectsAssignedCondition(const TKLClientsSession &session);
// The five forms a typed phone number is looked for in cti_phone: as typed,
// international, with and without the own area code, and national.
QStringList KLClientsPhoneSearchForms(const QString &text, const TKLClientsSession &session);

// The client number of FilterClientId: the text as a whole number, 0 when it is none.
int KLClientsFilterClientNumber(const QString &text);

// The statement of a choice of client categories, in the parts a SQL combo box
// takes: the active live categories by name, with the name, the key and the
// column of the category icon (117).
QStringList KLClientCategoryChoiceSQL();

} // namespace kl
