// The network scan. The scan probes real addresses, so every test that scans
// runs in a child process of its own inside a fresh network namespace whose
// only interface is the loopback: the child is this test program again,
// started with one of the DISABLED_ cases below; it writes what it saw to a
// result file, and the test here asserts on it. A child that finds any other
// interface fails before it scans.
#include "cardreader.h"
#include "cardreaderscan.h"
#include "kl_managertestenv.h"
#include "klincludes.h"

#include "kl_inifile.h"
#include "kl_netns.h"
#include "kl_testenv.h"
#include "kl_testmaindb.h"
#include "kladconnection.h"
#include "patchdriver.h"
#include "terminalsim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kl;
using namespace kl::termsim;
using kl::test::str;

namespace {

// Pairs each namespace test with a scenario: the upper half starts the scenario as a child process
// and asserts on what it reports, the lower half runs it against simulated terminals on loopback
// addresses and collects facts in one JSON object. Both halves must agree on the keys of that
// object, so a key renamed on one side has to be renamed on the other. The path of the result file
// reaches the child through the environment variable named here. In the child, SetUp records the
// interfaces before a scan can start, the scenario sets "done" as its last step, and TearDown
// writes the file. The range and INI cases scan nothing and run directly in the test program.
constexpr char kResultVariable[] = "KL_SCAN_NAMESPACE_RESULT";
using kl::test::kNoNamespaceExitCode;

// A missing key or a value that is no array gives an empty list, since toArray() then returns an
// empty array. The comparison in the parent fails with a readable difference instead of stopping
// on a bad type.
QStringList stringList(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &v : value.toArray())
        list << v.toString();
    return list;
}

// A list as one text, one entry a line (readable in a failure message).
std::string lines(const QJsonValue &value)
{
    return stringList(value).join(u'\n').toStdString();
}

// The expected lists go through the same joining as the reported ones, so order and number of
// entries count: one entry too many makes the texts differ.
std::string lines(const QStringList &list)
{
    return list.join(u'\n').toStdString();
}

// ---------------------------------------------------------------- the parent side

struct ChildRun {
    // The defaults describe a child that never ran. An early return therefore fails at the first
    // assertion of KL_EXPECT_CHILD_RAN.
    bool started = false;
    bool finished = false;
    int exitCode = -1;
    QString output;
    QJsonObject result;
};

// Runs one DISABLED_ case of this program in a new network namespace; the
// child writes what it saw to the result file.
ChildRun runInOwnNetworkNamespace(const QString &scenario)
{
    ChildRun run;
    // The folder is deleted when this function returns, so the result has to be read into the run
    // before that.
    QTemporaryDir dir;
    if (!dir.isValid())
        return run;
    const QString resultFile = dir.filePath(QStringLiteral("result.json"));
    QProcessEnvironment environment;
    environment.insert(QString::fromLatin1(kResultVariable), resultFile);
    // SQLite needs no server, and the child could not reach one outside its namespace. The
    // fixture's SetUp insists on this choice.
    environment.insert(QStringLiteral("KL_TEST_DB"), QStringLiteral("sqlite"));
    const kl::test::NamespaceRun child =
        kl::test::RunInOwnNetworkNamespace(QStringLiteral("CardreaderScanInNamespace"), scenario, environment, 100000);
    run.started = child.started;
    run.finished = child.finished;
    run.exitCode = child.exitCode;
    run.output = child.output;
    // A child that stopped before TearDown leaves no file. The result then stays an empty object,
    // and "isolated" and "done" read as false.
    QFile file(resultFile);
    if (file.open(QIODevice::ReadOnly))
        run.result = QJsonDocument::fromJson(file.readAll()).object();
    return run;
}

// The child ran, stayed on the loopback and passed its own checks.
#define KL_EXPECT_CHILD_RAN(run)                                                                                   \
    do {                                                                                                           \
        ASSERT_TRUE((run).started);                                                                                \
        ASSERT_TRUE((run).finished) << str((run).output);                                                          \
        ASSERT_NE((run).exitCode, kNoNamespaceExitCode) << "no network namespace could be made";                   \
        ASSERT_TRUE((run).result.value(QStringLiteral("isolated")).toBool())                                       \
            << "interfaces: " << str(stringList((run).result.value(QStringLiteral("interfaces"))).join(u',')) << "\n" \
            << str((run).output);                                                                                  \
        EXPECT_EQ((run).exitCode, 0) << str((run).output);                                                         \
        ASSERT_TRUE((run).result.value(QStringLiteral("done")).toBool()) << str((run).output);                     \
    } while (false)

TEST(CardreaderScanRange, TheFirstThreePartsOfAnAddressMakeTheRange)
{
    const struct {
        const char *given;
        const char *range;
        bool valid;
    } cases[] = {
        {"192.168.10.25", "192.168.10", true},
        {"192.168.10", "192.168.10", true},
        {" 10.0.0.7 ", "10.0.0", true},
        {"192.168.10.", "192.168.10", true},
        {"172.16.254.1.9", "172.16.254", true},
        {"192.168", "192.168", false},
        {"256.1.1.4", "256.1.1", false},
        {"a.b.c.d", "a.b.c", false},
        {"1..3", "1..3", false},
    };
    // The pause is a setting of the whole process. This expects its initial value, which is also
    // what the namespace fixture's TearDown puts back, so the two numbers must change together.
    EXPECT_EQ(KLNetworkscanCompletionPause(), 2000);
    for (const auto &c : cases) {
        const QString range = KLNetworkscanRange(QString::fromLatin1(c.given));
        EXPECT_EQ(str(range), c.range) << c.given;
        EXPECT_EQ(KLNetworkscanRangeValid(range), c.valid) << c.given;
    }
}

// The manager on an INI of its own, without database or terminals: what the
// scan decides from the configured terminals and writes into the INI.
class CardreaderScanSettings : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no case writes its INI into a
    // folder that could not be made.
    void SetUp() override { ASSERT_TRUE(configDir.isValid()); }
    QString iniPath() const { return configDir.iniPath(); }

    kl::test::ManagerConfigDir configDir;
};

TEST_F(CardreaderScanSettings, KnownTerminalsAndTheHighestId)
{
    kl::test::writeFile(iniPath(), "[Reader1]\nID=3\nIP=10.0.0.5\n"
                                   "[Reader2]\nID=7\nIP=10.0.0.6\nSerialnumber=4711\n");
    // The INI has to be written before the manager is made: no call to read the settings stands
    // between here and the first expectation.
    TKLCardreader m;
    EXPECT_EQ(m.GetMaxReaderID(), 7);
    const struct {
        const char *ip;
        int serial;
        bool known;
    } cases[] = {
        {"10.0.0.6", 12, true},       // its address, and it has a serial number
        {"10.0.0.5", 12, false},      // its address, but no serial number is known for it
        {"10.0.0.99", 4711, true},    // its serial number elsewhere
        {"10.0.0.99", 12, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(m.IsReaderKnown(QString::fromLatin1(c.ip), c.serial), c.known) << c.ip << " " << c.serial;

    // Reading again replaces the terminals instead of adding to them: with no Reader section left,
    // the highest id falls from 7 to 0 and serial 4711 is forgotten.
    kl::test::writeFile(iniPath(), "[General]\nLogging=1\n");
    m.ReadReaderConfigs();
    EXPECT_EQ(m.GetMaxReaderID(), 0);
    EXPECT_FALSE(m.IsReaderKnown(QStringLiteral("10.0.0.6"), 4711));
}

// The section number and the id are chosen separately. For "[Reader1]" with ID=5 the new section
// is Reader2, the next one in the row, while the id is 6, one above the highest in use. With no
// terminals both start at 1.
TEST_F(CardreaderScanSettings, TheNewSectionGoesWhereTheSettingsReaderFindsIt)
{
    const struct {
        const char *ini;
        const char *section;
        int id;
    } cases[] = {
        {"[General]\nLogging=1\n", "Reader1", 1},
        {"[Reader1]\nID=1\nIP=10.0.0.5\n", "Reader2", 2},
        // Ids that do not follow the section numbers: the next section, the next id.
        {"[Reader1]\nID=5\nIP=10.0.0.5\n", "Reader2", 6},
        // A section without an id is never read: it is replaced, not merged.
        {"[Reader1]\nID=1\nIP=10.0.0.5\n[Reader2]\ncommtype=2\nactivemode=1\n", "Reader2", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini);
        // Each case overwrites the INI and makes its own manager, so no terminal of the case
        // before can raise the next id.
        kl::test::writeFile(iniPath(), c.ini);
        TKLCardreader m;
        // The blanks around the address are intended: the section must hold it trimmed. An empty
        // return text goes with a section that was written.
        EXPECT_EQ(m.AddCardreaderToIni(QStringLiteral(" 10.0.0.77 "), 8000, 4712, QStringLiteral("V04.05.01")),
                  QString());
        TIniFile ini(iniPath());
        QStringList values;
        // The whole section is compared, not single keys. In the last case a leftover "commtype=2"
        // or "activemode=1" would show up as an additional line, which is how replacing is told
        // from merging.
        ini.ReadSectionValues(QString::fromLatin1(c.section), values);
        EXPECT_EQ(lines(values),
                  lines(QStringList{QStringLiteral("ID=%1").arg(c.id), QStringLiteral("Active=1"),
                                    QStringLiteral("IP=10.0.0.77"), QStringLiteral("Port=8000"),
                                    QStringLiteral("Serialnumber=4712"),
                                    QStringLiteral("Readername=Kartenleser %1").arg(c.id),
                                    QStringLiteral("Firmwareversion=V04.05.01"), QStringLiteral("Pollinginterval=3"),
                                    QStringLiteral("Timeout=3000")}));
        // Re-read: the manager has the new terminal with its settings.
        const TKLCardReaderConfig *rc = m.ReaderConfig(c.id);
        // Fatal, because the following lines go through the pointer.
        ASSERT_NE(rc, nullptr);
        EXPECT_EQ(rc->IP, QStringLiteral("10.0.0.77"));
        EXPECT_EQ(rc->Serialnumber, 4712);
        // Neither the connection type nor the active mode is among the written keys, so these two
        // are what the manager assumes when they are absent.
        EXPECT_EQ(rc->commtype, klctLAN);
        EXPECT_FALSE(rc->activemode);
        EXPECT_EQ(m.GetMaxReaderID(), c.id);
        // Written in one piece: no temporary file left beside the INI.
        EXPECT_EQ(lines(QDir(configDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)),
                  "klcardreader.ini");
    }
}

// An address of blanks counts as empty. The return text is empty here too, just as after a
// successful write, so only the unchanged bytes of the INI and the unchanged highest id show that
// nothing happened.
TEST_F(CardreaderScanSettings, AnEmptyAddressWritesNothing)
{
    const QByteArray text = "[Reader1]\nID=1\nIP=10.0.0.5\n";
    kl::test::writeFile(iniPath(), text);
    TKLCardreader m;
    EXPECT_EQ(m.AddCardreaderToIni(QStringLiteral("  "), 8000, 4712, QString()), QString());
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text);
    EXPECT_EQ(m.GetMaxReaderID(), 1);
}

// Two terminals answer, one with serial 555 and one with serial 0. The one with 0 gets its
// greeting on the display but is not counted, logged as found or recorded, so the count is 1 and
// not 2.
TEST(CardreaderScan, WithoutWritingTheIniOnlyTerminalsWithASerialAreRecorded)
{
    const ChildRun run = runInOwnNetworkNamespace(QStringLiteral("WriteToIniOff"));
    // The macro uses fatal assertions, which return from the function they stand in. It therefore
    // has to be expanded in the test body itself, where a failed child ends the test before its
    // keys are read.
    KL_EXPECT_CHILD_RAN(run);
    const QJsonObject &r = run.result;

    // The defaults given to toInt, toBool and toString are values that fail the expectation: -1
    // where 0 or more is expected, true where false is, "?" where an empty text is. A key the
    // child did not write cannot pass as a result this way.
    EXPECT_EQ(r.value(QStringLiteral("count")).toInt(-1), 1);
    // The scan asked for from within the running one returns 0 at once. Had it run as well, the
    // range line counted below would appear twice.
    EXPECT_EQ(r.value(QStringLiteral("secondScan")).toInt(-1), 0);
    EXPECT_TRUE(r.value(QStringLiteral("inProgressDuringScan")).toBool());
    EXPECT_FALSE(r.value(QStringLiteral("inProgressAfter")).toBool(true));

    // Both terminals are greeted, also the one without a serial number.
    EXPECT_TRUE(stringList(r.value(QStringLiteral("display20"))).contains(QStringLiteral("Geräte-IP 127.0.0.20:8000")))
        << str(stringList(r.value(QStringLiteral("display20"))).join(u'|'));
    EXPECT_TRUE(stringList(r.value(QStringLiteral("display30"))).contains(QStringLiteral("Geräte-IP 127.0.0.30:8000")))
        << str(stringList(r.value(QStringLiteral("display30"))).join(u'|'));
    // Only serial 555 is recorded, under the scan's channel.
    EXPECT_EQ(lines(r.value(QStringLiteral("cardreaders"))),
              lines(QStringList{QStringLiteral("10|127.0.0.20|8000|555|V04.03.10|1|3000|0")}));

    const QStringList log = stringList(r.value(QStringLiteral("log")));
    const QString all = log.join(u'\n');
    // count() compares whole entries, so this demands the exact line exactly once, not a line that
    // merely contains the text.
    EXPECT_EQ(log.count(QStringLiteral("NETWORKSCAN: Scanning IP-Range 127.0.0.0 - 127.0.0.255 Port: 8000 for "
                                       "datafox-cardreaders")),
              1)
        << str(all);
    EXPECT_EQ(log.count(QStringLiteral("NETWORKSCAN: Completed - Found new 1 devices")), 1) << str(all);
    EXPECT_EQ(log.count(QStringLiteral("  NEW CARDREADER FOUND 127.0.0.20:8000. Serialnumber: 555. "
                                       "Firmware: V04.03.10")),
              1)
        << str(all);
    EXPECT_FALSE(all.contains(QStringLiteral("FOUND 127.0.0.30"))) << str(all);
    // The whole range, both ends included.
    EXPECT_EQ(r.value(QStringLiteral("scanningLines")).toInt(), 256);
    EXPECT_EQ(r.value(QStringLiteral("firstScanned")).toString(), QStringLiteral("  Scanning 127.0.0.0:8000"));
    EXPECT_EQ(r.value(QStringLiteral("lastScanned")).toString(), QStringLiteral("  Scanning 127.0.0.255:8000"));
    // The completion text was shown, then the progress cleared; the bounds stay.
    EXPECT_TRUE(r.value(QStringLiteral("completionShown")).toBool());
    EXPECT_EQ(r.value(QStringLiteral("progressMessage")).toString(QStringLiteral("?")), QString());
    EXPECT_EQ(r.value(QStringLiteral("progressValue")).toInt(-1), 0);
    EXPECT_EQ(r.value(QStringLiteral("progressMax")).toInt(-1), 255);
    // Nothing was written to the INI.
    EXPECT_FALSE(r.value(QStringLiteral("iniHasReader1")).toBool(true));

    // A range that is no /24 network is refused before anything happens.
    EXPECT_EQ(r.value(QStringLiteral("invalidRangeResult")).toInt(-1), 0);
    EXPECT_EQ(lines(r.value(QStringLiteral("invalidRangeLog"))),
              lines(QStringList{QStringLiteral("NETWORKSCAN: ERROR - Invalid IP-Range \"192.168\"")}));

    // The probe.
    EXPECT_TRUE(r.value(QStringLiteral("probeOpen")).toBool());
    EXPECT_FALSE(r.value(QStringLiteral("probeClosed")).toBool(true));
    EXPECT_FALSE(r.value(QStringLiteral("probeEmpty")).toBool(true));
}

// The range holds .20 (configured), .30 and .40 (both new). The scan passes .20 with a plain
// "CARDREADER FOUND", writes .30 into the INI and stops there, so the count is 1 and .40 must not
// have seen a single connection.
TEST(CardreaderScan, WritingTheIniEndsAtTheFirstNewTerminalAndConnectsIt)
{
    const ChildRun run = runInOwnNetworkNamespace(QStringLiteral("WriteToIniOn"));
    KL_EXPECT_CHILD_RAN(run);
    const QJsonObject &r = run.result;

    // The known terminal is reported, not counted; the scan ends at the new one.
    EXPECT_EQ(r.value(QStringLiteral("count")).toInt(-1), 1);
    const QStringList log = stringList(r.value(QStringLiteral("log")));
    const QString all = log.join(u'\n');
    EXPECT_EQ(log.count(QStringLiteral("  CARDREADER FOUND 127.0.0.20:8000. Serialnumber: 555. Firmware: V04.03.10")),
              1)
        << str(all);
    EXPECT_EQ(log.count(QStringLiteral("  NEW CARDREADER FOUND 127.0.0.30:8000. Serialnumber: 777. "
                                       "Firmware: V04.05.01")),
              1)
        << str(all);
    EXPECT_EQ(log.count(QStringLiteral("NETWORKSCAN: Completed - Found new 1 devices")), 1) << str(all);
    EXPECT_EQ(r.value(QStringLiteral("lastScanned")).toString(), QStringLiteral("  Scanning 127.0.0.30:8000"));
    EXPECT_EQ(r.value(QStringLiteral("connections40")).toInt(-1), 0);

    // The next Reader section, with every key.
    const QStringList expected = {QStringLiteral("ID=2"),
                                  QStringLiteral("Active=1"),
                                  QStringLiteral("IP=127.0.0.30"),
                                  QStringLiteral("Port=8000"),
                                  QStringLiteral("Serialnumber=777"),
                                  QStringLiteral("Readername=Kartenleser 2"),
                                  QStringLiteral("Firmwareversion=V04.05.01"),
                                  QStringLiteral("Pollinginterval=3"),
                                  QStringLiteral("Timeout=3000")};
    // Reader1 is taken and has ID=1, so the new terminal becomes Reader2 with ID=2, and its name
    // is formed from that id.
    EXPECT_EQ(lines(r.value(QStringLiteral("reader2Lines"))), lines(expected));
    EXPECT_EQ(lines(r.value(QStringLiteral("iniFiles"))), lines(QStringList{QStringLiteral("klcardreader.ini")}));
    EXPECT_TRUE(r.value(QStringLiteral("reader1Kept")).toBool());

    // Re-read, recorded under its INI id, and connected after the scan.
    EXPECT_EQ(lines(r.value(QStringLiteral("readers"))),
              lines(QStringList{QStringLiteral("1|127.0.0.20|connected"), QStringLiteral("2|127.0.0.30|connected")}));
    EXPECT_EQ(lines(r.value(QStringLiteral("cardreaders"))),
              lines(QStringList{QStringLiteral("1|127.0.0.20|8000|555|V04.03.10|1|3000|0"),
                                QStringLiteral("2|127.0.0.30|8000|777|V04.05.01|1|3000|0")}));
    // The order matters: the greeting comes from the scan, the "Verbunden" text from the
    // connection made after it.
    EXPECT_EQ(lines(r.value(QStringLiteral("display30"))),
              lines(QStringList{QStringLiteral("Geräte-IP 127.0.0.30:8000"),
                                QStringLiteral("Verbunden 127.0.0.30:8000")}));
}

TEST(CardreaderScan, TheAbortFlagEndsTheScanWithoutReconnecting)
{
    const ChildRun run = runInOwnNetworkNamespace(QStringLiteral("Abort"));
    KL_EXPECT_CHILD_RAN(run);
    const QJsonObject &r = run.result;

    EXPECT_EQ(r.value(QStringLiteral("count")).toInt(-1), 0);
    const QStringList log = stringList(r.value(QStringLiteral("log")));
    const QString all = log.join(u'\n');
    EXPECT_EQ(r.value(QStringLiteral("lastScanned")).toString(), QStringLiteral("  Scanning 127.0.0.3:8000"));
    EXPECT_EQ(log.count(QStringLiteral("NETWORKSCAN: Completed - Found new 0 devices")), 1) << str(all);
    EXPECT_EQ(r.value(QStringLiteral("progressMessage")).toString(QStringLiteral("?")), QString());
    EXPECT_FALSE(r.value(QStringLiteral("inProgressAfter")).toBool(true));
    // The channels stay closed: no connecting after the scan, the terminal
    // further up the range never contacted.
    EXPECT_EQ(r.value(QStringLiteral("connectingAfterScan")).toInt(-1), 0) << str(all);
    // The scenario asserts that this terminal was connected before the scan. "closed" therefore
    // shows that the scan shut the channel and that the abort kept it from being opened again.
    EXPECT_EQ(lines(r.value(QStringLiteral("readers"))), lines(QStringList{QStringLiteral("1|127.0.0.20|closed")}));
    EXPECT_EQ(r.value(QStringLiteral("connections40")).toInt(-1), 0);
    EXPECT_EQ(lines(r.value(QStringLiteral("cardreaders"))),
              lines(QStringList{QStringLiteral("1|127.0.0.20|8000|555|V04.03.10|1|3000|0")}));
}

// Two attempts in one child: first a scan without a range, which has no network to work on, then
// the reader command, which takes its range from the INI.
TEST(CardreaderScan, WithoutALocalNetworkTheScanSaysSoAndAConfiguredRangeIsScanned)
{
    const ChildRun run = runInOwnNetworkNamespace(QStringLiteral("NoLocalNetworkAndAConfiguredRange"));
    KL_EXPECT_CHILD_RAN(run);
    const QJsonObject &r = run.result;

    // Only the loopback: the scan of this host's network says why it ends.
    EXPECT_EQ(r.value(QStringLiteral("noNetworkResult")).toInt(-1), 0);
    // The comparison covers everything logged by that call, so the explanation must be its only
    // line.
    EXPECT_EQ(lines(r.value(QStringLiteral("noNetworkLog"))),
              lines(QStringList{QStringLiteral("NETWORKSCAN: no local network to scan (no IPv4 address besides the "
                                               "loopback; [General] NetworkscanRange names a range to scan)")}));
    // Having no network to scan is reported but does not raise the manager's error count.
    EXPECT_EQ(r.value(QStringLiteral("noNetworkErrors")).toInt(-1), 0);

    // Command 18 scans the range of the settings (five parts: the first three count).
    EXPECT_TRUE(r.value(QStringLiteral("commandOk")).toBool()) << str(r.value(QStringLiteral("commandError")).toString());
    const QStringList log = stringList(r.value(QStringLiteral("log")));
    const QString all = log.join(u'\n');
    EXPECT_EQ(log.count(QStringLiteral("NETWORKSCAN: Scanning IP-Range 127.0.0.0 - 127.0.0.255 Port: 8000 for "
                                       "datafox-cardreaders")),
              1)
        << str(all);
    EXPECT_FALSE(all.contains(QStringLiteral("Invalid IP-Range"))) << str(all);
    EXPECT_EQ(log.count(QStringLiteral("  NEW CARDREADER FOUND 127.0.0.30:8000. Serialnumber: 777. "
                                       "Firmware: V04.05.01")),
              1)
        << str(all);
    EXPECT_EQ(log.count(QStringLiteral("NETWORKSCAN: Completed - Found new 1 devices")), 1) << str(all);
    // The INI named no terminal beforehand. Reader id 1, connected, shows that the command also
    // writes the new terminal to the INI and connects it.
    EXPECT_EQ(lines(r.value(QStringLiteral("readers"))), lines(QStringList{QStringLiteral("1|127.0.0.30|connected")}));
}

// ---------------------------------------------------------------- the child side

// The interfaces of this process's network namespace.
QStringList networkInterfaces()
{
    QStringList names;
    // The array ends with an entry whose index is 0 and must be released with if_freenameindex. If
    // the call fails the list stays empty, which differs from "lo" alone, so SetUp refuses to go
    // on.
    if (struct if_nameindex *list = ::if_nameindex()) {
        for (struct if_nameindex *i = list; i->if_index != 0; ++i)
            names << QString::fromLocal8Bit(i->if_name);
        ::if_freenameindex(list);
    }
    return names;
}

// Base of the scenarios that really scan. It holds the facts for the parent and lets a scenario
// start only with the loopback as the sole interface and SQLite as the database.
class CardreaderScanInNamespace : public kl::test::ManagerDbTestBase {
protected:
    void SetUp() override
    {
        resultFile = qEnvironmentVariable(kResultVariable);
        // Someone running the disabled cases by hand has no such variable and ends here, before
        // the interfaces are looked at or an address is contacted.
        ASSERT_FALSE(resultFile.isEmpty()) << "runs only in the namespace the scan tests make";
        // Nothing is scanned unless the loopback is all there is.
        const QStringList interfaces = networkInterfaces();
        // Both facts are stored before the assertion below, so that after a refusal the parent can
        // still name the interfaces that were found.
        result[QStringLiteral("interfaces")] = QJsonArray::fromStringList(interfaces);
        result[QStringLiteral("isolated")] = interfaces == QStringList{QStringLiteral("lo")};
        ASSERT_EQ(str(interfaces.join(u',')), "lo") << "not in a namespace of its own: nothing is scanned";
        // The loopback of a new network namespace starts out down. Until it is up neither the
        // simulated terminals nor the probes could use the 127.0.0.x addresses.
        ASSERT_TRUE(kl::test::BringLoopbackUp());

        // Set before the call, not after it: TearDown also runs when SetUp failed, and the base
        // then has to be torn down even if it came only half way, but not if it was never entered.
        baseSetUp = true;
        ManagerDbTestBase::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own SetUp, so it has
        // to be asked for here.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(server(), kl::test::TestServer::SQLite);
        stepAside();
        // Otherwise each completed scan would hold its completion text for the usual 2000.
        // WriteToIniOff sets a pause of its own because it wants to see that text.
        KLNetworkscanSetCompletionPause(0);
    }
    void TearDown() override
    {
        // The simulator is local to the scenario and is already gone at this point; the manager
        // lives on until this line.
        manager.reset();
        KLNetworkscanSetCompletionPause(2000);
        if (baseSetUp)
            ManagerDbTestBase::TearDown();
        // Writing here rather than at the end of a scenario saves the facts of one that broke off
        // at an assertion. The parent recognises such a run by the missing "done".
        if (!resultFile.isEmpty()) {
            QFile file(resultFile);
            if (file.open(QIODevice::WriteOnly))
                file.write(QJsonDocument(result).toJson());
        }
    }

    // The INI: logging on and the given sections, with the test database as the default profile.
    void writeIni(const QString &sections)
    {
        // The sections follow directly on the open [General] section. A text that begins with a
        // plain key instead of a section header therefore adds that key to [General], as the
        // scenario with NetworkscanRange does.
        ManagerDbTestBase::writeIni(QStringLiteral("[General]\nLogging=1\n") + sections);
    }

    // Starts a simulated terminal on address:8000.
    int addTerminal(TTerminalSimulator &sim, const QString &address, int serial, const QString &firmware)
    {
        TSimTerminalConfig config;
        config.host = address;
        // Fixed, because the scan tries port 8000. The terminals are told apart by address: on
        // Linux the loopback answers for all of 127.0.0.x.
        config.port = 8000;
        config.serial = serial;
        config.firmware = firmware;
        QString error;
        const int t = sim.addTerminal(config, &error);
        // A fatal assertion cannot stand in a function that returns a value, so a failure is only
        // noted here. The negative index is handed on, and callers assert on it before using it.
        EXPECT_GE(t, 0) << str(error);
        return t;
    }

    static QStringList displayTexts(const TTerminalSimulator &sim, int terminal)
    {
        QStringList texts;
        for (const TSimDisplayMessage &m : sim.displayMessages(terminal))
            texts << m.text;
        return texts;
    }

    QStringList readers() const
    {
        QStringList list;
        for (const TKLCardReaderConfig &rc : manager->ReaderConfigsSnapshot())
            list << QStringLiteral("%1|%2|%3").arg(rc.id).arg(rc.IP, rc.isconnected ? QStringLiteral("connected")
                                                                                      : QStringLiteral("closed"));
        return list;
    }

    // What every scan reports: the log from the scan's first line on, its
    // scanning lines, the progress afterwards.
    void recordScan(const QStringList &log)
    {
        const qsizetype start = log.indexOf(QRegularExpression(QStringLiteral("^NETWORKSCAN: Scanning ")));
        const QStringList scanLog = start >= 0 ? log.mid(start) : log;
        result[QStringLiteral("log")] = QJsonArray::fromStringList(scanLog);
        // The two leading blanks belong to the line. They keep the heading "NETWORKSCAN: Scanning
        // IP-Range" out of the count of addresses.
        const QStringList scanning = scanLog.filter(QRegularExpression(QStringLiteral("^  Scanning ")));
        result[QStringLiteral("scanningLines")] = int(scanning.size());
        result[QStringLiteral("firstScanned")] = scanning.isEmpty() ? QString() : scanning.first();
        result[QStringLiteral("lastScanned")] = scanning.isEmpty() ? QString() : scanning.last();
        result[QStringLiteral("progressMessage")] = manager->Progressmessage();
        result[QStringLiteral("progressValue")] = manager->Progressvalue();
        result[QStringLiteral("progressMax")] = manager->ProgressMaxvalue();
        result[QStringLiteral("inProgressAfter")] = manager->isNetworkscanInProgress();
        // Stays false in scenarios without a watcher; the parent asks for it only for
        // WriteToIniOff.
        result[QStringLiteral("completionShown")] = completionShown;
        result[QStringLiteral("cardreaders")] = QJsonArray::fromStringList(cardreaderRows());
        result[QStringLiteral("readers")] = QJsonArray::fromStringList(readers());
    }

    QString resultFile;
    QJsonObject result;
    bool baseSetUp = false;
    bool completionShown = false;
};

TEST_F(CardreaderScanInNamespace, DISABLED_WriteToIniOff)
{
    TTerminalSimulator sim;
    const int t20 = addTerminal(sim, QStringLiteral("127.0.0.20"), 555, QStringLiteral("V04.03.10"));
    // Serial 0 stands for a terminal that reports none. It uses the same firmware as the other, so
    // the serial number is the difference the scan acts on.
    const int t30 = addTerminal(sim, QStringLiteral("127.0.0.30"), 0, QStringLiteral("V04.03.10"));
    ASSERT_GE(t20, 0);
    ASSERT_GE(t30, 0);
    writeIni(QString());

    result[QStringLiteral("probeOpen")] = IsTCPPortOpen(QStringLiteral("127.0.0.20"), 8000);
    // Nothing listens on .21, which lies right beside the open .20: the probe must tell
    // neighbouring addresses apart.
    result[QStringLiteral("probeClosed")] = IsTCPPortOpen(QStringLiteral("127.0.0.21"), 8000);
    result[QStringLiteral("probeEmpty")] = IsTCPPortOpen(QString(), 8000);

    TKLCardreader &m = makeManager();
    m.SetActive(true);
    ASSERT_TRUE(m.Active());

    // In the fixture, lines() without arguments is the manager's log, not one of the joining
    // helpers above. Remembering its size lets mid() cut out what the refused call logged.
    const qsizetype before = lines().size();
    result[QStringLiteral("invalidRangeResult")] = m.NetworkscanForCardreaders(QStringLiteral("192.168"), false);
    result[QStringLiteral("invalidRangeLog")] = QJsonArray::fromStringList(lines().mid(before));

    // A second scan asked for while this one runs (from its own log line).
    managerLog.setOnLine([this](TKLCardreader *sender, const QString &line) {
        // Address .100 lies after both terminals and well before the end, so the scan is surely
        // still running when the second one is asked for.
        if (line == QStringLiteral("  Scanning 127.0.0.100:8000")) {
            result[QStringLiteral("inProgressDuringScan")] = sender->isNetworkscanInProgress();
            result[QStringLiteral("secondScan")] = sender->NetworkscanForCardreaders(QStringLiteral("127.0.0"), false);
        }
    });
    // The completion text stays on show until the pause is over: here until
    // a watcher has seen it and ends the pause. The scan itself runs on this
    // thread, which owns the manager's connection.
    KLNetworkscanSetCompletionPause(100000);
    // Tells the watcher that the scan has returned, so it does not wait out its 60 seconds when
    // the completion text never came.
    std::promise<void> scanEnded;
    auto watcher = std::async(std::launch::async, [this, &m, ended = scanEnded.get_future()] {
        const QString completion = QStringLiteral("Networkscan completed - Found new 1 devices");
        const QDeadlineTimer shownWithin(60000);
        // The loop ends when the text was seen, when the time is up or when the scan has ended.
        // Waiting 5 ms on the future doubles as the interval between two looks.
        while (!completionShown && !shownWithin.hasExpired() &&
               ended.wait_for(std::chrono::milliseconds(5)) == std::future_status::timeout)
            completionShown = m.Progressmessage() == completion && m.Progressvalue() == 255;
        // Reached on each way out of the loop. It releases the scan, which would otherwise keep
        // the text on show for the whole long pause.
        KLNetworkscanSetCompletionPause(0);
    });
    const int count = m.NetworkscanForCardreaders(QStringLiteral("127.0.0"), false);
    scanEnded.set_value();
    // Waits for the watcher and must come before recordScan(): completionShown is a plain bool
    // written by the other thread, and get() is what makes reading it here well ordered.
    watcher.get();
    managerLog.setOnLine(nullptr);
    result[QStringLiteral("count")] = count;

    // The scan may return before a terminal has handled its greeting, so the display texts are
    // read only after at least one has arrived.
    EXPECT_TRUE(sim.waitFor(t20, TSimEvent::DisplayMessage, 1, 5000));
    EXPECT_TRUE(sim.waitFor(t30, TSimEvent::DisplayMessage, 1, 5000));
    result[QStringLiteral("display20")] = QJsonArray::fromStringList(displayTexts(sim, t20));
    result[QStringLiteral("display30")] = QJsonArray::fromStringList(displayTexts(sim, t30));
    recordScan(lines());
    result[QStringLiteral("iniHasReader1")] = TIniFile(iniPath()).SectionExists(QStringLiteral("Reader1"));
    result[QStringLiteral("done")] = true;
}

TEST_F(CardreaderScanInNamespace, DISABLED_WriteToIniOn)
{
    TTerminalSimulator sim;
    const int t20 = addTerminal(sim, QStringLiteral("127.0.0.20"), 555, QStringLiteral("V04.03.10"));
    const int t30 = addTerminal(sim, QStringLiteral("127.0.0.30"), 777, QStringLiteral("V04.05.01"));
    const int t40 = addTerminal(sim, QStringLiteral("127.0.0.40"), 888, QStringLiteral("V04.05.01"));
    ASSERT_GE(t20, 0);
    ASSERT_GE(t30, 0);
    ASSERT_GE(t40, 0);
    writeIni(QStringLiteral("[Reader1]\nID=1\nIP=127.0.0.20\nPort=8000\nSerialnumber=555\nReadername=Empfang\n"));

    TKLCardreader &m = makeManager();
    m.SetActive(true);
    ASSERT_TRUE(m.Active());

    // An address: the scan covers its /24 range.
    const int count = m.NetworkscanForCardreaders(QStringLiteral("127.0.0.25"), true);
    // The address .25 lies between the two terminals .20 and .30, yet both are found: only its
    // first three parts count, and the scan starts at .0.
    managerLog.setOnLine(nullptr);
    result[QStringLiteral("count")] = count;

    // Two messages are awaited, the greeting and the text of the later connection. Waiting for one
    // could read the display too early.
    EXPECT_TRUE(sim.waitFor(t30, TSimEvent::DisplayMessage, 2, 5000));
    result[QStringLiteral("display30")] = QJsonArray::fromStringList(displayTexts(sim, t30));
    result[QStringLiteral("connections40")] = sim.connectionCount(t40);
    recordScan(lines());

    // Opened after the scan, so it sees the INI with the new section.
    TIniFile ini(iniPath());
    QStringList reader2;
    ini.ReadSectionValues(QStringLiteral("Reader2"), reader2);
    result[QStringLiteral("reader2Lines")] = QJsonArray::fromStringList(reader2);
    result[QStringLiteral("reader1Kept")] =
        ini.ReadString(QStringLiteral("Reader1"), QStringLiteral("Readername"), QString()) == QStringLiteral("Empfang");
    // Hidden files are listed too, so a temporary file left over from writing the INI would show.
    result[QStringLiteral("iniFiles")] =
        QJsonArray::fromStringList(QDir(configDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot));
    result[QStringLiteral("done")] = true;
}

TEST_F(CardreaderScanInNamespace, DISABLED_NoLocalNetworkAndAConfiguredRange)
{
    TTerminalSimulator sim;
    const int t30 = addTerminal(sim, QStringLiteral("127.0.0.30"), 777, QStringLiteral("V04.05.01"));
    ASSERT_GE(t30, 0);
    // The text has no section header, so the key lands in [General]. The blanks and the five parts
    // are deliberate: 127.0.0.25.4 has to come out as 127.0.0.
    writeIni(QStringLiteral("NetworkscanRange= 127.0.0.25.4 \n"));

    TKLCardreader &m = makeManager();
    m.SetActive(true);
    ASSERT_TRUE(m.Active());

    const qsizetype before = lines().size();
    // Taken beforehand, because errors counted earlier in the run must not be charged to the scan.
    const int errors = m.ErrorCount();
    // An empty range asks for this host's own network. Writing to the INI is on, yet nothing may
    // be found or written.
    result[QStringLiteral("noNetworkResult")] = m.NetworkscanForCardreaders(QString(), true);
    result[QStringLiteral("noNetworkLog")] = QJsonArray::fromStringList(lines().mid(before));
    result[QStringLiteral("noNetworkErrors")] = m.ErrorCount() - errors;

    QString error;
    result[QStringLiteral("commandOk")] = m.ExecuteReaderCommand(klcrNetworkscan, &error);
    result[QStringLiteral("commandError")] = error;
    recordScan(lines());
    result[QStringLiteral("done")] = true;
}

TEST_F(CardreaderScanInNamespace, DISABLED_Abort)
{
    TTerminalSimulator sim;
    const int t20 = addTerminal(sim, QStringLiteral("127.0.0.20"), 555, QStringLiteral("V04.03.10"));
    const int t40 = addTerminal(sim, QStringLiteral("127.0.0.40"), 888, QStringLiteral("V04.05.01"));
    ASSERT_GE(t20, 0);
    ASSERT_GE(t40, 0);
    writeIni(QStringLiteral("[Reader1]\nID=1\nIP=127.0.0.20\nPort=8000\nSerialnumber=555\n"));

    TKLCardreader &m = makeManager();
    m.SetActive(true);
    ASSERT_TRUE(m.Active());
    // Without this the "closed" reported after the abort would prove nothing, since the terminal
    // might never have been connected.
    ASSERT_EQ(readers(), QStringList{QStringLiteral("1|127.0.0.20|connected")});

    // The handler acts while the scan is under way, which fixes the place of the abort: .3 is
    // logged, the flag is raised, and .4 is not tried.
    managerLog.setOnLine([this](TKLCardreader *sender, const QString &line) {
        if (line == QStringLiteral("  Scanning 127.0.0.3:8000"))
            sender->SetAbort(true);
    });
    const int count = m.NetworkscanForCardreaders(QStringLiteral("127.0.0"), false);
    managerLog.setOnLine(nullptr);
    result[QStringLiteral("count")] = count;
    const QStringList log = lines();
    const qsizetype completed = log.indexOf(QStringLiteral("NETWORKSCAN: Completed - Found new 0 devices"));
    // Counts from the completion line on, so the connecting done by SetActive() does not count.
    // Without a completion line the result is -1, which the parent cannot take for "no
    // connecting".
    result[QStringLiteral("connectingAfterScan")] =
        completed < 0 ? -1 : int(log.mid(completed).filter(QStringLiteral("CONNECTING")).size());
    result[QStringLiteral("connections40")] = sim.connectionCount(t40);
    recordScan(log);
    // Withdrawn only after everything is recorded, so the channels are reported as the abort left
    // them.
    m.SetAbort(false);
    result[QStringLiteral("done")] = true;
}

} // namespace

// The check is this file's own; the sources compiled after it in one unit must not see it.
#undef KL_EXPECT_CHILD_RAN
