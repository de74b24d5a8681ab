/*
 * Turns rights, options and filter settings into plain descriptions of the toolbars, from which a
 * caller can create and update the widgets. The functions share no changing state; the seeding
 * writes into the map it is given, and the rest return values. The command set says what is
 * available, the seeding turns such a set into visibility entries, and the layout input carries a
 * few of the same decisions into the button list. Command values and separator names tie the
 * results together, so a tag or name in the button list must be spelled the same in the visibility
 * steps.
 */
#include "projectitemstoolbar.h"

#include "guidkeys.h"

namespace kl {

// Starts from the commands that need no right and adds the others group by group. A list for which
// none of the conditions holds still gets the six initial commands and the currency filter, seven
// in all.
TqvKLTreeProjectItemsPopupmenuCommands KLProjectItemsAvailableToolbarCommands(const TKLProjectItemsTreeState &t,
                                                                              const TKLProjectItemsEnv &env)
{
    // The status filter is entered here without a look at its option, as is the currency filter
    // further down. KLProjectItemsButtonOffered tests those options, so being in this set does not
    // yet mean that the button is offered.
    TqvKLTreeProjectItemsPopupmenuCommands c{pmcpiRefresh,
                                             pmcpiCollapseAll,
                                             pmcpiExpandAll,
                                             pmcpiCategoryOpenPopupMenu,
                                             pmcpiGroupByOpenPopupmenu,
                                             pmcpiFilterStatusOpenPopupmenu};
    const auto addIf = [&c](bool condition, std::initializer_list<TqvKLTreeProjectItemsPopupmenuCommand> commands) {
        if (condition)
            for (TqvKLTreeProjectItemsPopupmenuCommand command : commands)
                c.include(command);
    };
    // Read-only drops new, edit and delete whatever the rights say; print, invoice and export
    // below depend on their own conditions alone.
    if (!t.readOnly) {
        addIf(env.itemNew && !t.has(klopActionDisabledNew), {pmcpiNewOpenPopupmenu, pmcpiNew, pmcpiNewFromCatalog});
        addIf(env.itemEdit && !t.has(klopActionDisabledEdit), {pmcpiEdit});
        addIf(env.itemDelete && !t.has(klopActionDisabledDelete), {pmcpiDelete});
    }
    addIf(env.itemsView && !t.has(klopActionDisabledPrint), {pmcpiPrint});
    addIf(env.invoiceModule && env.invoiceNew, {pmcpiInvoice});
    addIf(env.dataExport && !t.has(klopActionDisabledExport) && env.useExcel, {pmcpiExportToExcel});
    addIf(env.itemsView && t.chartAttached && env.pricesVisible, {pmcpiShowChartOpenPopupmenu});
    c.include(pmcpiFilterCurrencyOpenPopupmenu);
    addIf(t.has(kloepiShowDateFilter), {pmcpiFilterDateOpenPopupmenu});
    addIf(t.has(kloepiShowButtonTimestamps), {pmcpiShowTimesToggle, pmcpiOpenTimesSumUpModePopupmenu});
    addIf(t.has(kloepiShowFilterBookingArchive), {pmcpiFilterBookingArchiveOpenPopupMenu});
    addIf(t.has(kloepiShowItemsWithNoUser), {pmcpiOptionsOpenPopupmenu});
    return c;
}

// Looks at the options of the list, not at rights: the default branch answers true even for a
// command that is absent from the available set, so that set has to be asked as well. A new
// command with a display option of its own needs a case here.
bool KLProjectItemsButtonOffered(TqvKLTreeProjectItemsPopupmenuCommand command, const TKLProjectItemsTreeState &t)
{
    switch (command) {
    case pmcpiFilterCurrencyOpenPopupmenu: return t.has(kloepiUseFilterCurrency);
    case pmcpiFilterStatusOpenPopupmenu: return t.has(kloepiShowFilterStatus);
    case pmcpiFilterDateOpenPopupmenu: return t.has(kloepiShowDateFilter);
    case pmcpiFilterBookingArchiveOpenPopupMenu: return t.has(kloepiShowFilterBookingArchive);
    case pmcpiShowTimesToggle:
    case pmcpiOpenTimesSumUpModePopupmenu: return t.has(kloepiShowButtonTimestamps);
    case pmcpiShowChartOpenPopupmenu: return t.chartAttached;
    default: return true;
    }
}

void KLSeedProjectItemsVisibleButtons(std::map<int, bool> &visibleButtons,
                                      const TqvKLTreeProjectItemsPopupmenuCommands &commands)
{
    // try_emplace leaves an existing key alone, so this can run again when more commands become
    // available: a map that holds edit as true keeps it, and the missing commands are added.
    // Entries of commands no longer in the set are not removed.
    for (TqvKLTreeProjectItemsPopupmenuCommand c : commands.members())
        visibleButtons.try_emplace(int(c), c != pmcpiEdit);
}

// Both bars come back in one list, with filter bar entries standing between those of the main bar,
// so the side of an entry must be read before it is placed. Within one side the order of the calls
// here is the order on the bar.
std::vector<TKLProjectItemsToolbutton> KLProjectItemsToolbuttons(const TKLProjectItemsToolbarLayoutInput &input)
{
    using S = TKLProjectItemsToolbarSide;
    using K = TKLTreeButtonKind;
    using I = TKLTreeMenuImages;
    std::vector<TKLProjectItemsToolbutton> b;
    // Captions and hints contain umlauts and therefore go through fromUtf8; the separator names
    // are plain ASCII, for which fromLatin1 is enough.
    const auto button = [&b](S side, K kind, int tag, const char *caption, const char *hint, int image,
                             I images = I::Common) {
        b.push_back({side, kind, tag, QString::fromUtf8(caption), QString::fromUtf8(hint), image, images, {}, false});
    };
    // The tags may name buttons that were not made: sepFilter lists the booking archive button
    // even when its module is off.
    const auto separator = [&b](S side, const char *name, std::vector<int> tags) {
        b.push_back({side, K::Separator, -1, QString::fromLatin1(name), QString(), -1, I::Common, std::move(tags), false});
    };
    button(S::Main, K::Button, kProjectItemsHelpButtonTag, "Hilfe", "Hilfe aufrufen", 94);
    separator(S::Main, "sepHelp", {kProjectItemsHelpButtonTag});
    if (!input.viewsToolbarShown) {
        button(S::Main, K::DropDownChecks, kProjectItemsViewsButtonTag, "Ansicht",
               "Ansichtseinstellungen laden/speichern", 147);
        separator(S::Main, "sepConfigs", {kProjectItemsViewsButtonTag});
    }
    if (input.optionsOffered) {
        button(S::Main, K::DropDown, pmcpiOptionsOpenPopupmenu, "Optionen", "Optionen", 172);
        separator(S::Main, "sepOptions", {pmcpiOptionsOpenPopupmenu});
    }
    button(S::Filter, K::DropDown, kProjectItemsVisibilityButtonTag, "Sichtbarkeit", "Sichtbarkeit der Datensätze", 232);
    separator(S::Filter, "sepVisibility", {kProjectItemsVisibilityButtonTag});
    if (input.bookingArchiveModule)
        button(S::Filter, K::DropDown, pmcpiFilterBookingArchiveOpenPopupMenu, "Buchungsarchiv",
               "Filter auf Buchungsarchiv", 267);
    // The currency picture comes from the caller. The other filter buttons start with the pictures
    // KLProjectItemsToolbarStatusOf gives for no filter (267 archive, 99 category, 16 date, 35
    // status, 65 grouping), so a changed number has to be changed in both places.
    button(S::Filter, K::DropDown, pmcpiFilterCurrencyOpenPopupmenu, "Währung", "Filter auf Währung",
           input.currencyImage);
    button(S::Filter, K::DropDownChecks, pmcpiCategoryOpenPopupMenu, "Kategorie", "Filter auf Kategorie", 99,
           I::ItemCategories);
    button(S::Filter, K::DropDown, pmcpiFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich", 16);
    button(S::Filter, K::DropDown, pmcpiFilterStatusOpenPopupmenu, "Statusfilter", "Nach Leistungsstatus filtern", 35);
    button(S::Filter, K::DropDown, pmcpiGroupByOpenPopupmenu, "Gruppierung", "Gruppierung ändern", 65);
    if (input.filterToolbarIsMain)
        separator(S::Filter, "sepFilter",
                  {pmcpiFilterBookingArchiveOpenPopupMenu, pmcpiFilterCurrencyOpenPopupmenu, pmcpiCategoryOpenPopupMenu,
                   pmcpiFilterDateOpenPopupmenu, pmcpiFilterStatusOpenPopupmenu, pmcpiGroupByOpenPopupmenu});
    button(S::Main, K::Button, pmcpiCollapseAll, "Zu", "Alles zuklappen", 66);
    button(S::Main, K::Button, pmcpiExpandAll, "Auf", "Alles aufklappen", 67);
    separator(S::Main, "sepCollapse", {pmcpiCollapseAll, pmcpiExpandAll});
    button(S::Main, K::DropDown, pmcpiShowChartOpenPopupmenu, "Chart", "Kuchendiagramm anzeigen", 238);
    separator(S::Main, "sepChart", {pmcpiShowChartOpenPopupmenu});
    button(S::Main, K::Button, pmcpiInvoice, "Abrechnen", "Offene Leistungen abrechnen", 19);
    separator(S::Main, "sepInvoice", {pmcpiInvoice});
    button(S::Main, K::DropDown, pmcpiOpenTimesSumUpModePopupmenu, "", "Summierung der offenen Zeiten", 77);
    button(S::Main, K::Check, pmcpiShowTimesToggle, "Ungebuchte Zeiten", "Ungebuchte Zeiten einblenden", 61);
    button(S::Main, K::Button, pmcpiExportToExcel, "Export", "Export nach Excel", 70);
    separator(S::Main, "sepAdditional", {pmcpiOpenTimesSumUpModePopupmenu, pmcpiShowTimesToggle, pmcpiExportToExcel});
    // The refresh command is in the available set unconditionally, but without this option it gets
    // no button.
    if (input.showButtonRefresh) {
        button(S::Main, K::Button, pmcpiRefresh, "Aktualisieren", "Aktualisieren", 186);
        separator(S::Main, "sepRefresh", {pmcpiRefresh});
    }
    button(S::Main, K::DropDownChecks, pmcpiPrint, "Drucken", "Leistungen drucken", 3);
    // back() is the entry pushed last, so this line must directly follow its button call; with a
    // separator pushed in between, the flag would land on the separator.
    b.back().enabledAtStart = true;
    if (!input.readOnly) {
        button(S::Main, K::Button, pmcpiEdit, "Bearbeiten", "Leistung bearbeiten", 2);
        b.back().enabledAtStart = true;
        button(S::Main, K::Button, pmcpiDelete, "Löschen", "Leistung löschen", 1);
        b.back().enabledAtStart = true;
        button(S::Main, K::DropDown, pmcpiNewOpenPopupmenu, "Neu", "Neue Leistung erfassen", 0);
        b.back().enabledAtStart = true;
    }
    return b;
}

QString KLReportingSumUpModeCaption(TqvKLTreeReportingSumUpMode mode)
{
    // Indexed by the enum's value, so the order must match the enum: value 5 gives "Tag". Surplus
    // captions fail to compile, but a missing one leaves a null pointer at the end, which shows as
    // an empty caption.
    static const char *const captions[EnumCount<TqvKLTreeReportingSumUpMode>] = {
        "Kunde", "Hauptprojekt", "Projekt", "Aufgabe", "Projekttyp", "Tag", "Woche", "Monat", "Jahr",
        "Mitarbeiter", "Abr.modus", "Zeitst.status", "Hauptarbeitsgruppe", "Tätigkeit", "Preisgruppe", "Ort",
        "Arbeitsbereich", "Arbeitsgang"};
    // The range test comes before the array access, so a mode outside the enum, for example from a
    // stored setting, gives an empty string.
    return EnumInRange<TqvKLTreeReportingSumUpMode>(int(mode)) ? QString::fromUtf8(captions[int(mode)]) : QString();
}

// Works out the complete look from the settings without knowing the previous one, so a cleared
// filter gets its plain caption and picture back.
TKLProjectItemsToolbarStatus KLProjectItemsToolbarStatusOf(const TKLProjectItemsFilter &f,
                                                           const QString &currencySymbol, const QString &groupByText,
                                                           int currencyImageAll, int currencyImageFiltered)
{
    TKLProjectItemsToolbarStatus s;
    s.sumUpCaption = KLReportingSumUpModeCaption(f.OpenTimesSumUpMode);
    // Zero and negative values mean no currency filter, and the symbol is then ignored. With a
    // filter and the symbol CHF the caption reads "Währung (CHF)".
    const bool currencyFiltered = f.FilterCurrency > 0;
    s.currencyCaption = QStringLiteral("Währung");
    if (currencyFiltered)
        s.currencyCaption += QStringLiteral(" (%1)").arg(currencySymbol);
    // Grouping by category counts even while GroupBy is klgbpiNone. Caption and picture both hang
    // on this flag, so they cannot disagree.
    const bool grouped = f.GroupBy != klgbpiNone || f.GroupByCategory;
    s.groupByCaption = grouped ? QStringLiteral("G:") + groupByText : QStringLiteral("Gruppierung");
    s.currencyImage = currencyFiltered ? currencyImageFiltered : currencyImageAll;
    s.groupByImage = grouped ? 106 : 65;
    s.categoryImage = f.FilterItemCategory_Nr.isEmpty() ? 99 : 121;
    switch (f.FilterStatus) {
    case klfspiAll: s.statusImage = 35; break;
    case klfspiOpen: s.statusImage = 110; break;
    default: s.statusImage = 124; break;
    }
    // 16 stands for no date filter, 109 for the current day, week, month or year, and 123 for any
    // other choice, including values added later.
    switch (f.FilterDate) {
    case klfdDateAll: s.dateImage = 16; break;
    case klfdDateToday:
    case klfdDateThisWeek:
    case klfdDateThisMonth:
    case klfdDateThisYear: s.dateImage = 109; break;
    default: s.dateImage = 123; break;
    }
    const bool noArchiveKey = f.FilterBookingArchive_Nr.isEmpty() || IsGUIDEmpty(f.FilterBookingArchive_Nr);
    // The plain picture needs both conditions: a chosen archive key gives 268 even while
    // FilterBookingArchive is klfbaAll.
    s.bookingArchiveImage = f.FilterBookingArchive == klfbaAll && noArchiveKey ? 267 : 268;
    // This option is the pressed state; whether the button is offered at all depends on the
    // separate kloepiShowButtonTimestamps.
    s.openTimesDown = f.has(kloepiShowTimestamps);
    return s;
}

// The steps do not depend on which buttons were made: a read-only list has no edit button, yet the
// step for it is here. Whoever applies them must accept a tag without a button.
std::vector<TKLProjectItemsVisibilityStep> KLProjectItemsVisibilitySteps(bool filterToolbarIsMain)
{
    using S = TKLProjectItemsToolbarSide;
    std::vector<TKLProjectItemsVisibilityStep> steps;
    const auto button = [&steps](S side, int tag) { steps.push_back({side, tag, QString(), {}}); };
    // All separators share the tag -1, so the name is what tells them apart.
    const auto separator = [&steps](S side, const char *name, QList<int> tags) {
        steps.push_back({side, -1, QString::fromLatin1(name), std::move(tags)});
    };
    for (int tag : {int(pmcpiFilterBookingArchiveOpenPopupMenu), int(pmcpiFilterCurrencyOpenPopupmenu),
                    int(pmcpiCategoryOpenPopupMenu), int(pmcpiFilterStatusOpenPopupmenu),
                    int(pmcpiFilterDateOpenPopupmenu)})
        button(S::Filter, tag);
    if (filterToolbarIsMain)
        separator(S::Filter, "sepFilter",
                  {pmcpiFilterBookingArchiveOpenPopupMenu, pmcpiCategoryOpenPopupMenu, pmcpiFilterStatusOpenPopupmenu,
                   pmcpiFilterDateOpenPopupmenu, pmcpiFilterCurrencyOpenPopupmenu});
    for (int tag : {int(pmcpiExportToExcel), int(pmcpiShowTimesToggle), int(pmcpiOpenTimesSumUpModePopupmenu)})
        button(S::Main, tag);
    separator(S::Main, "sepAdditional", {pmcpiShowTimesToggle, pmcpiOpenTimesSumUpModePopupmenu, pmcpiExportToExcel});
    button(S::Main, pmcpiCollapseAll);
    button(S::Main, pmcpiExpandAll);
    separator(S::Main, "sepCollapse", {pmcpiCollapseAll, pmcpiExpandAll});
    button(S::Main, pmcpiShowChartOpenPopupmenu);
    separator(S::Main, "sepChart", {pmcpiShowChartOpenPopupmenu});
    button(S::Main, pmcpiRefresh);
    separator(S::Main, "sepRefresh", {pmcpiRefresh});
    button(S::Main, pmcpiInvoice);
    separator(S::Main, "sepInvoice", {pmcpiInvoice});
    // New items have three tags here, although the button list holds just the popup button
    // pmcpiNewOpenPopupmenu for them.
    for (int tag : {int(pmcpiNew), int(pmcpiNewOpenPopupmenu), int(pmcpiNewFromCatalog), int(pmcpiEdit), int(pmcpiDelete),
                    int(pmcpiPrint)})
        button(S::Main, tag);
    return steps;
}

} // namespace kl
