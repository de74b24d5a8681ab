/*
 * Decides which commands of the catalog items list are offered and may run. The caller fills a
 * facts struct, with the rights read once by KLCurrentCatalogRights, and the answers come from
 * those facts without touching the list. KLCatalogCheckEnabled judges one command against the
 * focused item, while KLCatalogAvailableToolbarCommands builds a set that does not depend on the
 * focus.
 */
#include "catalogenabling.h"

#include "rights.h"

namespace kl {

TKLCatalogRights KLCurrentCatalogRights()
{
    TKLCatalogRights r;
    r.create = KLHasRight(QString::fromUtf16(catalogrights::Create));
    r.edit = KLHasRight(QString::fromUtf16(catalogrights::Edit));
    r.remove = KLHasRight(QString::fromUtf16(catalogrights::Delete));
    r.view = KLHasRight(QString::fromUtf16(catalogrights::View));
    r.prices = KLHasRight(QString::fromUtf16(catalogrights::Prices));
    return r;
}

bool KLCatalogItemDeletable(const QString &catalogitem_nr, const QString &itemcategory_nr)
{
    // The key is trimmed first, so one made of blanks counts as no item.
    return !catalogitem_nr.trimmed().isEmpty() && !KLCatalogIsBuiltInItem(catalogitem_nr)
           && !KLCatalogIsSystemCategory(itemcategory_nr);
}

bool KLCatalogCheckEnabled(TqvKLTreeCatalogItemsPopupmenuCommand command, const TKLCatalogCommandFacts &f)
{
    // A disabled tree switches off every command, including those that reach the default branch.
    if (!f.enabled)
        return false;
    const bool key = !f.focusedKey.isEmpty();
    const bool system = KLCatalogIsSystemCategory(f.focusedCategory);
    switch (command) {
    case pmcciNew:
        // A focused node is enough here, even when no master key is set.
        return f.rights.create && !f.newDisabled && !f.readOnly && (f.nodeFocused || f.masterOrWithoutMaster);
    case pmcciEdit:
        return (f.rights.create || f.rights.edit) && !f.editDisabled && key && !f.readOnly && !system;
    case pmcciDelete:
        return f.rights.remove && !f.deleteDisabled && !f.readOnly && KLCatalogItemDeletable(f.focusedKey, f.focusedCategory);
    case pmcciPrint:
        return (f.rights.view || f.rights.create || f.rights.edit) && f.hasSQL && f.nodeCount > 0;
    case pmcciCollapseAll: return f.anyExpanded;
    case pmcciExpandAll: return f.nodeCount >= 2 && f.rootHasChildren;
    case pmcciDuplicate: return f.rights.create && key && !f.readOnly && !system;
    // Commands without a case of their own, such as the filter and grouping ones, depend on
    // f.enabled alone.
    default: return true;
    }
}

TqvKLTreeCatalogItemsPopupmenuCommands KLCatalogAvailableToolbarCommands(const TKLCatalogCommandFacts &f)
{
    TqvKLTreeCatalogItemsPopupmenuCommands set{pmcciCollapseAll,   pmcciExpandAll, pmcciCheckAll, pmcciUncheckAll,
                                               pmcciFilterCurrencyOpenPopupMenu, pmcciCategoryOpenPopupMenu,
                                               pmcciGroupByOpenPopupmenu};
    if (!f.readOnly) {
        if (f.rights.create && !f.newDisabled)
            set.include(pmcciNew);
        if (f.rights.edit && !f.editDisabled)
            set.include(pmcciEdit);
        if (f.rights.remove && !f.deleteDisabled)
            set.include(pmcciDelete);
    }
    // Printing changes no data, so it stands outside the read-only block.
    if (f.rights.view && !f.printDisabled)
        set.include(pmcciPrint);
    return set;
}

} // namespace kl
