#pragma once
// Which command of the catalog items list may run now: from the rights, the
// list's options and state, and the focused item. Deleting is never offered
// for the built-in items ("Freie Leistung", billing period, project
// flat-rate price, day rate) nor for any item of the category "SYSTEM", whose
// items can neither be edited nor duplicated either.

#include "catalogtypes.h"

#include <QString>

namespace kl {

struct TKLCatalogRights {
    bool create = false;
    bool edit = false;
    bool remove = false;
    bool view = false;
    bool prices = false;
};
// The signed-in user's rights of the list.
TKLCatalogRights KLCurrentCatalogRights();

struct TKLCatalogCommandFacts {
    TKLCatalogRights rights;
    bool readOnly = false;
    bool newDisabled = false;     // the host switched the action off
    bool editDisabled = false;
    bool deleteDisabled = false;
    bool printDisabled = false;
    bool enabled = true;          // the tree and its parents are enabled
    QString focusedKey;           // the focused item's key (empty: a group or nothing)
    QString focusedCategory;      // its category key
    bool nodeFocused = false;
    bool masterOrWithoutMaster = true; // a master key is set, or the list shows data without one
    bool hasSQL = false;
    int nodeCount = 0;
    bool anyExpanded = false;
    bool rootHasChildren = false;
};

// Whether the focused item may be deleted (a key, not built in, not of "SYSTEM").
bool KLCatalogItemDeletable(const QString &catalogitem_nr, const QString &itemcategory_nr);

bool KLCatalogCheckEnabled(TqvKLTreeCatalogItemsPopupmenuCommand command, const TKLCatalogCommandFacts &facts);

// The commands the toolbar may offer (before the base's own).
TqvKLTreeCatalogItemsPopupmenuCommands KLCatalogAvailableToolbarCommands(const TKLCatalogCommandFacts &facts);

} // namespace kl
