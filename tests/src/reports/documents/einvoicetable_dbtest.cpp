// Invoices as a business writes them, each built in the invoice dialog's own
// item list and saved by the dialog's save, then written through the
// program's own commands: the invoice list's XRechnung export (UBL and CII)
// and its PDF command for the ZUGFeRD invoice. Every file goes through the
// official rules (one call per run), and per invoice the amount due the
// printed page states (pdftotext), BT-115 of each XML and the dialog's
// "Gesamt:" agree to the cent; the printed sums equal BT-109 and BT-110 where
// the invoice has no partial payments. The built-in layout's prepared pages
// hold no clipped and no overlapping text. A sweep of random discount and
// surcharge invoices compares the same figures without the PDF. SQLite holds
// the same data as every server here, so the table runs on it alone.
#include "kl_invoiceprint.h"

#include "../engine/reportpdftools.h"
#include "../printing/emailreport_testkit.h"
#include "einvoiceexport.h"
#include "invoicecommands.h"
#include "invoiceeditrules.h"
#include "invoiceitemadd.h"
#include "invoiceitemlist.h"
#include "invoiceitemposting.h"
#include "invoicepartialpayments.h"
#include "kl_einvoicecheck.h"
#include "kl_reportengine.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reporttext.h"
#include "kl_reporttools.h"
#include "kl_testlocations.h"
#include "kl_testrights.h"
#include "klentities.h"
#include "klfuncs_startup.h"
#include "kl_testowncompany.h"
#include "kluserparams.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <functional>
#include <iostream>

using namespace kl;
using namespace kl::test;
using kl::report::test::run;
using kl::report::test::tool;

namespace {

// Both are values for the invoice row's currency_lcid. save() writes this one for all invoices,
// and the case "Franken" replaces it with the next.
constexpr int kEuro = 1031;
constexpr int kFranc = 2055;
const QString kAustria = testKey(130);   // contact with an Austrian VAT id
const QString kSwiss = testKey(131);     // contact in Zürich
const QString kLumpSum = QStringLiteral("{FD53F186-D378-43A0-B2EE-F0648A58180B}");

Currency Money(double value) { return CurrencyFromDouble(value); }

// Amounts as the files state them ("1234.56") and as the page prints them
// ("1.234,56 €") in cents.
qint64 CentsOfXml(const QString &text) { return qRound64(text.toDouble() * 100); }
qint64 CentsOfPrint(QString text)
{
    // Dropping everything but digits, comma and minus removes the thousands dots along with the
    // currency: "1.234,56 €" becomes "1234,56", then "1234.56", then 123456 cents. The dots must
    // go before the comma turns into one, or "1.234.56" would not parse. A text without digits
    // gives 0.
    text.remove(QRegularExpression(QStringLiteral("[^0-9,\\-]")));
    text.replace(u',', u'.');
    return qRound64(text.toDouble() * 100);
}
// The division by 100 yields cents because the amount's plain number counts ten-thousandths of the
// currency unit: 12.34 is held as 123400 and becomes 1234.
qint64 CentsOf(Currency amount) { return qRound64(double(amount) / 100.0); }

// The first value of an element in an XML text (namespace prefix included).
QString XmlValue(const QByteArray &xml, const QString &element)
{
    // A blank must follow the name before attributes, so a longer element name with the same
    // beginning does not match. The content may hold no "<", so an element with children is passed
    // over. No match gives an empty string, which CentsOfXml turns into 0.
    const QRegularExpression re(QStringLiteral("<%1(?: [^>]*)?>([^<]*)</%1>").arg(QRegularExpression::escape(element)));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(xml));
    return m.hasMatch() ? m.captured(1) : QString();
}

// The amount a printed sum row states: the text after its label on the
// last page that has it ("Gesamtbetrag   1.234,56 €").
QString PrintedRow(const QString &text, const QString &label)
{
    // The label has to start a line or follow two white spaces, and two more must come after it.
    // That keeps "Nettobetrag" from matching the row "Nettobetrag rabattiert", where a single
    // blank and a word follow. The amount needs a decimal comma with two digits and something
    // after it, the currency.
    const QRegularExpression re(QStringLiteral("(?:^|\\s{2})%1\\s{2,}(-?[0-9.]+,[0-9]{2}\\s*\\S+)").arg(QRegularExpression::escape(label)),
                                QRegularExpression::MultilineOption);
    // Later matches overwrite earlier ones, so a sum repeated on several pages counts with its
    // last value. Without a match the result stays empty, which the caller uses to try another
    // label.
    QString last;
    for (auto it = re.globalMatch(text); it.hasNext();)
        last = it.next().captured(1);
    return last;
}

// The texts of a prepared page that do not fit their place (cut off at the
// side or below) or lie over another text.
QStringList ClippedOrOverlapping(const report::TKLPreparedPage &page)
{
    QStringList faults;
    QList<const report::TKLPreparedItem *> texts;
    for (const report::TKLPreparedItem &item : page.items) {
        // Blank texts are left out of both checks: they show nothing, so neither a small frame nor
        // an overlap matters.
        if (item.kind != report::TKLPreparedKind::Text || item.text.trimmed().isEmpty())
            continue;
        texts << &item;
        // The needed size is measured with the item's own font, width, wrapping and gaps; with
        // other values the comparison with its frame would say nothing about the page.
        const QSizeF need = report::KLReportTextSize(item.text, item.font, item.rect.width(), item.wordWrap, item.html,
                                                     item.gapX, item.gapY);
        // Half a unit of tolerance absorbs rounding in the measured size, so a text that just
        // fills its frame is not reported.
        if (need.width() > item.rect.width() + 0.5 || need.height() > item.rect.height() + 0.5)
            faults << QStringLiteral("cut: %1 \"%2\" (%3 x %4 in %5 x %6)")
                          .arg(item.objectName, item.text)
                          .arg(need.width(), 0, 'f', 1)
                          .arg(need.height(), 0, 'f', 1)
                          .arg(item.rect.width(), 0, 'f', 1)
                          .arg(item.rect.height(), 0, 'f', 1);
    }
    // Starting the inner loop at i + 1 compares each pair once and no text with itself.
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            // Frames are compared, not the drawn glyphs. The overlap must exceed half a unit in
            // width and in height, so frames that merely touch along an edge pass; frames apart
            // from each other give an empty rectangle.
            const QRectF both = texts[i]->rect.intersected(texts[j]->rect);
            if (both.width() > 0.5 && both.height() > 0.5)
                faults << QStringLiteral("over: %1 \"%2\" / %3 \"%4\"")
                              .arg(texts[i]->objectName, texts[i]->text, texts[j]->objectName, texts[j]->text);
        }
    return faults;
}

// One invoice of the table: its items as the dialog's list takes them, and
// what the invoice row and the settings say beyond the defaults.
struct TableCase {
    const char *name;
    // Adds the lines to an empty list that already has its rounding mode and its visible columns.
    std::function<void(TKLInvoiceItemListModel &)> items;
    // Runs inside save() after the defaults are filled in, so whatever it sets replaces them.
    // Empty means the defaults stand.
    std::function<void(TKLInvoiceData &)> invoice = {};
    TKLInvoiceRoundMode roundMode = klivrmRoundItems;
    // Shows the percentage and the price discount columns. The setting travels with the list into
    // the row's printcolumns and from there into the printed page.
    bool discountColumns = false;
    QString taxNumber = {};        // the invoice's "Steuernummer (BT-32)"
    bool withoutVatId = false;     // the own company has no VAT id
    // A final invoice: first a down-payment invoice of this net amount at
    // 19 % (written out too), which the final invoice deducts.
    double downPayment = 0;
};

// A priced line as the dialog adds it, then edited in its cells.
int Item(TKLInvoiceItemListModel &m, const QString &text, double quantity, double price, double rate,
         const std::function<void(TInvoiceItemRec &)> &edit = {})
{
    // The returned number is the line's index in Lines(); callers use it to attach a comment to
    // that line.
    const int root = AddEmptyNodeItem(m, {}, QString(), text, QString(), rate, quantity, Money(price), 0);
    // The edit writes straight into the record, past the list, so the sums are stale until
    // RecalcGroupSum has run.
    if (edit) {
        edit(m.Lines()[size_t(root)].rec);
        m.RecalcGroupSum(false);
    }
    return root;
}

// Holds the database, the configuration and the helpers both tests use: newList() makes a list,
// save() stores it as an invoice, and the export helpers switch the stored row to the wanted form
// and run the list's command. SetUp changes process-wide state (TMPDIR, the print hook, the report
// module, the rights), which TearDown puts back or releases. The output directory and the counter
// of saved invoices are shared by the helpers.
class EInvoiceTableDb : public EmailReportDbTest {
protected:
    // The tables are requested in the constructor because the base class's SetUp runs after it and
    // has to know them by then.
    EInvoiceTableDb()
    {
        needLevelTables({QStringLiteral("invoices"), QStringLiteral("invoiceitems"), QStringLiteral("itemunits"),
                         QStringLiteral("catalogitems"), QStringLiteral("documents"), QStringLiteral("documentlinks"),
                         QStringLiteral("documentprojects"), QStringLiteral("documentfolders"),
                         QStringLiteral("times"), QStringLiteral("projectitems"), QStringLiteral("invoicereminders"),
                         QStringLiteral("system")});
    }
    void SetUp() override
    {
        EmailReportDbTest::SetUp();
        // A skip or a fatal failure in the base's SetUp returns from that function alone, so it
        // has to be asked for here before the rest relies on the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        if (server() != TestServer::SQLite)
            GTEST_SKIP() << "the invoices are the same on every server; SQLite runs them";
        // The clock stands on the invoice date that save() writes, so whatever depends on today
        // gives the same result on any day.
        clock->set(QDateTime(QDate(2026, 6, 10), QTime(10, 0), QTimeZone::systemTimeZone()));
        ASSERT_TRUE(tmp.isValid());
        // The old value is read before the new one is set, as TearDown needs it. On Unix,
        // temporary files then go to the fixture's own directory, which is deleted with it.
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        KLFuncsInitialize();
        report::KLRegisterReportFunctions();
        report::KLCreateReportModule();
        KLGrantRightsForTest({KLRightInvoiceEdit, KLRightInvoicesView, KLRightInvoicePrint, KLRightInvoicePricesVisible});
        // The hook is read before KLInstallInvoicePrint runs; afterwards there would be no earlier
        // value left for TearDown to restore.
        savedPrint = KLPrintOrExportInvoiceHook().get();
        KLInstallInvoicePrint();
        sys = KLSysConfiguration();
        KLSetTestOwnCompany(*sys);
        sys->invoice_default_vat = 19;
        sys->ModuleActiveDMS = false;
        sys->ModuleActiveClients = true;
        // Template and logo names are emptied so that no configured file takes part in the print.
        sys->invoice_template.clear();
        sys->template_Logofilename.clear();
        // Exports go to the temporary directory unless a test chooses another one, as the first
        // test does to keep its files.
        out = tmp.path();
        // the system row whose invoice counter the dialog's first save advances
        exec(QStringLiteral("insert into {id system} (system_nr, invoice_next_number) "
                            "values ('{11111111-1111-1111-1111-111111111111}', 1)"));
        // The client's own VAT id is emptied, while the two foreign contacts inserted below bring
        // one each. The routing id set here is rewritten for each case by the first test.
        exec(QStringLiteral("update clients set clientid = 10042, leitwegid = '04011000-12345-03', "
                            "vatid = null where client_nr = ?"),
             {kClientC});
        exec(QStringLiteral("update contacts set address1 = 'Rathausplatz 1', zip = '86150', city = 'Augsburg', "
                            "country = 'Deutschland', phone1 = '0821 3240' where contact_nr = ?"),
             {kContactK});
        // This contact and the Swiss one belong to the same client as the default contact, so a
        // case changes the buyer's country by replacing contact_nr alone.
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, name, address1, zip, city, "
                            "country, email1, vatid) values (?, ?, 1, 'Einkauf', 'Ringstraße 5', '1010', 'Wien', "
                            "'Österreich', 'einkauf@wien.example', 'ATU12345678')"),
             {kAustria, kClientC});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, name, address1, zip, city, "
                            "country, email1, vatid) values (?, ?, 1, 'Buchhaltung', 'Bahnhofstrasse 10', '8001', "
                            "'Zürich', 'Schweiz', 'buchhaltung@zuerich.example', 'CHE123456789')"),
             {kSwiss, kClientC});
        // a 0 % question of the export is answered with yes, the rest as offered
        notifier->onNotify = [this](const TNotification &m) {
            // The answer is assigned at the moment the question arrives and for this caption
            // alone, so no prepared yes is left over for a different question.
            if (m.caption == QStringLiteral("Pflichtfelder für XRechnung"))
                notifier->answers = {mrYes};
        };
    }
    void TearDown() override
    {
        // The handler captures the fixture, so it is removed before the fixture goes away.
        notifier->onNotify = {};
        KLPrintOrExportInvoiceHook().set(savedPrint);
        report::KLFreeReportModule();
        // TearDown also runs when SetUp was skipped early, before KLFuncsInitialize, so there may
        // be nothing to finalize.
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        KLLoadUserRights({});
        qputenv("TMPDIR", savedTmp);
        // The base comes last, as it came first in SetUp.
        EmailReportDbTest::TearDown();
    }

    // The configuration holds a rounding mode as well. Both tests set sys->invoice_roundmode to
    // the same mode before calling this, since the list and the output have to round alike for
    // their figures to agree.
    TKLInvoiceItemListModel newList(TKLInvoiceRoundMode mode)
    {
        TKLInvoiceItemsEnv env;
        env.defaultVAT = 19;
        env.roundMode = mode;
        TKLInvoiceItemListModel m(env);
        return m;
    }

    // The invoice as the dialog saves it: its row with the list's totals and
    // the list's lines posted in the save's transaction. Its key.
    QString save(const QString &number, TKLInvoiceItemListModel &model, const std::function<void(TKLInvoiceData &)> &set,
                 const QString &taxNumber = QString())
    {
        // The counter gives each saved invoice a key of its own, starting at testKey(2001), well
        // away from the keys of the contacts. A down-payment invoice uses one up too.
        const QString key = testKey(2000 + ++saved);
        TKLObjectInvoiceDB invoice(main);
        TKLInvoiceData &r = invoice.fields;
        r.invoice_nr = key;
        r.invoicenumber = number;
        r.invoicename = QStringLiteral("Leistungen Juni");
        r.client_nr = kClientC;
        r.contact_nr = kContactK;
        r.project_nr = kProjectP;
        r.invoicedate = EncodeDate(2026, 6, 10);
        r.date_due = EncodeDate(2026, 6, 24);
        r.ordernumber = QStringLiteral("B-77");
        r.paymentterms = QStringLiteral("14 Tage netto");
        r.currency_lcid = kEuro;
        r.hasvat = true;
        r.vatpercentage = 19;   // as the dialog gathers it
        // Output type and version are just starting values: the sweep sets its own, and exportXml
        // and exportPdf rewrite them in the stored row.
        r.invoiceoutputtype = kliotZugferd;
        r.xrechnungversion = klxvZugferd;
        r.xrechnungtype = klxrtCommercialInvoice;
        // The case's changes come after the defaults they replace and before the list takes over
        // discount, cash discount and prepayment. Called later, they would reach the row but not
        // the totals.
        if (set)
            set(r);
        // The list computes the totals, so it needs the row's percentages and the prepayment
        // first. KLInvoiceEditTakeItemTotals then copies the finished figures back into the row.
        model.SetDiscountPercentage(r.discountpercentage);
        model.SetSkontoPercentage(r.skontopercentage);
        model.SetSkontoDays(r.skontodays);
        model.SetInvoicePaymentPrepaid(r.payment_prepaid.value);
        // The visible columns are stored with the invoice; listed() reads them back for the
        // exports and the layout check.
        r.printcolumns = model.GetPrintColumnSettingsAsString();
        KLInvoiceEditTakeItemTotals(r, model);
        if (!taxNumber.isEmpty())
            invoice.objErechnung.fields.seller_id_BT32 = taxNumber;
        // Both callbacks hold the same posting: prepareItems fills it from the list once the save
        // passes the invoice key, and postItems writes what was prepared. The shared pointer lets
        // the second see what the first put there.
        auto posting = std::make_shared<TKLInvoiceItemsPosting>();
        TKLInvoiceSaveRequest request;
        request.itemsTotal.value = model.TotalPriceWithDiscountAndVAT();
        // The list is captured by reference, which is enough because the save runs before this
        // function returns.
        request.prepareItems = [&model, posting](TKLADConnection &adc, const QString &invoice_nr) {
            *posting = InvoiceItemsPostingOf(model, invoice_nr);
            return PrepareInvoiceItemPosting(adc, *posting);
        };
        request.postItems = [posting](TKLADConnection &adc, const QString &) {
            return PostInvoiceItemLines(adc, *posting).ok;
        };
        const TKLInvoiceSaveResult result = KLInvoiceEditSave(invoice, request);
        // An ASSERT cannot be used in a function that returns a value, so a failed save is
        // reported here and returned as an empty key, which the callers assert on.
        EXPECT_TRUE(result.ok) << number.toStdString() << ": " << notifier->texts().join(u'\n').toStdString();
        return result.ok ? key : QString();
    }

    // The invoice as the invoice list has it.
    TInvoiceRec listed(const QString &key)
    {
        TInvoiceRec rec;
        // Reads the row as it is stored now, so the export helpers must update it before they call
        // this. Fields are taken by position and have to follow the order of the select.
        auto q = KLDBOpenSQLParams(QStringLiteral("select invoicenumber, invoiceoutputtype, printcolumns, templatename "
                                                  "from invoices where invoice_nr = :k"),
                                   {{QStringLiteral("k"), key}}, false);
        rec.invoice_nr = key;
        rec.invoicenumber = q->Fields(0).AsString();
        rec.invoiceoutputtype = TKLInvoiceOutputType(q->Fields(1).AsInteger());
        rec.printcolumns = q->Fields(2).AsString();
        rec.templatename = q->Fields(3).AsString();
        return rec;
    }

    // The list's XRechnung export in the version, into the file asked for; the written file.
    QString exportXml(const QString &key, int version, const QString &name)
    {
        // The same saved invoice serves for several forms: only type and version in the row change
        // between two exports. The update must come before listed(), which reads the type that the
        // command goes by.
        exec(QStringLiteral("update invoices set invoiceoutputtype = 3, xrechnungversion = ? where invoice_nr = ?"),
             {version, key});
        // The notifier hands this path to the command when it asks where to write.
        notifier->fileNames = {QDir(out).filePath(name + QStringLiteral(".xml"))};
        TKLInvoiceOutputRequest request;
        request.xml = true;
        request.preview = false;
        EXPECT_TRUE(KLPrintOrExportInvoice(nullptr, listed(key), request)) << notifier->texts().join(u'\n').toStdString();
        const QDir dir(out);
        // The written name is the requested one plus an underscore and an addition, so the file is
        // looked up by pattern. For "rechnung01-ubl" that is "rechnung01-ubl_*.xml". Names
        // therefore have to differ between exports into one directory, or an earlier file could be
        // returned. No match gives an empty string.
        const QStringList written = dir.entryList({name + QStringLiteral("_*.xml")}, QDir::Files);
        return written.isEmpty() ? QString() : dir.filePath(written.first());
    }

    // The list's PDF command of the ZUGFeRD invoice; the written file.
    QString exportPdf(const QString &key, const QString &name)
    {
        // Puts the row back to the PDF form after an XML export has changed it, and leaves it so
        // for later readers such as layoutFaults().
        exec(QStringLiteral("update invoices set invoiceoutputtype = 4, xrechnungversion = 3 where invoice_nr = ?"), {key});
        const QString file = QDir(out).filePath(name + QStringLiteral(".pdf"));
        notifier->fileNames = {file};
        TKLInvoiceOutputRequest request;
        request.pdf = true;
        request.preview = false;
        EXPECT_TRUE(KLPrintOrExportInvoice(nullptr, listed(key), request)) << notifier->texts().join(u'\n').toStdString();
        // The path is returned whether or not a file was written; the caller checks that it
        // exists.
        return file;
    }

    // The built-in layout's prepared pages of the invoice, as its print prepares them.
    QStringList layoutFaults(const QString &key)
    {
        TKLInvoicePrint print(nullptr, key);
        const TInvoiceRec rec = listed(key);
        // The options get the address of this list, so it lives in the fixture and outlasts both
        // the options and the print.
        columns = rec.printcolumns.split(u'\n', Qt::SkipEmptyParts);
        TKLInvoicePrintOptions o = KLInvoicePrintOptionsFor(rec, TKLInvoiceOutputRequest{}, &columns, false);
        // Turned off because nothing but the laid-out pages is wanted here, not the e-invoice.
        o.IsZugferd = false;
        // A failed preparation is returned as a fault. An empty list would read as a page without
        // faults.
        if (!print.Prepare(o))
            return {QStringLiteral("not prepared")};
        QStringList faults;
        // The pages belong to the engine inside print, so they are examined while print still
        // exists.
        const report::TKLPreparedReport &prepared = print.Engine().Prepared();
        for (qsizetype p = 0; p < prepared.pages.size(); ++p)
            for (const QString &f : ClippedOrOverlapping(prepared.pages[p]))
                faults << QStringLiteral("page %1: %2").arg(p + 1).arg(f);
        return faults;
    }

    QTemporaryDir tmp;
    QByteArray savedTmp;
    QString out;
    TSysConfiguration *sys = nullptr;
    TKLPrintOrExportInvoice savedPrint;
    QStringList columns;
    int saved = 0;
};

// Each case runs from items through save() to two XML files and a PDF, and its figures are
// compared at once. The file paths are collected, and the rule check runs after the loop on all of
// them together.
TEST_F(EInvoiceTableDb, EveryInvoicePassesTheOfficialRulesAndStatesOneAmountDue)
{
    // Ampersand, quotes and angle brackets have to survive the XML, and the length forces the item
    // text to wrap on the page.
    const QString longText = QStringLiteral(
        "Konzeption, Umsetzung und Dokumentation der Schnittstelle zwischen Warenwirtschaft und Webshop einschließlich "
        "Abstimmungsterminen, Testläufen mit Echtdaten, Fehlerbehebung nach der Abnahme und Einweisung der "
        "Mitarbeiterinnen & Mitarbeiter in die neuen Abläufe (\"Phase 2\") <Teil B>");
    const TableCase cases[] = {
        {"ein Satz", [](TKLInvoiceItemListModel &m) { Item(m, QStringLiteral("Beratung"), 8, 95, 19); }},
        {"gemischte Sätze",
         [](TKLInvoiceItemListModel &m) {
             Item(m, QStringLiteral("Wartung Server"), 3.5, 89.9, 19);
             Item(m, QStringLiteral("Fachbuch"), 2, 39.95, 7);
             Item(m, QStringLiteral("Porto"), 1, 4.8, 19);
         }},
        {"Positionsrabatte",
         [](TKLInvoiceItemListModel &m) {
             // 12.5 % of 99.99 is 12.49875, so this line cannot come out in whole cents without
             // rounding. The next line takes its discount as an amount instead of a percentage.
             Item(m, QStringLiteral("Lizenz"), 3, 33.33, 19, [](TInvoiceItemRec &r) { r.discountpercentage = 12.5; });
             Item(m, QStringLiteral("Schulung"), 2, 450, 19, [](TInvoiceItemRec &r) { r.discountprice.value = Money(50); });
             Item(m, QStringLiteral("Handbuch"), 1, 24.9, 7, [](TInvoiceItemRec &r) { r.discountpercentage = 5; });
         },
         {}, klivrmRoundItems, true},
        {"Rechnungsrabatt gemischt",
         [](TKLInvoiceItemListModel &m) {
             // The prices sit on a rounding edge: 12.5 % of 100.04 is 12.505 and of 100.05 is
             // 12.50625. Rounded per tax rate that makes 12.51 + 12.51 = 25.02, but 12.5 % of the
             // sum 200.09 is 25.01125, so 25.01. Page and files must settle on the same cent.
             Item(m, QStringLiteral("Entwicklung"), 1, 100.04, 19);
             Item(m, QStringLiteral("Fachbuch"), 1, 100.05, 7);
         },
         [](TKLInvoiceData &r) { r.discountpercentage = 12.5; }},
        {"Zuschlag",
         [](TKLInvoiceItemListModel &m) {
             // A negative discount percentage is a surcharge: 270.00 plus 7.5 % is 290.25, and
             // 17.35 plus 7.5 % is 18.65125, which needs rounding.
             Item(m, QStringLiteral("Notdienst"), 2.25, 120, 19);
             Item(m, QStringLiteral("Material"), 1, 17.35, 7);
         },
         [](TKLInvoiceData &r) { r.discountpercentage = -7.5; }},
        {"Skonto",
         [](TKLInvoiceItemListModel &m) { Item(m, QStringLiteral("Installation"), 1, 1234.56, 19); },
         [](TKLInvoiceData &r) {
             // The cash discount is given as figures and again in the wording of the terms; the
             // two have to be kept equal by hand.
             r.skontopercentage = 2;
             r.skontodays = 10;
             r.paymentterms = QStringLiteral("14 Tage netto, 10 Tage 2 % Skonto");
         }},
        {"Vorauszahlung",
         [](TKLInvoiceItemListModel &m) { Item(m, QStringLiteral("Jahreswartung"), 1, 2400, 19); },
         [](TKLInvoiceData &r) { r.payment_prepaid.value = Money(1000); }},
        {"Reverse Charge",
         [](TKLInvoiceItemListModel &m) { Item(m, QStringLiteral("Beratung Wien"), 6, 110, 0); },
         [](TKLInvoiceData &r) { r.contact_nr = kAustria; }},
        {"Schweizer Kunde",
         [](TKLInvoiceItemListModel &m) { Item(m, QStringLiteral("Software-Lizenz"), 1, 980, 0); },
         [](TKLInvoiceData &r) { r.contact_nr = kSwiss; }},
        {"0 % im Inland",
         [](TKLInvoiceItemListModel &m) {
             // A 0 % line next to a 19 % line for a contact in Germany puts two tax rates with
             // different grounds into one invoice.
             Item(m, QStringLiteral("Spende Material"), 1, 250, 0);
             Item(m, QStringLiteral("Beratung"), 1, 100, 19);
         }},
        {"Sonderzeichen und lange Texte",
         [longText](TKLInvoiceItemListModel &m) {
             const int root = Item(m, longText, 1, 4999.99, 19);
             SetItemComment(m, root, QStringLiteral("Müller & Söhne <GmbH> \"Straße\" – 5 € / 3 ½ Std."));
             Item(m, QStringLiteral("Größenänderung: Überstunden à 1,5 × Satz"), 4, 112.5, 19);
         },
         [](TKLInvoiceData &r) {
             r.invoicename = QStringLiteral("Äöü & <Sonder> \"Zeichen\"");
             r.ordernumber = QStringLiteral("B-77/Ä&Ö");
         }},
        {"ohne Leitweg-ID",
         [](TKLInvoiceItemListModel &m) { Item(m, QStringLiteral("Hosting"), 12, 29.9, 19); }},
        {"nur Steuernummer",
         [](TKLInvoiceItemListModel &m) { Item(m, QStringLiteral("Gutachten"), 1, 850, 19); },
         {}, klivrmRoundItems, false, QStringLiteral("143/123/45678"), true},
        {"Rundung auf die Summe",
         [](TKLInvoiceItemListModel &m) {
             // 30.09 less 3 % is 29.1873, and with 19 % tax 34.732887, so 34.73. The rounded parts
             // 29.19 and 5.55 add up to 34.74 instead. Rounding on the total makes this cent
             // visible if one of the outputs rounds elsewhere.
             Item(m, QStringLiteral("Stunde A"), 1, 10.03, 19);
             Item(m, QStringLiteral("Stunde B"), 1, 10.03, 19);
             Item(m, QStringLiteral("Stunde C"), 1, 10.03, 19);
         },
         [](TKLInvoiceData &r) { r.discountpercentage = 3; }, klivrmRoundTotal},
        {"Franken",
         [](TKLInvoiceItemListModel &m) {
             Item(m, QStringLiteral("Beratung Zürich"), 3.5, 110, 0);
             Item(m, QStringLiteral("Spesen"), 1, 45.35, 0);
         },
         [](TKLInvoiceData &r) {
             // Contact and currency are set separately, since save() starts from euro whatever the
             // contact's country is.
             r.contact_nr = kSwiss;
             r.currency_lcid = kFranc;
             r.discountpercentage = 5;
         },
         klivrmRoundItems, true},
        {"Prozentposition",
         [](TKLInvoiceItemListModel &m) {
             // With the percent unit, the quantity 3 on 5000 means 150; taken as a plain quantity
             // it would be 15000. The unit is set through the edit because Item has no parameter
             // for it.
             Item(m, QStringLiteral("Projekt"), 1, 5000, 19);
             Item(m, QStringLiteral("Verwaltungspauschale"), 3, 5000, 19,
                  [](TInvoiceItemRec &r) { r.itemunit_nr = QString::fromUtf16(KLInvoiceItemUnitPercent); });
         }},
        {"Summen am Seitenfuß",
         [](TKLInvoiceItemListModel &m) {
             for (int i = 1; i <= 13; ++i)
                 Item(m, QStringLiteral("Leistung %1").arg(i), i, 17.5 + i, i % 3 == 0 ? 7 : 19);
         },
         [](TKLInvoiceData &r) { r.discountpercentage = 2.5; }},
        {"zwei Seiten",
         [](TKLInvoiceItemListModel &m) {
             // Enough lines to run past the first page, so the sums are looked for in the text of
             // all pages.
             for (int i = 1; i <= 40; ++i)
                 Item(m, QStringLiteral("Arbeitsschritt %1").arg(i), 1.25, 61.3 + i, 19);
         }},
        {"Schlussrechnung nach Abschlag",
         [](TKLInvoiceItemListModel &m) {
             Item(m, QStringLiteral("Umbau Bürotrakt"), 1, 4200, 19);
             Item(m, QStringLiteral("Einbaumöbel"), 1, 1350.4, 19);
         },
         [](TKLInvoiceData &r) { r.discountpercentage = 2; },
         klivrmRoundItems, false, {}, false, 1500},
        {"langer Zahlungstext",
         [](TKLInvoiceItemListModel &m) { Item(m, QStringLiteral("Umbau"), 1, 3800, 19); },
         [](TKLInvoiceData &r) {
             // The cash discount stands in the text alone here; skontopercentage keeps its
             // default.
             r.paymentterms = QStringLiteral("Zahlbar innerhalb von 30 Tagen ohne Abzug, bei Zahlung innerhalb von 8 "
                                             "Tagen 2 % Skonto; Teilzahlungen nach Absprache");
             r.ordernumber = QStringLiteral("BEST-2026-000481-ABC");
         }},
    };

    // the files stay for a person to look at
    out = testsBinaryPath() + QStringLiteral("/einvoicetable");
    // exportXml finds its file by pattern, so files of an earlier run must be gone or one of them
    // could be taken for the new one.
    QDir(out).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(out));
    QStringList files;
    int n = 0;
    for (const TableCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The configuration object outlives a case, so rounding mode and VAT id are written anew
        // each time; otherwise the case without a VAT id would affect those after it.
        sys->invoice_roundmode = c.roundMode;
        sys->company_vatid = c.withoutVatId ? QString() : QStringLiteral("DE123456789");
        // This case is recognised by its name, so renaming it in the table means changing the
        // comparison here. It stores a null; the others get the routing id back.
        exec(QStringLiteral("update clients set leitwegid = ? where client_nr = ?"),
             {QString::fromUtf8(c.name) == u"ohne Leitweg-ID" ? QVariant(QMetaType::fromType<QString>())
                                                               : QVariant(QStringLiteral("04011000-12345-03")),
              kClientC});
        TKLInvoiceItemListModel model = newList(c.roundMode);
        // The columns are set before the items are added and before save() reads the settings for
        // printcolumns.
        model.SetColumnVisible(kliiDiscount, c.discountColumns);
        model.SetColumnVisible(kliiDiscountPrice, c.discountColumns);
        c.items(model);
        // The running number is raised here once per case and also numbers the files, so
        // "R-2026-004" belongs to "rechnung04".
        const QString number = QStringLiteral("R-2026-%1").arg(++n, 3, 10, QLatin1Char('0'));
        std::function<void(TKLInvoiceData &)> invoiceFields = c.invoice;
        if (c.downPayment > 0) {
            // the down-payment invoice (a partial invoice, 326) the final one deducts
            TKLInvoiceItemListModel first = newList(c.roundMode);
            // The net amount is one line at 19 %: 1500 makes 1785 with tax.
            Item(first, QStringLiteral("1. Abschlag"), 1, c.downPayment, 19);
            // The down payment is saved first because the final invoice needs its key for the
            // chain and its stored row for the payments to deduct. Its date lies before the final
            // invoice's.
            const QString base = save(number + QStringLiteral("-A"), first, [](TKLInvoiceData &r) {
                r.invoicetype = klivtFirstPartial;
                r.xrechnungtype = klxrtPartialInvoice;
                r.invoicedate = EncodeDate(2026, 5, 4);
                KLInvoiceEditApplyChain(r, QString(), QString(), 1);
            });
            ASSERT_FALSE(base.isEmpty());
            const QString name = QStringLiteral("abschlag%1").arg(n, 2, 10, QLatin1Char('0'));
            files << exportXml(base, klxv3_x, name + QStringLiteral("-ubl")) << exportXml(base, klxvZugferd, name + QStringLiteral("-cii"))
                  << exportPdf(base, name);
            QList<TKLInvoicePartialPayment> payments;
            // The payments are read back from the database, not taken from the first list, so the
            // final invoice deducts what was really stored.
            ASSERT_TRUE(ReadPartialPayments(*main, QString(), base, 2, EncodeDate(2026, 6, 10), payments));
            ASSERT_EQ(payments.size(), 1);
            // The list is marked as a final invoice before the payments are added as items.
            model.IsFinalPartial = true;
            AddInvoiceitemsForPartialPayments(model, payments);
            // The case's own settings run first and the chain fields after them, so a case cannot
            // undo the final type or the link to the down payment.
            invoiceFields = [c, base, number](TKLInvoiceData &r) {
                if (c.invoice)
                    c.invoice(r);
                r.invoicetype = klivtFinal;
                r.xrechnungtype = klxrtCommercialInvoice;
                KLInvoiceEditApplyChain(r, base, number + QStringLiteral("-A"), 2);
            };
        }
        const QString key = save(number, model, invoiceFields, c.taxNumber);
        ASSERT_FALSE(key.isEmpty());
        // Read after save(), because only there does the list receive the discount and the
        // prepayment that this total depends on.
        const qint64 dialog = CentsOf(model.TotalPriceWithDiscountAndVAT());

        const QString name = QStringLiteral("rechnung%1").arg(n, 2, 10, QLatin1Char('0'));
        // The three exports rewrite the same row one after the other. The PDF comes last, so the
        // row is back in its form when layoutFaults() reads it below.
        const QString ubl = exportXml(key, klxv3_x, name + QStringLiteral("-ubl"));
        const QString cii = exportXml(key, klxvZugferd, name + QStringLiteral("-cii"));
        const QString pdf = exportPdf(key, name);
        ASSERT_FALSE(ubl.isEmpty());
        ASSERT_FALSE(cii.isEmpty());
        ASSERT_TRUE(QFile::exists(pdf));
        files << ubl << cii << pdf;

        // A file that cannot be opened gives an empty text, hence 0 cents, and the comparison with
        // the printed amount shows it.
        const auto read = [](const QString &file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray uxml = read(ubl), cxml = read(cii);
        // BT-115 has a different element in each syntax: PayableAmount in UBL, DuePayableAmount in
        // CII.
        const qint64 bt115u = CentsOfXml(XmlValue(uxml, QStringLiteral("cbc:PayableAmount")));
        const qint64 bt115c = CentsOfXml(XmlValue(cxml, QStringLiteral("ram:DuePayableAmount")));
        QString text;
        for (int p = 1, pages = report::test::pdfPageCount(pdf); p <= pages; ++p)
            text += report::test::pdfPageText(pdf, p);
        // "Zahlbetrag" is taken where the page prints it; otherwise "Gesamtbetrag" is the amount
        // due.
        const QString due = PrintedRow(text, QStringLiteral("Zahlbetrag")).isEmpty()
                                ? PrintedRow(text, QStringLiteral("Gesamtbetrag"))
                                : PrintedRow(text, QStringLiteral("Zahlbetrag"));
        ASSERT_FALSE(due.isEmpty()) << text.toStdString();
        const qint64 printed = CentsOfPrint(due);
        EXPECT_EQ(printed, bt115u);
        EXPECT_EQ(printed, bt115c);
        EXPECT_EQ(printed, dialog);
        // the printed sums are the file's (a final invoice prints the payments it deducts as items)
        if (c.downPayment == 0)
            EXPECT_EQ(CentsOfPrint(PrintedRow(text, QStringLiteral("MwSt."))),
                      CentsOfXml(XmlValue(cxml, QStringLiteral("ram:TaxTotalAmount"))));
        // The sign of the list's percentage decides which label the net row carries: above zero
        // the discounted one, below zero the surcharge one, at zero the plain one.
        const double rate = model.DiscountPercentage();
        const QString discounted = PrintedRow(text, rate > 0   ? QStringLiteral("Nettobetrag rabattiert")
                                                    : rate < 0 ? QStringLiteral("Nettobetrag mit Zuschlag")
                                                               : QStringLiteral("Nettobetrag"));
        if (c.downPayment == 0)
            EXPECT_EQ(CentsOfPrint(discounted), CentsOfXml(XmlValue(uxml, QStringLiteral("cbc:TaxExclusiveAmount"))));
        // one number format: no amount in the English form
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(?<![\\d.])\\d+\\.\\d{2}(?![\\d.,])"))))
            << text.toStdString();
        // the own company, never a sample
        EXPECT_TRUE(text.contains(QStringLiteral("IBAN DE02 1203 0000 0000 2020 51"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Vantrel")));
        EXPECT_FALSE(text.contains(QStringLiteral("DE00")));
        // Comparing with an empty list, not asking whether it is empty, makes a failure print the
        // faults.
        EXPECT_EQ(layoutFaults(key), QStringList());
    }

    // Asked after the loop on purpose: without the checker all comparisons have still run, and
    // failures among them still count despite the skip.
    if (const QString missing = EInvoiceCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const TEInvoiceCheck check = RunEInvoiceChecker(files);
    EXPECT_EQ(check.code, 0) << check.error.toStdString();
    EXPECT_EQ(check.failures, QStringList());
    std::cout << "official rules: " << files.size() << " files of " << n << " invoices, "
              << check.failures.size() << " failed rules" << std::endl;
}

// 200 invoices of random items with a random discount or surcharge (fixed
// seed), saved by the dialog's save: the dialog's "Gesamt:", the amount the
// built-in layout prints, BT-115 of both XML forms and the stored row's
// amount due are one figure, and BT-109 + BT-110 = BT-112 in each file.
TEST_F(EInvoiceTableDb, ASweepOfDiscountAndSurchargeInvoicesStatesOneAmountDue)
{
    // The fixed seed repeats the same invoices on each run. Each draw moves the sequence on, so
    // adding or reordering one changes all invoices after it.
    QRandomGenerator random(20260610);
    // 19 stands twice so that about half of the lines get it, and 7 and 0 about a quarter each.
    const double rates[] = {19, 7, 19, 0};
    // Zero is left out, so each invoice has a discount or a surcharge. Values such as 3.33 and
    // 33.33 seldom come out in whole cents.
    const double discounts[] = {-15, -7.5, -3.33, -1, 1, 2.5, 3, 3.33, 5, 7.5, 10, 12.5, 15, 33.33};
    const double itemDiscounts[] = {0, 0, 0, 5, 12.5, 33.33};
    int differences = 0;
    QStringList examples;
    for (int n = 1; n <= 200; ++n) {
        // About one invoice in four rounds on the total, the others per item.
        const TKLInvoiceRoundMode mode = random.bounded(4) == 0 ? klivrmRoundTotal : klivrmRoundItems;
        sys->invoice_roundmode = mode;
        TKLInvoiceItemListModel model = newList(mode);
        model.SetColumnVisible(kliiDiscount, true);
        const int lines = 1 + int(random.bounded(6));
        for (int i = 0; i < lines; ++i) {
            // Quantities are quarters from 0.25 to 20, and prices below run from 0.01 to 999.99,
            // so a line can have fractions of a cent before rounding.
            const double quantity = (1 + random.bounded(80)) / 4.0;
            const double price = (1 + random.bounded(99999)) / 100.0;
            const double itemDiscount = itemDiscounts[random.bounded(int(std::size(itemDiscounts)))];
            Item(model, QStringLiteral("Posten %1").arg(i + 1), quantity, price, rates[random.bounded(4)],
                 [itemDiscount](TInvoiceItemRec &r) { r.discountpercentage = float(itemDiscount); });
        }
        const double discount = discounts[random.bounded(int(std::size(discounts)))];
        // Replaces the output type and version that save() fills in by default.
        const QString key = save(QStringLiteral("S-%1").arg(n), model, [discount](TKLInvoiceData &r) {
            r.discountpercentage = discount;
            r.invoiceoutputtype = kliotXRechnung;
            r.xrechnungversion = klxv3_x;
        });
        ASSERT_FALSE(key.isEmpty());

        // The e-invoice is read from the saved row and built once; both writers then work from
        // that one build. No files are written and the official rules are not run, which keeps 200
        // invoices affordable.
        TEInvoiceSource source;
        ASSERT_TRUE(ReadEInvoiceSource(key, source));
        const TEInvoiceBuild build = BuildEInvoice(source);
        const QByteArray ubl = WriteEInvoiceUbl(build.invoice), cii = WriteEInvoiceCii(build.invoice);
        const TEInvoice &e = build.invoice;

        TKLInvoicePrint print(nullptr, key);
        TKLInvoicePrintOptions o;
        o.preview = false;
        ASSERT_TRUE(print.Prepare(o));
        // The amount is taken from the prepared item itself, not from a PDF. If memTotal stands on
        // several pages, the last one counts; if it is missing, the text stays empty and counts as
        // 0 cents.
        QString printedText;
        for (const report::TKLPreparedPage &page : print.Engine().Prepared().pages)
            for (const report::TKLPreparedItem &item : page.items)
                if (item.objectName == u"memTotal")
                    printedText = item.text;

        // In order: the dialog, the printed page, UBL, CII, and the amount due from the stored
        // row. All are in whole cents, so they can be compared exactly.
        const qint64 figures[] = {CentsOf(model.TotalPriceWithDiscountAndVAT()), CentsOfPrint(printedText),
                                  CentsOfXml(XmlValue(ubl, QStringLiteral("cbc:PayableAmount"))),
                                  CentsOfXml(XmlValue(cii, QStringLiteral("ram:DuePayableAmount"))),
                                  CentsOf(build.printedDue)};
        const bool same = std::all_of(std::begin(figures), std::end(figures), [&](qint64 f) { return f == figures[0]; });
        // Both tests are needed: the amounts due can be equal although the net and tax behind them
        // do not add up.
        const bool sums = e.taxExclusive + e.taxTotal == e.taxInclusive && build.agrees();
        if (!same || !sums) {
            // Deviations are counted, not reported one by one, and the first five are kept with
            // their figures. An example whose five figures are equal failed on the sums.
            ++differences;
            if (examples.size() < 5)
                examples << QStringLiteral("S-%1: %2 %3 %4 %5 %6").arg(n).arg(figures[0]).arg(figures[1]).arg(figures[2])
                                .arg(figures[3]).arg(figures[4]);
        }
    }
    EXPECT_EQ(differences, 0) << examples.join(u'\n').toStdString();
}

} // namespace
