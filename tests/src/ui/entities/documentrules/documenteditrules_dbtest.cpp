// The document dialog's save on every test server: links completed from the
// task, a new document's first values, the data safe with its link, the
// central store without root, with a missing root and with a file at the
// target, a failing link that leaves neither a row nor a copied file, and
// the reads of a stored document's links and of the folder picker.

#include "documenteditrules.h"

#include "../../../model/documents_testkit.h"
#include "guidtext.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Saves documents through KLDocumentEditSave and checks what is left behind: rows, files under the
// store root, messages in notifier and changes collected in heard. A saving test fills an object
// with newDocument, describes source and links in an input and then saves; the central store also
// needs its root in config. The same object can be saved again, after a success as well as after a
// refusal. The notifier keeps its messages from call to call, so they are cleared where the next
// call is judged by its own. The last test reads links and folders from rows inserted directly.
const QString kInvoice = testKey(40);

class DocumentEditSaveDbTest : public DocumentDbTest {
protected:
    // A new document of the type for the file, as the dialog fills it.
    std::unique_ptr<TKLObjectDocumentDB> newDocument(const QString &file, TKLDocumentType type)
    {
        auto doc = std::make_unique<TKLObjectDocumentDB>(main);
        TKLDocumentEditPresets presets;
        presets.type = type;
        presets.fixedType = true;
        // The false says that the path is no folder. Only the object is filled here; the document
        // gets its row with KLDocumentEditSave.
        KLDocumentEditInitNew(doc->fields, NewGuidString(), file, presets, false, main);
        return doc;
    }
    TKLDocumentEditSaveInput input(const QString &file)
    {
        TKLDocumentEditSaveInput in;
        in.sourceFile = file;
        in.client_nr = kClient;
        // kNoneKey for project and task leaves the client as the only link, which is why one link
        // row is expected after a save.
        in.project_nr = kNoneKey;
        in.todo_nr = kNoneKey;
        return in;
    }
    // Returns the caption of the one message expected. It uses EXPECT, since a fatal assertion
    // cannot stand in a function that returns a value, and so has to cover an empty list itself:
    // the result is then an empty string.
    QString onlyCaption()
    {
        EXPECT_EQ(notifier->messages.size(), 1) << notifier->texts().join(u'\n').toStdString();
        return notifier->messages.isEmpty() ? QString() : notifier->messages[0].caption;
    }
};

TEST_F(DocumentEditSaveDbTest, ATaskBringsItsProjectAndClientAndANewDocumentItsFirstValues)
{
    QString client, project, todo = kTask;
    KLDocumentEditCompleteLinks(client, project, todo, main);
    EXPECT_EQ(client, kClient);
    EXPECT_EQ(project, kProject);
    EXPECT_EQ(todo, kTask);
    // Three kinds of unusable input end alike: text that is no key, text with SQL in it and an
    // empty string are replaced by kNoneKey.
    client = QStringLiteral("abc");
    project = QStringLiteral("' or 1=1 --");
    todo.clear();
    KLDocumentEditCompleteLinks(client, project, todo, main);
    EXPECT_EQ(client, kNoneKey);
    EXPECT_EQ(project, kNoneKey);
    EXPECT_EQ(todo, kNoneKey);

    // The stored document has number 41, so the next one is given 42.
    addDocument(testKey(11), 41, 0, QStringLiteral("a.txt"));
    TKLDocumentData r;
    TKLDocumentEditPresets presets;
    presets.type = dtDatabase;
    // The preset asks for dtDatabase, but the true marks the path as a folder, and that wins over
    // the preset.
    KLDocumentEditInitNew(r, testKey(12), QStringLiteral("/home/a/Angebot.pdf"), presets, true, main);
    EXPECT_EQ(r.document_nr, testKey(12));
    EXPECT_EQ(r.title, QStringLiteral("Angebot.pdf"));
    EXPECT_EQ(r.documenttype, int(dtLink));   // a folder is a link
    EXPECT_EQ(r.documentnumber, 42);
    EXPECT_EQ(r.documentfolder_nr, kNoneKey);
    EXPECT_EQ(r.creator_nr, kUserA);
    // Zero means that no save has succeeded yet; the failure tests check that it stays so.
    EXPECT_EQ(r.lastchange, TDateTime(0));
}

TEST_F(DocumentEditSaveDbTest, TheDataSafeStoresContentAndLinkAndTellsTheLists)
{
    const QString file = sourceFile(QStringLiteral("quelle/Brief.txt"), "Sehr geehrte Damen und Herren");
    auto doc = newDocument(file, dtDatabase);
    doc->fields.keywords = QStringLiteral("Brief");
    ASSERT_TRUE(KLDocumentEditSave(*doc, input(file), main)) << notifier->texts().join(u'\n').toStdString();
    const QString key = doc->fields.document_nr;
    // The data safe keeps the bare file name, whereas the central store keeps the full path of its
    // copy.
    EXPECT_EQ(column(key, QStringLiteral("filename")), QStringLiteral("Brief.txt"));
    // The text written above has 29 bytes; column gives the number as text.
    EXPECT_EQ(column(key, QStringLiteral("filesize")), QStringLiteral("29"));
    EXPECT_EQ(column(key, QStringLiteral("keywords")), QStringLiteral("Brief"));
    EXPECT_FALSE(storedContent(key).isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from documentprojects where document_nr = :d and client_nr = :c "
                                   "and storniert is null"),
                    {{QStringLiteral("d"), key}, {QStringLiteral("c"), kClient}}),
              1);
    // A successful save also resets the object's own change state, not just the row.
    EXPECT_FALSE(doc->HasChanged());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].state, klicsNew);
    EXPECT_EQ(heard[0].key, key);

    // saved again with the links unchanged: the row only
    doc->fields.title = QStringLiteral("Brief an Kunde");
    TKLDocumentEditSaveInput again = input(file);
    again.isNew = false;
    // With isNew false the existing row is updated, and with linksChanged false the link stays as
    // it is: still one link row, and the lists hear an update instead of a new document.
    again.linksChanged = false;
    ASSERT_TRUE(KLDocumentEditSave(*doc, again, main));
    EXPECT_EQ(column(key, QStringLiteral("title")), QStringLiteral("Brief an Kunde"));
    EXPECT_EQ(linkRows(), 1);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].state, klicsUpdateAndKeepSelection);
}

TEST_F(DocumentEditSaveDbTest, TheCentralStoreNeedsItsRootAndAsksBeforeOverwriting)
{
    const QString file = sourceFile(QStringLiteral("quelle/Plan.pdf"), "neu");
    const QString root = folder(QStringLiteral("ablage"));
    struct Case {
        const char *name;
        QString setting;
        QString caption;
    };
    // An empty setting and a path that leads nowhere are told apart by their captions; neither may
    // leave a row.
    const Case cases[] = {
        {"no root", QString(), QStringLiteral("Kein Serverpfad")},
        {"a missing root", files.path() + QStringLiteral("/fehlt"), QStringLiteral("Ungültiger Serverpfad")},
    };
    for (const Case &c : cases) {
        // onlyCaption expects exactly one message, so those of the round before have to go.
        notifier->messages.clear();
        config->DMSServerPath = c.setting;
        auto doc = newDocument(file, dtLinkServer);
        EXPECT_FALSE(KLDocumentEditSave(*doc, input(file), main)) << c.name;
        EXPECT_EQ(onlyCaption(), c.caption) << c.name;
        EXPECT_EQ(documentRows(), 0) << c.name;
        EXPECT_EQ(doc->fields.lastchange, TDateTime(0)) << c.name;
    }
    // The list still holds the message of the last round, the one with the missing root.
    EXPECT_EQ(notifier->messages.isEmpty() ? QString() : notifier->messages[0].text,
              QStringLiteral("Der Serverpfad für die zentrale Dateiablage\r\n\r\n\"%1\"\r\n\r\nkonnte nicht gefunden "
                             "werden.")
                  .arg(files.path() + QStringLiteral("/fehlt")));

    config->DMSServerPath = root;
    writeFile(root + QStringLiteral("/Plan.pdf"), "alt");
    notifier->messages.clear();
    // Answers the question about overwriting with no: the save fails, the old content "alt" stays
    // and no row appears.
    notifier->answers = {mrNo};
    auto doc = newDocument(file, dtLinkServer);
    EXPECT_FALSE(KLDocumentEditSave(*doc, input(file), main));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.startsWith(
        QStringLiteral("Es existiert bereits eine Datei mit diesem Namen am Zielort.")));
    EXPECT_EQ(readFile(root + QStringLiteral("/Plan.pdf")), QByteArray("alt"));
    EXPECT_EQ(documentRows(), 0);

    // The refused save has left doc usable, so the same object is saved again; with yes the old
    // file is replaced.
    notifier->answers = {mrYes};
    ASSERT_TRUE(KLDocumentEditSave(*doc, input(file), main)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(readFile(root + QStringLiteral("/Plan.pdf")), QByteArray("neu"));
    EXPECT_EQ(column(doc->fields.document_nr, QStringLiteral("filename")), root + QStringLiteral("/Plan.pdf"));
    EXPECT_EQ(column(doc->fields.document_nr, QStringLiteral("type")), QStringLiteral("3"));
}

TEST_F(DocumentEditSaveDbTest, AFailingLinkLeavesNoRowAndNoCopiedFile)
{
    const QString root = folder(QStringLiteral("ablage"));
    config->DMSServerPath = root;
    const QString file = sourceFile(QStringLiteral("quelle/Rechnung.pdf"), "PDF");
    // Built before the insert, because the blocking link needs this document's key.
    auto doc = newDocument(file, dtLinkServer);
    // the invoice holds a live link of this document already: linking gives no row
    exec(QStringLiteral("insert into documentlinks (documentlink_nr, tablename, object_nr, document_nr) values (?, "
                        "'invoices', ?, ?)"),
         {testKey(41), kInvoice, doc->fields.document_nr});
    TKLDocumentEditSaveInput in = input(file);
    // Without a client the invoice is the only link asked for, so the save stands or falls with
    // it.
    in.client_nr = kNoneKey;
    in.tableName = QStringLiteral("invoices");
    in.objectNr = kInvoice;

    EXPECT_FALSE(KLDocumentEditSave(*doc, in, main));
    EXPECT_EQ(onlyCaption(), QStringLiteral("Fehler beim Speichern"));
    EXPECT_EQ(documentRows(), 0);
    // No copy may remain in the store while the source stays; a cleanup on the wrong path would
    // lose the user's file.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Rechnung.pdf")));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(doc->fields.lastchange, TDateTime(0));
    EXPECT_TRUE(heard.empty());

    // a missing source stores nothing and says so
    notifier->messages.clear();
    QFile::remove(file);
    // Back to a client link, so that the missing file is the reason to refuse and not the invoice.
    in.tableName.clear();
    in.client_nr = kClient;
    EXPECT_FALSE(KLDocumentEditSave(*doc, in, main));
    EXPECT_EQ(onlyCaption(), QStringLiteral("Datei nicht gefunden"));
    EXPECT_EQ(documentRows(), 0);
}

TEST_F(DocumentEditSaveDbTest, AStoredDocumentReadsItsLiveLinksAndThePickerTheLiveFolders)
{
    // A date in storniert marks a row as cancelled, null as live.
    const QVariant cancelled = QDateTime(QDate(2024, 1, 2), QTime(8, 0));
    addDocument(testKey(11), 1, 0, QStringLiteral("a.txt"));
    addDocument(testKey(12), 2, 0, QStringLiteral("b.txt"));
    addLink(testKey(21), testKey(11), kProject, kTask);
    // Starts as live as the first link and is then cancelled, which leaves testKey(12) with its
    // invoice only.
    addLink(testKey(22), testKey(12), kProject, kTask);
    exec(QStringLiteral("update documentprojects set storniert = ? where documentproject_nr = ?"),
         {cancelled, testKey(22)});
    exec(QStringLiteral("insert into documentlinks (documentlink_nr, tablename, object_nr, document_nr) values (?, "
                         "'invoices', ?, ?)"),
         {testKey(31), kInvoice, testKey(12)});

    const TKLDocumentStoredLinks first = KLDocumentStoredLinks(testKey(11), main);
    EXPECT_TRUE(first.linked);
    EXPECT_EQ(first.client_nr, kClient);
    EXPECT_EQ(first.project_nr, kProject);
    EXPECT_EQ(first.todo_nr, kTask);
    EXPECT_FALSE(first.tableLinked);
    // the cancelled project link does not count; the invoice link does
    const TKLDocumentStoredLinks second = KLDocumentStoredLinks(testKey(12), main);
    EXPECT_FALSE(second.linked);
    // Without a live project link the client key comes back empty, not as kNoneKey.
    EXPECT_TRUE(second.client_nr.isEmpty());
    EXPECT_TRUE(second.tableLinked);
    EXPECT_EQ(second.tableName, QStringLiteral("invoices"));
    EXPECT_EQ(second.objectNr, kInvoice);

    // a project link by its key names its document, cancelled or not
    struct Case {
        QString link;
        bool found;
        QString document;
    };
    // testKey(29) was never inserted: found is false and the keys stay empty.
    const Case cases[] = {{testKey(21), true, testKey(11)}, {testKey(22), true, testKey(12)}, {testKey(29), false, {}}};
    for (const Case &c : cases) {
        const TKLDocumentProjectLink link = KLDocumentProjectLinkOf(c.link, main);
        EXPECT_EQ(link.found, c.found) << c.link.toStdString();
        EXPECT_EQ(link.document_nr, c.document) << c.link.toStdString();
        EXPECT_EQ(link.todo_nr, c.found ? kTask : QString()) << c.link.toStdString();
        EXPECT_EQ(link.client_nr, c.found ? kClient : QString()) << c.link.toStdString();
    }

    const QString folder = QStringLiteral("insert into documentfolders (documentfolder_nr, foldername, storniert) "
                                          "values (?, ?, ?)");
    // A null variant of the date type binds NULL, which makes the folder live.
    exec(folder, {testKey(51), QStringLiteral("Verträge"), QVariant(QMetaType(QMetaType::QDateTime))});
    // Inserted after "Verträge" but expected before it, so the order has to come from the
    // statement, by name.
    exec(folder, {testKey(52), QStringLiteral("Briefe"), QVariant(QMetaType(QMetaType::QDateTime))});
    exec(folder, {testKey(53), QStringLiteral("Alt"), cancelled});
    const auto q = KLDBOpenSQLParams(KLDocumentFolderPickerSQL().join(u'\n'), {}, false, main);
    QStringList read;
    for (q->First(); !q->Eof(); q->Next()) {
        read << q->FieldByName(QStringLiteral("foldername")).AsString() + u'=' +
                    q->FieldByName(QStringLiteral("documentfolder_nr")).AsString();
        EXPECT_EQ(q->FieldByName(QStringLiteral("icon")).AsInteger(), 0);
    }
    EXPECT_EQ(read, QStringList({QStringLiteral("Briefe=") + testKey(52), QStringLiteral("Verträge=") + testKey(51)}));
}

} // namespace
