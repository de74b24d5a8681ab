/*
 * Turns the rows of a quote's item list into what a grid shows, and typed text back into item
 * values. A row reference names an item, its comment line or a summary line; the reading functions
 * resolve it through one bounds-checked lookup and answer with an empty result when there is no
 * item behind it. An edit runs the other way: the text is cleaned, parsed or looked up in the
 * database, stored in the item, and then the model recalculates its sums. Whether a cell may be
 * edited at all is a separate question to QuoteItemCanEdit, which QuoteItemNewText does not
 * repeat.
 */
#include "quoteitemcells.h"

#include "commercemoney.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"

#include <cmath>

namespace kl {

namespace {

// A single blank is not an empty text: a caller testing isEmpty() sees a difference between the
// two.
const QString kBlank = QStringLiteral(" ");

// Only this type carries quantity, price and discount of its own; titles, texts, separators, page
// breaks and subtotals are handled apart throughout.
bool isNormal(const TQuoteItemValues &item)
{
    return item.itemtype == kliiElementInvoiceitem;
}

// The billing period is an ordinary item by type and is recognised only by its catalogue key, so
// replacing that key turns it into a normal item.
bool isBillingPeriod(const TQuoteItemValues &item)
{
    return KLSameKey(item.catalogitem_nr, QString::fromUtf16(KLQuoteBillingPeriodCatalogItem));
}

bool isPercentUnit(const TQuoteItemValues &item)
{
    return KLSameKey(item.itemunit_nr, QString::fromUtf16(KLQuoteItemUnitPercent));
}

QString amount(const TKLQuoteItemModel &model, Currency value)
{
    if (!model.Env().pricesVisible)
        return kBlank;
    // Rounded as money first and converted to double only afterwards. A value such as 1.005 has no
    // exact double and lies slightly below, so rounding during formatting could drop a cent.
    return FormatFixed(MoneyToValue(RoundCurrency(2, value)), 2);
}

QString orBlank(const QString &text)
{
    return text.isEmpty() ? kBlank : text;
}

// Null for summary rows and for an index outside the list. A comment row carries the index of its
// item, so it resolves to that item. The pointer refers into the model's list and must not be kept
// across changes to it.
const TQuoteItemValues *itemOf(const TKLQuoteItemModel &model, const TKLQuoteRowRef &row)
{
    if (row.kind == TKLQuoteRowKind::Summary || row.index < 0 || row.index >= model.Items().size())
        return nullptr;
    return &model.Items()[row.index];
}

// A negative discount is a surcharge and is shown without its sign: -5 gives "Zuschlag% (5%):", 5
// gives "Rabatt% (5%):".
QString summaryCaption(const TKLQuoteItemModel &model, TKLQuoteSummaryRow row)
{
    const double d = model.DiscountPercentage();
    switch (row) {
    case TKLQuoteSummaryRow::Footer:
        return QStringLiteral("Summe:");
    case TKLQuoteSummaryRow::Discount:
        // arg() binds to the second literal only, so the percent sign in the first one is never
        // taken for a placeholder.
        return (d < 0 ? QStringLiteral("Zuschlag%") : QStringLiteral("Rabatt%"))
               + QStringLiteral(" (%1%):").arg(FloatToStr(std::fabs(d)));
    case TKLQuoteSummaryRow::DiscountSum:
        return d < 0 ? QStringLiteral("Summe mit Zuschlag") : QStringLiteral("Rabattierte Summe");
    case TKLQuoteSummaryRow::VAT:
        // One rate can be named only when the VAT is rounded on the total; otherwise the rows can
        // have rates of their own.
        return model.Env().roundMode == klivrmRoundTotal
                   ? QStringLiteral("MwSt. (%1%):").arg(FloatToStr(model.Env().defaultVAT))
                   : QStringLiteral("MwSt.");
    case TKLQuoteSummaryRow::FooterTotal:
        return QStringLiteral("Gesamt:");
    }
    return QString();
}

// Trailing line breaks and blanks removed, then trimmed.
QString cleaned(const QString &text)
{
    QString s = text;
    while (!s.isEmpty() && (s.back() == u'\r' || s.back() == u'\n' || s.back() == u' '))
        s.chop(1);
    return s.trimmed();
}

} // namespace

QString QuoteItemsCurrencySymbol(const TKLQuoteItemModel &model)
{
    // A model without a currency (0) takes the symbol of locale 1031.
    return LocaleCurrencySymbol(model.currency_lcid == 0 ? 1031 : model.currency_lcid);
}

// The kinds of row are told apart in a fixed order: summary rows first because no item stands
// behind them, then comment lines, then items without prices, and normal items last.
QString QuoteItemCellText(const TKLQuoteItemModel &model, const TKLQuoteRowRef &row, int column,
                          int firstVisibleColumn)
{
    if (row.kind == TKLQuoteRowKind::Summary) {
        // The caption sits in the price column, beside the amount in the total column, and remains
        // when prices are hidden.
        if (column == qicPrice)
            return summaryCaption(model, row.summary);
        if (column != qicTotal || !model.Env().pricesVisible)
            return QString();
        const QString value = amount(model, model.SummaryTotal(row.summary));
        if (row.summary == TKLQuoteSummaryRow::Discount)
            return QStringLiteral("-") + value;
        if (row.summary == TKLQuoteSummaryRow::VAT)
            return QStringLiteral("+") + value;
        return value;
    }
    const TQuoteItemValues *item = itemOf(model, row);
    if (!item)
        return QString();
    if (row.kind == TKLQuoteRowKind::Comment) {
        if (column == qicPos)
            return kBlank;
        return column == qicItemtext ? item->comment : QString();
    }
    if (!isNormal(*item)) {
        // A subtotal shows its text in the price column, next to its amounts. The other types
        // without prices put theirs in whichever column is visible first, so hiding a column does
        // not hide a heading.
        if (item->itemtype == kliiElementSubTotal) {
            switch (column) {
            case qicPrice: return orBlank(item->itemtext);
            case qicVAT: return amount(model, item->vat);
            case qicTotal: return amount(model, item->total);
            default: return QString();
            }
        }
        return column == firstVisibleColumn ? item->itemtext : QString();
    }
    switch (column) {
    case qicPos:
        // A position number typed by the user wins over the counted one; clearing it brings the
        // counted one back.
        return item->itemposnumber.isEmpty() ? QString::number(item->orderpos_display) : item->itemposnumber;
    case qicCatalogNumber:
        // Numbers below 1 count as "no catalogue number".
        return item->catalogitemnumber >= 1 ? QString::number(item->catalogitemnumber) : kBlank;
    case qicItemtext: return orBlank(item->itemtext);
    case qicCategory: return orBlank(item->itemcategoryname);
    case qicUnit: return orBlank(item->itemunitname);
    case qicQuantity:
        // Quantities show two to four decimals. The percent sign is quoted in the pattern so that
        // it is printed as it stands.
        return FormatFloat(isPercentUnit(*item) ? QStringLiteral("0.00##'%'") : QStringLiteral("0.00##"),
                           item->quantity);
    case qicPrice: return amount(model, item->price);
    case qicDiscountPrice: return amount(model, item->discountprice);
    case qicDiscountPercent: return FormatFixed(item->discountpercentage, 2);
    case qicVATPercent: return model.ShowVAT() ? FormatFixed(item->vatpercentage, 2) : QStringLiteral("-");
    case qicVAT: return amount(model, item->vat);
    case qicTotal: return amount(model, item->total);
    default: return QString();
    }
}

QString QuoteItemStaticText(const TKLQuoteItemModel &model, const TKLQuoteRowRef &row, int column)
{
    // Hidden prices hide the symbol too, else it would stand beside a blank amount.
    const QString symbol = model.Env().pricesVisible ? QuoteItemsCurrencySymbol(model) : QString();
    if (row.kind == TKLQuoteRowKind::Summary)
        return column == qicTotal ? symbol : QString();
    const TQuoteItemValues *item = itemOf(model, row);
    if (!item || row.kind == TKLQuoteRowKind::Comment)
        return QString();
    if (!isNormal(*item) && item->itemtype != kliiElementSubTotal)
        return QString();
    switch (column) {
    case qicPrice:
        // The price cell of a subtotal holds its text, not an amount, so it gets no symbol;
        // neither does the billing period.
        return isNormal(*item) && !isBillingPeriod(*item) ? symbol : QString();
    case qicDiscountPrice:
    case qicVAT:
    case qicTotal:
        return symbol;
    case qicDiscountPercent:
        return QStringLiteral("%");
    case qicVATPercent:
        return model.ShowVAT() ? QStringLiteral("%") : QString();
    default:
        return QString();
    }
}

QString QuoteItemHint(const TKLQuoteItemModel &model, const TKLQuoteRowRef &row, int column)
{
    const TQuoteItemValues *item = itemOf(model, row);
    if (!item)
        return QString();
    QString hint;
    // On the item text the hint repeats the full text, which the cell may cut off, and adds the
    // comment under a heading. Everywhere else, comment lines included, it is the comment alone.
    if (row.kind == TKLQuoteRowKind::Item && column == qicItemtext) {
        hint = item->itemtext;
        const QString comment = item->comment.trimmed();
        if (!comment.isEmpty())
            hint += QStringLiteral("\r\n\r\nKommentar\r\n") + comment;
    } else {
        hint = item->comment.trimmed();
    }
    // The cut text is 997 + 3 = 1000 characters long, so it never exceeds the limit that triggers
    // the cut; a hint of exactly 1000 stays whole.
    if (hint.size() > 1000)
        hint = hint.left(997) + QStringLiteral("...");
    return hint;
}

// Everything not ruled out by one of the tests is editable. Deleted items, a read-only list and a
// user without the edit right are refused before the column matters.
bool QuoteItemCanEdit(const TKLQuoteItemModel &model, const TKLQuoteRowRef &row, int column, bool readOnly)
{
    const TQuoteItemValues *item = itemOf(model, row);
    if (!item || item->deleted || readOnly || !model.Env().mayEdit)
        return false;
    if (row.kind == TKLQuoteRowKind::Comment)
        return column == qicItemtext;
    if (isNormal(*item)) {
        // VAT and total are calculated from the other values.
        if (column == qicVAT || column == qicTotal)
            return false;
    } else if (item->itemtype != kliiElementTitle && item->itemtype != kliiElementText
               && item->itemtype != kliiElementSubTotal) {
        // Separators and page breaks have no text to edit.
        return false;
    }
    // A rate per row counts only when VAT is shown and rounded per item.
    if (column == qicVATPercent && !(model.ShowVAT() && model.Env().roundMode == klivrmRoundItems))
        return false;
    // A new catalogue number would load another catalogue item and replace the key by which the
    // billing period is recognised.
    if (isBillingPeriod(*item) && (column == qicCatalogNumber || column == qicUnit))
        return false;
    // Nobody may overwrite an amount that is not shown to them; quantity and discount rate stay
    // editable.
    if (!model.Env().pricesVisible
        && (column == qicPrice || column == qicDiscountPrice || column == qicVAT || column == qicTotal))
        return false;
    return true;
}

// The editor gets the stored value, not the rounded cell text: a price of 1.2345 shows as 1.23,
// but opening and confirming the editor does not shorten it. No value means that the cell has no
// number to edit.
std::optional<double> QuoteItemNumberEditorValue(const TKLQuoteItemModel &model, const TKLQuoteRowRef &row,
                                                 int column)
{
    const TQuoteItemValues *item = itemOf(model, row);
    if (!item || row.kind != TKLQuoteRowKind::Item || !isNormal(*item))
        return std::nullopt;
    switch (column) {
    case qicQuantity: return item->quantity;
    case qicPrice: return MoneyToValue(item->price);
    case qicDiscountPrice: return MoneyToValue(item->discountprice);
    case qicDiscountPercent: return item->discountpercentage;
    case qicVATPercent: return item->vatpercentage;
    default: return std::nullopt;
    }
}

std::optional<double> ParseQuoteItemNumber(const QString &text)
{
    return ParseItemNumber(text);
}

QString QuoteItemInvalidNumberMessage(const QString &text)
{
    return ItemInvalidNumberMessage(text);
}

// Stores a typed text in the item. `accepted` tells that the edit was taken, `reopenEditor` that
// the text was no valid number, and `rowsChanged` that comment lines may have appeared or
// vanished, so the row list must be rebuilt. A summary row or an index outside the list gives the
// untouched default result.
TKLQuoteCellEdit QuoteItemNewText(TKLQuoteItemModel &model, TKLADConnection &adc, const TKLQuoteRowRef &row,
                                  int column, const QString &typed)
{
    TKLQuoteCellEdit result;
    if (row.kind == TKLQuoteRowKind::Summary || row.index < 0 || row.index >= model.Items().size())
        return result;
    const QString text = cleaned(typed);
    // Cleared first, so that a message from an earlier edit does not outlive this one.
    model.InputMessage.clear();
    TQuoteItemValues &item = model.Items()[row.index];
    bool invalid = false;
    if (row.kind == TKLQuoteRowKind::Comment) {
        if (column == qicItemtext) {
            item.comment = text;
            // An emptied comment takes its own line out of the list.
            result.rowsChanged = text.isEmpty();
        }
    } else if (!isNormal(item)) {
        // Rows without prices have a single text, so the column does not matter here.
        item.itemtext = text;
    } else {
        switch (column) {
        case qicPos:
            item.itemposnumber = text;
            break;
        case qicCatalogNumber: {
            const std::optional<double> number = ParseQuoteItemNumber(text);
            if (!number) {
                invalid = true;
                break;
            }
            // Only a whole number within the range of int is converted, since casting a larger
            // double to int is undefined. A value like 12.5 leaves the stored number as it was.
            if (*number == std::floor(*number) && std::fabs(*number) < 2147483647.0)
                item.catalogitemnumber = int(*number);
            auto q = KLDBOpenSQLParams(QStringLiteral("select catalogitem_nr from catalogitems "
                                                      "where (itemnumber = :ci_number) and storniert is null"),
                                       {{QStringLiteral("ci_number"), item.catalogitemnumber}}, true, &adc);
            // A number without a catalogue item is no error: it stays in the item, and the other
            // values are kept.
            if (q && !q->Eof()) {
                const QString key = q->Fields(0).AsString();
                // The key is copied out and the query released before ApplyCatalogItem opens its
                // own on the same connection.
                q.reset();
                item.catalogitem_nr = key;
                // Has to be read before ApplyCatalogItem, which overwrites the comment. A comment
                // line can vanish or appear through this, so either one counts as a change of
                // rows.
                const bool hadComment = !item.comment.isEmpty();
                ApplyCatalogItem(model, adc, row.index, key);
                result.rowsChanged = hadComment || !model.Items()[row.index].comment.isEmpty();
            }
            break;
        }
        case qicItemtext:
            item.itemtext = text;
            break;
        case qicCategory: {
            auto q = KLDBOpenSQLParams(QStringLiteral("select itemcategory_nr, itemcategoryname, color "
                                                      "from itemcategory where (itemcategoryname = :ic_name) "
                                                      "and storniert is null"),
                                       {{QStringLiteral("ic_name"), text}}, true, &adc);
            if (q && !q->Eof()) {
                item.itemcategory_nr = q->Fields(0).AsString();
                item.itemcategoryname = q->Fields(1).AsString();
                item.itemcategorycolor = quint32(q->Fields(2).AsInteger());
            } else {
                // Key, name and colour are cleared together, so an unknown name never stays in the
                // item without a key behind it.
                item.itemcategory_nr.clear();
                item.itemcategoryname.clear();
                item.itemcategorycolor = 0;
            }
            break;
        }
        case qicUnit: {
            // Full name and shortcut both match; after a hit the cell shows the unit's full name
            // even if the shortcut was typed.
            auto q = KLDBOpenSQLParams(QStringLiteral("select itemunit_nr, itemunitname from itemunits "
                                                      "where (itemunitname = :iu_name or shortcut = :iu_short) "
                                                      "and storniert is null"),
                                       {{QStringLiteral("iu_name"), text}, {QStringLiteral("iu_short"), text}},
                                       true, &adc);
            if (q && !q->Eof()) {
                item.itemunit_nr = q->Fields(0).AsString();
                item.itemunitname = q->Fields(1).AsString();
            } else {
                item.itemunit_nr.clear();
                item.itemunitname.clear();
            }
            break;
        }
        case qicQuantity:
        case qicPrice:
        case qicDiscountPrice:
        case qicDiscountPercent:
        case qicVATPercent: {
            const std::optional<double> number = ParseQuoteItemNumber(text);
            // A text that is no number leaves the item's value untouched.
            if (!number) {
                invalid = true;
                break;
            }
            TQuoteItemValues &target = model.Items()[row.index];
            if (column == qicQuantity)
                target.quantity = *number;
            else if (column == qicPrice)
                target.price = MoneyFromValue(*number);
            else if (column == qicDiscountPrice)
                target.discountprice = MoneyFromValue(*number);
            else if (column == qicDiscountPercent)
                target.discountpercentage = *number;
            else
                target.vatpercentage = *number;
            break;
        }
        default:
            break;
        }
    }
    if (invalid) {
        // A refused text does not mark the model as modified.
        model.InputMessage = QuoteItemInvalidNumberMessage(text);
        result.reopenEditor = true;
    } else {
        model.SetModified(true);
        result.accepted = true;
    }
    try {
        model.RecalcGroupSum(false);
    } catch (const std::exception &) {
        // an amount left the money range: the edit is refused and undone below
        if (result.accepted && column >= qicQuantity && column <= qicVATPercent) {
            model.InputMessage = QuoteItemInvalidNumberMessage(text);
            result.accepted = false;
            result.reopenEditor = true;
        }
    }
    return result;
}

// Fills an item from the catalogue and returns whether the entry was found. Without a hit the item
// keeps its values, yet the model is marked as modified and recalculated all the same.
bool ApplyCatalogItem(TKLQuoteItemModel &model, TKLADConnection &adc, int index, const QString &catalogitem_nr)
{
    if (index < 0 || index >= model.Items().size())
        return false;
    bool found = false;
    if (KLIsGuidKeyText(catalogitem_nr)) {
        // The unit and category are joined without an outer join, so a catalogue item that lacks
        // either one counts as not found.
        auto q = KLDBOpenSQLParams(
            QStringLiteral("SELECT ci.itemname, ci.price_accountable, ci.quantity, ci.itemnumber, ci.catalogitem_nr, "
                           "ci.comment, ci.itemunit_nr, iu.shortcut as itemunitname, ic.itemcategoryname, "
                           "ic.color as itemcategorycolor, ic.itemcategory_nr "
                           "FROM catalogitems ci, itemunits iu, itemcategory ic WHERE ci.storniert is null "
                           "and iu.itemunit_nr = ci.itemunit_nr and ic.itemcategory_nr = ci.itemcategory_nr "
                           "and ci.catalogitem_nr = :ci_key"),
            {{QStringLiteral("ci_key"), catalogitem_nr}}, true, &adc);
        if (q && !q->Eof()) {
            TQuoteItemValues &v = model.Items()[index];
            // The fields are read by position; a column inserted into the select list shifts every
            // index after it.
            v.itemtext = q->Fields(0).AsString();
            v.price = q->Fields(1).AsCurrency();
            v.quantity = q->Fields(2).AsFloat();
            v.catalogitemnumber = q->Fields(3).AsInteger();
            v.catalogitem_nr = q->Fields(4).AsString();
            v.comment = q->Fields(5).AsString();
            v.itemunit_nr = q->Fields(6).AsString();
            v.itemunitname = q->Fields(7).AsString();
            v.itemcategoryname = q->Fields(8).AsString();
            v.itemcategorycolor = quint32(q->Fields(9).AsInteger());
            v.itemcategory_nr = q->Fields(10).AsString();
            found = true;
        }
    }
    model.SetModified(true);
    model.RecalcGroupSum(true);
    return found;
}

// Collects facts about the look and draws nothing. Summary and comment rows return early, so the
// marks further down concern items only.
TKLQuoteCellLookFacts QuoteItemCellLook(const TKLQuoteItemModel &model, const TKLQuoteRowRef &row, int column)
{
    TKLQuoteCellLookFacts look;
    if (row.kind == TKLQuoteRowKind::Summary) {
        if (row.summary == TKLQuoteSummaryRow::Footer) {
            look.mark = TKLQuoteCellMark::FooterLines;
            look.underline = column == qicTotal;
        } else if (row.summary == TKLQuoteSummaryRow::FooterTotal) {
            look.bold = true;
            look.underline = column == qicTotal;
        }
        // Negative totals are maroon, on summary rows as on items.
        look.maroon = column == qicTotal && model.SummaryTotal(row.summary) < 0;
        return look;
    }
    const TQuoteItemValues *item = itemOf(model, row);
    if (!item)
        return look;
    if (row.kind == TKLQuoteRowKind::Comment) {
        look.grey = true;
        look.italic = true;
        return look;
    }
    switch (item->itemtype) {
    case kliiElementSeperator: look.mark = TKLQuoteCellMark::SeparatorLine; break;
    case kliiElementPageBreak: look.mark = TKLQuoteCellMark::PageBreakLine; break;
    case kliiElementTitle:
        look.mark = TKLQuoteCellMark::HeadingFill;
        look.bold = true;
        look.extraPoints = 1;
        break;
    case kliiElementSubTotal:
        look.mark = TKLQuoteCellMark::SubtotalBand;
        look.underline = column == qicPrice || column == qicVAT || column == qicTotal;
        break;
    case kliiElementInvoiceitem:
        // Grey marks what the user does not enter: calculated amounts, the rate per row when VAT
        // is rounded on the total, and a position number that is only counted.
        look.grey = column == qicVAT || column == qicTotal
                    || (column == qicVATPercent && model.Env().roundMode == klivrmRoundTotal)
                    || (column == qicPos && item->itemposnumber.isEmpty());
        break;
    default:
        break;
    }
    // Comes after the switch so that a deleted item is grey in every column, whatever its type set
    // before.
    if (item->deleted) {
        look.strikeOut = true;
        look.grey = true;
    }
    look.maroon = column == qicTotal && item->total < 0;
    // Colour 0 means no colour, and the "none" category gets no box even if it has one.
    if (column == qicCategory && item->itemcategorycolor > 0
        && !KLSameKey(item->itemcategory_nr, QString::fromUtf16(KLQuoteItemNoneKey)))
        look.categoryBox = item->itemcategorycolor;
    look.commentMark = column == qicItemtext && !item->comment.isEmpty();
    return look;
}

} // namespace kl
