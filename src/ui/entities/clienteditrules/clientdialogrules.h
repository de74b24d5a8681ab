#pragma once
// The client dialog without widgets: the proposal of a new client, the
// display state of the dialog's controls as a pure function, the save checks
// in their order (with their questions through the notifier), the save of the
// category marks and the client in one transaction, and the question that
// guards a page change while the client was never saved. The dialog in
// ../clientedit copies its controls into the client object and calls these.

#include "clientrecords.h"
#include "kl_datetime.h"

#include <QList>
#include <QString>

#include <functional>

namespace kl {

class TKLADConnection;
class TKLItemChangedReceiver;
class TKLObjectClientDB;

namespace clientdialogrights {
inline constexpr char16_t ClientView[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";      // Kunden anzeigen
inline constexpr char16_t ClientEdit[] = u"{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}";      // Kunde bearbeiten
inline constexpr char16_t ClientNew[] = u"{A894C07D-2741-4709-9FBE-A256DFC8F11E}";       // Kunde anlegen
inline constexpr char16_t PricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}";   // Preise sichtbar
inline constexpr char16_t AssignWorkgroups[] = u"{41A57DF1-F1C4-492D-AE43-32B7F0519150}"; // Projekte zu Arbeitsgruppen zuordnen
inline constexpr char16_t PricetablesView[] = u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}";  // Preisliste/Preisgruppe ansehen
} // namespace clientdialogrights

// Under these keys the user may silence the duplicate questions and the
// save question of a page change.
inline constexpr char16_t KLClientNameDuplicateQuestionKey[] = u"{D5C8B161-ACEA-4823-8544-F49BD3C9414C}";
inline constexpr char16_t KLClientNumberDuplicateQuestionKey[] = u"{5A7786B6-27CA-4E4F-A820-66170D3EE49F}";
inline constexpr char16_t KLClientPageChangeQuestionKey[] = u"{907AAB51-A515-4F43-A764-8E4DC88DCD70}";

// The section of the user settings named after the dialog.
inline constexpr char16_t KLClientDialogSection[] = u"frmClientEdit";

// The caption of the dialog for a new client.
QString KLClientDialogNewCaption();

// The client number typed: true with the number when the trimmed text is a
// whole number of at least 1.
bool KLClientNumberFromText(const QString &text, int &clientid);

// The proposal of the next client number: the highest number of the clients
// not cancelled plus 1; 1 in a table without such clients.
int KLClientDialogNextClientid(TKLADConnection *adc = nullptr);

// Starts the object as a new client: cleared, the key (a new GUID written
// into `key` when it is empty), the number proposal, today's date, the
// signed-in user as creator and the main workgroup, and the VAT flag, billing
// unit and price of the last client saved by this user; the currency of the
// user settings. The object's snapshot is taken, so that an unchanged new
// client counts as unchanged.
void KLClientDialogInitNew(TKLObjectClientDB &client, QString &key);

// What the dialog's state depends on.
struct TKLClientDialogStatusInput {
    QString name;              // the name typed
    QString number;            // the number typed
    bool mayEdit = false;      // "Kunde bearbeiten"
    bool changed = false;      // the object differs from its snapshot
    bool neverSaved = false;   // lastchange is 0
    bool categoriesChanged = false;
    bool hasMainContact = false;
    bool modifiedMark = false; // the caption is to carry " (*)" (changed and mayEdit)
};

// How the dialog shows it.
struct TKLClientDialogStatus {
    bool nameMandatory = false;   // the name is empty: mandatory-field colour
    bool numberMandatory = false; // the number is empty: mandatory-field colour
    bool numberInvalid = false;   // a number that is not at least 1: red
    bool pagesEnabled = false;    // the page control and its pages
    bool saveEnabled = false;     // "&Speichern", the save-only button, "Speichern && &Neu"
    bool contactAddEnabled = false;
    bool contactEditEnabled = false;
    bool hintVisible = false;     // "Bitte speichern Sie den Kunden, ..."
    QString cancelCaption;        // "Abbruch" or "Schließen"
};

// Displaystatus as a pure function.
TKLClientDialogStatus KLClientDialogStatus(const TKLClientDialogStatusInput &in);

// The telephony project of one direction ("Eingehende Anrufe erkennen",
// "Ausgehende Anrufe erkennen"): the picker and its label while "Aktiv" is
// ticked; "Neues Telefonprojekt anlegen" with the picker and no project,
// "Projekt jetzt starten" with the picker and a project.
struct TKLClientCallProjectState {
    bool pickerEnabled = false;
    bool newEnabled = false;
    bool startEnabled = false;
    bool operator==(const TKLClientCallProjectState &) const = default;
};
TKLClientCallProjectState KLClientCallProjectState(bool active, bool projectChosen);

// The help topic of the dialog on the page (its index in the page order
// "Kontakte", "Notizen", "Projekte", "Aufgaben", "Zeiten", "Historie",
// "Dokumente", "Leistungen", "Rechnungen", "Angebote", "Telefonie",
// "Allgemein", "Zusatz", "Übersicht", "Kontingente").
QString KLClientDialogHelpTopic(int page);

// The caption with or without the modified mark " (*)".
QString KLClientDialogCaption(const QString &caption, bool modified);

// The date of the relation state after the user chose `chosen`: today when
// the choice differs from the object's state and the date shown is not today;
// the stored date when the choice returns to the stored state; else the date
// shown stays.
TDateTime KLClientRelationStateDate(int chosen, int current, int stored, TDateTime shownDate, TDateTime storedDate,
                                    TDateTime today);

// Which check stopped the save.
enum class TKLClientSaveStop {
    None,            // all checks passed
    NameEmpty,       // "Bitte geben Sie erst einen Kundennamen ein."
    NumberEmpty,     // "Bitte geben Sie erst eine Kundennummer ein."
    NumberInvalid,   // "Kundennummern <= 0 sind nicht zulässig."
    NameDuplicate,   // the name question answered other than Yes
    NumberDuplicate, // the number question answered other than Yes
};

struct TKLClientSaveCheckResult {
    TKLClientSaveStop stop = TKLClientSaveStop::None;
    QString focus;   // the control to focus: "edClientname" or "edClientid"
    bool nameQuestionAsked = false;
    bool numberQuestionAsked = false;
    bool passed() const { return stop == TKLClientSaveStop::None; }
};

// True when a client other than `client_nr` and not cancelled has the name
// (or the number).
bool KLClientNameUsedByOther(const QString &name, const QString &client_nr, TKLADConnection *adc = nullptr);
bool KLClientNumberUsedByOther(int clientid, const QString &client_nr, TKLADConnection *adc = nullptr);

// The checks of the save in their order; the messages and the questions go
// through the notifier. The number is looked up only when the name found no
// other client.
TKLClientSaveCheckResult KLClientDialogCheckSave(void *owner, const QString &client_nr, const QString &name,
                                                 const QString &numberText, TKLADConnection *adc = nullptr);

struct TKLClientSaveRequest {
    QList<TKLClientCategoryItem> categories; // the marks of the category list
    bool categoriesChanged = false;          // a mark was toggled since the last load or save
    const TKLItemChangedReceiver *sender = nullptr;
};

struct TKLClientSaveResult {
    bool ok = false;
    bool refused = false;           // no right "Kunde bearbeiten", or beyond the security level
    bool categoriesWritten = false; // the category marks were stored
    bool clientWritten = false;     // the client row was written
    int writeResult = 0;            // the object's write result (0: success)
};

// Steps 6 and 7 of the save after the checks passed: the category marks (when
// toggled) and the client (when changed, or never saved) in one transaction
// on the main connection, so that a failed client write leaves no category
// rows either. Needs "Kunde bearbeiten" and the client's security level as
// the save runs. On success: the snapshot is renewed, the VAT flag, billing
// unit and price are remembered for the next new client and the client is
// broadcast (klitClient, update and keep selection). On failure the object
// keeps every value as it was before the save (a new client stays never
// saved) and a database error is shown in the "Datenbankfehler" box once the
// transaction has ended.
TKLClientSaveResult KLClientDialogSave(TKLObjectClientDB &client, const TKLClientSaveRequest &request);

// The whole save of the dialog's buttons after its controls went into the
// object: the checks (stopping at the first that fails, nothing written),
// then KLClientDialogSave. The number text is checked as typed.
struct TKLClientSaveOutcome {
    TKLClientSaveCheckResult check;
    TKLClientSaveResult save;
    bool ok() const { return check.passed() && save.ok; }
};
TKLClientSaveOutcome KLClientDialogRunSave(void *owner, TKLObjectClientDB &client, const QString &numberText,
                                           const TKLClientSaveRequest &request);

// The text limits of the dialog's edits: the column lengths of `clients`.
struct TKLClientTextLimit {
    const char *column;
    int length;
};
QList<TKLClientTextLimit> KLClientDialogTextLimits();
int KLClientDialogTextLimit(const char *column);

// The category buttons, on the database at once and independent of the
// dialog's save: the name is asked in the one-line input form; a blank name
// or cancel writes nothing. True when the statement ran.
bool KLClientDialogNewCategory(void *owner);
bool KLClientDialogRenameCategory(void *owner, const QString &clientcategory_nr);

// A page change while the client was never saved: asks whether to save now
// ("Änderungen speichern"); on Yes runs `save`, which answers whether the
// client is saved afterwards. True when the change may happen. Not asked
// (true) while the dialog is not yet visible or its events are off, and not
// for a saved client.
bool KLClientDialogPageChangeAllowed(void *owner, bool neverSaved, bool visible, bool noEvents,
                                     const std::function<bool()> &save);

} // namespace kl
