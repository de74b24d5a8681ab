#pragma once
// The telephone line: one line device opened for monitoring, its calls with
// their party addresses, and one signal per call event. The line is the only
// place that knows how calls reach the program; the telephony procedures
// (src/telephony) listen to its signals on the main thread and ask it to
// dial, drop and send tone digits.
//
// ScriptedLine plays a text script of call events against the clock in
// force, so tests and the view host run calls without a telephone system.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

namespace kl {

// The call states the program looks at (the values of the telephony
// interface); a call begins offered or dialling and ends disconnected, then
// idle.
enum TTelephonyCallState : int {
    tcsIdle = 0x1,
    tcsOffering = 0x2,
    tcsAccepted = 0x4,
    tcsDialing = 0x10,
    tcsRingback = 0x20,
    tcsConnected = 0x100,
    tcsProceeding = 0x200,
    tcsDisconnected = 0x4000,
};

enum TTelephonyCallDirection : int { tcdIncoming = 0, tcdOutgoing = 1 };

// One call of the line as the line last reported it.
struct TelephonyCall {
    int id = 0;                                    // the line's call id, > 0
    TTelephonyCallDirection direction = tcdIncoming;
    QString callerAddress;                         // caller id: for an outgoing call the own number
    QString calledAddress;                         // called id: for an incoming call the own number
    QString remoteAddress;                         // the other party as the line reports it
    QString connectedAddress;                      // the party the call is connected with
    int state = tcsIdle;
    // Texts kept with the call; the telephony procedures copy the addresses
    // into "CallerID", "CalledID" and "RemoteID" when the call begins.
    QHash<QString, QString> notes;

    bool isIncoming() const { return direction == tcdIncoming; }
    bool isOutgoing() const { return direction == tcdOutgoing; }
    // Neither idle nor disconnected.
    bool isActive() const { return state != tcsIdle && state != tcsDisconnected; }
    QString note(const QString &name) const { return notes.value(name); }
};

// The line device. Not copyable; lives on the main thread. open() and the
// operations answer false with a message in *error on a fault of the line.
class TelephonyLine : public QObject {
    Q_OBJECT
public:
    using Call = TelephonyCall;

    explicit TelephonyLine(QObject *parent = nullptr);
    ~TelephonyLine() override;

    // Opens the device for monitoring; a line that is open is closed first.
    virtual bool open(const QString &device, QString *error = nullptr) = 0;
    // Closes the line; its calls are forgotten. Nothing when closed.
    virtual void close();
    bool isOpen() const { return m_open; }
    QString device() const { return m_device; }

    // Places a call to the number (dialled as given). True when the line took it.
    virtual bool makeCall(const QString &number, QString *error = nullptr) = 0;
    // Drops the call (hangs up). True when the line took it.
    virtual bool drop(int callId, QString *error = nullptr) = 0;
    // Sends tone digits on the call, each toneMs long.
    virtual bool sendDigits(int callId, const QString &digits, int toneMs = 100, QString *error = nullptr) = 0;

    // The calls the line holds now, oldest first (a dropped call leaves the
    // list when it is deallocated).
    QList<TelephonyCall> calls() const { return m_calls; }
    // The call of that id; nullptr when the line holds none.
    const TelephonyCall *findCall(int callId) const;
    // The number of calls the line's address carries at once.
    virtual int addressCapacity() const { return 1; }
    // The line sends tone digits.
    virtual bool dtmfSupported() const { return true; }
    // The own country and area code as the line reports them; empty when it
    // reports none (then the computer's own codes count).
    virtual QString countryCode() const { return QString(); }
    virtual QString areaCode() const { return QString(); }

Q_SIGNALS:
    // One signal a call event; each carries the call as it stands after the event.
    void callStateChanged(const kl::TelephonyCall &call);
    void callInfo(const kl::TelephonyCall &call);
    void proceeding(const kl::TelephonyCall &call);
    void dialing(const kl::TelephonyCall &call);
    void newCall(const kl::TelephonyCall &call);
    void accepted(const kl::TelephonyCall &call);
    void callDeallocated(const kl::TelephonyCall &call);
    void callerId(const kl::TelephonyCall &call);
    void idle(const kl::TelephonyCall &call);
    void callBegin(const kl::TelephonyCall &call);
    void connected(const kl::TelephonyCall &call);
    void callEnd(const kl::TelephonyCall &call);
    // The line was lost (the device went away); the line is closed already.
    void lineLost(const QString &message);

protected:
    void setOpen(bool open, const QString &device = QString());
    // Puts the call into the list (replacing the one of the same id) and
    // returns the stored copy.
    TelephonyCall &storeCall(const TelephonyCall &call);
    void removeCall(int callId);
    // Lets the procedures write the notes of a held call.
    friend void SetTelephonyCallNote(TelephonyLine *line, int callId, const QString &name, const QString &value);

private:
    bool m_open = false;
    QString m_device;
    QList<TelephonyCall> m_calls;
};

// Writes a note of a call the line holds (nothing for an unknown id).
void SetTelephonyCallNote(TelephonyLine *line, int callId, const QString &name, const QString &value);

// ---- the scripted line

// One event of a script.
struct TelephonyScriptEvent {
    qint64 atMs = 0;           // after the opening of the line
    QString event;             // the event word (see ScriptedLine)
    int callId = 0;
    TTelephonyCallDirection direction = tcdIncoming;
    QString remote;            // the other party; empty: none
    QString called;            // the own number; empty: none
    int line = 0;              // the script's line number
};

// Reads a script: one event a line, "t=MS EVENT ID DIR REMOTE CALLED"; blank
// lines and lines beginning with "#" are skipped. MS counts milliseconds
// after the opening of the line (not decreasing). EVENT is one of "begin",
// "new", "callerid", "info", "state", "proceeding", "dialing", "accepted",
// "connected", "end", "idle", "deallocate", or "lost" (the line goes away;
// ID and the rest may be left out). ID is a whole number above 0, DIR "in" or
// "out". REMOTE and CALLED are the addresses; "-" stands for none, and a text
// in double quotes may hold blanks (\" and \\ inside). False with the line
// number and a message on the first malformed line.
bool ParseTelephonyScript(const QString &text, QList<TelephonyScriptEvent> &events, int &errorLine,
                          QString &error);

// A line that plays a script. Device names "scripted:FILE" (open() reads the
// file; a malformed line answers false with "Zeile N: ..." and the line stays
// closed). The events fall due against the clock in force (CurrentClock):
// pump() delivers every event whose time since open() has come, in order;
// startPump() has a timer call pump() (the view host; tests move a fixed
// clock and call pump()). Per event the call is stored and the matching
// signal sent: "begin" and "new" store the call offered (incoming) or
// dialling (outgoing); "connected" connected (the remote becomes the
// connected address); "end" disconnected; "idle" idle; "deallocate" removes
// it; "state" sends callStateChanged with the call's present state; the other
// events send their signal with the call unchanged. Every event that changes
// the state also sends callStateChanged after its own signal.
// makeCall, drop and the digits are recorded; a call to a number set with
// failNumber() answers the fault instead.
class ScriptedLine : public TelephonyLine {
    Q_OBJECT
public:
    explicit ScriptedLine(QObject *parent = nullptr);
    ~ScriptedLine() override;

    // The prefix of the scripted line's device names.
    static QString devicePrefix() { return QStringLiteral("scripted:"); }

    bool open(const QString &device, QString *error = nullptr) override;
    // Opens with a script text instead of a file (device name "scripted:").
    bool openScript(const QString &text, QString *error = nullptr);
    void close() override;

    bool makeCall(const QString &number, QString *error = nullptr) override;
    bool drop(int callId, QString *error = nullptr) override;
    bool sendDigits(int callId, const QString &digits, int toneMs = 100, QString *error = nullptr) override;

    int addressCapacity() const override { return m_capacity; }
    QString countryCode() const override { return m_countryCode; }
    QString areaCode() const override { return m_areaCode; }
    // What the line reports (tests); empty codes: none reported.
    void setAddressCapacity(int capacity) { m_capacity = capacity; }
    void setOwnCodes(const QString &countryCode, const QString &areaCode);
    // makeCall to this number fails with the message.
    void failNumber(const QString &number, const QString &message);

    // Delivers the due events; returns how many.
    int pump();
    // Events not delivered yet.
    int pendingEvents() const { return int(m_events.size()) - m_next; }
    // Milliseconds from open() to the next event; -1 when none is left.
    qint64 nextEventAtMs() const;
    // A timer calls pump() every intervalMs while the line is open.
    void startPump(int intervalMs = 50);

    // What the program asked of the line, in order.
    QStringList madeCalls() const { return m_madeCalls; }
    QList<int> droppedCalls() const { return m_dropped; }
    // Every digit sent, in order ("callId:digits" per call of sendDigits).
    QStringList sentDigits() const { return m_digits; }

private:
    void deliver(const TelephonyScriptEvent &event);

    QList<TelephonyScriptEvent> m_events;
    int m_next = 0;
    qint64 m_openedAtMs = 0;
    int m_capacity = 2;
    QString m_countryCode, m_areaCode;
    QString m_failNumber, m_failMessage;
    QStringList m_madeCalls;
    QList<int> m_dropped;
    QStringList m_digits;
    QTimer *m_pumpTimer = nullptr;
};

// The line for a device name: "scripted:FILE" a ScriptedLine (not opened
// yet); any other name none, with the message in *error.
std::unique_ptr<TelephonyLine> CreateTelephonyLine(const QString &device, QObject *parent = nullptr,
                                                   QString *error = nullptr);

} // namespace kl
