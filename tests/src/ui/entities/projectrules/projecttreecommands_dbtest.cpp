// The commands of the project tree that read and write the database, on
// every test server: the e-mail (the contact and the project number come from
// the database, the address goes to the desktop through the program's
// launcher), the quick-access number of the signed-in user, the estimate
// from the tasks and the alphabetical order of sub-projects.

#include "fileutil.h"
#include "kladquery.h"
#include "kl_testmaindb.h"
#include "projecttreecommandsrun.h"
#include "projecttreetesthost.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace kl::test::projecttreecommandsdb {
namespace {

// One client, one project and one contact, linked through these ids. They are full 38-character
// ids with braces, which is just what the id columns hold.
const QString kMailClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000E1}");
const QString kMailProject = QStringLiteral("{7D000000-0000-4000-8000-0000000000E1}");
const QString kMailContact = QStringLiteral("{7F000000-0000-4000-8000-0000000000E1}");

// Builds the small part of the database that the mail command reads and puts a recording function
// in place of the program's launcher, so that the address can be examined without a mail program
// being opened.
class ProjectTreeMailDb : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or a fatal failure in the base class ends only the base's SetUp, not this one.
        // Without the return, the tables would be created although the test database was not set
        // up.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("clients"), {"client_nr varchar(38)", "clientname varchar(100)",
                                                "maincontact_nr varchar(38)"});
        createTable(QStringLiteral("projects"),
                    {"project_nr varchar(38)", "parent_project_nr varchar(38)", "client_nr varchar(38)",
                     "maincontact_nr varchar(38)", "projectnumber varchar(40)", "projectname varchar(200)"});
        createTable(QStringLiteral("contacts"),
                    {"contact_nr varchar(38)", "client_nr varchar(38)", "email1 varchar(80)", "email2 varchar(80)"});
        // The contact is entered at the client, while the project below has null as its main
        // contact. A mail about the project therefore reaches an address only by way of the
        // client.
        exec(QStringLiteral("insert into clients (client_nr, clientname, maincontact_nr) values (?, ?, ?)"),
             {kMailClient, QStringLiteral("Bau & Co"), kMailContact});
        // The project is its own parent, which makes it a main project. Its name holds an
        // ampersand, a line break and words that look like a mail header, all of which have to
        // stay inside the subject.
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, maincontact_nr, "
                            "projectnumber, projectname) values (?, ?, ?, ?, ?, ?)"),
             {kMailProject, kMailProject, kMailClient, QVariant(), QStringLiteral("P-1"),
              QStringLiteral("Bau & Co\nBcc: x")});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, email1) values (?, ?, ?)"),
             {kMailContact, kMailClient, QStringLiteral("a@example.org")});
        // Nothing is started: the function notes the call and returns true, which the command
        // takes as success. launched keeps the full command line for the failure message and
        // opened just the first argument, the address. value(0) yields an empty string if there
        // are no arguments, so a wrong call shows up in an expectation and does not crash the
        // test.
        saved = SetShellLauncher([this](const QString &program, const QStringList &arguments, const QString &) {
            launched << program + u' ' + arguments.join(u' ');
            opened << arguments.value(0);
            return true;
        });
    }

    void TearDown() override
    {
        // The recording function holds a pointer to this fixture. It has to be taken out before
        // the fixture is destroyed, or a later launch in the same process would write into freed
        // memory.
        SetShellLauncher(saved);
        MainDbTest::TearDown();
    }

    TShellLauncher saved;
    QStringList launched;
    QStringList opened;
};

// The tree as the commands see it, without a window. Calls that would change the display are noted
// in lists and counters, and answers the commands ask for come from plain members. The other
// fixtures of this file use it too, not just the mail tests.
class MailHost : public TestProjectTreeHost<> {
public:
    void QuickAccessChanged(int n) override { quickAccess << n; }
    int MainProjectChildCount() const override { return childrenShown; }
    // Noted as direction, new order and old order in one string, for example "next 4 2", so that a
    // single comparison checks the whole call.
    void SwapWithNeighbour(bool withPrevious, int newOrder, int oldOrder) override
    {
        swaps << QStringLiteral("%1 %2 %3").arg(withPrevious ? QStringLiteral("previous") : QStringLiteral("next"))
                     .arg(newOrder)
                     .arg(oldOrder);
    }
    void Sort() override { ++sorts; }
    QStringList swaps;
    int sorts = 0;
    QString MainProjectName() const override { return QStringLiteral("Neubau"); }
    QList<int> quickAccess;
    // How many subprojects the tree shows. Commands compare it with the database or use it as a
    // limit, so tests set it to match their case; 0 means none are visible.
    int childrenShown = 0;
};

// A tree focused on a project node.
MailHost hostFocusedOn(const QString &project, const QString &parent, TProjectNodeType type)
{
    MailHost host;
    // A reference into host, so the facts set here travel with the host when it is returned.
    // Fields not set keep their defaults; tests that need a name, a client or an order add them
    // afterwards.
    TKLProjectsNodeFacts &node = host.look.tree.focused;
    node.exists = true;
    node.nodetype = type;
    node.project_nr = project;
    node.parent_project_nr = parent;
    return host;
}

TEST_F(ProjectTreeMailDb, TheProjectsContactGetsOneMailWhoseSubjectHoldsTheWholeName)
{
    MailHost host = hostFocusedOn(kMailProject, kMailProject, ntMainProject);
    TKLProjectsNodeFacts &node = host.look.tree.focused;
    node.client_nr = kMailClient;
    node.projectnameoriginal = QStringLiteral("Bau & Co\nBcc: x");
    ASSERT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSendEmail, QString(), QString()));
    ASSERT_EQ(opened.size(), 1) << launched.join(u'\n').toStdString();
    EXPECT_TRUE(launched.first().startsWith(QStringLiteral("xdg-open ")));
    // Strict parsing matters here: the tolerant mode would repair some badly encoded characters
    // and so hide an address that was put together wrongly.
    const QUrl url(opened.first(), QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(QUrl::FullyDecoded), QStringLiteral("a@example.org"));
    // The query is split at unencoded ampersands. Had the one in "Bau & Co" not been encoded, the
    // subject would end after "Bau" and a second item would follow. One item, whose decoded text
    // still has the line break, shows that the name went through whole.
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().first, QStringLiteral("subject"));
    EXPECT_EQ(items.first().second, QStringLiteral("P-1 Bau & Co\nBcc: x"));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// No project is involved, so the subject is the client's name alone, without a number in front.
// The address is that of the client's main contact, as in the test above.
TEST_F(ProjectTreeMailDb, AClientNodeWritesToTheClientsContactAboutTheClient)
{
    MailHost host;
    TKLProjectsNodeFacts &node = host.look.tree.focused;
    node.exists = true;
    node.nodetype = ntClient;
    node.client_nr = kMailClient;
    node.clientname = QStringLiteral("Bau & Co");
    ASSERT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSendEmail, QString(), QString()));
    ASSERT_EQ(opened.size(), 1);
    const QUrl url(opened.first(), QUrl::StrictMode);
    EXPECT_EQ(url.path(QUrl::FullyDecoded), QStringLiteral("a@example.org"));
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().second, QStringLiteral("Bau & Co"));
}

const QString kQuickUser = QStringLiteral("{7A000000-0000-4000-8000-0000000000E1}");
const QString kQuickOther = QStringLiteral("{7A000000-0000-4000-8000-0000000000E2}");
// The number fills the last place of the id, so n must be a single digit; a longer one would make
// an id that is too long for the column.
QString quickProject(int n)
{
    return QStringLiteral("{7D000000-0000-4000-8000-0000000000F%1}").arg(n);
}

// Sets up assignments of projects to two users, since a quick-access number belongs to a user's
// assignment and not to the project itself.
class ProjectTreeQuickAccessDb : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("userprojects"),
                    {"userproject_nr varchar(38)", "project_nr varchar(38)", "user_nr varchar(38)", "shortcut integer",
                     "lastchange DT", "storniert DT"});
        const QString insert = QStringLiteral(
            "insert into userprojects (userproject_nr, project_nr, user_nr, shortcut) values (?, ?, ?, ?)");
        // The signed-in user has number 3 on project 1 and none on project 2. The other user also
        // has 3, on project 3, which shows whether a change stays within one user's rows.
        exec(insert, {QStringLiteral("{7E000000-0000-4000-8000-0000000000F1}"), quickProject(1), kQuickUser, 3});
        exec(insert, {QStringLiteral("{7E000000-0000-4000-8000-0000000000F2}"), quickProject(2), kQuickUser, 0});
        exec(insert, {QStringLiteral("{7E000000-0000-4000-8000-0000000000F3}"), quickProject(3), kQuickOther, 3});
        TKLCurrentUser user;
        user.userNr = kQuickUser;
        user.displayName = QStringLiteral("Anna Albers");
        // The current user is held for the whole process, which is why TearDown clears it;
        // otherwise the next test would run as Anna Albers.
        KLSetCurrentUser(user);
    }

    void TearDown() override
    {
        KLClearCurrentUser();
        MainDbTest::TearDown();
    }

    MailHost hostOn(const QString &project)
    {
        MailHost host = hostFocusedOn(project, project, ntMainProject);
        // The user has to match the one signed in during SetUp, because the tree's facts carry
        // their own copy of the id.
        host.look.currentUser_nr = kQuickUser;
        return host;
    }

    // Returns -1 if the query fails or finds no row, which keeps a missing assignment apart from a
    // stored 0, an assignment without a number.
    int shortcutOf(const QString &project, const QString &user)
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select shortcut from userprojects where project_nr = :p and "
                                                  "user_nr = :u"),
                                   {{QStringLiteral("p"), project}, {QStringLiteral("u"), user}}, false, main);
        return q && !q->Eof() ? q->Fields(0).AsInteger() : -1;
    }
};

// A number may stand on just one of a user's projects. Giving 3 to project 2 sets project 1 back
// to 0, while the other user's 3 on project 3 is left alone. The host is told the new number once.
TEST_F(ProjectTreeQuickAccessDb, TheNumberMovesFromTheUsersOtherProjectOnly)
{
    MailHost host = hostOn(quickProject(2));
    ASSERT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSetHotKeyShortcut, QString(), QStringLiteral("3")));
    EXPECT_EQ(shortcutOf(quickProject(2), kQuickUser), 3);
    EXPECT_EQ(shortcutOf(quickProject(1), kQuickUser), 0) << "freed for the user";
    EXPECT_EQ(shortcutOf(quickProject(3), kQuickOther), 3) << "another user's number stays";
    EXPECT_EQ(host.quickAccess, QList<int>{3});
    EXPECT_TRUE(notifier->messages.isEmpty());
    // "< kein >" carries no number: the project's number becomes 0
    ASSERT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSetHotKeyShortcut, QString(), QString()));
    EXPECT_EQ(shortcutOf(quickProject(2), kQuickUser), 0);
}

// Project 3 has a row, but for the other user. The command must find this out before it frees or
// writes anything, so the rows still read 3 and the host hears nothing. The result is false
// although the user gets a message.
TEST_F(ProjectTreeQuickAccessDb, AProjectNotAssignedToTheUserOnlyTellsSo)
{
    MailHost host = hostOn(quickProject(3));
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprSetHotKeyShortcut, QString(), QStringLiteral("5")));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Das Projekt ist dem Mitarbeiter \"Anna Albers\" nicht zugeordnet."));
    EXPECT_EQ(notifier->messages.first().type, TMsgDlgType::mtInformation);
    EXPECT_EQ(shortcutOf(quickProject(3), kQuickOther), 3);
    EXPECT_EQ(shortcutOf(quickProject(1), kQuickUser), 3);
    EXPECT_TRUE(host.quickAccess.isEmpty());
}

const QString kMainProject = QStringLiteral("{7D000000-0000-4000-8000-0000000000A0}");
// Like quickProject, good for a single digit. 1 to 3 are below kMainProject, 4 is a project of its
// own, and 9 has no row and serves as the id of a copy.
QString subProject(int n)
{
    return QStringLiteral("{7D000000-0000-4000-8000-0000000000A%1}").arg(n);
}

// One main project with three subprojects whose stored order, Garten, Keller, Dach, differs from
// the alphabetical one, so that a change of order can be seen. All estimates start at 0, which
// makes any written value stand out.
class ProjectTreeProjectsDb : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("projects"),
                    {"project_nr varchar(38)", "parent_project_nr varchar(38)", "projectname varchar(200)",
                     "minutesestimated integer", "subprojectorder integer", "startdate DT", "enddate DT",
                     "archived DT", "storniert DT", "LastChange DT",
                     "LastChangeBy_Nr varchar(38)"});
        createTable(QStringLiteral("todo"), {"todo_nr varchar(38)", "project_nr varchar(38)",
                                             "minutesestimated integer", "istemplate integer", "storniert DT"});
        const QString project = QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, "
                                               "minutesestimated, subprojectorder) values (?, ?, ?, 0, ?)");
        exec(project, {kMainProject, kMainProject, QStringLiteral("Neubau"), 0});
        exec(project, {subProject(1), kMainProject, QStringLiteral("Dach"), 3});
        exec(project, {subProject(2), kMainProject, QStringLiteral("Keller"), 2});
        exec(project, {subProject(3), kMainProject, QStringLiteral("Garten"), 1});
        // Its own parent and thus outside the main project's family. It shows up in a count or an
        // update that forgets to limit itself to one main project.
        exec(project, {subProject(4), subProject(4), QStringLiteral("Anderes"), 0});
    }

    // Without the last two arguments the task is a live one. A date in storniert marks it as
    // cancelled and null as live; which date it is plays no part. The number is padded to two
    // digits to give an id of full length.
    void addTodo(int n, const QString &project, int minutes, int istemplate = 0, bool cancelled = false)
    {
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, minutesestimated, istemplate, storniert) "
                            "values (?, ?, ?, ?, ?)"),
             {QStringLiteral("{7B000000-0000-4000-8000-0000000000%1}").arg(n, 2, 10, QLatin1Char('0')), project,
              minutes, istemplate, cancelled ? QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0))) : QVariant()});
    }

    // The column name is put into the statement itself because a parameter can stand for a value
    // but not for a column. Pass literals only. As with shortcutOf, -1 means that no row was read.
    int column(const QString &project, const char *name)
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from projects where project_nr = :p").arg(QLatin1String(name)),
                                   {{QStringLiteral("p"), project}}, false, main);
        return q && !q->Eof() ? q->Fields(0).AsInteger() : -1;
    }

    MailHost hostOn(const QString &project, const QString &parent, TProjectNodeType type)
    {
        MailHost host = hostFocusedOn(project, parent, type);
        host.look.tree.focused.projectname = QStringLiteral("Neubau");
        return host;
    }
};

// Of the six tasks two count, 90 + 30 = 120 minutes. The third is live but has no estimate and
// appears in the question as the 1; the template, the cancelled task and the one of another
// project are left out altogether.
TEST_F(ProjectTreeProjectsDb, TheEstimateBecomesTheSumOfTheLiveTasksAfterTheQuestion)
{
    addTodo(1, subProject(1), 90);
    addTodo(2, subProject(1), 30);
    addTodo(3, subProject(1), 0);
    addTodo(4, subProject(1), 600, 1);      // a template
    addTodo(5, subProject(1), 600, 0, true); // cancelled
    addTodo(6, subProject(2), 45);
    MailHost host = hostOn(subProject(1), kMainProject, ntSubProject);
    // Answers are laid out before the command runs, since the notifier replies at once in place of
    // a user. The first run refuses and must leave the 0 in the database; the second run, with
    // yes, writes the 120.
    notifier->answers = {mrNo};
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprSetMinutesEstimatedFromTodos, QString(), QString()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text, KLProjectTreeEstimateFromTodosQuestion(120, 1));
    EXPECT_EQ(notifier->messages.first().dontAskAgainKey, QStringLiteral("{A93D1115-F60B-42E3-9469-F7AD7BFFBA04}"));
    EXPECT_EQ(column(subProject(1), "minutesestimated"), 0) << "no: nothing written";
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSetMinutesEstimatedFromTodos, QString(), QString()));
    EXPECT_EQ(column(subProject(1), "minutesestimated"), 120);
    // Project 2 has a task of 45 minutes, so a sum written without limiting it to the focused
    // project would show here.
    EXPECT_EQ(column(subProject(2), "minutesestimated"), 0);
}

// The project does have a task, but with 0 minutes, which counts as not estimated. The command
// then has nothing to ask: it informs the user, returns false, and no answer needs to be prepared.
TEST_F(ProjectTreeProjectsDb, WithoutEstimatedTasksOnlyTheInformation)
{
    addTodo(1, subProject(3), 0);
    MailHost host = hostOn(subProject(3), kMainProject, ntSubProject);
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprSetMinutesEstimatedFromTodos, QString(), QString()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Keine Aufgaben abgeschätzt"));
    EXPECT_EQ(notifier->messages.first().text, QStringLiteral("Es sind bisher keine Aufgabenschätzungen eingegeben worden."));
}

TEST_F(ProjectTreeProjectsDb, AlphabeticalOrderResetsTheMainProjectsSubprojectsOnly)
{
    MailHost host = hostOn(subProject(1), kMainProject, ntSubProject);
    // The database holds three subprojects and the tree shows two, hence "alle 3 (nicht sichtbar
    // 1)". The user is warned that hidden ones will change as well. The separate project is not
    // counted, or the text would say 4.
    host.childrenShown = 2;
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSetSubprojectOrderAlphabetical, QString(), QString()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Wollen Sie wirklich alle 3 (nicht sichtbar 1) Unterprojekte des Hauptprojekts\r\r"
                             "\"Neubau\"\r\ralphabetisch sortieren?"));
    // Alphabetical order is not stored as 1, 2, 3. All subprojects get the same 1, and with equal
    // numbers the name decides. The command works on the whole family although a subproject has
    // the focus.
    EXPECT_EQ(column(subProject(1), "subprojectorder"), 1);
    EXPECT_EQ(column(subProject(2), "subprojectorder"), 1);
    EXPECT_EQ(column(subProject(3), "subprojectorder"), 1);
    EXPECT_EQ(column(kMainProject, "subprojectorder"), 0) << "the main project's own 0 stays";
    // no: nothing changes
    exec(QStringLiteral("update projects set subprojectorder = 5 where project_nr = ?"), {subProject(2)});
    notifier->answers = {mrNo};
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprSetSubprojectOrderAlphabetical, QString(), QString()));
    EXPECT_EQ(column(subProject(2), "subprojectorder"), 5);
}

// The current value comes in as the text parameter and is what the question starts with; the
// answer is what gets written. The date passes as a number of days, the estimate as minutes.
TEST_F(ProjectTreeProjectsDb, DatesAndEstimateAreAskedPresetWithTheDataAndStored)
{
    MailHost host = hostOn(subProject(1), kMainProject, ntSubProject);
    const TDateTime preset = EncodeDate(2024, 3, 1);
    const TDateTime entered = EncodeDate(2024, 4, 15);
    // A single answer is prepared. The question for the start date further down finds none left,
    // which counts as cancelled.
    notifier->dateTimes = {entered};
    ASSERT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSetEndDate, QString(), QString::number(preset.days())));
    ASSERT_EQ(notifier->dateTimeQueries.size(), 1);
    EXPECT_EQ(notifier->dateTimeQueries.first().caption, QStringLiteral("Ende"));
    EXPECT_EQ(notifier->dateTimeQueries.first().label, QStringLiteral("Datum"));
    EXPECT_EQ(notifier->startDateTimes.first().days(), preset.days());
    auto q = KLDBOpenSQLParams(QStringLiteral("select enddate, startdate from projects where project_nr = :p"),
                               {{QStringLiteral("p"), subProject(1)}}, false, main);
    ASSERT_TRUE(q && !q->Eof());
    // Compared as a calendar day, so the way a server stores the time part makes no difference.
    // The start date next to it has to stay null, which shows that only the intended column was
    // written.
    EXPECT_EQ(q->Fields(0).AsDateTime().toQDateTime().date(), QDate(2024, 4, 15));
    EXPECT_TRUE(q->Fields(1).IsNull());
    // cancelled: nothing written
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprSetStartDate, QString(), QString()));
    notifier->numbers = {150};
    // The row still holds 0, so a start value of 90 proves that the question is preset from the
    // parameter and not from the database.
    ASSERT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSetMinutesEstimated, QString(), QStringLiteral("90")));
    ASSERT_EQ(notifier->numberQueries.size(), 1);
    EXPECT_EQ(notifier->numberQueries.first().caption, QStringLiteral("Aufwandsabschätzung"));
    EXPECT_EQ(notifier->startValues.first(), 90);
    EXPECT_EQ(column(subProject(1), "minutesestimated"), 150);
}

TEST_F(ProjectTreeProjectsDb, MovingDownTakesAPlaceBehindTheNextSiblingAndSwapsTheNodes)
{
    // Garten 1 (alphabetical), Keller 2, Dach 3
    MailHost host = hostOn(subProject(2), kMainProject, ntSubProject);
    // The order and the existence of a next sibling are facts of the tree and have to agree with
    // the rows from SetUp, where Keller has 2 and Dach follows with 3.
    host.look.tree.focused.subprojectorder = 2;
    host.look.tree.focusedHasNext = true;
    ASSERT_TRUE(KLExecuteProjectTreeCommand(host, pmcprMoveDown, QString(), QString()));
    // The new number is read back, not assumed: the test requires that it lies behind Dach and
    // that the host was told the same value, together with the old 2. How large the gap is remains
    // open.
    const int keller = column(subProject(2), "subprojectorder");
    EXPECT_GT(keller, column(subProject(1), "subprojectorder"));
    EXPECT_EQ(host.swaps, QStringList{QStringLiteral("next %1 2").arg(keller)});
    // The rows in the tree are swapped and then sorted once, so that the display follows the
    // database.
    EXPECT_EQ(host.sorts, 1);
    // the last node has no next sibling: nothing moves
    host.look.tree.focusedHasNext = false;
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprMoveDown, QString(), QString()));
    EXPECT_EQ(column(subProject(2), "subprojectorder"), keller);
}

// Users count positions from 1, while 1 in the database means alphabetical, so both directions
// shift by one: the passed 4 is offered as 3, and the entered 1 is stored as 2. Keller already had
// 2 and has to move behind it, as does Garten with its 1. The upper limit of 3 matches the three
// subprojects.
TEST_F(ProjectTreeProjectsDb, APositionEnteredIsStoredPlusOneAndTheSiblingsMakeRoom)
{
    MailHost host = hostOn(subProject(1), kMainProject, ntSubProject);
    host.childrenShown = 3;
    notifier->numbers = {1};
    ASSERT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSetSubprojectOrder, QString(), QStringLiteral("4")));
    ASSERT_EQ(notifier->numberQueries.size(), 1);
    EXPECT_EQ(notifier->numberQueries.first().caption, QStringLiteral("Reihenfolge ändern"));
    EXPECT_EQ(notifier->numberQueries.first().prompt, QStringLiteral("Neue Position (1...3)"));
    EXPECT_EQ(notifier->numberQueries.first().maximum, 3);
    EXPECT_EQ(notifier->startValues.first(), 3) << "the data less one";
    EXPECT_EQ(column(subProject(1), "subprojectorder"), 2);
    EXPECT_GT(column(subProject(2), "subprojectorder"), 2);
    EXPECT_GT(column(subProject(3), "subprojectorder"), 2);
    EXPECT_EQ(host.sorts, 1);
}

// The question counts tasks across the family: one of subproject 1 and one of subproject 2 make 2.
// A task without minutes counts here, unlike in the estimate, but a template does not, nor does
// the task of the separate project.
TEST_F(ProjectTreeProjectsDb, ADuplicateAsksForTheNameAndForTheTasksOfTheProjectAndItsSubprojects)
{
    addTodo(1, subProject(1), 30);
    addTodo(2, subProject(2), 0);
    addTodo(3, subProject(2), 0, 1);        // a template
    addTodo(4, subProject(4), 10);          // another main project's
    MailHost host = hostOn(kMainProject, kMainProject, ntMainProject);
    // Starts from the program's own services and replaces three of them, so that asking for a
    // name, checking it and copying run without a dialog or a real copy. The replacements refer to
    // local lists, so services must not outlive this test.
    TKLProjectTreeCommandServices services = KLProjectTreeCommandServices();
    QStringList asked, copies;
    // The text goes both ways: it arrives with the suggested name, which is recorded first, and
    // leaves with the name the user would have typed.
    services.AskText = [&asked](void *, const QString &caption, const QString &label, QString &text) {
        asked << caption + u'|' + label + u'|' + text;
        text = QStringLiteral("Neubau 2");
        return true;
    };
    services.NameTaken = [](void *, const QString &, const QString &, const QString &) { return false; };
    services.CopyProject = [&copies](void *, const QString &project, const QString &main, const QString &,
                                     const QString &name, bool copyTasks) {
        copies << QStringLiteral("%1|%2|%3|%4").arg(project, main, name, copyTasks ? QStringLiteral("mit Aufgaben")
                                                                               : QStringLiteral("ohne"));
        // An id without a row is enough, because the command needs a result that looks like a
        // successful copy. Nothing is written to the tables.
        return subProject(9);
    };
    notifier->answers = {mrYes};
    ASSERT_TRUE(KLExecuteProjectTreeCommand(host, pmcprProjectDuplicate, QString(), QString(), services));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Projekt duplizieren|Neuer Projektname|Neubau - Kopie")});
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text, QStringLiteral("Sollen die 2 Aufgaben ebenfalls dupliziert werden?"));
    // The part between the two bars is the main project the copy would belong to. It is empty
    // because a main project is being duplicated. The name is the one entered, not the suggested
    // one, and the yes arrives as the wish to copy the tasks.
    EXPECT_EQ(copies, QStringList{kMainProject + QStringLiteral("||Neubau 2|mit Aufgaben")});
    // a taken name copies nothing
    services.NameTaken = [](void *, const QString &, const QString &, const QString &) { return true; };
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprProjectDuplicate, QString(), QString(), services));
    // Still the one copy from the first run, so the check of the name comes before the copying.
    EXPECT_EQ(copies.size(), 1);
}

} // namespace
} // namespace kl::test::projecttreecommandsdb
