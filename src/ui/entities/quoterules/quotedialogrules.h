#pragma once
// The quote dialog without widgets: the defaults of a new quote, the
// recipient a client's quote goes to, the dates a chosen state fills, the
// checks before saving, the state and lock rules of the save, the enabling of
// the dialog's buttons and the save itself.
//
// The save runs in one transaction on the quote's connection: the number of
// a first save is taken from the quote series there (KLReserveNextQuotenumber
// joins it), then the quote row and its items are written; any failure rolls
// all of it back, so no quote stands with half its items and no number of the
// series is used up by a quote that was not stored. Every question comes
// before the transaction opens. Every value reaches its statement bound; keys
// pass the GUID test first.
//
// The dialog in ../quotes gathers the controls into the quote's record, calls
// these and shows what they answer.

#include "kl_datetime.h"
#include "klrecords_invoices.h"

#include <QList>
#include <QString>

#include <functional>

namespace kl {

class TKLADConnection;
class TKLItemChangedReceiver;
class TKLObjectQuoteDB;

// The settings section of the dialog (its form name).
inline constexpr char KLQuoteDialogSection[] = "TfrmQuoteEdit";

// The quote rights are those of the item list (quoteitemmodel.h).
inline constexpr char16_t KLRightReminderNew[] = u"{ADFE6B6D-580F-4163-9205-0553000B2920}"; // "Erinnerung anlegen"

// The values of quotes.state.
enum TKLQuoteState : int {
    klqsOffered = 0,     // "Angeboten"
    klqsAccepted = 1,    // "Angenommen"
    klqsDeclined = 2,    // "Abgelehnt"
    klqsFinished = 3,    // "Abgeschlossen"
    klqsInProgress = 4,  // "In Bearbeitung"
};

// The states in the order of the dialog's state list: 4, 0, 1, 2, 3.
QList<int> KLQuoteDialogStateOrder();

// ---- opening

// The contact a quote of the client goes to: the live contact of type 1,
// else the first live contact by type; with `withName` only contacts with a
// name count (the choice after the client was changed in the dialog). Empty
// for a client without one or a key that is no GUID text.
QString KLQuoteDialogRecipient(const QString &client_nr, bool withName, TKLADConnection *adc = nullptr);

// The client of an existing quote, else the client of the project; empty
// when neither names one.
QString KLQuoteDialogClientOf(const QString &quote_nr, const QString &project_nr, TKLADConnection *adc = nullptr);

// The client's VAT obligation ("hasvat", true when the client has no row or
// the column is empty).
bool KLQuoteDialogClientHasVAT(const QString &client_nr, TKLADConnection *adc = nullptr);

// The record of a new quote (start from the object's Clear): key, client,
// recipient and project as passed (an empty project the none key); the next
// quote number of the series (the series itself is left alone: the first
// save takes the number); dated today; the template of the setting
// quote_template; the default VAT rate; with a client its VAT obligation,
// payment terms and discount; the signed-in user as creator; state
// "In Bearbeitung".
void KLQuoteDialogInitNew(TKLQuoteData &r, const QString &quote_nr, const QString &client_nr,
                          const QString &contact_nr, const QString &project_nr, TKLADConnection *adc = nullptr);

// ---- change handling

// A state chosen in the list: "Angenommen" without an accepted date dates it
// today; "Abgelehnt" clears the accepted date.
void KLQuoteDialogStateChosen(TKLQuoteData &r, int state);

// ---- checks before saving

struct TKLQuoteSaveCheck {
    int check = 0;        // the failing check: 1 client, 2 recipient, 3 number taken, 4 text not storable; 0 passed
    QString focus;        // the control to focus (its name in the dialog)
    QString caption;      // of the information box
    QString message;
    bool passed() const { return check == 0; }
};

// The checks of the record as the controls hold it; templates need none of
// the first three. A number another live quote uses is refused; the quote's
// own number is no conflict. Texts a server cannot keep (characters beyond
// the BMP on MariaDB) are refused before anything is written; `extraTexts`
// are further texts that go with the save (the items').
TKLQuoteSaveCheck KLQuoteDialogCheckSave(const TKLQuoteData &r, const QStringList &extraTexts = {},
                                         TKLADConnection *adc = nullptr);

// ---- state and lock rules of the save

// What the save changes before the write, against the quote as stored
// (`stored`: the object's fields_unmodified):
// - the first print date of a quote not locked before locks it;
// - a quote offered before that goes into any other state but
//   "In Bearbeitung" is locked;
// - a state other than the stored one sets the dates: "Angeboten" clears the
//   accepted and declined dates; "Angenommen" dates the acceptance today and
//   clears the declined date; "Abgelehnt" clears the accepted date, dates the
//   refusal today and clears the reminder date; "Abgeschlossen" clears the
//   declined and reminder dates and locks; "In Bearbeitung" clears the
//   declined date.
void KLQuoteDialogApplySaveRules(TKLQuoteData &r, const TKLQuoteData &stored, TDateTime today);

// The subject an empty subject takes: the first row's text without the
// two-character sequences "\r" (the tree passes its first item's text).
QString KLQuoteDialogSubjectFromItem(const QString &itemText);

// ---- enabling

struct TKLQuoteDialogStatusInput {
    bool rightEdit = false;        // "Angebot bearbeiten"
    bool isTemplate = false;
    bool locked = false;           // the lock button is down
    bool modified = false;         // the dialog or the item list differs from the stored quote
    int itemRows = 0;              // rows of the item list
    int state = klqsInProgress;
    QString quotenumber;
    TDateTime quotedate;
    QString quotename;
    TDateTime date_reminder;
    TDateTime date_printed;
    TDateTime date_accepted;
    TDateTime today;
};

struct TKLQuoteDialogStatus {
    bool headEnabled = false;            // the controls of the main panel
    bool itemsReadOnly = true;           // the item list
    bool okEnabled = false;              // "&Speichern && Schließen"
    bool saveEnabled = false;            // the save-only button
    bool lockEnabled = false;
    bool convertToInvoiceEnabled = false;  // "Rechnung erzeugen"
    bool convertToProjectEnabled = false;  // "Projektstruktur erzeugen"
    bool reminderEnabled = false;
    bool reminderOverdue = false;        // "Erinnern ab" and "Angenom. am" painted red
    QString lockHint;                    // "Angebot ist Schreibgeschützt" / "... nicht ..."
};

TKLQuoteDialogStatus KLQuoteDialogStatus(const TKLQuoteDialogStatusInput &in);

// The header title: `title` without a lock ending and without " (*)", then
// " - (Angebot ist Schreibgeschützt)" when locked and " (*)" when modified.
QString KLQuoteDialogTitle(const QString &title, bool locked, bool modified);

// The help page of the dialog on its page (0 the items, 1 and 2 the texts
// before and after the item block, 3 the user fields): "quote_new.htm" for a
// quote never saved, else "quote_edit.htm", the text and field pages their own.
QString KLQuoteDialogHelpTopic(int page, bool neverSaved);

// ---- the save

struct TKLQuoteSaveRequest {
    void *owner = nullptr;              // the dialog (none in headless code)
    // The number the new quote was given from the series; a first save of a
    // quote that still carries it takes its number from the series.
    QString proposedNumber;
    // The first row's text of the item list when that row is an item (empty
    // otherwise); an empty subject takes it.
    QString firstItemText;
    // Texts that are saved with the quote besides its record (the items').
    QStringList extraTexts;
    // Writes the items for the quote key on the connection, inside the save's
    // transaction; false when an item could not be written.
    std::function<bool(TKLADConnection &adc, const QString &quote_nr)> postItems;
    // After a successful save of a quote that is no template: writes the
    // reminder with the object text "[number] date subject (client)".
    std::function<void(const QString &objectText)> writeReminder;
    // The list left out of the broadcast (the dialog's item list).
    const TKLItemChangedReceiver *sender = nullptr;
};

struct TKLQuoteSaveResult {
    bool ok = false;
    bool refused = false;            // no right "Angebot bearbeiten"
    TKLQuoteSaveCheck check;         // a failed check (shown through the notifier)
    bool numberTaken = false;        // the number came from the series
    bool written = false;            // the transaction was committed
    int writeResult = 0;             // the quote write's result (0: success)
    bool itemsFailed = false;        // the items could not be written (all rolled back)
};

// The reminder's object text: "[%s] %s %s (%s)" with number, quote date
// (short date), subject and the client's display name.
QString KLQuoteDialogReminderText(const TKLQuoteData &r, TKLADConnection *adc = nullptr);

// Saves the quote whose record holds the controls' values. The checks first
// (a failure shows its information box and ends the save, nothing written);
// then, in one transaction: the number of a first save, the state and lock
// rules, the quote row and its items. On success the snapshot is taken
// again, the reminder written and the quote broadcast (klitQuote,
// klicsUpdateAndKeepSelection). On failure the record is as it was before
// the call (so the dialog keeps every input and stays modified) and nothing
// is stored.
TKLQuoteSaveResult KLQuoteDialogSave(TKLObjectQuoteDB &quote, const TKLQuoteSaveRequest &request);

} // namespace kl
