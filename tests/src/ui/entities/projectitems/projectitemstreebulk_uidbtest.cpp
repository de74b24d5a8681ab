// The project items tree's moves, drop and export on SQLite:
// eleven selected items read the whole list again and keep the focused one,
// ten are read back one by one and stay selected; a drop on an employee row
// moves the selection to him and leaves another employee's item where it is;
// the merge command merges the selected items and tells the lists; the
// export of two selected items writes only those.

#include "../projectitemrules/projectitemwrites_testdb.h"

#include "../../trees/export/exporttestkit.h"
#include "guidkeys.h"
#include "kl_exportoptions.h"
#include "projectitemsdrop.h"
#include "projectitemstree.h"
#include "sysconfiguration.h"

#include <QTemporaryDir>

namespace kl::test::projectitemstreebulkdb {
namespace {

// Runs moves, drops, a merge and an export on a tree filled from the database, then checks the
// tree's records, the recorded messages, the notices to other lists and the written workbook.
// SetUp creates eleven items of Anna and one of Bert, reads the list once and sets the read
// counter back to zero, so a test counts just the reads its own command starts. The tests select
// items by number, run a command and look the records up again by key, since a read may replace
// the nodes. The system configuration outlives the fixture, so the changed setting is saved in
// SetUp and put back in TearDown.
class ProjectItemsTreeBulkDb : public ProjectItemWritesDbTest {
protected:
    void SetUp() override
    {
        ProjectItemWritesDbTest::SetUp();
        // The base may skip or fail; the tree and sys then stay null, which TearDown has to cope
        // with.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLLoadUserRights({{QString::fromUtf16(projectitemrights::ItemEdit), 1}});
        sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        // Saved before the change, because sys points to the configuration outside this fixture
        // and TearDown must restore the value.
        savedAssignments = sys->UseProjectAssignments;
        sys->UseProjectAssignments = false;
        for (int n = 1; n <= 11; ++n)
            addItem(pwItem(n), QStringLiteral("Leistung %1").arg(n, 2, 10, QLatin1Char('0')), kPwAnna);
        // The one item that isn't Anna's; the drop test needs it as the other employee's item.
        addItem(pwItem(12), QStringLiteral("Leistung 12"), kPwBert);
        t = std::make_unique<TqvKLTreeProjectItems>();
        t->EnvProvider = [] { return TKLProjectItemsEnv(); };
        // Starts from the current session and widens it by rightAll, so the rest of the session
        // stays as the base set it up.
        t->SessionProvider = [] {
            TKLProjectItemsSession s = KLCurrentProjectItemsSession();
            s.rightAll = true;
            return s;
        };
        // a read of the whole list starts its progress; an item read back alone does not
        t->OnReadProgress = [this](QObject *, int, int, bool &, TqvKLReadProgress state) {
            if (state == rpStart)
                ++reads;
        };
        t->Initialize(0);
        t->SetVisibilitymode(klvmAll);
        TKLProjectItemsFilter f;
        // Limits the list to the project kPwAlpha; the tests that move items use kPwAlphaTeil as
        // the target and still find them in the list afterwards.
        f.MasterProject_Nr = kPwAlpha;
        f.GroupBy = klgbpiProject;
        f.GroupByCategory = false;
        // Sorting by name equals sorting by number here, since the names are padded to two digits:
        // "Leistung 02" comes before "Leistung 10". The export test relies on this order.
        f.SortColumn = vtcpiProjectItemname;
        f.OptionsExt = {kloepiShowItemsWithNoUser};
        f.Visibilitymode = klvmAll;
        t->View = f;
        t->SetSortColumn(vtcpiProjectItemname);
        t->SetSortDirection(Qt::AscendingOrder);
        ASSERT_TRUE(t->Read());
        // The read just above has been counted too; without this reset the tests would see one
        // read too many.
        reads = 0;
    }

    void TearDown() override
    {
        // The tree goes first, while the configuration and the base's set-up it worked with still
        // exist.
        t.reset();
        // sys is null when SetUp returned early; then nothing was saved and nothing may be
        // restored.
        if (sys)
            sys->UseProjectAssignments = savedAssignments;
        ProjectItemWritesDbTest::TearDown();
    }

    // Selects the items 1..count (and more), focusing the item `focus`.
    void select(const std::vector<int> &items, int focus)
    {
        // Starts from an empty selection, so a second call within one test replaces the first
        // selection instead of adding to it.
        t->ClearSelection();
        for (int n : items) {
            TProjectItemRec *rec = t->FindByNr(pwItem(n));
            ASSERT_NE(rec, nullptr) << n;
            t->SetSelected(rec->node, true);
        }
        // The focused item is set apart from the selection; the move tests check that it is still
        // the focused one afterwards.
        t->SetFocusedNode(t->FindByNr(pwItem(focus))->node);
    }
    std::vector<int> upTo(int count)
    {
        std::vector<int> items;
        for (int n = 1; n <= count; ++n)
            items.push_back(n);
        return items;
    }
    // Looks the record up anew on each call, as a pointer from before a move may be stale. A
    // missing item gives a text that matches no key, so the check fails with a readable value.
    QString projectOf(int n)
    {
        const TProjectItemRec *rec = t->FindByNr(pwItem(n));
        return rec ? rec->project_nr.toUpper() : QStringLiteral("<no node>");
    }

    std::unique_ptr<TqvKLTreeProjectItems> t;
    int reads = 0;
    TSysConfiguration *sys = nullptr;
    bool savedAssignments = false;
};

TEST_F(ProjectItemsTreeBulkDb, ElevenMovedItemsReadTheWholeListAgainAndKeepTheFocusedItem)
{
    // Eleven is the first count past the limit for reading items back one at a time; the next test
    // takes ten, the last count within it.
    select(upTo(11), 5);
    EXPECT_TRUE(t->MoveSelectedNodesToAnotherProject(kPwAlphaTeil));
    // Exactly one read for the eleven items, not one for each.
    EXPECT_EQ(reads, 1);
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(projectOf(n), kPwAlphaTeil.toUpper()) << n;
    EXPECT_TRUE(KLSameKey(t->SelectedProjectItem_Nr(), pwItem(5))) << t->SelectedProjectItem_Nr().toStdString();
}

TEST_F(ProjectItemsTreeBulkDb, TenMovedItemsAreReadBackOneByOneAndStaySelected)
{
    select(upTo(10), 5);
    // Passes a user as well as a project, so both changes have to arrive in the records that are
    // read back.
    EXPECT_TRUE(t->MoveSelectedNodesToAnotherProject(kPwAlphaTeil, kPwBert));
    EXPECT_EQ(reads, 0) << "no read of the whole list";
    for (int n = 1; n <= 10; ++n) {
        const TProjectItemRec *rec = t->FindByNr(pwItem(n));
        ASSERT_NE(rec, nullptr) << n;
        EXPECT_EQ(rec->project_nr.toUpper(), kPwAlphaTeil.toUpper()) << n;
        EXPECT_EQ(rec->user_nr.toUpper(), kPwBert.toUpper()) << n;
        EXPECT_TRUE(t->Selected(rec->node)) << n;
    }
    // Item 11 was not selected: it stays in its project and must not slip into the selection when
    // the others are put back.
    EXPECT_EQ(projectOf(11), kPwAlpha.toUpper());
    EXPECT_FALSE(t->Selected(t->FindByNr(pwItem(11))->node));
    EXPECT_TRUE(KLSameKey(t->SelectedProjectItem_Nr(), pwItem(5)));
    // Compares the node itself, so the focus has to be on the item's present node and not just
    // remembered as a key.
    EXPECT_EQ(t->FindByNr(pwItem(5))->node, t->FocusedNode());
}

TEST_F(ProjectItemsTreeBulkDb, ADropOnAnEmployeeMovesTheSelectionButNotAnotherEmployeesItem)
{
    // The hook is reached through a global accessor and not through the tree, so the test first
    // makes sure that it has been filled.
    const TKLProjectItemsDropHook drop = KLProjectItemsDropHook().get();
    ASSERT_TRUE(drop) << "the tree fills the drop";
    // A mixed selection: item 1 is Anna's and item 12 is already Bert's, the target of the drop.
    select({1, 12}, 1);
    EXPECT_TRUE(drop(*t, TKLProjectItemsDropAction::MoveToUser, kPwBert));
    EXPECT_EQ(t->FindByNr(pwItem(1))->user_nr.toUpper(), kPwBert.toUpper());
    EXPECT_EQ(t->FindByNr(pwItem(12))->user_nr.toUpper(), kPwBert.toUpper()) << "Bert's own item stays his";
    // One message for the whole drop, ending with the name of the item that was left out.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.endsWith(QStringLiteral("\"Leistung 12\""))) << notifier->messages[0].text.toStdString();
    // a read-only list keeps its items
    t->SetReadOnly(true);
    select({2}, 2);
    // The refused drop reports false, and item 2 keeps Anna as its user.
    EXPECT_FALSE(drop(*t, TKLProjectItemsDropAction::MoveToUser, kPwBert));
    EXPECT_EQ(t->FindByNr(pwItem(2))->user_nr.toUpper(), kPwAnna.toUpper());
    t->SetReadOnly(false);
    // a category row takes the selection into its category
    const QString category = QStringLiteral("{7E000000-0000-4000-8000-0000000000C1}");
    // The category is added after the list was read, so the name "Material" checked below has to
    // be fetched after the drop.
    exec(QStringLiteral("insert into itemcategory (itemcategory_nr, itemcategoryname, color) values (?, 'Material', 0)"),
         {category});
    select({2, 3}, 2);
    EXPECT_TRUE(drop(*t, TKLProjectItemsDropAction::MoveToItemCategory, category));
    for (int n : {2, 3}) {
        const TProjectItemRec *rec = t->FindByNr(pwItem(n));
        ASSERT_NE(rec, nullptr) << n;
        EXPECT_EQ(rec->itemcategory_nr.toUpper(), category.toUpper()) << n;
        EXPECT_EQ(rec->itemcategoryname, QStringLiteral("Material")) << n;
    }
}

TEST_F(ProjectItemsTreeBulkDb, TheMergeCommandMergesTheSelectedItemsIntoTheFirstAndTellsTheLists)
{
    // Replaces the plain env of SetUp with one that grants viewing and editing, which the merge is
    // run under.
    t->EnvProvider = [] {
        TKLProjectItemsEnv env;
        env.itemEdit = true;
        env.itemsView = true;
        return env;
    };
    select({2, 4, 6}, 2);
    // The answer must be waiting before the command runs, because the command asks its question in
    // the middle of its work.
    notifier->answers = {mrYes};
    EXPECT_TRUE(t->ExecutePopupmenuCommand(pmcpiMerge));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie wirklich die 3 gewählten Leistungen zu einer Leistung mit 3,00 Std. "
                             "zusammenfassen?"))
        << "the unit's name as the list read it";
    // Read from the database: the first item lives on under its own name, while the other two are
    // gone from the live items.
    const QStringList live = liveItems();
    EXPECT_TRUE(live.contains(pwItem(2).toUpper() + QStringLiteral(" Leistung 02")));
    EXPECT_FALSE(live.contains(pwItem(4).toUpper() + QStringLiteral(" Leistung 04")));
    EXPECT_FALSE(live.contains(pwItem(6).toUpper() + QStringLiteral(" Leistung 06")));
    // The comparison includes the order: the two merged items are told first, and the remaining
    // one last with klicsUpdateAndSelect, so it is the one left selected.
    EXPECT_EQ(told, (QStringList{QStringLiteral("6/2/") + pwItem(4).toUpper(), QStringLiteral("6/2/") + pwItem(6).toUpper(),
                                 QStringLiteral("6/%1/").arg(int(klicsUpdateAndSelect)) + pwItem(2).toUpper()}));
}

TEST_F(ProjectItemsTreeBulkDb, TheExportOfTwoSelectedItemsWritesOnlyThose)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Stands in for the options dialog: it sets the target folder, with a closing slash, and
    // returns true as if the user had confirmed.
    t->ExportOptionsOpener = [&dir](TKLExportOptions &options) {
        options.exportpath = dir.path() + u'/';
        return true;
    };
    select({3, 7}, 3);
    // Passed in empty and filled by the export; the workbook is then opened under this name.
    QString filename;
    ASSERT_TRUE(t->ExportToFile(exExcel, filename, false));
    const QJsonObject book = readXlsx(filename);
    // Row 1 holds the captions, so the two items stand in rows 2 and 3, in the list's sort order.
    EXPECT_EQ(cell(book, "B1").value(QStringLiteral("value")).toString(), QStringLiteral("Leistung"));
    EXPECT_EQ(cell(book, "B2").value(QStringLiteral("value")).toString(), QStringLiteral("Leistung 03"));
    EXPECT_EQ(cell(book, "B3").value(QStringLiteral("value")).toString(), QStringLiteral("Leistung 07"));
    EXPECT_NE(cell(book, "B4").value(QStringLiteral("value")).toString(), QStringLiteral("Leistung 01"));
    // without prices visible (the list's env) no price column
    for (int c = 0; c < book.value(QStringLiteral("max_column")).toInt(); ++c)
        EXPECT_NE(cell(book, (ExcelColumnLetters(c) + u'1').toLatin1().constData())
                      .value(QStringLiteral("value"))
                      .toString(),
                  QStringLiteral("Verkaufspreis"));
}

} // namespace
} // namespace kl::test::projectitemstreebulkdb
