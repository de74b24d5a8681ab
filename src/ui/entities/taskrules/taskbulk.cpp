// One value given to every selected task of the task list.

#include "taskbulk.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "klrunningentry.h"
#include "rights.h"
#include "taskops.h"
#include "taskstates.h"
#include "waitcursorscope.h"

namespace kl {

TKLTaskBulkTask KLTaskBulkTaskOf(const TTodoRec &rec)
{
    // The values are matched by position, so their order must follow the members of
    // TKLTaskBulkTask.
    return {rec.todo_nr, rec.user_nr, rec.creator_nr, rec.subject, rec.TaskStateComment};
}

// Takes the user, the running task and the rights once, so that a run judges all its tasks by the
// same values.
TKLTaskBulkRights KLCurrentTaskBulkRights()
{
    const auto has = [](const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); };
    TKLTaskBulkRights out;
    out.currentUser_nr = KLCurrentUserNr();
    out.runningTodo_nr = KLRunningEntry().ActiveTodo_nr;
    out.create = has(KLRightTodoCreate);
    out.edit = has(KLRightTodoEdit);
    out.editOthers = has(KLRightTodoEditOthers);
    out.deleteRight = has(KLRightDeleteTask);
    out.deleteOthers = has(KLRightTodoDeleteOthers);
    out.templateDelete = has(KLRightTodoTemplateDelete);
    return out;
}

namespace {

bool taskBulkSameKey(const QString &a, const QString &b)
{
    // Two empty keys do not count as equal. Otherwise a task without a user would belong to a
    // session without a current user, and a task without a key would pass for the running one when
    // nothing runs.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool taskBulkIsOwn(const TKLTaskBulkTask &task, const TKLTaskBulkRights &rights)
{
    return taskBulkSameKey(task.user_nr, rights.currentUser_nr)
           || taskBulkSameKey(task.creator_nr, rights.currentUser_nr);
}

} // namespace

bool KLTaskBulkMayChange(const TKLTaskBulkTask &task, const TKLTaskBulkRights &rights)
{
    // Either the create or the edit right opens the change, but neither reaches beyond own tasks:
    // a user with only the edit right may change a task they created for someone else, yet not one
    // where they are neither worker nor creator.
    return (rights.create || rights.edit) && (taskBulkIsOwn(task, rights) || rights.editOthers);
}

bool KLTaskBulkMayDelete(const TKLTaskBulkTask &task, const TKLTaskBulkRights &rights, bool templateList)
{
    // The list kind picks which right counts, and the other one does not help: in a template list
    // deleteRight alone is refused.
    if (!(templateList ? rights.templateDelete : rights.deleteRight))
        return false;
    // The task of the running entry is kept even when the user owns it and holds every delete
    // right.
    if (taskBulkSameKey(task.todo_nr, rights.runningTodo_nr))
        return false;
    return taskBulkIsOwn(task, rights) || rights.deleteOthers;
}

TNotification KLTaskBulkRefusedNotice(const QStringList &subjects, bool deleting)
{
    TNotification n;
    n.type = TMsgDlgType::mtWarning;
    if (deleting) {
        n.caption = QStringLiteral("Aufgabe löschen");
        n.text = QStringLiteral("Diese Aufgaben wurden nicht gelöscht, weil Ihnen das Recht dazu fehlt:");
    } else {
        n.caption = QStringLiteral("Aufgaben ändern");
        n.text = QStringLiteral("Diese Aufgaben wurden nicht geändert, weil Ihnen das Recht dazu fehlt:");
    }
    for (const QString &subject : subjects)
        n.text += QStringLiteral("\r\n- ") + subject;
    return n;
}

const TKLTaskBulkProcedures &KLTaskBulkModelProcedures()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const TKLTaskBulkProcedures procedures{
        [](const QString &key, TKLTaskBulkField field, const TKLTaskBulkValue &v, bool broadcast) {
            using F = TKLTaskBulkField;
            // Each field reads just one member of the value (number, date or text), so the caller
            // must fill the one its field uses. There is no default label; a field without a case
            // falls through to the false below.
            switch (field) {
            case F::Priority: return SetTodoPriority(key, v.number, broadcast);
            case F::ReadDate: return SetTodoReadDate(key, v.date, broadcast);
            case F::Category: return SetTodoCategory(key, v.text, broadcast);
            case F::TodoGroup: return SetTodoGroup(key, v.text, broadcast);
            case F::Progress: return SetTodoProgress(key, v.number, broadcast);
            case F::MinutesEstimated: return SetTodoMinutesEstimated(key, v.number, broadcast);
            case F::User: return SetTodoUser(key, v.text, broadcast);
            case F::Incharge: return SetTodoIncharge(key, v.text, broadcast);
            case F::DateDone: return SetTodoDoneDate(key, v.date, broadcast);
            case F::DateDue: return SetTodoDueDate(key, v.date, broadcast);
            case F::DateStart: return SetTodoStartDate(key, v.date, broadcast);
            case F::TaskstateComment: return SetTodoStateComment(key, v.text, broadcast);
            }
            return false;
        },
        [](const QString &key, int state, const QString &comment, bool broadcast) {
            return SetTodoTaskstate(key, state, comment, broadcast);
        },
        [](TKLForm *owner, const QString &key, TDateTime doneDate, const QString &comment, bool nameSender) {
            return SetTodoDoneWithDialog(owner, key, doneDate, comment, false, nameSender);
        }};
    return procedures;
}

bool KLTaskBulkStateAsksComment(int state)
{
    // Both ranges include their ends: 3, 10, 100 and 104 ask for a comment, while 2, 11, 99 and
    // 105 do not.
    return (state >= 3 && state <= 10) || (state >= 100 && state <= 104);
}

namespace {

// The frame of every run: wait cursor, the mute with more than one selected
// node, each selected task checked and handed to `apply` with the broadcast
// flag, one re-read when muted, the notice naming the skipped tasks. The
// mute and the wait cursor end with the scope, also after an exception.
bool taskBulkRun(TKLTaskBulkHost &host, const TKLTaskBulkRights &rights,
                 const std::function<bool(const TKLTaskBulkTask &task, bool broadcast)> &apply)
{
    const WaitCursorScope wait;
    // Nodes are counted, not tasks, so one task selected together with another kind of node
    // already mutes the run.
    const bool muted = host.SelectedNodeCount() > 1;
    bool result = false;
    QStringList refused;
    {
        const KLScopedItemChangedSuspend mute(muted);
        for (const TKLTaskBulkTask &task : host.SelectedTasks()) {
            if (!KLTaskBulkMayChange(task, rights)) {
                refused << task.subject;
                continue;
            }
            // The result is that of the last task handed to apply: true followed by false gives
            // false. A skipped task leaves it as it was, and a run that applies nothing gives
            // false.
            result = apply(task, !muted);
        }
        // The re-read takes the place of the single broadcasts and still runs inside the mute; the
        // notice below comes after the mute has ended.
        if (muted)
            host.ReadAll();
    }
    if (!refused.isEmpty())
        host.ShowNotice(KLTaskBulkRefusedNotice(refused, false));
    return result;
}

bool taskBulkUpdatesNode(TKLTaskBulkField field)
{
    using F = TKLTaskBulkField;
    // For these fields the node is handed the new value directly after a successful write; the
    // other fields get no UpdateNode call.
    return field == F::DateDone || field == F::DateDue || field == F::DateStart || field == F::TaskstateComment;
}

} // namespace

bool KLTaskBulkSetField(TKLTaskBulkHost &host, TKLTaskBulkField field, const TKLTaskBulkValue &value,
                        const TKLTaskBulkRights &rights, const TKLTaskBulkProcedures &procedures)
{
    const bool result = taskBulkRun(host, rights, [&](const TKLTaskBulkTask &task, bool broadcast) {
        const bool ok = procedures.setField(task.todo_nr, field, value, broadcast);
        if (ok && taskBulkUpdatesNode(field))
            host.UpdateNode(task.todo_nr, field, value);
        return ok;
    });
    // Moving tasks between groups affects the sums of several groups, so they are recalculated
    // once after the whole run rather than per task.
    if (field == TKLTaskBulkField::TodoGroup)
        host.RecalcGroupSums();
    return result;
}

bool KLTaskBulkSetTaskstate(TKLTaskBulkHost &host, int state, const TKLTaskBulkRights &rights,
                            const TKLTaskBulkProcedures &procedures)
{
    // Only an asked comment is stored: the states that ask none keep each
    // task's own comment instead of copying the first one's to all of them.
    QString comment;
    // The question comes before the run, so it is asked once for all tasks and appears without the
    // wait cursor and the mute.
    if (KLTaskBulkStateAsksComment(state)) {
        QString proposed;
        // A focused task is only the condition for a proposal; the text itself comes from the
        // first selected task, which may be a different one.
        if (host.FocusedTask()) {
            const std::vector<TKLTaskBulkTask> selected = host.SelectedTasks();
            if (!selected.empty())
                proposed = selected.front().TaskStateComment;
        }
        // No value means the question was cancelled, and nothing has been written by then. An
        // empty string is a valid answer and is stored as the comment.
        const std::optional<QString> asked = host.AskStateComment(state, proposed);
        if (!asked)
            return false;
        comment = *asked;
    }
    const bool result = taskBulkRun(host, rights, [&](const TKLTaskBulkTask &task, bool broadcast) {
        // Done takes its own route with the current time as completion date. That procedure has no
        // broadcast parameter; its nameSender is true just when the run is muted, so a single
        // selected task passes false.
        if (state == KLTaskStateDone)
            return procedures.setDone(host.OwnerForm(), task.todo_nr, Now(), comment, !broadcast);
        return procedures.setTaskstate(task.todo_nr, state, comment, broadcast);
    });
    host.Repaint();
    return result;
}

QString KLTaskDeleteQuestion(int selectedTasks, const QString &subject)
{
    // The subject is cut to its first 80 characters to keep the question short. Any count other
    // than 1 uses the plural text, which ignores the subject.
    if (selectedTasks == 1)
        return QStringLiteral("Wollen Sie die Aufgabe\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(subject.left(80));
    return QStringLiteral("Wollen Sie die %1 Aufgaben wirklich löschen?").arg(selectedTasks);
}

TKLTaskDeleteRun KLTaskBulkDelete(void *owner, const std::vector<TKLTaskBulkTask> &selected, bool ask,
                                  bool templateList, const TKLTaskBulkRights &rights,
                                  const std::function<bool(const QString &todo_nr)> &deleteOne,
                                  const std::function<void(const TNotification &notice)> &showNotice)
{
    TKLTaskDeleteRun run;
    // An empty selection ends before the question, with cancelled still unset, so the caller can
    // tell it from a refusal by the user.
    if (selected.empty())
        return run;
    if (ask) {
        // The count covers the whole selection, because rights are checked only after the answer:
        // with 5 selected and 2 not permitted the question says 5 and the notice then lists the 2.
        const QString text =
            KLTaskDeleteQuestion(int(selected.size()), selected.size() == 1 ? selected.front().subject : QString());
        if (!AskYesNoQuestion(owner, text, QStringLiteral("Aufgabe löschen"), TMsgDlgType::mtConfirmation,
                              QStringLiteral("icoDelete"), mrYes)) {
            run.cancelled = true;
            return run;
        }
    }
    QStringList refused;
    for (const TKLTaskBulkTask &task : selected) {
        if (!KLTaskBulkMayDelete(task, rights, templateList)) {
            refused << task.subject;
            continue;
        }
        // Holds the keys handed to deleteOne, in selection order; refused tasks are left out and
        // so are not broadcast below.
        run.keys << task.todo_nr;
        run.result = deleteOne(task.todo_nr);
    }
    // The broadcasts wait until the loop is over, so a listener does not react while later tasks
    // are still to be deleted.
    for (const QString &key : run.keys)
        KLItemChanged(klitTodo, klicsDelete, key);
    // showNotice may be left empty, since calling an empty std::function throws. deleteOne is not
    // tested and must be set as soon as one task may be deleted.
    if (!refused.isEmpty() && showNotice)
        showNotice(KLTaskBulkRefusedNotice(refused, true));
    return run;
}

} // namespace kl
