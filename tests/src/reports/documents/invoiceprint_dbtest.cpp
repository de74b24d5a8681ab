// Printing an invoice on every test server: the template it prints with, the
// texts of a surcharge, every output (PDF file, e-mail to the loopback SMTP
// peer, the DATEV hand-over, preview, direct print, designer), the printed
// mark, filing in the document store, the guards that stop a print, and the
// ZUGFeRD PDF with its e-invoice XML and linked documents, checked with
// pdftotext, pdfdetach, qpdf and pdfinfo.
#include "kl_invoiceprint.h"

#include "../engine/reportpdftools.h"
#include "../printing/emailreport_testkit.h"
#include "documentopen.h"
#include "documentstore.h"
#include "einvoiceexport.h"
#include "kl_toolrun.h"
#include "kl_emailreport.h"
#include "kl_frmemailreport.h"
#include "kl_frmreportdesigner.h"
#include "invoicecommands.h"
#include "kl_invoiceprintrules.h"
#include "kl_modalinput.h"
#include "kl_qstringprint.h"
#include "kl_reportengine.h"
#include "kl_reportfile.h"
#include "kl_reportoutput.h"
#include "projectstate.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportpreview.h"
#include "kl_reporttools.h"
#include "klfuncs_startup.h"
#include "kl_testowncompany.h"
#include "kluserparams.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace kl;
using namespace kl::test;
using kl::report::test::pdfPageText;
using kl::report::test::run;
using kl::report::test::tool;

namespace {

// Key of the one invoice the fixture inserts. The items take testKey(710 + position), so positions
// 1 and 2 get 711 and 712 and stay clear of it.
const QString kInvoice = testKey(700);
// The built-in item units of hours and lump sums.
const QString kHourUnit = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
const QString kLumpSumUnit = QStringLiteral("{FD53F186-D378-43A0-B2EE-F0648A58180B}");

// Midnight local time, wrapped as a variant so a date can be bound directly as a query parameter.
QVariant Day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// The names of the attachments of a recorded mail.
QStringList attachmentNames(const QByteArray &raw)
{
    QStringList names;
    // Matches the quoted form of the header parameter only; the capture stops at the closing
    // quote.
    const QRegularExpression re(QStringLiteral("filename=\"([^\"]+)\""));
    for (auto it = re.globalMatch(QString::fromUtf8(raw)); it.hasNext();)
        names << it.next().captured(1);
    // Keeps the first occurrence of a repeated name, so the order of the attachments in the mail
    // survives. The DATEV tests rely on that when they take names[0] for the PDF and names[1] for
    // the XML.
    names.removeDuplicates();
    return names;
}

// Fixture with one unprinted invoice, 2024.001, of two items, a mail peer and a notifier that
// answers prompts. Tests change the invoice by SQL and the configuration through sys, run print()
// or printPdf(), then judge by the PDF's text, the recorded mails, the notifier's messages and
// marked().
class InvoicePrintDb : public EmailReportDbTest {
protected:
    InvoicePrintDb()
    {
        // Named in the constructor because googletest runs it before SetUp, so the list is
        // complete when the base fixture's SetUp starts.
        needLevelTables({QStringLiteral("invoices"), QStringLiteral("invoiceitems"), QStringLiteral("itemunits"),
                         QStringLiteral("catalogitems"), QStringLiteral("documents"), QStringLiteral("documentlinks"),
                         QStringLiteral("documentprojects"), QStringLiteral("documentfolders")});
    }
    void SetUp() override
    {
        EmailReportDbTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only leaves that function. Without this
        // check the statements below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The print stamps date_printed with this clock, and marked() compares with exactly this
        // moment. A test that moves the clock would make marked() false even after a successful
        // print.
        clock->set(QDateTime(QDate(2024, 3, 14), QTime(10, 0), QTimeZone::systemTimeZone()));
        ASSERT_TRUE(tmp.isValid() && out.isValid());
        // each server's run writes the same names: the temporary folder is the test's own
        savedTmp = qgetenv("TMPDIR");
        // Tests list GetTempDir() after a print and expect nothing left behind, which only means
        // something in a folder that no other process writes to.
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        KLFuncsInitialize();
        report::KLRegisterReportFunctions();
        report::KLCreateReportModule();
        // The hook is read before KLInstallEmailReport() replaces it, so that TearDown can put the
        // former handler back.
        savedEmail = KLEmailReportHook().get();
        KLInstallEmailReport();
        startPeer();
        sys = KLSysConfiguration();
        // the own company as an e-invoice needs it
        KLSetTestOwnCompany(*sys);
        // Known starting values, so that a test switches on just what it is about: filing is off,
        // no QR-IBAN is entered and no template is configured that could take part in choosing the
        // layout.
        sys->invoice_roundmode = klivrmRoundItems;
        sys->invoice_default_vat = 19;
        sys->ModuleActiveDMS = false;
        sys->company_qriban.clear();
        sys->company_datev_email = QStringLiteral("upload@datev.example");
        sys->invoice_template.clear();
        // The folder starts empty, so a template name finds a file only if the test has saved one
        // there.
        sys->ReportPath = out.filePath(QStringLiteral("vorlagen"));
        QDir().mkpath(sys->ReportPath);
        // The folder the file prompt starts in. An answered export overwrites it with the folder
        // of the chosen file, so a test that prints repeatedly has to set it again if it checks
        // the proposal.
        KLWriteUserParam(QStringLiteral("Invoice"), QStringLiteral("PDFExportFolder"), TVariant(out.path()));
        // An update, not an insert: client and contact already exist by now and merely gain what
        // the invoice and its XML need of them, here the number and the routing id of the buyer.
        exec(QStringLiteral("update clients set clientid = 10042, leitwegid = '04011000-12345-03' where client_nr = ?"),
             {kClientC});
        exec(QStringLiteral("update contacts set address1 = 'Rathausplatz 1', zip = '86150', city = 'Augsburg', "
                            "country = 'Deutschland' where contact_nr = ?"),
             {kContactK});
        // The sums match the two items added below: 100 + 50 = 150 net and 19 + 3.5 = 22.5 VAT.
        // date_printed is left out and so stays null, which lets marked() start out false.
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, ordernumber, client_nr, contact_nr, "
                            "project_nr, invoicedate, date_due, total, vat, xrechnungversion, xrechnungtype, "
                            "currency_lcid, istemplate, discountpercentage, invoiceoutputtype) "
                            "values (?, '2024.001', 'B-77', ?, ?, ?, ?, ?, 150, 22.5, 3, 0, 0, 0, 0, 0)"),
             {kInvoice, kClientC, kContactK, kProjectP, Day(2024, 3, 14), Day(2024, 3, 28)});
        // Two VAT rates on one invoice: 19 % of 100 is 19, and 7 % of 50 is 3.5.
        addItem(1, 100, 19, 19, kHourUnit);
        addItem(2, 50, 3.5, 7, kLumpSumUnit);
    }
    // googletest also calls this when SetUp ended early. Hooks go back first, then the report
    // module is freed before the base functions are finalized, the reverse of the order in SetUp.
    void TearDown() override
    {
        KLInvoiceDirectPrinterHook().set({});
        KLEmailReportHook().set(savedEmail);
        report::KLFreeReportModule();
        // SetUp may have stopped before the initialization, and then there is nothing to finalize.
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        qputenv("TMPDIR", savedTmp);
        EmailReportDbTest::TearDown();
    }

    // Adds an item of quantity 1, so price, pricesum and total are the same amount. The caller
    // supplies the VAT amount along with its rate; nothing here computes one from the other. pos
    // also makes the key and must therefore be unique within a test.
    void addItem(int pos, double total, double vat, double rate, const QString &unit)
    {
        exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, orderpos, itemposnumber, itemtext, "
                            "itemtype, quantity, price, pricesum, total, vat, vatpercentage, itemunit_nr) "
                            "values (?, ?, ?, ?, ?, 0, 1, ?, ?, ?, ?, ?, ?)"),
             {testKey(710 + pos), kInvoice, pos, QString::number(pos), QStringLiteral("Leistung %1").arg(pos), total,
              total, total, vat, rate, unit});
    }

    // The print with the options; the other members as a new record has them.
    bool print(const std::function<void(TKLInvoicePrintOptions &)> &set, const QString &key = kInvoice)
    {
        // Preview is switched off before set runs, so a test names only the output it wants and
        // can still turn the preview on itself. Without that, a PDF test could end up waiting in a
        // modal window.
        TKLInvoicePrintOptions o;
        o.preview = false;
        set(o);
        return PrintInvoiceReport(nullptr, key, o);
    }
    // The PDF file the prompt is answered with.
    QString pdfTarget() const { return out.filePath(QStringLiteral("Ausgabe/Rechnung.pdf")); }
    bool printPdf(const std::function<void(TKLInvoicePrintOptions &)> &set = {})
    {
        // The folder is created first, since the export writes into it. The notifier then answers
        // the file prompt with the target, and no dialog has to be operated. A file from an
        // earlier call is not removed here; tests that print repeatedly do that themselves.
        QDir().mkpath(out.filePath(QStringLiteral("Ausgabe")));
        notifier->fileNames = {pdfTarget()};
        // PDFExport is set before the test's own settings, which can therefore override it.
        // Capturing set by reference is enough because print() calls the lambda before it returns.
        // The check matters for printPdf() without an argument: calling an empty std::function
        // throws.
        return print([&set](TKLInvoicePrintOptions &o) {
            o.PDFExport = true;
            if (set)
                set(o);
        });
    }
    // date_printed is the clock's time
    bool marked()
    {
        // Reads the database afresh, so it sees what the print stored. A missing row, a null date
        // and another time all count as not marked.
        auto q = KLDBOpenSQLParams(QStringLiteral("select date_printed from invoices where invoice_nr = :k"),
                                   {{QStringLiteral("k"), kInvoice}}, false);
        return q && !q->IsEmpty() && !q->Fields(0).IsNull()
               && q->Fields(0).AsDateTime().toQDateTime() == QDateTime(QDate(2024, 3, 14), QTime(10, 0));
    }
    // The first column of the first row of a read with one bound value.
    QString value(const QString &sql, const QVariantList &args)
    {
        // The question mark becomes the named parameter :a, and only args[0] is bound to it, so
        // the statement may hold one value and no question mark in a literal. No query or no row
        // gives an empty string, which toInt() turns into 0.
        auto q = KLDBOpenSQLParams(QString(sql).replace(u'?', QStringLiteral(":a")),
                                   {{QStringLiteral("a"), args.value(0)}}, false);
        return q && !q->IsEmpty() ? q->Fields(0).AsString() : QString();
    }
    QString pdfText(const QString &file) { return pdfPageText(file, 1, false); }
    QStringList errorTexts() const
    {
        // Collects errors only, as "caption: text"; questions and hints are passed over. The
        // notifier keeps its messages until they are cleared, so loops that compare this list
        // clear it before each print.
        QStringList texts;
        for (const TNotification &m : notifier->messages)
            if (m.type == TMsgDlgType::mtError)
                texts << m.caption + QStringLiteral(": ") + m.text;
        return texts;
    }
    // A stored document linked to the invoice: its key.
    QString linkDocument(const QString &file, const QString &title, TKLDocumentType type)
    {
        // The link is made by table name and record key, here invoices and kInvoice. With dtLink
        // the document stays a path to the file, with dtDatabase its content is stored. Callers
        // take an empty key for a failure.
        return AddDocumentFromFile(file, title, kClientC, QString(), QString(), QString(), QString(), type,
                                   QStringLiteral("invoices"), kInvoice);
    }

    // Two folders on purpose: tmp stands in for the system's temporary folder and must be empty
    // after a print, while out takes the targets, templates and unpacked files that are meant to
    // stay. Both are deleted together with the fixture, after TearDown.
    QTemporaryDir tmp, out;
    QByteArray savedTmp;
    TKLEmailReport savedEmail;
    TSysConfiguration *sys = nullptr;
};

TEST_F(InvoicePrintDb, ThePdfExportProposesTheFullNumberAndMarksThePrintOnlyWhenWritten)
{
    // Output type 4 changes the caption of the prompt to the ZUGFeRD one. The third case is the
    // cancelled prompt: it must return false, leave the invoice unmarked and keep the remembered
    // folder.
    const struct {
        int outputType;
        bool answered;
        const char *caption;
    } cases[] = {
        {0, true, "PDF-Export"},
        {4, true, "ZUGFeRD-Export"},
        {0, false, "PDF-Export"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption + std::to_string(c.answered));
        // The first case marks the invoice; without the reset the cancelled third case would find
        // that old mark.
        exec(QStringLiteral("update invoices set date_printed = null, invoiceoutputtype = ? where invoice_nr = ?"),
             {c.outputType, kInvoice});
        KLWriteUserParam(QStringLiteral("Invoice"), QStringLiteral("PDFExportFolder"), TVariant(out.path()));
        // A PDF left by the case before would make the existence check pass or fail for the wrong
        // reason.
        QFile::remove(pdfTarget());
        notifier->fileQueries.clear();
        notifier->startPaths.clear();
        QDir().mkpath(out.filePath(QStringLiteral("Ausgabe")));
        // An empty list stands for a prompt the user cancels.
        notifier->fileNames = c.answered ? QStringList{pdfTarget()} : QStringList();
        const bool ok = print([](TKLInvoicePrintOptions &o) { o.PDFExport = true; });
        ASSERT_EQ(notifier->fileQueries.size(), 1);
        EXPECT_EQ(notifier->fileQueries[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(notifier->fileQueries[0].filter, QStringLiteral("PDF-Dateien (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*"));
        // The proposal is "Rechnung_" plus the number plus ".pdf". The dot in 2024.001 must
        // survive and not be taken for the start of a file extension.
        EXPECT_EQ(notifier->startPaths[0], QDir(out.path()).filePath(QStringLiteral("Rechnung_2024.001.pdf")));
        EXPECT_EQ(ok, c.answered);
        EXPECT_EQ(marked(), c.answered);
        // After an answer the folder of the chosen file is remembered for the next export, here
        // out/Ausgabe. After a cancel it is still the folder set above.
        EXPECT_EQ(KLReadUserParam(QStringLiteral("Invoice"), QStringLiteral("PDFExportFolder"), TVariant(QString())).toString(),
                  c.answered ? out.filePath(QStringLiteral("Ausgabe")) : out.path());
        EXPECT_EQ(QFileInfo::exists(pdfTarget()), c.answered);
        if (c.answered) {
            const QString text = pdfText(pdfTarget());
            EXPECT_TRUE(text.contains(QStringLiteral("Rechnung"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("2024.001"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Gesamtbetrag"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Rathausplatz 1"))) << "the contact's address";
        }
    }
}

TEST_F(InvoicePrintDb, TheEmailCarriesThePdfToTheContact)
{
    int dialogs = 0;
    // Registered before the print, because the modal dialog blocks print() until someone closes
    // it. The counter shows afterwards that exactly one dialog came up.
    whenModal([&dialogs](QWidget *dialog) {
        auto *form = qobject_cast<TFrmEmailReport *>(dialog);
        ASSERT_NE(form, nullptr);
        ++dialogs;
        form->btnOk->click();
    });
    ASSERT_TRUE(print([](TKLInvoicePrintOptions &o) { o.SendByEmail = true; }));
    EXPECT_EQ(dialogs, 1);
    const QList<RecordedMail> mails = peer.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("k@x.de")});
    EXPECT_EQ(header(mails[0].raw, "Subject"), QStringLiteral("Rechnung 2024.001"));
    // Checks the decoded content as well as the name: a PDF file starts with these four
    // characters.
    EXPECT_TRUE(RecordedAttachment(mails[0].raw, QStringLiteral("Rechnung_2024.001.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(marked());
    EXPECT_FALSE(QFileInfo::exists(GetTempDir() + QStringLiteral("Rechnung_2024.001.pdf"))) << "the temporary PDF goes";
}

TEST_F(InvoicePrintDb, ACancelledMailSendsNothingFilesNothingAndMarksNothing)
{
    // Filing is active and asked for here, so the missing question further down shows that the
    // cancelled mail ended the run and not that filing was off.
    sys->ModuleActiveDMS = true;
    whenModal([](QWidget *dialog) {
        auto *form = qobject_cast<TFrmEmailReport *>(dialog);
        ASSERT_NE(form, nullptr);
        form->btnCancel->click();
    });
    EXPECT_FALSE(print([](TKLInvoicePrintOptions &o) {
        o.SendByEmail = true;
        o.SaveToDMS = true;
    }));
    EXPECT_TRUE(peer.mails().isEmpty());
    EXPECT_FALSE(marked());
    EXPECT_TRUE(notifier->texts().filter(QStringLiteral("Dokumentenverwaltung")).isEmpty()) << "no filing offered";
    EXPECT_EQ(value(QStringLiteral("select count(*) from documents where title = ?"), {QStringLiteral("Rechnung 2024.001")})
                  .toInt(),
              0);
}

TEST_F(InvoicePrintDb, WithoutAnInvoiceTheSampleRecipientAndNoNumber)
{
    QDir().mkpath(out.filePath(QStringLiteral("Ausgabe")));
    notifier->fileNames = {pdfTarget()};
    // An empty key asks for the layout without a record. print() is called directly, since
    // printPdf() would pass the fixture's invoice.
    ASSERT_TRUE(print([](TKLInvoicePrintOptions &o) { o.PDFExport = true; }, QString()));
    ASSERT_EQ(notifier->startPaths.size(), 1);
    // With no number to append, the proposal ends right after the underscore.
    EXPECT_EQ(QFileInfo(notifier->startPaths[0]).fileName(), QStringLiteral("Rechnung_.pdf"));
    const QString text = pdfText(pdfTarget());
    EXPECT_TRUE(text.contains(QStringLiteral("Musterfirma GmbH"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("2024.001")));
    // The fixture's invoice exists in the database all the same, and a print without a key must
    // leave it alone.
    EXPECT_FALSE(marked());
}

TEST_F(InvoicePrintDb, DatevGetsPdfAndXmlWithoutADialogOrThePdfAlone)
{
    const struct {
        int version;   // 0 is refused by the e-invoice export: no XML
        int attachments;
    } cases[] = {{2, 2}, {0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        // The peer keeps the mails of both cases, so the count before the print is needed to tell
        // that precisely one was added.
        const qsizetype before = peer.mails().size();
        exec(QStringLiteral("update invoices set xrechnungversion = ? where invoice_nr = ?"), {c.version, kInvoice});
        failWhenModal("the DATEV hand-over");
        // The print succeeds in both cases: with version 0 the hand-over goes out with the PDF
        // alone instead of failing.
        ASSERT_TRUE(print([](TKLInvoicePrintOptions &o) { o.SendToDATEV = true; }));
        // Lets the watch set by failWhenModal() run before the test moves on.
        QCoreApplication::processEvents();
        const QList<RecordedMail> all = peer.mails();
        ASSERT_EQ(all.size(), before + 1);
        const QList<RecordedMail> mails{all.last()};
        EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("upload@datev.example")});
        // The subject is the file name without its extension, with an underscore, unlike the mail
        // to the contact, whose subject has a space.
        EXPECT_EQ(header(mails[0].raw, "Subject"), QStringLiteral("Rechnung_2024.001"));
        const QStringList names = attachmentNames(mails[0].raw);
        ASSERT_EQ(names.size(), c.attachments) << names.join(u',').toStdString();
        EXPECT_EQ(names[0], QStringLiteral("Rechnung_2024.001.pdf"));
        if (c.attachments == 2)
            EXPECT_TRUE(names[1].endsWith(QStringLiteral(".xml")) && !RecordedAttachment(mails[0].raw, names[1]).isEmpty());
        // Both the PDF and the XML were written as temporary files for the mail and have to be
        // gone once it is sent.
        EXPECT_TRUE(QDir(GetTempDir()).entryList(QDir::Files).filter(QStringLiteral("Rechnung")).isEmpty());
    }
}

TEST_F(InvoicePrintDb, PreviewAndDirectPrintMarkTheInvoicePrintedTheDesignerNever)
{
    const QString printed = out.filePath(QStringLiteral("gedruckt.pdf"));
    // Turns the printer into a PDF writer, so the direct print needs no device and its page can be
    // read afterwards. The path is captured by value because the hook stays installed until
    // TearDown, when the local variable is gone.
    KLInvoiceDirectPrinterHook().set([printed](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
    });
    const struct {
        const char *name;
        std::function<void(TKLInvoicePrintOptions &)> set;
        const char *window;   // the modal window closed; null: none shows
        bool marked;
    } cases[] = {
        {"preview", [](TKLInvoicePrintOptions &o) { o.preview = true; }, "TfrmReportPreview", true},
        {"direct", [](TKLInvoicePrintOptions &o) { o.DirectPrint = true; }, nullptr, true},
        {"designer", [](TKLInvoicePrintOptions &o) { o.Edit = true; }, "TfrmReportDesigner", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("update invoices set date_printed = null where invoice_nr = ?"), {kInvoice});
        QString shown;
        if (c.window)
            whenModal([&shown](QWidget *dialog) {
                // The class name may carry its namespaces. Taking the section after the last "::"
                // leaves, for example, TfrmReportPreview from kl::report::TfrmReportPreview.
                shown = QString::fromLatin1(dialog->metaObject()->className()).section(QStringLiteral("::"), -1);
                // The window is dismissed without any further action. For the preview that is
                // still enough to mark the invoice, while closing the designer leaves it unmarked.
                qobject_cast<QDialog *>(dialog)->reject();
            });
        // The return value is true for the designer as well, so it says that the call went through
        // and not that something was printed.
        EXPECT_TRUE(print(c.set));
        EXPECT_EQ(shown, QString::fromLatin1(c.window ? c.window : ""));
        EXPECT_EQ(marked(), c.marked);
    }
    EXPECT_TRUE(pdfText(printed).contains(QStringLiteral("Gesamtbetrag"))) << "the direct print reached the printer";
}

TEST_F(InvoicePrintDb, TheTemplateOfTheCallTheInvoiceOrTheBuiltInLayout)
{
    // a template of its own in the template folder
    {
        report::TKLReport own;
        // Declares the variable the memo refers to in square brackets. It is empty in the saved
        // file; the print supplies the value, which is why the contact's street is expected in the
        // PDF.
        own.SetVariable(QStringLiteral("ContactAddress"), QString());
        report::TKLBand *band =
            own.addPage(QStringLiteral("Page1"))->addBand(report::TKLBandType::ReportTitle, QStringLiteral("Titel"));
        band->height = 60;
        auto *memo = band->add<report::TKLMemo>();
        memo->name = QStringLiteral("memEigene");
        memo->text = QStringLiteral("Eigene Vorlage [ContactAddress]");
        memo->width = 600;
        memo->height = 40;
        own.pages().front()->tag = 10;
        QString error;
        ASSERT_TRUE(report::KLReportSaveToFile(own, QDir(sys->ReportPath).filePath(QStringLiteral("Eigene.klr")), &error))
            << error.toStdString();
    }
    // The order of precedence: a name given by the caller wins, then the invoice's own, then the
    // built-in layout. The caller can ask for the built-in one with "Einfach" or "SIMPLE" even if
    // the invoice names a template. A name without a file is an error when it comes from the
    // caller, but falls back to the built-in layout when it comes from the invoice.
    const struct {
        const char *caller;      // the caller's template name
        const char *own;         // the invoice's templatename
        const char *shows;       // in the PDF; null: nothing written
    } cases[] = {
        {"Eigene", "", "Eigene Vorlage"},
        {"", "Eigene", "Eigene Vorlage"},
        {"", "Fehlt", "Gesamtbetrag"},
        {"Einfach", "Eigene", "Gesamtbetrag"},
        {"SIMPLE", "Eigene", "Gesamtbetrag"},
        {"Fehlt", "Eigene", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.caller) + "/" + c.own);
        exec(QStringLiteral("update invoices set date_printed = null, templatename = ? where invoice_nr = ?"),
             {QString::fromUtf8(c.own), kInvoice});
        QFile::remove(pdfTarget());
        // errorTexts() is compared as a whole below, so messages of earlier cases must not be in
        // it.
        notifier->messages.clear();
        const bool ok = printPdf([&c](TKLInvoicePrintOptions &o) { o.templatename = QString::fromUtf8(c.caller); });
        EXPECT_EQ(ok, c.shows != nullptr);
        EXPECT_EQ(marked(), c.shows != nullptr);
        if (!c.shows) {
            // The message gives the full path that was tried, with the extension .klr added to the
            // bare name.
            EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Reportdruck: Report nicht gefunden.\r\n\r\n")
                                                + QDir(sys->ReportPath).filePath(QStringLiteral("Fehlt.klr"))});
            EXPECT_FALSE(QFileInfo::exists(pdfTarget()));
            // No PDF was written, so there is no text to read.
            continue;
        }
        const QString text = pdfText(pdfTarget());
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shows))) << text.toStdString();
        if (QByteArray(c.shows) == "Eigene Vorlage")
            EXPECT_TRUE(text.contains(QStringLiteral("Rathausplatz 1")));
    }
}

TEST_F(InvoicePrintDb, ANegativeDiscountPrintsAsSurcharge)
{
    // The sign alone decides the wording, and neither wording may leak into the other case.
    const struct {
        double discount;
        const char *shows, *hides;
    } cases[] = {
        {-5, "Nettobetrag mit Zuschlag", "Rabatt"},
        {5, "Nettobetrag rabattiert", "Zuschlag"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.discount);
        exec(QStringLiteral("update invoices set discountpercentage = ?, totalbeforediscount = 150 where invoice_nr = ?"),
             {c.discount, kInvoice});
        // Both cases print to the same target; removing it makes sure the text read below comes
        // from this print.
        QFile::remove(pdfTarget());
        ASSERT_TRUE(printPdf());
        const QString text = pdfText(pdfTarget());
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shows))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.hides))) << text.toStdString();
        // The minus sign turns into the word, so -5 is printed as "Zuschlag 5%".
        if (c.discount < 0)
            EXPECT_TRUE(text.contains(QStringLiteral("Zuschlag 5%"))) << text.toStdString();
    }
}

// A zero-rated invoice states why: reverse charge to a buyer of another
// member state, an export to a buyer outside the EU; one of francs states
// every amount in the same German form with its currency.
TEST_F(InvoicePrintDb, AZeroRatedInvoicePrintsItsVatNoteAndOneNumberFormat)
{
    sys->ModuleActiveClients = true;
    // Items and invoice are both set to zero VAT so that the sums still agree with each other.
    exec(QStringLiteral("update invoiceitems set vat = 0, vatpercentage = 0 where invoice_nr = ?"), {kInvoice});
    exec(QStringLiteral("update invoices set vat = 0 where invoice_nr = ?"), {kInvoice});
    // The buyer decides the note: Austria with a VAT id gives reverse charge, Switzerland gives
    // the export note, and a German buyer gets none even though the VAT is zero. The locale id
    // decides the currency: 1031 prints €, 2055 prints CHF.
    const struct {
        const char *name;
        const char *vatid, *country;
        int lcid;
        const char *note;   // empty: none
        const char *currency;
    } cases[] = {
        {"reverse charge", "ATU12345678", "Österreich", 1031, "§13b UStG der Leistungsempfänger", "€"},
        {"export in francs", "CHE123456789", "Schweiz", 2055, "Steuerfreie Ausfuhrlieferung", "CHF"},
        {"German buyer", "", "Deutschland", 1031, "", "€"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("update contacts set vatid = ?, country = ? where contact_nr = ?"),
             {QString::fromUtf8(c.vatid), QString::fromUtf8(c.country), kContactK});
        exec(QStringLiteral("update invoices set currency_lcid = ?, date_printed = null where invoice_nr = ?"),
             {c.lcid, kInvoice});
        QFile::remove(pdfTarget());
        ASSERT_TRUE(printPdf()) << errorTexts().join(u'\n').toStdString();
        const QString text = pdfText(pdfTarget());
        // Tests the first character, so an empty string means that no note is expected.
        if (*c.note)
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.note))) << text.toStdString();
        else
            EXPECT_FALSE(text.contains(QStringLiteral("Umsatzsteuer")) || text.contains(QStringLiteral("Ausfuhr")))
                << text.toStdString();
        // The amount keeps the decimal comma for francs too: "150,00 CHF", not "150.00 CHF".
        EXPECT_TRUE(text.contains(QStringLiteral("150,00 ") + QString::fromUtf8(c.currency))) << text.toStdString();
        // Finds an amount written with a decimal point, such as 150.00, and passes over other
        // dots. In 14.03.2024 the match 14.03 is followed by a dot and 03.20 is preceded by one;
        // in 2024.001 and 1.234,50 a third digit follows the two after the dot.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(?<![\\d.])\\d+\\.\\d{2}(?![\\d.,])"))))
            << text.toStdString();
    }
}

TEST_F(InvoicePrintDb, ASwissInvoiceWithoutQRIBANStopsButItsTemplateOpens)
{
    // Output type 1 is the Swiss bill. SetUp has cleared the QR-IBAN, and that is all it takes to
    // stop the print.
    exec(QStringLiteral("update invoices set invoiceoutputtype = 1 where invoice_nr = ?"), {kInvoice});
    failWhenModal("the stopped print");
    // The preview is requested to show that the check comes before any window opens.
    EXPECT_FALSE(print([](TKLInvoicePrintOptions &o) { o.preview = true; }));
    QCoreApplication::processEvents();   // the watch runs without a window: none was shown
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Fehlende Eingabe in der Konfiguration: Sie müssen eine QR-IBAN "
                                                       "für Ihre Firma in der Konfiguration auf dem Reiter "
                                                       "System->Rechnung eingeben.")});
    EXPECT_FALSE(marked());
    bool designer = false;
    whenModal([&designer](QWidget *dialog) {
        designer = qobject_cast<report::TfrmReportDesigner *>(dialog) != nullptr;
        qobject_cast<QDialog *>(dialog)->reject();
    });
    // Editing the template is exempt from the check, so the layout can be worked on before the
    // configuration is complete.
    EXPECT_TRUE(print([](TKLInvoicePrintOptions &o) { o.Edit = true; }));
    EXPECT_TRUE(designer);
    EXPECT_FALSE(marked());
}

// A client's country that is no country code stops the Swiss bill's print
// with a message naming the party and the field; nothing is printed or marked.
TEST_F(InvoicePrintDb, ASwissInvoiceToACountryWithoutCodeStopsWithTheMessage)
{
    TSysConfiguration *sys = KLSysConfiguration();
    // With both account numbers filled in, the missing-entry check passes and the country is the
    // only thing left to object to.
    sys->company_qriban = QStringLiteral("CH39 3080 8001 2345 6789 1");
    sys->company_iban = QStringLiteral("CH93 0076 2011 6238 5295 7");
    sys->invoice_qrinvoice_type = klQRRT_NON;
    exec(QStringLiteral("update invoices set invoiceoutputtype = 1 where invoice_nr = ?"), {kInvoice});
    // Three letters are refused: the address in a Swiss QR bill takes the two-letter country code,
    // which would be AT here.
    exec(QStringLiteral("update contacts set country = 'AUT' where contact_nr = ?"), {kContactK});
    failWhenModal("the stopped print");
    EXPECT_FALSE(print([](TKLInvoicePrintOptions &o) { o.preview = true; }));
    QCoreApplication::processEvents();
    const QStringList errors = errorTexts();
    ASSERT_EQ(errors.size(), 1) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("Das Land des Zahlungspflichtigen \"AUT\" ist kein "
                                                       "Ländercode nach ISO 3166-1")))
        << errors.front().toStdString();
    // The message also names the field in brackets, next to the readable name of the party.
    EXPECT_TRUE(errors.front().contains(QStringLiteral("(ZahlungspflichtigerLand)")));
    EXPECT_FALSE(marked());
}

TEST_F(InvoicePrintDb, FilingAfterYesStoresThePdfInTheInvoiceFolder)
{
    sys->ModuleActiveDMS = true;
    // The target folder must exist under the fixed key that the filing uses. The constant is a
    // UTF-16 string, hence the conversion before it is bound.
    exec(QStringLiteral("insert into documentfolders (documentfolder_nr, foldername) values (?, 'Rechnungen')"),
         {QString::fromUtf16(KLInvoiceDocumentFolder)});
    // The order matters, because the documents are counted in total: No has to leave 0, then Yes
    // makes it 1. The other way round, the count after No would be 1 as well.
    const struct {
        int answer;
        int documents;
    } cases[] = {{mrNo, 0}, {mrYes, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        notifier->messages.clear();
        notifier->answers = {c.answer};
        // Declining the filing does not make the print fail; the PDF is written either way.
        EXPECT_TRUE(printPdf([](TKLInvoicePrintOptions &o) { o.SaveToDMS = true; }));
        ASSERT_FALSE(notifier->messages.isEmpty());
        EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die Rechnung als PDF-Dokument\r\n\r\n"
                                                             "\"Rechnung 2024.001\"\r\n\r\nin der "
                                                             "Dokumentenverwaltung ablegen?"));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Rechnung in Dokumentenverwaltung"));
        EXPECT_EQ(value(QStringLiteral("select count(*) from documents where title = ?"),
                        {QStringLiteral("Rechnung 2024.001")})
                      .toInt(),
                  c.documents);
    }
    // Keys are compared in upper case, since servers may return the letters of a GUID in either
    // case.
    EXPECT_EQ(value(QStringLiteral("select documentfolder_nr from documents where title = ?"),
                    {QStringLiteral("Rechnung 2024.001")})
                  .toUpper(),
              QString::fromUtf16(KLInvoiceDocumentFolder));
    // The document is also assigned to the invoice's client, through a row of its own in
    // documentprojects.
    EXPECT_EQ(value(QStringLiteral("select p.client_nr from documentprojects p join documents d on d.document_nr = "
                                   "p.document_nr where d.title = ?"),
                    {QStringLiteral("Rechnung 2024.001")})
                  .toUpper(),
              kClientC.toUpper());
}

// The same invoice as a ZUGFeRD one with three linked documents, two of which belong in the PDF.
// It uses the base fixture's helpers and prints to the same target.
class InvoiceZugferdDb : public InvoicePrintDb {
protected:
    void SetUp() override
    {
        InvoicePrintDb::SetUp();
        // The base SetUp has the same check, but returning there does not stop this function, so
        // it is repeated before the invoice is changed.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("update invoices set invoiceoutputtype = 4 where invoice_nr = ?"), {kInvoice});
        // a linked PDF, a PNG stored in the database and a cancelled link
        pdfLink = out.filePath(QStringLiteral("Anlage.pdf"));
        {
            // Renders a one-line report into a real PDF, so the linked file is one that can be
            // embedded and listed like a user's own.
            report::TKLReport small;
            report::TKLBand *b =
                small.addPage(QStringLiteral("Page1"))->addBand(report::TKLBandType::ReportTitle, QStringLiteral("T"));
            b->height = 40;
            auto *m = b->add<report::TKLMemo>();
            m->name = QStringLiteral("m");
            m->text = QStringLiteral("Anlage");
            m->width = 200;
            m->height = 20;
            report::TKLReportEngine e(small);
            QString error;
            ASSERT_TRUE(e.Prepare(&error)) << error.toStdString();
            report::TKLPdfExport pdf;
            pdf.fileName = pdfLink;
            ASSERT_TRUE(report::KLReportExportPdf(e.Prepared(), pdf, &error)) << error.toStdString();
        }
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString png = out.filePath(QStringLiteral("foto.png"));
        ASSERT_TRUE(image.save(png, "PNG"));
        // Read back from disk, as the test compares the embedded file with these bytes and not
        // with the image's pixels.
        pngBytes = readFile(png);
        cancelled = out.filePath(QStringLiteral("alt.txt"));
        writeFile(cancelled, "alt");
        ASSERT_FALSE(linkDocument(pdfLink, QStringLiteral("Anlage.pdf"), dtLink).isEmpty());
        // The title differs from the file name foto.png in its capital letter. The PDF is expected
        // to list "Foto.png", so the embedded name is taken from the title.
        ASSERT_FALSE(linkDocument(png, QStringLiteral("Foto.png"), dtDatabase).isEmpty());
        QFile::remove(png);   // only the stored content is left
        const QString old = linkDocument(cancelled, QStringLiteral("Alt.txt"), dtLink);
        ASSERT_FALSE(old.isEmpty());
        // Only the link is cancelled; the document and its file still exist. Its absence from the
        // PDF can therefore come from nothing but this date.
        exec(QStringLiteral("update documentlinks set storniert = ? where document_nr = ?"),
             {Day(2024, 3, 1), old});
    }
    // The ZUGFeRD print into the PDF file.
    bool printZugferd() { return printPdf([](TKLInvoicePrintOptions &o) { o.IsZugferd = true; }); }
    // Unpacks every attachment of the printed PDF and returns the path for one name, whether or
    // not that file came out. The folder is emptied first, so a file of an earlier case cannot
    // stand in for one that is missing now.
    QString extract(const QString &name)
    {
        const QString dir = out.filePath(QStringLiteral("entpackt"));
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        run(tool("pdfdetach"), {QStringLiteral("-saveall"), QStringLiteral("-o"), dir, pdfTarget()});
        return QDir(dir).filePath(name);
    }

    QString pdfLink, cancelled;
    QByteArray pngBytes;
};

TEST_F(InvoiceZugferdDb, TheXmlAndTheLinkedDocumentsAreEmbeddedAsPdfA3)
{
    // The invoice's version selects the XML format, and with it the name of the embedded file and
    // the level stated in the metadata.
    const struct {
        int version;
        const char *xmlName, *level;
    } cases[] = {
        {3, "factur-x.xml", "EXTENDED"},    // the CII writer's guideline
        {2, "xrechnung.xml", "XRECHNUNG"},  // another root element
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.xmlName);
        exec(QStringLiteral("update invoices set xrechnungversion = ?, date_printed = null where invoice_nr = ?"),
             {c.version, kInvoice});
        QFile::remove(pdfTarget());
        ASSERT_TRUE(printZugferd()) << errorTexts().join(u'\n').toStdString();
        EXPECT_TRUE(marked());
        const QString list = run(tool("pdfdetach"), {QStringLiteral("-list"), pdfTarget()});
        // Three are the XML, Anlage.pdf and Foto.png; the cancelled Alt.txt would make it four.
        EXPECT_TRUE(list.startsWith(QStringLiteral("3 embedded files"))) << list.toStdString();
        for (const char *name : {c.xmlName, "Anlage.pdf", "Foto.png"})
            EXPECT_TRUE(list.contains(QString::fromUtf8(name))) << name << list.toStdString();
        EXPECT_FALSE(list.contains(QStringLiteral("Alt.txt")));
        // the XML is the export's, byte for byte
        QString xml;
        // Runs the plain export for the same invoice and gets the path of its file in xml, as the
        // reference for the embedded one.
        ExportInvoiceXRechnung(nullptr, kInvoice, QString(), xml, false, false);
        EXPECT_EQ(readFile(extract(QString::fromUtf8(c.xmlName))), readFile(xml));
        // This file comes from the test's own export; left in place it could upset the check for
        // an empty temporary folder at the end.
        QFile::remove(xml);
        EXPECT_EQ(readFile(extract(QStringLiteral("Foto.png"))), pngBytes);
        // qpdf ends with 0 only if it found neither errors nor warnings, so a merely repairable
        // file fails here too.
        const kl::test::ToolRun check = runTool(tool("qpdf"), {QStringLiteral("--check"), pdfTarget()});
        EXPECT_EQ(check.code, 0) << check.out.toStdString() << check.err.toStdString();
        const QString json = run(tool("qpdf"), {QStringLiteral("--json"), pdfTarget()});
        // One entry for each of the three embedded files, so the linked documents carry the same
        // relationship as the XML.
        EXPECT_EQ(json.count(QStringLiteral("\"/AFRelationship\": \"/Alternative\"")), 3);
        EXPECT_TRUE(json.contains(QStringLiteral("\"/Subtype\": \"/image/png\""), Qt::CaseInsensitive))
            << "the PNG's own MIME type";
        EXPECT_EQ(json.count(QStringLiteral("\"/application/pdf\""), Qt::CaseInsensitive), 1)
            << "only the linked PDF is declared a PDF";
        // The metadata has to declare PDF/A-3, the part of the standard that permits embedded
        // files of any format, and repeat the level of the XML.
        const QString meta = run(tool("pdfinfo"), {QStringLiteral("-meta"), pdfTarget()});
        EXPECT_TRUE(meta.contains(QStringLiteral("<pdfaid:part>3</pdfaid:part>"))) << meta.toStdString();
        EXPECT_TRUE(meta.contains(QStringLiteral("<pdfaid:conformance>B</pdfaid:conformance>")));
        EXPECT_TRUE(meta.contains(QStringLiteral("<fx:ConformanceLevel>%1</fx:ConformanceLevel>").arg(c.level)))
            << meta.toStdString();
        const QString text = pdfText(pdfTarget());
        EXPECT_TRUE(text.contains(QStringLiteral("Rechnung")) && text.contains(QStringLiteral("2024.001"))
                    && text.contains(QStringLiteral("Gesamtbetrag")));
    }
    EXPECT_TRUE(QDir(GetTempDir()).entryList(QDir::Files).isEmpty()) << "the temporary files go";
}

TEST_F(InvoiceZugferdDb, TheDatevHandOverAndTheFiledPdfBothCarryTheEInvoice)
{
    sys->ModuleActiveDMS = true;
    exec(QStringLiteral("insert into documentfolders (documentfolder_nr, foldername) values (?, 'Rechnungen')"),
         {QString::fromUtf16(KLInvoiceDocumentFolder)});
    // the e-invoice export's own filing offer is declined, the print's accepted
    notifier->onNotify = [this](const TNotification &m) {
        // Runs for each message and picks the answer by its text. The print's question contains
        // "als PDF-Dokument" and gets Yes, anything else No, so the order in which the questions
        // come does not matter.
        notifier->answers = {m.text.contains(QStringLiteral("als PDF-Dokument")) ? mrYes : mrNo};
    };
    const qsizetype before = peer.mails().size();
    // Three settings in one call: the PDF with its attachments has to be finished before it is
    // both mailed and filed, because both copies are checked for them below.
    ASSERT_TRUE(print([](TKLInvoicePrintOptions &o) {
        o.SendToDATEV = true;
        o.IsZugferd = true;
        o.SaveToDMS = true;
    })) << errorTexts().join(u'\n').toStdString();
    // The answering callback is for this one print only and is taken out as soon as it is over.
    notifier->onNotify = {};
    const QList<RecordedMail> mails = peer.mails();
    ASSERT_EQ(mails.size(), before + 1);
    const QStringList names = attachmentNames(mails.last().raw);
    // The PDF and the separate XML. The linked documents travel inside the PDF and not as
    // attachments of their own.
    ASSERT_EQ(names.size(), 2) << names.join(u',').toStdString();
    const QString sent = out.filePath(QStringLiteral("gesendet.pdf"));
    // pdfdetach reads files, so the attachment is written out before it can be examined.
    writeFile(sent, RecordedAttachment(mails.last().raw, names[0]));
    EXPECT_TRUE(run(tool("pdfdetach"), {QStringLiteral("-list"), sent}).startsWith(QStringLiteral("3 embedded files")));
    // the filed copy is a ZUGFeRD PDF too
    const QString documentNr = value(QStringLiteral("select document_nr from documents where title = ?"),
                                     {QStringLiteral("Rechnung 2024.001")});
    ASSERT_FALSE(documentNr.isEmpty());
    // Returns the path of the written file, or an empty string if the document could not be saved.
    const QString filed = SaveDocumentToFile(documentNr, out.filePath(QStringLiteral("abgelegt.pdf")), false, nullptr);
    ASSERT_FALSE(filed.isEmpty());
    EXPECT_TRUE(run(tool("pdfdetach"), {QStringLiteral("-list"), filed}).contains(QStringLiteral("factur-x.xml")));
    EXPECT_TRUE(marked());
}

TEST_F(InvoiceZugferdDb, AMissingLinkOrNoXmlOutputsNothing)
{
    // Each case damages the invoice in its own way before the print. Both must end with no prompt,
    // no file, no mark and no temporary leftovers.
    const struct {
        const char *name;
        std::function<void()> spoil;
        bool error;   // a message of ours naming the document
    } cases[] = {
        {"missing link", [this] { QFile::remove(pdfLink); }, true},
        {"no XML", [this] { exec(QStringLiteral("update invoices set xrechnungversion = 0 where invoice_nr = ?"), {kInvoice}); },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        notifier->messages.clear();
        notifier->fileQueries.clear();
        EXPECT_FALSE(printZugferd());
        // The attachments are gathered before the user is asked for a file name, so a failure
        // there must not lead to a prompt.
        EXPECT_TRUE(notifier->fileQueries.isEmpty()) << "no output was started";
        EXPECT_FALSE(QFileInfo::exists(pdfTarget()));
        EXPECT_FALSE(marked());
        if (c.error) {
            ASSERT_EQ(errorTexts().size(), 1);
            // The message gives the document's title and the path that was not found, so the user
            // can tell which link to repair.
            EXPECT_TRUE(errorTexts()[0].contains(QStringLiteral("Anlage.pdf")));
            EXPECT_TRUE(errorTexts()[0].contains(pdfLink)) << errorTexts()[0].toStdString();
        }
        EXPECT_TRUE(QDir(GetTempDir()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(InvoicePrintDb, TheListAndTheDialogReachThePrintThroughTheirHook)
{
    // The installed handler is put back right after the call and before the expectations, so other
    // tests find the hook as it was.
    const TKLPrintOrExportInvoice saved = KLPrintOrExportInvoiceHook().get();
    KLInstallInvoicePrint();
    QDir().mkpath(out.filePath(QStringLiteral("Ausgabe")));
    notifier->fileNames = {pdfTarget()};
    // A setting in the form name=value that hides the column of the item date. Its heading
    // "Ausgeführt" must then be missing from the PDF.
    QStringList columns{QStringLiteral("memItemDateCol_Visible=false")};
    TKLInvoicePrintOptions o;
    o.preview = false;
    o.PDFExport = true;
    // The options hold only a pointer, so the list has to outlive the call.
    o.slParameters = &columns;
    // the step both the invoice list and the invoice dialog end in
    const bool ok = KLInvoiceReportOut(nullptr, kInvoice, o);
    KLPrintOrExportInvoiceHook().set(saved);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(marked());
    const QString text = pdfText(pdfTarget());
    EXPECT_TRUE(text.contains(QStringLiteral("Gesamtbetrag"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Ausgeführt"))) << "the column switched off by the caller is gone";
    // Settings the print adds for itself must not end up in the caller's list, which could be used
    // again for the next invoice.
    EXPECT_EQ(columns.size(), 1) << "the list stays the caller's";
}

TEST_F(InvoicePrintDb, AKeyThatIsNoGuidReadsNothing)
{
    // An answer is ready for the prompt, so nothing but the rejected key can be the reason that no
    // file is asked for.
    notifier->fileNames = {pdfTarget()};
    EXPECT_FALSE(print([](TKLInvoicePrintOptions &o) { o.PDFExport = true; }, QStringLiteral("' or 1=1 --")));
    EXPECT_TRUE(notifier->fileQueries.isEmpty());
    EXPECT_FALSE(marked());
}

} // namespace
