// The project tree's cells on every test server: making the texts, looks,
// secondary texts and pictures of the rows sends no statement to the
// database, however often the view asks for them.

#include "kl_testmaindb.h"

#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "projectstree.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

namespace kl::test::projectstreedisplaydb {
namespace {

// Counts the statements sent while the cells of a client row and a project row are made, and
// expects none. The fixture prepares the database, the user and the parameters; the test builds
// the tree and its rows first and then measures only the reading of the cells.
const QString kUser = QStringLiteral("{7D000000-0000-4000-8000-0000000000E1}");
const QString kClient = QStringLiteral("{77000000-0000-4000-8000-0000000000E1}");
const QString kProject = QStringLiteral("{78000000-0000-4000-8000-0000000000E1}");

class ProjectsTreeDisplayDb : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or fatal failure in the base set-up ends only that function, so it has to be
        // checked here before a table is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("userfields"), {"userfield_nr varchar(38)", "tablename varchar(60)",
                                                   "fields varchar(2000)"});
    }

    ScopedCurrentUser user{kUser};
    TqvMemIniFile store;
    // Holds the address of store and so comes after it.
    ScopedKLUserParams scoped{&store};
};

TEST_F(ProjectsTreeDisplayDb, TheCellsOfTheRowsAreMadeWithoutAStatement)
{
    TqvKLTreeProjects tree;
    tree.SetVisibilitymode(klvmAll);
    // Makes the full set of columns available before Initialize, so that the loop below covers
    // more than a default selection.
    tree.SetColumnsAvailable(TqvKLTreeProjectsColumns::all());
    tree.Initialize(0);
    TProjectRec client;
    client.Nodetype = ntClient;
    client.client_nr = kClient;
    client.clientname = QStringLiteral("Bau & Co");
    PVirtualNode c = tree.AddNodeTextsOnDemand(nullptr, kClient);
    c->data = client;
    TProjectRec project;
    project.Nodetype = ntProject;
    project.project_nr = project.parent_project_nr = kProject;
    project.client_nr = kClient;
    project.projectname = QStringLiteral("Planung");
    project.Timeaccount = true;
    PVirtualNode p = tree.AddNodeTextsOnDemand(c, kProject);
    p->data = project;
    auto *delegate = dynamic_cast<TKLTreeDelegate *>(tree.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStringList texts;
    // Building the tree and the rows lies outside the counted part; statements sent there do not
    // matter.
    const int sent = statementsOf([&] {
        for (const PVirtualNode node : {c, p})
            for (int column = 0; column < tree.ColumnCount(); ++column) {
                const QModelIndex index = tree.IndexOfNode(node, column);
                texts << index.data(Qt::DisplayRole).toString();
                // The looks, pictures and flags are thrown away, since only the making of them is
                // measured.
                delegate->CellLook(index, false);
                tree.CellImage(node, column);
                tree.Model()->flags(index);
            }
    });
    EXPECT_EQ(sent, 0);
    // An empty loop would send no statement either, so the two names prove that filled rows were
    // read. The client was given no number, so its name stands without brackets.
    EXPECT_TRUE(texts.contains(QStringLiteral("Planung")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Bau & Co")));
}

} // namespace
} // namespace kl::test::projectstreedisplaydb
