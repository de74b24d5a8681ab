// The task list's statement run on every test server (the database of
// tasks_testdb.h): the search by number alone and by several fields, a quote
// searched literally, the due-date bound, the record limit, the category
// list with a broken entry, the done-yesterday filter, the task pool and the
// workers, and the one task of a key.

#include "tasks_testdb.h"

#include "tasksfiltertexts.h"

namespace kl::test {
namespace {

using TasksQueryDb = TaskListDbTest;

TEST_F(TasksQueryDb, FiltersNarrowTheListToTheirTasks)
{
    // One change to the filter and the tasks it should leave. The name goes into the failure
    // message, since all cases run in a single test.
    struct Case {
        const char *name;
        std::function<void(TKLTodoFilter &)> set;
        QStringList read;
    };
    const Case cases[] = {
        {"number alone",
         [](TKLTodoFilter &f) {
             // Searched as a number, 42 finds just the task that carries it. The next case adds
             // the subject and with it kTdBestellung, so the two fields widen the result rather
             // than narrow it.
             f.FilterText = QStringLiteral("42");
             f.Searchfields = {kltdsfNumber};
         },
         {kTdAngebot}},
        {"number or subject",
         [](TKLTodoFilter &f) {
             f.FilterText = QStringLiteral("42");
             f.Searchfields = {kltdsfSubject, kltdsfNumber};
         },
         {kTdAngebot, kTdBestellung}},
        {"a quote taken literally",
         [](TKLTodoFilter &f) {
             f.FilterText = QStringLiteral("O'Brien");
             f.Searchfields = {kltdsfSubject};
         },
         {kTdOBrien}},
        {"an injection attempt finds nothing",
         [](TKLTodoFilter &f) {
             // The whole text is looked for as it stands, quotes included. No subject, text or
             // state comment holds it, so the list is empty; if it took part in the statement, the
             // second half would let all tasks through.
             f.FilterText = QStringLiteral("' or '1'='1");
             f.Searchfields = {kltdsfSubject, kltdsfText, kltdsfTaskstateComment};
         },
         {}},
        {"due till the last of March",
         [](TKLTodoFilter &f) { f.FilterDateDueTill = EncodeDate(2026, 3, 31); },
         {kTdAngebot}},
        {"a broken category entry is skipped",
         [](TKLTodoFilter &f) { f.FilterCategory_Nr = QStringLiteral("x;") + kTdEingang; },
         {kTdAngebot, kTdOBrien}},
        {"done yesterday, not today",
         [](TKLTodoFilter &f) { f.FilterState = klfstdDoneYesterday; },
         {kTdZaun}},
        {"done today",
         [](TKLTodoFilter &f) { f.FilterState = klfstdDoneToday; },
         {kTdDach}},
        {"open ones by default",
         [](TKLTodoFilter &f) { f.FilterState = klfstdOpen; },
         {kTdAngebot, kTdBestellung, kTdOBrien, kTdFuerBert}},
        {"only the pool",
         [](TKLTodoFilter &f) { f.FilterTaskPool = klftpOnly; },
         {kTdPool}},
        {"a worker list with a broken entry",
         [](TKLTodoFilter &f) { f.FilterUser_Nr = kTdBert + QStringLiteral(";') or 1=1 --"); },
         {kTdFuerBert}},
        {"the master project holds its sub-project",
         [](TKLTodoFilter &f) {
             f.MasterProject_Nr = kTdAlpha;
             // Needed because everyTask hides the pool. With it the list is complete at seven
             // tasks, those of the sub-project included.
             f.FilterTaskPool = klftpMixed;
         },
         {kTdAngebot, kTdBestellung, kTdOBrien, kTdZaun, kTdDach, kTdPool, kTdFuerBert}},
    };
    for (const Case &c : cases) {
        // A new filter for each case, so that no setting carries over from the one before. Both
        // sides are compared sorted, which leaves the order of the rows out of this test.
        TKLTodoFilter f = everyTask();
        c.set(f);
        EXPECT_EQ(keysOf(f, anna()), sorted(c.read)) << c.name;
    }
}

TEST_F(TasksQueryDb, ANumberAloneIsOneEqualityAndWithTheSubjectBothTermsAreJoinedByOr)
{
    TKLTodoFilter f = everyTask();
    f.FilterText = QStringLiteral("42");
    f.Searchfields = {kltdsfNumber};
    const TKLTodoStatement alone = KLBuildTodoSQL(f, anna());
    // The search makes up one comparison with the number, and no text comparison is added as long
    // as the number is the sole search field.
    EXPECT_TRUE(alone.sql.contains(QStringLiteral("((t.todonumber = 42))"))) << alone.sql.toStdString();
    EXPECT_FALSE(alone.sql.contains(QStringLiteral(" like "), Qt::CaseInsensitive)) << alone.sql.toStdString();
    f.Searchfields = {kltdsfSubject, kltdsfNumber};
    const TKLTodoStatement both = KLBuildTodoSQL(f, anna());
    // The number keeps its equality and the subject gets its own term. Joined by "and", the search
    // would lose tasks that match in one field alone.
    EXPECT_TRUE(both.sql.contains(QStringLiteral("(t.todonumber = 42) or ({ucase(t.text)} like"))) << both.sql.toStdString();
    // the text reaches the server only as a value
    f.FilterText = QStringLiteral("O'Brien");
    const TKLTodoStatement quoted = KLBuildTodoSQL(f, anna());
    EXPECT_FALSE(quoted.sql.contains(QStringLiteral("Brien"))) << quoted.sql.toStdString();
}

TEST_F(TasksQueryDb, TheRecordLimitCapsTheRowsAndZeroReadsThemAll)
{
    TKLTodoFilter f = everyTask();
    f.FilterTaskPool = klftpMixed;
    f.LimitRecordCount = 0;
    const TKLTodoStatement all = KLBuildTodoSQL(f, anna());
    EXPECT_FALSE(all.sql.contains(QStringLiteral("limit"), Qt::CaseInsensitive)) << all.sql.toStdString();
    // All seven tasks, as the pool is mixed in. That makes the 2 below a real cut and not just a
    // short list.
    EXPECT_EQ(keysOf(f, anna()).size(), 7);
    f.LimitRecordCount = 2;
    EXPECT_EQ(keysOf(f, anna()).size(), 2);
}

TEST_F(TasksQueryDb, TheCategoryListBindsOnlyItsValidKey)
{
    TKLTodoFilter f = everyTask();
    // Three entries, one of them a key. "{kein}" has the braces of a key and is still dropped.
    f.FilterCategory_Nr = QStringLiteral("x;") + kTdEingang + QStringLiteral(";{kein}");
    const TKLTodoStatement st = KLBuildTodoSQL(f, anna());
    int categories = 0;
    // The category values are recognised by the start of their parameter name. Counting them shows
    // that a dropped entry leaves no empty parameter behind.
    for (const auto &p : st.params)
        if (p.first.startsWith(QStringLiteral("td_cat"))) {
            ++categories;
            EXPECT_EQ(p.second.toString(), kTdEingang);
        }
    EXPECT_EQ(categories, 1);
    f.FilterCategory_Nr = QStringLiteral("x;y");
    EXPECT_EQ(keysOf(f, anna()).size(), 6) << "no valid entry: no category condition (the pool stays hidden)";
}

TEST_F(TasksQueryDb, AKeyReadsThatTaskOnlyWhileTheFiltersPassIt)
{
    TKLTodoFilter f = everyTask();
    // The key comes on top of the filter and doesn't replace it. A task that exists but is
    // filtered out gives no row, which the node builder's AddTodoRow would get as a null row and
    // take as "remove it".
    EXPECT_EQ(keysOf(f, anna(), kTdOBrien), (QStringList{kTdOBrien}));
    EXPECT_TRUE(keysOf(f, anna(), kTdPool).isEmpty()) << "the pool is hidden";
    // A text that is no key must read nothing. Leaving out the condition instead would read the
    // whole list.
    EXPECT_TRUE(keysOf(f, anna(), QStringLiteral("' or 1=1 --")).isEmpty());
    f.FilterState = klfstdOpen;
    EXPECT_TRUE(keysOf(f, anna(), kTdZaun).isEmpty()) << "done";
}

TEST_F(TasksQueryDb, OwnVisibilityShowsTheUsersTasksAndASecurityLevelHidesProjectsAbove)
{
    TKLTodoFilter f = everyTask();
    f.Visibilitymode = klvmOwn;
    // Five of the seven: the pool's task and kTdFuerBert are missing.
    EXPECT_EQ(keysOf(f, anna()), sorted({kTdAngebot, kTdBestellung, kTdOBrien, kTdZaun, kTdDach}));
    // Changes the database for the rest of this test. The next line takes a fresh everyTask, so
    // the empty list comes from the level and not from the own visibility set above.
    exec(QStringLiteral("update projects set securitylevel = 4 where project_nr = ?"), {kTdAlpha});
    EXPECT_TRUE(keysOf(everyTask(), anna()).isEmpty());
}

TEST_F(TasksQueryDb, TheRowsReadIntoRowsWithTheirNamesAndCategories)
{
    TKLTodoFilter f = everyTask();
    // The comment is read just when the preview hint asks for it, and has_comment below depends on
    // that.
    f.ShowPreviewHint = true;
    f.FilterTaskPool = klftpMixed;
    const TKLTodoStatement st = KLBuildTodoSQL(f, anna(), kTdAngebot);
    const auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
    // Moves to the first row before KLReadTodoRows goes through the result; the nodes' database
    // test does the same.
    q->First();
    const std::vector<TKLTodoRow> rows = KLReadTodoRows(*q);
    // Stops the test if the row is missing, since front() of an empty vector is undefined.
    ASSERT_EQ(rows.size(), 1u);
    const TKLTodoRow &r = rows.front();
    EXPECT_EQ(r.todonumber, 42);
    EXPECT_EQ(r.text, QStringLiteral("Angebot schreiben"));
    EXPECT_EQ(r.categoryname, QStringLiteral("Eingang"));
    EXPECT_EQ(r.clientname, QStringLiteral("Bau & Co"));
    EXPECT_EQ(r.projectname, QStringLiteral("Alpha"));
    EXPECT_EQ(r.icon, 7);
    EXPECT_EQ(r.minutesneeded, 420);
    EXPECT_TRUE(r.has_comment);
    // Due on the 31st at 23:00. The filter "due till 31 March" finds this task, so its bound takes
    // in the whole last day and not just its midnight.
    EXPECT_EQ(TDateTime(r.ToBeDoneTill).toQDateTime(), localAt(2026, 3, 31, 23, 0));
}

TEST_F(TasksQueryDb, TheCategoryTextNamesTheLiveCategoriesOfTheFilter)
{
    // Takes one category out of use first, so that the names read next must lack it while the
    // other is still there.
    exec(QStringLiteral("update todocategory set active = 0 where todocategory_nr = ?"), {kTdIdee});
    const QHash<QString, QString> names = KLReadTodoCategoryNames();
    EXPECT_EQ(names.value(kTdEingang), QStringLiteral("Eingang"));
    EXPECT_FALSE(names.contains(kTdIdee));
    TKLTodoFilter f;
    // One inactive category, one live one and one entry that is no key. The first and the last get
    // an empty name from the lookup and leave no trace or stray separator in the text.
    f.FilterCategory_Nr = kTdIdee + u';' + kTdEingang + QStringLiteral(";x");
    EXPECT_EQ(KLTodoFilterCategoryText(f, [&](const QString &key) { return names.value(key.toUpper()); }),
              QStringLiteral("Eingang"));
}

} // namespace
} // namespace kl::test
