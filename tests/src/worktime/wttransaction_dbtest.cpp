// The work-time procedures that write several statements, each against a
// server that refuses one of its later writes: the procedure answers false
// and leaves every table as it found it, whatever it had written before the
// refusal.

#include "wtentry_testdb.h"

#include "wtabsences.h"
#include "wtdaytotals.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtmanualentry.h"
#include "wtovertimeaccounts.h"
#include "wtstampbooking.h"
#include "wtvacationaccounts.h"
#include "wtvacationrequests.h"

#include "kl_notifier.h"

#include <functional>

using namespace kl;
using namespace Qt::StringLiterals;
using namespace kl::test;

namespace {

TDateTime txnDay(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

TDateTime txnAt(int m, int d, int h, int min = 0)
{
    return EncodeDateTime(2026, m, d, h, min, 0);
}

class WTTransactionDb : public WTEntryDb {
protected:
    // What the tables a work-time procedure writes hold, as committed: one
    // line per row, sorted.
    QStringList snapshot()
    {
        return CommittedRows(db(), QStringList{
            u"absenceblocks"_s, u"absencedays"_s, u"absencedayslog"_s, u"worktimetotals"_s,
            u"worktimestamps"_s, u"worktimestampslog"_s, u"vacationaccounts"_s, u"vacationrequests"_s,
            u"overtimes"_s, u"overtimeaccounts"_s, u"employments"_s, u"holidays"_s, u"reminders"_s,
            u"messaging"_s});
    }

    // The key of E's live stamp of the type at the time.
    QString stampAt(TDateTime when, int stamptype)
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select worktimestamp_nr, stamptime from worktimestamps where user_nr = :ukey and "
                           "stamptype = %1 and storniert is null")
                .arg(stamptype),
            {{QStringLiteral("ukey"), kE}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            if (KLDBFieldAsDateTime(&q->Fields(1)).toQDateTime() == when.toQDateTime())
                return q->Fields(0).AsString();
        return QString();
    }
};

const QString kR1 = QStringLiteral("{E9000000-0000-4000-8000-0000000000A1}");
const QString kR2 = QStringLiteral("{E9000000-0000-4000-8000-0000000000A2}");
const QString kR3 = QStringLiteral("{E9000000-0000-4000-8000-0000000000A3}");
const QString kR4 = QStringLiteral("{E9000000-0000-4000-8000-0000000000A4}");
const QString kR5 = QStringLiteral("{E9000000-0000-4000-8000-0000000000A5}");

} // namespace

TEST_F(WTTransactionDb, AProcedureRefusedHalfWayLeavesEveryTableAsItWas)
{
    setNow(wtLocal(2026, 4, 20, 10, 0));
    const QString vacation = QString::fromUtf16(kWTAbsencetypeVacationFullday);
    const auto refuse = [](const char *name, const char *table, const char *event, const QString &condition = {}) {
        return TRefusingTrigger{QString::fromLatin1(name), QString::fromLatin1(table), QString::fromLatin1(event),
                                condition};
    };
    // The balance follows every vacation day last: refusing it fails a step
    // after the days were written.
    const TRefusingTrigger balance = refuse("kl_refuse_balance", "vacationaccounts", "update");
    const TRefusingTrigger stampLog = refuse("kl_refuse_stamp_log", "worktimestampslog", "insert");
    const auto approved = [this](const QString &key, TDateTime begin, TDateTime end) {
        addRequest(key, begin, end, false);
        ASSERT_TRUE(ApproveVacationRequest(nullptr, key, Now()));
    };
    const auto period = [](int m, int d) {
        ASSERT_TRUE(InsertWorktimePeriod(kE, QString(), wtsmWorktime, txnDay(2026, m, d), EncodeTime(8, 0, 0),
                                         EncodeTime(16, 0, 0), 0, 0, wtsdPC, QString()));
    };
    QString overtimeAccount;
    QString totalKey;
    int holidaysBefore = 0;

    const struct {
        const char *procedure;
        std::function<void()> arrange;   // before the server refuses
        std::function<TRefusingTrigger()> refusal;
        std::function<bool()> act;
        QList<int> answers;   // to the questions the procedure asks
    } cases[] = {
        {"SetAbsenceDay", [] {}, [&] { return balance; },
         [&] { return !SetAbsenceDay(kE, vacation, QString(), txnDay(2026, 5, 12)).isEmpty(); }, {}},
        {"DeleteAbsenceBlock", [&] { approved(kR1, txnDay(2026, 6, 2), txnDay(2026, 6, 3)); }, [&] { return balance; },
         [] { return DeleteAbsenceBlock(kR1); }, {}},
        {"DeleteAbsenceDaysOfBlock", [&] { approved(kR2, txnDay(2026, 6, 9), txnDay(2026, 6, 10)); },
         [&] { return balance; }, [] { return DeleteAbsenceDaysOfBlock(kR2); }, {}},
        {"RejectVacationRequest", [&] { approved(kR3, txnDay(2026, 6, 16), txnDay(2026, 6, 17)); },
         [&] { return balance; }, [] { return RejectVacationRequest(nullptr, kR3, QStringLiteral("nein"), Now()); }, {}},
        {"ResetVacationRequest", [&] { approved(kR4, txnDay(2026, 6, 23), txnDay(2026, 6, 24)); },
         [&] { return balance; }, [] { return ResetVacationRequest(nullptr, kR4); }, {}},
        {"CancelVacationRequest", [&] { approved(kR5, txnDay(2026, 6, 30), txnDay(2026, 7, 1)); },
         [&] { return balance; }, [] { return CancelVacationRequest(nullptr, kR5); }, {}},
        {"CancelWorktimetotal",
         [&] {
             period(3, 3);
             totalKey = total(txnDay(2026, 3, 3)).key;
             ASSERT_FALSE(totalKey.isEmpty());
         },
         [&] { return refuse("kl_refuse_stamp_cancel", "worktimestamps", "update"); },
         [&] { return CancelWorktimetotal(totalKey); }, {}},
        {"UpdateWorktimestampTime", [&] { period(3, 4); }, [&] { return stampLog; },
         [&] { return UpdateWorktimestampTime(stampAt(txnAt(3, 4, 16), wtstOut), false, txnAt(3, 4, 17)); }, {}},
        {"CancelWorktimestamp", [&] { period(3, 5); }, [&] { return stampLog; },
         [&] { return CancelWorktimestamp(stampAt(txnAt(3, 5, 16), wtstOut), false); }, {}},
        {"CreateWorktimestamp", [] {}, [&] { return stampLog; },
         [] {
             return !CreateWorktimestamp(kE, wtstIn, QString(), txnAt(3, 6, 8), wtsmWorktime, wtsdPC, QString(), false,
                                         true, false, true)
                         .isEmpty();
         },
         {}},
        {"BookOvertime", [&] { ASSERT_TRUE(CreateOvertimeAccount(kE, wtotOvertime, overtimeAccount)); },
         [&] { return refuse("kl_refuse_overtime_balance", "overtimeaccounts", "update"); },
         [&] {
             QString booking;
             return !BookOvertime(overtimeAccount, QStringLiteral("Nachtrag"), true, booking, 2.5, txnDay(2026, 3, 1),
                                  txnDay(2026, 3, 31))
                         .isEmpty();
         },
         {}},
        {"GenerateHolidaysForYear",
         [&] {
             holidaysBefore = count(QStringLiteral("select count(*) from holidays where holidaycalendar_nr = '%1'")
                                        .arg(kNordrheinWestfalen));
         },
         [&] {
             // The fourth holiday of the new year is refused.
             return refuse("kl_refuse_holiday", "holidays", "insert",
                           QStringLiteral("(select count(*) from holidays where holidaycalendar_nr = "
                                          "new.holidaycalendar_nr) >= %1")
                               .arg(holidaysBefore + 3));
         },
         [] { return GenerateHolidaysForYear(kNordrheinWestfalen, 2029); }, {}},
        {"CreateVacationAccount", [] {},
         [&] {
             // The new account is written; closing the old year is refused.
             return refuse("kl_refuse_year_closing", "vacationaccounts", "update",
                           QStringLiteral("new.date_closed is not null"));
         },
         [] { return !CreateVacationAccount(kE, 2027, 1, 0, 0, 0).isEmpty(); }, {}},
        // Last: it ends E's employment. The accounts go with it, asked first.
        {"DeleteEmployment", [] {},
         [&] { return refuse("kl_refuse_account_cancel", "vacationaccounts", "update"); },
         [] { return DeleteEmployment(kEmploymentE); }, {mrYes, mrYes, mrYes}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.procedure);
        c.arrange();
        if (HasFatalFailure())
            return;
        const QStringList before = snapshot();
        const TRefusingTrigger refusal = c.refusal();
        refuseWrites(refusal, true);
        notifier->answers = c.answers;
        EXPECT_FALSE(c.act());
        refuseWrites(refusal, false);
        EXPECT_EQ(snapshot(), before);
    }
}
