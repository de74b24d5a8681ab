/*
 * Drives the tree's commands the way a user reaches them, through keys, menu entries, toolbar
 * buttons and mouse clicks, and also directly through numbered configuration commands. A tree
 * subclass replaces the command handlers with counters, so a test compares how often an edit,
 * delete, new, print or read ran. The fixture supplies the signed-in user, an in-memory settings
 * store, a notifier that records questions and plays back prepared answers, and a window with a
 * main toolbar. Toolbars, search field and tree key have to be set before the tree is initialised,
 * because header, buttons and stored settings are built at that point. Saved views live in store
 * sections named after the tree key plus a slot number, and many tests check such a section after
 * a command.
 */
#include "klcustomtree.h"

#include "fakevisibilityuser.h"

#include "kl_qstringprint.h"
#include "kl_sendkeys.h"
#include "kl_testsupport.h"
#include "kl_toolbarlegend.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kl_widgettest.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace kl;

namespace {

// Names the store sections used below: TreeOptions_G holds the current settings, TreeOptions_G_1
// the view saved in slot 1.
const QString kCommandsGuid = QStringLiteral("G");

// A list of two columns whose commands are counted; its toolbar has new, edit
// and delete buttons, a separator and the view-settings button.
class CommandTree : public TqvKLCustomTree {
public:
    explicit CommandTree(QWidget *parent = nullptr) : TqvKLCustomTree(parent)
    {
        // Runs before any toolbar exists; the map filled below is read when CreateToolbar applies
        // it to the new buttons.
        SetVisibilityEnv(test::PlainUserEnv());
        // the buttons the user may switch
        for (int tag : {100, 101, 102, 400})
            VisibleButtons[tag] = true;
    }

    int edits = 0, deletes = 0, reads = 0, news = 0, prints = 0;
    // Keeps the settings id of each Initialize call, so a test can tell which view was loaded: 3
    // for the view in slot 3, 0 for the defaults.
    QList<int> initializedWith;
    QStringList readKeys;
    // CreateHeader copies this into the first column, so it has to be set before Initialize; a
    // later change does not reach a header already built.
    bool editableName = false;

    // The comma operator counts the call first and then yields true, so the tree sees a command
    // that succeeded.
    bool ExecuteActionEdit(const QString &) override { return ++edits, true; }
    bool ExecuteActionDelete(const QString &) override { return ++deletes, true; }
    bool ExecuteActionNew(QString &) override { return ++news, true; }
    bool Print(const QString &, bool) override { return ++prints, true; }
    // Loads no rows: it counts the call and notes the key. The nodes the tests work on are added
    // by hand and do not come from a read.
    bool Read(const QString &key) override
    {
        ++reads;
        readKeys << key;
        return true;
    }
    void Initialize(int settingsid) override
    {
        initializedWith << settingsid;
        TqvKLCustomTree::Initialize(settingsid);
    }
    void CreateHeader() override
    {
        // The base goes first and the columns follow; column 0 can be fetched from the model only
        // after it has been added.
        TqvKLCustomTree::CreateHeader();
        AddColumn(QStringLiteral("Name"), 100, 10, -1, true);
        AddColumn(QStringLiteral("Nummer"), 80, 10, -1, true);
        Model()->column(0)->editable = editableName;
    }
    void CreateToolbar() override
    {
        TqvKLCustomTree::CreateToolbar();
        // One handler serves all plain buttons. It passes the sender on, and the numeric tag given
        // to each button is how the tests tell them apart.
        const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
        KLAddToolbutton(Toolbar(), QStringLiteral("Neu"), 100, 0, QStringLiteral("Neuen Datensatz anlegen"), true, click);
        KLAddToolbutton(Toolbar(), QStringLiteral("Bearbeiten"), 101, 2, QStringLiteral("Datensatz bearbeiten"), true, click);
        KLAddToolbutton(Toolbar(), QStringLiteral("Löschen"), 102, 1, QStringLiteral("Datensatz löschen"), true, click);
        KLAddToolbarSeparator(Toolbar(), QStringLiteral("sepConfigs"), true);
        // This button has two ways in: a click goes to ConfigToolbuttonClick, while opening its
        // drop-down fills the menu through ViewSettingsMenuPopup.
        btnConfig = KLAddToolbuttonWithMenu(Toolbar(), QStringLiteral("Ansicht"), 200, 147,
                                            QStringLiteral("Ansichtseinstellungen laden/speichern"), true,
                                            [this](QObject *sender) { ConfigToolbuttonClick(sender); }, tbsDropDown,
                                            [this](QObject *menu) { ViewSettingsMenuPopup(qobject_cast<QMenu *>(menu)); });
        if (ToolbarFilter())
            KLAddToolbutton(ToolbarFilter(), QStringLiteral("Filter"), 400, 10, QStringLiteral("Filter setzen"), true, click);
        // Comes last because it applies the map to buttons that must already exist. CreateToolbar
        // may run again on the same tree, and the map is then applied anew.
        ApplyVisibleButtons();
    }
    // Hands out the counting subclass, which lets the window test find CommandTree objects, with
    // their recorded read keys, inside the windows it opens.
    TqvKLCustomTree *CreateNewTreeView(QWidget *parent) override { return new CommandTree(parent); }
};

// A signed-in user, a per-user store and a notifier that records.
class TreeCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user is set globally, so TearDown has to clear it or it would carry over into the
        // next test.
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
        KLSetCurrentUser(user);
        // a user's store is never empty: the trees read and write only a filled one
        store.WriteString(QStringLiteral("Config"), QStringLiteral("TreeFontScale"), QStringLiteral("1"));
    }
    void TearDown() override { KLClearCurrentUser(); }

    // A tree in a window with a main toolbar, initialised, with two nodes, the first focused.
    std::unique_ptr<CommandTree> makeTree(bool editable = false)
    {
        std::unique_ptr<CommandTree> tree = newTree();
        // Has to come before Initialize, which builds the header from it.
        tree->editableName = editable;
        tree->Initialize(0);
        tree->AddNode(nullptr, QStringLiteral("{A}"), 0, {QStringLiteral("Alt"), QStringLiteral("1")});
        tree->AddNode(nullptr, QStringLiteral("{B}"), 0, {QStringLiteral("Neu"), QStringLiteral("2")});
        // The focus goes to the row "Alt"; the key tests depend on it, since the keys act on the
        // focused node.
        tree->SetFocusedNode(tree->GetFirst());
        return tree;
    }

    // A tree below the main toolbar and the given filter and views toolbars, not yet initialised.
    std::unique_ptr<CommandTree> newTree(QToolBar *filter = nullptr, QToolBar *views = nullptr)
    {
        // The tree is owned by the returned pointer and is also a child of the window. A test's
        // local pointer dies before the fixture, and the tree then takes itself off the window, so
        // it is deleted once. Don't let it outlive the fixture.
        auto tree = std::make_unique<CommandTree>(&window);
        tree->SetToolbar(toolbar);
        for (QToolBar *bar : {filter, views})
            if (bar)
                layout->insertWidget(1, bar);
        // Both toolbars may be null; the tree then has no toolbar of that kind, and CreateToolbar
        // leaves out the filter button.
        tree->SetToolbarFilter(filter);
        tree->SetToolbarViews(views);
        // Set before Initialize, since the key decides which store sections the tree reads.
        tree->SetTreeGUID(kCommandsGuid);
        layout->addWidget(tree.get());
        return tree;
    }

    static void pressAndRelease(QWidget *target, int key, Qt::KeyboardModifiers modifiers, const QString &text = {})
    {
        // sendEvent delivers at once and to the given widget, whatever has the focus. It takes no
        // ownership, so the events can live on the stack.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &release);
    }

    static TMenuItemExtended *item(QMenu *menu, const QString &caption)
    {
        // The first entry with exactly this caption wins. The result is null when there is none,
        // and also when the matching action is not a TMenuItemExtended.
        for (QAction *action : menu->actions())
            if (action->text() == caption)
                return dynamic_cast<TMenuItemExtended *>(action);
        return nullptr;
    }

    static QStringList captions(const QMenu *menu)
    {
        // Separators appear as "-", and hidden actions are listed too, so a test that cares about
        // visibility has to ask the action itself.
        QStringList list;
        for (const QAction *action : menu->actions())
            list << KLMenuItemCaption(action);
        return list;
    }

    std::shared_ptr<test::RecordingNotifier> notifier = std::make_shared<test::RecordingNotifier>();
    // Declaration order matters in this block: each scoped object refers to the member before it
    // and, because members are destroyed in reverse, is gone before that member.
    ScopedNotifier scopedNotifier{notifier};
    TqvMemIniFile store;
    ScopedKLUserParams scopedStore{&store};
    QWidget window;
    // The window owns the layout and the toolbar, so these are plain pointers that are not deleted
    // here.
    QVBoxLayout *layout = new QVBoxLayout(&window);
    // The initialiser uses window and layout, so this member has to stay below both.
    QToolBar *toolbar = [this] {
        auto *bar = new QToolBar(&window);
        layout->addWidget(bar);
        return bar;
    }();
};

} // namespace

// The keys of a list on a focused node of a tree without editable columns.
TEST_F(TreeCommandsTest, KeysOnAFocusedNode)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        TqvKLTreeOption option;   // set for the case; klopCreatePopupmenu stands for none
        // Expected calls in this order. The modifiers matter: Return edits, with Ctrl it does
        // nothing, with Shift and Ctrl it edits again, and Delete with Shift does nothing. The
        // last four rows repeat a working key with the option that turns it off and expect zeros.
        int edits, deletes, reads, news;
    } cases[] = {
        {"Enter", Qt::Key_Return, none, klopCreatePopupmenu, 1, 0, 0, 0},
        {"Ctrl+Enter", Qt::Key_Return, ctrl, klopCreatePopupmenu, 0, 0, 0, 0},
        {"Shift+Ctrl+Enter", Qt::Key_Return, shift | ctrl, klopCreatePopupmenu, 1, 0, 0, 0},
        {"Delete", Qt::Key_Delete, none, klopCreatePopupmenu, 0, 1, 0, 0},
        {"Shift+Delete", Qt::Key_Delete, shift, klopCreatePopupmenu, 0, 0, 0, 0},
        {"F5", Qt::Key_F5, none, klopCreatePopupmenu, 0, 0, 1, 0},
        {"Insert", Qt::Key_Insert, none, klopCreatePopupmenu, 0, 0, 0, 1},
        {"Delete, klopActionDisabledDelete", Qt::Key_Delete, none, klopActionDisabledDelete, 0, 0, 0, 0},
        {"F5, klopDisableRefreshWithF5", Qt::Key_F5, none, klopDisableRefreshWithF5, 0, 0, 0, 0},
        {"Insert, klopActionDisabledNew", Qt::Key_Insert, none, klopActionDisabledNew, 0, 0, 0, 0},
        {"Enter, klopActionDisabledEdit", Qt::Key_Return, none, klopActionDisabledEdit, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        // A fresh tree for each row keeps options and counters of one case out of the next.
        std::unique_ptr<CommandTree> tree = makeTree();
        tree->SetOption(c.option, true);
        ASSERT_NE(tree->FocusedNode(), nullptr);
        // Reads made while the tree was set up are subtracted, so the row's number stands for the
        // key alone.
        const int reads = tree->reads;
        // Return carries "\r" as its text, as a real key press does. Without that the test would
        // miss code that looks at the typed text.
        pressAndRelease(tree.get(), c.key, c.modifiers, c.key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        EXPECT_EQ(tree->edits, c.edits) << c.name;
        EXPECT_EQ(tree->deletes, c.deletes) << c.name;
        EXPECT_EQ(tree->reads - reads, c.reads) << c.name;
        EXPECT_EQ(tree->news, c.news) << c.name;
        EXPECT_FALSE(KLViewIsEditing(tree.get())) << c.name;
    }
}

TEST_F(TreeCommandsTest, TypingOnAnEditableColumnOpensTheEditor)
{
    // The blocks below each build and destroy their own tree, so an editor left open in one is
    // gone before the next starts.
    window.show();
    {
        std::unique_ptr<CommandTree> tree = makeTree(true);
        pressAndRelease(tree.get(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        ASSERT_TRUE(KLViewIsEditing(tree.get()));
        auto *editor = qobject_cast<QLineEdit *>(tree->focusWidget());
        ASSERT_NE(editor, nullptr);
        // The typed letter replaces the cell's text "Alt"; it is not appended to it.
        EXPECT_EQ(editor->text(), QStringLiteral("x"));
        EXPECT_EQ(tree->edits, 0);
    }
    {
        // a blank opens the editor and types nothing into it: the cell's text stays, selected
        std::unique_ptr<CommandTree> tree = makeTree(true);
        pressAndRelease(tree.get(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        ASSERT_TRUE(KLViewIsEditing(tree.get()));
        auto *editor = qobject_cast<QLineEdit *>(tree->focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("Alt"));
        EXPECT_EQ(editor->selectedText(), QStringLiteral("Alt"));
    }
    {
        // read-only: the letter goes to the view's own search
        std::unique_ptr<CommandTree> tree = makeTree(true);
        tree->SetReadOnly(true);
        // The focus is set once more after the switch to read-only, so a missing focus cannot be
        // the reason why no editor opens.
        tree->SetFocusedNode(tree->GetFirst());
        pressAndRelease(tree.get(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        EXPECT_FALSE(KLViewIsEditing(tree.get()));
    }
    // Covers all three blocks: neither the typing nor the refused editing may put a question or
    // message to the user.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// Keys typed into a cell's editor belong to the editor: Return ends the
// editing (the typed name is stored) and runs no command of the list, nor the
// default button of the dialog around it; Delete, Insert and F5 edit the text
// and run no command either.
TEST_F(TreeCommandsTest, KeysTypedIntoACellEditorEndTheEditingAndRunNoCommand)
{
    // The dialog outlives the loop's trees. In the second round the tree becomes its child, but
    // the local pointer deletes the tree at the end of the round, before the dialog is destroyed.
    QDialog dialog(&window, Qt::Window);
    auto *dialogLayout = new QVBoxLayout(&dialog);
    auto *save = new QPushButton(QStringLiteral("Speichern"), &dialog);
    save->setDefault(true);
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    window.show();
    const auto typeIntoTheFocus = [](int key, const QString &text = {}) {
        // Keys go to the widget that has the application's focus, as typed keys would, so a key
        // that moved the focus would show up in the next one. ASSERT_NE leaves this lambda only,
        // not the test.
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    };
    for (const bool inDialog : {false, true}) {
        SCOPED_TRACE(inDialog ? "in a dialog" : "in a window");
        std::unique_ptr<CommandTree> tree = makeTree(true);
        if (inDialog) {
            tree->setParent(&dialog);
            dialogLayout->insertWidget(0, tree.get());
            dialog.show();
            dialog.activateWindow();
        } else {
            window.activateWindow();
        }
        // The window has to be shown and activated before the focus is set, or there may be no
        // focus widget to type into.
        QApplication::processEvents();
        tree->setFocus();
        const int reads = tree->reads;
        tree->edit(tree->IndexOfNode(tree->GetFirst(), 0));
        ASSERT_TRUE(KLViewIsEditing(tree.get()));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // Moving the cursor also drops any selection. Delete then takes one character, so "Alt"
        // becomes "lt"; with the whole text selected it would empty the field. Insert and F5 must
        // leave "lt" as it is.
        editor->setCursorPosition(0);
        for (const int key : {int(Qt::Key_Delete), int(Qt::Key_Insert), int(Qt::Key_F5)})
            typeIntoTheFocus(key);
        EXPECT_EQ(editor->text(), QStringLiteral("lt"));
        // With everything selected the first typed letter replaces "lt", and the field ends up as
        // exactly the new name.
        editor->selectAll();
        // The text is what the line edit inserts, so all letters share one key code. Digits and
        // the blank get their own: "2" becomes Key_0 + 2, which is Key_2.
        for (const QChar c : QStringLiteral("Webshop 2"))
            typeIntoTheFocus(c.isDigit() ? Qt::Key_0 + c.digitValue() : c == u' ' ? Qt::Key_Space : Qt::Key_A, c);
        // No character of the name, the blank included, may have closed the editor; the Return
        // that follows is what ends it.
        ASSERT_TRUE(KLViewIsEditing(tree.get()));
        typeIntoTheFocus(Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents();   // the editor's commit comes after its key
        EXPECT_FALSE(KLViewIsEditing(tree.get()));
        EXPECT_EQ(tree->NodeText(tree->GetFirst(), 0), QStringLiteral("Webshop 2"));
        EXPECT_EQ(tree->edits, 0);
        EXPECT_EQ(tree->deletes, 0);
        EXPECT_EQ(tree->news, 0);
        // Compared with the count taken before editing, so this covers F5 as well as the commit of
        // the new text.
        EXPECT_EQ(tree->reads, reads);
        EXPECT_EQ(saves, 0);
        // the same Return on the list itself opens the record, as ever
        tree->setFocus();
        // The counterpart to the zeros above: outside the editor the same key does reach the edit
        // command, which shows that the counter would have moved.
        typeIntoTheFocus(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(tree->edits, 1);
        if (inDialog)
            dialog.hide();
    }
}

TEST_F(TreeCommandsTest, ViewSettingsMenuListsColumnsToolbarAndSavedViews)
{
    // Three slots are written but two are listed: the one named "-" counts as empty. The menu
    // numbers by position while the commands carry the slot, so slot 3 appears as "2. Alle" with
    // "3" in String1.
    store.WriteString(QStringLiteral("TreeOptions_G_1"), QStringLiteral("Configname"), QStringLiteral("Offene Projekte [Ende]"));
    store.WriteString(QStringLiteral("TreeOptions_G_3"), QStringLiteral("Configname"), QStringLiteral("Alle"));
    store.WriteString(QStringLiteral("TreeOptions_G_4"), QStringLiteral("Configname"), QStringLiteral("-"));
    std::unique_ptr<CommandTree> tree = makeTree();
    // Hides the second column so that its entry starts unticked and the click further down has
    // something to switch on.
    tree->SetColumnVisible(1, false);
    // Marks slot 3 as the view in use, which is what puts the tick on its entry.
    tree->activeconfigid = 3;
    int opened = 0;
    tree->OnOpenInWindow = [&](QObject *) { ++opened; };
    QMenu menu;
    tree->FillViewSettingsMenu(&menu, nullptr);
    EXPECT_EQ(captions(&menu), (QStringList{"In eigenem Fenster öffnen", "-", "Spalten ein/ausblenden", "-",
                                            "Knopfleiste", "-", "Speichern unter ...", "Rücksetzen", "-", "Löschen",
                                            "-", "1. Offene Projekte [Ende]", "2. Alle"}));
    TMenuItemExtended *columns = item(&menu, QStringLiteral("Spalten ein/ausblenden"));
    ASSERT_NE(columns, nullptr);
    ASSERT_NE(columns->menu(), nullptr);
    EXPECT_EQ(captions(columns->menu()), (QStringList{"Name", "Nummer"}));
    EXPECT_TRUE(columns->menu()->actions()[0]->isChecked());
    EXPECT_FALSE(columns->menu()->actions()[1]->isChecked());
    TMenuItemExtended *remove = item(&menu, QStringLiteral("Löschen"));
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(captions(remove->menu()), (QStringList{"1. Offene Projekte [Ende]", "2. Alle"}));
    auto *deleteFirst = dynamic_cast<TMenuItemExtended *>(remove->menu()->actions()[0]);
    // The tag is the number of the configuration command: 203 deletes a view, 202 loads one, 201
    // saves one. String1 holds the slot and String2 the name, the two arguments the command works
    // with.
    EXPECT_EQ(deleteFirst->Tag, 203);
    EXPECT_EQ(deleteFirst->String1, QStringLiteral("1"));
    EXPECT_EQ(deleteFirst->String2, QStringLiteral("Offene Projekte [Ende]"));
    TMenuItemExtended *active = item(&menu, QStringLiteral("2. Alle"));
    EXPECT_EQ(active->Tag, 202);
    EXPECT_EQ(active->String1, QStringLiteral("3"));
    EXPECT_TRUE(active->isChecked());
    EXPECT_FALSE(item(&menu, QStringLiteral("1. Offene Projekte [Ende]"))->isChecked());
    EXPECT_EQ(item(&menu, QStringLiteral("Speichern unter ..."))->Tag, 201);

    // a column entry switches its column; the open-in-window entry fires its event
    columns->menu()->actions()[1]->trigger();
    EXPECT_TRUE(tree->ColumnVisible(1));
    item(&menu, QStringLiteral("In eigenem Fenster öffnen"))->trigger();
    EXPECT_EQ(opened, 1);
    // a click on a saved view loads it and reads
    const int reads = tree->reads;
    active->trigger();
    // Loading a view means initialising the tree again with the slot as settings id, followed by
    // exactly one read.
    EXPECT_EQ(tree->initializedWith.last(), 3);
    EXPECT_EQ(tree->reads, reads + 1);

    // with a visible views toolbar the views are listed under "Löschen" only
    auto *views = new QToolBar(&window);
    tree->SetToolbarViews(views);
    // A new menu, because the first one still holds the entries of the first filling.
    QMenu second;
    tree->FillViewSettingsMenu(&second, nullptr);
    EXPECT_EQ(item(&second, QStringLiteral("2. Alle")), nullptr);
    // Both views can still be deleted from here; just the direct entries for loading them are
    // gone.
    EXPECT_EQ(captions(item(&second, QStringLiteral("Löschen"))->menu()).size(), 2);
}

TEST_F(TreeCommandsTest, DeleteOfASavedViewAsksFirst)
{
    store.WriteString(QStringLiteral("TreeOptions_G_1"), QStringLiteral("Configname"), QStringLiteral("Offene Projekte [Ende]"));
    std::unique_ptr<CommandTree> tree = makeTree();
    // The recording notifier takes its replies from this list, so it has to be filled before the
    // command asks.
    notifier->answers = {mrNo};
    tree->ExecuteConfigCommand(203, QStringLiteral("1"), QStringLiteral("Offene Projekte [Ende]"));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie die Ansichtseinstellung \"Offene Projekte [Ende]\" wirklich löschen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Ansichtseinstellung löschen"));
    // The question was shown, and No leaves the section in place.
    EXPECT_TRUE(store.SectionExists(QStringLiteral("TreeOptions_G_1")));

    notifier->answers = {mrYes};
    tree->ExecuteConfigCommand(203, QStringLiteral("1"), QStringLiteral("Offene Projekte [Ende]"));
    EXPECT_FALSE(store.SectionExists(QStringLiteral("TreeOptions_G_1")));

    // data that names no slot clears nothing and asks nothing
    store.WriteString(QStringLiteral("TreeOptions_G"), QStringLiteral("Marker"), QStringLiteral("1"));
    // Two questions have been asked so far; the calls below must not add a third.
    const qsizetype asked = notifier->messages.size();
    // "x" is no number and 11 lies outside the slots. Either one could otherwise end up at the
    // section without a number, which holds the current settings; the marker written there shows
    // that it is left alone.
    tree->ExecuteConfigCommand(203, QStringLiteral("x"), QStringLiteral("?"));
    tree->ExecuteConfigCommand(203, QStringLiteral("11"), QStringLiteral("?"));
    EXPECT_EQ(notifier->messages.size(), asked);
    EXPECT_TRUE(store.SectionExists(QStringLiteral("TreeOptions_G")));
}

TEST_F(TreeCommandsTest, ResetBringsBackTheDefaultsAndKeepsTheSavedViews)
{
    store.WriteString(QStringLiteral("TreeOptions_G_1"), QStringLiteral("Configname"), QStringLiteral("Offene Projekte [Ende]"));
    // A value the tree does not know, placed among the current settings; it disappears only if the
    // whole section is cleared.
    store.WriteString(QStringLiteral("TreeOptions_G"), QStringLiteral("Marker"), QStringLiteral("1"));
    std::unique_ptr<CommandTree> tree = makeTree();
    // Any width other than the default of 100 will do; the reset is recognised by the return to
    // 100.
    tree->SetColumnWidth(0, 300);
    notifier->answers = {mrNo};
    tree->ExecuteConfigCommand(204, QString(), QString());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die Ansichtseinstellung wirklich zurücksetzen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Ansichtseinstellung zurücksetzen"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{DE7FFDF5-A236-4373-AF2B-DCCD8B5AD072}"));
    // After No both halves are unchanged: the width on screen and the stored section.
    EXPECT_EQ(tree->ColumnWidth(0), 300);
    EXPECT_EQ(store.ReadString(QStringLiteral("TreeOptions_G"), QStringLiteral("Marker"), QString()), QStringLiteral("1"));

    notifier->answers = {mrYes};
    const int reads = tree->reads;
    tree->ExecuteConfigCommand(204, QString(), QString());
    // After Yes the column is back from 300 to 100, Initialize has run with id 0 for the defaults,
    // and the rows were read once.
    EXPECT_EQ(tree->ColumnWidth(0), 100);
    EXPECT_EQ(tree->reads, reads + 1);
    EXPECT_EQ(tree->initializedWith.last(), 0);
    EXPECT_TRUE(tree->IsInitialized());
    // The current settings are cleared while slot 1 keeps its name. Both section names start with
    // TreeOptions_G, so the clearing must go by the exact name and not by the prefix.
    EXPECT_EQ(store.ReadString(QStringLiteral("TreeOptions_G"), QStringLiteral("Marker"), QString()), QString());
    EXPECT_EQ(store.ReadString(QStringLiteral("TreeOptions_G_1"), QStringLiteral("Configname"), QString()),
              QStringLiteral("Offene Projekte [Ende]"));
}

TEST_F(TreeCommandsTest, ACancelledCommandDoesNothing)
{
    std::unique_ptr<CommandTree> tree = makeTree();
    QList<int> after;
    QObject::connect(tree.get(), &TqvKLCustomTree::OnAfterExecuteConfigCommand,
                     [&](int command, const QString &, const QString &) { after << command; });
    // The hook runs before the command and gets its data by reference. It stops command 215, which
    // switches a column, for column 0 and lets other data pass.
    tree->OnBeforeExecuteConfigCommand = [](QObject *, int command, QString &data, QString &, bool &canceled) {
        canceled = command == 215 && data == QLatin1String("0");
    };
    tree->ExecuteConfigCommand(215, QStringLiteral("0"), QString());
    EXPECT_TRUE(tree->ColumnVisible(0));
    // A cancelled command does not report itself as executed either.
    EXPECT_TRUE(after.isEmpty());
    tree->ExecuteConfigCommand(215, QStringLiteral("x"), QString());   // not a column: nothing
    EXPECT_TRUE(tree->ColumnVisible(0));
    EXPECT_TRUE(tree->ColumnVisible(1));
    // The command with "x" was not cancelled: it changes no column, yet it runs to its end and is
    // reported once.
    EXPECT_EQ(after, QList<int>{215});
}

TEST_F(TreeCommandsTest, ToolbarMenuSwitchesButtons)
{
    std::unique_ptr<CommandTree> tree = makeTree();
    // The map knows three cases. True shows a button, false hides it but keeps it in the menu, and
    // a missing tag hides it and keeps it out of the menu.
    tree->VisibleButtons = {{200, true}, {100, true}, {102, false}};   // 101 cannot be switched
    // The toolbar was built with the old map, so it is built again for the new one to take effect.
    tree->CreateToolbar();
    EXPECT_FALSE(IsToolbuttonVisible(toolbar, 102));
    EXPECT_FALSE(IsToolbuttonVisible(toolbar, 101));   // not in the map: not allowed, not offered
    QMenu menu;
    tree->FillToolbarMenu(&menu, nullptr);
    // "Bearbeiten" has tag 101 and is therefore missing, while the hidden "Löschen" is listed.
    EXPECT_EQ(captions(&menu), (QStringList{"Alle Knöpfe einblenden", "-", "Neu", "Löschen", "Ansicht", "-",
                                            "Funktionsübersicht anzeigen", "Beschriftungen anzeigen"}));
    TMenuItemExtended *removeEntry = item(&menu, QStringLiteral("Löschen"));
    EXPECT_EQ(removeEntry->Tag, 207);
    EXPECT_EQ(removeEntry->String1, QStringLiteral("102"));
    EXPECT_FALSE(removeEntry->isChecked());
    EXPECT_TRUE(item(&menu, QStringLiteral("Neu"))->isChecked());

    // Command 207 flips the button given by its tag. Button and map change together: 102 goes from
    // hidden to shown here, and 100 goes the other way below.
    removeEntry->trigger();
    EXPECT_TRUE(IsToolbuttonVisible(toolbar, 102));
    EXPECT_TRUE(tree->VisibleButtons[102]);
    tree->ExecuteConfigCommand(207, QStringLiteral("100"), QString());
    EXPECT_FALSE(IsToolbuttonVisible(toolbar, 100));
    EXPECT_FALSE(tree->VisibleButtons[100]);
    // Command 208 shows the buttons again, here 100, which was just hidden, and writes that back
    // to the map.
    tree->ExecuteConfigCommand(208, QString(), QString());
    EXPECT_TRUE(IsToolbuttonVisible(toolbar, 100));
    EXPECT_TRUE(tree->VisibleButtons[100]);

    // the projects list never offers its delete button
    tree->setObjectName(QStringLiteral("vtvProjects"));
    // The object name decides here. The map holds true for 102 by now, so the missing entry does
    // not come from there.
    QMenu projects;
    tree->FillToolbarMenu(&projects, nullptr);
    EXPECT_EQ(item(&projects, QStringLiteral("Löschen")), nullptr) << captions(&projects).join(u'|').toStdString();
    EXPECT_NE(item(&projects, QStringLiteral("Neu")), nullptr);
}

TEST_F(TreeCommandsTest, CaptionsCommandSizesTheToolbar)
{
    window.resize(400, 300);   // wide enough for the buttons in one row, with captions too
    window.show();
    std::unique_ptr<CommandTree> tree = makeTree();
    EXPECT_EQ(toolbar->height(), 23);
    // Command 206 is a switch: the first call turns captions on and raises the toolbar from 23 to
    // 33 pixels, the second brings both back.
    tree->ExecuteConfigCommand(206, QString(), QString());
    EXPECT_TRUE(KLToolbarShowsCaptions(toolbar));
    EXPECT_EQ(toolbar->height(), 33);
    tree->ExecuteConfigCommand(206, QString(), QString());
    EXPECT_EQ(toolbar->height(), 23);
}

// A list's toolbars use the window's width: with captions each is one row at
// 1280 pixels; in a narrow window the main toolbar's buttons wrap onto more
// rows, every one inside the toolbar and the window, and the toolbars below
// it move down.
TEST_F(TreeCommandsTest, ToolbarsWrapOnlyWhereTheWindowIsTooNarrow)
{
    auto *filter = new QToolBar(&window);
    auto *views = new QToolBar(&window);
    // Built with newTree because the extra toolbars must be known before Initialize. No rows are
    // added, since the test looks at the toolbars alone.
    std::unique_ptr<CommandTree> tree = newTree(filter, views);
    tree->Initialize(0);
    tree->ExecuteConfigCommand(206, QString(), QString());   // captions on
    ASSERT_TRUE(KLToolbarShowsCaptions(toolbar));
    const auto shownButtons = [](const QToolBar *bar) {
        std::vector<TToolbuttonExtended *> shown;
        for (TToolbuttonExtended *b : KLToolbarButtons(bar))
            if (b->ButtonVisible() && b->Style() != tbsSeparator)
                shown.push_back(b);
        return shown;
    };
    const auto rows = [](const QToolBar *bar, const std::vector<TToolbuttonExtended *> &buttons) {
        std::set<int> tops;
        // Buttons in one row share the same top edge, so the number of different top positions is
        // the number of rows.
        for (const TToolbuttonExtended *b : buttons)
            tops.insert(b->mapTo(bar, QPoint(0, 0)).y());
        return int(tops.size());
    };
    const auto showAt = [&](int width) {
        window.resize(width, 400);
        window.show();
        // The first pass handles the resize; the layout work this sets off can post further
        // events, which the second pass delivers.
        QApplication::processEvents();
        QApplication::processEvents();
    };
    // Collected once and used at all three widths, so the same buttons are measured before, during
    // and after the wrapping.
    const std::vector<TToolbuttonExtended *> main = shownButtons(toolbar);
    ASSERT_GE(main.size(), 3u);

    showAt(1280);
    for (QToolBar *bar : {toolbar, filter, views})
        EXPECT_EQ(rows(bar, shownButtons(bar)), 1) << bar->objectName().toStdString();
    EXPECT_EQ(toolbar->height(), 33);

    showAt(120);
    const int wrapped = rows(toolbar, main);
    EXPECT_GE(wrapped, 2);
    // Each row has the height of a toolbar with captions: two rows make 66 pixels, three make 99.
    EXPECT_EQ(toolbar->height(), wrapped * 33);
    for (const TToolbuttonExtended *b : main) {
        const QRect inToolbar(b->mapTo(toolbar, QPoint(0, 0)), b->size());
        EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
        EXPECT_TRUE(toolbar->rect().contains(inToolbar)) << b->text().toStdString();
        // The toolbar itself could reach beyond the window, so the right edge is also checked in
        // the window's coordinates.
        EXPECT_LE(b->mapTo(&window, QPoint(b->width(), 0)).x(), window.width()) << b->text().toStdString();
    }
    // bottom() is the last pixel row of the toolbar, so a greater y means that the next toolbar
    // starts below it.
    EXPECT_GT(filter->y(), toolbar->geometry().bottom());
    EXPECT_GT(views->y(), toolbar->geometry().bottom());
    EXPECT_FALSE(filter->geometry().intersects(views->geometry()));
    test::saveScreenshot(window, QStringLiteral("tree_toolbars_wrapped"));

    // Going back to the wide size shows that the extra rows are given up again and the height does
    // not stay at its largest value.
    showAt(1280);
    EXPECT_EQ(rows(toolbar, main), 1);
    EXPECT_EQ(toolbar->height(), 33);
}

// The visibility menu offers a mode only for a right that is set and held.
TEST_F(TreeCommandsTest, VisibilityMenuFailsClosedOnEmptyRights)
{
    std::unique_ptr<CommandTree> tree = makeTree();
    TKLVisibilityEnv env;
    // This grants even an empty right, so the menu has to rule out empty rights itself before it
    // asks.
    env.hasRight = [](const QString &) { return true; };   // any right asked for is granted
    env.workgroupModeActive = [] { return true; };
    env.leadsWorkgroup = [] { return true; };
    env.leadsProject = [] { return true; };
    env.supervises = [] { return true; };
    tree->SetVisibilityEnv(env);
    // Gives the supervisor mode a right, which is why "Vorgesetzter" is offered although two other
    // modes are not.
    tree->VisibilityCheckRightInChargeOfEmployee = QStringLiteral("{5A5A0000-0000-4000-8000-000000000007}");
    tree->SetVisibilitymode(klvmAll);
    QMenu menu;
    tree->FillVisibilityMenu(&menu, nullptr);
    // the project-leader and workgroup-leader rights are empty: never held
    EXPECT_EQ(captions(&menu), (QStringList{"Alle anzeigen", "Arbeitsgruppen", "Vorgesetzter", "Nur Eigene"}));
    EXPECT_TRUE(item(&menu, QStringLiteral("Alle anzeigen"))->isChecked());
    EXPECT_EQ(item(&menu, QStringLiteral("Vorgesetzter"))->Tag, 307);

    // Emptying two more rights removes their two entries. "Nur Eigene" stays in both menus.
    tree->VisibilityCheckRightAll.clear();
    tree->VisibilityCheckRightWorkgroup.clear();
    QMenu none;
    tree->FillVisibilityMenu(&none, nullptr);
    EXPECT_EQ(captions(&none), (QStringList{"Vorgesetzter", "Nur Eigene"}));
}

TEST_F(TreeCommandsTest, PrintViewMenu)
{
    std::unique_ptr<CommandTree> tree = makeTree();
    QMenu menu;
    tree->FillPrintViewMenu(&menu, nullptr);
    EXPECT_EQ(captions(&menu), (QStringList{"Aktuelle Ansicht drucken", "-"}));
    // The separator is kept in the menu but hidden while no saved view follows it; the second
    // filling shows it.
    EXPECT_FALSE(menu.actions()[1]->isVisible());
    item(&menu, QStringLiteral("Aktuelle Ansicht drucken"))->trigger();
    EXPECT_EQ(tree->prints, 1);

    store.WriteString(QStringLiteral("TreeOptions_G_2"), QStringLiteral("Configname"), QStringLiteral("Nach Nummer"));
    QMenu second;
    tree->FillPrintViewMenu(&second, nullptr);
    EXPECT_EQ(captions(&second), (QStringList{"Aktuelle Ansicht drucken", "-", "1. Nach Nummer"}));
    EXPECT_TRUE(second.actions()[1]->isVisible());
    // The view sits in slot 2 but is first in the list, so the caption counts 1 while String1
    // keeps the slot.
    EXPECT_EQ(item(&second, QStringLiteral("1. Nach Nummer"))->String1, QStringLiteral("2"));
}

TEST_F(TreeCommandsTest, OpenInWindowTwiceNumbersTheWindows)
{
    window.show();
    std::unique_ptr<CommandTree> tree = makeTree();
    tree->setObjectName(QStringLiteral("vtvUsers"));
    // The window names are built from this key without braces and hyphens, with a number at the
    // end that keeps the second window apart from the first.
    tree->SetTreeGUID(QStringLiteral("{1A2B3C4D-0000-4000-8000-00000000000A}"));
    // The third argument is the key the new tree reads with, empty in the second call; the fourth
    // is the key the new tree itself gets.
    tree->OpenInWindow(&window, QStringLiteral("Mitarbeiter"), QStringLiteral("{B}"), QStringLiteral("{T}"), nullptr);
    tree->OpenInWindow(&window, QStringLiteral("Mitarbeiter"), QString(), QStringLiteral("{T}"), nullptr);
    QStringList names;
    QList<CommandTree *> trees;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // The application lists all top-level windows, the fixture's own among them, so the name
        // prefix picks out the new ones.
        if (!widget->objectName().startsWith(QStringLiteral("vtvUsersWindow")))
            continue;
        names << widget->objectName();
        EXPECT_EQ(widget->windowTitle(), QStringLiteral("Mitarbeiter"));
        if (auto *opened = widget->findChild<CommandTree *>())
            trees << opened;
    }
    // The order of the top-level windows is not defined, so names and keys are sorted before they
    // are compared.
    names.sort();
    EXPECT_EQ(names, (QStringList{"vtvUsersWindow1A2B3C4D00004000800000000000000A_0",
                                  "vtvUsersWindow1A2B3C4D00004000800000000000000A_1"}));
    ASSERT_EQ(trees.size(), 2);
    for (CommandTree *opened : trees) {
        EXPECT_EQ(opened->TreeGUID(), QStringLiteral("{T}"));
        EXPECT_TRUE(opened->IsInitialized());
        // An assertion that ends the test, because the first recorded key of each tree is accessed
        // below.
        ASSERT_EQ(opened->reads, 1);
        EXPECT_NE(opened->Toolbar(), nullptr);
    }
    QStringList keys{trees[0]->readKeys[0], trees[1]->readKeys[0]};
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QString(), QStringLiteral("{B}")}));
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName().startsWith(QStringLiteral("vtvUsersWindow")))
            widget->close();
    // Delivers pending deferred deletions now; otherwise they would wait for an event loop this
    // test does not enter.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TreeCommandsTest, PopupMenuIsCreatedAndStripped)
{
    std::unique_ptr<CommandTree> tree = makeTree();
    ASSERT_NE(tree->PopupMenu(), nullptr);
    EXPECT_EQ(tree->PopupMenu()->objectName(), QStringLiteral("pmInternal"));
    EXPECT_TRUE(tree->PopupMenuCreated);
    QMenu *menu = tree->PopupMenu();
    // The menu is built as separator, entry, switched-off entry X, two separators, entry.
    // Stripping drops the leading separator and X and merges the double one, which leaves entry,
    // separator, entry.
    AddMenuSeparator(menu, nullptr);
    AddPopupMenuItem(menu, nullptr, QStringLiteral("Urlaub ½ Tag"), {}, 1, -1, true, true, false, 0, false);
    AddPopupMenuItem(menu, nullptr, QStringLiteral("X"), {}, 2, -1, true, false, false, 0, false);
    AddMenuSeparator(menu, nullptr);
    AddMenuSeparator(menu, nullptr);
    AddPopupMenuItem(menu, nullptr, QStringLiteral("B"), {}, 3, -1, true, true, false, 0, false);
    tree->PopupmenuStripDuplicateSeperators(menu);
    // The captions helper lists hidden actions too, so X is really gone from the menu. The ½ was
    // written out as 1/2 in the caption.
    EXPECT_EQ(captions(menu), (QStringList{"Urlaub 1/2 Tag", "-", "B"}));
    // Opening starts from an empty menu, so entries of an earlier opening do not pile up.
    tree->PopupmenuPopup(menu);
    EXPECT_TRUE(menu->actions().isEmpty());
}

// A list with its toolbar and, below the toolbar, its legend: a picture for a person.
TEST_F(TreeCommandsTest, ScreenshotOfATreeWithToolbarAndLegend)
{
    auto *filter = new QToolBar(&window);
    std::unique_ptr<CommandTree> tree = newTree(filter);
    // The caption and list styles are set before Initialize, so the buttons are created on
    // toolbars that already have them.
    KLSetToolbarShowCaptions(toolbar, true);
    KLSetToolbarListStyle(filter, true);
    KLSetToolbarShowCaptions(filter, true);
    tree->Initialize(0);
    const char *names[][2] = {{"Anna Berger", "1001"}, {"Bernd Koch", "1002"}, {"Clara Wolf", "1003"},
                              {"Dieter Lang", "1004"}, {"Eva Roth", "1005"}};
    for (const auto &row : names)
        tree->AddNode(nullptr, QString(), 0, {QString::fromUtf8(row[0]), QString::fromUtf8(row[1])});
    tree->SetFocusedNode(tree->GetFirst());
    window.resize(640, 380);
    window.show();
    QApplication::processEvents();

    QWidget *legend = ShowToolbarLegend(toolbar, filter, nullptr, -1, -1, 0);
    ASSERT_NE(legend, nullptr);
    QApplication::processEvents();
    // With -1 for both coordinates the legend places itself at the left edge of the toolbar, 4
    // pixels below it.
    EXPECT_EQ(legend->pos(), toolbar->mapToGlobal(QPoint(0, toolbar->height() + 4)));
    // the window with the legend drawn where it pops up
    QPixmap picture = window.grab();
    {
        // The inner block ends the painter before the pixmap is used; a pixmap should not be read
        // while it is still being painted on.
        QPainter painter(&picture);
        // The legend is a window of its own and missing from the grab, so it is drawn in at its
        // screen position converted to the window's coordinates.
        painter.drawPixmap(window.mapFromGlobal(legend->pos()), legend->grab());
    }
    // The screenshot helper is given a widget, so the finished picture becomes the background of
    // an otherwise empty one.
    QWidget frame;
    frame.resize(picture.size());
    frame.setAutoFillBackground(true);
    QPalette palette;
    palette.setBrush(QPalette::Window, picture);
    frame.setPalette(palette);
    test::saveScreenshot(frame, QStringLiteral("tree_toolbar_legend"));
    legend->close();
}

TEST_F(TreeCommandsTest, ViewsToolbarShowsTheSavedViews)
{
    store.WriteString(QStringLiteral("TreeOptions_G_1"), QStringLiteral("Configname"), QStringLiteral("Offene Projekte [Ende]"));
    store.WriteString(QStringLiteral("TreeOptions_G_2"), QStringLiteral("Configname"), QStringLiteral("Alle"));
    auto *views = new QToolBar(&window);
    // The two views are already stored at this point, since Initialize builds their buttons from
    // the store.
    std::unique_ptr<CommandTree> tree = newTree(nullptr, views);
    window.show();
    tree->Initialize(0);

    std::vector<TToolbuttonExtended *> buttons = KLToolbarButtons(views);
    std::vector<TToolbuttonExtended *> shown;
    for (TToolbuttonExtended *button : buttons)
        if (button->ButtonVisible())
            shown.push_back(button);
    ASSERT_EQ(shown.size(), 5u);   // view, separator, view, separator, "Ansicht"
    TToolbuttonExtended *first = shown[0];
    // The button leaves out the part in square brackets, while its tooltip and String2 keep the
    // full name, which the commands need.
    EXPECT_EQ(first->text(), QStringLiteral("Offene Projekte"));
    EXPECT_EQ(first->toolTip(), QStringLiteral("Ansicht: Offene Projekte [Ende]"));
    EXPECT_EQ(first->Tag, 202);
    EXPECT_EQ(first->String1, QStringLiteral("1"));
    EXPECT_EQ(first->String2, QStringLiteral("Offene Projekte [Ende]"));
    EXPECT_FALSE(first->isChecked());
    EXPECT_EQ(shown[2]->text(), QStringLiteral("Alle"));
    EXPECT_EQ(shown[4]->text(), QStringLiteral("Ansicht"));
    EXPECT_EQ(shown[4]->Tag, 200);
    // The tree keeps its own reference to the settings button on the views toolbar, apart from the
    // one on the main toolbar.
    EXPECT_EQ(tree->btnConfigFilter.data(), shown[4]);
    EXPECT_EQ(views->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // the view-settings button of the main toolbar gives way to the views toolbar
    EXPECT_FALSE(IsToolbuttonVisible(toolbar, 200));

    // a click loads the view and reads; the rebuilt toolbar marks it
    const int reads = tree->reads;
    first->click();
    // The click runs the load command with the button's String1, slot 1, and this rebuilds the
    // toolbar. The pointer taken before the click must not be used afterwards, so the button is
    // fetched again.
    EXPECT_EQ(tree->initializedWith.last(), 1);
    EXPECT_EQ(tree->reads, reads + 1);
    EXPECT_EQ(tree->activeconfigid, 1);
    EXPECT_EQ(tree->activeconfigname, QStringLiteral("Offene Projekte [Ende]"));
    // Both view buttons carry tag 202 and the lookup returns the first, which is the one for slot
    // 1.
    TToolbuttonExtended *pressed = GetToolbuttonByTag(views, 202);
    ASSERT_NE(pressed, nullptr);
    EXPECT_TRUE(pressed->isChecked());

    // deleting the view takes its button away
    notifier->answers = {mrYes};
    tree->ExecuteConfigCommand(203, QStringLiteral("1"), QStringLiteral("Offene Projekte [Ende]"));
    ASSERT_NE(GetToolbuttonByTag(views, 202), nullptr);
    // With slot 1 gone, the first button with this tag is now the one for the second view.
    EXPECT_EQ(GetToolbuttonByTag(views, 202)->text(), QStringLiteral("Alle"));
    QApplication::processEvents();
    test::saveScreenshot(window, QStringLiteral("tree_views_toolbar"));
}

TEST_F(TreeCommandsTest, SaveAsAsksForTheNameAndAddsTheView)
{
    auto *views = new QToolBar(&window);
    std::unique_ptr<CommandTree> tree = newTree(nullptr, views);
    window.show();
    tree->Initialize(0);

    // cancelled: nothing is written
    tree->ExecuteConfigCommand(201, QString(), QString());
    // The notifier has no prepared text here, which stands for a cancelled input. The question was
    // still asked, with a proposed name, and a hint was shown beforehand.
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries[0].caption, QStringLiteral("Ansicht speichern"));
    EXPECT_EQ(notifier->textQueries[0].label, QStringLiteral("Name"));
    EXPECT_EQ(notifier->startTexts[0], QStringLiteral("Neue Ansicht"));
    ASSERT_GE(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Programmhinweis"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{EC3D26E3-CB25-41AD-84B0-288F314B342B}"));
    EXPECT_FALSE(store.SectionExists(QStringLiteral("TreeOptions_G_1")));

    notifier->textEntries = {QStringLiteral("Offene Projekte [Ende]")};
    // With no slot in use the new view goes into slot 1.
    tree->ExecuteConfigCommand(201, QString(), QString());
    EXPECT_EQ(store.ReadString(QStringLiteral("TreeOptions_G_1"), QStringLiteral("Configname"), QString()),
              QStringLiteral("Offene Projekte [Ende]"));
    TToolbuttonExtended *button = GetToolbuttonByTag(views, 202);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Offene Projekte"));
    // Saving also makes the new view the active one, so its button appears pressed without being
    // clicked.
    EXPECT_TRUE(button->isChecked());
    // the next save proposes the view in use
    tree->ExecuteConfigCommand(201, QString(), QString());
    EXPECT_EQ(notifier->startTexts.last(), QStringLiteral("Offene Projekte [Ende]"));
}

TEST_F(TreeCommandsTest, ToolbarOperationsByTag)
{
    std::unique_ptr<CommandTree> tree = makeTree();
    // a button the map does not allow stays hidden
    tree->VisibleButtons[101] = false;
    // The map has the last word: asking for true does not show a button whose entry is false.
    tree->SetToolbuttonVisibleByTag(toolbar, 101, true);
    EXPECT_FALSE(IsToolbuttonVisible(toolbar, 101));
    tree->SetToolbuttonVisibleByTag(toolbar, 100, false);
    EXPECT_FALSE(IsToolbuttonVisible(toolbar, 100));
    tree->SetToolbuttonVisibleByTag(toolbar, 100, true);
    EXPECT_TRUE(IsToolbuttonVisible(toolbar, 100));
    tree->SetToolbuttonVisibleByTag(toolbar, 999, true);   // no such button: nothing
    // A missing toolbar is accepted without effect, just like the unknown tag before it.
    tree->SetToolbuttonVisibleByTag(nullptr, 100, true);

    // the separator before the view-settings button follows it
    EXPECT_TRUE(tree->SetSeparatorVisibleForTags(toolbar, QStringLiteral("sepConfigs"), {200}));
    // This free function changes the button directly and does not go through the tree's map.
    SetToolbuttonVisible(toolbar, 200, false);
    // The result says whether the separator is shown: with its one button hidden it goes too, and
    // false comes back. A null toolbar also gives false.
    EXPECT_FALSE(tree->SetSeparatorVisibleForTags(toolbar, QStringLiteral("sepConfigs"), {200}));
    EXPECT_FALSE(toolbar->findChild<TToolbuttonExtended *>(QStringLiteral("sepConfigs"))->ButtonVisible());
    EXPECT_FALSE(tree->SetSeparatorVisibleForTags(nullptr, QStringLiteral("sepConfigs"), {200}));

    TToolbuttonExtended *button =
        tree->SetToolbuttonCaption(toolbar, 100, QStringLiteral("&Anlegen"), QStringLiteral("Einen Datensatz anlegen"));
    ASSERT_NE(button, nullptr);
    // The ampersand, which marks a shortcut letter, does not appear in the button's text.
    EXPECT_EQ(button->text(), QStringLiteral("Anlegen"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Einen Datensatz anlegen"));
    EXPECT_EQ(tree->SetToolbuttonCaption(toolbar, 999, QStringLiteral("x"), QString()), nullptr);
    tree->SetToolbuttonHint(toolbar, 100, QStringLiteral("Neu anlegen"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Neu anlegen"));
}

TEST_F(TreeCommandsTest, ToolbarCommandsSwitchTheirControls)
{
    auto *filter = new QToolBar(&window);
    std::unique_ptr<CommandTree> tree = newTree(filter);
    // The search field is handed over before Initialize, since it is then given the same menu as
    // the toolbars.
    auto *search = new TKLSearchEdit(&window);
    tree->SetSearchField(search);
    window.show();
    tree->Initialize(0);
    ASSERT_NE(tree->findChild<QMenu *>(), nullptr);
    // the toolbars and the search field share the toolbar menu
    const QVariant menu = toolbar->property("klPopupMenu");
    // The menu hangs on each control as a property; equal values mean one shared menu object and
    // not three copies.
    EXPECT_EQ(filter->property("klPopupMenu"), menu);
    EXPECT_EQ(search->property("klPopupMenu"), menu);
    EXPECT_EQ(menu.value<QObject *>()->objectName(), QStringLiteral("pmInternalToolbar"));

    // Command 211 switches the filter toolbar and 216 the search field. Both flip the present
    // state, so the second 211 brings the toolbar back.
    tree->ExecuteConfigCommand(211, QString(), QString());
    EXPECT_TRUE(filter->isHidden());
    tree->ExecuteConfigCommand(211, QString(), QString());
    EXPECT_FALSE(filter->isHidden());
    EXPECT_NE(GetToolbuttonByTag(filter, 400), nullptr);   // rebuilt
    tree->ExecuteConfigCommand(216, QString(), QString());
    EXPECT_TRUE(search->isHidden());
    QMenu toolbarMenu;
    tree->FillToolbarMenu(&toolbarMenu, nullptr);
    const QStringList entries = captions(&toolbarMenu);
    EXPECT_TRUE(entries.contains(QStringLiteral("Knopfleiste für Filter")));
    // The ticks follow what is on screen: the search field was just hidden, and the filter toolbar
    // is shown again.
    EXPECT_FALSE(item(&toolbarMenu, QStringLiteral("Suchfeld anzeigen"))->isChecked());
    EXPECT_TRUE(item(&toolbarMenu, QStringLiteral("Knopfleiste für Filter"))->isChecked());

    // the legend pops up below the main toolbar
    tree->ExecuteConfigCommand(205, QString(), QString());
    // The command returns nothing, so the legend is found among the visible top-level windows by
    // its title, which begins with a blank.
    QWidget *legend = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == QStringLiteral(" Funktionsübersicht"))
            legend = widget;
    ASSERT_NE(legend, nullptr);
    legend->close();
}

TEST_F(TreeCommandsTest, VisibilityCommandSetsTheModeAndReads)
{
    std::unique_ptr<CommandTree> tree = makeTree();
    int changed = 0;
    QObject::connect(tree.get(), &TqvKLCustomTree::OnVisibilityChanged, [&] { ++changed; });
    const int reads = tree->reads;
    tree->ExecuteConfigCommand(303, QString(), QString());
    EXPECT_EQ(tree->Visibilitymode(), klvmOwn);
    EXPECT_EQ(tree->reads, reads + 1);
    // The signal may come more than once for one command, so the test asks for at least one.
    EXPECT_GE(changed, 1);
}

TEST_F(TreeCommandsTest, ClickOnEmptySpaceClearsTheFocusWithTheOption)
{
    window.resize(400, 300);
    window.show();
    for (bool option : {false, true}) {
        std::unique_ptr<CommandTree> tree = makeTree();
        tree->SetOption(klopAllowEmptySelection, option);
        // Gives the tree a selection to lose; the focus was already set by makeTree.
        tree->SetSelected(tree->GetFirst(), true);
        QApplication::processEvents();
        // A point 5 pixels above the viewport's lower edge. The two rows do not reach down there,
        // which the next check confirms.
        const QPoint below(10, tree->viewport()->height() - 5);
        ASSERT_FALSE(tree->indexAt(below).isValid());
        QMouseEvent press(QEvent::MouseButtonPress, below, tree->viewport()->mapToGlobal(below), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // Item views receive mouse events through their viewport, so the press is sent there and
        // in its coordinates.
        QApplication::sendEvent(tree->viewport(), &press);
        // The option's value is the expected result: without it focus and selection stay, with it
        // both are cleared.
        EXPECT_EQ(tree->FocusedNode() == nullptr, option) << option;
        EXPECT_EQ(tree->SelectedCount() == 0, option) << option;
    }
}

namespace {

// A list that fills each of its toolbar drop-downs from ClearMenu by the
// button's tag, the shared view-settings and print menus among them, as the
// evaluation lists do; its print button is a drop-down as well.
class SelfFillingTree : public CommandTree {
public:
    // Must differ from the tags CommandTree already uses, because buttons are looked up by tag.
    static constexpr int kPrintTag = 103;
    explicit SelfFillingTree(QWidget *parent) : CommandTree(parent)
    {
        // Adds to the map the base constructor has filled, so the buttons of the base class keep
        // their entries.
        VisibleButtons[kKLTreeViewsButtonTag] = true;
        VisibleButtons[kPrintTag] = true;
    }
    void ClearMenu(QMenu *menu) override
    {
        // The cast gives null for a menu that does not belong to a toolbar button; such a menu
        // goes straight to the base version.
        auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
        // The shared popup picks the menu by the button's tag and returns true when it has dealt
        // with it. Returning at that point keeps the entries it has just filled in.
        if (dropdown && SharedToolbarMenuPopup(menu, dropdown->Tag, kPrintTag))
            return;
        TqvKLCustomTree::ClearMenu(menu);
    }
    void CreateToolbar() override
    {
        CommandTree::CreateToolbar();
        KLAddToolbuttonWithMenu(
            Toolbar(), QStringLiteral("Drucken"), kPrintTag, 3, QStringLiteral("Liste drucken"), true,
            [this](QObject *sender) { ToolbuttonClick(sender); }, tbsDropDown,
            [this](QObject *menu) { ClearMenu(qobject_cast<QMenu *>(menu)); });
        // The base version applied the map before the print button existed, so it has to be
        // applied again.
        ApplyVisibleButtons();
    }
};

} // namespace

// The view-settings and print menus are emptied by the tree core itself: a
// list whose ClearMenu hands them back to the core opens them by mouse and
// key, each entry once, and never runs into itself.
TEST_F(TreeCommandsTest, SharedToolbarMenusOpenInAListThatFillsItsDropDownsFromClearMenu)
{
    // Assembled here step by step because newTree creates a plain CommandTree; the order of
    // toolbar, key and Initialize is the same.
    auto tree = std::make_unique<SelfFillingTree>(&window);
    tree->SetToolbar(toolbar);
    tree->SetTreeGUID(kCommandsGuid);
    layout->addWidget(tree.get());
    tree->Initialize(0);
    window.resize(900, 400);
    window.show();
    QApplication::processEvents();
    test::expectViewsMenuOpensEveryWay(GetToolbuttonByTag(toolbar, kKLTreeViewsButtonTag), "Ansicht");
    TToolbuttonExtended *print = GetToolbuttonByTag(toolbar, SelfFillingTree::kPrintTag);
    // Checked before the clicks, since a missing or hidden button could not be opened.
    ASSERT_TRUE(print && print->isVisible());
    // The second round matters: if the menu were not emptied before filling, the entry would be
    // counted twice then.
    for (int round = 0; round < 2; ++round) {
        QStringList entries;
        // The first function opens the drop-down, the second looks at the open menu and copies its
        // captions, so they can be compared after it has closed.
        EXPECT_TRUE(test::withOpenedMenu([&] { test::openDropDown(print, test::DropDownInput::ArrowClick); },
                                         [&](QMenu *menu) { entries = test::menuEntryTexts(menu); }));
        EXPECT_EQ(entries.count(QStringLiteral("Aktuelle Ansicht drucken")), 1) << entries.join(u'|').toStdString();
    }
}
