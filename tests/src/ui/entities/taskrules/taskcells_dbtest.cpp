// The statements behind the task list's cells on every test server: the
// notes and attachments hints (the latest 20 live rows, newest first), the
// preview text, the subject and package name edited in place, a done task
// opened again (state 0, no done date, the worker told and the task
// announced), and the mail among a task's attachments that the e-mail
// preview shows; unusable keys reach no statement.

#include "taskwrites_dbfixture.h"

#include "kl_sysutils.h"
#include "taskcells.h"
#include "taskmsgpreview.h"

namespace kl::test {
namespace {

// Puts notes, documents and column values around one task, calls the cell functions and compares
// the text they return or the row read back afterwards. The reading functions take main as their
// last argument, while the edits take only keys and values, so taskColumn, taskDate and countOf
// check what they stored. The helpers here fix the task to T and leave number, hour and text to
// the test. That number also names the record: the document added as 42 is found again as
// testKey(42).
class TaskCellsDb : public TaskWritesDbTest {
protected:
    void noteAt(int n, int hour, const QString &subject, bool cancelled = false)
    {
        // The qualified name is needed: this function hides the base's noteAt, so an unqualified
        // call with five arguments would not compile.
        TaskWritesDbTest::noteAt(T, n, hour, subject, cancelled);
    }
    void documentAt(int n, int hour, const QString &title, const QString &filename, bool linkCancelled = false)
    {
        TaskWritesDbTest::documentAt(T, n, hour, title, filename, linkCancelled);
    }
    static QString testKey(int n) { return writesKey(n); }

    const QString T = kTdAngebot;
};

TEST_F(TaskCellsDb, TheNotesHintListsTheLiveNotesNewestFirstWithTheirCreator)
{
    noteAt(30, 8, QStringLiteral("Anruf beim Kunden"));
    noteAt(31, 11, QString(70, u'x'));
    // At 12:00 this would be the newest note, so a missing filter on cancelled rows would show in
    // the first line of the hint.
    noteAt(32, 12, QStringLiteral("storniert"), true);
    // The second argument drops the creator when true. Of the 70 letters 57 stay and the three
    // dots bring the text to 60 characters.
    const QString hint = KLTodoNotesHint(T, false, main);
    EXPECT_EQ(hint, QStringLiteral("09.03.2026 11:00: ") + QString(57, u'x') + QStringLiteral("... [Bert Brandt]\r\n"
                                                                                                   "09.03.2026 08:00: Anruf beim Kunden [Bert Brandt]"));
    EXPECT_EQ(KLTodoNotesHint(T, true, main),
              QStringLiteral("09.03.2026 11:00: ") + QString(57, u'x')
                  + QStringLiteral("...\r\n09.03.2026 08:00: Anruf beim Kunden"));
}

TEST_F(TaskCellsDb, TheNotesHintReadsAtMostTwentyNotes)
{
    // With i below 22, i % 24 is i itself, so the notes all have different hours and the order has
    // no ties.
    for (int i = 0; i < 22; ++i)
        noteAt(100 + i, i % 24, QStringLiteral("Notiz %1").arg(i));
    // A line break after the last note would give 21 parts here, so the count also pins that none
    // follows.
    EXPECT_EQ(KLTodoNotesHint(T, true, main).split(QStringLiteral("\r\n")).size(), 20);
}

TEST_F(TaskCellsDb, TheAttachmentsHintListsTheLiveLinksAndFindsTheMailAmongThem)
{
    documentAt(40, 8, QStringLiteral("Plan"), QStringLiteral("plan.pdf"));
    // The upper-case ending must still count as a mail, so the comparison of endings ignores case.
    documentAt(42, 9, QStringLiteral("Anfrage"), QStringLiteral("Anfrage.MSG"));
    // Newest of the three and a mail by its ending: only its cancelled link keeps it out of the
    // hint and lets number 42 win.
    documentAt(44, 10, QStringLiteral("Alt"), QStringLiteral("alt.eml"), true);
    EXPECT_EQ(KLTodoAttachmentsHint(T, main),
              QStringLiteral("09.03.2026 09:00: Anfrage\r\n09.03.2026 08:00: Plan"));
    EXPECT_EQ(KLTodoEmailDocument_nr(T, main), testKey(42));
    // Filled beforehand to show that a hit overwrites the variable and that a refusal further down
    // empties it.
    QString found = QStringLiteral("stale");
    EXPECT_TRUE(CheckEmailPreview(T, true, 2, found, main));
    EXPECT_EQ(found, testKey(42));
    EXPECT_FALSE(CheckEmailPreview(T, false, 2, found, main));
    EXPECT_TRUE(found.isEmpty());
    // The mail is still attached to T, yet a count of 0 is enough to refuse.
    EXPECT_FALSE(CheckEmailPreview(T, true, 0, found, main));
}

TEST_F(TaskCellsDb, AnEmlAttachmentIsAMailTooAndAnUnusableKeyFindsNothing)
{
    documentAt(44, 10, QStringLiteral("Rückfrage"), QStringLiteral("rueckfrage.eml"));
    EXPECT_EQ(KLTodoEmailDocument_nr(T, main), testKey(44));
    // A mail exists at this point, so the empty answer comes from the key and not from an empty
    // table.
    EXPECT_TRUE(KLTodoEmailDocument_nr(QStringLiteral("x' or 1=1 --"), main).isEmpty());
    EXPECT_TRUE(KLTodoNotesHint(QStringLiteral("x' or 1=1 --"), false, main).isEmpty());
    EXPECT_TRUE(KLTodoAttachmentsHint(QString(), main).isEmpty());
}

TEST_F(TaskCellsDb, ThePreviewReadsTheTasksLongText)
{
    // The long text lives in the column comment; the column text holds the subject, as the next
    // test reads it back.
    exec(QStringLiteral("update todo set comment = ? where todo_nr = ?"), {QStringLiteral("Ziegel bestellen"), T});
    EXPECT_EQ(KLTodoPreviewComment(T, main), QStringLiteral("Ziegel bestellen"));
    EXPECT_TRUE(KLTodoPreviewComment(QStringLiteral("kein Schlüssel"), main).isEmpty());
}

TEST_F(TaskCellsDb, TheSubjectAndAPackageNameEditedInPlaceAreWrittenWithAChangeStamp)
{
    // Set back to 2025 so that an edit which leaves the stamp alone fails the comparison with 1
    // January 2026 below.
    exec(QStringLiteral("update todo set lastchange = ? where todo_nr = ?"), {localAt(2025, 1, 1), T});
    EXPECT_TRUE(KLTodoSetSubject(T, QStringLiteral("Dach \"neu\" decken")));
    EXPECT_EQ(taskColumn(T, QStringLiteral("text")), QStringLiteral("Dach \"neu\" decken"));
    EXPECT_GT(taskDate(T, QStringLiteral("lastchange")).days(), EncodeDate(2026, 1, 1).days());
    const QString G = testKey(60);
    exec(QStringLiteral("insert into todogroups (todogroup_nr, groupname) values (?, 'Rohbau')"), {G});
    // The apostrophe must arrive in the table unchanged, just as the double quotes in the subject
    // do.
    EXPECT_TRUE(KLTodoRenameTodogroup(G, QStringLiteral("Rohbau O'Neil")));
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from todogroups where groupname = :g"),
                      {{QStringLiteral("g"), QStringLiteral("Rohbau O'Neil")}}),
              1);
    // A well-formed key without a row and a malformed key both report false, so true means that a
    // row was really changed.
    EXPECT_FALSE(KLTodoRenameTodogroup(testKey(61), QStringLiteral("fehlt")));
    EXPECT_FALSE(KLTodoSetSubject(QStringLiteral("x"), QStringLiteral("y")));
}

TEST_F(TaskCellsDb, ADoneTaskOpenedAgainHasStateZeroNoDoneDateAndIsAnnounced)
{
    KLSetInternalMessagingActive(true);
    // Both columns start with values a reopened task may not have, so the checks below see two
    // real changes.
    exec(QStringLiteral("update todo set taskstate = 6, donedate = ? where todo_nr = ?"), {localAt(2026, 3, 8), T});
    EXPECT_TRUE(KLTodoReopen(T, kTdBert, QStringLiteral("TqvKLTreeTodo")));
    EXPECT_EQ(taskColumn(T, QStringLiteral("taskstate")), QStringLiteral("0"));
    EXPECT_EQ(taskColumn(T, QStringLiteral("donedate")), QStringLiteral("<null>"));
    EXPECT_EQ(messages(), QStringLiteral("7>%1").arg(kTdBert.toUpper()));
    // Comparing with a whole list also proves that exactly one announcement went out; the name
    // given as third argument follows the slash.
    EXPECT_EQ(broadcasts, QStringList{told(klitTodo, klicsUpdateAndKeepSelection, T) + QStringLiteral("/TqvKLTreeTodo")});
    EXPECT_FALSE(KLTodoReopen(testKey(99), kTdBert, QString())) << "no such task";
}

} // namespace
} // namespace kl::test
