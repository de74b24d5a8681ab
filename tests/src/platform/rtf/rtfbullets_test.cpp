// The markers of bulleted lists read as the bullets they show, however the
// writer put them: LibreOffice's default list (the bullet in OpenSymbol), a
// list whose bullet LibreOffice writes in Symbol as that font's code
// (\u61623 for U+F0B7), and the older Word and WordPad markers (\pntext with
// Symbol's \'b7, \u-3913).
#include "kl_rtf.h"
#include "rtftestdoc.h"

#include "kl_qstringprint.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::outline;

namespace {

// A two-item list as LibreOffice 7 writes it: font table with Symbol (f1) and
// OpenSymbol (f5), both of the symbol character set, Wingdings (f7), the list
// table, and each item's marker group before the item's text.
QByteArray libreOfficeList(const QByteArray &marker)
{
    return "{\\rtf1\\ansi\\deff3\\adeflang1025\n"
           "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\froman\\fprq2\\fcharset2 Symbol;}"
           "{\\f3\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}"
           "{\\f5\\fnil\\fprq0\\fcharset2 OpenSymbol{\\*\\falt Arial Unicode MS};}"
           "{\\f7\\fnil\\fprq2\\fcharset2 Wingdings;}}\n"
           "{\\stylesheet{\\s0\\snext0\\f3\\fs24 Normal;}\n{\\*\\cs15\\snext15\\hich\\af5\\loch\\f5 Bullets;}}"
           "{\\*\\listtable{\\list\\listtemplateid1\n"
           "{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext \\'01\\u8226 ?;}"
           "{\\levelnumbers;}\\f5\\fi-360\\li720}\\listid1}}"
           "{\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n"
           "\\pard\\plain \\s0\\f3\\fs24\\ql{\\loch\nEinkauf:}\n"
           "\\par \\pard\\plain \\s0\\f3\\fs24{\\listtext\\pard\\plain " + marker + "\\tab}\\ilvl0\\ls1 "
           "\\li720\\ri0\\lin720\\rin0\\fi-360\\ql{\\loch\n\\u196\\'c4pfel}\n"
           "\\par \\pard\\plain \\s0\\f3\\fs24{\\listtext\\pard\\plain " + marker + "\\tab}\\ilvl0\\ls1 "
           "\\li720\\ri0\\lin720\\rin0\\fi-360\\ql{\\loch\n\\u214\\'d6l}\n"
           "\\par }";
}

struct BulletCase {
    const char *name;
    const char *marker;     // the marker group's content before its \tab
    const char *expected;   // the items' first characters (UTF-8)
};

void PrintTo(const BulletCase &c, std::ostream *os) { *os << c.name; }


class RtfBullets : public ::testing::TestWithParam<BulletCase> {};

TEST_P(RtfBullets, ReadAsTheBulletTheyShow)
{
    const BulletCase &c = GetParam();
    QTextDocument doc;
    QString warning;
    ASSERT_TRUE(KLRtfRead(libreOfficeList(c.marker), doc, &warning)) << warning.toStdString();
    const QString bullet = QString::fromUtf8(c.expected);
    EXPECT_EQ(outline(doc), (QStringList{QStringLiteral("Einkauf:"), bullet + QStringLiteral("<tab>Äpfel"),
                                         bullet + QStringLiteral("<tab>Öl")}));
    // The same text kept in a text column reads alike.
    QTextDocument fromText;
    ASSERT_TRUE(KLRtfRead(QString::fromLatin1(libreOfficeList(c.marker)), fromText));
    EXPECT_EQ(outline(fromText), outline(doc));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfBullets,
    ::testing::Values(
        // LibreOffice's default bullet: U+2022 in OpenSymbol.
        BulletCase{"LibreOfficeDefaultInOpenSymbol", "\\hich\\af5\\loch\\f5 \\u8226\\'95", "•"},
        // A bullet LibreOffice keeps in Symbol (as from a Word list): the font's code 0xB7 as U+F0B7.
        BulletCase{"LibreOfficeSymbolCode", "\\hich\\af5\\loch\\f1 \\u61623\\'3f", "•"},
        BulletCase{"WordSymbolCodeNegative", "\\f1 \\u-3913?", "•"},
        BulletCase{"WordSymbolByte", "\\f1 \\'b7", "•"},
        BulletCase{"WordWingdingsSquare", "\\f7 \\'a7", "▪"},
        // The middle dot stays one outside a symbol font.
        BulletCase{"MiddleDotInATextFont", "\\f3 \\'b7", "·"},
        // A code the reader has no character for stays what it was.
        BulletCase{"OtherSymbolCodeUnchanged", "\\f1 \\u61618?", "\xef\x82\xb2"}),
    [](const ::testing::TestParamInfo<BulletCase> &info) { return std::string(info.param.name); });

TEST(RtfBullets, OldStyleParagraphNumberingOfWordPadReadsAsBullets)
{
    QTextDocument doc;
    ASSERT_TRUE(KLRtfRead(QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                                     "{\\f1\\fnil\\fcharset2 Symbol;}}\\viewkind4\\uc1"
                                     "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
                                     "\\fi-720\\li720\\f0\\fs20 Eins\\par{\\pntext\\f1\\'B7\\tab}Zwei\\par}"),
                          doc));
    EXPECT_EQ(outline(doc), (QStringList{QStringLiteral("•<tab>Eins"), QStringLiteral("•<tab>Zwei")}));
}

} // namespace
