// The terminal manager's update check: without a receiver of its result (as
// in the service) it asks for no update page; with one it checks once per
// manager, for the card-reader program, through a connection of its own.
#include "cardreader.h"
#include "kl_managertestenv.h"
#include "kl_updatetestenv.h"

#include "klcheckupdate.h"

#include <QEventLoop>
#include <QPointer>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class ManagerUpdateCheckDbTest : public ManagerDbTestBase {
protected:
    void SetUp() override
    {
        ManagerDbTestBase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Two users who log in at the desktop, counted in the page request.
        for (const char *key : {"{6A1B2C3D-0000-4000-8000-000000000001}", "{6A1B2C3D-0000-4000-8000-000000000002}"})
            exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active, shortcut, loginmode) "
                                "values (?, 'Max', 'Muster', 1, ?, 0)"),
                 {QString::fromLatin1(key), QString::fromLatin1(key).mid(1, 4)});
        stepAside();
        EnsureCoreApplication();
        ASSERT_TRUE(env.ok()) << env.error().toStdString();
        ASSERT_TRUE(WriteElfWithVersionNote(env.prog() + QStringLiteral("/klcardreader"), 10, 2, 3, 4));
        ASSERT_TRUE(env.peer.put(QStringLiteral("page.html"), UpdatePage().html()));
        writeIni(QStringLiteral("[General]\nLogging=1\n"));
    }

    // Runs the main thread's events until the manager's update check has ended.
    static void waitForCheck(TKLCardreader &m)
    {
        QPointer<TCheckUpdateThread> thread = m.UpdateCheckThread();
        if (!thread)
            return;
        QEventLoop loop;
        QObject::connect(thread, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }

    UpdateEnv env;
};

TEST_F(ManagerUpdateCheckDbTest, WithoutAReceiverNoPageIsAsked)
{
    TKLCardreader &service = makeManager();
    ASSERT_TRUE(service.ConnectToDB());
    EXPECT_FALSE(service.UpdateCheckStarted());
    EXPECT_TRUE(service.UpdateCheckThread().isNull());
    service.DisconnectFromDB();

    // A host that assigns the receiver gets one check; the peer saw only that one.
    TKLCardreader &host = makeManager();
    QList<TKLUpdateInfo> results;
    host.SetOnShowUpdateStatus([&results](TKLUpdater *updater) { results << updater->updateinfo; });
    ASSERT_TRUE(host.ConnectToDB());
    EXPECT_TRUE(host.UpdateCheckStarted());
    waitForCheck(host);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.first().oldversion, QStringLiteral("10.2.3.4"));
    EXPECT_EQ(results.first().oldpl, 98);   // read through the check's own connection
    EXPECT_TRUE(results.first().UpdateAvailable);
    const QStringList requests = env.peer.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests.first().startsWith(QStringLiteral("GET /page.html?language=de&usercount=2 ")))
        << str(requests.first());

    // Connecting again starts no second check.
    host.DisconnectFromDB();
    ASSERT_TRUE(host.ConnectToDB());
    EXPECT_TRUE(host.UpdateCheckThread().isNull());
    EXPECT_EQ(results.size(), 1);
}

} // namespace
