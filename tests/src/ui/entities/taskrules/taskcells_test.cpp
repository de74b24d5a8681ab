// What the cells of the task list show and how they are drawn: the blanks of
// empty values, the running task's brackets, the footer's sums, the group
// captions and counts; overdue tasks in red except under a due filter, a task
// without a due date never red; the sort order under "Status" with state-0
// tasks and the footer last in both directions; who may tick a task done or
// open it again; which quick menu a cell click opens; the hover text.

#include "kl_qstringprint.h"
#include "kl_sysutils.h"
#include "taskcells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kl::test::taskcells {
namespace {

namespace tc = ::kl::todocol;

// Builds task records in memory and checks the text, look, order and permissions that the cell
// functions derive from them, without a tree control. The helpers task() and context() give the
// common start: Anna's open task, created by Bert, seen by Anna on 10 March 2026 in the list of
// open tasks. The tests then change just the fields their case turns on. Today's date, the tick
// count and the source of the notes are passed in through context and fact structs, which keeps
// the expected values fixed. Due colours and the check box run as parameter tables, and sorting
// goes through a helper that applies the comparison to whole lists.
const QString kAnna = QStringLiteral("{76000000-0000-4000-8000-00000000000A}");
const QString kBert = QStringLiteral("{76000000-0000-4000-8000-00000000000B}");
const QString kCarl = QStringLiteral("{76000000-0000-4000-8000-00000000000C}");
const QString kTodo = QStringLiteral("{81000000-0000-4000-8000-000000000001}");
const QString kProject = QStringLiteral("{78000000-0000-4000-8000-000000000011}");
const QString kCategory = QStringLiteral("{82000000-0000-4000-8000-000000000001}");
const QString kNone = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

// Worker and creator are different people, so a test can tell the two roles apart by switching the
// current user. State, due date, done date, minutes and text keep their defaults; the blank cells
// in the first test depend on that.
TTodoRec task()
{
    TTodoRec r;
    r.Nodetype = nttdTodo;
    r.todo_nr = kTodo;
    r.subject = QStringLiteral("Angebot schreiben");
    r.user_nr = kAnna;
    r.username = QStringLiteral("Anna Berg");
    r.creator_nr = kBert;
    r.creatorname = QStringLiteral("Bert Kurz");
    r.project_nr = kProject;
    r.priority = klpriNormal;
    r.todocategory_nr = kNone;
    r.todogroup_nr = kNone;
    r.Readdate = EncodeDate(2026, 3, 1);
    return r;
}

// The current user is the worker of task(), and today is a bare date, that is midnight; the due
// cases count their offsets from there.
TKLTodoCellContext context()
{
    TKLTodoCellContext c;
    c.currentUser_nr = kAnna;
    c.today = EncodeDate(2026, 3, 10);
    c.filterState = klfstdOpen;
    return c;
}

TEST(TaskCells, EmptyValuesReadAsOneBlankAndTheRunningTaskBracketsItsMinutes)
{
    TTodoRec r = task();
    const TKLTodoCellContext c = context();
    // A blank cell holds one space and not an empty string. State and progress are in the list
    // because task() leaves both at zero.
    for (int column : {int(tc::vtcCategory), int(tc::vtcTodoNumber), int(tc::vtcDateDue), int(tc::vtcTaskstate), int(tc::vtcProgress),
                       int(tc::vtcMinutesEstimated), int(tc::vtcMinutesNeeded), int(tc::vtcMinutesLeft), int(tc::vtcTodoGroup),
                       int(tc::vtcNoteCount), int(tc::vtcActions)})
        EXPECT_EQ(KLTodoCellText(r, column, c), QStringLiteral(" ")) << column;
    // The time left is estimate minus need: 120 - 90 = 30 minutes, shown as 0:30, and 90 minutes
    // are shown as 1:30.
    r.minutesestimated = 120;
    r.minutesneeded = 90;
    EXPECT_EQ(KLTodoCellText(r, tc::vtcMinutesNeeded, c), QStringLiteral("1:30"));
    EXPECT_EQ(KLTodoCellText(r, tc::vtcMinutesLeft, c), QStringLiteral("0:30"));
    TKLTodoCellContext running = c;
    running.runningTodo_nr = kTodo;
    EXPECT_EQ(KLTodoCellText(r, tc::vtcMinutesNeeded, running), QStringLiteral("[1:30]"));
    EXPECT_EQ(KLTodoCellText(r, tc::vtcMinutesLeft, running), QStringLiteral("[0:30]"));
    // a progress shows from state 2 on even at 0 %
    r.TaskState = 2;
    EXPECT_EQ(KLTodoCellText(r, tc::vtcProgress, c), QStringLiteral("0%"));
    // The tab turns into a blank in the cell.
    r.text = QStringLiteral("a\tb");
    EXPECT_EQ(KLTodoCellText(r, tc::vtcText, c), QStringLiteral("a b"));
}

TEST(TaskCells, GroupsCaptionTheFirstVisibleColumnAndCountAfterIt)
{
    TTodoRec project;
    project.Nodetype = nttdProject;
    project.totalcount = 4;
    project.minutesestimated = 90;
    TKLTodoCellContext c = context();
    // A group has one caption, and this field decides which column carries it; the category cell
    // of the same group stays blank.
    c.firstVisibleColumn = tc::vtcSubject;
    EXPECT_EQ(KLTodoCellText(project, tc::vtcSubject, c), QStringLiteral("< ohne Projekt >"));
    EXPECT_EQ(KLTodoCellText(project, tc::vtcCategory, c), QStringLiteral(" "));
    // The static text follows the caption: 4 is totalcount, and the estimate of 90 minutes becomes
    // 1:30h.
    EXPECT_EQ(KLTodoStaticText(project, tc::vtcSubject, c), QStringLiteral("/ 4 / Gesch.: 1:30h"));
    TTodoRec user;
    user.Nodetype = nttdUser;
    user.username = QStringLiteral("< Aufgabenpool >");
    EXPECT_EQ(KLTodoCellText(user, tc::vtcSubject, c), QStringLiteral("< Aufgabenpool >"));
    TTodoRec footer;
    footer.Nodetype = nttdFooter;
    footer.minutesestimated = 120;
    // Plain subtraction would give 2:00 for the time left, but a sum of 0 on either side is enough
    // to need care here: with no needed time the cell stays blank.
    footer.minutesneeded = 0;
    EXPECT_EQ(KLTodoCellText(footer, tc::vtcSubject, c), QStringLiteral("Gesamt:"));
    EXPECT_EQ(KLTodoCellText(footer, tc::vtcMinutesEstimated, c), QStringLiteral("2:00"));
    EXPECT_EQ(KLTodoCellText(footer, tc::vtcMinutesLeft, c), QStringLiteral(" "));   // one sum is 0
    // The footer shows its sums under their own columns, so unlike a group it adds nothing behind
    // its caption.
    EXPECT_TRUE(KLTodoStaticText(footer, tc::vtcSubject, c).isEmpty());
}

TEST(TaskCells, AnUrgentTaskMarksItsSubjectWhileThePriorityColumnIsHidden)
{
    TTodoRec r = task();
    r.priority = klpriHigh;
    TKLTodoCellContext c = context();
    // With the priority column visible, as it is by default, the cell there already tells the
    // priority and the subject gets no mark.
    EXPECT_TRUE(KLTodoStaticText(r, tc::vtcSubject, c).isEmpty());
    c.priorityVisible = false;
    EXPECT_EQ(KLTodoStaticText(r, tc::vtcSubject, c), QStringLiteral("!"));
    const TKLTextLook look = KLTodoStaticLook(r, tc::vtcSubject, c);
    EXPECT_TRUE(look.bold);
    EXPECT_EQ(look.color, KLTodoRed);
    r.priority = klpriNormal;
    EXPECT_TRUE(KLTodoStaticText(r, tc::vtcSubject, c).isEmpty());
}

// One due date under one filter, with the look expected for the subject and the due cell. The
// subject and the due cell are judged separately: a task can be red in one and bold in the other.
struct DueCase {
    const char *name;
    double due;                     // days after 10.03.2026 00:00; NaN: no due date
    TqvKLTreeTodoFilterState filter;
    bool done;
    // True when the due moment is not later than today's midnight. Offset 0.0 is therefore red,
    // while 0.5, noon of the same day, is not.
    bool subjectRed;
    // White belongs to the older dates: two days ago is white, half a day before midnight is not.
    bool dueWhite;
    // Bold marks yesterday and today, whether or not the task is already overdue.
    bool dueBold;
};

class TaskDueColours : public ::testing::TestWithParam<DueCase> {};

TEST_P(TaskDueColours, OverdueOpenTasksAreRedExceptUnderADueFilter)
{
    const DueCase &d = GetParam();
    TTodoRec r = task();
    // NaN is unequal to everything including itself, so only isnan can recognise it; the due date
    // then keeps its default.
    if (!std::isnan(d.due))
        r.duedate = TDateTime(EncodeDate(2026, 3, 10).days() + d.due);
    // The done date alone makes the task done here, as TaskState stays 0.
    if (d.done)
        r.donedate = EncodeDate(2026, 3, 9);
    TKLTodoCellContext c = context();
    c.filterState = d.filter;
    const TKLTextLook subject = KLTodoCellLook(r, tc::vtcSubject, c, false);
    // The colour counts only together with hasColor, so both are asked before comparing with the
    // expected flag.
    EXPECT_EQ(subject.hasColor && subject.color == KLTodoRed, d.subjectRed);
    const TKLTextLook due = KLTodoCellLook(r, tc::vtcDateDue, c, false);
    EXPECT_EQ(due.hasColor && due.color == KLTodoWhite, d.dueWhite);
    EXPECT_EQ(due.bold, d.dueBold);
    // Holds for every row of the table: being overdue never colours the category cell.
    EXPECT_FALSE(KLTodoCellLook(r, tc::vtcCategory, c, false).hasColor);
}

// NaN serves as the mark because each ordinary number is a possible offset; 0.0 already means due
// today at midnight.
const double kNoDue = std::nan("");

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskDueColours,
    ::testing::Values(DueCase{"NoDueDate", kNoDue, klfstdOpen, false, false, false, false},
                      DueCase{"TwoDaysAgo", -2.0, klfstdOpen, false, true, true, false},
                      DueCase{"TwoDaysAgoUnderADueFilter", -2.0, klfstdDueThisWeek, false, false, false, false},
                      DueCase{"YesterdayIsBoldNotWhite", -0.5, klfstdOpen, false, true, false, true},
                      DueCase{"TodayAtMidnight", 0.0, klfstdOpen, false, true, false, true},
                      DueCase{"TodayAtNoonIsNotOverdue", 0.5, klfstdOpen, false, false, false, true},
                      DueCase{"Tomorrow", 1.5, klfstdOpen, false, false, false, false},
                      DueCase{"DoneTasksAreNeverOverdue", -2.0, klfstdAll, true, false, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TaskCells, ATaskWithoutDueDateShowsABlankDueCellAndNoDueBackground)
{
    const TTodoRec r = task();
    const TKLTodoCellContext c = context();
    EXPECT_EQ(KLTodoCellText(r, tc::vtcDateDue, c), QStringLiteral(" "));
    // An empty optional means that no due background is drawn at all, which differs from drawing
    // one with some default value.
    EXPECT_FALSE(KLTodoCellBackground(r, tc::vtcDateDue, c, {}).dueContent.has_value());
}

TEST(TaskCells, TheDueIndexCountsFromYesterday)
{
    const TDateTime today = EncodeDate(2026, 3, 10);
    // The index is the due moment minus yesterday's midnight, cut to whole days: 9 March 14:00 is
    // 0.58 days after it and gives 0, 10 March 14:00 gives 1.58 and so 1.
    EXPECT_EQ(KLTodoDueIndex(EncodeDateTime(2026, 3, 9, 14, 0, 0), today), 0);
    EXPECT_EQ(KLTodoDueIndex(EncodeDateTime(2026, 3, 10, 14, 0, 0), today), 1);
    EXPECT_EQ(KLTodoDueIndex(EncodeDate(2026, 3, 11), today), 2);
    // cut toward zero: two days and 15 hours ago counts as -1
    EXPECT_EQ(KLTodoDueIndex(EncodeDateTime(2026, 3, 7, 9, 0, 0), today), -1);
}

TEST(TaskCells, DoneTasksAreGreyAndStruckOutOnlyInTheListOfAllTasks)
{
    TTodoRec r = task();
    r.TaskState = 6;
    r.donedate = EncodeDate(2026, 3, 9);
    TKLTodoCellContext c = context();
    c.filterState = klfstdAll;
    TKLTextLook look = KLTodoCellLook(r, tc::vtcSubject, c, false);
    EXPECT_TRUE(look.strikeOut);
    EXPECT_EQ(look.color, KLTodoGray);
    // Same record, other filter: the grey and the line through the text depend on the list shown
    // as well as on the task.
    c.filterState = klfstdDone;
    look = KLTodoCellLook(r, tc::vtcSubject, c, false);
    EXPECT_FALSE(look.strikeOut);
    EXPECT_FALSE(look.hasColor);
}

TEST(TaskCells, OwnWorkerCellIsSilverAndGreyWhenSelected)
{
    const TTodoRec r = task();
    const TKLTodoCellContext c = context();
    EXPECT_EQ(KLTodoCellLook(r, tc::vtcUser, c, false).color, KLTodoSilver);
    // The last argument says whether the row is selected. The colour changes with it, while the
    // rule that only the current user's own name is coloured stays.
    EXPECT_EQ(KLTodoCellLook(r, tc::vtcUser, c, true).color, KLTodoGray);
    EXPECT_FALSE(KLTodoCellLook(r, tc::vtcCreator, c, false).hasColor);   // created by Bert
}

TEST(TaskCells, TheRunningTaskIsBoldOnItsColourAndShowsItsBlinkingPicture)
{
    TTodoRec r = task();
    r.TaskState = 2;
    TKLTodoCellContext c = context();
    c.runningTodo_nr = kTodo;
    EXPECT_TRUE(KLTodoCellLook(r, tc::vtcSubject, c, false).bold);
    // The background compares the running key itself; nodeblinking is still unset at this point
    // and is not needed for the gradient.
    EXPECT_EQ(KLTodoCellBackground(r, tc::vtcSubject, c, {}).gradient, KLTodoRunningColor());
    TKLTodoImageFacts facts;
    facts.blinkSetting = true;
    // The record's flag and the setting are both on here; together with the tick count they give
    // the blinking picture.
    r.nodeblinking = true;
    // The phase is the tick count divided by 500: 500 gives 1, odd, and picture 175; 1000 gives 2,
    // even, and picture 14.
    facts.tickCount = 500;   // odd half second: the blink phase
    EXPECT_EQ(KLTodoCellImage(r, tc::vtcTaskstate, c, facts).index, 175);
    facts.tickCount = 1000;
    EXPECT_EQ(KLTodoCellImage(r, tc::vtcTaskstate, c, facts).index, 14);
    // The tick count stays at 1000, so the change from 14 to 95 comes from the pause alone.
    c.runningPaused = true;
    EXPECT_EQ(KLTodoCellImage(r, tc::vtcTaskstate, c, facts).index, 95);
    EXPECT_EQ(KLTodoCellImage(r, tc::vtcPriority, c, facts).index, 90);   // 93 - Normal (3)
}

TEST(TaskCells, MarkBlinkingStopsAtTheRunningTask)
{
    // Only b keeps the key kTodo, which becomes the running task below; the other two get keys of
    // their own.
    TTodoRec a = task(), b = task(), d = task();
    a.todo_nr = QStringLiteral("{81000000-0000-4000-8000-0000000000A0}");
    d.todo_nr = QStringLiteral("{81000000-0000-4000-8000-0000000000D0}");
    // Set beforehand as a probe: a walk that went on past b would clear this flag, since d is not
    // the running task.
    d.nodeblinking = true;
    std::vector<TTodoRec *> rows{&a, &b, &d};
    TKLTodoCellContext c = context();
    c.runningTodo_nr = kTodo;
    // The result is the index of the running row, counted from 0, so b gives 1. A caller can
    // repaint that row alone.
    EXPECT_EQ(KLTodoMarkBlinking(rows, c, true), 1);
    EXPECT_FALSE(a.nodeblinking);
    EXPECT_TRUE(b.nodeblinking);
    EXPECT_TRUE(d.nodeblinking);   // not walked past the first match
    // With the last argument false no row is reported, although the running task is still in the
    // list; -1 cannot be mistaken for an index.
    EXPECT_EQ(KLTodoMarkBlinking(rows, c, false), -1);
}

TEST(TaskCells, TheProgressCellShrinksAndDrawsABarAndASubjectWithHiddenTextACornerMark)
{
    TTodoRec r = task();
    r.Progress = 40;
    r.text = QStringLiteral("Details");
    const TKLTodoCellContext c = context();
    const TKLTodoCellBackground progress = KLTodoCellBackground(r, tc::vtcProgress, c, {});
    EXPECT_TRUE(progress.shrink);
    EXPECT_EQ(progress.progressPercent, 40);
    // The mark tells of a text the list does not show. It needs both a filled text and a hidden
    // text column, which is the context's default.
    EXPECT_TRUE(KLTodoCellBackground(r, tc::vtcSubject, c, {}).cornerMark);
    TKLTodoCellContext withText = c;
    withText.textVisible = true;
    EXPECT_FALSE(KLTodoCellBackground(r, tc::vtcSubject, withText, {}).cornerMark);
    // The arrow needs the focus, a column that offers one, and a list that may be changed. Its
    // kind depends on the column: Normal for the priority, Edge for the estimate, None for the
    // subject.
    TKLTodoBackgroundFacts focused;
    focused.focused = true;
    EXPECT_EQ(KLTodoCellBackground(r, tc::vtcPriority, c, focused).arrow, TKLTodoSideArrow::Normal);
    EXPECT_EQ(KLTodoCellBackground(r, tc::vtcMinutesEstimated, c, focused).arrow, TKLTodoSideArrow::Edge);
    EXPECT_EQ(KLTodoCellBackground(r, tc::vtcSubject, c, focused).arrow, TKLTodoSideArrow::None);
    focused.readOnly = true;
    EXPECT_EQ(KLTodoCellBackground(r, tc::vtcPriority, c, focused).arrow, TKLTodoSideArrow::None);
}

TEST(TaskCells, ACategoryGroupShowsItsColourSquareOnlyInFrontOfItsCaption)
{
    TTodoRec r = task();
    r.Nodetype = nttdCategory;
    r.categorycolor = 0x00FFFF;
    const TKLTodoCellContext c = context();
    const TKLTodoCellBackground first = KLTodoCellBackground(r, c.firstVisibleColumn, c, {});
    // ASSERT and not EXPECT, because the next check reads the optional, and reading an empty one
    // is undefined.
    ASSERT_TRUE(first.colorSquare.has_value());
    EXPECT_EQ(*first.colorSquare, 0x00FFFFu);
    // Secures the loop below: its columns count as "not the first" only while the default first
    // column is the category.
    ASSERT_EQ(c.firstVisibleColumn, int(tc::vtcCategory));
    for (int column : {int(tc::vtcDateCreated), int(tc::vtcUser), int(tc::vtcSubject)})
        EXPECT_FALSE(KLTodoCellBackground(r, column, c, {}).colorSquare.has_value()) << column;
    // Colour 0 stands for no colour, so a category stored with 0 gets no square even in front of
    // its caption.
    r.categorycolor = 0;
    EXPECT_FALSE(KLTodoCellBackground(r, c.firstVisibleColumn, c, {}).colorSquare.has_value());
}

// ---- sorting

std::vector<QString> sortedSubjects(std::vector<TTodoRec> rows, int column, bool descending)
{
    // The comparison is told the direction but the sort turns its result round as well. A node
    // that must stay last in both directions therefore needs a sign that flips: footer against
    // task is positive when ascending and negative when descending. The stable sort keeps the
    // input order of nodes that compare equal.
    std::stable_sort(rows.begin(), rows.end(), [&](const TTodoRec &a, const TTodoRec &b) {
        const int r = KLTodoCompareNodes(a, b, column, descending);
        return descending ? r > 0 : r < 0;
    });
    std::vector<QString> out;
    for (const TTodoRec &r : rows)
        out.push_back(r.subject);
    return out;
}

TTodoRec stated(const char *subject, quint8 state, TKLPriority priority = klpriNormal)
{
    TTodoRec r = task();
    r.subject = QString::fromUtf8(subject);
    r.TaskState = state;
    r.priority = priority;
    return r;
}

TEST(TaskCells, StatusSortKeepsStateZeroTasksAndTheFooterLastInBothDirections)
{
    TTodoRec footer;
    footer.Nodetype = nttdFooter;
    footer.subject = QStringLiteral("footer");
    // The footer and the state-0 tasks stand between the others, so their place at the end can
    // only come from the comparison.
    const std::vector<TTodoRec> rows{stated("new-a", 0), footer, stated("waiting", 4), stated("new-b", 0),
                                     stated("checking", 1), stated("progress", 2)};
    EXPECT_EQ(sortedSubjects(rows, tc::vtcTaskstate, false),
              (std::vector<QString>{"checking", "progress", "waiting", "new-a", "new-b", "footer"}));
    // Only the states 4, 2, 1 turn round. The two state-0 tasks also keep their order among
    // themselves, new-a before new-b.
    EXPECT_EQ(sortedSubjects(rows, tc::vtcTaskstate, true),
              (std::vector<QString>{"waiting", "progress", "checking", "new-a", "new-b", "footer"}));
}

TEST(TaskCells, TiesGoByPriorityThenStateAndTheFooterStaysLastUnderAnyColumn)
{
    TTodoRec footer;
    footer.Nodetype = nttdFooter;
    footer.subject = QStringLiteral("footer");
    std::vector<TTodoRec> rows{footer, stated("normal", 1, klpriNormal), stated("high", 1, klpriHigh),
                               stated("high-2", 2, klpriHigh)};
    // Equal names make the sorted column a tie everywhere, the footer included, so priority and
    // state decide: both high tasks come before the normal one, and state 1 before state 2.
    for (TTodoRec &r : rows)
        r.categoryname = QStringLiteral("gleich");
    EXPECT_EQ(sortedSubjects(rows, tc::vtcCategory, false),
              (std::vector<QString>{"high", "high-2", "normal", "footer"}));
    EXPECT_EQ(sortedSubjects(rows, tc::vtcCategory, true).back(), QStringLiteral("footer"));
    TTodoRec a = task(), b = task();
    a.fullprojectname = QStringLiteral("Bau");
    // By character code Z (90) comes before a (97) and the result would be negative; ignoring
    // case, z comes after a and it is positive.
    a.subject = QStringLiteral("Z");
    b.fullprojectname = QStringLiteral("Bau");
    b.subject = QStringLiteral("a");
    EXPECT_GT(KLTodoCompareNodes(a, b, tc::vtcProject, false), 0);   // project then subject, case-blind
}

// ---- the check box and the cells' quick menus

struct CheckCase {
    const char *name;
    QString user;       // the signed-in user
    bool rightEdit;
    // Widens the edit right to tasks of other people but does not replace it: the row with this
    // right and without rightEdit is refused.
    bool rightEditOthers;
    bool readOnly;
    bool actionDisabledEdit;
    // The states 2, 3 and 5 lock the tasks of the project, while 0 and 1 leave them open to
    // change.
    int projectState;
    bool allowed;
};

class TaskCheckChange : public ::testing::TestWithParam<CheckCase> {};

TEST_P(TaskCheckChange, TheBoxChangesOnlyForWhomTheTaskMayBeEdited)
{
    const CheckCase &k = GetParam();
    TKLTodoRowFacts f;
    f.currentUser_nr = k.user;
    f.rightEdit = k.rightEdit;
    f.rightEditOthers = k.rightEditOthers;
    f.readOnly = k.readOnly;
    f.actionDisabledEdit = k.actionDisabledEdit;
    f.projectState = k.projectState;
    // The task is the same in every row, with Anna as worker and Bert as creator, so the outcome
    // varies with the facts alone.
    EXPECT_EQ(KLTodoCheckChangeAllowed(task(), f), k.allowed);
}

// The refusals for a read-only list, a disabled action and the project states use Anna with both
// rights. Nothing but the one field under test can then cause the refusal. Carl is neither worker
// nor creator and shows what the right for others adds.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskCheckChange,
    ::testing::Values(CheckCase{"Worker", kAnna, true, false, false, false, 0, true},
                      CheckCase{"Creator", kBert, true, false, false, false, 0, true},
                      CheckCase{"NeitherWorkerNorCreator", kCarl, true, false, false, false, 0, false},
                      CheckCase{"OthersWithTheRight", kCarl, true, true, false, false, 0, true},
                      CheckCase{"WorkerWithoutEditRight", kAnna, false, true, false, false, 0, false},
                      CheckCase{"ReadOnlyList", kAnna, true, true, true, false, 0, false},
                      CheckCase{"EditSwitchedOff", kAnna, true, true, false, true, 0, false},
                      CheckCase{"ProjectCancelled", kAnna, true, true, false, false, 2, false},
                      CheckCase{"ProjectClosed", kAnna, true, true, false, false, 3, false},
                      CheckCase{"ProjectBilled", kAnna, true, true, false, false, 5, false},
                      CheckCase{"ProjectPaused", kAnna, true, true, false, false, 1, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TaskCells, DoneTasksLeaveOpenAndDueListsButNotTheCreatedOnesOrTheReadyOnes)
{
    // True means that a task just ticked done no longer fits the filter and has to go from the
    // list; false means that its row stays.
    EXPECT_TRUE(KLTodoDoneLeavesList(klfstdOpen));
    EXPECT_TRUE(KLTodoDoneLeavesList(klfstdToBeDone7Days));
    EXPECT_TRUE(KLTodoDoneLeavesList(klfstdProblem));
    EXPECT_FALSE(KLTodoDoneLeavesList(klfstdAll));
    EXPECT_FALSE(KLTodoDoneLeavesList(klfstdDone));
    EXPECT_FALSE(KLTodoDoneLeavesList(klfstdCreatedToday));
    EXPECT_FALSE(KLTodoDoneLeavesList(klfstdReady));
}

TEST(TaskCells, TheReopenQuestionNamesTheSubject)
{
    const TNotification n = KLTodoReopenQuestion(QStringLiteral("Angebot"));
    EXPECT_EQ(n.caption, QStringLiteral("Aufgabe wiedereröffnen"));
    EXPECT_EQ(n.text, QStringLiteral("Wollen Sie wirklich die Aufgabe\r\n\r\n\"Angebot\"\r\n\r\nwiedereröffnen?"));
    EXPECT_EQ(n.dontAskAgainKey, QStringLiteral("{15933A5E-6FCD-4C06-9F0E-367C116E1B74}"));
}

TEST(TaskCells, ACellClickOpensTheStartStopMenuAlwaysAndTheStateMenuOnlyWithChangesAllowed)
{
    TKLTodoRowFacts f;
    // Carl is neither worker nor creator of the task, so the state menu stays shut until he gets
    // the right for others, while start and stop work without it.
    f.currentUser_nr = kCarl;
    f.rightEdit = true;
    TKLTodoClickFacts click{true, true, true};
    const TTodoRec r = task();
    EXPECT_EQ(KLTodoClickMenu(r, tc::vtcActions, f, click), TKLTodoClickMenu::StartStop);
    EXPECT_EQ(KLTodoClickMenu(r, tc::vtcTaskstate, f, click), TKLTodoClickMenu::None);   // Anna's task
    f.rightEditOthers = true;
    EXPECT_EQ(KLTodoClickMenu(r, tc::vtcTaskstate, f, click), TKLTodoClickMenu::Taskstate);
    EXPECT_EQ(KLTodoClickMenu(r, tc::vtcPriority, f, click), TKLTodoClickMenu::Priority);
    // This switch closes the priority menu on its own, although the user may by now edit the task.
    click.setPriorityEnabled = false;
    EXPECT_EQ(KLTodoClickMenu(r, tc::vtcPriority, f, click), TKLTodoClickMenu::None);
    EXPECT_EQ(KLTodoClickMenu(r, tc::vtcSubject, f, click), TKLTodoClickMenu::None);
}

TEST(TaskCells, OnlyTheSubjectOfAnOpenOwnTaskIsEditedInPlaceAndNotInMultiLineMode)
{
    TKLTodoRowFacts f;
    f.currentUser_nr = kAnna;
    // The right and the enabled action are both set before the first check, so each refusal that
    // follows comes from the one thing changed: column, line mode or done date.
    f.rightEdit = true;
    TKLTodoEditFacts e;
    e.editEnabled = true;
    TTodoRec r = task();
    EXPECT_TRUE(KLTodoMayEdit(r, tc::vtcSubject, f, e));
    EXPECT_FALSE(KLTodoMayEdit(r, tc::vtcText, f, e));
    e.multiLine = true;
    EXPECT_FALSE(KLTodoMayEdit(r, tc::vtcSubject, f, e));
    e.multiLine = false;
    r.donedate = EncodeDate(2026, 3, 1);
    EXPECT_FALSE(KLTodoMayEdit(r, tc::vtcSubject, f, e));
    TTodoRec group;
    // A group has its own switch: editEnabled is still true here and does not let its name be
    // edited. The edit right is needed in addition, as the last check shows.
    group.Nodetype = nttdTodogroup;
    EXPECT_FALSE(KLTodoMayEdit(group, tc::vtcCategory, f, e));
    e.editTodoGroupEnabled = true;
    EXPECT_TRUE(KLTodoMayEdit(group, tc::vtcCategory, f, e));
    f.rightEdit = false;
    EXPECT_FALSE(KLTodoMayEdit(group, tc::vtcCategory, f, e));
}

// ---- hints

TEST(TaskCells, TheHintAddsWorkerAndDatesAndTheNotesHintStandsAlone)
{
    TTodoRec r = task();
    r.duedate = EncodeDateTime(2026, 3, 12, 9, 0, 0);
    r.Notecount = 2;
    TKLTodoCellContext c = context();
    // Neither worker nor creator is the current user, so the hint names both.
    c.currentUser_nr = kCarl;
    // Stands in for the statement behind the notes hint, so the test needs no database; its text
    // must come back unchanged and without the worker and date lines.
    c.notesHint = [](const QString &) { return QStringLiteral("10.03.2026 08:00:00: Anruf [Anna Berg]"); };
    EXPECT_EQ(KLTodoHint(r, tc::vtcPriority, c, false),
              QStringLiteral("Normal\r\nBearbeiter: Anna Berg\r\nErsteller: Bert Kurz\r\nFällig am: 12.03.2026 "
                             "09:00:00"));
    EXPECT_EQ(KLTodoHint(r, tc::vtcNoteCount, c, false), QStringLiteral("10.03.2026 08:00:00: Anruf [Anna Berg]"));
    // With a single user the lines for worker and creator drop out, and the subject's hint is left
    // with the due date.
    c.singleUser = true;
    EXPECT_EQ(KLTodoHint(r, tc::vtcSubject, c, false), QStringLiteral("Fällig am: 12.03.2026 09:00:00"));
    // Only the first line is compared, so whatever the hint adds after it is left open.
    EXPECT_EQ(KLTodoHint(r, tc::vtcActions, c, true).section(QStringLiteral("\r\n"), 0, 0),
              QStringLiteral("Aufgabe starten"));
}

TEST(TaskCells, ThePreviewTextHasTheProjectHeadingTheFactsASeparatorSubjectAndText)
{
    TTodoRec r = task();
    r.TaskState = 4;
    r.TaskStateComment = QStringLiteral("Kunde fragt");
    r.priority = klpriASAP;
    // The preview trims the blanks at both ends and turns the tab into one, which leaves "Zeile
    // eins".
    r.text = QStringLiteral("  Zeile\teins  ");
    TKLTodoCellContext c = context();
    // Anna is the worker herself, so the expected text names only the creator. No due date is set
    // and no line for one appears.
    c.currentUser_nr = kAnna;
    const QString text = KLTodoPreviewHintText(r, c, QStringLiteral("Müller - Bau"));
    const QString separator(42, u'-');
    // The heading stands between \hs and \he, and the status follows without a line break. The
    // comment on the state is put in brackets behind it.
    EXPECT_EQ(text, QStringLiteral("\\hsMüller - Bau\\heStatus: Warte auf Rückmeldung (Kunde fragt)\r\n"
                                   "Priorität: Sofort\r\nErsteller: Bert Kurz\r\n")
                        + separator + QStringLiteral("\r\nAngebot schreiben\r\n") + separator
                        + QStringLiteral("\r\nZeile eins\r\n"));
    EXPECT_TRUE(KLTodoPreviewHintIsWarning(r));
}

} // namespace
} // namespace kl::test::taskcells
