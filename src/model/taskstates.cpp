// Task fields changed in place, tasks marked done, project history entries.

#include "taskstates.h"

#include "cmdline.h"
#include "configuration.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_desktop.h"
#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "klformpositions.h"
#include "klitemchanged.h"
#include "klmessaging.h"
#include "klobject.h"
#include "klreminders.h"
#include "klrunningentry.h"
#include "kluserparams.h"
#include "modelsql.h"
#include "modelvalues.h"
#include "states.h"
#include "sysconfiguration.h"
#include "taskops.h"
#include "textformat.h"
#include "tickettransfer.h"
#include "tokens.h"

#include <QDebug>

namespace kl {

namespace {

void announceTask(const QString &todoNr) { KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, todoNr); }

// A date-time as a bound value: NULL for 0.
QVariant dateValue(TDateTime value)
{
    // Zero or a negative value becomes a NULL that still carries the date-time type, so a setter
    // given 0 clears its date column.
    return value > 0 ? QVariant(value.toQDateTime()) : QVariant(QMetaType::fromType<QDateTime>());
}

// The field setters' update of one column, with the error box.
bool setTaskColumn(const QString &todoNr, QStringView column, const QVariant &value, bool broadcast)
{
    // A key that fails this test ends the setter before any statement is run.
    if (!KLModelRowKey(todoNr))
        return false;
    // The column name is put into the statement as text, so it must stay a literal of this file
    // and never come from input. Value and key are bound by position: value first, key second, in
    // the order of the two question marks.
    const bool ran = KLDBExecSQLValues(
        QStringLiteral("update todo set %1 = ?,LastChange = :utcnow  where todo_nr = ? ").arg(column),
        {value, todoNr});
    if (ran && broadcast)
        announceTask(todoNr);
    return ran;
}

// A reference column: an empty key stands for none.
bool setTaskReference(const QString &todoNr, QStringView column, const QString &key, bool broadcast)
{
    // A cleared reference is stored as the none key, not as NULL or an empty text. The check in
    // the return line then also covers keys handed in by the caller: a text that is no GUID key
    // gives false and the row stays as it was.
    const QString value = key.isEmpty() ? kNoneGuid.toString() : key;
    return KLIsGuidKeyText(value) && setTaskColumn(todoNr, column, value, broadcast);
}

// The announcements of a new user or person in charge.
void announcePersonChange(const QString &todoNr)
{
    // Both announcements carry the task's key, the reminder one too, because a task's reminders
    // follow its user.
    announceTask(todoNr);
    KLItemChanged(klitReminder, klicsUpdateAndKeepSelection, todoNr);
}

// The caption of a task state as a note title.
QString stateCaption(int state) { return KLGetTaskstateText(state, true); }

// The set keys of a ";"-separated list, in order.
QStringList taskKeys(const QString &todoNrs)
{
    // Tokens count from 1. Empty parts and none keys are dropped, so a trailing separator adds
    // nothing, while a key listed twice stays in twice. Whether a key is well-formed GUID text is
    // not tested here; the loop in SetTodoDoneWithDialog does that for each key.
    QStringList keys;
    const int n = CountTokens(todoNrs, u';');
    for (int i = 1; i <= n; ++i) {
        const QString key = GetToken(todoNrs, i, QStringLiteral(";"));
        if (IsGUIDSet(key))
            keys << key;
    }
    return keys;
}

} // namespace

bool SetTodoPriority(const QString &todoNr, int priority, bool broadcast)
{
    // Only 0 to 255 is accepted; -1 or 256 gives false before the key is even looked at.
    return priority >= 0 && priority <= 255 && setTaskColumn(todoNr, u"priority", priority, broadcast);
}

bool SetTodoCategory(const QString &todoNr, const QString &todocategoryNr, bool broadcast)
{
    return setTaskReference(todoNr, u"todocategory_nr", todocategoryNr, broadcast);
}

bool SetTodoGroup(const QString &todoNr, const QString &todogroupNr, bool broadcast)
{
    return setTaskReference(todoNr, u"todogroup_nr", todogroupNr, broadcast);
}

bool SetTodoProgress(const QString &todoNr, int progress, bool broadcast)
{
    return setTaskColumn(todoNr, u"progress", progress, broadcast);
}

bool SetTodoMinutesEstimated(const QString &todoNr, int minutes, bool broadcast)
{
    return setTaskColumn(todoNr, u"minutesestimated", minutes, broadcast);
}

bool SetTodoProject(const QString &todoNr, const QString &projectNr, bool broadcast)
{
    return setTaskReference(todoNr, u"project_nr", projectNr, broadcast);
}

bool SetTodoReadDate(const QString &todoNr, TDateTime date, bool broadcast)
{
    // A date of 0 stores NULL, which SetTodoTaskstate takes as "not read yet" and fills at the
    // next change of state.
    return setTaskColumn(todoNr, u"readdate", dateValue(date), broadcast);
}

bool SetTodoDoneDate(const QString &todoNr, TDateTime date, bool broadcast)
{
    // Changes the date alone. The state, the reminders and the history entry that go with
    // finishing a task are handled by SetTodoDoneWithDialog.
    return setTaskColumn(todoNr, u"donedate", dateValue(date), broadcast);
}

bool SetTodoStartDate(const QString &todoNr, TDateTime date, bool broadcast)
{
    return setTaskColumn(todoNr, u"tobedonefrom", dateValue(date), broadcast);
}

bool SetTodoDueDate(const QString &todoNr, TDateTime date, bool broadcast)
{
    // The task row comes first: when its update fails, the reminder is left where it was and the
    // two dates do not drift apart.
    if (!setTaskColumn(todoNr, u"tobedonetill", dateValue(date), broadcast))
        return false;
    // The reminder follows where there is one; the date is stored either way.
    MoveReminderDueDate(QStringLiteral("todo"), todoNr, KLCurrentUserNr(), date);
    return true;
}

bool SetTodoUser(const QString &todoNr, const QString &userNr, bool broadcast)
{
    // The flags mean: leave the read state alone, show the error box, send the messages and write
    // the note. TransferTaskToUser announces nothing itself, which is why the broadcast follows
    // here.
    if (!TransferTaskToUser(todoNr, userNr, false, true, true))
        return false;
    if (broadcast)
        announcePersonChange(todoNr);
    return true;
}

bool SetTodoIncharge(const QString &todoNr, const QString &userNr, bool broadcast)
{
    // The none key is filled in here and not left to setTaskReference, because the message and the
    // note below need the same value: SendTaskMessage stays quiet for it and the note then reads
    // "keiner".
    const QString person = userNr.isEmpty() ? kNoneGuid.toString() : userNr;
    if (!setTaskReference(todoNr, u"incharge_nr", person, false))
        return false;
    SendTaskMessage(KLMsgTaskAssigned, person, todoNr);
    AddTaskInchargeNote(todoNr, person);
    // Announced last, and not by setTaskReference (hence its false), so that a view reloading on
    // the announcement already finds the note.
    if (broadcast)
        announcePersonChange(todoNr);
    return true;
}

bool SetTodoStateComment(const QString &todoNr, const QString &comment, bool broadcast)
{
    if (!KLModelRowKey(todoNr))
        return false;
    QString stored;
    int state = 0;
    try {
        // The row is read before it is written for two reasons: to see whether the comment differs
        // at all, and to get the state whose caption becomes the title of the note.
        auto q = KLDBOpenSQLParams(QStringLiteral("select todo_nr,taskstatecomment,lastchange,taskstate from todo "
                                                  "where todo_nr = :tdnr"),
                                   KLModelTaskValue(todoNr));
        if (!q || q->IsEmpty())
            return false;
        stored = q->Fields(1).AsString();
        state = q->Fields(3).AsInteger();
    } catch (const std::exception &) {
        return false;
    }
    // An unchanged comment gives false without touching LastChange or adding a note, so false does
    // not have to mean that something failed.
    if (stored == comment)
        return false;
    if (!KLDBExecSQLValues(
            QStringLiteral("update todo set taskstatecomment = ?, LastChange = :utcnow where todo_nr = ? "),
            {comment, todoNr}))
        return false;
    AddTaskChangeNote(todoNr, stateCaption(state), comment);
    if (broadcast)
        announceTask(todoNr);
    return true;
}

bool SetTodoTaskstate(const QString &todoNr, int state, const QString &comment, bool broadcast)
{
    if (!KLModelRowKey(todoNr))
        return false;
    // Done takes its own path, as it also touches the running time entry, reminders and history.
    // No dialog opens because ask is false. The date is today without a time, held in a local
    // variable because the parameter is a reference. That path announces the task itself, so
    // broadcast is not consulted.
    if (state == KLTaskStateDone) {
        TDateTime doneDate = Today();
        return SetTodoDoneWithDialog(nullptr, todoNr, doneDate, comment, false, true);
    }
    // The state with the read date and the comment it brings, together;
    // whoever changes the state has read the task, and a given comment
    // replaces the stored one. The people concerned hear of it after.
    QString creatorNr;
    QString userNr;
    // Both updates and the read between them use the connection handed in, so they belong to one
    // transaction. The creator and user found inside are kept outside the lambda because the
    // messages go out only after it has succeeded.
    if (!KLModelInTransaction([&](TKLADConnection *adc) {
            // Leaving the done state also clears the done date. The test for NULL is needed
            // because in SQL a comparison with NULL is never true, so a task that has no state yet
            // would otherwise not match. The state is bound twice, as new value and for the
            // comparison.
            if (!KLDBExecSQLValues(QStringLiteral("update todo set taskstate = ?, donedate = null, LastChange = "
                                                  ":utcnow  where todo_nr = ? and (taskstate <> ? or taskstate is "
                                                  "null)"),
                                   {state, todoNr, state}, true, nullptr, adc))
                return false;
            // The two lists grow in step: each assignment added to changes needs its value added
            // to values at the same moment, since binding goes by position.
            QStringList changes;
            QVariantList values;
            auto q = KLDBOpenSQLParams(QStringLiteral("select todo_nr,taskstatecomment,creator_nr,user_nr,readdate "
                                                      "from todo where todo_nr = :tdnr"),
                                       KLModelTaskValue(todoNr), true, adc);
            if (q && !q->IsEmpty()) {
                creatorNr = q->Fields(2).AsString();
                userNr = q->Fields(3).AsString();
                // Only a missing read date is filled in; the time of the first reading is kept.
                if (q->Fields(4).IsNull() || q->Fields(4).AsDateTime() <= 0) {
                    changes << QStringLiteral("readdate = ?");
                    values << Now().toQDateTime();
                }
                // An empty comment means that none was given and leaves the stored one alone.
                if (!comment.isEmpty() && q->Fields(1).AsString() != comment) {
                    changes << QStringLiteral("taskstatecomment = ?");
                    values << comment;
                }
            }
            return changes.isEmpty()
                   || KLDBExecSQLValues(QStringLiteral("update todo set %1, LastChange = :utcnow where todo_nr = ? ")
                                            .arg(changes.join(QStringLiteral(", "))),
                                        values << todoNr, true, nullptr, adc);
        }))
        return false;
    if (broadcast)
        announceTask(todoNr);
    SendTaskMessage(KLMsgTaskStateChanged, creatorNr, todoNr);
    // A creator who is also the task's user gets one message, not two.
    if (userNr != creatorNr)
        SendTaskMessage(KLMsgTaskStateChanged, userNr, todoNr);
    AddTaskChangeNote(todoNr, stateCaption(state), comment);
    return true;
}

// Asks at most once for the whole list, then handles the tasks one by one without a common
// transaction: a key that is skipped or fails does not undo or stop the others. The result is true
// as soon as one update ran.
bool SetTodoDoneWithDialog(TKLForm *owner, const QString &todoNrs, TDateTime &doneDate, const QString &comment,
                           bool ask, bool nameSender)
{
    const QStringList keys = taskKeys(todoNrs);
    if (keys.isEmpty())
        return false;
    // The date goes in and out: the caller gets back the moment filled in here or the one chosen
    // in the dialog.
    if (doneDate <= 0)
        doneDate = Now();
    int state = KLTaskStateDone;
    QString note = comment;
    if (ask) {
        // The dialog starts with the state the user confirmed last time, or done at first use.
        // Cancelling returns before the choice is remembered and before any task is touched.
        state = KLReadUserParam(QStringLiteral("KLBLTaskDone"), QStringLiteral("Taskstate"), TVariant(KLTaskStateDone))
                    .toInt();
        if (!InputTaskStateDialog(owner, QStringLiteral("Aufgabe erledigt"), QStringLiteral("Erledigt am") + u':',
                                  QStringLiteral("MRUTaskStateComment"), state, note, doneDate,
                                  QStringLiteral("Notiz") + u':', QStringLiteral("Neuer Aufgabenstatus") + u':'))
            return false;
        KLWriteUserParam(QStringLiteral("KLBLTaskDone"), QStringLiteral("Taskstate"), TVariant(state));
        // The dialog can hand back an empty date, which dateValue would store as NULL; a done task
        // needs one.
        if (state == KLTaskStateDone && doneDate <= 0)
            doneDate = Now();
    }
    // The dialog may return a state other than done. The done date, history entry, reminders and
    // ticket system are then left alone.
    const bool done = state == KLTaskStateDone;
    const TConfiguration *settings = KLConfiguration();
    const TSysConfiguration *system = KLSysConfiguration();
    const QString sender = owner && nameSender ? owner->className() : QString();

    bool result = false;
    for (const QString &key : keys) {
        if (!KLIsGuidKeyText(key))
            continue;
        // The clock on this task is stopped before its state changes. As running is a reference,
        // the check further down sees what the stop left behind and clears the task key if it is
        // still there.
        TKLRunningEntry &running = KLRunningEntry();
        if (running.ActiveTodo_nr == key)
            StopActiveTimestamp(owner);
        // The condition on the state keeps an earlier done date: a task that is already done does
        // not match, so finishing it again does not move the date. Only the first form writes
        // donedate, which is why it binds four values and the other three.
        const bool ran =
            done ? KLDBExecSQLValues(QStringLiteral("update todo set taskstate = ?, donedate = ?, lastchange = :utcnow "
                                                    "where todo_nr = ? and (taskstate <> ? or taskstate is null)"),
                                     {state, dateValue(doneDate), key, state})
                 : KLDBExecSQLValues(QStringLiteral("update todo set taskstate = ?, lastchange = :utcnow where "
                                                    "todo_nr = ? and (taskstate <> ? or taskstate is null)"),
                                     {state, key, state});
        if (ran) {
            // Runs after the state is stored, so the note it writes bears the caption of the new
            // state. It does not broadcast, since the task is announced once below.
            SetTodoStateComment(key, note, false);
            if (done && settings && settings->TodoWriteToHistoryWhenDone)
                AddTaskToHistory(key, doneDate);
            // Testing for messaging first spares the lookup of the creator when nobody would be
            // told.
            if (KLInternalMessagingActive())
                SendTaskMessage(KLMsgTaskDone, TaskCreator(key), key);
            // Only open reminders are closed; cancelled ones and those done earlier keep what they
            // have.
            if (done && system && system->ModuleActiveReminders)
                KLDBExecSQLValues(QStringLiteral("update reminders set date_done = ? where object_nr = ? and "
                                                 "storniert is null and date_done is null"),
                                  {dateValue(doneDate), key});
            if (done && running.ActiveTodo_nr == key)
                running.ActiveTodo_nr.clear();
            result = true;
        }
        KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, key, sender);
        if (done && DeveloperMode() && settings && settings->TodoSendToTicketsystemOnDone
            && settings->UseTicketsystem)
            SendTaskToTicketsystem(owner, key, true);
    }
    return result;
}

bool AddTaskToHistory(const QString &todoNr, TDateTime date)
{
    const TSysConfiguration *system = KLSysConfiguration();
    // Without the task module, or with a key that cannot name a row, no history is written and the
    // result is false.
    if (!KLModelRowKey(todoNr) || !system || !system->ModuleActiveTodo)
        return false;
    if (date <= 0)
        date = Now();
    TKLHistoryRowInput row;
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select user_nr,project_nr,text from todo where todo_nr = :tdnr"),
                                   KLModelTaskValue(todoNr));
        if (!q || q->IsEmpty())
            return false;
        // The entry belongs to the task's user, who need not be the one signed in; the latter is
        // recorded as creator by KLAppendHistoryRow.
        row.userNr = q->Fields(0).AsString();
        row.projectNr = q->Fields(1).AsString();
        row.text = q->Fields(2).AsString();
    } catch (const std::exception &) {
        return false;
    }
    row.todoNr = todoNr;
    row.itemdate = date;

    const TDateTime today = Today();
    // The day is a half-open span from midnight today up to, but not including, midnight tomorrow.
    // If today is day 45000, an entry at 23:59 (just under 45001) counts and one at exactly 45001
    // does not.
    const qint64 entriesToday = KLModelFirstNumber(
        nullptr,
        QStringLiteral("select count(*) as anzahl from history where user_nr = :usr and todo_nr = :tdnr and "
                       "itemdate >= :von and itemdate < :bis"),
        {{QStringLiteral("usr"), row.userNr},
         {QStringLiteral("tdnr"), todoNr},
         {QStringLiteral("von"), today.toQDateTime()},
         {QStringLiteral("bis"), TDateTime(today.days() + 1).toQDateTime()}});
    // One entry per task, user and day: a second attempt only shows the hint and still counts as
    // success.
    if (entriesToday != 0) {
        ShowDesktopAlertSimple(
            QStringLiteral("Aufgabe \"%1\" wurde für heute bereits in die Projekthistorie aufgenommen.").arg(row.text),
            5000);
        return true;
    }
    const QString key = KLAppendHistoryRow(row);
    if (!key.isEmpty()) {
        KLItemChanged(klitHistory, klicsNew, key);
        ShowDesktopAlertSimple(QStringLiteral("Aufgabe \"%1\" als Tätigkeit in Projekthistorie aufgenommen").arg(row.text),
                               5000);
    }
    return true;
}

QString KLAppendHistoryRow(const TKLHistoryRowInput &row)
{
    // Project and user are required. The task and time entry may be empty, in which case their
    // columns stay out of the statement.
    if (!KLIsGuidKeyText(row.projectNr) || !KLIsGuidKeyText(row.userNr)
        || !KLModelKeysUsable({row.todoNr, row.timesNr}))
        return QString();
    const QStringList columns = RttiTableColumns(QStringLiteral("history"));
    const QString key = NewGuidString();
    QStringList names{QStringLiteral("history_nr"), QStringLiteral("project_nr"), QStringLiteral("user_nr")};
    QVariantList values{key, row.projectNr, row.userNr};
    // Adds a column only when the history table is known to have it; otherwise the value is
    // silently dropped and the insert still works. The first name is for the lookup, the second is
    // written into the statement; they differ for system.
    const auto optional = [&](const QString &column, const QString &name, const QVariant &value) {
        if (columns.contains(column)) {
            names << name;
            values << value;
        }
    };
    if (!row.todoNr.isEmpty())
        optional(QStringLiteral("todo_nr"), QStringLiteral("todo_nr"), row.todoNr);
    if (!row.timesNr.isEmpty())
        optional(QStringLiteral("times_nr"), QStringLiteral("times_nr"), row.timesNr);
    if (row.withSystem)
        optional(QStringLiteral("system"), QStringLiteral("{id system}"), row.system ? 1 : 0);
    // Five names but only four values follow: lastchange gets its value from :utcnow, so it must
    // remain the last name.
    names << QStringLiteral("text") << QStringLiteral("itemdate") << QStringLiteral("creator_nr")
          << QStringLiteral("date_created") << QStringLiteral("lastchange");
    values << row.text << dateValue(row.itemdate) << KLModelCreatorNr() << dateValue(Today());
    // One question mark per value, then the time mark. Without optional columns there are 8 names
    // and 7 values, giving 7 question marks plus :utcnow; with a task key it is 9 names, 8 values
    // and 9 marks.
    QStringList marks(values.size(), QStringLiteral("?"));
    marks << QStringLiteral(":utcnow");
    const bool written = KLModelExec(
        nullptr,
        QStringLiteral("insert into history (%1) values (%2)").arg(names.join(u','), marks.join(u',')), values);
    // The new key is returned only after a successful insert; both callers take an empty one as
    // "nothing to announce".
    return written ? key : QString();
}

bool AddHistoryEntry(const QString &projectNr, const QString &text, bool system, TDateTime date,
                     const QString &timesNr, const QString &userNr)
{
    TKLHistoryRowInput row;
    // Trimming comes before the test for empty, so a text of nothing but line breaks writes no
    // entry. That, like a missing project, counts as success.
    row.text = TrimTrailingLineBreaks(text);
    if (row.text.isEmpty() || IsGUIDEmpty(projectNr))
        return true;
    row.projectNr = projectNr;
    row.userNr = userNr.isEmpty() ? KLCurrentUserNr() : userNr;
    row.itemdate = date > 0 ? date : Now();
    row.system = system;
    row.withSystem = true;
    row.timesNr = timesNr;
    // When the caller names no time entry, the signed-in user's running one (no end time, not
    // cancelled) is linked. The key is tested first so that an unusable one does not reach the
    // statement.
    if (timesNr.isEmpty() && KLIsGuidKeyText(KLCurrentUserNr()))
        row.timesNr = KLModelFirstValue(nullptr,
                                        QStringLiteral("select times_nr from times where user_nr = :usr and tilltime "
                                                       "is null and storniert is null"),
                                        {{QStringLiteral("usr"), KLCurrentUserNr()}});
    const QString key = KLAppendHistoryRow(row);
    if (!key.isEmpty())
        KLItemChanged(klitHistory, klicsNew, key);
    return true;
}

KL_DEFINE_SLOT(KLSendTaskToTicketsystemHook)

bool SendTaskToTicketsystem(void *owner, const QString &todoNr, bool ask)
{
    // An installed function replaces the built-in transfer entirely; PostTaskToTicketsystem runs
    // only while the slot is empty.
    if (const TKLSendTaskToTicketsystem send = KLSendTaskToTicketsystemHook().get())
        return send(owner, todoNr, ask);
    return PostTaskToTicketsystem(owner, todoNr, ask);
}

} // namespace kl
