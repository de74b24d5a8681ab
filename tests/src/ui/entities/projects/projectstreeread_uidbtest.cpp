// The project tree read through the database layer on SQLite
// (the database of projects_testdb.h): the projects below their clients and
// main projects with the footer, the groups of the time used, a project
// written afterwards inserted by its broadcast, and a key that is no GUID
// reading nothing.

#include "../projectrules/projects_testdb.h"

#include "kl_testrights.h"
#include "kluserparams.h"
#include "rightsfilters.h"
#include "projectstree.h"
#include "qvmeminifile.h"

namespace kl::test::projectstreereaddb {
namespace {

// Each test gets a fresh tree over the SQLite database, with the environment, the session and the
// node environment supplied by functions set here, so a read runs as Anna. SetUp makes the tree
// ready but reads nothing: a test changes options, filters or rows first and then calls Read()
// itself. What was read is checked through the records of the nodes, through lines() and through
// the counters.
class ProjectsTreeReadDb : public ProjectsDbTest {
protected:
    void SetUp() override
    {
        ProjectsDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here. On this way out the tree is never made and t stays null.
        if (IsSkipped() || HasFatalFailure())
            return;
        t = std::make_unique<TqvKLTreeProjects>();
        t->EnvProvider = [] { return TKLProjectsEnv(); };
        t->SessionProvider = [this] { return anna(); };
        t->NodeEnvProvider = [] {
            TKLProjectsNodeEnv env;
            env.userNr = kPrAnna;
            return env;
        };
        t->SlowReadNotice = [](const QString &) {};
        t->SetVisibilitymode(klvmAll);
        t->SetDisplayDataWithoutMaster(true);
        t->Initialize(0);
        // The hook fixes the order that lines() reports: clients compare by clientname, other
        // nodes by projectname, and the column and sort order handed in are ignored. Master groups
        // are compared by projectname too, not by the text they show.
        t->Model()->compareHook = [](const TVirtualNode *a, const TVirtualNode *b, int, Qt::SortOrder) {
            const TProjectRec *ra = KLProjectRec(a);
            const TProjectRec *rb = KLProjectRec(b);
            const auto name = [](const TProjectRec *r) {
                return r->Nodetype == ntClient ? r->clientname : r->projectname;
            };
            // The footer is settled before any name is compared: when just one of the two nodes is
            // the total, it counts as the greater one and so ends up last.
            if ((ra->Nodetype == ntProjectTotal) != (rb->Nodetype == ntProjectTotal))
                return ra->Nodetype == ntProjectTotal ? 1 : -1;
            return name(ra).compare(name(rb));
        };
        t->SetSortColumn(vtcProjectname);
        t->show();
    }
    void TearDown() override
    {
        // The tree goes before the base class tears down its part. After a skipped SetUp t is null
        // and the reset does nothing.
        t.reset();
        ProjectsDbTest::TearDown();
    }

    // "client > main > sub" lines of the tree in tree order.
    QStringList lines() const
    {
        QStringList out;
        for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n)) {
            const TProjectRec *r = t->Rec(n);
            // Two spaces for each level make the depth part of the compared text: a client at
            // level 0 has none, the subproject at level 2 has four.
            QString text = QString(t->NodeLevel(n) * 2, u' ');
            switch (r->Nodetype) {
            case ntClient: text += r->clientname; break;
            case ntMasterGroup: text += r->groupbytext; break;
            case ntProjectTotal: text += QStringLiteral("Summe"); break;
            default: text += r->projectname; break;
            }
            out << text;
        }
        return out;
    }

    // The order of the members matters: scoped holds a pointer to store, and members are destroyed
    // in reverse, so the tree goes first, then scoped, then the store.
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    std::unique_ptr<TqvKLTreeProjects> t;
};

TEST_F(ProjectsTreeReadDb, TheProjectsStandBelowTheirClientsAndMainProjectsWithTheFooterLast)
{
    ASSERT_TRUE(t->Read());
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("Bau & Co"), QStringLiteral("  Alpha Bau"),
                                    QStringLiteral("    Alpha Co Teil"), QStringLiteral("  O'Neil {x}"),
                                    QStringLiteral("Zeta GmbH"), QStringLiteral("  Beta"), QStringLiteral("Summe")}));
    // The subproject is one of the four projects and is counted a second time on its own, so the
    // two totals overlap.
    EXPECT_EQ(t->TotalProjectCount, 4);
    EXPECT_EQ(t->TotalSubProjectCount, 1);
    EXPECT_EQ(t->TotalClientCount, 2);
    EXPECT_EQ(t->ProjectsCount(), 4);
    // The first node is the client "Bau & Co", and its first child in the sorted order is "Alpha
    // Bau".
    const TProjectRec *main = t->Rec(t->GetFirstChild(t->GetFirst()));
    EXPECT_EQ(main->Nodetype, ntMainProject);
    EXPECT_EQ(main->projectnumber, QStringLiteral("P-1"));
    // a main project that books time itself shows its own minutes and its
    // subproject's; the footer sums the project nodes as they show
    EXPECT_EQ(main->MinutesNeededTeam, 300 + 500);
    EXPECT_EQ(main->MinutesEstimatedTeam, 600 + 600);
    const TProjectRec *footer = t->Rec(t->GetLastChild(nullptr));
    EXPECT_EQ(footer->Nodetype, ntProjectTotal);
    // The 500 minutes of the subproject go in twice, once within the 800 of "Alpha Bau" and once
    // for its own node, which makes 2120 in all.
    EXPECT_EQ(footer->MinutesNeededTeam, 800 + 500 + 700 + 120);
    // The client's count takes in the subproject: "Alpha Bau", "Alpha Co Teil" and "O'Neil {x}".
    EXPECT_EQ(t->Rec(t->GetFirst())->groupbytotalcount, 3);
    EXPECT_TRUE(t->GUIDList().contains(kONeil, Qt::CaseInsensitive));
}

TEST_F(ProjectsTreeReadDb, TheTimeUsedGroupsRoundUpToTens)
{
    t->SetGroupBy(klgbprProgress_target);
    ASSERT_TRUE(t->Read());
    QStringList groups;
    // Only the top level is walked, and the node type keeps the footer, which is a root node as
    // well, out of the list.
    for (PVirtualNode n = t->GetFirstChild(nullptr); n; n = t->GetNextSibling(n))
        if (t->Rec(n)->Nodetype == ntMasterGroup)
            groups << t->Rec(n)->groupbytext;
    // The sort is by text, not by number, so "120%" comes before "50%". It also frees the check
    // from the order of the groups in the tree.
    groups.sort();
    // 300 of 600 minutes, 500 of 600, 700 of 600; "Beta" has no estimate
    EXPECT_EQ(groups, (QStringList{QStringLiteral("Zeitverbr.: 120%"), QStringLiteral("Zeitverbr.: 50%"),
                                   QStringLiteral("Zeitverbr.: 90%")}));
}

TEST_F(ProjectsTreeReadDb, AProjectWrittenLaterIsInsertedByItsBroadcastAndAKeyThatIsNoGuidReadsNothing)
{
    ASSERT_TRUE(t->Read());
    const int before = t->TotalCount();
    // The row goes straight into the database, so the tree learns of it only through the
    // ItemChanged call below.
    addProject(prProject(20), prProject(20), kPrZeta, QStringLiteral("Gamma"), 0, 3, kPrTypeB, 10, 0, 0);
    TKLItemChangedState state = klicsNew;
    t->ItemChanged(klitProject, state, prProject(20), QString(), nullptr);
    // Just one node is added, because the client "Zeta GmbH" already stands in the tree with
    // "Beta" below it.
    EXPECT_EQ(t->TotalCount(), before + 1);
    // The inserted project also takes the focus, which is how the test finds its node.
    const TProjectRec *focused = t->Rec(t->FocusedNode());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->projectname, QStringLiteral("Gamma"));
    EXPECT_EQ(t->Rec(t->NodeParent(t->FocusedNode()))->clientname, QStringLiteral("Zeta GmbH"));
    // The key carries a quote and a condition that is true for every row. It must give no node,
    // and the count below shows that nothing was added either.
    EXPECT_EQ(t->AddProjectEntry(QStringLiteral("x' or '1'='1"), true, true, true), nullptr);
    EXPECT_EQ(t->TotalCount(), before + 1);
}

TEST_F(ProjectsTreeReadDb, ClientsWithoutProjectsFollowTheProjectsAsRootNodes)
{
    const QString lonely = QStringLiteral("{77000000-0000-4000-8000-000000000003}");
    // The info text has spaces around it on purpose: the node's comment is expected as "Neu"
    // without them.
    exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, active, "
                        "info, creator_nr) values (?, 'Ohne Projekt', 3, 1031, 0, 1, '  Neu  ', ?)"),
         {lonely, kPrAnna});
    t->SetOptionsExt({klpoShowFooter, klpoShowClientsWithoutProjects});
    ASSERT_TRUE(t->Read());
    EXPECT_EQ(t->TotalClientNoProjectsCount, 1);
    // The client without projects counts here as well: two with projects and this one.
    EXPECT_EQ(t->TotalClientCount, 3);
    PVirtualNode node = nullptr;
    for (PVirtualNode n = t->GetFirstChild(nullptr); n; n = t->GetNextSibling(n))
        if (t->Rec(n)->clientname == QStringLiteral("Ohne Projekt"))
            node = n;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(t->Rec(node)->nodeimageindex, 293);
    EXPECT_EQ(t->Rec(node)->nodecomment, QStringLiteral("Neu"));
    // the footer stays last
    EXPECT_EQ(t->Rec(t->GetLastChild(nullptr))->Nodetype, ntProjectTotal);
}

TEST_F(ProjectsTreeReadDb, TheProjectManagersMarksAreReadForTheFirstMasterUser)
{
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_NE(sys, nullptr);
    const bool saved = sys->UseProjectAssignments;
    sys->UseProjectAssignments = true;
    exec(QStringLiteral("update userprojects set menuitem = 1 where project_nr = ?"), {kAlphaBau});
    t->SetOption(klopCheckboxSupport, true);
    t->CheckboxMode = klcbmProjectManager;
    t->View.MasterUser_Nr = kPrAnna + QStringLiteral(";{76000000-0000-4000-8000-00000000000B}");
    // The result is kept in a variable so that the shared configuration is put back before
    // ASSERT_TRUE can leave the function.
    const bool read = t->Read();
    sys->UseProjectAssignments = saved;
    ASSERT_TRUE(read);
    PVirtualNode client = t->GetFirst();
    PVirtualNode alpha = t->GetFirstChild(client);
    EXPECT_EQ(t->Rec(alpha)->projectname, QStringLiteral("Alpha Bau"));
    EXPECT_EQ(t->CheckState(alpha), csCheckedNormal);
    EXPECT_EQ(t->CheckState(t->GetNextSibling(alpha)), csUncheckedNormal);
    // One of the client's two main projects is checked and the other is not, so the client shows
    // the mixed state. It does not add to the count of checked projects below.
    EXPECT_EQ(t->CheckState(client), csMixedNormal);
    EXPECT_EQ(t->CheckedProjectsCount(), 1);
}

TEST_F(ProjectsTreeReadDb, AReadTellsWhetherTheUserMaySeeTheTimesOfOthers)
{
    ASSERT_TRUE(t->Read());
    EXPECT_FALSE(t->SeetimesOfOtherUsers);
    const bool projecttime = KLProjecttimeAvailable();
    KLGrantRightsForTest({KLRightWorkgroupTimes});
    // The same tree is read again after the right is granted, so the flag must follow the rights
    // at each read. Rights and project time are reset before the assertion, which could otherwise
    // leave them set for later tests.
    const bool read = t->Read();
    KLClearUserRights();
    KLSetProjecttimeAvailable(projecttime);
    ASSERT_TRUE(read);
    EXPECT_TRUE(t->SeetimesOfOtherUsers);
}

} // namespace
} // namespace kl::test::projectstreereaddb
