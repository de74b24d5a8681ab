#pragma once
// The SELECT of the invoice list: the invoices of table invoices with their
// client and contact, narrowed by the masters, the search text or invoice
// number, the date range on the chosen date column, the state and template
// filters, by the security level of the invoice's client and by the
// record-visibility mode, ordered for the template sections and the grouping
// first and the header's sort column second (the nodes open a new group
// whenever the group key changes between rows).
//
// Paid means: a payment date and at least the amount due as printed
// received, in cents (the total before discount, less the discount, plus
// VAT, less the prepayment; the same rule as InvoiceStateOf). The state
// filters, the paid and due date fields all use one expression of it per
// server (KLInvoicePaidCondition).
//
// Every value that comes from the user reaches the server as a bound
// parameter: the search text (matched literally, quotes, braces and
// wildcards included), the invoice number, every key (a key that is no GUID
// matches no row), the dates, the user field number's text, the security level.

#include "invoicelisttypes.h"

#include "dbparams.h"
#include "kladquery.h"

#include <QString>

#include <functional>

namespace kl {

// Who reads and what the installation offers.
struct TKLInvoicesSession {
    QString userNr;                   // the signed-in user
    bool builtInUser = false;         // one of the built-in administrators: no security-level condition
    int securityLevel = 0;
    // the visibility rights (invoicetreerights::VisibleAll, VisibleWorkgroup)
    bool visibleAll = false;
    bool visibleWorkgroup = false;
    // The clients of the user's workgroups (GetWorkgroupFilterClients); unset: none.
    std::function<QString(const QString &alias, const QString &userNr, const QString &workgroupNr)>
        workgroupClientsCondition;
    TDateTime now = 0;                // from the clock; "today" of the due filters
    int databaseType = kldbtUnknown;  // the server the statement is for (unknown: the main connection's)
};

// The session of the signed-in user on the main connection, now from the clock.
TKLInvoicesSession KLCurrentInvoicesSession();

struct TKLInvoicesStatement {
    QString sql;
    TKLBoundValues params;
};

// The amount due as printed of the row "iv" in cents, as an SQL expression
// of the server type (dialect escapes already expanded where the server
// needs its own form).
QString KLInvoiceAmountDueCentsExpression(int databaseType, const QString &alias = QStringLiteral("iv"));
// "payment received in cents >= amount due in cents" of the row (without the
// payment date); the paid condition is this and "date_payed is not null".
QString KLInvoiceReceivedCoversDueCondition(int databaseType, const QString &alias = QStringLiteral("iv"));
// Paid: a payment date and the amount due received.
QString KLInvoicePaidCondition(int databaseType, const QString &alias = QStringLiteral("iv"));
// Not paid: no payment date or less than the amount due received.
QString KLInvoiceUnpaidCondition(int databaseType, const QString &alias = QStringLiteral("iv"));

// The ORDER BY list: "iv.istemplate desc", the group column, the base
// invoice number with GroupByPredecessor, then the header's sort column.
QString KLInvoicesSQLSortOrder(const TKLInvoicesFilter &filter);

// The date range the statement applies: the period of FilterDate from the
// session's today (the entered range for klfdDateUserdefined), in whole days.
void KLInvoicesDateRange(const TKLInvoicesFilter &filter, const TKLInvoicesSession &session, TDateTime &from,
                         TDateTime &till);

// The statement of the whole list, or with an invoice key of that one
// invoice (keeping every other condition; a key that is no GUID reads no row).
TKLInvoicesStatement KLBuildInvoicesSQL(const TKLInvoicesFilter &filter, const TKLInvoicesSession &session,
                                        const QString &invoice_nr = QString());

// Whether the statement can be sent: on MySQL/MariaDB a bound text beyond
// the BMP is refused by the server, so such a search reads nothing instead.
bool KLInvoicesStatementSendable(const TKLInvoicesStatement &statement, int databaseType);

} // namespace kl
