// The work-time configuration window on each server: who may open it, the
// page it opens on, the settings page with its approval question, and a save
// the database refuses. E signs in without administrator rights; the window
// runs through a scripted runner instead of modally.
// (The tests that make widgets: wtconfigwindow_uidbtest.cpp.)

#include "wtconfigwindow_dbfixture.h"

#include <gtest/gtest.h>

namespace kl::test {

TEST_F(WTConfigWindowDb, WithoutTheConfigurationRightNothingOpensAndTheAnswerIsFalse)
{
    grantE({kViewWorkmodels, right(KLRightEditWorktimeSysConfiguration)});
    bool ran = false;
    EXPECT_FALSE(show(0, [](TfrmWTConfig &) {}, &ran));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(scripted.shown.isEmpty());
}

TEST_F(WTConfigWindowDb, AFailedWriteLeavesMemoryAtTheValuesBeforeTheCopy)
{
    grantConfig();
    TSysConfiguration *cfg = KLSysConfiguration();
    ASSERT_TRUE(cfg->ReadConfig(true));
    const TWTSystemSettingsPage before = WTSystemSettingsFromConfig(*cfg);
    WTRefuseWritesTo(QStringLiteral("{id system}"), main);
    TWTConfigSaveInput input;
    input.page = before;
    input.page.editTimesRangeDays = before.editTimesRangeDays + 3;
    input.pageEnabled = true;
    EXPECT_FALSE(WTSaveConfigWindow(nullptr, input, *cfg));
    EXPECT_EQ(WTSystemSettingsFromConfig(*cfg), before);
    EXPECT_TRUE(scripted.shown.contains(kWTConfigCaption + QStringLiteral(": ") + kWTSettingsNotSavedText))
        << scripted.shown.join(u'\n').toStdString();
}

} // namespace kl::test
