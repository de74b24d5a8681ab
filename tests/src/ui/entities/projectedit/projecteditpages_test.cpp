// The registry of the lists later views put on the project dialog's pages,
// offscreen and without a database.

#include "projecteditpages.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

TEST(ProjectEditPageRegistry, RegisteredListsAndTheOverviewMakeTheirPagesAvailable)
{
    TKLProjectEditPageRegistry registry;
    EXPECT_EQ(registry.Registered(), TKLProjectEditPageSet());
    registry.RegisterList(TKLProjectEditPage::Historie, {[](QWidget *p) { return new QLabel(p); }, {}, {}, {}});
    // a list without a factory counts as none
    registry.RegisterList(TKLProjectEditPage::Angebote, {});
    registry.RegisterOverview({[](QWidget *p) { return new QLabel(p); }, {}});
    const TKLProjectEditPageSet set = registry.Registered();
    EXPECT_TRUE(set.contains(TKLProjectEditPage::Historie));
    EXPECT_TRUE(set.contains(TKLProjectEditPage::Uebersicht));
    EXPECT_FALSE(set.contains(TKLProjectEditPage::Angebote));
    EXPECT_EQ(registry.List(TKLProjectEditPage::Angebote), nullptr);
    registry.UnregisterList(TKLProjectEditPage::Historie);
    registry.UnregisterOverview();
    EXPECT_EQ(registry.Registered(), TKLProjectEditPageSet());
}

} // namespace
} // namespace kl::test
