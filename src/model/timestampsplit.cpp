// Splitting entries, the overlap check and ending another user's running entry.

#include "timestampsplit.h"

#include "dateranges.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klrunningentry.h"
#include "kltransaction.h"
#include "minutesneeded.h"
#include "modelsql.h"
#include "objectnames.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "sqlmacros.h"
#include "configuration.h"
#include "timestampops.h"
#include "usernames.h"

#include <cmath>

namespace kl {

namespace {

const QString kSplitCaption = QStringLiteral("Zeitstempel splitten");

// Points in time compared and shifted in whole milliseconds, so that a start
// plus its minutes meets the stored end exactly.
qint64 msecsOf(TDateTime value) { return std::llround(value.days() * double(MSecsPerDay)); }
// The inverse of msecsOf, with days as the unit: 43,200,000 ms gives 0.5, which is noon.
TDateTime fromMsecs(qint64 msecs) { return TDateTime(double(msecs) / double(MSecsPerDay)); }

void showWarning(void *owner, const QString &caption, const QString &text)
{
    ShowMessageOwner(owner, text, caption, TMsgDlgType::mtWarning, QStringLiteral("icoWarning"));
}

void showError(void *owner, const QString &caption, const QString &text)
{
    ShowMessageOwner(owner, text, caption, TMsgDlgType::mtError);
}

// The second part of a split entry as a row of its own, its texts copied from
// the entry. `running`: a new running entry from the split point.
bool insertSecondPart(TKLADConnection *adc, const TKLTimestampData &e, const QString &newKey,
                      const QString &targetProjectNr, TDateTime splitPoint, int minutes, bool running)
{
    const QString stampUser = KLModelCreatorNr();
    const QString task = IsGUIDSet(e.todo_nr) ? e.todo_nr : kNoneGuid.toString();
    const QString ctilog = IsGUIDSet(e.ctilog_nr) ? e.ctilog_nr : kNoneGuid.toString();
    bool ran = false;
    if (running) {
        // The open end is stored as NULL and the minutes as 0, since nothing is booked for a part
        // that is still running.
        ran = KLModelExec(adc,
                          QStringLiteral("insert into times (times_nr, user_nr, project_nr, fromtime, tilltime, "
                                         "minutesneeded, manualentry, itemdate, lastchange, state, creator_nr,todo_nr, "
                                         "ctilog_nr ) values (?,?, ?, ?,null, 0,0,?,:utcnow,?,?,?, ?)"),
                          {newKey, e.user_nr, targetProjectNr, splitPoint.toQDateTime(),
                           DateOf(splitPoint).toQDateTime(), e.state, stampUser, task, ctilog});
    } else {
        ran = KLModelExec(adc,
                          QStringLiteral("insert into times (times_nr, user_nr, project_nr, fromtime, tilltime, "
                                         "minutesneeded, manualentry, itemdate, lastchange, state,lastchangeby_nr,"
                                         "creator_nr,todo_nr, ctilog_nr ) values (?,?, ?, ?,?, ?,?,?,:utcnow,?,?,?,?, "
                                         "? )"),
                          {newKey, e.user_nr, targetProjectNr, splitPoint.toQDateTime(), e.TillTime.toQDateTime(),
                           minutes, e.manualentry ? 1 : 0, DateOf(e.TillTime).toQDateTime(), e.state, stampUser,
                           stampUser, task, ctilog})
              && KLModelExec(adc, QStringLiteral("update times set LastChangeBy_Nr= ?  where times_nr = ? "),
                             {stampUser, e.times_nr});
    }
    // Comment and location follow in a second statement for both kinds of row. It is skipped when
    // the insert failed, and its own failure makes the whole split fail.
    return ran && KLModelExec(adc, QStringLiteral("update times set comment = ?, location = ? where times_nr = ?"),
                              {e.comment, e.location, newKey});
}

} // namespace

// Cuts the entry `minutes` after its start. The stored row keeps the first part; with a target
// project the rest becomes a new row there, without one the rest is dropped. Rights, keys and
// split point are checked before the transaction opens, so a refusal writes nothing.
bool SplitTimestamp(void *owner, const QString &timesNr, int minutes, const QString &targetProjectNr,
                    QString &newTimesNr)
{
    newTimesNr.clear();
    if (!KLHasAnyRight({QString::fromUtf16(KLRightEditTimestamp)}) || !IsGUIDSet(timesNr))
        return false;
    if (!KLIsGuidKeyText(timesNr) || !KLModelKeysUsable({targetProjectNr}))
        return false;
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    if (!adc)
        return false;
    TKLObjectTimestampDB entry(adc);
    if (entry.ReadFromDB(timesNr) != KLObjResultOk || entry.fields.canceled != 0)
        return false;
    const TKLTimestampData e = entry.fields;
    if (!KLIsCurrentUser(e.user_nr) && !KLHasRight(QString::fromUtf16(KLRightEditForeignTimestamps))) {
        showWarning(owner, kSplitCaption, QStringLiteral("Sie können nur eigene Zeitstempel splitten."));
        return false;
    }

    // An end of 0 marks the entry as running; the current time then serves as the upper bound of
    // the check, but is not stored.
    const bool running = e.TillTime == 0;
    const TDateTime end = running ? Now() : e.TillTime;
    const qint64 start = msecsOf(e.FromTime);
    // Widened to 64 bits before the multiplication: at 60,000 ms a minute an int would overflow
    // from 35,792 minutes on.
    const qint64 split = start + qint64(minutes) * 60'000;
    // Both bounds are excluded, so neither part is empty. For 08:00 to 12:00, 90 minutes gives
    // 09:30 and passes; 0, negative values and 240 are refused. An entry without a start is
    // refused as well.
    if (e.FromTime == 0 || split <= start || split >= msecsOf(end)) {
        showWarning(owner, kSplitCaption,
                    QStringLiteral("Der Trennzeitpunkt muss zwischen\r\n\r\n") + DateTimeToStr(e.FromTime) +
                        QStringLiteral(" und ") + DateTimeToStr(end) + QStringLiteral("\r\n\r\nliegen."));
        return false;
    }
    const TDateTime splitPoint = fromMsecs(split);
    // The whole pause is charged to the first part; the cut-off part is the plain distance to the
    // old end, rounded down to full minutes: 09:30:00 to 12:00:40 gives 150. A running entry has
    // no cut-off minutes.
    const int firstMinutes = GetDurationMinutes(e.minutespause, e.FromTime, splitPoint);
    const int cutMinutes = running ? 0 : int((msecsOf(e.TillTime) - split) / 60'000);
    const bool toTarget = IsGUIDSet(targetProjectNr);
    // Without a target no second row exists, so the caller gets back the key of the shortened
    // entry itself.
    const QString newKey = toTarget ? NewGuidString() : e.times_nr;

    try {
        TKLTransaction txn(*adc);
        if (!KLModelExec(adc,
                         QStringLiteral("update times set TillTime = ?,MinutesNeeded = ?, LastChange = :utcnow , "
                                        "LastChangeBy_Nr=?  where times_nr = ? "),
                         {splitPoint.toQDateTime(), firstMinutes, KLModelCreatorNr(), e.times_nr}))
            return false;
        // A finished entry gives up the minutes of its cut-off part; a running
        // one had none booked yet and now books its closed first part.
        const int delta = running ? firstMinutes : -cutMinutes;
        // Cut at 09:30, a finished entry from 08:00 to 12:00 takes 150 minutes off its project,
        // task and user. Zero needs no booking, as when the cut-off part is shorter than one
        // minute.
        if (delta != 0 && !AddMinutesNeeded(adc, e.project_nr, e.todo_nr, delta, e.user_nr))
            return false;
        if (toTarget) {
            if (!insertSecondPart(adc, e, newKey, targetProjectNr, splitPoint, cutMinutes, running))
                return false;
            // What was taken off the old project is added to the target for the same user; a
            // running second part has cutMinutes 0 and books nothing yet.
            if (cutMinutes != 0 && !AddMinutesNeeded(adc, targetProjectNr, QString(), cutMinutes, e.user_nr))
                return false;
        }
        txn.commit();
    } catch (const std::exception &) {
        return false;
    }
    if (toTarget && running)
        KLRunningEntry().ActiveTimes_nr = newKey;
    // Set only after the commit, so a failed split leaves the caller with the key emptied at the
    // start.
    newTimesNr = newKey;
    return true;
}

// The result tells whether the entry may be stored: true when the check is off, finds nothing or
// the user accepts the clash; false when the user declines, or when a key or a time cannot be
// used.
bool CheckTimestampOverlap(void *owner, const QString &userNr, const QString &editedTimesNr, TDateTime fromTime,
                           TDateTime tillTime, bool checkAlways)
{
    // Missing settings count as the option being off; checkAlways overrides both.
    const TConfiguration *settings = KLConfiguration();
    if (!checkAlways && !(settings && settings->AvoidOverlappingTimestamps))
        return true;
    if (!KLIsGuidKeyText(userNr) || !KLModelKeysUsable({editedTimesNr}))
        return false;

    QString condition;
    TKLBoundValues values{{QStringLiteral("unr"), userNr}};
    try {
        // Shared by both queries below, which therefore need the alias t. A row with a NULL end,
        // as a running entry has, fails the comparison with t.TillTime and is not counted.
        condition = QStringLiteral("t.user_nr = :unr and t.storniert is null and ");
        if (IsGUIDSet(editedTimesNr)) {
            // The entry being edited would otherwise clash with itself. The value is bound only
            // when the text contains :tnr.
            condition += QStringLiteral(" t.times_nr <> :tnr and ");
            values.append({QStringLiteral("tnr"), editedTimesNr});
        }
        // Touching ends do not overlap: the new span starts one second later.
        condition += QStringLiteral("(%1 < t.TillTime and %2 > t.FromTime)")
                         .arg(KLDBDateTimeToSQL(fromMsecs(msecsOf(fromTime) + 1000)), KLDBDateTimeToSQL(tillTime));
    } catch (const std::exception &) {
        return false;   // a time outside the calendar
    }

    // With a stored entry from 09:00 to 10:00, a new one from 10:00 to 11:00 asks whether 10:00:01
    // is before 10:00 and finds nothing; one starting at 09:30 is counted.
    const qint64 count = KLModelFirstNumber(
        nullptr, KLDBAddWhereCondition(QStringLiteral("select count(*) from times t"), condition), values, 0);
    if (count == 0)
        return true;

    QString text = count == 1
                       ? QStringLiteral("Der neue Zeitstempel überschneidet sich mit folgendem bereits vorhandenen "
                                        "Zeitstempel:")
                       : QStringLiteral("Der neue Zeitstempel überschneidet sich mit %1 bereits vorhandenen "
                                        "Zeitstempel, u.a.:")
                             .arg(count);
    // The clash named by the first such entry on a live project (entries of
    // cancelled projects count, but cannot be named).
    try {
        auto q = KLDBOpenSQLParams(
            KLDBAddWhereCondition(QStringLiteral("select t.project_nr,t.todo_nr,t.times_nr,t.fromtime,t.tilltime,"
                                                 "t.comment from times t,projects p where t.project_nr = "
                                                 "p.project_nr and p.storniert is null order by t.FromTime"),
                                  condition),
            values, false, nullptr);
        // The details are extra: with no row, or after an exception, the question is asked without
        // them.
        if (q && !q->IsEmpty()) {
            const QString todoNr = q->Fields(1).AsString();
            const QString comment = q->Fields(5).AsString();
            text += QStringLiteral("\r\r") + QStringLiteral("Projekt") + QStringLiteral(": ") +
                    KLGetProjectname(q->Fields(0).AsString());
            if (IsGUIDSet(todoNr))
                text += QStringLiteral("\r") + QStringLiteral("Aufgabe") + QStringLiteral(": ") + KLGetTodoText(todoNr);
            text += QStringLiteral("\r\r") + QStringLiteral("Von/Bis") + QStringLiteral(": ") +
                    DateTimeToStr(q->Fields(3).AsDateTime()) + QStringLiteral(" - ") +
                    DateTimeToStr(q->Fields(4).AsDateTime());
            if (!comment.isEmpty())
                text += QStringLiteral("\r\r") + QStringLiteral("Kommentar") + QStringLiteral(": ") + comment;
        }
    } catch (const std::exception &) {
    }
    text += QStringLiteral("\r\r") + QStringLiteral("Wollen Sie den Zeitstempel trotzdem anlegen?");
    return AskWarningYesNo(text, QStringLiteral("Zeitstempelüberschneidung"),
                           QString::fromUtf16(KLAskOverlappingTimestamp), owner);
}

KL_DEFINE_SLOT(KLProjectStopHook)

bool KLBLProjectStop(void *owner, TDateTime &endTime, const QString &userNr, bool noFollowUp, bool fromSwitch,
                     const QString &comment, bool keepEnd)
{
    // Taken once into a local, so the test and the call use the same function; with no hook set
    // the result is false and endTime stays as it was.
    const TKLProjectStop stop = KLProjectStopHook().get();
    return stop && stop(owner, endTime, userNr, noFollowUp, fromSwitch, comment, keepEnd);
}

// Confirms with the user, asks for an end time until one is accepted, and hands the stop to
// KLBLProjectStop; the entry is not written here. Cancelling either dialog gives false before any
// change.
bool FinishForeignTimestamp(void *owner, const QString &timesNr)
{
    if (!IsGUIDSet(timesNr) || !KLIsGuidKeyText(timesNr))
        return false;
    TKLObjectTimestampDB entry(KLDBConnectionOrMain(nullptr));
    if (entry.ReadFromDB(timesNr) != KLObjResultOk)
        return false;
    const TKLTimestampData &e = entry.fields;
    if (!AskYesNo(owner,
                  QStringLiteral("Wollen Sie wirklich den laufenden Zeitstempel des Mitarbeiters \"") +
                      KLGetUsername(e.user_nr) + QStringLiteral("\" abschließen?"),
                  QStringLiteral("Fremden Zeitstempel abschließen"), QString::fromUtf16(KLAskFinishForeignTimestamp)))
        return false;

    const QString startText = DateTimeToStr(e.FromTime);
    TDateTime endTime = Now();
    for (;;) {
        if (!InputDateTimeDialog(owner, QStringLiteral("Endzeit ändern"), QStringLiteral("Datum/Zeit"),
                                 QStringLiteral("Gestartet am:") + QStringLiteral("\r\n") + startText, endTime))
            return false;
        // Compared in whole milliseconds, so an end equal to the start is accepted. After a
        // refusal the loop passes endTime to the dialog again.
        if (msecsOf(endTime) < msecsOf(e.FromTime)) {
            showError(owner, QStringLiteral("Eingabeprüfung"),
                      QStringLiteral("Sie haben keine gültige Zeit eingegeben!") + QStringLiteral("\r\n\r\n") +
                          QStringLiteral("Die Uhrzeit muss nach dem ") + startText + QStringLiteral(" liegen!"));
            continue;
        }
        try {
            // KLBLProjectStop takes the end by reference and may change it. The copy keeps endTime
            // as entered, so after an exception the dialog starts again from the user's value.
            TDateTime stopAt = endTime;
            return KLBLProjectStop(owner, stopAt, e.user_nr, true, true, QString(), true);
        } catch (const std::exception &) {
            showError(owner, QStringLiteral("Programmhinweis"),
                      QStringLiteral("Sie haben keine gültige Zeit eingegeben!"));
        }
    }
}

} // namespace kl
