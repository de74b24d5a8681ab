#include "simcontrol.h"

#include "dfcomsocket.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>

namespace kl::termsim {

namespace net = kl::dfcom::net;

namespace {

constexpr qsizetype MaxLine = 1 << 20;
constexpr int WaitSliceMs = 100;

QJsonObject failure(const QString &reason)
{
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), reason}};
}

QJsonObject success(QJsonObject values = {})
{
    values.insert(QStringLiteral("ok"), true);
    return values;
}

bool parseBool(const QString &text, bool &value)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("on") || t == QLatin1String("yes")) {
        value = true;
        return true;
    }
    if (t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("off") || t == QLatin1String("no")) {
        value = false;
        return true;
    }
    return false;
}

QString dateTimeText(TDateTime value)
{
    return value.toQDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QJsonObject recordJson(const TSimRecord &record)
{
    QJsonObject o;
    for (auto it = record.fields.cbegin(); it != record.fields.cend(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QJsonArray listsJson(const QList<TSimList> &lists)
{
    QJsonArray a;
    for (const TSimList &l : lists) {
        a.append(QJsonObject{{QStringLiteral("number"), l.number},
                             {QStringLiteral("records"), l.recordCount},
                             {QStringLiteral("bytes"), static_cast<int>(l.data.size())},
                             {QStringLiteral("hex"), QString::fromLatin1(l.data.toHex())}});
    }
    return a;
}

// The parts of a terminal's state; `part` empty gives all.
QJsonObject stateJson(TTerminalSimulator &sim, int terminal, const QString &part)
{
    const bool all = part.isEmpty();
    QJsonObject o;
    o.insert(QStringLiteral("terminal"), terminal);
    if (all) {
        o = SimConfigToJson(sim.config(terminal));
        o.insert(QStringLiteral("terminal"), terminal);
        o.insert(QStringLiteral("status"), sim.isKilled(terminal)       ? QStringLiteral("killed")
                                           : sim.isRestarting(terminal) ? QStringLiteral("restarting")
                                                                        : QStringLiteral("listening"));
        o.insert(QStringLiteral("silent"), sim.isSilent(terminal));
        o.insert(QStringLiteral("flooding"), sim.isFlooding(terminal));
        o.insert(QStringLiteral("floodRecords"), sim.floodRecordsMade(terminal));
        o.insert(QStringLiteral("connections"), sim.connectionCount(terminal));
        o.insert(QStringLiteral("resets"), sim.resets(terminal));
    }
    if (all || part == QLatin1String("pending")) {
        QJsonArray a;
        for (const TSimRecord &r : sim.pendingRecords(terminal))
            a.append(recordJson(r));
        o.insert(QStringLiteral("pending"), a);
    }
    if (all || part == QLatin1String("acknowledged")) {
        QJsonArray a;
        for (const TSimRecord &r : sim.acknowledgedRecords(terminal))
            a.append(recordJson(r));
        o.insert(QStringLiteral("acknowledged"), a);
    }
    if (all || part == QLatin1String("messages")) {
        QJsonArray a;
        for (const TSimDisplayMessage &m : sim.displayMessages(terminal)) {
            a.append(QJsonObject{{QStringLiteral("text"), m.text},
                                 {QStringLiteral("beep"), m.beepType},
                                 {QStringLiteral("duration"), m.duration},
                                 {QStringLiteral("shownAt"), dateTimeText(m.shownAt)}});
        }
        o.insert(QStringLiteral("messages"), a);
    }
    if (all || part == QLatin1String("clock")) {
        QJsonArray a;
        for (TDateTime t : sim.clockTimes(terminal))
            a.append(dateTimeText(t));
        o.insert(QStringLiteral("clockSets"), static_cast<int>(a.size()));
        o.insert(QStringLiteral("clockTimes"), a);
    }
    if (all || part == QLatin1String("lists")) {
        o.insert(QStringLiteral("lists"), listsJson(sim.loadedLists(terminal)));
        o.insert(QStringLiteral("listBuffer"), listsJson(sim.listBuffer(terminal)));
    }
    if (all || part == QLatin1String("files")) {
        QJsonArray a;
        const QMap<QString, QByteArray> setup = sim.setupFiles(terminal);
        const QMap<QString, QByteArray> files = sim.files(terminal);
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            a.append(QJsonObject{
                {QStringLiteral("name"), it.key()},
                {QStringLiteral("size"), static_cast<qint64>(it.value().size())},
                {QStringLiteral("sha256"),
                 QString::fromLatin1(QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256).toHex())},
                {QStringLiteral("setup"), setup.contains(it.key())}});
        }
        o.insert(QStringLiteral("files"), a);
    }
    if (all || part == QLatin1String("events")) {
        QJsonObject e;
        for (int i = 0; i < SimEventCount; ++i)
            e.insert(SimEventName(static_cast<TSimEvent>(i)), sim.eventCount(terminal, static_cast<TSimEvent>(i)));
        o.insert(QStringLiteral("events"), e);
    }
    return success(o);
}

} // namespace

bool SimApplyTerminalOption(TSimTerminalConfig &config, const QString &key, const QString &value, QString *error)
{
    const QString k = key.trimmed().toLower();
    const QString v = value.trimmed();
    bool valid = true;
    if (k == QLatin1String("host")) {
        config.host = v;
        valid = !v.isEmpty();
    } else if (k == QLatin1String("port")) {
        config.port = v.toInt(&valid);
        valid = valid && config.port >= 0 && config.port <= 65535;
    } else if (k == QLatin1String("serial")) {
        config.serial = v.toInt(&valid);
    } else if (k == QLatin1String("firmware")) {
        config.firmware = v;
    } else if (k == QLatin1String("active")) {
        valid = parseBool(v, config.activeMode);
    } else if (k == QLatin1String("layout")) {
        valid = parseBool(v, config.withLayout);
    } else if (k == QLatin1String("downtime")) {
        config.resetDowntimeMs = v.toInt(&valid);
        valid = valid && config.resetDowntimeMs >= 0;
    } else if (k == QLatin1String("name")) {
        config.name = v;
    } else {
        if (error)
            *error = QStringLiteral("unknown terminal setting \"%1\"").arg(key);
        return false;
    }
    if (!valid && error)
        *error = QStringLiteral("bad value \"%1\" for %2").arg(value, k);
    return valid;
}

bool SimParseTerminalDefinition(const QString &definition, TSimTerminalConfig &config, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("terminal \"%1\": %2").arg(definition, reason);
        return false;
    };
    const QStringList parts = definition.split(QLatin1Char(','));
    const QString address = parts.value(0).trimmed();
    const int colon = address.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return fail(QStringLiteral("expected host:port"));
    TSimTerminalConfig c;
    QString reason;
    if (!SimApplyTerminalOption(c, QStringLiteral("host"), address.left(colon), &reason) ||
        !SimApplyTerminalOption(c, QStringLiteral("port"), address.mid(colon + 1), &reason))
        return fail(reason);
    for (int i = 1; i < parts.size(); ++i) {
        const QString item = parts.at(i).trimmed();
        const int eq = item.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return fail(QStringLiteral("expected key=value, got \"%1\"").arg(item));
        if (!SimApplyTerminalOption(c, item.left(eq), item.mid(eq + 1), &reason))
            return fail(reason);
    }
    config = c;
    return true;
}

QJsonObject SimConfigToJson(const TSimTerminalConfig &config)
{
    return QJsonObject{{QStringLiteral("host"), config.host},
                       {QStringLiteral("port"), config.port},
                       {QStringLiteral("serial"), config.serial},
                       {QStringLiteral("firmware"), config.firmware},
                       {QStringLiteral("active"), config.activeMode},
                       {QStringLiteral("layout"), config.withLayout},
                       {QStringLiteral("downtime"), config.resetDowntimeMs},
                       {QStringLiteral("name"), config.name}};
}

bool SimConfigFromJson(const QJsonObject &json, TSimTerminalConfig &config, QString *error)
{
    TSimTerminalConfig c;
    auto integer = [&](const char *key, int &target) {
        const QJsonValue v = json.value(QLatin1String(key));
        if (v.isUndefined())
            return true;
        if (!v.isDouble())
            return false;
        target = v.toInt();
        return true;
    };
    auto boolean = [&](const char *key, bool &target) {
        const QJsonValue v = json.value(QLatin1String(key));
        if (v.isUndefined())
            return true;
        if (!v.isBool())
            return false;
        target = v.toBool();
        return true;
    };
    c.host = json.value(QStringLiteral("host")).toString(c.host);
    c.firmware = json.value(QStringLiteral("firmware")).toString(c.firmware);
    c.name = json.value(QStringLiteral("name")).toString(c.name);
    if (!integer("port", c.port) || !integer("serial", c.serial) || !integer("downtime", c.resetDowntimeMs) ||
        !boolean("active", c.activeMode) || !boolean("layout", c.withLayout) || c.port < 0 || c.port > 65535) {
        if (error)
            *error = QStringLiteral("bad terminal configuration");
        return false;
    }
    config = c;
    return true;
}

QJsonObject SimControlExecute(TTerminalSimulator &sim, const QJsonObject &request, const std::atomic<bool> *cancel)
{
    const QString cmd = request.value(QStringLiteral("cmd")).toString();
    if (cmd.isEmpty())
        return failure(QStringLiteral("missing \"cmd\""));
    if (cmd == QLatin1String("ping"))
        return success();
    if (cmd == QLatin1String("terminals")) {
        QJsonArray a;
        for (int i = 0; i < sim.terminalCount(); ++i) {
            QJsonObject o = SimConfigToJson(sim.config(i));
            o.insert(QStringLiteral("terminal"), i);
            a.append(o);
        }
        return success({{QStringLiteral("terminals"), a}});
    }
    if (cmd == QLatin1String("add-terminal")) {
        TSimTerminalConfig config;
        QString error;
        const bool parsed = request.contains(QStringLiteral("definition"))
                                ? SimParseTerminalDefinition(request.value(QStringLiteral("definition")).toString(), config, &error)
                                : SimConfigFromJson(request.value(QStringLiteral("config")).toObject(), config, &error);
        if (!parsed)
            return failure(error);
        const int index = sim.addTerminal(config, &error);
        if (index < 0)
            return failure(error);
        return success({{QStringLiteral("terminal"), index}, {QStringLiteral("port"), sim.port(index)}});
    }

    const QJsonValue terminalValue = request.value(QStringLiteral("terminal"));
    if (!terminalValue.isDouble())
        return failure(QStringLiteral("\"%1\" needs \"terminal\"").arg(cmd));
    const int terminal = terminalValue.toInt();
    if (terminal < 0 || terminal >= sim.terminalCount())
        return failure(QStringLiteral("unknown terminal %1").arg(terminal));

    if (cmd == QLatin1String("port"))
        return success({{QStringLiteral("port"), sim.port(terminal)}});
    if (cmd == QLatin1String("kill")) {
        sim.kill(terminal);
        return success();
    }
    if (cmd == QLatin1String("revive")) {
        sim.revive(terminal);
        return success();
    }
    if (cmd == QLatin1String("silent")) {
        const QJsonValue on = request.value(QStringLiteral("on"));
        if (!on.isBool())
            return failure(QStringLiteral("\"silent\" needs \"on\": true or false"));
        sim.setSilent(terminal, on.toBool());
        return success();
    }
    // The record of "fields" (numbers as their text).
    const auto requestRecord = [&request] {
        TSimRecord record;
        const QJsonObject fields = request.value(QStringLiteral("fields")).toObject();
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
            record.fields.insert(it.key(), it.value().isDouble() ? QString::number(it.value().toDouble())
                                                                 : it.value().toString());
        return record;
    };
    if (cmd == QLatin1String("flood")) {
        const QJsonValue on = request.value(QStringLiteral("on"));
        if (!on.isBool())
            return failure(QStringLiteral("\"flood\" needs \"on\": true or false"));
        if (on.toBool())
            sim.setFlood(terminal, TSimFlood{requestRecord(), request.value(QStringLiteral("newCards")).toBool()});
        else
            sim.setFlood(terminal, std::nullopt);
        return success();
    }
    if (cmd == QLatin1String("inject-record")) {
        sim.injectRecord(terminal, requestRecord());
        return success({{QStringLiteral("pending"), static_cast<int>(sim.pendingRecords(terminal).size())}});
    }
    if (cmd == QLatin1String("fault")) {
        const std::optional<TSimFault> kind = SimFaultFromName(request.value(QStringLiteral("kind")).toString());
        if (!kind)
            return failure(QStringLiteral("unknown fault \"%1\"").arg(request.value(QStringLiteral("kind")).toString()));
        sim.injectFault(terminal, *kind, request.value(QStringLiteral("code")).toInt(0),
                        request.value(QStringLiteral("count")).toInt(1));
        return success();
    }
    if (cmd == QLatin1String("call-in")) {
        const bool reached = sim.callIn(terminal, request.value(QStringLiteral("host")).toString(),
                                        request.value(QStringLiteral("port")).toInt(),
                                        request.value(QStringLiteral("timeoutMs")).toInt(3000));
        return success({{QStringLiteral("reached"), reached}});
    }
    if (cmd == QLatin1String("wait") || cmd == QLatin1String("event-count")) {
        const QString name = request.value(QStringLiteral("event")).toString();
        const std::optional<TSimEvent> event = SimEventFromName(name);
        if (!event)
            return failure(QStringLiteral("unknown event \"%1\"").arg(name));
        if (cmd == QLatin1String("event-count"))
            return success({{QStringLiteral("count"), sim.eventCount(terminal, *event)}});
        const int atLeast = request.value(QStringLiteral("count")).toInt(1);
        const std::int64_t deadline = net::MonotonicMs() + std::max(0, request.value(QStringLiteral("timeoutMs")).toInt(5000));
        bool reached = false;
        for (;;) {
            const std::int64_t left = deadline - net::MonotonicMs();
            const int slice = static_cast<int>(std::clamp<std::int64_t>(left, 0, WaitSliceMs));
            reached = sim.waitFor(terminal, *event, atLeast, slice);
            if (reached || left <= 0 || (cancel && cancel->load()))
                break;
        }
        return success({{QStringLiteral("reached"), reached}, {QStringLiteral("count"), sim.eventCount(terminal, *event)}});
    }
    if (cmd == QLatin1String("state"))
        return stateJson(sim, terminal, {});
    for (const char *part : {"pending", "acknowledged", "messages", "clock", "lists", "files", "events"}) {
        if (cmd == QLatin1String(part))
            return stateJson(sim, terminal, cmd);
    }
    return failure(QStringLiteral("unknown command \"%1\"").arg(cmd));
}

struct TSimControlServer::TImpl {
    struct TClient {
        int fd = -1;
        std::thread thread;
        std::atomic<bool> done{false};
    };

    explicit TImpl(TTerminalSimulator &s) : sim(s) {}

    TTerminalSimulator &sim;
    int listenFd = -1;
    int port = 0;
    int wake[2] = {-1, -1};
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    std::mutex lock;
    std::list<std::unique_ptr<TClient>> clients;

    void acceptLoop()
    {
        for (;;) {
            pollfd fds[2] = {{wake[0], POLLIN, 0}, {listenFd, POLLIN, 0}};
            ::poll(fds, 2, -1);
            if (stopping)
                return;
            if (!(fds[1].revents & POLLIN))
                continue;
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            std::lock_guard<std::mutex> guard(lock);
            // Finished clients leave their slot here.
            for (auto it = clients.begin(); it != clients.end();) {
                if ((*it)->done) {
                    (*it)->thread.join();
                    net::CloseFd((*it)->fd);
                    it = clients.erase(it);
                } else {
                    ++it;
                }
            }
            auto client = std::make_unique<TClient>();
            client->fd = fd;
            TClient *c = client.get();
            client->thread = std::thread([this, c] { serve(*c); });
            clients.push_back(std::move(client));
        }
    }

    void serve(TClient &c)
    {
        QByteArray buffer;
        char chunk[4096];
        while (!stopping) {
            const qsizetype eol = buffer.indexOf('\n');
            if (eol >= 0) {
                const QByteArray line = buffer.left(eol).trimmed();
                buffer.remove(0, eol + 1);
                if (line.isEmpty())
                    continue;
                QJsonParseError parseError{};
                const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
                const QJsonObject answer = doc.isObject() ? SimControlExecute(sim, doc.object(), &stopping)
                                                          : failure(QStringLiteral("not a JSON object"));
                QByteArray out = QJsonDocument(answer).toJson(QJsonDocument::Compact);
                out.append('\n');
                int error = 0;
                if (!net::SendAll(c.fd, out.constData(), out.size(), net::MonotonicMs() + 10000, &error))
                    break;
                continue;
            }
            if (buffer.size() > MaxLine)
                break;
            const ssize_t got = ::recv(c.fd, chunk, sizeof chunk, 0);
            if (got > 0)
                buffer.append(chunk, got);
            else if (got == 0 || errno != EINTR)
                break;
        }
        std::lock_guard<std::mutex> guard(lock);
        ::shutdown(c.fd, SHUT_RDWR);
        c.done = true;
    }
};

TSimControlServer::TSimControlServer(TTerminalSimulator &sim) : d(std::make_unique<TImpl>(sim)) {}

TSimControlServer::~TSimControlServer()
{
    close();
}

bool TSimControlServer::listen(const QString &host, int port, QString *error)
{
    close();
    int e = 0;
    d->listenFd = net::Listen(host, port, 16, &e);
    if (d->listenFd < 0 || ::pipe2(d->wake, O_CLOEXEC) != 0) {
        if (error)
            *error = QStringLiteral("cannot listen on %1:%2: %3").arg(host).arg(port).arg(QString::fromLocal8Bit(std::strerror(e)));
        net::CloseFd(d->listenFd);
        return false;
    }
    d->port = net::LocalPort(d->listenFd);
    d->stopping = false;
    d->acceptor = std::thread([this] { d->acceptLoop(); });
    return true;
}

int TSimControlServer::port() const
{
    return d->port;
}

void TSimControlServer::close()
{
    if (!d->acceptor.joinable())
        return;
    d->stopping = true;
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(d->wake[1], &c, 1);
    d->acceptor.join();
    {
        // Unblock every client reading its socket; a client in a wait sees
        // the stop flag within one slice.
        std::lock_guard<std::mutex> guard(d->lock);
        for (auto &client : d->clients)
            ::shutdown(client->fd, SHUT_RDWR);
    }
    for (auto &client : d->clients) {
        client->thread.join();
        net::CloseFd(client->fd);
    }
    d->clients.clear();
    net::CloseFd(d->listenFd);
    net::CloseFd(d->wake[0]);
    net::CloseFd(d->wake[1]);
    d->port = 0;
}

bool SimControlRequest(const QString &host, int port, const QJsonObject &request, QJsonObject &response, int timeoutMs,
                       QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const std::int64_t deadline = net::MonotonicMs() + timeoutMs;
    int e = 0;
    int fd = net::ConnectWithTimeout(host, port, timeoutMs, &e);
    if (fd < 0)
        return fail(QStringLiteral("no simulator control channel on %1:%2 (%3)")
                        .arg(host)
                        .arg(port)
                        .arg(QString::fromLocal8Bit(std::strerror(e))));
    QByteArray out = QJsonDocument(request).toJson(QJsonDocument::Compact);
    out.append('\n');
    if (!net::SendAll(fd, out.constData(), out.size(), deadline, &e)) {
        net::CloseFd(fd);
        return fail(QStringLiteral("the control channel closed"));
    }
    QByteArray buffer;
    char chunk[4096];
    for (;;) {
        const qsizetype eol = buffer.indexOf('\n');
        if (eol >= 0) {
            net::CloseFd(fd);
            const QJsonDocument doc = QJsonDocument::fromJson(buffer.left(eol));
            if (!doc.isObject())
                return fail(QStringLiteral("the control channel answered something unreadable"));
            response = doc.object();
            return true;
        }
        const std::int64_t left = deadline - net::MonotonicMs();
        if (left <= 0 || buffer.size() > MaxLine) {
            net::CloseFd(fd);
            return fail(QStringLiteral("no answer from the control channel in time"));
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got > 0) {
            buffer.append(chunk, got);
        } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
            net::CloseFd(fd);
            return fail(QStringLiteral("the control channel closed"));
        }
    }
}

} // namespace kl::termsim
