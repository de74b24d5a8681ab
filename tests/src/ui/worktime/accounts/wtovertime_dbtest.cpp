// Overtime accounts and bookings on every test server, with E signed in on
// 10.03.2026: the account and booking lists' reads for the employees the user
// may see, of a master user list and of one account; a recalculated account
// keeps its type and takes the sum of its live bookings; a cancelled account;
// a booking whose balance cannot be written is not written either.
#include "wtovertime_dbfixture.h"

#include "wtovertimeaccountdialogrules.h"
#include "wtovertimeaccountrules.h"
#include "wtovertimebookingdialogrules.h"
#include "wtovertimebookingrules.h"
#include "wtconfigshared.h"

namespace kl::test {

namespace {

using WTOvertimeRulesDb = WTOvertimeDb;

// The visibility a list of E has: its own rows, or all with the right to see them.
TKLUserVisibilityInput wtOvertimeTestVisibility(bool all)
{
    TWTOvertimeVisibility v;
    v.mode = klvmAll;
    v.rightAll = all;
    v.today = QDate(2026, 3, 10);
    return WTOvertimeVisibilityInput(v);
}

TEST_F(WTOvertimeRulesDb, BothListsReadTheEmployeesTheUserMaySeeAMasterListAndOneAccount)
{
    addAccount(kAccountA, kE, 0, 3);
    addAccount(kAccountB, kApprover, 0, 5);
    addBooking(kPlus3, kAccountA, 3.0, 1);
    addBooking(kMinusHalf, kAccountB, 5.0, 2);
    const auto accountsRead = [this](const TWTOvertimeaccountListInput &in) {
        const TWTOvertimeSQL sql = WTOvertimeaccountListSQL(in);
        return keysRead(sql.sql, sql.params, QStringLiteral("overtimeaccount_nr"));
    };
    const auto bookingsRead = [this](const TWTOvertimeListInput &in) {
        const TWTOvertimeSQL sql = WTOvertimeListSQL(in);
        return keysRead(sql.sql, sql.params, QStringLiteral("overtime_nr"));
    };
    TWTOvertimeaccountListInput accounts;
    TWTOvertimeListInput bookings;
    // without the visibility right: E's own only
    accounts.visibility = wtOvertimeTestVisibility(false);
    bookings.visibility = wtOvertimeTestVisibility(false);
    EXPECT_EQ(accountsRead(accounts), QStringList{kAccountA.toUpper()});
    EXPECT_EQ(bookingsRead(bookings), QStringList{kPlus3.toUpper()});
    // the bookings of one account, as the account dialog lists them
    bookings.masterAccount_nr = kAccountA;
    EXPECT_EQ(bookingsRead(bookings), QStringList{kPlus3.toUpper()});
    bookings.masterAccount_nr = kAccountB;
    EXPECT_EQ(bookingsRead(bookings), QStringList()) << "another employee's account";
    // with the right to see all: both
    accounts.visibility = wtOvertimeTestVisibility(true);
    bookings.visibility = wtOvertimeTestVisibility(true);
    bookings.masterAccount_nr.clear();
    EXPECT_EQ(accountsRead(accounts).size(), 2);
    EXPECT_EQ(bookingsRead(bookings).size(), 2);
    // a master list skips its tokens that are no key
    accounts.masterUser_nr = kE + QStringLiteral(";x;") + kApprover;
    EXPECT_EQ(accountsRead(accounts).size(), 2);
}

TEST_F(WTOvertimeRulesDb, ARecalculatedAccountKeepsItsTypeAndTakesTheSumOfItsLiveBookings)
{
    addAccount(kAccountA, kE, int(wtotJahresarbeitszeit), 99);
    addBooking(kPlus3, kAccountA, 3.0, 1);
    addBooking(kCancelled10, kAccountA, 10.0, 2, true);
    TWTObjectOvertimeaccountDB account(main);
    ASSERT_EQ(account.ReadFromDB(kAccountA), 0);
    account.TakeSnapshot();
    // as the dialog's button: the account saved as shown first, then recalculated
    ASSERT_TRUE(WTSaveOvertimeaccount(nullptr, account));
    ASSERT_TRUE(WTRecalcOvertimeaccount(account));
    EXPECT_DOUBLE_EQ(balance(kAccountA), 3.0);
    EXPECT_DOUBLE_EQ(account.fields.totalhours, 3.0);
    EXPECT_EQ(account.fields.accounttype, int(wtotJahresarbeitszeit));
    EXPECT_EQ(count(QStringLiteral("select accounttype from overtimeaccounts where overtimeaccount_nr = '%1'")
                        .arg(kAccountA)),
              int(wtotJahresarbeitszeit));
    EXPECT_FALSE(account.HasChanged());
    // an account that is not stored is not recalculated
    TWTObjectOvertimeaccountDB unstored(main);
    unstored.fields.overtimeaccount_nr = kAccountB;
    EXPECT_FALSE(WTRecalcOvertimeaccount(unstored));
}

TEST_F(WTOvertimeRulesDb, ASecondLiveAccountOfTheTypeIsRefusedAndAnotherTypeIsInserted)
{
    addAccount(kAccountA, kE, int(wtotOvertime), 2);
    const struct {
        int type;
        bool saved;
        int accountsAfter;
    } cases[] = {{int(wtotOvertime), false, 1}, {int(wtotGleitzeit), true, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        TWTObjectOvertimeaccountDB account(main);
        account.Clear();
        WTPrepareNewOvertimeaccount(account.fields, NewGuidString(), kE, c.type, kE);
        notifier->messages.clear();
        EXPECT_EQ(WTSaveOvertimeaccount(nullptr, account), c.saved);
        EXPECT_EQ(accounts(kE), c.accountsAfter);
        ASSERT_EQ(notifier->messages.size(), c.saved ? 0 : 1);
        if (!c.saved) {
            EXPECT_EQ(notifier->messages[0].text, WTOvertimeaccountExistsText(c.type, KLGetUsername(kE)));
        }
    }
}

TEST_F(WTOvertimeRulesDb, ACancelledAccountLeavesTheListsAndItsBookingsStay)
{
    addAccount(kAccountA, kE, 0, 3);
    addBooking(kPlus3, kAccountA, 3.0, 1);
    ASSERT_TRUE(WTCancelRow(QStringLiteral("overtimeaccounts"), QStringLiteral("overtimeaccount_nr"), kAccountA));
    EXPECT_EQ(accounts(kE), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from overtimeaccounts where overtimeaccount_nr = '%1' and "
                                   "storniertvon_nr = '%2'")
                        .arg(kAccountA, kE)),
              1);
    EXPECT_DOUBLE_EQ(liveSum(kAccountA), 3.0);
    EXPECT_FALSE(WTCancelRow(QStringLiteral("overtimeaccounts"), QStringLiteral("overtimeaccount_nr"),
                             QStringLiteral("x' or '1'='1")));
}

TEST_F(WTOvertimeDb, ABookingWhoseBalanceCannotBeWrittenIsNotWrittenEither)
{
    addAccount(kAccountA, kE, 0, 3);
    addBooking(kPlus3, kAccountA, 3.0, 1);
    TWTObjectOvertimeDB booking(main);
    booking.Clear();
    WTPrepareNewOvertimeBooking(booking.fields, NewGuidString(), kAccountA, kE);
    booking.fields.totalhours = 1.5;
    booking.fields.date_begin = wtAt(3, 1);
    booking.fields.date_end = wtAt(3, 10);
    // the balance's write is refused: the booking goes with it
    WTRefuseWritesTo(QStringLiteral("overtimeaccounts"), main);
    notifier->messages.clear();
    EXPECT_FALSE(WTSaveOvertimeBooking(nullptr, booking));
    EXPECT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from overtimes")), 1);
}

} // namespace
} // namespace kl::test
