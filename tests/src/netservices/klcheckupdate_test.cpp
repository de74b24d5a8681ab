// The background update check against the HTTPS peer: the interval, the
// switch in the program INI, the status text of a beta, the reports in the
// main thread, and a page that ends the check without leaving the thread.
#include "klcheckupdate.h"
#include "kl_updatetestenv.h"

#include "configuration.h"
#include "kl_clock.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// 6 March 2026, 12:00 in Berlin; the card-reader program "klcardreader" of
// version 10.2.3.4 beside the running program; the settings object exists.
class BackgroundCheck : public ::testing::Test {
protected:
    // The order matters: the environment is checked first, then the application object and the
    // settings are created, and the page and the alert hook come last, so a thread started by a
    // test finds all of them.
    void SetUp() override
    {
        ASSERT_TRUE(env.ok()) << env.error().toStdString();
        // The callbacks of makeThread compare their thread with that of
        // QCoreApplication::instance(), and runToEnd needs an event loop; both rest on this
        // object.
        EnsureCoreApplication();
        KLConfigurationCreate();
        ASSERT_NE(KLConfiguration(), nullptr);
        ASSERT_TRUE(WriteElfWithVersionNote(env.prog() + QStringLiteral("/klcardreader"), 10, 2, 3, 4));
        UpdatePage page;
        // The one value of the page that differs from its defaults; the "[BETA]" in the expected
        // alert comes from it.
        page.isbeta = QStringLiteral("1");
        ASSERT_TRUE(env.peer.put(QStringLiteral("page.html"), page.html()));
        // set() gives back the hook that was installed before, which TearDown puts back. The new
        // hook captures this fixture and must not outlive it.
        previousAlert = KLShowDesktopAlertHook().set([this](const TKLDesktopAlert &alert) { alerts << alert.message; });
    }
    void TearDown() override
    {
        KLShowDesktopAlertHook().set(previousAlert);
        KLConfigurationFree();
    }

    // A thread for the card-reader kind that records its reports.
    TCheckUpdateThread *makeThread()
    {
        // The tests get a raw pointer and do not delete it: runToEnd waits for the object's
        // destruction, so after that call the pointer is dangling and a second check needs a new
        // thread.
        auto *thread = new TCheckUpdateThread(true);
        thread->CheckUpdateApplication = cuaCardreaderDesktop;
        thread->DoNotUseDatabase = true;
        // Makes one callback per report name. The inner lambda keeps only the pointer to the name,
        // which works because the names passed below are string literals.
        auto record = [this](const char *name) {
            return [this, name](TKLUpdater *updater) {
                events << QString::fromLatin1(name);
                // Once a report has arrived in another thread this stays false, whatever the later
                // reports do.
                inMainThread = inMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
                // The result is read while the updater is at hand, since the tests look at it only
                // after the thread is gone. A run without a status report leaves lastError and
                // available as they were.
                if (updater && QString::fromLatin1(name) == u"status") {
                    lastError = updater->LastError;
                    available = updater->updateinfo.UpdateAvailable;
                }
            };
        };
        thread->OnBeforeCheck = record("before");
        thread->OnShowStatus = record("status");
        thread->OnAfterCheck = record("after");
        return thread;
    }

    // Starts the thread and runs the main thread's events until it has ended.
    void runToEnd(TCheckUpdateThread *thread)
    {
        QEventLoop loop;
        QPointer<TCheckUpdateThread> watched(thread);
        // Connected before Start, so the end of even a very short run is not missed.
        QObject::connect(thread, &QObject::destroyed, &loop, &QEventLoop::quit);
        thread->Start();
        // The object may already be gone when Start returns. Its destroyed signal then came before
        // the loop ran, and exec() would wait for a quit that does not come again.
        if (watched)
            loop.exec();
    }

    // Declared before env, so the clock is already fixed while the environment is built and is
    // released after it.
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 6), QTime(12, 0)))};
    UpdateEnv env;
    TKLShowDesktopAlertHook previousAlert;
    QStringList events;
    QStringList alerts;
    bool inMainThread = true;
    // Starts with a value no test expects, so ueNone in the beta test proves that a status report
    // really set it.
    TKLUpdateError lastError = ueUnknown;
    bool available = false;
};

// One day has passed of a weekly interval: the thread asks nothing of the peer and leaves the last
// check date alone, yet it still reports its end.
TEST_F(BackgroundCheck, AWeeklyCheckTheDayAfterTheLastOneOnlyReportsItsEnd)
{
    KLConfiguration()->CheckUpdateLastCheck = EncodeDate(2026, 3, 5);
    TCheckUpdateThread *thread = makeThread();
    thread->UseUpdateInterval = true;
    thread->UpdateInterval = ciWeek;
    thread->ShowMessageAfterCheck = true;
    runToEnd(thread);
    EXPECT_EQ(events, QStringList{QStringLiteral("after")});
    EXPECT_TRUE(env.peer.requests().isEmpty());
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(KLConfiguration()->CheckUpdateLastCheck, EncodeDate(2026, 3, 5));

    // Forced, it checks.
    thread = makeThread();
    thread->UseUpdateInterval = true;
    thread->ForceCheck = true;
    // The list belongs to the fixture and still holds the "after" of the first thread.
    events.clear();
    runToEnd(thread);
    EXPECT_EQ(events, (QStringList{QStringLiteral("before"), QStringLiteral("status"), QStringLiteral("after")}));
    EXPECT_EQ(env.peer.requests().size(), 1);
    EXPECT_EQ(KLConfiguration()->CheckUpdateLastCheck, EncodeDate(2026, 3, 6));
}

// The INI switch is stronger than ForceCheck. Unlike an interval that has not run out, it
// suppresses even the "after" report.
TEST_F(BackgroundCheck, SwitchedOffInTheProgramIniNothingHappens)
{
    env.writeIni(QStringLiteral("CheckActive=0\n"));
    TCheckUpdateThread *thread = makeThread();
    thread->ForceCheck = true;
    thread->ShowMessageAfterCheck = true;
    runToEnd(thread);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(env.peer.requests().isEmpty());
}

TEST_F(BackgroundCheck, ANewerBetaIsAnnouncedWithItsVersionLine)
{
    // From 26 February to 6 March 2026 are 8 days. UpdateInterval is not set here, so the thread's
    // own default decides, and the check is due.
    KLConfiguration()->CheckUpdateLastCheck = EncodeDate(2026, 2, 26);
    TCheckUpdateThread *thread = makeThread();
    thread->UseUpdateInterval = true;
    thread->ShowMessageAfterCheck = true;
    runToEnd(thread);
    EXPECT_EQ(events, (QStringList{QStringLiteral("before"), QStringLiteral("status"), QStringLiteral("after")}));
    EXPECT_TRUE(inMainThread);
    EXPECT_EQ(lastError, ueNone);
    EXPECT_TRUE(available);
    EXPECT_EQ(alerts, QStringList{QStringLiteral("Es ist eine neuere Programmversion verfügbar.\r"
                                                 "v10.2.3.5 (PL94) vom 05.03.2026 [BETA]")});
    EXPECT_EQ(KLConfiguration()->CheckUpdateLastCheck, EncodeDate(2026, 3, 6));
}

TEST_F(BackgroundCheck, AnUnreadableVersionDateEndsTheCheckInsideTheThread)
{
    UpdatePage page;
    // Read as day.month.year, the order the alert uses, this asks for a month 13.
    page.date = QStringLiteral("05.13.2026");
    ASSERT_TRUE(env.peer.put(QStringLiteral("page.html"), page.html()));
    KLConfiguration()->CheckUpdateLastCheck = EncodeDate(2026, 2, 1);
    TCheckUpdateThread *thread = makeThread();
    thread->UseUpdateInterval = true;
    thread->ShowMessageAfterCheck = true;
    thread->ForceCheck = true;
    runToEnd(thread);
    // The status report is left out but the end is still reported, so a caller waiting for "after"
    // does not hang. The last check date also stays at 1 February.
    EXPECT_EQ(events, (QStringList{QStringLiteral("before"), QStringLiteral("after")}));
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(KLConfiguration()->CheckUpdateLastCheck, EncodeDate(2026, 2, 1));
}

TEST_F(BackgroundCheck, AnErrorReachesTheUserOnlyWhenForced)
{
    ASSERT_TRUE(env.peer.setStatus(QStringLiteral("/page.html"), 404));
    // The unforced round finds the same error but stays silent although ShowMessageAfterCheck is
    // set; the forced round shows it.
    for (bool forced : {false, true}) {
        alerts.clear();
        TCheckUpdateThread *thread = makeThread();
        thread->ShowMessageAfterCheck = true;
        thread->ForceCheck = forced;
        runToEnd(thread);
        EXPECT_EQ(lastError, ueUpdateURLNotFound);
        EXPECT_EQ(alerts, forced ? QStringList{QStringLiteral("Es ist ein Fehler bei der Updateprüfung aufgetreten:\r\r"
                                                              "Updateinformationen nicht im Internet gefunden.")}
                                 : QStringList());
    }
}

} // namespace
