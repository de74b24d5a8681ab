// The reminder for a work day that was not stamped out.

#include "wtstampbooking.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "klinteraction.h"
#include "sqlmacros.h"
#include "wtstamplist.h"

#include <cmath>
#include <exception>

namespace kl {

namespace {

// One reminder at a time: a question of the reminder must not start it again.
bool gForgottenStampOutRunning = false;

// Sets the flag for its lifetime and clears it in the destructor, so that every return and every
// exception of the check releases it.
class TReminderGuard {
public:
    TReminderGuard() { gForgottenStampOutRunning = true; }
    ~TReminderGuard() { gForgottenStampOutRunning = false; }
    // A copy would clear the flag at its own end while the first guard is still in use.
    TReminderGuard(const TReminderGuard &) = delete;
    TReminderGuard &operator=(const TReminderGuard &) = delete;
};

// Minutes since day 0, cut to whole ones. The small addition catches fractions that a double holds
// just below a full minute: 64800719.99999999 becomes 64800720 and not the minute before.
qint64 wholeMinute(TDateTime t) { return qint64(std::floor(t.days() * 1440.0 + 1e-7)); }

QString dayText(TDateTime t) { return FormatDateTime(QStringLiteral("dddd "), t) + DateToStr(t); }

// The end of the user's last project time entry on the day; 0 when none.
TDateTime lastProjectEnd(const QString &user_nr, TDateTime day)
{
    // The half-open range takes in the whole day whatever time itemdate carries. Sorting by
    // tilltime downwards makes the first usable row the latest end.
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select fromtime, tilltime from times where user_nr = :ukey and storniert is null and "
                       "itemdate >= %1 and itemdate < %2 and fromtime is not null and tilltime is not null "
                       "order by tilltime desc")
            .arg(KLDBDateToSQL(DateOf(day)), KLDBDateToSQL(DateOf(day).days() + 1)),
        {{QStringLiteral("ukey"), user_nr}}, false);
    for (q->First(); !q->Eof(); q->Next()) {
        const TDateTime from = KLDBFieldAsDateTime(&q->Fields(0));
        const TDateTime till = KLDBFieldAsDateTime(&q->Fields(1));
        // Rows with a 0 date pass the null test of the select, so they are skipped here.
        if (from.days() > 0 && till.days() > 0)
            return till;
    }
    return 0;
}

void showNote(void *owner, const QString &caption, const QString &text, TMsgDlgType type)
{
    TNotification note;
    note.caption = caption;
    note.text = text;
    note.type = type;
    note.owner = owner;
    CurrentInteraction()->message(note);
}

// Asks for the missing go of the open pair and writes it. True when written.
bool completePair(void *owner, const QString &user_nr, const TWTWorktimestampPair &pair)
{
    const TDateTime come = pair.fromtime;
    // May be 0, or lie before the come when the user worked on a project earlier that day. The
    // text names it just when it is later than the come.
    const TDateTime projectEnd = lastProjectEnd(user_nr, come);

    QString text = QStringLiteral("Sie haben vergessen am %1 die Arbeitszeitstempelung zu beenden.").arg(dayText(come))
                   + QStringLiteral("\r\n\r\n") + QStringLiteral("Gekommen um")
                   + QStringLiteral(": %1").arg(FormatTimeOfDay(false, false, come));
    if (projectEnd.days() > come.days())
        text += QStringLiteral("\r\n\r\n") + QStringLiteral("Letzte Projektstempelung") + QStringLiteral(": ")
                + dayText(projectEnd) + u' ' + FormatTimeOfDay(false, false, projectEnd);
    text += QStringLiteral("\r\n\r\n") + QStringLiteral("Wollen Sie die Stempelung jetzt nachtragen?");
    TNotification question;
    question.caption = QStringLiteral("Arbeitszeitstempel nicht abgeschlossen");
    question.text = text;
    question.type = TMsgDlgType::mtConfirmation;
    question.buttons = {mrYes, mrNo};
    question.defaultResult = mrYes;
    question.owner = owner;
    if (CurrentInteraction()->message(question) != mrYes)
        return false;

    TDateTimeQuery query;
    query.caption = QStringLiteral("Endzeit ändern");
    query.label = QStringLiteral("Datum/Zeit");
    query.prompt = QStringLiteral("Gestartet am:") + QStringLiteral("\r\n") + FormatDateTimeText(false, false, come);
    query.owner = owner;
    // The proposed end. Without a project entry it is midnight of the come's day, which the minute
    // check below refuses, so the user has to enter a real time.
    TDateTime end = projectEnd.days() > 0 ? projectEnd : DateOf(come);
    const QString invalid = QStringLiteral("Sie haben keine gültige Zeit eingegeben!");
    // Asks until the user cancels or the booking call returns. With a come at 08:15:40, an end of
    // 08:15:59 is refused and asked again, while 08:16:00 is booked.
    for (;;) {
        if (!CurrentInteraction()->inputDateTime(query, end))
            return false;
        // A go in the come's own minute would cancel the come instead of
        // closing it: the end has to lie in a later minute.
        if (wholeMinute(end) <= wholeMinute(come)) {
            showNote(owner, QStringLiteral("Eingabeprüfung"),
                     invalid + QStringLiteral("\r\n\r\n")
                         + QStringLiteral("Die Uhrzeit muss nach dem %1 liegen!")
                               .arg(FormatDateTimeText(false, false, come)),
                     TMsgDlgType::mtError);
            continue;
        }
        // An empty key from the booking means nothing was written and ends the question with
        // false; an exception is logged, shown, and leads back to the input.
        try {
            return !CreateWorktimestamp(user_nr, wtstOut, QString(), end, pair.stampmode, wtsdPC, QString(), true,
                                        true, false, true)
                        .isEmpty();
        } catch (const std::exception &e) {
            WriteLog(QStringLiteral("Zeitstempel: fehlende Geht-Stempelung nicht geschrieben: %1")
                         .arg(QString::fromUtf8(e.what())));
            showNote(owner, QStringLiteral("Programmhinweis"), invalid, TMsgDlgType::mtInformation);
        }
    }
}

} // namespace

bool CheckForgottenStampOut(void *owner, int days, bool includetoday)
{
    if (gForgottenStampOutRunning)
        return false;
    // Created after the test above, not before it: the guard of a refused inner call would clear
    // the flag on leaving and release the outer reminder that is still running.
    TReminderGuard guard;
    if (days < 1)
        days = 1;
    const QString user = KLCurrentUserNr();
    if (!IsGUIDSet(user) || !KLIsGuidKeyText(user))
        return false;
    // Taken once, so that the reading range and the day comparison below agree even when midnight
    // passes while a question is open.
    const TDateTime today = Today();
    TWTWorktimestamps stamps;
    if (!stamps.ReadFromDatabase(user, today.days() - days, today, false, false))
        return false;
    if (stamps.KeepOnlyNotFinalizedTimestamps() == 0)
        return false;

    bool result = false;
    // Runs from the last pair to the first. The test comes before the decrement takes effect in
    // the body, so the unsigned index cannot wrap: three pairs give 2, 1, 0, and an empty list
    // never enters the loop.
    for (auto i = stamps.WorktimestampPairs.size(); i-- > 0;) {
        const TWTWorktimestampPair &pair = *stamps.WorktimestampPairs[i];
        // A pair without a come has no day to name and no start to check an end against.
        if (pair.fromtime.days() <= 0)
            continue;
        // Both sides are whole days, so they can be compared exactly. An open pair of today is
        // normal while the user is still at work and counts just when the caller asks for it.
        const double day = DateOf(pair.fromtime).days();
        if (!(day < today.days() || (includetoday && day == today.days())))
            continue;
        // A refusal for one pair does not stop the questions for the others; one written stamp is
        // enough for a true result.
        if (completePair(owner, user, pair))
            result = true;
    }
    return result;
}

} // namespace kl
