// The time-entry tree and its list window on every test server (the database
// of timestamps_testdb.h): the list of an invoice, its header and period, its
// print rows, and the reread of one entry.

#include "../timerules/timestamps_testdb.h"

#include "kl_pickdate.h"
#include "kl_reportdata.h"
#include "kl_wizardheader.h"
#include "timestampslist.h"
#include "timestampstree.h"

namespace kl::test {
namespace {

using TimestampsTreeDb = TimestampsDbTest;

// The comments of the rows of a list report, in their order.
QStringList printedComments(const TKLTreeListReport &list)
{
    // The data field is derived from the column's name: the prefix memCol is cut off and a c put
    // in front, so a column memCol3 would read field c3.
    QString field;
    for (const TKLTreeReportColumn &c : list.columns)
        if (c.caption == QStringLiteral("Kommentar"))
            field = c.name.mid(QStringLiteral("memCol").size()).prepend(u'c');
    QStringList comments;
    // Without a comment column or without rows the result is empty, and the caller's count check
    // fails instead of a null pointer being followed.
    if (field.isEmpty() || !list.rows)
        return comments;
    for (list.rows->First(); !list.rows->Eof(); list.rows->Next()) {
        TVariant value;
        list.rows->Value(field, value);
        comments << value.toString();
    }
    return comments;
}

TEST_F(TimestampsTreeDb, TheListOfAnInvoiceShowsAllDatesAndPrintsOnlyItsEntries)
{
    TfrmTimestamps window(nullptr);
    // Prepare sets the filter from the invoice key, and only ReadList fetches rows. The period has
    // to be all dates, as an invoice may hold entries from any month.
    window.Prepare(kInvoice, QString(), QString(), QString(), false, 0, 0, klfstsAll, klfbaAll);
    EXPECT_EQ(window.dialogheader->Text(),
              QStringList{QStringLiteral("Hier sehen Sie alle in der Rechnung enthaltenen Zeitstempel.")});
    EXPECT_EQ(window.vtvTimes->Filter().FilterDate, klfdDateAll);
    EXPECT_EQ(window.vtvTimes->Filter().FilterInvoice_Nr, kInvoice);
    window.ReadList();
    EXPECT_EQ(window.vtvTimes->List().nodes.rowCount(), 2);
    TKLTreeListReport printed;
    // Catches the finished report instead of opening it. It must be in place before the click on
    // btnOk, which starts the print.
    window.vtvTimes->ReportOpener = [&printed](QWidget *, const TKLTreeListReport &list) {
        printed = list;
        return true;
    };
    window.btnOk->click();
    const QStringList comments = printedComments(printed);
    EXPECT_EQ(comments.size(), 2) << comments.join(u'|').toStdString();
    EXPECT_TRUE(comments.contains(QStringLiteral("Anruf bei O'Neil")));
    EXPECT_TRUE(comments.contains(QStringLiteral("abcXYZdef")));
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

TEST_F(TimestampsTreeDb, RereadingAnEntryThatLeftTheFilterRemovesItsRowAndFocusesTheNext)
{
    TqvKLTreeTimestamps tree;
    tree.Read();
    // Anna's entries of March: 5, 2 and 1 by start
    ASSERT_EQ(tree.List().nodes.rowCount(), 3);
    tree.SetSelectedTimes_Nr(entry(2));
    ASSERT_EQ(tree.SelectedTimes_Nr().toUpper(), entry(2));
    // Moves the entry to 10 January, outside the list's period of March, while the tree still
    // shows the old row.
    exec(QStringLiteral("update times set fromtime = ?, tilltime = ?, itemdate = ? where times_nr = ?"),
         {localAt(2024, 1, 10, 9, 0), localAt(2024, 1, 10, 9, 30), localAt(2024, 1, 10), entry(2)});
    tree.AddTimeStamp(entry(2), false, false, false);
    EXPECT_EQ(tree.List().nodes.rowCount(), 2);
    EXPECT_EQ(tree.FindByNr(entry(2)), nullptr);
    // In the order 5, 2, 1 the row after the removed one is entry 1, so that one takes the focus.
    EXPECT_EQ(tree.SelectedTimes_Nr().toUpper(), entry(1));
    // the footer holds the two rows left
    const int footer = tree.List().nodes.footer();
    ASSERT_GE(footer, 0);
    // The two remaining entries need 7 and 45 minutes, so the footer must have been recalculated
    // to 52 without a new read of the list.
    EXPECT_EQ(tree.List().nodes[footer].MinutesNeeded, 7 + 45);
}

TEST_F(TimestampsTreeDb, RereadingAChangedEntryUpdatesItsRowInPlace)
{
    TqvKLTreeTimestamps tree;
    tree.Read();
    exec(QStringLiteral("update times set comment = 'neu' where times_nr = ?"), {entry(5)});
    PVirtualNode node = tree.AddTimeStamp(entry(5), false, false, true);
    ASSERT_NE(node, nullptr);
    // The new comment comes from AddTimeStamp alone, since the list is not read again, and the
    // focus stays on the entry.
    EXPECT_EQ(tree.NodeText(node, kltciComment), QStringLiteral("neu"));
    EXPECT_EQ(tree.SelectedTimes_Nr().toUpper(), entry(5));
}

} // namespace
} // namespace kl::test
