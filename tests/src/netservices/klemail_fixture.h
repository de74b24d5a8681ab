#pragma once
// The fixture of the e-mail queue's tests: a test database with the real
// tables "emails" and "emaillog" of the schema and a small "users" table, the
// clock at Thursday 05.03.2026 14:07 in Berlin, a signed-in user, SMTP set up
// with TLS towards a loopback port where nothing listens, and the
// process-wide sender. The SMTP tests point it at a mail peer instead.

#include "klemail.h"

#include "curlsession.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_mailpeers.h"
#include "kl_testca.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "patchstepkit.h"
#include "schemacatalog.h"
#include "sysconfiguration.h"

#include <QDateTime>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

inline const QString kMe = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
inline const QString kOther = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");
inline const QString kNoMail = QStringLiteral("{9A8B7C6D-5E4F-4321-8765-0FEDCBA98765}");
inline const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// A loopback port on which nothing listens: a connection to it is refused.
inline int closedLoopbackPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 1;
    const int port = server.serverPort();
    server.close();
    return port;
}

inline QDateTime berlin(int y, int mo, int d, int h, int mi, int s = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

struct MailRow {
    QString emailNr, accountNr, folderNr, userNr, sendername, sender, to, cc, bcc, subject, html, text, messageId;
    int bodyformat = -1, failcounter = -1;
    bool sentNull = true, failedNull = true, htmlNull = true, textNull = true, claimNull = true;
    QDateTime created, sent, failed, claimedUntil;
};

// The SMTP settings of the queue's tests: TLS, the one login "vantrel:geheim"
// and the office as the default sender, towards the server and port.
inline void SetQueueSmtpSettings(TSysConfiguration &c, const QString &server, int port)
{
    c.SMTPServerActive = true;
    c.SMTPServer = server;
    c.SMTPPort = port;
    c.SMTPUsername = QStringLiteral("vantrel");
    c.SMTPPassword = QStringLiteral("geheim");
    c.SMTPUseTLS = true;
    c.SMTPDefaultSendername = QStringLiteral("Vantrel Büro");
    c.SMTPDefaultSenderAddress = QStringLiteral("buero@x");
}

struct LogRow {
    QString emailNr, message;
    int code = -1;
    QDateTime created;
};

// Thursday 05.03.2026 14:07 in Berlin; I am signed in; SMTP is set up with
// TLS on a loopback port where nothing listens.
class EmailQueueDbTest : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        clock = std::make_shared<FixedClock>(berlin(2026, 3, 5, 14, 7).toUTC());
        scopedClock = std::make_unique<ScopedClock>(clock);
        const TKLColumnTypes types = KLDBColumnTypesFor(quint8(serverType()));
        for (const char *name : {"emails", "emaillog"})
            exec(KLDBCreateTableBuildSQL(detail::tableOf(detail::KLDBPatchlevel90Tables(), QString::fromLatin1(name)),
                                         types, serverType()));
        createTable(QStringLiteral("users"),
                    {QStringLiteral("user_nr varchar(38) not null primary key"), QStringLiteral("email varchar(250)")});
        exec(QStringLiteral("insert into users (user_nr, email) values (?, ?)"), {kMe, QStringLiteral("me@x")});
        exec(QStringLiteral("insert into users (user_nr, email) values (?, ?)"), {kOther, QStringLiteral("other@x")});
        exec(QStringLiteral("insert into users (user_nr, email) values (?, ?)"), {kNoMail, QString()});
        TKLCurrentUser me;
        me.userNr = kMe;
        KLSetCurrentUser(me);
        TSysConfiguration *c = KLSysConfiguration();
        ASSERT_NE(c, nullptr);
        SetQueueSmtpSettings(*c, QStringLiteral("127.0.0.1"), closedLoopbackPort());
        savedCa = KLTrustedCAFile();
        KLSetTrustedCAFile(MailTestCA().caFile);
        KLEmailSenderInitialize();
        sender = KLEmailSender();
        ASSERT_NE(sender, nullptr);
    }
    void TearDown() override
    {
        KLEmailSenderFinalize();
        KLSetTrustedCAFile(savedCa);
        scopedClock.reset();
        MainDbTest::TearDown();
    }

    QList<MailRow> mails()
    {
        QList<MailRow> result;
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(
            QStringLiteral("select email_nr, emailaccount_nr, emailfolder_nr, user_nr, sendername, email_sender, "
                           "email_recepient, email_cc, email_bcc, subject, bodyformat, body_html, body_text, "
                           "failcounter, date_sent, date_send_failed, date_created, mailuid, date_tobesend "
                           "from emails order by subject"),
            false, main, true);
        for (q->First(); !q->Eof(); q->Next()) {
            auto f = [&](const char *n) -> TKLField & { return q->FieldByName(QString::fromLatin1(n)); };
            MailRow m;
            m.emailNr = f("email_nr").AsString();
            m.accountNr = f("emailaccount_nr").AsString();
            m.folderNr = f("emailfolder_nr").AsString();
            m.userNr = f("user_nr").AsString();
            m.sendername = f("sendername").AsString();
            m.sender = f("email_sender").AsString();
            m.to = f("email_recepient").AsString();
            m.cc = f("email_cc").AsString();
            m.bcc = f("email_bcc").AsString();
            m.subject = f("subject").AsString();
            m.bodyformat = f("bodyformat").AsInteger();
            m.htmlNull = f("body_html").IsNull();
            m.html = f("body_html").AsString();
            m.textNull = f("body_text").IsNull();
            m.text = f("body_text").AsString();
            m.failcounter = f("failcounter").AsInteger();
            m.sentNull = f("date_sent").IsNull();
            m.sent = f("date_sent").AsDateTime().toQDateTime();
            m.failedNull = f("date_send_failed").IsNull();
            m.failed = f("date_send_failed").AsDateTime().toQDateTime();
            m.created = f("date_created").AsDateTime().toQDateTime();
            m.messageId = f("mailuid").AsString();
            m.claimNull = f("date_tobesend").IsNull();
            m.claimedUntil = f("date_tobesend").AsDateTime().toQDateTime();
            result << m;
        }
        return result;
    }

    QList<LogRow> logRows()
    {
        QList<LogRow> result;
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(
            QStringLiteral("select email_nr, errormessage, errorcode, date_created from emaillog order by date_created"),
            false, main, true);
        for (q->First(); !q->Eof(); q->Next())
            result << LogRow{q->FieldByName(QStringLiteral("email_nr")).AsString(),
                             q->FieldByName(QStringLiteral("errormessage")).AsString(),
                             q->FieldByName(QStringLiteral("errorcode")).AsInteger(),
                             q->FieldByName(QStringLiteral("date_created")).AsDateTime().toQDateTime()};
        return result;
    }

    bool queue(const QString &subject, const QString &to = QStringLiteral("a@x"))
    {
        return sender->AddEmail(QString(), to, QString(), QString(), subject, QStringLiteral("Hallo"), false);
    }

    // An error log row of a queued mail at the given Berlin time.
    void logAt(const QString &emailNr, const QDateTime &when, const QString &message, const QVariant &storniert = {})
    {
        exec(QStringLiteral("insert into emaillog (emaillog_nr, email_nr, errormessage, errorcode, date_created, "
                            "storniert) values (?, ?, ?, ?, ?, ?)"),
             {NewGuidString(), emailNr, message, 0, when,
              storniert.isValid() ? storniert : QVariant(QMetaType::fromType<QDateTime>())});
    }

    // A peer on a free port that offers STARTTLS and answers every RCPT with
    // the code when one is given.
    static SmtpPeerOptions startTlsPeer(const QString &reject = QString())
    {
        SmtpPeerOptions options;
        options.tls = QStringLiteral("starttls");
        options.reject = reject;
        return options;
    }

    // Starts the SMTP peer with the test certificate and the one login
    // "vantrel:geheim" (port 0: a free one) and points the settings at it.
    bool useSmtpPeer(MailPeer &peer, SmtpPeerOptions options)
    {
        const TestCA &ca = MailTestCA();
        if (!ca.ok()) {
            ADD_FAILURE() << ca.error.toStdString();
            return false;
        }
        options.certFile = ca.certFile;
        options.keyFile = ca.keyFile;
        options.auth = QStringLiteral("PLAIN,LOGIN");
        options.login = QStringLiteral("vantrel:geheim");
        if (!StartSmtpPeer(peer, options)) {
            ADD_FAILURE() << peer.error().toStdString();
            return false;
        }
        KLSysConfiguration()->SMTPServer = QStringLiteral("localhost");
        KLSysConfiguration()->SMTPPort = peer.port();
        return true;
    }

    // The three mails of one run: an HTML mail, a plain one and one to a list
    // with an empty piece and blanks, queued a minute apart.
    void queueThreeMails()
    {
        ASSERT_TRUE(sender->AddEmail(QString(), QStringLiteral("h@x"), QString(), QString(), QStringLiteral("1 HTML"),
                                     QStringLiteral("<p>Grüße</p>"), true));
        clock->advanceMSecs(60000);
        ASSERT_TRUE(sender->AddEmail(QString(), QStringLiteral("p@x"), QString(), QString(),
                                     QStringLiteral("2 Text"), QStringLiteral("Hallo"), false));
        clock->advanceMSecs(60000);
        ASSERT_TRUE(sender->AddEmail(QString(), QStringLiteral(" a@x ,,b@y "), QString(), QString(),
                                     QStringLiteral("3 Liste"), QStringLiteral("Liste"), false));
        clock->set(berlin(2026, 3, 5, 14, 30).toUTC());
    }

    // One run sends the three mails over TLS: the parts, the envelopes and the rows.
    void expectThreeMailsSent(const MailPeer &peer)
    {
        EXPECT_EQ(sender->SendEmailsSilent(), essSent);
        EXPECT_EQ(sender->SendCount, 3);
        EXPECT_EQ(sender->ErrorCount, 0);
        const QList<RecordedMail> sent = peer.mails();
        ASSERT_EQ(sent.size(), 3);
        const QByteArray html = "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n";
        const QByteArray plain = "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n";
        EXPECT_TRUE(sent[0].raw.contains(QByteArray(html + "\r\n" + QStringLiteral("<p>Grüße</p>").toUtf8())));
        EXPECT_FALSE(sent[0].raw.contains("text/plain"));
        EXPECT_TRUE(sent[1].raw.contains(QByteArray(plain + "\r\nHallo")));
        EXPECT_FALSE(sent[1].raw.contains("text/html"));
        EXPECT_EQ(sent[0].recipients, QStringList{QStringLiteral("h@x")});
        EXPECT_EQ(sent[1].recipients, QStringList{QStringLiteral("p@x")});
        EXPECT_EQ(sent[2].recipients, (QStringList{QStringLiteral("a@x"), QStringLiteral("b@y")}));
        for (const RecordedMail &m : sent) {
            EXPECT_TRUE(m.tls);
            EXPECT_EQ(m.login, QStringLiteral("vantrel"));
            EXPECT_EQ(m.mailFrom, QStringLiteral("buero@x"));
        }
        for (const MailRow &row : mails()) {
            EXPECT_FALSE(row.sentNull) << row.subject.toStdString();
            EXPECT_EQ(row.sent, berlin(2026, 3, 5, 14, 30));
            EXPECT_EQ(row.failcounter, 0);
        }
        EXPECT_TRUE(logRows().isEmpty());
    }

    // How often the peer was connected to, and how many MAIL FROM it got.
    static int connects(const MailPeer &peer) { return int(peer.commands().count(QStringLiteral("connect"))); }
    static int mailFroms(const MailPeer &peer)
    {
        int n = 0;
        for (const QString &command : peer.commands())
            n += command.startsWith(QStringLiteral("MAIL FROM:")) ? 1 : 0;
        return n;
    }
    // The position of the first command with that beginning; -1 when none.
    static qsizetype firstCommand(const MailPeer &peer, const QString &prefix)
    {
        const QStringList commands = peer.commands();
        for (qsizetype i = 0; i < commands.size(); ++i)
            if (commands.at(i).startsWith(prefix))
                return i;
        return -1;
    }

    std::shared_ptr<FixedClock> clock;
    std::unique_ptr<ScopedClock> scopedClock;
    TKLEmailSender *sender = nullptr;
    QString savedCa;
};

} // namespace kl::test
