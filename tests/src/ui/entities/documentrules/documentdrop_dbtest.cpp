// Storing what was dropped onto a document list, on every test server: a
// link, a ".desktop" entry and one file through the pending request 100 ms
// later (its presets, the node's category), several files each through the
// dialog (no category, a cancel stops the rest), mails with and without the
// dialog (the category "E-Mails", the type of the import mode, one dialog
// per mail with its own subject) and no temporary file left behind. The
// document dialog is a recording stand-in in its hook that stores the file.

#include "documentdrop.h"
#include "documentdrop_testkit.h"

#include "../../../model/documents_testkit.h"

#include "documentstore.h"
#include "kl_waituntil.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Waiting for the pending request needs a running application object. Qt allows one per process,
// so an existing one is reused and a new one is made only when there is none.
QCoreApplication *dropApplication()
{
    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so both are
    // static; as locals they would be gone after the return.
    static int argc = 1;
    static char name[] = "documentdrop_dbtest";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return QCoreApplication::instance() ? QCoreApplication::instance() : app;
}

// SetUp inserts the category "E-Mails" under this key, and the mail tests expect it in the presets
// and in the stored rows.
const QString kEmails = u"{3CDF9FD4-BD46-4EA6-AF8F-B51EB81A9447}"_s;

// One call of the document dialog as it was asked.
struct DialogCall {
    QString file;
    // Presence and content are recorded while the dialog is open. A temporary mail file is deleted
    // by the time the test looks at the call, so checking the path then would come too late.
    bool fileThere = false;
    QByteArray content;
    TKLDocumentEditPresets presets;
    QString client, project, task, table, object;
};

// The hook replaces the dialog for the length of a test: it records the call, takes the next
// answer and, unless that is a cancel, stores the file. Tests set target and answers, run drop()
// and then compare calls, keys and rows.
class DocumentDropDbTest : public DocumentDbTest {
protected:
    void SetUp() override
    {
        dropApplication();
        DocumentDbTest::SetUp();
        // A skip or fatal failure in the base class only ends its own SetUp. Without this check
        // the code below would go on and insert into a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The new hook captures this fixture, so the old one is kept and put back in TearDown;
        // otherwise a later call would reach a destroyed object.
        previous = KLShowDocumentEditHook().get();
        KLShowDocumentEditHook().set([this](void *, const QString &file, QString &documentNr, QString &client,
                                            QString &project, QString &task, const QVariantList &presets, bool,
                                            const QString &table, const QString &object) {
            DialogCall call;
            call.file = file;
            call.fileThere = QFileInfo(file).isFile();
            call.content = call.fileThere ? readFile(file) : QByteArray();
            call.presets = KLDocumentEditPresetsOf(presets);
            call.client = client;
            call.project = project;
            call.task = task;
            call.table = table;
            call.object = object;
            calls.push_back(call);
            // Without queued answers the dialog counts as confirmed, so only tests about
            // cancelling have to fill the list.
            const int answer = answers.isEmpty() ? mrOk : answers.takeFirst();
            // Leaves before anything is stored, so a cancelled call is recorded in calls but adds
            // no row and sets no document key.
            if (answer == mrCancel)
                return answer;
            // the dialog's save: the file stored as the presets say
            documentNr = AddDocumentFromFile(file, call.presets.title, client, project, task,
                                             call.presets.folder_nr, QString(), call.presets.type,
                                             table, object);
            // An empty key means the file was not stored. That is reported as a cancel, so the
            // caller does not take it for a saved document.
            return documentNr.isEmpty() ? int(mrCancel) : answer;
        });
        target.client_nr = kClient;
        target.project_nr = kProject;
        exec(u"insert into documentfolders (documentfolder_nr, foldername) values (?, ?)"_s, {kEmails, u"E-Mails"_s});
    }
    void TearDown() override
    {
        KLShowDocumentEditHook().set(previous);
        DocumentDbTest::TearDown();
    }
    // Runs the drop and waits for the pending request when one was started.
    TKLDocumentDropResult drop(const QMimeData &data)
    {
        const TKLDocumentDrop decoded = KLDecodeDocumentDrop(data);
        // The paths are noted before the drop is carried out, because the tests check afterwards
        // that these files are gone. Mail files the user dropped are not marked temporary and stay
        // out of the list.
        for (const TKLDroppedMail &m : decoded.mails)
            if (m.temporary)
                temporaries << m.file;
        const TKLDocumentDropResult r =
            KLAddDroppedDocuments(decoded, target, [this](const QString &key) { deferredKeys << key; });
        // A deferred drop has not opened its dialog yet. Waiting until no request is pending lets
        // the tests check calls and rows directly after drop().
        if (r.deferred)
            EXPECT_TRUE(KLTestWaitUntil([] { return !KLDeferredDocumentAddPending(); }));
        return r;
    }
    // The subject goes into the header as given, so a test can pass an encoded one. The empty line
    // after it separates headers from text.
    QString mail(const QString &name, const QByteArray &subject)
    {
        return sourceFile(name, "From: a@example.org\r\nSubject: " + subject + "\r\n\r\nText\r\n");
    }

    TKLShowDocumentEdit previous;
    std::vector<DialogCall> calls;
    // Taken from the front, one per dialog.
    QList<int> answers;
    TKLDocumentDropTarget target;
    QStringList deferredKeys;
    QStringList temporaries;
};

// A link, a desktop entry and a plain file take the same path and differ in what is resolved
// first: the dialog has to get the file behind the entry, not the entry itself.
TEST_F(DocumentDropDbTest, SingleItemsWaitForTheirDialogWithTheirPresets)
{
    const QString plan = sourceFile(u"ziel/Plan.pdf"_s, "PDF");
    const QString tool = sourceFile(u"bin/zeichnen.sh"_s, "#!/bin/sh\n");
    const QString link = files.path() + u"/Plan-Verknüpfung"_s;
    ASSERT_TRUE(QFile::link(plan, link));
    // The Exec line is split at the program: the script becomes the file, and the remaining
    // "--blatt A3" arrives as the parameter preset.
    const QString desktop =
        sourceFile(u"Zeichnen.desktop"_s, "[Desktop Entry]\nType=Application\nExec=" + tool.toUtf8() + " --blatt A3\n");
    target.documentfolder_nr = testKey(77);
    target.tablename = u"invoices"_s;
    target.object_nr = testKey(78);

    struct Case {
        QString dropped, file, parameter;
    };
    const Case cases[] = {{link, plan, QString()}, {desktop, tool, u"--blatt A3"_s}, {plan, plan, QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dropped.toStdString());
        // The fixture lives through all three cases, so the records of the previous one have to go
        // before the sizes are compared with 1.
        calls.clear();
        deferredKeys.clear();
        const TKLDocumentDropResult r = drop(*droppedUris({c.dropped}));
        EXPECT_TRUE(r.deferred);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].file, c.file);
        EXPECT_EQ(calls[0].presets.parameter, c.parameter);
        EXPECT_EQ(calls[0].presets.type, dtLink);
        EXPECT_FALSE(calls[0].presets.fixedType);
        EXPECT_TRUE(calls[0].presets.allowFileLink);
        EXPECT_EQ(calls[0].presets.folder_nr, testKey(77));
        EXPECT_EQ(calls[0].table, u"invoices"_s);
        EXPECT_EQ(calls[0].object, testKey(78));
        ASSERT_EQ(deferredKeys.size(), 1);
        EXPECT_EQ(column(deferredKeys[0], u"filename"_s), c.file);
        // The column holds the number of the type as text; 2 is what dtLink is stored as.
        EXPECT_EQ(column(deferredKeys[0], u"type"_s), u"2"_s);
        // a dropped file is the user's: it stays
        EXPECT_TRUE(QFileInfo::exists(c.file));
    }
}

TEST_F(DocumentDropDbTest, SeveralFilesGetNoCategoryAndACancelStopsTheRest)
{
    const QStringList dropped{sourceFile(u"a.txt"_s, "a"), sourceFile(u"b.txt"_s, "b"), sourceFile(u"c.txt"_s, "c")};
    target.documentfolder_nr = testKey(77);
    // The first file is saved, the second cancelled, and the third answer is never taken: two
    // calls, one row. dialogSaved is still true because of the first file.
    answers = {mrOk, mrCancel, mrOk};
    const TKLDocumentDropResult r = drop(*droppedUris(dropped));
    EXPECT_FALSE(r.deferred);
    EXPECT_TRUE(r.dialogSaved);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].file, dropped[0]);
    EXPECT_EQ(calls[1].file, dropped[1]);
    for (const DialogCall &c : calls) {
        // The target names category 77, yet with several files it is not passed on, while client
        // and project are.
        EXPECT_EQ(c.presets.folder_nr, QString());
        EXPECT_EQ(c.client, kClient);
        EXPECT_EQ(c.project, kProject);
    }
    EXPECT_EQ(documentRows(), 1);
}

TEST_F(DocumentDropDbTest, OneMailWithTheDialogLeavesNoTemporaryFileSavedOrCancelled)
{
    target.mailDialog = true;
    for (const int answer : {int(mrOk), int(mrCancel)}) {
        SCOPED_TRACE(answer);
        calls.clear();
        temporaries.clear();
        deferredKeys.clear();
        answers = {answer};
        // The mail comes as raw data without a file of its own, so decoding has to write a
        // temporary one. That file must exist while the dialog is open and be gone afterwards,
        // whatever the answer.
        auto data = std::make_unique<QMimeData>();
        data->setData(QLatin1String(KLMimeMessage), "From: a@example.org\r\nSubject: Angebot Dach\r\n\r\nText\r\n");
        const TKLDocumentDropResult r = drop(*data);
        EXPECT_TRUE(r.deferred);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(calls[0].fileThere);
        EXPECT_TRUE(calls[0].content.contains("Subject: Angebot Dach"));
        EXPECT_TRUE(QFileInfo(calls[0].file).fileName().startsWith(u"email_Angebot Dach_"_s));
        EXPECT_EQ(calls[0].presets.title, u"Angebot Dach"_s);
        EXPECT_EQ(calls[0].presets.folder_nr, kEmails);
        // Fixed to a stored copy, unlike the dtLink preset of a dropped file: a link would point
        // to the temporary file, which is deleted.
        EXPECT_EQ(calls[0].presets.type, dtDatabaseReadOnly);
        EXPECT_TRUE(calls[0].presets.fixedType);
        ASSERT_EQ(temporaries.size(), 1);
        EXPECT_FALSE(QFileInfo::exists(temporaries[0]));
        // The callback reports stored documents only, so the cancelled pass leaves the list empty.
        EXPECT_EQ(deferredKeys.size(), answer == mrOk ? 1 : 0);
    }
    // Counted after both passes: the confirmed one adds a row, the cancelled one none.
    EXPECT_EQ(documentRows(), 1);
}

TEST_F(DocumentDropDbTest, TwoMailsOpenOneDialogEachWithItsOwnSubject)
{
    target.mailDialog = true;
    const QString a = mail(u"a.eml"_s, "Angebot");
    // An encoded header: =C3=BC are the two UTF-8 bytes of "ü", so the expected title is
    // "Rückfrage".
    const QString b = mail(u"b.eml"_s, "=?UTF-8?Q?R=C3=BCckfrage?=");
    const TKLDocumentDropResult r = drop(*droppedUris({a, b}));
    EXPECT_FALSE(r.deferred);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].presets.title, u"Angebot"_s);
    EXPECT_EQ(calls[1].presets.title, u"Rückfrage"_s);
    EXPECT_EQ(calls[1].file, b);
    EXPECT_FALSE(calls[1].presets.allowFileLink);
    // Unlike several plain files, several mails do get a category.
    EXPECT_EQ(count(u"select count(*) from documents where documentfolder_nr = :f"_s, {{u"f"_s, kEmails}}), 2);
    // the user's mail files stay where they were
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
}

TEST_F(DocumentDropDbTest, MailsWithoutTheDialogAreStoredByTheImportMode)
{
    target.mailDialog = false;
    target.mailMode = kliemDatabase;
    const QString a = mail(u"a.eml"_s, "Angebot");
    TKLDocumentDropResult r = drop(*droppedUris({a}));
    ASSERT_EQ(r.storedKeys.size(), 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(column(r.storedKeys[0], u"type"_s), u"1"_s);
    EXPECT_EQ(column(r.storedKeys[0], u"documentfolder_nr"_s), kEmails);
    // A mail dropped as a file takes the file name as its title, not its subject "Angebot". The
    // raw message below has no such name and takes the subject "Termin".
    EXPECT_EQ(column(r.storedKeys[0], u"title"_s), u"a.eml"_s);

    auto data = std::make_unique<QMimeData>();
    data->setData(QLatin1String(KLMimeMessage), "Subject: Termin\r\n\r\nText\r\n");
    r = drop(*data);
    ASSERT_EQ(r.storedKeys.size(), 1);
    EXPECT_EQ(column(r.storedKeys[0], u"title"_s), u"Termin"_s);
    EXPECT_EQ(column(r.storedKeys[0], u"type"_s), u"1"_s);
    // The list was not cleared between the two drops, so one entry also shows that a.eml was not
    // taken for a temporary file.
    ASSERT_EQ(temporaries.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(temporaries[0]));
    EXPECT_EQ(KLDroppedMailType(kliemServerLink), dtLinkServer);
    EXPECT_EQ(KLDroppedMailType(kliemServerLinkHierarchic), dtLinkServerHierarchic);
}

TEST_F(DocumentDropDbTest, APathThatCannotBeReadAddsNothingAndIsNamed)
{
    const QString plan = sourceFile(u"Plan.pdf"_s, "PDF");
    const QString gone = files.path() + u"/weg.pdf"_s;
    notifier->messages.clear();
    drop(*droppedUris({plan, gone}));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, u"Datei \"%1\" nicht gefunden."_s.arg(gone));
    EXPECT_EQ(notifier->messages[0].caption, u"Dokument hinzufügen"_s);
    // the readable one alone goes on, through the waiting request
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, plan);
    EXPECT_EQ(documentRows(), 1);
}

TEST_F(DocumentDropDbTest, ANewerSingleDropReplacesTheWaitingOne)
{
    target.mailDialog = true;
    auto first = std::make_unique<QMimeData>();
    first->setData(QLatin1String(KLMimeMessage), "Subject: Erste\r\n\r\nText\r\n");
    // Decoded and added by hand, because drop() would wait until the request is done, and here it
    // has to be still pending when the second drop arrives.
    const TKLDocumentDrop decoded = KLDecodeDocumentDrop(*first);
    ASSERT_EQ(decoded.mails.size(), 1u);
    KLAddDroppedDocuments(decoded, target, {});
    ASSERT_TRUE(KLDeferredDocumentAddPending());
    const QString plan = sourceFile(u"Plan.pdf"_s, "PDF");
    drop(*droppedUris({plan}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, plan);
    // The replaced request never opened its dialog, but its temporary mail file has to be removed
    // all the same.
    EXPECT_FALSE(QFileInfo::exists(decoded.mails[0].file));
}

} // namespace
} // namespace kl::test
