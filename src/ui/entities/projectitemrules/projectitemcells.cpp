/*
 * Works out what each cell of the project items list shows: its text, the small static text beside
 * it, the hint, colours, background and image. Everything is derived from one record, a column
 * number and the cell context, and nothing is written back, so the functions can be called in any
 * order. KLProjectItemsCellText first blanks the money columns when prices are hidden and then
 * hands over to one helper per kind of row. Item rows hold unit prices in the price fields, while
 * group, footer and open-time rows hold sums in the same fields, so the row type must be known
 * before a price is read. Several tests compare ranges of columns or node types and rely on the
 * order of those enumerators.
 */
#include "projectitemcells.h"

#include "projectitemsums.h"

#include "currencies.h"
#include "guidkeys.h"
#include "pricetables.h"
#include "kl_sysutils.h"
#include "textformat.h"
#include "timetexts.h"

#include <cmath>

namespace kl {

namespace {

// A blank cell is a single space and differs from an empty QString, which some branches return as
// well. Callers can tell the two apart, so one should not be swapped for the other.
const QString kBlank = QStringLiteral(" ");

bool isGroup(TKLProjectItemNodeType t)
{
    // The range depends on the enumerators from ntpiMasterGroup to ntpiCategory being contiguous.
    // The currency group lies outside it and is added by hand.
    return (t >= ntpiMasterGroup && t <= ntpiCategory) || t == ntpiCurrency;
}

bool isOpenTime(TKLProjectItemNodeType t)
{
    return t == ntpiTimestampTotal || t == ntpiTimestampGrandTotal;
}

bool isMoney(int column)
{
    return column == vtcpiPricePayable || column == vtcpiPriceAccountable || column == vtcpiTotalPayable
           || column == vtcpiTotalAccountable || column == vtcpiTotal;
}

bool isTotal(int column)
{
    return column >= vtcpiTotalPayable && column <= vtcpiTotal;
}

// The money columns that stay blank without "Preise sichtbar".
bool hiddenWithoutPrices(TKLProjectItemNodeType t, int column)
{
    // Which columns are hidden follows from what the row prints there. An item row shows prices in
    // all five money columns; a group or footer has no unit price to hide, so its three totals are
    // enough.
    if (t == ntpiProjectItem)
        return isMoney(column);
    if (isOpenTime(t))
        return column == vtcpiPriceAccountable || isTotal(column);
    return isTotal(column);
}

QString money(const TProjectItemRec &rec, Currency amount)
{
    return FormatCurrencyLCID(rec.currency_lcid, 2, true, amount);
}

QString orBlank(const QString &text)
{
    return text.isEmpty() ? kBlank : text;
}

QString minutesOrBlank(int minutes)
{
    return minutes == 0 ? kBlank : KLMinutesToTimeString(minutes);
}

bool isBillingPeriodItem(const TProjectItemRec &rec)
{
    static const QString period = QString::fromUtf16(KLCatalogItemBillingPeriod);
    return KLSameKey(rec.catalogitem_nr, period);
}

QString quantityText(const TProjectItemRec &rec, const QString &pattern)
{
    // A percent unit ignores the caller's pattern and carries its sign in the text.
    // KLProjectItemsStaticText leaves out the unit name for the same rows, otherwise the unit
    // would appear twice.
    if (KLProjectItemIsPercentUnit(rec))
        return FormatFloat(QStringLiteral("0.00##"), rec.quantity) + QLatin1Char('%');
    return FormatFloat(pattern, rec.quantity);
}

const QString &userdef(const TProjectItemRec &rec, int column)
{
    const QString *fields[] = {&rec.userdef1, &rec.userdef2, &rec.userdef3, &rec.userdef4, &rec.userdef5};
    // The column must lie between vtcpiUserdefined1 and vtcpiUserdefined5, since the index is not
    // checked here; itemText does so before calling. The returned reference points to a field of
    // rec, not into the local array, and lives as long as the record.
    return *fields[column - vtcpiUserdefined1];
}

// Columns 12 to 14 of a group, footer or open-time row: its sums.
QString sumText(const TProjectItemRec &rec, int column)
{
    const Currency payable = rec.PricePayable.value;
    const Currency accountable = rec.PriceAccountable.value;
    // Amounts in different currencies cannot be added up, so a 0 is formatted instead of the mixed
    // sum. KLProjectItemsCellLook draws the same cells smaller and grey.
    if (!rec.IsSameCurrency)
        return FormatCurrencyLCID(rec.currency_lcid, 2, false, 0);
    switch (column) {
    // Only the purchase total goes blank at 0. The sales total and the difference are printed even
    // when they are 0.
    case vtcpiTotalPayable: return payable == 0 ? kBlank : money(rec, payable);
    case vtcpiTotalAccountable: return money(rec, accountable);
    default: return money(rec, accountable - payable);
    }
}

QString itemText(const TProjectItemRec &rec, int column)
{
    const bool period = KLProjectItemsIsBillingPeriodRow(rec);
    // Both totals are for the full quantity, whereas the price columns below print the price as
    // stored.
    const Currency payable = KLProjectItemTotal(rec, rec.PricePayable.value);
    const Currency accountable = KLProjectItemTotal(rec, rec.PriceAccountable.value);
    switch (column) {
    case vtcpiProjectItemname: return rec.projectitemname;
    case vtcpiCatalogItemNumber: return QString::number(rec.catalogitemnumber);
    case vtcpiProjectItemType: return QString::number(int(rec.projectitemstate));
    case vtcpiProjectname: return rec.projectname;
    case vtcpiItemCategory: return orBlank(rec.itemcategoryname);
    case vtcpiUsername: return orBlank(rec.username);
    case vtcpiLocation: return orBlank(rec.location);
    case vtcpiItemdate: return DateToStr(rec.itemdate);
    case vtcpiDateAccounted: return rec.date_accounted == 0 ? kBlank : DateToStr(rec.date_accounted);
    case vtcpiPricePayable: return period ? kBlank : money(rec, rec.PricePayable.value);
    case vtcpiPriceAccountable:
        if (!period)
            return money(rec, rec.PriceAccountable.value);
        // With an hourly rate of its own in the period the column stays blank. Otherwise the price
        // for the whole period is scaled to an hour: 50 for 30 minutes gives 50 * 60 / 30 = 100.
        // The divisor is at least 1, because period is true only from one minute on.
        if (rec.daterange_priceperhour_extern.value > 0)
            return kBlank;
        // the price of an hour of the period
        return money(rec, KLCurrencyTimes(rec.PriceAccountable.value, 60.0L / rec.daterange_minutesneeded));
    case vtcpiQuantity:
        return period ? KLMinutesToTimeString(rec.daterange_minutesneeded) : quantityText(rec, QStringLiteral("0.00##"));
    case vtcpiTotalPayable: return money(rec, payable);
    case vtcpiTotalAccountable: return rec.accountable ? money(rec, accountable) : kBlank;
    // An item that is not accountable earns nothing but still costs. With 50 sales and 30 purchase
    // total the column shows 20, and for a non-accountable item -30.
    case vtcpiTotal: return money(rec, (rec.accountable ? accountable : 0) - payable);
    case vtcpiVatPercentage: return FormatFloat(QStringLiteral("0.00"), rec.vatpercentage);
    case vtcpiComment: return orBlank(rec.nodecomment);
    default: break;
    }
    // The user-defined columns are matched as a range after the switch, which keeps the index in
    // userdef within its five fields. Columns known to neither give an empty text.
    if (column >= vtcpiUserdefined1 && column <= vtcpiUserdefined5)
        return orBlank(userdef(rec, column));
    return QString();
}

QString groupText(const TProjectItemRec &rec, int column, const TKLProjectItemsCellContext &context)
{
    if (column == vtcpiQuantity) {
        if (isBillingPeriodItem(rec))
            return minutesOrBlank(rec.daterange_minutesneeded);
        // Summed floating-point quantities may miss 0 by a trace, so anything below 0.0001 in size
        // counts as none.
        return std::fabs(rec.quantity) < 0.0001 ? kBlank : quantityText(rec, QStringLiteral("0.00###"));
    }
    if (isTotal(column))
        return sumText(rec, column);
    // The group's caption moves with the first visible column. If that column is the quantity or a
    // total, the branches above have already returned and the caption is not shown.
    return column == context.firstVisibleColumn ? rec.groupbytext : kBlank;
}

QString footerText(const TProjectItemRec &rec, int column, const TKLProjectItemsCellContext &context)
{
    if (column == vtcpiQuantity) {
        if (context.dontShowQuantityInFooter)
            return kBlank;
        if (isBillingPeriodItem(rec))
            return minutesOrBlank(rec.daterange_minutesneeded);
        // The limit is coarser than in groupText: a remainder of 0.0005 is printed in a group but
        // blank in the footer.
        return std::fabs(rec.quantity) < 0.001 ? kBlank : FormatFloat(QStringLiteral("0.0#"), rec.quantity);
    }
    if (isTotal(column))
        return sumText(rec, column);
    return column == context.firstVisibleColumn ? rec.nodetext : kBlank;
}

QString openTimeText(const TProjectItemRec &rec, int column, const TKLProjectItemsCellContext &context)
{
    // Project, date and employee return an empty text even when one of them is the first visible
    // column, so the row's caption does not appear there. The quantity is always a time here,
    // taken from the minutes and not from rec.quantity.
    switch (column) {
    case vtcpiProjectname:
    case vtcpiItemdate:
    case vtcpiUsername: return QString();
    case vtcpiPriceAccountable: return kBlank;
    case vtcpiQuantity: return KLMinutesToTimeString(rec.daterange_minutesneeded);
    case vtcpiTotalPayable:
        // Mixed currencies leave this cell blank, unlike the two totals below, where sumText
        // prints a 0.
        return rec.PricePayable.value == 0 || !rec.IsSameCurrency ? kBlank : money(rec, rec.PricePayable.value);
    case vtcpiTotalAccountable:
    case vtcpiTotal: return sumText(rec, column);
    default: break;
    }
    return column == context.firstVisibleColumn ? rec.nodetext : kBlank;
}

bool unpricedAccountable(const TProjectItemRec &rec)
{
    return rec.accountable && rec.PriceAccountable.value <= 0;
}

// Groups and the footer mark a summed value that is not 0.
QString sumSignText(const TProjectItemRec &rec, int column)
{
    // A mixed sum is not printed as such, so it gets no sign either.
    if (!rec.IsSameCurrency)
        return QString();
    const Currency payable = rec.PricePayable.value;
    const Currency accountable = rec.PriceAccountable.value;
    const bool marked = (column == vtcpiTotalPayable && payable != 0)
                        || (column == vtcpiTotalAccountable && accountable != 0)
                        || (column == vtcpiTotal && accountable - payable != 0);
    return marked ? KLProjectItemsSumSign() : QString();
}

} // namespace

Currency KLProjectItemTotal(const TProjectItemRec &rec, Currency price)
{
    return KLCurrencyTimes(price, KLProjectItemQuantityFactor(&rec));
}

bool KLProjectItemsIsBillingPeriodRow(const TProjectItemRec &rec)
{
    // All three conditions must hold. A billing period item with 90 minutes and quantity 1 is
    // shown as a time; with quantity 2 or 0 minutes it is shown like an ordinary item. The
    // tolerance absorbs rounding in the stored quantity.
    return isBillingPeriodItem(rec) && rec.daterange_minutesneeded >= 1 && std::fabs(rec.quantity - 1.0) < 0.001;
}

QString KLProjectItemsCellText(const TProjectItemRec &rec, int column, const TKLProjectItemsCellContext &context)
{
    // This comes before the choice by row type, so none of the helpers has to know about hidden
    // prices.
    if (!context.pricesVisible && hiddenWithoutPrices(rec.Nodetype, column))
        return kBlank;
    if (rec.Nodetype == ntpiProjectItem)
        return itemText(rec, column);
    if (isGroup(rec.Nodetype))
        return groupText(rec, column, context);
    if (rec.Nodetype == ntpiFooter)
        return footerText(rec, column, context);
    // Whatever is neither item, group nor footer is treated as an open-time row.
    return openTimeText(rec, column, context);
}

QString KLProjectItemsStaticText(const TProjectItemRec &rec, int column, const TKLProjectItemsCellContext &context)
{
    const TKLProjectItemNodeType t = rec.Nodetype;
    if (t == ntpiProjectItem || isOpenTime(t)) {
        if (column == vtcpiPriceAccountable || column == vtcpiTotalAccountable)
            return unpricedAccountable(rec) ? QStringLiteral("!") : QString();
        if (column == vtcpiQuantity)
            return KLProjectItemIsPercentUnit(rec) ? QString() : rec.itemunitname;
        if (column == vtcpiProjectItemname && t == ntpiTimestampTotal && rec.daterange_BillingUnit_Extern > 0) {
            // Example: 25 per 15 minutes gives the formatted price followed by "/15min" in
            // brackets. With hidden prices a question mark and the currency symbol replace the
            // amount, while the length of the billing unit stays visible.
            const QString price = context.pricesVisible
                                      ? money(rec, rec.daterange_priceperbillingunit_extern.value)
                                      : QStringLiteral("? ") + GetCurrencySymbol(rec.currency_lcid);
            return QStringLiteral("(%1/%2min)").arg(price).arg(rec.daterange_BillingUnit_Extern);
        }
        return QString();
    }
    if (t == ntpiFooter) {
        if (column == vtcpiQuantity)
            return context.dontShowQuantityInFooter ? QString() : rec.itemunitname;
        return sumSignText(rec, column);
    }
    // groups
    if (column == context.firstVisibleColumn)
        return QStringLiteral("/ %1").arg(rec.totalcount);
    // Reached only when the quantity is not the first visible column; otherwise the number of
    // entries was returned instead of the unit.
    if (column == vtcpiQuantity)
        return rec.itemunitname;
    return t == ntpiCurrency ? QString() : sumSignText(rec, column);
}

QString KLProjectItemsSumSign()
{
    // the sum sign itself: the desktop has no font that maps a letter onto it
    return QStringLiteral("\u2211");
}

QString KLProjectItemsHint(const TProjectItemRec &rec)
{
    QString hint;
    if (!rec.accountable)
        hint = QStringLiteral("Nicht verrechenbar.");
    else if (rec.PriceAccountable.value == 0)
        hint = QStringLiteral("Leistung ist verrechenbar, hat aber einen Preis von %1.")
                   .arg(money(rec, rec.PriceAccountable.value));
    // Trimming only decides whether there is a comment, so one of spaces alone adds nothing. The
    // text itself is appended untrimmed, and the limit of 1000 applies to both parts together.
    if (!rec.nodecomment.trimmed().isEmpty()) {
        if (!hint.isEmpty())
            hint += QStringLiteral("\r\n\r\n");
        hint += QStringLiteral("Kommentar: ") + rec.nodecomment;
    }
    return ShortenText(hint, 1000);
}

// ---- how a cell is drawn

TKLProjectItemsCellLook KLProjectItemsCellLook(const TProjectItemRec &rec, int column, bool selected)
{
    TKLProjectItemsCellLook look;
    // Each call overwrites the colour set before, so the order of the rules below is their
    // priority: the later one wins.
    const auto colour = [&look](quint32 c) {
        look.hasColor = true;
        look.color = c;
    };
    const TKLProjectItemNodeType t = rec.Nodetype;
    const bool archived = IsGUIDSet(rec.bookingarchive_nr);
    if (isGroup(t)) {
        look.bold = true;
        colour(column >= vtcpiQuantity && column <= vtcpiTotal ? KLProjectItemsGrey : KLProjectItemsNavy);
    } else if (t == ntpiTimestampTotal) {
        if (column >= vtcpiPriceAccountable && column <= vtcpiTotalAccountable)
            colour(KLProjectItemsGrey);
        // The archive colour comes after the grey and so replaces it in the number columns too.
        if (archived)
            colour(KLProjectItemsNavy);
    } else if (t == ntpiTimestampGrandTotal) {
        look.bold = true;
        colour(column >= vtcpiPriceAccountable && column <= vtcpiTotal ? KLProjectItemsGrey : KLProjectItemsMaroon);
    } else if (t == ntpiProjectItem) {
        if (archived)
            colour(KLProjectItemsNavy);
        // For an archived item that is not accountable the two sales totals turn silver while the
        // rest of the row stays navy.
        if (!rec.accountable && (column == vtcpiTotalAccountable || column == vtcpiTotal))
            colour(KLProjectItemsSilver);
    } else if (t == ntpiFooter) {
        look.bold = true;
        look.underline = column == vtcpiTotal;
    }
    // a loss: the purchase price (of a group: its sum) above the sales price
    if (column == vtcpiTotal && rec.PricePayable.value > rec.PriceAccountable.value)
        colour(KLProjectItemsMaroon);
    // Placed after the loss rule because maroon would otherwise mark a loss computed from amounts
    // in different currencies. It also takes back the bold type of groups and footer.
    if (t != ntpiProjectItem && !rec.IsSameCurrency && isTotal(column)) {
        colour(KLProjectItemsGrey);
        look.smaller = true;
        look.bold = false;
    }
    // Runs last, on the colour that finally won. Only silver is replaced for a selected row; the
    // other colours stay.
    if (selected && look.hasColor && look.color == KLProjectItemsSilver)
        look.color = KLProjectItemsGrey;
    return look;
}

TKLProjectItemsStaticLook KLProjectItemsStaticLook(const TProjectItemRec &rec, int column)
{
    TKLProjectItemsStaticLook look;
    const TKLProjectItemNodeType t = rec.Nodetype;
    // The range is written out instead of calling isGroup, because the currency group must not get
    // the larger sign: KLProjectItemsStaticText gives it none.
    const bool sums = (t >= ntpiMasterGroup && t <= ntpiCategory) || t == ntpiFooter;
    if (sums && isTotal(column))
        look.extraPoints = 1;
    return look;
}

TKLProjectItemsCellBackground KLProjectItemsCellBackground(const TProjectItemRec &rec, int column,
                                                           const TKLProjectItemsCellContext &context)
{
    TKLProjectItemsCellBackground b;
    const TKLProjectItemNodeType t = rec.Nodetype;
    // Only the three outer group types are tinted, and only in the cell with the caption. A colour
    // of 0 counts as not set, as does KLProjectItemsNoColor.
    if ((t == ntpiMasterGroup || t == ntpiClient || t == ntpiProject) && column == context.firstVisibleColumn
        && rec.nodecolor > 0 && quint32(rec.nodecolor) != KLProjectItemsNoColor)
        b.blend = quint32(rec.nodecolor);
    if (t == ntpiProjectItem && rec.accounted)
        b.fill = KLProjectItemsAccountedFill;
    // The item shows its category's colour in the category column and needs a category key for it.
    // A category group shows it in the name column, where the record is the category itself.
    if (t == ntpiProjectItem && column == vtcpiItemCategory && rec.categorycolor > 0 && !IsGUIDEmpty(rec.itemcategory_nr))
        b.categoryBox = quint32(rec.categorycolor);
    if (t == ntpiCategory && column == vtcpiProjectItemname && rec.categorycolor > 0)
        b.categoryBox = quint32(rec.categorycolor);
    b.cornerMark = column == vtcpiProjectItemname && !rec.nodecomment.isEmpty();
    return b;
}

TKLProjectItemsImage KLProjectItemsCellImage(const TProjectItemRec &rec, int column,
                                             const TKLProjectItemsCellContext &context)
{
    // A row has at most one image, and it follows the first visible column together with the
    // caption.
    if (column != context.firstVisibleColumn)
        return {};
    switch (rec.Nodetype) {
    case ntpiTimestampTotal: return {TKLProjectItemsImageList::Gui, 61};
    case ntpiProject:
    case ntpiFooter:
    case ntpiCurrency:
        // For these three row types an index up to 10 gives no image, and higher ones refer to the
        // project tree's list. The remaining types accept any index from 0 on and use the other
        // list, so the same number can mean different pictures.
        if (rec.nodeimageindex > 10)
            return {TKLProjectItemsImageList::ProjectTree, rec.nodeimageindex};
        return {};
    default: break;
    }
    if (rec.nodeimageindex < 0)
        return {};
    return {TKLProjectItemsImageList::Gui, rec.nodeimageindex};
}

} // namespace kl
