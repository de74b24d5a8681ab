// The statements and header values of the single prints on every server
// (the database of taskprint_dbfixture.h): the task statement gives the one
// task with its client, project, main project, project type, category and
// the names of creator and worker; a cancelled task, one whose category row
// is missing and a key of no task give no row; the key is bound, so a key
// with quotes reads nothing and breaks nothing; the header values name the
// client with its number, the project with its main project, the worker and
// the task, and the file name joins them; the note statement gives the note
// with its client and creator.

#include "taskprint_dbfixture.h"

#include "taskprintsql.h"

#include "guidkeys.h"
#include "kl_qstringprint.h"

namespace kl::test::taskprintsqldb {
namespace {

// Adds two short helpers to the shared print database, so that each test opens a statement the
// same way, by one key, and reads its fields by name.
class TaskPrintSqlDb : public TaskPrintDbTest {
protected:
    // Binds the key under the parameter name that the print statements use as their placeholder.
    // The caller owns the returned query, which has to outlive the field reads made through it.
    std::unique_ptr<TKLADQuery> openPrint(const QString &sql, const QString &key)
    {
        return KLDBOpenSQLParams(sql, {{QString::fromUtf16(KLPrintKeyParameter), key}}, false, main);
    }
    static QString text(TKLADQuery &q, const char *field) { return KLFieldText(q, QLatin1String(field)); }
};

TEST_F(TaskPrintSqlDb, TheTaskStatementGivesTheTaskWithItsJoinedNamesAndValues)
{
    const auto q = openPrint(KLTodoPrintSQL(), kTpAngebot);
    // An ASSERT, since the field checks below need a current row to read from.
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(KLFieldInt(*q, QStringLiteral("todonumber")), 42);
    EXPECT_EQ(text(*q, "text"), QStringLiteral("Angebot schreiben"));
    EXPECT_EQ(text(*q, "clientname"), QStringLiteral("Bau & Co"));
    EXPECT_EQ(text(*q, "projectname"), QStringLiteral("Alpha Teil"));
    // The fixture files "Alpha Teil" under "Alpha", so the project name comes from the task's own
    // project and the main project name from its parent, whose key is checked below.
    EXPECT_EQ(text(*q, "mainprojectname"), QStringLiteral("Alpha"));
    EXPECT_EQ(KLFieldInt(*q, QStringLiteral("icon")), 7);
    EXPECT_TRUE(KLSameKey(text(*q, "myparent_project_nr"), kTpAlpha));
    EXPECT_EQ(text(*q, "categoryname"), QStringLiteral("Eingang"));
    EXPECT_EQ(KLFieldInt(*q, QStringLiteral("categorycolor")), 5426431);
    // Creator and worker are two separate joins to the users table, and the different names show
    // that they are not mixed up. Trimming ignores blanks at the ends of the joined name. The
    // worker appears as "Bert Brandt", not by his nickname.
    EXPECT_EQ(text(*q, "creatorname").trimmed(), QStringLiteral("Anna Albers"));
    EXPECT_EQ(text(*q, "username").trimmed(), QStringLiteral("Bert Brandt"));
    EXPECT_EQ(KLFieldInt(*q, QStringLiteral("priority")), 2);
    EXPECT_EQ(KLFieldInt(*q, QStringLiteral("minutesestimated")), 90);
    EXPECT_EQ(KLFieldInt(*q, QStringLiteral("minutesneeded")), 45);
    EXPECT_EQ(KLFieldInt(*q, QStringLiteral("progress")), 60);
    EXPECT_EQ(text(*q, "comment"), kTpAngebotRtf);
    EXPECT_EQ(q->FieldByName(QStringLiteral("tobedonefrom")).AsDateTime().toQDateTime(), localAt(2026, 3, 2));
    // Moving on must reach the end: the joins may not multiply the task's row.
    q->Next();
    EXPECT_TRUE(q->Eof()) << "one row";
}

TEST_F(TaskPrintSqlDb, ATaskWithoutDatesGivesItsRowWithTheDatesEmpty)
{
    const auto q = openPrint(KLTodoPrintSQL(), kTpOhneTermine);
    ASSERT_FALSE(q->Eof());
    // "< keine >" is the name of a real category row, so this task has a match to join. That sets
    // it apart from the task whose category row is missing, which gives no row at all.
    EXPECT_EQ(text(*q, "categoryname"), QStringLiteral("< keine >"));
    // The fixture's insert leaves these columns out. They are asked for null directly, since an
    // empty text or a zero date would be something else.
    for (const char *field : {"tobedonefrom", "tobedonetill", "donedate", "comment"})
        EXPECT_TRUE(q->FieldByName(QLatin1String(field)).IsNull()) << field;
}

TEST_F(TaskPrintSqlDb, CancelledTasksTasksWithoutTheirCategoryAndOtherKeysGiveNoRow)
{
    const struct {
        QString key;
        const char *what;
    } cases[] = {
        {kTpVerworfen, "cancelled"},
        {kTpOhneKategorie, "category row missing"},
        {kTpNote, "a note's key"},
        {QStringLiteral("{9A000000-0000-4000-8000-000000000099}"), "no such task"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(openPrint(KLTodoPrintSQL(), c.key)->Eof()) << c.what;
}

TEST_F(TaskPrintSqlDb, TheKeyIsBoundSoQuotesInItReadNothing)
{
    for (const QString &sql : {KLTodoPrintSQL(), KLNotePrintSQL(), KLTodoPrintOwnerSQL(), KLTodoPrintClientSQL()}) {
        EXPECT_TRUE(sql.contains(QStringLiteral(":print_key"))) << sql.toStdString();
        EXPECT_FALSE(sql.contains(QStringLiteral("%s"))) << sql.toStdString();
        // Pasted into the statement, the quotes would end the literal and '1'='1' would be true
        // for every row. As a bound value the whole text is just one key that matches nothing.
        EXPECT_TRUE(openPrint(sql, QStringLiteral("x' or '1'='1"))->Eof()) << sql.toStdString();
    }
    EXPECT_FALSE(KLReadTodoPrintHeader(QStringLiteral("x' or '1'='1"), true).found);
    EXPECT_FALSE(KLReadNotePrintHeader(QStringLiteral("x' or '1'='1")).found);
}

TEST_F(TaskPrintSqlDb, TheTaskHeaderNamesClientProjectWorkerAndTaskAndTheFileNameJoinsThem)
{
    // The second argument decides whether the header carries a QR text: with false it stays empty,
    // with true it is the task's key, as the last check shows.
    const TKLTodoPrintHeader h = KLReadTodoPrintHeader(kTpAngebot, false);
    ASSERT_TRUE(h.found);
    EXPECT_TRUE(KLSameKey(h.project_nr, kTpAlphaTeil));
    EXPECT_TRUE(KLSameKey(h.user_nr, kTpBert));
    EXPECT_TRUE(KLSameKey(h.client_nr, kTpClient));
    EXPECT_TRUE(h.clientText.contains(QStringLiteral("Bau & Co"))) << h.clientText.toStdString();
    EXPECT_TRUE(h.clientText.contains(QStringLiteral("4711"))) << h.clientText.toStdString();
    EXPECT_TRUE(h.projectText.contains(QStringLiteral("Alpha Teil"))) << h.projectText.toStdString();
    EXPECT_TRUE(h.projectText.startsWith(QStringLiteral("Alpha"))) << h.projectText.toStdString();
    // The file name puts client and project side by side, so a client inside the project text
    // would appear there twice.
    EXPECT_FALSE(h.projectText.contains(QStringLiteral("Bau & Co"))) << "the client is a part of its own";
    // Either the last name or the nickname will do, so the test does not depend on which form of
    // the name is displayed.
    EXPECT_TRUE(h.userText.contains(QStringLiteral("Brandt")) || h.userText.contains(QStringLiteral("Bertie")))
        << h.userText.toStdString();
    // The caption is the task number in square brackets, followed by the task's text.
    EXPECT_EQ(h.caption, QStringLiteral("[42] Angebot schreiben"));
    EXPECT_TRUE(h.qrText.isEmpty());
    // Four parts joined by underscores: client, project, worker and caption. The expected value is
    // built from the header's own texts, so it follows their display form.
    EXPECT_EQ(KLTodoPrintFileName(h),
              h.clientText + u'_' + h.projectText + u'_' + h.userText + QStringLiteral("_[42] Angebot schreiben"));

    EXPECT_EQ(KLReadTodoPrintHeader(kTpAngebot, true).qrText, kTpAngebot);
}

TEST_F(TaskPrintSqlDb, AnEmptyKeyOrAKeyOfNoTaskReadsNoHeader)
{
    // kTpNone is the key of a category, not of a task, so it is well formed and still finds
    // nothing.
    for (const QString &key : {QString(), kTpNone, QStringLiteral("{9A000000-0000-4000-8000-000000000099}")}) {
        const TKLTodoPrintHeader h = KLReadTodoPrintHeader(key, true);
        EXPECT_FALSE(h.found) << key.toStdString();
        EXPECT_TRUE(h.caption.isEmpty()) << key.toStdString();
        // A header that was not found gives an empty file name, not a row of bare underscores.
        EXPECT_TRUE(KLTodoPrintFileName(h).isEmpty()) << key.toStdString();
    }
}

TEST_F(TaskPrintSqlDb, TheNoteStatementAndHeaderGiveTheNoteWithItsClientAndCreator)
{
    const auto q = openPrint(KLNotePrintSQL(), kTpNote);
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(text(*q, "subject"), QStringLiteral("Telefonat mit Herrn Weiß"));
    EXPECT_EQ(text(*q, "contactname"), QStringLiteral("Herr Weiß"));
    // The rich text arrives with its control words and escapes unchanged; the statement does not
    // turn it into plain text.
    EXPECT_EQ(text(*q, "text"), kTpNoteRtf);
    EXPECT_EQ(text(*q, "clientname"), QStringLiteral("Bau & Co"));
    EXPECT_EQ(text(*q, "creatorname").trimmed(), QStringLiteral("Anna Albers"));

    const TKLNotePrintHeader h = KLReadNotePrintHeader(kTpNote);
    ASSERT_TRUE(h.found);
    EXPECT_TRUE(KLSameKey(h.client_nr, kTpClient));
    EXPECT_TRUE(KLSameKey(h.creator_nr, kTpAnna));
    EXPECT_EQ(h.contactname, QStringLiteral("Herr Weiß"));
    EXPECT_TRUE(h.clientText.contains(QStringLiteral("4711"))) << h.clientText.toStdString();
    EXPECT_TRUE(h.userText.contains(QStringLiteral("Albers"))) << h.userText.toStdString();
    // The name ends in an underscore with nothing after it: neither the subject nor the contact
    // becomes part of a note's file name.
    EXPECT_EQ(KLNotePrintFileName(h), h.clientText + u'_' + h.userText + u'_');

    EXPECT_FALSE(KLReadNotePrintHeader(QString()).found);
    // The key belongs to an existing row, but of another table; the note header looks among the
    // notes alone.
    EXPECT_FALSE(KLReadNotePrintHeader(kTpAngebot).found) << "a task's key";
}

} // namespace
} // namespace kl::test::taskprintsqldb
