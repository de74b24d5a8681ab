// The system settings object: initial values and the process-wide instance.
#include "sysconfiguration.h"
#include "klcurrentuser.h"
#include "workgroupmode.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(SysConfiguration, FreshObjectIsZeroedExceptItsInitialValues)
{
    const TSysConfiguration sys;
    EXPECT_EQ(sys.PasswordMinimumLength, 4);
    EXPECT_TRUE(sys.UseProjectAssignments);
    EXPECT_FALSE(sys.GetModuleActiveWorktimes());
    EXPECT_FALSE(sys.GetModuleActiveProjecttimes());
    EXPECT_FALSE(sys.ModuleActiveWorkgroups);
    EXPECT_FALSE(sys.ProjectsDeleteAskForCode);
    EXPECT_EQ(sys.WorkgroupMode, klwmOff);
    EXPECT_EQ(sys.PasswordComplexity, klpwcNone);
}

TEST(SysConfiguration, ProcessWideInstanceExistsBetweenInitializeAndFinalize)
{
    EXPECT_EQ(KLSysConfiguration(), nullptr);
    {
        ScopedKLConfig config;
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        KLConfigInitialize();   // a second call keeps the object
        EXPECT_EQ(KLSysConfiguration(), sys);
    }
    EXPECT_EQ(KLSysConfiguration(), nullptr);
}

TEST(SysConfiguration, WorkgroupModeIsActiveOnlyWithModuleModeAndSeveralUsers)
{
    EXPECT_FALSE(IsWorkgroupModeActive()) << "no settings object";
    ScopedKLConfig config;
    TSysConfiguration &sys = *KLSysConfiguration();
    struct Case { bool module; TKLWorkgroupMode mode; bool singleUser; bool active; } cases[] = {
        {true, klwmMultiWorkgroup, false, true},
        {true, klwmSingleworkgroup, false, true},
        {false, klwmMultiWorkgroup, false, false},
        {true, klwmOff, false, false},
        {true, klwmMultiWorkgroup, true, false},
    };
    for (const Case &c : cases) {
        sys.ModuleActiveWorkgroups = c.module;
        sys.WorkgroupMode = c.mode;
        KLSetSingleUser(c.singleUser);
        EXPECT_EQ(IsWorkgroupModeActive(), c.active) << c.module << ' ' << int(c.mode) << ' ' << c.singleUser;
    }
    KLSetSingleUser(false);
}
