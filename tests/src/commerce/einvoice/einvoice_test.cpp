// The e-invoice model and its two writers without a database: the amounts of
// the invoices below read back from both outputs, every rule table on them
// and on copies edited to break each table, xmllint on each output, reverse
// charge and export, the missing mandatory fields, file names and codes.
#include "einvoice_testkit.h"
#include "kl_einvoicecheck.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace kl;
using namespace kl::test;

namespace {

// The tests loop over both forms so that one model is checked through both writers. The path
// choices further down treat whatever is not Ubl as Cii, so a third form would need its own branch
// in each of them, not just an entry here.
const TEInvoiceSyntaxForm kForms[] = {TEInvoiceSyntaxForm::Ubl, TEInvoiceSyntaxForm::Cii};

// Goes into failure traces and, in the checker test, into the file names, where it keeps the two
// outputs of one invoice from overwriting each other.
const char *FormName(TEInvoiceSyntaxForm form) { return form == TEInvoiceSyntaxForm::Ubl ? "UBL" : "CII"; }

// One invoice and the figures both outputs must give back. The strings are compared exactly with
// the summary read from the XML, so decimals count: quantities and prices have four, amounts two.
// A group reads "category rate: taxable/tax", a line "number: quantity unit × price − line
// discount = net category rate".
struct AmountCase {
    const char *name;
    // A function rather than a finished source, so that the table of cases, which is initialised
    // before the tests run, builds no invoice itself; each test that calls it gets a fresh one.
    std::function<TEInvoiceSource()> source;
    // The amounts hang together: BT-109 plus the VAT of the groups gives BT-112, and BT-112 less
    // the prepaid BT-113 gives BT-115. In the final invoice that is 150.00 + 28.50 = 178.50, less
    // 59.50 = 119.00.
    QString bt107, bt109, bt112, bt113, bt115;
    QStringList groups;
    // A discount or surcharge on the whole invoice is split by tax rate, so one percentage gives
    // as many entries here as there are rates. Discounts on a single line do not appear here but
    // inside the line string.
    QStringList allowances;
    QStringList lines;
    QStringList skipLines;   // down-payment shares: not quantity × price
};

// Rounding on the total taxes the whole invoice at one rate: the second line, 7 % in the base
// invoice, is expected at 19 %. The VAT is therefore 150 × 19 % = 28.50 instead of 19.00 + 3.50 =
// 22.50, and the two groups become one.
TEInvoiceSource RoundTotal()
{
    TEInvoiceSource s = R2001Source();
    s.roundmode = klivrmRoundTotal;
    s.invoice.vat.value = Money(28.5);
    return s;
}

// 10 % off 150 leaves 135, and the VAT shrinks by the same share, 22.50 × 90 % = 20.25. The stored
// totals have to be set along with the percentage, because the build compares them with what it
// works out from the items.
TEInvoiceSource Discounted()
{
    TEInvoiceSource s = R2001Source();
    s.invoice.discountpercentage = 10;
    s.invoice.totalbeforediscount.value = Money(150);
    s.invoice.total.value = Money(135);
    s.invoice.vat.value = Money(20.25);
    return s;
}

// A negative discount is a surcharge.
TEInvoiceSource Surcharged()
{
    // Minus 10 % adds 15 to 150, and the VAT grows to 22.50 × 110 % = 24.75. The output must show
    // this as a charge with positive amounts, not as a negative allowance.
    TEInvoiceSource s = R2001Source();
    s.invoice.discountpercentage = -10;
    s.invoice.totalbeforediscount.value = Money(150);
    s.invoice.total.value = Money(165);
    s.invoice.vat.value = Money(24.75);
    return s;
}

// Three ways a line's net differs from quantity × list price. A discount price of 10 lowers the
// unit price, 2 × (60 − 10) = 100. A percent unit turns 25 into a quantity of 0.25, × 400 = 100. A
// line percentage stays visible as a line discount, 200 − 20 = 180. Together they make 380, with
// VAT 72.20.
TEInvoiceSource LinePrices()
{
    TEInvoiceSource s = FilledEInvoiceSource();
    TEInvoiceSourceItem discounted = EItem(1, 2, 60, 100, 19, 19, kLumpSumUnit);
    discounted.item.discountprice.value = Money(10);
    TEInvoiceSourceItem percent = EItem(2, 25, 400, 100, 19, 19, QLatin1String(kEInvoicePercentUnitNr));
    // Stored at -1: the default rate.
    TEInvoiceSourceItem lineDiscount = EItem(3, 1, 200, 180, 34.2, -1);
    lineDiscount.item.discountpercentage = 10;
    s.items = {discounted, percent, lineDiscount};
    s.invoice.total.value = Money(380);
    s.invoice.vat.value = Money(72.2);
    return s;
}

// The partial payment is stored as a negative item, but must not go out as an invoice line. Its
// net and VAT, 50 + 9.50 = 59.50, move to the prepaid amount, and the invoice totals count the
// full 150 net. What is due, 119.00, still equals the stored 100 + 19.
TEInvoiceSource FinalInvoice()
{
    TEInvoiceSource s = FilledEInvoiceSource();
    TEInvoiceSourceItem partial = EItem(2, 1, -50, -50, -9.5, 19);
    partial.item.itemtype = kliiElementPartialPayment;
    s.items = {EItem(1, 1, 150, 150, 28.5, 19), partial};
    s.invoice.total.value = Money(100);
    s.invoice.vat.value = Money(19);
    return s;
}

// The item keeps its full price of 1000 while only 30 % is invoiced. The line is expected to go
// out as 1 × 300, so that quantity × price gives the net amount in the file as well.
TEInvoiceSource DownPaymentShare()
{
    TEInvoiceSource s = FilledEInvoiceSource();
    TEInvoiceSourceItem share = EItem(1, 1, 1000, 300, 57, 19);
    share.item.downpaymentpercentage = 30;
    s.items = {share};
    s.invoice.total.value = Money(300);
    s.invoice.vat.value = Money(57);
    return s;
}

// Each row pairs a source with figures worked out by hand, not with values taken from the build.
// Groups and allowances are listed by rising rate, 7 % before 19 %, and the comparison depends on
// that order.
const AmountCase kAmountCases[] = {
    {"round items", R2001Source, "0.00", "150.00", "172.50", "0.00", "172.50",
     {"S 7.00: 50.00/3.50", "S 19.00: 100.00/19.00"}, {},
     {"1: 1.0000 HUR × 100.0000 − 0.00 = 100.00 S 19.00", "2: 1.0000 HUR × 50.0000 − 0.00 = 50.00 S 7.00"}, {}},
    {"round total", RoundTotal, "0.00", "150.00", "178.50", "0.00", "178.50", {"S 19.00: 150.00/28.50"}, {},
     {"1: 1.0000 HUR × 100.0000 − 0.00 = 100.00 S 19.00", "2: 1.0000 HUR × 50.0000 − 0.00 = 50.00 S 19.00"}, {}},
    {"discount 10 %", Discounted, "15.00", "135.00", "155.25", "0.00", "155.25",
     {"S 7.00: 45.00/3.15", "S 19.00: 90.00/17.10"}, {"allowance S 7.00: 5.00", "allowance S 19.00: 10.00"},
     {"1: 1.0000 HUR × 100.0000 − 0.00 = 100.00 S 19.00", "2: 1.0000 HUR × 50.0000 − 0.00 = 50.00 S 7.00"}, {}},
    {"surcharge 10 %", Surcharged, "0.00", "165.00", "189.75", "0.00", "189.75",
     {"S 7.00: 55.00/3.85", "S 19.00: 110.00/20.90"}, {"charge S 7.00: 5.00", "charge S 19.00: 10.00"},
     {"1: 1.0000 HUR × 100.0000 − 0.00 = 100.00 S 19.00", "2: 1.0000 HUR × 50.0000 − 0.00 = 50.00 S 7.00"}, {}},
    {"line prices", LinePrices, "0.00", "380.00", "452.20", "0.00", "452.20", {"S 19.00: 380.00/72.20"}, {},
     {"1: 2.0000 H87 × 50.0000 − 0.00 = 100.00 S 19.00", "2: 0.2500 H87 × 400.0000 − 0.00 = 100.00 S 19.00",
      "3: 1.0000 HUR × 200.0000 − 20.00 = 180.00 S 19.00"}, {}},
    {"final invoice", FinalInvoice, "0.00", "150.00", "178.50", "59.50", "119.00", {"S 19.00: 150.00/28.50"}, {},
     {"1: 1.0000 HUR × 150.0000 − 0.00 = 150.00 S 19.00"}, {}},
    {"down-payment share", DownPaymentShare, "0.00", "300.00", "357.00", "0.00", "357.00", {"S 19.00: 300.00/57.00"}, {},
     {"1: 1.0000 HUR × 300.0000 − 0.00 = 300.00 S 19.00"}, {}},
};

// Each case is built once and then written in both forms, so a difference between the two outputs
// comes from a writer and not from the build. The model must first be complete and agree with the
// stored totals; after that the XML is parsed again and only what it contains is compared.
TEST(EInvoiceWriters, AmountsOfBothOutputsAgreeWithThePrintedInvoiceAndPassEveryRuleTable)
{
    for (const AmountCase &c : kAmountCases) {
        // Agreement is checked on the model, before writing, so a wrong amount shows up here with
        // its text and need not be searched for in the XML.
        const TEInvoiceBuild build = BuildEInvoice(c.source());
        EXPECT_TRUE(build.missing.isEmpty()) << c.name << ": " << build.missing.join(u',').toStdString();
        EXPECT_TRUE(build.agrees()) << c.name << ": " << EInvoiceDisagreementText(build).toStdString();
        for (const TEInvoiceSyntaxForm form : kForms) {
            SCOPED_TRACE(std::string(c.name) + " " + FormName(form));
            const QByteArray bytes = WriteForm(build.invoice, form);
            EXPECT_EQ(XmllintNoout(bytes), QString());
            EXPECT_EQ(FailedRulesOfAllTables(bytes, form, c.skipLines), QStringList());
            const TEInvoiceSummary s = SummaryOf(bytes, form);
            EXPECT_EQ(s.bt107, c.bt107);
            // "allowance" does not contain "charge", so only the surcharge case takes the first
            // branch. Its 15.00 is 5.00 + 10.00 from the two rates; a surcharge case of another
            // size needs its own figure here.
            EXPECT_EQ(s.bt108, c.allowances.join(u' ').contains(u"charge") ? u"15.00" : u"0.00");
            EXPECT_EQ(s.bt109, c.bt109);
            EXPECT_EQ(s.bt112, c.bt112);
            EXPECT_EQ(s.bt113, c.bt113);
            EXPECT_EQ(s.bt115, c.bt115);
            EXPECT_EQ(s.groups, c.groups);
            EXPECT_EQ(s.allowances, c.allowances);
            EXPECT_EQ(s.lines, c.lines);
            EXPECT_EQ(s.currency, u"EUR");
            EXPECT_EQ(s.taxCurrency, QString()) << "no VAT accounting currency besides the invoice's";
            EXPECT_EQ(s.typeCode, u"380");
        }
    }
}

// The official rules over both outputs of every invoice above, in one call.
TEST(EInvoiceWriters, EveryOutputPassesTheOfficialRules)
{
    // The checker is an external requirement of this test alone. Without it the test is reported
    // as skipped with the reason, not as passed.
    if (const QString missing = EInvoiceCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList files;
    // An ASSERT inside the lambda leaves only the lambda, so a file that cannot be opened marks
    // the test as failed while the remaining invoices are still written. The file is closed, and
    // so flushed, at the end of each round, before the checker reads it.
    const auto write = [&](const QString &name, const TEInvoice &e) {
        for (const TEInvoiceSyntaxForm form : kForms) {
            const QString file = dir.filePath(name + u'-' + QLatin1String(FormName(form)) + QStringLiteral(".xml"));
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(WriteForm(e, form));
            files << file;
        }
    };
    int n = 0;
    // The counter names the files betrag1, betrag2 and so on in table order, which leads from a
    // reported file back to its case.
    for (const AmountCase &c : kAmountCases)
        write(QStringLiteral("betrag%1").arg(++n), BuildEInvoice(c.source()).invoice);
    // Two variants the amount table lacks: a seller identified by a tax number alone, and an
    // invoice with a separate VAT currency.
    TEInvoiceSource taxNumberOnly = R2001Source();
    taxNumberOnly.company.vatid.clear();
    taxNumberOnly.company.taxnumber = QStringLiteral("143/123/45678");
    write(QStringLiteral("steuernummer"), BuildEInvoice(taxNumberOnly).invoice);
    // The currencies are changed on the built model, so the amounts keep their numbers: 22.50 VAT
    // now counts as francs, and 23.40 is the same VAT stated in euros.
    TEInvoice francs = BuildEInvoice(R2001Source()).invoice;
    francs.currency = QStringLiteral("CHF");
    francs.taxCurrency = QStringLiteral("EUR");
    francs.taxTotalInTaxCurrency = Money(23.40);
    write(QStringLiteral("franken"), francs);
    // Seven amount cases and the two variants, each in two forms, make 18 files for a single run.
    // The exit code and the list of failures are checked separately, so that a checker that could
    // not run is told apart from a rule that failed.
    const TEInvoiceCheck check = RunEInvoiceChecker(files);
    EXPECT_EQ(check.code, 0) << check.error.toStdString();
    EXPECT_EQ(check.failures, QStringList());
}

// The items still add up to 172.50 while the stored totals say 200 + 38 = 238. The build must
// notice the difference and name both sums, the one for the file first.
TEST(EInvoiceWriters, AStoredTotalThatDisagreesWithTheItemsIsRefused)
{
    TEInvoiceSource s = R2001Source();
    s.invoice.total.value = Money(200);
    s.invoice.vat.value = Money(38);
    const TEInvoiceBuild build = BuildEInvoice(s);
    EXPECT_FALSE(build.agrees());
    EXPECT_EQ(EInvoiceDisagreementText(build),
              u"Die Beträge der E-Rechnung weichen von der Rechnung ab (172,50 EUR / 238,00 EUR).");
    // The printed amount and the file agree to the cent, or the file is refused.
    s.invoice.vat.value = Money(22.5);
    s.invoice.total.value = Money(150.00);
    EXPECT_TRUE(BuildEInvoice(s).agrees());
    // One cent either way is already too much; there is no tolerance for rounding differences.
    for (const double total : {150.01, 149.99}) {
        s.invoice.total.value = Money(total);
        EXPECT_FALSE(BuildEInvoice(s).agrees()) << total;
    }
}

// The discount shared over two rates where rounding each rate's share alone
// misses the printed figures: 100.04 at 19 % and 100.05 at 7 % less 12.5 %
// are printed as 200.09 − 25.01 = 175.08 net, VAT 22.76 ((19.01 + 7.00) ×
// 87.5 %), 197.84 due; rounded by rate the discount would be 12.51 + 12.51
// and the VAT 16.63 + 6.12.
TEInvoiceSource SharedDiscount()
{
    TEInvoiceSource s = FilledEInvoiceSource();
    // The item VAT is already rounded: 100.04 × 19 % = 19.0076 is stored as 19.01, 100.05 × 7 % =
    // 7.0035 as 7.00. The discount on the VAT is taken from these rounded figures.
    s.items = {EItem(1, 1, 100.04, 100.04, 19.01, 19), EItem(2, 1, 100.05, 100.05, 7.00, 7)};
    s.invoice.discountpercentage = 12.5;
    s.invoice.totalbeforediscount.value = Money(200.09);
    s.invoice.total.value = Money(175.08);
    s.invoice.vat.value = Money(22.76);
    return s;
}

// Only sums are checked here, not which rate receives the odd cent. A change to how the cent is
// handed out passes as long as the shares add up to the printed discount and VAT and the rule
// tables still accept each rate's tax.
TEST(EInvoiceBuild, TheBreakdownTakesEachRatesShareOfTheDiscountAndTheVatToTheCent)
{
    const TEInvoiceBuild build = BuildEInvoice(SharedDiscount());
    EXPECT_TRUE(build.agrees()) << EInvoiceDisagreementText(build).toStdString();
    const TEInvoice &e = build.invoice;
    EXPECT_EQ(e.lineTotal, Money(200.09));
    EXPECT_EQ(e.allowanceTotal, Money(25.01)); // 200.09 × 12.5 % = 25.01125
    EXPECT_EQ(e.taxExclusive, Money(175.08));
    EXPECT_EQ(e.taxTotal, Money(22.76));       // (19.01 + 7.00) × 87.5 % = 22.75875
    EXPECT_EQ(e.payable, Money(197.84));
    EXPECT_EQ(build.printedDue, Money(197.84));
    // Stops the test here if the number of shares is wrong, because the next check indexes both
    // entries.
    ASSERT_EQ(e.allowances.size(), 2u);
    // 12.505 and 12.50625: the shares add up to the printed discount
    EXPECT_EQ(e.allowances[0].amount + e.allowances[1].amount, Money(25.01));
    // The groups are added up and compared with the document totals, since rounding rate by rate
    // would leave the VAT a cent short: 16.63 + 6.12 = 22.75 instead of 22.76.
    Currency taxable = 0, tax = 0;
    for (const TEInvoiceTaxGroup &g : e.taxGroups) {
        taxable += g.taxable;
        tax += g.tax;
    }
    EXPECT_EQ(taxable, e.taxExclusive);
    EXPECT_EQ(tax, e.taxTotal);
    for (const TEInvoiceSyntaxForm form : kForms)
        EXPECT_EQ(FailedRulesOfAllTables(WriteForm(e, form), form), QStringList()) << FormName(form);
}

// BT-6 and BT-111 only for a VAT accounting currency other than the invoice's.
TEST(EInvoiceWriters, TheVatAccountingCurrencyGoesOutOnlyWhenItDiffers)
{
    TEInvoice e = BuildEInvoice(R2001Source()).invoice;
    // An empty VAT currency and one equal to the invoice's must give the same result: no element
    // at all. The name searched for occurs in both forms, only with a different prefix, so one
    // search covers both.
    for (const QString &tax : {QString(), QStringLiteral("EUR")}) {
        e.taxCurrency = tax;
        for (const TEInvoiceSyntaxForm form : kForms) {
            const QByteArray bytes = WriteForm(e, form);
            EXPECT_FALSE(bytes.contains("TaxCurrencyCode")) << FormName(form) << " " << tax.toStdString();
            EXPECT_EQ(FailedRulesOfAllTables(bytes, form), QStringList()) << FormName(form);
        }
    }
    // an invoice in francs whose VAT is accounted in euros
    e.currency = QStringLiteral("CHF");
    // The loop above left the same code here, but next to an invoice in euros. It is the franc
    // currency that now makes the two differ and brings out the second total.
    e.taxCurrency = QStringLiteral("EUR");
    e.taxTotalInTaxCurrency = Money(23.40);
    for (const TEInvoiceSyntaxForm form : kForms) {
        SCOPED_TRACE(FormName(form));
        const QByteArray bytes = WriteForm(e, form);
        EXPECT_EQ(FailedRulesOfAllTables(bytes, form), QStringList());
        EXPECT_EQ(SummaryOf(bytes, form).taxCurrency, u"EUR");
        const TEInvoiceXml x(bytes);
        using namespace einvoicerules;
        // Both totals use the same element name. In UBL the one in the accounting currency is the
        // TaxTotal without subtotals, as the breakdown exists only in the invoice currency; in CII
        // the two are siblings told apart by currencyID alone.
        const QString bt111 = form == TEInvoiceSyntaxForm::Ubl
                                  ? QString(U + "/cac:TaxTotal[not(cac:TaxSubtotal)]/cbc:TaxAmount[@currencyID='EUR']")
                                  : QString(CSum + "/ram:TaxTotalAmount[@currencyID='EUR']");
        EXPECT_EQ(x.value(bt111), u"23.40");
        const QString bt110 = form == TEInvoiceSyntaxForm::Ubl
                                  ? QString(U + "/cac:TaxTotal[cac:TaxSubtotal]/cbc:TaxAmount[@currencyID='CHF']")
                                  : QString(CSum + "/ram:TaxTotalAmount[@currencyID='CHF']");
        EXPECT_EQ(x.value(bt110), u"22.50");
    }
}

// A seller with a tax number and no VAT id: BT-32 under the scheme "FC", and
// the number identifies the seller when the buyer knows no other.
TEST(EInvoiceBuild, ASellerWithATaxNumberOnly)
{
    // The first three strings go into the source, the next three are what the XML must return. An
    // empty expected value means that the element is absent or empty.
    struct Case {
        const char *name;
        QString vatid, taxnumber, creditorid;
        QString bt31, bt32, bt29;
        QStringList missing;
    };
    // The buyer's creditor id takes precedence as BT-29, and the tax number stands in only when
    // there is neither a creditor id nor a VAT id. "DE 123 456 789" is the VAT id with blanks, so
    // it must not go out a second time as a tax number.
    const Case cases[] = {
        {"tax number only", "", "143/123/45678", "", "", "143/123/45678", "143/123/45678", {}},
        {"tax number and creditor id", "", "143/123/45678", "L-555", "", "143/123/45678", "L-555", {}},
        {"both", "DE123456789", "143/123/45678", "", "DE123456789", "143/123/45678", "", {}},
        {"tax number repeats the VAT id", "DE123456789", "DE 123 456 789", "", "DE123456789", "", "", {}},
        {"neither", "", "", "", "", "", "", {"Eigene Firma: Umsatzsteuer-ID oder Steuernummer"}},
    };
    for (const Case &c : cases) {
        TEInvoiceSource s = R2001Source();
        s.company.vatid = c.vatid;
        s.company.taxnumber = c.taxnumber;
        s.client.creditorid = c.creditorid;
        const TEInvoiceBuild build = BuildEInvoice(s);
        EXPECT_EQ(build.missing, c.missing) << c.name;
        for (const TEInvoiceSyntaxForm form : kForms) {
            SCOPED_TRACE(std::string(c.name) + " " + FormName(form));
            const QByteArray bytes = WriteForm(build.invoice, form);
            const TEInvoiceXml x(bytes);
            using namespace einvoicerules;
            const bool ubl = form == TEInvoiceSyntaxForm::Ubl;
            EXPECT_EQ(x.value(ubl ? uSellerVat : QString(CSeller + "/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='VA']")), c.bt31);
            EXPECT_EQ(x.value(ubl ? QString(USeller + "/cac:PartyTaxScheme[cac:TaxScheme/cbc:ID='FC']/cbc:CompanyID")
                                  : QString(CSeller + "/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='FC']")),
                      c.bt32);
            EXPECT_EQ(x.value(ubl ? QString(USeller + "/cac:PartyIdentification/cbc:ID") : QString(CSeller + "/ram:ID")), c.bt29);
            // A seller without any number is reported as missing but still written, and such a
            // file is not expected to pass the rules. The tables are therefore run only on
            // complete invoices.
            if (c.missing.isEmpty()) {
                EXPECT_EQ(FailedRulesOfAllTables(bytes, form), QStringList());
            }
        }
    }
}

// A copy of an output edited to break one rule must fail the rule's table.
struct BreakCase {
    // Must equal the name of a rule table character for character, including the ellipsis and the
    // en dashes, because the table is looked up by it.
    const char *table;
    std::function<TEInvoiceSource()> source;
    // XPath of the node to change, one for each form, since the same field lies at different
    // places in UBL and CII.
    QString ubl;
    QString cii;
    QString text;   // null: the node is removed
    // Defaults to empty, so rows that need no change can leave it out; an empty function is not
    // called.
    std::function<void(TEInvoice &)> model = {}; // a change of the built model before it is written
};

// An invoice in francs whose VAT is accounted in euros.
void VatInEuros(TEInvoice &e)
{
    e.currency = QStringLiteral("CHF");
    e.taxCurrency = QStringLiteral("EUR");
    e.taxTotalInTaxCurrency = Money(23.40);
}

// A foreign EU buyer with a VAT id and an item at 0 % are what lead to category AE. Changing the
// rate or the country would put the invoice in another category, and the BR-AE rows would no
// longer test their table.
TEInvoiceSource ReverseCharge()
{
    TEInvoiceSource s = FilledEInvoiceSource();
    s.contact.vatid = QStringLiteral("ATU12345678");
    s.contact.country = QStringLiteral("Österreich");
    s.items = {EItem(1, 1, 100, 100, 0, 0)};
    s.invoice.total.value = Money(100);
    return s;
}

// Differs from the reverse charge only in the buyer, now outside the EU, which turns the same 0 %
// item into category G.
TEInvoiceSource Export()
{
    TEInvoiceSource s = ReverseCharge();
    s.contact.vatid = QStringLiteral("CHE123456789");
    s.contact.country = QStringLiteral("Schweiz");
    return s;
}

TEST(EInvoiceRuleTables, EachTableFailsOnACopyEditedToBreakItsRule)
{
    using namespace einvoicerules;
    // Each edit touches as little as possible, so that the rule named is the one that breaks. For
    // example, 172.500 is the same amount with one decimal too many, and a price of 101.0000 no
    // longer gives the line's 100.00 at quantity 1. A VAT currency of CHF contradicts the second
    // total, which stays marked EUR.
    const BreakCase cases[] = {
        {"BR-CO-10…16", R2001Source, ULmt + "/cbc:LineExtensionAmount", CSum + "/ram:LineTotalAmount", "999.00"},
        {"BR-S-08/09", R2001Source, USub + "[1]/cbc:TaxableAmount", CSub + "[1]/ram:BasisAmount", "1.00"},
        {"BR-S-08/09", R2001Source, USub + "[2]/cbc:TaxAmount", CSub + "[2]/ram:CalculatedAmount", "19.50"},
        {"BR-AE-01…10", ReverseCharge, USub + "[1]/cbc:TaxAmount", CSub + "[1]/ram:CalculatedAmount", "5.00"},
        {"BR-AE-01…10", ReverseCharge, UBuyer + "/cac:PartyTaxScheme", CBuyer + "/ram:SpecifiedTaxRegistration", QString()},
        {"BR-G-01…10", Export, USeller + "/cac:PartyTaxScheme", CSeller + "/ram:SpecifiedTaxRegistration", QString()},
        {"BR-31…33, BR-36…38", Discounted, UDoc + "[1]/cbc:AllowanceChargeReason", CDoc + "[1]/ram:Reason", QString()},
        {"BR-CO-25", R2001Source, U + "/cbc:DueDate", CSet + "/ram:SpecifiedTradePaymentTerms", QString()},
        {"BR-53", R2001Source, U + "/cac:TaxTotal[2]", CSum + "/ram:TaxTotalAmount[2]", QString(), VatInEuros},
        {"BR-53", R2001Source, U + "/cbc:TaxCurrencyCode", CSet + "/ram:TaxCurrencyCode", "CHF", VatInEuros},
        {"BR-DE-1…16, BR-DE-21", R2001Source, USeller + "/cac:Contact/cbc:Telephone",
         CSeller + "/ram:DefinedTradeContact/ram:TelephoneUniversalCommunication", QString()},
        {"BR-DE-1…16, BR-DE-21", R2001Source, U + "/cbc:BuyerReference", CAgr + "/ram:BuyerReference", QString()},
        {"BR-62/63", R2001Source, USeller + "/cbc:EndpointID/@schemeID",
         CSeller + "/ram:URIUniversalCommunication/ram:URIID/@schemeID", QString()},
        {"BR-62/63", R2001Source, UBuyer + "/cbc:EndpointID/@schemeID",
         CBuyer + "/ram:URIUniversalCommunication/ram:URIID/@schemeID", QString()},
        {"BR-CL-01, 14, 16, 17, 18, 23", R2001Source, UBuyer + "/cac:PostalAddress/cac:Country/cbc:IdentificationCode",
         CBuyer + "/ram:PostalTradeAddress/ram:CountryID", "Deutschland"},
        {"BR-CL-01, 14, 16, 17, 18, 23", R2001Source, U + "/cbc:InvoiceTypeCode", C + "/rsm:ExchangedDocument/ram:TypeCode", "999"},
        {"BR-DEC", R2001Source, ULmt + "/cbc:PayableAmount", CSum + "/ram:DuePayableAmount", "172.500"},
        {"Zeilenrechnung", R2001Source, ULine + "[1]/cac:Price/cbc:PriceAmount",
         CLine + "[1]/ram:SpecifiedLineTradeAgreement/ram:NetPriceProductTradePrice/ram:ChargeAmount", "101.0000"},
    };
    const std::vector<TEInvoiceRuleTable> tables = EInvoiceRuleTables();
    QStringList covered;
    for (const BreakCase &c : cases) {
        // A table that has been renamed but not updated in the rows above is not found, and the
        // test stops there.
        const auto table = std::find_if(tables.begin(), tables.end(),
                                        [&](const TEInvoiceRuleTable &t) { return t.name == QString::fromUtf8(c.table); });
        ASSERT_NE(table, tables.end()) << c.table;
        covered << table->name;
        TEInvoiceBuild build = BuildEInvoice(c.source());
        if (c.model)
            c.model(build.invoice);
        for (const TEInvoiceSyntaxForm form : kForms) {
            SCOPED_TRACE(std::string(c.table) + " " + FormName(form) + " " + (form == TEInvoiceSyntaxForm::Ubl ? c.ubl : c.cii).toStdString());
            const QByteArray bytes = WriteForm(build.invoice, form);
            // The unedited output has to pass first; otherwise a failure after the edit would
            // prove nothing about the edit.
            ASSERT_EQ(FailedEInvoiceRules(bytes, form, *table), QStringList());
            const QByteArray broken = TEInvoiceXml(bytes).edited(form == TEInvoiceSyntaxForm::Ubl ? c.ubl : c.cii, c.text);
            // An empty result would also fail the rules, for the wrong reason, so the edit must
            // have produced a document before the table is judged.
            ASSERT_FALSE(broken.isEmpty());
            // Only the named table is run, because one edit may well break rules in other tables
            // too.
            EXPECT_FALSE(FailedEInvoiceRules(broken, form, *table).isEmpty());
        }
    }
    // Whoever adds a rule table has to add a row that breaks it, or this check fails. It keeps a
    // table that can never fail from going unnoticed.
    for (const TEInvoiceRuleTable &t : tables)
        EXPECT_TRUE(covered.contains(t.name)) << t.name.toStdString();
}

struct CategoryCase {
    const char *name;
    QString buyerVat;
    QString buyerCountry;
    double rate;
    QStringList groups;
    // Empty for categories S and Z, which carry no exemption reason; the reason text is tied to
    // this code below.
    QString exemptionCode;
    // True where 0 % has no explanation in the buyer's data, so the build must list the tax
    // category as an open question.
    bool zeroRateQuestion;
};

TEST(EInvoiceWriters, ReverseChargeOnlyForTwoEUIdentifiersAtZeroPercentAndExportOutsideTheEU)
{
    // The rate decides first: at 19 % even an Austrian buyer with a VAT id stays S. At 0 %, a VAT
    // id from another EU state gives AE, a country outside the EU gives G with or without an id,
    // and a German buyer gives Z plus the question. Greek ids begin with EL, not with the country
    // code GR, which is why they have a row of their own.
    const CategoryCase cases[] = {
        {"AT buyer at 0 %", "ATU12345678", "Österreich", 0, {"AE 0.00: 100.00/0.00"}, "VATEX-EU-AE", false},
        {"Greek buyer at 0 %", "EL123456789", "Griechenland", 0, {"AE 0.00: 100.00/0.00"}, "VATEX-EU-AE", false},
        {"Swiss buyer at 0 %", "CHE123456789", "Schweiz", 0, {"G 0.00: 100.00/0.00"}, "VATEX-EU-G", false},
        {"AT buyer at 19 %", "ATU12345678", "Österreich", 19, {"S 19.00: 100.00/19.00"}, "", false},
        {"German buyer without identifier", "", "Deutschland", 0, {"Z 0.00: 100.00/0.00"}, "", true},
        {"US buyer without identifier", "", "Vereinigte Staaten", 0, {"G 0.00: 100.00/0.00"}, "VATEX-EU-G", false},
        {"Swiss buyer without identifier", "", "Switzerland", 0, {"G 0.00: 100.00/0.00"}, "VATEX-EU-G", false},
        {"German buyer at 0 %", "DE987654321", "Deutschland", 0, {"Z 0.00: 100.00/0.00"}, "", true},
    };
    for (const CategoryCase &c : cases) {
        TEInvoiceSource s = FilledEInvoiceSource();
        s.contact.vatid = c.buyerVat;
        s.contact.country = c.buyerCountry;
        // On a net amount of 100 the tax equals the rate in figures, 19 % being 19.00, so the rate
        // serves as both the item's VAT and the stored total.
        s.items = {EItem(1, 1, 100, 100, c.rate * 1.0, c.rate)};
        s.invoice.total.value = Money(100);
        s.invoice.vat.value = Money(c.rate);
        const TEInvoiceBuild build = BuildEInvoice(s);
        // Looks for this one entry only and not at the whole list, since the order and the other
        // entries are the subject of the test on missing fields.
        EXPECT_EQ(build.missing.contains(u"Rechnung: Steuerkategorie 0 %"), c.zeroRateQuestion) << c.name;
        for (const TEInvoiceSyntaxForm form : kForms) {
            SCOPED_TRACE(std::string(c.name) + " " + FormName(form));
            const QByteArray bytes = WriteForm(build.invoice, form);
            EXPECT_EQ(FailedRulesOfAllTables(bytes, form), QStringList());
            EXPECT_EQ(SummaryOf(bytes, form).groups, c.groups);
            const TEInvoiceXml x(bytes);
            using namespace einvoicerules;
            const QString code = x.value(form == TEInvoiceSyntaxForm::Ubl ? QString(USub + "/cac:TaxCategory/cbc:TaxExemptionReasonCode")
                                                                          : QString(CSub + "/ram:ExemptionReasonCode"));
            EXPECT_EQ(code, c.exemptionCode);
            const QString reason = x.value(form == TEInvoiceSyntaxForm::Ubl ? QString(USub + "/cac:TaxCategory/cbc:TaxExemptionReason")
                                                                            : QString(CSub + "/ram:ExemptionReason"));
            // Both sides are truth values: the paragraph must appear for reverse charge and must
            // not appear for export or the other categories.
            EXPECT_EQ(reason.contains(u"§13b UStG"), c.exemptionCode == u"VATEX-EU-AE") << reason.toStdString();
        }
    }
}

// The lists are compared as a whole, so an entry too many or in another order fails as well. Even
// with gaps the build returns a model, whose payment means is checked alongside.
TEST(EInvoiceBuild, MissingMandatoryFieldsAreListedInOrder)
{
    struct Case {
        const char *name;
        std::function<void(TEInvoiceSource &)> change;
        QStringList missing;
        QString paymentMeans;
    };
    // Some rules visible in the rows: an order number of blanks counts as missing, and payment
    // terms make up for a missing due date. A country is accepted by its English name in lower
    // case, but an unknown name counts as missing. The payment means drops from 58 to 1 as soon as
    // the BIC is missing, even if the IBAN is there.
    const Case cases[] = {
        {"all filled", [](TEInvoiceSource &) {}, {}, "58"},
        {"IBAN without BIC", [](TEInvoiceSource &s) { s.company.bic.clear(); }, {"Eigene Firma: BIC"}, "1"},
        {"unknown own country", [](TEInvoiceSource &s) { s.company.country = QStringLiteral("Atlantis"); },
         {"Eigene Firma: Land"}, "58"},
        {"no order number", [](TEInvoiceSource &s) { s.invoice.ordernumber = QStringLiteral("  "); },
         {"Rechnung: Bestellnummer"}, "58"},
        {"no due date nor terms", [](TEInvoiceSource &s) { s.invoice.date_due = 0; }, {"Rechnung: Fälligkeitsdatum"}, "58"},
        {"terms without due date",
         [](TEInvoiceSource &s) {
             s.invoice.date_due = 0;
             s.invoice.paymentterms = QStringLiteral("14 Tage netto");
         },
         {}, "58"},
        {"buyer without city, post code and e-mail",
         [](TEInvoiceSource &s) {
             s.contact.city.clear();
             s.contact.zip.clear();
             s.contact.email1.clear();
         },
         {"Kunde: Ort", "Kunde: PLZ", "Kunde: E-Mail"}, "58"},
        {"buyer country by its English name", [](TEInvoiceSource &s) { s.contact.country = QStringLiteral("austria"); }, {}, "58"},
        {"buyer country unknown", [](TEInvoiceSource &s) { s.contact.country = QStringLiteral("Nirgendwo"); },
         {"Kunde: Land"}, "58"},
        {"empty own company",
         [](TEInvoiceSource &s) { s.company = {}; },
         {"Eigene Firma: Umsatzsteuer-ID oder Steuernummer", "Eigene Firma: IBAN", "Eigene Firma: BIC", "Eigene Firma: Firmenname",
          "Eigene Firma: Strasse", "Eigene Firma: Ort", "Eigene Firma: PLZ", "Eigene Firma: Land",
          "Eigene Firma: Kontaktname", "Eigene Firma: Telefon", "Eigene Firma: E-Mail"},
         "1"},
    };
    for (const Case &c : cases) {
        TEInvoiceSource s = R2001Source();
        // Applied to a fresh copy each time, so no case inherits the gaps of the one before.
        c.change(s);
        const TEInvoiceBuild build = BuildEInvoice(s);
        EXPECT_EQ(build.missing, c.missing) << c.name;
        EXPECT_EQ(build.invoice.paymentMeansCode, c.paymentMeans) << c.name;
    }
}

// Covers the values the build fills in when the source leaves them out. The edits are made
// together on one source, as they concern different fields.
TEST(EInvoiceBuild, HeaderTermsFromTheInvoiceAndClient)
{
    TEInvoiceSource s = R2001Source();
    // Without a routing id the buyer reference goes out as "0" rather than being left out, because
    // the BR-DE table fails when the element is missing.
    s.client.leitwegid.clear();
    // Only the start is set; the end of the period is expected to take the same day.
    s.invoice.date_invoiceperiod_start = EncodeDate(2026, 5, 1);
    s.invoice.xrechnungtype = klxrtPartialInvoice;
    s.items[1].item.itemunit_nr = kLumpSumUnit;
    // With no item text the comment becomes the item's name. It must then not be repeated as a
    // description, which the search over both forms below confirms.
    s.items[1].item.itemtext.clear();
    s.items[1].item.comment = QStringLiteral("Anfahrt");
    for (const TEInvoiceSyntaxForm form : kForms) {
        SCOPED_TRACE(FormName(form));
        const QByteArray bytes = WriteForm(BuildEInvoice(s).invoice, form);
        const TEInvoiceSummary sum = SummaryOf(bytes, form);
        EXPECT_EQ(sum.buyerReference, u"0");
        EXPECT_EQ(sum.periodStart, u"2026-05-01");
        EXPECT_EQ(sum.periodEnd, u"2026-05-01");
        EXPECT_EQ(sum.typeCode, u"326");
        // Index 1 is the second line. The lump-sum unit turns its HUR into H87, while quantity,
        // price and rate stay as they were.
        EXPECT_EQ(sum.lines.value(1), u"2: 1.0000 H87 × 50.0000 − 0.00 = 50.00 S 7.00");
        EXPECT_EQ(FailedRulesOfAllTables(bytes, form), QStringList());
        const TEInvoiceXml x(bytes);
        EXPECT_EQ(x.value(form == TEInvoiceSyntaxForm::Ubl ? QStringLiteral("//cac:InvoiceLine[2]/cac:Item/cbc:Name")
                                                           : QStringLiteral("//ram:IncludedSupplyChainTradeLineItem[2]/ram:SpecifiedTradeProduct/ram:Name")),
                  u"Anfahrt");
        EXPECT_EQ(x.values(QStringLiteral("//cbc:Description | //ram:SpecifiedTradeProduct/ram:Description")).size(), 0);
    }
    // Without a start date there is no period at all.
    s.invoice.date_invoiceperiod_start = 0;
    const TEInvoice e = BuildEInvoice(s).invoice;
    EXPECT_FALSE(e.periodStart.isValid());
    EXPECT_FALSE(e.periodEnd.isValid());
    EXPECT_FALSE(WriteEInvoiceUbl(e).contains("InvoicePeriod"));
}

TEST(EInvoiceBuild, FileNamesAndCodes)
{
    // The invoice number goes between the base name and the extension. Only a dot in the file name
    // itself counts as the start of an extension, so the one in the folder a.b is left alone.
    const std::pair<const char *, const char *> names[] = {
        {"/home/u/Export/XRechnung.xml", "/home/u/Export/XRechnung_R-1001.xml"},
        {"Rechnung.xml", "Rechnung_R-1001.xml"},
        {"/tmp/a.b/Rechnung", "/tmp/a.b/Rechnung_R-1001.xml"},
    };
    for (const auto &[path, expected] : names)
        EXPECT_EQ(EInvoiceFileName(QString::fromUtf8(path), QStringLiteral("R-1001")), QString::fromUtf8(expected));
    // Slashes, backslashes and blanks in the number each become an underscore, so a number cannot
    // lead into another folder. A pair of dots becomes two underscores, a single dot stays: in
    // "Ä.1...x" the first two of the three dots are replaced and the third remains. Letters such
    // as Ä are kept.
    const std::pair<const char *, const char *> numbers[] = {
        {"../R/1", "Export/XRechnung____R_1.xml"},
        {"R\\2026 07", "Export/XRechnung_R_2026_07.xml"},
        {"Ä.1...x", "Export/XRechnung_Ä.1__.x.xml"},
    };
    for (const auto &[number, expected] : numbers)
        EXPECT_EQ(EInvoiceFileName(QStringLiteral("Export/XRechnung.xml"), QString::fromUtf8(number)), QString::fromUtf8(expected));

    // German names, English names and the code itself are accepted in upper or lower case. Unknown
    // and empty names give an empty code, not a default country.
    const std::pair<const char *, const char *> countries[] = {
        {"Deutschland", "DE"}, {"germany", "DE"}, {"de", "DE"}, {"ÖSTERREICH", "AT"}, {"Schweiz", "CH"},
        {"Frankreich", "FR"}, {"United Kingdom", "GB"}, {"Atlantis", ""}, {"", ""}};
    for (const auto &[name, code] : countries)
        EXPECT_EQ(EInvoiceCountryCode(QString::fromUtf8(name)), QString::fromUtf8(code)) << name;
    // This function differs from the one above on names it does not map: it hands "Frankreich"
    // back unchanged, where EInvoiceCountryCode gives FR.
    EXPECT_EQ(XRechnungCountryCode(QStringLiteral("Switzerland")), u"CH");
    EXPECT_EQ(XRechnungCountryCode(QStringLiteral("Frankreich")), u"Frankreich");

    // Keys are looked up with their braces. The mapping is not one to one, as two different keys
    // lead to H87, so a key cannot be recovered from a code.
    const std::pair<const char *, const char *> units[] = {
        {"{194A12FC-A93C-4F52-B550-D778ED9C02C8}", "HUR"}, {"{8d949b17-80bf-4c1d-93cc-628b13d9a76f}", "H87"},
        {"{58C75C45-F520-472D-B2A1-0E0920EBACFA}", "LTR"}, {"{00486995-FF3F-4BE2-8825-F28362A7EFF0}", "KMT"},
        {"{9307E6BD-F2D6-4B9E-98E6-B2D1C307CC48}", "MTR"}, {"{D45EAE63-3D23-4519-881F-2DD5DCA7A491}", "MTK"},
        {"{098E835B-B07C-4EA6-BEC2-631F6CAFCF72}", "MTQ"}, {"{FD53F186-D378-43A0-B2EE-F0648A58180B}", "H87"}};
    for (const auto &[key, code] : units)
        EXPECT_EQ(XRechnungUnitCode(QString::fromUtf8(key)), QString::fromUtf8(code)) << key;
}

} // namespace
