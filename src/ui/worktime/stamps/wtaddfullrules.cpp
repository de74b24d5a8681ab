/*
 * Decides what the whole-day entry allows and writes it. The times of day are turned into full
 * stamp times by WTAddFullStampTime, and makeCheck packs them for CheckWTStamp, so the refresh
 * after a change and the final save are judged on the same values. RefreshWTAddFullState only
 * computes a state for the caller to apply, while SaveWTAddFull checks again, asks its questions,
 * writes the stamps in a transaction and then recalculates the day total. The standard times are
 * kept as user parameters, with 0 meaning not set.
 */
#include "wtaddfullrules.h"

#include "clientrecords.h"
#include "guidkeys.h"
#include "kladconnection.h"
#include "klincludes.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "kluserparams.h"
#include "kl_sysutils.h"
#include "wtdaytotals.h"
#include "wtemploymentcheck.h"
#include "wtentrylimits.h"
#include "wtentryrules.h"
#include "wtmanualentry.h"
#include "wtpairrecords.h"
#include "wtrights.h"
#include "wtstampbooking.h"
#include "wtstampsui.h"
#include "wtworkmodels.h"

#include <exception>

namespace kl {

namespace {

QString section() { return QString::fromUtf16(kWTAddFullDefaultsSection); }

TDateTime readTime(const QString &key)
{
    // A key that was never written reads as 0.0, which the rest of the code treats as no time.
    return TDateTime(KLReadUserParam(section(), key, TVariant(0.0)).toDouble());
}

QString hhmm(TDateTime value) { return FormatDateTime(QStringLiteral("hh:nn"), value); }

// Expects the break already set to 0 where it must not count, as RefreshWTAddFullState does for
// fixed breaks; a 0 stays 0 in the check.
TWTStampCheck makeCheck(const TWTAddFullEntry &entry)
{
    TWTStampCheck check;
    check.caller = TWTStampCaller::AddFull;
    check.user_nr = entry.user_nr;
    check.date = DateOf(entry.date);
    check.fromtime = WTAddFullStampTime(entry, entry.fromtime);
    check.tilltime = WTAddFullStampTime(entry, entry.tilltime);
    check.breakfrom = WTAddFullStampTime(entry, entry.breakfrom);
    check.breaktill = WTAddFullStampTime(entry, entry.breaktill);
    return check;
}

} // namespace

TWTAddFullRights ReadWTAddFullRights()
{
    TWTAddFullRights rights;
    rights.edit = WTHasRight(kWTRightEdit);
    rights.enterothers = WTHasRight(kWTRightEnterOthers);
    rights.editusers = WTHasRight(kWTRightEditUsers);
    return rights;
}

TWTStandardTimes ReadWTStandardTimes()
{
    return {readTime(QStringLiteral("fromtime")), readTime(QStringLiteral("tilltime")),
            readTime(QStringLiteral("breakfrom")), readTime(QStringLiteral("breaktill"))};
}

void WriteWTStandardWorktime(TDateTime fromtime, TDateTime tilltime)
{
    // TimeOf strips a date part, so only the fraction of a day is stored: 08:00 becomes 0.3333,
    // and 06:00 becomes 0.25.
    KLWriteUserParam(section(), QStringLiteral("fromtime"), TVariant(double(TimeOf(fromtime))));
    KLWriteUserParam(section(), QStringLiteral("tilltime"), TVariant(double(TimeOf(tilltime))));
}

void WriteWTStandardBreak(TDateTime breakfrom, TDateTime breaktill)
{
    KLWriteUserParam(section(), QStringLiteral("breakfrom"), TVariant(double(TimeOf(breakfrom))));
    KLWriteUserParam(section(), QStringLiteral("breaktill"), TVariant(double(TimeOf(breaktill))));
}

QString WTStandardTimesHint(const TWTStandardTimes &times)
{
    // With 08:00 to 16:30 and a break from 12:00 to 12:30 this gives "Standardzeit eintragen:
    // 08:00-16:30 / Pause: 12:00-12:30". The start alone decides whether a part appears; without a
    // break start the second part is left out.
    QString hint = QStringLiteral("Standardzeit eintragen");
    if (times.fromtime > 0)
        hint += QStringLiteral(": ") + hhmm(times.fromtime) + u'-' + hhmm(times.tilltime);
    else
        hint += QStringLiteral("< Bitte eingeben >");
    if (times.breakfrom > 0)
        hint += QStringLiteral(" / Pause: ") + hhmm(times.breakfrom) + u'-' + hhmm(times.breaktill);
    return hint;
}

TDateTime WTAddFullStampTime(const TWTAddFullEntry &entry, TDateTime timeofday)
{
    // Returning 0 for a missing time or day keeps "none" distinguishable; adding the date to an
    // empty time would turn it into midnight of that day.
    if (timeofday <= 0 || entry.date <= 0)
        return 0;
    TDateTime value = DateOf(entry.date) + TimeOf(timeofday);
    // A time of day before the come belongs to the next day. With a come at 22:00, a go at 06:00
    // is moved on by one day, while 23:30 stays. The comparison is strict, so the come itself
    // never moves, and without a come nothing is shifted.
    if (entry.fromtime > 0 && TimeOf(timeofday) < TimeOf(entry.fromtime))
        value = value + 1;
    return value;
}

TWTAddFullState RefreshWTAddFullState(const TWTAddFullEntry &given, const TWTDayState &day,
                                      const TWTAddFullRights &rights, const QString &currentuser_nr)
{
    TWTAddFullState state;
    // Works on a copy because fixed breaks empty the break times below; the caller's entry is
    // const and has to clear its own controls when breakEnabled is false.
    TWTAddFullEntry entry = given;
    const bool hasuser = IsGUIDSet(entry.user_nr);
    // Without the edit right the details are locked for everybody. With it, but without the right
    // to enter for others, they stay open only for the current user's own entry.
    if (!rights.edit)
        state.detailEnabled = false;
    else if (!rights.enterothers && entry.user_nr != currentuser_nr)
        state.detailEnabled = false;
    state.userEnabled = rights.enterothers;
    state.editUserEnabled = rights.editusers && hasuser && state.userEnabled;

    // A week model with fixed breaks places the breaks itself.
    if (hasuser && entry.date > 0 && UserHasFixedBreaks(entry.user_nr, entry.date)) {
        // The times are cleared in the copy as well, so a leftover break neither reaches the check
        // nor reduces the duration.
        state.breakEnabled = false;
        entry.breakfrom = 0;
        entry.breaktill = 0;
    }

    // Without an employee or a day there is nothing to check and the default verdict stands. OK
    // stays off in that case through its own conditions.
    TWTStampVerdict verdict;
    if (hasuser && entry.date > 0)
        verdict = CheckWTStamp(makeCheck(entry), day);
    // These four refusals concern the day as a whole and always show their text. Otherwise a
    // notice takes precedence, and a refusal text appears only if WTRefusalOnErrorLine admits it.
    switch (verdict.refusal) {
    case TWTStampRefusal::NoEmployment:
    case TWTStampRefusal::NoWorkday:
    case TWTStampRefusal::Absence:
    case TWTStampRefusal::Holiday:
        state.errorText = verdict.text;
        break;
    default:
        // A holiday the week model allows work on is named, not refused.
        if (!verdict.notice.isEmpty())
            state.errorText = verdict.notice;
        else if (WTRefusalOnErrorLine(verdict.refusal))
            state.errorText = verdict.text;
    }

    // For a day outside the permitted range the line explains the range instead of showing the day
    // model. Without a day it is not set.
    if (entry.date > 0)
        state.infoText = IsManualEntryDateAllowed(entry.date)
                             ? WTDayModelInfoText(entry.user_nr, entry.date, day.actualhours)
                             : GetManualEntryRangeMessage(entry.date);
    state.accounted = day.locked();

    const TDateTime come = WTAddFullStampTime(entry, entry.fromtime);
    const TDateTime go = WTAddFullStampTime(entry, entry.tilltime);
    const TDateTime breakfrom = WTAddFullStampTime(entry, entry.breakfrom);
    const TDateTime breaktill = WTAddFullStampTime(entry, entry.breaktill);
    // The break is deducted only when both ends are given. From 22:00 to 06:00 with a break from
    // 02:00 to 02:30, 8 hours less 0.5 gives 7.5, held as 0.3125 of a day.
    state.workhours = TDateTime((go > 0 ? go - come : 0.0) - (breakfrom > 0 && breaktill > 0 ? breaktill - breakfrom : 0.0));

    const bool breakmark = verdict.refusal == TWTStampRefusal::BreakTooShort ||
                           verdict.refusal == TWTStampRefusal::BreakOutside;
    // No break start counts as in order. A start of 12:00 with an empty end does not, because
    // 12:00 is not before 0, so the end field is marked and OK stays off.
    const bool breakorder = entry.breakfrom <= 0 || TimeOf(entry.breakfrom) < TimeOf(entry.breaktill);
    // An open come is only refused while the employee is present already.
    const bool present = hasuser && entry.tilltime <= 0 && GetLastTimestampState(entry.user_nr) == wtpsPresent;
    state.userValid = hasuser;
    state.dateValid = entry.date > 0 && verdict.refusal != TWTStampRefusal::Future;
    state.fromValid = entry.fromtime > 0;
    // An empty go is allowed as long as the employee is not already present. The presence is
    // looked up only for an open go, so a filled go is never marked here.
    state.tillValid = entry.tilltime > 0 || !present;
    state.workplaceValid = IsGUIDSet(entry.workplace_nr);
    state.breakFromValid = !breakmark;
    state.breakTillValid = !breakmark && breakorder;

    // A missing workplace marks its field but does not hold back OK; SaveWTAddFull then passes an
    // empty key.
    state.okEnabled = state.detailEnabled && hasuser && entry.date > 0 && IsManualEntryDateAllowed(entry.date) &&
                      !day.locked() && entry.fromtime > 0 && !present && breakorder &&
                      !WTRefusalBlocksOk(verdict.refusal);
    return state;
}

bool SaveWTAddFull(QWidget *owner, const TWTAddFullEntry &entry, const TWTDayState &day, QString &worktimetotal_nr)
{
    // The check is repeated here, so the save does not depend on the button state from the last
    // refresh.
    const TWTStampVerdict verdict = CheckWTStamp(makeCheck(entry), day);
    // An overlap is a question below, not a refusal.
    if (!verdict.ok() && verdict.refusal != TWTStampRefusal::Overlap) {
        WTStampsUi().showInfo(owner, verdict.text, verdict.caption);
        return false;
    }
    // All questions come before the transaction is opened, so it is not held while a message waits
    // for an answer. Each No ends the save with nothing written.
    if (day.actualhours > 0 &&
        !WTStampsUi().askYesNo(owner,
                               QStringLiteral("Für %1 wurden bereits %2 Stunden eingetragen.\r\n\r\nWollen Sie den "
                                              "Zeitraum trotzdem eintragen?")
                                   .arg(WTWeekdayDateText(entry.date), FormatFixed(day.actualhours, 2)),
                               QStringLiteral("Zeiten bereits vorhanden"), QStringLiteral("icoQuestion"),
                               QStringLiteral("{DD424BFC-6C24-4755-A01B-C1767DB861EC}")))
        return false;
    if (IsUserPresentInTimerange(entry.user_nr, true, DateOf(entry.date), TimeOf(entry.fromtime),
                                 TimeOf(entry.tilltime)) &&
        !WTStampsUi().askYesNo(owner,
                               QStringLiteral("Der Zeitraum überschneidet sich mit einem bereits vorhandenem "
                                              "Zeitraum.\r\n\r\nWollen Sie die Zeiten trotzdem eintragen?"),
                               QStringLiteral("Zeiten überschneiden sich"), QStringLiteral("icoQuestion"),
                               QStringLiteral("{B1C94377-D995-4F19-91E8-C6E94EFBF3E5}")))
        return false;

    const QString workplace = IsGUIDSet(entry.workplace_nr) ? entry.workplace_nr : QString();
    bool written = false;
    try {
        // The transaction covers the whole InsertWorktimePeriod call, so come, go and break are
        // committed together or not at all. Its scope ends before the catch body runs, so the
        // error message opens after it is gone.
        TKLTransaction txn(*KLDBMainConnection());
        written = InsertWorktimePeriod(entry.user_nr, workplace, wtsmWorktime, DateOf(entry.date),
                                       TimeOf(entry.fromtime), TimeOf(entry.tilltime), TimeOf(entry.breakfrom),
                                       TimeOf(entry.breaktill), wtsdPC, entry.comment.trimmed());
        if (written)
            txn.commit();
        else
            txn.rollback();
    } catch (const std::exception &e) {
        WTStampsUi().showError(owner, QStringLiteral("Fehler beim Schreiben der Zeitstempel\r\n\r\n%1")
                                          .arg(QString::fromUtf8(e.what())), QString());
        return false;
    }
    // A plain false from the insert carries no reason, hence the message without details. It is
    // shown here, after the rollback.
    if (!written) {
        WTStampsUi().showError(owner, QStringLiteral("Fehler beim Schreiben der Zeitstempel"), QString());
        return false;
    }
    // Reached only once the stamps are committed, so a refused or failed entry adds no text
    // phrase.
    if (entry.addtextphrase)
        KLAddTextphrase(entry.comment, kltpTimestamp, false);
    // Cleared so that an empty key afterwards can only mean that the recalculation delivered none.
    // The stamps are already committed by then, so this case shows an error but the method still
    // returns true.
    worktimetotal_nr.clear();
    RecalculateWorktimetotal(entry.user_nr, true, worktimetotal_nr, DateOf(entry.date));
    if (!worktimetotal_nr.isEmpty())
        WTItemChanged(klitWorktimetotal, klicsUpdateAndKeepSelection, worktimetotal_nr);
    else
        WTStampsUi().showError(owner, QStringLiteral("Fehler beim Berechnen der Tagessumme"), QString());
    return true;
}

} // namespace kl
