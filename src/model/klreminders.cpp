/*
 * Creates, completes, cancels and moves rows of the reminders table and broadcasts klitReminder
 * after a successful write. Marking done and cancelling differ only in their SQL: both go through
 * changeFirstReminder, which finds one key with firstReminder and runs the given update on it.
 * Adding and moving fill a TKLObjectReminderDB instead and let it write the row. The broadcast
 * comes after the write, so a receiver that reads the table again finds the new state.
 */
#include "klreminders.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kladquery.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"

namespace kl {

namespace {

// The key of the first reminder the condition finds (bound values), empty when none.
QString firstReminder(const QString &condition, const TKLBoundValues &values)
{
    // Cancelled rows (storniert set) drop out here for every caller; further limits such as
    // date_done come with the condition. There is no "order by", so with several matches the
    // database decides which row is first.
    auto q = KLDBOpenSQLParams(
        KLDBAddWhereCondition(QStringLiteral("select reminder_nr from reminders where storniert is null"), condition),
        values);
    return q->IsEmpty() ? QString() : q->Fields(0).AsString();
}

// Runs `update` (":rem" the reminder's key) on the first open reminder of the
// object (and user) and announces it as gone from the open ones.
bool changeFirstReminder(const TKLItemChangedReceiver *owner, const QString &object_nr, const QString &user_nr,
                         bool nameSender, const QString &update)
{
    // The object key is required, the user key optional. A user key that is no GUID text is
    // refused rather than ignored, because ignoring it would widen the search to the reminders of
    // other users.
    if (object_nr.isEmpty() || !KLIsGuidKeyText(object_nr) || (!user_nr.isEmpty() && !KLIsGuidKeyText(user_nr)))
        return false;
    QString condition = QStringLiteral("object_nr = :obj");
    TKLBoundValues values{{QStringLiteral("obj"), object_nr}};
    // Condition and bound values grow together: ":usr" may stand in the text only when its value
    // is in the list.
    if (!user_nr.isEmpty()) {
        condition += QStringLiteral(" and user_nr = :usr");
        values.append({QStringLiteral("usr"), user_nr});
    }
    const QString reminder = firstReminder(condition, values);
    if (reminder.isEmpty())
        return false;
    // The update holds a single "?", bound to the key just found, so one row changes even if the
    // object has several reminders.
    if (KLDBExecSQLValues(update, {reminder}))
        KLItemChanged(klitReminder, klicsDelete, reminder, QString(), owner && nameSender ? owner : nullptr);
    return true;
}

} // namespace

QString AddReminder(const QString &tablename, const QString &object_nr, const QString &objecttext,
                    TDateTime date_due, TDateTime leadtime, const QString &comment, const QString &user_nr, int id)
{
    // A missing configuration counts as the module being switched off.
    const TSysConfiguration *config = KLSysConfiguration();
    if (!config || !config->ModuleActiveReminders)
        return QString();
    if (!user_nr.isEmpty() && !KLIsGuidKeyText(user_nr))
        return QString();
    TKLObjectReminderDB reminder;
    reminder.fields.reminder_nr = NewGuidString();
    reminder.fields.comment = comment;
    reminder.fields.date_due = date_due;
    reminder.fields.leadtime = leadtime;
    // Both values count days, so the first announcement is a plain difference: due on day 45000
    // with a lead time of 3 gives day 44997.
    reminder.fields.date_remind_again = TDateTime(date_due.days() - leadtime.days());
    reminder.fields.id = id;
    reminder.fields.tablename = tablename;
    reminder.fields.objecttext = objecttext;
    reminder.fields.object_nr = object_nr;
    // The reminded user and the creator may differ: a given user_nr gets the reminder, while the
    // creator stays the signed-in user.
    reminder.fields.user_nr = user_nr.isEmpty() ? KLCurrentUserNr() : user_nr;
    reminder.fields.creator_nr = KLCurrentUserNr();
    // A new row gets its change stamp anyway.
    if (reminder.WriteToDB(false) != KLObjResultOk)
        return QString();
    // Reached only after a successful write, so no receiver hears of a key that has no row.
    KLItemChanged(klitReminder, klicsNew, reminder.fields.reminder_nr);
    return reminder.fields.reminder_nr;
}

bool SetRemindersDoneForObject(const TKLItemChangedReceiver *owner, const QString &object_nr,
                               const QString &user_nr, bool nameSender)
{
    return changeFirstReminder(owner, object_nr, user_nr, nameSender,
                               QStringLiteral("update reminders set date_done = :now, lastchange = :utcnow "
                                              "where reminder_nr = ? "));
}

bool DeleteReminder(const TKLItemChangedReceiver *owner, const QString &object_nr, const QString &user_nr,
                    bool nameSender)
{
    return changeFirstReminder(owner, object_nr, user_nr, nameSender,
                               QStringLiteral("update reminders set storniert = :utcnow, lastchange = :utcnow "
                                              "where reminder_nr = ? "));
}

bool MoveReminderDueDate(const QString &tablename, const QString &object_nr, const QString &user_nr,
                         TDateTime newDueDate)
{
    // The callers pass the signed-in user; whoever is named, only that user's reminder moves.
    const QString user = user_nr.isEmpty() ? QString() : KLCurrentUserNr();
    // The user is empty when the caller gave none or when nobody is signed in; either way nothing
    // is searched.
    if (tablename.isEmpty() || object_nr.isEmpty() || user.isEmpty())
        return false;
    if (!KLIsGuidKeyText(object_nr) || !KLIsGuidKeyText(user))
        return false;
    // Unlike the lookup in changeFirstReminder this one also asks for the table name and an unset
    // date_done, so a finished reminder is never moved.
    const QString key = firstReminder(
        QStringLiteral("date_done is null and tablename = :tab and object_nr = :obj and user_nr = :usr"),
        {{QStringLiteral("tab"), tablename}, {QStringLiteral("obj"), object_nr}, {QStringLiteral("usr"), user}});
    if (key.isEmpty())
        return false;
    // Handled before the row is read, since cancelling needs just the key.
    if (newDueDate.days() <= 0) {
        const bool deleted = TKLObjectReminderDB::DeleteFromDB(key, nullptr);
        if (deleted)
            KLItemChanged(klitReminder, klicsDelete, key);
        return deleted;
    }
    // The stored row is loaded first because its lead time is needed below and the write should
    // keep the fields that are not touched here.
    TKLObjectReminderDB reminder;
    if (reminder.ReadFromDB(key) != KLObjResultOk)
        return false;
    reminder.fields.date_due = newDueDate;
    // The announcement moves along with the due date: a stored lead time of 3 and a new due day
    // 45010 give day 45007.
    reminder.fields.date_remind_again = TDateTime(newDueDate.days() - reminder.fields.leadtime.days());
    const bool moved = reminder.WriteToDB(true) == KLObjResultOk;
    // A move is announced as klicsNew, the same kind AddReminder sends, so receivers must expect a
    // key they already know.
    if (moved)
        KLItemChanged(klitReminder, klicsNew, key);
    return moved;
}

} // namespace kl
