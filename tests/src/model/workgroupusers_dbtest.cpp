// Users and project types in workgroups: memberships in both workgroup modes,
// the main workgroup, the projects that come and go with a membership, on
// every test server.
#include "workgroupprojects.h"

#include "guidkeys.h"
#include "klmessaging.h"
#include "projecttables_testfixture.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// The numbers are consecutive, so wg - A runs from 0 to 3; the test of the main workgroup builds
// its membership keys from that difference.
const int A = 50, B = 51, C = 52, D = 53;   // workgroups; D is the default one
const int U = 10;

// The tests call the functions for members and project types and then read the tables themselves.
// A NULL column comes back from value() as the text "<null>", so the two helpers for cancellation
// return that text for a live row and a time for a cancelled one.
class WorkgroupusersDbTest : public ProjectTablesDbTest {
protected:
    void SetUp() override
    {
        ProjectTablesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int wg : {A, B, C})
            exec(QStringLiteral("insert into workgroups (workgroup_nr,isdefault) values (?,0)"), {key(wg)});
        exec(QStringLiteral("insert into workgroups (workgroup_nr,isdefault) values (?,1)"), {key(D)});
        // Multi-workgroup mode is the starting point; tests of the other mode call
        // singleWorkgroupMode() before they assign anything.
        config->ModuleActiveWorkgroups = true;
        config->WorkgroupMode = klwmMultiWorkgroup;
    }
    void singleWorkgroupMode() { config->WorkgroupMode = klwmSingleworkgroup; }
    QString mainWorkgroup(int user)
    {
        return value(QStringLiteral("select mainworkgroup_nr from users where user_nr = :v0"), {key(user)});
    }
    QString membershipCancelled(const QString &membership)
    {
        return value(QStringLiteral("select storniert from workgroupusers where workgroupuser_nr = :v0"), {membership});
    }
    // Takes the test number and builds the key itself, while membershipCancelled expects a
    // finished key.
    QString assignmentCancelled(int assignment)
    {
        return value(QStringLiteral("select storniert from userprojects where userproject_nr = :v0"), {key(assignment)});
    }
    // U in workgroup A (membership 70, main workgroup A), assigned to A's
    // project 1 (assignment 80) and to B's project 2 (assignment 81).
    void userInA()
    {
        addUser(U, QStringLiteral("Max"), QStringLiteral("Muster"), QVariant(), key(A));
        addMembership(70, A, U);
        addProject(1, 1, 0, key(A));
        addProject(2, 2, 0, key(B));
        addAssignment(80, U, 1, kNone);
        addAssignment(81, U, 2, kNone);
    }
};

// In single-workgroup mode a user has one membership row, and a move rewrites its workgroup
// instead of cancelling it and adding another.
TEST_F(WorkgroupusersDbTest, SingleWorkgroupModeMovesTheUserWithHisMembershipRow)
{
    singleWorkgroupMode();
    userInA();

    QString out;
    // The returned key, the out parameter and the row count together show that row 70 was reused:
    // it is still the only row and now points to B.
    EXPECT_EQ(AssignUserToWorkgroup(key(U), key(B), false, false, main, &out), key(70));
    EXPECT_EQ(out, key(70));
    EXPECT_EQ(rows(QStringLiteral("workgroupusers")), 1);
    EXPECT_EQ(membershipCancelled(key(70)), QStringLiteral("<null>"));
    EXPECT_EQ(value(QStringLiteral("select workgroup_nr from workgroupusers")), key(B));
    EXPECT_EQ(mainWorkgroup(U), key(B));
    // Both flags of the call were false, so taking the user off the old workgroup's project
    // belongs to the move itself. Assignment 81 was live before and must not be touched.
    EXPECT_NE(assignmentCancelled(80), QStringLiteral("<null>")) << "A's project";
    EXPECT_EQ(assignmentCancelled(81), QStringLiteral("<null>")) << "B's project stays";
    // Any wait cursor set during the call has to be released again by the time it returns.
    EXPECT_EQ(WaitCursorLevel(), 0);

    // Assigned to the workgroup he is in: nothing moves.
    EXPECT_EQ(AssignUserToWorkgroup(key(U), key(B), false, false, main), key(70));
    EXPECT_EQ(assignmentCancelled(81), QStringLiteral("<null>"));
}

TEST_F(WorkgroupusersDbTest, SingleWorkgroupModeGivesANewUserAMembershipRow)
{
    singleWorkgroupMode();
    addUser(U, QStringLiteral("Max"), QStringLiteral("Muster"));
    // This user has no membership row that could be moved, so a new one is inserted and its new
    // key returned.
    const QString membership = AssignUserToWorkgroup(key(U), key(B), false, false, main);
    // Fatal, since the next query looks the row up by this key.
    ASSERT_TRUE(KLIsGuidKeyText(membership));
    EXPECT_EQ(value(QStringLiteral("select workgroup_nr from workgroupusers where workgroupuser_nr = :v0"),
                    {membership}),
              key(B));
    EXPECT_EQ(value(QStringLiteral("select user_nr from workgroupusers")), key(U));
    EXPECT_NE(value(QStringLiteral("select date_created from workgroupusers")), QStringLiteral("<null>"));
    // Without a workgroup to leave the main workgroup is left as it is.
    EXPECT_EQ(mainWorkgroup(U), QStringLiteral("<null>"));
}

TEST_F(WorkgroupusersDbTest, AFailedMoveChangesNothing)
{
    singleWorkgroupMode();
    userInA();
    // The main workgroup cannot be written: the membership and the project
    // assignments stay as they were.
    exec(QStringLiteral("drop table users"));
    // An empty key reports the failure. The checks after it show that the move is all or nothing:
    // no step that could have succeeded alone, such as the change of the membership, is left
    // behind.
    EXPECT_TRUE(AssignUserToWorkgroup(key(U), key(B), false, false, main).isEmpty());
    EXPECT_EQ(membershipCancelled(key(70)), QStringLiteral("<null>"));
    EXPECT_EQ(value(QStringLiteral("select workgroup_nr from workgroupusers")), key(A));
    EXPECT_EQ(assignmentCancelled(80), QStringLiteral("<null>"));
}

TEST_F(WorkgroupusersDbTest, MultiWorkgroupModeSetsTheMainWorkgroupWhenMissingOrOnlyTheDefault)
{
    struct Case {
        const char *name;
        QVariant mainWorkgroup;
        QList<int> memberships;
        int expected;   // the workgroup that is main afterwards; 0: none
    };
    // B becomes the main workgroup if there was none, or if it was the default workgroup D and D
    // was the only membership. D with C beside it stays, and so does a main workgroup other than
    // the default.
    const Case cases[] = {
        {"no main workgroup", QVariant(), {}, B},
        {"none key", kNone, {C}, B},
        {"the default workgroup, its only membership", key(D), {D}, B},
        {"the default workgroup and another membership", key(D), {D, C}, D},
        {"another workgroup", key(C), {C}, C},
        {"the target already", key(B), {}, B},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Each case gets its own user, 20 to 25, so no rows have to be cleared between the rounds.
        const int user = 20 + n;
        addUser(user, QStringLiteral("U"), QString::number(n), QVariant(), c.mainWorkgroup);
        // The formula gives each membership its own key: the case with D alone (n = 2) gets 123,
        // and the next one, with D and C, gets 133 and 132.
        for (int wg : c.memberships)
            addMembership(100 + 10 * n + wg - A, wg, user);
        const QString membership = AssignUserToWorkgroup(key(user), key(B), false, false, main);
        ++n;
        ASSERT_TRUE(KLIsGuidKeyText(membership)) << c.name;
        EXPECT_EQ(mainWorkgroup(user), key(c.expected)) << c.name;
        // The call adds one live membership to those the case began with, so the user with D and C
        // ends up with 3.
        EXPECT_EQ(number(QStringLiteral("select count(*) from workgroupusers where user_nr = :v0 and storniert is "
                                        "null"),
                         {key(user)}),
                  c.memberships.size() + 1)
            << c.name << ": the other memberships stay";
    }
}

TEST_F(WorkgroupusersDbTest, MultiWorkgroupModeReactivatesTheMembershipAndAssignsTheWorkgroupsProjects)
{
    // The user belongs to A, while his membership 71 in B is cancelled. Joining B must bring back
    // that row under its old key.
    addUser(U, QStringLiteral("Max"), QStringLiteral("Muster"), QVariant(), key(A));
    addMembership(70, A, U);
    addMembership(71, B, U, true);
    addProject(1, 1);
    addProject(2, 2);
    addProject(3, 3);
    // B has live links to projects 1 and 2 and a cancelled one to project 3, so only the first two
    // may reach the user.
    exec(QStringLiteral("insert into workgroupprojects (workgroupproject_nr,workgroup_nr,project_nr,storniert) "
                        "values (?,?,?,NULL)"),
         {key(60), key(B), key(1)});
    exec(QStringLiteral("insert into workgroupprojects (workgroupproject_nr,workgroup_nr,project_nr,storniert) "
                        "values (?,?,?,NULL)"),
         {key(61), key(B), key(2)});
    exec(QStringLiteral("insert into workgroupprojects (workgroupproject_nr,workgroup_nr,project_nr,storniert) "
                        "values (?,?,?,:now)"),
         {key(62), key(B), key(3)});
    // A cancelled assignment to project 2 with price group 41; it has to be revived with the none
    // key as its price group.
    addAssignment(80, U, 2, key(41), true);
    config->ModuleActivePricetables = true;   // the propagation never asks

    // Messaging is on for this one call only. The check in between is an EXPECT, which does not
    // leave the test when it fails, so the switch back is still reached.
    KLSetInternalMessagingActive(true);
    EXPECT_EQ(AssignUserToWorkgroup(key(U), key(B), true, true, main), key(71));
    KLSetInternalMessagingActive(false);
    EXPECT_EQ(membershipCancelled(key(71)), QStringLiteral("<null>"));
    EXPECT_EQ(membershipCancelled(key(70)), QStringLiteral("<null>"));
    // A is not the default workgroup, so joining B leaves it as the main one.
    EXPECT_EQ(mainWorkgroup(U), key(A));
    // The two are a new assignment for project 1 and the revived row 80 for project 2.
    EXPECT_EQ(number(QStringLiteral("select count(*) from userprojects where user_nr = :v0 and storniert is null"),
                     {key(U)}),
              2);
    EXPECT_EQ(assignmentCancelled(80), QStringLiteral("<null>"));
    EXPECT_EQ(value(QStringLiteral("select pricegroup_nr from userprojects where userproject_nr = :v0"), {key(80)}),
              kNone);
    // One message row for each of the two assignments, the revived one included.
    EXPECT_EQ(number(QStringLiteral("select count(*) from messaging where command = 14 and user_nr = :v0"), {key(U)}),
              2);
    EXPECT_TRUE(notifier->keyQueries.isEmpty());
}

TEST_F(WorkgroupusersDbTest, RemovingAMemberTakesHimOffTheWorkgroupsProjectsOnlyWhenAsked)
{
    addUser(U, QStringLiteral("Max"), QStringLiteral("Muster"), QVariant(), key(A));
    addProject(1, 1, 0, key(B));   // owned by B, linked to A
    addProject(2, 2, 0, key(A));   // owned by A, not linked
    exec(QStringLiteral("insert into workgroupprojects (workgroupproject_nr,workgroup_nr,project_nr,storniert) "
                        "values (?,?,?,NULL)"),
         {key(60), key(A), key(1)});
    struct Case {
        const char *name;
        TKLWorkgroupMode mode;
        bool module;
        bool flag;
        QList<int> cancelledAssignments;
    };
    // Which projects belong to the workgroup depends on the mode: the linked ones in
    // multi-workgroup mode, the owned ones in single-workgroup mode. Project 1 is only linked to A
    // and project 2 only owned by it, so each mode cancels exactly one assignment, 80 or 81.
    const Case cases[] = {
        {"multi: the linked projects", klwmMultiWorkgroup, true, true, {80}},
        {"single: the owned projects", klwmSingleworkgroup, true, true, {81}},
        {"not asked", klwmMultiWorkgroup, true, false, {}},
        {"module off", klwmMultiWorkgroup, false, true, {}},
    };
    for (const Case &c : cases) {
        // Both tables are emptied and filled again in each round, which lets the keys 70, 80 and
        // 81 be reused and keeps a cancellation from showing in the next case.
        exec(QStringLiteral("delete from workgroupusers"));
        exec(QStringLiteral("delete from userprojects"));
        addMembership(70, A, U);
        addAssignment(80, U, 1, kNone);
        addAssignment(81, U, 2, kNone);
        config->WorkgroupMode = c.mode;
        config->ModuleActiveWorkgroups = c.module;
        // The membership is looked up when not given.
        EXPECT_TRUE(RemoveUserFromWorkgroup(key(U), key(A), c.flag, QString(), main)) << c.name;
        // The membership is cancelled in every case, even with the module off; mode, module and
        // flag decide only about the project assignments.
        EXPECT_NE(membershipCancelled(key(70)), QStringLiteral("<null>")) << c.name;
        // Both assignments are compared each time, so one cancelled by mistake fails just like one
        // wrongly left live.
        for (int assignment : {80, 81})
            EXPECT_EQ(assignmentCancelled(assignment) != QStringLiteral("<null>"),
                      c.cancelledAssignments.contains(assignment))
                << c.name << " " << assignment;
    }
    // The user has no membership in C, so there is nothing to cancel. The settings of the last
    // case, with the module off, still apply.
    EXPECT_FALSE(RemoveUserFromWorkgroup(key(U), key(C), true, QString(), main)) << "no membership";
}

TEST_F(WorkgroupusersDbTest, ProjectTypesAreLinkedOnceAndComeBackAfterRemoval)
{
    QString out;
    const QString link = AssignProjecttypeToWorkgroup(key(30), key(A), main, &out);
    ASSERT_TRUE(KLIsGuidKeyText(link));
    EXPECT_EQ(out, link);
    EXPECT_EQ(value(QStringLiteral("select creator_nr from workgroupprojecttypes")), kSignedIn);
    // The link exists and is live, so its key is returned and no row added; workgroup B gets a
    // link of its own.
    EXPECT_EQ(AssignProjecttypeToWorkgroup(key(30), key(A), main), link);
    EXPECT_NE(AssignProjecttypeToWorkgroup(key(30), key(B), main), link);

    // Removal only marks the row as cancelled. Because the row stays, the next assignment can
    // return the same key.
    EXPECT_TRUE(RemoveProjecttypeFromWorkgroup(link, main));
    EXPECT_NE(value(QStringLiteral("select storniert from workgroupprojecttypes where workgroupprojecttype_nr = :v0"),
                    {link}),
              QStringLiteral("<null>"));
    EXPECT_EQ(AssignProjecttypeToWorkgroup(key(30), key(A), main), link);
    // One row each for A and B: neither the repeated assignment nor the one after the removal
    // added another.
    EXPECT_EQ(rows(QStringLiteral("workgroupprojecttypes")), 2);
    EXPECT_EQ(liveRows(QStringLiteral("workgroupprojecttypes")), 2);

    // A statement that fails gives no key.
    exec(QStringLiteral("drop table workgroupprojecttypes"));
    // The out parameter still holds the link from the first call, so finding it empty shows that a
    // failing call clears it.
    EXPECT_TRUE(AssignProjecttypeToWorkgroup(key(31), key(A), main, &out).isEmpty());
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(WorkgroupusersDbTest, BadKeysSendNoStatement)
{
    // Starts as a well-formed key and then goes on, so it is refused only if the whole text is
    // checked.
    const QString bad = QStringLiteral("{00000050-0000-4000-8000-000000000000}'--");
    struct Case {
        const char *name;
        QString first;
        QString second;
    };
    // A bad key is tried in each position. The none key is well formed but names nothing, and is
    // refused like the others.
    const Case cases[] = {
        {"first no key", bad, key(A)},
        {"second no key", key(U), bad},
        {"first empty", QString(), key(A)},
        {"second none key", key(U), kNone},
    };
    for (const Case &c : cases) {
        // Filled beforehand, so that a call which returns early without clearing it would be
        // noticed.
        QString out = QStringLiteral("stale");
        // Zero statements means the keys are checked before the database is asked for anything.
        EXPECT_EQ(statementsOf([&] {
                      EXPECT_TRUE(AssignUserToWorkgroup(c.first, c.second, true, true, main, &out).isEmpty());
                      EXPECT_FALSE(RemoveUserFromWorkgroup(c.first, c.second, true, QString(), main));
                      EXPECT_TRUE(AssignProjecttypeToWorkgroup(c.first, c.second, main).isEmpty());
                  }),
                  0)
            << c.name;
        EXPECT_TRUE(out.isEmpty()) << c.name;
    }
    // User and workgroup are good here and only the membership key is bad. An empty one is looked
    // up, but one that is given has to be a key.
    EXPECT_EQ(statementsOf([&] {
                  EXPECT_FALSE(RemoveUserFromWorkgroup(key(U), key(A), true, bad, main));
                  EXPECT_FALSE(RemoveProjecttypeFromWorkgroup(bad, main));
              }),
              0);
    EXPECT_EQ(rows(QStringLiteral("workgroupusers")) + rows(QStringLiteral("workgroupprojecttypes")), 0);
}

} // namespace
