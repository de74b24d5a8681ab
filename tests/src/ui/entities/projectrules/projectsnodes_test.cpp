// The nodes of the project list built from rows without a database: one
// node per project and one user node per assignment row, the group nodes
// and their captions (the time-used groups as a table), the placement below
// clients and main projects, the sums and the footer, and the notice after
// a slow read.

#include "kl_qstringprint.h"
#include "projectsnodes.h"

#include <gtest/gtest.h>

namespace kl::test::projectsnodes {
namespace {

const QString kUser = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
const QString kOther = QStringLiteral("{7D000000-0000-4000-8000-000000000002}");
const QString kClientA = QStringLiteral("{7C000000-0000-4000-8000-00000000000A}");
const QString kNoClient = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
// Pads the number in decimal to twelve places, so project(2) ends in 000000000002. Assignment keys
// differ in the first block, so project 1 and assignment 1 never share a key.
QString project(int n) { return QStringLiteral("{78000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
QString assignment(int n) { return QStringLiteral("{7E000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// A row whose parent is its own number is a project at the top, as in row(1, 1, ...), while row(2,
// 1, ...) is a subproject of project 1. Time booking and a billing mode are set so that the row
// counts in the sums; tests of the sums switch one of them off.
TKLProjectRow row(int n, int parent, const QString &client, const QString &name)
{
    TKLProjectRow r;
    r.project_nr = project(n);
    r.parent_project_nr = project(parent);
    r.client_nr = client;
    r.clientname = client == kClientA ? QStringLiteral("Kunde A") : QString();
    r.projectname = name;
    r.timeaccount = true;
    r.accountmode = 2;
    return r;
}

// Takes the row by value, so one project row can be the base for several assignments without being
// changed. The has_ flags are set together with their values.
TKLProjectRow withAssignment(TKLProjectRow r, int n, const QString &user, int minutes)
{
    r.has_assigneduser_nr = true;
    r.assigneduser_nr = user;
    r.userproject_nr = assignment(n);
    r.has_minutesneededuser = true;
    r.minutesneededuser = minutes;
    return r;
}

TKLProjectsNodeEnv env()
{
    TKLProjectsNodeEnv e;
    e.userNr = kUser;
    e.useProjectAssignments = true;
    // The lookup knows two users. Any other key gets exists = false, although name and active are
    // still filled in. It uses only constants of this namespace, so it stays valid after env() has
    // returned.
    e.user = [](const QString &nr) {
        TKLProjectsUserFacts f;
        f.exists = nr == kUser || nr == kOther;
        f.name = nr == kUser ? QStringLiteral("Anna Albers") : QStringLiteral("Otto Ober");
        f.active = true;
        return f;
    };
    return e;
}

// Dereferences the record without a check, so the node must exist and carry one. The reference
// points into the tree and must not be used after store.clear() or after the node has been
// removed.
const TProjectRec &rec(const TVirtualNode *node)
{
    return *KLProjectRec(node);
}

// Each test gets its own tree, filter, environment and counts. Tests change filter and e before
// they call build, because the rows are placed by those settings while they are added.
class ProjectsNodes : public ::testing::Test {
protected:
    // a new list's options less the footer, which the footer's tests switch on
    ProjectsNodes() { filter.OptionsExt.exclude(klpoShowFooter); }
    // Builds the rows as one read with the footer and the sums.
    void build(const std::vector<TKLProjectRow> &rows)
    {
        // The builder lives for one call, but the tree and the counts it works on belong to the
        // fixture. A test that builds twice has to clear the store and reset the counts in
        // between.
        TKLProjectNodeBuilder builder(store, filter, e, counts);
        for (const TKLProjectRow &r : rows)
            builder.AddItem(r);
        // The footer is added after all rows, so it is the last child of the root, and before the
        // sums are calculated, so that they can be filled into it. A tree without nodes gets none.
        if (!store.root()->children.empty() && filter.has(klpoShowFooter))
            store.add(nullptr, KLProjectsFooterRec());
        KLRecalcProjectsFooterTotal(store.root(), filter, e);
    }
    // at() throws on a wrong index instead of reading past the end. The pointer is only borrowed,
    // as the tree owns its nodes.
    PVirtualNode root(int i) { return store.root()->children.at(size_t(i)).get(); }
    PVirtualNode child(PVirtualNode n, int i) { return n->children.at(size_t(i)).get(); }
    // Walks the whole tree from the root, so it finds a project below a client, a group or a main
    // project alike. Nodes that are not at project level are skipped, and the result is null if no
    // project has the key.
    PVirtualNode findProject(int n)
    {
        for (PVirtualNode x = KLNextProjectNode(store.root(), store.root()); x; x = KLNextProjectNode(store.root(), x))
            if (KLIsProjectLevel(rec(x).Nodetype) && rec(x).project_nr == project(n))
                return x;
        return nullptr;
    }

    TKLProjectNodeTree store;
    TKLProjectsFilter filter;
    TKLProjectsNodeEnv e = env();
    TKLProjectsReadCounts counts;
};

TEST_F(ProjectsNodes, TimeUsedGroupsRoundUpToTensAndAreCaptionedWithThePercentage)
{
    // The share is rounded up to the next ten: 45 of 100 gives "50", an exact 40 stays "40", and
    // 101 of 100 gives "110", so the groups do not end at 100.
    const struct {
        int needed, estimated;
        QString key;
    } cases[] = {{45, 100, QStringLiteral("50")}, {40, 100, QStringLiteral("40")}, {0, 100, QStringLiteral("0")},
                 {101, 100, QStringLiteral("110")}};
    for (const auto &c : cases) {
        TKLProjectRow r = row(1, 1, kClientA, QStringLiteral("P"));
        r.minutesneeded = c.needed;
        r.minutesestimated = c.estimated;
        // The key is calculated from the row alone, without a tree. The build below then checks
        // that the group node carries this key and the caption made from it.
        EXPECT_EQ(KLProjectsGroupKey(r, klgbprProgress_target, e), c.key) << c.needed;
    }
    filter.GroupBy = klgbprProgress_target;
    TKLProjectRow r = row(1, 1, kClientA, QStringLiteral("P"));
    r.minutesneeded = 45;
    r.minutesestimated = 100;
    build({r});
    ASSERT_EQ(store.root()->childCount(), 1);
    EXPECT_EQ(rec(root(0)).Nodetype, ntMasterGroup);
    EXPECT_EQ(rec(root(0)).groupbytext, QStringLiteral("Zeitverbr.: 50%"));
    EXPECT_EQ(rec(root(0)).groupby, QStringLiteral("50"));
    EXPECT_EQ(rec(root(0)).nodecolor, 0x008000);
}

TEST_F(ProjectsNodes, AProjectWithoutClientIsNeverPlacedBelowAClientNode)
{
    filter.GroupBy = klgbprStatus;
    build({row(1, 1, kClientA, QStringLiteral("Mit Kunde")), row(2, 2, kNoClient, QStringLiteral("Ohne Kunde"))});
    // Both rows have the same status, so there is one group. Inside it the first project sits
    // below its client, and the second hangs directly from the group as the client's sibling.
    ASSERT_EQ(store.root()->childCount(), 1);
    PVirtualNode group = root(0);
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(rec(child(group, 0)).Nodetype, ntClient);
    EXPECT_EQ(rec(child(child(group, 0), 0)).projectname, QStringLiteral("Mit Kunde"));
    EXPECT_EQ(rec(child(group, 1)).projectname, QStringLiteral("Ohne Kunde"));
    // without grouping the project goes to the root
    store.clear();
    filter.GroupBy = klgbprNone;
    // The counts belong to the fixture and still hold the first build's numbers. Without the
    // reset, the client count checked below would not describe this build alone.
    counts = TKLProjectsReadCounts();
    build({row(1, 1, kClientA, QStringLiteral("Mit Kunde")), row(2, 2, kNoClient, QStringLiteral("Ohne Kunde"))});
    ASSERT_EQ(store.root()->childCount(), 2);
    EXPECT_EQ(rec(root(1)).Nodetype, ntProject);
    // Two projects but one client: the row without a client creates no client node and is not
    // counted as one.
    EXPECT_EQ(counts.TotalClientCount, 1);
}

TEST_F(ProjectsNodes, ASubprojectWithoutItsMainProjectHasNoParentAndNamesBoth)
{
    // The row names project 9 as its parent, but no such row is read. The main project's name is
    // therefore taken from the row itself and put before the subproject's own name.
    TKLProjectRow sub = row(2, 9, kClientA, QStringLiteral("Teil"));
    sub.mainprojectname = QStringLiteral("Haupt");
    build({sub});
    PVirtualNode node = findProject(2);
    ASSERT_TRUE(node);
    EXPECT_TRUE(rec(node).noParent);
    EXPECT_EQ(rec(node).projectname, QStringLiteral("Haupt » Teil"));
    // The joined name is only for display; the subproject's own name is kept beside it unchanged.
    EXPECT_EQ(rec(node).projectnameoriginal, QStringLiteral("Teil"));
    EXPECT_EQ(rec(node->parent).Nodetype, ntClient);
}

TEST_F(ProjectsNodes, ASubprojectFollowingItsMainProjectIsPlacedBelowItUnlessGrouped)
{
    // The main project's row comes first in the list given to build, so its node is already there
    // when the subproject is added and can be placed below it.
    TKLProjectRow main = row(1, 1, kClientA, QStringLiteral("Haupt"));
    main.minutesestimated = 100;
    TKLProjectRow sub = row(2, 1, kClientA, QStringLiteral("Teil"));
    sub.minutesestimated = 50;
    sub.subprojectorder = 3;
    build({main, sub});
    PVirtualNode m = findProject(1);
    ASSERT_TRUE(m);
    EXPECT_EQ(rec(m).Nodetype, ntMainProject);
    ASSERT_EQ(m->childCount(), 1);
    EXPECT_EQ(rec(child(m, 0)).project_nr, project(2));
    EXPECT_FALSE(rec(child(m, 0)).noParent);
    // The total includes the subproject: two projects, of which one is a subproject and one a
    // parent.
    EXPECT_EQ(counts.TotalProjectCount, 2);
    EXPECT_EQ(counts.TotalSubProjectCount, 1);
    EXPECT_EQ(counts.TotalParentProjectCount, 1);

    store.clear();
    counts = TKLProjectsReadCounts();
    filter.GroupBy = klgbprStatus;
    build({main, sub});
    // The node has to be looked up again, because the earlier pointer belonged to the tree that
    // was cleared.
    m = findProject(1);
    ASSERT_TRUE(m);
    EXPECT_EQ(rec(m).Nodetype, ntMainProject);
    // Grouping separates the two: the main project keeps its type but has no children, and the
    // subproject hangs straight from the group node.
    EXPECT_EQ(m->childCount(), 0);
    EXPECT_EQ(rec(findProject(2)->parent).Nodetype, ntMasterGroup);
    // the main project collected the subproject's estimate
    EXPECT_EQ(rec(m).MinutesEstimatedTeam, 150);
}

TEST_F(ProjectsNodes, EveryAssignmentRowBecomesOneUserNodeAndADuplicateIsMarkedAndOfferedForCleanUp)
{
    filter.OptionsExt.include(klpoShowUsers);
    int asked = 0;
    int cleaned = 0;
    // The callbacks hold references to this test's local counters, which is fine because they are
    // called only during the build below. Returning true stands for the user's consent, and the
    // clean-up has to follow from it.
    e.askCleanDuplicates = [&asked](const QString &user, const QString &caption) {
        ++asked;
        EXPECT_EQ(user, QStringLiteral("Otto Ober"));
        EXPECT_EQ(caption, QStringLiteral("P"));
        return true;
    };
    e.cleanDuplicates = [&cleaned] { ++cleaned; };
    const TKLProjectRow p = row(1, 1, kClientA, QStringLiteral("P"));
    // Three rows of the same project, the last two for the same user. The helper copies p each
    // time, so only the assignment, the user and the minutes differ.
    build({withAssignment(p, 1, kUser, 30), withAssignment(p, 2, kOther, 20), withAssignment(p, 3, kOther, 10)});
    PVirtualNode node = findProject(1);
    ASSERT_TRUE(node);
    ASSERT_EQ(node->childCount(), 3);
    // Repeated rows of a project add user nodes but do not count the project again.
    EXPECT_EQ(counts.TotalProjectCount, 1);
    EXPECT_EQ(counts.TotalUserCount, 3);
    EXPECT_EQ(rec(child(node, 0)).nodecolor, 0);
    // Both nodes of the pair are marked, not just the one that came second, while the single
    // assignment before them keeps colour 0.
    EXPECT_EQ(rec(child(node, 1)).nodecolor, 0x0000FF);
    EXPECT_EQ(rec(child(node, 2)).nodecolor, 0x0000FF);
    // The pair leads to one question and one clean-up, not to one for each of its rows.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(cleaned, 1);
    // the project sums its users' minutes and takes the signed-in user's own
    EXPECT_EQ(rec(node).MinutesNeededTeam, 60);
    // The team sum is 30 + 20 + 10 = 60, duplicate included. The user's own 30 come from the row
    // whose user equals userNr in the environment.
    EXPECT_EQ(rec(node).minutesneededuser, 30);
    EXPECT_EQ(rec(child(node, 1)).username, QStringLiteral("Otto Ober"));
}

TEST_F(ProjectsNodes, AUserNodeShowsInChargeInactiveAndRemovedAssignmentsTheLaterRuleWinning)
{
    filter.OptionsExt.include(klpoShowUsers);
    TKLProjectRow p = row(1, 1, kClientA, QStringLiteral("P"));
    // Set on the project row before the assignments are derived, so all three rows carry it. It
    // affects only the node whose user is the one in charge.
    p.incharge_nr = kUser;
    TKLProjectRow removed = withAssignment(p, 2, kOther, 5);
    removed.has_storniertuser = true;
    removed.storniertuser = 45000;
    // The same removal, but without any minutes. The two rows differ in assignment and minutes
    // only, which shows that the booked time decides whether a removed user is still listed.
    TKLProjectRow removedUnused = withAssignment(p, 3, kOther, 0);
    removedUnused.has_storniertuser = true;
    removedUnused.storniertuser = 45000;
    build({withAssignment(p, 1, kUser, 30), removed, removedUnused});
    PVirtualNode node = findProject(1);
    // Three rows give two nodes: the removed assignment with 5 minutes stays and the one with 0 is
    // left out.
    ASSERT_EQ(node->childCount(), 2);
    EXPECT_EQ(rec(child(node, 0)).nodeimageindex, 82);
    EXPECT_EQ(rec(child(node, 0)).nodecomment, QStringLiteral("Verantwortlicher"));
    EXPECT_EQ(rec(child(node, 1)).nodeimageindex, 54);
    EXPECT_EQ(rec(child(node, 1)).nodecomment, QStringLiteral("!! Dieser Mitarbeiter wurde aus dem Projekt entfernt !!"));
}

TEST_F(ProjectsNodes, TheFooterSumsOnlyProjectsWithTimeBookingAndABillingMode)
{
    filter.OptionsExt.include(klpoShowFooter);
    // The three projects use different magnitudes, so a wrongly included one can be told from the
    // sum: 1100 would mean B was added and 10100 would mean C was.
    TKLProjectRow a = row(1, 1, kClientA, QStringLiteral("A"));
    a.minutesneeded = 100;
    a.minutesestimated = 200;
    TKLProjectRow noMode = row(2, 2, kClientA, QStringLiteral("B"));
    noMode.minutesneeded = 1000;
    noMode.accountmode = 0;
    TKLProjectRow noBooking = row(3, 3, kClientA, QStringLiteral("C"));
    noBooking.minutesneeded = 10000;
    noBooking.timeaccount = false;
    build({a, noMode, noBooking});
    // All three projects share one client, so the root holds that client and the footer after it.
    ASSERT_EQ(store.root()->childCount(), 2);
    const TProjectRec &footer = rec(root(1));
    EXPECT_EQ(footer.Nodetype, ntProjectTotal);
    EXPECT_EQ(footer.MinutesNeededTeam, 100);
    EXPECT_EQ(footer.MinutesEstimatedTeam, 200);
    // The time left is 200 estimated less 100 needed. The client's share further down comes from
    // the same numbers: 100 of 200 is 50 percent.
    EXPECT_EQ(footer.MinutesLeftTeam, 100);
    // the client counts all three, sums only the billable one
    const TProjectRec &client = rec(root(0));
    EXPECT_EQ(client.groupbytotalcount, 3);
    EXPECT_EQ(client.MinutesNeededTeam, 100);
    EXPECT_EQ(client.ProgressTarget, 50);
}

TEST_F(ProjectsNodes, TheFooterIsOnlyAddedToATreeWithNodes)
{
    filter.OptionsExt.include(klpoShowFooter);
    // With no rows the root has no children, so no footer is added and the calculation of the sums
    // runs over an empty tree.
    build({});
    EXPECT_EQ(store.root()->childCount(), 0);
}

TEST_F(ProjectsNodes, AMainProjectKnowsTheSmallestAndLargestOrderOfItsSubprojects)
{
    std::vector<TKLProjectRow> rows{row(1, 1, kClientA, QStringLiteral("Haupt"))};
    rows.front().timeaccount = false;
    // The project number doubles as the order, which gives the four subprojects the orders 2 to 5
    // and keys that differ from the main project's.
    for (int order = 2; order <= 5; ++order) {
        TKLProjectRow sub = row(order, 1, kClientA, QStringLiteral("Teil %1").arg(order));
        sub.subprojectorder = order;
        rows.push_back(sub);
    }
    build(rows);
    const TProjectRec &main = rec(findProject(1));
    EXPECT_EQ(main.SubProjectOrder_min, 2);
    EXPECT_EQ(main.SubProjectOrder_max, 5);
    // Four subprojects are counted; the main project does not count itself.
    EXPECT_EQ(main.groupbytotalcount, 4);
}

TEST_F(ProjectsNodes, ReadingOneProjectAgainMovesItsNodeAndRemovesItWhenNoRowCame)
{
    build({row(1, 1, kClientA, QStringLiteral("A")), row(2, 2, kNoClient, QStringLiteral("B"))});
    ASSERT_EQ(store.root()->childCount(), 2);
    // Separate counts, so that reading one project again leaves the totals of the full read in the
    // fixture as they were.
    TKLProjectsReadCounts single;
    TKLProjectNodeBuilder builder(store, filter, e, single);
    // "B" now belongs to the client
    TKLProjectRow moved = row(2, 2, kClientA, QStringLiteral("B neu"));
    // Given the key and its fresh rows, the builder puts the project where the new data belongs.
    // The returned node is the one to use from here on.
    PVirtualNode node = builder.AddProjectRows(project(2), {moved});
    ASSERT_TRUE(node);
    EXPECT_EQ(rec(node).projectname, QStringLiteral("B neu"));
    EXPECT_EQ(rec(node->parent).Nodetype, ntClient);
    // "B" was a child of the root and is now below the client, so the root goes from two children
    // to one.
    EXPECT_EQ(store.root()->childCount(), 1);
    // no row: the node leaves with the client left without projects
    EXPECT_EQ(builder.AddProjectRows(project(1), {}), nullptr);
    // After the first removal the client still holds "B" and stays. Removing "B" leaves it empty,
    // and it goes too. The node pointer from above must not be used any more.
    EXPECT_EQ(builder.AddProjectRows(project(2), {}), nullptr);
    EXPECT_EQ(store.root()->childCount(), 0);
}

TEST_F(ProjectsNodes, UserFieldGroupsNameTheFieldAndAnEmptyValue)
{
    // The grouping counts the user fields from 1, while the captions and the row's values are
    // indexed from 0. Field 2 is therefore the caption "Region" and userdefined[1].
    filter.GroupBy = KLProjectsGroupByUserdef(2);
    e.userfieldCaptions = QStringList{QStringLiteral("Eins"), QStringLiteral("Region")};
    TKLProjectRow a = row(1, 1, kClientA, QStringLiteral("A"));
    // The surrounding blanks do not reach the caption, which reads "Region: Nord".
    a.userdefined[1] = QStringLiteral(" Nord ");
    build({a, row(2, 2, kClientA, QStringLiteral("B"))});
    ASSERT_EQ(store.root()->childCount(), 2);
    EXPECT_EQ(rec(root(0)).groupbytext, QStringLiteral("Region: Nord"));
    EXPECT_EQ(rec(root(0)).nodecolor, 0);
    EXPECT_EQ(rec(root(1)).groupbytext, QStringLiteral("Region: < ohne Inhalt >"));
}

TEST_F(ProjectsNodes, GroupingByAssignedUserWithoutAssignmentsBuildsNoGroups)
{
    filter.GroupBy = klgbprUser;
    e.useProjectAssignments = false;
    // The row does carry an assignment, but with assignments switched off the grouping is ignored
    // and the project is placed below its client as in an ungrouped list.
    build({withAssignment(row(1, 1, kClientA, QStringLiteral("A")), 1, kUser, 0)});
    ASSERT_EQ(store.root()->childCount(), 1);
    EXPECT_EQ(rec(root(0)).Nodetype, ntClient);
}

TEST_F(ProjectsNodes, TheSlowReadNoticeNamesTheSecondsAndOnlyComesAfterFiveSeconds)
{
    TKLProjectsSlowRead read;
    read.treeVisible = true;
    read.counts.TotalProjectCount = 12;
    read.seconds = 3;
    // An empty text means that there is nothing to show. At 3 seconds the read is quick enough,
    // although the tree is visible and there are projects.
    EXPECT_TRUE(KLProjectsSlowReadNotice(read).isEmpty());
    read.seconds = 70;
    const QString text = KLProjectsSlowReadNotice(read);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Eine Zeitmessung hat ergeben, dass das Einlesen der 12 Projekte "
                                               "vergleichsweise langsam war. (70 Sek.)")))
        << text.toStdString();
    // With the user level shown, the notice also gives the number of assignments and advises
    // hiding that level.
    read.counts.TotalUserCount = 30;
    read.showUsers = true;
    const QString withUsers = KLProjectsSlowReadNotice(read);
    EXPECT_TRUE(withUsers.contains(QStringLiteral("der 12 Projekte (30 Projektzuordnungen) vergleichsweise")));
    EXPECT_TRUE(withUsers.contains(QStringLiteral("- Die Mitarbeiterebene ausblenden.")));
    // The read is still slow here; a list that is not visible is reason enough for no notice.
    read.treeVisible = false;
    EXPECT_TRUE(KLProjectsSlowReadNotice(read).isEmpty());
}

} // namespace
} // namespace kl::test::projectsnodes
