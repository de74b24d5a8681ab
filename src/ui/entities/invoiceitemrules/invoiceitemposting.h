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
#include "invoiceitemlist.h"
#include "treerecords_clients.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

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
// A line that bills a project item: the item's entries stay with the item,
// the posting ties none to the line.
bool IsInvoiceProjectItemLine(const TInvoiceItemRec &line);

// What the posting writes.
struct TKLInvoiceItemsPosting {
    QString invoice_nr;                            // the invoice the new rows belong to
    QString user_nr;                               // creator of new rows (empty: the signed-in user)
    bool showVAT = true;                           // kloeiiShowVAT: else the rate is stored as 0
    QList<TInvoiceItemRec *> lines;                // the item lines in tree order (no comment lines)
    QHash<QString, TKLDateRangeTimesLink> links;   // by upper-case key: the billing-period dialog's links
    QHash<QString, QString> mergedInto;            // by upper-case key of a merged-away line: the target's key
    // The answer to the marking question when it was asked before
    // (PrepareInvoiceItemPosting); unset: the posting asks it itself.
    std::optional<bool> markBilledAnswer;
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
// The questions and messages of the posting alone, for a caller that opens
// its own transaction afterwards and posts inside it: the answer is kept in
// the posting, so the posting then asks nothing. False when the posting would
// stop (refused, with its message shown, or a read failed); nothing is written.
bool PrepareInvoiceItemPosting(TKLADConnection &adc, TKLInvoiceItemsPosting &posting);

// Cancels one stored item at once and releases its entries when it bills a
// period (in one transaction). False when the key fails its test or the row
// could be written.
bool DeleteInvoiceItemInDB(TKLADConnection &adc, const QString &invoiceitem_nr, bool billingLine);

// The release of a cancelled item's entries (inside the caller's transaction;
// raises the database's error): billed entries are open again, and no entry
// names the item any more.
void ReleaseInvoiceItemTimes(TKLADConnection &adc, const QString &invoiceitem_nr);

// ---- the list

// Posts the list's item lines for the invoice (empty: the master invoice)
// with the links and merge targets the list keeps. While an open-time
// preview is shown, and unless skipOpenTimesQuestion, the user is first asked
// whether to take it over (before anything is written); then the preview
// leaves the list whatever the answer. A preview is never written. On success the list is no longer modified
// and forgets the links; with cancelled rows the caller reads the list again.
TKLInvoiceItemsPostResult PostInvoiceItems(TKLInvoiceItemListModel &model, TKLADConnection &adc,
                                           const QString &invoice_nr = QString(),
                                           bool skipOpenTimesQuestion = false);
// The posting of the list's item lines for the invoice (empty: the master
// invoice), as PostInvoiceItems builds it; the lines point into the model.
TKLInvoiceItemsPosting InvoiceItemsPostingOf(TKLInvoiceItemListModel &model, const QString &invoice_nr = QString());
// After a successful posting of InvoiceItemsPostingOf: the list forgets its
// links and merge targets and is no longer modified.
void InvoiceItemsPosted(TKLInvoiceItemListModel &model);
// Cancels every line marked deleted that is stored, releases its entries
// and removes those lines from the list. False without a master invoice.
bool RemoveDeletedFromDB(TKLInvoiceItemListModel &model, TKLADConnection &adc);

// Move every selected item line before its previous line (first to last) or
// after a next line that is not selected (last to first); summary lines stay
// at the end. Renumbered, recalculated, modified; false when nothing moved.
bool MoveSelectedUp(TKLInvoiceItemListModel &model, const QStringList &selectedKeys);
bool MoveSelectedDown(TKLInvoiceItemListModel &model, const QStringList &selectedKeys);

// "Wollen Sie den Rechnungsposten ... wirklich löschen?" for the selected
// live item lines (empty when none).
QString InvoiceItemsDeleteQuestion(const TKLInvoiceItemListModel &model, const QStringList &selectedKeys);
// Marks them deleted (position 9999), asking first when `ask`; recalculated,
// modified. The root index to focus afterwards, -1 when nothing was deleted.
int DeleteSelected(TKLInvoiceItemListModel &model, const QStringList &selectedKeys, bool ask);

// A copy of the line with the new text directly after it (new key, not
// stored; no project item, position text or amount). Its root index, -1
// when the key names no line.
int DuplicateItem(TKLInvoiceItemListModel &model, const QString &invoiceitem_nr, const QString &newText);

// Merges the selected item lines into the first of them after the checks and
// the question. Billing periods add their minutes and amounts, the target's
// hourly price becomes the amount ÷ the merged hours, and the merged-away
// lines keep the target for posting; other lines as in the quotes. True when
// merged.
bool MergeSelected(TKLInvoiceItemListModel &model, const QStringList &selectedKeys);

} // namespace kl
