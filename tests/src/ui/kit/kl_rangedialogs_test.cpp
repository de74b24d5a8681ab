// The time-range dialog driven as a user would: OK takes both times of day in
// the order entered, Cancel keeps the caller's values.
#include "kl_rangedialogs.h"

#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_datetimeedit.h"
#include "kl_modalinput.h"
#include "kl_sysutils.h"
#include "kl_widgettest.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class TimeRangeDialog : public ::testing::Test {
protected:
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), Qt::UTC))};
};

bool ask(TDateTime &first, TDateTime &second)
{
    return desktop::InputTimeRangeDialog(nullptr, QStringLiteral("Arbeitszeit"), QStringLiteral("Von:"),
                                         QStringLiteral("Bis:"), first, second);
}

} // namespace

TEST_F(TimeRangeDialog, ReturnsTheTimesOfDayAsEntered)
{
    TDateTime first = EncodeDateTime(2026, 3, 5, 14, 0, 0);
    TDateTime second = EncodeDateTime(2026, 3, 5, 16, 45, 0);
    whenShown([](QWidget *d) {
        EXPECT_EQ(child<QLabel>(d, "lbTime1")->text(), QStringLiteral("Von:"));
        EXPECT_EQ(child<QLabel>(d, "lbTime2")->text(), QStringLiteral("Bis:"));
        auto *one = child<TqvKLDateTimeEdit>(d, "edTime1");
        auto *two = child<TqvKLDateTimeEdit>(d, "edTime2");
        EXPECT_EQ(one->text(), QStringLiteral("14:00"));
        EXPECT_EQ(two->text(), QStringLiteral("16:45"));
        EXPECT_EQ(d->focusWidget(), one);
        EXPECT_GE(d->width(), 250);
        saveScreenshot(*d, QStringLiteral("input_timerange_dialog"));
        // Later first: the order stays as entered.
        one->setText(QStringLiteral("18"));
        two->setText(QStringLiteral("9:30"));
        click(d, "btnOk");
    });
    ASSERT_TRUE(ask(first, second));
    EXPECT_DOUBLE_EQ(double(first), double(EncodeTime(18, 0, 0)));
    EXPECT_DOUBLE_EQ(double(second), double(EncodeTime(9, 30, 0)));

    whenShown([](QWidget *d) {
        child<TqvKLDateTimeEdit>(d, "edTime1")->setText(QStringLiteral("7"));
        click(d, "btnCancel");
    });
    EXPECT_FALSE(ask(first, second));
    EXPECT_EQ(TimeToStr(first), QStringLiteral("18:00:00"));
    EXPECT_EQ(TimeToStr(second), QStringLiteral("09:30:00"));
}
