// Printing quotes, order confirmations and payment reminders on every test
// server: the template each prints with, the report variables, the quantity
// of billing-period items, the order confirmation's report options, texts,
// surcharge and date, the PDF file proposed per section, the e-mail to the
// loopback SMTP peer, filing after the print dialog, and the reminder's title
// and template, checked with pdftotext.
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
const QString kHourUnit = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
const QString kBillingItem = QStringLiteral("{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}");
const QString kEmptyGuid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

QVariant Day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// A one-page template of a title band with the texts (name, text) and the
// quote's items with their quantity and price cells.
void saveTemplate(const QString &file, const QList<QPair<QString, QString>> &texts, const QString &itemsSql = {},
                  bool declareHideQuantity = false)
{
    report::TKLReport r;
    for (const char *v : {"Quote_nr", "ContactAddress"})
        r.SetVariable(QLatin1String(v), QString());
    r.SetVariable(QStringLiteral("currency_lcid"), QStringLiteral("0"), report::TKLVariableKind::Expression);
    if (declareHideQuantity)
        r.SetVariable(QStringLiteral("hidequantity"), QStringLiteral("false"), report::TKLVariableKind::Expression);
    report::TKLPage *page = r.addPage(QStringLiteral("Page1"));
    report::TKLBand *band = page->addBand(report::TKLBandType::ReportTitle, QStringLiteral("Titel"));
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
    if (!itemsSql.isEmpty()) {
        report::TKLDataSetDef items;
        items.name = QStringLiteral("sqlQuoteItems");
        items.kind = report::TKLDataSetKind::Query;
        items.sql = itemsSql;
        items.parameters.insert(QStringLiteral("Quote_nr"), QStringLiteral("Quote_nr"));
        r.dataSets.append(items);
        report::TKLBand *rows = page->addBand(report::TKLBandType::MasterData, QStringLiteral("Zeilen"));
        rows->dataSetName = items.name;
        rows->height = 30;
        const char *cells[][2] = {{"memQuantity", "[sqlQuoteItems.\"quantity\"]"},
                                  {"memPrice", "[sqlQuoteItems.\"price\"]"}};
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

class QuotePrintDb : public EmailReportDbTest {
protected:
    QuotePrintDb()
    {
        needLevelTables({QStringLiteral("quotes"), QStringLiteral("quoteitems"), QStringLiteral("itemunits"),
                         QStringLiteral("invoices"), QStringLiteral("invoicereminders"), QStringLiteral("documents"),
                         QStringLiteral("documentlinks"), QStringLiteral("documentprojects"),
                         QStringLiteral("documentfolders")});
    }
    void SetUp() override
    {
        EmailReportDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        clock->set(QDateTime(QDate(2024, 3, 14), QTime(10, 0), QTimeZone::systemTimeZone()));
        ASSERT_TRUE(tmp.isValid() && out.isValid());
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        KLFuncsInitialize();
        report::KLRegisterReportFunctions();
        report::KLCreateReportModule();
        savedEmail = KLEmailReportHook().get();
        KLInstallEmailReport();
        startPeer();
        sys = KLSysConfiguration();
        sys->ModuleActiveDMS = false;
        sys->ReportPath = out.filePath(QStringLiteral("vorlagen"));
        QDir().mkpath(sys->ReportPath);
        sys->quote_template = QStringLiteral("Vorlage");
        sys->OrderConfirmation_Template = QStringLiteral("KL_QUOTE");
        sys->OrderConfirmation_Title.clear();
        sys->invoicereminder_template.clear();
        saveTemplate(folder(QStringLiteral("Vorlage.klr")),
                     {{QStringLiteral("memEigene"), QStringLiteral("Vorlage-Angebot [ContactAddress]")}});
        QDir().mkpath(out.filePath(QStringLiteral("Ausgabe")));
        for (const char *section : {"Quote", "OrderConfirmation", "InvoiceReminder"})
            KLWriteUserParam(QLatin1String(section), QStringLiteral("PDFExportFolder"), TVariant(out.path()));
        exec(QStringLiteral("update contacts set address1 = 'Rathausplatz 1', zip = '86150', city = 'Augsburg' "
                            "where contact_nr = ?"),
             {kContactK});
        exec(QStringLiteral("insert into quotes (quote_nr, quotenumber, client_nr, contact_nr, project_nr, quotedate, "
                            "currency_lcid, totalbeforediscount, discountpercentage, total, vat) "
                            "values (?, 'A-100', ?, ?, ?, ?, 0, 200, 0, 200, 38)"),
             {kQuote, kClientC, kContactK, kProjectP, Day(2024, 3, 1)});
        exec(QStringLiteral("insert into quoteitems (quoteitem_nr, quote_nr, orderpos, itemtype, itemtext, quantity, "
                            "price, total, vat, vatpercentage, itemunit_nr, catalogitem_nr) "
                            "values (?, ?, 1, 0, 'Beratung', 2, 100, 200, 38, 19, ?, ?)"),
             {testKey(801), kQuote, kHourUnit, kBillingItem});
        unit = value(QStringLiteral("select shortcut from itemunits where itemunit_nr = ?"), {kHourUnit});
    }
    void TearDown() override
    {
        KLEmailReportHook().set(savedEmail);
        report::KLFreeReportModule();
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        qputenv("TMPDIR", savedTmp);
        EmailReportDbTest::TearDown();
    }

    QString folder(const QString &name) const { return QDir(sys->ReportPath).filePath(name); }
    QString pdfTarget() const { return out.filePath(QStringLiteral("Ausgabe/Ausgabe.pdf")); }
    QString value(const QString &sql, const QVariantList &args)
    {
        auto q = KLDBOpenSQLParams(QString(sql).replace(u'?', QStringLiteral(":a")),
                                   {{QStringLiteral("a"), args.value(0)}}, false);
        return q && !q->IsEmpty() ? q->Fields(0).AsString() : QString();
    }
    // The quote as PDF file; the proposed path lands in proposed.
    bool quotePdf(const QString &key = kQuote, const QString &templatename = {}, bool *asked = nullptr)
    {
        QFile::remove(pdfTarget());
        notifier->fileQueries.clear();
        notifier->startPaths.clear();
        notifier->fileNames = {pdfTarget()};
        KLWriteUserParam(QStringLiteral("Quote"), QStringLiteral("PDFExportFolder"), TVariant(out.path()));
        const QStringList columns{QStringLiteral("memQuantityCol_Visible=true"),
                                  QStringLiteral("memPriceCol_Visible=true")};
        const bool ok = PrintQuoteReport(nullptr, key, false, true, QString(), &columns, false, templatename, false,
                                         false);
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
        for (const TNotification &m : notifier->messages)
            if (m.type == TMsgDlgType::mtError)
                texts << m.caption + QStringLiteral(": ") + m.text;
        return texts;
    }
    void addReminder(int level, const QString &templatename)
    {
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, client_nr, contact_nr, project_nr, "
                            "invoicedate, date_due, total, vat, currency_lcid) values (?, 'R-0815', ?, ?, ?, ?, ?, 100, "
                            "19, 0)"),
             {kInvoice, kClientC, kContactK, kProjectP, Day(2024, 2, 1), Day(2024, 2, 15)});
        exec(QStringLiteral("insert into invoicereminders (invoicereminder_nr, invoice_nr, reminderlevel, reminderfee, "
                            "templatename) values (?, ?, ?, 5, ?)"),
             {kReminder, kInvoice, level, templatename.isNull() ? QVariant() : QVariant(templatename)});
    }
    // The print dialog, when it shows, writes the file (its title and
    // proposed name noted); a failed output closes it.
    static void acceptPrintDialog(const QString &file, QString *title = nullptr, QString *fileName = nullptr)
    {
        whenModal([=](QWidget *dialog) {
            auto *form = qobject_cast<TFrmPrint *>(dialog);
            if (!form) {
                // a dialog before it (the report options) is still closing
                acceptPrintDialog(file, title, fileName);
                return;
            }
            if (title)
                *title = form->ReportTitle();
            if (fileName)
                *fileName = form->PrintFileName();
            form->bgOutput->button(pmFile)->setChecked(true);
            form->UpdateLayout();
            form->edFilename->setText(file);
            if (!form->btnPrintClick()) {
                ADD_FAILURE() << "the print dialog's output failed";
                form->reject();
            }
        });
    }
    // Writes the shipped template into the template folder.
    void ship(void (*build)(report::TKLReport &), const char *file)
    {
        report::TKLReport r;
        build(r);
        QString error;
        ASSERT_TRUE(report::KLReportSaveToFile(r, folder(QLatin1String(file)), &error)) << error.toStdString();
    }

    QTemporaryDir tmp, out;
    QByteArray savedTmp;
    TKLEmailReport savedEmail;
    TSysConfiguration *sys = nullptr;
    QString unit, proposed;
};

TEST_F(QuotePrintDb, TheQuotesTemplateColumnTheSettingOrTheBuiltInLayout)
{
    const struct {
        const char *column;    // null: NULL
        const char *caller;
        const char *shows;     // null: nothing written
    } cases[] = {
        {nullptr, "", "Vorlage-Angebot"},
        {"Simple", "", "Gesamtbetrag"},
        {"einfach", "", "Gesamtbetrag"},
        {"", "", "Gesamtbetrag"},
        {"Simple", "Vorlage", "Vorlage-Angebot"},
        {nullptr, "Fehlt", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column ? c.column : "NULL") + "/" + c.caller);
        exec(QStringLiteral("update quotes set templatename = ? where quote_nr = ?"),
             {c.column ? QVariant(QString::fromUtf8(c.column)) : QVariant(), kQuote});
        notifier->messages.clear();
        bool asked = false;
        // a PDF file is written but the result stays false: nothing is filed after it
        EXPECT_FALSE(quotePdf(kQuote, QString::fromUtf8(c.caller), &asked));
        if (!c.shows) {
            EXPECT_FALSE(asked);
            EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Reportdruck: Report nicht gefunden.\r\n\r\n")
                                                + folder(QStringLiteral("Fehlt.klr"))});
            continue;
        }
        EXPECT_EQ(proposed, QDir(out.path()).filePath(QStringLiteral("Angebot_A-100.pdf")))
            << errorTexts().join(u'\n').toStdString();
        const QString text = pdfText();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shows))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Rathausplatz 1"))) << "the contact's address";
        if (QByteArray(c.shows) == "Gesamtbetrag")
            EXPECT_TRUE(text.contains(QStringLiteral("Angebot A-100"))) << text.toStdString();
        EXPECT_EQ(KLReadUserParam(QStringLiteral("Quote"), QStringLiteral("PDFExportFolder"), TVariant(QString()))
                      .toString(),
                  out.filePath(QStringLiteral("Ausgabe")))
            << "the chosen folder is remembered in the quote's section";
    }
}

TEST_F(QuotePrintDb, BillingPeriodItemsShowTheRangesHoursUnlessTheTemplateDecides)
{
    const QString sql = QStringLiteral("select i.*, u.shortcut as itemunit, 90 as daterange_minutesneeded, %1 as "
                                       "daterange_hidehours from quoteitems i left join itemunits u on u.itemunit_nr = "
                                       "i.itemunit_nr where i.quote_nr = :Quote_nr");
    const struct {
        const char *hideHours;
        bool declares;
        QString quantity;   // in the PDF
        bool dashPrice;
    } cases[] = {
        {"0", false, QStringLiteral("1,50 ") + unit, true},
        {"1", false, QStringLiteral("-"), true},
        {"0", true, QStringLiteral("2"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.hideHours) + (c.declares ? " declared" : ""));
        saveTemplate(folder(QStringLiteral("Mengen.klr")), {{QStringLiteral("memKopf"), QStringLiteral("Mengen")}},
                     sql.arg(QLatin1String(c.hideHours)), c.declares);
        EXPECT_FALSE(quotePdf(kQuote, QStringLiteral("Mengen")));
        // the item's row: the first line below the heading
        const QString layout = pdfPageText(pdfTarget(), 1, true);
        QStringList lines = layout.split(u'\n');
        for (QString &line : lines)
            line = line.simplified();
        lines.removeAll(QString());
        const qsizetype heading = lines.indexOf(QStringLiteral("Mengen"));
        ASSERT_GE(heading, 0) << layout.toStdString();
        const QString row = lines.value(heading + 1);
        EXPECT_TRUE(row.startsWith(c.quantity)) << row.toStdString();
        EXPECT_EQ(row.endsWith(QStringLiteral("-")), c.dashPrice) << row.toStdString();
    }
    // the built-in layout reads the item's quantity as its range
    exec(QStringLiteral("update quoteitems set quantity = 1.5 where quote_nr = ?"), {kQuote});
    EXPECT_FALSE(quotePdf(kQuote, QStringLiteral("einfach")));
    const QString text = pdfPageText(pdfTarget(), 1, true);
    EXPECT_TRUE(text.contains(QStringLiteral("1,50 ") + unit)) << text.toStdString();
}

TEST_F(QuotePrintDb, WithoutAKeyTheVariablesHoldTheEmptyValuesAndABadKeyReadsNothing)
{
    saveTemplate(folder(QStringLiteral("Werte.klr")),
                 {{QStringLiteral("memKey"), QStringLiteral("Q=[Quote_nr]")},
                  {QStringLiteral("memLcid"), QStringLiteral("L=[currency_lcid]")},
                  {QStringLiteral("memAddress"), QStringLiteral("[ContactAddress]")}});
    for (const QString &key : {QString(), QStringLiteral("' or 1=1 --")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(quotePdf(key, QStringLiteral("Werte")));
        EXPECT_EQ(proposed, QDir(out.path()).filePath(QStringLiteral("Angebot_.pdf")));
        const QString text = pdfText();
        EXPECT_TRUE(text.contains(QStringLiteral("Q=") + kEmptyGuid)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("L=0"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Musterfirma GmbH"))) << "the sample recipient";
    }
}

TEST_F(QuotePrintDb, TheOrderConfirmationAsksForItsOptionsAndPrintsTheShippedTemplate)
{
    ship(KLBuildShippedOrderConfirmationTemplate, "KL_QUOTE.klr");
    exec(QStringLiteral("update quotes set discountpercentage = -5, totalbeforediscount = 190 where quote_nr = ?"),
         {kQuote});
    // cancelled options: nothing is built or asked
    EXPECT_FALSE(confirmationPdf(false));
    EXPECT_TRUE(notifier->fileQueries.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdfTarget()));

    const struct {
        const char *title;   // the setting orderconfirmation_title
        const char *shows;
    } cases[] = {{"", "Auftragsbestätigung"}, {"Bestätigung", "Bestätigung"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        sys->OrderConfirmation_Title = QString::fromUtf8(c.title);
        QString caption;
        EXPECT_FALSE(confirmationPdf(true, &caption));
        EXPECT_EQ(caption, QStringLiteral("Ausgabeoptionen"));
        EXPECT_EQ(proposed, QDir(out.path()).filePath(QStringLiteral("Auftragsbestätigung_A-100.pdf")));
        const QString text = pdfText();
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.shows)) || text.contains(u'\n' + QString::fromUtf8(c.shows)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Zuschlag 5%"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Nettobetrag mit Zuschlag")));
        EXPECT_TRUE(text.contains(QStringLiteral("14.03.2024"))) << "the date of printing";
        EXPECT_FALSE(text.contains(QStringLiteral("01.03.2024"))) << "not the quote's date";
        EXPECT_TRUE(text.contains(QStringLiteral("Rathausplatz 1")));
    }
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(u'\n').toStdString();
}

TEST_F(QuotePrintDb, AnOrderConfirmationWithoutTemplateSaysSo)
{
    notifier->messages.clear();
    EXPECT_FALSE(confirmationPdf(true));
    EXPECT_TRUE(notifier->fileQueries.isEmpty());
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Vorlage nicht gefunden: Angebotsvorlage\r\r\"")
                                        + folder(QStringLiteral("KL_QUOTE.klr"))
                                        + QStringLiteral("\"\r\rnicht gefunden.")});
}

TEST_F(QuotePrintDb, TheEmailCarriesTheQuotesPdfAndTheTemporaryFileGoes)
{
    // a cancelled mail sends and files nothing
    sys->ModuleActiveDMS = true;
    whenModal([](QWidget *dialog) {
        auto *form = qobject_cast<TFrmEmailReport *>(dialog);
        ASSERT_NE(form, nullptr);
        form->reject();
    });
    EXPECT_FALSE(PrintQuoteReport(nullptr, kQuote, false, false, QString(), nullptr, true, QString(), true, false));
    EXPECT_TRUE(notifier->messages.isEmpty()) << "no filing question";
    EXPECT_TRUE(peer.mails().isEmpty());
    EXPECT_TRUE(QDir(GetTempDir()).entryList(QDir::Files).isEmpty());
    sys->ModuleActiveDMS = false;

    int dialogs = 0;
    whenModal([&dialogs](QWidget *dialog) {
        auto *form = qobject_cast<TFrmEmailReport *>(dialog);
        ASSERT_NE(form, nullptr);
        ++dialogs;
        form->btnOk->click();
    });
    EXPECT_TRUE(PrintQuoteReport(nullptr, kQuote, false, false, QString(), nullptr, true, QString(), false, false));
    EXPECT_EQ(dialogs, 1);
    const QList<RecordedMail> mails = peer.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("k@x.de")});
    EXPECT_EQ(header(mails[0].raw, "Subject"), QStringLiteral("Angebot A-100"));
    EXPECT_TRUE(RecordedAttachment(mails[0].raw, QStringLiteral("Angebot_A-100.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(QDir(GetTempDir()).entryList(QDir::Files).isEmpty()) << "the temporary PDF goes";
}

TEST_F(QuotePrintDb, FilingAfterTheAcceptedPrintDialogStoresTheQuoteAndTheReminderSharesTheAnswer)
{
    sys->ModuleActiveDMS = true;
    KLConfiguration()->OutputMode = omFile;
    exec(QStringLiteral("insert into documentfolders (documentfolder_nr, foldername) values (?, 'Angebote')"),
         {QString::fromUtf16(KLQuoteDocumentFolder)});
    const struct {
        int answer;
        bool result;
        int documents;
    } cases[] = {{mrNo, true, 0}, {mrYes, true, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        notifier->messages.clear();
        notifier->answers = {c.answer};
        QString title, fileName;
        const QString printed = out.filePath(QStringLiteral("Ausgabe/gedruckt%1").arg(c.answer));
        acceptPrintDialog(printed, &title, &fileName);
        EXPECT_EQ(PrintQuoteReport(nullptr, kQuote, false, false, QString(), nullptr, false, QString(), true, false),
                  c.result);
        EXPECT_EQ(title, QStringLiteral("Angebot A-100"));
        EXPECT_TRUE(fileName.contains(QStringLiteral("Angebot_A-100"))) << fileName.toStdString();
        EXPECT_TRUE(QFileInfo::exists(printed + QStringLiteral(".pdf")) || QFileInfo::exists(printed));
        ASSERT_FALSE(notifier->messages.isEmpty());
        const TNotification &question = notifier->messages.last();
        EXPECT_EQ(question.text, QStringLiteral("Wollen Sie das Angebot als PDF-Dokument\r\n\r\n\"Angebot A-100\"\r\n"
                                                "\r\nin der Dokumentenverwaltung ablegen?"));
        EXPECT_EQ(question.caption, QStringLiteral("Angebot in Dokumentenverwaltung"));
        EXPECT_EQ(question.dontAskAgainKey, QStringLiteral("{97832A30-910E-45D4-B091-0D9E9CF37C8E}"));
        EXPECT_EQ(value(QStringLiteral("select count(*) from documents where title = ?"), {QStringLiteral("Angebot A-100")})
                      .toInt(),
                  c.documents);
    }
    EXPECT_EQ(value(QStringLiteral("select documentfolder_nr from documents where title = ?"),
                    {QStringLiteral("Angebot A-100")})
                  .toUpper(),
              QString::fromUtf16(KLQuoteDocumentFolder));
    EXPECT_TRUE(QDir(GetTempDir()).entryList(QDir::Files).isEmpty()) << "the temporary PDF goes";

    // the reminder's question is remembered under the same key
    ship(KLBuildShippedReminderTemplate, "KL_REMINDER.klr");
    addReminder(1, QString());
    notifier->messages.clear();
    notifier->answers = {mrYes};
    acceptPrintDialog(out.filePath(QStringLiteral("Ausgabe/erinnerung")));
    EXPECT_TRUE(PrintInvoiceReminderReport(nullptr, kReminder, false, false, QString(), nullptr, false, QString(), true,
                                           false));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Zahlungserinnerung in Dokumentenverwaltung"));
    EXPECT_EQ(notifier->messages.last().dontAskAgainKey, QStringLiteral("{97832A30-910E-45D4-B091-0D9E9CF37C8E}"));
}

TEST_F(QuotePrintDb, TheReminderPrintsItsLevelsTitleFromItsTemplate)
{
    ship(KLBuildShippedReminderTemplate, "KL_REMINDER.klr");
    addReminder(2, QString());
    QFile::remove(pdfTarget());
    notifier->fileNames = {pdfTarget()};
    EXPECT_FALSE(PrintInvoiceReminderReport(nullptr, kReminder, false, true, QString(), nullptr, false, QString(),
                                            false, false));
    ASSERT_EQ(notifier->startPaths.size(), 1);
    EXPECT_EQ(notifier->startPaths[0], QDir(out.path()).filePath(QStringLiteral("Zahlungserinnerung_Rechnung_R-0815.pdf")));
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(KLGetReminderleveltext(2))) << text.toStdString();
    EXPECT_FALSE(text.contains(KLGetReminderleveltext(1))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("R-0815")));
    EXPECT_TRUE(text.contains(QStringLiteral("124,00"))) << "the open amount with the fee: " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Rathausplatz 1")));
    EXPECT_EQ(KLReadUserParam(QStringLiteral("InvoiceReminder"), QStringLiteral("PDFExportFolder"), TVariant(QString()))
                  .toString(),
              out.filePath(QStringLiteral("Ausgabe")));

    // a template of its own that is missing: false, without a message, though KL_REMINDER is there
    exec(QStringLiteral("update invoicereminders set templatename = 'Fehlt' where invoicereminder_nr = ?"), {kReminder});
    notifier->messages.clear();
    notifier->fileQueries.clear();
    failWhenModal("the reminder without its template");
    EXPECT_FALSE(PrintInvoiceReminderReport(nullptr, kReminder, true, false, QString(), nullptr, false, QString(),
                                            false, false));
    QCoreApplication::processEvents();
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(notifier->fileQueries.isEmpty());
}

} // namespace quoteprinttest

namespace quoteprinttest {

TEST_F(QuotePrintDb, TheDialogsHooksReachThePrints)
{
    ship(KLBuildShippedReminderTemplate, "KL_REMINDER.klr");
    addReminder(1, QString());
    const TKLQuotePrintReport savedQuote = KLPrintQuoteReportHook().get();
    const TKLOrderConfirmationPrint savedConfirmation = KLPrintOrderConfirmationReportHook().get();
    const TKLInvoiceReminderReport savedReminder = KLPrintInvoiceReminderReportHook().get();
    KLInstallQuotePrint();
    KLInstallReminderPrint();
    TKLQuotePrintRequest quote;
    quote.quote_nr = kQuote;
    quote.pdf = true;
    const struct {
        const char *name;
        std::function<bool()> print;
        const char *file;
    } cases[] = {
        {"quote", [&] { return KLPrintQuoteReportHook().get()(nullptr, quote); }, "Angebot_A-100.pdf"},
        {"reminder",
         [] {
             return PrintInvoiceReminderReport(
                 nullptr, KLInvoiceReminderPrintRequestFor(kReminder, TKLInvoiceReminderOutput::PdfExport, QString()));
         },
         "Zahlungserinnerung_Rechnung_R-0815.pdf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdfTarget());
        notifier->startPaths.clear();
        notifier->fileNames = {pdfTarget()};
        EXPECT_FALSE(c.print()) << "a PDF file is no output to file";
        ASSERT_EQ(notifier->startPaths.size(), 1);
        EXPECT_EQ(QFileInfo(notifier->startPaths[0]).fileName(), QString::fromUtf8(c.file));
        EXPECT_TRUE(QFileInfo::exists(pdfTarget()));
    }
    // the quote list's order confirmation: the report options, then the print dialog
    ship(KLBuildShippedOrderConfirmationTemplate, "KL_QUOTE.klr");
    KLConfiguration()->OutputMode = omFile;
    QString title;
    whenModal([&](QWidget *dialog) {
        auto *options = qobject_cast<TfrmReportOptions *>(dialog);
        ASSERT_NE(options, nullptr);
        acceptPrintDialog(out.filePath(QStringLiteral("Ausgabe/bestaetigung")), &title);
        options->accept();
    });
    EXPECT_TRUE(KLQuotePrintOrderConfirmation(nullptr, kQuote));
    EXPECT_EQ(title, QStringLiteral("Auftragsbestätigung zu Angebot A-100"));
    EXPECT_TRUE(pdfPageText(out.filePath(QStringLiteral("Ausgabe/bestaetigung.pdf")), 1, false)
                    .contains(QStringLiteral("Auftragsbestätigung")));
    KLPrintQuoteReportHook().set(savedQuote);
    KLPrintOrderConfirmationReportHook().set(savedConfirmation);
    KLPrintInvoiceReminderReportHook().set(savedReminder);
}

} // namespace quoteprinttest
