#pragma once
// The SELECT of the contact list: the live contacts of live clients with
// their client's name, number, comment and colour and the creator's name,
// narrowed by the filters of a TKLContactListFilter and by what the signed-in
// user may see, ordered for the grouping first and the header's sort column
// second, since the nodes open a new group whenever the group key changes
// between rows.
//
// Every value that comes from the user reaches the server as a bound
// parameter: the search text (matched literally, quotes and wildcards
// included), the client number and reference, the initial letter and every
// key (only a key that passes the GUID test; another matches no row).

#include "clientsquery.h"
#include "contactlisttypes.h"
#include "dbparams.h"
#include "kladquery.h"

#include <QString>

namespace kl {

struct TKLContactListStatement {
    QString sql;
    TKLBoundValues params;
};

// The ORDER BY list for the grouping and the header's sort column.
QString KLContactListSQLSortOrder(const TKLContactListFilter &filter);

// The condition of a status filter (empty for klfsctlAll).
QString KLContactListStatusCondition(TqvKLTreeContactListFilterStatus status);

// The statement of the whole list, or with a contact key of that one contact
// (keeping every other condition; a key that is no GUID reads no row).
TKLContactListStatement KLBuildContactListSQL(const TKLContactListFilter &filter, const TKLClientsSession &session,
                                              const QString &contact_nr = QString());

} // namespace kl
