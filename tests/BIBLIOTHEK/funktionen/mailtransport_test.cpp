// The MIME writer and the mail transfers against the SMTP, IMAP and POP3
// peers on 127.0.0.1, with TLS from the tests' own CA.

#include "kl_testsupport.h"
#include "mailtransport.h"

#include "curlsession.h"
#include "kl_clock.h"
#include "kl_mailpeers.h"
#include "kl_testca.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace kl;
using namespace kl::test;

namespace {

// The headers of the message (up to the first empty line), unfolded.
QString headerBlock(const QByteArray &raw)
{
    // Everything before the first empty line counts as headers, so text in the body that looks
    // like a header can never be taken for one.
    QString headers = QString::fromUtf8(raw.left(raw.indexOf("\r\n\r\n")));
    // A folded header goes on in a line that starts with a space; joining it here lets headerValue
    // return long values whole. Only a space is handled: a continuation line that starts with a
    // tab would stay a line of its own.
    headers.replace(QStringLiteral("\r\n "), QStringLiteral(" "));
    return headers;
}

// Gives the value of the first header with that name, or a null string when there is none, so a
// comparison with a non-empty expected text then fails. The name is matched without regard to
// case.
QString headerValue(const QByteArray &raw, const QString &name)
{
    // The ": " is part of the prefix, so a name only matches in full. For "Date" the prefix has 6
    // characters, and mid(4 + 2) leaves just the value.
    for (const QString &line : headerBlock(raw).split(QStringLiteral("\r\n")))
        if (line.startsWith(name + QStringLiteral(": "), Qt::CaseInsensitive))
            return line.mid(name.size() + 2);
    return {};
}

// The part of a multipart body whose headers contain `marker`: its body bytes.
QByteArray partBody(const QByteArray &raw, const QByteArray &marker)
{
    // The marker must be text from the headers of the wanted part, and its first occurrence in the
    // whole message counts. A marker that also fits an earlier place would yield the wrong body.
    const qsizetype at = raw.indexOf(marker);
    if (at < 0)
        return {};
    // The next empty line after the marker ends the part's headers; the 4 skips the two CR LF
    // pairs themselves.
    const qsizetype start = raw.indexOf("\r\n\r\n", at) + 4;
    // The CR LF in front of a boundary belongs to the boundary and is left out. A body with a line
    // of its own that begins with "--" would be cut off there, so test data must avoid such lines.
    const qsizetype end = raw.indexOf("\r\n--", start);
    return raw.mid(start, end - start);
}

// The position of the first command line that starts with `prefix`; -1: none.
qsizetype firstCommand(const QStringList &commands, const QString &prefix)
{
    // Callers that compare two positions must watch for the -1: a missing command would count as
    // earlier than every other one.
    for (qsizetype i = 0; i < commands.size(); ++i)
        if (commands.at(i).startsWith(prefix))
            return i;
    return -1;
}

// The common starting point of the tests, which change single fields of it. They use to[0], to[1],
// cc[0] and bcc[0] by index and expect the four addresses in this order, so entries can't be
// dropped or moved without changing those tests. Date and Message-ID stay unset.
TKLMailMessage sampleMessage()
{
    TKLMailMessage message;
    message.from = {QStringLiteral("Büro Müller"), QStringLiteral("buero@example.org")};
    message.to = {{QStringLiteral("Anna"), QStringLiteral("a@x")}, {QString(), QStringLiteral("b@y")}};
    message.cc = {{QString(), QStringLiteral("c@z")}};
    message.bcc = {{QStringLiteral("Geheim"), QStringLiteral("hidden@z")}};
    message.subject = QStringLiteral("Grüße zum Bericht");
    // Mixes a bare LF, a bare CR and a CR LF, and has no line break at the end. The tests expect
    // each of them as CR LF and one more CR LF after the last line.
    message.textBody = QStringLiteral("Zeile 1\nZeile 2\rZeile 3\r\nÄnde");
    return message;
}

class MailTransportTest : public MailTlsTest {
protected:
    // User and password stay unset; a test with a login fills them in afterwards. The peer must
    // have been started before, because its port is read here.
    static TKLMailServer serverFor(const MailPeer &peer, TKLMailTls tls)
    {
        TKLMailServer server;
        server.host = QStringLiteral("localhost");
        server.port = peer.port();
        server.tls = tls;
        return server;
    }
    QString attachmentFile(const QString &name, const QByteArray &data)
    {
        // The file is closed when the QFile goes out of scope on return, so the data is written
        // out before the message builder reads it. The check is an EXPECT because ASSERT can't be
        // used in a function that returns a value.
        const QString fileName = m_files.filePath(name);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return fileName;
    }

    // Each test gets its own fixture object and with it an empty folder, which is deleted at the
    // end. Attachment paths are therefore valid only within one test.
    QTemporaryDir m_files;
};

// ---- the message bytes

TEST_F(MailTransportTest, MessageHeadersAndBodyFollowTheMimeRules)
{
    TKLMailMessage message = sampleMessage();
    // 5 March lies before the start of summer time, hence the expected +0100. The offset is the
    // local one, so this expectation needs a Central European time zone on the machine or set by
    // the test support.
    message.date = EncodeDateTime(2026, 3, 5, 14, 7, 0);
    const QByteArray raw = KLBuildMailMessage(message);
    const QString headers = headerBlock(raw);

    // All conditions are worked out before the loop, so one failure doesn't hide the others. For
    // the subject, mid(10) drops "=?UTF-8?B?" and chopped(2) drops "?=". This works only while the
    // subject fits into a single encoded word: its 19 UTF-8 bytes give 28 Base64 characters, 40
    // with the frame. A much longer sample subject would need a real decoder here.
    struct Case {
        const char *what;
        bool holds;
    } cases[] = {
        {"Date in RFC 5322 form with the local offset",
         headerValue(raw, QStringLiteral("Date")) == QStringLiteral("Thu, 05 Mar 2026 14:07:00 +0100")},
        {"UTF-8 subject as encoded words",
         headerValue(raw, QStringLiteral("Subject")).startsWith(QStringLiteral("=?UTF-8?B?"))},
        {"the subject decodes back",
         QByteArray::fromBase64(headerValue(raw, QStringLiteral("Subject")).mid(10).chopped(2).toLatin1()) ==
             QStringLiteral("Grüße zum Bericht").toUtf8()},
        {"non-ASCII display name encoded",
         headerValue(raw, QStringLiteral("From")).startsWith(QStringLiteral("=?UTF-8?B?")) &&
             headerValue(raw, QStringLiteral("From")).endsWith(QStringLiteral(" <buero@example.org>"))},
        {"To lists both", headerValue(raw, QStringLiteral("To")) == QStringLiteral("\"Anna\" <a@x>, <b@y>")},
        {"Cc", headerValue(raw, QStringLiteral("Cc")) == QStringLiteral("<c@z>")},
        {"bcc not in the headers", !headers.contains(QStringLiteral("hidden@z")) && !headers.contains(QStringLiteral("Bcc"))},
        {"Message-ID with the sender's domain",
         QRegularExpression(QStringLiteral("^<[0-9a-f-]+@example\\.org>$"))
             .match(headerValue(raw, QStringLiteral("Message-ID")))
             .hasMatch()},
        {"MIME-Version", headerValue(raw, QStringLiteral("MIME-Version")) == QStringLiteral("1.0")},
        {"text/plain utf-8", headerValue(raw, QStringLiteral("Content-Type")) == QStringLiteral("text/plain; charset=utf-8")},
        {"8bit", headerValue(raw, QStringLiteral("Content-Transfer-Encoding")) == QStringLiteral("8bit")},
        {"bare CR and LF became CR LF",
         raw.mid(raw.indexOf("\r\n\r\n") + 4) == QStringLiteral("Zeile 1\r\nZeile 2\r\nZeile 3\r\nÄnde\r\n").toUtf8()},
        {"no bare LF anywhere", !QRegularExpression(QStringLiteral("[^\r]\n")).match(QString::fromUtf8(raw)).hasMatch()},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(c.holds) << c.what << "\n" << raw.toStdString();
    // The counterpart to the Bcc check above: the hidden address is kept out of the headers but
    // must be among the recipients, or that person would get no mail. The list holds bare
    // addresses without names, To first, then Cc, then Bcc.
    EXPECT_EQ(KLMailRecipients(message),
              (QStringList{QStringLiteral("a@x"), QStringLiteral("b@y"), QStringLiteral("c@z"), QStringLiteral("hidden@z")}));
}

TEST_F(MailTransportTest, DateComesFromTheClockWhenNotGiven)
{
    // A summer date, so the expected offset is +0200, where the March date of the previous test
    // gives +0100. The two tests together cover both halves of the year.
    ScopedClock clock(std::make_shared<FixedClock>(
        QDateTime(QDate(2026, 7, 1), QTime(12, 30, 15), QTimeZone(QByteArrayLiteral("Europe/Berlin")))));
    // sampleMessage leaves the date unset, which is what makes the builder ask the clock.
    const QByteArray raw = KLBuildMailMessage(sampleMessage());
    EXPECT_EQ(headerValue(raw, QStringLiteral("Date")), QStringLiteral("Wed, 01 Jul 2026 12:30:15 +0200"));
}

TEST_F(MailTransportTest, HtmlWithTextIsAlternativeAndAttachmentsAreBase64)
{
    // 300 bytes run through all 256 values once and then 0 to 43 again. That includes NUL, CR and
    // LF, which would be damaged if the attachment were handled as text. In Base64 they take 400
    // characters, enough for several lines.
    QByteArray binary;
    for (int i = 0; i < 300; ++i)
        binary.append(char(i % 256));
    TKLMailMessage message = sampleMessage();
    message.htmlBody = QStringLiteral("<p>Grüße</p>");
    // One plain ASCII name and one with an umlaut, because the two are written differently in the
    // headers: filename= for the first, filename*= for the second.
    message.attachments = {attachmentFile(QStringLiteral("a.pdf"), binary),
                           attachmentFile(QStringLiteral("Übersicht.txt"), QByteArray("x\ny"))};
    const QByteArray raw = KLBuildMailMessage(message);

    // The outer level is read from the message headers, while multipart/alternative is searched in
    // the whole message: it sits one level further in, as a part of the mixed body next to the
    // attachments.
    EXPECT_TRUE(headerValue(raw, QStringLiteral("Content-Type")).startsWith(QStringLiteral("multipart/mixed;")));
    EXPECT_TRUE(raw.contains("Content-Type: multipart/alternative;"));
    // The expected CR LF is the end of the text itself; a second one, belonging to the boundary,
    // follows it in the message and is removed by partBody.
    EXPECT_EQ(partBody(raw, "Content-Type: text/html; charset=utf-8"), QStringLiteral("<p>Grüße</p>\r\n").toUtf8());
    EXPECT_EQ(partBody(raw, "Content-Type: text/plain; charset=utf-8"),
              QStringLiteral("Zeile 1\r\nZeile 2\r\nZeile 3\r\nÄnde\r\n").toUtf8());
    // The plain part comes first: mail programs show the last one they can.
    EXPECT_LT(raw.indexOf("text/plain"), raw.indexOf("text/html"));

    const QByteArray pdf = partBody(raw, "filename=\"a.pdf\"");
    // fromBase64 skips characters outside the Base64 alphabet by default, so the line breaks in
    // the encoded part needn't be removed first.
    EXPECT_EQ(QByteArray::fromBase64(pdf), binary);
    // The split at LF leaves the CR on each line: at most 76 characters of Base64 and the CR make
    // 77.
    for (const QByteArray &line : pdf.split('\n'))
        EXPECT_LE(line.size(), 77);
    // "Ü" is the two bytes C3 9C in UTF-8, each written as a percent code. The rest of the name is
    // ASCII and stays readable.
    EXPECT_TRUE(raw.contains("filename*=UTF-8''%C3%9Cbersicht.txt"));
    // The bare LF comes back unchanged. Line ends are adjusted only in the message texts, never in
    // an attachment, even when it is a text file.
    EXPECT_EQ(QByteArray::fromBase64(partBody(raw, "filename*=UTF-8''%C3%9Cbersicht.txt")), QByteArray("x\ny"));
}

TEST_F(MailTransportTest, AMissingAttachmentFailsTheMessage)
{
    TKLMailMessage message = sampleMessage();
    // The path lies in the test's folder but no file was written there. The build has to stop,
    // since a mail that silently lacks its attachment would look complete to the sender.
    message.attachments = {m_files.filePath(QStringLiteral("gone.pdf"))};
    EXPECT_THROW(KLBuildMailMessage(message), EMailError);
}

TEST_F(MailTransportTest, NoFieldCanStartAHeaderOfItsOwn)
{
    // A CR or LF alone is tested as well as the pair, since some receivers accept either as the
    // end of a line, and the text after it would then be read as a new header. Addresses must also
    // be free of '<' and '>', which delimit them in the headers and in the SMTP commands. Bcc is
    // checked too, although it is never written to the headers.
    struct Case {
        const char *what;
        std::function<void(TKLMailMessage &)> spoil;
    } cases[] = {
        {"LF in the subject", [](TKLMailMessage &m) { m.subject = QStringLiteral("Hallo\nBcc: x@evil"); }},
        {"CR in the subject", [](TKLMailMessage &m) { m.subject = QStringLiteral("Hallo\rBcc: x@evil"); }},
        {"LF in the sender's name", [](TKLMailMessage &m) { m.from.name = QStringLiteral("A\nBcc: x@evil"); }},
        {"CR in a recipient's name", [](TKLMailMessage &m) { m.to[0].name = QStringLiteral("A\r\nX: y"); }},
        {"LF in an address", [](TKLMailMessage &m) { m.to[1].address = QStringLiteral("b@y\nBcc: x@evil"); }},
        {"CR in the sender's address", [](TKLMailMessage &m) { m.from.address = QStringLiteral("a@x\r"); }},
        {"'<' in an address", [](TKLMailMessage &m) { m.cc[0].address = QStringLiteral("c@z<x@evil"); }},
        {"'>' in a bcc address", [](TKLMailMessage &m) { m.bcc[0].address = QStringLiteral("x@evil>"); }},
        {"empty address", [](TKLMailMessage &m) { m.to[0].address.clear(); }},
    };
    for (const Case &c : cases) {
        // A fresh message for each case, so that exactly one field is bad and the exception can
        // only come from that one.
        TKLMailMessage message = sampleMessage();
        c.spoil(message);
        EXPECT_THROW(KLBuildMailMessage(message), EMailError) << c.what;
    }
}

TEST_F(MailTransportTest, AnAddressIsQuotedInItsErrorAsGiven)
{
    // The error names the field first, here "Kopie an" for Cc, then the address in quotes. The
    // angle brackets are the interesting characters: they would be the first to vanish if the text
    // were cut or treated as markup.
    const struct {
        const char *what;
        QString address;
        QString error;
    } cases[] = {
        {"'<' in an address", QStringLiteral("c@z<x@evil"),
         QStringLiteral("Kopie an: ungültige E-Mail-Adresse \"c@z<x@evil\"")},
        {"'>' in an address", QStringLiteral("x@evil>"),
         QStringLiteral("Kopie an: ungültige E-Mail-Adresse \"x@evil>\"")},
        {"a name in angle brackets", QStringLiteral("Anna <a@x>"),
         QStringLiteral("Kopie an: ungültige E-Mail-Adresse \"Anna <a@x>\"")},
    };
    for (const auto &c : cases) {
        TKLMailMessage message = sampleMessage();
        message.cc[0].address = c.address;
        try {
            KLBuildMailMessage(message);
            // Reached only when no exception came. Without it the test would pass if the builder
            // accepted the address.
            ADD_FAILURE() << "built: " << c.what;
        } catch (const EMailError &error) {
            EXPECT_EQ(error.message(), c.error) << c.what;
        }
    }
}

TEST_F(MailTransportTest, TheMessageIdIsTakenAsGivenOrMadeNewWithTheSendersDomain)
{
    TKLMailMessage message = sampleMessage();
    // The ID is set without angle brackets and the builder adds them. Storing it with brackets is
    // an error, as the second of the bad values below shows.
    message.messageId = QStringLiteral("4711-a@example.org");
    const QString given = QStringLiteral("<4711-a@example.org>");
    EXPECT_EQ(headerValue(KLBuildMailMessage(message), QStringLiteral("Message-ID")), given);
    // A given ID must survive a second build, so that a message built again keeps its identity.
    EXPECT_EQ(headerValue(KLBuildMailMessage(message), QStringLiteral("Message-ID")), given) << "again the same";
    message.messageId.clear();
    const QString first = headerValue(KLBuildMailMessage(message), QStringLiteral("Message-ID"));
    EXPECT_TRUE(first.endsWith(QStringLiteral("@example.org>"))) << first.toStdString();
    // Without a given ID each build makes a new one. Code that needs the same ID in two builds has
    // to obtain it first, with KLNewMailMessageId, and put it into the message.
    EXPECT_NE(headerValue(KLBuildMailMessage(message), QStringLiteral("Message-ID")), first);
    EXPECT_TRUE(KLNewMailMessageId(QStringLiteral("buero@example.org")).endsWith(QStringLiteral("@example.org")));
    // An address without '@' has no domain to take over, so "localhost" stands in and the ID keeps
    // its left@right form.
    EXPECT_TRUE(KLNewMailMessageId(QStringLiteral("buero")).endsWith(QStringLiteral("@localhost")));
    // A line break would open a new header, brackets of its own would double those the builder
    // adds, and a space is not allowed within an ID.
    for (const QString &bad :
         {QStringLiteral("a@x>\r\nBcc: x@evil"), QStringLiteral("<a@x>"), QStringLiteral("a b@x")}) {
        message.messageId = bad;
        EXPECT_THROW(KLBuildMailMessage(message), EMailError) << bad.toStdString();
    }
}

TEST_F(MailTransportTest, ATextAttachmentInUtf8SaysItsCharset)
{
    // The charset is stated only if the bytes are valid UTF-8. Pure ASCII is, so it gets one too;
    // FC followed by DF is not, so latin1.txt goes without rather than with a wrong claim. The
    // literal is split before the "e" because the hex escape would otherwise take it as another
    // digit. An image gets no charset at all.
    const struct {
        const char *name;
        QByteArray data;
        const char *contentType;
    } cases[] = {
        {"notiz.txt", QStringLiteral("Grüße\nvom Büro").toUtf8(),
         "Content-Type: text/plain; charset=utf-8;\r\n name=\"notiz.txt\""},
        {"ascii.txt", QByteArray("Hallo"), "Content-Type: text/plain; charset=utf-8;\r\n name=\"ascii.txt\""},
        {"latin1.txt", QByteArray("Gr\xfc\xdf" "e"), "Content-Type: text/plain;\r\n name=\"latin1.txt\""},
        {"bild.png", QByteArray("\x89PNG\r\n\x1a\n", 8), "Content-Type: image/png;\r\n name=\"bild.png\""},
    };
    for (const auto &c : cases) {
        TKLMailMessage message = sampleMessage();
        message.attachments = {attachmentFile(QString::fromLatin1(c.name), c.data)};
        const QByteArray raw = KLBuildMailMessage(message);
        // The expected text includes the folded name line. Without it the plain text body, which
        // is also text/plain in UTF-8, would satisfy the first two cases.
        EXPECT_TRUE(raw.contains(c.contentType)) << c.name << "\n" << raw.toStdString();
    }
}

// ---- the TLS rule

TEST_F(MailTransportTest, Port465SpeaksTlsFromTheFirstByteEveryOtherPortStartTls)
{
    // The first argument decides whether TLS is wanted at all, the port only which kind. Without
    // TLS even 465 gives None.
    EXPECT_EQ(KLMailTlsForPort(true, 465), TKLMailTls::Implicit);
    EXPECT_EQ(KLMailTlsForPort(true, 587), TKLMailTls::StartTls);
    EXPECT_EQ(KLMailTlsForPort(true, 25), TKLMailTls::StartTls);
    EXPECT_EQ(KLMailTlsForPort(true, 2525), TKLMailTls::StartTls);
    EXPECT_EQ(KLMailTlsForPort(false, 465), TKLMailTls::None);
    EXPECT_EQ(KLMailTlsForPort(false, 25), TKLMailTls::None);
}

// ---- SMTP

TEST_F(MailTransportTest, SmtpSendsTheBytesOverImplicitTlsAndStartTls)
{
    // The peer's mode and the client's setting must match, so they are kept as pairs. Each round
    // has its own peer, so its mails and commands start out empty.
    for (const auto &[peerTls, tls] : {std::pair{QStringLiteral("implicit"), TKLMailTls::Implicit},
                                       std::pair{QStringLiteral("starttls"), TKLMailTls::StartTls}}) {
        MailPeer peer;
        ASSERT_TRUE(StartSmtpPeer(peer, tlsPeer(peerTls))) << peer.error().toStdString();
        // Lines that begin with a dot arrive as they were written.
        TKLMailMessage message = sampleMessage();
        // In SMTP a line with a single dot ends the message. The sender therefore doubles a
        // leading dot and the receiver takes it away again. Without the doubling the mail would
        // end at the first "." line here; without the removal ".." would arrive as "...".
        message.textBody += QStringLiteral("\n.\n..zwei Punkte\n.");
        const QByteArray raw = KLBuildMailMessage(message);
        // -1 can't be a size, so a progress function that is never called shows up in the
        // comparisons below.
        qint64 lastSent = -1;
        qint64 lastTotal = -1;
        // Sender and recipients are handed over separately from the message bytes. That is the
        // only way the Bcc address reaches the server, since the bytes don't contain it.
        KLSmtpSendMessage(serverFor(peer, tls), QStringLiteral("buero@example.org"),
                          KLMailRecipients(sampleMessage()), raw, [&](qint64 sent, qint64 total) {
                              lastSent = sent;
                              lastTotal = total;
                              return true;
                          });
        const QList<RecordedMail> mails = peer.mails();
        ASSERT_EQ(mails.size(), 1) << peerTls.toStdString();
        EXPECT_TRUE(mails[0].tls);
        // Compared byte for byte: the transfer may not add, drop or convert anything, whatever it
        // does on the wire.
        EXPECT_EQ(mails[0].raw, raw);
        EXPECT_EQ(mails[0].mailFrom, QStringLiteral("buero@example.org"));
        EXPECT_EQ(mails[0].recipients,
                  (QStringList{QStringLiteral("a@x"), QStringLiteral("b@y"), QStringLiteral("c@z"), QStringLiteral("hidden@z")}));
        EXPECT_EQ(lastTotal, raw.size());
        EXPECT_EQ(lastSent, raw.size());
        const QStringList commands = peer.commands();
        if (tls == TKLMailTls::StartTls) {
            // Needed before the comparison of positions: if STARTTLS were missing, its -1 would be
            // less than the position of MAIL and the next check would pass.
            EXPECT_GE(firstCommand(commands, QStringLiteral("STARTTLS")), 0);
            EXPECT_LT(firstCommand(commands, QStringLiteral("STARTTLS")), firstCommand(commands, QStringLiteral("MAIL ")));
        }
    }
}

TEST_F(MailTransportTest, AServerWithoutStartTlsGetsNoLoginAndNoMailFrom)
{
    // Also without a login, because the rule protects the message and its addresses as well as the
    // password: with StartTls set, there is no falling back to plain text.
    for (const bool withLogin : {true, false}) {
        MailPeer peer;
        SmtpPeerOptions options;   // plain text only, AUTH offered in the clear
        options.auth = QStringLiteral("PLAIN,LOGIN");
        options.login = QStringLiteral("user:secret");
        ASSERT_TRUE(StartSmtpPeer(peer, options)) << peer.error().toStdString();
        TKLMailServer server = serverFor(peer, TKLMailTls::StartTls);
        if (withLogin) {
            server.user = QStringLiteral("user");
            server.password = QStringLiteral("secret");
        }
        EXPECT_THROW(KLSmtpSendMessage(server, QStringLiteral("a@x"), {QStringLiteral("b@y")},
                                       KLBuildMailMessage(sampleMessage())),
                     EMailError)
            << withLogin;
        const QStringList commands = peer.commands();
        // Shows that the client did reach the server. Otherwise the absence of MAIL and AUTH below
        // would prove nothing.
        EXPECT_TRUE(commands.contains(QStringLiteral("connect"))) << withLogin;
        for (const QString &command : commands) {
            EXPECT_FALSE(command.startsWith(QStringLiteral("MAIL"))) << command.toStdString();
            EXPECT_FALSE(command.startsWith(QStringLiteral("AUTH"))) << command.toStdString();
        }
        EXPECT_TRUE(peer.mails().isEmpty()) << withLogin;
    }
}

TEST_F(MailTransportTest, SaslTakesCramMd5ThenLoginThenPlain)
{
    // PLAIN is announced first in every case, so a client that simply took the first mechanism on
    // offer would fail the first two. CRAM-MD5 is preferred because it doesn't send the password
    // itself.
    struct Case {
        QString announced;
        QString expected;
    } cases[] = {
        {QStringLiteral("PLAIN,LOGIN,CRAM-MD5"), QStringLiteral("CRAM-MD5")},
        {QStringLiteral("PLAIN,LOGIN"), QStringLiteral("LOGIN")},
        {QStringLiteral("PLAIN"), QStringLiteral("PLAIN")},
    };
    for (const Case &c : cases) {
        MailPeer peer;
        SmtpPeerOptions options = tlsPeer(QStringLiteral("starttls"));
        options.auth = c.announced;
        // The peer takes user and password as one text with a colon between them; the client has
        // them in two fields.
        options.login = QStringLiteral("anna:Geheim!");
        ASSERT_TRUE(StartSmtpPeer(peer, options)) << peer.error().toStdString();
        TKLMailServer server = serverFor(peer, TKLMailTls::StartTls);
        server.user = QStringLiteral("anna");
        server.password = QStringLiteral("Geheim!");
        KLSmtpSendMessage(server, QStringLiteral("a@x"), {QStringLiteral("b@y")}, KLBuildMailMessage(sampleMessage()));
        const QList<RecordedMail> mails = peer.mails();
        ASSERT_EQ(mails.size(), 1) << c.announced.toStdString();
        EXPECT_EQ(mails[0].mechanism, c.expected) << c.announced.toStdString();
        EXPECT_EQ(mails[0].login, QStringLiteral("anna"));
        // The login came after the switch to TLS.
        const QStringList commands = peer.commands();
        // The comparison alone would also hold if the switch to TLS never happened, as lastIndexOf
        // then gives -1. The check after it rules that out.
        EXPECT_LT(commands.lastIndexOf(QStringLiteral("tls")), firstCommand(commands, QStringLiteral("AUTH ")));
        EXPECT_GE(commands.lastIndexOf(QStringLiteral("tls")), 0);
    }
}

TEST_F(MailTransportTest, AWrongLoginAndARefusedRecipientAreErrorsWithTheServersText)
{
    MailPeer wrongLogin;
    SmtpPeerOptions options = tlsPeer(QStringLiteral("implicit"));
    options.auth = QStringLiteral("PLAIN");
    options.login = QStringLiteral("anna:richtig");
    ASSERT_TRUE(StartSmtpPeer(wrongLogin, options)) << wrongLogin.error().toStdString();
    TKLMailServer server = serverFor(wrongLogin, TKLMailTls::Implicit);
    server.user = QStringLiteral("anna");
    server.password = QStringLiteral("falsch");
    // A one-letter body is enough, as the send must fail at the login, before any message bytes
    // are due.
    EXPECT_THROW(KLSmtpSendMessage(server, QStringLiteral("a@x"), {QStringLiteral("b@y")}, "x"), EMailError);
    EXPECT_TRUE(wrongLogin.mails().isEmpty());

    MailPeer refusing;
    SmtpPeerOptions refusal = tlsPeer(QStringLiteral("implicit"));
    // The login is not involved this time: the connection is good and the server itself turns the
    // mail down with this code.
    refusal.reject = QStringLiteral("550");
    ASSERT_TRUE(StartSmtpPeer(refusing, refusal)) << refusing.error().toStdString();
    try {
        KLSmtpSendMessage(serverFor(refusing, TKLMailTls::Implicit), QStringLiteral("a@x"), {QStringLiteral("b@y")},
                          KLBuildMailMessage(sampleMessage()));
        ADD_FAILURE() << "a refused recipient must fail the send";
    } catch (const EMailError &error) {
        // Only the code is looked for, so the wording around it may change. It has to be there for
        // the user to learn why the server refused.
        EXPECT_TRUE(error.message().contains(QStringLiteral("550"))) << error.message().toStdString();
    }
    EXPECT_TRUE(refusing.mails().isEmpty());
}

TEST_F(MailTransportTest, AnUntrustedCertificateFailsTheSend)
{
    MailPeer peer;
    ASSERT_TRUE(StartSmtpPeer(peer, tlsPeer(QStringLiteral("implicit")))) << peer.error().toStdString();
    const QTemporaryDir otherFolder;
    const TestCA other = MakeTestCA(otherFolder.path());
    // A CA that couldn't be made would cause an error as well, and the test would then pass for
    // the wrong reason.
    ASSERT_TRUE(other.ok()) << other.error.toStdString();
    // From here on the client trusts a CA that did not issue the peer's certificate. It must be
    // set after the fixture has prepared its own and before the send.
    KLSetTrustedCAFile(other.caFile);
    EXPECT_THROW(KLSmtpSendMessage(serverFor(peer, TKLMailTls::Implicit), QStringLiteral("a@x"),
                                   {QStringLiteral("b@y")}, KLBuildMailMessage(sampleMessage())),
                 EMailError);
    EXPECT_TRUE(peer.mails().isEmpty());
}

TEST_F(MailTransportTest, BadHostsAndAddressesAreRefusedBeforeConnecting)
{
    MailPeer peer;
    ASSERT_TRUE(StartSmtpPeer(peer, {})) << peer.error().toStdString();
    const QString port = QString::number(peer.port());
    // In a URL a '/' ends the host and an '@' ends the user part, so such a value could lead to
    // another host or path than the one shown. An empty host and one with a line break are refused
    // as well.
    const QStringList hosts{QStringLiteral("127.0.0.1/x"), QStringLiteral("user@127.0.0.1"),
                            QStringLiteral("evil@127.0.0.1/"), QString(), QStringLiteral("127.0.0.1\r\n")};
    for (const QString &host : hosts) {
        TKLMailServer server = serverFor(peer, TKLMailTls::None);
        server.host = host;
        // The same host goes through SMTP, IMAP and POP3, since each of the three calls has to
        // make the check itself or share it.
        EXPECT_THROW(KLSmtpSendMessage(server, QStringLiteral("a@x"), {QStringLiteral("b@y")}, "x"), EMailError)
            << host.toStdString();
        EXPECT_THROW(KLImapAppendToSentFolder(server, "x"), EMailError) << host.toStdString();
        EXPECT_THROW(KLPop3CountMessages(server), EMailError) << host.toStdString();
    }
    const TKLMailServer server = serverFor(peer, TKLMailTls::None);
    // Each bad address is tried once as sender and once as recipient. The first would smuggle in a
    // further RCPT command, the second would close the bracket early, the third is empty.
    for (const QString &address : {QStringLiteral("a@x\r\nRCPT TO:<evil@x>"), QStringLiteral("a@x>"), QString()}) {
        EXPECT_THROW(KLSmtpSendMessage(server, address, {QStringLiteral("b@y")}, "x"), EMailError);
        EXPECT_THROW(KLSmtpSendMessage(server, QStringLiteral("a@x"), {address}, "x"), EMailError);
    }
    EXPECT_THROW(KLSmtpSendMessage(server, QStringLiteral("a@x"), {}, "x"), EMailError);
    // The peer also records the mere connection, as "connect". An empty list therefore means that
    // the errors came before any network traffic, not from the server.
    EXPECT_TRUE(peer.commands().isEmpty()) << peer.commands().join(u'|').toStdString();
}

TEST_F(MailTransportTest, ACancelFromTheProgressEndsTheSend)
{
    MailPeer peer;
    ASSERT_TRUE(StartSmtpPeer(peer, tlsPeer(QStringLiteral("implicit")))) << peer.error().toStdString();
    try {
        // 4 << 20 is 4194304 bytes, a body that takes many writes, so there is still a transfer to
        // stop when the progress function answers false.
        KLSmtpSendMessage(serverFor(peer, TKLMailTls::Implicit), QStringLiteral("a@x"), {QStringLiteral("b@y")},
                          QByteArray(4 << 20, 'x'), [](qint64, qint64) { return false; });
        ADD_FAILURE() << "a cancelled send must fail";
    } catch (const EMailError &error) {
        // The exact text sets a cancel apart from a connection or server error, which is also an
        // EMailError.
        EXPECT_EQ(error.message(), QStringLiteral("Übertragung abgebrochen"));
    }
    EXPECT_TRUE(peer.mails().isEmpty());
}

// ---- IMAP and POP3

TEST_F(MailTransportTest, TheSentCopyLandsInTheFirstKnownSentMailbox)
{
    // The client's own order of names decides, not the server's: "Sent Mail" is taken although
    // "Gesendete Elemente" is listed before it. If no name is known, nothing is stored, and that
    // is no error.
    struct Case {
        QString mailboxes;
        QString expected;   // empty: nothing appended
    } cases[] = {
        {QStringLiteral("INBOX,Gesendet"), QStringLiteral("Gesendet")},
        {QStringLiteral("INBOX,Gesendete Elemente,Sent Mail"), QStringLiteral("Sent Mail")},
        {QStringLiteral("INBOX,Sent,Gesendet"), QStringLiteral("Sent")},
        {QStringLiteral("INBOX"), QString()},
    };
    const QByteArray raw = KLBuildMailMessage(sampleMessage());
    for (const Case &c : cases) {
        MailPeer peer;
        ASSERT_TRUE(StartImapPeer(peer, ca().certFile, ca().keyFile, QStringLiteral("anna:pw"), c.mailboxes))
            << peer.error().toStdString();
        TKLMailServer server = serverFor(peer, TKLMailTls::Implicit);
        server.user = QStringLiteral("anna");
        server.password = QStringLiteral("pw");
        KLImapAppendToSentFolder(server, raw);
        const QList<RecordedMail> appended = peer.mails();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(appended.isEmpty()) << c.mailboxes.toStdString();
            // Without a known mailbox the checks below don't apply; the ASSERT on one mail would
            // end the test.
            continue;
        }
        ASSERT_EQ(appended.size(), 1) << c.mailboxes.toStdString();
        EXPECT_EQ(appended[0].mailbox, c.expected);
        // The stored copy must be identical to the bytes that would be sent, including the
        // Message-ID, so that both are recognised as the same mail.
        EXPECT_EQ(appended[0].raw, raw);
    }
}

TEST_F(MailTransportTest, ImapAndPop3LoginFailuresAreErrors)
{
    MailPeer imap;
    ASSERT_TRUE(StartImapPeer(imap, ca().certFile, ca().keyFile, QStringLiteral("anna:pw"), QStringLiteral("Sent")))
        << imap.error().toStdString();
    TKLMailServer server = serverFor(imap, TKLMailTls::Implicit);
    server.user = QStringLiteral("anna");
    server.password = QStringLiteral("falsch");
    EXPECT_THROW(KLImapAppendToSentFolder(server, "x"), EMailError);
    EXPECT_TRUE(imap.mails().isEmpty());

    MailPeer pop3;
    ASSERT_TRUE(StartPop3Peer(pop3, ca().certFile, ca().keyFile, QStringLiteral("anna:pw"), 3))
        << pop3.error().toStdString();
    // The whole server record is replaced, which also clears the login, so user and password have
    // to be set again.
    server = serverFor(pop3, TKLMailTls::Implicit);
    server.user = QStringLiteral("anna");
    server.password = QStringLiteral("pw");
    // The right password is tried first. It shows that peer and settings work, so the error that
    // follows can only be due to the changed password. The 3 is the number of messages given to
    // the peer at its start.
    EXPECT_EQ(KLPop3CountMessages(server), 3);
    server.password = QStringLiteral("falsch");
    EXPECT_THROW(KLPop3CountMessages(server), EMailError);
}

} // namespace
