// The date-range dialog driven as a user would: OK takes both dates in the
// order entered, Cancel keeps the caller's dates, a date out of the fields'
// range is refused before the dialog shows.
#include "kl_daterangedialog.h"

#include "daytext.h"
#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_modalinput.h"
#include "kl_pickdate.h"
#include "kl_sysutils.h"
#include "kl_widgettest.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class DateRangeDialog : public ::testing::Test {
protected:
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), Qt::UTC))};
};

bool ask(TDateTime &first, TDateTime &second)
{
    return desktop::InputDateRangeDialog(nullptr, QStringLiteral("Zeitraum"), QStringLiteral("Von:"),
                                         QStringLiteral("Bis:"), first, second);
}

} // namespace

TEST_F(DateRangeDialog, ReturnsBothDatesAsEntered)
{
    TDateTime first = day("01.03.2026");
    TDateTime second = day("31.03.2026");
    whenShown([](QWidget *d) {
        EXPECT_EQ(child<QLabel>(d, "lbDate1")->text(), QStringLiteral("Von:"));
        EXPECT_EQ(child<QLabel>(d, "lbDate2")->text(), QStringLiteral("Bis:"));
        auto *one = child<TKLPickDate>(d, "edDate1");
        auto *two = child<TKLPickDate>(d, "edDate2");
        EXPECT_EQ(one->text(), QStringLiteral("01.03.2026"));
        EXPECT_EQ(two->text(), QStringLiteral("31.03.2026"));
        EXPECT_EQ(d->focusWidget(), one);
        saveScreenshot(*d, QStringLiteral("input_daterange_dialog"));
        // A till before the from is returned as it is.
        one->setText(QStringLiteral("15.04.2026"));
        two->setText(QStringLiteral("02.04.2026"));
        click(d, "btnOk");
    });
    ASSERT_TRUE(ask(first, second));
    EXPECT_EQ(DateToStr(first), QStringLiteral("15.04.2026"));
    EXPECT_EQ(DateToStr(second), QStringLiteral("02.04.2026"));

    whenShown([](QWidget *d) {
        child<TKLPickDate>(d, "edDate2")->setText(QString());
        click(d, "btnCancel");
    });
    EXPECT_FALSE(ask(first, second));
    EXPECT_EQ(DateToStr(second), QStringLiteral("02.04.2026"));

    // Unreadable text keeps the date shown; an emptied field gives 0.
    whenShown([](QWidget *d) {
        child<TKLPickDate>(d, "edDate1")->setText(QStringLiteral("xyz"));
        child<TKLPickDate>(d, "edDate2")->setText(QString());
        click(d, "btnOk");
    });
    ASSERT_TRUE(ask(first, second));
    EXPECT_EQ(DateToStr(first), QStringLiteral("15.04.2026"));
    EXPECT_EQ(second.days(), 0.0);
}

TEST_F(DateRangeDialog, DateOutOfRangeIsRefusedBeforeShowing)
{
    TDateTime first = day("01.03.2026");
    TDateTime second = day("01.01.3000");
    EXPECT_THROW(ask(first, second), EJVCLException);
    EXPECT_EQ(DateToStr(first), QStringLiteral("01.03.2026"));
}
