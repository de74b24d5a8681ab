// The task tree's menus and commands on a window, its rows and menu rows
// given by readers of its own: the context menu opens with the state and
// priority submenus, a click reaches the dispatcher, a filter command
// changes the filter, writes the settings and reads again, the cell menu of
// the start/stop column, and the new action through the host's handler.

#include "kl_clock.h"
#include "kl_popupmenu.h"
#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kl_toolbuttons.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "tasktree.h"

#include <QMenu>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl::test::tasktreemenus {
namespace {

namespace tr = tasktreerights;

const QString kMwUser = QStringLiteral("{A6000000-0000-4000-8000-0000000000C1}");
const QString kMwProject = QStringLiteral("{A8000000-0000-4000-8000-0000000000C1}");
const QString kMwCat = QStringLiteral("{A9000000-0000-4000-8000-0000000000C1}");
// Pads the number with zeros to twelve decimal digits, so mwKey(1) ends in 000000000001 and
// different small numbers give different keys of the same length.
QString mwKey(int n) { return QStringLiteral("{AA000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// A task of the current user, who is also its creator, in a project that is its own parent
// project. Priority 3 is the one the menu shows as "Normal".
TKLTodoRow mwRow(int n)
{
    TKLTodoRow r;
    r.todo_nr = mwKey(n);
    r.todonumber = n;
    r.text = QStringLiteral("Aufgabe %1").arg(n);
    r.user_nr = kMwUser;
    r.creator_nr = kMwUser;
    r.project_nr = kMwProject;
    r.myparent_project_nr = kMwProject;
    r.projectname = QStringLiteral("Alpha");
    r.priority = 3;
    return r;
}

// Searches depth first and compares the whole caption, including the ampersand of a shortcut. An
// entry is compared before its submenu is entered, so an outer match wins over an inner one.
// Returns null when no caption fits, which the callers assert against before using the result.
QAction *actionNamed(const QMenu *menu, const QString &caption)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == caption)
            return a;
        if (a->menu())
            if (QAction *inner = actionNamed(a->menu(), caption))
                return inner;
    }
    return nullptr;
}

// Each source the tree would ask for its session, rows, rights or menu lists is replaced by a
// function in SetUp. The tree is shown, read once and focused on task 1 before a test begins, so
// counts of reads are taken as differences.
class TodoTreeMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = std::make_unique<TqvKLTreeTodo>();
        t->SessionProvider = [] {
            TKLTodoSession s;
            s.userNr = kMwUser;
            s.builtInUser = true;
            s.taskPool = true;
            s.tasksOfOthers = true;
            return s;
        };
        t->NodeEnvProvider = [] {
            TKLTodoNodeEnv env;
            env.userNr = kMwUser;
            return env;
        };
        // Ignores the statement and hands out the same rows each time. A filter set by a test
        // therefore shows in the View and in the number of reads, not in fewer tasks.
        t->RowsReader = [this](const TKLTodoStatement &, std::vector<TKLTodoRow> &rows) {
            ++reads;
            rows = db;
            return true;
        };
        t->UserLookProvider = [] {
            TKLTaskTreeLook l;
            l.currentUser_nr = kMwUser;
            // The rights are put into the set in upper case.
            for (const char16_t *key : {tr::Create, tr::Edit, tr::View, tr::Delete, tr::Start})
                l.rights.held.insert(QString::fromUtf16(key).toUpper());
            return l;
        };
        t->MenuReadersProvider = [](TKLTaskTreeMenuContext &c) {
            c.categories = [] { return std::vector<TKLTaskTreeMenuRow>{{kMwCat, QStringLiteral("Büro")}}; };
            c.users = [] { return std::vector<TKLTaskTreeMenuRow>{{kMwUser, QStringLiteral("Anna")}}; };
        };
        // Notes each command as its number, a space and the key, then cancels it by default. A
        // test can thus see that a click arrived without the command being carried out; it sets
        // cancelCommands to false when the effect itself matters.
        t->OnBeforeExecuteCommand = [this](QObject *, int command, QString &key, bool &canceled) {
            reached << QStringLiteral("%1 %2").arg(command).arg(key);
            canceled = cancelCommands;
        };
        t->SetVisibilitymode(klvmAll);
        // No master key is set in this fixture, and without this permission Read would return
        // false and leave the tree empty.
        t->SetDisplayDataWithoutMaster(true);
        t->Initialize(0);
        t->View.FilterState = klfstdAll;
        t->resize(500, 300);
        t->show();
        ASSERT_TRUE(t->Read());
        // The menus and commands below work on the focused task, so one has to be focused.
        t->SetSelectedTodo_Nr(mwKey(1));
    }

    // Members are destroyed in reverse order, so the tree declared further down goes while user,
    // settings and clock are still in place. The store likewise has to come before the object that
    // holds its address.
    ScopedCurrentUser user{kMwUser};
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    // A fixed time keeps anything that depends on today's date the same on each run.
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone::utc()));
    ScopedClock pinned{clock};
    std::unique_ptr<TqvKLTreeTodo> t;
    std::vector<TKLTodoRow> db{mwRow(1), mwRow(2)};
    QStringList reached;
    bool cancelCommands = true;
    int reads = 0;
};

TEST_F(TodoTreeMenus, TheContextMenuOffersTheSubmenusAndAClickReachesTheDispatcher)
{
    QMenu menu;
    // Chooses which menu is built, so it has to be set before the popup call.
    t->PopupmenuColumn = todocol::vtcSubject;
    t->PopupmenuPopup(&menu);
    QAction *priorities = actionNamed(&menu, QStringLiteral("&Priorität setzen"));
    ASSERT_NE(priorities, nullptr);
    ASSERT_NE(priorities->menu(), nullptr);
    QAction *normal = actionNamed(priorities->menu(), QStringLiteral("Normal"));
    ASSERT_NE(normal, nullptr);
    // The task already has priority 3, so that entry is ticked and cannot be chosen again, while
    // "Hoch" stays available.
    EXPECT_TRUE(normal->isChecked());
    EXPECT_FALSE(normal->isEnabled());
    QAction *high = actionNamed(priorities->menu(), QStringLiteral("Hoch"));
    ASSERT_NE(high, nullptr);
    ASSERT_TRUE(high->isEnabled());
    high->trigger();
    // Exactly one entry: the click arrived once, with command number 13 and the key of the focused
    // task.
    EXPECT_EQ(reached, QStringList{QStringLiteral("13 ") + mwKey(1)});
    EXPECT_NE(actionNamed(&menu, QStringLiteral("&Aufgabenstatus setzen")), nullptr);
    EXPECT_NE(actionNamed(&menu, QStringLiteral("Büro")), nullptr);
    // the category column of the task opens the category list alone
    QMenu column;
    t->PopupmenuColumn = todocol::vtcCategory;
    t->PopupmenuPopup(&column);
    ASSERT_EQ(column.actions().size(), 1);
    EXPECT_EQ(column.actions().first()->text(), QStringLiteral("Büro"));
}

TEST_F(TodoTreeMenus, APriorityFilterGivenTwiceWritesTheSettingsAndReadsEachTime)
{
    // The command has to run here; with the default the handler would cancel it and the filter
    // would stay as it was.
    cancelCommands = false;
    const int before = reads;
    ASSERT_TRUE(t->ExecutePopupmenuCommand(pmctFilterPriority, QString(), QStringLiteral("3")));
    EXPECT_TRUE(t->View.FilterPriority.contains(TKLPriority(3)));
    ASSERT_TRUE(t->ExecutePopupmenuCommand(pmctFilterPriority, QString(), QStringLiteral("3")));
    // The same value given again takes it out of the set: empty, then 3, then empty. Both steps
    // read the tree, hence two more reads.
    EXPECT_TRUE(t->View.FilterPriority.empty());
    EXPECT_EQ(reads, before + 2);
    // the focused task is focused again after each read
    EXPECT_EQ(t->SelectedTodo_Nr(), mwKey(1));
    // a state filter "30" clears the state filter
    t->View.FilterStatus = TFilterTaskStates{2, 6};
    ASSERT_TRUE(t->ExecutePopupmenuCommand(pmctFilterTaskstate, QString(), QStringLiteral("30")));
    EXPECT_TRUE(t->View.FilterStatus.empty());
}

TEST_F(TodoTreeMenus, TheStartStopCellAndTheRecordLimitMenu)
{
    // The menu is not returned but hangs below the tree as a child object, where the next line
    // finds it. For a column other than the actions the call returns false.
    ASSERT_TRUE(t->FillPopupMenuStartStop(todocol::vtcActions, *t->SelectedData()));
    auto *quick = static_cast<QMenu *>(t->findChild<TqvKLPopupMenu *>());
    ASSERT_NE(quick, nullptr);
    EXPECT_NE(actionNamed(quick, QStringLiteral("Aufgabe starten")), nullptr);
    EXPECT_FALSE(t->FillPopupMenuStartStop(todocol::vtcSubject, *t->SelectedData()));
    t->LimitRecordCount = 100;
    TKLToolbuttonMenu dropdown;
    // The tag tells ClearMenu which list to build. Despite its name the call leaves the menu
    // filled, with the entry equal to LimitRecordCount ticked, here 100.
    dropdown.Tag = pmctFilterRecordLimitOpenPopupMenu;
    t->ClearMenu(&dropdown);
    QAction *hundred = actionNamed(&dropdown, QStringLiteral("100"));
    ASSERT_NE(hundred, nullptr);
    EXPECT_TRUE(hundred->isChecked());
}

TEST_F(TodoTreeMenus, NewRunsOnlyThroughTheHostsHandlerAndReadsWithTheNewKey)
{
    QString key;
    // With no handler set, the action has nobody to create the task and returns false.
    EXPECT_FALSE(t->ExecuteActionNew(key));
    QStringList added;
    t->OnActionNewClicked = [](QObject *, QString &guid, bool &handled) {
        // The key has to be one the reader delivers, as mwKey(2) is; the tree can then focus the
        // task after reading.
        guid = mwKey(2);
        handled = true;
    };
    t->OnAfterAdd = [&](QObject *, const QString &todo_nr, int) { added << todo_nr; };
    ASSERT_TRUE(t->ExecuteActionNew(key));
    // The handler's key comes back through the reference parameter, is announced once to
    // OnAfterAdd and becomes the focused task.
    EXPECT_EQ(key, mwKey(2));
    EXPECT_EQ(added, QStringList{mwKey(2)});
    EXPECT_EQ(t->SelectedTodo_Nr(), mwKey(2));
}

} // namespace
} // namespace kl::test::tasktreemenus
