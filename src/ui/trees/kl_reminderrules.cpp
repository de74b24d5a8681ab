/*
 * Holds the decisions behind the reminder button and the reminder dialog and touches no widget.
 * The button works on a TKLButtonReminderState: a load fills it, a drop-down choice changes its
 * lead time and active flag, and a write cancels or saves the row. The dialog works on a
 * TKLObjectReminderDB, prefilled for a new reminder or read from its row, into which the entered
 * values go just before saving. Both ways of saving let KLRemindAgainAfterChange compare the new
 * times with those from before the change, and broadcast only after the database call has
 * succeeded.
 */
#include "kl_reminderrules.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "rights.h"
#include "textformat.h"
#include "timetexts.h"

#include <QDate>

#include <cmath>
#include <exception>

namespace kl {

namespace {

// Date-time values that went through a database may differ below a second.
qint64 wholeSeconds(TDateTime value)
{
    // Rounds rather than truncates: 5 minutes is 5/1440 of a day, which has no exact binary form,
    // and a product just below 300 would otherwise become 299.
    return std::llround(value.days() * SecsPerDay);
}

bool sameSecond(TDateTime a, TDateTime b)
{
    return wholeSeconds(a) == wholeSeconds(b);
}

TDateTime defaultLeadTime()
{
    return MinutesToDateTime(5);
}

// The stored lead time; the default when none is stored or the text is no number.
TDateTime storedLeadTime()
{
    const QString text = KLReadUserParam(QString::fromUtf16(KLReminderEditSection),
                                         QString::fromUtf16(KLReminderEditLeadTimeKey), TVariant(QString()))
                             .toString();
    // The text is a number of days, as KLStoreReminderDefaults writes it: one hour is about
    // 0.0417. The fallback is therefore passed in days too.
    return TextToFloatDef(text, defaultLeadTime().days());
}

// Without a stored value this gives 0, whereas a button's state starts with Action 1.
int storedAction()
{
    return KLReadUserParam(QString::fromUtf16(KLReminderEditSection), QString::fromUtf16(KLReminderEditActionKey),
                           TVariant(0))
        .toInt();
}

} // namespace

bool KLReminderRightsGranted()
{
    return KLHasAnyRight({QString::fromUtf16(KLRightAddReminder), QString::fromUtf16(KLRightEditReminder)});
}

// ---- the button's list and look

const QList<int> &KLReminderLeadTimes()
{
    // Entries must stay at 0 or above, because KLReminderApplyChoice takes a negative value as
    // switching off. From 1440 on they are whole days: 2880 is 2, 10080 is 7, 20160 is 14.
    static const QList<int> minutes{0, 5, 15, 30, 60, 120, 1440, 2880, 10080, 20160};
    return minutes;
}

QString GetLeadtimeText(int minutes)
{
    if (minutes < 1)
        return QStringLiteral("Exakter Zeitpunkt");
    return KLMinutesToDurationText(minutes, false, true) + QStringLiteral(" vorher");
}

QStringList KLReminderDropDownLines(bool active, TDateTime leadtime)
{
    QStringList lines;
    // The second field is the value KLReminderApplyChoice gets to read, here -1 for off; the last
    // field is the tick.
    lines << QStringLiteral("< keine >;-1;1;-1;") + (active ? u'0' : u'1');
    lines << QStringLiteral("-");
    for (const int m : KLReminderLeadTimes()) {
        // The active flag is needed because switching off sets the lead time to 0, which would
        // otherwise tick the line for 0 minutes. A lead time outside the list, such as 45 minutes,
        // ticks no line.
        const bool ticked = active && sameSecond(leadtime, MinutesToDateTime(m));
        lines << QStringLiteral("%1;%2;1;-1;%3").arg(GetLeadtimeText(m)).arg(m).arg(ticked ? 1 : 0);
    }
    return lines;
}

void KLReminderApplyChoice(const QString &value, bool &active, TDateTime &leadtime)
{
    bool ok = false;
    int minutes = value.trimmed().toInt(&ok);
    // A failed toInt yields 0, which would switch the reminder on at the exact time, so such text
    // is turned into the value for off.
    if (!ok)
        minutes = -1;
    if (minutes < 0) {
        leadtime = 0;
        active = false;
    } else {
        leadtime = MinutesToDateTime(minutes);
        active = true;
    }
}

QString KLReminderHint(bool active, TDateTime leadtime)
{
    if (!active)
        return QStringLiteral("Keine Erinnerung");
    return QStringLiteral("Erinnerung\r\n") + GetLeadtimeText(DateTimeToMinutes(leadtime));
}

QString KLReminderCaption(bool active, bool showCaption)
{
    if (!showCaption)
        return QString();
    return active ? QStringLiteral("An") : QStringLiteral("Aus");
}

// ---- when the reminder comes up

TDateTime KLRemindAgainAfterChange(const TKLReminderData &before, TDateTime due, TDateTime leadtime)
{
    const TDateTime fresh = due.days() - leadtime.days();
    // Example: due 14:00 with 30 minutes lead gives 13:30. If the row was postponed to 13:50 and
    // neither value changed, 13:50 stays; if the due time moves to 15:00, the result is 14:30. A
    // stored time earlier than the computed one is replaced as well.
    if (sameSecond(before.date_due, due) && sameSecond(before.leadtime, leadtime)
        && wholeSeconds(before.date_remind_again) >= wholeSeconds(fresh))
        return before.date_remind_again;
    return fresh;
}

// ---- the dialog's date presets

QStringList KLReminderDatePresetTexts()
{
    // The position of a text is the index KLReminderApplyDatePreset receives, so inserting or
    // moving one means adapting the ranges and tables there.
    return {QStringLiteral("< freie Eingabe >"), QStringLiteral("In 1 Stunde"),   QStringLiteral("In 2 Stunden"),
            QStringLiteral("In 6 Stunden"),      QStringLiteral("Heute"),         QStringLiteral("Morgen"),
            QStringLiteral("Übermorgen"),        QStringLiteral("In 3 Tagen"),    QStringLiteral("In einer Woche"),
            QStringLiteral("In 2 Wochen"),       QStringLiteral("In 3 Wochen"),   QStringLiteral("In 4 Wochen"),
            QStringLiteral("In 3 Monaten"),      QStringLiteral("In 6 Monaten"),  QStringLiteral("In 1 Jahr")};
}

void KLReminderApplyDatePreset(int index, TDateTime now, TDateTime &date, TDateTime &time)
{
    static const int hours[] = {1, 2, 6};
    static const int days[] = {0, 1, 2, 3, 7, 14, 21};
    static const int months[] = {1, 3, 6, 12};
    const QDate today = DateOf(now).toQDate();
    if (index >= 1 && index <= 3) {
        // Date and time of the same moment, so the day rolls over with the hour.
        const TDateTime later = now.days() + hours[index - 1] / 24.0;
        // Index 2 at 23:30 gives 01:30 and the date of the next day.
        date = DateOf(later);
        time = TimeOf(later);
    } else if (index >= 4 && index <= 10) {
        // Index 6 reads days[2] and so lands two days after today; the time field keeps its value.
        date = TDateTime::fromQDate(today.addDays(days[index - 4]));
    } else if (index >= 11 && index <= 14) {
        // QDate keeps the day of month where the target month has it, else its last day.
        date = TDateTime::fromQDate(today.addMonths(months[index - 11]));
    }
}

// ---- the button's reminder

bool TKLButtonReminderState::IsModified() const
{
    // Comparing by second keeps a lead time that came back from the database slightly different
    // from counting as a change. A new due date or comment does not count either.
    return !sameSecond(leadtime, leadtimeUnmodified) || active != activeUnmodified;
}

// A failed query also gives an empty key, so to the caller it looks like an object without a
// reminder.
QString KLFindObjectReminder(const QString &object_nr, int id)
{
    if (!KLIsGuidKeyText(object_nr))
        return QString();
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select reminder_nr from reminders where storniert is null and "
                                                  "object_nr = :obj and id = :id"),
                                   {{QStringLiteral("obj"), object_nr}, {QStringLiteral("id"), id}});
        return q->IsEmpty() ? QString() : q->Fields(0).AsString();
    } catch (const std::exception &) {
        // The read has shown its error.
        return QString();
    }
}

bool KLLoadButtonReminder(TKLButtonReminderState &state, const QString &reminder_nr)
{
    if (!KLIsGuidKeyText(reminder_nr))
        return false;
    // The row goes into a local record and is copied only after the checks have passed; that is
    // how a failure leaves the state untouched.
    TKLObjectReminderDB reminder;
    try {
        if (reminder.ReadFromDB(reminder_nr) != KLObjResultOk || reminder.fields.canceled != 0)
            return false;
    } catch (const std::exception &e) {
        KLDBShowDatabaseError(e);
        return false;
    }
    const TKLReminderData &r = reminder.fields;
    // ID and Purpose are not taken from the row. A Purpose set by the owner therefore still
    // replaces the loaded comment at the next write.
    state.reminder_nr = r.reminder_nr;
    state.object_nr = r.object_nr;
    state.Action = r.Action;
    state.comment = r.comment;
    state.date_due = r.date_due;
    state.leadtime = r.leadtime;
    state.Tablename = r.tablename;
    state.objecttext = r.objecttext;
    state.user_nr = r.user_nr;
    // A row without a due date loads as inactive, and writing it back in that condition cancels
    // it.
    state.active = r.date_due != 0;
    state.leadtimeUnmodified = state.leadtime;
    state.activeUnmodified = state.active;
    return true;
}

bool KLWriteButtonReminder(TKLButtonReminderState &state)
{
    if (!KLReminderRightsGranted())
        return false;
    try {
        if (!state.active || state.date_due <= 0) {
            // Nothing was stored, so there is nothing to cancel; false here means no change rather
            // than an error.
            if (state.reminder_nr.isEmpty())
                return false;
            // The key stays in the state afterwards, so switching the reminder on again writes
            // under the same key.
            const bool deleted = TKLObjectReminderDB::DeleteFromDB(state.reminder_nr, nullptr);
            if (deleted)
                KLItemChanged(klitReminder, klicsDelete, state.reminder_nr);
            return deleted;
        }
        // The new key is put into the state before the write, so a retry after a failed write uses
        // it again.
        if (state.reminder_nr.isEmpty())
            state.reminder_nr = NewGuidString();
        if (!KLIsGuidKeyText(state.reminder_nr))
            return false;
        // The row as it stands, so that what the button does not show (its
        // priority, its creator, a postponed reminder) is kept.
        TKLObjectReminderDB reminder;
        // A cancelled row counts as not existing; the Clear below then drops what was read from
        // it.
        const bool existing =
            reminder.ReadFromDB(state.reminder_nr) == KLObjResultOk && reminder.fields.canceled == 0;
        if (!existing)
            reminder.Clear();
        // This must be a copy taken before the assignments through r. Otherwise the new times
        // would be compared with themselves and an outdated remind time could survive a changed
        // due date.
        const TKLReminderData before = existing ? reminder.fields : TKLReminderData{};
        TKLReminderData &r = reminder.fields;
        r.reminder_nr = state.reminder_nr;
        r.id = state.ID;
        r.Action = state.Action;
        r.comment = state.Purpose.isEmpty() ? state.comment : state.Purpose;
        r.date_due = state.date_due;
        r.leadtime = state.leadtime;
        r.date_remind_again = KLRemindAgainAfterChange(before, state.date_due, state.leadtime);
        r.tablename = state.Tablename;
        r.objecttext = state.objecttext;
        r.object_nr = state.object_nr;
        r.user_nr = state.user_nr.isEmpty() ? KLCurrentUserNr() : state.user_nr;
        if (!existing)
            r.creator_nr = KLCurrentUserNr();
        if (reminder.WriteToDB(true) != KLObjResultOk)
            return false;
        // Reached only after a successful write, so IsModified keeps reporting the change when the
        // write fails.
        state.leadtimeUnmodified = state.leadtime;
        state.activeUnmodified = state.active;
        // An updated row is announced with klicsNew too, not just a new one.
        KLItemChanged(klitReminder, klicsNew, state.reminder_nr);
        return true;
    } catch (const std::exception &e) {
        KLDBShowDatabaseError(e);
        return false;
    }
}

// ---- the dialog's reminder

void KLInitNewReminder(TKLObjectReminderDB &reminder, const QString &reminder_nr, const QString &objecttext,
                       const QString &comment, TDateTime date_due, const QString &user_nr,
                       const QString &object_nr, const QString &tablename)
{
    TKLReminderData &r = reminder.fields;
    r.reminder_nr = reminder_nr;
    r.objecttext = objecttext;
    r.comment = comment;
    r.date_due = date_due;
    r.user_nr = user_nr;
    r.object_nr = object_nr;
    r.tablename = tablename;
    r.leadtime = storedLeadTime();
    r.Action = storedAction();
    const QString current = KLCurrentUserNr();
    // Without a current user the creator is left as it is instead of being overwritten with an
    // empty key.
    if (!current.isEmpty())
        r.creator_nr = current;
    if (r.user_nr.isEmpty())
        r.user_nr = current;
}

bool KLSaveReminderEntry(TKLObjectReminderDB &reminder, const TKLReminderEntry &entry)
{
    TKLReminderData &r = reminder.fields;
    r.user_nr = entry.user_nr;
    r.priority = entry.priority;
    r.Action = entry.Action;
    // Takes the day from one field and the time of day from the other, so a time part in the date
    // field or a day in the time field has no effect.
    r.date_due = DateOf(entry.date).days() + TimeOf(entry.time).days();
    r.leadtime = entry.leadtime;
    // r refers to reminder.fields and already holds the new values, so the comparison needs the
    // separate unmodified copy.
    r.date_remind_again = KLRemindAgainAfterChange(reminder.fields_unmodified, r.date_due, r.leadtime);
    r.comment = entry.comment;
    try {
        if (reminder.WriteToDB(true) != KLObjResultOk)
            return false;
    } catch (const std::exception &e) {
        KLDBShowDatabaseError(e);
        return false;
    }
    KLItemChanged(klitReminder, klicsNew, r.reminder_nr);
    return true;
}

void KLStoreReminderDefaults(TDateTime leadtime, int action)
{
    const QString section = QString::fromUtf16(KLReminderEditSection);
    KLWriteUserParam(section, QString::fromUtf16(KLReminderEditLeadTimeKey), TVariant(leadtime.days()));
    KLWriteUserParam(section, QString::fromUtf16(KLReminderEditActionKey), TVariant(action));
}

} // namespace kl
