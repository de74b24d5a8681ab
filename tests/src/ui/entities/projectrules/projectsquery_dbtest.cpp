// The project list's statement run on every test server (the database of
// projects_testdb.h): the plain list, states, archive, types, security
// levels, the searched words taken literally, the order by the time used,
// the limit, time entries since a day and the one project of a key.

#include "projects_testdb.h"

namespace kl::test {
namespace {

using ProjectsQueryDb = ProjectsDbTest;

// keysOf returns the keys in the order they were read, so comparing the lists checks both which
// projects are read and how they are sorted.
TEST_F(ProjectsQueryDb, APlainListReadsTheLiveProjectsByClientMainProjectAndName)
{
    EXPECT_EQ(keysOf(TKLProjectsFilter(), administrator()),
              (QStringList{kAlphaBau, kAlphaCo, kONeil, kBeta, kGeheim}));
    // a user who is not built in sees only the projects of his level
    EXPECT_EQ(keysOf(TKLProjectsFilter(), anna()), (QStringList{kAlphaBau, kAlphaCo, kONeil, kBeta}));
}

TEST_F(ProjectsQueryDb, AMainProjectIsReadBeforeItsSubprojectsWhateverTheirNamesAndTheDirection)
{
    // the subproject's name sorts before its main project's, its place too
    exec(QStringLiteral("update projects set projectname = 'Aaa Teil', subprojectorder = 0 where project_nr = ?"),
         {kAlphaCo});
    for (const bool descending : {false, true}) {
        TKLProjectsFilter filter;
        filter.SortColumn = 0;
        filter.SortDescending = descending;
        const QStringList keys = keysOf(filter, administrator());
        // Needed before the positions are compared: indexOf gives -1 for a missing key, so a
        // missing main project would pass the comparison below unnoticed.
        ASSERT_TRUE(keys.contains(kAlphaBau) && keys.contains(kAlphaCo)) << descending;
        EXPECT_LT(keys.indexOf(kAlphaBau), keys.indexOf(kAlphaCo)) << descending;
    }
}

TEST_F(ProjectsQueryDb, StatesPrioritiesAndTheArchiveNarrowTheList)
{
    // Several states widen the result, as do several priorities, while the two sets narrow each
    // other. An empty set sets no condition: the last row reads by priority alone.
    const struct {
        QList<quint8> states;
        QList<TKLPriority> priorities;
        QStringList read;
    } cases[] = {
        {{klpsFilterArchived}, {}, {kArchiv}},
        {{klpsActive, klpsCancelled}, {}, {kAlphaBau, kAlphaCo}},
        {{104}, {}, {kONeil}},
        {{klpsBilled}, {}, {kBeta}},
        {{klpsFilterAll}, {klpriASAP, klpriHighest}, {kAlphaBau, kONeil}},
        {{}, {klpriLowest}, {kBeta}},
    };
    for (const auto &c : cases) {
        // A new filter for each row, since include only adds and the previous row's states would
        // otherwise remain.
        TKLProjectsFilter f;
        for (quint8 s : c.states)
            f.FilterStatus.include(s);
        for (TKLPriority p : c.priorities)
            f.FilterPriority.include(p);
        EXPECT_EQ(keysOf(f, anna()), c.read) << c.states.size();
    }
}

TEST_F(ProjectsQueryDb, TheFormerNoneTypeAlsoReadsTheProjectsOfTheEmptyKey)
{
    TKLProjectsFilter f;
    f.FilterProjectType_Nr = kPrFormerNone;
    EXPECT_EQ(keysOf(f, anna()), (QStringList{kONeil}));
    // The key of one type is followed by a semicolon and text with SQL in it. That tail must
    // neither match a type nor change the statement, so exactly the one project is read.
    f.FilterProjectType_Nr = kPrTypeB + QStringLiteral(";') or 1=1 --");
    EXPECT_EQ(keysOf(f, anna()), (QStringList{kBeta}));
}

TEST_F(ProjectsQueryDb, SearchedWordsMatchLiterallyAndUndNeedsBoth)
{
    // "bau UND co" needs both words and reads one project, while "bau ODER neil" takes either and
    // reads three. The star stands for any text between "al" and "co". Quotes and braces have no
    // such role: "{x}" finds the project and "{{x}}" does not.
    const struct {
        QString typed;
        QStringList read;
    } cases[] = {
        {QStringLiteral("bau UND co"), {kAlphaCo}},
        {QStringLiteral("bau ODER neil"), {kAlphaBau, kAlphaCo, kONeil}},
        {QStringLiteral("O'Neil"), {kONeil}},
        {QStringLiteral("{x}"), {kONeil}},
        {QStringLiteral("{{x}}"), {}},
        {QStringLiteral("al*co"), {kAlphaCo}},
        {QStringLiteral("' or '1'='1"), {}},
        {QStringLiteral("');delete from projects;--"), {}},
    };
    for (const auto &c : cases) {
        TKLProjectsFilter f;
        f.FilterText = c.typed;
        EXPECT_EQ(keysOf(f, anna()), c.read) << c.typed.toStdString();
    }
    // A list may also be empty because its statement failed. No message was raised, so the
    // searches without a result really ran and found nothing.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    // Searching by number uses another field with the same kind of text. It also reads projects
    // after the typed delete, which shows that it was handled as a search text.
    TKLProjectsFilter number;
    number.FilterSearchField = klsfprProjectnumber;
    number.FilterText = QStringLiteral("P-1");
    EXPECT_EQ(keysOf(number, anna()), (QStringList{kAlphaBau, kAlphaCo}));
}

TEST_F(ProjectsQueryDb, AMixedSearchShowsItsNoticeAndReadsWithoutTheSearch)
{
    TKLProjectsFilter f;
    f.FilterText = QStringLiteral("a UND b ODER c");
    // The search is dropped as a whole, not cut down to one of its parts: this is the same list
    // the user reads without a filter.
    EXPECT_EQ(keysOf(f, anna()), (QStringList{kAlphaBau, kAlphaCo, kONeil, kBeta}));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie können nur entweder mit \"UND\" oder mit \"ODER\" suchen. Eine gemischte Suche ist "
                             "nicht möglich."));
}

TEST_F(ProjectsQueryDb, GroupedOrSortedByTimeUsedTheShareOrdersInRealNumbersAndNeedsAnEstimate)
{
    TKLProjectsFilter f;
    f.GroupBy = klgbprProgress_target;
    // kBeta is in this user's plain list but missing here, as a share of the time cannot be formed
    // without an estimate. The others come in rising order of their share.
    EXPECT_EQ(keysOf(f, anna()), (QStringList{kONeil, kAlphaCo, kAlphaBau}));
    f.GroupBy = klgbprNone;
    f.SortColumn = vtcProgress_target;
    // Ascending is set explicitly so that sorting by the column must give the same list as
    // grouping by the share.
    f.SortDescending = false;
    EXPECT_EQ(keysOf(f, anna()), (QStringList{kONeil, kAlphaCo, kAlphaBau}));
}

TEST_F(ProjectsQueryDb, ALimitReadsThatManyRows)
{
    TKLProjectsFilter f;
    f.LimitRecordCount = 2;
    // Only the number is checked, not which two projects they are.
    EXPECT_EQ(keysOf(f, anna()).size(), 2);
}

TEST_F(ProjectsQueryDb, TimeEntriesSinceADayReadTheProjectsBookedSince)
{
    TKLProjectsFilter f;
    f.FilterLastTimestampAfter = klftsThisMonth;
    EXPECT_EQ(keysOf(f, anna()), (QStringList{kAlphaBau}));
    f.FilterLastTimestampAfter = klftsToday;
    EXPECT_TRUE(keysOf(f, anna()).isEmpty());
    f.FilterLastTimestampAfter = klftsUserdefined;
    // The first and the last day are the same, so the range includes both ends: entries of 12
    // March are found by a range of that one day.
    f.FilterLastTimestampAfterDateFrom = EncodeDate(2024, 3, 12);
    f.FilterLastTimestampAfterDateTill = EncodeDate(2024, 3, 12);
    EXPECT_EQ(keysOf(f, anna()), (QStringList{kAlphaBau}));
    // Switches the period off again, so that the date set on the next line is the condition under
    // test.
    f.FilterLastTimestampAfter = klftsAll;
    f.FilterDateNoTimestampAfter = EncodeDate(2024, 3, 13);
    EXPECT_EQ(keysOf(f, anna()), (QStringList{kAlphaBau}));
}

TEST_F(ProjectsQueryDb, AKeyReadsThatProjectOnlyWhileTheOtherConditionsHold)
{
    EXPECT_EQ(keysOf(TKLProjectsFilter(), anna(), kBeta), (QStringList{kBeta}));
    // The key exists, but its project lies above this user's level. Asking for a project by its
    // key does not get round the other conditions.
    EXPECT_TRUE(keysOf(TKLProjectsFilter(), anna(), kGeheim).isEmpty());
    // The key is compared as a value, so text that looks like a condition is just a key no project
    // has.
    EXPECT_TRUE(keysOf(TKLProjectsFilter(), anna(), QStringLiteral("' or 1=1 --")).isEmpty());
    TKLProjectsFilter client;
    client.MasterClient_Nr = kPrZeta;
    EXPECT_EQ(keysOf(client, administrator()), (QStringList{kBeta, kGeheim}));
    // under a master client a key reads its project only while it is that client's
    TKLProjectsFilter bau;
    bau.MasterClient_Nr = kPrBau;
    EXPECT_EQ(keysOf(bau, anna(), kONeil), (QStringList{kONeil}));
    EXPECT_TRUE(keysOf(bau, anna(), kBeta).isEmpty());
    TKLProjectsFilter parent;
    parent.MasterParentProject_Nr = kAlphaBau;
    parent.OptionsExt.include(klpoShowArchivedProjects);
    // The main project is read together with its subproject, and it comes first.
    EXPECT_EQ(keysOf(parent, anna()), (QStringList{kAlphaBau, kAlphaCo}));
}

TEST_F(ProjectsQueryDb, CancelledProjectsAreReadOnlyWhenAskedFor)
{
    TKLProjectsFilter f;
    f.OptionsExt.include(klpoShowStornierteProjectsOnly);
    // This project is in neither of the plain lists, and here it is the only one: the option
    // replaces the live projects and does not add to them.
    EXPECT_EQ(keysOf(f, anna()), (QStringList{kGeloescht}));
    TKLProjectsSession withoutCache = anna();
    // Without the cache of user names the statement has to get the names in another way. That must
    // not change which projects are read.
    withoutCache.useUsernameCache = false;
    EXPECT_EQ(keysOf(f, withoutCache), (QStringList{kGeloescht}));
}

TEST_F(ProjectsQueryDb, WithProjectAssignmentsAPlainUserReadsOneRowPerAssignmentOfHisOwn)
{
    TKLProjectsSession s = anna();
    s.useProjectAssignments = true;
    s.allProjects = false;
    TKLProjectsFilter f;
    f.Visibilitymode = klvmOwn;
    // Asserted first because the keys alone do not show which form was used; the check below is
    // meant for the form that reads assignments.
    ASSERT_TRUE(KLBuildProjectsSQL(f, s).assignmentForm);
    EXPECT_EQ(keysOf(f, s), (QStringList{kAlphaBau, kBeta}));
    // the master user's assigned projects, one row per project
    TKLProjectsFilter master;
    master.MasterUser_Nr = kPrAnna;
    // This session keeps the project rights that anna() gives and narrows by the master user
    // instead. Both ways lead to the same two projects, each read once.
    TKLProjectsSession all = anna();
    all.useProjectAssignments = true;
    EXPECT_EQ(keysOf(master, all), (QStringList{kAlphaBau, kBeta}));
}

// Each form of the statement, with every join, visibility and workgroup
// condition, every grouping and every sort column, is a statement the server runs.
TEST_F(ProjectsQueryDb, EveryFormOfTheStatementRunsOnTheServer)
{
    QList<std::pair<TKLProjectsFilter, TKLProjectsSession>> variants;
    // Applies the change at once to a fresh filter and session and stores copies. The lambdas may
    // therefore capture loop variables by reference, as none of them is called later.
    const auto add = [&](const std::function<void(TKLProjectsFilter &, TKLProjectsSession &)> &change) {
        TKLProjectsFilter f;
        TKLProjectsSession s = anna();
        change(f, s);
        variants.append({f, s});
    };
    // Shared by several variants: it switches on the settings and shows the columns that bring
    // further tables into the statement.
    const auto everyJoin = [](TKLProjectsFilter &f, TKLProjectsSession &s) {
        s.useUsernameCache = false;
        s.viewContacts = s.viewWorkgroups = s.workgroupModeActive = s.pricetablesActive = true;
        s.workgroupMode = klwmMultiWorkgroup;
        f.VisibleColumns = {vtcInCharge, vtcContactname, vtcMainworkgroup};
    };
    add([&](TKLProjectsFilter &f, TKLProjectsSession &s) {
        everyJoin(f, s);
        s.useProjectAssignments = true;
        f.OptionsExt.include(klpoShowUsers);
        f.GroupBy = klgbprUser;
    });
    add([&](TKLProjectsFilter &f, TKLProjectsSession &s) {
        everyJoin(f, s);
        f.OptionsExt.include(klpoShowStornierteProjectsOnly);
    });
    add([&](TKLProjectsFilter &f, TKLProjectsSession &s) {
        s.useProjectAssignments = s.pricetablesActive = true;
        f.MasterUser_Nr = kPrAnna;
    });
    const QString workgroup = QStringLiteral("{7F000000-0000-4000-8000-000000000001}");
    // Four visibility modes with two workgroup modes each give eight variants. All of the
    // session's partial rights are on and allProjects is off, so that the mode has something to
    // restrict.
    for (TqvKLVisibilityMode mode : {klvmOwn, klvmWorkgroup, klvmInChargeOfWorkgroup, klvmInChargeOfProject}) {
        for (TKLWorkgroupMode wgMode : {klwmMultiWorkgroup, klwmSingleworkgroup}) {
            add([&](TKLProjectsFilter &f, TKLProjectsSession &s) {
                s.workgroupModeActive = true;
                s.workgroupMode = wgMode;
                s.workgroupProjects = s.workgroupLeader = s.inChargeProjects = s.useProjectAssignments = true;
                s.allProjects = false;
                s.userWorkgroup_Nr = workgroup;
                f.Visibilitymode = mode;
                f.MasterWorkgroup_Nr = workgroup;
            });
        }
    }
    add([](TKLProjectsFilter &f, TKLProjectsSession &) {
        f.FilterDateNoTimestampAfter = EncodeDate(2024, 3, 1);
        f.MasterUser_Nr = kPrAnna;
        f.OptionsExt.include(klpoShowActiveClientsOnly);
        f.OptionsExt.include(klpoMainprojectsOnly);
        f.FilterAccountMode = klfamInternalOnlyAndInternalExternal;
    });
    for (TqvKLTreeProjectsSearchfield field : {klsfprClientname, klsfprDescription, klsfprUserdef, klsfprProjectnumber,
                                               klsfprProjectnameAndNumber}) {
        add([field](TKLProjectsFilter &f, TKLProjectsSession &) {
            f.FilterText = QStringLiteral("a*");
            f.FilterSearchField = field;
            f.FilterUserField = 2;
        });
    }
    // Counts through the enumeration, so a grouping added later is tried without a change here.
    // Each one runs with and without the name cache.
    for (int g = 0; g < EnumCount<TqvKLTreeProjectsGroupBy>; ++g)
        for (bool cache : {true, false})
            add([&](TKLProjectsFilter &f, TKLProjectsSession &s) {
                everyJoin(f, s);
                s.useUsernameCache = cache;
                s.useProjectAssignments = true;
                f.GroupBy = TqvKLTreeProjectsGroupBy(g);
            });
    // Starts at -1, which lies before the first column. The direction follows the number: even
    // columns run descending, odd ones ascending, and -1 ascending too, since -1 % 2 is -1.
    for (int column = -1; column < KLProjectsHeaderColumnCount; ++column)
        add([&](TKLProjectsFilter &f, TKLProjectsSession &s) {
            everyJoin(f, s);
            f.SortColumn = column;
            f.SortDescending = column % 2 == 0;
        });
    // Only the running is checked, not the rows that come back. A failing statement is printed in
    // full, as the variants have no names.
    for (const auto &[f, s] : variants) {
        const TKLProjectsStatement st = KLBuildProjectsSQL(f, s);
        EXPECT_NO_THROW(KLDBOpenSQLParams(st.sql, st.params, false, main)) << st.sql.toStdString();
    }
    // Also catches a problem that was reported as a message instead of being thrown.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

} // namespace
} // namespace kl::test
