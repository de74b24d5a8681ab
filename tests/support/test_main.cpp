// Every test binary runs in Berlin time with the German regional settings,
// whatever the machine is set to. Each test starts with those settings again,
// so a test that changed them does not leak into the next one of its program.
#include "kl_formatsettings.h"
#include "kl_statementlogmarks.h"
#include "kl_testhashcost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class PinnedSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { kl::SetFormatSettings(kl::TFormatSettings::German()); }
};

} // namespace

int main(int argc, char **argv)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    kl::SetFormatSettings(kl::TFormatSettings::German());
    kl::test::pinTestPasswordHashCost();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PinnedSettings);
    if (kl::KLStatementLogActive())
        ::testing::UnitTest::GetInstance()->listeners().Append(new kl::test::StatementLogMarks(argv[0]));
    return RUN_ALL_TESTS();
}
