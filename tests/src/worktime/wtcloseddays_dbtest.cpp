// Closed days on each server: after E's February 2026 is closed, every
// procedure that writes stamps, absences or day totals refuses a day of that
// month (with a day total or without) with the closed-day message and writes
// nothing; the month ends with its last day.

#include "wtentry_testdb.h"

#include "wtcloseddays.h"
#include "wtmanualentry.h"
#include "wtovertimeaccounts.h"
#include "wtstampbooking.h"
#include "wtvacationrequests.h"

#include "guidkeys.h"
#include "kl_notifier.h"

#include <functional>

using namespace kl;
using namespace kl::test;

namespace {

const QString kKrank = QStringLiteral("{D90A7B19-FD16-4941-8288-0D52EA1CA149}");
const QString kUrlaub = QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}");
const QString kBlock = QStringLiteral("{E5000000-0000-4000-8000-000000000001}");
const QString kOpenRequest = QStringLiteral("{E6000000-0000-4000-8000-000000000001}");
const QString kApprovedRequest = QStringLiteral("{E6000000-0000-4000-8000-000000000002}");

// Day and time add up to one value, the time being a fraction of a day: feb(9, 7, 30) is 9
// February, 07:30, and feb(9) is its midnight.
TDateTime feb(int d, int h = 0, int m = 0)
{
    return EncodeDate(2026, 2, d).days() + EncodeTime(h, m, 0).days();
}

// What is written before the month is closed, and then the closing:
// - Mon 09.02. worked 08:00-16:30, Tue 10.02. "Krank" alone, the block
//   "Krank" 11.-13.02., an approved vacation 23.-24.02.; days without a
//   total in between (05.02., 16.02.);
// - an open vacation request 16.-20.02.;
// - Mon 02.03. worked 08:00-09:00 (the month after stays open).
class WTClosedDaysDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        // A fatal failure or skip in the base fixture returns from that function alone. Without
        // the check below, the set-up would go on without the ground the base was to prepare.
        WTEntryDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The clock is set to 2 March, 10:00: February is over, and the work stamped for 2 March,
        // which ends at 09:00, already lies in the past.
        setNow(wtLocal(2026, 3, 2, 10, 0));
        ASSERT_TRUE(InsertWorktimePeriod(kE, QString(), wtsmWorktime, feb(9), EncodeTime(8, 0, 0),
                                         EncodeTime(16, 30, 0), 0, 0, wtsdPC, QString()));
        ASSERT_TRUE(InsertWorktimePeriod(kE, QString(), wtsmWorktime, EncodeDate(2026, 3, 2), EncodeTime(8, 0, 0),
                                         EncodeTime(9, 0, 0), 0, 0, wtsdPC, QString()));
        sickDay = SetAbsenceDay(kE, kKrank, QString(), feb(10));
        ASSERT_FALSE(sickDay.isEmpty());
        // The block and its days are separate records. Adding the block under a preset key returns
        // that key, and the loop then sets the three days that belong to it. The delete cases
        // later need both parts to be there.
        ASSERT_EQ(AddAbsenceBlock(kE, kKrank, kBlock, false, feb(11), feb(13)), kBlock);
        for (int d : {11, 12, 13})
            ASSERT_FALSE(SetAbsenceDay(kE, kKrank, kBlock, feb(d)).isEmpty());
        // The two requests differ in their state at closing time: this one is approved while
        // February is still open, the next stays at state 0. So the refusal of an approval and the
        // refusal of undoing one can both be tested.
        addRequest(kApprovedRequest, feb(23), feb(24));
        ASSERT_TRUE(ApproveVacationRequest(nullptr, kApprovedRequest, Now()));
        addRequest(kOpenRequest, feb(16), feb(20));
        // The answer must be queued before the closing is called, so that a question put through
        // the notifier finds a yes. All February data has to be written by now, since the closing
        // makes the same procedures refuse.
        notifier->answers = {mrYes};
        ASSERT_TRUE(CloseMonthsForUser(nullptr, kE, 2026, 2));
        // The keys are looked up by time because the period inserts above report only success. The
        // lookup comes after the closing, which leaves the stamps of both months readable.
        come0902 = stampAt(feb(9, 8));
        come0203 = stampAt(EncodeDate(2026, 3, 2).days() + EncodeTime(8, 0, 0).days());
        ASSERT_FALSE(come0902.isEmpty());
        ASSERT_FALSE(come0203.isEmpty());
        // Messages from the set-up are dropped, as the first test expects an empty list at its end
        // without clearing it itself.
        notifier->messages.clear();
    }

    // A request of E in state 0 for the approver.
    void addRequest(const QString &key, TDateTime begin, TDateTime end)
    {
        // Both supervisors and the substitute get kWTEmptyKey instead of null; of the persons who
        // decide, only the approver is filled in. The request is inserted directly, so no checks
        // of the request procedures apply to it.
        const QString none = QString::fromUtf16(kWTEmptyKey);
        exec(QStringLiteral("insert into vacationrequests (vacationrequest_nr, user_nr, date_begin, date_end, "
                            "halfday_begin, absencetype_nr, approvementstate, approver_nr, supervisor_nr, "
                            "supervisor2_nr, substitute_nr, date_created, creator_nr) "
                            "values (?, ?, ?, ?, 0, ?, 0, ?, ?, ?, ?, ?, ?)"),
             {key, kE, begin.toQDateTime(), end.toQDateTime(), kUrlaub, kApprover, none, none, none,
              wtLocal(2026, 1, 20, 9, 0), kE});
    }

    // Finds the key of E's stamp at exactly this moment, leaving out cancelled ones, and gives an
    // empty text if there is none. SetUp asserts on that, so a test never runs with an empty stamp
    // key.
    QString stampAt(TDateTime at)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select worktimestamp_nr from worktimestamps where user_nr = "
                                                        ":ukey and storniert is null and stamptime = :at"),
                                         {{QStringLiteral("ukey"), kE}, {QStringLiteral("at"), at.toQDateTime()}},
                                         false, main);
        q->First();
        return q->Eof() ? QString() : q->Fields(0).AsString();
    }

    // Every row of every table a refused write could touch, as text.
    QStringList snapshot()
    {
        // Each pair names a table and the key column to sort by; without a fixed order two
        // snapshots of equal data could differ. The log, messaging and email tables are in the
        // list because a refused write must leave no trace there either.
        static const char *const tables[][2] = {
            {"worktimestamps", "worktimestamp_nr"},   {"worktimestampslog", "worktimestampslog_nr"},
            {"worktimetotals", "worktimetotal_nr"},   {"absencedays", "absenceday_nr"},
            {"absencedayslog", "absencedayslog_nr"},  {"absenceblocks", "absenceblock_nr"},
            {"vacationrequests", "vacationrequest_nr"}, {"vacationaccounts", "vacationaccount_nr"},
            {"overtimes", "overtime_nr"},             {"overtimeaccounts", "overtimeaccount_nr"},
            {"monthtotalrequests", "monthtotalrequest_nr"}, {"messaging", "messaging_nr"},
            {"emails", "email_nr"},
        };
        QStringList rows;
        for (const auto &t : tables) {
            const auto q = KLDBOpenSQL(QStringLiteral("select * from %1 order by %2")
                                           .arg(QLatin1String(t[0]), QLatin1String(t[1])),
                                       false, main);
            for (q->First(); !q->Eof(); q->Next()) {
                // The table name leads each row, so a failed comparison tells at once where a row
                // was added, lost or changed.
                QStringList fields{QLatin1String(t[0])};
                for (int i = 0; i < q->FieldCount(); ++i)
                    fields << q->Fields(i).AsString();
                rows << fields.join(u'|');
            }
        }
        return rows;
    }

    // Keys of rows that SetUp leaves behind: the single sick day of 10 February, and the 08:00
    // stamps of 9 February (closed) and 2 March (open).
    QString sickDay;
    QString come0902;
    QString come0203;
};

} // namespace

TEST_F(WTClosedDaysDb, AClosedMonthIsClosedOnEveryDayAndEndsWithItsLastDay)
{
    // Days with a total and without one, weekends included.
    for (int d = 1; d <= 28; ++d)
        EXPECT_TRUE(IsWorktimetotalDayClosed(kE, feb(d))) << d;
    // The neighbours on both sides stay open, and so does the same February day for another user:
    // closing is per user and month.
    EXPECT_FALSE(IsWorktimetotalDayClosed(kE, EncodeDate(2026, 1, 31)));
    EXPECT_FALSE(IsWorktimetotalDayClosed(kE, EncodeDate(2026, 3, 1)));
    EXPECT_FALSE(IsWorktimetotalDayClosed(kE, EncodeDate(2026, 3, 2)));
    EXPECT_FALSE(IsWorktimetotalDayClosed(kApprover, feb(9)));
    // The range runs from 30 January to 2 March, 32 days, and wider than the month on both sides.
    // Just the 28 closed ones come back, the first and last of them at the ends of the list.
    const std::vector<qint64> closed = WTClosedDaysOfRange(kE, EncodeDate(2026, 1, 30), EncodeDate(2026, 3, 2));
    ASSERT_EQ(closed.size(), 28u);
    EXPECT_EQ(closed.front(), DayNumberOf(feb(1)));
    EXPECT_EQ(closed.back(), DayNumberOf(feb(28)));

    // The month after takes what February refuses.
    EXPECT_FALSE(SetAbsenceDay(kE, kKrank, QString(), EncodeDate(2026, 3, 2)).isEmpty());
    EXPECT_TRUE(UpdateWorktimestampTime(come0203, false, EncodeDate(2026, 3, 2).days() + EncodeTime(7, 45, 0).days()));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(WTClosedDaysDb, EveryWritingProcedureRefusesADayOfAClosedMonthAndWritesNothing)
{
    const QString change = kWTClosedDayCaptionChange.toString();
    const QString remove = kWTClosedDayCaptionDelete.toString();
    QString totalOf0902;
    // The key is handed back through the second argument. It is needed by the case that cancels a
    // day total, and an empty key there would be refused for the wrong reason.
    FindWorktimetotalNr(kE, totalOf0902, feb(9));
    ASSERT_FALSE(totalOf0902.isEmpty());
    struct Case {
        const char *name;
        std::function<bool()> write;   // true: written
        int day;                       // the February day the message names; 0: no message
        QString caption;
    };
    // The cases run one after another on the same data, so each relies on the earlier ones having
    // written nothing. For a range the message names its first day: 11 for the block of 11 to 13
    // February. The night shift starts on the closed 28th and is refused whole, including its part
    // in March. A stamp from open March moved to 27 February is refused for its target day.
    const Case cases[] = {
        {"a period on a day without a total",
         [] { return InsertWorktimePeriod(kE, QString(), wtsmWorktime, feb(5), EncodeTime(8, 0, 0),
                                          EncodeTime(16, 15, 0), 0, 0, wtsdPC, QString()); },
         5, change},
        {"a period on a day with a total",
         [] { return InsertWorktimePeriod(kE, QString(), wtsmWorktime, feb(9), EncodeTime(17, 0, 0),
                                          EncodeTime(18, 0, 0), 0, 0, wtsdPC, QString()); },
         9, change},
        {"a night shift from the last day into the open month",
         [] { return InsertWorktimePeriod(kE, QString(), wtsmWorktime, feb(28), EncodeTime(22, 0, 0),
                                          EncodeTime(6, 0, 0), 0, 0, wtsdPC, QString()); },
         28, change},
        {"a break", [] { return InsertBreakTimestamps(kE, wtsdPC, false, feb(9), EncodeTime(12, 0, 0),
                                                      EncodeTime(12, 30, 0)); },
         9, change},
        {"a stamp",
         [] { return !CreateWorktimestamp(kE, wtstIn, QString(), feb(16, 8), wtsmWorktime, wtsdPC, QString(), true,
                                          true, true, true)
                          .isEmpty(); },
         16, change},
        {"a stamp moved within its day", [this] { return UpdateWorktimestampTime(come0902, true, feb(9, 7, 30)); }, 9,
         change},
        {"a stamp moved into the closed month",
         [this] { return UpdateWorktimestampTime(come0203, true, feb(27, 8)); }, 27, change},
        {"a stamp's comment",
         [this] { return UpdateWorktimestampComment(come0902, QStringLiteral("nachträglich"), true); }, 9, change},
        {"a stamp's workplace", [this] { return UpdateWorktimestampWorkplace(come0902, QString(), true); }, 9, change},
        {"a cancelled stamp", [this] { return CancelWorktimestamp(come0902, true); }, 9, remove},
        {"an absence on a day without a total",
         [] { return !SetAbsenceDay(kE, kUrlaub, QString(), feb(16)).isEmpty(); }, 16, change},
        {"an absence on a day with a total",
         [] { return !SetAbsenceDay(kE, kUrlaub, QString(), feb(9)).isEmpty(); }, 9, change},
        {"an absence cleared", [] { return !SetAbsenceDay(kE, QString(), QString(), feb(10)).isEmpty(); }, 10, change},
        {"a deleted absence day", [this] { return DeleteAbsenceDay(sickDay); }, 10, remove},
        {"a new block", [] { return !AddAbsenceBlock(kE, kKrank, QString(), false, feb(16), feb(18)).isEmpty(); },
         16, change},
        {"the days of a block", [] { return DeleteAbsenceDaysOfBlock(kBlock); }, 11, remove},
        {"a block", [] { return DeleteAbsenceBlock(kBlock); }, 11, remove},
        {"a vacation request approved",
         [] { return ApproveVacationRequest(nullptr, kOpenRequest, Now()); }, 16, change},
        {"an approved vacation request rejected",
         [] { return RejectVacationRequest(nullptr, kApprovedRequest, QStringLiteral("zu spät"), Now()); }, 23,
         remove},
        {"an approved vacation request reset", [] { return ResetVacationRequest(nullptr, kApprovedRequest); }, 23,
         remove},
        {"an approved vacation request cancelled", [] { return CancelVacationRequest(nullptr, kApprovedRequest); }, 23,
         remove},
        {"a cancelled day total", [&] { return CancelWorktimetotal(totalOf0902); }, 9, remove},
        // The day totals themselves are refused without a message.
        {"a recalculated day without a total",
         [] { return !RecalculateWorktimetotal(kE, true, feb(16)).isEmpty(); }, 0, QString()},
        {"a recalculated day with a total", [] { return !RecalculateWorktimetotal(kE, true, feb(9)).isEmpty(); }, 0,
         QString()},
        {"the month recalculated", [] { return RecalculateWorktimetotalsOfUser(kE, feb(1), feb(28)); }, 0, QString()},
        {"a stored day total",
         [] {
             // Takes the key the procedure may hand back; the case judges the return value alone,
             // where an empty text means refused.
             QString key;
             return !StoreWorktimetotal(kE, TWTWarningTypes(), kWeek40, feb(17), feb(17, 8), feb(17, 16), 8, 8, 0, 0,
                                        0, 0, 0, 0, QString(), QString(), 1, true, key)
                         .isEmpty();
         },
         0, QString()},
    };
    const QStringList closed = snapshot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken afresh for each case, so that a case which does write fails by itself and the
        // following ones are measured against the state they find.
        const QStringList before = snapshot();
        notifier->messages.clear();
        // The lambdas turn the different results, a bool or a key, into one meaning: true is
        // written, false is refused.
        EXPECT_FALSE(c.write());
        EXPECT_EQ(snapshot(), before);
        if (c.day == 0) {
            EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
            continue;
        }
        EXPECT_EQ(notifier->messages.size(), 1) << notifier->texts().join(u'\n').toStdString();
        // The expectation before this does not end the test, so the list may still be empty here
        // and must not be indexed.
        if (notifier->messages.isEmpty())
            continue;
        // The day is padded to two digits, so day 5 reads "05.02.2026". The name is that of E,
        // whose month is closed.
        EXPECT_EQ(notifier->messages[0].text,
                  QStringLiteral("Der Tag \"%1.02.2026\" wurde für Mitarbeiter \"Erika Muster\" bereits abgeschlossen.")
                      .arg(c.day, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(notifier->messages[0].caption, c.caption);
    }
    // Nothing of the closed month changed.
    EXPECT_EQ(snapshot(), closed);
}
