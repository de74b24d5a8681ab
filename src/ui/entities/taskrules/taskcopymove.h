#pragma once
// Copying and moving the selected tasks of the task list, without a tree
// control: into another project or into the templates, templates into a
// project, and moves to another project, worker, priority, state, state
// comment, task package, category or date. Each walks the selected tasks in
// the list's order and checks, task by task when it runs, that the user may
// do it (a refused task is skipped and named in one notice afterwards),
// shows its progress for more than ten tasks, and says what the list reads
// again (the whole list, or the changed tasks one by one). Also the drag and
// drop of tasks between task lists: the dragged data and which row takes a
// drop with which of these operations.

#include "projecttotals.h"
#include "tasktreetypes.h"
#include "treerecords_projects.h"

#include "kl_datetime.h"
#include "kl_notifier.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QMimeData;

namespace kl {

// From this many selected tasks on, a copy or move shows its progress window
// and the list reads everything again afterwards.
inline constexpr int KLTodoCopyMoveProgressFrom = 11;

// The two date columns a drop on a date group may set: the due date and the start date.
inline constexpr char16_t KLTodoDueDateColumn[] = u"ToBeDoneTill";
inline constexpr char16_t KLTodoStartDateColumn[] = u"tobedonefrom";

// The rights and user the walks check each task against.
struct TKLTodoCopyMoveRights {
    QString currentUser_nr;
    bool create = false;          // "Aufgaben anlegen"
    bool edit = false;            // "Aufgaben bearbeiten"
    bool editOthers = false;      // "Aufgaben anderer Mitarbeiter bearbeiten"
    bool templateCreate = false;  // "Aufgabenvorlage anlegen"
};
// The rights of the signed-in user.
TKLTodoCopyMoveRights KLCurrentTodoCopyMoveRights();

// What a copy or move did and what the list reads again.
struct TKLTodoCopyMoveResult {
    bool result = false;        // the operation's answer (see each)
    bool started = false;       // the walk ran (its preconditions held)
    QStringList changed;        // keys of the changed tasks, in walk order
    QStringList created;        // keys of new tasks or templates
    QStringList refused;        // subjects of the tasks the user may not change
    bool fullReread = false;    // read the whole list again
    QStringList rereads;        // otherwise: read these tasks again, one by one
    QString select_nr;          // the task to select afterwards (the last changed one)
    bool progressShown = false;
    bool canceled = false;      // the progress window was cancelled
};

// The notice naming the tasks a walk skipped for want of rights; none
// (empty caption) for an empty list.
TNotification KLTodoRefusedNotice(const QStringList &subjects);

class TKLTodoCopyMove {
public:
    // The selected task rows in the list's order (group rows are left out);
    // the walk keeps copies, so a list that reads again meanwhile frees
    // nothing it walks.
    TKLTodoCopyMove(std::vector<const TTodoRec *> selected, TKLTodoCopyMoveRights rights);
    virtual ~TKLTodoCopyMove();
    TKLTodoCopyMove(const TKLTodoCopyMove &) = delete;
    TKLTodoCopyMove &operator=(const TKLTodoCopyMove &) = delete;

    // The progress window of a walk of more than ten tasks (unset: none).
    std::function<std::unique_ptr<TKLProgressWindow>()> ProgressFactory;
    // The owner form of the questions and messages (none in headless code).
    void *Owner = nullptr;

    int SelectedTodosCount() const { return int(m_selected.size()); }

    // Copies templates into the project for the worker, without a progress
    // window and without a refresh; each copy is announced as new. From a
    // package (fromPackage: the rows are the package's visible tasks) the
    // user is asked first; no copies none. False for an empty project.
    TKLTodoCopyMoveResult CopySelectedTemplateNodesToProject(const QString &project_nr, const QString &user_nr,
                                                             bool fromPackage);
    // Copies the tasks into the templates of the package (empty: none).
    TKLTodoCopyMoveResult CopySelectedNodesToTemplates(const QString &todogroup_nr);
    // Copies the tasks into the project for the worker (empty: as CopyTask
    // decides). False for an empty project.
    TKLTodoCopyMoveResult CopySelectedNodesToAnotherProject(const QString &project_nr, const QString &user_nr);

    // The moves answer with the last task's result (false when none ran).
    // To the project (which must accept new tasks) and the worker (empty: the
    // task keeps its worker).
    TKLTodoCopyMoveResult MoveSelectedNodesToAnotherProject(const QString &project_nr, const QString &user_nr);
    // To the worker: only the tasks of another worker; he is told.
    TKLTodoCopyMoveResult MoveSelectedNodesToAnotherUser(const QString &user_nr);
    TKLTodoCopyMoveResult MoveSelectedNodesToAnotherPriority(TKLPriority priority);
    TKLTodoCopyMoveResult MoveSelectedNodesToAnotherTaskstate(int taskstate);
    TKLTodoCopyMoveResult MoveSelectedNodesToAnotherTaskstateComment(const QString &taskstatecomment);
    TKLTodoCopyMoveResult MoveSelectedNodesToAnotherTodogroup(const QString &todogroup_nr);
    // To the category (not empty) and, dropped on a category row inside a
    // group, also to that group's worker, project, priority, state or
    // comment (parent: the group's row, or none). True once started.
    TKLTodoCopyMoveResult MoveSelectedNodesToAnotherCategory(const QString &todocategory_nr,
                                                             const TTodoRec *parentnodedata);
    // Sets the date column (KLTodoDueDateColumn or KLTodoStartDateColumn,
    // any other name changes nothing) of the tasks to the date.
    TKLTodoCopyMoveResult MoveSelectedNodesToAnotherDate(TDateTime datum, const QString &feld);

protected:
    // The writes, one task each; a test may count or fail them.
    virtual QString CopyTaskTo(const QString &todo_nr, const QString &project_nr, const QString &user_nr);
    virtual QString CopyTaskToTemplate(const QString &todo_nr, const QString &todogroup_nr);
    virtual bool CanAddTaskTo(const QString &project_nr);
    virtual bool MoveTodoToProject(const QString &todo_nr, const QString &project_nr, const QString &user_nr,
                                   bool notify);
    virtual bool AssignTodoToUser(const QString &todo_nr, const QString &user_nr);

private:
    struct TWalk;
    TKLTodoCopyMoveResult walk(const TWalk &w);
    // A move of the task is the user's: "Aufgaben bearbeiten" and his own
    // task or the right for others' tasks.
    bool mayChange(const TTodoRec &rec) const;

    std::vector<TTodoRec> m_selected;
    TKLTodoCopyMoveRights m_rights;
};

// ---- drag and drop between task lists

// The MIME type of dragged tasks: the kind of the list they come from
// ("tasks" or "templates") on the first line, then their keys, one a line.
inline constexpr char KLTodosMimeType[] = "application/x-kl-todos";

struct TKLTodoDragData {
    bool templates = false;     // from a template list
    QStringList todo_nrs;
};
// The MIME data of the dragged tasks (keys that are not GUID text are left out).
std::unique_ptr<QMimeData> KLTodosMimeData(const TKLTodoDragData &drag);
// The dragged tasks; no keys for data of another type.
TKLTodoDragData KLTodosFromMimeData(const QMimeData *data);

// Only task rows are dragged.
bool KLTodoDragAllowed(const TTodoRec *rec);

// Where the dragged data comes from.
enum class TKLTodoDropSource : quint8 { None, TaskList, TimeEntryList };

// Whether a drop onto the row (none: empty space) is taken. From a task
// list: on user, project, priority, state, state-comment, category and
// package groups, on date groups while grouped by start or due date, on any
// row of a template list; on empty space of a template list with either
// template right. From the time-entry list: on a task row.
struct TKLTodoDropFacts {
    TqvKLTreeTodoGroupBy groupBy = klgbtdNone;
    bool templatesOnly = false;        // kloeShowTemplatesOnly
    bool rightTemplateCreate = false;  // "Aufgabenvorlage anlegen"
    bool rightTemplateEdit = false;    // "Aufgabenvorlage bearbeiten"
};
bool KLTodoDropAccepted(TKLTodoDropSource source, const TTodoRec *target, const TKLTodoDropFacts &facts);

// What a drop of tasks of this same list onto a row does.
struct TKLTodoDropAction {
    enum TKind : quint8 {
        None, ToUser, ToProject, ToDate, ToPriority, ToTaskstate, ToTaskstateComment, ToCategory, ToTodogroup
    } kind = None;
    QString key;                 // worker, project, category or package
    TKLPriority priority = klpriNormal;
    int taskstate = 0;
    QString taskstatecomment;
    TDateTime date = 0;
    QString column;              // the date column
};
// The row's group decides; a date group only while grouped by due date (the
// due date) or start date (the start date): any other grouping changes nothing.
TKLTodoDropAction KLTodoDropActionFor(const TTodoRec &target, TqvKLTreeTodoGroupBy groupBy);
// Runs the action on the selected tasks (parent: the row the category row sits in).
TKLTodoCopyMoveResult KLTodoRunDropAction(TKLTodoCopyMove &copyMove, const TKLTodoDropAction &action,
                                          const TTodoRec *parentnodedata);

// The package tasks dropped from another list go into when they become
// templates: the row's package when it is a package group, else none.
QString KLTodoTemplateDropTodogroup(const TTodoRec *target);

} // namespace kl
