// The workgroup dialog on each server: its member list holds the live
// members of the workgroup only, counts them, and prints them (the member
// list report read back with pdftotext) in list order; a new workgroup
// cannot change to the members page before it is named and saved; in the
// multi-workgroup mode its "Projekte" page lists the team projects, and a
// click on a box assigns the project to the workgroup.

#include "usertree_dbfixture.h"

#include "usertreeext.h"
#include "workgroupedit.h"

#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include "kl_inputevents.h"
#include "projectsassigntree.h"
#include "sysconfiguration.h"

#include "kl_reportengine.h"
#include "kl_reportoutput.h"
#include "../../reports/engine/reportpdftools.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {

using WorkgroupEditForm = UserTreeDb;

TEST_F(WorkgroupEditForm, TheMemberListPrintsTheMembersInListOrder)
{
    // a workgroup saved before (its lastchange set)
    exec(QStringLiteral("update workgroups set lastchange = ? where workgroup_nr = ?"),
         {QDateTime(QDate(2026, 3, 1), QTime(9, 0)), kUtWgSales});
    TFrmWorkgroupEdit form(nullptr);
    ASSERT_TRUE(form.LoadWorkgroup(kUtWgSales));
    // The sort column is set before the members are read, so that list and print share the order
    // by personnel number.
    form.vtvWorkgroupUsers->SetSortColumn(uhcPersnr);
    form.ReadMembers();
    EXPECT_EQ(form.vtvWorkgroupUsers->Count(), 2);
    // Only the start of the text is compared; the number of selected members after it is left
    // open.
    EXPECT_TRUE(form.lbUserCount->text().startsWith(QStringLiteral("Anzahl Mitarbeiter: 2 / Ausgewählt: ")))
        << form.lbUserCount->text().toStdString();

    QTemporaryDir dir;
    QString pdfText;
    // Stands in for the options dialog and accepts it at once, so that Print goes on without
    // waiting for input.
    form.vtvWorkgroupUsers->ReportOptionsOpener = [](QWidget *, const QString &, TKLReportOptions &) { return true; };
    // Takes the place of the print dialog: the engine is prepared, written as PDF into the
    // temporary directory and its first page read back. pdfText and dir are captured by reference
    // and must outlive Print. The checks are EXPECTs because an ASSERT cannot be used in a
    // function that returns a value.
    form.vtvWorkgroupUsers->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine,
                                                    const TKLPrintOptions &) {
        QString error;
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        report::TKLPdfExport pdf;
        pdf.fileName = dir.filePath(QStringLiteral("members.pdf"));
        EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        pdfText = report::test::pdfPageText(pdf.fileName, 1, true);
        return true;
    };
    // the whole list, not a selection
    form.vtvWorkgroupUsers->clearSelection();
    ASSERT_TRUE(form.vtvWorkgroupUsers->Print(QString(), true));
    // by personnel number: Roth 3, Meier 7; Albers is no member
    const qsizetype roth = pdfText.indexOf(QStringLiteral("Roth"));
    const qsizetype meier = pdfText.indexOf(QStringLiteral("Meier"));
    // indexOf gives -1 for a missing name, which would pass as "before Meier" below. Roth must
    // therefore be found first.
    ASSERT_GE(roth, 0) << pdfText.toStdString();
    EXPECT_LT(roth, meier) << pdfText.toStdString();
    EXPECT_LT(pdfText.indexOf(QStringLiteral("Albers")), 0) << pdfText.toStdString();
}

// "Entfernen" asks about the focused member and cancels exactly that
// membership; a user without "Mitarbeiter zu Arbeitsgruppen zuweisen" (and
// without "Arbeitsgruppe bearbeiten", not in charge) sees the workgroup
// read-only: its remove button stays disabled and nobody is removed.
TEST_F(WorkgroupEditForm, RemovingAMemberAsksAndCancelsThatMembershipOnlyWithTheRight)
{
    exec(QStringLiteral("update workgroups set lastchange = ?"), {QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
    // Removing cancels a membership by filling storniert, so only rows where it is null count as
    // live.
    const auto liveMemberships = [this](const QString &workgroup) {
        return count(QStringLiteral("select count(*) from workgroupusers where workgroup_nr = :p0 and storniert is "
                                    "null"),
                     {workgroup});
    };
    {
        // viewing only
        KLSetCurrentUser([] {
            TKLCurrentUser u;
            u.userNr = kUtAnna;
            return u;
        }());
        KLSetProjecttimeAvailable(true);
        // The rights loaded here are the whole set of this user, so the ones for editing and
        // assigning are absent.
        KLLoadUserRights({{QStringLiteral("{A88A99FD-BA13-4564-8C94-32FA05838451}"), 1},
                          {QStringLiteral("{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}"), 1}});
        TFrmWorkgroupEdit form(nullptr);
        ASSERT_TRUE(form.LoadWorkgroup(kUtWgSales));
        form.show();
        EXPECT_FALSE(form.edGroupname->isEnabled());
        // Roth is focused, so a missing member cannot be the reason for the disabled button.
        form.ReadMembers(kUtRoth);
        // A "yes" is ready in case a question is asked. The unchanged count below then shows that
        // nothing was removed, not that somebody declined.
        notifier->answers = {mrYes};
        EXPECT_FALSE(form.btnRemoveUser->isEnabled());
        // Qt ignores click() on a disabled button.
        form.btnRemoveUser->click();
        EXPECT_EQ(liveMemberships(kUtWgSales), 2);
    }
    // The viewing form is already destroyed at the end of its block; the new form is built under
    // the new rights.
    signIn(QString::fromUtf16(KLAdminUserNr), true);
    TFrmWorkgroupEdit form(nullptr);
    ASSERT_TRUE(form.LoadWorkgroup(kUtWgSales));
    form.show();
    EXPECT_TRUE(form.edGroupname->isEnabled());
    form.ReadMembers(kUtRoth);
    ASSERT_TRUE(form.btnRemoveUser->isEnabled());
    // Earlier messages are dropped, so that index 0 below is the question of this click.
    notifier->messages.clear();
    notifier->answers = {mrNo};
    form.btnRemoveUser->click();
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Mitarbeiter \"Rita Roth\" wirklich aus der Arbeitsgruppe entfernen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Mitarbeiter löschen"));
    // "No" leaves both memberships live.
    EXPECT_EQ(liveMemberships(kUtWgSales), 2);

    notifier->answers = {mrYes};
    form.btnRemoveUser->click();
    EXPECT_EQ(liveMemberships(kUtWgSales), 1);
    // The total alone would not tell who was removed, so the remaining membership is looked up by
    // its user.
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupusers where workgroup_nr = :p0 and user_nr = :p1 "
                                   "and storniert is null"),
                    {kUtWgSales, kUtMeier}),
              1);
    // The other workgroup keeps both members, so the update was limited to the workgroup shown.
    EXPECT_EQ(liveMemberships(kUtWgDev), 2);
    // The list on screen has followed the database without another ReadMembers call here.
    EXPECT_EQ(form.vtvWorkgroupUsers->Count(), 1);
}

// The check boxes and the last page are kept per user: a stored workgroup
// opens on the page used last, a new one on its first page.
TEST_F(WorkgroupEditForm, TheDialogKeepsItsCheckBoxesAndOpensOnThePageUsedLast)
{
    exec(QStringLiteral("update workgroups set lastchange = ?"), {QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
    // Declared before its registration, so it is destroyed after it and the registered pointer
    // stays valid.
    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
    {
        TFrmWorkgroupEdit form(nullptr);
        ASSERT_TRUE(form.LoadWorkgroup(kUtWgSales));
        form.show();
        form.pcMain->setCurrentIndex(1);
        ASSERT_EQ(form.pcMain->currentIndex(), 1);
        form.chkbxWorkgroupAssignProjectToUser->setChecked(true);
    }
    TFrmWorkgroupEdit stored(nullptr);
    // Checked before a workgroup is loaded: the boxes are restored by the constructor already.
    EXPECT_TRUE(stored.chkbxWorkgroupAssignProjectToUser->isChecked());
    EXPECT_FALSE(stored.chkbxNotifyUserWorkgroup->isChecked());
    // This is another workgroup than the one shown before, so the page is remembered for the user
    // and not for the workgroup.
    ASSERT_TRUE(stored.LoadWorkgroup(kUtWgDev));
    stored.show();
    // The page may change only once events are handled. The loop ends as soon as page 1 is there
    // and gives up after 200 rounds of at most about 10 ms, some two seconds.
    for (int i = 0; i < 200 && stored.pcMain->currentIndex() != 1; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(stored.pcMain->currentIndex(), 1);
    EXPECT_EQ(stored.vtvWorkgroupUsers->Count(), 2);

    // The stored page is still 1 at this point, so page 0 below shows that a new workgroup leaves
    // it aside.
    TFrmWorkgroupEdit fresh(nullptr);
    fresh.NewWorkgroup(QString());
    fresh.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(fresh.pcMain->currentIndex(), 0);
}

TEST_F(WorkgroupEditForm, ANewWorkgroupStaysOnItsFirstPageUntilNamedAndSaved)
{
    TFrmWorkgroupEdit form(nullptr);
    form.NewWorkgroup(QString());
    // The change is refused and the index is back at 0 when the call returns. The message about
    // the required entry gives the reason, as the name is still empty.
    form.pcMain->setCurrentIndex(1);
    EXPECT_EQ(form.pcMain->currentIndex(), 0);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Pflichteingabe"));

    form.edGroupname->setText(QStringLiteral("Montage"));
    // With a name the dialog gets as far as asking to save. "No" keeps the first page and writes
    // no row.
    notifier->answers = {mrNo};
    form.pcMain->setCurrentIndex(1);
    EXPECT_EQ(form.pcMain->currentIndex(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroups where groupname = :p0"), {QStringLiteral("Montage")}), 0);

    // "Yes" saves first and then changes the page: the members page needs a stored workgroup to
    // which its rows can belong.
    notifier->answers = {mrYes};
    form.pcMain->setCurrentIndex(1);
    EXPECT_EQ(form.pcMain->currentIndex(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroups where groupname = :p0"), {QStringLiteral("Montage")}), 1);
    EXPECT_EQ(form.vtvWorkgroupUsers->Count(), 0);
}

TEST_F(WorkgroupEditForm, TheProjectsPageListsTheTeamProjectsAndAClickAssignsOne)
{
    TSysConfiguration *config = KLSysConfiguration();
    ASSERT_NE(config, nullptr);
    // Puts the shared configuration back in its destructor, which also runs when an ASSERT leaves
    // the test early. The list hook is emptied too, so later forms do not get this page.
    struct Restore {
        TSysConfiguration *config;
        bool module;
        TKLWorkgroupMode mode;
        ~Restore()
        {
            config->ModuleActiveWorkgroups = module;
            config->WorkgroupMode = mode;
            KLWorkgroupProjectsListHook().set({});
        }
    } restore{config, config->ModuleActiveWorkgroups, config->WorkgroupMode};
    // The old values were copied into restore in the statement above; changing them earlier would
    // save the wrong state.
    config->ModuleActiveWorkgroups = true;
    config->WorkgroupMode = klwmMultiWorkgroup;
    // Mode and hook are set before the form is built, and the page is expected right after its
    // construction.
    KLInstallWorkgroupProjectsList();
    const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    const QString portal = QStringLiteral("{C1000000-0000-4000-8000-000000000011}");
    const QString fair = QStringLiteral("{C1000000-0000-4000-8000-000000000012}");
    const QString own = QStringLiteral("{C1000000-0000-4000-8000-000000000013}");
    // Shared by the three inserts. Each project is its own parent. Two are team projects without a
    // person in charge; the third is led by Albers and must not be listed.
    const QString project = QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, "
                                           "teamproject, user_nr, secondincharge_nr) values (?, ?, ?, ?, ?, ?)");
    exec(project, {portal, portal, QStringLiteral("Portal"), 1, none, none});
    exec(project, {fair, fair, QStringLiteral("Messe"), 1, none, none});
    exec(project, {own, own, QStringLiteral("Eigenes"), 0, kUtAnna, none});
    exec(QStringLiteral("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (?, ?, ?)"),
         {NewGuidString(), kUtWgDev, portal});
    exec(QStringLiteral("update workgroups set lastchange = ?"), {QDateTime(QDate(2026, 3, 1), QTime(9, 0))});

    TFrmWorkgroupEdit form(nullptr);
    ASSERT_NE(form.tsProjects, nullptr);
    ASSERT_TRUE(form.LoadWorkgroup(kUtWgDev));
    // Gives the list a real size, so that its cells have a position to click on.
    form.resize(900, 600);
    form.show();
    QApplication::processEvents();
    const int page = form.pcMain->indexOf(form.tsProjects);
    ASSERT_GE(page, 0);
    EXPECT_EQ(form.pcMain->tabText(page), QStringLiteral("Projekte"));
    QTabBar *tabs = form.pcMain->tabBar();
    // Clicks the tab itself instead of setting the index, so the page is reached the way a user
    // reaches it.
    test::mouseClick(tabs, tabs->tabRect(page).center());
    ASSERT_EQ(form.pcMain->currentIndex(), page);
    auto *list = form.tsProjects->findChild<TqvKLTreeProjectsAssign *>(QStringLiteral("vtvWorkgroupProjects"));
    ASSERT_NE(list, nullptr);
    // Reads the list in display order, skips nodes that are not projects and marks checked ones
    // with " [x]". It is called again after each change, so it sees the current nodes.
    const auto rows = [list] {
        QStringList names;
        for (PVirtualNode n = list->GetFirst(); n; n = list->GetNext(n))
            if (const TProjectRec *r = list->Rec(n);
                r && (r->Nodetype == ntProject || r->Nodetype == ntMainProject || r->Nodetype == ntSubProject))
                names << r->projectname + (list->CheckState(n) == csCheckedNormal ? QStringLiteral(" [x]") : QString());
        return names;
    };
    // first the assigned ones (the stored choice of "Zuordnung" is 1)
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Portal [x]")});
    auto *assignment = form.tsProjects->findChild<QComboBox *>(QStringLiteral("cbFilterDisplayMode"));
    ASSERT_NE(assignment, nullptr);
    // "< Alle >", chosen with the keyboard
    assignment->setFocus();
    // Home moves a closed combo box to its first entry and reports the change just as a user's
    // choice does.
    test::keyClick(assignment, Qt::Key_Home);
    ASSERT_EQ(assignment->currentIndex(), 0);
    // every team project; the project of a person in charge is no team project
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Messe"), QStringLiteral("Portal [x]")}));

    // The row is looked up only now, since the nodes are read anew when the filter changes.
    PVirtualNode fairRow = nullptr;
    for (PVirtualNode n = list->GetFirst(); n; n = list->GetNext(n))
        if (const TProjectRec *r = list->Rec(n); r && KLSameKey(r->project_nr, fair))
            fairRow = n;
    ASSERT_NE(fairRow, nullptr);
    // visualRect gives viewport coordinates, which is why the click below goes to the viewport and
    // not to the list.
    const QRect cell = list->visualRect(list->IndexOfNode(fairRow, list->MainColumn()));
    ASSERT_TRUE(cell.isValid());
    // The delegate works out the box inside the cell, so the click hits it without a fixed offset.
    test::mouseClick(list->viewport(), TKLTreeDelegate::CheckboxRect(cell).center());
    // Clicking the box stores the assignment at once; nothing is saved or closed before the row is
    // counted.
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupprojects where storniert is null and workgroup_nr = "
                                   ":p0 and project_nr = :p1"),
                    {kUtWgDev, fair}),
              1);
    // Both projects are now assigned: Portal from the start and Messe by the click. The label is
    // updated along with the database.
    EXPECT_EQ(form.lbProjectCount->text(), QStringLiteral("Anzahl Projekte: 2 / Zugeordnete Projekte: 2"));
}

} // namespace kl::test

