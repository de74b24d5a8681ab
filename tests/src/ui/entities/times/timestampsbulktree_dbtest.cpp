// The bulk changes run on the time-entry tree (the database of
// timestamps_bulktestdb.h): a moved entry's row stands under its new
// project's group, a deleted one's row is gone and the next row focused, the
// clipboard text leaves the columns the tree hides out, and the Excel export
// writes the listed rows.

#include "../timerules/timestamps_bulktestdb.h"

#include "timestampsbulktree.h"
#include "timestampstree.h"

#include "kl_exportoptions.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace kl::test {
namespace {

// The tree is a member and thus built before SetUp runs; its rows are read only when a test calls
// readTree().
class TimestampsBulkTreeDb : public TimestampsBulkDbTest {
protected:
    // The entries of March (Anna's 5, 2 and 1 and Bernd's 6), grouped by project.
    void readTree()
    {
        tree.Initialize(0);   // the stored view first, then the grouping of the test
        tree.Filter().GroupBy = klgbtsProject;
        // Without a level for users, a row's direct parent is its project group, which groupOf()
        // relies on.
        tree.Filter().GroupByUser = false;
        tree.Read();
    }
    // The list must not be empty: its first key also gets the focus.
    void select(const QStringList &keys)
    {
        tree.ClearSelection();
        for (const QString &k : keys)
            tree.SetSelected(tree.FindByNr(k), true);
        tree.SetFocusedNode(tree.FindByNr(keys.first()));
    }
    // The project group the entry's row stands under.
    QString groupOf(const QString &key)
    {
        PVirtualNode node = tree.FindByNr(key);
        // A row that is missing and a row without a group both give an empty string, which matches
        // no project.
        if (!node || !tree.NodeParent(node))
            return QString();
        return tree.Rec(tree.NodeParent(node))->project_nr.toUpper();
    }

    TqvKLTreeTimestamps tree;
};

TEST_F(TimestampsBulkTreeDb, AMovedEntrysRowStandsUnderItsNewProject)
{
    readTree();
    ASSERT_EQ(groupOf(entry(5)), kAlpha);
    select({entry(5)});
    ASSERT_TRUE(KLTimestampsMoveSelectedToProject(tree, kBeta, QString(), prmAllUsers));
    EXPECT_EQ(groupOf(entry(5)), kBeta);
    EXPECT_EQ(groupOf(entry(1)), kAlpha);
    EXPECT_EQ(tree.SelectedTimes_Nr().toUpper(), entry(5));
    // Beta starts with 1000 minutes and gains the 45 of the moved entry, so the totals follow the
    // move along with the rows.
    EXPECT_EQ(minutesOfProject(kBeta), 1000 + 45);
}

TEST_F(TimestampsBulkTreeDb, ADeletedEntrysRowIsGoneAndTheNextRowFocused)
{
    readTree();
    select({entry(5)});
    ASSERT_TRUE(KLTimestampsDeleteSelected(tree, false));
    EXPECT_EQ(tree.FindByNr(entry(5)), nullptr);
    // This counts entries and not group rows: four were listed and one was deleted.
    EXPECT_EQ(tree.List().nodes.rowCount(), 3);
    // Both checks are needed: an empty key would also differ from the deleted one.
    EXPECT_FALSE(tree.SelectedTimes_Nr().isEmpty());
    EXPECT_NE(tree.SelectedTimes_Nr().toUpper(), entry(5));
}

TEST_F(TimestampsBulkTreeDb, TheClipboardTextOfTwoRowsLeavesTheHiddenProjectColumnOut)
{
    readTree();
    select({entry(5), entry(1)});
    // The count is checked with EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    const auto shownLines = [&] {
        int count = 0;
        const QStringList lines = KLTimestampsClipboardTextOf(tree, &count).split(u'\n');
        EXPECT_EQ(count, 2);
        return lines;
    };
    QStringList lines = shownLines();
    // A heading, one line for each of the two entries and the sum; the lines are indexed below, so
    // a wrong number has to stop the test.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Zeiten"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Alpha"))) << lines[1].toStdString();
    // in the tree's order: entry 5 of 05.03. before entry 1 of 14.03.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("50% fertig"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("Anruf bei O'Neil"))) << lines[2].toStdString();
    // 45 minutes of entry 5 and 7 of entry 1 make 52.
    EXPECT_EQ(lines[3], QStringLiteral("Summe: 0:52h"));
    // Hiding the column is enough: the text is built anew at the next call, without reading the
    // tree again.
    tree.SetColumnVisible(kltciProjectname, false);
    lines = shownLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_FALSE(lines[1].contains(QStringLiteral("Alpha"))) << lines[1].toStdString();
    EXPECT_FALSE(lines[2].contains(QStringLiteral("Alpha"))) << lines[2].toStdString();
}

TEST_F(TimestampsBulkTreeDb, CtrlCPutsTheLinesOfTheSelectedEntriesOnTheClipboardOnceTheHookIsInstalled)
{
    // The hook is shared by the whole program, so its former value is kept and put back before the
    // checks.
    const TKLTimestampsCopyToClipboardHook saved = KLTimestampsCopyToClipboardHook().get();
    KLInstallTimestampsClipboardHook();
    readTree();
    select({entry(5), entry(1)});
    // A known text, so that lines left over from an earlier copy cannot pass for the result.
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    // Press and release are both sent, so it does not matter which of the two the tree acts on.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&tree, &press);
    QApplication::sendEvent(&tree, &release);
    KLTimestampsCopyToClipboardHook().set(saved);
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Zeiten\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Summe: 0:52h"))) << text.toStdString();
}

TEST_F(TimestampsBulkTreeDb, TheExcelExportWritesTheListedRowsAndNothingBeforeARead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Takes the place of the options dialog: it points the export at the temporary folder and
    // answers that it should go on.
    const auto opener = [&](TKLExportOptions &options) {
        options.exportpath = dir.path() + u'/';
        return true;
    };
    QString filename;
    // The same call succeeds after readTree(), so it is the missing read that makes it fail here.
    EXPECT_FALSE(KLTimestampsExportTreeToFile(tree, exExcel, filename, false, true, opener));
    readTree();
    ASSERT_TRUE(KLTimestampsExportTreeToFile(tree, exExcel, filename, false, true, opener));
    // The name went in empty, so the export itself must have filled in the path of the file it
    // wrote.
    EXPECT_TRUE(QFileInfo::exists(filename)) << filename.toStdString();
    // Nothing is selected, and still all four listed entries are in the dataset.
    EXPECT_EQ(KLTimestampsDatasetOf(tree)->RecordCount(), 4);
}

TEST_F(TimestampsBulkTreeDb, CsvAndXmlExportsWriteTheSelectedEntries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    readTree();
    select({entry(5), entry(1)});
    // Here the caller gives the file name, and no function for the options is passed.
    QString csv = dir.filePath(QStringLiteral("zeiten.csv"));
    ASSERT_TRUE(KLTimestampsExportTreeToFile(tree, exCSV, csv, false, true));
    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    const QString csvText = QString::fromUtf8(csvFile.readAll());
    EXPECT_TRUE(csvText.contains(QStringLiteral("50% fertig"))) << csvText.toStdString();
    EXPECT_TRUE(csvText.contains(QStringLiteral("Anruf bei O'Neil")));
    EXPECT_FALSE(csvText.contains(QStringLiteral("abcXYZdef")));   // entry 2 is not selected
    EXPECT_TRUE(csvText.contains(u';'));

    QString xml = dir.filePath(QStringLiteral("zeiten.xml"));
    ASSERT_TRUE(KLTimestampsExportTreeToFile(tree, exXML, xml, false, true));
    QFile xmlFile(xml);
    ASSERT_TRUE(xmlFile.open(QIODevice::ReadOnly));
    const QString xmlText = QString::fromUtf8(xmlFile.readAll());
    EXPECT_TRUE(xmlText.contains(QStringLiteral("50% fertig"))) << xmlText.left(2000).toStdString();
    EXPECT_FALSE(xmlText.contains(QStringLiteral("abcXYZdef")));
    // A successful export tells the user nothing, so a message here would point to a problem the
    // return values did not show.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

} // namespace
} // namespace kl::test
