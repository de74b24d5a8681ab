/*
 * Checks the toolbar helpers from the plain rules up to the widgets. The ToolbarRules tests run on
 * lists of style, tag and visible flag without any widget; the Toolbar tests then expect the same
 * results from real buttons, which are found by their tag. The button test builds up one toolbar
 * step by step, so its later positions and visibilities depend on every button added before. The
 * last two tests cover the life of dropdown menus and the placing of menu items with their
 * separators.
 */
#include "kl_toolbuttons.h"

#include "kl_widgettest.h"

#include <QApplication>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Short names that keep each entry of the tables on one line.
constexpr int S = tbsSeparator;
constexpr int B = tbsButton;

// Reduces the entries to their visible flags, so that one comparison covers the whole list.
std::vector<bool> visibility(const std::vector<TKLToolbarEntry> &entries)
{
    std::vector<bool> v;
    for (const auto &e : entries)
        v.push_back(e.visible);
    return v;
}

} // namespace

// Separators that would lead the toolbar or follow another separator are hidden.
TEST(ToolbarRules, TidySeparators)
{
    // A separator also hides when the one before it is already hidden: in "double behind a hidden
    // one" both end up hidden and the two buttons stand without a separator. A hidden button does
    // not count as a start, so the separator after it is a leading one.
    const struct {
        const char *name;
        std::vector<TKLToolbarEntry> entries;
        std::vector<bool> expected;
    } cases[] = {
        {"leading and double", {{S, -1, true}, {B, 1, true}, {S, -1, true}, {S, -1, true}, {B, 2, true}},
         {false, true, true, false, true}},
        {"double behind a hidden one", {{B, 1, true}, {S, -1, false}, {S, -1, true}, {B, 2, true}},
         {true, false, false, true}},
        {"first visible is a separator", {{B, 1, false}, {S, -1, true}, {B, 2, true}}, {false, false, true}},
        {"nothing to do", {{B, 1, true}, {S, -1, true}, {B, 2, true}}, {true, true, true}},
        {"empty", {}, {}},
    };
    for (const auto &c : cases) {
        // KLTidySeparators changes the list in place, so it works on a copy of the constant case.
        auto entries = c.entries;
        KLTidySeparators(entries);
        EXPECT_EQ(visibility(entries), c.expected) << c.name;
    }
    // the double step alone leaves a leading separator visible
    std::vector<TKLToolbarEntry> leading{{S, -1, true}, {S, -1, true}, {B, 1, true}};
    KLHideDoubleSeparators(leading);
    EXPECT_EQ(visibility(leading), (std::vector<bool>{true, false, true}));
}

TEST(ToolbarRules, LookupsSkipSeparators)
{
    // Tag 7 is on a separator at 0 and on the buttons at 2 and 3; the lookup passes over the
    // separator and returns the first button, 2.
    const std::vector<TKLToolbarEntry> entries{{S, 7, true}, {B, 3, false}, {B, 7, true}, {B, 7, true}};
    EXPECT_EQ(KLFindToolbarEntryByTag(entries, 7), 2);
    EXPECT_EQ(KLFindToolbarEntryByTag(entries, 9), -1);
    // Tag 3 exists but is hidden and 9 is on no entry, so neither counts as visible.
    EXPECT_FALSE(KLAnyToolbarTagVisible(entries, {3, 9}));
    EXPECT_TRUE(KLAnyToolbarTagVisible(entries, {3, 7}));
    EXPECT_FALSE(KLAnyToolbarTagVisible(entries, {}));
    EXPECT_EQ(KLStripHotkey(QStringLiteral("&Neu")), QStringLiteral("Neu"));
    // A single "&" marks the hotkey and is dropped, while "&&" stands for a real ampersand and
    // leaves one.
    EXPECT_EQ(KLStripHotkey(QStringLiteral("Drucken && &Export")), QStringLiteral("Drucken & Export"));
}

// The widgets follow the rules: button order, visibility through the toolbar.
TEST(Toolbar, ButtonsSeparatorsAndLookups)
{
    QToolBar toolbar;
    // Without a toolbar both calls return null.
    EXPECT_EQ(KLAddToolbutton(nullptr, QStringLiteral("A"), 1, 0, {}, true, {}), nullptr);
    EXPECT_EQ(GetToolbuttonByTag(nullptr, 1), nullptr);

    int clicked = 0;
    TToolbuttonExtended *neu =
        KLAddToolbutton(&toolbar, QStringLiteral("&Neu"), 1, 5, QStringLiteral("Neuer Eintrag"), true,
                        [&](QObject *sender) { clicked += sender != nullptr; });
    // An assertion, because the following lines dereference the button.
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->text(), QStringLiteral("Neu"));
    EXPECT_EQ(neu->toolTip(), QStringLiteral("Neuer Eintrag"));
    EXPECT_EQ(neu->ImageIndex, 5);
    EXPECT_TRUE(toolbar.isAncestorOf(neu));
    neu->click();
    EXPECT_EQ(clicked, 1);

    TToolbuttonExtended *sep = KLAddToolbarSeparator(&toolbar, QStringLiteral("sepEdit"), true);
    EXPECT_EQ(sep->Style(), tbsSeparator);
    EXPECT_EQ(sep->Tag, -1);
    EXPECT_TRUE(sep->text().isEmpty());
    EXPECT_EQ(sep->width(), 4);
    EXPECT_EQ(sep->objectName(), QStringLiteral("sepEdit"));

    // a separator carrying the wanted tag is skipped
    TToolbuttonExtended *dash = KLAddToolbutton(&toolbar, QStringLiteral("-"), 7, -1, {}, true, {});
    // Set after the call, so that the separator carries 7 whatever tag it was created with.
    dash->Tag = 7;
    TToolbuttonExtended *seven = KLAddToolbutton(&toolbar, QStringLiteral("Sieben"), 7, 2, {}, false, {});
    EXPECT_EQ(GetToolbuttonByTag(&toolbar, 7), seven);
    EXPECT_FALSE(IsToolbuttonVisible(&toolbar, 7));
    EXPECT_EQ(SetToolbuttonVisible(&toolbar, 7, true), seven);
    EXPECT_TRUE(IsToolbuttonVisible(&toolbar, 7));
    // The toolbar is not shown yet, so isVisible() would be false for every button; isHidden()
    // tells whether the button itself was hidden. Position 3 is the button with tag 7, after the
    // first button, the separator and the dash.
    EXPECT_FALSE(KLToolbarButtons(&toolbar).at(3)->isHidden());
    // An unknown tag changes nothing and gives null.
    EXPECT_EQ(SetToolbuttonVisible(&toolbar, 99, true), nullptr);
    SetToolbuttonHint(&toolbar, 7, QStringLiteral("Hinweis"));
    SetToolbuttonImageIndex(&toolbar, 7, 12);
    EXPECT_EQ(seven->toolTip(), QStringLiteral("Hinweis"));
    EXPECT_EQ(seven->ImageIndex, 12);

    // separators for tags: absent → hidden, present and visible → shown
    EXPECT_FALSE(AddToolbarSeparatorIfVisible(&toolbar, {}, {40, 41})->ButtonVisible());
    // Tag 1 is on the first button, which is visible; one visible tag is enough, though 40 is on
    // no button.
    EXPECT_TRUE(AddToolbarSeparatorIfVisible(&toolbar, {}, {40, 1})->ButtonVisible());

    // order: Neu, sep, dash, Sieben, sep(hidden), sep → the dash and the last separator hide
    TidyToolbarSeparators(&toolbar);
    // The last separator, at 5, was added visible but follows the hidden one at 4, which still
    // counts as its predecessor, so it hides too.
    std::vector<bool> shown;
    for (const auto &e : KLToolbarEntries(&toolbar))
        shown.push_back(e.visible);
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, true, false, false}));
    // The widgets themselves have to be hidden as well, not just the entries read from the
    // toolbar.
    const std::vector<TToolbuttonExtended *> placed = KLToolbarButtons(&toolbar);
    EXPECT_TRUE(placed.at(2)->isHidden());
    EXPECT_TRUE(placed.at(5)->isHidden());

    toolbar.resize(400, 40);
    toolbar.show();
    // From here on isVisible() can be used, as the toolbar is on screen. Events are run after each
    // later change too, so that the toolbar has caught up before the state is read.
    QApplication::processEvents();
    EXPECT_TRUE(neu->isVisible());
    EXPECT_TRUE(seven->isVisible());
    EXPECT_FALSE(dash->isVisible());
    SetToolbuttonVisible(&toolbar, 7, false);
    QApplication::processEvents();
    EXPECT_FALSE(seven->isVisible());
    SetToolbuttonVisible(&toolbar, 7, true);
    QApplication::processEvents();
    EXPECT_TRUE(seven->isVisible());
    test::saveScreenshot(toolbar, QStringLiteral("toolbar_buttons"));
}

TEST(Toolbar, DropdownMenusAreMadeReplacedAndRemoved)
{
    QToolBar toolbar;
    int popups = 0;
    TToolbuttonExtended *print = KLAddToolbuttonWithMenu(&toolbar, QStringLiteral("Drucken"), 4, 3, {}, true, {},
                                                         tbsDropDown, [&](QObject *) { ++popups; });
    TKLToolbuttonMenu *first = print->DropdownMenu();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Tag, 4);
    EXPECT_TRUE(first->ShowCheckMarks);
    EXPECT_EQ(first->ImageSize, QSize(18, 18));
    EXPECT_EQ(first->ImageMarginTop, 3);
    EXPECT_EQ(first->ImageMarginRight, 2);
    EXPECT_EQ(print->popupMode(), QToolButton::MenuButtonPopup);
    // Emitting the signal runs the popup handler without opening a menu, which would need a user
    // to close it.
    Q_EMIT first->aboutToShow();
    EXPECT_EQ(popups, 1);

    // A QPointer turns null when its object is deleted. No events run before the check, so the old
    // menu has to be gone when the call returns. Comparing addresses would prove less, since a new
    // menu may reuse the old one's memory.
    QPointer<TKLToolbuttonMenu> watchFirst(first);
    // Any object will do as the image source here; only the pointer kept in the menu is compared.
    QObject images;
    SetToolbuttonDropdown(&toolbar, 4, tbsDropDown, {}, &images, false);
    EXPECT_TRUE(watchFirst.isNull());
    QPointer<TKLToolbuttonMenu> second(print->DropdownMenu());
    ASSERT_FALSE(second.isNull());
    EXPECT_FALSE(second->ShowCheckMarks);
    EXPECT_EQ(second->Images, &images);
    // The style is the same as before, yet the menu is replaced and not reused.
    SetToolbuttonDropdown(&toolbar, 4, tbsDropDown, {}, nullptr, true);
    EXPECT_TRUE(second.isNull());
    QPointer<TKLToolbuttonMenu> third(print->DropdownMenu());
    ASSERT_FALSE(third.isNull());

    // Changing to a plain button deletes the menu and leaves none in its place.
    SetToolbuttonDropdown(&toolbar, 4, tbsButton, {}, nullptr, true);
    EXPECT_TRUE(third.isNull());
    EXPECT_EQ(print->menu(), nullptr);
    EXPECT_EQ(print->Style(), tbsButton);
    SetToolbuttonDropdown(&toolbar, 99, tbsDropDown, {}, nullptr, true); // no such button: nothing
}

TEST(MenuItems, AddedWithSeparators)
{
    QMenu menu;
    auto *first = new TMenuItemExtended(QStringLiteral("Erster"), &menu);
    // Without a parent item the entry goes straight into the menu, and msmNone adds no separator.
    AddMenuItemExtended(first, &menu, nullptr, msmNone);
    auto *item = new TMenuItemExtended(QStringLiteral("Neu"), &menu);
    item->Guid_Nr = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    item->Integer2 = 5;
    AddMenuItemExtended(item, &menu, nullptr, msmBefore);
    // An assertion, because at() must not be called with an index beyond the list.
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_TRUE(menu.actions().at(1)->isSeparator());
    EXPECT_EQ(menu.actions().at(2), item);

    auto *child = new TMenuItemExtended(QStringLiteral("Kind"), &menu);
    // With a parent item the entry goes into that item's submenu, although the outer menu is
    // passed too. The submenu gets the child and the separator after it, and the outer menu keeps
    // its three entries.
    AddMenuItemExtended(child, &menu, first, msmAfter);
    ASSERT_NE(first->menu(), nullptr);
    ASSERT_EQ(first->menu()->actions().size(), 2);
    EXPECT_EQ(first->menu()->actions().at(0), child);
    EXPECT_TRUE(first->menu()->actions().at(1)->isSeparator());
    EXPECT_EQ(menu.actions().size(), 3);

    QMenuBar bar;
    auto *top = new TMenuItemExtended(QStringLiteral("Datei"), &bar);
    // A menu bar is accepted like a menu, and msmBefore adds its separator even when nothing
    // stands before the item.
    AddMenuItemExtended(top, &bar, nullptr, msmBefore);
    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_TRUE(bar.actions().at(0)->isSeparator());
    EXPECT_EQ(bar.actions().at(1), top);
}
