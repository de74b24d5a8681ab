// The currency controls: the selection rules as a table, the selector on the
// machine's locale list with the company currency of the system settings, and
// the label of the user's currency.

#include "kl_currencycombo.h"

#include "configuration.h"
#include "currencies.h"
#include "kl_widgettest.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(CurrencyComboRules, LcidOfTheSelectionAndEntryOfALcid)
{
    const QList<int> objects{1033, 1031, -1, 2055};
    const struct {
        const char *what;
        int index, lcid;
    } reads[] = {{"nothing selected: the company currency", -1, 1031},
                 {"an entry: its locale", 3, 2055},
                 {"the separator line: 0", 2, 0}};
    for (const auto &r : reads)
        EXPECT_EQ(KLCurrencyComboLcid(objects, r.index, 1031), r.lcid) << r.what;
    const struct {
        const char *what;
        int lcid, index;
    } writes[] = {{"0: the company currency", 0, 1},
                  {"below 0: the company currency", -5, 1},
                  {"a listed locale", 2055, 3},
                  {"a locale not listed: nothing", 4242, -1}};
    for (const auto &w : writes)
        EXPECT_EQ(KLCurrencyComboIndex(objects, w.lcid, 1031), w.index) << w.what;
}

class CurrencyControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        KLConfigInitialize();
        ASSERT_NE(KLSysConfiguration(), nullptr);
        KLSysConfiguration()->currency_lcid = 1031;
    }
    void TearDown() override { KLConfigFinalize(); }
};

TEST_F(CurrencyControls, ComboSelectsTheCompanyCurrencyAndStoresLcids)
{
    TqvKLCurrencyCombo combo;
    EXPECT_EQ(combo.maxVisibleItems(), 30);
    EXPECT_FALSE(combo.isEditable());
    // The favourites above the separator, the company currency selected.
    EXPECT_EQ(combo.itemData(0).toInt(), 1033);
    EXPECT_EQ(combo.currentText(), QString::fromUtf8("EURO - €"));
    EXPECT_EQ(combo.currency_lcid(), 1031);

    combo.Setcurrency_lcid(2055);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Schweiz (CHF)"));
    EXPECT_EQ(combo.currency_lcid(), 2055);
    combo.resize(260, combo.sizeHint().height());
    test::saveScreenshot(combo, QStringLiteral("currencycombo_chf"));

    combo.Setcurrency_lcid(0);
    EXPECT_EQ(combo.currency_lcid(), 1031);
    EXPECT_EQ(combo.currentText(), QString::fromUtf8("EURO - €"));

    combo.setCurrentIndex(combo.findText(CurrencyListSeparator()));
    ASSERT_GE(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currency_lcid(), 0);

    combo.Setcurrency_lcid(4242);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currency_lcid(), 1031);
}

TEST_F(CurrencyControls, LabelShowsTheUsersCurrency)
{
    KLConfigurationCreate();
    ASSERT_NE(KLConfiguration(), nullptr);
    KLConfiguration()->currency_lcid = 2055;
    KLConfiguration()->CurrencyformatSetting = cfWindows;
    {
        TqvKLLabelCurrency label;
        EXPECT_EQ(label.currency_lcid(), 2055);
        EXPECT_EQ(label.text(), QStringLiteral("CHF"));
    }
    KLConfiguration()->CurrencyformatSetting = cfUserdefined;
    {
        TqvKLLabelCurrency label;
        EXPECT_EQ(label.currency_lcid(), -1);
    }
    KLConfigurationFree();
}
