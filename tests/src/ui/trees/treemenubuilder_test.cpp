/*
 * Builds menus from lists of plain item descriptions and checks the resulting Qt actions. Each
 * test fills a TKLTreeMenu, passes it to KLAddTreeMenuItems with a set of handlers, then looks the
 * actions up by caption and reads their values or triggers them. The handlers are lambdas that
 * write into local variables, so a test can tell which callback ran and for which action. No menu
 * is opened: everything checked is in place once the build call returns, or after a trigger().
 */
#include "kl_treemenubuilder.h"
#include "kl_treemenus.h"
#include "menutestcaptions.h"

#include "kl_qstringprint.h"

#include <QActionGroup>
#include <QMenu>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Compares the whole text and looks only at the menu's own actions, so an item of a sub-menu has
// to be looked up in that sub-menu. The first match decides, which is why captions within one menu
// must differ here.
TMenuItemExtended *builderItem(const QMenu &menu, const QString &caption)
{
    for (QAction *item : menu.actions())
        if (item->text() == caption)
            return dynamic_cast<TMenuItemExtended *>(item);
    // Null also comes back from the cast above when the action found is not a TMenuItemExtended,
    // so the ASSERT_NE after a lookup covers both the caption and the type, and ends the test
    // before a null pointer is used.
    return nullptr;
}

} // namespace

TEST(TreeMenuBuilder, ItemsCarryTheirCommandValuesAndStates)
{
    // Disabled on purpose: the command number, image and strings have to reach the action even
    // when it can't be clicked.
    TKLTreeMenuItem entry = KLTreeMenuEntry(QStringLiteral("Bearbeiten"), 12, 3, QStringLiteral("a"), false);
    entry.data2 = QStringLiteral("b");
    entry.data3 = QStringLiteral("c");
    entry.guid = QStringLiteral("{0D6C1F6C-2A8B-4D5E-9F00-3A1B2C3D4E5F}");
    // Both radio items carry command 20 and differ only in their string, "1" or "2", so the string
    // is what tells the choices apart.
    TKLTreeMenuItem radioOne = KLTreeMenuEntry(QStringLiteral("Tag"), 20, -1, QStringLiteral("1"), true);
    radioOne.radioGroup = 2;
    radioOne.checked = true;
    TKLTreeMenuItem radioTwo = KLTreeMenuEntry(QStringLiteral("Woche"), 20, -1, QStringLiteral("2"), true);
    radioTwo.radioGroup = 2;
    TKLTreeMenuItem check = KLTreeMenuEntry(QStringLiteral("Summen"), 21, -1, QString(), true);
    check.autoCheck = true;
    const TKLTreeMenu items{KLTreeMenuTitle(QStringLiteral("Ansicht")), entry, radioOne, radioTwo,
                            KLTreeMenuBold(check)};

    QMenu menu;
    // Empty handlers are enough here, since the states checked below don't depend on a callback.
    KLAddTreeMenuItems(&menu, nullptr, items, TKLTreeMenuHandlers{});
    EXPECT_EQ(test::MenuTestCaptions(menu), (QStringList{QStringLiteral("Ansicht"), QStringLiteral("Bearbeiten"),
                                                  QStringLiteral("Tag"), QStringLiteral("Woche"),
                                                  QStringLiteral("Summen")}));

    TMenuItemExtended *title = builderItem(menu, QStringLiteral("Ansicht"));
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isEnabled());

    TMenuItemExtended *edit = builderItem(menu, QStringLiteral("Bearbeiten"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Tag, 12);
    EXPECT_EQ(edit->ImageIndex, 3);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(edit->String1, QStringLiteral("a"));
    EXPECT_EQ(edit->String2, QStringLiteral("b"));
    EXPECT_EQ(edit->String3, QStringLiteral("c"));
    EXPECT_EQ(edit->Guid_Nr, entry.guid);

    TMenuItemExtended *day = builderItem(menu, QStringLiteral("Tag"));
    TMenuItemExtended *week = builderItem(menu, QStringLiteral("Woche"));
    ASSERT_NE(day, nullptr);
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(day->GroupIndex, 2);
    EXPECT_TRUE(day->isChecked());
    ASSERT_NE(day->actionGroup(), nullptr);
    EXPECT_EQ(day->actionGroup(), week->actionGroup());
    // Day starts checked. The two actions share one action group, so checking week has to uncheck
    // day without any handler doing it.
    week->trigger();
    EXPECT_TRUE(week->isChecked());
    EXPECT_FALSE(day->isChecked());

    TMenuItemExtended *sums = builderItem(menu, QStringLiteral("Summen"));
    ASSERT_NE(sums, nullptr);
    EXPECT_TRUE(sums->isCheckable());
    // autoCheck makes the item checkable but does not check it; its checked flag was left unset
    // above.
    EXPECT_FALSE(sums->isChecked());
    // The bold entry is found again as the menu's default action.
    EXPECT_EQ(menu.defaultAction(), sums);
}

TEST(TreeMenuBuilder, ClicksGoToTheirHandler)
{
    TKLTreeMenuItem command = KLTreeMenuEntry(QStringLiteral("Löschen"), 5, -1, QString(), true);
    TKLTreeMenuItem comment = KLTreeMenuEntry(QStringLiteral("Besprechung"), 7, -1, QStringLiteral("x"), true);
    // This flag alone sends the click to onOtherClick; the command numbers 5 and 7 play no part in
    // the two handlers.
    comment.otherHandler = true;
    QObject *commandSender = nullptr;
    QObject *otherSender = nullptr;
    TKLTreeMenuHandlers handlers;
    handlers.onClick = [&](QObject *sender) { commandSender = sender; };
    handlers.onOtherClick = [&](QObject *sender) { otherSender = sender; };

    QMenu menu;
    KLAddTreeMenuItems(&menu, nullptr, TKLTreeMenu{command, comment}, handlers);
    TMenuItemExtended *remove = builderItem(menu, QStringLiteral("Löschen"));
    TMenuItemExtended *other = builderItem(menu, QStringLiteral("Besprechung"));
    ASSERT_NE(remove, nullptr);
    ASSERT_NE(other, nullptr);
    remove->trigger();
    // The sender is the triggered action itself, so a handler can read the command values from it.
    EXPECT_EQ(commandSender, remove);
    EXPECT_EQ(otherSender, nullptr);
    other->trigger();
    EXPECT_EQ(otherSender, other);
    // Still the first action: the second click did not reach onClick as well.
    EXPECT_EQ(commandSender, remove);
}

// Covers separators around hidden items, separators inside a sub-menu, and sub-menus filled by a
// callback or left empty.
TEST(TreeMenuBuilder, SubmenusAreFilledAndTidied)
{
    TKLTreeMenuItem hidden = KLTreeMenuShown(KLTreeMenuEntry(QStringLiteral("Versteckt"), 3, -1, QString(), true), false);
    hidden.separatorBefore = true;
    TKLTreeMenuItem shown = KLTreeMenuEntry(QStringLiteral("Drucken"), 4, -1, QString(), true);
    shown.separatorBefore = true;
    TKLTreeMenuItem filled = KLTreeMenuSubmenu(QStringLiteral("Sichtbarkeit"), -1, {});
    filled.filler = TKLTreeMenuFiller::Visibility;
    // Three sub-menus take different paths: one with its own entries, one with no entries but a
    // filler, and one with neither.
    const TKLTreeMenu items{
        KLTreeMenuEntry(QStringLiteral("Neu"), 1, -1, QString(), true), hidden, shown,
        KLTreeMenuSubmenu(QStringLiteral("Gruppieren"), -1,
                          {KLTreeMenuSeparator(), KLTreeMenuEntry(QStringLiteral("Keine"), 9, -1, QString(), true),
                           KLTreeMenuSeparator(), KLTreeMenuSeparator(),
                           KLTreeMenuEntry(QStringLiteral("Projekt"), 9, -1, QStringLiteral("1"), true)}),
        filled, KLTreeMenuSubmenu(QStringLiteral("Leer"), -1, {})};

    std::vector<TKLTreeMenuFiller> fillersAsked;
    TKLTreeMenuHandlers handlers;
    handlers.fill = [&](TKLTreeMenuFiller filler, QMenu *menu, QAction *parent) {
        // Recording each call shows later both which filler was asked for and how often.
        fillersAsked.push_back(filler);
        AddPopupMenuItem(menu, parent, QStringLiteral("Alle"), {}, 40, -1, true, true, false, 0, false);
    };
    QMenu menu;
    KLAddTreeMenuItems(&menu, nullptr, items, handlers);

    // the separator of the hidden item is left out, that of the shown one is there
    QStringList shownCaptions;
    // Invisible actions are skipped, so the check holds whether a hidden item is absent or merely
    // invisible. Two items ask for a separator before them, yet just one "-" may show, between
    // "Neu" and "Drucken".
    for (const QAction *item : menu.actions())
        if (item->isVisible())
            shownCaptions << KLMenuItemCaption(item);
    EXPECT_EQ(shownCaptions, (QStringList{QStringLiteral("Neu"), QStringLiteral("-"), QStringLiteral("Drucken"),
                                          QStringLiteral("Gruppieren"), QStringLiteral("Sichtbarkeit"),
                                          QStringLiteral("Leer")}));

    TMenuItemExtended *group = builderItem(menu, QStringLiteral("Gruppieren"));
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->menu(), nullptr);
    // Five entries went in: separator, "Keine", two separators, "Projekt". The leading separator
    // is dropped and the double one becomes one, which leaves three captions.
    EXPECT_EQ(test::MenuTestCaptions(*group->menu()),
              (QStringList{QStringLiteral("Keine"), QStringLiteral("-"), QStringLiteral("Projekt")}));
    TMenuItemExtended *project = builderItem(*group->menu(), QStringLiteral("Projekt"));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->Tag, 9);
    EXPECT_EQ(project->String1, QStringLiteral("1"));

    // Exactly one call is expected: neither the sub-menu with its own entries nor the empty one
    // asks for a filler.
    EXPECT_EQ(fillersAsked, std::vector<TKLTreeMenuFiller>{TKLTreeMenuFiller::Visibility});
    TMenuItemExtended *visibility = builderItem(menu, QStringLiteral("Sichtbarkeit"));
    ASSERT_NE(visibility, nullptr);
    ASSERT_NE(visibility->menu(), nullptr);
    EXPECT_EQ(test::MenuTestCaptions(*visibility->menu()), QStringList{QStringLiteral("Alle")});

    // a sub-menu with nothing to offer still opens, empty
    TMenuItemExtended *empty = builderItem(menu, QStringLiteral("Leer"));
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(empty->menu(), nullptr);
    EXPECT_TRUE(empty->menu()->actions().isEmpty());
}
