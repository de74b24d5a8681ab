// The day-totals list's Excel export read back with openpyxl: E's five
// days of one week (the selected ones when two or more are selected), the sixteen
// columns, a footer sum under every column marked for one (the text columns
// come to 0), and nothing written in another mode or from a list never read.
#include "wttotals_fixture.h"

#include "../../trees/export/exporttestkit.h"
#include "kl_exportoptions.h"

#include <QTemporaryDir>

namespace kl::test {

// Fixture with five stored days for E and a date-range filter set to that week. The list is
// deliberately left unread, because one test needs an unread list; the others call Read()
// themselves.
class WTTotalsExportDb : public WTTotalsListDb {
protected:
    void SetUp() override
    {
        WTTotalsListDb::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        grantTotals();
        // Monday gets 7.5 and the other four days 8 each, 39.5 in total.
        for (int day : {2, 3, 4, 5, 6})
            storeTotal(2026, 3, day, [day](WTTotalValues &s) { s.actual = day == 2 ? 7.5 : 8; });
        // Stands in for the options dialog: it directs the export into the temporary folder and
        // answers true, as if the user had accepted.
        tree().ExportOptionsOpener = [this](QWidget *, TKLExportOptions &options) {
            options.exportpath = dir.path() + u'/';
            return true;
        };
        // Mon 02.03. to Fri 06.03.2026
        tree().SetViewMode(wtvmAll);
        tree().FilterDateFrom = wttAt(2026, 3, 2);
        tree().FilterDateTill = wttAt(2026, 3, 6);
    }
    QStringList folder() const
    {
        // Hidden files and subfolders are listed too, so a leftover working file would also count
        // as something written.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

TEST_F(WTTotalsExportDb, ExportsTheDaysOrTheSelectionWithSumsUnderTheMarkedColumns)
{
    ASSERT_TRUE(tree().Read());
    const std::vector<TWorktimetotalRec *> rows = days(tree());
    ASSERT_EQ(rows.size(), 5u);
    const QStringList captions{"Datum",  "Beginn", "Ende",        "Pause",     "Ist-Zeit", "Soll-Zeit",
                               "Tag +/-", "Zuschlag", "Kurzarbeit", "Urlaub",  "Krank",    "Abwesenheit",
                               "Kommentar", "Mitarbeiter", "Hinweise", "Arbeitszeitmodell"};
    // Each letter stands for one column. A substring test is enough because the sixteen columns
    // end at P, before any two-letter name.
    const QString summed = QStringLiteral("DEFGHIJKLOP");   // the columns with a footer sum
    struct Case {
        std::vector<size_t> selected;
        int datarows;
    };
    // A single selected row still exports all five days; only from two rows on does the selection
    // limit the export.
    for (const Case &c : {Case{{}, 5}, Case{{1}, 5}, Case{{0, 3}, 2}}) {
        // Without this, row 1 of the second case would stay selected and the third would export
        // three rows instead of two.
        tree().ClearSelection();
        for (size_t i : c.selected)
            tree().SetSelected(rows[i]->node, true);
        QString filename;
        ASSERT_TRUE(tree().ExportToFile(exExcel, filename, false)) << c.datarows;
        EXPECT_EQ(QFileInfo(filename).fileName(), QStringLiteral("Tagesummen.xlsx"));
        const QJsonObject book = readXlsx(filename);
        ASSERT_EQ(book.value("max_column").toInt(), captions.size());
        for (int col = 0; col < captions.size(); ++col)
            EXPECT_EQ(cell(book, (ExcelColumnLetters(col) + u'1').toLatin1().constData()).value("value").toString(),
                      captions[col]);
        // Row 1 holds the captions and the data starts in row 2, so five days put the footer in
        // row 7 and two days in row 4. The sums then read D2:D6 and D2:D3.
        const int footer = c.datarows + 2;
        EXPECT_EQ(book.value("max_row").toInt(), footer);
        for (int col = 0; col < captions.size(); ++col) {
            const QString letters = ExcelColumnLetters(col);
            const QJsonObject sum = cell(book, (letters + QString::number(footer)).toLatin1().constData());
            if (summed.contains(letters))
                EXPECT_EQ(sum.value("value").toString(), QStringLiteral("=SUM(%1%2:%1%3)").arg(letters).arg(2).arg(footer - 1));
            else
                EXPECT_TRUE(sum.value("value").isNull()) << letters.toStdString();
        }
        // The text columns' sums come to 0; "Ist-Zeit" sums the exported days.
        for (const char *text : {"L", "O", "P"})
            EXPECT_EQ(cell(book, (QString::fromLatin1(text) + QString::number(footer)).toLatin1().constData())
                          .value("cached").toDouble(-1), 0.0) << text;
        // Added up from the exported cells rather than from the stored values, so the check does
        // not depend on the unit the export writes.
        double actual = 0;
        for (int r = 2; r < footer; ++r)
            actual += cell(book, ("E" + QString::number(r)).toLatin1().constData()).value("value").toDouble();
        // Missing cells read as 0, so without this an empty column would match an empty sum.
        EXPECT_GT(actual, 0);
        EXPECT_DOUBLE_EQ(cell(book, ("E" + QString::number(footer)).toLatin1().constData()).value("cached").toDouble(),
                         actual);
    }
    EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
}

TEST_F(WTTotalsExportDb, NothingIsWrittenInAnotherModeOrFromAListNeverRead)
{
    QString filename;
    EXPECT_FALSE(tree().ExportToFile(exExcel, filename, false));   // never read
    // Once the list is read, only the mode is left as a reason to refuse.
    ASSERT_TRUE(tree().Read());
    for (TKLExportmode mode : {exCSV, exXML, exClipboard})
        EXPECT_FALSE(tree().ExportToFile(mode, filename, false)) << int(mode);
    EXPECT_TRUE(folder().isEmpty());
    // The refusals are silent as well.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace kl::test
