// The member count line of the workgroup dialog.

#include "workgroupeditrules.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {

TEST(WorkgroupEditRules, TheMemberCountNamesRowsAndSelection)
{
    EXPECT_EQ(WorkgroupEditUserCountText(0, 0), QStringLiteral("Anzahl Mitarbeiter: 0 / Ausgewählt: 0"));
    EXPECT_EQ(WorkgroupEditUserCountText(12, 3), QStringLiteral("Anzahl Mitarbeiter: 12 / Ausgewählt: 3"));
}

} // namespace kl::test
