/*
 * Turns one line of an invoice item list into what a grid cell shows: its text, the unit beside
 * the value, its look, hint and image, plus the order of the lines. The functions that take a
 * position look the line up with model.At and return an empty or default result when there is
 * none. They then branch on Nodetype first and, for real invoice items, on itemtype. Nothing is
 * cached here, so results follow the model's current state. Only the hint function queries the
 * database.
 */
#include "invoiceitemlistcells.h"

#include "commercemoney.h"
#include "currencies.h"
#include "guidkeys.h"
#include "invoiceitemtotals.h"
#include "kladquery.h"
#include "kl_sysutils.h"
#include "timetexts.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace kl {

namespace {

// A single space, kept distinct from the empty QString that other branches return. Replacing one
// with the other changes what callers receive, so keep the choice made in each branch.
const QString kBlank = u" "_s;

QString amount(Currency value)
{
    // Rounding to two places happens while the value is still a Currency; only the rounded result
    // is converted for formatting.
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
    // Six significant digits without trailing zeros, so 19.0 gives "19" and 7.7 gives "7,7".
    // QString::number ignores the locale and writes a point, which is why the comma is put in by
    // hand.
    return QString::number(value, 'g', 6).replace(u'.', u',');
}

bool isBillingPeriod(const TInvoiceItemRec &r)
{
    // Keys are compared without regard to case, so the same key in upper or lower case still
    // matches.
    return r.catalogitem_nr.compare(QStringView(KLInvoiceItemBillingPeriodItem), Qt::CaseInsensitive) == 0;
}

bool isPercentUnit(const TInvoiceItemRec &r)
{
    return r.itemunit_nr.compare(QStringView(KLInvoiceItemUnitPercent), Qt::CaseInsensitive) == 0;
}

// The item types that carry amounts of their own. Cell text and static text both use this test,
// which keeps values and the units beside them on the same lines.
bool isPriced(const TInvoiceItemRec &r)
{
    return r.itemtype == kliiElementInvoiceitem || r.itemtype == kliiElementPartialPayment;
}

// Text for the summary lines: the label stands in the kliiPricesingle column and the amount beside
// it in kliiTotal. Footer lines take both from the record, the other kinds take the amount from
// the model's totals.
QString summaryText(const TKLInvoiceItemListModel &m, const TInvoiceItemRec &r, int column, int first)
{
    // Tested before the columns because this text goes into whichever column is visible first,
    // even if that is one of the two handled below.
    if (r.Nodetype == ntiiSkonto)
        return column == first ? r.nodetext : QString();
    if (column == kliiPricesingle) {
        const double d = m.DiscountPercentage();
        switch (r.Nodetype) {
        case ntiiFooter: case ntiiFooterTotal: return r.nodetext;
        case ntiiTotalDiscount:
            // A negative discount is a surcharge. The sign picks the word and fabs removes it from
            // the number: -5 gives "Zuschlag% (5%):", 5 gives "Rabatt% (5%):".
            return (d < 0 ? u"Zuschlag%"_s : u"Rabatt%"_s) + u" ("_s + rateText(std::fabs(d)) + u"%):"_s;
        case ntiiTotalDiscountSum: return d < 0 ? u"Summe mit Zuschlag"_s : u"Rabattierte Summe"_s;
        case ntiiPrepaid: return u"Vorauszahlungen"_s;
        case ntiiTotalVAT: {
            const double lo = m.GetVATPercentageMinFromInvoiceitems();
            const double hi = m.GetVATPercentageMaxFromInvoiceitems();
            QString rates;
            // Rates appear only when both ends are above zero. 19 and 19 give "MwSt. (19%):", 7
            // and 19 give "MwSt. (7%-19%):", and a minimum of 0 leaves plain "MwSt.".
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
        // Zero and positive tax get an explicit plus; a negative amount brings its own minus from
        // the formatting.
        case ntiiTotalVAT: return (m.TotalVAT() >= 0 ? u"+"_s : QString()) + amount(m.TotalVAT());
        default: return QString();
        }
    }
    return column > kliiTotal ? kBlank : QString();
}

QString pricedText(const TKLInvoiceItemListModel &m, const TInvoiceItemRec &r, int column)
{
    const bool period = isBillingPeriod(r);
    // The hide flag counts only for billing period items; on other items it has no effect.
    const bool hidden = period && r.daterange_hidehours;
    switch (column) {
    case kliiOrderpos:
        // A position number entered as text wins over the running number. KLInvoiceItemCellLook
        // greys the cell in the second case, so both must test the same field.
        return r.itemposnumber.isEmpty() ? QString::number(r.orderpos_display) : r.itemposnumber;
    case kliiItemDate: return r.itemdate == 0 ? kBlank : DateToStr(r.itemdate);
    case kliiCatalogItemNumber: return r.catalogitemnumber >= 1 ? QString::number(r.catalogitemnumber) : kBlank;
    case kliiItemtext: return orBlank(r.invoiceitemname);
    case kliiItemCategory: return orBlank(r.itemcategoryname);
    case kliiItemUnit: return hidden ? kBlank : orBlank(r.itemunitname);
    case kliiQuantity:
        // The quantity of a billing period is a time span, so it comes from the minutes and not
        // from r.quantity.
        if (period)
            return hidden ? kBlank : KLMinutesToTimeString(r.daterange_minutesneeded);
        // Two to four decimals: 2.5 shows two, 2.125 shows three. The quotes around the percent
        // sign make it literal text in the pattern.
        return FormatFloat(isPercentUnit(r) ? u"0.00##'%'"_s : u"0.00##"_s, r.quantity);
    case kliiPricesingle:
        // An hourly rate above zero takes the place of the single price; a period without one uses
        // pricesingle like other items.
        if (period && r.daterange_priceperhour.value > 0)
            return hidden ? kBlank : amount(r.daterange_priceperhour.value);
        return amount(r.pricesingle.value);
    case kliiDiscountPrice: return amount(r.discountprice.value);
    case kliiDiscount: return percent(r.discountpercentage);
    case kliiPricesum: return amount(r.pricesum.value);
    case kliiDownpaymentPrice:
        // The bound is minus one whole currency unit, as Currency values are scaled by
        // CurrencyScale. A stored -1 or less therefore shows blank, while 0 is a real value and is
        // printed. The percentage below follows the same rule with a plain -1.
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

// Counterpart of pricedText for open time lines. It shows a date range instead of one date, groups
// thousands in quantities, and leaves sums and totals of zero empty where pricedText prints them.
QString openTimeText(const TKLInvoiceItemListModel &m, const TInvoiceItemRec &r, int column)
{
    const bool period = isBillingPeriod(r);
    switch (column) {
    case kliiItemDate:
        // Blank only when both ends are missing; with one end set the range is still written out.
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
            // Time in the kltssDontAccount state stays visible but is put in square brackets.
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
    // An LCID of 0 falls back to 1031. The price and hint texts below repeat this fallback, so a
    // change here must be made there too, or symbols and amounts would disagree.
    return LocaleCurrencySymbol(model.currency_lcid == 0 ? 1031 : model.currency_lcid);
}

QString KLInvoiceItemCellText(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column,
                              int firstVisibleColumn)
{
    const TKLInvoiceItemLine *line = model.At(pos);
    if (!line)
        return QString();
    const TInvoiceItemRec &r = line->rec;
    // Summary kinds leave here first, so the switch below deals only with group, comment, open
    // time and item lines.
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
        // A group caption is tied to the first visible column, not a fixed one, so it survives
        // hiding columns.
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
    // What remains, such as titles and free text, shows its name once, in the first visible
    // column.
    return column == firstVisibleColumn ? r.invoiceitemname : QString();
}

QString KLInvoiceItemStaticText(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column)
{
    const TKLInvoiceItemLine *line = model.At(pos);
    if (!line)
        return QString();
    const TInvoiceItemRec &r = line->rec;
    const QString symbol = KLInvoiceItemsCurrencySymbol(model);
    // the price of an open-time line's billing unit beside its period
    if (r.Nodetype == ntiiTimestampTotal && column == kliiItemDate && r.daterange_billingunit_extern > 0) {
        const QString price =
            model.Env().pricesVisible
                ? FormatCurrencyLCID(model.currency_lcid == 0 ? 1031 : model.currency_lcid, 2, true,
                                     RoundCurrency(2, r.daterange_priceperbillingunit_extern.value))
                : u"? "_s + symbol;
        return u"(%1/%2min)"_s.arg(price).arg(r.daterange_billingunit_extern);
    }
    // From here on hidden prices suppress everything, including percent signs and the "AZ" mark.
    if (!model.Env().pricesVisible)
        return QString();
    if (KLInvoiceItemIsSummaryKind(r.Nodetype))
        return column == kliiTotal && r.Nodetype != ntiiSkonto ? symbol : QString();
    const bool openTime = r.Nodetype == ntiiTimestampGrandTotal || r.Nodetype == ntiiTimestampTotal;
    if (!openTime && (r.Nodetype != ntiiInvoiceItem || !isPriced(r)))
        return QString();
    // Only a regular item gets units in the discount, down payment, VAT and total columns; partial
    // payments and open time lines get a space there.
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
                                             int column)
{
    TKLInvoiceItemCellLook look;
    const TKLInvoiceItemLine *line = model.At(pos);
    if (!line)
        return look;
    const TInvoiceItemRec &r = line->rec;
    const bool amounts = column == kliiVAT || column == kliiTotal;
    look.markToCellEdge = column != kliiOrderpos;
    switch (r.Nodetype) {
    case ntiiMastergroup:
    case ntiiClient:
    case ntiiCategory:
        look.bold = true;
        look.grey = amounts;
        look.navy = !amounts;
        look.spans = true;
        break;
    case ntiiFooter:
        look.underline = amounts;
        look.mark = TKLInvoiceItemCellMark::FooterLines;
        break;
    case ntiiFooterTotal:
    case ntiiTotalDiscountSum:
        look.bold = true;
        look.underline = column == kliiTotal;
        break;
    case ntiiTimestampGrandTotal:
        look.bold = true;
        look.maroon = true;
        break;
    case ntiiTimestampTotal:
        look.grey = true;
        break;
    case ntiiInvoiceItemComment:
        look.grey = true;
        look.italic = true;
        look.spans = true;
        break;
    case ntiiSkonto:
        look.spans = true;
        break;
    case ntiiInvoiceItem:
        switch (r.itemtype) {
        case kliiElementInvoiceitem:
        case kliiElementPartialPayment:
            // Grey marks the sum, VAT and total cells, the VAT rate when rounding is done on the
            // total, and a position number that is only the running one.
            look.grey = column == kliiPricesum || amounts
                        || (column == kliiVATPercent && model.Env().roundMode == klivrmRoundTotal)
                        || (column == kliiOrderpos && r.itemposnumber.isEmpty());
            // Set without asking the database, so KLInvoiceItemHint may still return nothing for a
            // marked cell.
            look.hintMark = r.itemtype == kliiElementInvoiceitem
                            && (column == kliiDownpaymentPrice || column == kliiDownpaymentPercentage);
            break;
        case kliiElementTitle:
            look.bold = true;
            look.extraPoints = 1;
            look.spans = true;
            look.mark = TKLInvoiceItemCellMark::TitleFill;
            break;
        case kliiElementSubTotal:
            look.underline = column == kliiPricesingle || column == kliiPricesum || amounts;
            look.mark = TKLInvoiceItemCellMark::SubtotalBox;
            break;
        case kliiElementText: look.spans = true; break;
        case kliiElementSeperator: look.mark = TKLInvoiceItemCellMark::SeparatorLine; break;
        case kliiElementPageBreak: look.mark = TKLInvoiceItemCellMark::PageBreakLine; break;
        }
        // Comes after the item type switch so that deletion adds strike-out and grey to whatever
        // look the type chose.
        if (r.nodedeleted) {
            look.strikeOut = true;
            look.grey = true;
        }
        break;
    default:
        break;
    }
    // The checks from here on run for every line type and add to the look already set; a grey cell
    // with a negative total ends up with both grey and maroon.
    if (column == kliiTotal && r.total.value < 0)
        look.maroon = true;
    if (column == kliiItemCategory && r.itemcategorycolor > 0
        && !KLSameKey(r.itemcategory_nr, QString::fromUtf16(KLInvoiceItemNoneKey)))
        look.categoryBox = r.itemcategorycolor;
    if (r.Nodetype == ntiiCategory && column == kliiItemDate && r.itemcategorycolor > 0)
        look.categoryBox = r.itemcategorycolor;
    // Comment lines are left out because their cell text already is the comment, and
    // KLInvoiceItemHint returns nothing for them.
    if (column == kliiItemtext && !r.nodecomment.trimmed().isEmpty() && r.Nodetype != ntiiInvoiceItemComment)
        look.hintMark = true;
    return look;
}

QString KLInvoiceItemHint(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column,
                          TKLADConnection *adc)
{
    const TKLInvoiceItemLine *line = model.At(pos);
    if (!line || line->rec.Nodetype == ntiiInvoiceItemComment)
        return QString();
    const TInvoiceItemRec &r = line->rec;
    QString hint;
    // Lines other than invoice items offer their comment in any column; items below decide by
    // column.
    if (r.Nodetype != ntiiInvoiceItem) {
        hint = r.nodecomment.trimmed();
    } else if (column == kliiItemtext) {
        hint = r.invoiceitemname;
        const QString comment = r.nodecomment.trimmed();
        if (!comment.isEmpty())
            hint += (hint.isEmpty() ? QString() : u"\r\n\r\n"_s) + u"Kommentar\r\n"_s + comment;
    } else if ((column == kliiDownpaymentPrice || column == kliiDownpaymentPercentage)
               && KLIsGuidKeyText(model.MasterInvoice_Nr)) {
        QString predecessor;
        int position = 0;
        // Finds the invoice this one follows and its place in that chain. With no row, predecessor
        // stays empty and position 0, which skips the second query.
        if (auto q = KLDBOpenSQLParams(u"select predecessor_invoice_nr, predecessor_orderpos from invoices "
                                       u"where invoice_nr = :inv_key"_s,
                                       {{u"inv_key"_s, model.MasterInvoice_Nr}}, true, adc);
            q && !q->Eof()) {
            predecessor = q->Fields(0).AsString();
            position = q->Fields(1).AsInteger();
        }
        if (KLIsGuidKeyText(predecessor) && position > 0) {
            Currency billed = 0;
            // Adds up what earlier, not cancelled invoices of the same predecessor charged for
            // this item. At position 3, matching totals of 300 from position 1 and 200 from
            // position 2 give 500; the current invoice is not counted.
            auto items = KLDBOpenSQLParams(
                u"select itemtext, total from invoiceitems where storniert is null and invoice_nr in "
                u"(select invoice_nr from invoices where predecessor_invoice_nr = :pred_key and storniert is null "
                u"and predecessor_orderpos < :pred_pos)"_s,
                {{u"pred_key"_s, predecessor}, {u"pred_pos"_s, position}}, true, adc);
            for (; items && !items->Eof(); items->Next())
                if (items->Fields(0).AsString() == r.invoiceitemname)
                    billed += items->Fields(1).AsCurrency();
            if (billed > 0) {
                const int lcid = model.currency_lcid == 0 ? 1031 : model.currency_lcid;
                // The three values go into one arg call, which replaces all places in a single
                // pass; a "%2" inside an item name is thus left alone.
                hint = u"Posten: %1\r\nBisher berechnet: %2 von %3"_s.arg(
                    r.invoiceitemname, FormatCurrencyLCID(lcid, 2, true, RoundCurrency(2, billed)),
                    FormatCurrencyLCID(lcid, 2, true, RoundCurrency(2, r.pricesum.value)));
            }
        }
    }
    if (hint.size() > 1000)
        hint = hint.left(1000);
    return hint;
}

// Sort predicate for two lines given by index. Both indexes must lie within model.Lines(), as they
// are not checked.
bool KLInvoiceItemShownBefore(const TKLInvoiceItemListModel &model, int rootA, int rootB, int column, bool descending)
{
    const TInvoiceItemRec &a = model.Lines()[size_t(rootA)].rec;
    const TInvoiceItemRec &b = model.Lines()[size_t(rootB)].rec;
    const int ra = KLInvoiceItemLineRank(a.Nodetype);
    const int rb = KLInvoiceItemLineRank(b.Nodetype);
    // Rank decides before the column and ignores the direction, so a descending sort reverses
    // lines within a rank but never moves the ranks themselves.
    if (ra != rb)
        return ra < rb;
    int c = 0;
    switch (column) {
    case kliiOrderpos: c = a.orderpos_intern < b.orderpos_intern ? -1 : a.orderpos_intern > b.orderpos_intern ? 1 : 0; break;
    case kliiItemDate: c = a.itemdate < b.itemdate ? -1 : a.itemdate > b.itemdate ? 1 : 0; break;
    case kliiItemtext: c = QString::localeAwareCompare(a.invoiceitemname.toLower(), b.invoiceitemname.toLower()); break;
    default: break;
    }
    // Descending swaps the comparison instead of negating the result. Equal lines give false both
    // ways, which std::stable_sort requires of its predicate.
    return descending ? c > 0 : c < 0;
}

// Returns line indexes in display order and leaves the model untouched. Ties keep model order: for
// equal ranks and dates 5, 3, 5 the result is 1, 0, 2 ascending and 0, 2, 1 descending. A column
// without a comparison sorts by rank alone.
std::vector<int> KLInvoiceItemsShownOrder(const TKLInvoiceItemListModel &model, int column, bool descending)
{
    std::vector<int> order(model.Lines().size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return KLInvoiceItemShownBefore(model, a, b, column, descending);
    });
    return order;
}

// Focus is limited to items, open time lines and comments; group headings and summary lines refuse
// it, as does a position without a line.
bool KLInvoiceItemCanFocus(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos)
{
    const TKLInvoiceItemLine *line = model.At(pos);
    if (!line)
        return false;
    switch (line->rec.Nodetype) {
    case ntiiInvoiceItem:
    case ntiiTimestampGrandTotal:
    case ntiiTimestampTotal:
    case ntiiInvoiceItemComment: return true;
    default: return false;
    }
}

TKLInvoiceItemCellImage KLInvoiceItemCellImage(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos,
                                               int column, int firstVisibleColumn)
{
    const TKLInvoiceItemLine *line = model.At(pos);
    if (!line || column != firstVisibleColumn)
        return {};
    const TInvoiceItemRec &r = line->rec;
    // The line type picks the image list, and the lowest accepted index differs: 0 is valid for
    // Gui, while ProjectTree images start at 11 and lower indexes give no image.
    switch (r.Nodetype) {
    case ntiiMastergroup:
    case ntiiTimestampGrandTotal:
    case ntiiTimestampTotal:
        return r.nodeimageindex >= 0 ? TKLInvoiceItemCellImage{TKLInvoiceItemImageList::Gui, r.nodeimageindex}
                                     : TKLInvoiceItemCellImage{};
    default:
        return r.nodeimageindex > 10 ? TKLInvoiceItemCellImage{TKLInvoiceItemImageList::ProjectTree, r.nodeimageindex}
                                     : TKLInvoiceItemCellImage{};
    }
}

} // namespace kl
