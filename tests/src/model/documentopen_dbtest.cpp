// Stored documents opened, edited, exported, mailed, moved into the stores and
// repaired, on every test server, with a private desktop whose xdg-open,
// xdg-email, editor and viewer are recording stand-ins.
#include "documentopen.h"

#include "documents_testkit.h"
#include "documentstore.h"
#include "fileutil.h"
#include "kl_privatedesktop.h"
#include "kl_qstringprint.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace kl;
using namespace kl::test;

namespace {

// The bytes as a zlib stream at the fastest level.
QByteArray zlibStream(const QByteArray &data)
{
    // compress2 uses size both ways: it goes in as the room in the buffer, which compressBound
    // makes large enough for the worst case, and comes back as the bytes written. The resize below
    // depends on that second value; without it the stored stream would carry trailing zeros.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
              uLong(data.size()), 1);
    out.resize(qsizetype(size));
    return out;
}

// The bytes as a gzip stream.
QByteArray gzipStream(const QByteArray &data)
{
    // The empty braces set zalloc, zfree and opaque to null, which makes zlib use its own
    // allocator. deflateInit2 reads these fields, so they must be set before it.
    z_stream z{};
    // 15 is the largest window, and the added 16 makes zlib write a gzip header and trailer
    // instead of the zlib ones.
    deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The whole stream is written by one deflate call with Z_FINISH, so the buffer has to hold all
    // of it from the start.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// Counterpart of zlibStream for checking stored content. A stream that cannot be unpacked gives a
// marker text instead of a test failure here, so the comparison in the calling test fails and
// prints the marker.
QByteArray inflated(const QByteArray &stream)
{
    // The fixed 64 KiB limit the unpacked size: content above 65536 bytes would also come back as
    // "<damaged>", because uncompress reports a full buffer as an error. Test contents must stay
    // below that.
    QByteArray out(1 << 16, '\0');
    uLongf length = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef *>(out.data()), &length,
                   reinterpret_cast<const Bytef *>(stream.constData()), uLong(stream.size()))
        != Z_OK)
        return QByteArray("<damaged>");
    out.resize(qsizetype(length));
    return out;
}

// Fixture of the tests below. gtest builds a new object for each test, so the desktop is set up
// anew each time. A typical test stores a document, queues answers in the notifier, makes the
// call, then compares the recorded program calls, the messages and the columns of the row.
class DocumentOpenDbTest : public DocumentDbTest {
protected:
    // The column name is put into the statement text because a name cannot be a bound parameter,
    // so pass only literal column names. The document key is bound as :d.
    TDateTime stamp(const QString &documentNr, const QString &name)
    {
        return TDateTime::fromQDateTime(dateTime(QStringLiteral("select %1 from documents where document_nr = :d")
                                                     .arg(name),
                                                 {{QStringLiteral("d"), documentNr}}));
    }
    // The expected question, with its CRLF line breaks. The call is the path as stored or written
    // out; when the document has parameters, they follow after one space.
    QString questionText(const QString &call)
    {
        return QStringLiteral("Wollen Sie wirklich die ausführbare Datei\r\n\r\n\"%1\"\r\n\r\naufrufen?").arg(call);
    }

    PrivateDesktop desktop;
    // The date the stand-in editor gives the file it changed (local time).
    const TDateTime kEditDate = EncodeDateTime(2025, 3, 5, 10, 20, 30);
    // lastchange is compared with this value before a test moves the clock, so it must equal the
    // time at which the fixture's clock stands. Unlike kEditDate it is UTC.
    const TDateTime kUtcNow = EncodeDateTime(2025, 3, 10, 11, 0, 0);
};

// Runs two edits of one document. The last argument of OpenDocumentEx decides what happens to the
// checkout: with true the row ends without a holder, with false it stays checked out by kUserA.
TEST_F(DocumentOpenDbTest, AnEditReplacesTheContentWithTheFilesDateAndStampsNow)
{
    // The script appends one line to the file it is given and then sets the file's time, which
    // must be the same moment as kEditDate. The doubled backslash leaves \n for the shell's printf
    // to turn into a line break; the later script has a real line break inside the quotes, with
    // the same result.
    desktop.recorder(QStringLiteral("fake-editor"),
                     QStringLiteral("printf 'geaendert\\n' >> \"$1\"\ntouch -d '2025-03-05 10:20:30' \"$1\"\n"));
    const QString doc = testKey(20);
    addDocument(doc, 1, 0, QStringLiteral("notiz.txt"), zlibStream("Zeile 1\n"));

    TDateTime fileDate;
    EXPECT_TRUE(OpenDocumentEx(doc, true, fileDate, false, true, true)) << notifier->texts().join(u'\n').toStdString();

    // No waiting is needed here: the changed content is taken over before OpenDocumentEx returns,
    // so the editor has already ended. Programs that are only started, such as xdg-open, are read
    // with awaitCalls instead.
    const QList<QStringList> calls = desktop.calls(QStringLiteral("fake-editor"));
    ASSERT_EQ(calls.size(), 1);
    ASSERT_EQ(calls[0].size(), 1);
    EXPECT_TRUE(calls[0][0].startsWith(GetTempDir())) << calls[0][0].toStdString();
    EXPECT_TRUE(calls[0][0].endsWith(QStringLiteral(".txt")));
    EXPECT_FALSE(QFileInfo::exists(calls[0][0]));   // the edit copy is gone
    EXPECT_EQ(inflated(storedContent(doc)), QByteArray("Zeile 1\ngeaendert\n"));
    // The size is that of the unpacked content: "Zeile 1" with its line break is 8 bytes,
    // "geaendert" with its own is 10, together 18.
    EXPECT_EQ(column(doc, QStringLiteral("filesize")), QStringLiteral("18"));
    EXPECT_EQ(stamp(doc, QStringLiteral("filedate")), kEditDate);
    EXPECT_EQ(fileDate, kEditDate);
    EXPECT_EQ(stamp(doc, QStringLiteral("lastchange")), kUtcNow);
    EXPECT_EQ(column(doc, QStringLiteral("lastchangeby_nr")), kUserA);
    EXPECT_EQ(column(doc, QStringLiteral("state")), QStringLiteral("1"));
    EXPECT_EQ(column(doc, QStringLiteral("checkedoutby_nr")), QStringLiteral("<null>"));
    EXPECT_TRUE(notifier->messages.isEmpty());

    // Edited again a day later and kept checked out: the change is stamped
    // with the time of the edit, not with the file's older date.
    desktop.recorder(QStringLiteral("fake-editor"),
                     QStringLiteral("printf 'nochmal\n' >> \"$1\"\ntouch -d '2025-03-06 07:00:00' \"$1\"\n"));
    clock->advanceMSecs(MSecsPerDay);
    EXPECT_TRUE(OpenDocumentEx(doc, true, fileDate, false, true, false));
    EXPECT_EQ(inflated(storedContent(doc)), QByteArray("Zeile 1\ngeaendert\nnochmal\n"));
    EXPECT_EQ(fileDate, EncodeDateTime(2025, 3, 6, 7, 0, 0));
    // A TDateTime counts in days, so adding 1.0 matches the MSecsPerDay by which the clock was
    // advanced.
    EXPECT_EQ(stamp(doc, QStringLiteral("lastchange")), kUtcNow + 1.0);
    EXPECT_EQ(column(doc, QStringLiteral("checkedoutby_nr")), kUserA);
}

// The document is not checked out beforehand and the fifth argument is false, so the user is asked
// first. In the edit test above that argument is true and no question appears.
TEST_F(DocumentOpenDbTest, AnEditWithoutChangeStoresNothing)
{
    const QString doc = testKey(20);
    const QByteArray content = zlibStream("a;b\n1;2\n");
    addDocument(doc, 1, 0, QStringLiteral("tabelle.csv"), content);

    TDateTime fileDate;
    notifier->answers = {mrYes};   // check it out
    EXPECT_FALSE(OpenDocumentEx(doc, true, fileDate, false, false, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Sie müssen die Datei erst auschecken bevor Sie sie "
                                                         "bearbeiten können.\r\n\r\nWollen Sie die Datei nun "
                                                         "auschecken?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datei gesperrt"));
    // The viewer is the program of the type; the file went as its argument.
    const QList<QStringList> calls = desktop.calls(QStringLiteral("fake-viewer"));
    ASSERT_EQ(calls.size(), 1);
    ASSERT_EQ(calls[0].size(), 2);
    EXPECT_EQ(calls[0][0], QStringLiteral("--ansicht"));
    EXPECT_TRUE(calls[0][1].endsWith(QStringLiteral(".csv")));
    // Compares the packed bytes, not the unpacked text, so even storing the same text again in a
    // differently packed form would be noticed.
    EXPECT_EQ(storedContent(doc), content);
    EXPECT_EQ(stamp(doc, QStringLiteral("filedate")), kFileDate);
    EXPECT_EQ(fileDate, kFileDate);
    EXPECT_EQ(column(doc, QStringLiteral("state")), QStringLiteral("1"));
}

// The checkout is made as one user and the edit tried as another, so the order of the two signIn
// calls matters. The refusal must come before the editor starts and must leave the first user as
// holder.
TEST_F(DocumentOpenDbTest, ADocumentAnotherUserHoldsIsNotEdited)
{
    const QString doc = testKey(20);
    addDocument(doc, 1, 0, QStringLiteral("notiz.txt"), zlibStream("x"));
    signIn(kUserA);
    ASSERT_TRUE(CheckOutDocument(doc));
    signIn(kUserB);
    TDateTime fileDate;
    EXPECT_FALSE(OpenDocumentEx(doc, true, fileDate, false, true, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Diese Datei wurde bereits von Mitarbeiter \"Anna Alt\" "
                                                         "ausgecheckt und kann derzeit nicht bearbeitet werden."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datei gesperrt"));
    EXPECT_TRUE(desktop.calls(QStringLiteral("fake-editor")).isEmpty());
    EXPECT_EQ(column(doc, QStringLiteral("checkedoutby_nr")), kUserA);
}

TEST_F(DocumentOpenDbTest, ProgramsAndScriptsAskBeforeAnythingStarts)
{
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the E of ELF would become part of \x7f.
    const QString tool = sourceFile(QStringLiteral("prog/tool.bin"), "\x7f" "ELF");
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The link's name has no extension, so nothing in the name shows that it leads to a program.
    // The question is still expected, and it must show the path of the link rather than that of
    // its target.
    const QString link = files.path() + QStringLiteral("/prog/werkzeug");
    ASSERT_TRUE(QFile::link(tool, link));
    const QStringList paths{sourceFile(QStringLiteral("prog/setup.sh"), "echo"),
                            sourceFile(QStringLiteral("prog/start.desktop"), "[Desktop Entry]"),
                            sourceFile(QStringLiteral("prog/run.cmd"), "dir"), link};
    int n = 30;
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QString doc = testKey(++n);
        addDocument(doc, n, dtLink, path);
        notifier->messages.clear();
        // No answer is queued in this loop, so the notifier gives the default of the question. An
        // entry in answers would be used instead.
        EXPECT_FALSE(OpenDocument(doc, false, false));   // the question's default is no
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, questionText(path));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Programm aufrufen"));
    }
    // A content document whose name makes it a script asks as well.
    addDocument(testKey(40), 40, dtDatabase, QStringLiteral("skript.SH"), zlibStream("echo"));
    notifier->messages.clear();
    notifier->answers = {mrNo};
    EXPECT_FALSE(OpenDocument(testKey(40), false, false));
    ASSERT_EQ(notifier->messages.size(), 1);
    // Content has no path of its own, so the question names the copy in the temporary folder. The
    // upper-case ending of skript.SH checks that the case of the extension does not matter.
    EXPECT_TRUE(notifier->messages[0].text.contains(GetTempDir()));

    // Nothing was launched; a plain file opens without a question.
    EXPECT_TRUE(desktop.calls(QStringLiteral("xdg-open")).isEmpty());
    const QString letter = sourceFile(QStringLiteral("prog/brief.txt"), "Hallo");
    addDocument(testKey(41), 41, dtLink, letter);
    notifier->messages.clear();
    EXPECT_TRUE(OpenDocument(testKey(41), false, false));
    EXPECT_TRUE(notifier->messages.isEmpty());
    // The record must hold exactly this one call, which also shows that none of the refused
    // documents above reached xdg-open late.
    EXPECT_EQ(desktop.awaitCalls(QStringLiteral("xdg-open"), 1), QList<QStringList>({{letter}}));
}

TEST_F(DocumentOpenDbTest, AnAgreedProgramGetsItsParametersAsArguments)
{
    desktop.recorder(QStringLiteral("lauf.sh"));
    const QString script = desktop.bin() + QStringLiteral("/lauf.sh");
    addDocument(testKey(20), 1, dtLink, script);
    // The parameters have spaces at both ends, a quoted part and shell characters, so that
    // trimming, splitting and passing on can be told apart in the checks below.
    exec(QStringLiteral("update documents set parameter = ? where document_nr = ?"),
         {QStringLiteral("  -a \"b c\" $HOME;x  "), testKey(20)});
    notifier->answers = {mrYes};
    EXPECT_TRUE(OpenDocument(testKey(20), false, false));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, questionText(script + QStringLiteral(" -a \"b c\" $HOME;x")));
    // The quotes join "b c" into one argument and are dropped, while $HOME;x arrives unchanged.
    // The text is therefore split into arguments without a shell, which would have replaced the
    // variable and ended the command at the semicolon.
    EXPECT_EQ(desktop.awaitCalls(QStringLiteral("lauf.sh"), 1),
              QList<QStringList>({{QStringLiteral("-a"), QStringLiteral("b c"), QStringLiteral("$HOME;x")}}));
    EXPECT_TRUE(desktop.calls(QStringLiteral("xdg-open")).isEmpty());
}

TEST_F(DocumentOpenDbTest, OpeningContentLeavesAReadOnlyCopyAndOpenWithOffersThePrograms)
{
    const QString doc = testKey(20);
    addDocument(doc, 1, 0, QStringLiteral("notiz.txt"), zlibStream("Inhalt"));
    EXPECT_TRUE(OpenDocument(doc, false, false));
    const QList<QStringList> opened = desktop.awaitCalls(QStringLiteral("xdg-open"), 1);
    ASSERT_EQ(opened.size(), 1);
    const QString copy = opened[0].value(0);
    EXPECT_TRUE(copy.startsWith(GetTempDir()));
    EXPECT_EQ(readFile(copy), QByteArray("Inhalt"));
    EXPECT_EQ(FileDateTime(copy), kFileDate);
    // No write bit may be set for owner, group or others, so changes cannot be saved by mistake
    // into a copy that is never read back.
    EXPECT_FALSE(QFileInfo(copy).permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));

    // The answer is the number of a button: 100 is the first program offered, 101 the second, here
    // "Betrachter". It is used up by the next call, so the later one gets the default.
    notifier->answers = {101};
    EXPECT_TRUE(OpenDocument(doc, false, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Öffnen mit"));
    EXPECT_EQ(notifier->messages[0].buttonCaptions, QStringList({QStringLiteral("Editor"), QStringLiteral("Betrachter")}));
    EXPECT_EQ(notifier->messages[0].buttons, QList<int>({100, 101, mrCancel}));
    const QList<QStringList> viewed = desktop.awaitCalls(QStringLiteral("fake-viewer"), 1);
    ASSERT_EQ(viewed.size(), 1);
    EXPECT_EQ(viewed[0].value(0), QStringLiteral("--ansicht"));
    EXPECT_EQ(readFile(viewed[0].value(1)), QByteArray("Inhalt"));

    // Cancelled (the default without a desktop): nothing opens.
    EXPECT_FALSE(OpenDocument(doc, false, true));
    EXPECT_EQ(desktop.calls(QStringLiteral("fake-editor")).size(), 0);
    // The one call is still that of the first opening. Neither the chosen viewer nor the cancelled
    // choice went through xdg-open.
    EXPECT_EQ(desktop.calls(QStringLiteral("xdg-open")).size(), 1);
}

TEST_F(DocumentOpenDbTest, AMovedCentralStoreFileIsFoundAndItsPathStoredWhenAgreed)
{
    const QString store = folder(QStringLiteral("zentral"));
    config->DMSServerPath = store + u'/';
    const QString moved = sourceFile(QStringLiteral("zentral/Liste.txt"), "Liste");
    // The stored folder does not exist; only the file name Liste.txt matches a file in the
    // configured store, and that is how the document is found again.
    addDocument(testKey(20), 1, dtLinkServer, QStringLiteral("/alter/server/Liste.txt"));
    const QString question = QStringLiteral("Die Datei\r\n\"/alter/server/Liste.txt\"\r\nwurde umgezogen nach\r\n"
                                            "\"%1\"\r\nsoll der Pfad in der Datenbank angepasst werden?")
                                 .arg(moved);
    // Declining only keeps the stored path. The file is opened from its new place all the same, so
    // the result is true.
    notifier->answers = {mrNo};
    EXPECT_TRUE(OpenDocument(testKey(20), false, false));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, question);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Geänderter Serverpfad"));
    EXPECT_EQ(column(testKey(20), QStringLiteral("filename")), QStringLiteral("/alter/server/Liste.txt"));
    EXPECT_EQ(desktop.awaitCalls(QStringLiteral("xdg-open"), 1), QList<QStringList>({{moved}}));

    notifier->answers = {mrYes};
    EXPECT_TRUE(OpenDocument(testKey(20), false, false));
    EXPECT_EQ(column(testKey(20), QStringLiteral("filename")), moved);
}

TEST_F(DocumentOpenDbTest, ExportsStayInTheTemporaryFolderAndDamagedContentLeavesNoFile)
{
    // Folder parts of a stored name must not lead out of the temporary folder: "../../x.txt" is
    // saved as x.txt. The document below does the same with a drive and backslashes, which Linux
    // would otherwise take as part of the file name.
    addDocument(testKey(20), 1, 0, QStringLiteral("../../x.txt"), zlibStream("zlib-Inhalt"));
    const QString saved = SaveDocumentToFile(testKey(20), QString(), false, nullptr);
    EXPECT_EQ(saved, GetTempDir() + QStringLiteral("x.txt"));
    EXPECT_EQ(readFile(saved), QByteArray("zlib-Inhalt"));
    EXPECT_EQ(FileDateTime(saved), kFileDate);
    // The temporary folder can be shared with other users of the machine, so the exported copy
    // must not be readable for them.
    EXPECT_FALSE(QFileInfo(saved).permissions() & QFileDevice::ReadOther);

    addDocument(testKey(21), 2, 0, QStringLiteral("C:\\Daten\\alt.gz.txt"), gzipStream("gzip-Inhalt"));
    const QString fromGzip = SaveDocumentToFile(testKey(21), QString(), false, nullptr);
    EXPECT_EQ(fromGzip, GetTempDir() + QStringLiteral("alt.gz.txt"));
    EXPECT_EQ(readFile(fromGzip), QByteArray("gzip-Inhalt"));

    // The first two bytes are a valid zlib header (0x7801 is 30721, or 31 * 991), so the error
    // shows only while unpacking. The space then announces a stored block, whose length bytes "ke"
    // do not match their complement "in".
    addDocument(testKey(22), 3, 0, QStringLiteral("kaputt.txt"), QByteArray("\x78\x01 kein zlib", 11));
    const QString target = files.path() + QStringLiteral("/kaputt.txt");
    writeFile(target, "alt");
    EXPECT_EQ(SaveDocumentToFile(testKey(22), target, false, nullptr), QString());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Fehler beim Dekomprimieren der Datei"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datei speichern"));
    EXPECT_EQ(readFile(target), QByteArray("alt"));   // a file there stays as it was
    // Hidden files are counted too: only the old target may be there, with no partly written file
    // left beside it.
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(SaveDocumentToFile(testKey(22), QString(), false, nullptr), QString());
    EXPECT_FALSE(QFileInfo::exists(GetTempDir() + QStringLiteral("kaputt.txt")));

    // Opening damaged content says so as well.
    notifier->messages.clear();
    // Counted before the opening, because files from the earlier steps of this test are still in
    // the folder.
    const int tempFiles = int(QDir(GetTempDir()).entryList(QDir::Files | QDir::Hidden).size());
    EXPECT_FALSE(OpenDocument(testKey(22), false, false));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datei öffnen"));
    EXPECT_TRUE(desktop.calls(QStringLiteral("xdg-open")).isEmpty());
    EXPECT_LE(QDir(GetTempDir()).entryList(QDir::Files | QDir::Hidden).size(), tempFiles + 1);   // the name's placeholder
}

TEST_F(DocumentOpenDbTest, SavingAsAsksForTheNameAndLinksAreCopied)
{
    addDocument(testKey(20), 1, 0, QStringLiteral("brief.txt"), zlibStream("Brief"));
    const QString chosen = files.path() + QStringLiteral("/ausgabe/brief-kopie.txt");
    QDir().mkpath(files.path() + QStringLiteral("/ausgabe"));
    notifier->fileNames = {chosen};
    EXPECT_EQ(SaveDocumentToFile(testKey(20), QString(), true, nullptr), chosen);
    ASSERT_EQ(notifier->fileQueries.size(), 1);
    EXPECT_EQ(notifier->fileQueries[0].kind, TFileQueryKind::SaveFile);
    EXPECT_EQ(notifier->fileQueries[0].caption, QStringLiteral("Datei speichern"));
    EXPECT_EQ(notifier->startPaths.value(0), QStringLiteral("brief.txt"));
    EXPECT_EQ(readFile(chosen), QByteArray("Brief"));
    // The only queued file name was used by the call before, so this query ends without one, and
    // the empty result stands for that.
    EXPECT_EQ(SaveDocumentToFile(testKey(20), QString(), true, nullptr), QString());   // cancelled

    const QString linked = sourceFile(QStringLiteral("quelle/plan.txt"), "Plan");
    addDocument(testKey(21), 2, dtLink, linked);
    // Source and target are the same file here. It must not be emptied by copying it onto itself,
    // which the copy made next confirms by still reading "Plan".
    EXPECT_EQ(SaveDocumentToFile(testKey(21), linked, false, nullptr), linked);
    const QString copy = files.path() + QStringLiteral("/ausgabe/plan.txt");
    EXPECT_EQ(SaveDocumentToFile(testKey(21), copy, false, nullptr), copy);
    EXPECT_EQ(readFile(copy), QByteArray("Plan"));
    EXPECT_EQ(SaveDocumentToFile(testKey(99), copy, false, nullptr), QString());
}

TEST_F(DocumentOpenDbTest, MovesIntoTheStoresTurnDocumentsIntoLinks)
{
    const QString store = folder(QStringLiteral("zentral"));
    config->DMSServerPath = store;
    const QString content = testKey(20);
    addDocument(content, 1, 0, QStringLiteral("vertrag.txt"), zlibStream("Vertrag"));
    // The move has three effects that belong together: the file is written to the store, the row
    // gets the link type and the new path, and the content in the database is emptied. If one were
    // missing, the document would be lost or held twice.
    EXPECT_TRUE(MoveDocumentToCentralStore(nullptr, content));
    EXPECT_EQ(column(content, QStringLiteral("type")), QStringLiteral("3"));
    EXPECT_EQ(column(content, QStringLiteral("filename")), store + QStringLiteral("/vertrag.txt"));
    EXPECT_TRUE(storedContent(content).isEmpty());
    EXPECT_EQ(readFile(store + QStringLiteral("/vertrag.txt")), QByteArray("Vertrag"));

    const QString old = sourceFile(QStringLiteral("quelle/skizze.txt"), "Skizze");
    const QString link = testKey(21);
    addDocument(link, 2, dtLink, old);
    EXPECT_TRUE(MoveDocumentToCentralStore(nullptr, link));
    EXPECT_EQ(column(link, QStringLiteral("filename")), store + QStringLiteral("/skizze.txt"));
    EXPECT_EQ(readFile(store + QStringLiteral("/skizze.txt")), QByteArray("Skizze"));
    // The source of a moved link is not deleted outright but goes to the trash of the private
    // desktop, where it can still be found.
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_EQ(readFile(desktop.data() + QStringLiteral("/Trash/files/skizze.txt")), QByteArray("Skizze"));

    // Another file of that name at the target: the user keeps it.
    const QString other = testKey(22);
    addDocument(other, 3, 0, QStringLiteral("vertrag.txt"), zlibStream("Anderer Vertrag"));
    // The target name is taken by a file with other content and no answer is queued, so the
    // default applies: the file there stays and the document keeps its type and content for the
    // next step.
    EXPECT_FALSE(MoveDocumentToCentralStore(nullptr, other));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.startsWith(QStringLiteral("Es existiert bereits eine Datei")));
    EXPECT_EQ(readFile(store + QStringLiteral("/vertrag.txt")), QByteArray("Vertrag"));
    EXPECT_EQ(column(other, QStringLiteral("type")), QStringLiteral("0"));

    // The project structure: the folder of the document's project link.
    const QString root = folder(QStringLiteral("struktur"));
    config->DMSServerPathHierarchie = root;
    addLink(testKey(23), other, kProject, kTask);
    // The result is the key of the link row (23), not the key of the project it points to.
    EXPECT_EQ(GetDocumentProjectNr(other), testKey(23));
    EXPECT_TRUE(MoveDocumentToProjectStructure(nullptr, other));
    EXPECT_EQ(column(other, QStringLiteral("type")), QStringLiteral("4"));
    // Only the root folder was created by the test; the levels Kunde, Neubau and Dach below it are
    // made by the move. The name vertrag.txt is free there, so the document refused above goes
    // through.
    EXPECT_EQ(column(other, QStringLiteral("filename")), root + QStringLiteral("/Kunde/Neubau/Dach/vertrag.txt"));
    EXPECT_EQ(readFile(root + QStringLiteral("/Kunde/Neubau/Dach/vertrag.txt")), QByteArray("Anderer Vertrag"));

    // Without a store folder nothing moves.
    config->DMSServerPath.clear();
    notifier->messages.clear();
    EXPECT_FALSE(MoveDocumentToCentralStore(nullptr, content));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Kein Serverpfad"));
    EXPECT_FALSE(MoveDocumentToProjectStructure(nullptr, testKey(99)));
}

TEST_F(DocumentOpenDbTest, DocumentsGoToTheMailProgramAsAttachments)
{
    addDocument(testKey(20), 1, 0, QStringLiteral("a.txt"), zlibStream("A"));
    addDocument(testKey(21), 2, 0, QStringLiteral("b.txt"), zlibStream("B"));
    addDocument(testKey(22), 3, 0, QStringLiteral("c.txt"), QByteArray("kaputt"));
    // The list has a damaged document in the middle and ends with a separator. Both are passed
    // over: the other two are still sent, in the order of the list.
    EXPECT_TRUE(SendDocumentsByEmail(nullptr, testKey(20) + u';' + testKey(22) + u';' + testKey(21) + u';'));
    const QString a = GetTempDir() + QStringLiteral("a.txt");
    const QString b = GetTempDir() + QStringLiteral("b.txt");
    // The subject names only the first attachment, while the body lists each name followed by a
    // carriage return. Each file gets its own --attach.
    EXPECT_EQ(desktop.calls(QStringLiteral("xdg-email")),
              QList<QStringList>({{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Datei: a.txt"),
                                   QStringLiteral("--body"), QStringLiteral("a.txt\rb.txt\r"), QStringLiteral("--attach"),
                                   a, QStringLiteral("--attach"), b}}));
    // When no usable attachment remains, the mail program is not started at all, as the unchanged
    // count of calls below shows.
    EXPECT_FALSE(SendDocumentsByEmail(nullptr, testKey(22)));
    EXPECT_FALSE(SendDocumentsByEmail(nullptr, QString()));
    EXPECT_EQ(desktop.calls(QStringLiteral("xdg-email")).size(), 1);
}

TEST_F(DocumentOpenDbTest, ContentWrappedInAMimePartIsRepaired)
{
    struct Case {
        const char *name;
        QByteArray content;
        bool repaired;
        QByteArray after;
    };
    // A repair keeps what follows the first empty line, including the line break at the end of
    // "Hallo". The third case opens like a part but has no empty line, so there is no telling
    // where the content begins and it stays unchanged.
    const Case cases[] = {
        {"wrapped", "--grenze\r\nContent-Type: text/plain\r\n\r\nHallo\r\n", true, "Hallo\r\n"},
        {"plain", "Hallo", false, "Hallo"},
        {"no empty line", "--grenze\r\nHallo", false, "--grenze\r\nHallo"},
    };
    int n = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString doc = testKey(++n);
        addDocument(doc, n, 0, QStringLiteral("sync.txt"), zlibStream(c.content));
        EXPECT_EQ(RepairSyncedDocument(nullptr, doc), c.repaired);
        EXPECT_EQ(inflated(storedContent(doc)), c.after);
        // The name sync.txt is the same in all cases, so a file left behind by one would be in the
        // way of the next.
        EXPECT_FALSE(QFileInfo::exists(GetTempDir() + QStringLiteral("sync.txt")));
    }
    notifier->messages.clear();
    // Key 21 is the document of the first case above, so the row exists and the message can only
    // come from the missing file.
    EXPECT_FALSE(ReplaceDocumentContent(nullptr, testKey(21), files.path() + QStringLiteral("/fehlt.txt")));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Datei \"%1\" nicht gefunden.").arg(files.path() + QStringLiteral("/fehlt.txt")));
}

TEST_F(DocumentOpenDbTest, EmptyOrForeignKeysGiveFalseWithoutAStatement)
{
    // The store folder and the file exist, so the calls below cannot fail for want of them and the
    // key alone decides. Both are set up before the counting starts.
    config->DMSServerPath = folder(QStringLiteral("zentral"));
    const QString file = sourceFile(QStringLiteral("a.txt"), "a");
    // Counts the statements sent while the block runs. Each function has to reject an empty key,
    // the none key and a text that is no key before it builds a statement, so the count must stay
    // at zero.
    const int sent = statementsOf([&] {
        for (const QString &key : {QString(), kNoneKey, QStringLiteral("1 or 1=1")}) {
            TDateTime fileDate;
            EXPECT_FALSE(OpenDocument(key, false, false));
            EXPECT_FALSE(OpenDocumentEx(key, true, fileDate, false, true, true));
            EXPECT_EQ(SaveDocumentToFile(key, QString(), false, nullptr), QString());
            EXPECT_FALSE(MoveDocumentToFolder(nullptr, key, files.path(), dtLinkServer));
            EXPECT_FALSE(MoveDocumentToCentralStore(nullptr, key));
            EXPECT_FALSE(MoveDocumentToProjectStructure(nullptr, key));
            EXPECT_EQ(GetDocumentProjectNr(key), QString());
            EXPECT_FALSE(RepairSyncedDocument(nullptr, key));
            EXPECT_FALSE(ReplaceDocumentContent(nullptr, key, file));
            EXPECT_FALSE(SendDocumentsByEmail(nullptr, key));
        }
    });
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(desktop.calls(QStringLiteral("xdg-email")).isEmpty());
    EXPECT_TRUE(desktop.calls(QStringLiteral("xdg-open")).isEmpty());
}

} // namespace
