// The built-in invoice layout over invoices read on every test server: the
// sums with and without discount, the items by kind, page breaks, the
// carried-forward subtotals and the page count of the footer, and the
// time-entry appendix. The display list, pdftotext and pdfinfo check it.
#include "kl_invoicereport.h"

#include "../../model/klentities_testkit.h"
#include "../engine/reportpdftools.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "kl_reporttext.h"
#include "kl_testrights.h"
#include "klentities.h"
#include "klfuncs_startup.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QMap>
#include <QTemporaryDir>

using namespace kl;
using namespace kl::report;
using namespace kl::report::test;

namespace invoicereporttest {

// These keys are fixed so that rows inserted by separate statements can refer to each other. Items
// take 1000 + position, the projects of the appendix 700 + n and their time entries 800 + n, so
// none of them meets these four.
const QString kInvoice = kl::test::testKey(601);
const QString kClient = kl::test::testKey(602);
const QString kContact = kl::test::testKey(603);
const QString kProject = kl::test::testKey(604);
constexpr int kEuro = 1031;

// SetUp stores one client with a contact and a project; a test then adds its own invoice and
// items, runs prepare() on a fresh engine and reads the result from engine.Prepared(). The invoice
// key is the same throughout, so a test that goes through several cases has to delete the rows of
// the previous one first.
class InvoiceReportDb : public kl::test::EntityDbTest {
protected:
    // The tables are named in the constructor because GoogleTest runs it before SetUp, where the
    // base class does its own part.
    InvoiceReportDb()
    {
        needLevelTables({QStringLiteral("invoices"), QStringLiteral("invoiceitems"), QStringLiteral("itemunits"),
                         QStringLiteral("clients"), QStringLiteral("contacts"), QStringLiteral("times"),
                         QStringLiteral("projects"), QStringLiteral("activities")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function. Without
        // this check the inserts below would run although the base had given up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The pinned day differs on purpose from the invoice date of 12 March that the sender test
        // stores: a layout printing the current day of this clock would show 14.03.2024 there.
        clock->set(QDateTime(QDate(2024, 3, 14), QTime(10, 0), QTimeZone::systemTimeZone()));
        KLFuncsInitialize();   // the caches of the signed-in user's rights
        KLRegisterReportFunctions();
        // Nothing creates this file in the temporary directory. The test of the item kinds relies
        // on that when it expects neither a logo nor a page header.
        KLSysConfiguration()->template_Logofilename = dir.filePath(QStringLiteral("fehlt.png"));
        // The client comes first because the contact and the project carry its key, and the
        // invoice later refers to all three.
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid) values (?, ?, ?)"),
             {kClient, QStringLiteral("Kunde GmbH"), 4711});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, address1, zip, city) values (?, ?, ?, ?, ?)"),
             {kContact, kClient, QStringLiteral("Hauptgasse 3"), QStringLiteral("3011"), QStringLiteral("Bern")});
        // A top-level project names itself as its parent. The projects of the time-entry test are
        // put below this one through the same column.
        exec(QStringLiteral("insert into projects (project_nr, client_nr, parent_project_nr, projectname, projectnumber, "
                            "accountmode) values (?, ?, ?, ?, ?, ?)"),
             {kProject, kClient, kProject, QStringLiteral("Umbau"), QStringLiteral("P-1"), 1});
    }

    void TearDown() override
    {
        // The caches go before the base class tears down what they were filled from. GoogleTest
        // also calls TearDown after a SetUp that skipped or failed, so this can run without
        // KLFuncsInitialize before it.
        KLFuncsFinalize();
        EntityDbTest::TearDown();
    }

    // The four amounts are stored as given and nothing is derived here: total is the net sum after
    // the discount, vat an amount and not a rate. 1000, 10, 900, 171 is therefore an invoice of
    // 1.000,00 less 10 % with a gross total of 1.071,00. The prepayment is not among the columns;
    // a test that needs one sets it with an update.
    void addInvoice(double beforeDiscount, double discount, double total, double vat)
    {
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, client_nr, contact_nr, project_nr, "
                            "currency_lcid, totalbeforediscount, discountpercentage, total, vat) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {kInvoice, QStringLiteral("R-2024-0007"), kClient, kContact, kProject, kEuro, beforeDiscount, discount,
              total, vat});
    }
    // The invoice anew with `count` items of 10,00 at 19 %.
    void addTenEach(int count)
    {
        // Both tables are emptied completely, since the next lines insert the same invoice key and
        // the same item keys again.
        exec(QStringLiteral("delete from invoices"));
        exec(QStringLiteral("delete from invoiceitems"));
        // 1.9 is 19 % of one item of 10,00: eight items give a net sum of 80,00 and a VAT of
        // 15,20.
        addInvoice(count * 10.0, 0, count * 10.0, count * 1.9);
        // Positions start at 1, so the running sum after item i is i * 10. The subtotal tests
        // compute their expected amounts from this.
        for (int i = 1; i <= count; ++i)
            addItem(i, 0, QStringLiteral("Leistung %1").arg(i), 10);
    }
    // An item of the kind at the position; its key is returned.
    QString addItem(int position, int kind, const QString &text, double total, const QString &comment = {})
    {
        // The key follows from the position, so a position may occur only once among the stored
        // items.
        const QString key = kl::test::testKey(1000 + position);
        // With a quantity of 1 the price, the price sum and the total are the same number. The VAT
        // rate is fixed at 19, and the item discount is left to the column's default; a test that
        // wants other rates updates the rows afterwards.
        exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, orderpos, itemtype, itemtext, "
                            "quantity, price, pricesum, total, vat, vatpercentage, comment) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {key, kInvoice, position, kind, text, 1, total, total, total, total * 0.19, 19, comment});
        return key;
    }

    // The report built, the invoice set and prepared.
    void prepare(TKLReportEngine &engine, bool discount = false)
    {
        // The flag concerns the discount columns of the items, not the discount of the whole
        // invoice. The tests of the sums leave it false and still expect the discount rows among
        // the totals.
        BuildInvoiceReport(engine, discount, false);
        // The variable selects the invoice and has to be set between building and preparing,
        // because Prepare is what reads the rows.
        engine.Report().SetVariable(QStringLiteral("invoice_nr"), kInvoice);
        QString error;
        // ASSERT_TRUE needs a function that returns void, which is why this helper returns
        // nothing. writePdf() returns a file name and has to use EXPECT_TRUE.
        ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    }
    QString writePdf(TKLReportEngine &engine)
    {
        // The name is the same on each call, so a test reads the file before it exports the next
        // report. The name is returned even if the export failed; the failure is then already
        // recorded.
        TKLPdfExport pdf;
        pdf.fileName = dir.filePath(QStringLiteral("rechnung.pdf"));
        QString error;
        EXPECT_TRUE(KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        return pdf.fileName;
    }

    // Holds the exported PDF and is deleted together with the fixture object after each test.
    QTemporaryDir dir;
};

// The items of a page by object name (the first of each name).
QMap<QString, TKLPreparedItem> itemsByName(const TKLPreparedPage &page)
{
    // QMap::insert would replace an earlier entry, hence the contains check. For objects printed
    // once per page the map is complete; for item cells it gives the first row of the page only.
    // Looking up a missing name with value() yields a default item, so tests ask contains() where
    // absence matters.
    QMap<QString, TKLPreparedItem> items;
    for (const TKLPreparedItem &item : page.items)
        if (!items.contains(item.objectName))
            items.insert(item.objectName, item);
    return items;
}

// Each case is compared as one flat list of labels and values, so a missing, an extra and a
// misplaced row all show up in the same comparison.
TEST_F(InvoiceReportDb, SumsWithAndWithoutDiscount)
{
    const struct {
        double discount;
        QStringList rows;   // label and value of each shown row, top to bottom
    } cases[] = {
        {10,
         {QStringLiteral("Nettobetrag"), QStringLiteral("1.000,00"), QStringLiteral("- Rabatt 10%"),
          QStringLiteral("-100,00"), QStringLiteral("Nettobetrag rabattiert"), QStringLiteral("900,00"),
          QStringLiteral("MwSt."), QStringLiteral("171,00"), QStringLiteral("Gesamtbetrag"),
          QStringLiteral("1.071,00")}},
        {0,
         {QStringLiteral("Nettobetrag"), QStringLiteral("1.000,00"), QStringLiteral("MwSt."), QStringLiteral("190,00"),
          QStringLiteral("Gesamtbetrag"), QStringLiteral("1.190,00")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.discount);
        exec(QStringLiteral("delete from invoices"));
        exec(QStringLiteral("delete from invoiceitems"));
        // With 10 % the last two arguments become 900 and 171, with 0 % they are 1000 and 190. The
        // gross totals 1.071,00 and 1.190,00 are then the sum of the two.
        addInvoice(1000, c.discount, 1000 * (1 - c.discount / 100), 1000 * (1 - c.discount / 100) * 0.19);
        addItem(1, 0, QStringLiteral("Beratung"), 1000);
        TKLReport report;
        TKLReportEngine engine(report);
        prepare(engine);
        // A single item leaves the sums on the first page, and the assertion also guards the
        // front() below against an empty list.
        ASSERT_EQ(engine.Prepared().pages.size(), 1);
        const auto items = itemsByName(engine.Prepared().pages.front());
        QStringList shown;
        QList<double> tops;
        // The names stand in the order of the layout from top to bottom. The list proves which
        // rows are shown, and the tops collected beside it prove that they are really placed in
        // that order.
        for (const char *row : {"memTotalNet", "memTotalDiscount", "memTotalwithoutDiscount", "memTotalVAT", "memTotal"}) {
            const QString name = QLatin1String(row);
            if (!items.contains(name))
                continue;
            const TKLPreparedItem value = items.value(name);
            // A label is found through the name of its value plus "Label". The value is cut at its
            // first space, so "1.000,00 €" is compared as "1.000,00" and the currency sign stays
            // out of this test.
            shown << items.value(name + QStringLiteral("Label")).text << value.text.section(u' ', 0, 0);
            tops << value.rect.top();
        }
        EXPECT_EQ(shown, c.rows);
        // rows of 0.7 cm one below the other, none left empty
        for (qsizetype i = 1; i < tops.size(); ++i)
            EXPECT_NEAR(tops[i] - tops[i - 1], 0.7 * KLReportPixelsPerCm, 0.5) << i;
    }
}

// The sums as the stored totals state them, whole cents one below the other
// that add up; with a prepayment the gross total, the prepayment and what is
// left to pay.
TEST_F(InvoiceReportDb, TheSumsAddUpInCentsAndShowThePrepayment)
{
    // In the first case the printed discount is the difference of the stored sums, 100,10 - 95,09
    // = 5,01, and the gross total is 95,09 + 18,01 = 113,10. In the second the stored total is
    // already reduced by the prepayment: 2400 + 456 = 2856 is the gross total, and 2856 - 1000 =
    // 1856 equals 1400 + 456.
    const struct {
        const char *name;
        double beforeDiscount, discount, total, vat, prepaid;
        std::vector<const char *> rows;
    } cases[] = {
        // 100.10 less 5 %: the discount of 5.005 is 5.01 and the rest 95.09
        {"half a cent of discount", 100.10, 5, 95.09, 18.01, 0,
         {"Nettobetrag", "100,10 €", "- Rabatt 5%", "-5,01 €", "Nettobetrag rabattiert", "95,09 €", "MwSt.", "18,01 €",
          "Gesamtbetrag", "113,10 €"}},
        {"prepayment", 2400, 0, 1400, 456, 1000,
         {"Nettobetrag", "2.400,00 €", "MwSt.", "456,00 €", "Gesamtbetrag", "2.856,00 €", "- Vorauszahlung",
          "-1.000,00 €", "Zahlbetrag", "1.856,00 €"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from invoices"));
        exec(QStringLiteral("delete from invoiceitems"));
        addInvoice(c.beforeDiscount, c.discount, c.total, c.vat);
        // The update needs no where clause because the deletes above leave one invoice in the
        // table.
        exec(QStringLiteral("update invoices set payment_prepaid = ?"), {c.prepaid});
        addItem(1, 0, QStringLiteral("Beratung"), c.beforeDiscount);
        TKLReport report;
        TKLReportEngine engine(report);
        prepare(engine);
        const auto items = itemsByName(engine.Prepared().pages.front());
        QStringList shown;
        QList<double> tops;
        // memTotal closes the list in both cases but changes its meaning. Without a prepayment it
        // is the "Gesamtbetrag"; with one that label moves up to memTotalGross and memTotal shows
        // the "Zahlbetrag".
        for (const char *row : {"memTotalNet", "memTotalDiscount", "memTotalwithoutDiscount", "memTotalVAT",
                                "memTotalGross", "memTotalPrepaid", "memTotal"}) {
            const QString name = QLatin1String(row);
            if (!items.contains(name))
                continue;
            // Here the text is compared in full, with the currency sign and the minus of the
            // deducted rows.
            shown << items.value(name + QStringLiteral("Label")).text << items.value(name).text;
            tops << items.value(name).rect.top();
        }
        // The euro sign takes several bytes in UTF-8, so the expected texts must be decoded with
        // fromUtf8; QLatin1String would turn each byte into a character of its own.
        QStringList expected;
        for (const char *text : c.rows)
            expected << QString::fromUtf8(text);
        EXPECT_EQ(shown, expected);
        for (qsizetype i = 1; i < tops.size(); ++i)
            EXPECT_NEAR(tops[i] - tops[i - 1], 0.7 * KLReportPixelsPerCm, 0.5) << i;
    }
}

// The sender block and the page footer name the own company of the
// settings, its bank account and tax numbers (the invoice's tax number of
// its e-invoice data); rates print with their decimals.
TEST_F(InvoiceReportDb, TheSenderIsTheOwnCompanyAndRatesKeepTheirDecimals)
{
    // The settings must be in place before prepare(), which both builds the layout and fills it.
    TSysConfiguration *sys = KLSysConfiguration();
    sys->company_name = QStringLiteral("Müller Software GmbH");
    sys->company_address1 = QStringLiteral("Hauptstraße 1");
    sys->company_zip = QStringLiteral("86150");
    sys->company_city = QStringLiteral("Augsburg");
    sys->company_country = QStringLiteral("Deutschland");
    sys->company_iban = QStringLiteral("DE02120300000000202051");
    sys->company_bic = QStringLiteral("BYLADEM1001");
    sys->company_vatid = QStringLiteral("DE123456789");
    sys->company_phone = QStringLiteral("0821 123456");
    sys->company_email = QStringLiteral("rechnung@mueller-software.de");
    addInvoice(100, 0, 100, 12.5);
    // The tax number travels as JSON in the additionalfields column of the invoice and is expected
    // again at the end of the page footer, behind "Steuernr.".
    TKLObjectERechnung data;
    data.fields.seller_id_BT32 = QStringLiteral("143/123/45678");
    exec(QStringLiteral("update invoices set additionalfields = ?, invoicedate = ?"),
         {data.ToJSONString(), QDateTime(QDate(2024, 3, 12), QTime(0, 0))});
    addItem(1, 0, QStringLiteral("Beratung"), 100);
    // addItem stores 19 % and no discount, so the rates with a decimal are set afterwards. The VAT
    // amount of the item stays as it was; the test looks at the printed rates.
    exec(QStringLiteral("update invoiceitems set discountpercentage = 12.5, vatpercentage = 12.5"));
    TKLReport report;
    TKLReportEngine engine(report);
    // The flag is needed here: memDiscount is a cell of the discount columns.
    prepare(engine, true);
    const auto items = itemsByName(engine.Prepared().pages.front());
    EXPECT_EQ(items.value(QStringLiteral("memCompanyName")).text, u"Müller Software GmbH");
    // An empty line separates the postal address from the phone number and the mail address.
    EXPECT_EQ(items.value(QStringLiteral("memCompanyAddress")).text,
              u"Hauptstraße 1\n86150 Augsburg\nDeutschland\n\nTel.: 0821 123456\nrechnung@mueller-software.de");
    EXPECT_EQ(items.value(QStringLiteral("memDate")).text, u"Augsburg, 12.03.2024");
    // The IBAN is stored without spaces and printed in groups of four, which leaves the two digits
    // 51 at the end.
    EXPECT_EQ(items.value(QStringLiteral("memFooter")).text,
              u"Müller Software GmbH · Hauptstraße 1 · 86150 Augsburg\n"
              u"IBAN DE02 1203 0000 0000 2020 51 · BIC BYLADEM1001 · USt.-ID DE123456789 · Steuernr. 143/123/45678");
    EXPECT_EQ(items.value(QStringLiteral("memDiscount")).text, u"12,5 %");
    EXPECT_EQ(items.value(QStringLiteral("memVATPercentage")).text, u"12,5 %");
    // with the discount columns the description keeps the width of 25 characters
    const TKLPreparedItem text = items.value(QStringLiteral("memItemtext"));
    // The width is measured in the item's own font, so the limit follows the font size. On a
    // failure the message gives the width in centimetres, the unit of the layout.
    EXPECT_GE(text.rect.width(), 25 * QFontMetricsF(KLReportQFont(text.font)).averageCharWidth())
        << text.rect.width() / KLReportPixelsPerCm << " cm";
    // None of these three words occurs in the data set above, so finding one means that a text of
    // another origin was left in the printed page.
    for (const TKLPreparedItem &item : engine.Prepared().pages.front().items)
        for (const char *sample : {"Vantrel", "DE00", "Beispiel"})
            EXPECT_FALSE(item.text.contains(QLatin1String(sample))) << item.objectName.toStdString();
}

// The sums never stand alone at the top of a page: the last item goes with
// them, and the page it leaves carries its subtotal at its foot.
TEST_F(InvoiceReportDb, TheSumsKeepWithTheLastItemAndThePageFootCarriesTheSubtotal)
{
    // Guards the test itself. If the sums fitted on the first page for every count, the checks on
    // a page change would never run and the loop would pass without proving anything.
    bool moved = false;
    // Each further item moves the end of the list down by one row, so the range walks across the
    // point where the items still fit on the page but the sums below them do not.
    for (int count = 8; count <= 20; ++count) {
        SCOPED_TRACE(count);
        addTenEach(count);
        TKLReport report;
        TKLReportEngine engine(report);
        prepare(engine);
        int printed = 0;
        for (const TKLPreparedPage &page : engine.Prepared().pages) {
            // The number of items on earlier pages. It is the base for both checks: whether this
            // page brings an item of its own, and whether the sums stand on a later page.
            const int before = printed;
            for (const TKLPreparedItem &item : page.items)
                printed += item.objectName == u"memItemtext" ? 1 : 0;
            const auto items = itemsByName(page);
            if (items.contains(QStringLiteral("memTotal"))) {
                // At least one item must have been counted on the page of the sums; equality would
                // mean that they moved on without the last item.
                EXPECT_GT(printed, before) << "the sums went alone";
                moved = moved || before > 0;
            } else {
                // A page without the sums must have the subtotal. The expected amount covers the
                // pages so far, not just this one: with 12 items printed it is "120,00 €".
                ASSERT_TRUE(items.contains(QStringLiteral("memFooterTotal")));
                EXPECT_EQ(items.value(QStringLiteral("memFooterTotal")).text, QStringLiteral("%1,00 €").arg(printed * 10));
            }
        }
        // An item that is lost or repeated at a page change would alter the count.
        EXPECT_EQ(printed, count);
    }
    EXPECT_TRUE(moved) << "no count put the sums on a page of their own";
}

TEST_F(InvoiceReportDb, ItemsByKind)
{
    if (tool("pdfinfo").isEmpty())
        GTEST_SKIP() << "pdfinfo missing";
    // The total of 300 is the ordinary item of 100 plus the partial payment of 200. The amount of
    // the subtotal row repeats the 100 and does not count again.
    addInvoice(300, 0, 300, 57);
    // The third argument chosen here and below runs through the kinds: 2 heading, 0 ordinary item,
    // 3 free text, 4 subtotal, 1 separator, 5 page break, 6 partial payment.
    addItem(1, 2, QStringLiteral("Überschrift Planung"), 0);
    addItem(2, 0, QStringLiteral("Beratung"), 100, QStringLiteral("vor Ort in Bern"));
    addItem(3, 3, QStringLiteral("Freier Text über die Breite"), 0);
    addItem(4, 4, QStringLiteral("Zwischensumme Planung"), 100);
    addItem(5, 1, QStringLiteral("Trenner"), 0);
    addItem(6, 5, QStringLiteral("Seitenumbruch"), 0);
    addItem(7, 6, QStringLiteral("Abschlag"), 200);
    TKLReport report;
    TKLReportEngine engine(report);
    prepare(engine);
    const QString pdf = writePdf(engine);
    EXPECT_EQ(pdfPageCount(pdf), 2);   // the page break item
    ASSERT_EQ(engine.Prepared().pages.size(), 2);

    // by row: the objects shown in the row of each item text
    QMap<QString, QStringList> rowObjects;
    QMap<QString, QRectF> rowRects;
    for (const TKLPreparedPage &page : engine.Prepared().pages) {
        // The rows are collected page by page because positions are relative to a page, and two
        // rows on different pages can have the same top. Headings print their text through
        // memItemtextHeader or memItemtext, so either may mark a row.
        QList<TKLPreparedItem> rows;
        for (const TKLPreparedItem &item : page.items)
            if (item.bandName == u"ddInvoiceItems" && (item.objectName == u"memItemtext" || item.objectName == u"memItemtextHeader"))
                rows << item;
        for (const TKLPreparedItem &row : rows) {
            rowRects.insert(row.text, row.rect);
            // An object belongs to a row if its top lies less than 8 pixels from that of the row's
            // text. Objects without text are passed over, so an empty cell does not raise the
            // counts checked below.
            for (const TKLPreparedItem &item : page.items)
                if (item.bandName == u"ddInvoiceItems" && !item.text.isEmpty()
                    && qAbs(item.rect.top() - row.rect.top()) < 8)
                    rowObjects[row.text] << item.objectName + u'=' + item.text;
        }
    }
    // heading and free text span the width after the indent
    for (const char *wide : {"Überschrift Planung", "Freier Text über die Breite"}) {
        ASSERT_TRUE(rowRects.contains(QString::fromUtf8(wide))) << wide;
        EXPECT_NEAR(rowRects.value(QString::fromUtf8(wide)).width(), 18.9 * KLReportPixelsPerCm, 1.0) << wide;
        // The one entry is the text itself: no position, quantity or price may stand beside it.
        EXPECT_EQ(rowObjects.value(QString::fromUtf8(wide)).size(), 1) << wide;
    }
    // the subtotal: its text and its amount only
    QStringList subtotal = rowObjects.value(QStringLiteral("Zwischensumme Planung"));
    // Sorting only gives the message of a failure a stable order; the checks do not depend on it.
    subtotal.sort();
    EXPECT_EQ(subtotal.size(), 2) << subtotal.join(u'|').toStdString();
    EXPECT_TRUE(subtotal.join(u'|').contains(QStringLiteral("memTotalPrice=100,00")))
        << subtotal.join(u'|').toStdString();
    // ordinary items and partial payments are numbered without position text
    EXPECT_TRUE(rowObjects.value(QStringLiteral("Beratung")).contains(QStringLiteral("memItemPos=1")))
        << rowObjects.value(QStringLiteral("Beratung")).join(u'|').toStdString();
    // The printed number is not the stored position: "Beratung" is stored at 2 and prints 1,
    // "Abschlag" at 7 and prints 2, because heading, free text, subtotal, separator and page break
    // use up no number.
    EXPECT_TRUE(rowObjects.value(QStringLiteral("Abschlag")).contains(QStringLiteral("memItemPos=2")))
        << rowObjects.value(QStringLiteral("Abschlag")).join(u'|').toStdString();
    // the page break item opens page 2
    EXPECT_EQ(KLReportFindText(engine.Prepared(), QStringLiteral("Seitenumbruch")), 1);
    // The search returns a page index counted from 0, so 1 is the second page. The partial payment
    // follows the break and has to land there as well.
    EXPECT_EQ(KLReportFindText(engine.Prepared(), QStringLiteral("Abschlag")), 1);
    // the comment line below its item
    QList<QRectF> comment, item;
    // The last argument receives the rectangles of the hits. The assertion makes sure that there
    // is one before front() is used below; for the item the next lines check the list itself.
    ASSERT_EQ(KLReportFindText(engine.Prepared(), QStringLiteral("vor Ort in Bern"), 0, &comment), 0);
    KLReportFindText(engine.Prepared(), QStringLiteral("Beratung"), 0, &item);
    ASSERT_FALSE(item.isEmpty());
    EXPECT_GT(comment.front().top(), item.front().top());
    // no logo file: no logo, no page header
    const auto first = itemsByName(engine.Prepared().pages.front());
    EXPECT_FALSE(first.contains(QStringLiteral("imgLogo")));
    for (const TKLPreparedPage &page : engine.Prepared().pages)
        for (const TKLPreparedItem &i : page.items)
            EXPECT_NE(i.bandName, u"PageHeader");
}

TEST_F(InvoiceReportDb, SubtotalsCarriedFromPageToPage)
{
    if (tool("pdfinfo").isEmpty() || tool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdfinfo or pdftotext missing";
    // 60 items fill several pages, 2 fit on one. The short invoice covers the case in which
    // nothing may be carried at all.
    for (const int count : {60, 2}) {
        SCOPED_TRACE(count);
        addTenEach(count);
        TKLReport report;
        TKLReportEngine engine(report);
        prepare(engine);
        const QString pdf = writePdf(engine);
        const int pages = pdfPageCount(pdf);
        // The loop below takes its page count from the PDF and indexes the prepared pages with it,
        // so the two must agree before it starts.
        ASSERT_EQ(pages, int(engine.Prepared().pages.size()));
        // Three pages are the least that give a middle page, which has a subtotal both carried in
        // and carried out.
        if (count == 2)
            EXPECT_EQ(pages, 1);
        else
            ASSERT_GE(pages, 3);
        // the items of each page and what it carries
        int printed = 0;
        // Pages count from 1 in the PDF text and in "Seite 1 von 3", but from 0 in the prepared
        // list, hence p - 1.
        for (int p = 1; p <= pages; ++p) {
            const QString text = pdfPageText(pdf, p);
            EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(p).arg(pages))) << p;
            const TKLPreparedPage &page = engine.Prepared().pages.at(p - 1);
            const int before = printed;
            for (const TKLPreparedItem &item : page.items)
                printed += item.objectName == u"memItemtext" ? 1 : 0;
            const auto items = itemsByName(page);
            const bool totalHere = items.contains(QStringLiteral("memTotal"));
            const bool headerShown = items.contains(QStringLiteral("memHeaderTotal"));
            const bool footerShown = items.contains(QStringLiteral("memFooterTotal"));
            // carried in from page 2 on until the total printed; carried out unless the total printed
            EXPECT_EQ(headerShown, p > 1 && before < count && printed > before) << p;
            // The two conditions meet at a page change: if page 1 held 25 items, its foot and the
            // head of page 2 would both read "250,00 €".
            EXPECT_EQ(footerShown, !totalHere && printed < count) << p;
            // The expected text is put together without a thousands separator. That holds for sums
            // below 1.000,00, that is for fewer than 100 items.
            if (footerShown)
                EXPECT_EQ(items.value(QStringLiteral("memFooterTotal")).text,
                          QStringLiteral("%1,00 €").arg(printed * 10)) << p;
            if (headerShown) {
                EXPECT_EQ(items.value(QStringLiteral("memHeaderTotal")).text,
                          QStringLiteral("%1,00 €").arg(before * 10)) << p;
                // The label is looked up in the text of the PDF, so the carried line is proven to
                // reach the exported file and not just the display list.
                EXPECT_TRUE(text.contains(QStringLiteral("Übertrag:")));
            }
        }
        EXPECT_EQ(printed, count);
    }
}

TEST_F(InvoiceReportDb, TimeEntryAppendix)
{
    addInvoice(100, 0, 100, 19);
    const QString item = addItem(1, 0, QStringLiteral("Stunden laut Nachweis"), 100);
    // Three entries that differ in the accountmode of their project. All are listed, but the total
    // of 1:45 is 60 + 45 minutes: the 30 minutes of the project with accountmode 0 are left out.
    const struct {
        int minutes, accountmode;
        const char *from;
    } entries[] = {{60, 2, "2024-03-11T08:00:00"}, {30, 0, "2024-03-12T09:00:00"}, {45, 1, "2024-03-13T10:15:00"}};
    int n = 0;
    for (const auto &e : entries) {
        // Each entry gets a project of its own below kProject, because the accountmode is a
        // property of the project and not of the time.
        const QString project = kl::test::testKey(700 + n);
        exec(QStringLiteral("insert into projects (project_nr, client_nr, parent_project_nr, projectname, "
                            "projectnumber, accountmode) values (?, ?, ?, ?, ?, ?)"),
             {project, kClient, kProject, QStringLiteral("Teil %1").arg(n), QStringLiteral("P-1.%1").arg(n),
              e.accountmode});
        // The text carries no zone, so Qt reads it as local time and the appendix can be compared
        // with the same hours.
        const QDateTime from = QDateTime::fromString(QLatin1String(e.from), Qt::ISODate);
        // The entry is tied to the invoice item by invoiceitem_nr. The end is the start plus the
        // minutes: 10:15 and 45 minutes give 11:00.
        exec(QStringLiteral("insert into times (times_nr, project_nr, invoiceitem_nr, fromtime, tilltime, "
                            "minutesneeded, comment) values (?, ?, ?, ?, ?, ?, ?)"),
             {kl::test::testKey(800 + n), project, item, from, from.addSecs(e.minutes * 60), e.minutes,
              QStringLiteral("Eintrag %1").arg(n)});
        ++n;
    }
    // The plain run has to come first, as nothing in the loop takes the anonymising back.
    for (const bool anonymous : {false, true}) {
        SCOPED_TRACE(anonymous);
        if (anonymous) {
            // The right is granted before the switch is asked for, and the assertion stops the
            // test if anonymising did not take effect.
            kl::test::KLGrantRightsForTest({KLRightAnonymizeUsers});
            ASSERT_TRUE(KLAnonymizeEmployees());
        }
        TKLReport report;
        TKLReportEngine engine(report);
        // prepare() cannot be used here: the appendix page has to be added after the layout is
        // built and before it is prepared.
        BuildInvoiceReport(engine, false, false);
        engine.Report().SetVariable(QStringLiteral("invoice_nr"), kInvoice);
        AddInvoiceTimeEntryPage(engine, kInvoice);
        QString error;
        ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
        const int page = KLReportFindText(engine.Prepared(), QStringLiteral("Zeitnachweis"));
        // The index must be at least 1 because the invoice itself takes the first page. It also
        // keeps a failed search from reaching pages.at().
        ASSERT_GE(page, 1);
        EXPECT_EQ(engine.Prepared().pages.at(page).orientation, TKLOrientation::Landscape);
        const auto items = itemsByName(engine.Prepared().pages.at(page));
        EXPECT_EQ(items.value(QStringLiteral("memoLabelGesamt")).text, u"Gesamt:");
        EXPECT_EQ(items.value(QStringLiteral("memoTotalSummary")).text, u"1:45");
        QStringList times;
        // Five characters with a colon single out times of day such as "10:15" or "xx:xx". A
        // duration such as "1:45" has four and drops out.
        for (const TKLPreparedItem &i : engine.Prepared().pages.at(page).items)
            if (i.bandName == u"MasterData" && i.text.contains(u':') && i.text.size() == 5)
                times << i.text;
        // A start and an end for each of the three entries, the one left out of the total
        // included.
        EXPECT_EQ(times.size(), 6) << times.join(u'|').toStdString();
        // Anonymising replaces the times of day, while the total above and the comments of the
        // entries below are expected unchanged.
        if (anonymous)
            EXPECT_EQ(times.count(QStringLiteral("xx:xx")), 6);
        else
            EXPECT_TRUE(times.contains(QStringLiteral("10:15")) && times.contains(QStringLiteral("11:00")))
                << times.join(u'|').toStdString();
        EXPECT_GE(KLReportFindText(engine.Prepared(), QStringLiteral("Eintrag 2"), page), page);
    }
}

} // namespace invoicereporttest
