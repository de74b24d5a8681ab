// The exports of a query on every test server: the CSV file of a query with
// the server's own column types, and the workbook of the options' SQL text.
#include "exporttestkit.h"
#include "kl_testmaindb.h"
#include "configuration.h"
#include "kladquery.h"

using namespace kl;
using namespace kl::test;

namespace {

// Runs the SQL exports against a real table with one row that the fixture creates afresh for each
// test. The rows take three routes: a select text exported to CSV, a select text held in the
// workbook options, and a query that is already open. The written file is then read back and
// compared byte by byte or cell by cell. The last test writes no file and compares the settings
// taken from the loaded configuration with those a null configuration gives, so it relies on the
// fixture having read the configuration first.
const QString kKey = QStringLiteral("{11111111-2222-3333-4444-555555555555}");

// Builds on the database fixture instead of ExportTest, so it brings its own folder and path() and
// has no recording notifier to inspect.
class ExportSqlDbTest : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only leaves that function. Without this
        // check the code below would go on to create the table anyway.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // The user's settings as a user without stored settings has them.
        ASSERT_NE(KLConfiguration(), nullptr);
        KLConfiguration()->ReadConfigFromIni();
        // The scale of four in amount matters: 3.75 has to come out without padding zeros.
        createTable(QStringLiteral("exportrows"),
                    {QStringLiteral("id integer"), QStringLiteral("client_nr varchar(38)"),
                     QStringLiteral("name varchar(50)"), QStringLiteral("amount numeric(12,4)"),
                     QStringLiteral("note varchar(200)"), QStringLiteral("date_created DT")});
        // The values are bound in the order of the column list. The row holds the awkward cases on
        // purpose: quotes inside a text, a line break and a tab in the note, and a fraction.
        exec(QStringLiteral("insert into exportrows (id, client_nr, name, amount, note, date_created) "
                            "values (?, ?, ?, ?, ?, ?)"),
             {7, kKey, QStringLiteral("Kunde \"Nord\""), 3.75, QStringLiteral("a\r\nb\tc"),
              QDateTime(QDate(2024, 3, 1), QTime(8, 30))});
    }

    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
};

TEST_F(ExportSqlDbTest, TheCsvOfAQueryQuotesTextsAndFractionsInTheRegionalFormat)
{
    QString fileName = path(QStringLiteral("clients.csv"));
    ASSERT_TRUE(ExportSQLWithOptions(nullptr, QStringLiteral("clients"),
                                     QStringLiteral("select id, client_nr, name, amount, note from exportrows"), fileName,
                                     QStringLiteral(","), true, false, true));
    // The decimal comma of 3,75 is also the separator here, so only the quotes keep it one field.
    // Inner quotes are doubled, CR LF becomes a backslash and r, the tab a backslash and t. The
    // selected client_nr appears in neither line.
    EXPECT_EQ(fileBytes(fileName), QByteArray("\xEF\xBB\xBF"
                                              "ID,NAME,AMOUNT,NOTE\r\n"
                                              "7,\"Kunde \"\"Nord\"\"\",\"3,75\",\"a\\rb\\tc\"\r\n"));
}

TEST_F(ExportSqlDbTest, AnEmptyQueryWritesTheHeaderLineAndABrokenOneNoFile)
{
    QString fileName = path(QStringLiteral("leer.csv"));
    // The condition is never true, so the server returns columns but no rows, and that still
    // counts as success.
    ASSERT_TRUE(ExportSQLWithOptions(nullptr, QString(), QStringLiteral("select id, name from exportrows where 1=0"),
                                     fileName, QStringLiteral(";"), true, false, true));
    EXPECT_EQ(fileBytes(fileName), QByteArray("\xEF\xBB\xBF" "ID;NAME\r\n"));

    fileName = path(QStringLiteral("kaputt.csv"));
    // The unknown column makes the statement fail on the server. The export reports this by
    // returning false, not by an exception.
    EXPECT_FALSE(ExportSQLWithOptions(nullptr, QString(), QStringLiteral("select nothere from exportrows"), fileName,
                                      QStringLiteral(";"), true, false, true));
    EXPECT_FALSE(QFileInfo::exists(fileName));
}

TEST_F(ExportSqlDbTest, TheWorkbookOfTheOptionsSqlHoldsTheServersValues)
{
    TKLExportOptions options;
    options.exportpath = dir.path();
    options.exportfilename = QStringLiteral("Kunden");
    options.sqlselect = QStringLiteral("select id, client_nr, name, amount, date_created from exportrows");
    // The key column comes first but is left out of the sheet, so the others close up: id lands in
    // A, name in B, amount in C and date_created in D.
    options.AddColumn(QStringLiteral("client_nr"), QStringLiteral("Kunde"), true, false, 0, klftString);
    options.AddColumn(QStringLiteral("id"), QStringLiteral("Nr"), true, false, 0, klftInteger);
    options.AddColumn(QStringLiteral("name"), QStringLiteral("Name"), true, false, 0, klftString);
    options.AddColumn(QStringLiteral("amount"), QStringLiteral("Betrag"), true, true, 0, klftCurrency);
    options.AddColumn(QStringLiteral("date_created"), QStringLiteral("Erstellt"), true, false, 0, klftDatetime);
    QString fileName;
    // No query is passed, so the rows have to come from options.sqlselect.
    ASSERT_TRUE(ExportDatasetWithOptions(nullptr, QStringLiteral("clients"), options, fileName, true, nullptr));
    EXPECT_EQ(fileName, path(QStringLiteral("Kunden.xlsx")));
    const QJsonObject book = readXlsx(fileName);
    EXPECT_EQ(cell(book, "A1").value("value").toString(), QStringLiteral("Nr"));
    EXPECT_EQ(cell(book, "A2").value("value").toInt(), 7);
    EXPECT_EQ(cell(book, "B2").value("value").toString(), QStringLiteral("Kunde \"Nord\""));
    EXPECT_DOUBLE_EQ(cell(book, "C2").value("value").toDouble(), 3.75);
    // The header is row 1 and the single record row 2, so the sum stands in row 3 and spans C2 to
    // C2.
    EXPECT_EQ(cell(book, "C3").value("value").toString(), QStringLiteral("=SUM(C2:C2)"));
    EXPECT_EQ(cell(book, "D2").value("value").toString(), QStringLiteral("2024-03-01T08:30:00"));
    EXPECT_EQ(cell(book, "D2").value("format").toString(), QStringLiteral("dd.MM.yyyy hh:mm"));
    EXPECT_EQ(book.value("autofilter").toString(), QStringLiteral("A1:D1"));

    // The view's own query: the export leaves it after its last record.
    auto query = KLDBOpenSQL(options.sqlselect, false);
    options.exportfilename = QStringLiteral("Kunden2");
    // query.get() lends the query; the test's pointer still owns it and reads its position
    // afterwards.
    ASSERT_TRUE(ExportDatasetWithOptions(nullptr, QStringLiteral("clients"), options, fileName, true, query.get()));
    EXPECT_TRUE(query->Eof());
    EXPECT_EQ(cell(readXlsx(fileName), "B2").value("value").toString(), QStringLiteral("Kunde \"Nord\""));
}

} // namespace

namespace {

TEST_F(ExportSqlDbTest, WithoutSignedInUserTheExportUsesTheSettingsDefaults)
{
    const TKLExportSettings read = KLExportSettings(KLConfiguration());
    const TKLExportSettings defaults = KLExportSettings(nullptr);
    // The settings are compared field by field, so a new field is covered only once it gets a line
    // here.
    EXPECT_EQ(read.NumberFormatFloat, defaults.NumberFormatFloat);
    EXPECT_EQ(read.NumberFormatCurrency, defaults.NumberFormatCurrency);
    EXPECT_EQ(read.NumberFormatDate, defaults.NumberFormatDate);
    EXPECT_EQ(read.NumberFormatDatetime, defaults.NumberFormatDatetime);
    EXPECT_EQ(read.NumberFormatTime, defaults.NumberFormatTime);
    EXPECT_EQ(read.NumberFormatHours, defaults.NumberFormatHours);
    EXPECT_EQ(read.HeaderColor, defaults.HeaderColor);
    EXPECT_EQ(read.HeaderColorValue, defaults.HeaderColorValue);
    EXPECT_EQ(read.AlternatingColorValue, defaults.AlternatingColorValue);
    EXPECT_EQ(read.AutoFilter, defaults.AutoFilter);
}

} // namespace
