#pragma once
// Number series of invoices and quotes (prefix, minimum digits and a counter in
// the system row), the next project and document numbers, and the tests whether
// a number or a project name is already used.
//
// The counters live in the columns invoice_next_number and quote_next_number of
// the system row that :klsystem_nr names. Looking at the next number
// (KLGetNextInvoicenumber) reserves nothing; a caller that is about to store an
// invoice or quote takes its number with KLReserveNextInvoicenumber
// (KLReserveNextQuotenumber), which moves the counter past the number inside one
// transaction that holds the system row's write lock, so two clients asking at
// once never get the same number. The uniqueness test on live numbers
// (KLInvoicenumberExists) stays the guard at saving time.
//
// Keys are tested with KLIsGuidKeyText before they reach SQL; every text from
// input or settings is bound as a parameter. Every routine takes an optional
// connection (none: the main connection), so worker threads can use their own.

#include "kl_datetime.h"

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;

// ---- series numbers

// prefix + counter in decimal, left-padded with zeros to `digits` (a longer
// counter is never cut): ("RE-", 17, 4) -> "RE-0017".
QString KLFormatSeriesNumber(const QString &prefix, qint64 counter, int digits);

// ---- invoices

// The first number at or after the stored counter that no live invoice has;
// writes nothing. Read errors of the counter reach the caller.
QString KLGetNextInvoicenumber(TKLADConnection *adc = nullptr);
// The counter value that gives KLGetNextInvoicenumber.
int KLGetNextInvoiceCounter(TKLADConnection *adc = nullptr);
// The stored counter (NULL and no system row read as 0). Errors reach the caller.
int KLReadInvoiceNextNumber(TKLADConnection *adc = nullptr);
// Stores the counter; false after a database error (shown in the error box).
bool KLWriteInvoiceNextNumber(int counter, TKLADConnection *adc = nullptr);
// Moves the stored counter to the first free number (the one
// KLGetNextInvoiceCounter gives), under the system row's lock; false after a
// database error (shown in the error box).
bool KLUpdateInvoiceNextNumber(TKLADConnection *adc = nullptr);
// Takes the next free invoice number for an invoice about to be stored: in one
// transaction on the connection, with the system row locked, the first number at
// or after the counter that no live invoice has; the counter is left pointing
// past it. Concurrent callers get different numbers. With `counter` the counter
// value of the number. Empty after a database error (shown in the error box;
// the counter is unchanged). Inside a transaction the caller already opened,
// the work joins it and the lock lasts until the caller ends it.
QString KLReserveNextInvoicenumber(int *counter = nullptr, TKLADConnection *adc = nullptr);
// True when a live invoice other than `excludeInvoiceNr` has the trimmed
// number; false for an empty number and on a database error (no message). An
// exclusion key that is no key text can name no invoice and leaves nothing out.
bool KLInvoicenumberExists(const QString &number, const QString &excludeInvoiceNr = QString(),
                           TKLADConnection *adc = nullptr);
// The live invoice's istemplate flag; false for an invalid key (no query) or a
// missing row. Errors reach the caller.
bool KLIsInvoiceTemplate(const QString &invoiceNr, TKLADConnection *adc = nullptr);
// Live invoices that are this invoice or name it as predecessor; 0 for an
// invalid key (no query). Errors reach the caller.
int KLCountInvoiceChain(const QString &invoiceNr, TKLADConnection *adc = nullptr);
// The same count limited to invoices dated on or before the day of `date`; 0
// for an invalid key or a zero date.
int KLCountInvoiceChainUpTo(const QString &invoiceNr, TDateTime date, TKLADConnection *adc = nullptr);
// Sets date_datev_upload of the invoice; false for an invalid key (no query) or
// after a database error (shown in the error box).
bool KLSetInvoiceDatevUploadDate(const QString &invoiceNr, TDateTime value, TKLADConnection *adc = nullptr);
// Marks the invoice printed: date_printed becomes the value, lastchange the
// current UTC time (both bound); false for an invalid key (no query) or after
// a database error (shown in the error box).
bool KLInvoiceSetPrinted(const QString &invoiceNr, TDateTime value, TKLADConnection *adc = nullptr);

// ---- quotes (the same on quote_prefix, quote_leading_zeros, quote_next_number,
// table quotes, column quotenumber)

QString KLGetNextQuotenumber(TKLADConnection *adc = nullptr);
int KLGetNextQuoteCounter(TKLADConnection *adc = nullptr);
int KLReadQuoteNextNumber(TKLADConnection *adc = nullptr);
bool KLWriteQuoteNextNumber(int counter, TKLADConnection *adc = nullptr);
bool KLUpdateQuoteNextNumber(TKLADConnection *adc = nullptr);
QString KLReserveNextQuotenumber(int *counter = nullptr, TKLADConnection *adc = nullptr);
bool KLQuotenumberExists(const QString &number, const QString &excludeQuoteNr = QString(),
                         TKLADConnection *adc = nullptr);
bool KLIsQuoteTemplate(const QString &quoteNr, TKLADConnection *adc = nullptr);

// ---- projects and documents

// The numeric maximum of the texts that are whole numbers (optional "-", then
// digits, nothing else) plus 1, as text of any length; "1" when there is none.
// ("7", "12", "A-3") -> "13".
QString KLNextWholeNumberText(const QStringList &values);
// KLNextWholeNumberText over the project numbers of the live projects. Errors
// reach the caller.
QString KLGetNextProjectnumber(TKLADConnection *adc = nullptr);
// The highest documentnumber + 1 over all rows of documents (cancelled rows
// count too), at least 1. Errors reach the caller.
int KLGetNextDocumentnumber(TKLADConnection *adc = nullptr);

// True when a live, not archived project of the client (empty key: the none
// key) has the name: among the children of `parentProjectNr` when that is set
// and differs from `projectNr`, else among the main projects; `projectNr`, when
// set, is left out. With `showMessage` a hit shows the error box "Eingabeprüfung".
// False for an invalid client key (no query) and on a database error (no
// message). Parent and project keys that are no key texts count as not set.
// `owner` is not used.
bool KLCheckProjectnameUnique(void *owner, const QString &projectName, const QString &clientNr,
                              const QString &parentProjectNr, const QString &projectNr, bool showMessage,
                              TKLADConnection *adc = nullptr);
// True when a live, not archived project other than `projectNr` has the number;
// false for an empty number and on a database error (no message). With
// `showMessage` a hit shows the error box "Eingabeprüfung".
bool KLCheckProjectnumberUnique(void *owner, const QString &projectNumber, const QString &projectNr,
                                bool showMessage, TKLADConnection *adc = nullptr);

} // namespace kl
