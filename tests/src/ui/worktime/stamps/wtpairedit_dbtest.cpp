// A new cell text of the stamp-pair list on each server: the refusals with
// their messages write nothing; an accepted come time moves the stamp as a
// manual entry with one change log row and a recalculated day; a go time for
// an open pair of a past day creates a manual go; a comment reaches both stamps.
#include "wtpairedit.h"
#include "wtpairrecords.h"
#include "wtstamps_fixture.h"

#include "wtstampbooking.h"

using namespace kl;
using namespace kl::test;

namespace {

// The records are put together by hand from stored stamps. WTPairEditText judges a text against
// such a record, and WTPairEditWrite then carries out the step it returned.
class WTPairEditDb : public WTStampsDb {
protected:
    // The pair of the come and go stamps at the times of 09.03.
    TWorktimestampPairRec pairAt(TDateTime from, TDateTime till, TWTStampMode mode = wtsmWorktime)
    {
        // The comment is not filled in and stays empty, which is why a text of blanks later counts
        // as unchanged.
        TWorktimestampPairRec r;
        r.Nodetype = ntwtspWorktimestamp;
        r.user_nr = kE;
        r.itemdate = DateOf(from);
        r.fromtime = from;
        r.tilltime = till;
        r.stampmode = mode;
        r.worktimestamp_from_Nr = stampAt(from, 0, mode == wtsmPause ? 1 : 0);
        // A till of 0 makes an open pair with an empty go key. Pause stamps are looked up with 1
        // as the last argument, other modes with 0.
        r.worktimestamp_till_Nr = till.days() > 0 ? stampAt(till, 1, mode == wtsmPause ? 1 : 0) : QString();
        // The record uses the key of the come as its pair key; it is not read from the table.
        r.worktimestamp_pair_nr = r.worktimestamp_from_Nr;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a record.
        EXPECT_FALSE(r.worktimestamp_from_Nr.isEmpty());
        return r;
    }
    int logs(const QString &stamp, int changemode)
    {
        return count(QStringLiteral("select count(*) from worktimestampslog where worktimestamp_nr = '%1' and "
                                    "changemode = %2")
                         .arg(stamp)
                         .arg(changemode));
    }
};

// Only the judging step is called here, so even the rows that end in WriteTime or WriteComment
// must leave both tables as they were.
TEST_F(WTPairEditDb, RefusedTextsWriteNothingAndCarryTheirMessage)
{
    const TWorktimestampPairRec morning = pairAt(wtAt(3, 9, 8), wtAt(3, 9, 12));
    const TWorktimestampPairRec afternoon = pairAt(wtAt(3, 9, 12, 30), wtAt(3, 9, 16, 30));
    struct Case {
        const char *what;
        // A pointer, so the rows share the two records above instead of copying them.
        const TWorktimestampPairRec *rec;
        int column;
        const char *text;
        TWTPairEditAction action;
        QString message;
    };
    // The limit lies at equality: with a go at 12:00, a come of 12:01 is refused and 12:00 is
    // accepted. A come of 11:00 for the afternoon pair falls into the morning pair of 08:00 to
    // 12:00. A trailing line break does not make a time different.
    const Case cases[] = {
        {"come after the go", &morning, wtwtspFromTime, "12:01", TWTPairEditAction::Refused,
         QStringLiteral("Von-Zeit (12:01) darf nicht größer als Bis-Zeit (12:00) sein.")},
        {"go before the come", &morning, wtwtspTillTime, "07:59", TWTPairEditAction::Refused,
         QStringLiteral("Bis-Zeit (07:59:00) darf nicht kleiner als Von-Zeit (08:00:00) sein.")},
        {"no time", &morning, wtwtspFromTime, "abc", TWTPairEditAction::Invalid,
         QStringLiteral("\"abc\" ist keine gültige Uhrzeit!")},
        {"come equal to the go", &morning, wtwtspFromTime, "12:00", TWTPairEditAction::WriteTime, QString()},
        {"inside the morning pair", &afternoon, wtwtspFromTime, "11:00", TWTPairEditAction::Refused,
         QStringLiteral("Der Zeitstempel würde sich mit einer anderen Stempelung überschneiden.")},
        {"the same time", &morning, wtwtspFromTime, "08:00", TWTPairEditAction::Unchanged, QString()},
        {"the same time with a line break", &morning, wtwtspTillTime, "12:00\r\n", TWTPairEditAction::Unchanged,
         QString()},
        {"a comment differing in blanks only", &morning, wtwtspComment, "  ", TWTPairEditAction::Unchanged, QString()},
        {"a new comment", &morning, wtwtspComment, "Arzt\r\n", TWTPairEditAction::WriteComment, QString()},
    };
    // Counted after the records were built and before the first text is judged.
    const int stamps = count(QStringLiteral("select count(*) from worktimestamps"));
    const int logrows = count(QStringLiteral("select count(*) from worktimestampslog"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TWTPairEditStep step = WTPairEditText(*c.rec, c.column, QString::fromUtf8(c.text));
        // Compared as int so that a failure prints readable numbers for the scoped enum.
        EXPECT_EQ(int(step.action), int(c.action));
        EXPECT_EQ(step.message, c.message);
    }
    // The blank and the line break at the end are cut before the comment is stored in the step.
    EXPECT_EQ(WTPairEditText(morning, wtwtspComment, QStringLiteral("Arzt \r\n")).comment, QStringLiteral("Arzt"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps")), stamps);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestampslog")), logrows);
}

TEST_F(WTPairEditDb, AcceptedComeTimeIsAManualEntryLoggedOnceAndRecalculated)
{
    // Not const, since the write puts the new time into the record.
    TWorktimestampPairRec morning = pairAt(wtAt(3, 9, 8), wtAt(3, 9, 12));
    const QString come = morning.worktimestamp_from_Nr;
    // A starting count, so that the check does not depend on log rows that may already exist for
    // this stamp.
    const int changes = logs(come, 1);
    const TWTPairEditStep step = WTPairEditText(morning, wtwtspFromTime, QStringLiteral("07:45"));
    ASSERT_EQ(int(step.action), int(TWTPairEditAction::WriteTime));
    ASSERT_TRUE(WTPairEditWrite(morning, wtwtspFromTime, step));
    EXPECT_EQ(morning.fromtime, wtAt(3, 9, 7, 45));
    // The same key is found at 07:45: the stamp was moved, not replaced by a new one.
    EXPECT_EQ(stampAt(wtAt(3, 9, 7, 45), 0), come);
    EXPECT_EQ(count(QStringLiteral("select ismanualentry from worktimestamps where worktimestamp_nr = '%1'").arg(come)),
              1);
    EXPECT_EQ(logs(come, 1), changes + 1);
    // 07:45 to 12:00 gives 4.25 hours and the afternoon four more. 8.25 is exact in binary, so no
    // wider tolerance is needed.
    EXPECT_DOUBLE_EQ(total(wtAt(3, 9)).actual, 8.25);
}

TEST_F(WTPairEditDb, GoOfAnOpenPastPairIsANewManualStampAndCommentsReachBothStamps)
{
    ASSERT_FALSE(CreateWorktimestamp(kE, wtstIn, QString(), wtAt(3, 2, 8), wtsmWorktime, wtsdPC, QString(), false,
                                     false, false, true)
                     .isEmpty());
    // Till 0 leaves the go key empty, and that makes the time written next a new stamp.
    TWorktimestampPairRec open = pairAt(wtAt(3, 2, 8), 0);
    // The text holds just a time; the day comes from the record, which is why the stamp is then
    // found on 02.03. at 16:00.
    const TWTPairEditStep go = WTPairEditText(open, wtwtspTillTime, QStringLiteral("16:00"));
    ASSERT_EQ(int(go.action), int(TWTPairEditAction::WriteTime));
    ASSERT_TRUE(WTPairEditWrite(open, wtwtspTillTime, go));
    const QString key = stampAt(wtAt(3, 2, 16), 1);
    ASSERT_FALSE(key.isEmpty());
    // The record takes over the new key. The comment written below relies on it to reach the go
    // stamp too.
    EXPECT_EQ(open.worktimestamp_till_Nr, key);
    EXPECT_EQ(count(QStringLiteral("select ismanualentry from worktimestamps where worktimestamp_nr = '%1'").arg(key)),
              1);
    // Eight hours without a stamped break: the break rule takes half an hour.
    EXPECT_DOUBLE_EQ(total(wtAt(3, 2)).actual, 7.5);

    const TWTPairEditStep comment = WTPairEditText(open, wtwtspComment, QStringLiteral("Baustelle\r\n"));
    ASSERT_TRUE(WTPairEditWrite(open, wtwtspComment, comment));
    EXPECT_EQ(open.comment, QStringLiteral("Baustelle"));
    // Both keys are in the list, so 2 means that come and go carry the comment, stored without its
    // line break.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where comment = 'Baustelle' and "
                                   "worktimestamp_nr in ('%1', '%2')")
                        .arg(open.worktimestamp_from_Nr, key)),
              2);
}

} // namespace
