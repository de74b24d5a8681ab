// The employee list's commands on a read list, on SQLite: the host's veto, remote
// log-out of the listed employees, the enabling of the administrator
// commands, grouping, the bulk change of the main workgroup and the
// administrator drop-down.

#include "usertree_dbfixture.h"

#include "usercommands.h"
#include "usertree.h"
#include "usertreeext.h"

#include "kl_notifier.h"
#include "klmessaging.h"
#include "guidtext.h"
#include "sysconfiguration.h"
#include "rights.h"
#include "userrights.h"

#include <QAction>
#include <QMenu>

using namespace kl;
using namespace kl::test;

namespace {

class UserTreeCommands : public UserTreeDb {
protected:
    void SetUp() override
    {
        UserTreeDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Anna and Meier are logged in, Roth is not.
        exec(QStringLiteral("update users set isloggedin = 1 where user_nr = ? or user_nr = ?"), {kUtAnna, kUtMeier});
        KLSetInternalMessagingActive(true);
        tree = std::make_unique<TqvKLTreeUsersExt>();
        tree->SetFilterState(klfsuAll);
        tree->SetOptionExt(kloeuMultiSelect, true);
        tree->SetOptionExt(kloeuShowAdminMenu, true);
        tree->Initialize();
        ASSERT_TRUE(tree->Read());
    }
    void TearDown() override
    {
        tree.reset();
        KLSetInternalMessagingActive(false);
        UserTreeDb::TearDown();
    }

    void select(const QStringList &keys)
    {
        tree->ClearSelection();
        for (const QString &key : keys) {
            PVirtualNode node = tree->FindNode(key);
            ASSERT_NE(node, nullptr);
            tree->SetSelected(node, true);
            if (key == keys.first())
                tree->SetFocusedNode(node);
        }
    }

    int messages(int command) { return count(QStringLiteral("select count(*) from messaging where command = %1").arg(command)); }

    std::unique_ptr<TqvKLTreeUsersExt> tree;
};

} // namespace

TEST_F(UserTreeCommands, LoggingOutAllReachesOnlyTheLoggedInEmployeesOfTheList)
{
    notifier->answers = {mrYes};
    int after = -1;
    QObject::connect(tree.get(), &TqvKLCustomTree::OnAfterExecuteCommand,
                     [&after](int command, const QString &) { after = command; });
    tree->ExecutePopupmenuCommand(pmcuAdminCmdLogoutAll, QString(), QString());
    EXPECT_EQ(messages(3), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from messaging where user_nr = :p0"), {kUtRoth}), 0);
    EXPECT_EQ(after, int(pmcuAdminCmdLogoutAll));
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[1].text, QStringLiteral("Befehl \"klmcLogout\" wurde gesendet."));
}

TEST_F(UserTreeCommands, ACommandTheHostVetoesDoesNothing)
{
    bool afterFired = false;
    tree->OnBeforeExecuteCommand = [](QObject *, int, QString &, bool &canceled) { canceled = true; };
    QObject::connect(tree.get(), &TqvKLCustomTree::OnAfterExecuteCommand,
                     [&afterFired](int, const QString &) { afterFired = true; });
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcuAdminCmdCloseAll, QString(), QString()).isEmpty());
    EXPECT_EQ(messages(1), 0);
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_FALSE(afterFired);
}

TEST_F(UserTreeCommands, TheAdministratorCommandsAreEnabledOnlyForTheSystemAdministrator)
{
    select({kUtAnna});
    EXPECT_TRUE(tree->CheckEnabled(pmcuAdminCmdLogoutUser));
    EXPECT_TRUE(tree->CheckEnabled(pmcuAdminCmdCopySettings));
    EXPECT_FALSE(tree->CheckEnabled(pmcuAdminCmdClearDontShow)) << "only on his own node";
    EXPECT_TRUE(tree->CheckEnabled(pmcuDeactivate));
    EXPECT_TRUE(tree->CheckEnabled(pmcuPrint)) << "the list was read";

    // Anna with every employee right but no administrator login.
    signIn(kUtAnna, false);
    KLLoadUserRights({{QString(kUserRightView), 1}, {QString(kUserRightEdit), 1}});
    select({kUtMeier});
    EXPECT_FALSE(tree->CheckEnabled(pmcuAdminCmdLogoutUser));
    EXPECT_FALSE(tree->CheckEnabled(pmcuAdminCmdCopySettings));
    EXPECT_TRUE(tree->CheckEnabled(pmcuDeactivate));
    // And run anyway: nothing is sent.
    notifier->answers = {mrYes};
    tree->ExecutePopupmenuCommand(pmcuAdminCmdLogoutAll, QString(), QString());
    EXPECT_EQ(messages(3), 0);
}

TEST_F(UserTreeCommands, AGroupingCommandGroupsTheListAnew)
{
    tree->ExecutePopupmenuCommand(pmcuGroupByWorkgroup, QString(), QString());
    EXPECT_EQ(tree->GroupBy(), klgbuWorkgroup);
    int groups = 0;
    for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
        if (const PUserRec r = TqvKLTreeUsers::Rec(n); r && r->nodetype != ntuUser)
            ++groups;
    EXPECT_EQ(groups, 2);
}

TEST_F(UserTreeCommands, TheMainWorkgroupOfAllSelectedEmployeesChanges)
{
    select({kUtAnna, kUtRoth});
    ASSERT_EQ(tree->SelectedUsersCount(), 2);
    EXPECT_TRUE(tree->SetMainWorkgroupOfSelected(kUtWgSales));
    EXPECT_EQ(tree->FindByNr(kUtAnna)->MainWorkgroup_Nr, kUtWgSales);
    EXPECT_EQ(tree->FindByNr(kUtAnna)->MainWorkgroupname, QStringLiteral("Vertrieb"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from users where mainworkgroup_nr = :p0"), {kUtWgSales}), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupusers where workgroup_nr = :p0 and user_nr = :p1 "
                                   "and storniert is null"),
                    {kUtWgSales, kUtAnna}),
              1);

    // The menu of the column: with two selected even the current group can be chosen.
    QMenu menu;
    tree->BuildPopupMenuSetMainWorkgroup(&menu, nullptr, kUtWgSales);
    QStringList captions;
    for (QAction *a : menu.actions()) {
        captions << a->text();
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        EXPECT_EQ(a->isChecked(), a->text() == QStringLiteral("Vertrieb"));
    }
    EXPECT_EQ(captions, QStringList({QStringLiteral("Entwicklung"), QStringLiteral("Standard"), QStringLiteral("Vertrieb")}));
    // One selected: the current group is not offered again.
    select({kUtAnna});
    QMenu single;
    tree->BuildPopupMenuSetMainWorkgroup(&single, nullptr, kUtWgSales);
    for (QAction *a : single.actions())
        EXPECT_EQ(a->isEnabled(), a->text() != QStringLiteral("Vertrieb")) << a->text().toStdString();
}

TEST_F(UserTreeCommands, TheAdministratorDropDownListsTheRemoteAndSettingsCommands)
{
    QMenu menu;
    tree->BuildPopupMenuAdmin(&menu, nullptr);
    QStringList captions;
    for (QAction *a : menu.actions())
        if (a->isVisible())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_TRUE(captions.contains(QStringLiteral("Alle Benutzer abmelden")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Login sperren wegen Wartungsarbeiten")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Benutzerspezifische Einstellungen rücksetzen")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Passwort für KLADMIN zurücksetzen")));
    EXPECT_EQ(captions.first(), QStringLiteral("Sammelerfassung von Domänenbenutzern"));
}

TEST_F(UserTreeCommands, TheAssignmentCheckFindsProjectsOutsideTheWorkgroupsAndLedProjectsAndTheCorrectionMendsThem)
{
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_NE(sys, nullptr);
    sys->ModuleActiveWorkgroups = true;
    sys->WorkgroupMode = klwmMultiWorkgroup;
    const AssignmentCheckRows rows = addAssignmentCheckRows();
    const QString &led = rows.led;
    const QString &outsideAssignment = rows.outside;

    // Anna (Entwicklung) is assigned to the sales project and leads "Umzug" without an assignment.
    const TUserProjectFindings f = UsersCheckProjectAssignment(kUtAnna);
    EXPECT_EQ(f.invisibleAssignmentNrs, QStringList{outsideAssignment});
    EXPECT_EQ(f.ledProjectNrs, QStringList{led});
    EXPECT_TRUE(UsersCheckProjectAssignment(kUtRoth).clean());

    EXPECT_FALSE(tree->WorgkgroupsCheckProjectAssignment());
    EXPECT_FALSE(tree->FindByNr(kUtAnna)->AssignedProjectsNotvisibleInWorkgroups.isEmpty());
    EXPECT_FALSE(tree->FindByNr(kUtAnna)->ProjectsInchargeWithoutUserproject.isEmpty());
    EXPECT_TRUE(tree->FindByNr(kUtRoth)->AssignedProjectsNotvisibleInWorkgroups.isEmpty());

    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->WorgkgroupsCorrectProjectAssignment());
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie wirklich die nicht sichtbaren Zuordnungen von 3 Mitarbeitern entfernen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Ungültige Zuordnungen entfernen"));
    EXPECT_TRUE(UsersCheckProjectAssignment(kUtAnna).clean());
    EXPECT_EQ(count(QStringLiteral("select count(*) from userprojects where userproject_nr = :p0 and storniert is not "
                                   "null"),
                    {outsideAssignment}),
              1);
    EXPECT_TRUE(tree->FindByNr(kUtAnna)->AssignedProjectsNotvisibleInWorkgroups.isEmpty());
    EXPECT_TRUE(tree->WorgkgroupsCheckProjectAssignment());

    // Without the workgroup mode there is nothing to check.
    sys->WorkgroupMode = klwmOff;
    EXPECT_FALSE(tree->WorgkgroupsCheckProjectAssignment());
    EXPECT_TRUE(UsersCheckProjectAssignment(kUtAnna).clean());
}
