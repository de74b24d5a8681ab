/*
 * Saves the task held in an edit session and then carries out what the pressed button asks for.
 * KLTodoEditSaveClick calls KLTodoEditSaveTask and goes on only when its result is ok. The save
 * copies the dialog values into the session's task first, so the checks, the write and the
 * follow-up steps work on that one object through references. The helpers in the unnamed namespace
 * decide whether the user may write, ask about project assignments and read the stored minutes.
 * Failures come back as a reason plus the control to focus, and a step that fails after the task
 * row is written does not undo the save.
 */
#include "taskeditsave.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klincludes.h"
#include "klnotes.h"
#include "klrtftext.h"
#include "clientrecords.h"
#include "projectguards.h"
#include "projecttotals.h"
#include "rights.h"
#include "runningentry.h"
#include "smallservices.h"
#include "states.h"
#include "sysconfiguration.h"
#include "taskmove.h"
#include "tasktreetypes.h"
#include "tickettransfer.h"
#include "userprojects.h"
#include "usernames.h"

#include <QLoggingCategory>

#include <exception>

namespace kl {

namespace {

Q_LOGGING_CATEGORY(lcTaskEditSave, "kl.taskedit.save")

QString taskSaveRight(const char16_t *key) { return QString::fromUtf16(key); }

// Projects in these states lock their tasks: "Abgebrochen", "Abgeschlossen", "Abgerechnet".
bool taskSaveProjectLocks(int state) { return state == 2 || state == 3 || state == 5; }

// Whether the signed-in user may write the task as it stands in the session:
// "Aufgaben bearbeiten"; for a task read from the database the rules on the
// task as it was read (another user's task, a locked project, a done task not
// reopened).
bool taskSaveMayWrite(const TKLTaskEditSession &session)
{
    if (!KLHasRight(taskSaveRight(KLRightTodoEdit)))
        return false;
    // The dialog values are already in fields when this runs, so ownership is judged on
    // fields_unmodified. Otherwise a user could enter himself in the dialog and pass as the owner
    // of another user's task.
    const TKLObjectTaskDB &task = session.task();
    const TKLTaskData &loaded = task.fields_unmodified;
    // A task of a new key has no row to judge by yet.
    if (!KLSameSetKey(loaded.todo_nr, task.fields.todo_nr))
        return true;
    const QString me = KLCurrentUserNr();
    // Being either the stored user or the stored creator is enough; the extra right is needed only
    // when neither key matches.
    if (!KLSameSetKey(loaded.user_nr, me) && !KLSameSetKey(loaded.creator_nr, me)
        && !KLHasRight(taskSaveRight(KLRightTodoEditOthers)))
        return false;
    if (session.HasProject() && taskSaveProjectLocks(session.ProjectState()))
        return false;
    // Both values count: a stored done date with an entered one still set refuses the save, while
    // a stored date with an entered 0 reopens the task and passes. A task that is only now being
    // marked done has a stored 0 and passes too.
    if (loaded.datedone != 0 && task.fields.datedone != 0)
        return false;
    return true;
}

void taskSaveInputError(void *owner, const QString &text)
{
    ShowMessageOwner(owner, text, QStringLiteral("Eingabeprüfung"), TMsgDlgType::mtError);
}

// A "Bearbeiter" or "Verantwortlicher" without assignment to the project: the
// question naming him. True when he is assigned or is to be assigned
// (`assign` then set); false on No, or on Yes without the right (the
// information is shown then, `failure` tells which).
bool taskSaveAskAssignment(void *owner, const QString &project_nr, const QString &user_nr, const QString &question,
                           TKLTodoEditSaveFailure noFailure, bool &assign, TKLTodoEditSaveFailure &failure,
                           TKLADConnection *adc)
{
    // Cleared first, because the next return reports success without a question and the caller
    // must not then write an assignment.
    assign = false;
    // An empty user key needs no assignment, so a task without a user or person in charge passes
    // here.
    if (!IsGUIDSet(user_nr) || IsUserAssignedToProject(project_nr, user_nr, adc))
        return true;
    QString name;
    // The name only fills the question. When the look-up throws, the question is still asked with
    // an empty name.
    try {
        name = KLGetUsername(user_nr);
    } catch (const std::exception &e) {
        qCWarning(lcTaskEditSave) << "Mitarbeitername:" << e.what();
    }
    if (!AskYesNo(owner, question.arg(name), QStringLiteral("Projekt nicht zugeordnet"), QString())) {
        failure = noFailure;
        return false;
    }
    // The right is tested only after a Yes, so a user without it can still answer No and gets the
    // noFailure reason instead of NoAssignRight.
    if (!KLHasRight(taskSaveRight(KLRightTodoAssignUserToProject))) {
        ShowMessageOwner(owner, QStringLiteral("Sie haben keine Rechte um Projekte an Mitarbeiter zuzuweisen."),
                         QStringLiteral("Rechtesystem"), TMsgDlgType::mtInformation, QStringLiteral("icoShield"));
        failure = TKLTodoEditSaveFailure::NoAssignRight;
        return false;
    }
    assign = true;
    return true;
}

// The minutes needed of the task as stored; `fallback` without a row.
int taskSaveStoredMinutes(const QString &todo_nr, int fallback, TKLADConnection *adc)
{
    // An unusable key returns the fallback before a statement is built.
    if (!KLKeyUsable(todo_nr, u"Aufgabe speichern", TKLKeyUse::MustBeSet))
        return fallback;
    try {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select minutesneeded from todo where todo_nr = :p_todo "),
                                         {{QStringLiteral("p_todo"), todo_nr}}, true, adc);
        if (!q || !q->Active() || q->IsEmpty())
            return fallback;
        q->First();
        // A stored null counts as 0 minutes, unlike a missing row or a database error, which both
        // keep the caller's fallback.
        return q->Fields(0).IsNull() ? 0 : q->Fields(0).AsInteger();
    } catch (const std::exception &e) {
        qCWarning(lcTaskEditSave) << "Benötigte Minuten:" << e.what();
        return fallback;
    }
}

TKLTodoEditSaveResult taskSaveFailed(TKLTodoEditSaveFailure failure, const QString &focus = QString())
{
    TKLTodoEditSaveResult result;
    result.failure = failure;
    result.focus = focus;
    return result;
}

} // namespace

// Number 12, subject "Angebot" and project text "Umbau" give "[12] Angebot (Umbau)"; with an empty
// project text the result ends after the subject.
QString KLTodoEditReminderText(int todonumber, const QString &subject, const QString &projectText)
{
    QString text = QStringLiteral("[%1] %2").arg(todonumber).arg(subject);
    if (!projectText.isEmpty())
        text += QStringLiteral(" (") + projectText + u')';
    return text;
}

TKLTodoEditSaveResult KLTodoEditSaveTask(TKLTaskEditSession &session, const TKLTodoEditValues &values,
                                         const TKLTodoEditSaveContext &context)
{
    // Must come before the checks, since they read the entered subject, project and users from the
    // task. The values remain there when a check returns early.
    session.ValuesToTask(values);
    TKLObjectTaskDB &task = session.task();
    TKLTaskData &r = task.fields;
    TKLADConnection *adc = session.connection();
    void *owner = context.owner;

    if (!taskSaveMayWrite(session))
        return taskSaveFailed(TKLTodoEditSaveFailure::Refused);

    // A task never saved must be allowed in its project (closed and billed projects take no new tasks).
    if (session.IsUnsaved() && !CanAddTaskToProject(owner, r.project_nr, true))
        return taskSaveFailed(TKLTodoEditSaveFailure::ProjectRefused, QStringLiteral("cbProject"));

    if (r.subject.trimmed().isEmpty()) {
        taskSaveInputError(owner, QStringLiteral("Bitte geben Sie erst einen Betreff ein."));
        return taskSaveFailed(TKLTodoEditSaveFailure::EmptySubject, QStringLiteral("edSubject"));
    }

    if (!r.istemplate && !IsGUIDSet(r.project_nr)) {
        taskSaveInputError(owner,
                           QStringLiteral("Bitte geben Sie erst ein Projekt ein mit dem die Aufgabe verknüpft werden soll."));
        return taskSaveFailed(TKLTodoEditSaveFailure::EmptyProject, QStringLiteral("cbProject"));
    }

    // The assignments: both questions before anything is written.
    const TSysConfiguration *sys = KLSysConfiguration();
    // The two flags only collect the answers, so a No to the second question leaves the first
    // assignment unwritten as well. If the user and the person in charge are the same unassigned
    // person, a Yes sets assignUser, the second question is skipped and assignInCharge stays
    // false.
    bool assignUser = false;
    bool assignInCharge = false;
    if (IsGUIDSet(r.project_nr) && !KLIsSingleUser() && sys && sys->UseProjectAssignments) {
        TKLTodoEditSaveFailure failure = TKLTodoEditSaveFailure::None;
        if (!taskSaveAskAssignment(owner, r.project_nr, r.user_nr,
                                   QStringLiteral("Sie haben dem Mitarbeiter \"%1\" das entsprechende Projekt noch "
                                                  "nicht zugeordnet.\r\rWollen Sie dies nun tun?"),
                                   TKLTodoEditSaveFailure::UserNotAssigned, assignUser, failure, adc))
            return taskSaveFailed(failure, QStringLiteral("cbUser"));
        // The same person is assigned once.
        if (!(assignUser && KLSameSetKey(r.incharge_nr, r.user_nr))
            && !taskSaveAskAssignment(owner, r.project_nr, r.incharge_nr,
                                      QStringLiteral("Sie haben dem Verantwortlichen \"%1\" das entsprechende Projekt "
                                                     "noch nicht zugeordnet.\r\rWollen Sie dies nun tun?"),
                                      TKLTodoEditSaveFailure::InChargeNotAssigned, assignInCharge, failure, adc))
            return taskSaveFailed(failure, QStringLiteral("cbUserInCharge"));
    }
    TKLTodoEditSaveResult result;
    if (assignUser) {
        // An empty return value counts as a failed assignment. The save stops here, before the
        // task itself is written.
        if (AssignUserToProject(owner, r.project_nr, r.user_nr, false, false, QString(), adc).isEmpty())
            return taskSaveFailed(TKLTodoEditSaveFailure::AssignFailed, QStringLiteral("cbUser"));
        result.userAssigned = true;
    }
    if (assignInCharge) {
        if (AssignUserToProject(owner, r.project_nr, r.incharge_nr, false, false, QString(), adc).isEmpty()) {
            // The first assignment may already be written at this point and is not taken back, so
            // the failed result still reports it through userAssigned.
            TKLTodoEditSaveResult failed = taskSaveFailed(TKLTodoEditSaveFailure::AssignFailed,
                                                          QStringLiteral("cbUserInCharge"));
            failed.userAssigned = result.userAssigned;
            return failed;
        }
        result.inchargeAssigned = true;
    }

    // What the note compares with, and what a failed write puts back.
    const int loadedState = session.LoadedTaskstate();
    const QString loadedComment = session.LoadedTaskstateComment();
    // A copy, not a reference: it holds the entered values, but not yet the recounted notes and
    // attachments or the stored minutes. Taking it later would leave those in the session after a
    // failed write.
    const TKLTaskData beforeWrite = r;
    const bool unsaved = session.IsUnsaved();

    r.notecount = CountTaskNotes(r.todo_nr);
    r.attachmentcount = CountTaskAttachments(r.todo_nr);
    // Minutes needed belong to the time entries: a saved task keeps what is stored.
    if (!unsaved)
        r.MinutesNeeded = taskSaveStoredMinutes(r.todo_nr, r.MinutesNeeded, adc);

    if (context.beforeWrite)
        context.beforeWrite();
    // An exception is turned into -1, so that it takes the same failure branch as a bad result
    // code.
    try {
        result.writeResult = task.WriteToDB(true);
    } catch (const std::exception &e) {
        qCWarning(lcTaskEditSave) << "Aufgabe speichern:" << e.what();
        result.writeResult = -1;
    }
    if (result.writeResult != KLObjResultOk) {
        r = beforeWrite;
        result.failure = TKLTodoEditSaveFailure::WriteFailed;
        return result;
    }
    result.ok = true;
    // A separate copy of the key for the steps after the write, read once the write has succeeded.
    const QString key = r.todo_nr;

    // The state note, now that the row exists.
    if (values.addNoteOnStateChange && (r.taskstate != loadedState || r.taskstatecomment != loadedComment)) {
        // NewNote gives an empty string when no note was written. That leaves noteAdded false and
        // the earlier count in place, while the save still counts as successful.
        result.noteAdded = !NewNote(QString(), QString(), key, KLGetTaskstateText(r.taskstate, true),
                                    r.taskstatecomment, true)
                                .isEmpty();
        if (result.noteAdded)
            r.notecount = CountTaskNotes(key);
    }

    // The recalculation has to run before the minutes are read back, or the session would keep the
    // figure from before it. If reading fails, the value already in the task stays.
    RecalcTaskMinutes(key, adc);
    r.MinutesNeeded = taskSaveStoredMinutes(key, r.MinutesNeeded, adc);
    // The stored task becomes the new basis for the permission rules of the next save. This and
    // the snapshot come after the note count and minutes are updated, so those do not look like
    // unsaved changes.
    task.fields_unmodified = r;
    session.TakeSnapshot();

    if (sys && sys->ModuleActiveReminders && KLHasRight(taskSaveRight(KLRightTodoReminder))
        && context.writeReminders) {
        TKLTodoEditReminderPlan &plan = result.reminders;
        plan.objecttext = KLTodoEditReminderText(r.todonumber, r.subject, context.projectText);
        plan.object_nr = key;
        plan.user_nr = r.user_nr;
        // A done task passes 0 for both due times, but the plan is still handed over, so
        // writeReminders runs for done tasks too.
        const bool done = r.datedone != 0;
        plan.startDue = done ? TDateTime(0) : r.datestart;
        plan.dueDue = done ? TDateTime(0) : r.datedue;
        context.writeReminders(plan);
        result.remindersWritten = true;
    }

    if (values.addAsTextphrase)
        result.textphraseAdded = !KLAddTextphrase(KLRtfToPlainText(r.text), kltpTodo, false).isEmpty();

    // Templates send no broadcast. For tasks the new-task flag is read here and cleared only
    // below; clearing it earlier would announce a new task as an update.
    if (!r.istemplate) {
        result.broadcastState = session.IsNewTask() ? klicsNew : klicsUpdateAndKeepSelection;
        KLItemChanged(klitTodo, result.broadcastState, key, QString(), context.sender);
        result.broadcast = true;
    }
    session.SetNewTask(false);
    return result;
}

TKLTodoEditClickResult KLTodoEditSaveClick(TKLTaskEditSession &session, const TKLTodoEditValues &values,
                                           const TKLTodoEditSaveContext &context, TKLTodoEditSender sender)
{
    TKLTodoEditClickResult click;
    click.save = KLTodoEditSaveTask(session, values, context);
    if (!click.save.ok)
        return click;
    const TKLTaskData &r = session.fields();
    // Asked again only after a template was saved; templatesRefreshed tells the caller that
    // hasTemplates holds a fresh answer rather than its default.
    if (r.istemplate) {
        click.hasTemplates = HasTodoTemplates();
        click.templatesRefreshed = true;
    }
    const TConfiguration *config = KLConfiguration();
    // The Outlook button exports regardless of the setting, while the other buttons need both the
    // setting and a user with Outlook. The export stands before the switch because SaveAndNew
    // moves the session on to the next task. Its outcome is only reported and does not stop the
    // button's own action.
    if (sender == TKLTodoEditSender::SendToOutlook
        || (config && config->TodoSendToOutlookOnSave && KLCurrentUserHasOutlook())) {
        click.exportAsked = true;
        click.exported = ExportTasksToOutlook(context.owner, r.todo_nr, true);
    }
    switch (sender) {
    case TKLTodoEditSender::Ok:
        click.modalOk = true;
        break;
    case TKLTodoEditSender::StartTodo:
        // Without the right no time entry is started, yet the dialog still closes with OK because
        // the task is saved.
        if (KLHasRight(taskSaveRight(KLRightTaskStart)))
            click.started = StartTimestampSimple(context.owner, r.project_nr, r.todo_nr, QString(), false, QString(),
                                                 TDateTime(0));
        click.modalOk = true;
        break;
    case TKLTodoEditSender::SaveAndNew:
        click.nextKey = session.PrepareNextNewTask(values);
        click.preparedNext = true;
        break;
    case TKLTodoEditSender::Save:
    case TKLTodoEditSender::SendToOutlook:
        // Save and SendToOutlook leave modalOk false, so the dialog stays open on the task as read
        // again.
        click.reloaded = session.LoadTask();
        break;
    }
    return click;
}

} // namespace kl
