/*
 * Turns the stored data of one invoice into the e-invoice model, without reading or writing
 * anything itself. BuildEInvoice fills the header and the parties first, because the VAT category
 * of a line at 0 % depends on both parties' VAT identifiers and on the buyer's country. The item
 * loop then produces the invoice lines and, beside them, a list of priced rows from which
 * CalcInvoiceTotals forms the groups per VAT rate. The document totals are summed from those
 * rounded parts. The amount due from the stored figures and a list of missing fields go back with
 * the model, so that the caller decides whether to go on.
 */
#include "einvoicebuild.h"

#include "commercemoney.h"
#include "countrycodes.h"
#include "invoiceamounts.h"
#include "kl_sysutils.h"

#include <QHash>


namespace kl {

namespace {

const QString kReverseChargeText =
    QStringLiteral("Die Umsatzsteuer für diese Leistung schuldet nach §13b UStG der Leistungsempfänger.");
const QString kExportText = QStringLiteral("Steuerfreie Ausfuhrlieferung in ein Land außerhalb der EU");

Currency Cents(Currency value) { return RoundCurrency(2, value); }

QDate StoredDate(TDateTime value)
{
    // A value of zero stands for an unset date and becomes an invalid QDate, which the later
    // isValid checks rely on.
    if (value.days() == 0.0)
        return {};
    return value.toQDate();
}

bool Blank(const QString &text) { return text.trimmed().isEmpty(); }

// An identifier without blanks, dots and slashes, upper case, for comparing.
QString NormalizedId(const QString &id)
{
    // "DE 123.456" and "de123456" both become "DE123456", so they compare as equal.
    QString n;
    for (const QChar c : id)
        if (c.isLetterOrNumber())
            n += c.toUpper();
    return n;
}

// The first two characters of a VAT identifier, upper case; empty when unset.
QString VatPrefix(const QString &vatId)
{
    const QString id = vatId.trimmed().toUpper();
    return id.size() >= 2 ? id.left(2) : QString();
}

bool IsEUCountry(const QString &code)
{
    // The prefix list holds VAT prefixes, not country codes. Greece is "EL" there but "GR" as a
    // country, and "XI" is no country code, so these three are settled before the list is asked.
    return code == u"GR" || (code != u"EL" && code != u"XI" && IsEUVatPrefix(code));
}

// The lump sum and other units without a code of their own go out as "H87" (pieces).
const QHash<QString, QString> &UnitCodes()
{
    static const QHash<QString, QString> codes = {
        {QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}"), QStringLiteral("HUR")},
        {QStringLiteral("{8D949B17-80BF-4C1D-93CC-628B13D9A76F}"), QStringLiteral("H87")},
        {QStringLiteral("{58C75C45-F520-472D-B2A1-0E0920EBACFA}"), QStringLiteral("LTR")},
        {QStringLiteral("{00486995-FF3F-4BE2-8825-F28362A7EFF0}"), QStringLiteral("KMT")},
        {QStringLiteral("{9307E6BD-F2D6-4B9E-98E6-B2D1C307CC48}"), QStringLiteral("MTR")},
        {QStringLiteral("{D45EAE63-3D23-4519-881F-2DD5DCA7A491}"), QStringLiteral("MTK")},
        {QStringLiteral("{098E835B-B07C-4EA6-BEC2-631F6CAFCF72}"), QStringLiteral("MTQ")},
    };
    return codes;
}

} // namespace

QString EInvoiceTaxCategoryCode(TEInvoiceTaxCategory category)
{
    switch (category) {
    case TEInvoiceTaxCategory::Standard: return QStringLiteral("S");
    case TEInvoiceTaxCategory::ReverseCharge: return QStringLiteral("AE");
    case TEInvoiceTaxCategory::Export: return QStringLiteral("G");
    case TEInvoiceTaxCategory::ZeroRated: return QStringLiteral("Z");
    }
    // Reached only by a value outside the enumeration, as the switch returns for each named
    // category.
    return QStringLiteral("S");
}

bool IsEUVatPrefix(const QString &prefix)
{
    static const QStringList prefixes = {
        QStringLiteral("AT"), QStringLiteral("BE"), QStringLiteral("BG"), QStringLiteral("CY"), QStringLiteral("CZ"),
        QStringLiteral("DE"), QStringLiteral("DK"), QStringLiteral("EE"), QStringLiteral("EL"), QStringLiteral("ES"),
        QStringLiteral("FI"), QStringLiteral("FR"), QStringLiteral("HR"), QStringLiteral("HU"), QStringLiteral("IE"),
        QStringLiteral("IT"), QStringLiteral("LT"), QStringLiteral("LU"), QStringLiteral("LV"), QStringLiteral("MT"),
        QStringLiteral("NL"), QStringLiteral("PL"), QStringLiteral("PT"), QStringLiteral("RO"), QStringLiteral("SE"),
        QStringLiteral("SI"), QStringLiteral("SK"), QStringLiteral("XI")};
    return prefixes.contains(prefix.toUpper());
}

QString EInvoiceCountryCode(const QString &country)
{
    // The result is checked against the ISO list, so a caller can take an empty string as "country
    // not recognised"; BuildEInvoice reports the country as missing on that ground.
    const QString code = KLCountryCodeOf(country);
    return KLIsIso3166Alpha2(code) ? code : QString();
}

QString XRechnungCountryCode(const QString &country)
{
    // Serves BuildEInvoice as the fallback when EInvoiceCountryCode finds nothing, so the model
    // keeps the text as entered instead of an empty country.
    const QString upper = country.toUpper();
    if (upper == u"DEUTSCHLAND" || upper == u"GERMANY")
        return QStringLiteral("DE");
    if (upper == u"SCHWEIZ" || upper == u"SWITZERLAND")
        return QStringLiteral("CH");
    if (upper == u"ÖSTERREICH" || upper == u"AUSTRIA")
        return QStringLiteral("AT");
    return country;
}

QString XRechnungUnitCode(const QString &itemunitNr)
{
    // The keys of the table are in upper case, so the key has to be raised before the lookup;
    // otherwise a lower-case key would silently become "H87".
    return UnitCodes().value(itemunitNr.toUpper(), QStringLiteral("H87"));
}

QString EInvoiceFileName(const QString &path, const QString &invoiceNumber)
{
    QString safe;
    safe.reserve(invoiceNumber.size());
    // Slashes in a number would otherwise be read as folders: "2024/15" becomes "2024_15".
    for (const QChar c : invoiceNumber)
        safe += c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.' ? c : QChar(u'_');
    safe.replace(QStringLiteral(".."), QStringLiteral("__"));
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // The dot counts as the start of an extension only if it lies behind the last slash and is not
    // the first character of the file name. "/a.b/file" and "/a/.xml" therefore keep their whole
    // text, while "/a.b/file.xml" loses ".xml". Without any slash the position is -1, so the dot
    // must be at index 1 or later.
    const QString stem = dot > slash + 1 ? path.left(dot) : path;
    return stem + u'_' + safe + QStringLiteral(".xml");
}

// An exact comparison without tolerance: the payable amount is summed in BuildEInvoice from the
// lines and VAT groups, the printed one comes from the invoice's stored totals.
bool TEInvoiceBuild::agrees() const { return invoice.payable == printedDue; }

QString EInvoiceDisagreementText(const TEInvoiceBuild &build)
{
    // the amounts as the user reads them, in German figures with the currency's code
    const auto amount = [&build](Currency value) {
        const QString text = FormatNumber(CurrencyToDouble(RoundCurrency(2, value)), 2);
        return build.invoice.currency.isEmpty() ? text : text + u' ' + build.invoice.currency;
    };
    return QStringLiteral("Die Beträge der E-Rechnung weichen von der Rechnung ab (%1 / %2).")
        .arg(amount(build.invoice.payable), amount(build.printedDue));
}

QString EInvoiceVatNote(const TEInvoice &invoice)
{
    QStringList notes;
    // Several VAT groups can carry the same reason; each text is taken once, in the order of the
    // groups.
    for (const TEInvoiceTaxGroup &g : invoice.taxGroups)
        if (!g.exemptionReason.isEmpty() && !notes.contains(g.exemptionReason))
            notes << g.exemptionReason;
    return notes.join(u'\n');
}

TEInvoiceBuild BuildEInvoice(const TEInvoiceSource &s)
{
    // Does not stop at missing data: gaps are filled with fallbacks where there are any and
    // collected in the missing list at the end, so the model is always returned.
    TEInvoiceBuild b;
    TEInvoice &e = b.invoice;
    const TKLInvoiceData &inv = s.invoice;
    const TEInvoiceCompany &co = s.company;

    e.number = inv.invoicenumber;
    e.issueDate = StoredDate(inv.invoicedate);
    e.dueDate = StoredDate(inv.date_due);
    e.typeCode = inv.xrechnungtype == klxrtPartialInvoice ? QStringLiteral("326") : QStringLiteral("380");
    e.currency = s.currency;
    // The reference is never left empty; without a Leitweg-ID it is "0".
    e.buyerReference = Blank(s.client.leitwegid) ? QStringLiteral("0") : s.client.leitwegid.trimmed();
    e.periodStart = StoredDate(inv.date_invoiceperiod_start);
    e.periodEnd = StoredDate(inv.date_invoiceperiod_end);
    // With only a start date the period becomes that single day; with neither date both stay
    // invalid.
    if (!e.periodEnd.isValid())
        e.periodEnd = e.periodStart;
    e.contractReference = inv.framecontractnumber.trimmed();
    e.orderReference = inv.ordernumber.trimmed();
    e.paymentId = QStringLiteral("Rechnungsnummer: ") + inv.invoicenumber;
    e.paymentTerms = inv.paymentterms.trimmed();
    // The bank details are given only when IBAN and BIC are both there. With one of them missing,
    // neither is written and the means of payment falls back to "1", while the missing field is
    // reported further down.
    if (!Blank(co.iban) && !Blank(co.bic)) {
        e.paymentMeansCode = QStringLiteral("58");
        e.iban = co.iban.trimmed().remove(u' ');
        e.accountName = co.name;
        e.bic = co.bic.trimmed();
    } else {
        e.paymentMeansCode = QStringLiteral("1");
    }

    TEInvoiceParty &seller = e.seller;
    seller.name = seller.registrationName = co.name;
    seller.identifier = s.client.creditorid.trimmed();
    seller.vatId = co.vatid.trimmed();
    // The tax number, unless it merely repeats the VAT id; without a VAT id
    // and a number the buyer knows us by, it identifies the seller too.
    const QString taxNumber = co.taxnumber.trimmed();
    // Compared in normalised form, so that a tax number typed with other blanks or dots than the
    // VAT identifier is still recognised as a repetition and left out.
    if (!taxNumber.isEmpty() && NormalizedId(taxNumber) != NormalizedId(seller.vatId)) {
        seller.taxNumber = taxNumber;
        if (seller.vatId.isEmpty() && seller.identifier.isEmpty())
            seller.identifier = taxNumber;
    }
    seller.electronicAddress = co.email.trimmed();
    seller.contactName = co.contactname;
    seller.contactPhone = co.phone;
    seller.contactEmail = co.email.trimmed();
    seller.address.street = co.address1;
    seller.address.city = co.city;
    seller.address.zip = co.zip;
    // Kept apart from the address field: the address may receive the raw country text, but the
    // check for mandatory fields looks at this strict result.
    const QString sellerCountry = EInvoiceCountryCode(co.country);
    seller.address.country = sellerCountry.isEmpty() ? XRechnungCountryCode(co.country) : sellerCountry;

    const TKLContactData &ct = s.contact;
    TEInvoiceParty &buyer = e.buyer;
    buyer.identifier = QString::number(s.client.clientid);
    // The name in the contact's address wins over the client's name; likewise the contact's own
    // VAT identifier wins over the client's below.
    buyer.name = buyer.registrationName = Blank(ct.clientnameaddress) ? s.client.clientname : ct.clientnameaddress;
    buyer.address.line = ct.description;
    buyer.address.street = ct.address1;
    buyer.address.additional = ct.address2;
    buyer.address.city = ct.city;
    buyer.address.zip = ct.zip;
    const QString buyerCountry = EInvoiceCountryCode(ct.country);
    buyer.address.country = buyerCountry.isEmpty() ? XRechnungCountryCode(ct.country) : buyerCountry;
    buyer.vatId = Blank(ct.vatid) ? s.client.vatid.trimmed() : ct.vatid.trimmed();
    buyer.contactName = ct.name;
    buyer.contactPhone = ct.phone1;
    buyer.contactEmail = buyer.electronicAddress = ct.email1.trimmed();

    // Reverse charge needs two EU identifiers of different member states; a
    // buyer outside the EU makes a line without VAT an export.
    const QString sellerPrefix = VatPrefix(seller.vatId);
    const QString buyerPrefix = VatPrefix(buyer.vatId);
    // Seller DE and buyer FR give reverse charge; DE and DE do not, nor does a seller without a
    // VAT identifier, whose empty prefix is not in the list.
    const bool reverseCharge = IsEUVatPrefix(sellerPrefix) && IsEUVatPrefix(buyerPrefix) && sellerPrefix != buyerPrefix;
    // The buyer's VAT prefix decides if there is one, and the country only without it. A country
    // that was not recognised does not count as outside the EU, so such a buyer never turns a line
    // into an export by accident.
    const bool buyerOutsideEU = !buyerPrefix.isEmpty() ? !IsEUVatPrefix(buyerPrefix)
                                                      : !buyerCountry.isEmpty() && !IsEUCountry(buyerCountry);

    bool zeroRateUnclear = false;
    // The rate and category of a line's VAT: the default rate when the
    // invoice rounds on the total or the item takes the default; no VAT is
    // reverse charge, an export or zero rated.
    const auto rateOf = [&](const TKLInvoiceItemData &it) {
        // A line value of -1 stands for "use the default rate". When rounding on the total, the
        // line's own rate is ignored altogether.
        return s.roundmode == klivrmRoundTotal || it.vatpercentage == -1.0 ? s.defaultVat : it.vatpercentage;
    };
    // The order matters: a rate above 0 is standard whatever the buyer, and reverse charge goes
    // before export. When neither explains the 0 %, the call also sets zeroRateUnclear, which
    // later adds an entry to the missing list.
    const auto categoryOf = [&](double rate) {
        if (rate > 0)
            return TEInvoiceTaxCategory::Standard;
        if (reverseCharge)
            return TEInvoiceTaxCategory::ReverseCharge;
        if (buyerOutsideEU)
            return TEInvoiceTaxCategory::Export;
        zeroRateUnclear = true;
        return TEInvoiceTaxCategory::ZeroRated;
    };
    std::vector<TInvoiceTotalsLine> priced;
    for (const TEInvoiceSourceItem &row : s.items) {
        const TKLInvoiceItemData &it = row.item;
        // A partial payment gets no invoice line. It enters the priced rows with the last flag
        // set, which brings it back below as a group of its own.
        if (it.itemtype == kliiElementPartialPayment) {
            // An earlier invoice the final one deducts: paid already (BT-113).
            priced.push_back({it.total.value, it.vat.value, qMax(0.0, rateOf(it)), true});
            continue;
        }
        // Other row types are neither lines nor part of the totals.
        if (it.itemtype != kliiElementInvoiceitem)
            continue;
        TEInvoiceLine l;
        l.id = Blank(it.itemposnumber) ? QString::number(it.orderpos) : it.itemposnumber.trimmed();
        // The item name is mandatory: an empty text takes the comment or the position.
        l.name = !Blank(it.itemtext) ? it.itemtext.trimmed()
                 : !Blank(it.comment) ? it.comment.trimmed()
                                      : QStringLiteral("Position ") + l.id;
        // When the comment already had to serve as the name, the description stays empty instead
        // of repeating it.
        l.description = it.comment.trimmed() == l.name ? QString() : it.comment;
        l.sellersItemId = row.catalogItemNumber;
        if (it.itemunit_nr.compare(QLatin1String(kEInvoicePercentUnitNr), Qt::CaseInsensitive) == 0) {
            // 50 percent goes out as a quantity of 0.5 pieces, so that quantity times price gives
            // the line amount.
            l.quantity = it.quantity / 100.0;
            l.unitCode = QStringLiteral("H87");
        } else {
            l.quantity = it.quantity;
            l.unitCode = XRechnungUnitCode(it.itemunit_nr);
        }
        l.netPrice = MoneySub(it.price.value, it.discountprice.value);
        l.lineAmount = Cents(it.total.value);
        // True when a fixed down payment is set or the percentage differs from 100, that is when
        // the line may bill less than its full value.
        l.downPaymentShare = it.downpaymentprice.value != 0 || it.downpaymentpercentage != 100.0;
        if (l.downPaymentShare && l.lineAmount != Cents(MoneyTimes(l.netPrice, l.quantity))) {
            // The line bills a share: its price is the share's, so that quantity ×
            // price is the line amount (to the cent, or as one unit).
            l.netPrice = l.quantity != 0 ? MoneyFromValue(MoneyToValue(l.lineAmount) / l.quantity) : l.lineAmount;
            // The price recomputed by division is rounded, and a large quantity multiplies that
            // rounding error. If the product then misses the line amount too far, the line is
            // stated as one unit at the full amount. A quantity of 0 takes the same way, as no
            // price could reach the amount.
            if (l.quantity == 0 || qAbs(MoneyTimes(l.netPrice, l.quantity) - l.lineAmount) >= 100) {
                l.quantity = 1;
                l.netPrice = l.lineAmount;
            }
        }
        // For 2 × 100 less 10 % the base is 200, the line amount 180 and the allowance 20. A share
        // is left out because its price was already fitted to the line amount.
        if (it.discountpercentage != 0 && !l.downPaymentShare) {
            l.allowanceBase = Cents(MoneyTimes(l.netPrice, l.quantity));
            l.allowance = l.allowanceBase - l.lineAmount;
            l.allowancePercent = it.discountpercentage;
            // A difference of zero or below is no allowance, so base and amount are cleared
            // together.
            if (l.allowance <= 0)
                l.allowance = l.allowanceBase = 0;
        }
        // Negative rates are raised to 0 before the category is chosen, so line and priced row
        // carry the same rate.
        l.rate = qMax(0.0, rateOf(it));
        l.category = categoryOf(l.rate);
        // The totals get the stored total and VAT of the row, not the rounded line amount.
        priced.push_back({it.total.value, it.vat.value, l.rate, false});
        e.lineTotal += l.lineAmount;
        e.lines.push_back(l);
    }

    // The totals as the invoice dialog and the print reckon them; the
    // breakdown takes each rate's share of the discount and the VAT, so that
    // every sum of the file equals the printed figure to the cent.
    const double discount = inv.discountpercentage;
    TInvoiceTotalsTerms terms;
    terms.discountpercentage = discount;
    terms.prepaid = inv.payment_prepaid.value;
    // The same round mode that makes rateOf use the default rate for every line, so rows and terms
    // must take it from the same source.
    terms.roundTotal = s.roundmode == klivrmRoundTotal;
    terms.defaultVat = s.defaultVat;
    terms.fiveCents = inv.invoiceoutputtype == kliotSwissInvoice;
    const TInvoiceTotals totals = CalcInvoiceTotals(priced, terms);
    Currency partialPayments = 0;
    for (const TInvoiceTotalsGroup &group : totals.groups) {
        if (group.partialPayment) {
            // Deductions are held as negative amounts: a group of -1000 net and -190 VAT adds 1190
            // to the partial payments. It forms no VAT group, so taxTotal covers the invoice's own
            // lines only.
            partialPayments -= group.taxable() + group.vat;
            continue;
        }
        TEInvoiceTaxGroup g;
        g.rate = group.rate;
        // Asked again with the group's rate, which yields the category its lines received, since
        // the parties have not changed.
        g.category = categoryOf(group.rate);
        g.taxable = group.taxable();
        g.tax = group.vat;
        if (group.discount != 0) {
            TEInvoiceAllowance a;
            // A negative discount is a surcharge. Percentage and amount are stored without sign,
            // and the flag alone says whether the amount is added or taken off.
            a.charge = group.discount < 0;
            a.percent = qAbs(discount);
            a.base = group.net;
            a.amount = qAbs(group.discount);
            a.category = g.category;
            a.rate = g.rate;
            a.reason = a.charge ? QStringLiteral("Zuschlag") : QStringLiteral("Rabatt");
            (a.charge ? e.chargeTotal : e.allowanceTotal) += a.amount;
            e.allowances.push_back(a);
        }
        // Only these two categories carry a reason; EInvoiceVatNote later collects exactly these
        // texts for the print.
        if (g.category == TEInvoiceTaxCategory::ReverseCharge) {
            g.exemptionReason = kReverseChargeText;
            g.exemptionCode = QStringLiteral("VATEX-EU-AE");
        } else if (g.category == TEInvoiceTaxCategory::Export) {
            g.exemptionReason = kExportText;
            g.exemptionCode = QStringLiteral("VATEX-EU-G");
        }
        e.taxTotal += g.tax;
        e.taxGroups.push_back(g);
    }
    // For lines of 1000, an allowance of 100, VAT of 171 and 200 prepaid: 900 exclusive, 1071
    // inclusive and 871 payable. Each step uses the sums from the loops above, so these lines must
    // stay behind both loops and in this order.
    e.taxExclusive = e.lineTotal - e.allowanceTotal + e.chargeTotal;
    e.taxInclusive = e.taxExclusive + e.taxTotal;
    e.prepaid = totals.prepaid + partialPayments;
    e.rounding = totals.rounding;
    e.payable = e.taxInclusive - e.prepaid + e.rounding;
    e.attachments = s.attachments;

    // Taken from the stored totals and not from anything computed above; otherwise agrees() would
    // compare the model with itself.
    TInvoiceFigures f;
    f.total = inv.total.value;
    f.totalbeforediscount = inv.totalbeforediscount.value;
    f.vat = inv.vat.value;
    f.payment_prepaid = inv.payment_prepaid.value;
    f.discountpercentage = inv.discountpercentage;
    b.printedDue = InvoiceAmountDue(f);

    // The mandatory fields, in the order the user reads them.
    const auto need = [&b](bool missing, const QString &group, const QString &field) {
        if (missing)
            b.missing << group + QStringLiteral(": ") + field;
    };
    const QString own = QStringLiteral("Eigene Firma");
    need(Blank(co.vatid) && Blank(co.taxnumber), own, QStringLiteral("Umsatzsteuer-ID oder Steuernummer"));
    need(Blank(co.iban), own, QStringLiteral("IBAN"));
    need(Blank(co.bic), own, QStringLiteral("BIC"));
    need(Blank(co.name), own, QStringLiteral("Firmenname"));
    need(Blank(co.address1), own, QStringLiteral("Strasse"));
    need(Blank(co.city), own, QStringLiteral("Ort"));
    need(Blank(co.zip), own, QStringLiteral("PLZ"));
    need(sellerCountry.isEmpty(), own, QStringLiteral("Land"));
    need(Blank(co.contactname), own, QStringLiteral("Kontaktname"));
    need(Blank(co.phone), own, QStringLiteral("Telefon"));
    need(Blank(co.email), own, QStringLiteral("E-Mail"));
    const QString invoice = QStringLiteral("Rechnung");
    need(Blank(inv.ordernumber), invoice, QStringLiteral("Bestellnummer"));
    need(Blank(inv.invoicenumber), invoice, QStringLiteral("Rechnungsnummer"));
    // Payment terms replace a due date, and an invoice with nothing left to pay needs neither.
    need(!e.dueDate.isValid() && e.paymentTerms.isEmpty() && e.payable > 0, invoice,
         QStringLiteral("Fälligkeitsdatum"));
    // Final only now, after the lines and the VAT groups have both gone through categoryOf.
    need(zeroRateUnclear, invoice, QStringLiteral("Steuerkategorie 0 %"));
    const QString client = QStringLiteral("Kunde");
    need(Blank(ct.city), client, QStringLiteral("Ort"));
    need(Blank(ct.zip), client, QStringLiteral("PLZ"));
    need(Blank(ct.email1), client, QStringLiteral("E-Mail"));
    need(buyerCountry.isEmpty(), client, QStringLiteral("Land"));
    return b;
}

} // namespace kl
