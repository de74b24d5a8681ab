// The updater without a database: the page's META tags, the check against
// an HTTPS peer (versions, modes, status codes, the request itself), the
// signature and archive checks and the replacement of program files.
#include "klupdate.h"
#include "kl_updatetestenv.h"

#include "kl_clock.h"
#include "kl_unprivileged.h"
#include "sysinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kl;
using namespace kl::test;

namespace {

// Tests the updater from the inside out: the page parser on plain text, the whole check over
// HTTPS, then signature, unpacking and file replacement as single functions. The parser tests turn
// page bytes into text with this helper, while the check decodes them itself. UpdateCheck::check
// offers a page, writes an installed program and runs CheckUpdate, so its callers just compare the
// updater's fields. Peer settings such as a status last for the whole test, across repeated calls
// of check.
QString fromLatin1(const QByteArray &bytes) { return QString::fromLatin1(bytes); }

// ---------------------------------------------------------------- the page

TEST(UpdatePage, LineEndsOfLfCrLfAndCrParseAlike)
{
    UpdatePage page;
    page.isbeta = QStringLiteral("1");
    page.client = QStringLiteral("https://example.invalid/client.zip");
    for (const char *eol : {"\n", "\r\n", "\r"}) {
        // A new info for each line end; values left from the round before would hide a tag that
        // was not found.
        TKLUpdateInfo info;
        KLParseUpdateInfo(fromLatin1(page.html(QString::fromLatin1(eol))), info);
        EXPECT_EQ(info.appname, QStringLiteral("Vantrel")) << eol;
        // Values not set above, like this version, are the defaults of UpdatePage, which later
        // tests count on as well.
        EXPECT_EQ(info.newversion, QStringLiteral("10.2.3.5"));
        EXPECT_EQ(info.newdate, EncodeDate(2026, 3, 5));
        EXPECT_EQ(info.newpl, 94);
        EXPECT_TRUE(info.isbeta);
        EXPECT_EQ(info.downloadlinkclient, QStringLiteral("https://example.invalid/client.zip"));
        EXPECT_EQ(info.releasenoteslink, QStringLiteral("https://www.vantrel.de/releasenotes/10.2.3.5"));
    }
}

TEST(UpdatePage, TagsAsTheyAreWritten)
{
    const struct {
        const char *line;
        const char *version;   // what dfs-version reads afterwards
    } cases[] = {
        {R"(<meta http-equiv="dfs-version" CONTENT="10.2.3.5">)", "10.2.3.5"},        // keyword in any case
        {R"(<META HTTP-EQUIV="dfs-version" content="10.2.3.5">)", ""},                // value keyword only in capitals
        {R"(<META HTTP-EQUIV="DFS-VERSION" CONTENT="10.2.3.5">)", ""},                // tag names compared exactly
        {R"(<META HTTP-EQUIV="dfs-version" CONTENT="10.2.3.5)", ""},                  // no closing quote
        {R"(<META HTTP-EQUIV="dfs-version" CONTENT="1"><META HTTP-EQUIV="dfs-name" CONTENT="x">)", "1"},
    };
    // Each line is parsed alone into an empty info, so an empty version means that the tag was
    // passed over and not that an earlier value was cleared.
    for (const auto &c : cases) {
        TKLUpdateInfo info;
        KLParseUpdateInfo(QString::fromLatin1(c.line), info);
        EXPECT_EQ(info.newversion, QString::fromLatin1(c.version)) << c.line;
        // This matters for the last case, whose line does hold a dfs-name tag: the version is read
        // as 1 and the name stays empty.
        EXPECT_TRUE(info.appname.isEmpty()) << c.line;   // the second tag of a line is not read
    }
}

TEST(UpdatePage, OnlyTheNumberOneMarksABeta)
{
    // The value is compared as a flag with a single valid form: neither the word true nor another
    // number such as 2 turns it on.
    const struct {
        const char *value;
        bool beta;
    } cases[] = {{"1", true}, {"true", false}, {"0", false}, {"2", false}, {"", false}};
    for (const auto &c : cases) {
        UpdatePage page;
        page.isbeta = QString::fromLatin1(c.value);
        TKLUpdateInfo info;
        KLParseUpdateInfo(fromLatin1(page.html()), info);
        EXPECT_EQ(info.isbeta, c.beta) << c.value;
    }
}

TEST(UpdatePage, AnUnreadableVersionDateRaisesItsOwnError)
{
    UpdatePage page;
    // Day 32 and month 13 have the right form but name no day. The parser throws instead of
    // leaving the date empty, and with a type of its own that a caller can catch apart from
    // others.
    page.date = QStringLiteral("32.13.2026");
    TKLUpdateInfo info;
    EXPECT_THROW(KLParseUpdateInfo(fromLatin1(page.html()), info), EKLUpdateInfoDateError);
}

// ---------------------------------------------------------------- the check

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(env.ok()) << env.error().toStdString(); }

    // Installs "vantrel" of that version, offers the page and checks.
    std::unique_ptr<TKLUpdater> check(const QString &installed, const UpdatePage &page,
                                      TKLCheckUpdateMode mode = cumDefault)
    {
        // Page and program file must be in place before CheckUpdate, which compares the two. Being
        // non-void, this function can use EXPECT but not ASSERT.
        EXPECT_TRUE(env.peer.put(QStringLiteral("page.html"), page.html()));
        // value() gives an empty text for a missing part and toInt turns that into 0, so a short
        // version is filled up with zeros.
        const QStringList parts = installed.split(u'.');
        EXPECT_TRUE(WriteElfWithVersionNote(QDir(env.inst()).filePath(QStringLiteral("vantrel")), parts.value(0).toInt(),
                                            parts.value(1).toInt(), parts.value(2).toInt(), parts.value(3).toInt()));
        auto updater = std::make_unique<TKLUpdater>();
        // Without a database there is no update log, so mode and target folder are set by hand
        // here.
        updater->SetDoNotUseDatabase(true);
        updater->ShowWaitCursor = false;
        updater->CheckUpdateMode = mode;
        updater->DestPath = env.inst();
        // The return value is 0 even when the check fails, as the tests with status 404 or a
        // foreign product name go through here too. Callers have to look at LastError.
        EXPECT_EQ(updater->CheckUpdate(), 0);
        return updater;
    }

    UpdateEnv env;
};

TEST_F(UpdateCheck, ComparesTheOfferedWithTheInstalledVersion)
{
    const struct {
        const char *offered, *installed;
        TKLCheckUpdateMode mode;
        bool newer;
    } cases[] = {
        {"10.2.0.0", "10.1.9.9", cumDefault, true},
        {"10.2.3.5", "10.2.3.4", cumDefault, true},
        {"10.2.3.5", "10.2.3.4", cumMainRevisionOnly, false},
        {"10.2.4.0", "10.2.3.9", cumMainRevisionOnly, true},
        {"10.2.3", "10.2.3.0", cumDefault, false},
        {"10.2.3.4", "10.2.3.5", cumDefault, false},
    };
    for (const auto &c : cases) {
        UpdatePage page;
        page.version = QString::fromLatin1(c.offered);
        const auto u = check(QString::fromLatin1(c.installed), page, c.mode);
        // The old version is read back from the program file that check has written, with all four
        // parts.
        EXPECT_EQ(u->updateinfo.oldversion, QString::fromLatin1(c.installed));
        EXPECT_EQ(u->LastError, ueNone) << c.offered;
        EXPECT_EQ(u->updateinfo.UpdateAvailable, c.newer) << c.offered << " / " << c.installed;
    }
}

TEST_F(UpdateCheck, AsksOnceWithItsUserAgentAndNoCachedCopy)
{
    const auto u = check(QStringLiteral("10.2.3.4"), UpdatePage());
    EXPECT_TRUE(u->DownloadOfUpdateInfoOK);
    const QStringList requests = env.peer.requests();
    // Exactly one request: the check fetches the page and does not touch the archive.
    ASSERT_EQ(requests.size(), 1);
    // The recorded line holds the request, the user agent and, after the bar, the cache header.
    // The user count is 0 in this run without a database.
    EXPECT_EQ(requests.first(), QStringLiteral("GET /page.html?language=de&usercount=0 InetURL:/1.0|no-cache"));
}

TEST_F(UpdateCheck, ThePageIsReadAsWindows1252)
{
    UpdatePage page;
    page.releasenotes = QStringLiteral("https://x/\u00e4");
    QByteArray bytes = page.html();
    // Makes sure the page is written with one byte for the letter; in UTF-8 there would be two and
    // the replacement below would find nothing.
    ASSERT_TRUE(bytes.contains("https://x/\xe4\""));
    // The letter has the same byte in Latin-1 and Windows-1252, so it cannot tell them apart. Byte
    // 80 can: it is the euro sign in Windows-1252 and a control character in Latin-1.
    bytes.replace(QByteArray("https://x/\xe4"), QByteArray("https://x/\xe4\x80"));   // "ä€" in Windows-1252
    ASSERT_TRUE(env.peer.put(QStringLiteral("page.html"), bytes));
    QString text;
    // Fetches the page directly, since the test is about the decoded text; the return value is the
    // HTTP status.
    ASSERT_EQ(KLUpdateFetchPage(env.peer.url(QStringLiteral("page.html")), text), 200);
    TKLUpdateInfo info;
    KLParseUpdateInfo(text, info);
    EXPECT_EQ(info.releasenoteslink, QStringLiteral("https://x/\u00e4\u20ac"));
}

TEST_F(UpdateCheck, OnlyAnAnswerWithStatus200Counts)
{
    // Apart from two errors the list has a success without content and a redirect, so neither a
    // 2xx nor a 3xx code is enough.
    for (int status : {404, 500, 204, 301}) {
        // check puts the page on the peer anew each time but leaves the status alone, so the one
        // set here holds for its request.
        ASSERT_TRUE(env.peer.setStatus(QStringLiteral("/page.html"), status));
        const auto u = check(QStringLiteral("10.2.3.4"), UpdatePage());
        EXPECT_EQ(u->LastError, ueUpdateURLNotFound) << status;
        EXPECT_FALSE(u->DownloadOfUpdateInfoOK);
        EXPECT_FALSE(u->updateinfo.UpdateAvailable);
        // A failed page request also leaves the bit for the internet connection unset.
        EXPECT_EQ(u->RequirementsAvailable & KLRequirement(urInternetConnection), 0u);
        EXPECT_EQ(u->GetErrorText(u->LastError), QStringLiteral("Updateinformationen nicht im Internet gefunden."));
    }
}

TEST_F(UpdateCheck, APageOfAnotherProductIsInvalid)
{
    // A missing name counts as a foreign one: the empty value is refused just like another
    // product's.
    for (const char *name : {"Other", ""}) {
        UpdatePage page;
        page.name = QString::fromLatin1(name);
        const auto u = check(QStringLiteral("10.2.3.4"), page);
        EXPECT_EQ(u->LastError, ueInvalidUpdateInfo) << name;
        // The name is judged after the whole page has been parsed, so a filled newversion does not
        // mean that the page was accepted. LastError decides.
        EXPECT_EQ(u->updateinfo.newversion, QStringLiteral("10.2.3.5"));   // the tags are still read
    }
}

TEST_F(UpdateCheck, AnUnreadableVersionDateEndsTheCheckAfterItsClosingSteps)
{
    UpdatePage page;
    page.date = QStringLiteral("xx.03.2026");
    ASSERT_TRUE(env.peer.put(QStringLiteral("page.html"), page.html()));
    TKLUpdater u;
    u.SetDoNotUseDatabase(true);
    u.ShowWaitCursor = false;
    u.DestPath = env.inst();
    QList<TKLWaitmode> waits;
    // check cannot be used here: the handler has to be connected before CheckUpdate runs, and the
    // exception would leave no updater to return.
    u.OnWaiting = [&waits](TKLUpdater *, TKLWaitmode mode) { waits << mode; };
    EXPECT_THROW(u.CheckUpdate(), EKLUpdateInfoDateError);
    // wmStop arrives although the check ends by an exception, so a waiting display that was
    // started is also ended.
    EXPECT_EQ(waits, (QList<TKLWaitmode>{wmStart, wmStop}));
}

TEST_F(UpdateCheck, TheBetaModeTakesTheBetaPage)
{
    UpdatePage beta;
    beta.version = QStringLiteral("10.3.0.1");
    beta.isbeta = QStringLiteral("1");
    ASSERT_TRUE(env.peer.put(QStringLiteral("beta.html"), beta.html()));
    const auto u = check(QStringLiteral("10.2.3.4"), UpdatePage(), cumBetaOnly);
    EXPECT_EQ(u->updateinfo.newversion, QStringLiteral("10.3.0.1"));
    EXPECT_TRUE(u->updateinfo.isbeta);
}

TEST(UpdateErrors, Texts)
{
    // No error has an empty text, so a caller can show the result without asking first. The
    // function is static and needs no updater.
    EXPECT_EQ(TKLUpdater::ErrorText(ueNone, cuaDesktop), QString());
    EXPECT_EQ(TKLUpdater::ErrorText(ueSourceFileNotSigned, cuaDesktop), QStringLiteral("Quelldatei nicht signiert."));
    EXPECT_EQ(TKLUpdater::ErrorText(ueNoNewerClientVersionFound, cuaDesktop),
              QStringLiteral("Das Client-Updatearchiv enthält keine neuere Version der Programmdatei \"vantrel\""));
    EXPECT_EQ(TKLUpdater::ErrorText(uePatchlevelHasToBeAtLeastPl82, cuaDesktop),
              QStringLiteral("Der vorhandene Datenbankpatchlevel für ein automatisches Update muss mindestens PL82 sein."));
}

// ---------------------------------------------------------------- signatures and archives

class UpdateFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(key.ok()); }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Must stay above key: members are built in the order of their declaration, and key takes its
    // folder from dir.
    QTemporaryDir dir;
    SigningKey key{dir.path()};
};

TEST_F(UpdateFiles, OnlyTheKeysSignatureOfTheseBytesIsValid)
{
    ASSERT_TRUE(WriteFileBytes(path(QStringLiteral("a.zip")), QByteArray(6000, 'a')));
    ASSERT_TRUE(key.sign(path(QStringLiteral("a.zip")), path(QStringLiteral("a.sig"))));
    const QByteArray signature = FileBytes(path(QStringLiteral("a.sig")));
    EXPECT_TRUE(KLVerifyFileSignature(path(QStringLiteral("a.zip")), signature, key.publicKey()));
    // The same key given as its 32 raw bytes.
    const QByteArray raw = QByteArray::fromBase64(key.publicKey().toLatin1()).right(32);
    EXPECT_TRUE(KLVerifyFileSignature(path(QStringLiteral("a.zip")), signature, QString::fromLatin1(raw.toBase64())));

    QDir().mkpath(path(QStringLiteral("other")));
    const SigningKey other(path(QStringLiteral("other")));
    ASSERT_TRUE(other.ok());
    EXPECT_FALSE(KLVerifyFileSignature(path(QStringLiteral("a.zip")), signature, other.publicKey()));
    // A signature cut to 63 bytes and a text that is no key both give false rather than an
    // exception.
    EXPECT_FALSE(KLVerifyFileSignature(path(QStringLiteral("a.zip")), signature.left(63), key.publicKey()));
    EXPECT_FALSE(KLVerifyFileSignature(path(QStringLiteral("a.zip")), signature, QStringLiteral("kein Schlüssel")));
    // Same length, other content. This comes last because it overwrites the file that the checks
    // above need in its signed form.
    ASSERT_TRUE(WriteFileBytes(path(QStringLiteral("a.zip")), QByteArray(6000, 'b')));
    EXPECT_FALSE(KLVerifyFileSignature(path(QStringLiteral("a.zip")), signature, key.publicKey()));
}

TEST_F(UpdateFiles, ArchivesWithUnsafeEntriesUnpackNothing)
{
    // Covers several ways out of the folder. "sub/../../x" goes down one level and up two, so it
    // ends beside the folder although it does not begin with dots. The two names with backslashes
    // are refused even though Linux treats that character as part of an ordinary name. The last
    // entry is a link whose target lies elsewhere.
    const struct {
        ZipEntry bad;
    } cases[] = {
        {{QStringLiteral("../x"), "x"}},
        {{QStringLiteral("sub/../../x"), "x"}},
        {{QStringLiteral("/tmp/x"), "x"}},
        {{QStringLiteral("C:\\x"), "x"}},
        {{QStringLiteral("..\\x"), "x"}},
        {{QStringLiteral("link"), "/etc/passwd", QDateTime(), true}},
    };
    for (const auto &c : cases) {
        QDir(path(QStringLiteral("out"))).removeRecursively();
        // Unpacking goes into a folder one level down, so that an entry climbing one level would
        // land in out, where the test can see it.
        QDir().mkpath(path(QStringLiteral("out/deep")));
        // The bad entry stands between two good ones. An empty folder afterwards means that the
        // good entry before it was not written either.
        ASSERT_TRUE(WriteZip(path(QStringLiteral("bad.zip")),
                             {{QStringLiteral("vantrel"), "new"}, c.bad, {QStringLiteral("vantrel.en"), "en"}}));
        QString error;
        EXPECT_FALSE(KLExtractUpdateArchive(path(QStringLiteral("bad.zip")), path(QStringLiteral("out/deep")), error))
            << c.bad.name.toStdString();
        EXPECT_FALSE(error.isEmpty());
        // QDir::System is needed to list links whose target does not exist; without it such a
        // leftover would go unseen.
        EXPECT_EQ(QDir(path(QStringLiteral("out/deep"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
                  QStringList());
        EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
                  QStringList{QStringLiteral("deep")});
    }
}

TEST_F(UpdateFiles, PlainEntriesUnpackWithTheirTimes)
{
    // Full, even seconds, because the classic time field of a ZIP entry counts in steps of two
    // seconds.
    const QDateTime when(QDate(2026, 3, 5), QTime(10, 0, 0));
    ASSERT_TRUE(WriteZip(path(QStringLiteral("good.zip")),
                         {{QStringLiteral("vantrel"), "new", when}, {QStringLiteral("lang/"), ""},
                          {QStringLiteral("lang/vantrel.en"), "en", when}}));
    QString error;
    // The target folder does not exist beforehand; unpacking creates it, along with the lang
    // folder given as an entry of its own.
    ASSERT_TRUE(KLExtractUpdateArchive(path(QStringLiteral("good.zip")), path(QStringLiteral("out")), error))
        << error.toStdString();
    EXPECT_EQ(FileBytes(path(QStringLiteral("out/vantrel"))), QByteArray("new"));
    EXPECT_EQ(FileBytes(path(QStringLiteral("out/lang/vantrel.en"))), QByteArray("en"));
    EXPECT_EQ(QFileInfo(path(QStringLiteral("out/vantrel"))).lastModified(), when);
}

// ---------------------------------------------------------------- replacing files

// The installed folder cannot be changed by the user the run has: the file
// cannot be set aside, which is no busy error, so nothing is retried and
// nothing changes.
TEST_F(UpdateFiles, AFileThatMayNotBeRenamedEndsTheRunAtOnce)
{
    const QString dest = path(QStringLiteral("inst"));
    const QString fresh = path(QStringLiteral("new"));
    QDir().mkpath(dest);
    QDir().mkpath(fresh);
    ASSERT_TRUE(WriteFileBytes(dest + QStringLiteral("/vantrel"), "old"));
    ASSERT_TRUE(WriteFileBytes(fresh + QStringLiteral("/vantrel"), "new"));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(fresh).constData(), 0755);
    ::chmod(QFile::encodeName(fresh + QStringLiteral("/vantrel")).constData(), 0644);
    ::chmod(QFile::encodeName(dest).constData(), 0555);   // no new names in it, not for its owner either

    // Root may write despite the 0555 mode, so the replacement has to run without those rights.
    // The checks inside answer by number instead of EXPECT: 1 for the outcome, 2 for a wait that
    // took place, 3 for a missing error text and 0 when all held.
    const int code = RunUnprivileged([&] {
        int waits = 0;
        // The waiting function counts its calls instead of waiting. A single retry would already
        // show up as a count above 0.
        const TKLReplaceReport report = KLReplaceProgramFiles({fresh + QStringLiteral("/vantrel")}, dest, {},
                                                              [&waits](int) { ++waits; });
        if (report.outcome != TKLReplaceOutcome::Failed)
            return 1;
        if (waits != 0)
            return 2;
        if (report.errorText.isEmpty())
            return 3;
        return 0;
    });
    ::chmod(QFile::encodeName(dest).constData(), 0755);
    // By now the folder can be written again, which the temporary directory needs to remove itself
    // at the end.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(FileBytes(dest + QStringLiteral("/vantrel")), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("/vantrel_")));
}

TEST_F(UpdateFiles, ACopyThatFailsGivesTheFilesNotReplacedTheirNamesBack)
{
    const QString dest = path(QStringLiteral("inst"));
    const QString fresh = path(QStringLiteral("new"));
    QDir().mkpath(dest);
    QDir().mkpath(fresh + QStringLiteral("/b"));   // a folder where the second file should be: its copy fails
    ASSERT_TRUE(WriteFileBytes(dest + QStringLiteral("/a"), "old a"));
    ASSERT_TRUE(WriteFileBytes(dest + QStringLiteral("/b"), "old b"));
    ASSERT_TRUE(WriteFileBytes(dest + QStringLiteral("/c"), "old c"));
    ASSERT_TRUE(WriteFileBytes(fresh + QStringLiteral("/a"), "new a"));
    ASSERT_TRUE(WriteFileBytes(fresh + QStringLiteral("/c"), "new c"));
    // Records each call as step:index/count, so that the order of the work can be compared as a
    // whole.
    QStringList steps;
    const TKLReplaceReport report = KLReplaceProgramFiles(
        {fresh + QStringLiteral("/a"), fresh + QStringLiteral("/b"), fresh + QStringLiteral("/c")}, dest,
        [&steps](int step, int index, int count, const QString &) {
            steps << QStringLiteral("%1:%2/%3").arg(step).arg(index).arg(count);
            return true;
        },
        [](int) {});
    EXPECT_EQ(report.outcome, TKLReplaceOutcome::Failed);
    // The report names the source file whose copy failed, not the installed one.
    EXPECT_EQ(report.file, fresh + QStringLiteral("/b"));
    // There is no way back for a file already replaced: a stays new, while b and c, whose turn had
    // not been completed, have their old content again.
    EXPECT_EQ(FileBytes(dest + QStringLiteral("/a")), QByteArray("new a"));
    EXPECT_EQ(FileBytes(dest + QStringLiteral("/b")), QByteArray("old b"));
    EXPECT_EQ(FileBytes(dest + QStringLiteral("/c")), QByteArray("old c"));
    // Exactly three names also rules out leftovers with an underscore at the end.
    EXPECT_EQ(QDir(dest).entryList(QDir::Files), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // Step 13 runs through all three files before step 14 begins with the first. Step 14 ends at
    // 2/3, since the copy of b fails there and c is not tried.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("13:1/3"), QStringLiteral("13:2/3"), QStringLiteral("13:3/3"),
                                  QStringLiteral("14:1/3"), QStringLiteral("14:2/3")}));
}

} // namespace
