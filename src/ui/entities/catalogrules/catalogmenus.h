#pragma once
// The context menu and the toolbar drop-down menus of the catalog items list
// as data (kltreemenuitems.h): edit, new, delete, expand and collapse, check
// all, grouping, status and currency filter, duplicate and print; the
// drop-downs of the currency filter, the category filter and the grouping.

#include "catalogenabling.h"
#include "catalogsquery.h"
#include "kltreemenuitems.h"

#include <QList>

namespace kl {

struct TKLCatalogMenuContext {
    TKLCatalogCommandFacts facts;
    TKLCatalogItemsFilter filter;
    bool hasToolbar = true;
    bool toolbarShowsCaptions = true;
    bool checkboxes = false;     // the list has check boxes
    bool focusedIsItem = false;
    QList<int> currencies;                   // of the live items (KLCatalogItemCurrencies)
    QList<TKLCatalogCategory> categories;    // the live categories (KLCatalogItemCategories)
};

TKLTreeMenu KLCatalogPopupMenu(const TKLCatalogMenuContext &context);
TKLTreeMenu KLCatalogGroupByMenu(const TKLCatalogMenuContext &context);
TKLTreeMenu KLCatalogStatusMenu(const TKLCatalogMenuContext &context);
TKLTreeMenu KLCatalogCurrencyMenu(const TKLCatalogMenuContext &context);
TKLTreeMenu KLCatalogCategoryMenu(const TKLCatalogMenuContext &context);
// The drop-down of the toolbar button with the tag (12, 16, 18), with its
// caption on top when the toolbar shows no captions; empty for other tags.
TKLTreeMenu KLCatalogDropdownMenu(int tag, const TKLCatalogMenuContext &context);

// The category list after a category command: no key clears it, a key not
// in it is appended, a key in it is taken out.
QString KLCatalogToggleCategoryFilter(const QString &list, const QString &itemcategory_nr);

} // namespace kl
