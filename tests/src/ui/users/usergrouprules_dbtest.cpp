// The rights-group services on a database: duplicate, default group, delete
// with its questions, members, the right ticks and the rights catalogue; each
// checks its right when it runs, and the three changes of several statements
// leave nothing behind when they fail half way.
#include "usergroup_dbfixture.h"

#include "kl_faultstop.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {

using UsergroupServicesDb = UsergroupDb;

// The starting stock of the fixture can be read from the counts: "Vertrieb" has three live rights,
// one further right whose row is cancelled, and two members.
TEST_F(UsergroupServicesDb, DuplicatingAGroupCopiesItsLiveRightsButNoMembersDescriptionOrDefault)
{
    QString copy;
    ASSERT_TRUE(UsergroupDuplicate(kVertrieb, copy));
    ASSERT_TRUE(KLIsGuidKeyText(copy));
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select groupname, description, isdefault from usergroups where usergroup_nr = :k"),
        {{QStringLiteral("k"), copy}}, false, main);
    q->First();
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Kopie von Vertrieb"));
    EXPECT_TRUE(q->Fields(1).AsString().isEmpty());
    EXPECT_EQ(q->Fields(2).AsInteger(), 0);
    EXPECT_EQ(liveRights(copy), 3);
    // This count has no condition on storniert, so it also rules out that the cancelled row was
    // copied along in its cancelled state. The live count above would not notice such a row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergrouprights where usergroup_nr = '%1' and right_nr = "
                                   "'%2'")
                        .arg(copy, kCancelledRight)),
              0);
    EXPECT_EQ(liveMembers(copy), 0);
    // The source group is counted again because a copy that moved rows instead of inserting new
    // ones would still satisfy the checks on the copy.
    EXPECT_EQ(liveRights(kVertrieb), 3);
    EXPECT_EQ(liveMembers(kVertrieb), 2);
}

// The readers of the members tree: a group's members are its live
// memberships of active users by first and last name, a user's groups its live
// memberships.
TEST_F(UsergroupServicesDb, TheMemberReadersListLiveMembershipsOfActiveUsersByName)
{
    // Aaron comes before Anna by first name, so a reader that forgot the active flag would put him
    // at the head of the list of "Vertrieb" further down.
    const QString inactive = QStringLiteral("{0B100000-0000-4000-8000-000000000009}");
    exec(QStringLiteral("insert into users (user_nr, firstname, lastname, persnr, active, loginmode) "
                        "values (?, ?, ?, ?, 0, 0)"),
         {inactive, QStringLiteral("Aaron"), QStringLiteral("Alt"), 3});
    addMember(kVertrieb, inactive);
    // A set storniert marks the membership as cancelled. The row exists, but neither the members
    // of "Technik" nor the groups of Anna may show it.
    exec(QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr, storniert) "
                        "values (?, ?, ?, ?)"),
         {NewGuidString(), kAnna, kTechnik, wtLocal(2026, 2, 1)});
    // Runs a reader's SQL with its own bound parameters and collects one column in result order.
    // Keys are trimmed and upper-cased, so padding or letter case in the stored text does not
    // decide the comparison, while the order still does.
    const auto column = [this](const TUsergroupSQL &sql, const char *name) {
        QStringList values;
        for (auto q = KLDBOpenSQLForward(sql.sql, sql.params, true, main); !q->Eof(); q->Next())
            values << q->FieldByName(QString::fromLatin1(name)).AsString().trimmed().toUpper();
        return values;
    };
    EXPECT_EQ(column(UsergroupMembersSQL(kVertrieb), "user_nr"), (QStringList{kAnna, kMeier}));
    EXPECT_EQ(column(UsergroupMembersSQL(kTechnik), "user_nr"), QStringList());
    EXPECT_EQ(column(UsergroupMembershipsOfUserSQL(kAnna), "usergroup_nr"), QStringList{kVertrieb});
    // The two directions differ on purpose in the expected values: the inactive user is left out
    // of the group's members, yet his own list of groups still names "Vertrieb". Only the reader
    // by group looks at the active flag.
    EXPECT_EQ(column(UsergroupMembershipsOfUserSQL(inactive), "usergroup_nr"), QStringList{kVertrieb});
}

TEST_F(UsergroupServicesDb, DuplicatingNeedsTheRightToCreateGroups)
{
    // The edit right does not include the right to create. The implication runs the other way
    // only, as the command table near the end of these tests notes.
    signInEWith({QString(kUsergroupRightEdit)});
    const int groups = allRows(QStringLiteral("usergroups"));
    QString copy;
    EXPECT_FALSE(UsergroupDuplicate(kVertrieb, copy));
    // A refused call leaves the out parameter empty, so a caller cannot go on with a key that has
    // no group.
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(allRows(QStringLiteral("usergroups")), groups);
}

TEST_F(UsergroupServicesDb, SettingAnotherDefaultGroupAsksAndLeavesExactlyOneDefault)
{
    // The answers are used in the order in which the questions come, and messages keeps each
    // question shown. A test can so check both what was asked and how often.
    notifier->answers = {mrYes};
    ASSERT_TRUE(UsergroupSetDefault(nullptr, kTechnik));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Standardrechtegruppe festlegen"));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie wirklich die Rechtegruppe\r\n\r\n\"Technik\"\r\n\r\nals Standardgruppe für "
                             "alle zukünftig erfassten Mitarbeiter festlegen?"));
    // "Vertrieb" is the default at the start, so the sum is one only if its flag was cleared
    // before or after "Technik" got its own. Setting the new flag alone would give two.
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups where storniert is null and isdefault = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("select isdefault from usergroups where usergroup_nr = '%1'").arg(kTechnik)), 1);

    // on the default group the flag goes without a question
    notifier->messages.clear();
    // The call works as a switch: on the group that is the default already it takes the flag away.
    // Having no default group at all is therefore a permitted state, and a caller that only wants
    // to make sure of a default must not call it twice.
    ASSERT_TRUE(UsergroupSetDefault(nullptr, kTechnik));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups where isdefault = 1")), 0);
}

TEST_F(UsergroupServicesDb, AnsweringNoToTheDefaultQuestionChangesNothing)
{
    notifier->answers = {mrNo};
    EXPECT_FALSE(UsergroupSetDefault(nullptr, kTechnik));
    // The first check says who holds the flag, the second that nobody else does. Both are needed,
    // since "Vertrieb" keeping its flag would not exclude a second default on "Technik".
    EXPECT_EQ(count(QStringLiteral("select isdefault from usergroups where usergroup_nr = '%1'").arg(kVertrieb)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups where isdefault = 1")), 1);
}

TEST_F(UsergroupServicesDb, DeletingAGroupWithMembersListsThemAndNoKeepsTheGroup)
{
    // Yes goes to the question about the group and No to the one about its members. The second
    // answer alone must be enough to stop the deletion.
    notifier->answers = {mrYes, mrNo};
    EXPECT_FALSE(UsergroupDelete(nullptr, kVertrieb, true));
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Rechtegruppe löschen"));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie die Rechtegruppe\r\n\r\n\"Vertrieb\"\r\n\r\nwirklich löschen?"));
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Mitarbeiter in Rechtegruppe"));
    // The members are numbered from 1 in the order of the members tree, by first and last name, so
    // the text is stable and can be compared as a whole.
    EXPECT_EQ(notifier->messages[1].text,
              QStringLiteral("Es sind noch folgende Mitarbeiter mit dieser Rechtegruppe verbunden:\r\n\r\n"
                             "1. Anna Adler\r\n2. Max Meier\r\n\r\nWollen Sie die Rechtegruppe trotzdem löschen?"));
    // Nothing may be written between the two questions. If the memberships were cancelled before
    // the second answer, the count below would no longer be two.
    EXPECT_TRUE(groupLive(kVertrieb));
    EXPECT_EQ(liveMembers(kVertrieb), 2);
}

// Deleting means cancelling: the rows stay and get storniert and the user who did it. The right
// rows are not touched, so a query on usergrouprights alone still finds three live rights for a
// group that is gone.
TEST_F(UsergroupServicesDb, DeletingAGroupCancelsItAndItsMembershipsButKeepsItsRights)
{
    notifier->answers = {mrYes, mrYes};
    ASSERT_TRUE(UsergroupDelete(nullptr, kVertrieb, true));
    EXPECT_FALSE(groupLive(kVertrieb));
    EXPECT_EQ(liveMembers(kVertrieb), 0);
    EXPECT_EQ(liveRights(kVertrieb), 3);
    // The test does not sign anyone in itself, so the expected user is the administrator under
    // whom the fixture starts.
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups where usergroup_nr = '%1' and storniertvon_nr = "
                                   "'%2'")
                        .arg(kVertrieb, QString::fromUtf16(KLAdminUserNr))),
              1);
}

TEST_F(UsergroupServicesDb, TheMemberQuestionIsAskedAlsoWithoutTheFirstQuestion)
{
    // The last argument switches off only the question about the group itself. The single No
    // therefore goes to the member question, which protects groups in use even when the caller has
    // already asked.
    notifier->answers = {mrNo};
    EXPECT_FALSE(UsergroupDelete(nullptr, kVertrieb, false));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Mitarbeiter in Rechtegruppe"));
    EXPECT_TRUE(groupLive(kVertrieb));

    // The list of messages grows from call to call and has to be emptied, or the member question
    // from above would count against the next deletion.
    notifier->messages.clear();
    ASSERT_TRUE(UsergroupDelete(nullptr, kTechnik, false));   // no members: no question
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_FALSE(groupLive(kTechnik));
}

TEST_F(UsergroupServicesDb, TheFixedGroupIsNeverDeleted)
{
    // Both answers are Yes, so the refusal can only come from the group's key and not from the
    // user's reply.
    notifier->answers = {mrYes, mrYes};
    EXPECT_FALSE(UsergroupDelete(nullptr, QString(kUsergroupAllRights), true));
    EXPECT_TRUE(groupLive(QString(kUsergroupAllRights)));
}

TEST_F(UsergroupServicesDb, TickingARightOfAllRightsShowsTheMessageAndWritesNothing)
{
    const QString fixed = QString(kUsergroupAllRights);
    const int rows = allRows(QStringLiteral("usergrouprights"));
    const int live = liveRights(fixed);
    // Ticking and unticking are both tried, because the fixed group refuses a change in either
    // direction, even for the anonymisation right.
    for (bool ticked : {false, true}) {
        notifier->messages.clear();
        QString key;
        EXPECT_EQ(UsergroupSetRight(fixed, QString(kRightAnonymizeUsers), ticked, key), TUsergroupRightTick::FixedGroup);
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text,
                  QStringLiteral("Sie können die Rechte der Gruppe \"Alle Rechte\" nicht verändern."));
    }
    QString key;
    EXPECT_EQ(UsergroupSetRight(fixed, kVertriebRights[0], false, key), TUsergroupRightTick::FixedGroup);
    // Two counts are needed here. The number of rows shows an inserted row, the number of live
    // rows shows one that was cancelled or revived in place.
    EXPECT_EQ(allRows(QStringLiteral("usergrouprights")), rows);
    EXPECT_EQ(liveRights(fixed), live);
}

TEST_F(UsergroupServicesDb, TickingARightRevivesItsCancelledRowAndUntickingCancelsIt)
{
    QString key;
    ASSERT_EQ(UsergroupSetRight(kVertrieb, kCancelledRight, true, key), TUsergroupRightTick::Written);
    EXPECT_EQ(liveRights(kVertrieb), 4);
    // Counted without regard to storniert: the result 1 proves that ticking cleared the mark on
    // the old row. An insert beside it would give 2, while the live count of 4 would look the
    // same.
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergrouprights where usergroup_nr = '%1' and right_nr = "
                                   "'%2'")
                        .arg(kVertrieb, kCancelledRight)),
              1);
    ASSERT_EQ(UsergroupSetRight(kVertrieb, kCancelledRight, false, key), TUsergroupRightTick::Written);
    EXPECT_EQ(liveRights(kVertrieb), 3);

    // "Technik" has no row for this right, so ticking has to insert one and hand back its key. A
    // variable of its own makes sure that the key left over from the calls above cannot satisfy
    // the check.
    QString fresh;
    ASSERT_EQ(UsergroupSetRight(kTechnik, kCancelledRight, true, fresh), TUsergroupRightTick::Written);
    EXPECT_TRUE(KLIsGuidKeyText(fresh));
    EXPECT_EQ(liveRights(kTechnik), 1);
}

TEST_F(UsergroupServicesDb, WithoutTheEditRightARightTickWritesNothing)
{
    signInEWith({QString(kUserRightEdit)});
    QString key;
    // Refused stands for a user without the right and is kept apart from FixedGroup, which is
    // about the group and comes with a message.
    EXPECT_EQ(UsergroupSetRight(kTechnik, kCancelledRight, true, key), TUsergroupRightTick::Refused);
    EXPECT_EQ(liveRights(kTechnik), 0);
}

TEST_F(UsergroupServicesDb, AGroupBoxWritesNoMembershipWithoutTheRightToEditGroups)
{
    // The right to edit employees is not enough, although a group box changes something about an
    // employee. What counts is the right to edit groups.
    signInEWith({QString(kUserRightEdit)});
    const int rows = allRows(QStringLiteral("userusergroups"));
    EXPECT_FALSE(UsergroupSetMembership(kMeier, kTechnik, true));
    EXPECT_FALSE(UsergroupSetMembership(kMeier, kVertrieb, false));
    // Mind the order of the arguments: UsergroupSetMembership takes the user first and the group
    // second, UsergroupAddMember the group first and the user second. Both are key texts, so a
    // swap would not stand out.
    EXPECT_FALSE(UsergroupAddMember(kTechnik, kMeier));
    EXPECT_EQ(allRows(QStringLiteral("userusergroups")), rows);
    // Taking a membership away cancels its row and does not delete it, so the unchanged row count
    // above says nothing about the second call. The live members do.
    EXPECT_EQ(liveMembers(kVertrieb), 2);
}

TEST_F(UsergroupServicesDb, AGroupBoxRevivesACancelledMembershipInsteadOfAddingOne)
{
    ASSERT_TRUE(UsergroupSetMembership(kMeier, kVertrieb, false));
    EXPECT_EQ(liveMembers(kVertrieb), 1);
    ASSERT_TRUE(UsergroupSetMembership(kMeier, kVertrieb, true));
    EXPECT_EQ(liveMembers(kVertrieb), 2);
    // Live members went from 2 to 1 and back to 2, while the table holds two rows throughout.
    // Switching a box on and off any number of times must not pile up rows.
    EXPECT_EQ(count(QStringLiteral("select count(*) from userusergroups where usergroup_nr = '%1'").arg(kVertrieb)), 2);

    // True here means that the user is a member afterwards, not that something was written.
    ASSERT_TRUE(UsergroupAddMember(kVertrieb, kMeier));   // a member already: no second row
    ASSERT_TRUE(UsergroupSetMembership(kMeier, kTechnik, true));
    // One row for "Vertrieb" and one for "Technik". A third would come from the repeated
    // UsergroupAddMember.
    EXPECT_EQ(count(QStringLiteral("select count(*) from userusergroups where user_nr = '%1'").arg(kMeier)), 2);
}

TEST_F(UsergroupServicesDb, OnlyAnAdministratorGivesOrTakesMembershipOfAllRights)
{
    const QString fixed = QString(kUsergroupAllRights);
    // The right to edit groups is enough for other groups but not for "Alle Rechte". Otherwise its
    // holder could give himself every right by joining that group.
    signInEWith({QString(kUsergroupRightEdit)});
    EXPECT_FALSE(UsergroupSetMembership(kMeier, fixed, true));
    EXPECT_FALSE(UsergroupAddMember(fixed, kMeier));
    // Cancelled rows are counted as well, so the refusal must have left no trace of either call.
    EXPECT_EQ(count(QStringLiteral("select count(*) from userusergroups where user_nr = '%1' and usergroup_nr = '%2'")
                        .arg(kMeier, fixed)),
              0);
    EXPECT_TRUE(UsergroupSetMembership(kMeier, kTechnik, true));   // another group: allowed

    signIn(QString::fromUtf16(KLAdminUserNr), true);
    EXPECT_TRUE(UsergroupSetMembership(kMeier, fixed, true));
    // Only "more than none" is checked, because the group may have other members from the fixture.
    EXPECT_EQ(liveMembers(fixed) > 0, true);

    // an employee signed in as administrator takes it again
    signIn(kMeier, true);
    EXPECT_TRUE(UsergroupSetMembership(kMeier, fixed, false));
    EXPECT_EQ(count(QStringLiteral("select count(*) from userusergroups where user_nr = '%1' and usergroup_nr = '%2' "
                                   "and storniert is null")
                        .arg(kMeier, fixed)),
              0);
}

TEST_F(UsergroupServicesDb, ARightRowIsRemovedOnlyFromTheGroupItBelongsTo)
{
    // The fixed group serves as the foreign owner here, since a right row taken from it by way of
    // another group's key would get round the rule that its rights cannot change.
    const QString fixed = QString(kUsergroupAllRights);
    const QString fixedRow = KLModelFirstValue(
        nullptr, QStringLiteral("select usergroupright_nr from usergrouprights where usergroup_nr = :g and storniert is null"),
        {{QStringLiteral("g"), fixed}});
    ASSERT_TRUE(KLIsGuidKeyText(fixedRow));
    const int live = liveRights(fixed);
    // a row of "Alle Rechte" named with another group stays
    EXPECT_FALSE(UsergroupRemoveRight(kVertrieb, fixedRow));
    EXPECT_EQ(liveRights(fixed), live);
    const QString own = KLModelFirstValue(
        nullptr, QStringLiteral("select usergroupright_nr from usergrouprights where usergroup_nr = :g and storniert is null"),
        {{QStringLiteral("g"), QString(kVertrieb)}});
    // The row is any live one of the group, as the query has no order. The check therefore
    // compares with the count taken just before, three becoming two, and not with a certain right.
    const int vertrieb = liveRights(kVertrieb);
    EXPECT_TRUE(UsergroupRemoveRight(kVertrieb, own));
    EXPECT_EQ(liveRights(kVertrieb), vertrieb - 1);
}

TEST_F(UsergroupServicesDb, ANewGroupHasItsCreatorAsFirstMember)
{
    QString key;
    // A name of blanks counts as no name, and the call is refused before a group comes into being.
    EXPECT_FALSE(UsergroupCreate(QStringLiteral("   "), key));
    ASSERT_TRUE(UsergroupCreate(QStringLiteral("Buchhaltung"), key));
    EXPECT_EQ(count(QStringLiteral("select count(*) from userusergroups where usergroup_nr = '%1' and user_nr = '%2' "
                                   "and storniert is null")
                        .arg(key, QString::fromUtf16(KLAdminUserNr))),
              1);
    ASSERT_TRUE(UsergroupRename(key, QStringLiteral("Finanzen")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups where groupname = 'Finanzen'")), 1);
    // The fixed group keeps its name even for the administrator, just as it cannot be deleted.
    EXPECT_FALSE(UsergroupRename(QString(kUsergroupAllRights), QStringLiteral("Alles")));
}

TEST_F(UsergroupServicesDb, AddingRightsSkipsTokensThatAreNoGuidAndRightsTheGroupHas)
{
    // Split at the semicolons this gives a quoted key the group has already, a text that is no
    // key, the right whose row is cancelled, and two empty tokens. Only the third changes
    // anything, so three live rights become four, and the other tokens do not make the call fail.
    ASSERT_TRUE(UsergroupAddRights(kVertrieb, QStringLiteral("\"%1\";x' or 1=1;%2;;")
                                                  .arg(kVertriebRights[0], kCancelledRight)));
    EXPECT_EQ(liveRights(kVertrieb), 4);
    EXPECT_FALSE(UsergroupAddRights(QString(kUsergroupAllRights), kCancelledRight));
}

TEST_F(UsergroupServicesDb, RewritingTheCatalogueAsksAndNeedsTheRightToEditGroups)
{
    const QString right = kVertriebRights[2];
    // The name is spoilt first so that a rewrite can be told from no rewrite: "alt" stays as long
    // as nothing was written.
    exec(QStringLiteral("update rights set rightname = 'alt' where right_nr = ?"), {right});
    const auto name = [&] {
        return KLModelFirstValue(nullptr, QStringLiteral("select rightname from rights where right_nr = :r"),
                                 {{QStringLiteral("r"), right}});
    };

    signInEWith({QString(kUserRightEdit)});
    // A Yes lies ready, yet no message may appear. The right is checked before the question, so a
    // user without it is not asked about something he cannot do.
    notifier->answers = {mrYes};
    EXPECT_FALSE(UsergroupRecreateRights(nullptr));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(name(), QStringLiteral("alt"));

    signIn(QString::fromUtf16(KLAdminUserNr), true);
    notifier->answers = {mrNo};
    EXPECT_FALSE(UsergroupRecreateRights(nullptr));
    EXPECT_EQ(name(), QStringLiteral("alt"));
    notifier->answers = {mrYes};
    ASSERT_TRUE(UsergroupRecreateRights(nullptr));
    // The last message is the closing one. The questions from both administrator runs are still in
    // the list before it, which is why no position or size is checked.
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Systemmeldung"));
    EXPECT_EQ(name(), QStringLiteral("Daten exportieren"));
}

TEST_F(UsergroupServicesDb, EachGroupCommandRunWithoutItsRightAsksNothingAndWritesNothing)
{
    // Removing a member or a right takes the key of the linking row, not that of the user or the
    // right. Both keys are read before the loop, while the rows still exist.
    const QString anna = KLModelFirstValue(
        nullptr, QStringLiteral("select userusergroup_nr from userusergroups where user_nr = :u and usergroup_nr = :g"),
        {{QStringLiteral("u"), kAnna}, {QStringLiteral("g"), kVertrieb}});
    const QString right = KLModelFirstValue(
        nullptr,
        QStringLiteral("select usergroupright_nr from usergrouprights where usergroup_nr = :g and right_nr = :r"),
        {{QStringLiteral("g"), kVertrieb}, {QStringLiteral("r"), kVertriebRights[0]}});
    // With an empty key the two remove commands could return false for lack of a row, and the
    // refusals below would prove nothing about rights.
    ASSERT_TRUE(KLIsGuidKeyText(anna));
    ASSERT_TRUE(KLIsGuidKeyText(right));
    // "Mitarbeiter bearbeiten" and "Rechtegruppe löschen", but not "Rechtegruppe bearbeiten"
    const QStringList noEdit{QString(kUserRightEdit), QString(kUsergroupRightDelete)};
    const QStringList noDelete{QString(kUsergroupRightNew), QString(kUsergroupRightEdit)};
    const struct {
        const char *name;
        QStringList held;   // not the right the command names ("anlegen" implies "bearbeiten")
        std::function<bool()> run;
    } cases[] = {
        {"set default", noEdit, [] { return UsergroupSetDefault(nullptr, kTechnik); }},
        {"rename", noEdit, [] { return UsergroupRename(kTechnik, QStringLiteral("Werkstatt")); }},
        {"description", noEdit,
         [] { return UsergroupChangeDescription(kTechnik, QStringLiteral("Wartung")); }},
        {"remove member", noEdit,
         [&] { return UsergroupRemoveMember(nullptr, anna, QStringLiteral("Anna Adler")); }},
        {"remove right", noEdit, [&] { return UsergroupRemoveRight(kVertrieb, right); }},
        {"delete", noDelete, [] { return UsergroupDelete(nullptr, kTechnik, true); }},
    };
    // The cases share one database and each one is really carried out at its end. "delete" has to
    // stay last, because it cancels "Technik", on which the first three cases work.
    for (const auto &c : cases) {
        // Signing in belongs inside the loop, since the round before ended as administrator.
        signInEWith(c.held);
        const QStringList before = groupTables();
        notifier->messages.clear();
        // Answers are supplied although none should be needed. If a question did come, Yes would
        // let the command go on and the table comparison would show the write.
        notifier->answers = {mrYes, mrYes};
        EXPECT_FALSE(c.run()) << c.name;
        EXPECT_TRUE(notifier->messages.isEmpty()) << c.name;
        EXPECT_EQ(groupTables(), before) << c.name;

        // the same call with the right goes through
        signIn(QString::fromUtf16(KLAdminUserNr), true);
        notifier->answers = {mrYes, mrYes};
        EXPECT_TRUE(c.run()) << c.name;
        // The snapshot from before the refused run is still good here, because that run left the
        // tables equal to it. The change now shows that only the right was lacking.
        EXPECT_NE(groupTables(), before) << c.name;
    }
}

TEST_F(UsergroupServicesDb, AFailureHalfWayThroughADuplicateADefaultOrADeleteChangesNothing)
{
    // Each point lies between two writes of its command: the group is copied but not finished, the
    // old default is cleared but the new one not set, the members are cancelled but the group
    // still stands. Without a common transaction the first half would remain.
    const struct {
        const char *point;
        std::function<bool()> run;
    } cases[] = {
        {"usergroup-copy-written",
         [] {
             QString copy;
             return UsergroupDuplicate(kVertrieb, copy);
         }},
        {"usergroup-defaults-cleared", [] { return UsergroupSetDefault(nullptr, kTechnik); }},
        {"usergroup-members-cancelled", [] { return UsergroupDelete(nullptr, kVertrieb, true); }},
    };
    // every question comes before the transaction opens
    int askedInTransaction = 0;
    // The hook looks at the transaction state at the moment of each question. A question inside a
    // transaction would hold its locks for as long as the user takes to answer.
    notifier->onNotify = [&](const TNotification &) { askedInTransaction += main->InTransaction() ? 1 : 0; };
    for (const auto &c : cases) {
        const QStringList before = groupTables();
        notifier->messages.clear();
        notifier->answers = {mrYes, mrYes};
        {
            TKLFaultStop stop(c.point);
            EXPECT_FALSE(c.run()) << c.point;
            // Without this check a command that was refused for some other reason, before its
            // first write, would also return false and leave the tables alone.
            EXPECT_TRUE(stop.reached()) << c.point;
        }
        // Equal tables are not enough: a transaction left open would swallow the next case or make
        // its start fail.
        EXPECT_FALSE(main->InTransaction()) << c.point;
        EXPECT_EQ(groupTables(), before) << c.point;

        // without the fault the same change is made
        notifier->answers = {mrYes, mrYes};
        EXPECT_TRUE(c.run()) << c.point;
        EXPECT_NE(groupTables(), before) << c.point;
    }
    // The hook holds a reference to a local variable, while the notifier belongs to the fixture
    // and lives longer. It has to be taken out before the test ends.
    notifier->onNotify = {};
    EXPECT_EQ(askedInTransaction, 0);
}

} // namespace kl::test
