#pragma once
// The year change of E's vacation accounts on Thu 15.01.2026: a days account
// 2025 with an entitlement of 10, nothing carried over and five "Urlaub" days
// in 2025 (so 5 days left); her employment from 01.01.2026 now gives 30 days
// a year, and the 2026 account of the base database is cancelled, so 2026 is
// still to be opened. The data comes on top of any database of the
// work-time entry tests (WTVacationYearDbOf<WTStampsDb> for the desktop's).

#include "wtentry_testdb.h"

#include "guidtext.h"
#include "wtemployments.h"
#include "wtvacationaccounts.h"

namespace kl::test {

inline const QString kAccountE2025 = QStringLiteral("{E3000000-0000-4000-8000-000000002025}");

template <class Base>
class WTVacationYearDbOf : public Base {
protected:
    using Base::exec;
    using Base::notifier;

    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        this->setNow(wtLocal(2026, 1, 15, 9, 0));
        exec(QStringLiteral("update vacationaccounts set storniert = ? where vacationaccount_nr = ?"),
             {wtLocal(2026, 1, 2), kAccountE2026});
        exec(QStringLiteral("update employments set vacationdaysentitlement = 30 where employment_nr = ?"),
             {kEmploymentE});
        ASSERT_TRUE(ReloadWTRuleCaches(true, true, this->main));
        addAccount(kAccountE2025, 2025, 10, 0, 10);
        for (int day : {3, 4, 5, 6, 7})
            exec(QStringLiteral("insert into absencedays (absenceday_nr, user_nr, absencetype_nr, itemdate) values "
                                "(?, ?, ?, ?)"),
                 {NewGuidString(), kE, QString::fromUtf16(kWTAbsencetypeVacationFullday), wtLocal(2025, 11, day)});
        notifier->messages.clear();
    }

    // A live days account (E's unless another employee is named), its left
    // value as stored, not recalculated.
    void addAccount(const QString &key, int year, double entitlement, double lastyear, double left,
                    const QString &user = kE)
    {
        exec(QStringLiteral("insert into vacationaccounts (vacationaccount_nr, user_nr, {id year}, date_begin, date_end, "
                            "daysentitlement, dayslastyear, daysleft, accounttype) values (?, ?, %1, ?, ?, ?, ?, ?, 1)")
                 .arg(year),
             {key, user, wtLocal(year, 1, 1), wtLocal(year, 12, 31), entitlement, lastyear, left});
    }

    void closeAccount(const QString &key)
    {
        exec(QStringLiteral("update vacationaccounts set date_closed = ? where vacationaccount_nr = ?"),
             {wtLocal(2026, 1, 10), key});
    }

    // A number column of the account row; -999 when there is no such row.
    double column(const QString &key, const QString &name)
    {
        const StatementLogSection section("fixture");   // the test's own look at the row
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from vacationaccounts where vacationaccount_nr = :k").arg(name),
            {{QStringLiteral("k"), key}}, false, this->main);
        q->First();
        return q->Eof() ? -999.0 : q->Fields(0).AsFloat();
    }

    bool closed(const QString &key)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select date_closed from vacationaccounts where vacationaccount_nr = :k"),
            {{QStringLiteral("k"), key}}, false, this->main);
        q->First();
        return !q->Eof() && !q->Fields(0).IsNull();
    }

    int liveAccounts()
    {
        return this->count(QStringLiteral("select count(*) from vacationaccounts where storniert is null"));
    }
};

using WTVacationYearDb = WTVacationYearDbOf<WTEntryDb>;

} // namespace kl::test
