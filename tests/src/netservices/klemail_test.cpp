// The e-mail queue on the well-known ports, each case in a network namespace
// of its own (SQLite): the default port 465 speaks TLS from the first byte,
// 587 switches by STARTTLS, and a 587 server without STARTTLS gets neither a
// login nor a MAIL FROM, which fails the mail.
#include "klemail_fixture.h"

#include "kl_netns.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class EmailFixedPortTest : public EmailQueueDbTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BringLoopbackUp());
        EmailQueueDbTest::SetUp();
    }
    SmtpPeerOptions peerOn(int port, const QString &tls)
    {
        SmtpPeerOptions options;
        options.port = port;
        options.tls = tls;
        return options;
    }
};

TEST(EmailQueueFixedPorts, RunInTheirOwnNetworkNamespaces)
{
    for (const char *scenario : {"DefaultPort465SpeaksTlsFromTheFirstByte", "Port587SwitchesByStartTls",
                                 "Port587WithoutStartTlsGetsNoMailFrom"}) {
        SCOPED_TRACE(scenario);
        const NamespaceRun run =
            RunInOwnNetworkNamespace(QStringLiteral("EmailFixedPortTest"), QString::fromLatin1(scenario));
        KL_EXPECT_NAMESPACE_RUN_PASSED(run);
    }
}

TEST_F(EmailFixedPortTest, DISABLED_DefaultPort465SpeaksTlsFromTheFirstByte)
{
    // The settings' defaults: a text without the SMTP keys.
    TSysConfiguration defaults;
    defaults.ReadConfig(false);
    EXPECT_EQ(defaults.SMTPPort, 465);
    EXPECT_TRUE(defaults.SMTPUseTLS);
    KLSysConfiguration()->SMTPUseTLS = defaults.SMTPUseTLS;
    MailPeer peer;
    ASSERT_TRUE(useSmtpPeer(peer, peerOn(defaults.SMTPPort, QStringLiteral("implicit"))));
    ASSERT_EQ(KLSysConfiguration()->SMTPPort, 465);
    queueThreeMails();
    expectThreeMailsSent(peer);
    EXPECT_EQ(firstCommand(peer, QStringLiteral("STARTTLS")), -1);
}

TEST_F(EmailFixedPortTest, DISABLED_Port587SwitchesByStartTls)
{
    MailPeer peer;
    ASSERT_TRUE(useSmtpPeer(peer, peerOn(587, QStringLiteral("starttls"))));
    queueThreeMails();
    expectThreeMailsSent(peer);
    EXPECT_GE(firstCommand(peer, QStringLiteral("STARTTLS")), 0);
    EXPECT_LT(firstCommand(peer, QStringLiteral("STARTTLS")), firstCommand(peer, QStringLiteral("AUTH")));
    EXPECT_LT(firstCommand(peer, QStringLiteral("STARTTLS")), firstCommand(peer, QStringLiteral("MAIL ")));
}

TEST_F(EmailFixedPortTest, DISABLED_Port587WithoutStartTlsGetsNoMailFrom)
{
    MailPeer peer;
    ASSERT_TRUE(useSmtpPeer(peer, peerOn(587, QStringLiteral("none"))));
    ASSERT_TRUE(queue(QStringLiteral("a")));
    EXPECT_EQ(sender->SendEmailsSilent(), essFailed);
    EXPECT_EQ(sender->ErrorCount, 1);
    EXPECT_GT(connects(peer), 0);
    EXPECT_EQ(mailFroms(peer), 0);
    EXPECT_EQ(firstCommand(peer, QStringLiteral("AUTH")), -1);
    EXPECT_TRUE(peer.mails().isEmpty());
    ASSERT_EQ(mails().size(), 1);
    EXPECT_EQ(mails()[0].failcounter, 1);
    EXPECT_EQ(logRows().size(), 1);
}

} // namespace
