/*
 * Checks how a tree list keeps its view (columns, sorting, expanded nodes, toolbars, font scale)
 * in the user's settings store and gets it back. Most tests fill an in-memory store with ini text
 * or let one tree write it, then run Initialize on a tree and compare its state with the stored
 * values. The current view lives in the section named after the tree's GUID, and saved views live
 * in numbered sections beside it. Initialize has to come first, since a tree that has not been
 * through it writes nothing. The fixture replaces user, store, program folder and notifier for
 * each test.
 */
#include "klcustomtree.h"

#include "fakevisibilityuser.h"

#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "kl_widgettest.h"
#include "configuration.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "sysinfo.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

// A list of the widths 100, 80, 60 (and 40 for a fourth column) whose
// expansion state is the keys of its expanded nodes; without a list to
// restore it takes the stored one.
class SettingsTree : public TqvKLCustomTree {
public:
    // The GUID names the section in the store, so the default G leads to TreeOptions_G; an empty
    // GUID turns storing off.
    explicit SettingsTree(int columns = 3, const QString &guid = QStringLiteral("G")) : m_columns(columns)
    {
        SetVisibilityEnv(test::PlainUserEnv());
        SetTreeGUID(guid);
    }
    // The width table has four entries, so a tree must not be built with more than four columns.
    // The counter shows a test when the header was built again.
    void CreateHeader() override
    {
        TqvKLCustomTree::CreateHeader();
        static const int widths[] = {100, 80, 60, 40};
        for (int i = 0; i < m_columns; ++i)
            AddColumn(QStringLiteral("Spalte %1").arg(i), widths[i], 10, -1, true);
        ++createHeaderCalls;
    }
    // Appends to the list without clearing it. Nodes without children are left out even if they
    // are marked as expanded.
    void SaveExpansionState(QStringList &list) override
    {
        for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
            if (n->hasChildren() && Expanded(n))
                list << NodeKey(n);
    }
    // Keys without a matching node are passed over, so the nodes must have been added before this
    // runs.
    void RestoreExpansionState(const QStringList &list) override
    {
        for (const QString &key : list.isEmpty() ? StoredExpansionState() : list)
            if (PVirtualNode n = FindNode(key))
                SetExpanded(n, true);
    }
    // A column without an entry in chooserTypes keeps the type the caller passed in.
    void pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd) override
    {
        if (auto it = chooserTypes.find(column); it != chooserTypes.end())
            cmd = it->second;
    }
    // Nodes {A}, {B} and {C}, each with one child.
    void addNodes()
    {
        for (const char *key : {"{A}", "{B}", "{C}"}) {
            PVirtualNode parent = AddNode(nullptr, QString::fromLatin1(key));
            AddNode(parent, QString::fromLatin1(key) + QStringLiteral("-1"));
        }
    }
    QStringList expandedKeys()
    {
        QStringList keys;
        SaveExpansionState(keys);
        return keys;
    }

    std::map<int, TAddPopupItemType> chooserTypes;
    int createHeaderCalls = 0;

private:
    int m_columns;
};

// The defaulted comparison lets whole vectors of states be compared in a single expectation.
struct ColumnState {
    bool visible;
    int width;
    int position;
    bool operator==(const ColumnState &) const = default;
};

// The result is ordered by column index, not by place in the header; the place is the third value
// of each entry.
std::vector<ColumnState> columnStates(const TqvKLCustomTree &tree)
{
    std::vector<ColumnState> states;
    for (int i = 0; i < tree.ColumnCount(); ++i)
        states.push_back({tree.ColumnVisible(i), tree.ColumnWidth(i), tree.ColumnPosition(i)});
    return states;
}

// A signed-in user with a filled per-user store, a private home and program folder.
class CustomTreeSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(home.root()).mkpath(QStringLiteral("prog"));
        // The program path is replaced before the ini file name is reset, so a name taken from the
        // old path does not stay in use.
        program = std::make_unique<ScopedProgramFilePath>(home.root() + QStringLiteral("/prog/vantrel"));
        KLResetProgramIniFilename();
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
        KLSetCurrentUser(user);
        // The store is not left empty because an empty one is a case of its own, with its own
        // test.
        store.setText(QStringLiteral("[Config]\r\nTreeFontScale=1\r\n"));
    }
    void TearDown() override
    {
        KLClearCurrentUser();
        KLResetProgramIniFilename();
    }
    // The fallback text tells a missing key apart from one stored with an empty value.
    QString value(const QString &section, const QString &key) const
    {
        return store.ReadString(section, key, QStringLiteral("<none>"));
    }
    QStringList keys(const QString &section) const
    {
        QStringList list;
        store.ReadSection(section, list);
        return list;
    }

    // The order of these members matters: scope points to store and scopedNotifier takes notifier,
    // so each is declared after what it uses and is destroyed before it.
    kl::test::TestHome home;
    std::unique_ptr<ScopedProgramFilePath> program;
    TqvMemIniFile store;
    ScopedKLUserParams scope{&store};
    std::shared_ptr<kl::test::RecordingNotifier> notifier = std::make_shared<kl::test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
};

// Section of the current view, number 0. A saved view adds its number, so view 1 is in
// TreeOptions_G_1.
const QString kBase = QStringLiteral("TreeOptions_G");

} // namespace

TEST_F(CustomTreeSettings, ViewIsWrittenAsTheSectionOtherClientsReadAndReadBackTheSame)
{
    std::vector<ColumnState> written;
    {
        SettingsTree tree;
        tree.Initialize(0);
        tree.HideColumn(1);
        tree.SetSortColumn(2);
        tree.SetSortDirection(Qt::DescendingOrder);
        tree.addNodes();
        tree.SetExpanded(tree.FindNode(QStringLiteral("{A}")), true);
        tree.SetExpanded(tree.FindNode(QStringLiteral("{B}")), true);
        tree.DisplayStatus();
        // An empty name with number 0 writes the current view and not one of the saved ones.
        ASSERT_TRUE(tree.WriteUserparams(QString(), 0));
        // The tree is gone at the end of this block, so the second tree can take its state only
        // from the store.
        written = columnStates(tree);
    }
    EXPECT_EQ(written, (std::vector<ColumnState>{{true, 100, 0}, {false, 80, 1}, {true, 60, 2}}));
    QStringList stored = keys(kBase);
    stored.sort();
    // The full list of keys also shows what is not written: this tree has no toolbars, and none of
    // their settings appear.
    EXPECT_EQ(stored, (QStringList{QStringLiteral("Col0"), QStringLiteral("Col1"), QStringLiteral("Col2"),
                                   QStringLiteral("ExpandState"), QStringLiteral("SortColumn"),
                                   QStringLiteral("SortDirection")}));
    EXPECT_EQ(value(kBase, QStringLiteral("Col0")), QStringLiteral("1;100;0"));
    // The three fields are visible, width and position: column 1 is hidden, 80 wide and second in
    // the header.
    EXPECT_EQ(value(kBase, QStringLiteral("Col1")), QStringLiteral("0;80;1"));
    EXPECT_EQ(value(kBase, QStringLiteral("Col2")), QStringLiteral("1;60;2"));
    EXPECT_EQ(value(kBase, QStringLiteral("SortColumn")), QStringLiteral("2"));
    EXPECT_EQ(value(kBase, QStringLiteral("SortDirection")), QStringLiteral("1"));
    EXPECT_EQ(value(kBase, QStringLiteral("ExpandState")), QStringLiteral("7B417D0D0A7B427D"));

    SettingsTree again;
    again.Initialize(0);
    again.addNodes();
    // The empty list makes the tree take the stored state. The nodes have to exist by now, because
    // they are looked up by key.
    again.RestoreExpansionState({});
    EXPECT_EQ(columnStates(again), written);
    EXPECT_EQ(again.SortColumn(), 2);
    EXPECT_EQ(again.SortDirection(), Qt::DescendingOrder);
    EXPECT_EQ(again.expandedKeys(), (QStringList{QStringLiteral("{A}"), QStringLiteral("{B}")}));
    EXPECT_EQ(again.section, kBase);
    EXPECT_EQ(again.activeconfigid, 0);
}

TEST_F(CustomTreeSettings, StoredColumnsSortAndAutoSizeAreApplied)
{
    // The positions 2, 0 and 1 differ from the column order, so the test notices if index and
    // position get mixed up. Col3 has only two fields.
    store.setText(QStringLiteral("[TreeOptions_G]\r\nCol0=1;90;2\r\nCol1=1;70;0\r\nCol2=x;y;1\r\nCol3=0;120\r\n"
                                 "SortColumn=1\r\nSortDirection=0\r\nAutoSizeIndex=0\r\n"));
    SettingsTree tree(4);
    // Set before Initialize, because auto-sizing could otherwise change the stored width 90 of
    // column 0. The stored AutoSizeIndex is still read with the option off.
    tree.SetOption(klopAutoSizeSingleColumn, false);
    tree.Initialize(0);
    // Col2's first fields are no numbers: visible at its own width; Col3 keeps its position
    EXPECT_EQ(columnStates(tree),
              (std::vector<ColumnState>{{true, 90, 2}, {true, 70, 0}, {true, 60, 1}, {false, 120, 3}}));
    EXPECT_EQ(tree.SortColumn(), 1);
    EXPECT_EQ(tree.SortDirection(), Qt::AscendingOrder);
    EXPECT_EQ(tree.AutoSizeIndex(), 0);
}

TEST_F(CustomTreeSettings, AvailableColumnsLimitWhatIsShown)
{
    store.setText(QStringLiteral("[TreeOptions_G]\r\nCol0=1;90\r\n"));
    SettingsTree tree;
    tree.SetOption(klopAutoSizeSingleColumn, false);   // column 0 keeps its width
    // Column 1 is ruled out by its false and column 2 by having no entry, so both end up hidden
    // although the store says nothing about them.
    tree.AvailableColumnIds = {{0, true}, {1, false}};
    tree.Initialize(0);
    EXPECT_EQ(columnStates(tree), (std::vector<ColumnState>{{true, 90, 0}, {false, 80, 1}, {false, 60, 2}}));
}

TEST_F(CustomTreeSettings, ToolbarButtonsHideExactlyTheStoredTags)
{
    store.setText(QStringLiteral("[TreeOptions_G]\r\nToolbarButtons=201;305\r\n"));
    QToolBar toolbar;
    SettingsTree tree;
    tree.SetToolbar(&toolbar);
    // The store names only the hidden buttons. After loading, 201 and 305 are therefore off, and
    // 306 is switched on although it starts as false here.
    tree.VisibleButtons = {{200, true}, {201, true}, {305, true}, {306, false}};
    tree.Initialize(0);
    EXPECT_EQ(tree.VisibleButtons,
              (std::map<int, bool>{{200, true}, {201, false}, {305, false}, {306, true}}));
    EXPECT_FALSE(tree.IsButtonAllowed(201));
    EXPECT_FALSE(tree.IsButtonAllowed(305));
    EXPECT_TRUE(tree.IsButtonAllowed(306));

    tree.VisibleButtons[306] = false;
    ASSERT_TRUE(tree.WriteUserparams(QString(), 0));
    // The list is written from the tree's present state, so the button hidden just now joins the
    // two loaded ones.
    EXPECT_EQ(value(kBase, QStringLiteral("ToolbarButtons")), QStringLiteral("201;305;306"));
    EXPECT_EQ(value(kBase, QStringLiteral("ToolbarShowCaptions")), QStringLiteral("0"));
}

TEST_F(CustomTreeSettings, ToolbarsAndFieldsFollowTheStoredVisibility)
{
    store.setText(QStringLiteral("[TreeOptions_G]\r\nToolbarShowCaptions=1\r\nToolbarFilterVisible=0\r\n"
                                 "ToolbarViewsVisible=1\r\nSearchFieldVisible=0\r\nToolbarQuickEntryVisible=0\r\n"));
    QWidget form;
    auto *panel = new QGroupBox(&form);
    auto *quickEntry = new TKLQuickTaskEntry(panel);
    auto *main = new QToolBar(&form);
    auto *filter = new QToolBar(&form);
    auto *views = new QToolBar(&form);
    // Hidden beforehand, so that the stored 1 has to bring it back.
    views->hide();
    auto *search = new TKLSearchEdit(&form);
    SettingsTree tree;
    tree.SetToolbar(main);
    tree.SetToolbarFilter(filter);
    tree.SetToolbarViews(views);
    tree.SetSearchField(search);
    tree.SetToolbarQuickEntry(quickEntry);
    tree.Initialize(0);
    EXPECT_NE(main->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_NE(filter->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // The form itself is never shown, which makes isVisible false for all its children; isHidden
    // reports only whether the widget itself was hidden.
    EXPECT_TRUE(filter->isHidden());
    EXPECT_FALSE(views->isHidden());
    EXPECT_TRUE(search->isHidden());
    EXPECT_TRUE(quickEntry->isHidden());
    EXPECT_TRUE(panel->isHidden());   // the group box holding the field goes with it

    // Shown by hand after loading: the next write has to record what the toolbar looks like now,
    // not the 0 that was read.
    filter->show();
    ASSERT_TRUE(tree.WriteUserparams(QString(), 0));
    EXPECT_EQ(value(kBase, QStringLiteral("ToolbarFilterVisible")), QStringLiteral("1"));
    EXPECT_EQ(value(kBase, QStringLiteral("ToolbarViewsVisible")), QStringLiteral("1"));
    EXPECT_EQ(value(kBase, QStringLiteral("SearchFieldVisible")), QStringLiteral("0"));
    EXPECT_EQ(value(kBase, QStringLiteral("ToolbarQuickEntryVisible")), QStringLiteral("0"));
}

TEST_F(CustomTreeSettings, OlderColumnKeysAreReadAndTheNextWriteConvertsThem)
{
    // The older key holds the width alone. Visibility and position come from the tree's own
    // column, which gives 1;80;0 on writing.
    store.setText(QStringLiteral("[TreeOptions_G]\r\nColWidth0=80\r\n"));
    SettingsTree tree;
    tree.Initialize(0);
    EXPECT_EQ(tree.ColumnWidth(0), 80);
    ASSERT_TRUE(tree.WriteUserparams(QString(), 0));
    EXPECT_EQ(value(kBase, QStringLiteral("Col0")), QStringLiteral("1;80;0"));
    EXPECT_FALSE(store.ValueExists(kBase, QStringLiteral("ColWidth0")));
}

TEST_F(CustomTreeSettings, NothingIsReadOrWrittenWithoutStoreOrTreeGuid)
{
    // Both sections would hide column 0 if they were read, so a visible column 0 proves that they
    // were not. TreeOptions_ is the name an empty GUID would lead to.
    const QString text = QStringLiteral("[TreeOptions_]\r\nCol0=0;50\r\n[TreeOptions_G]\r\nCol0=0;50\r\n");
    store.setText(text);
    {
        SettingsTree tree(3, QString());
        tree.Initialize(0);
        EXPECT_TRUE(tree.ColumnVisible(0));
        EXPECT_FALSE(tree.ReadUserparams(0));
        EXPECT_FALSE(tree.WriteUserparams(QStringLiteral("Ansicht"), 1));
        EXPECT_EQ(tree.SaveViewConfig(QStringLiteral("Ansicht")), -1);
    }
    EXPECT_EQ(store.text(), text);
    {
        // Here the GUID is present and only the store is missing.
        ScopedKLUserParams noStore(nullptr);
        SettingsTree tree;
        tree.Initialize(0);
        EXPECT_TRUE(tree.ColumnVisible(0));
        EXPECT_FALSE(tree.ReadUserparams(0));
        EXPECT_FALSE(tree.WriteUserparams(QString(), 0));
    }
    EXPECT_EQ(store.text(), text);
    // before Initialize nothing is written either
    {
        // Store and GUID are both there, so only the missing Initialize holds the write back.
        SettingsTree tree;
        EXPECT_FALSE(tree.WriteUserparams(QString(), 0));
    }
    EXPECT_EQ(store.text(), text);
    // These refusals are silent: the user gets no message for them.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(CustomTreeSettings, ANewUsersEmptyStoreTakesTheFirstSettings)
{
    // Replaces the text from SetUp, which would make the store count as filled.
    store.setText(QString());
    SettingsTree tree;
    tree.Initialize(0);
    tree.HideColumn(1);
    // An empty store counts as a successful read, unlike a missing one, and the column hidden just
    // before stays hidden.
    EXPECT_TRUE(tree.ReadUserparams(0)) << "nothing stored yet: the tree keeps its own columns";
    EXPECT_FALSE(tree.ColumnVisible(1));
    EXPECT_TRUE(tree.WriteUserparams(QString(), 0));
    EXPECT_EQ(value(QStringLiteral("TreeOptions_G"), QStringLiteral("Col1")), QStringLiteral("0;80;1"));
}

TEST_F(CustomTreeSettings, SavedViewsTakeSlotsByNameAndRefuseAnEleventh)
{
    SettingsTree tree;
    tree.Initialize(0);
    tree.HideColumn(2);
    const QString name = QStringLiteral("Offene Projekte [Ende]");
    // A new name takes the first free slot; the brackets in it must survive in the ini text.
    EXPECT_EQ(tree.SaveViewConfig(name), 1);
    EXPECT_EQ(value(QStringLiteral("TreeOptions_G_1"), QStringLiteral("Configname")), name);
    EXPECT_EQ(value(QStringLiteral("TreeOptions_G_1"), QStringLiteral("Col2")), QStringLiteral("0;60;2"));
    EXPECT_EQ(tree.activeconfigid, 1);
    EXPECT_EQ(tree.activeconfigname, name);
    // Names are matched without regard to case, so this overwrites slot 1 and the number of saved
    // views stays at one.
    EXPECT_EQ(tree.SaveViewConfig(QStringLiteral("OFFENE PROJEKTE [ENDE]")), 1);
    EXPECT_EQ(tree.CountSavedConfigs(), 1);

    for (int i = 2; i <= 10; ++i)
        EXPECT_EQ(tree.SaveViewConfig(QStringLiteral("Ansicht %1").arg(i)), i);
    EXPECT_EQ(tree.CountSavedConfigs(), 10);
    const QString before = store.text();
    // All ten slots are taken by other names. Both ways of saving return -1, leave the store as it
    // was and show one message each, and view 10 stays active.
    EXPECT_EQ(tree.SaveViewConfig(QStringLiteral("Elf")), -1);
    EXPECT_EQ(tree.SaveConfigAs(QStringLiteral("Elf"), 1, Qt::AscendingOrder, -1), -1);
    EXPECT_EQ(store.text(), before);
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.at(0).text, QStringLiteral("Es können höchstens 10 Ansichten gespeichert werden."));
    EXPECT_EQ(tree.activeconfigid, 10);
}

TEST_F(CustomTreeSettings, LoadingDeletingAndResettingViews)
{
    SettingsTree tree;
    tree.Initialize(0);
    tree.HideColumn(1);
    ASSERT_EQ(tree.SaveViewConfig(QStringLiteral("Ohne Kunde")), 1);
    // Changes the current view after saving, so that loading view 1 has something to undo: the
    // width goes from 150 back to 100 and column 1 is hidden again.
    tree.SetColumnVisible(1, true);
    tree.SetColumnWidth(0, 150);
    ASSERT_TRUE(tree.WriteUserparams(QString(), 0));

    ASSERT_TRUE(tree.LoadViewConfig(1));
    EXPECT_FALSE(tree.ColumnVisible(1));
    EXPECT_EQ(tree.ColumnWidth(0), 100);
    EXPECT_EQ(tree.activeconfigid, 1);
    EXPECT_EQ(tree.activeconfigname, QStringLiteral("Ohne Kunde"));
    EXPECT_EQ(tree.section, QStringLiteral("TreeOptions_G_1"));
    // There are ten slots, so 11 is refused.
    EXPECT_FALSE(tree.LoadViewConfig(11));

    // resetting forgets the current view but keeps the saved ones
    tree.ResetViewConfig();
    EXPECT_FALSE(store.SectionExists(kBase));
    EXPECT_EQ(tree.activeconfigid, 0);
    // The columns are back at the widths and places from CreateHeader, not at those of the view
    // loaded last.
    EXPECT_EQ(columnStates(tree), (std::vector<ColumnState>{{true, 100, 0}, {true, 80, 1}, {true, 60, 2}}));
    EXPECT_EQ(value(QStringLiteral("TreeOptions_G_1"), QStringLiteral("Configname")), QStringLiteral("Ohne Kunde"));

    // Loaded once more so that the view being deleted is the active one; the tree then falls back
    // to number 0.
    ASSERT_TRUE(tree.LoadViewConfig(1));
    EXPECT_TRUE(tree.DeleteViewConfig(1));
    EXPECT_FALSE(store.SectionExists(QStringLiteral("TreeOptions_G_1")));
    EXPECT_EQ(tree.activeconfigid, 0);
    EXPECT_EQ(tree.CountSavedConfigs(), 0);
    // Number 0 is the current view, which cannot be deleted this way.
    EXPECT_FALSE(tree.DeleteViewConfig(0));
}

TEST_F(CustomTreeSettings, SaveConfigAsStoresAPresetOfTheRebuiltColumns)
{
    SettingsTree tree;
    tree.Initialize(0);
    // This width must not get into the preset: SaveConfigAs builds the header again first, so Col0
    // is stored with 100.
    tree.SetColumnWidth(0, 150);
    const int calls = tree.createHeaderCalls;
    EXPECT_EQ(tree.SaveConfigAs(QStringLiteral("Nach Kunde [Kunde]"), 1, Qt::DescendingOrder, 0), 1);
    // Exactly one more call, compared with the count taken before because Initialize has already
    // built the header.
    EXPECT_EQ(tree.createHeaderCalls, calls + 1);
    const QString view = QStringLiteral("TreeOptions_G_1");
    EXPECT_EQ(value(view, QStringLiteral("Col0")), QStringLiteral("1;100;0"));
    EXPECT_EQ(value(view, QStringLiteral("SortColumn")), QStringLiteral("1"));
    EXPECT_EQ(value(view, QStringLiteral("SortDirection")), QStringLiteral("1"));
    EXPECT_EQ(value(view, QStringLiteral("AutoSizeIndex")), QStringLiteral("0"));
    EXPECT_EQ(value(view, QStringLiteral("Configname")), QStringLiteral("Nach Kunde [Kunde]"));
}

TEST_F(CustomTreeSettings, ColumnChooserListsSwitchesAndStoresColumns)
{
    SettingsTree tree;
    tree.Initialize(0);
    // The header order is now 2, 0, 1, and the chooser has to follow it instead of the column
    // index.
    tree.SetColumnPosition(2, 0);
    // A disabled column stays in the menu but is greyed out; a hidden one gets no entry at all.
    tree.chooserTypes = {{0, apDisabled}, {1, apHidden}};
    // The menu has the tree as its parent and is also held by the pointer. It is declared after
    // the tree and so goes first, which takes it off the tree's list of children.
    std::unique_ptr<QMenu> menu(tree.CreateHeaderPopupmenu(&tree));
    ASSERT_TRUE(menu);
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 2);   // column 1 left out; header order: column 2 first
    EXPECT_EQ(items.at(0)->text(), QStringLiteral("Spalte 2"));
    EXPECT_TRUE(items.at(0)->isChecked());
    EXPECT_TRUE(items.at(0)->isEnabled());
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("Spalte 0"));
    EXPECT_FALSE(items.at(1)->isEnabled());

    // Triggering an entry switches the column and writes the view at once, without a call to
    // WriteUserparams here.
    items.at(0)->trigger();
    EXPECT_FALSE(tree.ColumnVisible(2));
    EXPECT_EQ(value(kBase, QStringLiteral("Col2")), QStringLiteral("0;60;0"));

    // the last visible column cannot be switched off
    tree.chooserTypes.clear();
    // Column 2 is already off, so column 0 is now the only visible one: its entry is the checked
    // one and has to be disabled, while the other two can be switched on.
    tree.HideColumn(1);
    menu.reset(tree.CreateHeaderPopupmenu(&tree));
    ASSERT_EQ(menu->actions().size(), 3);
    for (QAction *item : menu->actions())
        EXPECT_EQ(item->isEnabled(), !item->isChecked()) << item->text().toStdString();

    // Either option alone is enough to get no menu, so the first is taken back before the second
    // is tried.
    tree.SetOption(klopCanNotToggleColumns, true);
    EXPECT_EQ(tree.CreateHeaderPopupmenu(&tree), nullptr);
    tree.SetOption(klopCanNotToggleColumns, false);
    tree.SetOption(klopCreateHeaderPopupmenu, false);
    EXPECT_EQ(tree.CreateHeaderPopupmenu(&tree), nullptr);
}

TEST_F(CustomTreeSettings, HeaderClickSortsAndStores)
{
    SettingsTree tree;
    tree.Initialize(0);
    EXPECT_EQ(tree.SortColumn(), 0);
    EXPECT_EQ(tree.SortDirection(), Qt::AscendingOrder);
    // Column 0 is already the sort column, so the click turns the direction round; a click on
    // another column moves the sorting there.
    tree.HeaderClick(0);
    EXPECT_EQ(tree.SortColumn(), 0);
    EXPECT_EQ(tree.SortDirection(), Qt::DescendingOrder);
    tree.HeaderClick(2);
    EXPECT_EQ(tree.SortColumn(), 2);
    EXPECT_EQ(value(kBase, QStringLiteral("SortColumn")), QStringLiteral("2"));
}

TEST_F(CustomTreeSettings, FontScaleSetsFontNodeHeightAndColumnFactor)
{
    SettingsTree tree;
    tree.Initialize(0);
    EXPECT_EQ(tree.GetFontSize(), 9);
    tree.SetFontScale(klfsSmall);
    EXPECT_EQ(tree.font().pointSize(), 8);
    EXPECT_EQ(tree.HeaderFont().pointSize(), 8);
    EXPECT_EQ(tree.DefaultNodeHeight(), 14);
    // Toolbar and small text are one and two points below the list font: 8 gives 7 and 6.
    EXPECT_EQ(tree.GetFontSizeToolbar(), 7);
    EXPECT_EQ(tree.GetFontSizeSmall(), 6);
    tree.SetFontScale(klfsBig);
    EXPECT_EQ(tree.GetFontSize(), 11);
    // The biggest scale widens columns by 1.2, so 100 becomes 120.
    EXPECT_EQ(tree.CWF(100), 120);

    // A second tree is needed because the stored scale is picked up in Initialize.
    store.WriteString(QStringLiteral("Config"), QStringLiteral("TreeFontScale"), QStringLiteral("2"));
    SettingsTree large;
    large.Initialize(0);
    EXPECT_EQ(large.FontScale(), klfsLarge);
    EXPECT_EQ(large.font().pointSize(), 10);
    EXPECT_EQ(large.HeaderHeight, 23);   // CWF(21) at 1.1
}

// The section is named by the class (this test tree has no meta-object of its own).
TEST_F(CustomTreeSettings, ColumnCaptionsComeFromTheProgramIni)
{
    // Written before Initialize, since the captions are taken over there. Only column 1 has an
    // entry, so the others keep their own caption.
    KLWriteProgramIni(QStringLiteral("Columnheaders_TqvKLCustomTree"), QStringLiteral("Col_1"),
                      TVariant::fromUnicodeString(QStringLiteral("Mandant")));
    SettingsTree tree;
    tree.Initialize(0);
    EXPECT_EQ(tree.ColumnCaption(0), QStringLiteral("Spalte 0"));
    EXPECT_EQ(tree.ColumnCaption(1), QStringLiteral("Mandant"));

    // Writes the captions now in use for all columns, so the replaced one is stored again and the
    // other two are added.
    EXPECT_TRUE(tree.WriteColumnTitlesToIni());
    // The empty fallback makes a caption that was not written fail the comparison.
    const auto caption = [](int i) {
        return KLReadProgramIni(QStringLiteral("Columnheaders_TqvKLCustomTree"), QStringLiteral("Col_%1").arg(i),
                                TVariant::fromUnicodeString(QString()))
            .toString();
    };
    EXPECT_EQ(caption(0), QStringLiteral("Spalte 0"));
    EXPECT_EQ(caption(1), QStringLiteral("Mandant"));
    EXPECT_EQ(caption(2), QStringLiteral("Spalte 2"));
}

namespace {

// A left click in the middle of the column's header section.
void clickHeader(TqvKLCustomTree &tree, int column)
{
    // Works out the middle of the section, away from its edges, where a press would start resizing
    // the column.
    QHeaderView *header = tree.Header();
    const QPointF pos(header->sectionViewportPosition(column) + header->sectionSize(column) / 2.0,
                      header->height() / 2.0);
    const QPointF global = header->viewport()->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Mouse events of a header arrive at its viewport, so they are sent there and not to the
    // header itself.
    QApplication::sendEvent(header->viewport(), &press);
    QApplication::sendEvent(header->viewport(), &release);
}

} // namespace

TEST_F(CustomTreeSettings, ClickOnTheHeaderSortsOnce)
{
    SettingsTree tree;
    tree.resize(400, 200);
    // Shown before the clicks so that the header sections have real positions to aim at.
    tree.show();
    tree.Initialize(0);
    clickHeader(tree, 0);
    EXPECT_EQ(tree.SortColumn(), 0);
    // If one click were handled twice, the direction would already be back at ascending.
    EXPECT_EQ(tree.SortDirection(), Qt::DescendingOrder);
    clickHeader(tree, 1);
    EXPECT_EQ(tree.SortColumn(), 1);
    // The first click on another column moves the sorting and leaves the direction descending;
    // only the second click turns it.
    EXPECT_EQ(tree.SortDirection(), Qt::DescendingOrder);
    clickHeader(tree, 1);
    EXPECT_EQ(tree.SortDirection(), Qt::AscendingOrder);
    EXPECT_EQ(value(kBase, QStringLiteral("SortColumn")), QStringLiteral("1"));
    EXPECT_EQ(value(kBase, QStringLiteral("SortDirection")), QStringLiteral("0"));
}

// The settings object's own store: the conversion also stores the user's
// settings; without a database that fails with an error message, and the
// tree's settings still are converted and written.
TEST_F(CustomTreeSettings, ConversionInTheSettingsObjectsStoreWithoutDatabase)
{
    KLConfigurationCreate();
    // The reference belongs to the configuration object and must not be used after
    // KLConfigurationFree.
    TqvMemIniFile &ini = KLConfiguration()->userparamsini();
    ini.setText(QStringLiteral("[TreeOptions_G]\r\nColWidth0=80\r\n"));
    bool written = false;
    {
        SettingsTree tree;
        tree.Initialize(0);
        written = tree.WriteUserparams(QString(), 0);
    }
    // The results are copied out and checked only after the object is freed, so a failed check
    // cannot leave it behind for the next test.
    const QString col0 = ini.ReadString(kBase, QStringLiteral("Col0"), QString());
    const bool oldGone = !ini.ValueExists(kBase, QStringLiteral("ColWidth0"));
    KLConfigurationFree();
    EXPECT_TRUE(written);
    EXPECT_EQ(col0, QStringLiteral("1;80;0"));
    EXPECT_TRUE(oldGone);
    // the user learns that the settings did not reach the database
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages.at(0).text.contains(QStringLiteral("Benutzereinstellungen")));
}

TEST_F(CustomTreeSettings, VisibilityModeIsKeptPerViewWhenOffered)
{
    SettingsTree tree;
    tree.Initialize(0);
    ASSERT_TRUE(tree.WriteUserparams(QString(), 0));
    EXPECT_FALSE(store.ValueExists(kBase, QStringLiteral("Visibilitymode")));

    tree.SetOption(klopShowFilterVisibility, true);
    // The option is on now, and the key goes only into the section of view 2; the current view's
    // section still has none.
    ASSERT_TRUE(tree.WriteUserparams(QStringLiteral("Eigene"), 2));
    EXPECT_EQ(value(QStringLiteral("TreeOptions_G_2"), QStringLiteral("Visibilitymode")),
              QString::number(int(tree.Visibilitymode())));
    EXPECT_FALSE(store.ValueExists(kBase, QStringLiteral("Visibilitymode")));
}

// Pictures for a person: a list restored from its stored view (the middle
// column hidden, sorted by the last one descending, {A} and {B} expanded) and
// its column chooser.
TEST_F(CustomTreeSettings, PicturesOfARestoredViewAndItsColumnChooser)
{
    // The text describes the same view as the first test writes, including its ExpandState value.
    store.setText(QStringLiteral("[TreeOptions_G]\r\nCol0=1;100;0\r\nCol1=0;80;1\r\nCol2=1;60;2\r\n"
                                 "SortColumn=2\r\nSortDirection=1\r\nExpandState=7B417D0D0A7B427D\r\n"));
    SettingsTree tree;
    tree.resize(260, 180);
    tree.Initialize(0);
    tree.addNodes();
    // The walk includes the child nodes, so every row in the picture has text, such as {A} / 0 in
    // the first cell.
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
        for (int column = 0; column < 3; ++column)
            tree.SetNodeText(n, column, QStringLiteral("%1 / %2").arg(tree.NodeKey(n)).arg(column));
    tree.RestoreExpansionState({});
    tree.show();
    // Lets the window finish its layout and painting before the picture is taken.
    QApplication::processEvents();
    EXPECT_EQ(tree.expandedKeys(), (QStringList{QStringLiteral("{A}"), QStringLiteral("{B}")}));
    EXPECT_FALSE(tree.ColumnVisible(1));
    test::saveScreenshot(tree, QStringLiteral("customtree_settings_restored"));

    std::unique_ptr<QMenu> menu(tree.CreateHeaderPopupmenu(&tree));
    ASSERT_TRUE(menu);
    // The menu is never opened, so it has to be given its size by hand.
    menu->adjustSize();
    test::saveScreenshot(*menu, QStringLiteral("customtree_settings_chooser"));
}
