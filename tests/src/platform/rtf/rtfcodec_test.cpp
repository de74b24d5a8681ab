/*
 * Checks the RTF reader and writer against fixed texts and against each other. Reading tests give
 * literal RTF to KLRtfRead and compare the document's text, its formats or the lines that
 * outline() makes of it; writing tests look for exact byte sequences in the result of KLRtfWrite.
 * Several tests go write, read, write: the outline shows that the content came back, and equal
 * bytes the second time show that reading kept what the writer expresses. Documents are built
 * within each test, so the tests share no state and can run in any order.
 */
#include "kl_rtf.h"
#include "rtftestdoc.h"

#include "kl_qstringprint.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::outline;

namespace {

// Reads rtf into a temporary document and gives its text, also when reading failed; the caller has
// to look at ok to tell. Both out parameters may be null, which is why the warning is first taken
// into a local string.
QString plainOf(const QByteArray &rtf, bool *ok = nullptr, QString *warning = nullptr)
{
    QTextDocument doc;
    QString w;
    const bool result = KLRtfRead(rtf, doc, &w);
    if (ok)
        *ok = result;
    if (warning)
        *warning = w;
    // Raw text keeps line breaks and no-break spaces; paragraphs as LF.
    return doc.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// The cast to uchar matters where char is signed: the byte 0xFC would be -4 there and pass as
// smaller than 128.
bool allAscii(const QByteArray &bytes)
{
    for (char c : bytes)
        if (uchar(c) >= 128)
            return false;
    return true;
}

} // namespace

TEST(RtfCodec, SampleNoteSurvivesWriteAndReadAndWritesTheSameBytesAgain)
{
    QTextDocument original;
    test::fillSampleNote(original);
    const QByteArray first = KLRtfWrite(original);
    EXPECT_TRUE(allAscii(first));

    QTextDocument back;
    QString warning;
    ASSERT_TRUE(KLRtfRead(first, back, &warning)) << warning.toStdString();
    // Reading can succeed and still warn, so the writer's own output must be free of warnings as
    // well.
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    // In a picture's entry the first size is that of its pixels, the second the size it is shown
    // at. The empty entry is the empty paragraph before the table.
    const QStringList expected{
        QStringLiteral("<b>Grüße <i>€ <u>č<tab>Tab<br>Zeile 2 <u,link=https://example.org>Beispiel"),
        QStringLiteral("Bild [picture 2x2 shown 2x2 png]"),
        QStringLiteral(""),
        QStringLiteral("table 2x2"),
        QStringLiteral("| A1 | B1 |"),
        QStringLiteral("| A2 | Größe |"),
        QStringLiteral("Ende"),
    };
    EXPECT_EQ(outline(back), expected);

    const QByteArray second = KLRtfWrite(back);
    EXPECT_EQ(second, first);
}

TEST(RtfCodec, SampleNoteKeepsFontsColoursAndTheLinkTarget)
{
    QTextDocument original;
    // Set before the note is filled in. After the round trip the first fragment has to name Arial
    // and 10 points in its own format, without leaning on the default font of the document read
    // into.
    original.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    test::fillSampleNote(original);
    QTextDocument back;
    ASSERT_TRUE(KLRtfRead(KLRtfWrite(original), back));
    const QTextBlock first = back.firstBlock();
    QTextBlock::iterator it = first.begin();
    const QTextCharFormat bold = it.fragment().charFormat();
    EXPECT_EQ(bold.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_DOUBLE_EQ(bold.fontPointSize(), 10.0);
    QTextCharFormat link;
    // Keeps the last fragment that is a link. If none is found, link stays a default format with
    // an empty target and the check below fails.
    for (; !it.atEnd(); ++it)
        if (it.fragment().charFormat().isAnchor())
            link = it.fragment().charFormat();
    EXPECT_EQ(link.anchorHref(), QStringLiteral("https://example.org"));
    EXPECT_EQ(link.foreground().color(), QColor(0, 0, 255));
}

// One RTF text and the characters it must give, in the form plainOf returns: LF between
// paragraphs, U+2028 for \line. The name becomes part of the test's name, so it may hold just
// letters, digits and underscores.
struct DecodeCase {
    const char *name;
    const char *rtf;
    const char *text;   // UTF-8
};

class RtfDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(RtfDecoding, GivesTheText)
{
    const DecodeCase &c = GetParam();
    bool ok = false;
    QString warning;
    EXPECT_EQ(plainOf(c.rtf, &ok, &warning), QString::fromUtf8(c.text));
    EXPECT_TRUE(ok) << warning.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfDecoding,
    ::testing::Values(
        DecodeCase{"Cp1252AndUnicode", "{\\rtf1\\ansi\\ansicpg1252 Gr\\'fc\\'dfe \\u8364?}", "Grüße €"},
        DecodeCase{"DefaultCodePageIs1252", "{\\rtf1 \\'80\\'e4}", "€ä"},
        DecodeCase{"CodePage1250", "{\\rtf1\\ansi\\ansicpg1250 \\'e8\\'9a}", "čš"},
        DecodeCase{"FontCharsetCyrillic", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 X;}{\\f1\\fcharset0 Y;}}\\f0 \\'c4\\'e0 \\f1 \\'c4}",
                   "Да Ä"},
        DecodeCase{"DoubleByteCodePage", "{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b}", "日本"},
        DecodeCase{"UnicodeSkipZero", "{\\rtf1\\uc0\\u8364 x}", "€x"},
        DecodeCase{"UnicodeSkipTwo", "{\\rtf1\\uc2\\u8364\\'80\\'80x}", "€x"},
        DecodeCase{"UnicodeSkipEndsWithTheGroup", "{\\rtf1{\\uc3\\u8364 a}bc}", "€bc"},
        DecodeCase{"SurrogatePair", "{\\rtf1\\u-10179?\\u-8704?}", "😀"},
        DecodeCase{"EscapedBraces", "{\\rtf1 \\{a\\}\\\\}", "{a}\\"},
        DecodeCase{"TabAndLineAndParagraph", "{\\rtf1 a\\tab b\\line c\\par d}", "a\tb\u2028c\nd"},
        DecodeCase{"LastParagraphMarkOpensNoParagraph", "{\\rtf1 a\\par b\\par}", "a\nb"},
        DecodeCase{"EmptyParagraphsBetween", "{\\rtf1 a\\par\\par b\\par}", "a\n\nb"},
        DecodeCase{"SpecialCharacters", "{\\rtf1 \\lquote x\\rquote  \\ldblquote y\\rdblquote \\emdash\\endash\\bullet\\~z}",
                   "‘x’ “y”—–•\u00a0z"},
        DecodeCase{"UnknownOptionalDestinationSkipped", "{\\rtf1{\\*\\unknown secret}text}", "text"},
        DecodeCase{"KnownDestinationsSkipped",
                   "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
                   "{\\info{\\title Titel}}{\\header Kopf}Text}",
                   "Text"},
        DecodeCase{"BulletsAsText", "{\\rtf1{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}{\\pntext\\'95\\tab}Punkt}", "•\tPunkt"},
        DecodeCase{"HiddenTextLeftOut", "{\\rtf1 a{\\v verborgen}b}", "ab"},
        DecodeCase{"FieldShowsItsResult",
                   "{\\rtf1{\\field{\\*\\fldinst{ PAGE }}{\\fldrslt 3}}}", "3"},
        DecodeCase{"TextAfterTheDocumentIgnored", "{\\rtf1 a}b}c", "a"}),
    [](const ::testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

TEST(RtfCodec, TextOfATextColumnKeepsItsCharacters)
{
    // Uses the overload for QString. The € sign (U+20AC) does not fit into Latin-1, so the text
    // cannot simply be narrowed to bytes on the way into the reader.
    QTextDocument doc;
    // Characters above 127 that stand in the stored text itself.
    ASSERT_TRUE(KLRtfRead(QStringLiteral("{\\rtf1 Grüße € \\u269?x}"), doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Grüße € čx"));
}

TEST(RtfCodec, ReadsCharacterAndParagraphFormats)
{
    QTextDocument doc;
    ASSERT_TRUE(KLRtfRead(QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                                     "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}"
                                     "\\pard\\qc\\li720\\ri360\\fi-240\\sb120\\sa60 "
                                     "\\f1\\fs20\\b\\i\\ul\\strike\\cf1\\highlight2 A\\plain B\\par}"),
                          doc));
    const QTextBlock block = doc.firstBlock();
    // alignment() may also carry vertical flags; the mask leaves the horizontal ones.
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // RTF measures in twips, 1440 to the inch, and the document in pixels at 96 to the inch, so 15
    // twips make a pixel: 720 / 15 = 48, 360 / 15 = 24, -240 / 15 = -16, 120 / 15 = 8 and 60 / 15
    // = 4.
    EXPECT_DOUBLE_EQ(block.blockFormat().leftMargin(), 48.0);
    EXPECT_DOUBLE_EQ(block.blockFormat().rightMargin(), 24.0);
    EXPECT_DOUBLE_EQ(block.blockFormat().textIndent(), -16.0);
    EXPECT_DOUBLE_EQ(block.blockFormat().topMargin(), 8.0);
    EXPECT_DOUBLE_EQ(block.blockFormat().bottomMargin(), 4.0);
    // A and B have different formats and therefore lie in two fragments of the block.
    auto it = block.begin();
    const QTextCharFormat a = it.fragment().charFormat();
    EXPECT_EQ(it.fragment().text(), QStringLiteral("A"));
    EXPECT_EQ(a.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    // \fs counts half points, so \fs20 is 10 points.
    EXPECT_DOUBLE_EQ(a.fontPointSize(), 10.0);
    EXPECT_TRUE(a.fontWeight() >= QFont::Bold && a.fontItalic() && a.fontUnderline() && a.fontStrikeOut());
    // The colour table starts with an empty entry, number 0, which stands for the automatic
    // colour. \cf1 is therefore the red entry and \highlight2 the green one.
    EXPECT_EQ(a.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(a.background().color(), QColor(0, 255, 0));
    ++it;
    const QTextCharFormat b = it.fragment().charFormat();
    EXPECT_EQ(it.fragment().text(), QStringLiteral("B"));
    // \plain drops the character formats back to the defaults: font 0, which is Arial here, and 12
    // points.
    EXPECT_EQ(b.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_DOUBLE_EQ(b.fontPointSize(), 12.0);
    EXPECT_FALSE(b.fontWeight() >= QFont::Bold || b.fontItalic() || b.fontUnderline() || b.fontStrikeOut());
    // No colour property at all, as opposed to black written out: the text follows the default
    // colour of whoever shows it.
    EXPECT_FALSE(b.hasProperty(QTextFormat::ForegroundBrush));
}

TEST(RtfCodec, ReadsHyperlinkFieldsAsLinks)
{
    QTextDocument doc;
    ASSERT_TRUE(KLRtfRead(QByteArray("{\\rtf1 Siehe {\\field{\\*\\fldinst HYPERLINK \"https://example.org/a?b=1\" }"
                                     "{\\fldrslt {\\ul Beispiel}}} und {\\field{\\*\\fldinst{HYPERLINK \\\\l \"Marke\"}}"
                                     "{\\fldrslt Marke}}.}"),
                          doc));
    EXPECT_EQ(outline(doc), QStringList{QStringLiteral("Siehe <u,link=https://example.org/a?b=1>Beispiel und "
                                                       "<link=#Marke>Marke.")});
}

TEST(RtfCodec, ReadsPicturesInHexAndBinaryWithTheirShownSize)
{
    const QByteArray png = test::encodedPicture(4, 2, "png");
    const QByteArray jpeg = test::encodedPicture(6, 3, "jpeg");
    // The first picture is hex text. The second is raw bytes after \bin, whose number must be the
    // exact length and is followed by a single blank, because the bytes may contain braces or
    // backslashes. The \nonshppict group is the substitute for readers that do not know \shppict
    // and must not yield a third picture.
    const QByteArray rtf = "{\\rtf1 a{\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300 " + png.toHex()
                           + "}b{\\*\\shppict{\\pict\\jpegblip\\picscalex200\\picscaley50\\bin"
                           + QByteArray::number(jpeg.size()) + " " + jpeg + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}c}";
    QTextDocument doc;
    QString warning;
    ASSERT_TRUE(KLRtfRead(rtf, doc, &warning)) << warning.toStdString();
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    // The goal sizes are twips: 600 / 15 = 40 and 300 / 15 = 20 pixels. The JPEG has no goal size,
    // so its pixels are scaled in percent: 6 * 200% = 12 and 3 * 50% = 1.5.
    EXPECT_EQ(outline(doc), QStringList{QStringLiteral("a[picture 4x2 shown 40x20 png]b[picture 6x3 shown 12x1.5 jpeg]c")});
}

TEST(RtfCodec, ReadsSimpleTables)
{
    QTextDocument doc;
    ASSERT_TRUE(KLRtfRead(QByteArray("{\\rtf1 Vor\\par\\trowd\\cellx1500\\cellx4500\\pard\\intbl A\\cell B\\par C\\cell\\row"
                                     "\\trowd\\cellx1500\\cellx4500\\pard\\intbl D\\cell\\cell\\row\\pard Nach\\par}"),
                          doc));
    // \par inside a cell starts a second paragraph of that cell, shown as B/C, and not a new row.
    // The empty last cell of the second row must be kept.
    EXPECT_EQ(outline(doc), (QStringList{QStringLiteral("Vor"), QStringLiteral("table 2x2"), QStringLiteral("| A | B/C |"),
                                         QStringLiteral("| D |  |"), QStringLiteral("Nach")}));
    QTextTable *table = nullptr;
    // A table is a child frame of the root frame. For plain paragraphs currentFrame() is null, and
    // qobject_cast passes null on, so they are skipped.
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto *t = qobject_cast<QTextTable *>(it.currentFrame()))
            table = t;
    ASSERT_NE(table, nullptr);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // \cellx gives the right edge of a cell, not its width. The first column is 1500 / 15 = 100
    // pixels wide, the second (4500 - 1500) / 15 = 200.
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 100.0);
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 200.0);
}

// Text put into a document and the piece of RTF it must become. The piece is searched for within
// the output, so the header around it does not matter here.
struct EscapeCase {
    const char *name;
    const char *text;      // UTF-8
    const char *written;   // as it stands in the RTF
};

class RtfWriting : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(RtfWriting, EscapesTheText)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(QString::fromUtf8(GetParam().text));
    const QByteArray rtf = KLRtfWrite(doc);
    EXPECT_TRUE(rtf.contains(GetParam().written)) << rtf.constData();
    EXPECT_TRUE(allAscii(rtf));
    // Reading the output again guards against an escape that looks as expected but swallows a
    // neighbouring character.
    EXPECT_EQ(plainOf(rtf), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfWriting,
    ::testing::Values(EscapeCase{"Braces", "a{b}\\c", "a\\{b\\}\\\\c"},
                      EscapeCase{"Cp1252Characters", "Grüße €", "Gr\\'fc\\'dfe \\'80"},
                      EscapeCase{"OtherCharacters", "č", "\\u269?"},
                      EscapeCase{"NegativeAboveBmpHalf", "\xef\xbc\xa1", "\\u-223?"},
                      EscapeCase{"SurrogatePair", "😀", "\\u-10179?\\u-8704?"},
                      EscapeCase{"TabBeforeDigitKeepsItsBlank", "a\t1", "a\\tab 1"},
                      EscapeCase{"LineBreak", "a\u2028b", "a\\line b"}),
    [](const ::testing::TestParamInfo<EscapeCase> &info) { return std::string(info.param.name); });

TEST(RtfCodec, WriterKeepsJpegBytesAndWritesOtherPicturesAsPng)
{
    const QByteArray jpeg = test::encodedPicture(6, 4, "jpeg");
    QTextDocument doc;
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("t:photo")), jpeg);
    QImage image(3, 5, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("t:image")), image);
    // The data is BMP, which is neither JPEG nor PNG, so the writer has to convert it.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("t:gif")),
                    test::encodedPicture(2, 2, "bmp"));
    QTextCursor c(&doc);
    QTextImageFormat f;
    f.setName(QStringLiteral("t:photo"));
    f.setWidth(60);   // height follows the picture
    c.insertImage(f);
    // Starts from a fresh format so that the width of 60 does not carry over to the pictures that
    // follow.
    f = QTextImageFormat();
    f.setName(QStringLiteral("t:image"));
    c.insertImage(f);
    f.setName(QStringLiteral("t:gif"));
    c.insertImage(f);
    // There is no resource of this name. Writing must still succeed, and the outline below expects
    // no picture in its place.
    f.setName(QStringLiteral("t:missing"));
    c.insertImage(f);
    const QByteArray rtf = KLRtfWrite(doc);
    // The width of 60 pixels is 60 * 15 = 900 twips. The height follows the 6 to 4 shape: 60 * 4 /
    // 6 = 40 pixels, or 600 twips. Finding the start of the JPEG data in hex shows that it was not
    // encoded anew.
    EXPECT_TRUE(rtf.contains(QByteArray("\\jpegblip\\picw6\\pich4\\picwgoal900\\pichgoal600\r\n" + jpeg.left(64).toHex())));
    // Without a set size the pixels count: 3 * 15 = 45 and 5 * 15 = 75 twips, and 2 * 15 = 30 for
    // the next picture.
    EXPECT_TRUE(rtf.contains("\\pngblip\\picw3\\pich5\\picwgoal45\\pichgoal75"));
    EXPECT_TRUE(rtf.contains("\\pngblip\\picw2\\pich2\\picwgoal30\\pichgoal30"));
    QTextDocument back;
    ASSERT_TRUE(KLRtfRead(rtf, back));
    EXPECT_EQ(outline(back), QStringList{QStringLiteral("[picture 6x4 shown 60x40 jpeg][picture 3x5 shown 3x5 png]"
                                                        "[picture 2x2 shown 2x2 png]")});
}

TEST(RtfCodec, ListsGoOutAsTheirMarkers)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Liste"));
    c.insertBlock();
    // Makes the current paragraph a list item. The next insertBlock takes over the list, so "zwei"
    // becomes number 2.
    c.createList(QTextListFormat::ListDecimal);
    c.insertText(QStringLiteral("eins"));
    c.insertBlock();
    c.insertText(QStringLiteral("zwei"));
    const QByteArray first = KLRtfWrite(doc);
    QTextDocument back;
    ASSERT_TRUE(KLRtfRead(first, back));
    EXPECT_EQ(outline(back), (QStringList{QStringLiteral("Liste"), QStringLiteral("1.<tab>eins"),
                                          QStringLiteral("2.<tab>zwei")}));
    // After reading, the marker and its tab are found as text in the paragraphs. Writing that text
    // must give the same bytes as writing the real list did.
    EXPECT_EQ(KLRtfWrite(back), first);
}

// A table keeps whether its cells have borders: the grid written with the
// cells' borders comes back, a table without borders stays without.
TEST(RtfCodec, TablesKeepWhetherTheyShowTheirGrid)
{
    for (const int border : {0, 1}) {
        QTextDocument doc;
        QTextCursor cursor(&doc);
        QTextTableFormat format;
        format.setBorder(border);
        QTextTable *table = cursor.insertTable(2, 2, format);
        table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("A"));
        const QByteArray rtf = KLRtfWrite(doc);
        // Checks both directions: cell borders are written for the table with a border, and none
        // for the table without.
        EXPECT_EQ(rtf.contains("\\clbrdrt"), border > 0) << border;
        QTextDocument back;
        ASSERT_TRUE(KLRtfRead(rtf, back));
        const QTextTable *read = nullptr;
        for (auto it = back.rootFrame()->begin(); !it.atEnd(); ++it)
            if (auto *t = qobject_cast<QTextTable *>(it.currentFrame()))
                read = t;
        ASSERT_NE(read, nullptr);
        EXPECT_DOUBLE_EQ(read->format().border(), double(border));
    }
}

// Reading and writing a large text report their progress, rising to 100; a
// small text only reports that it is done.
TEST(RtfCodec, LargeTextsReportTheirProgress)
{
    // Well over a megabyte of text in 40000 paragraphs, enough for many progress steps.
    QByteArray big = "{\\rtf1\\ansi ";
    for (int i = 0; i < 40000; ++i)
        big += "Zeile " + QByteArray::number(i) + " mit etwas Text\\par\r\n";
    big += "}";
    // Strictly rising, so reporting the same percentage twice counts as an error too. An empty
    // list fails instead of passing for lack of anything to compare.
    const auto rising = [](const QList<int> &percents) {
        for (qsizetype i = 1; i < percents.size(); ++i)
            if (percents[i] <= percents[i - 1])
                return false;
        return !percents.isEmpty() && percents.last() == 100;
    };
    QList<int> read;
    QTextDocument doc;
    ASSERT_TRUE(KLRtfRead(big, doc, nullptr, [&read](int p) { read << p; }));
    EXPECT_TRUE(rising(read)) << read.size();
    // A single final 100 would satisfy rising as well; this asks for steps in between.
    EXPECT_GT(read.size(), 5);
    QList<int> written;
    const QByteArray rtf = KLRtfWrite(doc, [&written](int p) { written << p; });
    EXPECT_FALSE(rtf.isEmpty());
    EXPECT_TRUE(rising(written)) << written.size();
    EXPECT_GT(written.size(), 5);
    QList<int> small;
    QTextDocument tiny;
    ASSERT_TRUE(KLRtfRead(QByteArray("{\\rtf1 klein}"), tiny, nullptr, [&small](int p) { small << p; }));
    EXPECT_EQ(small, QList<int>{100});
}

TEST(RtfCodec, EmptyParagraphsAndTablesAtTheEdgesWriteTheSameBytesAgain)
{
    // The edge cases are a table with nothing around it, empty paragraphs on both sides of a
    // table, font sizes that belong to paragraphs without text, and an empty document. A
    // QTextDocument always has a paragraph before and after a table, so a writer that put those
    // out unthinkingly would add empty paragraphs on each round.
    const QByteArray samples[] = {
        "{\\rtf1 \\trowd\\cellx1000\\pard\\intbl A\\cell\\row}",
        "{\\rtf1 \\par\\par\\trowd\\cellx1000\\pard\\intbl A\\cell\\row\\pard\\par\\par}",
        "{\\rtf1 \\fs40\\par\\fs16\\par x}",
        "{\\rtf1 }",
    };
    for (const QByteArray &rtf : samples) {
        QTextDocument doc;
        ASSERT_TRUE(KLRtfRead(rtf, doc)) << rtf.constData();
        const QByteArray first = KLRtfWrite(doc);
        QTextDocument back;
        ASSERT_TRUE(KLRtfRead(first, back));
        // Compared with the first reading and not with a fixed outline: what counts is that
        // another round changes nothing.
        EXPECT_EQ(outline(back), outline(doc)) << rtf.constData();
        EXPECT_EQ(KLRtfWrite(back), first) << rtf.constData();
    }
}

TEST(RtfCodec, LinkTargetsWithQuotesBackslashesAndUmlautsComeBack)
{
    // The quotes would end the quoted target of the HYPERLINK instruction, backslashes start
    // control words in RTF, and the ö is not ASCII, so each needs its own treatment in the field.
    const QString target = QStringLiteral("file:///C:\\Temp\\a \"b\" Größe.pdf");
    QTextDocument doc;
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(target);
    QTextCursor(&doc).insertText(QStringLiteral("Datei"), link);
    const QByteArray first = KLRtfWrite(doc);
    QTextDocument back;
    ASSERT_TRUE(KLRtfRead(first, back));
    EXPECT_EQ(outline(back), QStringList{QStringLiteral("<link=") + target + QStringLiteral(">Datei")});
    EXPECT_EQ(KLRtfWrite(back), first);
}

TEST(RtfCodec, InsertPutsTheTextAtTheCursorAndOnePictureOnceAmongTheResources)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("AZ"));
    // Between A and Z, so the insertion has text on both sides that must stay.
    c.setPosition(1);
    const QByteArray png = test::encodedPicture(3, 3, "png");
    const QByteArray picture = "{\\pict\\pngblip " + png.toHex() + "}";
    ASSERT_TRUE(KLRtfInsert("{\\rtf1 b" + picture + picture + "c}", c));
    EXPECT_EQ(outline(doc), QStringList{QStringLiteral("Ab[picture 3x3 shown 3x3 png][picture 3x3 shown 3x3 png]cZ")});
    // A picture takes one character position: 1 + b, two pictures and c = 5.
    EXPECT_EQ(c.position(), 5);   // after what was inserted
    QStringList names;
    for (auto it = doc.firstBlock().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            names << it.fragment().charFormat().toImageFormat().name();
    // Neighbouring characters of equal format share a fragment. Had the second picture been given
    // a name of its own, there would be two fragments and two names.
    ASSERT_EQ(names.size(), 1);   // one fragment holds both pictures of one name
    // The resource holds the PNG bytes as they came, not a decoded image.
    EXPECT_EQ(doc.resource(QTextDocument::ImageResource, QUrl(names.first())).toByteArray(), png);
}
