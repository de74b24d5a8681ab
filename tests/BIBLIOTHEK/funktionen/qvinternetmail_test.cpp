// The interactive senders: SMTP with the POP check and the IMAP copy against
// the mail peers, and the mail program replaced by a recording script.

#include "kl_testsupport.h"
#include "qvinternetmail.h"

#include "curlsession.h"
#include "kl_clock.h"
#include "kl_mailpeers.h"
#include "kl_netns.h"
#include "kl_notifier.h"
#include "kl_testca.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kl;
using namespace kl::test;

namespace {

// Remembers what a sender showed on its progress window; cancels once the
// given number of bytes is on the bar.
class RecordingProgress : public IKLProgress {
public:
    void setCaption(const QString &caption) override { captions.append(caption); }
    void setStatus(const QString &status) override { statuses.append(status); }
    void setRange(qint64 position, qint64 maximum) override
    {
        lastPosition = position;
        lastMaximum = maximum;
    }
    // A negative cancelAt switches cancelling off. With cancelAt = 1 the window reports a cancel
    // as soon as the bar has shown one byte or more, and goes on doing so while the position stays
    // there.
    bool cancelled() const override { return cancelAt >= 0 && lastPosition >= cancelAt; }

    QStringList captions;
    QStringList statuses;
    qint64 lastPosition = 0;
    qint64 lastMaximum = 0;
    qint64 cancelAt = -1;
};

// A loopback port where nobody listens: bound, never listening.
class RefusingPort {
public:
    // The socket stays bound for the life of the object, so the system gives the port to nobody
    // else, and since listen() is never called a connection to it is refused.
    RefusingPort()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // Address and port are kept in network byte order. The port stays 0 from the
        // initialization, which asks the system for a free one.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // getsockname() tells which port was assigned. If either call fails, m_port keeps its 0,
        // and the test using this class checks for that before it goes on.
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// Adds a recording mail program and a folder for attachments to the TLS test base. The program
// setting is global, so it is saved before and restored after each test.
class QVInternetMailTest : public MailTlsTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so what it provides is there for the whole
        // life of this fixture's own changes.
        MailTlsTest::SetUp();
        // The call returns the program set until now, which TearDown() hands back.
        m_savedProgram = KLSetMailProgram(m_mailProgram.program());
    }
    void TearDown() override
    {
        KLSetMailProgram(m_savedProgram);
        MailTlsTest::TearDown();
    }

    // Writes a file into the temporary folder and returns its full path. The default content is
    // just the beginning of a PDF, enough where only name and presence matter. EXPECT_TRUE is used
    // because ASSERT_TRUE cannot stand in a function that returns a value.
    QString file(const QString &name, const QByteArray &data = QByteArray("%PDF-1.4\n%...\n"))
    {
        const QString fileName = m_files.filePath(name);
        QFile out(fileName);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        return fileName;
    }

    // The common SMTP peer: STARTTLS, two login methods and one account. The options come back by
    // value, so a test can change its copy, as the ones with a rejecting peer or a fixed port do.
    static SmtpPeerOptions startTlsPeer()
    {
        SmtpPeerOptions options = tlsPeer(QStringLiteral("starttls"));
        options.auth = QStringLiteral("PLAIN,LOGIN");
        options.login = QStringLiteral("anna:Geheim");
        return options;
    }

    QString m_savedProgram;
    QTemporaryDir m_files;
    RecordingMailProgram m_mailProgram;
};


// On this date Berlin is still on winter time, one hour ahead of UTC, which is where the +0100 in
// the expected Date header comes from.
const QDateTime kMarch5 = QDateTime(QDate(2026, 3, 5), QTime(14, 7), QTimeZone(QByteArrayLiteral("Europe/Berlin")));

TEST_F(QVInternetMailTest, SmtpSendListsTheFilesInTheTextAndSendsToEachRecipient)
{
    // Both the %d in the subject and the Date header take their time from this clock.
    ScopedClock clock(std::make_shared<FixedClock>(kMarch5));
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier(notifier);
    MailPeer peer;
    ASSERT_TRUE(StartSmtpPeer(peer, startTlsPeer())) << peer.error().toStdString();

    const QString a = file(QStringLiteral("a.pdf"));
    const QString b = file(QStringLiteral("b.pdf"));
    // The two empty entries at the end of "a@x;b@y;;" must vanish, which leaves two recipients.
    EXPECT_TRUE(QVSmtpSendEmailList(nullptr, {a, b}, QStringLiteral("a@x;b@y;;"), QStringLiteral("me@example.org"),
                                    QStringLiteral("Büro"), QStringLiteral("localhost"), QStringLiteral("Bericht %d"),
                                    QStringLiteral("Hallo"), QString(), QStringLiteral("anna"),
                                    QStringLiteral("Geheim"), atSMTPAuth, peer.port()));
    EXPECT_TRUE(notifier->messages.isEmpty());

    const QList<RecordedMail> mails = peer.mails();
    // One mail with two envelope recipients is expected, not one mail for each. The check is fatal
    // because the next line reads the first entry.
    ASSERT_EQ(mails.size(), 1);
    const RecordedMail &mail = mails[0];
    EXPECT_EQ(mail.recipients, (QStringList{QStringLiteral("a@x"), QStringLiteral("b@y")}));
    EXPECT_EQ(mail.mailFrom, QStringLiteral("me@example.org"));
    EXPECT_EQ(mail.login, QStringLiteral("anna"));
    EXPECT_TRUE(mail.tls);
    EXPECT_EQ(RecordedHeader(mail.raw, "Subject"), QStringLiteral("Bericht 05.03.2026"));
    EXPECT_EQ(RecordedHeader(mail.raw, "Date"), QStringLiteral("Thu, 05 Mar 2026 14:07:00 +0100"));
    // The text is followed by an empty line and the names of the attachments, one to a line. Mail
    // lines end with CR LF, so splitting at LF leaves the CR on each piece, and the final line end
    // yields the empty last element.
    EXPECT_EQ(RecordedPlainBody(mail.raw).split('\n'),
              (QList<QByteArray>{"Hallo\r", "\r", "a.pdf\r", "b.pdf\r", ""}));
    EXPECT_TRUE(mail.raw.contains("filename=\"a.pdf\"") && mail.raw.contains("filename=\"b.pdf\""));
}

TEST_F(QVInternetMailTest, TheSameBytesLandInTheSentMailbox)
{
    MailPeer smtpPeer;
    ASSERT_TRUE(StartSmtpPeer(smtpPeer, startTlsPeer())) << smtpPeer.error().toStdString();
    MailPeer imapPeer;
    // This server has the mailboxes INBOX and Gesendet, and no mailbox is named in the client
    // below, so the sender has to find the right one itself.
    ASSERT_TRUE(StartImapPeer(imapPeer, ca().certFile, ca().keyFile, QStringLiteral("anna:imap"),
                              QStringLiteral("INBOX,Gesendet")))
        << imapPeer.error().toStdString();

    RecordingProgress progress;
    TQVSmtp smtp(&progress);
    smtp.Provider = QStringLiteral("localhost");
    smtp.Port = smtpPeer.port();
    // The peer speaks STARTTLS although the type is atSSL; the mail must go through all the same.
    smtp.AuthType = atSSL;
    // These two fields hold the login for SMTP as well, even when no POP server is involved.
    smtp.PopUsername = QStringLiteral("anna");
    smtp.PopPassword = QStringLiteral("Geheim");
    smtp.EmailSender = QStringLiteral("me@example.org");
    smtp.ImapProvider = QStringLiteral("localhost");
    smtp.ImapPort = imapPeer.port();
    smtp.ImapUsername = QStringLiteral("anna");
    smtp.ImapPassword = QStringLiteral("imap");
    // One address in To, one in CC and two in BCC make the four envelope recipients checked below.
    EXPECT_TRUE(smtp.Send(QStringLiteral("a@x"), QStringLiteral("c@z"),
                          QStringLiteral("geheim-und-sehr-lang@example.org;zweiter@example.org"),
                          QStringLiteral("Kopie"), QStringLiteral("Text"), {}));
    EXPECT_EQ(smtp.Error, 0);

    const QList<RecordedMail> sent = smtpPeer.mails();
    const QList<RecordedMail> copies = imapPeer.mails();
    ASSERT_EQ(sent.size(), 1);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0].mailbox, QStringLiteral("Gesendet"));
    // Comparing the raw bytes shows that the copy is the very message that was sent and not a
    // second one built from the same parts, which could differ in details.
    EXPECT_EQ(copies[0].raw, sent[0].raw);
    EXPECT_EQ(sent[0].recipients.size(), 4);
    // The header ends at the first empty line, and left() cuts there. BCC addresses belong in the
    // envelope only; in the header the other recipients could read them.
    EXPECT_FALSE(sent[0].raw.left(sent[0].raw.indexOf("\r\n\r\n")).contains("geheim-und-sehr-lang"));

    // The status names the BCC list, cut after 30 characters; the bar ends full.
    ASSERT_FALSE(progress.statuses.isEmpty());
    EXPECT_EQ(progress.statuses.first(), QStringLiteral("An: geheim-und-sehr-lang@example.o"));
    EXPECT_EQ(progress.lastPosition, progress.lastMaximum);
    EXPECT_EQ(smtp.BytesAlreadySent, smtp.BytesTotal);
    // The total is the size of the message itself, so neither the SMTP dialogue nor the second
    // transfer to the mailbox adds to it.
    EXPECT_EQ(smtp.BytesTotal, sent[0].raw.size());
}

TEST_F(QVInternetMailTest, AFailedSentCopyIsRaisedAfterTheMailWentOut)
{
    MailPeer smtpPeer;
    ASSERT_TRUE(StartSmtpPeer(smtpPeer, startTlsPeer())) << smtpPeer.error().toStdString();
    MailPeer imapPeer;
    ASSERT_TRUE(StartImapPeer(imapPeer, ca().certFile, ca().keyFile, QStringLiteral("anna:imap"),
                              QStringLiteral("Sent")))
        << imapPeer.error().toStdString();
    TQVSmtp smtp;
    smtp.Provider = QStringLiteral("localhost");
    smtp.Port = smtpPeer.port();
    smtp.EmailSender = QStringLiteral("me@example.org");
    smtp.ImapProvider = QStringLiteral("localhost");
    smtp.ImapPort = imapPeer.port();
    smtp.ImapUsername = QStringLiteral("anna");
    // The wrong password makes the IMAP login fail while the SMTP side works normally.
    smtp.ImapPassword = QStringLiteral("falsch");
    // The failure comes as an exception and not as false, so a caller can tell "sent, but not
    // filed" from "not sent" and does not send the mail twice.
    EXPECT_THROW(smtp.Send(QStringLiteral("a@x"), QString(), QString(), QStringLiteral("S"), QStringLiteral("T"), {}),
                 EMailError);
    // Error describes the sending alone and stays 0, because the mail was delivered before the
    // copy failed.
    EXPECT_EQ(smtp.Error, 0);
    EXPECT_EQ(smtpPeer.mails().size(), 1);
    EXPECT_TRUE(imapPeer.mails().isEmpty());
}

TEST_F(QVInternetMailTest, AFailingPopCheckSendsNothing)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier(notifier);
    MailPeer smtpPeer;
    ASSERT_TRUE(StartSmtpPeer(smtpPeer, startTlsPeer())) << smtpPeer.error().toStdString();
    MailPeer popPeer;
    ASSERT_TRUE(StartPop3Peer(popPeer, ca().certFile, ca().keyFile, QStringLiteral("anna:Geheim"), 2))
        << popPeer.error().toStdString();
    // POP and SMTP use the same user and password here, and both peers know the same account, so
    // the argument decides whether the POP check passes. The two port arguments lead to the SMTP
    // peer and the POP peer.
    auto send = [&](const QString &password) {
        return QVSmtpSendEmailList(nullptr, {}, QStringLiteral("a@x"), QStringLiteral("me@example.org"), QString(),
                                   QStringLiteral("localhost"), QStringLiteral("Test"), QStringLiteral("Hallo"),
                                   QStringLiteral("localhost"), QStringLiteral("anna"), password, atPopBeforeSMTP,
                                   smtpPeer.port(), nullptr, popPeer.port());
    };

    EXPECT_FALSE(send(QStringLiteral("falsch")));
    // An empty command list means the SMTP peer was never spoken to, so the POP check really runs
    // first and ends the sending.
    EXPECT_TRUE(smtpPeer.commands().isEmpty()) << "no SMTP connection";
    EXPECT_TRUE(popPeer.commands().contains(QStringLiteral("USER anna")));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("E-Mailversand (SMTP)"));
    // Only the fixed beginning is compared; the reason of the failure follows after the two line
    // breaks.
    EXPECT_TRUE(notifier->messages[0].text.startsWith(QStringLiteral("Fehler beim Verbinden zum E-Mailserver\r\r")))
        << notifier->messages[0].text.toStdString();
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);

    // With the right login the POP check passes and the same login sends.
    EXPECT_TRUE(send(QStringLiteral("Geheim")));
    // STAT is valid only after a login, so its presence shows that the check went beyond user name
    // and password.
    EXPECT_TRUE(popPeer.commands().contains(QStringLiteral("STAT")));
    ASSERT_EQ(smtpPeer.mails().size(), 1);
    EXPECT_EQ(smtpPeer.mails()[0].login, QStringLiteral("anna"));
    // Still the one message from the failed call: the successful one added nothing.
    EXPECT_EQ(notifier->messages.size(), 1);
}

TEST_F(QVInternetMailTest, FailuresAreShownAndGiveFalse)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier(notifier);
    // Declared outside the loop so that the port stays reserved until all cases have run.
    RefusingPort closed;
    ASSERT_GT(closed.port(), 0);
    MailPeer refusing;
    SmtpPeerOptions options = startTlsPeer();
    // In SMTP, 550 is a permanent refusal, so the recipient is turned down for good.
    options.reject = QStringLiteral("550");
    ASSERT_TRUE(StartSmtpPeer(refusing, options)) << refusing.error().toStdString();

    // Each case fails for a different reason: no connection, a refused recipient, an unusable host
    // name and an attachment that does not exist. To the caller they must look alike: false and
    // exactly one message.
    struct Case {
        const char *what;
        int port;
        QString host;
        QStringList files;
    } cases[] = {
        {"nobody listening", closed.port(), QStringLiteral("localhost"), {}},
        {"recipient refused", refusing.port(), QStringLiteral("localhost"), {}},
        {"host with a path", refusing.port(), QStringLiteral("localhost/x"), {}},
        {"missing attachment", refusing.port(), QStringLiteral("localhost"), {m_files.filePath(QStringLiteral("gone.pdf"))}},
    };
    for (const Case &c : cases) {
        // Messages pile up in the notifier, so without this the count of one would fail from the
        // second case on.
        notifier->messages.clear();
        EXPECT_FALSE(QVSmtpSendEmailList(nullptr, c.files, QStringLiteral("a@x"), QStringLiteral("me@example.org"),
                                         QString(), c.host, QStringLiteral("Test"), QStringLiteral("Hallo"),
                                         QString(), QString(), QString(), atNone, c.port))
            << c.what;
        ASSERT_EQ(notifier->messages.size(), 1) << c.what;
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("E-Mailversand (SMTP)")) << c.what;
        // The wording differs from case to case, so the test asks only that there is some.
        EXPECT_FALSE(notifier->messages[0].text.isEmpty()) << c.what;
    }
    EXPECT_TRUE(refusing.mails().isEmpty());

    notifier->messages.clear();
    // The list holds nothing but blanks and separators, so it counts as empty. The user gets a
    // hint with the info icon instead of an error.
    EXPECT_FALSE(QVSmtpSendEmailList(nullptr, {}, QStringLiteral(" ; ;"), QStringLiteral("me@example.org"), QString(),
                                     QStringLiteral("localhost"), QStringLiteral("Test"), QString(), QString(),
                                     QString(), QString(), atNone, refusing.port()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Sie haben keinen E-Mailempfänger angegeben."));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoInfo"));
}

TEST_F(QVInternetMailTest, CancelEndsALargeTransfer)
{
    ScopedNotifier scopedNotifier(std::make_shared<RecordingNotifier>());
    MailPeer peer;
    ASSERT_TRUE(StartSmtpPeer(peer, startTlsPeer())) << peer.error().toStdString();
    RecordingProgress progress;
    // Cancels at the first byte shown on the bar, so the transfer has started but cannot be
    // finished.
    progress.cancelAt = 1;
    TQVSmtp smtp(&progress);
    smtp.Provider = QStringLiteral("localhost");
    smtp.Port = peer.port();
    smtp.EmailSender = QStringLiteral("me@example.org");
    // 3 << 20 is 3145728 bytes, so the bar passes the first byte long before the last one is sent.
    EXPECT_FALSE(smtp.Send(QStringLiteral("a@x"), QString(), QString(), QStringLiteral("Groß"), QString(),
                           {file(QStringLiteral("big.bin"), QByteArray(3 << 20, 'x'))}));
    EXPECT_TRUE(smtp.Cancel());
    // An aborted transfer leaves Error at 1, where a mail that went out leaves 0.
    EXPECT_EQ(smtp.Error, 1);
    EXPECT_TRUE(peer.mails().isEmpty());
}

TEST_F(QVInternetMailTest, TheMailProgramGetsTheExistingFilesAsArguments)
{
    ScopedClock clock(std::make_shared<FixedClock>(kMarch5));
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier(notifier);
    const QString a = file(QStringLiteral("a.pdf"));
    const QString gone = m_files.filePath(QStringLiteral("gone.pdf"));

    // Of the two joined file names only the first exists; the other is left out without a message.
    // The quotes around b@y and the empty entry at the end disappear from the recipients.
    EXPECT_TRUE(QVMapiSendEmail(nullptr, a + u';' + gone, QStringLiteral("a@x;\"b@y\";"), QStringLiteral("Ich"),
                                QStringLiteral("Bericht %D um %t"), QStringLiteral("Hallo"), true));
    EXPECT_TRUE(notifier->messages.isEmpty());
    // The order of the arguments matters: options come first and recipients last. The body lists
    // just the attached file, so "Hallo" becomes "Hallo", an empty line and "a.pdf".
    EXPECT_EQ(m_mailProgram.arguments(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                           QStringLiteral("Bericht 05.03.2026 um 14:07"), QStringLiteral("--body"),
                           QStringLiteral("Hallo\r\ra.pdf\r"), QStringLiteral("--attach"), a, QStringLiteral("a@x"),
                           QStringLiteral("b@y")}));

    // CC and BCC go behind their options; the "smtp:" switch changes nothing.
    TQVMAPI mapi;
    EXPECT_TRUE(mapi.Send(QStringLiteral("a@x"), QStringLiteral("c@z"), QStringLiteral("d@z"), QStringLiteral("S"),
                          QStringLiteral("T"), {}, false, QString(), QString(), true));
    // The record holds the latest call only, so nothing of the first mail appears here. CC and BCC
    // come before the subject, and the plain recipient is again at the end.
    EXPECT_EQ(m_mailProgram.arguments(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--cc"), QStringLiteral("c@z"),
                           QStringLiteral("--bcc"), QStringLiteral("d@z"), QStringLiteral("--subject"),
                           QStringLiteral("S"), QStringLiteral("--body"), QStringLiteral("T"), QStringLiteral("a@x")}));

    // An address that would read as an option never reaches the program.
    m_mailProgram.clear();
    EXPECT_FALSE(QVMapiSendEmailText(nullptr, QStringLiteral("--attach=/etc/shadow"), QString(), QStringLiteral("S"),
                                     QStringLiteral("T"), false));
    // The record was cleared just before, so an empty one means that the program was not started
    // at all.
    EXPECT_TRUE(m_mailProgram.arguments().isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("E-Mailversand (MAPI)"));
}

TEST_F(QVInternetMailTest, WithoutAMailProgramMapiIsNotAvailable)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier(notifier);
    // The first program cannot be started because its path does not exist. The second one starts,
    // but ends with an exit code other than zero. Both must give the user the same message.
    struct Case {
        const char *what;
        QString program;
        int exitCode;
    } cases[] = {
        {"no such program", m_files.filePath(QStringLiteral("missing/xdg-email")), 0},
        {"the tool finds no mail program", m_mailProgram.program(), 3},
    };
    for (const Case &c : cases) {
        notifier->messages.clear();
        // Not restored here, because TearDown() puts back the program saved before the test.
        KLSetMailProgram(c.program);
        m_mailProgram.setExitCode(c.exitCode);
        EXPECT_FALSE(QVMapiSendEmailText(nullptr, QStringLiteral("a@x"), QString(), QStringLiteral("S"),
                                         QStringLiteral("T"), false))
            << c.what;
        ASSERT_EQ(notifier->messages.size(), 1) << c.what;
        EXPECT_EQ(notifier->messages[0].text, QStringLiteral("MAPI ist nicht verfügbar")) << c.what;
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("E-Mailversand (MAPI)")) << c.what;
    }
}

// Blanks and quotes of either kind around an address are removed and empty entries dropped,
// wherever they stand in the list. The order stays, and a list of nothing but separators gives an
// empty result.
TEST_F(QVInternetMailTest, RecipientListsAreCleaned)
{
    struct Case {
        QString typed;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("a@x;b@y;;"), {QStringLiteral("a@x"), QStringLiteral("b@y")}},
        {QStringLiteral(" \"a@x\" ; 'b@y' ; "), {QStringLiteral("a@x"), QStringLiteral("b@y")}},
        {QStringLiteral("a@x;;b@y"), {QStringLiteral("a@x"), QStringLiteral("b@y")}},
        {QStringLiteral(";; "), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QVCleanRecipientList(c.typed), c.expected) << c.typed.toStdString();
    // These captions are shown to the user, so they are compared word for word.
    EXPECT_EQ(SmtpAuthTypeCaption(atNone), QStringLiteral("Keine"));
    EXPECT_EQ(SmtpAuthTypeCaption(atSMTPAuth), QStringLiteral("Passwort (SMTPAuth)"));
    EXPECT_EQ(SmtpAuthTypeCaption(atPopBeforeSMTP), QStringLiteral("POPBeforeSMTP"));
    EXPECT_EQ(SmtpAuthTypeCaption(atSSL), QStringLiteral("Passwort verschlüsselt (SSL)"));
}

// ---- the TLS rule on the real ports, in a network namespace of its own

TEST_F(QVInternetMailTest, DISABLED_Port465IsImplicitTlsAndPort25StartTls)
{
    // A new network namespace starts with its loopback interface down, and the peers could not be
    // reached before this. The prefix DISABLED_ keeps the test out of ordinary runs, where these
    // ports may be taken or not permitted.
    ASSERT_TRUE(BringLoopbackUp());
    ScopedNotifier scopedNotifier(std::make_shared<RecordingNotifier>());
    struct Case {
        int port;
        const char *peerTls;
    } cases[] = {{465, "implicit"}, {25, "starttls"}, {587, "starttls"}};
    // The client is told nothing but the port, and the login type is the same in each pass. It
    // must work out from the port number alone whether TLS starts at once (465) or after STARTTLS
    // (25 and 587).
    for (const Case &c : cases) {
        // Lives for one pass only, so the count of one mail below starts from zero each time.
        MailPeer peer;
        SmtpPeerOptions options = startTlsPeer();
        options.tls = QString::fromLatin1(c.peerTls);
        options.port = c.port;
        ASSERT_TRUE(StartSmtpPeer(peer, options)) << peer.error().toStdString();
        TQVSmtp smtp;
        smtp.Provider = QStringLiteral("localhost");
        smtp.Port = c.port;
        smtp.AuthType = atSMTPAuth;
        smtp.PopUsername = QStringLiteral("anna");
        smtp.PopPassword = QStringLiteral("Geheim");
        smtp.EmailSender = QStringLiteral("me@example.org");
        EXPECT_TRUE(smtp.Send(QStringLiteral("a@x"), QString(), QString(), QStringLiteral("S"), QStringLiteral("T"), {}))
            << c.port;
        const QList<RecordedMail> mails = peer.mails();
        ASSERT_EQ(mails.size(), 1) << c.port;
        EXPECT_TRUE(mails[0].tls) << c.port;
        EXPECT_EQ(mails[0].login, QStringLiteral("anna")) << c.port;
    }
}

TEST_F(QVInternetMailTest, Port465IsImplicitTlsAndPort25StartTls)
{
    QProcessEnvironment environment;
    // Sets the time zone for the run, so its local time does not depend on the machine.
    environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    // Suite and test name pick out the disabled test above, whose result then counts as the result
    // of this one.
    const NamespaceRun run = RunInOwnNetworkNamespace(QStringLiteral("QVInternetMailTest"),
                                                      QStringLiteral("Port465IsImplicitTlsAndPort25StartTls"),
                                                      environment);
    KL_EXPECT_NAMESPACE_RUN_PASSED(run);
}

} // namespace
