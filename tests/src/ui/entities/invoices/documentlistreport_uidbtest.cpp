// The printed document list, here the invoice list's, read back from the PDF
// with pdftotext: the title
// "Rechnungen", the client of the header, one line per invoice under the
// caption of its group, "Summe:" under a group of one currency and none
// under a group of two, no "Gesamt:" over rows of two currencies.

#include "documentlistreport.h"
#include "invoicelistexport.h"
#include "invoicelistcells.h"
#include "kl_listreport.h"

#include "../../../reports/engine/reportpdftools.h"

#include "kl_reportengine.h"
#include "kl_reportoutput.h"
#include "kl_testfixturedb.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Builds invoice rows in memory, turns them into the print model grouped by client, lets the
// report engine lay them out and export a PDF, and checks the text lines read back from page 1.
// The fixture's print does the whole chain and leaves the report and its engine in place, so a
// test can also look at object positions and prepared items afterwards. The database schema is
// created, but the rows never go through it.
TDateTime reportDay(int y, int m, int d) { return TDateTime::fromQDate(QDate(y, m, d)); }

// The total is given in whole units and the VAT is always 19 % of it: 100 becomes 1'000'000, that
// is 100,00, and 190'000, that is 19,00. The subject repeats the invoice number, so a printed line
// can hold that number twice.
TInvoiceRec reportRow(const QString &number, const QString &client, const QString &clientKey, qint64 total,
                      int lcid, const QString &comment = QString())
{
    TInvoiceRec r;
    r.Nodetype = ntivInvoice;
    r.invoicenumber = number;
    r.invoicename = QStringLiteral("Wartung ") + number;
    r.clientname = client;
    r.client_nr = clientKey;
    r.invoicedate = reportDay(2026, 6, 1);
    r.total = TKLCurrency{total * 10'000};
    r.vat = TKLCurrency{total * 1'900};
    r.currency_lcid = lcid;
    r.comment = comment;
    return r;
}

class InvoiceListReportUiDb : public PinnedFixtureDbTest {
protected:
    InvoiceListReportUiDb() : PinnedFixtureDbTest(QStringLiteral("InvoiceListReportUiDb"), localAt(2026, 6, 10, 12)) {}
    bool build() override { return buildFullSchema(); }

    // The report of the rows grouped by client, as PDF text lines.
    QStringList print(std::vector<TInvoiceRec> rows)
    {
        // The usual five columns. The client is not among them, so in these reports a client's
        // name comes from the group caption and not from the rows.
        return print(std::move(rows), {{invoicecol::Invoicedate, QStringLiteral("Datum"), true},
                                       {invoicecol::Invoicenumber, QStringLiteral("Rech.Nr."), true},
                                       {invoicecol::Invoicename, QStringLiteral("Betreff"), true},
                                       {invoicecol::Total, QStringLiteral("Netto"), true},
                                       {invoicecol::TotalVAT, QStringLiteral("Brutto"), true}});
    }
    // Takes the column list from the caller. The steps depend on each other: the model and header
    // first, then the build into the report, then Prepare, and only then the export, which reads
    // the prepared pages.
    QStringList print(std::vector<TInvoiceRec> rows, const QList<TKLInvoiceTreeColumn> &treeColumns)
    {
        const QList<TKLInvoicePrintColumn> columns = KLInvoicePrintColumns(treeColumns);
        TKLDocumentReportInput input;
        input.model = std::make_shared<const TKLDocumentPrintModel>(
            KLInvoiceDocumentPrintModel(KLInvoicePrintModelOf(std::move(rows), columns, klgbivClient)));
        input.options = KLInvoiceReportOptions(QString());
        input.header.client = QStringLiteral("Müller & Söhne");
        input.statusText = KLInvoiceReportStatusText(klisDue);
        // Empties the report before a new engine is made for it, so the list is built without
        // objects from an earlier print.
        report.Clear();
        engine = std::make_unique<report::TKLReportEngine>(report);
        QString error;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a list. After a failure the later steps still run, and the first
        // message is the one to read.
        EXPECT_TRUE(KLBuildDocumentListReport(*engine, input, &error)) << error.toStdString();
        EXPECT_TRUE(engine->Prepare(&error)) << error.toStdString();
        report::TKLPdfExport pdf;
        pdf.fileName = dir.filePath(QStringLiteral("rechnungen.pdf"));
        EXPECT_TRUE(report::KLReportExportPdf(engine->Prepared(), pdf, &error)) << error.toStdString();
        QStringList out;
        // Drops blank lines and folds each run of spaces into one. The gaps between columns vary
        // with the layout, and the comparisons must not depend on them.
        for (const QString &l : report::test::pdfPageText(pdf.fileName, 1, true).split(u'\n'))
            if (!l.trimmed().isEmpty())
                out << l.simplified();
        return out;
    }
    // Counts the lines that contain the text anywhere, not only at the start. A line counts once
    // however often the text occurs in it, so a row with its number in two columns is still one
    // line.
    static int countStarting(const QStringList &lines, const QString &start)
    {
        int n = 0;
        for (const QString &l : lines)
            n += l.contains(start) ? 1 : 0;
        return n;
    }

    QTemporaryDir dir;
    // Must stay declared before the engine, which is built on it: members are destroyed in reverse
    // order, so the engine goes first.
    report::TKLReport report;
    std::unique_ptr<report::TKLReportEngine> engine;
};

TEST_F(InvoiceListReportUiDb, OneLinePerInvoiceUnderItsGroupWithSumsOfOneCurrency)
{
    const QString alpha = QStringLiteral("{91B30000-0000-4000-8000-000000000001}");
    const QString beta = QStringLiteral("{91B30000-0000-4000-8000-000000000002}");
    // Two groups of two rows. Alpha is all in euros, while Beta mixes 1031 with 2055 and so has
    // two currencies that must not be added up.
    const QStringList lines = print({reportRow(QStringLiteral("R-101"), QStringLiteral("Alpha AG"), alpha, 100, 1031,
                                               QStringLiteral("Zahlt immer pünktlich")),
                                     reportRow(QStringLiteral("R-102"), QStringLiteral("Alpha AG"), alpha, 50, 1031),
                                     reportRow(QStringLiteral("R-103"), QStringLiteral("Beta GmbH"), beta, 10, 1031),
                                     reportRow(QStringLiteral("R-104"), QStringLiteral("Beta GmbH"), beta, 20, 2055)});
    const QString all = lines.join(u'\n');
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(all.contains(QStringLiteral("Rechnungen"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Müller & Söhne"))) << all.toStdString();
    for (const char *number : {"R-101", "R-102", "R-103", "R-104"})
        EXPECT_EQ(countStarting(lines, QString::fromLatin1(number)), 1) << number << "\n" << all.toStdString();
    // Once means that the name stands in the group caption and is not repeated on each invoice
    // line.
    EXPECT_EQ(countStarting(lines, QStringLiteral("Alpha AG")), 1) << all.toStdString();
    EXPECT_EQ(countStarting(lines, QStringLiteral("Beta GmbH")), 1) << all.toStdString();
    // The comment is printed although no column for it was asked for.
    EXPECT_TRUE(all.contains(QStringLiteral("Zahlt immer pünktlich")));
    // Alpha's sums in euros; Beta's rows are in two currencies: no sums, no total
    EXPECT_EQ(countStarting(lines, QStringLiteral("Summe:")), 1) << all.toStdString();
    // Alpha's net sum is 100 + 50 = 150,00. With 19 % VAT the gross is 119,00 + 59,50 = 178,50.
    // Neither amount occurs in a single row, so finding them proves the sum.
    EXPECT_TRUE(all.contains(QStringLiteral("150,00 €"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("178,50 €"))) << all.toStdString();
    EXPECT_EQ(countStarting(lines, QStringLiteral("Gesamt:")), 0) << all.toStdString();
    // the Alpha rows come before the Beta caption
    int alphaAt = -1, betaAt = -1, r102 = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral("Alpha AG")))
            alphaAt = i;
        if (lines[i].contains(QStringLiteral("Beta GmbH")))
            betaAt = i;
        if (lines[i].contains(QStringLiteral("R-102")))
            r102 = i;
    }
    EXPECT_LT(alphaAt, r102);
    EXPECT_LT(r102, betaAt);
}

// With one currency throughout, the total over all groups appears: 100 + 1 = 101,00 net and 119,00
// + 1,19 = 120,19 gross.
TEST_F(InvoiceListReportUiDb, OneCurrencyGivesTheReportTotal)
{
    const QString alpha = QStringLiteral("{91B30000-0000-4000-8000-000000000001}");
    const QStringList lines = print({reportRow(QStringLiteral("R-201"), QStringLiteral("Alpha AG"), alpha, 100, 1031),
                                     reportRow(QStringLiteral("R-202"), QStringLiteral("Alpha AG"), alpha, 1, 1031)});
    const QString all = lines.join(u'\n');
    EXPECT_EQ(countStarting(lines, QStringLiteral("Gesamt:")), 1) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("101,00 €"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("120,19 €"))) << all.toStdString();
}

// Every column of a new invoice list (as it first shows) on the landscape
// page: the amounts, their group sums and the total stand inside the
// printable width, the client and subject stay readable, no caption turns
// red and no warning comes.
TEST_F(InvoiceListReportUiDb, EveryColumnOfTheListKeepsTheAmountsAndTheirSumsOnThePage)
{
    const QString alpha = QStringLiteral("{91B30000-0000-4000-8000-000000000001}");
    QList<TKLInvoiceTreeColumn> all;
    // Takes the columns as the list's own header would set them up, with one extra column named
    // "Kostenstelle".
    const QList<TKLInvoiceHeaderColumn> header =
        KLInvoiceHeaderColumns(KLInvoiceAllColumns(), true, {QStringLiteral("Kostenstelle")});
    // The position in the header serves as the column id, and the visible flag is passed on
    // unchanged, so hidden columns reach the report as hidden.
    for (int i = 0; i < header.size(); ++i)
        all.append({i, header[i].caption, header[i].visible});
    // Both rows belong to one client. There is just one group, so its sums equal the report total,
    // which the last check relies on.
    const QStringList lines = print({reportRow(QStringLiteral("R-301"), QStringLiteral("Christiansen Logistik KG"),
                                               alpha, 1'005, 1031),
                                     reportRow(QStringLiteral("R-302"), QStringLiteral("Christiansen Logistik KG"),
                                               alpha, 40, 1031)},
                                    all);
    const QString text = lines.join(u'\n');
    const report::TKLPage *page = ReportFindPage1(report);
    // Ends the test here, as the page is used right below and a null pointer would crash the whole
    // run.
    ASSERT_NE(page, nullptr);
    const double printable = page->PrintableSize().width();
    // The amounts of the row, of the group footer and of the summary, and the labels of the two
    // sum lines. Left plus width is the right edge, and half a unit is allowed for rounding.
    for (const char *name : {"memPriceTotal", "memPriceVat", "memPriceTotalVAT", "memZwischensummeTotal",
                             "memZwischensummeVat", "memZwischensummeTotalVat", "memEndsummeTotal", "memEndsummeVat",
                             "memEndsummeTotalVat", "memGroupFooterLabel", "memSummaryLabel"}) {
        const report::TKLReportObject *object = report.FindObject(QString::fromLatin1(name));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_LE(object->left + object->width, printable + 0.5) << name;
    }
    int labels = 0;
    for (const auto &band : page->bands())
        if (band->type() == report::TKLBandType::ColumnHeader)
            for (const auto &object : band->objects()) {
                ++labels;
                EXPECT_LE(object->left + object->width, printable + 0.5) << object->name.toStdString();
            }
    // Makes sure that the loop above really found captions. With no column header band it would
    // check nothing and still pass.
    EXPECT_GE(labels, 18);
    // The third column, counted from 0, must keep a width of 4 cm, less a hundredth for rounding,
    // however many columns share the page.
    EXPECT_GE(report.FindObject(QStringLiteral("memCol2"))->width / KLReportCm, 4.0 - 0.01);
    // Looks at the prepared items and not at the report's objects, because a colour may be set
    // only while the pages are prepared.
    for (const report::TKLPreparedPage &p : engine->Prepared().pages)
        for (const report::TKLPreparedItem &item : p.items)
            if (item.objectName.startsWith(QStringLiteral("memLabel")))
                EXPECT_NE(item.font.color, QColor(Qt::red)) << item.objectName.toStdString();
    EXPECT_TRUE(notifier->messages.isEmpty());
    // and the sums are printed: 1.045,00 € net, 198,55 € VAT, 1.243,55 € gross
    EXPECT_EQ(countStarting(lines, QStringLiteral("Summe:")), 1) << text.toStdString();
    EXPECT_EQ(countStarting(lines, QStringLiteral("Gesamt:")), 1) << text.toStdString();
    // Each amount stands exactly twice, once in the group's sum and once in the total. The rows
    // themselves show other values: 1.005,00 and 40,00 net, 190,95 and 7,60 VAT.
    for (const char *amount : {"1.045,00 €", "198,55 €", "1.243,55 €"})
        EXPECT_EQ(text.count(QString::fromUtf8(amount)), 2) << amount << "\n" << text.toStdString();
}

} // namespace
} // namespace kl::test
