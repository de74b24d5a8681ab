/*
 * Checks that the helpers for environment variables and user folders take effect within their
 * scope and put the former state back at its end.
 */
#include "kl_testenv.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

using kl::test::ScopedEnv;
using kl::test::TestHome;

TEST(TestEnv, ScopedEnvRestoresVariable)
{
    setenv("KL_TESTENV_PROBE", "before", 1);
    {
        ScopedEnv set("KL_TESTENV_PROBE", QStringLiteral("inside"));
        EXPECT_STREQ(std::getenv("KL_TESTENV_PROBE"), "inside");
        // A nullopt removes the variable. Guards nest: this one is destroyed first, then the outer
        // one, so "before" returns last.
        ScopedEnv unset("KL_TESTENV_PROBE", std::nullopt);
        EXPECT_EQ(std::getenv("KL_TESTENV_PROBE"), nullptr);
    }
    EXPECT_STREQ(std::getenv("KL_TESTENV_PROBE"), "before");
    unsetenv("KL_TESTENV_PROBE");
}

TEST(TestEnv, TestHomeRedirectsUserFolders)
{
    const QString before = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    {
        TestHome home;
        EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), home.config());
        EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), home.data());
        EXPECT_EQ(QDir::homePath(), home.home());
    }
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), before);
}
