// Pictures of a rich-text document: the shrink question and its JPEG,
// inserting files, and the reset of formatting and pictures.
#include "kl_richlinks.h"
#include "kl_richtextpictures.h"

#include "kl_qstringprint.h"
#include "kl_testsupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace kl;
using namespace kl::test;

namespace {

// Googletest builds a new fixture for each test, so document, folder and recorded questions do not
// carry over. The order of the members counts: scoped is initialised from notifier and cursor from
// doc, and members are destroyed in reverse order.
class RichTextPicturesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The check on saving is an EXPECT because the ASSERT macros work only in functions that
    // return void.
    QString writeImage(const QString &name, QSize size, const char *format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 30));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QSize insertedSize()
    {
        const TKLDocumentPicture p = KLPictureAt(doc, 0);
        return p.image.size();
    }
    // Detects the format from the stored bytes, not from a file name. QBuffer works on the array
    // it points to, so data has to outlive the reader.
    QByteArray insertedFormat()
    {
        QByteArray data = KLPictureAt(doc, 0).data;
        QBuffer buffer(&data);
        return QImageReader(&buffer).format();
    }

    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped{notifier};
    QTemporaryDir dir;
    QTextDocument doc;
    QTextCursor cursor{&doc};
};

TEST_F(RichTextPicturesTest, ShrunkSizesAreCutNotRounded)
{
    EXPECT_EQ(KLShrunkPictureSize({1200, 800}, 50), QSize(600, 400));
    EXPECT_EQ(KLShrunkPictureSize({333, 333}, 50), QSize(166, 166));
    EXPECT_EQ(KLShrunkPictureSize({999, 10}, 10), QSize(99, 1));
    EXPECT_EQ(KLShrunkPictureSize({640, 480}, 100), QSize(640, 480));
}

TEST_F(RichTextPicturesTest, OnlyPicturesBeyondTheLimitAreOfferedForShrinking)
{
    EXPECT_TRUE(KLPictureWantsShrinking({1200, 800}, 500));
    // One side over the limit is enough, here 501 against 500. A side equal to the limit does not
    // count, and a limit of 0 or less turns the question off.
    EXPECT_TRUE(KLPictureWantsShrinking({400, 501}, 500));
    EXPECT_FALSE(KLPictureWantsShrinking({500, 500}, 500));
    EXPECT_FALSE(KLPictureWantsShrinking({4000, 3000}, 0));
    EXPECT_FALSE(KLPictureWantsShrinking({4000, 3000}, -1));
}

TEST_F(RichTextPicturesTest, ALargeJpegAsksFromHundredAndFiftyGivesAHalfSizeJpegOfQualityEighty)
{
    const QString path = writeImage(QStringLiteral("gross.jpg"), {1200, 800}, "JPEG");
    notifier->numbers = {50};
    ASSERT_TRUE(KLInsertImageFile(nullptr, cursor, path, KLRichTextMaxImageSize));
    ASSERT_EQ(notifier->numberQueries.size(), 1);
    EXPECT_EQ(notifier->numberQueries.at(0).caption, QStringLiteral("Verkleinern auf"));
    EXPECT_EQ(notifier->numberQueries.at(0).prompt, QStringLiteral("Prozent"));
    EXPECT_EQ(notifier->numberQueries.at(0).minimum, 1);
    EXPECT_EQ(notifier->numberQueries.at(0).maximum, 100);
    EXPECT_EQ(notifier->startValues.at(0), 100);
    EXPECT_EQ(insertedSize(), QSize(600, 400));
    EXPECT_EQ(insertedFormat(), QByteArray("jpeg"));
    // The same picture saved by Qt at quality 80 gives the same bytes.
    QImage original(path);
    // The byte comparison holds only if the reference goes the same way: decoded from the JPEG on
    // disk, scaled smoothly, converted to RGB32 and encoded at quality 80. A change to one of
    // these steps in the insertion needs the same change here.
    QImage half = original.scaled(600, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32);
    QByteArray expected;
    QBuffer buffer(&expected);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(half.save(&buffer, "JPEG", 80));
    EXPECT_EQ(KLPictureAt(doc, 0).data, expected);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(RichTextPicturesTest, AFactorOutsideTenToHundredIsRefusedAndThePictureStaysAsItIs)
{
    const QString path = writeImage(QStringLiteral("gross.png"), {1200, 800}, "PNG");
    // 5 lies within the question's own range of 1 to 100, so it gets through to the later check
    // for at least 10. The insertion still returns true, with the PNG at its full size.
    notifier->numbers = {5};
    ASSERT_TRUE(KLInsertImageFile(nullptr, cursor, path, KLRichTextMaxImageSize));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, QStringLiteral("Faktor muss zwischen 10% und 100% liegen"));
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Eingabeprüfung"));
    EXPECT_EQ(insertedSize(), QSize(1200, 800));
    EXPECT_EQ(insertedFormat(), QByteArray("png"));
}

TEST_F(RichTextPicturesTest, SmallPicturesAndALimitOfZeroAskNothing)
{
    struct Case {
        QSize size;
        int limit;
    };
    const Case cases[] = {{{400, 300}, 500}, {{1200, 800}, 0}};
    for (const Case &c : cases) {
        // A document per case keeps the picture at position 0, where it is read back.
        QTextDocument d;
        QTextCursor cur(&d);
        ASSERT_TRUE(KLInsertImageFile(nullptr, cur, writeImage(QStringLiteral("b.png"), c.size, "PNG"), c.limit));
        EXPECT_EQ(KLPictureAt(d, 0).image.size(), c.size);
    }
    EXPECT_TRUE(notifier->numberQueries.isEmpty());
}

TEST_F(RichTextPicturesTest, ShrinkingThreeThirtyThreeByHalfGivesOneSixtySix)
{
    QImage image(333, 333, QImage::Format_RGB32);
    image.fill(Qt::green);
    notifier->numbers = {50};
    QImage shrunk;
    QByteArray jpeg;
    ASSERT_TRUE(KLResizePicture(nullptr, image, 100, shrunk, jpeg));
    EXPECT_EQ(shrunk.size(), QSize(166, 166));
    // With no answer left the question counts as cancelled, and the function reports this by
    // returning false.
    notifier->numbers = {};
    EXPECT_FALSE(KLResizePicture(nullptr, image, 100, shrunk, jpeg));   // cancel
}

TEST_F(RichTextPicturesTest, AFileThatIsNoPictureIsReportedAndNothingInserted)
{
    const QString path = dir.filePath(QStringLiteral("kaputt.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("das ist kein Bild");
    file.close();
    const QString missing = dir.filePath(QStringLiteral("fehlt.png"));
    // Two kinds of failure: a file that exists but holds text, and a path without a file. The
    // messages are cleared per round, so the size of 1 counts the current attempt alone.
    for (const QString &name : {path, missing}) {
        notifier->messages.clear();
        EXPECT_FALSE(KLInsertImageFile(nullptr, cursor, name, KLRichTextMaxImageSize));
        ASSERT_EQ(notifier->messages.size(), 1);
        const QString text = notifier->messages.at(0).text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Fehler beim Einfügen der Datei \"%1\"\r\r").arg(name)))
            << text.toStdString();
        EXPECT_GT(text.size(), QStringLiteral("Fehler beim Einfügen der Datei \"%1\"\r\r").arg(name).size());
        EXPECT_EQ(notifier->messages.at(0).type, TMsgDlgType::mtError);
    }
    EXPECT_EQ(KLPictureCount(doc), 0);
    EXPECT_TRUE(doc.isEmpty());
}

TEST_F(RichTextPicturesTest, RemovingFormattingKeepsLinksOnlyWhenAsked)
{
    for (bool keepLinks : {true, false}) {
        QTextDocument d;
        QTextCursor c(&d);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setFontItalic(true);
        c.insertText(QStringLiteral("fett "), bold);
        c.insertText(QStringLiteral("Beispiel"), KLLinkCharFormat(QStringLiteral("https://example.org")));
        c.insertText(QStringLiteral(" Ende"));
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        c.insertBlock(centred);
        c.insertText(QStringLiteral("Punkt"));
        c.createList(QTextListFormat::ListDisc);
        KLRemoveFormatting(d, true, keepLinks);
        QTextCursor probe(&d);
        // charFormat() describes the character before the cursor. "fett " fills 0 to 4 and
        // "Beispiel" 5 to 12, so position 2 probes the bold "e" and position 8 the "i" at index 7,
        // inside the link.
        probe.setPosition(2);
        EXPECT_NE(probe.charFormat().fontWeight(), QFont::Bold);
        EXPECT_FALSE(probe.charFormat().fontItalic());
        probe.setPosition(8);
        EXPECT_EQ(probe.charFormat().isAnchor(), keepLinks);
        EXPECT_EQ(probe.charFormat().anchorHref(), keepLinks ? QStringLiteral("https://example.org") : QString());
        // The property itself has to be gone: asking for the alignment would give left as the
        // default and could not tell a reset from an explicit left.
        EXPECT_FALSE(d.lastBlock().blockFormat().hasProperty(QTextFormat::BlockAlignment));
        EXPECT_EQ(d.lastBlock().textList(), nullptr);
        EXPECT_EQ(d.toPlainText(), QStringLiteral("fett Beispiel Ende\nPunkt"));
    }
}

TEST_F(RichTextPicturesTest, DeletingAllImagesLeavesTheText)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray png = KLEncodePng(image);
    cursor.insertText(QStringLiteral("a"));
    KLInsertPicture(cursor, png, QStringLiteral("x.png"));
    cursor.insertText(QStringLiteral("b"));
    KLInsertPicture(cursor, png, QStringLiteral("y.png"));
    EXPECT_EQ(KLPictureCount(doc), 2);
    KLConvertAllImagesToJpeg(doc);
    // Each picture takes up one character: "a" is at 0, the first picture at 1, "b" at 2 and the
    // second picture at 3.
    QByteArray data = KLPictureAt(doc, 1).data;
    QBuffer in(&data);
    EXPECT_EQ(QImageReader(&in).format(), QByteArray("jpeg"));
    KLDeleteAllImages(doc);
    EXPECT_EQ(KLPictureCount(doc), 0);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("ab"));
}

} // namespace

namespace {

TEST_F(RichTextPicturesTest, HtmlImportTakesPicturesOnlyFromTheFilesFolder)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("mail"));
    const QString folder = dir.filePath(QStringLiteral("mail"));
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folder + QStringLiteral("/innen.png")));
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("daneben.png"))));
    ASSERT_TRUE(image.save(outside.filePath(QStringLiteral("fremd.png"))));
    // Three sources: a name beside the HTML file, a path that climbs out with "..", and a file URL
    // into another folder. All three files exist, so a count of 1 shows that the folder decides,
    // not a missing file.
    const QString html = QStringLiteral("<p><b>Grüße</b> <a href=\"https://example.org\">Link</a></p>"
                                        "<p><img src=\"innen.png\"><img src=\"../daneben.png\"><img src=\"%1\"></p>")
                             .arg(QUrl::fromLocalFile(outside.filePath(QStringLiteral("fremd.png"))).toString());
    QFile file(folder + QStringLiteral("/mail.html"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
    file.close();

    KLImportHtml(cursor, file.fileName());
    EXPECT_EQ(KLPictureCount(doc), 1);
    // The import decides where the picture lands, so it is looked up by the object replacement
    // character that Qt puts into the text for an image.
    EXPECT_EQ(KLPictureAt(doc, doc.toPlainText().indexOf(QChar::ObjectReplacementCharacter)).image.size(), QSize(7, 5));
    EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("Grüße Link")));
    QTextCursor probe(&doc);
    probe.setPosition(8);
    EXPECT_EQ(probe.charFormat().anchorHref(), QStringLiteral("https://example.org"));
    // KLInsertImageFile reports a missing file through the notifier and returns false, but the
    // import throws, so its caller has to catch.
    EXPECT_THROW(KLImportHtml(cursor, dir.filePath(QStringLiteral("fehlt.html"))), std::exception);
}

} // namespace

namespace {

TEST_F(RichTextPicturesTest, APictureBeyondTheReadersAllocationLimitIsReportedAndNothingInserted)
{
    // The limit applies to the whole process, so it is saved and put back. This happens before the
    // first ASSERT here, which on failure would leave the function and pass the limit of 1 MB on
    // to later tests.
    const int savedLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);   // megabytes
    const QString path = writeImage(QStringLiteral("riesig.png"), {1000, 1000}, "PNG");
    // 1000 x 1000 pixels at 4 bytes each need about 4 MB, over the limit of 1. The 0 turns off the
    // shrink question, so what remains is the failed load.
    EXPECT_FALSE(KLInsertImageFile(nullptr, cursor, path, 0));
    QImageReader::setAllocationLimit(savedLimit);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages.at(0).text.startsWith(
        QStringLiteral("Fehler beim Einfügen der Datei \"%1\"\r\r").arg(path)));
    EXPECT_EQ(KLPictureCount(doc), 0);
}

} // namespace
