#include "invoiceitemlistcells.h"

#include "commercemoney.h"
#include "kl_sysutils.h"
#include "timetexts.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace kl {

namespace {

const QString kBlank = u" "_s;

QString amount(Currency value)
{
    return FormatFloat(u"#,##0.00"_s, MoneyToValue(RoundCurrency(2, value)));
}

QString orBlank(const QString &text)
{
    return text.isEmpty() ? kBlank : text;
}

QString percent(double value)
{
    return FormatFloat(u"0.00"_s, value);
}

QString rateText(double value)
{
    return QString::number(value, 'g', 6).replace(u'.', u',');
}

bool isBillingPeriod(const TInvoiceItemRec &r)
{
    return r.catalogitem_nr.compare(QStringView(KLInvoiceItemBillingPeriodItem), Qt::CaseInsensitive) == 0;
}

bool isPercentUnit(const TInvoiceItemRec &r)
{
    return r.itemunit_nr.compare(QStringView(KLInvoiceItemUnitPercent), Qt::CaseInsensitive) == 0;
}

bool isPriced(const TInvoiceItemRec &r)
{
    return r.itemtype == kliiElementInvoiceitem || r.itemtype == kliiElementPartialPayment;
}

QString summaryText(const TKLInvoiceItemListModel &m, const TInvoiceItemRec &r, int column, int first)
{
    if (r.Nodetype == ntiiSkonto)
        return column == first ? r.nodetext : QString();
    if (column == kliiPricesingle) {
        const double d = m.DiscountPercentage();
        switch (r.Nodetype) {
        case ntiiFooter: case ntiiFooterTotal: return r.nodetext;
        case ntiiTotalDiscount:
            return (d < 0 ? u"Zuschlag%"_s : u"Rabatt%"_s) + u" ("_s + rateText(std::fabs(d)) + u"%):"_s;
        case ntiiTotalDiscountSum: return d < 0 ? u"Summe mit Zuschlag"_s : u"Rabattierte Summe"_s;
        case ntiiPrepaid: return u"Vorauszahlungen"_s;
        case ntiiTotalVAT: {
            const double lo = m.GetVATPercentageMinFromInvoiceitems();
            const double hi = m.GetVATPercentageMaxFromInvoiceitems();
            QString rates;
            if (lo > 0 && hi > 0)
                rates = lo == hi ? QString(u" ("_s + rateText(lo) + u"%):"_s)
                                 : QString(u" ("_s + rateText(lo) + u"%-"_s + rateText(hi) + u"%):"_s);
            return u"MwSt."_s + rates;
        }
        default: return QString();
        }
    }
    if (column == kliiTotal) {
        switch (r.Nodetype) {
        case ntiiFooter: case ntiiFooterTotal: return amount(r.total.value);
        case ntiiTotalDiscount: return amount(-m.TotalDiscountPrice());
        case ntiiTotalDiscountSum: return amount(m.TotalPriceWithDiscount());
        case ntiiPrepaid: return amount(-m.InvoicePaymentPrepaid());
        case ntiiTotalVAT: return (m.TotalVAT() >= 0 ? u"+"_s : QString()) + amount(m.TotalVAT());
        default: return QString();
        }
    }
    return column > kliiTotal ? kBlank : QString();
}

QString pricedText(const TKLInvoiceItemListModel &m, const TInvoiceItemRec &r, int column)
{
    const bool period = isBillingPeriod(r);
    const bool hidden = period && r.daterange_hidehours;
    switch (column) {
    case kliiOrderpos:
        return r.itemposnumber.isEmpty() ? QString::number(r.orderpos_display) : r.itemposnumber;
    case kliiItemDate: return r.itemdate == 0 ? kBlank : DateToStr(r.itemdate);
    case kliiCatalogItemNumber: return r.catalogitemnumber >= 1 ? QString::number(r.catalogitemnumber) : kBlank;
    case kliiItemtext: return orBlank(r.invoiceitemname);
    case kliiItemCategory: return orBlank(r.itemcategoryname);
    case kliiItemUnit: return hidden ? kBlank : orBlank(r.itemunitname);
    case kliiQuantity:
        if (period)
            return hidden ? kBlank : KLMinutesToTimeString(r.daterange_minutesneeded);
        return FormatFloat(isPercentUnit(r) ? u"0.00##'%'"_s : u"0.00##"_s, r.quantity);
    case kliiPricesingle:
        if (period && r.daterange_priceperhour.value > 0)
            return hidden ? kBlank : amount(r.daterange_priceperhour.value);
        return amount(r.pricesingle.value);
    case kliiDiscountPrice: return amount(r.discountprice.value);
    case kliiDiscount: return percent(r.discountpercentage);
    case kliiPricesum: return amount(r.pricesum.value);
    case kliiDownpaymentPrice:
        return r.itemtype == kliiElementInvoiceitem && r.downpaymentprice.value > -CurrencyScale
                   ? amount(r.downpaymentprice.value) : kBlank;
    case kliiDownpaymentPercentage:
        return r.itemtype == kliiElementInvoiceitem && r.downpaymentpercentage > -1 ? percent(r.downpaymentpercentage)
                                                                                     : kBlank;
    case kliiVATPercent: return m.ShowVAT() ? percent(r.vatpercentage) : u"-"_s;
    case kliiVAT: return amount(r.vat.value);
    case kliiTotal: return amount(r.total.value);
    default: return QString();
    }
}

QString openTimeText(const TKLInvoiceItemListModel &m, const TInvoiceItemRec &r, int column)
{
    const bool period = isBillingPeriod(r);
    switch (column) {
    case kliiItemDate:
        if (r.daterange_from == 0 && r.daterange_till == 0)
            return kBlank;
        return DateToStr(r.daterange_from) + u" - "_s + DateToStr(r.daterange_till);
    case kliiCatalogItemNumber: return QString();
    case kliiItemtext: return orBlank(r.invoiceitemname.isEmpty() ? r.nodetext : r.invoiceitemname);
    case kliiItemCategory: return orBlank(r.itemcategoryname);
    case kliiItemUnit: return period && r.daterange_hidehours ? kBlank : orBlank(r.itemunitname);
    case kliiQuantity:
        if (period) {
            const QString t = KLMinutesToTimeString(r.daterange_minutesneeded);
            return r.daterange_timestampstate == kltssDontAccount ? u"["_s + t + u"]"_s : t;
        }
        return FormatFloat(isPercentUnit(r) ? u"#,##0.00##'%'"_s : u"#,##0.00##"_s, r.quantity);
    case kliiPricesingle:
        // A sum of no quantity has no unit price.
        return r.quantity == 0 && r.Nodetype == ntiiTimestampGrandTotal ? kBlank : amount(r.pricesingle.value);
    case kliiPricesum: return r.pricesum.value == 0 ? QString() : amount(r.pricesum.value);
    case kliiVATPercent: return m.ShowVAT() ? percent(r.vatpercentage) : u"-"_s;
    case kliiVAT: return amount(r.vat.value);
    case kliiTotal: return r.total.value == 0 ? QString() : amount(r.total.value);
    default: return kBlank;
    }
}

} // namespace

QString KLInvoiceItemsCurrencySymbol(const TKLInvoiceItemListModel &model)
{
    return LocaleCurrencySymbol(model.currency_lcid == 0 ? 1031 : model.currency_lcid);
}

QString KLInvoiceItemCellText(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column,
                              int firstVisibleColumn)
{
    const TKLInvoiceItemLine *line = model.At(pos);
    if (!line)
        return QString();
    const TInvoiceItemRec &r = line->rec;
    if (KLInvoiceItemIsSummaryKind(r.Nodetype))
        return summaryText(model, r, column, firstVisibleColumn);
    switch (r.Nodetype) {
    case ntiiInvoiceItemComment:
        if (column == kliiOrderpos)
            return kBlank;
        return column == kliiItemtext ? r.nodecomment : QString();
    case ntiiTimestampGrandTotal:
    case ntiiTimestampTotal:
        return openTimeText(model, r, column);
    case ntiiMastergroup:
    case ntiiClient:
    case ntiiCategory:
        return column == firstVisibleColumn ? r.groupbytext : QString();
    default:
        break;
    }
    if (isPriced(r))
        return pricedText(model, r, column);
    if (r.itemtype == kliiElementSubTotal) {
        switch (column) {
        case kliiPricesingle: return orBlank(r.invoiceitemname);
        case kliiVAT: return amount(r.vat.value);
        case kliiTotal: return amount(r.total.value);
        default: return QString();
        }
    }
    return column == firstVisibleColumn ? r.invoiceitemname : QString();
}

QString KLInvoiceItemStaticText(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column)
{
    const TKLInvoiceItemLine *line = model.At(pos);
    if (!line || !model.Env().pricesVisible)
        return QString();
    const TInvoiceItemRec &r = line->rec;
    const QString symbol = KLInvoiceItemsCurrencySymbol(model);
    if (KLInvoiceItemIsSummaryKind(r.Nodetype))
        return column == kliiTotal && r.Nodetype != ntiiSkonto ? symbol : QString();
    const bool openTime = r.Nodetype == ntiiTimestampGrandTotal || r.Nodetype == ntiiTimestampTotal;
    if (!openTime && (r.Nodetype != ntiiInvoiceItem || !isPriced(r)))
        return QString();
    const bool item = r.Nodetype == ntiiInvoiceItem && r.itemtype == kliiElementInvoiceitem;
    switch (column) {
    case kliiQuantity: return isBillingPeriod(r) ? u"AZ"_s : QString();
    case kliiPricesingle:
    case kliiPricesum: return symbol;
    case kliiDiscount:
    case kliiDownpaymentPercentage: return item ? u"%"_s : kBlank;
    case kliiVATPercent: return model.ShowVAT() ? u"%"_s : QString();
    case kliiDiscountPrice:
    case kliiDownpaymentPrice:
    case kliiVAT:
    case kliiTotal: return item ? symbol : kBlank;
    default: return QString();
    }
}

TKLInvoiceItemCellLook KLInvoiceItemCellLook(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos,
                                             int)
{
    TKLInvoiceItemCellLook look;
    const TKLInvoiceItemLine *line = model.At(pos);
    if (!line)
        return look;
    const TInvoiceItemRec &r = line->rec;
    look.strikeOut = r.nodedeleted;
    switch (r.Nodetype) {
    case ntiiFooter:
        look.bold = true;
        look.footerLines = true;
        break;
    case ntiiFooterTotal:
    case ntiiTimestampGrandTotal:
        look.bold = true;
        break;
    case ntiiSkonto:
        look.italic = true;
        look.spans = true;
        break;
    case ntiiInvoiceItemComment:
        look.italic = true;
        look.spans = true;
        break;
    case ntiiTimestampTotal:
        look.grey = r.daterange_timestampstate == kltssDontAccount;
        break;
    case ntiiInvoiceItem:
        switch (r.itemtype) {
        case kliiElementTitle: look.bold = true; look.spans = true; break;
        case kliiElementSubTotal: look.bold = true; break;
        case kliiElementText: look.spans = true; break;
        case kliiElementSeperator:
        case kliiElementPageBreak: look.grey = true; look.spans = true; break;
        default: break;
        }
        break;
    default:
        break;
    }
    return look;
}

} // namespace kl
