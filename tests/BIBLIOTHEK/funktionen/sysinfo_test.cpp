// User, machine and folder queries, the program INI, version texts, the proxy
// list and the process probes.
#include "sysinfo.h"
#include "funktionen_testtext.h"

#include "kl_elfnote.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kl_registry.h"
#include "kl_testenv.h"
#include "kl_unprivileged.h"
#include "kl_version.h"
#include "textformat.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kl;
using kl::test::show;
using kl::test::ScopedEnv;
using kl::test::TestHome;

namespace {

// Creates the missing parent folders first, so a test can name a file in a folder that does not
// exist yet. ASSERT_TRUE needs a void function and leaves only this one: the calling test is
// marked as failed but runs on.
void touch(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << show(path);
    f.write(content);
}

// Uses lstat, so a symbolic link reports its own mode and not that of its target. A path that
// cannot be read gives 0, which fails any comparison with 0700. The mask 07777 also keeps the
// set-id and sticky bits, so a match with 0700 requires these to be clear too.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// ------------------------------------------------------------ user and machine

TEST(SysInfo, UserNameIsTheEffectiveUsersLoginName)
{
    // The effective user id counts here, not the real one. getpwuid returns storage it owns
    // itself, so pw is read and not freed.
    const passwd *pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(GetWindowsUserName(), QString::fromLocal8Bit(pw->pw_name));
}

TEST(SysInfo, ComputerIsTheHostNameUpToTheFirstDot)
{
    // The buffer is zeroed and one byte is withheld from gethostname, so the text is terminated
    // even if the name fills the rest.
    char buf[256] = {};
    ASSERT_EQ(::gethostname(buf, sizeof(buf) - 1), 0);
    const QString host = QString::fromLocal8Bit(buf);
    const QString computer = GetComputer();
    EXPECT_FALSE(computer.isEmpty());
    EXPECT_FALSE(computer.contains(u'.')) << show(computer);
    // section(u'.', 0, 0) returns the whole text when there is no dot: "pc1.example.org" and "pc1"
    // both give "pc1".
    EXPECT_EQ(computer, host.section(u'.', 0, 0));
}

TEST(SysInfo, DomainIsEmptyUnlessConfigured)
{
    {
        // std::nullopt stands for a variable that is not set. The block ends this override before
        // the next one begins, so the two do not overlap.
        ScopedEnv unset("KL_DOMAIN_NAME", std::nullopt);
        EXPECT_EQ(GetJoinedDomainName(), QString());
    }
    // Blanks around the configured name are dropped, so " CORP " has to arrive as "CORP".
    ScopedEnv set("KL_DOMAIN_NAME", QStringLiteral(" CORP "));
    EXPECT_EQ(GetJoinedDomainName(), QStringLiteral("CORP"));
}

// ----------------------------------------------------------------- folders

TEST(SysInfo, FoldersFollowTheXdgFolders)
{
    // This test writes no user-dirs.dirs file, so the documents and desktop folders are expected
    // under their English default names in the home folder.
    TestHome home;
    EXPECT_EQ(GetLocalAppDataDir(), home.data());
    EXPECT_EQ(GetAppDataDir(), home.config());
    EXPECT_EQ(GetMyDocumentsDir(), home.home() + QStringLiteral("/Documents"));
    EXPECT_EQ(GetDesktopDir(), home.home() + QStringLiteral("/Desktop"));

    // A trailing separator in the variable does not reach the caller.
    ScopedEnv data("XDG_DATA_HOME", home.data() + QStringLiteral("/"));
    EXPECT_EQ(GetLocalAppDataDir(), home.data());
}

TEST(SysInfo, DocumentsFolderComesFromTheUserDirsFile)
{
    TestHome home;
    // The file lies in the configuration folder and gives both folders with a literal $HOME, which
    // has to be replaced: "$HOME/Dokumente" becomes the test home plus "/Dokumente".
    touch(home.config() + QStringLiteral("/user-dirs.dirs"),
          "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    EXPECT_EQ(GetMyDocumentsDir(), home.home() + QStringLiteral("/Dokumente"));
    EXPECT_EQ(GetDesktopDir(), home.home() + QStringLiteral("/Schreibtisch"));
}

TEST(SysInfo, AppDocumentsFolderIsCreated)
{
    TestHome home;
    // The folder is named after the program file without its suffix, so "kltool.bin" gives
    // "kltool". The program file itself is not created here, as only its path is needed.
    ScopedProgramFilePath program(home.root() + QStringLiteral("/bin/kltool.bin"));
    const QString expected = home.home() + QStringLiteral("/Documents/kltool");
    EXPECT_EQ(GetAppDocumentsDir(), expected);
    // The returned path alone would not be enough. Nothing in this test makes the folder, so the
    // query has to do it.
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

TEST(SysInfo, ProgramFilesFolder)
{
    {
        // Without the variable the answer is the fixed folder "/opt". The second half sets the
        // variable and expects its trailing slash to be removed.
        ScopedEnv unset("KL_PROGRAM_FILES_DIR", std::nullopt);
        EXPECT_EQ(GetProgramFilesDir(), QStringLiteral("/opt"));
    }
    ScopedEnv set("KL_PROGRAM_FILES_DIR", QStringLiteral("/srv/apps/"));
    EXPECT_EQ(GetProgramFilesDir(), QStringLiteral("/srv/apps"));
}

TEST(SysInfo, TempDirIsAPrivateFolderOfTheUser)
{
    TestHome home;
    // The user id is part of the name, so users sharing one temporary folder get different
    // subfolders: id 1000 gives "vantrel-1000/". The trailing slash belongs to the result.
    const QString expected =
        home.tmp() + QStringLiteral("/vantrel-") + QString::number(::geteuid()) + QStringLiteral("/");
    const QString temp = GetTempDir();
    EXPECT_EQ(temp, expected);
    EXPECT_TRUE(QFileInfo(temp).isDir());
    // chopped(1) takes off the trailing slash. With the slash, lstat in modeOf would follow a link
    // to the folder it points to, and the mode would be that of the target.
    EXPECT_EQ(modeOf(temp.chopped(1)), mode_t(0700));
    EXPECT_EQ(GetTempDir(), expected) << "the second call finds the same folder";

    // Our own folder with rights for others is narrowed again.
    ASSERT_EQ(::chmod(QFile::encodeName(temp.chopped(1)).constData(), 0777), 0);
    // The path is the same as before, but the call has to look at the folder's rights again. An
    // answer merely remembered from the first call would leave the mode at 0777.
    EXPECT_EQ(GetTempDir(), expected);
    EXPECT_EQ(modeOf(temp.chopped(1)), mode_t(0700));
}

TEST(SysInfo, TempDirRefusesAFolderItCannotTrust)
{
    TestHome home;
    // Kept without a trailing slash, because a link is created under exactly this name and the
    // replacement folder's name is built on it.
    const QString usual = home.tmp() + QStringLiteral("/vantrel-") + QString::number(::geteuid());
    // A symbolic link planted under the usual name is not followed.
    const QString elsewhere = home.root() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    ASSERT_TRUE(QFile::link(elsewhere, usual));
    const QString temp = GetTempDir();
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_NE(temp, usual + QStringLiteral("/"));
    // The replacement is a sibling whose name extends the usual one by "-" and more text, for
    // example "vantrel-1000-..." next to "vantrel-1000".
    EXPECT_TRUE(temp.startsWith(usual + QStringLiteral("-"))) << show(temp);
    // The slash has to go here as well, since the question is about the entry itself and not about
    // what it leads to.
    EXPECT_FALSE(QFileInfo(temp.chopped(1)).isSymLink());
    EXPECT_EQ(modeOf(temp.chopped(1)), mode_t(0700));
    EXPECT_EQ(GetTempDir(), temp) << "the replacement is kept for the process";
}

TEST(SysInfo, TempDirRefusesAFolderOfAnotherUser)
{
    // Changing the owner of a folder needs root, so for other users the test is skipped instead of
    // failing in its preparation.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can hand a folder to another user";
    TestHome home;
    // The id can be written out as 0, because the check above lets only root get this far.
    const QString usual = home.tmp() + QStringLiteral("/vantrel-0");
    QDir().mkpath(usual);
    // The mode is already the wanted 0700, which leaves the owner as the one reason to turn the
    // folder down. The owner has to be changed to an id other than 0 for that.
    ASSERT_EQ(::chmod(QFile::encodeName(usual).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(usual).constData(), 65534, 65534), 0);
    const QString temp = GetTempDir();
    EXPECT_TRUE(temp.startsWith(usual + QStringLiteral("-"))) << show(temp);
    EXPECT_EQ(modeOf(temp.chopped(1)), mode_t(0700));
}

// -------------------------------------------------------------- program INI

TEST(SysInfo, ProgramIniBesideTheProgramIsFoundInAnySpelling)
{
    TestHome home;
    const QString bin = home.root() + QStringLiteral("/bin");
    ScopedProgramFilePath program(bin + QStringLiteral("/KLService"));
    // The INI has the program's base name, compared without regard to case: "KLService" matches
    // "KLSERVICE.INI", and the path comes back in the spelling found on disk.
    touch(bin + QStringLiteral("/KLService"));
    touch(bin + QStringLiteral("/KLSERVICE.INI"));
    EXPECT_EQ(ProgramIniPath(false), bin + QStringLiteral("/KLSERVICE.INI"));
    // The lower-case name, which the Windows program uses, comes first.
    touch(bin + QStringLiteral("/klservice.ini"));
    EXPECT_EQ(ProgramIniPath(false), bin + QStringLiteral("/klservice.ini"));
}

TEST(SysInfo, ProgramIniWithoutFileBesideIsInTheLocalDataFolder)
{
    TestHome home;
    const QString bin = home.root() + QStringLiteral("/bin");
    // Only the last suffix is removed. "My.Tool.bin" becomes "My.Tool", and the inner dot survives
    // in the folder name and in the INI name.
    ScopedProgramFilePath program(bin + QStringLiteral("/My.Tool.bin"));
    touch(bin + QStringLiteral("/My.Tool.bin"));
    const QString folder = home.data() + QStringLiteral("/My.Tool");
    // With false the path is only worked out and the folder must not appear. With true the same
    // path comes back and its folder exists afterwards, ready for a write. The order matters:
    // after the second call the first could no longer be checked.
    EXPECT_EQ(ProgramIniPath(false), folder + QStringLiteral("/My.Tool.ini"));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(ProgramIniPath(true), folder + QStringLiteral("/My.Tool.ini"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(SysInfo, ProgramIniInAWriteProtectedFolderWithoutIniIsInTheLocalDataFolder)
{
    TestHome home;
    const QString bin = home.root() + QStringLiteral("/bin");
    ScopedProgramFilePath program(bin + QStringLiteral("/kl"));
    touch(bin + QStringLiteral("/kl"));
    // 0555 takes the write right from everyone, including the owner. The folder holds no INI
    // either, so the path has to move to the local data folder.
    ASSERT_EQ(::chmod(QFile::encodeName(bin).constData(), 0555), 0);
    // The path is stored and the write right given back before the expectation. A mismatch is then
    // reported with the folder already writable again, so that it can be removed.
    const QString path = ProgramIniPath(false);
    ::chmod(QFile::encodeName(bin).constData(), 0755);
    EXPECT_EQ(path, home.data() + QStringLiteral("/kl/kl.ini"));
}

TEST(SysInfo, ProgramIniBesideAProgramInAFolderWeCannotWriteIsNotUsed)
{
    TestHome home;
    const QString bin = home.root() + QStringLiteral("/bin");
    ScopedProgramFilePath program(bin + QStringLiteral("/kl"));
    touch(bin + QStringLiteral("/kl"));
    touch(bin + QStringLiteral("/kl.ini"));
    // The counterpart comes first: for the current user the INI beside the program is used. The
    // different answer further down therefore comes from the change of user and not from a wrong
    // setup.
    ASSERT_EQ(ProgramIniPath(false), bin + QStringLiteral("/kl.ini"));
    // An ordinary user who may read the program's folder but not write it (also
    // when the tests run as root: the check runs as such a user).
    for (const QString &folder : {home.root(), bin})
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    ::chmod(QFile::encodeName(bin + QStringLiteral("/kl.ini")).constData(), 0644);
    const QString expected = home.data() + QStringLiteral("/kl/kl.ini");
    // The lambda reports by number: 0 is the expected path, 1 means the INI was not readable and
    // the setup proves nothing, 2 means another path was returned. A failure thus shows its cause
    // in the compared value.
    EXPECT_EQ(test::RunUnprivileged([&] {
                  if (!QFileInfo(bin + QStringLiteral("/kl.ini")).isReadable())
                      return 1;   // the user must see the file it is not to use
                  return ProgramIniPath(false) == expected ? 0 : 2;
              }),
              0);
}

// ---------------------------------------------------------- Windows version

TEST(SysInfo, WindowsVersionAnswersAsACurrentDesktopSystem)
{
    // The answers have to agree with each other. Both "or later" checks hold, while each check for
    // one particular version fails, Windows 11 included, so callers take their general branch.
    EXPECT_EQ(WindowsVersionNumber(), 1000);
    EXPECT_TRUE(IsVistaOrLater());
    EXPECT_TRUE(IsXPOrLater());
    EXPECT_FALSE(IsWindows7());
    EXPECT_FALSE(IsWindowsXP());
    EXPECT_FALSE(IsWindows2000());
    EXPECT_FALSE(IsWindows2003());
    EXPECT_FALSE(IsWindowsNT4());
    EXPECT_FALSE(IsWindowsNT3());
    EXPECT_FALSE(IsWindows11());
}

// ----------------------------------------------------------- program version

TEST(SysInfo, VersionPartsAreFormatted)
{
    const struct {
        int major, minor, release, build, flags;
        bool buildWord, withFlags;
        const char *expected;
    } cases[] = {
        {10, 4, 2, 15, fvfDebug, true, true, "10.4.2 Build 015 [Debug]"},
        {10, 4, 2, 15, 0, false, true, "10.4.2.015"},
        {10, 4, 2, 15, fvfDebug, false, false, "10.4.2.015"},
        {10, 4, 2, 1234, 0, true, false, "10.4.2 Build 1234"},
        {10, 4, 2, 0, 0, true, false, "10.4.2"},
        {10, 4, 0, 0, 0, true, false, "10.4"},
        {1, 0, 0, 0, 0, false, false, "1.0"},
        {1, 0, 0, 0, fvfPrerelease, false, true, "1.0 [Prerelease]"},
        {2, 1, 0, 7, fvfDebug | fvfPrerelease, false, true, "2.1.0.007 [Debug, Prerelease]"},
        {0, 0, 0, 0, 0, true, true, "0.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatVersionParts(c.major, c.minor, c.release, c.build, c.flags, c.buildWord,
                                     c.withFlags),
                  QString::fromLatin1(c.expected))
            << c.expected;
}

TEST(SysInfo, ProgramVersionComesFromTheBuild)
{
    // All five start at -1, so a value the call did not fill in would show in the comparisons with
    // the build's constants.
    int major = -1, minor = -1, release = -1, build = -1, flags = -1;
    ASSERT_TRUE(GetFileVersionParts(ProgramFilePath(), major, minor, release, build, flags));
    EXPECT_EQ(major, KL_VERSION_MAJOR);
    EXPECT_EQ(minor, KL_VERSION_MINOR);
    EXPECT_EQ(release, KL_VERSION_RELEASE);
    EXPECT_EQ(build, KL_VERSION_BUILD);
    EXPECT_EQ(flags, KL_VERSION_FLAGS);

    // The expected text is made from the build's constants, so the test needs no change when the
    // version is raised. Below, an empty file name stands for the running program.
    const QString text = FormatVersionParts(KL_VERSION_MAJOR, KL_VERSION_MINOR, KL_VERSION_RELEASE,
                                            KL_VERSION_BUILD, KL_VERSION_FLAGS, false, false);
    EXPECT_EQ(FileVersionText(QString(), false, false), text);
    EXPECT_EQ(AppVersionText(false, false, false), QStringLiteral("Version ") + text);
    // The second argument drops the leading word "Version " and leaves the bare number text.
    EXPECT_EQ(AppVersionText(false, true, false), text);
    EXPECT_EQ(AppBuildText(), ZeroPadInt(KL_VERSION_BUILD, 3));
    // With the second argument set, only major and minor are given. Without it all four parts
    // appear, unpadded and even if 0, unlike the display text above, which leaves out zeros and
    // pads the build.
    EXPECT_EQ(FileVersionNumbers(QString(), true, false),
              QStringLiteral("%1.%2").arg(KL_VERSION_MAJOR).arg(KL_VERSION_MINOR));
    EXPECT_EQ(FileVersionNumbers(QString(), false, false), QStringLiteral("%1.%2.%3.%4")
                                                               .arg(KL_VERSION_MAJOR)
                                                               .arg(KL_VERSION_MINOR)
                                                               .arg(KL_VERSION_RELEASE)
                                                               .arg(KL_VERSION_BUILD));
    // The third argument adds the flags, so the text now closes with a bracket.
    EXPECT_TRUE(FileVersionNumbers(QString(), true, true).endsWith(u']'));

    // The program reached through a link is the same file.
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("program-link"));
    ASSERT_TRUE(QFile::link(ProgramFilePath(), link));
    EXPECT_TRUE(GetFileVersionParts(link, major, minor, release, build, flags));
}

TEST(SysInfo, OtherFilesHaveNoVersion)
{
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.dll"));
    touch(other);
    int major = -1, minor = -1, release = -1, build = -1, flags = -1;
    EXPECT_FALSE(GetFileVersionParts(other, major, minor, release, build, flags));
    // Untouched values would add up to -5. The sum of 0 expects the call to clear its out
    // arguments even when it returns false.
    EXPECT_EQ(major + minor + release + build + flags, 0);
    // Here the two functions differ: for an existing file without a version this one gives "0.0",
    // the other an empty text. For a missing file this one is empty too, so callers can tell the
    // two cases apart.
    EXPECT_EQ(FileVersionText(other, true, true), QStringLiteral("0.0"));
    EXPECT_EQ(FileVersionNumbers(other, false, true), QString());
    const QString missing = dir.filePath(QStringLiteral("missing.exe"));
    EXPECT_EQ(FileVersionText(missing, true, true), QString());
    EXPECT_FALSE(GetFileVersionParts(missing, major, minor, release, build, flags));
    // An empty name finds nothing here, although FileVersionText and FileVersionNumbers take it as
    // the running program.
    EXPECT_FALSE(GetFileVersionParts(QString(), major, minor, release, build, flags));
}

// A program file of the suite that is not the running one carries its version
// in a note its build embedded; it is read without running the file.
TEST(SysInfo, OtherProgramFilesGiveTheirEmbeddedVersion)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy-of-this-program"));
    // The copy has the same content but is a different file, so it is not recognised as the
    // running program and its version has to be read from the note.
    ASSERT_TRUE(QFile::copy(ProgramFilePath(), copy));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);   // not executable
    EXPECT_EQ(FileVersionNumbers(copy, false, false), QStringLiteral("%1.%2.%3.%4")
                                                          .arg(KL_VERSION_MAJOR)
                                                          .arg(KL_VERSION_MINOR)
                                                          .arg(KL_VERSION_RELEASE)
                                                          .arg(KL_VERSION_BUILD));

    const QString made = dir.filePath(QStringLiteral("vantrel"));
    // These numbers are set by the test and not by the build, so a match can only come from the
    // file that was read.
    ASSERT_TRUE(test::WriteElfWithVersionNote(made, 10, 2, 3, 5));
    EXPECT_EQ(FileVersionNumbers(made, false, false), QStringLiteral("10.2.3.5"));
    EXPECT_EQ(FileVersionNumbers(made, true, false), QStringLiteral("10.2"));

    // Cut short, the file has no readable note and so no version.
    QFile f(made);
    // ReadWrite leaves the existing content in place, whereas WriteOnly would empty the file on
    // opening. After resize the first 100 bytes are still there, which makes it a damaged program
    // file and not an empty one.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(100));
    f.close();
    EXPECT_EQ(FileVersionNumbers(made, false, false), QString());
}

TEST(SysInfo, VersionComparison)
{
    const struct {
        const char *a, *b;
        bool release, build, newer, sameOrNewer;
    } cases[] = {
        {"10.4.2.15", "10.4.2.9", true, true, true, true},
        {"10.4.2.15", "10.4.2.9", true, false, false, true},
        {"10.5", "10.4.9.9", false, false, true, true},
        {"", "0.0.0.0", true, true, false, true},
        {"9.9", "10.0", true, true, false, false},
        {"11.0", "10.9.9.9", true, true, true, true},
        {"10.4", "10.4.1", true, true, false, false},
        {"10.4", "10.4.1", false, true, false, true},
        {"10.4.3", "10.4.2.99", true, false, true, true},
        {"10.4.2.9", "10.4.2.15", true, true, false, false},
        {"10.4.2.15", "10.4.2.15", true, true, false, true},
        {"10.x.2", "10.0.2", true, true, false, true},   // a part that is no number counts as 0
        {"10.3.9", "10.4", true, true, false, false},
    };
    for (const auto &c : cases) {
        const QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
        // The two results differ only for equal versions, where newer is false and sameOrNewer is
        // true. An older version gives false for both.
        EXPECT_EQ(IsNewerVersion(a, b, c.release, c.build), c.newer)
            << c.a << " vs " << c.b << " release " << c.release << " build " << c.build;
        EXPECT_EQ(IsSameOrNewerVersion(a, b, c.release, c.build), c.sameOrNewer)
            << c.a << " vs " << c.b << " release " << c.release << " build " << c.build;
    }
}

// ------------------------------------------------------ program registry section

TEST(SysInfo, AppRegistryValuesLiveInTheProgramsSection)
{
    // The test keeps its own pointer to the store, to look at the raw values and to switch write
    // access off while the functions under test use the same store.
    auto store = std::make_shared<MemoryRegistryStore>();
    ScopedRegistryStore scoped(store);
    // The section is named after the program file without folder and suffix, so
    // "/opt/vantrel/KLTool.bin" leads to "Software\KLTool", with the first argument of each call
    // as the key below it.
    ScopedProgramFilePath program(QStringLiteral("/opt/vantrel/KLTool.bin"));

    EXPECT_TRUE(WriteAppRegValue(QStringLiteral("Forms"), QStringLiteral("Left"), TVariant(12)));
    EXPECT_TRUE(WriteAppRegValue(QStringLiteral("FTP"), QStringLiteral("Host"), TVariant(QStringLiteral("ftp.example"))));
    const auto stored = store->readValue(HKEY_CURRENT_USER, QStringLiteral("Software\\KLTool\\Forms"),
                                         QStringLiteral("Left"));
    ASSERT_TRUE(stored.has_value());
    // The integer must be stored as a number and not as its text, so the type is checked as well
    // as the value.
    EXPECT_EQ(stored->type, TRegDataType::rdInteger);
    EXPECT_EQ(stored->dword, 12u);

    // The default of 0 differs from the stored 12. If the value were not found, the fallback would
    // be noticed.
    EXPECT_EQ(ReadAppRegValue(QStringLiteral("Forms"), QStringLiteral("Left"), TVariant(0)).toInt(), 12);
    EXPECT_EQ(ReadAppRegValue(QStringLiteral("FTP"), QStringLiteral("Host"), TVariant(QString())).toString(),
              QStringLiteral("ftp.example"));
    // Missing value or key: the default.
    EXPECT_EQ(ReadAppRegValue(QStringLiteral("Forms"), QStringLiteral("Top"), TVariant(7)).toInt(), 7);
    EXPECT_EQ(ReadAppRegValue(QStringLiteral("Nothing"), QStringLiteral("Top"), TVariant(7)).toInt(), 7);

    // A refused write is reported as false and not as an exception. The old value 12 stays and can
    // still be read, so 13 must not show up anywhere.
    store->setReadOnly(HKEY_CURRENT_USER, true);
    EXPECT_FALSE(WriteAppRegValue(QStringLiteral("Forms"), QStringLiteral("Left"), TVariant(13)));
    EXPECT_EQ(ReadAppRegValue(QStringLiteral("Forms"), QStringLiteral("Left"), TVariant(0)).toInt(), 12);
}

// -------------------------------------------------------------------- proxy

TEST(SysInfo, ProxySchemeNames)
{
    // The names are the ones written before '=' in the proxy list. Numbers outside 0 to 4 give an
    // empty text on both sides instead of failing.
    EXPECT_EQ(ProxySchemeName(0), QStringLiteral("http"));
    EXPECT_EQ(ProxySchemeName(1), QStringLiteral("https"));
    EXPECT_EQ(ProxySchemeName(2), QStringLiteral("ftp"));
    EXPECT_EQ(ProxySchemeName(3), QStringLiteral("gopher"));
    EXPECT_EQ(ProxySchemeName(4), QStringLiteral("socks"));
    EXPECT_EQ(ProxySchemeName(5), QString());
    EXPECT_EQ(ProxySchemeName(-1), QString());
}

TEST(SysInfo, ProxyForSchemeFromTheListText)
{
    // An entry with the scheme's name wins; a text without names, such as "p3:3128", serves all
    // five schemes. In the row for scheme 2, the split at the first ':' leaves "81;https=p2:82" as
    // the port, which is no number and so gives 0. The same goes for 99999, above the limit of
    // 65535: the host is still returned and the result is true.
    const struct {
        const char *text;
        int scheme;
        bool result;
        const char *host;
        int port;
    } cases[] = {
        {"http=p1:81;https=p2:82", 1, true, "p2", 82},
        {"http=p1:81;https=p2:82", 0, true, "p1", 81},
        // Not listed: the whole text is split at its first ':'.
        {"http=p1:81;https=p2:82", 2, true, "http=p1", 0},
        {"p3:3128", 0, true, "p3", 3128},
        {"p3:3128", 1, true, "p3", 3128},
        {"p3:3128", 2, true, "p3", 3128},
        {"p3:3128", 3, true, "p3", 3128},
        {"p3:3128", 4, true, "p3", 3128},
        {"", 0, false, "", 0},
        {"p3", 0, false, "", 0},
        {"http=p1", 0, true, "", 0},               // entry without port: true, empty host
        {"HTTP=Proxy.Example:8080", 0, true, "proxy.example", 8080},
        {"http=a:1 https=b:2", 0, true, "a", 1},   // blank-separated list
        {"http=a:99999", 0, true, "a", 0},         // no 16-bit port
        {"http=a:x", 0, true, "a", 0},
    };
    for (const auto &c : cases) {
        // Host and port start with values that no row expects. A failing call therefore has to
        // reset them to an empty text and 0, and leaving them alone would be noticed.
        QString host = QStringLiteral("old");
        quint16 port = 7;
        EXPECT_EQ(GetProxyForSchemeFromText(QString::fromLatin1(c.text), c.scheme, host, port), c.result)
            << c.text << " scheme " << c.scheme;
        EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.text << " scheme " << c.scheme;
        EXPECT_EQ(port, c.port) << c.text << " scheme " << c.scheme;
    }
}

// Clears the proxy variables in both spellings for its lifetime, so that settings of the machine
// running the tests do not reach the expectations. Each block below creates its own object and
// thus starts without any proxy.
class ProxyEnv {
public:
    ProxyEnv()
    {
        for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "ftp_proxy",
                                 "FTP_PROXY", "all_proxy", "ALL_PROXY"})
            m_env.emplace_back(name, std::nullopt);
    }
    // Writes to the environment directly, without a ScopedEnv of its own. The name must therefore
    // be one from the constructor's list, as only those are covered by m_env; another one would
    // stay set for later tests.
    void set(const char *name, const char *value) { setenv(name, value, 1); }

private:
    // A deque builds its elements in place and does not move them when it grows, so ScopedEnv
    // needs neither copy nor move.
    std::deque<ScopedEnv> m_env;
};

TEST(SysInfo, ProxyListTextFromTheEnvironment)
{
    {
        ProxyEnv env;
        EXPECT_EQ(ReadInternetProxyText(), QString());
        QString host;
        quint16 port = 1;
        // With no proxy set the call returns false and resets the port from 1 to 0.
        EXPECT_FALSE(GetProxyForScheme(psHttp, host, port));
        EXPECT_EQ(port, 0);
    }
    {
        ProxyEnv env;
        // User name, password, scheme prefix and closing slash are all dropped, which leaves
        // "p1:81" for the list.
        env.set("http_proxy", "http://user:secret@p1:81/");
        env.set("https_proxy", "http://p2:82");
        EXPECT_EQ(ReadInternetProxyText(), QStringLiteral("http=p1:81;https=p2:82"));
        QString host;
        quint16 port = 0;
        EXPECT_TRUE(GetProxyForScheme(psHttps, host, port));
        EXPECT_EQ(host, QStringLiteral("p2"));
        EXPECT_EQ(port, 82);
    }
    {
        ProxyEnv env;
        // Both variables name the same proxy, one with and one without prefix and slash. The
        // entries are merged into the plain form "p3:3128", which has no scheme name and therefore
        // also answers the ftp query below.
        env.set("HTTP_PROXY", "p3:3128");
        env.set("HTTPS_PROXY", "http://p3:3128/");
        EXPECT_EQ(ReadInternetProxyText(), QStringLiteral("p3:3128"));
        QString host;
        quint16 port = 0;
        EXPECT_TRUE(GetProxyForScheme(psFtp, host, port));
        EXPECT_EQ(host, QStringLiteral("p3"));
        EXPECT_EQ(port, 3128);
    }
    {
        ProxyEnv env;
        // When both spellings are set, the lower-case variable wins and the other one is ignored.
        env.set("http_proxy", "http://low:1");
        env.set("HTTP_PROXY", "http://up:2");
        EXPECT_EQ(ReadInternetProxyText(), QStringLiteral("http=low:1"));
    }
    {
        ProxyEnv env;
        // Alone, all_proxy gives the plain form. Once ftp has its own proxy, one text no longer
        // fits all, so the list is written out: http and https take "a:3" from all_proxy and ftp
        // takes "f:21".
        env.set("all_proxy", "http://a:3");
        EXPECT_EQ(ReadInternetProxyText(), QStringLiteral("a:3"));
        env.set("ftp_proxy", "f:21");
        EXPECT_EQ(ReadInternetProxyText(), QStringLiteral("http=a:3;https=a:3;ftp=f:21"));
    }
    {
        ProxyEnv env;
        // A socks address is listed under its own name, so it is not taken for an http proxy.
        env.set("ALL_PROXY", "socks5://s:1080");
        EXPECT_EQ(ReadInternetProxyText(), QStringLiteral("socks=s:1080"));
    }
}

// ---------------------------------------------------------------- processes

TEST(SysInfo, ProcessListHoldsThisProcess)
{
    const qint64 self = ::getpid();
    const QString path = ProcessImagePath(self);
    // The process path has its links resolved, so the program's own path is brought into canonical
    // form before comparing. Otherwise a start through a link would fail the test.
    EXPECT_EQ(path, QFileInfo(ProgramFilePath()).canonicalFilePath());
    EXPECT_EQ(ProcessImageName(self, true), path);
    EXPECT_EQ(ProcessImageName(self, false), QFileInfo(path).fileName());

    for (bool full : {false, true}) {
        QList<TProcessEntry> list;
        ASSERT_TRUE(GetProcessList(list, full));
        bool found = false;
        for (const TProcessEntry &entry : list) {
            EXPECT_FALSE(entry.name.isEmpty());
            EXPECT_GT(entry.pid, 0);
            // The exact name is checked only for this process, the one entry whose path is known
            // here. The others just need a name and a positive id.
            if (entry.pid == self) {
                found = true;
                EXPECT_EQ(entry.name, full ? path : QFileInfo(path).fileName());
            }
        }
        EXPECT_TRUE(found) << "full path " << full;
    }
}

TEST(SysInfo, ProcessProbesOfMissingProcesses)
{
    // The last id is above 2147483647, the largest 32-bit signed value. For such ids the name
    // query answers with an empty text while the path query throws, so callers of the latter must
    // be ready for an exception.
    for (qint64 pid : {qint64(0), qint64(-1), qint64(4'000'000'000LL)}) {
        EXPECT_EQ(ProcessImageName(pid, true), QString()) << pid;
        EXPECT_THROW(ProcessImagePath(pid), kl::Exception) << pid;
    }
    EXPECT_EQ(ProcessPathOfWindow(0x1234), QString());
}

TEST(SysInfo, SystemActionsThatDoNotExistHere)
{
    // The calls report failure through their normal results, false or an error code, and do not
    // throw. Callers can thus handle them like a refused action.
    EXPECT_FALSE(SetProcessPrivilege(QStringLiteral("SeShutdownPrivilege"), true));
    EXPECT_FALSE(ShutdownWindows(0x1 /* shut down */));
    EXPECT_EQ(TapiMakeCall(QStringLiteral("0301234"), QStringLiteral("kl"), QString(), QString()),
              kTapiErrNoRequestRecipient);
}

} // namespace
