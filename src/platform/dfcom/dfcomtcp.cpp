/*
 * Implements the terminal library's calls over TCP, with one connection per numbered channel. Most
 * calls look up their channel, build a payload and hand both to channelRequest, which locks the
 * channel, lets TChannel::exchange send the frame and wait for the answer, and records the error
 * code. DFCComOpenIVMany has to install a connection before requests can succeed, and the layout
 * queries need a loaded layout as well. A failure in transport or parsing closes the connection,
 * so the channel must be opened again. Separately, TActive runs one background thread that listens
 * for terminals calling in and keeps the connections that have greeted correctly.
 */
#include "dfcomtcp.h"

#include "dfcomprotocol.h"
#include "dfcomsocket.h"
#include "kl_clock.h"
#include "kl_codepage.h"

#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <thread>

namespace kl {

using namespace kl::dfcom;

namespace {

// Used both for the receive buffers and as the read size in TActive::serve, so the buffer handed
// to serve must have this many bytes.
constexpr int ReceiveChunk = 64 * 1024;
// How often a waiting call looks up from the socket to run the channel's callback.
constexpr int CallbackSliceMs = 50;
// A terminal text (firmware, variable) longer than this is not a terminal's answer.
constexpr quint32 MaxTextAnswer = 4096;
// The largest record a terminal may send.
constexpr quint32 MaxRecordAnswer = 65536;

const char *const LibraryVersion = "KLDFCOM 1.0 TCP";

QByteArray helloPayload()
{
    TWriter w;
    w.u32(ProtocolMagic).u32(ProtocolVersion).u32(0);
    return w.data();
}

// dfceNone when the frame is the terminal's greeting; else why not.
int terminalError(quint32 code);

int helloAnswer(const TFrame &frame)
{
    // The error is checked before the remaining values, so a refusal is reported with the
    // terminal's own code even if it carries nothing else. An accepted greeting needs result 1,
    // the matching magic and version, a serial, and no bytes after it.
    TResponse response;
    if (!ParseResponse(frame, TOp::Hello, response))
        return dfceProtocol;
    if (response.error != 0)
        return terminalError(response.error);
    TReader r(response.extra);
    quint32 magic = 0, version = 0, serial = 0;
    if (response.result != 1 || !r.u32(magic) || !r.u32(version) || !r.u32(serial) || !r.atEnd() ||
        magic != ProtocolMagic || version != ProtocolVersion)
        return dfceProtocol;
    return dfceNone;
}

// The terminal's error code as the library reports it: codes that do not fit
// an int are not codes a terminal sends.
int terminalError(quint32 code)
{
    // 0x80000000 would turn negative in an int and is reported as dfceProtocol; smaller codes pass
    // through unchanged, including ones this library has no text for.
    return code > static_cast<quint32>(INT_MAX) ? static_cast<int>(dfceProtocol) : static_cast<int>(code);
}

} // namespace

struct TDFComTcpLibrary::TChannel {
    // Guards the connection, its decoder and the layout, and stays locked for the whole of a
    // request including the wait. openPort and lastError are atomic so that they can be read
    // meanwhile, and the callback has its own lock.
    std::mutex call;                  // one call at a time on this channel
    // A descriptor of 0 or more means connected and greeted: DFCComOpenIVMany stores it only after
    // the hello was accepted.
    int fd = -1;
    QString host;
    int port = 0;
    // Stands in for calls that take no address, such as DFCMakeListe. A successful open replaces
    // it, and closing leaves it as it is.
    int address = 254;
    int timeoutMs = 3000;
    std::atomic<int> openPort{-1};    // port while open, -1 otherwise (read without the call lock)
    std::atomic<int> lastError{0};
    std::mutex callbackLock;
    std::function<int()> callback;
    TFrameDecoder decoder{MaxResponseFrame};
    bool layoutLoaded = false;
    QList<TLayoutRecord> layout;

    // Call with the call lock held. It forgets everything tied to this connection, including
    // half-received bytes and the layout, but keeps the callback, the address and lastError; the
    // caller sets the error code.
    void drop()
    {
        net::CloseFd(fd);
        openPort = -1;
        decoder.reset();
        layoutLoaded = false;
        layout.clear();
    }

    void runCallback()
    {
        // The function is copied under the lock and run outside it, so it may itself call
        // DFCSetCallBack. The call lock is still held by the waiting request, so the callback must
        // not start another request on the same channel. Its return value is ignored.
        std::function<int()> procedure;
        {
            std::lock_guard<std::mutex> guard(callbackLock);
            procedure = callback;
        }
        if (procedure)
            procedure();
    }

    // Sends one request and waits for its answer. dfceNone when an answer to
    // `op` arrived; otherwise the connection is closed and the code says why.
    int exchange(TOp op, const QByteArray &payload, TResponse &response)
    {
        if (fd < 0)
            return dfceNotOpen;
        // One deadline covers sending and receiving together: with 3000 ms and 1000 ms spent on
        // sending, 2000 ms are left for the answer.
        const std::int64_t deadline = net::MonotonicMs() + timeoutMs;
        const QByteArray frame = EncodeFrame(op, payload);
        int sendError = 0;
        if (!net::SendAll(fd, frame.constData(), frame.size(), deadline, &sendError)) {
            // A partly sent frame or a late answer would be taken for part of the next exchange,
            // so a connection is not kept after a failure in this function.
            drop();
            return sendError == ETIMEDOUT ? dfceTimeout : dfceConnectionLost;
        }
        char chunk[ReceiveChunk];
        for (;;) {
            // The decoder is asked before each read. It is empty on entry, because success is
            // returned only with nothing buffered and the other ways out reset it; a large answer
            // can take several rounds.
            TFrame answer;
            switch (decoder.next(answer)) {
            case TFrameDecoder::TStatus::Frame:
                // One request, one answer: anything beyond it is out of step.
                if (decoder.buffered() > 0 || !ParseResponse(answer, op, response)) {
                    drop();
                    return dfceProtocol;
                }
                return dfceNone;
            case TFrameDecoder::TStatus::Error:
                drop();
                return dfceProtocol;
            case TFrameDecoder::TStatus::NeedMore:
                break;
            }
            const std::int64_t left = deadline - net::MonotonicMs();
            if (left <= 0) {
                drop();
                return dfceTimeout;
            }
            pollfd p{fd, POLLIN, 0};
            // The wait is cut into slices of at most 50 ms so that the callback runs regularly;
            // with 20 ms left it waits only those 20 ms.
            const int n = ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left, CallbackSliceMs)));
            if (n < 0 && errno != EINTR) {
                drop();
                return dfceConnectionLost;
            }
            if (n <= 0) {
                // The callback's own running time counts against the deadline, which is checked
                // again at the top of the loop.
                runCallback();
                continue;
            }
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got > 0) {
                decoder.feed(QByteArrayView(chunk, got));
            } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                // Zero bytes means the terminal closed its side. EAGAIN and EINTR are excluded
                // above because they only mean that the wait has to be repeated.
                drop();
                return dfceConnectionLost;
            }
        }
    }
};

// Active connections: the library listens and terminals call in.
struct TDFComTcpLibrary::TActive {
    struct TListener {
        QString host;
        int port = 0;
        int fd = -1;
        QString onlyFrom;   // accept calls from this address only (empty: any)
    };
    struct TPeer {
        int fd = -1;
        TFrameDecoder decoder{MaxResponseFrame};
        // Set once the answer to a valid hello has been sent. Until then helloDeadline applies,
        // and the peer is not listed by ActiveConnectionSerials.
        bool greeted = false;
        int serial = 0;
        std::int64_t helloDeadline = 0;
    };

    // Always taken before lock. stop() holds it while joining the thread, so no start can slip in
    // between; the thread itself takes only lock and therefore can finish.
    std::mutex control;    // one start or stop at a time
    mutable std::mutex lock;
    std::vector<TListener> listeners;
    std::vector<std::unique_ptr<TPeer>> peers;
    // Shared by all listeners: the latest start that obtained its socket sets it for calls
    // accepted from then on.
    int timeoutMs = 3000;
    // A pipe whose read end is part of the poll set; writing to it ends a wait that may have no
    // time limit.
    int wake[2] = {-1, -1};
    bool stopping = false;
    std::thread thread;

    ~TActive() { stop(); }

    void wakeUp()
    {
        // The result of the write can be ignored: if the pipe is full, unread bytes are already
        // there to wake the thread.
        if (wake[1] >= 0) {
            const char c = 1;
            [[maybe_unused]] const ssize_t n = ::write(wake[1], &c, 1);
        }
    }

    int start(const QString &host, int port, int timeout, int &error)
    {
        std::lock_guard<std::mutex> serial(control);
        std::lock_guard<std::mutex> guard(lock);
        // Starting the same host and port again counts as success. The existing listener is kept,
        // and the new time-out is not taken over.
        for (const TListener &l : listeners) {
            if (l.port == port && l.host.compare(host, Qt::CaseInsensitive) == 0)
                return 1;
        }
        int e = 0;
        TListener listener{host, port, net::Listen(host, port, 16, &e), {}};
        if (listener.fd < 0 && e == EADDRNOTAVAIL) {
            // The host is the terminal's address, not one of ours: listen on
            // every address and take calls from that terminal only.
            sockaddr_storage address{};
            socklen_t length = 0;
            // A name that cannot be resolved also arrives here, since Listen reports it with the
            // same code. Resolve then fails again, the descriptor stays -1 and the caller gets
            // dfceConnect.
            if (net::Resolve(host, port, address, length)) {
                listener.fd = net::Listen(QStringLiteral("0.0.0.0"), port, 16, &e);
                char text[64] = {};
                if (address.ss_family == AF_INET)
                    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(&address)->sin_addr, text,
                                sizeof text);
                listener.onlyFrom = QString::fromLatin1(text);
            }
        }
        if (listener.fd < 0) {
            error = e == EADDRINUSE ? dfceBusy : dfceConnect;
            return 0;
        }
        timeoutMs = timeout;
        listeners.push_back(listener);
        // A joinable thread is already running and only has to learn of the new listener.
        // Otherwise this is the first start or the first one after a stop, and the pipe and thread
        // are created.
        if (!thread.joinable()) {
            if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
                error = dfceConnect;
                return 0;
            }
            // stop() leaves the flag set, so it must be cleared before the new thread looks at it.
            stopping = false;
            thread = std::thread([this] { run(); });
        } else {
            // The thread is polling a list made before this listener existed; the wake-up makes it
            // build a new one.
            wakeUp();
        }
        error = dfceNone;
        return 1;
    }

    void stop()
    {
        // May be called repeatedly or without a start: there is then no thread to join, the lists
        // are empty, and CloseFd ignores -1.
        std::lock_guard<std::mutex> serial(control);
        {
            // The lock is released again before the join. The thread needs it to see the flag, so
            // holding it here would leave both waiting for each other.
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        wakeUp();
        if (thread.joinable())
            thread.join();
        // The thread has ended, but ActiveConnectionSerials may still be reading the peers from
        // another thread.
        std::lock_guard<std::mutex> guard(lock);
        for (TListener &l : listeners)
            net::CloseFd(l.fd);
        listeners.clear();
        for (auto &p : peers)
            net::CloseFd(p->fd);
        peers.clear();
        net::CloseFd(wake[0]);
        net::CloseFd(wake[1]);
    }

    void run()
    {
        char chunk[ReceiveChunk];
        for (;;) {
            // The list is rebuilt for each round under the lock, and poll() then waits without it,
            // so new listeners and queries are not held up while nothing happens.
            std::vector<pollfd> fds;
            std::int64_t nextDeadline = -1;
            {
                std::lock_guard<std::mutex> guard(lock);
                if (stopping)
                    return;
                // The wake pipe has to stay the first entry, because fds[0] is read as such after
                // the poll.
                fds.push_back({wake[0], POLLIN, 0});
                for (const TListener &l : listeners)
                    fds.push_back({l.fd, POLLIN, 0});
                for (const auto &p : peers) {
                    fds.push_back({p->fd, POLLIN, 0});
                    // Only peers that have not greeted limit the wait. Without one the thread
                    // sleeps until something arrives.
                    if (!p->greeted && (nextDeadline < 0 || p->helloDeadline < nextDeadline))
                        nextDeadline = p->helloDeadline;
                }
            }
            int wait = -1;
            // With a hello due at 10000 and the clock at 9400 the wait is 600 ms. The lower bound
            // of 0 matters because a negative value would make poll() wait forever.
            if (nextDeadline >= 0)
                wait = static_cast<int>(std::max<std::int64_t>(0, nextDeadline - net::MonotonicMs()));
            ::poll(fds.data(), fds.size(), wait);

            std::lock_guard<std::mutex> guard(lock);
            if (stopping)
                return;
            if (fds[0].revents & POLLIN) {
                char drain[64];
                // The pipe must be emptied, or it stays readable and every following poll()
                // returns at once. The read end is non-blocking, so the loop ends when nothing is
                // left.
                while (::read(wake[0], drain, sizeof drain) > 0) {
                }
            }
            for (const pollfd &p : fds) {
                if (!p.revents || p.fd == wake[0])
                    continue;
                // Entries are matched by descriptor, not by position: start() may have added a
                // listener while the lock was free during the poll.
                auto listener = std::find_if(listeners.begin(), listeners.end(),
                                             [&](const TListener &l) { return l.fd == p.fd; });
                if (listener != listeners.end()) {
                    // Several calls can be waiting behind one event. The listening socket is
                    // non-blocking, so accept4 fails once they have all been taken.
                    for (;;) {
                        const int fd = ::accept4(p.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                        if (fd < 0)
                            break;
                        // The comparison is between numeric address texts, which is why start()
                        // stores the resolved address and not the host name as given.
                        if (!listener->onlyFrom.isEmpty() && net::PeerAddress(fd) != listener->onlyFrom) {
                            ::close(fd);
                            continue;
                        }
                        auto peer = std::make_unique<TPeer>();
                        peer->fd = fd;
                        peer->helloDeadline = net::MonotonicMs() + timeoutMs;
                        peers.push_back(std::move(peer));
                    }
                    continue;
                }
                auto peer = std::find_if(peers.begin(), peers.end(), [&](const auto &q) { return q->fd == p.fd; });
                // A dropped peer is only marked with descriptor -1 here; the erase at the end of
                // the round removes it from the list.
                if (peer != peers.end() && !serve(**peer, chunk))
                    net::CloseFd((*peer)->fd);
            }
            // This also runs when poll() ended without an event, which is how a terminal that
            // connects and stays silent gets closed.
            const std::int64_t now = net::MonotonicMs();
            for (auto &p : peers) {
                if (!p->greeted && p->fd >= 0 && now >= p->helloDeadline)
                    net::CloseFd(p->fd);
            }
            peers.erase(std::remove_if(peers.begin(), peers.end(), [](const auto &q) { return q->fd < 0; }),
                        peers.end());
        }
    }

    // Reads what a calling terminal sent; false when it is to be dropped.
    bool serve(TPeer &peer, char *chunk)
    {
        // Called with lock held. A read that would only have blocked or was interrupted keeps the
        // peer.
        const ssize_t got = ::recv(peer.fd, chunk, ReceiveChunk, 0);
        if (got == 0)
            return false;
        if (got < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        peer.decoder.feed(QByteArrayView(chunk, got));
        TFrame frame;
        // One read can bring several frames or only part of one. Partial data stays in the peer's
        // decoder until the next event.
        for (;;) {
            const TFrameDecoder::TStatus status = peer.decoder.next(frame);
            if (status == TFrameDecoder::TStatus::NeedMore)
                return true;
            if (status == TFrameDecoder::TStatus::Error)
                return false;
            // Before the greeting any other opcode drops the peer. Afterwards such a frame is
            // discarded and the connection is kept.
            if (frame.opcode != static_cast<quint8>(TOp::Hello))
                return peer.greeted;   // nothing else is expected from a terminal that calls in
            TReader r(frame.payload);
            quint32 magic = 0, version = 0, serial = 0;
            if (!r.u32(magic) || !r.u32(version) || !r.u32(serial) || magic != ProtocolMagic ||
                version != ProtocolVersion)
                return false;
            TWriter w;
            w.u32(ProtocolMagic).u32(ProtocolVersion).u32(0);
            const QByteArray answer = EncodeResponse(TOp::Hello, 1, 0, w.data());
            int e = 0;
            // The answer goes out before the peer counts as greeted, so a connection that breaks
            // here never shows up in the list.
            if (!net::SendAll(peer.fd, answer.constData(), answer.size(), net::MonotonicMs() + timeoutMs, &e))
                return false;
            peer.greeted = true;
            // A repeated valid hello is answered again and replaces the serial.
            peer.serial = static_cast<int>(serial);
        }
    }
};

TDFComTcpLibrary::TDFComTcpLibrary() = default;

TDFComTcpLibrary::~TDFComTcpLibrary()
{
    // Ends the listening thread and closes its sockets before the channels are taken down.
    m_active.reset();
    std::lock_guard<std::mutex> guard(m_tableLock);
    for (auto &[number, c] : m_channels) {
        // Waits for a request still running on this channel, so its socket is not closed in the
        // middle of the exchange.
        std::lock_guard<std::mutex> callGuard(c->call);
        c->drop();
    }
}

std::shared_ptr<TDFComTcpLibrary::TChannel> TDFComTcpLibrary::channel(int number, bool create)
{
    // The table lock covers only the lookup, so a long request on one channel does not hold up the
    // others. The shared pointer keeps the channel alive for the caller.
    std::lock_guard<std::mutex> guard(m_tableLock);
    auto it = m_channels.find(number);
    if (it != m_channels.end())
        return it->second;
    if (!create)
        return nullptr;
    // Requests ask for creation so that a channel never opened still has a place for its
    // lastError; they then fail with dfceNotOpen.
    auto c = std::make_shared<TChannel>();
    m_channels.emplace(number, c);
    return c;
}

int TDFComTcpLibrary::DFCComOpenIV(int channel, int address, int mode, const QString &host, int port, int timeoutMs)
{
    return DFCComOpenIVMany({TDFComOpenRequest{channel, address, mode, host, port, timeoutMs}}).front();
}

// Opens several channels at the same time on the calling thread. Connections are started first,
// then one poll loop takes each from Connecting through Hello to Open or Failed, and only at the
// end are the sockets handed to their channels. The waiting therefore lasts about as long as the
// slowest request, not the sum of them. Results are 1 or 0 in the order of the requests.
std::vector<int> TDFComTcpLibrary::DFCComOpenIVMany(const std::vector<TDFComOpenRequest> &requests)
{
    enum class TState { Failed, Connecting, Hello, Open };
    // Owns its socket until the last loop moves it into a channel; fail() closes it on every error
    // path after its creation.
    struct TAttempt {
        TState state = TState::Failed;
        int fd = -1;
        int error = dfceNone;
        std::int64_t deadline = 0;
        QByteArray pending;   // hello bytes not yet sent
        TFrameDecoder decoder{MaxResponseFrame};
    };
    const std::size_t count = requests.size();
    std::vector<TAttempt> attempts(count);
    const std::int64_t started = net::MonotonicMs();
    const QByteArray hello = EncodeFrame(TOp::Hello, helloPayload());

    auto fail = [](TAttempt &a, int error) {
        net::CloseFd(a.fd);
        a.state = TState::Failed;
        a.error = error;
    };
    // Sends what the socket accepts and leaves the rest in pending, for which the loop below then
    // requests POLLOUT. It can turn the attempt into Failed, so the state has to be checked again
    // after it.
    auto sendHello = [&](TAttempt &a) {
        while (!a.pending.isEmpty()) {
            const ssize_t n = ::send(a.fd, a.pending.constData(), a.pending.size(), MSG_NOSIGNAL);
            if (n > 0) {
                a.pending.remove(0, n);
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            } else if (!(n < 0 && errno == EINTR)) {
                fail(a, dfceConnectionLost);
                return;
            }
        }
    };

    // Start every connection first, so the waiting below overlaps.
    for (std::size_t i = 0; i < count; ++i) {
        const TDFComOpenRequest &r = requests[i];
        TAttempt &a = attempts[i];
        // A bad request fails alone with dfceArgument and the others go on. Only mode 3 is
        // accepted.
        if (r.mode != 3 || r.address < 0 || r.address > 255 || r.port <= 0 || r.port > 65535 || r.timeoutMs <= 0 ||
            r.host.trimmed().isEmpty()) {
            a.error = dfceArgument;
            continue;
        }
        // Time limits count from the common start, so the name lookups, which run one after
        // another, use up part of every request's time.
        a.deadline = started + r.timeoutMs;
        sockaddr_storage address{};
        socklen_t length = 0;
        if (!net::Resolve(r.host, r.port, address, length)) {
            a.error = dfceConnect;
            continue;
        }
        a.fd = net::NonBlockingSocket(address.ss_family);
        if (a.fd < 0) {
            a.error = dfceConnect;
            continue;
        }
        a.pending = hello;
        // A connection can be complete at once, for example to the same machine; it then skips
        // Connecting and starts the greeting directly.
        if (::connect(a.fd, reinterpret_cast<const sockaddr *>(&address), length) == 0) {
            a.state = TState::Hello;
            sendHello(a);
        } else if (errno == EINPROGRESS) {
            a.state = TState::Connecting;
        } else {
            fail(a, dfceConnect);
        }
    }

    char chunk[ReceiveChunk];
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<std::size_t> owners;
        std::int64_t nearest = -1;
        // One clock value serves the whole round, so the expiry check and the wait computed from
        // it agree: an attempt that is not expired always has time left.
        const std::int64_t now = net::MonotonicMs();
        for (std::size_t i = 0; i < count; ++i) {
            TAttempt &a = attempts[i];
            if (a.state != TState::Connecting && a.state != TState::Hello)
                continue;
            if (now >= a.deadline) {
                fail(a, dfceTimeout);
                continue;
            }
            // POLLOUT is requested only while connecting or with hello bytes left over. An idle
            // connected socket is nearly always writable and would make the loop spin.
            short events = POLLIN;
            if (a.state == TState::Connecting || !a.pending.isEmpty())
                events |= POLLOUT;
            fds.push_back({a.fd, events, 0});
            // Finished attempts are left out of fds, so position k there belongs to attempt
            // owners[k]. With attempts 0 and 2 active, owners holds 0 and 2.
            owners.push_back(i);
            if (nearest < 0 || a.deadline < nearest)
                nearest = a.deadline;
        }
        // Nothing is connecting or greeting any more, so each attempt is now Open or Failed.
        if (fds.empty())
            break;
        // Sleeps until an event or the earliest deadline: with deadlines at 3000 and 5000 and the
        // clock at 1000 the wait is 2000 ms. The expired attempt is then failed at the top of the
        // loop.
        const int n = ::poll(fds.data(), fds.size(), static_cast<int>(std::max<std::int64_t>(0, nearest - now)));
        if (n <= 0)
            continue;
        for (std::size_t k = 0; k < fds.size(); ++k) {
            TAttempt &a = attempts[owners[k]];
            const short revents = fds[k].revents;
            if (!revents)
                continue;
            if (a.state == TState::Connecting) {
                // The event only says that the attempt has ended; SO_ERROR tells how.
                int soError = 0;
                socklen_t soLength = sizeof soError;
                ::getsockopt(a.fd, SOL_SOCKET, SO_ERROR, &soError, &soLength);
                if (soError != 0) {
                    fail(a, dfceConnect);
                    continue;
                }
                a.state = TState::Hello;
                sendHello(a);
                // The answer cannot be judged from these events, which belong to the connect. The
                // next round polls for it.
                continue;
            }
            if ((revents & POLLOUT) && !a.pending.isEmpty())
                sendHello(a);
            // Hang-up and error events go on to recv() as well, because it delivers an answer that
            // arrived before the close or else the reason for the failure.
            if (a.state != TState::Hello || !(revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t got = ::recv(a.fd, chunk, sizeof chunk, 0);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                // errno is evaluated before fail() runs, so the close inside it cannot change the
                // code chosen here.
                fail(a, got < 0 && errno == ECONNREFUSED ? dfceConnect : dfceConnectionLost);
                continue;
            }
            if (got < 0)
                continue;
            a.decoder.feed(QByteArrayView(chunk, got));
            TFrame frame;
            switch (a.decoder.next(frame)) {
            case TFrameDecoder::TStatus::NeedMore:
                break;
            case TFrameDecoder::TStatus::Error:
                fail(a, dfceProtocol);
                break;
            case TFrameDecoder::TStatus::Frame:
                // Nothing may follow the greeting. This also allows the attempt's decoder to be
                // thrown away: no byte is lost when the channel starts with an empty one.
                if (a.decoder.buffered() > 0)
                    fail(a, dfceProtocol);
                else if (const int refused = helloAnswer(frame); refused != dfceNone)
                    fail(a, refused);
                else
                    a.state = TState::Open;
                break;
            }
        }
    }

    std::vector<int> results(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const TDFComOpenRequest &r = requests[i];
        TAttempt &a = attempts[i];
        std::shared_ptr<TChannel> c = channel(r.channel, true);
        std::lock_guard<std::mutex> guard(c->call);
        // An earlier connection of the channel is closed here whether the new attempt worked or
        // not, and its layout goes with it. When two requests name the same channel, the later one
        // replaces the earlier.
        c->drop();
        if (a.state == TState::Open) {
            c->fd = a.fd;
            // The channel owns the socket from here on.
            a.fd = -1;
            c->host = r.host;
            c->port = r.port;
            c->address = r.address;
            c->timeoutMs = r.timeoutMs;
            c->openPort = r.port;
            c->lastError = dfceNone;
            results[i] = 1;
        } else {
            net::CloseFd(a.fd);
            c->lastError = a.error;
        }
    }
    return results;
}

int TDFComTcpLibrary::DFCComClose(int channel)
{
    // An unknown channel is not created just to be closed.
    std::shared_ptr<TChannel> c = this->channel(channel, false);
    if (!c)
        return 0;
    // Waits for a running request to finish; closing does not interrupt it.
    std::lock_guard<std::mutex> guard(c->call);
    const bool wasOpen = c->fd >= 0;
    c->drop();
    c->lastError = dfceNone;
    return wasOpen ? 1 : 0;
}

int TDFComTcpLibrary::DFCGetComPort(int channel)
{
    std::shared_ptr<TChannel> c = this->channel(channel, false);
    if (!c)
        return -1;
    // Does not wait for a running request, which could take as long as its time-out. The atomic
    // openPort answers instead, because port itself is guarded by the call lock.
    std::unique_lock<std::mutex> guard(c->call, std::try_to_lock);
    if (!guard.owns_lock())
        return c->openPort;   // a call is running on it: it is open as far as anyone can tell
    if (c->fd < 0)
        return -1;
    // A terminal that went away since the last call shows up here, so the
    // caller reopens the channel instead of failing on it.
    pollfd p{c->fd, POLLIN | POLLRDHUP, 0};
    // The time-out of 0 makes this a mere look at the socket. Readable data alone does not count
    // as a loss; only a hang-up, an error or the peer's closed sending side does.
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLRDHUP))) {
        c->drop();
        c->lastError = dfceConnectionLost;
        return -1;
    }
    return c->port;
}

int TDFComTcpLibrary::DFCGetLastError(int channel)
{
    // Takes no call lock, so it answers at once while a request is running. A channel that was
    // never used reports 0.
    std::shared_ptr<TChannel> c = this->channel(channel, false);
    return c ? c->lastError.load() : 0;
}

int TDFComTcpLibrary::DFCStartActiveConnection(const QString &host, int port, int deviceId, int timeoutMs,
                                               int aliveTimeout, int maxConnections, int infoFlags, int reserved,
                                               int &error)
{
    Q_UNUSED(deviceId);
    Q_UNUSED(aliveTimeout);
    Q_UNUSED(maxConnections);
    Q_UNUSED(infoFlags);
    Q_UNUSED(reserved);
    error = dfceNone;
    if (port <= 0 || port > 65535 || timeoutMs <= 0) {
        error = dfceArgument;
        return 0;
    }
    TActive *active = nullptr;
    {
        // The lock is released before start(). The pointer stays valid, since the object is
        // created once and released only by the destructor.
        std::lock_guard<std::mutex> guard(m_tableLock);
        if (!m_active)
            m_active = std::make_unique<TActive>();
        active = m_active.get();
    }
    return active->start(host, port, timeoutMs, error);
}

int TDFComTcpLibrary::DFCStopActiveConnection(int &error)
{
    error = dfceNone;
    TActive *active = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_tableLock);
        active = m_active.get();
    }
    // The object is kept after a stop, so listening can be started again. Stopping without a start
    // also gives 1.
    if (active)
        active->stop();
    return 1;
}

int TDFComTcpLibrary::ActiveConnectionCount() const
{
    return static_cast<int>(ActiveConnectionSerials().size());
}

QList<int> TDFComTcpLibrary::ActiveConnectionSerials() const
{
    // Lists greeted connections, not distinct terminals: a serial appears twice if two connections
    // announced it.
    QList<int> serials;
    TActive *active = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_tableLock);
        active = m_active.get();
    }
    if (!active)
        return serials;
    std::lock_guard<std::mutex> guard(active->lock);
    for (const auto &p : active->peers) {
        if (p->greeted && p->fd >= 0)
            serials.append(p->serial);
    }
    return serials;
}

namespace {

// One request on an open channel. `take` reads the answer's own values into
// the caller's out-arguments and may change the result; false from it means
// the answer is malformed. Every failure gives `failure` and an error code.
template <class TTake>
int channelRequest(const std::shared_ptr<TDFComTcpLibrary::TChannel> &c, int address, TOp op,
                   const QByteArray &payload, int failure, int &error, TTake take)
{
    error = dfceNone;
    if (!c) {
        error = dfceNotOpen;
        return failure;
    }
    // Held until the result is stored, so requests on one channel run one after another while
    // other channels proceed.
    std::lock_guard<std::mutex> guard(c->call);
    // The caller's error and the channel's lastError are always set together, so a later
    // DFCGetLastError agrees with what this call returned.
    auto finish = [&](int code, int result) {
        error = code;
        c->lastError = code;
        return result;
    };
    // The address is only checked for its range; it is not part of the frame that is sent.
    if (address < 0 || address > 255)
        return finish(dfceArgument, failure);
    if (c->fd < 0)
        return finish(dfceNotOpen, failure);
    TResponse response;
    const int transport = c->exchange(op, payload, response);
    if (transport != dfceNone)
        return finish(transport, failure);
    // A refusal by the terminal is a complete answer, so unlike a transport failure it leaves the
    // connection open.
    if (response.error != 0)
        return finish(terminalError(response.error), failure);
    // The terminal's result is returned as it is unless take changes it, so a call can give 0 with
    // the error dfceNone.
    int result = response.result;
    if (!take(*c, response, result)) {
        // Values that do not parse mean the two sides disagree about the protocol, so the
        // connection is given up like after a transport failure.
        c->drop();
        return finish(dfceProtocol, failure);
    }
    return finish(dfceNone, result);
}

bool nothingMore(TDFComTcpLibrary::TChannel &, const TResponse &response, int &)
{
    // For opcodes whose answer is complete with result and error. Extra bytes make channelRequest
    // treat the answer as malformed.
    return response.extra.isEmpty();
}

int argumentError(const std::shared_ptr<TDFComTcpLibrary::TChannel> &c, int &error)
{
    // Reports a bad argument without sending anything, so the connection stays as it was. It does
    // not wait for the call lock, since lastError is atomic.
    error = dfceArgument;
    if (c)
        c->lastError = dfceArgument;
    return 0;
}

} // namespace

int TDFComTcpLibrary::DFCGetSeriennummer(int channel, int address, int &error, int &serial)
{
    return channelRequest(this->channel(channel, true), address, TOp::GetSerial, {}, 0, error,
                          [&](TChannel &, const TResponse &r, int &) {
                              TReader reader(r.extra);
                              qint32 value = 0;
                              // The value is copied out only after the whole answer has been
                              // checked, so serial is unchanged on failure.
                              if (!reader.i32(value) || !reader.atEnd())
                                  return false;
                              serial = value;
                              return true;
                          });
}

int TDFComTcpLibrary::DFCGetVersionFirmware(int channel, int address, QByteArray &buffer, int bufferSize, int &error)
{
    auto c = this->channel(channel, true);
    if (bufferSize < 2)
        return argumentError(c, error);
    return channelRequest(c, address, TOp::GetFirmware, {}, 0, error, [&](TChannel &, const TResponse &r, int &) {
        TReader reader(r.extra);
        QByteArray text;
        if (!reader.bytes(text, MaxTextAnswer) || !reader.atEnd())
            return false;
        // At most bufferSize - 1 bytes are handed over: size 16 gives up to 15. A longer text is
        // cut without an error, and 2 is the smallest size that can hold anything.
        buffer = text.left(bufferSize - 1);
        return true;
    });
}

int TDFComTcpLibrary::DFCGetGlobVar(int channel, int address, const QByteArray &name, int nameKind,
                                    QByteArray &buffer, int bufferSize, int &error)
{
    auto c = this->channel(channel, true);
    // The name must have 1 to 255 bytes. nameKind is passed on unchecked, for the terminal to
    // judge.
    if (bufferSize < 2 || name.isEmpty() || name.size() > 255)
        return argumentError(c, error);
    TWriter w;
    w.bytes(name).u32(static_cast<quint32>(nameKind));
    return channelRequest(c, address, TOp::GetGlobVar, w.data(), 0, error,
                          [&](TChannel &, const TResponse &r, int &) {
                              TReader reader(r.extra);
                              QByteArray value;
                              if (!reader.bytes(value, MaxTextAnswer) || !reader.atEnd())
                                  return false;
                              buffer = value.left(bufferSize - 1);
                              return true;
                          });
}

int TDFComTcpLibrary::DFCSetCallBack(int channel, std::function<int()> procedure)
{
    std::shared_ptr<TChannel> c = this->channel(channel, true);
    // Only the callback lock is taken, so the callback can be exchanged while a request is
    // waiting; the next slice uses the new one. An empty function switches it off.
    std::lock_guard<std::mutex> guard(c->callbackLock);
    c->callback = std::move(procedure);
    return 1;
}

int TDFComTcpLibrary::DFCLoadDatensatzbeschreibung(int channel, int address, int &error)
{
    auto c = this->channel(channel, true);
    const int result = channelRequest(c, address, TOp::LoadLayout, {}, 0, error,
                                      [&](TChannel &ch, const TResponse &r, int &) {
                                          QList<TLayoutRecord> layout;
                                          if (!DecodeLayout(r.extra, layout))
                                              return false;
                                          // The layout is stored under the call lock that
                                          // channelRequest holds, so the queries below never see
                                          // half of it.
                                          ch.layout = layout;
                                          ch.layoutLoaded = true;
                                          return true;
                                      });
    // This includes a readable answer with result 0: the layout stored a moment ago is cleared
    // again. The lock is free by now and has to be taken anew.
    if (result <= 0 && c) {
        // What was loaded before does not describe this terminal any more.
        std::lock_guard<std::mutex> guard(c->call);
        c->layoutLoaded = false;
        c->layout.clear();
    }
    return result;
}

int TDFComTcpLibrary::DFCComCollectData(int channel, int address, int &error)
{
    return channelRequest(this->channel(channel, true), address, TOp::CollectData, {}, 0, error, nothingMore);
}

int TDFComTcpLibrary::DFCReadRecord(int channel, int address, QByteArray &record, int &length, int &error)
{
    auto c = this->channel(channel, true);
    // length goes in as the buffer size and comes back as the record's real size.
    if (length <= 0) {
        argumentError(c, error);
        return -1;
    }
    const int capacity = length;
    bool tooLong = false;
    const int result = channelRequest(c, address, TOp::ReadRecord, {}, -1, error,
                                      [&](TChannel &, const TResponse &r, int &res) {
                                          TReader reader(r.extra);
                                          QByteArray bytes;
                                          if (!reader.bytes(bytes, MaxRecordAnswer) || !reader.atEnd())
                                              return false;
                                          // The terminal states the size twice, as its result and
                                          // as the length of the byte string; a mismatch is
                                          // treated as a malformed answer.
                                          if (r.result < 0 || bytes.size() != r.result)
                                              return false;
                                          // The caller's buffer: the record, then zeros; of
                                          // a longer record as much as fits.
                                          tooLong = bytes.size() > capacity;
                                          // With room for 10 bytes, a 4-byte record gives those 4
                                          // plus 6 zeros and length 4. A 12-byte record gives its
                                          // first 10 bytes, length 12 and result -1, so the caller
                                          // can see how much room it needs.
                                          record = bytes.left(capacity);
                                          if (record.size() < capacity)
                                              record.append(QByteArray(capacity - record.size(), '\0'));
                                          length = static_cast<int>(bytes.size());
                                          if (tooLong)
                                              res = -1;
                                          return true;
                                      });
    // channelRequest has recorded success, because the exchange itself was fine, so the error has
    // to be replaced afterwards. The connection stays open.
    if (tooLong) {
        error = dfceArgument;
        if (c)
            c->lastError = dfceArgument;
    }
    return result;
}

int TDFComTcpLibrary::DFCDatBDatensatz(int channel, int recordType, QByteArray &name, int &fieldCount)
{
    std::shared_ptr<TChannel> c = this->channel(channel, false);
    if (!c)
        return 0;
    // Answered from the loaded layout without contacting the terminal. Without a layout or a
    // matching type the result is 0 and the out-arguments are unchanged.
    std::lock_guard<std::mutex> guard(c->call);
    if (!c->layoutLoaded)
        return 0;
    for (const TLayoutRecord &r : c->layout) {
        if (static_cast<int>(r.type) == recordType) {
            // Names are cut to 16 bytes, though DecodeLayout accepts up to 255. If a type occurs
            // twice, the first entry counts.
            name = r.name.left(16);
            fieldCount = static_cast<int>(r.fields.size());
            return 1;
        }
    }
    return 0;
}

int TDFComTcpLibrary::DFCDatBFeld(int channel, int recordType, int fieldIndex, QByteArray &name, int &fieldType,
                                  int &fieldLength)
{
    std::shared_ptr<TChannel> c = this->channel(channel, false);
    if (!c)
        return 0;
    std::lock_guard<std::mutex> guard(c->call);
    if (!c->layoutLoaded)
        return 0;
    for (const TLayoutRecord &r : c->layout) {
        if (static_cast<int>(r.type) != recordType)
            continue;
        // Field indexes start at 0, so a record with 3 fields accepts 0 to 2.
        if (fieldIndex < 0 || fieldIndex >= r.fields.size())
            return 0;
        const TLayoutField &f = r.fields.at(fieldIndex);
        name = f.name.left(16);
        // Values too large for an int are capped, not wrapped: 0xFFFFFFFF becomes 2147483647
        // instead of -1.
        fieldType = static_cast<int>(std::min<quint32>(f.type, INT_MAX));
        fieldLength = static_cast<int>(std::min<quint32>(f.length, INT_MAX));
        return 1;
    }
    return 0;
}

int TDFComTcpLibrary::DFCQuitRecord(int channel, int address, int &error)
{
    return channelRequest(this->channel(channel, true), address, TOp::QuitRecord, {}, 0, error, nothingMore);
}

int TDFComTcpLibrary::DFCClrListenBuffer(int channel)
{
    auto c = this->channel(channel, true);
    // There is no error argument in this call; the code can be fetched with DFCGetLastError.
    int error = 0;
    const int address = c ? c->address : 254;
    return channelRequest(c, address, TOp::ClearListBuffer, {}, 0, error, nothingMore);
}

int TDFComTcpLibrary::DFCMakeListe(int channel, int listNumber, int recordCount, int byteLength,
                                   const QByteArray &data, int listMemory)
{
    Q_UNUSED(listMemory);
    auto c = this->channel(channel, true);
    int error = 0;
    // The 64 bytes kept free cover what surrounds the data in the frame: 1 for the opcode and 4
    // each for list number, record count and data length, 13 in all.
    if (listNumber < 0 || recordCount < 0 || byteLength < 0 || byteLength > data.size() ||
        byteLength > MaxRequestFrame - 64)
        return argumentError(c, error);
    TWriter w;
    // Only the first byteLength bytes are sent; data may be longer.
    w.u32(static_cast<quint32>(listNumber)).u32(static_cast<quint32>(recordCount)).bytes(data.left(byteLength));
    const int address = c ? c->address : 254;
    return channelRequest(c, address, TOp::MakeList, w.data(), 0, error, nothingMore);
}

int TDFComTcpLibrary::DFCLoadListen(int channel, int address, int &error)
{
    return channelRequest(this->channel(channel, true), address, TOp::LoadLists, {}, 0, error, nothingMore);
}

namespace {

// The request of an upload: the file's name and content; empty when the file
// cannot be read or is too large for one frame.
QByteArray fileRequest(const QString &filePath)
{
    QFile file(filePath);
    // The 4096 bytes kept free are for the opcode, the two length fields and the file name. The
    // size is checked before reading, so a huge file is not loaded first.
    if (filePath.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > MaxRequestFrame - 4096)
        return {};
    const QByteArray content = file.readAll();
    // readAll() returns what it got even when reading breaks off; only error() shows that the
    // content is incomplete.
    if (file.error() != QFileDevice::NoError)
        return {};
    TWriter w;
    w.bytes(EncodeWindows1252(QFileInfo(filePath).fileName())).bytes(content);
    // An empty file still gives a payload, since its length fields and name are written, so an
    // empty return always means failure. Only the name without its folder goes to the terminal.
    return w.data();
}

} // namespace

int TDFComTcpLibrary::DFCUpload(int channel, int address, const QString &filePath, int &error)
{
    auto c = this->channel(channel, true);
    const QByteArray payload = fileRequest(filePath);
    // The file is read before the connection is looked at, so an unreadable file on a closed
    // channel gives dfceFile and not dfceNotOpen.
    if (payload.isEmpty()) {
        error = dfceFile;
        if (c)
            c->lastError = dfceFile;
        return 0;
    }
    return channelRequest(c, address, TOp::Upload, payload, 0, error, nothingMore);
}

int TDFComTcpLibrary::DFCSetupLaden(int channel, int address, const QString &filePath, int &error)
{
    auto c = this->channel(channel, true);
    const QByteArray payload = fileRequest(filePath);
    // The same checks as in DFCUpload apply; only the opcode tells the terminal what to do with
    // the content.
    if (payload.isEmpty()) {
        error = dfceFile;
        if (c)
            c->lastError = dfceFile;
        return 0;
    }
    return channelRequest(c, address, TOp::LoadSetup, payload, 0, error, nothingMore);
}

int TDFComTcpLibrary::DFCComClearData(int channel, int address)
{
    int error = 0;
    return channelRequest(this->channel(channel, true), address, TOp::ClearData, {}, 0, error, nothingMore);
}

int TDFComTcpLibrary::DFCReset(int channel, int address, int mode, int &error)
{
    TWriter w;
    w.u32(static_cast<quint32>(mode));
    return channelRequest(this->channel(channel, true), address, TOp::Reset, w.data(), 0, error,
                          [](TChannel &ch, const TResponse &r, int &result) {
                              // The call lock is held while this runs, as drop() requires. The
                              // terminal's result is still returned, and later requests fail with
                              // dfceNotOpen until the channel is opened again. With result 0 the
                              // connection stays.
                              if (!r.extra.isEmpty())
                                  return false;
                              // The terminal restarts and drops the connection.
                              if (result != 0)
                                  ch.drop();
                              return true;
                          });
}

int TDFComTcpLibrary::DFCComSetTime(int channel, int address, int clockSource)
{
    Q_UNUSED(clockSource);   // always this machine's local time now
    // The clock is read once and then split, so date and time cannot come from different sides of
    // midnight.
    const QDateTime now = CurrentLocalDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    TWriter w;
    // 5 March 2024, 14:07:09 becomes 20, 24, 3, 5, 14, 7, 9.
    w.bytes(EncodeDateTimeBytes({d.year() / 100, d.year() % 100, d.month(), d.day(), t.hour(), t.minute(),
                                 t.second()}));
    int error = 0;
    return channelRequest(this->channel(channel, true), address, TOp::SetTime, w.data(), 0, error, nothingMore);
}

int TDFComTcpLibrary::DFCComSendMessage(int channel, int address, int duration, int action, int beepType,
                                        const QByteArray &text, int textLength)
{
    auto c = this->channel(channel, true);
    int error = 0;
    // action is not checked here; a negative one is sent with its bit pattern unchanged.
    // textLength may be shorter than the text, and only that many bytes are sent.
    if (duration < 0 || beepType < 0 || textLength < 0 || textLength > text.size())
        return argumentError(c, error);
    TWriter w;
    w.u32(static_cast<quint32>(duration))
        .u32(static_cast<quint32>(action))
        .u32(static_cast<quint32>(beepType))
        .bytes(text.left(textLength));
    return channelRequest(c, address, TOp::SendMessage, w.data(), 0, error, nothingMore);
}

QByteArray DFComErrorText(int errorCode, int language)
{
    // Any other language value gives the German text.
    const bool english = language == dfclEnglish;
    QString text;
    switch (errorCode) {
    case dfceNone:
        text = english ? QStringLiteral("No error") : QStringLiteral("Kein Fehler");
        break;
    case dfceNotOpen:
        text = english ? QStringLiteral("The channel is not open") : QStringLiteral("Der Kanal ist nicht geöffnet");
        break;
    case dfceTimeout:
        text = english ? QStringLiteral("The terminal did not answer in time")
                       : QStringLiteral("Das Terminal hat nicht rechtzeitig geantwortet (Zeitüberschreitung)");
        break;
    case dfceConnect:
        text = english ? QStringLiteral("No connection to the terminal")
                       : QStringLiteral("Keine Verbindung zum Terminal möglich");
        break;
    case dfceConnectionLost:
        text = english ? QStringLiteral("The terminal closed the connection")
                       : QStringLiteral("Das Terminal hat die Verbindung getrennt");
        break;
    case dfceProtocol:
        text = english ? QStringLiteral("The terminal's answer cannot be read")
                       : QStringLiteral("Die Antwort des Terminals ist nicht lesbar (Protokollfehler)");
        break;
    case dfceNoLayout:
        text = english ? QStringLiteral("The terminal has no record layout")
                       : QStringLiteral("Das Terminal hat keine Datensatzbeschreibung");
        break;
    case dfceRefused:
        text = english ? QStringLiteral("The terminal refused the request")
                       : QStringLiteral("Das Terminal hat die Anfrage abgelehnt");
        break;
    case dfceFile:
        text = english ? QStringLiteral("The file cannot be read")
                       : QStringLiteral("Die Datei kann nicht gelesen werden");
        break;
    case dfceArgument:
        text = english ? QStringLiteral("An argument is out of range") : QStringLiteral("Ungültiger Parameter");
        break;
    case dfceBusy:
        text = english ? QStringLiteral("The channel or port is in use")
                       : QStringLiteral("Der Kanal oder Port ist belegt");
        break;
    // Also reached by codes that a terminal sent and terminalError passed through; the number is
    // kept in the text so that it can be traced.
    default:
        text = english ? QStringLiteral("Unknown error %1").arg(errorCode)
                       : QStringLiteral("Unbekannter Fehler %1").arg(errorCode);
        break;
    }
    // Callers get Windows-1252 bytes, in which an umlaut is one byte, so cutting the result to a
    // buffer size cannot split a character.
    return EncodeWindows1252(text);
}

int TDFComTcpLibrary::DFCGetErrorText(int channel, int errorCode, int language, QByteArray &buffer, int bufferSize)
{
    Q_UNUSED(channel);
    if (bufferSize < 2)
        return 0;
    buffer = DFComErrorText(errorCode, language).left(bufferSize - 1);
    // Returns the number of bytes handed over after cutting, at most bufferSize - 1. The channel
    // plays no part, so this works without an open one.
    return static_cast<int>(buffer.size());
}

int TDFComTcpLibrary::DFCVersionLibrary(QByteArray &buffer, int bufferSize)
{
    if (bufferSize < 2)
        return 0;
    // Follows the same size rule as DFCGetErrorText: below 2 the buffer is left alone and 0 is
    // returned.
    buffer = QByteArray(LibraryVersion).left(bufferSize - 1);
    return static_cast<int>(buffer.size());
}

} // namespace kl
