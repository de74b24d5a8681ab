// The stamp-pair list's print data set and Excel export on E's Monday
// (08:00-12:00, pause 12:00-12:30, 12:30-16:30), read back with openpyxl:
// the rows (the selected ones when two or more are selected), the columns,
// the "Dauer" sum without the pause, the single-user installation without
// employee column, and the cases that write nothing.
#include "wtpairlist.h"
#include "wtpairprint.h"

#include "wtstamps_fixture.h"

#include "../../trees/export/exporttestkit.h"
#include "kl_exportoptions.h"
#include "reportoptions.h"

#include <QTemporaryDir>

namespace kl::test {

// Gives each test a tree filtered to E's Monday and an options dialog that is answered in code.
// Tests steer the dialog through answer, count its calls in asked, and look into the temporary
// folder for what was written. The tree is not read here, so a test can still change filter or
// installation mode before it calls Read.
class WTPairExportDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        loadRights();
        tree = std::make_unique<TqvWTTreeWorktimestampPairs>();
        tree->MasterUser_Nr = kE;
        tree->FilterDateFrom = tree->FilterDateTill = wtAt(3, 9);
        // The options dialog answered: the target is the test's folder.
        tree->ExportOptionsOpener = [this](QWidget *, TKLExportOptions &options) {
            // Counted before the answer is returned, so a cancelled dialog counts as asked too.
            ++asked;
            options.exportpath = dir.path() + u'/';
            // Read at call time, which lets a test change the answer after SetUp.
            return answer;
        };
    }
    void TearDown() override
    {
        // The tree goes before the base fixture tears down what it was reading from.
        tree.reset();
        // The single-user switch outlives the fixture object, so it is cleared here even when a
        // test stopped early; later tests would otherwise lose the employee column.
        KLSetSingleUser(false);
        WTStampsDb::TearDown();
    }

    // Collects the pair rows in tree order and leaves out group rows and nodes without a record.
    // The nodes still belong to the tree, so the list is taken after a Read and not kept across
    // the next one.
    std::vector<PVirtualNode> pairNodes() const
    {
        std::vector<PVirtualNode> out;
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (const TWorktimestampPairRec *r = TqvWTTreeWorktimestampPairs::Rec(n); r && r->Nodetype == ntwtspWorktimestamp)
                out.push_back(n);
        return out;
    }
    // Folders and hidden entries are listed as well, so that a leftover temporary file or a
    // directory in the target's place shows up.
    QStringList folder() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    std::unique_ptr<TqvWTTreeWorktimestampPairs> tree;
    int asked = 0;
    bool answer = true;
};

TEST_F(WTPairExportDb, PrintDataSetHoldsThePairsInTreeOrderOrTheSelectionOfTwoOrMore)
{
    ASSERT_TRUE(tree->Read());
    const std::vector<PVirtualNode> nodes = pairNodes();
    ASSERT_EQ(nodes.size(), 3u);
    struct Case {
        // Positions in the node list: 0 is the morning, 1 the pause and 2 the afternoon.
        std::vector<int> selected;
        std::vector<double> durationnopause, duration;
    };
    // The pause lasts half an hour: duration shows 0.5 for it and durationnopause 0, while the two
    // work pairs show 4 in both.
    const Case cases[] = {
        {{}, {4, 0, 4}, {4, 0.5, 4}},
        {{0}, {4, 0, 4}, {4, 0.5, 4}},   // one selected: all rows
        {{0, 1}, {4, 0}, {4, 0.5}},
        {{1, 2}, {0, 4}, {0.5, 4}},
    };
    for (const Case &c : cases) {
        // The same tree serves all cases, so the previous selection has to go first.
        tree->ClearSelection();
        for (int i : c.selected)
            tree->SetSelected(nodes[size_t(i)], true);
        const std::unique_ptr<TKLExportRows> set = tree->CreatePrintDataSet();
        // Fatal on a mismatch, because the loop below addresses rows by the expected count.
        ASSERT_EQ(set->RecordCount(), int(c.duration.size())) << c.selected.size();
        const int nopause = set->FindField(QStringLiteral("durationnopause"));
        const int duration = set->FindField(QStringLiteral("duration"));
        for (size_t r = 0; r < c.duration.size(); ++r) {
            EXPECT_DOUBLE_EQ(set->At(int(r), nopause).toDouble(), c.durationnopause[r]) << r;
            EXPECT_DOUBLE_EQ(set->At(int(r), duration).toDouble(), c.duration[r]) << r;
        }
    }
}

TEST_F(WTPairExportDb, ExportWritesTheColumnsAndADauerSumWithoutThePause)
{
    ASSERT_TRUE(tree->Read());
    QString filename;
    ASSERT_TRUE(tree->ExportToFile(exExcel, filename, false));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(filename, QDir(dir.path()).filePath(QStringLiteral("Arbeitszeitstempel.xlsx")));
    EXPECT_TRUE(notifier->messages.isEmpty());

    const QJsonObject book = readXlsx(filename);
    const QStringList captions{"Datum", "Von", "Bis", "Kommentar", "Dauer", "Art", "Nachtrag", "Arbeitsplatz",
                               "Mitarbeiter"};
    ASSERT_EQ(book.value("max_column").toInt(), captions.size());
    // Column letters count from zero: index 0 gives A1 and index 8 gives I1.
    for (int c = 0; c < captions.size(); ++c)
        EXPECT_EQ(cell(book, (ExcelColumnLetters(c) + u'1').toLatin1().constData()).value("value").toString(),
                  captions[c]);
    EXPECT_EQ(book.value("max_row").toInt(), 5);   // header, three pairs, footer
    // The cell holds a day number with the time as its fraction. The tolerance of 1e-9 days is
    // less than a tenth of a millisecond.
    EXPECT_NEAR(cell(book, "B2").value("value").toDouble(), 46090 + 8.0 / 24, 1e-9);   // 09.03.2026 08:00
    EXPECT_EQ(cell(book, "F3").value("value").toString(), QStringLiteral("Pause"));
    EXPECT_DOUBLE_EQ(cell(book, "E3").value("value").toDouble(), 0.5);   // the pause keeps its hours
    EXPECT_EQ(cell(book, "I2").value("value").toString(), QStringLiteral("Erika Muster"));
    // Column F holds the kind and column E the hours, so the footer adds E2 and E4 and passes over
    // E3: 4 + 4 = 8, where a plain sum would give 8.5.
    EXPECT_EQ(cell(book, "E5").value("value").toString(), QStringLiteral("=SUMIF(F2:F4,\"<>Pause\",E2:E4)"));
    // The result is stored beside the formula, for readers that do not calculate.
    EXPECT_DOUBLE_EQ(cell(book, "E5").value("cached").toDouble(), 8);
}

TEST_F(WTPairExportDb, SingleUserInstallationExportsNoEmployeeColumn)
{
    // Set after the tree was built but before it reads, so the column must not be fixed by the
    // constructor.
    KLSetSingleUser(true);
    ASSERT_TRUE(tree->Read());
    QString filename;
    ASSERT_TRUE(tree->ExportToFile(exExcel, filename, false));
    const QJsonObject book = readXlsx(filename);
    // One column fewer than the nine of the full export. The employee column was the last one, so
    // the others keep their letters.
    EXPECT_EQ(book.value("max_column").toInt(), 8);
    EXPECT_EQ(cell(book, "H1").value("value").toString(), QStringLiteral("Arbeitsplatz"));
}

// Every way that ends without a file: an empty list (no dialog, no message),
// a cancelled options dialog, the modes other than Excel.
TEST_F(WTPairExportDb, NothingIsWrittenWithoutPairsOnCancelOrInOtherModes)
{
    struct Case {
        const char *name;
        bool empty;
        bool answer;
        TKLExportmode mode;
        int asked;
    };
    // The empty list would get a yes from the dialog, yet expects no question: the check for pairs
    // comes before the dialog. The other modes end before it as well.
    const Case cases[] = {
        {"empty list", true, true, exExcel, 0}, {"cancelled", false, false, exExcel, 1},
        {"CSV", false, true, exCSV, 0},         {"XML", false, true, exXML, 0},
        {"clipboard", false, true, exClipboard, 0},
    };
    for (const Case &c : cases) {
        tree->FilterDateFrom = tree->FilterDateTill = c.empty ? wtAt(3, 2) : wtAt(3, 9);
        tree->Read();
        // Confirms that the chosen day really is empty or filled, so that a refused export has the
        // intended cause.
        ASSERT_EQ(pairNodes().empty(), c.empty) << c.name;
        asked = 0;
        answer = c.answer;
        int reportOptions = 0;
        // Set again on each turn because it captures that turn's counter. It answers yes, so an
        // empty list has to stop the print before this point.
        tree->ReportOptionsOpener = [&](QWidget *, const QString &, TKLReportOptions &) { return ++reportOptions, true; };
        QString filename;
        EXPECT_FALSE(tree->ExportToFile(c.mode, filename, false)) << c.name;
        if (c.empty) {
            EXPECT_FALSE(tree->Print(QString(), true)) << c.name;
            EXPECT_EQ(reportOptions, 0) << c.name;
        }
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_TRUE(folder().isEmpty()) << c.name;
        EXPECT_TRUE(notifier->messages.isEmpty()) << c.name;
    }
}

TEST_F(WTPairExportDb, ALockedTargetIsReportedAndLeavesNoFile)
{
    ASSERT_TRUE(tree->Read());
    // A directory with the target's name makes the path impossible to open as a file, which stands
    // in for a locked workbook without needing a second process.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Arbeitszeitstempel.xlsx")));
    QString filename;
    EXPECT_FALSE(tree->ExportToFile(exExcel, filename, false));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datei gesperrt"));
    // The directory is the sole entry, so no partly written file stayed beside it, and the next
    // check shows that it was not replaced.
    EXPECT_EQ(folder(), QStringList{QStringLiteral("Arbeitszeitstempel.xlsx")});
    EXPECT_TRUE(QFileInfo(QDir(dir.path()).filePath(QStringLiteral("Arbeitszeitstempel.xlsx"))).isDir());
}

} // namespace kl::test
