// FTP upload against a pyftpdlib peer on a free loopback port.
#include "kl_testsupport.h"
#include "qvinternetftp.h"

#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_pythonpeer.h"
#include "kl_qstringprint.h"
#include "kl_registry.h"
#include "sysinfo.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;
using kl::test::PythonPeer;
using kl::test::RecordingNotifier;

namespace {

// The peer is started with this login and login() gives the same one to the client, so both sides
// stay in step and a refused login in a test comes from a value that test changed itself.
const QString kUser = QStringLiteral("user");
const QString kPassword = QStringLiteral("secret");

// Records what the transfer shows, with the clock's time of each line.
class FtpRecordingProgress : public IKLProgress {
public:
    // Captions carry the countdown between two attempts, so the retry tests read the waiting time
    // from this list.
    void setCaption(const QString &caption) override { captions << caption; }
    void setStatus(const QString &status) override
    {
        statuses << status;
        // The text must match in full: connectTimes gets one entry for each time the sender shows
        // it, and the server-down test counts these entries as connection attempts. If the
        // sender's wording changes, this line has to change with it.
        if (status == QLatin1String("Verbinde mit FTP-Server ..."))
            connectTimes << CurrentUtcDateTime();
    }
    void setRange(qint64 position, qint64 maximum) override
    {
        // Only the latest pair is kept, so after a transfer it tells where the bar ended, not how
        // it got there.
        lastPosition = position;
        lastMaximum = maximum;
    }
    // The flag does not change by itself. A test sets it before the transfer starts, and the
    // sender then sees a cancelled window at its first query.
    bool cancelled() const override { return cancel; }

    QStringList captions;
    QStringList statuses;
    QList<QDateTime> connectTimes;
    qint64 lastPosition = 0;
    qint64 lastMaximum = 0;
    bool cancel = false;
};

// A port nobody listens on: bound once and given back.
int closedPort()
{
    // Port 0 lets the system choose a free port. The number must be read before close(), because
    // serverPort() gives 0 once the server no longer listens.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const int port = server.serverPort();
    server.close();
    return port;
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. Mixed content
// instead of one repeated byte makes a block that is lost, doubled or shifted by a resumed upload
// show up in the comparison.
QByteArray randomBytes(qsizetype size)
{
    // The buffer may start uninitialized because the loop below writes each of its bytes;
    // bounded(256) yields 0 to 255.
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(4711);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(generator.bounded(256));
    return data;
}

// Creates missing parent folders first, since QFile::open() does not. A failed open and a short
// write both give false. The file is closed when the function returns, so its content is on disk
// before the caller starts an upload. Tests also use it to place files in the server's root.
bool ftpWriteFile(const QString &name, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(name).path());
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// An absent file gives the marker text instead of an empty array, so it cannot pass for an empty
// file and the failure output shows what happened.
QByteArray ftpReadFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Googletest builds a new fixture object for each test, so clock, notifier, registry store and
// both folders start fresh. In each pair the shared object is declared before its Scoped guard,
// because members are initialized in declaration order and destroyed in reverse: the guard is gone
// before the object it refers to.
class FtpUpload : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without both folders no test can run. A fatal failure here makes googletest skip the
        // test body.
        ASSERT_TRUE(m_serverRoot.isValid());
        ASSERT_TRUE(m_local.isValid());
        // Retry waits move the fixed clock instead of taking real time.
        m_savedWait = SetFtpWaitHook([this](int ms) { m_clock->advanceMSecs(ms); });
    }
    // The hook installed by SetUp captures this fixture, so it must be taken out before the
    // fixture is destroyed.
    void TearDown() override { SetFtpWaitHook(m_savedWait); }

    // Starts a new peer in place of an earlier one, with an empty record of lines, while the
    // server's root folder keeps its files. Tests that call it in a loop must therefore remove old
    // uploads themselves. It returns void because ASSERT_TRUE needs that.
    void startPeer(const QStringList &extra = {})
    {
        m_peer = std::make_unique<PythonPeer>();
        ASSERT_TRUE(m_peer->Start(QStringLiteral("ftp_peer.py"),
                                 QStringList{QStringLiteral("--root"), m_serverRoot.path(), QStringLiteral("--user"),
                                             kUser, QStringLiteral("--password"), kPassword} +
                                     extra))
            << m_peer->Error().toStdString();
    }
    // Port 0 stands for the peer's port, so startPeer() must have run before; with an explicit
    // port no peer is needed. Retries, RetryDelay and SilentMode are left alone, so a test that
    // does not set them runs with the client's own defaults.
    void login(TQVFtp &ftp, int port = 0) const
    {
        ftp.Address = QStringLiteral("127.0.0.1");
        ftp.Port = port != 0 ? port : m_peer->Port();
        ftp.Username = kUser;
        ftp.Password = kPassword;
        ftp.Passive = true;
        ftp.TimeOut = 20;
    }
    QString local(const QString &relative) const { return m_local.filePath(relative); }
    // The path is appended as it stands and must begin with a slash, unlike the argument of
    // local(), where filePath() puts the separator in.
    QString onServer(const QString &path) const { return m_serverRoot.path() + path; }

    // This time stands still except when the wait hook advances it, which lets tests compare times
    // and durations exactly.
    std::shared_ptr<FixedClock> m_clock =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(14, 7), Qt::UTC));
    ScopedClock m_scopedClock{m_clock};
    // Takes the messages a user would see and supplies the answers a test has put in.
    std::shared_ptr<RecordingNotifier> m_notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier m_scopedNotifier{m_notifier};
    // Settings written by a test go to this store, so each test begins with nothing stored.
    std::shared_ptr<MemoryRegistryStore> m_registry = std::make_shared<MemoryRegistryStore>();
    ScopedRegistryStore m_scopedRegistry{m_registry};
    QTemporaryDir m_serverRoot;
    QTemporaryDir m_local;
    // Null until startPeer() is called. The server-down test leaves it null and passes its own
    // port to login().
    std::unique_ptr<PythonPeer> m_peer;
    TFtpWaitHook m_savedWait;
};

// Backslashes count as slashes, repeated slashes become one, and slashes and blanks at the end are
// dropped before a single slash is added. A leading slash stays, and an empty folder becomes "/".
TEST(FtpFolder, NormalizedWithOneTrailingSlash)
{
    const struct {
        const char *folder;
        const char *expected;
    } cases[] = {
        {"upload", "upload/"},       {"upload/", "upload/"},    {"upload\\", "upload/"},
        {"upload\\ / ", "upload/"},  {"", "/"},                 {"/", "/"},
        {"a\\b//c", "a/b/c/"},       {"/upload/2024", "/upload/2024/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeFtpFolder(QString::fromUtf8(c.folder)), QString::fromUtf8(c.expected)) << c.folder;
}

TEST_F(FtpUpload, EveryWayOfWritingTheHostFolderLandsInUpload)
{
    startPeer();
    ASSERT_TRUE(ftpWriteFile(local(QStringLiteral("a.pdf")), "PDF"));
    for (const QString &folder : {QStringLiteral("upload"), QStringLiteral("upload/"), QStringLiteral("upload\\")}) {
        // The peer and its folder serve all three passes. Without this removal, the file of the
        // first pass would satisfy the content check of the later ones.
        QFile::remove(onServer(QStringLiteral("/upload/a.pdf")));
        TQVFtp ftp;
        login(ftp);
        EXPECT_TRUE(ftp.Send(local(QStringLiteral("a.pdf")), folder, QString(), true, true)) << folder.toStdString() << ftp.ErrorMessage.toStdString();
        EXPECT_EQ(ftpReadFile(onServer(QStringLiteral("/upload/a.pdf"))), QByteArray("PDF")) << folder.toStdString();
        EXPECT_TRUE(ftp.ErrorMessage.isEmpty());
        EXPECT_EQ(ftp.FtpStatus, ftpDisconnected);
    }
    // The peer's record covers the whole loop. Three equal lines show that each spelling led to
    // the same absolute path on the server, without a doubled slash or a backslash.
    EXPECT_EQ(m_peer->LinesStartingWith(QStringLiteral("stor")),
              QStringList(3, QStringLiteral("stor /upload/a.pdf")));
}

TEST_F(FtpUpload, SourceRootIsStrippedAndOtherFoldersKeepTheirPath)
{
    startPeer();
    const QString root = local(QStringLiteral("R"));
    ASSERT_TRUE(ftpWriteFile(root + QStringLiteral("/2024/a.pdf"), "A"));
    ASSERT_TRUE(ftpWriteFile(local(QStringLiteral("other/b.pdf")), "B"));
    TQVFtp ftp;
    login(ftp);
    // The root is cut from the front of the file name and the rest goes below the host folder:
    // "R/2024/a.pdf" without "R/" leaves "2024/a.pdf", which lands in "/upload/2024/a.pdf". The
    // test does not create these server folders, so the upload has to.
    EXPECT_TRUE(ftp.Send(root + QStringLiteral("/2024/a.pdf"), QStringLiteral("upload/"), root + QLatin1Char('/'), true,
                         true))
        << ftp.ErrorMessage.toStdString();
    EXPECT_EQ(ftpReadFile(onServer(QStringLiteral("/upload/2024/a.pdf"))), QByteArray("A"));
    // The root given without its trailing separator strips the same way.
    EXPECT_TRUE(ftp.Send(root + QStringLiteral("/2024/a.pdf"), QStringLiteral("up2"), root, true, true));
    EXPECT_EQ(ftpReadFile(onServer(QStringLiteral("/up2/2024/a.pdf"))), QByteArray("A"));
    // Outside the root the whole folder path goes below the host folder.
    EXPECT_TRUE(ftp.Send(local(QStringLiteral("other/b.pdf")), QStringLiteral("upload/"), root, true, true));
    // m_local.path() begins with a slash, so with a local folder "/tmp/x" the file is expected at
    // "/upload/tmp/x/other/b.pdf".
    EXPECT_EQ(ftpReadFile(onServer(QStringLiteral("/upload") + m_local.path() + QStringLiteral("/other/b.pdf"))),
              QByteArray("B"));
}

// The peer breaks the first transfer after 65536 bytes. If it answers SIZE, the client appends
// what is missing; if not, it sends the whole file again. Both ways must leave the same bytes on
// the server.
TEST_F(FtpUpload, DroppedTransferGoesOnFromTheServersSizeOrStartsOver)
{
    // 1048576 bytes are sixteen times the drop limit, so the break falls well inside the file and
    // a large rest remains to be sent.
    const QByteArray data = randomBytes(1024 * 1024);
    const struct {
        const char *name;
        bool serverKnowsSize;
        const char *secondCommand;
    } cases[] = {{"with SIZE", true, "appe /up/big.bin"}, {"without SIZE", false, "stor /up/big.bin"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList extra{QStringLiteral("--drop-after"), QStringLiteral("65536")};
        if (!c.serverKnowsSize)
            extra << QStringLiteral("--no-size");
        startPeer(extra);
        // The server's root outlives the peer, so the second case would otherwise begin with the
        // complete file from the first.
        QFile::remove(onServer(QStringLiteral("/up/big.bin")));
        ASSERT_TRUE(ftpWriteFile(local(QStringLiteral("big.bin")), data));
        FtpRecordingProgress progress;
        TQVFtp ftp(&progress);
        login(ftp);
        // Silent mode keeps the error from turning into a question to the user, so the retry runs
        // without an answer.
        ftp.SilentMode = true;
        EXPECT_TRUE(ftp.Send(local(QStringLiteral("big.bin")), QStringLiteral("up"), QString(), true, true))
            << ftp.ErrorMessage.toStdString();
        // Proves that the break took place, and only once. Without it the rest of the test could
        // pass on a plain upload that never had to go on.
        EXPECT_EQ(m_peer->LinesStartingWith(QStringLiteral("dropped")),
                  QStringList{QStringLiteral("dropped /up/big.bin 65536")});
        // The lines are joined by command, not by time: first those with stor, then those with
        // appe. That equals the real order here, since the first transfer is a stor in both cases.
        const QStringList transfers = m_peer->LinesStartingWith(QStringLiteral("stor")) +
                                      m_peer->LinesStartingWith(QStringLiteral("appe"));
        EXPECT_EQ(transfers, (QStringList{QStringLiteral("stor /up/big.bin"), QString::fromUtf8(c.secondCommand)}));
        // The size is asked for once in both cases, so a peer that does not know the command is
        // not asked again.
        EXPECT_EQ(m_peer->LinesStartingWith(QStringLiteral("size")), QStringList{QStringLiteral("size /up/big.bin")});
        // Comparing inside EXPECT_TRUE keeps a megabyte of binary data out of the failure output.
        EXPECT_TRUE(ftpReadFile(onServer(QStringLiteral("/up/big.bin"))) == data) << "not byte-identical";
        // The counter covers the whole file and not just the last transfer: going on at 65536
        // leaves 983040 bytes to send, and the sum must still be 1048576.
        EXPECT_EQ(ftp.BytesAlreadySent, data.size());
        EXPECT_EQ(progress.lastPosition, data.size());
        const QStringList transferLines = progress.statuses.filter(QStringLiteral("Übertragen "));
        ASSERT_FALSE(transferLines.isEmpty());
        // The clock moves only during retry waits, so the second transfer takes no time on it. The
        // zero also shows that the minute waited before it is not counted in.
        EXPECT_EQ(transferLines.last(), QStringLiteral("Übertragen 1,0 MB von 1,0 MB - Dauer 00m:00s"));
        EXPECT_TRUE(progress.statuses.filter(QStringLiteral("Fehler: ")).size() == 1) << progress.statuses.join(u'|').toStdString();
        // One retry after the delay of one minute.
        EXPECT_EQ(progress.captions.filter(QStringLiteral("Wiederholung 1/3 in 00:01:00")).size(), 1);
    }
}

TEST_F(FtpUpload, ListStopsAtTheRefusedFileAndDeletesNothing)
{
    startPeer({QStringLiteral("--refuse"), QStringLiteral("b.pdf")});
    QStringList files;
    for (const char *name : {"a.pdf", "b.pdf", "c.pdf"}) {
        // Each file holds its own name, so a mix-up of files would show in the content check.
        ASSERT_TRUE(ftpWriteFile(local(QString::fromUtf8(name)), name));
        files << local(QString::fromUtf8(name));
    }
    // This file is on the server beforehand, so that its survival can be checked at the end.
    ASSERT_TRUE(ftpWriteFile(onServer(QStringLiteral("/upload/old.pdf")), "old"));
    const QStringList deleteList{QStringLiteral("/somewhere/old.pdf")};
    TQVFtp ftp;
    login(ftp);
    ftp.SilentMode = true;
    // SendFiles writes its marks into the list it is given, so it gets a copy and files keeps the
    // plain names for the comparison.
    QStringList list = files;
    EXPECT_FALSE(ftp.SendFiles(list, QStringLiteral("upload"), QString(), &deleteList));
    // A plus marks a file that was sent and a minus the one that failed. The third name has no
    // mark because the run ended before its turn.
    EXPECT_EQ(list, (QStringList{QLatin1Char('+') + files[0], QLatin1Char('-') + files[1], files[2]}));
    EXPECT_EQ(ftpReadFile(onServer(QStringLiteral("/upload/a.pdf"))), QByteArray("a.pdf"));
    EXPECT_FALSE(QFile::exists(onServer(QStringLiteral("/upload/b.pdf"))));
    EXPECT_FALSE(QFile::exists(onServer(QStringLiteral("/upload/c.pdf"))));
    // The delete list may run only after a complete upload, so the peer must not have seen a
    // single delete command.
    EXPECT_TRUE(m_peer->LinesStartingWith(QStringLiteral("dele")).isEmpty());
    EXPECT_TRUE(QFile::exists(onServer(QStringLiteral("/upload/old.pdf"))));
    // Four attempts at the refused file (three retries).
    EXPECT_EQ(m_peer->LinesStartingWith(QStringLiteral("refused")).size(), 4);
    EXPECT_FALSE(ftp.ErrorMessage.isEmpty());
}

TEST_F(FtpUpload, FullListIsMarkedAndTheDeleteListRunsInTheSameFolder)
{
    startPeer();
    QStringList files;
    for (const char *name : {"a.pdf", "b.pdf"}) {
        ASSERT_TRUE(ftpWriteFile(local(QString::fromUtf8(name)), name));
        files << local(QString::fromUtf8(name));
    }
    ASSERT_TRUE(ftpWriteFile(onServer(QStringLiteral("/upload/old.pdf")), "old"));
    ASSERT_TRUE(ftpWriteFile(onServer(QStringLiteral("/upload/older.pdf")), "older"));
    // Only the file name of an entry counts: "/x/old.pdf" deletes "/upload/old.pdf". The entry for
    // a file the server does not have must not turn the result into a failure.
    const QStringList deleteList{QStringLiteral("/x/old.pdf"), QStringLiteral("older.pdf"),
                                 QStringLiteral("missing.pdf")};
    TQVFtp ftp;
    login(ftp);
    QStringList list = files;
    EXPECT_TRUE(ftp.SendFiles(list, QStringLiteral("upload\\"), QString(), &deleteList)) << ftp.ErrorMessage.toStdString();
    EXPECT_EQ(list, (QStringList{QLatin1Char('+') + files[0], QLatin1Char('+') + files[1]}));
    EXPECT_FALSE(QFile::exists(onServer(QStringLiteral("/upload/old.pdf"))));
    EXPECT_FALSE(QFile::exists(onServer(QStringLiteral("/upload/older.pdf"))));
    EXPECT_EQ(ftpReadFile(onServer(QStringLiteral("/upload/b.pdf"))), QByteArray("b.pdf"));
    // Both files over one connection; the deletes connect again.
    EXPECT_EQ(m_peer->LinesStartingWith(QStringLiteral("connect")).size(), 2);

    TQVFtp again;
    login(again);
    // The result is the number of files deleted. The upload above left a.pdf on the server and
    // none.pdf never existed, which gives 1.
    EXPECT_EQ(again.DeleteFiles(QStringList{QStringLiteral("a.pdf"), QStringLiteral("none.pdf")},
                                QStringLiteral("upload")),
              1);
    EXPECT_EQ(again.FtpStatus, ftpDisconnected);
}

TEST_F(FtpUpload, ServerDownRetriesAMinuteApartOnTheClock)
{
    ASSERT_TRUE(ftpWriteFile(local(QStringLiteral("a.pdf")), "A"));
    const int port = closedPort();
    {
        FtpRecordingProgress progress;
        TQVFtp ftp(&progress);
        login(ftp, port);
        ftp.Retries = 3;
        // The delay is in minutes, as the 60-second steps checked below show.
        ftp.RetryDelay = 1;
        ftp.SilentMode = true;
        const QDateTime start = CurrentUtcDateTime();
        EXPECT_FALSE(ftp.Send(local(QStringLiteral("a.pdf")), QStringLiteral("upload"), QString(), true, true));
        // This must be fatal, because the loop reads four entries. Three retries after the first
        // attempt make four connections, expected 0, 60, 120 and 180 seconds after the start.
        ASSERT_EQ(progress.connectTimes.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(start.secsTo(progress.connectTimes[i]), 60 * i) << i;
        EXPECT_EQ(ftp.FtpStatus, ftpError);
        EXPECT_FALSE(ftp.ErrorMessage.isEmpty());
        EXPECT_TRUE(m_notifier->messages.isEmpty());
        // The countdown is shown second by second, so the last wait must also have shown its final
        // second.
        EXPECT_TRUE(progress.captions.contains(QStringLiteral("FTP-Übertragung ... Wiederholung 3/3 in 00:00:01")));
    }
    {
        // Not silent: after the fourth attempt the user is asked; yes gives four more.
        m_notifier->answers = {mrYes, mrNo};
        FtpRecordingProgress progress;
        TQVFtp ftp(&progress);
        login(ftp, port);
        // With silent mode off, four attempts lead to the first question. The answer yes starts
        // four more, and the no to the second question ends the upload, hence eight connections
        // and two messages.
        EXPECT_FALSE(ftp.Send(local(QStringLiteral("a.pdf")), QStringLiteral("upload"), QString(), true, true));
        EXPECT_EQ(progress.connectTimes.size(), 8);
        ASSERT_EQ(m_notifier->messages.size(), 2);
        const TNotification &question = m_notifier->messages.first();
        EXPECT_EQ(question.caption, QStringLiteral("Übertragungsfehler"));
        // The question names the failure of the fourth attempt, as its status line did.
        const QStringList failures = progress.statuses.filter(QRegularExpression(QStringLiteral("^Fehler: .")));
        ASSERT_EQ(failures.size(), 8);
        // "Fehler: " has eight characters, so mid(8) leaves the bare reason: "Fehler: X" must
        // reappear as "FTP-Fehler: X" in front of the question.
        EXPECT_EQ(question.text,
                  QString(QStringLiteral("FTP-Fehler: ") + failures[3].mid(8) + QStringLiteral("\r\rWiederholen?")));
        EXPECT_EQ(question.type, TMsgDlgType::mtConfirmation);
        // Yes tries again at once.
        EXPECT_EQ(progress.connectTimes[3], progress.connectTimes[4]);
    }
}

TEST_F(FtpUpload, MissingFileFailsWithoutConnecting)
{
    // The peer runs although no connection is expected, because only a running peer can show that
    // none was made.
    startPeer();
    const QString missing = local(QStringLiteral("x"));
    TQVFtp ftp;
    login(ftp);
    EXPECT_FALSE(ftp.Send(missing, QStringLiteral("upload"), QString(), true, true));
    const QString text = QStringLiteral("Datei \"") + missing + QStringLiteral("\" nicht gefunden");
    EXPECT_EQ(ftp.ErrorMessage, text);
    ASSERT_EQ(m_notifier->messages.size(), 1);
    EXPECT_EQ(m_notifier->messages.first().text, text);
    EXPECT_TRUE(m_peer->LinesStartingWith(QStringLiteral("connect")).isEmpty());
}

TEST_F(FtpUpload, BadHostsAndNamesAreRefusedBeforeConnecting)
{
    startPeer();
    ASSERT_TRUE(ftpWriteFile(local(QStringLiteral("a.pdf")), "A"));
    // The file really exists under this name, so the refusal cannot come from the check for
    // missing files. FTP ends a command at the line break, so such a name would reach the server
    // as two commands.
    const QString lineBreakFile = local(QStringLiteral("a\r\nDELE b.pdf"));
    ASSERT_TRUE(ftpWriteFile(lineBreakFile, "A"));
    // badLogin marks the cases whose bad value lies in the host or the login. The other two have
    // it in the folder or the file name, which CheckConnection() is never given, so they skip that
    // check.
    const struct {
        const char *name;
        QString host, user, password, folder, file;
        bool badLogin;
    } cases[] = {
        {"host with a path", QStringLiteral("127.0.0.1/x"), kUser, kPassword, QStringLiteral("up"), local(QStringLiteral("a.pdf")), true},
        {"host with a user part", QStringLiteral("evil@127.0.0.1"), kUser, kPassword, QStringLiteral("up"), local(QStringLiteral("a.pdf")), true},
        {"user with CR LF", QStringLiteral("127.0.0.1"), QStringLiteral("user\r\nDELE x"), kPassword, QStringLiteral("up"), local(QStringLiteral("a.pdf")), true},
        {"password with LF", QStringLiteral("127.0.0.1"), kUser, QStringLiteral("se\ncret"), QStringLiteral("up"), local(QStringLiteral("a.pdf")), true},
        {"folder with CR", QStringLiteral("127.0.0.1"), kUser, kPassword, QStringLiteral("up\rx"), local(QStringLiteral("a.pdf")), false},
        {"file name with CR LF", QStringLiteral("127.0.0.1"), kUser, kPassword, QStringLiteral("up"), lineBreakFile, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_notifier->messages.clear();
        TQVFtp ftp;
        // Sets valid values for everything first; the three lines after it then put in the values
        // of the case.
        login(ftp);
        ftp.Address = c.host;
        ftp.Username = c.user;
        ftp.Password = c.password;
        EXPECT_FALSE(ftp.Send(c.file, c.folder, QString(), true, true));
        EXPECT_EQ(ftp.FtpStatus, ftpError);
        EXPECT_FALSE(ftp.ErrorMessage.isEmpty());
        EXPECT_EQ(m_notifier->messages.size(), 1);
        // A second client keeps the failed Send() from influencing these checks.
        TQVFtp check;
        login(check);
        check.Address = c.host;
        check.Username = c.user;
        check.Password = c.password;
        if (c.badLogin) {
            EXPECT_FALSE(check.CheckConnection());
        }
        EXPECT_FALSE(check.DeleteFiles(QStringList{c.file}, c.folder) > 0);
    }
    // Checked once after the loop, so it covers the calls of all cases together.
    EXPECT_TRUE(m_peer->LinesStartingWith(QStringLiteral("connect")).isEmpty()) << m_peer->Lines().join(u'|').toStdString();
}

TEST_F(FtpUpload, CheckConnectionLogsInOnce)
{
    startPeer();
    FtpRecordingProgress progress;
    EXPECT_TRUE(QVFtpCheckConnection(QStringLiteral("127.0.0.1"), kUser, kPassword, m_peer->Port(), 10, 3, 1,
                                     QString(), 0, 0, ftpFwOff, QString(), QString(), false, true, &progress));
    // The exact list shows a single login and no further attempt after the successful one.
    EXPECT_EQ(m_peer->LinesStartingWith(QStringLiteral("login")), QStringList{QStringLiteral("login user")});
    EXPECT_EQ(progress.statuses.first(), QStringLiteral("Prüfe Verbindung ..."));

    TQVFtp wrong(&progress);
    login(wrong);
    wrong.Password = QStringLiteral("wrong");
    EXPECT_FALSE(wrong.CheckConnection());
    EXPECT_FALSE(wrong.ErrorMessage.isEmpty());
    EXPECT_EQ(progress.statuses.last(), QStringLiteral("Fehler: ") + wrong.ErrorMessage);
    // Still one line in total: the peer records a login only when it is accepted, so the wrong
    // password adds none.
    EXPECT_EQ(m_peer->LinesStartingWith(QStringLiteral("login")).size(), 1);
}

TEST_F(FtpUpload, SettingsComeFromTheFtpSectionOfTheUserRegistry)
{
    // Nothing stored: the defaults.
    const TQVFtpSettings defaults = ReadFtpSettings();
    EXPECT_EQ(defaults.Port, 21);
    EXPECT_EQ(defaults.Timeout, 30);
    EXPECT_EQ(defaults.Retries, 3);
    EXPECT_EQ(defaults.RetryDelay, 1);
    EXPECT_FALSE(defaults.Passive);
    EXPECT_TRUE(defaults.FWPassword.isEmpty());

    TQVFtpSettings s;
    s.Host = QStringLiteral("ftp.example.org");
    s.HostDir = QStringLiteral("upload");
    s.Username = QStringLiteral("hans");
    // Contains letters outside ASCII, so the way through scrambling and back is tested for them as
    // well.
    s.Password = QStringLiteral("Grüße!");
    s.Port = 2121;
    s.Timeout = 45;
    s.Retries = 2;
    s.RetryDelay = 5;
    s.Proxy = QStringLiteral("proxy.local");
    s.ProxyPort = 3128;
    s.Passive = true;
    s.FWType = ftpFwUser;
    s.FWUserID = QStringLiteral("fw");
    s.FWPassword = QStringLiteral("fwpass");
    s.FWAuthenticate = true;
    ASSERT_TRUE(WriteFtpSettings(s));
    const TQVFtpSettings back = ReadFtpSettings();
    EXPECT_EQ(back.Host, s.Host);
    EXPECT_EQ(back.HostDir, s.HostDir);
    EXPECT_EQ(back.Username, s.Username);
    EXPECT_EQ(back.Password, s.Password);
    EXPECT_EQ(back.Port, 2121);
    EXPECT_EQ(back.Timeout, 45);
    EXPECT_EQ(back.Retries, 2);
    EXPECT_EQ(back.RetryDelay, 5);
    EXPECT_EQ(back.Proxy, s.Proxy);
    EXPECT_EQ(back.ProxyPort, 3128);
    EXPECT_TRUE(back.Passive);
    EXPECT_EQ(back.FWType, int(ftpFwUser));
    EXPECT_EQ(back.FWUserID, s.FWUserID);
    EXPECT_EQ(back.FWPassword, s.FWPassword);
    EXPECT_TRUE(back.FWAuthenticate);
    // Passwords are stored scrambled, as hexadecimal text.
    const QString stored =
        ReadAppRegValue(QStringLiteral("FTP"), QStringLiteral("FWPassword"), TVariant(QString())).toString();
    // Two hexadecimal digits stand for each character: the six characters of "fwpass" make twelve.
    EXPECT_EQ(stored.size(), 2 * s.FWPassword.size());
    EXPECT_NE(stored, s.FWPassword);
}

TEST_F(FtpUpload, UploadFileTakesPortAndModeFromTheSettings)
{
    startPeer();
    ASSERT_TRUE(ftpWriteFile(local(QStringLiteral("a.pdf")), "A"));
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        TQVFtpSettings s;
        // The upload call below has no argument for the port, so it can find the peer only through
        // the stored settings.
        s.Port = m_peer->Port();
        s.Passive = passive;
        s.Timeout = 20;
        ASSERT_TRUE(WriteFtpSettings(s));
        QFile::remove(onServer(QStringLiteral("/upload/a.pdf")));
        EXPECT_TRUE(QVFtpUploadFile(local(QStringLiteral("a.pdf")), QStringLiteral("upload\\"),
                                    QStringLiteral("127.0.0.1"), kUser, kPassword));
        EXPECT_EQ(ftpReadFile(onServer(QStringLiteral("/upload/a.pdf"))), QByteArray("A"));
        // The same peer serves both passes and its lines pile up, so the last one belongs to the
        // current pass.
        EXPECT_EQ(m_peer->LinesStartingWith(QStringLiteral("mode")).last(),
                  passive ? QStringLiteral("mode passive") : QStringLiteral("mode active"));
    }
    EXPECT_EQ(m_peer->LinesStartingWith(QStringLiteral("mode")).size(), 2);
}

TEST_F(FtpUpload, CancelEndsTheUploadAsFailed)
{
    startPeer();
    ASSERT_TRUE(ftpWriteFile(local(QStringLiteral("a.pdf")), "A"));
    FtpRecordingProgress progress;
    // Set before the upload begins, so the transfer is cancelled from the outset and nothing may
    // arrive on the server.
    progress.cancel = true;
    TQVFtp ftp(&progress);
    login(ftp);
    EXPECT_FALSE(ftp.Send(local(QStringLiteral("a.pdf")), QStringLiteral("upload"), QString(), true, true));
    // A cancelled upload has a status of its own, which keeps it apart from ftpError after a
    // failure.
    EXPECT_EQ(ftp.FtpStatus, ftpAbort);
    EXPECT_FALSE(QFile::exists(onServer(QStringLiteral("/upload/a.pdf"))));
}

} // namespace
