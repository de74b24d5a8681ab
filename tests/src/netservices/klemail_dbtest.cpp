// The e-mail queue on every test server, with the real tables "emails" and
// "emaillog" of the schema: queueing with bound values, the refusals of
// KLQueueEmailToUser, send runs whose transport fails (a closed loopback
// port refuses the connection) and runs against the SMTP peer on a free port
// (STARTTLS there), the given-up state after five failures, the claims that
// keep two runs (two processes) from sending one mail twice and the
// Message-ID a mail keeps over its tries, the background run on its own
// connection, and the error log's export and clear. The fixed ports 465 and
// 587 are tried in klemail_test.cpp.
#include "klemail_fixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>

using namespace kl;
using namespace kl::test;

namespace {

// Reads the rows back through mails() and compares each stored column, once for an HTML mail with
// all recipient lists and once for a plain mail that leaves copies and attachments out.
TEST_F(EmailQueueDbTest, AddEmailStoresTheMailWithBoundValues)
{
    // Holds quotes, a backslash, both common placeholder forms and umlauts. Were the text pasted
    // into the statement instead of bound, at least one of them would break it or come back
    // changed.
    const QString subject = QStringLiteral("Antrag 'A'; \"B\" \\ :now ? Grüße");
    // The empty first argument stands for the signed-in user, as the user_nr kMe below shows. The
    // recipient list with its blanks and empty parts is stored exactly as given.
    ASSERT_TRUE(sender->AddEmail(QString(), QStringLiteral(" a@x ,,b@y "), QStringLiteral("c@x"),
                                 QStringLiteral("d@x"), subject, QStringLiteral("<p>Hallo</p>"), true,
                                 {QStringLiteral("/tmp/a.pdf")}));
    // A minute between the two mails gives them different creation times, 14:07 and 14:08.
    clock->advanceMSecs(60000);
    ASSERT_TRUE(sender->AddEmail(kOther, QStringLiteral("e@x"), QString(), QString(), QStringLiteral("Zweite"),
                                 QStringLiteral("Text"), false));
    const QList<MailRow> rows = mails();
    ASSERT_EQ(rows.size(), 2);
    const MailRow &html = rows[0];
    EXPECT_TRUE(IsValidGUID(html.emailNr, false)) << html.emailNr.toStdString();
    EXPECT_EQ(html.accountNr, kNone);
    EXPECT_EQ(html.folderNr, kNone);
    EXPECT_EQ(html.userNr, kMe);
    EXPECT_EQ(html.sendername, QStringLiteral("Vantrel Büro"));
    EXPECT_EQ(html.sender, QStringLiteral("buero@x"));
    EXPECT_EQ(html.to, QStringLiteral(" a@x ,,b@y "));
    EXPECT_EQ(html.cc, QStringLiteral("c@x"));
    EXPECT_EQ(html.bcc, QStringLiteral("d@x"));
    EXPECT_EQ(html.subject, subject);
    // The body format decides which column receives the body: 1 fills html and leaves text empty,
    // 0 does the opposite.
    EXPECT_EQ(html.bodyformat, 1);
    EXPECT_EQ(html.html, QStringLiteral("<p>Hallo</p>"));
    EXPECT_TRUE(html.text.isEmpty());
    EXPECT_EQ(html.failcounter, 0);
    EXPECT_TRUE(html.sentNull);
    EXPECT_TRUE(html.failedNull);
    EXPECT_EQ(html.created, berlin(2026, 3, 5, 14, 7));
    const MailRow &plain = rows[1];
    EXPECT_EQ(plain.userNr, kOther);
    EXPECT_EQ(plain.bodyformat, 0);
    EXPECT_TRUE(plain.html.isEmpty());
    EXPECT_EQ(plain.text, QStringLiteral("Text"));
    EXPECT_EQ(plain.created, berlin(2026, 3, 5, 14, 8));
    EXPECT_NE(plain.emailNr, html.emailNr);
}

TEST_F(EmailQueueDbTest, AddEmailRefusesAForeignKeyAndWorksOnlyInitialised)
{
    // A text that is no key is refused before anything is stored; the check of mails() at the end
    // covers this call too.
    EXPECT_FALSE(sender->AddEmail(QStringLiteral("x' or '1'='1"), QStringLiteral("a@x"), QString(), QString(),
                                  QStringLiteral("S"), QStringLiteral("B"), false));
    // A sender of its own, so the fixture's sender keeps its state. Without initialisation both
    // queueing and sending return quietly instead of throwing.
    TKLEmailSender fresh;
    fresh.IsInitialized = false;
    EXPECT_FALSE(fresh.AddEmail(QString(), QStringLiteral("a@x"), QString(), QString(), QStringLiteral("S"),
                                QStringLiteral("B"), false));
    EXPECT_EQ(fresh.SendEmailsSilent(), essNothing);
    EXPECT_TRUE(mails().isEmpty());
}

TEST_F(EmailQueueDbTest, QueueEmailToUserQueuesToTheUsersAddress)
{
    ASSERT_TRUE(KLQueueEmailToUser(kOther, QStringLiteral("Urlaubsantrag"), QStringLiteral("<b>ok</b>"), true));
    const QList<MailRow> rows = mails();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].to, QStringLiteral("other@x"));
    // The mail belongs to the signed-in user and not to its recipient. This matters for sending,
    // because a run takes mails of the current user or of no user.
    EXPECT_EQ(rows[0].userNr, kMe);
    EXPECT_TRUE(rows[0].cc.isEmpty());
    EXPECT_TRUE(rows[0].bcc.isEmpty());
    EXPECT_EQ(rows[0].bodyformat, 1);
}

// Each case spoils one precondition and has to leave the queue empty. The wrong key, the missing
// address and the missing subject are all reported the same way, by false.
TEST_F(EmailQueueDbTest, QueueEmailToUserRefusesAndStoresNothing)
{
    struct Case {
        const char *name;
        QString user;
        QString subject;
        bool serverActive = true;
        // Set for the last case only: once the sender is finalized it stays away for the rest of
        // the loop, so a case added behind it would be refused for that reason and not for its
        // own.
        bool finalized = false;
    };
    const Case cases[] = {
        {"user without email", kNoMail, QStringLiteral("Betreff")},
        {"unknown user", QStringLiteral("{00000000-0000-4000-8000-0000000000AA}"), QStringLiteral("Betreff")},
        {"no key", QStringLiteral("x' or '1'='1"), QStringLiteral("Betreff")},
        {"empty subject", kOther, QString()},
        {"SMTP server off", kOther, QStringLiteral("Betreff"), false},
        {"no sender", kOther, QStringLiteral("Betreff"), true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written in every round, so the switched-off server of one case does not carry over into
        // the next.
        KLSysConfiguration()->SMTPServerActive = c.serverActive;
        if (c.finalized)
            KLEmailSenderFinalize();
        EXPECT_FALSE(KLQueueEmailToUser(c.user, c.subject, QStringLiteral("Text"), false));
        EXPECT_TRUE(mails().isEmpty());
    }
}

// One run makes one try per mail: every run raises failcounter by one, stamps the time of the
// failure and adds one log row, until KLEmailMaxFailures is reached.
TEST_F(EmailQueueDbTest, FailedSendsAreCountedLoggedAndGivenUpAfterFiveRuns)
{
    ASSERT_TRUE(queue(QStringLiteral("a")));
    for (int run = 1; run <= KLEmailMaxFailures; ++run) {
        SCOPED_TRACE(run);
        // One hour per run, so the first failure is stamped 15:07 and the fifth 19:07. The stamps
        // show that each run writes its own time over the last one.
        clock->advanceMSecs(3600 * 1000);
        EXPECT_EQ(sender->SendEmailsSilent(), essFailed);
        EXPECT_EQ(sender->ErrorCount, 1);
        EXPECT_EQ(sender->SendCount, 0);
        const QList<MailRow> rows = mails();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].failcounter, run);
        EXPECT_TRUE(rows[0].sentNull);
        EXPECT_EQ(rows[0].failed, berlin(2026, 3, 5, 14 + run, 7));
    }
    const QString key = mails()[0].emailNr;
    const QList<LogRow> log = logRows();
    ASSERT_EQ(log.size(), KLEmailMaxFailures);
    for (int i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].emailNr, key);
        // A refused connection has no code of its own in the log; the reason is in the message
        // text.
        EXPECT_EQ(log[i].code, 0);
        EXPECT_FALSE(log[i].message.isEmpty());
        // Index 0 is the first run at 15:07, hence 15 + i here against 14 + run above.
        EXPECT_EQ(log[i].created, berlin(2026, 3, 5, 15 + i, 7));
    }
    // Given up: no sixth try, the row stays.
    EXPECT_EQ(sender->SendEmailsSilent(), essNothing);
    EXPECT_EQ(sender->ErrorCount, 0);
    EXPECT_EQ(mails()[0].failcounter, KLEmailMaxFailures);
    EXPECT_EQ(logRows().size(), KLEmailMaxFailures);
}

// Six mails differ in owner or state, and the failing transport makes visible which of them the
// run took: a mail that was tried has its failcounter raised, one that was passed over keeps its
// old value.
TEST_F(EmailQueueDbTest, TheRunTakesOnlyWaitingMailsOfTheCurrentUserOrOfNoUser)
{
    ASSERT_TRUE(queue(QStringLiteral("1 mine")));
    ASSERT_TRUE(sender->AddEmail(kOther, QStringLiteral("a@x"), QString(), QString(), QStringLiteral("2 other"),
                                 QStringLiteral("B"), false));
    ASSERT_TRUE(queue(QStringLiteral("3 no user")));
    ASSERT_TRUE(queue(QStringLiteral("4 none key")));
    ASSERT_TRUE(queue(QStringLiteral("5 sent")));
    ASSERT_TRUE(queue(QStringLiteral("6 given up")));
    // Null and the key kNone both mean that a mail has no user, so the run must accept either
    // form.
    exec(QStringLiteral("update emails set user_nr = null where subject = ?"), {QStringLiteral("3 no user")});
    exec(QStringLiteral("update emails set user_nr = ? where subject = ?"), {kNone, QStringLiteral("4 none key")});
    exec(QStringLiteral("update emails set date_sent = ? where subject = ?"),
         {berlin(2026, 3, 1, 8, 0), QStringLiteral("5 sent")});
    exec(QStringLiteral("update emails set failcounter = 5 where subject = ?"), {QStringLiteral("6 given up")});

    EXPECT_EQ(sender->SendEmailsSilent(), essFailed);
    EXPECT_EQ(sender->ErrorCount, 3);
    const QList<MailRow> rows = mails();
    ASSERT_EQ(rows.size(), 6);
    // In the order of the numbered subjects: mails 1, 3 and 4 are tried once, which gives the
    // ErrorCount of 3. The foreign mail and the sent one stay at 0, and the given-up one stays at
    // 5.
    const int expected[] = {1, 0, 1, 1, 0, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rows[i].failcounter, expected[i]) << rows[i].subject.toStdString();
}

// Missing settings are no fault of the mails: if a run counted them as failures, five runs with an
// empty password would give up the whole queue.
TEST_F(EmailQueueDbTest, IncompleteSettingsLeaveEveryMailWaitingUncounted)
{
    ASSERT_TRUE(queue(QStringLiteral("a")));
    ASSERT_TRUE(queue(QStringLiteral("b")));
    struct Case {
        const char *name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(TSysConfiguration &);
    };
    const Case cases[] = {
        {"password empty", [](TSysConfiguration &c) { c.SMTPPassword.clear(); }},
        {"user name empty", [](TSysConfiguration &c) { c.SMTPUsername.clear(); }},
        {"server empty", [](TSysConfiguration &c) { c.SMTPServer.clear(); }},
        {"server off", [](TSysConfiguration &c) { c.SMTPServerActive = false; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSysConfiguration &config = *KLSysConfiguration();
        // Saved before the change and written back at the end of the round, so every case lacks
        // exactly one setting.
        const QString server = config.SMTPServer, user = config.SMTPUsername, password = config.SMTPPassword;
        c.change(config);
        EXPECT_EQ(sender->SendEmailsSilent(), essNothing);
        EXPECT_EQ(sender->ErrorCount, 0);
        EXPECT_EQ(sender->SendCount, 0);
        for (const MailRow &m : mails()) {
            EXPECT_EQ(m.failcounter, 0);
            EXPECT_TRUE(m.sentNull);
            EXPECT_TRUE(m.failedNull);
        }
        EXPECT_TRUE(logRows().isEmpty());
        // Sending a single mail directly obeys the same condition as the run.
        EXPECT_FALSE(sender->SendEmail(QString(), QString(), QStringLiteral("a@x"), QString(), QString(),
                                       QStringLiteral("S"), QStringLiteral("B"), false));
        config.SMTPServer = server;
        config.SMTPUsername = user;
        config.SMTPPassword = password;
        config.SMTPServerActive = true;
    }
}

// Such addresses are turned down before a connection is opened: the peer is ready to take mail,
// yet it sees no connect at all. Each refusal counts as a normal failure of its mail.
TEST_F(EmailQueueDbTest, AnAddressThatWouldStartAHeaderFailsTheMailWithTheAddressAsTypedInTheLog)
{
    MailPeer peer;
    ASSERT_TRUE(useSmtpPeer(peer, startTlsPeer()));
    // The leading digits of the subjects let rows[i] be compared with cases[i] below.
    const struct {
        const char *subject;
        QString to;
    } cases[] = {
        {"1 line break", QStringLiteral("a@x\r\nBcc: evil@x")},
        {"2 less-than", QStringLiteral("<evil@x")},
        {"3 greater-than", QStringLiteral("evil@x>")},
        {"4 name and address", QStringLiteral("Eva <evil@x>")},
    };
    for (const auto &c : cases)
        ASSERT_TRUE(queue(QString::fromLatin1(c.subject), c.to));
    EXPECT_EQ(sender->SendEmailsSilent(), essFailed);
    EXPECT_EQ(sender->ErrorCount, 4);
    EXPECT_EQ(sender->SendCount, 0);
    EXPECT_EQ(connects(peer), 0);
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    const QList<MailRow> rows = mails();
    const QList<LogRow> log = logRows();
    ASSERT_EQ(rows.size(), 4);
    ASSERT_EQ(log.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].subject);
        EXPECT_EQ(rows[i].failcounter, 1);
        EXPECT_TRUE(rows[i].sentNull);
        // Searched by the key of the mail, because all four log rows carry the same time and their
        // order is not relied on.
        const auto entry = std::find_if(log.begin(), log.end(),
                                        [&](const LogRow &l) { return l.emailNr == rows[i].emailNr; });
        ASSERT_NE(entry, log.end());
        // The quoted address is the stored text unchanged, even with the line break of the first
        // case, so the user can recognise what was typed.
        EXPECT_EQ(entry->message, QStringLiteral("Empfänger: ungültige E-Mail-Adresse \"%1\"").arg(cases[i].to));
    }
    // Given up after five failures like any other refused mail.
    for (int run = 2; run <= KLEmailMaxFailures; ++run)
        EXPECT_EQ(sender->SendEmailsSilent(), essFailed);
    EXPECT_EQ(sender->SendEmailsSilent(), essNothing);
    for (const MailRow &row : mails())
        EXPECT_EQ(row.failcounter, KLEmailMaxFailures);
    EXPECT_EQ(connects(peer), 0);
}

TEST_F(EmailQueueDbTest, EmptyQueueGives255AndTheErrorMessage)
{
    EXPECT_EQ(sender->SendEmailsSilent(), essNothing);
    // The times are set even when there was nothing to send, and they are local time.
    EXPECT_EQ(sender->SendStartTime, TDateTime::fromQDateTime(berlin(2026, 3, 5, 14, 7)));
    // The clock stands still during the run, so start and end are equal and the duration is
    // exactly zero.
    EXPECT_EQ(sender->SendEndTime, sender->SendStartTime);
    EXPECT_EQ(sender->SendDuration.days(), 0.0);
    // The variant with a message treats an empty queue as an error towards the user, while the
    // silent one only returns the status.
    EXPECT_EQ(sender->SendEmailsMessage(nullptr), essNothing);
    EXPECT_EQ(notifier->texts(), QStringList{QStringLiteral("Fehler: E-Mails nicht verschickt")});
}

// The failure mark in the mail's row must not depend on the log row: if it were lost together with
// the log entry, the mail would be tried without end.
TEST_F(EmailQueueDbTest, ALogRowThatCannotBeWrittenKeepsTheFailureMark)
{
    ASSERT_TRUE(queue(QStringLiteral("a")));
    exec(QStringLiteral("drop table emaillog"));
    EXPECT_EQ(sender->SendEmailsSilent(), essFailed);
    const QList<MailRow> rows = mails();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].failcounter, 1);
    EXPECT_EQ(rows[0].failed, berlin(2026, 3, 5, 14, 7));
    // Called directly, the failing insert shows up as false and not as an exception.
    EXPECT_FALSE(sender->AddErrorlog(rows[0].emailNr, QStringLiteral("x"), 0));
}

// ---- against the SMTP peer

TEST_F(EmailQueueDbTest, OneRunSendsHtmlPlainAndASplitRecipientListOverStartTls)
{
    MailPeer peer;
    ASSERT_TRUE(useSmtpPeer(peer, startTlsPeer()));
    queueThreeMails();
    expectThreeMailsSent(peer);
    // Checked on its own, because a negative index for a missing command would satisfy the
    // comparison in the next line.
    EXPECT_GE(firstCommand(peer, QStringLiteral("tls")), 0);
    // Encryption has to be in place before the first MAIL command, as sender and recipients would
    // otherwise cross the connection in the clear.
    EXPECT_LT(firstCommand(peer, QStringLiteral("tls")), firstCommand(peer, QStringLiteral("MAIL ")));
    // Sent mails are never sent again.
    EXPECT_EQ(sender->SendEmailsSilent(), essNothing);
    EXPECT_EQ(peer.mails().size(), 3);
}

// Differs from the unreachable server in that a connection comes about and the server itself
// refuses. The peer's count of MAIL commands shows one real try per run.
TEST_F(EmailQueueDbTest, ARefusingServerFailsTheMailFiveTimesAndThenNoMore)
{
    MailPeer peer;
    ASSERT_TRUE(useSmtpPeer(peer, startTlsPeer(QStringLiteral("550"))));
    ASSERT_TRUE(queue(QStringLiteral("a")));
    for (int run = 1; run <= 5; ++run) {
        EXPECT_EQ(sender->SendEmailsSilent(), essFailed);
        EXPECT_EQ(mailFroms(peer), run);
    }
    EXPECT_EQ(sender->SendEmailsSilent(), essNothing);
    EXPECT_EQ(mailFroms(peer), 5);   // no sixth try
    const QList<MailRow> rows = mails();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].failcounter, 5);
    EXPECT_TRUE(rows[0].sentNull);
    const QList<LogRow> log = logRows();
    ASSERT_EQ(log.size(), 5);
    for (const LogRow &row : log) {
        // The SMTP reply does not fill the code column; its 550 is found in the message text
        // instead.
        EXPECT_EQ(row.code, 0);
        EXPECT_EQ(row.emailNr, rows[0].emailNr);
        EXPECT_TRUE(row.message.contains(QStringLiteral("550"))) << row.message.toStdString();
    }
    EXPECT_TRUE(peer.mails().isEmpty());
}

// Plays the worst moment for a run to die, after the server took the mail and before date_sent was
// written. A second delivery cannot be ruled out then, so the repeat has to be recognisable.
TEST_F(EmailQueueDbTest, AMailLeftClaimedByARunThatDiedGoesOutAgainAfterTheClaimWithItsMessageId)
{
    MailPeer peer;
    ASSERT_TRUE(useSmtpPeer(peer, startTlsPeer()));
    ASSERT_TRUE(queue(QStringLiteral("a")));
    EXPECT_EQ(sender->SendEmailsSilent(), essSent);
    ASSERT_EQ(peer.mails().size(), 1);
    const QString messageId = RecordedHeader(peer.mails()[0].raw, "Message-ID");
    ASSERT_FALSE(messageId.isEmpty());
    // The table holds the id without the angle brackets that the header has.
    EXPECT_EQ(u'<' + mails()[0].messageId + u'>', messageId);
    EXPECT_TRUE(mails()[0].claimNull);

    // The server had the mail, then the run died: no date_sent, its claim
    // lasts the claim time from 14:07 on.
    const QDateTime claimEnd = berlin(2026, 3, 5, 14, 7).addSecs(KLEmailClaimSeconds);
    // date_tobesend carries the end of the claim. Setting it while date_sent is null puts the row
    // into the state a broken-off run leaves behind.
    exec(QStringLiteral("update emails set date_sent = null, date_tobesend = ?"), {claimEnd});
    // One second before the end the claim still holds, and the run passes the mail over.
    clock->set(claimEnd.addSecs(-1).toUTC());
    EXPECT_EQ(sender->SendEmailsSilent(), essNothing);
    EXPECT_EQ(peer.mails().size(), 1);
    EXPECT_TRUE(mails()[0].sentNull);

    // The limit itself counts as expired: at exactly 14:07 plus KLEmailClaimSeconds the mail is
    // free again.
    clock->set(claimEnd.toUTC());
    EXPECT_EQ(sender->SendEmailsSilent(), essSent);
    ASSERT_EQ(peer.mails().size(), 2);
    EXPECT_EQ(RecordedHeader(peer.mails()[1].raw, "Message-ID"), messageId) << "a receiver can drop the repeat";
    const MailRow row = mails()[0];
    EXPECT_EQ(row.sent, claimEnd);
    EXPECT_TRUE(row.claimNull);
}

TEST_F(EmailQueueDbTest, AMailThatFailedGoesOutLaterWithTheMessageIdOfItsFirstTry)
{
    ASSERT_TRUE(queue(QStringLiteral("a")));
    EXPECT_EQ(sender->SendEmailsSilent(), essFailed);   // nothing listens
    // The id is stored even though this try failed. If it were made up anew for each try, a
    // receiver could not tell a repeat from a new mail.
    const QString firstTry = mails()[0].messageId;
    EXPECT_TRUE(firstTry.endsWith(QStringLiteral("@x"))) << firstTry.toStdString();
    EXPECT_TRUE(mails()[0].claimNull) << "a failure leaves the mail to the next run";

    MailPeer peer;
    // Switches the settings from the closed port to the peer, so the second run can deliver what
    // the first could not.
    ASSERT_TRUE(useSmtpPeer(peer, startTlsPeer()));
    clock->advanceMSecs(60000);
    EXPECT_EQ(sender->SendEmailsSilent(), essSent);
    ASSERT_EQ(peer.mails().size(), 1);
    EXPECT_EQ(RecordedHeader(peer.mails()[0].raw, "Message-ID"), u'<' + firstTry + u'>');
    EXPECT_EQ(mails()[0].messageId, firstTry);
}

TEST_F(EmailQueueDbTest, AFailureBeforeASuccessEndsTheRunWithStatusZero)
{
    MailPeer peer;
    ASSERT_TRUE(useSmtpPeer(peer, startTlsPeer()));
    ASSERT_TRUE(queue(QStringLiteral("1 malformed"), QStringLiteral("a@x@y")));   // the server answers 553
    // Makes the malformed mail the older of the two, so the run meets the failure first.
    clock->advanceMSecs(60000);
    ASSERT_TRUE(queue(QStringLiteral("2 good"), QStringLiteral("b@y")));
    // A mail that goes out after the failure makes the whole run count as sent, so a caller who
    // wants to know about failures has to look at ErrorCount. The address with two @ signs passes
    // the sender's own check and is refused by the server only.
    EXPECT_EQ(sender->SendEmailsSilent(), essSent);
    EXPECT_EQ(sender->ErrorCount, 1);
    EXPECT_EQ(sender->SendCount, 1);
    const QList<MailRow> rows = mails();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].failcounter, 1);
    EXPECT_TRUE(rows[0].sentNull);
    EXPECT_FALSE(rows[1].sentNull);
    EXPECT_EQ(logRows().size(), 1);
    ASSERT_EQ(peer.mails().size(), 1);
    EXPECT_EQ(peer.mails()[0].recipients, QStringList{QStringLiteral("b@y")});
}

// Here a working server is listening, so the absence of any connect shows that the run stops at
// the settings and does not merely fail to log in.
TEST_F(EmailQueueDbTest, AnEmptyPasswordSendsNothingAndCountsNothing)
{
    MailPeer peer;
    ASSERT_TRUE(useSmtpPeer(peer, startTlsPeer()));
    ASSERT_TRUE(queue(QStringLiteral("a")));
    KLSysConfiguration()->SMTPPassword.clear();
    EXPECT_EQ(sender->SendEmailsSilent(), essNothing);
    EXPECT_EQ(sender->SendCount, 0);
    EXPECT_EQ(sender->ErrorCount, 0);
    EXPECT_EQ(connects(peer), 0);
    EXPECT_EQ(mails()[0].failcounter, 0);
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(EmailQueueDbTest, SendEmailsMessageReportsTheSentMails)
{
    MailPeer peer;
    ASSERT_TRUE(useSmtpPeer(peer, startTlsPeer()));
    ASSERT_TRUE(queue(QStringLiteral("a")));
    // The counterpart of the empty queue: one message for the whole run, with the info icon.
    EXPECT_EQ(sender->SendEmailsMessage(nullptr), essSent);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("E-Mails verschickt"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoInfo"));
}

// ---- two runs at once

// A send run in a process of its own: this program's case
// EmailQueueProcess.DISABLED_OneSendRun, on the database and towards the SMTP
// port given, with the test CA of this process.
class SendRunProcess {
public:
    // Only prepares the process; start() launches it. The three variables are the whole agreement
    // with the case EmailQueueProcess.DISABLED_OneSendRun, which reads them under the same names.
    SendRunProcess(const QString &databaseParams, int smtpPort)
    {
        // The child gets the full environment of this process with the three values added, since
        // setProcessEnvironment replaces the environment as a whole.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KL_EMAILRUN_DB"), databaseParams);
        environment.insert(QStringLiteral("KL_EMAILRUN_PORT"), QString::number(smtpPort));
        environment.insert(QStringLiteral("KL_EMAILRUN_CA"), MailTestCA().caFile);
        m_process.setProcessEnvironment(environment);
        // On Linux this link leads to the running executable, so the child is the same test
        // program whatever its name or folder.
        m_process.setProgram(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
        // Both arguments are needed: the DISABLED_ prefix keeps the case out of normal runs, and
        // the filter keeps the child from running anything else, including the test that started
        // it.
        m_process.setArguments({QStringLiteral("--gtest_also_run_disabled_tests"),
                                QStringLiteral("--gtest_filter=EmailQueueProcess.DISABLED_OneSendRun")});
        // Puts both output channels into one stream, so a single readAll() collects the test
        // report together with any error text.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
    }
    // Reached with a running child when an assertion ends the test early. Waiting after kill()
    // lets the process end before its QProcess is destroyed.
    ~SendRunProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool start()
    {
        m_process.start();
        return m_process.waitForStarted(10000);
    }
    QProcess &process() { return m_process; }
    // Waits for the end; true when its case passed.
    bool passed(int timeoutMs = 120000)
    {
        // The state is asked first because waitForFinished() also returns false for a process that
        // has already ended, which would look like a timeout.
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs))
            return false;
        m_output += QString::fromLocal8Bit(m_process.readAll());
        // An exit code of 0 is not enough: a filter that matches nothing and a skipped case also
        // end with 0, but they report 0 passed tests.
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0 &&
               m_output.contains(QLatin1String("[  PASSED  ] 1 test"));
    }
    QString output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

// Two processes run the queue at once against one slow sink, which answers
// the DATA of the first run only once the second has sent one too: without
// claims both would send every mail, each copy with a Message-ID of its own.
TEST_F(EmailQueueDbTest, TwoRunsInTwoProcessesAtOnceSendEachMailOnce)
{
    MailPeer peer;
    SmtpPeerOptions options = startTlsPeer();
    options.holdData = 2;
    ASSERT_TRUE(useSmtpPeer(peer, options));
    const QStringList subjects{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    // The four mails are created from 14:07 to 14:10, before the 14:30 at which both child
    // processes run.
    for (const QString &subject : subjects) {
        ASSERT_TRUE(queue(subject));
        clock->advanceMSecs(60000);
    }

    SendRunProcess first(main->Params(), peer.port());
    ASSERT_TRUE(first.start());
    // The second starts once the first is in the middle of its first mail.
    const QDeadlineTimer deadline(60000);
    // waitForFinished(20) also serves as the pause between two looks at the peer. If the first
    // process ends early, the loop stops at once instead of using up the minute.
    while (!peer.commands().contains(QStringLiteral("DATA")) && !deadline.hasExpired())
        if (first.process().waitForFinished(20))
            break;
    ASSERT_TRUE(peer.commands().contains(QStringLiteral("DATA"))) << first.output().toStdString();
    SendRunProcess second(main->Params(), peer.port());
    ASSERT_TRUE(second.start());
    EXPECT_TRUE(first.passed()) << first.output().toStdString();
    EXPECT_TRUE(second.passed()) << second.output().toStdString();

    // The peer's record is the proof, since the table could show each mail as sent once even if
    // two copies had gone out.
    const QList<RecordedMail> sent = peer.mails();
    QStringList sentSubjects;
    QSet<QString> messageIds;
    for (const RecordedMail &mail : sent) {
        sentSubjects << RecordedHeader(mail.raw, "Subject");
        messageIds.insert(RecordedHeader(mail.raw, "Message-ID"));
    }
    sentSubjects.sort();
    // The list keeps repeats, so a mail sent twice would make it longer than the four subjects and
    // a lost one shorter.
    EXPECT_EQ(sentSubjects, subjects);
    EXPECT_EQ(messageIds.size(), sent.size());
    for (const MailRow &row : mails()) {
        SCOPED_TRACE(row.subject.toStdString());
        EXPECT_FALSE(row.sentNull);
        // After both runs no claim may be left, and no mail may have been counted as failed just
        // because the other process held it.
        EXPECT_TRUE(row.claimNull);
        EXPECT_EQ(row.failcounter, 0);
        EXPECT_TRUE(messageIds.contains(u'<' + row.messageId + u'>'));
    }
    EXPECT_TRUE(logRows().isEmpty());
}

// One send run of the process SendRunProcess starts: the clock at 14:30 of
// the fixture's day, signed in as the fixture's user.
TEST(EmailQueueProcess, DISABLED_OneSendRun)
{
    // Without the variable the case was not started by SendRunProcess, for instance when someone
    // runs all disabled tests, and it must not touch any database.
    const QString params = qEnvironmentVariable("KL_EMAILRUN_DB");
    if (params.isEmpty())
        GTEST_SKIP() << "started by TwoRunsInTwoProcessesAtOnceSendEachMailOnce only";
    // Both processes stand still at the same time, so a claim made by one cannot run out for the
    // other while the test lasts.
    ScopedClock clock(std::make_shared<FixedClock>(berlin(2026, 3, 5, 14, 30).toUTC()));
    ScopedNotifier notifier(std::make_shared<RecordingNotifier>());
    KLConfigInitialize();
    KLFuncsDBCoreInitialize();
    TKLADConnection *main = KLDBMainConnection();
    ASSERT_NE(main, nullptr);
    main->SetParams(params);
    main->SetCheckCreateRightsAfterConnect(false);
    ASSERT_NO_THROW(main->Open());
    TKLCurrentUser me;
    // The run picks mails by the current user, so the child must sign in as the owner of the
    // queued mails, or it would find nothing.
    me.userNr = kMe;
    KLSetCurrentUser(me);
    SetQueueSmtpSettings(*KLSysConfiguration(), QStringLiteral("localhost"),
                         qEnvironmentVariableIntValue("KL_EMAILRUN_PORT"));
    const QString savedCa = KLTrustedCAFile();
    // The peer's certificate comes from the test CA of the parent process; the child has to trust
    // that file before it can complete STARTTLS.
    KLSetTrustedCAFile(qEnvironmentVariable("KL_EMAILRUN_CA"));
    KLEmailSenderInitialize();
    TKLEmailSender *sender = KLEmailSender();
    ASSERT_NE(sender, nullptr);
    // Not essSent, because the other process may have claimed every remaining mail; finding
    // nothing is then a correct result, while a failure is not.
    EXPECT_NE(sender->SendEmailsSilent(), essFailed);
    EXPECT_EQ(sender->ErrorCount, 0);
    // Ends up in the merged output of SendRunProcess, where a failing parent test shows how the
    // mails were divided.
    std::cout << "sent " << sender->SendCount << std::endl;
    // Taken down in the reverse order of the set-up: the sender goes before the connection, and
    // the connection before the database core and the configuration.
    KLEmailSenderFinalize();
    KLSetTrustedCAFile(savedCa);
    KLClearCurrentUser();
    main->Close();
    KLFuncsDBCoreFinalize();
    KLConfigFinalize();
}

// The background run hands its result over through the event loop of an
// application object, which lives until the main connection is closed.
class EmailBackgroundDbTest : public EmailQueueDbTest {
protected:
    void SetUp() override
    {
        // Qt allows one application object per process, so an existing one is used and app stays
        // empty.
        if (!QCoreApplication::instance())
            app.emplace(argc, argv);
        EmailQueueDbTest::SetUp();
    }
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so both
    // are members declared ahead of app and outlive it.
    int argc = 1;
    // An array and not a literal, because argv needs pointers to writable characters.
    char name[8] = "klemail";
    char *argv[2] = {name, nullptr};
    std::optional<QCoreApplication> app;
};

TEST_F(EmailBackgroundDbTest, TheRunUsesItsOwnConnectionAndReportsInTheCallingThread)
{
    ASSERT_TRUE(queue(QStringLiteral("a")));
    ASSERT_TRUE(queue(QStringLiteral("b")));

    QEventLoop loop;
    std::optional<TEmailSendStatus> status;
    QThread *calledIn = nullptr;
    sender->SendEmailsInBackground([&](TEmailSendStatus s) {
        status = s;
        calledIn = QThread::currentThread();
        loop.quit();
    });
    // Waits for the worker to finish, which does not deliver the result: the callback is still
    // queued for this thread.
    sender->WaitForBackgroundSend();
    EXPECT_FALSE(status.has_value());   // handed over by the event loop only
    // Entering the loop after the callback has already called quit() would block for good.
    if (!status)
        loop.exec();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, essFailed);
    // The callback can touch objects of the calling thread without locks, because it runs there
    // and not in the worker.
    EXPECT_EQ(calledIn, QThread::currentThread());
    EXPECT_EQ(sender->ErrorCount, 2);
    EXPECT_EQ(sender->SendCount, 0);
    // Read through the fixture's connection, so the values the background run wrote on its own
    // connection are stored and visible to others.
    for (const MailRow &m : mails())
        EXPECT_EQ(m.failcounter, 1);
    EXPECT_EQ(logRows().size(), 2);
}

// ---- the error log

class EmailLogDbTest : public EmailQueueDbTest {
protected:
    void SetUp() override
    {
        EmailQueueDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here; otherwise the lines below would run without a usable fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(queue(QStringLiteral("Antrag Müller")));
        ASSERT_TRUE(sender->AddEmail(kOther, QStringLiteral("a@x"), QString(), QString(), QStringLiteral("Fremd"),
                                     QStringLiteral("B"), false));
        // The log rows refer to mails by key, which is made while queueing; the map lets the tests
        // find it by subject.
        for (const MailRow &m : mails())
            keys[m.subject] = m.emailNr;
        file = dir.filePath(QStringLiteral("log.txt"));
    }
    QString exported() { return QString::fromUtf8(test::readFile(file)); }

    QTemporaryDir dir;
    QString file;
    QHash<QString, QString> keys;
};

// These three are built in this order because kHead and kTail copy kRule, and constants of one
// source file are initialised from top to bottom.
const QString kRule = QString(120, u'=');
const QString kHead = kRule + QStringLiteral("\r\nVantrel E-Mail-Logbuch 05.03.2026 14:07:00\r\n") + kRule
                      + QStringLiteral("\r\n\r\n");
const QString kTail = QStringLiteral("\r\n") + kRule + QStringLiteral("\r\n");

// The export runs from the newest entry to the oldest. The last line of a day has no line end of
// its own, because the separator between the days begins with one.
TEST_F(EmailLogDbTest, ExportOfThreeDaysHasTheRuleBetweenTheDays)
{
    const QString key = keys[QStringLiteral("Antrag Müller")];
    logAt(key, berlin(2026, 3, 3, 9, 0), QStringLiteral("Verbindung abgelehnt"));
    logAt(key, berlin(2026, 3, 4, 10, 30), QStringLiteral("Zeitüberschreitung"));
    logAt(key, berlin(2026, 3, 4, 11, 0), QStringLiteral("550 abgelehnt"));
    // The only row of 5 March has a cancellation time and is missing from the expected text, and
    // with it any trace of that day.
    logAt(key, berlin(2026, 3, 5, 8, 15), QStringLiteral("storniert"), berlin(2026, 3, 5, 9, 0));
    // Two zeros for the dates and an empty user key mean no limit.
    EXPECT_EQ(sender->ErrorlogExport(file, false, QString(), 0, 0), 0);
    const QString between = QStringLiteral("\r\n\r\n") + kRule + QStringLiteral("\r\n\r\n");
    EXPECT_EQ(exported(),
              kHead + QStringLiteral("04.03.2026 11:00:00 - 550 abgelehnt (0) : buero@x - Antrag Müller\r\n")
                  + QStringLiteral("04.03.2026 10:30:00 - Zeitüberschreitung (0) : buero@x - Antrag Müller")
                  + between
                  + QStringLiteral("03.03.2026 09:00:00 - Verbindung abgelehnt (0) : buero@x - Antrag Müller\r\n")
                  + kTail);
    // The log contains addresses and subjects, so the file must not be readable for the group or
    // for others, nor writable for others.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(EmailLogDbTest, DatumBisTakesTheWholeDayAndDatumVonItsStart)
{
    const QString key = keys[QStringLiteral("Antrag Müller")];
    // These four rows lie around both ends of the day: one second before it, its first moment, its
    // last minute, and the first moment of the next day.
    logAt(key, berlin(2026, 3, 4, 23, 59, 59), QStringLiteral("vorher"));
    logAt(key, berlin(2026, 3, 5, 0, 0), QStringLiteral("Mitternacht"));
    logAt(key, berlin(2026, 3, 5, 23, 59), QStringLiteral("spät"));
    logAt(key, berlin(2026, 3, 6, 0, 0), QStringLiteral("danach"));
    const TDateTime day = EncodeDate(2026, 3, 5);
    sender->ErrorlogExport(file, false, QString(), day, day);
    // An entry at exactly midnight is printed with its date only, without 00:00:00.
    EXPECT_EQ(exported(), kHead + QStringLiteral("05.03.2026 23:59:00 - spät (0) : buero@x - Antrag Müller\r\n")
                              + QStringLiteral("05.03.2026 - Mitternacht (0) : buero@x - Antrag Müller\r\n") + kTail);
    // Only DatumBis: everything up to the end of that day.
    sender->ErrorlogExport(file, false, QString(), 0, day);
    // The text " (0) : " occurs once per entry, so this counts rows: "vorher", "Mitternacht" and
    // "spät".
    EXPECT_EQ(exported().count(QStringLiteral(" (0) : ")), 3);
    EXPECT_FALSE(exported().contains(QStringLiteral("danach")));
}

TEST_F(EmailLogDbTest, ALongSubjectWrapsBehindThePrefixAndAUserKeySelectsHisMails)
{
    const QString longSubject = QString(70, u'a') + u' ' + QString(70, u'b') + u' ' + QString(10, u'c');
    // Changed in the table afterwards; the map of keys still knows the mail under its first
    // subject.
    exec(QStringLiteral("update emails set subject = ? where email_nr = ?"),
         {longSubject, keys[QStringLiteral("Antrag Müller")]});
    logAt(keys[QStringLiteral("Antrag Müller")], berlin(2026, 3, 5, 9, 0), QStringLiteral("x"));
    logAt(keys[QStringLiteral("Fremd")], berlin(2026, 3, 5, 10, 0), QStringLiteral("y"));
    // The user key belongs to the owner of the mail, so the entry for "Fremd", queued for kOther,
    // is left out.
    sender->ErrorlogExport(file, false, kMe, 0, 0);
    const QString prefix = QStringLiteral("05.03.2026 09:00:00 - x (0) : ");
    // The prefix is 30 characters long. With "buero@x - " and the 70 letters the first line
    // reaches 110, so the next word no longer fits beside it. The second line has 30 blanks and 81
    // characters, 111 in all, and both stay within the 120 of the rule.
    const QString blanks(prefix.size(), u' ');
    EXPECT_EQ(exported(), kHead + prefix + QStringLiteral("buero@x - ") + QString(70, u'a') + QStringLiteral("\r\n")
                              + blanks + QString(70, u'b') + u' ' + QString(10, u'c') + QStringLiteral("\r\n")
                              + kTail);
}

TEST_F(EmailLogDbTest, AnUnwritableFileIsReportedAndTheExportStillGivesZero)
{
    logAt(keys[QStringLiteral("Fremd")], berlin(2026, 3, 5, 10, 0), QStringLiteral("y"));
    const QString inMissingFolder = dir.filePath(QStringLiteral("fehlt/log.txt"));
    // The return value does not tell whether the file was written; the user learns of the failure
    // through the message alone.
    EXPECT_EQ(sender->ErrorlogExport(inMissingFolder, false, QString(), 0, 0), 0);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Fehler beim Export des Emaillogs"));
    // The missing folder is not created on the way either.
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}

// Unlike the export, which leaves cancelled rows out, clearing takes them along, so no hidden rows
// remain in the table.
TEST_F(EmailLogDbTest, ClearDeletesEveryRowAlsoCancelledOnes)
{
    logAt(keys[QStringLiteral("Fremd")], berlin(2026, 3, 5, 10, 0), QStringLiteral("y"));
    logAt(keys[QStringLiteral("Fremd")], berlin(2026, 3, 5, 11, 0), QStringLiteral("z"), berlin(2026, 3, 5, 12, 0));
    EXPECT_TRUE(sender->ErrorlogClear());
    EXPECT_TRUE(logRows().isEmpty());
    // Only the log is emptied; the mails its rows referred to stay in the queue.
    EXPECT_EQ(mails().size(), 2);
}

} // namespace
