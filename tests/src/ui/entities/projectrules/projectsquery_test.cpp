// The project list's statement as text and values: the conditions of a plain
// list, the security levels, the archive, the limit, the searched words and
// keys as bound values (never in the text), the mixed search refused, the
// type filter, the real-number share of the time used, the sort order and the
// days of "time entries since".

#include "kl_qstringprint.h"
#include "kl_testsupport.h"
#include "projectsquery.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::test {
namespace {

// Fills a TKLProjectsFilter and a TKLProjectsSession by hand, has KLBuildProjectsSQL turn them
// into a statement and compares its text and bound values; no database is opened here. The
// sessions come from admin() and plainUser(), which return a fresh copy per call, so a test can
// change its own freely. conditionsOf and orderOf cut the statement into the parts to compare, and
// paramValues turns the bound values into text. The sort order, the assignment form and the first
// day of a period are also asked for directly. Conditions are compared as strings, so a changed
// space or placeholder name inside one fails a test.
const QString kUser = QStringLiteral("{7B000000-0000-4000-8000-000000000001}");
const QString kClient = QStringLiteral("{7B000000-0000-4000-8000-0000000000C1}");
const QString kTypeA = QStringLiteral("{7B000000-0000-4000-8000-0000000000A1}");
// A type key that gets special treatment: with it in the type filter, projects whose type is the
// empty key match as well. An ordinary key such as kTypeA does not widen the filter that way.
const QString kFormerNone = QStringLiteral("{2326E200-89A4-4046-BDBB-B2043CA04E45}");
// The default order, which other orders are put in front of. The IIF term gives 0 to a project
// that is its own parent and 1 to the rest, so under asc a main project stands before its
// subprojects, whatever their subprojectorder.
const QString kClientDefault =
    QStringLiteral("c.clientname,c.client_nr,pp.projectname,p.parent_project_nr,"
                   "{IIF(p.project_nr = p.parent_project_nr,0,1)},p.subprojectorder,p.projectname");

// A built-in administrator with no project assignments, every project visible.
TKLProjectsSession admin()
{
    TKLProjectsSession s;
    s.userNr = kUser;
    s.builtInUser = true;
    s.securityLevel = 5;
    s.allProjects = true;
    s.databaseType = kldbtSQLite;
    // A fixed day keeps results that depend on today independent of the clock of the machine
    // running the tests.
    s.today = EncodeDate(2024, 3, 31);
    return s;
}

TKLProjectsSession plainUser()
{
    // Starts from admin() and changes two fields, so allProjects stays true: differences to the
    // administrator's statement come from the security level and the missing built-in right alone.
    TKLProjectsSession s = admin();
    s.builtInUser = false;
    s.securityLevel = 2;
    return s;
}

// The conditions added before the join conditions of the WHERE, each without
// its brackets, in the order they stand.
QStringList conditionsOf(const QString &sql)
{
    QStringList list;
    // The search is case-sensitive, so the lower-case where of a sub-select such as "select
    // project_nr from userprojects where ..." is not taken for the start of the conditions. A
    // statement without WHERE gives an empty list.
    qsizetype i = sql.indexOf(QStringLiteral(" WHERE "));
    if (i < 0)
        return list;
    i += 7;
    while (true) {
        while (i < sql.size() && sql[i] == u' ')
            ++i;
        // The first term that does not open with a bracket ends the walk. That is how the join
        // conditions, which stand unbracketed after the added ones, stay out of the list.
        if (i >= sql.size() || sql[i] != u'(')
            break;
        // Counting the depth finds the bracket that closes this condition and not an inner one: in
        // "((a or b) and c)" the depth falls to 1 after b and reaches 0 after c. Just the outer
        // pair is removed, so inner brackets belong to the expected texts.
        int depth = 0;
        qsizetype j = i;
        for (; j < sql.size(); ++j) {
            if (sql[j] == u'(')
                ++depth;
            else if (sql[j] == u')' && --depth == 0)
                break;
        }
        list << sql.mid(i + 1, j - i - 1).trimmed();
        i = j + 1;
        while (i < sql.size() && sql[i] == u' ')
            ++i;
        if (!sql.mid(i).startsWith(QStringLiteral("AND ")))
            break;
        i += 4;
    }
    // The walk collects from left to right and the list is then turned round, so index 0 is the
    // condition nearest the joins. " WHERE (b) AND (a) AND x = y" gives a, b. Tests that use an
    // index or mid() rely on this order.
    std::reverse(list.begin(), list.end());
    return list;
}

QString orderOf(const QString &sql)
{
    // The 10 is the length of " order by " with both its spaces. The statement must contain that
    // text: without it indexOf returns -1 and the result would begin at the tenth character of the
    // statement.
    return sql.mid(sql.indexOf(QStringLiteral(" order by ")) + 10).trimmed();
}

QStringList paramValues(const TKLProjectsStatement &st)
{
    // Keeps the order in which the builder bound the values and drops the placeholder names.
    // Numbers become text too, so a bound level 2 is compared as "2".
    QStringList values;
    for (const auto &p : st.params)
        values << p.second.toString();
    return values;
}

TEST(ProjectsQuery, APlainListOfTheAdministratorHasOnlyTheEmptyKeyArchiveAndCancelledConditions)
{
    const TKLProjectsStatement st = KLBuildProjectsSQL(TKLProjectsFilter(), admin());
    EXPECT_FALSE(st.assignmentForm);
    EXPECT_EQ(conditionsOf(st.sql), (QStringList{QStringLiteral("p.project_nr <> :emptyguid"),
                                                 QStringLiteral("p.archived is null and pp.archived is null"),
                                                 QStringLiteral("p.storniert is null and pp.storniert is null")}));
    EXPECT_EQ(orderOf(st.sql), kClientDefault + QStringLiteral(" asc"));
    // The text names :emptyguid and yet no value is listed, so that placeholder is not among the
    // statement's params. Counts of bound values in the other tests therefore leave it out.
    EXPECT_TRUE(st.params.isEmpty());
    EXPECT_TRUE(st.sql.startsWith(QStringLiteral("SELECT p.*,p.minutesneeded as minutesneededuser")));
    EXPECT_FALSE(st.sql.contains(QStringLiteral("users")));
}

TEST(ProjectsQuery, AUserWhoIsNotBuiltInAddsTheThreeSecurityLevelsAsBoundValues)
{
    const TKLProjectsStatement st = KLBuildProjectsSQL(TKLProjectsFilter(), plainUser());
    const QStringList conditions = conditionsOf(st.sql);
    // ASSERT ends the test here if the count is off, before mid(3) skips the three conditions that
    // every plain list has.
    ASSERT_EQ(conditions.size(), 6);
    EXPECT_EQ(conditions.mid(3), (QStringList{
                                     QStringLiteral("(p.securitylevel <= :pr_level1 or p.securitylevel is null)"),
                                     QStringLiteral("(pp.securitylevel <= :pr_level2 or pp.securitylevel is null)"),
                                     QStringLiteral("(c.securitylevel <= :pr_level3 or c.securitylevel is null)")}));
    // The same level is bound three times because the project, its parent and the client each have
    // a placeholder of their own.
    EXPECT_EQ(paramValues(st), (QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")}));
}

TEST(ProjectsQuery, OnlyArchivedProjectsAreReadWithTheArchivedStateAndNoStateCondition)
{
    TKLProjectsFilter f;
    // klpsFilterArchived sits in the same set as the project states but is not one: it switches
    // the archive condition to "is not null" and must not turn up as a value of p.state.
    f.FilterStatus.include(klpsFilterArchived);
    const QStringList conditions = conditionsOf(KLBuildProjectsSQL(f, admin()).sql);
    EXPECT_TRUE(conditions.contains(QStringLiteral("p.archived is not null")));
    for (const QString &c : conditions)
        EXPECT_FALSE(c.contains(QStringLiteral("p.state"))) << c.toStdString();
    // The session has no stateActive function yet, and all three states are asked for, the
    // cancelled one included. 104 shows that numbers outside the built-in states pass through
    // unchanged.
    f.FilterStatus = {klpsActive, klpsCancelled, 104};
    f.FilterPriority = {klpriASAP, klpriHigh};
    const QStringList states = conditionsOf(KLBuildProjectsSQL(f, admin()).sql);
    EXPECT_TRUE(states.contains(QStringLiteral("( (p.state = 0)  OR  (p.state = 2)  OR  (p.state = 104) )")));
    EXPECT_TRUE(states.contains(QStringLiteral("( (p.priority = 0)  OR  (p.priority = 2) )")));
    // a built-in state out of use is not asked for
    TKLProjectsSession s = admin();
    // With this function set, state 2 drops out of the same filter and 0 and 104 remain.
    s.stateActive = [](int state) { return state != klpsCancelled; };
    EXPECT_TRUE(conditionsOf(KLBuildProjectsSQL(f, s).sql)
                    .contains(QStringLiteral("( (p.state = 0)  OR  (p.state = 104) )")));
}

TEST(ProjectsQuery, ALimitStandsRightAfterSelectAndNoneForZeroOrLess)
{
    // The start is compared to the character, including the two spaces before the limit. Going on
    // to "p.*" makes the rows for 0 and -1 prove that nothing was put between SELECT and the
    // columns.
    const struct {
        int limit;
        const char *start;
    } cases[] = {{50, "SELECT  {limit(50)} p.*"}, {1, "SELECT  {limit(1)} p.*"}, {0, "SELECT p.*"}, {-1, "SELECT p.*"}};
    for (const auto &c : cases) {
        TKLProjectsFilter f;
        f.LimitRecordCount = c.limit;
        EXPECT_TRUE(KLBuildProjectsSQL(f, admin()).sql.startsWith(QString::fromUtf8(c.start))) << c.limit;
    }
}

TEST(ProjectsQuery, SearchedWordsAreBoundPatternsJoinedByTheirWord)
{
    // A word is bound twice, for the project's own name and its parent's, so two words give four
    // values. UND becomes AND and ODER becomes OR. Within a word a star turns into two percent
    // signs, an exclamation mark is doubled and an opening square bracket is dropped, while
    // quotes, braces, percent signs and underscores stay as typed.
    const struct {
        const char *typed;
        QStringList values;
        const char *joiner;
    } cases[] = {
        {"bau UND co", {"%bau%", "%bau%", "%co%", "%co%"}, " AND "},
        {"bau ODER co", {"%bau%", "%bau%", "%co%", "%co%"}, " OR "},
        {"O'Neil", {"%O'Neil%", "%O'Neil%"}, nullptr},
        {"{x}", {"%{x}%", "%{x}%"}, nullptr},
        {"b*u", {"%b%%u%", "%b%%u%"}, nullptr},
        {"5%_!", {"%5%_!!%", "%5%_!!%"}, nullptr},
        {"[alt]", {"%alt]%", "%alt]%"}, nullptr},
    };
    for (const auto &c : cases) {
        TKLProjectsFilter f;
        f.FilterText = QString::fromUtf8(c.typed);
        const TKLProjectsStatement st = KLBuildProjectsSQL(f, admin());
        QStringList expected;
        for (const QString &v : c.values)
            expected << v;
        EXPECT_EQ(paramValues(st), expected) << c.typed;
        // The quote and the braces may appear in the bound values but not in the text. Braces
        // matter there because the statement uses them for its own functions, as in {ucase(...)}.
        EXPECT_FALSE(st.sql.contains(QStringLiteral("Neil"))) << c.typed;
        EXPECT_FALSE(st.sql.contains(QStringLiteral("{x}"))) << c.typed;
        const QStringList conditions = conditionsOf(st.sql);
        // Three plain conditions and one for the search: two words share a single bracket instead
        // of adding a condition each. Stopping here also protects the access to conditions[1]
        // below.
        ASSERT_EQ(conditions.size(), 4) << c.typed;
        if (c.joiner) {
            EXPECT_TRUE(conditions[1].contains(QString::fromUtf8(c.joiner))) << c.typed;
        }
        EXPECT_TRUE(conditions[1].contains(QStringLiteral("{ucase(pp.projectname)} like {ucase(:pr_text1)}")));
    }
}

TEST(ProjectsQuery, AMixedSearchIsRefusedWithItsNoticeAndAddsNoCondition)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    // Must be in place before the statement is built, since the notice is raised during the build
    // and is then read from notifier->messages.
    ScopedNotifier scoped(notifier);
    TKLProjectsFilter f;
    f.FilterText = QStringLiteral("a UND b ODER c");
    const TKLProjectsStatement st = KLBuildProjectsSQL(f, admin());
    // Three is the count of the plain list, so the refused search leaves the list unfiltered
    // instead of empty.
    EXPECT_EQ(conditionsOf(st.sql).size(), 3);
    EXPECT_TRUE(st.params.isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie können nur entweder mit \"UND\" oder mit \"ODER\" suchen. Eine gemischte Suche ist "
                             "nicht möglich."));
}

TEST(ProjectsQuery, TheSearchFieldsSearchTheirColumns)
{
    // The count tells how many columns are searched: client name, description and a user field
    // take one value, the project number takes two with its parent's, and name and number together
    // take four. User field 0 names no column, so it adds neither a condition nor a value.
    const struct {
        TqvKLTreeProjectsSearchfield field;
        int userField;
        const char *part;
        int values;
    } cases[] = {
        {klsfprClientname, 0, "{ucase(c.clientname)} like {ucase(:pr_text0)}", 1},
        {klsfprDescription, 0, "{ucase(p.comment)} like {ucase(:pr_text0)}", 1},
        {klsfprUserdef, 3, "{ucase(p.userdefined3)} like {ucase(:pr_text0)}", 1},
        {klsfprUserdef, 0, nullptr, 0},
        {klsfprProjectnumber, 0, "p.projectnumber like :pr_text0 escape '!' or (pp.projectnumber like :pr_text1", 2},
        {klsfprProjectnameAndNumber, 0, "or (p.projectnumber like :pr_text2 escape '!') or (pp.projectnumber", 4},
    };
    for (const auto &c : cases) {
        TKLProjectsFilter f;
        f.FilterText = QStringLiteral("P-1");
        f.FilterSearchField = c.field;
        f.FilterUserField = c.userField;
        const TKLProjectsStatement st = KLBuildProjectsSQL(f, admin());
        EXPECT_EQ(st.params.size(), c.values) << int(c.field);
        if (c.part) {
            EXPECT_TRUE(st.sql.contains(QString::fromUtf8(c.part))) << int(c.field) << st.sql.toStdString();
        }
        if (c.values > 0) {
            // Numbers are bound without surrounding percent signs, so "P-1" does not find "P-10",
            // while text columns get "%P-1%". In the combined search the numbers come after the
            // names, which is why the last value is the bare one.
            EXPECT_EQ(st.params.back().second.toString(),
                      c.field == klsfprProjectnumber || c.field == klsfprProjectnameAndNumber ? QStringLiteral("P-1")
                                                                                               : QStringLiteral("%P-1%"));
        }
    }
}

TEST(ProjectsQuery, TheTypeFilterBindsItsKeysSkipsTheRestAndLetsTheFormerNoneTypeMatchTheEmptyKey)
{
    TKLProjectsFilter f;
    // The list is split at the semicolons into three parts. The middle one is no key and is left
    // out, and the two keys around it are still bound in their order.
    f.FilterProjectType_Nr = kTypeA + QStringLiteral(";' or 1=1 --;") + kFormerNone;
    const TKLProjectsStatement st = KLBuildProjectsSQL(f, admin());
    EXPECT_EQ(paramValues(st), (QStringList{kTypeA, kFormerNone}));
    EXPECT_TRUE(st.sql.contains(QStringLiteral("OR (p.projecttype_nr = :emptyguid)")));
    EXPECT_FALSE(st.sql.contains(QStringLiteral("1=1")));
    f.FilterProjectType_Nr = kTypeA;
    // The closing bracket is part of the searched text on purpose: the plain condition
    // "p.project_nr <> :emptyguid" remains in the statement, so the bare placeholder name would be
    // found with any type filter.
    EXPECT_FALSE(KLBuildProjectsSQL(f, admin()).sql.contains(QStringLiteral(":emptyguid)")));
    f.FilterProjectType_Nr = QStringLiteral("kein Typ");
    // A type filter without a single key adds no condition, so the full list is read. A master or
    // project key that is no key works the other way and reads nothing.
    EXPECT_EQ(conditionsOf(KLBuildProjectsSQL(f, admin()).sql).size(), 3);
}

TEST(ProjectsQuery, MastersAndTheKeyAreBoundAndAKeyThatIsNoGuidReadsNothing)
{
    TKLProjectsFilter f;
    f.MasterClient_Nr = kClient;
    // kTypeA serves here as the project key; any well-formed key would do.
    TKLProjectsStatement st = KLBuildProjectsSQL(f, admin(), kTypeA);
    EXPECT_TRUE(conditionsOf(st.sql).contains(QStringLiteral("p.client_nr = :pr_client1 or pp.client_nr = :pr_client2")));
    EXPECT_TRUE(conditionsOf(st.sql).contains(QStringLiteral("p.project_nr = :pr_key")));
    EXPECT_EQ(paramValues(st), (QStringList{kClient, kClient, kTypeA}));
    f.MasterClient_Nr = QStringLiteral("x' or '1'='1");
    st = KLBuildProjectsSQL(f, admin(), QStringLiteral("y' or '1'='1"));
    // One (1 = 0) stands for the client and one for the project key. Its brackets are the inner
    // pair, which conditionsOf leaves in place.
    EXPECT_EQ(conditionsOf(st.sql).count(QStringLiteral("(1 = 0)")), 2);
    EXPECT_FALSE(st.sql.contains(QStringLiteral("'1'")));
    EXPECT_TRUE(st.params.isEmpty());
}

TEST(ProjectsQuery, TheTimeUsedOrdersByARealShareOfTheEstimateAndNeedsAnEstimate)
{
    const struct {
        int databaseType;
        const char *type;
    } cases[] = {{kldbtSQLite, "double precision"}, {kldbtPostgreSQL, "double precision"},
                 {kldbtFirebird, "double precision"}, {kldbtMySQL, "double"}};
    for (const auto &c : cases) {
        TKLProjectsSession s = admin();
        s.databaseType = c.databaseType;
        TKLProjectsFilter f;
        f.GroupBy = klgbprProgress_target;
        // The cast keeps the fraction: 30 of 60 minutes gives -0.5 and 45 of 60 gives -0.75, where
        // a division of whole numbers would make both 0. Through the minus sign asc puts the
        // largest share first, here the 45 minutes.
        const QString share = QStringLiteral("-(cast(p.minutesneeded as %1)/p.minutesestimated)").arg(QString::fromUtf8(c.type));
        const TKLProjectsStatement st = KLBuildProjectsSQL(f, s);
        EXPECT_EQ(orderOf(st.sql), share + u',' + kClientDefault + QStringLiteral(" asc")) << c.databaseType;
        // Projects without an estimate are left out, which also keeps the division in the sort
        // order away from zero.
        EXPECT_EQ(conditionsOf(st.sql).count(QStringLiteral("p.minutesestimated > 0")), 1);
        // The same share now comes from the sort column. It stands alone, without the default
        // order behind it, and carries the direction itself.
        f.GroupBy = klgbprNone;
        f.SortColumn = vtcProgress_target;
        f.SortDescending = true;
        EXPECT_EQ(orderOf(KLBuildProjectsSQL(f, s).sql), share + QStringLiteral(" desc")) << c.databaseType;
    }
}

TEST(ProjectsQuery, TheSortOrderIsTheGroupThenTheSortColumn)
{
    // CD stands for kClientDefault. Column 5 under the state group and column 4 under the type
    // group expect the group alone, with no second column and no direction. With users shown,
    // p.project_nr follows the default order so that the user rows of one project stay together;
    // grouping by the user in charge does not add it. Without the user name cache the statement
    // sorts by last and first name ahead of the user key.
    const struct {
        TqvKLTreeProjectsGroupBy group;
        int sort;
        bool showUsers;
        bool cache;
        const char *order;
    } cases[] = {
        {klgbprNone, -1, false, true, "CD asc"},
        {klgbprNone, 0, false, true, "CD asc"},
        {klgbprNone, 3, false, true, "p.projectnumber asc"},
        {klgbprNone, 2, false, true, "{SUBSTRING(p.comment,1,80)} asc"},
        {klgbprNone, 28, false, true, "p.userdefined3 asc"},
        {klgbprNone, 8, false, false, "uic.lastname,uic.firstname,p.user_nr asc"},
        {klgbprStatus, 5, false, true, "p.state"},
        {klgbprProjecttype, 4, false, true, "pt.typename,p.projecttype_nr"},
        {klgbprPriority, 3, false, true, "p.priority,p.projectnumber asc"},
        {klgbprUserdef10, 0, false, true, "p.userdefined10,CD asc"},
        {klgbprStatus, 0, true, true, "p.state,CD,p.project_nr asc"},
        {klgbprNone, 0, true, false, "CD,p.project_nr,uas.lastname,uas.firstname,uas.user_nr asc"},
        {klgbprUserInCharge, 0, true, true, "p.user_nr,CD asc"},
    };
    for (const auto &c : cases) {
        TKLProjectsSession s = admin();
        s.useUsernameCache = c.cache;
        TKLProjectsFilter f;
        f.GroupBy = c.group;
        f.SortColumn = c.sort;
        if (c.showUsers)
            f.OptionsExt.include(klpoShowUsers);
        EXPECT_EQ(KLProjectsSQLSortOrder(f, s).trimmed(), QString::fromUtf8(c.order).replace(u"CD"_qs, kClientDefault))
            << int(c.group) << " " << c.sort;
    }
}

TEST(ProjectsQuery, TheAssignmentFormIsReadWhereAssignedUsersMatter)
{
    // Without project assignments the form is off, whatever else is set. With them, the
    // own-projects view turns it on, except for a single user who is not selecting a project.
    // Showing users or grouping by user turns it on even for a single user who sees all projects.
    // The last row shows that the display for assigning projects turns it off against all of
    // these.
    const struct {
        bool assignments, singleUser;
        TqvKLVisibilityMode mode;
        TqvKLDisplayMode display;
        bool showUsers;
        TqvKLTreeProjectsGroupBy group;
        bool form;
    } cases[] = {
        {false, false, klvmOwn, kldmprDefault, true, klgbprUser, false},
        {true, false, klvmAll, kldmprDefault, false, klgbprNone, false},
        {true, false, klvmOwn, kldmprDefault, false, klgbprNone, true},
        {true, true, klvmOwn, kldmprDefault, false, klgbprNone, false},
        {true, true, klvmOwn, kldmprSelectProject, false, klgbprNone, true},
        {true, true, klvmAll, kldmprDefault, true, klgbprNone, true},
        {true, true, klvmAll, kldmprDefault, false, klgbprUser, true},
        {true, false, klvmOwn, kldmprAssignProjects, true, klgbprUser, false},
    };
    for (const auto &c : cases) {
        TKLProjectsSession s = admin();
        s.useProjectAssignments = c.assignments;
        s.singleUser = c.singleUser;
        TKLProjectsFilter f;
        f.Visibilitymode = c.mode;
        f.Displaymode = c.display;
        f.GroupBy = c.group;
        if (c.showUsers)
            f.OptionsExt.include(klpoShowUsers);
        // c is a reference into the array, so the pointer difference is the index of the row and
        // names the failing case.
        EXPECT_EQ(KLProjectsAssignmentForm(f, s), c.form) << (&c - cases);
    }
}

TEST(ProjectsQuery, TheAssignmentFormReadsTheUsersOwnAssignmentsUnlessAllUsersAreShown)
{
    TKLProjectsSession s = plainUser();
    s.useProjectAssignments = true;
    // Without the right to all projects the own view is limited twice: the join takes the user's
    // assignments, and a condition with its own placeholder admits the projects assigned to him
    // and not cancelled.
    s.allProjects = false;
    TKLProjectsFilter f;
    f.Visibilitymode = klvmOwn;
    TKLProjectsStatement st = KLBuildProjectsSQL(f, s);
    ASSERT_TRUE(st.assignmentForm);
    EXPECT_TRUE(st.sql.contains(QStringLiteral("and up.user_nr = :pr_upuser")));
    EXPECT_TRUE(st.sql.contains(QStringLiteral("userprojects up")));
    EXPECT_EQ(st.params.first().second.toString(), kUser);
    EXPECT_TRUE(conditionsOf(st.sql).contains(
        QStringLiteral("p.project_nr in (select project_nr from userprojects where user_nr = :pr_ownuser and storniert is null)")));
    // Showing the projects of all users removes the user from the join, so :pr_upuser must vanish
    // from the text together with its condition.
    f.OptionsExt.include(klpoShowProjectsOfAllusers);
    st = KLBuildProjectsSQL(f, s);
    EXPECT_FALSE(st.sql.contains(QStringLiteral(":pr_upuser")));
}

TEST(ProjectsQuery, ShowingOnlyCancelledProjectsClearsTheMasterUserAndReadsTheCancelled)
{
    TKLProjectsSession s = admin();
    s.useProjectAssignments = true;
    TKLProjectsFilter f;
    f.MasterUser_Nr = kUser;
    // First the counterpart: the master user alone does bring in the assignments table. Without
    // this check its absence further down would prove nothing.
    EXPECT_TRUE(KLBuildProjectsSQL(f, s).sql.contains(QStringLiteral(",userprojects up")));
    f.OptionsExt.include(klpoShowStornierteProjectsOnly);
    const TKLProjectsStatement st = KLBuildProjectsSQL(f, s);
    EXPECT_FALSE(st.sql.contains(QStringLiteral("userprojects")));
    EXPECT_TRUE(conditionsOf(st.sql).contains(QStringLiteral("p.storniert is not null")));
    // The builder also accepts a temporary filter, so it leaves the caller's f as it is.
    // KLPrepareProjectsFilter makes the change in the filter itself, which is what a caller needs
    // who goes on using it.
    KLPrepareProjectsFilter(f);
    EXPECT_TRUE(f.MasterUser_Nr.isEmpty());
}

TEST(ProjectsQuery, TimeEntriesSinceCountFromTheirFirstDay)
{
    // A Sunday tells where the week begins: counted from Monday, this week starts on 25 March and
    // last week on 18 March, while a week from Sunday would start on the 31st itself. Day 0 means
    // no limit by day, as for klftsAll and klftsUserdefined.
    const TDateTime today = EncodeDate(2024, 3, 31);  // a Sunday
    const struct {
        TqvKLFilterLastTimestampAfter filter;
        TDateTime day;
    } cases[] = {
        {klftsAll, 0},
        {klftsToday, EncodeDate(2024, 3, 31)},
        {klftsYesterday, EncodeDate(2024, 3, 30)},
        {klftsThisWeek, EncodeDate(2024, 3, 25)},
        {klftsLastWeek, EncodeDate(2024, 3, 18)},
        {klftsThisMonth, EncodeDate(2024, 3, 1)},
        {klftsLastMonth, EncodeDate(2024, 2, 29)},
        {klftsThisYear, EncodeDate(2024, 1, 1)},
        {klftsLastYear, EncodeDate(2023, 1, 1)},
        {klftsUserdefined, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLProjectsLastTimestampDay(c.filter, today).days(), c.day.days()) << int(c.filter);
    TKLProjectsFilter f;
    f.FilterLastTimestampAfter = klftsThisWeek;
    f.MasterUser_Nr = kUser;
    const TKLProjectsStatement st = KLBuildProjectsSQL(f, admin());
    EXPECT_TRUE(st.sql.contains(QStringLiteral("fromtime >= :pr_since_from and storniert is null and user_nr = :pr_since_user")));
    // The day is the first value bound, ahead of the user of the same sub-select. For Sunday 31
    // March it is Monday the 25th.
    EXPECT_EQ(st.params.first().second.toDate(), QDate(2024, 3, 25));
}

} // namespace
} // namespace kl::test
