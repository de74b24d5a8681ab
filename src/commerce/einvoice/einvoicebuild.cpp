#include "einvoicebuild.h"

#include "commercemoney.h"
#include "invoiceamounts.h"
#include "kl_sysutils.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace kl {

namespace {

const QString kReverseChargeText =
    QStringLiteral("Die Umsatzsteuer für diese Leistung schuldet nach §13b UStG der Leistungsempfänger.");
const QString kExportText = QStringLiteral("Steuerfreie Ausfuhrlieferung in ein Land außerhalb der EU");

Currency Cents(Currency value) { return RoundCurrency(2, value); }

QDate StoredDate(TDateTime value)
{
    if (value.days() == 0.0)
        return {};
    return value.toQDate();
}

bool Blank(const QString &text) { return text.trimmed().isEmpty(); }

// The first two characters of a VAT identifier, upper case; empty when unset.
QString VatPrefix(const QString &vatId)
{
    const QString id = vatId.trimmed().toUpper();
    return id.size() >= 2 ? id.left(2) : QString();
}

bool IsEUCountry(const QString &code)
{
    return code == u"GR" || (code != u"EL" && code != u"XI" && IsEUVatPrefix(code));
}

struct TCountry {
    const char *code;
    const char16_t *german;
    const char16_t *english;
};

// Member states of the EU and the countries invoices here go to most.
const TCountry kCountries[] = {
    {"DE", u"DEUTSCHLAND", u"GERMANY"},        {"AT", u"ÖSTERREICH", u"AUSTRIA"},
    {"CH", u"SCHWEIZ", u"SWITZERLAND"},        {"LI", u"LIECHTENSTEIN", u"LIECHTENSTEIN"},
    {"BE", u"BELGIEN", u"BELGIUM"},            {"BG", u"BULGARIEN", u"BULGARIA"},
    {"CY", u"ZYPERN", u"CYPRUS"},              {"CZ", u"TSCHECHIEN", u"CZECHIA"},
    {"DK", u"DÄNEMARK", u"DENMARK"},           {"EE", u"ESTLAND", u"ESTONIA"},
    {"ES", u"SPANIEN", u"SPAIN"},              {"FI", u"FINNLAND", u"FINLAND"},
    {"FR", u"FRANKREICH", u"FRANCE"},          {"GR", u"GRIECHENLAND", u"GREECE"},
    {"HR", u"KROATIEN", u"CROATIA"},           {"HU", u"UNGARN", u"HUNGARY"},
    {"IE", u"IRLAND", u"IRELAND"},             {"IT", u"ITALIEN", u"ITALY"},
    {"LT", u"LITAUEN", u"LITHUANIA"},          {"LU", u"LUXEMBURG", u"LUXEMBOURG"},
    {"LV", u"LETTLAND", u"LATVIA"},            {"MT", u"MALTA", u"MALTA"},
    {"NL", u"NIEDERLANDE", u"NETHERLANDS"},    {"PL", u"POLEN", u"POLAND"},
    {"PT", u"PORTUGAL", u"PORTUGAL"},          {"RO", u"RUMÄNIEN", u"ROMANIA"},
    {"SE", u"SCHWEDEN", u"SWEDEN"},            {"SI", u"SLOWENIEN", u"SLOVENIA"},
    {"SK", u"SLOWAKEI", u"SLOVAKIA"},          {"GB", u"GROSSBRITANNIEN", u"UNITED KINGDOM"},
    {"NO", u"NORWEGEN", u"NORWAY"},            {"IS", u"ISLAND", u"ICELAND"},
    {"US", u"VEREINIGTE STAATEN", u"UNITED STATES"}, {"TR", u"TÜRKEI", u"TURKEY"},
};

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

struct TGroupKey {
    double rate;
    TEInvoiceTaxCategory category;
    bool operator<(const TGroupKey &o) const
    {
        return rate != o.rate ? rate < o.rate : int(category) < int(o.category);
    }
};

struct TGroupSums {
    Currency lines = 0;
    Currency lineVat = 0;   // the stored VAT of the group's items, four decimals
};

} // namespace

QString EInvoiceTaxCategoryCode(TEInvoiceTaxCategory category)
{
    switch (category) {
    case TEInvoiceTaxCategory::Standard: return QStringLiteral("S");
    case TEInvoiceTaxCategory::ReverseCharge: return QStringLiteral("AE");
    case TEInvoiceTaxCategory::Export: return QStringLiteral("G");
    case TEInvoiceTaxCategory::ZeroRated: return QStringLiteral("Z");
    }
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
    const QString upper = country.trimmed().toUpper();
    if (upper.isEmpty())
        return {};
    for (const TCountry &c : kCountries) {
        if (upper == QLatin1String(c.code) || upper == QStringView(c.german) || upper == QStringView(c.english))
            return QLatin1String(c.code);
    }
    return {};
}

QString XRechnungCountryCode(const QString &country)
{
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
    return UnitCodes().value(itemunitNr.toUpper(), QStringLiteral("H87"));
}

QString EInvoiceFileName(const QString &path, const QString &invoiceNumber)
{
    QString safe;
    safe.reserve(invoiceNumber.size());
    for (const QChar c : invoiceNumber)
        safe += c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.' ? c : QChar(u'_');
    safe.replace(QStringLiteral(".."), QStringLiteral("__"));
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString stem = dot > slash + 1 ? path.left(dot) : path;
    return stem + u'_' + safe + QStringLiteral(".xml");
}

bool TEInvoiceBuild::agrees() const { return qAbs(invoice.payable - printedDue) <= tolerance; }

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

TEInvoiceBuild BuildEInvoice(const TEInvoiceSource &s)
{
    TEInvoiceBuild b;
    TEInvoice &e = b.invoice;
    const TKLInvoiceData &inv = s.invoice;
    const TEInvoiceCompany &co = s.company;

    e.number = inv.invoicenumber;
    e.issueDate = StoredDate(inv.invoicedate);
    e.dueDate = StoredDate(inv.date_due);
    e.typeCode = inv.xrechnungtype == klxrtPartialInvoice ? QStringLiteral("326") : QStringLiteral("380");
    e.currency = s.currency;
    e.buyerReference = Blank(s.client.leitwegid) ? QStringLiteral("0") : s.client.leitwegid.trimmed();
    e.periodStart = StoredDate(inv.date_invoiceperiod_start);
    e.periodEnd = StoredDate(inv.date_invoiceperiod_end);
    if (!e.periodEnd.isValid())
        e.periodEnd = e.periodStart;
    e.contractReference = inv.framecontractnumber.trimmed();
    e.orderReference = inv.ordernumber.trimmed();
    e.paymentId = QStringLiteral("Rechnungsnummer: ") + inv.invoicenumber;
    e.paymentTerms = inv.paymentterms.trimmed();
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
    seller.electronicAddress = co.email.trimmed();
    seller.contactName = co.contactname;
    seller.contactPhone = co.phone;
    seller.contactEmail = co.email.trimmed();
    seller.address.street = co.address1;
    seller.address.city = co.city;
    seller.address.zip = co.zip;
    const QString sellerCountry = EInvoiceCountryCode(co.country);
    seller.address.country = sellerCountry.isEmpty() ? XRechnungCountryCode(co.country) : sellerCountry;

    const TKLContactData &ct = s.contact;
    TEInvoiceParty &buyer = e.buyer;
    buyer.identifier = QString::number(s.client.clientid);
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
    const bool reverseCharge = IsEUVatPrefix(sellerPrefix) && IsEUVatPrefix(buyerPrefix) && sellerPrefix != buyerPrefix;
    const bool buyerOutsideEU = !buyerPrefix.isEmpty() ? !IsEUVatPrefix(buyerPrefix)
                                                      : !buyerCountry.isEmpty() && !IsEUCountry(buyerCountry);

    const double discount = inv.discountpercentage;
    bool zeroRateUnclear = false;
    std::map<TGroupKey, TGroupSums> groups;
    Currency partialPayments = 0;
    Currency partialVat = 0;
    for (const TEInvoiceSourceItem &row : s.items) {
        const TKLInvoiceItemData &it = row.item;
        if (it.itemtype == kliiElementPartialPayment) {
            // An earlier invoice the final one deducts: paid already, counted
            // as the invoice counts it (less the discount share).
            const Currency gross = -MoneyAdd(it.total.value, it.vat.value);
            partialPayments += Cents(MoneySub(gross, MoneyTimes(gross, discount / 100.0)));
            partialVat += Cents(MoneySub(-it.vat.value, MoneyTimes(-it.vat.value, discount / 100.0)));
            continue;
        }
        if (it.itemtype != kliiElementInvoiceitem)
            continue;
        TEInvoiceLine l;
        l.id = Blank(it.itemposnumber) ? QString::number(it.orderpos) : it.itemposnumber.trimmed();
        // The item name is mandatory: an empty text takes the comment or the position.
        l.name = !Blank(it.itemtext) ? it.itemtext.trimmed()
                 : !Blank(it.comment) ? it.comment.trimmed()
                                      : QStringLiteral("Position ") + l.id;
        l.description = it.comment.trimmed() == l.name ? QString() : it.comment;
        l.sellersItemId = row.catalogItemNumber;
        if (it.itemunit_nr.compare(QLatin1String(kEInvoicePercentUnitNr), Qt::CaseInsensitive) == 0) {
            l.quantity = it.quantity / 100.0;
            l.unitCode = QStringLiteral("H87");
        } else {
            l.quantity = it.quantity;
            l.unitCode = XRechnungUnitCode(it.itemunit_nr);
        }
        l.netPrice = MoneySub(it.price.value, it.discountprice.value);
        l.lineAmount = Cents(it.total.value);
        l.downPaymentShare = it.downpaymentprice.value != 0 || it.downpaymentpercentage != 100.0;
        if (it.discountpercentage != 0 && !l.downPaymentShare) {
            l.allowanceBase = Cents(MoneyTimes(l.netPrice, l.quantity));
            l.allowance = l.allowanceBase - l.lineAmount;
            l.allowancePercent = it.discountpercentage;
            if (l.allowance <= 0)
                l.allowance = l.allowanceBase = 0;
        }
        const bool defaultRate = s.roundmode == klivrmRoundTotal || it.vatpercentage == -1.0;
        l.rate = defaultRate ? s.defaultVat : it.vatpercentage;
        if (l.rate > 0) {
            l.category = TEInvoiceTaxCategory::Standard;
        } else {
            l.rate = 0;
            if (reverseCharge) {
                l.category = TEInvoiceTaxCategory::ReverseCharge;
            } else if (buyerOutsideEU) {
                l.category = TEInvoiceTaxCategory::Export;
            } else {
                l.category = TEInvoiceTaxCategory::ZeroRated;
                zeroRateUnclear = true;
            }
        }
        TGroupSums &g = groups[{l.rate, l.category}];
        g.lines += l.lineAmount;
        g.lineVat = MoneyAdd(g.lineVat, it.vat.value);
        e.lineTotal += l.lineAmount;
        e.lines.push_back(l);
    }

    for (const auto &[key, sums] : groups) {
        TEInvoiceTaxGroup g;
        g.category = key.category;
        g.rate = key.rate;
        g.taxable = sums.lines;
        if (discount != 0) {
            TEInvoiceAllowance a;
            a.charge = discount < 0;
            a.percent = qAbs(discount);
            a.base = sums.lines;
            a.amount = Cents(MoneyTimes(sums.lines, a.percent / 100.0));
            a.category = key.category;
            a.rate = key.rate;
            a.reason = QStringLiteral("Rabatt");
            if (a.charge) {
                e.chargeTotal += a.amount;
                g.taxable += a.amount;
            } else {
                e.allowanceTotal += a.amount;
                g.taxable -= a.amount;
            }
            e.allowances.push_back(a);
        }
        if (key.category == TEInvoiceTaxCategory::Standard) {
            if (s.roundmode == klivrmRoundTotal) {
                g.tax = Cents(inv.vat.value) + partialVat;
            } else {
                const Currency vat = Cents(sums.lineVat);
                g.tax = vat - Cents(MoneyTimes(vat, discount / 100.0));
            }
        } else if (key.category == TEInvoiceTaxCategory::ReverseCharge) {
            g.exemptionReason = kReverseChargeText;
            g.exemptionCode = QStringLiteral("VATEX-EU-AE");
        } else if (key.category == TEInvoiceTaxCategory::Export) {
            g.exemptionReason = kExportText;
            g.exemptionCode = QStringLiteral("VATEX-EU-G");
        }
        e.taxTotal += g.tax;
        e.taxGroups.push_back(g);
    }
    e.taxExclusive = e.lineTotal - e.allowanceTotal + e.chargeTotal;
    e.taxInclusive = e.taxExclusive + e.taxTotal;
    e.prepaid = Cents(inv.payment_prepaid.value) + partialPayments;
    e.payable = e.taxInclusive - e.prepaid;
    e.attachments = s.attachments;

    TInvoiceFigures f;
    f.total = inv.total.value;
    f.totalbeforediscount = inv.totalbeforediscount.value;
    f.vat = inv.vat.value;
    f.payment_prepaid = inv.payment_prepaid.value;
    f.discountpercentage = inv.discountpercentage;
    b.printedDue = InvoiceAmountDue(f);
    b.tolerance = 100 * std::max<Currency>(1, Currency(e.taxGroups.size()));

    // The mandatory fields, in the order the user reads them.
    const auto need = [&b](bool missing, const QString &group, const QString &field) {
        if (missing)
            b.missing << group + QStringLiteral(": ") + field;
    };
    const QString own = QStringLiteral("Eigene Firma");
    need(Blank(co.vatid), own, QStringLiteral("Umsatzst.ID"));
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
    need(!e.dueDate.isValid() && e.paymentTerms.isEmpty() && e.payable > 0, invoice,
         QStringLiteral("Fälligkeitsdatum"));
    need(zeroRateUnclear, invoice, QStringLiteral("Steuerkategorie 0 %"));
    const QString client = QStringLiteral("Kunde");
    need(Blank(ct.city), client, QStringLiteral("Ort"));
    need(Blank(ct.zip), client, QStringLiteral("PLZ"));
    need(Blank(ct.email1), client, QStringLiteral("E-Mail"));
    need(buyerCountry.isEmpty(), client, QStringLiteral("Land"));
    return b;
}

} // namespace kl
