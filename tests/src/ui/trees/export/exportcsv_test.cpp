// The CSV export: byte order mark, CR LF lines, the quoting of texts and
// non-whole numbers, the key columns, a cancel, and the separator's check.
#include "exporttestkit.h"

using namespace kl;
using namespace kl::test;

namespace {

// This value goes into client_nr, the column that is missing from the file when the key switch is
// off. Finding it in the output therefore shows that key columns were exported.
const QString kKey = QStringLiteral("{11111111-2222-3333-4444-555555555555}");

class ExportCsvTest : public ExportTest {
protected:
    // The acceptance row: 7, a client key, Kunde "Nord", 3.75 and a note with CR LF and TAB.
    void fill(TKLExportRows &rows, int count = 1)
    {
        rows.AddField(QStringLiteral("id"), QMetaType::Int);
        rows.AddField(QStringLiteral("client_nr"), QMetaType::QString);
        rows.AddField(QStringLiteral("name"), QMetaType::QString);
        rows.AddField(QStringLiteral("amount"), QMetaType::Double);
        rows.AddField(QStringLiteral("note"), QMetaType::QString);
        // Ids run upwards from 7, so the first field of a line tells which record it holds: 8 is
        // the second. A count of 0 leaves the fields without rows, which is what the header-only
        // test needs.
        for (int i = 0; i < count; ++i)
            rows.AddRow({7 + i, kKey, QStringLiteral("Kunde \"Nord\""), 3.75, QStringLiteral("a\r\nb\tc")});
    }
};

TEST_F(ExportCsvTest, TheFileHasABomCrLfLinesAndQuotedTextsAndFractions)
{
    TKLExportRows rows;
    fill(rows);
    QString fileName = path(QStringLiteral("kunden.csv"));
    // The three switches after the separator are the header line, the key columns and silent. Here
    // the key columns are off, so client_nr must be absent from both the header and the record.
    ASSERT_TRUE(ExportRowsToCSV(nullptr, rows, QStringLiteral("clients"), fileName, QStringLiteral(","), true, false,
                                true));
    // 3.75 is written with a decimal comma, which is also the separator here, so without its
    // quotes the amount would split into two fields. Inner quotes are doubled. In the note, CR LF
    // turns into a backslash and r, and TAB into a backslash and t, so a record stays on one
    // physical line.
    EXPECT_EQ(fileBytes(fileName), QByteArray("\xEF\xBB\xBF"
                                              "ID,NAME,AMOUNT,NOTE\r\n"
                                              "7,\"Kunde \"\"Nord\"\"\",\"3,75\",\"a\\rb\\tc\"\r\n"));
    // One entry means that the export leaves no helper file beside its target.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("kunden.csv")});
}

TEST_F(ExportCsvTest, KeyColumnsAreWrittenOnlyWhenAskedFor)
{
    TKLExportRows rows;
    fill(rows);
    QString fileName = path(QStringLiteral("kunden.csv"));
    ASSERT_TRUE(ExportRowsToCSV(nullptr, rows, QString(), fileName, QStringLiteral(";"), true, true, true));
    // The comparison stops after the key's closing quote and separator; the fields behind it are
    // covered by the test above.
    const QByteArray start = QByteArray("\xEF\xBB\xBF" "ID;CLIENT_NR;NAME;AMOUNT;NOTE\r\n7;\"") + kKey.toLatin1();
    EXPECT_TRUE(fileBytes(fileName).startsWith(QByteArray(start + "\";")));
}

TEST_F(ExportCsvTest, AnEmptyQueryWritesTheHeaderLineOnly)
{
    TKLExportRows rows;
    fill(rows, 0);
    QString fileName = path(QStringLiteral("leer.csv"));
    ASSERT_TRUE(ExportRowsToCSV(nullptr, rows, QString(), fileName, QStringLiteral(","), true, false, true));
    EXPECT_EQ(fileBytes(fileName), QByteArray("\xEF\xBB\xBF" "ID,NAME,AMOUNT,NOTE\r\n"));
}

TEST_F(ExportCsvTest, ASeparatorOfOtherThanOneCharacterIsRefusedWithoutFile)
{
    for (const QString &separator : {QString(), QStringLiteral(";;")}) {
        // The notifier lives for the whole test, so the message of the first separator must go
        // before the second one is counted.
        notifier->messages.clear();
        TKLExportRows rows;
        fill(rows);
        QString fileName = path(QStringLiteral("x.csv"));
        // Silent is off here, so the export would be free to ask for a file.
        EXPECT_FALSE(ExportRowsToCSV(nullptr, rows, QString(), fileName, separator, true, false, false));
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text,
                  QStringLiteral("Das Trennzeichen des CSV-Exports muss genau ein Zeichen sein (angegeben: \"%1\").")
                      .arg(separator));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("CSV-Export"));
        // No file query means that the separator is checked before the user is asked for a file.
        EXPECT_TRUE(notifier->fileQueries.isEmpty());
        EXPECT_TRUE(folderEntries().isEmpty());
    }
}

TEST_F(ExportCsvTest, ACancelKeepsTheLinesWrittenSoFarAsAValidFile)
{
    TKLExportRows rows;
    fill(rows, 5);
    // The target already exists, so the test also shows that the cut-off export takes the place of
    // the old content.
    writeBytes(path(QStringLiteral("teil.csv")), "old");
    SetExportProgressFactory([](void *) { return std::make_unique<CancelingProgress>(3); });
    int owner = 0;
    QString fileName = path(QStringLiteral("teil.csv"));
    // A cancelled export still returns true. The header is off, so the first line is already the
    // record with id 7.
    ASSERT_TRUE(ExportRowsToCSV(&owner, rows, QString(), fileName, QStringLiteral(";"), false, false, true));
    // Splitting at LF is reliable because line breaks inside texts are written as escapes; each LF
    // in the file ends a record.
    const QList<QByteArray> lines = fileBytes(fileName).split('\n');
    ASSERT_EQ(lines.size(), 3);   // two records and the empty rest after the last line end
    EXPECT_TRUE(lines[1].startsWith("8;"));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("teil.csv")});
}

TEST_F(ExportCsvTest, TheUserChoosesTheFileUnlessSilent)
{
    TKLExportRows rows;
    fill(rows);
    QString fileName;
    // With silent off and no name given, the user is asked. The suggested name is the third
    // argument with ".csv" added, and without a chosen file the export returns false.
    EXPECT_FALSE(ExportRowsToCSV(nullptr, rows, QStringLiteral("users"), fileName, QStringLiteral(","), true, false,
                                 false));
    ASSERT_EQ(notifier->fileQueries.size(), 1);
    EXPECT_EQ(notifier->fileQueries[0].caption, QStringLiteral("Ausgabedatei eingeben"));
    EXPECT_EQ(notifier->startPaths, QStringList{QStringLiteral("users.csv")});

    // Silent without a name: the default name in the current folder.
    const QString saved = QDir::currentPath();
    // The current folder belongs to the whole process. It is changed just for this one call and
    // put back before the results are checked.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    fileName.clear();
    // Sets the rows back to the first one before they are handed to a second export.
    rows.First();
    const bool written = ExportRowsToCSV(nullptr, rows, QStringLiteral("users"), fileName, QStringLiteral(","), true,
                                         false, true);
    QDir::setCurrent(saved);
    EXPECT_TRUE(written);
    // The file name is passed in and out: it went in empty and comes back as the relative default
    // name.
    EXPECT_EQ(fileName, QStringLiteral("users.csv"));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("users.csv")});
}

TEST_F(ExportCsvTest, AFolderInThePlaceOfTheTargetIsReportedAsLocked)
{
    TKLExportRows rows;
    fill(rows);
    // A folder already has the target's name, so no file can take its place. The folder must
    // survive the failed export, with nothing left beside it.
    QDir(dir.path()).mkpath(QStringLiteral("x.csv"));
    QString fileName = path(QStringLiteral("x.csv"));
    EXPECT_FALSE(ExportRowsToCSV(nullptr, rows, QString(), fileName, QStringLiteral(","), true, false, true));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("x.csv")});
}

TEST(ExportCsvValue, TextsAndFractionsAreQuotedWholeNumbersAndBooleansNot)
{
    struct Case {
        QString text;
        int type;
        QString written;
    };
    // Each text is already formatted, and the type passed with it decides about the quotes: 12,5
    // as Double gets them, 7 as Int does not. An empty text becomes a pair of quotes, not an empty
    // field.
    const Case cases[] = {
        {QStringLiteral("7"), QMetaType::Int, QStringLiteral("7")},
        {QStringLiteral("12345678901"), QMetaType::LongLong, QStringLiteral("12345678901")},
        {QStringLiteral("True"), QMetaType::Bool, QStringLiteral("True")},
        {QStringLiteral("12,5"), QMetaType::Double, QStringLiteral("\"12,5\"")},
        {QStringLiteral("01.03.2024"), QMetaType::QDate, QStringLiteral("\"01.03.2024\"")},
        {QStringLiteral("say \"hi\""), QMetaType::QString, QStringLiteral("\"say \"\"hi\"\"\"")},
        {QStringLiteral("a\r\nb"), QMetaType::QString, QStringLiteral("\"a\\rb\"")},
        {QString(), QMetaType::QString, QStringLiteral("\"\"")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExportCSVValue(c.text, c.type), c.written) << c.text.toStdString();
}

} // namespace
