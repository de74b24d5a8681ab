#pragma once
// One value of a related row by key (the client of a task, the main contact of
// a project, the currency of an invoice...), each over one fixed query, and the
// answers of the workgroup, activity, work-area and work-process caches.
//
// Keys reach the database as bound values. An empty, unset or invalid key
// gives the empty value of the result without touching the database; a
// missing row gives the empty value too. A database error shows the
// "Datenbankfehler" box and then reaches the caller.

#include "conversions.h"
#include "kl_hook.h"
#include "klfuncs_startup.h"

#include <QString>

#include <functional>

namespace kl {

class TKLADConnection;

// True when the key's first ";"-separated item is a GUID text (the test every
// key passes before it reaches a query).
bool KLIsValidLookupKey(const QString &key);

// ---- cache lookups

// Cached groupname of the workgroup; empty unless the workgroup mode is active,
// the installation is not single-user, the cache exists and the key is not empty.
QString KLGetWorkgroupnameCached(const QString &workgroupNr);
// Copy of the cached record into `rec` and true when found; `rec` unchanged otherwise.
bool KLGetActivity(const QString &activityNr, TKLActivityRec &rec);
bool KLGetWorkarea(const QString &workareaNr, TKLWorkareaRec &rec);
bool KLGetWorkprocess(const QString &workprocessNr, TKLWorkprocessRec &rec);
// The record's name; for a record whose key is empty or the none key: empty
// with emptyWhenNone, else "< Ohne Tätigkeit >" ("Ohne Arbeitsbereich",
// "Ohne Arbeitsgang").
QString KLGetActivityText(const TKLActivityRec &rec, bool emptyWhenNone);
QString KLGetWorkareaRecText(const TKLWorkareaRec &rec, bool emptyWhenNone);
QString KLGetWorkprocessRecText(const TKLWorkprocessRec &rec, bool emptyWhenNone);
// The text of the cached record; empty when the key is empty or not cached.
QString KLGetWorkareaText(const QString &workareaNr, bool emptyWhenNone);
QString KLGetWorkprocessText(const QString &workprocessNr, bool emptyWhenNone);

// ---- tasks, projects, invoices and quotes (connection: none = main)

QString KLTodoGetClient_Nr(const QString &todoNr, TKLADConnection *adc = nullptr);
QString KLTodoGetProject_Nr(const QString &todoNr, TKLADConnection *adc = nullptr);
QString KLGetClientNrFromProject(const QString &projectNr, TKLADConnection *adc = nullptr);
QString KLProjectGetParent_Nr(const QString &projectNr, TKLADConnection *adc = nullptr);
QString KLProjectGetProjectnumber(const QString &projectNr, TKLADConnection *adc = nullptr);
QString KLGetInvoicenumber(const QString &invoiceNr, TKLADConnection *adc = nullptr);
QString KLInvoiceitemGetInvoice_Nr(const QString &invoiceitemNr, TKLADConnection *adc = nullptr);
QString KLInvoiceGetClient_Nr(const QString &invoiceNr, TKLADConnection *adc = nullptr);
QString KLInvoiceGetProject_Nr(const QString &invoiceNr, TKLADConnection *adc = nullptr);
QString KLQuoteGetClient_Nr(const QString &quoteNr, TKLADConnection *adc = nullptr);
QString KLQuoteGetProject_Nr(const QString &quoteNr, TKLADConnection *adc = nullptr);
// The live time entries booked on the live items of the invoice; 0 for an invalid key.
int KLCountInvoiceTimes(const QString &invoiceNr, TKLADConnection *adc = nullptr);
// invoiceoutputtype of the invoice; 0 (kliotPrint) when missing.
int KLGetInvoiceOutputType(const QString &invoiceNr);

// ---- clients, contacts, projects and note categories (main connection)

QString KLClientGetMainContact_Nr(const QString &clientNr);
// The first live, active contact of the client with the contact type.
QString KLClientGetContactOfType_Nr(const QString &clientNr, int contactType);
QString KLContactGetClient_Nr(const QString &contactNr);
// The project number, trimmed; with brackets and a number "[number]".
QString KLGetProjectnumber(const QString &projectNr, bool brackets = false);
QString KLGetNotecategoryName(const QString &notecategoryNr);
// The colour of the note category; 0 when missing.
TColor KLGetNotecategoryColor(const QString &notecategoryNr);
// The project's main contact; when it has none, its parent project's (up the
// hierarchy; a cycle of parents ends the walk), then its client's main contact.
QString KLProjectGetMainContact_Nr(const QString &projectNr);

// ---- system values

QString KLGetCompanyQRIBAN();
QString KLGetCompanyIBAN();
// True when the main connection exists, is connected and its patch level is
// above 93 (KLIsPatchlevelAbove94 lives with the system settings).
bool KLIsPatchlevelAbove93();

// ---- currencies (Windows locale ids)

// The price-table services of the business layer that the currency lookups
// use. The business layer installs them at start-up; unset, no price table is
// found (currency -1, empty table key).
struct TKLPricetableLookupHooks {
    // Currency of the price table's version valid today; -1 when there is none.
    std::function<int(const QString &pricetableNr)> pricetableCurrency;
    // The project's price table key; with the hierarchy the main project's, the
    // client's and the system default's in turn; empty when there is none.
    std::function<QString(const QString &projectNr, bool hierarchy)> pricetableNrOfProject;
};
THookSlot<TKLPricetableLookupHooks> &KLPricetableLookupHooks();

// System currency, or for a valid client key while the clients module is on:
// the currency of the client's price table (price-table module on and a table
// set), else the client's currency_lcid (0 when the row is missing).
int KLGetClientCurrencyLcid(const QString &clientNr, TKLADConnection *adc = nullptr);
// System currency for an invalid key; 0 for a valid key without row; with rate
// source 4 (price table) and the module on the currency of the project's price
// table through its hierarchy when there is one, else the client's currency_lcid.
int KLGetProjectCurrencyLcid(const QString &projectNr, TKLADConnection *adc = nullptr);
// 0 unless the key is valid, the clients module is on and the row exists; the
// invoice's currency_lcid, when 0 the currency of its project (when set), else
// of its client.
int KLGetInvoiceCurrencyLcid(const QString &invoiceNr, TKLADConnection *adc = nullptr);
// The same for a quote.
int KLGetQuoteCurrencyLcid(const QString &quoteNr, TKLADConnection *adc = nullptr);

} // namespace kl
