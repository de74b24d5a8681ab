// The small services without a server: ticket-system addresses and opening
// them, release-notes and manual addresses, the multi-word search condition,
// handing a mail to the mail program and the installation switches.

#include "smallservices.h"

#include "fileutil.h"
#include "guidtext.h"
#include "kl_testsupport.h"
#include "kl_fixedlanguage.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "kl_mailpeers.h"
#include "cmdline.h"
#include "kloutlook.h"
#include "kluserparams.h"
#include "qvinternetmail.h"
#include "qvlocalize.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"
#include "sysinfo.h"
#include "kl_testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <memory>

using namespace kl;

namespace {

// Gives each test its own configuration, a notifier that records messages instead of showing them,
// and a launcher that records command lines instead of starting programs. The tests call a service
// and then read its effects from notifier and launches.
class SmallServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The configuration has to exist before anything asks for it: ticketSystem() writes
        // through KLSysConfiguration() without a check. If the assertion below fails, GoogleTest
        // does not run the test body.
        m_config = std::make_unique<ScopedKLConfig>();
        ASSERT_NE(KLSysConfiguration(), nullptr);
        notifier = std::make_shared<test::RecordingNotifier>();
        m_notifier = std::make_unique<ScopedNotifier>(notifier);
        m_savedLauncher = SetShellLauncher([this](const QString &program, const QStringList &arguments, const QString &) {
            launches << program + u' ' + arguments.join(u' ');
            return true;
        });
    }
    void TearDown() override
    {
        // The recording launcher holds a pointer to this fixture, so it has to be replaced before
        // the fixture is destroyed. The two scopes then end in the reverse order of their
        // creation.
        SetShellLauncher(m_savedLauncher);
        m_notifier.reset();
        m_config.reset();
    }

    // Changes the configuration in place, so the values hold until the next call within the same
    // test.
    static void ticketSystem(bool on, const QString &url)
    {
        KLSysConfiguration()->UseExternalTicketsystem = on;
        KLSysConfiguration()->ExternalTicketsystemURL = url;
    }

    // Shared with the ScopedNotifier, so that the tests can read the messages the services send to
    // it.
    std::shared_ptr<test::RecordingNotifier> notifier;
    QStringList launches;

private:
    std::unique_ptr<ScopedKLConfig> m_config;
    std::unique_ptr<ScopedNotifier> m_notifier;
    TShellLauncher m_savedLauncher;
};

TEST_F(SmallServicesTest, TicketAddress)
{
    // An address comes out only if the system is switched on and a URL is set. The placeholders
    // %TN% and %TicketNumber% are both filled, %tn% in small letters too, and a URL without one
    // stays as it is. The number is percent-encoded: "47 11" gives 47%2011. In the last case
    // "100%TN%" becomes 100%25TN%25, so a placeholder inside the number is not filled again.
    const struct {
        bool on;
        const char *url;
        const char *number;
        const char *expected;
    } cases[] = {
        {false, "https://tickets.example/show?id=%TN%", "4711", ""},
        {true, "", "4711", ""},
        {true, "https://tickets.example/show?id=%tn%", "47 11", "https://tickets.example/show?id=47%2011"},
        {true, "https://t.example/%TicketNumber%/%TN%", "A&B", "https://t.example/A%26B/A%26B"},
        {true, "https://t.example/list", "1", "https://t.example/list"},
        {true, "https://t.example/?q=%TN%", "100%TN%", "https://t.example/?q=100%25TN%25"},
    };
    for (const auto &c : cases) {
        ticketSystem(c.on, QString::fromUtf8(c.url));
        EXPECT_EQ(KLBuildTicketURL(QString::fromUtf8(c.number)), QString::fromUtf8(c.expected)) << c.url;
    }
}

TEST_F(SmallServicesTest, OpeningATicket)
{
    // Switched off, the call stays silent even though a URL is set: no launch and no message.
    ticketSystem(false, QStringLiteral("https://t.example/%TN%"));
    EXPECT_FALSE(KLOpenExternalTicket(nullptr, QStringLiteral("12")));
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_TRUE(notifier->messages.isEmpty());

    ticketSystem(true, QStringLiteral("https://t.example/%TN%"));
    // The result is false although the address was opened, so the launch list is what proves the
    // opening.
    EXPECT_FALSE(KLOpenExternalTicket(nullptr, QStringLiteral("12")));
    EXPECT_EQ(launches, QStringList{QStringLiteral("xdg-open https://t.example/12")});
    // Whatever the call did to the wait cursor has to be undone when it returns.
    EXPECT_EQ(WaitCursorLevel(), 0);
    EXPECT_TRUE(notifier->messages.isEmpty());

    // Without clearing, the launch from the step above would still be in the list and the check
    // for "no launch" would fail.
    launches.clear();
    // Switched on but without a URL, the user gets an error message instead of silence.
    ticketSystem(true, QString());
    EXPECT_FALSE(KLOpenExternalTicket(nullptr, QStringLiteral("12")));
    EXPECT_TRUE(launches.isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Ticketsystem"));
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Sie haben noch keine URL für das externe Ticketsystem angegeben."));
    EXPECT_EQ(notifier->messages.first().type, TMsgDlgType::mtError);
}

TEST_F(SmallServicesTest, ReleaseNotesAddressCarriesLanguageAndUserCount)
{
    // No database here: no users are counted.
    const QString notes = QString::fromUtf16(KLReleaseNotesURL);
    // An empty argument falls back to the built-in address, a given one replaces it. The same
    // query is appended to both.
    EXPECT_EQ(KLRNBuildUrlUpdater(QString()), notes + QStringLiteral("?language=de&usercount=0"));
    EXPECT_EQ(KLRNBuildUrlUpdater(QStringLiteral("https://u.example/update")),
              QStringLiteral("https://u.example/update?language=de&usercount=0"));
    {
        // The language setting is replaced only inside this block, so the next block starts from
        // the fixture's own state again.
        ScopedLocalizationRuntime english(std::make_shared<test::FixedLanguage>(0x0409));
        EXPECT_EQ(KLRNBuildUrlUpdater(QString()), notes + QStringLiteral("?language=en&usercount=0"));
    }
    {
        // The regional variant is not passed on: Swiss German gives plain "de", as in the default
        // case.
        ScopedLocalizationRuntime swissGerman(std::make_shared<test::FixedLanguage>(0x0807));
        EXPECT_EQ(KLRNBuildUrlUpdater(QString()), notes + QStringLiteral("?language=de&usercount=0"));
    }
}

TEST_F(SmallServicesTest, ManualAddressOfTheMajorVersion)
{
    QString address = QStringLiteral("unchanged?");
    const QString returned = KLBuildManualURL(address);
    EXPECT_EQ(returned, address);
    QString version = KLGetProgramVersionText(false, false);
    // The folder name is made of the first two characters left once the dots are gone: a version
    // text "12.3" would give "123" and then "v12", while "3.1" would give "v31".
    version.remove(u'.');
    // With fewer than two characters left(2) would return a shorter text and the comparison below
    // would prove less.
    ASSERT_GE(version.size(), 2);
    EXPECT_TRUE(address.startsWith(QStringLiteral("https://"))) << address.toStdString();
    EXPECT_TRUE(address.endsWith(u'v' + version.left(2) + QStringLiteral("/index.html?"))) << address.toStdString();
}

TEST_F(SmallServicesTest, TheManualHookGivesTheStartUpTheManualAddress)
{
    // The hook only matters to a start-up that is still to come, so the test cannot begin in an
    // initialized process.
    ASSERT_FALSE(KLFuncsInitialized());
    // The hooks are shared by the whole process. The old one is put back at the end so that other
    // tests find it unchanged.
    const std::function<QString()> saved = KLStartupHooks().buildManualURL;
    // Cleared first, so that the address can only come from the hook that the next call installs.
    KLStartupHooks().buildManualURL = nullptr;
    KLSetManualURLHook();
    // Has to follow the hook call, because it is during this start-up that KLManualURL gets the
    // hook's address.
    KLFuncsInitialize();
    QString version = KLGetProgramVersionText(false, false);
    version.remove(u'.');
    EXPECT_EQ(KLManualURL, QStringLiteral("https://www.vantrel.de/handbuch/v") + version.left(2)
                               + QStringLiteral("/index.html?"));
    // Ends the start-up made above. Left initialized, the process would fail the first assertion
    // if this test were repeated.
    KLFuncsFinalize();
    KLStartupHooks().buildManualURL = saved;
}

TEST_F(SmallServicesTest, SearchConditionFromSeveralWords)
{
    const QString sql = QStringLiteral("select c.client_nr from clients c order by c.clientname");
    // Each word fills both places: "Bau" gives '%Bau%' for the name and 'Bau%' for the reference.
    const QString pattern = QStringLiteral("(c.clientname like '%%s%' or c.reference like '%s%')");
    // The words are split at UND or ODER with blanks around them, each piece fills the pattern
    // once, and the filled patterns are joined with AND or OR. " UND Nord" splits into an empty
    // piece and "Nord", so one pattern is left. " UND " leaves none and the SQL gets no WHERE.
    // Quotes are doubled, O'Brien becoming O''Brien, which keeps the whole word inside its
    // literal.
    const struct {
        const char *search;
        const char *where;   // empty: the SQL stays as it is
    } cases[] = {
        {"", ""},
        {"Müller", "((c.clientname like '%Müller%' or c.reference like 'Müller%'))"},
        {"Bau UND Nord",
         "((c.clientname like '%Bau%' or c.reference like 'Bau%') AND (c.clientname like '%Nord%' or c.reference like 'Nord%'))"},
        {"Bau ODER Nord",
         "((c.clientname like '%Bau%' or c.reference like 'Bau%') OR (c.clientname like '%Nord%' or c.reference like 'Nord%'))"},
        {"KUNDE", "((c.clientname like '%KUNDE%' or c.reference like 'KUNDE%'))"},   // no blanks: no separator
        {" UND Nord", "((c.clientname like '%Nord%' or c.reference like 'Nord%'))"},    // empty pieces skipped
        {" UND ", ""},
        {"O'Brien", "((c.clientname like '%O''Brien%' or c.reference like 'O''Brien%'))"},
        {"x' or 'a'='a", "((c.clientname like '%x'' or ''a''=''a%' or c.reference like 'x'' or ''a''=''a%'))"},
        {"50%s", "((c.clientname like '%50%s%' or c.reference like '50%s%'))"},   // no second fill
    };
    for (const auto &c : cases) {
        // A value that is neither SQL nor empty shows that the result is written even when there
        // is nothing to search for.
        QString result = QStringLiteral("unset");
        BuildSearchCondition(nullptr, QString::fromUtf8(c.search), sql, result, pattern);
        // The WHERE goes between the table and the order by, with one more pair of brackets around
        // the whole condition. arg() does not scan the inserted text again, so the % signs of the
        // patterns stay as they are.
        const QString expected = *c.where
                                     ? QStringLiteral("select c.client_nr from clients c WHERE (%1) order by c.clientname")
                                           .arg(QString::fromUtf8(c.where))
                                     : sql;
        EXPECT_EQ(result, expected) << c.search;
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(SmallServicesTest, MixedSearchIsRefusedWithANotice)
{
    const QString sql = QStringLiteral("select * from projects");
    QString result;
    // Both separators occur in the text, which is enough to refuse it.
    BuildSearchCondition(nullptr, QStringLiteral("Bau UND Nord ODER Süd"), sql, result,
                         QStringLiteral("projectname like '%s'"));
    // After the refusal the result holds the statement without any condition, so a caller that
    // runs it gets the unfiltered list.
    EXPECT_EQ(result, sql);
    ASSERT_EQ(notifier->messages.size(), 1);
    const TNotification &m = notifier->messages.first();
    EXPECT_EQ(m.text, QStringLiteral("Sie können nur entweder mit \"UND\" oder mit \"ODER\" suchen. Eine gemischte "
                                     "Suche ist nicht möglich."));
    EXPECT_EQ(m.caption, QStringLiteral("Hinweis"));
    EXPECT_EQ(m.icon, QStringLiteral("icoInfo"));
    EXPECT_EQ(m.type, TMsgDlgType::mtInformation);
}

TEST_F(SmallServicesTest, MailGoesToTheProgramTheUserChose)
{
    test::RecordingMailProgram mailProgram;
    // The mail program is a setting outside the fixture, so TearDown does not restore it. The
    // previous one is kept and put back in the last line.
    const QString savedProgram = KLSetMailProgram(mailProgram.program());
    QTemporaryDir folder;
    const QString a = folder.filePath(QStringLiteral("a.pdf"));
    // Opening for writing creates an empty file, and the temporary QFile closes it at once. It has
    // to exist because missing files are left out of the mail.
    QFile(a).open(QIODevice::WriteOnly);

    // Without stored settings: the desktop's mail program, with the existing files.
    EXPECT_TRUE(KLSendEmailViaClient(nullptr, a + QStringLiteral(";/nonexistent/b.pdf"),
                                     QStringLiteral("a@example.org"), QStringLiteral("me@example.org"),
                                     QStringLiteral("Betreff"), QStringLiteral("Text"), true));
    EXPECT_EQ(mailProgram.arguments(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Betreff"),
                           QStringLiteral("--body"), QStringLiteral("Text\r\ra.pdf\r"), QStringLiteral("--attach"), a,
                           QStringLiteral("a@example.org")}));
    EXPECT_TRUE(notifier->messages.isEmpty());

    // The program's answer is the result.
    TqvMemIniFile params;
    // The scope works on the address of params, so params is declared first and therefore
    // destroyed last.
    ScopedKLUserParams scopedParams(&params);
    // Only this one setting is stored, no MAPIClient. The mail still goes to the desktop's
    // program, as the check on ran() shows.
    params.WriteUserParam(QStringLiteral("Email"), QStringLiteral("OutlookOpenDialog"), TVariant(true));
    // Any exit code other than zero would mean failure by convention; here 4 has to turn into
    // false and one message.
    mailProgram.setExitCode(4);
    // Drops the record of the first mail, so that ran() speaks for the next call only.
    mailProgram.clear();
    EXPECT_FALSE(KLSendEmailViaClient(nullptr, QString(), QStringLiteral("b@example.org"), QString(), QString(),
                                      QString(), false));
    EXPECT_TRUE(mailProgram.ran());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("E-Mailversand (MAPI)"));

    // 0 and 1 choose Outlook, which is not available here: a message, false,
    // and the mail program is not run.
    for (const int client : {0, 1}) {
        params.WriteUserParam(QStringLiteral("Email"), QStringLiteral("MAPIClient"), TVariant(client));
        // Messages and mail record are emptied in every round, otherwise the count of one would
        // fail in the first round because of the message above.
        notifier->messages.clear();
        mailProgram.clear();
        EXPECT_FALSE(KLSendEmailViaClient(nullptr, QString(), QStringLiteral("c@example.org"), QString(), QString(),
                                          QString(), false))
            << client;
        EXPECT_FALSE(mailProgram.ran()) << client;
        ASSERT_EQ(notifier->messages.size(), 1) << client;
        // The text is compared with the function that builds it, so the wording is fixed in one
        // place, the Outlook test below.
        EXPECT_EQ(notifier->messages[0].text, GetOutlookUnavailableText(false));
    }
    // Needed because mailProgram is destroyed at the end of this test, and later mails must not be
    // sent to it.
    KLSetMailProgram(savedProgram);
}

TEST_F(SmallServicesTest, OutlookIsNotAvailable)
{
    EXPECT_TRUE(KLOutlookVersions().isEmpty());
    EXPECT_TRUE(GetInstalledOutlookVersions().isEmpty());
    EXPECT_FALSE(IsProgIDRegistered(QStringLiteral("Outlook.Application")));
    // the first sentence alone, for every account
    const QString expected = QStringLiteral("Outlook(32bit) ist nicht installiert oder kann nicht angesprochen werden.");
    EXPECT_EQ(GetOutlookUnavailableText(false), expected);
    EXPECT_TRUE(notifier->messages.isEmpty()) << "asked without showing";
    // The argument decides whether the user is told. With false the answer comes back silently,
    // with true the same answer also shows a message.
    EXPECT_FALSE(CheckOutlookAvailable(false));
    EXPECT_TRUE(notifier->messages.isEmpty()) << "asked without message";
    EXPECT_FALSE(CheckOutlookAvailable(true));
    EXPECT_FALSE(KLOutlookSendMail(QStringLiteral("a@x"), QStringLiteral("S"), QStringLiteral("T"), false, QString()));
    // One message comes from CheckOutlookAvailable(true), the other from the attempt to send. The
    // silent calls before them add nothing.
    ASSERT_EQ(notifier->messages.size(), 2);
    for (const auto &message : notifier->messages) {
        EXPECT_EQ(message.text, expected);
        EXPECT_EQ(message.type, TMsgDlgType::mtError);
    }
}

TEST_F(SmallServicesTest, InstallationSwitchesAreOffUnlessSwitchedOn)
{
    // The switches are numbered from 1 but the array from 0, so entry i belongs to switch i + 1.
    bool (*const variants[])() = {KLCustomerVariant1, KLCustomerVariant2, KLCustomerVariant3, KLCustomerVariant4,
                                  KLCustomerVariant5};
    for (auto v : variants)
        EXPECT_FALSE(v());
    KLSetCustomerVariant(3, true);
    // The numbers 0 and 6 lie just outside the range 1 to 5 and have to be ignored. After the
    // three calls only entry 2, switch 3, is on.
    KLSetCustomerVariant(0, true);
    KLSetCustomerVariant(6, true);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(variants[i](), i == 2) << i + 1;
    // Also leaves the switches as they were found, since they outlive the test.
    KLSetCustomerVariant(3, false);
    EXPECT_FALSE(KLCustomerVariant3());
    EXPECT_TRUE(KLUseUnicodeSettings());
}

TEST_F(SmallServicesTest, InstallationSwitchesComeFromTheProgramIni)
{
    bool (*const variants[])() = {KLCustomerVariant1, KLCustomerVariant2, KLCustomerVariant3, KLCustomerVariant4,
                                  KLCustomerVariant5};
    test::TestHome home;
    QDir().mkpath(home.root() + QStringLiteral("/prog"));
    // The ini file is looked for beside the program, so the program path is moved into the
    // temporary home. No program file has to exist there.
    ScopedProgramFilePath program(home.root() + QStringLiteral("/prog/vantrel"));
    const QString ini = home.root() + QStringLiteral("/prog/Vantrel.ini");
    // Only keys in the [Installation] section count, and a value of 0 or a missing key means off.
    // The second text gives off, off, off, on, on. The same key under [General] changes nothing.
    const struct {
        const char *text;
        std::array<bool, 5> on;
    } cases[] = {
        // the municipal cost centres of one customer's installation
        {"[Installation]\nCustomerVariant1=1\n", {true, false, false, false, false}},
        {"[Installation]\nCustomerVariant1=0\nCustomerVariant4=1\nCustomerVariant5=1\n",
         {false, false, false, true, true}},
        {"[General]\nCustomerVariant1=1\n", {false, false, false, false, false}},
        {"", {false, false, false, false, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Each round overwrites the same file. Switch 1 is on after the first text and has to be
        // off after the second, so a reload replaces old values and does not add to them.
        test::writeFile(ini, QByteArray(c.text));
        // The file name is reset before the reload so that the file is looked up afresh under the
        // current program path.
        KLResetProgramIniFilename();
        KLReloadCustomerVariants();
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(variants[i](), c.on[i]) << i + 1;
    }
    // a switch set for the run holds until the file is read again
    KLSetCustomerVariant(2, true);
    EXPECT_TRUE(KLCustomerVariant2());
    // With the file gone, the reload has to clear the switch set by hand as well. All five end up
    // off, which is also the state the test above expects at its start.
    QFile::remove(ini);
    KLResetProgramIniFilename();
    KLReloadCustomerVariants();
    for (auto v : variants)
        EXPECT_FALSE(v());
}

} // namespace
