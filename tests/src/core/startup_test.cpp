// Start-up values and the program INI: the six places searched and their order,
// portable and U3 modes in a faked environment and program folder layout, the
// clock formats, the hooks and the caches' lifetime.
#include "klfuncs_startup.h"

#include "cmdline.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_formatsettings.h"
#include "kl_testenv.h"
#include "kl_version.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <pwd.h>
#include <unistd.h>

using namespace kl;
using kl::test::ScopedEnv;

namespace {

// QFile::open does not create missing folders, so the parent path is made first; WriteOnly
// truncates, so touching an existing file empties it. ASSERT_TRUE returns from this function only,
// which is why it must be void, and a failure here does not stop the calling test.
void touch(const QString &file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
}

// The start-up values, hooks and program path are shared by the whole process, so every test
// begins and ends with them reset. A test arranges folders, variables, switches and hooks first
// and calls KLFuncsInitialize afterwards, since values such as the title are taken at that moment.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Needed although TearDown does the same: KLFuncsInitialize changes nothing while an
        // earlier run is still active, so a leftover would hide this test's setup.
        KLFuncsFinalize();
        KLStartupHooks() = TKLStartupHooks{};
        m_savedCwd = QDir::currentPath();
        // The folder must exist before setCurrent, which otherwise fails and leaves the old one in
        // place. Working below the temporary root lets tests plant an INI here and prove that it
        // is not picked up.
        QDir().mkpath(workFolder());
        QDir::setCurrent(workFolder());
        // This default folder has neither App nor Data in it or beside it, so a test starts
        // outside portable mode unless it adds them.
        setProgram(m_home.root() + QStringLiteral("/opt/vantrel/vantrel"));
    }
    void TearDown() override
    {
        KLFuncsFinalize();
        KLStartupHooks() = TKLStartupHooks{};
        SetProgramFilePath(QString());
        // Runs before the members are destroyed, so the process has left the temporary folder by
        // the time m_home goes.
        QDir::setCurrent(m_savedCwd);
    }

    // Puts a fake program file there and makes it the running program.
    void setProgram(const QString &file)
    {
        touch(file);
        SetProgramFilePath(file);
    }

    QString workFolder() const { return m_home.root() + QStringLiteral("/work"); }
    // Taken from the program path in force at the call, so it follows a later setProgram.
    QString programFolder() const { return QFileInfo(ProgramFilePath()).absolutePath(); }
    QString roamingIni() const { return m_home.config() + QStringLiteral("/Vantrel/Vantrel.ini"); }
    QString localIni() const { return m_home.data() + QStringLiteral("/Vantrel/Vantrel.ini"); }
    // Sits directly in the home folder, while the two paths above add a Vantrel folder.
    QString homeIni() const { return m_home.home() + QStringLiteral("/Vantrel.ini"); }

    // Declared first, so it is built before the scoped members below and destroyed after them.
    test::TestHome m_home;
    // nullopt removes the variable for the length of the test; a value set on the developer's
    // machine could otherwise add an INI candidate or switch on U3 mode.
    ScopedEnv m_dbConfig{"KLDBCONFIGPATH", std::nullopt};
    ScopedEnv m_serial{"U3_DEVICE_SERIAL", std::nullopt};
    ScopedEnv m_u3data{"U3_APP_DATA_PATH", std::nullopt};
    ScopedEnv m_u3exec{"U3_DEVICE_EXEC_PATH", std::nullopt};
    ScopedEnv m_u3docs{"U3_DEVICE_DOCUMENT_PATH", std::nullopt};
    // Shields the tests from the switches given to the test program itself.
    ScopedCommandLineArguments m_args{QStringList()};
    ScopedFormatSettings m_settings{TFormatSettings::German()};
    QString m_savedCwd;
};

// ---- program INI

TEST_F(StartupTest, CandidatesKeepTheirOrder)
{
    const QString cfg = m_home.root() + QStringLiteral("/cfg");
    ScopedEnv dbConfig("KLDBCONFIGPATH", cfg);
    KLFuncsInitialize();
    // With the variable set there are five entries. Its folder comes second although nothing has
    // created it yet, so being listed does not depend on existing.
    EXPECT_EQ(KLProgramIniCandidates(),
              (QStringList{programFolder() + QStringLiteral("/Vantrel.ini"), cfg + QStringLiteral("/Vantrel.ini"),
                           homeIni(), localIni(), roamingIni()}));

    // The first candidate naming an existing file wins: create them from the last to the first.
    const QStringList candidates = KLProgramIniCandidates();
    // From index 4 down to 0 each new file stands ahead of all those already made and must take
    // over as the result. Counting upwards, candidate 0 would win every round and the order of the
    // others would go unchecked.
    for (int i = int(candidates.size()) - 1; i >= 0; --i) {
        touch(candidates[i]);
        EXPECT_EQ(KLGetProgramIniFilename(), candidates[i]) << "candidate " << i;
    }
}

TEST_F(StartupTest, NoIniAnywhereGivesTheRoamingCandidateNeverTheWorkingFolder)
{
    touch(workFolder() + QStringLiteral("/Vantrel.ini"));   // must not be found
    // Runs once with the variable absent and once with it set to an empty text; both must drop
    // that candidate, leaving four instead of five.
    for (const std::optional<QString> &value : {std::optional<QString>(), std::optional<QString>(QString())}) {
        ScopedEnv dbConfig("KLDBCONFIGPATH", value);
        KLFuncsInitialize();
        const QStringList candidates = KLProgramIniCandidates();
        EXPECT_EQ(candidates.size(), 4) << "KLDBCONFIGPATH set: " << value.has_value();
        for (const QString &c : candidates)
            EXPECT_TRUE(QFileInfo(c).isAbsolute()) << c.toStdString();
        // No candidate exists, so the last one is the answer, both from a new search and as the
        // name kept for the run.
        EXPECT_EQ(KLGetProgramIniFilename(), roamingIni());
        EXPECT_EQ(KLProgramIniFilename(), roamingIni());
        // Without this the second round would keep the state of the first.
        KLFuncsFinalize();
    }
}

TEST_F(StartupTest, HomeCandidateIsTheUsersHomeFolder)
{
    KLFuncsInitialize();
    EXPECT_TRUE(KLProgramIniCandidates().contains(homeIni()));
    // HOME is taken away after initialisation and the list still changes, so the candidates are
    // worked out at each call. The fallback is the home folder in the password entry of the
    // effective user.
    ScopedEnv noHome("HOME", std::nullopt);
    struct passwd *pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_TRUE(KLProgramIniCandidates().contains(QString::fromLocal8Bit(pw->pw_dir) + QStringLiteral("/Vantrel.ini")));
}

TEST_F(StartupTest, IniFoundWithoutRegardToCase)
{
    touch(programFolder() + QStringLiteral("/vantrel.INI"));
    KLFuncsInitialize();
    // The result carries the spelling found on disk, since on a case-sensitive file system only
    // that name opens the file.
    EXPECT_EQ(KLGetProgramIniFilename(), programFolder() + QStringLiteral("/vantrel.INI"));
}

TEST_F(StartupTest, WriteCreatesTheVantrelFolderUnderTheRoamingFolder)
{
    KLFuncsInitialize();
    // Established first, so that the file found after the writes proves they created the folder as
    // well.
    ASSERT_FALSE(QDir(m_home.config() + QStringLiteral("/Vantrel")).exists());
    EXPECT_EQ(KLReadProgramIni(QStringLiteral("Datenbank"), QStringLiteral("Port"), TVariant(3050)).toInt(), 3050);
    KLWriteProgramIni(QStringLiteral("Datenbank"), QStringLiteral("Port"), TVariant(QStringLiteral("12")));
    KLWriteProgramIni(QStringLiteral("Allgemein"), QStringLiteral("Dienstname"), TVariant(QStringLiteral("KLService")));
    EXPECT_TRUE(QFileInfo(roamingIni()).isFile());
    // Stored as the text 12 and read as a number: getting 12 and not the default 0 shows that the
    // value came from the file.
    EXPECT_EQ(KLReadProgramIni(QStringLiteral("Datenbank"), QStringLiteral("Port"), TVariant(0)).toInt(), 12);
    // The section was written as Allgemein; the lower-case spelling has to reach the same one.
    EXPECT_EQ(KLReadProgramIni(QStringLiteral("allgemein"), QStringLiteral("Dienstname"), TVariant(QString())).toString(),
              QStringLiteral("KLService"));
    EXPECT_EQ(KLReadProgramIni(QStringLiteral("Allgemein"), QStringLiteral("Fehlt"), TVariant(true)).toBool(), true);
}

TEST_F(StartupTest, IniNameIsKeptForTheRun)
{
    KLFuncsInitialize();
    EXPECT_EQ(KLProgramIniFilename(), roamingIni());
    touch(homeIni());   // created later in an earlier candidate
    // The name fixed by the first call is kept, while KLGetProgramIniFilename searches again and
    // already sees the home file. After the reset the kept name follows too.
    EXPECT_EQ(KLProgramIniFilename(), roamingIni());
    EXPECT_EQ(KLGetProgramIniFilename(), homeIni());
    KLResetProgramIniFilename();
    EXPECT_EQ(KLProgramIniFilename(), homeIni());
}

// ---- portable and U3 modes

TEST_F(StartupTest, ProgramFolderNamedAppBesideDataRunsPortable)
{
    // App holds the program and Data lies beside App, so the data folder is found one level above
    // the program folder.
    const QString p = m_home.root() + QStringLiteral("/P");
    setProgram(p + QStringLiteral("/App/vantrel"));
    QDir().mkpath(p + QStringLiteral("/Data"));
    touch(p + QStringLiteral("/App/Vantrel.ini"));   // beside the program: not searched
    KLFuncsInitialize();
    EXPECT_TRUE(KLPortableMode);
    EXPECT_EQ(KLPortableDataPath, p + QStringLiteral("/Data"));
    EXPECT_EQ(KLProgramTitle, QStringLiteral("Vantrel Portable"));
    EXPECT_EQ(KLGetProgramIniFilename(), p + QStringLiteral("/Data/Vantrel.ini"));   // taken untested
    EXPECT_EQ(KLProgramIniCandidates().first(), p + QStringLiteral("/Data/Vantrel.ini"));
    // The data file did not exist until now, so this also shows that writing follows the portable
    // path and not the roaming folder.
    KLWriteProgramIni(QStringLiteral("Allgemein"), QStringLiteral("X"), TVariant(1));
    EXPECT_TRUE(QFileInfo(p + QStringLiteral("/Data/Vantrel.ini")).isFile());
}

TEST_F(StartupTest, ProgramFolderHoldingAppAndDataRunsPortable)
{
    // Here both folders lie inside the program folder, the other accepted layout.
    const QString e = programFolder();
    QDir().mkpath(e + QStringLiteral("/App"));
    QDir().mkpath(e + QStringLiteral("/Data"));
    KLFuncsInitialize();
    EXPECT_TRUE(KLPortableMode);
    EXPECT_EQ(KLPortableDataPath, e + QStringLiteral("/Data"));
    EXPECT_EQ(KLGetProgramIniFilename(), e + QStringLiteral("/Data/Vantrel.ini"));
}

TEST_F(StartupTest, OnlyOneOfAppAndDataIsNoPortableLayout)
{
    QDir().mkpath(programFolder() + QStringLiteral("/Data"));
    // Data is inside the program folder but App is beside it, so each of the two layouts is half
    // complete and neither may count.
    QDir().mkpath(programFolder() + QStringLiteral("/../App"));
    KLFuncsInitialize();
    EXPECT_FALSE(KLPortableMode);
    EXPECT_TRUE(KLPortableDataPath.isEmpty());
    EXPECT_EQ(KLProgramTitle, QStringLiteral("Vantrel"));
}

TEST_F(StartupTest, PortableSwitchWithoutLayoutHasNoDataFolder)
{
    ScopedCommandLineArguments args({QStringLiteral("/PA")});
    // The switch alone turns on the mode and the title; the data path stays unset because it comes
    // from the folder layout.
    KLFuncsInitialize();
    EXPECT_TRUE(KLPortableMode);
    EXPECT_TRUE(KLPortableDataPath.isEmpty());
    EXPECT_EQ(KLProgramTitle, QStringLiteral("Vantrel Portable"));
    // The empty data folder is skipped, never resolved against the working folder.
    touch(workFolder() + QStringLiteral("/Vantrel.ini"));
    EXPECT_EQ(KLProgramIniCandidates().first(), programFolder() + QStringLiteral("/Vantrel.ini"));
    EXPECT_EQ(KLGetProgramIniFilename(), roamingIni());
}

TEST_F(StartupTest, SwitchesPortableAndNoRedraw)
{
    struct Case {
        QStringList args;
        bool portable;
        bool noRedraw;
    };
    // Minus, slash and backslash introduce a switch and its case does not matter, but the whole
    // word has to match.
    const Case cases[] = {
        {{}, false, false},
        {{QStringLiteral("-pa")}, true, false},
        {{QStringLiteral("\\nsr")}, false, true},
        {{QStringLiteral("-pa"), QStringLiteral("/NSR")}, true, true},
        {{QStringLiteral("-paX"), QStringLiteral("-nsrx")}, false, false},   // longer words only begin with the name
        {{QStringLiteral("pa"), QStringLiteral("nsr")}, false, false},       // no switch character
    };
    for (const Case &c : cases) {
        ScopedCommandLineArguments args(c.args);
        KLFuncsInitialize();
        EXPECT_EQ(KLPortableMode, c.portable) << c.args.join(u' ').toStdString();
        EXPECT_EQ(KLNoSetRedraw, c.noRedraw) << c.args.join(u' ').toStdString();
        KLFuncsFinalize();
    }
}

TEST_F(StartupTest, U3VariablesAndTitle)
{
    {
        ScopedEnv data("U3_APP_DATA_PATH", QStringLiteral("/media/u3/data"));
        ScopedEnv exec("U3_DEVICE_EXEC_PATH", QStringLiteral("/media/u3/exec"));
        ScopedEnv docs("U3_DEVICE_DOCUMENT_PATH", QStringLiteral("/media/u3/docs"));
        KLFuncsInitialize();
        EXPECT_FALSE(KLU3Mode);   // only the serial switches the mode
        EXPECT_EQ(KLU3AppDataPath, QStringLiteral("/media/u3/data"));
        EXPECT_EQ(KLU3DeviceExecPath, QStringLiteral("/media/u3/exec"));
        EXPECT_EQ(KLU3DeviceDocumentPath, QStringLiteral("/media/u3/docs"));
        EXPECT_EQ(KLProgramTitle, QStringLiteral("Vantrel"));
        KLFuncsFinalize();
    }
    // The three path variables went away with the block above, so the next run sees the serial
    // without any paths.
    ScopedEnv serial("U3_DEVICE_SERIAL", QStringLiteral("0000123456"));
    KLFuncsInitialize();
    EXPECT_TRUE(KLU3Mode);
    EXPECT_TRUE(KLU3AppDataPath.isEmpty());
    EXPECT_EQ(KLProgramTitle, QStringLiteral("Vantrel U3"));
    KLFuncsFinalize();

    // A U3 drive in the portable layout.
    const QString p = m_home.root() + QStringLiteral("/U3");
    // The serial is still set here, so both suffixes appear, U3 before Portable.
    setProgram(p + QStringLiteral("/App/vantrel"));
    QDir().mkpath(p + QStringLiteral("/Data"));
    KLFuncsInitialize();
    EXPECT_EQ(KLProgramTitle, QStringLiteral("Vantrel U3 Portable"));
    EXPECT_EQ(KLPortableDataPath, p + QStringLiteral("/Data"));
}

// ---- other start-up values

TEST_F(StartupTest, NoDateTextAndAdminTool)
{
    KLFuncsInitialize();
    EXPECT_EQ(KLNoDateText, QStringLiteral("01.01.4501"));
    EXPECT_FALSE(KLIsAdminTool);
    KLFuncsFinalize();
    // The folder stays the same and only the file name changes, so it is the name that marks the
    // admin tool.
    setProgram(m_home.root() + QStringLiteral("/opt/vantrel/VantrelAdmin"));
    KLFuncsInitialize();
    EXPECT_TRUE(KLIsAdminTool);
}

TEST_F(StartupTest, TimeFormatsOn24And12HourClocks)
{
    KLFuncsInitialize();
    EXPECT_EQ(KLTimeFormat, QStringLiteral("hh:nn"));
    // Initialisation overwrites the long format with the short one, which drops the seconds: in
    // the second half h:nn:ss AM/PM becomes h:nn AM/PM, while KLTimeFormat pads the hour to hh.
    EXPECT_EQ(FormatSettings().LongTimeFormat, FormatSettings().ShortTimeFormat);
    EXPECT_TRUE(KLUses24HourClock());
    KLFuncsFinalize();

    TFormatSettings us = TFormatSettings::German();
    us.ShortTimeFormat = QStringLiteral("h:nn AM/PM");
    us.LongTimeFormat = QStringLiteral("h:nn:ss AM/PM");
    us.TimeAMString = QStringLiteral("AM");
    us.TimePMString = QStringLiteral("PM");
    ScopedFormatSettings twelve(us);
    KLFuncsInitialize();
    EXPECT_EQ(KLTimeFormat, QStringLiteral("hh:nn AM/PM"));
    EXPECT_EQ(FormatSettings().LongTimeFormat, QStringLiteral("h:nn AM/PM"));
    EXPECT_TRUE(KLUses12HourClock());
}

TEST_F(StartupTest, ClockTestFollowsTheLanguageModeAndLocaleHooks)
{
    // An afternoon time makes the two clocks differ: 13:07 against 1:07 PM.
    ScopedClock clock(std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(13, 7, 9), Qt::UTC)));
    TFormatSettings us = TFormatSettings::German();
    us.LongTimeFormat = QStringLiteral("h:nn AM/PM");
    us.TimeAMString = QStringLiteral("AM");
    us.TimePMString = QStringLiteral("PM");

    struct Case {
        const char *name;
        int languageMode;
        const char *localeFormat;   // nullptr: the default from the settings
        bool twelveHourSettings;
        bool expect24;
    };
    // In the third row 12-hour settings meet a locale format without tt, and the format wins. The
    // fourth has tt, but the settings supply no AM text, so it still counts as 24-hour.
    const Case cases[] = {
        {"German, default", 0, nullptr, false, true},
        {"12-hour settings, default", 0, nullptr, true, false},
        {"locale without tt", 0, "HH:mm:ss", true, true},
        {"locale with tt, no AM designator", 0, "h:mm:ss tt", false, true},
        {"language mode, German", 1, nullptr, false, true},
        {"language mode, 12-hour settings", 1, nullptr, true, false},
    };
    // KLFuncsInitialize is not called: both functions answer from the hooks and settings in force
    // at the call.
    for (const Case &c : cases) {
        ScopedFormatSettings fs(c.twelveHourSettings ? us : TFormatSettings::German());
        KLStartupHooks().languageMode = [m = c.languageMode] { return m; };
        if (c.localeFormat)
            KLStartupHooks().localeTimeFormat = [f = QString::fromLatin1(c.localeFormat)] { return f; };
        else
            KLStartupHooks().localeTimeFormat = nullptr;
        EXPECT_EQ(KLUses24HourClock(), c.expect24) << c.name;
        EXPECT_EQ(KLUses12HourClock(), !c.expect24) << c.name;
    }
}

TEST_F(StartupTest, HooksFeedTheValuesAndFailingHooksGiveDefaults)
{
    struct Case {
        int height;
        bool small;
    };
    // A height of 600 still counts as small and 601 no longer does; 0 and -5 are not usable
    // heights and give false.
    for (const Case c : {Case{0, false}, Case{480, true}, Case{600, true}, Case{601, false}, Case{-5, false}}) {
        KLStartupHooks().workAreaHeight = [h = c.height] { return h; };
        KLFuncsInitialize();
        EXPECT_EQ(KLSmallScreen, c.small) << "height " << c.height;
        KLFuncsFinalize();
    }

    KLStartupHooks().outlookAvailable = [] { return true; };
    KLStartupHooks().buildManualURL = [] { return QStringLiteral("https://hilfe.example/v01/index.html?"); };
    // The price tables belong to the business layer; a stand-in object shares
    // ownership here, so the test sees whether finalisation lets go of it.
    auto standIn = std::make_shared<int>(7);
    // Serves only as an address to compare; it points to an int and must never be dereferenced as
    // a price table.
    TKLPricetables *const marker = reinterpret_cast<TKLPricetables *>(standIn.get());
    // The aliasing constructor ties the marker to the reference count of standIn, so whoever owns
    // the price tables keeps the int alive. The lambda holds a copy of its own, which is why the
    // hook is cleared before expiry is tested.
    KLStartupHooks().createPricetables = [standIn, marker] { return std::shared_ptr<TKLPricetables>(standIn, marker); };
    std::weak_ptr<int> watch = standIn;
    standIn.reset();
    KLFuncsInitialize();
    EXPECT_TRUE(KLOutlookAvailable);
    EXPECT_EQ(KLManualURL, QStringLiteral("https://hilfe.example/v01/index.html?"));
    EXPECT_EQ(KLCaches().Pricetables.get(), marker);
    KLStartupHooks().createPricetables = nullptr;   // the hook's copy no longer holds it
    KLFuncsFinalize();
    // standIn, the hook and the cache have each let go by now; a live watch would mean that
    // finalisation kept the tables.
    EXPECT_TRUE(watch.expired());

    // A throwing hook must not stop the start-up; the value it feeds becomes false instead.
    KLStartupHooks().outlookAvailable = []() -> bool { throw Exception(QStringLiteral("no COM")); };
    KLStartupHooks().workAreaHeight = []() -> int { throw Exception(QStringLiteral("no screen")); };
    EXPECT_NO_THROW(KLFuncsInitialize());
    EXPECT_FALSE(KLOutlookAvailable);
    EXPECT_FALSE(KLSmallScreen);
}

TEST_F(StartupTest, CachesLiveBetweenInitializeAndFinalize)
{
    EXPECT_FALSE(KLFuncsInitialized());
    EXPECT_THROW(KLCaches(), Exception);
    KLFuncsInitialize();
    EXPECT_TRUE(KLFuncsInitialized());
    // This reference ends with KLFuncsFinalize, so the checks after that call KLCaches again.
    TKLCaches &caches = KLCaches();
    EXPECT_TRUE(caches.UserRights.isEmpty() && caches.ProjectStates.isEmpty() && caches.TaskStates.isEmpty()
                && caches.CachedUsers.isEmpty() && caches.ReportTemplates.isEmpty());
    EXPECT_EQ(caches.Pricetables, nullptr);   // no factory installed
    KLUserRights().insert(QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}"), 1);
    caches.ProjectStates.insert(100, TKLProjectstateRec{QStringLiteral("{K}"), 100, QStringLiteral("Eigen"), {}, 3, true});

    KLFuncsInitialize();   // a second call changes nothing
    EXPECT_EQ(KLCaches().UserRights.size(), 1);
    EXPECT_EQ(KLCaches().ProjectStates.value(100).projectstatename, QStringLiteral("Eigen"));

    KLFuncsFinalize();
    EXPECT_THROW(KLCaches(), Exception);
    EXPECT_TRUE(KLProgramTitle.isEmpty());
    EXPECT_TRUE(KLNoDateText.isEmpty());
    KLFuncsInitialize();   // starts afresh
    EXPECT_TRUE(KLCaches().UserRights.isEmpty());
    EXPECT_EQ(KLProgramTitle, QStringLiteral("Vantrel"));
}

TEST_F(StartupTest, ProgramVersionText)
{
    const QString base = QStringLiteral("%1.%2.%3").arg(KL_VERSION_MAJOR).arg(KL_VERSION_MINOR).arg(KL_VERSION_RELEASE);
    // Pads the build number to three digits: 7 becomes 007, while 1234 stays as it is.
    const QString build = QStringLiteral("%1").arg(KL_VERSION_BUILD, 3, 10, QLatin1Char('0'));
    QStringList flagWords;
    // Value 1 adds Debug and value 2 Prerelease, in that order: flags of 3 give [Debug,
    // Prerelease] after a space, and 0 gives no brackets at all.
    if (KL_VERSION_FLAGS & 1)
        flagWords << QStringLiteral("Debug");
    if (KL_VERSION_FLAGS & 2)
        flagWords << QStringLiteral("Prerelease");
    const QString flags = flagWords.isEmpty() ? QString() : QStringLiteral(" [") + flagWords.join(QStringLiteral(", ")) + u']';
    static_assert(KL_VERSION_BUILD != 0, "the expectations below assume a build number");
    // The first argument chooses between the word Build and a plain dot, the second appends the
    // flags.
    EXPECT_EQ(KLGetProgramVersionText(true, false), base + QStringLiteral(" Build ") + build);
    EXPECT_EQ(KLGetProgramVersionText(false, false), base + u'.' + build);
    EXPECT_EQ(KLGetProgramVersionText(false, true), base + u'.' + build + flags);
}

} // namespace
