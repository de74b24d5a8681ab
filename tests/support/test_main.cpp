// Every test binary runs in Berlin time with the German regional settings,
// whatever the machine is set to.
#include "kl_formatsettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char **argv)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    kl::SetFormatSettings(kl::TFormatSettings::German());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
