// The date field: its range error from code, the message for typed dates,
// Enter and the calendar; the date input dialogs on it. The clock stands at
// 10.03.2026 09:00 (Berlin).
#include "kl_pickdate.h"

#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_dateinputdialogs.h"
#include "kl_datetimeedit.h"
#include "kl_desktopnotifier.h"
#include "kl_modalinput.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kl_widgettest.h"
#include "klfuncs_misc.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;
using namespace kl::test;

namespace {

// The fixed clock keeps results that depend on today's date the same on every run. 08:00 UTC is
// 09:00 in Berlin, as summer time has not begun on 10 March.
class PickDate : public ::testing::Test {
protected:
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), Qt::UTC))};
};

// Delivers the event straight to the widget and returns once it is handled, so neither focus nor a
// running event loop is needed. Return carries its "\r" text as a real key press does.
void sendKey(QWidget *target, QEvent::Type type, int key)
{
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(target, &event);
}

} // namespace

// A limit of 0 means no limit on that side, and the wording follows the limits that are set:
// between, after or before. The value 0 stands for no date and gets no message; 31.12.1899 is a
// real date and does.
TEST_F(PickDate, RangeMessages)
{
    // The same limits that a date field has from its creation.
    const TDateTime lo = EncodeDate(1900, 1, 1), hi = EncodeDate(2999, 12, 31);
    const struct {
        TDateTime value, minDate, maxDate;
        const char *message;
    } cases[] = {
        {EncodeDate(3000, 1, 1), lo, hi, "01.01.3000 - Enter a date between \"01.01.1900\" and \"31.12.2999\""},
        {EncodeDate(1899, 12, 31), lo, hi, "31.12.1899 - Enter a date between \"01.01.1900\" and \"31.12.2999\""},
        {EncodeDate(1899, 12, 31), lo, 0, "31.12.1899 - Enter a date after \"01.01.1900\""},
        {EncodeDate(3000, 1, 1), 0, hi, "01.01.3000 - Enter a date before \"31.12.2999\""},
        {EncodeDate(2026, 3, 10), lo, hi, ""},
        {0, lo, hi, ""},
        {EncodeDate(3000, 1, 1), 0, 0, ""},
    };
    // The number added to a failure tells which row of the table it came from.
    for (const auto &c : cases)
        EXPECT_EQ(KLPickDateRangeMessage(c.value, c.minDate, c.maxDate), QString::fromUtf8(c.message))
            << double(c.value);
}

// A date out of range set from code raises and the date stays; 0 never raises.
TEST_F(PickDate, DateOutOfRangeFromCodeRaises)
{
    TKLPickDate picker;
    picker.setDate(EncodeDate(2026, 3, 5));
    // Caught by hand instead of with EXPECT_THROW because the text of the error is checked too;
    // ADD_FAILURE covers the case that nothing is raised.
    try {
        picker.setDate(EncodeDate(3000, 1, 1));
        ADD_FAILURE() << "no error";
    } catch (const EJVCLException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("01.01.3000 - Enter a date between \"01.01.1900\" and \"31.12.2999\""));
    }
    // The failed call must leave both the date and the displayed text as they were, not just one
    // of them.
    EXPECT_EQ(picker.Date(), EncodeDate(2026, 3, 5));
    EXPECT_EQ(picker.text(), QStringLiteral("05.03.2026"));
    EXPECT_NO_THROW(picker.setDate(0));
    EXPECT_TRUE(picker.text().isEmpty());
    // The range is fixed at creation; DateAutoBetween lets any date through.
    EXPECT_EQ(picker.MinDate(), EncodeDate(1900, 1, 1));
    EXPECT_EQ(picker.MaxDate(), EncodeDate(2999, 12, 31));
    // 31.12.1899 lies one day before MinDate and would raise without this setting.
    picker.setDateAutoBetween(true);
    EXPECT_NO_THROW(picker.setDate(EncodeDate(1899, 12, 31)));
    EXPECT_EQ(picker.ButtonHint(), QStringLiteral("Datum wählen"));
}

// A typed date out of range: the message through the notifier, the earlier
// date back, no error; unreadable text gives the date back silently.
TEST_F(PickDate, TypedDateOutOfRangeShowsTheMessage)
{
    // Installed before the field is used, so that the message is recorded and no window opens.
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    TKLPickDate picker;
    picker.setDate(EncodeDate(2026, 3, 5));
    picker.setText(QStringLiteral("01.01.3000"));
    // The release of Enter takes the typed text, while the press opens the calendar, as
    // EnterOpensTheCalendar shows. Sending just the release keeps the calendar out of this test.
    EXPECT_NO_THROW(sendKey(&picker, QEvent::KeyRelease, Qt::Key_Return));
    ASSERT_EQ(notifier->texts().size(), 1);
    EXPECT_EQ(notifier->texts()[0], QStringLiteral("01.01.3000 - Enter a date between \"01.01.1900\" and \"31.12.2999\""));
    EXPECT_EQ(picker.Date(), EncodeDate(2026, 3, 5));
    EXPECT_EQ(picker.text(), QStringLiteral("05.03.2026"));

    picker.setText(QStringLiteral("kein Datum"));
    // CheckValidDate does the same check without a key event.
    EXPECT_NO_THROW(picker.CheckValidDate());
    EXPECT_EQ(picker.Date(), EncodeDate(2026, 3, 5));
    EXPECT_EQ(picker.text(), QStringLiteral("05.03.2026"));
    // Still the one message from the date out of range; the unreadable text added none.
    EXPECT_EQ(notifier->texts().size(), 1);

    picker.setText(QStringLiteral("24.12.2026"));
    picker.CheckValidDate();
    EXPECT_EQ(picker.Date(), EncodeDate(2026, 12, 24));
    // Empty text differs from unreadable text: it clears the date to 0 and does not bring the
    // earlier one back.
    picker.setText(QString());
    picker.CheckValidDate();
    EXPECT_EQ(double(picker.Date()), 0.0);
}

// With ColorizeWhenSet a set date shows the style's highlight, none the window colour.
TEST_F(PickDate, ColourWhenSet)
{
    TKLPickDate picker;
    picker.setColorizeWhenSet(true);
    EXPECT_EQ(picker.palette().color(QPalette::Base), KLColorFromStored(clWindow));
    picker.setDate(EncodeDate(2026, 3, 5));
    // The expected colour is looked up through the same style function and not written down, so
    // the test holds for whichever style is active.
    EXPECT_EQ(picker.palette().color(QPalette::Base),
              KLColorFromStored(KLGetStyleColorDefault(false, KLStyleReplacedBaseColor, clWindow)));
    // Setting the date back to 0 must also undo the colour, not just leave it off at the start.
    picker.setDate(0);
    EXPECT_EQ(picker.palette().color(QPalette::Base), KLColorFromStored(clWindow));
}

// Enter opens the calendar on the date, Monday first, with German hints; a
// click takes the date.
TEST_F(PickDate, EnterOpensTheCalendar)
{
    QWidget form;
    form.resize(260, 240);
    TKLPickDate picker(&form);
    picker.setGeometry(10, 10, 140, 24);
    picker.setDate(EncodeDate(2026, 3, 5));
    form.show();
    // The key press alone opens the calendar; no release is sent, as that would take the typed
    // text.
    sendKey(&picker, QEvent::KeyPress, Qt::Key_Return);
    QCalendarWidget *calendar = picker.Calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 5));
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
    // The calendar gets the field's own range, so a date the field would refuse cannot be picked
    // there.
    EXPECT_EQ(calendar->minimumDate(), QDate(1900, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2999, 12, 31));
    // The month buttons are Qt's own and are found by the names Qt gives them inside
    // QCalendarWidget. The year buttons have names of their own.
    const QStringList hints = {
        calendar->findChild<QToolButton *>(QStringLiteral("btnPrevYear"))->toolTip(),
        calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth"))->toolTip(),
        calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth"))->toolTip(),
        calendar->findChild<QToolButton *>(QStringLiteral("btnNextYear"))->toolTip()};
    EXPECT_EQ(hints, QStringList({QStringLiteral("Vorheriges Jahr"), QStringLiteral("Vorheriger Monat"),
                                  QStringLiteral("Nächster Monat"), QStringLiteral("Nächstes Jahr")}));
    calendar->findChild<QToolButton *>(QStringLiteral("btnNextYear"))->click();
    EXPECT_EQ(calendar->yearShown(), 2027);
    // The year button has turned the page to March 2027; this goes back so that the screenshot
    // shows the selected date.
    calendar->setCurrentPage(2026, 3);
    saveScreenshot(*calendar, QStringLiteral("pickdate_calendar"));
    // Sends the signal a click on that day would send, without having to find the day's cell.
    Q_EMIT calendar->clicked(QDate(2026, 3, 19));
    EXPECT_EQ(picker.Date(), EncodeDate(2026, 3, 19));
    // Pending events have to run before the check, as the calendar may still exist while its own
    // signal is being handled.
    QApplication::processEvents();
    EXPECT_EQ(picker.Calendar(), nullptr);
    saveScreenshot(form, QStringLiteral("pickdate_field"));
    EXPECT_FALSE(form.findChild<QLabel *>(QStringLiteral("lbCalendarTitle")) != nullptr);
}

// A field with a dialog title shows it above its calendar; a click takes the
// date and closes both.
TEST_F(PickDate, TheDialogTitleStandsAboveTheCalendar)
{
    QWidget form;
    form.resize(260, 240);
    TKLPickDate picker(&form);
    picker.setGeometry(10, 10, 140, 24);
    picker.setDialogTitle(QStringLiteral("Erledigt am"));
    picker.setDate(EncodeDate(2026, 3, 5));
    form.show();
    sendKey(&picker, QEvent::KeyPress, Qt::Key_Return);
    QCalendarWidget *calendar = picker.Calendar();
    ASSERT_NE(calendar, nullptr);
    // The calendar's top-level window is the popup that holds both the title and the calendar; it
    // must not be the form itself.
    QWidget *popup = calendar->window();
    ASSERT_NE(popup, &form);
    EXPECT_TRUE(popup->isVisible());
    auto *title = popup->findChild<QLabel *>(QStringLiteral("lbCalendarTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Erledigt am"));
    // Both positions are mapped into the popup, because y values relative to different parents
    // could not be compared.
    EXPECT_LT(title->mapTo(popup, QPoint(0, 0)).y(), calendar->mapTo(popup, QPoint(0, 0)).y());
    saveScreenshot(*popup, QStringLiteral("pickdate_calendar_title"));
    Q_EMIT calendar->clicked(QDate(2026, 3, 20));
    EXPECT_EQ(picker.Date(), EncodeDate(2026, 3, 20));
    QApplication::processEvents();
    EXPECT_EQ(picker.Calendar(), nullptr) << "the popup went with its calendar";
}

TEST_F(PickDate, DateDialog)
{
    TDateTime date = EncodeDate(2026, 3, 5);
    // Has to be registered before the call below, which blocks until the dialog closes; the checks
    // run while it is open.
    whenShown([](QWidget *d) {
        auto *picker = child<TKLPickDate>(d, "edDate");
        EXPECT_EQ(picker->text(), QStringLiteral("05.03.2026"));
        // Set without Enter or a change of focus, so the OK button must take the typed text
        // itself.
        picker->setText(QStringLiteral("24.12.2026"));
        saveScreenshot(*d, QStringLiteral("input_date_dialog"));
        click(d, "btnOk");
    });
    EXPECT_TRUE(desktop::InputDateDialog(nullptr, QStringLiteral("Datum"), QStringLiteral("Fällig am:"), date));
    EXPECT_EQ(date, EncodeDate(2026, 12, 24));

    whenShown([](QWidget *d) {
        child<TKLPickDate>(d, "edDate")->setText(QStringLiteral("01.01.2027"));
        // The typed 01.01.2027 must not reach `date`, which keeps 24.12.2026 from the first
        // dialog.
        click(d, "btnCancel");
    });
    EXPECT_FALSE(desktop::InputDateDialog(nullptr, QStringLiteral("Datum"), QString(), date));
    EXPECT_EQ(date, EncodeDate(2026, 12, 24));

    // A proposal out of range raises before the dialog shows.
    TDateTime wrong = EncodeDate(3000, 1, 1);
    // No whenShown is registered here, so a dialog that did open would have nobody to close it and
    // the test would hang.
    EXPECT_THROW(desktop::InputDateDialog(nullptr, QStringLiteral("Datum"), QString(), wrong), EJVCLException);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PickDate, DateTimeDialog)
{
    TDateTime value = EncodeDateTime(2026, 3, 5, 14, 30, 0);
    whenShown([](QWidget *d) {
        auto *picker = child<TKLPickDate>(d, "edDate");
        auto *time = child<TqvKLDateTimeEdit>(d, "edTime");
        EXPECT_EQ(picker->text(), QStringLiteral("05.03.2026"));
        EXPECT_EQ(time->text(), QStringLiteral("14:30"));
        picker->setText(QStringLiteral("06.03.2026"));
        // A lone "9" is read as a full hour, 09:00; the minutes of the earlier 14:30 are not kept.
        time->setText(QStringLiteral("9"));
        saveScreenshot(*d, QStringLiteral("input_datetime_dialog"));
        click(d, "btnOk");
    });
    EXPECT_TRUE(desktop::InputDateTimeDialog(nullptr, QStringLiteral("Termin"), QStringLiteral("Beginn:"), value,
                                             QStringLiteral("Datum und Uhrzeit des Termins")));
    // Date and time come back joined in one value: the typed 06.03. with the typed hour, and zero
    // seconds.
    EXPECT_EQ(DateTimeToStr(value), QStringLiteral("06.03.2026 09:00:00"));
}

// The notifier's date-time question reaches the dialog once it is installed.
TEST_F(PickDate, DesktopNotifierAsksThroughTheDialog)
{
    ScopedNotifier scoped(std::make_shared<DesktopNotifier>());
    TDateTime paid = EncodeDate(2026, 3, 5);
    // Read before the installation replaces it. The hook is shared by the whole program, so the
    // last line puts it back for the tests that follow.
    const TKLDateTimeInputHook saved = KLDesktopDateTimeInputHook().get();
    KLInstallDateInputDialogs();
    whenShown([](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Rechnung bezahlt"));
        EXPECT_EQ(child<QLabel>(d, "lbInfo")->text(), QStringLiteral("Gestartet am: 01.03.2026"));
        child<TKLPickDate>(d, "edDate")->setText(QStringLiteral("09.03.2026"));
        click(d, "btnOk");
    });
    EXPECT_TRUE(InputDateTimeDialog(nullptr, QStringLiteral("Rechnung bezahlt"), QStringLiteral("Bezahlt am"),
                                    QStringLiteral("Gestartet am: 01.03.2026"), paid));
    // The date came in without a time of day and goes out the same way, so it equals the bare
    // date.
    EXPECT_EQ(paid, EncodeDate(2026, 3, 9));
    KLDesktopDateTimeInputHook().set(saved);
}
