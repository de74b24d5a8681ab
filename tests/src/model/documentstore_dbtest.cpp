// The document store on every test server: documents made from files (content
// and links, the copies into the store folders), their links, copies and
// moves, check-out and check-in, cancelling, and what bad input gives.
#include "documentstore.h"

#include "documents_testkit.h"
#include "fileutil.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace kl;
using namespace kl::test;

namespace {

// The zlib stream inflated with zlib itself; empty when it does not inflate.
QByteArray inflated(const QByteArray &stream, qsizetype size)
{
    QByteArray out(size, '\0');
    uLongf length = uLongf(size);
    if (uncompress(reinterpret_cast<Bytef *>(out.data()), &length,
                   reinterpret_cast<const Bytef *>(stream.constData()), uLong(stream.size()))
        != Z_OK)
        return QByteArray();
    out.resize(qsizetype(length));
    return out;
}

QByteArray pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + i / 13) & 0xff);
    return data;
}

class DocumentStoreDbTest : public DocumentDbTest {};

TEST_F(DocumentStoreDbTest, ContentDocumentOfATaskGetsTheNextNumberAndTheTasksProjectAndClient)
{
    addDocument(testKey(11), 1, 0, QStringLiteral("a.txt"));
    addDocument(testKey(12), 2, 0, QStringLiteral("b.txt"));
    addDocument(testKey(13), 3, 0, QStringLiteral("c.txt"));
    addDocument(testKey(17), 7, 0, QStringLiteral("g.txt"), QByteArray(), true);
    const QByteArray data = pattern(10000);
    const QString file = sourceFile(QStringLiteral("quelle/Angebot.pdf"), data);

    const QString documentNr =
        AddDocumentFromFile(file, QString(), QString(), QString(), kTask, QString(), QString(), dtDatabase);

    ASSERT_TRUE(KLIsGuidKeyText(documentNr)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(column(documentNr, QStringLiteral("documentnumber")), QStringLiteral("8"));
    EXPECT_EQ(column(documentNr, QStringLiteral("filename")), QStringLiteral("Angebot.pdf"));
    EXPECT_EQ(column(documentNr, QStringLiteral("title")), QStringLiteral("Angebot.pdf"));
    EXPECT_EQ(column(documentNr, QStringLiteral("filesize")), QStringLiteral("10000"));
    EXPECT_EQ(column(documentNr, QStringLiteral("type")), QStringLiteral("0"));
    EXPECT_EQ(column(documentNr, QStringLiteral("creator_nr")), kUserA);
    EXPECT_EQ(column(documentNr, QStringLiteral("documentfolder_nr")), kNoneKey);
    EXPECT_EQ(dateTime(QStringLiteral("select filedate from documents where document_nr = :d"),
                       {{QStringLiteral("d"), documentNr}}),
              kFileDate.toQDateTime());
    const QByteArray stored = storedContent(documentNr);
    ASSERT_GE(stored.size(), 2);
    EXPECT_EQ(quint8(stored[0]), 0x78);
    EXPECT_EQ(quint8(stored[1]), 0x01);
    EXPECT_EQ(inflated(stored, data.size()), data);

    EXPECT_EQ(count(QStringLiteral("select count(*) from documentprojects where document_nr = :d and project_nr = "
                                   ":p and client_nr = :c and todo_nr = :t and parent_project_nr = :p and storniert "
                                   "is null"),
                    {{QStringLiteral("d"), documentNr},
                     {QStringLiteral("p"), kProject},
                     {QStringLiteral("c"), kClient},
                     {QStringLiteral("t"), kTask}}),
              1);
    EXPECT_EQ(attachments(), 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, klitDocument);
    EXPECT_EQ(heard[0].state, klicsNew);
    EXPECT_EQ(heard[0].key, documentNr);
}

TEST_F(DocumentStoreDbTest, ProjectStructureCopyGoesBelowClientProjectAndTaskAndAsksBeforeOverwriting)
{
    const QString root = folder(QStringLiteral("struktur"));
    config->DMSServerPathHierarchie = root + u'/';
    // 60 characters; the '/' is no character of a file name.
    const QString clientName = QStringLiteral("Holz/Bau ") + QString(51, u'x');
    ASSERT_EQ(clientName.size(), 60);
    exec(QStringLiteral("update clients set clientname = ? where client_nr = ?"), {clientName, kClient});
    const QString file = sourceFile(QStringLiteral("quelle/Plan.txt"), "Grundriss");

    const QString documentNr = AddDocumentFromFile(file, QStringLiteral("Plan"), QString(), QString(), kTask,
                                                   QString(), QString(), dtLinkServerHierarchic);

    const QString target = root + u'/' + QString(QStringLiteral("Holz_Bau ") + QString(51, u'x')).left(50) +
                           QStringLiteral("/Neubau/Dach/Plan.txt");
    ASSERT_TRUE(KLIsGuidKeyText(documentNr)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(readFile(target), QByteArray("Grundriss"));
    EXPECT_EQ(column(documentNr, QStringLiteral("filename")), target);
    EXPECT_EQ(column(documentNr, QStringLiteral("type")), QStringLiteral("4"));
    EXPECT_EQ(column(documentNr, QStringLiteral("filecontent")), QStringLiteral("<null>"));
    EXPECT_EQ(FileDateTime(target), kFileDate);

    // Again, with the file at the target: the user keeps it.
    writeFile(file, "Neuer Grundriss");
    notifier->messages.clear();
    notifier->answers = {mrNo};
    const int documents = documentRows();
    const int links = linkRows();
    EXPECT_EQ(AddDocumentFromFile(file, QStringLiteral("Plan"), QString(), QString(), kTask, QString(), QString(),
                                  dtLinkServerHierarchic),
              QString());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Es existiert bereits eine Datei mit diesem Namen am "
                                                         "Zielort.\r\n\r\n\"%1\"\r\n\r\nWollen Sie die Datei am "
                                                         "Zielort überschreiben?")
                                              .arg(target));
    EXPECT_EQ(readFile(target), QByteArray("Grundriss"));
    EXPECT_EQ(documentRows(), documents);
    EXPECT_EQ(linkRows(), links);
    EXPECT_EQ(attachments(), 1);
}

TEST_F(DocumentStoreDbTest, CentralStoreCopiesOnlyFilesFromElsewhereAndFoldersAreLinks)
{
    const QString store = folder(QStringLiteral("zentral"));
    config->DMSServerPath = store;
    const QString outside = sourceFile(QStringLiteral("quelle/Brief.txt"), "Brief");
    const QString inside = sourceFile(QStringLiteral("zentral/Liste.txt"), "Liste");

    const QString copied =
        AddDocumentFromFile(outside, QString(), kClient, QString(), QString(), QString(), QString(), dtLinkServer);
    EXPECT_EQ(column(copied, QStringLiteral("filename")), store + QStringLiteral("/Brief.txt"));
    EXPECT_EQ(readFile(store + QStringLiteral("/Brief.txt")), QByteArray("Brief"));

    const QString inPlace =
        AddDocumentFromFile(inside, QString(), kClient, QString(), QString(), QString(), QString(), dtLinkServer);
    EXPECT_EQ(column(inPlace, QStringLiteral("filename")), inside);
    EXPECT_EQ(QDir(store).entryList(QDir::Files).size(), 2);

    // A folder is a plain link whatever was asked.
    const QString folderDocument = AddDocumentFromFile(folder(QStringLiteral("akten")) + u'/', QString(), kClient,
                                                       QString(), QString(), QString(), QString(), dtDatabase);
    EXPECT_EQ(column(folderDocument, QStringLiteral("type")), QStringLiteral("2"));
    EXPECT_EQ(column(folderDocument, QStringLiteral("filename")), files.path() + QStringLiteral("/akten"));
    EXPECT_EQ(column(folderDocument, QStringLiteral("title")), QStringLiteral("akten"));
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

TEST_F(DocumentStoreDbTest, MissingFilesAndStoreFoldersShowTheirMessageAndWriteNothing)
{
    const QString file = sourceFile(QStringLiteral("quelle/Brief.txt"), "Brief");
    const QString missing = files.path() + QStringLiteral("/quelle/Fehlt.txt");
    struct Case {
        const char *name;
        QString path;
        TKLDocumentType type;
        QString central;
        QString structure;
        QString text;
        QString caption;
    };
    const Case cases[] = {
        {"missing file", missing, dtDatabase, QString(), QString(),
         QStringLiteral("Datei \"%1\" nicht gefunden.").arg(missing), QStringLiteral("Datei nicht gefunden")},
        {"empty path", QString(), dtLink, QString(), QString(), QStringLiteral("Datei \"\" nicht gefunden."),
         QStringLiteral("Datei nicht gefunden")},
        {"no central store", file, dtLinkServer, QString(), QString(),
         QStringLiteral("Sie müssen erst einen Serverpfad für die zentrale Dateiablage in der Konfiguration "
                        "eingeben."),
         QStringLiteral("Kein Serverpfad")},
        {"no structure store", file, dtLinkServerHierarchic, QString(), QStringLiteral("  "),
         QStringLiteral("Sie müssen erst einen Serverpfad für die Projektstruktur-Dateiablage in der Konfiguration "
                        "eingeben."),
         QStringLiteral("Kein Serverpfad")},
        {"central store unreachable", file, dtLinkServer, QStringLiteral("/gibt/es/nicht"), QString(),
         QStringLiteral("Der Serverpfad für die zentrale Dateiablage\r\n\r\n\"/gibt/es/nicht\"\r\n\r\nkonnte nicht "
                        "gefunden werden."),
         QStringLiteral("Ungültiger Serverpfad")},
        {"structure store unreachable", file, dtLinkServerHierarchic, QString(), QStringLiteral("/gibt/es/nicht"),
         QStringLiteral("Der Serverpfad für die Projektstruktur-Dateiablage\r\n\r\n\"/gibt/es/nicht\"\r\n\r\nkonnte "
                        "nicht gefunden werden."),
         QStringLiteral("Ungültiger Serverpfad")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        config->DMSServerPath = c.central;
        config->DMSServerPathHierarchie = c.structure;
        notifier->messages.clear();
        EXPECT_EQ(AddDocumentFromFile(c.path, QString(), QString(), QString(), kTask, QString(), QString(), c.type),
                  QString());
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, c.text);
        EXPECT_EQ(notifier->messages[0].caption, c.caption);
        EXPECT_EQ(documentRows(), 0);
        EXPECT_EQ(linkRows(), 0);
        EXPECT_EQ(attachments(), 0);
    }
}

TEST_F(DocumentStoreDbTest, EmptyOrForeignKeysGiveFalseWithoutAStatement)
{
    addDocument(testKey(20), 1, 0, QStringLiteral("a.txt"));
    addLink(testKey(21), testKey(20), kProject, kTask);
    const QString bad = QStringLiteral("x'; drop table documents; --");
    QString newKey = QStringLiteral("alt");
    const int sent = statementsOf([&] {
        for (const QString &key : {QString(), kNoneKey, bad}) {
            EXPECT_FALSE(CheckOutDocument(key));
            EXPECT_FALSE(CheckInDocument(key));
            EXPECT_FALSE(SetDocumentTitle(key, QStringLiteral("T")));
            EXPECT_FALSE(RemoveDocumentFromProject(key, false));
            EXPECT_EQ(LinkDocument(key, kClient, kProject, kTask), QString());
            EXPECT_FALSE(CopyDocument(key, QString(), QString(), kTask, newKey));
            EXPECT_EQ(newKey, QString());
            EXPECT_FALSE(MoveDocumentToProject(nullptr, testKey(21), key, false));
            EXPECT_FALSE(MoveDocumentToProject(nullptr, key, kProject, false));
            EXPECT_FALSE(MoveDocumentToClient(nullptr, testKey(21), key, false));
            EXPECT_FALSE(MoveDocumentToClient(nullptr, key, kClient, false));
        }
        EXPECT_EQ(LinkDocument(testKey(20), bad, QString(), QString()), QString());
        EXPECT_EQ(LinkDocument(testKey(20), QString(), QString(), QString(), QStringLiteral("invoices"), QString()),
                  QString());
        EXPECT_EQ(AddDocumentFromFile(sourceFile(QStringLiteral("a.txt"), "a"), QString(), bad, QString(), QString(),
                                      QString(), QString(), dtDatabase),
                  QString());
    });
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(documentRows(), 1);
}

TEST_F(DocumentStoreDbTest, ARelinkUpdatesTheLinkAndCountsAnotherAttachment)
{
    addDocument(testKey(20), 1, 0, QStringLiteral("a.txt"));
    const QString first = LinkDocument(testKey(20), QString(), QString(), kTask);
    ASSERT_TRUE(KLIsGuidKeyText(first));
    const QString project2 = testKey(4);
    addProject(project2, kProject, kClient, QStringLiteral("Keller"));
    const QString second = LinkDocument(testKey(20), QString(), project2, QString());
    EXPECT_EQ(second, first);
    EXPECT_EQ(linkRows(), 1);
    EXPECT_EQ(text(QStringLiteral("select project_nr from documentprojects")), project2);
    EXPECT_EQ(text(QStringLiteral("select parent_project_nr from documentprojects")), kProject);
    EXPECT_EQ(text(QStringLiteral("select todo_nr from documentprojects")), kNoneKey);
    EXPECT_EQ(text(QStringLiteral("select client_nr from documentprojects")), kClient);
    EXPECT_EQ(attachments(), 1);   // the second link names no task
    LinkDocument(testKey(20), QString(), QString(), kTask);
    EXPECT_EQ(attachments(), 2);   // a re-link to the task counts again
}

TEST_F(DocumentStoreDbTest, AnObjectIsLinkedOnce)
{
    addDocument(testKey(20), 1, 0, QStringLiteral("a.txt"));
    const QString invoice = testKey(30);
    const QString link = LinkDocument(testKey(20), QString(), QString(), QString(), QStringLiteral("invoices"), invoice);
    EXPECT_TRUE(KLIsGuidKeyText(link));
    EXPECT_EQ(LinkDocument(testKey(20), QString(), QString(), QString(), QStringLiteral("invoices"), invoice),
              QString());
    EXPECT_EQ(count(QStringLiteral("select count(*) from documentlinks where document_nr = :d and object_nr = :o "
                                   "and tablename = 'invoices'"),
                    {{QStringLiteral("d"), testKey(20)}, {QStringLiteral("o"), invoice}}),
              1);
    EXPECT_EQ(linkRows(), 0);
}

TEST_F(DocumentStoreDbTest, FolderPathLevels)
{
    const QString sub = testKey(4);
    addProject(sub, kProject, kClient, QStringLiteral("Keller: Wände"));
    const QString dots = testKey(5);
    addProject(dots, dots, kClient, QStringLiteral(".."));
    config->DMSServerPathHierarchie = QStringLiteral("/ablage/struktur");
    struct Case {
        const char *name;
        QString root;
        QString client, project, task;
        QString path;
    };
    const Case cases[] = {
        {"main project", QStringLiteral("/r/"), kClient, kProject, kTask, QStringLiteral("/r/Kunde/Neubau/Dach/")},
        {"subproject", QStringLiteral("/r"), kClient, sub, QString(), QStringLiteral("/r/Kunde/Neubau/Keller_ Wände/")},
        {"none keys left out", QStringLiteral("/r"), kNoneKey, QString(), kTask, QStringLiteral("/r/Dach/")},
        {"setting as root", QString(), kClient, QString(), QString(), QStringLiteral("/ablage/struktur/Kunde/")},
        {"dots", QStringLiteral("/r"), QString(), dots, QString(), QStringLiteral("/r/__/")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildDocumentFolderPath(c.root, c.client, c.project, c.task), c.path);
    }
    config->DMSServerPathHierarchie.clear();
    EXPECT_EQ(BuildDocumentFolderPath(QString(), kClient, kProject, kTask), QString());
}

TEST_F(DocumentStoreDbTest, OnlyTheHolderOrAnAdministratorReleasesACheckOut)
{
    const QString doc = testKey(20);
    addDocument(doc, 1, 0, QStringLiteral("a.txt"));
    auto holder = [&] { return column(doc, QStringLiteral("checkedoutby_nr")); };
    auto state = [&] { return column(doc, QStringLiteral("state")); };

    signIn(kUserA);
    EXPECT_TRUE(CheckOutDocument(doc));
    EXPECT_EQ(state(), QStringLiteral("2"));
    EXPECT_EQ(holder(), kUserA);
    EXPECT_TRUE(CheckOutDocument(doc));   // again by the holder
    EXPECT_EQ(holder(), kUserA);

    signIn(kUserB);
    EXPECT_FALSE(CheckOutDocument(doc));
    EXPECT_FALSE(CheckInDocument(doc));
    EXPECT_EQ(state(), QStringLiteral("2"));
    EXPECT_EQ(holder(), kUserA);

    signIn(kUserA);
    EXPECT_TRUE(CheckInDocument(doc));
    EXPECT_EQ(state(), QStringLiteral("1"));
    EXPECT_EQ(holder(), QStringLiteral("<null>"));
    EXPECT_EQ(column(doc, QStringLiteral("checkedoutdate")), QStringLiteral("<null>"));

    EXPECT_TRUE(CheckOutDocument(doc));
    signIn(kAdmin, true);
    EXPECT_TRUE(CheckInDocument(doc));
    EXPECT_EQ(state(), QStringLiteral("1"));
    EXPECT_EQ(holder(), QStringLiteral("<null>"));
    EXPECT_EQ(column(doc, QStringLiteral("lastchangeby_nr")), kAdmin);

    KLClearCurrentUser();
    EXPECT_FALSE(CheckOutDocument(doc));
    EXPECT_EQ(holder(), QStringLiteral("<null>"));
}

TEST_F(DocumentStoreDbTest, TitleAndRemovalFromTheProject)
{
    const QString doc = testKey(20);
    addDocument(doc, 1, 0, QStringLiteral("a.txt"));
    addLink(testKey(21), doc, kProject, kTask);
    LinkDocument(doc, QString(), QString(), QString(), QStringLiteral("invoices"), testKey(30));
    const QString title = QStringLiteral("Angebot 'Müller' \"neu\"");
    EXPECT_TRUE(SetDocumentTitle(doc, title));
    EXPECT_EQ(column(doc, QStringLiteral("title")), title);

    notifier->answers = {mrNo};
    EXPECT_FALSE(RemoveDocumentFromProject(testKey(21), true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie wirklich das Dokument aus dem Projekt entfernen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Dokument entfernen"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoDelete"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from documents where storniert is null")), 1);

    notifier->answers = {mrYes};
    EXPECT_TRUE(RemoveDocumentFromProject(testKey(21), true));
    EXPECT_EQ(count(QStringLiteral("select count(*) from documentprojects where storniert is null")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from documents where storniert is null")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from documentlinks where storniert is null")), 0);
    EXPECT_EQ(column(doc, QStringLiteral("storniertvon_nr")), kUserA);
    EXPECT_EQ(documentRows(), 1);
}

TEST_F(DocumentStoreDbTest, ACopyKeepsTheContentAndStartsFresh)
{
    const QByteArray content("\x78\x01\x01\x03\x00\xfc\xff\x41\x42\x43\x01\x8d\x00\xc7", 14);
    const QString doc = testKey(20);
    addDocument(doc, 4, 0, QStringLiteral("abc.txt"), content);
    exec(QStringLiteral("update documents set state = 2, checkedoutby_nr = ?, creator_nr = ? where document_nr = ?"),
         {kUserB, kUserB, doc});
    signIn(kUserA);

    QString copy;
    ASSERT_TRUE(CopyDocument(doc, QString(), QString(), kTask, copy));
    ASSERT_TRUE(KLIsGuidKeyText(copy));
    EXPECT_NE(copy, doc);
    EXPECT_EQ(storedContent(copy), content);
    EXPECT_EQ(column(copy, QStringLiteral("documentnumber")), QStringLiteral("5"));
    EXPECT_EQ(column(copy, QStringLiteral("filename")), QStringLiteral("abc.txt"));
    EXPECT_EQ(column(copy, QStringLiteral("creator_nr")), kUserA);
    EXPECT_EQ(column(copy, QStringLiteral("checkedoutby_nr")), QStringLiteral("<null>"));
    EXPECT_EQ(column(copy, QStringLiteral("state")), QStringLiteral("1"));
    EXPECT_EQ(column(doc, QStringLiteral("checkedoutby_nr")), kUserB);
    EXPECT_EQ(count(QStringLiteral("select count(*) from documentprojects where document_nr = :d and project_nr = "
                                   ":p and client_nr = :c and todo_nr = :t"),
                    {{QStringLiteral("d"), copy},
                     {QStringLiteral("p"), kProject},
                     {QStringLiteral("c"), kClient},
                     {QStringLiteral("t"), kTask}}),
              1);
    EXPECT_EQ(attachments(), 1);

    QString none = QStringLiteral("alt");
    EXPECT_FALSE(CopyDocument(testKey(99), QString(), QString(), kTask, none));
    EXPECT_EQ(none, QString());
}

TEST_F(DocumentStoreDbTest, LinksMoveToAProjectOrAClient)
{
    const QString doc = testKey(20);
    addDocument(doc, 1, 0, QStringLiteral("a.txt"));
    addLink(testKey(21), doc, kProject, kTask);
    const QString otherClient = testKey(6);
    addClient(otherClient, QStringLiteral("Andere"));
    const QString otherProject = testKey(7);
    addProject(otherProject, otherProject, otherClient, QStringLiteral("Umbau"));
    auto link = [&](const QString &name) { return text(QStringLiteral("select %1 from documentprojects").arg(name)); };

    notifier->answers = {mrNo};
    EXPECT_FALSE(MoveDocumentToProject(nullptr, testKey(21), otherProject, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie das Dokument wirklich verschieben?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Dokument verschieben"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{4299EF71-0256-4802-854C-9CE10B7E0BB7}"));
    EXPECT_EQ(link(QStringLiteral("project_nr")), kProject);

    EXPECT_TRUE(MoveDocumentToProject(nullptr, testKey(21), otherProject, true));
    EXPECT_EQ(link(QStringLiteral("project_nr")), otherProject);
    EXPECT_EQ(link(QStringLiteral("client_nr")), otherClient);
    EXPECT_EQ(link(QStringLiteral("todo_nr")), kNoneKey);

    EXPECT_TRUE(MoveDocumentToClient(nullptr, testKey(21), kClient, false));
    EXPECT_EQ(link(QStringLiteral("project_nr")), kNoneKey);
    EXPECT_EQ(link(QStringLiteral("client_nr")), kClient);
    EXPECT_EQ(link(QStringLiteral("todo_nr")), kNoneKey);
}

TEST_F(DocumentStoreDbTest, TheDocumentDialogAnswersCancelWithoutADesktop)
{
    const QString file = sourceFile(QStringLiteral("a.txt"), "a");
    QString documentNr, clientNr, projectNr, todoNr = kTask;
    EXPECT_FALSE(NewDocumentFromFileDialog(file, documentNr, clientNr, projectNr, todoNr, {}, nullptr, false,
                                           QString(), QString()));
    EXPECT_TRUE(heard.empty());

    // The dialog saves and asks for the next file twice; the file choice is cancelled the second time.
    QStringList shown;
    int answer = 0;
    const TKLShowDocumentEdit previous = KLShowDocumentEditHook().set(
        [&](void *, const QString &name, QString &key, QString &, QString &, QString &task, const QVariantList &,
            bool, const QString &, const QString &) {
            shown << name + u'|' + task;
            key = testKey(40 + answer);
            return ++answer < 3 ? kDocumentEditSaveAndNew : int(mrOk);
        });
    notifier->fileNames = {files.path() + QStringLiteral("/b.txt")};
    EXPECT_TRUE(NewDocumentFromFileDialog(file, documentNr, clientNr, projectNr, todoNr, {}, nullptr, false,
                                          QString(), QString()));
    KLShowDocumentEditHook().set(previous);
    EXPECT_EQ(shown, QStringList({file + u'|' + kTask, files.path() + QStringLiteral("/b.txt|") + kTask}));
    ASSERT_EQ(notifier->fileQueries.size(), 2);
    EXPECT_EQ(notifier->fileQueries[0].caption, QStringLiteral("Datei wählen"));
    EXPECT_EQ(notifier->fileQueries[0].filter, QStringLiteral("Alle Dateien (*.*)|*.*"));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].key, testKey(41));
}

} // namespace
