// The reconnect dialog on every test server: when it shows at all, its first
// wait, an unreachable server, and a lost connection that comes back while
// the dialog waits (the server's port cut and restored by a proxy).

#include "dbexec.h"
#include "dbping.h"
#include "kl_clock.h"
#include "kl_dbdialogs.h"
#include "kl_dbreconnect.h"
#include "kl_tcpproxy.h"
#include "kl_testdbparams.h"
#include "kl_testsupport.h"
#include "kl_wizardheader.h"
#include "kladquery.h"
#include "uidb_testtext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kl;
using namespace kl::test;

namespace {

const QDateTime kMoment(QDate(2026, 3, 2), QTime(14, 5, 9), QTimeZone(QByteArrayLiteral("Europe/Berlin")));

class ReconnectDialog : public SuiteDbTest {
protected:
    void SetUp() override
    {
        SuiteDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        previousTerminate = KLSetReconnectTerminateAction([this] { ++terminations; });
        adc->SetReconnectActive(true);
        ASSERT_TRUE(KLDBExecSQLAdc(adc.get(), QStringLiteral("create table {id system} (system_nr varchar(38))"), false));
        ASSERT_TRUE(KLDBExecSQLAdc(adc.get(), QStringLiteral("insert into {id system} (system_nr) values ('a')"), false));
    }
    void TearDown() override
    {
        KLSetReconnectTerminateAction(previousTerminate);
        KLSetReconnectIniFilename(QString());
        KLUninstallDesktopDatabaseDialogs();
        SuiteDbTest::TearDown();
    }
    // Timings of the dialog's INI file ("Key=Value" lines).
    void timings(const QStringList &lines)
    {
        const QString file = dir.filePath(QStringLiteral("reconnect.ini"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("[DBConnectionCheck]\r\n" + lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
        f.close();
        KLSetReconnectIniFilename(file);
    }
    static TfrmKLDBReconnect *dialog() { return qobject_cast<TfrmKLDBReconnect *>(QApplication::activeModalWidget()); }
    static QStringList memoLines(TfrmKLDBReconnect *d) { return d->memo->toPlainText().split(QLatin1Char('\n')); }
    // Calls `act` every 20 ms while a reconnect dialog is open.
    void watch(std::function<void(TfrmKLDBReconnect *)> act)
    {
        QObject::connect(&poll, &QTimer::timeout, [act] {
            if (TfrmKLDBReconnect *d = dialog())
                act(d);
        });
        poll.start(20);
    }

    QTemporaryDir dir;
    QTimer poll;
    int terminations = 0;
    TKLTerminateProgram previousTerminate;
    ScopedClock clock{std::make_shared<FixedClock>(kMoment)};
};

} // namespace

TEST_F(ReconnectDialog, ShowsNothingWithTheSwitchOffOrWhileAnotherIsOpen)
{
    int shown = 0;
    bool nested = true;
    watch([&](TfrmKLDBReconnect *d) {
        ++shown;
        nested = ShowDBReconnect(QStringLiteral("zweiter"), {}, {}, true, nullptr, {}, adc.get());
        d->btnTerminate->click();
    });
    adc->SetReconnectActive(false);
    EXPECT_FALSE(ShowDBReconnect(QStringLiteral("aus"), {}, {}, true, nullptr, {}, adc.get()));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(terminations, 0);

    // "Beenden" ends the program: the dialog answers false.
    adc->SetReconnectActive(true);
    EXPECT_FALSE(ShowDBReconnect(QStringLiteral("an"), {}, {}, false, nullptr, {}, adc.get()));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(nested);
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(KLDBReconnectDialogShown());
}

TEST_F(ReconnectDialog, TheFirstWaitDependsOnWhoOpenedTheDialog)
{
    // Opened on a lost connection the first attempt follows after 100 ms,
    // else after 5 s; in both cases the memo announces the wait first.
    struct Case {
        bool areconnect;
        QString announcement;
    };
    const Case cases[] = {
        {true, QStringLiteral("Teste Verbindung erneut in 0 Sekunden ...")},
        {false, QStringLiteral("Teste Verbindung erneut in 5 Sekunden ...")},
    };
    for (const Case &c : cases) {
        QStringList first;
        QString title, text;
        qint64 attemptAfter = -1;
        QElapsedTimer sinceShown;
        QMetaObject::Connection seen;
        watch([&](TfrmKLDBReconnect *d) {
            if (first.isEmpty()) {
                first = memoLines(d);
                title = d->header->Titel();
                text = d->header->Text().join(u' ');
                QObject::connect(d->memo, &QPlainTextEdit::textChanged, d, [&, d] {
                    if (attemptAfter < 0 && d->memo->toPlainText().contains(QStringLiteral("Verbindung wird hergestellt")))
                        attemptAfter = sinceShown.elapsed();
                });
                if (!c.areconnect)
                    d->btnTerminate->click();
            }
        });
        sinceShown.start();
        const bool reopened = ShowDBReconnect(QStringLiteral("Verbindung verloren"), {}, {}, c.areconnect, nullptr, {}, adc.get());
        poll.stop();
        QObject::disconnect(&poll, nullptr, nullptr, nullptr);
        EXPECT_EQ(first, QStringList({QStringLiteral("14:05:09: Verbindung verloren"), QStringLiteral(" "), c.announcement}));
        EXPECT_EQ(title, QStringLiteral("Datenbankverbindung unterbrochen"));
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Verbindung zur Datenbank wurde getrennt.")));
        if (c.areconnect) {
            EXPECT_TRUE(reopened);
            EXPECT_GE(attemptAfter, 90);
            EXPECT_LT(attemptAfter, 1500);
            EXPECT_TRUE(adc->Connected());
            EXPECT_FALSE(adc->ConnectionLost);
        } else {
            EXPECT_FALSE(reopened);
            EXPECT_EQ(attemptAfter, -1);
        }
    }
}

TEST_F(ReconnectDialog, AnUnreachableServerIsReportedAndTheNextAttemptAnnounced)
{
    timings({QStringLiteral("InitialDelay=10"), QStringLiteral("ReconnectDelay=3000")});
    QStringList during, after;
    watch([&](TfrmKLDBReconnect *d) {
        const QString memo = d->memo->toPlainText();
        if (during.isEmpty() && memo.contains(QStringLiteral("Prüfe Serververfügbarkeit")))
            during = memoLines(d);
        if (memo.contains(QStringLiteral("Server nicht erreichbar")) && d->paButtons->isVisible()) {
            after = memoLines(d);
            d->btnTerminate->click();
        }
    });
    EXPECT_FALSE(ShowDBReconnect(QStringLiteral("weg"), QStringLiteral("Titel"), QStringLiteral("Text"), true, nullptr,
                                 QStringLiteral("host.invalid"), adc.get()));
    EXPECT_EQ(during, QStringList({QStringLiteral("14:05:09: Verbindung wird hergestellt. Bitte warten ..."), QStringLiteral(" "),
                                   QStringLiteral("14:05:09: Prüfe Serververfügbarkeit unter: host.invalid")}));
    EXPECT_EQ(after, QStringList({QStringLiteral("14:05:09: Server nicht erreichbar: host.invalid"), QStringLiteral(" "),
                                  QStringLiteral("Teste Verbindung erneut in 3 Sekunden ...")}));
    EXPECT_EQ(terminations, 1);
}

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
