// The employees picked for a project on every server (the database of
// projects_testdb.h): assigned to the project and, for a subproject, to its
// main project; the price group asked and the user told only on the project
// itself.

#include "projects_testdb.h"

#include "klmessaging.h"
#include "projectstreeextrules.h"
#include "sysconfiguration.h"

namespace kl::test {
namespace {

// Runs KLProjectTreeExtAssignUsers against the test database and compares what each call leaves
// behind: its return value, the live rows in userprojects, the key prompts the notifier recorded
// and the command 14 rows in messaging. The fixture adds two employees and turns on price tables
// and internal messaging, so that prompts and notifications are both in play. The first test
// empties those traces before every case; the second expects that no assignment and no prompt
// arises at all.
const QString kOtto = QStringLiteral("{76000000-0000-4000-8000-00000000000B}");
const QString kPia = QStringLiteral("{76000000-0000-4000-8000-00000000000C}");
const QString kGroup = QStringLiteral("{7F000000-0000-4000-8000-000000000001}");

class ProjectsTreeExtAssignDb : public ProjectsDbTest {
protected:
    void SetUp() override
    {
        ProjectsDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function and control comes back
        // here, so without this check the inserts would run on a database that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString user = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                            "loginmode, accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 1)");
        exec(user, {kOtto, QStringLiteral("OTTO"), QStringLiteral("Otto"), QStringLiteral("Ohm")});
        exec(user, {kPia, QStringLiteral("PIA"), QStringLiteral("Pia"), QStringLiteral("Paul")});
        config = KLSysConfiguration();
        ASSERT_NE(config, nullptr);
        // The configuration object is not owned by the fixture and the flag outlives the test, so
        // its old value is kept for TearDown.
        saved = config->ModuleActivePricetables;
        config->ModuleActivePricetables = true;
        KLSetInternalMessagingActive(true);
    }
    void TearDown() override
    {
        KLSetInternalMessagingActive(false);
        // GoogleTest calls TearDown even after a skipped or failed SetUp; config is then still
        // null and there is no value to put back.
        if (config)
            config->ModuleActivePricetables = saved;
        ProjectsDbTest::TearDown();
    }

    // The live assignments of Otto and Pia as "user project", sorted.
    QStringList assignments()
    {
        // Rows with storniert set do not count. The order by user and project lets a whole list be
        // compared by position: Otto's key ends in B and Pia's in C, so Otto's rows come first.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select user_nr, project_nr from userprojects where storniert is null and user_nr in "
                           "(:o, :p) order by user_nr, project_nr"),
            {{QStringLiteral("o"), kOtto}, {QStringLiteral("p"), kPia}}, false, main);
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << q->Fields(0).AsString().toUpper() + u' ' + q->Fields(1).AsString().toUpper();
        return rows;
    }
    // The projects the users were told about (message 14).
    QStringList told()
    {
        // Ordering by user is enough here, because one call tells each user about one project.
        const auto q = KLDBOpenSQL(QStringLiteral("select user_nr, notificationobject_nr from messaging where "
                                                  "command = 14 order by user_nr"),
                                   false, main);
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << q->Fields(0).AsString().toUpper() + u' ' + q->Fields(1).AsString().toUpper();
        return rows;
    }

    TSysConfiguration *config = nullptr;
    bool saved = false;
};

TEST_F(ProjectsTreeExtAssignDb, TwoUsersOnASubprojectMakeFourAssignmentsAndOnAMainProjectTwo)
{
    const struct {
        const char *name;
        QString project;
        QStringList rows;
        QStringList asked;   // the users whose price group was asked
    } cases[] = {
        {"subproject", kAlphaCo,
         {kOtto + u' ' + kAlphaBau, kOtto + u' ' + kAlphaCo, kPia + u' ' + kAlphaBau, kPia + u' ' + kAlphaCo},
         {QStringLiteral("Preisgruppe wählen: Otto Ohm"), QStringLiteral("Preisgruppe wählen: Pia Paul")}},
        {"main project", kAlphaBau, {kOtto + u' ' + kAlphaBau, kPia + u' ' + kAlphaBau},
         {QStringLiteral("Preisgruppe wählen: Otto Ohm"), QStringLiteral("Preisgruppe wählen: Pia Paul")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the main project case would otherwise still find the
        // kAlphaCo rows of the subproject case.
        exec(QStringLiteral("delete from userprojects where user_nr in (?, ?)"), {kOtto, kPia});
        exec(QStringLiteral("delete from messaging"));
        notifier->keyQueries.clear();
        // One price group answer per user: the subproject case writes four rows but asks only
        // twice.
        notifier->keys = {kGroup, kGroup};
        // The result counts assignments, not users: the same two users give 4 for the subproject
        // and 2 for the main project.
        EXPECT_EQ(KLProjectTreeExtAssignUsers(nullptr, c.project, kOtto + u';' + kPia), c.rows.size());
        EXPECT_EQ(assignments(), c.rows);
        QStringList prompts;
        for (const auto &query : notifier->keyQueries)
            prompts << query.prompt;
        EXPECT_EQ(prompts, c.asked);
        EXPECT_EQ(told(), (QStringList{kOtto + u' ' + c.project, kPia + u' ' + c.project}));
    }
}

TEST_F(ProjectsTreeExtAssignDb, NoUsersOrNoProjectKeyWriteNothing)
{
    const struct {
        const char *name;
        QString project, users;
    } cases[] = {
        {"no users (a cancelled picker hands back none)", kAlphaCo, QString()},
        {"no project key", QStringLiteral("x' or '1'='1"), kOtto},
        {"only texts that are no keys", kAlphaCo, QStringLiteral("OTTO;PIA")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KLProjectTreeExtAssignUsers(nullptr, c.project, c.users), 0);
        // Nothing is cleared between these cases, because a row or prompt left by one of them is
        // already a failure.
        EXPECT_TRUE(assignments().isEmpty());
        EXPECT_TRUE(notifier->keyQueries.isEmpty());
    }
}

} // namespace
} // namespace kl::test
