// The common text log: line layout, block indentation, trace switch, file
// placement with its fallbacks, and several threads logging at once.
#include "klfuncs_log.h"

#include "fileutil.h"
#include "kl_clock.h"
#include "kl_registry.h"
#include "kl_testenv.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <set>
#include <thread>
#include <vector>

using namespace kl;

namespace {

// 14:07:09 in Berlin (CET) on 5 March 2026.
QDateTime pinnedMoment() { return QDateTime(QDate(2026, 3, 5), QTime(13, 7, 9), Qt::UTC); }

// The pinned moment is 13:07:09 UTC and CET is one hour ahead, so a line must show 14:07:09. The
// log therefore writes local time, and this text matches only while the process runs in the Berlin
// time zone. The name before the colon comes from the override held by m_user.
const QString kPrefix = QStringLiteral("05.03.2026 14:07:09 svc: ");

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_logFolder = m_home.root() + QStringLiteral("/logs");
        setLogFolder(m_logFolder);
        // The sink captures this, so it must be replaced again before the fixture dies; otherwise
        // a later log line would write into a destroyed m_debugLines.
        m_savedSink = SetDebugOutSink([this](const QString &line) { m_debugLines << line; });
        // The log keeps its file between calls and would go on using the previous test's folder,
        // so the reset follows the new folder setting.
        ResetCommonLog();
        ClearRecentLogLines();
        DebugLogEnabled = false;
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the log is reset while the home
        // folder, clock and registry of this test still exist.
        DebugLogEnabled = false;
        ResetCommonLog();
        ClearRecentLogLines();
        SetDebugOutSink(m_savedSink);
    }

    // The per-user setting the log folder is read from.
    static void setLogFolder(const QString &folder)
    {
        // A failed ASSERT leaves just this helper, not the calling test, which then runs on with
        // the old folder setting.
        ASSERT_TRUE(WriteAppRegValue(QStringLiteral("Configuration"), QStringLiteral("Logfilepath"), TVariant(folder)));
    }

    // The path is built from m_logFolder, which setLogFolder() does not touch. After a test
    // changes the setting, this still names the file in the first folder.
    QString logFile() const { return m_logFolder + QLatin1Char('/') + ProgramName() + QStringLiteral(".log"); }

    // A file that cannot be opened gives the same empty list as an empty file, so a comparison
    // with expected lines fails without a crash.
    static QStringList fileLines(const QString &fileName)
    {
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString all = QString::fromUtf8(f.readAll());
        // The line end of the last line is dropped before the split: "a\nb\n" gives two entries,
        // where the split alone would add a third, empty one.
        if (all.endsWith(QLatin1Char('\n')))
            all.chop(1);
        // Splitting an empty text would give one empty entry, which would look like a written
        // line.
        return all.isEmpty() ? QStringList() : all.split(QLatin1Char('\n'));
    }

    // The text behind the prefix of each line of the log file.
    QStringList bodies() const
    {
        QStringList out;
        for (const QString &line : fileLines(logFile())) {
            // A line without the prefix fails the test but is cut all the same, so the list keeps
            // one entry per line and the indices in the tests stay right.
            EXPECT_TRUE(line.startsWith(kPrefix)) << line.toStdString();
            out << line.mid(kPrefix.size());
        }
        return out;
    }

    static int leadingBlanks(const QString &s)
    {
        int n = 0;
        while (n < s.size() && s.at(n) == QLatin1Char(' '))
            ++n;
        return n;
    }

    // Members are built in this order before SetUp and destroyed in reverse after TearDown, so the
    // home folder outlives the other members.
    test::TestHome m_home;
    ScopedClock m_clock{std::make_shared<FixedClock>(pinnedMoment())};
    ScopedLogUserName m_user{QStringLiteral("svc")};
    ScopedRegistryStore m_registry{std::make_shared<MemoryRegistryStore>()};
    QString m_logFolder;
    TDebugOutSink m_savedSink;
    QStringList m_debugLines;
};

// One call must reach three places: the file, the lines kept in memory and the debug sink, which
// gets the program name in front. The sink's list is compared as a whole, so a second message
// would fail too.
TEST_F(LogTest, LineLayoutDateTimeUserText)
{
    WriteLog(QStringLiteral("Dienst gestartet"));
    const QString expected = QStringLiteral("05.03.2026 14:07:09 svc: Dienst gestartet");
    EXPECT_EQ(fileLines(logFile()), QStringList{expected});
    EXPECT_EQ(CurrentLogFileName(), logFile());
    ASSERT_FALSE(RecentLogLines().isEmpty());
    EXPECT_EQ(RecentLogLines().last(), expected);
    EXPECT_EQ(m_debugLines, QStringList{ProgramName() + QStringLiteral(": ") + expected});
}

TEST_F(LogTest, WithoutOverrideTheLoginNameIsWritten)
{
    SetLogUserNameOverride(QString());
    WriteLog(QStringLiteral("x"));
    // The override is put back before the checks, since a failed ASSERT would leave the test at
    // once.
    SetLogUserNameOverride(QStringLiteral("svc"));
    const QStringList lines = fileLines(logFile());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first(), QStringLiteral("05.03.2026 14:07:09 ") + GetWindowsUserName() + QStringLiteral(": x"));
}

// An opening line is written first and then raises the indentation by 3; a closing line lowers it
// first and is written then. So "B START" stands at 3, the text inside all three pairs at 9, and
// "B END" at 3 again.
TEST_F(LogTest, ThreeNestedPairsIndentInStepsOfThree)
{
    struct Step {
        const char *text;
        int kind;
        int indent;   // blanks in front of the text
    };
    const Step steps[] = {
        {"A START", 1, 0}, {"B START", 1, 3}, {"C START", 1, 6}, {"inside", 0, 9},
        {"C END", 2, 6},   {"B END", 2, 3},   {"A END", 2, 0},
    };
    for (const Step &s : steps)
        WriteLog(QString::fromLatin1(s.text), s.kind);
    const QStringList got = bodies();
    ASSERT_EQ(got.size(), int(std::size(steps)));
    for (int i = 0; i < got.size(); ++i) {
        const Step &s = steps[i];
        EXPECT_EQ(got[i], QString(s.indent, QLatin1Char(' ')) + QString::fromLatin1(s.text)) << "step " << s.text;
    }
    EXPECT_EQ(LogIndent(), 0);
}

// The indentation stops at 0 instead of going to -3. Without that floor the next opening line
// would only bring it back to 0, and LogIndent() would not be 3 after "X START".
TEST_F(LogTest, ClosingLineAtLowIndentStaysAtZero)
{
    WriteLog(QStringLiteral("lonely END"), kllkClose);   // at 0
    EXPECT_EQ(LogIndent(), 0);
    WriteLog(QStringLiteral("X START"), kllkOpen);       // 0 -> 3
    EXPECT_EQ(LogIndent(), 3);
    WriteLog(QStringLiteral("X END"), kllkClose);        // at 3: written at 0
    WriteLog(QStringLiteral("again END"), kllkClose);
    EXPECT_EQ(LogIndent(), 0);
    EXPECT_EQ(bodies(), (QStringList{QStringLiteral("lonely END"), QStringLiteral("X START"),
                                     QStringLiteral("X END"), QStringLiteral("again END")}));
}

// A kind that neither opens nor closes is written at the current indentation and leaves it alone,
// even when negative or large. The opening line is entry 0, so entries 1 and 4 belong to the kinds
// 5 and 1000.
TEST_F(LogTest, OtherKindsArePlainLines)
{
    WriteLog(QStringLiteral("open"), kllkOpen);
    for (int kind : {5, -1, 3, 1000}) {
        WriteLog(QStringLiteral("kind %1").arg(kind), kind);
        EXPECT_EQ(LogIndent(), 3) << "kind " << kind;
    }
    const QStringList got = bodies();
    ASSERT_EQ(got.size(), 5);
    EXPECT_EQ(got[1], QStringLiteral("   kind 5"));
    EXPECT_EQ(got[4], QStringLiteral("   kind 1000"));
}

TEST_F(LogTest, TraceLinesNeedTheSwitch)
{
    // With the switch off an opening line must not raise the indentation either, or "plain" below
    // would be written at 3. The missing file shows that nothing was written at all.
    WriteLogIfEnabled(QStringLiteral("TConfiguration.ReadConfig() - START"), kllkOpen);
    EXPECT_EQ(LogIndent(), 0);
    EXPECT_FALSE(QFile::exists(logFile()));
    WriteLog(QStringLiteral("plain"));
    DebugLogEnabled = true;
    WriteLogIfEnabled(QStringLiteral("T START"), kllkOpen);
    WriteLogIfEnabled(QStringLiteral("work"));
    WriteLogIfEnabled(QStringLiteral("T END"), kllkClose);
    EXPECT_EQ(bodies(), (QStringList{QStringLiteral("plain"), QStringLiteral("T START"),
                                     QStringLiteral("   work"), QStringLiteral("T END")}));
}

TEST_F(LogTest, EmptyTextAndLineBreaksAreWrittenAsTheyStand)
{
    WriteLog(QStringLiteral("S START"), kllkOpen);
    WriteLog(QString());
    WriteLog(QStringLiteral("eins\nzwei"));
    // The raw lines are read here because bodies() expects the prefix on each line, and "zwei" has
    // none.
    const QStringList lines = fileLines(logFile());
    // Three calls give four lines in the file, since the break inside the last text starts a new
    // one. In memory that text stays a single entry.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], kPrefix + QStringLiteral("   "));
    EXPECT_EQ(lines[2], kPrefix + QStringLiteral("   eins"));
    EXPECT_EQ(lines[3], QStringLiteral("zwei"));   // no date prefix after the break
    EXPECT_EQ(RecentLogLines().last(), kPrefix + QStringLiteral("   eins\nzwei"));
}

TEST_F(LogTest, UnwritableFolderFallsBackToLocalDataWithoutError)
{
    // A folder below a plain file cannot be created, whatever the rights.
    QFile blocker(m_home.root() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setLogFolder(blocker.fileName() + QStringLiteral("/logs"));
    ResetCommonLog();

    EXPECT_NO_THROW(WriteLog(QStringLiteral("trotzdem")));
    const QString fallback = GetLocalAppDataDir() + QLatin1Char('/') + ProgramName() + QStringLiteral(".log");
    // The fallback must lie inside the test's home, so that the test never writes to the data
    // folder of the real user.
    EXPECT_TRUE(fallback.startsWith(m_home.data())) << fallback.toStdString();
    EXPECT_EQ(fileLines(fallback), QStringList{kPrefix + QStringLiteral("trotzdem")});
}

TEST_F(LogTest, UnwritableLogFileFallsBackToLocalData)
{
    // The folder is fine, but the log file's name is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(logFile()));
    // The first line meets the blocked file name and moves to the fallback; the second must land
    // there too, behind the first.
    EXPECT_NO_THROW(WriteLog(QStringLiteral("eins")));
    EXPECT_NO_THROW(WriteLog(QStringLiteral("zwei")));
    const QString fallback = GetLocalAppDataDir() + QLatin1Char('/') + ProgramName() + QStringLiteral(".log");
    EXPECT_EQ(fileLines(fallback), (QStringList{kPrefix + QStringLiteral("eins"), kPrefix + QStringLiteral("zwei")}));
    EXPECT_EQ(CurrentLogFileName(), fallback);
    EXPECT_EQ(RecentLogLines().size(), 2);   // each line kept once despite the retry
}

TEST_F(LogTest, FolderIsResolvedOnceAndAgainOnlyAfterAFailedWrite)
{
    WriteLog(QStringLiteral("eins"));
    const QString first = logFile();

    // A changed setting is not looked at while the file can be written...
    const QString second = m_home.root() + QStringLiteral("/logs2");
    setLogFolder(second);
    WriteLog(QStringLiteral("zwei"));
    EXPECT_EQ(bodies(), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));
    EXPECT_FALSE(QDir(second).exists());

    // ...but after a failed write it is.
    ASSERT_TRUE(QFile::remove(first));
    ASSERT_TRUE(QDir().mkpath(first));
    WriteLog(QStringLiteral("drei"));
    const QString secondFile = second + QLatin1Char('/') + ProgramName() + QStringLiteral(".log");
    // The line whose write failed is not lost but written to the new place, and the earlier lines
    // are not carried over.
    EXPECT_EQ(fileLines(secondFile), QStringList{kPrefix + QStringLiteral("drei")});
    EXPECT_EQ(CurrentLogFileName(), secondFile);
}

// The indentation is one counter shared by the threads, so a line may be indented by pairs of
// other threads. Each thread closes just what it opened, so at no point are there more END than
// START lines; the counter never meets its floor and must end at 0.
TEST_F(LogTest, FourThreadsNeverMixLinesOrIndentation)
{
    constexpr int kThreads = 4;
    constexpr int kPairs = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kPairs; ++i) {
                WriteLog(QStringLiteral("T%1 %2 START").arg(t).arg(i), kllkOpen);
                WriteLog(QStringLiteral("T%1 %2").arg(t).arg(i));
                WriteLog(QStringLiteral("T%1 %2 END").arg(t).arg(i), kllkClose);
            }
        });
    }
    // The threads must be finished before the file is read, and destroying a thread that was not
    // joined would end the process.
    for (std::thread &th : threads)
        th.join();

    EXPECT_EQ(LogIndent(), 0);
    const QStringList lines = fileLines(logFile());
    ASSERT_EQ(lines.size(), kThreads * kPairs * 3);

    // The groups are blanks, thread, pair and tail. Both ends are anchored, so two texts run
    // together on one line do not match.
    static const QRegularExpression pattern(
        QStringLiteral("^05\\.03\\.2026 14:07:09 svc: ( *)T(\\d) (\\d+)( START| END)?$"));
    std::set<std::tuple<int, int, int>> seen;   // thread, pair, part
    int counter = 0;                            // replay of the shared indentation
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = pattern.match(line);
        ASSERT_TRUE(m.hasMatch()) << "mixed line: " << line.toStdString();
        const int indent = int(m.capturedLength(1));
        const QString tail = m.captured(4);
        const int part = tail == QLatin1String(" START") ? 0 : tail.isEmpty() ? 1 : 2;
        // The replay keeps the log's order, with END lowering before the comparison and START
        // raising after it. For T0 START, T1 START, T0 END the expected blanks are 0, 3 and 3.
        if (part == 2)
            counter = std::max(0, counter - 3);
        EXPECT_EQ(indent, counter) << line.toStdString();
        EXPECT_EQ(indent % 3, 0) << line.toStdString();
        EXPECT_GE(indent, 0);
        if (part == 0)
            counter += 3;
        EXPECT_TRUE(seen.emplace(m.captured(2).toInt(), m.captured(3).toInt(), part).second)
            << "duplicate: " << line.toStdString();
    }
    EXPECT_EQ(counter, 0);
    // With duplicates ruled out above, 4 * 250 * 3 = 3000 different entries mean that each line
    // arrived exactly once.
    EXPECT_EQ(int(seen.size()), kThreads * kPairs * 3);   // none lost

    // Memory stays bounded: only the newest lines are kept, in file order.
    const QStringList recent = RecentLogLines();
    ASSERT_EQ(recent.size(), kRecentLogLineCount);
    EXPECT_EQ(recent, lines.mid(lines.size() - kRecentLogLineCount));
}

} // namespace
