// The project tree reading and following broadcasts, its rows given by a
// reader of its own instead of a database: a new project is inserted,
// sorted in and selected, a deleted one leaves the view, a handled
// broadcast or a hidden tree changes nothing, the running project is
// expanded after a read, the user-field captions follow their broadcast, and
// the notice after a slow read counts the seconds of the pinned clock.

#include "kl_clock.h"

#include <QTimeZone>
#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "projectstree.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

namespace kl::test::projectstreeread {
namespace {

// Feeds the tree from a vector: a lambda in the read hook picks the matching rows from `db` and
// passes them to BuildNodes. A test changes `db`, `captions` or `running`, then calls Read or
// sends a broadcast straight to the tree, and looks at the nodes, the selection and the number of
// reads. The providers look at the fixture's members when they are called, so such a change counts
// from the next call on.
const QString kUser = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
const QString kClient = QStringLiteral("{7C000000-0000-4000-8000-00000000000A}");
// Projects with this client stand directly at the root, while those with kClient get a client node
// above them.
const QString kNoClient = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// Pads the number to twelve digits: 3 gives a key that ends in 000000000003.
QString key(int n) { return QStringLiteral("{78000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// A project that names itself as its parent is a main project: row(1, 1, ...) is one, and row(2,
// 1, ...) is a subproject below it.
TKLProjectRow row(int n, int parent, const QString &client, const QString &name)
{
    TKLProjectRow r;
    r.project_nr = key(n);
    r.parent_project_nr = key(parent);
    r.client_nr = client;
    r.clientname = QStringLiteral("Kunde");
    r.projectname = name;
    r.timeaccount = true;
    r.accountmode = 2;
    return r;
}

class ProjectsTreeRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda holds the fixture's address, so TearDown must put the former hook back.
        previous = KLProjectsReadHook().set([this](TqvKLTreeProjects &tree, const TKLProjectsStatement &,
                                                   const QString &project_nr) {
            ++reads;
            // Moves the pinned clock instead of waiting: a value of 70 makes the read appear to
            // last 70 seconds.
            if (readTakes > 0)
                clock->advanceMSecs(readTakes * 1000);
            // An empty key gives all rows, a set key just its own. For a key that is not in `db`
            // the list stays empty, and BuildNodes then takes that project out of the tree.
            std::vector<TKLProjectRow> rows;
            for (const TKLProjectRow &r : db)
                if (project_nr.isEmpty() || r.project_nr == project_nr)
                    rows.push_back(r);
            tree.BuildNodes(rows, project_nr);
            return true;
        });
        t = std::make_unique<TqvKLTreeProjects>();
        t->EnvProvider = [this] {
            TKLProjectsEnv env;
            env.userfieldCaptions = captions;
            return env;
        };
        t->NodeEnvProvider = [] {
            TKLProjectsNodeEnv env;
            env.userNr = kUser;
            return env;
        };
        t->RunningProjectProvider = [this] { return running; };
        t->SlowReadNotice = [this](const QString &text) { notices << text; };
        t->SetOptionsExt({});
        t->SetVisibilitymode(klvmAll);
        t->SetDisplayDataWithoutMaster(true);
        t->Initialize(0);
        // by name, as the cells will sort
        t->Model()->compareHook = [](const TVirtualNode *a, const TVirtualNode *b, int, Qt::SortOrder) {
            return KLProjectRec(a)->projectname.compare(KLProjectRec(b)->projectname);
        };
        t->SetSortColumn(vtcProjectname);
        t->resize(400, 300);
        // The tree has to be visible, as a hidden one does not follow broadcasts.
        t->show();
    }
    void TearDown() override { KLProjectsReadHook().set(previous); }

    QStringList rootNames() const
    {
        QStringList names;
        for (PVirtualNode n = t->GetFirstChild(nullptr); n; n = t->GetNextSibling(n))
            names << t->Rec(n)->projectname;
        return names;
    }
    // Client nodes are passed over by the level check. Gives null when the project is not in the
    // tree, which tests use to show that it is absent.
    PVirtualNode nodeOf(int n) const
    {
        for (PVirtualNode x = t->GetFirst(); x; x = t->GetNext(x))
            if (const TProjectRec *r = t->Rec(x); r && KLIsProjectLevel(r->Nodetype) && r->project_nr == key(n))
                return x;
        return nullptr;
    }
    void broadcast(TKLItemType type, TKLItemChangedState state, const QString &guid)
    {
        t->ItemChanged(type, state, guid, QString(), nullptr);
    }

    // The order of these members matters: `store` must exist before `scoped` and `clock` before
    // `pinned`, and they are destroyed in reverse.
    ScopedCurrentUser user{kUser};
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 14), QTime(10, 0), QTimeZone::utc()));
    ScopedClock pinned{clock};
    TKLProjectsReadHook previous;
    std::unique_ptr<TqvKLTreeProjects> t;
    std::vector<TKLProjectRow> db{row(1, 1, kNoClient, QStringLiteral("Zeta")), row(2, 2, kNoClient, QStringLiteral("Beta"))};
    QStringList captions{QStringLiteral("Region")};
    QString running;
    QStringList notices;
    int reads = 0;
    int readTakes = 0;
};

TEST_F(ProjectsTreeRead, ANewProjectIsInsertedSortedInAndSelected)
{
    ASSERT_TRUE(t->Read());
    EXPECT_EQ(rootNames(), (QStringList{QStringLiteral("Beta"), QStringLiteral("Zeta")}));
    // Another project is selected first, so that the new one has to take the selection over.
    t->SetSelected(nodeOf(1), true);
    // The row must be in `db` before the broadcast, because the tree reads it in response.
    db.push_back(row(3, 3, kNoClient, QStringLiteral("Alpha")));
    broadcast(klitProject, klicsNew, key(3));
    EXPECT_EQ(rootNames(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Zeta")}));
    EXPECT_EQ(t->FocusedNode(), nodeOf(3));
    EXPECT_EQ(t->SelectedNodes(), (std::vector<PVirtualNode>{nodeOf(3)}));
    // The full read and one more for the new project.
    EXPECT_EQ(reads, 2);
}

TEST_F(ProjectsTreeRead, ARefreshThatKeepsTheSelectionMovesTheProjectBelowItsNewClient)
{
    ASSERT_TRUE(t->Read());
    t->SetSelected(nodeOf(2), true);
    db[0].client_nr = kClient;
    broadcast(klitProject, klicsUpdateAndKeepSelection, key(1));
    PVirtualNode moved = nodeOf(1);
    ASSERT_TRUE(moved);
    EXPECT_EQ(t->Rec(t->NodeParent(moved))->Nodetype, ntClient);
    EXPECT_TRUE(t->Selected(nodeOf(2)));
    // read again without a row: it leaves, with the client left empty
    db.erase(db.begin());
    broadcast(klitProject, klicsRereadItem, key(1));
    EXPECT_EQ(nodeOf(1), nullptr);
    // Only Beta is left; the client node would make it 2.
    EXPECT_EQ(t->TotalCount(), 1);
}

TEST_F(ProjectsTreeRead, ADeletedProjectLeavesTheViewWithoutAReadAndAHandledOrHiddenBroadcastChangesNothing)
{
    ASSERT_TRUE(t->Read());
    // The row is still in `db`, so it disappears by the broadcast alone.
    broadcast(klitProject, klicsDelete, key(1));
    EXPECT_EQ(rootNames(), (QStringList{QStringLiteral("Beta")}));
    EXPECT_EQ(reads, 1);
    db.push_back(row(3, 3, kNoClient, QStringLiteral("Alpha")));
    broadcast(klitProject, klicsHandled, key(3));
    EXPECT_EQ(nodeOf(3), nullptr);
    t->hide();
    broadcast(klitProject, klicsNew, key(3));
    EXPECT_EQ(nodeOf(3), nullptr);
    EXPECT_EQ(reads, 1);
}

TEST_F(ProjectsTreeRead, TheRunningProjectAndItsParentsAreExpandedAfterARead)
{
    // Two main projects below one client, each with a subproject. With Teil running, Haupt and the
    // client node must open, while Andere stays closed.
    db = {row(1, 1, kClient, QStringLiteral("Haupt")), row(2, 1, kClient, QStringLiteral("Teil")),
          row(3, 3, kClient, QStringLiteral("Andere")), row(4, 3, kClient, QStringLiteral("Andere Teil"))};
    running = key(2);
    ASSERT_TRUE(t->Read());
    PVirtualNode sub = nodeOf(2);
    ASSERT_TRUE(sub);
    EXPECT_TRUE(t->Expanded(t->NodeParent(sub)));
    EXPECT_TRUE(t->Expanded(t->NodeParent(t->NodeParent(sub))));
    EXPECT_FALSE(t->Expanded(nodeOf(3)));
    // an expanded node stays expanded over the next read (with not all
    // expanded: after that the first root node alone is)
    t->SetExpanded(nodeOf(3), true);
    t->SetExpanded(nodeOf(1), false);
    // With a running project the next read would expand Haupt again and hide whether its collapsed
    // state is kept.
    running.clear();
    ASSERT_TRUE(t->Read());
    EXPECT_TRUE(t->Expanded(nodeOf(3)));
    EXPECT_FALSE(t->Expanded(nodeOf(1)));
}

TEST_F(ProjectsTreeRead, TheUserFieldCaptionsFollowTheirBroadcast)
{
    ASSERT_TRUE(t->Read());
    EXPECT_EQ(t->ColumnCaption(vtcUserdefined1), QStringLiteral("Region"));
    captions = QStringList{QStringLiteral("Gebiet")};
    broadcast(klitProject, klicsUpdateColumnHeaderUserdefs, QString());
    EXPECT_EQ(t->ColumnCaption(vtcUserdefined1), QStringLiteral("Gebiet"));
}

TEST_F(ProjectsTreeRead, ASlowReadIsNoticedWithItsSecondsAndAQuickOneIsNot)
{
    // Three seconds bring no notice and seventy do; the limit lies somewhere between.
    readTakes = 3;
    ASSERT_TRUE(t->Read());
    EXPECT_TRUE(notices.isEmpty());
    readTakes = 70;
    ASSERT_TRUE(t->Read());
    ASSERT_EQ(notices.size(), 1);
    // The 2 is the number of rows in `db`. Only the beginning is compared, so the text may go on
    // after the seconds.
    EXPECT_TRUE(notices.front().startsWith(QStringLiteral(
        "Eine Zeitmessung hat ergeben, dass das Einlesen der 2 Projekte vergleichsweise langsam war. (70 Sek.)")))
        << notices.front().toStdString();
}

} // namespace
} // namespace kl::test::projectstreeread
