// Reminders of objects on every test server: a new reminder with its lead
// time, moving and clearing the due date, marking done and cancelling the
// first open reminder, each announced through the item-changed broadcast.
#include "klreminders.h"

#include "klentities_testkit.h"
#include "klitemchanged.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::testKey;

namespace {

const QString kTodoT = testKey(3);
const QString kUserX = testKey(901);

class KLRemindersDbTest : public test::EntityDbTest {
protected:
    KLRemindersDbTest()
    {
        needLevelTables({QStringLiteral("reminders")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSysConfiguration()->ModuleActiveReminders = true;
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *sender, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            if (type == klitReminder)
                heard << QStringLiteral("%1 %2%3").arg(int(state)).arg(key, sender ? QStringLiteral(" by owner") : QString());
        });
    }
    void TearDown() override
    {
        KLClearOnItemChanged();
        EntityDbTest::TearDown();
    }
    QDateTime column(const QString &name, const QString &reminder)
    {
        return dateTime(QStringLiteral("select %1 from reminders where reminder_nr = :k").arg(name),
                        {{QStringLiteral("k"), reminder}});
    }
    static TDateTime at(int day, int hour, int minute = 0) { return EncodeDateTime(2025, 3, day, hour, minute, 0); }
    static QDateTime dt(int day, int hour, int minute = 0) { return QDateTime(QDate(2025, 3, day), QTime(hour, minute)); }

    QStringList heard;
};

TEST_F(KLRemindersDbTest, AReminderIsAddedMovedClearedAndOnlyTheSignedInUsersOneMoves)
{
    const QString reminder = AddReminder(QStringLiteral("todo"), kTodoT, QStringLiteral("Angebot prüfen"), at(14, 9, 30),
                                         TDateTime(2.0), QString(), QString(), 0);
    ASSERT_FALSE(reminder.isEmpty());
    const TKLBoundValues k{{QStringLiteral("k"), reminder}};
    EXPECT_EQ(text(QStringLiteral("select user_nr from reminders where reminder_nr = :k"), k), test::kUserS);
    EXPECT_EQ(text(QStringLiteral("select creator_nr from reminders where reminder_nr = :k"), k), test::kUserS);
    EXPECT_EQ(text(QStringLiteral("select objecttext from reminders where reminder_nr = :k"), k),
              QStringLiteral("Angebot prüfen"));
    EXPECT_EQ(column(QStringLiteral("date_remind_again"), reminder), dt(12, 9, 30));
    EXPECT_EQ(count(QStringLiteral("select priority from reminders where reminder_nr = :k"), k), 3);
    EXPECT_EQ(count(QStringLiteral("select {id Action} from reminders where reminder_nr = :k"), k), 1);
    EXPECT_EQ(heard, QStringList{QStringLiteral("1 ") + reminder});

    // X's reminder on the same task.
    const QString ofX = AddReminder(QStringLiteral("todo"), kTodoT, QStringLiteral("Angebot prüfen"), at(20, 8),
                                    TDateTime(1.0), QString(), kUserX, 0);
    ASSERT_FALSE(ofX.isEmpty());

    EXPECT_TRUE(MoveReminderDueDate(QStringLiteral("todo"), kTodoT, test::kUserS, at(18, 11)));
    EXPECT_EQ(column(QStringLiteral("date_due"), reminder), dt(18, 11));
    EXPECT_EQ(column(QStringLiteral("date_remind_again"), reminder), dt(16, 11));

    EXPECT_TRUE(MoveReminderDueDate(QStringLiteral("todo"), kTodoT, test::kUserS, TDateTime(0)));
    EXPECT_EQ(count(QStringLiteral("select count(*) from reminders where storniert is not null and reminder_nr = :k"), k),
              1);

    // Naming X moves the signed-in user's reminder, and there is none left.
    EXPECT_FALSE(MoveReminderDueDate(QStringLiteral("todo"), kTodoT, kUserX, at(25, 8)));
    EXPECT_EQ(column(QStringLiteral("date_due"), ofX), dt(20, 8));
    EXPECT_EQ(count(QStringLiteral("select count(*) from reminders where storniert is null")), 1);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("1 ") + reminder, QStringLiteral("1 ") + ofX,
                                  QStringLiteral("1 ") + reminder, QStringLiteral("2 ") + reminder}));

    // Without the module nothing is added.
    KLSysConfiguration()->ModuleActiveReminders = false;
    EXPECT_TRUE(AddReminder(QStringLiteral("todo"), kTodoT, QString(), at(14, 9), TDateTime(0), QString(), QString(), 0)
                    .isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from reminders")), 2);
}

// Due Friday 10:00 a day ahead is announced Thursday; moved to Monday, on Sunday.
TEST_F(KLRemindersDbTest, MovingTheDueDateKeepsTheLeadTime)
{
    const QString reminder = AddReminder(QStringLiteral("projects"), testKey(4), QStringLiteral("P"), at(14, 10),
                                         TDateTime(1.0), QStringLiteral("Abnahme"), QString(), 7);
    EXPECT_EQ(column(QStringLiteral("date_remind_again"), reminder), dt(13, 10));
    EXPECT_TRUE(MoveReminderDueDate(QStringLiteral("projects"), testKey(4), test::kUserS, at(17, 10)));
    EXPECT_EQ(column(QStringLiteral("date_remind_again"), reminder), dt(16, 10));
    // Another table's name finds nothing; so does an empty user.
    EXPECT_FALSE(MoveReminderDueDate(QStringLiteral("todo"), testKey(4), test::kUserS, at(18, 10)));
    EXPECT_FALSE(MoveReminderDueDate(QStringLiteral("projects"), testKey(4), QString(), at(18, 10)));
    EXPECT_EQ(column(QStringLiteral("date_due"), reminder), dt(17, 10));
}

TEST_F(KLRemindersDbTest, OnlyTheFirstOpenReminderIsMarkedDoneOrCancelled)
{
    const QString first = AddReminder(QStringLiteral("todo"), kTodoT, QString(), at(14, 9), TDateTime(0), QString(),
                                      QString(), 0);
    const QString second = AddReminder(QStringLiteral("todo"), kTodoT, QString(), at(15, 9), TDateTime(0), QString(),
                                       QString(), 0);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    heard.clear();
    const TKLItemChangedReceiver *owner = reinterpret_cast<const TKLItemChangedReceiver *>(quintptr(0x1000));

    EXPECT_TRUE(SetRemindersDoneForObject(owner, kTodoT, test::kUserS, true));
    EXPECT_EQ(count(QStringLiteral("select count(*) from reminders where date_done is not null")), 1);
    // X has no reminder on the task; a key that is no key runs nothing.
    EXPECT_FALSE(SetRemindersDoneForObject(nullptr, kTodoT, kUserX, false));
    EXPECT_FALSE(SetRemindersDoneForObject(nullptr, QStringLiteral("abc"), QString(), false));
    EXPECT_FALSE(SetRemindersDoneForObject(nullptr, QString(), QString(), false));

    EXPECT_TRUE(DeleteReminder(owner, kTodoT, QString(), false));
    EXPECT_EQ(count(QStringLiteral("select count(*) from reminders where storniert is null")), 1);
    EXPECT_TRUE(DeleteReminder(nullptr, kTodoT, QString(), false));
    EXPECT_FALSE(DeleteReminder(nullptr, kTodoT, QString(), false));
    EXPECT_EQ(count(QStringLiteral("select count(*) from reminders where storniert is null")), 0);
    ASSERT_EQ(heard.size(), 3);
    EXPECT_TRUE(heard[0].startsWith(QStringLiteral("2 {")) && heard[0].endsWith(QStringLiteral(" by owner")));
    EXPECT_FALSE(heard[1].endsWith(QStringLiteral(" by owner")));
}

} // namespace
