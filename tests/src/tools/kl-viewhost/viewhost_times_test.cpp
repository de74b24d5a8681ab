// The view "times" of kl-viewhost with its clock pinned by --now: the demo's
// running entry counts its hours up to the pinned moment, not up to the
// machine's clock.
#include "viewhost_app.h"
#include "viewhost_registry.h"
#include "viewhost_session.h"
#include "viewhost_signin.h"
#include "viewhost_testdb.h"

#include "configuration.h"
#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolparams.h"
#include "klcurrentuser.h"
#include "timestampstree.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::viewhost;

namespace {

// Reads the moment from the arguments and pins the clock with it. The minute form is accepted with
// a T or a blank between date and time; month 13 and the German date order give an invalid moment.
// The pin is an object that the caller holds, so the block limits how long it lives.
TEST(ViewhostNow, TheMomentIsReadInBothFormsAndStopsTheClockOfTheRun)
{
    TViewhostOptions options;
    ASSERT_EQ(ParseViewhostArguments({QStringLiteral("--sqlite"), QStringLiteral("/tmp/x"), QStringLiteral("--view"),
                                      QStringLiteral("times"), QStringLiteral("--now"),
                                      QStringLiteral("2026-03-17T12:00")},
                                     options),
              QString());
    EXPECT_EQ(options.now, QDateTime(QDate(2026, 3, 17), QTime(12, 0)));
    EXPECT_EQ(ParseViewhostNow(QStringLiteral("2024-03-14 10:00")), QDateTime(QDate(2024, 3, 14), QTime(10, 0)));
    EXPECT_FALSE(ParseViewhostNow(QStringLiteral("2024-13-14T10:00")).isValid());
    EXPECT_FALSE(ParseViewhostNow(QStringLiteral("14.03.2024 10:00")).isValid());
    {
        const auto pinned = PinViewhostClock(options);
        ASSERT_NE(pinned, nullptr);
        EXPECT_EQ(CurrentLocalDateTime(), options.now);
    }
    // Without --now there is nothing to pin, and the caller gets a null pointer instead of an
    // object.
    EXPECT_EQ(PinViewhostClock(TViewhostOptions()), nullptr);
}

// The members are constructed before SetUp runs, so the test home already exists when the base
// class initializes the configuration.
class ViewhostTimes : public test::ViewhostSessionTest<> {
protected:
    test::TestHome home;
    test::ViewhostDatabase db;
};

// Takes the steps of the program inside the test process: parse, pin the clock, sign in, read the
// configuration, create the view and wait for its rows. The demo entry starts at 07:30 and the
// clock stands at 12:00, so 4 hours 30 minutes are expected.
TEST_F(ViewhostTimes, TheRunningEntryCountsItsHoursUpToThePinnedClock)
{
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/times/times_demo.sql")), QString());
    TViewhostOptions options;
    ASSERT_EQ(ParseViewhostArguments({QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"),
                                      QStringLiteral("times"), QStringLiteral("--now"),
                                      QStringLiteral("2026-03-17T12:00")},
                                     options),
              QString());
    // The object is held to the end of the test and made before the view reads, so the hours are
    // counted against the fixed moment.
    const auto pinned = PinViewhostClock(options);
    QString message;
    ASSERT_EQ(OpenAndSignIn(main, tools::ToolConnectionParams(options.sqlite, QString(), -1,
                                                              QStringLiteral("kl-viewhost")),
                            QString(), &message),
              SignInResult::SignedIn)
        << message.toStdString();
    // The configuration is read by user number, so this has to follow the sign-in.
    KLConfiguration()->ReadConfig(KLCurrentUserNr());
    TViewhostRegistry registry;
    RegisterViewhostEntries(registry);
    const TViewhostRegistry::View *entry = registry.view(QStringLiteral("times"));
    ASSERT_NE(entry, nullptr);
    TViewhostView view = entry->create(TViewhostContext{});
    ASSERT_TRUE(view.window);
    view.window->show();
    bool done = false;
    QString failure;
    // The read reports its end through one of two callbacks. Both set done, so a failure ends the
    // wait below at once instead of using up the time limit.
    view.start([&] { done = true; },
               [&](const QString &m) {
                   failure = m;
                   done = true;
               });
    QElapsedTimer waited;
    waited.start();
    // The callbacks arrive through the event loop, which has to be driven by hand here; after 60
    // seconds the test gives up rather than hang.
    while (!done && waited.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
    // Checked before the failure text, so that a timeout is told apart from a read that ended with
    // an error.
    ASSERT_TRUE(done);
    ASSERT_EQ(failure, QString());
    auto *tree = view.window->findChild<TqvKLTreeTimestamps *>();
    ASSERT_NE(tree, nullptr);
    // the entry of 17.03.2026 from 07:30 without an end
    QString hours;
    // A till time of zero days marks an entry without an end. The walk goes through the whole tree
    // and keeps the last match; when no entry is running, hours stays empty and the comparison
    // fails.
    for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
        if (const TTimestampRec *rec = tree->Rec(n); rec && rec->nodetype == nttsTimestamp && rec->TillTime.days() == 0.0)
            hours = tree->CellText(n, kltciMinutes);
    // a running entry shows its hours so far in brackets
    EXPECT_EQ(hours, QStringLiteral("[4:30]"));
}

} // namespace
