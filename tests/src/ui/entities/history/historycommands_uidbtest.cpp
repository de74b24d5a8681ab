// The history tree's commands on a database (the fixture of
// historylist_testdb.h): without "Historie bearbeiten" neither Enter nor a
// double click opens an entry; deleting asks once, leaves another user's
// entry and focuses the node after the last deleted one; the date filter
// button's picture; moves by drop (nine put back one by one, ten read the
// list again, a progress window only from eleven, nothing without the right
// or on a read-only list); a dropped time entry and data of other kinds; and
// the Excel export of exactly the listed rows, read back with openpyxl.

#include "historylisttree.h"

#include "../historyrules/historylist_testdb.h"
#include "../../trees/export/exporttestkit.h"

#include "configuration.h"
#include "guidkeys.h"
#include "historycommands.h"
#include "historyentrydialog.h"
#include "kl_exportoptions.h"
#include "kl_progress.h"
#include "kl_toolbuttons.h"
#include "klitemchanged.h"
#include "sysconfiguration.h"
#include "timestampsdragdrop.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Runs the history tree's commands against a database and compares the tree's nodes with the
// stored rows. SetUp fixes two configuration switches, puts a recorder in place of the entry
// dialog (opened) and listens for item changes (told); make() then builds the toolbars and the
// tree and counts started reads (reads). A test reads the list, marks entries with select(), runs
// a command and checks the row through stored(). Switches, dialog hook and listener live outside
// the fixture, so TearDown has to put them back for the tests that follow.
class HistoryCommandsTree : public HistoryListDbTest {
protected:
    void SetUp() override
    {
        HistoryListDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        showTimeBefore = KLConfiguration()->HistoryShowTime;
        // The expected node texts depend on this: with times on, "Anruf O'Neil (Dora Decker)"
        // would read "08:15 - Anruf O'Neil (Dora Decker)".
        KLConfiguration()->HistoryShowTime = false;
        assignmentsBefore = KLSysConfiguration()->UseProjectAssignments;
        KLSysConfiguration()->UseProjectAssignments = false;
        savedDialog = KLShowHistoryEditHook().set([this](void *, QString &history_nr, const QString &, const QString &,
                                                         TDateTime, QString &, const QString &, bool, TKLAutoCommentPos,
                                                         const QString &) {
            opened << history_nr;
            return false;
        });
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            // Each history change becomes "state/key", with the state as a number, so a test can
            // compare kind, key and order of the notices in one list.
            if (type == klitHistory)
                told << u"%1/%2"_s.arg(int(state)).arg(key);
        });
        make();
    }
    void TearDown() override
    {
        // Listener and dialog hook capture this, so they are taken out before the fixture's
        // members go.
        KLClearOnItemChanged();
        KLShowHistoryEditHook().set(savedDialog);
        if (KLConfiguration())
            KLConfiguration()->HistoryShowTime = showTimeBefore;
        if (KLSysConfiguration())
            KLSysConfiguration()->UseProjectAssignments = assignmentsBefore;
        // The tree got plain pointers to both toolbars and is therefore destroyed before them.
        tree.reset();
        filter.reset();
        toolbar.reset();
        HistoryListDbTest::TearDown();
    }
    void make()
    {
        // An earlier tree has to go before the toolbars it points to are replaced.
        tree.reset();
        toolbar = std::make_unique<QToolBar>();
        filter = std::make_unique<QToolBar>();
        tree = std::make_unique<TqvKLTreeHistoryExt>();
        tree->SetToolbar(toolbar.get());
        tree->SetToolbarFilter(filter.get());
        tree->SessionProvider = [] { return dora(); };
        tree->resize(900, 500);
        tree->View = alphaAll();
        tree->Initialize(0);
        tree->View = alphaAll();
        // Attached after Initialize(), so a read started in there is not counted. Only the start
        // state counts, which gives one per read however many progress calls follow.
        tree->OnReadProgress = [this](QObject *, int, int, bool &, TqvKLReadProgress state) {
            if (state == rpStart)
                ++reads;
        };
    }
    // Expects a list that has been read. The focus goes to the first key and every key is
    // selected. A missing node ends only this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test too.
    void select(const QStringList &keys)
    {
        tree->ClearSelection();
        for (const QString &key : keys) {
            PVirtualNode node = tree->FindNodeByNr(key);
            ASSERT_TRUE(node) << key.toStdString();
            if (key == keys.first())
                tree->SetFocusedNode(node);
            tree->SetSelected(node, true);
        }
    }
    QString stored(const QString &key, const char *column)
    {
        const StatementLogSection section("fixture");
        auto q = KLDBOpenSQLParams(u"select %1 from history where history_nr = :k"_s.arg(QLatin1String(column)),
                                   {{u"k"_s, key}}, false, main);
        return q->Eof() ? u"<none>"_s : q->Fields(0).AsString();
    }
    int historyRows()
    {
        const StatementLogSection section("fixture");
        auto q = KLDBOpenSQLParams(u"select count(*) from history"_s, {}, false, main);
        return q->Fields(0).AsInteger();
    }
    // Dora's entries "Serie n" on 10.03.2024 in "Montage".
    QStringList addSeries(int count)
    {
        // The index is also the minute: "Serie 1" lies at 08:00 and "Serie 11" at 08:10, so the
        // entries have distinct, rising times. A count above 60 would leave the valid minutes.
        QStringList keys;
        for (int n = 0; n < count; ++n) {
            keys << hlKey(6, n + 1);
            exec(u"insert into history (history_nr, project_nr, user_nr, itemdate, text, creator_nr, date_created, "
                 "lastchange) values (?, ?, ?, ?, ?, ?, :now, :utcnow)"_s,
                 {keys.last(), kHlMontage, kHlDora, localAt(2024, 3, 10, 8, n), u"Serie %1"_s.arg(n + 1), kHlDora});
        }
        return keys;
    }

    std::unique_ptr<QToolBar> toolbar, filter;
    std::unique_ptr<TqvKLTreeHistoryExt> tree;
    QStringList opened, told;
    int reads = 0;
    TKLShowHistoryEdit savedDialog;
    bool showTimeBefore = false;
    bool assignmentsBefore = false;
};

TEST_F(HistoryCommandsTree, WithoutTheEditRightNeitherEnterNorADoubleClickOpensTheEntry)
{
    const struct {
        const char *what;
        bool mayEdit;
    } cases[] = {{"viewing only", false}, {"with Historie bearbeiten", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mayEdit)
            KLGrantRightsForTest({historyrights::Edit, historyrights::View});
        else
            KLGrantRightsForTest({historyrights::View, historyrights::Delete});
        opened.clear();
        ASSERT_TRUE(tree->Read(kHlEntry(3)));
        tree->show();
        EXPECT_EQ(KLMenuOffers(KLHistoryPopupMenu(tree->Look()), u"&Bearbeiten"_s), c.mayEdit);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(tree.get(), &enter);
        // The rectangle is in viewport coordinates, which is why the double click goes to the
        // viewport while the key press goes to the tree.
        const QPoint at = tree->visualRect(tree->IndexOfNode(tree->FindNodeByNr(kHlEntry(3)))).center();
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &twice);
        // With the right the entry is opened twice, once by Enter and once by the double click;
        // without it the list stays empty.
        EXPECT_EQ(opened, c.mayEdit ? (QStringList{kHlEntry(3), kHlEntry(3)}) : QStringList{});
        tree->hide();
    }
}

TEST_F(HistoryCommandsTree, DeletingAsksOnceLeavesOthersEntriesAndFocusesTheNodeAfterTheLast)
{
    ASSERT_TRUE(tree->Read());
    // one entry: its text in the question
    ASSERT_NO_FATAL_FAILURE(select({kHlEntry(7)}));
    notifier->messages.clear();
    // Queues the answer to the question, so it has to be set before the command runs.
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->ExecuteActionDelete(QString()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text,
              u"Wollen Sie den Eintrag\r\n\r\n\"Mitternacht (Dora Decker)\"\r\n\r\nwirklich löschen?"_s);
    // A deletion is read from the storniert column: filled once the entry is deleted, empty for
    // one that was left.
    EXPECT_FALSE(stored(kHlEntry(7), "storniert").isEmpty());
    EXPECT_EQ(tree->SelectedHistory_Nr(), kHlEntry(8));

    // three, one of them Emil's: his stays without the right for others' entries
    ASSERT_NO_FATAL_FAILURE(select({kHlEntry(1), kHlEntry(4), kHlEntry(3)}));
    notifier->messages.clear();
    notifier->answers = {mrYes};
    told.clear();
    EXPECT_TRUE(tree->ExecuteActionDelete(QString()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text, u"Wollen Sie die 3 Einträge wirklich löschen?"_s);
    EXPECT_FALSE(stored(kHlEntry(1), "storniert").isEmpty());
    EXPECT_FALSE(stored(kHlEntry(3), "storniert").isEmpty());
    EXPECT_TRUE(stored(kHlEntry(4), "storniert").isEmpty());
    EXPECT_NE(tree->FindByNr(kHlEntry(4)), nullptr);
    EXPECT_EQ(told, (QStringList{u"%1/%2"_s.arg(int(klicsDelete)).arg(kHlEntry(1)),
                                 u"%1/%2"_s.arg(int(klicsDelete)).arg(kHlEntry(3))}));

    // "no" leaves the entry
    ASSERT_NO_FATAL_FAILURE(select({kHlEntry(8)}));
    notifier->answers = {mrNo};
    EXPECT_FALSE(tree->ExecuteActionDelete(QString()));
    EXPECT_TRUE(stored(kHlEntry(8), "storniert").isEmpty());
}

TEST_F(HistoryCommandsTree, TheFilterButtonsShowTheirPictures)
{
    ASSERT_TRUE(tree->Read());
    // The three date commands share one button and the two user commands another; the tag finds it
    // in the filter toolbar. The "all" command comes last for each button, and the two checks
    // after the loop rely on that.
    const struct {
        TqvKLTreeHistoryPopupmenuCommand command;
        int tag, image;
    } cases[] = {
        {pmchFilterDateThisMonth, pmchFilterDateOpenPopupmenu, 109},
        {pmchFilterDateLastMonth, pmchFilterDateOpenPopupmenu, 123},
        {pmchFilterDateAll, pmchFilterDateOpenPopupmenu, 16},
        {pmchFilterUserOwn, pmchFilterUserOpenPopupmenu, 313},
        {pmchFilterUserAll, pmchFilterUserOpenPopupmenu, 84},
    };
    for (const auto &c : cases) {
        QString result;
        tree->ExecutePopupmenuCommand(c.command, QString(), result);
        TToolbuttonExtended *button = GetToolbuttonByTag(filter.get(), c.tag);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->ImageIndex, c.image) << int(c.command);
    }
    EXPECT_EQ(tree->FilterDate(), klfdDateAll);
    EXPECT_EQ(tree->FilterState(), klfshAll);
}

TEST_F(HistoryCommandsTree, TheTimeCheckItemShowsTheTimesAndIsKept)
{
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(tree->FindByNr(kHlEntry(1))->Text, u"Anruf O'Neil (Dora Decker)"_s);
    const TKLTreeMenuItem *item = KLFindMenuItem(KLHistoryPopupMenu(tree->Look()), u"&Uhrzeit anzeigen"_s);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->checked);
    QString result;
    // The same command that the menu item stands for; the node texts must change without another
    // Read() by the test.
    tree->ExecutePopupmenuCommand(pmchShowTime, QString(), result);
    EXPECT_TRUE(KLConfiguration()->HistoryShowTime);
    EXPECT_EQ(tree->FindByNr(kHlEntry(1))->Text, u"08:15 - Anruf O'Neil (Dora Decker)"_s);
    EXPECT_EQ(tree->FindByNr(kHlEntry(7))->Text, u"Mitternacht (Dora Decker)"_s);   // midnight: no time
    // The menu is built anew here, because the check mark is looked for in a menu made after the
    // switch.
    EXPECT_TRUE(KLFindMenuItem(KLHistoryPopupMenu(tree->Look()), u"&Uhrzeit anzeigen"_s)->checked);
}

TEST_F(HistoryCommandsTree, MovedEntriesArePutBackUpToNineAndAProgressShowsFromEleven)
{
    const QStringList series = addSeries(11);
    const struct {
        int count;
        int reads;
        bool progress;
    } cases[] = {{9, 0, false}, {10, 1, false}, {11, 1, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        // Takes back the previous round's move directly in the database: after the round with 9,
        // those nine rows return to Montage. The tree knows nothing of this until the Read() that
        // follows.
        exec(u"update history set project_nr = ? where project_nr = ?"_s, {kHlMontage, kHlService});
        ASSERT_TRUE(tree->Read());
        ASSERT_NO_FATAL_FAILURE(select(series.mid(0, c.count)));
        // Reset after the test's own Read(), so that only reads started by the move are counted.
        reads = 0;
        // runs while the move lets events through, which only its progress window does
        bool progressShown = false;
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<TKLProgressForm *>(w) && w->isVisible())
                    progressShown = true;
        });
        EXPECT_TRUE(tree->MoveSelectedNodesToAnotherProject(kHlService));
        // If the move let no events through, the timer fires here, when no progress window is up
        // any more. It must not stay pending, since it refers to progressShown, which ends with
        // this round.
        QApplication::processEvents();
        EXPECT_EQ(progressShown, c.progress);
        EXPECT_EQ(reads, c.reads);
        // All eleven rows are checked, not only the moved ones: with 9 selected, series[0] to
        // series[8] are in Service, while series[9] and series[10] must still be elsewhere.
        for (int n = 0; n < 11; ++n)
            EXPECT_EQ(KLSameKey(stored(series[n], "project_nr"), kHlService), n < c.count) << n;
        const THistoryRec *moved = tree->FindByNr(series[0]);
        ASSERT_TRUE(moved);
        EXPECT_TRUE(KLSameKey(moved->Project_Nr, kHlService));
        // The last moved entry ends up as the selected one, for 9 entries series[8].
        EXPECT_EQ(tree->SelectedHistory_Nr(), series[c.count - 1]);
    }
}

TEST_F(HistoryCommandsTree, AMoveWithoutTheEditRightOrOnAReadOnlyListChangesNoRow)
{
    const struct {
        const char *what;
        bool viewer, readOnly;
    } cases[] = {{"without Historie bearbeiten", true, false}, {"read-only", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The read-only case does grant the edit right, so there the list's flag alone must refuse
        // the move. Both branches name the list type because a bare braced list can't stand in a
        // conditional expression.
        KLGrantRightsForTest(c.viewer ? std::initializer_list<const char16_t *>{historyrights::View}
                                      : std::initializer_list<const char16_t *>{historyrights::Edit,
                                                                                historyrights::View});
        tree->SetReadOnly(c.readOnly);
        ASSERT_TRUE(tree->Read());
        ASSERT_NO_FATAL_FAILURE(select({kHlEntry(1), kHlEntry(3)}));
        EXPECT_FALSE(tree->MoveSelectedNodesToAnotherProject(kHlService));
        EXPECT_FALSE(tree->MoveSelectedNodesToAnotherDate(TDateTime::fromQDateTime(localAt(2024, 3, 14))));
        // The project is checked in the stored row, the date in the tree's own record.
        EXPECT_TRUE(KLSameKey(stored(kHlEntry(1), "project_nr"), kHlMontage));
        EXPECT_EQ(tree->FindByNr(kHlEntry(1))->itemdate.toQDateTime(), localAt(2024, 3, 12, 8, 15));
    }
}

TEST_F(HistoryCommandsTree, ADroppedTimeEntryBecomesAnEntryOfItsStart)
{
    const QString times = hlKey(7, 1);
    // The time entry is Emil's while Dora is signed in, so the new entry's text shows whose name
    // is taken over.
    exec(u"insert into times (times_nr, project_nr, user_nr, fromtime, tilltime, comment, lastchange) "
         "values (?, ?, ?, ?, ?, 'Wartung', :utcnow)"_s,
         {times, kHlService, kHlEmil, localAt(2024, 3, 12, 8, 15), localAt(2024, 3, 12, 9, 0)});
    ASSERT_TRUE(tree->Read());
    const int before = historyRows();
    QMimeData text;
    // The key is a valid one and only the kind of data is wrong, so the refusal can't come from an
    // unknown entry.
    text.setText(times);
    EXPECT_FALSE(tree->DropMimeData(&text));
    const auto data = KLTimestampsMimeData({times});
    // Now the data is right and the list is read-only. The one row count below covers both refused
    // drops.
    tree->SetReadOnly(true);
    EXPECT_FALSE(tree->DropMimeData(data.get()));
    EXPECT_EQ(historyRows(), before);

    tree->SetReadOnly(false);
    reads = 0;
    ASSERT_TRUE(tree->DropMimeData(data.get()));
    EXPECT_EQ(historyRows(), before + 1);
    EXPECT_EQ(reads, 1);
    const THistoryRec *rec = tree->SelectedData();
    ASSERT_TRUE(rec);
    // The time entry's comment becomes the text, with Emil's name behind it. The date is its start
    // at 08:15, not its end at 09:00, and times_nr links the new row to it.
    EXPECT_EQ(rec->Text, u"Wartung (Emil Ebert)"_s);
    EXPECT_EQ(rec->itemdate.toQDateTime(), localAt(2024, 3, 12, 8, 15));
    EXPECT_TRUE(KLSameKey(stored(rec->History_Nr, "times_nr"), times));
    // told is not cleared in this test, so the single notice also shows that the refused drops
    // reported nothing.
    EXPECT_EQ(told, QStringList{u"%1/%2"_s.arg(int(klicsNew)).arg(rec->History_Nr)});
}

TEST_F(HistoryCommandsTree, TheExportHoldsExactlyTheListedRows)
{
    QTemporaryDir dir;
    KLGrantRightsForTest({historyrights::View, historyrights::Export});
    int run = 0;
    // Takes the place of the options dialog and accepts. The counter gives each case a file of its
    // own, history1.xlsx and then history2.xlsx, so the second case can't read the first one's
    // result.
    tree->ExportOptionsOpener = [&](TKLExportOptions &options) {
        EXPECT_EQ(options.exporttitle, u"Tätigkeitshistorie"_s);
        EXPECT_NE(options.ColumnByName(u"USERNAME"_s), nullptr);
        options.exportpath = dir.path() + u'/';
        options.exportfilename = u"history%1.xlsx"_s.arg(++run);
        return true;
    };
    // Picks the entry texts out of all cells, so headings and other columns don't matter. "Anruf"
    // is in no expected list: such an entry would appear here if the export held more than the
    // filter lets through.
    const auto texts = [](const QJsonObject &book) {
        QStringList out;
        const QJsonObject cells = book.value(u"cells"_s).toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if (const QString v = it.value().toObject().value(u"value"_s).toString();
                v == u"Mitternacht"_s || v.startsWith(u"Code"_s) || v.startsWith(u"Anruf"_s))
                out << v;
        // The cells come in the order of their names, not by text, so both sides are compared
        // sorted; the expected rows in the table must be written in that order.
        out.sort();
        return out;
    };
    const struct {
        const char *what;
        QString filterText;
        TqvKLTreeFilterDate date;
        QStringList rows;
    } cases[] = {
        {"today's two entries", QString(), klfdDateToday, {u"Code \\' drin"_s, u"Mitternacht"_s}},
        {"a list filtered to nothing", u"gibt es nicht"_s, klfdDateAll, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        tree->SetFilterText(c.filterText);
        tree->SetFilterDate(c.date);
        tree->Read();
        QString file;
        // Must succeed for the empty list as well, which still yields a readable workbook, just
        // without entry rows.
        ASSERT_TRUE(tree->ExportList(file));
        EXPECT_EQ(texts(readXlsx(file)), c.rows);
    }
}

} // namespace
} // namespace kl::test
