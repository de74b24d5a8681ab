// Copies of projects and projects made from quotes, on every test server.
#include "projectcopy.h"

#include "modelsql.h"
#include "projects_testkit.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kNoneKey;
using kl::test::str;
using kl::test::testKey;

namespace {

// Writes source projects, tasks, assignments and quotes to a test database, runs one copy call and
// reads the new rows back with SQL. The fixture adds two users to those of its base class and
// offers small queries, which the tests use to find a copy by its name or its parent. Two
// conventions of the data run through the tests: a main project is its own parent, and a row
// counts as live while storniert is null. Questions to the user are answered by the notifier from
// queued answers, which have to be set before the call that asks.
class ProjectCopyDbTest : public test::ProjectsDbTest {
protected:
    // The base class has to run first, since adding users needs the database it prepares.
    void SetUp() override
    {
        test::ProjectsDbTest::SetUp();
        // A skip or a fatal failure in the base class returns here as normal, so without this test
        // the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser(A, QStringLiteral("Anna"), QStringLiteral("Alt"));
        addUser(B, QStringLiteral("Bert"), QStringLiteral("Berg"));
    }
    // The names of the live subprojects of the parent in name order, joined by ",".
    std::string childrenOf(const QString &parent)
    {
        // A main project carries its own key as parent, so without the comparison of the two keys
        // it would be listed among its own subprojects.
        return str(KLModelFirstColumn(nullptr,
                                      QStringLiteral("select projectname from projects where parent_project_nr = :p "
                                                     "and project_nr <> parent_project_nr and storniert is null order "
                                                     "by projectname"),
                                      {{QStringLiteral("p"), parent}})
                       .join(u','));
    }
    QString keyOf(const QString &name)
    {
        // The name has to be unique in the test, because nothing else narrows the search. Copies
        // whose name also exists in the source are looked up together with their parent instead.
        return text(QStringLiteral("select project_nr from projects where projectname = :n"), {{"n", name}});
    }
    bool assigned(const QString &user, const QString &project)
    {
        // Exactly one live row is required, so a user assigned twice to the same project fails as
        // well as one not assigned.
        return count(QStringLiteral("select count(*) from userprojects where user_nr = :u and project_nr = :p and "
                                    "storniert is null"),
                     {{"u", user}, {"p", project}})
               == 1;
    }

    const QString A = testKey(50), B = testKey(51);
};

TEST_F(ProjectCopyDbTest, CopyingAMainProjectCopiesItsLiveSubprojectsAndTasksWithFreshTotals)
{
    // Table is just a key and no price table is written for it. What is tested is that the copy
    // takes over the reference.
    const QString M = testKey(1), S1 = testKey(2), S2 = testKey(3), S3 = testKey(4), Table = testKey(60);
    const TDateTime archived = EncodeDateTime(2025, 2, 1, 9, 0, 0);
    // The values fall into two groups. Prices, price source, archive date and the free field have
    // to reappear in the copy, while minutes, user, creator and number are set so that a plain
    // copy of the row would be noticed.
    addProjectRow(M, QStringLiteral("Neubau"), QString(),
                  {{"minutesneeded", 500},
                   {"archived", at(archived)},
                   {"getpricefrom", 4},
                   {"pricetable_id_nr", Table},
                   {"priceperbillingunit", 85.5},
                   {"billingunit", 15},
                   {"flatrateprice", 1000},
                   {"user_nr", A},
                   {"projectnumber", QStringLiteral("17")},
                   {"userdefined3", QStringLiteral("drei")},
                   {"creator_nr", B}});
    // The order numbers run against the order of insertion, 3 before 2, so a copy that numbered
    // its subprojects anew would not give the expected values.
    addProjectRow(S1, QStringLiteral("Rohbau"), M, {{"subprojectorder", 3}, {"minutesneeded", 300}});
    addProjectRow(S2, QStringLiteral("Dach"), M, {{"subprojectorder", 2}});
    addProjectRow(S3, QStringLiteral("Alt"), M, {{"subprojectorder", 4}});
    // Cancelled after it was added, so the row still exists under the parent and has to be left
    // out because of storniert.
    exec(QStringLiteral("update projects set storniert = :now where project_nr = ?"), {S3});
    addTaskRow(testKey(20), {M, A, B, QStringLiteral("Planung"), 1});
    addTaskRow(testKey(21), {S1, A, B, QStringLiteral("Fundament"), 2});
    // The true in tenth place makes this task a template. The next one is cancelled by its last
    // value. Both belong to the main project, so a count of one for the copy proves that both were
    // left behind.
    addTaskRow(testKey(22), {M, A, B, QStringLiteral("Vorlage"), 0, 0, 0, 0, 0, true});
    addTaskRow(testKey(23), {M, A, B, QStringLiteral("Storniert"), 3, 0, 0, 0, 0, false, kNoneKey, true});
    QString copy;

    // The empty parent asks for a main project, and the name is given, so no input is needed. With
    // these flags the tasks go along and the users do not.
    ASSERT_TRUE(CopyProject(nullptr, M, QString(), kClient, QStringLiteral("Neubau 2"), true, false, copy));

    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(keyOf(QStringLiteral("Neubau 2")), copy);
    // The copy has to point to itself. If the parent were copied from the source, it would be a
    // subproject of the original.
    EXPECT_EQ(projectText(copy, "parent_project_nr"), copy);
    EXPECT_EQ(projectText(copy, "client_nr"), kClient);
    EXPECT_EQ(childrenOf(copy), "Dach,Rohbau");
    // The copied subprojects keep their names, so each name now exists twice and only the parent
    // tells the copy from its source.
    const QString roof = text(QStringLiteral("select project_nr from projects where projectname = 'Dach' and "
                                             "parent_project_nr = :p"),
                              {{"p", copy}});
    const QString shell = text(QStringLiteral("select project_nr from projects where projectname = 'Rohbau' and "
                                              "parent_project_nr = :p"),
                               {{"p", copy}});
    // The main project and both subprojects have to follow the same rules. The sources had 500 and
    // 300 minutes, so a total of 0 shows that it was reset and not copied.
    for (const QString &p : {copy, roof, shell}) {
        EXPECT_EQ(projectNumber(p, "minutesneeded"), 0) << str(p);
        EXPECT_EQ(projectText(p, "creator_nr"), kl::test::kUserS) << str(p);
        EXPECT_EQ(projectText(p, "user_nr"), kl::test::kUserS) << str(p);   // users not copied
        EXPECT_EQ(projectTime(p, "date_created"), now.toQDateTime()) << str(p);
        EXPECT_EQ(projectText(p, "storniert"), QStringLiteral("<null>")) << str(p);
        // The current user gets an assignment to each new project even though the assignments of
        // the source were not asked for.
        EXPECT_TRUE(assigned(kl::test::kUserS, p)) << str(p);
    }
    // Settings and prices as the source; the number is not kept.
    EXPECT_EQ(projectTime(copy, "archived"), archived.toQDateTime());
    EXPECT_EQ(projectNumber(copy, "getpricefrom"), 4);
    EXPECT_EQ(projectText(copy, "pricetable_id_nr"), Table);
    EXPECT_DOUBLE_EQ(projectText(copy, "priceperbillingunit").toDouble(), 85.5);
    EXPECT_DOUBLE_EQ(projectText(copy, "flatrateprice").toDouble(), 1000.0);
    EXPECT_EQ(projectNumber(copy, "billingunit"), 15);
    EXPECT_EQ(projectText(copy, "userdefined3"), QStringLiteral("drei"));
    EXPECT_NE(projectText(copy, "projectnumber"), QStringLiteral("17"));
    // The position within the parent is taken over, unlike the project number.
    EXPECT_EQ(projectNumber(roof, "subprojectorder"), 2);
    EXPECT_EQ(projectNumber(shell, "subprojectorder"), 3);
    // The live tasks (no template) go along, numbered anew.
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where project_nr = :p"), {{"p", copy}}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where project_nr = :p"), {{"p", shell}}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where project_nr = :p"), {{"p", roof}}), 0);
    // The source tasks were given 1, 2 and 3, so the new ones go on with 4 and 5. The 3 belongs to
    // the cancelled task, and its number is not used again.
    EXPECT_EQ(str(KLModelFirstColumn(nullptr,
                                     QStringLiteral("select todonumber from todo where project_nr in (:a, :b) order by "
                                                    "todonumber"),
                                     {{QStringLiteral("a"), copy}, {QStringLiteral("b"), shell}})
                      .join(u',')),
              "4,5");
    // Guards against a copy that moves the task by changing its project instead of adding a new
    // one.
    EXPECT_EQ(taskText(testKey(20), "project_nr"), M);   // the source stays
}

TEST_F(ProjectCopyDbTest, ASubprojectIsCopiedAloneAndWithItsTeamWhenAsked)
{
    // Other is a second main project and becomes the new parent, so a copy that stayed under the
    // old parent would be noticed.
    const QString M = testKey(1), S = testKey(2), Other = testKey(5), G = testKey(70);
    addProjectRow(M, QStringLiteral("Neubau"));
    addProjectRow(S, QStringLiteral("Dach"), M,
                  {{"user_nr", A}, {"secondincharge_nr", B}, {"projectnumber", QStringLiteral("17-2")}});
    addProjectRow(Other, QStringLiteral("Anbau"));
    const QString C = testKey(52);
    addUser(C, QStringLiteral("Carl"), QStringLiteral("Carlsen"));
    // C is the one user here with an explicit assignment. A and B stand in the project row itself,
    // as person in charge and second in charge.
    assign(testKey(30), C, S);
    // The price group belongs to the assignment and not to the project, so it can reach the copy
    // only if the row in userprojects is copied with it.
    exec(QStringLiteral("update userprojects set pricegroup_nr = ? where userproject_nr = ?"), {testKey(80), testKey(30)});
    exec(QStringLiteral("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (?, ?, ?)"),
         {testKey(31), G, S});
    // These settings have to be in place before the copy, because assignments and several
    // workgroups per project are what the checks below look for.
    config->UseProjectAssignments = true;
    config->ModuleActiveWorkgroups = true;
    config->WorkgroupMode = klwmMultiWorkgroup;
    QString copy;

    ASSERT_TRUE(CopyProjectRecord(S, kClient, Other, QStringLiteral("Dach 2"), true, false, true, true, copy));

    EXPECT_EQ(projectText(copy, "parent_project_nr"), Other);
    // This call keeps the number of the source, whereas the copied main project in the test above
    // had to get another one.
    EXPECT_EQ(projectText(copy, "projectnumber"), QStringLiteral("17-2"));
    EXPECT_EQ(projectText(copy, "user_nr"), A);   // users copied: the source's person in charge
    // A and B are assigned because they are in charge, and the current user as well, though not
    // part of the source's team. The three checks together show that the team is extended and not
    // replaced.
    EXPECT_TRUE(assigned(A, copy));
    EXPECT_TRUE(assigned(B, copy));
    EXPECT_TRUE(assigned(kl::test::kUserS, copy));
    EXPECT_EQ(text(QStringLiteral("select pricegroup_nr from userprojects where user_nr = :u and project_nr = :p"),
                   {{"u", C}, {"p", copy}}),
              testKey(80));
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupprojects where project_nr = :p and workgroup_nr = :g"),
                    {{"p", copy}, {"g", G}}),
              1);

    // CopyProject of a subproject copies it alone, under the parent given.
    QString alone;
    // The parent given is the one the source already has, so the copy becomes its sibling.
    ASSERT_TRUE(CopyProject(nullptr, S, M, kClient, QStringLiteral("Dach 3"), false, false, alone));
    EXPECT_EQ(projectText(alone, "parent_project_nr"), M);
    EXPECT_EQ(childrenOf(M), "Dach,Dach 3");
    // The copied subproject has no children of its own, so it was not made into a main project
    // with the source below it.
    EXPECT_EQ(childrenOf(alone), "");
}

TEST_F(ProjectCopyDbTest, TheNameAndTheTimeAccountQuestionsCanStopTheCopy)
{
    const QString M = testKey(1), Parent = testKey(2);
    addProjectRow(M, QStringLiteral("Neubau"));
    // Time account and minutes are both set to values other than 0, so that it can be seen below
    // when they are cleared.
    addProjectRow(Parent, QStringLiteral("Ziel"), QString(), {{"timeaccount", 1}, {"minutesneeded", 30}});
    // Filled in advance, so that an empty text after the refused copy proves that the function
    // clears its result.
    QString copy = QStringLiteral("alt");

    // The name input proposes the source name with " - Kopie"; cancel copies nothing.
    EXPECT_FALSE(CopyProject(nullptr, M, QString(), kClient, QString(), false, false, copy));
    EXPECT_TRUE(copy.isEmpty());
    // The list is asserted before its first entry is read, since an index beyond the end would
    // stop the whole test program.
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries[0].caption, QStringLiteral("Projekt kopieren"));
    EXPECT_EQ(notifier->textQueries[0].label, QStringLiteral("Neuer Name"));
    EXPECT_EQ(notifier->startTexts[0], QStringLiteral("Neubau - Kopie"));
    EXPECT_EQ(rowCount(QStringLiteral("projects")), 2);

    // Cancel at the time-account question: nothing copied, nothing changed.
    notifier->textEntries = {QStringLiteral("Neubau B")};
    // Two questions follow one another here, first the name and then the time account, so both
    // answers are queued before the call.
    notifier->answers = {mrCancel};
    EXPECT_FALSE(CopyProject(nullptr, M, Parent, kClient, QString(), false, false, copy));
    // The first call asked for a name alone, so the one message recorded so far has to come from
    // this call.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Hauptprojekt anpassen"));
    EXPECT_EQ(notifier->messages[0].buttons, (QList<int>{mrYes, mrNo, mrCancel}));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{2D324AC4-6F60-4C78-938B-313BA43E39F8}"));
    // Still the two projects written at the start. The name had already been entered, so this
    // shows that the question comes before anything is written.
    EXPECT_EQ(rowCount(QStringLiteral("projects")), 2);
    EXPECT_EQ(projectNumber(Parent, "timeaccount"), 1);

    // No: copied, the account stays; yes: copied and switched off.
    notifier->answers = {mrNo};
    // No has to be tested before yes, because yes switches the account off and the parent would
    // then no longer be in the state that raises the question.
    EXPECT_TRUE(CopyProject(nullptr, M, Parent, kClient, QStringLiteral("Neubau C"), false, false, copy));
    EXPECT_EQ(projectText(copy, "parent_project_nr"), Parent);
    EXPECT_EQ(projectNumber(Parent, "timeaccount"), 1);
    notifier->answers = {mrYes};
    EXPECT_TRUE(CopyProject(nullptr, M, Parent, kClient, QStringLiteral("Neubau D"), false, false, copy));
    // Yes clears the planned 30 minutes together with the switch, so the parent does not keep a
    // target of its own next to its subprojects.
    EXPECT_EQ(projectNumber(Parent, "timeaccount"), 0);
    EXPECT_EQ(projectNumber(Parent, "minutesneeded"), 0);
}

TEST_F(ProjectCopyDbTest, UnusableKeysCopyNothing)
{
    // Starts empty and is passed to all the refused calls, so one check at the end covers them
    // together.
    QString copy;
    // Collects the SQL sent while the block runs. An empty list proves that the keys are refused
    // before the database is asked, which the return value alone would not show.
    const QStringList sent = sentStatements([&] {
        EXPECT_FALSE(CopyProject(nullptr, QString(), QString(), kClient, QStringLiteral("x"), false, false, copy));
        // The source key is well formed here and the parent is not, so a parent that cannot be
        // used must not be taken as no parent.
        EXPECT_FALSE(CopyProject(nullptr, testKey(1), QStringLiteral("x"), kClient, QStringLiteral("x"), false, false,
                                 copy));
        EXPECT_FALSE(
            CopyProjectRecord(kNoneKey, kClient, QString(), QStringLiteral("x"), false, false, false, false, copy));
        EXPECT_FALSE(CreateProjectFromQuote(QStringLiteral("x"), QString(), copy));
    });
    EXPECT_TRUE(sent.isEmpty()) << str(sent.join(u'\n'));
    // A missing source or quote copies nothing.
    EXPECT_FALSE(CopyProject(nullptr, testKey(1), QString(), kClient, QStringLiteral("x"), false, false, copy));
    // These keys are well formed but belong to no row. That can be found out only by a query,
    // which is why the two calls stand outside the block above.
    EXPECT_FALSE(CreateProjectFromQuote(testKey(2), QString(), copy));
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(rowCount(QStringLiteral("projects")), 0);
}

// ---- CreateProjectFromQuote

TEST_F(ProjectCopyDbTest, AQuoteBecomesATeamMainProjectWithOneSubprojectPerItemInTheQuotesOrder)
{
    const QString Q = testKey(40);
    // The name, comment and both dates of the quote are set, because the main project is to take
    // them over as its own name, comment, start and end.
    exec(QStringLiteral("insert into quotes (quote_nr, quotename, client_nr, quotecomment, date_tobedonefrom, "
                        "date_tobedonetill) values (?, 'Angebot Neubau', ?, 'Wie besprochen', ?, ?)"),
         {Q, kClient, at(EncodeDate(2025, 4, 1)), at(EncodeDate(2025, 6, 30))});
    struct Item {
        int n;
        const char *text;
        int orderpos;
        int itemtype;
        double total;
        bool cancelled;
    };
    // The items are written out of order, and two carry position 2: a title of type 1, which gives
    // no subproject, and the roof, which does. The cancelled item has position 0 and would come
    // first if it were not left out.
    const Item items[] = {{41, "Fenster", 3, 0, 300, false}, {42, "Rohbau", 1, 0, 100, false},
                          {43, "Titel", 2, 1, 0, false},     {44, "Dach", 2, 0, 200, false},
                          {45, "Storniert", 0, 0, 50, true}};
    // The cancel mark is put into the statement as text, because it is either the placeholder :now
    // or NULL. The other values are bound.
    for (const Item &i : items)
        exec(QStringLiteral("insert into quoteitems (quoteitem_nr, quote_nr, itemtext, orderpos, itemtype, total, "
                            "comment, storniert) values (?, ?, ?, ?, ?, ?, ?, %1)")
                 .arg(i.cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {testKey(i.n), Q, QString::fromUtf8(i.text), i.orderpos, i.itemtype, i.total,
              QStringLiteral("zu %1").arg(QString::fromUtf8(i.text))});
    config->ModuleActiveWorkgroups = true;
    config->WorkgroupMode = klwmMultiWorkgroup;
    const QString G = testKey(70);
    // The current user is held for the whole process, so it is read, changed in one field and set
    // again. This has to happen before the project is made, since the new team project takes its
    // workgroup from there.
    TKLCurrentUser user = KLCurrentUser();
    user.mainWorkgroupNr = G;
    KLSetCurrentUser(user);
    QString key;

    ASSERT_TRUE(CreateProjectFromQuote(Q, QString(), key));

    EXPECT_EQ(projectText(key, "projectname"), QStringLiteral("Angebot Neubau"));
    // Made from a quote without a parent, the project is a main project and so points to itself.
    EXPECT_EQ(projectText(key, "parent_project_nr"), key);
    EXPECT_EQ(projectText(key, "client_nr"), kClient);
    EXPECT_EQ(projectText(key, "comment"), QStringLiteral("Wie besprochen"));
    EXPECT_EQ(projectTime(key, "startdate"), EncodeDate(2025, 4, 1).toQDateTime());
    EXPECT_EQ(projectTime(key, "enddate"), EncodeDate(2025, 6, 30).toQDateTime());
    EXPECT_EQ(projectNumber(key, "teamproject"), 1);
    EXPECT_EQ(projectText(key, "user_nr"), kl::test::kUserS);
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupprojects where project_nr = :p and workgroup_nr = :g"),
                    {{"p", key}, {"g", G}}),
              1);
    // The items of type 0 in their order, positioned 2, 3, 4.
    QStringList subprojects;
    // The cursor has to be moved to the first row before reading and on after each row. Sorting by
    // subprojectorder makes the joined text show order and position at once.
    auto q = KLDBOpenSQLParams(QStringLiteral("select projectname, subprojectorder, flatrateprice, comment, teamproject, "
                                              "client_nr from projects where parent_project_nr = :p and project_nr <> "
                                              "parent_project_nr order by subprojectorder"),
                               {{"p", key}}, false, main);
    for (q->First(); !q->Eof(); q->Next())
        subprojects << QStringLiteral("%1/%2/%3/%4/%5/%6")
                           .arg(q->Fields(0).AsString())
                           .arg(q->Fields(1).AsInteger())
                           .arg(q->Fields(2).AsFloat())
                           .arg(q->Fields(3).AsString())
                           .arg(q->Fields(4).AsInteger())
                           .arg(q->Fields(5).AsString() == kClient ? QStringLiteral("Kunde") : QStringLiteral("?"));
    // The positions are counted anew from 2 and not taken from the quote: the shell goes from 1 to
    // 2, the roof from 2 to 3 and the windows from 3 to 4. The skipped title leaves no gap. The
    // total of an item becomes the flat rate.
    EXPECT_EQ(str(subprojects.join(u' ')),
              "Rohbau/2/100/zu Rohbau/1/Kunde Dach/3/200/zu Dach/1/Kunde Fenster/4/300/zu Fenster/1/Kunde");

    // A given name wins.
    ASSERT_TRUE(CreateProjectFromQuote(Q, QStringLiteral("Neubau Süd"), key));
    EXPECT_EQ(projectText(key, "projectname"), QStringLiteral("Neubau Süd"));
}

} // namespace
