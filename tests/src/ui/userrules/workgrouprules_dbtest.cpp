// The workgroup services on a database: the delete with its two questions and
// its six statements in one transaction, the refusal for "Standard", the
// default switch, the description, the main membership of an employee, the
// member drops and the right each checks when it runs.
#include "workgroup_dbfixture.h"

#include "kl_faultstop.h"
#include "rightsfilters.h"
#include "usernames.h"

#include <functional>

namespace kl::test {

using WorkgroupServicesDb = WorkgroupDb;

TEST_F(WorkgroupServicesDb, DeletingAWorkgroupListsItsMembersAndMovesEverythingToTheNoneKey)
{
    // The answers are used up in order, one for each question.
    notifier->answers = {mrYes, mrYes};
    ASSERT_TRUE(WorkgroupDelete(nullptr, kWgVertrieb, true));
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Arbeitsgruppe löschen"));
    EXPECT_EQ(notifier->messages.at(0).text,
              QStringLiteral("Wollen Sie die Arbeitsgruppe\r\n\r\n\"Vertrieb\"\r\n\r\nwirklich löschen?"));
    // the former member is listed too
    EXPECT_EQ(notifier->messages.at(1).caption, QStringLiteral("Mitarbeiter in Arbeitsgruppe"));
    // Otto's membership has ended, yet he is listed. The order also differs from
    // WorkgroupMembersSQL, which sorts by last name and would put Alt before Berg.
    EXPECT_EQ(notifier->messages.at(1).text,
              QStringLiteral("Es sind noch folgende Mitarbeiter mit dieser Arbeitsgruppe verbunden:\r\n\r\n"
                             "1. Anna Berg\r\n2. Otto Alt\r\n\r\nWollen Sie die Arbeitsgruppe trotzdem löschen?"));

    // User, project and client are not ended with the workgroup. Their reference is set to the
    // none key, so they do not keep pointing at a cancelled workgroup.
    EXPECT_EQ(value(QStringLiteral("select mainworkgroup_nr from users where user_nr = :k"), kWgAnna), kWorkgroupNoneNr);
    EXPECT_EQ(value(QStringLiteral("select created_workgroup_nr from projects where project_nr = :k"), kWgProject),
              kWorkgroupNoneNr);
    EXPECT_EQ(value(QStringLiteral("select created_workgroup_nr from clients where client_nr = :k"), kWgClient),
              kWorkgroupNoneNr);
    // Template for the checks below: %1 is the table and %2 the workgroup, counting live rows.
    const QString live = QStringLiteral("select count(*) from %1 where workgroup_nr = '%2' and storniert is null");
    EXPECT_EQ(count(live.arg(QStringLiteral("workgroupusers"), kWgVertrieb)), 0);
    EXPECT_EQ(count(live.arg(QStringLiteral("workgroupprojects"), kWgVertrieb)), 0);
    EXPECT_EQ(count(live.arg(QStringLiteral("workgroups"), kWgVertrieb)), 0);
    // the project types stay, and so does Anna's other membership
    EXPECT_EQ(count(live.arg(QStringLiteral("workgroupprojecttypes"), kWgVertrieb)), 1);
    // The delete goes by workgroup and not by employee, so Anna stays a member of Technik.
    EXPECT_EQ(count(live.arg(QStringLiteral("workgroupusers"), kWgTechnik)), 1);
    // The workgroup's row is still there, marked as cancelled and carrying the number of the user
    // who did it, here the admin.
    EXPECT_EQ(value(QStringLiteral("select storniertvon_nr from workgroups where workgroup_nr = :k"), kWgVertrieb),
              QString::fromUtf16(KLAdminUserNr));
}

TEST_F(WorkgroupServicesDb, NoToEitherQuestionChangesNothing)
{
    const QStringList before = workgroupTables();
    // Two ways to decline: no to the first question, or yes to the first and no to the second.
    for (const QList<int> &answers : {QList<int>{mrNo}, QList<int>{mrYes, mrNo}}) {
        notifier->messages.clear();
        notifier->answers = answers;
        EXPECT_FALSE(WorkgroupDelete(nullptr, kWgVertrieb, true));
        // One message for {no} and two for {yes, no}: a no ends the command at once, and the
        // member question is not asked after it.
        EXPECT_EQ(notifier->messages.size(), answers.size());
        EXPECT_EQ(workgroupTables(), before);
    }
    // without the first question the member list is still asked
    notifier->messages.clear();
    // The last argument of WorkgroupDelete covers just the first question. With false the single
    // answer goes to the member question.
    notifier->answers = {mrNo};
    EXPECT_FALSE(WorkgroupDelete(nullptr, kWgVertrieb, false));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Mitarbeiter in Arbeitsgruppe"));
    EXPECT_EQ(workgroupTables(), before);
}

TEST_F(WorkgroupServicesDb, TheStandardWorkgroupIsRefusedWithItsMessage)
{
    // Makes sure the workgroup exists and is live; otherwise the refusal could simply come from a
    // key that finds nothing.
    ASSERT_EQ(count(QStringLiteral("select count(*) from workgroups where workgroup_nr = '%1' and storniert is null")
                        .arg(kWorkgroupStandardNr)),
              1);
    const QStringList before = workgroupTables();
    // Both answers would be yes, so nothing but the rule for this key can stop the delete. The one
    // message is the refusal, which means no question came before it.
    notifier->answers = {mrYes, mrYes};
    EXPECT_FALSE(WorkgroupDelete(nullptr, kWorkgroupStandardNr, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, QStringLiteral("Die Arbeitsgruppe \"Standard\" kann nicht gelöscht werden."));
    // The inner function refuses by itself as well, so a caller that skips the questions cannot
    // remove this workgroup.
    EXPECT_FALSE(WorkgroupDeleteInDB(kWorkgroupStandardNr));
    // The rule must not depend on the case of the key: an exact text comparison would miss a lower
    // case spelling.
    EXPECT_FALSE(WorkgroupDeleteInDB(kWorkgroupStandardNr.toLower()));
    EXPECT_EQ(workgroupTables(), before);
}

TEST_F(WorkgroupServicesDb, AFailureAtAnyStatementOfTheDeleteChangesNothing)
{
    // every question comes before the transaction opens
    int askedInTransaction = 0;
    // Counts messages shown while a transaction is open. A question at that moment would keep the
    // transaction waiting for the user. The handler refers to a local variable and is therefore
    // taken off again before the test ends.
    notifier->onNotify = [&](const TNotification &) { askedInTransaction += main->InTransaction() ? 1 : 0; };
    const QStringList before = workgroupTables();
    // Each round stops the delete at another of these points; whatever the statements before it
    // wrote has to be undone.
    for (const char *point : {"workgroup-delete-project-links", "workgroup-delete-users", "workgroup-delete-projects",
                              "workgroup-delete-clients", "workgroup-delete-workgroup"}) {
        // Both questions are asked in each round, so the answers have to be laid out again.
        notifier->answers = {mrYes, mrYes};
        {
            TKLFaultStop stop(point);
            EXPECT_FALSE(WorkgroupDelete(nullptr, kWgVertrieb, true)) << point;
            // Proves that the false came from the stop at this point and not from a refusal
            // earlier in the command.
            EXPECT_TRUE(stop.reached()) << point;
        }
        EXPECT_FALSE(main->InTransaction()) << point;
        // One snapshot is enough for all rounds, because each of them must end where it began.
        EXPECT_EQ(workgroupTables(), before) << point;
    }
    // The same delete goes through once no stop is set, so the five failures left nothing behind
    // that blocks it.
    notifier->answers = {mrYes, mrYes};
    EXPECT_TRUE(WorkgroupDelete(nullptr, kWgVertrieb, true));
    EXPECT_NE(workgroupTables(), before);
    notifier->onNotify = {};
    EXPECT_EQ(askedInTransaction, 0);
}

TEST_F(WorkgroupServicesDb, AnotherDefaultAsksAndLeavesExactlyOneAndTheDefaultLosesItsMarkWithoutAQuestion)
{
    const QString defaults = QStringLiteral("select count(*) from workgroups where isdefault = 1 and storniert is null");
    // Gives Standard the mark, so that the switch to Vertrieb has a default to take it from.
    exec(QStringLiteral("update workgroups set isdefault = 1 where workgroup_nr = ?"), {kWorkgroupStandardNr});
    notifier->answers = {mrYes};
    ASSERT_TRUE(WorkgroupSetDefault(nullptr, kWgVertrieb));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Standardarbeitsgruppe festlegen"));
    // 1 and not 2: the old mark was cleared along with setting the new one.
    EXPECT_EQ(count(defaults), 1);
    EXPECT_EQ(value(QStringLiteral("select isdefault from workgroups where workgroup_nr = :k"), kWgVertrieb),
              QStringLiteral("1"));

    notifier->messages.clear();
    // Called on the current default, the command works as a switch and takes the mark away.
    ASSERT_TRUE(WorkgroupSetDefault(nullptr, kWgVertrieb));
    EXPECT_TRUE(notifier->messages.isEmpty());
    // Having no default workgroup at all is a permitted state.
    EXPECT_EQ(count(defaults), 0);

    // no: nothing; a fault between the two statements: nothing either
    notifier->answers = {mrNo};
    EXPECT_FALSE(WorkgroupSetDefault(nullptr, kWgTechnik));
    EXPECT_EQ(count(defaults), 0);
    // A default has to exist again before the fault: with none, the clearing statement would
    // change nothing and the comparison below would hold even without a rollback.
    exec(QStringLiteral("update workgroups set isdefault = 1 where workgroup_nr = ?"), {kWorkgroupStandardNr});
    const QStringList before = workgroupTables();
    {
        // Stops between the two statements, when the old default is cleared and the new one not
        // yet set.
        TKLFaultStop stop("workgroup-defaults-cleared");
        notifier->answers = {mrYes};
        EXPECT_FALSE(WorkgroupSetDefault(nullptr, kWgTechnik));
        EXPECT_TRUE(stop.reached());
    }
    EXPECT_EQ(workgroupTables(), before);
}

TEST_F(WorkgroupServicesDb, MakingTheMainWorkgroupOfAnEmployeeResetsAllHisOtherMemberships)
{
    // Finds Anna's live membership that carries the mark. Its result is the workgroup, which is
    // empty when no live row is marked.
    const QString mainOf = QStringLiteral("select workgroup_nr from workgroupusers where user_nr = '%1' and "
                                          "ismainworkgroup = 1 and storniert is null")
                               .arg(kWgAnna);
    // Anna's main membership is Vertrieb; command 14 on Technik
    notifier->answers = {mrYes};
    // Takes the workgroup and the key of the membership in that same workgroup; the two have to
    // belong together, as the last call of this test shows.
    ASSERT_TRUE(WorkgroupSetMainForUser(nullptr, kWgTechnik, kWgAnnaInTechnik));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Hauptrechtegruppe"));
    EXPECT_EQ(notifier->messages.at(0).text,
              QStringLiteral("Wollen Sie wirklich die Arbeitsgruppe\r\n\r\n\"Technik\"\r\n\r\nals Hauptarbeitsgruppe "
                             "für den Mitarbeiter\r\n\r\n\"Anna Berg\"\r\n\r\nfestlegen?"));
    // Without the storniert condition, unlike mainOf: ended memberships must not keep a mark
    // either, or this count would exceed 1.
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupusers where user_nr = '%1' and ismainworkgroup = 1")
                        .arg(kWgAnna)),
              1);
    EXPECT_EQ(value(mainOf, QString()), kWgTechnik);
    // the employee's own main workgroup is the host's to write
    EXPECT_EQ(value(QStringLiteral("select mainworkgroup_nr from users where user_nr = :k"), kWgAnna), kWgVertrieb);

    // on the marked row it only clears the mark
    notifier->messages.clear();
    // The second call on the same row returns true as well, but for the opposite change. A caller
    // cannot tell from the result whether the mark was set or cleared.
    ASSERT_TRUE(WorkgroupSetMainForUser(nullptr, kWgTechnik, kWgAnnaInTechnik));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(value(mainOf, QString()), QString());
    // a membership key of another workgroup does nothing
    EXPECT_FALSE(WorkgroupSetMainForUser(nullptr, kWgTechnik, kWgAnnaInVertrieb));
}

TEST_F(WorkgroupServicesDb, TheDescriptionChangesOnlyForAText)
{
    // Blanks alone count as no text: the command returns false and the old description stays, so
    // it cannot be emptied this way.
    EXPECT_FALSE(WorkgroupChangeDescription(kWgVertrieb, QStringLiteral("   ")));
    EXPECT_EQ(value(QStringLiteral("select description from workgroups where workgroup_nr = :k"), kWgVertrieb),
              QStringLiteral("Außendienst"));
    // The check for blanks does not alter what is stored. The outer spaces and the quotes arrive
    // in the column exactly as given.
    ASSERT_TRUE(WorkgroupChangeDescription(kWgVertrieb, QStringLiteral(" Innendienst 'Nord' ")));
    EXPECT_EQ(value(QStringLiteral("select description from workgroups where workgroup_nr = :k"), kWgVertrieb),
              QStringLiteral(" Innendienst 'Nord' "));
}

TEST_F(WorkgroupServicesDb, DroppedEmployeesJoinOnceAndTokensThatAreNoKeyAreSkipped)
{
    // Split at the semicolons this gives five tokens: Otto, a text that is no key, an empty one,
    // the clerk and Anna. The two bad ones are passed over without failing the rest.
    const QStringList keys = WorkgroupDropUsers(
        kWgOtto + QStringLiteral(";x' or 1=1;;") + kWgClerk + u';' + kWgAnna, kWgTechnik, false);
    // Anna is already in Technik and still yields a key, so the size counts the valid employees
    // and not the rows added.
    EXPECT_EQ(keys.size(), 3);
    // One member before plus Otto and the clerk makes 3; joining Anna a second time would make it
    // 4.
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupusers where workgroup_nr = '%1' and storniert is null")
                        .arg(kWgTechnik)),
              3);
    // the member list of a workgroup, by last and first name
    const TWorkgroupSQL sql = WorkgroupMembersSQL(kWgTechnik, true);
    const auto q = KLDBOpenSQLParams(sql.sql, sql.params, false, main);
    QStringList names;
    for (q->First(); !q->Eof(); q->Next())
        names << q->FieldByName(QStringLiteral("lastname")).AsString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alt"), QStringLiteral("Berg"), QStringLiteral("Clerk")}));
}

TEST_F(WorkgroupServicesDb, TheListReadsLiveWorkgroupsByNameUnderItsFilters)
{
    // Cancels Technik first, so its absence from each result below shows that the list reads live
    // workgroups.
    exec(QStringLiteral("update workgroups set storniert = :now where workgroup_nr = ?"), {kWgTechnik});
    // Returns the group names in the order of the statement, so the expected lists check the
    // sorting too.
    const auto names = [&](const TWorkgroupFilter &filter) {
        const TWorkgroupSQL sql = WorkgroupListSQL(filter);
        const auto q = KLDBOpenSQLParams(sql.sql, sql.params, false, main);
        QStringList out;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName(QStringLiteral("groupname")).AsString();
        return out;
    };
    TWorkgroupFilter all;
    EXPECT_EQ(names(all), (QStringList{QStringLiteral("Standard"), QStringLiteral("Vertrieb")}));
    TWorkgroupFilter text;
    // Matches in the middle of "Vertrieb" and regardless of case.
    text.filterText = QStringLiteral("TRIE");
    EXPECT_EQ(names(text), QStringList{QStringLiteral("Vertrieb")});
    // Pasted into the statement, this would close the pattern and make the condition true for each
    // row. As a parameter it is plain text that no name contains.
    text.filterText = QStringLiteral("%' or '1'='1");
    EXPECT_TRUE(names(text).isEmpty());
    TWorkgroupFilter ofOtto;
    ofOtto.filterUserNr = kWgOtto; // his membership has ended
    EXPECT_TRUE(names(ofOtto).isEmpty());
    TWorkgroupFilter ofAnna;
    ofAnna.filterUserNr = kWgAnna;
    // Anna's membership in Technik is live, but the workgroup is cancelled, so it does not count
    // here.
    EXPECT_EQ(names(ofAnna), QStringList{QStringLiteral("Vertrieb")});
    TWorkgroupFilter single;
    // The other visibility fields come into play with restrict. In the single mode the main
    // workgroup alone is visible, whatever memberships there are.
    single.visibility.restrict = true;
    single.visibility.multiWorkgroup = false;
    single.visibility.mainWorkgroupNr = kWorkgroupStandardNr;
    EXPECT_EQ(names(single), QStringList{QStringLiteral("Standard")});
    // the workgroups the clerk leads (the sub-select of the rights filters)
    exec(QStringLiteral("update workgroups set incharge_nr = ? where workgroup_nr = ?"), {kWgClerk, kWgVertrieb});
    // Here the sub-select from GetWorkgroupsInChargeSQL decides. The clerk was just entered as
    // incharge_nr of Vertrieb and gets that one workgroup without being a member.
    TWorkgroupFilter led;
    led.visibility.restrict = true;
    led.visibility.inChargeOnly = true;
    led.visibility.inChargeSQL = GetWorkgroupsInChargeSQL(kWgClerk);
    EXPECT_EQ(names(led), QStringList{QStringLiteral("Vertrieb")});
    // Neither leader nor single mode: what remains visible are the live workgroups the current
    // user belongs to.
    TWorkgroupFilter member;
    member.visibility.restrict = true;
    member.visibility.currentUserNr = kWgAnna;
    EXPECT_EQ(names(member), QStringList{QStringLiteral("Vertrieb")});
}

TEST_F(WorkgroupServicesDb, EachCommandRunWithoutItsRightAsksNothingAndWritesNothing)
{
    // The order of the cases matters, because the second run of each one really writes. Vertrieb
    // is gone after the first, so the others work on Technik, and Anna's membership there is
    // removed last because the case for the main workgroup needs it.
    const struct {
        const char *what;
        QString right;
        std::function<bool()> run;
    } cases[] = {
        {"delete", kWorkgroupRightDelete, [] { return WorkgroupDelete(nullptr, kWgVertrieb, true); }},
        {"default", kWorkgroupRightEdit, [] { return WorkgroupSetDefault(nullptr, kWgTechnik); }},
        {"description", kWorkgroupRightEdit,
         [] { return WorkgroupChangeDescription(kWgTechnik, QStringLiteral("neu")); }},
        {"main of employee", kWorkgroupRightEditUser,
         [] { return WorkgroupSetMainForUser(nullptr, kWgTechnik, kWgAnnaInTechnik); }},
        {"drop", kWorkgroupRightAssignUsers, [] { return !WorkgroupDropUsers(kWgOtto, kWgTechnik, false).isEmpty(); }},
        {"remove member", kWorkgroupRightEdit, [] { return WorkgroupRemoveMember(nullptr, kWgAnnaInTechnik, false); }},
    };
    // A right that none of the cases asks for, so the clerk is refused for lacking the right one
    // and not for having an empty set.
    const QString other = QStringLiteral("{6A9B1E8B-9C6E-4A2E-9C7B-6B5A4F1D2E3C}");
    for (const auto &c : cases) {
        signInClerkWith({other});
        // The cases before have already written, so each one compares with its own starting point.
        const QStringList before = workgroupTables();
        notifier->messages.clear();
        notifier->answers = {mrYes, mrYes};
        EXPECT_FALSE(c.run()) << c.what;
        // Neither a question nor a refusal message: the right is checked first, and the command
        // ends silently.
        EXPECT_TRUE(notifier->messages.isEmpty()) << c.what;
        EXPECT_EQ(workgroupTables(), before) << c.what;
        // with the right the same command writes
        signInClerkWith({c.right});
        notifier->answers = {mrYes, mrYes};
        EXPECT_TRUE(c.run()) << c.what;
        // The counterpart to the refusal: with the one right listed the command changes the
        // tables, which shows that the right alone made the difference.
        EXPECT_NE(workgroupTables(), before) << c.what;
    }
}

TEST_F(WorkgroupServicesDb, TheMembershipBoxNeedsTheAssignRightAndSaysSo)
{
    // The right to edit workgroups does not include assigning employees.
    signInClerkWith({kWorkgroupRightEdit});
    const QStringList before = workgroupTables();
    EXPECT_FALSE(WorkgroupSetMembership(kWgOtto, kWgTechnik, true, false, false));
    // Unlike the commands in the case table above, this one tells the user why nothing happened.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, kWorkgroupNoAssignRightMessage);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Rechtesystem"));
    EXPECT_EQ(workgroupTables(), before);
    signInClerkWith({kWorkgroupRightAssignUsers});
    EXPECT_TRUE(WorkgroupSetMembership(kWgOtto, kWgTechnik, true, false, false));
    // The third argument is the state of the box: true joins the employee, false ends the
    // membership again.
    EXPECT_TRUE(WorkgroupSetMembership(kWgOtto, kWgTechnik, false, false, false));
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupusers where workgroup_nr = '%1' and user_nr = '%2' "
                                   "and storniert is null")
                        .arg(kWgTechnik, kWgOtto)),
              0);
}

} // namespace kl::test

namespace kl::test {

// What the list reads beside the workgroups: all live members at once, the
// memberships and the main workgroup of one employee.
TEST_F(WorkgroupServicesDb, TheReadersListLiveMembersAndTheMembershipsOfAnEmployee)
{
    // Makes Anna inactive while her memberships stay live, so the two values of the flag give
    // different results below.
    exec(QStringLiteral("update users set active = 0 where user_nr = ?"), {kWgAnna});
    const auto column = [&](const TWorkgroupSQL &sql, const QString &field) {
        const auto q = KLDBOpenSQLParams(sql.sql, sql.params, false, main);
        QStringList out;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName(field).AsString().trimmed();
        return out;
    };
    // False keeps inactive employees in. Otto is missing because his membership has ended, which
    // is independent of the flag.
    EXPECT_EQ(column(WorkgroupAllMembersSQL(false), QStringLiteral("workgroupuser_nr")),
              (QStringList{kWgAnnaInVertrieb, kWgAnnaInTechnik}));
    // Anna is the one employee with live memberships, so leaving out inactive ones leaves nothing.
    EXPECT_TRUE(column(WorkgroupAllMembersSQL(true), QStringLiteral("workgroupuser_nr")).isEmpty());
    // The memberships of a single employee are read whether or not the employee is active.
    EXPECT_EQ(column(WorkgroupMembershipsOfUserSQL(kWgAnna), QStringLiteral("workgroup_nr")).size(), 2);
    EXPECT_TRUE(column(WorkgroupMembershipsOfUserSQL(kWgOtto), QStringLiteral("workgroup_nr")).isEmpty());
    EXPECT_EQ(WorkgroupMainOfUser(kWgAnna), kWgVertrieb);
    EXPECT_EQ(WorkgroupMainOfUser(QStringLiteral("x' or '1'='1")), QString());
    EXPECT_EQ(KLGetUsernameCached(kWgAnna), QStringLiteral("Anna Berg"));
}

} // namespace kl::test
