// Projects dropped onto a client of the client list, on every server: moved
// with Shift, copied with Ctrl, asked otherwise; the right to edit projects
// is asked when the drop runs.

#include "../clients/clientstree_testdb.h"

#include "clientprojectdrop.h"
#include "kl_statementlogmarks.h"
#include "kladquery.h"
#include "projectops.h"

#include <gtest/gtest.h>

namespace kl::test::clientprojectdrop {
namespace {

// The tests drop one project, which SetUp stores under client kCtAbele, onto other clients through
// KLClientDropProjects and read the outcome back from the projects table with projectsOf. The
// notifier plays the user: answers and textEntries are filled before a call, and messages records
// what was asked. Inside the second test the drops build on each other, first cancelled, then
// moved, then copied, so their order must stay as it is.
const QString kProject = QStringLiteral("{86D70000-0000-4000-8000-000000000001}");
const QString kRightProjectEdit = QStringLiteral("{529C4168-02E3-416A-A780-1DFD32E205EF}");

class ClientProjectDrop : public ClientsTreeDbTest {
protected:
    void SetUp() override
    {
        ClientsTreeDbTest::SetUp();
        // GoogleTest's fatal assertions and skips only leave the function they stand in, so the
        // base SetUp can return without a usable database. Without this check the insert would run
        // against it.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both project_nr and parent_project_nr take kProject, so the row is its own parent.
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                            "accountmode, timeaccount, securitylevel, lastchange) values (?, ?, ?, 'Wartung', 1, 2, "
                            "0, 0, :utcnow)"),
             {kProject, kProject, kCtAbele});
        signInWith(kCtRights + QStringList{kRightProjectEdit});
    }
    // The live projects of the client by name (the fixture's own read).
    QStringList projectsOf(const QString &client_nr)
    {
        const StatementLogSection section("fixture");
        QStringList names;
        auto q = KLDBOpenSQLParams(QStringLiteral("select projectname from projects where client_nr = :c and "
                                                  "storniert is null order by projectname"),
                                   {{QStringLiteral("c"), client_nr}}, false, main);
        for (; q && !q->Eof(); q->Next())
            names << q->Fields(0).AsString();
        return names;
    }
};

TEST_F(ClientProjectDrop, TheDragsKeysAreTheLinesThatAreKeys)
{
    // Three lines go in and one key comes out: the middle line is no key and is dropped, and the
    // repeated key counts once.
    EXPECT_EQ(KLClientProjectDropKeys((kProject + u'\n' + QStringLiteral("x' or 1=1") + u'\n' + kProject).toUtf8()),
              (QStringList{kProject}));
    EXPECT_TRUE(KLClientProjectDropKeys(QByteArray()).isEmpty());
}

TEST_F(ClientProjectDrop, MovedOrCopiedAsTheKeysOrTheAnswerSay)
{
    // asked, cancelled: nothing
    notifier->answers = {KLProjectDropAnswerCancel};
    EXPECT_FALSE(KLClientDropProjects(nullptr, {kProject}, kCtBrandt, TKLClientProjectDropMode::Ask).done);
    // An ASSERT, because the lines below index messages[0].
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie das gewählte Projekt verschieben oder kopieren?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projekt verschieben/kopieren"));
    EXPECT_EQ(notifier->messages[0].buttonCaptions,
              (QStringList{QStringLiteral("Verschieben"), QStringLiteral("Kopieren"), QStringLiteral("Abbrechen")}));
    EXPECT_EQ(projectsOf(kCtAbele), (QStringList{QStringLiteral("Wartung")}));

    // moved (Shift): the project is the other client's now
    const TKLClientProjectDropResult moved =
        KLClientDropProjects(nullptr, {kProject}, kCtBrandt, TKLClientProjectDropMode::Move);
    EXPECT_TRUE(moved.done);
    // A move keeps the project's key and only changes its client, while the copy below must come
    // back under a new key.
    EXPECT_EQ(moved.projectKeys, (QStringList{kProject}));
    EXPECT_TRUE(projectsOf(kCtAbele).isEmpty());
    EXPECT_EQ(projectsOf(kCtBrandt), (QStringList{QStringLiteral("Wartung")}));

    // asked, copied under the name given: a new project of the other client
    notifier->messages.clear();
    notifier->answers = {KLProjectDropAnswerCopy};
    notifier->textEntries = {QStringLiteral("Wartung 2027")};
    const TKLClientProjectDropResult copied =
        KLClientDropProjects(nullptr, {kProject}, kCtOBrien, TKLClientProjectDropMode::Ask);
    EXPECT_TRUE(copied.done);
    ASSERT_EQ(copied.projectKeys.size(), 1);
    EXPECT_NE(copied.projectKeys[0], kProject);
    EXPECT_EQ(projectsOf(kCtOBrien), (QStringList{QStringLiteral("Wartung 2027")}));
    // The source of the copy is still with kCtBrandt, where the move above put it.
    EXPECT_EQ(projectsOf(kCtBrandt), (QStringList{QStringLiteral("Wartung")}));
}

TEST_F(ClientProjectDrop, NothingMovesWithoutTheRightOrOntoNoClient)
{
    // The right to edit projects is still held here, so the refusal comes from the target, which
    // is no client key.
    EXPECT_FALSE(KLClientDropProjects(nullptr, {kProject}, QStringLiteral("kein Kunde"), TKLClientProjectDropMode::Move)
                     .done);
    // The same sign-in as in SetUp, less the edit right. The target is now a real client, so only
    // the missing right can stop the move.
    signInWith(kCtRights);
    EXPECT_FALSE(KLClientDropProjects(nullptr, {kProject}, kCtBrandt, TKLClientProjectDropMode::Move).done);
    EXPECT_TRUE(notifier->messages.isEmpty()) << "nothing is asked either";
    EXPECT_EQ(projectsOf(kCtAbele), (QStringList{QStringLiteral("Wartung")}));
}

} // namespace
} // namespace kl::test::clientprojectdrop
