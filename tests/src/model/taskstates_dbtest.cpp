// Task fields changed in place, tasks marked done and project history
// entries, on every test server.
#include "taskstates.h"

#include "cmdline.h"
#include "configuration.h"
#include "klformpositions.h"
#include "klobject.h"
#include "klrunningentry.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "tasks_testkit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kl;
using kl::test::juneAt;
using kl::test::kNoneKey;
using kl::test::kUserS;
using kl::test::str;
using kl::test::testKey;

namespace {

// A form that only has a class name.
class NamedForm : public TKLForm {
public:
    QString name() const override { return QStringLiteral("frmTodos"); }
    // The class name matters to the tests: when this form is the owner, the announcement of a
    // change ends in "/TfrmTodos". The position and window members only satisfy the interface and
    // hold no state.
    QString className() const override { return QStringLiteral("TfrmTodos"); }
    TKLForm *ownerForm() const override { return nullptr; }
    TFormBorderStyle borderStyle() const override { return TFormBorderStyle::bsSizeable; }
    bool isVisible() const override { return true; }
    int left() const override { return 0; }
    int top() const override { return 0; }
    int width() const override { return 0; }
    int height() const override { return 0; }
    TWindowState windowState() const override { return TWindowState::wsNormal; }
    void setLeft(int) override {}
    void setTop(int) override {}
    void setWidth(int) override {}
    void setHeight(int) override {}
    void setWindowState(TWindowState) override {}
};

// Prepares two tasks of creator U2 that differ in their user: T1 belongs to U1 by the defaults of
// the row, T2 to the signed-in user. Tests use this difference to tell the user of a task from the
// person who changes it.
class TaskStatesDbTest : public test::TasksDbTest {
protected:
    void SetUp() override
    {
        TasksDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TaskRow t;
        t.creator = U2;
        t.subject = QStringLiteral("Dach decken");
        addTaskRow(T1, t);
        t.subject = QStringLiteral("Fenster setzen");
        t.user = kUserS;
        addTaskRow(T2, t);
        // A pointer to the configuration object the tested code reads as well, so a test switches
        // a feature by assigning to a field. It is asserted because the tests use it without
        // checking.
        settings = KLConfiguration();
        ASSERT_NE(settings, nullptr);
    }
    void TearDown() override
    {
        // The running entry, the two hooks and the developer mode are global and would carry over
        // into the next test. The hooks may also hold lambdas that refer to variables of the
        // finished test.
        KLClearRunningEntry();
        KLStopActiveTimestampHook().set({});
        KLSendTaskToTicketsystemHook().set({});
        SetDeveloperMode(false);
        TasksDbTest::TearDown();
    }
    QString reminderText(const QString &column, const QString &key)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the key
        // is bound.
        return text(QStringLiteral("select %1 from reminders where reminder_nr = :k").arg(column), {{"k", key}});
    }
    QDateTime reminderTime(const QString &column, const QString &key)
    {
        return dateTime(QStringLiteral("select %1 from reminders where reminder_nr = :k").arg(column), {{"k", key}});
    }
    int historyRows(const QString &task)
    {
        return count(QStringLiteral("select count(*) from history where todo_nr = :k"), {{"k", task}});
    }

    const QString T1 = testKey(3), T2 = testKey(4);
    TConfiguration *settings = nullptr;
};

TEST_F(TaskStatesDbTest, EachFieldSetterWritesItsColumnAndAnnouncesOnRequest)
{
    // This test adds no row with this key. The category, group and project setters store it all
    // the same, so they check the form of a key and not whether it exists.
    const QString cat = testKey(60);
    struct Case {
        const char *column;
        // The setters take different value types, so each case wraps its call, value included, and
        // leaves only the key and the broadcast flag open.
        std::function<bool(const QString &key, bool broadcast)> set;
        // Empty means that the column is a date and is compared with when as a time. Otherwise
        // this is the text expected in the column.
        QString stored;
    };
    const TDateTime when = EncodeDateTime(2025, 3, 21, 14, 30, 0);
    // The values include the upper limit 255 of the priority, an empty category that is stored as
    // the none key, and the date 0 that is stored as null. The cases with 0 come after those with
    // a real date, so the null they find was written and not just left over.
    const Case cases[] = {
        {"priority", [](const QString &k, bool b) { return SetTodoPriority(k, 255, b); }, QStringLiteral("255")},
        {"todocategory_nr", [&](const QString &k, bool b) { return SetTodoCategory(k, cat, b); }, cat},
        {"todocategory_nr", [](const QString &k, bool b) { return SetTodoCategory(k, QString(), b); }, kNoneKey},
        {"todogroup_nr", [&](const QString &k, bool b) { return SetTodoGroup(k, cat, b); }, cat},
        {"progress", [](const QString &k, bool b) { return SetTodoProgress(k, 40, b); }, QStringLiteral("40")},
        {"minutesestimated", [](const QString &k, bool b) { return SetTodoMinutesEstimated(k, 90, b); },
         QStringLiteral("90")},
        {"project_nr", [&](const QString &k, bool b) { return SetTodoProject(k, cat, b); }, cat},
        {"readdate", [&](const QString &k, bool b) { return SetTodoReadDate(k, when, b); }, QString()},
        {"donedate", [&](const QString &k, bool b) { return SetTodoDoneDate(k, when, b); }, QString()},
        {"tobedonefrom", [&](const QString &k, bool b) { return SetTodoStartDate(k, when, b); }, QString()},
        {"tobedonetill", [&](const QString &k, bool b) { return SetTodoDueDate(k, when, b); }, QString()},
        {"readdate", [](const QString &k, bool b) { return SetTodoReadDate(k, 0, b); }, QStringLiteral("<null>")},
        {"donedate", [](const QString &k, bool b) { return SetTodoDoneDate(k, 0, b); }, QStringLiteral("<null>")},
        {"tobedonefrom", [](const QString &k, bool b) { return SetTodoStartDate(k, 0, b); },
         QStringLiteral("<null>")},
        {"tobedonetill", [](const QString &k, bool b) { return SetTodoDueDate(k, 0, b); }, QStringLiteral("<null>")},
    };
    for (const Case &c : cases) {
        const QString column = QLatin1String(c.column);
        // Emptied before each case, so a valid lastchange afterwards must have been written by
        // this very setter.
        exec(QStringLiteral("update todo set lastchange = null"));
        broadcasts.clear();
        EXPECT_TRUE(c.set(T1, false)) << c.column;
        if (c.stored.isEmpty())
            EXPECT_EQ(taskTime(T1, column), when.toQDateTime()) << c.column;
        else
            EXPECT_EQ(str(taskText(T1, column)), str(c.stored)) << c.column;
        EXPECT_EQ(taskTime(T1, QStringLiteral("lastchange")).isValid(), true) << c.column;
        EXPECT_TRUE(broadcasts.isEmpty()) << c.column;
        // The same value is set a second time, now with the announcement. The setter reports
        // success although the column does not change, unlike the state comment, which refuses an
        // equal value.
        EXPECT_TRUE(c.set(T1, true)) << c.column;
        EXPECT_EQ(broadcasts, QStringList{told(klitTodo, klicsUpdateAndKeepSelection, T1)}) << c.column;
        // Empty key, none key and text that is no key are turned down before a statement is sent.
        EXPECT_TRUE(sentStatements([&] {
                        EXPECT_FALSE(c.set(QString(), true)) << c.column;
                        EXPECT_FALSE(c.set(kNoneKey, true)) << c.column;
                        EXPECT_FALSE(c.set(QStringLiteral("1' or '1'='1"), true)) << c.column;
                    }).isEmpty())
            << c.column;
    }
    // The priority has to lie in 0 to 255, so 256 and -1 just miss it on either side. A category
    // may be empty but not arbitrary text.
    EXPECT_TRUE(sentStatements([&] {
                    EXPECT_FALSE(SetTodoPriority(T1, 256, true));
                    EXPECT_FALSE(SetTodoPriority(T1, -1, true));
                    EXPECT_FALSE(SetTodoCategory(T1, QStringLiteral("Kat"), true));
                }).isEmpty());
}

// Following up reminders is an extra of this setter. Finding none must change neither its result
// nor the announcement.
TEST_F(TaskStatesDbTest, TheDueDateIsStoredAndAnnouncedAlsoWithoutAReminder)
{
    const TDateTime due = EncodeDate(2025, 3, 21);
    // No reminder: the date is stored, and so the call reports it.
    EXPECT_TRUE(SetTodoDueDate(T1, due, true));
    EXPECT_EQ(taskTime(T1, QStringLiteral("tobedonetill")), due.toQDateTime());
    EXPECT_EQ(broadcasts, QStringList{told(klitTodo, klicsUpdateAndKeepSelection, T1)});
}

TEST_F(TaskStatesDbTest, TheSignedInUsersReminderFollowsTheDueDateOrIsCancelled)
{
    const QString mine = testKey(70), theirs = testKey(71);
    // Two reminders on the same task that differ only in their user, both due on 14 March with a
    // lead of 1 day. Only the one of the signed-in user may move.
    addReminder(mine, T1, kUserS, EncodeDate(2025, 3, 14), 1);
    addReminder(theirs, T1, U1, EncodeDate(2025, 3, 14), 1);
    EXPECT_TRUE(SetTodoDueDate(T1, EncodeDate(2025, 3, 21), false));
    EXPECT_EQ(reminderTime(QStringLiteral("date_due"), mine), EncodeDate(2025, 3, 21).toQDateTime());
    // The lead is kept when the date moves: due on 21 March less 1 day gives 20 March.
    EXPECT_EQ(reminderTime(QStringLiteral("date_remind_again"), mine), EncodeDate(2025, 3, 20).toQDateTime());
    EXPECT_EQ(reminderTime(QStringLiteral("date_due"), theirs), EncodeDate(2025, 3, 14).toQDateTime());

    // Without a due date there is nothing left to remind of, so the reminder of the signed-in user
    // is cancelled while the one of U1 stays live.
    EXPECT_TRUE(SetTodoDueDate(T1, 0, false));
    EXPECT_EQ(taskText(T1, QStringLiteral("tobedonetill")), QStringLiteral("<null>"));
    EXPECT_TRUE(isCancelled(QStringLiteral("reminders"), QStringLiteral("reminder_nr"), mine));
    EXPECT_FALSE(isCancelled(QStringLiteral("reminders"), QStringLiteral("reminder_nr"), theirs));
}

TEST_F(TaskStatesDbTest, ANewUserOrPersonInChargeIsToldAndNoted)
{
    KLSetInternalMessagingActive(true);
    settings->TodoAddNoteOnStateChange = true;
    const QString R = testKey(72);
    addReminder(R, T1, U1);
    // Filled so that a setter that wrongly marked the task unread would be noticed. With an empty
    // readdate the check below could not tell.
    exec(QStringLiteral("update todo set readdate = :now"));

    EXPECT_TRUE(SetTodoUser(T1, U2, true));
    EXPECT_EQ(taskText(T1, QStringLiteral("user_nr")), U2);
    EXPECT_NE(taskText(T1, QStringLiteral("readdate")), QStringLiteral("<null>")) << "only ReassignTask marks unread";
    // The reminder that belonged to the previous user U1 moves to U2 together with the task.
    EXPECT_EQ(reminderText(QStringLiteral("user_nr"), R), U2);
    EXPECT_EQ(messages(), str(QStringLiteral("7>%1 13>%1").arg(U2)));
    // The second announcement is of the reminder kind but carries the key of the task, not that of
    // the reminder R.
    EXPECT_EQ(broadcasts, (QStringList{told(klitTodo, klicsUpdateAndKeepSelection, T1),
                                       told(klitReminder, klicsUpdateAndKeepSelection, T1)}));

    // Cleared so that messages() shows only what the next two calls send. The notes are not
    // cleared and add up to three.
    exec(QStringLiteral("delete from messaging"));
    EXPECT_TRUE(SetTodoIncharge(T1, U1, false));
    // Taking the person in charge away stores the none key and writes a note with "keiner", but
    // sends no message, as there is nobody to receive it. Only the one to U1 is found below.
    EXPECT_TRUE(SetTodoIncharge(T1, QString(), false));
    EXPECT_EQ(taskText(T1, QStringLiteral("incharge_nr")), kNoneKey);
    EXPECT_EQ(messages(), str(QStringLiteral("7>") + U1));
    EXPECT_EQ(str(noteSubjects(T1)),
              "Bearbeiter geändert auf Vera Vogt:Bearbeiter geändert auf Vera Vogt|"
              "Verantwortlicher geändert auf Uwe Uhrig:Verantwortlicher geändert auf Uwe Uhrig|"
              "Verantwortlicher geändert auf keiner:Verantwortlicher geändert auf keiner");
    EXPECT_FALSE(SetTodoUser(T1, QStringLiteral("U1"), true));
    EXPECT_FALSE(SetTodoIncharge(QString(), U1, true));
}

TEST_F(TaskStatesDbTest, TheStateCommentIsStoredAndNotedOnlyWhenItChanges)
{
    settings->TodoAddNoteOnStateChange = true;
    // The heading of the note comes from the current state of the task and the rest from the
    // comment, so the state has to be known: 4 reads "Warte auf Rückmeldung".
    exec(QStringLiteral("update todo set taskstate = 4"));
    EXPECT_TRUE(SetTodoStateComment(T1, QStringLiteral("Rückfrage beim Kunden"), true));
    EXPECT_EQ(taskText(T1, QStringLiteral("taskstatecomment")), QStringLiteral("Rückfrage beim Kunden"));
    EXPECT_EQ(str(noteSubjects(T1)), "Warte auf Rückmeldung:Rückfrage beim Kunden");
    EXPECT_EQ(broadcasts, QStringList{told(klitTodo, klicsUpdateAndKeepSelection, T1)});
    // An equal comment gives false and leaves neither an announcement nor a second note.
    EXPECT_FALSE(SetTodoStateComment(T1, QStringLiteral("Rückfrage beim Kunden"), true));
    EXPECT_EQ(broadcasts.size(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from notes")), 1);
}

TEST_F(TaskStatesDbTest, ANewStateClearsTheDoneDateMarksTheTaskReadAndTellsCreatorAndUser)
{
    KLSetInternalMessagingActive(true);
    settings->TodoAddNoteOnStateChange = true;
    // Starts from a done task with a done date and no read date, so every column the call has to
    // change begins with the opposite value.
    exec(QStringLiteral("update todo set taskstate = 6, donedate = :now, readdate = null"));
    EXPECT_TRUE(SetTodoTaskstate(T1, 2, QStringLiteral("wieder offen"), true));
    EXPECT_EQ(taskNumber(T1, QStringLiteral("taskstate")), 2);
    EXPECT_EQ(taskText(T1, QStringLiteral("donedate")), QStringLiteral("<null>"));
    EXPECT_EQ(taskTime(T1, QStringLiteral("readdate")), now.toQDateTime());
    EXPECT_EQ(taskText(T1, QStringLiteral("taskstatecomment")), QStringLiteral("wieder offen"));
    // The creator U2 is told first and the user U1 second. Neither is the signed-in user who makes
    // the change.
    EXPECT_EQ(messages(), str(QStringLiteral("10>%1 10>%2").arg(U1, U2)));
    EXPECT_EQ(str(noteSubjects(T1)), "In Bearbeitung:wieder offen");
    EXPECT_EQ(broadcasts, QStringList{told(klitTodo, klicsUpdateAndKeepSelection, T1)});

    // The same state again: state and dates stay, yet the statement ran and
    // the rest follows.
    exec(QStringLiteral("update todo set donedate = :now, readdate = null"));
    exec(QStringLiteral("delete from messaging"));
    // The done date is cleared only on a real change of state, so the one just written by hand
    // survives. An empty comment keeps the stored one. Read date, messages and note follow even
    // so, which is why a second note is counted.
    EXPECT_TRUE(SetTodoTaskstate(T1, 2, QString(), false));
    EXPECT_NE(taskText(T1, QStringLiteral("donedate")), QStringLiteral("<null>"));
    EXPECT_EQ(taskTime(T1, QStringLiteral("readdate")), now.toQDateTime());
    EXPECT_EQ(taskText(T1, QStringLiteral("taskstatecomment")), QStringLiteral("wieder offen"));
    EXPECT_EQ(messages(), str(QStringLiteral("10>%1 10>%2").arg(U1, U2)));
    EXPECT_EQ(count(QStringLiteral("select count(*) from notes")), 2);

    EXPECT_FALSE(SetTodoTaskstate(QString(), 2, QString(), true));
}

TEST_F(TaskStatesDbTest, TheDoneStateGoesThroughTheDoneProcedureWithToday)
{
    // State 6 takes another path than the other states: the done date is set instead of cleared.
    // It is the plain day without a time, whereas a call of SetTodoDoneWithDialog with date 0
    // stores the time as well.
    EXPECT_TRUE(SetTodoTaskstate(T1, KLTaskStateDone, QStringLiteral("fertig"), false));
    EXPECT_EQ(taskNumber(T1, QStringLiteral("taskstate")), 6);
    EXPECT_EQ(taskTime(T1, QStringLiteral("donedate")), today.toQDateTime());
    EXPECT_EQ(taskText(T1, QStringLiteral("taskstatecomment")), QStringLiteral("fertig"));
}

// Turns on what happens around a done task, namely history, reminders and messages, and gives each
// task one reminder. Tests that need less switch the parts off again.
class DoneDbTest : public TaskStatesDbTest {
protected:
    void SetUp() override
    {
        TaskStatesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The module switches are in config, the behaviour of the tasks in settings.
        // AddTaskToHistory returns false without the task module, so it has to be on for the
        // history rows expected here.
        config->ModuleActiveTodo = true;
        config->ModuleActiveReminders = true;
        settings->TodoWriteToHistoryWhenDone = true;
        KLSetInternalMessagingActive(true);
        addReminder(R1, T1, U1);
        addReminder(R2, T2, kUserS);
    }
    const QString R1 = testKey(80), R2 = testKey(81);
};

TEST_F(DoneDbTest, BothTasksAreDoneWithTheirRemindersAndGoIntoTheHistoryOncePerDay)
{
    TDateTime date = 0;
    // Several tasks are passed as one text with semicolons between the keys. A date of 0 means now
    // and is written back to the caller through the reference.
    EXPECT_TRUE(SetTodoDoneWithDialog(nullptr, T1 + u';' + T2, date, QString(), false, false));
    EXPECT_EQ(date, now);
    for (const QString &task : {T1, T2}) {
        EXPECT_EQ(taskNumber(task, QStringLiteral("taskstate")), 6);
        EXPECT_EQ(taskTime(task, QStringLiteral("donedate")), now.toQDateTime());
        EXPECT_EQ(historyRows(task), 1);
    }
    // R1 belongs to U1 and not to the signed-in user. Done closes the reminders of the task
    // whoever owns them, unlike a moved due date, which touches only one's own.
    for (const QString &reminder : {R1, R2})
        EXPECT_EQ(reminderTime(QStringLiteral("date_done"), reminder), now.toQDateTime());
    auto q = KLDBOpenSQLParams(QStringLiteral("select user_nr, project_nr, text, itemdate, date_created, creator_nr "
                                              "from history where todo_nr = :k"),
                               {{"k", T1}}, false, main);
    ASSERT_FALSE(q->IsEmpty());
    // The entry belongs to the user of the task, while its creator is the signed-in user. itemdate
    // keeps the time of day and date_created only the day.
    EXPECT_EQ(q->Fields(0).AsString(), U1);
    EXPECT_EQ(q->Fields(1).AsString(), A);
    EXPECT_EQ(q->Fields(2).AsString(), QStringLiteral("Dach decken"));
    EXPECT_EQ(q->Fields(3).AsDateTime(), now);
    EXPECT_EQ(q->Fields(4).AsDateTime(), today);
    EXPECT_EQ(q->Fields(5).AsString(), kUserS);
    EXPECT_EQ(messages(), str(QStringLiteral("11>%1 11>%1").arg(U2))) << "the creator of each task";
    EXPECT_EQ(alerts, (QStringList{QStringLiteral("Aufgabe \"Dach decken\" als Tätigkeit in Projekthistorie "
                                                  "aufgenommen (5000 ms)"),
                                   QStringLiteral("Aufgabe \"Fenster setzen\" als Tätigkeit in Projekthistorie "
                                                  "aufgenommen (5000 ms)")}));

    // Again that day: no new history row, only the hint.
    alerts.clear();
    // A TDateTime counts in days, so 1.0 / 24 is one hour. It is still the same day for the
    // history, yet different enough to show if the done date were overwritten.
    TDateTime later = now + 1.0 / 24;
    EXPECT_TRUE(SetTodoDoneWithDialog(nullptr, T1, later, QString(), false, false));
    EXPECT_EQ(historyRows(T1), 1);
    EXPECT_EQ(alerts, QStringList{QStringLiteral("Aufgabe \"Dach decken\" wurde für heute bereits in die "
                                                 "Projekthistorie aufgenommen. (5000 ms)")});
    EXPECT_EQ(taskTime(T1, QStringLiteral("donedate")), now.toQDateTime()) << "a done task stays as it was";
}

TEST_F(DoneDbTest, WithoutHistoryRemindersOrMessagingOnlyTheStateIsStored)
{
    settings->TodoWriteToHistoryWhenDone = false;
    config->ModuleActiveReminders = false;
    KLSetInternalMessagingActive(false);
    // A date other than 0 is taken over as given, here three days before the today of the tests.
    TDateTime date = EncodeDateTime(2025, 3, 7, 16, 0, 0);
    EXPECT_TRUE(SetTodoDoneWithDialog(nullptr, T1, date, QString(), false, false));
    EXPECT_EQ(taskTime(T1, QStringLiteral("donedate")), date.toQDateTime());
    EXPECT_EQ(historyRows(T1), 0);
    // With the reminder module off the reminder stays open although its task is done.
    EXPECT_EQ(reminderText(QStringLiteral("date_done"), R1), QStringLiteral("<null>"));
    EXPECT_EQ(rowCount(QStringLiteral("messaging")), 0);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(broadcasts, QStringList{told(klitTodo, klicsUpdateAndKeepSelection, T1)});

    TDateTime none = 0;
    EXPECT_FALSE(SetTodoDoneWithDialog(nullptr, QString(), none, QString(), false, false));
    // A list may hold keys and still name no task: an empty part and the none key are both
    // dropped, and with nothing left the call fails.
    EXPECT_FALSE(SetTodoDoneWithDialog(nullptr, QStringLiteral(";") + kNoneKey, none, QString(), false, false));
}

TEST_F(DoneDbTest, TheDialogPicksStateCommentAndDateAndRemembersTheState)
{
    TqvMemIniFile params;
    // Puts the memory file in place of the stored user settings for the length of this test. The
    // file is declared first so that it is destroyed after the object that refers to it.
    ScopedKLUserParams store(&params);
    // One scripted answer: state 9 with a comment. It serves the first dialog, and the second
    // finds none left, which counts as cancelled.
    notifier->taskStates = {{9, QStringLiteral("Test bestanden"), 0}};
    NamedForm form;
    TDateTime date = 0;
    EXPECT_TRUE(SetTodoDoneWithDialog(&form, T1, date, QStringLiteral("vorher"), true, true));
    ASSERT_EQ(notifier->taskStateQueries.size(), 1);
    // Refers into a list that the next dialog extends, so it must not be used after the second
    // call below.
    const TTaskStateQuery &query = notifier->taskStateQueries[0];
    EXPECT_EQ(str(query.caption), "Aufgabe erledigt");
    EXPECT_EQ(str(query.dateLabel), "Erledigt am:");
    EXPECT_EQ(str(query.commentLabel), "Notiz:");
    EXPECT_EQ(str(query.stateLabel), "Neuer Aufgabenstatus:");
    EXPECT_EQ(str(query.recentEntriesKey), "MRUTaskStateComment");
    EXPECT_EQ(query.owner, &form);
    // Nothing is stored yet, so the first dialog offers the done state 6.
    EXPECT_EQ(notifier->startTaskStates, QList<int>{6});
    EXPECT_EQ(taskNumber(T1, QStringLiteral("taskstate")), 9);
    // The user picked 9 and not 6, so the task is not done: no done date, no history entry, and
    // the reminder stays open. The comment from the dialog replaces the "vorher" that was passed
    // in.
    EXPECT_EQ(taskText(T1, QStringLiteral("donedate")), QStringLiteral("<null>"));
    EXPECT_EQ(taskText(T1, QStringLiteral("taskstatecomment")), QStringLiteral("Test bestanden"));
    EXPECT_EQ(historyRows(T1), 0);
    EXPECT_EQ(reminderText(QStringLiteral("date_done"), R1), QStringLiteral("<null>"));
    EXPECT_EQ(broadcasts, QStringList{told(klitTodo, klicsUpdateAndKeepSelection, T1) + QStringLiteral("/TfrmTodos")});
    // The state picked is kept as a user setting, which is why the second dialog below starts with
    // 9 instead of 6.
    EXPECT_EQ(params.ReadUserParam(QStringLiteral("KLBLTaskDone"), QStringLiteral("Taskstate"), TVariant(0)).toInt(), 9);

    // The next dialog starts with that state; cancelled, nothing changes.
    broadcasts.clear();
    EXPECT_FALSE(SetTodoDoneWithDialog(&form, T2, date, QString(), true, true));
    EXPECT_EQ(notifier->startTaskStates, (QList<int>{6, 9}));
    EXPECT_EQ(taskNumber(T2, QStringLiteral("taskstate")), 0);
    EXPECT_TRUE(broadcasts.isEmpty());
}

TEST_F(DoneDbTest, ARunningEntryOnTheTaskIsStoppedBeforeTheTaskIsDone)
{
    KLRunningEntry().ActiveTodo_nr = T1;
    QStringList stops;
    // Reads the state from the database at the moment of the stop. "state 0" therefore proves that
    // the entry was stopped before the task was stored as done.
    KLStopActiveTimestampHook().set([&](void *owner) {
        stops << QStringLiteral("%1 state %2").arg(owner ? QStringLiteral("form") : QStringLiteral("none"))
                     .arg(taskNumber(T1, QStringLiteral("taskstate")));
        return true;
    });
    TDateTime date = 0;
    // The running entry is on the second task of the list. The hook still runs only once, so the
    // entry is matched against each key and not just the first.
    EXPECT_TRUE(SetTodoDoneWithDialog(nullptr, T2 + u';' + T1, date, QString(), false, false));
    EXPECT_EQ(stops, QStringList{QStringLiteral("none state 0")});
    // The hook of this test does not touch the running entry, so it was emptied by the tested code
    // after the hook returned true.
    EXPECT_TRUE(KLRunningEntry().ActiveTodo_nr.isEmpty());

    // Headless without the running-entry procedures: nothing is stopped, the task is done all the same.
    KLStopActiveTimestampHook().set({});
    exec(QStringLiteral("update todo set taskstate = 0"));
    // Set again, because the first part emptied it. Without it the call would have nothing to stop
    // and the missing hook would go untested.
    KLRunningEntry().ActiveTodo_nr = T1;
    EXPECT_TRUE(SetTodoDoneWithDialog(nullptr, T1, date, QString(), false, false));
    EXPECT_EQ(taskNumber(T1, QStringLiteral("taskstate")), 6);
}

TEST_F(DoneDbTest, DoneTasksGoToTheTicketSystemOnlyInDeveloperModeWithBothSettings)
{
    QStringList sent;
    KLSendTaskToTicketsystemHook().set([&](void *, const QString &key, bool ask) {
        sent << key + (ask ? QStringLiteral(" asked") : QString());
        return true;
    });
    // Both settings are on from the start, so only the developer mode can hold back the first
    // transfer. Afterwards the mode is on and one setting is off.
    settings->TodoSendToTicketsystemOnDone = true;
    settings->UseTicketsystem = true;
    TDateTime date = 0;
    EXPECT_TRUE(SetTodoDoneWithDialog(nullptr, T1, date, QString(), false, false));
    EXPECT_TRUE(sent.isEmpty()) << "not in developer mode";

    SetDeveloperMode(true);
    settings->UseTicketsystem = false;
    EXPECT_TRUE(SetTodoDoneWithDialog(nullptr, T1, date, QString(), false, false));
    EXPECT_TRUE(sent.isEmpty());
    settings->UseTicketsystem = true;
    // T2 is used here because T1 is done already, and this call needs a task that really becomes
    // done. The transfer is called with the question to the user turned on.
    EXPECT_TRUE(SetTodoDoneWithDialog(nullptr, T2, date, QString(), false, false));
    EXPECT_EQ(sent, QStringList{T2 + QStringLiteral(" asked")});

    // Without the transfer installed nothing is sent.
    KLSendTaskToTicketsystemHook().set({});
    EXPECT_FALSE(SendTaskToTicketsystem(nullptr, T2, true));
}

TEST_F(DoneDbTest, TheTaskGoesIntoTheHistoryOnlyWithTheTaskModule)
{
    config->ModuleActiveTodo = false;
    // The three refusals have different reasons: module off, no key, and a key without a task.
    // None of them may leave a row.
    EXPECT_FALSE(AddTaskToHistory(T1, 0));
    config->ModuleActiveTodo = true;
    EXPECT_FALSE(AddTaskToHistory(QString(), 0));
    EXPECT_FALSE(AddTaskToHistory(testKey(99), 0)) << "no such task";
    EXPECT_EQ(rowCount(QStringLiteral("history")), 0);
    // An entry of another day does not count.
    const TDateTime lastWeek = EncodeDateTime(2025, 3, 3, 9, 0, 0);
    EXPECT_TRUE(AddTaskToHistory(T1, lastWeek));
    EXPECT_EQ(dateTime(QStringLiteral("select itemdate from history where todo_nr = :k"), {{"k", T1}}),
              lastWeek.toQDateTime());
    // Moves the entry to one minute before today. That is less than a day ago but another calendar
    // day, so the next call must add a second row: the check goes by date and not by 24 hours.
    exec(QStringLiteral("update history set itemdate = ?"), {EncodeDateTime(2025, 3, 9, 23, 59, 0).toQDateTime()});
    EXPECT_TRUE(AddTaskToHistory(T1, 0));
    EXPECT_EQ(historyRows(T1), 2);
    EXPECT_EQ(broadcasts.size(), 2);
}

TEST_F(TaskStatesDbTest, AHistoryEntryTakesTheTrimmedTextAndTheRunningEntry)
{
    const QString running = testKey(90), given = testKey(91);
    // An entry of the signed-in user on project A. The first history entry below names no time
    // entry and is expected to pick up this one.
    addEntry(running, kUserS, A, QString(kNoneKey), juneAt(2, 8, 0), 0, 0, 0);
    // Blanks and line breaks at the end are cut off, so "Baubesprechung" alone is stored. The date
    // 0 becomes now.
    EXPECT_TRUE(AddHistoryEntry(A, QStringLiteral("Baubesprechung \r\n \r\n"), true, 0));
    EXPECT_TRUE(AddHistoryEntry(A, QStringLiteral("Abnahme"), false, EncodeDate(2025, 3, 7), given, U1));
    // Blank text or a missing project means there is nothing to record. These three calls report
    // success but add no row, so 2 of 5 calls leave one.
    EXPECT_TRUE(AddHistoryEntry(A, QStringLiteral(" \r\n"), false, 0));
    EXPECT_TRUE(AddHistoryEntry(QString(), QStringLiteral("ohne Projekt"), false, 0));
    EXPECT_TRUE(AddHistoryEntry(kNoneKey, QStringLiteral("ohne Projekt"), false, 0));
    EXPECT_EQ(rowCount(QStringLiteral("history")), 2);

    // The column system is not in the history table of every test database, so it is looked up
    // first and then selected and checked only where it exists.
    const bool withSystem = RttiTableColumns(QStringLiteral("history"), main).contains(QStringLiteral("system"));
    auto q = KLDBOpenSQLParams(QStringLiteral("select text, user_nr, times_nr, itemdate, creator_nr, date_created, "
                                              "history_nr%1 from history order by itemdate desc")
                                   .arg(withSystem ? QStringLiteral(", {id system}") : QString()),
                               {}, false, main);
    // Newest first puts the entry of now before the one of 7 March, the same order in which they
    // were made. It has to be asserted, as the fields are read without a further check.
    ASSERT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Baubesprechung"));
    EXPECT_EQ(q->Fields(1).AsString(), kUserS);
    EXPECT_EQ(q->Fields(2).AsString(), running);
    EXPECT_EQ(q->Fields(3).AsDateTime(), now);
    EXPECT_EQ(q->Fields(4).AsString(), kUserS);
    EXPECT_EQ(q->Fields(5).AsDateTime(), today);
    // Kept before Next, because the fields show the second row afterwards and the announcements
    // are compared with both keys.
    const QString first = q->Fields(6).AsString();
    // The third argument of AddHistoryEntry ends up in this column: true for the first entry gives
    // 1, false for the second gives 0.
    if (withSystem) {
        EXPECT_EQ(q->Fields(7).AsInteger(), 1);
    }
    q->Next();
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Abnahme"));
    // User and time entry given by the caller win over the signed-in user and the running entry.
    EXPECT_EQ(q->Fields(1).AsString(), U1);
    EXPECT_EQ(q->Fields(2).AsString(), given);
    EXPECT_EQ(q->Fields(3).AsDateTime(), EncodeDate(2025, 3, 7));
    if (withSystem) {
        EXPECT_EQ(q->Fields(7).AsInteger(), 0);
    }
    EXPECT_EQ(broadcasts, (QStringList{told(klitHistory, klicsNew, first),
                                       told(klitHistory, klicsNew, q->Fields(6).AsString())}));
}

} // namespace
