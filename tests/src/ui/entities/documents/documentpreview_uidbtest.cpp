// The file preview panel on a test database: files without a provider and
// broken pictures or PDFs show the no-preview text, a document key given
// twice is read once, and after a switch from a data-safe picture to a
// data-safe PDF no file of the panel is open any more.

#include "documentpreview.h"

#include "documentstore.h"
#include "kl_testfixturedb.h"
#include "kl_waituntil.h"
#include "dbexec.h"
#include "sysinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Drives a TqvKLFilePreview by file name and by document key and compares what it shows with what
// lies on disk. The fixture builds a schema with one client and signs in a user; its helpers write
// files to a temporary directory, and stored() turns such a file into a document row and hands
// back its key. The tests then read the panel's Kind() and FileName(), count its change signals
// through Changes and look up open descriptors under /proc/self/fd, which ties them to Linux.
const QString kPreviewUser = QStringLiteral("{76000000-0000-4000-8000-0000000000A1}");
const QString kPreviewClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000A1}");

// How many descriptors of this process are open on the file.
int openDescriptors(const QString &fileName)
{
    // The links in /proc name resolved paths, so the name is made canonical first. For a file that
    // does not exist this is empty and the count is 0, so a descriptor check has to come before
    // the file is removed.
    const QString target = QFileInfo(fileName).canonicalFilePath();
    int n = 0;
    if (target.isEmpty())
        return 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // The list is a snapshot: a descriptor closed meanwhile yields an empty link target. That
    // can't match, because an empty target has already returned above.
    for (const QString &fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target)
            ++n;
    return n;
}

// Counts the panel's change signals.
struct Changes {
    explicit Changes(TqvKLFilePreview &panel)
    {
        // The lambda writes through this, so the counter has to stay at its address while the
        // panel can still signal.
        QObject::connect(&panel, &TqvKLFilePreview::PreviewChanged, &panel, [this] { ++n; });
    }
    int count() const { return n; }
    int n = 0;
};

class DocumentPreviewDb : public PinnedFixtureDbTest {
protected:
    DocumentPreviewDb() : PinnedFixtureDbTest(QStringLiteral("DocumentPreviewDb"), localAt(2024, 3, 14, 12, 0)) {}

    // The insert runs only if the schema was built; stored() files its documents under this
    // client.
    bool build() override
    {
        return buildFullSchema()
               && KLDBExecSQLParams(
                   QStringLiteral("insert into clients (client_nr, clientname, clientid, active) values (?, ?, 1, 1)"),
                   {kPreviewClient, QStringLiteral("ACME")});
    }
    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kPreviewUser, 0);
        ASSERT_TRUE(files.isValid());
    }
    void TearDown() override
    {
        KLClearCurrentUser();
        PinnedFixtureDbTest::TearDown();
    }

    // The file is flushed and closed when f goes out of scope, so the caller gets a complete file
    // and the test itself holds no descriptor on it. Empty data still creates a file, of zero
    // bytes.
    QString write(const QString &name, const QByteArray &data)
    {
        const QString path = files.path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }
    QString png(const QString &name)
    {
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = files.path() + u'/' + name;
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QString pdf(const QString &name)
    {
        const QString path = files.path() + u'/' + name;
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.drawText(QPointF(200, 200), QStringLiteral("Rechnung"));
        // Ending the painter finishes the PDF; before that the file is incomplete.
        painter.end();
        return path;
    }
    // Keeps the head, so the file still looks like its format, and fills the rest with random
    // bytes. With the 8-byte PNG head and 10 MiB, bytes 8 to 10485759 are random. The size must
    // not be below the head's length, or resize() cuts the head.
    QByteArray noise(const QByteArray &head, int size)
    {
        QByteArray data = head;
        data.resize(size);
        for (int i = head.size(); i < size; ++i)
            data[i] = char(QRandomGenerator::global()->generate() & 0xff);
        return data;
    }
    QString stored(const QString &file, TKLDocumentType type)
    {
        const QString key = AddDocumentFromFile(file, QString(), kPreviewClient, QString(), QString(), QString(),
                                                QString(), type);
        // ASSERT can't be used in a function that returns a value, so a failed store is reported
        // and the test goes on with an empty key.
        EXPECT_FALSE(key.isEmpty()) << file.toStdString();
        return key;
    }
    // isVisibleTo() asks whether the label would show if the panel did, so this also works for a
    // panel that was never shown.
    static bool showsNothing(TqvKLFilePreview &panel)
    {
        auto *label = panel.findChild<QLabel *>(QStringLiteral("lbNoPreview"));
        return panel.Kind() == TKLPreviewKind::None && label && label->isVisibleTo(&panel)
               && label->text() == QStringLiteral("Kein Vorschau vorhanden.");
    }

    QTemporaryDir files;
};

TEST_F(DocumentPreviewDb, FilesWithoutProviderAndBrokenFilesShowTheNoPreviewText)
{
    TqvKLFilePreview panel;
    panel.resize(400, 300);
    panel.show();
    EXPECT_TRUE(showsNothing(panel));
    // In order: an unknown suffix, a damaged picture, a damaged PDF, a PDF of zero bytes and a
    // name for which no file is written.
    const QString cases[] = {
        write(QStringLiteral("daten.xyz"), "Hallo Welt\n"),
        write(QStringLiteral("kaputt.png"), noise("\x89PNG\r\n\x1a\n", 10 * 1024 * 1024)),
        write(QStringLiteral("kaputt.pdf"), noise("%PDF-1.4\n", 10 * 1024 * 1024)),
        write(QStringLiteral("leer.pdf"), QByteArray()),
        files.path() + QStringLiteral("/fehlt.png"),
    };
    for (const QString &file : cases) {
        // A good picture comes first in every round, so an empty panel afterwards is the effect of
        // the file under test and not left over from the round before.
        panel.SetFileName(png(QStringLiteral("davor.png")));
        ASSERT_EQ(panel.Kind(), TKLPreviewKind::Image);
        panel.SetFileName(file);
        EXPECT_TRUE(showsNothing(panel)) << file.toStdString();
        EXPECT_EQ(openDescriptors(file), 0) << file.toStdString();
        panel.SetFileName(QString());
    }
    panel.SetFileName(write(QStringLiteral("notiz.txt"), "Erste Zeile\nZweite Zeile\n"));
    EXPECT_EQ(panel.Kind(), TKLPreviewKind::Text);
    auto *text = panel.findChild<QPlainTextEdit *>(QStringLiteral("edPreviewText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisibleTo(&panel));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Erste Zeile\nZweite Zeile\n"));
    panel.Clear();
    EXPECT_TRUE(showsNothing(panel));
    EXPECT_TRUE(panel.FileName().isEmpty());
}

TEST_F(DocumentPreviewDb, TheSameKeyTwiceIsReadOnceAndAMissingRowKeepsThePreview)
{
    const QString key = stored(write(QStringLiteral("notiz.txt"), "Inhalt"), dtDatabase);
    TqvKLFilePreview panel;
    Changes changed(panel);
    panel.SetDocument_Nr(key);
    // Fatal, because the later checks expect the count to stay at exactly this 1.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(panel.Kind(), TKLPreviewKind::Text);
    const QString shown = panel.FileName();
    // The stored content is shown from a file below the temp directory. It keeps the suffix, while
    // the original name appears in the tooltip.
    EXPECT_TRUE(shown.startsWith(GetTempDir())) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".txt")));
    EXPECT_EQ(panel.toolTip(), QStringLiteral("notiz.txt"));

    panel.SetDocument_Nr(key);
    // Letter case does not make another key: the lower-case form must neither signal nor change
    // the file.
    panel.SetDocument_Nr(key.toLower());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(panel.FileName(), shown);

    // One key is well formed but has no row, the other is no GUID at all; both leave file and
    // count as they were.
    for (const QString &other : {QStringLiteral("{7D000000-0000-4000-8000-0000000000A1}"), QStringLiteral("abc")}) {
        panel.SetDocument_Nr(other);
        EXPECT_EQ(changed.count(), 1) << other.toStdString();
        EXPECT_EQ(panel.FileName(), shown);
    }

    // a link is shown where it lies
    const QString linked = write(QStringLiteral("liste.csv"), "a;b\n");
    panel.SetDocument_Nr(stored(linked, dtLink));
    EXPECT_EQ(panel.FileName(), linked);
    EXPECT_EQ(panel.Kind(), TKLPreviewKind::Text);
    // Unlike an unknown key, an empty one does clear the panel.
    panel.SetDocument_Nr(QString());
    EXPECT_TRUE(showsNothing(panel));
}

TEST_F(DocumentPreviewDb, AfterASwitchFromAPictureToAPdfNoFileIsOpen)
{
    const QString picture = stored(png(QStringLiteral("foto.png")), dtDatabase);
    const QString invoice = stored(pdf(QStringLiteral("rechnung.pdf")), dtDatabaseReadOnly);
    TqvKLFilePreview panel;
    panel.resize(500, 400);
    panel.show();

    panel.SetDocument_Nr(picture);
    ASSERT_EQ(panel.Kind(), TKLPreviewKind::Image);
    const QString pictureFile = panel.FileName();
    ASSERT_TRUE(QFileInfo(pictureFile).isFile());
    // Reading the size back shows that the file on disk holds the whole picture.
    EXPECT_EQ(QImage(pictureFile).size(), QSize(120, 80));

    panel.SetDocument_Nr(invoice);
    ASSERT_EQ(panel.Kind(), TKLPreviewKind::Pdf);
    const QString invoiceFile = panel.FileName();
    EXPECT_NE(invoiceFile, pictureFile);
    // Counted while both files still exist, since openDescriptors() gives 0 for a removed file
    // whatever is open.
    EXPECT_EQ(openDescriptors(pictureFile), 0);
    EXPECT_EQ(openDescriptors(invoiceFile), 0);
    EXPECT_TRUE(QFile::remove(pictureFile));
    EXPECT_TRUE(QFile::remove(invoiceFile));
    // the PDF is still drawn from memory
    EXPECT_EQ(panel.Kind(), TKLPreviewKind::Pdf);
    // Paints at once, with both files already gone from disk.
    panel.repaint();
}

TEST_F(DocumentPreviewDb, AnOfficeFileIsShownOnceLibreOfficeHasConvertedIt)
{
    if (KLOfficeConverterProgram().isEmpty())
        GTEST_SKIP() << "no LibreOffice";
    TqvKLFilePreview panel;
    Changes changed(panel);
    panel.SetFileName(write(QStringLiteral("Brief.rtf"), "{\\rtf1\\ansi Sehr geehrte Damen und Herren\\par}"));
    // SetFileName() returns before the conversion is done: until then the panel reports
    // Converting() and shows no preview.
    EXPECT_TRUE(panel.Converting());
    EXPECT_EQ(panel.Kind(), TKLPreviewKind::None);
    // Waits up to 60 seconds for the first signal, which must come with the result and not with
    // the start of the conversion.
    ASSERT_TRUE(KLTestWaitUntil([&] { return changed.count() == 1; }, 60000));
    EXPECT_FALSE(panel.Converting());
    EXPECT_EQ(panel.Kind(), TKLPreviewKind::Office);

    // a switch while converting drops the late answer
    panel.SetFileName(write(QStringLiteral("Zweiter.rtf"), "{\\rtf1\\ansi Zweiter Brief\\par}"));
    panel.SetFileName(write(QStringLiteral("kurz.txt"), "kurz"));
    EXPECT_FALSE(panel.Converting());
    EXPECT_EQ(panel.Kind(), TKLPreviewKind::Text);
    // One signal for Brief.rtf and one for kurz.txt make 2; the abandoned Zweiter.rtf adds none.
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
} // namespace kl::test
