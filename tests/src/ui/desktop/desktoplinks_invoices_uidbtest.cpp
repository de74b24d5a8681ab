// The links of the invoice side, clicked as a user clicks them with the
// desktop installed: the client list's "Neue Rechnung" and the invoice
// list's "Neu" fill the new invoice from the open project items (through
// their selection) or from a billing period (through its dialog); the item
// list's "Einfügen" opens both dialogs on the invoice's project; the item
// list's tool bar offers the outputs of the invoice's output type, its
// "Vorschau" and the invoice list's "Anzeigen" show the invoice with the
// built-in layout while no template file exists, and the list's "PDF-Export"
// writes it; a new invoice opens without a word about missing templates,
// "Einfach" chosen.

#include "desktoplinks_dbfixture.h"
#include "desktoplinks_trees.h"

#include "../../reports/engine/reportpdftools.h"

#include "clientstree.h"
#include "daterangeeditdialog.h"
#include "invoiceedit.h"
#include "invoiceitemlisttree.h"
#include "invoiceitemposting.h"
#include "invoicelisttree.h"
#include "kl_modalinput.h"
#include "klentities.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_printtemplatecombo.h"
#include "kl_reportpreview.h"
#include "projecteditdialog.h"
#include "projectitemsselectdialog.h"
#include "timestampslist.h"
#include "timestampstree.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

namespace kl::test {
namespace {

// The client list, "Bäckerei Korn" selected.
struct ClientList : ListWindow<TqvKLTreeClients> {
    // The rows are read before the client is selected, because the key can only be matched to a
    // row that is already in the tree.
    ClientList()
    {
        tree->SetDisplayDataWithoutMaster(true);
        tree->Initialize(0);
        tree->Read();
        window->show();
        tree->SetSelectedClient_Nr(kDlKorn);
    }
};

// The invoice list of every invoice, "R-2024-001" selected.
struct InvoiceList : ListWindow<TqvKLTreeInvoices> {
    // The invoice is looked up row by row after the read. If it is not in the list the loop ends
    // without an error and nothing here selects it, so a test that depends on the selection has to
    // check it itself.
    InvoiceList()
    {
        tree->SetDisplayDataWithoutMaster(true);
        tree->Initialize(0);
        tree->View.FilterTemplate = klftNoTemplates;
        tree->Read();
        window->show();
        tree->FullExpand();
        // Rows for which Rec returns null carry no invoice and are passed over before invoice_nr
        // is read.
        for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node))
            if (const TInvoiceRec *rec = TqvKLTreeInvoices::Rec(node); rec && rec->invoice_nr == kDlInvoice) {
                // Clearing first leaves this row as the only selected one. Focus and selection are
                // separate states of the tree, so both are set.
                tree->ClearSelection();
                tree->SetFocusedNode(node);
                tree->SetSelected(node, true);
            }
    }
};

// The entry of the drop-down menu of the tool bar button, as the button
// fills it when it opens (nullptr when there is none or it is not offered).
QAction *dropdownEntry(QToolBar *toolbar, int tag, const QString &caption)
{
    // A missing button, a hidden button and a button without a menu all give nullptr, so callers
    // need a single check before they trigger the entry.
    TToolbuttonExtended *button = toolButton(toolbar, tag);
    if (!button || !button->isVisible() || !button->menu())
        return nullptr;
    // Emitting the signal by hand runs whatever is connected to it without popping the menu up on
    // screen. The entry must be looked up after this, since its presence, visibility and enabled
    // state are settled only then.
    Q_EMIT button->menu()->aboutToShow();
    QAction *entry = menuEntry(button->menu(), caption);
    return entry && entry->isVisible() && entry->isEnabled() ? entry : nullptr;
}

// The texts of the invoice's item lines as the dialog holds them.
QStringList itemTexts(const TfrmInvoiceEdit &invoice)
{
    QStringList texts;
    // Lines of another node type and lines flagged as deleted are left out. The texts keep the
    // order of the model, so a comparison with an expected list also checks the order of the
    // lines.
    for (const TKLInvoiceItemLine &line : invoice.vtvInvoiceItems->ItemModel().Lines())
        if (line.rec.Nodetype == ntiiInvoiceItem && !line.rec.nodedeleted)
            texts << line.rec.invoiceitemname;
    return texts;
}

enum class Fill { OpenItems, BillingPeriod };

// The selection of the open items: both items listed, every listed item
// ticked, "&Ok" (closed when the items are not listed).
bool bothItemsListed(TfrmProjectItemsSelect *select) { return select->Rows().size() == 2; }
// The count is checked with EXPECT and a branch, not with ASSERT: ASSERT would leave the function
// at once and the dialog would stay open. As written, the dialog is closed on both paths, by "&Ok"
// or by reject().
void takeEveryOpenItem(TfrmProjectItemsSelect *select)
{
    const bool listed = bothItemsListed(select);
    EXPECT_TRUE(listed) << "listed: " << select->Rows().size();
    if (!listed) {
        select->reject();
        return;
    }
    select->SelectAll();
    click(select, "btnOk");
}

// The billing-period dialog: March of "Umbau" (the project chosen when the
// invoice has none), summed once its list has read, "&Speichern" (closed
// when the sum is wrong).
void billMarch(TFrmDateRangeEdit *period)
{
    // A project the dialog already shows is kept, so a case that starts with a project bills that
    // one and is not silently switched to "Umbau".
    if (period->cbProject->project_nr().isEmpty())
        period->cbProject->setProject_nr(kDlUmbau);
    period->edFrom->setDate(TDateTime::fromQDate(QDate(2024, 3, 1)));
    period->edTill->setDate(TDateTime::fromQDate(QDate(2024, 3, 31)));
    // Project and both dates have to be set before this click, because the sum is made from them.
    period->btnCalc->click();
    // The same dialog is awaited a second time, now with a condition: the handler is meant for the
    // moment the sum has reached 180 minutes, which is three hours. The fixture's function is
    // called with its class name because billMarch is a free function outside the fixture.
    DesktopLinksDb::whenShows<TFrmDateRangeEdit>(
        [](TFrmDateRangeEdit *summed) {
            const bool both = summed->SummedMinutes() == 180;
            EXPECT_TRUE(both) << "summed: " << summed->SummedMinutes() << " listed "
                              << treeTexts(*summed->vtvTimes).join(u'|').toStdString();
            if (both)
                click(summed, "btnOk");
            else
                summed->reject();
        },
        [](TFrmDateRangeEdit *summed) { return summed->SummedMinutes() == 180; });
}

// One row of the test table. The name becomes the last part of the test's name, so it must be
// unique in the table and consist of characters GoogleTest accepts there. The entry is UTF-8 text
// and is converted with fromUtf8 before the lookup.
struct FillCase {
    const char *name;
    bool fromClientList;    // else the invoice list
    const char *entry;      // of the tool bar's "Neue Rechnung" / "Neu"
    Fill fill;
    QStringList lines;      // the item lines the invoice holds then
};

// GoogleTest builds a new fixture object for each case, so what one case leaves in the members
// does not reach the next.
class DesktopInvoiceFilling : public DesktopLinksDb, public ::testing::WithParamInterface<FillCase> {};

TEST_P(DesktopInvoiceFilling, TheNewInvoiceHoldsTheChosenLines)
{
    const FillCase c = GetParam();
    // Only one of the two lists is created per case. The pointers live at test scope because the
    // entry comes from a menu in that list's tool bar and is triggered long after the branch has
    // ended.
    std::unique_ptr<ClientList> clients;
    std::unique_ptr<InvoiceList> invoices;
    QAction *entry = nullptr;
    if (c.fromClientList) {
        clients = std::make_unique<ClientList>();
        entry = dropdownEntry(clients->toolbar, pmcclWriteInvoiceOpenPopupMenu, QString::fromUtf8(c.entry));
    } else {
        invoices = std::make_unique<InvoiceList>();
        entry = dropdownEntry(invoices->toolbar, pmciNewOpenPopupmenu, QString::fromUtf8(c.entry));
    }
    ASSERT_NE(entry, nullptr) << c.entry;

    // The handlers for both dialogs are registered before the entry is triggered, since the
    // dialogs open as a consequence of the trigger and would otherwise come up with nobody to
    // operate them.
    if (c.fill == Fill::OpenItems)
        whenShows<TfrmProjectItemsSelect>(takeEveryOpenItem, bothItemsListed);
    else
        whenShows<TFrmDateRangeEdit>(billMarch);
    bool seen = false;
    QString client;
    QStringList lines;
    // The condition asks for at least the expected number of lines, not for exactly that number.
    // With two lines expected and three present the handler still runs, and the comparison at the
    // end shows the surplus line instead of the test running into a timeout.
    const auto filled = [&c](TfrmInvoiceEdit *invoice) { return itemTexts(*invoice).size() >= c.lines.size(); };
    whenShows<TfrmInvoiceEdit>([&](TfrmInvoiceEdit *invoice) {
        seen = true;
        // Client and lines are copied out while the dialog is open; the checks further down run
        // after it has been closed.
        client = invoice->Invoice().fields.client_nr;
        lines = itemTexts(*invoice);
        // The answer must be in place before reject(), which is where the question about the
        // unsaved invoice comes up.
        notifier->answers = {102};   // "Änderungen verwerfen und schließen"
        invoice->reject();
    }, filled);
    entry->trigger();
    ASSERT_TRUE(KLTestWaitUntil([&] { return seen; })) << texts().join(u'\n').toStdString();
    EXPECT_EQ(client, kDlKorn);
    EXPECT_EQ(lines, c.lines) << texts().join(u'\n').toStdString();
}

// The expected billing-period text follows from what billMarch enters: 1 March to 31 March 2024
// and the project "Umbau" give "01.03.2024 - 31.03.2024 | Umbau", a single line. The open-items
// cases expect two lines, "Montage" before "Material".
INSTANTIATE_TEST_SUITE_P(
    Entries, DesktopInvoiceFilling,
    ::testing::Values(
        FillCase{"ClientsOpenItems", true, "Neu aus offenen Projektleistungsposten", Fill::OpenItems,
                 {QStringLiteral("Montage"), QStringLiteral("Material")}},
        FillCase{"ClientsBillingPeriod", true, "Neu aus Abrechnungszeitraum", Fill::BillingPeriod,
                 {QStringLiteral("01.03.2024 - 31.03.2024 | Umbau")}},
        FillCase{"InvoicesOpenItems", false, "Neu aus offenen Projektleistungposten", Fill::OpenItems,
                 {QStringLiteral("Montage"), QStringLiteral("Material")}},
        FillCase{"InvoicesBillingPeriod", false, "Neu aus Abrechnungszeitraum", Fill::BillingPeriod,
                 {QStringLiteral("01.03.2024 - 31.03.2024 | Umbau")}}),
    [](const ::testing::TestParamInfo<FillCase> &info) { return std::string(info.param.name); });

// The dialog of "R-2024-001", opened as the invoice list's "Bearbeiten" opens it.
TfrmInvoiceEdit *openInvoice(const QString &key = kDlInvoice)
{
    // The call gets a modifiable local copy, so the shared key constant cannot be changed through
    // it.
    QString k = key;
    ShowInvoiceEdit(nullptr, k, QString(), QString(), false, false, QString(), false, false);
    // This relies on ShowInvoiceEdit returning while the dialog is still open. The result can be
    // nullptr, which is handed on, so each caller asserts on it before use.
    TfrmInvoiceEdit *dialog = DesktopLinksDb::waitForWindow<TfrmInvoiceEdit>();
    if (dialog)
        dialog->vtvInvoiceItems->DisplayStatus();
    return dialog;
}

// The flag decides which dialog type the test waits for; a wrong flag shows up as a handler that
// is never called.
struct InsertCase {
    const char *name;
    const char *entry;   // of the item list's "Einfügen"
    bool selection;      // the open items' selection, else the billing-period dialog
};

class DesktopInvoiceInsert : public DesktopLinksDb, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(DesktopInvoiceInsert, TheEntryOpensItsDialogOnTheInvoicesProject)
{
    const InsertCase c = GetParam();
    TfrmInvoiceEdit *invoice = openInvoice();
    ASSERT_NE(invoice, nullptr) << texts().join(u'\n').toStdString();
    TqvKLTreeInvoiceItems *items = invoice->vtvInvoiceItems;
    QMenu *menu = items->PopupMenu();
    ASSERT_NE(menu, nullptr);
    // The menu is prepared by a direct call instead of being popped up. The entry is looked up
    // afterwards, so that it is judged in the state the user would see.
    items->PopupmenuPopup(menu);
    QAction *insert = menuEntry(menu, QString::fromUtf8(c.entry));
    ASSERT_NE(insert, nullptr) << c.entry;
    ASSERT_TRUE(insert->isVisible() && insert->isEnabled());
    QString project;
    bool seen = false;
    // Each handler only reads the project and rejects the dialog, so no line is added to the
    // invoice. The selection holds the project in its filter, the billing-period dialog in its
    // project box.
    if (c.selection)
        whenShows<TfrmProjectItemsSelect>([&](TfrmProjectItemsSelect *d) {
            seen = true;
            project = d->Filter().project_nr;
            d->reject();
        });
    else
        whenShows<TFrmDateRangeEdit>([&](TFrmDateRangeEdit *d) {
            seen = true;
            project = d->cbProject->project_nr();
            d->reject();
        });
    insert->trigger();
    ASSERT_TRUE(KLTestWaitUntil([&] { return seen; }));
    // Both keys are raised to upper case, so a difference in letter case alone does not fail the
    // test.
    EXPECT_EQ(project.toUpper(), kDlUmbau.toUpper());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DesktopInvoiceInsert,
    ::testing::Values(InsertCase{"OpenItems", "Abzurechnende Projektleistungen hinzufügen", true},
                      InsertCase{"BillingPeriod", "Abzurechnende Zeitstempel hinzufügen", false}),
    [](const ::testing::TestParamInfo<InsertCase> &info) { return std::string(info.param.name); });

// The captions of the item tool bar's visible buttons.
QStringList visibleButtons(QToolBar *toolbar)
{
    QStringList shown;
    // The ampersand marks the keyboard shortcut in a caption; without it "&Neu" compares equal to
    // "Neu". text() returns a copy, so the button itself keeps its caption. Buttons without text
    // are skipped.
    for (TToolbuttonExtended *b : KLToolbarButtons(toolbar))
        if (b->isVisible() && !b->text().isEmpty())
            shown << b->text().remove(u'&');
    return shown;
}

// The output type is a position in the combo box, so reordering its entries changes what the cases
// test. Captions in neither list are not checked.
struct OutputCase {
    const char *name;
    int outputType;          // the index of "Ausgabeart"
    QStringList shown;       // of the output buttons
    QStringList hidden;
};

class DesktopInvoiceToolbar : public DesktopLinksDb, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(DesktopInvoiceToolbar, TheItemToolBarOffersTheOutputsOfTheOutputType)
{
    const OutputCase c = GetParam();
    // The address is set before the dialog opens, because the check below expects the
    // "DATEV-Upload" button for each output type.
    sys->company_datev_email = QStringLiteral("upload@datev.example");
    TfrmInvoiceEdit *invoice = openInvoice();
    ASSERT_NE(invoice, nullptr) << texts().join(u'\n').toStdString();
    ASSERT_TRUE(invoice->tbInvoiceItems->isVisible());
    invoice->cbInvoiceOutputType->setCurrentIndex(c.outputType);
    // The status is refreshed after the index has changed and before the captions are collected,
    // so the list belongs to the new output type.
    invoice->vtvInvoiceItems->DisplayStatus();
    const QStringList shown = visibleButtons(invoice->tbInvoiceItems);
    // The case's own captions are joined with six that are expected whatever the output type. For
    // "XRechnung" that makes seven: "XML-Export" and the six common ones.
    for (const QString &caption : c.shown + QStringList{QStringLiteral("Optionen"), QStringLiteral("Vorschau"),
                                                        QStringLiteral("Per E-Mail"), QStringLiteral("DATEV-Upload"),
                                                        QStringLiteral("Offene Zeiten"), QStringLiteral("Neu")})
        EXPECT_TRUE(shown.contains(caption)) << caption.toStdString() << " in " << shown.join(u',').toStdString();
    for (const QString &caption : c.hidden)
        EXPECT_FALSE(shown.contains(caption)) << caption.toStdString() << " in " << shown.join(u',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    OutputTypes, DesktopInvoiceToolbar,
    ::testing::Values(OutputCase{"Print", 0, {QStringLiteral("Drucken"), QStringLiteral("PDF-Export")},
                                 {QStringLiteral("XML-Export"), QStringLiteral("ZUGFeRD")}},
                      OutputCase{"XRechnung", 3, {QStringLiteral("XML-Export")},
                                 {QStringLiteral("Drucken"), QStringLiteral("PDF-Export"), QStringLiteral("ZUGFeRD")}},
                      OutputCase{"Zugferd", 4, {QStringLiteral("ZUGFeRD"), QStringLiteral("Drucken")},
                                 {QStringLiteral("XML-Export"), QStringLiteral("PDF-Export")}}),
    [](const ::testing::TestParamInfo<OutputCase> &info) { return std::string(info.param.name); });

using DesktopInvoiceLinks = DesktopLinksDb;

// The words of a missing template in the messages (none expected).
QStringList templateComplaints(const QStringList &messages)
{
    // The offending messages are collected instead of counted, so a failed comparison with the
    // empty list prints their wording.
    QStringList found;
    for (const QString &m : messages)
        if (m.contains(QStringLiteral("Druckvorlage")) || m.contains(QStringLiteral("nicht gefunden")))
            found << m;
    return found;
}

TEST_F(DesktopInvoiceLinks, TheItemToolBarsVorschauShowsTheInvoiceWithTheBuiltInLayout)
{
    QTemporaryDir reports;
    ASSERT_TRUE(reports.isValid());
    // The report path points to a new, empty folder before the invoice is opened, so no template
    // file can be found there. The folder is deleted when the variable goes out of scope, at the
    // end of the test.
    sys->ReportPath = reports.path();
    TfrmInvoiceEdit *invoice = openInvoice();
    ASSERT_NE(invoice, nullptr) << texts().join(u'\n').toStdString();
    TToolbuttonExtended *preview = toolButton(invoice->tbInvoiceItems, pmciiPreviewInvoice);
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isVisible() && preview->isEnabled());
    // The value -1 means that the preview has not been seen yet. A preview with 0 pages still ends
    // the wait and then fails the page check, which tells it apart from a preview that never
    // opened.
    int pages = -1;
    whenShows<report::TfrmReportPreview>([&pages](report::TfrmReportPreview *p) {
        pages = p->view()->pageCount();
        p->reject();
    });
    preview->click();
    ASSERT_TRUE(KLTestWaitUntil([&] { return pages >= 0; })) << texts().join(u'\n').toStdString();
    EXPECT_GE(pages, 1);
    EXPECT_EQ(templateComplaints(texts()), QStringList());
}

TEST_F(DesktopInvoiceLinks, ZeitstempelAnsehenOpensTheTimeEntriesOfTheInvoice)
{
    // a billing-period line of the invoice that bills Bert's entry
    const QString line = desktopLinksKey(7, 3);
    // The seven bound values follow the question marks in order: line key, date, invoice,
    // catalogue item, project, unit and category. One unit at 120 gives the price sum of 120; the
    // 120 in daterange_minutesneeded is a separate figure, in minutes.
    exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, itemdate, invoice_nr, itemtext, quantity, price, "
                        "pricesum, vatpercentage, itemtype, orderpos, catalogitem_nr, daterange_minutesneeded, "
                        "daterange_project_nr, itemunit_nr, itemcategory_nr, lastchange) values (?, ?, ?, 'Umbau "
                        "März', 1, 120, 120, 19, 0, 2, ?, 120, ?, ?, ?, :utcnow)"),
         {line, localAt(2024, 3, 1), kDlInvoice, QString::fromUtf16(KLCatalogItemBillingPeriodKey), kDlUmbau, kDlHours,
          kDlServices});
    // The time entry is tied to the line just inserted. Both statements run before the dialog is
    // opened, so that it reads the invoice with the line in it.
    exec(QStringLiteral("update times set invoiceitem_nr = ? where times_nr = ?"), {line, kDlEntry});
    TfrmInvoiceEdit *invoice = openInvoice();
    ASSERT_NE(invoice, nullptr) << texts().join(u'\n').toStdString();
    TToolbuttonExtended *times = toolButton(invoice->tbInvoiceItems, pmciiShowIncludedTimes);
    ASSERT_NE(times, nullptr);
    ASSERT_TRUE(times->isVisible() && times->isEnabled()) << itemTexts(*invoice).join(u'|').toStdString();
    QStringList listed;
    // The handler waits for a first row, because an empty result could not be told from a handler
    // that has not run: the wait below ends only once the texts are no longer empty.
    whenShows<TfrmTimestamps>(
        [&listed](TfrmTimestamps *list) {
            listed = treeTexts(*list->vtvTimes);
            list->reject();
        },
        [](TfrmTimestamps *list) { return list->vtvTimes->GetFirst() != nullptr; });
    times->click();
    ASSERT_TRUE(KLTestWaitUntil([&] { return !listed.isEmpty(); })) << texts().join(u'\n').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Aufmaß"))) << listed.join(u'|').toStdString();
}

TEST_F(DesktopInvoiceLinks, ANewInvoiceOpensWithTheBuiltInLayoutAndNoWordOfMissingTemplates)
{
    QTemporaryDir reports;
    ASSERT_TRUE(reports.isValid());
    sys->ReportPath = reports.path();
    ClientList clients;
    QAction *entry = dropdownEntry(clients.toolbar, pmcclWriteInvoiceOpenPopupMenu, QStringLiteral("Neue Rechnung schreiben"));
    ASSERT_NE(entry, nullptr);
    bool seen = false;
    QString layout;
    QString shownLayout;
    whenShows<TfrmInvoiceEdit>([&](TfrmInvoiceEdit *invoice) {
        seen = true;
        // Two views of the same choice are taken: the template name, expected to be empty for the
        // built-in layout, and the text the user reads in the box, "Einfach".
        layout = invoice->cbTemplates->Templatename();
        shownLayout = invoice->cbTemplates->currentText();
        invoice->reject();
    });
    entry->trigger();
    ASSERT_TRUE(KLTestWaitUntil([&] { return seen; })) << texts().join(u'\n').toStdString();
    EXPECT_EQ(templateComplaints(texts()), QStringList());
    EXPECT_EQ(layout, QString());
    EXPECT_EQ(shownLayout, QStringLiteral("Einfach"));
}

TEST_F(DesktopInvoiceLinks, TheInvoiceListsAnzeigenShowsTheInvoiceWithTheBuiltInLayout)
{
    QTemporaryDir reports;
    ASSERT_TRUE(reports.isValid());
    sys->ReportPath = reports.path();
    InvoiceList list;
    // This catches an invoice that the list's constructor did not find, before the missing
    // selection could show up as a puzzling button state.
    ASSERT_EQ(list.tree->SelectedInvoice_Nr(), kDlInvoice) << treeTexts(*list.tree).join(u'|').toStdString();
    list.tree->DisplayStatus();
    TToolbuttonExtended *show = toolButton(list.toolbar, pmciPreview);
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->isVisible() && show->isEnabled());
    int pages = -1;
    whenShows<report::TfrmReportPreview>([&pages](report::TfrmReportPreview *p) {
        pages = p->view()->pageCount();
        p->reject();
    });
    show->click();
    ASSERT_TRUE(KLTestWaitUntil([&] { return pages >= 0; })) << texts().join(u'\n').toStdString();
    EXPECT_GE(pages, 1);
    EXPECT_EQ(templateComplaints(texts()), QStringList());
}

TEST_F(DesktopInvoiceLinks, TheInvoiceListsPdfExportWritesTheInvoiceWithTheBuiltInLayout)
{
    QTemporaryDir reports;
    ASSERT_TRUE(reports.isValid());
    sys->ReportPath = reports.path();
    InvoiceList list;
    list.tree->DisplayStatus();
    TToolbuttonExtended *pdf = toolButton(list.toolbar, pmciPDFExport);
    ASSERT_NE(pdf, nullptr);
    ASSERT_TRUE(pdf->isVisible() && pdf->isEnabled());
    const QString file = QDir(reports.path()).filePath(QStringLiteral("R-2024-001.pdf"));
    // File name and answer are laid out before the click, since the export asks for both while it
    // runs.
    notifier->fileNames = {file};
    notifier->answers = {mrNo};   // not filed in the document management
    pdf->click();
    // QFileInfo reports size 0 for a file that does not exist, so one condition covers both a
    // missing and an empty file. A new object is made on each pass because QFileInfo caches what
    // it has read.
    ASSERT_TRUE(KLTestWaitUntil([&] { return QFileInfo(file).size() > 0; })) << texts().join(u'\n').toStdString();
    EXPECT_EQ(templateComplaints(texts()), QStringList());
    // A file with content is not enough: the invoice number and the item "Planung" must be
    // readable as text on the first page.
    const QString text = report::test::pdfPageText(file, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("R-2024-001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Planung"))) << text.toStdString();
}

// The project button beside the invoice's project asks the desktop for the
// project's dialog, which nothing but the desktop's answer opens.
TEST_F(DesktopInvoiceLinks, TheProjectButtonOfTheInvoiceOpensTheProjectDialog)
{
    TfrmInvoiceEdit *invoice = openInvoice();
    ASSERT_NE(invoice, nullptr) << texts().join(u'\n').toStdString();
    // The project is checked first, so that a wrong key in the opened dialog can be laid to the
    // button and not to the invoice.
    ASSERT_EQ(invoice->cbProject->project_nr(), kDlUmbau);
    ASSERT_TRUE(invoice->btnProjectEdit->isVisible() && invoice->btnProjectEdit->isEnabled());
    mouseClick(invoice->btnProjectEdit, invoice->btnProjectEdit->rect().center());
    // The invoice dialog stays open meanwhile; the project dialog is awaited as a further window,
    // and its key must be that of the invoice's project.
    TfrmProjectEdit *project = waitForWindow<TfrmProjectEdit>();
    ASSERT_NE(project, nullptr) << texts().join(u'\n').toStdString();
    EXPECT_EQ(project->ProjectNr(), kDlUmbau);
}

} // namespace
} // namespace kl::test
