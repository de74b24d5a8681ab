// The proposal of a new payment reminder from the live reminders and the
// system settings' fees and days.

#include "reminderproposal.h"

#include "kl_clock.h"
#include "sysconfiguration.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace kl {
namespace {

// A fixed day makes the due dates countable by hand: 14 days later is 24 June.
const QDate kReminderToday(2026, 6, 10);

// The setting names count from 1 while reminder levels count from 0, so level 0 uses the level1
// fields. The fees and the days all differ, which exposes a mix-up of levels.
void FillReminderSettings(TSysConfiguration &c)
{
    c.invoicereminder_fee_level1 = 0;
    c.invoicereminder_fee_level2 = 50000;  // 5.00
    c.invoicereminder_fee_level3 = 100000; // 10.00
    c.invoicereminder_fee_level4 = 150000; // 15.00
    c.invoicereminder_days_level1 = 14;
    c.invoicereminder_days_level2 = 10;
    c.invoicereminder_days_level3 = 7;
    c.invoicereminder_days_level4 = 5;
    c.invoicereminder_template = QStringLiteral("KL_REMINDER");
}

// Each reminder entry holds its level and whether it was cancelled; the other fields are what the
// proposal must contain.
struct ReminderProposalCase {
    const char *name;
    std::vector<TInvoiceReminderEntry> reminders;
    int level;
    const char *caption;
    Currency fee;
    QDate due;
};

// Gives failures a readable name instead of a byte dump of the parameter.
void PrintTo(const ReminderProposalCase &c, std::ostream *os) { *os << c.name; }

class ReminderProposalTable : public ::testing::TestWithParam<ReminderProposalCase> {};

TEST_P(ReminderProposalTable, NextLevelWithItsFeeAndDays)
{
    const ReminderProposalCase &c = GetParam();
    TSysConfiguration config;
    FillReminderSettings(config);
    // The day is passed in, so this table does not depend on any clock.
    const TInvoiceReminderProposal p = ProposeInvoiceReminder(c.reminders, config, kReminderToday);
    EXPECT_EQ(p.reminderlevel, c.level);
    EXPECT_EQ(p.levelcaption, QString::fromUtf8(c.caption));
    EXPECT_EQ(p.reminderfee, c.fee);
    EXPECT_EQ(p.date_due, c.due);
    EXPECT_EQ(p.date_sent, kReminderToday);
    EXPECT_EQ(p.templatename, QStringLiteral("KL_REMINDER"));
}

// The proposal is one level above the live reminders. Levels 0 and 1 lead to level 2, with the
// level3 settings: 10.00 and 7 days, due 17 June. After level 3 it stays at 3, with 15.00 and 5
// days, due 15 June. The names at the end may hold only letters, digits and underscores, as
// GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderProposalTable,
    ::testing::Values(
        ReminderProposalCase{"none", {}, 0, "Zahlungserinnerung", 0, QDate(2026, 6, 24)},
        ReminderProposalCase{"levels_0_and_1", {{0, false}, {1, false}}, 2, "2.Mahnung", 100000, QDate(2026, 6, 17)},
        ReminderProposalCase{"cancelled_does_not_count", {{0, false}, {1, false}, {2, true}}, 2, "2.Mahnung", 100000,
                     QDate(2026, 6, 17)},
        ReminderProposalCase{"only_cancelled", {{1, true}}, 0, "Zahlungserinnerung", 0, QDate(2026, 6, 24)},
        ReminderProposalCase{"after_last_again_last", {{0, false}, {3, false}}, 3, "Letzte Mahnung", 150000,
                     QDate(2026, 6, 15)}),
    [](const ::testing::TestParamInfo<ReminderProposalCase> &i) { return std::string(i.param.name); });

TEST(ReminderLevel, FeeOfAChangedLevelAndCaptionsOutsideTheRange)
{
    TSysConfiguration config;
    FillReminderSettings(config);
    EXPECT_EQ(InvoiceReminderLevelFee(config, 3), 150000);
    EXPECT_EQ(InvoiceReminderLevelFee(config, 0), 0);
    // Fees and days take the nearest valid level: 9 is treated as 3, and -2 as 0. Captions do not,
    // so level 4 has an empty one.
    EXPECT_EQ(InvoiceReminderLevelFee(config, 9), 150000);
    EXPECT_EQ(InvoiceReminderLevelDays(config, -2), 14);
    EXPECT_TRUE(InvoiceReminderLevelCaption(4).isEmpty());
    EXPECT_EQ(InvoiceReminderLevelCaption(1), QStringLiteral("1.Mahnung"));
}

TEST(ReminderProposal, WrittenTodayByTheProcessClock)
{
    // The time is given in the system's zone, so the local date is 10 June wherever the test runs.
    ScopedClock clock(std::make_shared<FixedClock>(QDateTime(QDate(2026, 6, 10), QTime(10, 0), QTimeZone::systemTimeZone())));
    TSysConfiguration config;
    FillReminderSettings(config);
    // Without a day argument the proposal takes today from the clock pinned above. Level 1 has 10
    // days, hence 20 June.
    const TInvoiceReminderProposal p = ProposeInvoiceReminder({{0, false}}, config);
    EXPECT_EQ(p.reminderlevel, 1);
    EXPECT_EQ(p.date_sent, kReminderToday);
    EXPECT_EQ(p.date_due, QDate(2026, 6, 20));
    EXPECT_EQ(p.reminderfee, 50000);
}

// What the reminder dialog shows and its letter prints, in cents: the open
// amount of the invoice is what is left after the payments, and the letter
// asks for it with the fee.
TEST(ReminderFigures, WhatIsLeftOfTheInvoiceAndTheOpenAmountWithTheFee)
{
    // Amounts are ten-thousandths. First row: 1,048.97 + 199.30 = 1,248.27, less 300.00 paid
    // leaves 948.27, plus the fee of 10.00 makes 958.27. In the third row total and VAT are added
    // before rounding: 100.0049 + 19.0011 = 119.006 gives 119.01, where rounding each part first
    // would give 119.00.
    const struct {
        const char *what;
        Currency total, vat, paid, fee;
        Currency invoiceTotal, paymentLeft, reminderfee, amountDue;
    } cases[] = {
        {"partly paid", 10'489'700, 1'993'000, 3'000'000, 100'000, 12'482'700, 9'482'700, 100'000, 9'582'700},
        {"nothing paid, no fee", 10'489'700, 1'993'000, 0, 0, 12'482'700, 12'482'700, 0, 12'482'700},
        // the stored four decimals go to cents once, as the invoice list has them
        {"four decimals", 1'000'049, 190'011, 0, 25'000, 1'190'100, 1'190'100, 25'000, 1'215'100},
        {"a fee of four decimals", 1'000'000, 190'000, 500'000, 12'345, 1'190'000, 690'000, 12'300, 702'300},
    };
    for (const auto &c : cases) {
        const TInvoiceReminderFigures f = InvoiceReminderFiguresOf(c.total, c.vat, c.paid, c.fee);
        EXPECT_EQ(f.invoiceTotal, c.invoiceTotal) << c.what;
        EXPECT_EQ(f.paymentReceived, c.paid) << c.what;
        EXPECT_EQ(f.paymentLeft, c.paymentLeft) << c.what;
        // The fee is rounded on its own before it is added: 1.2345 becomes 1.23, and 69.00 + 1.23
        // = 70.23.
        EXPECT_EQ(f.reminderfee, c.reminderfee) << c.what;
        EXPECT_EQ(f.amountDue, c.amountDue) << c.what;
    }
}

} // namespace
} // namespace kl
