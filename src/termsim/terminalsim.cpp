/*
 * Answers a binary request protocol over TCP on behalf of simulated terminals and keeps a record
 * of what the requests did. One background thread runs a poll loop: it accepts connections, feeds
 * received bytes to a frame decoder, lets a handler change the terminal's state and queue an
 * answer, and sends what the socket takes. One mutex guards the shared state, and the loop gives
 * it up while it sleeps in poll. Public methods either take that mutex for a short read or write,
 * or, where they close sockets or hand one over, post a task to the loop and wait for it. A
 * condition variable wakes callers waiting for a finished task or an event count.
 */
#include "terminalsim.h"

#include "dfcom.h"
#include "dfcomsocket.h"
#include "kl_clock.h"
#include "kl_codepage.h"

#include <QRegularExpression>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kl::termsim {

using namespace kl::dfcom;

namespace {

// One read takes at most this much. Whatever remains in the socket makes the next poll return at
// once, so larger requests arrive over several passes.
constexpr int ReceiveChunk = 64 * 1024;
// Used both as the type in the layout and as the first byte of an encoded record. The two must
// agree, or a reader can't match a record to its layout.
constexpr quint32 DefaultRecordType = 1;

// Type 2 is written as date and time bytes; the other types are written as text padded to the
// length.
struct TFieldDef {
    const char *name;
    quint32 type;
    quint32 length;
};

// The order here is the byte order of a record after its type byte, and the layout sent to clients
// is built from the same table. The lengths add up to 134, so a plain record has 135 bytes. A type
// 2 field is encoded without looking at its length, so that entry has to stay at 7.
const TFieldDef DefaultFields[] = {
    {"df_name", 3, 16},  {"df_serial", 1, 10}, {"cardnumber", 3, 20},
    {"user_nr", 3, 38},  {"username", 3, 40},  {"stamptime", 2, 7},
    {"stamptype", 1, 1}, {"stampmode", 1, 1},  {"command", 1, 1},
};

QString defaultName(const TSimTerminalConfig &config)
{
    return config.name.isEmpty() ? QStringLiteral("Terminal %1").arg(config.serial) : config.name;
}

// Cuts first and pads second, so the padding count can't go negative. "123" in a field of 10 gives
// 3 characters and 7 zero bytes; a value that fills the field has no terminating zero.
QByteArray fixedText(const QString &value, quint32 length)
{
    QByteArray bytes = EncodeWindows1252(value).left(static_cast<qsizetype>(length));
    bytes.append(QByteArray(static_cast<qsizetype>(length) - bytes.size(), '\0'));
    return bytes;
}

// Only the shape of the text is checked here, so a month of 13 is passed on to the encoder as it
// is. "2024-03-05 08:30" becomes century 20, year 24, month 3, day 5, 8:30, and second 0, because
// the missing group converts to 0. Text of another shape gives seven zero bytes.
QByteArray dateTimeField(const QString &value)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,4})-(\\d{1,3})-(\\d{1,3})[ T](\\d{1,3}):(\\d{1,3})(?::(\\d{1,3}))?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(value);
    if (!m.hasMatch())
        return QByteArray(7, '\0');
    const int year = m.captured(1).toInt();
    return EncodeDateTimeBytes({year / 100, year % 100, m.captured(2).toInt(), m.captured(3).toInt(),
                                m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()});
}

// Joins century and year again (20 and 24 give 2024) and adds the time as a fraction of a day.
// Empty when the date or the time doesn't exist, which SetTime reports as a bad argument.
std::optional<TDateTime> dateTimeOf(const TDateTimeBytes &b)
{
    TDateTime date, time;
    if (!TryEncodeDate(b.century * 100 + b.year, b.month, b.day, date) ||
        !TryEncodeTime(b.hour, b.minute, b.second, 0, time))
        return std::nullopt;
    return TDateTime(date.days() + time.days());
}

// The position in this array is the numeric value of the event, so a new event needs its name at
// the same index. A list that is too short still compiles and leaves null pointers at its end.
const char *const EventNames[SimEventCount] = {
    "connected",     "disconnected",  "display-message", "clock-set",    "reset",     "record-acknowledged",
    "lists-loaded",  "file-uploaded", "setup-loaded",    "any-request", "restarted", "data-collected",
};

} // namespace

QList<TLayoutRecord> SimDefaultLayout()
{
    TLayoutRecord record;
    record.type = DefaultRecordType;
    record.name = "Buchung";
    for (const TFieldDef &f : DefaultFields)
        record.fields.append({QByteArray(f.name), f.type, f.length});
    return {record};
}

// Starts from a default for each field and lets the caller's fields replace them, so an empty
// record is valid input. Keys outside the field table add no bytes, apart from "#type" and
// "#size", but they do show up in the effective record.
QByteArray SimEncodeRecord(const TSimRecord &record, const TSimTerminalConfig &config, TSimRecord *effective)
{
    TSimRecord values;
    values.fields.insert(QStringLiteral("df_name"), defaultName(config));
    values.fields.insert(QStringLiteral("df_serial"), QString::number(config.serial));
    values.fields.insert(QStringLiteral("cardnumber"), QString());
    values.fields.insert(QStringLiteral("user_nr"), QString());
    values.fields.insert(QStringLiteral("username"), QString());
    // The default time is the moment of encoding, written in the form that dateTimeField parses.
    values.fields.insert(QStringLiteral("stamptime"),
                         Now().toQDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    values.fields.insert(QStringLiteral("stamptype"), QStringLiteral("0"));
    values.fields.insert(QStringLiteral("stampmode"), QStringLiteral("0"));
    values.fields.insert(QStringLiteral("command"), QStringLiteral("0"));
    for (auto it = record.fields.cbegin(); it != record.fields.cend(); ++it)
        values.fields.insert(it.key(), it.value());

    // "#type" replaces the leading type byte. It is cut to 8 bits, so 258 becomes 2; a missing or
    // non-numeric value falls back to the default type.
    bool typeOk = false;
    const int type = values.fields.value(QStringLiteral("#type")).toInt(&typeOk);
    QByteArray bytes(1, static_cast<char>(typeOk ? static_cast<quint8>(type) : DefaultRecordType));
    for (const TFieldDef &f : DefaultFields) {
        const QString value = values.fields.value(QString::fromLatin1(f.name));
        bytes.append(f.type == 2 ? dateTimeField(value) : fixedText(value, f.length));
    }
    // "#size" can only lengthen a record: 200 appends 65 zero bytes to the usual 135, while 100
    // changes nothing.
    bool sizeOk = false;
    const int size = values.fields.value(QStringLiteral("#size")).toInt(&sizeOk);
    if (sizeOk && size > bytes.size())
        bytes.append(QByteArray(size - bytes.size(), '\0'));
    if (effective)
        *effective = values;
    return bytes;
}

// A value outside the enum gives an empty string instead of reading past the array.
QString SimEventName(TSimEvent event)
{
    const int i = static_cast<int>(event);
    return i >= 0 && i < SimEventCount ? QString::fromLatin1(EventNames[i]) : QString();
}

std::optional<TSimEvent> SimEventFromName(const QString &name)
{
    for (int i = 0; i < SimEventCount; ++i) {
        if (name.compare(QString::fromLatin1(EventNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<TSimEvent>(i);
    }
    return std::nullopt;
}

// Without a default branch the compiler can warn about a fault that has no name here. The return
// after the switch serves values outside the enum.
QString SimFaultName(TSimFault fault)
{
    switch (fault) {
    case TSimFault::None: return QStringLiteral("none");
    case TSimFault::ErrorCode: return QStringLiteral("error");
    case TSimFault::Timeout: return QStringLiteral("timeout");
    case TSimFault::DropConnection: return QStringLiteral("drop");
    case TSimFault::Garbage: return QStringLiteral("garbage");
    case TSimFault::MissingLayout: return QStringLiteral("missing-layout");
    }
    return {};
}

// Compares against SimFaultName, so each spelling exists once. A new fault must also be added to
// this list, or its name won't be recognised.
std::optional<TSimFault> SimFaultFromName(const QString &name)
{
    for (TSimFault f : {TSimFault::None, TSimFault::ErrorCode, TSimFault::Timeout, TSimFault::DropConnection,
                        TSimFault::Garbage, TSimFault::MissingLayout}) {
        if (name.compare(SimFaultName(f), Qt::CaseInsensitive) == 0)
            return f;
    }
    return std::nullopt;
}

// Terminals are appended and never removed, so an index stays valid for the simulator's lifetime.
// Terminals and connections are held by pointer, so their addresses survive growth of the vectors.
struct TTerminalSimulator::TImpl {
    // A record is encoded once, when it is stored. Reading it again after a new CollectData
    // therefore returns the same bytes.
    struct TStored {
        quint64 id = 0;
        TSimRecord record;
        QByteArray bytes;
    };
    // The read position belongs to the connection, while the pending records belong to the
    // terminal. An fd of -1 marks a dead connection that run() removes at the end of its pass.
    struct TConn {
        int fd = -1;
        int terminal = 0;
        TFrameDecoder decoder{MaxRequestFrame};
        QByteArray out;
        bool closeWhenSent = false;
        bool outgoing = false;    // the terminal called in
        quint64 cursorId = 0;     // the last record handed out by ReadRecord
        quint64 unackedId = 0;    // the record a QuitRecord would acknowledge
    };
    // State of one terminal. listenFd is -1 while the terminal is killed or waiting to restart;
    // records, lists and files are kept through both.
    struct TTerm {
        TSimTerminalConfig config;
        int port = 0;
        int listenFd = -1;
        bool killed = false;
        bool silent = false;
        bool restarting = false;
        // In monotonic milliseconds; it has a meaning only while restarting is set.
        std::int64_t restartAt = 0;
        TSimFault fault = TSimFault::None;
        int faultCode = 0;
        int faultLeft = 0;            // -1: until cleared
        // Counted apart from the other faults, so a missing layout and, say, a timeout can be
        // armed at the same time.
        int missingLayoutLeft = 0;    // -1: until cleared
        // Starts at 1 so that 0 is free to mean "before the first record" in cursorId and "nothing
        // to acknowledge" in unackedId.
        quint64 nextId = 1;
        QList<TStored> pending;
        QList<TSimRecord> acknowledged;
        QList<TSimDisplayMessage> messages;
        QList<TDateTime> clockTimes;
        int resets = 0;
        QList<int> globVarKinds;
        int connections = 0;
        // Lists wait here after MakeList until LoadLists moves them to the loaded ones.
        QMap<int, TSimList> buffer;
        QMap<int, TSimList> loaded;
        QMap<QString, QByteArray> files;
        QMap<QString, QByteArray> setupFiles;
        std::array<int, SimEventCount> events{};
        std::optional<TSimFlood> flood;
        // Counts across floods: setFlood doesn't reset it, so card numbers made by a later flood
        // continue the numbering.
        int floodMade = 0;
    };

    mutable std::mutex m;
    // Shared by callers waiting for tasks and callers waiting for events, which is why it is
    // signalled with notify_all: waking a single waiter could pick the wrong one.
    mutable std::condition_variable cv;
    std::vector<std::unique_ptr<TTerm>> terms;
    std::vector<std::unique_ptr<TConn>> conns;
    std::deque<std::function<void()>> tasks;
    quint64 tasksPosted = 0;
    quint64 tasksDone = 0;
    int wakeFd = -1;
    bool stopping = false;
    std::thread thread;

    TImpl()
    {
        // Must exist before the thread starts, because run() polls it from its first pass.
        wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        thread = std::thread([this] { run(); });
    }

    // The thread is joined before any descriptor is closed, so the loop can't poll or read one
    // that is already gone. After the join nothing else runs here and the lock is no longer
    // needed.
    ~TImpl()
    {
        {
            std::lock_guard<std::mutex> guard(m);
            stopping = true;
        }
        wake();
        thread.join();
        for (auto &c : conns)
            net::CloseFd(c->fd);
        for (auto &t : terms)
            net::CloseFd(t->listenFd);
        net::CloseFd(wakeFd);
    }

    // Makes a sleeping poll return. An eventfd takes exactly 8 bytes per write, and writes made
    // before the loop reads it add up to a single wake-up.
    void wake()
    {
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeFd, &one, sizeof one);
    }

    // Runs fn on the simulator's thread (under the lock) and waits for it.
    void runInLoop(std::function<void()> fn)
    {
        // Tasks run in the order they were posted, so once tasksDone reaches this caller's ticket
        // its own task has run. When the simulator is stopping, fn may not run at all, and a
        // caller that needs to know must have fn set a flag, as callIn does. Calling this from the
        // loop's own thread would block forever.
        std::unique_lock<std::mutex> lock(m);
        if (stopping)
            return;
        tasks.push_back(std::move(fn));
        const quint64 ticket = ++tasksPosted;
        wake();
        cv.wait(lock, [&] { return tasksDone >= ticket || stopping; });
    }

    // Null for an index out of range, -1 included; callers test for it rather than checking the
    // index themselves.
    TTerm *term(int terminal) const
    {
        return terminal >= 0 && terminal < static_cast<int>(terms.size()) ? terms[terminal].get() : nullptr;
    }

    // Needs the lock held. Since the loop keeps the lock until its next poll, a waiter woken by
    // this sees the request completely handled, for example the record already moved to the
    // acknowledged ones.
    void count(TTerm &t, TSimEvent event)
    {
        ++t.events[static_cast<int>(event)];
        cv.notify_all();
    }

    // May be called twice: the second call sees fd -1 and doesn't count another disconnect. The
    // object itself stays in conns, because callers may be iterating over that vector or still
    // hold a reference.
    void closeConn(TConn &c)
    {
        if (c.fd < 0)
            return;
        net::CloseFd(c.fd);
        if (TTerm *t = term(c.terminal))
            count(*t, TSimEvent::Disconnected);
    }

    void closeConnsOf(int terminal)
    {
        for (auto &c : conns) {
            if (c->terminal == terminal)
                closeConn(*c);
        }
    }

    // Sends until the socket is full. If 60 of 100 bytes go out, the other 40 stay in out and
    // run() asks poll for POLLOUT. MSG_NOSIGNAL turns a vanished peer into an error; without it
    // SIGPIPE could end the process.
    void flush(TConn &c)
    {
        while (c.fd >= 0 && !c.out.isEmpty()) {
            const ssize_t n = ::send(c.fd, c.out.constData(), c.out.size(), MSG_NOSIGNAL);
            if (n > 0) {
                c.out.remove(0, n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            } else {
                closeConn(c);
                return;
            }
        }
        // Closes only after the last byte was handed to the socket, so a Reset still gets its
        // answer.
        if (c.fd >= 0 && c.out.isEmpty() && c.closeWhenSent)
            closeConn(c);
    }

    // Uses the port the terminal really got, so one that was added with port 0 comes back where
    // clients knew it.
    bool listenAgain(TTerm &t)
    {
        int error = 0;
        const int fd = net::Listen(t.config.host, t.port, 64, &error);
        if (fd < 0)
            return false;
        t.listenFd = fd;
        return true;
    }

    void run()
    {
        std::unique_lock<std::mutex> lock(m);
        char chunk[ReceiveChunk];
        while (!stopping) {
            // Tasks run before the poll list is built, so the list already reflects sockets they
            // opened or closed. They run with the lock held and must not take it themselves.
            while (!tasks.empty()) {
                std::function<void()> fn = std::move(tasks.front());
                tasks.pop_front();
                fn();
                ++tasksDone;
                cv.notify_all();
            }
            std::int64_t now = net::MonotonicMs();
            std::int64_t nearest = -1;
            for (auto &t : terms) {
                if (!t->restarting)
                    continue;
                if (now >= t->restartAt) {
                    if (listenAgain(*t)) {
                        t->restarting = false;
                        count(*t, TSimEvent::Restarted);
                        continue;
                    }
                    t->restartAt = now + 20;   // the port is taken for a moment; try again
                }
                // Keeps the earliest restart as the poll deadline: with terminals due in 50 and 20
                // ms, poll sleeps at most 20. With none due the timeout is -1 and only a socket or
                // wake() ends the sleep.
                if (nearest < 0 || t->restartAt < nearest)
                    nearest = t->restartAt;
            }

            std::vector<pollfd> fds;
            // Runs parallel to fds, same index, same socket. The connection pointers hold through
            // the pass because conns is pruned only after the loop below; new connections may move
            // the vector's pointers but not the objects.
            std::vector<std::pair<int, TConn *>> owners;   // terminal of a listener, or the connection
            fds.push_back({wakeFd, POLLIN, 0});
            owners.push_back({-1, nullptr});
            for (int i = 0; i < static_cast<int>(terms.size()); ++i) {
                if (terms[i]->listenFd >= 0) {
                    fds.push_back({terms[i]->listenFd, POLLIN, 0});
                    owners.push_back({i, nullptr});
                }
            }
            for (auto &c : conns) {
                // A connection closed by a task in this pass is still listed with fd -1, which
                // poll ignores. POLLOUT is requested only while output is left; otherwise an idle
                // writable socket would make the loop spin.
                fds.push_back({c->fd, static_cast<short>(POLLIN | (c->out.isEmpty() ? 0 : POLLOUT)), 0});
                owners.push_back({c->terminal, c.get()});
            }
            const int timeout = nearest < 0 ? -1 : static_cast<int>(std::max<std::int64_t>(0, nearest - now));
            // The lock is released for the sleep so that public methods can get in. Anything they
            // may have changed, such as stopping or the list of terminals, has to be looked at
            // again afterwards.
            lock.unlock();
            ::poll(fds.data(), fds.size(), timeout);
            lock.lock();
            if (stopping)
                break;
            // Reading resets the counter to zero. Without it the descriptor would stay readable
            // and each later poll would return immediately.
            if (fds[0].revents & POLLIN) {
                quint64 value = 0;
                [[maybe_unused]] const ssize_t n = ::read(wakeFd, &value, sizeof value);
            }
            for (std::size_t k = 1; k < fds.size(); ++k) {
                if (!fds[k].revents)
                    continue;
                auto [terminal, conn] = owners[k];
                if (!conn) {
                    TTerm &t = *terms[terminal];
                    if (t.listenFd != fds[k].fd)
                        continue;   // closed by a task meanwhile
                    accept(terminal, t);
                    continue;
                }
                // An earlier entry of this pass may have closed this connection, as a Reset does
                // with the terminal's other connections. Its fd is then -1 and no longer matches.
                if (conn->fd != fds[k].fd)
                    continue;
                if (fds[k].revents & POLLOUT)
                    flush(*conn);
                // Hang-ups and errors go to receive() too, where recv returns 0 or fails and the
                // connection is closed in one place.
                if (conn->fd >= 0 && (fds[k].revents & (POLLIN | POLLHUP | POLLERR)))
                    receive(*conn, chunk);
            }
            conns.erase(std::remove_if(conns.begin(), conns.end(), [](const auto &c) { return c->fd < 0; }),
                        conns.end());
        }
        // Wake anyone still waiting for a task.
        cv.notify_all();
    }

    // Takes all waiting connections and stops at the first failure, normally an empty queue. This
    // depends on a nonblocking listener; a blocking one would stop the loop here with the lock
    // held.
    void accept(int terminal, TTerm &t)
    {
        for (;;) {
            const int fd = ::accept4(t.listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0)
                return;
            auto c = std::make_unique<TConn>();
            c->fd = fd;
            c->terminal = terminal;
            conns.push_back(std::move(c));
            ++t.connections;
            count(t, TSimEvent::Connected);
        }
    }

    // Reads once, then handles each complete frame in the decoder; a partial frame stays there for
    // the next read. Answers to several requests received together gather in out and leave with
    // one flush.
    void receive(TConn &c, char *chunk)
    {
        const ssize_t got = ::recv(c.fd, chunk, ReceiveChunk, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            closeConn(c);
            return;
        }
        if (got < 0)
            return;
        c.decoder.feed(QByteArrayView(chunk, got));
        TFrame frame;
        // The fd is tested again for each frame because handling the previous one may have closed
        // the connection.
        while (c.fd >= 0) {
            const TFrameDecoder::TStatus status = c.decoder.next(frame);
            if (status == TFrameDecoder::TStatus::NeedMore)
                break;
            if (status == TFrameDecoder::TStatus::Error) {
                closeConn(c);
                return;
            }
            handle(c, frame);
        }
        flush(c);
    }

    void answer(TConn &c, TOp op, qint32 result, quint32 error, const QByteArray &extra = {})
    {
        c.out.append(EncodeResponse(op, result, error, extra));
    }

    // The order of the checks matters: a request is counted first, then silence, injected faults
    // and unknown opcodes are dealt with, and only then is it carried out. A request hit by a
    // fault therefore leaves records, lists and files as they were; a failed QuitRecord
    // acknowledges nothing.
    void handle(TConn &c, const TFrame &frame)
    {
        TTerm &t = *terms[c.terminal];
        if (c.outgoing && (frame.opcode & ResponseBit))
            return;   // the library's answer to a calling terminal's greeting
        // Counted even if no answer follows, so a test can tell that a request reached a silent
        // terminal.
        count(t, TSimEvent::AnyRequest);
        // Returns before the fault counters are touched, so silence doesn't use up injected
        // faults.
        if (t.silent)
            return;
        const TOp op = static_cast<TOp>(frame.opcode);
        // ReadRecord reports failure as -1 because its 0 already means that there are no more
        // records.
        const qint32 failure = op == TOp::ReadRecord ? -1 : 0;
        if (t.faultLeft != 0 && t.fault != TSimFault::None && t.fault != TSimFault::MissingLayout) {
            const TSimFault fault = t.fault;
            const int code = t.faultCode;
            // With a count of 2 the first request takes it to 1, the second to 0 and clears the
            // fault, and the third is answered normally. A count of -1 is never lowered. The kind
            // and code were copied above because the fault may be cleared here.
            if (t.faultLeft > 0 && --t.faultLeft == 0)
                t.fault = TSimFault::None;
            switch (fault) {
            case TSimFault::Timeout:
                return;
            case TSimFault::DropConnection:
                closeConn(c);
                return;
            case TSimFault::Garbage:
                garbage(c, frame.opcode, code);
                return;
            case TSimFault::ErrorCode:
                c.out.append(EncodeFrame(static_cast<quint8>(frame.opcode | ResponseBit),
                                         TWriter().i32(failure).u32(code > 0 ? code : dfceRefused).data()));
                return;
            default:
                break;
            }
        }
        // An unknown opcode is refused under its own number and the connection stays open.
        if (!IsKnownRequestOpcode(frame.opcode)) {
            c.out.append(EncodeFrame(static_cast<quint8>(frame.opcode | ResponseBit),
                                     TWriter().i32(0).u32(dfceRefused).data()));
            return;
        }
        TReader r(frame.payload);
        auto malformed = [&] { answer(c, op, failure, dfceProtocol); };
        switch (op) {
        case TOp::Hello: {
            quint32 magic = 0, version = 0, serial = 0;
            if (!r.u32(magic) || !r.u32(version) || !r.u32(serial) || magic != ProtocolMagic ||
                version != ProtocolVersion)
                return malformed();
            answer(c, op, 1, 0,
                   TWriter().u32(ProtocolMagic).u32(ProtocolVersion).u32(static_cast<quint32>(t.config.serial)).data());
            return;
        }
        case TOp::GetSerial:
            answer(c, op, 1, 0, TWriter().i32(t.config.serial).data());
            return;
        case TOp::GetFirmware:
            answer(c, op, 1, 0, TWriter().bytes(EncodeWindows1252(t.config.firmware)).data());
            return;
        case TOp::GetGlobVar: {
            QByteArray name;
            quint32 kind = 0;
            if (!r.bytes(name, 255) || !r.u32(kind))
                return malformed();
            // Noted before the name is checked, so kinds of refused requests are in the list as
            // well.
            t.globVarKinds.append(static_cast<int>(kind));
            if (name.compare("COM.ACTIVE", Qt::CaseInsensitive) != 0)
                return answer(c, op, 0, dfceRefused);
            answer(c, op, 1, 0, TWriter().bytes(t.config.activeMode ? "1" : "0").data());
            return;
        }
        case TOp::LoadLayout:
            // With one missing layout injected, the first request fails and the second gets the
            // layout. A terminal configured without a layout fails each time.
            if (!t.config.withLayout || t.missingLayoutLeft != 0) {
                if (t.missingLayoutLeft > 0)
                    --t.missingLayoutLeft;
                return answer(c, op, 0, dfceNoLayout);
            }
            answer(c, op, 1, 0, EncodeLayout(SimDefaultLayout()));
            return;
        case TOp::CollectData:
            // Rewinds this connection to the oldest pending record, so records read earlier but
            // not acknowledged are delivered again.
            c.cursorId = 0;
            c.unackedId = 0;
            count(t, TSimEvent::DataCollected);
            answer(c, op, static_cast<qint32>(t.pending.size()) + (t.flood ? kSimFloodBacklog : 0), 0);
            return;
        case TOp::ReadRecord: {
            // Pending records are in ascending id order, so the first id above the cursor is the
            // next one. If there is none, a flooding terminal makes one on the spot. The loop
            // below searches afresh, since storing may have invalidated the iterator.
            const auto next = std::find_if(t.pending.begin(), t.pending.end(),
                                           [&](const TStored &s) { return s.id > c.cursorId; });
            if (next == t.pending.end() && t.flood)
                store(t, floodRecord(t));
            for (const TStored &s : t.pending) {
                if (s.id > c.cursorId) {
                    // The cursor advances on reading, and only the latest record read can be
                    // acknowledged. After reading 2 and then 3, a QuitRecord removes 3, while 2
                    // stays pending until CollectData rewinds.
                    c.cursorId = s.id;
                    c.unackedId = s.id;
                    answer(c, op, static_cast<qint32>(s.bytes.size()), 0, TWriter().bytes(s.bytes).data());
                    return;
                }
            }
            answer(c, op, 0, 0, TWriter().bytes({}).data());
            return;
        }
        case TOp::QuitRecord: {
            // Refused when nothing was read since the last acknowledgement, or when the record is
            // gone meanwhile, for example acknowledged through another connection.
            const auto it = std::find_if(t.pending.begin(), t.pending.end(),
                                         [&](const TStored &s) { return c.unackedId != 0 && s.id == c.unackedId; });
            if (it == t.pending.end())
                return answer(c, op, 0, dfceRefused);
            // Copied before the erase, which invalidates the iterator.
            t.acknowledged.append(it->record);
            t.pending.erase(it);
            c.unackedId = 0;
            count(t, TSimEvent::RecordAcknowledged);
            const bool more = t.flood || std::any_of(t.pending.begin(), t.pending.end(),
                                                     [&](const TStored &s) { return s.id > c.cursorId; });
            // 1 tells the client that another record follows, 2 that this was the last. A flood
            // always has another.
            answer(c, op, more ? 1 : 2, 0);
            return;
        }
        case TOp::ClearListBuffer:
            t.buffer.clear();
            answer(c, op, 1, 0);
            return;
        case TOp::MakeList: {
            quint32 number = 0, records = 0;
            QByteArray data;
            // The upper limits keep the conversions to int below from changing a value or turning
            // it negative.
            if (!r.u32(number) || !r.u32(records) || !r.bytes(data) || number > 0xFFFF || records > INT_MAX)
                return malformed();
            // A second list with the same number replaces the first. The buffer belongs to the
            // terminal, so another connection can complete the set.
            t.buffer.insert(static_cast<int>(number), {static_cast<int>(number), static_cast<int>(records), data});
            answer(c, op, 1, 0);
            return;
        }
        case TOp::LoadLists: {
            if (t.buffer.isEmpty())
                return answer(c, op, 0, dfceRefused);
            // Taken before the buffer is emptied, because the answer reports how many lists were
            // moved. Loaded lists with other numbers remain.
            const int loaded = static_cast<int>(t.buffer.size());
            for (const TSimList &l : std::as_const(t.buffer))
                t.loaded.insert(l.number, l);
            t.buffer.clear();
            count(t, TSimEvent::ListsLoaded);
            answer(c, op, loaded, 0);
            return;
        }
        case TOp::Upload:
        case TOp::LoadSetup: {
            QByteArray name, content;
            if (!r.bytes(name, 4096) || !r.bytes(content))
                return malformed();
            if (name.isEmpty())
                return answer(c, op, 0, dfceArgument);
            const QString fileName = DecodeWindows1252(name);
            // Both requests end up in files; a setup is kept in setupFiles as well. Sending a name
            // again replaces its content.
            t.files.insert(fileName, content);
            if (op == TOp::LoadSetup)
                t.setupFiles.insert(fileName, content);
            count(t, op == TOp::Upload ? TSimEvent::FileUploaded : TSimEvent::SetupLoaded);
            answer(c, op, 1, 0);
            return;
        }
        case TOp::ClearData:
            // The cursor can stay where it is: ids keep rising after a clear, so later records
            // still lie above it.
            t.pending.clear();
            c.unackedId = 0;
            answer(c, op, 1, 0);
            return;
        case TOp::Reset: {
            quint32 mode = 0;
            if (!r.u32(mode))
                return malformed();
            // Stop listening before the answer leaves, so a caller that
            // reconnects right after the answer finds the terminal down.
            net::CloseFd(t.listenFd);
            // The loop listens again once restartAt has passed, for example 500 ms from now with a
            // downtime of 500. A negative downtime counts as 0.
            t.restarting = true;
            t.restartAt = net::MonotonicMs() + std::max(0, t.config.resetDowntimeMs);
            ++t.resets;
            count(t, TSimEvent::Reset);
            answer(c, op, 1, 0);
            // Other connections end at once, even with output left. This one is spared because its
            // answer still waits in out; closeWhenSent ends it after that.
            for (auto &other : conns) {
                if (other->terminal == c.terminal && other.get() != &c)
                    closeConn(*other);
            }
            c.closeWhenSent = true;
            return;
        }
        case TOp::SetTime: {
            QByteArray bytes;
            TDateTimeBytes parts;
            if (!r.bytes(bytes, 64) || !DecodeDateTimeBytes(bytes, parts))
                return malformed();
            // Bytes that can't be decoded are a protocol error, whereas a decodable but impossible
            // date, such as 30 February, is a bad argument.
            const std::optional<TDateTime> when = dateTimeOf(parts);
            if (!when)
                return answer(c, op, 0, dfceArgument);
            t.clockTimes.append(*when);
            count(t, TSimEvent::ClockSet);
            answer(c, op, 1, 0);
            return;
        }
        case TOp::SendMessage: {
            quint32 duration = 0, action = 0, beep = 0;
            QByteArray text;
            if (!r.u32(duration) || !r.u32(action) || !r.u32(beep) || !r.bytes(text, 65536))
                return malformed();
            t.messages.append({DecodeWindows1252(text), static_cast<int>(beep), static_cast<int>(duration), Now()});
            count(t, TSimEvent::DisplayMessage);
            answer(c, op, 1, 0);
            return;
        }
        }
    }

    // Encoding happens here, so a record without a stamptime gets the time it was stored, not the
    // time it is read. The stored record includes the defaults that were filled in.
    void store(TTerm &t, const TSimRecord &record)
    {
        TStored stored;
        stored.id = t.nextId++;
        stored.bytes = SimEncodeRecord(record, t.config, &stored.record);
        t.pending.append(stored);
    }

    // The next record of a flooding terminal.
    TSimRecord floodRecord(TTerm &t)
    {
        // Needs an active flood. It works on a copy of the template, so numbers don't pile up:
        // card "77" gives "771", then "772", and an empty card gives "F1", then "F2".
        TSimRecord record = t.flood->record;
        ++t.floodMade;
        if (t.flood->newCards) {
            QString &card = record.fields[QStringLiteral("cardnumber")];
            card = (card.isEmpty() ? QStringLiteral("F") : card) + QString::number(t.floodMade);
        }
        return record;
    }

    // Breaks the answer in the way chosen by kind, which is the error code given to injectFault.
    void garbage(TConn &c, quint8 opcode, int kind)
    {
        const quint8 response = static_cast<quint8>(opcode | ResponseBit);
        switch (kind) {
        case 1:
            // A well-formed frame, but with a fixed opcode in place of the one the client waits
            // for.
            c.out.append(EncodeFrame(static_cast<quint8>(0x7E), TWriter().i32(1).u32(0).data()));
            return;
        case 2:
            // The right opcode with 3 bytes of payload, too short for even the 4-byte result.
            c.out.append(EncodeFrame(response, QByteArray("\x01\x00\x00", 3)));
            return;
        case 3: {
            // Half of a valid answer, after which the connection closes, so the client waits for a
            // remainder that doesn't come.
            const QByteArray whole = EncodeResponse(static_cast<TOp>(opcode & 0x7F), 1, 0,
                                                    TWriter().bytes(QByteArray(64, 'x')).data());
            c.out.append(whole.left(whole.size() / 2));
            c.closeWhenSent = true;
            return;
        }
        default:
            // Any other kind, 0 included, sends 36 raw bytes that were not built as a frame.
            c.out.append(QByteArray("\xff\xff\xff\x7f", 4));
            c.out.append(QByteArray(32, '\xAB'));
            return;
        }
    }
};

TTerminalSimulator::TTerminalSimulator() : d(std::make_unique<TImpl>()) {}

// Defined here, where TImpl is a complete type; unique_ptr needs that to delete it.
TTerminalSimulator::~TTerminalSimulator() = default;

// Opens the listener before taking the lock, so a failure returns -1 with no terminal added.
int TTerminalSimulator::addTerminal(const TSimTerminalConfig &config, QString *error)
{
    int e = 0;
    const int fd = net::Listen(config.host, config.port, 64, &e);
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("cannot listen on %1:%2: %3")
                         .arg(config.host)
                         .arg(config.port)
                         .arg(QString::fromLocal8Bit(std::strerror(e)));
        return -1;
    }
    auto t = std::make_unique<TImpl::TTerm>();
    t->config = config;
    // Port 0 lets the system choose, so the real number is read back and also written into the
    // stored configuration.
    t->port = net::LocalPort(fd);
    t->config.port = t->port;
    t->listenFd = fd;
    int index = 0;
    {
        std::lock_guard<std::mutex> guard(d->m);
        d->terms.push_back(std::move(t));
        index = static_cast<int>(d->terms.size()) - 1;
    }
    // The loop may be asleep with a poll list that lacks this listener. Clients connecting before
    // it wakes wait in the listen queue.
    d->wake();
    return index;
}

int TTerminalSimulator::terminalCount() const
{
    std::lock_guard<std::mutex> guard(d->m);
    return static_cast<int>(d->terms.size());
}

// Has to be the last statement of a method whose parameter is called terminal; expr refers to the
// terminal as t. The return value is copied before the guard is released, so callers get a
// snapshot that the loop can't change.
#define KL_SIM_READ(expr, fallback)                                                                                  \
    std::lock_guard<std::mutex> guard(d->m);                                                                         \
    const TImpl::TTerm *t = d->term(terminal);                                                                       \
    if (!t)                                                                                                          \
        return fallback;                                                                                             \
    return expr;

TSimTerminalConfig TTerminalSimulator::config(int terminal) const
{
    KL_SIM_READ(t->config, TSimTerminalConfig{})
}

int TTerminalSimulator::port(int terminal) const
{
    KL_SIM_READ(t->port, 0)
}

bool TTerminalSimulator::isKilled(int terminal) const
{
    KL_SIM_READ(t->killed, false)
}

bool TTerminalSimulator::isSilent(int terminal) const
{
    KL_SIM_READ(t->silent, false)
}

bool TTerminalSimulator::isRestarting(int terminal) const
{
    KL_SIM_READ(t->restarting, false)
}

void TTerminalSimulator::kill(int terminal)
{
    // Runs in the loop so that no descriptor is closed while poll is waiting on it. When kill
    // returns, the listener and all the terminal's connections are closed, and a restart that was
    // due is cancelled.
    d->runInLoop([this, terminal] {
        TImpl::TTerm *t = d->term(terminal);
        if (!t)
            return;
        net::CloseFd(t->listenFd);
        t->killed = true;
        t->restarting = false;
        d->closeConnsOf(terminal);
    });
}

void TTerminalSimulator::revive(int terminal)
{
    d->runInLoop([this, terminal] {
        TImpl::TTerm *t = d->term(terminal);
        if (!t || !t->killed)
            return;
        // The port was ours a moment ago; should something hold it briefly,
        // try for a while before giving up.
        const std::int64_t giveUp = net::MonotonicMs() + 2000;
        // This runs on the loop's thread with the lock held, so all terminals pause while it
        // retries, for about 2 seconds at most.
        while (!d->listenAgain(*t) && net::MonotonicMs() < giveUp)
            ::poll(nullptr, 0, 20);
        // Cleared even if the port is still taken; the terminal then counts as restarting until
        // the loop gets it back.
        t->killed = false;
        if (t->listenFd < 0) {
            t->restarting = true;   // keeps trying from the loop
            t->restartAt = net::MonotonicMs() + 20;
        }
    });
}

void TTerminalSimulator::setSilent(int terminal, bool silent)
{
    // Touches no socket, so the lock is enough and no task is needed. Requests that arrive during
    // the silence aren't answered later.
    std::lock_guard<std::mutex> guard(d->m);
    if (TImpl::TTerm *t = d->term(terminal))
        t->silent = silent;
}

void TTerminalSimulator::injectRecord(int terminal, const TSimRecord &record)
{
    std::lock_guard<std::mutex> guard(d->m);
    if (TImpl::TTerm *t = d->term(terminal))
        d->store(*t, record);
}

void TTerminalSimulator::setFlood(int terminal, const std::optional<TSimFlood> &flood)
{
    // An empty value stops the flood. Records it made that nobody acknowledged stay pending.
    std::lock_guard<std::mutex> guard(d->m);
    if (TImpl::TTerm *t = d->term(terminal))
        t->flood = flood;
}

bool TTerminalSimulator::isFlooding(int terminal) const
{
    KL_SIM_READ(t->flood.has_value(), false)
}

int TTerminalSimulator::floodRecordsMade(int terminal) const
{
    KL_SIM_READ(t->floodMade, 0)
}

void TTerminalSimulator::injectFault(int terminal, TSimFault fault, int errorCode, int count)
{
    std::lock_guard<std::mutex> guard(d->m);
    TImpl::TTerm *t = d->term(terminal);
    if (!t)
        return;
    // Zero or a negative count means until cleared. None clears both kinds of fault; any other
    // fault replaces its predecessor of the same kind.
    const int left = count <= 0 ? -1 : count;
    switch (fault) {
    case TSimFault::None:
        t->fault = TSimFault::None;
        t->faultLeft = 0;
        t->missingLayoutLeft = 0;
        break;
    case TSimFault::MissingLayout:
        t->missingLayoutLeft = left;
        break;
    default:
        t->fault = fault;
        t->faultCode = errorCode;
        t->faultLeft = left;
        break;
    }
}

bool TTerminalSimulator::callIn(int terminal, const QString &host, int port, int timeoutMs)
{
    int serial = 0;
    {
        // The serial is copied out so that the lock isn't held during the connect and the
        // greeting, which block on the caller's thread.
        std::lock_guard<std::mutex> guard(d->m);
        const TImpl::TTerm *t = d->term(terminal);
        if (!t)
            return false;
        serial = t->config.serial;
    }
    const std::int64_t deadline = net::MonotonicMs() + timeoutMs;
    int error = 0;
    int fd = net::ConnectWithTimeout(host, port, timeoutMs, &error);
    if (fd < 0)
        return false;
    const QByteArray hello = EncodeFrame(
        TOp::Hello, TWriter().u32(ProtocolMagic).u32(ProtocolVersion).u32(static_cast<quint32>(serial)).data());
    if (!net::SendAll(fd, hello.constData(), hello.size(), deadline, &error)) {
        net::CloseFd(fd);
        return false;
    }
    TFrameDecoder decoder(MaxResponseFrame);
    char chunk[4096];
    for (;;) {
        TFrame frame;
        const TFrameDecoder::TStatus status = decoder.next(frame);
        if (status == TFrameDecoder::TStatus::Frame) {
            TResponse response;
            // Bytes behind the answer count as failure: they would sit in this local decoder and
            // be lost, because the connection starts with a new one after the handover.
            if (!ParseResponse(frame, TOp::Hello, response) || response.result != 1 || decoder.buffered() > 0) {
                net::CloseFd(fd);
                return false;
            }
            break;
        }
        const std::int64_t left = deadline - net::MonotonicMs();
        if (status == TFrameDecoder::TStatus::Error || left <= 0) {
            net::CloseFd(fd);
            return false;
        }
        pollfd p{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the time left is worked out
        // again.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
            net::CloseFd(fd);
            return false;
        }
        if (got > 0)
            decoder.feed(QByteArrayView(chunk, got));
    }
    bool handed = false;
    // From here on the loop owns the socket and serves it like an accepted one. The terminal was
    // found above and terminals are never removed, so it needs no second check.
    d->runInLoop([&] {
        TImpl::TTerm *t = d->term(terminal);
        auto c = std::make_unique<TImpl::TConn>();
        c->fd = fd;
        c->terminal = terminal;
        c->outgoing = true;
        d->conns.push_back(std::move(c));
        ++t->connections;
        d->count(*t, TSimEvent::Connected);
        handed = true;
    });
    // The task didn't run because the simulator is stopping, so the socket still belongs to this
    // method.
    if (!handed)
        net::CloseFd(fd);
    return handed;
}

QList<TSimRecord> TTerminalSimulator::pendingRecords(int terminal) const
{
    std::lock_guard<std::mutex> guard(d->m);
    QList<TSimRecord> records;
    if (const TImpl::TTerm *t = d->term(terminal)) {
        // Returns the records with defaults filled in, oldest first, without their internal ids.
        for (const TImpl::TStored &s : t->pending)
            records.append(s.record);
    }
    return records;
}

QList<TSimRecord> TTerminalSimulator::acknowledgedRecords(int terminal) const
{
    KL_SIM_READ(t->acknowledged, {})
}

QList<TSimDisplayMessage> TTerminalSimulator::displayMessages(int terminal) const
{
    KL_SIM_READ(t->messages, {})
}

int TTerminalSimulator::clockSets(int terminal) const
{
    KL_SIM_READ(static_cast<int>(t->clockTimes.size()), 0)
}

QList<TDateTime> TTerminalSimulator::clockTimes(int terminal) const
{
    KL_SIM_READ(t->clockTimes, {})
}

int TTerminalSimulator::resets(int terminal) const
{
    KL_SIM_READ(t->resets, 0)
}

QList<int> TTerminalSimulator::globVarKinds(int terminal) const
{
    KL_SIM_READ(t->globVarKinds, {})
}

int TTerminalSimulator::connectionCount(int terminal) const
{
    // Counts connections ever made, accepted or called in; closing one doesn't lower it.
    KL_SIM_READ(t->connections, 0)
}

QList<QByteArray> TTerminalSimulator::lists(int terminal) const
{
    std::lock_guard<std::mutex> guard(d->m);
    QList<QByteArray> result;
    if (const TImpl::TTerm *t = d->term(terminal)) {
        // The map is sorted, so the data comes in ascending list number, not in the order of
        // loading.
        for (const TSimList &l : t->loaded)
            result.append(l.data);
    }
    return result;
}

QList<TSimList> TTerminalSimulator::loadedLists(int terminal) const
{
    KL_SIM_READ(t->loaded.values(), {})
}

QList<TSimList> TTerminalSimulator::listBuffer(int terminal) const
{
    KL_SIM_READ(t->buffer.values(), {})
}

QMap<QString, QByteArray> TTerminalSimulator::files(int terminal) const
{
    KL_SIM_READ(t->files, {})
}

QMap<QString, QByteArray> TTerminalSimulator::setupFiles(int terminal) const
{
    // Can differ from files for the same name: an Upload after a LoadSetup replaces the content
    // there but not here.
    KL_SIM_READ(t->setupFiles, {})
}

int TTerminalSimulator::eventCount(int terminal, TSimEvent event) const
{
    const int i = static_cast<int>(event);
    KL_SIM_READ(i >= 0 && i < SimEventCount ? t->events[i] : 0, 0)
}

// Counts run from the terminal's creation, not from this call. To wait for the next event, read
// eventCount first and pass one more: 4 if it returned 3. An unknown terminal waits out the
// timeout and gives false.
bool TTerminalSimulator::waitFor(int terminal, TSimEvent event, int atLeast, int timeoutMs) const
{
    const int i = static_cast<int>(event);
    if (i < 0 || i >= SimEventCount)
        return false;
    std::unique_lock<std::mutex> lock(d->m);
    auto reached = [&] {
        const TImpl::TTerm *t = d->term(terminal);
        return t && t->events[i] >= atLeast;
    };
    // The condition is tested before sleeping, so a count already reached returns true even with a
    // timeout of 0; a negative timeout is treated as 0.
    return d->cv.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)), reached);
}

#undef KL_SIM_READ

} // namespace kl::termsim
