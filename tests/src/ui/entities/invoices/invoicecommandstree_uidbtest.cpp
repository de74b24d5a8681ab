// The invoice list's commands on a real list (SQLite): the report of a
// client's list names him and prints a line per invoice; printing the list of
// cancelled invoices leaves its statement as it is, so the export after it
// still holds them; deleting the selected invoice asks, removes its node and
// the invoice; two selected invoices printed ask once and go to the print
// routine directly.

#include "invoicelisttree.h"

#include "invoicecommands.h"

#include "dbexec.h"
#include "../../../reports/engine/reportpdftools.h"

#include "kl_reportengine.h"
#include "kl_reportoutput.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kl_inputevents.h"
#include "kl_toolbuttons.h"
#include "kladquery.h"
#include "printoptions.h"
#include "reportoptions.h"

#include <QApplication>
#include <QFile>
#include <QToolBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Drives a real invoice tree over three inserted invoices and checks what its print, export,
// delete and toolbar commands do. The dialogs are replaced by callbacks that accept at once. List
// reports are turned into a PDF whose text is kept, and invoices sent to the print routine are
// only recorded by a hook. Questions are answered from the notifier's prepared answers, so a test
// has to set these before it runs a command, and has to read the tree before it looks at its rows.
QString treeKey(int n) { return QStringLiteral("{91B40000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// treeKey pads its number to twelve decimal digits, so treeKey(11) ends in 000000000011. Numbers 1
// to 3 are taken here, and the invoices use 11 to 13, so no two records share a key.
const QString kTrUser = treeKey(1);
const QString kTrClient = treeKey(2);
const QString kTrContact = treeKey(3);

// open, R-3 cancelled, all of "Müller & Söhne" on 01.06.2026.
class InvoiceCommandsTreeUiDb : public PinnedFixtureDbTest {
protected:
    InvoiceCommandsTreeUiDb() : PinnedFixtureDbTest(QStringLiteral("InvoiceCommandsTreeUiDb"), localAt(2026, 6, 10, 12)) {}

    // Inserts the client first, then the contact and the invoices that refer to it. After the
    // first failure the && chain runs no further insert, and the result is false.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        bool ok = KLDBExecSQLParams(QStringLiteral("insert into clients (client_nr, clientname, clientid) values (?, ?, 1)"),
                                    {kTrClient, QStringLiteral("Müller & Söhne")})
                  && KLDBExecSQLParams(QStringLiteral("insert into contacts (contact_nr, client_nr, name) values (?, ?, 'Albers')"),
                                       {kTrContact, kTrClient});
        // Creates R-1 to R-3 under treeKey(11) to treeKey(13), each 100 net and 19 VAT. Only the
        // third gets a cancel date. The others bind a null that still has the date-time type.
        for (int n = 1; n <= 3; ++n)
            ok = ok && KLDBExecSQLParams(
                           QStringLiteral("insert into invoices (invoice_nr, invoicenumber, invoicename, client_nr, "
                                          "contact_nr, invoicedate, date_canceled, total, vat, currency_lcid, istemplate, "
                                          "creator_nr) values (?, ?, 'Wartung', ?, ?, ?, ?, 100, 19, 1031, 0, ?)"),
                           {treeKey(10 + n), QStringLiteral("R-%1").arg(n), kTrClient, kTrContact, localAt(2026, 6, 1),
                            n == 3 ? QVariant(localAt(2026, 6, 5)) : QVariant(QMetaType(QMetaType::QDateTime)), kTrUser});
        return ok;
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked here before anything uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Signs in as the user entered as creator of the invoices. The rights granted next cover
        // viewing, editing, deleting, printing, PDF, prices and export, which the commands in
        // these tests work with.
        signInAs(kTrUser, 2);
        namespace ir = invoicetreerights;
        KLGrantRightsForTest({ir::View, ir::Edit, ir::Delete, ir::Print, ir::Pdf, ir::PricesVisible, ir::Export,
                              ir::VisibleAll});
        ASSERT_TRUE(dir.isValid());
        t = std::make_unique<TqvKLTreeInvoices>();
        t->SetTreeGUID(QStringLiteral("{91B40000-0000-4000-8000-0000000000FF}"));
        // Lets the tree list invoices without a master client. Most tests set none and still
        // expect rows.
        t->SetDisplayDataWithoutMaster(true);
        t->Loaded();
        t->Initialize(0);
        t->View.FilterTemplate = klftNoTemplates;
        // Stands in for the options dialog. Returning true means accepted, with the options left
        // as they came.
        t->ReportOptionsOpener = [](QWidget *, const QString &, TKLReportOptions &) { return true; };
        // Stands in for the print dialog. It prepares the engine it is given, exports a PDF and
        // keeps the title and the text of page 1 for the test to check.
        t->PrintDialogOpener = [this](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
            QString error;
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            printedTitle = options.reporttitle;
            report::TKLPdfExport pdf;
            pdf.fileName = dir.filePath(QStringLiteral("rechnungen.pdf"));
            EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
            pdfText = report::test::pdfPageText(pdf.fileName, 1, true);
            return true;
        };
        // Replaces the routine that prints single invoices, so nothing is really output. Keys are
        // stored in upper case to compare equal whatever case they arrive in. The lambda uses the
        // fixture, so TearDown has to put the previous hook back.
        savedPrint = KLPrintOrExportInvoiceHook().set([this](void *, const QString &k, const TKLInvoicePrintOptions &o) {
            printedInvoices << k.toUpper();
            directly << o.DirectPrint;
            printedOptions << o;
            return true;
        });
    }

    // The hook goes back first, as it points into this fixture. The tree is destroyed before the
    // base class tears down what it reads from.
    void TearDown() override
    {
        KLPrintOrExportInvoiceHook().set(savedPrint);
        t.reset();
        PinnedFixtureDbTest::TearDown();
    }

    // Exports the list as CSV and returns the text, or an empty string if the export or the
    // opening of the file fails. The file name is supplied through the notifier in advance, and
    // the file is removed afterwards so that the next export does not meet it.
    QString csvOfList()
    {
        notifier->fileNames = {dir.filePath(QStringLiteral("liste.csv"))};
        QString fileName;
        if (!t->ExportToFile(exCSV, fileName))
            return QString();
        QFile f(fileName);
        const QString text = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        QFile::remove(fileName);
        return text;
    }

    // Selects every listed invoice and puts the focus on the first. It needs a list with at least
    // one row, because front() on an empty list is undefined.
    void selectAll()
    {
        t->ClearSelection();
        for (const QString &k : t->InvoiceKeys())
            t->SetSelected(t->FindInvoiceNode(k), true);
        t->SetFocusedNode(t->FindInvoiceNode(t->InvoiceKeys().front()));
    }

    std::unique_ptr<TqvKLTreeInvoices> t;
    QTemporaryDir dir;
    QString printedTitle;
    QString pdfText;
    // This list and the two below grow together, one entry per call of the print hook, so the same
    // index means the same invoice in all three.
    QStringList printedInvoices;
    QList<bool> directly;
    QList<TKLInvoicePrintOptions> printedOptions;
    TKLPrintOrExportInvoice savedPrint;
};

TEST_F(InvoiceCommandsTreeUiDb, PrintingTheCancelledListLeavesItsExportWhole)
{
    // The filter must be set before Read. It leaves only R-3 of the three invoices.
    t->View.FilterInvoiceState = klisCanceled;
    ASSERT_TRUE(t->Read());
    ASSERT_EQ(t->Count(), 1);
    // Kept to compare after printing. If the print replaced the list's statement, for instance by
    // one without the cancelled invoices, the export that follows would work from the wrong one.
    const QString before = t->LastStatement().sql;
    ASSERT_TRUE(t->Print(QString(), true));
    EXPECT_EQ(printedTitle, u"Rechnungen");
    EXPECT_EQ(t->LastStatement().sql, before);
    const QString csv = csvOfList();
    // Looks for the number with its CSV quotes. On failure the notifier's texts are shown too, as
    // an export that was refused leaves the CSV empty.
    EXPECT_TRUE(csv.contains(QStringLiteral("\"R-3\""))) << csv.toStdString()
                                                         << notifier->texts().join(u'\n').toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("\"R-1\"")));
}

TEST_F(InvoiceCommandsTreeUiDb, TheReportOfAClientsListNamesHimAndPrintsALinePerInvoice)
{
    // Limits the list to this client before it is read, which is what should make the report name
    // him.
    t->SetMasterClient_Nr(kTrClient);
    ASSERT_TRUE(t->Read());
    ASSERT_EQ(t->Count(), 2);   // the cancelled one is not listed
    ASSERT_TRUE(t->Print(QString(), true));
    QStringList lines;
    for (const QString &l : pdfText.split(u'\n'))
        if (!l.trimmed().isEmpty())
            lines << l.simplified();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Rechnungen"))) << pdfText.toStdString();
    // Finds the line with the column captions. If there is none, the index equals the number of
    // lines and the ASSERT below stops the test.
    const int header = int(std::find_if(lines.begin(), lines.end(),
                                        [](const QString &l) { return l.contains(QStringLiteral("Rech.Nr.")); })
                           - lines.begin());
    ASSERT_LT(header, lines.size()) << pdfText.toStdString();
    bool named = false;
    // Searches only above the captions, so the name has to come from the report's header and not
    // from the rows below.
    for (int i = 0; i < header; ++i)
        named = named || lines[i].contains(QStringLiteral("Müller & Söhne"));
    EXPECT_TRUE(named) << pdfText.toStdString();
    EXPECT_FALSE(pdfText.contains(QStringLiteral("R-3")));
    // The blank after the number marks its end. It is reliable because the lines were simplified
    // and the subject follows the number.
    for (const char *number : {"R-1 ", "R-2 "})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [number](const QString &l) { return l.contains(QString::fromLatin1(number)); }),
                  1)
            << number << pdfText.toStdString();
}

TEST_F(InvoiceCommandsTreeUiDb, DeletingAndPrintingTheSelectionAskOnce)
{
    ASSERT_TRUE(t->Read());
    ASSERT_EQ(t->Count(), 2);
    selectAll();
    ASSERT_EQ(t->SelectedInvoiceCount(), 2);

    // Earlier messages are dropped, so that a size of 1 proves a single question for both invoices
    // and not one for each.
    notifier->messages.clear();
    notifier->answers = {mrYes};
    QString text;
    EXPECT_TRUE(t->ExecutePopupmenuCommand(pmciPrintInvoice, QString(), text));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie wirklich die 2 Rechnungen drucken?");
    EXPECT_EQ(printedInvoices, (QStringList{treeKey(11), treeKey(12)}));
    EXPECT_EQ(directly, (QList<bool>{true, true}));

    // Selects again, so the delete does not depend on what printing left of the selection.
    selectAll();
    notifier->messages.clear();
    notifier->answers = {mrYes};
    EXPECT_TRUE(t->ExecuteActionDelete(QString()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie die 2 Rechnungen wirklich löschen?");
    EXPECT_EQ(t->Count(), 0);
    const StatementLogSection section("fixture");   // the test's own look at the rows
    // Three invoices less the two deleted leave one. The condition on storniert makes the count
    // right whether deleting removes a row or only marks it.
    auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from invoices where storniert is null"), {}, true);
    EXPECT_EQ(q->Fields(0).AsInteger(), 1);   // the cancelled one, not listed
}

// A click on "PDF-Export" prints the focused invoice as a PDF with the
// discount columns its own print columns show.
TEST_F(InvoiceCommandsTreeUiDb, ThePdfButtonPrintsTheInvoiceWithItsDiscountColumns)
{
    // Print columns are stored as lines of name=true. Only the two discount columns are switched
    // on, which is why the last check expects no down payment price.
    ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("update invoices set printcolumns = ? where invoice_nr = ?"),
                                  {QStringLiteral("memDiscountCol_Visible=true\nmemDiscountPriceCol_Visible=true"),
                                   treeKey(11)}));
    QToolBar bar;
    t->SetToolbar(&bar);
    t->CreateToolbar();
    ASSERT_TRUE(t->Read());
    t->ClearSelection();
    t->SetFocusedNode(t->FindInvoiceNode(treeKey(11)));
    t->SetSelected(t->FindInvoiceNode(treeKey(11)), true);
    // Runs after the row is focused and selected, so that the button's state is checked against
    // this selection.
    t->DisplayStatus();
    bar.show();
    // Lets the toolbar be shown and laid out first. The click goes to the centre of the button's
    // rectangle, which has to be its real size.
    QApplication::processEvents();
    TToolbuttonExtended *pdf = GetToolbuttonByTag(&bar, int(pmciPDFExport));
    ASSERT_NE(pdf, nullptr);
    ASSERT_TRUE(pdf->isVisible() && pdf->isEnabled());
    notifier->answers = {mrNo};   // no time-entry list
    mouseClick(pdf, pdf->rect().center());
    // One click must give one print. The ASSERT also guards the access to the first entry below.
    ASSERT_EQ(printedOptions.size(), 1);
    EXPECT_EQ(printedInvoices, QStringList{treeKey(11)});
    EXPECT_TRUE(printedOptions[0].PDFExport);
    EXPECT_TRUE(printedOptions[0].HasDiscount);
    EXPECT_FALSE(printedOptions[0].HasDownpaymentPrice);
}

} // namespace
} // namespace kl::test
