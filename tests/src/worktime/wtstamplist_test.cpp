// Stamps of one employee held in memory: order, pairing (by pair key, by time,
// fixed breaks of the employee himself), running pairs ending now, sums of
// work and break minutes, the pair text, the range and break questions, breaks
// cut in and the missing flexible break. The clock is pinned.

#include "wtemployments.h"
#include "wtstamplist.h"

#include "kl_clock.h"
#include "kl_datetime.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kl;

namespace {

const QString kUser = QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000001}");
const QString kOther = QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000002}");

// "Now" is 14 March 2024, 15:00 in Berlin.
QDateTime pinnedNow()
{
    return QDateTime(QDate(2024, 3, 14), QTime(15, 0), QTimeZone::systemTimeZone());
}

// A time in March 2024. The 14th is today for the pinned clock and the 13th is yesterday, which
// decides how an open come is treated.
TDateTime at(int day, int h, int m, int s = 0)
{
    return EncodeDateTime(2024, 3, day, h, m, s);
}

// Holds one list for kUser and fills it without a database. Tests add stamps, call Sort, which
// also forms the pairs, and then look at pairs and sums.
class StampList : public ::testing::Test {
protected:
    StampList() : clock(std::make_shared<FixedClock>(pinnedNow())) {}
    // Writing breaks asks the employments, whose list is made at its first
    // use and stays for the process: the test puts that back.
    ~StampList() override
    {
        if (!hadEmployments)
            WTEmploymentsFree();
    }

    // Appends a stamp as it is, without sorting, pairing or a check for duplicates. The returned
    // pointer stays valid while the list grows and is sorted, since the vector holds unique_ptrs
    // and only these move; clearing the list ends it.
    TWTWorktimestamp *add(TDateTime t, TWTStampType type, TWTStampMode mode = wtsmWorktime,
                          const QString &pair = QString())
    {
        auto s = std::make_unique<TWTWorktimestamp>();
        s->worktimestamp_nr = QStringLiteral("{00000000-0000-4000-8000-%1}").arg(++counter, 12, 10, QLatin1Char('0'));
        s->user_nr = kUser;
        s->stamptime = t;
        s->stamptype = type;
        s->stampmode = mode;
        s->worktimestamp_pair_nr = pair;
        list.Worktimestamps.push_back(std::move(s));
        return list.Worktimestamps.back().get();
    }

    // Taken while the fixture is built, before a test body can cause the employments to be made.
    // The destructor therefore frees them only if they did not exist beforehand.
    const bool hadEmployments = gEmployments != nullptr;
    std::shared_ptr<FixedClock> clock;
    // Built from clock and so declared after it; being destroyed first, it lets go of the pinned
    // clock while that still exists.
    ScopedClock scopedClock{clock};
    TWTWorktimestamps list{kUser};
    int counter = 0;
};

// Sets the process-wide stamp hooks for one scope and puts the previous ones back at its end, also
// when an ASSERT leaves the test early. Lambdas that refer to locals need this object declared
// after those locals.
class ScopedStampHooks {
public:
    explicit ScopedStampHooks(TWTStampListHooks hooks) : m_previous(WTStampListHooks().set(std::move(hooks))) {}
    ~ScopedStampHooks() { WTStampListHooks().set(m_previous); }

private:
    TWTStampListHooks m_previous;
};

} // namespace

TEST_F(StampList, EmptyListHasNoPairsAndTheNoStampsText)
{
    // An empty list gives -1, unlike a list with stamps that form no pair, which gives 0.
    EXPECT_EQ(list.GeneratePairsFromTimestamps(true), -1);
    EXPECT_TRUE(list.WorktimestampPairs.empty());
    EXPECT_EQ(list.GeneratePairsText(true), QStringLiteral("Noch keine Stempel\r\nvorhanden."));
    EXPECT_EQ(list.CurrentTimestamp(), nullptr);
    EXPECT_EQ(list.FirstTimestamp(), nullptr);
}

TEST_F(StampList, PairsCountWholeMinutes)
{
    // The raw distance is 509 minutes and 2 seconds. Both ends are cut to the minute before
    // subtracting, which makes 510.
    add(at(13, 8, 0, 59), wtstIn);
    add(at(13, 16, 30, 1), wtstOut);
    list.Sort();
    ASSERT_EQ(list.WorktimestampPairs.size(), 1u);
    EXPECT_EQ(list.WorktimestampPairs[0]->minutes, 510);
    EXPECT_EQ(list.TotalMinutes(), 510);
    EXPECT_EQ(list.GeneratePairsText(false), QStringLiteral("  08:00 - 16:30 ( 510 min)"));
    EXPECT_EQ(list.GeneratePairsText(true), QStringLiteral("Zeitstempel\r\n  08:00 - 16:30 ( 510 min)\r\n"));
}

TEST_F(StampList, GoSortsBeforeComeInTheSameMinute)
{
    // Added out of order on purpose. After sorting the go of 12:00 must stand before the come of
    // 12:00, so that it closes the pair begun at 08:00.
    add(at(13, 12, 0), wtstIn);
    add(at(13, 8, 0), wtstIn);
    add(at(13, 12, 0), wtstOut);
    add(at(13, 17, 0), wtstOut);
    list.Sort();
    ASSERT_EQ(list.Worktimestamps.size(), 4u);
    EXPECT_EQ(list.Worktimestamps[1]->stamptype, wtstOut);
    EXPECT_EQ(list.Worktimestamps[2]->stamptype, wtstIn);
    ASSERT_EQ(list.WorktimestampPairs.size(), 2u);
    // 240 minutes from 08:00 to 12:00 plus 300 from 12:00 to 17:00.
    EXPECT_EQ(list.TotalMinutes(), 540);
    EXPECT_DOUBLE_EQ(list.DayStartTime(), at(13, 8, 0));
    EXPECT_DOUBLE_EQ(list.DayEndTime(), at(13, 17, 0));
}

TEST_F(StampList, PauseAndErrandPairsCountApart)
{
    add(at(13, 8, 0), wtstIn);
    add(at(13, 12, 0), wtstOut);
    add(at(13, 12, 0), wtstIn, wtsmPause);
    add(at(13, 12, 30), wtstOut, wtsmPause);
    add(at(13, 14, 0), wtstIn, wtsmDienstgang);
    add(at(13, 15, 0), wtstOut, wtsmDienstgang);
    list.Sort();
    EXPECT_EQ(list.WorktimestampPairs.size(), 3u);
    // Only the pair in work mode counts here, 08:00 to 12:00. The hour of the errand enters
    // neither this sum nor the break sum.
    EXPECT_EQ(list.TotalMinutes(), 240);
    EXPECT_EQ(list.TotalBreakMinutes(), 30);
    EXPECT_TRUE(list.GeneratePairsText(false).contains(QStringLiteral("  12:00 - 12:30 (Pause 30 min)")));
}

TEST_F(StampList, PairKeyWinsOverTimeUnlessTheEmployeeHasFixedBreaks)
{
    const QString pairA = QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}");
    // The come and the go of 16:00 share a pair key; the go of 12:00 has none. By key the come
    // passes over the nearer go.
    add(at(13, 8, 0), wtstIn, wtsmWorktime, pairA);
    add(at(13, 12, 0), wtstOut);
    add(at(13, 16, 0), wtstOut, wtsmWorktime, pairA);
    list.Sort();
    ASSERT_FALSE(list.WorktimestampPairs.empty());
    EXPECT_DOUBLE_EQ(list.WorktimestampPairs[0]->tilltime, at(13, 16, 0));

    // The question goes to the employee of the list, whoever is signed in.
    QString asked;
    TWTStampListHooks hooks;
    // Answers that the employee has fixed breaks and notes whom the list asked about.
    hooks.userHasFixedBreaks = [&](const QString &user) {
        asked = user;
        return true;
    };
    ScopedStampHooks scoped(hooks);
    // The hook only acts while pairs are formed, so they have to be formed again. Now time
    // decides, and the come closes with the nearest go, that of 12:00.
    list.GeneratePairsFromTimestamps(true);
    EXPECT_EQ(asked, kUser);
    EXPECT_DOUBLE_EQ(list.WorktimestampPairs[0]->tilltime, at(13, 12, 0));
}

TEST_F(StampList, RunningPairOfTodayEndsNowWhenTerminated)
{
    add(at(14, 8, 0), wtstIn);
    list.Sort();
    ASSERT_EQ(list.WorktimestampPairs.size(), 1u);
    const auto &p = *list.WorktimestampPairs[0];
    // Sort closes a come of today with a made-up go at the current time. The flag records that,
    // and the pair text shows it as (*).
    EXPECT_TRUE(p.isvirtual_till);
    EXPECT_TRUE(p.iscurrenttimestamp);
    EXPECT_EQ(p.minutes, 420);
    EXPECT_EQ(list.TotalMinutes(), 420);
    EXPECT_EQ(list.GeneratePairsText(false), QStringLiteral("  08:00 - 15:00 ( 420 min) (*)"));
    // The made-up go stamp is not part of the stamps.
    EXPECT_EQ(list.Worktimestamps.size(), 1u);
}

TEST_F(StampList, RunningPairLeftOpenShowsJetztAndCountsToNow)
{
    add(at(14, 8, 0), wtstIn);
    list.Sort();
    // With false no go is made up, and the result is the number of pairs. The text then says Jetzt
    // in place of an end time.
    ASSERT_EQ(list.GeneratePairsFromTimestamps(false), 1);
    const auto &p = *list.WorktimestampPairs[0];
    // A tilltime of 0 means open. The minutes are still counted up to now, 08:00 to 15:00 being
    // 420.
    EXPECT_DOUBLE_EQ(p.tilltime, 0);
    EXPECT_EQ(p.minutes, 420);
    EXPECT_TRUE(p.iscurrenttimestamp);
    EXPECT_EQ(list.TotalMinutes(), 420);
    EXPECT_EQ(list.GeneratePairsText(false), QStringLiteral("  08:00 - Jetzt ( 420 min)"));
}

TEST_F(StampList, OpenComeOfAnEarlierDayStaysOpenAndIsNotToday)
{
    add(at(13, 22, 0), wtstIn);
    list.Sort();
    ASSERT_EQ(list.WorktimestampPairs.size(), 1u);
    const auto &p = *list.WorktimestampPairs[0];
    // Unlike a come of today, this one gets no made-up go from Sort and keeps tilltime 0.
    EXPECT_DOUBLE_EQ(p.tilltime, 0);
    EXPECT_FALSE(p.iscurrenttimestamp);
    // Two hours to midnight and fifteen to the pinned 15:00 make 17 hours.
    EXPECT_EQ(p.minutes, 17 * 60);
    EXPECT_EQ(list.TotalMinutes(), 17 * 60);   // it is the current stamp
    // With no go to end the day, the end is now. The exact comparison holds because the clock
    // stands still.
    EXPECT_DOUBLE_EQ(list.DayEndTime(), Now());
}

TEST_F(StampList, NightShiftOverMidnightIsOnePairOfTheComeDay)
{
    add(at(12, 22, 0), wtstIn);
    add(at(13, 6, 0), wtstOut);
    list.Sort();
    ASSERT_EQ(list.WorktimestampPairs.size(), 1u);
    EXPECT_EQ(list.WorktimestampPairs[0]->minutes, 480);
    // The pair belongs to the date of its come, although six of its eight hours fall on the 13th.
    EXPECT_DOUBLE_EQ(list.WorktimestampPairs[0]->itemdate, EncodeDate(2024, 3, 12));
}

// An open come of an earlier day never takes a go of a later day that closes
// another come, whether that come is linked by its pair key or stands right
// before the go; a come without its own go still takes the next free go.
TEST_F(StampList, OpenComeOfAnEarlierDayKeepsOffTheGosOfLaterPairs)
{
    struct Case {
        const char *name;
        bool keyed;   // the stamps carry their pair keys as the booking writes them
    };
    for (const Case &c : {Case{"keyed", true}, Case{"unkeyed", false}}) {
        SCOPED_TRACE(c.name);
        // Only the stamps are dropped here; the pairs of the previous case are replaced when Sort
        // forms them again. The pointers from that case end here too.
        list.Worktimestamps.clear();
        TWTWorktimestamp *open = add(at(6, 8, 0), wtstIn);
        TWTWorktimestamp *come = add(at(9, 8, 0), wtstIn);
        TWTWorktimestamp *go = add(at(9, 12, 0), wtstOut);
        if (c.keyed) {
            // A come carries its own number as pair key and the go takes over that of its come.
            // The open come thus has a key that no go shares.
            open->worktimestamp_pair_nr = open->worktimestamp_nr;
            come->worktimestamp_pair_nr = come->worktimestamp_nr;
            go->worktimestamp_pair_nr = come->worktimestamp_nr;
        }
        list.Sort();
        ASSERT_EQ(list.WorktimestampPairs.size(), 2u);
        EXPECT_EQ(list.WorktimestampPairs[0]->worktimestamp_comes_nr, open->worktimestamp_nr);
        // The come of the 6th stays open although a go follows on the 9th, since the come of the
        // 9th stands nearer to it.
        EXPECT_DOUBLE_EQ(list.WorktimestampPairs[0]->tilltime, 0);
        EXPECT_EQ(list.WorktimestampPairs[1]->worktimestamp_leaves_nr, go->worktimestamp_nr);
        EXPECT_EQ(list.WorktimestampPairs[1]->minutes, 240);
    }
    // A come whose key names no go closes with the next free go of its mode.
    list.Worktimestamps.clear();
    TWTWorktimestamp *lone = add(at(9, 8, 0), wtstIn);
    // The key points only to the come itself. Such a key must not block pairing by time, so the
    // unkeyed go of 12:00 closes it with 240 minutes.
    lone->worktimestamp_pair_nr = lone->worktimestamp_nr;
    add(at(9, 12, 0), wtstOut);
    list.Sort();
    ASSERT_EQ(list.WorktimestampPairs.size(), 1u);
    EXPECT_EQ(list.WorktimestampPairs[0]->minutes, 240);
}

TEST_F(StampList, GoWithoutComeFormsNoPair)
{
    add(at(13, 12, 0), wtstOut);
    // There is a stamp but no pair, so the result is 0 and not the -1 of an empty list.
    EXPECT_EQ(list.GeneratePairsFromTimestamps(true), 0);
    EXPECT_EQ(list.TotalMinutes(), 0);
}

TEST_F(StampList, CurrentStampIsTheLastNotInTheFuture)
{
    add(at(14, 8, 0), wtstIn);
    add(at(14, 16, 0), wtstOut);
    list.Sort();
    // The go of 16:00 lies an hour after the pinned time and is passed over, although it is the
    // last in the list.
    ASSERT_NE(list.CurrentTimestamp(), nullptr);
    EXPECT_DOUBLE_EQ(list.CurrentTimestampTime(), at(14, 8, 0));
}

TEST_F(StampList, AddWorktimestampRefusesATimeAndTypeAlreadyHeld)
{
    ASSERT_NE(list.AddWorktimestamp(at(13, 8, 0), wtstIn, wtsmWorktime, false), nullptr);
    // Time and type together decide: the same minute with the other type is accepted below. A
    // refusal returns nullptr and adds nothing.
    EXPECT_EQ(list.AddWorktimestamp(at(13, 8, 0), wtstIn, wtsmWorktime, false), nullptr);
    EXPECT_NE(list.AddWorktimestamp(at(13, 8, 0), wtstOut, wtsmWorktime, false), nullptr);
    EXPECT_EQ(list.Worktimestamps.size(), 2u);
    EXPECT_EQ(list.Worktimestamps[0]->user_nr, kUser);
}

TEST_F(StampList, RangeTests)
{
    add(at(13, 8, 0), wtstIn);
    add(at(13, 12, 0), wtstOut);
    list.Sort();
    // The inclusive flag decides whether the end points of 08:00 and 12:00 belong to the pair. One
    // second past 12:00 is outside even then, so seconds count in this question.
    struct Case {
        TDateTime t;
        bool inclusive;
        bool expected;
    } cases[] = {
        {at(13, 8, 0), true, true},   {at(13, 8, 0), false, false}, {at(13, 10, 0), false, true},
        {at(13, 12, 0), true, true},  {at(13, 12, 1), true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(list.IsTimstampInTimeRangePairs(c.t, QString(), c.inclusive), c.expected) << double(c.t);
    // Naming a stamp leaves its pair out of the search, so a stamp does not collide with the pair
    // it belongs to.
    EXPECT_FALSE(list.IsTimstampInTimeRangePairs(at(13, 10, 0), list.Worktimestamps[0]->worktimestamp_nr, true));
    // A zero start makes the answer false. It does not mean a range open to the past.
    EXPECT_FALSE(list.IsTimstampInTimeRange(at(13, 10, 0), 0, at(13, 12, 0), true));

    // With the third argument true the whole range must lie inside a pair, so 11:00 to 13:00 fails
    // against 08:00 to 12:00. With false an overlap is enough.
    EXPECT_TRUE(list.IsUserPresentAtTimerange(at(13, 9, 0), at(13, 11, 0), true, true));
    EXPECT_FALSE(list.IsUserPresentAtTimerange(at(13, 11, 0), at(13, 13, 0), true, true));
    EXPECT_TRUE(list.IsUserPresentAtTimerange(at(13, 11, 0), at(13, 13, 0), false, true));
    // The exact pair is skipped, but its stamps still lie in the range.
    EXPECT_TRUE(list.IsUserPresentAtTimerange(at(13, 8, 0), at(13, 12, 0), false, true));
    EXPECT_FALSE(list.IsUserPresentAtTimerange(at(13, 13, 0), at(13, 14, 0), false, true));
}

TEST_F(StampList, BreakQuestions)
{
    add(at(13, 12, 0), wtstIn, wtsmPause);
    add(at(13, 12, 30), wtstOut, wtsmPause);
    list.Sort();
    EXPECT_TRUE(list.CheckBreakExists(at(13, 12, 0, 40), at(13, 12, 30), QString(), false));
    // An overlap is enough here: 12:20 to 13:00 shares ten minutes with the break.
    EXPECT_TRUE(list.CheckBreakExists(at(13, 12, 20), at(13, 13, 0), QString(), false));
    EXPECT_FALSE(list.CheckBreakExists(at(13, 13, 0), at(13, 13, 30), QString(), false));
    // The key of one of the break's own stamps leaves that break out.
    EXPECT_FALSE(list.CheckBreakExists(at(13, 12, 0), at(13, 12, 30), list.Worktimestamps[0]->worktimestamp_nr, false));
    EXPECT_TRUE(list.BreakExists(EncodeDate(2024, 3, 13), at(13, 12, 0), at(13, 12, 30)));
    // BreakExists is stricter than CheckBreakExists: a range one minute longer than the break is
    // not found, although they overlap.
    EXPECT_FALSE(list.BreakExists(EncodeDate(2024, 3, 13), at(13, 12, 0), at(13, 12, 31)));
}

TEST_F(StampList, AddBreakCutsTheWorkPairAndMarksTheBreakVirtual)
{
    add(at(13, 8, 0), wtstIn);
    add(at(13, 16, 0), wtstOut);
    list.Sort();
    // The date and the times of day are passed separately. The break falls inside the work pair,
    // which has to be split around it.
    list.AddBreak(EncodeDate(2024, 3, 13), EncodeTime(12, 0, 0), EncodeTime(12, 30, 0));
    // Four stamps join the two booked ones: the go and the break's come at 12:00, the break's go
    // and the new come at 12:30.
    EXPECT_EQ(list.Worktimestamps.size(), 6u);
    ASSERT_EQ(list.WorktimestampPairs.size(), 3u);
    // 240 minutes before the break and 210 after it, 30 less than the original 480.
    EXPECT_EQ(list.TotalMinutes(), 450);
    EXPECT_EQ(list.TotalBreakMinutes(), 30);
    EXPECT_TRUE(list.CheckBreakExists(at(13, 12, 0), at(13, 12, 30), QString(), false));
    // The last argument leaves virtual breaks out, and the break just cut in is one.
    EXPECT_FALSE(list.CheckBreakExists(at(13, 12, 0), at(13, 12, 30), QString(), true));
    // A second time changes nothing.
    list.AddBreak(EncodeDate(2024, 3, 13), EncodeTime(12, 0, 0), EncodeTime(12, 30, 0));
    EXPECT_EQ(list.Worktimestamps.size(), 6u);
    // Pairs closed by a real go stamp are dropped; those closed by a virtual
    // one (the work up to the break, the break) stay.
    EXPECT_EQ(list.KeepOnlyNotFinalizedTimestamps(), 2);
}

TEST_F(StampList, FixedBreaksAndMissingFlexibleBreakFollowTheDayModel)
{
    add(at(13, 8, 0), wtstIn);
    add(at(13, 12, 0), wtstOut);
    add(at(13, 12, 0), wtstIn, wtsmPause);
    add(at(13, 12, 50), wtstOut, wtsmPause);
    list.Sort();
    EXPECT_EQ(list.CheckMissingFlexibreakMinutesForDay(EncodeDate(2024, 3, 13)), 0);   // no model known

    TWTStampListDayModel model;
    model.breakmode = wtbmFlexiBreak;
    // 0.75 hours are 45 minutes.
    model.flexibreakhours = 0.75;
    TWTStampListHooks hooks;
    QString asked;
    // The lambda refers to model and returns a copy at each call. The later change to fixed breaks
    // therefore takes effect without setting the hooks again.
    hooks.dayModelAt = [&](const QString &user, TDateTime) -> std::optional<TWTStampListDayModel> {
        asked = user;
        return model;
    };
    ScopedStampHooks scoped(hooks);
    // 45 minutes required less 50 taken gives -5; a negative result means more break than the
    // model asks for.
    EXPECT_EQ(list.CheckMissingFlexibreakMinutesForDay(EncodeDate(2024, 3, 13)), -5);
    EXPECT_EQ(asked, kUser);

    model.breakmode = wtbmFixBreak;
    model.fixedbreak_from[0] = EncodeTime(9, 0, 0);
    model.fixedbreak_till[0] = EncodeTime(9, 15, 0);
    list.AddFixedBreaksForDay(EncodeDate(2024, 3, 13));
    // The 50 booked minutes plus 15 from the fixed break. Work loses the same 15 and falls from
    // 240 to 225.
    EXPECT_EQ(list.TotalBreakMinutes(), 65);
    EXPECT_EQ(list.TotalMinutes(), 225);
}

TEST_F(StampList, LookupsKeepToTheListsEmployee)
{
    const QString pair = QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000009}");
    TWTWorktimestamp *s = add(at(13, 8, 0), wtstIn, wtsmWorktime, pair);
    list.Sort();
    EXPECT_EQ(list.FindByNr(s->worktimestamp_nr), s);
    EXPECT_EQ(list.FindByDateTime(at(13, 8, 0), wtstIn), s);
    EXPECT_EQ(list.FindByDateTime(at(13, 8, 0), wtstOut), nullptr);
    EXPECT_NE(list.FindPairByPairNr(pair), nullptr);
    // The stamp stays in the list with key and time unchanged. Only its owner differs, and that is
    // enough for both lookups to miss it.
    s->user_nr = kOther;
    EXPECT_EQ(list.FindByNr(s->worktimestamp_nr), nullptr);
    EXPECT_EQ(list.FindByDateTime(at(13, 8, 0), wtstIn), nullptr);
}

TEST_F(StampList, VirtualBreaksWithoutBreakInsertionOnlyLog)
{
    add(at(13, 8, 0), wtstIn);
    add(at(13, 16, 0), wtstOut);
    list.Sort();
    list.AddBreak(EncodeDate(2024, 3, 13), EncodeTime(12, 0, 0), EncodeTime(12, 30, 0));

    std::vector<std::pair<TDateTime, TDateTime>> written;
    TWTStampListHooks hooks;
    // Stands in for the database and collects each break handed over. The device and the
    // ignorevirtual flag are checked at every call.
    hooks.insertBreakTimestamps = [&](const QString &user, TWTStampDevice device, bool ignorevirtual, TDateTime,
                                      TDateTime from, TDateTime till) {
        EXPECT_EQ(user, kUser);
        EXPECT_EQ(device, wtsdPC);
        EXPECT_TRUE(ignorevirtual);
        written.emplace_back(from, till);
        return true;
    };
    {
        ScopedStampHooks scoped(hooks);
        // The list belongs to kUser, so a call for another employee must write nothing.
        list.WriteVirtualBreaksToDatabase(kOther);
        EXPECT_TRUE(written.empty());
        list.WriteVirtualBreaksToDatabase(kUser);
    }
    // Only the break is handed over; the two work pairs beside it are not, though cutting them
    // made virtual stamps too.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_DOUBLE_EQ(written[0].first, at(13, 12, 0));
    EXPECT_DOUBLE_EQ(written[0].second, at(13, 12, 30));
    // The scope above has ended and the previous hooks are back, so this call runs without the
    // insertion hook of the test and must not throw.
    EXPECT_NO_THROW(list.WriteVirtualBreaksToDatabase(kUser));
}
