// The settings behind the mail and FTP dialogs: defaults, the stored form of
// passwords, the control state for each choice and the checks before an FTP test.
#include "mailftpsettings.h"

#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "scrambler.h"
#include "textformat.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kl;

namespace {

class MailSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current user is set before each test and cleared after it, so no test depends on a
        // user left over from another.
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{00000001-0000-4000-8000-000000000000}");
        KLSetCurrentUser(user);
    }
    void TearDown() override { KLClearCurrentUser(); }
    // The ini must be declared before scoped, which takes its address: it is built first and
    // destroyed last.
    TqvMemIniFile ini;
    ScopedKLUserParams scoped{&ini};
};

// The ini is empty here, so these values come from the reader's own defaults and not from anything
// stored.
TEST_F(MailSettingsTest, FirstStartGivesMapiWithTheStandardClientAndSslOnPort465)
{
    const TKLMailSettings m = KLReadMailSettings();
    EXPECT_FALSE(m.UseSMTP);
    EXPECT_EQ(m.MAPIClient, int(mcStandard));
    EXPECT_EQ(m.SMTPAuth, 3);
    EXPECT_EQ(m.SMTPPort, 465);
    EXPECT_TRUE(m.Password.isEmpty());
}

TEST_F(MailSettingsTest, PasswordIsStoredAsHexOfTwiceItsLengthAndComesBack)
{
    TKLMailSettings m;
    m.UseSMTP = true;
    m.SMTPServer = QStringLiteral("smtp.example.org");
    m.Password = QStringLiteral("geheim");
    m.MAPIClient = mcOutlook;
    // The port is handed over as text beside the settings, as typed in a field, and comes back
    // below as the number 587.
    KLWriteMailSettings(m, QStringLiteral("587"));
    // The raw entry is read past KLReadMailSettings(), which would already give the password in
    // plain form. Six characters of one byte each make 12 hex digits.
    const QString stored = ini.ReadString(QStringLiteral("Email"), QStringLiteral("Password"), QString());
    EXPECT_EQ(stored.size(), 12);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{12}$")).match(stored).hasMatch()) << stored.toStdString();
    EXPECT_FALSE(ini.text().contains(QStringLiteral("geheim")));
    const TKLMailSettings back = KLReadMailSettings();
    EXPECT_EQ(back.Password, QStringLiteral("geheim"));
    EXPECT_EQ(back.SMTPPort, 587);
    EXPECT_EQ(back.MAPIClient, int(mcOutlook));
    EXPECT_TRUE(back.UseSMTP);
}

// Every character of a password comes back, also those beyond one byte; a
// value stored a byte per character still reads as typed then.
TEST(MailPasswordStore, EveryCharacterComesBackAndOldValuesStillRead)
{
    // The samples cover plain letters, umlauts and quotes that fit in one byte, characters such as
    // the euro sign that do not, and the empty password.
    for (const QString &password : {QStringLiteral("geheim"), QStringLiteral("Grüße \"x\""), QStringLiteral("€uro-łódź"),
                                    QString()}) {
        SCOPED_TRACE(password.toStdString());
        const QString stored = KLScramblePassword(password);
        // The pattern takes whole pairs of digits and also nothing at all, which leaves room for
        // the empty password.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{2})*$")).match(stored).hasMatch()) << stored.toStdString();
        // Every text contains the empty one, so the empty password is left out of this check.
        EXPECT_FALSE(stored.contains(password) && !password.isEmpty());
        EXPECT_EQ(KLUnscramblePassword(stored), password);
    }
    // The older form is built by hand, one scrambled byte per character and then hex. Values
    // stored that way must stay readable, so a change to the stored form has to keep telling the
    // two apart.
    const QString old = TextToHex(ScrambleBytes(QStringLiteral("Grüße"), kScrambleKeyDefault));
    EXPECT_EQ(KLUnscramblePassword(old), QStringLiteral("Grüße"));
}

TEST_F(MailSettingsTest, NoChosenClientLeavesTheStoredOne)
{
    TKLMailSettings m;
    m.MAPIClient = mcOutlook;
    KLWriteMailSettings(m, QStringLiteral("465"));
    // -1 stands for no selection. The writer must leave the stored entry alone, or the reader
    // would no longer find Outlook.
    m.MAPIClient = -1;
    KLWriteMailSettings(m, QStringLiteral("465"));
    EXPECT_EQ(KLReadMailSettings().MAPIClient, int(mcOutlook));
}

TEST(MailDialogState, FollowsMethodServerLoginAndClient)
{
    // The inputs come first, then the expected state. Without SMTP the test button is enabled
    // despite the empty server; with SMTP it needs one. Login fields are hidden for authentication
    // 0, and the SSL hints show for 3 but not for 0 or 1.
    struct Case {
        const char *name;
        bool smtp;
        const char *server;
        int auth;
        int client;
        bool outlook;
        bool test, login, sslHints, mapiVisible, options;
    } cases[] = {
        {"mapi standard", false, "", 3, mcStandard, false, true, false, false, true, false},
        {"mapi outlook", false, "", 3, mcOutlook, true, true, false, false, true, true},
        {"smtp empty server", true, "", 3, mcStandard, false, false, true, true, false, false},
        {"smtp none", true, "smtp.x", 0, mcStandard, false, true, false, false, false, false},
        {"smtp auth", true, "smtp.x", 1, mcStandard, false, true, true, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TKLMailDialogState st =
            KLMailDialogStateFor(c.smtp, QString::fromLatin1(c.server), c.auth, c.client, c.outlook);
        EXPECT_EQ(st.testEnabled, c.test);
        EXPECT_EQ(st.loginVisible, c.login);
        EXPECT_EQ(st.sslHintsVisible, c.sslHints);
        EXPECT_EQ(st.mapiVisible, c.mapiVisible);
        // Exactly one of the two groups is visible, so the table needs no column for the SMTP
        // side.
        EXPECT_EQ(st.smtpVisible, !c.mapiVisible);
        EXPECT_EQ(st.mapiOptionsVisible, c.options);
    }
    // The two calls differ in the last argument alone, so the caption depends on whether Outlook
    // was found, even while another client is chosen.
    EXPECT_EQ(KLMailDialogStateFor(false, {}, 3, mcStandard, false).outlookCaption,
              QStringLiteral("Outlook (nicht gefunden oder nicht ansprechbar)"));
    EXPECT_EQ(KLMailDialogStateFor(false, {}, 3, mcStandard, true).outlookCaption, QStringLiteral("Outlook"));
}

TEST(FtpTestInput, HostUserAndNumbersAreCheckedInOrder)
{
    // A case has at most one bad input, so the returned field shows which check caught it. An
    // empty number is refused like a text and quoted as '' in the message.
    struct Case {
        const char *name;
        const char *host, *user, *timeout, *retries;
        TKLFtpField field;
        const char *message;
    } cases[] = {
        {"no host", "", "hans", "30", "3", TKLFtpField::Host,
         "Bitte geben Sie erst noch die Hostadresse Ihres FTP-Servers ein."},
        {"no user", "ftp.x", "", "30", "3", TKLFtpField::User, "Bitte geben Sie erst noch einen Benutzernamen ein."},
        {"timeout text", "ftp.x", "hans", "abc", "3", TKLFtpField::Timeout, "'abc' ist kein gültiger Integerwert"},
        {"retries empty", "ftp.x", "hans", "30", "", TKLFtpField::Retries, "'' ist kein gültiger Integerwert"},
        {"all good", "ftp.x", "hans", "45", "2", TKLFtpField::None, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLFtpDialogInput in;
        in.values.Host = QString::fromLatin1(c.host);
        in.values.Username = QString::fromLatin1(c.user);
        in.timeout = QString::fromLatin1(c.timeout);
        in.retries = QString::fromLatin1(c.retries);
        // These two must be valid numbers, or the good case would be refused because of them.
        in.retryDelay = QStringLiteral("1");
        in.proxyPort = QStringLiteral("0");
        const TKLFtpCheck check = KLCheckFtpTestInput(in);
        EXPECT_EQ(check.field, c.field);
        // The expected messages contain umlauts and need UTF-8, while the inputs above are plain
        // ASCII.
        EXPECT_EQ(check.message, QString::fromUtf8(c.message));
        // A passed check has also written the parsed numbers into in.values. The two numbers
        // belong to the single good case; another one would need its own columns.
        if (c.field == TKLFtpField::None) {
            EXPECT_EQ(in.values.Timeout, 45);
            EXPECT_EQ(in.values.Retries, 2);
        }
    }
}

// Both comma and point are taken as the decimal sign, and the fraction is dropped, not rounded:
// "12,7" gives 12 and "2.9" gives 2. Host and user stay empty, which the parser alone does not
// object to.
TEST(FtpTestInput, FractionsAreCutOff)
{
    TKLFtpDialogInput in;
    in.timeout = QStringLiteral("12,7");
    in.retries = QStringLiteral("3");
    in.retryDelay = QStringLiteral("2.9");
    in.proxyPort = QStringLiteral("8080");
    EXPECT_TRUE(KLParseFtpInput(in).message.isEmpty());
    EXPECT_EQ(in.values.Timeout, 12);
    EXPECT_EQ(in.values.RetryDelay, 2);
    EXPECT_EQ(in.values.ProxyPort, 8080);
}

} // namespace
