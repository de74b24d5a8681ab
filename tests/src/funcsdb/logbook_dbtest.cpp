// The logbook on every test server: entries only once initialized, the
// application-wide handler in front of the one it replaced (a failed
// connection is not logged), and the text export with bound filters, its day
// dividers and wrapped texts, UTF-8 with CR LF.
#include "kllogbook.h"

#include "guidtext.h"
#include "kl_clock.h"
#include "kl_exceptionhandler.h"
#include "kl_exceptions.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace logbook_dbtest {

// Signed in and present in users, so rows of this creator appear in the export.
const QString kMe = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
// Has no row in users unless a test adds one, which makes it the unknown creator.
const QString kGone = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");
// The line of the export that frames its title, divides two days and closes the file.
const QString kSeparator(120, QLatin1Char('='));

// Friday 6 March 2026, 10:00 in Berlin; I ("ME") am signed in.
class LogbookDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Berlin is one hour ahead of UTC in March, so 09:00 UTC gives the 10:00 that the tests
        // expect in date_created and in the title of the export. The clock stands still, so both
        // can be compared exactly.
        clock = std::make_unique<ScopedClock>(
            std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 6), QTime(9, 0), Qt::UTC)));
        createTable(QStringLiteral("logbook"),
                    {QStringLiteral("logbook_nr varchar(38) not null primary key"), QStringLiteral("storniert DT"),
                     QStringLiteral("patchlevel integer"), QStringLiteral("appversion varchar(20)"),
                     QStringLiteral("computername varchar(20)"), QStringLiteral("username varchar(40)"),
                     QStringLiteral("entrytype integer"), QStringLiteral("logtext varchar(2000)"),
                     QStringLiteral("creator_nr varchar(38)"), QStringLiteral("date_created DT")});
        createTable(QStringLiteral("users"), {QStringLiteral("user_nr varchar(38) not null primary key"),
                                              QStringLiteral("shortcut varchar(20)")});
        exec(QStringLiteral("insert into users (user_nr, shortcut) values (?, ?)"), {kMe, QStringLiteral("ME")});
        TKLCurrentUser me;
        me.userNr = kMe;
        KLSetCurrentUser(me);
        // Installed before any test calls Initialize(), so this recorder is the handler that the
        // logbook replaces and has to pass exceptions on to.
        savedHandler = KLSetApplicationExceptionHandler(
            [this](const std::exception &e) { previousHandled << QString::fromUtf8(e.what()); });
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // The order matters: destroying the logbook puts back the handler it replaced, which is
        // the recorder holding this fixture. Only after that may the saved handler be set, or the
        // recorder would stay installed after the fixture is gone.
        logbook.reset();
        KLSetApplicationExceptionHandler(savedHandler);
        clock.reset();
        MainDbTest::TearDown();
    }

    // Gives -1 when the query could not be opened, so that a failed count is not mistaken for an
    // empty logbook.
    int rows()
    {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(QStringLiteral("select count(*) from logbook"), false, main);
        return q && q->Active() ? q->Fields(0).AsInteger() : -1;
    }

    // Writes past AddEntry(), so that a test can choose creator and time itself. The fixed 10.4
    // and 94 turn up in the export as "10.4 (94)".
    void addRow(const QString &creator, const QDateTime &created, const QString &text)
    {
        exec(QStringLiteral("insert into logbook (logbook_nr, patchlevel, appversion, entrytype, logtext, creator_nr, "
                            "date_created) values (?, 94, '10.4', 2, ?, ?, ?)"),
             {NewGuidString(), text, creator, created});
    }

    // The export of the filters as written to a file of the test's folder.
    QByteArray exported(const QString &user = QString(), TDateTime from = 0.0, TDateTime to = 0.0)
    {
        const QString path = dir.filePath(QStringLiteral("export.txt"));
        // Without this, an export that writes nothing would leave the file of an earlier call in
        // place, and its content would be returned as the new result.
        QFile::remove(path);
        // ExportLogbook() is expected to return false whether it writes the file or refuses the
        // filter, so the tests judge the outcome by the file alone.
        EXPECT_FALSE(logbook->ExportLogbook(path, false, user, from, to));
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }

    std::unique_ptr<ScopedClock> clock;
    // Built with the fixture but not initialized: each test calls Initialize() itself, which lets
    // the first one check the state before it.
    std::unique_ptr<TKLLogbook> logbook = std::make_unique<TKLLogbook>();
    TKLExceptionHandler savedHandler;
    // The messages that reached the recorder, in the order they arrived.
    QStringList previousHandled;
    QTemporaryDir dir;
};

TEST_F(LogbookDbTest, NothingIsWrittenBeforeInitialize)
{
    EXPECT_FALSE(logbook->AddEntry(QStringLiteral("Start"), etInfo));
    EXPECT_FALSE(LogbookAddEntry(QStringLiteral("Start"), etInfo));   // no process-wide logbook yet
    EXPECT_EQ(rows(), 0);
    // The first call succeeds and a second one on the same logbook reports false.
    EXPECT_TRUE(logbook->Initialize());
    EXPECT_FALSE(logbook->Initialize());
}

TEST_F(LogbookDbTest, AnEntryKeepsTextTypeCreatorAndTime)
{
    ASSERT_TRUE(logbook->Initialize());
    // Single quotes, double quotes, a semicolon and an umlaut must all come back unchanged from
    // the database.
    const QString text = QStringLiteral("Rechnung 'R-1' gedruckt; Größe \"A4\"");
    ASSERT_TRUE(logbook->AddEntry(text, etEntryChanged));
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(
        QStringLiteral("select logtext, entrytype, patchlevel, creator_nr, date_created from logbook"), false, main);
    ASSERT_TRUE(q && q->Active() && !q->IsEmpty());
    EXPECT_EQ(q->FieldByName(QStringLiteral("logtext")).AsString(), text);
    // etEntryChanged is stored as the number 5, so changing the order of the enumeration would
    // give existing rows another meaning.
    EXPECT_EQ(q->FieldByName(QStringLiteral("entrytype")).AsInteger(), 5);
    EXPECT_EQ(q->FieldByName(QStringLiteral("patchlevel")).AsInteger(), 94);
    EXPECT_EQ(q->FieldByName(QStringLiteral("creator_nr")).AsString(), kMe);
    EXPECT_EQ(double(q->FieldByName(QStringLiteral("date_created")).AsDateTime()),
              double(EncodeDateTime(2026, 3, 6, 10, 0, 0)));
}

TEST_F(LogbookDbTest, AFailedWriteIsShownAndReportedAsFalse)
{
    ASSERT_TRUE(logbook->Initialize());
    // With the table gone, the insert fails on every server in the same way.
    exec(QStringLiteral("drop table logbook"));
    EXPECT_FALSE(logbook->AddEntry(QStringLiteral("Start"), etInfo));
    bool shown = false;
    // The sentence serves as caption and as first line of the text. What follows the "\r" is left
    // open here.
    for (const TNotification &n : notifier->messages)
        shown = shown || (n.caption == QStringLiteral("Fehler beim Schreiben in das Logbuch.")
                          && n.text.startsWith(QStringLiteral("Fehler beim Schreiben in das Logbuch.\r")));
    EXPECT_TRUE(shown);
}

TEST_F(LogbookDbTest, ClearingAsksFirst)
{
    ASSERT_TRUE(logbook->Initialize());
    addRow(kMe, QDateTime(QDate(2026, 3, 5), QTime(8, 0)), QStringLiteral("alt"));
    // The answer is set before the call because ClearLogbook() asks while it runs. "No" must leave
    // the row alone, "Yes" removes it.
    notifier->answers = {mrNo};
    EXPECT_FALSE(logbook->ClearLogbook());
    EXPECT_EQ(rows(), 1);
    notifier->answers = {mrYes};
    EXPECT_TRUE(logbook->ClearLogbook());
    EXPECT_EQ(rows(), 0);
    ASSERT_FALSE(notifier->messages.isEmpty());
    // The first message is the question of the refused attempt, the last one the confirmation
    // after the clearing.
    EXPECT_EQ(notifier->messages.first().text, QStringLiteral("Wollen Sie wirklich den Inhalt des Logbuchs löschen?"));
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Logbuch"));
    EXPECT_EQ(notifier->messages.last().text, QStringLiteral("Das Logbuch wurde gelöscht!"));
}

TEST_F(LogbookDbTest, TheHandlerLogsErrorsButNotAFailedConnectionAndPassesBoth)
{
    ASSERT_TRUE(logbook->Initialize());
    // This message must reach the recorder but add no row, while the division error below does
    // both.
    KLHandleApplicationException(Exception(QStringLiteral("Fehler beim Verbinden zur Datenbank")));
    EXPECT_EQ(rows(), 0);
    KLHandleApplicationException(Exception(QStringLiteral("Division durch Null")));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(previousHandled, (QStringList{QStringLiteral("Fehler beim Verbinden zur Datenbank"),
                                            QStringLiteral("Division durch Null")}));
    logbook.reset();   // the previous handler is back
    // With the logbook destroyed, the exception still reaches the recorder as its third message,
    // but the row count stays at 1.
    KLHandleApplicationException(Exception(QStringLiteral("danach")));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(previousHandled.size(), 3);
}

TEST_F(LogbookDbTest, TheExportDividesTwoDaysOnceAndLeavesOutUnknownCreators)
{
    ASSERT_TRUE(logbook->Initialize());
    addRow(kMe, QDateTime(QDate(2026, 3, 5), QTime(8, 0)), QStringLiteral("alt 1"));
    addRow(kMe, QDateTime(QDate(2026, 3, 5), QTime(9, 0)), QStringLiteral("alt 2"));
    addRow(kMe, QDateTime(QDate(2026, 3, 6), QTime(7, 30)), QStringLiteral("neu Größe"));
    // Without a row in users this entry is left out, although at 08:00 it would be the newest of
    // all.
    addRow(kGone, QDateTime(QDate(2026, 3, 6), QTime(8, 0)), QStringLiteral("ohne Benutzer"));
    // Days and entries run from the newest to the oldest: 6 March, one divider, then 09:00 before
    // 08:00 of 5 March. The empty last element makes the joined text end with CR LF.
    const QString expected = QStringList{kSeparator,
                                         QStringLiteral("Vantrel Logbuch: 06.03.2026 10:00:00"),
                                         kSeparator,
                                         QString(),
                                         QStringLiteral("06.03.2026 07:30:00 - 10.4 (94) - ME : neu Größe"),
                                         QString(),
                                         kSeparator,
                                         QString(),
                                         QStringLiteral("05.03.2026 09:00:00 - 10.4 (94) - ME : alt 2"),
                                         QStringLiteral("05.03.2026 08:00:00 - 10.4 (94) - ME : alt 1"),
                                         QString(),
                                         kSeparator,
                                         QString()}
                                 .join(QStringLiteral("\r\n"));
    EXPECT_EQ(QString::fromUtf8(exported()), expected);
}

TEST_F(LogbookDbTest, DateFiltersAreDaysWhateverTheServersDateOrder)
{
    ASSERT_TRUE(logbook->Initialize());
    if (server() == test::TestServer::PostgreSQL)
        exec(QStringLiteral("set datestyle = 'ISO, MDY'"));   // "05.03.2026" would be 3 May here
    // 3 May and 5 March are the same digits with day and month swapped, so a filter read in the
    // wrong order would find exactly the wrong row.
    addRow(kMe, QDateTime(QDate(2026, 5, 3), QTime(12, 0)), QStringLiteral("Mai"));
    addRow(kMe, QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)), QStringLiteral("März"));
    // The same day as start and end covers that whole day: the entry at 23:59:59 must still be
    // found.
    const QString text = QString::fromUtf8(exported(QString(), EncodeDate(2026, 3, 5), EncodeDate(2026, 3, 5)));
    EXPECT_TRUE(text.contains(QStringLiteral(": März"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(": Mai"))) << text.toStdString();
}

TEST_F(LogbookDbTest, TheUserFilterIsBoundAndAnInvalidKeyWritesNoFile)
{
    ASSERT_TRUE(logbook->Initialize());
    // The second creator needs a user here. Otherwise its entry would be missing as that of an
    // unknown creator, and the test would pass without any filter.
    exec(QStringLiteral("insert into users (user_nr, shortcut) values (?, ?)"), {kGone, QStringLiteral("XY")});
    addRow(kMe, QDateTime(QDate(2026, 3, 5), QTime(8, 0)), QStringLiteral("meins"));
    addRow(kGone, QDateTime(QDate(2026, 3, 5), QTime(9, 0)), QStringLiteral("fremd"));
    const QString mine = QString::fromUtf8(exported(kMe));
    EXPECT_TRUE(mine.contains(QStringLiteral("meins")));
    EXPECT_FALSE(mine.contains(QStringLiteral("fremd")));
    // The text is no GUID, so nothing is exported. The file of the call before was removed by
    // exported().
    EXPECT_EQ(exported(QStringLiteral("x' or '1'='1")), QByteArray("<no file>"));
}

TEST_F(LogbookDbTest, ALongTextWrapsUnderItsStart)
{
    ASSERT_TRUE(logbook->Initialize());
    QStringList words;
    for (int i = 0; i < 30; ++i)
        words << QStringLiteral("wort");   // 30 × 5 - 1 = 149 characters
    addRow(kMe, QDateTime(QDate(2026, 3, 5), QTime(8, 0)), words.join(QLatin1Char(' ')));
    const QStringList lines = QString::fromUtf8(exported()).split(QStringLiteral("\r\n"));
    // The prefix has 39 characters, which gives the limit of 39 + 60 = 99 for the text of the
    // first line.
    const QString prefix = QStringLiteral("05.03.2026 08:00:00 - 10.4 (94) - ME : ");
    ASSERT_GE(lines.size(), 7);
    // The first line takes up to prefix + 60 characters of text (here 99: the blank after
    // word 20 falls beyond it), the rest hangs under its start.
    EXPECT_EQ(lines[4].toStdString(), QString(prefix + words.mid(0, 19).join(QLatin1Char(' '))).toStdString());
    // Twenty words would fill exactly 99 characters, but the break needs a blank within the limit
    // and so falls after word 19, at 94. The other 11 words follow after 39 blanks.
    EXPECT_EQ(lines[5].toStdString(),
              QString(QString(prefix.size(), QLatin1Char(' ')) + words.mid(19).join(QLatin1Char(' '))).toStdString());
    EXPECT_EQ(lines[6], QString());
}

} // namespace logbook_dbtest
