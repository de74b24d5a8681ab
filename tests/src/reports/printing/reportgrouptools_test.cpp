// The report tools: upgrades that our templates never need, field aliases,
// the template list of a combo box and the barcode label read back by a
// barcode scanner.

#include "kl_reportgrouptools.h"

#include "../engine/reportpdftools.h"
#include "kl_reportengine.h"
#include "kl_reportfile.h"
#include "kl_reportoutput.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "sysconfiguration.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;
using kl::report::test::pdfPageCount;
using kl::report::test::pdfPageText;
using kl::report::test::run;
using kl::report::test::tool;

namespace {

// Each function runs with and without permission to ask. The result must be false both times, with
// the notifier, the file's bytes and the report in memory unchanged.
TEST(ReportUpgrades, NothingIsConvertedAndNothingAsked)
{
    kl::test::TestHome home;
    auto notifier = std::make_shared<kl::test::RecordingNotifier>();
    ScopedNotifier scoped{notifier};
    const QString file = home.root() + QStringLiteral("/KL_INVOICE.klr");
    TKLReport report;
    // The tag is a marker: a page that was replaced or rebuilt would no longer carry 5.
    report.addPage(QStringLiteral("Page1"))->tag = 5;
    ASSERT_TRUE(KLReportSaveToFile(report, file));
    const QByteArray before = kl::test::readFile(file);

    for (bool ask : {true, false}) {
        EXPECT_FALSE(ReportUpgradeInvoiceTemplate(nullptr, report, file, ask));
        // A fresh copy for each round, so that a path altered by the call shows up against the
        // original.
        QString name = file;
        EXPECT_FALSE(ReportConvertV2ToV5(nullptr, report, name, ask));
        EXPECT_EQ(name, file);
    }
    EXPECT_FALSE(ReportHasADODatabase(report));
    EXPECT_FALSE(ReportHasADOQuery(report));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(kl::test::readFile(file), before);
    EXPECT_EQ(report.pages().front()->tag, 5);
}

// The result follows the field list in order and spelling, while saved aliases are matched without
// regard to case: "Invoice_Nr=Rechnungsnummer" gives "invoice_nr=Rechnungsnummer". The alias of
// "oldfield" is dropped because the field is gone, and "price" stands for itself.
TEST(ReportRefreshFieldAliases, EveryFieldGetsItsSavedAliasOrItsName)
{
    const struct {
        const char *name;
        QStringList fields, aliases, expected;
    } cases[] = {
        {"no aliases",
         {QStringLiteral("invoice_nr"), QStringLiteral("itemtype")},
         {},
         {QStringLiteral("invoice_nr=invoice_nr"), QStringLiteral("itemtype=itemtype")}},
        {"kept alias, new field, gone field",
         {QStringLiteral("invoice_nr"), QStringLiteral("itemtype"), QStringLiteral("price")},
         {QStringLiteral("Invoice_Nr=Rechnungsnummer"), QStringLiteral("oldfield=Alt")},
         {QStringLiteral("invoice_nr=Rechnungsnummer"), QStringLiteral("itemtype=itemtype"),
          QStringLiteral("price=price")}},
        {"no fields", {}, {QStringLiteral("a=b")}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportRefreshFieldAliases(c.fields, c.aliases), c.expected) << c.name;
}

// The first pattern excludes and the second includes: KLBASE_HEADER.klr fits both and is left out,
// notiz.txt does not fit the second.
TEST(FillReportTemplateCombo, ListsTheTemplatesAndSelectsTheName)
{
    QTemporaryDir folder;
    for (const char *file : {"KLBASE.klr", "KL_INVOICE.klr", "KLBASE_HEADER.klr", "notiz.txt"})
        kl::test::writeFile(QDir(folder.path()).filePath(QString::fromLatin1(file)), "<klreport/>");
    // KL_INVOICE precedes KLBASE, as in a comparison in lower case: '_' is 95, below 'b' with 98
    // but above 'B' with 66. The wanted name is matched without regard to case, so "kl_invoice"
    // selects index 1, behind "Einfach" at 0.
    const struct {
        const char *name;
        QString select;
        bool simple;
        QStringList entries;
        int current;
    } cases[] = {
        {"with simple", QStringLiteral("kl_invoice"), true,
         {QStringLiteral("Einfach"), QStringLiteral("KL_INVOICE"), QStringLiteral("KLBASE")}, 1},
        {"unknown name selects the first", QStringLiteral("Fehlt"), false,
         {QStringLiteral("KL_INVOICE"), QStringLiteral("KLBASE")}, 0},
        {"no name selects the first", QString(), true,
         {QStringLiteral("Einfach"), QStringLiteral("KL_INVOICE"), QStringLiteral("KLBASE")}, 0},
    };
    for (const auto &c : cases) {
        QComboBox combo;
        // An entry from before the fill; it must be missing afterwards, so the list is replaced
        // and not extended.
        combo.addItem(QStringLiteral("alt"));
        EXPECT_TRUE(FillReportTemplateCombo(folder.path(), &combo, c.select, c.simple,
                                            QStringLiteral("*HEADER*.klr"), QStringLiteral("*.klr")));
        QStringList shown;
        for (int i = 0; i < combo.count(); ++i)
            shown << combo.itemText(i);
        EXPECT_EQ(shown, c.entries) << c.name;
        EXPECT_EQ(combo.currentIndex(), c.current) << c.name;
    }
}

// The label as printed: one A5 page whose QR code a scanner reads.
class BarcodeLabel : public ::testing::TestWithParam<const char *> {};

// Follows the label through the whole chain: report, prepared page, PDF, bitmap, scanner. Each
// stage is asserted before the next one uses its result, so a failure points to the stage that
// caused it.
TEST_P(BarcodeLabel, AnA5PageWhoseCodeReadsBackAsTheData)
{
    const QString zbarimg = tool("zbarimg");
    // The scanner and the PDF renderer are external programs, so a machine without them skips the
    // test instead of failing it.
    if (zbarimg.isEmpty() || tool("pdftoppm").isEmpty())
        GTEST_SKIP() << "zbarimg or pdftoppm missing";
    const QString title = QString::fromUtf8(GetParam());
    QTemporaryDir dir;
    TKLReport report;
    BuildBarcodeLabelReport(report, QStringLiteral("4711-ABC"), title);

    ASSERT_EQ(report.pages().size(), 1u);
    EXPECT_EQ(report.pages().front()->paper, KLPaperA5);
    const TKLReportObject *code = report.FindObject(QStringLiteral("bcBarcode"));
    ASSERT_NE(code, nullptr);
    const TKLReportObject *label = report.FindObject(QStringLiteral("lbTitle"));
    EXPECT_EQ(label != nullptr, !title.isEmpty());
    // The code starts 2 units below the title's lower edge, or at 2 from the top when there is no
    // title object.
    EXPECT_DOUBLE_EQ(code->top, label ? label->top + label->height + 2 : 2.0);

    TKLReportEngine engine(report);
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    ASSERT_EQ(engine.Prepared().pages.size(), 1);
    // title and code sit in the middle of the sheet
    const TKLPreparedPage &page = engine.Prepared().pages.front();
    // Counting the items ensures that a label without a title prints just the code and no blank
    // title item.
    int centred = 0;
    for (const TKLPreparedItem &item : page.items) {
        EXPECT_NEAR(item.rect.center().x(), page.size.width() / 2, 1.0) << item.objectName.toStdString();
        ++centred;
    }
    EXPECT_EQ(centred, title.isEmpty() ? 1 : 2);
    TKLPdfExport pdf;
    pdf.fileName = dir.filePath(QStringLiteral("label.pdf"));
    ASSERT_TRUE(KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();

    // pdfinfo writes the name of a recognised paper format in brackets behind the page size.
    const QString info = run(tool("pdfinfo"), {pdf.fileName});
    EXPECT_TRUE(info.contains(QStringLiteral("(A5)"))) << info.toStdString();
    EXPECT_EQ(pdfPageCount(pdf.fileName), 1);
    // Every text contains the empty string, so without a title this check would prove nothing.
    if (!title.isEmpty()) {
        EXPECT_TRUE(pdfPageText(pdf.fileName, 1).contains(title));
    }
    // With -singlefile pdftoppm adds no page number to the output name, so the picture is exactly
    // "label.png", the name handed to the scanner below.
    run(tool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), pdf.fileName, dir.filePath(QStringLiteral("label"))});
    // The option --raw leaves out the prefix naming the code's type; the line end that remains is
    // trimmed before comparing.
    const QString scanned = run(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                          dir.filePath(QStringLiteral("label.png"))});
    EXPECT_EQ(scanned.trimmed(), QStringLiteral("4711-ABC"));
}

// One run with a title and one without, since the title decides where the code sits and how many
// items are printed.
INSTANTIATE_TEST_SUITE_P(TitleOrNone, BarcodeLabel, ::testing::Values("", "Lager Regal 3"));

} // namespace
