#pragma once
// The SELECT of the quote list: the quotes of table quotes with their
// client, narrowed by the masters, the search text or quote number, the date
// range on the chosen date column, the state and template filters, by the
// security level of the quote's client and by the record-visibility mode,
// ordered for the grouping first and the header's sort column second (the
// nodes open a new group whenever the group key changes between rows).
//
// Every value that comes from the user reaches the server as a bound
// parameter: the search text (matched literally, quotes, braces and
// wildcards included), the quote number, every key (a key that is no GUID
// matches no row), the dates and the security level.

#include "quotelisttypes.h"

#include "dbparams.h"
#include "invoicelistquery.h"
#include "kladquery.h"

#include <QString>

namespace kl {

// Who reads and what the installation offers: the same as for the invoice
// list (the visibility flags from the quote list's visibility rights).
using TKLQuotesSession = TKLInvoicesSession;

// The session of the signed-in user on the main connection, now from the clock.
TKLQuotesSession KLCurrentQuotesSession();

using TKLQuotesStatement = TKLInvoicesStatement;

// The ORDER BY list: the group column, then the header's sort column.
QString KLQuotesSQLSortOrder(const TKLQuotesFilter &filter);

// The date range the statement applies: the period of FilterDate from the
// session's today (the entered range for klfdDateUserdefined), in whole days.
void KLQuotesDateRange(const TKLQuotesFilter &filter, const TKLQuotesSession &session, TDateTime &from,
                       TDateTime &till);

// The statement of the whole list, or with a quote key of that one quote
// (keeping every other condition; a key that is no GUID reads no row).
TKLQuotesStatement KLBuildQuotesSQL(const TKLQuotesFilter &filter, const TKLQuotesSession &session,
                                    const QString &quote_nr = QString());

} // namespace kl
