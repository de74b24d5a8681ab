// The task dialog's statements on every test server: the e-mail document of
// a task (its first live link, kept only for a ".msg" file in any case), the
// category and task-package boxes, and the write of a new task package with
// its bound name, new key and the UTC time of the change.

#include "../taskrules/taskwrites_dbfixture.h"

#include "guidkeys.h"
#include "kl_qstringprint.h"
#include "kl_statementlogmarks.h"
#include "taskeditform.h"
#include "taskeditpages.h"

namespace kl::test {
namespace {

// Adds to the write fixture what these tests share: reading results back through the connection
// main, and cancelling a document. Results come back with their keys in upper case, so a test must
// raise its own writesKey() values with toUpper() before it compares.
class TaskEditPagesDb : public TaskWritesDbTest {
protected:
    // The count defaults to 1 because a task with 0 attachments gets no document at all, whatever
    // links it has; a test passes 0 only to show that.
    QString emailDocumentOf(const QString &todo_nr, int attachmentcount = 1)
    {
        return KLTodoEmailDocument(todo_nr, attachmentcount, main).toUpper();
    }
    // The list's rows as "name|key" in order, only those of the keys given.
    QStringList rows(const TKLTodoStatement &st, const QStringList &ours)
    {
        const StatementLogSection section("fixture");
        QStringList out;
        auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        // Relies on the statement giving the key as field 0 and the name as field 1. Rows with
        // other keys are skipped, so data already in the tables cannot disturb a test. The
        // statement's own order is kept, so comparing with a list also checks the sorting. The
        // keys in ours must be upper case, or contains() finds none of them.
        for (q->First(); !q->Eof(); q->Next()) {
            const QString key = q->Fields(0).AsString().toUpper();
            if (ours.contains(key))
                out << q->Fields(1).AsString() + u'|' + key;
        }
        return out;
    }
    // Marks the document itself as cancelled and leaves its link to the task live. The row must
    // already be there, as an update of a missing row changes nothing.
    void cancelDocument(int n)
    {
        exec(QStringLiteral("update documents set storniert = :now where document_nr = ?"), {writesKey(n)});
    }
};

TEST_F(TaskEditPagesDb, TheFirstLiveLinkIsTheEmailDocumentWhenItIsAMsgFile)
{
    // One row of the table test: arrange fills the emptied tables, and name goes into the trace so
    // that a failure tells which case it was.
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString expected;   // the document key, empty for none
    };
    const QString mail = writesKey(10).toUpper();
    const Case cases[] = {
        {"a stored e-mail", [this] { documentAt(kTdAngebot, 10, 8, QStringLiteral("Anfrage"), QStringLiteral("Anfrage.msg")); },
         mail},
        {"the extension in capitals",
         [this] { documentAt(kTdAngebot, 10, 8, QStringLiteral("Anfrage"), QStringLiteral("ANFRAGE.MSG")); }, mail},
        {"a PDF", [this] { documentAt(kTdAngebot, 10, 8, QStringLiteral("Plan"), QStringLiteral("Plan.pdf")); }, QString()},
        {"\".msg\" not at the end",
         [this] { documentAt(kTdAngebot, 10, 8, QStringLiteral("Notiz"), QStringLiteral("alt.msg.txt")); }, QString()},
        {"the first link a PDF, the e-mail second",
         [this] {
             // The PDF's 7 puts it before the e-mail's 8. The lookup judges only this first link
             // and does not search on for a .msg file, so the answer is empty although an e-mail
             // is linked.
             documentAt(kTdAngebot, 20, 7, QStringLiteral("Plan"), QStringLiteral("Plan.pdf"));
             documentAt(kTdAngebot, 10, 8, QStringLiteral("Anfrage"), QStringLiteral("Anfrage.msg"));
         },
         QString()},
        {"a cancelled PDF link before the e-mail",
         [this] {
             // The same two links as in the case above, but the PDF's is cancelled by the last
             // argument. Cancelled links drop out before the first one is chosen, so the e-mail
             // moves up and is found.
             documentAt(kTdAngebot, 20, 7, QStringLiteral("Plan"), QStringLiteral("Plan.pdf"), true);
             documentAt(kTdAngebot, 10, 8, QStringLiteral("Anfrage"), QStringLiteral("Anfrage.msg"));
         },
         mail},
        {"the e-mail's link cancelled",
         [this] { documentAt(kTdAngebot, 10, 8, QStringLiteral("Anfrage"), QStringLiteral("Anfrage.msg"), true); },
         QString()},
        {"the e-mail document cancelled",
         [this] {
             // Here the link stays live and only the document is cancelled. The empty answer shows
             // that both have to be live.
             documentAt(kTdAngebot, 10, 8, QStringLiteral("Anfrage"), QStringLiteral("Anfrage.msg"));
             cancelDocument(10);
         },
         QString()},
        {"an e-mail of another task",
         [this] { documentAt(kTdFuerBert, 10, 8, QStringLiteral("Anfrage"), QStringLiteral("Anfrage.msg")); }, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must see only its own rows; otherwise the e-mail of the first case would still
        // be linked in the PDF case. The links go before the documents they refer to.
        exec(QStringLiteral("delete from documentprojects"));
        exec(QStringLiteral("delete from documents"));
        c.arrange();
        EXPECT_EQ(emailDocumentOf(kTdAngebot), c.expected);
    }
}

TEST_F(TaskEditPagesDb, NoStatementWithoutAttachmentsOrForAKeyThatIsNoGuid)
{
    // This live e-mail link stays in place for the whole test, so the empty answers below come
    // from the arguments and not from missing data. The last lookup, with the default count, does
    // find it.
    documentAt(kTdAngebot, 10, 8, QStringLiteral("Anfrage"), QStringLiteral("Anfrage.msg"));
    EXPECT_EQ(emailDocumentOf(kTdAngebot, 0), QString());
    // Quote and comment marks in a key must lead to an empty answer, not to a changed or failing
    // statement.
    EXPECT_EQ(emailDocumentOf(QStringLiteral("x' or 1=1 --")), QString());
    EXPECT_EQ(emailDocumentOf(QString()), QString());
    EXPECT_EQ(emailDocumentOf(kTdNone), QString());
    EXPECT_EQ(emailDocumentOf(kTdAngebot), writesKey(10).toUpper());
    // Covers the five lookups above together: none of them may show the user a message.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(TaskEditPagesDb, TheCategoryBoxListsTheLiveActiveCategoriesByName)
{
    // Two categories that belong in the box, one cancelled and one inactive. Zebra is inserted
    // before Apfel, so a list in insertion order would fail.
    const QString zebra = writesKey(31), apfel = writesKey(32), alt = writesKey(33), ruht = writesKey(34);
    // The marker %1 takes a piece of SQL, NULL for a live row or :now for a cancelled one, while
    // the question marks take bound values in the order of the list passed to exec.
    const QString insert = QStringLiteral("insert into todocategory (todocategory_nr, categoryname, color, active, "
                                          "storniert, lastchange) values (?, ?, 255, ?, %1, :utcnow)");
    exec(insert.arg(QStringLiteral("NULL")), {zebra, QStringLiteral("Zebra"), 1});
    exec(insert.arg(QStringLiteral("NULL")), {apfel, QStringLiteral("Apfel"), 1});
    exec(insert.arg(QStringLiteral(":now")), {alt, QStringLiteral("Alt"), 1});
    exec(insert.arg(QStringLiteral("NULL")), {ruht, QStringLiteral("Ruhend"), 0});
    // The keys of all four categories are passed, so Alt and Ruhend can be absent only because the
    // statement leaves them out, not because rows() filtered them.
    EXPECT_EQ(rows(KLTodoCategoryListSQL(), {zebra.toUpper(), apfel.toUpper(), alt.toUpper(), ruht.toUpper()}),
              (QStringList{QStringLiteral("Apfel|") + apfel.toUpper(), QStringLiteral("Zebra|") + zebra.toUpper()}));
}

TEST_F(TaskEditPagesDb, ThePackageBoxListsTheLivePackagesByName)
{
    // Zaun is inserted before Dach to tell name order from insertion order. Altbau would sort
    // first if the cancelled package were listed.
    const QString zaun = writesKey(41), dach = writesKey(42), alt = writesKey(43);
    const QString insert = QStringLiteral("insert into todogroups (todogroup_nr, groupname, storniert, lastchange) "
                                          "values (?, ?, %1, :utcnow)");
    exec(insert.arg(QStringLiteral("NULL")), {zaun, QStringLiteral("Zaun")});
    exec(insert.arg(QStringLiteral("NULL")), {dach, QStringLiteral("Dach")});
    exec(insert.arg(QStringLiteral(":now")), {alt, QStringLiteral("Altbau")});
    EXPECT_EQ(rows(KLTodoGroupListSQL(), {zaun.toUpper(), dach.toUpper(), alt.toUpper()}),
              (QStringList{QStringLiteral("Dach|") + dach.toUpper(), QStringLiteral("Zaun|") + zaun.toUpper()}));
}

TEST_F(TaskEditPagesDb, ANewPackageIsWrittenWithItsBoundNameANewKeyAndTheUtcTime)
{
    // The edit right for templates is enough here, and the create right is enough in the next
    // test; either one allows the write.
    KLGrantRightsForTest({KLRightTodoTemplateEdit});
    // The name holds both kinds of quotes, a semicolon and comment dashes. It can come back
    // unchanged only if it is bound as a value and not built into the statement.
    const QString name = QStringLiteral("O'Brien \"Paket\"; drop table todo --");
    const int tasks = countOf(QStringLiteral("select count(*) from todo"));
    // Two blanks before and one after the name must be trimmed, since the stored value is compared
    // with the bare name.
    const QString key = KLInsertTodoGroup(QStringLiteral("  ") + name + QStringLiteral(" "), main);
    ASSERT_TRUE(KLIsGuidKeyText(key)) << key.toStdString();
    const StatementLogSection section("fixture");
    const auto q = KLDBOpenSQLParams(QStringLiteral("select groupname, lastchange, storniert from todogroups "
                                                    "where todogroup_nr = :k"),
                                     {{QStringLiteral("k"), key}}, false, main);
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->Fields(0).AsString(), name);
    // 10.03.2026 10:00 in Berlin is 09:00 UTC
    EXPECT_EQ(q->Fields(1).AsDateTime().toQDateTime(), QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    EXPECT_TRUE(q->Fields(2).Value().isNull());
    // The same number of tasks as before shows that the statement text inside the name was stored
    // and not run.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from todo")), tasks);
    // the new package is in the box
    EXPECT_EQ(rows(KLTodoGroupListSQL(), {key.toUpper()}), QStringList{name + u'|' + key.toUpper()});
}

TEST_F(TaskEditPagesDb, ALongNameIsCutToTheColumnAndAnEmptyOneIsNotWritten)
{
    KLGrantRightsForTest({KLRightTodoTemplateCreate});
    // The name has 82 characters: 79 times a, then ä, b and c. Cut to 80 it ends in ä and loses
    // "bc". The ä sits exactly on the limit and takes two bytes in UTF-8, so a cut counted in
    // bytes would give another result.
    const QString longName = QString(79, u'a') + QStringLiteral("äbc");
    const QString key = KLInsertTodoGroup(longName, main);
    ASSERT_FALSE(key.isEmpty());
    const auto q = KLDBOpenSQLParams(QStringLiteral("select groupname from todogroups where todogroup_nr = :k"),
                                     {{QStringLiteral("k"), key}}, false, main);
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->Fields(0).AsString(), longName.left(80));

    // Counted after the long name was written, so that package is already included and any further
    // row would show.
    const int before = countOf(QStringLiteral("select count(*) from todogroups"));
    // Blanks alone are trimmed to nothing. The caller learns from the empty key that no package
    // was written.
    EXPECT_EQ(KLInsertTodoGroup(QStringLiteral("   "), main), QString());
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from todogroups")), before);
}

TEST_F(TaskEditPagesDb, WithoutATemplateRightNoPackageIsWritten)
{
    // The right to edit tasks does not cover packages: the insert returns an empty key and leaves
    // the table as it was.
    KLGrantRightsForTest({KLRightTodoEdit});
    const int before = countOf(QStringLiteral("select count(*) from todogroups"));
    EXPECT_EQ(KLInsertTodoGroup(QStringLiteral("Paket"), main), QString());
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from todogroups")), before);
}

TEST_F(TaskEditPagesDb, TheNewPackageButtonAsksTheNameAndWritesIt)
{
    KLGrantRightsForTest({KLRightTodoTemplateEdit});
    // Only one answer is queued. The first call uses it up, and the second call below finds none,
    // which counts as a cancelled box.
    notifier->textEntries = {QStringLiteral("Rohbau")};
    const QString key = KLTodoGroupNewByInput(nullptr, main);
    ASSERT_TRUE(KLIsGuidKeyText(key)) << key.toStdString();
    // Must stop the test on failure, because the at(0) calls below need an entry to read.
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries.at(0).caption, QStringLiteral("Neues Aufgabenpaket"));
    EXPECT_EQ(notifier->textQueries.at(0).label, QStringLiteral("Paketname:"));
    EXPECT_EQ(notifier->startTexts.at(0), QStringLiteral("Neues Aufgabenpaket"));
    EXPECT_EQ(rows(KLTodoGroupListSQL(), {key.toUpper()}), QStringList{QStringLiteral("Rohbau|") + key.toUpper()});

    // cancelled: nothing written
    const int before = countOf(QStringLiteral("select count(*) from todogroups"));
    EXPECT_EQ(KLTodoGroupNewByInput(nullptr, main), QString());
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from todogroups")), before);
}

} // namespace
} // namespace kl::test
