#pragma once
// What the telephony windows show and allow, without widgets: the numbers
// the dial dialog offers for a contact and the state of its buttons, the
// caller information and the action items of the call dialog, and the
// caption and status line of the telephony logger.

#include "telephonyline.h"

#include <QString>
#include <QStringList>

namespace kl {

// ---- the dial dialog ("Anruf vornehmen")

// The contact's non-empty numbers in the order phone1, phone2, mobile; none
// for a key that fails the key test or names no contact.
QStringList KLCTIContactPhoneNumbers(const QString &contactNr);

// The line's name makes the dial dialog stop the ring sound at once and hide
// the keypad (the AVM line).
bool KLCTILineIsAvm(const TelephonyLine *line);

struct TKLCTIMakeCallState {
    bool clientEdit = false;     // "Kunde öffnen": a client
    bool contactEdit = false;    // "Kontakt öffnen": a contact
    bool contactCombo = false;   // the contact list: a client
    bool dial = false;           // "&Anruf beginnen": a number text
    bool hangUp = false;         // "Anruf &beenden": an active call
    bool keypadEnabled = false;  // the keypad toggle: an active call ...
    bool keypadVisible = false;  // ... shown only for a line sending tone digits, not the AVM line
};
TKLCTIMakeCallState KLCTIMakeCallStateOf(const QString &clientNr, const QString &contactNr, const QString &number,
                                         const TelephonyLine *line, bool hasActiveCall);

// ---- the call dialog ("Telefonie")

// The caller information of a call: the numbers, the contact, client and
// call project found for the other party, and the texts of "Anrufinfo".
struct TKLCTICallInfo {
    QString title;           // direction text and " (date time)"
    QString ownLabel;        // "Für Anschluss:" (incoming) / "Von Anschluss:" (outgoing)
    QString ownNumber;       // phonenumber_called
    QString partyLabel;      // "Anrufer:" / "Gesprächs-\r\npartner:"
    QString partyNumber;     // phonenumber_caller, or "< Nummer unterdrückt >"
    QString otherNumber;     // phonenumber_caller as found (empty when suppressed)
    QString contactText;     // the contact with its client; "< unbekannt >" without contact and project
    QString projectText;     // the call project; empty without one
    QString contact_nr, client_nr, project_nr;
    bool incoming = true;
    // The known-number list shows when a contact or a call project was found.
    bool known() const { return !contact_nr.isEmpty() || !project_nr.isEmpty(); }
};
TKLCTICallInfo KLCTICallInfoOf(const TelephonyCall &call);

// The items of the two lists "Was wollen Sie tun?", in their order.
enum TKLCTIDialogItem : int {
    klcdiQuickStart,         // "Schnellstartprojekt starten"
    klcdiClientProject,      // "Kundenprojekt starten"
    klcdiOpenClient,         // "Kunde öffnen"
    klcdiGotoClient,         // "Kunde in der Kundenverwaltung anspringen"
    klcdiClientNote,         // "Kundennotiz anlegen"
    klcdiNewContact,         // "Neuen Ansprechpartner anlegen"
    klcdiContactAndProject,  // "Neuen Kunden, Ansprechpartner und Telefonprojekt anlegen"
};
QString KLCTIDialogItemText(TKLCTIDialogItem item);
// The known-number items the user's rights allow (the call project item only
// with a call project); the unknown-number items.
QList<TKLCTIDialogItem> KLCTIKnownNumberItems(bool hasCallProject);
QList<TKLCTIDialogItem> KLCTIUnknownNumberItems();

// ---- the telephony logger ("CTI-Logger")

// "CTI-Logger", with a device name ": \"NAME\"" after it.
QString KLCTILoggerCaption(const TelephonyLine *line);
// "Calls: n/capacity"; empty without line.
QString KLCTILoggerStatus(const TelephonyLine *line);

} // namespace kl
