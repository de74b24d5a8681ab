#pragma once
// The money and quantity of one project item as the totals count it: a
// quantity in the built-in percent unit counts one hundredth, so 50 % of a
// price of 200 adds 100. The group sums, the footer, the cells and the sort
// of the list all count so.

#include "conversions.h"
#include "treerecords_clients.h"

#include <QString>

namespace kl {

// The unit is the built-in "Prozent"; the catalog item is the built-in
// "Abrechnungszeitraum".
bool KLIsPercentItemUnit(const QString &itemunit_nr);
bool KLIsBillingPeriodCatalogItem(const QString &catalogitem_nr);

// The quantity of the item as the totals count it: its quantity, a hundredth
// of it in the percent unit.
long double QuantityFactor(const TProjectItemRec &rec);
// The quantity factor times the price, rounded to four decimals, ties to even.
Currency KLProjectItemTotal(const TProjectItemRec &rec, Currency price);

} // namespace kl
