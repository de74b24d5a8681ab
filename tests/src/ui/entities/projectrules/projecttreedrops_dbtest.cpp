// A project copied by a drop on every test server (the database of
// projects_testdb.h): the copy goes under the row's project with its name
// made a copy's, after the tasks and assignments to copy along are counted;
// the dropped project stays where it was.

#include "projects_testdb.h"

#include "kl_testrights.h"
#include "projecttreedrops.h"

namespace kl::test {
namespace {

class ProjectTreeDropsDb : public ProjectsDbTest {
protected:
    void TearDown() override
    {
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        ProjectsDbTest::TearDown();
    }

    // The project's row as the tree's node holds it.
    static TProjectRec row(TProjectNodeType type, const QString &key, const QString &name)
    {
        TProjectRec r;
        r.Nodetype = type;
        r.project_nr = key;
        r.parent_project_nr = key;   // both rows are main projects of their own
        r.client_nr = kPrBau;
        r.projectname = name;
        r.projectnameoriginal = name;
        return r;
    }

    int copiesUnder(const QString &parent, const QString &name)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from projects where parent_project_nr = :p "
                                                        "and projectname = :n and storniert is null"),
                                         {{QStringLiteral("p"), parent}, {QStringLiteral("n"), name}}, false, main);
        return q->Fields(0).AsInteger();
    }
};

TEST_F(ProjectTreeDropsDb, AProjectCopiedOntoAMainProjectGoesUnderItAsACopy)
{
    KLSetProjecttimeAvailable(true);
    KLGrantRightsForTest({projecttreerights::ProjectEdit});
    const TProjectRec oneil = row(ntProject, kONeil, QStringLiteral("O'Neil {x}"));
    const TProjectRec alpha = row(ntMainProject, kAlphaBau, QStringLiteral("Alpha Bau"));
    TKLProjectTreeLook look;
    look.currentUser_nr = kPrAnna;
    look.rights = KLCurrentProjectTreeRights();
    const TKLProjectDropResult result = KLProjectTreeDropProjects(nullptr, {oneil}, &alpha, TKLProjectDropMode::Copy, look);
    EXPECT_TRUE(result.done) << notifier->texts().join(u'|').toStdString();
    EXPECT_EQ(copiesUnder(kAlphaBau, QStringLiteral("O'Neil {x} - Kopie")), 1);
    EXPECT_EQ(copiesUnder(kONeil, QStringLiteral("O'Neil {x}")), 1);
    // nothing to copy along: neither of its questions was asked
    for (const TNotification &m : notifier->messages) {
        EXPECT_NE(m.caption, QStringLiteral("Aufgaben duplizieren"));
        EXPECT_NE(m.caption, QStringLiteral("Mitarbeiter zuweisen"));
    }
}

} // namespace
} // namespace kl::test
