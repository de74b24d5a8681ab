#pragma once
// Telephony: the one line of the signed-in user, the monitoring of its calls,
// the call log in ctilog with the caller's contact, client and call project,
// the action run for a connected call, dialling, hanging up and tone digits,
// the ring sounds, the desktop alerts and the texts of calls and actions.
//
// Everything runs on the main thread: the line delivers its events there, so
// the process-wide state below takes no lock. Telephony runs only with the
// system's telephony module on (ModuleActiveCTI) and telephony switched on
// for the signed-in user (users.hascti). The dialogs and whatever else needs
// widgets are reached through the hook slots at the end of this header; the
// desktop fills them, tests fill them with recording stand-ins. Empty slots
// do nothing (and answer "cancelled" where they answer).

#include "kl_hook.h"
#include "telephonyline.h"

#include <QString>

#include <functional>
#include <memory>

namespace kl {

class TKLSoundTimer;

// The key of "no client / contact / project" in ctilog.
inline constexpr char16_t KLCTINoneGuid[] = u"{11111111-1111-1111-1111-111111111111}";
// The built-in project type of call projects.
inline constexpr char16_t KLProjecttypeTelefon[] = u"{44A42843-73E5-40E7-B436-E0D20069B8B7}";
// The don't-ask-again key of the "call placed" information.
inline constexpr char16_t KLAskCTICallPlaced[] = u"{16F1AC15-9FBE-4487-BCB5-49C79B4A815A}";
// Column lengths of the numbers in ctilog (longer numbers are cut).
inline constexpr int KLCTIPhoneNumberLength = 80;

// The caption of telephony faults.
inline const QString KLCTICaption = QStringLiteral("Telefonie");

// A new-call handler that replaces the built-in one (InitCTI).
using TKLCTINewCallHandler = std::function<void(TelephonyLine *line, const TelephonyCall &call)>;

// ---- the process-wide state

struct TKLCTIState {
    std::unique_ptr<TelephonyLine> line;   // the open line; none without telephony
    TelephonyCall currentCall;             // the last call that reported a remote number
    bool hasCurrentCall = false;
    QString callLogNr;                     // the open ctilog row; empty when none
    int actedCallId = -1;                  // the call the connect action ran on; -1 armed
    QString ctiProjectNr;                  // the project a telephony action started
    std::unique_ptr<TKLSoundTimer> soundTimer;
    bool releasing = false;                // while the line is being freed
    QString pendingCallNumber;             // the number of the contact the call dialog creates
    TKLCTINewCallHandler extraNewCall;
};
TKLCTIState &KLCTIState();
// The open line (nullptr when none).
TelephonyLine *CTILine();
// Frees the line and resets the state (sign-out, tests).
void KLClearCTIState();

// ---- the line's life

// Opens the line of the device name (empty: none is opened). Nothing without
// the telephony module (false). The line opens at once, so the progress
// window and flag show nothing. An open line is freed first; only with the module and the user's telephony on is a new line made:
// "scripted:FILE" the scripted line, any other device the error message
// "Error opening TAPI line device: ..." under "Telefonie". The events of the
// line are handled by the procedures below; onNewCall replaces the built-in
// new-call handling. A scripted line pumps its script from a timer. True when
// a line is open afterwards (a line that failed to open is not kept).
bool InitCTI(void *owner, void *progressWindow, const QString &device, TKLCTINewCallHandler onNewCall = {},
             bool showProgress = false);
// Frees the line (with the releasing flag on meanwhile).
void FreeCTI(void *progressWindow = nullptr, bool showProgress = false);
// FreeCTI, then InitCTI with the user's "CTI_Line". True when a line exists.
bool RestartCTI(void *progressWindow = nullptr, bool showProgress = false);
// The notes a restart asked to show its progress puts over its window (the
// desktop's KLRestartCTIShowingProgress): while the line is freed, and, with
// the module and the user's telephony on, a direction monitored and a line
// named, while it is opened.
inline constexpr char16_t KLCTIFreeingText[] = u"Telefonie wird freigegeben ...";
inline constexpr char16_t KLCTIInitializingText[] = u"Telefonie wird initialisiert ...";
bool CTIInitShowsProgress();

// ---- calls

// Opens the dial dialog (ShowCTIMakeCall hook) when a line is open, else
// hands the number to the desktop's telephone handler (TapiRequestCall).
void CTIMakeCall(void *owner, const QString &clientNr, const QString &contactNr, bool autoDial,
                 const QString &number);
// Dials on the line: normalized, the own country and area code taken off
// when "CTI_StripOwnCountryAndAreaCode" is on, "0" put in front by
// predialMode (0: when "CTI_PredialZero", 1: always, 2: never), the outgoing
// ring sound started. Without line: TapiRequestCall with the number as given.
// A fault of the line shows its message under "Telefonie" (false); success
// shows "Der Anruf wurde abgesetzt. ..." (caption "Anruf wird vermittelt").
bool CTIDial(void *owner, const QString &number, int predialMode);
// Drops the active call; sends tone digits on it (100 ms a tone). True when
// the line took it.
bool CTIDropCall();
bool CTISendDigits(const QString &digits);
// A line is open and holds an active call.
bool CTIHasActiveCall();
// The last active call of the line's list; false when none.
bool GetActiveCall(TelephonyCall &call);
// Hands the number to the desktop's telephone handler as a "tel:" address
// (KLCTIOpenTelUrlHook, else CurrentDesktopHost()->openUrl). True when it was
// handed over.
bool TapiRequestCall(const QString &number, const QString &appTitle = QString());

// ---- the numbers of a call

struct TKLCallNumbers {
    QString own;     // the own number (extension)
    QString other;   // the other party
};
// Own: outgoing the caller address, incoming the called address, each else
// its note ("CallerID" / "CalledID"); an outgoing call without takes
// "CTI_Phonenumber". Other: the remote address, else the note "RemoteID".
// Both with a leading "00" as "+".
TKLCallNumbers GetCallNumbers(const TelephonyCall &call);
// The call's own number against "CTI_Phonenumber": passes when either is
// empty, or both normalized are equal or the setting lies in the own number.
bool CTIOwnNumberMatches(const TelephonyCall &call);
// Not while the line is freed; the direction's "Active" on, the local time of
// day within its From..Till (0 open, both inclusive), and the own number.
bool CTICallIsMonitored(const TelephonyCall &call);
// The own codes: the line's when it reports them, else the computer's.
QString CTIOwnCountryCode();
QString CTIOwnAreaCode();

// ---- the call log (ctilog)

// Inserts the row for the call with the contact, its client and the call
// project found for the other party's number (one lookup), the none key for
// what was not found. The numbers are normalized and cut to the column.
// The key becomes the open call log (broadcast klitCTILog, klicsNew); empty
// when the insert failed.
QString AddCallLog(const TelephonyCall &call);
// Writes the given keys (a contact without client brings its client) into the
// row in one statement; nothing without a row key. True when anything was
// written.
bool AssignCallLog(const QString &ctilogNr, const QString &clientNr, const QString &contactNr,
                   const QString &projectNr);
// Sets tilltime (local now) and the duration in whole minutes (start and now
// cut to the minute; a now before the start counts into the next day) of the
// open row, lastchange in UTC; clears the open call log when it is this row.
// False when the row has no start or is closed already.
bool CloseCallLog(const QString &ctilogNr);

// The call project of the number for the direction: a live project marked
// with the number in any of its dialable forms (projects.cti_phonenumber),
// else the direction's project of the number's client when switched on there. Empty for an empty number or a
// direction not monitored.
QString FindCallProject(const QString &number, bool incoming);

// ---- the action of a connected call

// The known-number actions (captions from GetCTIActionText).
enum TKLCTIAction : int {
    klctiaDialog = 0,           // "Auswahldialog öffnen"
    klctiaQuickStart = 1,       // "Schnellstartprojekt starten"
    klctiaClientProject = 2,    // "Kundenprojekt starten"
    klctiaOpenClient = 3,       // "Kunde öffnen"
    klctiaGotoClient = 4,       // "Kunde anspringen"
    klctiaClientNote = 5,       // "Kundennotiz anlegen"
    klctiaPhoneFilter = 6,      // "Telefonnummer in Kundenverwaltung suchen"
};
// The unknown-number actions.
enum TKLCTIUnknownAction : int {
    klctiuDialog = 0,           // the call dialog
    klctiuNothing = 1,          // nothing; the call log keeps no assignment
    klctiuQuickStart = 2,       // the quick-start project without client
    klctiuNewContact = 3,       // a contact for the caller (AddContactForCall)
    klctiuContactAndProject = 4 // a contact, a call project, started (AddContactAndCallProject)
};

// Runs a known-number action other than the dialog for the caller's client,
// contact and call project (the connect action and the call dialog's items):
// the quick-start or the call project started (it becomes the telephony's
// project), the client opened or gone to, the client note made, the number
// handed to the client list's phone search. True when it was carried out.
bool CTIRunKnownAction(void *owner, int action, const QString &number, const QString &clientNr,
                       const QString &contactNr, const QString &projectNr);

// The connect action of the line's "connected" event: the call log and the
// configured action of the direction, once for the first monitored call
// (see the procedure for the steps). A "no" to the question before the action
// skips the action only: the call is logged all the same.
void CTIConnectAction(const TelephonyCall &call);
// The end of a monitored call: closes the open call log, the "Aufgelegt"
// alert; unless the connect action ran on another call, stops the running
// time entry when it runs on the telephony project; re-arms the action.
void CTICallEndHandling(const TelephonyCall &call);

// Creates a call project under the client: name "Telefon" by default, with
// ask the input "Projektname" titled "Neues Telefonprojekt anlegen" (at most
// 250 characters; cancel ends), of the project type "Telefon". True when made.
bool AddCallProject(void *owner, const QString &clientNr, const QString &name, QString &projectNr, bool ask);

// ---- texts

// "Ausgehender Anruf" / "Eingehender Anruf".
QString GetCallDirectionText(const TelephonyCall &call);
// The direction text for a call that is not idle, else empty.
QString GetCallStateText(const TelephonyCall &call);
// The state word of the line's call state ("Verbunden", ...).
QString GetTelephonyStateText(int state);
// The information of a call: optional state text and an empty line;
// "Anrufer: N" (incoming) or "Gesprächspartner: N" (outgoing), "< Nummer
// unterdrückt >" without number; the contact (with client) and the call
// project, or "< unbekannt >"; with a known own number an empty line and
// "Für Anschluss: N" / "Von Anschluss: N".
QString GetCallInfoText(TelephonyLine *line, const TelephonyCall &call, bool withState);
// The status of the call (state, direction, USR, REM, CON) and with lines the
// line's calls "Leitungen: n/capacity"; without call the line part or "-".
QString GetCallStatusText(TelephonyLine *line, const TelephonyCall *call, bool withLines);
// The caption of a known-number action; empty out of range.
QString GetCTIActionText(int action);

// ---- the event log

// Logs a line event: the debug line (when a logger listens), the broadcast
// klitCTIRefreshStatus and the dial dialogs' notification. Nothing while the
// broadcast is suspended; a fault is shown as an error message.
void CTILogEvent(TelephonyLine *line, const TelephonyCall *call, const QString &eventName);
// Writes one text to the listening logger ("hh:mm:ss : text", a blank line,
// 100 "=" and a line break); nothing without listener or text.
void CTIDebugLog(const QString &eventText, const QString &statusText = QString());

// ---- ring sounds

// Starts the ring sound of the direction when its "PlaySound" setting is on
// ("sound_RingIn" every 2500 ms, "sound_RingOut" every 3500 ms); one timer at
// most. Stopping silences it.
void CTIStartRingSound(bool incoming);
void CTIStopRingSound();
bool CTIRingSoundRunning();

// ---- hooks the desktop fills

// The call dialog for the call (owner: none from the line); closes it.
using TKLShowCTIDialogBoxHook = std::function<void(void *owner, const TelephonyCall &call)>;
THookSlot<TKLShowCTIDialogBoxHook> &KLShowCTIDialogBoxHook();
void ShowCTIDialogBox(void *owner, const TelephonyCall &call);
using TKLCloseCTIDialogBoxHook = std::function<void()>;
THookSlot<TKLCloseCTIDialogBoxHook> &KLCloseCTIDialogBoxHook();
void CloseCTIDialogBox();

// The dial dialog for the client, contact and number (auto-dial: dial at once).
using TKLShowCTIMakeCallHook = std::function<void(void *owner, const QString &clientNr, const QString &contactNr,
                                                  bool autoDial, const QString &number)>;
THookSlot<TKLShowCTIMakeCallHook> &KLShowCTIMakeCallHook();
void ShowCTIMakeCall(void *owner, const QString &clientNr, const QString &contactNr, bool autoDial,
                     const QString &number);

// A new contact for the caller's number (the call dialog's way, with the
// three-way question of new or existing client); the keys of the contact and
// its client on success.
using TKLAddContactForCallHook =
    std::function<bool(void *owner, const QString &number, QString &clientNr, QString &contactNr)>;
THookSlot<TKLAddContactForCallHook> &KLAddContactForCallHook();
bool AddContactForCall(void *owner, const QString &number, QString &clientNr, QString &contactNr);

// A new contact for the number, a call project of its client for the
// direction, started; the keys on success.
using TKLAddContactAndCallProjectHook = std::function<bool(void *owner, const QString &number, bool incoming,
                                                           QString &clientNr, QString &contactNr,
                                                           QString &projectNr)>;
THookSlot<TKLAddContactAndCallProjectHook> &KLAddContactAndCallProjectHook();
bool AddContactAndCallProject(void *owner, const QString &number, bool incoming, QString &clientNr,
                              QString &contactNr, QString &projectNr);

// The note dialog for a new client note of the client, with the contact
// (ShowNoteEdit); true when saved.
using TKLCTINewClientNoteHook = std::function<bool(void *owner, const QString &clientNr, const QString &contactNr)>;
THookSlot<TKLCTINewClientNoteHook> &KLCTINewClientNoteHook();
bool CTINewClientNote(void *owner, const QString &clientNr, const QString &contactNr);

// Every open dial dialog hears the line's events (OnCallStateItemChanged).
using TKLCTICallStateChangedHook = std::function<void(TelephonyLine *line, const TelephonyCall *call)>;
THookSlot<TKLCTICallStateChangedHook> &KLCTICallStateChangedHook();
void OnCallStateItemChanged(TelephonyLine *line, const TelephonyCall *call);

// Hands a "tel:" address to the computer's telephone handler (the desktop:
// QDesktopServices); empty: the desktop host's openUrl.
using TKLCTIOpenTelUrlHook = std::function<bool(const QString &url)>;
THookSlot<TKLCTIOpenTelUrlHook> &KLCTIOpenTelUrlHook();

// The question of a call (yes: true), closed with the call's message dialogs
// (tag 1); empty: the notifier's yes/no question.
using TKLCTIAskYesNoHook = std::function<bool(void *owner, const QString &text, const QString &caption)>;
THookSlot<TKLCTIAskYesNoHook> &KLCTIAskYesNoHook();
bool CTIAskYesNo(void *owner, const QString &text, const QString &caption);

// Closes the open message dialogs of the tag (the call's questions: tag 1).
using TKLCloseMessageDialogsHook = std::function<void(int tag)>;
THookSlot<TKLCloseMessageDialogsHook> &KLCTICloseMessageDialogsHook();
void CTICloseMessageDialogs(int tag);

// The telephony logger's memo: gets each debug line; empty: none is written.
using TKLCTIDebugLogHook = std::function<void(const QString &line)>;
TWindowHookSlot<TKLCTIDebugLogHook> &KLCTIDebugLogHook();

} // namespace kl
