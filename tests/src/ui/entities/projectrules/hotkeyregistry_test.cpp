// The hot-key table: nothing is granted on this platform unless a grab that
// succeeds is installed; the modifier texts of the user setting.

#include "hotkeyregistry.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test::hotkeyregistry {
namespace {

// Registration is tried on local registries, first with no grab and then with one that records
// each request and agrees, and DigitRegistered is asked what was kept. Entries belong to a pair of
// modifier and key, and a digit can be held through either of its two keys. The modifier texts are
// checked apart from this, from a table.
TEST(HotkeyRegistry, WithoutAGrabNoKeyIsRegistered)
{
    THotkeyRegistry registry;
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        EXPECT_FALSE(registry.Register(3, THotkeyRegistry::DigitKey(digit)));
        EXPECT_FALSE(registry.DigitRegistered(3, digit));
    }
    EXPECT_FALSE(KLHotkeyRegistry().DigitRegistered(3, 1));
}

TEST(HotkeyRegistry, AGrantedKeyOrItsKeypadKeyCountsForTheDigit)
{
    THotkeyRegistry registry;
    QList<int> asked;
    registry.SetGrab([&asked](int, int key) {
        asked << key;
        return true;
    });
    EXPECT_TRUE(registry.Register(6, THotkeyRegistry::KeypadDigitKey(2)));
    EXPECT_TRUE(registry.Register(6, THotkeyRegistry::DigitKey(4)));
    EXPECT_TRUE(registry.Register(6, THotkeyRegistry::DigitKey(4))) << "already there: not asked again";
    // Three Register calls but two requests: the repeated digit 4 is answered from the table
    // without calling the grab.
    EXPECT_EQ(asked.size(), 2);
    // Held through the keypad key alone; DigitKey(2) was never registered.
    EXPECT_TRUE(registry.DigitRegistered(6, 2));
    EXPECT_TRUE(registry.DigitRegistered(6, 4));
    EXPECT_FALSE(registry.DigitRegistered(6, 3));
    EXPECT_FALSE(registry.DigitRegistered(3, 2)) << "another modifier";
    registry.Unregister(6, THotkeyRegistry::DigitKey(4));
    EXPECT_FALSE(registry.DigitRegistered(6, 4));
    registry.Clear();
    EXPECT_FALSE(registry.DigitRegistered(6, 2));
}

// The texts combine Alt as 1, Strg as 2 and Shift as 4, so 6 gives "Strg+Shift". Not every sum has
// a text: 4 alone and 9 (Windows plus Alt) give an empty one.
TEST(HotkeyRegistry, ModifierTexts)
{
    const struct {
        int modifier;
        const char *text;
    } cases[] = {{3, "Strg+Alt"}, {5, "Shift+Alt"}, {6, "Strg+Shift"}, {7, "Strg+Shift+Alt"},
                 {8, "Windows"},  {0, ""},          {4, ""},           {9, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.modifier);
        EXPECT_EQ(KLHotKeyModifierText(c.modifier), QString::fromUtf8(c.text));
    }
}

} // namespace
} // namespace kl::test::hotkeyregistry
