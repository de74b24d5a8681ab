// Copying and moving the selected tasks without a database: the walk over
// the selected task rows with its progress window from eleven tasks on,
// cancelling it, the rights checked per task with the refused ones named in
// one notice, the package question, the refused target project, the date
// columns a drop may set; the dragged data and which row takes a drop with
// which operation.

#include "kl_qstringprint.h"
#include "kl_testsupport.h"
#include "projecttotals.h"
#include "taskcopymove.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test::taskcopymove {
namespace {

const QString kAnna = QStringLiteral("{76000000-0000-4000-8000-00000000000A}");
const QString kBert = QStringLiteral("{76000000-0000-4000-8000-00000000000B}");
const QString kProject = QStringLiteral("{78000000-0000-4000-8000-000000000011}");
const QString kGroup = QStringLiteral("{83000000-0000-4000-8000-000000000001}");

// The number fills the last twelve digits in decimal, padded with zeros. These begin at position
// 25, so mid(35, 2) in the fake cuts out the last two: taskKey(3) is logged as "03". Tasks from
// 100 on would no longer be told apart in the log.
QString taskKey(int n) { return QStringLiteral("{81000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

std::vector<TTodoRec> tasks(int count, const QString &worker = kAnna)
{
    std::vector<TTodoRec> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows[std::size_t(i)].Nodetype = nttdTodo;
        rows[std::size_t(i)].todo_nr = taskKey(i + 1);
        rows[std::size_t(i)].subject = QStringLiteral("Aufgabe %1").arg(i + 1);
        rows[std::size_t(i)].user_nr = worker;
    }
    return rows;
}

std::vector<const TTodoRec *> pointers(const std::vector<TTodoRec> &rows)
{
    std::vector<const TTodoRec *> out;
    for (const TTodoRec &r : rows)
        out.push_back(&r);
    return out;
}

// editOthers is not set here, and without it the tasks of other workers are refused; tests that
// need them set it themselves.
TKLTodoCopyMoveRights annaMayEdit()
{
    TKLTodoCopyMoveRights r;
    r.currentUser_nr = kAnna;
    r.create = true;
    r.edit = true;
    r.templateCreate = true;
    return r;
}

// Records the writes instead of running them.
class FakeCopyMove : public TKLTodoCopyMove {
public:
    using TKLTodoCopyMove::TKLTodoCopyMove;

    QStringList calls;
    bool projectAccepts = true;
    // Looked at by the copy into a project and by the move to a project; the template copy and the
    // assignment succeed whatever stands here.
    QString failOn;   // the task whose write fails

protected:
    QString CopyTaskTo(const QString &todo_nr, const QString &project_nr, const QString &user_nr) override
    {
        calls << QStringLiteral("copy %1 %2 %3").arg(todo_nr.mid(35, 2), project_nr.isEmpty() ? "-" : "P",
                                                      user_nr.isEmpty() ? "-" : "U");
        // An empty key reports a failed copy. A new key takes its last two digits from the length
        // of the log after the line above, so each copy gets a key of its own: the first call
        // gives 01.
        return todo_nr == failOn ? QString() : QStringLiteral("{84000000-0000-4000-8000-0000000000%1}").arg(calls.size(), 2, 10, QLatin1Char('0'));
    }
    QString CopyTaskToTemplate(const QString &todo_nr, const QString &todogroup_nr) override
    {
        calls << QStringLiteral("template %1 %2").arg(todo_nr.mid(35, 2), todogroup_nr.isEmpty() ? "-" : "G");
        return QStringLiteral("{85000000-0000-4000-8000-0000000000%1}").arg(calls.size(), 2, 10, QLatin1Char('0'));
    }
    bool CanAddTaskTo(const QString &) override { return projectAccepts; }
    bool MoveTodoToProject(const QString &todo_nr, const QString &, const QString &user_nr, bool notify) override
    {
        calls << QStringLiteral("move %1 %2 %3").arg(todo_nr.mid(35, 2), user_nr.isEmpty() ? "-" : "U",
                                                      notify ? "notify" : "quiet");
        return todo_nr != failOn;
    }
    bool AssignTodoToUser(const QString &todo_nr, const QString &) override
    {
        calls << QStringLiteral("assign %1").arg(todo_nr.mid(35, 2));
        return true;
    }
};

struct Fixture {
    // Declared before scoped, which is built from it, because members are initialised in the order
    // of their declaration. Tests read the messages and prepare the answers through this pointer.
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped{notifier};
    // Watches the window without owning it; ownership goes to the caller of the factory. Tests
    // read it after the walk, so the window has to outlast the walk.
    TKLHeadlessProgressWindow *progress = nullptr;
    int progressWindows = 0;

    void attach(TKLTodoCopyMove &copyMove)
    {
        // The lambda keeps this, so the fixture has to outlive copyMove; the tests declare it
        // first and it is destroyed last. progressWindows counts the calls, so 0 means that no
        // window was asked for.
        copyMove.ProgressFactory = [this]() -> std::unique_ptr<TKLProgressWindow> {
            ++progressWindows;
            auto window = std::make_unique<TKLHeadlessProgressWindow>();
            progress = window.get();
            return window;
        };
    }
};

TEST(TaskCopyMove, ElevenMovedTasksShowTheProgressAndAskForOneFullRead)
{
    Fixture f;
    const std::vector<TTodoRec> rows = tasks(11);
    FakeCopyMove copyMove(pointers(rows), annaMayEdit());
    f.attach(copyMove);
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherProject(kProject, QString());
    EXPECT_TRUE(r.result);
    EXPECT_EQ(f.progressWindows, 1);
    ASSERT_NE(f.progress, nullptr);
    EXPECT_EQ(f.progress->caption_, QStringLiteral("Fortschritt"));
    // The maximum is the number of tasks and the text counts from 1, so the last text is "11 /
    // 11". One full read replaces the single ones, hence the empty rereads.
    EXPECT_EQ(f.progress->max_, 11);
    EXPECT_EQ(f.progress->text_, QStringLiteral("Verschiebe Aufgabe 11 / 11 ..."));
    EXPECT_TRUE(r.fullReread);
    EXPECT_TRUE(r.rereads.isEmpty());
    EXPECT_EQ(r.changed.size(), 11);
    EXPECT_EQ(r.select_nr, taskKey(11));
}

TEST(TaskCopyMove, TenMovedTasksShowNoProgressAndAreReadAgainOneByOne)
{
    Fixture f;
    const std::vector<TTodoRec> rows = tasks(10);
    FakeCopyMove copyMove(pointers(rows), annaMayEdit());
    f.attach(copyMove);
    // Task 4 fails and the walk goes on. It counts in rereads but not in changed, 10 against 9,
    // and since result is what the last task answered, the failure in the middle does not show
    // there.
    copyMove.failOn = taskKey(4);
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherProject(kProject, QString());
    EXPECT_EQ(f.progressWindows, 0);
    EXPECT_FALSE(r.fullReread);
    EXPECT_EQ(r.rereads.size(), 10) << "a failed move is read again as stored";
    EXPECT_EQ(r.changed.size(), 9);
    EXPECT_TRUE(r.result) << "the last task's answer";
}

TEST(TaskCopyMove, CancellingTheProgressStopsTheWalkAndKeepsWhatChanged)
{
    Fixture f;
    const std::vector<TTodoRec> rows = tasks(12);
    FakeCopyMove copyMove(pointers(rows), annaMayEdit());
    int seen = 0;
    copyMove.ProgressFactory = [&seen]() -> std::unique_ptr<TKLProgressWindow> {
        class CancelAtThree : public TKLHeadlessProgressWindow {
        public:
            explicit CancelAtThree(int &n) : m_n(n) {}
            void SetPosition(int p) override
            {
                m_n = p;
                // The position is set before the task is written: cancelling at 3 leaves the
                // writes for 1 and 2 and prevents the third. What was changed is not taken back,
                // so a full read is still asked for.
                if (p == 3)
                    Cancel();
            }

        private:
            int &m_n;
        };
        return std::make_unique<CancelAtThree>(seen);
    };
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherUser(kBert);
    EXPECT_TRUE(r.canceled);
    EXPECT_EQ(copyMove.calls, (QStringList{"assign 01", "assign 02"}));
    EXPECT_TRUE(r.fullReread);
}

TEST(TaskCopyMove, ATaskOfAnotherWorkerIsSkippedWithoutTheRightAndNamedInOneNotice)
{
    Fixture f;
    std::vector<TTodoRec> rows = tasks(3);
    rows[1].user_nr = kBert;
    rows[2].user_nr = kBert;
    FakeCopyMove copyMove(pointers(rows), annaMayEdit());
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherProject(kProject, QString());
    // Without a target worker the log shows "-", and nobody is told. The refused tasks get neither
    // a write nor an entry in rereads, and both names stand in one message, parted by a line
    // break.
    EXPECT_EQ(copyMove.calls, QStringList{"move 01 - quiet"});
    EXPECT_EQ(r.refused, (QStringList{"Aufgabe 2", "Aufgabe 3"}));
    ASSERT_EQ(f.notifier->messages.size(), 1);
    EXPECT_TRUE(f.notifier->messages[0].text.endsWith(QStringLiteral("Aufgabe 2\r\nAufgabe 3")));
    EXPECT_EQ(r.rereads, QStringList{taskKey(1)});

    TKLTodoCopyMoveRights others = annaMayEdit();
    others.editOthers = true;
    FakeCopyMove withRight(pointers(rows), others);
    EXPECT_TRUE(withRight.MoveSelectedNodesToAnotherProject(kProject, kBert).refused.isEmpty());
    // Bert's tasks go to Bert: no news for him; Anna's task does
    EXPECT_EQ(withRight.calls, (QStringList{"move 01 U notify", "move 02 U quiet", "move 03 U quiet"}));
}

TEST(TaskCopyMove, WithoutTheEditRightNothingMoves)
{
    Fixture f;
    const std::vector<TTodoRec> rows = tasks(2);
    TKLTodoCopyMoveRights rights = annaMayEdit();
    // editOthers adds to the edit right and does not replace it: without edit even Anna's own
    // tasks are refused.
    rights.edit = false;
    rights.editOthers = true;
    FakeCopyMove copyMove(pointers(rows), rights);
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherUser(kBert);
    EXPECT_TRUE(copyMove.calls.isEmpty());
    EXPECT_FALSE(r.result);
    EXPECT_EQ(r.refused.size(), 2);
}

TEST(TaskCopyMove, ARefusedProjectEndsTheMoveBeforeAnythingChanges)
{
    Fixture f;
    const std::vector<TTodoRec> rows = tasks(2);
    FakeCopyMove copyMove(pointers(rows), annaMayEdit());
    copyMove.projectAccepts = false;
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherProject(kProject, QString());
    // started tells a move that was turned down as a whole from a walk whose tasks were refused
    // one by one. An empty project key is turned down in the same way.
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.result);
    EXPECT_TRUE(copyMove.calls.isEmpty());
    EXPECT_FALSE(copyMove.MoveSelectedNodesToAnotherProject(QString(), QString()).started);
}

TEST(TaskCopyMove, MovingToTheWorkerTheTasksHaveChangesNothing)
{
    Fixture f;
    std::vector<TTodoRec> rows = tasks(2);
    rows[1].user_nr = kBert;
    TKLTodoCopyMoveRights rights = annaMayEdit();
    rights.editOthers = true;
    FakeCopyMove copyMove(pointers(rows), rights);
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherUser(kBert);
    // The second task already belongs to Bert, so it is neither written nor read again.
    EXPECT_EQ(copyMove.calls, QStringList{"assign 01"});
    EXPECT_EQ(r.rereads, QStringList{taskKey(1)});
}

TEST(TaskCopyMove, CopiesNeedTheirCreateRightAndDoNotAskTheListToReadAgain)
{
    Fixture f;
    const std::vector<TTodoRec> rows = tasks(12);
    FakeCopyMove copyMove(pointers(rows), annaMayEdit());
    f.attach(copyMove);
    // The last copy fails on purpose: a move would then answer false, while a copy answers true
    // once it has started. The failed one is missing in created, 11 of 12. Twelve tasks do open
    // the window, but no full read follows, since the sources have not changed.
    copyMove.failOn = taskKey(12);
    const TKLTodoCopyMoveResult r = copyMove.CopySelectedNodesToAnotherProject(kProject, QString());
    EXPECT_TRUE(r.result) << "true once started, though the last copy failed";
    EXPECT_EQ(r.created.size(), 11);
    EXPECT_FALSE(r.fullReread);
    EXPECT_TRUE(r.rereads.isEmpty());
    EXPECT_EQ(f.progress->text_, QStringLiteral("Kopiere Aufgabe 12 / 12 ..."));
    EXPECT_FALSE(copyMove.CopySelectedNodesToAnotherProject(QString(), QString()).result);

    TKLTodoCopyMoveRights noTemplates = annaMayEdit();
    noTemplates.templateCreate = false;
    FakeCopyMove templates(pointers(rows), noTemplates);
    EXPECT_EQ(templates.CopySelectedNodesToTemplates(kGroup).refused.size(), 12);
    EXPECT_TRUE(templates.calls.isEmpty());
}

TEST(TaskCopyMove, TemplatesFromAPackageAreCopiedOnlyAfterTheQuestionAndWithoutProgress)
{
    Fixture f;
    const std::vector<TTodoRec> rows = tasks(12);
    FakeCopyMove copyMove(pointers(rows), annaMayEdit());
    f.attach(copyMove);
    // The answer No ends the copying but does not count as a failure, so result is true while the
    // log stays empty.
    f.notifier->answers = {mrNo};
    TKLTodoCopyMoveResult r = copyMove.CopySelectedTemplateNodesToProject(kProject, kAnna, true);
    EXPECT_TRUE(r.result);
    EXPECT_TRUE(copyMove.calls.isEmpty());
    ASSERT_EQ(f.notifier->messages.size(), 1);
    EXPECT_EQ(f.notifier->messages[0].text, QStringLiteral("Wollen Sie wirklich die 12 Aufgaben in das Projekt kopieren?"));
    EXPECT_EQ(f.notifier->messages[0].caption, QStringLiteral("Aufgabenpaket zuweisen"));
    r = copyMove.CopySelectedTemplateNodesToProject(kProject, kAnna, false);
    EXPECT_EQ(copyMove.calls.size(), 12);
    EXPECT_EQ(f.notifier->messages.size(), 1) << "plain templates are copied without asking";
    // The count stays 0 although the factory is set and twelve tasks are copied, a number at which
    // the copy into a project opens a window.
    EXPECT_EQ(f.progressWindows, 0);
}

TEST(TaskCopyMove, TheDateMoveTakesOnlyTheTwoDateColumns)
{
    Fixture f;
    const std::vector<TTodoRec> rows = tasks(1);
    FakeCopyMove copyMove(pointers(rows), annaMayEdit());
    // The whole text has to be one of the two names: the second case merely begins with a
    // permitted one, and donedate is refused although it is named like a date as well.
    for (const char *column : {"text", "ToBeDoneTill = null, text", "", "donedate"})
        EXPECT_FALSE(copyMove.MoveSelectedNodesToAnotherDate(EncodeDate(2026, 3, 12), QString::fromLatin1(column)).started)
            << column;
}

TEST(TaskCopyMove, GroupRowsAndUnusableKeysTakeNoPartInAWalk)
{
    Fixture f;
    std::vector<TTodoRec> rows = tasks(3);
    // A group row can be part of the selection but is no task, and a text that is no key names
    // none. Both are left out, so only the first row is counted.
    rows[1].Nodetype = nttdUser;
    rows[2].todo_nr = QStringLiteral("kein Schlüssel");
    FakeCopyMove copyMove(pointers(rows), annaMayEdit());
    EXPECT_EQ(copyMove.SelectedTodosCount(), 1);
}

// ---- drag and drop

TEST(TaskCopyMove, TheDraggedDataCarriesTheListKindAndTheUsableKeys)
{
    const auto data = KLTodosMimeData({true, {taskKey(1), QStringLiteral("x'--"), taskKey(2)}});
    const TKLTodoDragData back = KLTodosFromMimeData(data.get());
    EXPECT_TRUE(back.templates);
    EXPECT_EQ(back.todo_nrs, (QStringList{taskKey(1), taskKey(2)}));
    QMimeData other;
    // A usable key as plain text is not enough: it has to come in the form that KLTodosMimeData
    // writes, so text dragged in from elsewhere gives no tasks.
    other.setText(taskKey(1));
    EXPECT_TRUE(KLTodosFromMimeData(&other).todo_nrs.isEmpty());
    // The temporary object lives to the end of the whole expression, so the pointer from get() is
    // still valid during the call.
    EXPECT_FALSE(KLTodosFromMimeData(KLTodosMimeData({false, {taskKey(3)}}).get()).templates);
}

struct DropCase {
    const char *name;
    TKLTodoDropSource source;
    // An int and not the enum type, because -1 has to stand for no row at all; the test then
    // passes nullptr.
    int target;   // node kind; -1: empty space
    TqvKLTreeTodoGroupBy groupBy;
    bool templatesOnly;
    bool templateRight;
    bool accepted;
};

class TaskDropAccepted : public ::testing::TestWithParam<DropCase> {};

TEST_P(TaskDropAccepted, ADropIsTakenOnTheGroupsThatSayWhatChanges)
{
    const DropCase &d = GetParam();
    TTodoRec row;
    if (d.target >= 0)
        row.Nodetype = TKLTodoNodeType(d.target);
    TKLTodoDropFacts facts;
    facts.groupBy = d.groupBy;
    facts.templatesOnly = d.templatesOnly;
    facts.rightTemplateEdit = d.templateRight;
    EXPECT_EQ(KLTodoDropAccepted(d.source, d.target >= 0 ? &row : nullptr, facts), d.accepted);
}

constexpr auto kTasks = TKLTodoDropSource::TaskList;
constexpr auto kTimes = TKLTodoDropSource::TimeEntryList;

// A group takes tasks where the drop says what to change: worker, category, package or due date,
// but not the creation date or the client. In the template list a task row takes a drop even
// without the right, while empty space needs templatesOnly and the right together. Time entries go
// the other way: a task takes them, a user group does not. The names become parts of the test
// names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskDropAccepted,
    ::testing::Values(DropCase{"UserGroup", kTasks, nttdUser, klgbtdUser, false, false, true},
                      DropCase{"Category", kTasks, nttdCategory, klgbtdNone, false, false, true},
                      DropCase{"Package", kTasks, nttdTodogroup, klgbtdTodoGroup, false, false, true},
                      DropCase{"DueDateGroup", kTasks, nttdDate, klgbtdDateDue, false, false, true},
                      DropCase{"CreatedDateGroup", kTasks, nttdDate, klgbtdDateCreated, false, false, false},
                      DropCase{"ClientGroup", kTasks, nttdClient, klgbtdClient, false, false, false},
                      DropCase{"ATask", kTasks, nttdTodo, klgbtdNone, false, false, false},
                      DropCase{"AnyRowOfTheTemplates", kTasks, nttdTodo, klgbtdNone, true, false, true},
                      DropCase{"EmptySpaceOfTheTemplates", kTasks, -1, klgbtdNone, true, true, true},
                      DropCase{"EmptySpaceWithoutRight", kTasks, -1, klgbtdNone, true, false, false},
                      DropCase{"EmptySpaceOfTheTasks", kTasks, -1, klgbtdNone, false, true, false},
                      DropCase{"TimeEntriesOnATask", kTimes, nttdTodo, klgbtdNone, false, false, true},
                      DropCase{"TimeEntriesOnAGroup", kTimes, nttdUser, klgbtdUser, false, false, false},
                      DropCase{"SomethingElse", TKLTodoDropSource::None, nttdUser, klgbtdUser, false, false,
                               false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TaskCopyMove, TheDropOnADateGroupSetsTheDateOfItsGroupingAndNothingUnderAnother)
{
    TTodoRec date;
    date.Nodetype = nttdDate;
    date.duedate = EncodeDate(2026, 3, 12);
    date.startdate = EncodeDate(2026, 3, 11);
    // The date row holds both dates, and the grouping picks date and column together. Grouped by
    // creation date there is nothing a drop could set, so the action is None.
    TKLTodoDropAction a = KLTodoDropActionFor(date, klgbtdDateDue);
    EXPECT_EQ(a.kind, TKLTodoDropAction::ToDate);
    EXPECT_EQ(a.column, QStringLiteral("ToBeDoneTill"));
    EXPECT_EQ(a.date, EncodeDate(2026, 3, 12));
    a = KLTodoDropActionFor(date, klgbtdDateStart);
    EXPECT_EQ(a.column, QStringLiteral("tobedonefrom"));
    EXPECT_EQ(a.date, EncodeDate(2026, 3, 11));
    EXPECT_EQ(KLTodoDropActionFor(date, klgbtdDateCreated).kind, TKLTodoDropAction::None);

    TTodoRec user;
    user.Nodetype = nttdUser;
    user.user_nr = kBert;
    a = KLTodoDropActionFor(user, klgbtdUser);
    EXPECT_EQ(a.kind, TKLTodoDropAction::ToUser);
    EXPECT_EQ(a.key, kBert);

    Fixture f;
    const std::vector<TTodoRec> rows = tasks(1);
    FakeCopyMove copyMove(pointers(rows), annaMayEdit());
    // The variable still holds the action for the user group, so this run assigns Anna's task to
    // Bert. An action of kind None does not start a walk.
    EXPECT_TRUE(KLTodoRunDropAction(copyMove, a, nullptr).result);
    EXPECT_EQ(copyMove.calls, QStringList{"assign 01"});
    EXPECT_FALSE(KLTodoRunDropAction(copyMove, KLTodoDropActionFor(date, klgbtdDateCreated), nullptr).started);

    TTodoRec package;
    package.Nodetype = nttdTodogroup;
    package.todogroup_nr = kGroup;
    // A package row names the package for the dropped templates; the user group and empty space
    // give an empty key.
    EXPECT_EQ(KLTodoTemplateDropTodogroup(&package), kGroup);
    EXPECT_TRUE(KLTodoTemplateDropTodogroup(&user).isEmpty());
    EXPECT_TRUE(KLTodoTemplateDropTodogroup(nullptr).isEmpty());
}

} // namespace
} // namespace kl::test::taskcopymove
