// The text of an imported file: the encoding a byte-order mark or the bytes
// decide, and the lines at any line break.

#include "kl_inifile.h"

#include <gtest/gtest.h>

namespace kl {

namespace {

QString muellerLine()
{
    return QStringLiteral("9;0E0E;Karte M\u00fcller;0");
}

} // namespace

TEST(TextFileDecode, AByteOrderMarkOrValidUtf8DecidesTheEncodingElseWindows1252)
{
    const QByteArray utf8 = muellerLine().toUtf8();
    QByteArray cp1252 = QByteArrayLiteral("9;0E0E;Karte M\xfcller;0");
    QByteArray utf16le("\xFF\xFE", 2);
    for (QChar c : muellerLine()) {
        utf16le.append(char(c.unicode() & 0xFF));
        utf16le.append(char(c.unicode() >> 8));
    }
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + utf8},
                 {"UTF-8 without BOM", utf8},
                 {"Windows-1252", cp1252},
                 {"UTF-16 LE with BOM", utf16le}};
    for (const auto &c : cases)
        EXPECT_EQ(DecodeTextFile(c.bytes), muellerLine()) << c.name;
    // the Windows-1252 characters above 0x7F that are no Latin-1
    EXPECT_EQ(DecodeTextFile(QByteArrayLiteral("\x80;\x9f")), QStringLiteral("\u20ac;\u0178"));
}

TEST(TextFileDecode, LinesEndAtAnyLineBreakAndAFinalBreakOpensNoLine)
{
    EXPECT_EQ(TextFileLines(QString()), QStringList());
    EXPECT_EQ(TextFileLines(QStringLiteral("a\r\nb\nc\rd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(TextFileLines(QStringLiteral("ID;Nummer\r\n7;04A1B2\r\n")),
              (QStringList{QStringLiteral("ID;Nummer"), QStringLiteral("7;04A1B2")}));
    EXPECT_EQ(TextFileLines(QStringLiteral("a\r\n\r\nb")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
}

} // namespace kl
