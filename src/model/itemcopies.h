#pragma once
// Copies of catalog items, project items, invoices and quotes, and the state
// of a quote. Each copy reads its source through its entity, gives it a new
// key, resets what starts fresh (creator, creation and change stamps,
// cancellation, numbers, print and payment dates), keeps the rest and writes
// it as a new row on the main connection, under the wait cursor. Invoices and
// quotes take their live items along.
//
// Every key passes the GUID test before it reaches a statement; an absent key
// or a text that is no GUID key gives the empty or false result without any
// statement. A source that cannot be read gives an empty key. Failures of the
// database layer raise.

#include <QString>

namespace kl {

class TKLADConnection;

// The number a new catalog item gets: the highest item number of all catalog
// items + 1, cancelled ones counting too; 1 when no item has a number. On
// adc (none: the main connection).
int KLNextCatalogItemNumber(TKLADConnection *adc = nullptr);

// The text a copy's name gets when no new name is given: the source name
// followed by " - Kopie".
QString KLCopyName(const QString &sourceName);

// A copy of the catalog item named `newName` (empty: the source name + " - Kopie")
// with the next item number (the highest of all catalog items + 1, 1 for none).
// The new key, or empty when nothing was written.
QString CopyCatalogItem(const QString &catalogitemNr, const QString &newName = QString());

// A copy of the project item, not billed, on the target project (empty: the
// source's project), named as CopyCatalogItem names. The new key, or empty.
QString CopyProjectItem(const QString &projectitemNr, const QString &targetProjectNr = QString(),
                        const QString &newName = QString());

// A copy of the invoice with its live items.
// - As template: a template without number, date, client, project or contact.
//   Otherwise: dated today with the next invoice number, which is taken (the
//   counter moves past it) before the invoice is written.
// - Every copy is unpaid, unprinted, not cancelled and not read-only; payment,
//   order, reference and period data start empty. Its due date keeps the
//   distance to the invoice date the source had (today + due - date); a source
//   without due date or invoice date gives a copy without due date.
// - As partial invoice: the next partial invoice (type 2) of the chain of
//   `predecessorInvoiceNr` (which must be set), at the chain's length + 1, with
//   the source's predecessor number (its own number when it has none) and the
//   source's name. Otherwise a standard invoice (type 0) without predecessor,
//   named `newName` (empty: the source name + " - Kopie"; an empty source name
//   stays empty).
// - The items are dated today and tied to no project item.
// The new key when the invoice and all its items were written; empty when the
// source cannot be read, a key is refused, or a write gave no row (what was
// written stays).
QString CopyInvoice(const QString &invoiceNr, const QString &newName = QString(), bool asPartial = false,
                    const QString &predecessorInvoiceNr = QString(), bool asTemplate = false);

// A copy of the quote with its live items, like CopyInvoice without partial
// invoices: a template, or dated today with the next quote number; acceptance,
// refusal, print, reminder, delivery and work dates start empty; the state is
// "In Bearbeitung" (4). The new key when the quote and all its items were
// written, else empty.
QString CopyQuote(const QString &quoteNr, const QString &newName = QString(), bool asTemplate = false);

// Sets the quote's state; a quote in state 3 ("Abgeschlossen") is read-only,
// any other state makes it editable. True when the statement ran.
bool SetQuoteState(const QString &quoteNr, int state);

} // namespace kl
