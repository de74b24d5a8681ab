// The project assignment list on a database: a click on a subproject stores
// it with its main project, the marks of a read, and the count label; a
// click on a box in the shown list, and Escape ending the pass that sets the
// marks.
#include "../userrules/projectsassign_dbfixture.h"

#include "projectsassigntree.h"

#include "kl_inputevents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class ProjectsAssignTreeDb : public ProjectsAssignDb {
protected:
    PVirtualNode nodeOf(TqvKLTreeProjectsAssign &tree, const QString &project)
    {
        for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
            if (const TProjectRec *r = tree.Rec(n); r && KLSameKey(r->project_nr, project)
                                                    && r->Nodetype != ntClient)
                return n;
        return nullptr;
    }
};

TEST_F(ProjectsAssignTreeDb, CheckingASubprojectStoresItAndItsMainProject)
{
    TqvKLTreeProjectsAssign tree;
    tree.SetVisibilitymode(klvmAll);
    tree.Initialize(0);
    tree.AssignMode = klamUser;
    tree.FilterUser_Nr = kAssignE;
    QLabel count;
    tree.LabelProjectcount = &count;
    ASSERT_TRUE(tree.Read());
    PVirtualNode s1 = nodeOf(tree, kAssignS1);
    PVirtualNode m = nodeOf(tree, kAssignM);
    PVirtualNode p = nodeOf(tree, kAssignP);
    ASSERT_TRUE(s1 && m && p);
    // P is led by another and no team project: a disabled mark
    EXPECT_EQ(tree.CheckState(p), csUncheckedPressed);
    EXPECT_EQ(count.text(), QStringLiteral("Anzahl Projekte: 4 / Zugeordnete Projekte: 0"));

    tree.SetCheckState(s1, csCheckedNormal);
    EXPECT_EQ(liveAssignments(kAssignE), 2);
    // the main project is marked with it (mixed or checked, as its children
    // in the list give it)
    EXPECT_NE(tree.CheckState(m), csUncheckedNormal);
    EXPECT_EQ(tree.CheckState(s1), csCheckedNormal);
    EXPECT_EQ(count.text(), QStringLiteral("Anzahl Projekte: 4 / Zugeordnete Projekte: 2"));

    // a new read shows what is stored
    ASSERT_TRUE(tree.Read());
    EXPECT_EQ(tree.CheckState(nodeOf(tree, kAssignS1)), csCheckedNormal);
    m = nodeOf(tree, kAssignM);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(tree.CheckState(m), csUncheckedNormal);
    EXPECT_EQ(tree.CheckState(nodeOf(tree, kAssignS2)), csUncheckedNormal);
}

TEST_F(ProjectsAssignTreeDb, AClickOnTheBoxOfTheShownListAssignsTheProject)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tree = new TqvKLTreeProjectsAssign(&window);
    layout->addWidget(tree);
    tree->SetVisibilitymode(klvmAll);
    tree->Initialize(0);
    tree->AssignMode = klamUser;
    tree->FilterUser_Nr = kAssignE;
    ASSERT_TRUE(tree->Read());
    tree->FullExpand();
    window.resize(700, 400);
    window.show();
    QApplication::processEvents();
    PVirtualNode s2 = nodeOf(*tree, kAssignS2);
    ASSERT_NE(s2, nullptr);
    const QRect cell = tree->visualRect(tree->IndexOfNode(s2, tree->MainColumn()));
    ASSERT_TRUE(cell.isValid());
    test::mouseClick(tree->viewport(), TKLTreeDelegate::CheckboxRect(cell).center());
    EXPECT_EQ(tree->CheckState(s2), csCheckedNormal);
    EXPECT_EQ(count(QStringLiteral("select count(*) from userprojects where storniert is null and user_nr = '%1' and "
                                   "project_nr = '%2'")
                        .arg(kAssignE, kAssignS2)),
              1);
    EXPECT_EQ(liveAssignments(kAssignE), 2) << "with its main project";
    // the box of a project led by another takes no click
    PVirtualNode p = nodeOf(*tree, kAssignP);
    ASSERT_NE(p, nullptr);
    const QRect led = tree->visualRect(tree->IndexOfNode(p, tree->MainColumn()));
    test::mouseClick(tree->viewport(), TKLTreeDelegate::CheckboxRect(led).center());
    EXPECT_EQ(liveAssignments(kAssignE), 2);
}

TEST_F(ProjectsAssignTreeDb, EscapeEndsThePassThatSetsTheMarks)
{
    // 250 team projects, every one assigned to Erika Muster
    const QString project = QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, "
                                           "teamproject, user_nr, secondincharge_nr) values (?, ?, ?, 1, ?, ?)");
    const QString none = kNoneGuid.toString();
    for (int i = 0; i < 250; ++i) {
        const QString key = NewGuidString();
        exec(project, {key, key, QStringLiteral("Projekt %1").arg(i, 3, 10, QLatin1Char('0')), none, none});
        addAssignment(kAssignE, key);
    }
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tree = new TqvKLTreeProjectsAssign(&window);
    auto *bar = new QProgressBar(&window);
    layout->addWidget(tree);
    layout->addWidget(bar);
    tree->Progressbar = bar;
    tree->SetVisibilitymode(klvmAll);
    tree->Initialize(0);
    tree->AssignMode = klamUser;
    tree->FilterUser_Nr = kAssignE;
    window.show();
    QApplication::processEvents();
    const auto checked = [tree] {
        int n = 0;
        for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node))
            n += tree->CheckState(node) == csCheckedNormal;
        return n;
    };
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(checked(), 250) << "without Escape every mark is set";

    // Escape pressed once the pass has begun: it ends at the next look at the keys
    QString progressShown;
    bool pressed = false;
    tree->OnReadProgress = [&](QObject *, int, int, bool &, TqvKLReadProgress state) {
        if (state == rpStart && tree->ProgressText.startsWith(QStringLiteral("Prüfe Zuordnungen"))) {
            QApplication::postEvent(tree, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            pressed = true;
        } else if (state == rpProgress && pressed && progressShown.isEmpty() && bar->isVisible()) {
            progressShown = bar->format();
        }
    };
    ASSERT_TRUE(tree->Read());
    EXPECT_TRUE(progressShown.startsWith(QStringLiteral("Prüfe Zuordnungen"))) << progressShown.toStdString();
    const int marked = checked();
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, 250);
    EXPECT_FALSE(bar->isVisible()) << "the bar goes with the pass";
    EXPECT_EQ(liveAssignments(kAssignE), 250) << "nothing is written";
}

} // namespace

