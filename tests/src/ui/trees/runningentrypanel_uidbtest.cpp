// The running-entry panel on every server: Start, Pause, Weiter and Stop run
// the running-entry procedures and the panel shows the status read afterwards
// and the latest time entry.
#include "kl_runningentrypanel.h"

#include "../../model/runningentry_testkit.h"

#include "kl_widgettest.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Adds nothing to the base fixture but gives these tests a suite name of their own.
class RunningEntryPanelDbTest : public RunningEntryTestBase {};

TEST_F(RunningEntryPanelDbTest, StartPauseResumeAndStopChangeTheTextsAndTheEntry)
{
    // The test clock stands at 09:00:20. The odd seconds here and below show that the panel counts
    // in whole minutes.
    at(marchAt(9, 9, 0, 20));
    TKLRunningEntryPanel panel;
    panel.resize(420, 360);
    panel.ReadData();
    ASSERT_EQ(panel.cbProject->count(), 2);
    EXPECT_EQ(panel.lbProject->text(), QStringLiteral("Kein Projekt gestartet"));
    EXPECT_FALSE(panel.btnPause->isEnabled());
    EXPECT_FALSE(panel.btnStop->isEnabled());
    EXPECT_EQ(panel.lbLatest->text(), QString());

    // Selected by its key, so the order of the projects in the box does not matter.
    panel.cbProject->setCurrentIndex(panel.cbProject->findData(Q));
    panel.btnStart->click();
    EXPECT_TRUE(panel.lbProject->text().contains(QStringLiteral("Projekt Q"))) << str(panel.lbProject->text());
    EXPECT_EQ(panel.lbSince->text(), QStringLiteral("09.03.2026 09:00"));
    EXPECT_EQ(panel.lbRunning->text(), QStringLiteral("0:00"));
    EXPECT_EQ(panel.lbTask->text(), QString());
    // A running entry has "läuft" in place of an end time.
    EXPECT_EQ(panel.lbLatest->text(), QStringLiteral("Projekt Q: 09.03.2026 09:00 - läuft, 0 Min., Pause 0 Min."));
    EXPECT_TRUE(panel.btnPause->isEnabled());
    EXPECT_TRUE(panel.btnStop->isEnabled());
    {
        // The second panel shares no state with the first and finds the running entry by reading
        // the database.
        TKLRunningEntryPanel other;   // a panel opened meanwhile offers the running project
        other.ReadData();
        EXPECT_EQ(other.cbProject->currentData().toString(), Q);
        EXPECT_EQ(other.lbSince->text(), QStringLiteral("09.03.2026 09:00"));
    }

    // From 09:00:20 to 09:30:10 only 29 minutes 50 seconds have passed, yet 0:30 is shown: seconds
    // are cut from both times before subtracting.
    at(marchAt(9, 9, 30, 10));
    panel.btnPause->click();
    EXPECT_EQ(panel.lbPausedSince->text(), QStringLiteral("seit 09:30"));
    EXPECT_EQ(panel.btnPause->text(), QStringLiteral("Weiter"));
    EXPECT_EQ(panel.lbRunning->text(), QStringLiteral("0:30"));
    saveScreenshot(panel, QStringLiteral("running_entry_panel_paused"));

    at(marchAt(9, 9, 40, 5));
    // The same button ends the pause, since its caption and effect follow the status last read.
    panel.btnPause->click();
    EXPECT_EQ(panel.lbPausedSince->text(), QString());
    EXPECT_EQ(panel.btnPause->text(), QStringLiteral("Pause"));
    // Counted from 09:30 to 09:40. The 10 minutes come off the working time, which therefore stays
    // at 40 - 10 = 30.
    EXPECT_EQ(panel.lbPause->text(), QStringLiteral("0:10"));
    EXPECT_EQ(panel.lbRunning->text(), QStringLiteral("0:30"));

    // 60 minutes since the start less the 10 of the pause give the 50 shown for the entry, the day
    // and the week.
    at(marchAt(9, 10, 0, 30));
    panel.btnStop->click();
    EXPECT_EQ(panel.lbProject->text(), QStringLiteral("Kein Projekt gestartet"));
    EXPECT_EQ(panel.lbSince->text(), QString());
    EXPECT_EQ(panel.lbLatest->text(), QStringLiteral("Projekt Q: 09.03.2026 09:00 - 10:00, 50 Min., Pause 10 Min."));
    EXPECT_EQ(panel.lbToday->text(), QStringLiteral("0:50"));
    EXPECT_EQ(panel.lbWeek->text(), QStringLiteral("0:50"));
    EXPECT_FALSE(panel.btnStop->isEnabled());
    // Read through the test kit instead of the panel, so the stored minutes are checked as well as
    // the labels.
    EXPECT_EQ(projectMinutes(Q), 50);
}

TEST_F(RunningEntryPanelDbTest, ARefusedStartLeavesThePanelAsItWas)
{
    // Archived before the panel reads its projects, so it is missing from the box from the start.
    exec(QStringLiteral("update projects set archived = :now where project_nr = ?"), {Q});
    at(marchAt(9, 9, 0));
    TKLRunningEntryPanel panel;
    panel.ReadData();
    ASSERT_EQ(panel.cbProject->count(), 1);   // the archived one is not offered
    // The remaining project is archived after the panel has read it. The box still offers it, so
    // the refusal has to come from the start itself.
    exec(QStringLiteral("update projects set archived = :now where project_nr = ?"), {P});
    auto recorder = std::make_shared<RecordingNotifier>();
    ScopedNotifier notifier(recorder);
    // Called directly instead of through the button, because the test needs the returned result.
    EXPECT_FALSE(panel.StartClick());
    EXPECT_EQ(panel.lbProject->text(), QStringLiteral("Kein Projekt gestartet"));
    EXPECT_EQ(panel.lbLatest->text(), QString());
    ASSERT_EQ(recorder->texts().size(), 1);
    EXPECT_TRUE(recorder->texts().front().contains(QStringLiteral("archiviert"))) << str(recorder->texts().front());
}

} // namespace
