// The in-place correction in the stamp-pair list itself on each server: which
// cells open, a refused text as the input message with nothing written, a text
// that is no time reopening the editor, an accepted come time written and the
// list read again, and an approved month that opens no cell.
#include "wtpairlist.h"
#include "wtstamps_dialogfixture.h"

#include <QApplication>
#include <QKeyEvent>

using namespace kl;
using namespace kl::test;

namespace {

// Helpers for tests that build the tree themselves and edit it through its model, the way a cell
// editor hands in its text. Cells are addressed by the pair's start time and a column, not by a
// stored index, since an accepted change reads the list again and replaces its rows.
class WTPairListEditDb : public WTStampsRightsDb {
protected:
    void readMonday(TqvWTTreeWorktimestampPairs &tree)
    {
        tree.MasterUser_Nr = kE;
        // Grouping by day puts a group row above the pairs, which the cell search has to step
        // over.
        tree.SetGroupBy(wtgbwtspDay);
        tree.FilterDateFrom = wtAt(3, 9);
        tree.FilterDateTill = wtAt(3, 9);
        // The tree is initialised and gets its columns before it reads.
        tree.Initialize();
        tree.CreateHeader();
        ASSERT_TRUE(tree.Read());
    }

    // Finds the pair that starts at exactly this time. Without one the index is invalid, which the
    // tests also use to show that a pair has moved away from its old time.
    static QModelIndex cellOf(TqvWTTreeWorktimestampPairs &tree, TDateTime from, int column)
    {
        for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n)) {
            const TWorktimestampPairRec *r = TqvWTTreeWorktimestampPairs::Rec(n);
            if (r && r->Nodetype == ntwtspWorktimestamp && r->fromtime == from)
                return tree.Model()->indexOf(n, column);
        }
        return {};
    }
    // Asks the model's flags, which the view consults before it opens an editor. A pair that is
    // not in the list counts as not editable.
    static bool editable(TqvWTTreeWorktimestampPairs &tree, TDateTime from, int column)
    {
        const QModelIndex i = cellOf(tree, from, column);
        return i.isValid() && tree.Model()->flags(i).testFlag(Qt::ItemIsEditable);
    }
};

TEST_F(WTPairListEditDb, CellsOpenByTheRulesAndRefusalsStayMessages)
{
    TqvWTTreeWorktimestampPairs tree;
    readMonday(tree);
    tree.show();
    // Start times of the three Monday pairs, which serve as their names in the cases below.
    const TDateTime morning = wtAt(3, 9, 8), pause = wtAt(3, 9, 12), afternoon = wtAt(3, 9, 12, 30);
    EXPECT_TRUE(editable(tree, morning, wtwtspFromTime));
    EXPECT_TRUE(editable(tree, morning, wtwtspTillTime));
    EXPECT_TRUE(editable(tree, morning, wtwtspComment));
    EXPECT_FALSE(editable(tree, morning, wtwtspDate));
    EXPECT_FALSE(editable(tree, morning, wtwtspDuration));
    EXPECT_FALSE(editable(tree, pause, wtwtspComment));
    EXPECT_TRUE(editable(tree, pause, wtwtspFromTime));

    struct Case {
        const char *what;
        TDateTime pair;
        int column;
        const char *text;
        QString message;
        bool reopens;
    };
    // Each text breaks one rule. The morning runs from 08:00 to 12:00, so a come of 12:01 and a go
    // of 07:59 turn it around, and an afternoon come of 11:00 reaches into it. The text that is no
    // time is the one that brings the editor back.
    const Case cases[] = {
        {"come after the go", morning, wtwtspFromTime, "12:01",
         QStringLiteral("Von-Zeit (12:01) darf nicht größer als Bis-Zeit (12:00) sein."), false},
        {"go before the come", morning, wtwtspTillTime, "07:59",
         QStringLiteral("Bis-Zeit (07:59:00) darf nicht kleiner als Von-Zeit (08:00:00) sein."), false},
        {"no time", morning, wtwtspFromTime, "abc", QStringLiteral("\"abc\" ist keine gültige Uhrzeit!"), true},
        {"overlap", afternoon, wtwtspFromTime, "11:00",
         QStringLiteral("Der Zeitstempel würde sich mit einer anderen Stempelung überschneiden."), false},
    };
    // Counts taken before the refusals, so that the comparison at the end does not depend on how
    // many rows the fixture stored.
    const int stamps = count(QStringLiteral("select count(*) from worktimestamps"));
    const int logs = count(QStringLiteral("select count(*) from worktimestampslog"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QModelIndex cell = cellOf(tree, c.pair, c.column);
        ASSERT_TRUE(cell.isValid());
        // The reopened editor is looked up at the current index, so the edited cell has to be
        // current first.
        tree.setCurrentIndex(cell);
        // The model returns true for a refused text as well; the refusal is seen in the input
        // message and in the unchanged cell.
        ASSERT_TRUE(tree.Model()->setData(cell, QString::fromUtf8(c.text), Qt::EditRole));
        EXPECT_EQ(tree.InputMessage(), c.message);
        // Gives a reopening that is queued in the event loop the chance to happen before the
        // editor is looked for.
        QApplication::processEvents();
        QWidget *editor = tree.indexWidget(tree.currentIndex());
        EXPECT_EQ(editor != nullptr, c.reopens);
        // The reopened editor is left without a change.
        if (editor) {
            // Escape closes the editor without committing, so the text is not submitted a second
            // time.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(editor, &escape);
        }
        QApplication::processEvents();
        // The cell keeps its value.
        EXPECT_EQ(cellOf(tree, c.pair, c.column).data().toString(), cell.data().toString());
    }
    // A refusal must leave no trace: neither a stamp nor a log entry, and the list does not count
    // as modified.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps")), stamps);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestampslog")), logs);
    EXPECT_FALSE(tree.IsModified());
}

TEST_F(WTPairListEditDb, AcceptedComeTimeIsWrittenAndTheListReadAgain)
{
    TqvWTTreeWorktimestampPairs tree;
    readMonday(tree);
    // The second argument tells a come, 0, from a go, 1. It is needed at 12:00, where the
    // morning's go and the start of the pause meet.
    const QString come = stampAt(wtAt(3, 9, 8), 0);
    const int changes = count(
        QStringLiteral("select count(*) from worktimestampslog where changemode = 1 and worktimestamp_nr = '%1'")
            .arg(come));
    const QModelIndex cell = cellOf(tree, wtAt(3, 9, 8), wtwtspFromTime);
    ASSERT_TRUE(cell.isValid());
    tree.Model()->setData(cell, QStringLiteral("07:45"), Qt::EditRole);
    EXPECT_TRUE(tree.InputMessage().isEmpty());
    EXPECT_TRUE(tree.IsModified());
    // The database and the re-read list are checked after pending events have run.
    QApplication::processEvents();
    // The same key is found at the new time, so the stamp was changed in place and not replaced by
    // another.
    EXPECT_EQ(stampAt(wtAt(3, 9, 7, 45), 0), come);
    EXPECT_EQ(count(QStringLiteral("select ismanualentry from worktimestamps where worktimestamp_nr = '%1'").arg(come)),
              1);
    EXPECT_EQ(count(QStringLiteral(
                        "select count(*) from worktimestampslog where changemode = 1 and worktimestamp_nr = '%1'")
                        .arg(come)),
              changes + 1);
    // The day's total follows the correction: 07:45 to 12:00 is 4.25 hours and the afternoon 4,
    // together 8.25, with the pause left out.
    EXPECT_DOUBLE_EQ(total(wtAt(3, 9)).actual, 8.25);
    // Read again: the pair now starts at 07:45.
    EXPECT_TRUE(cellOf(tree, wtAt(3, 9, 7, 45), wtwtspFromTime).isValid());
    EXPECT_FALSE(cellOf(tree, wtAt(3, 9, 8), wtwtspFromTime).isValid());

    // A comment goes to both stamps without its trailing line break.
    const QString go = stampAt(wtAt(3, 9, 12), 1);
    tree.Model()->setData(cellOf(tree, wtAt(3, 9, 7, 45), wtwtspComment), QStringLiteral("Arzt\r\n"), Qt::EditRole);
    QApplication::processEvents();
    // The comparison with the bare word fails if the line break was stored, and the count of 2
    // requires the comment on the come and the go alike.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where comment = 'Arzt' and worktimestamp_nr "
                                   "in ('%1', '%2')")
                        .arg(come, go)),
              2);
    EXPECT_EQ(cellOf(tree, wtAt(3, 9, 7, 45), wtwtspComment).data().toString(), QStringLiteral("Arzt"));
}

TEST_F(WTPairListEditDb, ApprovedMonthOpensNoCell)
{
    TqvWTTreeWorktimestampPairs tree;
    readMonday(tree);
    tree.show();
    // Goes through the view's own edit call instead of the flags, so it shows whether an editor
    // really appears.
    const auto opens = [&](TDateTime pair, int column) {
        const QModelIndex cell = cellOf(tree, pair, column);
        tree.setCurrentIndex(cell);
        tree.edit(cell);
        QWidget *editor = tree.indexWidget(cell);
        if (editor) {
            // An open editor is closed again, so that it cannot be taken for the result of a later
            // attempt.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(editor, &escape);
            QApplication::processEvents();
        }
        return editor != nullptr;
    };
    // Shows that the cell opens before the approval, so the refusals below are due to the
    // approval.
    EXPECT_TRUE(opens(wtAt(3, 9, 8), wtwtspFromTime));
    // The list is not read again by the test, so the approval has to be noticed for rows that were
    // loaded before it.
    approveDay(wtAt(3, 9));
    for (const TDateTime pair : {wtAt(3, 9, 8), wtAt(3, 9, 12), wtAt(3, 9, 12, 30)})
        for (int column = 0; column <= int(wtwtspStampDevice); ++column)
            EXPECT_FALSE(opens(pair, column)) << column;
}

} // namespace
