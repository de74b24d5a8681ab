// The TCP terminal library against simulated terminals on loopback: every call
// of the library, its results and error codes, overlapping opens, faults of
// the terminal, and the active connection.
#include "dfcomsocket.h"
#include "dfcomtcp.h"
#include "kl_clock.h"
#include "kl_codepage.h"
#include "terminalsim.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace kl;
using namespace kl::termsim;

namespace {

constexpr int Address = 254;

// The test framework creates a new fixture object for each test, so simulator and library start
// empty and channel numbers can be reused from test to test.
class DfcomTcpTest : public ::testing::Test {
protected:
    int addTerminal(TSimTerminalConfig config = {})
    {
        // The simulator numbers terminals from 0 in the order they are added; the test that opens
        // many channels relies on this. A negative number is a failure.
        const int t = sim.addTerminal(config);
        EXPECT_GE(t, 0);
        return t;
    }
    // Returns what the library returns, 1 for an open channel and 0 for a failure. The reason for
    // a failure has to be asked for with DFCGetLastError on the same channel.
    int open(int channel, int terminal, int timeoutMs = 3000)
    {
        return lib.DFCComOpenIV(channel, Address, 3, QStringLiteral("127.0.0.1"), sim.port(terminal), timeoutMs);
    }
    // The record's fields by the layout the library loaded, decoded as the
    // layout's types say.
    QMap<QString, QByteArray> fieldsOf(int channel, const QByteArray &record)
    {
        QMap<QString, QByteArray> fields;
        QByteArray name;
        int count = 0;
        // Without a loaded layout for this record type the map stays empty, so a test must call
        // DFCLoadDatensatzbeschreibung before it decodes records.
        if (lib.DFCDatBDatensatz(channel, static_cast<quint8>(record[0]), name, count) <= 0)
            return fields;
        // Byte 0 is the record type that selects the layout; the fields follow without gaps.
        int pos = 1;
        for (int i = 0; i < count; ++i) {
            int type = 0, length = 0;
            EXPECT_GT(lib.DFCDatBFeld(channel, static_cast<quint8>(record[0]), i, name, type, length), 0);
            QByteArray value = record.mid(pos, length);
            // Text fields are padded with zeros, so "42" in a longer field ends at its first zero.
            // Type 2 is a date and time of raw bytes in which zero is a value: 07:45:00 ends in a
            // zero byte that cutting would lose.
            if (type != 2)
                value = value.left(value.indexOf('\0') < 0 ? value.size() : value.indexOf('\0'));
            fields.insert(QString::fromLatin1(name), value);
            // Moves on by the length in the layout, not by the shortened value, or every later
            // field would be read from the wrong place.
            pos += length;
        }
        return fields;
    }

    // Members are destroyed in reverse order, so the library goes first, while the simulator its
    // channels are connected to still exists.
    TTerminalSimulator sim;
    TDFComTcpLibrary lib;
};

// A port that was free a moment ago (the caller retries should it be taken).
int freePort()
{
    int error = 0;
    // Port 0 lets the system choose a port. The number has to be read before the socket is closed,
    // and from the close on any other process can take the port.
    int fd = dfcom::net::Listen(QStringLiteral("127.0.0.1"), 0, 1, &error);
    const int port = dfcom::net::LocalPort(fd);
    dfcom::net::CloseFd(fd);
    return port;
}

} // namespace

TEST_F(DfcomTcpTest, OpenGreetsTheTerminalAndReadsSerialFirmwareAndActiveMode)
{
    // The first terminal changes only the serial number, so its expected firmware and inactive
    // mode are the simulator's defaults; the second differs in all three values.
    TSimTerminalConfig plain;
    plain.serial = 1001;
    TSimTerminalConfig active;
    active.serial = 2002;
    active.firmware = QStringLiteral("V05.00.01");
    active.activeMode = true;
    const int t1 = addTerminal(plain);
    const int t2 = addTerminal(active);

    EXPECT_EQ(lib.DFCGetComPort(1), -1);
    ASSERT_EQ(open(1, t1), 1);
    ASSERT_EQ(open(2, t2), 1);
    EXPECT_EQ(lib.DFCGetComPort(1), sim.port(t1));
    EXPECT_EQ(sim.connectionCount(t1), 1);

    struct Expect {
        int channel;
        int serial;
        QByteArray firmware;
        QByteArray active;
    } expects[] = {{1, 1001, "V04.03.10", "0"}, {2, 2002, "V05.00.01", "1"}};
    for (const Expect &e : expects) {
        int error = -1, serial = 0;
        EXPECT_GT(lib.DFCGetSeriennummer(e.channel, Address, error, serial), 0);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(serial, e.serial);
        QByteArray buffer;
        EXPECT_GT(lib.DFCGetVersionFirmware(e.channel, Address, buffer, 33, error), 0);
        EXPECT_EQ(buffer, e.firmware);
        EXPECT_GT(lib.DFCGetGlobVar(e.channel, Address, "COM.ACTIVE", kDFComGlobVarByName, buffer, 33, error), 0);
        EXPECT_EQ(buffer, e.active);
    }
    QByteArray buffer;
    int error = 0;
    // A variable the terminal does not know is refused, but the channel stays open: the firmware
    // call that follows on it succeeds.
    EXPECT_EQ(lib.DFCGetGlobVar(1, Address, "SYS.UNKNOWN", kDFComGlobVarByName, buffer, 33, error), 0);
    EXPECT_EQ(error, dfceRefused);
    EXPECT_EQ(lib.DFCGetLastError(1), dfceRefused);
    // A size of 5 leaves four characters, because one place is kept for a terminating zero. A
    // shortened text still counts as success.
    EXPECT_EQ(lib.DFCGetVersionFirmware(1, Address, buffer, 5, error), 1);
    EXPECT_EQ(buffer, QByteArray("V04.")) << "cut to the buffer size less one";

    EXPECT_EQ(lib.DFCComClose(1), 1);
    EXPECT_EQ(lib.DFCGetComPort(1), -1);
    // The simulator may notice the closed connection later than the library call returns, so the
    // test waits for the event with a limit instead of checking at once.
    EXPECT_TRUE(sim.waitFor(t1, TSimEvent::Disconnected, 1, 5000));
    EXPECT_EQ(lib.DFCGetComPort(2), sim.port(t2)) << "the other channel stays open";
}

TEST_F(DfcomTcpTest, OpenArgumentsOutOfRangeAreRefusedWithoutConnecting)
{
    const int t = addTerminal();
    const int port = sim.port(t);
    // Each row has exactly one bad argument. The port belongs to a listening terminal wherever the
    // port is not the point, so a check that let a value through would show up in the connection
    // count.
    struct Case {
        const char *name;
        int address, mode;
        QString host;
        int port, timeout;
    } cases[] = {
        {"mode other than 3", Address, 2, QStringLiteral("127.0.0.1"), port, 1000},
        {"address above 255", 300, 3, QStringLiteral("127.0.0.1"), port, 1000},
        {"port 0", Address, 3, QStringLiteral("127.0.0.1"), 0, 1000},
        {"port above 65535", Address, 3, QStringLiteral("127.0.0.1"), 70000, 1000},
        {"time-out 0", Address, 3, QStringLiteral("127.0.0.1"), port, 0},
        {"empty host", Address, 3, QString(), port, 1000},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lib.DFCComOpenIV(5, c.address, c.mode, c.host, c.port, c.timeout), 0) << c.name;
        // The error is kept for the channel number even though the channel was never opened; a
        // caller has no other way to learn why the open returned 0.
        EXPECT_EQ(lib.DFCGetLastError(5), dfceArgument) << c.name;
        EXPECT_EQ(lib.DFCGetComPort(5), -1) << c.name;
    }
    EXPECT_EQ(sim.connectionCount(t), 0);
}

TEST_F(DfcomTcpTest, AKilledTerminalRefusesAndARevivedOneAnswersOnTheSamePort)
{
    const int t = addTerminal();
    const int port = sim.port(t);
    ASSERT_EQ(open(1, t), 1);
    // Killing breaks the established connection and also makes the port refuse new ones. The two
    // are told apart: a call on the old connection reports dfceConnectionLost, a new open reports
    // dfceConnect.
    sim.kill(t);
    int error = 0, serial = 0;
    EXPECT_EQ(lib.DFCGetSeriennummer(1, Address, error, serial), 0);
    EXPECT_EQ(error, dfceConnectionLost);
    EXPECT_EQ(lib.DFCGetComPort(1), -1) << "a broken connection closes the channel";
    EXPECT_EQ(open(1, t), 0);
    EXPECT_EQ(lib.DFCGetLastError(1), dfceConnect);

    sim.revive(t);
    // The port has to stay the same because whoever connects keeps using the number it was given.
    EXPECT_EQ(sim.port(t), port);
    ASSERT_EQ(open(1, t), 1);
    // A successful open also clears the error left by the failed one before it.
    EXPECT_EQ(lib.DFCGetLastError(1), dfceNone);
    EXPECT_GT(lib.DFCGetSeriennummer(1, Address, error, serial), 0);
}

TEST_F(DfcomTcpTest, ATerminalThatWentAwayShowsAsNotOpen)
{
    const int t = addTerminal();
    ASSERT_EQ(open(1, t), 1);
    sim.kill(t);
    // The next call finds the connection gone; the channel reports closed.
    int error = 0;
    EXPECT_EQ(lib.DFCComCollectData(1, Address, error), 0);
    EXPECT_EQ(error, dfceConnectionLost);
    EXPECT_EQ(lib.DFCGetComPort(1), -1);
    // The error outlives the closed channel, so the cause can still be asked for after
    // DFCGetComPort reports -1.
    EXPECT_EQ(lib.DFCGetLastError(1), dfceConnectionLost);
}

TEST_F(DfcomTcpTest, OpeningManyOverlapsSilentTerminalsAndReportsEachResult)
{
    std::vector<TDFComOpenRequest> requests;
    std::vector<bool> silent;
    for (int i = 0; i < 10; ++i) {
        TSimTerminalConfig config;
        config.serial = 1000 + i;
        const int t = addTerminal(config);
        // The silent terminals lie between answering ones and at the very end, so a result stored
        // under the wrong index would show.
        const bool quiet = i == 2 || i == 5 || i == 9;
        sim.setSilent(t, quiet);
        silent.push_back(quiet);
        // Channels count from 1 and terminals from 0, so terminal 4 is on channel 5. The short
        // time-out of 400 ms limits how long the silent ones hold up the test.
        requests.push_back({i + 1, Address, 3, QStringLiteral("127.0.0.1"), sim.port(t), 400});
    }
    // Results come back in the order of the requests, while the error codes are kept per channel.
    const std::vector<int> results = lib.DFCComOpenIVMany(requests);
    ASSERT_EQ(results.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        if (silent[i]) {
            EXPECT_EQ(results[i], 0) << "terminal " << i;
            // A silent terminal gives a time-out and not a connect error: it is there, but the
            // greeting stays without an answer.
            EXPECT_EQ(lib.DFCGetLastError(i + 1), dfceTimeout) << "terminal " << i;
            EXPECT_EQ(lib.DFCGetComPort(i + 1), -1) << "terminal " << i;
        } else {
            EXPECT_EQ(results[i], 1) << "terminal " << i;
            EXPECT_EQ(lib.DFCGetComPort(i + 1), sim.port(i)) << "terminal " << i;
            int error = 0, serial = 0;
            EXPECT_GT(lib.DFCGetSeriennummer(i + 1, Address, error, serial), 0);
            EXPECT_EQ(serial, 1000 + i) << "each channel reaches its own terminal";
        }
    }
}

TEST_F(DfcomTcpTest, DisplayTextsArriveDecodedFromWindows1252)
{
    const int t = addTerminal();
    ASSERT_EQ(open(1, t), 1);
    const QString text = QStringLiteral("Zeitkonto: Jürgen Müller\r\nÜberstunden: 1,50");
    const QByteArray bytes = EncodeWindows1252(text);
    // The text length counts bytes of the encoded text, not UTF-8 bytes: in Windows-1252 the "ü"
    // of "Jürgen" takes one byte.
    EXPECT_GT(lib.DFCComSendMessage(1, Address, 12, kDFComMessageNoAction, 1, bytes, static_cast<int>(bytes.size())),
              0);
    // Nine bytes are exactly "Zeitkonto"; the rest of the array must not reach the display.
    EXPECT_GT(lib.DFCComSendMessage(1, Address, 4, kDFComMessageNoAction, 2, bytes, 9), 0) << "only textLength bytes";
    // One byte more than the array holds is refused before anything is sent, which is why exactly
    // two messages are counted below.
    EXPECT_EQ(
        lib.DFCComSendMessage(1, Address, 4, kDFComMessageNoAction, 0, bytes, static_cast<int>(bytes.size()) + 1), 0);
    EXPECT_EQ(lib.DFCGetLastError(1), dfceArgument);

    ASSERT_TRUE(sim.waitFor(t, TSimEvent::DisplayMessage, 2, 5000));
    const QList<TSimDisplayMessage> shown = sim.displayMessages(t);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].beepType, 1);
    EXPECT_EQ(shown[0].duration, 12);
    EXPECT_EQ(shown[1].text, QStringLiteral("Zeitkonto"));
    EXPECT_EQ(shown[1].beepType, 2);
}

TEST_F(DfcomTcpTest, SettingTheClockSendsTheLocalTimeOfTheProcessClock)
{
    // Built as local time and handed to the clock as UTC, so the library has to convert it back.
    // The test therefore holds in any time zone the machine is set to.
    const QDateTime local(QDate(2024, 3, 15), QTime(7, 45, 30), Qt::LocalTime);
    ScopedClock clock(std::make_shared<FixedClock>(local.toUTC()));
    const int t = addTerminal();
    ASSERT_EQ(open(1, t), 1);
    EXPECT_GT(lib.DFCComSetTime(1, Address, kDFComClockLocalNow), 0);
    ASSERT_EQ(sim.clockSets(t), 1);
    EXPECT_EQ(sim.clockTimes(t).front().toQDateTime(), local);
    EXPECT_EQ(sim.eventCount(t, TSimEvent::ClockSet), 1);
}

TEST_F(DfcomTcpTest, AResetClosesTheChannelAndTheTerminalRefusesForItsDowntime)
{
    TSimTerminalConfig slow;
    // Ten minutes is far longer than the test runs, so this terminal is certain to be restarting
    // still at the last check. The other needs only 50 ms and shows the way back.
    slow.resetDowntimeMs = 600000;
    TSimTerminalConfig quick;
    quick.resetDowntimeMs = 50;
    const int down = addTerminal(slow);
    const int back = addTerminal(quick);
    ASSERT_EQ(open(1, down), 1);
    ASSERT_EQ(open(2, back), 1);

    int error = -1;
    EXPECT_NE(lib.DFCReset(1, Address, kDFComResetRestart, error), 0);
    EXPECT_EQ(error, 0);
    // A reset ends the connection, so the channel must be opened again before its next use, even
    // though the reset itself succeeded.
    EXPECT_EQ(lib.DFCGetComPort(1), -1);
    EXPECT_EQ(sim.resets(down), 1);
    EXPECT_EQ(open(1, down), 0) << "still restarting";
    EXPECT_EQ(lib.DFCGetLastError(1), dfceConnect);

    EXPECT_NE(lib.DFCReset(2, Address, kDFComResetRestart, error), 0);
    // Waiting for the event instead of sleeping for the downtime keeps a slow machine from opening
    // too early.
    ASSERT_TRUE(sim.waitFor(back, TSimEvent::Restarted, 1, 10000));
    EXPECT_EQ(open(2, back), 1) << "back after the downtime";
    EXPECT_FALSE(sim.isRestarting(back));
    EXPECT_TRUE(sim.isRestarting(down));
}

TEST_F(DfcomTcpTest, RecordsAreReadByTheLayoutAndKeptUntilAcknowledged)
{
    TSimTerminalConfig config;
    config.serial = 1001;
    config.name = QStringLiteral("Lobby");
    const int t = addTerminal(config);
    TSimRecord first;
    first.fields = {{QStringLiteral("cardnumber"), QStringLiteral("0004711")},
                    {QStringLiteral("user_nr"), QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}")},
                    {QStringLiteral("username"), QStringLiteral("Jürgen Groß")},
                    {QStringLiteral("stamptime"), QStringLiteral("2024-03-15 07:45:00")},
                    {QStringLiteral("stamptype"), QStringLiteral("1")},
                    {QStringLiteral("command"), QStringLiteral("0")}};
    // Leaves several fields out and carries month 13, a date the simulator must encode and the
    // library must deliver without correcting it.
    TSimRecord second;
    second.fields = {{QStringLiteral("cardnumber"), QStringLiteral("42")},
                     {QStringLiteral("stamptime"), QStringLiteral("2024-13-15 07:45:00")},
                     {QStringLiteral("command"), QStringLiteral("1")}};
    sim.injectRecord(t, first);
    sim.injectRecord(t, second);
    ASSERT_EQ(open(1, t), 1);

    int error = -1;
    // Has to come before the layout queries and before fieldsOf, which both work from what this
    // call stored for the channel.
    ASSERT_EQ(lib.DFCLoadDatensatzbeschreibung(1, Address, error), 1);
    QByteArray name;
    int fieldCount = 0;
    ASSERT_GT(lib.DFCDatBDatensatz(1, 1, name, fieldCount), 0);
    EXPECT_EQ(name, QByteArray("Buchung"));
    EXPECT_EQ(fieldCount, 9);
    EXPECT_EQ(lib.DFCDatBDatensatz(1, 7, name, fieldCount), 0) << "no layout for type 7";
    int type = 0, length = 0;
    // Field indexes run from 0 to 8, so 9 is the first one outside.
    EXPECT_EQ(lib.DFCDatBFeld(1, 1, 9, name, type, length), 0) << "field index past the last";

    EXPECT_EQ(lib.DFCComCollectData(1, Address, error), 2);
    QByteArray record;
    // The length goes in as the size of the buffer and comes out as the size of the record, so it
    // must be set again before every read.
    length = 1024;
    const int r = lib.DFCReadRecord(1, Address, record, length, error);
    ASSERT_GT(r, 0);
    EXPECT_EQ(length, r);
    EXPECT_EQ(record.size(), 1024) << "the caller's buffer, filled with zeros behind the record";
    EXPECT_EQ(record[0], '\x01');
    QMap<QString, QByteArray> fields = fieldsOf(1, record);
    EXPECT_EQ(fields.value(QStringLiteral("df_name")), QByteArray("Lobby"));
    EXPECT_EQ(fields.value(QStringLiteral("df_serial")), QByteArray("1001"));
    // The leading zeros of a card number are kept because the field is text and never becomes a
    // number.
    EXPECT_EQ(fields.value(QStringLiteral("cardnumber")), QByteArray("0004711"));
    EXPECT_EQ(fields.value(QStringLiteral("user_nr")), QByteArray("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    EXPECT_EQ(fields.value(QStringLiteral("username")), EncodeWindows1252(QStringLiteral("Jürgen Groß")));
    // The bytes are 20, 24, 3, 15, 7, 45 and 0, that is 2024-03-15 07:45:00.
    EXPECT_EQ(fields.value(QStringLiteral("stamptime")), QByteArray("\x14\x18\x03\x0f\x07\x2d\x00", 7));
    EXPECT_EQ(fields.value(QStringLiteral("stamptype")), QByteArray("1"));
    EXPECT_EQ(fields.value(QStringLiteral("command")), QByteArray("0"));
    // Acknowledging returns 1 when more unread records follow, 2 when this was the last and 0 on
    // failure. A loop over the records must tell all three apart.
    EXPECT_EQ(lib.DFCQuitRecord(1, Address, error), 1) << "one more unread record follows";
    EXPECT_EQ(lib.DFCQuitRecord(1, Address, error), 0) << "nothing read to acknowledge";
    EXPECT_EQ(error, dfceRefused);

    length = 1024;
    ASSERT_GT(lib.DFCReadRecord(1, Address, record, length, error), 0);
    fields = fieldsOf(1, record);
    EXPECT_EQ(fields.value(QStringLiteral("stamptime")), QByteArray("\x14\x18\x0d\x0f\x07\x2d\x00", 7))
        << "month 13 is passed on as it is";
    // Not acknowledged: it stays stored and comes again after the next collect.
    length = 1024;
    // Reading moves on even without an acknowledgement, so nothing is left to read here. The
    // result 0 with error 0 means the end of the records; a failed read returns -1.
    EXPECT_EQ(lib.DFCReadRecord(1, Address, record, length, error), 0);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(sim.pendingRecords(t).size(), 1);
    // Collecting starts again with the records not yet acknowledged, here the one with card 42. A
    // record that was read but not acknowledged is thus delivered twice and not lost.
    EXPECT_EQ(lib.DFCComCollectData(1, Address, error), 1);
    length = 1024;
    ASSERT_GT(lib.DFCReadRecord(1, Address, record, length, error), 0);
    EXPECT_EQ(fieldsOf(1, record).value(QStringLiteral("cardnumber")), QByteArray("42"));
    EXPECT_EQ(lib.DFCQuitRecord(1, Address, error), 2) << "that was the last";

    EXPECT_TRUE(sim.pendingRecords(t).isEmpty());
    const QList<TSimRecord> done = sim.acknowledgedRecords(t);
    ASSERT_EQ(done.size(), 2);
    EXPECT_EQ(done[0].fields.value(QStringLiteral("username")), QStringLiteral("Jürgen Groß"));
    EXPECT_EQ(sim.eventCount(t, TSimEvent::RecordAcknowledged), 2);

    // Far too small for the record, to show what a caller gets when its buffer does not suffice.
    length = 10;
    sim.injectRecord(t, first);
    sim.injectRecord(t, second);
    EXPECT_EQ(lib.DFCComCollectData(1, Address, error), 2);
    EXPECT_EQ(lib.DFCReadRecord(1, Address, record, length, error), -1) << "a record larger than the buffer";
    EXPECT_EQ(error, dfceArgument);
    // The configuration is needed because a record also carries the terminal's name and serial
    // number.
    const QByteArray whole = SimEncodeRecord(first, sim.config(t));
    EXPECT_EQ(length, whole.size()) << "the record's own length";
    EXPECT_EQ(record, whole.left(10)) << "as much of it as fits";
    EXPECT_EQ(lib.DFCQuitRecord(1, Address, error), 1) << "it was read: it can be acknowledged";
    // Two from before and the one that did not fit: an acknowledgement counts as for any record,
    // although the caller holds only its first ten bytes.
    EXPECT_EQ(sim.acknowledgedRecords(t).size(), 3);
    // Needed again because the failed read left the record's full length here instead of the
    // buffer's size.
    length = 1024;
    ASSERT_GT(lib.DFCReadRecord(1, Address, record, length, error), 0) << "and the next one is read";
    EXPECT_EQ(fieldsOf(1, record).value(QStringLiteral("cardnumber")), QByteArray("42"));
}

TEST_F(DfcomTcpTest, ARecordLongerThanAnyBufferIsPaddedToItsSize)
{
    const int t = addTerminal();
    TSimRecord longOne;
    // "#size" is no field of the layout but tells the simulator how long to make the record.
    longOne.fields = {{QStringLiteral("#size"), QStringLiteral("1500")}, {QStringLiteral("cardnumber"), QStringLiteral("7")}};
    sim.injectRecord(t, longOne);
    ASSERT_EQ(open(1, t), 1);
    int error = 0;
    EXPECT_EQ(lib.DFCComCollectData(1, Address, error), 1);
    QByteArray record;
    int length = 1024;
    EXPECT_EQ(lib.DFCReadRecord(1, Address, record, length, error), -1);
    EXPECT_EQ(error, dfceArgument);
    EXPECT_EQ(length, 1500);
    // The buffer stays at the 1024 bytes the caller offered; only the length reports that the
    // record has 1500.
    EXPECT_EQ(record.size(), 1024);
    EXPECT_EQ(record[0], '\x01');
    // A record that does not fit can still be acknowledged, so it does not block the ones behind
    // it for good.
    EXPECT_EQ(lib.DFCQuitRecord(1, Address, error), 2);
}

TEST_F(DfcomTcpTest, AFloodingTerminalNeverRunsOutOfRecords)
{
    const int t = addTerminal();
    TSimRecord stored;
    stored.fields = {{QStringLiteral("cardnumber"), QStringLiteral("stored")}};
    sim.injectRecord(t, stored);
    TSimRecord junk;
    junk.fields = {{QStringLiteral("cardnumber"), QStringLiteral("J")}};
    // While it floods, the terminal makes up a new record whenever its stored ones have been read,
    // and numbers the card: "J" becomes J1, J2 and so on.
    sim.setFlood(t, TSimFlood{junk, true});
    ASSERT_EQ(open(1, t), 1);
    int error = 0;
    ASSERT_EQ(lib.DFCLoadDatensatzbeschreibung(1, Address, error), 1);
    // The one stored record plus a fixed backlog that a flooding terminal always claims to have.
    EXPECT_EQ(lib.DFCComCollectData(1, Address, error), 1 + kSimFloodBacklog);
    EXPECT_EQ(sim.eventCount(t, TSimEvent::DataCollected), 1);
    const QByteArray expected[] = {"stored", "J1", "J2", "J3"};
    for (const QByteArray &card : expected) {
        QByteArray record;
        int length = 1024;
        ASSERT_GT(lib.DFCReadRecord(1, Address, record, length, error), 0);
        EXPECT_EQ(fieldsOf(1, record).value(QStringLiteral("cardnumber")), card);
        // The result never becomes 2 here, so a caller that reads until the last record would not
        // come to an end and needs a limit of its own.
        EXPECT_EQ(lib.DFCQuitRecord(1, Address, error), 1) << "more follow, always";
    }
    // Four records were read, one of them stored, so three were made up: they are created one at a
    // time as they are read, not in advance.
    EXPECT_EQ(sim.floodRecordsMade(t), 3);
    EXPECT_TRUE(sim.pendingRecords(t).isEmpty());

    // Read but not acknowledged, a made-up record stays stored; stopped, the
    // terminal hands out what it stores and then says it is done.
    QByteArray record;
    int length = 1024;
    ASSERT_GT(lib.DFCReadRecord(1, Address, record, length, error), 0);
    // Stopping the flood makes up no further records but keeps J4, which was read and not yet
    // acknowledged. It is the single record the next collect counts.
    sim.setFlood(t, std::nullopt);
    EXPECT_FALSE(sim.isFlooding(t));
    EXPECT_EQ(lib.DFCComCollectData(1, Address, error), 1);
    length = 1024;
    ASSERT_GT(lib.DFCReadRecord(1, Address, record, length, error), 0);
    EXPECT_EQ(fieldsOf(1, record).value(QStringLiteral("cardnumber")), QByteArray("J4"));
    EXPECT_EQ(lib.DFCQuitRecord(1, Address, error), 2);
    // The stored record and J1 to J4.
    EXPECT_EQ(sim.acknowledgedRecords(t).size(), 5);
}

TEST_F(DfcomTcpTest, ARecordOfAnUndescribedTypeIsDeliveredButHasNoLayout)
{
    const int t = addTerminal();
    TSimRecord odd;
    // "#type" sets the first byte of the record, here to a type that the terminal's layout does
    // not describe.
    odd.fields = {{QStringLiteral("#type"), QStringLiteral("7")}, {QStringLiteral("cardnumber"), QStringLiteral("1")}};
    sim.injectRecord(t, odd);
    ASSERT_EQ(open(1, t), 1);
    int error = 0;
    ASSERT_EQ(lib.DFCLoadDatensatzbeschreibung(1, Address, error), 1);
    EXPECT_EQ(lib.DFCComCollectData(1, Address, error), 1);
    QByteArray record;
    int length = 1024;
    ASSERT_GT(lib.DFCReadRecord(1, Address, record, length, error), 0);
    EXPECT_EQ(record[0], '\x07');
    QByteArray name;
    int count = 0;
    // Reading does not depend on the layout, so a caller has to check this result before it splits
    // a record into fields.
    EXPECT_EQ(lib.DFCDatBDatensatz(1, 7, name, count), 0);
}

TEST_F(DfcomTcpTest, AMissingLayoutIsReportedAndForgetsTheOldOne)
{
    TSimTerminalConfig none;
    none.withLayout = false;
    const int without = addTerminal(none);
    const int with = addTerminal();
    ASSERT_EQ(open(1, without), 1);
    ASSERT_EQ(open(2, with), 1);
    int error = 0;
    EXPECT_EQ(lib.DFCLoadDatensatzbeschreibung(1, Address, error), 0);
    EXPECT_EQ(error, dfceNoLayout);
    QByteArray name;
    int count = 0;
    EXPECT_EQ(lib.DFCDatBDatensatz(1, 1, name, count), 0);

    ASSERT_EQ(lib.DFCLoadDatensatzbeschreibung(2, Address, error), 1);
    // The last argument limits the fault to one request, so the load after the failing one gets
    // the real layout again.
    sim.injectFault(with, TSimFault::MissingLayout, 0, 1);
    EXPECT_EQ(lib.DFCLoadDatensatzbeschreibung(2, Address, error), 0);
    EXPECT_EQ(error, dfceNoLayout);
    // A failed load leaves the channel without any layout, so records cannot be split by a
    // description the terminal no longer confirms. The channel itself stays open.
    EXPECT_EQ(lib.DFCDatBDatensatz(2, 1, name, count), 0) << "the layout loaded before is gone";
    EXPECT_EQ(lib.DFCLoadDatensatzbeschreibung(2, Address, error), 1) << "the fault was for one request";
    EXPECT_GT(lib.DFCDatBDatensatz(2, 1, name, count), 0);
}

TEST_F(DfcomTcpTest, ListsAreBuiltInTheBufferAndLoadedTogether)
{
    const int t = addTerminal();
    ASSERT_EQ(open(1, t), 1);
    // One user record of two zero-padded columns, 4 + 17 = 21 and 7 + 34 = 41 bytes, 62 in all.
    const QByteArray users = QByteArray("4711") + QByteArray(17, '\0') + QByteArray("Mueller") + QByteArray(34, '\0');
    // The size 13 is given because the literal has a zero behind its first character: 1 + 1 + 11
    // bytes of "Arbeitszeit". Without it only "0" would be taken.
    const QByteArray modes = QByteArray("0\0Arbeitszeit", 13) + QByteArray(10, '\0');
    int error = 0;

    EXPECT_EQ(lib.DFCClrListenBuffer(1), 1);
    EXPECT_EQ(lib.DFCMakeListe(1, 0, 1, static_cast<int>(users.size()), users, kDFComDefaultListMemory), 1);
    // Refused because the size goes one byte past the data. The buffer keeps the list added before
    // and nothing of this one.
    EXPECT_EQ(lib.DFCMakeListe(1, 2, 1, static_cast<int>(users.size()) + 1, users, kDFComDefaultListMemory), 0)
        << "longer than the data";
    EXPECT_EQ(lib.DFCGetLastError(1), dfceArgument);
    ASSERT_EQ(sim.listBuffer(t).size(), 1);
    EXPECT_TRUE(sim.lists(t).isEmpty()) << "nothing loaded before DFCLoadListen";
    EXPECT_GT(lib.DFCLoadListen(1, Address, error), 0);
    // Loading empties the buffer, so every load has to be preceded by the lists it is meant to
    // carry.
    EXPECT_TRUE(sim.listBuffer(t).isEmpty());

    EXPECT_EQ(lib.DFCClrListenBuffer(1), 1);
    EXPECT_EQ(lib.DFCMakeListe(1, 2, 1, static_cast<int>(modes.size()), modes, kDFComDefaultListMemory), 1);
    EXPECT_GT(lib.DFCLoadListen(1, Address, error), 0);
    // Loading replaces only the lists that were in the buffer.
    EXPECT_EQ(sim.lists(t), (QList<QByteArray>{users, modes})) << "list 0 stays while list 2 is loaded";
    const QList<TSimList> loaded = sim.loadedLists(t);
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[1].number, 2);
    EXPECT_EQ(loaded[1].recordCount, 1);
    EXPECT_EQ(sim.eventCount(t, TSimEvent::ListsLoaded), 2);

    // The load just before emptied the buffer. An empty load is refused by the terminal and does
    // not delete the lists it has.
    EXPECT_EQ(lib.DFCLoadListen(1, Address, error), 0) << "an empty buffer";
    EXPECT_EQ(error, dfceRefused);
}

TEST_F(DfcomTcpTest, UploadedAndSetupFilesArriveWithTheirBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 70000 bytes are more than a 16-bit length can hold. The content i * 7, cut to one byte, runs
    // through all 256 values, zero included, so treating it as text anywhere would change it.
    QByteArray logo(70000, '\0');
    for (int i = 0; i < logo.size(); ++i)
        logo[i] = static_cast<char>(i * 7);
    const QByteArray setup("[setup]\r\nbeep=1\r\n");
    for (const auto &[name, bytes] : {std::pair{"kl-logo.png", logo}, std::pair{"kl-setup.aes", setup}}) {
        // The file object goes out of scope at the end of each pass, which closes it and writes
        // its data out before the library reads the file.
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const int t = addTerminal();
    ASSERT_EQ(open(1, t), 1);
    int error = -1;
    EXPECT_GE(lib.DFCUpload(1, Address, dir.filePath(QStringLiteral("kl-logo.png")), error), 1);
    EXPECT_EQ(error, 0);
    EXPECT_GE(lib.DFCSetupLaden(1, Address, dir.filePath(QStringLiteral("kl-setup.aes")), error), 1);
    // This file was never written to the directory, so the failure happens on the caller's side
    // and not in the terminal.
    EXPECT_EQ(lib.DFCUpload(1, Address, dir.filePath(QStringLiteral("kl-display.dfui")), error), 0);
    EXPECT_EQ(error, dfceFile);
    EXPECT_EQ(lib.DFCSetupLaden(1, Address, QString(), error), 0);
    EXPECT_EQ(error, dfceFile);

    const QMap<QString, QByteArray> files = sim.files(t);
    // A setup file is counted among the files as well as among the setup files, while the failed
    // calls leave no entry. The map returns its keys sorted.
    EXPECT_EQ(files.keys(), (QStringList{QStringLiteral("kl-logo.png"), QStringLiteral("kl-setup.aes")}));
    EXPECT_EQ(files.value(QStringLiteral("kl-logo.png")), logo);
    EXPECT_EQ(sim.setupFiles(t).keys(), QStringList{QStringLiteral("kl-setup.aes")});
    // Each kind of transfer raises its own event, so the setup file does not count as an upload.
    EXPECT_EQ(sim.eventCount(t, TSimEvent::FileUploaded), 1);
    EXPECT_EQ(sim.eventCount(t, TSimEvent::SetupLoaded), 1);
}

TEST_F(DfcomTcpTest, ClearingDataDeletesStoredRecordsUnacknowledged)
{
    const int t = addTerminal();
    // Empty records will do, since only their number matters here.
    sim.injectRecord(t, {});
    sim.injectRecord(t, {});
    ASSERT_EQ(open(1, t), 1);
    EXPECT_EQ(lib.DFCComClearData(1, Address), 1);
    int error = 0;
    EXPECT_EQ(lib.DFCComCollectData(1, Address, error), 0);
    EXPECT_TRUE(sim.pendingRecords(t).isEmpty());
    // Cleared records do not count as acknowledged: they are gone from the terminal without anyone
    // having read them.
    EXPECT_TRUE(sim.acknowledgedRecords(t).isEmpty());
}

TEST_F(DfcomTcpTest, CallsOnAChannelThatIsNotOpenFailWithNotOpen)
{
    QByteArray buffer;
    // Shared by all the calls below through capture by reference; only the returned value and the
    // channel's last error are checked.
    int error = 0, serial = 0, length = 1024;
    struct Case {
        const char *name;
        std::function<int()> call;
        // DFCReadRecord is the exception with -1, because its 0 already means that no record is
        // left.
        int failure;
    } cases[] = {
        {"DFCGetSeriennummer", [&] { return lib.DFCGetSeriennummer(9, Address, error, serial); }, 0},
        {"DFCGetVersionFirmware", [&] { return lib.DFCGetVersionFirmware(9, Address, buffer, 33, error); }, 0},
        {"DFCLoadDatensatzbeschreibung", [&] { return lib.DFCLoadDatensatzbeschreibung(9, Address, error); }, 0},
        {"DFCComCollectData", [&] { return lib.DFCComCollectData(9, Address, error); }, 0},
        {"DFCReadRecord", [&] { return lib.DFCReadRecord(9, Address, buffer, length, error); }, -1},
        {"DFCQuitRecord", [&] { return lib.DFCQuitRecord(9, Address, error); }, 0},
        {"DFCLoadListen", [&] { return lib.DFCLoadListen(9, Address, error); }, 0},
        {"DFCReset", [&] { return lib.DFCReset(9, Address, kDFComResetRestart, error); }, 0},
        {"DFCComSetTime",
         [&] {
             error = lib.DFCGetLastError(9);
             return lib.DFCComSetTime(9, Address, kDFComClockLocalNow);
         },
         0},
        {"DFCClrListenBuffer", [&] { return lib.DFCClrListenBuffer(9); }, 0},
    };
    for (const Case &c : cases) {
        error = 0;
        EXPECT_EQ(c.call(), c.failure) << c.name;
        // Checked through the channel because some of these calls, such as DFCClrListenBuffer,
        // have no error argument.
        EXPECT_EQ(lib.DFCGetLastError(9), dfceNotOpen) << c.name;
    }
    EXPECT_EQ(lib.DFCComClose(9), 0);
    EXPECT_EQ(lib.DFCGetComPort(9), -1);
}

// A terminal that misbehaves: each fault gives its error code, never a crash,
// and the channel is usable again (or can be reopened) afterwards.
TEST_F(DfcomTcpTest, TerminalFaultTable)
{
    const int t = addTerminal();
    // Where the fault is an error code, the code is the one the terminal sends. For garbage it
    // picks the kind of damage, from 0 for an over-long length to 3 for half an answer. Error
    // codes leave the channel open because the answer was readable; after the other faults the two
    // sides may be out of step, so it is closed.
    struct Case {
        const char *name;
        TSimFault fault;
        int code;
        bool readRecord;      // the faulty call is DFCReadRecord (failure -1), else DFCGetSeriennummer
        int expectedError;
        bool staysOpen;
    } cases[] = {
        {"error code 5", TSimFault::ErrorCode, 5, false, 5, true},
        {"error code 0 means refused", TSimFault::ErrorCode, 0, false, dfceRefused, true},
        {"error code on a read", TSimFault::ErrorCode, 5, true, 5, true},
        {"no answer", TSimFault::Timeout, 0, false, dfceTimeout, false},
        {"connection dropped mid-request", TSimFault::DropConnection, 0, true, dfceConnectionLost, false},
        {"over-long length", TSimFault::Garbage, 0, false, dfceProtocol, false},
        {"wrong opcode", TSimFault::Garbage, 1, true, dfceProtocol, false},
        {"answer too short", TSimFault::Garbage, 2, false, dfceProtocol, false},
        {"half an answer, then closed", TSimFault::Garbage, 3, false, dfceConnectionLost, false},
    };
    for (const Case &c : cases) {
        // After a row that leaves the channel open, this opens it once more, which also succeeds.
        // The 300 ms keep the row without an answer short.
        ASSERT_EQ(open(1, t, 300), 1) << c.name;
        // Must come after the open, since the fault strikes the next request and the greeting
        // would use it up. With a count of 1, the call made at the end of the row is answered
        // normally.
        sim.injectFault(t, c.fault, c.code, 1);
        int error = 0, serial = 0, length = 1024;
        QByteArray record;
        const int result = c.readRecord ? lib.DFCReadRecord(1, Address, record, length, error)
                                        : lib.DFCGetSeriennummer(1, Address, error, serial);
        EXPECT_EQ(result, c.readRecord ? -1 : 0) << c.name;
        EXPECT_EQ(error, c.expectedError) << c.name;
        EXPECT_EQ(lib.DFCGetLastError(1), c.expectedError) << c.name;
        // An open channel reports its port, always above 0, and a closed one -1.
        EXPECT_EQ(lib.DFCGetComPort(1) > 0, c.staysOpen) << c.name;
        if (!c.staysOpen) {
            ASSERT_EQ(open(1, t, 300), 1) << c.name << ": reopened";
        }
        EXPECT_GT(lib.DFCGetSeriennummer(1, Address, error, serial), 0) << c.name << ": served again";
        // A successful call clears the error of the one before.
        EXPECT_EQ(lib.DFCGetLastError(1), dfceNone) << c.name;
    }
}

TEST_F(DfcomTcpTest, AGreetingThatFailsLeavesTheChannelClosed)
{
    // Here the fault is set before the open, so it strikes the greeting. A terminal that refuses
    // with code 7 is reported as dfceRefused and not as 7, unlike a refused request on an open
    // channel.
    const int t = addTerminal();
    struct Case {
        const char *name;
        TSimFault fault;
        int code;
        int expected;
    } cases[] = {
        {"refused", TSimFault::ErrorCode, 7, dfceRefused},
        {"garbage", TSimFault::Garbage, 1, dfceProtocol},
        {"dropped", TSimFault::DropConnection, 0, dfceConnectionLost},
        {"no answer", TSimFault::Timeout, 0, dfceTimeout},
    };
    for (const Case &c : cases) {
        sim.injectFault(t, c.fault, c.code, 1);
        EXPECT_EQ(open(1, t, 300), 0) << c.name;
        EXPECT_EQ(lib.DFCGetLastError(1), c.expected) << c.name;
        EXPECT_EQ(lib.DFCGetComPort(1), -1) << c.name;
    }
    // All faults were used up by the failed attempts, so none of them keeps the terminal from
    // being opened afterwards.
    EXPECT_EQ(open(1, t, 300), 1);
}

TEST_F(DfcomTcpTest, TheCallbackRunsWhileACallWaits)
{
    const int t = addTerminal();
    ASSERT_EQ(open(1, t, 300), 1);
    std::atomic<int> calls{0};
    EXPECT_EQ(lib.DFCSetCallBack(1, [&] { ++calls; return 1; }), 1);
    // A silent terminal makes the next call wait for its full 300 ms, which gives the callback
    // time to run.
    sim.setSilent(t, true);
    int error = 0, serial = 0;
    EXPECT_EQ(lib.DFCGetSeriennummer(1, Address, error, serial), 0);
    EXPECT_EQ(error, dfceTimeout);
    EXPECT_GT(calls.load(), 0);

    sim.setSilent(t, false);
    // The time-out closed the channel, so it has to be opened again while the terminal answers.
    ASSERT_EQ(open(1, t, 300), 1);
    // An empty callback removes the one set before, so the count must not change during the second
    // wait.
    EXPECT_EQ(lib.DFCSetCallBack(1, nullptr), 1);
    const int before = calls.load();
    sim.setSilent(t, true);
    EXPECT_EQ(lib.DFCGetSeriennummer(1, Address, error, serial), 0);
    EXPECT_EQ(calls.load(), before) << "removed";
}

TEST_F(DfcomTcpTest, ChannelsServeSeveralThreadsAtOnce)
{
    constexpr int channels = 4;
    for (int i = 0; i < channels; ++i) {
        TSimTerminalConfig config;
        config.serial = 5000 + i;
        // Channel i + 1 gets serial 5000 + i, which is 4999 + channel; the threads use this to
        // recognise their own terminal.
        ASSERT_EQ(open(i + 1, addTerminal(config)), 1);
    }
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < channels * 2; ++i) {
        // Two threads per channel: calls on one channel take turns.
        threads.emplace_back([&, channel = i % channels + 1] {
            for (int n = 0; n < 50; ++n) {
                int error = 0, serial = 0;
                // An answer that went to the wrong caller would bring another serial number and
                // not be counted, so mixed-up channels fail the test just as errors do.
                if (lib.DFCGetSeriennummer(channel, Address, error, serial) > 0 && serial == 4999 + channel)
                    ++good;
            }
        });
    }
    // All threads must have ended before the count is read and before the fixture and its library
    // are destroyed.
    for (std::thread &th : threads)
        th.join();
    EXPECT_EQ(good.load(), channels * 2 * 50);
}

TEST_F(DfcomTcpTest, ErrorTextsInGermanAndEnglish)
{
    struct Case {
        int code;
        QString german;
        QString english;
    } cases[] = {
        {dfceNone, QStringLiteral("Kein Fehler"), QStringLiteral("No error")},
        {dfceNotOpen, QStringLiteral("Der Kanal ist nicht geöffnet"), QStringLiteral("The channel is not open")},
        {dfceTimeout, QStringLiteral("Das Terminal hat nicht rechtzeitig geantwortet (Zeitüberschreitung)"),
         QStringLiteral("The terminal did not answer in time")},
        {dfceConnect, QStringLiteral("Keine Verbindung zum Terminal möglich"),
         QStringLiteral("No connection to the terminal")},
        {dfceConnectionLost, QStringLiteral("Das Terminal hat die Verbindung getrennt"),
         QStringLiteral("The terminal closed the connection")},
        {dfceProtocol, QStringLiteral("Die Antwort des Terminals ist nicht lesbar (Protokollfehler)"),
         QStringLiteral("The terminal's answer cannot be read")},
        {dfceNoLayout, QStringLiteral("Das Terminal hat keine Datensatzbeschreibung"),
         QStringLiteral("The terminal has no record layout")},
        {dfceRefused, QStringLiteral("Das Terminal hat die Anfrage abgelehnt"),
         QStringLiteral("The terminal refused the request")},
        {dfceFile, QStringLiteral("Die Datei kann nicht gelesen werden"), QStringLiteral("The file cannot be read")},
        {dfceArgument, QStringLiteral("Ungültiger Parameter"), QStringLiteral("An argument is out of range")},
        {dfceBusy, QStringLiteral("Der Kanal oder Port ist belegt"), QStringLiteral("The channel or port is in use")},
        {4711, QStringLiteral("Unbekannter Fehler 4711"), QStringLiteral("Unknown error 4711")},
    };
    for (const Case &c : cases) {
        QByteArray buffer;
        // No channel is open in this test: looking up a text needs no connection.
        int length = lib.DFCGetErrorText(1, c.code, dfclGerman, buffer, 1025);
        // German texts come as Windows-1252 bytes like everything shown or stored on the terminal
        // side, so the umlauts take one byte each.
        EXPECT_EQ(buffer, EncodeWindows1252(c.german)) << c.code;
        EXPECT_EQ(length, buffer.size()) << c.code;
        length = lib.DFCGetErrorText(1, c.code, dfclEnglish, buffer, 1025);
        EXPECT_EQ(buffer, c.english.toLatin1()) << c.code;
        EXPECT_EQ(length, buffer.size()) << c.code;
    }
    // Cut right behind the "ö" of "geöffnet": the buffer keeps its size less one.
    QByteArray buffer;
    // The text up to and including "ö" has 23 characters and as many bytes in Windows-1252, so a
    // buffer of 24 ends right behind it. In UTF-8 the "ö" alone would take two bytes.
    const int cut = static_cast<int>(QStringLiteral("Der Kanal ist nicht geö").size());
    EXPECT_EQ(lib.DFCGetErrorText(1, dfceNotOpen, dfclGerman, buffer, cut + 1), cut);
    EXPECT_EQ(buffer.back(), '\xF6') << "Windows-1252 ö";
    // A buffer of one has room for the terminating zero only, so no text is returned.
    EXPECT_EQ(lib.DFCGetErrorText(1, dfceNotOpen, dfclGerman, buffer, 1), 0);
    EXPECT_GT(lib.DFCVersionLibrary(buffer, 33), 0);
    EXPECT_FALSE(buffer.isEmpty());
    EXPECT_LE(buffer.size(), 32);
}

TEST_F(DfcomTcpTest, AnActiveConnectionWaitsForTerminalsToCallIn)
{
    TSimTerminalConfig config;
    config.serial = 3003;
    config.activeMode = true;
    const int t = addTerminal(config);
    int port = 0;
    int error = -1;
    // Waits on 127.0.0.1:at with the service's settings of the wait.
    const auto startActive = [&](int at) {
        return lib.DFCStartActiveConnection(QStringLiteral("127.0.0.1"), at, kDFComActiveDeviceId, 2000,
                                            kDFComActiveAliveTimeout, kDFComActiveMaxConnections,
                                            kDFComActiveInfoFlags, kDFComReserved, error);
    };
    // Another process may take the port between freePort and this start, so a few more ports are
    // tried before the test gives up.
    for (int attempt = 0; attempt < 5 && port == 0; ++attempt) {
        port = freePort();
        if (startActive(port) != 1)
            port = 0;   // taken by someone else meanwhile
    }
    ASSERT_NE(port, 0);
    EXPECT_EQ(error, 0);
    // Starting again on the same port is accepted, so a caller may repeat the start without
    // stopping first.
    EXPECT_EQ(startActive(port), 1)
        << "already waiting there";
    EXPECT_EQ(lib.ActiveConnectionCount(), 0);

    // The roles are reversed here: the terminal connects to the library, which then learns its
    // serial number from it.
    ASSERT_TRUE(sim.callIn(t, QStringLiteral("127.0.0.1"), port, 2000));
    EXPECT_EQ(lib.ActiveConnectionCount(), 1);
    EXPECT_EQ(lib.ActiveConnectionSerials(), QList<int>{3003});
    EXPECT_EQ(sim.connectionCount(t), 1);

    // The simulated terminal listens on this port itself, so the library cannot.
    EXPECT_EQ(startActive(sim.port(t)),
              0)
        << "the port is taken by the terminal";
    EXPECT_EQ(error, dfceBusy);
    // Port 0 would let the system choose a port the terminals do not know, and it is refused as an
    // argument.
    EXPECT_EQ(startActive(0), 0);
    EXPECT_EQ(error, dfceArgument);

    // Stopping also closes the connections of terminals that have already called in, not just the
    // waiting port.
    EXPECT_EQ(lib.DFCStopActiveConnection(error), 1);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(sim.waitFor(t, TSimEvent::Disconnected, 1, 5000)) << "the terminal that called in is dropped";
    EXPECT_EQ(lib.ActiveConnectionCount(), 0);
}

TEST(DfcomLibraryTest, TheProcessLibraryIsTheTcpOneUntilReplaced)
{
    EXPECT_NE(dynamic_cast<TDFComTcpLibrary *>(&DFCom()), nullptr);
    auto mine = std::make_shared<TDFComTcpLibrary>();
    // Setting a library returns the one used until then. It must be kept, because it is needed to
    // undo the change.
    std::shared_ptr<TDFComLibrary> previous = DFComSetLibrary(mine);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(&DFCom(), mine.get());
    // Puts the first library back, so that later tests in the same process do not work with this
    // test's object.
    EXPECT_EQ(DFComSetLibrary(previous), mine);
    EXPECT_EQ(&DFCom(), previous.get());
}
