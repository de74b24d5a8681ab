/*
 * Builds real QMenu and QToolBar objects through the tree helpers and compares the resulting
 * texts, flags, order and pixels with fixed expectations. Most menu cases start with
 * AddPopupMenuItem, whose arguments decide whether an item is enabled, visible, default or part of
 * a radio group, and then pass that item on to the separator or tidying functions. The caption
 * lists show a separator as "-". The toolbar cases set style and captions first and then ask for
 * the size.
 */
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "menutestcaptions.h"

#include "businessterms.h"
#include "kl_qstringprint.h"
#include "sysconfiguration.h"

#include <QActionGroup>
#include <QFrame>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kl;

TEST(TreeMenus, HalfBecomesOneSlashTwo)
{
    EXPECT_EQ(KLMenuCaption(QStringLiteral("Urlaub ½ Tag")), QStringLiteral("Urlaub 1/2 Tag"));
    // The signs are replaced one by one with no space put between them, so two in a row run
    // together.
    EXPECT_EQ(KLMenuCaption(QStringLiteral("½½")), QStringLiteral("1/21/2"));
    QMenu menu;
    TMenuItemExtended *item = AddPopupMenuItem(&menu, nullptr, QStringLiteral("Urlaub ½ Tag"), {}, 5, -1, true, true,
                                               false, 0, false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Urlaub 1/2 Tag"));
}

TEST(TreeMenus, CaptionsAreTranslated)
{
    ScopedKLConfig config;
    KLSetBusinessTranslationsEnabled(true);
    // ReadConfig takes the setting from this text, so the text has to be in place before the
    // caption is asked for. One call then does both steps: Kunde becomes Mandant and ½ becomes
    // 1/2.
    KLSysConfiguration()->sysparams.setText(QStringLiteral("[Config]\r\nBusinessTranslationsClient=1\r\n"));
    ASSERT_TRUE(KLSysConfiguration()->ReadConfig(false));
    EXPECT_EQ(KLMenuCaption(QStringLiteral("Kunde ½")), QStringLiteral("Mandant 1/2"));
    KLSetBusinessTranslationsEnabled(false);
}

TEST(TreeMenus, ItemCarriesItsCommandAndData)
{
    QMenu menu;
    QObject *clicked = nullptr;
    // After the image index come enabled (false), visible (true) and the default mark (true);
    // group index 0 with the next flag false leaves the item without a check mark.
    TMenuItemExtended *item = AddPopupMenuItem(&menu, nullptr, QStringLiteral("Speichern unter ..."),
                                               [&](QObject *sender) { clicked = sender; }, 201, 142, false, true, true,
                                               0, false, QStringLiteral("7"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Tag, 201);
    EXPECT_EQ(item->ImageIndex, 142);
    EXPECT_EQ(item->String1, QStringLiteral("7"));
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(item->isCheckable());
    EXPECT_EQ(menu.defaultAction(), item);
    // A disabled QAction ignores trigger(), so the item is enabled first; otherwise clicked would
    // stay null.
    item->setEnabled(true);
    item->trigger();
    EXPECT_EQ(clicked, item);
    EXPECT_EQ(AddPopupMenuItem(nullptr, nullptr, QStringLiteral("x"), {}, 1, -1, true, true, false, 0, false), nullptr);
}

TEST(TreeMenus, RadioItemsUnderAParent)
{
    QMenu menu;
    TMenuItemExtended *parent = AddPopupMenuItem(&menu, nullptr, QStringLiteral("Löschen"), {}, 0, -1, true, true,
                                                 false, 0, false);
    // Giving an item as the parent puts the new one in that item's submenu. Both children share
    // tag 202 and differ in the string passed last.
    TMenuItemExtended *one = AddPopupMenuItem(&menu, parent, QStringLiteral("1. A"), {}, 202, -1, true, true, true, 1,
                                              true, QStringLiteral("1"));
    TMenuItemExtended *two = AddPopupMenuItem(&menu, parent, QStringLiteral("2. B"), {}, 202, -1, true, true, false, 1,
                                              false, QStringLiteral("2"));
    ASSERT_NE(parent->menu(), nullptr);
    EXPECT_EQ(test::MenuTestCaptions(*parent->menu()), (QStringList{"1. A", "2. B"}));
    EXPECT_EQ(test::MenuTestCaptions(menu), QStringList{"Löschen"});
    ASSERT_NE(one->actionGroup(), nullptr);
    // The equal group index 1 places both items in one exclusive QActionGroup; Qt then unchecks
    // the first when the second is triggered below.
    EXPECT_EQ(one->actionGroup(), two->actionGroup());
    EXPECT_TRUE(one->actionGroup()->isExclusive());
    EXPECT_EQ(one->GroupIndex, 1);
    EXPECT_TRUE(one->isChecked());
    // a checked item is marked by its check, not bold
    EXPECT_EQ(parent->menu()->defaultAction(), nullptr);
    two->trigger();
    EXPECT_TRUE(two->isChecked());
    EXPECT_FALSE(one->isChecked());
}

TEST(TreeMenus, Separators)
{
    QMenu menu;
    TMenuItemExtended *a = AddPopupMenuItem(&menu, nullptr, QStringLiteral("A"), {}, 1, -1, true, true, false, 0, false);
    TMenuItemExtended *hidden =
        AddPopupMenuItem(&menu, nullptr, QStringLiteral("X"), {}, 2, -1, true, false, false, 0, false);
    ASSERT_NE(InsertSeparatorBefore(a), nullptr);
    // The line goes to the end of the menu, not directly behind the item: from -, A, X it makes -,
    // A, X, -.
    ASSERT_NE(AppendSeparatorAfter(a), nullptr);
    EXPECT_EQ(InsertSeparatorBefore(hidden), nullptr);
    EXPECT_EQ(AppendSeparatorAfter(hidden), nullptr);
    EXPECT_EQ(InsertSeparatorBefore(nullptr), nullptr);
    TMenuItemExtended *separator = AddMenuSeparator(&menu, nullptr);
    ASSERT_NE(separator, nullptr);
    EXPECT_TRUE(separator->isSeparator());
    // No text: the style would draw it as a "-" before the line.
    EXPECT_TRUE(AddMenuSeparatorForComponent(&menu, nullptr)->text().isEmpty());
    EXPECT_EQ(AddMenuSeparatorForComponent(nullptr, nullptr), nullptr);
    // One line before A, one appended after it and one from each of the two later calls make four;
    // X is listed although it is hidden.
    EXPECT_EQ(test::MenuTestCaptions(menu), (QStringList{"-", "A", "X", "-", "-", "-"}));
}

// Every way of adding a separator draws the plain line of the style, as a
// separator Qt makes itself: no text beside it.
TEST(TreeMenus, SeparatorsDrawThePlainLine)
{
    // The menu is not shown, so it is polished and given its size hint before the grab; images of
    // different sizes would not compare equal.
    const auto picture = [](QMenu &menu) {
        menu.ensurePolished();
        menu.resize(menu.sizeHint());
        return menu.grab().toImage();
    };
    QMenu plain;
    plain.addAction(QStringLiteral("A"));
    plain.addSeparator();
    plain.addAction(QStringLiteral("B"));
    const QImage expected = picture(plain);
    const struct {
        const char *name;
        std::function<void(QMenu &menu, QAction *a)> separate;
    } cases[] = {
        {"AddMenuSeparator", [](QMenu &menu, QAction *) { AddMenuSeparator(&menu, nullptr); }},
        {"AppendSeparatorAfter", [](QMenu &, QAction *a) { AppendSeparatorAfter(a); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QMenu menu;
        QAction *a = AddPopupMenuItem(&menu, nullptr, QStringLiteral("A"), {}, 1, -1, true, true, false, 0, false);
        c.separate(menu, a);
        AddPopupMenuItem(&menu, nullptr, QStringLiteral("B"), {}, 2, -1, true, true, false, 0, false);
        EXPECT_EQ(picture(menu), expected);
    }
    // InsertSeparatorBefore needs the following item to exist already, so it cannot run in the
    // loop, where the separator is added before B.
    QMenu before;
    before.addAction(QStringLiteral("A"));
    QAction *b = AddPopupMenuItem(&before, nullptr, QStringLiteral("B"), {}, 2, -1, true, true, false, 0, false);
    InsertSeparatorBefore(b);
    EXPECT_EQ(picture(before), expected);
}

// Tidying: hidden items go, doubled captions go, a leading separator goes.
TEST(TreeMenus, StripRule)
{
    // The kept numbers are indexes into the original list. In the first case 0 leads, 2 is hidden
    // and 4 doubles 3, which leaves 1, 3 and 5. In the second, 3 doubles 1 once the hidden 2
    // between them is gone, so hidden items must not count when neighbours are compared.
    const struct {
        const char *name;
        std::vector<TKLMenuEntry> entries;
        std::vector<int> kept;
    } cases[] = {
        {"hidden item between separators", {{"-"}, {"A"}, {"X", false}, {"-"}, {"-"}, {"B"}}, {1, 3, 5}},
        {"separator around a hidden item", {{"A"}, {"-"}, {"X", false}, {"-"}, {"B"}}, {0, 1, 4}},
        {"trailing separator stays", {{"A"}, {"-"}}, {0, 1}},
        {"two leading separators", {{"-"}, {"-"}, {"A"}}, {2}},
        {"doubled item captions too", {{"A"}, {"A"}, {"B"}}, {0, 2}},
        {"empty", {}, {}},
        {"all hidden", {{"A", false}, {"-", false}}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLMenuEntriesKept(c.entries), c.kept) << c.name;
}

TEST(TreeMenus, StripMenu)
{
    QMenu menu;
    AddMenuSeparator(&menu, nullptr);
    // QPointer turns null when its object is destroyed, so it can tell a deleted item from one
    // merely taken out of the menu.
    QPointer<TMenuItemExtended> a = AddPopupMenuItem(&menu, nullptr, QStringLiteral("A"), {}, 1, -1, true, true, false, 0, false);
    QPointer<TMenuItemExtended> x = AddPopupMenuItem(&menu, nullptr, QStringLiteral("X"), {}, 2, -1, true, false, false, 0, false);
    AddMenuSeparator(&menu, nullptr);
    AddMenuSeparator(&menu, nullptr);
    AddPopupMenuItem(&menu, nullptr, QStringLiteral("B"), {}, 3, -1, true, true, false, 0, false);
    KLStripDuplicateSeparators(&menu);
    EXPECT_EQ(test::MenuTestCaptions(menu), (QStringList{"A", "-", "B"}));
    EXPECT_FALSE(x);   // freed with the menu's other removed items
    EXPECT_TRUE(a);
    KLStripDuplicateSeparators(nullptr);
}

TEST(TreeMenus, CompareTextLocale)
{
    EXPECT_EQ(CompareTextLocale(QStringLiteral("äpfel"), QStringLiteral("Äpfel")), 0);
    // Ä sorts with A and therefore before B, although its code point U+00C4 is higher than that of
    // B; a plain comparison of code units would fail here.
    EXPECT_LT(CompareTextLocale(QStringLiteral("Äpfel"), QStringLiteral("Birnen")), 0);
    EXPECT_GT(CompareTextLocale(QStringLiteral("zebra"), QStringLiteral("Apfel")), 0);
}

TEST(TreeMenus, WindowNamesCountTheOpenOnes)
{
    const QString guid = QStringLiteral("{1A2B3C4D-0000-4000-8000-00000000000A}");
    QStringList open{QStringLiteral("frmMain")};
    // The braces and hyphens of the GUID are left out of the name. The open frmMain does not
    // count, so the number starts at 0; once the first name is in the list the next one ends in
    // _1, while another tree name still starts at _0.
    const QString first = KLTreeWindowName(QStringLiteral("vtvUsers"), guid, open);
    EXPECT_EQ(first, QStringLiteral("vtvUsersWindow1A2B3C4D00004000800000000000000A_0"));
    open << first.toLower();   // matched ignoring case
    EXPECT_EQ(KLTreeWindowName(QStringLiteral("vtvUsers"), guid, open),
              QStringLiteral("vtvUsersWindow1A2B3C4D00004000800000000000000A_1"));
    EXPECT_EQ(KLTreeWindowName(QStringLiteral("vtvProjects"), guid, open),
              QStringLiteral("vtvProjectsWindow1A2B3C4D00004000800000000000000A_0"));
}

TEST(TreeToolbars, ButtonHeights)
{
    // The first argument says whether captions show, the second whether list style is on. Without
    // captions the style makes no difference.
    EXPECT_EQ(KLToolbarButtonHeight(false, false), 23);
    EXPECT_EQ(KLToolbarButtonHeight(false, true), 23);
    EXPECT_EQ(KLToolbarButtonHeight(true, true), 30);
    EXPECT_EQ(KLToolbarButtonHeight(true, false), 33);
}

TEST(TreeToolbars, AutoSizeByCaptionsAndStyle)
{
    const struct {
        const char *name;
        bool captions;
        bool list;
        int height;
        int panelHeight;
    } cases[] = {{"no captions", false, false, 23, 25}, {"list", true, true, 30, 40}, {"captions under", true, false, 33, 40}};
    for (const auto &c : cases) {
        QWidget window;
        auto *panelWidget = new QFrame(&window);
        QFrame &panel = *panelWidget;
        auto *layout = new QVBoxLayout(&panel);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *toolbar = new QToolBar(&panel);
        layout->addWidget(toolbar);
        TToolbuttonExtended *button = KLAddToolbutton(toolbar, QStringLiteral("Neu"), 100, 0, QStringLiteral("Neu"), true, {});
        KLSetToolbarListStyle(toolbar, c.list);
        KLSetToolbarShowCaptions(toolbar, c.captions);
        EXPECT_EQ(KLToolbarShowsCaptions(toolbar), c.captions) << c.name;
        EXPECT_EQ(button->toolButtonStyle(), toolbar->toolButtonStyle()) << c.name;
        // Sizing skips a hidden toolbar, so the window has to be shown before the call.
        window.show();
        KLAutoSizeToolbar(toolbar);
        EXPECT_EQ(toolbar->height(), c.height) << c.name;
        EXPECT_EQ(button->height(), c.height) << c.name;
        EXPECT_EQ(panel.height(), c.panelHeight) << c.name;
    }
    // hidden or missing: nothing
    QToolBar hidden;
    hidden.setFixedHeight(50);
    hidden.hide();
    KLAutoSizeToolbar(&hidden);
    EXPECT_EQ(hidden.height(), 50);
    KLAutoSizeToolbar(nullptr);
}
