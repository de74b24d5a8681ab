/*
 * Writes worktime stamps for whole periods and breaks, changes single stamps, and answers
 * questions about a user's presence. Periods and breaks are broken into in and out stamps created
 * without recalculation, and the day totals follow once all stamps are there; closed days are
 * checked before the first stamp is written. The presence and break questions load the stamps of
 * the days concerned into a fresh list and ask that list, so they see what earlier calls have
 * stored. The two take-over functions at the end read spans from project times and feed them to
 * the same period and break functions, periods first, because breaks go only to days that already
 * have stamps.
 */
#include "wtmanualentry.h"

#include "configuration.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "modelsql.h"
#include "rights.h"
#include "sqlmacros.h"
#include "wtabsences.h"
#include "wtcloseddays.h"
#include "wtdaytotals.h"
#include "wtemploymentcheck.h"
#include "wtstampbooking.h"
#include "wtstamplist.h"
#include "wttransaction.h"

#include <memory>

namespace kl {

namespace {

constexpr QStringView kManualEntryLogContext = u"Nachtrag";

// "Übernehmen der Arbeitszeiten aus den Projektzeiten".
const QString kRightTakeOverProjectTimes = QStringLiteral("{F0215D04-05BA-499E-9D3F-283B75BDFB46}");

// Written where no real key is available: as the changing user when nobody is signed in, and as
// the workplace when a stamp is to have none.
const QString kEmptyKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// One stamp of a manual entry: notified, no messages, no recalculation (the
// entry recalculates its days once at the end). The key; empty when refused.
QString manualStamp(const QString &user_nr, TWTStampType type, const QString &workplace_nr, TDateTime at,
                    TWTStampMode mode, TWTStampDevice device, const QString &comment, const QString &pair_nr)
{
    return CreateWorktimestamp(user_nr, type, workplace_nr, at, mode, device, comment, true, true, false, false,
                               pair_nr);
}

// The day total of the date, recalculated with messages on; its key, empty
// when nothing was stored.
QString recalculateDay(const QString &user_nr, TDateTime day)
{
    // The hook is copied out first and tested; with no hook set, the direct function does the same
    // job. Both get the bare date, so callers may pass a moment within the day.
    const auto recalc = WTAbsenceHooks().get().recalculateWorktimetotal;
    return recalc ? recalc(user_nr, DateOf(day), true) : RecalculateWorktimetotal(user_nr, true, DateOf(day));
}

// Takes the day from the first argument and the time of day from the second: 3 March 14:00 with a
// time of 08:30 gives 3 March 08:30. A date carried by the second argument is dropped, so project
// times can be passed as they are read.
TDateTime onDate(TDateTime date, TDateTime time)
{
    return DateOf(date).days() + TimeOf(time).days();
}

// The user's stamps of the days into the list; false when they cannot be read.
bool readStamps(TWTWorktimestamps &list, const QString &user_nr, TDateTime from, TDateTime till, bool ignorevirtual)
{
    // An exception ends here as a log line. The callers then answer false, so for them a failed
    // read looks the same as "not present" or "no break".
    try {
        return list.ReadFromDatabase(user_nr, DateOf(from), DateOf(till), false, ignorevirtual);
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("Nachtrag: Zeitstempel von %1 nicht lesbar: %2").arg(user_nr, QString::fromUtf8(e.what())));
        return false;
    }
}

// Only an empty key is replaced by the signed-in user; any other value is passed on unchanged.
QString userOrSignedIn(const QString &user_nr)
{
    return user_nr.isEmpty() ? KLCurrentUserNr() : user_nr;
}

// The filter of the project time entries of the user from the from date to
// the till date (entries that start on or after it and end before the day
// after the till date), with the user bound as :ukey.
QString timesFilter(TDateTime datefrom, TDateTime datetill)
{
    // Both bounds are whole days. For 3 to 5 March an entry ending on 5 March at 23:30 is
    // included, one ending on 6 March at 00:00 is not. The caller has to bind :ukey itself.
    return QStringLiteral("storniert is null and user_nr = :ukey and fromtime >= %1 and tilltime < %2")
        .arg(KLDBDateToSQL(DateOf(datefrom)), KLDBDateToSQL(DateOf(datetill).days() + 1));
}

// One statement on a stamp by key with the change stamps; true when it ran.
// A stamp of a closed day is left as it is.
bool updateStampColumn(const QString &worktimestamp_nr, const QString &column, const QVariant &value, bool notify)
{
    // The column name becomes part of the statement text while the values are bound, so callers
    // pass a fixed column name. The order of the bound values must follow the question marks:
    // value, user, stamp.
    if (!KLKeyUsable(worktimestamp_nr, kManualEntryLogContext, TKLKeyUse::MustBeSet))
        return false;
    QString user;
    TDateTime at;
    if (ReadWorktimestampOwner(worktimestamp_nr, false, user, at) &&
        !WTCheckDaysOpen(user, {at}, kWTClosedDayCaptionChange))
        return false;
    const QString by = IsGUIDSet(KLCurrentUserNr()) ? KLCurrentUserNr() : kEmptyKey;
    if (!KLDBExecSQLValues(QStringLiteral("update worktimestamps set %1 = ?, lastchange = :utcnow, lastchangeby_nr = ? "
                                          "where worktimestamp_nr = ?")
                               .arg(column),
                           {value, by, worktimestamp_nr}))
        return false;
    // Reached only after the statement ran, so no view is told to refresh for a refused change.
    if (notify)
        WTItemChanged(klitWorktimestamp, klicsUpdateAndKeepSelection, worktimestamp_nr);
    return true;
}

} // namespace

// Enters a period as an in stamp and, if there is an end, an out stamp, with an optional break
// between. A zero end leaves the period open. Example: 08:00 to 17:00 with a break from 12:00 to
// 12:30 gives six stamps: in 08:00, out 12:00, pause in 12:00, pause out 12:30, in 12:30, out
// 17:00. False can also mean that the stamps were written but a day total was not stored.
bool InsertWorktimePeriod(const QString &user_nr, const QString &workplace_nr, TWTStampMode stampmode,
                          TDateTime date, TDateTime fromtime, TDateTime tilltime, TDateTime breakfrom,
                          TDateTime breaktill, TWTStampDevice stampdevice, const QString &comment)
{
    const TDateTime from = onDate(date, fromtime);
    TDateTime till = 0;
    if (tilltime.days() != 0) {
        till = onDate(date, tilltime);
        // An end earlier than the start belongs to the next day: 22:00 to 06:00 ends at 06:00 one
        // day later. Equal times stay on the same day.
        if (from > till)
            till = till.days() + 1;
    }

    // A closed day takes no stamp, on either day of a period across midnight.
    std::vector<TDateTime> days{from};
    if (till.days() != 0)
        days.push_back(till);
    if (!WTCheckDaysOpen(userOrSignedIn(user_nr), days, kWTClosedDayCaptionChange))
        return false;

    // From here on `pair` names the work pair that is still open. Each step that closes it and
    // opens another must hand over the new key, or the closing out stamp would go to the wrong
    // pair.
    QString pair = NewGuidString();
    if (manualStamp(user_nr, wtstIn, workplace_nr, from, stampmode, stampdevice, comment, pair).isEmpty())
        return false;

    if (breakfrom.days() != 0 && breaktill.days() != 0) {
        const TDateTime breakstart = onDate(date, breakfrom);
        const TDateTime breakend = onDate(date, breaktill);
        // The break must have a positive length and end before the period does; with an open
        // period only the length counts. A break that does not fit is left out and the period is
        // entered without it.
        if ((till.days() == 0 || breakend < till) && breakstart < breakend) {
            const QString pause = NewGuidString();
            const QString rest = NewGuidString();
            // The stamps are created in order of time and the chain stops at the first refusal.
            // `pair` moves to the second work pair only when all four were accepted.
            if (!manualStamp(user_nr, wtstOut, workplace_nr, breakstart, stampmode, stampdevice, QString(), pair).isEmpty() &&
                !manualStamp(user_nr, wtstIn, workplace_nr, breakstart, wtsmPause, stampdevice, QString(), pause).isEmpty() &&
                !manualStamp(user_nr, wtstOut, workplace_nr, breakend, wtsmPause, stampdevice, QString(), pause).isEmpty() &&
                !manualStamp(user_nr, wtstIn, workplace_nr, breakend, stampmode, stampdevice, QString(), rest).isEmpty())
                pair = rest;
        }
    }

    bool result = true;
    if (till.days() != 0) {
        // Splits at midnight so that each day has stamps of its own to total. For 22:00 to 06:00
        // this adds an out at 23:59:59 and an in at 00:00 of the next day, which the out at 06:00
        // then closes.
        if (DateOf(till) > DateOf(from)) {
            // The first day ends with its last second; the rest is a pair of the next day.
            const TDateTime lastSecond = DateOf(from).days() + EncodeTime(23, 59, 59).days();
            if (!manualStamp(user_nr, wtstOut, workplace_nr, lastSecond, stampmode, stampdevice, comment, QString())
                     .isEmpty()) {
                const QString next = NewGuidString();
                if (!manualStamp(user_nr, wtstIn, workplace_nr, DateOf(till), stampmode, stampdevice, comment, next)
                         .isEmpty())
                    pair = next;
            }
        }
        result = !manualStamp(user_nr, wtstOut, workplace_nr, till, stampmode, stampdevice, comment, pair).isEmpty();
    }
    if (!result)
        return false;
    // The totals are due now because the stamps were created without recalculation. The second day
    // is recalculated only if the period reaches it and the first day's total was stored.
    result = !recalculateDay(user_nr, from).isEmpty();
    if (result && till.days() != 0 && DateOf(till) > DateOf(from))
        result = !recalculateDay(user_nr, till).isEmpty();
    return result;
}

// Places a break into stamps that already exist. Someone at work at the start is stamped out, the
// pause pair follows, and someone still at work at the end is stamped in again. With work from
// 08:00 to 17:00, a break from 12:00 to 12:30 therefore gets four stamps; a user absent at both
// ends gets only the two of the pause.
bool InsertBreakTimestamps(const QString &user_nr, TWTStampDevice stampdevice, bool ignorevirtual, TDateTime date,
                           TDateTime breakfrom, TDateTime breaktill)
{
    // Zero means not given, so a bare 00:00 is refused as well; a midnight that carries a date is
    // not zero and passes.
    if (breakfrom.days() == 0 || breaktill.days() == 0)
        return false;
    const TDateTime breakstart = onDate(date, breakfrom);
    TDateTime breakend = onDate(date, breaktill);
    // A break from 23:45 to 00:15 ends on the following day.
    if (breakstart > breakend)
        breakend = breakend.days() + 1;
    // Both refusals come before the first write, so a closed day or an existing break leaves the
    // stamps untouched.
    if (!WTCheckDaysOpen(userOrSignedIn(user_nr), {breakstart, breakend}, kWTClosedDayCaptionChange) ||
        BreakExistsInTimerange(user_nr, QString(), ignorevirtual, breakstart, breakend))
        return false;
    // Both before anything is written: the stamps below change the answers.
    const bool presentAtStart = IsUserPresentAtTime(user_nr, QString(), false, breakstart, ignorevirtual);
    const bool presentAtEnd = IsUserPresentAtTime(user_nr, QString(), false, breakend, ignorevirtual);

    if (presentAtStart)
        manualStamp(user_nr, wtstOut, QString(), breakstart, wtsmWorktime, stampdevice, QString(), QString());
    if (manualStamp(user_nr, wtstIn, QString(), breakstart, wtsmPause, stampdevice, QString(), QString()).isEmpty() ||
        manualStamp(user_nr, wtstOut, QString(), breakend, wtsmPause, stampdevice, QString(), QString()).isEmpty())
        return false;
    if (presentAtEnd)
        manualStamp(user_nr, wtstIn, QString(), breakend, wtsmWorktime, stampdevice, QString(), QString());
    return !recalculateDay(user_nr, date).isEmpty();
}

// Moves a stamp to a new moment and marks it as a manual entry. The time must be a full date and
// time above zero, since it replaces the stored value as a whole.
bool UpdateWorktimestampTime(const QString &worktimestamp_nr, bool notify, TDateTime stamptime)
{
    if (!IsGUIDSet(worktimestamp_nr) || stamptime.days() <= 0 ||
        !KLKeyUsable(worktimestamp_nr, kManualEntryLogContext, TKLKeyUse::MustBeSet))
        return false;
    // Neither the stamp's day nor the day it would move to may be closed.
    QString owner;
    TDateTime was;
    try {
        if (ReadWorktimestampOwner(worktimestamp_nr, true, owner, was) &&
            !WTCheckDaysOpen(owner, {was, stamptime}, kWTClosedDayCaptionChange))
            return false;
    } catch (const std::exception &) {
        return false;   // shown by the read
    }
    // The moved stamp, its log row and its day total go together, so the
    // change runs on the main connection in one transaction rather than on a
    // connection of its own that would commit the stamp alone.
    QString total;
    // `total` lives outside the lambda because the notifications below need it once the
    // transaction call has returned.
    const bool moved = WTRunInTransaction([&] {
        const QString by = IsGUIDSet(KLCurrentUserNr()) ? KLCurrentUserNr() : kEmptyKey;
        // No row is hit when the stamp does not exist or has storniert set; the move then fails
        // before a log row is written.
        if (WTExecRows(QStringLiteral("update worktimestamps set stamptime = ?, ismanualentry = 1, lastchange = "
                                      ":utcnow, lastchangeby_nr = ? where worktimestamp_nr = ? and storniert is null"),
                       {stamptime.toQDateTime(), by, worktimestamp_nr})
            <= 0)
            return false;
        // Without its log row the move counts as failed.
        if (WriteWorktimestampLog(worktimestamp_nr, 1).isEmpty())
            return false;
        QString user;
        TDateTime at;
        // A total that cannot be stored does not fail the move: `total` stays empty and only its
        // notification is dropped.
        if (ReadWorktimestampOwner(worktimestamp_nr, false, user, at))
            total = recalculateDay(user, at);
        return true;
    });
    if (!moved)
        return false;
    // Views are told only after the move has succeeded, so they do not reload in the middle of the
    // change.
    if (notify && !total.isEmpty())
        WTItemChanged(klitWorktimetotal, klicsUpdateAndSelect, total);
    if (notify)
        WTItemChanged(klitWorktimestamp, klicsUpdateAndKeepSelection, worktimestamp_nr);
    return true;
}

bool UpdateWorktimestampComment(const QString &worktimestamp_nr, const QString &comment, bool notify)
{
    return updateStampColumn(worktimestamp_nr, QStringLiteral("comment"), comment, notify);
}

// An unset workplace is stored as the none key, which is how a workplace is removed from a stamp.
bool UpdateWorktimestampWorkplace(const QString &worktimestamp_nr, const QString &workplace_nr, bool notify)
{
    const QString workplace = IsGUIDSet(workplace_nr) ? workplace_nr : kEmptyKey;
    if (!KLKeyUsable(workplace, kManualEntryLogContext))
        return false;
    return updateStampColumn(worktimestamp_nr, QStringLiteral("workplace_nr"), workplace, notify);
}

// Both times are placed on the one date, so the range has to lie within that day. Virtual stamps
// are not ignored.
bool IsUserPresentInTimerange(const QString &user_nr, bool completely, TDateTime date, TDateTime fromtime,
                              TDateTime tilltime)
{
    TWTWorktimestamps list;
    if (!readStamps(list, user_nr, date, date, false))
        return false;
    return list.IsUserPresentAtTimerange(onDate(date, fromtime), onDate(date, tilltime), completely, true);
}

// Only the stamps of the moment's own day are loaded. The key to ignore lets a caller test a
// moment against the user's other stamps.
bool IsUserPresentAtTime(const QString &user_nr, const QString &ignoreworktimestamp_nr, bool inclusive,
                         TDateTime stamptime, bool ignorevirtual)
{
    TWTWorktimestamps list;
    if (!readStamps(list, user_nr, stamptime, stamptime, ignorevirtual))
        return false;
    return list.IsTimstampInTimeRangePairs(stamptime, ignoreworktimestamp_nr, inclusive);
}

// Loads every day from the start to the end of the range, so a range across midnight is compared
// with the stamps of both days.
bool BreakExistsInTimerange(const QString &user_nr, const QString &ignoreworktimestamp_nr, bool ignorevirtual,
                            TDateTime breakfrom, TDateTime breaktill)
{
    TWTWorktimestamps list;
    if (!readStamps(list, user_nr, breakfrom, breaktill, ignorevirtual))
        return false;
    return list.CheckBreakExists(breakfrom, breaktill, ignoreworktimestamp_nr, ignorevirtual);
}

// Counts whole days whatever time the arguments carry: with a till date of 5 March 10:00, a stamp
// at 18:00 that day still counts. Rows with storniert set do not, and an empty user key means the
// signed-in user.
bool HasWorktimestampsInRange(const QString &user_nr, TDateTime datefrom, TDateTime datetill)
{
    TKLBoundValues values;
    if (!KLBindKey(values, QStringLiteral("ukey"), userOrSignedIn(user_nr), kManualEntryLogContext, TKLKeyUse::MustBeSet))
        return false;
    try {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select count(*) from worktimestamps where user_nr = :ukey and storniert is null and "
                           "stamptime >= %1 and stamptime < %2")
                .arg(KLDBDateToSQL(DateOf(datefrom)), KLDBDateToSQL(DateOf(datetill).days() + 1)),
            values);
        q->First();
        return !q->Eof() && q->Fields(0).AsInteger() > 0;
    } catch (const std::exception &) {
        return false;   // shown by the read
    }
}

namespace {

// A project time span of a user on a day.
struct TTimesSpan {
    QString user_nr;
    // The two times may carry a date, but the functions that write the stamps use only their time
    // of day and take the day from itemdate.
    TDateTime itemdate, fromtime, tilltime;
};

// The rows of the read (user_nr, itemdate and the two times under the names given).
std::vector<TTimesSpan> readTimesSpans(const QString &sql, const TKLBoundValues &values, const QString &fromcolumn,
                                       const QString &tillcolumn)
{
    // All rows are collected before the caller writes anything, so the query is already closed
    // when the first stamp is created.
    std::vector<TTimesSpan> spans;
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, values);
    for (q->First(); !q->Eof(); q->Next())
        spans.push_back({q->FieldByName(QStringLiteral("user_nr")).AsString(),
                         KLDBFieldAsDateTime(&q->FieldByName(QStringLiteral("itemdate"))),
                         KLDBFieldAsDateTime(&q->FieldByName(fromcolumn)),
                         KLDBFieldAsDateTime(&q->FieldByName(tillcolumn))});
    return spans;
}

// `write` for every span whose day has stamps (`daysWithStamps`) or has none;
// the number of spans it wrote.
template <typename Write>
int writeSpans(const std::vector<TTimesSpan> &spans, bool daysWithStamps, Write &&write)
{
    // The day is examined anew for each span, just before its write, so stamps written for one
    // span count for the next. When days without stamps are wanted, a second span of the same day
    // would be skipped; when days with stamps are wanted, several spans of a day can all be
    // written.
    int written = 0;
    for (const TTimesSpan &span : spans)
        if (HasWorktimestampsInRange(span.user_nr, span.itemdate, span.itemdate) == daysWithStamps && write(span))
            ++written;
    return written;
}

} // namespace

// Gives each day without stamps one work period, from the first start to the last end of its
// project times. Entries from 08:00 to 12:00 and 13:00 to 17:00 become 08:00 to 17:00; the gap
// does not become a break. Returns the number of periods entered, 0 without the right.
int CreateWorktimestampsFromTimes(const QString &user_nr, TDateTime datefrom, TDateTime datetill)
{
    if (!KLHasRight(kRightTakeOverProjectTimes))
        return 0;
    TKLBoundValues values;
    if (!KLBindKey(values, QStringLiteral("ukey"), userOrSignedIn(user_nr), kManualEntryLogContext, TKLKeyUse::MustBeSet))
        return 0;
    KLModelWaitCursor wait;
    const std::vector<TTimesSpan> periods = readTimesSpans(
        QStringLiteral("select user_nr, itemdate, min(fromtime) as firstfrom, max(tilltime) as lasttill from times "
                       "where %1 group by user_nr, itemdate order by user_nr, itemdate, firstfrom")
            .arg(timesFilter(datefrom, datetill)),
        values, QStringLiteral("firstfrom"), QStringLiteral("lasttill"));
    return writeSpans(periods, false, [](const TTimesSpan &p) {
        return InsertWorktimePeriod(p.user_nr, QString(), wtsmWorktime, p.itemdate, p.fromtime, p.tilltime, 0, 0,
                                    wtsdPC, QString());
    });
}

// Turns the entries on the configured pause project into breaks, one for each entry. Days without
// stamps are passed over, so the work periods have to be entered first.
int CreateBreaksFromPauseTimes(const QString &user_nr, TDateTime datefrom, TDateTime datetill)
{
    const TConfiguration *cfg = KLConfiguration();
    if (!KLHasRight(kRightTakeOverProjectTimes) || !cfg || !IsGUIDSet(cfg->ActionStartProjectOnPause))
        return 0;
    TKLBoundValues values;
    // The names must match the placeholders: :ukey comes from timesFilter, :pkey from the
    // statement below.
    if (!KLBindKey(values, QStringLiteral("ukey"), userOrSignedIn(user_nr), kManualEntryLogContext, TKLKeyUse::MustBeSet) ||
        !KLBindKey(values, QStringLiteral("pkey"), cfg->ActionStartProjectOnPause, kManualEntryLogContext))
        return 0;
    KLModelWaitCursor wait;
    const std::vector<TTimesSpan> entries = readTimesSpans(
        QStringLiteral("select user_nr, itemdate, fromtime, tilltime from times where %1 and project_nr = :pkey "
                       "order by user_nr, itemdate, fromtime")
            .arg(timesFilter(datefrom, datetill)),
        values, QStringLiteral("fromtime"), QStringLiteral("tilltime"));
    // An entry whose range already holds a break is refused by InsertBreakTimestamps and not
    // counted.
    return writeSpans(entries, true, [](const TTimesSpan &e) {
        return InsertBreakTimestamps(e.user_nr, wtsdPC, false, e.itemdate, e.fromtime, e.tilltime);
    });
}

} // namespace kl
