/*
 * Builds a small template file and the database rows a quote needs, then runs the print functions
 * with the dialogs answered by the test. SetUp prepares the environment, the settings and the data
 * in that order, and TearDown undoes the global parts in reverse. The print helpers put their
 * answers in place before calling the print, since the dialogs run inside that call, and leave the
 * resulting PDF at one fixed path where pdfText reads it. The path proposed to the user is kept in
 * a member for the test to compare.
 */
#pragma once
// The fixture of the quote, order-confirmation and reminder prints on every
// test server: a quote A-100 of one billing-period item for Max Muster of
// Muster GmbH (Rathausplatz 1, Augsburg), the template folder with "Vorlage"
// as the quote's template and the PDF folder remembered per section, the
// loopback SMTP peer, and helpers that print to a PDF file and read it back.
#include "kl_quoteprint.h"
#include "kl_reminderprint.h"

#include "../engine/reportpdftools.h"
#include "../printing/emailreport_testkit.h"
#include "configuration.h"
#include "enumcaptions.h"
#include "kl_emailreport.h"
#include "kl_frmemailreport.h"
#include "kl_frmprint.h"
#include "kl_modalinput.h"
#include "kl_printrules.h"
#include "kl_quoteprintrules.h"
#include "kl_reportfile.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reporttools.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "invoicereminderedit.h"
#include "projectstate.h"
#include "quotecommands.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace kl;
using namespace kl::test;
using kl::report::test::pdfPageText;

namespace quoteprinttest {

const QString kQuote = testKey(800);
const QString kInvoice = testKey(820);
const QString kReminder = testKey(830);
// SetUp inserts no unit with this key and only reads its shortcut, so the row has to be in
// itemunits already.
const QString kHourUnit = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
const QString kCategory = testKey(805);
const QString kBillingItem = QStringLiteral("{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}");
const QString kEmptyGuid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

// Midnight of the day as a bindable value, so dates go into the SQL as parameters and not as text
// in some server's format.
inline QVariant Day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// A one-page template of a title band with the texts (name, text) and the
// quote's items with their quantity and price cells.
inline void saveTemplate(const QString &file, const QList<QPair<QString, QString>> &texts, const QString &itemsSql = {},
                  bool declareHideQuantity = false)
{
    // Must return void for the ASSERT_TRUE at its end, which on failure leaves only this function.
    report::TKLReport r;
    for (const char *v : {"Quote_nr", "ContactAddress"})
        r.SetVariable(QLatin1String(v), QString());
    r.SetVariable(QStringLiteral("currency_lcid"), QStringLiteral("0"), report::TKLVariableKind::Expression);
    // Declared only on request, so a test can print both with a template that knows this variable
    // and with one that does not.
    if (declareHideQuantity)
        r.SetVariable(QStringLiteral("hidequantity"), QStringLiteral("false"), report::TKLVariableKind::Expression);
    report::TKLPage *page = r.addPage(QStringLiteral("Page1"));
    report::TKLBand *band = page->addBand(report::TKLBandType::ReportTitle, QStringLiteral("Titel"));
    // One row of 30 for each text and one to spare: two texts give a height of 90, with memos at 0
    // and 30 that are 24 high.
    band->height = 30 * (texts.size() + 1);
    double top = 0;
    for (const auto &t : texts) {
        auto *memo = band->add<report::TKLMemo>();
        memo->name = t.first;
        memo->text = t.second;
        memo->top = top;
        memo->width = 600;
        memo->height = 24;
        top += 30;
    }
    // Without a query the template has the title band alone and no data set.
    if (!itemsSql.isEmpty()) {
        report::TKLDataSetDef items;
        items.name = QStringLiteral("sqlQuoteItems");
        items.kind = report::TKLDataSetKind::Query;
        items.sql = itemsSql;
        // Links the query's parameter to the report variable of the same name declared above,
        // which limits the rows to the printed quote.
        items.parameters.insert(QStringLiteral("Quote_nr"), QStringLiteral("Quote_nr"));
        r.dataSets.append(items);
        report::TKLBand *rows = page->addBand(report::TKLBandType::MasterData, QStringLiteral("Zeilen"));
        // The band finds its rows by this name, so it has to equal the data set's name.
        rows->dataSetName = items.name;
        rows->height = 30;
        const char *cells[][2] = {{"memQuantity", "[sqlQuoteItems.\"quantity\"]"},
                                  {"memPrice", "[sqlQuoteItems.\"price\"]"}};
        // The cells stand at 0 and 300 with a width of 250, so the two values do not touch on the
        // page.
        double left = 0;
        for (const auto &c : cells) {
            auto *memo = rows->add<report::TKLMemo>();
            memo->name = QLatin1String(c[0]);
            memo->text = QLatin1String(c[1]);
            memo->left = left;
            memo->width = 250;
            memo->height = 24;
            left += 300;
        }
    }
    QString error;
    ASSERT_TRUE(report::KLReportSaveToFile(r, file, &error)) << error.toStdString();
}

// Base of the print tests that need a database. A test changes sys or the rows after SetUp, calls
// one of the print helpers and then looks at the PDF, at proposed or at the recorded messages.
class QuotePrintDb : public EmailReportDbTest {
protected:
    QuotePrintDb()
    {
        // Named in the constructor because the base class's SetUp runs later and the list has to
        // be complete by then.
        needLevelTables({QStringLiteral("quotes"), QStringLiteral("quoteitems"), QStringLiteral("itemunits"),
                         QStringLiteral("itemcategory"),
                         QStringLiteral("invoices"), QStringLiteral("invoicereminders"), QStringLiteral("documents"),
                         QStringLiteral("documentlinks"), QStringLiteral("documentprojects"),
                         QStringLiteral("documentfolders")});
    }
    void SetUp() override
    {
        EmailReportDbTest::SetUp();
        // A skip or a fatal failure in the base class's SetUp returns only from that function, so
        // it has to be asked for here before anything touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        clock->set(QDateTime(QDate(2024, 3, 14), QTime(10, 0), QTimeZone::systemTimeZone()));
        ASSERT_TRUE(tmp.isValid() && out.isValid());
        // Qt takes its temporary folder from TMPDIR on Unix, so temporary files of the print land
        // in a folder that goes away with the fixture. The old value is read before it is
        // replaced.
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        KLFuncsInitialize();
        report::KLRegisterReportFunctions();
        report::KLCreateReportModule();
        // Read before the installer replaces it, so TearDown can put it back.
        savedEmail = KLEmailReportHook().get();
        KLInstallEmailReport();
        startPeer();
        sys = KLSysConfiguration();
        sys->ModuleActiveDMS = false;
        sys->ReportPath = out.filePath(QStringLiteral("vorlagen"));
        QDir().mkpath(sys->ReportPath);
        // The setting holds the name without its extension; the file written below is Vorlage.klr.
        sys->quote_template = QStringLiteral("Vorlage");
        sys->OrderConfirmation_Template = QStringLiteral("KL_ORDERCONFIRMATION");
        sys->OrderConfirmation_Title.clear();
        sys->invoicereminder_template.clear();
        saveTemplate(folder(QStringLiteral("Vorlage.klr")),
                     {{QStringLiteral("memEigene"), QStringLiteral("Vorlage-Angebot [ContactAddress]")}});
        // The PDF goes to this subfolder while the remembered folder is its parent, so the
        // proposed path and the chosen one can be told apart.
        QDir().mkpath(out.filePath(QStringLiteral("Ausgabe")));
        for (const char *section : {"Quote", "OrderConfirmation", "InvoiceReminder"})
            KLWriteUserParam(QLatin1String(section), QStringLiteral("PDFExportFolder"), TVariant(out.path()));
        exec(QStringLiteral("update contacts set address1 = 'Rathausplatz 1', zip = '86150', city = 'Augsburg' "
                            "where contact_nr = ?"),
             {kContactK});
        // The sums agree with the single item below: 2 at 100 make 200, and 19 percent of that is
        // 38 VAT.
        exec(QStringLiteral("insert into quotes (quote_nr, quotenumber, client_nr, contact_nr, project_nr, quotedate, "
                            "currency_lcid, totalbeforediscount, discountpercentage, total, vat) "
                            "values (?, 'A-100', ?, ?, ?, ?, 0, 200, 0, 200, 38)"),
             {kQuote, kClientC, kContactK, kProjectP, Day(2024, 3, 1)});
        // Inserted before the item, whose row refers to this category.
        exec(QStringLiteral("insert into itemcategory (itemcategory_nr, itemcategoryname) values (?, 'Leistung')"),
             {kCategory});
        exec(QStringLiteral("insert into quoteitems (quoteitem_nr, quote_nr, orderpos, itemtype, itemtext, quantity, "
                            "price, total, vat, vatpercentage, itemunit_nr, catalogitem_nr, itemcategory_nr) "
                            "values (?, ?, 1, 0, 'Beratung', 2, 100, 200, 38, 19, ?, ?, ?)"),
             {testKey(801), kQuote, kHourUnit, kBillingItem, kCategory});
        unit = value(QStringLiteral("select shortcut from itemunits where itemunit_nr = ?"), {kHourUnit});
    }
    void TearDown() override
    {
        KLEmailReportHook().set(savedEmail);
        report::KLFreeReportModule();
        // TearDown also runs after a skipped SetUp, which never reached KLFuncsInitialize.
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        qputenv("TMPDIR", savedTmp);
        EmailReportDbTest::TearDown();
    }

    QString folder(const QString &name) const { return QDir(sys->ReportPath).filePath(name); }
    QString pdfTarget() const { return out.filePath(QStringLiteral("Ausgabe/Ausgabe.pdf")); }
    QString value(const QString &sql, const QVariantList &args)
    {
        // Turns each question mark into the same named parameter and binds only the first
        // argument, so the statement may use just one value. A failed query and an empty result
        // both give an empty string.
        auto q = KLDBOpenSQLParams(QString(sql).replace(u'?', QStringLiteral(":a")),
                                   {{QStringLiteral("a"), args.value(0)}}, false);
        return q && !q->IsEmpty() ? q->Fields(0).AsString() : QString();
    }
    // The quote as PDF file; the proposed path lands in proposed.
    bool quotePdf(const QString &key = kQuote, const QString &templatename = {}, bool *asked = nullptr)
    {
        // Removes the file of an earlier print, so pdfText cannot read an old page when this print
        // writes nothing.
        QFile::remove(pdfTarget());
        notifier->fileQueries.clear();
        notifier->startPaths.clear();
        // The answer the notifier gives when the print asks for a file name.
        notifier->fileNames = {pdfTarget()};
        // Written again before each print, so the proposal starts from the same folder whatever an
        // earlier print remembered.
        KLWriteUserParam(QStringLiteral("Quote"), QStringLiteral("PDFExportFolder"), TVariant(out.path()));
        const QStringList columns{QStringLiteral("memQuantityCol_Visible=true"),
                                  QStringLiteral("memPriceCol_Visible=true")};
        const bool ok = PrintQuoteReport(nullptr, key, false, true, QString(), &columns, false, templatename, false,
                                         false);
        // Empty when no file name was asked for, as value(0) of an empty list gives an empty
        // string.
        proposed = notifier->startPaths.value(0);
        if (asked)
            *asked = !notifier->fileQueries.isEmpty();
        return ok;
    }
    // The order confirmation as PDF file behind the report options (OK or cancel).
    bool confirmationPdf(bool acceptOptions, QString *optionsCaption = nullptr)
    {
        QFile::remove(pdfTarget());
        notifier->fileQueries.clear();
        notifier->startPaths.clear();
        notifier->fileNames = {pdfTarget()};
        KLWriteUserParam(QStringLiteral("OrderConfirmation"), QStringLiteral("PDFExportFolder"), TVariant(out.path()));
        // Set up before the print call, because the options dialog blocks inside it and nothing
        // after the call could answer it.
        whenModal([acceptOptions, optionsCaption](QWidget *dialog) {
            auto *options = qobject_cast<TfrmReportOptions *>(dialog);
            ASSERT_NE(options, nullptr);
            if (optionsCaption)
                *optionsCaption = options->windowTitle();
            if (acceptOptions)
                options->accept();
            else
                options->reject();
        });
        const bool ok = PrintOrderConfirmationReport(nullptr, kQuote, false, true, QString(), nullptr, false,
                                                     QString(), false, false);
        proposed = notifier->startPaths.value(0);
        return ok;
    }
    QString pdfText() { return pdfPageText(pdfTarget(), 1, false); }
    QStringList errorTexts() const
    {
        QStringList texts;
        // Keeps errors only, as "caption: text", so a test can compare the whole list and sees at
        // once what went wrong.
        for (const TNotification &m : notifier->messages)
            if (m.type == TMsgDlgType::mtError)
                texts << m.caption + QStringLiteral(": ") + m.text;
        return texts;
    }
    void addReminder(int level, const QString &templatename)
    {
        // Due on 15.02.2024, 28 days before the fixed clock. The keys are constants, so a test can
        // call this only once.
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, client_nr, contact_nr, project_nr, "
                            "invoicedate, date_due, total, vat, currency_lcid) values (?, 'R-0815', ?, ?, ?, ?, ?, 100, "
                            "19, 0)"),
             {kInvoice, kClientC, kContactK, kProjectP, Day(2024, 2, 1), Day(2024, 2, 15)});
        // A null template name is stored as NULL, while an empty one is stored as an empty string.
        exec(QStringLiteral("insert into invoicereminders (invoicereminder_nr, invoice_nr, reminderlevel, reminderfee, "
                            "templatename) values (?, ?, ?, 5, ?)"),
             {kReminder, kInvoice, level, templatename.isNull() ? QVariant() : QVariant(templatename)});
    }
    // The print dialog, when it shows, writes the file (its title and
    // proposed name noted); a failed output closes it.
    static void acceptPrintDialog(const QString &file, QString *title = nullptr, QString *fileName = nullptr)
    {
        // The lambda runs after this function has returned, so it copies its arguments; the
        // strings behind title and fileName must live until the dialog has been answered.
        whenModal([=](QWidget *dialog) {
            // Any other dialog makes the function arm itself again, until the print dialog is the
            // one showing.
            auto *form = qobject_cast<TFrmPrint *>(dialog);
            if (!form) {
                // a dialog before it (the report options) is still closing
                acceptPrintDialog(file, title, fileName);
                return;
            }
            if (title)
                *title = form->ReportTitle();
            // Read before the file name is overwritten below, otherwise the test would get back
            // its own path.
            if (fileName)
                *fileName = form->PrintFileName();
            form->bgOutput->button(pmFile)->setChecked(true);
            // Called by hand because setChecked does not emit the clicked signal a user's click
            // would. The file name goes in after the switch to file output.
            form->UpdateLayout();
            form->edFilename->setText(file);
            // A failed output leaves the dialog open, and without the reject the print call would
            // never return.
            if (!form->btnPrintClick()) {
                ADD_FAILURE() << "the print dialog's output failed";
                form->reject();
            }
        });
    }
    // Writes the shipped template into the template folder.
    void ship(void (*build)(report::TKLReport &), const char *file)
    {
        // The builder fills an empty report in memory. Saving it under folder() needs the
        // ReportPath that SetUp sets, so call this from the test body.
        report::TKLReport r;
        build(r);
        QString error;
        ASSERT_TRUE(report::KLReportSaveToFile(r, folder(QLatin1String(file)), &error)) << error.toStdString();
    }

    // Both folders are deleted with the fixture, after TearDown has pointed TMPDIR away from tmp.
    QTemporaryDir tmp, out;
    QByteArray savedTmp;
    TKLEmailReport savedEmail;
    // Borrowed from KLSysConfiguration and null until SetUp sets it; folder() relies on it.
    TSysConfiguration *sys = nullptr;
    QString unit, proposed;
};

} // namespace quoteprinttest
