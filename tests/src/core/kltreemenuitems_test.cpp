/*
 * Builds small menu trees and checks how they are tidied, given a header and searched. Most
 * results are compared as one line of text from treeMenuOutline, which puts the children of a
 * sub-menu in brackets and shows a separator by its caption, a dash. Tidying changes a menu in
 * place, while the search returns a pointer into the menu it was given. The menus are built afresh
 * in each test, so no state is shared.
 */
#include "kltreemenuitems.h"

#include "kl_qstringprint.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The captions of a menu, a sub-menu's children in brackets after it.
QString treeMenuOutline(const TKLTreeMenu &menu)
{
    QStringList parts;
    for (const TKLTreeMenuItem &i : menu) {
        QString part = i.caption;
        // The brackets come from the kind and not from the children, so a sub-menu left empty
        // still shows as [] and can be told from a plain entry.
        if (i.kind == TKLTreeMenuItemKind::Submenu)
            part += QLatin1Char('[') + treeMenuOutline(i.children) + QLatin1Char(']');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

TKLTreeMenuItem outlineEntry(const QString &caption)
{
    return KLTreeMenuEntry(caption, 1, -1, QString(), true);
}

} // namespace

TEST(TreeMenuItems, TidyLeavesOutWhatAMenuDoesNotShow)
{
    TKLTreeMenuItem filled = KLTreeMenuSubmenu(QStringLiteral("Sichtbarkeit"), -1, {});
    // The sub-menu has no children yet; the filler alone must save it from being removed as empty.
    filled.filler = TKLTreeMenuFiller::Visibility;
    const struct {
        const char *name;
        TKLTreeMenu menu;
        QString outline;
    } cases[] = {
        {"hidden items and the separators around them",
         {KLTreeMenuSeparator(), outlineEntry(QStringLiteral("Neu")),
          KLTreeMenuShown(outlineEntry(QStringLiteral("Alt")), false), KLTreeMenuSeparator(), KLTreeMenuSeparator(),
          outlineEntry(QStringLiteral("Drucken")), KLTreeMenuSeparator()},
         QStringLiteral("Neu - Drucken")},
        {"a repeated caption",
         {outlineEntry(QStringLiteral("Neu")), outlineEntry(QStringLiteral("Neu"))},
         QStringLiteral("Neu")},
        {"empty sub-menus, but the one a filler fills",
         {KLTreeMenuSubmenu(QStringLiteral("Leer"), -1, {KLTreeMenuShown(outlineEntry(QStringLiteral("X")), false)}),
          filled},
         QStringLiteral("Sichtbarkeit[]")},
        {"the children too",
         {KLTreeMenuSubmenu(QStringLiteral("Gruppieren"), -1,
                            {KLTreeMenuSeparator(), outlineEntry(QStringLiteral("Keine")), KLTreeMenuSeparator()})},
         QStringLiteral("Gruppieren[Keine]")},
    };
    for (const auto &c : cases) {
        // The cases are const and KLTidyTreeMenu works on its argument, so each one is copied
        // first.
        TKLTreeMenu menu = c.menu;
        KLTidyTreeMenu(menu);
        // In the second to last kind of case, a sub-menu whose sole child is hidden disappears as
        // well, so emptiness has to be judged after the children are tidied. Separators at either
        // end go, and two in a row become one.
        EXPECT_EQ(treeMenuOutline(menu), c.outline) << c.name;
    }
}

TEST(TreeMenuItems, HeaderOnlyWithoutButtonCaptions)
{
    const TKLTreeMenu items{outlineEntry(QStringLiteral("Keine"))};
    // True means the buttons already carry captions, so the items come back without a header;
    // false puts a title and a separator in front.
    EXPECT_EQ(treeMenuOutline(KLTreeMenuWithHeader(true, QStringLiteral("Gruppieren"), items)), QStringLiteral("Keine"));
    const TKLTreeMenu withHeader = KLTreeMenuWithHeader(false, QStringLiteral("Gruppieren"), items);
    EXPECT_EQ(treeMenuOutline(withHeader), QStringLiteral("Gruppieren - Keine"));
    // front() on an empty menu is undefined, so the test stops here if nothing came back.
    ASSERT_FALSE(withHeader.empty());
    EXPECT_EQ(withHeader.front().kind, TKLTreeMenuItemKind::Title);
    // The title is a heading in bold and must not be clickable.
    EXPECT_FALSE(withHeader.front().enabled);
    EXPECT_TRUE(withHeader.front().bold);
}

TEST(TreeMenuItems, ReadingAMenu)
{
    const TKLTreeMenu menu{
        outlineEntry(QStringLiteral("Neu")), KLTreeMenuShown(outlineEntry(QStringLiteral("Alt")), false),
        KLTreeMenuSubmenu(QStringLiteral("Gruppieren"), -1, {outlineEntry(QStringLiteral("Projekt"))}),
        KLTreeMenuShown(KLTreeMenuSubmenu(QStringLiteral("Versteckt"), -1, {outlineEntry(QStringLiteral("Tief"))}),
                        false)};
    const TKLTreeMenuItem *found = KLFindMenuItem(menu, QStringLiteral("Projekt"));
    ASSERT_NE(found, nullptr);
    // Comparing addresses shows that the result is the item inside the menu and not a copy. It is
    // valid just as long as the menu lives and its lists are not changed.
    EXPECT_EQ(found, &menu[2].children[0]);
    EXPECT_EQ(KLFindMenuItem(menu, QStringLiteral("Fehlt")), nullptr);
    // found, but not offered: hidden itself or inside a hidden sub-menu
    EXPECT_NE(KLFindMenuItem(menu, QStringLiteral("Tief")), nullptr);
    // An item counts as offered when it and the sub-menus above it are shown, at any depth.
    EXPECT_TRUE(KLMenuOffers(menu, QStringLiteral("Projekt")));
    EXPECT_FALSE(KLMenuOffers(menu, QStringLiteral("Alt")));
    EXPECT_FALSE(KLMenuOffers(menu, QStringLiteral("Tief")));
    // The captions cover the top level alone: Projekt is missing although it is offered.
    EXPECT_EQ(KLTreeMenuShownCaptions(menu), (QStringList{QStringLiteral("Neu"), QStringLiteral("Gruppieren")}));
}
