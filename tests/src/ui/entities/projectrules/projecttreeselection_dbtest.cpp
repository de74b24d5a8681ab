// An employee's assignment taken off a project on every test server (the
// database of projects_testdb.h): the row is cancelled now, once; a key that
// is no key sends nothing.

#include "projects_testdb.h"

#include "projecttreeselection.h"

namespace kl::test {
namespace {

using ProjectTreeSelectionDb = ProjectsDbTest;

TEST_F(ProjectTreeSelectionDb, AnAssignmentIsCancelledOnceByItsKey)
{
    const QString assignment = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");
    const auto cancelled = [&] {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(QStringLiteral("select storniert from userprojects where userproject_nr = :u"),
                                         {{QStringLiteral("u"), assignment}}, false, main);
        return q->Fields(0).IsNull() ? QDateTime() : q->Fields(0).AsDateTime().toQDateTime();
    };
    ASSERT_TRUE(KLProjectTreeDeleteUserProjectByNrInDB(assignment));
    EXPECT_EQ(cancelled(), localAt(2024, 3, 14, 10, 0));
    // a second time the row stays as it was
    clock->advanceMSecs(3600 * 1000);
    KLProjectTreeDeleteUserProjectByNrInDB(assignment);
    EXPECT_EQ(cancelled(), localAt(2024, 3, 14, 10, 0));
    EXPECT_EQ(statementsOf([] { EXPECT_FALSE(KLProjectTreeDeleteUserProjectByNrInDB(QStringLiteral("x' or '1'='1"))); }),
              0);
}

} // namespace
} // namespace kl::test
