// The reconnect dialog on every test server: a lost connection that comes
// back while the dialog waits (the server's port cut and restored by a proxy).

#include "dbreconnect_dbfixture.h"

using namespace kl;
using namespace kl::test;

TEST_F(ReconnectDialog, ALostConnectionComesBackWhileTheDialogWaitsAndTheQueryRunsAgain)
{
    if (server() == TestServer::SQLite)
        GTEST_SKIP() << "a file database cannot be cut off";
    TcpProxy proxy;
    ASSERT_TRUE(proxy.start(params().port));
    TestDbParams viaProxy = params();
    viaProxy.port = proxy.port();
    TKLADConnection lost;
    lost.SetParams(suiteConnectionParams(viaProxy));
    lost.SetCheckCreateRightsAfterConnect(false);
    lost.SetReconnectActive(true);
    lost.ReconnectServerIP = QStringLiteral("127.0.0.1");
    ASSERT_NO_THROW(lost.Open());
    ASSERT_EQ(KLDBOpenSQLValueAdc(&lost, QStringLiteral("select count(*) from {id system}"), TVariant(-1), false).toInt(), 1);

    timings({QStringLiteral("ReconnectDelay=300"), QStringLiteral("ReconnectPingDelay=400")});
    KLInstallDesktopDatabaseDialogs();
    int dialogs = 0;
    QStringList first;
    QString restored;
    watch([&](TfrmKLDBReconnect *d) {
        if (first.isEmpty()) {
            ++dialogs;
            first = memoLines(d);
            proxy.setDown(false);   // the server is back
        }
        if (d->memo->toPlainText().contains(QStringLiteral("wieder hergestellt")))
            restored = d->memo->toPlainText();
    });
    proxy.setDown(true);
    QThread::msleep(150);   // the proxy cuts the forwarded connection
    int count = -1;
    EXPECT_NO_THROW(count = KLDBOpenSQLValueAdc(&lost, QStringLiteral("select count(*) from {id system}"), TVariant(-1), false).toInt());
    EXPECT_EQ(count, 1);
    EXPECT_EQ(dialogs, 1);
    // The driver's message (it may span lines), then the announcement of the first attempt.
    EXPECT_TRUE(first.value(0).startsWith(QStringLiteral("14:05:09: "))) << uidbText(first.join(u'|'));
    EXPECT_EQ(first.value(first.size() - 1), QStringLiteral("Teste Verbindung erneut in 0 Sekunden ..."));
    EXPECT_EQ(restored, QStringLiteral("14:05:09: Die Verbindung zur Datenbank wurde wieder hergestellt"));
    EXPECT_TRUE(lost.Connected());
    EXPECT_FALSE(lost.ConnectionLost);
    lost.Close();
}
