// The xlsx export read back with openpyxl: typed and formatted cells, sums,
// row colours, filter, page header and footer; the sheet's limits; the target
// replaced only by a complete file; sheet names and titles made valid.
#include "exporttestkit.h"
#include "kl_registry.h"
#include "kl_testenv.h"
#include "kl_exporttarget.h"

using namespace kl;
using namespace kl::test;

namespace {

// Exports rows held in memory to a workbook, reads the file back as JSON and compares cells,
// formats and page texts. Tests of refused, cancelled or failing exports first put these bytes at
// the target and then check that they are still there and that the folder gained no other file.
// What the user would have seen is read from the fixture's notifier, which records messages and
// file questions and hands out queued file names as answers. Further tests check the row limit and
// the list of Excel versions without writing a file.
const QByteArray kOldBytes("an older export");

// The expected cells follow from the three rows of timeList(), so a change there has to be carried
// over here.
TEST_F(ExportTest, TheTimeListReadsBackWithTypedFormattedCellsSumsColoursAndPageTexts)
{
    TKLExportOptions options;
    TKLExportRows rows;
    timeList(options, rows);
    QString fileName;
    // The export is not silent here, which gives the check for an empty message list its meaning.
    ASSERT_TRUE(ExportRowsWithOptions(nullptr, QStringLiteral("times"), options, fileName, false, rows));
    EXPECT_EQ(fileName, path(QStringLiteral("Zeiten.xlsx")));
    EXPECT_TRUE(notifier->messages.isEmpty());

    const QJsonObject book = readXlsx(fileName);
    // The sheet takes its name from the second argument, not from the title Zeiten in the options.
    EXPECT_EQ(book.value("sheets").toArray().first().toString(), QStringLiteral("times"));
    const char *header[] = {"A1", "B1", "C1", "D1"};
    const char *captions[] = {"Name", "Dauer", "Preis", "Erstellt"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cell(book, header[i]).value("value").toString(), QString::fromLatin1(captions[i])) << header[i];
        EXPECT_TRUE(cell(book, header[i]).value("bold").toBool()) << header[i];
    }
    EXPECT_EQ(book.value("max_column").toInt(), 4);   // no key column, no column the rows lack

    EXPECT_EQ(cell(book, "A2").value("value").toString(), QStringLiteral("Müller"));
    // The row holds CR LF, the cell keeps only the LF.
    EXPECT_EQ(cell(book, "A3").value("value").toString(), QStringLiteral("A\nB"));
    EXPECT_EQ(cell(book, "A2").value("format").toString(), QStringLiteral("@"));
    // 605 minutes are 10 * 60 + 5, written as the text 10:05. The cell is a string and not a
    // number, hence the check for right alignment.
    EXPECT_EQ(cell(book, "B2").value("value").toString(), QStringLiteral("10:05"));
    EXPECT_EQ(cell(book, "B2").value("type").toString(), QStringLiteral("s"));
    EXPECT_EQ(cell(book, "B2").value("align").toString(), QStringLiteral("right"));
    // -75 minutes give one sign in front of the whole value: 1 hour 15 as -1:15.
    EXPECT_EQ(cell(book, "B3").value("value").toString(), QStringLiteral("-1:15"));
    // Zero minutes leave the cell empty instead of showing 0:00.
    EXPECT_TRUE(cell(book, "B4").value("value").isNull());

    const QString currency = QStringLiteral("€* #,##0.00;[red]€* -#,##0.00");
    EXPECT_DOUBLE_EQ(cell(book, "C2").value("value").toDouble(), 12.5);
    // The price 0.0 also gives an empty cell, but one that still carries the currency format.
    EXPECT_TRUE(cell(book, "C3").value("value").isNull());
    EXPECT_EQ(cell(book, "C3").value("format").toString(), currency);
    // Three records fill rows 2 to 4, so the sum stands in row 5.
    EXPECT_EQ(cell(book, "C5").value("value").toString(), QStringLiteral("=SUM(C2:C4)"));
    // 12.5 + 0 + 7.25 = 19.75. A program that does not calculate formulas shows this stored
    // result.
    EXPECT_DOUBLE_EQ(cell(book, "C5").value("cached").toDouble(), 19.75);   // stored with the formula
    EXPECT_EQ(cell(book, "C5").value("underline").toString(), QStringLiteral("single"));

    // Dates are serial numbers: 01.03.2024 00:00 is the whole day 45352.
    EXPECT_EQ(cell(book, "D2").value("format").toString(), QStringLiteral("dd.MM.yyyy hh:mm"));
    EXPECT_EQ(cell(book, "D2").value("value").toString(), QStringLiteral("2024-03-01T00:00:00"));
    EXPECT_EQ(cell(book, "D3").value("value").toString(), QStringLiteral("2024-03-01T08:30:00"));
    // The third row has an invalid QVariant as its date, which must give an empty cell and not day
    // zero.
    EXPECT_TRUE(cell(book, "D4").value("value").isNull());

    EXPECT_EQ(book.value("autofilter").toString(), QStringLiteral("A1:D1"));
    const QJsonArray rules = book.value("rules").toArray();
    ASSERT_EQ(rules.size(), 2);
    // The colour rules reach down to row 5 and so include the footer, while the filter above
    // covers only the header row.
    EXPECT_EQ(rules[0].toObject().value("range").toString(), QStringLiteral("A2:D5"));
    EXPECT_EQ(rules[0].toObject().value("formula").toArray().first().toString(), QStringLiteral("MOD(ROW(),2)=0"));
    EXPECT_EQ(rules[1].toObject().value("range").toString(), QStringLiteral("A2:D5"));
    EXPECT_EQ(rules[1].toObject().value("formula").toArray().first().toString(), QStringLiteral("MOD(ROW(),2)<>0"));
    // The lower priority number is applied first, so the rule for even rows comes before the one
    // for odd rows.
    EXPECT_LT(rules[0].toObject().value("priority").toInt(), rules[1].toObject().value("priority").toInt());
    EXPECT_EQ(book.value("header").toString(), QStringLiteral("&FZeiten &D &U"));
    EXPECT_EQ(book.value("footer").toString(), QStringLiteral("Seite &P von &N"));
}

// The raw serial number of a date cell, as the file stores it.
TEST_F(ExportTest, ADateIsStoredAsItsSerialNumber)
{
    TKLExportOptions options;
    TKLExportRows rows;
    timeList(options, rows);
    QString fileName;
    ASSERT_TRUE(ExportRowsWithOptions(nullptr, QStringLiteral("times"), options, fileName, true, rows));
    QProcess unzip;
    // readXlsx() hands back a finished date, so the number itself has to be taken from the sheet's
    // XML inside the zip archive.
    unzip.start(pythonProgram(),
                {QStringLiteral("-c"),
                 QStringLiteral("import zipfile,re,sys;x=zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml')"
                                ".decode();print(re.search(r'<c r=\"D2\"[^>]*><v>([^<]*)</v>',x).group(1))"),
                 fileName});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    // D2 is midnight, so the number has no fraction; a time of 08:30 would add 8.5 / 24. trimmed()
    // removes the line end that print adds.
    EXPECT_EQ(QString::fromUtf8(unzip.readAllStandardOutput()).trimmed(), QStringLiteral("45352"));
}

TEST_F(ExportTest, AnEmptyListGetsItsFooterSumsDirectlyBelowTheHeader)
{
    TKLExportOptions options;
    TKLExportRows rows;
    timeList(options, rows);
    TKLExportRows empty;
    // Copies only the field definitions. The columns therefore still match their fields, and the
    // sheet differs from the full list only by its missing records.
    for (int i = 0; i < rows.FieldCount(); ++i)
        empty.AddField(rows.FieldName(i), rows.FieldDataType(i));
    QString fileName;
    ASSERT_TRUE(ExportRowsWithOptions(nullptr, QStringLiteral("times"), options, fileName, true, empty));
    const QJsonObject book = readXlsx(fileName);
    EXPECT_EQ(book.value("max_row").toInt(), 2);
    // The range starts at row 2 and ends at the last data row, which is the header row 1 when
    // there are no records.
    EXPECT_EQ(cell(book, "C2").value("value").toString(), QStringLiteral("=SUM(C2:C1)"));
    // The default of -1 tells a missing stored result from a stored zero.
    EXPECT_EQ(cell(book, "C2").value("cached").toDouble(-1), 0.0);
    // With no records the colour range shrinks to the footer row alone and does not turn upside
    // down.
    EXPECT_EQ(book.value("rules").toArray().first().toObject().value("range").toString(), QStringLiteral("A2:D2"));
}

TEST_F(ExportTest, MoreColumnsThanASheetHoldsGiveTheColumnMessageAndKeepTheOldFile)
{
    TKLExportOptions options;
    options.exportpath = dir.path();
    // This name already ends in .xlsx and must hit the existing file; a doubled extension would
    // show up as a second entry in the folder.
    options.exportfilename = QStringLiteral("Breit.xlsx");
    writeBytes(path(QStringLiteral("Breit.xlsx")), kOldBytes);
    TKLExportRows rows;
    // One column more than the limit: 16385 where the message names 16384.
    for (int i = 0; i < KLExportMaxColumns + 1; ++i) {
        const QString name = QStringLiteral("c%1").arg(i);
        options.AddColumn(name, name, true, false, 0, klftInteger);
        rows.AddField(name, QMetaType::Int);
    }
    rows.AddRow({1});
    QString fileName;
    EXPECT_FALSE(ExportRowsWithOptions(nullptr, QStringLiteral("breit"), options, fileName, false, rows));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie können nicht mehr als 16384 Spalten in eine Exceltabelle exportieren."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zu viele Spalten"));
    EXPECT_EQ(fileBytes(path(QStringLiteral("Breit.xlsx"))), kOldBytes);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Breit.xlsx")});
}

TEST(ExportRowLimit, HeaderDataAndFooterTogetherFitIntoOneSheet)
{
    // fits is the largest record count that still goes in, firstTooMany the next one.
    struct Case {
        bool header, footer;
        qint64 fits, firstTooMany;
    };
    // A sheet has 1048576 rows, and header and footer take one each: 1048576 - 2 = 1048574 records
    // with both, 1048575 with the header only.
    const Case cases[] = {{true, true, 1048574, 1048575}, {true, false, 1048575, 1048576}, {false, false, 1048576, 1048577}};
    for (const Case &c : cases) {
        EXPECT_TRUE(ExportRowsFit(c.header, c.footer, c.fits)) << c.header << c.footer;
        EXPECT_FALSE(ExportRowsFit(c.header, c.footer, c.firstTooMany)) << c.header << c.footer;
    }
}

// Rows past the limit: the export refuses before it writes anything.
class RowCountOnly : public TKLExportRows {
public:
    // Only the count is faked, so no million rows have to be built. With header and footer 1048575
    // records need 1048577 rows, one more than a sheet has.
    int RecordCount() const override { return 1048575; }
};

TEST_F(ExportTest, MoreRowsThanASheetHoldsGiveTheRowMessageAndNoFile)
{
    TKLExportOptions options;
    options.exportpath = dir.path();
    options.exportfilename = QStringLiteral("Lang");
    options.AddColumn(QStringLiteral("n"), QStringLiteral("N"), true, false, 0, klftInteger);
    RowCountOnly rows;
    rows.AddField(QStringLiteral("n"), QMetaType::Int);
    QString fileName;
    EXPECT_FALSE(ExportRowsWithOptions(nullptr, QStringLiteral("lang"), options, fileName, false, rows));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie können nur maximal 1048576 Datenzeilen in eine Exceltabelle ausgeben.\r\n\r\n"
                             "Der Vorgang wird abgebrochen."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zu viele Zeilen"));
    // An empty folder, hidden entries included, shows that not even a temporary file was left.
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(ExportTest, ACancelAfterTheFirstRecordKeepsTheOldFileAndLeavesNoStrayFile)
{
    TKLExportOptions options;
    TKLExportRows rows;
    timeList(options, rows);
    options.exportfilename = QStringLiteral("Mitarbeiter");
    writeBytes(path(QStringLiteral("Mitarbeiter.xlsx")), kOldBytes);
    CancelingProgress *shown = nullptr;
    // The lambda refers to a local variable of this test. TearDown() clears the factory, so no
    // later test can call it.
    SetExportProgressFactory([&shown](void *) {
        // Cancels as soon as position 1 is reported, with two of the three records still to come.
        auto window = std::make_unique<CancelingProgress>(1);
        shown = window.get();
        return window;
    });
    // The address of an int serves as a non-null owner; the factory ignores the pointer it
    // receives.
    int owner = 0;
    QString fileName;
    EXPECT_FALSE(ExportRowsWithOptions(&owner, QStringLiteral("users"), options, fileName, false, rows));
    // Without this check the test could pass although no progress window was ever created and so
    // nothing was cancelled by it.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(fileBytes(path(QStringLiteral("Mitarbeiter.xlsx"))), kOldBytes);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Mitarbeiter.xlsx")});
}

TEST_F(ExportTest, AProgressWindowReportsEveryRecordAndTheExportReplacesTheOldFile)
{
    TKLExportOptions options;
    TKLExportRows rows;
    timeList(options, rows);
    options.exportfilename = QStringLiteral("Mitarbeiter");
    // Two old files lie side by side, because the options name the target without an extension:
    // only the one ending in .xlsx may be replaced.
    writeBytes(path(QStringLiteral("Mitarbeiter")), kOldBytes);
    writeBytes(path(QStringLiteral("Mitarbeiter.xlsx")), kOldBytes);
    TKLHeadlessProgressWindow *shown = nullptr;
    SetExportProgressFactory([&shown](void *) {
        auto window = std::make_unique<TKLHeadlessProgressWindow>();
        shown = window.get();
        return window;
    });
    int owner = 0;
    QString fileName;
    ASSERT_TRUE(ExportRowsWithOptions(&owner, QStringLiteral("users"), options, fileName, false, rows));
    EXPECT_EQ(fileName, path(QStringLiteral("Mitarbeiter.xlsx")));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->caption_, QStringLiteral("Export"));
    EXPECT_EQ(shown->text_, QStringLiteral("Exportiere nach Excel"));
    // The text of the last report, with the current record and the total.
    EXPECT_EQ(shown->text2_, QStringLiteral("Exportiere Daten in Datenblatt (3 / 3)"));
    EXPECT_EQ(shown->max_, 3);
    // The file without extension is another file and is never touched.
    EXPECT_EQ(fileBytes(path(QStringLiteral("Mitarbeiter"))), kOldBytes);
    // A workbook is a zip archive and starts with PK, which the old bytes do not.
    EXPECT_TRUE(fileBytes(path(QStringLiteral("Mitarbeiter.xlsx"))).startsWith("PK"));
    // The extra parentheses are needed: the preprocessor would take the comma between the braces
    // as the start of another macro argument.
    EXPECT_EQ(folderEntries(), (QStringList{QStringLiteral("Mitarbeiter"), QStringLiteral("Mitarbeiter.xlsx")}));
}

// A folder with the target's name cannot be replaced by a file. The export fails in both modes,
// but only the mode that is not silent tells the user.
TEST_F(ExportTest, AFolderInThePlaceOfTheTargetIsReportedAsLocked)
{
    for (const bool silent : {false, true}) {
        TKLExportOptions options;
        TKLExportRows rows;
        timeList(options, rows);
        options.exportfilename = QStringLiteral("Mitarbeiter.xlsx");
        // In the second round the folder already exists, which mkpath() treats as success.
        QDir(dir.path()).mkpath(QStringLiteral("Mitarbeiter.xlsx"));
        // Both rounds share one notifier, so the message of the first would otherwise be counted
        // in the silent one.
        notifier->messages.clear();
        QString fileName;
        EXPECT_FALSE(ExportRowsWithOptions(nullptr, QStringLiteral("users"), options, fileName, silent, rows));
        if (silent)
            EXPECT_TRUE(notifier->messages.isEmpty());
        else {
            ASSERT_EQ(notifier->messages.size(), 1);
            EXPECT_EQ(notifier->messages[0].text,
                      QStringLiteral("Die Datei\r\r%1\r\rist derzeit gesperrt und kann nicht bearbeitet werden.")
                          .arg(path(QStringLiteral("Mitarbeiter.xlsx"))));
            EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datei gesperrt"));
        }
        // folderEntries() lists folders too, so the one entry is the blocking folder itself, still
        // in place.
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Mitarbeiter.xlsx")});
    }
}

TEST_F(ExportTest, WithoutFileNameTheUserIsAskedAndACancelWritesNothing)
{
    TKLExportOptions options;
    TKLExportRows rows;
    timeList(options, rows);
    options.exportpath.clear();
    options.exportfilename.clear();
    QString fileName;
    // No answer is queued in the notifier, which counts as the user cancelling the file question.
    EXPECT_FALSE(ExportRowsWithOptions(nullptr, QStringLiteral("times"), options, fileName, false, rows));
    ASSERT_EQ(notifier->fileQueries.size(), 1);
    EXPECT_EQ(notifier->fileQueries[0].caption, QStringLiteral("Ausgabedatei festlegen"));
    // The proposed name comes from the second argument, as the options hold none. The folder is
    // asked for by the same function because it depends on the machine running the test.
    EXPECT_EQ(notifier->startPaths, QStringList{JoinExportPath(KLExportDesktopFolder(), QStringLiteral("times.xlsx"))});

    // The queued answer ends in .xls; the export changes the extension to .xlsx and reports the
    // changed name back.
    notifier->fileNames << path(QStringLiteral("gewählt.xls"));
    ASSERT_TRUE(ExportRowsWithOptions(nullptr, QStringLiteral("times"), options, fileName, false, rows));
    EXPECT_EQ(fileName, path(QStringLiteral("gewählt.xlsx")));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("gewählt.xlsx")});
}

// The default folder of an export is the desktop when it exists, else the
// documents folder; without either, and for a folder that is gone, the user
// is asked for the file (in the existing folder) rather than the export failing.
TEST_F(ExportTest, TheDefaultFolderIsAnExistingDesktopOrDocumentsFolderElseTheUserIsAsked)
{
    // Desktop and Documents are looked up below this home, so the object has to live until the end
    // of the test.
    const TestHome home;
    const QString desktop = home.home() + QStringLiteral("/Desktop");
    const QString documents = home.home() + QStringLiteral("/Documents");
    // The order counts: the last case leaves a Desktop folder behind, and the check after the loop
    // expects the proposal in it.
    const struct {
        const char *why;
        bool desktop, documents;
        QString folder;   // empty: none
    } cases[] = {
        {"neither", false, false, QString()},
        {"documents only", false, true, documents},
        {"both", true, true, desktop},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts without both folders. The removal is recursive because an earlier case
        // may have left its workbook there.
        QDir(desktop).removeRecursively();
        QDir(documents).removeRecursively();
        if (c.desktop)
            QDir().mkpath(desktop);
        if (c.documents)
            QDir().mkpath(documents);
        // The folder ends in a slash only when there is one; none at all stays an empty string and
        // does not become the root.
        EXPECT_EQ(KLExportDesktopFolder(), c.folder.isEmpty() ? QString() : c.folder + u'/');
        notifier->fileQueries.clear();
        notifier->startPaths.clear();
        TKLExportOptions options;
        TKLExportRows rows;
        timeList(options, rows);
        // timeList() points the options at the test's own folder, so the path of a new object is
        // put back here.
        options.exportpath = TKLExportOptions().exportpath;   // the default
        QString fileName;
        const bool written = ExportRowsWithOptions(nullptr, QStringLiteral("times"), options, fileName, false, rows);
        if (c.folder.isEmpty()) {
            // asked, and the cancel writes nothing
            EXPECT_FALSE(written);
            EXPECT_EQ(notifier->fileQueries.size(), 1);
            // Without any folder the proposal is the bare file name.
            EXPECT_EQ(notifier->startPaths, QStringList{QStringLiteral("Zeiten.xlsx")});
        } else {
            EXPECT_TRUE(written);
            EXPECT_TRUE(notifier->fileQueries.isEmpty());
            EXPECT_EQ(fileName, c.folder + QStringLiteral("/Zeiten.xlsx"));
            EXPECT_TRUE(QFileInfo::exists(fileName));
        }
    }
    // a stored folder that is gone: asked, the proposal in the existing folder
    notifier->fileQueries.clear();
    notifier->startPaths.clear();
    TKLExportOptions options;
    TKLExportRows rows;
    timeList(options, rows);
    // This folder is never created, so the stored path leads nowhere.
    options.exportpath = home.home() + QStringLiteral("/Schreibtisch/");
    notifier->fileNames << path(QStringLiteral("Zeiten März.xlsx"));
    QString fileName;
    ASSERT_TRUE(ExportRowsWithOptions(nullptr, QStringLiteral("times"), options, fileName, false, rows));
    EXPECT_EQ(notifier->fileQueries.size(), 1);
    // The file name of the options is kept and only the missing folder is replaced, here by the
    // desktop.
    EXPECT_EQ(notifier->startPaths, QStringList{desktop + QStringLiteral("/Zeiten.xlsx")});
    EXPECT_EQ(fileName, path(QStringLiteral("Zeiten März.xlsx")));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// The rows have neither total nor quantity. Unlike the unknown column in timeList(), which is
// simply dropped, total leads the export to look for quantity, and the error names that field and
// not the column.
TEST_F(ExportTest, AFieldTheRowsLackNamesItselfAndTheOldFileStays)
{
    TKLExportOptions options;
    options.exportpath = dir.path();
    options.exportfilename = QStringLiteral("Positionen");
    options.exportobject = kleoProjectitems;
    options.AddColumn(QStringLiteral("total"), QStringLiteral("Summe"), true, true, 0, klftCurrency);
    writeBytes(path(QStringLiteral("Positionen.xlsx")), kOldBytes);
    TKLExportRows rows;
    rows.AddField(QStringLiteral("price_accountable"), QMetaType::Double);
    rows.AddRow({200.0});
    QString fileName;
    try {
        ExportRowsWithOptions(nullptr, QStringLiteral("projectitems"), options, fileName, false, rows);
        // Reached only if the export did not throw. ADD_FAILURE() records the failure and lets the
        // checks of the old file below still run.
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"quantity\""))) << e.message().toStdString();
    }
    EXPECT_EQ(fileBytes(path(QStringLiteral("Positionen.xlsx"))), kOldBytes);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Positionen.xlsx")});
}

TEST_F(ExportTest, SheetNameAndTitleAreMadeValid)
{
    TKLExportOptions options;
    TKLExportRows rows;
    timeList(options, rows);
    // With 300 extra characters the title is longer than the whole header may be, which forces the
    // cut.
    options.exporttitle = QStringLiteral("Zeiten & Kosten ") + QString(300, u'x');
    QString fileName;
    ASSERT_TRUE(ExportRowsWithOptions(nullptr, QStringLiteral("'Zeiten [2024]: a/b\\c*d?e und noch viel mehr Text"),
                                      options, fileName, true, rows));
    const QJsonObject book = readXlsx(fileName);
    const QString sheet = book.value("sheets").toArray().first().toString();
    EXPECT_EQ(sheet, QStringLiteral("Zeiten _2024__ a_b_c_d_e und no"));
    const QString header = book.value("header").toString();
    // The cut falls on the title and not on the codes around it: 2 characters in front and 6
    // behind leave 247, which are 17 for the text with its doubled & and 230 times x.
    EXPECT_EQ(header.size(), 255);
    // A single & starts a code in a page header, so one in the title has to be doubled to be
    // printed.
    EXPECT_TRUE(header.startsWith(QStringLiteral("&FZeiten && Kosten xxx")));
    EXPECT_TRUE(header.endsWith(QStringLiteral("x &D &U")));
}

TEST(ExportExcelVersions, NoExcelIsInstalledHereAndTheExportWritesForTheNewestFormat)
{
    // The string starts filled to show that the call empties it when it finds nothing.
    QString versions = QStringLiteral("alt");
    GetInstalledExcelVersions(versions);
    EXPECT_EQ(versions, QString());
    EXPECT_EQ(GetExcelVersionCode(), 6);
}

TEST(ExportExcelVersions, RegisteredVersionsListTheirYearAndBitness)
{
    auto store = std::make_shared<MemoryRegistryStore>();
    SetRegistryStore(store);
    // Only version 16.0 gets a bitness entry, so in the cases below just Excel 2016 carries the
    // suffix (32bit).
    store->writeValue(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Microsoft\\Office\\16.0\\Outlook"),
                      QStringLiteral("Bitness"), TRegValue::fromString(QStringLiteral("x86")));
    struct Case {
        QList<int> registered;
        QString expected;
    };
    // Versions with a known year are listed by it and joined by CR LF; 17 has none here and
    // appears with its plain number.
    const Case cases[] = {
        {{16}, QStringLiteral("Excel 2016 (32bit)")},
        {{15, 16}, QStringLiteral("Excel 2013\r\nExcel 2016 (32bit)")},
        {{17}, QStringLiteral("Excel 17")},
        {{}, QString()},
    };
    for (const Case &c : cases) {
        QString versions;
        // The callback answers whether a program id is registered, so the cases do not depend on
        // what is installed.
        GetInstalledExcelVersionsWith(
            [&c](const QString &progId) {
                for (int v : c.registered)
                    if (progId == QStringLiteral("Excel.Application.%1").arg(v))
                        return true;
                return false;
            },
            versions);
        EXPECT_EQ(versions, c.expected);
    }
    // Takes the memory store out again so that later tests do not see its entry. The checks above
    // are EXPECTs, which do not leave the function early, so this line is reached even when one of
    // them fails.
    SetRegistryStore(nullptr);
}

} // namespace

namespace {

// The workbook's folder is missing: the user is asked for the file (a
// cancel writes nothing); a CSV file named in a missing folder raises a clear
// error naming it.
TEST_F(ExportTest, AMissingFolderAsksForTheWorkbookAndACsvFileThereRaisesAClearError)
{
    TKLExportOptions options;
    TKLExportRows rows;
    timeList(options, rows);
    options.exportpath = path(QStringLiteral("fehlt"));
    QString fileName;
    // This call is silent and still asks for the file: silence holds back messages, not the
    // question. No answer is queued, so it ends as a cancel.
    EXPECT_FALSE(ExportRowsWithOptions(nullptr, QStringLiteral("times"), options, fileName, true, rows));
    EXPECT_EQ(notifier->fileQueries.size(), 1);
    fileName = path(QStringLiteral("fehlt/Zeiten.csv"));
    rows.First();
    try {
        ExportRowsToCSV(nullptr, rows, QString(), fileName, QStringLiteral(";"), true, false, true);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        // The error has to contain the full path, not just the file name.
        EXPECT_TRUE(e.message().contains(fileName)) << e.message().toStdString();
    }
    // Neither export created the missing folder on its way.
    EXPECT_TRUE(folderEntries().isEmpty());
}

} // namespace
