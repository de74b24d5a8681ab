// The time-entry list of the windows on a database (timestamps_testdb.h, the
// clock on Friday 15.03.2024): "Nachtrag" presets by focus, selection,
// master and user filter, a host's own handler, the reminder's object table,
// the dialogs of the selected entry, and the built-in user's entries moved
// through the list. The dialogs are recorders in their slots.

#include "../timerules/timestamps_testdb.h"

#include "kl_testrights.h"
#include "kl_waituntil.h"
#include "systemstamps.h"
#include "timestampsexecutor_testhooks.h"
#include "timestampstreeext.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kl::test {
namespace {

// The rights these tests rely on, granted together in SetUp and cleared in TearDown.
const char16_t kAdd[] = u"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}";
const char16_t kView[] = u"{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}";
const char16_t kEdit[] = u"{C0065FAC-336C-4BC3-B332-0142E7CA2825}";
const char16_t kEditOthers[] = u"{EC8B5999-0B3F-4977-A0D3-775F32B126EF}";
const char16_t kViewProject[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";

// Hosts the list in a real window with replaced dialogs: new-entry presets are collected in
// presets and the other dialogs in opened, both in call order, so a test can compare what was
// asked for.
class TimestampsTreeExtDb : public TimestampsDbTest {
protected:
    void SetUp() override
    {
        TimestampsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The day on which a new entry falls when nothing else presets one; several checks compare
        // against it.
        clock->set(localAt(2024, 3, 15, 10, 0));
        executor = std::make_unique<ScopedTimestampsExecutor>();
        KLGrantRightsForTest({kAdd, kView, kEdit, kEditOthers, kViewProject});
        // The hooks are shared by the whole process, so the previous dialogs are kept and put back
        // in TearDown.
        savedActions = KLTimestampsActionDialogsHook().get();
        savedExt = KLTimestampsTreeExtDialogsHook().get();
        TKLTimestampsActionDialogs actions;
        // Keeps the preset and reports no new keys, as if the dialog had been closed without
        // adding an entry.
        actions.AddEntries = [this](QWidget *, const TKLTimestampsNewEntryPreset &preset) {
            presets.push_back(preset);
            return QStringList();
        };
        actions.EditEntry = [](QWidget *, const QString &) { return false; };
        KLTimestampsActionDialogsHook().set(actions);
        TKLTimestampsTreeExtDialogs ext;
        // Records the table first although it is the last argument. It returns false, which is why
        // the reminder commands are expected to return false even when they reach the dialog.
        ext.reminderAdd = [this](QWidget *, const QString &object_nr, const QString &text, const QString &table) {
            opened << QStringLiteral("reminder %1 %2 %3").arg(table, object_nr.toUpper(), text);
            return false;
        };
        // Makes a recorder for each dialog name. The inner lambda copies its captures, so it can
        // outlive this function. Returning true means saved, which makes the list read itself
        // again.
        const auto recorder = [this](const char *name) {
            return [this, name](QWidget *, QString &key) {
                opened << QStringLiteral("%1 %2").arg(QLatin1String(name), key.toUpper());
                return true;
            };
        };
        ext.editProject = recorder("project");
        ext.editClient = recorder("client");
        ext.editUser = [this](QWidget *, const QString &user_nr) {
            opened << QStringLiteral("user %1").arg(user_nr.toUpper());
            return true;
        };
        KLTimestampsTreeExtDialogsHook().set(ext);

        auto *layout = new QVBoxLayout(&window);
        // A second widget that can take the focus, for tests in which the list must not have it.
        other = new QLineEdit(&window);
        layout->addWidget(other);
        tree = new TqvKLTreeTimestampsExt(&window);
        layout->addWidget(tree);
        tree->SetDisplayDataWithoutMaster(true);
        tree->Initialize(0);
        // No entry should be missing because of the list's period.
        tree->Filter().FilterDate = klfdDateAll;
        window.resize(900, 500);
        window.show();
        window.activateWindow();
        // A widget only reports the focus while its window is active, so focus() would time out
        // without this wait.
        ASSERT_TRUE(KLTestWaitUntil([this] { return window.isActiveWindow(); }));
    }

    void TearDown() override
    {
        KLTimestampsActionDialogsHook().set(savedActions);
        KLTimestampsTreeExtDialogsHook().set(savedExt);
        // Released before the base fixture is taken down, in reverse order of creation.
        executor.reset();
        KLClearUserRights();
        TimestampsDbTest::TearDown();
    }

    // Reads the list grouped as given and focuses the first node of the type.
    PVirtualNode readAndFocus(TqvKLTreeTimestampsGroupBy groupBy, bool byUser, TKLTimestampNodeType type)
    {
        // Grouping only takes effect with the next read, so the filter is set first. The groups
        // are expanded so that a node inside one can be shown when it takes the focus.
        tree->Filter().GroupBy = groupBy;
        tree->Filter().GroupByUser = byUser;
        EXPECT_TRUE(tree->Read());
        tree->FullExpand();
        for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node))
            if (const TTimestampRec *rec = tree->Rec(node); rec && rec->nodetype == type) {
                tree->ClearSelection();
                tree->SetFocusedNode(node);
                tree->SetSelected(node, true);
                return node;
            }
        // Marks the test as failed but does not stop it, so a caller that uses the node has to
        // check for null.
        ADD_FAILURE() << "no node of type " << int(type);
        return nullptr;
    }

    void focus(QWidget *widget)
    {
        widget->setFocus();
        ASSERT_TRUE(KLTestWaitUntil([widget] { return widget->hasFocus(); }));
    }

    std::unique_ptr<ScopedTimestampsExecutor> executor;
    TKLTimestampsActionDialogs savedActions;
    TKLTimestampsTreeExtDialogs savedExt;
    std::vector<TKLTimestampsNewEntryPreset> presets;
    QStringList opened;
    QWidget window;
    QLineEdit *other = nullptr;
    TqvKLTreeTimestampsExt *tree = nullptr;
};

TEST_F(TimestampsTreeExtDb, ADateNodePresetsItsDayOnlyWhileTheListHasTheFocus)
{
    const PVirtualNode day = readAndFocus(klgbtsDate, false, nttsDate);
    ASSERT_NE(day, nullptr);
    const double nodeDay = DateOf(tree->Rec(day)->itemdate).days();
    // The node's day must differ from the clock's, otherwise both presets would be equal and the
    // test would prove nothing.
    ASSERT_NE(nodeDay, EncodeDate(2024, 3, 15).days());
    // First call with the focus elsewhere: the preset falls back to today. The second call, with
    // the list focused, takes the node's day.
    focus(other);
    QString key;
    tree->ExecuteActionNew(key);
    focus(tree);
    tree->ExecuteActionNew(key);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].itemDate.days(), EncodeDate(2024, 3, 15).days());
    EXPECT_EQ(presets[1].itemDate.days(), nodeDay);
    EXPECT_EQ(presets[0].user_nr, kAnna);
}

TEST_F(TimestampsTreeExtDb, AMasterProjectSetBeforeTheNewEntryWinsUnlessAllProjectsShow)
{
    // Read before the handler is connected, so the master project does not filter this read and an
    // Alpha entry can be focused.
    readAndFocus(klgbtsNone, false, nttsTimestamp);
    // the host sets its master when the list asks before a new entry
    QObject::connect(tree, &TqvKLCustomTree::OnBeforeRead, tree, [this] { tree->Filter().MasterProject_Nr = kGeheim; });
    focus(tree);
    QString key;
    tree->ExecuteActionNew(key);
    // With all projects shown the master set by the handler no longer counts, and the preset
    // follows the focused row, which is in Alpha and not in Geheim.
    tree->Filter().FilterShowAllProjects = true;
    tree->ExecuteActionNew(key);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].project_nr, kGeheim);
    EXPECT_EQ(presets[1].project_nr.toUpper(), tree->Rec(tree->FocusedNode())->project_nr.toUpper());
    EXPECT_EQ(presets[1].project_nr.toUpper(), kAlpha);
}

TEST_F(TimestampsTreeExtDb, TwoUsersInTheFilterPresetTheFirst)
{
    readAndFocus(klgbtsNone, false, nttsTimestamp);
    // The users are joined by a semicolon with Bernd in front. The list is not read again, so the
    // rows stay as they were and only the filter text changes the preset.
    tree->Filter().FilterUser_Nr = kBernd + u';' + kAnna;
    focus(other);
    QString key;
    tree->ExecuteActionNew(key);
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].user_nr, kBernd);
}

TEST_F(TimestampsTreeExtDb, AHostHandlerGetsAnEmptyKeyAndIsAllThatRuns)
{
    readAndFocus(klgbtsNone, false, nttsTimestamp);
    QStringList handed;
    // The key passed in is entry(1) but must arrive empty. The result is handed back by reference
    // and becomes the return value of ExecuteActionNew.
    tree->OnActionNewClicked = [&handed](QObject *, QString &key, bool &result) {
        handed << key;
        result = false;
    };
    QString key = entry(1);
    EXPECT_FALSE(tree->ExecuteActionNew(key));
    // A list with one empty string: the handler ran once. An empty list would mean it never ran.
    EXPECT_EQ(handed, QStringList{QString()});
    EXPECT_TRUE(presets.empty());
}

TEST_F(TimestampsTreeExtDb, TheReminderIsOnTheEntryOrOnTheUserOfAUserNode)
{
    readAndFocus(klgbtsNone, false, nttsTimestamp);
    const QString times_nr = tree->SelectedTimes_Nr().toUpper();
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmctsReminderAdd, QString()));
    readAndFocus(klgbtsNone, true, nttsUser);
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmctsReminderAdd, kAnna));
    ASSERT_EQ(opened.size(), 2);
    // The text for an entry is empty, which leaves the space at the end. For a user node the text
    // starts with the user's name.
    EXPECT_EQ(opened[0], QStringLiteral("reminder times %1 ").arg(times_nr));
    EXPECT_TRUE(opened[1].startsWith(QStringLiteral("reminder users %1 Anna").arg(kAnna))) << opened[1].toStdString();
}

TEST_F(TimestampsTreeExtDb, TheDialogsOfTheSelectedEntryOpenWithItsKeys)
{
    readAndFocus(klgbtsNone, false, nttsTimestamp);
    // A copy, not a pointer, because the list reads itself again after each saved dialog and the
    // old records may be gone by then.
    const TTimestampRec rec = *tree->Rec(tree->FocusedNode());
    struct Case {
        TqvKLTreeTimestampsPopupmenuCommand command;
        QString expected;
    };
    const std::vector<Case> cases{{pmctsEditProject, QStringLiteral("project ") + rec.project_nr.toUpper()},
                                  {pmctsEditClient, QStringLiteral("client ") + rec.client_nr.toUpper()},
                                  {pmctsEditUser, QStringLiteral("user ") + kAnna}};
    for (const Case &c : cases) {
        opened.clear();
        // saved: the list reads itself again keeping the entry
        EXPECT_TRUE(tree->ExecutePopupmenuCommand(c.command, QString())) << c.expected.toStdString();
        // Exactly one dialog opened, with the key of the entry's own project, client or user.
        EXPECT_EQ(opened, QStringList{c.expected});
        EXPECT_EQ(tree->SelectedTimes_Nr().toUpper(), rec.times_nr.toUpper());
    }
    // a key that is no GUID text opens nothing
    opened.clear();
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmctsEditProject, QStringLiteral("x' or '1'='1")));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(TimestampsTreeExtDb, ASeparateWindowGetsTheSameKindOfList)
{
    QWidget host;
    TqvKLCustomTree *copy = tree->CreateNewTreeView(&host);
    // The copy is made by the derived class and belongs to the host given, which deletes it. The
    // class name checks the exact type, which the cast alone would not.
    ASSERT_NE(qobject_cast<TqvKLTreeTimestampsExt *>(copy), nullptr);
    EXPECT_EQ(copy->parent(), &host);
    EXPECT_EQ(copy->ClassName(), QStringLiteral("TqvKLTreeTimestampsExt"));
}

TEST_F(TimestampsTreeExtDb, TheBuiltInUsersEntriesMoveThroughTheListOnlyWithASelectedNode)
{
    // The empty key stands for the built-in user, so all three entries now count as its own.
    exec(QStringLiteral("update times set user_nr = :emptyguid where times_nr in (?, ?, ?)"),
         {entry(1), entry(2), entry(5)});
    EXPECT_EQ(KLCountSystemTimestamps(), 3);
    EXPECT_TRUE(tree->Read());
    tree->ClearSelection();
    tree->SetFocusedNode(nullptr);
    // The answer to the question for the target user is prepared up front, so a wrongly started
    // move would go through and show up in the messages.
    notifier->keys = {kBernd};
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmctsMoveToOtherUser, QString()));
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    // Now a node is selected but the list is read-only, which must stop the command just as
    // silently.
    tree->SetReadOnly(true);
    readAndFocus(klgbtsNone, false, nttsTimestamp);
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmctsMoveToOtherUser, QString()));
    EXPECT_TRUE(notifier->messages.isEmpty());
    tree->SetReadOnly(false);
    readAndFocus(klgbtsNone, false, nttsTimestamp);
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmctsMoveToOtherUser, QString()));
    // The message names three entries although only one is selected: the command moves all entries
    // of the built-in user, and none is left afterwards.
    EXPECT_EQ(notifier->messages.value(0).text, KLSystemTimestampsMoveText(3));
    EXPECT_EQ(KLCountSystemTimestamps(), 0);
}

} // namespace
} // namespace kl::test
