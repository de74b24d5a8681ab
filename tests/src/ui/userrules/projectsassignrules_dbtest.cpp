// The check cascade of the project assignment list against the database, on
// every test server: what a click stores and what a read shows again.
#include "projectsassignrules.h"

#include "projectsassign_dbfixture.h"

#include "kl_qstringprint.h"
#include "kladquery.h"
#include "projectsquery.h"
#include "rights.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Runs the check cascade against real tables and compares three views of one click: the node
// states in memory, the stored rows, and the states a fresh read produces. SetUp builds a small
// project tree in memory over the base fixture's projects and points the context at employee E.
// Tests then click through ProjectsAssignCheck, count live and cancelled rows, and use reread or
// projectKeys to see what the list would show. The notifier's queued answers decide how a click's
// questions end, so they have to be set before the click.
class ProjectsAssignDbTest : public ProjectsAssignDb {
protected:
    // client → M → S1, S2; client → P, as the project list gives them
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // tested here before the tree is built.
        ProjectsAssignDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TProjectsAssignNode c;
        c.nodetype = ntClient;
        client = tree.add(c);
        m = tree.add(ProjectsAssignProjectNode(ntMainProject, kAssignM, kAssignM, true), client);
        s1 = tree.add(ProjectsAssignProjectNode(ntSubProject, kAssignS1, kAssignM, true), m);
        s2 = tree.add(ProjectsAssignProjectNode(ntSubProject, kAssignS2, kAssignM, true), m);
        // P is no team project and is led by Brandt, which is why later reads expect it disabled.
        p = tree.add(ProjectsAssignProjectNode(ntProject, kAssignP, kAssignP, false, kAssignBrandt), client);
        // No writer is set in this context; the tests therefore count database rows instead of
        // recorded calls.
        context.mode = klamUser;
        context.currentUserNr = KLCurrentUserNr();
        context.targets = {kAssignE};
    }
    // The states a fresh read of E's assignments gives.
    TProjectsAssignTree reread()
    {
        // Works on a copy, so the states the click left in the test's own tree stay available for
        // comparison.
        TProjectsAssignTree fresh = tree;
        ProjectsAssignInitialStates(fresh, ProjectsAssignReadAssigned(klamUser, klwmOff, kAssignE), kAssignE);
        return fresh;
    }
    QStringList projectKeys(const TProjectsAssignFilter &f)
    {
        // The condition refers to the projects table by the alias p. It must not be empty here,
        // since "where" would then be followed directly by "order by".
        const auto q = KLDBOpenSQLParams(QStringLiteral("select p.project_nr from projects p where %1 order by "
                                                        "p.projectname")
                                             .arg(f.sql),
                                         f.params, false, main);
        QStringList keys;
        // only the fixture's projects, not those of the default data
        for (q->First(); !q->Eof(); q->Next())
            if (const QString key = q->Fields(0).AsString().toUpper(); key.startsWith(QStringLiteral("{0C1")))
                keys << key;
        return keys;
    }

    TProjectsAssignTree tree;
    TProjectsAssignContext context;
    int client = -1, m = -1, s1 = -1, s2 = -1, p = -1;
};

TEST_F(ProjectsAssignDbTest, CheckingASubprojectStoresItAndItsMainProject)
{
    ASSERT_TRUE(ProjectsAssignCheck(tree, s1, klpasChecked, context));
    // One click gives two rows, S1 and its main project M.
    EXPECT_EQ(liveAssignments(kAssignE), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from userprojects where storniert is null and project_nr in "
                                   "('%1', '%2')")
                        .arg(kAssignS1, kAssignM)),
              2);
    // M is assigned itself but S2 is not, hence mixed; the fresh read below has to arrive at the
    // same state from the rows alone.
    EXPECT_EQ(tree.nodes[m].state, klpasMixed);
    const TProjectsAssignTree fresh = reread();
    EXPECT_EQ(fresh.nodes[s1].state, klpasChecked);
    EXPECT_EQ(fresh.nodes[s2].state, klpasUnchecked);
    EXPECT_EQ(fresh.nodes[m].state, klpasMixed);
    EXPECT_EQ(fresh.nodes[p].state, klpasDisabledUnchecked);
}

TEST_F(ProjectsAssignDbTest, UncheckingTheMainProjectAsksBeforeItRemoves)
{
    // This Yes answers the offer to add the subprojects too, so M, S1 and S2 are all stored.
    notifier->answers = {mrYes};
    ASSERT_TRUE(ProjectsAssignCheck(tree, m, klpasChecked, context));
    ASSERT_EQ(liveAssignments(kAssignE), 3);

    // Cleared so that the text list below holds the removal question alone.
    notifier->messages.clear();
    notifier->answers = {mrNo};
    EXPECT_FALSE(ProjectsAssignCheck(tree, m, klpasUnchecked, context));
    EXPECT_EQ(notifier->texts(), QStringList{kProjectsAssignRemoveChildrenQuestion});
    EXPECT_EQ(tree.nodes[m].state, klpasChecked);
    EXPECT_EQ(liveAssignments(kAssignE), 3);

    notifier->answers = {mrYes};
    EXPECT_TRUE(ProjectsAssignCheck(tree, m, klpasUnchecked, context));
    EXPECT_EQ(liveAssignments(kAssignE), 0);
    EXPECT_EQ(allAssignments(), 3) << "assignments are cancelled, not deleted";
    // Checking again revives the cancelled row instead of adding one.
    ProjectsAssignCheck(tree, s2, klpasChecked, context);
    // S2 brings M with it: two of the three existing rows are live again, while the row of S1
    // stays cancelled.
    EXPECT_EQ(liveAssignments(kAssignE), 2);
    EXPECT_EQ(allAssignments(), 3);
}

TEST_F(ProjectsAssignDbTest, NothingIsStoredWithoutTheRightOrForAnotherLeadersProject)
{
    // S1 is a team project, so the refusal comes from the missing right and not from who leads it.
    signIn(kAssignBrandt, false);
    ASSERT_TRUE(KLReadUserRights(kAssignBrandt));
    EXPECT_FALSE(ProjectsAssignCheck(tree, s1, klpasChecked, context));
    EXPECT_EQ(tree.nodes[s1].state, klpasUnchecked);
    EXPECT_EQ(allAssignments(), 0);

    signIn(QString::fromUtf16(KLAdminUserNr), true);
    // The administrator is refused as well: P is led by somebody else, and the attempt turns its
    // box to disabled.
    EXPECT_FALSE(ProjectsAssignCheck(tree, p, klpasChecked, context));
    EXPECT_EQ(tree.nodes[p].state, klpasDisabledUnchecked);
    EXPECT_EQ(allAssignments(), 0);
}

TEST_F(ProjectsAssignDbTest, WorkgroupModeLinksAndUnlinksTheProjectAndItsMembers)
{
    KLSysConfiguration()->ModuleActiveWorkgroups = true;
    KLSysConfiguration()->WorkgroupMode = klwmMultiWorkgroup;
    // E has to be a member of the workgroup, otherwise the click would have no user assignment to
    // write beside the link.
    exec(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (?, ?, ?)"),
         {NewGuidString(), kAssignWg, kAssignE});
    context.mode = klamWorkgroup;
    context.workgroupMode = klwmMultiWorkgroup;
    context.targets = {kAssignWg};
    // With this flag one click writes to both tables: workgroupprojects for the group and
    // userprojects for its member.
    context.assignToAllUsers = true;
    ASSERT_TRUE(ProjectsAssignCheck(tree, s2, klpasChecked, context));
    const QString links = QStringLiteral("select count(*) from workgroupprojects where storniert is null and "
                                         "workgroup_nr = '%1'")
                              .arg(kAssignWg);
    EXPECT_EQ(count(links), 2) << "S2 and its main project";
    EXPECT_EQ(liveAssignments(kAssignE), 2);
    EXPECT_EQ(ProjectsAssignReadAssigned(klamWorkgroup, klwmMultiWorkgroup, kAssignWg).size(), 2);

    EXPECT_TRUE(ProjectsAssignCheck(tree, s2, klpasUnchecked, context));
    // Unchecking S2 leaves its main project linked, so one link and one member assignment remain.
    EXPECT_EQ(count(links), 1);
    EXPECT_EQ(liveAssignments(kAssignE), 1) << "the member's assignment of S2 is cancelled with the link";
}

TEST_F(ProjectsAssignDbTest, TheReadConditionFindsAssignedAndUnassignedProjects)
{
    addAssignment(kAssignE, kAssignS1);
    addAssignment(kAssignBrandt, kAssignM);
    TProjectsAssignFilterInput in;
    in.mode = klamUser;
    // The first token is no key and has to be dropped while the two real keys after it are still
    // read.
    in.filterUserNrs = QStringLiteral("' or 1=1 --;") + kAssignE + u';' + kAssignBrandt;
    in.filterMode = klpafmAlreadyAssigned;
    // M is assigned to Brandt only and yet counts as not assigned below: the condition goes by E,
    // the first valid key.
    EXPECT_EQ(projectKeys(ProjectsAssignFilterSQL(in)), QStringList{kAssignS1});
    in.filterMode = klpafmNotAssigned;
    EXPECT_EQ(projectKeys(ProjectsAssignFilterSQL(in)), QStringList({kAssignS2, kAssignM, kAssignP}));

    // the projects of E's workgroups only
    exec(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (?, ?, ?)"),
         {NewGuidString(), kAssignWg, kAssignE});
    exec(QStringLiteral("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (?, ?, ?)"),
         {NewGuidString(), kAssignWg, kAssignS2});
    // E belongs to the one workgroup and only S2 is linked to it, so the user assignments of S1
    // and M no longer matter.
    in.filterUserNrs = kAssignE;
    in.filterMode = klpafmAll;
    in.workgroupModeActive = true;
    in.workgroupMode = klwmMultiWorkgroup;
    in.visibility = klvmWorkgroup;
    EXPECT_EQ(projectKeys(ProjectsAssignFilterSQL(in)), QStringList{kAssignS2});
    // The master workgroup is the same group, so this further restriction must leave the result as
    // it is.
    in.masterWorkgroupNr = kAssignWg;
    EXPECT_EQ(projectKeys(ProjectsAssignFilterSQL(in)), QStringList{kAssignS2});
}

} // namespace

namespace {

// The project statement the assignment list reads with in user mode, all
// projects, its first columns: every live project of the fixture.
TEST_F(ProjectsAssignDbTest, TheListsProjectStatementReadsTheLiveProjects)
{
    TKLProjectsFilter f;
    f.Displaymode = kldmprAssignProjects;
    f.Visibilitymode = klvmAll;
    f.SortColumn = vtcProjectname;
    f.VisibleColumns = {vtcProjectname, vtcSubprojectOrder, vtcDescription, vtcProjectnumber, vtcProjecttype,
                        vtcState,       vtcSecurityLevel,   vtcDateCreated, vtcContactname,   vtcMinutesLeft,
                        vtcActions};
    TProjectsAssignFilterInput in;
    in.filterUserNrs = kAssignE;
    const TProjectsAssignFilter assign = ProjectsAssignFilterSQL(in);
    f.FilterSQL = assign.sql;
    f.FilterSQLParams = assign.params;
    // The assignment condition and its parameters are passed into the full list statement, so
    // running it shows that both parts fit together on the server.
    const TKLProjectsStatement statement = KLBuildProjectsSQL(f, KLCurrentProjectsSession(), QString());
    const auto q = KLDBOpenSQLParams(statement.sql, statement.params, false, main);
    QStringList keys;
    for (q->First(); !q->Eof(); q->Next())
        if (const QString key = q->FieldByName(QStringLiteral("project_nr")).AsString().toUpper();
            key.startsWith(QStringLiteral("{0C1")))
            keys << key;
    // Sorting by key makes the comparison independent of the order in which the statement returns
    // the projects.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{kAssignM, kAssignS1, kAssignS2, kAssignP}));
}

} // namespace
