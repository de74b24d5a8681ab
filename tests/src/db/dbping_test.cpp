// Whether a server's machine answers, and the reconnect timings of their INI file.

#include "dbping.h"
#include "kladconnection.h"

#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// A socket on a free loopback port, listening or only bound (then nothing answers on it).
struct TLoopbackPort {
    int fd = -1;
    int port = 0;
    explicit TLoopbackPort(bool listening)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
        port = ntohs(a.sin_port);
        if (listening)
            ::listen(fd, 4);
    }
    ~TLoopbackPort() { ::close(fd); }
};

} // namespace

TEST(DbPing, ResolveHostIPv4GivesTheAddressBytesOrNothing)
{
    struct Case {
        QByteArray host;
        bool ok;
        std::array<uint8_t, 4> ip;
    };
    const Case cases[] = {
        {"127.0.0.1", true, {127, 0, 0, 1}},
        {"10.1.2.3", true, {10, 1, 2, 3}},
        {"localhost", true, {127, 0, 0, 1}},
        {"host.invalid", false, {0, 0, 0, 0}},
        {"", false, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(ResolveHostIPv4(c.host, &ok), c.ip) << c.host.constData();
        EXPECT_EQ(ok, c.ok) << c.host.constData();
    }
}

TEST(DbPing, PingHostAnswersForAListeningMachineOnly)
{
    TLoopbackPort listening(true);
    ASSERT_GT(listening.port, 0);
    const int open = listening.port;
    struct Case {
        QByteArray host;
        int count;
        int port;
        bool reached;
    };
    const Case cases[] = {
        {"127.0.0.1", 2, open, true},
        {"localhost", 1, open, true},
        // Nothing sent: no request, or a name that does not resolve (never 0.0.0.0).
        {"127.0.0.1", 0, open, false},
        {"127.0.0.1", -1, open, false},
        {"host.invalid", 2, open, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PingHost(c.host, c.count, 200, c.port), c.reached) << c.host.constData() << " " << c.count;
}

TEST(DbPing, WithoutEchoSocketsTheTcpConnectDecides)
{
    if (KLPingEchoAvailable())
        GTEST_SKIP() << "this machine answers echo requests of ordinary processes";
    // A refused connect is an answer of the machine; without a port nothing can be asked.
    TLoopbackPort bound(false);
    EXPECT_TRUE(PingHost("127.0.0.1", 1, 200, bound.port));
    EXPECT_FALSE(PingHost("127.0.0.1", 1, 200, 0));
}

TEST(DbPing, ReconnectTimingsComeFromTheirIniFileElseTheDefaults)
{
    KLSetReconnectIniFilename(QString());
    const TKLReconnectTimings defaults = KLReadReconnectTimings();
    EXPECT_EQ(defaults.initialDelay, 100);
    EXPECT_EQ(defaults.reconnectDelay, 5000);
    EXPECT_EQ(defaults.pingTimeout, 10);
    EXPECT_EQ(defaults.reconnectPingCount, 2);
    EXPECT_EQ(defaults.reconnectPingDelay, 500);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("reconnect.ini"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[DBConnectionCheck]\r\nInitialDelay=7\r\nReconnectDelay=250\r\nReconnectPingCount=4\r\n");
    f.close();
    KLSetReconnectIniFilename(file);
    const TKLReconnectTimings read = KLReadReconnectTimings();
    KLSetReconnectIniFilename(QString());
    EXPECT_EQ(read.initialDelay, 7);
    EXPECT_EQ(read.reconnectDelay, 250);
    EXPECT_EQ(read.reconnectPingCount, 4);
    EXPECT_EQ(read.pingTimeout, 10);          // missing: default
    EXPECT_EQ(read.reconnectPingDelay, 500);  // missing: default
}

TEST(DbPing, ServerPortIsTheParameterElseTheServerTypesDefault)
{
    struct Case {
        QString params;
        int port;
    };
    const Case cases[] = {
        {QStringLiteral("DriverID=PG\r\nServer=db\r\nPort=6543"), 6543},
        {QStringLiteral("DriverID=PG\r\nServer=db"), 5432},
        {QStringLiteral("DriverID=MySQL\r\nServer=db\r\nPort=abc"), 3306},
        {QStringLiteral("DriverID=FB\r\nServer=db"), 3050},
        {QStringLiteral("DriverID=SQLite\r\nDatabase=/tmp/x.sqlite"), 0},
    };
    for (const Case &c : cases) {
        TKLADConnection adc;
        adc.SetParams(c.params);
        EXPECT_EQ(KLDBServerPort(adc), c.port) << c.params.toStdString();
    }
}
