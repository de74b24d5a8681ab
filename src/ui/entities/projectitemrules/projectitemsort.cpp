/*
 * Orders two records of the list for a click on a column header. KLProjectItemsCompareNodes first
 * settles the footer and the grand total, whose places do not depend on the column, and only then
 * hands ordinary rows to compareValues. That function sends text columns to the list collation and
 * the others to a sign comparison. No state is kept between calls.
 */
#include "projectitemsort.h"

#include "projectitemcells.h"
#include "projectitemtypes.h"

#include "kl_listcollation.h"

namespace kl {

namespace {

int compareTexts(const QString &a, const QString &b)
{
    return KLListCompare(a, b);
}

// Two uses of operator< instead of a subtraction keep small differences: 5.20 against 5.50 gives
// -1, where -0.30 cut to an int would give 0 and make them equal.
template <typename T>
int sign(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Ask isTextColumn first: a column without a case here ends in userdef5. The result refers into
// the record and lives only as long as it does.
const QString &textOf(const TProjectItemRec &r, int column)
{
    switch (column) {
    case vtcpiProjectItemname: return r.projectitemname;
    case vtcpiProjectname: return r.projectname;
    case vtcpiItemCategory: return r.itemcategoryname;
    case vtcpiUsername: return r.username;
    case vtcpiLocation: return r.location;
    case vtcpiUserdefined1: return r.userdef1;
    case vtcpiUserdefined2: return r.userdef2;
    case vtcpiUserdefined3: return r.userdef3;
    case vtcpiUserdefined4: return r.userdef4;
    default: return r.userdef5;
    }
}

bool isTextColumn(int column)
{
    // The range test needs the ids of the five user fields to be consecutive.
    return column == vtcpiProjectItemname || column == vtcpiProjectname || column == vtcpiItemCategory
           || column == vtcpiUsername || column == vtcpiLocation
           || (column >= vtcpiUserdefined1 && column <= vtcpiUserdefined5);
}

int compareValues(const TProjectItemRec &a, const TProjectItemRec &b, int column)
{
    if (isTextColumn(column))
        return compareTexts(textOf(a, column), textOf(b, column));
    switch (column) {
    case vtcpiCatalogItemNumber: return sign(a.catalogitemnumber, b.catalogitemnumber);
    case vtcpiItemdate: return sign(a.itemdate.days(), b.itemdate.days());
    case vtcpiDateAccounted: return sign(a.date_accounted.days(), b.date_accounted.days());
    case vtcpiPricePayable: return sign(a.PricePayable.value, b.PricePayable.value);
    case vtcpiPriceAccountable: return sign(a.PriceAccountable.value, b.PriceAccountable.value);
    case vtcpiQuantity: return sign(a.quantity, b.quantity);
    case vtcpiTotalPayable:
        return sign(KLProjectItemTotal(a, a.PricePayable.value), KLProjectItemTotal(b, b.PricePayable.value));
    case vtcpiTotalAccountable:
        return sign(KLProjectItemTotal(a, a.PriceAccountable.value), KLProjectItemTotal(b, b.PriceAccountable.value));
    case vtcpiTotal:
        return sign(a.PriceAccountable.value - a.PricePayable.value, b.PriceAccountable.value - b.PricePayable.value);
    // Equal for every pair, so these columns give no order of their own.
    default: return 0;   // "Art", "Mwst.%", "Kommentar"
    }
}

} // namespace

int KLProjectItemsCompareNodes(const TProjectItemRec &a, const TProjectItemRec &b, int column, bool descending)
{
    // first in the shown order: -1 ascending, +1 descending (the view turns it round)
    const int first = descending ? 1 : -1;
    // With a as the footer, ascending returns 1, so a comes after b. Descending returns -1, which
    // the view turns into 1, so a is last again.
    if (a.Nodetype == ntpiFooter)
        return -first;
    if (b.Nodetype == ntpiFooter || a.Nodetype == ntpiTimestampGrandTotal)
        return first;
    if (b.Nodetype == ntpiTimestampGrandTotal)
        return -first;
    return compareValues(a, b, column);
}

} // namespace kl
