// The commands of the project tree that read and write the database, on
// every test server: the e-mail (the contact and the project number come from
// the database, the address goes to the desktop through the program's
// launcher) and the quick-access number of the signed-in user.

#include "fileutil.h"
#include "kladquery.h"
#include "kl_testmaindb.h"
#include "projecttreecommandsrun.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

const QString kMailClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000E1}");
const QString kMailProject = QStringLiteral("{7D000000-0000-4000-8000-0000000000E1}");
const QString kMailContact = QStringLiteral("{7F000000-0000-4000-8000-0000000000E1}");

class ProjectTreeMailDb : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("clients"), {"client_nr varchar(38)", "clientname varchar(100)",
                                                "maincontact_nr varchar(38)"});
        createTable(QStringLiteral("projects"),
                    {"project_nr varchar(38)", "parent_project_nr varchar(38)", "client_nr varchar(38)",
                     "maincontact_nr varchar(38)", "projectnumber varchar(40)", "projectname varchar(200)"});
        createTable(QStringLiteral("contacts"),
                    {"contact_nr varchar(38)", "client_nr varchar(38)", "email1 varchar(80)", "email2 varchar(80)"});
        exec(QStringLiteral("insert into clients (client_nr, clientname, maincontact_nr) values (?, ?, ?)"),
             {kMailClient, QStringLiteral("Bau & Co"), kMailContact});
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, maincontact_nr, "
                            "projectnumber, projectname) values (?, ?, ?, ?, ?, ?)"),
             {kMailProject, kMailProject, kMailClient, QVariant(), QStringLiteral("P-1"),
              QStringLiteral("Bau & Co\nBcc: x")});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, email1) values (?, ?, ?)"),
             {kMailContact, kMailClient, QStringLiteral("a@example.org")});
        saved = SetShellLauncher([this](const QString &program, const QStringList &arguments, const QString &) {
            launched << program + u' ' + arguments.join(u' ');
            opened << arguments.value(0);
            return true;
        });
    }

    void TearDown() override
    {
        SetShellLauncher(saved);
        MainDbTest::TearDown();
    }

    TShellLauncher saved;
    QStringList launched;
    QStringList opened;
};

class MailHost : public TKLProjectTreeCommandHost {
public:
    TKLProjectTreeLook look;
    TKLProjectsFilter &State() override { return look.tree.filter; }
    TKLProjectTreeLook Look() const override { return look; }
    std::vector<TProjectRec> SelectedNodes() const override { return {}; }
    void WriteViewSettings() override {}
    void Read(const QString &) override {}
    bool ActionNew(QString &) override { return false; }
    bool ActionEdit(const QString &) override { return false; }
    bool ActionDelete(const QString &) override { return false; }
    bool ActionPrint(const QString &, const QString &) override { return false; }
    void QuickAccessChanged(int n) override { quickAccess << n; }
    QList<int> quickAccess;
};

TEST_F(ProjectTreeMailDb, TheProjectsContactGetsOneMailWhoseSubjectHoldsTheWholeName)
{
    MailHost host;
    TKLProjectsNodeFacts &node = host.look.tree.focused;
    node.exists = true;
    node.nodetype = ntMainProject;
    node.project_nr = kMailProject;
    node.parent_project_nr = kMailProject;
    node.client_nr = kMailClient;
    node.projectnameoriginal = QStringLiteral("Bau & Co\nBcc: x");
    ASSERT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSendEmail, QString(), QString()));
    ASSERT_EQ(opened.size(), 1) << launched.join(u'\n').toStdString();
    EXPECT_TRUE(launched.first().startsWith(QStringLiteral("xdg-open ")));
    const QUrl url(opened.first(), QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(QUrl::FullyDecoded), QStringLiteral("a@example.org"));
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().first, QStringLiteral("subject"));
    EXPECT_EQ(items.first().second, QStringLiteral("P-1 Bau & Co\nBcc: x"));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ProjectTreeMailDb, AClientNodeWritesToTheClientsContactAboutTheClient)
{
    MailHost host;
    TKLProjectsNodeFacts &node = host.look.tree.focused;
    node.exists = true;
    node.nodetype = ntClient;
    node.client_nr = kMailClient;
    node.clientname = QStringLiteral("Bau & Co");
    ASSERT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSendEmail, QString(), QString()));
    ASSERT_EQ(opened.size(), 1);
    const QUrl url(opened.first(), QUrl::StrictMode);
    EXPECT_EQ(url.path(QUrl::FullyDecoded), QStringLiteral("a@example.org"));
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().second, QStringLiteral("Bau & Co"));
}

const QString kQuickUser = QStringLiteral("{7A000000-0000-4000-8000-0000000000E1}");
const QString kQuickOther = QStringLiteral("{7A000000-0000-4000-8000-0000000000E2}");
QString quickProject(int n)
{
    return QStringLiteral("{7D000000-0000-4000-8000-0000000000F%1}").arg(n);
}

class ProjectTreeQuickAccessDb : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("userprojects"),
                    {"userproject_nr varchar(38)", "project_nr varchar(38)", "user_nr varchar(38)", "shortcut integer",
                     "lastchange DT", "storniert DT"});
        const QString insert = QStringLiteral(
            "insert into userprojects (userproject_nr, project_nr, user_nr, shortcut) values (?, ?, ?, ?)");
        exec(insert, {QStringLiteral("{7E000000-0000-4000-8000-0000000000F1}"), quickProject(1), kQuickUser, 3});
        exec(insert, {QStringLiteral("{7E000000-0000-4000-8000-0000000000F2}"), quickProject(2), kQuickUser, 0});
        exec(insert, {QStringLiteral("{7E000000-0000-4000-8000-0000000000F3}"), quickProject(3), kQuickOther, 3});
        TKLCurrentUser user;
        user.userNr = kQuickUser;
        user.displayName = QStringLiteral("Anna Albers");
        KLSetCurrentUser(user);
    }

    void TearDown() override
    {
        KLClearCurrentUser();
        MainDbTest::TearDown();
    }

    MailHost hostOn(const QString &project)
    {
        MailHost host;
        host.look.currentUser_nr = kQuickUser;
        TKLProjectsNodeFacts &node = host.look.tree.focused;
        node.exists = true;
        node.nodetype = ntMainProject;
        node.project_nr = project;
        node.parent_project_nr = project;
        return host;
    }

    int shortcutOf(const QString &project, const QString &user)
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select shortcut from userprojects where project_nr = :p and "
                                                  "user_nr = :u"),
                                   {{QStringLiteral("p"), project}, {QStringLiteral("u"), user}}, false, main);
        return q && !q->Eof() ? q->Fields(0).AsInteger() : -1;
    }
};

TEST_F(ProjectTreeQuickAccessDb, TheNumberMovesFromTheUsersOtherProjectOnly)
{
    MailHost host = hostOn(quickProject(2));
    ASSERT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSetHotKeyShortcut, QString(), QStringLiteral("3")));
    EXPECT_EQ(shortcutOf(quickProject(2), kQuickUser), 3);
    EXPECT_EQ(shortcutOf(quickProject(1), kQuickUser), 0) << "freed for the user";
    EXPECT_EQ(shortcutOf(quickProject(3), kQuickOther), 3) << "another user's number stays";
    EXPECT_EQ(host.quickAccess, QList<int>{3});
    EXPECT_TRUE(notifier->messages.isEmpty());
    // "< kein >" carries no number: the project's number becomes 0
    ASSERT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSetHotKeyShortcut, QString(), QString()));
    EXPECT_EQ(shortcutOf(quickProject(2), kQuickUser), 0);
}

TEST_F(ProjectTreeQuickAccessDb, AProjectNotAssignedToTheUserOnlyTellsSo)
{
    MailHost host = hostOn(quickProject(3));
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprSetHotKeyShortcut, QString(), QStringLiteral("5")));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Das Projekt ist dem Mitarbeiter \"Anna Albers\" nicht zugeordnet."));
    EXPECT_EQ(notifier->messages.first().type, TMsgDlgType::mtInformation);
    EXPECT_EQ(shortcutOf(quickProject(3), kQuickOther), 3);
    EXPECT_EQ(shortcutOf(quickProject(1), kQuickUser), 3);
    EXPECT_TRUE(host.quickAccess.isEmpty());
}

} // namespace
} // namespace kl::test
