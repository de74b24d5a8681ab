// The statements behind the task list's cells on every test server: the
// notes and attachments hints (the latest 20 live rows, newest first), the
// preview text, the subject and package name edited in place, a done task
// opened again (state 0, no done date, the worker told and the task
// announced), and the mail among a task's attachments that the e-mail
// preview shows; unusable keys reach no statement.

#include "../../../model/tasks_testkit.h"

#include "kl_sysutils.h"
#include "klmessaging.h"
#include "taskcells.h"
#include "taskmsgpreview.h"

namespace kl::test {
namespace {

class TaskCellsDb : public TasksDbTest {
protected:
    void SetUp() override
    {
        TasksDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TaskRow row;
        row.subject = QStringLiteral("Dach decken");
        addTaskRow(T, row);
    }

    // A note on the task created at the given hour of 09.03.2025.
    void noteAt(int n, int hour, const QString &subject, bool cancelled = false)
    {
        exec(QStringLiteral("insert into notes (note_nr, client_nr, project_nr, todo_nr, subject, creator_nr, "
                            "date_created, storniert, lastchange) values (?, ?, ?, ?, ?, ?, ?, %1, :utcnow)")
                 .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {testKey(n), kNoneKey, kNoneKey, T, subject, U2, EncodeDateTime(2025, 3, 9, hour, 0, 0).toQDateTime()});
    }
    // A document with a live link to the task.
    void documentAt(int n, int hour, const QString &title, const QString &filename, bool linkCancelled = false)
    {
        exec(QStringLiteral("insert into documents (document_nr, documentnumber, title, filename, type, state, "
                            "documentfolder_nr, creator_nr, date_created, lastchange) values "
                            "(?, 1, ?, ?, 0, 1, ?, ?, ?, :utcnow)"),
             {testKey(n), title, filename, kNoneKey, kUserS, EncodeDateTime(2025, 3, 9, hour, 0, 0).toQDateTime()});
        exec(QStringLiteral("insert into documentprojects (documentproject_nr, document_nr, client_nr, "
                            "parent_project_nr, project_nr, todo_nr, creator_nr, date_created, storniert, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, %1, :utcnow)")
                 .arg(linkCancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {testKey(n + 1), testKey(n), kClient, A, A, T, kUserS,
              EncodeDateTime(2025, 3, 9, hour, 0, 0).toQDateTime()});
    }

    const QString T = testKey(20);
};

TEST_F(TaskCellsDb, TheNotesHintListsTheLiveNotesNewestFirstWithTheirCreator)
{
    noteAt(30, 8, QStringLiteral("Anruf beim Kunden"));
    noteAt(31, 11, QString(70, u'x'));
    noteAt(32, 12, QStringLiteral("storniert"), true);
    const QString hint = KLTodoNotesHint(T, false, main);
    EXPECT_EQ(hint, QStringLiteral("09.03.2025 11:00: ") + QString(57, u'x') + QStringLiteral("... [Vera Vogt]\r\n"
                                                                                                   "09.03.2025 08:00: Anruf beim Kunden [Vera Vogt]"));
    EXPECT_EQ(KLTodoNotesHint(T, true, main),
              QStringLiteral("09.03.2025 11:00: ") + QString(57, u'x')
                  + QStringLiteral("...\r\n09.03.2025 08:00: Anruf beim Kunden"));
}

TEST_F(TaskCellsDb, TheNotesHintReadsAtMostTwentyNotes)
{
    for (int i = 0; i < 22; ++i)
        noteAt(100 + i, i % 24, QStringLiteral("Notiz %1").arg(i));
    EXPECT_EQ(KLTodoNotesHint(T, true, main).split(QStringLiteral("\r\n")).size(), 20);
}

TEST_F(TaskCellsDb, TheAttachmentsHintListsTheLiveLinksAndFindsTheMailAmongThem)
{
    documentAt(40, 8, QStringLiteral("Plan"), QStringLiteral("plan.pdf"));
    documentAt(42, 9, QStringLiteral("Anfrage"), QStringLiteral("Anfrage.MSG"));
    documentAt(44, 10, QStringLiteral("Alt"), QStringLiteral("alt.eml"), true);
    EXPECT_EQ(KLTodoAttachmentsHint(T, main),
              QStringLiteral("09.03.2025 09:00: Anfrage\r\n09.03.2025 08:00: Plan"));
    EXPECT_EQ(KLTodoEmailDocument_nr(T, main), testKey(42));
    QString found = QStringLiteral("stale");
    EXPECT_TRUE(CheckEmailPreview(T, true, 2, found, main));
    EXPECT_EQ(found, testKey(42));
    EXPECT_FALSE(CheckEmailPreview(T, false, 2, found, main));
    EXPECT_TRUE(found.isEmpty());
    EXPECT_FALSE(CheckEmailPreview(T, true, 0, found, main));
}

TEST_F(TaskCellsDb, AnEmlAttachmentIsAMailTooAndAnUnusableKeyFindsNothing)
{
    documentAt(44, 10, QStringLiteral("Rückfrage"), QStringLiteral("rueckfrage.eml"));
    EXPECT_EQ(KLTodoEmailDocument_nr(T, main), testKey(44));
    EXPECT_TRUE(KLTodoEmailDocument_nr(QStringLiteral("x' or 1=1 --"), main).isEmpty());
    EXPECT_TRUE(KLTodoNotesHint(QStringLiteral("x' or 1=1 --"), false, main).isEmpty());
    EXPECT_TRUE(KLTodoAttachmentsHint(QString(), main).isEmpty());
}

TEST_F(TaskCellsDb, ThePreviewReadsTheTasksLongText)
{
    exec(QStringLiteral("update todo set comment = ? where todo_nr = ?"), {QStringLiteral("Ziegel bestellen"), T});
    EXPECT_EQ(KLTodoPreviewComment(T, main), QStringLiteral("Ziegel bestellen"));
    EXPECT_TRUE(KLTodoPreviewComment(QStringLiteral("kein Schlüssel"), main).isEmpty());
}

TEST_F(TaskCellsDb, TheSubjectAndAPackageNameEditedInPlaceAreWrittenWithAChangeStamp)
{
    exec(QStringLiteral("update todo set lastchange = ? where todo_nr = ?"),
         {EncodeDate(2025, 1, 1).toQDateTime(), T});
    EXPECT_TRUE(KLTodoSetSubject(T, QStringLiteral("Dach \"neu\" decken")));
    EXPECT_EQ(taskText(T, QStringLiteral("text")), QStringLiteral("Dach \"neu\" decken"));
    EXPECT_NE(taskTime(T, QStringLiteral("lastchange")), EncodeDate(2025, 1, 1).toQDateTime());
    const QString G = testKey(60);
    exec(QStringLiteral("insert into todogroups (todogroup_nr, groupname) values (?, 'Rohbau')"), {G});
    EXPECT_TRUE(KLTodoRenameTodogroup(G, QStringLiteral("Rohbau O'Neil")));
    EXPECT_EQ(text(QStringLiteral("select groupname from todogroups where todogroup_nr = :k"), {{"k", G}}),
              QStringLiteral("Rohbau O'Neil"));
    EXPECT_FALSE(KLTodoRenameTodogroup(testKey(61), QStringLiteral("fehlt")));
    EXPECT_FALSE(KLTodoSetSubject(QStringLiteral("x"), QStringLiteral("y")));
}

TEST_F(TaskCellsDb, ADoneTaskOpenedAgainHasStateZeroNoDoneDateAndIsAnnounced)
{
    KLSetInternalMessagingActive(true);
    exec(QStringLiteral("update todo set taskstate = 6, donedate = ? where todo_nr = ?"),
         {EncodeDate(2025, 3, 8).toQDateTime(), T});
    EXPECT_TRUE(KLTodoReopen(T, U1, QStringLiteral("TqvKLTreeTodo")));
    EXPECT_EQ(taskNumber(T, QStringLiteral("taskstate")), 0);
    EXPECT_EQ(taskText(T, QStringLiteral("donedate")), QStringLiteral("<null>"));
    EXPECT_EQ(messages(), QStringLiteral("7>%1").arg(U1).toStdString());
    EXPECT_EQ(broadcasts, QStringList{told(klitTodo, klicsUpdateAndKeepSelection, T) + QStringLiteral("/TqvKLTreeTodo")});
    EXPECT_FALSE(KLTodoReopen(testKey(99), U1, QString())) << "no such task";
}

} // namespace
} // namespace kl::test
