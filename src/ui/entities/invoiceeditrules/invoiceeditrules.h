#pragma once
// The invoice dialog without widgets: what the opener presets, the defaults
// of a new invoice, the reactions of the invoice type and the prepayment
// button, the state of the dialog's controls, the checks before saving, the
// rules the save applies to the record and the save itself.
//
// The save asks every question before anything is written (the position
// move, the open times, the posting's marking question) and then writes, in
// one transaction on the invoice's connection, the number of a first save
// (KLReserveNextInvoicenumber joins it), the move in the down-payment chain,
// the invoice row and its items; a failure rolls all of it back, so no
// invoice stands without its items and no number of the series is used up.
// Every value reaches its statement bound; keys pass the GUID test first.
//
// The dialog in ../invoiceedit gathers the controls into the invoice's
// record, calls these and shows what they answer.

#include "invoiceitemcommands.h"
#include "kl_datetime.h"
#include "klrecords_invoices.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kl {

class TKLADConnection;
class TKLItemChangedReceiver;
class TKLInvoiceItemListModel;
class TKLObjectInvoiceDB;

// The settings section of the dialog (its form name).
inline constexpr char KLInvoiceEditSection[] = "TfrmInvoiceEdit";

// The rights the dialog asks (with "Rechnungen anzeigen", KLRightInvoicesView of
// the item commands).
inline constexpr char16_t KLRightInvoiceEdit[] = u"{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}";      // "Rechnung bearbeiten"
inline constexpr char16_t KLRightInvoiceReminderNew[] = u"{ADFE6B6D-580F-4163-9205-0553000B2920}"; // "Erinnerung anlegen"
inline constexpr char16_t KLRightInvoiceDocumentsView[] = u"{A9629BF8-3AEA-477A-A5A3-9D155CEA5080}";
inline constexpr char16_t KLRightInvoiceDocumentsEdit[] = u"{D40E1CB3-EF39-447C-AC39-C57903E91F0C}";
inline constexpr char16_t KLRightInvoiceClientsView[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";
inline constexpr char16_t KLRightInvoiceProjectView[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";

// The captions of the lists, in the order of TKLInvoicetype,
// TKLInvoiceOutputType, TKLXRechnungtype and TKLXRechnungversion.
QStringList KLInvoiceEditTypeTexts();        // "Standardrechnung" ...
QStringList KLInvoiceEditOutputTexts();      // "Druck bzw. PDF" ...
QStringList KLInvoiceEditXRechnungTypeTexts(); // "Schlussrechnung", "Teilrechnung"
QStringList KLInvoiceEditXRechnungVersionTexts(); // "1.2.2", "2.3.1", "3.0.2"

// ---- opening

// What the opener starts from, after the presets are settled.
struct TKLInvoiceEditPresets {
    bool isTemplate = false;
    QString client_nr;
    QString project_nr;   // empty for none (the none keys of id 0 and 1 too)
    QString contact_nr;   // the recipient preset (the project's main contact when it is a billing address)
};

// The template flag of the key; the client from the invoice, the quote or
// the project when none is given; the none keys as project cleared; the
// project's main contact as recipient when its type is 1 (billing address).
// Templates keep the given client and project.
TKLInvoiceEditPresets KLInvoiceEditResolvePresets(const QString &invoice_nr, const QString &client_nr,
                                                  const QString &project_nr, const QString &quote_nr,
                                                  TKLADConnection *adc = nullptr);

// The contact an invoice of the client goes to: the live active contact of
// type 1, else the first live active contact by type; with `withName` only
// contacts with a name count (after a change of the client in the dialog).
QString KLInvoiceEditRecipient(const QString &client_nr, bool withName, TKLADConnection *adc = nullptr);

// The record of a new invoice (start from the object's Clear): key, client,
// project (none: the none key) and recipient; the next free number (the
// counter is left alone); dated today, created now by the signed-in user;
// due after invoicereminder_days_level1 days when that is positive; template
// and VAT rate of the settings; with a client its VAT obligation, terms,
// discount and the due date of the terms; version 3.0.2; a new first
// down-payment invoice with position 1.
void KLInvoiceEditInitNew(TKLInvoiceData &r, const QString &invoice_nr, const QString &client_nr,
                          const QString &project_nr, const QString &contact_nr, bool newDownPayment,
                          TKLADConnection *adc = nullptr);

// A final invoice other than this one in the invoice's down-payment chain.
bool KLInvoiceEditHasFinalPartial(const TKLInvoiceData &r, TKLADConnection *adc = nullptr);

// A down-payment base an invoice of the client may continue.
struct TKLInvoiceEditBase {
    QString invoicenumber;
    QString invoice_nr;
};

// The live numbered first down-payment invoices of the client that no live
// final invoice of the client dated no later than the base closes (the
// invoice `self_nr` not counted as closing), by number. Empty without a
// client key.
QList<TKLInvoiceEditBase> KLInvoiceEditOpenBases(const QString &client_nr, const QString &self_nr,
                                                 TKLADConnection *adc = nullptr);

// The keys of the quote's live items, in their order.
QStringList KLInvoiceEditQuoteItemKeys(const QString &quote_nr, TKLADConnection *adc = nullptr);

// ---- change handling

// The invoice type chosen with the XRechnung type: type 3 makes the
// XRechnung type "Schlussrechnung"; "Teilrechnung" with type 0 or 3 makes the
// type 1.
void KLInvoiceEditTypeChosen(int &invoicetype, int &xrechnungtype);

// The predecessor fields as the type gives them (only while not locked):
// type 1 names the invoice itself at position 1; types 2 and 3 the chosen
// base (its number as given) at the chosen position (at least 1); type 0
// clears the base and keeps the position.
void KLInvoiceEditApplyChain(TKLInvoiceData &r, const QString &base_nr, const QString &base_number, int position);

// The prepayment button of a final invoice with a base and a client: the
// sum of the chain's down-payment totals. Unset when the list already
// subtracts them as lines (a live partial-payment line): the warning then
// goes through the notifier and nothing changes.
std::optional<TKLCurrency> KLInvoiceEditPrepaid(const TKLInvoiceData &r, bool listHasPartialPayments,
                                               TKLADConnection *adc = nullptr);
// The warning text of the prepayment button and its caption.
QString KLInvoiceEditPrepaidAlreadyListed();
QString KLInvoiceEditPrepaidCaption();

// Received amount and total compared as the dialog does: both rounded to
// cents, equal within 0.009.
bool KLInvoiceEditPaidInFull(TKLCurrency received, TKLCurrency total);
bool KLInvoiceEditPartlyPaid(TKLCurrency received, TKLCurrency total);

// ---- the e-invoice fields

// "Übernehmen": each empty field (a date: 0) of the e-invoice data filled
// from the invoice (number, dates, order and frame-contract number, service
// period), its project (number, name), client (Leitweg-ID), recipient (name,
// phone numbers, e-mail addresses) and the company settings (name, VAT id,
// IBAN, BIC).
void KLInvoiceEditFillERechnung(const TKLInvoiceData &r, TKLERechnungData &e, TKLADConnection *adc = nullptr);

// ---- the control state

struct TKLInvoiceEditStateInput {
    bool rightEdit = false;           // "Rechnung bearbeiten"
    bool rightReminder = false;       // "Erinnerung anlegen"
    bool rightDocuments = false;      // "Dokumente anzeigen" or "Dokumente bearbeiten"
    bool rightClients = false;        // "Kunden anzeigen"
    bool rightProjects = false;       // "Projekt anzeigen"
    bool moduleDMS = false;
    bool moduleReminders = false;
    bool eInvoiceFields = false;      // the e-invoice page is switched on
    bool isTemplate = false;
    bool locked = false;              // the lock button is down
    bool modified = false;
    bool hasFinalPartial = false;
    bool itemsEmpty = true;
    bool baseChosen = false;          // a base invoice is selected
    TKLCurrency itemsTotal;           // the list's total with discount and VAT
    TDateTime today;
    TKLInvoiceData r;                 // the record as gathered
};

struct TKLInvoiceEditState {
    bool mainEnabled = false;          // the controls of the main panel
    bool lockEnabled = false;
    bool lockVisible = true;
    bool templateLabelVisible = false;
    bool zuordnungVisible = true;
    bool recipientEnabled = true;
    bool headDatesEnabled = true;      // number, dates and recipient (editable while locked too)
    bool reminderVisible = true;
    bool reminderEnabled = false;
    bool printOnCloseVisible = true;
    bool predecessorVisible = false;   // base invoice and position
    bool predecessorEnabled = true;
    bool predecessorWarn = false;      // "Basisrechnung" in the warning colour
    bool loadFromPredecessorEnabled = false;
    bool loadFromPredecessorVisible = false;
    bool typePanelEnabled = true;      // the type combo
    bool typeLabelEnabled = true;      // "Art"
    bool xrechnungTypeVisible = false;
    bool xrechnungVersionVisible = false;
    bool referenceVisible = false;
    bool eInvoicePageVisible = false;
    bool attachmentsVisible = false;
    bool itemsReadOnly = true;
    bool notesReadOnly = true;
    bool clientOpenEnabled = false;
    bool projectOpenEnabled = false;
    bool contactOpenEnabled = false;
    bool templateEditEnabled = false;
    bool getPrepaidEnabled = false;
    bool markAsPaidEnabled = false;
    bool sendReminderEnabled = false;
    bool okEnabled = false;
    bool saveEnabled = false;
    bool dueOverdue = false;           // due and paid date in orange
    bool receivedShort = false;        // received amount in orange
    bool numberMissing = false;        // the mandatory fields not satisfied
    bool dateMissing = false;
    bool recipientMissing = false;
    bool clientMissing = false;
    QString lockHint;
};

TKLInvoiceEditState KLInvoiceEditControlState(const TKLInvoiceEditStateInput &in);

// The header title: `title` without its marks, then " - (Rechnung ist
// schreibgeschützt)" when locked and " (*)" when modified.
QString KLInvoiceEditTitle(const QString &title, bool locked, bool modified);

// ---- checks before saving

struct TKLInvoiceSaveCheck {
    int check = 0;        // 1 client, 2 recipient, 3 XRechnung type, 5 chain closed, 6 number taken; 0 passed
    QString focus;        // the control to focus
    QString caption;
    QString message;
    bool error = false;   // an error box (else an information)
    bool passed() const { return check == 0; }
};

// The checks of the record as the controls hold it (templates need none),
// in the dialog's order; the position question is KLInvoiceEditPositionQuestion.
TKLInvoiceSaveCheck KLInvoiceEditCheckSave(const TKLInvoiceData &r, TKLADConnection *adc = nullptr);

// The XRechnung check alone: the parameter of the message ("Schlusssrechnung"
// or "Teilrechnung"), empty when the types match or the output is no e-invoice.
QString KLInvoiceEditXRechnungMismatch(const TKLInvoiceData &r);

// The question when another live further down-payment invoice of the chain
// holds the record's position (empty when none does or the invoice is no
// further down-payment invoice or its position is unchanged).
QString KLInvoiceEditPositionQuestion(const TKLInvoiceData &r, int loadedPosition, TKLADConnection *adc = nullptr);

// ---- rules of the save

// The invoice row's totals from its item list, as the print, the invoice
// list and the e-invoice read them: the net before the discount, the net
// after discount and prepayment, and the VAT, all in cents.
void KLInvoiceEditTakeItemTotals(TKLInvoiceData &r, const TKLInvoiceItemListModel &items);

// The subject an empty subject takes: the first row's text without the
// two-character sequences "\r".
QString KLInvoiceEditSubjectFromItem(const QString &itemText);

// What the save changes on the record before it is written, against the
// state as loaded (`stored`): a print date or else a paid date that was
// empty and is set now locks an invoice that was not locked; then, with no
// paid date and a received amount above 0 covering the total, the paid date
// becomes today (that one does not lock).
void KLInvoiceEditApplySaveRules(TKLInvoiceData &r, const TKLInvoiceData &stored, TKLCurrency itemsTotal,
                                 TDateTime today);

// The reminder's object text: "[%s] %s %s (%s)" with number, invoice date
// (short date), subject and the client's display name.
QString KLInvoiceEditReminderText(const TKLInvoiceData &r, TKLADConnection *adc = nullptr);

// ---- the save

struct TKLInvoiceSaveRequest {
    void *owner = nullptr;
    // The number the new invoice was given; a first save of an invoice that
    // still carries it takes its number from the series.
    QString proposedNumber;
    QString firstItemText;
    TKLCurrency itemsTotal;
    // The position as loaded and the user's yes to the move (asked before).
    int loadedPosition = 1;
    bool movePosition = false;
    // Before the transaction: asks the posting's questions (false stops the
    // save). Inside it: writes the items for the key (false: roll back).
    std::function<bool(TKLADConnection &adc, const QString &invoice_nr)> prepareItems;
    std::function<bool(TKLADConnection &adc, const QString &invoice_nr)> postItems;
    // After a successful save that is no template: the reminder's text.
    std::function<void(const QString &objectText)> writeReminder;
    QString source_quote_nr;   // closed and locked after a successful save
    const TKLItemChangedReceiver *sender = nullptr;
};

struct TKLInvoiceSaveResult {
    bool ok = false;
    bool refused = false;           // no right "Rechnung bearbeiten"
    TKLInvoiceSaveCheck check;      // a failed check (shown through the notifier)
    bool positionDeclined = false;
    bool numberTaken = false;
    bool itemsFailed = false;
    int writeResult = 0;
};

// Saves the invoice whose record holds the controls' values: the checks (a
// failure shows its message, nothing written); the save rules; then the
// number, the move, the row and the items in one transaction. On success the
// stored state is taken again, the source quote closed, the reminder written
// and the invoice broadcast (klitInvoice, change state 4). On failure the
// record is as before the call and nothing is stored.
TKLInvoiceSaveResult KLInvoiceEditSave(TKLObjectInvoiceDB &invoice, const TKLInvoiceSaveRequest &request);

} // namespace kl
