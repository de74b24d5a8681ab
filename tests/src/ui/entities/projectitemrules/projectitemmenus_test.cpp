// The context menu and the drop-down menus of the project items list as data.

#include "kl_qstringprint.h"
#include "projectitemcommands_testlook.h"
#include "projectitemmenus.h"

#include <gtest/gtest.h>

namespace kl::test::projectitemmenus {
namespace {

// Wraps a command look into the context the menu builders take. The callbacks that supply booking
// archives, currencies and categories are not set here; a test of the menus built from such rows
// has to set them itself.
TKLProjectItemsMenuContext menuContext(const TKLProjectItemsCommandContext &look = lookOneSelected())
{
    TKLProjectItemsMenuContext c;
    c.look = look;
    c.currencyImage = 77;
    return c;
}

// The captions of the menu's top level ("-" for a separator).
QStringList captions(const TKLTreeMenu &menu)
{
    // Writing separators as entries of their own lets one list comparison check the captions,
    // their order and the place of each separator.
    QStringList out;
    for (const TKLTreeMenuItem &i : menu)
        out << (i.isSeparator() ? QStringLiteral("-") : i.caption);
    return out;
}

// Looks up an entry by the caption as the tests write it, with its ampersand and the shortcut
// after the tab. A missing entry is recorded as a failure, but the test goes on.
const TKLTreeMenuItem &find(const TKLTreeMenu &menu, const QString &caption)
{
    const TKLTreeMenuItem *i = KLFindProjectItemsMenuItem(menu, caption);
    // Static, so that the reference returned for a missing caption stays valid after the call and
    // the caller can still read its fields.
    static const TKLTreeMenuItem none;
    EXPECT_TRUE(i) << caption.toStdString();
    return i ? *i : none;
}

// The entries that do not suit two selected items stay in the menu and are only disabled. Since
// find() also fails on a missing caption, each line checks both that the entry is there and
// whether it can be chosen.
TEST(ProjectItemsMenus, TwoSelectedItemsOfferTheMergeButNotEditReminderOrDuplicate)
{
    TKLProjectItemsCommandContext look = lookOneSelected();
    look.tree.selectedItemCount = 2;
    const TKLTreeMenu menu = KLProjectItemsPopupMenu(menuContext(look));
    EXPECT_TRUE(find(menu, QStringLiteral("Leistungen zusammenfassen")).enabled);
    EXPECT_FALSE(find(menu, QStringLiteral("&Bearbeiten")).enabled);
    EXPECT_FALSE(find(menu, QStringLiteral("Erinnerung hinzufügen\tStrg+R")).enabled);
    EXPECT_FALSE(find(menu, QStringLiteral("Leistung duplizieren\tStrg+D")).enabled);
    EXPECT_TRUE(find(menu, QStringLiteral("&Löschen\t\t\tEntf")).enabled);
}

TEST(ProjectItemsMenus, TheContextMenuOfAnItemInItsOrderTidied)
{
    TKLProjectItemsCommandContext look = lookOneSelected();
    // With the collapse buttons on the toolbar the menu leaves out its own collapse and expand
    // entries, which is why the expected list ends with printing.
    look.collapseButtonsShown = true;
    const TKLTreeMenu menu = KLProjectItemsPopupMenu(menuContext(look));
    // The outer parentheses are needed: the preprocessor does not see braces as grouping, so the
    // commas between the captions would otherwise split the macro's arguments.
    EXPECT_EQ(captions(menu),
              (QStringList{QStringLiteral("&Bearbeiten"), QStringLiteral("-"), QStringLiteral("&Neue Projektleistung\tEinfg"),
                           QStringLiteral("&Löschen\t\t\tEntf"), QStringLiteral("-"), QStringLiteral("Erinnerung hinzufügen\tStrg+R"),
                           QStringLiteral("-"), QStringLiteral("Leistung duplizieren\tStrg+D"), QStringLiteral("-"),
                           QStringLiteral("Leistungen zusammenfassen"), QStringLiteral("-"),
                           QStringLiteral("Als abgerechnet markieren"), QStringLiteral("-"), QStringLiteral("Export nach Excel"),
                           QStringLiteral("-"), QStringLiteral("Liste &drucken\t\tStrg+P")}));
    const TKLTreeMenuItem &edit = menu.front();
    EXPECT_TRUE(edit.bold);
    EXPECT_EQ(edit.command, int(pmcpiEdit));
    EXPECT_EQ(edit.image, 2);
    EXPECT_EQ(find(menu, QStringLiteral("Liste &drucken\t\tStrg+P")).image, 3);
    EXPECT_EQ(find(menu, QStringLiteral("Leistungen zusammenfassen")).image, 118);
}

// Each case changes one look and asks whether a caption is in the menu at all, not whether it is
// enabled. Where a state swaps one entry for another, as with an accounted item, two cases with
// the same change check that the one appears and the other goes.
TEST(ProjectItemsMenus, RightsReadOnlyAndTheItemsStateShapeTheContextMenu)
{
    struct Case {
        const char *what;
        // Edits the look before the menu is built. A case with nullptr here checks the look as
        // lookOneSelected() returns it.
        std::function<void(TKLProjectItemsCommandContext &)> change;
        QString caption;
        bool offered;
    };
    const std::vector<Case> cases{
        {"no edit right: open", [](auto &c) { c.env.itemEdit = false; }, QStringLiteral("&Öffnen"), true},
        {"read-only: no edit", [](auto &c) { c.tree.readOnly = true; }, QStringLiteral("&Bearbeiten"), false},
        {"read-only: no new", [](auto &c) { c.tree.readOnly = true; }, QStringLiteral("&Neue Projektleistung\tEinfg"), false},
        {"no delete right", [](auto &c) { c.env.itemDelete = false; }, QStringLiteral("&Löschen\t\t\tEntf"), false},
        {"accounted: unmark", [](auto &c) { c.selected->date_accounted = 45000; },
         QStringLiteral("Als nicht abgerechnet markieren"), true},
        {"accounted: no mark", [](auto &c) { c.selected->date_accounted = 45000; },
         QStringLiteral("Als abgerechnet markieren"), false},
        {"on an invoice: neither", [](auto &c) { c.selected->invoice_nr = kLookClient; },
         QStringLiteral("Als abgerechnet markieren"), false},
        {"no reminder module", [](auto &c) { c.env.reminderModule = false; },
         QStringLiteral("Erinnerung hinzufügen\tStrg+R"), false},
        {"a group row: no duplicate", [](auto &c) { c.selected->Nodetype = ntpiProject; },
         QStringLiteral("Leistung duplizieren\tStrg+D"), false},
        {"no time-entry right: no export", [](auto &c) { c.env.timestampsView = false; },
         QStringLiteral("Export nach Excel"), false},
        {"print disabled by the base", [](auto &c) { c.tree.treeOptions.include(klopActionDisabledPrint); },
         QStringLiteral("Liste &drucken\t\tStrg+P"), false},
        {"with a toolbar: no settings", nullptr, QStringLiteral("Gruppierung"), false},
        {"without a toolbar: settings", [](auto &c) { c.hasToolbar = false; }, QStringLiteral("Gruppierung"), true},
        {"without a toolbar: collapse", [](auto &c) { c.hasToolbar = false; }, QStringLiteral("Alles zuklappen"), true},
        {"toolbar without both collapse buttons", nullptr, QStringLiteral("Alles aufklappen"), true},
        {"toolbar with the collapse buttons", [](auto &c) { c.collapseButtonsShown = true; },
         QStringLiteral("Alles aufklappen"), false},
        {"visibility with its option",
         [](auto &c) {
             // The grouping cases above show that settings join the context menu only when there
             // is no toolbar, so this case drops the toolbar as well as turning on the option for
             // the entry.
             c.hasToolbar = false;
             c.showFilterVisibility = true;
         },
         QStringLiteral("Sichtbarkeit"), true},
        {"open-time row: open the client",
         [](auto &c) {
             // The case sets up an open-time row completely: the selected record gets the node
             // type, and the filter gets the option that shows such rows.
             c.selected->Nodetype = ntpiTimestampTotal;
             c.tree.filter.OptionsExt.include(kloepiShowTimestamps);
         },
         QStringLiteral("Kunde öffnen"), true},
        {"open-time row, single user: no employee",
         [](auto &c) {
             // The same open-time row as in the case before, with single-user mode added, so that
             // the missing employee entry can be put down to that mode.
             c.selected->Nodetype = ntpiTimestampTotal;
             c.tree.filter.OptionsExt.include(kloepiShowTimestamps);
             c.env.singleUser = true;
         },
         QStringLiteral("Mitarbeiter öffnen"), false},
        {"an item: no open-time entries", nullptr, QStringLiteral("Offene Zeiten als Leistungsposten verbuchen"), false},
    };
    for (const Case &k : cases) {
        // Built anew for each case, because the change edits the look in place and must not carry
        // over into the next one.
        TKLProjectItemsCommandContext look = lookOneSelected();
        // Calling an empty std::function throws std::bad_function_call, so the cases without a
        // change have to be skipped here.
        if (k.change)
            k.change(look);
        const TKLTreeMenu menu = KLProjectItemsPopupMenu(menuContext(look));
        EXPECT_EQ(KLFindProjectItemsMenuItem(menu, k.caption) != nullptr, k.offered) << k.what;
    }
}

// Removes so many entries that whole groups between separators become empty. Comparing the
// complete list then shows that no separator is left at the start, at the end or between the two
// remaining entries.
TEST(ProjectItemsMenus, TheMenuHasNoLeadingTrailingOrDoubledSeparators)
{
    TKLProjectItemsCommandContext look = lookOneSelected();
    // A default-constructed environment replaces the one from the look, which takes away its
    // rights and modules together.
    look.env = TKLProjectItemsEnv{};   // no rights: little is left
    look.selected->Nodetype = ntpiProject;
    const QStringList shown = captions(KLProjectItemsPopupMenu(menuContext(look)));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Alles zuklappen")} << QStringLiteral("Alles aufklappen"));
}

// A title is a disabled first entry followed by a separator. It appears when the toolbar shows no
// captions; with captions on, the same status menu starts directly with its first choice.
TEST(ProjectItemsMenus, DropdownMenusHaveTheirTitleOnlyWhenTheToolbarShowsNoCaptions)
{
    TKLProjectItemsCommandContext look = lookOneSelected();
    look.toolbarShowsCaptions = false;
    const TKLTreeMenu titled = KLProjectItemsDropdownMenu(pmcpiFilterStatusOpenPopupmenu, menuContext(look));
    // Ends the test here if the menu is too short, since the lines below read its first two
    // entries by index.
    ASSERT_GE(titled.size(), 2u);
    EXPECT_EQ(titled[0].kind, TKLTreeMenuItemKind::Title);
    EXPECT_EQ(titled[0].caption, QStringLiteral("Statusfilter"));
    EXPECT_FALSE(titled[0].enabled);
    EXPECT_TRUE(titled[1].isSeparator());
    // the new menu has no title
    EXPECT_EQ(captions(KLProjectItemsDropdownMenu(pmcpiNewOpenPopupmenu, menuContext(look))),
              (QStringList{QStringLiteral("&Neue Projektleistung"), QStringLiteral("Mehrfacherfassung aus Leistungskatalog")}));
    look.toolbarShowsCaptions = true;
    EXPECT_EQ(captions(KLProjectItemsDropdownMenu(pmcpiFilterStatusOpenPopupmenu, menuContext(look))),
              (QStringList{QStringLiteral("Alle anzeigen"), QStringLiteral("-"), QStringLiteral("Offene"),
                           QStringLiteral("Abgerechnete"), QStringLiteral("Nicht verrechenbar")}));
    // Editing is a plain command without a drop-down, and asking for its menu gives an empty one.
    EXPECT_TRUE(KLProjectItemsDropdownMenu(pmcpiEdit, menuContext(look)).empty());
    // The category drop-down names an image list of its own, so the image numbers of its entries
    // count within that list.
    EXPECT_EQ(KLProjectItemsDropdownImages(pmcpiCategoryOpenPopupMenu), TKLTreeMenuImages::ItemCategories);
}

// Sets a value for each of the five menus and collects what is checked. The category grouping, the
// legend and the 3D view show up as checked as well although this test does not set them; they are
// switches that stand beside the radio choice and come with the starting look.
TEST(ProjectItemsMenus, TheCheckedEntryOfEachRadioMenuFollowsTheSettings)
{
    TKLProjectItemsCommandContext look = lookOneSelected();
    look.tree.filter.FilterStatus = klfspiInvoiced;
    look.tree.filter.FilterDate = klfdDateLastMonth;
    // The number of a user field counts from 1 while the caption list is indexed from 0: field 2
    // is the second caption, "Bauabschnitt".
    look.tree.filter.GroupBy = KLProjectItemsGroupByUserdef(2);
    look.tree.filter.ChartMode = klcmShowMoney;
    look.tree.filter.OpenTimesSumUpMode = klsurpWeek;
    // A caption with a leading underscore marks a field that is not in use, so only the first two
    // fields can be offered for grouping.
    look.env.userfieldCaptions = QStringList{QStringLiteral("Los"), QStringLiteral("Bauabschnitt"), QStringLiteral("_Alt")};
    const TKLProjectItemsMenuContext c = menuContext(look);
    // Lists the checked captions and adds a star to the bold ones, so one comparison covers both
    // properties. "Abgerechnete*" is checked and bold, "Legende anzeigen" is checked only.
    const auto checked = [](const TKLTreeMenu &menu) {
        QStringList out;
        for (const TKLTreeMenuItem &i : menu)
            if (i.checked)
                out << i.caption + (i.bold ? QStringLiteral("*") : QString());
        return out;
    };
    EXPECT_EQ(checked(KLProjectItemsStatusMenu(c)), QStringList{QStringLiteral("Abgerechnete*")});
    // date entries are never bold
    EXPECT_EQ(checked(KLProjectItemsDateMenu(c)), QStringList{QStringLiteral("Letzter Monat")});
    EXPECT_EQ(checked(KLProjectItemsGroupByMenu(c)), (QStringList{QStringLiteral("Bauabschnitt*"), QStringLiteral("Kategorie*")}));
    EXPECT_EQ(checked(KLProjectItemsChartMenu(c)),
              (QStringList{QStringLiteral("Diagramm für Preis*"), QStringLiteral("Legende anzeigen"), QStringLiteral("3D-Ansicht")}));
    EXPECT_EQ(checked(KLProjectItemsSumUpMenu(c)), QStringList{QStringLiteral("Kalenderwoche*")});
    const TKLTreeMenuItem &field = find(KLProjectItemsGroupByMenu(c), QStringLiteral("Bauabschnitt"));
    EXPECT_EQ(field.command, int(pmcpiGroupByUserDef));
    EXPECT_EQ(field.data, QStringLiteral("2"));
    // a field not in use is not offered; grouping by category on offers its off command
    EXPECT_FALSE(KLFindProjectItemsMenuItem(KLProjectItemsGroupByMenu(c), QStringLiteral("Alt")));
    EXPECT_EQ(find(KLProjectItemsGroupByMenu(c), QStringLiteral("Kategorie")).command, int(pmcpiGroupByCategoryOff));
    const TKLTreeMenuItem &sumUp = find(KLProjectItemsSumUpMenu(c), QStringLiteral("Kalenderwoche"));
    EXPECT_EQ(sumUp.data, QString::number(int(klsurpWeek)));
}

// Turns several things off at once, so each expected list shows their combined effect. The menus
// are compared as the builders return them, before tidying, which is why two separators can stand
// next to each other where the group between them is empty.
TEST(ProjectItemsMenus, MenusLeaveOutWhatTheInstallationAndRightsDoNotOffer)
{
    TKLProjectItemsCommandContext look = lookOneSelected();
    look.env.singleUser = true;
    look.env.clientModule = false;
    look.activitiesView = false;
    look.tree.filter.OptionsExt.include(kloepiShowDateFilterUserdefined);
    // Five captions, all with the underscore of an unused field, leave the group of user fields
    // without entries.
    look.env.userfieldCaptions = QStringList(5, QStringLiteral("_Frei"));
    const TKLProjectItemsMenuContext c = menuContext(look);
    EXPECT_EQ(captions(KLProjectItemsGroupByMenu(c)),
              (QStringList{QStringLiteral("Keine"), QStringLiteral("-"), QStringLiteral("Projekt"),
                           QStringLiteral("Monat/Jahr"), QStringLiteral("Währung"), QStringLiteral("-"),
                           QStringLiteral("-"), QStringLiteral("Kategorie")}));
    // A copy that is not const, because tidying changes the menu in place. Of the three separators
    // in the list above two remain: the pair around the empty group of user fields becomes one.
    TKLTreeMenu groupBy = KLProjectItemsGroupByMenu(c);
    KLProjectItemsTidyMenu(groupBy);   // the user-field separator is hidden without fields
    EXPECT_EQ(captions(groupBy).count(QStringLiteral("-")), 2);
    EXPECT_EQ(captions(KLProjectItemsSumUpMenu(c)),
              (QStringList{QStringLiteral("Hauptprojekt"), QStringLiteral("Projekt"), QStringLiteral("Aufgabe"),
                           QStringLiteral("-"), QStringLiteral("Projekttyp"), QStringLiteral("-"), QStringLiteral("-"),
                           QStringLiteral("Tagessummen"), QStringLiteral("Kalenderwoche"), QStringLiteral("Monat")}));
    EXPECT_EQ(captions(KLProjectItemsOptionsMenu(c)),
              (QStringList{QStringLiteral("Leistungen ohne Mitarbeiterzuordnung anzeigen"), QStringLiteral("-"),
                           QStringLiteral("Projektnummern anzeigen")}));
    // Skips the first eleven entries and compares only the end of the menu, which the user-defined
    // date option adds. An entry added further up would shift this position.
    EXPECT_EQ(captions(KLProjectItemsDateMenu(c)).mid(11), (QStringList{QStringLiteral("-"), QStringLiteral("Freie Eingabe")}));
}

// These menus mix fixed entries with rows fetched through the callbacks of the context. The data
// of an entry carries what its command needs to identify the choice: a small number for some fixed
// archive entries, the key for an archive or category, and the number of the locale for a
// currency.
TEST(ProjectItemsMenus, RowMenusListTheirRowsWithKeysAsData)
{
    TKLProjectItemsCommandContext look = lookOneSelected();
    look.tree.filter.FilterBookingArchive_Nr = kLookClient;
    look.tree.filter.FilterCurrency = 1031;
    // The category filter holds several keys in one string, separated by semicolons. The second
    // key is put into lower case to check that the comparison ignores case.
    look.tree.filter.FilterItemCategory_Nr = kLookUser + u';' + kLookOther.toLower();
    TKLProjectItemsMenuContext c = menuContext(look);
    // Each archive row gives key, name, first day and last day, the days as TDateTime day numbers.
    // 45292 is 01.01.2024 and 45382 is 31.03.2024, which the caption below shows in brackets after
    // the name.
    c.bookingArchives = [] {
        return std::vector<TKLMenuBookingArchive>{{kLookClient, QStringLiteral("Q1"), 45292, 45382},
                                                  {kLookProject, QStringLiteral("Q4"), 45200, 45291}};
    };
    c.currencies = [] { return std::vector<int>{1031, 2057}; };
    c.currencySymbol = [](int lcid) { return lcid == 1031 ? QStringLiteral("€") : QStringLiteral("£"); };
    // The first category has no name; the menu shows it as "< ohne >" and still finds it by its
    // key.
    c.categories = [] {
        return std::vector<TKLProjectItemsMenuCategory>{{kLookUser, QString()}, {kLookOther, QStringLiteral("Material")},
                                                        {kLookItem, QStringLiteral("Zeiten")}};
    };
    const TKLTreeMenu archives = KLProjectItemsBookingArchiveMenu(c);
    // The checks below use fixed positions, so the test stops here if the size is wrong. The two
    // archive rows come last, at 5 and 6, after the separator at 4.
    ASSERT_EQ(archives.size(), 7u);
    EXPECT_FALSE(archives[0].checked);   // "Alle anzeigen" with an archive set
    EXPECT_TRUE(archives[4].isSeparator());
    EXPECT_EQ(archives[5].caption, QStringLiteral("Q1 (01.01.2024-31.03.2024)"));
    EXPECT_EQ(archives[5].data, kLookClient);
    EXPECT_TRUE(archives[5].checked);
    EXPECT_EQ(archives[2].data, QStringLiteral("1"));
    EXPECT_EQ(archives[3].data, QStringLiteral("2"));
    // Fixed entries and archive rows all run the same command, so the data alone tells them apart.
    // Separators are skipped because they are not choices.
    for (const TKLTreeMenuItem &i : archives) {
        if (!i.isSeparator()) {
            EXPECT_EQ(i.command, int(pmcpiFilterBookingArchive)) << i.caption.toStdString();
        }
    }

    const TKLTreeMenu currencies = KLProjectItemsCurrencyMenu(c);
    EXPECT_EQ(captions(currencies), (QStringList{QStringLiteral("Alle Anzeigen"), QStringLiteral("-"), QStringLiteral("€"),
                                                 QStringLiteral("£")}));
    // The filter holds 1031, the locale whose symbol the callback gives as the euro sign.
    EXPECT_TRUE(currencies[2].checked);
    EXPECT_EQ(currencies[3].data, QStringLiteral("2057"));

    const TKLTreeMenu categories = KLProjectItemsCategoryMenu(c);
    EXPECT_EQ(captions(categories), (QStringList{QStringLiteral("Alle Anzeigen"), QStringLiteral("-"), QStringLiteral("< ohne >"),
                                                 QStringLiteral("Material"), QStringLiteral("Zeiten")}));
    // With two keys in the filter, the entry for all categories is unchecked and both matching
    // rows are checked; this menu allows more than one check mark, unlike a radio menu.
    EXPECT_FALSE(categories[0].checked);
    EXPECT_TRUE(categories[2].checked);
    EXPECT_TRUE(categories[3].checked);   // the key in another case
    EXPECT_FALSE(categories[4].checked);
    EXPECT_EQ(categories[4].image, 2);
    EXPECT_EQ(categories[4].data, kLookItem);
}

} // namespace
} // namespace kl::test::projectitemmenus
