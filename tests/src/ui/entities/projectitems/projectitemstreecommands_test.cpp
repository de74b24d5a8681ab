// The commands on the project items tree itself, without a database: the
// context menu and the drop-down menus are made from the menu data with the
// tree's selection and rights, a click on an entry runs its command with the
// entry's data and asks the command's rule again, and Insert and Delete run
// the actions only while the rights and the list allow.

#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kl_testsupport.h"
#include "kl_toolbuttons.h"
#include "kluserparams.h"
#include "projectitemstree.h"
#include "qvmeminifile.h"

#include "kl_notifier.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

#include <gtest/gtest.h>

namespace kl::test::projectitemscommands {
namespace {

// Runs the tree's commands the way a user reaches them, by context menu, drop-down menu, key or
// print action, on rows added by hand and without a database. The env provider supplies the rights
// and is swapped in mid-test to take them away. Handlers set on the tree record what would run and
// stop it there, so the checks concern whether a command gets through and with which data. Menus
// are built from the state at that moment, while a click checks the rule again, so a menu may be
// older than the selection it acts on.
const QString kUser = QStringLiteral("{7D000000-0000-4000-8000-0000000000A1}");
const QString kEmptyKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// Pads the number to twelve digits for the last group of the key: project(1) ends in 000000000001.
QString project(int n) { return QStringLiteral("{78000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
QString item(int n) { return QStringLiteral("{79000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

TKLProjectItemsEnv env()
{
    TKLProjectItemsEnv e;
    e.pricesVisible = true;
    e.itemNew = e.itemEdit = e.itemDelete = e.itemsView = e.reminderNew = e.reminderModule = true;
    // The order counts: "Bauabschnitt" is the second caption and so stands for the second user
    // field, which the grouping test picks.
    e.userfieldCaptions = QStringList{QStringLiteral("Los"), QStringLiteral("Bauabschnitt")};
    return e;
}

TKLProjectItemRow row(int n)
{
    TKLProjectItemRow r;
    r.projectitem_nr = item(n);
    r.projectitemname = QStringLiteral("Leistung %1").arg(n);
    // Every row lies in project 1 and belongs to kUser, so rows differ in their key and name alone
    // and no rule can tell them apart by project or user.
    r.project_nr = project(1);
    r.parent_project_nr = project(1);
    r.projectname = QStringLiteral("Projekt 1");
    r.user_nr = kUser;
    r.itemcategory_nr = kEmptyKey;
    r.accountable = true;
    r.quantity = 1;
    return r;
}

class ProjectItemsTreeCommands : public ::testing::Test {
protected:
    ScopedCurrentUser user{kUser};
    // The order of the members matters: the form and its tree are declared after the settings and
    // notifier scopes and are therefore destroyed before those end.
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
    QWidget form;
    TqvKLTreeProjectItems *tree = new TqvKLTreeProjectItems(&form);
    std::vector<PVirtualNode> items;
    QList<int> run;   // the commands the before-handler saw (and stopped)

    void SetUp() override
    {
        tree->EnvProvider = [] { return env(); };
        tree->ForeignCurrencyProvider = [](int) { return false; };
        tree->SetVisibilitymode(klvmAll);
        tree->Initialize(0);
        // Set after Initialize, because reading the empty settings store resets the grouping to
        // none.
        tree->SetGroupBy(klgbpiProject);
        tree->SetGroupByCategory(false);
        const TKLProjectItemsNodeEnv e = tree->NodeEnv();
        // One state shared by both calls of AddItemRow, so the second row can join the project
        // group that the first one opened.
        TKLProjectItemsGroupState state;
        for (int n = 1; n <= 2; ++n)
            items.push_back(tree->AddItemRow(row(n), e, state, false));
        // Focus and selection are separate; both go to the first item, so single-item commands
        // have one clear target.
        tree->SetFocusedNode(items[0]);
        tree->SetSelected(items[0], true);
    }

    void stopCommands()
    {
        tree->OnBeforeExecuteCommand = [this](QObject *, int command, QString &, bool &canceled) {
            run << command;
            // Cancelling keeps the command from doing its work; the test learns just that it got
            // as far as this handler.
            canceled = true;
        };
    }

    static QAction *action(const QMenu &menu, const QString &text)
    {
        // Searches depth first through the submenus. The text must match in full, including the
        // "&" and the shortcut after the tab; without a match the result is null.
        for (QAction *a : menu.actions()) {
            if (a->text() == text)
                return a;
            if (a->menu())
                if (QAction *child = action(*a->menu(), text))
                    return child;
        }
        return nullptr;
    }
};

TEST_F(ProjectItemsTreeCommands, TheContextMenuFollowsTheSelection)
{
    QMenu menu;
    tree->PopupmenuPopup(&menu);
    QAction *edit = action(menu, QStringLiteral("&Bearbeiten"));
    QAction *merge = action(menu, QStringLiteral("Leistungen zusammenfassen"));
    QAction *duplicate = action(menu, QStringLiteral("Leistung duplizieren\tStrg+D"));
    QAction *reminder = action(menu, QStringLiteral("Erinnerung hinzufügen\tStrg+R"));
    // Stops here if an entry is missing, since the pointers are used right below.
    ASSERT_TRUE(edit && merge && duplicate && reminder);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(merge->isEnabled());
    EXPECT_TRUE(duplicate->isEnabled());

    tree->SetSelected(items[1], true);
    ASSERT_EQ(tree->SelectedProjectItemCount(), 2);
    // The same QMenu is filled again, so the entries are looked up anew below; the pointers taken
    // before belong to the earlier filling.
    tree->PopupmenuPopup(&menu);
    // With two items selected the picture turns round: merging becomes possible, while editing,
    // duplicating and the reminder need a single item.
    EXPECT_TRUE(action(menu, QStringLiteral("Leistungen zusammenfassen"))->isEnabled());
    EXPECT_FALSE(action(menu, QStringLiteral("&Bearbeiten"))->isEnabled());
    EXPECT_FALSE(action(menu, QStringLiteral("Erinnerung hinzufügen\tStrg+R"))->isEnabled());
    EXPECT_FALSE(action(menu, QStringLiteral("Leistung duplizieren\tStrg+D"))->isEnabled());
    // the menu is made anew each time: one entry per command
    int merges = 0;
    for (QAction *a : menu.actions())
        merges += a->text() == QStringLiteral("Leistungen zusammenfassen");
    EXPECT_EQ(merges, 1);
}

TEST_F(ProjectItemsTreeCommands, AClickOnADropdownEntryRunsItsCommandWithItsData)
{
    TKLToolbuttonMenu menu;
    // The tag tells the tree which drop-down to build; the menu itself carries no other hint.
    menu.Tag = int(pmcpiGroupByOpenPopupmenu);
    // Despite its name this call fills the menu, as the lookup in the next line shows.
    tree->ClearMenu(&menu);
    QAction *field = action(menu, QStringLiteral("Bauabschnitt"));
    ASSERT_NE(field, nullptr);
    field->trigger();
    // "Bauabschnitt" is the second entry of userfieldCaptions, so the click has to arrive as
    // klgbpiUserdef2 and not merely as some user field.
    EXPECT_EQ(tree->GroupBy(), klgbpiUserdef2);
    // the menu shows the new grouping when it opens again
    menu.clear();
    // The check mark comes from the tree's present grouping, so it has moved from "Projekt" to the
    // clicked field.
    tree->ClearMenu(&menu);
    EXPECT_TRUE(action(menu, QStringLiteral("Bauabschnitt"))->isChecked());
    EXPECT_FALSE(action(menu, QStringLiteral("Projekt"))->isChecked());
}

TEST_F(ProjectItemsTreeCommands, InsertAndDeleteRunTheActionsOnlyWhileTheRightsAndTheListAllow)
{
    QStringList actions;
    // Records the key and reports false, so nothing is created; the delete handler below works the
    // same way.
    tree->OnActionNewClicked = [&actions](QObject *, QString &key, bool &result) {
        actions << QStringLiteral("new ") + key;
        result = false;
    };
    tree->OnActionDeleteClicked = [&actions](QObject *, QString &key, bool &result) {
        actions << QStringLiteral("delete ") + key;
        result = false;
    };
    const auto press = [this](int key) {
        // The tree acts when the key is released. sendEvent delivers at once and straight to the
        // tree, so neither focus nor an event loop is needed.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(tree, &release);
    };
    press(Qt::Key_Insert);
    press(Qt::Key_Delete);
    // A new item comes with an empty key, a deletion with the key of the selected item.
    EXPECT_EQ(actions, (QStringList{QStringLiteral("new "), QStringLiteral("delete ") + item(1)}));
    actions.clear();
    // read-only, or the rights gone: the keys run nothing
    TqvKLTreeProjectItemsOptionsExt options = tree->OptionsExt();
    options.include(kloepiShowArchivedProjectsOnly);
    tree->SetOptionsExt(options);
    press(Qt::Key_Insert);
    press(Qt::Key_Delete);
    // The list option is taken back before the rights go, so the second pair of key presses is
    // stopped by the rights alone.
    options.exclude(kloepiShowArchivedProjectsOnly);
    tree->SetOptionsExt(options);
    // The list isn't initialized again: the new rights must count from the next key press on.
    tree->EnvProvider = [] {
        TKLProjectItemsEnv e = env();
        e.itemNew = e.itemDelete = false;
        return e;
    };
    press(Qt::Key_Insert);
    press(Qt::Key_Delete);
    EXPECT_TRUE(actions.isEmpty()) << actions.join(u',').toStdString();
}

TEST_F(ProjectItemsTreeCommands, ACommandTheRulesDisallowNowIsNotRunFromAStaleMenu)
{
    QMenu menu;
    tree->PopupmenuPopup(&menu);
    QAction *duplicate = action(menu, QStringLiteral("Leistung duplizieren\tStrg+D"));
    // The entry has to be enabled when the menu is made; Qt ignores trigger() on a disabled
    // action, and the check below would then prove nothing.
    ASSERT_TRUE(duplicate && duplicate->isEnabled());
    stopCommands();
    tree->SetSelected(items[1], true);   // two selected after the menu was made
    duplicate->trigger();
    // The old entry is still enabled, so the click does reach the tree; it is the rule, asked
    // again with two items selected, that stops it before the handler.
    EXPECT_TRUE(run.isEmpty());
    tree->SetSelected(items[1], false);
    duplicate->trigger();
    // The same entry works again with one item selected, which shows that the refusal came from
    // the selection and not from a dead entry.
    EXPECT_EQ(run, QList<int>{int(pmcpiDuplicate)});
}

// A tree that records its prints.
class PrintingTree : public TqvKLTreeProjectItems {
public:
    using TqvKLTreeProjectItems::TqvKLTreeProjectItems;
    QStringList prints;
    // Takes the place of real printing and notes the key, with " preview" added when a preview was
    // asked for; returning true lets the action succeed.
    bool Print(const QString &guid_nr, bool preview) override
    {
        prints << guid_nr + (preview ? QStringLiteral(" preview") : QString());
        return true;
    }
};

TEST(ProjectItemsTreePrint, ThePrintActionIsTheTreesPrintWithPreviewOfTheSelectedItem)
{
    ScopedCurrentUser user{kUser};
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    // Has no parent and lives on the stack; declared after the settings scope, it is destroyed
    // before that scope ends.
    PrintingTree tree;
    tree.EnvProvider = [] { return env(); };
    tree.ForeignCurrencyProvider = [](int) { return false; };
    tree.Initialize(0);
    const TKLProjectItemsNodeEnv e = tree.NodeEnv();
    TKLProjectItemsGroupState state;
    PVirtualNode node = tree.AddItemRow(row(1), e, state, false);
    tree.SetFocusedNode(node);
    tree.SetSelected(node, true);
    // Both arguments are empty, so the key that reaches Print must come from the tree's selection.
    EXPECT_TRUE(tree.ExecuteActionPrint(QString(), QString()));
    EXPECT_EQ(tree.prints, QStringList{item(1) + QStringLiteral(" preview")});
    // without the right to see items nothing is printed
    tree.EnvProvider = [] {
        TKLProjectItemsEnv without = env();
        without.itemsView = false;
        return without;
    };
    EXPECT_FALSE(tree.ExecuteActionPrint(QString(), QString()));
    // Still the one entry from before: the refused call never got as far as Print.
    EXPECT_EQ(tree.prints.size(), 1);
}

} // namespace
} // namespace kl::test::projectitemscommands
