#pragma once
// Overtime accounts and bookings, with E signed in on 10.03.2026 (a calendar,
// the Monday-to-Friday 8-hour week model, an employment): E holds the account
// and booking rights; accounts and bookings are added by the tests. For the
// lists', the recalculation's and the cancel's statements on every server
// (wtovertime_dbtest.cpp) and the dialogs' and lists' tests on SQLite
// (wtovertime_uidbtest.cpp).
#include "wtovertimeaccountdialog.h"
#include "wtovertimeaccountlist.h"
#include "wtovertimebookingdialog.h"
#include "wtovertimebookinglist.h"

#include "../stamps/wtstamps_fixture.h"
#include "../config/wtconfig_savefailure.h"

#include "guidtext.h"
#include "kl_durationedit.h"
#include "kl_pickdate.h"
#include "kl_qvmenu.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "wtobjects.h"
#include "wtworkflowrights.h"

#include <QPushButton>

namespace kl::test {

namespace {

const QString kAccountA = QStringLiteral("{0C000000-0000-4000-8000-00000000000A}");
const QString kAccountB = QStringLiteral("{0C000000-0000-4000-8000-00000000000B}");
const QString kPlus3 = QStringLiteral("{0D000000-0000-4000-8000-000000000003}");
const QString kMinusHalf = QStringLiteral("{0D000000-0000-4000-8000-000000000005}");
const QString kCancelled10 = QStringLiteral("{0D000000-0000-4000-8000-000000000010}");

class WTOvertimeDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        rights();
    }

    // The signed-in user's rights: the account and booking rights, and more.
    static void rights(QList<const char16_t *> more = {})
    {
        QList<const char16_t *> all{kWTRightCreateOvertimeaccount, kWTRightEditOvertimeaccount,
                                    kWTRightDeleteOvertimeaccount, kWTRightViewOvertimeaccount,
                                    kWTRightCreateOvertime,        kWTRightEditOvertime,
                                    kWTRightDeleteOvertime,        kWTRightViewOvertime};
        loadRights(all + more);
    }
    // The same rights without one of them.
    static void rightsWithout(const char16_t *right)
    {
        QList<const char16_t *> all{kWTRightCreateOvertimeaccount, kWTRightEditOvertimeaccount,
                                    kWTRightDeleteOvertimeaccount, kWTRightViewOvertimeaccount,
                                    kWTRightCreateOvertime,        kWTRightEditOvertime,
                                    kWTRightDeleteOvertime,        kWTRightViewOvertime};
        all.removeAll(right);
        loadRights(all);
    }

    void addAccount(const QString &key, const QString &user, int type, double hours = 0)
    {
        exec(QStringLiteral("insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, totalhours) "
                            "values (?, ?, ?, ?)"),
             {key, user, type, hours});
    }

    void addBooking(const QString &key, const QString &account, double hours, int month, bool cancelled = false)
    {
        exec(QStringLiteral("insert into overtimes (overtime_nr, overtimeaccount_nr, totalhours, manualentry, "
                            "date_begin, date_end, date_created, storniert) values (?, ?, ?, 1, ?, ?, ?, ?)"),
             {key, account, hours, wtLocal(2026, month, 1), wtLocal(2026, month, 28), wtLocal(2026, month, 28),
              cancelled ? QVariant(wtLocal(2026, 3, 1)) : QVariant(QMetaType(QMetaType::QDateTime))});
    }

    double column(const QString &sql, const QString &key)
    {
        const StatementLogSection section("fixture");   // the test's own look at the rows
        const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("k"), key}}, false, main);
        q->First();
        return q->Eof() ? -999 : q->Fields(0).AsFloat();
    }
    double balance(const QString &account)
    {
        return column(QStringLiteral("select totalhours from overtimeaccounts where overtimeaccount_nr = :k"), account);
    }
    double liveSum(const QString &account)
    {
        return column(QStringLiteral("select sum(totalhours) from overtimes where storniert is null and "
                                     "overtimeaccount_nr = :k"),
                      account);
    }
    int accounts(const QString &user)
    {
        return count(QStringLiteral("select count(*) from overtimeaccounts where storniert is null and user_nr = '%1'")
                         .arg(user));
    }
};

} // namespace
} // namespace kl::test
