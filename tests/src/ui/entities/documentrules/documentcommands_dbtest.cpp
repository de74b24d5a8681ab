// The document list's writes on every test server (the fixture of
// documentlist_testdb.h): cancelling a document with its links, the task's
// attachment count after its last document, moves to a category, client,
// project or task with the refusals of linked documents, the right a move
// asks for when it runs, and keys that are no GUID.

#include "documentcommands.h"

#include "documentlist_testdb.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

class DocumentCommandsDbTest : public DocumentListDbTest {
protected:
    QString value(const QString &sql, const QString &key)
    {
        auto q = KLDBOpenSQLParams(sql, {{u"k"_s, key}}, false, main);
        q->First();
        return q->Eof() ? u"<no row>"_s : q->Fields(0).IsNull() ? u"<null>"_s : q->Fields(0).AsString();
    }
    // The record the list holds for document n with its link.
    static TDocumentRec listed(int n, const QString &client, const QString &project, const QString &task)
    {
        TDocumentRec r;
        r.Nodetype = ntdDocument;
        r.document_nr = kDlDoc(n);
        r.documentproject_nr = kDlLink(n);
        r.client_Nr = client;
        r.project_nr = project;
        r.todo_nr = task;
        return r;
    }
};

TEST_F(DocumentCommandsDbTest, CancellingTakesTheLinksAndTheTasksCountFollows)
{
    exec(u"update todo set attachmentcount = 1 where todo_nr = ?"_s, {kDlTask});
    ASSERT_TRUE(KLDocumentsDeleteInDB(kDlDoc(3)));
    EXPECT_NE(value(u"select storniert from documents where document_nr = :k"_s, kDlDoc(3)), u"<null>"_s);
    EXPECT_EQ(value(u"select storniertvon_nr from documents where document_nr = :k"_s, kDlDoc(3)), kDlDora);
    EXPECT_NE(value(u"select storniert from documentprojects where documentproject_nr = :k"_s, kDlLink(3)), u"<null>"_s);
    EXPECT_TRUE(KLDocumentsUpdateTaskAttachmentCount(kDlTask));
    EXPECT_EQ(value(u"select attachmentcount from todo where todo_nr = :k"_s, kDlTask), u"0"_s);
    // a second time: nothing left to cancel, the count stays
    EXPECT_TRUE(KLDocumentsDeleteInDB(kDlDoc(3)));
    EXPECT_TRUE(KLDocumentsUpdateTaskAttachmentCount(kDlTask));
    EXPECT_EQ(value(u"select attachmentcount from todo where todo_nr = :k"_s, kDlTask), u"0"_s);
    // keys that are no GUID reach no statement
    EXPECT_FALSE(KLDocumentsDeleteInDB(u"x' or '1'='1"_s));
    EXPECT_FALSE(KLDocumentsDeleteInDB(kDlNone));
    EXPECT_FALSE(KLDocumentsUpdateTaskAttachmentCount(u"abc"_s));
    EXPECT_EQ(value(u"select count(*) from documents where storniert is null and document_nr <> :k"_s, kDlDoc(3)),
              u"6"_s);
}

TEST_F(DocumentCommandsDbTest, MovesAndWhatTheyRefuse)
{
    struct Case {
        const char *what;
        TKLDocumentMove move;
        TDocumentRec rec;
        bool refused;
        const char *check;   // the statement read back
        QString key, want;
    };
    const auto move = [](TKLDocumentMoveKind kind, const QString &folder, const QString &client,
                         const QString &project, const QString &task) {
        TKLDocumentMove m;
        m.kind = kind;
        m.documentfolder_nr = folder;
        m.client_nr = client;
        m.project_nr = project;
        m.todo_nr = task;
        return m;
    };
    using K = TKLDocumentMoveKind;
    const Case cases[] = {
        {"category", move(K::Category, kDlVertraege, {}, {}, {}), listed(1, kDlAlpha, kDlMontage, kDlNone), false,
         "select documentfolder_nr from documents where document_nr = :k", kDlDoc(1), kDlVertraege},
        {"project-linked to a client", move(K::Client, {}, kDlBeta, {}, {}), listed(2, kDlAlpha, kDlService, kDlNone),
         true, "select client_nr from documentprojects where documentproject_nr = :k", kDlLink(2), kDlAlpha},
        {"client's own to a client", move(K::Client, {}, kDlBeta, {}, {}), listed(4, kDlAlpha, kDlNone, kDlNone), false,
         "select client_nr from documentprojects where documentproject_nr = :k", kDlLink(4), kDlBeta},
        {"task-linked to a project", move(K::Project, {}, kDlBeta, kDlNeubau, {}), listed(3, kDlAlpha, kDlMontage, kDlTask),
         true, "select project_nr from documentprojects where documentproject_nr = :k", kDlLink(3), kDlMontage},
        {"to a project", move(K::Project, {}, kDlBeta, kDlNeubau, {}), listed(6, kDlBeta, kDlNeubau, kDlNone), false,
         "select project_nr from documentprojects where documentproject_nr = :k", kDlLink(6), kDlNeubau},
        {"to a task", move(K::Task, {}, kDlAlpha, kDlMontage, kDlTask), listed(2, kDlAlpha, kDlService, kDlNone), false,
         "select todo_nr from documentprojects where documentproject_nr = :k", kDlLink(2), kDlTask},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString why = KLDocumentsMoveRefusal(c.move, c.rec);
        EXPECT_EQ(!why.isEmpty(), c.refused) << why.toStdString();
        if (why.isEmpty())
            EXPECT_TRUE(KLDocumentsExecuteMove(c.move, c.rec));
        EXPECT_EQ(value(QString::fromUtf8(c.check), c.key), c.want);
    }
    // the refusal names the project or the task
    EXPECT_TRUE(KLDocumentsMoveRefusal(cases[1].move, cases[1].rec).contains(u"Service"_s));
    EXPECT_TRUE(KLDocumentsMoveRefusal(cases[3].move, cases[3].rec).contains(u"Abnahme"_s));
    // a key that is no GUID moves nothing
    TDocumentRec bad = listed(1, kDlAlpha, kDlMontage, kDlNone);
    bad.document_nr = u"1 or 1=1"_s;
    EXPECT_FALSE(KLDocumentsExecuteMove(cases[0].move, bad));
}

TEST_F(DocumentCommandsDbTest, AMoveAsksForTheEditRightWhenItRuns)
{
    EXPECT_TRUE(KLDocumentsMayMoveNow(false));
    EXPECT_FALSE(KLDocumentsMayMoveNow(true));
    KLGrantRightsForTest({documentrights::View});
    EXPECT_FALSE(KLDocumentsMayMoveNow(false));
    // "Dokumente anlegen" brings the edit right
    KLGrantRightsForTest({documentrights::Create});
    EXPECT_TRUE(KLDocumentsMayMoveNow(false));
}

} // namespace
} // namespace kl::test
