#include "kl_qvmenu.h"

#include <QKeyEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kl;

// Type-ahead finds the next entry with the typed initial in upper case, never
// wraps and never finds entries with a lower-case initial.
TEST(ComboTypeAhead, StepsThroughTheInitialsThenClears)
{
    const QStringList items{QStringLiteral("Anton"), QStringLiteral("Berta"), QStringLiteral("Aachen"),
                            QStringLiteral("bernd"), QStringLiteral("Albert")};
    const struct {
        QChar key;
        std::vector<int> steps;
    } cases[] = {{QLatin1Char('a'), {0, 2, 4, -1}}, {QLatin1Char('b'), {1, -1}}, {QLatin1Char('Z'), {-1}}};
    for (const auto &c : cases) {
        int current = -1;
        for (const int expected : c.steps) {
            current = ComboTypeAheadIndex(items, current, c.key);
            EXPECT_EQ(current, expected) << QString(c.key).toStdString();
        }
    }
}

// Typed keys on the combo box select as the rule says.
TEST(ComboBoxEx, TypedLettersSelect)
{
    TqvComboBoxEx combo;
    for (const char *name : {"Anton", "Berta", "Aachen", "bernd", "Albert"})
        combo.addItem(QString::fromLatin1(name));
    combo.setCurrentIndex(-1);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&combo, &press);
        seen.push_back(combo.currentIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 4, -1}));
}

// Entries are found by the integer they carry; no selection reads -1, also
// when an entry holds -1; an unknown value keeps the selection; the later of
// two equal entries wins.
TEST(ComboBoxEx, IntegerDataSelectsAndReads)
{
    TqvComboBoxEx combo;
    combo.AddItemInteger(QStringLiteral("minus"), -1);
    combo.AddItemInteger(QStringLiteral("sieben"), 7);
    combo.AddItemInteger(QStringLiteral("acht"), 8);
    combo.AddItemInteger(QStringLiteral("sieben zwei"), 7);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(combo.AsInteger(), -1);
    EXPECT_EQ(combo.GetIntegerObjectOfIndex(2), -1);
    combo.SetAsInteger(7);
    EXPECT_EQ(combo.currentIndex(), 3);
    EXPECT_EQ(combo.AsInteger(), 7);
    EXPECT_FALSE(combo.SetIndexByObject(qint64(42)));
    EXPECT_EQ(combo.currentIndex(), 3);
    combo.SetAsInteger(8);
    EXPECT_EQ(combo.currentIndex(), 2);
    combo.SetItemIndexSafe(99);
    EXPECT_EQ(combo.currentIndex(), 3);
    combo.SetItemIndexSafe(-5);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.height(), 23);
}

// Entries carrying objects give them back; without selection nil.
TEST(ComboBoxEx, ObjectDataSelectsAndReads)
{
    QObject first, second;
    TqvComboBoxEx combo;
    combo.AddItemObject(QStringLiteral("eins"), &first);
    combo.AddItemObject(QStringLiteral("zwei"), &second);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(combo.GetObjectOfItemIndex(), nullptr);
    EXPECT_EQ(combo.GetObjectOfIndex(0), nullptr);
    ASSERT_TRUE(combo.SetIndexByObject(&second));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.GetObjectOfItemIndex(), &second);
    EXPECT_EQ(combo.GetObjectOfIndex(0), &first);
    EXPECT_EQ(combo.GetObjectOfIndex(2), nullptr);
}

// Popup menu settings and menu-item data fields are plain storage.
TEST(PopupMenu, DefaultsAndItemData)
{
    TqvPopupMenu menu;
    EXPECT_EQ(menu.Style, msStandard);
    EXPECT_FALSE(menu.ShowCheckMarks);
    EXPECT_TRUE(menu.TagStr.isEmpty());
    auto *item = new TqvMenuItem(&menu);
    EXPECT_EQ(item->ImageIndex, -1);
    item->guid1 = QStringLiteral("{G}");
    item->Integer2 = 5;
    menu.addAction(item);
    auto *back = qobject_cast<TqvMenuItem *>(menu.actions().value(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->guid1, QStringLiteral("{G}"));
    EXPECT_EQ(back->Integer2, 5);
}
