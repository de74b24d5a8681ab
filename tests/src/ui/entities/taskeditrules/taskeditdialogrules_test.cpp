// What the task dialog decides besides its data and control rules: whether
// its opener waits and the date-time of a date edit with its time edit.

#include "taskeditdialogrules.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

TEST(TodoEditDialogRules, TheOpenerWaitsForNewTasksTemplatesTheFlagAndTheUserSetting)
{
    struct Case {
        const char *name;
        bool newTask;
        bool modalFlag;
        bool istemplate;
        bool useModalDialogs;
        bool modal;
    };
    const Case cases[] = {
        {"an existing task, nothing asks for it", false, false, false, false, false},
        {"a new task", true, false, false, false, true},
        {"the modal flag", false, true, false, false, true},
        {"a template", false, false, true, false, true},
        {"the user setting UseModalDialogs", false, false, false, true, true},
    };
    for (const Case &c : cases) {
        TKLTodoEditPresets presets;
        presets.modal = c.modalFlag;
        presets.istemplate = c.istemplate;
        EXPECT_EQ(KLTodoEditShowsModalWith(c.newTask, presets, c.useModalDialogs), c.modal) << c.name;
    }
}

TEST(TodoEditDialogRules, ADateWithItsTimeOfDayAndNoDateWithoutADay)
{
    const TDateTime day = TDateTime::fromQDateTime(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    const TDateTime ten = TDateTime(10.0 / 24.0);
    // the day edit may carry a time of its own: only its day counts
    EXPECT_DOUBLE_EQ(double(KLTodoEditDialogDateTime(TDateTime(double(day) + 0.9), ten)), double(day) + 10.0 / 24.0);
    EXPECT_DOUBLE_EQ(double(KLTodoEditDialogDateTime(day, TDateTime(0))), double(day));
    // a time alone names no date
    EXPECT_DOUBLE_EQ(double(KLTodoEditDialogDateTime(TDateTime(0), ten)), 0.0);
    // a time edit holding a whole date-time gives its time of day
    EXPECT_DOUBLE_EQ(double(KLTodoEditDialogDateTime(day, TDateTime(double(day) + 0.5))), double(day) + 0.5);
}

} // namespace
} // namespace kl::test
