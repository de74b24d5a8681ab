#pragma once
// The contact dialog ("Kontakt") without widgets: the captions of its lists,
// a new contact's presets, the free letter address and the map address built
// from the fields, the addresses handed to the desktop (web, e-mail, map
// search; only http, https and mailto), the state of the controls after a
// change and the save with its client checks. The dialog in ../clientedit
// copies its controls into the contact and shows what these answer.

#include "klentities.h"
#include "klrecords_clients.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace kl {

class TKLADConnection;
class TKLItemChangedReceiver;

namespace contactrights {
inline constexpr char16_t Edit[] = u"{6F1D8B94-3D5B-46C1-9944-C18D6EB9EAC9}";     // Kontakt bearbeiten
inline constexpr char16_t Create[] = u"{6D541D32-938C-448D-BB48-2DD2D7C67B47}";   // Kontakt anlegen
} // namespace contactrights

// "Firmenanschrift" … "Leistungsempfänger": the address types by `contacttype`.
QStringList KLContactTypeCaptions();
// "", "Firma", "Herr", "Frau": the salutations by `salutation`.
QStringList KLContactSalutationCaptions();

// The dialog opens at all: "Kontakt bearbeiten" and the clients module.
bool KLContactEditMayOpen();

// The dialog is shown modally (the opener waits) for a new contact, when
// the caller forces it, or with the user setting UseModalDialogs.
bool KLContactEditShowsModal(bool isNew, bool forceModal, bool useModalDialogs);

// The phone number a new contact starts with: the opener's, else the number
// of the call the telephony is creating a contact for (empty when none).
QString KLContactPhonePreset(const QString &phone, const QString &pendingCallNumber);

// The page the dialog opens on for a stored contact: the one kept under
// "pcContact" of the section "frmContactEdit" (the first page when that is
// no page of the dialog); KLContactDialogKeepPage keeps the page shown.
inline constexpr char KLContactDialogSection[] = "frmContactEdit";
int KLContactDialogStoredPage(int pageCount);
void KLContactDialogKeepPage(int page);

// A new contact: the key and client, created now by the signed-in user,
// "Firmenanschrift", "Herr", active, telephony on, the phone as line 1.
void KLContactInitNew(TKLContactData &c, const QString &contact_nr, const QString &client_nr, const QString &phone);

// ---- address texts

// What the free letter address is made of.
struct TKLContactAddressParts {
    QString clientnameaddress;  // "&Kundenname"
    QString clientname;         // its placeholder: the client's name
    QString description;        // "P&os./Abteilung"
    int salutation = 0;
    QString firstname;
    QString name;
    QString address1;
    QString address2;
    QString zip;
    QString city;
    QString state;
    QString country;
};
TKLContactAddressParts KLContactAddressPartsOf(const TKLContactData &c, const QString &clientname);
// Postcode and city on one line: a numeric postcode before the city, one with
// letters after it; either alone when the other is empty.
QString KLContactZipCityLine(const QString &zip, const QString &city);
// "Anschrift aus Eingabefeldern übernehmen": the non-empty lines joined by CR LF.
QString KLContactFreeAddress(const TKLContactAddressParts &p);
// The address a map search looks for: line 1, line 2, postcode, city, state
// and country with "," between (the city follows the postcode after a blank).
QString KLContactMapAddress(const TKLContactData &c);

// ---- addresses for the desktop

// Only these reach the desktop: http, https and mailto with a target.
bool KLContactShellUrlAllowed(const QUrl &url);
// The web address as typed; without a scheme "https://" goes in front. An
// empty URL when the result is no http or https address.
QUrl KLContactWebUrl(const QString &website);
// "mailto:" with the address; empty for an empty address.
QUrl KLContactMailUrl(const QString &email);
// The search address with the map address as the value of "q" (URL-encoded);
// empty when the search address is empty, not http(s), or nothing is to find.
QUrl KLContactMapSearchUrl(const QString &searchAddress, const QString &mapAddress);
// The system's map search address (empty: no map button).
QString KLContactMapSearchAddress();
// The map search of the contact lists: the system's map search address, else
// the public OpenStreetMap search, with the map address as "q".
QUrl KLContactListsMapUrl(const QString &mapAddress);

// ---- the state of the controls after a change

struct TKLContactEditInput {
    TKLContactData contact;     // what the controls hold
    bool changed = false;       // the contact differs from its last saved state
    bool typeChosen = true;     // an address type is selected
    QString clientnameTyped;    // the client name field
    bool telephonyModule = false;
    bool mapSearchSet = false;  // a map search address is set
};
struct TKLContactEditState {
    bool modifiedMark = false;
    bool saveEnabled = false;         // "&Speichern", "Speichern && &Neu"
    bool saveOnlyEnabled = false;     // the save-only button (the base rule)
    bool ctiVisible = false;          // "Telefonie aktiv"
    bool hasAddress = false;
    bool christmasEnabled = false;    // "Weihnachtskarte", "Weihnachtsgeschenk"
    bool birthdayCardEnabled = false; // "Geburtstagskarte"
    bool mapVisible = false;
    bool mapEnabled = false;
    bool phone1Enabled = false, phone2Enabled = false, mobileEnabled = false;
    bool email1Enabled = false, email2Enabled = false, webEnabled = false;
    bool clientnameEnabled = false;   // only while the contact has no client
    bool clientnameMissing = false;   // mandatory-field colour
    bool openClientVisible = false;   // "Kunde öffnen"
    QString cancelCaption;            // "Abbruch" while changed, else "Schließen"
};
TKLContactEditState KLContactEditControls(const TKLContactEditInput &in);

// ---- the save

enum class TKLContactSaveFailure {
    None,
    NoClientName,      // no client and no client name: "Pflichteingabe"
    ClientDeclined,    // the user would not add the contact to the client of that name
    ClientWriteFailed, // "Fehler beim Anlegen des Kunden:"
    ContactWriteFailed // the contact's write did not give 0 (nothing of the save kept)
};
struct TKLContactSaveResult {
    bool ok = false;
    TKLContactSaveFailure failure = TKLContactSaveFailure::None;
    bool joinedExisting = false;   // the typed name was a client's in other letter case
    bool clientCreated = false;
    int writeResult = 0;
};
// Saves the contact as the dialog's OK does: a contact without client takes
// the client of the typed name (any letter case, with the HINWEIS
// information), or a client of that name is created with the next number.
// Questions and messages go through the notifier before anything is written;
// the new client and the contact are written in one transaction on the
// contact's connection. On success the contact's JSON is its last saved
// state and the lists hear of the client (new: re-read) and the contact.
// A failure keeps every value of the contact (a new client key is taken back).
TKLContactSaveResult KLContactSave(TKLObjectContactDB &contact, const QString &clientname, void *owner = nullptr,
                                   const TKLItemChangedReceiver *sender = nullptr);

} // namespace kl
