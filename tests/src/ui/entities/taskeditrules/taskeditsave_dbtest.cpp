// The task dialog's save on every test server: a new task and a new template
// saved, the checks with their messages (nothing written when one fails),
// the project check of a task never saved, the numbering of two dialogs
// opened on the same highest number, the read date, done date and stored
// minutes on save, the assignment questions asked before anything is
// written, the state note, reminders, text phrase and broadcast after the
// write, a failed write that keeps nothing, the rights checked as the save
// runs, and what the buttons do after a save.

#include "taskeditsession_dbfixture.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_refusingtrigger.h"
#include "runningentry.h"
#include "taskeditdata.h"
#include "taskeditsave.h"
#include "tasktreetypes.h"

namespace kl::test {
namespace {

class TaskEditSaveDb : public TaskEditSessionDbTest {
protected:
    void SetUp() override
    {
        TaskEditSessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grant({KLRightTodoEdit});
    }

    // A new task of Alpha with the subject, opened as its dialog opens it.
    QString openNew(TKLTaskEditSession &session, const QString &subject = QStringLiteral("Neu"),
                    TKLTodoEditValues *values = nullptr, bool istemplate = false)
    {
        TKLTodoEditPresets presets;
        presets.project_nr = istemplate ? QString() : kTeAlpha;
        presets.istemplate = istemplate;
        QString key;
        EXPECT_TRUE(session.Open(key, presets));
        TKLTodoEditValues v = session.TaskToValues();
        v.subject = subject;
        if (values)
            *values = v;
        return key;
    }

    TKLTodoEditSaveResult save(TKLTaskEditSession &session, const TKLTodoEditValues &values,
                               const TKLTodoEditSaveContext &context = {})
    {
        return KLTodoEditSaveTask(session, values, context);
    }

    void refuseTaskWrites(bool on)
    {
        const TRefusingTrigger trigger{QStringLiteral("kl_refuse_todo_edit"), QStringLiteral("todo"),
                                       QStringLiteral("insert"), QString()};
        const QString error = SetRefusingTrigger(db(), server(), trigger, on);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        main->Close();
        ASSERT_NO_THROW(main->Open());
    }

    // A finished entry of Anna on the task (in Alpha) on 09.03.2026 from 08:00, of `minutes`.
    void addEntry(int n, const QString &todo_nr, int minutes)
    {
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, todo_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, state, manualentry, lastchange) values (?, ?, ?, ?, ?, ?, ?, "
                            "?, 0, 0, 0, :utcnow)"),
             {taskEditSessionKey(8, n), kTeAnna, kTeAlpha, todo_nr, localAt(2026, 3, 9), localAt(2026, 3, 9, 8, 0),
              localAt(2026, 3, 9, 8, 0).addSecs(minutes * 60), minutes});
    }
};

// A new task: stored with its number, creator and Bearbeiter, broadcast as
// new; the session then holds it as stored with a fresh snapshot, and its
// next save is broadcast as an update.
TEST_F(TaskEditSaveDb, ANewTaskIsStoredNumberedAndBroadcastAsNew)
{
    TKLTaskEditSession session(main);
    TKLTodoEditValues v;
    const QString key = openNew(session, QStringLiteral("Neu"), &v);
    const TKLTodoEditSaveResult result = save(session, v);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.failure, TKLTodoEditSaveFailure::None);
    EXPECT_EQ(taskValue(key, QStringLiteral("todonumber")), QStringLiteral("8"));
    EXPECT_EQ(taskValue(key, QStringLiteral("creator_nr")).toUpper(), kTeAnna);
    EXPECT_EQ(taskValue(key, QStringLiteral("user_nr")).toUpper(), kTeAnna);
    EXPECT_EQ(taskValue(key, QStringLiteral("text")), QStringLiteral("Neu"));
    EXPECT_EQ(taskValue(key, QStringLiteral("priority")), QStringLiteral("3"));
    EXPECT_FALSE(session.IsUnsaved());
    EXPECT_FALSE(session.IsNewTask());
    EXPECT_FALSE(session.HasChanged());
    ASSERT_EQ(broadcasts.size(), 1);
    EXPECT_EQ(broadcasts[0].type, klitTodo);
    EXPECT_EQ(broadcasts[0].state, klicsNew);
    EXPECT_EQ(broadcasts[0].key, key.toUpper());
    EXPECT_TRUE(notifier->messages.isEmpty());

    broadcasts.clear();
    TKLTodoEditValues again = session.TaskToValues();
    again.subject = QStringLiteral("Neu und geändert");
    ASSERT_TRUE(save(session, again).ok);
    ASSERT_EQ(broadcasts.size(), 1);
    EXPECT_EQ(broadcasts[0].state, klicsUpdateAndKeepSelection);
    EXPECT_EQ(taskValue(key, QStringLiteral("todonumber")), QStringLiteral("8"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where todo_nr = :k"), {{QStringLiteral("k"), key}}), 1);
}

// A new task in an empty table gets number 1.
TEST_F(TaskEditSaveDb, TheFirstTaskIsNumberOne)
{
    exec(QStringLiteral("delete from todo"));
    TKLTaskEditSession session(main);
    TKLTodoEditValues v;
    const QString key = openNew(session, QStringLiteral("Erste"), &v);
    ASSERT_TRUE(save(session, v).ok);
    EXPECT_EQ(taskValue(key, QStringLiteral("todonumber")), QStringLiteral("1"));
}

// A new template needs no project, gets no number and is not broadcast.
TEST_F(TaskEditSaveDb, ANewTemplateSavesWithoutProjectOrNumber)
{
    TKLTaskEditSession session(main);
    TKLTodoEditValues v;
    const QString key = openNew(session, QStringLiteral("Vorlage neu"), &v, true);
    EXPECT_TRUE(v.project_nr.isEmpty());
    const TKLTodoEditSaveResult result = save(session, v);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(taskValue(key, QStringLiteral("istemplate")), QStringLiteral("1"));
    EXPECT_EQ(taskValue(key, QStringLiteral("todonumber")), QStringLiteral("0"));
    EXPECT_EQ(taskValue(key, QStringLiteral("project_nr")), kTeNone);
    EXPECT_FALSE(result.broadcast);
    EXPECT_TRUE(broadcasts.isEmpty());
}

// Each check stops the save with its message and focus, and nothing is
// written or broadcast; the session keeps the entered values.
TEST_F(TaskEditSaveDb, AFailedCheckShowsItsMessageAndWritesNothing)
{
    const struct {
        const char *what;
        std::function<void(TKLTodoEditValues &)> enter;
        TKLTodoEditSaveFailure failure;
        QString focus;
        QString caption;
        QString message;
    } cases[] = {
        {"empty subject", [](TKLTodoEditValues &v) { v.subject.clear(); }, TKLTodoEditSaveFailure::EmptySubject,
         QStringLiteral("edSubject"), QStringLiteral("Eingabeprüfung"),
         QStringLiteral("Bitte geben Sie erst einen Betreff ein.")},
        {"blank subject", [](TKLTodoEditValues &v) { v.subject = QStringLiteral("   "); },
         TKLTodoEditSaveFailure::EmptySubject, QStringLiteral("edSubject"), QStringLiteral("Eingabeprüfung"),
         QStringLiteral("Bitte geben Sie erst einen Betreff ein.")},
        {"no project", [](TKLTodoEditValues &v) { v.project_nr.clear(); }, TKLTodoEditSaveFailure::EmptyProject,
         QStringLiteral("cbProject"), QStringLiteral("Eingabeprüfung"),
         QStringLiteral("Bitte geben Sie erst ein Projekt ein mit dem die Aufgabe verknüpft werden soll.")},
        {"a closed project", [](TKLTodoEditValues &v) { v.project_nr = kTeBeta; },
         TKLTodoEditSaveFailure::ProjectRefused, QStringLiteral("cbProject"), QString(), QString()},
        {"a billed project", [](TKLTodoEditValues &v) { v.project_nr = kTeGamma; },
         TKLTodoEditSaveFailure::ProjectRefused, QStringLiteral("cbProject"), QString(), QString()},
    };
    const QString before = savedTables();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        notifier->messages.clear();
        TKLTaskEditSession session(main);
        TKLTodoEditValues v;
        openNew(session, QStringLiteral("Neu"), &v);
        c.enter(v);
        const TKLTodoEditSaveResult result = save(session, v);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.focus, c.focus);
        ASSERT_EQ(notifier->messages.size(), 1) << notifier->texts().join(u'\n').toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(notifier->messages[0].text, c.message);
            EXPECT_EQ(notifier->messages[0].caption, c.caption);
            EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);
        }
        EXPECT_EQ(savedTables(), before);
        EXPECT_TRUE(broadcasts.isEmpty());
        EXPECT_TRUE(session.IsUnsaved());
        EXPECT_EQ(session.fields().subject, v.subject);
    }
}

// The project check of a new task also applies to a stored task opened as
// unsaved; opened normally the same change of project is saved (the task moves).
TEST_F(TaskEditSaveDb, ATaskOpenedAsUnsavedMeetsTheNewTaskProjectCheck)
{
    for (const bool unsaved : {true, false}) {
        SCOPED_TRACE(unsaved);
        notifier->messages.clear();
        TKLTaskEditSession session(main);
        TKLTodoEditPresets presets;
        presets.treatAsUnsaved = unsaved;
        QString key = teTask(6);
        ASSERT_TRUE(session.Open(key, presets));
        TKLTodoEditValues v = session.TaskToValues();
        v.project_nr = kTeBeta;
        const TKLTodoEditSaveResult result = save(session, v);
        EXPECT_EQ(result.ok, !unsaved);
        EXPECT_EQ(result.failure, unsaved ? TKLTodoEditSaveFailure::ProjectRefused : TKLTodoEditSaveFailure::None);
        EXPECT_EQ(taskValue(teTask(6), QStringLiteral("project_nr")).toUpper(), unsaved ? kTeAlpha : kTeBeta);
        EXPECT_EQ(notifier->messages.size(), unsaved ? 1 : 0);
    }
}

// The ruling on numbers: two dialogs opened while 7 is the highest number
// both show 8; saved one after the other they store 8 and 9, and the second
// dialog then shows the 9 it stored.
TEST_F(TaskEditSaveDb, TwoDialogsOpenedOnTheSameNumberStoreTheNextTwo)
{
    TKLTaskEditSession first(main), second(main);
    TKLTodoEditValues v1, v2;
    const QString k1 = openNew(first, QStringLiteral("Erster Dialog"), &v1);
    const QString k2 = openNew(second, QStringLiteral("Zweiter Dialog"), &v2);
    EXPECT_EQ(v1.todonumber, 8);
    EXPECT_EQ(v2.todonumber, 8);
    ASSERT_TRUE(save(first, v1).ok);
    ASSERT_TRUE(save(second, v2).ok);
    EXPECT_EQ(taskValue(k1, QStringLiteral("todonumber")), QStringLiteral("8"));
    EXPECT_EQ(taskValue(k2, QStringLiteral("todonumber")), QStringLiteral("9"));
    EXPECT_EQ(second.TaskToValues().todonumber, 9);
    EXPECT_FALSE(second.HasChanged());
}

// Rules on save: another Bearbeiter clears the stored read date; a state
// other than "Erledigt" clears the done date; a saved task keeps the minutes
// needed stored (booked meanwhile) whatever the dialog shows, a new one takes
// the dialog's.
TEST_F(TaskEditSaveDb, TheSaveKeepsTheRulesOfReadDateDoneDateAndMinutes)
{
    grant({KLRightTodoEdit, KLRightTodoEditOthers});
    {
        SCOPED_TRACE("another Bearbeiter");
        TKLTaskEditSession session(main);
        ASSERT_TRUE(session.LoadTask(teTask(2)));
        TKLTodoEditValues v = session.TaskToValues();
        v.user_nr = kTeClara;
        ASSERT_TRUE(save(session, v).ok);
        EXPECT_EQ(taskValue(teTask(2), QStringLiteral("ReadDate")), QStringLiteral("<null>"));
        EXPECT_EQ(taskValue(teTask(2), QStringLiteral("user_nr")).toUpper(), kTeClara);
    }
    {
        SCOPED_TRACE("one's own unread task");
        TKLTaskEditSession session(main);
        ASSERT_TRUE(session.LoadTask(teTask(7)));
        ASSERT_TRUE(save(session, session.TaskToValues()).ok);
        EXPECT_EQ(taskDate(teTask(7), QStringLiteral("ReadDate")), at(2026, 3, 10, 10, 0));
    }
    {
        SCOPED_TRACE("a state other than Erledigt");
        TKLTaskEditSession session(main);
        ASSERT_TRUE(session.LoadTask(teTask(6)));
        TKLTodoEditValues v = session.TaskToValues();
        v.taskstate = 7;
        v.datedone = at(2026, 3, 10, 9, 0);
        ASSERT_TRUE(save(session, v).ok);
        EXPECT_EQ(taskValue(teTask(6), QStringLiteral("DoneDate")), QStringLiteral("<null>"));
        EXPECT_EQ(taskValue(teTask(6), QStringLiteral("taskstate")), QStringLiteral("7"));
    }
    {
        SCOPED_TRACE("Erledigt");
        TKLTaskEditSession session(main);
        ASSERT_TRUE(session.LoadTask(teTask(6)));
        TKLTodoEditValues v = session.TaskToValues();
        v.taskstate = 6;
        v.datedone = at(2026, 3, 10, 9, 0);
        ASSERT_TRUE(save(session, v).ok);
        EXPECT_EQ(taskDate(teTask(6), QStringLiteral("DoneDate")), at(2026, 3, 10, 9, 0));
    }
    {
        SCOPED_TRACE("stored minutes");
        TKLTaskEditSession session(main);
        ASSERT_TRUE(session.LoadTask(teTask(1)));
        TKLTodoEditValues v = session.TaskToValues();
        EXPECT_EQ(v.MinutesNeeded, 30);
        // Booked meanwhile: an entry of 95 minutes and the task's total with it.
        addEntry(1, teTask(1), 95);
        exec(QStringLiteral("update todo set minutesneeded = 95 where todo_nr = ?"), {teTask(1)});
        v.MinutesNeeded = 5;
        v.minutesNeededEnabled = true;
        int written = -1;
        TKLTodoEditSaveContext context;
        context.beforeWrite = [&] { written = session.fields().MinutesNeeded; };
        ASSERT_TRUE(save(session, v, context).ok);
        EXPECT_EQ(written, 95);
        EXPECT_EQ(taskValue(teTask(1), QStringLiteral("minutesneeded")), QStringLiteral("95"));
        EXPECT_EQ(session.TaskToValues().MinutesNeeded, 95);
    }
    {
        SCOPED_TRACE("a new task's minutes");
        TKLTaskEditSession session(main);
        TKLTodoEditValues v;
        const QString key = openNew(session, QStringLiteral("Mit Minuten"), &v);
        v.MinutesNeeded = 25;
        v.minutesNeededEnabled = true;
        int written = -1;
        TKLTodoEditSaveContext context;
        context.beforeWrite = [&] { written = session.fields().MinutesNeeded; };
        ASSERT_TRUE(save(session, v, context).ok);
        EXPECT_EQ(written, 25);
        // Then recomputed from its entries: it has none.
        EXPECT_EQ(taskValue(key, QStringLiteral("minutesneeded")), QStringLiteral("0"));
    }
}

// With the task module the minutes needed are recomputed from the time entries after the write.
TEST_F(TaskEditSaveDb, TheMinutesNeededAreRecomputedFromTheEntries)
{
    sys->ModuleActiveTodo = true;
    addEntry(1, teTask(1), 50);
    TKLTaskEditSession session(main);
    ASSERT_TRUE(session.LoadTask(teTask(1)));
    ASSERT_TRUE(save(session, session.TaskToValues()).ok);
    EXPECT_EQ(taskValue(teTask(1), QStringLiteral("minutesneeded")), QStringLiteral("50"));
    EXPECT_EQ(session.fields().MinutesNeeded, 50);
    EXPECT_FALSE(session.HasChanged());
}

// With project assignments both questions come before anything is written:
// No to either leaves the task unsaved and nobody assigned; Yes without the
// right "Projekt zu Mitarbeiter zuweisen" shows the right's information; Yes
// with it assigns and saves.
TEST_F(TaskEditSaveDb, AnUnassignedBearbeiterIsAskedAboutBeforeAnythingIsWritten)
{
    sys->UseProjectAssignments = true;
    const struct {
        const char *what;
        QList<int> answers;
        bool assignRight;
        bool ok;
        TKLTodoEditSaveFailure failure;
        int questions;
        bool bertAssigned;
        bool claraAssigned;
    } cases[] = {
        {"No for Bert", {mrNo}, true, false, TKLTodoEditSaveFailure::UserNotAssigned, 1, false, false},
        {"Yes for Bert, No for Clara", {mrYes, mrNo}, true, false, TKLTodoEditSaveFailure::InChargeNotAssigned, 2,
         false, false},
        {"Yes without the right", {mrYes}, false, false, TKLTodoEditSaveFailure::NoAssignRight, 1, false, false},
        {"Yes to both", {mrYes, mrYes}, true, true, TKLTodoEditSaveFailure::None, 2, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("delete from userprojects where user_nr <> ?"), {kTeAnna});
        notifier->messages.clear();
        notifier->answers = c.answers;
        if (c.assignRight)
            grant({KLRightTodoEdit, KLRightTodoAssignUserToProject});
        else
            grant({KLRightTodoEdit});
        const QString before = savedTables();
        TKLTaskEditSession session(main);
        TKLTodoEditValues v;
        const QString key = openNew(session, QStringLiteral("Zuweisen"), &v);
        v.user_nr = kTeBert;
        v.incharge_nr = kTeClara;
        const TKLTodoEditSaveResult result = save(session, v);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.failure, c.failure);
        const auto assigned = [&](const QString &user) {
            return count(QStringLiteral("select count(*) from userprojects where user_nr = :u and project_nr = :p and "
                                        "storniert is null"),
                         {{QStringLiteral("u"), user}, {QStringLiteral("p"), kTeAlpha}}) > 0;
        };
        EXPECT_EQ(assigned(kTeBert), c.bertAssigned);
        EXPECT_EQ(assigned(kTeClara), c.claraAssigned);
        int questions = 0;
        for (const TNotification &m : notifier->messages) {
            if (m.caption == QStringLiteral("Projekt nicht zugeordnet"))
                ++questions;
        }
        EXPECT_EQ(questions, c.questions) << notifier->texts().join(u'\n').toStdString();
        ASSERT_FALSE(notifier->messages.isEmpty());
        EXPECT_EQ(notifier->messages[0].text,
                  QStringLiteral("Sie haben dem Mitarbeiter \"Bert Brandt\" das entsprechende Projekt noch nicht "
                                 "zugeordnet.\r\rWollen Sie dies nun tun?"));
        if (c.questions == 2) {
            EXPECT_EQ(notifier->messages[1].text,
                      QStringLiteral("Sie haben dem Verantwortlichen \"Clara Conrad\" das entsprechende Projekt noch "
                                     "nicht zugeordnet.\r\rWollen Sie dies nun tun?"));
        }
        if (c.failure == TKLTodoEditSaveFailure::NoAssignRight) {
            ASSERT_EQ(notifier->messages.size(), 2);
            EXPECT_EQ(notifier->messages[1].text,
                      QStringLiteral("Sie haben keine Rechte um Projekte an Mitarbeiter zuzuweisen."));
            EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Rechtesystem"));
            EXPECT_EQ(notifier->messages[1].icon, QStringLiteral("icoShield"));
        }
        if (!c.ok) {
            EXPECT_EQ(savedTables(), before);
            EXPECT_EQ(taskValue(key, QStringLiteral("todo_nr")), QStringLiteral("<none>"));
        } else {
            EXPECT_EQ(taskValue(key, QStringLiteral("user_nr")).toUpper(), kTeBert);
        }
    }
    // Without the setting, or in a single-user installation, nobody is asked.
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "single user" : "assignments off");
        sys->UseProjectAssignments = single;
        KLSetSingleUser(single);
        notifier->messages.clear();
        exec(QStringLiteral("delete from userprojects where user_nr <> ?"), {kTeAnna});
        TKLTaskEditSession session(main);
        TKLTodoEditValues v;
        openNew(session, QStringLiteral("Ohne Frage"), &v);
        v.user_nr = kTeBert;
        EXPECT_TRUE(save(session, v).ok);
        EXPECT_TRUE(notifier->messages.isEmpty());
    }
}

// The state note: a changed state or comment with "Neue Notiz anlegen"
// ticked adds a note named after the state, carrying the comment, on the
// stored task (with its project) and counts it on the task row.
TEST_F(TaskEditSaveDb, AChangedStateIsNotedOnTheTask)
{
    const struct {
        const char *what;
        bool ticked;
        int state;
        QString comment;
        bool noted;
    } cases[] = {
        {"state changed", true, 2, QStringLiteral("angefangen"), true},
        {"comment changed", true, 0, QStringLiteral("nur Kommentar"), true},
        {"not ticked", false, 2, QStringLiteral("angefangen"), false},
        {"nothing changed", true, 0, QString(), false},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString key = teTask(6 + (n++ % 2));
        exec(QStringLiteral("delete from notes"));
        exec(QStringLiteral("update todo set taskstate = 0, taskstatecomment = NULL, notecount = 0 where todo_nr = ?"),
             {key});
        TKLTaskEditSession session(main);
        ASSERT_TRUE(session.LoadTask(key));
        TKLTodoEditValues v = session.TaskToValues();
        v.addNoteOnStateChange = c.ticked;
        v.taskstate = c.state;
        v.taskstatecomment = c.comment;
        const TKLTodoEditSaveResult result = save(session, v);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.noteAdded, c.noted);
        EXPECT_EQ(count(QStringLiteral("select count(*) from notes where todo_nr = :k"), {{QStringLiteral("k"), key}}),
                  c.noted ? 1 : 0);
        EXPECT_EQ(taskValue(key, QStringLiteral("notecount")), c.noted ? QStringLiteral("1") : QStringLiteral("0"));
        if (c.noted) {
            EXPECT_EQ(firstValue(QStringLiteral("select subject from notes")),
                      c.state == 2 ? QStringLiteral("In Bearbeitung") : QStringLiteral("Nicht begonnen"));
            EXPECT_EQ(firstValue(QStringLiteral("select project_nr from notes")).toUpper(), kTeAlpha);
            EXPECT_EQ(session.fields().notecount, 1);
            EXPECT_FALSE(session.HasChanged());
        }
    }
}

// The reminders: with the module and "Erinnerung anlegen" the dialog's
// buttons get the text "[number] subject (project)" and the dates (none when
// the task is done); without either they are not written.
TEST_F(TaskEditSaveDb, TheRemindersAreWrittenWithTheTasksTextAndDates)
{
    const struct {
        const char *what;
        bool module;
        bool right;
        QString projectText;
        bool done;
        bool written;
        QString text;
    } cases[] = {
        {"module and right", true, true, QStringLiteral("Bau & Co - Alpha"), false, true,
         QStringLiteral("[1] Angebot (Bau & Co - Alpha)")},
        {"no project text", true, true, QString(), false, true, QStringLiteral("[1] Angebot")},
        {"done", true, true, QString(), true, true, QStringLiteral("[1] Angebot")},
        {"no module", false, true, QString(), false, false, QString()},
        {"no right", true, false, QString(), false, false, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sys->ModuleActiveReminders = c.module;
        if (c.right)
            grant({KLRightTodoEdit, KLRightTodoReminder});
        else
            grant({KLRightTodoEdit});
        exec(QStringLiteral("update todo set taskstate = 0, DoneDate = NULL where todo_nr = ?"), {teTask(1)});
        TKLTaskEditSession session(main);
        ASSERT_TRUE(session.LoadTask(teTask(1)));
        TKLTodoEditValues v = session.TaskToValues();
        if (c.done) {
            v.taskstate = 6;
            v.datedone = at(2026, 3, 10, 9, 45);
        }
        QList<TKLTodoEditReminderPlan> plans;
        TKLTodoEditSaveContext context;
        context.projectText = c.projectText;
        context.writeReminders = [&](const TKLTodoEditReminderPlan &plan) { plans << plan; };
        const TKLTodoEditSaveResult result = save(session, v, context);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.remindersWritten, c.written);
        ASSERT_EQ(plans.size(), c.written ? 1 : 0);
        if (!c.written)
            continue;
        EXPECT_EQ(plans[0].objecttext, c.text);
        EXPECT_EQ(plans[0].object_nr, teTask(1));
        EXPECT_EQ(plans[0].user_nr.toUpper(), kTeAnna);
        EXPECT_EQ(plans[0].startDue, c.done ? TDateTime(0) : at(2026, 3, 11, 8, 0));
        EXPECT_EQ(plans[0].dueDue, c.done ? TDateTime(0) : at(2026, 3, 12, 16, 0));
    }
}

// "Als Textbaustein aufnehmen" stores the text, as plain text, as a task phrase.
TEST_F(TaskEditSaveDb, TheTextBecomesATextPhraseWhenAsked)
{
    TKLTaskEditSession session(main);
    ASSERT_TRUE(session.LoadTask(teTask(2)));
    TKLTodoEditValues v = session.TaskToValues();
    v.text = QStringLiteral("{\\rtf1\\ansi Bitte Rechnung pr\\'fcfen}");
    v.addAsTextphrase = true;
    const TKLTodoEditSaveResult result = save(session, v);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.textphraseAdded);
    EXPECT_EQ(firstValue(QStringLiteral("select textphrase from textphrases where groupid = :g"),
                         {{QStringLiteral("g"), int(kltpTodo)}}),
              QStringLiteral("Bitte Rechnung prüfen"));
}

// A failed write: no snapshot, note, reminder, phrase or broadcast, and the
// task stays as entered and unsaved (its next save is again a new task's).
TEST_F(TaskEditSaveDb, AFailedWriteKeepsNothingButTheEnteredValues)
{
    sys->ModuleActiveReminders = true;
    grant({KLRightTodoEdit, KLRightTodoReminder});
    TKLTaskEditSession session(main);
    TKLTodoEditValues v;
    const QString key = openNew(session, QStringLiteral("Scheitert"), &v);
    v.addNoteOnStateChange = true;
    v.taskstate = 2;
    v.addAsTextphrase = true;
    v.text = QStringLiteral("{\\rtf1 Baustein}");
    refuseTaskWrites(true);
    const QString before = savedTables();
    bool remindersCalled = false;
    TKLTodoEditSaveContext context;
    context.writeReminders = [&](const TKLTodoEditReminderPlan &) { remindersCalled = true; };
    const TKLTodoEditSaveResult result = save(session, v, context);
    refuseTaskWrites(false);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, TKLTodoEditSaveFailure::WriteFailed);
    EXPECT_FALSE(remindersCalled);
    EXPECT_FALSE(result.textphraseAdded);
    EXPECT_FALSE(result.noteAdded);
    EXPECT_TRUE(broadcasts.isEmpty());
    EXPECT_EQ(savedTables(), before);
    EXPECT_TRUE(session.IsUnsaved());
    EXPECT_TRUE(session.IsNewTask());
    EXPECT_TRUE(session.HasChanged());
    EXPECT_EQ(session.fields().subject, QStringLiteral("Scheitert"));
    EXPECT_EQ(session.fields().taskstate, 2);

    // Saved again once the server takes it: a new task, broadcast as new.
    notifier->messages.clear();
    ASSERT_TRUE(save(session, v, context).ok);
    EXPECT_EQ(taskValue(key, QStringLiteral("todonumber")), QStringLiteral("8"));
    ASSERT_EQ(broadcasts.size(), 2) << "the note's count, then the task";
    EXPECT_EQ(broadcasts.last().state, klicsNew);
    EXPECT_TRUE(remindersCalled);
}

// A reopened task is broadcast as new by its next save, stored in progress without done date.
TEST_F(TaskEditSaveDb, AReopenedTaskIsBroadcastAsNew)
{
    TKLTaskEditSession session(main);
    QString key = teTask(4);
    ASSERT_TRUE(session.Open(key, {}));
    // Done and not reopened, the task is read-only: the save refuses.
    TKLTodoEditValues unchanged = session.TaskToValues();
    unchanged.subject = QStringLiteral("Erledigt, geändert");
    EXPECT_EQ(save(session, unchanged).failure, TKLTodoEditSaveFailure::Refused);
    EXPECT_TRUE(broadcasts.isEmpty());

    ASSERT_TRUE(session.LoadTask());
    session.Reopen();
    const TKLTodoEditSaveResult result = save(session, session.TaskToValues());
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.broadcastState, klicsNew);
    ASSERT_EQ(broadcasts.size(), 1);
    EXPECT_EQ(broadcasts[0].state, klicsNew);
    EXPECT_EQ(broadcasts[0].key, teTask(4));
    EXPECT_EQ(taskValue(teTask(4), QStringLiteral("DoneDate")), QStringLiteral("<null>"));
    EXPECT_EQ(taskValue(teTask(4), QStringLiteral("taskstate")), QStringLiteral("2"));
}

// The rights as the save runs: "Aufgaben bearbeiten"; another user's task
// also "Aufgaben anderer Mitarbeiter bearbeiten"; a task of a locked project
// is never written.
TEST_F(TaskEditSaveDb, TheSaveChecksTheRightsAndWhoseTaskItIs)
{
    const struct {
        const char *what;
        QString key;
        QList<const char16_t *> rights;
        bool ok;
    } cases[] = {
        {"own task without the edit right", teTask(2), {}, false},
        {"own task", teTask(2), {KLRightTodoEdit}, true},
        {"Bert's task", teTask(3), {KLRightTodoEdit}, false},
        {"Bert's task with the others right", teTask(3), {KLRightTodoEdit, KLRightTodoEditOthers}, true},
        {"a task of a closed project", teTask(5), {KLRightTodoEdit, KLRightTodoEditOthers}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        broadcasts.clear();
        QHash<QString, int> held;
        for (const char16_t *right : c.rights)
            held.insert(QString::fromUtf16(right), 1);
        KLLoadUserRights(held);
        TKLTaskEditSession session(main);
        ASSERT_TRUE(session.LoadTask(c.key));
        TKLTodoEditValues v = session.TaskToValues();
        v.subject += QStringLiteral(" (geändert)");
        const TKLTodoEditSaveResult result = save(session, v);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.failure, c.ok ? TKLTodoEditSaveFailure::None : TKLTodoEditSaveFailure::Refused);
        EXPECT_EQ(taskValue(c.key, QStringLiteral("text")).endsWith(QStringLiteral(" (geändert)")), c.ok);
        EXPECT_EQ(broadcasts.size(), c.ok ? 1 : 0);
    }
}

// What the buttons do after a save: OK closes; "Speichern" reloads;
// "Speichern && Neu" starts the next task (number 9 after 8); "An Outlook
// senden" asks the export, which is not available here; a template refreshes
// the template count.
TEST_F(TaskEditSaveDb, TheButtonsFollowTheSaveByTheirKind)
{
    {
        SCOPED_TRACE("Ok");
        TKLTaskEditSession session(main);
        TKLTodoEditValues v;
        openNew(session, QStringLiteral("Ok"), &v);
        const TKLTodoEditClickResult click = KLTodoEditSaveClick(session, v, {}, TKLTodoEditSender::Ok);
        EXPECT_TRUE(click.save.ok);
        EXPECT_TRUE(click.modalOk);
        EXPECT_FALSE(click.reloaded);
        EXPECT_FALSE(click.exportAsked);
        EXPECT_FALSE(click.templatesRefreshed);
    }
    {
        SCOPED_TRACE("Save and new");
        TKLTaskEditSession session(main);
        TKLTodoEditValues v;
        const QString key = openNew(session, QStringLiteral("Und neu"), &v);
        v.todocategory_nr = kTeBuero;
        const TKLTodoEditClickResult click = KLTodoEditSaveClick(session, v, {}, TKLTodoEditSender::SaveAndNew);
        ASSERT_TRUE(click.save.ok);
        EXPECT_TRUE(click.preparedNext);
        EXPECT_FALSE(click.modalOk);
        EXPECT_NE(click.nextKey, key);
        EXPECT_EQ(session.key(), click.nextKey);
        EXPECT_TRUE(session.IsNewTask());
        EXPECT_EQ(session.fields().todonumber, 10) << "8 for Ok, 9 just saved";
        EXPECT_EQ(session.fields().todocategory_nr, kTeBuero);
        EXPECT_EQ(session.fields().project_nr, kTeAlpha);
    }
    {
        SCOPED_TRACE("Save");
        TKLTaskEditSession session(main);
        ASSERT_TRUE(session.LoadTask(teTask(2)));
        TKLTodoEditValues v = session.TaskToValues();
        v.subject = QStringLiteral("Rechnung neu");
        exec(QStringLiteral("update todo set minutesneeded = 12 where todo_nr = ?"), {teTask(2)});
        const TKLTodoEditClickResult click = KLTodoEditSaveClick(session, v, {}, TKLTodoEditSender::Save);
        ASSERT_TRUE(click.save.ok);
        EXPECT_TRUE(click.reloaded);
        EXPECT_FALSE(click.modalOk);
        EXPECT_EQ(session.fields().subject, QStringLiteral("Rechnung neu"));
        EXPECT_FALSE(session.HasChanged());
    }
    {
        SCOPED_TRACE("Send to Outlook");
        TKLTaskEditSession session(main);
        ASSERT_TRUE(session.LoadTask(teTask(2)));
        const TKLTodoEditClickResult click =
            KLTodoEditSaveClick(session, session.TaskToValues(), {}, TKLTodoEditSender::SendToOutlook);
        ASSERT_TRUE(click.save.ok);
        EXPECT_TRUE(click.exportAsked);
        EXPECT_FALSE(click.exported);
        EXPECT_TRUE(click.reloaded);
    }
    {
        SCOPED_TRACE("the user's Outlook setting");
        TConfiguration *config = KLConfiguration();
        ASSERT_NE(config, nullptr);
        config->TodoSendToOutlookOnSave = true;
        for (const bool hasOutlook : {false, true}) {
            KLSetCurrentUserHasOutlook(hasOutlook);
            TKLTaskEditSession session(main);
            ASSERT_TRUE(session.LoadTask(teTask(2)));
            const TKLTodoEditClickResult click =
                KLTodoEditSaveClick(session, session.TaskToValues(), {}, TKLTodoEditSender::Ok);
            EXPECT_EQ(click.exportAsked, hasOutlook);
        }
        KLSetCurrentUserHasOutlook(false);
        config->TodoSendToOutlookOnSave = false;
    }
    {
        SCOPED_TRACE("a template");
        exec(QStringLiteral("delete from todo where istemplate = 1"));
        TKLTaskEditSession session(main);
        TKLTodoEditValues v;
        openNew(session, QStringLiteral("Neue Vorlage"), &v, true);
        const TKLTodoEditClickResult click = KLTodoEditSaveClick(session, v, {}, TKLTodoEditSender::Ok);
        ASSERT_TRUE(click.save.ok);
        EXPECT_TRUE(click.templatesRefreshed);
        EXPECT_TRUE(click.hasTemplates);
    }
    {
        SCOPED_TRACE("a failed save does nothing after it");
        TKLTaskEditSession session(main);
        TKLTodoEditValues v;
        openNew(session, QString(), &v);
        const TKLTodoEditClickResult click = KLTodoEditSaveClick(session, v, {}, TKLTodoEditSender::SaveAndNew);
        EXPECT_FALSE(click.save.ok);
        EXPECT_FALSE(click.preparedNext);
        EXPECT_TRUE(click.nextKey.isEmpty());
    }
}

// "Zeit für Aufgabe stoppen": saves, starts an entry on the task with
// "Aufgaben starten", and closes with OK.
TEST_F(TaskEditSaveDb, TheStartButtonStartsAnEntryOnTheSavedTask)
{
    grant({KLRightTodoEdit, KLRightTaskStart});
    TKLTaskEditSession session(main);
    TKLTodoEditValues v;
    const QString key = openNew(session, QStringLiteral("Starten"), &v);
    const TKLTodoEditClickResult click = KLTodoEditSaveClick(session, v, {}, TKLTodoEditSender::StartTodo);
    ASSERT_TRUE(click.save.ok);
    EXPECT_TRUE(click.modalOk);
    EXPECT_TRUE(click.started) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from times where todo_nr = :k and tilltime is null"),
                    {{QStringLiteral("k"), key}}),
              1);
}

} // namespace
} // namespace kl::test
