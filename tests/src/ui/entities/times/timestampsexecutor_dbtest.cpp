// The time-entry tree with its executor on every test server (the database
// of timestamps_testdb.h): the billing state of a few entries read again one
// by one and of many as a whole list, and keys that reach a command the user
// may not use.

#include "../timerules/timestamps_testdb.h"

#include "kl_toolbuttons.h"
#include "klinteraction.h"
#include "timestampsexecutor_testhooks.h"
#include "timestampstree.h"
#include "timestampops.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QToolBar>
#include <QKeyEvent>

#include <optional>

namespace kl::test {
namespace {

const QString kRightEditTimes = QStringLiteral("{C0065FAC-336C-4BC3-B332-0142E7CA2825}");
const QString kRightBillingState = QStringLiteral("{D2F41ADE-2EB6-43DD-98CD-6C33819B192D}");

// Counts the split dialogs asked for.
class SplitCounter : public Interaction {
public:
    bool splitTimeEntry(void *, const QString &timesNr, QString &) override
    {
        split << timesNr;
        return false;
    }
    QStringList split;
};

class TimestampsExecutorDb : public TimestampsDbTest {
protected:
    void SetUp() override
    {
        TimestampsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        executor = std::make_unique<ScopedTimestampsExecutor>();
        KLSetProjecttimeAvailable(true);
    }
    void TearDown() override
    {
        executor.reset();
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        TimestampsDbTest::TearDown();
    }

    // count entries of Anna on 14.03.2024, half an hour each from 08:00 on (numbers from 100)
    QStringList addEntries(int count)
    {
        QStringList keys;
        for (int i = 0; i < count; ++i) {
            addEntry(100 + i, kAnna, kAlpha, localAt(2024, 3, 14, 8, 0).addSecs(i * 1800), 30, QStringLiteral("Teil"));
            keys << entry(100 + i);
        }
        return keys;
    }

    void select(TqvKLTreeTimestamps &tree, const QStringList &keys)
    {
        tree.ClearSelection();
        for (const QString &key : keys) {
            PVirtualNode node = tree.FindByNr(key);
            ASSERT_NE(node, nullptr) << key.toStdString();
            tree.SetSelected(node, true);
        }
        tree.SetFocusedNode(tree.FindByNr(keys.front()));
    }

    // Full reads and single rereads of the list's statement while the command
    // runs, counted by what reaches the server: a reread names its entry.
    struct Reads {
        int full = 0;
        int single = 0;
    };
    Reads readsDuring(const std::function<void()> &act)
    {
        Reads reads;
        main->SetStatementObserver([&reads](const QString &sql) {
            if (!sql.contains(QStringLiteral("t.User_nr, t.times_nr, t.comment")))
                return;
            if (sql.contains(QStringLiteral("t.times_nr = ")))
                ++reads.single;
            else
                ++reads.full;
        });
        act();
        main->SetStatementObserver({});
        return reads;
    }

    void pressCtrl(TqvKLTreeTimestamps &tree, int key)
    {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(&tree, &release);
    }

    int stateOf(const QString &key)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select state from times where times_nr = :t"),
                                         {{QStringLiteral("t"), key}}, false, main);
        q->First();
        return q->Fields(0).AsInteger();
    }

    std::unique_ptr<ScopedTimestampsExecutor> executor;
};

TEST_F(TimestampsExecutorDb, TenEntriesChangedInStateAreReadAgainOneByOneElevenAsTheWholeList)
{
    KLLoadUserRights({{kRightEditTimes, 1}, {kRightBillingState, 1}});
    const QStringList keys = addEntries(11);
    TqvKLTreeTimestamps tree;
    tree.IsThread = false; // the reads are counted on the main connection
    tree.Read();
    struct Case {
        int selected;
        int fullReads;
        int singleReads;
    } cases[] = {{10, 0, 10}, {11, 1, 0}};
    int state = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected);
        select(tree, keys.mid(0, c.selected));
        notifier->messages.clear();
        const Reads reads = readsDuring(
            [&] { EXPECT_TRUE(tree.ExecutePopupmenuCommand(TqvKLTreeTimestampsPopupmenuCommand(pmctsSetStateAccountNormal + state), QString())); });
        EXPECT_EQ(reads.full, c.fullReads);
        EXPECT_EQ(reads.single, c.singleReads);
        ASSERT_EQ(notifier->messages.size(), 1) << notifier->texts().join(u'\n').toStdString();
        EXPECT_TRUE(notifier->messages.front().text.contains(QStringLiteral("Status der %1 gewählten").arg(c.selected)));
        for (int i = 0; i < c.selected; ++i)
            EXPECT_EQ(stateOf(keys[i]), state) << i;
        state = 2;
    }
}

TEST_F(TimestampsExecutorDb, SplitAndDuplicateKeysOfAUserWithoutTheEditRightRunNothing)
{
    KLLoadUserRights({{QStringLiteral("{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}"), 1}});
    auto counter = std::make_shared<SplitCounter>();
    ScopedInteraction scoped(counter);
    TqvKLTreeTimestamps tree;
    tree.Read();
    tree.SetSelectedTimes_Nr(entry(5));
    const int entries = entryCount();
    pressCtrl(tree, Qt::Key_S);
    pressCtrl(tree, Qt::Key_D);
    EXPECT_TRUE(counter->split.isEmpty());
    EXPECT_TRUE(notifier->dateTimeQueries.isEmpty());
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(entryCount(), entries);
    // with the right the same key opens the split dialog of the focused entry
    KLLoadUserRights({{kRightEditTimes, 1}});
    pressCtrl(tree, Qt::Key_S);
    ASSERT_EQ(counter->split.size(), 1);
    EXPECT_EQ(counter->split.front().toUpper(), entry(5));
}

TEST_F(TimestampsExecutorDb, ACommentTypedIntoTheCellIsWrittenOnlyWhereTheUserMayChangeTheEntry)
{
    KLLoadUserRights({{kRightEditTimes, 1}});
    exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"),
         {QStringLiteral("{77000000-0000-4000-8000-000000000001}"), entry(2)});
    TqvKLTreeTimestamps tree;
    tree.Read();
    const auto commentOf = [this](int n) {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select comment from times where times_nr = :t"),
                                         {{QStringLiteral("t"), entry(n)}}, false, main);
        q->First();
        return q->Fields(0).AsString();
    };
    // the first line of the text goes to the entry and its row
    tree.Model()->newTextHook(tree.FindByNr(entry(5)), kltciComment, QStringLiteral("Abnahme\nzweite Zeile"));
    EXPECT_EQ(commentOf(5), QStringLiteral("Abnahme"));
    EXPECT_EQ(tree.CellText(tree.FindByNr(entry(5)), kltciComment), QStringLiteral("Abnahme"));
    // an entry of a booking archive keeps its comment, whatever way the text came
    tree.Model()->newTextHook(tree.FindByNr(entry(2)), kltciComment, QStringLiteral("geändert"));
    EXPECT_EQ(commentOf(2), QStringLiteral("abcXYZdef"));
    // without an edit right nothing is written
    KLLoadUserRights({});
    tree.Model()->newTextHook(tree.FindByNr(entry(1)), kltciComment, QStringLiteral("geändert"));
    EXPECT_EQ(commentOf(1), QStringLiteral("Anruf bei O'Neil"));
}

TEST_F(TimestampsExecutorDb, TheEnablingOfTheTreeFollowsItsSelectionAndTheReadingFlag)
{
    KLLoadUserRights({{kRightEditTimes, 1}});
    const QStringList keys = addEntries(2);
    TqvKLTreeTimestamps tree;
    tree.Read();
    select(tree, keys);
    EXPECT_TRUE(KLTimestampsEnablingOf(tree)(pmctsTimestampJoin, QString()));
    EXPECT_FALSE(KLTimestampsEnablingOf(tree)(pmctsTimestampSplit, QString()));
    tree.IsReading = true;
    EXPECT_FALSE(KLTimestampsEnablingOf(tree)(pmctsTimestampJoin, QString()));
    tree.IsReading = false;
}

TEST_F(TimestampsExecutorDb, TheToolbarAndTheContextMenuFollowTheCommandRulesOnceInstalled)
{
    KLLoadUserRights({{QStringLiteral("{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}"), 1}});
    QWidget form;
    auto *bar = new QToolBar(&form);
    auto *treeOnForm = new TqvKLTreeTimestamps(&form);
    TqvKLTreeTimestamps &tree = *treeOnForm;
    tree.SetToolbar(bar);
    tree.SetToolbarFilter(bar);
    tree.Initialize(0);
    tree.Read(entry(5));
    ASSERT_EQ(tree.SelectedTimes_Nr().toUpper(), entry(5));
    const auto split = [&tree]() -> std::optional<bool> {
        tree.PopupmenuColumn = kltciDate;
        QMenu *menu = tree.PopupMenu();
        if (!menu)
            return std::nullopt;
        tree.PopupmenuPopup(menu);
        for (const QAction *a : menu->actions())
            if (a->isVisible() && a->text().section(u'\t', 0, 0) == QStringLiteral("Aufteilen"))
                return a->isEnabled();
        return std::nullopt;
    };
    // without "Zeitstempel bearbeiten" the split cannot be chosen (hidden or
    // disabled); the filter buttons follow the rules too (none while reading)
    EXPECT_NE(split(), std::optional<bool>(true));
    // with the right it is enabled
    KLLoadUserRights({{kRightEditTimes, 1}});
    EXPECT_EQ(split(), std::optional<bool>(true));
    TToolbuttonExtended *date = GetToolbuttonByTag(bar, int(pmctsFilterDateOpenPopupmenu));
    ASSERT_NE(date, nullptr);
    tree.DisplayStatus();
    EXPECT_TRUE(date->isEnabled());
    tree.IsReading = true;
    tree.DisplayStatus();
    EXPECT_FALSE(date->isEnabled());
    EXPECT_NE(split(), std::optional<bool>(true));
    tree.IsReading = false;
}

TEST_F(TimestampsExecutorDb, TheInstalledExecutorDeletesTheSelectionAndPastesCommentsIntoIt)
{
    KLLoadUserRights({{kRightEditTimes, 1}});
    const QStringList keys = addEntries(2);
    TqvKLTreeTimestamps tree;
    tree.IsThread = false;
    tree.Read();
    select(tree, keys);
    // Ctrl+V with text on the clipboard gives the selected entries the comment after the question
    QGuiApplication::clipboard()->setText(QStringLiteral("Abnahme Halle 3"));
    notifier->answers = {mrYes};
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(&tree, &press);
    for (const QString &key : keys) {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select comment from times where times_nr = :t"),
                                         {{QStringLiteral("t"), key}}, false, main);
        q->First();
        EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Abnahme Halle 3")) << key.toStdString();
    }
    // the delete of the action entry point asks and cancels both
    KLLoadUserRights({{kRightEditTimes, 1}, {QString::fromUtf16(KLRightDeleteTimestamp), 1}});
    select(tree, keys);
    notifier->answers = {mrYes};
    QString none;
    tree.ExecuteActionDelete(none);
    for (const QString &key : keys) {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from times where times_nr = :t and storniert is null"),
                                         {{QStringLiteral("t"), key}}, false, main);
        q->First();
        EXPECT_EQ(q->Fields(0).AsInteger(), 0) << key.toStdString();
    }
}

TEST_F(TimestampsExecutorDb, PrintingChecksItsRuleAndGoesToTheOwnersPrintWhenThereIsOne)
{
    // with "Zeitstempel ansehen" the list prints when one row or none is
    // selected, never while it reads
    KLLoadUserRights({{QStringLiteral("{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}"), 1}});
    const QStringList two = addEntries(2);
    TqvKLTreeTimestamps tree;
    tree.IsThread = false;
    tree.Read();
    int opened = 0;
    tree.ReportOpener = [&opened](QWidget *, const TKLTreeListReport &) { return ++opened > 0; };
    select(tree, two);
    EXPECT_FALSE(tree.ExecuteActionPrint(QString(), QString()));
    EXPECT_EQ(opened, 0);
    tree.Read(entry(5));
    tree.IsReading = true;
    EXPECT_FALSE(tree.ExecuteActionPrint(QString(), QString()));
    tree.IsReading = false;
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(tree.ExecuteActionPrint(QString(), QString()));
    EXPECT_EQ(opened, 1);
    // an owner's print takes the selected entry instead
    QString printed;
    tree.OnActionPrintClicked = [&printed](QObject *, QString &key, bool &result) {
        printed = key;
        result = true;
    };
    EXPECT_TRUE(tree.ExecuteActionPrint(QString(), QString()));
    EXPECT_EQ(printed.toUpper(), entry(5));
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace kl::test
