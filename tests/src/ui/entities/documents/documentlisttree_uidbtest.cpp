// The document tree on a database (the fixture of documentlist_testdb.h):
// what a read needs as a master, a main project with its subproject and the
// task documents, the security level, one document read again after its
// link was cancelled or its category changed, the group counts and the
// cells of a document without number, size or date, the selection readers,
// the expansion kept across a read, linked files and the per-node file
// date, the preview following the focus, the dialogs' pages, and the file
// preview beside the list on the project and task dialogs, switched on and
// fed by clicks, rows of several lines for long comments and the check-out
// marks of the state column. (The
// statement and the grouping: ../documentrules.)

#include "documentlisttree.h"

#include "../documentrules/documentlist_testdb.h"

#include "documentpreview.h"
#include "documentstore.h"
#include "kl_clientpagetrees.h"
#include "kl_inputevents.h"
#include "kl_toolbuttons.h"
#include "kl_widgettest.h"
#include "projecteditpages.h"
#include "kl_testrights.h"
#include "sysconfiguration.h"
#include "tasktreetypes.h"
#include "taskeditdialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QImage>
#include <QFile>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

namespace dc = documentcolumns;

class DocumentListTree : public DocumentListDbTest {
protected:
    void SetUp() override
    {
        DocumentListDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        make();
    }
    void TearDown() override
    {
        tree.reset();
        DocumentListDbTest::TearDown();
    }
    void make(std::function<TKLDocumentListSession()> session = [] { return dora(); })
    {
        tree = std::make_unique<TqvKLTreeDocuments>();
        tree->SessionProvider = std::move(session);
        tree->resize(1000, 400);
        tree->Initialize(0);
        tree->SetVisibilitymode(klvmAll);
        tree->SetGroupByFolder(false);
        tree->SetOptionsExt({});
    }
    // The numbers of the listed documents (D1 .. D8), sorted.
    QString listed() const
    {
        QStringList out;
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (const TDocumentRec *r = TqvKLTreeDocuments::Rec(n); r && r->Nodetype == ntdDocument)
                for (int i = 1; i <= 8; ++i)
                    if (KLSameKey(r->document_nr, kDlDoc(i)))
                        out << QStringLiteral("D%1").arg(i);
        out.sort();
        return out.join(u' ');
    }
    PVirtualNode inner(const QString &caption) const
    {
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (const TDocumentRec *r = TqvKLTreeDocuments::Rec(n); r && r->Nodetype != ntdDocument
                && (r->groupbytext == caption || r->documentfoldername == caption))
                return n;
        return nullptr;
    }
    void focus(PVirtualNode node)
    {
        tree->ClearSelection();
        tree->SetFocusedNode(node);
        tree->SetSelected(node, true);
    }
    std::unique_ptr<TqvKLTreeDocuments> tree;
};

TEST_F(DocumentListTree, MastersDecideWhatIsRead)
{
    struct Case {
        const char *what;
        QString client, project, task;
        bool withoutMaster, taskDocuments;
        bool read;
        QString listed;
    };
    const Case cases[] = {
        {"no master", {}, {}, {}, false, false, false, {}},
        {"a master that is no key counts as none", QStringLiteral("abc"), {}, {}, false, false, false, {}},
        {"without master, allowed", {}, {}, {}, true, false, true, QStringLiteral("D1 D2 D5 D6")},
        {"main project with its subproject", {}, kDlMontage, {}, false, false, true, QStringLiteral("D1 D2")},
        {"and its task's documents", {}, kDlMontage, {}, false, true, true, QStringLiteral("D1 D2 D3")},
        {"task", {}, {}, kDlTask, false, false, true, QStringLiteral("D3")},
        // D4 lies above Dora's security level
        {"client", kDlAlpha, {}, {}, false, false, true, QStringLiteral("D1 D2")},
    };
    for (const Case &c : cases) {
        make();
        tree->SetMasterClient_Nr(c.client);
        tree->SetMasterProject_Nr(c.project);
        tree->SetMasterTodo_Nr(c.task);
        tree->SetDisplayDataWithoutMaster(c.withoutMaster);
        if (c.taskDocuments)
            tree->SetOptionsExt({kloedShowTaskDocuments});
        EXPECT_EQ(tree->Read(), c.read) << c.what;
        EXPECT_EQ(listed(), c.listed) << c.what;
        EXPECT_EQ(tree->Count(), int(c.listed.isEmpty() ? 0 : c.listed.count(u'D'))) << c.what;
    }
    // the built-in administrator sees D4
    make([] {
        TKLDocumentListSession s = dora();
        s.adminUser = true;
        return s;
    });
    tree->SetMasterClient_Nr(kDlAlpha);
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(listed(), QStringLiteral("D1 D2 D4"));
}

TEST_F(DocumentListTree, OneDocumentReadAgainMovesOrLeaves)
{
    tree->SetMasterClient_Nr(kDlAlpha);
    tree->SetGroupByFolder(true);
    ASSERT_TRUE(tree->Read());
    PVirtualNode general = inner(QStringLiteral("Allgemein"));
    ASSERT_TRUE(general);
    EXPECT_EQ(TqvKLTreeDocuments::Rec(general)->totalcount, 1);
    // a new category: the document moves under it and the emptied one goes
    exec(QStringLiteral("update documents set documentfolder_nr = ?, title = 'Angebot neu' where document_nr = ?"),
         {kDlVertraege, kDlDoc(1)});
    ASSERT_TRUE(tree->AddDocumentEntry(kDlDoc(1), true, true, true));
    EXPECT_FALSE(inner(QStringLiteral("Allgemein")));
    PVirtualNode contracts = inner(QStringLiteral("Verträge"));
    ASSERT_TRUE(contracts);
    EXPECT_EQ(tree->ChildCount(contracts), 2u);
    EXPECT_EQ(TqvKLTreeDocuments::Rec(contracts)->totalcount, 2);
    EXPECT_EQ(tree->FindByNr(kDlDoc(1))->title, QStringLiteral("Angebot neu"));
    EXPECT_EQ(tree->SelectedDocument_Nr(), kDlDoc(1));
    // a cancelled link: the node goes on its next refresh
    exec(QStringLiteral("update documentprojects set storniert = :now where documentproject_nr = ?"), {kDlLink(2)});
    EXPECT_FALSE(tree->AddDocumentEntry(kDlDoc(2), true, false, false));
    EXPECT_FALSE(tree->FindByNr(kDlDoc(2)));
    EXPECT_EQ(listed(), QStringLiteral("D1"));
    // a key that is no GUID reads nothing and changes nothing
    EXPECT_FALSE(tree->AddDocumentEntry(QStringLiteral("' or 1=1 --"), true, false, false));
    EXPECT_EQ(listed(), QStringLiteral("D1"));
}

TEST_F(DocumentListTree, GroupsCountsCellsAndSelection)
{
    tree->SetDisplayDataWithoutMaster(true);
    tree->SetGroupBy(klgbdClient);
    tree->SetGroupByFolder(true);
    ASSERT_TRUE(tree->Read());
    PVirtualNode alpha = inner(QStringLiteral("Alpha GmbH"));
    ASSERT_TRUE(alpha);
    // the client counts its documents below its categories
    EXPECT_EQ(TqvKLTreeDocuments::Rec(alpha)->totalcount, 2);
    EXPECT_EQ(tree->CellText(alpha, dc::vtcTitle), QStringLiteral("Alpha GmbH"));
    ASSERT_TRUE(inner(QStringLiteral("< ohne Kunde >")));
    // a document without number, size or dates shows blanks
    PVirtualNode none = tree->FindNodeByNr(kDlDoc(5));
    ASSERT_TRUE(none);
    for (int column : {int(dc::vtcDocumentNumber), int(dc::vtcFilesize), int(dc::vtcFiledate), int(dc::vtcDateCreated)})
        EXPECT_EQ(tree->CellText(none, column), QStringLiteral(" ")) << column;
    EXPECT_EQ(tree->CellText(tree->FindNodeByNr(kDlDoc(2)), dc::vtcFilesize), QStringLiteral("4,0 KB"));
    // the selection readers: a document's own keys, a category's through its group
    focus(tree->FindNodeByNr(kDlDoc(2)));
    EXPECT_EQ(tree->SelectedDocument_Nr(), kDlDoc(2));
    EXPECT_TRUE(KLSameKey(tree->SelectedClient_Nr(), kDlAlpha));
    EXPECT_TRUE(KLSameKey(tree->SelectedProject_Nr(), kDlService));
    EXPECT_TRUE(KLSameKey(tree->SelectedCreator_Nr(), kDlEmil));
    EXPECT_TRUE(tree->SelectedDocumentFolder_Nr().isEmpty());
    EXPECT_EQ(tree->SelectedDocumentsCount(), 1);
    PVirtualNode contracts = tree->NodeParent(tree->FindNodeByNr(kDlDoc(2)));
    focus(contracts);
    EXPECT_TRUE(tree->SelectedDocument_Nr().isEmpty());
    EXPECT_TRUE(KLSameKey(tree->SelectedDocumentFolder_Nr(), kDlVertraege));
    EXPECT_EQ(tree->SelectedDocumentsCount(), 0);
    // the expanded groups stay expanded after a read, the collapsed collapsed
    tree->FullCollapse();
    tree->SetExpanded(alpha, true);
    ASSERT_TRUE(tree->Read());
    EXPECT_TRUE(tree->Expanded(inner(QStringLiteral("Alpha GmbH"))));
    EXPECT_FALSE(tree->Expanded(inner(QStringLiteral("Beta AG"))));
    // a project removed by the broadcast takes its documents
    EXPECT_TRUE(tree->DeleteNodeByProjectNr(kDlNeubau));
    EXPECT_FALSE(tree->FindByNr(kDlDoc(6)));
    EXPECT_FALSE(inner(QStringLiteral("Beta AG")));
}

TEST_F(DocumentListTree, LinkedFilesAndTheFileDate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ohne.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0123456789");
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(localAt(2024, 2, 20, 10, 0), QFileDevice::FileModificationTime));
    file.close();
    exec(QStringLiteral("update documents set filename = ? where document_nr = ?"), {path, kDlDoc(5)});
    tree->SetDisplayDataWithoutMaster(true);
    // not followed: the link is not touched and counts as unreachable
    ASSERT_TRUE(tree->Read());
    EXPECT_FALSE(tree->FindByNr(kDlDoc(5))->FileExists);
    EXPECT_TRUE(tree->FindByNr(kDlDoc(1))->FileExists);
    tree->SetOptionsExt({kloedFollowServerFileLinks});
    ASSERT_TRUE(tree->Read());
    const TDocumentRec *link = tree->FindByNr(kDlDoc(5));
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->FileExists);
    EXPECT_EQ(link->filesize, 10);
    EXPECT_EQ(DateOf(link->filedate), EncodeDate(2024, 2, 20));
    // the file date of March drops the February file and the 2023 document,
    // and keeps what the statement could not test
    tree->SetFilterDatefield(documentdatefield::klfdfFileDate);
    tree->SetFilterDate(klfdDateThisMonth);
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(listed(), QStringLiteral("D1 D2"));
}

TEST_F(DocumentListTree, ThePreviewFollowsTheFocus)
{
    tree.reset();
    QWidget host;
    QWidget *pane = KLCreateDocumentListPane(&host, true);
    TqvKLTreeDocuments *list = KLDocumentListTreeOf(pane);
    ASSERT_TRUE(list);
    auto *preview = qobject_cast<TqvKLFilePreview *>(list->PreviewControl());
    ASSERT_TRUE(preview);
    list->SessionProvider = [] { return dora(); };
    list->Initialize(0);
    list->SetVisibilitymode(klvmAll);
    list->SetMasterClient_Nr(kDlAlpha);
    list->SetShowPreview(true);
    ASSERT_TRUE(list->Read());
    list->SetSelectedDocument_Nr(kDlDoc(2));
    EXPECT_TRUE(KLSameKey(preview->Document_Nr(), kDlDoc(2)));
    // hidden, the panel is not fed
    list->SetShowPreview(false);
    EXPECT_TRUE(preview->isHidden());
    list->SetSelectedDocument_Nr(kDlDoc(1));
    EXPECT_TRUE(KLSameKey(preview->Document_Nr(), kDlDoc(2)));
    list->SetShowPreview(true);
    EXPECT_TRUE(KLSameKey(preview->Document_Nr(), kDlDoc(1)));
}

TEST_F(DocumentListTree, TheDialogsPagesShowTheList)
{
    const ScopedKLClientPageTrees keep;
    KLInstallDocumentListPages();
    const TKLClientPageTree *factory = KLClientPageTrees().Tree(klcpDocuments);
    ASSERT_TRUE(factory && factory->Create);
    QWidget host;
    QWidget *pane = factory->Create(&host);
    TqvKLTreeDocuments *documents = KLDocumentListTreeOf(pane);
    ASSERT_TRUE(documents);
    documents->SessionProvider = [] { return dora(); };
    documents->Initialize(0);
    documents->SetVisibilitymode(klvmAll);
    TKLClientPageBinding binding;
    binding.MasterClient_Nr = kDlAlpha;
    binding.SearchText = QStringLiteral("o'neil");
    factory->Bind(pane, binding);
    factory->Read(pane);
    EXPECT_EQ(documents->Count(), 1);
    const TKLProjectEditPageList *list = KLProjectEditPageRegistry().List(TKLProjectEditPage::Dokumente);
    ASSERT_TRUE(list && list->Create);
    QWidget projectHost;
    QWidget *projectPane = list->Create(&projectHost);
    TqvKLTreeDocuments *project = KLDocumentListTreeOf(projectPane);
    ASSERT_TRUE(project);
    project->SessionProvider = [] { return dora(); };
    project->Initialize(0);
    project->SetVisibilitymode(klvmAll);
    TKLProjectEditPageBinding projectBinding;
    projectBinding.MasterParentProject_Nr = kDlMontage;
    list->Bind(projectPane, projectBinding);
    list->Read(projectPane);
    // a new user's view shows the task documents too
    EXPECT_TRUE(project->OptionsExt().contains(kloedShowTaskDocuments));
    EXPECT_EQ(project->Count(), 3);
    KLProjectEditPageRegistry().UnregisterList(TKLProjectEditPage::Dokumente);
    // the task dialog's attachments: its documents and their number
    const TKLTodoEditPageListFactory task = KLTodoEditDocumentsListHook().set({});
    ASSERT_TRUE(task);
    QWidget taskHost;
    const std::function<int(const TKLTodoListBinding &)> read = task(&taskHost);
    ASSERT_TRUE(taskHost.findChild<QWidget *>(QStringLiteral("vtvDocuments")));
    TKLTodoListBinding taskBinding;
    taskBinding.MasterTodo_Nr = kDlTask;
    EXPECT_EQ(read(taskBinding), 1);
    EXPECT_TRUE(KLDocumentListTreeOf(taskHost.findChild<QWidget *>(QStringLiteral("vtvDocuments")))->FindByNr(kDlDoc(3)));
}

// The toolbar button of the preview switch and a click on the document's row,
// as the user gives them.
void clickPreviewSwitch(TqvKLTreeDocuments &list)
{
    TToolbuttonExtended *button = GetToolbuttonByTag(list.Toolbar(), pmcdPreviewSwitch);
    ASSERT_TRUE(button) << "the list offers the preview";
    ASSERT_TRUE(button->isVisible() && button->isEnabled());
    mouseClick(button, button->rect().center());
}

void clickDocument(TqvKLTreeDocuments &list, const QString &document_nr)
{
    PVirtualNode node = list.FindNodeByNr(document_nr);
    ASSERT_TRUE(node);
    list.scrollTo(list.IndexOfNode(node));
    const QRect row = list.visualRect(list.IndexOfNode(node));
    ASSERT_TRUE(row.isValid());
    mouseClick(list.viewport(), row.center());
}

// The preview is the file preview, in one splitter with the list, right of it.
void expectBesideTheList(QWidget *preview, TqvKLTreeDocuments *list)
{
    ASSERT_TRUE(qobject_cast<TqvKLFilePreview *>(preview));
    auto *split = qobject_cast<QSplitter *>(preview->parentWidget());
    ASSERT_TRUE(split);
    EXPECT_TRUE(split->isAncestorOf(list));
    EXPECT_GT(split->indexOf(preview), 0);
    EXPECT_GT(preview->width(), split->width() / 4) << "the preview takes its share";
    EXPECT_GE(preview->mapTo(split, QPoint(0, 0)).x(), list->mapTo(split, QPoint(list->width(), 0)).x());
}

TEST_F(DocumentListTree, TheProjectAndTaskDialogsShowTheFilePreviewBesideTheList)
{
    tree.reset();
    // a stored text file of the task, which the preview draws
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("abnahmebericht.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Abnahme am 14.03.2024: ohne Mängel.\n");
    }
    const QString report = AddDocumentFromFile(file, QStringLiteral("Abnahmebericht"), kDlAlpha, kDlMontage, kDlTask,
                                               QString(), kDlDora, dtDatabase);
    ASSERT_FALSE(report.isEmpty());
    KLInstallDocumentListPages();
    // the project dialog's page "Dokumente": the preview "paPreview"
    const TKLProjectEditPageList *page = KLProjectEditPageRegistry().List(TKLProjectEditPage::Dokumente);
    ASSERT_TRUE(page && page->Create);
    QWidget projectPage;
    projectPage.resize(1000, 500);
    auto *column = new QVBoxLayout(&projectPage);
    QWidget *pane = page->Create(&projectPage);
    column->addWidget(pane);
    TqvKLTreeDocuments *list = KLDocumentListTreeOf(pane);
    ASSERT_TRUE(list);
    list->SessionProvider = [] { return dora(); };
    list->Initialize(0);
    list->SetVisibilitymode(klvmAll);
    TKLProjectEditPageBinding binding;
    binding.MasterParentProject_Nr = kDlMontage;
    page->Bind(pane, binding);
    page->Read(pane);
    projectPage.show();
    auto *preview = pane->findChild<TqvKLFilePreview *>(QStringLiteral("paPreview"));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isHidden()) << "a new user's list starts without the preview";
    clickPreviewSwitch(*list);
    EXPECT_TRUE(list->ShowPreview());
    ASSERT_TRUE(preview->isVisible());
    expectBesideTheList(preview, list);
    clickDocument(*list, report);
    EXPECT_TRUE(KLSameKey(preview->Document_Nr(), report));
    EXPECT_EQ(preview->Kind(), TKLPreviewKind::Text) << "the stored text file is drawn";
    saveScreenshot(projectPage, QStringLiteral("project-documents-preview"));
    clickPreviewSwitch(*list);
    EXPECT_TRUE(preview->isHidden());
    KLProjectEditPageRegistry().UnregisterList(TKLProjectEditPage::Dokumente);

    // the task dialog's page "Anhänge": the preview "paPreviewAttachments"
    namespace r = documentrights;
    KLGrantRightsForTest({KLRightTodoView, KLRightTodoEdit, r::View, r::Create, r::Edit, r::Delete, r::VisibleAll});
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_TRUE(sys);
    const bool dms = sys->ModuleActiveDMS;
    sys->ModuleActiveDMS = true;
    TFrmTodoEdit form(nullptr);
    QString task = kDlTask;
    ASSERT_TRUE(form.OpenTask(task, {}));
    form.resize(1000, 700);
    form.show();
    auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("pc"));
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(tabs->isTabVisible(int(TKLTodoEditPage::Anhaenge)));
    mouseClick(tabs->tabBar(), tabs->tabBar()->tabRect(int(TKLTodoEditPage::Anhaenge)).center());
    ASSERT_EQ(tabs->currentIndex(), int(TKLTodoEditPage::Anhaenge));
    TqvKLTreeDocuments *attachments = KLDocumentListTreeOf(form.findChild<QWidget *>(QStringLiteral("vtvDocuments")));
    ASSERT_TRUE(attachments);
    ASSERT_TRUE(attachments->FindByNr(kDlDoc(3))) << "the page read the task's documents";
    QWidget *taskPreview = form.findChild<QWidget *>(QStringLiteral("paPreviewAttachments"));
    ASSERT_EQ(taskPreview, form.paPreviewAttachments);
    clickPreviewSwitch(*attachments);
    ASSERT_TRUE(taskPreview->isVisible());
    expectBesideTheList(taskPreview, attachments);
    clickDocument(*attachments, report);
    EXPECT_TRUE(KLSameKey(qobject_cast<TqvKLFilePreview *>(taskPreview)->Document_Nr(), report));
    saveScreenshot(form, QStringLiteral("task-attachments-preview"));
    form.close();
    sys->ModuleActiveDMS = dms;
}

// A long comment makes its document's row as high as the wrapped comment while
// the comment column shows; the state column fills a checked-out document's
// cell and draws its picture at the left, a checked-in one's in the middle.
TEST_F(DocumentListTree, LongCommentsWrapAndTheStateColumnShowsCheckOuts)
{
    exec(QStringLiteral("update documents set comment = ? where document_nr = ?"),
         {QStringLiteral("Erste Fassung mit den Preisen des Angebots vom März, dazu die Anmerkungen des Kunden "
                         "zur Lieferung und zur Montage vor Ort, die in der zweiten Fassung fehlen werden."),
          kDlDoc(1)});
    exec(QStringLiteral("update documents set state = 2, checkedoutby_nr = ?, checkedoutdate = ? where document_nr = ?"),
         {kDlEmil, localAt(2024, 3, 13, 10, 0), kDlDoc(2)});
    exec(QStringLiteral("update documents set state = 1 where document_nr = ?"), {kDlDoc(1)});
    tree->SetMasterClient_Nr(kDlAlpha);
    // (the fixture's list starts without options; a list has this one from its start)
    TqvKLTreeDocumentsOptionsExt options = tree->OptionsExt();
    options.include(kloedMultiLine);
    tree->SetOptionsExt(options);
    tree->resize(900, 400);
    // the title, its type, the state and the comment in sight
    for (int c = 0; c < EnumCount<TKLDocumentListHeaderColumn>; ++c)
        tree->SetColumnVisible(c, c == dc::vtcTitle || c == dc::vtcDocumenttype || c == dc::vtcDocumentstate
                                      || c == dc::vtcComment);
    tree->show();
    ASSERT_TRUE(tree->Read());
    QCoreApplication::processEvents();
    const auto rowHeight = [&](int n) {
        PVirtualNode node = tree->FindNodeByNr(kDlDoc(n));
        return node ? tree->visualRect(tree->IndexOfNode(node)).height() : -1;
    };
    EXPECT_TRUE(tree->MultiLineActive());
    const int oneLine = rowHeight(2);
    EXPECT_GT(rowHeight(1), 2 * oneLine) << "the comment wraps into several lines";
    // the user drags the comment column narrower: the row grows
    const int before = rowHeight(1);
    QHeaderView *head = tree->header();
    const int edge = head->sectionViewportPosition(dc::vtcComment) + head->sectionSize(dc::vtcComment) - 1;
    const int y = head->height() / 2;
    sendMouse(head->viewport(), QEvent::MouseButtonPress, QPoint(edge, y));
    sendMouse(head->viewport(), QEvent::MouseMove, QPoint(edge - 200, y), Qt::NoButton, Qt::LeftButton);
    sendMouse(head->viewport(), QEvent::MouseButtonRelease, QPoint(edge - 200, y));
    QCoreApplication::processEvents();
    EXPECT_LT(tree->ColumnWidth(dc::vtcComment), 300);
    EXPECT_GT(rowHeight(1), before);
    // the state cells, nothing selected over them
    tree->ClearSelection();
    tree->SetFocusedNode(inner(QStringLiteral("Allgemein")));
    QCoreApplication::processEvents();
    saveScreenshot(*tree, QStringLiteral("document-list-multiline-checkout"));
    const QImage shot = tree->viewport()->grab().toImage();
    const auto cell = [&](int n) {
        return tree->visualRect(tree->IndexOfNode(tree->FindNodeByNr(kDlDoc(n)), dc::vtcDocumentstate));
    };
    const QRect out = cell(2);
    ASSERT_TRUE(out.isValid());
    const QColor fill = shot.pixelColor(out.right() - 3, out.top() + 2);
    EXPECT_EQ(fill, QColor(0xDD, 0x44, 0x44)) << "the checked-out cell is red";
    int white = 0;
    for (int x = out.left() + 2; x < out.left() + 18; ++x)
        for (int y = out.top(); y <= out.bottom(); ++y)
            if (shot.pixelColor(x, y).lightness() > 230)
                ++white;
    EXPECT_GT(white, 10) << "the white arrow at the cell's left";
    const QRect in = cell(1);
    int green = 0;
    for (int x = in.center().x() - 8; x < in.center().x() + 8; ++x)
        for (int y = in.top(); y <= in.bottom(); ++y) {
            const QColor c = shot.pixelColor(x, y);
            if (c.green() > c.red() + 60 && c.green() > c.blue() + 60)
                ++green;
        }
    EXPECT_GT(green, 10) << "the tick in the middle of a checked-in document's cell";
    // without the comment column every row keeps one line
    tree->SetColumnVisible(dc::vtcComment, false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tree->MultiLineActive());
    EXPECT_EQ(rowHeight(1), rowHeight(2));
}

} // namespace
} // namespace kl::test
