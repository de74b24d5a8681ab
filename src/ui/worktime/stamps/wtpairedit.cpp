/*
 * Decides and carries out the edit of one cell in the stamp-pair list. WTPairCellEditable tells
 * whether a cell may be edited, WTPairEditText turns the typed text into a step without storing
 * it, and WTPairEditWrite stores the step and updates the node record. The step links the last
 * two, so both need the same record and column. Rights, the current day and the closed-day test
 * come in through the environment.
 */
#include "wtpairedit.h"

#include "wtpairrecords.h"
#include "wtstampvalidator.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "klcurrentuser.h"
#include "wtdaytotals.h"
#include "wtemploymentcheck.h"
#include "wtmanualentry.h"
#include "wtrights.h"
#include "wtstampbooking.h"

#include <QRegularExpression>

namespace kl {

namespace {

// Cuts carriage returns, line feeds and blanks from the end alone: "Arzt \r\n" becomes "Arzt",
// while leading blanks and inner line breaks stay.
QString trimTrailingLineBreaks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u'\r' || text[end - 1] == u'\n' || text[end - 1] == u' '))
        --end;
    return text.left(end);
}

bool isTimeColumn(int column) { return column == wtwtspFromTime || column == wtwtspTillTime; }

} // namespace

// Rights, user and day are fixed at the moment of the call, whereas dayclosed asks again each time
// it is used.
TWTPairEditEnv WTPairEditEnvOfSignedInUser(bool readonly)
{
    TWTPairEditEnv env;
    env.readonly = readonly;
    env.editright = WTHasRight(kWTRightEdit);
    env.changeothersright = WTHasRight(kWTRightChangeOthers);
    env.currentuser_nr = KLCurrentUser().userNr;
    env.today = Today();
    env.dayclosed = [](const QString &user_nr, TDateTime day) { return IsWorktimetotalDayClosed(user_nr, day); };
    return env;
}

// Runs the tests on the record and the rights first and returns at the first one that forbids the
// edit. A pause keeps its comment locked, and a time whose virtual flag is set cannot be edited.
bool WTPairCellEditable(const TWorktimestampPairRec *rec, int column, const TWTPairEditEnv &env)
{
    if (!rec || env.readonly || !env.editright || rec->Nodetype != ntwtspWorktimestamp ||
        (!isTimeColumn(column) && column != wtwtspComment))
        return false;
    if (rec->user_nr != env.currentuser_nr && !env.changeothersright)
        return false;
    if (column == wtwtspComment && rec->stampmode == wtsmPause)
        return false;
    // An open pair is closed here only for a past day.
    if (column == wtwtspTillTime && !IsGUIDSet(rec->worktimestamp_till_Nr) &&
        DateOf(rec->itemdate).days() >= DateOf(env.today).days())
        return false;
    if ((column == wtwtspFromTime && rec->isvirtual_from) || (column == wtwtspTillTime && rec->isvirtual_till))
        return false;
    // Asked last, since it may cost a database read. An environment without the function treats
    // the day as open.
    return !(env.dayclosed && env.dayclosed(rec->user_nr, rec->itemdate));
}

// Gives the time as a fraction of a day: "7:30" is 27000 seconds, so 0.3125. "24:00" and "7:5" are
// refused, and `timeofday` is left untouched then.
bool WTParseCellTime(const QString &text, TDateTime &timeofday)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const int h = m.captured(1).toInt(), mi = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (h > 23 || mi > 59 || s > 59)
        return false;
    timeofday = TDateTime((h * 3600 + mi * 60 + s) / 86400.0);
    return true;
}

// Returns the default step, Unchanged, whenever there is nothing to write. Comments are compared
// without outer blanks, so adding a leading blank alone is no change.
TWTPairEditStep WTPairEditText(const TWorktimestampPairRec &rec, int column, const QString &rawtext)
{
    TWTPairEditStep step;
    const QString text = trimTrailingLineBreaks(rawtext);
    if (column == wtwtspComment) {
        if (text.trimmed() == rec.comment.trimmed())
            return step;
        step.action = TWTPairEditAction::WriteComment;
        step.comment = text;
        return step;
    }
    if (!isTimeColumn(column))
        return step;
    TDateTime timeofday;
    if (!WTParseCellTime(text, timeofday)) {
        step.action = TWTPairEditAction::Invalid;
        step.message = QStringLiteral("\"%1\" ist keine gültige Uhrzeit!").arg(text);
        return step;
    }
    const bool go = column == wtwtspTillTime;
    // The typed time is put on the record's day, because the stamps hold full date-times.
    const TDateTime value(DateOf(rec.itemdate).days() + timeofday.days());
    const TDateTime old = go ? rec.tilltime : rec.fromtime;
    // Compared to the second: a stored time carries no finer part than the cell shows.
    if (qRound64(value.days() * 86400) == qRound64(old.days() * 86400))
        return step;

    TWTStampCheck check;
    check.caller = TWTStampCaller::InPlace;
    check.part = go ? TWTStampPart::Go : TWTStampPart::Come;
    check.user_nr = rec.user_nr;
    check.date = DateOf(rec.itemdate);
    check.fromtime = go ? rec.fromtime : value;
    check.tilltime = go ? value : rec.tilltime;
    check.ignore_from_nr = rec.worktimestamp_from_Nr;
    check.ignore_till_nr = rec.worktimestamp_till_Nr;
    check.changesexisting = true;
    // Reached only for a changed time, so leaving an old value as it is never brings up a refusal.
    // The other end of the pair goes into the check with its current time.
    const TWTStampVerdict verdict = CheckWTStamp(check, ReadWTDayState(rec.user_nr, rec.itemdate));
    if (!verdict.ok()) {
        step.action = TWTPairEditAction::Refused;
        step.message = verdict.text;
        return step;
    }
    step.action = TWTPairEditAction::WriteTime;
    step.value = value;
    return step;
}

bool WTPairEditWrite(TWorktimestampPairRec &rec, int column, const TWTPairEditStep &step)
{
    if (step.action == TWTPairEditAction::WriteComment) {
        rec.comment = step.comment;
        rec.nodecomment = step.comment;
        bool ok = true;
        // The update stands before `&& ok`, so the second stamp is still written when the first
        // one failed.
        for (const QString &stamp : {rec.worktimestamp_from_Nr, rec.worktimestamp_till_Nr})
            if (IsGUIDSet(stamp))
                ok = UpdateWorktimestampComment(stamp, step.comment, true) && ok;
        return ok;
    }
    if (step.action != TWTPairEditAction::WriteTime || !isTimeColumn(column))
        return false;
    const bool go = column == wtwtspTillTime;
    // A reference into the record: once a new stamp is created, the key stored below makes the
    // next edit an update.
    const QString &stamp = go ? rec.worktimestamp_till_Nr : rec.worktimestamp_from_Nr;
    bool written = false;
    if (IsGUIDSet(stamp)) {
        written = UpdateWorktimestampTime(stamp, true, step.value);
    } else {
        // A stamp made by hand is a manual entry.
        const QString key = CreateWorktimestamp(rec.user_nr, go ? wtstOut : wtstIn, QString(), step.value,
                                                wtsmWorktime, wtsdPC, QString(), true, true, false, true);
        written = IsGUIDSet(key);
        if (written)
            (go ? rec.worktimestamp_till_Nr : rec.worktimestamp_from_Nr) = key;
    }
    // The node's time changes only after a successful write.
    if (!written)
        return false;
    (go ? rec.tilltime : rec.fromtime) = step.value;
    // The stamp is already stored here, so an empty result of the recalculation just leaves out
    // the broadcast and the method still returns true.
    QString total;
    if (!RecalculateWorktimetotal(rec.user_nr, true, total, rec.itemdate).isEmpty())
        WTItemChanged(klitWorktimetotal, klicsUpdateAndKeepSelection, total);
    return true;
}

} // namespace kl
