#pragma once
// The SELECT of a client's contact details: the live contacts with their
// client's name, remark and number, narrowed by the master client, the client
// number or reference, one search field and the card filters, ordered by
// client and the grouping; the printed list reads the same rows ordered by
// client name first. A row of the statement read into plain values.
//
// Every value from outside reaches the server as a bound parameter: the
// search text (matched literally, quotes and wildcards included), the client
// number and reference, and the keys (which must pass the GUID test: a key
// that is no GUID reads no row).

#include "clientsquery.h"
#include "dbparams.h"
#include "kladquery.h"
#include "klincludes.h"
#include "treerecords_clients.h"

#include <QString>

#include <functional>
#include <vector>

namespace kl {

// The grouping of the contact details (scoped: the contact list has a
// grouping of its own with a "none" of the same name).
enum class TqvKLTreeContactsGroupBy : quint8 { klgbctNone, klgbctDescription, klgbctContactType };
// The card and gift filter.
enum TqvKLTreeContactsFilterState : quint8 { klfsctAll, klfsctBirthdayCard, klfsctChristmasCard, klfsctChristmasGift };
KL_DECLARE_ENUM_COUNT(TqvKLTreeContactsFilterState, klfsctChristmasGift)

struct TKLContactDetailsFilter {
    QString MasterClient_Nr;
    QString FilterText;
    TqvKLTreeContactsSearchfield FilterSearchField = klsfctContactname;
    QString FilterClientId;       // client number or reference; before FilterText
    TqvKLTreeContactsFilterState FilterState = klfsctAll;
    TqvKLTreeContactsGroupBy GroupBy = TqvKLTreeContactsGroupBy::klgbctNone;
    // Without a master client: every client's contacts (else none at all).
    bool DisplayDataWithoutMaster = false;
};

// The master client is a key, or the list reads without one.
bool KLContactDetailsCanRead(const TKLContactDetailsFilter &filter);

// The ORDER BY list of the grouping.
QString KLContactDetailsSortOrder(TqvKLTreeContactsGroupBy groupBy);

// The statement of the list, or with a contact key of that contact only (a key
// that is no GUID reads no row). forPrint orders by client name first.
TKLClientsStatement KLBuildContactDetailsSQL(const TKLContactDetailsFilter &filter, const TKLClientsSession &session,
                                             const QString &contact_nr = QString(), bool forPrint = false);

// A row of the statement as the nodes and the print take it.
struct TKLContactDetailsRow {
    TContactRec rec;              // the contact's columns as the record keeps them (not yet composed)
    QString comment;              // column comment
    bool zipNull = true;
    bool countryNull = true;
    bool email1Null = true;
    bool email2Null = true;
    bool textualNull = true;
    bool hasClientnameaddress = false;
    bool hasState = false;
    bool hasGift = false;
    int clientid = 0;
    QString clientinfo;           // the client's remark
};

// The rows from the query's current one to its end; progress after each row
// (false stops there).
std::vector<TKLContactDetailsRow> KLReadContactDetailsRows(TKLADQuery &query,
                                                           const std::function<bool(int rowsRead)> &progress = {});

// The soft delete of one contact not deleted yet, stamped with the signed-in
// user and now; false without a query for a key that is no GUID, and after a
// database error (shown by the database layer).
bool KLContactDetailsDeleteInDB(const QString &contact_nr);

} // namespace kl
