#pragma once
// Writing the lines of an invoice into table invoiceitems and tying the time
// entries they bill. Every question comes first, before anything is written:
// a line to be tied without client or project stops the posting with its
// message, and the entries of all lines to be tied are counted and the
// marking question is asked once. Then the rows, the cancellations and the
// ties run in one TKLTransaction (joining the caller's, e.g. the invoice
// dialog's save), with no question inside; a failure rolls everything back
// and the lines keep their state, so the list stays modified.
//
// What a line ties:
// - a line of a billing period or with minutes, not yet tied, its period's
//   entries (the billing-period dialog's own link when it gave one);
// - a new line of a billing-period project item, the item's entries;
// - a line merged into another: a stored one hands its entries on to the
//   target, one never stored ties its period's entries to the target.
// A cancelled line releases its entries: no invoice item, and billed ones
// are open again.

#include "daterangeitem.h"
#include "treerecords_clients.h"

#include <QHash>
#include <QList>
#include <QString>

namespace kl {

class TKLADConnection;

// Don't-ask-again key and texts of the questions and messages.
inline constexpr char16_t KLInvoicePostingMarkCaption[] = u"Zeitstempel abrechnen";
inline constexpr char16_t KLInvoicePostingNoLinkCaption[] = u"Zeitstempel als abgerechnet markieren";
QString KLInvoicePostingNoLinkMessage();
inline constexpr char16_t KLCatalogItemBillingPeriodKey[] = u"{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}";
inline constexpr char16_t KLInvoiceItemZeroKey[] = u"{00000000-0000-0000-0000-000000000000}";

// A line bills the entries of a period: the billing-period catalog item or minutes.
bool IsInvoiceBillingLine(const TInvoiceItemRec &line);
// A line of a billing-period project item.
bool IsInvoiceProjectItemBillingLine(const TInvoiceItemRec &line);

// What the posting writes.
struct TKLInvoiceItemsPosting {
    QString invoice_nr;                            // the invoice the new rows belong to
    QString user_nr;                               // creator of new rows (empty: the signed-in user)
    bool showVAT = true;                           // kloeiiShowVAT: else the rate is stored as 0
    QList<TInvoiceItemRec *> lines;                // the item lines in tree order (no comment lines)
    QHash<QString, TKLDateRangeTimesLink> links;   // by upper-case key: the billing-period dialog's links
    QHash<QString, QString> mergedInto;            // by upper-case key of a merged-away line: the target's key
};

struct TKLInvoiceItemsPostResult {
    bool ok = false;
    bool refused = false;      // stopped before any write (the message was shown)
    int written = 0;           // rows updated or inserted
    int cancelled = 0;         // rows cancelled (the list is to be read again)
    int tied = 0;              // time entries tied, moved or handed on
};

// Posts the lines. On success the tied lines have daterange_saved set;
// after a refusal or a failure nothing is written and the lines are as before.
TKLInvoiceItemsPostResult PostInvoiceItemLines(TKLADConnection &adc, TKLInvoiceItemsPosting &posting);

// Cancels one stored item at once and releases its entries when it bills a
// period (in one transaction). False when the key fails its test or the row
// could be written.
bool DeleteInvoiceItemInDB(TKLADConnection &adc, const QString &invoiceitem_nr, bool billingLine);

// The release of a cancelled item's entries (inside the caller's transaction;
// raises the database's error): billed entries are open again, and no entry
// names the item any more.
void ReleaseInvoiceItemTimes(TKLADConnection &adc, const QString &invoiceitem_nr);

} // namespace kl
