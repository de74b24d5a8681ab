// Tasks made from templates, e-mails and files, on every test server.
#include "tasksfrom.h"

#include "taskops.h"
#include "tasks_testkit.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kNoneKey;
using kl::test::kUserS;
using kl::test::str;
using kl::test::testKey;

namespace {

// Reads the tasks of a project back as one line of text, so a test can compare subject, user and
// template mark in a single step. The tests derived from it also use its group key G.
class TasksFromDbTest : public test::TasksDbTest {
protected:
    // The subjects of the live tasks of the project, sorted.
    QString tasksOf(const QString &project)
    {
        QStringList subjects;
        // Only storniert is filtered here, not istemplate. A copy that kept the template flag
        // would therefore turn up as "Aushub (U1, Vorlage)" and fail the comparison instead of
        // silently dropping out of the list.
        auto q = KLDBOpenSQLParams(QStringLiteral("select text, user_nr, istemplate from todo where project_nr = :p "
                                                  "and storniert is null"),
                                   {{"p", project}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            subjects << QStringLiteral("%1 (%2%3)")
                            .arg(q->Fields(0).AsString(), q->Fields(1).AsString() == U1 ? QStringLiteral("U1")
                                                                                        : q->Fields(1).AsString(),
                                 q->Fields(2).AsInteger() ? QStringLiteral(", Vorlage") : QString());
        // Sorted here and not by the statement, so the expected text depends neither on the row
        // order nor on the collation of the server under test.
        subjects.sort();
        return subjects.join(QStringLiteral(", "));
    }

    const QString G = testKey(7);
};

// Four templates are set up, two that must be copied and two that each miss exactly one condition:
// "Verworfen" is in the right group but cancelled, "Andere Gruppe" is live but in group
// testKey(8).
TEST_F(TasksFromDbTest, AGroupGivesATaskOfEachOfItsLiveTemplates)
{
    exec(QStringLiteral("insert into todogroups (todogroup_nr, groupname) values (?, 'Rohbau')"), {G});
    // One row object serves all four inserts, so whatever is set stays set for the next one. That
    // is why cancelled has to go back to false before the fourth template is added.
    TaskRow t;
    t.project = kNoneKey;
    t.user = kNoneKey;
    t.isTemplate = true;
    t.group = G;
    t.subject = QStringLiteral("Aushub");
    addTaskRow(testKey(10), t);
    t.subject = QStringLiteral("Fundament");
    addTaskRow(testKey(11), t);
    t.subject = QStringLiteral("Verworfen");
    t.cancelled = true;
    addTaskRow(testKey(12), t);
    t.subject = QStringLiteral("Andere Gruppe");
    t.cancelled = false;
    t.group = testKey(8);
    addTaskRow(testKey(13), t);

    // The templates carry no user and no project of their own, so the U1 and the project found
    // below can only come from these arguments.
    EXPECT_TRUE(CreateTasksFromTemplate(G, A, U1));
    EXPECT_EQ(str(tasksOf(A)), "Aushub (U1), Fundament (U1)");
    // One announcement goes out per task made, not one per call. The keys of the new tasks are not
    // known here, so the loop compares only the part of the text in front of the key.
    ASSERT_EQ(broadcasts.size(), 2);
    for (const QString &b : broadcasts)
        EXPECT_TRUE(b.startsWith(told(klitTodo, klicsNew, QString()))) << str(b);
    // The count has no filter on storniert, so it covers the cancelled template and the one of the
    // other group as well: 4 inserted, 4 left.
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where istemplate = 1")), 4) << "the templates stay";
}

// The first argument may be the key of a single template as well as that of a group. With an empty
// user the copy keeps the user of the template, here U1 from the defaults of the row and not the
// signed-in user.
TEST_F(TasksFromDbTest, ATemplateKeyGivesOneTask)
{
    TaskRow t;
    t.project = kNoneKey;
    t.isTemplate = true;
    t.subject = QStringLiteral("Abnahme");
    addTaskRow(testKey(10), t);
    EXPECT_TRUE(CreateTasksFromTemplate(testKey(10), A, QString()));
    EXPECT_EQ(str(tasksOf(A)), "Abnahme (U1)");

    // A well-formed key that matches neither a group nor a template counts as success with nothing
    // made. Only arguments that are no usable key give false, as the next block shows.
    EXPECT_TRUE(CreateTasksFromTemplate(testKey(99), A, QString())) << "nothing to copy is no failure";
    // The collected statements must be empty: a missing or malformed key is turned down before
    // anything reaches the server. The last call has a valid template but the plain text "A" as
    // project, which is not the key held in the variable A.
    EXPECT_TRUE(sentStatements([&] {
                    EXPECT_FALSE(CreateTasksFromTemplate(QString(), A, QString()));
                    EXPECT_FALSE(CreateTasksFromTemplate(kNoneKey, A, QString()));
                    EXPECT_FALSE(CreateTasksFromTemplate(QStringLiteral("Vorlage"), A, QString()));
                    EXPECT_FALSE(CreateTasksFromTemplate(testKey(10), QStringLiteral("A"), QString()));
                }).isEmpty());
    EXPECT_EQ(str(tasksOf(A)), "Abnahme (U1)");
}

// Mails dropped and files taken as new tasks: the mail file "Angebot.msg"
// of the temporary folder, the signed-in user with the right to cancel
// tasks, and the task dialog scripted (none: the headless cancel).
class TaskFromMailDbTest : public TasksFromDbTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the file and the rows below need what it sets up. A skip or
        // fatal failure in it only ends the base method, so it has to be asked for here before
        // going on.
        TasksFromDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        msg = sourceFile(QStringLiteral("eingang/Angebot.msg"), QByteArrayLiteral("From: meier\r\n\r\nAngebot"));
        exec(QStringLiteral("insert into documentfolders (documentfolder_nr, foldername) values (?, 'E-Mails')"),
             {QString::fromUtf16(KLDocumentFolderEmails)});
        grant({KLRightDeleteTask});
    }
    void TearDown() override
    {
        // The hook outlives the test, while a test may have set a lambda that refers to its own
        // local variables. It has to be emptied here so that no later test calls into variables
        // that are gone.
        KLShowTodoEditByNrHook().set({});
        TasksFromDbTest::TearDown();
    }
    // Only the key, the importance and the received date vary between the tests. Subject and file
    // are the same unless a test overwrites them in the result.
    TKLEmailDragDrop mail(const QString &guid, const QString &importance, const QString &received)
    {
        TKLEmailDragDrop m;
        m.guid_nr = guid;
        m.subject = QStringLiteral("Angebot Dach");
        m.filenameMSG = msg;
        m.Importance = importance;
        m.DateReceived = received;
        return m;
    }
    // type, filename, title, documentfolder_nr, todo_nr and project_nr of the task's live documents.
    QStringList documentsOf(const QString &task)
    {
        QStringList rows;
        // The link row decides whether a document is live, and the project is read from the link
        // too. Ordering by documentnumber gives a fixed order when a task has several documents.
        // Known keys are replaced by short names, while an unexpected key stays in the text and
        // shows up in the failure.
        auto q = KLDBOpenSQLParams(QStringLiteral("select d.type, d.filename, d.title, d.documentfolder_nr, "
                                                  "l.project_nr from documents d, documentprojects l where "
                                                  "l.document_nr = d.document_nr and l.todo_nr = :t and "
                                                  "l.storniert is null order by d.documentnumber"),
                                   {{"t", task}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(q->Fields(0).AsString(), q->Fields(1).AsString(), q->Fields(2).AsString(),
                             q->Fields(3).AsString() == QString::fromUtf16(KLDocumentFolderEmails)
                                 ? QStringLiteral("E-Mails")
                                 : q->Fields(3).AsString(),
                             q->Fields(4).AsString() == A ? QStringLiteral("A") : q->Fields(4).AsString());
        return rows;
    }

    // Passed as the key of the mail and expected back as the key of the task: a mail with a usable
    // key gives its own key to the task, which is how a second drop finds the first task.
    const QString M = testKey(60);
    QString msg;
};

TEST_F(TaskFromMailDbTest, AMailDroppedTwiceKeepsOneTaskThatItRestoresAndUpdates)
{
    QString out;
    EXPECT_EQ(CreateTaskFromEmail(nullptr, mail(M, QStringLiteral("0"), QStringLiteral("01.01.4501")), QString(),
                                  A, KLTaskFileKeepInPlace, false, &out),
              M);
    // The optional last argument receives the same key that is returned.
    EXPECT_EQ(out, M);
    EXPECT_EQ(taskText(M, QStringLiteral("text")), QStringLiteral("Angebot Dach"));
    EXPECT_EQ(taskNumber(M, QStringLiteral("priority")), 4);
    // 01.01.4501 can be read as a date but counts as no received date, so the creation day falls
    // back to today.
    EXPECT_EQ(taskTime(M, QStringLiteral("date_created")), today.toQDateTime());
    EXPECT_EQ(taskText(M, QStringLiteral("project_nr")), A);
    EXPECT_EQ(taskText(M, QStringLiteral("user_nr")), kUserS);
    EXPECT_EQ(taskText(M, QStringLiteral("creator_nr")), kUserS);
    EXPECT_EQ(taskText(M, QStringLiteral("todocategory_nr")), kNoneKey);
    EXPECT_EQ(taskNumber(M, QStringLiteral("todonumber")), 1);
    EXPECT_EQ(taskNumber(M, QStringLiteral("attachmentcount")), 1);
    EXPECT_EQ(documentsOf(M), QStringList{QStringLiteral("1|Angebot.msg|Angebot Dach|E-Mails|A")});

    // Cancelled meanwhile and dropped again, now marked important.
    exec(QStringLiteral("update todo set storniert = :now, todonumber = 0 where todo_nr = ?"), {M});
    // Importance, subject and received date all differ from the first drop, so the checks below
    // can tell which of them an existing task takes over: subject and importance yes, the date no.
    TKLEmailDragDrop again = mail(M, QStringLiteral("2"), QStringLiteral("03.03.2025"));
    again.subject = QStringLiteral("AW: Angebot Dach");
    EXPECT_EQ(CreateTaskFromEmail(nullptr, again, QString(), A, KLTaskFileKeepInPlace, false), M);
    // Cancelled rows are counted too, so 1 proves that the old row was restored and not left
    // behind next to a new one.
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo")), 1);
    EXPECT_EQ(taskText(M, QStringLiteral("storniert")), QStringLiteral("<null>"));
    EXPECT_EQ(taskText(M, QStringLiteral("text")), QStringLiteral("AW: Angebot Dach"));
    EXPECT_EQ(taskNumber(M, QStringLiteral("priority")), 2);
    EXPECT_EQ(taskNumber(M, QStringLiteral("todonumber")), 1) << "numbered again";
    EXPECT_EQ(taskTime(M, QStringLiteral("date_created")), today.toQDateTime()) << "the task keeps its day";
    // The second drop adds a document and does not replace the first, and attachmentcount follows
    // from 1 to 2.
    EXPECT_EQ(documentsOf(M).size(), 2);
    EXPECT_EQ(taskNumber(M, QStringLiteral("attachmentcount")), 2);
}

TEST_F(TaskFromMailDbTest, ImportanceGivesThePriorityAndTheReceivedDateTheCreationDay)
{
    struct Case {
        const char *importance;
        int priority;
        const char *received;
        TDateTime created;
    };
    // Importance 2 gives priority 2, 1 gives 3 and 0 gives 4. Blanks around the number are
    // ignored, text that is no number counts like 0, and another number such as 5 counts like 1. A
    // received date keeps its time if it has one and may lack leading zeros. An empty, unreadable
    // or impossible date such as 31.02.2025 gives 10 March 2025, the today of the tests.
    const Case cases[] = {
        {"2", 2, "07.03.2025 14:12", EncodeDateTime(2025, 3, 7, 14, 12, 0)},
        {"1", 3, "07.03.2025", EncodeDate(2025, 3, 7)},
        {"0", 4, "", EncodeDate(2025, 3, 10)},
        {"", 4, "01.01.4501", EncodeDate(2025, 3, 10)},
        {"hoch", 4, "gestern", EncodeDate(2025, 3, 10)},
        {"5", 3, "7.3.2025", EncodeDate(2025, 3, 7)},
        {" 2 ", 2, "31.02.2025", EncodeDate(2025, 3, 10)},
        {"1", 3, "01.01.4501 00:00", EncodeDate(2025, 3, 10)},
    };
    for (const Case &c : cases) {
        // The mail has no key, so every case makes a task of its own. With a fixed key the later
        // cases would only update the first task, and that keeps its creation day.
        const QString key =
            CreateTaskFromEmail(nullptr, mail(QString(), QLatin1String(c.importance), QLatin1String(c.received)),
                                QString(), A, KLTaskFileKeepInPlace, false);
        ASSERT_TRUE(KLIsGuidKeyText(key)) << c.importance;
        EXPECT_EQ(taskNumber(key, QStringLiteral("priority")), c.priority) << c.importance;
        EXPECT_EQ(taskTime(key, QStringLiteral("date_created")), c.created.toQDateTime()) << c.received;
    }
}

TEST_F(TaskFromMailDbTest, AMailKeyThatIsNoKeyGetsANewOne)
{
    // A mail key that cannot serve as a key is replaced by a new one and does not stop the import.
    // A project that is no key is treated more strictly: the call below returns an empty key and
    // makes no task.
    const QString key = CreateTaskFromEmail(nullptr, mail(QStringLiteral("{abc}' or '1'='1"), QStringLiteral("1"),
                                                          QString()),
                                            QString(), A, KLTaskFileKeepInPlace, false);
    ASSERT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where todo_nr = :k"), {{"k", key}}), 1);
    EXPECT_TRUE(CreateTaskFromEmail(nullptr, mail(M, QStringLiteral("1"), QString()), QString(), QStringLiteral("A"),
                                    KLTaskFileKeepInPlace, false)
                    .isEmpty());
    // Still the one task of the first call, so the refused call left no row behind.
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo")), 1);
}

TEST_F(TaskFromMailDbTest, TheMailGoesIntoTheStoreTheModeNames)
{
    const QString central = files.path() + QStringLiteral("/zentral");
    const QString tree = files.path() + QStringLiteral("/struktur");
    QDir().mkpath(central);
    QDir().mkpath(tree);
    // The two paths have to be set before the first call, because the mode passed with a mail only
    // selects which of these folders is used.
    config->DMSServerPath = central;
    config->DMSServerPathHierarchie = tree;

    const QString first = CreateTaskFromEmail(nullptr, mail(QString(), QStringLiteral("1"), QString()), QString(), A,
                                              KLTaskFileCentralStore, false);
    // In the central store the document has type 3 and its full path as filename. A file kept in
    // place has type 1 and only the bare name, as the other tests show.
    EXPECT_EQ(documentsOf(first),
              QStringList{QStringLiteral("3|%1/Angebot.msg|Angebot Dach|E-Mails|A").arg(central)});
    EXPECT_TRUE(QFileInfo::exists(msg)) << "copied, not moved";

    TKLEmailDragDrop inTree = mail(QString(), QStringLiteral("1"), QString());
    // The subject becomes a folder of the project store: below the tree come Kunde, Altbau, then
    // "Rückfrage" and the file name. The same text is also the title of the document.
    inTree.subject = QStringLiteral("Rückfrage");
    const QString second = CreateTaskFromEmail(nullptr, inTree, QString(), A, KLTaskFileProjectStore, false);
    const QString stored = QStringLiteral("%1/Kunde/Altbau/Rückfrage/Angebot.msg").arg(tree);
    EXPECT_EQ(documentsOf(second), QStringList{QStringLiteral("4|%1|Rückfrage|E-Mails|A").arg(stored)});
    EXPECT_TRUE(QFileInfo::exists(stored));

    // The mail program saved the message into the central store already.
    const QString saved = sourceFile(QStringLiteral("zentral/Nachricht.msg"));
    TKLEmailDragDrop savedMail = mail(QString(), QStringLiteral("1"), QString());
    // A bare name without a folder is taken as a file that already lies in the central store. The
    // document then points to that very file, and its title still comes from the subject of the
    // mail.
    savedMail.filenameMSG = QStringLiteral("Nachricht.msg");
    const QString third = CreateTaskFromEmail(nullptr, savedMail, QString(), A, KLTaskFileCentralStore, false);
    EXPECT_EQ(documentsOf(third), QStringList{QStringLiteral("3|%1|Angebot Dach|E-Mails|A").arg(saved)});
}

TEST_F(TaskFromMailDbTest, AFileBecomesATaskNamedAfterIt)
{
    const QString folder = testKey(61);
    exec(QStringLiteral("insert into documentfolders (documentfolder_nr, foldername) values (?, 'Briefe')"), {folder});
    struct Case {
        const char *file;
        const char *subject;
    };
    // The subject is the file name, and only a final ".eml" is cut off, in upper or lower case.
    // "notiz.eml.txt" keeps its whole name because the ending there is ".txt".
    const Case cases[] = {{"Rückruf Meier.eml", "Rückruf Meier"},
                          {"Angebot.EML", "Angebot"},
                          {"plan.v2.pdf", "plan.v2.pdf"},
                          {"notiz.eml.txt", "notiz.eml.txt"}};
    for (const Case &c : cases) {
        const QString path = sourceFile(QStringLiteral("dateien/") + QString::fromUtf8(c.file));
        QString out;
        const QString key = CreateTaskFromFile(nullptr, path, A, KLTaskFileKeepInPlace, false, folder, &out);
        ASSERT_TRUE(KLIsGuidKeyText(key)) << c.file;
        EXPECT_EQ(out, key);
        EXPECT_EQ(str(taskText(key, QStringLiteral("text"))), c.subject);
        EXPECT_EQ(taskText(key, QStringLiteral("user_nr")), kUserS);
        EXPECT_EQ(taskText(key, QStringLiteral("project_nr")), A);
        // %1 stands twice because filename and title are both the full file name. The title keeps
        // the ".eml" that the subject of the task loses.
        EXPECT_EQ(documentsOf(key), QStringList{QStringLiteral("1|%1|%1|%2|A").arg(QString::fromUtf8(c.file), folder)});
    }
    // Without a project the task is in none.
    const QString loose = CreateTaskFromFile(nullptr, sourceFile(QStringLiteral("lose.txt")), QString(),
                                             KLTaskFileKeepInPlace, false, QString());
    EXPECT_EQ(taskText(loose, QStringLiteral("project_nr")), kNoneKey);
}

TEST_F(TaskFromMailDbTest, AMissingFileMakesNoTask)
{
    const int tasks = count(QStringLiteral("select count(*) from todo"));
    // Filled beforehand so that the check below proves the failed call empties it and does not
    // merely leave it alone.
    QString out = QStringLiteral("stale");
    const QString missing = files.path() + QStringLiteral("/fehlt.eml");
    // The dialog is asked for here, yet the call ends at the missing file: one message with the
    // full path, no task, no document.
    EXPECT_TRUE(CreateTaskFromFile(nullptr, missing, A, KLTaskFileKeepInPlace, true, QString(), &out).isEmpty());
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(notifier->texts(), QStringList{QStringLiteral("Datei \"%1\" nicht gefunden.").arg(missing)});
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo")), tasks);
    EXPECT_EQ(count(QStringLiteral("select count(*) from documents")), 0);
}

TEST_F(TaskFromMailDbTest, ACancelledTaskDialogCancelsTheNewTask)
{
    // Headless nobody answers the dialog: the new task is cancelled again.
    const QString fromMail = CreateTaskFromEmail(nullptr, mail(M, QStringLiteral("1"), QString()), QString(), A,
                                                 KLTaskFileKeepInPlace, true);
    EXPECT_EQ(fromMail, M) << "the key is returned all the same";
    EXPECT_TRUE(isCancelled(QStringLiteral("todo"), QStringLiteral("todo_nr"), M));

    QStringList shown;
    bool save = false;
    // Stands in for the task dialog. The returned value says whether the user saved, and because
    // save is captured by reference, changing it later changes the answer without setting the hook
    // again.
    KLShowTodoEditByNrHook().set([&](void *owner, const QString &key, int) {
        shown << key + (owner ? QStringLiteral(" (Formular)") : QString());
        return save;
    });
    // Any address will do as owner, since the hook receives an untyped pointer and only tests
    // whether it is set.
    int form = 0;
    const QString cancelled = CreateTaskFromFile(&form, sourceFile(QStringLiteral("a.txt")), A,
                                                 KLTaskFileKeepInPlace, true, QString());
    EXPECT_TRUE(isCancelled(QStringLiteral("todo"), QStringLiteral("todo_nr"), cancelled));
    save = true;
    const QString kept = CreateTaskFromFile(&form, sourceFile(QStringLiteral("b.txt")), A, KLTaskFileKeepInPlace,
                                            true, QString());
    EXPECT_FALSE(isCancelled(QStringLiteral("todo"), QStringLiteral("todo_nr"), kept));
    // The dialog ran once per file, after the key of the task was known, and the owner was handed
    // through both times.
    EXPECT_EQ(shown, (QStringList{cancelled + QStringLiteral(" (Formular)"), kept + QStringLiteral(" (Formular)")}));
    // Restored by the next drop, saved in the dialog.
    EXPECT_EQ(CreateTaskFromEmail(nullptr, mail(M, QStringLiteral("1"), QString()), QString(), A,
                                  KLTaskFileKeepInPlace, true),
              M);
    // The first call of this test left M cancelled. Dropping the same mail again restored it, and
    // since save is still true it stays live this time.
    EXPECT_FALSE(isCancelled(QStringLiteral("todo"), QStringLiteral("todo_nr"), M));
}

} // namespace
