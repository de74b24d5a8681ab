// The face of the time-entry tree on every test server (the database of
// timestamps_testdb.h): the blinking picture of the running entry, what the
// tree leaves alone while it reads, the clipboard keys, the start/stop menu,
// the order by a column and the rows of wrapped comments.

#include "../timerules/timestamps_testdb.h"

#include "configuration.h"
#include "klrunningentry.h"
#include "timestampstree.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace kl::test {
namespace {

// Every case here shares process-wide state with the other tests of the program: the
// configuration, the running entry and three hooks. The fixture saves the blink setting and the
// hooks, starts each case with blinking on and the hooks empty, and puts the saved values back
// afterwards. A case then installs just the hook it wants to observe.
class TimestampsDisplayDb : public TimestampsDbTest {
protected:
    void SetUp() override
    {
        TimestampsDbTest::SetUp();
        // The base set-up can skip or fail the case; nothing of the shared state is replaced then.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A configuration that already exists is borrowed. Only one created here is marked, so
        // that TearDown frees nothing that belongs to others.
        if (!KLConfiguration()) {
            KLConfigurationCreate();
            createdConfiguration = true;
        }
        blinkBefore = KLConfiguration()->BlinkIconWhenRunning;
        KLConfiguration()->BlinkIconWhenRunning = true;
        // set() hands back the hook that was installed, so saving and emptying are one step.
        copyBefore = KLTimestampsCopyToClipboardHook().set(nullptr);
        commentBefore = KLTimestampsSetCommentOfSelectedHook().set(nullptr);
        menuBefore = KLTimestampsStartStopMenuHook().set(nullptr);
    }
    void TearDown() override
    {
        // Hooks and running entry go back before the base class cleans up its own part.
        KLClearRunningEntry();
        KLTimestampsCopyToClipboardHook().set(copyBefore);
        KLTimestampsSetCommentOfSelectedHook().set(commentBefore);
        KLTimestampsStartStopMenuHook().set(menuBefore);
        // The setting is written back before the configuration may be freed, since it lives in
        // that object.
        if (KLConfiguration())
            KLConfiguration()->BlinkIconWhenRunning = blinkBefore;
        if (createdConfiguration)
            KLConfigurationFree();
        TimestampsDbTest::TearDown();
    }

    // The entry runs for the signed-in user from the program's point of view.
    void run(TqvKLTreeTimestamps &tree, int n)
    {
        // Only the running entry in memory changes. The row in the database stays as it is, so a
        // case that needs an entry without an end must update it before the tree reads.
        const TTimestampRec *rec = tree.Rec(tree.FindByNr(entry(n)));
        // A failed assertion leaves only this helper; the calling test goes on, with no running
        // entry set.
        ASSERT_NE(rec, nullptr);
        KLRunningEntry().ActiveTimes_nr = rec->times_nr;
        KLRunningEntry().ActiveProject_nr = rec->project_nr;
    }

    // Sends one half of a Ctrl key stroke. Press and release are separate because the tree reacts
    // to them differently, and sendEvent delivers at once, so the effect can be checked on the
    // next line.
    static void sendKey(TqvKLTreeTimestamps &tree, QEvent::Type type, int key)
    {
        QKeyEvent event(type, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(&tree, &event);
    }

    // Finds the total row by its record type, not by its position, so the sorting case can use it
    // to check the position. Nodes without a record are passed over; the result is null if there
    // is no total.
    static PVirtualNode footerOf(const TqvKLTreeTimestamps &tree)
    {
        for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
            if (const TTimestampRec *r = tree.Rec(n); r && r->nodetype == nttsTimestampTotal)
                return n;
        return nullptr;
    }

    bool createdConfiguration = false;
    bool blinkBefore = false;
    TKLTimestampsCopyToClipboardHook copyBefore;
    TKLTimestampsSetCommentOfSelectedHook commentBefore;
    TKLTimestampsStartStopMenuHook menuBefore;
};

TKLTimestampImage gui(int index) { return {TKLTimestampImageList::Gui, index}; }

TEST_F(TimestampsDisplayDb, TheRunningRowsPictureAlternatesWithTheTickAndOnlyItsRowIsRepainted)
{
    exec(QStringLiteral("update times set tilltime = null, minutesneeded = 0 where times_nr = ?"), {entry(1)});
    TqvKLTreeTimestamps tree;
    qint64 tick = 500;
    // The tree asks this function for the time. It captures tick by reference, so assigning tick
    // moves the clock without waiting.
    tree.TickCount = [&tick] { return tick; };
    tree.Read();
    run(tree, 1);
    PVirtualNode running = tree.FindByNr(entry(1));
    ASSERT_NE(running, nullptr);
    std::vector<const TVirtualNode *> repainted;
    // Each change must cover a single row: both corners need the same parent and the same row
    // number. The list then tells which nodes were repainted, and how often.
    QObject::connect(tree.Model(), &QAbstractItemModel::dataChanged, &tree,
                     [&](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                         EXPECT_EQ(topLeft.parent(), bottomRight.parent());
                         EXPECT_EQ(topLeft.row(), bottomRight.row());
                         repainted.push_back(tree.NodeOfIndex(topLeft));
                     });
    EXPECT_TRUE(tree.CheckItems());
    EXPECT_EQ(repainted, (std::vector<const TVirtualNode *>{running}));
    const int first = tree.FirstVisibleColumn();
    // The picture changes every 500 ticks: 500 and 1500 give picture 175, 1000 between them gives
    // 14. Reading the picture depends on the clock alone, with no further CheckItems call.
    EXPECT_EQ(tree.CellImage(running, first), gui(175));
    tick = 1000;
    EXPECT_EQ(tree.CellImage(running, first), gui(14));
    tick = 1500;
    EXPECT_EQ(tree.CellImage(running, first), gui(175));
    // the finished rows keep their own picture
    const TKLTimestampImage other = tree.CellImage(tree.FindByNr(entry(2)), first);
    EXPECT_EQ(other.list, TKLTimestampImageList::ProjectTree);
    // the entry stopped: the row is repainted once more and no longer blinks
    KLClearRunningEntry();
    repainted.clear();
    // False says that nothing runs any more, yet this call still repaints the row once to remove
    // the blinking picture. The list is not emptied before the second call, so a size of 1 proves
    // that the second call added nothing.
    EXPECT_FALSE(tree.CheckItems());
    EXPECT_EQ(repainted, (std::vector<const TVirtualNode *>{running}));
    EXPECT_FALSE(tree.CheckItems());
    EXPECT_EQ(repainted.size(), 1u);
}

TEST_F(TimestampsDisplayDb, WhileTheTreeReadsItsFontsBackgroundsPicturesHintsAndKeyReleasesDoNothing)
{
    TqvKLTreeTimestamps tree;
    tree.Read();
    PVirtualNode row = tree.FindByNr(entry(1));
    PVirtualNode footer = footerOf(tree);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(footer, nullptr);
    tree.SetSelectedTimes_Nr(entry(1));
    int copies = 0;
    KLTimestampsCopyToClipboardHook().set([&copies](TqvKLTreeTimestamps &) { ++copies; });
    auto *delegate = dynamic_cast<TKLTreeDelegate *>(tree.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const int first = tree.FirstVisibleColumn();

    // The flag is set by hand on a tree that is already filled. Empty answers therefore come from
    // the flag and not from missing rows.
    tree.IsReading = true;
    EXPECT_EQ(tree.CellImage(row, first), TKLTimestampImage{});
    EXPECT_TRUE(tree.Hint(row, kltciComment).isEmpty());
    EXPECT_FALSE(delegate->CellLook(tree.IndexOfNode(footer, first), false).bold);
    sendKey(tree, QEvent::KeyRelease, Qt::Key_C);
    EXPECT_EQ(copies, 0);

    // The same calls are repeated with the flag off. Without this half the checks above would also
    // pass for a tree that never has pictures, hints, a bold total or a copy key.
    tree.IsReading = false;
    EXPECT_NE(tree.CellImage(row, first), TKLTimestampImage{});
    EXPECT_FALSE(tree.Hint(row, kltciComment).isEmpty());
    EXPECT_TRUE(delegate->CellLook(tree.IndexOfNode(footer, first), false).bold);
    sendKey(tree, QEvent::KeyRelease, Qt::Key_C);
    EXPECT_EQ(copies, 1);
}

TEST_F(TimestampsDisplayDb, CtrlCCopiesTheFocusedCommentThenItsReleaseTheLinesAndCtrlVPastesIntoTheSelection)
{
    TqvKLTreeTimestamps tree;
    tree.Read();
    tree.SetSelectedTimes_Nr(entry(1));
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known text beforehand shows that the key press really replaced the clipboard.
    clipboard->setText(QStringLiteral("vorher"));
    KLTimestampsCopyToClipboardHook().set(
        [clipboard](TqvKLTreeTimestamps &) { clipboard->setText(QStringLiteral("die Zeilen der Auswahl")); });
    // Press and release of one Ctrl+C write in turn: the press puts the focused comment on the
    // clipboard, then the release calls the hook, whose lines replace it. After a full key stroke
    // the lines remain.
    sendKey(tree, QEvent::KeyPress, Qt::Key_C);
    EXPECT_EQ(clipboard->text(), QStringLiteral("Anruf bei O'Neil"));
    sendKey(tree, QEvent::KeyRelease, Qt::Key_C);
    EXPECT_EQ(clipboard->text(), QStringLiteral("die Zeilen der Auswahl"));

    QString pasted;
    bool asked = false;
    KLTimestampsSetCommentOfSelectedHook().set([&](TqvKLTreeTimestamps &, const QString &comment, bool ask) {
        pasted = comment;
        asked = ask;
    });
    // Pasting happens on the press. The text is what the copy above left on the clipboard, and the
    // flag tells the hook to ask the user first.
    sendKey(tree, QEvent::KeyPress, Qt::Key_V);
    EXPECT_EQ(pasted, QStringLiteral("die Zeilen der Auswahl"));
    EXPECT_TRUE(asked);
    clipboard->clear();
    // The text of the first paste must go as well, or the next check would find it and fail.
    pasted.clear();
    sendKey(tree, QEvent::KeyPress, Qt::Key_V);
    EXPECT_TRUE(pasted.isEmpty()) << "nothing to paste";
}

TEST_F(TimestampsDisplayDb, TheStartStopMenuOffersStopOnTheRunningProjectsRowsAndStartOtherwise)
{
    TqvKLTreeTimestamps tree;
    tree.Read();
    std::vector<bool> fills;
    // Stands in for the real filling of the menu. It records whether stop or start was asked for
    // and adds exactly one action, so that a menu filled twice without being emptied would show
    // two.
    KLTimestampsStartStopMenuHook().set([&fills](TqvKLTreeTimestamps &, QMenu &menu, bool stop, const QString &) {
        fills.push_back(stop);
        menu.addAction(stop ? QStringLiteral("Stopp") : QStringLiteral("Start"));
    });
    tree.SetSelectedTimes_Nr(entry(2));
    EXPECT_TRUE(tree.OpenStartStopMenu(QPoint(10, 10)));
    // Entry 1 runs while entry 2 stays selected. Stop is expected because of the running project,
    // not because the selected row is the running one.
    run(tree, 1);
    EXPECT_TRUE(tree.OpenStartStopMenu(QPoint(10, 10)));
    EXPECT_EQ(fills, (std::vector<bool>{false, true}));
    ASSERT_NE(tree.PopupMenuStartStop(), nullptr);
    // emptied before it is filled again
    EXPECT_EQ(tree.PopupMenuStartStop()->actions().size(), 1);
    tree.PopupMenuStartStop()->hide();
    // another user's row opens nothing
    TKLCurrentUser bernd;
    bernd.userNr = kBernd;
    bernd.securityLevel = 2;
    KLSetCurrentUser(bernd);
    EXPECT_FALSE(tree.OpenStartStopMenu(QPoint(10, 10)));
    // Still two fills: the refusal comes before the hook is reached.
    EXPECT_EQ(fills.size(), 2u);
}

TEST_F(TimestampsDisplayDb, OverTheStartStopColumnOfAnOwnRowTheHandShowsAndAClickOpensTheMenu)
{
    TqvKLTreeTimestamps tree;
    // The option has to be set before the header is built, since the start/stop column depends on
    // it.
    tree.Filter().OptionsExt.include(kltsCanStartStopProject);
    tree.CreateHeader();
    // The mouse positions below come from visualRect, which needs a tree that is laid out; the
    // width leaves room for the columns.
    tree.resize(1200, 400);
    tree.show();
    tree.Read();
    ASSERT_TRUE(tree.ColumnVisible(kltciActions));
    int fills = 0;
    KLTimestampsStartStopMenuHook().set([&fills](TqvKLTreeTimestamps &, QMenu &menu, bool, const QString &) {
        ++fills;
        menu.addAction(QStringLiteral("Start"));
    });
    PVirtualNode row = tree.FindByNr(entry(2));
    ASSERT_NE(row, nullptr);
    // visualRect answers in viewport coordinates, so the mouse events go to the viewport and not
    // to the tree itself.
    const QRect cell = tree.visualRect(tree.IndexOfNode(row, kltciActions));
    ASSERT_TRUE(cell.isValid());
    const QPoint at = cell.center();
    const QPoint global = tree.viewport()->mapToGlobal(at);
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &move);
    EXPECT_EQ(tree.viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(tree.HotNode(), row);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &press);
    // The last button argument is the state after the event: left is held during the press, none
    // after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &release);
    EXPECT_EQ(fills, 1);
    ASSERT_NE(tree.PopupMenuStartStop(), nullptr);
    tree.PopupMenuStartStop()->hide();
    // over another column the cursor is the tree's own again
    const QPoint comment = tree.visualRect(tree.IndexOfNode(row, kltciComment)).center();
    QMouseEvent away(QEvent::MouseMove, comment, tree.viewport()->mapToGlobal(comment), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The pointer stays on the same row and changes only the column, so the cursor must depend on
    // the column too.
    QCoreApplication::sendEvent(tree.viewport(), &away);
    EXPECT_NE(tree.viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(TimestampsDisplayDb, F2OpensTheCommentEditorAndF2InItStoresTheFirstLine)
{
    TqvKLTreeTimestamps tree;
    tree.resize(1200, 400);
    tree.show();
    tree.Read();
    tree.SetSelectedTimes_Nr(entry(2));
    QStringList written;
    TKLTimestampsExecutor &hook = KLTimestampsExecutorHook();
    // The hook is a reference to the shared executor, so a full copy is kept and only WriteComment
    // is replaced. Returning true reports the comment as stored, though nothing reaches the
    // database.
    const TKLTimestampsExecutor before = hook;
    hook.WriteComment = [&written](TqvKLTreeTimestamps &, const QString &, const QString &comment) {
        written << comment;
        return true;
    };
    // The tree opens the editor on the release of F2, whereas the editor closes on the press.
    QKeyEvent f2(QEvent::KeyRelease, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(&tree, &f2);
    // QPointer becomes null when Qt deletes the editor, so it can still be tested after closing.
    QPointer<QLineEdit> editor = tree.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    editor->setText(QStringLiteral("Neu\nzweite Zeile"));
    QKeyEvent end(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &end);
    hook = before;
    // No event loop runs here, so a deferred deletion of the editor has to be delivered by hand.
    // Both a deleted and a merely hidden editor count as closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_EQ(written, QStringList{QStringLiteral("Neu")});
    // The tree's own record must carry the new comment without another read.
    EXPECT_EQ(tree.Rec(tree.FindByNr(entry(2)))->nodecomment, QStringLiteral("Neu"));
}

TEST_F(TimestampsDisplayDb, TwoContiguousEntriesAreDrawnWithGreenStripesFacingEachOther)
{
    // entry 2 now begins when entry 5 ends (05.03. 09:00 - 09:45)
    exec(QStringLiteral("update times set fromtime = ?, tilltime = ?, itemdate = ? where times_nr = ?"),
         {localAt(2024, 3, 5, 9, 45), localAt(2024, 3, 5, 10, 15), localAt(2024, 3, 5), entry(2)});
    TqvKLTreeTimestamps tree;
    tree.resize(1200, 400);
    tree.show();
    tree.Read();
    // Selection and focus colours could cover the stripes, so both are removed before the picture
    // is taken.
    tree.ClearSelection();
    tree.SetFocusedNode(nullptr);
    const QImage picture = tree.viewport()->grab().toImage();
    // Samples one pixel just inside the upper or lower edge of the entry's first visible cell.
    const auto stripe = [&](int n, bool top) {
        const QRect cell = tree.visualRect(tree.IndexOfNode(tree.FindByNr(entry(n)), tree.FirstVisibleColumn()));
        return picture.pixelColor(cell.left() + 1, top ? cell.top() + 1 : cell.bottom() - 1);
    };
    const QColor green(0xAA, 0xEE, 0xAA);
    // Adds up the differences of the three channels, to tolerate small drawing deviations. White
    // against this green gives 85 + 17 + 85 = 187, far above the limit of 30.
    const auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30;
    };
    // sorted by start: 5 above 2; the green ends meet between them
    EXPECT_TRUE(near(stripe(5, false), green)) << stripe(5, false).name().toStdString();
    EXPECT_FALSE(near(stripe(5, true), green)) << stripe(5, true).name().toStdString();
    EXPECT_TRUE(near(stripe(2, true), green)) << stripe(2, true).name().toStdString();
    EXPECT_FALSE(near(stripe(2, false), green)) << stripe(2, false).name().toStdString();
    // entry 1 joins nobody
    EXPECT_FALSE(near(stripe(1, true), green));
    EXPECT_FALSE(near(stripe(1, false), green));
}

TEST_F(TimestampsDisplayDb, SortingByHoursDescendingOrdersTheRowsByTheirMinutesAndKeepsTheFooterLast)
{
    TqvKLTreeTimestamps tree;
    tree.Read();
    tree.SetSortColumn(kltciMinutes);
    tree.SetSortDirection(Qt::DescendingOrder);
    // read by start, latest first: 1, 2, 5
    tree.Read();
    ASSERT_EQ(tree.SortColumn(), int(kltciMinutes));
    ASSERT_EQ(tree.SortDirection(), Qt::DescendingOrder);
    // as the header's click does after reading
    tree.Sort();
    QStringList rows;
    PVirtualNode last = nullptr;
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n)) {
        if (const TTimestampRec *r = tree.Rec(n); r && r->nodetype == nttsTimestamp)
            rows << r->times_nr.toUpper();
        // Only top-level nodes count, so last ends as the final row of the outermost level.
        if (!tree.NodeParent(n))
            last = n;
    }
    // This is the exact reverse of the order read, so it cannot be left over from reading.
    EXPECT_EQ(rows, (QStringList{entry(5), entry(2), entry(1)}));
    EXPECT_EQ(last, footerOf(tree));
}

TEST_F(TimestampsDisplayDb, WithWrappedCommentsARowTakesTheHeightOfItsLinesAndGroupsTwentyTwo)
{
    exec(QStringLiteral("update times set comment = ? where times_nr = ?"),
         {QStringLiteral("Erste Zeile\r\nzweite Zeile\r\ndritte Zeile"), entry(1)});
    TqvKLTreeTimestamps tree;
    // Excluded explicitly, so the case does not depend on the default of the option.
    tree.Filter().OptionsExt.exclude(kltsMultiline);
    tree.Read();
    EXPECT_TRUE(tree.uniformRowHeights());
    tree.SetMultiline(true);
    PVirtualNode wrapped = tree.FindByNr(entry(1));
    PVirtualNode plain = tree.FindByNr(entry(2));
    ASSERT_NE(wrapped, nullptr);
    ASSERT_NE(plain, nullptr);
    // With uniform heights Qt gives all rows the same height, so wrapping has to switch this off.
    EXPECT_FALSE(tree.uniformRowHeights());
    EXPECT_EQ(tree.CellText(wrapped, kltciComment), QStringLiteral("Erste Zeile\r\nzweite Zeile\r\ndritte Zeile"));
    const int lines = QFontMetrics(tree.font()).lineSpacing();
    // With a line spacing of 15, for example, the three lines need at least 50 pixels, while the
    // one-line row must stay below 35.
    EXPECT_GE(tree.RowHeight(wrapped), 3 * lines + 5);
    EXPECT_LT(tree.RowHeight(plain), 2 * lines + 5);
    // The size hint, and below it the laid-out cell, must agree with RowHeight, or rows would be
    // drawn at a height other than the calculated one.
    EXPECT_EQ(tree.sizeHintForIndex(tree.IndexOfNode(wrapped, kltciComment)).height(), tree.RowHeight(wrapped));
    tree.resize(1200, 400);
    tree.show();
    EXPECT_EQ(tree.visualRect(tree.IndexOfNode(wrapped, kltciDate)).height(), tree.RowHeight(wrapped));
    EXPECT_EQ(tree.RowHeight(footerOf(tree)), 22);
    tree.SetMultiline(false);
    EXPECT_TRUE(tree.uniformRowHeights());
    // The node is looked up again after the switch instead of relying on the earlier pointer.
    wrapped = tree.FindByNr(entry(1));
    EXPECT_EQ(tree.RowHeight(wrapped), tree.DefaultNodeHeight());
    // Unwrapped, each line break is shown as a full stop and a space, which keeps the comment on
    // one line.
    EXPECT_EQ(tree.CellText(wrapped, kltciComment), QStringLiteral("Erste Zeile. zweite Zeile. dritte Zeile"));
}

} // namespace
} // namespace kl::test
