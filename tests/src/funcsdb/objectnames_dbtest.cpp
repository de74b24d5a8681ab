// Captions read by key on every test server: clients, contacts, projects with
// client and main project, tasks, and the quick-entry hints.

#include "objectnames.h"

#include "businessterms.h"
#include "funcsdb_testtext.h"
#include "kl_testmaindb.h"
#include "klfuncs_startup.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

using namespace kl;

namespace objectnames_dbtest {

// The current user. No row in the users table has this key; the name is set directly in SetUp().
const QString kMe = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
const QString kMax = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");
const QString kMuster = QStringLiteral("{A1000000-0000-4000-8000-000000001001}");
const QString kBeispiel = QStringLiteral("{A1000000-0000-4000-8000-000000001002}");
const QString kUmbau = QStringLiteral("{B2000000-0000-4000-8000-000000000010}");
const QString kPlanung = QStringLiteral("{B2000000-0000-4000-8000-000000000102}");
// Its client key leads to no row, and for the next project the same is true of the parent key.
const QString kOhneKunde = QStringLiteral("{B2000000-0000-4000-8000-000000000900}");
const QString kOhneEltern = QStringLiteral("{B2000000-0000-4000-8000-000000000901}");
const QString kContactMax = QStringLiteral("{C3000000-0000-4000-8000-000000000001}");
const QString kContactZentrale = QStringLiteral("{C3000000-0000-4000-8000-000000000002}");
const QString kContactLeer = QStringLiteral("{C3000000-0000-4000-8000-000000000003}");
const QString kTodo = QStringLiteral("{D4000000-0000-4000-8000-000000000012}");
const QString kTodoOhneText = QStringLiteral("{D4000000-0000-4000-8000-000000000013}");
const QString kCategory = QStringLiteral("{E5000000-0000-4000-8000-000000000001}");
// A well-formed key that no table contains. Queries with it do run and find nothing, unlike those
// with the malformed keys of the last test.
const QString kMissing = QStringLiteral("{5E1C9A7B-3D2F-4A6E-8B0C-1F2E3D4C5B6A}");

// Right to start a task from the quick entry; the same for a project.
const QString kRightStartTodo = QStringLiteral("{503FA8A4-3F72-4405-8B7E-94D843537C08}");
const QString kRightStartProject = QStringLiteral("{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}");

using kl::test::str;

// Muster GmbH [1001] with the project Umbau [P-10] and its subproject Planung
// [P-10.2]; Beispiel AG [1002]; a project whose client row is missing and one
// whose parent row is missing; contacts, tasks, a task category and a user.
class ObjectnamesDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // After a skip or a failure in the base class there may be no usable database, so no table
        // is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLFuncsInitialize(); // the caches, for the rights of the current user
        TKLCurrentUser me;
        me.userNr = kMe;
        me.displayName = QStringLiteral("Ich Selbst");
        KLSetCurrentUser(me);
        KLSetProjecttimeAvailable(true);

        createTable(QStringLiteral("clients"),
                    {"client_nr varchar(38)", "clientname varchar(100)", "clientid integer"});
        const QString insertClient =
            QStringLiteral("insert into clients (client_nr, clientname, clientid) values (?, ?, ?)");
        exec(insertClient, {kMuster, QStringLiteral("Muster GmbH"), 1001});
        exec(insertClient, {kBeispiel, QStringLiteral("Beispiel AG"), 1002});

        createTable(QStringLiteral("projects"),
                    {"project_nr varchar(38)", "client_nr varchar(38)", "parent_project_nr varchar(38)",
                     "projectname varchar(80)", "projectnumber varchar(25)"});
        const QString insertProject = QStringLiteral(
            "insert into projects (project_nr, client_nr, parent_project_nr, projectname, projectnumber) "
            "values (?, ?, ?, ?, ?)");
        // A main project names itself as parent. Its caption must still show it only once.
        exec(insertProject, {kUmbau, kMuster, kUmbau, QStringLiteral("Umbau"), QStringLiteral("P-10")});
        // The blanks around the name are stored as they are; the expected captions show it without
        // them.
        exec(insertProject, {kPlanung, kMuster, kUmbau, QStringLiteral(" Planung "), QStringLiteral("P-10.2")});
        exec(insertProject, {kOhneKunde, kMissing, kOhneKunde, QStringLiteral("Verwaist"), QStringLiteral("P-90")});
        exec(insertProject, {kOhneEltern, kMuster, kMissing, QStringLiteral("Ohne Eltern"), QStringLiteral("P-91")});

        createTable(QStringLiteral("contacts"),
                    {"contact_nr varchar(38)", "client_nr varchar(38)", "contacttype integer",
                     "firstname varchar(50)", "name varchar(50)", "description varchar(50)",
                     "comment varchar(200)", "title varchar(20)", "salutation integer"});
        const QString insertContact = QStringLiteral(
            "insert into contacts (contact_nr, client_nr, contacttype, firstname, name, description, comment, title, "
            "salutation) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Contact type 4 appears as "Ansprechpartner" in the expected captions and salutation 2 as
        // "Herr".
        exec(insertContact, {kContactMax, kMuster, 4, QStringLiteral("Max"), QStringLiteral("Müller"),
                             QStringLiteral("Einkauf"), QStringLiteral("Mo-Fr"), QStringLiteral("Dr."), 2});
        // Has no name, so the description has to serve as the caption.
        exec(insertContact, {kContactZentrale, kMuster, 0, QString(), QString(), QStringLiteral("Zentrale"),
                             QString(), QString(), 0});
        // Has no text at all, so a caption can only come from its client.
        exec(insertContact, {kContactLeer, kBeispiel, 0, QString(), QString(), QString(), QString(), QString(), 0});

        createTable(QStringLiteral("todo"),
                    {"todo_nr varchar(38)", "{id text} varchar(128)", "todonumber integer"});
        const QString insertTodo = QStringLiteral("insert into todo (todo_nr, {id text}, todonumber) values (?, ?, ?)");
        exec(insertTodo, {kTodo, QStringLiteral(" Statik prüfen "), 12});
        // Has the number 12 but an empty text, for the check that a number alone gives no caption.
        exec(insertTodo, {kTodoOhneText, QString(), 12});

        createTable(QStringLiteral("todocategory"), {"todocategory_nr varchar(38)", "categoryname varchar(60)"});
        exec(QStringLiteral("insert into todocategory (todocategory_nr, categoryname) values (?, ?)"),
             {kCategory, QStringLiteral("Baustelle")});

        createTable(QStringLiteral("users"), {"user_nr varchar(38)", "firstname varchar(60)",
                                              "lastname varchar(60)", "title varchar(20)", "nickname varchar(40)",
                                              "persnr integer"});
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname) values (?, ?, ?)"),
             {kMax, QStringLiteral("Max"), QStringLiteral("Müller")});
    }

    void TearDown() override
    {
        // Translations, current user and caches are global state that would reach into the next
        // test. They are reset before the base class cleans up. GoogleTest calls TearDown() even
        // when SetUp() was skipped or failed.
        KLSetBusinessTranslationsEnabled(false);
        KLClearCurrentUser();
        KLFuncsFinalize();
        MainDbTest::TearDown();
    }
};

TEST_F(ObjectnamesDbTest, ProjectnameOfASubproject)
{
    // The caption runs from the client over the main project to the subproject, each with its
    // number in brackets.
    EXPECT_EQ(str(KLGetProjectname(kPlanung)), "[1001] Muster GmbH » [P-10] Umbau » [P-10.2] Planung");
    // The second argument switches the client part and the third the numbers, so here the client
    // stays and all brackets go.
    EXPECT_EQ(str(KLGetProjectname(kPlanung, true, false)), "Muster GmbH » Umbau » Planung");
    EXPECT_EQ(str(KLGetProjectname(kPlanung, false, true)), "[P-10] Umbau » [P-10.2] Planung");
    EXPECT_EQ(str(KLGetProjectname(kUmbau)), "[1001] Muster GmbH » [P-10] Umbau") << "its own parent";
    EXPECT_EQ(str(KLGetProjectname(kPlanung, true, true, main)),
              "[1001] Muster GmbH » [P-10] Umbau » [P-10.2] Planung");
    EXPECT_EQ(str(KLGetProjectnameOnly(kPlanung)), "[P-10.2] Planung");
    EXPECT_EQ(str(KLGetProjectnameOnly(kPlanung, false)), "Planung");
}

TEST_F(ObjectnamesDbTest, MissingRowsGiveEmptyCaptions)
{
    // One missing row empties the whole caption. "Verwaist" has a name and a number of its own,
    // but no shortened caption is built from them.
    EXPECT_EQ(KLGetProjectname(kOhneKunde), QString()) << "client row missing";
    EXPECT_EQ(KLGetProjectname(kOhneEltern), QString()) << "parent row missing";
    EXPECT_EQ(KLGetProjectname(kMissing), QString());
    EXPECT_EQ(KLGetProjectnameOnly(kMissing), QString());
    EXPECT_EQ(KLGetContactname(kMissing, true, true, true, true), QString());
    EXPECT_EQ(KLGetContactnameShort(kMissing), QString());
    EXPECT_EQ(KLGetTodoText(kMissing), QString());
    EXPECT_EQ(KLGetClientname(kMissing, true), QString());
    // A row that does not exist is a normal result and not an error, so no box may appear.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ObjectnamesDbTest, Clientnames)
{
    // Keys are separated by semicolons and the names come back separated by commas, in the order
    // of the keys.
    EXPECT_EQ(str(KLGetClientname(kMuster + u';' + kBeispiel, true)), "Muster GmbH [1001],Beispiel AG [1002]");
    EXPECT_EQ(str(KLGetClientname(kMuster + u';' + kBeispiel)), "Muster GmbH,Beispiel AG");
    // A key without a row keeps its place as an empty entry, so the names can still be matched to
    // the keys by position.
    EXPECT_EQ(str(KLGetClientname(kMuster + u';' + kMissing + u';' + kBeispiel)), "Muster GmbH,,Beispiel AG");
    // The valid key after the bad item is not looked up any more, so Beispiel AG is missing from
    // the result.
    EXPECT_EQ(str(KLGetClientname(kMuster + QStringLiteral(";x' or '1'='1;") + kBeispiel)), "Muster GmbH")
        << "the list ends at the first item that is no key";
}

TEST_F(ObjectnamesDbTest, Contactnames)
{
    // The four flags stand in the order of the function's arguments. Each adds one part:
    // description before the name, type in brackets after it, comment on a new line, client in
    // front.
    struct Case {
        const QString *key;
        bool description, type, comment, client;
        const char *expected;
    };
    const Case cases[] = {
        {&kContactMax, false, false, false, false, "Herr Dr. Max Müller"},
        {&kContactMax, true, false, false, false, "Einkauf / Herr Dr. Max Müller"},
        {&kContactMax, false, true, false, false, "Herr Dr. Max Müller (Ansprechpartner)"},
        {&kContactMax, false, false, true, false, "Herr Dr. Max Müller\r\nMo-Fr"},
        {&kContactMax, false, false, false, true, "Muster GmbH - Herr Dr. Max Müller"},
        {&kContactZentrale, false, false, false, false, "Zentrale"},
        {&kContactZentrale, true, true, false, false, "Zentrale (Firmenanschrift)"},
        {&kContactLeer, false, false, false, true, "Beispiel AG"},
        {&kContactLeer, false, false, false, false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(KLGetContactname(*c.key, c.description, c.type, c.comment, c.client)), c.expected)
            << c.expected;
    // The short form keeps the title, cuts the first name to its initial and leaves out the
    // salutation.
    EXPECT_EQ(str(KLGetContactnameShort(kContactMax)), "Dr. M. Müller");
}

TEST_F(ObjectnamesDbTest, TodoText)
{
    EXPECT_EQ(str(KLGetTodoText(kTodo)), "[12] Statik prüfen");
    EXPECT_EQ(str(KLGetTodoText(kTodo, false)), "Statik prüfen");
    EXPECT_EQ(KLGetTodoText(kTodoOhneText), QString()) << "a number alone makes no caption";
}

TEST_F(ObjectnamesDbTest, TodoQuickAddHint)
{
    const TDateTime due = EncodeDateTime(2026, 3, 6, 14, 30, 0);
    const std::string lines = "Aufgabe hinzufügen:\r\n"
                              "  Projekt: [1001] Muster GmbH » [P-10] Umbau » [P-10.2] Planung\r\n"
                              "  Name: Max Müller\r\n"
                              "  Kategorie: Baustelle\r\n"
                              "  Priorität: Höchste\r\n"
                              "  Fälligkeit: Freitag, 06.03.2026 14:30"; // start-up drops the seconds
    // No right has been loaded yet, so the hint ends after the due date and has no line about
    // starting the task.
    EXPECT_EQ(str(KLBuildTodoQuickAddHint(kPlanung, kMax, kCategory, klpriHighest, due)), lines);

    // With this right the start line is added below an empty line, and everything above it stays
    // the same.
    KLLoadUserRights({{kRightStartTodo, 1}});
    EXPECT_EQ(str(KLBuildTodoQuickAddHint(kPlanung, kMax, kCategory, klpriHighest, due)),
              lines + "\r\n\r\n(Strg+Enter = Aufgabe starten)");
    // Empty category and a due date of 0 leave out their lines, while a missing project is spelled
    // out. The right is still loaded, so it is the missing project that removes the start line.
    EXPECT_EQ(str(KLBuildTodoQuickAddHint(QString(), kMe, QString(), klpriLower, 0)),
              "Aufgabe hinzufügen:\r\n  Projekt: < ohne Projekt >\r\n  Priorität: Niedrig")
        << "no start line without a project; no name line for myself";

    // The term for a task changes in the heading and in the start line. The changed client term
    // leaves no trace, because this hint has no word for the client. An empty user gives no name
    // line either.
    KLSetBusinessTranslationsEnabled(true);
    KLSysConfiguration()->BusinessTranslationsTask = bttTicket;
    KLSysConfiguration()->BusinessTranslationsClient = btcMandant;
    EXPECT_EQ(str(KLBuildTodoQuickAddHint(kUmbau, QString(), QString(), klpriNormal, 0)),
              "Ticket hinzufügen:\r\n  Projekt: [1001] Muster GmbH » [P-10] Umbau\r\n  Priorität: Normal"
              "\r\n\r\n(Strg+Enter = Ticket starten)");
}

TEST_F(ObjectnamesDbTest, ProjectQuickAddHint)
{
    // The client is shown with its number behind the name, but the main project uses the project
    // caption with the number in front.
    EXPECT_EQ(str(KLBuildProjectQuickAddHint(kMuster, kUmbau, kMax)),
              "Projekt hinzufügen:\r\n  Kunde: Muster GmbH [1001]\r\n"
              "  Hauptprojekt: [1001] Muster GmbH » [P-10] Umbau\r\n  Mitarbeiter: Max Müller");
    KLLoadUserRights({{kRightStartProject, 1}});
    // Unlike the task hint, this one offers the start even without a client and a main project. A
    // missing client is spelled out, a missing main project is left out, and so is the employee
    // line for the current user.
    EXPECT_EQ(str(KLBuildProjectQuickAddHint(QString(), QString(), kMe)),
              "Projekt hinzufügen:\r\n  Kunde: < ohne Kunde >\r\n\r\n(Strg+Enter = Projekt starten)");
}

TEST_F(ObjectnamesDbTest, InvalidKeysRunNoQueryAndErrorsAreShownAndRaised)
{
    // SetUp() has already filled these tables, so dropping them makes a query on them fail instead
    // of just finding nothing.
    for (const char *table : {"clients", "projects", "contacts", "todo", "todocategory"})
        exec(QStringLiteral("drop table %1").arg(QLatin1String(table)));
    // Every table is gone: a query would fail and show the error box.
    const QString bad[] = {QStringLiteral("x' or '1'='1"), QStringLiteral("{1;drop table users}"),
                           QStringLiteral("{5E1C9A7B-3D2F-4A6E-8B0C-1F2E3D4C5B6G}"), kMissing + u'x'};
    // The texts fail in different ways: no braces, braces around something else, a last digit G
    // that is not hexadecimal, and a correct key followed by one more character.
    for (const QString &key : bad) {
        EXPECT_EQ(KLGetClientname(key, true), QString()) << str(key);
        EXPECT_EQ(KLGetContactname(key, true, true, true, true), QString()) << str(key);
        EXPECT_EQ(KLGetContactnameShort(key), QString()) << str(key);
        EXPECT_EQ(KLGetProjectname(key), QString()) << str(key);
        EXPECT_EQ(KLGetProjectnameOnly(key), QString()) << str(key);
        EXPECT_EQ(KLGetTodoText(key), QString()) << str(key);
    }
    EXPECT_TRUE(notifier->messages.isEmpty());

    // The well-formed key passes the check, so the query runs on the dropped table. The error is
    // both raised to the caller and shown in a box.
    EXPECT_ANY_THROW(KLGetTodoText(kTodo));
    // Has to stop the test when the list is empty, because the next line reads its first entry.
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(str(notifier->messages.first().caption), "Datenbankfehler");
}

} // namespace objectnames_dbtest
