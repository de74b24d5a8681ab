// kl-terminal-sim run as a program: its terminals answer the terminal
// library, its control channel answers JSON lines, and "kl-terminal-sim ctl"
// steers the terminals and prints what was done to them.
#include "dfcomsocket.h"
#include "dfcomtcp.h"
#include "kl_clock.h"
#include "kl_codepage.h"
#include "kl_terminal_sim_path.h"
#include "kl_toolrun.h"
#include "simcontrol.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <poll.h>
#include <sys/socket.h>

using namespace kl;
using namespace kl::termsim;

namespace {

// Runs the simulator as a child process and looks at it from two sides: TDFComTcpLibrary talks to
// its terminals over TCP as a host would, while ctl commands or JSON requests steer them and
// report their state. Simulator::start() launches the program and reads the ports from its output;
// ctl(), request(), port() and control() depend on those ports, so start() has to succeed first.
// Most tests ask for port 0 and let the system choose, which keeps parallel runs apart. Expected
// texts and exit codes are compared literally, so a change to the program's wording shows up here.
constexpr int Address = 254;
const QString Localhost = QStringLiteral("127.0.0.1");

using test::ToolRun;

// Runs the program once to its end and returns its exit code and both output texts. It serves the
// ctl commands and also those "run" calls that are expected to refuse their arguments and exit at
// once.
ToolRun tool(const QStringList &args, int timeoutMs = 30000)
{
    return test::runTool(KL_TERMINAL_SIM_PATH, args, QByteArray(), timeoutMs);
}

// A port that was free a moment ago; another process may take it before the
// caller does, so callers that listen on it retry with a new one.
int freePort()
{
    int error = 0;
    // Port 0 lets the system pick a free port. LocalPort() has to read the number before the
    // socket is closed.
    int fd = dfcom::net::Listen(Localhost, 0, 1, &error);
    const int port = dfcom::net::LocalPort(fd);
    dfcom::net::CloseFd(fd);
    return port;
}

// A port that is bound but not listening for as long as the object lives:
// nobody can take it, and every connection to it is refused.
class RefusingPort {
public:
    RefusingPort()
    {
        sockaddr_storage address{};
        socklen_t length = 0;
        if (dfcom::net::Resolve(Localhost, 0, address, length)) {
            // The address was resolved with port 0, so bind() picks the port and port() reads it
            // back. listen() is left out on purpose: that is what makes connections fail at once
            // instead of being accepted.
            m_fd = dfcom::net::NonBlockingSocket(address.ss_family);
            if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), length) != 0)
                dfcom::net::CloseFd(m_fd);
        }
    }
    ~RefusingPort() { dfcom::net::CloseFd(m_fd); }
    // 0 means that no socket could be made, which a caller can assert on before using the port.
    int port() const { return m_fd >= 0 ? dfcom::net::LocalPort(m_fd) : 0; }

private:
    int m_fd = -1;
};

// A running "kl-terminal-sim run" with the ports it printed.
class Simulator {
public:
    // Returns true once the control port is known. It returns false if the program cannot be
    // started, or if it ends or stays quiet for 15 s before naming that port; the configuration
    // file test uses this to try again with another port.
    bool start(const QStringList &args)
    {
        m_process.start(KL_TERMINAL_SIM_PATH, QStringList{QStringLiteral("run")} + args);
        if (!m_process.waitForStarted(10000))
            return false;
        // The output may arrive in several pieces, so it is gathered until the control line shows
        // up. The terminal lines are printed before that one, so they are complete by then.
        while (!m_output.contains(QLatin1String("control listening on"))) {
            if (!m_process.waitForReadyRead(15000))
                return false;
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        }
        // The multiline option makes ^ and $ match at every line, not just at the ends of the
        // whole text. The greedy host part runs up to the last colon, so only the digits after it
        // count as the port.
        static const QRegularExpression terminalLine(QStringLiteral("^terminal (\\d+) listening on (.+):(\\d+)$"),
                                                     QRegularExpression::MultilineOption);
        for (auto it = terminalLine.globalMatch(m_output); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Ports are stored in the order printed; the terminal number in the line is not used.
            // port(1) is therefore the port of the second line.
            m_ports.append(m.captured(3).toInt());
        }
        static const QRegularExpression controlLine(QStringLiteral("control listening on 127\\.0\\.0\\.1:(\\d+)"));
        // Without a match the captured text is empty and toInt() gives 0, which start() reports as
        // failure.
        m_control = controlLine.match(m_output).captured(1).toInt();
        return m_control > 0;
    }
    ~Simulator()
    {
        // Also covers a test that left early through a failed ASSERT. The program gets 10 s to end
        // by itself before it is killed, and the last wait reaps it, so that QProcess is not
        // destroyed with a running child.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Ends the program as systemd or Ctrl-C would; its exit code (-1 on a crash).
    int stop()
    {
        // On Unix terminate() sends SIGTERM. A result of -2 means the program was still running
        // after 15 s; the destructor then deals with it.
        m_process.terminate();
        if (!m_process.waitForFinished(15000))
            return -2;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    // Every call starts a new process that connects to the control port, so whatever must last
    // between two calls has to live in the simulator.
    ToolRun ctl(const QStringList &args, int timeoutMs = 30000) const
    {
        return tool(QStringList{QStringLiteral("ctl"), QStringLiteral("--control"), QString::number(m_control)} + args,
                    timeoutMs);
    }
    // Speaks to the control channel from the test process itself, without the ctl program. A
    // failed exchange is recorded as a test failure and whatever is in the response, possibly
    // nothing, is returned, so callers can go on reading values from it.
    QJsonObject request(const QJsonObject &request) const
    {
        QJsonObject response;
        QString error;
        EXPECT_TRUE(SimControlRequest(Localhost, m_control, request, response, 10000, &error)) << error.toStdString();
        return response;
    }
    // value() yields 0 for a terminal that was not printed at the start, for example one added
    // later through ctl.
    int port(int terminal) const { return m_ports.value(terminal); }
    int control() const { return m_control; }
    const QString &output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
    QList<int> m_ports;
    int m_control = 0;
};

QStringList lines(const QString &text)
{
    // Dropping empty parts removes the piece after the final line break: "a\nb\n" gives two lines,
    // not three.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(TerminalSimToolTest, RunPrintsOneLinePerTerminalAndEndsCleanlyOnSigterm)
{
    Simulator sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--control"), QStringLiteral("0"), QStringLiteral("--terminal"),
                           QStringLiteral("127.0.0.1:0,serial=1001"), QStringLiteral("--terminal"),
                           QStringLiteral("127.0.0.1:0,serial=1002,firmware=V01.00.00,active=1")}));
    // Two terminals and the control channel make three lines.
    const QStringList out = lines(sim.output());
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[0], QStringLiteral("terminal 0 listening on 127.0.0.1:%1").arg(sim.port(0)));
    EXPECT_EQ(out[1], QStringLiteral("terminal 1 listening on 127.0.0.1:%1").arg(sim.port(1)));
    // The comparison above would also hold if both sides said port 0. This makes sure that the
    // real port was printed, not the requested one.
    EXPECT_GT(sim.port(0), 0);

    TDFComTcpLibrary lib;
    // Opens the second terminal, so that serial 1002 below proves that the printed ports follow
    // the order of the definitions. The leading 1 is the number under which the later calls find
    // this connection.
    ASSERT_EQ(lib.DFCComOpenIV(1, Address, 3, Localhost, sim.port(1), 3000), 1);
    int error = 0, serial = 0;
    EXPECT_GT(lib.DFCGetSeriennummer(1, Address, error, serial), 0);
    EXPECT_EQ(serial, 1002);
    QByteArray buffer;
    // The active=1 of the definition has to be visible to a host as the text "1" of this variable.
    EXPECT_GT(lib.DFCGetGlobVar(1, Address, "COM.ACTIVE", kDFComGlobVarByName, buffer, 33, error), 0);
    EXPECT_EQ(buffer, QByteArray("1"));

    EXPECT_EQ(sim.stop(), 0);
}

TEST(TerminalSimToolTest, AConfigurationFileNamesTheTerminalsAndTheControlPort)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("terminals.ini"));
    std::unique_ptr<Simulator> sim;
    int control = 0;
    // The file must name a definite port, otherwise the test could not tell that the setting was
    // read. Since that port can be lost before the program binds it, up to five ports are tried,
    // each with a rewritten file.
    for (int attempt = 0; attempt < 5 && !sim; ++attempt) {
        control = freePort();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file also covers the lenient parts of the format: [other] must not become a
        // terminal, [Terminal2] counts despite its capital letter, and its missing host, serial
        // and firmware are filled with the defaults expected below.
        file.write(QStringLiteral("[control]\nport=%1\n\n[terminal1]\nhost=127.0.0.1\nport=0\nserial=4242\n"
                                  "firmware=V09.09.09\nname=Lobby\n\n[other]\nport=1\n\n[Terminal2]\nport=0\nactive=1\n")
                       .arg(control)
                       .toUtf8());
        file.close();
        sim = std::make_unique<Simulator>();
        if (!sim->start({QStringLiteral("--config"), path}))
            sim.reset();   // the port was taken meanwhile
    }
    ASSERT_TRUE(sim);
    EXPECT_EQ(sim->control(), control);
    const ToolRun r = sim->ctl({QStringLiteral("terminals")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // Terminals are numbered from 0 in the order of their sections, so [terminal1] is terminal 0
    // and [Terminal2] is terminal 1.
    EXPECT_EQ(lines(r.out),
              (QStringList{QStringLiteral("terminal 0 127.0.0.1:%1 serial 4242 firmware V09.09.09").arg(sim->port(0)),
                           QStringLiteral("terminal 1 127.0.0.1:%1 serial 1001 firmware V04.03.10").arg(sim->port(1))}));

    // A configuration file that cannot be read ends with 1, unlike wrong arguments, which end with
    // 2.
    const ToolRun bad = tool({QStringLiteral("run"), QStringLiteral("--config"), dir.filePath(QStringLiteral("none.ini"))});
    EXPECT_EQ(bad.code, 1);
}

TEST(TerminalSimToolTest, StateShowsRecordsMessagesListsFilesClockAndConnections)
{
    const QDateTime local(QDate(2024, 3, 15), QTime(7, 45, 30), Qt::LocalTime);
    // Pins the clock of this process only. The library takes the time it sends from it, so the
    // clock set of the terminal can be checked to the millisecond, while the simulator keeps its
    // own running clock.
    ScopedClock clock(std::make_shared<FixedClock>(local.toUTC()));
    Simulator sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--control"), QStringLiteral("0"), QStringLiteral("--terminal"),
                           QStringLiteral("127.0.0.1:0,serial=1001")}));
    // The umlaut has to survive the command line, the control channel and the state output.
    ToolRun r = sim.ctl({QStringLiteral("inject-record"), QStringLiteral("0"), QStringLiteral("cardnumber=4711"),
                         QStringLiteral("username=Jürgen"), QStringLiteral("stamptime=2024-03-15 07:45:00")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("ok (1 pending)\n"));
    ASSERT_EQ(sim.ctl({QStringLiteral("inject-record"), QStringLiteral("0"), QStringLiteral("cardnumber=4712")}).code, 0);

    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("kl-logo.png"));
    QFile f(logo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Six bytes, as the state output is expected to say. The upload takes a path, so the file is
    // closed first to have its content on disk.
    f.write("\x89PNG\r\n");
    f.close();

    TDFComTcpLibrary lib;
    ASSERT_EQ(lib.DFCComOpenIV(1, Address, 3, Localhost, sim.port(0), 3000), 1);
    // The terminal receives Windows-1252, where the Ü is a single byte. The state output has to
    // show it as proper text again.
    const QByteArray text = EncodeWindows1252(QStringLiteral("Verbunden\r\nÜberstunden: 1,50"));
    EXPECT_GT(lib.DFCComSendMessage(1, Address, 12, kDFComMessageNoAction, 1, text, static_cast<int>(text.size())), 0);
    EXPECT_GT(lib.DFCComSetTime(1, Address, kDFComClockLocalNow), 0);
    // The explicit length keeps the embedded NUL bytes: 1 for "0", 1 NUL, 11 for "Arbeitszeit" and
    // 1 NUL make 14. Without it the array would end after the "0".
    const QByteArray list("0\0Arbeitszeit\0", 14);
    // The order matters: empty the list buffer, put the list into it, then load it to the
    // terminal. The state must afterwards show the list on the terminal and an empty buffer.
    EXPECT_EQ(lib.DFCClrListenBuffer(1), 1);
    EXPECT_EQ(lib.DFCMakeListe(1, 2, 1, static_cast<int>(list.size()), list, 0), 1);
    int error = 0;
    EXPECT_GT(lib.DFCLoadListen(1, Address, error), 0);
    EXPECT_GE(lib.DFCUpload(1, Address, logo, error), 1);
    // Both injected records are waiting. Only one is read and acknowledged below, which leaves 1
    // pending and 1 acknowledged in the state.
    EXPECT_EQ(lib.DFCComCollectData(1, Address, error), 2);
    QByteArray record;
    int length = 1024;
    EXPECT_GT(lib.DFCReadRecord(1, Address, record, length, error), 0);
    EXPECT_EQ(lib.DFCQuitRecord(1, Address, error), 1);

    r = sim.ctl({QStringLiteral("state"), QStringLiteral("0")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList out = lines(r.out);
    auto has = [&](const QString &line) { return out.contains(line); };
    EXPECT_TRUE(has(QStringLiteral("terminal 0 127.0.0.1:%1 serial 1001 firmware V04.03.10 listening").arg(sim.port(0))))
        << r.out.toStdString();
    // The library's connection is still open here; the ctl process talks to the control port and
    // does not count.
    EXPECT_TRUE(has(QStringLiteral("connections: 1")));
    EXPECT_TRUE(has(QStringLiteral("resets: 0")));
    EXPECT_TRUE(has(QStringLiteral("clock sets: 1")));
    EXPECT_TRUE(has(QStringLiteral("  2024-03-15 07:45:30.000")));
    EXPECT_TRUE(has(QStringLiteral("pending records: 1")));
    EXPECT_TRUE(has(QStringLiteral("acknowledged records: 1")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("cardnumber=4711")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("stamptime=\"2024-03-15 07:45:00\"")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("username=Jürgen")));
    EXPECT_TRUE(has(QStringLiteral("display messages: 1")));
    // Shown at the simulator's own time; the text with its line break escaped.
    static const QRegularExpression message(QStringLiteral(
        "^  beep 1 duration 12 at \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} \"Verbunden\\\\r\\\\nÜberstunden: 1,50\"$"));
    // The message has to stand directly below its heading. If it is missing, indexOf() gives -1
    // and the comparison fails.
    EXPECT_EQ(out.indexOf(message), out.indexOf(QStringLiteral("display messages: 1")) + 1) << r.out.toStdString();
    EXPECT_TRUE(has(QStringLiteral("lists: 1")));
    EXPECT_TRUE(has(QStringLiteral("  list 2 records 1 bytes 14: %1").arg(QString::fromLatin1(list.toHex()))));
    EXPECT_TRUE(has(QStringLiteral("list buffer: 0")));
    EXPECT_TRUE(has(QStringLiteral("files: 1")));
    EXPECT_TRUE(has(QStringLiteral("  kl-logo.png 6 bytes sha256 %1")
                        .arg(QString::fromLatin1(
                            QCryptographicHash::hash("\x89PNG\r\n", QCryptographicHash::Sha256).toHex()))));
    EXPECT_TRUE(r.out.contains(QStringLiteral("record-acknowledged=1")));

    // The same state as JSON on the control channel.
    const QJsonObject state = sim.request({{QStringLiteral("cmd"), QStringLiteral("state")}, {QStringLiteral("terminal"), 0}});
    EXPECT_TRUE(state.value(QStringLiteral("ok")).toBool());
    // JSON carries the real line break, whereas the ctl output above shows it escaped to stay on
    // one line.
    EXPECT_EQ(state.value(QStringLiteral("messages")).toArray().at(0).toObject().value(QStringLiteral("text")).toString(),
              QStringLiteral("Verbunden\r\nÜberstunden: 1,50"));
    EXPECT_EQ(state.value(QStringLiteral("clockSets")).toInt(), 1);
}

// A terminal whose clock was set to another day than the host's stamps its
// records with it (the walk-through of the README tries a Saturday so).
TEST(TerminalSimToolTest, TheClockOptionSetsTheTerminalsClockWhichRunsOn)
{
    Simulator sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--control"), QStringLiteral("0"), QStringLiteral("--clock"),
                           QStringLiteral("2025-06-14 10:00:00"), QStringLiteral("--terminal"),
                           QStringLiteral("127.0.0.1:0,serial=1001")}));
    ASSERT_EQ(sim.ctl({QStringLiteral("inject-record"), QStringLiteral("0"), QStringLiteral("cardnumber=4711")}).code, 0);
    const ToolRun r = sim.ctl({QStringLiteral("state"), QStringLiteral("0")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The clock runs on after the start, so the seconds are left open and up to ten minutes are
    // tolerated: 10:00:02 fits, 10:10:00 does not.
    static const QRegularExpression stamped(QStringLiteral("stamptime=\"2025-06-14 10:0\\d:\\d\\d\""));
    EXPECT_TRUE(stamped.match(r.out).hasMatch()) << r.out.toStdString();

    // A date without a time, a word and an empty text all have to be refused before the simulator
    // starts serving, otherwise the call would run into its time-out.
    for (const char *bad : {"2025-06-14", "morgen", ""}) {
        SCOPED_TRACE(bad);
        const ToolRun refused = tool({QStringLiteral("run"), QStringLiteral("--clock"), QString::fromUtf8(bad),
                                      QStringLiteral("--terminal"), QStringLiteral("127.0.0.1:0")});
        EXPECT_EQ(refused.code, 2);
        EXPECT_TRUE(refused.err.contains(QStringLiteral("--clock needs a time"))) << refused.err.toStdString();
    }
}

TEST(TerminalSimToolTest, CtlKillsRevivesSilencesAndInjectsFaults)
{
    Simulator sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--control"), QStringLiteral("0"), QStringLiteral("--terminal"),
                           QStringLiteral("127.0.0.1:0")}));
    const QString t = QStringLiteral("0");
    TDFComTcpLibrary lib;
    // The short time-out of 400 ms keeps the silent case below quick. The port is the one printed
    // at the start, so a revived terminal has to come back on the same port.
    auto open = [&] { return lib.DFCComOpenIV(1, Address, 3, Localhost, sim.port(0), 400); };
    int error = 0, serial = 0;

    ToolRun r = sim.ctl({QStringLiteral("port"), t});
    EXPECT_EQ(r.out.trimmed().toInt(), sim.port(0));

    ASSERT_EQ(sim.ctl({QStringLiteral("kill"), t}).code, 0);
    // A killed terminal refuses the connection, and with no open connection the reason is asked
    // for through DFCGetLastError().
    EXPECT_EQ(open(), 0);
    EXPECT_EQ(lib.DFCGetLastError(1), dfceConnect);
    ASSERT_EQ(sim.ctl({QStringLiteral("revive"), t}).code, 0);
    ASSERT_EQ(open(), 1);

    // The number given to the fault is the one the library has to report, here 5.
    ASSERT_EQ(sim.ctl({QStringLiteral("fault"), t, QStringLiteral("error"), QStringLiteral("5"), QStringLiteral("1")}).code, 0);
    EXPECT_EQ(lib.DFCGetSeriennummer(1, Address, error, serial), 0);
    EXPECT_EQ(error, 5);
    // This fault hits the loading of the record description, so that call is used to see it.
    ASSERT_EQ(sim.ctl({QStringLiteral("fault"), t, QStringLiteral("missing-layout")}).code, 0);
    EXPECT_EQ(lib.DFCLoadDatensatzbeschreibung(1, Address, error), 0);
    EXPECT_EQ(error, dfceNoLayout);
    ASSERT_EQ(sim.ctl({QStringLiteral("fault"), t, QStringLiteral("garbage"), QStringLiteral("0")}).code, 0);
    EXPECT_EQ(lib.DFCGetSeriennummer(1, Address, error, serial), 0);
    EXPECT_EQ(error, dfceProtocol);

    // The connection is opened anew after the garbled answer, and again after the time-out below,
    // so each step begins with a fresh connection.
    ASSERT_EQ(open(), 1);
    ASSERT_EQ(sim.ctl({QStringLiteral("silent"), t, QStringLiteral("on")}).code, 0);
    EXPECT_EQ(lib.DFCGetSeriennummer(1, Address, error, serial), 0);
    EXPECT_EQ(error, dfceTimeout);
    ASSERT_EQ(sim.ctl({QStringLiteral("silent"), t, QStringLiteral("off")}).code, 0);
    ASSERT_EQ(open(), 1);
    EXPECT_GT(lib.DFCGetSeriennummer(1, Address, error, serial), 0);

    r = sim.ctl({QStringLiteral("event-count"), t, QStringLiteral("connected")});
    EXPECT_EQ(r.code, 0);
    // Counted are the open after the revival, the one before the silence and the one after it.
    EXPECT_EQ(r.out.trimmed().toInt(), 3) << "three opens reached the terminal (not the one while it was killed)";
}

TEST(TerminalSimToolTest, CtlFloodsATerminalWithRecordsAndStopsIt)
{
    Simulator sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--control"), QStringLiteral("0"), QStringLiteral("--terminal"),
                           QStringLiteral("127.0.0.1:0")}));
    const QString t = QStringLiteral("0");
    ASSERT_EQ(sim.ctl({QStringLiteral("flood"), t, QStringLiteral("on"), QStringLiteral("new-cards"),
                       QStringLiteral("cardnumber=X")})
                  .code,
              0);
    TDFComTcpLibrary lib;
    ASSERT_EQ(lib.DFCComOpenIV(1, Address, 3, Localhost, sim.port(0), 3000), 1);
    int error = 0;
    // A flooded terminal reports a fixed backlog at once, without any record having been injected.
    EXPECT_EQ(lib.DFCComCollectData(1, Address, error), kSimFloodBacklog);
    // Reading alone does not move on; each record has to be acknowledged before the next one
    // comes. The given card number is a prefix with a running number, so the third record carries
    // X3.
    for (int i = 1; i <= 3; ++i) {
        QByteArray record;
        int length = 1024;
        ASSERT_GT(lib.DFCReadRecord(1, Address, record, length, error), 0);
        EXPECT_EQ(lib.DFCQuitRecord(1, Address, error), 1);
    }
    ToolRun r = sim.ctl({QStringLiteral("state"), t});
    EXPECT_TRUE(lines(r.out).contains(QStringLiteral("flooding: 1, flood records: 3"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("cardnumber=X3"))) << r.out.toStdString();
    r = sim.ctl({QStringLiteral("event-count"), t, QStringLiteral("data-collected")});
    // Checked before the second collect below, which would raise the count to 2.
    EXPECT_EQ(r.out.trimmed().toInt(), 1);

    ASSERT_EQ(sim.ctl({QStringLiteral("flood"), t, QStringLiteral("off")}).code, 0);
    // Switching the flood off also takes away the backlog, so there is nothing left to collect.
    EXPECT_EQ(lib.DFCComCollectData(1, Address, error), 0);
    EXPECT_EQ(sim.ctl({QStringLiteral("flood"), t, QStringLiteral("maybe")}).code, 2);
}

TEST(TerminalSimToolTest, CtlWaitReturnsWhenTheEventHappensAndFailsOnTimeOut)
{
    Simulator sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--control"), QStringLiteral("0"), QStringLiteral("--terminal"),
                           QStringLiteral("127.0.0.1:0")}));
    // Started as a process of its own, because tool() would block until the wait is over and the
    // messages could not be sent meanwhile.
    QProcess waiter;
    waiter.start(KL_TERMINAL_SIM_PATH,
                 {QStringLiteral("ctl"), QStringLiteral("--control"), QString::number(sim.control()),
                  QStringLiteral("wait"), QStringLiteral("0"), QStringLiteral("display-message"), QStringLiteral("2"),
                  QStringLiteral("20000")});
    // This only says that the process runs, not that its request has arrived. The messages may be
    // first, so the test relies on events that already happened being counted.
    ASSERT_TRUE(waiter.waitForStarted(10000));

    TDFComTcpLibrary lib;
    ASSERT_EQ(lib.DFCComOpenIV(1, Address, 3, Localhost, sim.port(0), 3000), 1);
    for (const QByteArray &text : {QByteArray("eins"), QByteArray("zwei")})
        EXPECT_GT(lib.DFCComSendMessage(1, Address, 4, 0, 0, text, static_cast<int>(text.size())), 0);
    // Longer than the 20000 ms given to the wait command, so that its own time-out would show as
    // an exit code and a text rather than as a process that hangs.
    ASSERT_TRUE(waiter.waitForFinished(30000));
    EXPECT_EQ(waiter.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(waiter.readAllStandardOutput()), QStringLiteral("reached display-message: 2 of 2\n"));

    // Nothing resets the terminal, so this wait can only run out. The result is still printed on
    // standard output; the exit code tells the two outcomes apart.
    const ToolRun r = sim.ctl({QStringLiteral("wait"), QStringLiteral("0"), QStringLiteral("reset"), QStringLiteral("1"),
                               QStringLiteral("50")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, QStringLiteral("timed out waiting for reset: 0 of 1\n"));
}

TEST(TerminalSimToolTest, CtlAddsTerminalsAndCallsIn)
{
    Simulator sim;
    // Starts with the control channel alone. The port of the terminal added below is therefore
    // known only from the command's reply, not from sim.port().
    ASSERT_TRUE(sim.start({QStringLiteral("--control"), QStringLiteral("0")}));
    ToolRun r = sim.ctl({QStringLiteral("add-terminal"), QStringLiteral("127.0.0.1:0,serial=7007,active=1")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    static const QRegularExpression added(QStringLiteral("^terminal 0 listening on port (\\d+)\\n$"));
    const QRegularExpressionMatch m = added.match(r.out);
    ASSERT_TRUE(m.hasMatch()) << r.out.toStdString();

    TDFComTcpLibrary lib;
    // Proves that the reported port is really served.
    ASSERT_EQ(lib.DFCComOpenIV(1, Address, 3, Localhost, m.captured(1).toInt(), 3000), 1);
    int port = 0;
    int error = 0;
    // Here the library listens and the terminal connects to it. A port lost to another process
    // sets `port` back to 0, which leads to the next attempt.
    for (int attempt = 0; attempt < 5 && port == 0; ++attempt) {
        port = freePort();
        if (lib.DFCStartActiveConnection(Localhost, port, kDFComActiveDeviceId, 3000, kDFComActiveAliveTimeout,
                                         kDFComActiveMaxConnections, kDFComActiveInfoFlags, kDFComReserved, error) != 1)
            port = 0;   // taken meanwhile
    }
    ASSERT_NE(port, 0);
    r = sim.ctl({QStringLiteral("call-in"), QStringLiteral("0"), QStringLiteral("127.0.0.1:%1").arg(port)});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("called in\n"));
    // The serial from the definition tells which terminal has called in.
    EXPECT_EQ(lib.ActiveConnectionSerials(), QList<int>{7007});
    lib.DFCStopActiveConnection(error);
    // The port just released could be taken by another process at any time. A port held without
    // listening gives a reliable refusal.
    const RefusingPort nobody;
    r = sim.ctl({QStringLiteral("call-in"), QStringLiteral("0"), QStringLiteral("127.0.0.1:%1").arg(nobody.port()),
                 QStringLiteral("300")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, QStringLiteral("no answer\n"));
}

TEST(TerminalSimToolTest, TheControlChannelAnswersEveryRequestWithJson)
{
    Simulator sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--control"), QStringLiteral("0"), QStringLiteral("--terminal"),
                           QStringLiteral("127.0.0.1:0")}));
    // An empty `error` also stands for a response without that key, since a missing value reads as
    // an empty text.
    struct Case {
        const char *name;
        QJsonObject request;
        bool ok;
        QString error;
    } cases[] = {
        {"ping", {{QStringLiteral("cmd"), QStringLiteral("ping")}}, true, {}},
        {"no command", {{QStringLiteral("terminal"), 0}}, false, QStringLiteral("missing \"cmd\"")},
        {"unknown command", {{QStringLiteral("cmd"), QStringLiteral("explode")}, {QStringLiteral("terminal"), 0}}, false,
         QStringLiteral("unknown command \"explode\"")},
        {"no terminal", {{QStringLiteral("cmd"), QStringLiteral("kill")}}, false, QStringLiteral("\"kill\" needs \"terminal\"")},
        {"unknown terminal", {{QStringLiteral("cmd"), QStringLiteral("state")}, {QStringLiteral("terminal"), 9}}, false,
         QStringLiteral("unknown terminal 9")},
        {"unknown fault",
         {{QStringLiteral("cmd"), QStringLiteral("fault")}, {QStringLiteral("terminal"), 0}, {QStringLiteral("kind"), QStringLiteral("fire")}},
         false, QStringLiteral("unknown fault \"fire\"")},
        {"unknown event",
         {{QStringLiteral("cmd"), QStringLiteral("wait")}, {QStringLiteral("terminal"), 0}, {QStringLiteral("event"), QStringLiteral("x")}},
         false, QStringLiteral("unknown event \"x\"")},
        {"bad definition", {{QStringLiteral("cmd"), QStringLiteral("add-terminal")}, {QStringLiteral("definition"), QStringLiteral("nohost")}},
         false, QStringLiteral("terminal \"nohost\": expected host:port")},
        {"silent without on", {{QStringLiteral("cmd"), QStringLiteral("silent")}, {QStringLiteral("terminal"), 0}}, false,
         QStringLiteral("\"silent\" needs \"on\": true or false")},
    };
    // Each failing request names its cause, so a request refused for the wrong reason fails on the
    // text even though "ok" is false as expected.
    for (const Case &c : cases) {
        const QJsonObject response = sim.request(c.request);
        EXPECT_EQ(response.value(QStringLiteral("ok")).toBool(), c.ok) << c.name;
        EXPECT_EQ(response.value(QStringLiteral("error")).toString(), c.error) << c.name;
    }

    // Lines that are no JSON object get an answer too, and the connection goes on.
    int e = 0;
    // A raw socket is needed because SimControlRequest() takes a JSON object and so cannot send
    // malformed lines.
    int fd = dfcom::net::ConnectWithTimeout(Localhost, sim.control(), 5000, &e);
    ASSERT_GE(fd, 0);
    // Three lines in one send, so the simulator has to split them itself. The second is valid
    // JSON, but an array and not an object.
    const QByteArray lines("this is no json\n[1,2]\n{\"cmd\":\"ping\"}\n");
    ASSERT_TRUE(dfcom::net::SendAll(fd, lines.constData(), lines.size(), dfcom::net::MonotonicMs() + 5000, &e));
    QByteArray received;
    const std::int64_t deadline = dfcom::net::MonotonicMs() + 10000;
    // Answers can arrive in pieces, so reading goes on until three line ends are there. The
    // deadline and the one-second poll keep a missing answer from blocking the test.
    while (received.count('\n') < 3 && dfcom::net::MonotonicMs() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 1000) > 0) {
            char chunk[1024];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            // A closed connection or an error ends the reading; the comparison below then shows
            // what had arrived.
            if (n <= 0)
                break;
            received.append(chunk, n);
        }
    }
    dfcom::net::CloseFd(fd);
    // The third answer shows that the connection outlived the two bad lines. The keys are in
    // alphabetical order, as QJsonObject keeps them.
    EXPECT_EQ(received, QByteArray("{\"error\":\"not a JSON object\",\"ok\":false}\n"
                                   "{\"error\":\"not a JSON object\",\"ok\":false}\n"
                                   "{\"ok\":true}\n"));
}

TEST(TerminalSimToolTest, WrongUsageExitsWithTwoAndAMissingSimulatorWithOne)
{
    // The control port refuses every connection. An argument error that was noticed only after
    // connecting would therefore end with 1 instead of the expected 2.
    const RefusingPort nobody;
    ASSERT_NE(nobody.port(), 0);
    const QString control = QString::number(nobody.port());
    // Among them are calls that stop one argument short: the kill names no terminal, the wait
    // lacks its time-out and the record field has no "=" with a value.
    const QStringList cases[] = {
        {},
        {QStringLiteral("fly")},
        {QStringLiteral("run"), QStringLiteral("--terminal")},
        {QStringLiteral("run"), QStringLiteral("--terminal"), QStringLiteral("nohost")},
        {QStringLiteral("run"), QStringLiteral("--terminal"), QStringLiteral("127.0.0.1:0,colour=red")},
        {QStringLiteral("run"), QStringLiteral("--control"), QStringLiteral("x")},
        {QStringLiteral("ctl")},
        {QStringLiteral("ctl"), QStringLiteral("--control"), control, QStringLiteral("kill")},
        {QStringLiteral("ctl"), QStringLiteral("--control"), control, QStringLiteral("silent"), QStringLiteral("0"),
         QStringLiteral("maybe")},
        {QStringLiteral("ctl"), QStringLiteral("--control"), control, QStringLiteral("fault"), QStringLiteral("0"),
         QStringLiteral("fire")},
        {QStringLiteral("ctl"), QStringLiteral("--control"), control, QStringLiteral("wait"), QStringLiteral("0"),
         QStringLiteral("connected"), QStringLiteral("1")},
        {QStringLiteral("ctl"), QStringLiteral("--control"), control, QStringLiteral("inject-record"), QStringLiteral("0"),
         QStringLiteral("cardnumber")},
    };
    for (const QStringList &args : cases) {
        const ToolRun r = tool(args);
        EXPECT_EQ(r.code, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("usage:"))) << args.join(QLatin1Char(' ')).toStdString();
    }
    // The same port with a correct command: now the connection is tried and fails, which gives 1
    // and a message of its own.
    const ToolRun missing = tool({QStringLiteral("ctl"), QStringLiteral("--control"), control, QStringLiteral("terminals")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QLatin1String("no simulator control channel"))) << missing.err.toStdString();
    EXPECT_EQ(tool({QStringLiteral("--help")}).code, 0);
}
