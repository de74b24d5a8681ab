// Work periods and breaks entered by hand on each server with the default
// data and the real day-total recalculation: the stamps and pairs written, the
// day totals (a night shift counts its first day to 24:00), a break cut into
// stamped time, the employment check ending an entry, the corrections of a
// stamp and the questions the entry dialogs ask.

#include "wtmanualentry.h"
#include "wtentry_testdb.h"

#include "wtstamplist.h"

#include "configuration.h"

#include <QDateTime>

#include <algorithm>
#include <vector>

using namespace kl;
using namespace kl::test;

namespace {

// The weekday of a date matters, because the employment check can refuse a stamp: in March 2026
// the 13th is a Friday and the 15th a Sunday. Without a time the result is the start of the day,
// as recalculated days are compared.
TDateTime at(int month, int day, int h = 0, int mi = 0, int s = 0)
{
    return TDateTime::fromQDateTime(wtLocal(2026, month, day, h, mi, s));
}

// "hh:mm"; a time of 0 gives "-".
std::string hhmm(TDateTime t)
{
    // The text also carries day and month, such as "04.03. 23:59", and drops the seconds, so a
    // stored 23:59:59 compares equal to 23:59 of the same day.
    return t.days() == 0 ? std::string("-") : t.toQDateTime().toString(QStringLiteral("dd.MM. hh:mm")).toStdString();
}

// One row of worktimestamps as the tests compare it. In stamptype 0 is a come and 1 a go; in
// stampmode 0 is work and 1 a break. A come and its go share the key in pair.
struct StoredStamp {
    QString key;
    QDateTime stamptime;
    int stamptype = 0;
    int stampmode = 0;
    QString pair;
    bool manual = false;
    int device = -1;
    QString comment;
    QString workplace;
};

// Puts a counter in front of the day-total recalculation and passes each call on, so a test can
// check which days were recalculated as well as the totals that came out. The hooks outlive the
// fixture, so TearDown has to put the old ones back.
class WTManualEntryDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        // Leaves before the hooks are touched. gtest still runs TearDown after this, which then
        // finds savedHooks empty and restores nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Every day-total recalculation is counted on its way to the real one.
        savedHooks = WTAbsenceHooks().get();
        // The copy keeps the other hooks and replaces one. The lambda holds the real function by
        // value; looking it up through WTAbsenceHooks() at call time would find the lambda itself
        // and recurse without end.
        TWTAbsenceHooks counting = *savedHooks;
        counting.recalculateWorktimetotal = [this, real = savedHooks->recalculateWorktimetotal](
                                                const QString &user, TDateTime day, bool messages) {
            recalcs.push_back(DateOf(day));
            return real(user, day, messages);
        };
        WTAbsenceHooks().set(counting);
        setNow(wtLocal(2026, 3, 16, 12, 0));
    }

    void TearDown() override
    {
        // The counting hook captures this fixture, so it must be gone before the object is; a
        // later call would write into a destroyed recalcs.
        if (savedHooks)
            WTAbsenceHooks().set(*savedHooks);
        WTEntryDb::TearDown();
    }

    // E's live stamps from the day on over `days` days, by time (the go
    // first at equal times).
    std::vector<StoredStamp> stamps(TDateTime day, int days = 1)
    {
        std::vector<StoredStamp> rows;
        // The range is half open: two days from the 4th run up to, but not including, 00:00 on the
        // 6th. Cancelled stamps, those with storniert set, are left out.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select worktimestamp_nr, stamptime, stamptype, stampmode, worktimestamp_pair_nr, "
                           "ismanualentry, stampdevice, comment, workplace_nr from worktimestamps where user_nr = :ukey "
                           "and storniert is null and stamptime >= %1 and stamptime < %2")
                .arg(KLDBDateToSQL(DateOf(day)), KLDBDateToSQL(DateOf(day).days() + days)),
            {{QStringLiteral("ukey"), kE}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            rows.push_back({q->Fields(0).AsString(), q->Fields(1).AsDateTime().toQDateTime(), q->Fields(2).AsInteger(),
                            q->Fields(3).AsInteger(), q->Fields(4).AsString(), q->Fields(5).AsInteger() == 1,
                            q->Fields(6).AsInteger(), q->Fields(7).AsString(), q->Fields(8).AsString()});
        // The query has no order by, so the order is made here. At 11:45 the go from work (1/0)
        // stands before the come into the break (0/1), and the tests that check stamps by index
        // rely on that.
        std::sort(rows.begin(), rows.end(), [](const StoredStamp &a, const StoredStamp &b) {
            return a.stamptime != b.stamptime ? a.stamptime < b.stamptime : a.stamptype > b.stamptype;
        });
        return rows;
    }

    // The stamps as "dd. hh:mm:ss type/mode".
    static QStringList texts(const std::vector<StoredStamp> &stamps)
    {
        QStringList out;
        for (const StoredStamp &stamp : stamps)
            out << QStringLiteral("%1 %2/%3")
                       .arg(stamp.stamptime.toString(QStringLiteral("dd. hh:mm:ss")))
                       .arg(stamp.stamptype)
                       .arg(stamp.stampmode);
        return out;
    }

    // The pairs of E's day as the stamp list forms them: "from-till/mode".
    QStringList pairs(TDateTime day)
    {
        TWTWorktimestamps list;
        EXPECT_TRUE(list.ReadFromDatabase(kE, day, day, false, true));
        QStringList out;
        for (const auto &p : list.WorktimestampPairs)
            out << QStringLiteral("%1-%2/%3")
                       .arg(p->fromtime.toQDateTime().toString(QStringLiteral("hh:mm")),
                            p->tilltime.toQDateTime().toString(QStringLiteral("hh:mm")))
                       .arg(int(p->stampmode));
        return out;
    }

    // The bounds are times of day and the date comes from day alone; a till earlier than from
    // means the following day, as in 22:00 to 06:00. Leaving both break times at 0 enters a period
    // without a break.
    bool period(TDateTime day, TDateTime from, TDateTime till, TDateTime breakfrom = 0, TDateTime breaktill = 0,
                const QString &comment = QString())
    {
        return InsertWorktimePeriod(kE, QString(), wtsmWorktime, day, from, till, breakfrom, breaktill, wtsdPC, comment);
    }

    std::optional<TWTAbsenceHooks> savedHooks;
    // One entry per recalculation, in call order. Tests clear it after their preparation to count
    // just the step under test.
    std::vector<TDateTime> recalcs;
};

} // namespace

TEST_F(WTManualEntryDb, APeriodWithABreakIsThreePairsOfManualStampsRecalculatedOnce)
{
    ASSERT_TRUE(period(at(3, 3), EncodeTime(7, 30, 0), EncodeTime(16, 15, 0), EncodeTime(11, 45, 0),
                       EncodeTime(12, 15, 0)));
    const std::vector<StoredStamp> s = stamps(at(3, 3));
    struct Expected {
        int h, mi, type, mode;
    };
    // Both break bounds appear twice, because each of the three pairs has its own come and go:
    // 11:45 ends work and starts the break, 12:15 does the reverse.
    const Expected expected[] = {{7, 30, 0, 0}, {11, 45, 1, 0}, {11, 45, 0, 1},
                                 {12, 15, 1, 1}, {12, 15, 0, 0}, {16, 15, 1, 0}};
    ASSERT_EQ(s.size(), std::size(expected));
    for (size_t i = 0; i < s.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].stamptime, wtLocal(2026, 3, 3, expected[i].h, expected[i].mi));
        EXPECT_EQ(s[i].stamptype, expected[i].type);
        EXPECT_EQ(s[i].stampmode, expected[i].mode);
        EXPECT_TRUE(s[i].manual);
        EXPECT_EQ(s[i].device, int(wtsdPC));
    }
    // Pair A: the come and the go before the break; B the break; C the rest.
    EXPECT_EQ(s[0].pair, s[1].pair);
    EXPECT_EQ(s[2].pair, s[3].pair);
    EXPECT_EQ(s[4].pair, s[5].pair);
    EXPECT_NE(s[0].pair, s[2].pair);
    EXPECT_NE(s[2].pair, s[4].pair);
    EXPECT_NE(s[0].pair, s[4].pair);

    EXPECT_EQ(recalcs, std::vector<TDateTime>{at(3, 3)});
    const TWTTestTotal t = total(at(3, 3));
    ASSERT_TRUE(t.found);
    // 07:30 to 16:15 is 8.75 hours, less the half-hour break 8.25. The overtime of 0.25 is the
    // part above a target of 8 hours.
    EXPECT_NEAR(t.actual, 8.25, 1e-6);
    EXPECT_NEAR(t.breakhours, 0.5, 1e-6);
    EXPECT_NEAR(t.overtime, 0.25, 1e-6);
    EXPECT_EQ(t.pairs, 3);
    EXPECT_TRUE(t.hasmanual);
}

TEST_F(WTManualEntryDb, ANightShiftCountsItsFirstDayToMidnight)
{
    // The shift is stored as one pair per day, the first ending at 23:59:59 and the second
    // starting at 00:00:00, so each stamp lies within the day whose total it counts for.
    ASSERT_TRUE(period(at(3, 4), EncodeTime(22, 0, 0), EncodeTime(6, 0, 0)));
    const std::vector<StoredStamp> s = stamps(at(3, 4), 2);
    ASSERT_EQ(texts(s), (QStringList{QStringLiteral("04. 22:00:00 0/0"), QStringLiteral("04. 23:59:59 1/0"),
                                     QStringLiteral("05. 00:00:00 0/0"), QStringLiteral("05. 06:00:00 1/0")}));
    EXPECT_EQ(s[1].pair, s[0].pair);   // paired with the open come of its day
    EXPECT_EQ(s[3].pair, s[2].pair);
    EXPECT_NE(s[2].pair, s[0].pair);

    EXPECT_EQ(recalcs, (std::vector<TDateTime>{at(3, 4), at(3, 5)}));
    const TWTTestTotal first = total(at(3, 4));
    // Taken literally, 22:00:00 to 23:59:59 is one second short, about 1.9997 hours. The tolerance
    // of 1e-6 would reject that, so the total has to count up to 24:00.
    EXPECT_NEAR(first.actual, 2.0, 1e-6);
    // The stored and shown times stay as they were read.
    EXPECT_EQ(hhmm(first.tilltime), hhmm(at(3, 4, 23, 59)));
    EXPECT_EQ(pairs(at(3, 4)), QStringList{QStringLiteral("22:00-23:59/0")});
    EXPECT_NEAR(total(at(3, 5)).actual, 6.0, 1e-6);

    // The stamp list counts the same minutes as the day total.
    TWTWorktimestamps list;
    ASSERT_TRUE(list.ReadFromDatabase(kE, at(3, 4), at(3, 4), false, true));
    EXPECT_EQ(list.TotalMinutes(), 120);
    ASSERT_EQ(list.WorktimestampPairs.size(), 1u);
    EXPECT_EQ(list.WorktimestampPairs[0]->minutes, 120);
}

TEST_F(WTManualEntryDb, ABreakCutIntoStampedTimeAndABreakOverlappingIt)
{
    ASSERT_TRUE(period(at(3, 6), EncodeTime(8, 0, 0), EncodeTime(17, 0, 0)));
    recalcs.clear();
    ASSERT_TRUE(InsertBreakTimestamps(kE, wtsdPC, false, at(3, 6), EncodeTime(12, 0, 0), EncodeTime(12, 45, 0)));
    // The outer times 08:00 and 17:00 stay, and a go and a come are added at each end of the
    // break, which turns one pair into three.
    EXPECT_EQ(pairs(at(3, 6)), (QStringList{QStringLiteral("08:00-12:00/0"), QStringLiteral("12:00-12:45/1"),
                                            QStringLiteral("12:45-17:00/0")}));
    EXPECT_EQ(recalcs, std::vector<TDateTime>{at(3, 6)});
    EXPECT_EQ(total(at(3, 6)).pairs, 3);
    for (const StoredStamp &stamp : stamps(at(3, 6)))
        EXPECT_TRUE(stamp.manual);

    // A break that overlaps the one just written: nothing is written.
    const size_t before = stamps(at(3, 6)).size();
    recalcs.clear();
    // 12:30 to 13:00 shares fifteen minutes with the break up to 12:45. The entry is refused as a
    // whole, including its free part after 12:45.
    EXPECT_FALSE(InsertBreakTimestamps(kE, wtsdPC, false, at(3, 6), EncodeTime(12, 30, 0), EncodeTime(13, 0, 0)));
    EXPECT_EQ(stamps(at(3, 6)).size(), before);
    EXPECT_TRUE(recalcs.empty());
}

TEST_F(WTManualEntryDb, ABreakWhereTheEmployeeWasNotPresentHasNoClosingGo)
{
    ASSERT_TRUE(period(at(3, 9), EncodeTime(13, 0, 0), EncodeTime(17, 0, 0)));
    // 12:30 to 13:15: absent at the start, present at the end.
    ASSERT_TRUE(InsertBreakTimestamps(kE, wtsdPC, false, at(3, 9), EncodeTime(12, 30, 0), EncodeTime(13, 15, 0)));
    // A break inside work adds four stamps. Here it adds three, since no work was open at 12:30
    // that a go could end: the break come, its go at 13:15 and a work come at 13:15. The earlier
    // come at 13:00 keeps its time.
    EXPECT_EQ(texts(stamps(at(3, 9))), (QStringList{QStringLiteral("09. 12:30:00 0/1"), QStringLiteral("09. 13:00:00 0/0"),
                                                    QStringLiteral("09. 13:15:00 1/1"), QStringLiteral("09. 13:15:00 0/0"),
                                                    QStringLiteral("09. 17:00:00 1/0")}));
}

TEST_F(WTManualEntryDb, AStampTheEmploymentCheckRefusesEndsTheEntryAndKeepsTheStampsBeforeIt)
{
    // Friday night into Saturday, which "40 Stunden" does not work.
    EXPECT_FALSE(period(at(3, 13), EncodeTime(22, 0, 0), EncodeTime(6, 0, 0)));
    // Friday's pair is already stored when the come at 00:00 on Saturday is refused, and it is not
    // taken back. A false result therefore does not mean that nothing was written, and no day
    // total is recalculated for what remains.
    EXPECT_EQ(texts(stamps(at(3, 13), 2)), (QStringList{QStringLiteral("13. 22:00:00 0/0"), QStringLiteral("13. 23:59:59 1/0")}));
    EXPECT_TRUE(recalcs.empty());

    // A Sunday: the first stamp is refused, nothing is written.
    EXPECT_FALSE(period(at(3, 15), EncodeTime(8, 0, 0), EncodeTime(12, 0, 0)));
    EXPECT_TRUE(stamps(at(3, 15)).empty());
}

TEST_F(WTManualEntryDb, CommentsAreStoredAsGivenAndBadKeysWriteNothing)
{
    const QString comment = QStringLiteral("Kunde 'Müller'; -- \"Nachtrag\"");
    ASSERT_TRUE(period(at(3, 10), EncodeTime(8, 0, 0), EncodeTime(12, 0, 0), 0, 0, comment));
    std::vector<StoredStamp> s = stamps(at(3, 10));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].comment, comment);
    EXPECT_EQ(s[1].comment, comment);

    const QString other = QStringLiteral("x'); delete from worktimestamps; --");
    const QString workplace = QStringLiteral("{E6000000-0000-4000-8000-000000000001}");
    EXPECT_TRUE(UpdateWorktimestampComment(s[1].key, other, true));
    EXPECT_TRUE(UpdateWorktimestampWorkplace(s[1].key, workplace, true));
    s = stamps(at(3, 10));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].comment, other);
    EXPECT_EQ(s[1].workplace, workplace);
    EXPECT_EQ(s[0].workplace, QString::fromUtf16(kWTEmptyKey));

    const QString bad = QStringLiteral("{E6000000' or '1'='1}");
    // A false result alone could not tell a refused key from a statement that matched no row. Zero
    // statements show that the keys are checked before the database is asked, the workplace key as
    // well as the stamp key.
    EXPECT_EQ(statementsOf([&] {
                  EXPECT_FALSE(UpdateWorktimestampComment(bad, other, false));
                  EXPECT_FALSE(UpdateWorktimestampWorkplace(bad, workplace, false));
                  EXPECT_FALSE(UpdateWorktimestampWorkplace(s[0].key, bad, false));
                  EXPECT_FALSE(UpdateWorktimestampTime(bad, false, at(3, 10, 9, 0)));
                  EXPECT_FALSE(InsertWorktimePeriod(bad, QString(), wtsmWorktime, at(3, 11), EncodeTime(8, 0, 0),
                                                    EncodeTime(9, 0, 0), 0, 0, wtsdPC, QString()));
                  EXPECT_FALSE(HasWorktimestampsInRange(bad, at(3, 10), at(3, 10)));
              }),
              0);
}

TEST_F(WTManualEntryDb, AMovedStampIsAManualEntryAndItsDayIsRecalculated)
{
    ASSERT_TRUE(period(at(3, 11), EncodeTime(8, 0, 0), EncodeTime(16, 0, 0)));
    std::vector<StoredStamp> s = stamps(at(3, 11));
    ASSERT_EQ(s.size(), 2u);
    // Written as a terminal stamp would be.
    exec(QStringLiteral("update worktimestamps set ismanualentry = 0 where worktimestamp_nr = ?"), {s[1].key});
    recalcs.clear();
    ASSERT_TRUE(UpdateWorktimestampTime(s[1].key, true, at(3, 11, 17, 30)));
    s = stamps(at(3, 11));
    EXPECT_EQ(s[1].stamptime, wtLocal(2026, 3, 11, 17, 30));
    // Periods entered by hand are manual from the start, so the flag was set to 0 above; otherwise
    // this check would pass whatever the move did.
    EXPECT_TRUE(s[1].manual);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestampslog where changemode = 1 and "
                                   "worktimestamp_nr = '%1'")
                        .arg(s[1].key)),
              1);
    EXPECT_EQ(recalcs, std::vector<TDateTime>{at(3, 11)});
    // 9,5 hours without a break, less the 45 minutes the rule "Deutschland" requires after 9 hours.
    EXPECT_NEAR(total(at(3, 11)).actual, 9.5 - 0.75, 1e-6);

    // A cancelled stamp is not moved.
    exec(QStringLiteral("update worktimestamps set storniert = ? where worktimestamp_nr = ?"),
         {wtLocal(2026, 3, 12), s[0].key});
    EXPECT_FALSE(UpdateWorktimestampTime(s[0].key, false, at(3, 11, 7, 0)));
}

TEST_F(WTManualEntryDb, TheEntryDialogsQuestions)
{
    ASSERT_TRUE(period(at(3, 3), EncodeTime(7, 30, 0), EncodeTime(16, 15, 0), EncodeTime(11, 45, 0),
                       EncodeTime(12, 15, 0)));
    EXPECT_TRUE(IsUserPresentAtTime(kE, QString(), false, at(3, 3, 10, 0), false));
    // 07:30 is the exact time of the come. This call and the next differ in the third argument
    // alone, which decides whether that edge counts as present.
    EXPECT_FALSE(IsUserPresentAtTime(kE, QString(), false, at(3, 3, 7, 30), false));
    EXPECT_TRUE(IsUserPresentAtTime(kE, QString(), true, at(3, 3, 7, 30), false));
    EXPECT_FALSE(IsUserPresentAtTime(kE, QString(), false, at(3, 3, 18, 0), false));
    EXPECT_TRUE(BreakExistsInTimerange(kE, QString(), false, at(3, 3, 12, 0), at(3, 3, 12, 10)));
    EXPECT_FALSE(BreakExistsInTimerange(kE, QString(), false, at(3, 3, 14, 0), at(3, 3, 14, 30)));
    EXPECT_TRUE(IsUserPresentInTimerange(kE, true, at(3, 3), EncodeTime(8, 0, 0), EncodeTime(11, 0, 0)));
    // The employee is at work at 08:00 and at 13:00, but the break in between interrupts the
    // range, so presence at both ends is not enough.
    EXPECT_FALSE(IsUserPresentInTimerange(kE, true, at(3, 3), EncodeTime(8, 0, 0), EncodeTime(13, 0, 0)));
    // The last day is included as a whole: the stamps of the 3rd are found although the upper
    // bound is 00:00 of that day.
    EXPECT_TRUE(HasWorktimestampsInRange(kE, at(3, 2), at(3, 3)));
    EXPECT_FALSE(HasWorktimestampsInRange(kE, at(3, 4), at(3, 5)));
}

TEST_F(WTManualEntryDb, ProjectTimesBecomePeriodsAndPauseTimesBreaksOnTheirDays)
{
    const QString project = QStringLiteral("{E7000000-0000-4000-8000-000000000001}");
    const QString pauseProject = QStringLiteral("{E7000000-0000-4000-8000-000000000002}");
    exec(QStringLiteral("insert into projects (project_nr, projectname) values (?, 'Projekt')"), {project});
    exec(QStringLiteral("insert into projects (project_nr, projectname) values (?, 'Pause')"), {pauseProject});
    int n = 0;
    auto entry = [&](const QString &proj, int day, int h1, int m1, int h2, int m2) {
        exec(QStringLiteral("insert into times (times_nr, project_nr, user_nr, itemdate, fromtime, tilltime) "
                            "values (?, ?, ?, ?, ?, ?)"),
             {QStringLiteral("{E8000000-0000-4000-8000-%1}").arg(++n, 12, 10, QLatin1Char('0')), proj, kE,
              wtLocal(2026, 3, day), wtLocal(2026, 3, day, h1, m1), wtLocal(2026, 3, day, h2, m2)});
    };
    entry(project, 9, 8, 0, 12, 0);
    entry(project, 9, 13, 0, 17, 30);
    entry(pauseProject, 9, 12, 0, 13, 0);
    entry(project, 10, 9, 0, 15, 0);
    ASSERT_TRUE(period(at(3, 10), EncodeTime(9, 0, 0), EncodeTime(14, 0, 0)));   // 10.03. has stamps already

    // Without the right nothing happens.
    signIn(kApprover, false);
    KLLoadUserRights({});
    EXPECT_EQ(CreateWorktimestampsFromTimes(kE, at(3, 9), at(3, 10)), 0);
    KLLoadUserRights({{QStringLiteral("{F0215D04-05BA-499E-9D3F-283B75BDFB46}"), 1}});
    EXPECT_EQ(CreateWorktimestampsFromTimes(kE, at(3, 9), at(3, 10)), 1);
    // The two project times of the 9th give one period from the earliest start to the latest end,
    // with the hour between them included. The 10th already has stamps and is passed over: its
    // period still ends at 14:00, not at the 15:00 of the project time, which is why the result
    // above is 1.
    EXPECT_EQ(pairs(at(3, 9)), QStringList{QStringLiteral("08:00-17:30/0")});
    EXPECT_EQ(pairs(at(3, 10)), QStringList{QStringLiteral("09:00-14:00/0")});

    // Names the project whose times count as breaks, so it must be set before the call below. The
    // work period exists by now, and the break from 12:00 to 13:00 is cut into it.
    KLConfiguration()->ActionStartProjectOnPause = pauseProject;
    EXPECT_EQ(CreateBreaksFromPauseTimes(kE, at(3, 9), at(3, 10)), 1);
    EXPECT_EQ(pairs(at(3, 9)), (QStringList{QStringLiteral("08:00-12:00/0"), QStringLiteral("12:00-13:00/1"),
                                            QStringLiteral("13:00-17:30/0")}));
}
