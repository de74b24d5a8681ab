// The program update on every test server: the update-log row, the download
// with its size and status rules, the signature, the archive's entries, the
// version test before anyone is asked to log out, and the replacement of the
// installed files.
#include "klupdate.h"
#include "kl_updatetestenv.h"

#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klmessaging.h"
#include "fileutil.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utime.h>

using namespace kl;
using namespace kl::test;

namespace {

// Drives the updater against a scratch database, a local HTTPS peer and a folder standing in for
// the installation. SetUp lays out the tables, two users and two installed files; a test then
// offers an archive on the peer and hands over to runUpdate, which runs the check first and the
// installation second. Results are read from three places: LastError, the update-log row and the
// bytes on disk. A test that wants to step into a running update must set onProgress before it
// calls runUpdate. The wait hook and the messaging switch are global, so TearDown puts them back.
const QString kMe = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
const QString kColleague = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");

// The installed "vantrel" 10.2.3.4 and "vantrel.en" were written on
// 05.03.2026 10:00; the database is at level 94; waits take no time.
class ProgramUpdateDbTest : public MainDbTest {
protected:
    void SetUp() override
    {
        // The base class comes first because every createTable and exec below needs its
        // connection.
        MainDbTest::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns from that function only, so without
        // this test the code below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // env is built together with the fixture object, where no ASSERT can be used, so a failed
        // start of the environment is reported here.
        ASSERT_TRUE(env.ok()) << env.error().toStdString();
        createTable(QStringLiteral("{id system}"), {QStringLiteral("patchlevel integer")});
        createTable(QStringLiteral("updatelog"),
                    {QStringLiteral("updatelog_nr varchar(38) not null primary key"), QStringLiteral("username varchar(40)"),
                     QStringLiteral("date_start DT"), QStringLiteral("date_end DT"), QStringLiteral("isrunning integer"),
                     QStringLiteral("nologin integer"), QStringLiteral("active integer"),
                     QStringLiteral("internetupdate integer"), QStringLiteral("oldpatchlevel integer"),
                     QStringLiteral("newpatchlevel integer"), QStringLiteral("oldappversion varchar(20)"),
                     QStringLiteral("newappversion varchar(20)"), QStringLiteral("command integer"),
                     QStringLiteral("sourcepath varchar(255)"), QStringLiteral("destpath varchar(255)"),
                     QStringLiteral("storniert DT"), QStringLiteral("date_created DT"),
                     QStringLiteral("checkupdatemode integer")});
        createTable(QStringLiteral("users"),
                    {QStringLiteral("user_nr varchar(38) not null primary key"), QStringLiteral("firstname varchar(50)"),
                     QStringLiteral("lastname varchar(50)"), QStringLiteral("isloggedin integer"),
                     QStringLiteral("storniert DT"), QStringLiteral("active integer"), QStringLiteral("loginmode integer")});
        createMessagingTable();
        setPatchlevel(94);
        // Both users carry the same name and start logged out. A name in a progress text therefore
        // does not tell them apart; the user_nr in a message does.
        for (const QString &key : {kMe, kColleague})
            exec(QStringLiteral("insert into users (user_nr, firstname, lastname, isloggedin, active, loginmode) "
                                "values (?, ?, ?, 0, 1, 0)"),
                 {key, QStringLiteral("Max"), QStringLiteral("Muster")});
        TKLCurrentUser me;
        me.userNr = kMe;
        KLSetCurrentUser(me);
        KLSetInternalMessagingActive(true);
        // set() hands back the hook it replaces, which is kept for TearDown.
        previousWait = KLUpdateWaitHook().set([](int) {});

        ASSERT_TRUE(WriteElfWithVersionNote(installed(QStringLiteral("vantrel")), 10, 2, 3, 4, 6000));
        ASSERT_TRUE(WriteFileBytes(installed(QStringLiteral("vantrel.en")), "alte Sprachdatei"));
        // Freshly written files would carry the time of the test run. The fixed time lets a test
        // offer an archive whose program has exactly the installed time.
        for (const char *name : {"vantrel", "vantrel.en"})
            ASSERT_TRUE(SetFileDateTime(installed(QString::fromLatin1(name)), TDateTime::fromQDateTime(kInstalledAt)));
        // Kept as the reference for the tests in which the installed program must stay as it is,
        // byte for byte.
        oldProgram = FileBytes(installed(QStringLiteral("vantrel")));
    }
    void TearDown() override
    {
        // Hook and switch are not part of the fixture object and would carry over into the next
        // test of the same process.
        KLUpdateWaitHook().set(previousWait);
        KLSetInternalMessagingActive(false);
        MainDbTest::TearDown();
    }

    void setPatchlevel(int level)
    {
        // Deleting first keeps the table at one row, so a test can call this again after SetUp:
        // level 81 then replaces 94 instead of standing beside it.
        exec(QStringLiteral("delete from {id system}"));
        exec(QStringLiteral("insert into {id system} (patchlevel) values (?)"), {level});
    }
    QString installed(const QString &name) const { return QDir(env.inst()).filePath(name); }
    int count(const QString &sql)
    {
        // Reads a single integer, which need not be a count: one test fetches oldpatchlevel with
        // it.
        return KLDBOpenSQLValueAdc(main, sql, TVariant(-1), false).toInt();
    }
    QStringList setAsideCopies() const
    {
        // A file being replaced is renamed with an underscore at its end until the new one is in
        // place. An empty list thus means that each such copy was removed or got its name back.
        return QDir(env.inst()).entryList({QStringLiteral("*_")}, QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    // "active|isrunning|oldappversion|newappversion" of the only update-log row.
    QString logRow()
    {
        auto q = KLDBOpenSQL(QStringLiteral("select active, isrunning, oldappversion, newappversion, command, "
                                            "internetupdate from updatelog"),
                             false, main, true);
        // A missing row gives a text that no expected value equals, so the comparison fails with a
        // readable message.
        if (q->Eof())
            return QStringLiteral("no row");
        // Each arg call fills the lowest markers still open, so the order of the calls has to
        // follow the order of the columns in the text.
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(q->FieldByName(QStringLiteral("active")).AsInteger())
            .arg(q->FieldByName(QStringLiteral("isrunning")).AsInteger())
            .arg(q->FieldByName(QStringLiteral("oldappversion")).AsString(),
                 q->FieldByName(QStringLiteral("newappversion")).AsString())
            .arg(q->FieldByName(QStringLiteral("command")).AsInteger())
            .arg(q->FieldByName(QStringLiteral("internetupdate")).AsInteger());
    }

    // A new program of that version with the update's language file.
    static QList<ZipEntry> program(int build, const QDateTime &when = QDateTime(QDate(2026, 3, 5), QTime(18, 0)))
    {
        return {{QStringLiteral("vantrel"), ElfWithVersionNote(10, 2, 3, build, 0, 6000), when},
                {QStringLiteral("vantrel.en"), "neue Sprachdatei", when}};
    }

    // Checks against the page offering the client archive, then installs the
    // client files only.
    std::unique_ptr<TKLUpdater> runUpdate(bool &result)
    {
        // The page has to be on the peer before CheckUpdate, and its client link leads to whatever
        // client.zip the test has put there, if any.
        UpdatePage page;
        page.client = env.peer.url(QStringLiteral("client.zip"));
        EXPECT_TRUE(env.peer.put(QStringLiteral("page.html"), page.html()));
        auto u = std::make_unique<TKLUpdater>();
        // The connection is set before Initialize, and the target folder before the check, which
        // reads the installed version from it.
        u->adc = main;
        u->Initialize();
        u->ShowWaitCursor = false;
        u->DestPath = env.inst();
        u->CheckUpdate();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // one to return.
        EXPECT_EQ(u->LastError, ueNone);
        // Set after the check because CheckUpdate can itself fill UpdateActions, as it does from
        // an update-log row in the first test.
        u->SourcePath = env.src();
        u->UpdateActions = kKLUpdateClientFiles;
        // Connected after the check, so tasks holds the steps of DoUpdate alone. The lambda uses
        // the fixture, which outlives the updater held by the test body.
        u->OnProgress = [this](TKLUpdater *, TKLUpdateProgressInfo &p) {
            tasks << p.sTask;
            // Calling an empty std::function would throw, and most tests set none.
            if (onProgress)
                onProgress(p);
        };
        // The result goes out by reference since the return value is the updater itself. Callers
        // preset it to the opposite of what they expect, so that the value they test must come
        // from here.
        result = u->DoUpdate();
        return u;
    }

    const QDateTime kInstalledAt{QDate(2026, 3, 5), QTime(10, 0)};
    // Noon on the day after the installation, 26 hours after kInstalledAt and 18 hours after the
    // default time of a new program.
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 6), QTime(12, 0)))};
    UpdateEnv env;
    TKLUpdateWaitHook previousWait;
    QByteArray oldProgram;
    QStringList tasks;
    std::function<void(TKLUpdateProgressInfo &)> onProgress;
};

TEST_F(ProgramUpdateDbTest, AnUpdateLogRowGovernsTheCheck)
{
    const QString key = QStringLiteral("{7C1D2E3F-4A5B-4C6D-8E9F-0A1B2C3D4E5F}");
    // The updater below is given just the key of this row. Target folder, actions and mode have to
    // come from its columns: command 2 is read as kKLUpdateClientFiles and checkupdatemode 1 as
    // cumBetaOnly. The planned time, 20:00 to 22:00, is still ahead of the fixed clock.
    exec(QStringLiteral("insert into updatelog (updatelog_nr, active, isrunning, internetupdate, command, "
                        "checkupdatemode, destpath, date_start, date_end) values (?, 1, 0, 1, 2, 1, ?, ?, ?)"),
         {key, env.inst(), QDateTime(QDate(2026, 3, 6), QTime(20, 0)), QDateTime(QDate(2026, 3, 6), QTime(22, 0))});
    UpdatePage beta;
    beta.version = QStringLiteral("10.3.0.1");
    beta.isbeta = QStringLiteral("1");
    ASSERT_TRUE(env.peer.put(QStringLiteral("beta.html"), beta.html()));
    TKLUpdater u;
    u.adc = main;
    u.Initialize();
    u.ShowWaitCursor = false;
    u.updatelog_nr = key;
    u.CheckUpdate();
    EXPECT_EQ(u.LastError, ueNone);
    EXPECT_EQ(u.UpdateActions, kKLUpdateClientFiles);
    EXPECT_EQ(u.CheckUpdateMode, cumBetaOnly);
    // Canonical paths compare the folders themselves, whatever the spelling, such as a closing
    // slash or a symbolic link on the way.
    EXPECT_EQ(QDir(u.DestPath).canonicalPath(), QDir(env.inst()).canonicalPath());
    EXPECT_TRUE(u.AutoStart);
    // The old level comes from the database and the old version from the installed program file;
    // the row holds neither.
    EXPECT_EQ(u.updateinfo.oldpl, 94);
    EXPECT_EQ(u.updateinfo.oldversion, QStringLiteral("10.2.3.4"));
    EXPECT_EQ(u.updateinfo.newversion, QStringLiteral("10.3.0.1"));
    EXPECT_TRUE(u.updateinfo.UpdateAvailable);
    EXPECT_EQ(env.peer.requests().filter(QStringLiteral("GET /beta.html")).size(), 1);
}

TEST_F(ProgramUpdateDbTest, BelowLevel82NothingIsRecordedOrDone)
{
    // One below the limit. The check inside runUpdate still ends with ueNone at this level; it is
    // DoUpdate that refuses.
    setPatchlevel(81);
    ASSERT_TRUE(env.putSignedArchive(QStringLiteral("client.zip"), program(5)));
    bool result = true;
    const auto u = runUpdate(result);
    EXPECT_FALSE(result);
    EXPECT_EQ(u->LastError, uePatchlevelHasToBeAtLeastPl82);
    EXPECT_EQ(count(QStringLiteral("select count(*) from updatelog")), 0);
    // The filter also matches client.zip.sig, so neither the archive nor its signature may have
    // been requested.
    EXPECT_EQ(env.peer.requests().filter(QStringLiteral("client.zip")), QStringList());
    EXPECT_EQ(FileBytes(installed(QStringLiteral("vantrel"))), oldProgram);
}

TEST_F(ProgramUpdateDbTest, ADownloadCountsWithStatus200AndAtLeast5120Bytes)
{
    // The pairs sit on both sides of each limit: 5119 fails on size and 5120 passes it, while 9000
    // bytes are long enough and fail on status alone. 203 shows that another success code does not
    // count either.
    const struct {
        int size;
        int status;
        TKLUpdateError error;
    } cases[] = {
        {5119, 200, ueDownloadError},
        {5120, 200, ueUnpackError},   // downloaded and signed, but no archive
        {9000, 404, ueDownloadError},
        {9000, 203, ueDownloadError},
    };
    for (const auto &c : cases) {
        exec(QStringLiteral("delete from updatelog"));
        // Each case starts without a status file, so one with status 200 needs no entry of its
        // own.
        QFile::remove(QDir(env.peer.root()).filePath(QStringLiteral("status.txt")));
        QByteArray bytes(c.size, '\0');
        // Gives 7, 138, 13 and so on, which is not the start of a ZIP file. The 5120 bytes can
        // therefore pass size and signature and still fail at unpacking.
        for (int i = 0; i < c.size; ++i)
            bytes[i] = char((i * 131 + 7) % 256);
        const QString local = env.root() + QStringLiteral("/client.zip");
        ASSERT_TRUE(WriteFileBytes(local, bytes));
        // The signature is valid in every case, so a refusal cannot stem from it.
        ASSERT_TRUE(env.key.sign(local, local + QStringLiteral(".sig")));
        ASSERT_TRUE(env.peer.put(QStringLiteral("client.zip"), bytes));
        ASSERT_TRUE(env.peer.put(QStringLiteral("client.zip.sig"), FileBytes(local + QStringLiteral(".sig"))));
        if (c.status != 200) {
            ASSERT_TRUE(env.peer.setStatus(QStringLiteral("/client.zip"), c.status));
        }
        bool result = true;
        const auto u = runUpdate(result);
        EXPECT_FALSE(result) << c.size << " " << c.status;
        EXPECT_EQ(u->LastError, c.error) << c.size << " " << c.status;
        EXPECT_EQ(logRow(), QStringLiteral("1|0|10.2.3.4||7|1")) << c.size;   // waiting for a later attempt
        EXPECT_EQ(FileBytes(installed(QStringLiteral("vantrel"))), oldProgram);
        EXPECT_FALSE(QFileInfo::exists(QDir(env.src()).filePath(QStringLiteral("vantrel"))));
    }
}

TEST_F(ProgramUpdateDbTest, AnArchiveWithoutTheKeysSignatureIsNotUnpacked)
{
    QDir().mkpath(env.root() + QStringLiteral("/other"));
    // The second key gets a folder of its own, apart from the one the environment signs with.
    const SigningKey other(env.root() + QStringLiteral("/other"));
    ASSERT_TRUE(other.ok());
    enum Fault { OtherKey, NoSignature, SignatureOfOtherBytes };
    for (Fault fault : {OtherKey, NoSignature, SignatureOfOtherBytes}) {
        exec(QStringLiteral("delete from updatelog"));
        ASSERT_TRUE(env.putSignedArchive(QStringLiteral("client.zip"), program(5)));
        const QString local = env.root() + QStringLiteral("/client.zip");
        if (fault == OtherKey) {
            // Overwrites the valid signature beside the archive with one by the other key; the
            // archive on the peer stays the same.
            ASSERT_TRUE(other.sign(local, local + QStringLiteral(".sig")));
            ASSERT_TRUE(env.peer.put(QStringLiteral("client.zip.sig"), FileBytes(local + QStringLiteral(".sig"))));
        } else if (fault == NoSignature) {
            ASSERT_TRUE(QFile::remove(QDir(env.peer.root()).filePath(QStringLiteral("client.zip.sig"))));
        } else {
            // client.zip is signed with build 6, then its bytes on the peer are swapped for those
            // of build 5. The signature left there is by the right key, but for another archive.
            ASSERT_TRUE(env.putSignedArchive(QStringLiteral("client.zip"), program(6)));
            ASSERT_TRUE(env.putSignedArchive(QStringLiteral("other.zip"), program(5)));
            ASSERT_TRUE(env.peer.put(QStringLiteral("client.zip"), FileBytes(env.root() + QStringLiteral("/other.zip"))));
        }
        bool result = true;
        const auto u = runUpdate(result);
        EXPECT_FALSE(result) << fault;
        EXPECT_EQ(u->LastError, ueSourceFileNotSigned) << fault;
        // An empty source folder shows that the signature is tested before anything is unpacked.
        EXPECT_EQ(QDir(env.src()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList()) << fault;
        EXPECT_EQ(FileBytes(installed(QStringLiteral("vantrel"))), oldProgram);
        EXPECT_EQ(logRow(), QStringLiteral("1|0|10.2.3.4||7|1"));
    }
}

TEST_F(ProgramUpdateDbTest, AnEntryOutsideTheFolderStopsTheUnpacking)
{
    QList<ZipEntry> entries = program(5);
    // Placed between two ordinary entries, so the empty source folder below also shows that the
    // entry before it was not left behind.
    entries.insert(1, {QStringLiteral("../x"), "ausserhalb"});
    ASSERT_TRUE(env.putSignedArchive(QStringLiteral("client.zip"), entries));
    bool result = true;
    const auto u = runUpdate(result);
    EXPECT_FALSE(result);
    EXPECT_EQ(u->LastError, ueUnpackError);
    EXPECT_FALSE(QFileInfo::exists(env.root() + QStringLiteral("/x")));
    EXPECT_EQ(QDir(env.src()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    EXPECT_EQ(FileBytes(installed(QStringLiteral("vantrel"))), oldProgram);
    EXPECT_TRUE(notifier->texts().join(u'\n').contains(QStringLiteral("Fehler beim Entpacken der Client-Updatedateien")));
}

TEST_F(ProgramUpdateDbTest, TheSameVersionAndTimeStopsBeforeAnyoneIsAskedToLeave)
{
    // With nobody logged in there would be no one to notify, and the empty messaging table would
    // prove nothing.
    exec(QStringLiteral("update users set isloggedin = 1 where user_nr = ?"), {kColleague});
    ASSERT_TRUE(env.putSignedArchive(QStringLiteral("client.zip"), program(4, kInstalledAt)));
    bool result = true;
    const auto u = runUpdate(result);
    EXPECT_FALSE(result);
    EXPECT_EQ(u->LastError, ueNoNewerClientVersionFound);
    EXPECT_EQ(count(QStringLiteral("select count(*) from messaging")), 0);
    // The same text does appear when a newer archive is installed with one user logged in, as
    // LoggedInUsersAreToldAndAwaited shows.
    EXPECT_FALSE(tasks.contains(QStringLiteral("Benachrichtige 1 Clients")));
    EXPECT_EQ(FileBytes(installed(QStringLiteral("vantrel"))), oldProgram);
    EXPECT_EQ(logRow(), QStringLiteral("1|0|10.2.3.4||7|1"));
}

TEST_F(ProgramUpdateDbTest, ASignedNewerArchiveReplacesTheProgram)
{
    ASSERT_TRUE(env.putSignedArchive(QStringLiteral("client.zip"), program(5)));
    bool result = false;
    const auto u = runUpdate(result);
    EXPECT_TRUE(result) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(u->LastError, ueNone);
    EXPECT_EQ(FileBytes(installed(QStringLiteral("vantrel"))), ElfWithVersionNote(10, 2, 3, 5, 0, 6000));
    EXPECT_EQ(FileBytes(installed(QStringLiteral("vantrel.en"))), QByteArray("neue Sprachdatei"));
    EXPECT_EQ(setAsideCopies(), QStringList());
    // After success the row is no longer active and holds the new version; after a failure it
    // stays at active 1.
    EXPECT_EQ(logRow(), QStringLiteral("0|0|10.2.3.4|10.2.3.5|7|1"));
    EXPECT_EQ(count(QStringLiteral("select oldpatchlevel from updatelog")), 94);
    EXPECT_TRUE(u->updatelog_nr.isEmpty());
    EXPECT_FALSE(u->IsRunning());
}

TEST_F(ProgramUpdateDbTest, LoggedInUsersAreToldAndAwaited)
{
    exec(QStringLiteral("update users set isloggedin = 1 where user_nr = ?"), {kColleague});
    ASSERT_TRUE(env.putSignedArchive(QStringLiteral("client.zip"), program(5)));
    QStringList waitingFor;
    onProgress = [&](TKLUpdateProgressInfo &p) {
        // The same step is also reported without names; those calls are passed over.
        if (p.sTask == u"Warte auf Logout der Clients" && !p.sTaskSub.trimmed().isEmpty()) {
            waitingFor << p.sTaskSub;
            // The file is still the old one while users are awaited.
            EXPECT_EQ(FileBytes(installed(QStringLiteral("vantrel"))), oldProgram);
            // The logout takes place inside the callback, while the updater is waiting. That one
            // entry in waitingFor is all the test expects shows that the names are not reported
            // again afterwards.
            exec(QStringLiteral("update users set isloggedin = 0 where user_nr = ?"), {kColleague});
        }
    };
    bool result = false;
    const auto u = runUpdate(result);
    EXPECT_TRUE(result) << notifier->texts().join(u'\n').toStdString();
    EXPECT_TRUE(tasks.contains(QStringLiteral("Benachrichtige 1 Clients")));
    EXPECT_EQ(waitingFor, QStringList{QStringLiteral("1. Max Muster")});
    auto q = KLDBOpenSQL(QStringLiteral("select command, user_nr from messaging"), false, main, true);
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("command")).AsInteger(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("user_nr")).AsString(), kColleague);
    // Reading on to the end proves that there was exactly one message, and that it went to the
    // colleague.
    q->Next();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(FileBytes(installed(QStringLiteral("vantrel"))), ElfWithVersionNote(10, 2, 3, 5, 0, 6000));
}

TEST_F(ProgramUpdateDbTest, ASecondCopyThatFailsLeavesTheFirstFileNewAndTheSecondOld)
{
    ASSERT_TRUE(env.putSignedArchive(QStringLiteral("client.zip"), program(5)));
    // Once the archive is unpacked, the new language file cannot be read as a file.
    onProgress = [this](TKLUpdateProgressInfo &p) {
        // This step comes after unpacking and before copying. A folder put in place of the
        // unpacked language file makes its copy fail after the program has already been replaced.
        if (p.sTask == u"Prüfe Programmversion") {
            const QString fresh = QDir(env.src()).filePath(QStringLiteral("vantrel.en"));
            QFile::remove(fresh);
            QDir().mkpath(fresh);
        }
    };
    bool result = true;
    const auto u = runUpdate(result);
    EXPECT_FALSE(result);
    EXPECT_EQ(u->LastError, ueFileCopyError);
    // The file already replaced is not taken back; the one whose copy failed keeps its old content
    // under its old name.
    EXPECT_EQ(FileBytes(installed(QStringLiteral("vantrel"))), ElfWithVersionNote(10, 2, 3, 5, 0, 6000));
    EXPECT_EQ(FileBytes(installed(QStringLiteral("vantrel.en"))), QByteArray("alte Sprachdatei"));
    EXPECT_EQ(setAsideCopies(), QStringList());
    // Unlike after a failed download, the new version is filled in, since it was read before the
    // copying began. The row stays active.
    EXPECT_EQ(logRow(), QStringLiteral("1|0|10.2.3.4|10.2.3.5|7|1"));
    EXPECT_TRUE(notifier->texts().join(u'\n').contains(QStringLiteral("Fehler beim Kopieren der Datei")));
}

} // namespace
