// The payment codes of an invoice report, read from the invoice on every test
// server: the Swiss QR bill by reference type and page, the rulings on amounts
// and accounts, and the GiroCode. The PDF goes through pdftotext, its page
// picture through zbarimg.
#include "kl_paymentcodesection.h"

#include "../../model/klentities_testkit.h"
#include "../engine/reportpdftools.h"
#include "kl_listreport.h"
#include "kl_reportengine.h"
#include "kl_reportoutput.h"
#include "kl_testlocations.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <functional>

using namespace kl;
using namespace kl::report;
using namespace kl::report::test;

namespace paymentcodesectiontest {

// The keys are fixed, so a loop can delete the invoice and insert the next one under the same key
// while the client and the contact from SetUp() stay in place.
const QString kInvoice = kl::test::testKey(501);
const QString kClient = kl::test::testKey(502);
const QString kContact = kl::test::testKey(503);
const QString CRLF = QStringLiteral("\r\n");
constexpr int kSwissLcid = 2055;    // francs
constexpr int kGermanLcid = 1031;   // euro

// Beispiel AG in Zürich bills Kunde GmbH in Bern.
class PaymentCodeSectionDb : public kl::test::EntityDbTest {
protected:
    // The tables are named here because SetUp() inserts into clients and contacts as soon as the
    // base class is done; GoogleTest runs the constructor before it.
    PaymentCodeSectionDb()
    {
        needLevelTables({QStringLiteral("invoices"), QStringLiteral("clients"), QStringLiteral("contacts")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        // A skip or a failed assertion in the base only leaves the base's own SetUp(). Without
        // this check the inserts below would run on a test that was never set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        clock->set(QDateTime(QDate(2024, 3, 14), QTime(10, 0), QTimeZone::systemTimeZone()));
        // The tests change this object in place and never pass it on: ReportAddSwissQRBill() and
        // ReportAddGiroCode() get just the report and the invoice key, and find the settings
        // themselves.
        config = KLSysConfiguration();
        ASSERT_NE(config, nullptr);
        setCompany();
        exec(QStringLiteral("insert into clients (client_nr, clientname) values (?, ?)"),
             {kClient, QStringLiteral("Kunde GmbH")});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, address1, zip, city, country) "
                            "values (?, ?, ?, ?, ?, ?)"),
             {kContact, kClient, QStringLiteral("Hauptgasse 3"), QStringLiteral("3011"), QStringLiteral("Bern"),
              QStringLiteral("CH")});
    }

    // The company's settings of every test.
    void setCompany()
    {
        // Sets back each field that a case of the Swiss tables changes, so a loop that calls this
        // first starts every case from the same company. It also returns the reference type to
        // QRR; a test that wants another one sets it after this call.
        TSysConfiguration &c = *config;
        c.company_name = QStringLiteral("Beispiel AG");
        c.company_address1 = QStringLiteral("Bahnhofstrasse 7");
        c.company_address2.clear();
        c.company_zip = QStringLiteral("8001");
        c.company_city = QStringLiteral("Zürich");
        c.company_country = QStringLiteral("CH");
        // The two accounts differ in kind. Digits 5 to 9 of a Swiss IBAN name the institution, and
        // 30000 to 31999 are kept for QR-IBANs: 30808 here is one, 00762 in company_iban below is
        // an ordinary account. The refusals in the rulings test come from swapping them.
        c.company_qriban = QStringLiteral("CH39 3080 8001 2345 6789 1");
        c.company_iban = QStringLiteral("CH93 0076 2011 6238 5295 7");
        c.company_bic = QStringLiteral("BYLADEM1001");
        // The start of the QR reference. 210000, then the invoice number 313947143000901 filled up
        // with zeros to 20 digits, gives 26 digits; the recursive modulo 10 check digit 7 makes
        // the 27 that the first test expects.
        c.company_besr = QStringLiteral("210000");
        c.invoice_qrinvoice_type = klQRIT_QRR;
        c.invoice_qrinvoice_printonnewpage = false;
    }

    // The defaults are a plain bill in francs, and a test names only what differs. Total and VAT
    // are added for the amount to pay: 100.00 + 7.72 = 107.72, which becomes 107.70 in francs.
    // Some tests fill the fields by position, so their order matters.
    struct Invoice {
        QString number = QStringLiteral("313947143000901");
        QString reference{};
        QString comment{};
        int lcid = kSwissLcid;
        double total = 100.00;
        double vat = 7.72;
        bool cancelled = false;
    };
    // Inserts under kInvoice every time; a test with several invoices deletes the former one
    // first. An invoice that is not cancelled gets a null that still carries the date type in
    // storniert, so the parameter is bound with a type, and a cancelled one gets the time of the
    // test clock.
    void addInvoice(const Invoice &i)
    {
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, referencenumber, invoicecomment, "
                            "currency_lcid, total, vat, client_nr, contact_nr, storniert) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {kInvoice, i.number, i.reference, i.comment, i.lcid, i.total, i.vat, kClient, kContact,
              i.cancelled ? QVariant(clock->nowUtc()) : QVariant(QMetaType(QMetaType::QDateTime))});
    }

    // An invoice page with its title and a page footer.
    static void buildInvoicePage(TKLReport &report, bool withPage2 = false)
    {
        // The page names matter: the expected places of the bill are given as Page1 and Page2, and
        // a bill on a page of its own goes to Page2 if the template has one.
        TKLPage *page = report.addPage(QStringLiteral("Page1"));
        TKLBand *title = page->addBand(TKLBandType::ReportTitle, QStringLiteral("klreport"));
        title->height = 3 * KLReportCm;
        ReportAddNamedMemo(*title, QStringLiteral("lbReporttitle"), QStringLiteral("Rechnung"), 0.5, 1.5, 0.9, 4, TKLBandAlign::None,
                           TKLHAlign::Left, 20, false, false);
        // The footer gives the first test something to check: once the bill stands at the bottom
        // of the page, this band must no longer print on the last page.
        TKLBand *footer = page->addBand(TKLBandType::PageFooter, QStringLiteral("pf"));
        footer->height = 1 * KLReportCm;
        ReportAddNamedMemo(*footer, QStringLiteral("memFooter"), QStringLiteral("Fusszeile"), 0.1, 0, 0.5, 5, TKLBandAlign::None,
                           TKLHAlign::Left, 9, false, false);
        if (withPage2) {
            TKLPage *second = report.addPage(QStringLiteral("Page2"));
            TKLBand *band = second->addBand(TKLBandType::ReportTitle, QStringLiteral("klreport2"));
            band->height = 1 * KLReportCm;
            ReportAddNamedMemo(*band, QStringLiteral("lbPage2"), QStringLiteral("Zweite Seite"), 0, 0, 0.5, 5, TKLBandAlign::None,
                               TKLHAlign::Left, 10, false, false);
        }
    }

    // The report prepared and written as PDF into the temporary folder.
    QString writePdf(TKLReportEngine &engine, const QString &name)
    {
        QString error;
        // Expectations instead of assertions, as a GoogleTest ASSERT cannot stand in a function
        // that returns a value. The path comes back even after a failure, and the reading of the
        // file then fails as well.
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        TKLPdfExport pdf;
        pdf.fileName = dir.filePath(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        return pdf.fileName;
    }

    // The PDF's page as a picture.
    QString pagePicture(const QString &pdf, int page)
    {
        const QString stem = dir.filePath(QStringLiteral("page%1").arg(page));
        // With -singlefile the program writes exactly the stem plus .png, without a page number of
        // its own, so the name returned below is known beforehand. At 200 dpi the 46 mm code is
        // about 362 pixels wide. A second call for the same page overwrites the first picture.
        run(tool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                               QStringLiteral("-l"), QString::number(page), pdf, stem});
        return stem + QStringLiteral(".png");
    }

    // What zbarimg reads on the PDF's page (binary, as printed).
    QString scanned(const QString &pdf, int page)
    {
        // The options leave only the content: -q drops the statistics, --raw the name of the
        // symbology before the data, and -Sbinary the scanner's own guess at the character set.
        const kl::test::ToolRun r = kl::test::runTool(
            tool("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"),
                              pagePicture(pdf, page)});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return withoutScannerNewline(r.out);
    }

    // What zxing-cpp reads on the PDF's page. The Swiss cross covers the
    // code's central alignment pattern, which zbar cannot do without; zxing,
    // like the banking apps, reads the code by its other patterns.
    QString scannedSwiss(const QString &pdf, int page)
    {
        const kl::test::ToolRun r = kl::test::runTool(
            pythonProgram(), {::kl::test::testsSourcePath("/src/reports/documents/qr_read.py"),
                              pagePicture(pdf, page)});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return r.out;
    }

    // Python modules belong to one interpreter. The system's python3 is therefore taken before
    // whichever one the PATH would find first.
    static QString pythonProgram()
    {
        return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                      : QStringLiteral("python3");
    }

    // zbarimg ends its output with one line feed of its own.
    static QString withoutScannerNewline(QString text)
    {
        // Cuts one line feed and no more. "Danke\n" becomes "Danke", while a text ending in CR LF
        // is left alone, because there the line feed is half of a separator of the payload.
        if (text.endsWith(u'\n') && !text.endsWith(CRLF))
            text.chop(1);
        return text;
    }

    // The two tests that scan a printed code ask this first and are skipped, not failed, on a
    // machine without the programs.
    static bool haveTools()
    {
        return !tool("zbarimg").isEmpty() && !tool("pdftoppm").isEmpty() && !tool("pdftotext").isEmpty();
    }

    // Joins caption and text, so a table can expect both in one string, as the case without a
    // QR-IBAN does with "Fehlende Eingabe in der Konfiguration: Sie müssen ...". Messages of other
    // types are left out. The list grows until a test clears notifier->messages.
    QStringList errorTexts() const
    {
        QStringList texts;
        for (const TNotification &m : notifier->messages)
            if (m.type == TMsgDlgType::mtError)
                texts << m.caption + QStringLiteral(": ") + m.text;
        return texts;
    }

    // Set in SetUp() and not owned here.
    TSysConfiguration *config = nullptr;
    // Removed with its files when the fixture goes, so the PDFs and pictures of one test are never
    // seen by another.
    QTemporaryDir dir;
};

// Follows one bill through three stages: the objects added to the report, the text of the PDF, and
// the content of the code as a scanner reads it from the printed page.
TEST_F(PaymentCodeSectionDb, QRReferenceBillPrintsReceiptPaymentPartAndTheCode)
{
    if (!haveTools())
        GTEST_SKIP() << "zbarimg, pdftoppm or pdftotext missing";
    addInvoice({});
    TKLReport report;
    buildInvoicePage(report);
    TKLBand *section = nullptr;
    ASSERT_TRUE(ReportAddSwissQRBill(report, kInvoice, &section)) << errorTexts().join(u'\n').toStdString();
    // The function also returns true when it adds no bill, for a credit note for instance, so the
    // section has to be checked on its own.
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->name, u"rsSwissInvoice");
    EXPECT_TRUE(section->printAtBottom);
    EXPECT_FALSE(ReportFindPageFooter(*ReportFindPage1(report))->printOnLastPage);
    // the Swiss cross: 7 x 7 mm in the middle of the 46 x 46 mm code
    const TKLReportObject *qr = report.FindObject(QString::fromUtf16(KLPaymentQRCodeName));
    const TKLReportObject *cross = report.FindObject(QStringLiteral("imgSwissCross"));
    ASSERT_TRUE(qr && cross);
    EXPECT_DOUBLE_EQ(qr->width, 4.6 * KLReportCm);
    EXPECT_DOUBLE_EQ(cross->width, 0.7 * KLReportCm);
    EXPECT_DOUBLE_EQ(cross->height, 0.7 * KLReportCm);
    // Compares the centres rather than the corners: the cross is 7 mm and the code 46 mm wide, so
    // its corner must lie 19.5 mm inside the code's.
    EXPECT_DOUBLE_EQ(cross->left + cross->width / 2, qr->left + qr->width / 2);
    EXPECT_DOUBLE_EQ(cross->top + cross->height / 2, qr->top + qr->height / 2);

    TKLReportEngine engine(report);
    const QString pdf = writePdf(engine, QStringLiteral("qrr"));
    // The bill has to fit below the invoice on the same page, since printing on a new page is
    // switched off.
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QString text = pdfPageText(pdf, 1);
    for (const char *expected : {"Empfangsschein", "Zahlteil", "Vor der Einzahlung abzutrennen", "Referenz",
                                 "21 00000 00003 13947 14300 09017", "Konto / Zahlbar an", "CH39 3080 8001 2345 6789 1",
                                 "Zahlbar durch", "Kunde GmbH", "3011 Bern", "Annahmestelle"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Once on the receipt and once on the payment part.
    EXPECT_EQ(text.count(QStringLiteral("21 00000 00003 13947 14300 09017")), 2);
    // "107.70" under "Betrag" on the receipt and on the payment part
    EXPECT_EQ(text.count(QStringLiteral("107.70")), 2) << text.toStdString();
    const QStringList lines = text.split(u'\n');
    // Receipt and payment part stand side by side, so one line of text holds both. The line under
    // the first "Betrag" must carry the amount twice, the first time within two characters of the
    // heading's column; an amount that slid to another line or column fails here. The loop ends
    // one line early because it reads lines[i + 1].
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].contains(QStringLiteral("Betrag"))) {
            const QString below = lines[i + 1];
            EXPECT_EQ(below.count(QStringLiteral("107.70")), 2) << below.toStdString();
            EXPECT_NEAR(below.indexOf(QStringLiteral("107.70")), lines[i].indexOf(QStringLiteral("Betrag")), 2);
            break;
        }

    // Splitting at CR LF also proves the line ends: with bare line feeds the whole content would
    // be a single element.
    const QStringList code = scannedSwiss(pdf, 1).split(CRLF);
    ASSERT_EQ(code.size(), 31) << code.join(u'|').toStdString();
    const std::pair<int, const char *> expected[] = {
        {1, "SPC"},        {4, "CH3930808001234567891"}, {5, "S"},     {6, "Beispiel AG"}, {7, "Bahnhofstrasse 7"},
        {8, ""},           {9, "8001"},                  {10, "Zürich"}, {11, "CH"},       {19, "107.70"},
        {20, "CHF"},       {21, "S"},                    {22, "Kunde GmbH"}, {23, "Hauptgasse 3"}, {25, "3011"},
        {26, "Bern"},      {28, "QRR"},                  {29, "210000000003139471430009017"}, {30, ""}, {31, "EPD"},
    };
    for (const auto &[line, value] : expected)
        EXPECT_EQ(code.at(line - 1), QString::fromUtf8(value)) << "line " << line;
}

TEST_F(PaymentCodeSectionDb, WithoutReferenceTheInvoiceNumberIsTheAdditionalInformation)
{
    // Without a reference the ordinary IBAN is printed and coded instead of the QR-IBAN, which the
    // checks for CH93 below rely on.
    config->invoice_qrinvoice_type = klQRRT_NON;
    addInvoice({});
    TKLReport report;
    buildInvoicePage(report);
    ASSERT_TRUE(ReportAddSwissQRBill(report, kInvoice)) << errorTexts().join(u'\n').toStdString();
    // One object of the receipt and one of the payment part: the reference block must be missing
    // in both, not just empty.
    EXPECT_EQ(report.FindObject(QStringLiteral("lbESReferenz")), nullptr);
    EXPECT_EQ(report.FindObject(QStringLiteral("memZTReferenz")), nullptr);

    TKLReportEngine engine(report);
    const QString pdf = writePdf(engine, QStringLiteral("non"));
    const QString text = pdfPageText(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Zusätzliche Informationen"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("313947143000901")));
    EXPECT_FALSE(text.contains(QStringLiteral("Referenz")));
    EXPECT_TRUE(text.contains(QStringLiteral("CH93 0076 2011 6238 5295 7")));

    // the debtor labels by the table: 2.6 cm on the receipt, 3.1 cm on the payment part, from the
    // section's 0.4 cm; in the display list from the cutting line (which lies at those 0.4 cm), moved
    // down by as much as the creditor block above grew
    EXPECT_DOUBLE_EQ(report.FindObject(QStringLiteral("lbESZahlbarDurch"))->top, (2.6 + 0.4) * KLReportCm);
    EXPECT_DOUBLE_EQ(report.FindObject(QStringLiteral("lbZTZahlbarDurch"))->top, (3.1 + 0.4) * KLReportCm);
    // The report holds the positions as designed, the prepared page those after the memos have
    // grown. Only the latter shows whether the blocks moved.
    const TKLPreparedPage &page = engine.Prepared().pages.front();
    QMap<QString, QRectF> shown;
    // The map keeps one rectangle for a name, the last one inserted, so the checks below count on
    // names that occur once on the page.
    for (const TKLPreparedItem &item : page.items)
        shown.insert(item.objectName, item.rect);
    ASSERT_TRUE(shown.contains(QStringLiteral("Trennlinie2SwissInvoiceHorizontal")));
    const double lineTop = shown.value(QStringLiteral("Trennlinie2SwissInvoiceHorizontal")).top();
    const struct {
        const char *label, *creditor;
        double topCm;
    } parts[] = {{"lbESZahlbarDurch", "memESZahlbarAn", 2.6}, {"lbZTZahlbarDurch", "memZTZahlbarAn", 3.1}};
    for (const auto &part : parts) {
        const QRectF label = shown.value(QLatin1String(part.label));
        // The creditor memo is designed 0.5 cm high; what it has beyond that is the shift of the
        // label below it. If it printed 1.5 cm high, the receipt's label would have to stand 2.6 +
        // 1.0 = 3.6 cm under the line.
        const double grown = shown.value(QLatin1String(part.creditor)).height() - 0.5 * KLReportCm;
        // Without growth the next check would pass even if nothing were ever moved.
        EXPECT_GT(grown, 0);
        EXPECT_NEAR(label.top() - lineTop, part.topCm * KLReportCm + grown, 0.5) << part.label;
    }
    // currency and amount keep their places
    EXPECT_NEAR(shown.value(QStringLiteral("lbESBetrag")).top() - lineTop, 6.9 * KLReportCm, 0.5);
    EXPECT_NEAR(shown.value(QStringLiteral("lbZTBetrag")).top() - lineTop, 6.8 * KLReportCm, 0.5);
    EXPECT_NEAR(shown.value(QStringLiteral("lbESZahlbarDurch")).left(), 10 * KLReportPixelsPerMm + 0.5 * KLReportCm,
                0.5);   // inside the page margin

    const QStringList code = report.FindVariable(QString::fromUtf16(KLSwissQRPayloadVariable))->value.split(CRLF);
    ASSERT_EQ(code.size(), 31);
    EXPECT_EQ(code.at(3), u"CH9300762011623852957");
    EXPECT_EQ(code.at(27), u"NON");
    EXPECT_EQ(code.at(28), u"");
    EXPECT_EQ(code.at(29), u"313947143000901");
}

// Settings, invoices and templates the bill meets, and what becomes of the print.
TEST_F(PaymentCodeSectionDb, RulingsOnAmountsAccountsPagesAndBadInput)
{
    // There are three outcomes. A bill has a sectionPage and an amount; a print without a bill is
    // still printable and has its amount, but no section and no error; a refused print is not
    // printable and has an error and no amount at all.
    struct Case {
        const char *name;
        std::function<void(TSysConfiguration &, Invoice &)> change;
        bool withPage2 = false;
        bool templateSummary = false;
        bool printable = true;
        const char *sectionPage = "Page1";   // empty: no section
        const char *error = "";              // a part of the error shown
        const char *amount = "";             // betrag_formatiert and code line 19
    };
    // Francs are rounded to steps of 0.05, so 107.72 becomes 107.70; the same invoice in euro
    // stays at 107.72. The error texts name the setting or the value at fault, and the test looks
    // only for that part.
    const Case cases[] = {
        {"francs rounded to 0.05", [](TSysConfiguration &, Invoice &) {}, false, false, true, "Page1", "", "107.70"},
        {"euro keeps its cents", [](TSysConfiguration &, Invoice &i) { i.lcid = kGermanLcid; }, false, false, true,
         "Page1", "", "107.72"},
        {"credit note prints without a bill",
         [](TSysConfiguration &, Invoice &i) {
             // The VAT is set to zero too, or the sum would be -50 + 7.72 = -42.28. A negative
             // amount is no error: the invoice prints, only without a bill.
             i.total = -50;
             i.vat = 0;
         },
         false, false, true, "", "", "-50.00"},
        {"below a cent after rounding",
         [](TSysConfiguration &, Invoice &i) {
             // 0.02 francs is nearer to 0.00 than to 0.05. Whether there is anything to pay is
             // therefore decided on the rounded amount, not on the stored one.
             i.total = 0.02;
             i.vat = 0;
         },
         false, false, true, "", "", "0.00"},
        {"no QR-IBAN", [](TSysConfiguration &c, Invoice &) { c.company_qriban = QStringLiteral("  "); }, false, false,
         false, "",
         "Fehlende Eingabe in der Konfiguration: Sie müssen eine QR-IBAN für Ihre Firma in der Konfiguration auf dem "
         "Reiter System->Rechnung eingeben."},
        {"QR reference on an ordinary IBAN",
         [](TSysConfiguration &c, Invoice &) { c.company_qriban = QStringLiteral("CH93 0076 2011 6238 5295 7"); },
         false, false, false, "", "company_qriban"},
        {"creditor reference on a QR-IBAN",
         [](TSysConfiguration &c, Invoice &) {
             // A QR-IBAN may only go with a QR reference. With SCOR the account comes from
             // company_iban, so the QR-IBAN is put there, and the message has to name that field.
             c.invoice_qrinvoice_type = klQRRT_SCOR;
             c.company_iban = c.company_qriban;
         },
         false, false, false, "", "company_iban"},
        {"creditor reference", [](TSysConfiguration &c, Invoice &) { c.invoice_qrinvoice_type = klQRRT_SCOR; }, false,
         false, true, "Page1", "", "107.70"},
        {"a reference of 26 digits",
         [](TSysConfiguration &, Invoice &i) { i.reference = QStringLiteral("12345678901234567890"); }, false, false,
         false, "", "12345678901234567890"},
        {"an IBAN from Germany",
         [](TSysConfiguration &c, Invoice &) {
             // The type has to change as well: with QRR the valid company_qriban would be used and
             // the German account never looked at. The Swiss bill takes accounts of CH and LI
             // only.
             c.invoice_qrinvoice_type = klQRRT_NON;
             c.company_iban = QStringLiteral("DE02 1203 0000 0000 2020 51");
         },
         false, false, false, "", "(IBAN)"},
        {"creditor without town",
         [](TSysConfiguration &c, Invoice &) {
             c.company_city.clear();
             c.company_zip.clear();
         },
         false, false, false, "", "EmpfaengerOrt"},
        {"a page of its own", [](TSysConfiguration &c, Invoice &) { c.invoice_qrinvoice_printonnewpage = true; }, false,
         false, true, "PageSwissQRCode", "", "107.70"},
        {"the template's second page",
         [](TSysConfiguration &c, Invoice &) { c.invoice_qrinvoice_printonnewpage = true; }, true, false, true,
         "Page2", "", "107.70"},
        {"a template with its own bill", [](TSysConfiguration &, Invoice &) {}, false, true, true, "", "", "107.70"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The change of the previous case is still in the settings and has to go before the next
        // one is made.
        setCompany();
        Invoice invoice;
        c.change(*config, invoice);
        exec(QStringLiteral("delete from invoices"));
        addInvoice(invoice);
        // A case with an error expects exactly one message, so those of earlier cases must not be
        // counted.
        notifier->messages.clear();
        TKLReport report;
        buildInvoicePage(report, c.withPage2);
        // The summary band stands for a bill the user drew into the template. The function then
        // adds none of its own, but still provides the amount for the template to show.
        if (c.templateSummary)
            ReportGetOrCreateSummary(*ReportFindPage1(report), 3)->name = QStringLiteral("rsOwnBill");
        const qsizetype pagesBefore = report.pages().size();
        TKLBand *section = nullptr;
        EXPECT_EQ(ReportAddSwissQRBill(report, kInvoice, &section), c.printable);
        const QStringList errors = errorTexts();
        if (*c.error) {
            // An assertion, because front() on an empty list is undefined. It ends the whole test,
            // and the remaining cases with it.
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors.front().contains(QString::fromUtf8(c.error))) << errors.front().toStdString();
        } else {
            EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        }
        // The first character of an empty C string is 0, so this reads "a section exactly where a
        // page is named".
        EXPECT_EQ(section != nullptr, *c.sectionPage != 0);
        if (section) {
            EXPECT_EQ(section->page->name, QString::fromUtf8(c.sectionPage));
            EXPECT_EQ(report.FindBand(QStringLiteral("rsSwissInvoice")), section);
            TKLReportEngine engine(report);
            const QString pdf = writePdf(engine, QStringLiteral("case"));
            // The comparison goes through std::string, as two const char pointers would compare
            // addresses. Any page but Page1 comes second, so the number is both the page of the
            // bill and the length of the PDF.
            const int page = c.sectionPage == std::string("Page1") ? 1 : 2;
            EXPECT_EQ(pdfPageCount(pdf), page);
            EXPECT_TRUE(pdfPageText(pdf, page).contains(QStringLiteral("Zahlteil")));
        } else {
            EXPECT_EQ(report.FindBand(QStringLiteral("rsSwissInvoice")), nullptr);
            // A bill that is refused or not needed must not leave an empty page behind.
            EXPECT_EQ(report.pages().size(), pagesBefore);
        }
        const TKLReportVariable *amount = report.FindVariable(QStringLiteral("betrag_formatiert"));
        EXPECT_EQ(amount != nullptr, *c.amount != 0);
        if (amount)
            EXPECT_EQ(amount->value, QString::fromUtf8(c.amount));
        if (section) {
            const QStringList code = report.FindVariable(QString::fromUtf16(KLSwissQRPayloadVariable))->value.split(CRLF);
            ASSERT_EQ(code.size(), 31);
            EXPECT_EQ(code.at(18), QString::fromUtf8(c.amount));
        }
    }
}

// The countries of the bill come from the company's settings and the
// client's address: a code in any letter case or a country's name gives its
// code, an address without a country is domestic (the account's country for
// the company, the company's for the client); anything else stops the print
// with a message naming the party and its field, before a page is added.
TEST_F(PaymentCodeSectionDb, EachPartysCountryIsItsCodeOrThePrintIsRefusedWithAMessage)
{
    // An empty creditorCode marks a refusal. "AUT" fails for its three letters, "C" for its single
    // one, and "XX" has the right form but belongs to no country. In each refused case just one
    // party is wrong, so the message must name that one.
    const struct {
        const char *name;
        QString company;
        QString client;
        QString creditorCode;   // empty: refused
        QString debtorCode;
        const char *error;
    } cases[] = {
        {"codes", QStringLiteral("CH"), QStringLiteral("CH"), QStringLiteral("CH"), QStringLiteral("CH"), ""},
        {"lower case", QStringLiteral("ch"), QStringLiteral("de"), QStringLiteral("CH"), QStringLiteral("DE"), ""},
        {"names", QStringLiteral("Schweiz"), QStringLiteral("Österreich"), QStringLiteral("CH"), QStringLiteral("AT"),
         ""},
        {"none given: domestic", QString(), QString(), QStringLiteral("CH"), QStringLiteral("CH"), ""},
        {"a client in Liechtenstein", QStringLiteral("CH"), QStringLiteral("Liechtenstein"), QStringLiteral("CH"),
         QStringLiteral("LI"), ""},
        {"three letters", QStringLiteral("CH"), QStringLiteral("AUT"), QString(), QString(),
         "\"AUT\" ist kein Ländercode nach ISO 3166-1 aus zwei Großbuchstaben, etwa CH oder LI "
         "(ZahlungspflichtigerLand)"},
        {"no country at all", QStringLiteral("CH"), QStringLiteral("XX"), QString(), QString(),
         "Das Land des Zahlungspflichtigen \"XX\""},
        {"one letter", QStringLiteral("C"), QStringLiteral("CH"), QString(), QString(),
         "Das Land des Zahlungsempfängers \"C\" ist kein Ländercode"},
    };
    config->invoice_qrinvoice_type = klQRRT_NON;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setCompany();
        // Has to follow setCompany(), which sets QRR again. The account is then the ordinary CH93
        // one, and its country is what an empty company country falls back on.
        config->invoice_qrinvoice_type = klQRRT_NON;
        config->company_country = c.company;
        // The contact stays in the table for the whole test, so its country is updated, while the
        // invoice is deleted and inserted anew.
        exec(QStringLiteral("update contacts set country = ? where contact_nr = ?"), {c.client, kContact});
        exec(QStringLiteral("delete from invoices"));
        addInvoice({});
        notifier->messages.clear();
        TKLReport report;
        buildInvoicePage(report);
        const qsizetype pagesBefore = report.pages().size();
        TKLBand *section = nullptr;
        const bool printed = ReportAddSwissQRBill(report, kInvoice, &section);
        const QStringList errors = errorTexts();
        if (c.creditorCode.isEmpty()) {
            EXPECT_FALSE(printed);
            EXPECT_EQ(section, nullptr);
            EXPECT_EQ(report.pages().size(), pagesBefore);
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors.front().contains(QString::fromUtf8(c.error))) << errors.front().toStdString();
            continue;
        }
        ASSERT_TRUE(printed) << errors.join(u'\n').toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        const QStringList code = report.FindVariable(QString::fromUtf16(KLSwissQRPayloadVariable))->value.split(CRLF);
        ASSERT_EQ(code.size(), 31);
        EXPECT_EQ(code.at(10), c.creditorCode);
        EXPECT_EQ(code.at(26), c.debtorCode);
    }
}

TEST_F(PaymentCodeSectionDb, GiroCodeBelowTheSums)
{
    if (!haveTools())
        GTEST_SKIP() << "zbarimg, pdftoppm or pdftotext missing";
    config->company_iban = QStringLiteral("DE02 1203 0000 0000 2020 51");
    // By position: number, reference, comment, currency, total and VAT. 500.00 + 95.00 gives the
    // EUR595.00 of the code.
    addInvoice({QStringLiteral("R-2024-0100"), QString(), QStringLiteral("Danke"), kGermanLcid, 500.00, 95.00});
    TKLReport report;
    buildInvoicePage(report);
    TKLBand *section = nullptr;
    ASSERT_TRUE(ReportAddGiroCode(report, kInvoice, &section)) << errorTexts().join(u'\n').toStdString();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->name, u"rsGiroCode");
    // Unlike the Swiss bill, which is fixed to the foot of the page, this section follows directly
    // on the content above it.
    EXPECT_FALSE(section->printAtBottom);

    TKLReportEngine engine(report);
    const QString pdf = writePdf(engine, QStringLiteral("giro"));
    const QString text = pdfPageText(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Zahlungscode:"))) << text.toStdString();
    // The whole content is compared, so its order counts as well: after service tag, version,
    // character set and SCT come BIC, name, IBAN and amount. The two empty lines are purpose and
    // structured reference, and the last line is the free text made of invoice number and comment.
    // No cross covers this code, so zbarimg can read it.
    EXPECT_EQ(scanned(pdf, 1),
              QStringList({"BCD", "002", "1", "SCT", "BYLADEM1001", "Beispiel AG", "DE02120300000000202051",
                           "EUR595.00", "", "", "Rechnungsnummer: R-2024-0100 Danke"})
                  .join(CRLF));
}

TEST_F(PaymentCodeSectionDb, NoGiroCodeWithoutAnEuroAmountToPay)
{
    config->company_iban = QStringLiteral("DE02 1203 0000 0000 2020 51");
    // coded says whether the invoice earns a code, templateCode whether the template brings one. A
    // section is added only if the first holds and the second does not; a code in the template is
    // shown or hidden by the first alone.
    const struct {
        const char *name;
        Invoice invoice;
        bool templateCode;
        bool coded;
    } cases[] = {
        {"to pay", {QStringLiteral("R-1"), {}, {}, kGermanLcid, 10, 1.9}, true, true},
        {"nothing to pay", {QStringLiteral("R-1"), {}, {}, kGermanLcid, 0, 0}, false, false},
        {"francs", {QStringLiteral("R-1"), {}, {}, kSwissLcid, 10, 1.9}, false, false},
        {"cancelled", {QStringLiteral("R-1"), {}, {}, kGermanLcid, 10, 1.9, true}, false, false},
        {"cancelled, the template's code", {QStringLiteral("R-1"), {}, {}, kGermanLcid, 10, 1.9, true}, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from invoices"));
        addInvoice(c.invoice);
        TKLReport report;
        buildInvoicePage(report);
        TKLQRCode *own = nullptr;
        if (c.templateCode) {
            // The object must be in the report, with this name, before the call below, which shows
            // or hides it.
            own = ReportFindPage1(report)->bands().front()->add<TKLQRCode>();
            own->name = QStringLiteral("bcQRCode");
        }
        TKLBand *section = nullptr;
        // An invoice without a code is not a failure: the function returns true in all five cases,
        // so the print goes on.
        EXPECT_TRUE(ReportAddGiroCode(report, kInvoice, &section));
        EXPECT_TRUE(errorTexts().isEmpty());
        EXPECT_EQ(section != nullptr, c.coded && !c.templateCode);
        if (own)
            EXPECT_EQ(own->visible, c.coded);
        TKLReportEngine engine(report);
        QString error;
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        // Looks for the caption in the prepared pages. No PDF is written, so this test runs
        // without the external programs.
        EXPECT_EQ(KLReportFindText(engine.Prepared(), QStringLiteral("Zahlungscode:")) >= 0, c.coded && !c.templateCode);
    }
}

} // namespace paymentcodesectiontest
