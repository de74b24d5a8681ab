// The rate an item takes from its template or from another item: a stored
// "Standard" (below 0) is the default rate, every other stored rate stays,
// and the built-in templates "Freie Leistung", the billing period and the
// project flat-rate price take the default rate whatever they store.

#include "itemvat.h"

#include "klentities.h"
#include "klentity.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

TEST(ItemVat, AStoredStandardIsTheDefaultRateAndTheBuiltInTemplatesAlwaysTakeIt)
{
    const QString ordinary = QStringLiteral("{5E000000-0000-4000-8000-0000000000C1}");
    const struct {
        QString key;
        double stored;
        double taken;
    } cases[] = {
        {ordinary, -1, 19},
        {ordinary, -0.5, 19},
        {ordinary, 0, 0},
        {ordinary, 7, 7},
        {ordinary, 19, 19},
        {KLNoneKeyText(), 7, 19},
        {kKLBillingPeriodCatalogitemNr.toString().toLower(), 0, 19},
        {kKLFlatRateCatalogitemNr.toString(), -1, 19},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(KLCatalogTemplateVat(c.key, c.stored, 19), c.taken) << c.key.toStdString() << " " << c.stored;
        if (c.key == ordinary)
            EXPECT_DOUBLE_EQ(KLResolveVat(c.stored, 19), c.taken) << c.stored;
    }
    EXPECT_DOUBLE_EQ(KLResolveVat(-1, 7.7), 7.7) << "the default rate as set";
}

} // namespace
} // namespace kl::test
