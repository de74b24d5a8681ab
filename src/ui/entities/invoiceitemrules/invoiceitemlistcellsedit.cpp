/*
 * Decides whether a cell of the invoice item list can be edited, which editor and starting value
 * it gets, and what a typed text does to the line. KLInvoiceItemCanEdit and KLInvoiceItemEditorFor
 * only read the model; KLInvoiceItemNewText checks the text, writes the line's record, marks the
 * model as modified and then recalculates the sums. A known catalog number leads on to
 * ApplyCatalogItemToSelected, which copies the catalog item into the line. Lines that bill a
 * period of time are recognised by a fixed catalog key and have their own rules for quantity and
 * unit price, which the editor and the writing step must share.
 */
#include "invoiceitemlistcellsedit.h"

#include "commercemoney.h"
#include "guidkeys.h"
#include "invoiceitemadd.h"
#include "invoiceitemtotals.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klentity.h"
#include "quoteitems.h"

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace kl {

namespace {

// The catalog key alone marks a period line, so overwriting it, as editEndBillingPeriod does,
// turns the line into an ordinary one.
bool editIsBillingPeriod(const TInvoiceItemRec &r)
{
    return KLSameKey(r.catalogitem_nr, QString::fromUtf16(KLInvoiceItemBillingPeriodItem));
}

bool editIsHoursUnit(const TInvoiceItemRec &r)
{
    return KLSameKey(r.itemunit_nr, QString::fromUtf16(KLInvoiceItemUnitHours));
}

// For these types the column does not matter: the editor is the dialog, and a new text goes into
// the line's name.
bool editIsElementWithText(TKLInvoiceItemType t)
{
    return t == kliiElementTitle || t == kliiElementText || t == kliiElementSubTotal;
}

// Removes line ends from the end only: "a\r\n\r\n" becomes "a", while breaks inside the text and
// trailing spaces stay.
QString editWithoutTrailingBreaks(const QString &text)
{
    QString s = text;
    while (!s.isEmpty() && (s.back() == u'\r' || s.back() == u'\n'))
        s.chop(1);
    return s;
}

// The line stops billing a period: an ordinary line of the quantity.
void editEndBillingPeriod(TInvoiceItemRec &r, double quantity)
{
    // The three fields belong together. With the period key left in place, KLInvoiceItemEditorFor
    // would show the zeroed minutes instead of the new quantity.
    r.catalogitem_nr = KLNoneKeyText();
    r.quantity = float(quantity);
    r.daterange_minutesneeded = 0;
}

} // namespace

QString KLInvoiceItemInvalidDateMessage(const QString &text)
{
    return u"\"%1\" ist kein gültiges Datum."_s.arg(text);
}

// Narrows down from the whole line to the single column: a missing or deleted line, a read-only
// list or a missing edit right refuses every column before the kind of line is looked at.
bool KLInvoiceItemCanEdit(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column,
                          bool readOnly)
{
    const TKLInvoiceItemLine *line = model.At(pos);
    if (!line || line->rec.nodedeleted || readOnly || !model.Env().mayEdit)
        return false;
    const TInvoiceItemRec &r = line->rec;
    if (r.Nodetype == ntiiInvoiceItemComment)
        return column == kliiItemtext;
    if (r.Nodetype != ntiiInvoiceItem)
        return false;
    // Ordinary items lose the VAT amount and the total, titles, free texts and subtotals pass on
    // to the column checks below, and the remaining item types, partial payments among them, are
    // refused entirely.
    if (r.itemtype == kliiElementInvoiceitem) {
        if (column == kliiVAT || column == kliiTotal)
            return false;
    } else if (!editIsElementWithText(r.itemtype)) {
        return false;
    }
    if (column == kliiVATPercent && !(model.ShowVAT() && model.Env().roundMode == klivrmRoundItems))
        return false;
    // A catalog number typed here could replace the key that makes the line a period, so number
    // and unit stay locked.
    if (editIsBillingPeriod(r)
        && (column == kliiCatalogItemNumber || column == kliiItemUnit || column == kliiVAT || column == kliiTotal))
        return false;
    return true;
}

// Does not consult KLInvoiceItemCanEdit, so a locked cell gets an editor kind too; callers have to
// ask for permission separately. A position without a line gives kind None.
TKLInvoiceItemEditor KLInvoiceItemEditorFor(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos,
                                            int column)
{
    TKLInvoiceItemEditor e;
    const TKLInvoiceItemLine *line = model.At(pos);
    if (!line)
        return e;
    const TInvoiceItemRec &r = line->rec;
    if (r.Nodetype == ntiiInvoiceItem && editIsElementWithText(r.itemtype)) {
        e.kind = TKLInvoiceItemEditorKind::ElementDialog;
        return e;
    }
    const auto number = [&](double value, int decimals) {
        e.kind = TKLInvoiceItemEditorKind::Number;
        e.value = value;
        e.decimals = decimals;
    };
    const int digits = model.Env().timesDecimalDigits;
    switch (column) {
    case kliiItemDate: e.kind = TKLInvoiceItemEditorKind::Date; break;
    case kliiCatalogItemNumber: e.kind = TKLInvoiceItemEditorKind::CatalogButton; break;
    case kliiItemtext:
        e.kind = r.Nodetype == ntiiInvoiceItemComment ? TKLInvoiceItemEditorKind::Text
                                                      : TKLInvoiceItemEditorKind::CatalogButton;
        break;
    case kliiItemCategory:
        e.kind = TKLInvoiceItemEditorKind::CategoryCombo;
        // The statement is only handed over, not run here. The key stored in the line selects the
        // current entry, and cancelled categories are not offered.
        e.sql = u"select itemcategory_nr,itemcategoryname from itemcategory where storniert is null "
                u"order by itemcategoryname"_s;
        e.keyField = u"itemcategory_nr"_s;
        e.textField = u"itemcategoryname"_s;
        e.key = r.itemcategory_nr;
        break;
    case kliiItemUnit:
        e.kind = TKLInvoiceItemEditorKind::UnitCombo;
        e.sql = u"select itemunit_nr,itemunitname from itemunits where storniert is null order by itemunitname"_s;
        e.keyField = u"itemunit_nr"_s;
        e.textField = u"itemunitname"_s;
        e.key = r.itemunit_nr;
        break;
    case kliiQuantity:
        // A period keeps its quantity as minutes in daterange_minutesneeded, not in the quantity
        // field. It is edited as a duration, or as decimal hours when the program shows times that
        // way.
        if (editIsBillingPeriod(r) && !model.Env().timesDecimal) {
            e.kind = TKLInvoiceItemEditorKind::Duration;
            e.minutes = r.daterange_minutesneeded;
        } else if (editIsBillingPeriod(r)) {
            number(KLInvoiceItemBillingHours(r.daterange_minutesneeded, digits), digits);
        } else {
            number(r.quantity, editIsHoursUnit(r) ? digits : 2);
        }
        break;
    case kliiPricesingle:
        // The hourly price of a period goes first; at zero or below, the plain unit price is the
        // starting value, as on ordinary lines.
        number(MoneyToValue(editIsBillingPeriod(r) && r.daterange_priceperhour.value > 0 ? r.daterange_priceperhour.value
                                                                                      : r.pricesingle.value),
               2);
        break;
    case kliiDiscountPrice: number(MoneyToValue(r.discountprice.value), 2); break;
    case kliiDiscount: number(r.discountpercentage, 2); break;
    case kliiDownpaymentPrice: number(MoneyToValue(r.downpaymentprice.value), 2); break;
    case kliiDownpaymentPercentage: number(r.downpaymentpercentage, 2); break;
    case kliiVATPercent: number(r.vatpercentage, 2); break;
    default: e.kind = TKLInvoiceItemEditorKind::Text; break;
    }
    return e;
}

// "1:30" gives 90, "2" gives 120 and "1:5" gives 65, since the minutes need no leading zero.
// "1:75", ":30", "1:" and an empty text give -1.
int KLInvoiceItemParseDuration(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype colon = t.indexOf(u':');
    bool okHours = false;
    bool okMinutes = true;
    const int hours = (colon < 0 ? t : t.left(colon)).toInt(&okHours);
    const int minutes = colon < 0 ? 0 : t.mid(colon + 1).toInt(&okMinutes);
    // The limit on the hours also keeps the result well inside an int: 100000:59 is 6000059
    // minutes.
    if (!okHours || !okMinutes || hours < 0 || minutes < 0 || minutes > 59 || hours > 100000)
        return -1;
    return hours * 60 + minutes;
}

// Each case checks its text before writing, and a refusal is signalled by a non-empty local
// message, so a refused text returns before the model is marked as modified or recalculated. Other
// kinds of line than comments and items return an empty result.
TKLInvoiceItemCellEdit KLInvoiceItemNewText(TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column,
                                            const QString &typed, TKLADConnection *adc)
{
    TKLInvoiceItemCellEdit result;
    TKLInvoiceItemLine *line = model.At(pos);
    if (!line)
        return result;
    const QString text = editWithoutTrailingBreaks(typed);
    model.InputMessage.clear();
    TInvoiceItemRec &r = line->rec;
    QString message;
    // Parsed once for all columns; a text that is no number matters only in the cases that call
    // numberOrMessage or notNegative.
    const std::optional<double> number = ParseItemNumber(text.trimmed());
    const auto numberOrMessage = [&]() -> bool {
        if (!number)
            message = ItemInvalidNumberMessage(text);
        return number.has_value();
    };
    // True only for a number of zero or more; otherwise the message is already set and the case
    // has nothing left to do.
    const auto notNegative = [&]() -> bool {
        if (!numberOrMessage())
            return false;
        if (*number < 0)
            message = QString::fromUtf16(KLInvoiceItemNegativeMessage);
        return *number >= 0;
    };
    if (r.Nodetype == ntiiInvoiceItemComment) {
        if (column == kliiItemtext) {
            // The comment is set through its root line, not in the record at hand. An empty text
            // is reported as a change of rows.
            SetItemComment(model, pos.root, text);
            result.rowsChanged = text.isEmpty();
        }
    } else if (r.Nodetype != ntiiInvoiceItem) {
        return result;
    } else if (r.itemtype != kliiElementInvoiceitem && r.itemtype != kliiElementPartialPayment) {
        r.invoiceitemname = text;
    } else {
        // Read before the switch on purpose: editEndBillingPeriod overwrites the key, and the unit
        // price case still needs to know afterwards that the line was a period.
        const bool period = editIsBillingPeriod(r);
        const bool decimal = model.Env().timesDecimal;
        switch (column) {
        case kliiOrderpos: r.itemposnumber = text; break;
        case kliiItemDate: {
            TDateTime date;
            if (TryStrToDate(text.trimmed(), date))
                r.itemdate = date;
            else
                message = KLInvoiceItemInvalidDateMessage(text);
            break;
        }
        case kliiCatalogItemNumber: {
            if (!numberOrMessage())
                break;
            // Fractions and values that do not fit an int are refused before the conversion, which
            // would be undefined for them: 12.5 and 3000000000 both end here.
            if (*number != std::floor(*number) || std::fabs(*number) >= 2147483647.0) {
                message = ItemInvalidNumberMessage(text);
                break;
            }
            // The number stays in the line even when no live catalog item has it; only a hit fills
            // the other fields.
            r.catalogitemnumber = int(*number);
            auto q = KLDBOpenSQLParams(u"select catalogitem_nr from catalogitems where (itemnumber = :ci_number) "
                                       u"and storniert is null"_s,
                                       {{u"ci_number"_s, r.catalogitemnumber}}, true, adc);
            if (q && !q->Eof()) {
                // The key is copied out and the query released before ApplyCatalogItemToSelected
                // opens its own on the same connection.
                const QString key = q->Fields(0).AsString();
                q.reset();
                const bool hadComment = !line->children.empty();
                ApplyCatalogItemToSelected(model, pos.root, key, adc);
                // The line is fetched from the model again, because the copying may have added or
                // removed its comment child. Either a comment before or one after counts as
                // changed rows.
                result.rowsChanged = hadComment || !model.Lines()[size_t(pos.root)].children.empty();
            }
            break;
        }
        case kliiItemtext: r.invoiceitemname = text; break;
        case kliiItemCategory: {
            auto q = KLDBOpenSQLParams(u"select itemcategory_nr, itemcategoryname, color from itemcategory "
                                       u"where (itemcategoryname = :ic_name) and storniert is null"_s,
                                       {{u"ic_name"_s, text.trimmed()}}, true, adc);
            // Key, name and colour are replaced together from the first row. A name that is not
            // found leaves all three alone, sets no message and still counts as accepted.
            if (q && !q->Eof()) {
                r.itemcategory_nr = q->Fields(0).AsString();
                r.itemcategoryname = q->Fields(1).AsString();
                r.itemcategorycolor = TKLNodeColor(q->Fields(2).AsInteger());
            }
            break;
        }
        case kliiItemUnit: {
            // The typed text may be the full name or the short form, but the line then stores the
            // full name; an unknown unit is handled like an unknown category.
            auto q = KLDBOpenSQLParams(u"select itemunit_nr, itemunitname from itemunits "
                                       u"where (itemunitname = :iu_name or shortcut = :iu_short) "
                                       u"and storniert is null"_s,
                                       {{u"iu_name"_s, text.trimmed()}, {u"iu_short"_s, text.trimmed()}}, true, adc);
            if (q && !q->Eof()) {
                r.itemunit_nr = q->Fields(0).AsString();
                r.itemunitname = q->Fields(1).AsString();
            }
            break;
        }
        case kliiQuantity:
            if (period && !decimal) {
                // An empty text keeps the minutes instead of being refused as an invalid duration.
                if (!text.trimmed().isEmpty()) {
                    const int minutes = KLInvoiceItemParseDuration(text);
                    if (minutes < 0)
                        message = ItemInvalidNumberMessage(text);
                    else
                        r.daterange_minutesneeded = minutes;
                }
            } else if (numberOrMessage()) {
                // A decimal quantity typed into a period line cuts its tie to the recorded time:
                // the typed number becomes an ordinary quantity.
                if (period)
                    editEndBillingPeriod(r, *number);
                else
                    r.quantity = float(*number);
            }
            break;
        case kliiPricesingle:
            if (!numberOrMessage())
                break;
            // The hours are worked out from the minutes before the call sets them to zero, so the
            // line keeps its quantity while it stops being a period.
            if (period && decimal)
                editEndBillingPeriod(r, KLInvoiceItemBillingHours(r.daterange_minutesneeded,
                                                              model.Env().timesDecimalDigits));
            if (period)
                r.daterange_priceperhour.value = MoneyFromValue(*number);
            r.pricesingle.value = MoneyFromValue(*number);
            break;
        case kliiDiscountPrice:
            if (notNegative()) {
                // Discount amount and percentage exclude each other: entering one resets the other
                // to zero, so that only one of them is in effect.
                r.discountpercentage = 0;
                r.discountprice.value = MoneyFromValue(*number);
            }
            break;
        case kliiDiscount:
            if (notNegative()) {
                r.discountprice.value = 0;
                r.discountpercentage = float(*number);
            }
            break;
        case kliiDownpaymentPrice:
            if (notNegative()) {
                r.downpaymentpercentage = 100;
                r.downpaymentprice.value = MoneyFromValue(*number);
            }
            break;
        case kliiDownpaymentPercentage:
            if (notNegative()) {
                // A negative price cannot be typed, as notNegative refuses it, so this value shows
                // that the percentage was entered and not an amount. Entering an amount does the
                // reverse and puts the percentage at 100.
                r.downpaymentprice.value = -CurrencyScale;
                r.downpaymentpercentage = float(*number);
            }
            break;
        case kliiVATPercent:
            if (notNegative())
                r.vatpercentage = float(*number);
            break;
        default: break;
        }
    }
    if (!message.isEmpty()) {
        model.InputMessage = message;
        result.reopenEditor = true;
        return result;
    }
    model.SetModified(true);
    result.accepted = true;
    // The line already holds the new value when the recalculation throws, and it is not rolled
    // back: the result then has accepted and reopenEditor both set.
    try {
        model.RecalcGroupSum(false);
    } catch (const std::exception &) {
        // an amount left the money range: the list keeps its last sums
        model.InputMessage = ItemInvalidNumberMessage(text);
        result.reopenEditor = true;
    }
    return result;
}

// Checks the index and the form of the key before any query, but not the kind of line; the caller
// must pass the index of an item line.
bool ApplyCatalogItemToSelected(TKLInvoiceItemListModel &model, int root, const QString &catalogitem_nr,
                                TKLADConnection *adc)
{
    if (root < 0 || root >= int(model.Lines().size()) || !KLIsGuidKeyText(catalogitem_nr))
        return false;
    // The fields are read by position below, so the order of the select list must match the
    // indices. Unit and category are inner joins: a catalog item lacking either one yields no row
    // and the function returns false.
    auto q = KLDBOpenSQLParams(
        u"SELECT ci.itemname, ci.price_accountable, ci.quantity, ci.itemnumber, ci.catalogitem_nr, ci.comment, "
        u"ci.itemunit_nr, iu.shortcut as itemunitname, ic.itemcategoryname, ic.color as itemcategorycolor, "
        u"ic.itemcategory_nr FROM catalogitems ci, itemunits iu, itemcategory ic WHERE ci.storniert is null "
        u"and iu.itemunit_nr = ci.itemunit_nr and ic.itemcategory_nr = ci.itemcategory_nr "
        u"and ci.catalogitem_nr = :ci_key"_s,
        {{u"ci_key"_s, catalogitem_nr}}, true, adc);
    if (!q || q->Eof())
        return false;
    TInvoiceItemRec &r = model.Lines()[size_t(root)].rec;
    r.invoiceitemname = q->Fields(0).AsString();
    r.pricesingle.value = q->Fields(1).AsCurrency();
    // Cuts off the fraction and does not round: 2.75 becomes 2.
    r.quantity = float(std::trunc(q->Fields(2).AsFloat()));
    // The price is a scaled integer, so multiplying it by the plain quantity keeps the scale and
    // only the product needs rounding.
    r.pricesum.value = Currency(std::llround(double(r.pricesingle.value) * r.quantity));
    r.catalogitemnumber = q->Fields(3).AsInteger();
    r.catalogitem_nr = q->Fields(4).AsString();
    const QString comment = q->Fields(5).AsString();
    r.itemunit_nr = q->Fields(6).AsString();
    r.itemunitname = q->Fields(7).AsString();
    r.itemcategoryname = q->Fields(8).AsString();
    r.itemcategorycolor = TKLNodeColor(q->Fields(9).AsInteger());
    r.itemcategory_nr = q->Fields(10).AsString();
    q.reset();
    model.SetModified(true);
    SetItemComment(model, root, comment);
    return true;
}

} // namespace kl
