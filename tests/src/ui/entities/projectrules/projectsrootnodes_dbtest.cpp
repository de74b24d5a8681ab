// The project list's reads beside its projects on every test server (the
// database of projects_testdb.h): the clients without projects a user who
// may not see all such clients gets (those he created) and the projects an
// employee has on his project menu (the project manager's check marks).

#include "projects_testdb.h"

#include "projectsnodes.h"
#include "projectsrefresh.h"

namespace kl::test {
namespace {

class ProjectsRootNodesDb : public ProjectsDbTest {
protected:
    // The keys of the column of every row the statement reads, upper-cased.
    QStringList rootKeysRead(const QString &sql, const TKLBoundValues &params, const QString &column)
    {
        const auto q = KLDBOpenSQLParams(sql, params, false, main);
        QStringList keys;
        for (q->First(); !q->Eof(); q->Next())
            keys << q->FieldByName(column).AsString().toUpper();
        return keys;
    }
};

TEST_F(ProjectsRootNodesDb, AUserWhoMayNotSeeEveryClientWithoutProjectsGetsTheClientsHeCreated)
{
    const QString lonely = QStringLiteral("{77000000-0000-4000-8000-000000000003}");
    const QString others = QStringLiteral("{77000000-0000-4000-8000-000000000004}");
    const QString client = QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, "
                                          "securitylevel, active, info, creator_nr) values (?, ?, ?, 1031, 0, 1, ?, ?)");
    exec(client, {lonely, QStringLiteral("Ohne Projekt"), 3, QStringLiteral("  Neu  "), kPrAnna});
    exec(client, {others, QStringLiteral("Fremd angelegt"), 4, QString(), QStringLiteral("{76000000-0000-4000-8000-00000000000B}")});
    const TKLProjectsStatement st =
        KLBuildClientsWithoutProjectsSQL(TKLProjectsFilter(), anna(), TKLProjectsClientsSession());
    const QStringList keys = rootKeysRead(st.sql, st.params, QStringLiteral("client_nr"));
    EXPECT_EQ(keys, QStringList{lonely}) << "created by Anna";
}

TEST_F(ProjectsRootNodesDb, TheCheckMarksAreTheProjectsOnTheEmployeesMenu)
{
    exec(QStringLiteral("update userprojects set menuitem = 1 where project_nr = ?"), {kAlphaBau});
    exec(QStringLiteral("update userprojects set menuitem = 0 where project_nr = ?"), {kBeta});
    TKLBoundValues params;
    const QString sql = KLProjectsCheckMarksSQL(kPrAnna, params);
    ASSERT_FALSE(sql.isEmpty());
    EXPECT_EQ(rootKeysRead(sql, params, QStringLiteral("project_nr")), QStringList{kAlphaBau});
}

} // namespace
} // namespace kl::test
