// The reminder button and the reminder dialog on every server: what the
// button writes, updates and cancels when its owner saves, what it keeps of a
// row it does not show, and the dialog's rights, keys, presets, single-user
// form, stored defaults and comment (formatted comments kept, text phrases
// typed and stored), each change heard on the broadcast.
// (The tests that make widgets: reminder_uidbtest.cpp.)

#include "reminder_dbfixture.h"

#include <gtest/gtest.h>

namespace {

// The reminder an object's button shows: the object's live row of the button's
// id, none for another id or once the row is cancelled.
TEST_F(ReminderDbTest, AnObjectsReminderIsItsLiveRowOfTheId)
{
    const QString key = addRow(kTask, at(2025, 3, 14, 10), 30);
    EXPECT_EQ(KLFindObjectReminder(kTask, 1).toUpper(), key.toUpper());
    EXPECT_TRUE(KLFindObjectReminder(kTask, 2).isEmpty());
    ASSERT_TRUE(TKLObjectReminderDB::DeleteFromDB(key, nullptr));
    EXPECT_TRUE(KLFindObjectReminder(kTask, 1).isEmpty());
    EXPECT_EQ(notifier->messages.size(), 0);
}

} // namespace
