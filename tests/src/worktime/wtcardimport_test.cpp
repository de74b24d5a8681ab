// The card file without a database: reading its lines, the fields with their
// quotes, what a line carries and whether it is imported, and the texts of
// question and summary.
#include "wtcardimport.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

namespace kl {

namespace {

// The Unicode form of the card line that the file test writes with a single byte for the umlaut.
// Writer and expectation differ on purpose: only a reader that decodes the bytes gives this text.
QString mueller()
{
    return QStringLiteral("9;0E0E;Karte M\u00fcller;0");
}

} // namespace

TEST(WTCardImportFile, ReadingAFileGivesItsDecodedLinesAndAMissingFileFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("stampcards.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte 0xFC is ü in Latin-1 and no valid UTF-8, so this line shows which way the reader
    // decodes. The file is opened without text mode, which keeps both CR LF pairs as written; the
    // last pair ends line two and must not yield an empty third line.
    f.write(QByteArrayLiteral("ID;Nummer\r\n9;0E0E;Karte M\xfcller;0\r\n"));
    f.close();
    QStringList lines;
    ASSERT_TRUE(WTReadCardFile(path, lines));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("ID;Nummer"), mueller()}));
    // The list still holds the two lines of the first read, so the emptiness check after this call
    // proves that a failed read clears what the caller passed in.
    EXPECT_FALSE(WTReadCardFile(dir.filePath(QStringLiteral("missing.csv")), lines));
    EXPECT_TRUE(lines.isEmpty());
}

TEST(WTCardImportFile, FieldsSplitAtSemicolonsOutsideQuotesAndKeepTheirBlanks)
{
    const struct {
        const char *line;
        int n;
        const char *field;
    } cases[] = {
        {"8;\"0D;0D\";Karte 8;0", 2, "0D;0D"},
        {"8;\"0D;0D\";Karte 8;0", 3, "Karte 8"},
        {"8;\"0D;0D\";Karte 8;0", 4, "0"},
        {"8;\"0D;0D\";Karte 8;0", 5, ""},
        {"a;", 2, ""},
        {"a;", 3, ""},
        {" 7 ; x ", 1, " 7 "},
        {" 7 ; x ", 2, " x "},
        {"x\"y;z", 1, "x\"y"},
        {"\"", 1, ""},
        {"\"ab", 1, "\"ab"},
        {"\"a;b\"c;d", 1, "\"a;b\"c"},
        {"\"a;b\"c;d", 2, "d"},
        {"", 1, ""},
        {"a;b", 0, "a"},
    };
    // Field numbers count from 1; 0 gives the first field as well, and a number past the last
    // field gives an empty text. Quotes are dropped only when they enclose the whole field: "a;b"c
    // keeps its quotes, yet the semicolon between them does not split. An unclosed quote stays as
    // a character, while a lone quote gives an empty field.
    for (const auto &c : cases)
        EXPECT_EQ(WTCardField(QString::fromUtf8(c.line), c.n), QString::fromUtf8(c.field)) << c.line << " #" << c.n;
}

TEST(WTCardImportFile, ALineCarriesIdNumberNameAndPersonnelNumberWithZeroForNoInteger)
{
    // Text that is no integer gives 0 for the id or personnel number and does not stop the import.
    // What stops it is a header, an empty number, a number of 31 characters or a control character
    // in number or name. The literal is broken after \x01 because the escape would otherwise take
    // the C and D that follow as hex digits.
    const struct {
        const char *line;
        bool header;
        int cardid;
        const char *number;
        const char *name;
        int persnr;
        TWTCardLineUse use;
    } cases[] = {
        {"ID;Nummer;Name;Persnr", true, 0, "Nummer", "Name", 0, TWTCardLineUse::SkipHeader},
        {"iD;x", true, 0, "x", "", 0, TWTCardLineUse::SkipHeader},
        {"7;04A1B2;Karte 7;1001", false, 7, "04A1B2", "Karte 7", 1001, TWTCardLineUse::Import},
        {"abc;0C0C;Karte;0", false, 0, "0C0C", "Karte", 0, TWTCardLineUse::Import},
        {"abc;0815;;xyz", false, 0, "0815", "", 0, TWTCardLineUse::Import},
        {"5;;Leer;1002", false, 5, "", "Leer", 1002, TWTCardLineUse::SkipEmptyNumber},
        {"8;\"0D;0D\";Karte 8;0;extra;fields", false, 8, "0D;0D", "Karte 8", 0, TWTCardLineUse::Import},
        {"1;0123456789012345678901234567890;lang;0", false, 1, "0123456789012345678901234567890", "lang", 0,
         TWTCardLineUse::SkipUnusable},
        {"1;AB\x01" "CD;Steuer;0", false, 1, "AB\x01" "CD", "Steuer", 0, TWTCardLineUse::SkipUnusable},
        {"1;ABCD;Ta\tb;0", false, 1, "ABCD", "Ta\tb", 0, TWTCardLineUse::SkipUnusable},
    };
    for (const auto &c : cases) {
        // The 3 is an arbitrary line number: the parser must hand it through unchanged, whatever
        // the line holds.
        const TWTCardLine line = WTParseCardLine(QString::fromUtf8(c.line), 3);
        EXPECT_EQ(line.lineNo, 3);
        EXPECT_EQ(line.header, c.header) << c.line;
        EXPECT_EQ(line.cardid, c.cardid) << c.line;
        EXPECT_EQ(line.cardnumber, QString::fromUtf8(c.number)) << c.line;
        EXPECT_EQ(line.cardname, QString::fromUtf8(c.name)) << c.line;
        EXPECT_EQ(line.persnr, c.persnr) << c.line;
        EXPECT_EQ(int(WTCardLineUse(line)), int(c.use)) << c.line;
    }
    // a line of 10,000 characters is read whole, and its over-long number is not imported
    const TWTCardLine longLine = WTParseCardLine(QStringLiteral("1;") + QString(10000, u'A'), 1);
    EXPECT_EQ(longLine.cardnumber.size(), 10000);
    EXPECT_EQ(int(WTCardLineUse(longLine)), int(TWTCardLineUse::SkipUnusable));
}

TEST(WTCardImportFile, ParsedLinesAreNumberedFromOne)
{
    const std::vector<TWTCardLine> lines =
        WTParseCardLines({QStringLiteral("ID;Nummer"), QStringLiteral("7;04A1B2"), QString()});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].lineNo, 1);
    EXPECT_TRUE(lines[0].header);
    EXPECT_EQ(lines[1].lineNo, 2);
    EXPECT_EQ(lines[1].cardnumber, QStringLiteral("04A1B2"));
    EXPECT_EQ(int(WTCardLineUse(lines[2])), int(TWTCardLineUse::SkipEmptyNumber));
}

TEST(WTCardImportFile, QuestionAndSummaryNameCountsAndLines)
{
    EXPECT_EQ(WTCardImportQuestion(2), QStringLiteral("Wollen Sie wirklich 2 Stempelkarten importieren?"));
    TWTCardImportResult r;
    r.ran = true;
    r.cardsCreated = 4;
    r.employeesAssigned = 1;
    EXPECT_EQ(WTCardImportSummary(r), QStringLiteral("Angelegte Stempelkarten: 4\r\nZugeordnete Mitarbeiter: 1"));
    // Each list adds a paragraph of its own after a blank line, and an empty list adds nothing, as
    // the shorter text above shows. The numbers are joined with a comma and a blank.
    r.skippedLines = {3, 7};
    r.numberHeldLines = {2};
    EXPECT_EQ(WTCardImportSummary(r),
              QStringLiteral("Angelegte Stempelkarten: 4\r\nZugeordnete Mitarbeiter: 1\r\n\r\n\u00dcbersprungene "
                             "Zeilen: 3, 7\r\n\r\nKartennummer bereits einem anderen Mitarbeiter zugeordnet, kein "
                             "Mitarbeiter ge\u00e4ndert (Zeilen): 2"));
}

} // namespace kl
