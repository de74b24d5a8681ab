// What an invoice print decides before any window: its file names and
// texts, the template it prints with, the report variables, the surcharge
// labels, the quantity and price of billing-period items (prepared over
// rows of our own) and the optional columns that go.

#include "kl_invoiceprintrules.h"

#include "kl_reportdata.h"
#include "kl_reportengine.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "sysconfiguration.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;

namespace {

// The rows fix how a number becomes a name. Points inside it stay, so cutting at a point would
// wrongly lose the ".001" of 2024.001. One trailing ".PDF" is dropped whatever its case before
// ".pdf" is added, and "/" and ":" each turn into a blank, since they can't stand in a file name
// on every platform: "2024/01:3" gives "2024 01 3". An empty number still yields the bare prefix.
TEST(InvoicePrintNames, TheFileNameKeepsEveryPointOfTheNumberAndEndsInOnePdf)
{
    const struct {
        const char *number, *file, *base;
    } cases[] = {
        {"2024.001", "Rechnung_2024.001.pdf", "Rechnung_2024.001"},
        {"2024.002", "Rechnung_2024.002.pdf", "Rechnung_2024.002"},
        {"R-7.PDF", "Rechnung_R-7.pdf", "Rechnung_R-7"},
        {"2024/01:3", "Rechnung_2024 01 3.pdf", "Rechnung_2024 01 3"},
        {"", "Rechnung_.pdf", "Rechnung_"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(KLInvoicePdfFileName(QString::fromUtf8(c.number)), QString::fromUtf8(c.file));
        EXPECT_EQ(KLInvoiceBaseFileName(QString::fromUtf8(c.number)), QString::fromUtf8(c.base));
    }
    // The flag decides whether there is a title: with false the result is an empty string, even
    // though a number was passed.
    EXPECT_EQ(KLInvoiceReportTitle(QStringLiteral("2024.001"), true), QStringLiteral("Rechnung 2024.001"));
    EXPECT_EQ(KLInvoiceReportTitle(QStringLiteral("2024.001"), false), QString());
    EXPECT_EQ(KLInvoicePdfExportCaption(4), QStringLiteral("ZUGFeRD-Export"));
    // Of the types 0 to 4 just the last one gets the ZUGFeRD caption; the others must all fall
    // back to the plain one.
    for (const int type : {0, 1, 2, 3})
        EXPECT_EQ(KLInvoicePdfExportCaption(type), QStringLiteral("PDF-Export")) << type;
    // The path goes into the text exactly as passed, after a blank line made of CR LF pairs.
    EXPECT_EQ(KLInvoiceTemplateNotFoundText(QStringLiteral("/r/Fehlt.klr")),
              QStringLiteral("Report nicht gefunden.\r\n\r\n/r/Fehlt.klr"));
}

// Three conditions must meet before the IBAN counts as missing: type 1, not in design mode, and
// nothing in the IBAN but blanks. Each row with an expected false breaks one of them, and the "  "
// row shows that blanks don't pass as an IBAN.
TEST(InvoicePrintNames, OnlyAPrintedSwissInvoiceNeedsTheQRIBAN)
{
    const struct {
        int type;
        bool design;
        const char *iban;
        bool missing;
    } cases[] = {
        {1, false, "", true},  {1, false, "  ", true}, {1, true, "", false},
        {1, false, "CH4431999123000889012", false},    {2, false, "", false}, {0, false, "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLInvoiceQRIBANMissing(c.type, c.design, QString::fromUtf8(c.iban)), c.missing)
            << c.type << c.design << c.iban;
}

// Two folders with one template each: Eigene.klr lies only in the template folder,
// Mitgeliefert.klr only in the program's Reports folder. The path that comes back therefore tells
// which of the two was searched.
class InvoiceTemplateChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folders come first, because the files below are written into them.
        QDir().mkpath(folder());
        QDir().mkpath(programFolder() + QStringLiteral("/Reports"));
        // An empty file at the very path that the member program announces as the program file, so
        // that Reports lies beside it.
        kl::test::writeFile(programFolder() + QStringLiteral("/vantrel"), QByteArray());
        kl::test::writeFile(QDir(folder()).filePath(QStringLiteral("Eigene.klr")), "<klreport/>");
        kl::test::writeFile(programFolder() + QStringLiteral("/Reports/Mitgeliefert.klr"), "<klreport/>");
    }
    // Ends in a slash on purpose: the table of cases appends file names to it directly.
    QString folder() const { return home.root() + QStringLiteral("/berichte/"); }
    QString programFolder() const { return home.root() + QStringLiteral("/opt/vantrel"); }

    // Must stay declared before program, whose initializer calls home.root(). Members are built in
    // this order and destroyed in reverse, so the folder also outlives the path that points into
    // it.
    kl::test::TestHome home;
    ScopedProgramFilePath program{home.root() + QStringLiteral("/opt/vantrel/vantrel")};
};

// The source of the name decides how far the search goes. The same Mitgeliefert is built-in layout
// as the invoice's own name but a file as the caller's name. The default stands in for an empty
// own name, not for a missing file: "Fehlt" with the default "Eigene" ends at the built-in layout.
// A caller's name beats the invoice's own, even when it leads to NotFound.
TEST_F(InvoiceTemplateChoice, NamesLeadToAFileTheBuiltInLayoutOrTheMissingPath)
{
    using C = TKLInvoiceTemplateChoice;
    // The file column is compared for each kind, so a built-in choice has to leave its path empty.
    // "Mitgeliefert.fr3" expects a path in .klr: the old extension is replaced, not extended.
    const struct {
        const char *caller, *own, *fallback;
        C::Kind kind;
        QString file;
    } cases[] = {
        // no name from the caller: the invoice's own, else the default, in the template folder only
        {"", "Eigene", "Standard", C::File, folder() + QStringLiteral("Eigene.klr")},
        {"", "Fehlt", "Eigene", C::BuiltIn, {}},
        {"", "", "Eigene", C::File, folder() + QStringLiteral("Eigene.klr")},
        {"", "", "", C::BuiltIn, {}},
        {"", "Mitgeliefert", "", C::BuiltIn, {}},
        {"", "Einfach", "", C::BuiltIn, {}},
        // the simple names
        {"Einfach", "Eigene", "", C::BuiltIn, {}},
        {"SIMPLE", "Eigene", "", C::BuiltIn, {}},
        // a caller's name: the template folder, then the program's copy, else the missing path
        {"Eigene", "", "", C::File, folder() + QStringLiteral("Eigene.klr")},
        {"Mitgeliefert.fr3", "", "", C::File, programFolder() + QStringLiteral("/Reports/Mitgeliefert.klr")},
        {"Fehlt", "Eigene", "", C::NotFound, folder() + QStringLiteral("Fehlt.klr")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 / %3").arg(c.caller, c.own, c.fallback).toStdString());
        const C choice = KLInvoiceChooseTemplate(QString::fromUtf8(c.caller), QString::fromUtf8(c.own),
                                                 QString::fromUtf8(c.fallback), folder());
        EXPECT_EQ(choice.kind, c.kind);
        // Both sides are cleaned, so a doubled slash or a "." in the path makes no difference;
        // only the place counts.
        EXPECT_EQ(QDir::cleanPath(choice.file), QDir::cleanPath(c.file));
    }
}

// A report with the objects and variables an invoice template may hold.
void addMemo(TKLBand &band, const QString &name, const QString &text)
{
    // A cell of 80 by 18 fits into a band 20 high, and a second one moved to 100 lies clear of a
    // first one that starts at 0.
    auto *memo = band.add<TKLMemo>();
    memo->name = name;
    memo->text = text;
    memo->width = 80;
    memo->height = 18;
}

TEST(InvoiceReportVariables, WithoutAnInvoiceTheSampleRecipientAndCurrencyZero)
{
    ScopedKLConfig config;
    // The address with quotes, square brackets and a line break holds characters that mean
    // something in report expressions, and it has to come out unchanged. The contact column is a
    // QString because the sample address is a function's result.
    const struct {
        bool declared;
        const char *key;
        const char *address;
        const char *invoiceNr;      // expected; null: not declared
        const char *currency;
        QString contact;
    } cases[] = {
        {true, "", "", "{00000000-0000-0000-0000-000000000000}", "0", KLInvoiceSampleAddress()},
        {false, "", "", nullptr, "0", KLInvoiceSampleAddress()},
        {true, "{6D1C2B47-2E4F-4B1B-9F0E-2A3C4D5E6F70}", "Müller & \"Söhne\" [AG]\r\n'Hof' 3",
         "{6D1C2B47-2E4F-4B1B-9F0E-2A3C4D5E6F70}", "756", QStringLiteral("Müller & \"Söhne\" [AG]\r\n'Hof' 3")},
        // a real invoice never goes to the sample recipient
        {true, "{6D1C2B47-2E4F-4B1B-9F0E-2A3C4D5E6F70}", "", "{6D1C2B47-2E4F-4B1B-9F0E-2A3C4D5E6F70}", "756",
         QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        TKLReport report;
        // The variable is filled only where the template declares it. The row without it expects
        // that the call below doesn't add it.
        if (c.declared)
            report.SetVariable(QStringLiteral("invoice_nr"), QString());
        TKLInvoiceReportValues values;
        values.invoiceKey = QString::fromUtf8(c.key);
        // Set for every row, also those without an invoice, so the "0" expected there comes from
        // the empty key and not from the input.
        values.currencyLcid = 756;
        values.contactAddress = QString::fromUtf8(c.address);
        values.addressLine = KLDefaultTemplateAddressline();
        values.addressBlock = QStringLiteral("Block");
        // The parameters are name=value texts cut at the first "=": "Notiz=a=b" becomes the
        // variable Notiz with the value "a=b".
        KLInvoiceSetReportVariables(report,
                                    {QStringLiteral("memPriceCol_Visible=true"), QStringLiteral("Notiz=a=b")},
                                    values);
        const TKLReportVariable *nr = report.FindVariable(QStringLiteral("invoice_nr"));
        if (c.invoiceNr)
            EXPECT_EQ(nr ? nr->value : QString(), QString::fromUtf8(c.invoiceNr));
        else
            EXPECT_EQ(nr, nullptr);
        const TKLReportVariable *currency = report.FindVariable(QStringLiteral("currency_lcid"));
        // ASSERT rather than EXPECT, because the next line dereferences the pointer; a failure
        // ends the whole test, the remaining rows included.
        ASSERT_NE(currency, nullptr);
        EXPECT_EQ(currency->value, QString::fromUtf8(c.currency));
        const TKLReportVariable *address = report.FindVariable(QStringLiteral("ContactAddress"));
        ASSERT_NE(address, nullptr);
        // As an expression, a part such as [AG] would be evaluated instead of printed.
        EXPECT_EQ(address->kind, TKLVariableKind::Text) << "the address is printed as stored";
        EXPECT_EQ(address->value, c.contact);
        EXPECT_EQ(report.FindVariable(QStringLiteral("memPriceCol_Visible"))->value, QStringLiteral("true"));
        EXPECT_EQ(report.FindVariable(QStringLiteral("Notiz"))->value, QStringLiteral("a=b"));
        // the sample sender with its hint only without an invoice; the company
        // has no data of its own here, so a real invoice has no sender line
        const QString sender = report.FindVariable(QStringLiteral("addressline"))->value;
        if (values.invoiceKey.isEmpty())
            EXPECT_TRUE(sender.endsWith(QStringLiteral(
                "<- Diese Adresszeile können Sie in der Konfiguration in den Systemeinstellungen ändern ->")));
        else
            EXPECT_EQ(sender, QString());
        EXPECT_EQ(report.FindVariable(QStringLiteral("addressblock"))->value, QStringLiteral("Block"));
    }
    // Five lines, so four CR LF pairs and none at the end.
    EXPECT_EQ(KLInvoiceSampleAddress().split(QStringLiteral("\r\n")).size(), 5);
}

// Zero is the boundary and still counts as a discount: only a value below it changes the two
// labels, and otherwise the template's own texts stay.
TEST(InvoiceReportVariables, ANegativeDiscountIsASurcharge)
{
    // The surcharge label keeps an expression in brackets that is worked out at printing. Its abs
    // turns -5 into 5, since the word Zuschlag already says which way the amount goes.
    const struct {
        double discount;
        const char *label, *withoutLabel;
    } cases[] = {
        {-5, "Zuschlag [abs(<sqlInvoice.\"discountpercentage\">)]%", "Nettobetrag mit Zuschlag"},
        {0, "- Rabatt", "Nettobetrag rabattiert"},
        {5, "- Rabatt", "Nettobetrag rabattiert"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.discount);
        TKLReport report;
        TKLBand *band = report.addPage(QStringLiteral("Page1"))->addBand(TKLBandType::ReportSummary, QStringLiteral("Sum"));
        addMemo(*band, QStringLiteral("memTotalDiscountLabel"), QStringLiteral("- Rabatt"));
        addMemo(*band, QStringLiteral("memTotalwithoutDiscountLabel"), QStringLiteral("Nettobetrag rabattiert"));
        // Changes memos that are already in the report, so it has to run after they were added.
        KLInvoiceApplySurchargeLabels(report, c.discount);
        EXPECT_EQ(static_cast<TKLMemo *>(report.FindObject(QStringLiteral("memTotalDiscountLabel")))->text,
                  QString::fromUtf8(c.label));
        // The memo was added with a small "w" in "without" and is looked up here with a capital
        // one, so this check also relies on names being matched regardless of case.
        EXPECT_EQ(static_cast<TKLMemo *>(report.FindObject(QStringLiteral("memTotalWithoutDiscountLabel")))->text,
                  QString::fromUtf8(c.withoutLabel));
    }
}

// An item band over bound rows with the quantity and price cells; prepared,
// the texts of the two cells row by row.
class InvoiceItemCells : public ::testing::Test {
protected:
    // The functions have to be known before Prepare, which evaluates the expressions in the cells.
    void SetUp() override { KLRegisterReportFunctions(); }

    // Sets up the template and its rows but prepares nothing. A test applies the quantity rules
    // between build() and cells(), because the rules change the template that Prepare then reads.
    void build(bool ownHideQuantity)
    {
        TKLDataSetDef def;
        def.name = QStringLiteral("sqlInvoiceItems");
        // The order matters: AppendRow below gives its values by position in this same list.
        def.fields = {QStringLiteral("catalogitem_nr"), QStringLiteral("daterange_hidehours"),
                      QStringLiteral("daterange_minutesneeded"), QStringLiteral("itemunit"),
                      QStringLiteral("quantity"), QStringLiteral("price")};
        report.dataSets << def;
        TKLBand *band = report.addPage(QStringLiteral("Page1"))->addBand(TKLBandType::MasterData,
                                                                          QStringLiteral("ddInvoiceitems"));
        band->dataSetName = def.name;
        band->height = 20;
        addMemo(*band, QStringLiteral("memQuantity"), QStringLiteral("[sqlInvoiceItems.\"quantity\"]"));
        addMemo(*band, QStringLiteral("memPrice"), QStringLiteral("[sqlInvoiceItems.\"price\"]"));
        // The object added last is the price cell; it moves right so that it stands beside the
        // quantity.
        band->objects().back()->left = 100;
        // A handler by name on the quantity cell. The tests look at whether the rules remove it or
        // leave it.
        report.FindObject(QStringLiteral("memQuantity"))->events.insert(QStringLiteral("OnBeforePrint"),
                                                                        QStringLiteral("memQuantityOnBeforePrint"));
        // A template that declares this variable handles hidden quantities itself, which is the
        // sign for the rules to stay away.
        if (ownHideQuantity)
            report.SetVariable(QStringLiteral("hidequantity"), QStringLiteral("false"), TKLVariableKind::Expression);
        // Name and fields are taken from the definition, so the bound rows, the report's data set
        // and the band's dataSetName all agree.
        auto rows = std::make_shared<TKLBoundDataSet>(def.name, def.fields);
        const QString period = QString::fromUtf16(KLBillingPeriodCatalogItem);
        // Three rows for three outcomes: a billing period with hidden hours, the same with hours
        // shown, and an ordinary item without a catalogue number. The first two differ in the flag
        // alone.
        rows->AppendRow({period, 1, 90, QStringLiteral("Std"), 1, 120});
        rows->AppendRow({period, 0, 90, QStringLiteral("Std"), 1, 120});
        rows->AppendRow({QString(), 0, 0, QStringLiteral("Stk"), 2.5, 40});
        engine.BindDataSet(rows);
    }
    // "quantity | price" of each row.
    QStringList cells()
    {
        QString error;
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        QStringList quantities, prices;
        // Whatever isn't memQuantity is taken for a price, which holds as long as the band has
        // just these two cells. Another memo in build() would shift the pairs.
        for (const TKLPreparedPage &page : engine.Prepared().pages)
            for (const TKLPreparedItem &item : page.items)
                (item.objectName == u"memQuantity" ? quantities : prices) << item.text;
        QStringList rows;
        // Pairs the texts by position and stops at the shorter list, so a cell that wasn't printed
        // shows up as a missing row.
        for (int i = 0; i < quantities.size() && i < prices.size(); ++i)
            rows << quantities[i] + QStringLiteral(" | ") + prices[i];
        return rows;
    }

    TKLReport report;
    // Takes the report at construction, so report must be declared above it. Changes made to the
    // report afterwards still count, since it is read at Prepare.
    TKLReportEngine engine{report};
};

TEST_F(InvoiceItemCells, BillingPeriodItemsShowADashForPriceAndHiddenHours)
{
    build(false);
    // Stops here if the rules didn't apply; the cells would then say nothing about them.
    ASSERT_TRUE(KLInvoiceApplyQuantityRules(report));
    // The cell now shows a variable instead of the data field, and its handler is gone, so the two
    // can't both decide the text.
    EXPECT_EQ(static_cast<TKLMemo *>(report.FindObject(QStringLiteral("memQuantity")))->text,
              QStringLiteral("[quantity]"));
    EXPECT_TRUE(report.FindObject(QStringLiteral("memQuantity"))->events.isEmpty());
    const QStringList rows = cells();
    // Guards the indexes used below.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("- | -"));
    EXPECT_EQ(rows[1].section(u'|', 1).trimmed(), QStringLiteral("-"));
    // The hours come from the minutes, not from the quantity field, which holds 1: 90 / 60 = 1.5,
    // printed with two decimals and the unit. Checking the start and "50 Std" separately leaves
    // the decimal separator open, as it may depend on the locale.
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("1")) && rows[1].contains(QStringLiteral("50 Std")))
        << rows[1].toStdString();
    // No billing period, so quantity and price are shown as they are: 2.5 with two decimals and
    // its unit, then 40.
    EXPECT_TRUE(rows[2].contains(QStringLiteral("50 Stk")) && rows[2].endsWith(QStringLiteral("40")))
        << rows[2].toStdString();
}

// The refusal has to be complete: false comes back, text and handler are as built, and no price
// variable has been added. A half-changed template would mix its own logic with the rules.
TEST_F(InvoiceItemCells, ATemplateWithItsOwnHideQuantityKeepsItsCells)
{
    build(true);
    EXPECT_FALSE(KLInvoiceApplyQuantityRules(report));
    EXPECT_EQ(static_cast<TKLMemo *>(report.FindObject(QStringLiteral("memQuantity")))->text,
              QStringLiteral("[sqlInvoiceItems.\"quantity\"]"));
    EXPECT_FALSE(report.FindObject(QStringLiteral("memQuantity"))->events.isEmpty());
    EXPECT_EQ(report.FindVariable(QStringLiteral("price")), nullptr);
}

// A missing variable counts like "false": the column stays only on an explicit "true". Heading and
// item cell share one fate, otherwise a heading would stand over nothing or prices would have
// none.
TEST(InvoiceReportColumns, AnOptionalColumnGoesUnlessItsVariableKeepsIt)
{
    const struct {
        QStringList variables;   // name=value, set as a caller's parameters
        bool kept;
    } cases[] = {
        {{}, false},
        {{QStringLiteral("memPriceCol_Visible=true")}, true},
        {{QStringLiteral("memPriceCol_Visible=false")}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.variables.join(u',').toStdString());
        TKLReport report;
        TKLPage *page = report.addPage(QStringLiteral("Page1"));
        TKLBand *header = page->addBand(TKLBandType::PageHeader, QStringLiteral("ghColumns"));
        TKLBand *items = page->addBand(TKLBandType::MasterData, QStringLiteral("ddInvoiceitems"));
        // The heading's name with "_Visible" added gives the name of the variable that decides
        // about the column.
        addMemo(*header, QStringLiteral("memPriceCol"), QStringLiteral("Preis"));
        addMemo(*items, QStringLiteral("memPrice"), QStringLiteral("[price]"));
        addMemo(*items, QStringLiteral("memItemtext"), QStringLiteral("[text]"));
        // Has to come before the removal, which reads these variables; in the other order the
        // column would go in each case.
        KLInvoiceSetReportVariables(report, c.variables, {});
        KLInvoiceRemoveHiddenColumns(report);
        EXPECT_EQ(report.FindObject(QStringLiteral("memPrice")) != nullptr, c.kept);
        EXPECT_EQ(report.FindObject(QStringLiteral("memPriceCol")) != nullptr, c.kept);
        EXPECT_NE(report.FindObject(QStringLiteral("memItemtext")), nullptr) << "not an optional column";
    }
}

// Each row switches off the winner of the row above and leaves the rest on, so the table walks
// down the order of precedence one step at a time. With nothing asked for, the print dialog
// remains.
TEST(InvoiceOutput, TheFirstOutputAskedForWins)
{
    using O = TKLInvoiceOutput;
    const struct {
        bool edit, email, datev, direct, preview, pdf;
        O output;
    } cases[] = {
        {true, true, true, true, true, true, O::Designer},
        {false, true, true, true, true, true, O::Email},
        {false, false, true, true, true, true, O::Datev},
        {false, false, false, true, true, true, O::DirectPrint},
        {false, false, false, false, true, true, O::Preview},
        {false, false, false, false, false, true, O::PdfFile},
        {false, false, false, false, false, false, O::PrintDialog},
    };
    // The arguments are passed in order of precedence; all six are plain bools, so a swapped pair
    // would compile and only show up here.
    for (const auto &c : cases)
        EXPECT_EQ(KLInvoiceOutputOf(c.edit, c.email, c.datev, c.direct, c.preview, c.pdf), c.output)
            << int(c.output);
}

} // namespace
