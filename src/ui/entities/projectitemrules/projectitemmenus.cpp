// The menus of the project items list as data.

#include "projectitemmenus.h"

#include "projectitemscolumns.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "timestampsmenureader.h"

#include <algorithm>

namespace kl {

namespace {

using Item = TKLTreeMenuItem;
using Menu = TKLTreeMenu;
using Ctx = TKLProjectItemsMenuContext;

// The pictures of the common icon list the menus use.
namespace image {
// The numbers are positions in the icon list, so a change to the order of that list must be
// followed here. The category entries do not use them: their numbers count in a list of their own.
constexpr int New = 0, Delete = 1, Edit = 2, Print = 3, Accounted = 4, Project = 7, Date = 16, User = 28,
              Client = 29, Status = 35, Duplicate = 43, NewFromOpenTimes = 60, GroupBy = 65, Collapse = 66,
              Expand = 67, Export = 70, Category = 99, Merge = 118, Reminder = 149, Visibility = 232,
              BookingArchive = 267;
}

// A hidden separator stays in the list as an item until KLProjectItemsTidyMenu drops it, which
// lets the fillers add separators without an if around each.
Item separator(bool visible = true)
{
    return KLTreeMenuShown(KLTreeMenuSeparator(), visible);
}

// An entry of the command: enabled as its rule says now.
Item entry(const Ctx &c, const QString &caption, TqvKLTreeProjectItemsPopupmenuCommand command, int image = -1,
           const QString &data = QString())
{
    // The rule is asked once, while the menu is built, so the state is a snapshot of the context.
    // It is not told the entry's data: entries that share a command, such as the currencies, are
    // enabled or disabled together.
    return KLTreeMenuEntry(caption, int(command), image, data, c.enabled(command));
}

// A radio entry of the group: checked entries are the bold ones.
Item radio(const Ctx &c, const QString &caption, TqvKLTreeProjectItemsPopupmenuCommand command, int group,
           bool checked, const QString &data = QString())
{
    // Image -1 is passed on here, so radio entries carry no icon number of their own; the data is
    // what tells apart entries with the same command.
    Item i = entry(c, caption, command, -1, data);
    i.radioGroup = group;
    i.checked = checked;
    i.bold = checked;
    return i;
}

// A check entry, bold when checked.
Item check(const Ctx &c, const QString &caption, TqvKLTreeProjectItemsPopupmenuCommand command, bool checked)
{
    // Unlike a radio entry it belongs to no group set here, so its check mark is independent of
    // its neighbours.
    Item i = entry(c, caption, command);
    i.autoCheck = true;
    i.checked = checked;
    i.bold = checked;
    return i;
}

// A check entry that is not bold.
Item plainCheck(const Ctx &c, const QString &caption, TqvKLTreeProjectItemsPopupmenuCommand command, bool checked)
{
    // Built through check so that both kinds share the autoCheck setting; only the bold mark is
    // taken back afterwards.
    Item i = check(c, caption, command, checked);
    i.bold = false;
    return i;
}

// The disabled bold caption and a separator on top of a drop-down menu, when
// the toolbar shows no captions.
void title(Menu &m, const Ctx &c, const QString &caption)
{
    // A toolbar with captions already names the menu on its button, so the title would say the
    // same twice.
    if (c.look.toolbarShowsCaptions)
        return;
    // Appends, so it must run before the entries are added; KLProjectItemsDropdownMenu calls it on
    // a still empty menu.
    m.push_back(KLTreeMenuTitle(caption));
    m.push_back(separator());
}

// The item with a separator before it, which shows only while the item shows.
void withSeparatorBefore(Menu &m, Item item)
{
    // The visible state is read before the item is moved away in the next statement; the two must
    // not be swapped.
    m.push_back(separator(item.visible));
    m.push_back(std::move(item));
}

} // namespace

bool TKLProjectItemsMenuContext::enabled(TqvKLTreeProjectItemsPopupmenuCommand command) const
{
    // Asks the shared command rule with this context's look and without entry data, so the answer
    // depends on the command and the look alone.
    return KLProjectItemsCheckEnabled(command, QString(), look);
}

bool TKLProjectItemsMenuContext::visible(TqvKLTreeProjectItemsPopupmenuCommand command) const
{
    return KLProjectItemsCheckVisible(command, QString(), look);
}

// ---- the fillers

TKLTreeMenu KLProjectItemsNewMenu(const TKLProjectItemsMenuContext &c)
{
    // Both entries are present whatever the rights are; a right that is missing can show here only
    // through the enabled state.
    return {entry(c, QStringLiteral("&Neue Projektleistung"), pmcpiNew),
            entry(c, QStringLiteral("Mehrfacherfassung aus Leistungskatalog"), pmcpiNewFromCatalog)};
}

// The four entries compare against one filter value, so at most one of them is checked. They form
// radio group 1, and the separator after the first does not split the group.
TKLTreeMenu KLProjectItemsStatusMenu(const TKLProjectItemsMenuContext &c)
{
    const TqvKLTreeProjectItemsFilterStatus s = c.look.filter().FilterStatus;
    return {radio(c, QStringLiteral("Alle anzeigen"), pmcpiFilterStatusShowAll, 1, s == klfspiAll), separator(),
            radio(c, QStringLiteral("Offene"), pmcpiFilterStatusOpen, 1, s == klfspiOpen),
            radio(c, QStringLiteral("Abgerechnete"), pmcpiFilterStatusInvoiced, 1, s == klfspiInvoiced),
            radio(c, QStringLiteral("Nicht verrechenbar"), pmcpiFilterStatusNotAccountable, 1,
                  s == klfspiNotAccountable)};
}

// The check marks come from the option flags of the look; the entries themselves change nothing
// and only name the toggle command.
TKLTreeMenu KLProjectItemsOptionsMenu(const TKLProjectItemsMenuContext &c)
{
    Menu m{check(c, QStringLiteral("Leistungen ohne Mitarbeiterzuordnung anzeigen"),
                 pmcpiOptionsShowItemsWithNoUserToggle, c.look.has(kloepiShowItemsWithNoUser)),
           separator()};
    // Client numbers mean nothing without the clients module, so the entry is left out altogether
    // instead of being disabled.
    if (c.look.env.clientModule)
        m.push_back(check(c, QStringLiteral("Kundennummern anzeigen"), pmcpiOptionsShowClientNumbersToggle,
                          c.look.has(kloepiShowClientNumbers)));
    m.push_back(check(c, QStringLiteral("Projektnummern anzeigen"), pmcpiOptionsShowProjectNumbersToggle,
                      c.look.has(kloepiShowProjectNumbers)));
    return m;
}

// Holds two kinds of entries: a radio pair for the chart mode, and two check entries for legend
// and 3D, which keep showing their option even while the mode is klcmNone.
TKLTreeMenu KLProjectItemsChartMenu(const TKLProjectItemsMenuContext &c)
{
    const TKLProjectItemsFilter &f = c.look.filter();
    return {radio(c, QStringLiteral("Kein Diagramm"), pmcpiShowChartOff, 2, f.ChartMode == klcmNone), separator(),
            radio(c, QStringLiteral("Diagramm für Preis"), pmcpiShowChartMoney, 2, f.ChartMode == klcmShowMoney),
            separator(),
            plainCheck(c, QStringLiteral("Legende anzeigen"), pmcpiShowChartLegendToogle,
                       f.ChartOptions.contains(klctShowLegend)),
            plainCheck(c, QStringLiteral("3D-Ansicht"), pmcpiShowChart3DToogle, f.ChartOptions.contains(klctShow3D))};
}

TKLTreeMenu KLProjectItemsDateMenu(const TKLProjectItemsMenuContext &c)
{
    const TqvKLTreeFilterDate d = c.look.filter().FilterDate;
    // a checked date entry is not bold (the look of current desktops)
    const auto date = [&](const char *caption, TqvKLTreeProjectItemsPopupmenuCommand command,
                          TqvKLTreeFilterDate kind) {
        // radio makes a checked entry bold, so the bold mark has to be cleared after the call, not
        // before.
        Item i = radio(c, QString::fromUtf8(caption), command, 3, d == kind);
        i.bold = false;
        return i;
    };
    Menu m{date("Alle anzeigen", pmcpiFilterDateAll, klfdDateAll), separator(),
           date("Heute", pmcpiFilterDateToday, klfdDateToday),
           date("Gestern", pmcpiFilterDateYesterday, klfdDateYesterday),
           date("Diese Woche", pmcpiFilterDateThisWeek, klfdDateThisWeek),
           date("Letzte Woche", pmcpiFilterDateLastWeek, klfdDateLastWeek),
           date("Dieser Monat", pmcpiFilterDateThisMonth, klfdDateThisMonth),
           date("Letzter Monat", pmcpiFilterDateLastMonth, klfdDateLastMonth), separator(),
           date("Dieses Jahr", pmcpiFilterDateThisYear, klfdDateThisYear),
           date("Letztes Jahr", pmcpiFilterDateLastYear, klfdDateLastYear)};
    // With the option off and klfdDateUserdefined as the current filter, no entry of the menu is
    // checked.
    if (c.look.has(kloepiShowDateFilterUserdefined)) {
        m.push_back(separator());
        m.push_back(date("Freie Eingabe", pmcpiFilterDateUserdefined, klfdDateUserdefined));
    }
    return m;
}

// Two settings share this menu: the radio entries choose one grouping, while the category entry at
// the end is switched on top of it.
TKLTreeMenu KLProjectItemsGroupByMenu(const TKLProjectItemsMenuContext &c)
{
    const TKLProjectItemsFilter &f = c.look.filter();
    const auto by = [&](const QString &caption, TqvKLTreeProjectItemsPopupmenuCommand command,
                        TqvKLTreeProjectItemsGroupBy groupBy) { return radio(c, caption, command, 2, f.GroupBy == groupBy); };
    Menu m{by(QStringLiteral("Keine"), pmcpiGroupByNone, klgbpiNone), separator()};
    if (c.look.env.clientModule)
        m.push_back(by(QStringLiteral("Kunde"), pmcpiGroupByClient, klgbpiClient));
    m.push_back(by(QStringLiteral("Projekt"), pmcpiGroupByProject, klgbpiProject));
    // With a single user each item would fall into the same employee group, so the entry is left
    // out.
    if (!c.look.env.singleUser)
        m.push_back(by(QStringLiteral("Mitarbeiter"), pmcpiGroupByUser, klgbpiUser));
    m.push_back(by(QStringLiteral("Monat/Jahr"), pmcpiGroupByMonth, klgbpiMonth));
    m.push_back(by(QStringLiteral("Währung"), pmcpiGroupByCurrency, klgbpiCurrency));
    // The user fields are collected apart first, because the separator before them must know
    // whether there are any.
    Menu fields;
    // The fields are numbered from 1 to 5, not from 0; the number goes into both the grouping
    // value and the entry data.
    for (int n = 1; n <= 5; ++n) {
        const TKLProjectItemsUserfield field = KLProjectItemsUserfield(c.look.env.userfieldCaptions, n);
        // A field needs a caption and its shown flag; one without the other keeps it out of the
        // menu.
        if (field.caption.isEmpty() || !field.shown)
            continue;
        // All user fields share pmcpiGroupByUserDef, and the data says which one is meant: the
        // third field carries "3". They stay in radio group 2, so choosing one replaces groupings
        // such as project or month.
        fields.push_back(radio(c, field.caption, pmcpiGroupByUserDef, 2, f.GroupBy == KLProjectItemsGroupByUserdef(n),
                               QString::number(n)));
    }
    m.push_back(separator(!fields.empty()));
    m.insert(m.end(), fields.begin(), fields.end());
    m.push_back(separator());
    // The command is the opposite of the present state: while grouping by category is on, the
    // entry is checked and sends pmcpiGroupByCategoryOff. There is no toggle command here, so the
    // menu must be built from the current filter.
    m.push_back(check(c, QStringLiteral("Kategorie"), f.GroupByCategory ? pmcpiGroupByCategoryOff : pmcpiGroupByCategoryOn,
                      f.GroupByCategory));
    return m;
}

// One command serves the whole menu and the data tells the entries apart: none for all, "1" for
// archived, "2" for not archived, otherwise the key of one archive.
TKLTreeMenu KLProjectItemsBookingArchiveMenu(const TKLProjectItemsMenuContext &c)
{
    const TKLProjectItemsFilter &f = c.look.filter();
    // Both filter fields must be unset for this check mark. With klfbaAll and an archive key set,
    // the row of that archive is checked instead.
    Menu m{radio(c, QStringLiteral("Alle anzeigen"), pmcpiFilterBookingArchive, 1,
                 f.FilterBookingArchive == klfbaAll && f.FilterBookingArchive_Nr.isEmpty()),
           separator(),
           radio(c, KLGetLockedFilterText(klfbaOnlyWhenArchived), pmcpiFilterBookingArchive, 1,
                 f.FilterBookingArchive == klfbaOnlyWhenArchived, QStringLiteral("1")),
           radio(c, KLGetLockedFilterText(klfbaOnlyWhenNotArchived), pmcpiFilterBookingArchive, 1,
                 f.FilterBookingArchive == klfbaOnlyWhenNotArchived, QStringLiteral("2"))};
    // The rows are read here, while the menu is being built; without a callback the menu keeps its
    // three fixed entries.
    const std::vector<TKLMenuBookingArchive> rows = c.bookingArchives ? c.bookingArchives() : std::vector<TKLMenuBookingArchive>{};
    if (!rows.empty())
        m.push_back(separator());
    // The three texts are put in by one arg call, so an archive name that itself contains "%2" is
    // not filled in a second time.
    for (const TKLMenuBookingArchive &a : rows)
        m.push_back(radio(c,
                          QStringLiteral("%1 (%2-%3)").arg(a.name, DateToStr(a.from), DateToStr(a.till)),
                          pmcpiFilterBookingArchive, 1, KLSameKey(a.key, f.FilterBookingArchive_Nr), a.key));
    return m;
}

// The data of an entry is the locale id as decimal text; the entry for all currencies carries
// none.
TKLTreeMenu KLProjectItemsCurrencyMenu(const TKLProjectItemsMenuContext &c)
{
    // 0 stands for no currency filter. KLReadProjectItemsMenuCurrencies reads ids above 0 only, so
    // none of its rows can be checked together with the first entry.
    const int filtered = c.look.filter().FilterCurrency;
    Menu m{radio(c, QStringLiteral("Alle Anzeigen"), pmcpiFilterCurrency, 1, filtered == 0), separator()};
    // Without a symbol callback the number itself becomes the caption, so the currency can still
    // be chosen.
    for (int lcid : c.currencies ? c.currencies() : std::vector<int>{})
        m.push_back(radio(c, c.currencySymbol ? c.currencySymbol(lcid) : QString::number(lcid), pmcpiFilterCurrency, 1,
                          lcid == filtered, QString::number(lcid)));
    return m;
}

// Unlike the currency menu this one allows several check marks at once, since the filter holds a
// list of category keys.
TKLTreeMenu KLProjectItemsCategoryMenu(const TKLProjectItemsMenuContext &c)
{
    // The filter is a text of keys separated by semicolons. "A; B" gives two keys, the blank
    // before B being trimmed when compared; a text of ";" alone gives no key and counts as no
    // filter.
    const QStringList filtered = c.look.filter().FilterItemCategory_Nr.split(u';', Qt::SkipEmptyParts);
    const auto contains = [&](const QString &key) {
        return std::any_of(filtered.begin(), filtered.end(), [&](const QString &f) { return KLSameKey(f.trimmed(), key); });
    };
    // Checked while the list of keys is empty. Built through radio for the bold mark, but with
    // group 0 and autoCheck like the category entries below.
    Item all = radio(c, QStringLiteral("Alle Anzeigen"), pmcpiFilterCategory, 0, filtered.isEmpty());
    all.autoCheck = true;
    Menu m{all, separator()};
    // Counts the rows to number the pictures: the first category gets picture 0, the second
    // picture 1. The order in which the callback delivers the rows therefore decides the pictures.
    int position = 0;
    for (const TKLProjectItemsMenuCategory &cat : c.categories ? c.categories() : std::vector<TKLProjectItemsMenuCategory>{}) {
        // A category without a name still gets a readable caption; its key goes into the data
        // unchanged.
        Item i = entry(c, cat.name.isEmpty() ? QStringLiteral("< ohne >") : cat.name, pmcpiFilterCategory, position++,
                       cat.key);
        i.autoCheck = true;
        // Only the check mark is set; these entries do not turn bold when checked.
        i.checked = contains(cat.key);
        m.push_back(i);
    }
    return m;
}

// Separators are added freely between the groups, even where a group may turn out empty, so the
// result needs KLProjectItemsTidyMenu before it is shown. KLProjectItemsDropdownMenu does that.
TKLTreeMenu KLProjectItemsSumUpMenu(const TKLProjectItemsMenuContext &c)
{
    const TKLProjectItemsCommandContext &l = c.look;
    const TqvKLTreeReportingSumUpMode mode = l.filter().OpenTimesSumUpMode;
    const auto by = [&](const QString &caption, TqvKLTreeReportingSumUpMode m) {
        // The data is the number of the mode, so its enum values must agree with what the receiver
        // of pmcpiSetOpenTimesSumUpMode turns back into a mode.
        return radio(c, caption, pmcpiSetOpenTimesSumUpMode, 2, mode == m, QString::number(int(m)));
    };
    Menu m;
    if (!l.env.singleUser) {
        m.push_back(by(QStringLiteral("Mitarbeiter"), klsurpUser));
        m.push_back(separator());
    }
    // Module and viewing right are both needed; the task entry below follows the same pattern.
    if (l.env.clientModule && l.env.clientsView)
        m.push_back(by(QStringLiteral("Kunde"), klsurpClient));
    m.push_back(by(QStringLiteral("Hauptprojekt"), klsurpMainProject));
    m.push_back(by(QStringLiteral("Projekt"), klsurpProject));
    if (l.env.todoModule && l.todosView)
        m.push_back(by(QStringLiteral("Aufgabe"), klsurpTodo));
    m.push_back(separator());
    m.push_back(by(QStringLiteral("Projekttyp"), klsurpProjecttype));
    m.push_back(separator());
    if (l.activitiesView)
        m.push_back(by(QStringLiteral("Tätigkeit"), klsurpActivity));
    if (l.pricetablesActive && l.pricetablesView)
        m.push_back(by(QStringLiteral("Preisgruppe"), klsurpPricegroup));
    // With neither the activity nor the price group entry shown, this separator directly follows
    // the one above, and tidying removes it.
    m.push_back(separator());
    m.push_back(by(QStringLiteral("Tagessummen"), klsurpDailySum));
    m.push_back(by(QStringLiteral("Kalenderwoche"), klsurpWeek));
    m.push_back(by(QStringLiteral("Monat"), klsurpMonth));
    // A check entry, not part of the radio group: summing up by employee can be added to the
    // chosen mode. It makes no sense with a single user.
    if (!l.env.singleUser) {
        m.push_back(separator());
        m.push_back(check(c, QStringLiteral("Mitarbeiter (Zusatz)"), pmcpiToggleOpenTimesSumUpByUser,
                          l.filter().OpenTimesSumUpByUser));
    }
    return m;
}

// ---- the context menu

TKLTreeMenu KLProjectItemsPopupMenu(const TKLProjectItemsMenuContext &c)
{
    const TKLProjectItemsCommandContext &l = c.look;
    const TKLProjectItemsEnv &e = l.env;
    // Combined below with the single rights: a read-only list hides the changing entries even from
    // a user who holds the right.
    const bool writable = !l.readOnly();
    // Sets whether the entry shows and leaves its enabled state alone, so an entry can be visible
    // and still greyed out by its rule.
    const auto shown = [](Item i, bool visible) {
        i.visible = visible;
        return i;
    };
    Menu m;
    // 1 to 3: edit, new, delete
    Item edit = shown(entry(c, e.itemEdit ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), pmcpiEdit,
                            image::Edit),
                      e.itemsView && writable);
    // Without the edit right the caption changes from edit to open, but the command stays
    // pmcpiEdit.
    edit.bold = true;
    const bool editShown = edit.visible;
    m.push_back(edit);
    m.push_back(separator(editShown));
    m.push_back(shown(entry(c, QStringLiteral("&Neue Projektleistung\tEinfg"), pmcpiNew, image::New), e.itemNew && writable));
    m.push_back(shown(entry(c, QStringLiteral("&Löschen\t\t\tEntf"), pmcpiDelete, image::Delete), e.itemDelete && writable));
    // 4: an open-time row
    if (l.selectedIsOpenTimeRow() && l.has(kloepiShowTimestamps)) {
        withSeparatorBefore(m, shown(entry(c, QStringLiteral("Kunde öffnen"), pmcpiOpenCLient, image::Client),
                                     e.clientsView && e.clientModule));
        m.push_back(shown(entry(c, QStringLiteral("Projekt öffnen"), pmcpiOpenProject, image::Project), e.projectView));
        m.push_back(shown(entry(c, QStringLiteral("Mitarbeiter öffnen"), pmcpiOpenUser, image::User),
                          e.usersView && !e.singleUser));
        withSeparatorBefore(m, shown(entry(c, QStringLiteral("Offene Zeiten als Leistungsposten verbuchen"),
                                           pmcpiNewFromOpenTimes, image::NewFromOpenTimes),
                                     e.itemNew && writable));
    }
    // 5: collapse and expand, when the toolbar does not offer them
    if (l.tree.rootHasChildren && (!l.hasToolbar || !l.collapseButtonsShown)) {
        m.push_back(separator());
        m.push_back(entry(c, QStringLiteral("Alles zuklappen"), pmcpiCollapseAll, image::Collapse));
        m.push_back(entry(c, QStringLiteral("Alles aufklappen"), pmcpiExpandAll, image::Expand));
    }
    // 6: the settings, when there is no toolbar for them
    if (!l.hasToolbar) {
        // The sub-menus are filled at once, not when they unfold. Without a toolbar, each build of
        // the context menu therefore calls the callbacks for categories, currencies and booking
        // archives.
        m.push_back(separator());
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Gruppierung"), image::GroupBy, KLProjectItemsGroupByMenu(c)));
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Statusfilter"), image::Status, KLProjectItemsStatusMenu(c)));
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Datumsfilter"), image::Date, KLProjectItemsDateMenu(c)));
        Item categories = KLTreeMenuSubmenu(QStringLiteral("Filter auf Kategorie"), image::Category, KLProjectItemsCategoryMenu(c));
        // The image numbers of the category entries are row positions, so they must be looked up
        // in the category pictures; in the common list they would show unrelated icons.
        categories.childImages = TKLTreeMenuImages::ItemCategories;
        m.push_back(categories);
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Filter auf Währung"), c.currencyImage, KLProjectItemsCurrencyMenu(c)));
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Filter auf Buchungsarchiv"), image::BookingArchive,
                            KLProjectItemsBookingArchiveMenu(c)));
        if (l.showFilterVisibility) {
            Item visibility = KLTreeMenuSubmenu(QStringLiteral("Sichtbarkeit"), image::Visibility, {});
            // The sub-menu is left empty and only marked with who fills it. Tidying keeps it,
            // since it drops hidden items and surplus separators but not empty sub-menus.
            visibility.filler = TKLTreeMenuFiller::Visibility;
            m.push_back(visibility);
        }
    }
    // 7: an item
    if (l.selectedIs(ntpiProjectItem)) {
        withSeparatorBefore(m, shown(entry(c, QStringLiteral("Erinnerung hinzufügen\tStrg+R"), pmcpiReminderAdd,
                                           image::Reminder),
                                     e.reminderNew && writable && e.reminderModule));
        withSeparatorBefore(m, shown(entry(c, QStringLiteral("Leistung duplizieren\tStrg+D"), pmcpiDuplicate,
                                           image::Duplicate),
                                     e.itemNew && writable));
        withSeparatorBefore(m, shown(entry(c, QStringLiteral("Leistungen zusammenfassen"), pmcpiMerge, image::Merge),
                                     e.itemEdit && writable));
        // The selected record is read without a null test, which relies on selectedIs answering
        // true only for a node that has one. An item that is on an invoice gets neither of the two
        // marking entries.
        if (IsGUIDEmpty(l.selected->invoice_nr)) {
            // A date of 0 means not accounted. The menu then offers to mark the item as accounted,
            // otherwise the reverse, so one of the two commands is present at a time.
            const bool accounted = l.selected->date_accounted != 0;
            withSeparatorBefore(
                m, shown(accounted ? entry(c, QStringLiteral("Als nicht abgerechnet markieren"), pmcpiMarkAsNotAccounted,
                                           image::Accounted)
                                   : entry(c, QStringLiteral("Als abgerechnet markieren"), pmcpiMarkAsAccounted,
                                           image::Accounted),
                         e.itemEdit && writable));
        }
    }
    // 8 and 9: export and print
    withSeparatorBefore(m, shown(entry(c, QStringLiteral("Export nach Excel"), pmcpiExportToExcel, image::Export),
                                 e.timestampsView && e.dataExport && !l.has(klopActionDisabledExport) && e.useExcel));
    // Neither export nor print asks for writable, so both stay available on a read-only list.
    withSeparatorBefore(m, shown(entry(c, QStringLiteral("Liste &drucken\t\tStrg+P"), pmcpiPrint, image::Print),
                                 e.itemsView && !l.has(klopActionDisabledPrint)));
    // Must come last, when all entries are in place. With edit, new and delete hidden and no other
    // section, the export entry moves to the top and its separator is dropped.
    KLProjectItemsTidyMenu(m);
    return m;
}

// ---- the drop-down menus

TKLTreeMenuImages KLProjectItemsDropdownImages(int tag)
{
    // Must agree with the numbering in KLProjectItemsCategoryMenu, whose entries count in the
    // category pictures; the other drop-down menus use the common list.
    return tag == pmcpiCategoryOpenPopupMenu ? TKLTreeMenuImages::ItemCategories
                                             : TKLTreeMenuImages::Common;
}

// Each menu is built inside its own case, so opening one button reads the rows of that menu and
// not those of the others.
TKLTreeMenu KLProjectItemsDropdownMenu(int tag, const TKLProjectItemsMenuContext &c)
{
    Menu m;
    // A null caption leaves out the title even when the toolbar shows no captions, as for the new
    // and sum-up menus.
    const auto with = [&](const char *caption, Menu items) {
        if (caption)
            title(m, c, QString::fromUtf8(caption));
        m.insert(m.end(), items.begin(), items.end());
    };
    switch (tag) {
    case pmcpiNewOpenPopupmenu: with(nullptr, KLProjectItemsNewMenu(c)); break;
    case pmcpiOpenTimesSumUpModePopupmenu: with(nullptr, KLProjectItemsSumUpMenu(c)); break;
    case pmcpiShowChartOpenPopupmenu: with("Kuchendiagramm", KLProjectItemsChartMenu(c)); break;
    case pmcpiOptionsOpenPopupmenu: with("Optionen", KLProjectItemsOptionsMenu(c)); break;
    case pmcpiCategoryOpenPopupMenu: with("Filter auf Kategorie", KLProjectItemsCategoryMenu(c)); break;
    case pmcpiGroupByOpenPopupmenu: with("Gruppierung", KLProjectItemsGroupByMenu(c)); break;
    case pmcpiFilterDateOpenPopupmenu: with("Datumsfilter", KLProjectItemsDateMenu(c)); break;
    case pmcpiFilterBookingArchiveOpenPopupMenu:
        with("Filter auf Buchungsarchiv", KLProjectItemsBookingArchiveMenu(c));
        break;
    case pmcpiFilterCurrencyOpenPopupmenu: with("Filter auf Währung", KLProjectItemsCurrencyMenu(c)); break;
    case pmcpiFilterStatusOpenPopupmenu: with("Statusfilter", KLProjectItemsStatusMenu(c)); break;
    // Returns before tidying; the menu is still empty at this point.
    default: return m;
    }
    KLProjectItemsTidyMenu(m);
    return m;
}

// ---- tidying and reading

void KLProjectItemsTidyMenu(TKLTreeMenu &menu)
{
    Menu out;
    for (Item &i : menu) {
        // Hidden items go first, so that two separators with only hidden entries between them
        // count as neighbours.
        if (!i.visible)
            continue;
        // Compares with what was kept so far, not with the input: separator, A, separator,
        // separator, B, separator becomes A, separator, B, separator, and the loop below removes
        // the last.
        if (i.isSeparator() && (out.empty() || out.back().isSeparator()))
            continue;
        // Sub-menus are tidied by the same rules before their parent item is moved to the result.
        KLProjectItemsTidyMenu(i.children);
        out.push_back(std::move(i));
    }
    while (!out.empty() && out.back().isSeparator())
        out.pop_back();
    // The kept items were moved out of the old list, so it must be replaced as a whole here.
    menu = std::move(out);
}

const TKLTreeMenuItem *KLFindProjectItemsMenuItem(const TKLTreeMenu &menu, const QString &caption)
{
    return KLFindMenuItem(menu, caption);
}

// Grouping yields each currency once. The query sets no order, so the sequence in the menu is the
// one the database delivers.
std::vector<int> KLReadProjectItemsMenuCurrencies()
{
    std::vector<int> rows;
    KLReadMenuRows(QStringLiteral("select currency_lcid from projectitems where storniert is null and currency_lcid > 0 "
                                "group by currency_lcid"),
                   {}, [&](TKLADQuery &q) { rows.push_back(q.Fields(0).AsInteger()); });
    return rows;
}

std::vector<TKLProjectItemsMenuCategory> KLReadProjectItemsMenuCategories()
{
    std::vector<TKLProjectItemsMenuCategory> rows;
    // The name is column 0 and the key column 1, while the struct takes the key first, hence the
    // swapped indexes. When these rows feed the category menu, their order by name also decides
    // the picture numbers, so changing the order shifts the icons.
    KLReadMenuRows(QStringLiteral("select itemcategoryname,itemcategory_nr from itemcategory where storniert is null "
                                "order by itemcategoryname"),
                   {}, [&](TKLADQuery &q) { rows.push_back({q.Fields(1).AsString(), q.Fields(0).AsString()}); });
    return rows;
}

} // namespace kl
