// The task dialog's data on every test server: the presets of a new task or
// template (number, creator and "Bearbeiter", the category that must be
// live, the input format of the user's settings), opening and loading a task
// (the read date of one's own unread task, the project's state, the reminder
// buttons, a task opened as unsaved), the controls' values back into the
// task with their rules, and reopening a done task.

#include "taskeditsession_dbfixture.h"

#include "configuration.h"
#include "guidkeys.h"
#include "taskeditdata.h"

namespace kl::test {
namespace {

class TaskEditDataDb : public TaskEditSessionDbTest {};

// The number of a new task: the highest task number + 1, templates left out
// (the template's 9 does not count), 1 in an empty table; a template gets
// none. Creator is the signed-in user; the "Bearbeiter" is the preset, else
// the signed-in user.
TEST_F(TaskEditDataDb, ANewTaskIsNumberedAboveTheTasksAndBelongsToItsCreator)
{
    const struct {
        const char *what;
        bool emptyTable;
        bool istemplate;
        QString user;
        int number;
        QString expectedUser;
    } cases[] = {
        {"tasks up to 7, a template numbered 9", false, false, QString(), 8, kTeAnna},
        {"for Bert", false, false, kTeBert, 8, kTeBert},
        {"a template", false, true, QString(), 0, kTeAnna},
        {"an empty table", true, false, QString(), 1, kTeAnna},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.emptyTable)
            exec(QStringLiteral("delete from todo"));
        TKLTaskEditSession session(main);
        TKLTodoEditPresets presets;
        presets.project_nr = c.istemplate ? QString() : kTeAlpha;
        presets.user_nr = c.user;
        presets.istemplate = c.istemplate;
        presets.priority = 1;
        QString key;
        ASSERT_TRUE(session.Open(key, presets));
        EXPECT_TRUE(KLIsGuidKeyText(key));
        EXPECT_EQ(session.key(), key);
        EXPECT_TRUE(session.IsNewTask());
        EXPECT_TRUE(session.IsUnsaved());
        EXPECT_TRUE(session.HasChanged()) << "a new task counts as changed";
        const TKLTaskData &r = session.fields();
        EXPECT_EQ(r.todonumber, c.number);
        EXPECT_EQ(r.creator_nr, kTeAnna);
        EXPECT_EQ(r.user_nr, c.expectedUser);
        EXPECT_EQ(r.istemplate, c.istemplate);
        EXPECT_EQ(r.priority, 1);
        EXPECT_EQ(r.datecreated, at(2026, 3, 10, 10, 0));
        EXPECT_EQ(session.HasProject(), !c.istemplate);
        EXPECT_EQ(session.ProjectState(), c.istemplate ? KLTodoEditNoProjectState : 0);
    }
}

// The category of a new task: the preset, else the user's default, and only
// when a live row of it exists; else the none key. A template takes its
// package preset; the due date preset stands.
TEST_F(TaskEditDataDb, ANewTaskTakesOnlyALiveCategory)
{
    const struct {
        const char *what;
        QString preset;
        QString userDefault;
        QString expected;
    } cases[] = {
        {"live preset", kTeBuero, QString(), kTeBuero},
        {"cancelled preset", kTeAlt, kTeBuero, kTeNone},
        {"unknown preset", taskEditSessionKey(4, 9), QString(), kTeNone},
        {"no preset, live default", QString(), kTeBuero, kTeBuero},
        {"no preset, cancelled default", QString(), kTeAlt, kTeNone},
        {"nothing", QString(), QString(), kTeNone},
        {"no key at all", QStringLiteral("Büro"), QString(), kTeNone},
    };
    TConfiguration *config = KLConfiguration();
    ASSERT_NE(config, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        config->TodoDefaultCategory_Nr = c.userDefault;
        TKLTaskEditSession session(main);
        TKLTodoEditPresets presets;
        presets.project_nr = kTeAlpha;
        presets.todocategory_nr = c.preset;
        presets.datedue = at(2026, 3, 20, 12, 0);
        session.InitNewTask(presets, taskEditSessionKey(9, 1));
        EXPECT_EQ(session.fields().todocategory_nr, c.expected);
        EXPECT_EQ(session.fields().datedue, at(2026, 3, 20, 12, 0));
    }

    TKLTaskEditSession templ(main);
    TKLTodoEditPresets presets;
    presets.istemplate = true;
    presets.todogroup_nr = taskEditSessionKey(7, 1);
    templ.InitNewTask(presets, taskEditSessionKey(9, 2));
    EXPECT_EQ(templ.fields().todogroup_nr, taskEditSessionKey(7, 1));
    EXPECT_EQ(templ.fields().todonumber, 0);
}

// The input format of a new task is the user's "Textformat" of the dialog's section (0 without one).
TEST_F(TaskEditDataDb, ANewTaskStartsInTheUsersInputFormat)
{
    for (const int format : {-1, 0, 1, 2}) {
        SCOPED_TRACE(format);
        if (format >= 0)
            KLWriteUserParam(QLatin1String(KLTodoEditSection), QLatin1String(KLTodoEditTextformatKey), TVariant(format));
        TKLTaskEditSession session(main);
        session.InitNewTask({}, taskEditSessionKey(9, 1));
        EXPECT_EQ(session.fields().textformat, format < 0 ? 0 : format);
    }
}

// Opening an existing task: the flag is cleared, the task read with its
// project's state; one's own unread task reads as read from now (not yet
// stored), another's or one read before keeps its read date. A key that
// names no task, or no GUID, opens nothing.
TEST_F(TaskEditDataDb, LoadingReadsTheTaskItsProjectAndMarksOnesOwnTaskRead)
{
    const struct {
        const char *what;
        QString key;
        TDateTime dateread;
        int projectState;
    } cases[] = {
        {"Anna's unread task", teTask(1), at(2026, 3, 10, 10, 0), 0},
        {"Anna's task read before", teTask(2), at(2026, 3, 9, 12, 0), 0},
        {"Bert's task", teTask(3), TDateTime(0), 0},
        {"a task of a closed project", teTask(5), at(2026, 3, 10, 10, 0), 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TKLTaskEditSession session(main);
        session.SetNewTask(true);
        QString key = c.key;
        ASSERT_TRUE(session.Open(key, {}));
        EXPECT_EQ(key, c.key);
        EXPECT_FALSE(session.IsNewTask());
        EXPECT_FALSE(session.IsUnsaved());
        EXPECT_EQ(session.fields().dateread, c.dateread);
        EXPECT_EQ(session.ProjectState(), c.projectState);
        EXPECT_TRUE(session.HasProject());
        // The read date goes in with the next save only.
        EXPECT_EQ(taskDate(c.key, QStringLiteral("ReadDate")), c.key == teTask(2) ? c.dateread : TDateTime(0));
    }
    for (const QString &key : {taskEditSessionKey(5, 50), QStringLiteral("5"), QString::fromUtf16(u"'; --")}) {
        SCOPED_TRACE(key.toStdString());
        TKLTaskEditSession session(main);
        QString k = key;
        EXPECT_FALSE(session.Open(k, {}));
    }
}

// Opened as unsaved, a stored task counts as never saved and as changed.
TEST_F(TaskEditDataDb, ATaskOpenedAsUnsavedCountsAsNeverSaved)
{
    TKLTaskEditSession session(main);
    TKLTodoEditPresets presets;
    presets.treatAsUnsaved = true;
    QString key = teTask(2);
    ASSERT_TRUE(session.Open(key, presets));
    EXPECT_TRUE(session.IsUnsaved());
    EXPECT_TRUE(session.HasChanged());
    EXPECT_FALSE(session.IsNewTask());
    EXPECT_EQ(session.fields().todonumber, 2);
}

// The reminder buttons bind to a loaded task only with the reminders module, each where its date is set.
TEST_F(TaskEditDataDb, TheReminderButtonsBindWhereTheTaskHasTheirDate)
{
    for (const bool module : {false, true}) {
        SCOPED_TRACE(module);
        sys->ModuleActiveReminders = module;
        TKLTaskEditSession withDates(main);
        ASSERT_TRUE(withDates.LoadTask(teTask(1)));
        const TKLTodoEditReminderBinding a = withDates.ReminderBinding();
        EXPECT_EQ(a.start, module);
        EXPECT_EQ(a.due, module);
        EXPECT_EQ(a.object_nr, module ? teTask(1) : QString());
        exec(QStringLiteral("update todo set ToBeDoneFrom = NULL where todo_nr = ?"), {teTask(2)});
        exec(QStringLiteral("update todo set ToBeDoneTill = ? where todo_nr = ?"), {localAt(2026, 3, 13, 9, 0), teTask(2)});
        TKLTaskEditSession dueOnly(main);
        ASSERT_TRUE(dueOnly.LoadTask(teTask(2)));
        EXPECT_FALSE(dueOnly.ReminderBinding().start);
        EXPECT_EQ(dueOnly.ReminderBinding().due, module);
    }
}

// The loaded task's values go back unchanged; then each rule of copying the
// controls back into the task on its own.
TEST_F(TaskEditDataDb, TheControlsGoBackIntoTheTaskByTheirRules)
{
    TKLTaskEditSession session(main);
    ASSERT_TRUE(session.LoadTask(teTask(2)));
    const TKLTodoEditValues shown = session.TaskToValues();
    EXPECT_EQ(shown.subject, QStringLiteral("Rechnung"));
    EXPECT_EQ(shown.todonumber, 2);
    EXPECT_EQ(shown.user_nr, kTeAnna);
    EXPECT_EQ(shown.priorityIndex, 3);
    EXPECT_FALSE(session.ValuesToTask(shown)) << "the values as shown change nothing";

    const TDateTime done = at(2026, 3, 10, 9, 30);
    const struct {
        const char *what;
        std::function<void(TKLTodoEditValues &)> enter;
        std::function<void(const TKLTaskData &)> check;
    } cases[] = {
        {"another Bearbeiter clears the read date", [](TKLTodoEditValues &v) { v.user_nr = kTeBert; },
         [](const TKLTaskData &r) {
             EXPECT_EQ(r.user_nr, kTeBert);
             EXPECT_EQ(r.dateread, TDateTime(0));
         }},
        {"the same Bearbeiter in other letters keeps it", [](TKLTodoEditValues &v) { v.user_nr = kTeAnna.toLower(); },
         [](const TKLTaskData &r) { EXPECT_EQ(r.dateread, at(2026, 3, 9, 12, 0)); }},
        {"empty pickers give the none key",
         [](TKLTodoEditValues &v) {
             v.project_nr.clear();
             v.user_nr.clear();
             v.incharge_nr.clear();
             v.todocategory_nr.clear();
             v.todogroup_nr.clear();
         },
         [](const TKLTaskData &r) {
             EXPECT_EQ(r.project_nr, kTeNone);
             EXPECT_EQ(r.user_nr, kTeNone);
             EXPECT_EQ(r.incharge_nr, kTeNone);
             EXPECT_EQ(r.todocategory_nr, kTeNone);
             EXPECT_EQ(r.todogroup_nr, kTeNone);
             EXPECT_EQ(r.dateread, TDateTime(0)) << "the pool is another Bearbeiter";
         }},
        {"no priority gives Normal", [](TKLTodoEditValues &v) { v.priorityIndex = -1; },
         [](const TKLTaskData &r) { EXPECT_EQ(r.priority, 3); }},
        {"a priority by its index", [](TKLTodoEditValues &v) { v.priorityIndex = 0; },
         [](const TKLTaskData &r) { EXPECT_EQ(r.priority, 0); }},
        {"a done date without state Erledigt goes",
         [&](TKLTodoEditValues &v) {
             v.taskstate = 2;
             v.datedone = done;
         },
         [](const TKLTaskData &r) { EXPECT_EQ(r.datedone, TDateTime(0)); }},
        {"Erledigt keeps the done date",
         [&](TKLTodoEditValues &v) {
             v.taskstate = 6;
             v.datedone = done;
         },
         [&](const TKLTaskData &r) { EXPECT_EQ(r.datedone, done); }},
        {"minutes needed from a disabled edit are not taken", [](TKLTodoEditValues &v) { v.MinutesNeeded = 45; },
         [](const TKLTaskData &r) { EXPECT_EQ(r.MinutesNeeded, 0); }},
        {"minutes needed from an enabled edit are",
         [](TKLTodoEditValues &v) {
             v.MinutesNeeded = 45;
             v.minutesNeededEnabled = true;
         },
         [](const TKLTaskData &r) { EXPECT_EQ(r.MinutesNeeded, 45); }},
        {"no input format gives 0", [](TKLTodoEditValues &v) { v.textformatIndex = -1; },
         [](const TKLTaskData &r) { EXPECT_EQ(r.textformat, 0); }},
        {"texts, dates and user fields",
         [](TKLTodoEditValues &v) {
             v.subject = QStringLiteral("Rechnung prüfen");
             v.datestart = at(2026, 3, 11, 8, 0);
             v.datedue = at(2026, 3, 12, 17, 30);
             v.progress = 40;
             v.MinutesEstimated = 90;
             v.taskstatecomment = QStringLiteral("wartet");
             v.text = QStringLiteral("{\\rtf1 Text}");
             v.userdefined1 = QStringLiteral("eins");
             v.userdefined5 = QStringLiteral("fünf");
         },
         [](const TKLTaskData &r) {
             EXPECT_EQ(r.subject, QStringLiteral("Rechnung prüfen"));
             EXPECT_EQ(r.datestart, at(2026, 3, 11, 8, 0));
             EXPECT_EQ(r.datedue, at(2026, 3, 12, 17, 30));
             EXPECT_EQ(r.progress, 40);
             EXPECT_EQ(r.MinutesEstimated, 90);
             EXPECT_EQ(r.taskstatecomment, QStringLiteral("wartet"));
             EXPECT_EQ(r.text, QStringLiteral("{\\rtf1 Text}"));
             EXPECT_EQ(r.userdefined1, QStringLiteral("eins"));
             EXPECT_EQ(r.userdefined5, QStringLiteral("fünf"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TKLTaskEditSession s(main);
        ASSERT_TRUE(s.LoadTask(teTask(2)));
        TKLTodoEditValues v = s.TaskToValues();
        c.enter(v);
        s.ValuesToTask(v);
        c.check(s.fields());
    }
}

// The client filter shows the client of the task's project; a task without
// project shows the opener's client.
TEST_F(TaskEditDataDb, TheClientFilterShowsTheProjectsClient)
{
    const QString other = taskEditSessionKey(2, 2);
    const struct {
        const char *what;
        QString project;
        QString presetClient;
        QString shown;
    } cases[] = {
        {"a project", kTeAlpha, other, kTeClient},
        {"no project, a client given", QString(), other, other},
        {"no project, no client", QString(), QString(), QString()},
        {"no project, the none key", QString(), kTeNone, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TKLTaskEditSession session(main);
        TKLTodoEditPresets presets;
        presets.project_nr = c.project;
        presets.client_nr = c.presetClient;
        QString key;
        ASSERT_TRUE(session.Open(key, presets));
        EXPECT_EQ(session.TaskToValues().client_nr.toUpper(), c.shown);
    }
}

// Reopening a done task: state "In Bearbeitung", no done date, and the next save counts as new.
TEST_F(TaskEditDataDb, ReopeningADoneTaskMakesItNewAndInProgress)
{
    TKLTaskEditSession session(main);
    QString key = teTask(4);
    ASSERT_TRUE(session.Open(key, {}));
    EXPECT_EQ(session.fields().taskstate, 6);
    EXPECT_NE(session.fields().datedone, TDateTime(0));
    session.Reopen();
    EXPECT_TRUE(session.IsNewTask());
    EXPECT_EQ(session.fields().taskstate, KLTodoEditStateInProgress);
    EXPECT_EQ(session.fields().datedone, TDateTime(0));
    const TKLTodoEditValues v = session.TaskToValues();
    EXPECT_EQ(v.taskstate, 2);
    EXPECT_EQ(v.datedone, TDateTime(0));
}

// After "Speichern && Neu" the next task takes project, client, Bearbeiter,
// category and package of the dialog, the template flag of the task before,
// priority 3 and no due date, under a new key and the next number.
TEST_F(TaskEditDataDb, TheNextNewTaskTakesTheDialogsChoices)
{
    TKLTaskEditSession session(main);
    QString key = teTask(1);
    ASSERT_TRUE(session.Open(key, {}));
    TKLTodoEditValues v = session.TaskToValues();
    v.user_nr = kTeBert;
    v.todocategory_nr = kTeBuero;
    v.client_nr = kTeClient;
    v.priorityIndex = 0;
    const QString next = session.PrepareNextNewTask(v);
    EXPECT_TRUE(KLIsGuidKeyText(next));
    EXPECT_NE(next, teTask(1));
    EXPECT_TRUE(session.IsNewTask());
    const TKLTaskData &r = session.fields();
    EXPECT_EQ(r.todo_nr, next);
    EXPECT_EQ(r.project_nr, kTeAlpha);
    EXPECT_EQ(r.user_nr, kTeBert);
    EXPECT_EQ(r.todocategory_nr, kTeBuero);
    EXPECT_EQ(r.priority, 3);
    EXPECT_EQ(r.datedue, TDateTime(0));
    EXPECT_EQ(r.todonumber, 8);
    EXPECT_TRUE(r.subject.isEmpty());
    EXPECT_FALSE(r.istemplate);
}

} // namespace
} // namespace kl::test
