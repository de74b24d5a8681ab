/*
 * Judges a written invoice by XPath expressions and returns the ids of those that come out false.
 * EInvoiceRuleTables builds the expressions from the path constants and string helpers in
 * einvoicerules. FailedEInvoiceRules parses the bytes into a TEInvoiceXml, takes the expression
 * for the requested form and runs it through test(). The bytes that edited() returns can go
 * through the same check, which shows whether a rule notices the change. XmllintNoout stands apart
 * and gives the bytes to an external program.
 */
#pragma once
// Our checks of the written e-invoices, after the published rule texts of
// EN 16931-1:2017 (with its 2019 amendment, the CEN validation artefacts
// 1.3.x) and of XRechnung 3.0.x: one table of XPath 1.0 assertions per rule
// group, each row named by its rule id, evaluated with libxml2 on the UBL or
// the CII form. A row that holds "{v}" is evaluated once per value of its
// `each` selection (a VAT rate, a line id). Also an editor that breaks a copy
// of an output, and xmllint on a written file.

#include "einvoicenamespaces.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace kl::test {

// Selects the column of a rule row that is evaluated. It has to match the document: with the wrong
// form the paths find nothing, so rules that demand an element fail while rules of the kind
// "not(...)" pass.
enum class TEInvoiceSyntaxForm { Ubl, Cii };

// One rule in both syntaxes. Each expression is read as a boolean, and true means the rule is
// kept. A row whose text holds "{v}" needs the two selections as well, since the placeholder is
// filled only when a selection is given.
struct TEInvoiceRule {
    QString id;
    QString ubl;
    QString cii;
    QString eachUbl = {};   // values "{v}" takes; empty: evaluated once
    QString eachCii = {};
};

// The rows are evaluated in this order, and failures are listed in it. The name only labels the
// table in messages and plays no part in the evaluation.
struct TEInvoiceRuleTable {
    QString name;
    std::vector<TEInvoiceRule> rules;
};

namespace einvoicerules {

// ---- paths of both syntaxes
inline const QString U = QStringLiteral("/ubl:Invoice");
// These strings are built at start-up in the order of their definitions. A base path such as U
// must stay above the paths that extend it, or they would be built from a string that does not
// exist yet.
inline const QString ULmt = U + QStringLiteral("/cac:LegalMonetaryTotal");
inline const QString USeller = U + QStringLiteral("/cac:AccountingSupplierParty/cac:Party");
inline const QString UBuyer = U + QStringLiteral("/cac:AccountingCustomerParty/cac:Party");
// Selects the subtotals of all TaxTotal elements together. An index appended to it, as in USub[2],
// counts inside each TaxTotal and not over the whole selection.
inline const QString USub = U + QStringLiteral("/cac:TaxTotal/cac:TaxSubtotal");
inline const QString ULine = U + QStringLiteral("/cac:InvoiceLine");
// A direct child of the invoice, so allowances on lines or prices are not selected. CDoc keeps the
// same limit for CII through the header settlement.
inline const QString UDoc = U + QStringLiteral("/cac:AllowanceCharge");
inline const QString C = QStringLiteral("/rsm:CrossIndustryInvoice");
inline const QString CTx = C + QStringLiteral("/rsm:SupplyChainTradeTransaction");
inline const QString CAgr = CTx + QStringLiteral("/ram:ApplicableHeaderTradeAgreement");
inline const QString CSet = CTx + QStringLiteral("/ram:ApplicableHeaderTradeSettlement");
inline const QString CSum = CSet + QStringLiteral("/ram:SpecifiedTradeSettlementHeaderMonetarySummation");
inline const QString CSeller = CAgr + QStringLiteral("/ram:SellerTradeParty");
inline const QString CBuyer = CAgr + QStringLiteral("/ram:BuyerTradeParty");
inline const QString CSub = CSet + QStringLiteral("/ram:ApplicableTradeTax");
inline const QString CLine = CTx + QStringLiteral("/ram:IncludedSupplyChainTradeLineItem");
inline const QString CDoc = CSet + QStringLiteral("/ram:SpecifiedTradeAllowanceCharge");

// Whole cents make amounts comparable despite binary fractions: 0.1 + 0.2 is not exactly 0.3, but
// both sides round to 30. The sum of an empty selection is 0, so an absent optional amount counts
// as zero. Text that is no number makes the sum NaN, which equals nothing, and the comparison
// fails.
inline QString cents(const QString &path) { return QStringLiteral("round(sum(%1)*100)").arg(path); }
inline QString equal(const QString &a, const QString &b) { return cents(a) + QStringLiteral(" = ") + cents(b); }
// The indicator is compared as text, so it has to be written as true or false. An entry with any
// other spelling would be in neither the allowance nor the charge selection.
inline QString uAllow(bool charge) { return UDoc + QStringLiteral("[cbc:ChargeIndicator='%1']").arg(charge ? u"true" : u"false"); }
inline QString cAllow(bool charge)
{
    return CDoc + QStringLiteral("[ram:ChargeIndicator/udt:Indicator='%1']").arg(charge ? u"true" : u"false");
}
// The result is still a path, so callers can append a child step or a further predicate, as
// BR-S-08 does to narrow the lines to one rate.
inline QString uLineCat(const QString &cat) { return ULine + QStringLiteral("[cac:Item/cac:ClassifiedTaxCategory/cbc:ID='%1']").arg(cat); }
inline QString cLineCat(const QString &cat)
{
    return CLine + QStringLiteral("[ram:SpecifiedLineTradeSettlement/ram:ApplicableTradeTax/ram:CategoryCode='%1']").arg(cat);
}
// Not a path of its own: it starts with a slash and is appended to a line selection such as CLine,
// cLineCat(...) or a single indexed line.
inline const QString cLineAmount =
    QStringLiteral("/ram:SpecifiedLineTradeSettlement/ram:SpecifiedTradeSettlementLineMonetarySummation/ram:LineTotalAmount");
// A party can have several tax registrations. The scheme predicate picks the VAT one, in CII
// through the schemeID VA.
inline const QString uSellerVat = USeller + QStringLiteral("/cac:PartyTaxScheme[cac:TaxScheme/cbc:ID='VAT']/cbc:CompanyID");
inline const QString uBuyerVat = UBuyer + QStringLiteral("/cac:PartyTaxScheme[cac:TaxScheme/cbc:ID='VAT']/cbc:CompanyID");
inline const QString uTaxRep = U + QStringLiteral("/cac:TaxRepresentativeParty/cac:PartyTaxScheme/cbc:CompanyID");
inline const QString cSellerVat = CSeller + QStringLiteral("/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='VA']");
inline const QString cBuyerVat = CBuyer + QStringLiteral("/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='VA']");
inline const QString cTaxRep =
    CAgr + QStringLiteral("/ram:SellerTaxRepresentativeTradeParty/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='VA']");

// BR-<X>-01…10 of a category without VAT (AE reverse charge, G export).
inline TEInvoiceRuleTable ZeroCategoryTable(const QString &cat, bool buyerId, const QString &exemptionCode)
{
    // Gives the prefix of the rule ids and of the table name, for example BR-AE- for the category
    // AE.
    const QString p = QStringLiteral("BR-") + cat + u'-';
    const QString uSubCat = USub + QStringLiteral("[cac:TaxCategory/cbc:ID='%1']").arg(cat);
    const QString cSubCat = CSub + QStringLiteral("[ram:CategoryCode='%1']").arg(cat);
    const QString uAllowCat = QStringLiteral("[cac:TaxCategory/cbc:ID='%1']").arg(cat);
    const QString cAllowCat = QStringLiteral("[ram:CategoryTradeTax/ram:CategoryCode='%1']").arg(cat);
    // One condition shared by rules 02, 03 and 04: a VAT id of the seller or of its tax
    // representative. With buyerId set, a VAT id or a legal registration of the buyer is needed
    // too. Both parts carry their own brackets, because "and" binds more tightly than "or" in
    // XPath.
    const QString uIds = QStringLiteral("(%1 or %2)").arg(uSellerVat, uTaxRep)
                         + (buyerId ? QStringLiteral(" and (%1 or %2/cac:PartyLegalEntity/cbc:CompanyID)").arg(uBuyerVat, UBuyer)
                                    : QString());
    const QString cIds = QStringLiteral("(%1 or %2)").arg(cSellerVat, cTaxRep)
                         + (buyerId ? QStringLiteral(" and (%1 or %2/ram:SpecifiedLegalOrganization/ram:ID)").arg(cBuyerVat, CBuyer)
                                    : QString());
    // True when a line, an allowance or a charge uses the category. The outer brackets belong to
    // the value, since rule 01 writes "not%1" and relies on them for the function call.
    const QString uAny = QStringLiteral("(%1 or %2 or %3)").arg(uLineCat(cat), uAllow(false) + uAllowCat, uAllow(true) + uAllowCat);
    const QString cAny = QStringLiteral("(%1 or %2 or %3)").arg(cLineCat(cat), cAllow(false) + cAllowCat, cAllow(true) + cAllowCat);
    TEInvoiceRuleTable t;
    t.name = p + QStringLiteral("01…10");
    // Most rows read "not(used) or condition", so a document without the category passes. Rules
    // 05, 06, 07 and 09 look for a number that differs from 0. A missing rate or tax amount is
    // NaN, which also differs from 0, so leaving it out breaks the rule. Rule 08 compares cents: a
    // line of 200.00 with an allowance of 20.00 needs a basis of 180.00, as 18000 = 20000 - 2000 +
    // 0. Rule 10 accepts either the given exemption code or any free text reason.
    t.rules = {
        {p + QStringLiteral("01"), QStringLiteral("not%1 or count(%2) = 1").arg(uAny, uSubCat),
         QStringLiteral("not%1 or count(%2) = 1").arg(cAny, cSubCat)},
        {p + QStringLiteral("02"), QStringLiteral("not(%1) or (%2)").arg(uLineCat(cat), uIds),
         QStringLiteral("not(%1) or (%2)").arg(cLineCat(cat), cIds)},
        {p + QStringLiteral("03"), QStringLiteral("not(%1) or (%2)").arg(uAllow(false) + uAllowCat, uIds),
         QStringLiteral("not(%1) or (%2)").arg(cAllow(false) + cAllowCat, cIds)},
        {p + QStringLiteral("04"), QStringLiteral("not(%1) or (%2)").arg(uAllow(true) + uAllowCat, uIds),
         QStringLiteral("not(%1) or (%2)").arg(cAllow(true) + cAllowCat, cIds)},
        {p + QStringLiteral("05"),
         QStringLiteral("not(%1[number(cac:Item/cac:ClassifiedTaxCategory/cbc:Percent) != 0])").arg(uLineCat(cat)),
         QStringLiteral("not(%1[number(ram:SpecifiedLineTradeSettlement/ram:ApplicableTradeTax/ram:RateApplicablePercent) != 0])")
             .arg(cLineCat(cat))},
        {p + QStringLiteral("06"),
         QStringLiteral("not(%1%2[number(cac:TaxCategory/cbc:Percent) != 0])").arg(uAllow(false), uAllowCat),
         QStringLiteral("not(%1%2[number(ram:CategoryTradeTax/ram:RateApplicablePercent) != 0])").arg(cAllow(false), cAllowCat)},
        {p + QStringLiteral("07"),
         QStringLiteral("not(%1%2[number(cac:TaxCategory/cbc:Percent) != 0])").arg(uAllow(true), uAllowCat),
         QStringLiteral("not(%1%2[number(ram:CategoryTradeTax/ram:RateApplicablePercent) != 0])").arg(cAllow(true), cAllowCat)},
        {p + QStringLiteral("08"),
         QStringLiteral("not(%1) or %2 = %3 - %4 + %5")
             .arg(uSubCat, cents(uSubCat + QStringLiteral("/cbc:TaxableAmount")),
                  cents(uLineCat(cat) + QStringLiteral("/cbc:LineExtensionAmount")),
                  cents(uAllow(false) + uAllowCat + QStringLiteral("/cbc:Amount")),
                  cents(uAllow(true) + uAllowCat + QStringLiteral("/cbc:Amount"))),
         QStringLiteral("not(%1) or %2 = %3 - %4 + %5")
             .arg(cSubCat, cents(cSubCat + QStringLiteral("/ram:BasisAmount")), cents(cLineCat(cat) + cLineAmount),
                  cents(cAllow(false) + cAllowCat + QStringLiteral("/ram:ActualAmount")),
                  cents(cAllow(true) + cAllowCat + QStringLiteral("/ram:ActualAmount")))},
        {p + QStringLiteral("09"), QStringLiteral("not(%1[number(cbc:TaxAmount) != 0])").arg(uSubCat),
         QStringLiteral("not(%1[number(ram:CalculatedAmount) != 0])").arg(cSubCat)},
        {p + QStringLiteral("10"),
         QStringLiteral("not(%1[not(cac:TaxCategory/cbc:TaxExemptionReasonCode='%2') and not(cac:TaxCategory/cbc:TaxExemptionReason)])")
             .arg(uSubCat, exemptionCode),
         QStringLiteral("not(%1[not(ram:ExemptionReasonCode='%2') and not(ram:ExemptionReason)])").arg(cSubCat, exemptionCode)},
    };
    return t;
}

// A value "is one of" a list of codes.
inline QString inList(const QString &path, const QString &codes)
{
    // Looks for a selected node whose text is not in the list, so a path that selects nothing
    // passes. The spaces around both texts force a whole match: H8 is not found in H87. An empty
    // element becomes two spaces, which a list with single spaces does not contain, and fails. The
    // brackets round the path apply the test to every part of a union, not just to the last one.
    return QStringLiteral("not((%1)[not(contains(' %2 ', concat(' ', normalize-space(.), ' ')))])").arg(path, codes);
}

// Codes are separated by exactly one space, as inList needs. Each partial literal but the last
// ends in a space; without it the last code of one row and the first of the next would run
// together.
inline const QString kCountryCodes = QStringLiteral(
    "1A AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ BR BS BT BV BW "
    "BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ "
    "FK FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ "
    "IR IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH "
    "MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL "
    "PM PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SS ST SV SX SY SZ TC TD "
    "TF TG TH TJ TK TL TM TN TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI VN VU WF WS XI YE YT ZA ZM ZW");
inline const QString kInvoiceTypeCodes = QStringLiteral(
    "71 80 81 82 83 84 102 130 202 203 204 211 218 219 261 262 295 296 308 325 326 331 380 382 383 384 385 386 "
    "387 388 389 390 393 394 395 396 420 456 457 458 527 532 553 575 623 633 751 780 817 870 875 876 877 935");
inline QString PaymentMeansCodes()
{
    // The loop leaves a space after 70, so the codes appended below start as a separate word.
    QString codes;
    for (int i = 1; i <= 70; ++i)
        codes += QString::number(i) + u' ';
    return codes + QStringLiteral("74 75 76 77 78 91 92 93 94 95 96 97 ZZZ");
}
// Used for document allowances, VAT groups and lines alike. The order has no meaning, but the
// single spaces do.
inline const QString kTaxCategoryCodes = QStringLiteral("AE E S Z G O K L M B");
// The Recommendation 20 codes our item units go out as.
inline const QString kUnitCodes = QStringLiteral("HUR H87 LTR KMT MTR MTK MTQ C62");

} // namespace einvoicerules

// Builds text only and needs no document. Every row states the same rule for UBL and for CII, so a
// change to one expression usually belongs in the other. The calls to arg replace only the
// numbered markers, which leaves "{v}" in place until FailedEInvoiceRules fills it.
inline std::vector<TEInvoiceRuleTable> EInvoiceRuleTables()
{
    using namespace einvoicerules;
    std::vector<TEInvoiceRuleTable> tables;
    // The totals are checked against each other in cents. For R-2001 the lines give 15000 = 10000
    // + 5000, the VAT 2250 = 1900 + 350, the gross total 17250 = 15000 + 2250, and the amount due
    // 17250 = 17250 - 0 + 0 with nothing prepaid and no rounding. A VAT total in another currency
    // must stay out of these sums: UBL recognises the right one by its subtotals, CII by its
    // currencyID.
    tables.push_back({QStringLiteral("BR-CO-10…16"), {
        {QStringLiteral("BR-CO-10"), equal(ULine + QStringLiteral("/cbc:LineExtensionAmount"), ULmt + QStringLiteral("/cbc:LineExtensionAmount")),
         equal(CLine + cLineAmount, CSum + QStringLiteral("/ram:LineTotalAmount"))},
        {QStringLiteral("BR-CO-11"), equal(uAllow(false) + QStringLiteral("/cbc:Amount"), ULmt + QStringLiteral("/cbc:AllowanceTotalAmount")),
         equal(cAllow(false) + QStringLiteral("/ram:ActualAmount"), CSum + QStringLiteral("/ram:AllowanceTotalAmount"))},
        {QStringLiteral("BR-CO-12"), equal(uAllow(true) + QStringLiteral("/cbc:Amount"), ULmt + QStringLiteral("/cbc:ChargeTotalAmount")),
         equal(cAllow(true) + QStringLiteral("/ram:ActualAmount"), CSum + QStringLiteral("/ram:ChargeTotalAmount"))},
        {QStringLiteral("BR-CO-13"),
         QStringLiteral("%1 = %2 - %3 + %4").arg(cents(ULmt + QStringLiteral("/cbc:TaxExclusiveAmount")), cents(ULmt + QStringLiteral("/cbc:LineExtensionAmount")),
                                                 cents(ULmt + QStringLiteral("/cbc:AllowanceTotalAmount")), cents(ULmt + QStringLiteral("/cbc:ChargeTotalAmount"))),
         QStringLiteral("%1 = %2 - %3 + %4").arg(cents(CSum + QStringLiteral("/ram:TaxBasisTotalAmount")), cents(CSum + QStringLiteral("/ram:LineTotalAmount")),
                                                 cents(CSum + QStringLiteral("/ram:AllowanceTotalAmount")), cents(CSum + QStringLiteral("/ram:ChargeTotalAmount")))},
        {QStringLiteral("BR-CO-14"), equal(U + QStringLiteral("/cac:TaxTotal[cac:TaxSubtotal]/cbc:TaxAmount"), USub + QStringLiteral("/cbc:TaxAmount")),
         equal(CSum + QStringLiteral("/ram:TaxTotalAmount[@currencyID = ") + CSet + QStringLiteral("/ram:InvoiceCurrencyCode]"),
               CSub + QStringLiteral("/ram:CalculatedAmount"))},
        {QStringLiteral("BR-CO-15"),
         QStringLiteral("%1 = %2 + %3").arg(cents(ULmt + QStringLiteral("/cbc:TaxInclusiveAmount")), cents(ULmt + QStringLiteral("/cbc:TaxExclusiveAmount")),
                                            cents(U + QStringLiteral("/cac:TaxTotal[cac:TaxSubtotal]/cbc:TaxAmount"))),
         QStringLiteral("%1 = %2 + %3").arg(cents(CSum + QStringLiteral("/ram:GrandTotalAmount")), cents(CSum + QStringLiteral("/ram:TaxBasisTotalAmount")),
                                            cents(CSum + QStringLiteral("/ram:TaxTotalAmount[@currencyID = ") + CSet + QStringLiteral("/ram:InvoiceCurrencyCode]")))},
        {QStringLiteral("BR-CO-16"),
         QStringLiteral("%1 = %2 - %3 + %4").arg(cents(ULmt + QStringLiteral("/cbc:PayableAmount")), cents(ULmt + QStringLiteral("/cbc:TaxInclusiveAmount")),
                                                 cents(ULmt + QStringLiteral("/cbc:PrepaidAmount")), cents(ULmt + QStringLiteral("/cbc:PayableRoundingAmount"))),
         QStringLiteral("%1 = %2 - %3 + %4").arg(cents(CSum + QStringLiteral("/ram:DuePayableAmount")), cents(CSum + QStringLiteral("/ram:GrandTotalAmount")),
                                                 cents(CSum + QStringLiteral("/ram:TotalPrepaidAmount")), cents(CSum + QStringLiteral("/ram:RoundingAmount")))},
    }});

    // The rate is compared as a number, so a group with 19.00 and a line with 19 belong together.
    // "{v}" stands without quotes for that reason; quotes would also make FailedEInvoiceRules take
    // the row for one evaluated per line.
    const QString uSubS = USub + QStringLiteral("[cac:TaxCategory/cbc:ID='S' and number(cac:TaxCategory/cbc:Percent) = {v}]");
    const QString cSubS = CSub + QStringLiteral("[ram:CategoryCode='S' and number(ram:RateApplicablePercent) = {v}]");
    const QString uRate = QStringLiteral("[cac:TaxCategory/cbc:ID='S' and number(cac:TaxCategory/cbc:Percent) = {v}]");
    const QString cRate = QStringLiteral("[ram:CategoryTradeTax/ram:CategoryCode='S' and number(ram:CategoryTradeTax/ram:RateApplicablePercent) = {v}]");
    // Both rows run once per rate found in the S groups, through their last two expressions. For 7
    // % in R-2001, BR-S-08 compares 5000 = 5000 - 0 + 0. BR-S-09 multiplies the basis by the
    // percentage, which gives cents directly: 50.00 × 7 = 350, the same as a tax amount of 3.50 ×
    // 100. Without an S group neither row is evaluated.
    tables.push_back({QStringLiteral("BR-S-08/09"), {
        {QStringLiteral("BR-S-08"),
         QStringLiteral("%1 = %2 - %3 + %4").arg(cents(uSubS + QStringLiteral("/cbc:TaxableAmount")),
             cents(uLineCat(QStringLiteral("S")) + QStringLiteral("[number(cac:Item/cac:ClassifiedTaxCategory/cbc:Percent) = {v}]/cbc:LineExtensionAmount")),
             cents(uAllow(false) + uRate + QStringLiteral("/cbc:Amount")), cents(uAllow(true) + uRate + QStringLiteral("/cbc:Amount"))),
         QStringLiteral("%1 = %2 - %3 + %4").arg(cents(cSubS + QStringLiteral("/ram:BasisAmount")),
             cents(cLineCat(QStringLiteral("S")) + QStringLiteral("[number(ram:SpecifiedLineTradeSettlement/ram:ApplicableTradeTax/ram:RateApplicablePercent) = {v}]") + cLineAmount),
             cents(cAllow(false) + cRate + QStringLiteral("/ram:ActualAmount")), cents(cAllow(true) + cRate + QStringLiteral("/ram:ActualAmount"))),
         USub + QStringLiteral("/cac:TaxCategory[cbc:ID='S']/cbc:Percent"), CSub + QStringLiteral("[ram:CategoryCode='S']/ram:RateApplicablePercent")},
        // Rounded to two decimals; the published check allows one unit either way.
        {QStringLiteral("BR-S-09"),
         QStringLiteral("%1 - round(sum(%2) * {v}) <= 1 and %1 - round(sum(%2) * {v}) >= -1")
             .arg(cents(uSubS + QStringLiteral("/cbc:TaxAmount")), uSubS + QStringLiteral("/cbc:TaxableAmount")),
         QStringLiteral("%1 - round(sum(%2) * {v}) <= 1 and %1 - round(sum(%2) * {v}) >= -1")
             .arg(cents(cSubS + QStringLiteral("/ram:CalculatedAmount")), cSubS + QStringLiteral("/ram:BasisAmount")),
         USub + QStringLiteral("/cac:TaxCategory[cbc:ID='S']/cbc:Percent"), CSub + QStringLiteral("[ram:CategoryCode='S']/ram:RateApplicablePercent")},
    }});
    // The flag makes the difference between the two calls: AE also demands an identification of
    // the buyer, G does not.
    tables.push_back(ZeroCategoryTable(QStringLiteral("AE"), true, QStringLiteral("VATEX-EU-AE")));
    tables.push_back(ZeroCategoryTable(QStringLiteral("G"), false, QStringLiteral("VATEX-EU-G")));

    TEInvoiceRuleTable ac{QStringLiteral("BR-31…33, BR-36…38"), {}};
    for (const bool charge : {false, true}) {
        // Allowances and charges have the same three rules under different numbers, so the loop
        // gives 31, 32, 33 and then 36, 37, 38.
        const int first = charge ? 36 : 31;
        // The rules use a double negation: no selected entry may lack the element, so each one
        // must have it. A document without allowances or charges passes.
        const QString ua = uAllow(charge), ca = cAllow(charge);
        ac.rules.push_back({QStringLiteral("BR-%1").arg(first), QStringLiteral("not(%1[not(cbc:Amount)])").arg(ua),
                            QStringLiteral("not(%1[not(ram:ActualAmount)])").arg(ca)});
        // The category counts only when its tax scheme is VAT, so a code given under another
        // scheme does not satisfy the rule.
        ac.rules.push_back({QStringLiteral("BR-%1").arg(first + 1),
                            QStringLiteral("not(%1[not(cac:TaxCategory[cac:TaxScheme/cbc:ID='VAT']/cbc:ID)])").arg(ua),
                            QStringLiteral("not(%1[not(ram:CategoryTradeTax[ram:TypeCode='VAT']/ram:CategoryCode)])").arg(ca)});
        ac.rules.push_back({QStringLiteral("BR-%1").arg(first + 2),
                            QStringLiteral("not(%1[not(cbc:AllowanceChargeReason) and not(cbc:AllowanceChargeReasonCode)])").arg(ua),
                            QStringLiteral("not(%1[not(ram:Reason) and not(ram:ReasonCode)])").arg(ca)});
    }
    tables.push_back(ac);

    // Only an amount above zero needs a due date or payment terms. For 0.00, a credit or a missing
    // amount the comparison is false, and the rule holds without them.
    tables.push_back({QStringLiteral("BR-CO-25"), {
        {QStringLiteral("BR-CO-25"),
         QStringLiteral("not(number(%1/cbc:PayableAmount) > 0) or %2/cbc:DueDate or %2/cac:PaymentTerms/cbc:Note").arg(ULmt, U),
         QStringLiteral("not(number(%1/ram:DuePayableAmount) > 0) or %2/ram:SpecifiedTradePaymentTerms/ram:DueDateDateTime or "
                        "%2/ram:SpecifiedTradePaymentTerms/ram:Description").arg(CSum, CSet)},
    }});
    // BT-6 only for another currency than BT-5, and then with BT-111 in it:
    // a BT-6 equal to BT-5 makes two VAT totals in the invoice currency.
    tables.push_back({QStringLiteral("BR-53"), {
        {QStringLiteral("BR-53"),
         QStringLiteral("not(%1/cbc:TaxCurrencyCode) or (count(%1/cac:TaxTotal[not(cac:TaxSubtotal)]/cbc:TaxAmount[@currencyID = "
                        "%1/cbc:TaxCurrencyCode]) = 1 and %1/cbc:TaxCurrencyCode != %1/cbc:DocumentCurrencyCode)").arg(U),
         QStringLiteral("not(%1/ram:TaxCurrencyCode) or (%2/ram:TaxTotalAmount[@currencyID = %1/ram:TaxCurrencyCode] and "
                        "%1/ram:TaxCurrencyCode != %1/ram:InvoiceCurrencyCode)").arg(CSet, CSum)},
        {QStringLiteral("BR-CO-15 (one VAT total in the invoice currency)"),
         QStringLiteral("count(%1/cac:TaxTotal/cbc:TaxAmount[@currencyID = %1/cbc:DocumentCurrencyCode]) = 1").arg(U),
         QStringLiteral("count(%1/ram:TaxTotalAmount[@currencyID = %2/ram:InvoiceCurrencyCode]) = 1").arg(CSum, CSet)},
    }});

    const QString uSC = USeller + QStringLiteral("/cac:Contact");
    const QString cSC = CSeller + QStringLiteral("/ram:DefinedTradeContact");
    // The delivery address is optional. BR-DE-10 and BR-DE-11 therefore start with "not(...)" and
    // ask for city and postcode only when the address is there.
    const QString uDel = U + QStringLiteral("/cac:Delivery/cac:DeliveryLocation/cac:Address");
    const QString cDel = CTx + QStringLiteral("/ram:ApplicableHeaderTradeDelivery/ram:ShipToTradeParty/ram:PostalTradeAddress");
    // A bare path is true when it selects at least one node, so BR-DE-1, 2, 5, 6 and 7 test mere
    // presence, while the rows with normalize-space also refuse blank text. BR-DE-13 turns each
    // kind of payment into 0 or 1: two credit transfer accounts count as 1 and pass, an account
    // together with a card makes 2 and fails. BR-DE-14 needs at least one VAT group and a rate in
    // each.
    tables.push_back({QStringLiteral("BR-DE-1…16, BR-DE-21"), {
        {QStringLiteral("BR-DE-1"), U + QStringLiteral("/cac:PaymentMeans"), CSet + QStringLiteral("/ram:SpecifiedTradeSettlementPaymentMeans")},
        {QStringLiteral("BR-DE-2"), uSC, cSC},
        {QStringLiteral("BR-DE-3"), USeller + QStringLiteral("/cac:PostalAddress/cbc:CityName[normalize-space(.) != '']"),
         CSeller + QStringLiteral("/ram:PostalTradeAddress/ram:CityName[normalize-space(.) != '']")},
        {QStringLiteral("BR-DE-4"), USeller + QStringLiteral("/cac:PostalAddress/cbc:PostalZone[normalize-space(.) != '']"),
         CSeller + QStringLiteral("/ram:PostalTradeAddress/ram:PostcodeCode[normalize-space(.) != '']")},
        {QStringLiteral("BR-DE-5"), uSC + QStringLiteral("/cbc:Name"), cSC + QStringLiteral("/ram:PersonName")},
        {QStringLiteral("BR-DE-6"), uSC + QStringLiteral("/cbc:Telephone"), cSC + QStringLiteral("/ram:TelephoneUniversalCommunication/ram:CompleteNumber")},
        {QStringLiteral("BR-DE-7"), uSC + QStringLiteral("/cbc:ElectronicMail"), cSC + QStringLiteral("/ram:EmailURIUniversalCommunication/ram:URIID")},
        {QStringLiteral("BR-DE-8"), UBuyer + QStringLiteral("/cac:PostalAddress/cbc:CityName[normalize-space(.) != '']"),
         CBuyer + QStringLiteral("/ram:PostalTradeAddress/ram:CityName[normalize-space(.) != '']")},
        {QStringLiteral("BR-DE-9"), UBuyer + QStringLiteral("/cac:PostalAddress/cbc:PostalZone[normalize-space(.) != '']"),
         CBuyer + QStringLiteral("/ram:PostalTradeAddress/ram:PostcodeCode[normalize-space(.) != '']")},
        {QStringLiteral("BR-DE-10"), QStringLiteral("not(%1) or %1/cbc:CityName").arg(uDel), QStringLiteral("not(%1) or %1/ram:CityName").arg(cDel)},
        {QStringLiteral("BR-DE-11"), QStringLiteral("not(%1) or %1/cbc:PostalZone").arg(uDel), QStringLiteral("not(%1) or %1/ram:PostcodeCode").arg(cDel)},
        {QStringLiteral("BR-DE-13"),
         QStringLiteral("number(boolean(%1/cac:PaymentMeans/cac:PayeeFinancialAccount)) + number(boolean(%1/cac:PaymentMeans/cac:CardAccount)) + "
                        "number(boolean(%1/cac:PaymentMeans/cac:PaymentMandate)) <= 1").arg(U),
         QStringLiteral("number(boolean(%1/ram:SpecifiedTradeSettlementPaymentMeans/ram:PayeePartyCreditorFinancialAccount)) + "
                        "number(boolean(%1/ram:SpecifiedTradeSettlementPaymentMeans/ram:ApplicableTradeSettlementFinancialCard)) + "
                        "number(boolean(%1/ram:SpecifiedTradeSettlementPaymentMeans/ram:PayerPartyDebtorFinancialAccount)) <= 1").arg(CSet)},
        {QStringLiteral("BR-DE-14"), QStringLiteral("%1 and not(%1[not(cac:TaxCategory/cbc:Percent)])").arg(USub),
         QStringLiteral("%1 and not(%1[not(ram:RateApplicablePercent)])").arg(CSub)},
        {QStringLiteral("BR-DE-15"), U + QStringLiteral("/cbc:BuyerReference[normalize-space(.) != '']"),
         CAgr + QStringLiteral("/ram:BuyerReference[normalize-space(.) != '']")},
        {QStringLiteral("BR-DE-16"),
         QStringLiteral("not(%1/cac:TaxCategory[contains(' S Z E AE K G L M ', concat(' ', cbc:ID, ' '))]) or %2 or "
                        "%3/cac:PartyTaxScheme[cac:TaxScheme/cbc:ID != 'VAT']/cbc:CompanyID or %4").arg(USub, uSellerVat, USeller, uTaxRep),
         QStringLiteral("not(%1[contains(' S Z E AE K G L M ', concat(' ', ram:CategoryCode, ' '))]) or %2 or "
                        "%3/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='FC'] or %4").arg(CSub, cSellerVat, CSeller, cTaxRep)},
        // The CII form declares the extended profile instead of the XRechnung identifier.
        {QStringLiteral("BR-DE-21"),
         QStringLiteral("%1/cbc:CustomizationID = 'urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0'").arg(U),
         QStringLiteral("%1/rsm:ExchangedDocumentContext/ram:GuidelineSpecifiedDocumentContextParameter/ram:ID = "
                        "'urn:cen.eu:en16931:2017#conformant#urn:factur-x.eu:1p0:extended'").arg(C)},
    }});
    // Each party needs an electronic address with the scheme EM, and no address of that party may
    // lack a scheme. The second half matters when there are several, because the first is
    // satisfied by a single match.
    tables.push_back({QStringLiteral("BR-62/63"), {
        {QStringLiteral("BR-62"), QStringLiteral("%1/cbc:EndpointID[@schemeID='EM'] and not(%1/cbc:EndpointID[not(@schemeID)])").arg(USeller),
         QStringLiteral("%1/ram:URIUniversalCommunication/ram:URIID[@schemeID='EM'] and not(%1/ram:URIUniversalCommunication/ram:URIID[not(@schemeID)])").arg(CSeller)},
        {QStringLiteral("BR-63"), QStringLiteral("%1/cbc:EndpointID[@schemeID='EM'] and not(%1/cbc:EndpointID[not(@schemeID)])").arg(UBuyer),
         QStringLiteral("%1/ram:URIUniversalCommunication/ram:URIID[@schemeID='EM'] and not(%1/ram:URIUniversalCommunication/ram:URIID[not(@schemeID)])").arg(CBuyer)},
    }});
    // Each list is checked wherever its code occurs; the countries are searched in the whole
    // document, so the addresses of all parties are covered. BR-CL-18 joins the VAT groups and the
    // lines in one union, which works because inList puts brackets round the path. Absent codes
    // pass here, as only codes that are present can be outside a list.
    tables.push_back({QStringLiteral("BR-CL-01, 14, 16, 17, 18, 23"), {
        {QStringLiteral("BR-CL-01"), inList(U + QStringLiteral("/cbc:InvoiceTypeCode"), kInvoiceTypeCodes),
         inList(C + QStringLiteral("/rsm:ExchangedDocument/ram:TypeCode"), kInvoiceTypeCodes)},
        {QStringLiteral("BR-CL-14"), inList(QStringLiteral("//cac:Country/cbc:IdentificationCode"), kCountryCodes),
         inList(QStringLiteral("//ram:PostalTradeAddress/ram:CountryID"), kCountryCodes)},
        {QStringLiteral("BR-CL-16"), inList(U + QStringLiteral("/cac:PaymentMeans/cbc:PaymentMeansCode"), PaymentMeansCodes()),
         inList(CSet + QStringLiteral("/ram:SpecifiedTradeSettlementPaymentMeans/ram:TypeCode"), PaymentMeansCodes())},
        {QStringLiteral("BR-CL-17"), inList(UDoc + QStringLiteral("/cac:TaxCategory/cbc:ID"), kTaxCategoryCodes),
         inList(CDoc + QStringLiteral("/ram:CategoryTradeTax/ram:CategoryCode"), kTaxCategoryCodes)},
        {QStringLiteral("BR-CL-18"),
         inList(USub + QStringLiteral("/cac:TaxCategory/cbc:ID | ") + ULine + QStringLiteral("/cac:Item/cac:ClassifiedTaxCategory/cbc:ID"), kTaxCategoryCodes),
         inList(CSub + QStringLiteral("/ram:CategoryCode | ") + CLine + QStringLiteral("/ram:SpecifiedLineTradeSettlement/ram:ApplicableTradeTax/ram:CategoryCode"),
                kTaxCategoryCodes)},
        {QStringLiteral("BR-CL-23"), inList(ULine + QStringLiteral("/cbc:InvoicedQuantity/@unitCode"), kUnitCodes),
         inList(CLine + QStringLiteral("/ram:SpecifiedLineTradeDelivery/ram:BilledQuantity/@unitCode"), kUnitCodes)},
    }});
    // Amounts carry at most two decimals; unit prices are free.
    tables.push_back({QStringLiteral("BR-DEC"), {
        {QStringLiteral("BR-DEC-01…28"),
         QStringLiteral("not(//cbc:*[@currencyID and local-name() != 'PriceAmount'][string-length(substring-after(., '.')) > 2])"),
         QStringLiteral("not(//ram:*[contains(local-name(), 'Amount') and not(ancestor::ram:NetPriceProductTradePrice) and "
                        "not(ancestor::ram:GrossPriceProductTradePrice)][string-length(substring-after(., '.')) > 2])")},
    }});
    // Our own line arithmetic: quantity × net price − line allowances = line amount.
    tables.push_back({QStringLiteral("Zeilenrechnung"), {
        {QStringLiteral("quantity × price − allowance"),
         QStringLiteral("round(%1[cbc:ID='{v}']/cbc:InvoicedQuantity * %1[cbc:ID='{v}']/cac:Price/cbc:PriceAmount * 100) - "
                        "%2 = %3").arg(ULine, cents(ULine + QStringLiteral("[cbc:ID='{v}']/cac:AllowanceCharge[cbc:ChargeIndicator='false']/cbc:Amount")),
                                       cents(ULine + QStringLiteral("[cbc:ID='{v}']/cbc:LineExtensionAmount"))),
         QStringLiteral("round(%1[ram:AssociatedDocumentLineDocument/ram:LineID='{v}']/ram:SpecifiedLineTradeDelivery/ram:BilledQuantity * "
                        "%1[ram:AssociatedDocumentLineDocument/ram:LineID='{v}']/ram:SpecifiedLineTradeAgreement/ram:NetPriceProductTradePrice/ram:ChargeAmount * 100) - "
                        "%2 = %3").arg(CLine,
                                       cents(CLine + QStringLiteral("[ram:AssociatedDocumentLineDocument/ram:LineID='{v}']/ram:SpecifiedLineTradeSettlement/"
                                                                    "ram:SpecifiedTradeAllowanceCharge[ram:ChargeIndicator/udt:Indicator='false']/ram:ActualAmount")),
                                       cents(CLine + QStringLiteral("[ram:AssociatedDocumentLineDocument/ram:LineID='{v}']") + cLineAmount)),
         ULine + QStringLiteral("/cbc:ID"), CLine + QStringLiteral("/ram:AssociatedDocumentLineDocument/ram:LineID")},
    }});
    return tables;
}

// A parsed document with the namespaces of both syntaxes registered.
class TEInvoiceXml {
public:
    // The document is read as UTF-8 whatever its declaration says, without network access and
    // without printing parse errors. If the parser returns no tree, both members stay null and
    // ok() is false, which is how the caller learns of it.
    explicit TEInvoiceXml(const QByteArray &bytes)
        : m_doc(xmlReadMemory(bytes.constData(), int(bytes.size()), "einvoice.xml", "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR),
                xmlFreeDoc)
    {
        if (!m_doc)
            return;
        // The context is bound to this tree, so it can be created only after parsing succeeded.
        // The prefixes must be registered before the first evaluation.
        m_ctx.reset(xmlXPathNewContext(m_doc.get()));
        registerNamespaces(m_ctx.get());
    }
    bool ok() const { return m_doc && m_ctx; }

    // The expression as a boolean; false (and error set) when it does not compile.
    bool test(const QString &xpath, QString *error = nullptr) const
    {
        // The object comes from libxml2 and is released by its own function on every return path.
        // The temporary UTF-8 text lives until the call has ended, which is long enough because
        // the pointer is not used afterwards.
        std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> r(
            xmlXPathEvalExpression(BAD_CAST xpath.toUtf8().constData(), m_ctx.get()), xmlXPathFreeObject);
        if (!r) {
            // Without this text a mistyped expression would look like a broken rule, as both
            // return false. FailedEInvoiceRules appends it to the rule id.
            if (error)
                *error = QStringLiteral("XPath error: ") + xpath;
            return false;
        }
        // The cast follows the XPath rules: a node set is true when it has a node, a number when
        // it is neither 0 nor NaN, a string when it is not empty.
        return xmlXPathCastToBoolean(r.get()) != 0;
    }
    // The string value of each node the expression selects.
    QStringList values(const QString &xpath) const
    {
        QStringList out;
        std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> r(
            xmlXPathEvalExpression(BAD_CAST xpath.toUtf8().constData(), m_ctx.get()), xmlXPathFreeObject);
        // An expression that yields a number, a string or a boolean, such as count(...), gives an
        // empty list here, just as one that cannot be evaluated does.
        if (!r || r->type != XPATH_NODESET || !r->nodesetval)
            return out;
        for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
            // Works for attributes as well as elements, which paths ending in @unitCode depend on.
            // For an element it includes the text of its descendants. The returned buffer belongs
            // to the caller, so it is copied into a QString and then freed.
            xmlChar *s = xmlNodeGetContent(r->nodesetval->nodeTab[i]);
            out << QString::fromUtf8(reinterpret_cast<const char *>(s));
            xmlFree(s);
        }
        return out;
    }
    // The string value of the first node ("" when none).
    QString value(const QString &xpath) const
    {
        // An absent element and an empty one both compare equal to "". Whoever has to tell them
        // apart counts the entries of values() instead.
        const QStringList v = values(xpath);
        return v.isEmpty() ? QString() : v.first();
    }
    // A copy with the first node the path selects given a new text, or removed
    // when the text is null. Empty when the path selects nothing.
    QByteArray edited(const QString &xpath, const QString &text) const
    {
        // A deep copy, so the parsed document stays as it was and several edits can start from the
        // same object.
        std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> copy(xmlCopyDoc(m_doc.get(), 1), xmlFreeDoc);
        // m_ctx would select nodes of the original tree. The copy needs a context of its own, with
        // the prefixes registered again.
        std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctx(xmlXPathNewContext(copy.get()),
                                                                              xmlXPathFreeContext);
        registerNamespaces(ctx.get());
        std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> r(
            xmlXPathEvalExpression(BAD_CAST xpath.toUtf8().constData(), ctx.get()), xmlXPathFreeObject);
        if (!r || r->type != XPATH_NODESET || !r->nodesetval || r->nodesetval->nodeNr == 0)
            return {};
        // Further matches stay untouched. To change a later one, the path has to single it out,
        // for example by an index or a line id.
        xmlNodePtr node = r->nodesetval->nodeTab[0];
        if (text.isNull()) {
            xmlUnlinkNode(node);
            xmlFreeNode(node);
        } else {
            // libxml2 expects escaped content here: a literal ampersand in the text has to be
            // passed as an entity.
            xmlNodeSetContent(node, BAD_CAST text.toUtf8().constData());
        }
        xmlChar *out = nullptr;
        int size = 0;
        // libxml2 allocates the buffer and reports its length. The bytes are copied with that
        // length before the buffer is freed.
        xmlDocDumpMemoryEnc(copy.get(), &out, &size, "UTF-8");
        QByteArray bytes(reinterpret_cast<const char *>(out), size);
        xmlFree(out);
        return bytes;
    }

private:
    // Shared by the constructor and edited(), so an expression means the same on the original and
    // on a copy.
    static void registerNamespaces(xmlXPathContext *ctx)
    {
        // The prefixes belong to the expressions, not to the document, which may use others or a
        // default namespace; only the URIs have to match. XPath 1.0 takes a name without a prefix
        // as one in no namespace, hence ubl: even on the root element. Both syntaxes are
        // registered at once, and a prefix missing here makes every expression that uses it fail
        // to evaluate.
        const std::pair<const char *, const char *> ns[] = {
            {"ubl", KLEInvoiceNsUblInvoice}, {"cac", KLEInvoiceNsUblCac}, {"cbc", KLEInvoiceNsUblCbc},
            {"rsm", KLEInvoiceNsCiiRsm},     {"ram", KLEInvoiceNsCiiRam}, {"udt", KLEInvoiceNsCiiUdt},
        };
        for (const auto &[prefix, uri] : ns)
            xmlXPathRegisterNs(ctx, BAD_CAST prefix, BAD_CAST uri);
    }

    // Declared before m_ctx, so it is destroyed after it: the context points into this tree and
    // must not outlive it.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> m_doc;
    // The deleter is a plain function pointer, which unique_ptr cannot default. It is named here
    // so that the constructor can leave early without a context.
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> m_ctx{nullptr, xmlXPathFreeContext};
};

// The ids of the table's rules the document breaks ("<id> [<value>]" for a
// row evaluated per value); lines whose id is in skipLines are left out of
// rows evaluated per line.
inline QStringList FailedEInvoiceRules(const QByteArray &bytes, TEInvoiceSyntaxForm form, const TEInvoiceRuleTable &table,
                                       const QStringList &skipLines = {})
{
    // Parsed once for all rows of the table. Without a tree no expression can be judged, so the
    // single message replaces the list of rule ids.
    const TEInvoiceXml xml(bytes);
    if (!xml.ok())
        return {QStringLiteral("not well-formed")};
    QStringList failed;
    for (const TEInvoiceRule &rule : table.rules) {
        const QString expr = form == TEInvoiceSyntaxForm::Ubl ? rule.ubl : rule.cii;
        const QString each = form == TEInvoiceSyntaxForm::Ubl ? rule.eachUbl : rule.eachCii;
        if (each.isEmpty()) {
            QString error;
            // An expression that cannot be evaluated is reported as a failure together with its
            // error text, so a faulty row does not pass unnoticed.
            if (!xml.test(expr, &error))
                failed << (error.isEmpty() ? rule.id : rule.id + u' ' + error);
            continue;
        }
        const bool perLine = expr.contains(QStringLiteral("='{v}'"));
        // One pass per selected node, not per distinct value: a rate that occurs in two groups is
        // tested twice and can be reported twice. A selection without nodes adds no failure.
        for (const QString &v : xml.values(each)) {
            if (perLine && skipLines.contains(v))
                continue;
            QString error;
            // A fresh copy for each value. Replacing in expr itself would leave no placeholder for
            // the second value, and every later pass would test the first one again.
            QString filled = expr;
            filled.replace(QStringLiteral("{v}"), v.trimmed());
            if (!xml.test(filled, &error))
                failed << rule.id + QStringLiteral(" [") + v + u']' + (error.isEmpty() ? QString() : u' ' + error);
        }
    }
    return failed;
}

// The messages of `xmllint --noout` on the bytes (empty when well-formed).
inline QString XmllintNoout(const QByteArray &bytes)
{
    // The directory and the file in it are removed when the function returns, whichever return is
    // taken.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("einvoice.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QStringLiteral("cannot write ") + path;
    // Closing flushes the buffered bytes to disk. Started before that, xmllint could read an
    // incomplete file.
    file.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    // Waits up to 60 seconds. The result is also false when the program could not be started, so a
    // machine without xmllint gives this message too.
    if (!p.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    // A crash is checked separately, because the exit code means something only after a normal
    // exit. The exit code is always appended, so the result is not empty even if xmllint printed
    // nothing.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromUtf8(p.readAllStandardError()) + QStringLiteral(" exit ") + QString::number(p.exitCode());
    return {};
}

} // namespace kl::test
