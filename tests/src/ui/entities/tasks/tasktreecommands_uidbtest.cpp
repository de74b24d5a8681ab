// The task tree's menus and package commands on a database: the category
// column lists the live active categories and a click hands the key to the
// dispatcher; the attachment column lists the task's documents and corrects
// the stored count; a new task package of the template list is one bound
// insert and the note follows when nothing is copied into it.

#include "../taskrules/taskmenus_dbfixture.h"

#include "kl_popupmenu.h"
#include "kl_toolbuttons.h"
#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kladquery.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "tasktree.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace kl::test::tasktreecommandsdb {
namespace {

namespace tr = tasktreerights;

// Runs the tree's menus and one package command against stored categories, documents and packages.
// SetUp writes the stored side first and then lets the tree read a single task from memory whose
// key matches the stored one. Filling a menu is what queries the database, so each test sets the
// column or the tag before it asks for the menu. Results are checked in the menu items, in the
// values handed on and by reading the database again.
const QString kUdUser = QStringLiteral("{A6000000-0000-4000-8000-0000000000D1}");
const QString kUdProject = QStringLiteral("{A8000000-0000-4000-8000-0000000000D1}");
const QString kUdCatA = QStringLiteral("{A9000000-0000-4000-8000-0000000000D1}");
const QString kUdCatB = QStringLiteral("{A9000000-0000-4000-8000-0000000000D2}");
const QString kUdTask = QStringLiteral("{AA000000-0000-4000-8000-0000000000D1}");
const QString kUdDoc = QStringLiteral("{AB000000-0000-4000-8000-0000000000D1}");

// Compares the whole caption and returns the first match, or null, so it also serves to show that
// an entry is absent.
QAction *udAction(const QMenu *menu, const QString &caption)
{
    for (QAction *a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

class TodoTreeCommandsDb : public TaskMenusDbTest {
protected:
    void SetUp() override
    {
        TaskMenusDbTest::SetUp();
        // A return or failed assertion in the base SetUp does not end this one, so the inserts
        // below must be held back here.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The stored count of 4 disagrees with the single document linked below, which is the
        // difference the attachment column has to correct.
        exec(QStringLiteral("insert into todo (todo_nr, subject, attachmentcount, notecount) values (?, ?, 4, 0)"),
             {kUdTask, QStringLiteral("Dach")});
        // red (the colour's low byte)
        exec(QStringLiteral("insert into todocategory (todocategory_nr, categoryname, color, active) values (?, ?, 255, 1)"),
             {kUdCatA, QStringLiteral("Büro")});
        // This category is inactive, so it must appear neither in the column's menu nor in the
        // filter's drop-down.
        exec(QStringLiteral("insert into todocategory (todocategory_nr, categoryname, color, active) values (?, ?, 0, 0)"),
             {kUdCatB, QStringLiteral("Alt")});
        exec(QStringLiteral("insert into documents (document_nr, title, date_created) values (?, ?, ?)"),
             {kUdDoc, QStringLiteral("Angebot.pdf"), QDateTime(QDate(2026, 3, 9), QTime(9, 0))});
        // The link carries the task's key and no project, so the document is found through the
        // task alone.
        exec(QStringLiteral("insert into documentprojects (documentproject_nr, document_nr, todo_nr) values (?, ?, ?)"),
             {QStringLiteral("{AC000000-0000-4000-8000-0000000000D1}"), kUdDoc, kUdTask});

        t = std::make_unique<TqvKLTreeTodo>();
        t->UserfieldCaptionsReader = [] { return QStringList(); };
        t->SessionProvider = [] {
            TKLTodoSession s;
            s.userNr = kUdUser;
            s.builtInUser = true;
            return s;
        };
        t->NodeEnvProvider = [] {
            TKLTodoNodeEnv env;
            env.userNr = kUdUser;
            return env;
        };
        // The reader adds the same row whatever statement it is given. Its attachment count
        // repeats the stored 4, so the tree starts with the outdated number as well.
        t->RowsReader = [](const TKLTodoStatement &, std::vector<TKLTodoRow> &rows) {
            TKLTodoRow r;
            r.todo_nr = kUdTask;
            r.text = QStringLiteral("Dach");
            r.user_nr = kUdUser;
            r.creator_nr = kUdUser;
            r.project_nr = kUdProject;
            r.myparent_project_nr = kUdProject;
            r.attachmentcount = 4;
            rows.push_back(r);
            return true;
        };
        t->UserLookProvider = [] {
            TKLTaskTreeLook l;
            l.currentUser_nr = kUdUser;
            for (const char16_t *key : {tr::Create, tr::Edit, tr::View, tr::DocumentNew})
                l.rights.held.insert(QString::fromUtf16(key).toUpper());
            return l;
        };
        t->SetVisibilitymode(klvmAll);
        t->SetDisplayDataWithoutMaster(true);
        t->Initialize(0);
        t->View.FilterState = klfstdAll;
        ASSERT_TRUE(t->Read());
        // Comes after the read, since the task has no node to select before it.
        t->SetSelectedTodo_Nr(kUdTask);
    }

    void TearDown() override
    {
        t.reset();
        MainDbTest::TearDown();
    }

    ScopedCurrentUser user{kUdUser};
    TqvMemIniFile store;
    // Uses the store above, so it has to be declared after it: members are built in this order and
    // destroyed in reverse.
    ScopedKLUserParams scoped{&store};
    std::unique_ptr<TqvKLTreeTodo> t;
};

TEST_F(TodoTreeCommandsDb, TheCategoryColumnListsTheActiveCategoriesAndAClickHandsOnTheKey)
{
    QStringList reached;
    // Notes the command and then cancels it, so the click is followed as far as the dispatcher and
    // the task is not changed.
    t->OnBeforeExecuteCommand = [&](QObject *, int command, QString &, bool &canceled) {
        reached << QString::number(command);
        canceled = true;
    };
    QMenu menu;
    t->PopupmenuColumn = todocol::vtcCategory;
    t->PopupmenuPopup(&menu);
    // One entry for two stored categories: the inactive one is left out.
    ASSERT_EQ(menu.actions().size(), 1);
    auto *office = dynamic_cast<TMenuItemExtended *>(menu.actions().first());
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->text(), QStringLiteral("Büro"));
    // The item carries the category's key besides its caption, so the command does not have to
    // look it up by name.
    EXPECT_EQ(office->String1, kUdCatA);
    office->trigger();
    EXPECT_EQ(reached, QStringList{QString::number(pmctSetCategory)});
}

TEST_F(TodoTreeCommandsDb, TheCategoryFilterDropDownShowsEachActiveCategoryWithItsColourSquare)
{
    TKLToolbuttonMenu dropdown;
    // The tag tells the tree which drop-down it has in hand; despite its name, ClearMenu also
    // fills the menu with the entries for that tag.
    dropdown.Tag = pmctFilterCategoryOpenPopupMenu;
    t->ClearMenu(&dropdown);
    QAction *office = udAction(&dropdown, QStringLiteral("Büro"));
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(udAction(&dropdown, QStringLiteral("Alt")), nullptr);
    ASSERT_FALSE(office->icon().isNull());
    const QImage square = office->icon().pixmap(QSize(16, 16)).toImage();
    ASSERT_FALSE(square.isNull());
    // the square is drawn a little lighter than the stored colour
    const QColor middle = square.pixelColor(square.width() / 2, square.height() / 2);
    // The stored 255 has to arrive as red. Had the bytes been read in the opposite order, the blue
    // part would be high and this check would fail. The limits of 200 and 40 leave room for the
    // lighter drawing.
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 40);
    EXPECT_LT(middle.blue(), 40);
    // "Alle Anzeigen" keeps no square
    QAction *all = udAction(&dropdown, QStringLiteral("Alle Anzeigen"));
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->icon().isNull());
}

TEST_F(TodoTreeCommandsDb, TheAttachmentColumnListsTheDocumentAndCorrectsTheStoredCount)
{
    QMenu menu;
    t->PopupmenuColumn = todocol::vtcAttachmentCount;
    t->PopupmenuPopup(&menu);
    QAction *doc = udAction(&menu, QStringLiteral("Angebot.pdf"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(dynamic_cast<TMenuItemExtended *>(doc)->String1, kUdDoc);
    ASSERT_NE(udAction(&menu, QStringLiteral("Dokument anhängen")), nullptr);
    // Opening the menu was enough to replace the stored 4 by 1, the number of documents actually
    // linked.
    EXPECT_EQ(storedInt(QStringLiteral("select attachmentcount from todo where todo_nr = :p_key"), kUdTask), 1);
}

TEST_F(TodoTreeCommandsDb, ANewPackageOfTheTemplateListIsInsertedAndTheNoteFollows)
{
    t->View.nt = false;
    // SetUp has selected the task, so the selection is taken back before the command runs.
    t->ClearSelection();
    QStringList told;
    t->ServicesProvider = [&] {
        // Starts from the regular services and replaces only the two that would wait for a user,
        // so the insert itself still reaches the database.
        TKLTaskTreeCommandServices s = KLTaskTreeCommandServices();
        s.AskText = [](void *, const QString &, const QString &, QString &text) {
            // The apostrophe would end a text literal if the name were pasted into the statement;
            // reading it back unchanged below shows that it was passed as a value.
            text = QStringLiteral("O'Briens Paket");
            return true;
        };
        s.Tell = [&](void *, const QString &text, const QString &caption, const QString &) {
            // Keeps the first 18 characters, exactly the length of "Bitte beachten Sie", so the
            // rest of the note may change freely.
            told << caption + u':' + text.left(18);
        };
        return s;
    };
    ASSERT_TRUE(t->ExecutePopupmenuCommand(pmctAddTodoGroup));
    EXPECT_EQ(told, QStringList{QStringLiteral("Programmhinweis:Bitte beachten Sie")});
    // Read from the database again instead of from the tree, so the package is known to be stored,
    // and stored once.
    const std::vector<TKLTaskTreeMenuRow> packages = KLReadTaskTreePackages();
    ASSERT_EQ(packages.size(), 1u);
    EXPECT_EQ(packages[0].caption, QStringLiteral("O'Briens Paket"));
}

} // namespace
} // namespace kl::test::tasktreecommandsdb
