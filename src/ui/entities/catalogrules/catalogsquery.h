#pragma once
// The SELECT of the catalog items list: the live items with their unit's short
// name and their category's name and colour, narrowed by the search text, the
// currency, the categories, the active state and (unless asked for) the items
// of the category "SYSTEM", ordered for the grouping first and the header's
// sort column second, since the nodes open a new group whenever the group key
// changes between rows.
//
// Every value reaches the server bound: the search text as a LIKE pattern
// (matched literally) and, as the alternative, the item number it reads as
// (-1 when it is no whole number), the currency, each category key that
// passes the GUID test (the others are skipped) and the key of one item.

#include "catalogtypes.h"
#include "kladquery.h"

#include <QString>

namespace kl {

struct TKLCatalogStatement {
    QString sql;
    TKLBoundValues params;
};

// The ORDER BY list for the grouping and the header's sort column.
QString KLCatalogItemsSQLSortOrder(const TKLCatalogItemsFilter &filter);

// The item number a search text stands for: the whole number it reads as, -1 when it is none.
int KLCatalogSearchNumber(const QString &text);

// The statement of the list, or with a key the statement of that one item
// (every other condition kept; a key that is no GUID reads no row).
TKLCatalogStatement KLBuildCatalogItemsSQL(const TKLCatalogItemsFilter &filter,
                                           const QString &catalogitem_nr = QString());

// The currencies of the live items (for the currency filter menu), ascending.
QList<int> KLCatalogItemCurrencies();

// The live item categories by name: key, name and colour (the category filter menu).
struct TKLCatalogCategory {
    QString itemcategory_nr;
    QString itemcategoryname;
    qint64 color = 0;
};
QList<TKLCatalogCategory> KLCatalogItemCategories();

} // namespace kl
