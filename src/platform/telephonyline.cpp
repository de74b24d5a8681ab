/*
 * Keeps the calls of a telephone line and drives them from a text script of timed events. Opening
 * a scripted line parses the whole text before anything plays, then takes the clock's time as the
 * zero point. pump(), called directly or by a timer, hands the due events to deliver(), which
 * merges each one into the held call, stores the result and emits the signals. Handlers run inside
 * that path and may write notes or close the line, so the code works on copies and looks the call
 * up again afterwards. Dialling, dropping and sending digits are merely recorded and do not change
 * the calls.
 */
#include "telephonyline.h"

#include "kl_clock.h"

#include <QFile>
#include <QTimer>

namespace kl {

TelephonyLine::TelephonyLine(QObject *parent) : QObject(parent) {}

TelephonyLine::~TelephonyLine() = default;

void TelephonyLine::close()
{
    m_calls.clear();
    setOpen(false);
}

// The pointer goes into the list itself, so it holds only until the next storeCall, removeCall or
// close; copy the call to keep it longer.
const TelephonyCall *TelephonyLine::findCall(int callId) const
{
    for (const TelephonyCall &call : m_calls)
        if (call.id == callId)
            return &call;
    return nullptr;
}

void TelephonyLine::setOpen(bool open, const QString &device)
{
    m_open = open;
    m_device = open ? device : QString();
}

TelephonyCall &TelephonyLine::storeCall(const TelephonyCall &call)
{
    for (TelephonyCall &held : m_calls)
        if (held.id == call.id) {
            // The whole call is replaced, notes included, so a caller that wants to keep the notes
            // must start from a copy of the held call, as deliver does. The position stays, which
            // keeps the list oldest first.
            held = call;
            return held;
        }
    m_calls.append(call);
    return m_calls.last();
}

void TelephonyLine::removeCall(int callId)
{
    m_calls.removeIf([callId](const TelephonyCall &c) { return c.id == callId; });
}

void SetTelephonyCallNote(TelephonyLine *line, int callId, const QString &name, const QString &value)
{
    if (!line)
        return;
    // The note goes to the line's own copy: calls already sent with a signal or returned by
    // calls() keep the notes they had.
    for (TelephonyCall &held : line->m_calls)
        if (held.id == callId)
            held.notes.insert(name, value);
}

// ---- the script

namespace {

// The event words the parser admits. deliver compares against the same spellings, so a new word
// also needs a branch there; without one it sends no signal of its own.
const QStringList &scriptEvents()
{
    static const QStringList words{QStringLiteral("begin"),     QStringLiteral("new"),      QStringLiteral("callerid"),
                                   QStringLiteral("info"),      QStringLiteral("state"),    QStringLiteral("proceeding"),
                                   QStringLiteral("dialing"),   QStringLiteral("accepted"), QStringLiteral("connected"),
                                   QStringLiteral("end"),       QStringLiteral("idle"),     QStringLiteral("deallocate"),
                                   QStringLiteral("lost")};
    return words;
}

// The quoted mark keeps what the text alone cannot show: a bare - and a quoted "-" have the same
// text, but just the bare one means no address.
struct ScriptField {
    QString text;
    bool quoted = false;
};

// Splits a line at blanks; a field in double quotes may hold blanks, \" and \\.
bool splitFields(const QString &line, QList<ScriptField> &fields, QString &error)
{
    int i = 0;
    const int n = int(line.size());
    // Quotes count only at the start of a field: a"b c gives the two fields a"b and c.
    while (i < n) {
        while (i < n && line.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        QString field;
        if (line.at(i) == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = line.at(i);
                // A backslash escapes just a quote or another backslash; before other characters
                // it stays in the text. "a\"b" gives a"b, while "a\nb" keeps its backslash.
                if (c == u'\\' && i + 1 < n && (line.at(i + 1) == u'"' || line.at(i + 1) == u'\\')) {
                    field += line.at(i + 1);
                    i += 2;
                    continue;
                }
                if (c == u'"') {
                    closed = true;
                    ++i;
                    break;
                }
                field += c;
                ++i;
            }
            if (!closed) {
                error = QStringLiteral("Anführungszeichen nicht geschlossen");
                return false;
            }
            if (i < n && !line.at(i).isSpace()) {
                error = QStringLiteral("Leerzeichen nach Anführungszeichen erwartet");
                return false;
            }
            fields.append({field, true});
            continue;
        }
        while (i < n && !line.at(i).isSpace())
            field += line.at(i++);
        fields.append({field, false});
    }
    return true;
}

// "-" unquoted stands for none; a quoted field is taken as it is.
QString addressOf(const QList<ScriptField> &fields, int i)
{
    if (i >= fields.size())
        return QString();
    const ScriptField &f = fields.at(i);
    return !f.quoted && f.text == QStringLiteral("-") ? QString() : f.text;
}

} // namespace

bool ParseTelephonyScript(const QString &text, QList<TelephonyScriptEvent> &events, int &errorLine, QString &error)
{
    events.clear();
    errorLine = 0;
    const QStringList lines = text.split(u'\n');
    qint64 last = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Returns false so that a caller can return its result directly. Events read before the
        // bad line are dropped, so no partial script gets out. The line number counts blank and
        // comment lines too.
        auto fail = [&](const QString &message) {
            errorLine = i + 1;
            error = QStringLiteral("Zeile %1: %2").arg(errorLine).arg(message);
            events.clear();
            return false;
        };
        QList<ScriptField> fields;
        QString splitError;
        if (!splitFields(line, fields, splitError))
            return fail(splitError);
        QStringList f;
        for (const ScriptField &field : fields)
            f.append(field.text);
        if (f.isEmpty() || !f.at(0).startsWith(QStringLiteral("t=")))
            return fail(QStringLiteral("\"t=MS\" erwartet"));
        bool ok = false;
        TelephonyScriptEvent e;
        e.line = i + 1;
        // mid(2) cuts off "t=": "t=1500" gives 1500, and a bare "t=" fails the conversion.
        e.atMs = f.at(0).mid(2).toLongLong(&ok);
        if (!ok || e.atMs < 0)
            return fail(QStringLiteral("ungültige Zeit \"%1\"").arg(f.at(0)));
        // Equal times are allowed and play in script order. pump relies on the ascending order,
        // because it stops at the first event that is not due.
        if (e.atMs < last)
            return fail(QStringLiteral("Zeit kleiner als in der Zeile davor"));
        last = e.atMs;
        if (f.size() < 2 || !scriptEvents().contains(f.at(1)))
            return fail(QStringLiteral("unbekanntes Ereignis \"%1\"").arg(f.value(1)));
        e.event = f.at(1);
        // Handled before the field count check, because this event concerns the whole line: it
        // consists of time and word only, and callId stays 0.
        if (e.event == QStringLiteral("lost")) {
            if (f.size() > 2)
                return fail(QStringLiteral("\"lost\" hat keine weiteren Felder"));
            events.append(e);
            continue;
        }
        if (f.size() < 4)
            return fail(QStringLiteral("\"t=MS EREIGNIS ID RICHTUNG ...\" erwartet"));
        if (f.size() > 6)
            return fail(QStringLiteral("zu viele Felder"));
        e.callId = f.at(2).toInt(&ok);
        if (!ok || e.callId <= 0)
            return fail(QStringLiteral("ungültige Anruf-ID \"%1\"").arg(f.at(2)));
        if (f.at(3) == QStringLiteral("in"))
            e.direction = tcdIncoming;
        else if (f.at(3) == QStringLiteral("out"))
            e.direction = tcdOutgoing;
        else
            return fail(QStringLiteral("Richtung \"in\" oder \"out\" erwartet"));
        // Reads from fields and not from f, which has lost the quoted mark. A line that ends after
        // the direction gives empty addresses.
        e.remote = addressOf(fields, 4);
        e.called = addressOf(fields, 5);
        events.append(e);
    }
    return true;
}

// ---- the scripted line

ScriptedLine::ScriptedLine(QObject *parent) : TelephonyLine(parent) {}

ScriptedLine::~ScriptedLine() = default;

bool ScriptedLine::open(const QString &device, QString *error)
{
    close();
    if (!device.startsWith(devicePrefix())) {
        if (error)
            *error = QStringLiteral("Kein Skript-Gerät: %1").arg(device);
        return false;
    }
    const QString path = device.mid(devicePrefix().size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Skript %1 nicht lesbar: %2").arg(path, file.errorString());
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    if (!openScript(text, error))
        return false;
    // openScript has set the bare prefix as the device name; this puts the full name in its place.
    setOpen(true, device);
    return true;
}

bool ScriptedLine::openScript(const QString &text, QString *error)
{
    close();
    QList<TelephonyScriptEvent> events;
    int line = 0;
    QString message;
    if (!ParseTelephonyScript(text, events, line, message)) {
        if (error)
            *error = message;
        return false;
    }
    m_events = events;
    m_next = 0;
    // The zero point of every atMs, taken after parsing so that the time spent reading the script
    // does not count.
    m_openedAtMs = CurrentClock()->nowUtc().toMSecsSinceEpoch();
    setOpen(true, devicePrefix());
    return true;
}

void ScriptedLine::close()
{
    if (m_pumpTimer) {
        m_pumpTimer->stop();
        // Deleted later, because close can run inside this timer's own timeout: pump delivers
        // "lost", and that closes the line.
        m_pumpTimer->deleteLater();
        m_pumpTimer = nullptr;
    }
    // The recorded calls, drops and digits are not cleared, so they can still be read after
    // closing.
    m_events.clear();
    m_next = 0;
    TelephonyLine::close();
}

void ScriptedLine::setOwnCodes(const QString &countryCode, const QString &areaCode)
{
    m_countryCode = countryCode;
    m_areaCode = areaCode;
}

void ScriptedLine::failNumber(const QString &number, const QString &message)
{
    m_failNumber = number;
    m_failMessage = message;
}

bool ScriptedLine::makeCall(const QString &number, QString *error)
{
    if (!isOpen()) {
        if (error)
            *error = QStringLiteral("Die Leitung ist nicht geöffnet.");
        return false;
    }
    // The number must match exactly as text, and an empty m_failNumber switches the fault off. A
    // refused call is not recorded.
    if (!m_failNumber.isEmpty() && number == m_failNumber) {
        if (error)
            *error = m_failMessage;
        return false;
    }
    m_madeCalls.append(number);
    return true;
}

bool ScriptedLine::drop(int callId, QString *error)
{
    if (!isOpen() || !findCall(callId)) {
        if (error)
            *error = QStringLiteral("Kein Anruf %1 auf der Leitung.").arg(callId);
        return false;
    }
    // The call stays in the list; a "deallocate" event or closing the line takes it out.
    m_dropped.append(callId);
    return true;
}

bool ScriptedLine::sendDigits(int callId, const QString &digits, int toneMs, QString *error)
{
    Q_UNUSED(toneMs);
    if (!isOpen() || !findCall(callId)) {
        if (error)
            *error = QStringLiteral("Kein Anruf %1 auf der Leitung.").arg(callId);
        return false;
    }
    m_digits.append(QStringLiteral("%1:%2").arg(callId).arg(digits));
    return true;
}

qint64 ScriptedLine::nextEventAtMs() const
{
    return m_next < m_events.size() ? m_events.at(m_next).atMs : -1;
}

int ScriptedLine::pump()
{
    int delivered = 0;
    // The line is checked again on each turn, because a "lost" event or a handler may have closed
    // it.
    while (isOpen() && m_next < m_events.size()) {
        const qint64 elapsed = CurrentClock()->nowUtc().toMSecsSinceEpoch() - m_openedAtMs;
        // With the line opened at clock time 10000, an event at t=500 is held back at 10499 and
        // delivered at 10500.
        if (m_events.at(m_next).atMs > elapsed)
            break;
        // Copied and counted before delivery: close empties m_events while deliver still reads the
        // event, and a handler that calls pump itself must not get the same event again.
        const TelephonyScriptEvent event = m_events.at(m_next++);
        deliver(event);
        ++delivered;
    }
    return delivered;
}

void ScriptedLine::startPump(int intervalMs)
{
    // Start the pump after opening, since open and openScript close the line first and that
    // removes the timer. A further call keeps the timer and restarts it with the new interval.
    if (!m_pumpTimer) {
        m_pumpTimer = new QTimer(this);
        connect(m_pumpTimer, &QTimer::timeout, this, [this] { pump(); });
    }
    m_pumpTimer->start(intervalMs);
}

void ScriptedLine::deliver(const TelephonyScriptEvent &e)
{
    if (e.event == QStringLiteral("lost")) {
        close();
        Q_EMIT lineLost(QStringLiteral("Die Verbindung zur Telefonleitung wurde unterbrochen."));
        return;
    }
    const TelephonyCall *held = findCall(e.callId);
    // Starting from the held call keeps its notes and the addresses this event leaves empty. An
    // unknown id makes a new call whatever the event word, with its first state chosen by the
    // direction.
    TelephonyCall call = held ? *held : TelephonyCall{};
    if (!held) {
        call.id = e.callId;
        call.state = e.direction == tcdIncoming ? tcsOffering : tcsDialing;
    }
    call.direction = e.direction;
    // The script's remote is the other party; its called number the own one.
    if (!e.remote.isEmpty() || !held)
        call.remoteAddress = e.remote;
    // Remote 123 and called 55 give caller 123 and called 55 on an incoming call, but caller 55
    // and called 123 on an outgoing one.
    if (e.direction == tcdIncoming) {
        if (!e.called.isEmpty() || !held)
            call.calledAddress = e.called;
        if (!e.remote.isEmpty() || !held)
            call.callerAddress = e.remote;
    } else {
        if (!e.called.isEmpty() || !held)
            call.callerAddress = e.called;
        if (!e.remote.isEmpty() || !held)
            call.calledAddress = e.remote;
    }
    // Read before storeCall, which overwrites the call that held points to. -1 is no call state,
    // so a new call counts as changed.
    const int before = held ? held->state : -1;
    if (e.event == QStringLiteral("begin") || e.event == QStringLiteral("new")) {
        if (held)
            call.state = e.direction == tcdIncoming ? tcsOffering : tcsDialing;
    } else if (e.event == QStringLiteral("accepted")) {
        call.state = tcsAccepted;
    } else if (e.event == QStringLiteral("proceeding")) {
        call.state = tcsProceeding;
    } else if (e.event == QStringLiteral("connected")) {
        call.state = tcsConnected;
        call.connectedAddress = call.remoteAddress;
    } else if (e.event == QStringLiteral("end")) {
        call.state = tcsDisconnected;
    } else if (e.event == QStringLiteral("idle")) {
        call.state = tcsIdle;
    }
    if (e.event == QStringLiteral("deallocate")) {
        // Removed before the signal, so handlers no longer find the call; the copy they get still
        // has its last state and notes. No callStateChanged follows.
        removeCall(e.callId);
        Q_EMIT callDeallocated(call);
        return;
    }
    // A copy and not the reference from storeCall, because a handler may change the list while the
    // signals still use the call.
    const TelephonyCall stored = storeCall(call);
    const QString &w = e.event;
    if (w == QStringLiteral("begin"))
        Q_EMIT callBegin(stored);
    else if (w == QStringLiteral("new"))
        Q_EMIT newCall(stored);
    else if (w == QStringLiteral("callerid"))
        Q_EMIT callerId(stored);
    else if (w == QStringLiteral("info"))
        Q_EMIT callInfo(stored);
    else if (w == QStringLiteral("proceeding"))
        Q_EMIT proceeding(stored);
    else if (w == QStringLiteral("dialing"))
        Q_EMIT dialing(stored);
    else if (w == QStringLiteral("accepted"))
        Q_EMIT accepted(stored);
    else if (w == QStringLiteral("connected"))
        Q_EMIT connected(stored);
    else if (w == QStringLiteral("end"))
        Q_EMIT callEnd(stored);
    else if (w == QStringLiteral("idle"))
        Q_EMIT idle(stored);
    // A handler may have closed the line or written notes: send what it holds now.
    const TelephonyCall *now = findCall(e.callId);
    // A second "connected" finds 0x100 before and after, so it sends no callStateChanged. If a
    // handler closed the line, now is null and only "state" still sends, with the stored copy.
    if (w == QStringLiteral("state") || (now && now->state != before))
        Q_EMIT callStateChanged(now ? *now : stored);
}

std::unique_ptr<TelephonyLine> CreateTelephonyLine(const QString &device, QObject *parent, QString *error)
{
    // Only the prefix is checked here; whether the file can be read and parsed shows in open().
    if (device.startsWith(ScriptedLine::devicePrefix()))
        return std::make_unique<ScriptedLine>(parent);
    if (error)
        *error = device.isEmpty() ? QStringLiteral("Kein Leitungsgerät eingestellt.")
                                  : QStringLiteral("Leitungsgerät \"%1\" nicht verfügbar: nur das Skript-Gerät "
                                                   "\"scripted:DATEI\" wird unterstützt.")
                                        .arg(device);
    return nullptr;
}

} // namespace kl
