// Other programs read what the writer writes, and the reader reads what
// LibreOffice writes (the files beside tests/fixtures/rtf/make_fixtures.sh).
#include "kl_rtf.h"
#include "kl_testlocations.h"
#include "rtftestdoc.h"

#include "kl_qstringprint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::outline;

namespace {

// Gives an empty array for a file that can't be opened, so an output file a converter did not
// write shows up as a failed text comparison in the caller.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as a failure, since write() returns the bytes taken or -1. The destructor
// closes the file before the caller goes on, so a program started next finds the whole content.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs a program in the folder given (unrtf leaves the pictures it finds there).
QByteArray run(const QString &program, const QStringList &args, const QString &folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    // Keeps error output out of the bytes returned; the unrtf test reads them as the text of the
    // note.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    // Also false when the program could not be started. After two minutes the result is empty, and
    // the destructor of QProcess kills what still runs.
    if (!p.waitForFinished(120000))
        return {};
    return p.readAllStandardOutput();
}

QString fixture(const char *name)
{
    return ::kl::test::testsSourcePath("/fixtures/rtf/") + QLatin1String(name);
}

} // namespace

TEST(RtfOracle, LibreOfficeReadsOurSampleNoteAsItsText)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    QTextDocument doc;
    test::fillSampleNote(doc);
    const QString file = dir.filePath(QStringLiteral("notiz.rtf"));
    ASSERT_TRUE(writeFile(file, KLRtfWrite(doc)));
    // The profile lies in the temporary folder, so the run does not touch the user's own settings
    // and is not handed over to a LibreOffice that is already open. The output takes its name from
    // the input: notiz.rtf becomes notiz.txt in the same folder.
    run(soffice, {QStringLiteral("--headless"),
                  QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                  QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
                  dir.path(), file},
        dir.path());
    QString text = QString::fromUtf8(readFile(dir.filePath(QStringLiteral("notiz.txt"))));
    // A byte order mark is no part of the note, but would make the exact comparison fail.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Tables come out one cell a line, pictures as nothing.
    EXPECT_EQ(text, QStringLiteral("Grüße € č\tTab\nZeile 2 Beispiel\nBild \n\nA1\nB1\nA2\nGröße\nEnde\n"));
}

TEST(RtfOracle, UnrtfReadsOurSampleNoteAsItsText)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    QTemporaryDir dir;
    QTextDocument doc;
    test::fillSampleNote(doc);
    const QString file = dir.filePath(QStringLiteral("notiz.rtf"));
    ASSERT_TRUE(writeFile(file, KLRtfWrite(doc)));
    // unrtf's text holds Latin-1 only (no "€", no "č"), its own remarks on
    // lines of "###" and a note on every picture after its line's text.
    QStringList lines;
    for (const QString &line : QString::fromLatin1(run(unrtf, {QStringLiteral("--text"), file}, dir.path())).split(u'\n')) {
        const QString trimmed = line.trimmed();
        // Drops empty lines and those that are only unrtf's own. A remark behind text is cut off
        // at " ###", which leaves "Bild" of the picture's line; section() returns a line without
        // that separator whole.
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1String("###")) && !trimmed.startsWith(u'-')
            && !trimmed.startsWith(QLatin1String("pict")))
            lines << trimmed.section(QLatin1String(" ###"), 0, 0);
    }
    // Stops the test here on a wrong count, because lines[0] and removeFirst() below need an
    // entry.
    ASSERT_EQ(lines.size(), 7) << lines.join(u'|').toStdString();
    // Only the start is compared, as "€" and "č" behind it have no Latin-1 form. The line is then
    // taken out, so the other six can be compared exactly.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Grüße "))) << lines[0].toStdString();
    lines.removeFirst();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Tab"), QStringLiteral("Zeile 2 Beispiel"), QStringLiteral("Bild"),
                                  QStringLiteral("A1\tB1"), QStringLiteral("A2\tGröße"), QStringLiteral("Ende")}));
}

TEST(RtfOracle, LibreOfficeNoteReadsBackIntact)
{
    QTextDocument doc;
    QString warning;
    ASSERT_TRUE(KLRtfRead(readFile(fixture("libreoffice_note.rtf")), doc, &warning)) << warning.toStdString();
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    // A mark such as <b> applies up to the next mark or the end of its fragment; there is no
    // closing one. The picture has 8x6 pixels but is shown 2.4 times as large (8 * 2.4 = 19.2, 6 *
    // 2.4 = 14.4), so a reader that took the pixel size for the shown size would fail here.
    EXPECT_EQ(outline(doc), (QStringList{QStringLiteral("Grüße aus <b>Köln: Äpfel, <i>Öl und Übermaß"),
                                         QStringLiteral("Siehe <u,link=https://example.org/>Beispiel für mehr"),
                                         QStringLiteral("Bild: [picture 8x6 shown 19.2x14.4 jpeg]")}));
    // Font family and size do not appear in the outline, so they are checked on the first fragment
    // itself.
    const QTextCharFormat first = doc.firstBlock().begin().fragment().charFormat();
    EXPECT_EQ(first.fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Serif")});
    EXPECT_DOUBLE_EQ(first.fontPointSize(), 12.0);
    // Ours from here on: what we write of it reads and writes the same again.
    const QByteArray written = KLRtfWrite(doc);
    QTextDocument again;
    ASSERT_TRUE(KLRtfRead(written, again));
    EXPECT_EQ(outline(again), outline(doc));
    // Comparing the bytes also catches formats the outline leaves out: whatever the first write
    // put down must come back from the read unchanged.
    EXPECT_EQ(KLRtfWrite(again), written);
}

TEST(RtfOracle, LibreOfficeTableReadsBackIntact)
{
    QTextDocument doc;
    QString warning;
    ASSERT_TRUE(KLRtfRead(readFile(fixture("libreoffice_table.rtf")), doc, &warning)) << warning.toStdString();
    EXPECT_EQ(outline(doc), (QStringList{QStringLiteral("Vor der Tabelle"), QStringLiteral("table 2x2"),
                                         QStringLiteral("| Straße | Größe |"), QStringLiteral("| Zürich | 12,5 |"),
                                         QStringLiteral("Nach der Tabelle")}));
    // The file of LibreOffice is not compared with ours byte for byte; only our own output has to
    // be stable from the first write on.
    const QByteArray written = KLRtfWrite(doc);
    QTextDocument again;
    ASSERT_TRUE(KLRtfRead(written, again));
    EXPECT_EQ(KLRtfWrite(again), written);
}
