// Projects given to workgroups in both workgroup modes, and the members
// assigned along, on every test server.
#include "workgroupprojects.h"

#include "projecttables_testfixture.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Every test starts signed out, with the workgroup module on and multi-workgroup mode selected. A
// test that needs another state changes config itself before it calls AssignProjectToWorkgroup,
// and then reads the tables directly, so that the return value and the stored rows are checked
// separately.
class WorkgroupprojectsDbTest : public ProjectTablesDbTest {
protected:
    void SetUp() override
    {
        ProjectTablesDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this
        // override has to ask for it before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLClearCurrentUser();
        config->ModuleActiveWorkgroups = true;
        config->WorkgroupMode = klwmMultiWorkgroup;
    }
    // Passes n twice and 0 as the third argument, so that a test names just the project number and
    // its owner.
    void addProject(int n, const QVariant &owner) { ProjectTablesDbTest::addProject(n, n, 0, owner); }
    QString text(const QString &sql) { return value(sql); }
    int count(const QString &sql) { return number(sql); }
    QString owner(int project)
    {
        return text(QStringLiteral("select created_workgroup_nr from projects where project_nr = '%1'").arg(key(project)));
    }
};

TEST_F(WorkgroupprojectsDbTest, NothingStoredWhenWorkgroupsAreOffOrKeysAreBad)
{
    // The null variant leaves created_workgroup_nr NULL. The last count depends on this, as it
    // expects no project with an owner.
    addProject(1, QVariant(QMetaType::fromType<QString>()));
    struct Case {
        const char *name;
        bool module;
        TKLWorkgroupMode mode;
        QString project;
        QString workgroup;
    };
    // The first two cases have good keys, so the settings alone must cause the refusal. In the
    // other four the settings allow the assignment and one key is empty, the none key or no key at
    // all.
    const Case cases[] = {
        {"mode off", true, klwmOff, key(1), key(50)},
        {"module off", false, klwmMultiWorkgroup, key(1), key(50)},
        {"empty project", true, klwmMultiWorkgroup, QString(), key(50)},
        {"none workgroup", true, klwmSingleworkgroup, key(1), kNoneGuid.toString()},
        {"not a key", true, klwmMultiWorkgroup, key(1) + QStringLiteral("'--"), key(50)},
        {"not a key (single)", true, klwmSingleworkgroup, key(1), QStringLiteral("x")},
    };
    for (const Case &c : cases) {
        // Both settings are written in each round, so nothing carries over from the case before.
        config->ModuleActiveWorkgroups = c.module;
        config->WorkgroupMode = c.mode;
        EXPECT_FALSE(AssignProjectToWorkgroup(c.project, c.workgroup, false, true, main)) << c.name;
    }
    // The cases share one project and nothing is reset between them, so a stray write in any round
    // would show in these two counts.
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupprojects")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from projects where created_workgroup_nr is not null")), 0);
}

TEST_F(WorkgroupprojectsDbTest, MultiWorkgroupModeLinksOnceAndSetsOnlyAMissingOwner)
{
    // The none key counts as a missing owner: the first assignment replaces it with key(50).
    addProject(1, kNoneGuid.toString());
    // With user 900 signed in, the change stamp of the project and the creator of the link must
    // both name key(900).
    KLSetCurrentUser({key(900), QString(), QString(), QString(), false, 0, QString(), QString()});

    EXPECT_TRUE(AssignProjectToWorkgroup(key(1), key(50), false, false, main));
    EXPECT_EQ(owner(1), key(50));
    EXPECT_EQ(text(QStringLiteral("select LastChangeBy_Nr from projects")), key(900));
    EXPECT_EQ(text(QStringLiteral("select creator_nr from workgroupprojects where workgroup_nr = '%1'").arg(key(50))),
              key(900));

    // A second workgroup gets its link; the owner stays the first one.
    KLClearCurrentUser();
    // Only the two keys are passed, so the defaults of the remaining parameters are used too.
    // Nobody is signed in any more, which makes the none key the creator of this link.
    EXPECT_TRUE(AssignProjectToWorkgroup(key(1), key(51)));
    EXPECT_EQ(owner(1), key(50));
    EXPECT_EQ(text(QStringLiteral("select creator_nr from workgroupprojects where workgroup_nr = '%1'").arg(key(51))),
              kNoneGuid.toString());

    // Cancelled and assigned again: the same row comes back.
    exec(QStringLiteral("update workgroupprojects set storniert = :now"));
    // Both links are cancelled here. The first call revives the row of workgroup 50 and the second
    // finds it live, which leaves 2 rows with 1 live, as the link of 51 stays cancelled.
    EXPECT_TRUE(AssignProjectToWorkgroup(key(1), key(50), false, false, main));
    EXPECT_TRUE(AssignProjectToWorkgroup(key(1), key(50), false, false, main));
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupprojects")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupprojects where storniert is null")), 1);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(WorkgroupprojectsDbTest, SingleWorkgroupModeOnlySetsTheOwner)
{
    config->WorkgroupMode = klwmSingleworkgroup;
    // Unlike in multi-workgroup mode, an owner already set is replaced: key(50) becomes key(51).
    addProject(1, key(50));
    EXPECT_TRUE(AssignProjectToWorkgroup(key(1), key(51), false, false, main));
    EXPECT_EQ(owner(1), key(51));
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupprojects")), 0);
    // A project that does not exist: the statement runs and changes nothing.
    EXPECT_TRUE(AssignProjectToWorkgroup(key(2), key(51), false, false, main));
}

TEST_F(WorkgroupprojectsDbTest, MembersAreAssignedOnceAndCancelledAssignmentsComeBack)
{
    addProject(1, QVariant(QMetaType::fromType<QString>()));
    // Workgroup 50 has two live members, 801 and 802, and a cancelled one, 803; 804 belongs to
    // workgroup 59. Only 801 and 802 may get an assignment.
    addMembership(70, 50, 801);
    addMembership(71, 50, 802);
    addMembership(72, 50, 803, true);
    addMembership(73, 59, 804);
    // User 801 already has a cancelled assignment with price group 40, which must be revived
    // instead of doubled.
    exec(QStringLiteral("insert into userprojects (userproject_nr,user_nr,project_nr,pricegroup_nr,storniert) "
                        "values (?,?,?,?,:now)"),
         {key(90), key(801), key(1), key(40)});

    // The second round must add nothing: afterwards there are the revived row of 801 and the new
    // one of 802, both live.
    for (int run = 0; run < 2; ++run)
        EXPECT_TRUE(AssignProjectToWorkgroup(key(1), key(50), true, true, main)) << run;

    EXPECT_EQ(count(QStringLiteral("select count(*) from userprojects")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from userprojects where storniert is null")), 2);
    // Reviving also resets the price group, from key(40) to the none key.
    EXPECT_EQ(text(QStringLiteral("select pricegroup_nr from userprojects where userproject_nr = '%1'").arg(key(90))),
              kNoneGuid.toString());
    auto added = KLDBOpenSQL(QStringLiteral("select menuitem,minutesneeded,progress,submenu,pricegroup_nr,creator_nr "
                                            "from userprojects where user_nr = '%1'")
                                 .arg(key(802)),
                             false, main);
    // Fatal, because the field reads below need a row.
    ASSERT_EQ(added->RecordCount(), 1);
    EXPECT_EQ(added->Fields(0).AsInteger(), 1);
    EXPECT_EQ(added->Fields(1).AsInteger(), 0);
    EXPECT_EQ(added->Fields(2).AsInteger(), 0);
    EXPECT_EQ(added->Fields(3).AsInteger(), 0);
    EXPECT_EQ(added->Fields(4).AsString(), kNoneGuid.toString());
    EXPECT_EQ(added->Fields(5).AsString(), kNoneGuid.toString());

    // Members are assigned even when the link itself fails.
    exec(QStringLiteral("drop table workgroupprojects"));
    // User 805 joins after the table is gone, so his assignment can only come from the failing
    // call. The false result speaks for the link, not for the members.
    addMembership(74, 50, 805);
    EXPECT_FALSE(AssignProjectToWorkgroup(key(1), key(50), false, true, main));
    EXPECT_EQ(count(QStringLiteral("select count(*) from userprojects where user_nr = '%1'").arg(key(805))), 1);
}

} // namespace
