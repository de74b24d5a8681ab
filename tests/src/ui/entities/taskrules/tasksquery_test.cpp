// The task list's statement without a database: the order for the grouping
// and the sort column, the state filters' days on Tuesday 10.03.2026, the
// task number of a search text, and what a template list adds.

#include "tasksquery.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

TEST(TasksQuery, TheOrderPutsTheGroupingFirstTheCategorySecondAndTheSortColumnLast)
{
    // Each expected order is the full text. Without a grouping and a sort column (-1) the creation
    // date is used. A sort column that repeats the grouping adds nothing: grouped and sorted by
    // user gives "t.user_nr" once, and the category isn't named twice either. A descending sort
    // turns the sort column alone and leaves the grouping as it is.
    const struct {
        TqvKLTreeTodoGroupBy groupBy;
        bool byCategory;
        int sortColumn;
        bool descending;
        QString order;
    } cases[] = {
        {klgbtdNone, false, -1, false, QStringLiteral("t.date_created asc ")},
        {klgbtdUser, false, todocol::vtcSubject, true, QStringLiteral("t.user_nr,t.text desc ")},
        {klgbtdUser, false, todocol::vtcUser, false, QStringLiteral("t.user_nr")},
        {klgbtdPriority, true, todocol::vtcCategory, false,
         QStringLiteral("t.priority,tdc.categoryname asc")},
        {klgbtdTaskstateComment, false, todocol::vtcDateDue, false,
         QStringLiteral("{SUBSTRING(t.taskstatecomment,1,80)},t.ToBeDoneTill asc ")},
        {klgbtdClient, false, todocol::vtcProject, false, QStringLiteral("c.clientname, c.client_nr, t.user_nr")},
        {KLTodoGroupByUserdef(3), false, todocol::vtcMinutesLeft, false,
         QStringLiteral("t.userdefined3,(t.minutesestimated-t.minutesneeded) asc ")},
    };
    for (const auto &c : cases) {
        TKLTodoFilter f;
        f.GroupBy = c.groupBy;
        f.GroupByCategory = c.byCategory;
        f.SortColumn = c.sortColumn;
        f.SortDescending = c.descending;
        // Compared to the last character, trailing blank and braces included, so a change in
        // spacing fails here too.
        EXPECT_EQ(KLTodoSQLSortOrder(f), c.order) << int(c.groupBy);
    }
    TKLTodoFilter project;
    project.GroupBy = klgbtdProject;
    project.SortColumn = todocol::vtcProject;
    // Checks one part of the project order, which is longer than this; what stands before and
    // after it isn't fixed by this test.
    EXPECT_TRUE(KLTodoSQLSortOrder(project).contains(QStringLiteral("t.project_nr, t.text, t.user_nr")));
}

TEST(TasksQuery, TheStateFiltersCountFromTodayTheMondayAndNow)
{
    // A Tuesday, so that today, the Monday (9 March) and the bounds of the week fall on different
    // days and can't be mistaken for each other.
    const TDateTime now = TDateTime::fromQDateTime(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    const auto day = [](int m, int d) { return QDateTime(QDate(2026, m, d), QTime(0, 0)); };
    // The bounds are midnights except for "due today", which takes the present moment: a task due
    // at 15:00 isn't due yet at 10:00. "Due this week" is bound to Monday the 16th, "to be done
    // this week" to Sunday the 15th.
    const struct {
        TqvKLTreeTodoFilterState state;
        QDateTime bound;
    } cases[] = {
        {klfstdDoneThisWeek, day(3, 2)},      // the Monday of the previous week
        {klfstdDoneToday, day(3, 10)},
        {klfstdDone7Days, day(3, 3)},
        {klfstdDueThisWeek, day(3, 16)},
        {klfstdDueTomorow, day(3, 12)},       // before the day after tomorrow
        {klfstdToBeDoneThisWeek, day(3, 15)},
        {klfstdCreatedThisWeek, day(3, 9)},
        {klfstdDueToday, QDateTime(QDate(2026, 3, 10), QTime(10, 0))},
    };
    for (const auto &c : cases) {
        TKLBoundValues params;
        EXPECT_FALSE(KLTodoFilterStateCondition(c.state, now, params).isEmpty());
        // Guards the access to params[0] on the next line. These states bind one value each.
        ASSERT_EQ(params.size(), 1) << int(c.state);
        EXPECT_EQ(params[0].second.toDateTime(), c.bound) << int(c.state);
    }
    TKLBoundValues yesterday;
    const QString condition = KLTodoFilterStateCondition(klfstdDoneYesterday, now, yesterday);
    // Yesterday needs both ends: from the 9th at midnight to before the 10th at midnight. With the
    // lower bound alone, tasks done today would count as well.
    ASSERT_EQ(yesterday.size(), 2);
    // Told apart by name and not by position, so the order in which the two values are bound is
    // free.
    for (const auto &p : yesterday)
        EXPECT_EQ(p.second.toDateTime(), p.first == QStringLiteral("td_state") ? day(3, 9) : day(3, 10)) << p.first.toStdString();
    EXPECT_TRUE(condition.contains(QStringLiteral("t.donedate < :td_state2")));
    TKLBoundValues none;
    // An empty condition means no restriction by state.
    EXPECT_TRUE(KLTodoFilterStateCondition(klfstdAll, now, none).isEmpty());
    EXPECT_EQ(KLTodoFilterStateCondition(klfstdTestFailed, now, none),
              QStringLiteral("t.donedate is null and t.taskstate = 8"));
}

TEST(TasksQuery, OnlyAPositiveWholeNumberIsATaskNumber)
{
    EXPECT_EQ(KLTodoSearchNumber(QStringLiteral("42")), 42);
    EXPECT_EQ(KLTodoSearchNumber(QStringLiteral(" 7 ")), 7);
    // Zero is the answer for "no task number", which is why the text "0" can't be told from "abc".
    // A number followed by a letter is refused as a whole and not read up to the letter, so "4a"
    // doesn't find task 4.
    for (const char *text : {"abc", "0", "-3", "4a", "", "1.5"})
        EXPECT_EQ(KLTodoSearchNumber(QString::fromLatin1(text)), 0) << text;
}

TEST(TasksQuery, TheTemplateListReadsItsPackagesAndSearchesTheirNames)
{
    TKLTodoSession s;
    s.builtInUser = true;
    TKLTodoFilter f;
    f.nt = false;
    // This option makes the statement one for templates: it reads the package name and restricts
    // the tasks to templates. The search is the same as the plain list's number search, to show
    // that the result differs.
    f.OptionsExt = {kloeShowTemplatesOnly};
    f.FilterText = QStringLiteral("42");
    f.Searchfields = {kltdsfNumber};
    const TKLTodoStatement st = KLBuildTodoSQL(f, s);
    EXPECT_TRUE(st.sql.contains(QStringLiteral("tg.groupname as todogroupname")));
    EXPECT_TRUE(st.sql.contains(QStringLiteral("t.istemplate = 1")));
    // no number alone in the template list: the package name is searched too
    EXPECT_TRUE(st.sql.contains(QStringLiteral("{ucase(tg.groupname)} like"))) << st.sql.toStdString();
    // The comment column is read under two conditions: the preview hint is on and no preview
    // control is attached. The three checks go through them in turn: hint off, hint on, hint on
    // with the control attached.
    EXPECT_FALSE(st.sql.contains(QStringLiteral("t.comment,")));
    f.ShowPreviewHint = true;
    EXPECT_TRUE(KLBuildTodoSQL(f, s).sql.contains(QStringLiteral("t.comment,")));
    f.PreviewControlAttached = true;
    EXPECT_FALSE(KLBuildTodoSQL(f, s).sql.contains(QStringLiteral("t.comment,")));
}

} // namespace
} // namespace kl::test
