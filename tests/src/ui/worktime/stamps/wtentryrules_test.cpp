// The keys of the stamp entry dialogs that step the shown day.
#include "wtentryrules.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Runs WTEntryDayStepKey over a table of key, modifiers and focus in the comment, and expects 1 or
// -1 for a day step and 0 for a key it leaves alone.
TEST(WTEntryDayStepKey, OnlyCtrlWithLeftOrRightOutsideTheCommentStepsTheDay)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool incomment;
        int step;
    };
    // The keypad flag beside Ctrl makes no difference, but an added Shift does: Ctrl+Shift+Left
    // gives 0, not -1.
    const Case cases[] = {
        {Qt::Key_Right, Qt::ControlModifier, false, 1},
        {Qt::Key_Left, Qt::ControlModifier, false, -1},
        {Qt::Key_Right, Qt::ControlModifier | Qt::KeypadModifier, false, 1},
        {Qt::Key_Right, Qt::ControlModifier, true, 0},
        {Qt::Key_Left, Qt::ControlModifier, true, 0},
        {Qt::Key_Right, Qt::NoModifier, false, 0},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, false, 0},
        {Qt::Key_Right, Qt::AltModifier, false, 0},
        {Qt::Key_Up, Qt::ControlModifier, false, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WTEntryDayStepKey(c.key, c.modifiers, c.incomment), c.step)
            << "key " << c.key << " modifiers " << int(c.modifiers) << " comment " << c.incomment;
}

} // namespace
