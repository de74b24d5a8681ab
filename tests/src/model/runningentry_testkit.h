#pragma once
// Fixture of the running entry on every test server: the signed-in user S
// with the right to start projects, the projects "Projekt P" and "Projekt Q"
// with a time account and no rounding, history, comment or progress
// questions, the stop behind its hooks, and answers scripted.

#include "configuration.h"
#include "kl_scriptedinteraction.h"
#include "klrunningentry.h"
#include "projects_testkit.h"
#include "runningentry.h"
#include "timestampsplit.h"
#include "userstatus.h"

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

// 2026-03-<day> hh:mm:ss local.
inline QDateTime marchAt(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second));
}

class RunningEntryTestBase : public ProjectsDbTest {
protected:
    RunningEntryTestBase()
    {
        needLevelTables({QStringLiteral("projecttypes")});
    }
    void SetUp() override
    {
        ProjectsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser(kUserS, QStringLiteral("Uwe"), QStringLiteral("Uhrig"));
        // The status reads projects together with their type.
        exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon) values (?, 'Typ', 14)"),
             {kType});
        for (const auto &[key, name] : {std::pair{P, QStringLiteral("Projekt P")}, {Q, QStringLiteral("Projekt Q")}}) {
            addProject(key, name, 0, 0, 0, kNoneKey, kNoneKey, 1);
            exec(QStringLiteral("update projects set timeaccount = 1, getpricefrom = 0, flatrateprice = 0, "
                                "fulltimestampmode = 0, fulltimestampthreshold = 0, addhistorymode = 0, "
                                "addtimestampmode = 0, progressmode = 0, projecttype_nr = ? where project_nr = ?"),
                 {kType, key});
        }
        settings = KLConfiguration();
        ASSERT_NE(settings, nullptr);
        saved = {settings->UseBalloonHint, settings->ProgressReminder, settings->ProjectAlwaysAskForComment,
                 settings->TodoAskForEstimation, settings->StartProjectsInPast, settings->ActionStartProjectOnPause,
                 settings->ActionStartProjectOnStop, settings->ReminderNoProjectRunningSince,
                 settings->LockWorkstationOnPause, settings->QuickStartAction, settings->QuickStartActive,
                 settings->UseIdlePauseShowMenu, settings->TodoStartProjectOnStop};
        savedAssignments = config->UseProjectAssignments;
        savedPricetables = config->ModuleActivePricetables;
        config->UseProjectAssignments = false;
        settings->UseBalloonHint = false;
        settings->ProgressReminder = false;
        settings->ProjectAlwaysAskForComment = false;
        settings->TodoAskForEstimation = false;
        settings->StartProjectsInPast = false;
        settings->ActionStartProjectOnPause.clear();
        settings->ActionStartProjectOnStop.clear();
        settings->ReminderNoProjectRunningSince = 0;
        settings->LockWorkstationOnPause = false;
        settings->QuickStartAction = klqsNone;
        grant({KLRightProjectStart});
        KLClearRunningEntry();
        ActiveUserStatus() = TKLUserStatusData();
        KLSetStatusLightMode(false);
        KLInstallRunningEntryHooks();
        scoped = std::make_unique<ScopedInteraction>(interaction);
    }
    void TearDown() override
    {
        scoped.reset();
        if (config) {
            config->UseProjectAssignments = savedAssignments;
            config->ModuleActivePricetables = savedPricetables;
        }
        if (settings) {
            settings->UseBalloonHint = saved.balloon;
            settings->ProgressReminder = saved.progress;
            settings->ProjectAlwaysAskForComment = saved.comment;
            settings->TodoAskForEstimation = saved.estimate;
            settings->StartProjectsInPast = saved.past;
            settings->ActionStartProjectOnPause = saved.pauseProject;
            settings->ActionStartProjectOnStop = saved.stopProject;
            settings->ReminderNoProjectRunningSince = saved.reminder;
            settings->LockWorkstationOnPause = saved.lock;
            settings->QuickStartAction = saved.quickAction;
            settings->QuickStartActive = saved.quickActive;
            settings->UseIdlePauseShowMenu = saved.idleMenu;
            settings->TodoStartProjectOnStop = saved.todoRestart;
        }
        KLProjectStopHook().set({});
        KLStopActiveTimestampHook().set({});
        KLClearRunningEntry();
        ActiveUserStatus() = TKLUserStatusData();
        ProjectsDbTest::TearDown();
    }

    void at(const QDateTime &moment) { clock->set(moment); }

    const QString P = testKey(1), Q = testKey(2), kType = testKey(90);
    TConfiguration *settings = nullptr;
    struct {
        bool balloon = false, progress = false, comment = false, estimate = false, past = false;
        QString pauseProject, stopProject;
        TDateTime reminder;
        bool lock = true;
        TKLQuickStartAction quickAction = klqsNone;
        bool quickActive = false, idleMenu = false, todoRestart = false;
    } saved;
    bool savedAssignments = false;
    bool savedPricetables = false;
    std::shared_ptr<ScriptedInteraction> interaction = std::make_shared<ScriptedInteraction>();
    std::unique_ptr<ScopedInteraction> scoped;
};

} // namespace kl::test
