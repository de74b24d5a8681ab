// The split of one time entry into two.

#include "timestampsplitrules.h"

#include "dateranges.h"
#include "datefunc.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_faultpoint.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klrunningentry.h"
#include "kltransaction.h"
#include "minutesneeded.h"
#include "modelsql.h"
#include "rights.h"
#include "sharedtexts.h"
#include "sqlmacros.h"
#include "timestampops.h"
#include "timestampsplit.h"

#include <cmath>

namespace kl {

namespace {

constexpr double kMinutesPerDayF = 24.0 * 60.0;

// Points in time in whole minutes since the epoch of the day numbers, so that
// a start plus its minutes meets a stored end exactly.
qint64 minutesOf(TDateTime value) { return std::llround(value.days() * kMinutesPerDayF); }
// The quotient need not be an exact double. minutesOf rounds that error away again, so a minute
// count survives the way there and back: 360 minutes are 0.25 of a day, or 06:00.
TDateTime fromMinutes(qint64 minutes) { return TDateTime(double(minutes) / kMinutesPerDayF); }
// Both operands are rounded to minutes, so the last half minute of a day gives 1440 and not 1439:
// 23:59:40 rounds up to midnight while DateOf still names the old day.
int minuteOfDayOf(TDateTime value) { return int(minutesOf(value) - minutesOf(DateOf(value))); }

bool keyText(const QString &key) { return KLIsGuidKeyText(key); }
QString noneIfEmpty(const QString &key) { return IsGUIDSet(key) ? key : kNoneGuid.toString(); }

} // namespace

TKLSplitResult RecalcSplit(const TKLSplitInput &in)
{
    TKLSplitResult r;
    const bool running = in.till.days() == 0;
    r.end = running ? in.now : in.till;
    // The worked minutes come from the times and the pause, not from the stored MinutesNeeded; a
    // difference between the two is settled in the totals by KLWriteTimestampSplit.
    r.storedMinutes = GetDurationMinutes(in.pause, in.from, r.end);
    const qint64 start = minutesOf(in.from);
    const qint64 end = minutesOf(r.end);

    qint64 split = start;
    const qint64 startDay = minutesOf(DateOf(in.from));
    switch (in.mode) {
    case klsmDuration:
        // The duration is clock time, with no allowance for the pause. For 08:00 to 12:00 and 60
        // minutes the split is at 09:00, or at 11:00 when counted from the end.
        split = in.durationFromEnd ? end - in.durationMinutes : start + in.durationMinutes;
        break;
    case klsmPercentage:
        // The pause is added back so that the percentage applies to the whole span, and fractions
        // of a minute are cut off: 50 % of 95 minutes is 47.5, so the split lies 47 minutes after
        // the start.
        split = start + qint64(std::trunc(double(r.storedMinutes + in.pause) * double(in.percentage) / 100.0));
        break;
    default:
        split = startDay + in.splitMinuteOfDay;
        // A time of day before the start belongs to the next day: in an entry from 22:00 to 02:00,
        // 01:00 is 60 < 1320 and moves on by 1440 minutes. The -1 of an empty edit also lands here
        // and becomes 23:59 of the start day; timeValid is what keeps it from being accepted.
        if (in.splitMinuteOfDay < minuteOfDayOf(in.from))
            split += 24 * 60;
        break;
    }

    r.part1.from = in.from;
    r.part1.till = fromMinutes(split);
    r.part2.from = r.part1.till;
    r.part2.till = r.end;
    const int span1 = GetDurationMinutes(0, r.part1.from, r.part1.till);
    const int spanAll = GetDurationMinutes(0, in.from, r.end);
    switch (in.pauseMode) {
    case klspFirst:
        r.part1.pause = in.pause;
        break;
    case klspSecond:
        r.part1.pause = 0;
        break;
    default:
        // The pause is shared by clock time and rounded to whole minutes. With 30 minutes of
        // pause, 08:00 to 12:00 split at 09:00 gives 30 * 60 / 240 = 7.5, so part 1 gets 8. The
        // test on spanAll avoids a division by zero for an entry without length.
        r.part1.pause = spanAll != 0 ? int(std::nearbyint(double(in.pause) * double(span1) / double(spanAll))) : 0;
        break;
    }
    // Part 2 takes the remainder and is not rounded on its own, so the two pauses add up to the
    // stored one in each mode: 8 and 22 for 30.
    r.part2.pause = in.pause - r.part1.pause;
    r.part1.minutes = GetDurationMinutes(r.part1.pause, r.part1.from, r.part1.till);
    r.part2.minutes = GetDurationMinutes(r.part2.pause, r.part2.from, r.part2.till);

    // The three input flags are computed whatever the mode is, but only the flag of the chosen
    // mode counts for okEnabled. The lower bounds of duration and percentage are tested there, not
    // here.
    r.durationValid = in.durationMinutes <= r.storedMinutes;
    // This compares the time on the start day, before any move to the next day. Whether a moved
    // split still lies before the end is decided by the inside test below.
    r.timeValid = in.splitMinuteOfDay >= 0 && startDay + in.splitMinuteOfDay <= end;
    r.percentageValid = in.percentage < 100;
    // Only times of day are compared, so a part from 22:00 to 01:00 gives false although it has a
    // positive length. okEnabled does not depend on these two flags.
    r.part1TimesValid = minuteOfDayOf(r.part1.till) > minuteOfDayOf(r.part1.from);
    r.part2TimesValid = minuteOfDayOf(r.part2.till) > minuteOfDayOf(r.part2.from);
    r.part1MinutesValid = r.part1.minutes > 0;
    r.part2MinutesValid = r.part2.minutes > 0;
    bool modeValid = r.timeValid;
    if (in.mode == klsmDuration)
        modeValid = r.durationValid && in.durationMinutes > 0;
    else if (in.mode == klsmPercentage)
        modeValid = r.percentageValid && in.percentage >= 1;
    // A split point outside the entry (a time of day before the start moves
    // it past midnight) would write a part that ends before it starts.
    const bool inside = split > start && split < end;
    r.okEnabled = r.part1.minutes >= 1 && r.part2.minutes >= 1 && modeValid && inside;
    return r;
}

bool KLReadSplitEntry(const QString &timesNr, TKLSplitEntry &e)
{
    // On false the caller's entry is left as it was, since no field is assigned before the row has
    // been found.
    if (!keyText(timesNr))
        return false;
    auto q = KLDBOpenSQLParams(
        QStringLiteral("select times_nr, user_nr, project_nr, todo_nr, ctilog_nr, pricegroup_nr, invoiceitem_nr, "
                       "bookingarchive_nr, comment, location, fromtime, tilltime, minutespause, minutesneeded, state, "
                       "manualentry, storniert from times where times_nr = :t"),
        {{QStringLiteral("t"), timesNr}}, false);
    if (!q || q->IsEmpty())
        return false;
    // Fields are read by position, so their order must follow the select list above.
    e.times_nr = q->Fields(0).AsString();
    e.user_nr = q->Fields(1).AsString();
    e.project_nr = q->Fields(2).AsString();
    e.todo_nr = q->Fields(3).AsString();
    e.ctilog_nr = q->Fields(4).AsString();
    e.pricegroup_nr = q->Fields(5).AsString();
    e.invoiceitem_nr = q->Fields(6).AsString();
    e.bookingarchive_nr = q->Fields(7).AsString();
    e.comment = q->Fields(8).AsString();
    e.location = q->Fields(9).AsString();
    e.from = q->Fields(10).IsNull() ? TDateTime(0) : q->Fields(10).AsDateTime();
    // A null end becomes 0, the value by which RecalcSplit and the write recognise a running
    // entry.
    e.till = q->Fields(11).IsNull() ? TDateTime(0) : q->Fields(11).AsDateTime();
    e.pause = q->Fields(12).AsInteger();
    e.minutes = q->Fields(13).AsInteger();
    e.state = q->Fields(14).AsInteger();
    e.manualentry = q->Fields(15).AsInteger() != 0;
    // The query does not filter on storniert; the caller has to test this flag, as
    // KLWriteTimestampSplit does.
    e.canceled = !q->Fields(16).IsNull();
    return true;
}

// The first reason that applies is returned. The right for other users' entries matters only when
// the entry is not the user's own, and an archived entry is refused whatever the rights are.
TKLSplitRefusal KLSplitRefusal(const TKLSplitEntry &e, bool hasEditRight, bool hasForeignRight, bool isOwnEntry)
{
    const QString caption = QStringLiteral("Zeitstempel splitten");
    if (!hasEditRight)
        return {caption, QStringLiteral("Sie haben nicht das Recht Zeitstempel zu bearbeiten."),
                QStringLiteral("icoShield")};
    if (!isOwnEntry && !hasForeignRight)
        return {caption, QStringLiteral("Sie können nur eigene Zeitstempel splitten."), QStringLiteral("icoWarning")};
    if (IsGUIDSet(e.bookingarchive_nr))
        return {caption, KLText(TKLText::klDieserDatensatzWurdeBereitsInEinem), QStringLiteral("icoShield")};
    return {};
}

TKLSplitRefusal KLSplitRefusalForCurrentUser(const TKLSplitEntry &e)
{
    return KLSplitRefusal(e, KLHasRight(QString::fromUtf16(KLRightEditTimestamp)),
                          KLHasRight(QString::fromUtf16(KLRightEditForeignTimestamps)), KLIsCurrentUser(e.user_nr));
}

bool KLSplitShowsBillingBoxes(int state, bool hasBillingRight) { return (state == 0 || state == 1) && hasBillingRight; }

QString KLWriteTimestampSplit(const QString &timesNr, const TKLSplitInput &input, const TKLSplitBilling &billing,
                              QString &newTimesNr)
{
    // Cleared first, so that a failed split cannot leave a key from an earlier call behind.
    newTimesNr.clear();
    const QString failed = QStringLiteral("Der Zeitstempel konnte nicht gesplittet werden.");
    TKLSplitEntry e;
    if (!KLReadSplitEntry(timesNr, e) || e.canceled)
        return failed;
    const TKLSplitRefusal refusal = KLSplitRefusalForCurrentUser(e);
    if (refusal.refused())
        return refusal.text;
    // The split was computed on the entry the dialog read; a changed entry is
    // not cut at a point that may no longer lie inside it.
    TKLSplitInput current = input;
    current.from = e.from;
    current.till = e.till;
    current.pause = e.pause;
    // For a running entry the end moves on between dialog and write, and a split measured from it
    // moves too: 50 % of an entry begun at 08:00 is 09:00 when seen at 10:00, but 09:05 when
    // written at 10:10.
    current.now = Now();
    // Start and end are compared in whole minutes, so a difference in seconds alone need not stop
    // the split. A changed pause does not stop it either; the stored one is used.
    if (minutesOf(e.from) != minutesOf(input.from) || minutesOf(e.till) != minutesOf(input.till))
        return failed;
    const TKLSplitResult r = RecalcSplit(current);
    if (!r.okEnabled)
        return failed;
    if (!KLModelKeysUsable({e.user_nr, e.project_nr, e.todo_nr, e.ctilog_nr, e.pricegroup_nr, e.invoiceitem_nr}))
        return failed;
    const bool running = e.till.days() == 0;
    const int state1 = billing.part1 >= 0 ? billing.part1 : e.state;
    const int state2 = billing.part2 >= 0 ? billing.part2 : e.state;
    const QString me = KLModelCreatorNr();
    const QString newKey = NewGuidString();
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    if (!adc)
        return failed;
    try {
        TKLTransaction txn(*adc);
        // The old row is shortened before the new one is inserted. For a running entry this also
        // gives the row its end. A return from here on leaves the block without reaching commit.
        if (!KLModelExec(adc,
                         QStringLiteral("update times set TillTime = ?,MinutesNeeded = ?, MinutesPause = ?, "
                                        "LastChange = :utcnow, state = ? , LastChangeBy_Nr=?  where times_nr = ? "),
                         {r.part1.till.toQDateTime(), r.part1.minutes, r.part1.pause, state1, me, e.times_nr}))
            return failed;
        KLFaultPoint("timestampsplit.insert");
        // Unlike the other optional keys, a missing invoice item is written as null, not as the
        // none key.
        const QVariant invoiceItem = IsGUIDSet(e.invoiceitem_nr) ? QVariant(e.invoiceitem_nr) : QVariant();
        bool inserted = false;
        if (running) {
            // The new running row has a null end and 0 minutes, but already carries its share of
            // the pause.
            inserted = KLModelExec(
                adc,
                QStringLiteral("insert into times (times_nr, user_nr, project_nr, fromtime,tilltime, minutesneeded,"
                               "minutespause,manualentry, itemdate,lastchange,state, creator_nr,todo_nr, ctilog_nr, "
                               "pricegroup_nr, invoiceitem_nr ) values (?,?,?,?,null, 0,?,0,?,:utcnow,?,?,?,?,?,?)"),
                {newKey, e.user_nr, e.project_nr, r.part2.from.toQDateTime(), r.part2.pause,
                 DateOf(r.part2.from).toQDateTime(), state2, me, noneIfEmpty(e.todo_nr), noneIfEmpty(e.ctilog_nr),
                 noneIfEmpty(e.pricegroup_nr), invoiceItem});
        } else {
            // The item date is the day on which part 2 starts, so a split after midnight puts the
            // two rows on different days.
            inserted = KLModelExec(
                adc,
                QStringLiteral("insert into times (times_nr, user_nr, project_nr, fromtime,tilltime,minutesneeded,"
                               "minutespause,manualentry,itemdate,lastchange,state, lastchangeby_nr,creator_nr,"
                               "todo_nr, ctilog_nr, pricegroup_nr, invoiceitem_nr ) values "
                               "(?,?,?,?,?,?,?,?,?,:utcnow,?,?,?,?,?,?,?)"),
                {newKey, e.user_nr, e.project_nr, r.part2.from.toQDateTime(), r.part2.till.toQDateTime(),
                 r.part2.minutes, r.part2.pause, e.manualentry ? 1 : 0, DateOf(r.part2.from).toQDateTime(), state2,
                 me, me, noneIfEmpty(e.todo_nr), noneIfEmpty(e.ctilog_nr), noneIfEmpty(e.pricegroup_nr),
                 invoiceItem});
        }
        if (!inserted ||
            !KLModelExec(adc, QStringLiteral("update times set comment = ?, location = ? where times_nr = ?"),
                         {e.comment, e.location, newKey}))
            return failed;
        // The totals follow what the two rows now hold against the stored one
        // (a running entry had booked nothing yet).
        const int stored = running ? 0 : e.minutes;
        // Only the difference is booked. With 52 and 158 minutes against a stored 210 it is 0 and
        // the totals stay untouched; had the row stored 225, it would be -15. For a running entry
        // the minutes of part 1 are booked.
        const int delta = r.part1.minutes + (running ? 0 : r.part2.minutes) - stored;
        if (delta != 0 && !AddMinutesNeeded(adc, e.project_nr, e.todo_nr, delta, e.user_nr))
            return failed;
        txn.commit();
    } catch (const std::exception &ex) {
        return failed + QStringLiteral("\r\n\r\n") + QString::fromUtf8(ex.what());
    }
    // This waits for the commit, so the running entry in memory cannot point to a row that was
    // never written.
    if (running && KLIsCurrentUser(e.user_nr))
        KLRunningEntry().ActiveTimes_nr = newKey;
    newTimesNr = newKey;
    return QString();
}

} // namespace kl
