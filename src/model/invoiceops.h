#pragma once
// What the invoice views change on an invoice without its edit dialog: the
// payment, the cancellation, the print date and the comment; and the order of
// the partial invoices of a chain (a first invoice, further partial invoices
// and a final invoice that all name the first one as predecessor; the partial
// invoices keep their place in `predecessor_orderpos`).
//
// Every key passes the GUID test before it reaches a statement; an absent key
// or a text that is no GUID key gives false without any statement. Statements
// run on the main connection; a failed statement shows the "Datenbankfehler"
// box and gives false. `owner` is the owner form of the dialogs (none in
// headless code).

#include "conversions.h"
#include "kl_datetime.h"

#include <QString>

namespace kl {

// Asks for the amount paid ("Rechnung bezahlt", "Betrag bezahlt", in the
// currency of `currencyLocale`), proposing the total rounded to cents; cancel
// gives false and changes nothing. When the amount is not above that rounded
// total the payment date is asked too ("Bezahlt am", proposing
// `proposedDate`). Then the amount and, when a date was entered, the payment
// date are stored together. True when they were stored.
bool SetInvoicePaymentReceived(void *owner, const QString &invoiceNr, int currencyLocale, TDateTime proposedDate,
                               Currency total);
// Clears the payment date and sets the amount paid to 0.
bool ClearInvoicePayment(void *owner, const QString &invoiceNr);
// Marks the invoice as cancelled today; with `ask` only after the question
// "Wollen Sie die Rechnung wirklich stornieren?" was answered yes.
bool CancelInvoice(void *owner, const QString &invoiceNr, bool ask);
// Clears the invoice's cancellation; with `ask` only after the question was
// answered yes.
bool UncancelInvoice(void *owner, const QString &invoiceNr, bool ask);
// Stores the print date (0: not printed).
bool SetInvoicePrinted(const QString &invoiceNr, TDateTime printDate);
// Stores the comment; true when the invoice's row was changed.
bool SetInvoiceComment(void *owner, const QString &invoiceNr, const QString &comment);

// True when a live final invoice (type 3) of the chain of `firstInvoiceNr`
// other than `invoiceNr` exists, dated on or before `date` when that is set.
bool HasFinalInvoice(const QString &firstInvoiceNr, const QString &invoiceNr, TDateTime date = 0);
// True when a live partial invoice (type 2) of the chain other than
// `invoiceNr` is at the position.
bool HasPartialInvoiceAtPosition(const QString &firstInvoiceNr, const QString &invoiceNr, int position);
// Swaps the invoice at `currentPosition` with the live partial invoice of the
// chain at `newPosition`: that one moves to `currentPosition`, the invoice to
// `newPosition`, both or neither. False, with nothing written, when no partial
// invoice is at `newPosition`.
bool SwapPartialInvoicePosition(const QString &firstInvoiceNr, const QString &invoiceNr, int currentPosition,
                                int newPosition);
// Moves the invoice from `fromPosition` to `toPosition` one place at a time
// (each step a swap with its neighbour), under the wait cursor. The first
// failed swap ends the move (the swaps before it stay); true when every swap
// succeeded.
bool MovePartialInvoice(const QString &firstInvoiceNr, const QString &invoiceNr, int fromPosition, int toPosition);

} // namespace kl
