// The vacation-account list's statements on every test server: the live
// accounts of one or several master employees (tokens that are no key
// skipped) by name or by year in either direction, for a reader who sees
// everyone's or only her own; a cancelled account; a changed account written
// and recalculated; and the vacation days of an account's year.
#include "wtvacationaccount_dbfixture.h"

#include "wtconfigshared.h"
#include "wtabsencelistrules.h"
#include "wtobjects.h"
#include "wtvacationaccountrules.h"
#include "wtvacationaccounts.h"

namespace kl::test {

namespace {

using WTVacationAccountRulesDb = WTVacationAccountsDb;

TEST_F(WTVacationAccountRulesDb, TheListReadsTheAccountsOfItsMasterEmployeesByNameOrYearForWhomTheReaderMaySee)
{
    const QString other = QStringLiteral("{E3000000-0000-4000-8000-000000102025}");
    const QString account2024 = QStringLiteral("{E3000000-0000-4000-8000-000000002024}");
    addAccount(other, 2025, 20, 0, 20, kApprover);
    addAccount(account2024, 2024, 10, 0, 10);
    const auto read = [this](const QString &master, int sortColumn, Qt::SortOrder order, bool seesAll) {
        TWTVacationAccountFilter filter;
        filter.masterUser_nr = master;
        filter.sortColumn = sortColumn;
        filter.sortOrder = order;
        filter.visibility.mode = klvmAll;
        filter.visibility.rightAll = seesAll;
        const TWTVacationAccountSQL sql = WTVacationAccountListSQL(filter);
        EXPECT_TRUE(sql.valid);
        return keysRead(sql.sql, sql.params, QStringLiteral("vacationaccount_nr"));
    };
    const QString e2025 = kAccountE2025.toUpper(), e2024 = account2024.toUpper(), b2025 = other.toUpper();
    const QString both = kE + QStringLiteral(";x;") + kApprover;
    // everyone's: both employees' accounts, by name
    QStringList all = read(both, wtvacUsername, Qt::AscendingOrder, true);
    EXPECT_EQ(all.size(), 3);
    EXPECT_EQ(all.first(), b2025) << "Bernd Brandt before Erika Muster";
    EXPECT_EQ(read(kE, wtvacUsername, Qt::AscendingOrder, true).size(), 2);
    // one employee's by year, either way
    EXPECT_EQ(read(kE, wtvacYear, Qt::AscendingOrder, true), (QStringList{e2024, e2025}));
    EXPECT_EQ(read(kE, wtvacYear, Qt::DescendingOrder, true), (QStringList{e2025, e2024}));
    // without the right to see everyone's: her own only
    all = read(both, wtvacUsername, Qt::AscendingOrder, false);
    EXPECT_EQ(all.size(), 2);
    EXPECT_FALSE(all.contains(b2025));
    EXPECT_EQ(read(kApprover, wtvacYear, Qt::AscendingOrder, false), QStringList());
    EXPECT_EQ(read(kE, wtvacYear, Qt::AscendingOrder, false), (QStringList{e2024, e2025}));
}

TEST_F(WTVacationAccountRulesDb, ACancelledAccountNamesTheUserWhoCancelledIt)
{
    ASSERT_TRUE(WTCancelRow(QStringLiteral("vacationaccounts"), QStringLiteral("vacationaccount_nr"), kAccountE2025));
    EXPECT_EQ(count(QStringLiteral("select count(*) from vacationaccounts where storniert is not null and "
                                   "storniertvon_nr = '%1' and vacationaccount_nr = '%2'")
                        .arg(kE, kAccountE2025)),
              1);
    EXPECT_EQ(liveAccounts(), 0);
}

TEST_F(WTVacationAccountRulesDb, AChangedAccountIsWrittenWholeAndItsDaysRecalculated)
{
    TWTObjectVacationaccountDB account(main);
    ASSERT_EQ(account.ReadFromDB(kAccountE2025), 0);
    account.fields.daysentitlement = 12;
    account.fields.bonusdaysspecial = 99;
    ASSERT_EQ(account.WriteToDB(true), 0);
    EXPECT_TRUE(RecalcVacationAccount(kAccountE2025));
    EXPECT_DOUBLE_EQ(column(kAccountE2025, QStringLiteral("bonusdaysspecial")), 99.0);
    EXPECT_DOUBLE_EQ(column(kAccountE2025, QStringLiteral("daysentitlement")), 12.0);
    EXPECT_DOUBLE_EQ(column(kAccountE2025, QStringLiteral("daystaken")), 5.0);
    EXPECT_DOUBLE_EQ(column(kAccountE2025, QStringLiteral("daysleft")), 7.0);
    // the unit switched to hours
    ASSERT_EQ(account.ReadFromDB(kAccountE2025), 0);
    account.fields.accounttype = 0;
    ASSERT_EQ(account.WriteToDB(true), 0);
    EXPECT_EQ(column(kAccountE2025, QStringLiteral("accounttype")), 0.0);
}

TEST_F(WTVacationAccountRulesDb, TheVacationDaysOfTheAccountsYearAreReadForItsEmployee)
{
    // as the account dialog's list asks: the employee's vacation types of 2025, by date
    TWTAbsenceListFilter f;
    f.masterUser_nr = kE;
    WTAbsenceListPeriod(klablvmYear, 2025, 1, 1, f.dateFrom, f.dateTill);
    f.absencetype_nr = kWTVacationAbsencetypeKeys;
    TKLUserVisibilityInput own;
    own.mode = klvmAll;
    own.signedIn = true;
    own.rightAll = false;
    const TWTAbsenceListSQL sql = WTAbsenceListSQL(f, own);
    ASSERT_TRUE(sql.runs);
    EXPECT_EQ(keysRead(sql.sql, sql.params, QStringLiteral("absenceday_nr")).size(), 5);
    WTAbsenceListPeriod(klablvmYear, 2024, 1, 1, f.dateFrom, f.dateTill);
    const TWTAbsenceListSQL before = WTAbsenceListSQL(f, own);
    EXPECT_TRUE(keysRead(before.sql, before.params, QStringLiteral("absenceday_nr")).isEmpty());
}

} // namespace
} // namespace kl::test
