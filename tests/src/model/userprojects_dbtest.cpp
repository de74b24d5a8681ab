// Users assigned to projects: assigning, re-activating, the price group and its
// picker, cancelling, copying and counting, on every test server.
#include "userprojects.h"

#include "klmessaging.h"
#include "projecttables_testfixture.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Drives the assignment functions against real tables and then checks the stored rows, the return
// values or the number of statements sent. SetUp provides user 10 and project 1, which the tests
// extend with further users, projects and ready-made assignments. An assignment is one row per
// user and project: cancelling marks it in storniert, and assigning again revives it. Prompts are
// answered from the scripted notifier, and switches in config choose between the rules. kStandard
// is the group expected where neither an assignment nor the user supplies one.
const QString kStandard = QStringLiteral("{09A384F6-B273-4D18-A575-C65984B09EB3}");
// Two different group keys, so that a test can tell which of two candidates was stored.
const QString G1 = key(41);
const QString G2 = key(42);

class UserprojectsDbTest : public ProjectTablesDbTest {
protected:
    void SetUp() override
    {
        ProjectTablesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // User 10 is created without a price group; tests that need one set it themselves.
        addUser(10, QStringLiteral("Max"), QStringLiteral("Muster"));
        addProject(1, 1);
    }
    QString group(const QString &assignment)
    {
        return value(QStringLiteral("select pricegroup_nr from userprojects where userproject_nr = :v0"), {assignment});
    }
    // A NULL comes back as the text "<null>", which marks a live assignment. Any other text means
    // the row has been cancelled.
    QString cancelled(const QString &assignment)
    {
        return value(QStringLiteral("select storniert from userprojects where userproject_nr = :v0"), {assignment});
    }
};

TEST_F(UserprojectsDbTest, AssigningAgainReusesTheRowAndOnlyACancelledOneTakesTheNewGroup)
{
    QString out;
    // The key is returned and also written to the optional out parameter; the later calls leave
    // that parameter out.
    const QString first = AssignUserToProject(nullptr, key(1), key(10), false, false, G1, main, &out);
    ASSERT_TRUE(KLIsGuidKeyText(first));
    EXPECT_EQ(out, first);

    // A live assignment keeps its price group.
    EXPECT_EQ(AssignUserToProject(nullptr, key(1), key(10), false, false, G2, main), first);
    EXPECT_EQ(group(first), G1);

    // Cancelling keeps the row and fills storniert. The row stops counting as a project user but
    // remains there to be revived by the next assignment.
    EXPECT_TRUE(CancelUserProject(first, main));
    EXPECT_NE(cancelled(first), QStringLiteral("<null>"));
    EXPECT_EQ(CountProjectUsers(key(1)), 0);

    // Reviving clears storniert and takes G2, whereas the same call on the live row kept G1. The
    // key stays the same and the table still has one row.
    EXPECT_EQ(AssignUserToProject(nullptr, key(1), key(10), false, false, G2, main), first);
    EXPECT_EQ(cancelled(first), QStringLiteral("<null>"));
    EXPECT_EQ(group(first), G2);
    EXPECT_EQ(rows(QStringLiteral("userprojects")), 1);
    EXPECT_EQ(CountProjectUsers(key(1)), 1);

    // The fields are checked by position, so the order of this select list must match the indexes
    // below.
    auto q = KLDBOpenSQL(QStringLiteral("select user_nr,project_nr,creator_nr,menuitem,minutesneeded,progress,submenu,"
                                        "date_created,lastchange from userprojects"),
                         false, main);
    EXPECT_EQ(q->Fields(0).AsString(), key(10));
    EXPECT_EQ(q->Fields(1).AsString(), key(1));
    EXPECT_EQ(q->Fields(2).AsString(), kSignedIn);
    EXPECT_EQ(q->Fields(3).AsInteger(), 1);
    EXPECT_EQ(q->Fields(4).AsInteger(), 0);
    EXPECT_EQ(q->Fields(5).AsInteger(), 0);
    EXPECT_EQ(q->Fields(6).AsInteger(), 0);
    // The two stamps are expected an hour apart, 09:15 for date_created and 08:15 for lastchange,
    // so one cannot stand in for the other.
    EXPECT_EQ(q->Fields(7).AsDateTime().toQDateTime(), QDateTime(QDate(2025, 3, 10), QTime(9, 15)));
    EXPECT_EQ(q->Fields(8).AsDateTime().toQDateTime(), QDateTime(QDate(2025, 3, 10), QTime(8, 15)));
}

TEST_F(UserprojectsDbTest, WithoutAGroupTheAssignmentGetsTheNoneKeyAndNobodySignedInCreatesIt)
{
    // Has to happen before the assignment, because the creator is taken from the signed-in user
    // when the row is written.
    KLClearCurrentUser();
    const QString assignment = AssignUserToProject(nullptr, key(1), key(10), false, false, QString(), main);
    EXPECT_EQ(group(assignment), kNone);
    EXPECT_EQ(value(QStringLiteral("select creator_nr from userprojects")), kNone);
}

TEST_F(UserprojectsDbTest, ThePriceGroupPickerAsksOnlyWithTheModuleAndItsCancelCreatesNothing)
{
    // Gives the user a group of his own, G1. It is what the picker should start with when the
    // caller passes no group.
    exec(QStringLiteral("update users set pricegroup_nr = ?"), {G1});
    struct Case {
        const char *name;
        bool module;
        QString given;
        QStringList picks;          // scripted answers; none: cancel
        bool asked;
        QString preselected;        // the key the picker started with
        QString stored;             // empty: no row
    };
    // The preselected key is the given group if there is one, otherwise the user's. With G2 given
    // and G1 at the user the picker starts on G2; with nothing given it starts on G1. An answer
    // that is no key, such as "Standard", ends like a cancel.
    const Case cases[] = {
        {"module off: no question, the given group", false, G2, {}, false, {}, G2},
        {"module off, nothing given: none key", false, QString(), {}, false, {}, kNone},
        {"no group given: the user's preselected, picked", true, QString(), {G2}, true, G1, G2},
        {"given group preselected, kept", true, G2, {G2}, true, G2, G2},
        {"cancelled", true, QString(), {}, true, G1, QString()},
        {"picked no key", true, QString(), {QStringLiteral("Standard")}, true, G1, QString()},
    };
    for (const Case &c : cases) {
        // Without this the row of the previous case would be reused, and a live assignment keeps
        // its old group whatever is picked.
        exec(QStringLiteral("delete from userprojects"));
        config->ModuleActivePricetables = c.module;
        // The recorded prompts are cleared for each case, so that index 0 below belongs to this
        // case. The scripted answers are replaced in the same way.
        notifier->keyQueries.clear();
        notifier->startKeys.clear();
        notifier->keys = c.picks;
        // The fifth argument asks for the picker. It has an effect only while the price table
        // module is on, as the first two cases show.
        const QString assignment = AssignUserToProject(nullptr, key(1), key(10), false, true, c.given, main);
        // ASSERT, because the lines below read element 0 of the recorded prompts.
        ASSERT_EQ(notifier->keyQueries.size(), c.asked ? 1 : 0) << c.name;
        if (c.asked) {
            EXPECT_EQ(notifier->keyQueries[0].prompt, QStringLiteral("Preisgruppe wählen: Max Muster")) << c.name;
            EXPECT_EQ(notifier->keyQueries[0].caption, QStringLiteral("Preisgruppe")) << c.name;
            EXPECT_EQ(notifier->startKeys[0], c.preselected) << c.name;
        }
        // A cancelled picker gives up the whole assignment: the returned key is empty and no row
        // is left behind.
        if (c.stored.isEmpty()) {
            EXPECT_TRUE(assignment.isEmpty()) << c.name;
            EXPECT_EQ(rows(QStringLiteral("userprojects")), 0) << c.name;
        } else {
            EXPECT_EQ(group(assignment), c.stored) << c.name;
        }
    }
}

TEST_F(UserprojectsDbTest, BadInputWritesNothingAndKeysThatAreNoKeysSendNoStatement)
{
    struct Case {
        const char *name;
        QString project;
        QString user;
        QString group;
    };
    // Each case spoils exactly one of the three keys and keeps the other two valid, so a failure
    // points at the check of that one key. The none key is refused for user and project, although
    // it is well-formed.
    const Case cases[] = {
        {"empty user", key(1), QString(), G1},
        {"none-key user", key(1), kNone, G1},
        {"empty project", QString(), key(10), G1},
        {"none-key project", kNone, key(10), G1},
        {"user no key", key(1), QStringLiteral("x' or '1'='1"), G1},
        {"project no key", key(1) + QStringLiteral("'--"), key(10), G1},
        {"group no key", key(1), key(10), QStringLiteral("Standard")},
    };
    for (const Case &c : cases) {
        // Starts with an old text to prove that the out parameter is emptied on refusal too, not
        // just left untouched.
        QString out = QStringLiteral("stale");
        // statementsOf counts the statements sent while the lambda runs. Zero means that the key
        // was refused before the database was asked; the send flag is on, so no message is written
        // either.
        EXPECT_EQ(statementsOf([&] {
                      EXPECT_TRUE(AssignUserToProject(nullptr, c.project, c.user, true, false, c.group, main, &out)
                                      .isEmpty());
                  }),
                  0)
            << c.name;
        EXPECT_TRUE(out.isEmpty()) << c.name;
    }
    const QString bad = QStringLiteral("{no key}");
    // The same rule for the other functions, with one bad key at a time in the places where a key
    // is expected. The answers are false, 0 or an empty text.
    EXPECT_EQ(statementsOf([&] {
                  EXPECT_FALSE(CancelUserProject(bad, main));
                  EXPECT_FALSE(RemoveUserFromProject(bad, key(10), main));
                  EXPECT_FALSE(RemoveUserFromSubprojects(key(1), bad, main));
                  EXPECT_FALSE(CopyProjectUsers(main, bad, key(1)));
                  EXPECT_EQ(CountProjectUsers(bad), 0);
                  EXPECT_EQ(CountProjectUsers(QString()), 0);
                  EXPECT_TRUE(GetPricegroupOfUserProject(bad, key(1), main).isEmpty());
                  EXPECT_TRUE(GetPricegroupOfUserProject(key(10), bad, main).isEmpty());
                  EXPECT_TRUE(GetPricegroupOfUserProject(QString(), key(1), main).isEmpty());
              }),
              0);
    EXPECT_EQ(rows(QStringLiteral("userprojects")), 0);
    // The counter sees the statements of a good key.
    EXPECT_EQ(statementsOf([&] { CountProjectUsers(key(1)); }), 1);
}

TEST_F(UserprojectsDbTest, TheSendFlagTellsTheUserWithMessage14)
{
    KLSetInternalMessagingActive(true);
    const QString assignment = AssignUserToProject(nullptr, key(1), key(10), true, false, G1, main);
    // Switched off again before the first ASSERT, which would leave the test early and keep
    // messaging on for the tests that follow.
    KLSetInternalMessagingActive(false);
    ASSERT_FALSE(assignment.isEmpty());
    // One message is expected: command 14, addressed to the assigned user, with the project as the
    // object it is about.
    auto q = KLDBOpenSQL(QStringLiteral("select command,user_nr,notificationobject_nr from messaging"), false, main);
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->Fields(0).AsInteger(), 14);
    EXPECT_EQ(q->Fields(1).AsString(), key(10));
    EXPECT_EQ(q->Fields(2).AsString(), key(1));
}

TEST_F(UserprojectsDbTest, PriceGroupOfAUserOnAProject)
{
    addUser(11, QStringLiteral("Ina"), QStringLiteral("Ohne"));   // no group (NULL)
    addUser(12, QStringLiteral("Udo"), QStringLiteral("Leer"), kNone);
    // Three situations at once: a live assignment with a group, a live one with the none key, and
    // a cancelled one whose G2 must not be used.
    addAssignment(80, 10, 1, G2);
    addAssignment(81, 11, 1, kNone);
    addAssignment(82, 12, 1, G2, true);
    // The user's own group differs from the G2 of his assignment, so the result shows which source
    // was used.
    exec(QStringLiteral("update users set pricegroup_nr = ? where user_nr = ?"), {G1, key(10)});
    struct Case {
        const char *name;
        bool assignments;
        int user;
        QString project;
        QString expected;
    };
    // The search goes from the live assignment to the user and then to kStandard. The none key on
    // an assignment is passed over: user 11 falls through to his NULL group and gets kStandard.
    // The none key at the user is returned as it is, so user 12 gets kNone.
    const Case cases[] = {
        {"assignment's group", true, 10, key(1), G2},
        {"assignments off: the user's group", false, 10, key(1), G1},
        {"no project: the user's group", true, 10, QString(), G1},
        {"assignment without group, user without group", true, 11, key(1), kStandard},
        {"cancelled assignment, user with the none key", true, 12, key(1), kNone},
        {"no such user", true, 13, key(1), kStandard},
    };
    for (const Case &c : cases) {
        // Set for each case, since it decides whether assignments are looked at: user 10 gets G2
        // with it and G1 without.
        config->UseProjectAssignments = c.assignments;
        EXPECT_EQ(GetPricegroupOfUserProject(key(c.user), c.project, main), c.expected) << c.name;
    }
}

TEST_F(UserprojectsDbTest, RemovingCancelsTheLiveAssignmentsOfTheUserOnly)
{
    addProject(2, 1);
    addProject(3, 3);   // another main project
    // User 10 is on the main project, its subproject and a foreign main project; user 11 shares
    // the subproject, to show that others keep their rows.
    addAssignment(80, 10, 1, G1);
    addAssignment(81, 10, 2, G1);
    addAssignment(82, 10, 3, G1);
    addAssignment(83, 11, 2, G1);

    EXPECT_FALSE(RemoveUserFromProject(key(2), key(12), main)) << "no assignment";
    EXPECT_TRUE(RemoveUserFromProject(key(2), key(11), main));
    EXPECT_NE(cancelled(key(83)), QStringLiteral("<null>"));
    // Removing from a single project reports whether a live assignment was cancelled, so repeating
    // it gives false.
    EXPECT_FALSE(RemoveUserFromProject(key(2), key(11), main)) << "cancelled already";

    // The main project and its subproject, not the other main project.
    EXPECT_TRUE(RemoveUserFromSubprojects(key(1), key(10), main));
    EXPECT_NE(cancelled(key(80)), QStringLiteral("<null>"));
    EXPECT_NE(cancelled(key(81)), QStringLiteral("<null>"));
    EXPECT_EQ(cancelled(key(82)), QStringLiteral("<null>"));
    EXPECT_TRUE(RemoveUserFromSubprojects(key(1), key(10), main)) << "none left is all done";
    // Of the four assignments 80, 81 and 83 are cancelled by now; only 82, on the other main
    // project, is live.
    EXPECT_EQ(liveRows(QStringLiteral("userprojects")), 1);
}

TEST_F(UserprojectsDbTest, OnlyALiveAssignmentCountsAsAssigned)
{
    addProject(2, 1);
    addAssignment(80, 10, 1, G1);
    addAssignment(81, 11, 2, G1);
    EXPECT_TRUE(IsUserAssignedToProject(key(1), key(10), main));
    EXPECT_FALSE(IsUserAssignedToProject(key(2), key(10), main)) << "assigned to another project";
    EXPECT_TRUE(CancelUserProject(key(80), main));
    EXPECT_FALSE(IsUserAssignedToProject(key(1), key(10), main)) << "cancelled";
    EXPECT_TRUE(IsUserAssignedToProject(key(2), key(11), main));
    // An empty or malformed key is answered with false, as if there were no assignment.
    EXPECT_FALSE(IsUserAssignedToProject(key(2), QString(), main));
    EXPECT_FALSE(IsUserAssignedToProject(QStringLiteral("kein Schlüssel"), key(11), main));
}

TEST_F(UserprojectsDbTest, CopyingGivesTheTargetTheLiveUsersWithTheirGroups)
{
    addProject(2, 1);
    // Project 1 is the source and project 2 the target. Users 10 and 11 are live in the source,
    // user 12 is cancelled there and must not be copied.
    addAssignment(80, 10, 1, G1);
    addAssignment(81, 11, 1, G2);
    addAssignment(82, 12, 1, G2, true);
    addAssignment(83, 11, 2, key(43), true);   // re-activated with the source's group

    // The target comes before the source in the argument list; swapping them would copy in the
    // wrong direction.
    EXPECT_TRUE(CopyProjectUsers(main, key(2), key(1)));
    EXPECT_EQ(CountProjectUsers(key(2)), 2);
    EXPECT_EQ(value(QStringLiteral("select pricegroup_nr from userprojects where project_nr = :v0 and user_nr = :v1"),
                    {key(2), key(10)}),
              G1);
    EXPECT_EQ(group(key(83)), G2);
    EXPECT_EQ(cancelled(key(83)), QStringLiteral("<null>"));
    // Four rows existed before. User 10 gets a new one and user 11's cancelled row 83 is revived,
    // which makes five and not six.
    EXPECT_EQ(rows(QStringLiteral("userprojects")), 5);

    // A source without users is copied completely.
    EXPECT_TRUE(CopyProjectUsers(main, key(1), key(3)));
    // An assignment that cannot be written makes the copy incomplete.
    exec(QStringLiteral("insert into userprojects (userproject_nr,user_nr,project_nr,storniert) values (?,?,?,NULL)"),
         {key(84), QStringLiteral("kaputt"), key(1)});
    EXPECT_FALSE(CopyProjectUsers(main, key(2), key(1)));
}

} // namespace
