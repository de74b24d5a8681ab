// Files and mails dropped onto a task list as new tasks, on every test
// server: the row's project over the list's, files copied into the central
// store under "Dokumente" with one queued dialog per task in drop order,
// mails with their content in the database under "E-Mails" and their
// importance as priority, the dialog of a single mail and its cancel, the
// project question, and the refusals. The task dialog is a recording
// stand-in in its hook.

#include "taskdrop.h"

#include "../documentrules/documentdrop_testkit.h"
#include "../../../model/documents_testkit.h"

#include "kl_testrights.h"
#include "kl_waituntil.h"
#include "klincludes.h"
#include "klfuncs_startup.h"
#include "taskenabling.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Creates the process's one QCoreApplication if none exists yet and returns whichever instance
// there is, so repeated calls from each SetUp get the same object. It is never deleted.
QCoreApplication *dropApplication()
{
    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so count, name
    // and array are static and not locals.
    static int argc = 1;
    static char name[] = "taskdrop_dbtest";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return QCoreApplication::instance() ? QCoreApplication::instance() : app;
}

const QString kOther = testKey(20);   // the list's master project
const QString kOtherClient = testKey(21);

// Fixture for dropping real files and mails: SetUp adds a second client and project, the two
// document folders and a recording dialog hook, drop() runs one drop to its end, and task() and
// documentOf() read back what the database holds.
class TaskDropDbTest : public DocumentDbTest {
protected:
    // what a task's deletion cancels with it
    TaskDropDbTest() { needLevelTables({u"times"_s, u"reminders"_s, u"notes"_s, u"history"_s}); }
    void SetUp() override
    {
        dropApplication();
        DocumentDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // as at program start: the rights cache
        if (!KLFuncsInitialized())
            KLFuncsInitialize();
        addClient(kOtherClient, u"Andere"_s);
        addProject(kOther, kOther, kOtherClient, u"Anderes"_s);
        exec(u"insert into documentfolders (documentfolder_nr, foldername) values (?, 'E-Mails')"_s,
             {QString::fromUtf16(KLDocumentFolderEmails)});
        exec(u"insert into documentfolders (documentfolder_nr, foldername) values (?, 'Dokumente')"_s,
             {QString::fromUtf16(KLDocumentFolderDocuments)});
        store = folder(u"zentral"_s);
        // Files dropped as documents are copied to this folder, which lets a test look for the
        // copy by path.
        config->DMSServerPath = store;
        KLGrantRightsForTest({KLRightTodoCreate, KLRightDeleteTask});
        previous = KLShowTodoEditByNrHook().get();
        // Stands in for the task dialog: it notes the task's key and returns the next scripted
        // answer. With no answer left it returns true, so a test has to script only its cancels.
        KLShowTodoEditByNrHook().set([this](void *, const QString &todo_nr, int flags) {
            dialogs << todo_nr;
            EXPECT_TRUE(flags & KLShowTodoEditTreatAsUnsaved);
            return answers.isEmpty() ? true : answers.takeFirst();
        });
        target.owner = nullptr;
        target.asker = &list;
        // Notes title and client as "title|client" and answers with pickedProject. An empty
        // pickedProject plays the user who closes the question without choosing.
        target.askProject = [this](TKLTaskDropProjectQuestion &q) {
            questions << q.title + u'|' + q.client_nr;
            q.project_nr = pickedProject;
            return !pickedProject.isEmpty();
        };
    }
    void TearDown() override
    {
        EXPECT_TRUE(KLTestWaitUntil([] { return !KLTaskDialogsPending(); }));
        KLShowTodoEditByNrHook().set(previous);
        KLSetProjecttimeAvailable(false);
        // GoogleTest runs TearDown even after SetUp returned early, so the rights cache may never
        // have been initialized.
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        DocumentDbTest::TearDown();
    }
    // Drops the data and waits until every queued dialog has run.
    TKLTaskDropResult drop(const QMimeData &data)
    {
        const TKLTaskDropResult r = KLAddDroppedTasks(KLDecodeDocumentDrop(data), target);
        // The created keys are known at once, but dialogs is filled only while this waits. A
        // timeout fails the test without ending it, and the result is still returned.
        EXPECT_TRUE(KLTestWaitUntil([] { return !KLTaskDialogsPending(); }));
        return r;
    }
    // Writes a mail file with a fixed date. Each header line in extra must bring its own CRLF,
    // because Subject follows it directly.
    QString eml(const QString &name, const QByteArray &subject, const QByteArray &extra = QByteArray())
    {
        return sourceFile(name, "From: a@example.org\r\nTo: b@example.org\r\nDate: Thu, 14 Mar 2024 09:30:00 +0100\r\n"
                                    + extra + "Subject: " + subject + "\r\n\r\nText\r\n");
    }
    // Reads one column of a task as text. The column name goes into the statement itself, as names
    // cannot be bound, so pass only literals; the key is bound.
    QString task(const QString &key, const QString &col)
    {
        return text(u"select %1 from todo where todo_nr = :k"_s.arg(col), {{"k", key}});
    }
    // type|folder|file name of the task's one live document
    QString documentOf(const QString &key)
    {
        // The folder's name takes two steps, first its number through the document's link to the
        // task, then the name for that number.
        const QString folderNr = text(u"select d.documentfolder_nr from documents d, documentprojects l where "
                                      "l.document_nr = d.document_nr and l.todo_nr = :k"_s,
                                      {{"k", key}});
        const QString folderName =
            text(u"select foldername from documentfolders where documentfolder_nr = :f"_s, {{"f", folderNr}});
        // Only the last part of the stored path is compared, so a copy in the central store reads
        // as "3|Dokumente|Brief.txt" wherever the store lies.
        return text(u"select d.type from documents d, documentprojects l where l.document_nr = d.document_nr and "
                    "l.todo_nr = :k"_s,
                    {{"k", key}})
               + u'|' + folderName + u'|'
               + QFileInfo(text(u"select d.filename from documents d, documentprojects l where l.document_nr = "
                                "d.document_nr and l.todo_nr = :k"_s,
                                {{"k", key}}))
                     .fileName();
    }

    QObject list;
    TKLTaskDropTarget target;
    TKLShowTodoEditByNr previous;
    QStringList dialogs;
    // Taken from the front, one for each dialog opened.
    QList<bool> answers;
    QStringList questions;
    QString pickedProject;
    QString store;
};

TEST_F(TaskDropDbTest, FilesOnARowBecomeTasksOfItsProjectWithOneDialogEachInDropOrder)
{
    const QString letter = sourceFile(u"eingang/Brief.txt"_s, "Brief");
    const QString plan = sourceFile(u"eingang/Plan.pdf"_s, "PDF");
    // The link's name has no ".pdf", so the expected "Plan.pdf" can come only from the file it
    // points to.
    const QString link = files.path() + u"/Plan-Verknüpfung"_s;
    ASSERT_TRUE(QFile::link(plan, link));
    // the list shows another project; the row dropped on is a task of kProject
    KLTaskDropPresets(target, kOtherClient, kOther, true, kClient, kProject);
    answers = {true, true};

    const TKLTaskDropResult r = drop(*droppedUris({letter, link}));
    // Fatal on purpose, as the loop below indexes both keys.
    ASSERT_EQ(r.created.size(), 2);
    EXPECT_EQ(dialogs, r.created) << "one dialog per task, in drop order";
    // The row already gives the project, so nobody is asked.
    EXPECT_TRUE(questions.isEmpty());
    const struct {
        const char *subject, *document;
    } expected[] = {{"Brief.txt", "3|Dokumente|Brief.txt"}, {"Plan.pdf", "3|Dokumente|Plan.pdf"}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(task(r.created[i], u"project_nr"_s), kProject);
        EXPECT_EQ(task(r.created[i], u"text"_s), QLatin1String(expected[i].subject)) << "a link stands for its target";
        EXPECT_EQ(documentOf(r.created[i]), QLatin1String(expected[i].document));
    }
    EXPECT_TRUE(QFileInfo::exists(store + u"/Brief.txt"_s)) << "copied into the central store";
    EXPECT_TRUE(QFileInfo::exists(letter)) << "copied, not moved";
}

TEST_F(TaskDropDbTest, MailsKeepTheirContentInTheDatabaseAndTakeTheirImportance)
{
    const QString normal = eml(u"post/normal.eml"_s, "Angebot");
    const QString high = eml(u"post/hoch.eml"_s, "Dringend", "Importance: High\r\n");
    const QString low = eml(u"post/niedrig.eml"_s, "Werbung", "X-Priority: 5 (Lowest)\r\n");
    target.project_nr = kProject;
    target.client_nr = kClient;
    // Switched on so that the missing dialogs below are due to the number of mails and not to the
    // setting.
    target.mailDialog = true;

    const TKLTaskDropResult r = drop(*droppedUris({normal, high, low}));
    ASSERT_EQ(r.created.size(), 3);
    EXPECT_TRUE(dialogs.isEmpty()) << "several mails open no dialog";
    const struct {
        const char *subject;
        // A more important mail gets a lower number: high gives 2, no importance header 3, and
        // X-Priority 5 gives 4.
        int priority;
        const char *file;
    } expected[] = {{"Angebot", 3, "normal.eml"}, {"Dringend", 2, "hoch.eml"}, {"Werbung", 4, "niedrig.eml"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].subject);
        EXPECT_EQ(task(r.created[i], u"text"_s), QLatin1String(expected[i].subject));
        EXPECT_EQ(task(r.created[i], u"priority"_s).toInt(), expected[i].priority);
        EXPECT_EQ(documentOf(r.created[i]), u"%1|E-Mails|%2"_s.arg(int(dtDatabaseReadOnly)).arg(
                                                 QLatin1String(expected[i].file)));
        // The creation date is the mail's own Date header. 09:30 at +0100 is 08:30 UTC, so the day
        // is the same in either zone.
        EXPECT_EQ(task(r.created[i], u"date_created"_s).left(10), u"2024-03-14"_s);
    }
    // The keys come in drop order, so the first one belongs to normal.eml, whose size is compared
    // below.
    const QString stored = text(u"select document_nr from documentprojects where todo_nr = :k"_s, {{"k", r.created[0]}});
    EXPECT_FALSE(storedContent(stored).isEmpty()) << "the content is in the database";
    EXPECT_EQ(column(stored, u"filesize"_s).toLongLong(), QFileInfo(normal).size());
}

TEST_F(TaskDropDbTest, ASingleMailOpensTheDialogWhenSetAndItsCancelDeletesTheTask)
{
    // a mail program's drag: one message with a long subject
    const QByteArray subject = "Rückfrage zum Angebot über die Dachsanierung im Altbau, Teil 2";
    // Keeps the subject longer than the 40 characters of the name part. It counts characters: the
    // two umlauts make it 64 bytes in UTF-8.
    ASSERT_EQ(QString::fromUtf8(subject).size(), 62);
    target.project_nr = kProject;
    for (const bool setting : {false, true}) {
        SCOPED_TRACE(setting);
        target.mailDialog = setting;
        dialogs.clear();
        // Set anew in each round, because the round without a dialog leaves its answer unused.
        answers = {false};
        const TKLTaskDropResult r =
            drop(*droppedMessage("From: a@example.org\r\nSubject: " + subject + "\r\n\r\nText\r\n"));
        ASSERT_EQ(r.created.size(), 1);
        EXPECT_EQ(task(r.created[0], u"priority"_s).toInt(), 3) << "a mail without importance is normal";
        EXPECT_TRUE(documentOf(r.created[0]).section(u'|', 2).startsWith(KLMailFileNamePart(QString::fromUtf8(subject))))
            << "the name part holds the first 40 characters";
        EXPECT_EQ(dialogs.size(), setting ? 1 : 0);
        // The row can still be read after the deletion, which shows as a value in storniert;
        // without a dialog the column stays null.
        EXPECT_EQ(task(r.created[0], u"storniert"_s) != u"<null>"_s, setting) << "cancelled dialog: task deleted";
    }
}

TEST_F(TaskDropDbTest, WithoutProjectTheProjectIsAskedAndNoAnswerMakesNothing)
{
    const QString letter = sourceFile(u"Brief.txt"_s, "Brief");
    const QString mail = eml(u"Termin.eml"_s, "Termin");
    struct Case {
        QString path, project, question;
        int tasks;
    };
    const Case cases[] = {
        {letter, QString(), u"Dokument hinzufügen|" + kClient, 0},
        {mail, QString(), u"E-Mail hinzufügen|" + kClient, 0},
        {letter, kOther, u"Dokument hinzufügen|" + kClient, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        questions.clear();
        pickedProject = c.project;
        KLTaskDropPresets(target, kClient, u"{11111111-1111-1111-1111-111111111111}"_s, false, QString(), QString());
        // Compared as a difference, since the table may already hold tasks, among them those of
        // earlier rounds.
        const int before = count(u"select count(*) from todo"_s);
        const TKLTaskDropResult r = drop(*droppedUris({c.path}));
        EXPECT_EQ(questions, QStringList{c.question});
        // Leaving the project question unanswered counts as a refusal too, not just as an empty
        // result.
        EXPECT_EQ(r.refused, c.tasks == 0);
        EXPECT_EQ(count(u"select count(*) from todo"_s) - before, c.tasks);
        if (c.tasks)
            EXPECT_EQ(task(r.created[0], u"project_nr"_s), kOther);
    }
    // The flag picks the wording, true for documents and false for mails. The local name hides the
    // fixture's files here.
    const TKLTaskDropProjectQuestion files = KLTaskDropProjectQuestion(true, kClient);
    EXPECT_EQ(files.text, u"Bitte wählen Sie ein Projekt dem Sie das Dokument als Aufgabe hinzufügen möchten."_s);
    EXPECT_EQ(KLTaskDropProjectQuestion(false, kClient).text,
              u"Bitte wählen Sie ein Projekt dem Sie die E-Mail als Aufgabe hinzufügen möchten."_s);
}

TEST_F(TaskDropDbTest, NoRightAReadOnlyListOrAGonePathMakeNothing)
{
    const QString letter = sourceFile(u"Brief.txt"_s, "Brief");
    const QString gone = files.path() + u"/weg.txt"_s;
    // With a project set, the project question cannot be what stops the drop.
    target.project_nr = kProject;
    struct Case {
        const char *what;
        bool right, readOnly;
        QString path;
        // Only the path that no longer exists is reported to the user; the other two refusals are
        // silent.
        bool message;
    };
    const Case cases[] = {
        {"no right", false, false, letter, false},
        {"read-only", true, true, letter, false},
        {"gone", true, false, gone, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The first round leaves just the view right, so the later ones must grant creating again
        // to reach their own reason for refusing.
        if (c.right)
            KLGrantRightsForTest({KLRightTodoCreate, KLRightDeleteTask});
        else
            KLGrantRightsForTest({KLRightTodoView});
        target.readOnly = c.readOnly;
        notifier->messages.clear();
        const TKLTaskDropResult r = drop(*droppedUris({c.path}));
        EXPECT_TRUE(r.created.isEmpty());
        // kTask is left out of the count because it is in kProject before the drop.
        EXPECT_EQ(count(u"select count(*) from todo where project_nr = :p and todo_nr <> :t"_s,
                        {{"p", kProject}, {"t", kTask}}),
                  0);
        ASSERT_EQ(notifier->messages.size(), c.message ? 1u : 0u);
        if (c.message)
            EXPECT_TRUE(notifier->messages[0].text.contains(gone));
    }
    // dialogs is not cleared between the rounds, so this covers all three.
    EXPECT_TRUE(dialogs.isEmpty());
}

} // namespace
} // namespace kl::test
