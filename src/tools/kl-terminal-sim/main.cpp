// kl-terminal-sim: plays time-clock terminals for the card-reader service and
// lets tests and people steer them.
//
//   kl-terminal-sim run [--control PORT] --terminal host:port[,key=value...] ...
//   kl-terminal-sim run [--control PORT] --config FILE
//   kl-terminal-sim ctl [--control PORT] <command> ...
//
// "run" stays in the foreground until SIGINT or SIGTERM. Exit codes: 0 done,
// 1 failure or time-out, 2 wrong usage.
#include "dfcomsocket.h"
#include "kl_inifile.h"
#include "simcontrol.h"
#include "terminalsim.h"

#include "kl_clock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <pthread.h>

using namespace kl::termsim;

namespace {

const char *const Usage =
    "usage:\n"
    "  kl-terminal-sim run [--control PORT] [--clock TIME] --terminal host:port[,serial=N][,firmware=X]\n"
    "                      [,active=1][,layout=0][,downtime=MS][,name=X] ...\n"
    "  kl-terminal-sim run [--control PORT] [--clock TIME] --config FILE\n"
    "  kl-terminal-sim ctl [--control PORT] <command> ...\n"
    "\n"
    "The control channel listens on 127.0.0.1:PORT (default 7990; 0 picks a free port).\n"
    "--clock \"yyyy-MM-dd hh:mm:ss\": the terminals' clock starts at that local time and\n"
    "runs on (default: the system's); a record injected without stamptime is stamped by it.\n"
    "Terminals are numbered from 0 in the order given.\n"
    "\n"
    "ctl commands:\n"
    "  terminals                               list the terminals\n"
    "  add-terminal host:port[,key=value...]   start one more terminal\n"
    "  port N                                  the terminal's port\n"
    "  inject-record N field=value ...         store a record (fields: df_name df_serial cardnumber\n"
    "                                          user_nr username stamptime stamptype stampmode command)\n"
    "  flood N on|off [new-cards] [field=value ...]\n"
    "                                          never run out of records: the record again and again\n"
    "                                          (new-cards: each with a card number of its own)\n"
    "  kill N | revive N                       stop / resume listening\n"
    "  silent N on|off                         accept connections but never answer\n"
    "  fault N KIND [code] [count]             KIND: none error timeout drop garbage missing-layout\n"
    "  call-in N host:port [timeoutMs]         the terminal calls in (active mode)\n"
    "  wait N EVENT count timeoutMs            until the event happened count times (exit 1 on time-out)\n"
    "  event-count N EVENT                     how often it happened\n"
    "  state N                                 records, display messages, lists, files, clock, resets\n"
    "events: connected disconnected display-message clock-set reset record-acknowledged\n"
    "        lists-loaded file-uploaded setup-loaded any-request restarted data-collected\n";

const QString ControlHost = QStringLiteral("127.0.0.1");

// The terminals' own clock: set to a moment at start, running on from there,
// as a terminal's clock does that was set to another time than the host's.
class TRunningClock : public kl::Clock {
public:
    explicit TRunningClock(const QDateTime &start) : m_start(start.toUTC()) { m_elapsed.start(); }
    QDateTime nowUtc() const override { return m_start.addMSecs(m_elapsed.elapsed()); }

private:
    QDateTime m_start;
    QElapsedTimer m_elapsed;
};

int usage(const QString &problem = {})
{
    if (!problem.isEmpty())
        std::fprintf(stderr, "kl-terminal-sim: %s\n", qPrintable(problem));
    std::fputs(Usage, stderr);
    return 2;
}

void out(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

bool parsePort(const QString &text, int &port)
{
    bool ok = false;
    port = text.toInt(&ok);
    return ok && port >= 0 && port <= 65535;
}

// Terminal sections of a configuration file ("terminal..." sections in file
// order) and the control port of its [control] section.
bool readConfigFile(const QString &path, QList<TSimTerminalConfig> &terminals, int &controlPort, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    kl::TTextEncoding encoding = kl::TTextEncoding::Utf8;
    const kl::TIniDocument ini(kl::DecodeTextBytes(file.readAll(), encoding));
    if (const std::optional<QString> port = ini.value(QStringLiteral("control"), QStringLiteral("port"))) {
        if (!parsePort(*port, controlPort)) {
            error = QStringLiteral("%1: bad control port \"%2\"").arg(path, *port);
            return false;
        }
    }
    for (const QString &section : ini.sections()) {
        if (!section.startsWith(QLatin1String("terminal"), Qt::CaseInsensitive))
            continue;
        TSimTerminalConfig config;
        for (const QString &key : ini.sectionKeys(section)) {
            QString reason;
            if (!SimApplyTerminalOption(config, key, ini.value(section, key).value_or(QString()), &reason)) {
                error = QStringLiteral("%1 [%2]: %3").arg(path, section, reason);
                return false;
            }
        }
        terminals.append(config);
    }
    return true;
}

int run(const QStringList &args)
{
    QList<TSimTerminalConfig> terminals;
    int controlPort = SimDefaultControlPort;
    bool controlGiven = false;
    int configPort = -1;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        auto value = [&](QString &target) {
            if (i + 1 >= args.size())
                return false;
            target = args.at(++i);
            return true;
        };
        QString v;
        if (a == QLatin1String("--control")) {
            if (!value(v) || !parsePort(v, controlPort))
                return usage(QStringLiteral("--control needs a port"));
            controlGiven = true;
        } else if (a == QLatin1String("--clock")) {
            const QDateTime start =
                value(v) ? QDateTime::fromString(v, QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QDateTime();
            if (!start.isValid())
                return usage(QStringLiteral("--clock needs a time \"yyyy-MM-dd hh:mm:ss\""));
            kl::SetClock(std::make_shared<TRunningClock>(start));
        } else if (a == QLatin1String("--terminal")) {
            TSimTerminalConfig config;
            QString error;
            if (!value(v))
                return usage(QStringLiteral("--terminal needs host:port"));
            if (!SimParseTerminalDefinition(v, config, &error))
                return usage(error);
            terminals.append(config);
        } else if (a == QLatin1String("--config")) {
            QString error;
            int port = -1;
            if (!value(v))
                return usage(QStringLiteral("--config needs a file"));
            if (!readConfigFile(v, terminals, port, error)) {
                std::fprintf(stderr, "kl-terminal-sim: %s\n", qPrintable(error));
                return 1;
            }
            if (port >= 0)
                configPort = port;
        } else {
            return usage(QStringLiteral("unknown argument \"%1\"").arg(a));
        }
    }
    if (!controlGiven && configPort >= 0)
        controlPort = configPort;

    // Signals are taken by sigwait below; every thread started from here on
    // inherits the blocked mask, so none of them is interrupted by them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    TTerminalSimulator sim;
    for (const TSimTerminalConfig &config : std::as_const(terminals)) {
        QString error;
        if (sim.addTerminal(config, &error) < 0) {
            std::fprintf(stderr, "kl-terminal-sim: %s\n", qPrintable(error));
            return 1;
        }
    }
    TSimControlServer control(sim);
    QString error;
    if (!control.listen(ControlHost, controlPort, &error)) {
        std::fprintf(stderr, "kl-terminal-sim: control channel: %s\n", qPrintable(error));
        return 1;
    }
    for (int i = 0; i < sim.terminalCount(); ++i) {
        const TSimTerminalConfig c = sim.config(i);
        out(QStringLiteral("terminal %1 listening on %2:%3").arg(i).arg(c.host).arg(c.port));
    }
    out(QStringLiteral("control listening on %1:%2").arg(ControlHost).arg(control.port()));
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    control.close();
    return 0;
}

QString quoted(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString recordLine(const QJsonObject &record)
{
    QStringList parts;
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        const QString v = it.value().toString();
        parts.append(it.key() + QLatin1Char('=') + (v.contains(QLatin1Char(' ')) || v.isEmpty() ? quoted(v) : v));
    }
    return QStringLiteral("  ") + parts.join(QLatin1Char(' '));
}

void printState(const QJsonObject &s)
{
    out(QStringLiteral("terminal %1 %2:%3 serial %4 firmware %5 %6")
            .arg(s.value(QStringLiteral("terminal")).toInt())
            .arg(s.value(QStringLiteral("host")).toString())
            .arg(s.value(QStringLiteral("port")).toInt())
            .arg(s.value(QStringLiteral("serial")).toInt())
            .arg(s.value(QStringLiteral("firmware")).toString(), s.value(QStringLiteral("status")).toString()));
    out(QStringLiteral("active mode: %1, layout: %2, silent: %3, reset downtime: %4 ms")
            .arg(s.value(QStringLiteral("active")).toBool() ? 1 : 0)
            .arg(s.value(QStringLiteral("layout")).toBool() ? 1 : 0)
            .arg(s.value(QStringLiteral("silent")).toBool() ? 1 : 0)
            .arg(s.value(QStringLiteral("downtime")).toInt()));
    out(QStringLiteral("connections: %1").arg(s.value(QStringLiteral("connections")).toInt()));
    out(QStringLiteral("flooding: %1, flood records: %2")
            .arg(s.value(QStringLiteral("flooding")).toBool() ? 1 : 0)
            .arg(s.value(QStringLiteral("floodRecords")).toInt()));
    out(QStringLiteral("resets: %1").arg(s.value(QStringLiteral("resets")).toInt()));
    const QJsonArray clock = s.value(QStringLiteral("clockTimes")).toArray();
    out(QStringLiteral("clock sets: %1").arg(clock.size()));
    for (const QJsonValue &t : clock)
        out(QStringLiteral("  ") + t.toString());
    for (const char *part : {"pending", "acknowledged"}) {
        const QJsonArray records = s.value(QLatin1String(part)).toArray();
        out(QStringLiteral("%1 records: %2").arg(QLatin1String(part)).arg(records.size()));
        for (const QJsonValue &r : records)
            out(recordLine(r.toObject()));
    }
    const QJsonArray messages = s.value(QStringLiteral("messages")).toArray();
    out(QStringLiteral("display messages: %1").arg(messages.size()));
    for (const QJsonValue &v : messages) {
        const QJsonObject m = v.toObject();
        out(QStringLiteral("  beep %1 duration %2 at %3 %4")
                .arg(m.value(QStringLiteral("beep")).toInt())
                .arg(m.value(QStringLiteral("duration")).toInt())
                .arg(m.value(QStringLiteral("shownAt")).toString(), quoted(m.value(QStringLiteral("text")).toString())));
    }
    for (const auto &[key, title] : {std::pair{"lists", "lists"}, std::pair{"listBuffer", "list buffer"}}) {
        const QJsonArray lists = s.value(QLatin1String(key)).toArray();
        out(QStringLiteral("%1: %2").arg(QLatin1String(title)).arg(lists.size()));
        for (const QJsonValue &v : lists) {
            const QJsonObject l = v.toObject();
            out(QStringLiteral("  list %1 records %2 bytes %3: %4")
                    .arg(l.value(QStringLiteral("number")).toInt())
                    .arg(l.value(QStringLiteral("records")).toInt())
                    .arg(l.value(QStringLiteral("bytes")).toInt())
                    .arg(l.value(QStringLiteral("hex")).toString()));
        }
    }
    const QJsonArray files = s.value(QStringLiteral("files")).toArray();
    out(QStringLiteral("files: %1").arg(files.size()));
    for (const QJsonValue &v : files) {
        const QJsonObject f = v.toObject();
        out(QStringLiteral("  %1 %2 bytes sha256 %3%4")
                .arg(f.value(QStringLiteral("name")).toString())
                .arg(f.value(QStringLiteral("size")).toInteger())
                .arg(f.value(QStringLiteral("sha256")).toString(),
                     f.value(QStringLiteral("setup")).toBool() ? QStringLiteral(" (setup)") : QString()));
    }
    QStringList events;
    const QJsonObject e = s.value(QStringLiteral("events")).toObject();
    for (int i = 0; i < SimEventCount; ++i) {
        const QString name = SimEventName(static_cast<TSimEvent>(i));
        events.append(name + QLatin1Char('=') + QString::number(e.value(name).toInt()));
    }
    out(QStringLiteral("events: ") + events.join(QLatin1Char(' ')));
}

int ctl(const QStringList &allArgs)
{
    int controlPort = SimDefaultControlPort;
    QStringList args;
    for (int i = 0; i < allArgs.size(); ++i) {
        if (allArgs.at(i) == QLatin1String("--control")) {
            if (i + 1 >= allArgs.size() || !parsePort(allArgs.at(i + 1), controlPort))
                return usage(QStringLiteral("--control needs a port"));
            ++i;
        } else {
            args.append(allArgs.at(i));
        }
    }
    if (args.isEmpty())
        return usage(QStringLiteral("ctl needs a command"));
    const QString cmd = args.takeFirst();
    QJsonObject request{{QStringLiteral("cmd"), cmd}};
    int timeoutMs = 10000;

    auto terminalArg = [&](int index) {
        bool ok = false;
        const int n = args.value(index).toInt(&ok);
        if (!ok || n < 0)
            return false;
        request.insert(QStringLiteral("terminal"), n);
        return true;
    };
    auto integerArg = [&](int index, const char *key) {
        bool ok = false;
        const int n = args.value(index).toInt(&ok);
        if (ok)
            request.insert(QLatin1String(key), n);
        return ok;
    };

    if (cmd == QLatin1String("terminals") || cmd == QLatin1String("ping")) {
        if (!args.isEmpty())
            return usage();
    } else if (cmd == QLatin1String("add-terminal")) {
        if (args.size() != 1)
            return usage(QStringLiteral("add-terminal host:port[,key=value...]"));
        request.insert(QStringLiteral("definition"), args.at(0));
    } else if (cmd == QLatin1String("port") || cmd == QLatin1String("kill") || cmd == QLatin1String("revive") ||
               cmd == QLatin1String("state")) {
        if (args.size() != 1 || !terminalArg(0))
            return usage(QStringLiteral("%1 N").arg(cmd));
    } else if (cmd == QLatin1String("silent")) {
        bool on = false;
        if (args.size() != 2 || !terminalArg(0))
            return usage(QStringLiteral("silent N on|off"));
        if (args.at(1) == QLatin1String("on"))
            on = true;
        else if (args.at(1) != QLatin1String("off"))
            return usage(QStringLiteral("silent N on|off"));
        request.insert(QStringLiteral("on"), on);
    } else if (cmd == QLatin1String("inject-record") || cmd == QLatin1String("flood")) {
        const bool flood = cmd == QLatin1String("flood");
        const QString form = flood ? QStringLiteral("flood N on|off [new-cards] [field=value ...]")
                                   : QStringLiteral("inject-record N field=value ...");
        if (args.isEmpty() || !terminalArg(0))
            return usage(form);
        int first = 1;
        if (flood) {
            if (args.size() < 2 || (args.at(1) != QLatin1String("on") && args.at(1) != QLatin1String("off")))
                return usage(form);
            request.insert(QStringLiteral("on"), args.at(1) == QLatin1String("on"));
            first = 2;
            if (args.value(2) == QLatin1String("new-cards")) {
                request.insert(QStringLiteral("newCards"), true);
                first = 3;
            }
        }
        QJsonObject fields;
        for (int i = first; i < args.size(); ++i) {
            const int eq = args.at(i).indexOf(QLatin1Char('='));
            if (eq <= 0)
                return usage(QStringLiteral("expected field=value, got \"%1\"").arg(args.at(i)));
            fields.insert(args.at(i).left(eq), args.at(i).mid(eq + 1));
        }
        request.insert(QStringLiteral("fields"), fields);
    } else if (cmd == QLatin1String("fault")) {
        if (args.size() < 2 || args.size() > 4 || !terminalArg(0) || !SimFaultFromName(args.at(1)))
            return usage(QStringLiteral("fault N none|error|timeout|drop|garbage|missing-layout [code] [count]"));
        request.insert(QStringLiteral("kind"), args.at(1));
        if ((args.size() > 2 && !integerArg(2, "code")) || (args.size() > 3 && !integerArg(3, "count")))
            return usage(QStringLiteral("fault: code and count are numbers"));
    } else if (cmd == QLatin1String("call-in")) {
        if (args.size() < 2 || args.size() > 3 || !terminalArg(0))
            return usage(QStringLiteral("call-in N host:port [timeoutMs]"));
        const int colon = args.at(1).lastIndexOf(QLatin1Char(':'));
        int port = 0;
        if (colon <= 0 || !parsePort(args.at(1).mid(colon + 1), port))
            return usage(QStringLiteral("call-in N host:port [timeoutMs]"));
        request.insert(QStringLiteral("host"), args.at(1).left(colon));
        request.insert(QStringLiteral("port"), port);
        request.insert(QStringLiteral("timeoutMs"), 3000);
        if (args.size() > 2 && !integerArg(2, "timeoutMs"))
            return usage(QStringLiteral("call-in: timeoutMs is a number"));
        timeoutMs += request.value(QStringLiteral("timeoutMs")).toInt();
    } else if (cmd == QLatin1String("wait")) {
        if (args.size() != 4 || !terminalArg(0) || !SimEventFromName(args.at(1)) || !integerArg(2, "count") ||
            !integerArg(3, "timeoutMs") || request.value(QStringLiteral("timeoutMs")).toInt() < 0)
            return usage(QStringLiteral("wait N EVENT count timeoutMs"));
        request.insert(QStringLiteral("event"), args.at(1));
        timeoutMs += request.value(QStringLiteral("timeoutMs")).toInt();
    } else if (cmd == QLatin1String("event-count")) {
        if (args.size() != 2 || !terminalArg(0) || !SimEventFromName(args.at(1)))
            return usage(QStringLiteral("event-count N EVENT"));
        request.insert(QStringLiteral("event"), args.at(1));
    } else {
        return usage(QStringLiteral("unknown command \"%1\"").arg(cmd));
    }

    QJsonObject response;
    QString error;
    if (!SimControlRequest(ControlHost, controlPort, request, response, timeoutMs, &error)) {
        std::fprintf(stderr, "kl-terminal-sim: %s\n", qPrintable(error));
        return 1;
    }
    if (!response.value(QStringLiteral("ok")).toBool()) {
        std::fprintf(stderr, "kl-terminal-sim: %s\n", qPrintable(response.value(QStringLiteral("error")).toString()));
        return 1;
    }
    if (cmd == QLatin1String("terminals")) {
        for (const QJsonValue &v : response.value(QStringLiteral("terminals")).toArray()) {
            const QJsonObject t = v.toObject();
            out(QStringLiteral("terminal %1 %2:%3 serial %4 firmware %5")
                    .arg(t.value(QStringLiteral("terminal")).toInt())
                    .arg(t.value(QStringLiteral("host")).toString())
                    .arg(t.value(QStringLiteral("port")).toInt())
                    .arg(t.value(QStringLiteral("serial")).toInt())
                    .arg(t.value(QStringLiteral("firmware")).toString()));
        }
    } else if (cmd == QLatin1String("add-terminal")) {
        out(QStringLiteral("terminal %1 listening on port %2")
                .arg(response.value(QStringLiteral("terminal")).toInt())
                .arg(response.value(QStringLiteral("port")).toInt()));
    } else if (cmd == QLatin1String("port")) {
        out(QString::number(response.value(QStringLiteral("port")).toInt()));
    } else if (cmd == QLatin1String("inject-record")) {
        out(QStringLiteral("ok (%1 pending)").arg(response.value(QStringLiteral("pending")).toInt()));
    } else if (cmd == QLatin1String("event-count")) {
        out(QString::number(response.value(QStringLiteral("count")).toInt()));
    } else if (cmd == QLatin1String("wait")) {
        const bool reached = response.value(QStringLiteral("reached")).toBool();
        out(QStringLiteral("%1 %2: %3 of %4")
                .arg(reached ? QStringLiteral("reached") : QStringLiteral("timed out waiting for"),
                     request.value(QStringLiteral("event")).toString())
                .arg(response.value(QStringLiteral("count")).toInt())
                .arg(request.value(QStringLiteral("count")).toInt()));
        return reached ? 0 : 1;
    } else if (cmd == QLatin1String("call-in")) {
        const bool reached = response.value(QStringLiteral("reached")).toBool();
        out(reached ? QStringLiteral("called in") : QStringLiteral("no answer"));
        return reached ? 0 : 1;
    } else if (cmd == QLatin1String("state")) {
        printState(response);
    } else {
        out(QStringLiteral("ok"));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.isEmpty())
        return usage();
    const QString mode = args.takeFirst();
    if (mode == QLatin1String("--help") || mode == QLatin1String("-h") || mode == QLatin1String("help")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (mode == QLatin1String("run"))
        return run(args);
    if (mode == QLatin1String("ctl"))
        return ctl(args);
    return usage(QStringLiteral("unknown mode \"%1\"").arg(mode));
}
