// The client import's file side without a database: the field list, the
// column names with and without a name line, the value of a mapped field
// after its function, the filter and the count, and the stored mapping.

#include "clientimport.h"

#include "csvfieldrules.h"
#include "kl_registry.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Checks the parts of the client import that work on text alone: captions and registry keys of the
// fields, column names, field values, filter and count, the check for unclosed quotes, and the
// mapping's way into the registry store and back. A mapping gives each field a column and,
// optionally, a function; the value functions cut that column out of a raw line and then apply the
// function. The tests build lines and file objects by hand, so neither a file nor a database is
// needed.
TEST(ClientCsvImportFile, TheFieldListAndItsKeys)
{
    EXPECT_EQ(kKLClientImportFieldCount, 33);
    const struct {
        int field;
        const char16_t *caption;
        const char16_t *columnKey;
    } cases[] = {{klcifClientId, u"Kundennummer", u"FieldF97742CB799943669FBB75AA2E583324"},
                 {klcifZip, u"Postleitzahl", u"FieldDD8F9036424842EF90F38DB65DA4A47D"},
                 {klcifUser1, u"Benutzerfeld1", u"FieldDBB84B7AC5774D8EBF8D568F5F98B860"},
                 {klcifUser10, u"Benutzerfeld10", u"FieldDEBA1719D319424CB1838AFCFC954832"},
                 {klcifClientNr, u"client_nr", u"Field47434A5065E44E80A358DAB0F7650D2F"}};
    for (const auto &c : cases) {
        EXPECT_EQ(KLClientImportFieldCaption(c.field), QString::fromUtf16(c.caption));
        EXPECT_EQ(KLClientImportColumnKey(c.field), QString::fromUtf16(c.columnKey));
    }
    EXPECT_EQ(KLClientImportFunctionKey(klcifClientNr), u"FieldCommand47434A5065E44E80A358DAB0F7650D2F");
}

TEST(ClientCsvImportFile, ColumnNamesComeFromTheFirstLineOrAreNumbered)
{
    // In the first case the quoted separator does not split "Ort; Land", and the empty third name
    // ends the list, so "Rest" is lost as a column. Without names the separators decide: two
    // commas in "a,b,c" make three numbered columns.
    const struct {
        const char *name;
        QString line;
        bool names;
        QChar separator;
        QStringList columns;
    } cases[] = {
        {"names up to the first empty one", QStringLiteral("Name;\"Ort; Land\";;Rest"), true, u';',
         {QStringLiteral("Name"), QStringLiteral("Ort; Land")}},
        {"numbered by separators", QStringLiteral("a,b,c"), false, u',',
         {QStringLiteral("Spalte 01"), QStringLiteral("Spalte 02"), QStringLiteral("Spalte 03")}},
        {"a tab file", QStringLiteral("a\tb"), false, u'\t', {QStringLiteral("Spalte 01"), QStringLiteral("Spalte 02")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLClientImportColumnNames(c.line, c.names, c.separator), c.columns) << c.name;
}

TEST(ClientCsvImportFile, FieldValuesTheFilterAndTheCount)
{
    TKLClientImportMapping m;
    m.column[klcifClientName] = 0;
    m.column[klcifCity] = 1;
    m.column[klcifFirstname] = 2;
    // Applied to "Herr Hans Meier", this function picks the second of the parts divided by blanks,
    // "Hans".
    m.function[klcifFirstname] = CsvFieldFunctionText(2, 2, 32);
    // City and postal code share column 1, since one column may feed several fields. The field is
    // trimmed before the function runs: the first three characters of "  Berlin " are "Ber" and
    // not two blanks and a "B".
    m.column[klcifZip] = 1;
    m.function[klcifZip] = CsvFieldFunctionText(1, 1, 3);
    const QString line = QStringLiteral("\"Nord; AG\";  Berlin ;Herr Hans Meier");
    EXPECT_EQ(KLClientImportFieldValue(m, klcifClientName, line), u"Nord; AG");
    EXPECT_EQ(KLClientImportFieldValue(m, klcifFirstname, line), u"Hans");
    EXPECT_EQ(KLClientImportFieldValue(m, klcifZip, line), u"Ber");
    // A field without a column gives an empty text, not an error.
    EXPECT_EQ(KLClientImportFieldValue(m, klcifEmail, line), QString());

    TKLClientImportFile file;
    // No file is read here, so the flag is set by hand to make the object look like one that was
    // read.
    file.read = true;
    // Six lines, of which the empty one and the one of blanks do not count. That leaves 4, or 3 if
    // the first is a name line.
    file.lines = {QStringLiteral("Name;Ort"), QStringLiteral("A;Berlin"), QString(), QStringLiteral("B;Kiel"),
                  QStringLiteral("C;BERLIN"), QStringLiteral("   ")};
    // The filter ignores case, so "berlin" finds "Berlin" and "BERLIN": 2 of 3. A filter text
    // without a column has no effect, and the label then shows a single number.
    const struct {
        const char *name;
        QString text;
        int column;
        bool names;
        int count;
        QString label;
    } cases[] = {{"no filter", QString(), -1, true, 3, QStringLiteral("Datensätze: 3")},
                 {"Ort berlin", QStringLiteral("berlin"), 1, true, 2, QStringLiteral("Datensätze: 2 / 3")},
                 {"a text without a column", QStringLiteral("berlin"), -1, true, 3, QStringLiteral("Datensätze: 3")},
                 {"no name line", QString(), -1, false, 4, QStringLiteral("Datensätze: 4")}};
    for (const auto &c : cases) {
        m.filterText = c.text;
        m.filterColumn = c.column;
        m.fieldnamesIncluded = c.names;
        EXPECT_EQ(CountImportLines(file, m), c.count) << c.name;
        EXPECT_EQ(KLClientImportCountText(file, m), c.label) << c.name;
    }
    EXPECT_EQ(KLClientImportCutErrorText(QStringLiteral("kaputt"), 3, 7), u"Fehler: kaputt\r\rIn Spalte 3/7");
}

TEST(ClientCsvImportFile, ALineWhoseQuoteNeverClosesCannotBeCut)
{
    // A double quote encloses a field only at its start, after blanks at most, so the one in 5"
    // Rohr is plain text. The total in "1/3" is the column count passed in, not the number of
    // fields found: the last line has fewer than three.
    const struct {
        const char *name;
        QString line;
        QString error;   // empty: the line can be cut
    } cases[] = {
        {"plain fields", QStringLiteral("Nord AG;Kiel;0431"), QString()},
        {"a quoted separator", QStringLiteral("\"Nord; AG\";Kiel"), QString()},
        {"doubled quotes inside", QStringLiteral("\"Der \"\"Nord\"\" AG\";Kiel"), QString()},
        {"a quote inside a plain field", QStringLiteral("5\" Rohr;Kiel"), QString()},
        {"the second field never closes", QStringLiteral("Nord AG;\"Kiel;0431"),
         QStringLiteral("Fehler: Das Anführungszeichen wird nicht geschlossen.\r\rIn Spalte 2/3\r\rNord AG;\"Kiel;0431")},
        {"after blanks", QStringLiteral("  \"Nord AG;Kiel"),
         QStringLiteral("Fehler: Das Anführungszeichen wird nicht geschlossen.\r\rIn Spalte 1/3\r\r  \"Nord AG;Kiel")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLClientImportLineError(c.line, u';', 3), c.error) << c.name;
}

TEST(ClientCsvImportFile, TheMappingIsStoredAndReadBack)
{
    // The new store in memory is empty, so the first read returns the defaults.
    ScopedRegistryStore registry(std::make_shared<MemoryRegistryStore>());
    const TKLClientImportMapping defaults = KLReadClientImportMapping();
    EXPECT_TRUE(defaults.fieldnamesIncluded);
    EXPECT_EQ(defaults.separator(), u';');
    EXPECT_EQ(defaults.filterColumn, -1);
    EXPECT_FALSE(defaults.keepExistingContacts);
    EXPECT_EQ(defaults.column[klcifEmail], -1);

    // The flags, the delimiter and the columns are set to values other than the defaults checked
    // above. A setting that was not stored would come back as its default and be noticed.
    TKLClientImportMapping m;
    m.fieldnamesIncluded = false;
    m.delimiter = 2;
    m.fileName = QStringLiteral("/tmp/kunden.csv");
    m.filterText = QStringLiteral("Berlin");
    m.filterColumn = 4;
    m.keepExistingContacts = true;
    m.column[klcifEmail] = 7;
    m.function[klcifEmail] = QStringLiteral("1;1;20");
    KLWriteClientImportMapping(m);
    const TKLClientImportMapping back = KLReadClientImportMapping();
    EXPECT_FALSE(back.fieldnamesIncluded);
    EXPECT_EQ(back.separator(), u'\t');
    EXPECT_EQ(back.fileName, m.fileName);
    EXPECT_EQ(back.filterText, m.filterText);
    EXPECT_EQ(back.filterColumn, 4);
    EXPECT_TRUE(back.keepExistingContacts);
    // The whole arrays are compared, so the fields left unmapped must survive the round trip as
    // well.
    EXPECT_EQ(back.column, m.column);
    EXPECT_EQ(back.function, m.function);
}

} // namespace
} // namespace kl
