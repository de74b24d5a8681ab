/*
 * Supplies fixed invoice data for tests and turns written XML back into text that can be compared.
 * A test takes a source from FilledEInvoiceSource or R2001Source and adjusts its own copy.
 * WriteForm accepts a TEInvoice and not a TEInvoiceSource, so the model has to be built between
 * the two. The written bytes then go to SummaryOf, which gives UBL and CII the same text layout,
 * or to FailedRulesOfAllTables. Both must be told the form the bytes were written in, because
 * neither detects it.
 */
#pragma once
// Invoices for the e-invoice tests as the model is filled from them: an own
// company, client and contact with every mandatory field, items at 19 % and
// 7 %, and a summary of the business terms read back from either output.

#include "einvoicebuild.h"
#include "einvoicerules_testkit.h"
#include "kl_qstringprint.h"

#include <QStringList>

namespace kl::test {

inline Currency Money(double value) { return CurrencyFromDouble(value); }

// Items name their unit by such an identifier in itemunit_nr, while the output carries a unit code
// that SummaryOf reads from @unitCode. EItem falls back to kHourUnit, so the lump sum unit has to
// be passed explicitly.
inline const QString kHourUnit = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
inline const QString kLumpSumUnit = QStringLiteral("{FD53F186-D378-43A0-B2EE-F0648A58180B}");

// An ordinary item: quantity × price at the rate, its stored total and VAT.
inline TEInvoiceSourceItem EItem(int pos, double quantity, double price, double total, double vat, double rate,
                                 const QString &unit = kHourUnit)
{
    // Nothing is calculated here: total and vat are stored as passed, so the caller keeps them
    // consistent or breaks them on purpose. EItem(2, 1, 50, 50, 3.5, 7) is consistent, as 1 × 50 =
    // 50 and 50 × 7 / 100 = 3.5.
    TEInvoiceSourceItem row;
    TKLInvoiceItemData &it = row.item;
    // The position number also feeds the item text and the catalogue number, so items with
    // different positions can be told apart in the output by any of them.
    it.orderpos = pos;
    it.itemposnumber = QString::number(pos);
    it.itemtext = QStringLiteral("Leistung %1").arg(pos);
    it.itemtype = kliiElementInvoiceitem;
    it.itemunit_nr = unit;
    it.quantity = quantity;
    it.price.value = Money(price);
    it.total.value = Money(total);
    it.vat.value = Money(vat);
    it.vatpercentage = rate;
    it.downpaymentpercentage = 100;
    row.catalogItemNumber = QStringLiteral("K-%1").arg(pos);
    return row;
}

// Leaves the items and the invoice totals unset, so a caller adds both, as R2001Source does. The
// result is returned by value, and a change in one test does not reach another.
inline TEInvoiceSource FilledEInvoiceSource()
{
    TEInvoiceSource s;
    // A reference into s, like inv further down. Made a copy, it would take the assignments and
    // leave the returned source without them.
    TEInvoiceCompany &c = s.company;
    c.name = QStringLiteral("Müller Software GmbH");
    c.address1 = QStringLiteral("Hauptstraße 1");
    c.zip = QStringLiteral("86150");
    c.city = QStringLiteral("Augsburg");
    c.country = QStringLiteral("Deutschland");
    c.vatid = QStringLiteral("DE123456789");
    c.iban = QStringLiteral("DE02120300000000202051");
    c.bic = QStringLiteral("BYLADEM1001");
    // The BR-DE rules ask the output for a seller contact with a name, a telephone number and an
    // e-mail address, so all three are filled.
    c.contactname = QStringLiteral("Anna Müller");
    c.phone = QStringLiteral("0821 123456");
    c.email = QStringLiteral("rechnung@mueller-software.de");
    s.client.clientname = QStringLiteral("Stadt Augsburg");
    s.client.clientid = 10042;
    s.client.leitwegid = QStringLiteral("04011000-12345-03");
    s.contact.name = QStringLiteral("Berta Beispiel");
    s.contact.address1 = QStringLiteral("Rathausplatz 1");
    s.contact.zip = QStringLiteral("86150");
    s.contact.city = QStringLiteral("Augsburg");
    s.contact.country = QStringLiteral("Deutschland");
    s.contact.email1 = QStringLiteral("einkauf@augsburg.de");
    s.contact.phone1 = QStringLiteral("0821 3240");
    TKLInvoiceData &inv = s.invoice;
    inv.invoicenumber = QStringLiteral("R-2001");
    inv.ordernumber = QStringLiteral("B-77");
    // Fixed dates keep the output independent of the day the tests run. The due date lies 14 days
    // after the invoice date.
    inv.invoicedate = EncodeDate(2026, 6, 10);
    inv.date_due = EncodeDate(2026, 6, 24);
    inv.xrechnungversion = klxv3_x;
    s.currency = QStringLiteral("EUR");
    s.defaultVat = 19;
    return s;
}

// R-2001: round items, 100.00 at 19 %, 50.00 at 7 %.
inline TEInvoiceSource R2001Source()
{
    TEInvoiceSource s = FilledEInvoiceSource();
    s.items = {EItem(1, 1, 100, 100, 19, 19), EItem(2, 1, 50, 50, 3.5, 7)};
    // The totals are entered by hand and must follow the items: 100 + 50 = 150 net and 19 + 3.5 =
    // 22.5 VAT, so 172.50 gross. Whoever changes an item above changes these two as well.
    s.invoice.total.value = Money(150);
    s.invoice.vat.value = Money(22.5);
    return s;
}

// The business terms of an output as text, the same for both syntaxes.
struct TEInvoiceSummary {
    // Values stay the text found in the XML, so 150 and 150.00 count as different and the written
    // decimals are compared too. A missing element gives an empty string.
    QString typeCode, currency, taxCurrency, buyerReference, periodStart, periodEnd, paymentMeans;
    QString bt106, bt107, bt108, bt109, bt110, bt112, bt113, bt115;
    QStringList groups;      // "S 19.00: 100.00/19.00"
    QStringList allowances;  // "allowance S 19.00: 10.00"
    QStringList lines;       // "1: 1.0000 HUR × 100.0000 − 0.00 = 100.00 S 19.00"
};

// The form selects one of two branches that fill the same fields with the same format strings, so
// a change to a format belongs in both. With the wrong form the absolute paths match nothing: the
// plain fields are empty and so are the lists.
inline TEInvoiceSummary SummaryOf(const QByteArray &bytes, TEInvoiceSyntaxForm form)
{
    using namespace einvoicerules;
    const TEInvoiceXml x(bytes);
    TEInvoiceSummary s;
    const auto money = [](const QString &v) { return QString::number(v.toDouble(), 'f', 2); };
    if (form == TEInvoiceSyntaxForm::Ubl) {
        s.typeCode = x.value(U + QStringLiteral("/cbc:InvoiceTypeCode"));
        s.currency = x.value(U + QStringLiteral("/cbc:DocumentCurrencyCode"));
        s.taxCurrency = x.value(U + QStringLiteral("/cbc:TaxCurrencyCode"));
        s.buyerReference = x.value(U + QStringLiteral("/cbc:BuyerReference"));
        s.periodStart = x.value(U + QStringLiteral("/cac:InvoicePeriod/cbc:StartDate"));
        s.periodEnd = x.value(U + QStringLiteral("/cac:InvoicePeriod/cbc:EndDate"));
        s.paymentMeans = x.value(U + QStringLiteral("/cac:PaymentMeans/cbc:PaymentMeansCode"));
        s.bt106 = x.value(ULmt + QStringLiteral("/cbc:LineExtensionAmount"));
        s.bt107 = x.value(ULmt + QStringLiteral("/cbc:AllowanceTotalAmount"));
        s.bt108 = x.value(ULmt + QStringLiteral("/cbc:ChargeTotalAmount"));
        s.bt109 = x.value(ULmt + QStringLiteral("/cbc:TaxExclusiveAmount"));
        // A second TaxTotal may give the VAT in the tax currency and then has no subtotals. The
        // predicate keeps to the one with the breakdown.
        s.bt110 = x.value(U + QStringLiteral("/cac:TaxTotal[cac:TaxSubtotal]/cbc:TaxAmount"));
        s.bt112 = x.value(ULmt + QStringLiteral("/cbc:TaxInclusiveAmount"));
        s.bt113 = x.value(ULmt + QStringLiteral("/cbc:PrepaidAmount"));
        s.bt115 = x.value(ULmt + QStringLiteral("/cbc:PayableAmount"));
        const int groups = x.values(USub).size();
        for (int i = 1; i <= groups; ++i) {
            // XPath positions start at 1 and count within the parent element. The count taken
            // above therefore fits these indexes only as long as one TaxTotal holds all the
            // subtotals.
            const QString g = USub + QStringLiteral("[%1]").arg(i);
            s.groups << QStringLiteral("%1 %2: %3/%4")
                            .arg(x.value(g + QStringLiteral("/cac:TaxCategory/cbc:ID")),
                                 x.value(g + QStringLiteral("/cac:TaxCategory/cbc:Percent")),
                                 x.value(g + QStringLiteral("/cbc:TaxableAmount")), x.value(g + QStringLiteral("/cbc:TaxAmount")));
        }
        const int allowances = x.values(UDoc).size();
        for (int i = 1; i <= allowances; ++i) {
            const QString a = UDoc + QStringLiteral("[%1]").arg(i);
            // Any indicator other than the exact text true, a missing one included, is shown as an
            // allowance.
            s.allowances << QStringLiteral("%1 %2 %3: %4")
                                .arg(x.value(a + QStringLiteral("/cbc:ChargeIndicator")) == u"true" ? u"charge" : u"allowance",
                                     x.value(a + QStringLiteral("/cac:TaxCategory/cbc:ID")),
                                     x.value(a + QStringLiteral("/cac:TaxCategory/cbc:Percent")), x.value(a + QStringLiteral("/cbc:Amount")));
        }
        const int lines = x.values(ULine).size();
        for (int i = 1; i <= lines; ++i) {
            const QString l = ULine + QStringLiteral("[%1]").arg(i);
            // value() returns the first match, so of several allowances on a line only the first
            // is shown.
            s.lines << QStringLiteral("%1: %2 %3 × %4 − %5 = %6 %7 %8")
                           .arg(x.value(l + QStringLiteral("/cbc:ID")), x.value(l + QStringLiteral("/cbc:InvoicedQuantity")),
                                x.value(l + QStringLiteral("/cbc:InvoicedQuantity/@unitCode")),
                                x.value(l + QStringLiteral("/cac:Price/cbc:PriceAmount")),
                                money(x.value(l + QStringLiteral("/cac:AllowanceCharge/cbc:Amount"))),
                                x.value(l + QStringLiteral("/cbc:LineExtensionAmount")),
                                x.value(l + QStringLiteral("/cac:Item/cac:ClassifiedTaxCategory/cbc:ID")),
                                x.value(l + QStringLiteral("/cac:Item/cac:ClassifiedTaxCategory/cbc:Percent")));
        }
        return s;
    }
    s.typeCode = x.value(C + QStringLiteral("/rsm:ExchangedDocument/ram:TypeCode"));
    s.currency = x.value(CSet + QStringLiteral("/ram:InvoiceCurrencyCode"));
    s.taxCurrency = x.value(CSet + QStringLiteral("/ram:TaxCurrencyCode"));
    s.buyerReference = x.value(CAgr + QStringLiteral("/ram:BuyerReference"));
    // CII dates come as eight digits and are brought to the UBL spelling: 20260610 becomes
    // 2026-06-10. Text of any other length, the empty string of a missing period included, passes
    // unchanged.
    const auto isoDate = [](const QString &d) {
        return d.size() == 8 ? d.left(4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6, 2) : d;
    };
    s.periodStart = isoDate(x.value(CSet + QStringLiteral("/ram:BillingSpecifiedPeriod/ram:StartDateTime/udt:DateTimeString")));
    s.periodEnd = isoDate(x.value(CSet + QStringLiteral("/ram:BillingSpecifiedPeriod/ram:EndDateTime/udt:DateTimeString")));
    s.paymentMeans = x.value(CSet + QStringLiteral("/ram:SpecifiedTradeSettlementPaymentMeans/ram:TypeCode"));
    s.bt106 = x.value(CSum + QStringLiteral("/ram:LineTotalAmount"));
    s.bt107 = x.value(CSum + QStringLiteral("/ram:AllowanceTotalAmount"));
    s.bt108 = x.value(CSum + QStringLiteral("/ram:ChargeTotalAmount"));
    s.bt109 = x.value(CSum + QStringLiteral("/ram:TaxBasisTotalAmount"));
    // Takes the first TaxTotalAmount in document order, whatever its currency. For the two forms
    // to agree, the total in the invoice currency has to come before one in the tax currency.
    s.bt110 = x.value(CSum + QStringLiteral("/ram:TaxTotalAmount"));
    s.bt112 = x.value(CSum + QStringLiteral("/ram:GrandTotalAmount"));
    s.bt113 = x.value(CSum + QStringLiteral("/ram:TotalPrepaidAmount"));
    s.bt115 = x.value(CSum + QStringLiteral("/ram:DuePayableAmount"));
    const int groups = x.values(CSub).size();
    for (int i = 1; i <= groups; ++i) {
        const QString g = CSub + QStringLiteral("[%1]").arg(i);
        s.groups << QStringLiteral("%1 %2: %3/%4")
                        .arg(x.value(g + QStringLiteral("/ram:CategoryCode")), x.value(g + QStringLiteral("/ram:RateApplicablePercent")),
                             x.value(g + QStringLiteral("/ram:BasisAmount")), x.value(g + QStringLiteral("/ram:CalculatedAmount")));
    }
    // CDoc reaches the allowances and charges of the header settlement only; those of a line lie
    // below the line item and appear in the lines list.
    const int allowances = x.values(CDoc).size();
    for (int i = 1; i <= allowances; ++i) {
        const QString a = CDoc + QStringLiteral("[%1]").arg(i);
        s.allowances << QStringLiteral("%1 %2 %3: %4")
                            .arg(x.value(a + QStringLiteral("/ram:ChargeIndicator/udt:Indicator")) == u"true" ? u"charge" : u"allowance",
                                 x.value(a + QStringLiteral("/ram:CategoryTradeTax/ram:CategoryCode")),
                                 x.value(a + QStringLiteral("/ram:CategoryTradeTax/ram:RateApplicablePercent")),
                                 x.value(a + QStringLiteral("/ram:ActualAmount")));
    }
    const int lines = x.values(CLine).size();
    for (int i = 1; i <= lines; ++i) {
        const QString l = CLine + QStringLiteral("[%1]").arg(i);
        s.lines << QStringLiteral("%1: %2 %3 × %4 − %5 = %6 %7 %8")
                       .arg(x.value(l + QStringLiteral("/ram:AssociatedDocumentLineDocument/ram:LineID")),
                            x.value(l + QStringLiteral("/ram:SpecifiedLineTradeDelivery/ram:BilledQuantity")),
                            x.value(l + QStringLiteral("/ram:SpecifiedLineTradeDelivery/ram:BilledQuantity/@unitCode")),
                            x.value(l + QStringLiteral("/ram:SpecifiedLineTradeAgreement/ram:NetPriceProductTradePrice/ram:ChargeAmount")),
                            money(x.value(l + QStringLiteral("/ram:SpecifiedLineTradeSettlement/ram:SpecifiedTradeAllowanceCharge/ram:ActualAmount"))),
                            x.value(l + cLineAmount),
                            x.value(l + QStringLiteral("/ram:SpecifiedLineTradeSettlement/ram:ApplicableTradeTax/ram:CategoryCode")),
                            x.value(l + QStringLiteral("/ram:SpecifiedLineTradeSettlement/ram:ApplicableTradeTax/ram:RateApplicablePercent")));
    }
    return s;
}

// Every rule table on the output: the failed rules, "<table>: <rule>".
inline QStringList FailedRulesOfAllTables(const QByteArray &bytes, TEInvoiceSyntaxForm form,
                                          const QStringList &skipLines = {})
{
    // Each table parses the bytes again, so a document that cannot be parsed yields one "not
    // well-formed" entry per table. An empty list means that no rule failed.
    QStringList failed;
    for (const TEInvoiceRuleTable &t : EInvoiceRuleTables())
        for (const QString &rule : FailedEInvoiceRules(bytes, form, t, skipLines))
            failed << t.name + QStringLiteral(": ") + rule;
    return failed;
}

inline QByteArray WriteForm(const TEInvoice &invoice, TEInvoiceSyntaxForm form)
{
    return form == TEInvoiceSyntaxForm::Ubl ? WriteEInvoiceUbl(invoice) : WriteEInvoiceCii(invoice);
}

} // namespace kl::test
