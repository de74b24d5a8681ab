// The field rules of the client import from delimited text files.
#include "csvfieldrules.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Pins down how a line of a delimited file becomes client data. A column is first cut out of the
// line, a field function may then take a part of it, and two converters turn text into a
// salutation code or a client number. The tests are tables of input and expected result, and their
// texts are read as UTF-8 because of the umlauts. Bad input has a fixed answer in each step: an
// empty field, the unchanged value, 0 or no number.
TEST(CsvFieldRules, CuttingAColumnOutOfALine)
{
    struct Case {
        const char *line;
        int column;
        char separator;
        const char *expected;
    };
    // Columns count from 0. Blanks around a field are dropped, and a separator inside a closed
    // pair of quotes belongs to the field. In the row with O'Neil the apostrophe before "t Hoekje"
    // must not pair up with the later one, or columns 0 and 1 would run together.
    const Case cases[] = {
        {"Meier GmbH;Berlin;12345", 0, ';', "Meier GmbH"},
        {"Meier GmbH;Berlin;12345", 2, ';', "12345"},
        {"Meier GmbH;Berlin;12345", 3, ';', ""},        // no such field
        {"Meier GmbH;Berlin;12345", -1, ';', ""},       // unmapped
        {"  Meier GmbH   ;Berlin", 0, ';', "Meier GmbH"},
        {"\"Meier; Söhne\";Berlin", 0, ';', "Meier; Söhne"},   // quotes keep the separator
        {"\"Meier; Söhne\";Berlin", 1, ';', "Berlin"},
        {"'Müller',Köln", 0, ',', "Müller"},
        {"\"Der \"\"Laden\"\"\",x", 0, ',', "Der \"Laden\""},
        {"a\tb\tc", 1, '\t', "b"},
        {"a;;c", 1, ';', ""},
        // Single quotes group as double ones do; the quote doubled inside is one.
        {"Nord AG;'Köln;Süd';0221", 1, ';', "Köln;Süd"},
        {"Nord AG;'Köln;Süd';0221", 2, ';', "0221"},
        {"'Bäckerei ''Zum Korn''';Bonn", 0, ';', "Bäckerei 'Zum Korn'"},
        {"'Bäckerei ''Zum Korn''';Bonn", 1, ';', "Bonn"},
        {"\"a;\"\"b\"\";c\";d", 0, ';', "a;\"b\";c"},
        {"\"a;\"\"b\"\";c\";d", 1, ';', "d"},
        {"'Er sagt \"Tag; Nacht\"';x", 0, ';', "Er sagt \"Tag; Nacht\""},
        {"  'Köln, Süd'  ,x", 0, ',', "Köln, Süd"},
        {"  'Köln, Süd'  ,x", 1, ',', "x"},
        {"a;'';c", 1, ';', ""},
        // An apostrophe that opens a name and is not closed groups nothing.
        {"'s-Hertogenbosch;NL", 0, ';', "'s-Hertogenbosch"},
        {"'s-Hertogenbosch;NL", 1, ';', "NL"},
        {"'t Hoekje;O'Neil;x", 1, ';', "O'Neil"},
        {"'t Hoekje;O'Neil;x", 2, ';', "x"},
        // Without quotes around the field a doubled quote is one as well.
        {"O''Neil;Bonn", 0, ';', "O'Neil"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CsvImportCutField(QString::fromUtf8(c.line), c.column, QChar(c.separator)), QString::fromUtf8(c.expected))
            << c.line << " column " << c.column;
}

TEST(CsvFieldRules, FieldFunctions)
{
    struct Case {
        const char *value;
        const char *function;
        const char *expected;
    };
    // A function has three parts. Kind 1 takes a start counted from 1 and a length: "1;14;2" skips
    // the twelve letters and the blank and returns "12". Kind 2 takes a part number and the
    // character code of the separator, 32 for a blank and 47 for a slash. A part that does not
    // exist gives an empty text, whereas a malformed function leaves the value as it was.
    const Case cases[] = {
        {"Musterstraße 12", "", "Musterstraße 12"},
        {"Musterstraße 12", "1;1;255", "Musterstraße 12"},
        {"Musterstraße 12", "1;14;2", "12"},
        {"Musterstraße 12", "1;1;5", "Muste"},
        {"Musterstraße 12", "1;14;100", "12"},      // at most count characters
        {"Musterstraße 12", "1;40;3", ""},          // start behind the end
        {"Musterstraße 12", "2;1;32", "Musterstraße"},
        {"Musterstraße 12", "2;2;32", "12"},
        {"Musterstraße 12", "2;3;32", ""},
        {"10115/Berlin", "2;2;47", "Berlin"},
        {"\"a b\" c", "2;2;32", "c"},                 // quotes group as in the file
        {"\"a b\" c", "2;1;32", "a b"},
        {"'a b' c", "2;1;32", "a b"},
        {"'a b' c", "2;2;32", "c"},
        // Not numbers, out of range or unknown: unchanged.
        {"Musterstraße 12", "1;x;5", "Musterstraße 12"},
        {"Musterstraße 12", "1;1;fünf", "Musterstraße 12"},
        {"Musterstraße 12", "1;;5", "Musterstraße 12"},
        {"Musterstraße 12", "2;eins;32", "Musterstraße 12"},
        {"Musterstraße 12", "2;1;blank", "Musterstraße 12"},
        {"Musterstraße 12", "1;0;5", "Musterstraße 12"},
        {"Musterstraße 12", "1;1;-1", "Musterstraße 12"},
        {"Musterstraße 12", "2;1;0", "Musterstraße 12"},
        {"Musterstraße 12", "2;1;300", "Musterstraße 12"},
        {"Musterstraße 12", "3;1;5", "Musterstraße 12"},
        {"Musterstraße 12", "1;1", "Musterstraße 12"},
        {"Musterstraße 12", "1;1;5;7", "Musterstraße 12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ApplyCsvFieldFunction(QString::fromUtf8(c.value), QString::fromUtf8(c.function)),
                  QString::fromUtf8(c.expected))
            << c.value << " with " << c.function;
    EXPECT_EQ(CsvFieldFunctionText(1, 3, 255), QStringLiteral("1;3;255"));
    // The slash is passed as a character and ends up as its code, so the function text is
    // "2;2;47". This ties the writer and the reader of the format together.
    EXPECT_EQ(ApplyCsvFieldFunction(QStringLiteral("0821/12345"), CsvFieldFunctionText(2, 2, u'/')),
              QStringLiteral("12345"));
}

TEST(CsvFieldRules, SalutationFromTheAnrede)
{
    struct Case {
        const char *text;
        int expected;
    };
    // Case and outer blanks do not matter, but the whole word must match: "Herren" begins like
    // "Herr" and still gives 0, the answer for unknown text.
    const Case cases[] = {{"Herrn", 2}, {"herr", 2}, {"HERR", 2}, {"Frau", 3}, {"frau", 3}, {"FIRMA", 1},
                          {"Firma", 1}, {"Dr.", 0},  {"", 0},     {"Herren", 0}, {"Fräulein", 0}, {" Herr ", 2}};
    for (const Case &c : cases)
        EXPECT_EQ(CsvImportSalutation(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(CsvFieldRules, ClientNumberOnlyFromWholeNumbersInRange)
{
    EXPECT_EQ(CsvImportClientNumber(QStringLiteral("1042")), 1042);
    EXPECT_EQ(CsvImportClientNumber(QStringLiteral(" 7 ")), 7);
    // The largest signed 32-bit value is still accepted. One more, 2147483648, is in the list of
    // refused texts below.
    EXPECT_EQ(CsvImportClientNumber(QStringLiteral("2147483647")), 2147483647);
    // The entire text has to be a whole number. "12,5" must not be read as 12, nor "1e3" as 1000.
    for (const char *text : {"", "K-100", "12,5", "12.5", "2147483648", "99999999999999999999", "1e3", "abc"})
        EXPECT_EQ(CsvImportClientNumber(QString::fromUtf8(text)), std::nullopt) << text;
}

} // namespace
