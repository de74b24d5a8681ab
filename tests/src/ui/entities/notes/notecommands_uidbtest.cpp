// The notes tree's commands on a database (the fixture of notelist_testdb.h):
// deleting three notes with one question and three broadcasts, F2 on
// another user's note, the category filter's toggle, the options button
// under a master task, moves by drop (the own day changes nothing, a
// read-only tree refuses, another client's project takes its client, eleven
// notes read the list again, ten are put back one by one), the printed
// list read back with pdftotext, the Excel export behind its toolbar button
// read back with openpyxl, the colour squares of the category menus, and the
// task dialog's quick note in the category of the note selected in its list.

#include "notelisttree.h"

#include "../noterules/notelist_testdb.h"
#include "../../../reports/engine/reportpdftools.h"
#include "../../trees/export/exporttestkit.h"

#include "kl_reportengine.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "configuration.h"
#include "dbfactory.h"
#include "kl_testdbparams.h"
#include "kl_widgettest.h"
#include "fileutil.h"
#include "kl_exportoptions.h"
#include "kl_inputevents.h"
#include "kl_popupmenu.h"
#include "kl_toolbuttons.h"
#include "klitemchanged.h"
#include "notecommands.h"
#include "sysconfiguration.h"
#include "taskeditdialog.h"
#include "tasktreetypes.h"
#include "printoptions.h"
#include "reportoptions.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <QMenu>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Drives a real notes tree through its commands and checks the outcome in the notes table, in the
// tree's nodes and in the files it writes. SetUp grants rights and builds a tree for one client; a
// test then calls Read, selects notes by key and runs a command. Dialogs are replaced by functions
// set on the tree, which record the call or stand in for the user's answer. Rights, configuration,
// hooks and the item-changed handler live outside the tree, so tests that alter them set them
// before building what depends on them, and scope guards or TearDown put back what would outlast
// the test.
class NoteCommandsTree : public NoteListDbTest {
protected:
    // Runs once before the first test of the suite; the print tests prepare reports with the
    // engine and need the functions registered by then.
    static void SetUpTestSuite() { report::KLRegisterReportFunctions(); }

    void SetUp() override
    {
        NoteListDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here; otherwise the tree would be built without its database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The export right is left out, so a test that wants the Excel button has to grant it and
        // call make again.
        KLGrantRightsForTest({noterights::Create, noterights::Edit, noterights::Delete, noterights::View,
                              noterights::VisibleAll});
        make(kNlAlpha1, QString());
    }
    void TearDown() override
    {
        // The handler goes first: the delete test's handler refers to local variables that no
        // longer exist once the test body has ended.
        KLClearOnItemChanged();
        // The tree was given plain pointers to both bars, so it is destroyed before them, and the
        // base class takes its own things down last.
        tree.reset();
        filter.reset();
        toolbar.reset();
        NoteListDbTest::TearDown();
    }
    void make(const QString &client, const QString &task)
    {
        // On a second call the old tree has to go before the assignments below destroy the bars it
        // points to.
        tree.reset();
        toolbar = std::make_unique<QToolBar>();
        filter = std::make_unique<QToolBar>();
        tree = std::make_unique<TqvKLTreeNotes>();
        tree->SetToolbar(toolbar.get());
        tree->SetToolbarFilter(filter.get());
        // The tree acts as Dora, which decides whose notes count as her own, for instance for the
        // F2 edit.
        tree->SessionProvider = [] { return dora(); };
        tree->resize(1000, 400);
        // Client and task are set before Initialize. The list is not read here: callers first
        // adjust grouping, columns or read-only state and then call Read themselves.
        tree->SetMasterClient_Nr(client);
        tree->SetMasterTodo_Nr(task);
        tree->Initialize(0);
        // Both groupings are switched off so that a test starts from a flat list, whatever
        // Initialize has set.
        tree->SetGroupBy(klgbnNone);
        tree->SetGroupByCategory(false);
    }
    void select(const QStringList &keys)
    {
        // The first key gets the focus and all keys end up selected; an earlier selection is
        // dropped. The nodes must already be listed, so Read comes first.
        tree->ClearSelection();
        for (const QString &key : keys) {
            PVirtualNode node = tree->FindNodeByNr(key);
            // ASSERT leaves this helper only, not the calling test, which goes on with the keys
            // selected so far; the recorded failure still counts.
            ASSERT_TRUE(node) << key.toStdString();
            if (key == keys.first())
                tree->SetFocusedNode(node);
            tree->SetSelected(node, true);
        }
    }
    // The fields of a note's row, read for a check of the test's own.
    QString stored(const QString &note_nr, const char *columns)
    {
        // The section stays open to the end of the function, so the query and the reading of its
        // fields both fall within it.
        const StatementLogSection section("fixture");
        TKLBoundValues values{{u"p_note"_s, note_nr}};
        auto q = KLDBOpenSQLParams(u"select %1 from notes where note_nr = :p_note"_s.arg(QLatin1String(columns)), values,
                                   false, main);
        q->First();
        // Several columns come back joined by a bar: "project_nr, client_nr" gives the project
        // key, then '|', then the client key. The column list goes into the SQL as text, while the
        // note's key is bound as a value.
        QStringList out;
        for (int i = 0; i < q->FieldCount(); ++i)
            out << q->Fields(i).AsString();
        return out.join(u'|');
    }
    // Eleven notes of Dora on 10.03.2024 in "Montage" for the moves.
    QStringList addNotes(int count)
    {
        QStringList keys;
        // The notes are one minute apart, 08:00 for "Serie 1" to 08:10 for "Serie 11", and start
        // in the category kNlAngebot, so that a move to kNlWichtig changes each of them.
        for (int n = 0; n < count; ++n) {
            const QString key = nlKey(6, n + 1);
            exec(u"insert into notes (note_nr, client_nr, project_nr, todo_nr, notecategory_nr, creator_nr, subject, "
                 "text, contactname, date_created, lastchange) values (?, ?, ?, :emptyguid, ?, ?, ?, '', '', ?, "
                 ":utcnow)"_s,
                 {key, kNlAlpha1, kNlMontage, kNlAngebot, kNlDora, u"Serie %1"_s.arg(n + 1),
                  localAt(2024, 3, 10, 8, n)});
            keys << key;
        }
        return keys;
    }

    // Declared ahead of the tree, because members are destroyed in reverse order and the tree has
    // to go before its bars.
    std::unique_ptr<QToolBar> toolbar, filter;
    std::unique_ptr<TqvKLTreeNotes> tree;
};

TEST_F(NoteCommandsTree, DeletingThreeNotesAsksOnceAndBroadcastsEach)
{
    ASSERT_TRUE(tree->Read());
    QStringList deleted;
    // The broadcasts are collected in the order they arrive; other item types and states are
    // ignored.
    KLSetOnItemChanged([&](TKLItemType type, const TKLItemChangedReceiver *, const QString &, const QString &key,
                           TKLItemChangedState &state) {
        if (type == klitNote && state == klicsDelete)
            deleted << key;
    });
    select({kNlNote(1), kNlNote(2), kNlNote(3)});
    notifier->messages.clear();
    // Answering no must leave the rows as they are, and the command reports false. The same
    // selection is then used again for the yes.
    notifier->answers = {mrNo};
    EXPECT_FALSE(tree->ExecuteActionDelete(QString()));
    EXPECT_TRUE(stored(kNlNote(1), "storniert").isEmpty());
    notifier->messages.clear();
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->ExecuteActionDelete(QString()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie die 3 Notizen wirklich löschen?"_s);
    EXPECT_EQ(deleted, (QStringList{kNlNote(1), kNlNote(2), kNlNote(3)}));
    // Deleting keeps the row in the table and fills its storniert column; only the node leaves the
    // tree.
    for (int n : {1, 2, 3})
        EXPECT_FALSE(stored(kNlNote(n), "storniert").isEmpty());
    EXPECT_FALSE(tree->FindNodeByNr(kNlNote(1)));
}

TEST_F(NoteCommandsTree, NewAndEditOpenTheNoteDialogForTheListsOwners)
{
    ASSERT_TRUE(tree->Read());
    QStringList calls;
    // Returning false plays a cancelled dialog, so the commands below return false even when the
    // dialog was opened. What tells the cases apart is the list of calls, each noted as kind, key
    // or "neu", and client.
    tree->NoteEditOpener = [&](QWidget *, TqvKLTreeNotesObject kind, QString &note_nr, const TKLNotePresets &p) {
        calls << u"%1 %2 %3"_s.arg(int(kind)).arg(note_nr.isEmpty() ? u"neu"_s : note_nr).arg(p.client_nr);
        return false;
    };
    QString key;
    // The rights change without a new tree, so this also checks that the command looks at them
    // when it runs.
    KLGrantRightsForTest({noterights::Edit, noterights::View, noterights::VisibleAll});
    EXPECT_FALSE(tree->ExecuteActionNew(key));   // without "Notiz erstellen" nothing opens
    EXPECT_TRUE(calls.isEmpty());
    KLGrantRightsForTest({noterights::Create, noterights::Edit, noterights::View, noterights::VisibleAll});
    EXPECT_FALSE(tree->ExecuteActionNew(key));
    select({kNlNote(1)});
    EXPECT_FALSE(tree->ExecuteActionEdit(QString()));
    EXPECT_EQ(calls, (QStringList{u"%1 neu %2"_s.arg(int(tree->AddForObject)).arg(kNlAlpha1),
                                  u"%1 %2 %3"_s.arg(int(tree->AddForObject)).arg(kNlNote(1), kNlAlpha1)}));
    // read-only: neither opens
    calls.clear();
    tree->SetReadOnly(true);
    EXPECT_FALSE(tree->ExecuteActionNew(key));
    EXPECT_FALSE(tree->ExecuteActionEdit(QString()));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(NoteCommandsTree, F2StartsNoEditOnAnotherUsersNote)
{
    // The tree has to be shown, since the editor check asks isVisible, which is false for a child
    // of a hidden window.
    tree->show();
    ASSERT_TRUE(tree->Read());
    // An open editor is recognised as a visible line edit below the viewport; hidden ones do not
    // count.
    const auto editorOpen = [&] {
        for (const QLineEdit *e : tree->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return true;
        return false;
    };
    select({kNlNote(3)});   // Emil's
    // The key release is what starts the edit. It is sent straight to the tree, so the test does
    // not depend on which window has the keyboard focus.
    QKeyEvent f2(QEvent::KeyRelease, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.get(), &f2);
    EXPECT_FALSE(editorOpen());
    EXPECT_FALSE(KLNotesMayEditSubject(tree->Look(), true));
    select({kNlNote(1)});   // Dora's own
    EXPECT_TRUE(KLNotesMayEditSubject(tree->Look(), true));
    QKeyEvent own(QEvent::KeyRelease, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.get(), &own);
    EXPECT_TRUE(editorOpen());
    const QModelIndex cell = tree->IndexOfNode(tree->FindNodeByNr(kNlNote(1)), klncSubject);
    // The text is written through the model, as the editor would do it. Of the two lines only the
    // first is kept, both in the table and in the tree's own record.
    ASSERT_TRUE(tree->Model()->setData(cell, u"Rückruf morgen\nzweite Zeile"_s, Qt::EditRole));
    EXPECT_EQ(stored(kNlNote(1), "subject"), u"Rückruf morgen"_s);
    EXPECT_EQ(tree->FindByNr(kNlNote(1))->subject, u"Rückruf morgen"_s);
}

TEST_F(NoteCommandsTree, ClickingACategoryTogglesTheFilterAndAllShowClearsIt)
{
    ASSERT_TRUE(tree->Read());
    QString result;
    // The first click on a category filters by it alone: note 1 stays and note 3 goes, without a
    // Read by the test.
    tree->ExecutePopupmenuCommand(pmcnFilterCategory, QString(), result, kNlAngebot);
    EXPECT_EQ(tree->FilterNoteCategory_Nr(), kNlAngebot);
    EXPECT_TRUE(tree->FindNodeByNr(kNlNote(1)));
    EXPECT_FALSE(tree->FindNodeByNr(kNlNote(3)));
    // A second category is added to the first, and clicking the first again takes it out, which
    // leaves kNlWichtig. The filter can hold several keys in one string, hence the checks with
    // contains.
    tree->ExecutePopupmenuCommand(pmcnFilterCategory, QString(), result, kNlWichtig);
    tree->ExecutePopupmenuCommand(pmcnFilterCategory, QString(), result, kNlAngebot);
    EXPECT_FALSE(tree->FilterNoteCategory_Nr().contains(kNlAngebot));
    EXPECT_TRUE(tree->FilterNoteCategory_Nr().contains(kNlWichtig));
    // An empty key stands for showing all and clears the filter.
    tree->ExecutePopupmenuCommand(pmcnFilterCategory, QString(), result, QString());
    EXPECT_TRUE(tree->FilterNoteCategory_Nr().isEmpty());
    EXPECT_TRUE(tree->FindNodeByNr(kNlNote(3)));
}

TEST_F(NoteCommandsTree, AMasterTaskHidesTheOptionsButton)
{
    // isVisibleTo asks about the button relative to its bar. The lambda reads the filter member on
    // each call, so it also works on the new bar that make creates below.
    const auto optionsShown = [&] {
        for (TToolbuttonExtended *b : KLToolbarButtons(filter.get()))
            if (b->Tag == pmcnOptionsOpenPopupMenu)
                return b->isVisibleTo(filter.get());
        return false;
    };
    filter->show();
    ASSERT_TRUE(tree->Read());
    EXPECT_TRUE(optionsShown());
    make(QString(), kNlTask);
    filter->show();
    tree->Read();
    EXPECT_FALSE(optionsShown());
    // The menu behind the button is empty as well, so hiding the button and emptying the menu have
    // to stay in step.
    EXPECT_TRUE(KLNotesDropDownMenu(pmcnOptionsOpenPopupMenu, tree->Look(), {}).empty());
}

TEST_F(NoteCommandsTree, MovesChangeOnlyDifferingRowsAndRespectTheReadOnlyTree)
{
    tree->SetGroupBy(klgbnDate);
    ASSERT_TRUE(tree->Read());
    // lastchange is read along with the date, so even an update that writes the same date again
    // would be noticed.
    const QString before1 = stored(kNlNote(1), "date_created, lastchange");
    const QString before2 = stored(kNlNote(2), "date_created, lastchange");
    // onto their own day: both keep their times
    select({kNlNote(1), kNlNote(2)});
    // The target is 12 March at 08:00. The move reports success although neither row is written,
    // because only the day is compared.
    EXPECT_TRUE(tree->MoveSelectedNodesToAnotherDay(TDateTime::fromQDateTime(localAt(2024, 3, 12, 8, 0))));
    EXPECT_EQ(stored(kNlNote(1), "date_created, lastchange"), before1);
    EXPECT_EQ(stored(kNlNote(2), "date_created, lastchange"), before2);
    // a read-only tree refuses the drop
    tree->SetReadOnly(true);
    select({kNlNote(3)});
    EXPECT_FALSE(tree->MoveSelectedNodesToAnotherProject(kNlTechnik));
    EXPECT_EQ(stored(kNlNote(3), "project_nr, client_nr"), kNlService + u'|' + kNlAlpha1);
    // another client's project takes the note to that client, its task kept
    tree->SetReadOnly(false);
    select({kNlNote(3)});
    EXPECT_TRUE(tree->MoveSelectedNodesToAnotherProject(kNlTechnik));
    // The expected text follows the column order: the new project, the client that owns it, and
    // the unchanged empty task.
    EXPECT_EQ(stored(kNlNote(3), "project_nr, client_nr, todo_nr"), kNlTechnik + u'|' + kNlBeta + u'|' + kNlNone);
}

TEST_F(NoteCommandsTree, ElevenMovedNotesReadTheListTenArePutBack)
{
    const QStringList keys = addNotes(11);
    // The two counts lie on either side of the limit: ten notes are fetched singly, eleven cause
    // one read of the whole list.
    for (const int count : {10, 11}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(tree->Read());
        select(keys.mid(0, count));
        int reads = 0, single = 0;
        // Counts the selects that join the categories as nc: with a condition on n.note_nr it is a
        // single note, otherwise the list. It is set after Read and select, so that their
        // statements are not counted.
        main->SetStatementObserver([&](const QString &sql) {
            if (!sql.trimmed().startsWith(u"select"_s, Qt::CaseInsensitive) || !sql.contains(u"notecategory nc"_s))
                return;
            ++(sql.contains(u"n.note_nr ="_s) ? single : reads);
        });
        EXPECT_TRUE(tree->MoveSelectedNodesToAnotherNoteCategory(kNlWichtig));
        // The observer is removed before the next statements and before the counters it refers to
        // go out of scope.
        main->SetStatementObserver({});
        EXPECT_EQ(reads, count == 11 ? 1 : 0);
        EXPECT_EQ(single, count == 10 ? 10 : 0);
        // move the ten back so that the eleven all change
        exec(u"update notes set notecategory_nr = ? where subject like 'Serie%'"_s, {kNlAngebot});
    }
}

TEST_F(NoteCommandsTree, ThePrintedListFollowsSelectionGroupsAndCategoryColumn)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    QString text, fileName;
    // Accepts the options for the name "Notes" only, so a wrong report name would cancel the print
    // and fail the test.
    tree->ReportOptionsOpener = [](QWidget *, const QString &name, TKLReportOptions &) { return name == u"Notes"; };
    // Takes the place of the print dialog: the report is prepared, written as a PDF and its first
    // page read back into text, which the next print overwrites.
    tree->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
        EXPECT_EQ(options.reporttitle, u"Notizen"_s);
        fileName = options.FileName;
        QString error;
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        report::TKLPdfExport pdf;
        pdf.fileName = dir.filePath(u"notes.pdf"_s);
        EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        text = report::test::pdfPageText(pdf.fileName, 1, true);
        return true;
    };
    tree->SetColumnVisible(klncCategory, true);
    ASSERT_TRUE(tree->Read());
    // one selected: all, in creation order, the category column shown
    select({kNlNote(3)});
    ASSERT_TRUE(tree->Print(QString(), true));
    EXPECT_TRUE(text.contains(u"Notizen"_s));
    EXPECT_EQ(fileName, u"Alpha GmbH [101]"_s);
    const qsizetype n1 = text.indexOf(u"Anruf O'Neil"_s), n2 = text.indexOf(u"50% Rabatt"_s),
                    n3 = text.indexOf(u"500 Stück"_s);
    // Three conditions suffice: a missing text has the index -1, which breaks the chain wherever
    // it occurs.
    EXPECT_TRUE(n1 >= 0 && n1 < n2 && n2 < n3) << text.toStdString();
    // Only the line of column captions is searched, from "Datum " to the line's end, because the
    // word can also stand elsewhere on the page.
    const qsizetype columns = text.indexOf(u"Datum "_s);
    ASSERT_GE(columns, 0) << text.toStdString();
    EXPECT_TRUE(text.mid(columns, text.indexOf(u'\n', columns) - columns).contains(u"Kategorie"_s)) << text.toStdString();
    // two selected: only those
    select({kNlNote(1), kNlNote(3)});
    ASSERT_TRUE(tree->Print(QString(), true));
    EXPECT_TRUE(text.contains(u"Anruf O'Neil"_s));
    EXPECT_FALSE(text.contains(u"50% Rabatt"_s));
    // by day: one header for the two notes of 12.03.2024; by category: no column
    tree->SetGroupBy(klgbnDate);
    tree->SetGroupByCategory(true);
    ASSERT_TRUE(tree->Read());
    select({kNlNote(1)});
    ASSERT_TRUE(tree->Print(QString(), true));
    EXPECT_EQ(text.count(u"12.03.2024"_s), 3) << text.toStdString();   // the header and the two dates
    // The cut to one line matters here, since the group caption "< ohne Kategorie >" contains the
    // word that the column captions must lack.
    const qsizetype header = text.indexOf(u"Datum "_s);
    ASSERT_GE(header, 0) << text.toStdString();
    EXPECT_FALSE(text.mid(header, text.indexOf(u'\n', header) - header).contains(u"Kategorie"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"< ohne Kategorie >"_s));
    EXPECT_TRUE(text.contains(u"Angebot"_s));
}

TEST_F(NoteCommandsTree, MonthGroupsPrintByYearAndMonth)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Note 5 is brought into the client's list so that it spans March of two years; grouping by
    // the month number alone would merge them.
    exec(u"update notes set client_nr = ?, project_nr = ? where note_nr = ?"_s, {kNlAlpha1, kNlMontage, kNlNote(5)});
    QTemporaryDir dir;
    QString text;
    tree->ReportOptionsOpener = [](QWidget *, const QString &, TKLReportOptions &) { return true; };
    tree->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &) {
        QString error;
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        report::TKLPdfExport pdf;
        pdf.fileName = dir.filePath(u"months.pdf"_s);
        EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        text = report::test::pdfPageText(pdf.fileName, 1, true);
        return true;
    };
    tree->SetGroupBy(klgbnMonth);
    ASSERT_TRUE(tree->Read());
    ASSERT_TRUE(tree->Print(QString(), true));
    EXPECT_EQ(text.count(u"März 2023"_s), 1) << text.toStdString();
    EXPECT_EQ(text.count(u"März 2024"_s), 1) << text.toStdString();
    // an empty list prints nothing
    tree->SetFilterNoteCategory_Nr(nlKey(3, 99));
    ASSERT_TRUE(tree->Read());
    // Cleared first, so that text from the earlier print cannot hide whether the dialog was
    // reached again.
    text.clear();
    EXPECT_FALSE(tree->Print(QString(), true));
    EXPECT_TRUE(text.isEmpty());
}

// The button of the command on the toolbar or the filter bar.
TToolbuttonExtended *buttonOf(QToolBar *bar, int tag)
{
    for (TToolbuttonExtended *b : KLToolbarButtons(bar))
        if (b->Tag == tag)
            return b;
    // Null when the bar lacks the command; the export test counts that the same as a hidden
    // button.
    return nullptr;
}

TEST_F(NoteCommandsTree, TheExportButtonWritesTheListedNotesWithTheirTextsWhole)
{
    TConfiguration *config = KLConfiguration();
    ASSERT_TRUE(config);
    const bool excel = config->UseExcel;
    // The configuration object outlives this test, so the old value is put back even when an
    // ASSERT leaves early.
    const auto restore = qScopeGuard([&] { config->UseExcel = excel; });
    // without the right or without Excel in the user's settings there is no button
    const struct {
        const char *what;
        bool right, useExcel, shown;
    } cases[] = {
        {"neither", false, false, false},
        {"the right only", true, false, false},
        {"Excel only", false, true, false},
        {"both", true, true, true},
    };
    // Rights and setting come before make, because the bar is built anew for each case. The last
    // case is the one with the button, and its tree, rights and setting serve the rest of the
    // test.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.right)
            KLGrantRightsForTest({noterights::Create, noterights::Edit, noterights::Delete, noterights::View,
                                  noterights::VisibleAll, noterights::Export});
        else
            KLGrantRightsForTest({noterights::Create, noterights::Edit, noterights::Delete, noterights::View,
                                  noterights::VisibleAll});
        config->UseExcel = c.useExcel;
        make(kNlAlpha1, QString());
        toolbar->show();
        ASSERT_TRUE(tree->Read());
        TToolbuttonExtended *button = buttonOf(toolbar.get(), pmcnExportToExcel);
        EXPECT_EQ(button && button->isVisibleTo(toolbar.get()), c.shown);
        // The context menu has to agree with the toolbar in each case; an entry that exists but is
        // hidden counts as not offered.
        QMenu menu;
        tree->PopupmenuColumn = klncSubject;
        tree->PopupmenuPopup(&menu);
        bool offered = false;
        for (QAction *a : menu.actions())
            offered = offered || (a->text() == u"Export nach Excel"_s && a->isVisible());
        EXPECT_EQ(offered, c.shown);
    }
    // a long text is exported whole (the print cuts it to 200 characters)
    const QString longText = QString(u"Lang "_s).repeated(60) + u"Ende"_s;
    // The text has 60 times 5 plus 4, that is 304 characters, well beyond the 200 of the print.
    exec(u"update notes set text = ? where note_nr = ?"_s, {longText, kNlNote(1)});
    ASSERT_TRUE(tree->Read());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int asked = 0;
    // Stands in for the options dialog and sends the workbook to the temporary folder. The path is
    // given with its closing slash, separate from the file name.
    tree->ExportOptionsOpener = [&](TKLExportOptions &options) {
        ++asked;
        EXPECT_EQ(options.exporttitle, u"Notizen"_s);
        EXPECT_NE(options.ColumnByName(u"CREATORNAME"_s), nullptr) << "a company with several users names them";
        options.exportpath = dir.path() + u'/';
        options.exportfilename = u"notizen.xlsx"_s;
        return true;
    };
    QStringList opened;
    // The launcher is replaced so that no program starts; it notes its arguments, which must be
    // exactly the written file.
    const TShellLauncher previous = SetShellLauncher([&](const QString &, const QStringList &arguments, const QString &) {
        opened << arguments;
        return true;
    });
    const auto unlaunch = qScopeGuard([&] { SetShellLauncher(previous); });
    TToolbuttonExtended *button = buttonOf(toolbar.get(), pmcnExportToExcel);
    ASSERT_TRUE(button && button->isEnabled());
    mouseClick(button, button->rect().center());
    EXPECT_EQ(asked, 1);
    const QString file = dir.filePath(u"notizen.xlsx"_s);
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(opened, QStringList{file}) << "the written workbook opens";
    const QJsonObject book = readXlsx(file);
    QStringList subjects, texts;
    const QJsonObject cells = book.value(u"cells"_s).toObject();
    // Picks known subjects out of all cells instead of relying on fixed positions. "Abnahme" is
    // among them so that the task's note would show up if it were exported.
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const QString v = it.value().toObject().value(u"value"_s).toString();
        if (v == u"Anruf O'Neil"_s || v == u"50% Rabatt"_s || v == u"500 Stück"_s || v == u"Abnahme"_s)
            subjects << v;
        if (v.startsWith(u"Lang "_s))
            texts << v;
    }
    // The cells come in the order of their names as text, where A10 precedes A2, so the subjects
    // are sorted before comparing.
    subjects.sort();
    // Alpha GmbH's notes: not the cancelled one, nor the task's (a list
    // shows task notes only on request)
    EXPECT_EQ(subjects, (QStringList{u"50% Rabatt"_s, u"500 Stück"_s, u"Anruf O'Neil"_s}));
    EXPECT_EQ(texts, QStringList{longText});
}

// The dominant colour of the square in the middle of an item's picture.
QRgb squareColour(const QAction *item)
{
    const QImage image = item->icon().pixmap(16, 16).toImage();
    // An item without a picture gives 0, where no channel stands out, so the colour checks fail
    // instead of reading an empty image.
    return image.isNull() ? 0 : image.pixel(7, 7);
}

TEST_F(NoteCommandsTree, TheCategoryMenusShowTheColourOfEachCategory)
{
    // a green one, and an inactive one that the filter menu offers with its own colour
    const QString category = u"insert into notecategory (notecategory_nr, categoryname, color, active, lastchange) "
                             "values (?, ?, ?, ?, :utcnow)"_s;
    // The colours keep red in the lowest byte: 0x0000FF is expected as a red square below, not as
    // a blue one.
    exec(category, {nlKey(3, 3), u"Alt"_s, 0x0000FF, 0});
    exec(category, {nlKey(3, 4), u"Grünzeug"_s, 0x00FF00, 1});
    filter->show();
    ASSERT_TRUE(tree->Read());
    TToolbuttonExtended *button = buttonOf(filter.get(), pmcnCategoryOpenPopupMenu);
    ASSERT_TRUE(button && button->menu());
    // The signal is emitted directly, so the menu gets ready without opening and waiting for the
    // user.
    Q_EMIT button->menu()->aboutToShow();   // what dropping the menu down does
    // the items by their category (the default categories share some names)
    const auto item = [](const QMenu *menu, const QString &key) -> const QAction * {
        for (const QAction *a : menu->actions())
            if (auto *e = dynamic_cast<const TMenuItemExtended *>(a); e && KLSameKey(e->String1, key))
                return a;
        return nullptr;
    };
    const struct {
        const char *what;
        QString key;
        int channel;   // the one that dominates: 0 red, 1 green, 2 blue
    } colours[] = {{"Angebot", kNlAngebot, 2}, {"Alt", nlKey(3, 3), 0}, {"Grünzeug", nlKey(3, 4), 1}};
    for (const auto &c : colours) {
        SCOPED_TRACE(c.what);
        const QAction *a = item(button->menu(), c.key);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(), QString::fromUtf8(c.what));
        const QRgb rgb = squareColour(a);
        const int channels[] = {qRed(rgb), qGreen(rgb), qBlue(rgb)};
        // The expected channel has to exceed both others by more than 100, which leaves room for
        // small differences in drawing.
        for (int i = 0; i < 3; ++i)
            if (i != c.channel)
                EXPECT_GT(channels[c.channel], channels[i] + 100) << "channel " << i;
    }
    for (const QAction *a : button->menu()->actions())
        if (a->text() == u"Alle Anzeigen"_s)
            EXPECT_TRUE(a->icon().isNull());
    // the category column's menu: the active categories with their squares
    select({kNlNote(3)});
    QMenu menu;
    // PopupmenuColumn decides which menu is built, so it has to be set before PopupmenuPopup.
    tree->PopupmenuColumn = klncCategory;
    tree->PopupmenuPopup(&menu);
    const QAction *green = item(&menu, nlKey(3, 4));
    ASSERT_TRUE(green);
    EXPECT_GT(qGreen(squareColour(green)), qRed(squareColour(green)) + 100);
    const QAction *angebot = item(&menu, kNlAngebot);
    ASSERT_TRUE(angebot);
    EXPECT_GT(qBlue(squareColour(angebot)), qGreen(squareColour(angebot)) + 100);
    EXPECT_FALSE(item(&menu, nlKey(3, 3))) << "an inactive category is not set";
    saveScreenshot(*button->menu(), u"notes-category-menu"_s);
}

// The task dialog's quick note entry: the notes list on the page "Notizen"
// (placed as the desktop places it) gives the new note the category of the
// note selected there; with none selected the note has none.
TEST_F(NoteCommandsTree, TheQuickNoteOfATaskTakesTheCategoryOfTheSelectedNote)
{
    // The fixture's tree is not used here; the dialog gets a notes list of its own through the
    // hook.
    tree.reset();
    KLGrantRightsForTest({noterights::Create, noterights::Edit, noterights::View, noterights::VisibleAll,
                          KLRightTodoView, KLRightTodoEdit});
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_TRUE(sys);
    const bool notesModule = sys->ModuleActiveNotes;
    // The module is switched on before the dialog is created, as the test needs its notes page
    // visible. The guard restores the setting.
    sys->ModuleActiveNotes = true;
    const auto restore = qScopeGuard([&] { sys->ModuleActiveNotes = notesModule; });
    const TKLTodoEditPageListFactory previous = KLTodoEditNotesListHook().set([](QWidget *parent) {
        QWidget *pane = KLCreateNoteListPane(parent);
        // The name is how the test finds the pane again inside the dialog.
        pane->setObjectName(u"vtvNotes"_s);
        if (auto *layout = qobject_cast<QVBoxLayout *>(parent->layout()))
            layout->addWidget(pane, 1);
        // The returned function can outlive the list, so it holds a QPointer, which turns null
        // when the tree is destroyed, and then reports no notes.
        QPointer<TqvKLTreeNotes> notes(KLNoteListTreeOf(pane));
        notes->AddForObject = klobjTodo;
        notes->CreateHeader();
        return std::function<int(const TKLTodoListBinding &)>([notes](const TKLTodoListBinding &binding) {
            if (!notes)
                return 0;
            // The keys of the opened task are passed on at each call before reading, and the
            // number of listed notes is returned to the dialog.
            notes->View.MasterTodo_Nr = binding.MasterTodo_Nr;
            notes->View.MasterProject_Nr = binding.MasterProject_Nr;
            notes->Read();
            return notes->Count();
        });
    });
    const auto unhook = qScopeGuard([&] { KLTodoEditNotesListHook().set(previous); });
    // a new note is written on a connection of its own
    KLDBSetConnectionParamsText(suiteConnectionParams(params()));
    // Created after the guards, so it is destroyed before the hook and the module setting are put
    // back.
    TFrmTodoEdit form(nullptr);
    QString task = kNlTask;
    ASSERT_TRUE(form.OpenTask(task, {}));
    form.resize(1000, 700);
    form.show();
    auto *tabs = form.findChild<QTabWidget *>(u"pc"_s);
    ASSERT_TRUE(tabs && tabs->isTabVisible(int(TKLTodoEditPage::Notizen)));
    mouseClick(tabs->tabBar(), tabs->tabBar()->tabRect(int(TKLTodoEditPage::Notizen)).center());
    TqvKLTreeNotes *notes = KLNoteListTreeOf(form.findChild<QWidget *>(u"vtvNotes"_s));
    ASSERT_TRUE(notes);
    PVirtualNode abnahme = notes->FindNodeByNr(kNlNote(7));
    ASSERT_TRUE(abnahme) << "the task's note is listed";
    // Types the subject, presses Return and reads the category of the stored note. A placeholder
    // text is returned when no row exists, so a note that was not written cannot pass for one
    // without a category.
    const auto quickNote = [&](const QString &subject) {
        form.edQuickNoteEntry->setFocus();
        form.edQuickNoteEntry->setText(subject);
        keyClick(form.edQuickNoteEntry, Qt::Key_Return);
        const StatementLogSection section("fixture");
        auto q = KLDBOpenSQLParams(u"select notecategory_nr from notes where subject = :s and todo_nr = :t"_s,
                                   {{u"s"_s, subject}, {u"t"_s, kNlTask}}, false, main);
        return q->Eof() ? u"<keine Notiz>"_s : q->Fields(0).AsString().toUpper();
    };
    // nothing selected yet: no category
    notes->ClearSelection();
    // The focus is removed along with the selection, so that no current row can supply a category.
    notes->SetFocusedNode(nullptr);
    EXPECT_EQ(quickNote(u"Ohne Auswahl"_s), kNlNone.toUpper());
    // a click on the "Angebot" note, then the entry
    abnahme = notes->FindNodeByNr(kNlNote(7));
    ASSERT_TRUE(abnahme);
    const QRect row = notes->visualRect(notes->IndexOfNode(abnahme));
    // A real click on the row goes through the tree's own mouse handling, and the assertion below
    // makes sure the category is selected before the note is written.
    mouseClick(notes->viewport(), row.center());
    ASSERT_EQ(notes->SelectedNoteCategory_Nr().toUpper(), kNlAngebot.toUpper());
    EXPECT_EQ(quickNote(u"Nachfrage"_s), kNlAngebot.toUpper());
    EXPECT_TRUE(form.edQuickNoteEntry->text().isEmpty());
    EXPECT_TRUE(notes->FindByNr(notes->SelectedNote_Nr())) << "the list was read again";
    form.close();
}

} // namespace
} // namespace kl::test
