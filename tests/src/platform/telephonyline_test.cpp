// The scripted telephone line: reading scripts, playing them against a fixed
// clock, and what it records of dialling, dropping and tone digits.
#include "telephonyline.h"

#include "kl_clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

// The tests move their clock on from this instant, so the date itself carries no meaning; UTC
// keeps time zone and daylight saving out of the sums.
const QDateTime kStart(QDate(2026, 6, 10), QTime(10, 0, 0), Qt::UTC);

// One malformed script with the 1-based number of its bad line and a fragment, in UTF-8, that the
// German error text must contain.
struct BadScript {
    const char *text;
    int line;
    const char *message;
};

TEST(TelephonyScript, AMalformedLineIsReportedWithItsNumberAndNoEvents)
{
    const BadScript cases[] = {
        {"t=0 begin 1 in +49821555 4711\nbegin 1 in", 2, "\"t=MS\" erwartet"},
        {"# a comment\n\nt=x begin 1 in", 3, "ungültige Zeit"},
        {"t=10 begin 1 in\nt=5 end 1 in", 2, "Zeit kleiner"},
        {"t=0 ring 1 in", 1, "unbekanntes Ereignis \"ring\""},
        {"t=0 begin 0 in", 1, "ungültige Anruf-ID"},
        {"t=0 begin 1 sideways", 1, "Richtung"},
        {"t=0 begin 1", 1, "erwartet"},
        {"t=0 begin 1 in \"+49 821", 1, "Anführungszeichen"},
        {"t=0 begin 1 in a b c", 1, "zu viele Felder"},
        {"t=0 lost 1", 1, "keine weiteren Felder"},
    };
    for (const BadScript &c : cases) {
        QList<TelephonyScriptEvent> events;
        // Starts at -1, which no case expects, so a parser that fails without setting the number
        // is noticed.
        int line = -1;
        QString error;
        EXPECT_FALSE(ParseTelephonyScript(QString::fromUtf8(c.text), events, line, error)) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Zeile %1: ").arg(c.line))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
        EXPECT_TRUE(events.isEmpty());
    }
}

TEST(TelephonyScript, FieldsQuotesAndTheNoneMark)
{
    QList<TelephonyScriptEvent> events;
    int line = 0;
    QString error;
    // The script passes through C++ escaping first: \\\" in this source is \" in the script, and
    // the parser turns that into a plain quote. Inside quotes, blanks, semicolons and brackets
    // belong to the field.
    ASSERT_TRUE(ParseTelephonyScript(
        QStringLiteral("t=0 begin 7 in \"0'); drop table ctilog;--\" +498214711\n"
                       "t=250 connected 7 out - \"say \\\"-\\\"\"\n"
                       "t=250 end 7 in \"-\" -\n"
                       "t=900 lost\n"),
        events, line, error))
        << error.toStdString();
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0].remote, QStringLiteral("0'); drop table ctilog;--"));
    EXPECT_EQ(events[0].called, QStringLiteral("+498214711"));
    EXPECT_EQ(events[0].callId, 7);
    // The next event stands at 250 as well: equal times are accepted, and just a smaller time than
    // the line before is refused.
    EXPECT_EQ(events[1].atMs, 250);
    EXPECT_EQ(events[1].direction, tcdOutgoing);
    EXPECT_EQ(events[1].remote, QString());
    EXPECT_EQ(events[1].called, QStringLiteral("say \"-\""));
    EXPECT_EQ(events[2].remote, QStringLiteral("-"));   // quoted: the text itself
    EXPECT_EQ(events[2].called, QString());
    EXPECT_EQ(events[3].event, QStringLiteral("lost"));
    EXPECT_EQ(events[3].line, 4);
}

// The calls one signal of the line carried, in order.
struct Heard {
    QList<TelephonyCall> calls;
    // The connected lambda writes through this, and the connection lasts as long as the line, not
    // as long as this object. So it must not be copied or moved into place elsewhere, and the line
    // must not signal again once it has gone out of scope.
    template <typename Signal>
    Heard(ScriptedLine &line, Signal signal)
    {
        QObject::connect(&line, signal, &line, [this](const TelephonyCall &c) { calls.append(c); });
    }
    qsizetype size() const { return calls.size(); }
};

class ScriptedLineTest : public ::testing::Test {
protected:
    // The order of the three members matters: the fixed clock is made and installed before the
    // line is constructed, and destruction runs the other way, so the line is gone before the
    // clock is taken out.
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(kStart);
    ScopedClock scoped{clock};
    ScriptedLine line;
};

TEST_F(ScriptedLineTest, EventsFallDueWithTheClockAndCarryTheCall)
{
    ASSERT_TRUE(line.openScript(QStringLiteral("t=0 begin 1 in +498215551234 +498214711\n"
                                               "t=2000 connected 1 in\n"
                                               "t=5000 end 1 in\n"
                                               "t=5000 idle 1 in\n"
                                               "t=5100 deallocate 1 in\n")));
    Heard begin(line, &TelephonyLine::callBegin);
    Heard connected(line, &TelephonyLine::connected);
    Heard ended(line, &TelephonyLine::callEnd);
    Heard states(line, &TelephonyLine::callStateChanged);
    Heard gone(line, &TelephonyLine::callDeallocated);

    // Opening the script plays nothing, not even the event at t=0; it waits for pump(). That is
    // why the listeners can be connected after openScript() without missing the begin.
    EXPECT_EQ(line.pump(), 1);
    ASSERT_EQ(begin.size(), 1);
    const auto first = begin.calls.at(0);
    EXPECT_EQ(first.state, tcsOffering);
    EXPECT_EQ(first.remoteAddress, QStringLiteral("+498215551234"));
    EXPECT_EQ(first.callerAddress, QStringLiteral("+498215551234"));
    EXPECT_EQ(first.calledAddress, QStringLiteral("+498214711"));
    EXPECT_EQ(line.calls().size(), 1);

    // One millisecond short of the event at 2000 nothing is due; the next step reaches 2000
    // exactly, and an event is due at its own time, not after it.
    clock->advanceMSecs(1999);
    EXPECT_EQ(line.pump(), 0);
    EXPECT_EQ(line.nextEventAtMs(), 2000);
    clock->advanceMSecs(1);
    EXPECT_EQ(line.pump(), 1);
    ASSERT_EQ(connected.size(), 1);
    const auto up = connected.calls.at(0);
    EXPECT_EQ(up.state, tcsConnected);
    EXPECT_EQ(up.connectedAddress, QStringLiteral("+498215551234"));
    EXPECT_EQ(up.calledAddress, QStringLiteral("+498214711"));   // kept from the begin
    EXPECT_TRUE(up.isActive());

    // The clock jumps from 2000 to 12000, past the events at 5000, 5000 and 5100. One pump() plays
    // the whole backlog and returns how many events it played.
    clock->advanceMSecs(10000);
    EXPECT_EQ(line.pump(), 3);
    EXPECT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.calls.at(0).state, tcsDisconnected);
    EXPECT_EQ(gone.size(), 1);
    // begin (offered), connected, disconnected, idle: each change once.
    EXPECT_EQ(states.size(), 4);
    // The deallocate removes the call from the list but is no change of state, so five events gave
    // four state signals.
    EXPECT_TRUE(line.calls().isEmpty());
    EXPECT_EQ(line.pendingEvents(), 0);
}

TEST_F(ScriptedLineTest, ALostLineClosesAndSaysSo)
{
    ASSERT_TRUE(line.openScript(QStringLiteral("t=0 begin 1 in 0821555 4711\nt=10 lost\nt=20 end 1 in\n")));
    QStringList lost;
    QObject::connect(&line, &TelephonyLine::lineLost, &line, [&lost](const QString &m) { lost.append(m); });
    Heard ended(line, &TelephonyLine::callEnd);
    // At 100 both later events are overdue, yet the loss at 10 closes the line and the end at 20
    // is not played. The open call vanishes from the list without a callEnd, so a listener has to
    // treat lineLost as the end of its calls.
    clock->advanceMSecs(100);
    line.pump();
    EXPECT_EQ(lost.size(), 1);
    EXPECT_FALSE(line.isOpen());
    EXPECT_TRUE(line.calls().isEmpty());
    EXPECT_EQ(ended.size(), 0);
}

TEST_F(ScriptedLineTest, DiallingDroppingAndDigitsAreRecorded)
{
    QString error;
    EXPECT_FALSE(line.makeCall(QStringLiteral("0821"), &error));   // not open
    ASSERT_TRUE(line.openScript(QStringLiteral("t=0 begin 3 out 08215551234 4711\n")));
    line.pump();
    // Dialling this one number now fails with the given text as its error; other numbers still go
    // through.
    line.failNumber(QStringLiteral("0999"), QStringLiteral("Besetzt"));
    EXPECT_TRUE(line.makeCall(QStringLiteral("08215551234")));
    EXPECT_FALSE(line.makeCall(QStringLiteral("0999"), &error));
    EXPECT_EQ(error, QStringLiteral("Besetzt"));
    EXPECT_TRUE(line.sendDigits(3, QStringLiteral("7")));
    EXPECT_TRUE(line.sendDigits(3, QStringLiteral("#1")));
    EXPECT_FALSE(line.sendDigits(9, QStringLiteral("1"), 100, &error));
    // Dropping records the call's id and changes nothing else: the checks below still find call 3
    // in the list, in state tcsDialing.
    EXPECT_TRUE(line.drop(3));
    EXPECT_FALSE(line.drop(4));
    // Refused attempts leave no trace in the records: 0999, the digits for the unknown call 9 and
    // the drop of call 4 are missing from the three lists.
    EXPECT_EQ(line.madeCalls(), QStringList{QStringLiteral("08215551234")});
    EXPECT_EQ(line.sentDigits(), (QStringList{QStringLiteral("3:7"), QStringLiteral("3:#1")}));
    EXPECT_EQ(line.droppedCalls(), QList<int>{3});
    // An outgoing call: the own number is the caller, the other party the called one.
    ASSERT_EQ(line.calls().size(), 1);
    EXPECT_EQ(line.calls().at(0).callerAddress, QStringLiteral("4711"));
    EXPECT_EQ(line.calls().at(0).calledAddress, QStringLiteral("08215551234"));
    EXPECT_EQ(line.calls().at(0).state, tcsDialing);
}

TEST_F(ScriptedLineTest, DevicesAndScriptFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    const QString bad = dir.filePath(QStringLiteral("bad.txt"));
    for (const auto &[path, text] : {std::pair{good, QByteArray("t=0 begin 1 in 1 2\n")},
                                     std::pair{bad, QByteArray("t=0 begin 1 in 1 2\n\nt=1 knock 1 in\n")}}) {
        // The file object lives for one round of the loop; its destructor closes the file and so
        // writes the buffered text before a line reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString error;
    auto made = CreateTelephonyLine(QStringLiteral("scripted:") + good, nullptr, &error);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->open(QStringLiteral("scripted:") + good, &error)) << error.toStdString();
    EXPECT_EQ(made->device(), QStringLiteral("scripted:") + good);

    EXPECT_FALSE(line.open(QStringLiteral("scripted:") + bad, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Zeile 3: "))) << error.toStdString();
    EXPECT_FALSE(line.isOpen());
    EXPECT_FALSE(line.open(QStringLiteral("scripted:") + dir.filePath(QStringLiteral("missing.txt")), &error));
    EXPECT_FALSE(line.isOpen());

    for (const QString &device : {QStringLiteral("AVM TAPI Services"), QString()}) {
        // Cleared in each round, since the text left by the failed open() above would satisfy the
        // check for a message.
        error.clear();
        EXPECT_FALSE(CreateTelephonyLine(device, nullptr, &error)) << device.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
