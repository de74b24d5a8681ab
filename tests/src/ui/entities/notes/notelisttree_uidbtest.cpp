// The notes tree on a database (the fixture of notelist_testdb.h): what a
// read expands and focuses, the date column and root lines by grouping, the
// group counts, the subject hint, the contact column of a project's list,
// and the expanded groups kept across a re-read. (The statement and the
// grouping: ../noterules.)

#include "notelisttree.h"

#include "taskeditdialog.h"

#include "../noterules/notelist_testdb.h"

#include "kl_clientpagetrees.h"
#include "kl_testrights.h"
#include "kl_quickentryrules.h"
#include "kl_quickentry.h"
#include "kl_inputevents.h"
#include "projecteditpages.h"

#include <QToolBar>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Runs the notes tree against the fixture database and checks what a read leaves on screen: nodes,
// expansion, focus, columns, captions and counts. SetUp builds one tree and make() replaces it, so
// a case can start from an unread tree with known settings; the settings go in first, then Read()
// fills the nodes, then the checks look at them through group(), allExpanded() or the delegate.
// The later tests take the tree from the page factories of the client, project and task dialogs
// instead, where the order is create, give it a session, bind the keys, read.
class NoteListTree : public NoteListDbTest {
protected:
    void SetUp() override
    {
        NoteListDbTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it is asked
        // for here; otherwise a tree would be made without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        make();
    }
    void TearDown() override
    {
        // As a member the tree would live until the fixture object itself is destroyed, which is
        // after the base's TearDown, so it is released by hand while the database is still there.
        tree.reset();
        NoteListDbTest::TearDown();
    }
    // Swaps in a new tree, so nodes taken from the previous one must not be used afterwards. The
    // object is set before Initialize and CreateHeader, so that the header is made for the object
    // under test.
    void make(TqvKLTreeNotesObject object = klobjClient)
    {
        tree = std::make_unique<TqvKLTreeNotes>();
        tree->SessionProvider = [] { return dora(); };
        tree->AddForObject = object;
        tree->resize(1000, 400);
        tree->Initialize(0);
        tree->SetVisibilitymode(klvmAll);
        // Lets a test read without naming a client or project; the check of the refused read
        // switches it off again.
        tree->SetDisplayDataWithoutMaster(true);
        tree->SetGroupBy(klgbnNone);
        tree->SetGroupByCategory(false);
        tree->CreateHeader();
    }
    TKLTreeDelegate *delegate() const { return static_cast<TKLTreeDelegate *>(tree->itemDelegate()); }
    // Walks the nodes in tree order, passes over the notes and returns the first group with
    // exactly this caption, or null. A caption that occurs under several parents, such as a
    // category under two days, therefore needs a search among the children of the wanted parent.
    PVirtualNode group(const QString &caption) const
    {
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (const TNoteRec *r = TqvKLTreeNotes::Rec(n); r && r->Nodetype != ntnNote && r->groupbytext == caption)
                return n;
        return nullptr;
    }
    // Every node with children expanded.
    bool allExpanded() const
    {
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (tree->ChildCount(n) > 0 && !tree->Expanded(n))
                return false;
        return true;
    }
    std::unique_ptr<TqvKLTreeNotes> tree;
};

TEST_F(NoteListTree, AReadExpandsSmallOrSearchedListsAndFocusesALoneNote)
{
    struct Case {
        const char *what;
        QString client, project;
        QString filterText;
        bool expanded;
    };
    // Grouped by date, each root is a day. Three days stay closed, two are opened, and a search
    // text opens the groups even with three.
    const Case cases[] = {
        // three days of notes of all clients: the groups stay as they were
        {"three roots", QString(), QString(), QString(), false},
        {"three roots searched", QString(), QString(), QStringLiteral("e"), true},
        // Alpha's first client has notes on two days only
        {"two roots", kNlAlpha1, QString(), QString(), true},
    };
    for (const Case &c : cases) {
        // A fresh tree for each case, because expanded groups survive a re-read and would carry
        // the result of one case into the next.
        make();
        tree->SetGroupBy(klgbnDate);
        // Together with the date this gives two levels of groups, so allExpanded() also looks
        // below the roots.
        tree->SetGroupByCategory(true);
        tree->SetMasterClient_Nr(c.client);
        tree->SetFilterText(c.filterText);
        ASSERT_TRUE(tree->Read()) << c.what;
        // allExpanded() is true for an empty tree as well, so the count has to show that something
        // was read.
        EXPECT_GT(tree->Count(), 0) << c.what;
        EXPECT_EQ(allExpanded(), c.expanded) << c.what;
    }
    // a selected note that is gone, one note in the list: that note is focused
    make();
    tree->SetMasterProject_Nr(kNlService);
    ASSERT_TRUE(tree->Read(kNlNote(6)));
    // Note 3 was never asked for: it becomes the selection because the requested note 6 is not in
    // this project's list.
    EXPECT_EQ(tree->SelectedNote_Nr(), kNlNote(3));
    // without a master and without the permission to show everything: nothing
    make();
    tree->SetDisplayDataWithoutMaster(false);
    EXPECT_FALSE(tree->Read());
    EXPECT_EQ(tree->Count(), 0);
}

TEST_F(NoteListTree, DateColumnRootLinesCountsAndHints)
{
    struct Case {
        TqvKLTreeNotesGroupBy groupBy;
        bool byCategory;
        int width;
        bool rootLines;
    };
    // A flat list has the narrow date column and no root lines. Grouping by category alone or by
    // creator alone is enough for the wide column, which also holds the group captions, and for
    // the root lines.
    const Case cases[] = {
        {klgbnNone, false, 100, false}, {klgbnNone, true, 160, true}, {klgbnCreator, false, 160, true}};
    for (const Case &c : cases) {
        make();
        tree->SetGroupBy(c.groupBy);
        tree->SetGroupByCategory(c.byCategory);
        ASSERT_TRUE(tree->Read());
        // The expected width passes through the tree's own CWF(), so the table holds the widths as
        // they are before that conversion.
        EXPECT_EQ(tree->ColumnWidth(klncDate), tree->CWF(c.width)) << int(c.groupBy) << c.byCategory;
        EXPECT_EQ(tree->rootIsDecorated(), c.rootLines) << int(c.groupBy) << c.byCategory;
        // Only without groups is each root a note; otherwise the roots are captions and the two
        // counts need not agree.
        if (c.groupBy == klgbnNone && !c.byCategory)
            EXPECT_EQ(tree->RootNodeCount(), tree->Count());
    }
    // the first Alpha GmbH's three notes under their client, and under a category no count
    make();
    tree->SetMasterClient_Nr(kNlAlpha1);
    tree->SetGroupBy(klgbnClient);
    ASSERT_TRUE(tree->Read());
    PVirtualNode alpha = group(QStringLiteral("Alpha GmbH"));
    ASSERT_TRUE(alpha);
    EXPECT_EQ(tree->CellText(alpha, klncDate), QStringLiteral("Alpha GmbH"));
    // The count is not part of the cell's text. The delegate supplies it as a suffix, which is why
    // the text above is the bare caption.
    EXPECT_EQ(delegate()->CellLook(tree->IndexOfNode(alpha, klncDate), false).suffix, QStringLiteral("(3)"));
    make();
    tree->SetMasterClient_Nr(kNlAlpha1);
    tree->SetGroupByCategory(true);
    ASSERT_TRUE(tree->Read());
    PVirtualNode angebot = group(QStringLiteral("Angebot"));
    ASSERT_TRUE(angebot);
    EXPECT_TRUE(delegate()->CellLook(tree->IndexOfNode(angebot, klncDate), false).suffix.isEmpty());
    // the subject's hint: the subject, a line break and the text, cut to 1000 characters
    exec(QStringLiteral("update notes set text = ? where note_nr = ?"), {QString(1500, u'x'), kNlNote(3)});
    ASSERT_TRUE(tree->Read());
    // The note is looked up after the read; a node found before it is not reused.
    PVirtualNode note = tree->FindNodeByNr(kNlNote(3));
    ASSERT_TRUE(note);
    const std::optional<QString> hint = delegate()->CellHint(tree->IndexOfNode(note, klncSubject));
    ASSERT_TRUE(hint);
    // "500 Stück" has 9 characters and the line break 2, so 989 of the 1000 remain for the text,
    // of which the note has 1500.
    EXPECT_EQ(hint->size(), 1000);
    EXPECT_TRUE(hint->startsWith(QStringLiteral("500 Stück\r\nxxx")));
}

TEST_F(NoteListTree, AProjectsListHasNoContactColumnAndTheSubjectStays)
{
    struct Case {
        TqvKLTreeNotesObject object;
        bool contact;
    };
    // Nothing is read here: the columns follow from the object passed to make() alone.
    for (const Case &c : {Case{klobjClient, true}, Case{klobjAll, true}, Case{klobjProject, false}, Case{klobjTodo, false}}) {
        make(c.object);
        EXPECT_EQ(tree->ColumnVisible(klncContactname), c.contact) << int(c.object);
        // Both start as apNormal so that a change by the call can be told from a value left alone:
        // the contact column keeps it or becomes hidden, while the subject is disabled for every
        // object.
        TAddPopupItemType contact = apNormal, subject = apNormal;
        tree->pmAddHeaderPopupItem(nullptr, klncContactname, contact);
        tree->pmAddHeaderPopupItem(nullptr, klncSubject, subject);
        EXPECT_EQ(contact, c.contact ? apNormal : apHidden) << int(c.object);
        EXPECT_EQ(subject, apDisabled) << int(c.object);
    }
}

TEST_F(NoteListTree, ExpandedGroupsStayExpandedAfterARead)
{
    tree->SetGroupBy(klgbnDate);
    tree->SetGroupByCategory(true);
    ASSERT_TRUE(tree->Read());
    // The first read may have opened groups by its own rule, so all are closed to make the two
    // opened below the only ones.
    tree->FullCollapse();
    PVirtualNode day = group(QStringLiteral("13.03.2024"));
    ASSERT_TRUE(day);
    tree->SetExpanded(day, true);
    PVirtualNode wichtig = nullptr;
    // "Wichtig" also exists under 14.03.2023, so the search stays among the children of this day
    // instead of using group().
    for (PVirtualNode n = tree->GetFirstChild(day); n; n = tree->GetNextSibling(n))
        if (TqvKLTreeNotes::Rec(n)->groupbytext == QStringLiteral("Wichtig"))
            wichtig = n;
    ASSERT_TRUE(wichtig);
    tree->SetExpanded(wichtig, true);
    // The read under test. The checks below find their nodes again by caption and do not use day
    // or wichtig any more.
    ASSERT_TRUE(tree->Read());
    struct Case {
        const char *day, *category;
        bool expanded;
    };
    // "Wichtig" is open under one day and closed under the other, which shows that the state is
    // kept for the day and category together and not for the category's caption alone.
    const Case cases[] = {{"13.03.2024", nullptr, true}, {"13.03.2024", "Wichtig", true},
                          {"13.03.2024", "Angebot", false}, {"12.03.2024", nullptr, false},
                          {"14.03.2023", nullptr, false}, {"14.03.2023", "Wichtig", false}};
    for (const Case &c : cases) {
        PVirtualNode node = group(QString::fromLatin1(c.day));
        ASSERT_TRUE(node) << c.day;
        // Without a category the day itself is checked. With one, a day that lacks it leaves node
        // null, which the assertion after this block reports.
        if (c.category) {
            PVirtualNode child = nullptr;
            for (PVirtualNode n = tree->GetFirstChild(node); n; n = tree->GetNextSibling(n))
                if (TqvKLTreeNotes::Rec(n)->groupbytext == QString::fromLatin1(c.category))
                    child = n;
            node = child;
        }
        ASSERT_TRUE(node) << c.day << (c.category ? c.category : "");
        EXPECT_EQ(tree->Expanded(node), c.expanded) << c.day << (c.category ? c.category : "");
    }
}

TEST_F(NoteListTree, OneNoteReadAgainJoinsItsGroupOrOpensOne)
{
    struct Case {
        const char *what;
        TqvKLTreeNotesGroupBy groupBy;
        QString creator, project;
        const char *group;  // the caption of the new note's group
        int groupsAdded;
    };
    const Case cases[] = {
        {"creator there", klgbnCreator, kNlDora, kNlMontage, "Dora Decker", 0},
        {"client there", klgbnClient, kNlEmil, kNlMontage, "Alpha GmbH", 0},
        // the list's client is left out of the caption
        {"project not there", klgbnProject, kNlDora, kNlNeubau, "[P-2] Neubau", 1},
    };
    // The cases use the keys 21, 22 and 23. The counter runs on across them because a cancelled
    // note keeps its row, so its key cannot be inserted twice.
    int n = 20;
    for (const Case &c : cases) {
        make();
        // The list's client has to be the one the new note is written for, Beta for the project
        // Neubau and Alpha otherwise.
        tree->SetMasterClient_Nr(c.project == kNlNeubau ? kNlBeta : kNlAlpha1);
        tree->SetGroupBy(c.groupBy);
        ASSERT_TRUE(tree->Read()) << c.what;
        // Counted before the insert: a note joining a group leaves the number of roots as it is,
        // one opening a group raises it by one.
        const int roots = tree->RootNodeCount();
        const QString key = kNlNote(++n);
        // The four values fill the question marks in order; the names with a colon are not in the
        // list.
        exec(QStringLiteral("insert into notes (note_nr, client_nr, project_nr, todo_nr, notecategory_nr, creator_nr, "
                            "subject, date_created, lastchange) values (?, ?, ?, :emptyguid, :emptyguid, ?, 'Neu', "
                            ":now, :utcnow)"),
             {key, c.project == kNlNeubau ? kNlBeta : kNlAlpha1, c.project, c.creator});
        // Brings a single note into the list by its key, without a full Read(), and returns its
        // node. The note's group is then the node's parent.
        PVirtualNode node = tree->AddNoteEntry(key, true, true, true);
        ASSERT_TRUE(node) << c.what;
        EXPECT_EQ(TqvKLTreeNotes::Rec(tree->NodeParent(node))->groupbytext, QString::fromUtf8(c.group)) << c.what;
        EXPECT_EQ(tree->RootNodeCount(), roots + c.groupsAdded) << c.what;
        EXPECT_EQ(tree->SelectedNote_Nr(), key) << c.what;
        // cancelled, it leaves the list when read again
        exec(QStringLiteral("update notes set storniert = :now where note_nr = ?"), {key});
        // For a note that no longer belongs in the list the same call returns null and takes the
        // existing entry out.
        EXPECT_FALSE(tree->AddNoteEntry(key, true, false, false)) << c.what;
        EXPECT_FALSE(tree->FindByNr(key)) << c.what;
    }
}

TEST_F(NoteListTree, TheDialogsPagesShowTheList)
{
    const ScopedKLClientPageTrees keep;
    KLInstallNoteListPages();
    for (TKLClientDialogPage page : {klcpNotes, klcpContingents}) {
        const TKLClientPageTree *factory = KLClientPageTrees().Tree(page);
        ASSERT_TRUE(factory && factory->Create) << int(page);
        QWidget host;
        QWidget *pane = factory->Create(&host);
        TqvKLTreeNotes *notes = KLNoteListTreeOf(pane);
        ASSERT_TRUE(notes) << int(page);
        // The factory makes the tree itself, so the settings that make() gives elsewhere are given
        // here, before Bind and Read.
        notes->SessionProvider = [] { return dora(); };
        notes->Initialize(0);
        notes->SetVisibilitymode(klvmAll);
        TKLClientPageBinding binding;
        binding.MasterClient_Nr = kNlAlpha1;
        // The apostrophe must reach the statement as part of the search text and not end a string
        // in it; exactly one note of the client matches.
        binding.SearchText = QStringLiteral("o'neil");
        factory->Bind(pane, binding);
        factory->Read(pane);
        EXPECT_EQ(notes->Count(), 1) << int(page);
        EXPECT_TRUE(notes->ColumnVisible(klncContactname)) << int(page);
    }
    const TKLProjectEditPageList *list = KLProjectEditPageRegistry().List(TKLProjectEditPage::Notizen);
    ASSERT_TRUE(list && list->Create);
    QWidget host;
    QWidget *pane = list->Create(&host);
    TqvKLTreeNotes *notes = KLNoteListTreeOf(pane);
    ASSERT_TRUE(notes);
    notes->SessionProvider = [] { return dora(); };
    notes->Initialize(0);
    notes->SetVisibilitymode(klvmAll);
    TKLProjectEditPageBinding binding;
    // Here the list is bound by the parent project instead of by a client, and its contact column
    // is off.
    binding.MasterParentProject_Nr = kNlMontage;
    list->Bind(pane, binding);
    list->Read(pane);
    EXPECT_EQ(notes->Count(), 3);
    EXPECT_FALSE(notes->ColumnVisible(klncContactname));
    // The registry outlives the test, so the list is taken out again for the tests that follow.
    KLProjectEditPageRegistry().UnregisterList(TKLProjectEditPage::Notizen);
}

// The task dialog's page "Notizen": the list of the task's notes, their
// number for the page's caption, and the category of the selected note for
// the page's quick entry.
TEST_F(NoteListTree, TheTaskDialogsPageShowsTheTasksNotes)
{
    const ScopedKLClientPageTrees keep;
    KLInstallNoteListPages();
    // set() hands back the function held so far, so this one call fetches the installed factory
    // and leaves the hook empty for later tests.
    const TKLTodoEditPageListFactory task = KLTodoEditNotesListHook().set({});
    KLProjectEditPageRegistry().UnregisterList(TKLProjectEditPage::Notizen);
    ASSERT_TRUE(task);
    QWidget host;
    // The factory builds the list inside host and returns a function that binds the keys, reads
    // and gives the number of notes. The pane itself is not returned and is found by its object
    // name.
    const std::function<int(const TKLTodoListBinding &)> read = task(&host);
    QWidget *pane = host.findChild<QWidget *>(QStringLiteral("vtvNotes"));
    ASSERT_TRUE(pane);
    TqvKLTreeNotes *notes = KLNoteListTreeOf(pane);
    ASSERT_TRUE(notes);
    notes->SessionProvider = [] { return dora(); };
    TKLTodoListBinding binding;
    binding.MasterProject_Nr = kNlMontage;
    binding.MasterTodo_Nr = kNlTask;
    EXPECT_EQ(read(binding), 1);
    ASSERT_TRUE(notes->FindByNr(kNlNote(7)));
    notes->SetSelectedNote_Nr(kNlNote(7));
    // Read by name through Qt's property system, as a user of the pane without the tree's type
    // would. Both sides are put in upper case because only the letter case of a key's text may
    // differ.
    EXPECT_EQ(pane->findChild<TqvKLTreeNotes *>()->property("SelectedNoteCategory_Nr").toString().toUpper(),
              kNlAngebot.toUpper());
}

TEST_F(NoteListTree, TheClientPagesQuickEntryMakesANoteOfTheClientAndSelectsIt)
{
    // Granted before the page is made, since the test needs the quick entry enabled.
    KLGrantRightsForTest({KLRightAddNote});
    const ScopedKLClientPageTrees keep;
    KLInstallNoteListPages();
    const TKLClientPageTree *factory = KLClientPageTrees().Tree(klcpNotes);
    ASSERT_TRUE(factory && factory->Create);
    QWidget host;
    QWidget *pane = factory->Create(&host);
    host.resize(1000, 400);
    // A hidden widget does not get the keyboard focus, so the page is shown before the entry is
    // focused and typed into.
    host.show();
    TqvKLTreeNotes *notes = KLNoteListTreeOf(pane);
    ASSERT_TRUE(notes);
    notes->SessionProvider = [] { return dora(); };
    notes->Initialize(0);
    notes->SetVisibilitymode(klvmAll);
    TKLClientPageBinding binding;
    binding.MasterClient_Nr = kNlAlpha1;
    factory->Bind(pane, binding);
    factory->Read(pane);
    const int before = notes->Count();
    auto *entry = pane->findChild<TKLQuickNoteEntry *>(QStringLiteral("edQuickNoteEntry"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    entry->setFocus();
    entry->SetSearchtext(QStringLiteral("Rückruf wegen Termin"));
    keyClick(entry, Qt::Key_Return);
    // Looks for the note by its subject in the database first, so that the checks after it compare
    // the list with what was really written.
    auto q = KLDBOpenSQLParams(QStringLiteral("select note_nr, client_nr from notes where subject = :s and storniert is null"),
                               {{QStringLiteral("s"), QStringLiteral("Rückruf wegen Termin")}}, true);
    ASSERT_FALSE(q->Eof()) << "no note was written";
    EXPECT_EQ(q->Fields(1).AsString().toUpper(), kNlAlpha1.toUpper());
    // The test does not read again after the key press: the page itself has to add the note and
    // select it.
    EXPECT_EQ(notes->Count(), before + 1);
    EXPECT_EQ(notes->SelectedNote_Nr().toUpper(), q->Fields(0).AsString().toUpper());
    // the project dialog's list has no quick entry of its own here
    const TKLProjectEditPageList *list = KLProjectEditPageRegistry().List(TKLProjectEditPage::Notizen);
    ASSERT_TRUE(list && list->Create);
    QWidget other;
    EXPECT_EQ(list->Create(&other)->findChild<TKLQuickNoteEntry *>(), nullptr);
    KLProjectEditPageRegistry().UnregisterList(TKLProjectEditPage::Notizen);
}

} // namespace
} // namespace kl::test
