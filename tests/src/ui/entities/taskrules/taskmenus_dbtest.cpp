// The statements of the task tree's menus and package commands, on every
// test server: the rows the menus list (categories, packages, users, the
// documents and notes of a task, newest first and at most 20) with the
// correction of the task's stored count, and the rename, delete and insert
// of a task package, every value bound.

#include "guidkeys.h"
#include "kl_qstringprint.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "taskcommands.h"
#include "taskmenus.h"

#include <gtest/gtest.h>

namespace kl::test::taskmenusdb {
namespace {

// Each test runs on tables that SetUp creates and fills with two tasks in two packages and three
// users, and adds the documents, notes, categories or assignments it needs itself. The reading
// functions are called directly to check their rows. The count corrections are reached through the
// menu functions, whose context KLSetTaskTreeMenuReaders has to connect to the database first.
// What a command or a correction wrote is then read back with storedInt or with the same reading
// functions. The keys are fixed, so a row of the wrong task, user or package shows up as a
// different key.
const QString kDbTask = QStringLiteral("{7E000000-0000-4000-8000-0000000000E1}");
const QString kDbOtherTask = QStringLiteral("{7E000000-0000-4000-8000-0000000000E2}");
const QString kDbUserA = QStringLiteral("{7A000000-0000-4000-8000-0000000000E1}");
const QString kDbUserB = QStringLiteral("{7A000000-0000-4000-8000-0000000000E2}");
const QString kDbAdmin = QStringLiteral("{7A000000-0000-4000-8000-0000000000E3}");
const QString kDbProject = QStringLiteral("{7D000000-0000-4000-8000-0000000000E1}");
const QString kDbGroup = QStringLiteral("{7B000000-0000-4000-8000-0000000000E1}");
const QString kDbGroup2 = QStringLiteral("{7B000000-0000-4000-8000-0000000000E2}");

// The expectations count on the rows of SetUp: kDbTask with a stored 3 attachments and 25 notes,
// and kDbOtherTask with 0 and 0. No document, note, category or project assignment exists until a
// test inserts it, so the row counts in the tests are exact.
class TaskMenusDb : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so without this
        // return the tables would still be created after a start that failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("todo"), {"todo_nr varchar(38)", "todogroup_nr varchar(38)", "subject varchar(200)",
                                             "attachmentcount integer", "notecount integer", "lastchange DT",
                                             "storniert DT"});
        createTable(QStringLiteral("todogroups"), {"todogroup_nr varchar(38)", "groupname varchar(80)",
                                                   "color integer", "storniert DT", "lastchange DT"});
        createTable(QStringLiteral("todocategory"), {"todocategory_nr varchar(38)", "categoryname varchar(80)",
                                                     "color integer", "active integer", "storniert DT"});
        createTable(QStringLiteral("documents"),
                    {"document_nr varchar(38)", "title varchar(200)", "date_created DT"});
        createTable(QStringLiteral("documentprojects"), {"documentproject_nr varchar(38)", "document_nr varchar(38)",
                                                         "todo_nr varchar(38)", "storniert DT"});
        createTable(QStringLiteral("users"),
                    {"user_nr varchar(38)", "firstname varchar(50)", "lastname varchar(50)", "persnr integer",
                     "title varchar(50)", "nickname varchar(50)", "shortcut varchar(50)", "active integer",
                     "storniert DT"});
        createTable(QStringLiteral("notes"), {"note_nr varchar(38)", "todo_nr varchar(38)", "subject varchar(200)",
                                              "creator_nr varchar(38)", "date_created DT", "storniert DT"});
        createTable(QStringLiteral("userprojects"),
                    {"userproject_nr varchar(38)", "user_nr varchar(38)", "project_nr varchar(38)", "storniert DT"});
        // storniert is not named and stays null, which is what the statements take as live. The
        // stored 3 and 25 match no rows yet.
        exec(QStringLiteral("insert into todo (todo_nr, todogroup_nr, subject, attachmentcount, notecount) values "
                            "(?, ?, ?, ?, ?)"),
             {kDbTask, kDbGroup, QStringLiteral("Vorlage"), 3, 25});
        exec(QStringLiteral("insert into todo (todo_nr, todogroup_nr, subject, attachmentcount, notecount) values "
                            "(?, ?, ?, ?, ?)"),
             {kDbOtherTask, kDbGroup2, QStringLiteral("Andere"), 0, 0});
        // Zimmerei goes in before Dach, so a package list that begins with Dach shows the sorting
        // by name and not the order of insertion.
        for (const auto &[key, name] : {std::pair{kDbGroup, QStringLiteral("Zimmerei")},
                                        std::pair{kDbGroup2, QStringLiteral("Dach")}})
            exec(QStringLiteral("insert into todogroups (todogroup_nr, groupname, color) values (?, ?, 0)"), {key, name});
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, shortcut, active) values (?, ?, ?, ?, 1)"),
             {kDbUserA, QStringLiteral("Anna"), QStringLiteral("Ahrens"), QStringLiteral("AA")});
        // The empty QVariant is stored as null. In SQL a comparison such as shortcut <> 'KLADMIN'
        // is not true for null, so a plain exclusion of the administrator would drop Bernd too;
        // the users test expects him in the list.
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, shortcut, active) values (?, ?, ?, ?, 1)"),
             {kDbUserB, QStringLiteral("Bernd"), QStringLiteral("Bauer"), QVariant()});
        // He is active like the other two, so a filter on active alone would let him into the
        // list.
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, shortcut, active) values (?, ?, ?, ?, 1)"),
             {kDbAdmin, QStringLiteral("Klaus"), QStringLiteral("Admin"), QStringLiteral("KLADMIN")});
    }

    // Gives the first column of the first row. -1 stands for a failed statement as well as for no
    // row, so it can be told from a real count of 0. The sql has to contain :p_key, the one
    // parameter passed.
    int storedInt(const QString &sql, const QString &key)
    {
        const auto q = KLDBOpenSQLForward(sql, {{QStringLiteral("p_key"), key}}, false);
        return q && !q->Eof() ? q->Fields(0).AsInteger() : -1;
    }
};

// The list and the count follow different rules. Document 2 has two live links and appears once in
// the list, but both links count: links 11, 12 and 13 give the count 3, documents 2 and 1 give two
// rows.
TEST_F(TaskMenusDb, TheDocumentsOfTheTaskNewestFirstAtMostTwentyAndTheCountCorrected)
{
    QList<QVariantList> docs;
    QList<QVariantList> links;
    // two documents of the task, one linked twice, one link cancelled, one of another task
    const auto doc = [](int n) { return QStringLiteral("{7F000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); };
    // doc(n) pads n to twelve digits; 1 to 4 are documents, 11 to 15 are links. A title has 7 + 70
    // = 77 characters, more than a caption keeps, and document n is dated the nth of March, so the
    // higher number is the newer one.
    for (int n = 1; n <= 4; ++n)
        docs.append(QVariantList{doc(n), QString(QStringLiteral("Plan %1 ").arg(n) + QString(70, u'x')),
                                 QDateTime(QDate(2026, 3, n), QTime(9, 0))});
    execRepeated(QStringLiteral("insert into documents (document_nr, title, date_created) values (?, ?, ?)"), docs);
    // An empty QVariant is stored as null and leaves the link live; a date in storniert cancels
    // it.
    const QVariant live;
    const QVariant cancelled = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    links << QVariantList{doc(11), doc(1), kDbTask, live} << QVariantList{doc(12), doc(2), kDbTask, live}
          << QVariantList{doc(13), doc(2), kDbTask, live} << QVariantList{doc(14), doc(3), kDbTask, cancelled}
          << QVariantList{doc(15), doc(4), kDbOtherTask, live};
    execRepeated(QStringLiteral("insert into documentprojects (documentproject_nr, document_nr, todo_nr, storniert) "
                                "values (?, ?, ?, ?)"),
                 links);
    const std::vector<TKLTaskTreeMenuRow> rows = KLReadTaskTreeAttachments(kDbTask);
    // ASSERT rather than EXPECT, since the lines below read rows 0 and 1.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, doc(2));
    EXPECT_EQ(rows[1].key, doc(1));
    // Of the 77 characters the caption keeps "Plan 2 " and 53 of the 70 x.
    EXPECT_EQ(rows[0].caption.size(), 60);
    EXPECT_TRUE(rows[0].caption.startsWith(QStringLiteral("Plan 2 ")));

    // the menu corrects a stored 5 to the three live links
    exec(QStringLiteral("update todo set attachmentcount = 5 where todo_nr = ?"), {kDbTask});
    TKLTaskTreeMenuContext c;
    TTodoRec rec;
    rec.Nodetype = nttdTodo;
    rec.todo_nr = kDbTask;
    // The menu compares this count of the record, not the table row, with the rows it reads: 5
    // against 2 differs, so the correction runs. The update above is needed because SetUp already
    // stored 3; without it the 3 read back would prove nothing.
    rec.attachmentcount = 5;
    c.look.focused = rec;
    // Gives the context the readers and corrections that work on the database. It has to come
    // before the menu is built, because the menu reaches the rows and the stored count only
    // through the context.
    KLSetTaskTreeMenuReaders(c);
    const TKLTreeMenu menu = KLTaskTreeAttachmentsMenu(c, kDbTask);
    EXPECT_EQ(menu.back().data, doc(1));
    // The correction counts the links in the table anew and does not store the number of rows
    // shown, hence 3 and not 2.
    EXPECT_EQ(storedInt(QStringLiteral("select attachmentcount from todo where todo_nr = :p_key"), kDbTask), 3);

    // a key that is no key reads nothing
    EXPECT_TRUE(KLReadTaskTreeAttachments(QStringLiteral("x' or '1'='1")).empty());
}

// A list that stops at 20 cannot disprove a higher count, so the stored number is capped before it
// is compared: min(25, 20) = 20 equals the 20 rows found, and nothing is written.
TEST_F(TaskMenusDb, TwentyFiveDocumentsListTwentyAndLeaveTheStoredCount)
{
    QList<QVariantList> docs;
    QList<QVariantList> links;
    for (int n = 1; n <= 25; ++n) {
        const QString key = QStringLiteral("{7F000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
        // Document n is dated n days after 1 January, so the twenty newest are 25 down to 6.
        docs.append(QVariantList{key, QStringLiteral("Doc %1").arg(n), QDateTime(QDate(2026, 1, 1).addDays(n), QTime(8, 0))});
        links.append(QVariantList{QStringLiteral("{7F000000-0000-4000-8000-%1}").arg(100 + n, 12, 10, QLatin1Char('0')),
                                  key, kDbTask});
    }
    execRepeated(QStringLiteral("insert into documents (document_nr, title, date_created) values (?, ?, ?)"), docs);
    execRepeated(QStringLiteral("insert into documentprojects (documentproject_nr, document_nr, todo_nr) values "
                                "(?, ?, ?)"),
                 links);
    exec(QStringLiteral("update todo set attachmentcount = 25 where todo_nr = ?"), {kDbTask});
    TKLTaskTreeMenuContext c;
    TTodoRec rec;
    rec.Nodetype = nttdTodo;
    rec.todo_nr = kDbTask;
    rec.attachmentcount = 25;
    c.look.focused = rec;
    KLSetTaskTreeMenuReaders(c);
    int statements = 0;
    TKLTreeMenu menu;
    // One statement is the reading of the list; a correction would need at least one more. The
    // unchanged 25 further down would not show this alone, because a recount of the 25 live links
    // would store 25 again.
    statements = statementsOf([&] { menu = KLTaskTreeAttachmentsMenu(c, kDbTask); });
    EXPECT_EQ(statements, 1);
    // Two lines stand before the rows for this bare context, so the newest document is at index 2.
    // The fuller context of the menu test gets four, with the entry for adding among them.
    EXPECT_EQ(menu.size(), 2u + 20u);
    EXPECT_EQ(menu[2].caption, QStringLiteral("Doc 25"));
    EXPECT_EQ(storedInt(QStringLiteral("select attachmentcount from todo where todo_nr = :p_key"), kDbTask), 25);
}

// The newer note has the earlier time of day, 08:05 against 14:30 the day before, so the order has
// to follow date and time together.
TEST_F(TaskMenusDb, TheNotesWithTheirCreatorAndTheNoteCountCorrected)
{
    exec(QStringLiteral("insert into notes (note_nr, todo_nr, subject, creator_nr, date_created) values (?, ?, ?, ?, ?)"),
         {QStringLiteral("{7F000000-0000-4000-8000-0000000000A1}"), kDbTask, QStringLiteral("Anruf"), kDbUserA,
          QDateTime(QDate(2026, 3, 9), QTime(14, 30))});
    exec(QStringLiteral("insert into notes (note_nr, todo_nr, subject, creator_nr, date_created) values (?, ?, ?, ?, ?)"),
         {QStringLiteral("{7F000000-0000-4000-8000-0000000000A2}"), kDbTask, QStringLiteral("Angebot"), kDbUserB,
          QDateTime(QDate(2026, 3, 10), QTime(8, 5))});
    const std::vector<TKLTaskTreeMenuRow> rows = KLReadTaskTreeNotes(kDbTask, false);
    ASSERT_EQ(rows.size(), 2u);
    // The 25 characters are the date (10), a space, the time (5), a colon with a space and the
    // subject (7). The creator comes behind them and is checked apart.
    EXPECT_EQ(rows[0].caption.left(25), QStringLiteral("10.03.2026 08:05: Angebot"));
    EXPECT_TRUE(rows[0].caption.contains(QStringLiteral("Bauer"))) << rows[0].caption.toStdString();
    EXPECT_FALSE(KLReadTaskTreeNotes(kDbTask, true)[0].caption.contains(u'['));
    // 25 stored, 2 found: corrected to the 2 live notes
    TKLTaskTreeMenuContext c;
    TTodoRec rec;
    rec.Nodetype = nttdTodo;
    rec.todo_nr = kDbTask;
    // The record's 3 is what the menu compares with the 2 rows read, and the difference sets off
    // the recount. The recount then overwrites the 25 that SetUp stored in the table.
    rec.Notecount = 3;
    c.look.focused = rec;
    KLSetTaskTreeMenuReaders(c);
    KLTaskTreeNotesMenu(c, kDbTask);
    EXPECT_EQ(storedInt(QStringLiteral("select notecount from todo where todo_nr = :p_key"), kDbTask), 2);
}

// Each list has a row that must be missing or move: the inactive category Alt, Dach ahead of
// Zimmerei, the administrator, and at the end Anna, who has no assignment.
TEST_F(TaskMenusDb, CategoriesPackagesAndUsersToChooseFrom)
{
    exec(QStringLiteral("insert into todocategory (todocategory_nr, categoryname, color, active) values (?, ?, 0, ?)"),
         {kDbGroup, QStringLiteral("Werkstatt"), 1});
    exec(QStringLiteral("insert into todocategory (todocategory_nr, categoryname, color, active) values (?, ?, 0, ?)"),
         {kDbGroup2, QStringLiteral("Alt"), 0});
    const std::vector<TKLTaskTreeMenuRow> categories = KLReadTaskTreeCategories();
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].caption, QStringLiteral("Werkstatt"));
    const std::vector<TKLTaskTreeMenuRow> packages = KLReadTaskTreePackages();
    ASSERT_EQ(packages.size(), 2u);
    EXPECT_EQ(packages[0].caption, QStringLiteral("Dach"));
    // the built-in administrator is never offered
    std::vector<TKLTaskTreeMenuRow> users = KLReadTaskTreeUsers(kDbProject, false);
    ASSERT_EQ(users.size(), 2u);
    // with project assignments only the users of the task's project
    exec(QStringLiteral("insert into userprojects (userproject_nr, user_nr, project_nr) values (?, ?, ?)"),
         {kDbGroup, kDbUserB, kDbProject});
    // With true the reader asks for an assignment to the project. The same project key with false
    // gave both users above, although no assignment existed then.
    users = KLReadTaskTreeUsers(kDbProject, true);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].key, kDbUserB);
}

TEST_F(TaskMenusDb, APackageIsRenamedWithAQuoteCancelledWithItsTemplatesAndMadeAnew)
{
    // Either kind of quote could end a text or a name inside a statement. Bound as a value, the
    // new name has to come back unchanged.
    ASSERT_TRUE(KLTaskTreeRenamePackage(kDbGroup, QStringLiteral("O'Briens \"Dach\"")));
    // The list is sorted by name, so the renamed package stays second: Dach, then O'Briens.
    EXPECT_EQ(KLReadTaskTreePackages()[1].caption, QStringLiteral("O'Briens \"Dach\""));
    EXPECT_FALSE(KLTaskTreeRenamePackage(QStringLiteral("x'--"), QStringLiteral("y")));

    ASSERT_TRUE(KLTaskTreeDeletePackage(kDbGroup));
    EXPECT_EQ(KLReadTaskTreePackages().size(), 1u);
    // Deleting the package also sets storniert on its tasks: kDbTask lies in kDbGroup and is
    // cancelled, kDbOtherTask lies in kDbGroup2 and stays live. count(*) gives a row even when
    // nothing matches, so 0 means the condition was not met and -1 that the statement failed.
    EXPECT_EQ(storedInt(QStringLiteral("select count(*) from todo where storniert is not null and todo_nr = :p_key"),
                        kDbTask),
              1);
    EXPECT_EQ(storedInt(QStringLiteral("select count(*) from todo where storniert is null and todo_nr = :p_key"),
                        kDbOtherTask),
              1);

    // The command hands back the key it made. Its form is asserted first, because the next
    // statement finds the new row by it.
    const QString key = KLTaskTreeNewPackage(QStringLiteral("Neues Aufgabenpaket"));
    ASSERT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(storedInt(QStringLiteral("select count(*) from todogroups where storniert is null and todogroup_nr = "
                                       ":p_key"),
                        key),
              1);
}

} // namespace
} // namespace kl::test::taskmenusdb
