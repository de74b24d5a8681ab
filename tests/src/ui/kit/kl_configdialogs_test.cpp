// The mail and FTP settings dialogs offscreen: first start, the control
// state, storing on "Ok" only, the test mail to a loopback SMTP peer and the
// FTP test that stops before connecting.
#include "kl_configdialogs.h"

#include "kl_mailpeers.h"
#include "kl_modalinput.h"
#include "kl_pythonpeer.h"
#include "kl_registry.h"
#include "kl_testsupport.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "mailftpsettings.h"
#include "qvinternetmail.h"
#include "qvmeminifile.h"
#include "sysinfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class ConfigDialogsTest : public MailTlsTest {
protected:
    void SetUp() override
    {
        MailTlsTest::SetUp();
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{00000001-0000-4000-8000-000000000000}");
        KLSetCurrentUser(user);
    }
    void TearDown() override
    {
        KLClearCurrentUser();
        MailTlsTest::TearDown();
    }
    QString stored(const char *key) const
    {
        return ini.ReadString(QStringLiteral("Email"), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    TqvMemIniFile ini;
    ScopedKLUserParams scopedParams{&ini};
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
    std::shared_ptr<MemoryRegistryStore> registry = std::make_shared<MemoryRegistryStore>();
    ScopedRegistryStore scopedRegistry{registry};
};

TEST_F(ConfigDialogsTest, FirstStartShowsMapiWithTheStandardClientAndSslOnPort465)
{
    TfrmConfigEmail form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("E-Mail Einstellungen"));
    EXPECT_TRUE(form.rbMAPI->isChecked());
    EXPECT_TRUE(form.rbMAPIClientOther->isChecked());
    EXPECT_TRUE(form.rbMAPIClientOther->text().startsWith(QStringLiteral("Standard MAPI-Client")));
    EXPECT_EQ(form.cbSMTPAuth->currentText(), QStringLiteral("Passwort verschlüsselt (SSL)"));
    EXPECT_EQ(form.edSMTPPort->value(), 465);
    EXPECT_FALSE(form.gbSMTP->isVisibleTo(&form));
    EXPECT_TRUE(form.gbMAPI->isVisibleTo(&form));
    // Outlook is not there to be driven.
    EXPECT_EQ(form.rbMAPIClientOutlookSMTP->text(), QStringLiteral("Outlook (nicht gefunden oder nicht ansprechbar)"));
    EXPECT_FALSE(form.rbMAPIClientOutlookSMTP->isEnabled());
    EXPECT_FALSE(form.rbMAPIClientOutlookExchange->isVisibleTo(&form));
}

TEST_F(ConfigDialogsTest, LoginKindNoneHidesUserAndPasswordAndAnEmptyServerDisablesTheTest)
{
    TfrmConfigEmail form;
    form.rbSMTP->setChecked(true);
    EXPECT_TRUE(form.gbSMTP->isVisibleTo(&form));
    EXPECT_TRUE(form.edSMTPServer->text().isEmpty());
    EXPECT_FALSE(form.btnCheckConnection->isEnabled());
    EXPECT_TRUE(form.paSMTPPassword->isVisibleTo(&form));
    EXPECT_TRUE(form.lbHintPortsSSL->isVisibleTo(&form));
    form.cbSMTPAuth->setCurrentIndex(0);   // "Keine"
    EXPECT_FALSE(form.paSMTPPassword->isVisibleTo(&form));
    EXPECT_FALSE(form.lbHintPortsSSL->isVisibleTo(&form));
    form.edSMTPServer->setText(QStringLiteral("smtp.example.org"));
    EXPECT_TRUE(form.btnCheckConnection->isEnabled());
}

// The fields of the SMTP server, also those of the login shown by the kind of
// login, start in one line.
TEST_F(ConfigDialogsTest, TheSmtpFieldsStandInOneLine)
{
    TfrmConfigEmail form;
    form.rbSMTP->setChecked(true);
    form.cbSMTPAuth->setCurrentIndex(2);   // "POPBeforeSMTP": IMAP server, user and password
    form.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.edIMAPServer->isVisible());
    ASSERT_TRUE(form.edUsername->isVisible());
    const int left = form.edSMTPServer->mapTo(form.gbSMTP, QPoint(0, 0)).x();
    for (QWidget *field : std::initializer_list<QWidget *>{form.edSender, form.cbSMTPAuth, form.edSMTPPort,
                                                           form.edIMAPServer, form.edUsername, form.edPassword}) {
        SCOPED_TRACE(field->objectName().toStdString() + " " + field->metaObject()->className());
        EXPECT_EQ(field->mapTo(form.gbSMTP, QPoint(0, 0)).x(), left);
    }
}

TEST_F(ConfigDialogsTest, PasswordSurvivesOkAndReopeningStoredScrambled)
{
    {
        TfrmConfigEmail form;
        form.rbSMTP->setChecked(true);
        form.edSMTPServer->setText(QStringLiteral("smtp.example.org"));
        form.edPassword->setText(QStringLiteral("geheim"));
        form.btnOk->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(stored("Password").size(), 12);
    EXPECT_FALSE(ini.text().contains(QStringLiteral("geheim")));
    EXPECT_EQ(stored("MAPIClient"), QStringLiteral("2"));
    TfrmConfigEmail again;
    EXPECT_TRUE(again.rbSMTP->isChecked());
    EXPECT_EQ(again.edPassword->text(), QStringLiteral("geheim"));
    EXPECT_EQ(again.edPassword->echoMode(), QLineEdit::Password);
}

TEST_F(ConfigDialogsTest, CancelStoresNothing)
{
    TfrmConfigEmail form;
    form.rbSMTP->setChecked(true);
    form.edSMTPServer->setText(QStringLiteral("smtp.example.org"));
    form.btnCancel->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(ini.text().isEmpty());

    TfrmConfigFTP ftp;
    ftp.edFTPHost->setText(QStringLiteral("ftp.example.org"));
    ftp.btnCancel->click();
    EXPECT_TRUE(ReadFtpSettings().Host.isEmpty());
}

TEST_F(ConfigDialogsTest, SmtpTestMailReachesThePeer)
{
    SmtpPeerOptions options = tlsPeer(QStringLiteral("starttls"));
    options.auth = QStringLiteral("PLAIN,LOGIN");
    options.login = QStringLiteral("anna:Geheim");
    MailPeer peer;
    ASSERT_TRUE(StartSmtpPeer(peer, options)) << peer.error().toStdString();

    TfrmConfigEmail form;
    form.rbSMTP->setChecked(true);
    form.edSMTPServer->setText(QStringLiteral("localhost"));
    form.edSender->setText(QStringLiteral("me@example.org"));
    form.cbSMTPAuth->setCurrentIndex(1);
    form.edUsername->setText(QStringLiteral("anna"));
    form.edPassword->setText(QStringLiteral("Geheim"));
    form.edSMTPPort->setValue(peer.port());
    form.btnCheckConnection->click();

    const QList<RecordedMail> mails = peer.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("me@example.org")});
    EXPECT_EQ(mails[0].mailFrom, QStringLiteral("me@example.org"));
    EXPECT_EQ(mails[0].login, QStringLiteral("anna"));
    EXPECT_TRUE(mails[0].raw.contains("Subject: Vantrel: Testnachricht"));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().text, QStringLiteral("E-Mail wurde verschickt"));
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Testnachricht"));
    EXPECT_EQ(notifier->messages.last().icon, QStringLiteral("icoOK"));
    EXPECT_EQ(form.sSender, QStringLiteral("me@example.org"));
    // Nothing was stored by the test.
    EXPECT_TRUE(ini.text().isEmpty());
    for (const TNotification &m : notifier->messages)
        EXPECT_FALSE(m.text.contains(QStringLiteral("Geheim")));
}

TEST_F(ConfigDialogsTest, FailedTestMailSaysSoWithoutThePassword)
{
    QTcpServer probe;   // a port nobody listens on
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const int port = probe.serverPort();
    probe.close();
    TfrmConfigEmail form;
    form.rbSMTP->setChecked(true);
    form.edSMTPServer->setText(QStringLiteral("127.0.0.1"));
    form.edSender->setText(QStringLiteral("me@example.org"));
    form.cbSMTPAuth->setCurrentIndex(1);
    form.edUsername->setText(QStringLiteral("anna"));
    form.edPassword->setText(QStringLiteral("Geheim"));
    form.edSMTPPort->setValue(port);
    form.btnCheckConnection->click();
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().text, QStringLiteral("E-Mail konnte nicht verschickt werden"));
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Testnachricht"));
    EXPECT_EQ(notifier->messages.last().type, TMsgDlgType::mtError);
    for (const TNotification &m : notifier->messages)
        EXPECT_FALSE(m.text.contains(QStringLiteral("Geheim"))) << m.text.toStdString();
}

TEST_F(ConfigDialogsTest, MapiTestAsksForTheRecipientAndHandsTheMailToTheMailProgram)
{
    RecordingMailProgram mailProgram;
    const QString saved = KLSetMailProgram(mailProgram.program());
    TfrmConfigEmail form;
    ASSERT_TRUE(form.rbMAPI->isChecked());
    whenShown([](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Empfänger"));
        child<QLineEdit>(d, "EditText")->setText(QStringLiteral("anna@example.org"));
        click(d, "btnOk");
    });
    form.btnCheckConnection->click();
    EXPECT_EQ(mailProgram.arguments(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                           QStringLiteral("Vantrel: Testnachricht"), QStringLiteral("--body"), QString(),
                           QStringLiteral("anna@example.org")}));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().text, QStringLiteral("E-Mail wurde verschickt"));
    EXPECT_EQ(form.sSender, QStringLiteral("anna@example.org"));

    // Cancelling the recipient ends the test.
    mailProgram.clear();
    notifier->messages.clear();
    whenShown([](QWidget *d) { click(d, "btnCancel"); });
    form.btnCheckConnection->click();
    EXPECT_FALSE(mailProgram.ran());
    EXPECT_TRUE(notifier->messages.isEmpty());
    KLSetMailProgram(saved);
}

TEST_F(ConfigDialogsTest, FtpTestWithoutUserAsksForItAndDoesNotConnect)
{
    QTemporaryDir root;
    PythonPeer peer;
    ASSERT_TRUE(peer.Start(QStringLiteral("ftp_peer.py"),
                           {QStringLiteral("--root"), root.path(), QStringLiteral("--user"), QStringLiteral("hans"),
                            QStringLiteral("--password"), QStringLiteral("pw")}))
        << peer.Error().toStdString();
    TfrmConfigFTP form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("FTP Einstellungen"));
    form.edFTPHost->setText(QStringLiteral("127.0.0.1"));
    form.btnCheckConnection->click();
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Bitte geben Sie erst noch einen Benutzernamen ein."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Verbindungstest"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoInfo"));
    EXPECT_TRUE(peer.LinesStartingWith(QStringLiteral("connect")).isEmpty());
    EXPECT_TRUE(peer.LinesStartingWith(QStringLiteral("login")).isEmpty());
}

TEST_F(ConfigDialogsTest, FtpNonNumericSpinFieldIsRefusedAndNothingStored)
{
    TfrmConfigFTP form;
    EXPECT_EQ(form.edFtpTimeout->text(), QStringLiteral("30"));
    form.edFTPHost->setText(QStringLiteral("ftp.example.org"));
    form.edFtpusername->setText(QStringLiteral("hans"));
    form.edFtpRetries->setText(QStringLiteral("x"));
    form.btnCheckConnection->click();
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("'x' ist kein gültiger Integerwert"));
    form.btnOk->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(ReadFtpSettings().Host.isEmpty());
}

TEST_F(ConfigDialogsTest, FtpOkStoresWholeNumbersAndScrambledPasswords)
{
    {
        TfrmConfigFTP form;
        form.edFTPHost->setText(QStringLiteral("ftp.example.org"));
        form.edFtpusername->setText(QStringLiteral("hans"));
        form.edFtpPassword->setText(QStringLiteral("geheim"));
        form.edFtpTimeout->setText(QStringLiteral("45"));
        form.cbFirewallType->setCurrentIndex(2);
        form.btnOk->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    const QString storedPassword =
        ReadAppRegValue(QStringLiteral("FTP"), QStringLiteral("Password"), TVariant(QString())).toString();
    EXPECT_EQ(storedPassword.size(), 12);
    TfrmConfigFTP again;
    EXPECT_EQ(again.edFTPHost->text(), QStringLiteral("ftp.example.org"));
    EXPECT_EQ(again.edFtpPassword->text(), QStringLiteral("geheim"));
    EXPECT_EQ(again.edFtpTimeout->text(), QStringLiteral("45"));
    EXPECT_EQ(again.cbFirewallType->currentText(), QStringLiteral("Site"));
}

} // namespace
