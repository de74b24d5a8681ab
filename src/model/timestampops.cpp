// Single time entries changed outside the running entry.

#include "timestampops.h"

#include "dateranges.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "minutesneeded.h"
#include "modelsql.h"
#include "projectguards.h"
#include "rights.h"

namespace kl {

namespace {

// Account mode 0 (klamNone): the project is not billed.
constexpr int kAccountModeNone = 0;
// Time-entry state 1 (kltssDontAccount).
constexpr int kStateDontAccount = 1;

bool hasRight(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }

// The key must be set and be GUID text; CopyTimestampToUser puts its user key through the same
// test.
bool entryKeyUsable(const QString &timesNr) { return IsGUIDSet(timesNr) && KLIsGuidKeyText(timesNr); }

// Reads the entry on the main connection; false for an unusable key or no row.
bool readEntry(TKLObjectTimestampDB &entry, const QString &timesNr)
{
    return entryKeyUsable(timesNr) && entry.ReadFromDB(timesNr) == KLObjResultOk;
}

void announceEntry(const QString &timesNr) { KLItemChanged(klitTimestamp, klicsUpdateAndKeepSelection, timesNr); }

// Writes a copy of the read entry under a new key: creator, archive and
// change stamps start fresh, and since nothing of it was stored before, its
// minutes count like a new entry's. Refused when its project takes no bookings.
bool writeCopy(TKLObjectTimestampDB &entry, QString &newTimesNr)
{
    // Tested before any field changes, with the project the entry was read with; both copy
    // functions rely on this one check.
    if (!CanBookTimeOnProject(nullptr, entry.fields.project_nr, false))
        return false;
    TKLTimestampData &r = entry.fields;
    r.times_nr = NewGuidString();
    r.creator_nr.clear();
    r.bookingarchive_nr = kNoneGuid.toString();
    r.lastchange = 0;
    r.canceled = 0;
    r.canceledby_nr.clear();
    entry.fields_unmodified = TKLTimestampData();
    if (entry.WriteToDB(true) != KLObjResultOk)
        return false;
    // Handed out only after the write; the callers have emptied it, so a refused or failed copy
    // leaves an empty key.
    newTimesNr = r.times_nr;
    return true;
}

// One reference column set where it differs; the none key for an empty key.
bool setReference(const QString &timesNr, const QString &column, const QString &key, bool broadcast)
{
    const QString value = key.isEmpty() ? kNoneGuid.toString() : key;
    if (!entryKeyUsable(timesNr) || !KLIsGuidKeyText(value))
        return false;
    // A column name cannot be bound, so it goes into the text, both %1 places at once; the callers
    // pass fixed names. The value is bound twice, once to store and once to compare. Where it is
    // stored already, no row changes and LastChange keeps its value.
    const bool ran = KLModelExec(nullptr,
                                 QStringLiteral("update times set %1 = ?,LastChange = :utcnow  where times_nr = ? and "
                                                "%1 <> ?")
                                     .arg(column),
                                 {value, timesNr, value});
    // Depends on the statement having run, not on a row having changed, so setting the same value
    // again is still announced.
    if (ran && broadcast)
        announceEntry(timesNr);
    return ran;
}

} // namespace

bool AddTimestamp(const QString &userNr, const QString &projectNr, const QString &todoNr, TDateTime fromTime,
                  TDateTime tillTime, int pauseMinutes, const QString &comment, const QString &activityNr,
                  bool broadcast)
{
    if (!hasRight(KLRightAddTimestamp))
        return false;
    const QString user = userNr.isEmpty() ? KLCurrentUserNr() : userNr;
    if (!KLIsGuidKeyText(user) || !KLIsGuidKeyText(projectNr) || !KLModelKeysUsable({todoNr, activityNr}))
        return false;

    TKLObjectTimestampDB entry(KLDBMainConnection());
    TKLTimestampData &r = entry.fields;
    r.times_nr = NewGuidString();
    r.user_nr = user;
    r.project_nr = projectNr;
    r.todo_nr = todoNr;
    // An entry from 23:30 to 00:30 belongs to the day it starts on.
    r.itemdate = DateOf(fromTime);
    r.FromTime = fromTime;
    r.TillTime = tillTime;
    r.comment = comment;
    r.minutespause = pauseMinutes;
    r.activity_nr = activityNr;
    // Without a set project there is no account mode to look up, and the entry keeps its default
    // state.
    if (IsGUIDSet(projectNr)
        && KLModelFirstNumber(nullptr, QStringLiteral("select accountmode from projects where project_nr = :pnr "),
                              {{QStringLiteral("pnr"), projectNr}}, 0)
               == kAccountModeNone)
        r.state = kStateDontAccount;
    if (entry.WriteToDB(true) != KLObjResultOk)
        return false;
    if (broadcast) {
        announceEntry(r.times_nr);
        KLItemChanged(klitProject, klicsUpdateAndKeepSelection, projectNr);
    }
    return true;
}

bool DeleteTimestamp(const QString &timesNr, const QString &projectNr, const QString &todoNr,
                     const QString &userNr, int minutes, bool broadcast)
{
    if (!hasRight(KLRightDeleteTimestamp))
        return false;
    if (!entryKeyUsable(timesNr) || !KLModelKeysUsable({projectNr, todoNr, userNr}))
        return false;
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    if (!adc)
        return false;

    // Start values from the caller, used as they are when a project key is given: the minutes are
    // not compared with the row, so they must be the ones booked for it. Without a project key all
    // four are replaced by the stored values below.
    QString project = projectNr;
    QString task = todoNr;
    QString user = userNr;
    int delta = minutes;
    try {
        // An early return in this block leaves without commit(), so a row already marked as
        // cancelled is not kept when its totals could not be adjusted.
        TKLTransaction txn(*adc);
        // Only the call that cancels the row takes its minutes off: a second
        // call (double click, another user) finds no live row.
        if (KLModelExecRows(adc,
                            QStringLiteral("update times set storniert = :now,LastChange = :utcnow , storniertvon_nr = "
                                           ":kluser_nr where times_nr = ? and storniert is null"),
                            {timesNr})
            != 1)
            return false;
        // Reads on the same connection, inside the transaction; the cancel above left these four
        // columns untouched, so they still hold what was booked.
        if (projectNr.isEmpty()) {
            auto q = KLDBOpenSQLParams(QStringLiteral("select user_nr,project_nr,todo_nr,minutesneeded from times "
                                                      "where times_nr = :tnr "),
                                       {{QStringLiteral("tnr"), timesNr}}, false, adc);
            if (!q || q->IsEmpty())
                return false;
            user = q->Fields(0).AsString();
            project = q->Fields(1).AsString();
            task = q->Fields(2).AsString();
            delta = q->Fields(3).IsNull() ? 0 : q->Fields(3).AsInteger();
        }
        // The sign turns a booking into its removal: an entry of 90 minutes goes in as -90.
        if (!AddMinutesToTotals(project, task, user, -delta, adc))
            return false;
        txn.commit();
    } catch (const std::exception &) {
        return false;
    }
    // Sent only after the commit, so that a view reloading on the message reads the new totals.
    // `project` and `task` hold the stored keys when no project was given.
    if (broadcast) {
        KLItemChanged(klitTimestamp, klicsDelete, timesNr);
        KLItemChanged(klitProject, klicsUpdateAndKeepSelection, project);
        KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, task);
    }
    return true;
}

bool CopyTimestampToDate(const QString &timesNr, QString &newTimesNr, TDateTime date)
{
    newTimesNr.clear();
    TKLObjectTimestampDB entry(KLDBMainConnection());
    if (!readEntry(entry, timesNr))
        return false;
    TKLTimestampData &r = entry.fields;
    const TDateTime day = DateOf(date);
    r.itemdate = day;
    // 0 means no time set and must stay 0; combined with the day it would turn into midnight of
    // that day. Otherwise 3 May 08:15 copied to 7 May becomes 7 May 08:15.
    if (r.FromTime != 0)
        r.FromTime = CombineDateTime(day, TimeOf(r.FromTime));
    if (r.TillTime != 0)
        r.TillTime = CombineDateTime(day, TimeOf(r.TillTime));
    return writeCopy(entry, newTimesNr);
}

bool CopyTimestampToUser(const QString &timesNr, const QString &userNr, QString &newTimesNr)
{
    newTimesNr.clear();
    // Unlike in AddTimestamp, an empty user does not stand for the signed-in one; it is refused.
    if (!entryKeyUsable(userNr))
        return false;
    TKLObjectTimestampDB entry(KLDBMainConnection());
    if (!readEntry(entry, timesNr))
        return false;
    entry.fields.user_nr = userNr;
    return writeCopy(entry, newTimesNr);
}

bool MoveTimestamp(const QString &timesNr, const QString &projectNr, const QString &todoNr)
{
    if (!KLIsGuidKeyText(projectNr) || !KLModelKeysUsable({todoNr}))
        return false;
    TKLObjectTimestampDB entry(KLDBMainConnection());
    if (!readEntry(entry, timesNr))
        return false;
    TKLTimestampData &r = entry.fields;
    const bool taskGiven = IsGUIDSet(todoNr);
    // Must run before the new project is stored, as it compares with the old one. Three cases: a
    // given task replaces the stored one, no task with the same project keeps it, no task with
    // another project sets the none key.
    if (!taskGiven && projectNr != r.project_nr)
        r.todo_nr = kNoneGuid.toString();
    r.project_nr = projectNr;
    if (taskGiven)
        r.todo_nr = todoNr;
    entry.WriteToDB(true);
    return true;
}

bool SetTimestampFromTime(const QString &timesNr, TDateTime fromTime)
{
    TKLObjectTimestampDB entry(KLDBMainConnection());
    if (!readEntry(entry, timesNr))
        return false;
    TKLTimestampData &r = entry.fields;
    r.FromTime = fromTime;
    r.itemdate = DateOf(fromTime);
    // The minutes follow from pause, start and end, so they have to be derived again before the
    // save whenever one of these changes.
    r.minutesneeded = GetDurationMinutes(r.minutespause, fromTime, r.TillTime);
    return entry.WriteToDB(true) == KLObjResultOk;
}

bool SetTimestampTillTime(const QString &timesNr, TDateTime tillTime)
{
    TKLObjectTimestampDB entry(KLDBMainConnection());
    if (!readEntry(entry, timesNr))
        return false;
    TKLTimestampData &r = entry.fields;
    r.TillTime = tillTime;
    // The day is left alone, since it follows the start: an end moved past midnight does not
    // change itemdate.
    r.minutesneeded = GetDurationMinutes(r.minutespause, r.FromTime, tillTime);
    return entry.WriteToDB(true) == KLObjResultOk;
}

bool SetTimestampLocation(const QString &timesNr, const QString &location, bool broadcast)
{
    if (!hasRight(KLRightEditTimestamp) || !entryKeyUsable(timesNr))
        return false;
    // Counts changed rows, so a key that matches no entry gives false and no broadcast, where
    // setReference would report true.
    const bool stored = KLModelExecRows(nullptr,
                                        QStringLiteral("update times set LastChange = :utcnow, location = ? where "
                                                       "times_nr = ?"),
                                        {location, timesNr})
                        > 0;
    if (stored && broadcast)
        announceEntry(timesNr);
    return stored;
}

bool SetTimestampPricegroup(const QString &timesNr, const QString &pricegroupNr, bool broadcast)
{
    return setReference(timesNr, QStringLiteral("pricegroup_nr"), pricegroupNr, broadcast);
}

bool SetTimestampActivity(const QString &timesNr, const QString &activityNr, bool broadcast)
{
    return setReference(timesNr, QStringLiteral("activity_nr"), activityNr, broadcast);
}

} // namespace kl
