// The writing commands of the stamp-pair list on each server: deleting pairs
// (question, cancel of both stamps with their log rows, closed day refused
// with both stamps live, another employee's pair skipped) and closing an open
// pair (a time before the come refused and asked again, the go written as a
// manual entry). E is signed in with the create, edit, delete and view rights
// on Tuesday, 10.03.2026, 10:00.
#include "wtpaircommands.h"
#include "wtstampsui.h"

#include "wtstamps_fixture.h"

#include "kl_sysutils.h"
#include "usernames.h"
#include "wtstampbooking.h"
#include "wtstamplist.h"

#include <deque>

namespace kl::test {

namespace {

// Runs the pair list's writing commands against the database, with the dialogs replaced by
// scripted answers. A test books stamps, reads them back as pairs the way the list does, hands
// these to a command and then checks the stamps, the log rows and the texts that were shown. The
// fixture's port records each prompt and takes the next scripted time or range from a queue, so
// the queues must be filled before the command is called. Refusals arrive on two ways: the delete
// command's closed-day message through the notifier, the input checks through the port's
// showError.
TDateTime at(int d, int h, int mi = 0) { return EncodeDateTime(2026, 3, d, h, mi, 0); }

} // namespace

// Shared state of the tests: the port's callbacks write to asked, errors and inputs and read
// answer, times and ranges. A test that counts entries after several commands has to clear the
// lists in between.
class WTPairCommandsDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        loadRights();
        // Starts from a copy of the current port, so the callbacks not replaced below stay as they
        // are.
        TWTStampsUi ui = WTStampsUi();
        ui.askYesNo = [this](QWidget *, const QString &text, const QString &caption, const QString &,
                             const QString &) {
            asked << caption + u'|' + text;
            return answer;
        };
        ui.showError = [this](QWidget *, const QString &text, const QString &caption) {
            errors << caption + u'|' + text;
        };
        ui.inputTime = [this](QWidget *, const QString &caption, const QString &label, TDateTime &value) {
            // The prompt is recorded before the queue is looked at, so a cancelled prompt is
            // counted too. An empty queue stands for Cancel, which also ends a command that keeps
            // asking.
            inputs << caption + u'|' + label;
            if (times.empty())
                return false;
            // Changes only the time of day and keeps the date the command passed in: 02.03. 08:00
            // with a scripted 07:30 becomes 02.03. 07:30.
            value = CombineDateTime(DateOf(value), times.front());
            times.pop_front();
            return true;
        };
        ui.inputTimeRange = [this](QWidget *, const QString &caption, const QString &labelfrom,
                                   const QString &labeltill, TDateTime &fromtime, TDateTime &tilltime) {
            inputs << caption + u'|' + labelfrom + u'|' + labeltill;
            if (ranges.empty())
                return false;
            // Unlike inputTime, this hands back bare times without a date; the command has to put
            // them on its day.
            fromtime = ranges.front().first;
            tilltime = ranges.front().second;
            ranges.pop_front();
            return true;
        };
        port = std::make_unique<ScopedWTStampsUi>(ui);
    }
    void TearDown() override
    {
        // The port goes first, while the members its callbacks use still exist. After a skipped
        // SetUp it is null and the reset does nothing.
        port.reset();
        WTStampsDb::TearDown();
    }

    // Books through CreateWorktimestamp and not with a plain insert, so the stamp gets its pair as
    // in normal use. An empty key means that the booking failed.
    QString stamp(const QString &user, TWTStampType type, TDateTime when, TWTStampMode mode = wtsmWorktime)
    {
        const QString key = CreateWorktimestamp(user, type, QString(), when, mode, wtsdPC, QString(), false, false,
                                                false, true);
        EXPECT_FALSE(key.isEmpty());
        return key;
    }

    // The pairs of the employee's days as the list holds them.
    std::vector<TWTPairRef> pairs(const QString &user, TDateTime from, TDateTime till)
    {
        TWTWorktimestamps list;
        EXPECT_TRUE(list.ReadFromDatabase(user, from, till, false, true));
        std::vector<TWTPairRef> result;
        // The values are copied out, because the list and its pairs are gone when this function
        // returns.
        for (const auto &p : list.WorktimestampPairs) {
            TWTPairRef r;
            r.pair_nr = p->worktimestamp_pair_nr;
            r.from_nr = p->worktimestamp_comes_nr;
            r.till_nr = p->worktimestamp_leaves_nr;
            r.user_nr = p->user_nr;
            r.username = KLGetUsername(p->user_nr);
            r.itemdate = p->itemdate;
            r.fromtime = p->fromtime;
            r.tilltime = p->tilltime;
            r.stampmode = p->stampmode;
            result.push_back(r);
        }
        return result;
    }

    // Deleting keeps the row and sets storniert, so a cancelled stamp is found by its key but no
    // longer counts here; an unknown key gives false as well.
    bool live(const QString &key)
    {
        return count(QStringLiteral("select count(*) from worktimestamps where worktimestamp_nr = '%1' and "
                                    "storniert is null")
                         .arg(key)) == 1;
    }
    // The delete tests expect exactly one row of kind 2 for each cancelled stamp.
    int logRows(const QString &key, int kind)
    {
        return count(QStringLiteral("select count(*) from worktimestampslog where worktimestamp_nr = '%1' and "
                                    "changemode = %2")
                         .arg(key)
                         .arg(kind));
    }

    std::unique_ptr<ScopedWTStampsUi> port;
    QStringList asked, errors, inputs;
    // Answers for inputTime, used from the front, one for each prompt.
    std::deque<TDateTime> times;
    std::deque<std::pair<TDateTime, TDateTime>> ranges;
    bool answer = true;
};

// The same open pair is used twice, first with No and then with Yes, so the second run also shows
// that the refused one left the pair intact.
TEST_F(WTPairCommandsDb, DeletesAnOpenPairAfterTheQuestion)
{
    const QString come = stamp(kE, wtstIn, at(6, 8));
    const std::vector<TWTPairRef> open = pairs(kE, EncodeDate(2026, 3, 6), EncodeDate(2026, 3, 6));
    ASSERT_EQ(open.size(), 1u);

    // No: nothing happens.
    answer = false;
    TWTDeleteResult r = WTDeletePairs(nullptr, open, true, kE, false);
    EXPECT_FALSE(r.confirmed);
    EXPECT_TRUE(live(come));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("Arbeitszeitstempel löschen|Wollen Sie den Arbeitszeitstempel\r\n\r\n"
                                       "\"06.03.2026 08:00 - Jetzt\"\r\n\r\ndes Mitarbeiters\r\n\r\n\"%1\"\r\n\r\n"
                                       "wirklich löschen?")
                             .arg(KLGetUsername(kE)));

    answer = true;
    r = WTDeletePairs(nullptr, open, true, kE, false);
    EXPECT_TRUE(r.lastok);
    EXPECT_EQ(r.deletedpairs, QStringList{open[0].pair_nr});
    // An open pair has only its come, so one key comes back and not two.
    EXPECT_EQ(r.stampkeys, QStringList{come});
    EXPECT_FALSE(live(come));
    EXPECT_EQ(logRows(come, 2), 1);
}

TEST_F(WTPairCommandsDb, DeletesSeveralPairsAndRefusesAClosedDay)
{
    const std::vector<TWTPairRef> day = pairs(kE, EncodeDate(2026, 3, 9), EncodeDate(2026, 3, 9));
    ASSERT_EQ(day.size(), 3u);
    EXPECT_EQ(WTDeletePairsQuestion(day), QStringLiteral("Wollen Sie die 3 Arbeitszeitstempel wirklich löschen?"));

    // A closed day: refused before anything is written, both stamps stay live.
    approveDay(wtAt(3, 9));
    // Drops what the setup may have reported, so that the single message below is the delete
    // command's.
    notifier->messages.clear();
    // The third argument turns the question off; the check of asked further down relies on it.
    TWTDeleteResult r = WTDeletePairs(nullptr, {day[0]}, false, kE, false);
    EXPECT_FALSE(r.lastok);
    EXPECT_TRUE(r.deletedpairs.isEmpty());
    EXPECT_TRUE(live(day[0].from_nr));
    EXPECT_TRUE(live(day[0].till_nr));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Löschen nicht möglich"));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Der Tag \"09.03.2026\" wurde für Mitarbeiter \"%1\" bereits abgeschlossen.")
                  .arg(KLGetUsernameCached(kE)));
    EXPECT_TRUE(asked.isEmpty());

    // Open again: all three pairs go, each with both log rows; one day total.
    exec(QStringLiteral("delete from monthtotalrequests"));
    // The three pairs lie on one day, so six stamps are cancelled but only one day total comes
    // back.
    r = WTDeletePairs(nullptr, day, true, kE, false);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("Wollen Sie die 3 Arbeitszeitstempel wirklich löschen?")));
    EXPECT_TRUE(r.lastok);
    EXPECT_EQ(r.deletedpairs.size(), 3);
    EXPECT_EQ(r.totalkeys.size(), 1);
    for (const TWTPairRef &p : day)
        for (const QString &key : {p.from_nr, p.till_nr}) {
            EXPECT_FALSE(live(key));
            EXPECT_EQ(logRows(key, 2), 1);
        }
}

TEST_F(WTPairCommandsDb, AnotherEmployeesPairNeedsTheRightToDeleteOthers)
{
    // The approver has no employment: his stamp is stored as the card reader would.
    const QString come = QStringLiteral("{E6000000-0000-4000-8000-000000000001}");
    // The stamp carries its own key as pair number and has no go, so the list reads it as an open
    // pair.
    exec(QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr, worktimestamp_pair_nr, stamptime, "
                        "stamptype, stampmode, stampdevice, workplace_nr, ismanualentry) "
                        "values (?, ?, ?, ?, 0, 0, 2, ?, 0)"),
         {come, kApprover, come, wtLocal(2026, 3, 6, 8, 0), QString::fromUtf16(kWTEmptyKey)});
    const std::vector<TWTPairRef> others = pairs(kApprover, EncodeDate(2026, 3, 6), EncodeDate(2026, 3, 6));
    ASSERT_EQ(others.size(), 1u);
    // The last argument is the right to delete other employees' pairs. Without it the pair is
    // skipped and its stamp stays live; the second call differs only in this argument.
    TWTDeleteResult r = WTDeletePairs(nullptr, others, false, kE, false);
    EXPECT_TRUE(r.deletedpairs.isEmpty());
    EXPECT_TRUE(live(come));
    r = WTDeletePairs(nullptr, others, false, kE, true);
    EXPECT_EQ(r.deletedpairs.size(), 1);
    EXPECT_FALSE(live(come));
}

TEST_F(WTPairCommandsDb, ClosingAnOpenPairAsksAgainUntilTheTimeIsValid)
{
    const QString come = stamp(kE, wtstIn, at(2, 8));
    const std::vector<TWTPairRef> open = pairs(kE, EncodeDate(2026, 3, 2), EncodeDate(2026, 3, 2));
    ASSERT_EQ(open.size(), 1u);

    // Cancel: nothing written.
    EXPECT_TRUE(WTClosePair(nullptr, open[0]).isEmpty());
    // No time is scripted yet, so the one prompt is answered with Cancel.
    ASSERT_EQ(inputs.size(), 1);
    EXPECT_EQ(inputs[0], QStringLiteral("Zeitstempel abschließen (Mo. 02.03.2026 08:00)|Ende"));

    // 07:30 is refused and asked again; 08:00 (the come's time) is written.
    inputs.clear();
    // Two answers for two prompts: the first is used up by the refusal, the second closes the
    // pair.
    times = {EncodeTime(7, 30, 0), EncodeTime(8, 0, 0)};
    const QString go = WTClosePair(nullptr, open[0]);
    ASSERT_FALSE(go.isEmpty());
    EXPECT_EQ(inputs.size(), 2);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Eingabeprüfung|Sie haben keine gültige Zeit eingegeben!\r\n\r\n"
                                        "Die Uhrzeit muss nach dem 02.03.2026 08:00 liegen!"));
    EXPECT_TRUE(live(come));
    // Looks for the go by the come's pair number: closing must add to the existing pair and not
    // begin a new one.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where worktimestamp_pair_nr = '%1' and "
                                   "stamptype = 1 and storniert is null")
                        .arg(open[0].pair_nr)),
              1);
    EXPECT_EQ(count(QStringLiteral("select ismanualentry from worktimestamps where worktimestamp_nr = '%1'").arg(go)),
              1);
    const std::vector<TWTPairRef> closed = pairs(kE, EncodeDate(2026, 3, 2), EncodeDate(2026, 3, 2));
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].till_nr, go);
    EXPECT_TRUE(total(EncodeDate(2026, 3, 2)).found);
}

// The number of live stamps is followed through the whole test: before, then one more for the
// retro come, four more for the break, and one more booked by the test itself.
TEST_F(WTPairCommandsDb, RetroStampsBreaksAndClosingAskTheValidatorFirst)
{
    const QString kFuture = QStringLiteral("Eingabeprüfung|Sie können keine Stempelung für die Zukunft eintragen.");
    const auto liveStamps = [this] {
        return count(QStringLiteral("select count(*) from worktimestamps where user_nr = '%1' and storniert is null")
                         .arg(kE));
    };
    const int before = liveStamps();

    // A retro go of today 10:30 lies in the future (now 10:00): refused, nothing written.
    times = {EncodeTime(10, 30, 0)};
    EXPECT_TRUE(WTRetroStamp(nullptr, false, wtAt(3, 10, 10)).isEmpty());
    EXPECT_EQ(errors, QStringList{kFuture});
    // One prompt only: a refused retro stamp is not asked again, unlike a time before the come in
    // WTClosePair.
    EXPECT_EQ(inputs, QStringList{QStringLiteral("Nachstempeln|Geht")});
    EXPECT_EQ(liveStamps(), before);

    // A retro come of today 07:00: a manual stamp, the day total comes back.
    errors.clear();
    inputs.clear();
    times = {EncodeTime(7, 0, 0)};
    EXPECT_FALSE(WTRetroStamp(nullptr, true, wtAt(3, 10, 10)).isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(inputs, QStringList{QStringLiteral("Nachstempeln|Kommt")});
    EXPECT_EQ(count(QStringLiteral("select ismanualentry from worktimestamps where worktimestamp_nr = '%1'")
                        .arg(stampAt(wtAt(3, 10, 7), 0))),
              1);
    EXPECT_EQ(liveStamps(), before + 1);

    // A break on Monday inside the morning pair: go, pause come and go, come.
    inputs.clear();
    ranges = {{EncodeTime(10, 0, 0), EncodeTime(10, 15, 0)}};
    EXPECT_TRUE(WTAddBreak(nullptr, kE, wtAt(3, 9)));
    EXPECT_EQ(inputs, QStringList{QStringLiteral("Pause nachtragen (Mo. 09.03.2026)|Anfang|Ende")});
    // Type 0 in mode 1 is the pause's come at 10:00; the next line finds its go at 10:15. The work
    // go at 10:00 and the work come at 10:15 make up the rest of the four.
    EXPECT_FALSE(stampAt(wtAt(3, 9, 10), 0, 1).isEmpty());
    EXPECT_FALSE(stampAt(wtAt(3, 9, 10, 15), 1, 1).isEmpty());
    EXPECT_EQ(liveStamps(), before + 5);

    // An approved day refuses the break and closing its pair; nothing is written.
    const QString come = stamp(kE, wtstIn, at(6, 8));
    // Approved only after the come is booked, so that there is an open pair on the closed day to
    // try to close.
    approveDay(wtAt(3, 6));
    approveDay(wtAt(3, 9));
    // Taken after the come above, so it already includes it; from here on the number must not
    // change.
    const int locked = liveStamps();
    errors.clear();
    ranges = {{EncodeTime(14, 0, 0), EncodeTime(14, 15, 0)}};
    EXPECT_FALSE(WTAddBreak(nullptr, kE, wtAt(3, 9)));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("bereits abgeschlossen"))) << errors[0].toStdString();
    const std::vector<TWTPairRef> open = pairs(kE, EncodeDate(2026, 3, 6), EncodeDate(2026, 3, 6));
    ASSERT_EQ(open.size(), 1u);
    times = {EncodeTime(16, 0, 0)};
    EXPECT_TRUE(WTClosePair(nullptr, open[0]).isEmpty());
    // One error from the break and one from the closing, since the list was not cleared between
    // them.
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(liveStamps(), locked);
    EXPECT_TRUE(live(come));
}

} // namespace kl::test
