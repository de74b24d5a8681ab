/*
 * Feeds the RTF reader input that is cut off, malformed or only partly supported, and checks for
 * each case the return value, the plain text that reached the document and a piece of the German
 * warning. What was kept must also survive a write and a second read. The cases are rows of one
 * parameterised test; two plain tests add the nesting limit from both sides and the state of the
 * warning after a complete read. The picture that is too large is built in memory as PNG chunks
 * with correct checksums, so that its size is what the reader objects to.
 */
#include "kl_rtf.h"
#include "rtftestdoc.h"

#include "kl_qstringprint.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// CRC-32 of PNG chunks (ISO 3309), bit by bit.
quint32 crc32Of(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (char byte : data) {
        // char may be signed: without the cast a byte such as 0x9c would be sign-extended and flip
        // the upper bits of crc as well.
        crc ^= uchar(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return crc ^ 0xffffffffu;
}

// A PNG that claims width x height pixels; its data is no picture.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // Type and data stay together because the checksum of a chunk covers both, but not its length.
    QByteArray chunk("IHDR");
    // PNG stores its numbers with the highest byte first: 100000 is 0x000186a0 and goes out as 00
    // 01 86 a0.
    auto be32 = [](QByteArray &to, quint32 v) {
        to.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    };
    be32(chunk, width);
    be32(chunk, height);
    chunk.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    auto append = [&](const QByteArray &typeAndData) {
        // The length field counts the data without the four letters of the type: 17 - 4 = 13 for
        // IHDR, 0 for IEND.
        be32(png, quint32(typeAndData.size() - 4));
        png += typeAndData;
        be32(png, crc32Of(typeAndData));
    };
    append(chunk);
    append(QByteArray("IDAT\x78\x9c", 6));   // the reader stops at the data
    append("IEND");
    return png;
}

} // namespace

struct DamageCase {
    const char *name;
    QByteArray rtf;
    const char *shown;     // UTF-8: what the document holds after the read
    // True does not mean without a warning: the last three cases lose their picture but keep the
    // text "AB" and still count as complete.
    bool complete;         // the read counts as complete
    const char *warning;   // part of the warning
};

class RtfDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(RtfDamage, KeepsWhatWasReadAndWarns)
{
    const DamageCase &c = GetParam();
    QTextDocument doc;
    QString warning;
    EXPECT_EQ(KLRtfRead(c.rtf, doc, &warning), c.complete);
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.shown));
    EXPECT_TRUE(warning.contains(QString::fromUtf8(c.warning))) << warning.toStdString();
    // What was read can be written and read again.
    QTextDocument again;
    // This holds for the empty document of the NoRtf case too: it is written as RTF that reads
    // completely.
    EXPECT_TRUE(KLRtfRead(KLRtfWrite(doc), again));
    EXPECT_EQ(again.toPlainText(), doc.toPlainText());
}

// Text before the damage stays and text after it is lost: "A{\\fonttbl...}B" with an unknown code
// page gives "A". The names become part of the test names, so they must be unique and hold
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfDamage,
    ::testing::Values(
        DamageCase{"UnbalancedBraces", "{\\rtf1 Hallo {\\b Welt}\\par Zweite", "Hallo Welt\nZweite", false,
                   "fehlen schließende Klammern"},
        DamageCase{"TruncatedHexPicture", "{\\rtf1 Vorher {\\pict\\pngblip\\picw2\\pich2 89504e470d0a1a0a0000", "Vorher ",
                   false, "fehlen schließende Klammern"},
        DamageCase{"TenMegabytesOfOpeningBraces", "{\\rtf1 Text" + QByteArray(10 * 1024 * 1024, '{'), "Text", false,
                   "zu tief verschachtelt"},
        DamageCase{"UnknownCodePage", "{\\rtf1\\ansi Vorher\\ansicpg4711 Nachher}", "Vorher", false,
                   "Codepage 4711"},
        DamageCase{"UnknownFontCodePage", "{\\rtf1 A{\\fonttbl{\\f0\\cpg4712 X;}}B}", "A", false, "Codepage 4712"},
        DamageCase{"TruncatedCharacter", "{\\rtf1 A\\'e", "A", false, "mitten in einem Zeichen"},
        DamageCase{"InvalidCharacter", "{\\rtf1 A\\'zzB}", "A", false, "ungültiges Zeichen"},
        DamageCase{"TruncatedControlWord", "{\\rtf1 A\\", "A", false, "mitten in einem Steuerwort"},
        DamageCase{"BinaryBeyondTheEnd", "{\\rtf1 A{\\pict\\pngblip\\bin500 xx", "A", false, "Binärdaten"},
        DamageCase{"NoRtf", "Hallo Welt", "", false, "kein RTF"},
        DamageCase{"PictureThatIsNoPicture", "{\\rtf1 A{\\pict\\pngblip 0102030405}B}", "AB", true,
                   "Bild konnte nicht gelesen werden"},
        DamageCase{"PictureBeyondTheAllocationLimit",
                   "{\\rtf1 A{\\pict\\pngblip " + pngHeader(100000, 100000).toHex() + "}B}", "AB", true,
                   "Bild ist zu groß"},
        DamageCase{"PictureInAnotherFormat", "{\\rtf1 A{\\pict\\wmetafile8 0102}B}", "AB", true,
                   "nicht unterstützten Format"}),
    [](const ::testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

TEST(RtfDamage, DeepButAllowedNestingReadsCompletely)
{
    // The outer group counts as well: if the limit were 100, 99 inner braces would make 100 open
    // groups and pass, while the 100 inner braces further down make 101 and fail.
    const QByteArray rtf = "{\\rtf1 " + QByteArray(KLRtfMaxGroupDepth - 1, '{') + "tief"
                           + QByteArray(KLRtfMaxGroupDepth - 1, '}') + "}";
    QTextDocument doc;
    QString warning;
    EXPECT_TRUE(KLRtfRead(rtf, doc, &warning)) << warning.toStdString();
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("tief"));
    QTextDocument deeper;
    EXPECT_FALSE(KLRtfRead("{\\rtf1 " + QByteArray(KLRtfMaxGroupDepth, '{') + "tief"
                               + QByteArray(KLRtfMaxGroupDepth, '}') + "}",
                           deeper));
}

TEST(RtfDamage, CompleteReadHasNoWarning)
{
    QTextDocument doc;
    // Starts filled, so that the empty string below proves the read clears an old warning.
    QString warning = QStringLiteral("alt");
    EXPECT_TRUE(KLRtfRead(QByteArray("{\\rtf1 Text}"), doc, &warning));
    EXPECT_TRUE(warning.isEmpty());
    EXPECT_TRUE(KLRtfIsRtf("  \r\n{\\rtf1 x}"));
    EXPECT_FALSE(KLRtfIsRtf("{\\rt"));
}
