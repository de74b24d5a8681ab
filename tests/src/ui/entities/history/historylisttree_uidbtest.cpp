// The history tree on a database (the fixture of historylist_testdb.h):
// reading into days, projects and entries, an entry added later, the empty
// list without a master, the read-only list of archived projects, the hosted
// list's new and edit actions through the history dialog's hook (a recording
// dialog of the test), the pages it registers, and the printed
// "Tätigkeitshistorie" read back with pdftotext.

#include "historylisttree.h"

#include "../historyrules/historylist_testdb.h"
#include "../../../reports/engine/reportpdftools.h"

#include "configuration.h"
#include "historyentrydialog.h"
#include "historyreport.h"
#include "kl_clientpagetrees.h"
#include "kl_reportengine.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "kl_sysutils.h"
#include "printoptions.h"
#include "projecteditpages.h"
#include "reportoptions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// What the history dialog was opened with.
struct HistoryEditCall {
    QString history_nr, project_nr, user_nr, client_nr;
    TDateTime itemdate = 0;
    bool projectSelectable = false;
};

class HistoryListTree : public HistoryListDbTest {
protected:
    static void SetUpTestSuite() { report::KLRegisterReportFunctions(); }

    void SetUp() override
    {
        HistoryListDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        showTimeBefore = KLConfiguration()->HistoryShowTime;
        KLConfiguration()->HistoryShowTime = false;
        savedDialog = KLShowHistoryEditHook().set([this](void *, QString &history_nr, const QString &project_nr,
                                                         const QString &user_nr, TDateTime itemdate, QString &text,
                                                         const QString &, bool projectSelectable, TKLAutoCommentPos,
                                                         const QString &client_nr) {
            calls.push_back({history_nr, project_nr, user_nr, client_nr, itemdate, projectSelectable});
            return dialog ? dialog(history_nr, text) : false;
        });
        make();
    }
    void TearDown() override
    {
        KLShowHistoryEditHook().set(savedDialog);
        if (KLConfiguration())
            KLConfiguration()->HistoryShowTime = showTimeBefore;
        tree.reset();
        filter.reset();
        toolbar.reset();
        HistoryListDbTest::TearDown();
    }
    void make()
    {
        tree.reset();
        toolbar = std::make_unique<QToolBar>();
        filter = std::make_unique<QToolBar>();
        tree = std::make_unique<TqvKLTreeHistoryExt>();
        tree->SetToolbar(toolbar.get());
        tree->SetToolbarFilter(filter.get());
        tree->SessionProvider = [] { return dora(); };
        tree->resize(900, 500);
        tree->View = alphaAll();
        tree->Initialize(0);
        tree->View = alphaAll();
    }
    // The tree as depth in dots and text, top to bottom.
    QStringList shown() const
    {
        QStringList out;
        for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node)) {
            int depth = 0;
            for (PVirtualNode p = tree->NodeParent(node); p; p = tree->NodeParent(p))
                ++depth;
            out << QString(depth, u'.') + TqvKLTreeHistory::Rec(node)->Text;
        }
        return out;
    }
    void focus(PVirtualNode node)
    {
        ASSERT_TRUE(node);
        tree->ClearSelection();
        tree->SetFocusedNode(node);
        tree->SetSelected(node, true);
    }
    // The printed list's first page as pdftotext lays it out.
    QString printed()
    {
        QTemporaryDir dir;
        QString text;
        tree->ReportOptionsOpener = [](QWidget *, const QString &name, TKLReportOptions &o) {
            EXPECT_EQ(o.reporttitle, u"Tätigkeitshistorie"_s);
            return name == u"History"_s;
        };
        tree->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
            EXPECT_EQ(options.reporttitle, u"Tätigkeitshistorie"_s);
            QString error;
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            report::TKLPdfExport pdf;
            pdf.fileName = dir.filePath(u"history.pdf"_s);
            EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
            text = report::test::pdfPageText(pdf.fileName, 1, true);
            return true;
        };
        EXPECT_TRUE(tree->Print(QString(), true));
        return text;
    }

    std::unique_ptr<QToolBar> toolbar, filter;
    std::unique_ptr<TqvKLTreeHistoryExt> tree;
    std::vector<HistoryEditCall> calls;
    std::function<bool(QString &history_nr, QString &text)> dialog;
    TKLShowHistoryEdit savedDialog;
    bool showTimeBefore = false;
};

TEST_F(HistoryListTree, ReadsDaysProjectsAndEntries)
{
    ASSERT_TRUE(tree->Read());
    const QStringList expected = {
        u"12.03.2024 Dienstag"_s,  u".[P-1] Montage"_s, u"..Anruf O'Neil (Dora Decker)"_s,
        u".[P-1] Montage » [P-1.1] Service"_s, u"..Lieferung 100_a (Emil Ebert)"_s, u".[P-1] Montage"_s,
        u"..50% Rabatt (Dora Decker)"_s, u"13.03.2024 Mittwoch"_s, u".[P-1] Montage"_s,
        u"..Fett gedruckt (Emil Ebert)"_s, u"14.03.2024 Donnerstag"_s, u".[P-1] Montage"_s,
        u"..Mitternacht (Dora Decker)"_s, u"..Code \\' drin (Dora Decker)"_s, u"15.03.2024 Freitag"_s,
        u".[P-1] Montage"_s, u"..Morgen (Dora Decker)"_s};
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(tree->Count(), expected.size());
    EXPECT_EQ(tree->GroupByText(), QString());
    tree->SetGroupBy(klgbhDate);
    EXPECT_EQ(tree->GroupByText(), u"Datum"_s);
    // the key selected after a read; day and project nodes carry none
    ASSERT_TRUE(tree->Read(kHlEntry(4)));
    EXPECT_EQ(tree->SelectedHistory_Nr(), kHlEntry(4));
    EXPECT_EQ(tree->SelectedData()->Project_Nr, kHlMontage);
    focus(tree->GetFirst());
    EXPECT_EQ(tree->SelectedHistory_Nr(), QString());
    EXPECT_EQ(tree->FindByNr(kHlEntry(5)), nullptr);   // only blanks
    // Ctrl+C: the focused node's text
    focus(tree->FindNodeByNr(kHlEntry(1)));
    ASSERT_TRUE(tree->CopyFocusedText());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Anruf O'Neil (Dora Decker)"_s);
    // today's entries only, the one at tomorrow's midnight left out
    tree->SetFilterDate(klfdDateToday);
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(shown(), (QStringList{u"14.03.2024 Donnerstag"_s, u".[P-1] Montage"_s, u"..Mitternacht (Dora Decker)"_s,
                                    u"..Code \\' drin (Dora Decker)"_s}));
    // an entry of a project new on that day gets a day node of its own
    entry(20, kHlEmil, kHlService, localAt(2024, 3, 14, 9, 0), u"Nachtrag"_s);
    ASSERT_TRUE(tree->AddHistoryEntry(kHlEntry(20), false, true, true));
    EXPECT_EQ(tree->RootNodeCount(), 2);
    EXPECT_EQ(tree->SelectedHistory_Nr(), kHlEntry(20));
    // one more of Montage that day joins the existing project node
    entry(21, kHlDora, kHlMontage, localAt(2024, 3, 14, 9, 45), u"Noch einer"_s);
    PVirtualNode added = tree->AddHistoryEntry(kHlEntry(21), false, false, false);
    ASSERT_TRUE(added);
    EXPECT_EQ(tree->NodeParent(added), tree->NodeParent(tree->FindNodeByNr(kHlEntry(8))));
    // an entry cancelled meanwhile leaves the view
    exec(u"update history set storniert = :now where history_nr = ?"_s, {kHlEntry(21)});
    EXPECT_EQ(tree->AddHistoryEntry(kHlEntry(21), false, false, false), nullptr);
    EXPECT_EQ(tree->FindByNr(kHlEntry(21)), nullptr);
}

TEST_F(HistoryListTree, NoMasterEmptyListAndArchivedProjectsReadOnly)
{
    tree->SetMasterClient_Nr(QString());
    EXPECT_FALSE(tree->Read());
    EXPECT_EQ(tree->Count(), 0);
    EXPECT_FALSE(tree->CheckEnabled(pmchNew));
    tree->SetDisplayDataWithoutMaster(true);
    EXPECT_TRUE(tree->Read());
    EXPECT_GT(tree->Count(), 0);
    tree->SetMasterClient_Nr(kHlAlpha);
    TqvKLTreeHistoryOptionsExt options;
    options.include(klhtShowArchivedProjectsOnly);
    tree->SetOptionsExt(options);
    ASSERT_TRUE(tree->Read());
    EXPECT_TRUE(tree->ReadOnly());
    EXPECT_EQ(shown(), (QStringList{u"11.03.2024 Montag"_s, u".[P-4] Archiv"_s, u"..Alt (Dora Decker)"_s}));
    focus(tree->FindNodeByNr(kHlEntry(10)));
    EXPECT_FALSE(tree->CheckEnabled(pmchNew));
    EXPECT_FALSE(tree->CheckEnabled(pmchEdit));
    QString key;
    EXPECT_FALSE(tree->ExecuteActionNew(key));
    EXPECT_TRUE(calls.empty());
}

TEST_F(HistoryListTree, NewAndEditOpenTheHistoryDialog)
{
    tree->SetFilterUser_Nr(kHlEmil + u';' + kHlDora);
    ASSERT_TRUE(tree->Read());
    // new on a day node: that day and the first user of the user filter
    PVirtualNode day = tree->GetFirst();
    focus(day);
    QString key;
    EXPECT_FALSE(tree->ExecuteActionNew(key));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].history_nr, QString());
    EXPECT_EQ(calls[0].user_nr, kHlEmil);
    EXPECT_EQ(calls[0].project_nr, kHlMontage);
    EXPECT_EQ(calls[0].client_nr, kHlAlpha);
    EXPECT_EQ(double(calls[0].itemdate), double(TqvKLTreeHistory::Rec(day)->itemdate));
    EXPECT_TRUE(calls[0].projectSelectable);
    // new on an entry: its user and project; the saved entry is selected after the read
    focus(tree->FindNodeByNr(kHlEntry(2)));
    dialog = [this](QString &history_nr, QString &) {
        history_nr = kHlEntry(30);
        entry(30, kHlEmil, kHlService, localAt(2024, 3, 12, 9, 30), u"Neu angelegt"_s);
        return true;
    };
    ASSERT_TRUE(tree->ExecuteActionNew(key));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].user_nr, kHlEmil);
    EXPECT_EQ(calls[1].project_nr, kHlService);
    EXPECT_EQ(key, kHlEntry(30));
    EXPECT_EQ(tree->SelectedHistory_Nr(), kHlEntry(30));
    // edit of the selected entry: the dialog gets its key, the tree keeps it after the read
    focus(tree->FindNodeByNr(kHlEntry(3)));
    dialog = [this](QString &history_nr, QString &) {
        exec(u"update history set text = 'Geändert' where history_nr = ?"_s, {history_nr});
        return true;
    };
    ASSERT_TRUE(tree->ExecuteActionEdit(QString()));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].history_nr, kHlEntry(3));
    EXPECT_EQ(tree->SelectedHistory_Nr(), kHlEntry(3));
    EXPECT_TRUE(tree->SelectedData()->Text.startsWith(u"Geändert"_s));
    // without "Historie bearbeiten" (nor "Historie anlegen", which implies it) the dialog does not open
    namespace r = historyrights;
    KLGrantRightsForTest({r::View, r::ViewOthers});
    EXPECT_FALSE(tree->ExecuteActionEdit(kHlEntry(3)));
    EXPECT_EQ(calls.size(), 3u);
}

// The broadcast: a changed entry is read again into its place, a deleted one
// or a deleted project's entries leave the view, a re-read request reads.
TEST_F(HistoryListTree, TheBroadcastPatchesTheList)
{
    tree->show();
    ASSERT_TRUE(tree->Read());
    const auto changed = [&](TKLItemType type, TKLItemChangedState state, const QString &key) {
        tree->ItemChanged(type, state, key, QString(), nullptr);
        EXPECT_NE(state, klicsHandled);
    };
    // moved to another day: under that day, the emptied project of the old day pruned
    exec(u"update history set itemdate = ? where history_nr = ?"_s, {localAt(2024, 3, 13, 15, 0), kHlEntry(2)});
    changed(klitHistory, klicsUpdateAndSelect, kHlEntry(2));
    PVirtualNode moved = tree->FindNodeByNr(kHlEntry(2));
    ASSERT_TRUE(moved);
    EXPECT_EQ(tree->SelectedHistory_Nr(), kHlEntry(2));
    EXPECT_EQ(TqvKLTreeHistory::Rec(tree->NodeParent(tree->NodeParent(moved)))->Text, u"13.03.2024 Mittwoch"_s);
    // 12.03. keeps its two runs of Montage, its emptied Service node is gone
    PVirtualNode day12 = tree->GetFirst();
    EXPECT_EQ(tree->ChildCount(day12), 2);
    for (PVirtualNode p = tree->GetFirstChild(day12); p; p = tree->GetNextSibling(p))
        EXPECT_EQ(TqvKLTreeHistory::Rec(p)->Project_Nr, kHlMontage);
    changed(klitHistory, klicsDelete, kHlEntry(3));
    EXPECT_EQ(tree->FindByNr(kHlEntry(3)), nullptr);
    changed(klitProject, klicsDelete, kHlMontage);
    EXPECT_EQ(shown(), (QStringList{u"13.03.2024 Mittwoch"_s, u".[P-1] Montage » [P-1.1] Service"_s,
                                    u"..Lieferung 100_a (Emil Ebert)"_s}));
    // another item type changes nothing; a re-read request brings the rows back
    changed(klitNote, klicsRereadList, QString());
    EXPECT_EQ(tree->RootNodeCount(), 1);
    changed(klitHistory, klicsRereadList, QString());
    EXPECT_EQ(tree->RootNodeCount(), 4);
    // a handled broadcast is left alone
    TKLItemChangedState handled = klicsHandled;
    tree->ItemChanged(klitHistory, handled, kHlEntry(1), QString(), nullptr);
    EXPECT_TRUE(tree->FindByNr(kHlEntry(1)));
}

// The filters a user chose come back in the next list of the user.
TEST_F(HistoryListTree, FiltersAreKeptPerUser)
{
    tree->SetFilterState(klfshAll);
    tree->SetFilterDate(klfdDateThisMonth);
    tree->SetFilterText(u"Anruf"_s);
    tree->SetGroupBy(klgbhProject);
    tree->SetFilterShowAllProjects(true);
    ASSERT_TRUE(tree->WriteUserparams(QString(), 0));
    tree = std::make_unique<TqvKLTreeHistoryExt>();
    EXPECT_EQ(tree->FilterState(), klfshOwn);
    tree->Initialize(0);
    EXPECT_EQ(tree->FilterState(), klfshAll);
    EXPECT_EQ(tree->FilterDate(), klfdDateThisMonth);
    EXPECT_EQ(double(tree->FilterDateFrom()), double(EncodeDate(2024, 3, 1)));
    EXPECT_EQ(tree->FilterText(), u"Anruf"_s);
    EXPECT_EQ(tree->GroupBy(), klgbhProject);
    EXPECT_TRUE(tree->FilterShowAllProjects());
}

TEST_F(HistoryListTree, PagesOfTheClientAndProjectDialogs)
{
    const ScopedKLClientPageTrees keep;
    KLInstallHistoryListPages();
    const TKLClientPageTree *page = KLClientPageTrees().Tree(klcpHistory);
    ASSERT_TRUE(page && page->Create && page->Bind);
    QWidget host;
    QWidget *pane = page->Create(&host);
    TqvKLTreeHistoryExt *list = KLHistoryListTreeOf(pane);
    ASSERT_TRUE(list);
    list->Initialize(0);   // as the dialog does before it binds
    TKLHostedListBinding binding;
    binding.MasterClient_Nr = kHlAlpha;
    binding.FilterUser_Nr = kHlEmil;
    binding.SearchText = u"LIEFERUNG"_s;
    page->Bind(pane, binding);
    list->SessionProvider = [] { return dora(); };
    page->Read(pane);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->FindByNr(kHlEntry(2))->History_Nr, kHlEntry(2));
    const TKLProjectEditPageList *project = KLProjectEditPageRegistry().List(TKLProjectEditPage::Historie);
    ASSERT_TRUE(project && project->Create && project->SetReadOnly);
    KLProjectEditPageRegistry().UnregisterList(TKLProjectEditPage::Historie);
}

TEST_F(HistoryListTree, PrintedHistoryGroupsByDay)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    KLConfiguration()->HistoryShowTime = true;
    ASSERT_TRUE(tree->Read());
    QString text = printed();
    EXPECT_TRUE(text.contains(u"Tätigkeitshistorie"_s)) << text.toStdString();
    // one group per day with its long date, whatever the tree's grouping
    EXPECT_EQ(text.count(u"Dienstag, 12. März 2024"_s), 1) << text.toStdString();
    EXPECT_EQ(text.count(u"Mittwoch, 13. März 2024"_s), 1) << text.toStdString();
    // the entry at midnight prints a bullet, the others their time
    const qsizetype midnight = text.indexOf(u"Mitternacht"_s);
    ASSERT_GE(midnight, 0);
    const qsizetype bullet = text.lastIndexOf(u"•"_s, midnight);
    ASSERT_GE(bullet, 0) << text.toStdString();
    EXPECT_FALSE(text.mid(bullet, midnight - bullet).contains(u"00:00"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"08:15"_s)) << text.toStdString();
    // the RTF entry as its plain text; all users without a filter: each user in brackets
    EXPECT_TRUE(text.contains(u"Fett gedruckt"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"rtf1"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"(Emil Ebert)"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"(Dora Decker)"_s)) << text.toStdString();
    // a list filtered to a user prints no user names
    tree->SetFilterUser_Nr(kHlEmil);
    ASSERT_TRUE(tree->Read());
    text = printed();
    EXPECT_TRUE(text.contains(u"Lieferung 100_a"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"(Emil Ebert)"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Anruf O'Neil"_s)) << text.toStdString();
    // the tree grouped by project still prints by day
    tree->SetGroupBy(klgbhProject);
    tree->SetFilterUser_Nr(QString());
    ASSERT_TRUE(tree->Read());
    text = printed();
    EXPECT_EQ(text.count(u"Dienstag, 12. März 2024"_s), 1) << text.toStdString();
}

} // namespace
} // namespace kl::test
