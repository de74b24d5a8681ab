#pragma once
// A fixture of rows of its own on the new database at a pinned "now": the
// rows go in once per program, server and clock (`build`, through a template
// named by the fixture and the clock), and every test starts from a copy of
// them with the clock pinned and the model's patch hooks installed. A test's
// own setting up follows the base's SetUp:
//
//   void SetUp() override
//   {
//       PinnedFixtureDbTest::SetUp();
//       if (IsSkipped() || HasFatalFailure())
//           return;
//       signInAs(kAnna, 2);
//   }
#include "kl_clock.h"
#include "kl_testfullschema.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "modelpatchhooks.h"

#include <QDateTime>
#include <QTimeZone>

#include <memory>

#include <gtest/gtest.h>

namespace kl::test {

// A local time of the test's time zone.
inline QDateTime localAt(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::systemTimeZone());
}

class PinnedFixtureDbTest : public FullSchemaDbTest {
protected:
    // `name` names the fixture's template; `now` is the pinned clock.
    PinnedFixtureDbTest(QString name, QDateTime now) : m_name(std::move(name)), m_now(std::move(now)) {}

    void SetUp() override
    {
        KLFuncsInitialize();
        clock = std::make_shared<FixedClock>(m_now);
        scopedClock = std::make_unique<ScopedClock>(clock);
        const QString key = m_name + u' ' + clockKey();
        startFromTemplate(key);
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLInstallModelPatchHooks();
        bool copied = false;
        ASSERT_TRUE(buildThroughTemplate(key, [this] { return build(); }, &copied));
        if (copied) {
            ASSERT_TRUE(settleCopy());
        }
    }

    void TearDown() override
    {
        scopedClock.reset();
        FullSchemaDbTest::TearDown();
        KLFuncsFinalize();
    }

    // The fixture's rows on the new database (buildFullSchema first); adds
    // its failures to the test and returns false when it fails.
    virtual bool build() = 0;

    // The signed-in user with the security level.
    static void signInAs(const QString &user, int securityLevel)
    {
        TKLCurrentUser current;
        current.userNr = user;
        current.securityLevel = securityLevel;
        KLSetCurrentUser(current);
    }

    std::shared_ptr<FixedClock> clock;
    std::unique_ptr<ScopedClock> scopedClock;

private:
    QString m_name;
    QDateTime m_now;
};

} // namespace kl::test
