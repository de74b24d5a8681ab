// The time and duration input dialogs driven as a user would: OK takes the
// entry, Cancel keeps the caller's value. The clock stands at 10.03.2026
// 09:00 (Berlin).
#include "kl_kitinputdialogs.h"

#include "kl_clock.h"
#include "kl_datetimeedit.h"
#include "kl_modalinput.h"
#include "kl_sysutils.h"
#include "kl_widgettest.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;
using namespace kl::test;

namespace {

class KitInputDialogs : public ::testing::Test {
protected:
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), Qt::UTC))};
};

} // namespace

// Zero shows an empty edit; on OK the date part stays and the time is the entered one.
TEST_F(KitInputDialogs, TimeDialogKeepsTheDatePart)
{
    TDateTime value = 0;
    whenShown([](QWidget *d) {
        auto *edit = child<TqvKLDateTimeEdit>(d, "edTime");
        EXPECT_TRUE(edit->text().isEmpty());
        edit->setText(QStringLiteral("8"));
        click(d, "btnOk");
    });
    EXPECT_TRUE(desktop::InputTimeDialog(nullptr, QStringLiteral("Uhrzeit"), QStringLiteral("Beginn:"), value));
    EXPECT_DOUBLE_EQ(double(value), double(EncodeTime(8, 0, 0)));

    value = EncodeDateTime(2026, 3, 5, 14, 0, 0);
    whenShown([](QWidget *d) {
        auto *edit = child<TqvKLDateTimeEdit>(d, "edTime");
        EXPECT_EQ(edit->text(), QStringLiteral("14:00"));
        edit->setText(QStringLiteral("7:30"));
        saveScreenshot(*d, QStringLiteral("input_time_dialog"));
        click(d, "btnOk");
    });
    EXPECT_TRUE(desktop::InputTimeDialog(nullptr, QStringLiteral("Uhrzeit"), QStringLiteral("Beginn:"), value,
                                         QStringLiteral("Die Uhrzeit des Termins")));
    EXPECT_EQ(DateTimeToStr(value), QStringLiteral("05.03.2026 07:30:00"));

    whenShown([](QWidget *d) {
        child<TqvKLDateTimeEdit>(d, "edTime")->setText(QStringLiteral("12:00"));
        click(d, "btnCancel");
    });
    EXPECT_FALSE(desktop::InputTimeDialog(nullptr, QStringLiteral("Uhrzeit"), QString(), value));
    EXPECT_EQ(DateTimeToStr(value), QStringLiteral("05.03.2026 07:30:00"));
}

// The limits hold on OK; the hint and the default info line are shown; an
// unreadable entry gives 0 minutes.
TEST_F(KitInputDialogs, DurationDialogKeepsItsLimits)
{
    int minutes = 30;
    whenShown([](QWidget *d) {
        auto *edit = child<TqvKLEditDuration>(d, "edDuration");
        EXPECT_EQ(edit->currentText(), QStringLiteral("30 min."));
        EXPECT_EQ(edit->toolTip(), desktop::KLInputDurationHint());
        EXPECT_EQ(child<QLabel>(d, "lbInfo")->text(), QStringLiteral("Minuten/Stunden z.B. \"30m\",\"1.5h\""));
        EXPECT_EQ(d->findChild<TqvKLDateTimeEdit *>(QStringLiteral("edTime")), nullptr);
        edit->setEditText(QStringLiteral("10h"));
        click(d, "btnOk");
    });
    EXPECT_TRUE(desktop::InputDurationDialog(nullptr, QStringLiteral("Pause"), QStringLiteral("Dauer:"), minutes, 0,
                                             480, klddmTextualMinutes, kldlmPause, kldemMinutes));
    EXPECT_EQ(minutes, 480);

    whenShown([](QWidget *d) {
        child<TqvKLEditDuration>(d, "edDuration")->setEditText(QStringLiteral("Quatsch"));
        click(d, "btnOk");
    });
    EXPECT_TRUE(desktop::InputDurationDialog(nullptr, QStringLiteral("Pause"), QString(), minutes, 0, 0,
                                             klddmTextualMinutes, kldlmPause, kldemMinutes));
    EXPECT_EQ(minutes, 0);

    minutes = 45;
    whenShown([](QWidget *d) { click(d, "btnCancel"); });
    EXPECT_FALSE(desktop::InputDurationDialog(nullptr, QStringLiteral("Pause"), QString(), minutes, 0, 0,
                                              klddmTextualMinutes, kldlmPause, kldemMinutes));
    EXPECT_EQ(minutes, 45);
}

// With a time-control mode the time edit shows now plus the duration and
// the duration follows a typed end time.
TEST_F(KitInputDialogs, DurationDialogWithTimeEdit)
{
    int minutes = 30;
    whenShown([](QWidget *d) {
        auto *time = child<TqvKLDateTimeEdit>(d, "edTime");
        EXPECT_EQ(time->text(), QStringLiteral("09:30"));
        EXPECT_EQ(child<QLabel>(d, "lbEquals")->text(), QStringLiteral(" = "));
        time->setText(QStringLiteral("11:00"));
        time->FinishEntry();
        EXPECT_EQ(child<TqvKLEditDuration>(d, "edDuration")->currentText(), QStringLiteral("2:00 h"));
        saveScreenshot(*d, QStringLiteral("input_duration_dialog"));
        click(d, "btnOk");
    });
    EXPECT_TRUE(desktop::InputDurationDialog(nullptr, QStringLiteral("Erinnerung"), QStringLiteral("Dauer:"), minutes,
                                             0, 0, klddmTextualShort, kldlmEstimated, kldemMinutes,
                                             QStringLiteral("Bis wann?"), klstmAddToTime));
    EXPECT_EQ(minutes, 120);
}
