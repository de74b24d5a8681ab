/*
 * Builds the menus of the catalog items list as plain data from a context holding the filter, the
 * facts, the currencies and the categories. Entries are made by catalogEntry, which takes their
 * enabled state from KLCatalogCheckEnabled, so menus and command checks agree. The grouping,
 * status and currency menus serve as submenus of the context menu when there is no toolbar; with a
 * toolbar, KLCatalogDropdownMenu supplies its dropdowns. KLCatalogToggleCategoryFilter works on
 * the same semicolon-separated key list that the category menu reads for its check marks.
 */
#include "catalogmenus.h"

#include "currencies.h"
#include "guidkeys.h"

namespace kl {

namespace {

namespace catalogimage {
constexpr int New = 0, Delete = 1, Edit = 2, Print = 3, StatusFilter = 35, Duplicate = 43, GroupBy = 65;
constexpr int Collapse = 66, Expand = 67, CurrencyFilter = 249;
} // namespace catalogimage

// The data string travels with the entry and tells apart entries that share a command, such as the
// currencies or the categories.
TKLTreeMenuItem catalogEntry(const TKLCatalogMenuContext &c, const QString &caption,
                             TqvKLTreeCatalogItemsPopupmenuCommand command, int image = -1,
                             const QString &data = QString())
{
    return KLTreeMenuEntry(caption, int(command), image, data, KLCatalogCheckEnabled(command, c.facts));
}

// The group number ties alternatives together: 1 is the status filter, 2 the grouping, 3 the
// currency. Each menu must keep its own number, since the three can appear together in one context
// menu.
TKLTreeMenuItem catalogRadio(TKLTreeMenuItem item, int group, bool checked)
{
    item.radioGroup = group;
    item.checked = checked;
    item.bold = checked;
    return item;
}

TKLTreeMenuItem catalogSeparatorBefore(TKLTreeMenuItem item)
{
    item.separatorBefore = true;
    return item;
}

} // namespace

TKLTreeMenu KLCatalogGroupByMenu(const TKLCatalogMenuContext &c)
{
    const bool none = c.filter.GroupBy == klgbciNone;
    const bool currency = c.filter.GroupBy == klgbciCurrency;
    // Category grouping is a switch of its own beside the radio group, so it combines with either
    // choice there. The entry carries the command for the opposite state: while grouping is on, it
    // sends pmcciGroupByCategoryOff.
    TKLTreeMenuItem category =
        catalogEntry(c, QStringLiteral("Kategorie"), c.filter.GroupByCategory ? pmcciGroupByCategoryOff : pmcciGroupByCategoryOn);
    category.checked = c.filter.GroupByCategory;
    category.bold = c.filter.GroupByCategory;
    return {catalogRadio(catalogEntry(c, QStringLiteral("&Keine"), pmcciGroupByNone), 2, none), KLTreeMenuSeparator(),
            catalogRadio(catalogEntry(c, QStringLiteral("Währung"), pmcciGroupByCurrency), 2, currency),
            KLTreeMenuSeparator(), category};
}

TKLTreeMenu KLCatalogStatusMenu(const TKLCatalogMenuContext &c)
{
    const auto s = c.filter.FilterStatus;
    return {catalogRadio(catalogEntry(c, QStringLiteral("Alle anzeigen"), pmcciFilterStatusShowAll), 1, s == klfsciAll),
            KLTreeMenuSeparator(),
            catalogRadio(catalogEntry(c, QStringLiteral("Nur Aktive"), pmcciFilterStatusActiveOnly), 1,
                         s == klfsciActiveOnly),
            catalogRadio(catalogEntry(c, QStringLiteral("Nur Inaktive"), pmcciFilterStatusInactiveOnly), 1,
                         s == klfsciInactiveOnly)};
}

TKLTreeMenu KLCatalogCurrencyMenu(const TKLCatalogMenuContext &c)
{
    // This entry has the same command as the currencies below but empty data, which stands for no
    // filter; it is checked while FilterCurrency is 0.
    TKLTreeMenu menu{catalogRadio(catalogEntry(c, QStringLiteral("Alle Anzeigen"), pmcciFilterCurrency), 3,
                                  c.filter.FilterCurrency == 0),
                     KLTreeMenuSeparator()};
    for (int lcid : c.currencies)
        menu.push_back(catalogRadio(catalogEntry(c, GetCurrencySymbol(lcid), pmcciFilterCurrency, -1,
                                                 QString::number(lcid)),
                                    3, lcid == c.filter.FilterCurrency));
    return menu;
}

TKLTreeMenu KLCatalogCategoryMenu(const TKLCatalogMenuContext &c)
{
    TKLTreeMenuItem all = catalogEntry(c, QStringLiteral("Alle Anzeigen"), pmcciFilterCategory);
    // Several categories can be chosen at once, so these entries are plain check marks and not a
    // radio group. This one is checked when the filter is blank.
    all.checked = c.filter.FilterItemCategory_Nr.trimmed().isEmpty();
    TKLTreeMenu menu{all, KLTreeMenuSeparator()};
    const QStringList chosen = c.filter.FilterItemCategory_Nr.split(u';', Qt::SkipEmptyParts);
    int image = 0;
    for (const TKLCatalogCategory &cat : c.categories) {
        // The image number is the category's position in c.categories, counted for unnamed ones
        // too, so the category images must be in the same order as that list.
        TKLTreeMenuItem item = catalogEntry(
            c, cat.itemcategoryname.isEmpty() ? QStringLiteral("< ohne >") : cat.itemcategoryname,
            pmcciFilterCategory, image++, cat.itemcategory_nr);
        // One match among the chosen keys is enough. With the filter "A;B", the entries for A and
        // B are both checked.
        for (const QString &k : chosen)
            item.checked = item.checked || KLSameKey(k.trimmed(), cat.itemcategory_nr);
        menu.push_back(item);
    }
    // The image source is set on the first entry, which always exists because the menu starts with
    // "Alle Anzeigen".
    menu.front().childImages = TKLTreeMenuImages::ItemCategories;
    return menu;
}

TKLTreeMenu KLCatalogDropdownMenu(int tag, const TKLCatalogMenuContext &c)
{
    switch (tag) {
    case pmcciFilterCurrencyOpenPopupMenu:
        return KLTreeMenuWithHeader(c.toolbarShowsCaptions, QStringLiteral("Filter auf Währung"), KLCatalogCurrencyMenu(c));
    case pmcciCategoryOpenPopupMenu:
        return KLTreeMenuWithHeader(c.toolbarShowsCaptions, QStringLiteral("Filter auf Kategorie"), KLCatalogCategoryMenu(c));
    case pmcciGroupByOpenPopupmenu:
        return KLTreeMenuWithHeader(c.toolbarShowsCaptions, QStringLiteral("&Gruppierung"), KLCatalogGroupByMenu(c));
    // A tag that is no dropdown command gives an empty menu.
    default: return {};
    }
}

TKLTreeMenu KLCatalogPopupMenu(const TKLCatalogMenuContext &c)
{
    const TKLCatalogRights &r = c.facts.rights;
    const bool ro = c.facts.readOnly;
    TKLTreeMenu menu;
    // Two separate decisions are made per entry: rights and read-only mode settle whether it is
    // shown, catalogEntry whether it is enabled. A user with the edit right but no focused item
    // therefore sees "Bearbeiten" greyed out.
    menu.push_back(KLTreeMenuBold(
        KLTreeMenuShown(catalogEntry(c, QStringLiteral("&Bearbeiten"), pmcciEdit, catalogimage::Edit), (r.create || r.edit) && !ro)));
    menu.push_back(KLTreeMenuSeparator());
    menu.push_back(KLTreeMenuShown(catalogEntry(c, QStringLiteral("Neue Leistungsvorlage"), pmcciNew, catalogimage::New),
                                   r.create && !ro));
    menu.push_back(KLTreeMenuShown(catalogEntry(c, QStringLiteral("&Löschen"), pmcciDelete, catalogimage::Delete),
                                   r.remove && !ro));
    // Left out when a toolbar exists, since its command set always contains collapse and expand.
    if (!c.hasToolbar && c.facts.rootHasChildren) {
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(catalogEntry(c, QStringLiteral("Alles zuklappen"), pmcciCollapseAll, catalogimage::Collapse));
        menu.push_back(catalogEntry(c, QStringLiteral("Alles aufklappen"), pmcciExpandAll, catalogimage::Expand));
    }
    // The check commands appear only in a read-only list with checkboxes.
    if (c.checkboxes && ro) {
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(catalogEntry(c, QStringLiteral("Alle auswählen"), pmcciCheckAll));
        menu.push_back(catalogEntry(c, QStringLiteral("Alle abwählen"), pmcciUncheckAll));
    }
    if (!c.hasToolbar) {
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(KLTreeMenuSubmenu(QStringLiteral("&Gruppierung"), catalogimage::GroupBy, KLCatalogGroupByMenu(c)));
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(KLTreeMenuSubmenu(QStringLiteral("Statusfilter"), catalogimage::StatusFilter, KLCatalogStatusMenu(c)));
        menu.push_back(KLTreeMenuSubmenu(QStringLiteral("Filter auf Währung"), catalogimage::CurrencyFilter,
                                         KLCatalogCurrencyMenu(c)));
    }
    // On a group node or with nothing focused the entry is missing altogether, not merely
    // disabled.
    if (c.focusedIsItem)
        menu.push_back(catalogSeparatorBefore(KLTreeMenuShown(
            catalogEntry(c, QStringLiteral("Leistungsvorlage duplizieren"), pmcciDuplicate, catalogimage::Duplicate),
            r.create && !ro)));
    menu.push_back(catalogSeparatorBefore(KLTreeMenuShown(
        catalogEntry(c, QStringLiteral("Liste &drucken"), pmcciPrint, catalogimage::Print),
        r.view && !c.facts.printDisabled)));
    // Runs last because it needs the complete menu, with its hidden entries and separators in
    // place.
    KLTidyTreeMenu(menu);
    return menu;
}

// Adds the key to the list or takes it out. From "A;B", toggling B gives "A" and toggling C gives
// "A;B;C".
QString KLCatalogToggleCategoryFilter(const QString &list, const QString &itemcategory_nr)
{
    const QString key = itemcategory_nr.trimmed();
    // An empty key clears the whole filter, which fits the empty data of the "Alle Anzeigen"
    // entry.
    if (key.isEmpty())
        return QString();
    QStringList parts = list.split(u';', Qt::SkipEmptyParts);
    // Keys are compared with KLSameKey, as for the check marks in the menu, so a checked category
    // is also the one that gets removed. The loop returns right after the removal, so the changed
    // list is not indexed again.
    for (qsizetype i = parts.size() - 1; i >= 0; --i)
        if (KLSameKey(parts[i].trimmed(), key)) {
            parts.removeAt(i);
            return parts.join(u';');
        }
    parts << key;
    return parts.join(u';');
}

} // namespace kl
