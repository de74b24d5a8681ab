// The spin edit of the work-time dialogs: AsFloat rounds to single precision
// both ways, the dialog's range and decimals decide what it keeps (Qt's own
// default range cuts a large value to 99,99), and it shows the decimal comma.

#include "kl_spinedit.h"

#include <gtest/gtest.h>

namespace kl {

TEST(SpinEdit, AsFloatRoundsAValueOfMoreThanSevenDigitsToSinglePrecision)
{
    TqvSpinEdit edit;
    edit.setRange(0, 1e9);
    edit.setDecimals(3);
    edit.setValue(1234567.891);
    EXPECT_DOUBLE_EQ(edit.value(), 1234567.891);
    EXPECT_EQ(edit.AsFloat(), 1234567.875f);
    edit.SetAsFloat(1234567.891f);
    EXPECT_DOUBLE_EQ(edit.value(), 1234567.875);
}

TEST(SpinEdit, QtsDefaultRangeAndDecimalsHoldUntilTheDialogSetsItsOwn)
{
    TqvSpinEdit edit;
    EXPECT_DOUBLE_EQ(edit.minimum(), 0.0);
    EXPECT_DOUBLE_EQ(edit.maximum(), 99.99);
    EXPECT_EQ(edit.decimals(), 2);
    edit.SetAsFloat(1234567.891f);
    EXPECT_EQ(edit.AsFloat(), 99.99f);
    edit.setValue(30.5);
    EXPECT_EQ(edit.text(), QStringLiteral("30,50"));
    EXPECT_TRUE(edit.alignment().testFlag(Qt::AlignLeft));
}

} // namespace kl
