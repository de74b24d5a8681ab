#pragma once
// One value given to every selected task of the task list (priority, state,
// dates, worker, category, ...) through the task procedures of the model,
// and the rights each task is checked against when such a run, a deletion
// or a move reaches it. Without a tree control: the tree lends the run its
// selection, its node updates and its re-read (TKLTaskBulkHost).
//
// With more than one selected node the item-changed broadcast is muted for
// the whole run and the list is read once at its end instead of once per
// task; the mute is lifted however the run ends. A task the signed-in user
// may not change is skipped, and one notice names every skipped task.

#include "tasktreetypes.h"

#include "kl_datetime.h"
#include "treerecords_projects.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kl {

class TKLForm;
struct TNotification;

// What the checks read of one task.
struct TKLTaskBulkTask {
    QString todo_nr;
    QString user_nr;
    QString creator_nr;
    QString subject;
    QString TaskStateComment;
};
TKLTaskBulkTask KLTaskBulkTaskOf(const TTodoRec &rec);

// The signed-in user as the checks see him.
struct TKLTaskBulkRights {
    QString currentUser_nr;
    QString runningTodo_nr;     // the task his running entry books on (empty: none)
    bool create = false;
    bool edit = false;
    bool editOthers = false;
    bool deleteRight = false;
    bool deleteOthers = false;
    bool templateDelete = false;
};
// The rights cache, the signed-in user and his running entry.
TKLTaskBulkRights KLCurrentTaskBulkRights();

// A change of the task: "Aufgaben anlegen" or "Aufgaben bearbeiten", and the
// task is his (he is its worker or its creator) or he holds "Aufgaben anderer
// Mitarbeiter bearbeiten".
bool KLTaskBulkMayChange(const TKLTaskBulkTask &task, const TKLTaskBulkRights &rights);
// Deleting the task: "Aufgaben löschen" ("Aufgabenvorlage löschen" in the
// template list), it is not the running task, and it is his or he holds
// "Aufgaben anderer Mitarbeiter löschen".
bool KLTaskBulkMayDelete(const TKLTaskBulkTask &task, const TKLTaskBulkRights &rights, bool templateList);

// The one notice after a run that skipped tasks: their subjects, one a line.
TNotification KLTaskBulkRefusedNotice(const QStringList &subjects, bool deleting);

// The field a run sets.
enum class TKLTaskBulkField : quint8 {
    Priority, ReadDate, Category, TodoGroup, Progress, MinutesEstimated, User, Incharge,
    DateDone, DateDue, DateStart, TaskstateComment
};
// The value: a number (priority, progress, minutes), a date-time (0: none)
// or a text (a key, a comment); the field says which.
struct TKLTaskBulkValue {
    int number = 0;
    TDateTime date;
    QString text;
};

// What the tree lends a run.
class TKLTaskBulkHost {
public:
    virtual ~TKLTaskBulkHost() = default;
    // The number of selected nodes of any kind.
    virtual int SelectedNodeCount() const = 0;
    // The selected task nodes, in selection order.
    virtual std::vector<TKLTaskBulkTask> SelectedTasks() const = 0;
    // The focused node's task, none when no task is focused.
    virtual std::optional<TKLTaskBulkTask> FocusedTask() const = 0;
    // The node of the task takes the stored value (dates, state comment).
    virtual void UpdateNode(const QString &todo_nr, TKLTaskBulkField field, const TKLTaskBulkValue &value) = 0;
    // The whole list read again.
    virtual void ReadAll() = 0;
    virtual void RecalcGroupSums() = 0;
    virtual void Repaint() = 0;
    // The tree's form: the owner of dialogs and the sender named in broadcasts.
    virtual TKLForm *OwnerForm() const = 0;
    // The comment of a new state, asked with the recent entries of the state;
    // none when the user cancels.
    virtual std::optional<QString> AskStateComment(int state, const QString &defaultComment) = 0;
    // The notice naming skipped tasks.
    virtual void ShowNotice(const TNotification &notice) = 0;
};

// The procedures a run calls; by default the model's.
struct TKLTaskBulkProcedures {
    std::function<bool(const QString &todo_nr, TKLTaskBulkField field, const TKLTaskBulkValue &value, bool broadcast)>
        setField;
    std::function<bool(const QString &todo_nr, int state, const QString &comment, bool broadcast)> setTaskstate;
    // The done procedure without its dialog: the task done at doneDate with the comment.
    std::function<bool(TKLForm *owner, const QString &todo_nr, TDateTime doneDate, const QString &comment,
                       bool nameSender)>
        setDone;
};
const TKLTaskBulkProcedures &KLTaskBulkModelProcedures();

// The states that ask for a comment first: 3 to 10 and 100 to 104.
bool KLTaskBulkStateAsksComment(int state);

// Sets the field of every selected task the user may change (in selection
// order); the result of the last procedure call, false when none ran.
bool KLTaskBulkSetField(TKLTaskBulkHost &host, TKLTaskBulkField field, const TKLTaskBulkValue &value,
                        const TKLTaskBulkRights &rights,
                        const TKLTaskBulkProcedures &procedures = KLTaskBulkModelProcedures());

// Sets the state of every selected task the user may change: for the states
// that ask, one comment first (prefilled with the focused task's comment;
// cancel: nothing changes, false); the done state records each task done
// now with that comment, without the done dialog.
bool KLTaskBulkSetTaskstate(TKLTaskBulkHost &host, int state, const TKLTaskBulkRights &rights,
                            const TKLTaskBulkProcedures &procedures = KLTaskBulkModelProcedures());

// ---- deleting the selected tasks

// The question before deleting: the subject (cut to 80 characters) of the one
// selected task, or the number of them.
QString KLTaskDeleteQuestion(int selectedTasks, const QString &subject);

// What a deletion run did.
struct TKLTaskDeleteRun {
    bool cancelled = false;          // the user said no
    bool result = false;             // the last deletion's result (false when none ran)
    QStringList keys;                // the tasks handed to the deletion, in selection order
};

// Deletes the selected tasks the user may delete (in selection order), after
// the question "Aufgabe löschen" with `ask`; each other task is skipped and
// named in one notice. Every key handed to `deleteOne` is announced
// afterwards (klitTodo, klicsDelete), so that every list drops its node.
TKLTaskDeleteRun KLTaskBulkDelete(void *owner, const std::vector<TKLTaskBulkTask> &selected, bool ask,
                                  bool templateList, const TKLTaskBulkRights &rights,
                                  const std::function<bool(const QString &todo_nr)> &deleteOne,
                                  const std::function<void(const TNotification &notice)> &showNotice);

} // namespace kl
