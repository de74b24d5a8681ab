#pragma once
// The payment reminder dialog ("Zahlungserinnerung") without widgets: the
// proposal of a new reminder (level, fee, due date, template), the figures of
// its invoice, what the controls hold and how it goes into the reminder, the
// state of the controls after a change, the checks and the write of a save
// (the reminder and its invoice row in one transaction), the questions before
// closing and before an output, and the outputs themselves through the
// reminder letter's hook. The dialog in ../invoices maps its controls to these
// values and shows what these answer.

#include "conversions.h"
#include "kl_datetime.h"
#include "kl_hook.h"
#include "klentities.h"
#include "reminderproposal.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kl {

class TKLADConnection;
class TKLItemChangedReceiver;
class TSysConfiguration;

namespace invoicereminderrights {
inline constexpr char16_t PricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}";   // Preise sichtbar
inline constexpr char16_t CreateReminder[] = u"{ADFE6B6D-580F-4163-9205-0553000B2920}";  // Erinnerung anlegen
} // namespace invoicereminderrights

inline const QString kInvoiceReminderCaption = QStringLiteral("Zahlungserinnerung");
inline const QString kInvoiceReminderTitleEdit = QStringLiteral("Zahlungserinnerung bearbeiten");
inline const QString kInvoiceReminderTextEdit =
    QStringLiteral("Hier können Sie die Erfassungsdaten einer Zahlungserinnerung ändern.");
inline const QString kInvoiceReminderTitleNew = QStringLiteral("Neue Zahlungserinnerung erstellen");
inline const QString kInvoiceReminderTextNew = QStringLiteral("Bitte ergänzen Sie die Angaben zur Zahlungserinnerung.");
inline const QString kInvoiceReminderDueDateMissing = QStringLiteral("Bitte geben Sie erst noch ein Fälligkeitsdatum ein.");
inline const QString kInvoiceReminderDueDateMissingCaption = QStringLiteral("Pflichteingabe");
inline const QString kInvoiceReminderNoTemplateCaption = QStringLiteral("Keine Druckvorlage gefunden");
inline const QString kInvoiceReminderSaveCaption = QStringLiteral("Zahlungserinnerung speichern");
inline const QString kInvoiceReminderSaveBeforeOutput =
    QStringLiteral("Um die Zahlungserinnerungsvorschau ansehen zu können, müssen Sie erst die vorgenommenen "
                   "Änderungen übernehmen.\r\n\r\nWollen Sie die Zahlungserinnerung nun speichern?");
inline const QString kInvoiceReminderHelpTopic = QStringLiteral("invoicereminders.htm#invoicereminder_edit");
// The purpose of the follow-up reminder and the table it is kept for.
inline const QString kInvoiceReminderFollowUpPurpose = QStringLiteral("Zahlungserinnerung fällig");
inline const QString kInvoiceReminderTable = QStringLiteral("invoicereminders");
// The user parameters of the dialog's section.
inline const QString kInvoiceReminderFormName = QStringLiteral("frmInvoiceReminderEdit");
inline const QString kInvoiceReminderPrintOnCloseKey = QStringLiteral("PrintOnClose");
inline const QString kInvoiceReminderCommentHeightKey = QStringLiteral("gbComment.height");

// "Zahlungserinnerung", "1.Mahnung", "2.Mahnung", "Letzte Mahnung": the level
// combo's entries, the index being the level.
QStringList KLInvoiceReminderLevelCaptions();

// The error when no reminder template lies in the report folder.
QString KLInvoiceReminderNoTemplateText(const QString &reportFolder);

// ---- the invoice

// The figures the dialog shows of its invoice.
struct TKLInvoiceReminderInvoice {
    bool found = false;
    QString client_nr;
    Currency invoiceTotal = 0;      // "Rechnungsbetrag": total plus VAT
    Currency paymentReceived = 0;   // "Bezahlt"
    Currency paymentLeft = 0;       // "Offener Betrag"
    TDateTime date_due;             // "Rech. war fällig am"
    int currency_lcid = 0;
};
// Reads the invoice of the key (not found for a key that fails the GUID test).
TKLInvoiceReminderInvoice KLInvoiceReminderReadInvoice(const QString &invoice_nr, TKLADConnection *adc = nullptr);

// The reminders written for the invoice, cancelled ones marked, as the
// proposal counts them.
std::vector<TInvoiceReminderEntry> KLInvoiceReminderEntries(const QString &invoice_nr, TKLADConnection *adc = nullptr);

// A new reminder under the key for the invoice (may be empty): the proposal's
// level, fee, due date, template and today as print date, the invoice's
// currency, now as creation time and the signed-in user as creator.
void KLInvoiceReminderInitNew(TKLInvoiceReminderData &r, const QString &invoicereminder_nr, const QString &invoice_nr,
                              const TSysConfiguration &config, TKLADConnection *adc = nullptr);

// ---- the controls

struct TKLInvoiceReminderEditValues {
    QString invoice_nr;
    TDateTime date_due;         // 0: empty
    TDateTime date_sent;        // 0: empty
    QString templatename;
    QString comment;
    int reminderlevel = 0;
    Currency reminderfee = 0;   // four decimals
    int currency_lcid = 0;
};
TKLInvoiceReminderEditValues KLInvoiceReminderValuesOf(const TKLInvoiceReminderData &r);
// Into the reminder: the comment without trailing line breaks and blanks, the
// level within 0 .. 3.
void KLInvoiceReminderApplyValues(TKLInvoiceReminderData &r, const TKLInvoiceReminderEditValues &v);

// An amount as the dialog shows it ("1.234,50").
QString KLInvoiceReminderAmountText(Currency amount);
// A typed fee, rounded to four decimals; text that is no amount of zero or
// more (letters, a negative sign) keeps the previous fee.
Currency KLInvoiceReminderFeeFromText(const QString &text, Currency previous);

// "Erinnerung senden beim Schließen" when the dialog shows: the user's choice
// of last time, and only for a reminder without print date.
bool KLInvoiceReminderPrintOnCloseAtStart(bool userChoice, TDateTime date_sent);

// ---- the state of the controls after a change

enum class TKLInvoiceReminderDueLook { Window, Overdue, Mandatory };
struct TKLInvoiceReminderEditInput {
    QString invoice_nr;
    QString client_nr;
    TDateTime date_due;
    TDateTime date_sent;
    TDateTime today;
    bool changed = false;            // the reminder differs from its snapshot
    bool followUpChanged = false;    // the follow-up reminder button was changed
    bool headerShowsInfo = false;    // the header shows created/changed information
};
struct TKLInvoiceReminderEditState {
    bool modified = false;           // " (*)" behind the title
    bool followUpEnabled = false;    // a due date is set
    bool editInvoiceEnabled = false; // an invoice is chosen
    bool previewEnabled = false;
    bool clientEditEnabled = false;  // a client key is set
    bool okEnabled = false;          // an invoice is chosen and the data are modified
    bool saveEnabled = false;
    bool headerGlyph = false;
    TKLInvoiceReminderDueLook dueLook = TKLInvoiceReminderDueLook::Mandatory;
    QString cancelCaption;           // "Abbruch" while modified, else "Schließen"
};
TKLInvoiceReminderEditState KLInvoiceReminderEditControls(const TKLInvoiceReminderEditInput &in);

// ---- the save

struct TKLInvoiceReminderSaveCheck {
    bool ok = true;
    QString message;
    QString caption;
};
// An empty due date stops the save.
TKLInvoiceReminderSaveCheck KLInvoiceReminderCheckSave(const TKLInvoiceReminderEditValues &v);

struct TKLInvoiceReminderSaveResult {
    bool ok = false;
    bool refused = false;              // a check failed: nothing written
    TKLInvoiceReminderSaveCheck check;
    int writeResult = 0;
};
// The checks, the values into the reminder, then in one transaction the
// reminder's write and its invoice's row (the reminder's key and now as
// reminder date). On success the snapshot is retaken and the lists are told
// (klitInvoiceReminder, update and keep the selection), leaving out `sender`.
// A failed write leaves the snapshot and the invoice row as they were. Nothing
// is shown here.
TKLInvoiceReminderSaveResult KLInvoiceReminderSave(TKLObjectInvoiceReminderDB &reminder,
                                                   const TKLInvoiceReminderEditValues &values,
                                                   const TKLItemChangedReceiver *sender = nullptr);

// ---- the questions (through the notifier)

enum class TKLInvoiceReminderCloseAnswer { Save, Back, Discard };
// Closing with pending changes: "&Speichern und schließen", "Zurück",
// "Änderungen &verwerfen und schließen".
TKLInvoiceReminderCloseAnswer KLInvoiceReminderAskOnClose(void *owner);
enum class TKLInvoiceReminderOutputAnswer { Save, Back, DontSave };
// An output with pending changes: "&Speichern", "Zurück", "&Nicht speichern".
TKLInvoiceReminderOutputAnswer KLInvoiceReminderAskBeforeOutput(void *owner);

// ---- the outputs of the reminder letter

enum class TKLInvoiceReminderOutput { Print, Preview, PdfExport, Email, Design };
struct TKLInvoiceReminderPrintRequest {
    QString invoicereminder_nr;
    bool preview = false;
    bool pdfExport = false;
    bool email = false;
    bool design = false;                // open the template in the designer
    QString reportFolder;               // empty: the report folder
    QString templatename;               // empty: the reminder's, else the system's
    bool offerDocumentStore = false;    // offer to file the output
};
TKLInvoiceReminderPrintRequest KLInvoiceReminderPrintRequestFor(const QString &invoicereminder_nr,
                                                                TKLInvoiceReminderOutput output,
                                                                const QString &templatename);
// The reminder letter's output (shows, prints, exports or mails it, or opens
// its template in the designer); true when output happened. The report layer
// installs it.
using TKLInvoiceReminderReport = std::function<bool(void *owner, const TKLInvoiceReminderPrintRequest &request)>;
THookSlot<TKLInvoiceReminderReport> &KLPrintInvoiceReminderReportHook();
// Through the hook. While none is installed the design mode opens the template
// in our designer (EditReportTemplate); any other output is logged and false.
bool PrintInvoiceReminderReport(void *owner, const TKLInvoiceReminderPrintRequest &request);

// After an output: a preview gives an empty print date today (not saved); a
// print, a PDF export or an e-mail give it today and save.
struct TKLInvoiceReminderAfterOutput {
    TDateTime date_sent;
    bool save = false;
};
TKLInvoiceReminderAfterOutput KLInvoiceReminderAfterOutput(TKLInvoiceReminderOutput output, TDateTime date_sent,
                                                           TDateTime today);

// ---- the invoice dialog behind "Rechnung öffnen"

using TKLInvoiceEditOpener = std::function<bool(void *owner, QString &invoice_nr)>;
// The invoice edit dialog; the view that owns it installs it.
THookSlot<TKLInvoiceEditOpener> &KLInvoiceReminderInvoiceEditHook();
// Opens the invoice through the hook; while none is installed the wish is
// logged and false.
bool KLInvoiceReminderOpenInvoice(void *owner, const QString &invoice_nr);

} // namespace kl
