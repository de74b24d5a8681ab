// The telephony procedures: the line's life, the monitoring of its calls, the
// call log, the connect action and the end of a call, dialling and the texts.

#include "klfuncscti.h"

#include "cmdline.h"
#include "configuration.h"
#include "contactcti.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_desktop.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "klrunningentry.h"
#include "phonelookup.h"
#include "projectops.h"
#include "runningentry.h"
#include "sysconfiguration.h"
#include "textformat.h"

#include <QCoreApplication>

#include <cmath>
#include <exception>

namespace kl {

namespace {

// Takes a telephone call from the line's events to the database and to the user. InitCTI opens the
// line and attach connects its signals. The begin of a call can show an alert, its connection
// leads to CTIConnectAction, which looks up the party, writes the log row and runs the configured
// action, and its end leads to CTICallEndHandling, which closes the row. These steps hand over to
// one another through KLCTIState: the open row, the call acted on and the project started for it.
// Dialogs are reached through hook slots, so this code needs no form.
const QString kNone = QString::fromUtf16(KLCTINoneGuid);

// Without a configuration a fallback object is returned, so callers read settings without a null
// test. The pointer is asked for on each call, so a configuration that appears later is picked up.
TConfiguration &settings()
{
    static TConfiguration fallback(false);
    TConfiguration *c = KLConfiguration();
    return c ? *c : fallback;
}

bool moduleActive()
{
    const TSysConfiguration *s = KLSysConfiguration();
    return s && s->ModuleActiveCTI;
}

// A line is given and telephony is on for the signed-in user.
bool handlersActive(TelephonyLine *line) { return line && KLCurrentUserHasCTI(); }

// A number from the line in the form it is stored and compared in.
QString storedNumber(const QString &number)
{
    // The cut comes last, so the length limit applies to the form that is stored and not to the
    // number as the line wrote it.
    return InternationalPrefixToPlus(NormalizePhoneNumber(number, false)).left(KLCTIPhoneNumberLength);
}

// Reduces a key to a set GUID or an empty string, so the callers can decide with isEmpty alone.
QString keyOrEmpty(const QString &key) { return KLIsGuidKeyText(key) && IsGUIDSet(key) ? key : QString(); }

// Gives the first field of the first row. No row and a failing query both give an empty string, so
// for the callers a database error looks like "not found".
QString readText(const QString &sql, const TKLBoundValues &values)
{
    try {
        const auto q = KLDBOpenSQLParams(sql, values, false);
        return q->Eof() ? QString() : q->Fields(0).AsString();
    } catch (const std::exception &) {
        return QString();
    }
}

bool exec(const QString &sql, const QVariantList &values)
{
    return KLDBExecSQLValues(sql, values, false);
}

// This helper and the three after it choose the setting by direction; a call that is not incoming
// counts as outgoing.
int knownAction(const TelephonyCall &call)
{
    const TConfiguration &c = settings();
    return call.isIncoming() ? c.CTI_Incoming_ActionNumberFound : c.CTI_Outgoing_ActionNumberFound;
}
int unknownAction(const TelephonyCall &call)
{
    const TConfiguration &c = settings();
    return call.isIncoming() ? c.CTI_Incoming_ActionNumberNotFound : c.CTI_Outgoing_ActionNumberNotFound;
}
bool showInfo(const TelephonyCall &call)
{
    return call.isIncoming() ? settings().CTI_Incoming_ShowInfo : settings().CTI_Outgoing_ShowInfo;
}
bool askBeforeAction(const TelephonyCall &call)
{
    return call.isIncoming() ? settings().CTI_Incoming_AskBeforeAction : settings().CTI_Outgoing_AskBeforeAction;
}

QString findContact(const QString &number)
{
    return number.isEmpty() ? QString() : FindContactByPhone(number, CTIOwnCountryCode(), CTIOwnAreaCode());
}
QString findClient(const QString &number)
{
    return number.isEmpty() ? QString() : FindClientByPhone(number, CTIOwnCountryCode(), CTIOwnAreaCode());
}

void showCallAlert(TelephonyLine *line, const TelephonyCall &call)
{
    const TKLCallNumbers numbers = GetCallNumbers(call);
    TKLDesktopAlert alert;
    // The text does its own lookup of contact and project; the client key below comes from a
    // separate search by number.
    alert.message = GetCallInfoText(line, call, true);
    alert.imageIndex = 25;
    alert.hideAfterMs = 20000;
    alert.data = numbers.other;
    alert.objectType = QStringLiteral("client");
    alert.key = findClient(numbers.other);
    ShowDesktopAlert(alert);
}

// The display line of a contact (with its client) and of a project.
QString contactText(const QString &contactNr)
{
    // The result is "name (client)", or whichever of the two is filled. The left join keeps a
    // contact without a client in the result.
    if (!IsGUIDSet(contactNr))
        return QString();
    try {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select contacts.name, clients.clientname from contacts left "
                                                        "join clients on clients.client_nr = contacts.client_nr "
                                                        "where contacts.contact_nr = :ctictc"),
                                         {{QStringLiteral("ctictc"), contactNr}}, false);
        if (q->Eof())
            return QString();
        const QString name = q->Fields(0).AsString().trimmed();
        const QString client = q->Fields(1).AsString().trimmed();
        if (client.isEmpty())
            return name;
        return name.isEmpty() ? client : QStringLiteral("%1 (%2)").arg(name, client);
    } catch (const std::exception &) {
        return QString();
    }
}
QString projectText(const QString &projectNr)
{
    if (!IsGUIDSet(projectNr))
        return QString();
    return readText(QStringLiteral("select projectname from projects where project_nr = :ctiprj"),
                    {{QStringLiteral("ctiprj"), projectNr}})
        .trimmed();
}

void stopRingFor(TelephonyLine *) { CTIStopRingSound(); }

// ---- the line's events

void onCallState(TelephonyLine *line, const TelephonyCall &call)
{
    if (!handlersActive(line) || !CTIOwnNumberMatches(call))
        return;
    // Comes after the own-number test, so the end of a call on another number leaves a running
    // ring sound alone.
    if (call.state == tcsDisconnected || call.state == tcsIdle)
        stopRingFor(line);
    // Logs all calls of the line, not just the changed one. CTILogEvent also passes them to the
    // dialogs.
    for (const TelephonyCall &c : line->calls())
        CTILogEvent(line, &c, QStringLiteral("KLCTIEventOnCallState"));
    TKLCTIState &s = KLCTIState();
    // Remembers the last call that carried the other party's number. CTIConnectAction falls back
    // on it when the connected event arrives without one.
    if (!GetCallNumbers(call).other.isEmpty()) {
        s.currentCall = call;
        s.hasCurrentCall = true;
    }
    if (s.hasCurrentCall)
        CTILogEvent(line, &s.currentCall, QStringLiteral("KLCTIEventOnCallState: CurrentCall"));
}

// Common path of the plain events. stopBefore ends the ring sound before the own-number test, so
// for calls on other numbers too; stopAfter ends it for a matching call, after the log entry.
void onSimple(TelephonyLine *line, const TelephonyCall &call, const QString &event, bool stopBefore, bool stopAfter)
{
    if (!handlersActive(line))
        return;
    if (stopBefore)
        stopRingFor(line);
    if (!CTIOwnNumberMatches(call))
        return;
    CTILogEvent(line, &call, event);
    if (stopAfter)
        stopRingFor(line);
}

void onNewCall(TelephonyLine *line, const TelephonyCall &call)
{
    if (!handlersActive(line))
        return;
    // A handler given to InitCTI takes over completely: the own-number test, the stop of the sound
    // and the log entry below are skipped.
    if (KLCTIState().extraNewCall) {
        KLCTIState().extraNewCall(line, call);
        return;
    }
    if (!CTIOwnNumberMatches(call))
        return;
    stopRingFor(line);
    CTILogEvent(line, &call, QStringLiteral("KLCTIEventOnNewCall"));
}

void onDialing(TelephonyLine *line, const TelephonyCall &call)
{
    if (!handlersActive(line))
        return;
    CTILogEvent(line, &call, QStringLiteral("KLCTIEventOnDialing"));
    // The event is logged without regard to the number. CTICallIsMonitored then tests the own
    // number together with the active direction and the hours.
    if (CTICallIsMonitored(call) && showInfo(call)) {
        CTIStartRingSound(false);
        showCallAlert(line, call);
    }
}

void onCallBegin(TelephonyLine *line, const TelephonyCall &call)
{
    if (!handlersActive(line))
        return;
    // Keeps the addresses as notes on the line's calls, because GetCallNumbers falls back on these
    // notes when a later state of the call has an empty address.
    for (const TelephonyCall &c : line->calls()) {
        if (!c.callerAddress.isEmpty())
            SetTelephonyCallNote(line, c.id, QStringLiteral("CallerID"), c.callerAddress);
        if (!c.calledAddress.isEmpty())
            SetTelephonyCallNote(line, c.id, QStringLiteral("CalledID"), c.calledAddress);
        if (!c.remoteAddress.isEmpty())
            SetTelephonyCallNote(line, c.id, QStringLiteral("RemoteID"), c.remoteAddress);
    }
    // The notes were set through the line, so the line's entry is preferred. If the line no longer
    // holds the call, the event's data has to do.
    const TelephonyCall *held = line->findCall(call.id);
    const TelephonyCall current = held ? *held : call;
    if (!CTIOwnNumberMatches(current))
        return;
    for (const TelephonyCall &c : line->calls())
        CTILogEvent(line, &c, QStringLiteral("KLCTIEventOnCallBegin"));
    // An incoming call is announced even when the number is withheld; an outgoing one needs the
    // other party's number.
    if (CTICallIsMonitored(current) && showInfo(current)
        && (current.isIncoming() || !GetCallNumbers(current).other.isEmpty())) {
        CTIStartRingSound(true);
        showCallAlert(line, current);
    }
}

void onCallEnd(TelephonyLine *line, const TelephonyCall &call)
{
    if (!handlersActive(line))
        return;
    stopRingFor(line);
    // Without an open log row, as for a call that was not connected, there is nothing to close.
    // The sound was stopped before this test, because it has to end either way.
    if (KLCTIState().callLogNr.isEmpty())
        return;
    for (const TelephonyCall &c : line->calls())
        CTILogEvent(line, &c, QStringLiteral("KLCTIEventOnCallEnd"));
    CTICallEndHandling(call);
}

void onLineLost(TelephonyLine *line, const QString &message)
{
    CTIStopRingSound();
    // The null call reaches the dialogs' hook too and tells them that there is no call to show.
    CTILogEvent(line, nullptr, message);
    ShowErrorBox(message, KLCTICaption);
}

// The line is also the context object of every connection, so the connections end with the line
// and the captured pointer does not outlive it.
void attach(TelephonyLine *line)
{
    QObject::connect(line, &TelephonyLine::callStateChanged, line, [line](const TelephonyCall &c) { onCallState(line, c); });
    QObject::connect(line, &TelephonyLine::callInfo, line, [line](const TelephonyCall &c) {
        onSimple(line, c, QStringLiteral("KLCTIEventOnCallInfo"), false, false);
    });
    QObject::connect(line, &TelephonyLine::proceeding, line, [line](const TelephonyCall &c) {
        onSimple(line, c, QStringLiteral("KLCTIEventOnProceeding"), false, false);
    });
    QObject::connect(line, &TelephonyLine::dialing, line, [line](const TelephonyCall &c) { onDialing(line, c); });
    QObject::connect(line, &TelephonyLine::newCall, line, [line](const TelephonyCall &c) { onNewCall(line, c); });
    QObject::connect(line, &TelephonyLine::accepted, line, [line](const TelephonyCall &c) {
        onSimple(line, c, QStringLiteral("KLCTIEventOnAccepted"), false, false);
    });
    QObject::connect(line, &TelephonyLine::callDeallocated, line, [line](const TelephonyCall &c) {
        onSimple(line, c, QStringLiteral("KLCTIEventOnCallDeallocate"), false, true);
    });
    QObject::connect(line, &TelephonyLine::callerId, line, [line](const TelephonyCall &c) {
        onSimple(line, c, QStringLiteral("KLCTIEventOnCallerID"), true, false);
    });
    QObject::connect(line, &TelephonyLine::idle, line, [line](const TelephonyCall &c) {
        onSimple(line, c, QStringLiteral("KLCTIEventOnIdle"), true, false);
    });
    QObject::connect(line, &TelephonyLine::callBegin, line, [line](const TelephonyCall &c) { onCallBegin(line, c); });
    QObject::connect(line, &TelephonyLine::connected, line, [line](const TelephonyCall &c) {
        // CTIConnectAction does not test the signed-in user itself, so the test is made here.
        if (handlersActive(line))
            CTIConnectAction(c);
    });
    QObject::connect(line, &TelephonyLine::callEnd, line, [line](const TelephonyCall &c) { onCallEnd(line, c); });
    QObject::connect(line, &TelephonyLine::lineLost, line, [line](const QString &m) { onLineLost(line, m); });
}

// The action of a known number; the client, contact and project found.
void runKnownAction(const TelephonyCall &call, int action, const QString &number, const QString &clientNr,
                    const QString &contactNr, const QString &projectNr)
{
    // The dialog needs the call itself. CTIRunKnownAction gets just number and keys and answers
    // false for this action, so the case is taken out before.
    if (action == klctiaDialog)
        ShowCTIDialogBox(nullptr, call);
    else
        CTIRunKnownAction(nullptr, action, number, clientNr, contactNr, projectNr);
}

// The action of an unknown number; then the call log takes what it made.
void runUnknownAction(const TelephonyCall &call, int action, const QString &number)
{
    TKLCTIState &s = KLCTIState();
    QString client, contact, project;
    switch (action) {
    case klctiuDialog:
        ShowCTIDialogBox(nullptr, call);
        break;
    case klctiuNothing:
        // Returns instead of breaking, so the log row stays as it was inserted and no update
        // follows.
        return;
    case klctiuQuickStart:
        if (StartQuickStartProject(nullptr, QString()))
            s.ctiProjectNr = KLRunningEntry().ActiveProject_nr;
        break;
    case klctiuNewContact:
        AddContactForCall(nullptr, number, client, contact);
        break;
    case klctiuContactAndProject:
        // The project is started for the call: its end stops it like any call project.
        if (AddContactAndCallProject(nullptr, number, call.isIncoming(), client, contact, project)
            && IsGUIDSet(project))
            s.ctiProjectNr = project;
        break;
    default:
        return;
    }
    // The row was written before the action ran, so the keys made by the action are added now.
    // After the dialog case client and contact are empty here and just a project noted in the
    // state can be set. If the call ended while a dialog was open, callLogNr is empty and nothing
    // is updated.
    AssignCallLog(s.callLogNr, keyOrEmpty(client), keyOrEmpty(contact), keyOrEmpty(s.ctiProjectNr));
}

} // namespace

// ---- the known-number actions

bool CTIRunKnownAction(void *owner, int action, const QString &number, const QString &clientNr,
                       const QString &contactNr, const QString &projectNr)
{
    TKLCTIState &s = KLCTIState();
    switch (action) {
    case klctiaQuickStart:
        if (!StartQuickStartProject(owner, clientNr))
            return false;
        // Noted after a successful start, never before. CTICallEndHandling stops the project named
        // here, so a failed start must not leave a key behind.
        s.ctiProjectNr = KLRunningEntry().ActiveProject_nr;
        return true;
    case klctiaClientProject:
        if (!IsGUIDSet(projectNr) || !StartTimestampSimple(owner, projectNr, QString(), QString(), false, QString(), 0))
            return false;
        s.ctiProjectNr = projectNr;
        return true;
    case klctiaOpenClient:
        if (!IsGUIDSet(clientNr))
            return false;
        // The client is opened by whoever receives the change message, so true means that the
        // message was sent, not that a window is open.
        KLItemChanged(klitClient, klicsOpenDialogEdit, clientNr);
        return true;
    case klctiaGotoClient:
        if (!IsGUIDSet(clientNr))
            return false;
        KLItemChanged(klitClientManagerGoto, klicsNone, clientNr);
        return true;
    case klctiaClientNote:
        return IsGUIDSet(clientNr) && CTINewClientNote(owner, clientNr, contactNr);
    case klctiaPhoneFilter:
        KLItemChanged(klitClientManagerPhoneFilter, klicsNone, QString(), number);
        return true;
    default:
        return false;
    }
}

// ---- the state

TKLCTIState &KLCTIState()
{
    // One state for the whole program, built on first use and handed out by reference: whatever a
    // step writes, the next one sees.
    static TKLCTIState state;
    return state;
}

TelephonyLine *CTILine() { return KLCTIState().line.get(); }

void KLClearCTIState()
{
    // The line goes first, so none of its events can write into the fields cleared below.
    FreeCTI();
    TKLCTIState &s = KLCTIState();
    // FreeCTI returns early when there is no line, so the sound is stopped here as well.
    CTIStopRingSound();
    s.currentCall = TelephonyCall{};
    s.hasCurrentCall = false;
    s.callLogNr.clear();
    // -1 means that no call has been acted on, which lets CTIConnectAction take the next one.
    s.actedCallId = -1;
    s.ctiProjectNr.clear();
    s.releasing = false;
    s.pendingCallNumber.clear();
    s.extraNewCall = {};
}

// ---- the line's life

bool InitCTI(void *owner, void *progressWindow, const QString &device, TKLCTINewCallHandler onNewCall,
             bool showProgress)
{
    Q_UNUSED(owner);
    Q_UNUSED(progressWindow);
    if (!moduleActive())
        return false;
    // The desktop's restart shows the progress notes around this call.
    Q_UNUSED(showProgress);
    // Releases the old line before user and device are checked, so a refused start does not leave
    // the line of an earlier user or setting open.
    FreeCTI();
    if (!KLCurrentUserHasCTI())
        return false;
    CTIDebugLog(QStringLiteral("TAPI-Treiber wird initialisiert."));
    if (device.isEmpty())
        return false;
    QString error;
    // Stays local until opening has worked. On a failure the return destroys it, and the state
    // holds no half-opened line.
    std::unique_ptr<TelephonyLine> line = CreateTelephonyLine(device, nullptr, &error);
    if (!line || !line->open(device, &error)) {
        ShowErrorBox(QStringLiteral("Error opening TAPI line device: ") + error, KLCTICaption);
        return false;
    }
    TKLCTIState &s = KLCTIState();
    s.extraNewCall = std::move(onNewCall);
    attach(line.get());
    // The script plays from the event loop of the program; tests pump it themselves.
    if (auto *scripted = qobject_cast<ScriptedLine *>(line.get()); scripted && QCoreApplication::instance())
        scripted->startPump();
    // Moving the pointer does not move the line object, so the raw pointer captured by attach
    // stays valid.
    s.line = std::move(line);
    return true;
}

void FreeCTI(void *progressWindow, bool showProgress)
{
    Q_UNUSED(progressWindow);
    TKLCTIState &s = KLCTIState();
    if (!s.line)
        return;
    Q_UNUSED(showProgress);
    // While this is set, CTICallIsMonitored answers false, so no alert, action or end handling
    // starts during the release.
    s.releasing = true;
    CTIDebugLog(QStringLiteral("TAPI-Treiber wird freigegeben."));
    CTIStopRingSound();
    // Taken out of the state before it is closed: CTILine() is null for code that runs meanwhile,
    // and a nested FreeCTI finds nothing to free.
    std::unique_ptr<TelephonyLine> line = std::move(s.line);
    // Cuts the signal connections before close, so events raised by closing reach none of the
    // handlers.
    line->disconnect();
    line->close();
    line.reset();
    s.releasing = false;
}

bool RestartCTI(void *progressWindow, bool showProgress)
{
    FreeCTI(progressWindow, showProgress);
    // Passes an empty handler, so a new-call handler given to an earlier InitCTI does not survive
    // the restart.
    return InitCTI(nullptr, progressWindow, settings().CTI_Line, {}, showProgress);
}

// Foresees whether a start gets as far as opening a device. Besides the module, user and device
// that InitCTI tests, it asks for at least one monitored direction.
bool CTIInitShowsProgress()
{
    const TConfiguration &c = settings();
    return moduleActive() && KLCurrentUserHasCTI() && (c.CTI_Incoming_Active || c.CTI_Outgoing_Active)
           && !c.CTI_Line.trimmed().isEmpty();
}

// ---- calls

void CTIMakeCall(void *owner, const QString &clientNr, const QString &contactNr, bool autoDial, const QString &number)
{
    // With an open line the dial dialog takes client, contact and number. Without one just the
    // number goes on to the desktop's telephone handler, and both keys are dropped.
    if (CTILine() && CTILine()->isOpen())
        ShowCTIMakeCall(owner, keyOrEmpty(clientNr), keyOrEmpty(contactNr), autoDial, number);
    else
        TapiRequestCall(number);
}

// Places a call on the open line, or hands the number to the desktop without one. predialMode 1
// puts a zero before the number, 0 leaves that to the configuration, and another value such as 2
// suppresses it.
bool CTIDial(void *owner, const QString &number, int predialMode)
{
    TelephonyLine *line = CTILine();
    if (!line || !line->isOpen())
        return TapiRequestCall(number);
    const TConfiguration &c = settings();
    QString n = NormalizePhoneNumber(number, false);
    // Stripping comes before the zero, which would otherwise stand in front of the codes and hide
    // them. A number stripped to 123 is dialled as 0123.
    if (c.CTI_StripOwnCountryAndAreaCode)
        n = PhoneStripCountryAndAreaCode(n, CTIOwnCountryCode(), CTIOwnAreaCode());
    if (predialMode == 1 || (predialMode == 0 && c.CTI_PredialZero))
        n = u'0' + n;
    // Starts before the call is placed, so the failure path below has to stop it again.
    CTIStartRingSound(false);
    QString error;
    if (!line->makeCall(n, &error)) {
        CTIStopRingSound();
        ShowErrorBox(error, KLCTICaption);
        return false;
    }
    ShowMessageOwner(owner,
                     QStringLiteral("Der Anruf wurde abgesetzt. Bitte warten Sie bis Ihr Telefon klingelt und nehmen "
                                    "dann ab um das Gespräch zu führen."),
                     QStringLiteral("Anruf wird vermittelt"), TMsgDlgType::mtInformation, QString(),
                     QString::fromUtf16(KLAskCTICallPlaced));
    return true;
}

bool GetActiveCall(TelephonyCall &call)
{
    TelephonyLine *line = CTILine();
    if (!line || !line->isOpen())
        return false;
    const QList<TelephonyCall> calls = line->calls();
    // Searches from the end, so the last of several active calls wins: with idle, A active and B
    // active the result is B. When none is active, call is left untouched.
    for (auto it = calls.crbegin(); it != calls.crend(); ++it)
        if (it->isActive()) {
            call = *it;
            return true;
        }
    return false;
}

bool CTIHasActiveCall()
{
    TelephonyCall call;
    return GetActiveCall(call);
}

bool CTIDropCall()
{
    TelephonyCall call;
    if (!GetActiveCall(call))
        return false;
    QString error;
    // GetActiveCall has just succeeded, so the line is there and CTILine() needs no null test.
    if (!CTILine()->drop(call.id, &error)) {
        ShowErrorBox(error, KLCTICaption);
        return false;
    }
    return true;
}

bool CTISendDigits(const QString &digits)
{
    TelephonyCall call;
    // The empty text is tested first, so the calls are not searched for nothing.
    if (digits.isEmpty() || !GetActiveCall(call))
        return false;
    QString error;
    if (!CTILine()->sendDigits(call.id, digits, 100, &error)) {
        ShowErrorBox(error, KLCTICaption);
        return false;
    }
    return true;
}

bool TapiRequestCall(const QString &number, const QString &appTitle)
{
    Q_UNUSED(appTitle);
    // Only "+" and digits reach the handler's address.
    const QString n = NormalizePhoneNumber(number, false);
    if (n.isEmpty())
        return false;
    const QString url = QStringLiteral("tel:") + n;
    // A hook that is set replaces the desktop's opening of the address, and its result is passed
    // on.
    if (const auto hook = KLCTIOpenTelUrlHook().get())
        return hook(url);
    return CurrentDesktopHost()->openUrl(url);
}

// ---- numbers

QString CTIOwnCountryCode()
{
    TelephonyLine *line = CTILine();
    const QString code = line ? line->countryCode() : QString();
    return code.isEmpty() ? GetOwnCountryCode() : code;
}

QString CTIOwnAreaCode()
{
    TelephonyLine *line = CTILine();
    const QString code = line ? line->areaCode() : QString();
    return code.isEmpty() ? GetOwnAreaCode() : code;
}

// Sorts the addresses of a call into own and other number. The own one is the caller's address for
// an outgoing call and the called address otherwise; an empty address is replaced by the note that
// onCallBegin stored.
TKLCallNumbers GetCallNumbers(const TelephonyCall &call)
{
    TKLCallNumbers n;
    if (call.isOutgoing())
        n.own = !call.callerAddress.isEmpty() ? call.callerAddress : call.note(QStringLiteral("CallerID"));
    else
        n.own = !call.calledAddress.isEmpty() ? call.calledAddress : call.note(QStringLiteral("CalledID"));
    n.other = !call.remoteAddress.isEmpty() ? call.remoteAddress : call.note(QStringLiteral("RemoteID"));
    // Just an outgoing call falls back on the configured number. For an incoming one the own
    // number stays empty when unknown, and CTIOwnNumberMatches lets that pass.
    if (call.isOutgoing() && n.own.isEmpty())
        n.own = settings().CTI_Phonenumber;
    n.own = InternationalPrefixToPlus(n.own);
    n.other = InternationalPrefixToPlus(n.other);
    return n;
}

bool CTIOwnNumberMatches(const TelephonyCall &call)
{
    const QString setting = NormalizePhoneNumber(settings().CTI_Phonenumber, false);
    const QString own = NormalizePhoneNumber(GetCallNumbers(call).own, false);
    // With one side missing there is nothing to compare, and the call is accepted. Rejecting it
    // would silence lines that do not report the own number.
    if (setting.isEmpty() || own.isEmpty())
        return true;
    // The setting may be a part of the reported number: 4711 matches +49304711. It matches just as
    // well when the digits stand elsewhere in the number.
    return own == setting || own.contains(setting);
}

// Decides whether a call is followed at all: not during a release, just in an active direction,
// within the hours, and for the own number.
bool CTICallIsMonitored(const TelephonyCall &call)
{
    if (KLCTIState().releasing)
        return false;
    const TConfiguration &c = settings();
    const bool active = call.isIncoming() ? c.CTI_Incoming_Active : c.CTI_Outgoing_Active;
    if (!active)
        return false;
    const TDateTime from = call.isIncoming() ? c.CTI_Incoming_From : c.CTI_Outgoing_From;
    const TDateTime till = call.isIncoming() ? c.CTI_Incoming_Till : c.CTI_Outgoing_Till;
    // Compares in whole seconds of the day, and a bound of 0 is open. With 08:00 to 18:00, lo is
    // 28800 and hi is 64800: 28799 is out, 28800 and 64800 are in, 64801 is out.
    const qint64 now = MSecOfDay(Now()) / 1000;
    const qint64 lo = MSecOfDay(from) / 1000;
    const qint64 hi = MSecOfDay(till) / 1000;
    if (lo > 0 && now < lo)
        return false;
    if (hi > 0 && now > hi)
        return false;
    return CTIOwnNumberMatches(call);
}

// ---- the call log

namespace {

// The call project of the normalized number n whose client (when known) is given.
QString callProjectOf(const QString &n, bool incoming, const QString &knownClient, bool clientKnown)
{
    if (n.isEmpty())
        return QString();
    const TConfiguration &config = settings();
    if (!(incoming ? config.CTI_Incoming_Active : config.CTI_Outgoing_Active))
        return QString();
    // The marked number in any of the dialable forms of the call's number.
    const QString c = CTIOwnCountryCode(), a = CTIOwnAreaCode();
    QStringList forms{n, PhoneToInternational(n, c, a), PhoneStripCountryCode(n, c), PhoneAddAreaCode(n, a),
                      PhoneStripCountryAndAreaCode(n, c, a)};
    forms.removeDuplicates();
    // An empty form must not reach the query, where it could match an empty number field. n itself
    // is not empty, so at least one form remains and the list in the SQL is not empty.
    forms.removeAll(QString());
    QStringList marks;
    TKLBoundValues values;
    for (int i = 0; i < forms.size(); ++i) {
        marks << QStringLiteral(":ctinum%1").arg(i);
        values.append({QStringLiteral("ctinum%1").arg(i), forms.at(i)});
    }
    // Just the placeholder names go into the text, the numbers are bound. Three forms give "in
    // (:ctinum0, :ctinum1, :ctinum2)".
    QString project = readText(QStringLiteral("select project_nr from projects where storniert is null and ")
                                   + SQLPhoneColumnExpr(QStringLiteral("cti_phonenumber")) + QStringLiteral(" in (")
                                   + marks.join(QStringLiteral(", ")) + u')',
                               values);
    if (IsGUIDSet(project))
        return keyOrEmpty(project);
    const QString client = clientKnown ? keyOrEmpty(knownClient) : keyOrEmpty(findClient(n));
    if (client.isEmpty())
        return QString();
    project = readText(incoming ? QStringLiteral("select cti_incoming_project_nr from clients where "
                                                 "cti_incoming_active = 1 and client_nr = :ctiknd")
                                : QStringLiteral("select cti_outgoing_project_nr from clients where "
                                                 "cti_outgoing_active = 1 and client_nr = :ctiknd"),
                       {{QStringLiteral("ctiknd"), client}});
    return keyOrEmpty(project);
}

// The contact, client and call project of the other party: one lookup of the
// number among the contacts, the client that of the contact found.
struct CallParty {
    QString contact, client, project;
    // The client needs no test, because lookUpParty takes it from the contact and so does not set
    // it alone.
    bool known() const { return !contact.isEmpty() || !project.isEmpty(); }
};

CallParty lookUpParty(const QString &number, bool incoming)
{
    CallParty party;
    const QString n = NormalizePhoneNumber(number, false);
    if (n.isEmpty())
        return party;
    party.contact = keyOrEmpty(findContact(n));
    party.client = party.contact.isEmpty() ? QString() : keyOrEmpty(GetClientOfContact(party.contact));
    // Passes true even when no client was found. A number without a contact then gets no further
    // search, and a project can come just from the marked number.
    party.project = callProjectOf(n, incoming, party.client, true);
    return party;
}

// The row written at once with what the lookup found (the none key for the rest).
QString insertCallLog(const TelephonyCall &call, const CallParty &party)
{
    const QString key = NewGuidString();
    const TKLCallNumbers numbers = GetCallNumbers(call);
    auto orNone = [](const QString &k) { return k.isEmpty() ? kNone : k; };
    // The question marks are filled in order: row key, other number, own number, call type (0
    // incoming, 1 otherwise), client, contact, project.
    if (!exec(QStringLiteral("insert into ctilog (ctilog_nr, phonenumber, phonenumber_user, fromtime, date_created, "
                             "creator_nr, lastchange, calltype, client_nr, contact_nr, project_nr) values (?, ?, ?, "
                             ":now, :date, :kluser_nr, :utcnow, ?, ?, ?, ?)"),
              {key, storedNumber(numbers.other), storedNumber(numbers.own), call.isIncoming() ? 0 : 1,
               orNone(party.client), orNone(party.contact), orNone(party.project)}))
        return QString();
    // Set after the insert succeeded and before the change message, so its receivers already see
    // the new row as the open one. After a failure the state stays unchanged.
    KLCTIState().callLogNr = key;
    KLRunningEntry().CallCtilog_nr = key;
    KLItemChanged(klitCTILog, klicsNew, key);
    return key;
}

// The client of the call: of its contact, else of its call project.
QString clientOfCall(const CallParty &party)
{
    // A contact's client is taken as it is. Without a project there is nothing more to ask, and
    // the empty key is returned.
    if (!party.client.isEmpty() || party.project.isEmpty())
        return party.client;
    return keyOrEmpty(readText(QStringLiteral("select client_nr from projects where project_nr = :ctiprj"),
                               {{QStringLiteral("ctiprj"), party.project}}));
}

} // namespace

QString FindCallProject(const QString &number, bool incoming)
{
    // No client is known here, so callProjectOf may search for one by the number.
    return callProjectOf(NormalizePhoneNumber(number, false), incoming, QString(), false);
}

QString AddCallLog(const TelephonyCall &call)
{
    const TKLCallNumbers numbers = GetCallNumbers(call);
    return insertCallLog(call, lookUpParty(storedNumber(numbers.other), call.isIncoming()));
}

bool AssignCallLog(const QString &ctilogNr, const QString &clientNr, const QString &contactNr, const QString &projectNr)
{
    if (!KLIsGuidKeyText(ctilogNr))
        return false;
    const QString contact = keyOrEmpty(contactNr);
    const QString project = keyOrEmpty(projectNr);
    QString client = keyOrEmpty(clientNr);
    // A contact given alone still brings its client into the row.
    if (client.isEmpty() && !contact.isEmpty())
        client = keyOrEmpty(GetClientOfContact(contact));
    // One statement: the columns are the code's, the keys bound.
    QStringList sets;
    QVariantList values;
    for (const auto &[column, value] : {std::pair{QStringLiteral("contact_nr"), contact},
                                        {QStringLiteral("project_nr"), project},
                                        {QStringLiteral("client_nr"), client}})
        if (!value.isEmpty()) {
            sets << column + QStringLiteral(" = ?");
            values << value;
        }
    if (sets.isEmpty())
        return false;
    // Comes last because the values fill the question marks in order and the where clause stands
    // at the end.
    values << ctilogNr;
    if (!exec(QStringLiteral("update ctilog set ") + sets.join(QStringLiteral(", "))
                  + QStringLiteral(" where ctilog_nr = ?"),
              values))
        return false;
    KLItemChanged(klitCTILog, klicsNew, ctilogNr);
    return true;
}

bool CloseCallLog(const QString &ctilogNr)
{
    if (!KLIsGuidKeyText(ctilogNr))
        return false;
    TDateTime from = 0;
    try {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select fromtime from ctilog where ctilog_nr = :ctilnr"),
                                         {{QStringLiteral("ctilnr"), ctilogNr}}, false);
        // A row that is gone or has no start time cannot get a duration and is left as it is.
        if (q->Eof() || q->Fields(0).IsNull())
            return false;
        from = q->Fields(0).AsDateTime();
    } catch (const std::exception &) {
        return false;
    }
    // Counts full clock minutes, so a call from 10:00:50 to 10:01:10 lasts 1 minute. The small
    // addend lifts a product that rounding left just below a full minute, which floor would
    // otherwise put into the minute before.
    const qint64 startMinute = qint64(std::floor(double(from) * MinsPerDay + 1e-7));
    qint64 nowMinute = qint64(std::floor(double(Now()) * MinsPerDay + 1e-7));
    if (nowMinute < startMinute)
        nowMinute += MinsPerDay;
    const int duration = int(nowMinute - startMinute);
    int rows = 0;
    try {
        // The condition on tilltime lets a row be closed once. A second call hits no row, rows
        // stays 0, and the first end and duration remain.
        KLDBExecSQLCore(QStringLiteral("update ctilog set lastchange = :utcnow, tilltime = :now, duration = ? where "
                                       "tilltime is null and ctilog_nr = ?"),
                        rows, nullptr, {duration, ctilogNr});
    } catch (const std::exception &) {
        return false;
    }
    if (rows <= 0)
        return false;
    KLItemChanged(klitCTILog, klicsRereadItem, ctilogNr);
    // Closing some other row leaves the running call's key alone. CTICallEndHandling passes
    // callLogNr itself by reference, so clearing it empties ctilogNr too; this has to stay the
    // last use of the key.
    if (KLCTIState().callLogNr == ctilogNr)
        KLCTIState().callLogNr.clear();
    return true;
}

// ---- the connect action and the end

void CTIConnectAction(const TelephonyCall &connectedCall)
{
    TKLCTIState &s = KLCTIState();
    TelephonyLine *line = CTILine();
    CTIStopRingSound();
    TelephonyCall call = connectedCall;
    // The connected event may lack the other party's number. The call remembered by onCallState
    // steps in if it is connected as well and has a number.
    if (GetCallNumbers(call).other.isEmpty() && s.hasCurrentCall && s.currentCall.state == tcsConnected
        && !GetCallNumbers(s.currentCall).other.isEmpty())
        call = s.currentCall;
    if (!CTIOwnNumberMatches(call))
        return;
    CTILogEvent(line, &call, QStringLiteral("KLCTIEventOnConnected"));
    const QString number = GetCallNumbers(call).other;
    // One call is acted on at a time. While actedCallId holds an id, a further connect is dropped,
    // also a repeated one for the same call; -1 and 0 count as free.
    if (!CTICallIsMonitored(call) || (s.actedCallId != -1 && s.actedCallId != 0))
        return;
    // One lookup serves the action and the call log.
    const CallParty party = lookUpParty(storedNumber(number), call.isIncoming());
    // The question comes before anything is written; "no" skips the action only.
    bool act = true;
    const int action = knownAction(call);
    if (askBeforeAction(call) && action > 0) {
        const QString text = GetCallInfoText(line, call, false) + QStringLiteral("\n\n")
                           + QStringLiteral("CTI-Aktion\n\n\"%1\"\n\ndurchführen?").arg(GetCTIActionText(action));
        act = CTIAskYesNo(nullptr, text, GetCallDirectionText(call));
    }
    // Set before the action runs, because a modal dialog there keeps handling events, and another
    // connected signal then has to fail the test above.
    s.actedCallId = call.id;
    // Written even after a "no", and before the action, since runUnknownAction completes this very
    // row through callLogNr.
    insertCallLog(call, party);
    CTICloseMessageDialogs(1);
    // Clears away what an earlier call left open before the new action may open a dialog of its
    // own.
    CloseCTIDialogBox();
    if (!act)
        return;
    // A project alone makes the party known. clientOfCall then takes the client from that project,
    // so the client actions still have a key.
    if (party.known())
        runKnownAction(call, action, number, clientOfCall(party), party.contact, party.project);
    else
        runUnknownAction(call, unknownAction(call), number);
}

void CTICallEndHandling(const TelephonyCall &call)
{
    if (!CTICallIsMonitored(call))
        return;
    TKLCTIState &s = KLCTIState();
    // Comes before the texts and dialogs, so the end time is taken without waiting for them.
    CloseCallLog(s.callLogNr);
    if (showInfo(call))
        ShowDesktopAlertSimple(QStringLiteral("Aufgelegt\n\n") + GetCallInfoText(CTILine(), call, false), 10000);
    // With actedCallId 7, the end of call 9 leaves the running project and the open dialogs alone.
    // -1 means that no call is being acted on, so nothing stands against clearing up.
    const bool otherCall = s.actedCallId != -1 && s.actedCallId != call.id;
    if (!otherCall) {
        // Stops the project just when it was started for the call and is still the running one. If
        // the user switched to another project during the call, that one goes on.
        if (IsGUIDSet(s.ctiProjectNr) && s.ctiProjectNr == KLRunningEntry().ActiveProject_nr)
            StopActiveTimestamp(nullptr);
        CTICloseMessageDialogs(1);
        CloseCTIDialogBox();
        KLRunningEntry().CallCtilog_nr.clear();
    }
    s.actedCallId = -1;
    s.ctiProjectNr.clear();
}

bool AddCallProject(void *owner, const QString &clientNr, const QString &name, QString &projectNr, bool ask)
{
    // Cleared first, so the caller does not find an old key after a false.
    projectNr.clear();
    const QString client = keyOrEmpty(clientNr);
    if (client.isEmpty())
        return false;
    QString projectName = name.isEmpty() ? QStringLiteral("Telefon") : name;
    if (ask && !InputTextDialog(owner, QStringLiteral("Neues Telefonprojekt anlegen"), QStringLiteral("Projektname"),
                                projectName, 250))
        return false;
    TKLNewProjectArgs args;
    // The input dialog gets the limit of 250 too, but a name passed with ask off has not been
    // through it, so it is cut here.
    args.name = projectName.left(250);
    args.clientNr = client;
    args.projecttypeNr = QString::fromUtf16(KLProjecttypeTelefon);
    return NewProject(owner, args, projectNr);
}

// ---- texts

QString GetCallDirectionText(const TelephonyCall &call)
{
    return call.isOutgoing() ? QStringLiteral("Ausgehender Anruf") : QStringLiteral("Eingehender Anruf");
}

// An idle call has no direction worth showing and gives an empty text.
QString GetCallStateText(const TelephonyCall &call)
{
    return call.state == tcsIdle ? QString() : GetCallDirectionText(call);
}

QString GetTelephonyStateText(int state)
{
    switch (state) {
    case tcsIdle: return QStringLiteral("Frei");
    case tcsOffering: return QStringLiteral("Eingehend");
    case tcsAccepted: return QStringLiteral("Angenommen");
    case tcsDialing: return QStringLiteral("Wählen");
    case tcsRingback: return QStringLiteral("Rufton");
    case tcsConnected: return QStringLiteral("Verbunden");
    case tcsProceeding: return QStringLiteral("Vermittlung");
    case tcsDisconnected: return QStringLiteral("Getrennt");
    default: return QStringLiteral("Unbekannt");
    }
}

// Builds the text for alerts and questions. For a known incoming call the lines are "Anrufer:
// +4930123", the contact, the project, an empty line and "Für Anschluss: " with the own number;
// the state can stand above them.
QString GetCallInfoText(TelephonyLine *line, const TelephonyCall &call, bool withState)
{
    Q_UNUSED(line);
    QStringList lines;
    if (withState) {
        lines << GetCallStateText(call) << QString();
    }
    const TKLCallNumbers numbers = GetCallNumbers(call);
    const QString other = numbers.other.isEmpty() ? QStringLiteral("< Nummer unterdrückt >") : numbers.other;
    lines << (call.isIncoming() ? QStringLiteral("Anrufer: %1").arg(other)
                                : QStringLiteral("Gesprächspartner") + QStringLiteral(": ") + other);
    // Looks the party up anew for each text, which costs queries. A withheld number costs none,
    // because lookUpParty returns at once on an empty one.
    const CallParty party = lookUpParty(numbers.other, call.isIncoming());
    const QString contactLine = contactText(party.contact);
    const QString projectLine = projectText(party.project);
    if (!contactLine.isEmpty()) {
        lines << contactLine;
        if (!projectLine.isEmpty())
            lines << projectLine;
    } else if (!projectLine.isEmpty()) {
        lines << projectLine;
    } else {
        lines << QStringLiteral("< unbekannt >");
    }
    // Adds the empty line together with the own number, so the text does not end in a gap when
    // that number is unknown.
    if (!numbers.own.isEmpty())
        lines << QString()
              << (call.isIncoming() ? QStringLiteral("Für Anschluss: %1") : QStringLiteral("Von Anschluss: %1"))
                     .arg(numbers.own);
    return lines.join(u'\n');
}

// Puts state, direction and numbers into one line, for example "Verbunden : Eingehender Anruf
// USR:+49301 REM:+49302", followed on request by the count of calls and the line's capacity.
QString GetCallStatusText(TelephonyLine *line, const TelephonyCall *call, bool withLines)
{
    QString text;
    if (call && call->state != tcsIdle) {
        const TKLCallNumbers numbers = GetCallNumbers(*call);
        text = GetTelephonyStateText(call->state) + QStringLiteral(" : ") + GetCallDirectionText(*call)
             + QStringLiteral(" USR:") + numbers.own + QStringLiteral(" REM:") + numbers.other;
        if (!call->connectedAddress.isEmpty())
            text += QStringLiteral(" CON:") + call->connectedAddress;
    }
    if (withLines && line) {
        if (!text.isEmpty())
            text += u' ';
        text += QStringLiteral("Leitungen: %1/%2").arg(line->calls().size()).arg(line->addressCapacity());
    }
    // The dash stands for no call at all. An idle call gives an empty text instead, and
    // CTIDebugLog turns the dash back into nothing.
    if (text.isEmpty() && !call)
        return QStringLiteral("-");
    return text;
}

QString GetCTIActionText(int action)
{
    switch (action) {
    case klctiaDialog: return QStringLiteral("Auswahldialog öffnen");
    case klctiaQuickStart: return QStringLiteral("Schnellstartprojekt starten");
    case klctiaClientProject: return QStringLiteral("Kundenprojekt starten");
    case klctiaOpenClient: return QStringLiteral("Kunde öffnen");
    case klctiaGotoClient: return QStringLiteral("Kunde anspringen");
    case klctiaClientNote: return QStringLiteral("Kundennotiz anlegen");
    case klctiaPhoneFilter: return QStringLiteral("Telefonnummer in Kundenverwaltung suchen");
    default: return QString();
    }
}

// ---- the event log

void CTILogEvent(TelephonyLine *line, const TelephonyCall *call, const QString &eventName)
{
    // While change messages are suspended the whole event is dropped, the debug text and the
    // dialogs' hook included.
    if (KLItemChangedSuspended())
        return;
    // This runs inside the line's signal handlers, and an exception must not pass through Qt's
    // signal delivery, so it ends here in a message box.
    try {
        CTIDebugLog(eventName, GetCallStatusText(line, call, false));
        KLItemChanged(klitCTIRefreshStatus, klicsNone, QString());
        OnCallStateItemChanged(line, call);
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()), KLCTICaption);
    }
}

void CTIDebugLog(const QString &eventText, const QString &statusText)
{
    const auto hook = KLCTIDebugLogHook().get();
    // Without a listener, such as the logger window, no text is built.
    if (!hook)
        return;
    const QString status = statusText == QStringLiteral("-") ? QString() : statusText;
    if (eventText.isEmpty() && status.isEmpty())
        return;
    QString text = CurrentLocalDateTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" : ") + eventText;
    if (!eventText.isEmpty() && !status.isEmpty())
        text += QStringLiteral(" : ");
    // The empty line and the row of 100 signs set the entries apart. AddLine of the logger cuts
    // the final line break off again.
    text += status + QStringLiteral("\n\n") + QString(100, u'=') + u'\n';
    hook(text);
}

// ---- ring sounds

void CTIStartRingSound(bool incoming)
{
    const TConfiguration &c = settings();
    bool play = incoming ? c.CTI_Incoming_PlaySound : c.CTI_Outgoing_PlaySound;
    if (c.CTI_Line.contains(QStringLiteral("AVM TAPI Services")))
        play = false;
    // Stops a running sound even when the new one may not play, so the sound of another call does
    // not go on under this one.
    CTIStopRingSound();
    if (!play)
        return;
    auto timer = std::make_unique<TKLSoundTimer>();
    // The timer goes into the state just when it has started; otherwise it is destroyed on
    // leaving, and CTIRingSoundRunning stays false.
    if (timer->StartTimer(incoming ? QStringLiteral("sound_RingIn") : QStringLiteral("sound_RingOut"),
                          incoming ? 2500 : 3500))
        KLCTIState().soundTimer = std::move(timer);
}

void CTIStopRingSound()
{
    TKLCTIState &s = KLCTIState();
    if (!s.soundTimer)
        return;
    // Stopped before it is destroyed; the empty pointer then makes a second stop do nothing.
    s.soundTimer->StopTimer();
    s.soundTimer.reset();
}

bool CTIRingSoundRunning()
{
    const TKLCTIState &s = KLCTIState();
    return s.soundTimer && s.soundTimer->IsRunning();
}

// ---- hooks

KL_DEFINE_SLOT(KLShowCTIDialogBoxHook)
KL_DEFINE_SLOT(KLCloseCTIDialogBoxHook)
KL_DEFINE_SLOT(KLShowCTIMakeCallHook)
KL_DEFINE_SLOT(KLAddContactForCallHook)
KL_DEFINE_SLOT(KLAddContactAndCallProjectHook)
KL_DEFINE_SLOT(KLCTINewClientNoteHook)
KL_DEFINE_SLOT(KLCTICallStateChangedHook)
KL_DEFINE_SLOT(KLCTIOpenTelUrlHook)
KL_DEFINE_SLOT(KLCTIAskYesNoHook)
KL_DEFINE_SLOT(KLCTICloseMessageDialogsHook)
KL_DEFINE_SLOT(KLCTIDebugLogHook)


void ShowCTIDialogBox(void *owner, const TelephonyCall &call)
{
    // As long as nothing is registered in the slot the call does nothing, so the telephony code
    // also runs without the dialogs.
    if (const auto hook = KLShowCTIDialogBoxHook().get())
        hook(owner, call);
}

void CloseCTIDialogBox()
{
    if (const auto hook = KLCloseCTIDialogBoxHook().get())
        hook();
}

void ShowCTIMakeCall(void *owner, const QString &clientNr, const QString &contactNr, bool autoDial,
                     const QString &number)
{
    if (const auto hook = KLShowCTIMakeCallHook().get())
        hook(owner, clientNr, contactNr, autoDial, number);
}

bool AddContactForCall(void *owner, const QString &number, QString &clientNr, QString &contactNr)
{
    const auto hook = KLAddContactForCallHook().get();
    if (!hook)
        return false;
    // The number can be read from the state while the hook runs. It is cleared right afterwards,
    // so it does not reach a contact made later for another reason.
    KLCTIState().pendingCallNumber = number;
    const bool done = hook(owner, number, clientNr, contactNr);
    KLCTIState().pendingCallNumber.clear();
    return done;
}

bool AddContactAndCallProject(void *owner, const QString &number, bool incoming, QString &clientNr,
                              QString &contactNr, QString &projectNr)
{
    const auto hook = KLAddContactAndCallProjectHook().get();
    if (!hook)
        return false;
    KLCTIState().pendingCallNumber = number;
    // The out keys are filled by the hook alone; without one they keep what the caller put in.
    const bool done = hook(owner, number, incoming, clientNr, contactNr, projectNr);
    KLCTIState().pendingCallNumber.clear();
    return done;
}

bool CTINewClientNote(void *owner, const QString &clientNr, const QString &contactNr)
{
    const auto hook = KLCTINewClientNoteHook().get();
    // Without a hook the answer is false, and CTIRunKnownAction passes that on as an action not
    // done.
    return hook && hook(owner, clientNr, contactNr);
}

void OnCallStateItemChanged(TelephonyLine *line, const TelephonyCall *call)
{
    // CTILogEvent calls this for what it logs, so call may be null, as after the loss of the line,
    // and the hook has to cope with that.
    if (const auto hook = KLCTICallStateChangedHook().get())
        hook(line, call);
}

bool CTIAskYesNo(void *owner, const QString &text, const QString &caption)
{
    // A hook answers in place of the message box, which lets the question be decided without a
    // window.
    if (const auto hook = KLCTIAskYesNoHook().get())
        return hook(owner, text, caption);
    return AskYesNo(owner, text, caption, QString());
}

void CTICloseMessageDialogs(int tag)
{
    if (const auto hook = KLCTICloseMessageDialogsHook().get())
        hook(tag);
}

} // namespace kl
