// New projects, projects moved under another main project, and cancelled
// projects, on every test server.
#include "projectops.h"

#include "projects_testkit.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kNoneKey;
using kl::test::str;
using kl::test::testKey;

namespace {

// Adds time entries on a fixed day and a text image of projects and entries, which lets a test
// compare the whole state before and after a call.
class ProjectOpsDbTest : public test::ProjectsDbTest {
protected:
    // 10.03.2025 from 08:00 for the minutes.
    void entry(int n, const QString &project, int minutes)
    {
        // TDateTime counts in days, so minutes are divided by 1440.0; 30 minutes add about 0.0208.
        // The decimal point matters, as a whole-number division would give 0 for anything shorter
        // than a day. All entries start at 08:00 and may overlap.
        const TDateTime from = EncodeDateTime(2025, 3, 10, 8, 0, 0);
        addEntry(testKey(n), kl::test::kUserS, project, kNoneKey, from, from + minutes / 1440.0, 0, minutes);
    }
    std::string projectsSnapshot()
    {
        // Sorted by key so that two images of the same data are equal as text. Columns not named
        // here, such as the change stamp, are not compared.
        return str(snapshot(QStringLiteral("projects"),
                            QStringLiteral("project_nr, parent_project_nr, client_nr, timeaccount, subprojectorder, "
                                           "minutesneeded"),
                            QStringLiteral("project_nr")) +
                   u'\n' + allEntries());
    }
};

// ---- MoveProjectToParent

TEST_F(ProjectOpsDbTest, MovingUnderAMainProjectWithATimeAccountHandsItsEntriesToTheMovedProject)
{
    const QString P = testKey(1), X = testKey(2), C = testKey(801);
    exec(QStringLiteral("insert into clients (client_nr, clientname, clientid) values (?, 'Neukunde', 1)"), {C});
    // The 75 minutes match the entries of 30 and 45 added below; the stored sums have to fit the
    // entries, or the totals at the end would prove nothing.
    addProjectRow(P, QStringLiteral("P"), QString(), {{"timeaccount", 1}, {"minutesneeded", 75}});
    addProjectRow(X, QStringLiteral("X"), QString(), {{"minutesneeded", 60}});
    entry(11, P, 30);
    entry(12, P, 45);
    entry(13, X, 60);
    // Queues the reply to the question about the main project's time account, so it has to be set
    // before the move.
    notifier->answers = {mrYes};

    EXPECT_TRUE(MoveProjectToParent(nullptr, X, P, C));

    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Hauptprojekt anpassen"));
    EXPECT_EQ(str(notifier->messages[0].text), str(KLMainProjectTimeAccountQuestion));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{D38174B8-4D25-4132-9F9B-4398998FA977}"));
    // A main project with subprojects gives up its own time account, which is why its entries have
    // to go elsewhere.
    EXPECT_EQ(projectNumber(P, "timeaccount"), 0);
    // The project's own entry and the two taken over from P.
    EXPECT_EQ(count(QStringLiteral("select count(*) from times where project_nr = :p"), {{"p", X}}), 3);
    EXPECT_EQ(projectText(X, "parent_project_nr"), P);
    // 2 is the first place below a main project.
    EXPECT_EQ(projectNumber(X, "subprojectorder"), 2);
    EXPECT_EQ(projectText(X, "client_nr"), C);
    // 60 of its own plus the 75 taken over.
    EXPECT_EQ(projectMinutes(X), 135);
    // P has no entries left, yet its sum includes those of its subproject, so it also shows 135.
    EXPECT_EQ(projectMinutes(P), 135);
}

TEST_F(ProjectOpsDbTest, AMovedProjectGoesBehindTheParentsOtherLiveSubprojects)
{
    struct Case {
        QList<int> others;   // positions of the parent's other subprojects
        int expected;
    };
    // The new place is the highest position plus 1, not the number of siblings: 2, 3, 5 gives 6
    // although 5 would be the next by count. With no siblings or only position 0 it starts at 2. A
    // lone sibling at 1 stands for an unordered list, and the moved project gets 1 as well.
    const Case cases[] = {{{}, 2}, {{2, 3, 4}, 5}, {{2, 3, 5}, 6}, {{1}, 1}, {{0}, 2}};
    int n = 0;
    for (const Case &c : cases) {
        // Each case has its own block of a hundred keys: the parent at 100, the moved project at
        // 101, the others from 110 and the cancelled one at 150. The increment in the first
        // declaration takes effect before the second one reads n.
        const QString P = testKey(100 * ++n), X = testKey(100 * n + 1);
        addProjectRow(P, QStringLiteral("P"));
        addProjectRow(X, QStringLiteral("X"));
        int k = 10;
        for (int position : c.others)
            addProjectRow(testKey(100 * n + k++), QStringLiteral("S"), P, {{"subprojectorder", position}});
        // Cancelled subprojects do not count.
        addProjectRow(testKey(100 * n + 50), QStringLiteral("S"), P, {{"subprojectorder", 9}});
        // It stands at 9, so if it were counted the moved project would land on 10.
        exec(QStringLiteral("update projects set storniert = :now where project_nr = ?"), {testKey(100 * n + 50)});

        EXPECT_TRUE(MoveProjectToParent(nullptr, X, P, kClient)) << n;
        EXPECT_EQ(projectNumber(X, "subprojectorder"), c.expected) << n;
    }
    EXPECT_TRUE(notifier->messages.isEmpty());   // no parent kept a time account
}

TEST_F(ProjectOpsDbTest, AProjectMovedUnderItselfOrNoParentBecomesAMainProjectWithItsSubprojectsAndDocuments)
{
    const QString M = testKey(1), S = testKey(2), T = testKey(3), C = testKey(801);
    // Three levels, M above S above T, so that moving S out shows what happens to the part above
    // it and the part below it.
    addProjectRow(M, QStringLiteral("M"));
    addProjectRow(S, QStringLiteral("S"), M, {{"subprojectorder", 3}});
    addProjectRow(T, QStringLiteral("T"), S, {{"subprojectorder", 2}});
    // The document hangs on T with S as its parent project, so it must follow when S changes its
    // client.
    exec(QStringLiteral("insert into documentprojects (documentproject_nr, document_nr, client_nr, parent_project_nr, "
                        "project_nr, todo_nr) values (?, ?, ?, ?, ?, ?)"),
         {testKey(20), testKey(21), kClient, S, T, kNoneKey});

    EXPECT_TRUE(MoveProjectToParent(nullptr, S, S, C));
    // A main project is stored as its own parent, not with an empty one; this is why passing the
    // project itself as parent means the same as passing none.
    EXPECT_EQ(projectText(S, "parent_project_nr"), S);
    // The former position 3 is dropped, since main projects have no place among subprojects.
    EXPECT_EQ(projectNumber(S, "subprojectorder"), 0);
    EXPECT_EQ(projectText(S, "client_nr"), C);
    EXPECT_EQ(projectText(T, "client_nr"), C);
    EXPECT_EQ(text(QStringLiteral("select client_nr from documentprojects")), C);
    // The former main project is not part of the move and keeps its client.
    EXPECT_EQ(projectText(M, "client_nr"), kClient);

    // No parent and no client: a main project of no client.
    EXPECT_TRUE(MoveProjectToParent(nullptr, T, QString(), QString()));
    EXPECT_EQ(projectText(T, "parent_project_nr"), T);
    EXPECT_EQ(projectNumber(T, "subprojectorder"), 0);
    // An empty client is stored as the none key, just as other empty references are.
    EXPECT_EQ(projectText(T, "client_nr"), kNoneKey);
}

TEST_F(ProjectOpsDbTest, SayingNoToTheTimeAccountQuestionChangesNothing)
{
    const QString P = testKey(1), X = testKey(2);
    addProjectRow(P, QStringLiteral("P"), QString(), {{"timeaccount", 1}, {"minutesneeded", 30}});
    addProjectRow(X, QStringLiteral("X"));
    entry(11, P, 30);
    // Taken after all rows are in place and before the move, so any difference can only come from
    // the call.
    const std::string before = projectsSnapshot();
    notifier->answers = {mrNo};

    EXPECT_FALSE(MoveProjectToParent(nullptr, X, P, kClient));
    EXPECT_EQ(notifier->messages.size(), 1);
    // The question comes before the first write; otherwise a No would leave the move half done.
    EXPECT_EQ(projectsSnapshot(), before);
}

TEST_F(ProjectOpsDbTest, KeysThatAreNoGuidKeysMoveNothing)
{
    const QString X = testKey(2);
    addProjectRow(X, QStringLiteral("X"));
    const QStringList sent = sentStatements([&] {
        // The project to move is required, whereas an empty parent is allowed and makes it a main
        // project.
        EXPECT_FALSE(MoveProjectToParent(nullptr, QString(), X, kClient));
        EXPECT_FALSE(MoveProjectToParent(nullptr, X, QStringLiteral("x' or '1'='1"), kClient));
        // The empty parent is valid here, so the refusal is due to the client key alone.
        EXPECT_FALSE(MoveProjectToParent(nullptr, X, QString(), QStringLiteral("kein Schlüssel")));
        EXPECT_FALSE(DeleteProjectChecked(QString()));
        EXPECT_FALSE(DeleteProject(kNoneKey, true));
    });
    EXPECT_TRUE(sent.isEmpty()) << str(sent.join(u'\n'));
}

// ---- DeleteProject

TEST_F(ProjectOpsDbTest, CancellingAMainProjectCancelsItsSubprojectsAndEverythingOnThemAndKeepsTheData)
{
    const QString M = testKey(1), S1 = testKey(2), S2 = testKey(3), Other = testKey(4);
    addProjectRow(M, QStringLiteral("Neubau"));
    addProjectRow(S1, QStringLiteral("Rohbau"), M);
    addProjectRow(S2, QStringLiteral("Dach"), M);
    addProjectRow(Other, QStringLiteral("Anderes"));
    // One row of each dependent table on every project: key n*10 + project.
    struct Dependent {
        const char *table;
        const char *keyColumn;
        const char *projectColumn;
    };
    // A further table that is to be cancelled with its project needs only a row here: the insert,
    // the checks and the row counts all run over this list.
    const Dependent dependents[] = {{"times", "times_nr", "project_nr"},
                                    {"todo", "todo_nr", "project_nr"},
                                    {"projectitems", "projectitem_nr", "project_nr"},
                                    {"invoices", "invoice_nr", "project_nr"},
                                    {"quotes", "quote_nr", "project_nr"},
                                    {"history", "history_nr", "project_nr"},
                                    {"userprojects", "userproject_nr", "project_nr"},
                                    {"projectprogress", "projectprogress_nr", "project_nr"},
                                    {"documentprojects", "documentproject_nr", "project_nr"},
                                    {"reminders", "reminder_nr", "object_nr"}};
    const QStringList projects{M, S1, S2, Other};
    int n = 0;
    for (const Dependent &d : dependents) {
        ++n;
        // The index runs from 0 to 3, so the first table gets keys 10 to 13 and the tenth 100 to
        // 103. Table and column names are put into the text because they can't be bound; the
        // values are bound.
        for (int p = 0; p < projects.size(); ++p)
            exec(QStringLiteral("insert into %1 (%2, %3) values (?, ?)").arg(d.table, d.keyColumn, d.projectColumn),
                 {testKey(n * 10 + p), projects[p]});
    }
    grant({KLRightDeleteProject});
    // Counts only cancelled rows, so the same helper serves for the expected 1 on the cancelled
    // projects and 0 on the other.
    const auto cancelledOf = [&](const QString &table, const QString &column, const QString &project) {
        return count(QStringLiteral("select count(*) from %1 where %2 = :p and storniert is not null").arg(table, column),
                     {{"p", project}});
    };

    EXPECT_TRUE(DeleteProject(M, true));

    for (const QString &project : {M, S1, S2}) {
        // The helper returns the text "<null>" for an empty column, so a cancelled row is one that
        // shows anything else.
        EXPECT_NE(projectText(project, "storniert"), QStringLiteral("<null>")) << str(project);
        EXPECT_EQ(projectText(project, "storniertvon_nr"), kl::test::kUserS) << str(project);
        // Every subproject's rows must be cancelled as well, not only those on M itself.
        for (const Dependent &d : dependents)
            EXPECT_EQ(cancelledOf(d.table, d.projectColumn, project), 1) << d.table << " " << str(project);
    }
    // The project outside the tree is the counter-check: a statement without the right condition
    // would hit its rows too.
    EXPECT_EQ(projectText(Other, "storniert"), QStringLiteral("<null>"));
    for (const Dependent &d : dependents)
        EXPECT_EQ(cancelledOf(d.table, d.projectColumn, Other), 0) << d.table;
    // The data stays: every row is still there with its name.
    EXPECT_EQ(rowCount(QStringLiteral("projects")), 4);
    EXPECT_EQ(projectText(S2, "projectname"), QStringLiteral("Dach"));
    for (const Dependent &d : dependents)
        EXPECT_EQ(rowCount(QString::fromLatin1(d.table)), 4) << d.table;
    // Other clients are told of the subprojects too, not just of M. Only the presence of the
    // messages is tested, not their order or number.
    EXPECT_TRUE(broadcasts.contains(told(klitProject, klicsDelete, M)));
    EXPECT_TRUE(broadcasts.contains(told(klitProject, klicsDelete, S1)));
}

TEST_F(ProjectOpsDbTest, CancellingNeedsTheRight)
{
    const QString M = testKey(1);
    addProjectRow(M, QStringLiteral("Neubau"));
    grant({});
    // Without the right the call returns false and leaves the row untouched; the same call
    // succeeds once the right is granted, so nothing else stood in its way.
    EXPECT_FALSE(DeleteProjectChecked(M));
    EXPECT_EQ(projectText(M, "storniert"), QStringLiteral("<null>"));
    grant({KLRightDeleteProject});
    EXPECT_TRUE(DeleteProjectChecked(M));
    EXPECT_NE(projectText(M, "storniert"), QStringLiteral("<null>"));
}

// ---- NewProject

TEST_F(ProjectOpsDbTest, ANewProjectTakesItsRateSourceFromTheSystemSetting)
{
    struct Case {
        quint32 mode;
        bool withParent;
        int getpricefrom;
        double price;
    };
    // Mode 1 stores the configured price. Mode 2 refers to the main project and needs no price of
    // its own; without a parent it falls back to what mode 1 does. Modes 3 and 4 store sources 2
    // and 4 without a price. The unknown mode 7 ends like mode 0, with source 0 and no price.
    const Case cases[] = {{0, false, 0, 0}, {1, false, 0, 12.5}, {2, true, 1, 0}, {2, false, 0, 12.5},
                          {3, false, 2, 0}, {4, false, 4, 0},    {7, false, 0, 0}};
    const QString M = testKey(1);
    addProjectRow(M, QStringLiteral("Haupt"));
    grant({KLRightNewProject2});
    // In ten-thousandths, so 125'000 is the 12.5 expected in the table.
    config->ProjectNewGetPriceValue = 125'000;
    int n = 0;
    for (const Case &c : cases) {
        config->ProjectNewGetPriceMode = c.mode;
        TKLNewProjectArgs args;
        // Each project needs a name of its own, because a name already taken is refused.
        args.name = QStringLiteral("Projekt %1").arg(++n);
        args.clientNr = kClient;
        args.parentNr = c.withParent ? M : QString();
        QString key;
        // The key is filled by the call and used by the checks after it, so a failure has to end
        // the test here.
        ASSERT_TRUE(NewProject(nullptr, args, key)) << n;
        EXPECT_EQ(projectNumber(key, "getpricefrom"), c.getpricefrom) << n;
        EXPECT_DOUBLE_EQ(projectText(key, "priceperbillingunit").toDouble(), c.price) << n;
    }
}

TEST_F(ProjectOpsDbTest, ANewSubprojectTakesItsParentsValuesAndItsDefaults)
{
    const QString M = testKey(1), U = testKey(50), Second = testKey(51), Type = testKey(60), Contact = testKey(70),
                  Group = testKey(80);
    // Gives the main project a distinct value in every column that might be handed down, so each
    // check below can tell an inherited value from a default.
    addProjectRow(M, QStringLiteral("Haupt"), QString(),
                  {{"teamproject", 1}, {"accountmode", 1}, {"maincontact_nr", Contact},
                   {"created_workgroup_nr", Group}, {"secondincharge_nr", Second}, {"projecttype_nr", Type},
                   {"user_nr", U}, {"timeaccount", 1}});
    grant({KLRightNewProject3});
    // The number is to be counted on from the existing 41, which gives the 42 expected below.
    config->ProjectsAutoIncNumber = true;
    exec(QStringLiteral("update projects set projectnumber = '41' where project_nr = ?"), {M});
    // Name, person in charge and team flag are left unset on purpose: they show the defaults and
    // the values taken from the main project.
    TKLNewProjectArgs args;
    args.clientNr = kClient;
    args.parentNr = M;
    args.historyMode = 2;
    args.timeEntryMode = 1;
    args.state = 1;
    // No answers are queued in this test, so the call has to get by without asking, though the
    // main project has both a team and a time account.
    args.noQuestion = true;
    QString key;

    ASSERT_TRUE(NewProject(nullptr, args, key));

    // The default used when no name is given.
    EXPECT_EQ(projectText(key, "projectname"), QStringLiteral("Neues Projekt"));
    EXPECT_EQ(projectText(key, "parent_project_nr"), M);
    EXPECT_EQ(projectText(key, "client_nr"), kClient);
    // The main project's own user is not handed down, unlike its second person in charge in the
    // next check.
    EXPECT_EQ(projectText(key, "user_nr"), kl::test::kUserS);   // none given: the signed-in user
    EXPECT_EQ(projectText(key, "secondincharge_nr"), Second);
    EXPECT_EQ(projectText(key, "projecttype_nr"), Type);
    EXPECT_EQ(projectText(key, "maincontact_nr"), Contact);
    EXPECT_EQ(projectText(key, "created_workgroup_nr"), Group);
    // Taken from the main project, as the arguments did not ask for a team project.
    EXPECT_EQ(projectNumber(key, "teamproject"), 1);
    EXPECT_EQ(projectNumber(key, "accountmode"), 1);
    EXPECT_EQ(projectNumber(key, "addhistorymode"), 2);
    // The timeEntryMode argument ends up in the column addtimestampmode.
    EXPECT_EQ(projectNumber(key, "addtimestampmode"), 1);
    EXPECT_EQ(projectNumber(key, "state"), 1);
    EXPECT_EQ(projectText(key, "projectnumber"), QStringLiteral("42"));
    // A single space, not an empty text.
    EXPECT_EQ(projectText(key, "cti_phonenumber"), QStringLiteral(" "));
    EXPECT_EQ(projectNumber(M, "timeaccount"), 0);   // the subproject's save takes the main project's account
}

TEST_F(ProjectOpsDbTest, ANewProjectIsRefusedWithoutRightNameOrMainWorkgroup)
{
    addProjectRow(testKey(1), QStringLiteral("Neubau"));
    TKLNewProjectArgs args;
    args.name = QStringLiteral("Neubau");
    args.clientNr = kClient;
    // Filled beforehand to show that a refused call empties the key, so a caller can't go on with
    // an old one.
    QString key = QStringLiteral("alt");

    grant({});
    EXPECT_FALSE(NewProject(nullptr, args, key));
    EXPECT_TRUE(key.isEmpty());
    // A missing right is refused silently, while the two refusals below explain themselves.
    EXPECT_TRUE(notifier->messages.isEmpty());

    grant({KLRightNewProject1});
    EXPECT_FALSE(NewProject(nullptr, args, key));   // the name is taken
    EXPECT_EQ(notifier->texts(), QStringList{QStringLiteral("Ein Projekt mit dem Namen \"Neubau\" ist bereits vorhanden.")});

    notifier->messages.clear();
    // With several workgroups in use a new project needs the user's main workgroup, and this test
    // has assigned none.
    config->ModuleActiveWorkgroups = true;
    config->WorkgroupMode = klwmMultiWorkgroup;
    // A free name, so the name check can't be what refuses the project this time.
    args.name = QStringLiteral("Anbau");
    EXPECT_FALSE(NewProject(nullptr, args, key));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie müssen einer Hauptarbeitsgruppe zugeordnet sein um neue Projekte anlegen zu können."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Eingabeprüfung"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoWarning"));
    // Only the project added at the start exists; none of the three refused calls left a row.
    EXPECT_EQ(rowCount(QStringLiteral("projects")), 1);
}

TEST_F(ProjectOpsDbTest, TheTeamOfTheMainProjectJoinsANewTeamSubprojectAsTheUserAnswers)
{
    const QString M = testKey(1), A = testKey(50), B = testKey(51);
    addProjectRow(M, QStringLiteral("Haupt"), QString(), {{"teamproject", 1}});
    // Two users are assigned to the main project; their number appears in the question.
    assign(testKey(60), A, M);
    assign(testKey(61), B, M);
    grant({KLRightNewProject1});
    // Uses EXPECT_TRUE because the ASSERT macros return without a value, which a lambda returning
    // the key doesn't allow.
    const auto newSubproject = [&](const QString &name) {
        TKLNewProjectArgs args;
        args.name = name;
        args.clientNr = kClient;
        args.parentNr = M;
        args.teamProject = true;
        QString key;
        EXPECT_TRUE(NewProject(nullptr, args, key));
        return key;
    };

    notifier->answers = {mrNo};
    const QString without = newSubproject(QStringLiteral("Ohne"));
    // Both users are covered by one question, not asked about one by one.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sollen die 2 Mitarbeiter des Hauptprojekts ebenfalls dem Unterprojekt zugeordnet werden?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projektzuordnung"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{37F516E6-8EBB-4090-9418-CFB16601CF75}"));
    // Counts only these two users, so an assignment of anyone else to the new project does not
    // disturb the result.
    const QString mainProjectUsers =
        QStringLiteral("select count(*) from userprojects where project_nr = :p and user_nr in (:a, :b)");
    // Saying No still creates the subproject, only without the main project's team.
    EXPECT_EQ(count(mainProjectUsers, {{"p", without}, {"a", A}, {"b", B}}), 0);

    notifier->answers = {mrYes};
    // The same steps with the other answer and a new name, so the difference between 0 and 2
    // assignments comes from the reply.
    const QString with = newSubproject(QStringLiteral("Mit"));
    EXPECT_EQ(count(mainProjectUsers, {{"p", with}, {"a", A}, {"b", B}}), 2);
}

} // namespace
