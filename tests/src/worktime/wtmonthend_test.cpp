// Without a server: when a month has ended (the first moment of the next
// month, read from the clock) with its message, the month texts, and which
// year and month each entry of the close-month choice closes.

#include "wtmonthrequests.h"
#include "wtovertimeaccounts.h"

#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kl_testsupport.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl {
namespace {

// Drives the month rules from fixed dates instead of the real time. monthEndAt builds local
// wall-clock moments for a FixedClock, and a RecordingNotifier keeps what would have been shown,
// so the tests can compare texts and count messages. IsMonthEndReached is tested by moving that
// clock across a month boundary. The choice functions take today as a parameter and need no clock.
// The dialog test joins both: its button texts follow from the clock's date and the flags passed
// in.
QDateTime monthEndAt(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::systemTimeZone());
}

TEST(WTMonthEnd, TheMonthEndsWithItsLastMoment)
{
    // February 2026 has 28 days, so this is its last second and the month must still count as
    // open.
    auto clock = std::make_shared<FixedClock>(monthEndAt(2026, 2, 28, 23, 59, 59));
    ScopedClock scopedClock(clock);
    auto notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier(notifier);

    // The third argument decides only whether a refusal is reported. The first call leaves the
    // list empty, and the same question with true adds exactly one message.
    EXPECT_FALSE(IsMonthEndReached(2026, 2, false));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_FALSE(IsMonthEndReached(2026, 2, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Das Monatsende des abzuschließenden Monats Februar 2026 ist noch nicht erreicht."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Monatsende noch nicht erreicht"));
    EXPECT_TRUE(IsMonthEndReached(2026, 1, true));

    // The boundary is inclusive: midnight on 1 March already ends February, while March itself has
    // just begun.
    clock->set(monthEndAt(2026, 3, 1, 0, 0));
    EXPECT_TRUE(IsMonthEndReached(2026, 2, true));
    EXPECT_FALSE(IsMonthEndReached(2026, 3, false));
    // December ends with the year.
    clock->set(monthEndAt(2026, 12, 31, 23, 59));
    EXPECT_FALSE(IsMonthEndReached(2026, 12, false));
    clock->set(monthEndAt(2027, 1, 1, 0, 0));
    EXPECT_TRUE(IsMonthEndReached(2026, 12, false));

    // Outside the range: false, without a message.
    notifier->messages.clear();
    // December 1999 lies long before the clock's 2027, so its false comes from the range check and
    // not from the date. Messages are requested here, which makes the empty list below meaningful.
    for (const auto &[year, month] : {std::pair{1999, 12}, std::pair{2026, 0}, std::pair{2026, 13}, std::pair{2026, -1}})
        EXPECT_FALSE(IsMonthEndReached(year, month, true)) << year << "/" << month;
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST(WTMonthEnd, MonthTexts)
{
    EXPECT_EQ(WTMonthText(2026, 2), QStringLiteral("Februar 2026"));
    EXPECT_EQ(WTMonthText(2026, 3), QStringLiteral("März 2026"));
    EXPECT_EQ(WTMonthText(2026, 13), QString());
}

TEST(WTMonthEnd, EachChoiceClosesItsPeriod)
{
    // In the expected values month 0 stands for a whole year, and year 0 with month 0 for
    // everything.
    struct Case {
        TDateTime today;
        int choice;
        int year, month;
    };
    const Case cases[] = {
        {EncodeDate(2026, 3, 2), wtcmcCurrent, 2026, 2},
        {EncodeDate(2026, 3, 2), wtcmcPreviousMonth, 2026, 1},
        {EncodeDate(2026, 1, 15), wtcmcCurrent, 2025, 12},      // January: December of the year before
        {EncodeDate(2026, 1, 15), wtcmcPreviousMonth, 2025, 11},
        {EncodeDate(2026, 3, 31), wtcmcCurrent, 2026, 2},       // the day clamped to 28 February
        {EncodeDate(2026, 3, 2), wtcmcCurrentYear, 2026, 0},
        {EncodeDate(2026, 3, 2), wtcmcPreviousYear, 2025, 0},
        {EncodeDate(2026, 3, 2), wtcmcAll, 0, 0},
    };
    for (const Case &c : cases) {
        // Starts at -1 because 0 is a valid result for both values; an output left unwritten would
        // otherwise pass for the year or all choices.
        int year = -1;
        int month = -1;
        ASSERT_TRUE(CloseMonthChoicePeriod(c.choice, c.today, year, month)) << c.choice;
        EXPECT_EQ(year, c.year) << c.choice << " " << DateToStr(c.today).toStdString();
        EXPECT_EQ(month, c.month) << c.choice << " " << DateToStr(c.today).toStdString();
    }
    int year = 0;
    int month = 0;
    // A choice must be exactly one entry. 3 sets two bits at once, and 32 is the bit above the
    // mask 31 that offers all five entries.
    EXPECT_FALSE(CloseMonthChoicePeriod(3, EncodeDate(2026, 3, 2), year, month));
    EXPECT_FALSE(CloseMonthChoicePeriod(32, EncodeDate(2026, 3, 2), year, month));
}

TEST(WTMonthEnd, TheChoiceOffersTheFlaggedEntriesInOrder)
{
    // In January the month entries fall into 2025 while the current year is still 2026, so a
    // mix-up of the two would show.
    const TDateTime today = EncodeDate(2026, 1, 15);
    const QList<QPair<int, QString>> all = CloseMonthChoiceEntries(31, today);
    const QList<QPair<int, QString>> expected = {
        {wtcmcCurrent, QStringLiteral("Aktuell (Dezember 2025)")},
        {wtcmcPreviousMonth, QStringLiteral("Vormonat (November 2025)")},
        {wtcmcCurrentYear, QStringLiteral("Aktuelles Jahr (2026)")},
        {wtcmcPreviousYear, QStringLiteral("Vorjahr (2025)")},
        {wtcmcAll, QStringLiteral("Alles")},
    };
    EXPECT_EQ(all, expected);
    // A bitwise or carries no order, so the order of the result comes from the function: the
    // previous month stays ahead of all.
    const QList<QPair<int, QString>> some = CloseMonthChoiceEntries(wtcmcAll | wtcmcPreviousMonth, today);
    EXPECT_EQ(some, (QList<QPair<int, QString>>{expected[1], expected[4]}));
}

TEST(WTMonthEnd, CancellingTheChoiceClosesNothing)
{
    ScopedClock scopedClock(std::make_shared<FixedClock>(monthEndAt(2026, 3, 2, 10, 0)));
    auto notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier(notifier);
    EXPECT_FALSE(ShowCloseMonthDialog(nullptr, QStringLiteral("{7A000000-0000-4000-8000-0000000000E1}"),
                                      wtcmcCurrent | wtcmcCurrentYear));
    ASSERT_EQ(notifier->messages.size(), 1);
    const TNotification &choice = notifier->messages[0];
    EXPECT_EQ(choice.caption, QStringLiteral("Monat abschließen"));
    EXPECT_EQ(choice.text, QStringLiteral("Wählen Sie den Zeitraum den Sie abschließen möchten."));
    // Only the two flagged choices become buttons, with cancel added as the last one.
    EXPECT_EQ(choice.buttonCaptions, QStringList({QStringLiteral("Aktuell (Februar 2026)"),
                                                  QStringLiteral("Aktuelles Jahr (2026)"), QStringLiteral("&Abbrechen")}));
    EXPECT_EQ(choice.defaultResult, 102);
}

} // namespace
} // namespace kl
