// The edit dialog of a time entry on every test server: without the right to
// show entries nothing is shown.

#include "timestampeditdialog_dbfixture.h"

namespace kl::test {
namespace timestampeditdialog {

TEST_F(TimestampEditDialogDb, WithoutTheShowRightNothingIsShown)
{
    grant({timestampsmenurights::PricesVisible});
    failWhenShown();
    EXPECT_FALSE(ShowTimestampEdit(nullptr, kEdited, QString(), true, acpNone));
    EXPECT_FALSE(ShowTimestampEdit(nullptr, QString(), QString(), true, acpNone));
    // the check runs now, so that it never meets a dialog of a later test
    QApplication::processEvents();
}

} // namespace timestampeditdialog
} // namespace kl::test
