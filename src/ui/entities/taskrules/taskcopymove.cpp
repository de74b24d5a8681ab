/*
 * Runs copies, moves and drops on the selected tasks through one shared loop. An operation first
 * checks its own preconditions, then fills a TWalk with callbacks and hands it to walk, which
 * filters, checks rights, writes task by task and collects the outcome. A result with started
 * false means the loop never ran. The loop works on row copies and rights captured at
 * construction, so both describe the moment the object was built. For a drop, the target row is
 * first turned into an action, and running that action calls the matching move.
 */
#include "taskcopymove.h"

#include "taskcells.h"

#include "guidkeys.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "modelsql.h"
#include "projectguards.h"
#include "projecttotals.h"
#include "rights.h"
#include "taskmove.h"
#include "taskops.h"
#include "taskstates.h"

#include <QMimeData>

namespace kl {

namespace {

const QString &copyMoveVerbMove()
{
    static const QString verb = QStringLiteral("Verschiebe Aufgabe");
    return verb;
}

// The canonical spelling of a date column a drop may set; empty for any other name.
QString copyMoveDateColumn(const QString &feld)
{
    // The match ignores case, but the constant's spelling is returned and never the caller's text:
    // "TOBEDONETILL" comes back as "ToBeDoneTill". MoveSelectedNodesToAnotherDate relies on this,
    // because it puts the returned name into its SQL text.
    for (const char16_t *column : {KLTodoDueDateColumn, KLTodoStartDateColumn}) {
        const QString name = QString::fromUtf16(column);
        if (feld.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

bool copyMoveIsGroupOf(const TTodoRec &rec, TKLTodoNodeType type) { return rec.Nodetype == type; }

} // namespace

// One walk over the selected tasks: what it checks, writes and refreshes.
struct TKLTodoCopyMove::TWalk {
    QString verb;                      // the progress line; empty: no progress window
    bool refresh = false;              // a move: the list reads again
    bool rereadFailed = true;          // a task whose write failed is read again as stored
    bool resultIsLast = true;          // the answer is the last write's (else: started)
    // walk asks wanted first, then allowed, then calls write. Either of the first two may stay
    // unset and then lets each task through; write is called without such a test and must be set.
    std::function<bool(const TTodoRec &)> allowed;   // the user may (else refused)
    std::function<bool(const TTodoRec &)> wanted;    // the task takes part at all
    // Returns whether the task was written. Only the copies fill created, with the key of the new
    // record; the moves leave it empty.
    std::function<bool(const TTodoRec &, QString &created)> write;
};

// Takes a snapshot. A TKLTodoCopyMove keeps the struct it was given, so rights that change later
// are not seen by an object that already exists.
TKLTodoCopyMoveRights KLCurrentTodoCopyMoveRights()
{
    TKLTodoCopyMoveRights r;
    r.currentUser_nr = KLCurrentUser().userNr;
    r.create = KLHasRight(QString::fromUtf16(KLRightTodoCreate));
    r.edit = KLHasRight(QString::fromUtf16(KLRightTodoEdit));
    r.editOthers = KLHasRight(QString::fromUtf16(KLRightTodoEditOthers));
    r.templateCreate = KLHasRight(QString::fromUtf16(KLRightTodoTemplateCreate));
    return r;
}

TNotification KLTodoRefusedNotice(const QStringList &subjects)
{
    TNotification n;
    // The default notification with its empty caption stands for "nothing to tell"; walk tests the
    // list itself before it notifies.
    if (subjects.isEmpty())
        return n;
    n.caption = QStringLiteral("Aufgaben nicht geändert");
    n.text = QStringLiteral("Diese Aufgaben wurden übersprungen, weil Ihnen das Recht dazu fehlt:\r\n\r\n")
             + subjects.join(QStringLiteral("\r\n"));
    n.type = TMsgDlgType::mtWarning;
    return n;
}

TKLTodoCopyMove::TKLTodoCopyMove(std::vector<const TTodoRec *> selected, TKLTodoCopyMoveRights rights)
    : m_rights(std::move(rights))
{
    // Null pointers, group rows and tasks whose key is not GUID text are dropped here, so
    // SelectedTodosCount, the progress maximum and the threshold of eleven all count only the
    // tasks kept.
    for (const TTodoRec *r : selected)
        if (r && r->Nodetype == nttdTodo && KLIsGuidKeyText(r->todo_nr))
            m_selected.push_back(*r);
}

TKLTodoCopyMove::~TKLTodoCopyMove() = default;

// The single loop behind all copies and moves. The flags in w decide what the collected outcome
// means, so a new operation should set them deliberately and not rely on the defaults, which suit
// a move that answers with its last write.
TKLTodoCopyMoveResult TKLTodoCopyMove::walk(const TWalk &w)
{
    TKLTodoCopyMoveResult result;
    result.started = true;
    // Counts the whole selection, including tasks that are skipped later: with 11 selected and 3
    // refused, the window and the full reread still apply.
    const int count = SelectedTodosCount();
    std::unique_ptr<TKLProgressWindow> progress;
    if (!w.verb.isEmpty() && count >= KLTodoCopyMoveProgressFrom && ProgressFactory) {
        progress = ProgressFactory();
        // A factory that returns null is accepted; the walk then runs without a window and
        // progressShown stays false.
        if (progress) {
            progress->SetCaption(QStringLiteral("Fortschritt"));
            progress->SetMax(count);
            result.progressShown = true;
        }
    }
    bool last = false;
    int position = 0;
    for (const TTodoRec &row : m_selected) {
        const TTodoRec *rec = &row;
        // Advances before the skip tests, so the display also moves on for tasks that are not
        // written, and the last task shows for example "12 / 12".
        ++position;
        if (progress) {
            progress->SetText(w.verb + QStringLiteral(" %1 / %2 ...").arg(std::min(position, count)).arg(count));
            progress->SetPosition(position);
            // Lets the window handle its pending events, so that a click on cancel is noticed by
            // the test that follows.
            progress->ProcessMessages();
            // Tested before the task is written: a cancel at position 5 leaves tasks 5 and later
            // untouched, while the writes already made to earlier ones stay and are still
            // reported.
            if (progress->Canceled()) {
                result.canceled = true;
                break;
            }
        }
        // Comes before the rights check so that a task which needs no change is not named as
        // refused.
        if (w.wanted && !w.wanted(*rec))
            continue;
        if (w.allowed && !w.allowed(*rec)) {
            result.refused << rec->subject;
            continue;
        }
        QString created;
        // Only a write sets last. A task skipped afterwards leaves it alone: if the first task
        // succeeds and the second is refused, last is still true.
        last = w.write(*rec, created);
        if (!created.isEmpty())
            result.created << created;
        // For a copy, changed holds the key of the source task and created that of the new one.
        // select_nr is overwritten on each success and so ends at the last task that was written.
        if (last) {
            result.changed << rec->todo_nr;
            result.select_nr = rec->todo_nr;
        }
        // Example with three tasks where the second write fails: with rereadFailed all three keys
        // are listed, without it only the first and third.
        if (w.refresh && (last || w.rereadFailed))
            result.rereads << rec->todo_nr;
    }
    // Copies answer true once the walk has run, even if each task was refused or the user
    // canceled. Otherwise the answer is that of the last write, and false when no write took
    // place.
    result.result = w.resultIsLast ? last : true;
    // From eleven selected tasks on, one full read replaces the single ones, so the keys collected
    // in the loop are dropped. This depends on the selection's size alone, not on how many writes
    // succeeded.
    if (w.refresh && count >= KLTodoCopyMoveProgressFrom) {
        result.fullReread = true;
        result.rereads.clear();
    }
    if (!w.refresh)
        result.rereads.clear();
    // Told once after the loop, so a selection with many refused tasks raises a single message.
    if (!result.refused.isEmpty())
        Notify([&] {
            TNotification n = KLTodoRefusedNotice(result.refused);
            n.owner = Owner;
            return n;
        }());
    return result;
}

// ---- the writes

QString TKLTodoCopyMove::CopyTaskTo(const QString &todo_nr, const QString &project_nr, const QString &user_nr)
{
    // An empty key from here means that no copy was made; the callers report such a task as not
    // written.
    return CopyTask(todo_nr, project_nr, user_nr);
}

QString TKLTodoCopyMove::CopyTaskToTemplate(const QString &todo_nr, const QString &todogroup_nr)
{
    return SaveTaskAsTemplate(todo_nr, todogroup_nr);
}

bool TKLTodoCopyMove::CanAddTaskTo(const QString &project_nr) { return CanAddTaskToProject(Owner, project_nr, true); }

bool TKLTodoCopyMove::MoveTodoToProject(const QString &todo_nr, const QString &project_nr, const QString &user_nr,
                                        bool notify)
{
    return MoveTaskToProject(todo_nr, project_nr, user_nr, notify);
}

bool TKLTodoCopyMove::AssignTodoToUser(const QString &todo_nr, const QString &user_nr)
{
    return ReassignTask(todo_nr, user_nr, true);
}

// ---- the operations

TKLTodoCopyMoveResult TKLTodoCopyMove::CopySelectedTemplateNodesToProject(const QString &project_nr,
                                                                          const QString &user_nr, bool fromPackage)
{
    // Serves two outcomes: returned untouched for an empty project it has started false, while a
    // declined question sets both flags to true and leaves the key lists empty.
    TKLTodoCopyMoveResult none;
    if (project_nr.isEmpty())
        return none;
    if (fromPackage) {
        TNotification ask;
        ask.caption = QStringLiteral("Aufgabenpaket zuweisen");
        ask.text = QStringLiteral("Wollen Sie wirklich die %1 Aufgaben in das Projekt kopieren?").arg(SelectedTodosCount());
        ask.type = TMsgDlgType::mtConfirmation;
        ask.buttons = {mrYes, mrNo};
        ask.defaultResult = mrYes;
        ask.dontAskAgainKey = QStringLiteral("{C43D11CD-B25E-45BD-8078-01754B47C6B4}");
        ask.owner = Owner;
        // Any answer other than yes ends the operation before the first copy.
        if (Notify(ask) != mrYes) {
            none.result = true;
            none.started = true;
            return none;
        }
    }
    // Neither verb nor refresh is set, so even twenty templates show no progress window and
    // request no reread from the list.
    TWalk w;
    w.resultIsLast = false;
    w.allowed = [this](const TTodoRec &) { return m_rights.create; };
    // The callbacks hold the parameters by reference. That works because walk calls them before
    // this method returns; a walk kept for later would need copies.
    w.write = [&](const TTodoRec &rec, QString &created) {
        created = CopyTaskTo(rec.todo_nr, project_nr, user_nr);
        if (created.isEmpty())
            return false;
        // Announced per copy inside the loop, so copies made before a later one fails are already
        // known elsewhere. The other two copy operations only return the new keys in created.
        KLItemChanged(klitTodo, klicsNew, created);
        return true;
    };
    return walk(w);
}

TKLTodoCopyMoveResult TKLTodoCopyMove::CopySelectedNodesToTemplates(const QString &todogroup_nr)
{
    TWalk w;
    w.verb = QStringLiteral("Kopiere Aufgabe zu den Vorlagen");
    w.resultIsLast = false;
    w.allowed = [this](const TTodoRec &) { return m_rights.templateCreate; };
    w.write = [&](const TTodoRec &rec, QString &created) {
        created = CopyTaskToTemplate(rec.todo_nr, todogroup_nr);
        return !created.isEmpty();
    };
    return walk(w);
}

TKLTodoCopyMoveResult TKLTodoCopyMove::CopySelectedNodesToAnotherProject(const QString &project_nr,
                                                                         const QString &user_nr)
{
    // The empty result has started false, which tells the caller that nothing was attempted,
    // unlike a walk in which no task could be copied.
    if (project_nr.isEmpty())
        return {};
    TWalk w;
    w.verb = QStringLiteral("Kopiere Aufgabe");
    w.resultIsLast = false;
    w.allowed = [this](const TTodoRec &) { return m_rights.create; };
    w.write = [&](const TTodoRec &rec, QString &created) {
        created = CopyTaskTo(rec.todo_nr, project_nr, user_nr);
        return !created.isEmpty();
    };
    return walk(w);
}

bool TKLTodoCopyMove::mayChange(const TTodoRec &rec) const
{
    // Only the user and the two edit rights are filled in; the other facts keep their defaults.
    // The decision itself lies in KLTodoChangesAllowed, so the moves follow whatever rule is kept
    // there.
    TKLTodoRowFacts facts;
    facts.currentUser_nr = m_rights.currentUser_nr;
    facts.rightEdit = m_rights.edit;
    facts.rightEditOthers = m_rights.editOthers;
    return KLTodoChangesAllowed(rec, facts);
}

TKLTodoCopyMoveResult TKLTodoCopyMove::MoveSelectedNodesToAnotherProject(const QString &project_nr,
                                                                         const QString &user_nr)
{
    // The target project is asked once for the whole selection, not per task. The empty key is
    // tested first, so CanAddTaskTo never receives one from here.
    if (project_nr.isEmpty() || !CanAddTaskTo(project_nr))
        return {};
    TWalk w;
    w.verb = copyMoveVerbMove();
    w.refresh = true;
    w.allowed = [this](const TTodoRec &rec) { return mayChange(rec); };
    w.write = [&](const TTodoRec &rec, QString &) {
        // Notification is requested only if the move really changes the worker. An empty user_nr
        // gives false, as does the worker the task already has; a drop on a project row passes an
        // empty one and therefore never requests it.
        const bool otherWorker = !user_nr.isEmpty() && !KLSameKey(user_nr, rec.user_nr);
        return MoveTodoToProject(rec.todo_nr, project_nr, user_nr, otherWorker);
    };
    return walk(w);
}

TKLTodoCopyMoveResult TKLTodoCopyMove::MoveSelectedNodesToAnotherUser(const QString &user_nr)
{
    if (user_nr.isEmpty())
        return {};
    TWalk w;
    w.verb = copyMoveVerbMove();
    w.refresh = true;
    // Tasks that already belong to this worker appear neither as changed nor as refused. If that
    // holds for the whole selection, no write runs and the result is false although started is
    // true.
    w.wanted = [&](const TTodoRec &rec) { return !KLSameKey(rec.user_nr, user_nr); };
    w.allowed = [this](const TTodoRec &rec) { return mayChange(rec); };
    w.write = [&](const TTodoRec &rec, QString &) { return AssignTodoToUser(rec.todo_nr, user_nr); };
    return walk(w);
}

TKLTodoCopyMoveResult TKLTodoCopyMove::MoveSelectedNodesToAnotherPriority(TKLPriority priority)
{
    TWalk w;
    w.verb = copyMoveVerbMove();
    w.refresh = true;
    // A task whose priority could not be written is not read again singly; from eleven tasks on
    // the full reread covers it anyway.
    w.rereadFailed = false;
    w.allowed = [this](const TTodoRec &rec) { return mayChange(rec); };
    w.write = [&](const TTodoRec &rec, QString &) { return SetTodoPriority(rec.todo_nr, int(priority), false); };
    return walk(w);
}

TKLTodoCopyMoveResult TKLTodoCopyMove::MoveSelectedNodesToAnotherTaskstate(int taskstate)
{
    TWalk w;
    w.verb = copyMoveVerbMove();
    w.refresh = true;
    w.allowed = [this](const TTodoRec &rec) { return mayChange(rec); };
    w.write = [&](const TTodoRec &rec, QString &) { return SetTodoTaskstate(rec.todo_nr, taskstate, QString(), true); };
    return walk(w);
}

TKLTodoCopyMoveResult TKLTodoCopyMove::MoveSelectedNodesToAnotherTaskstateComment(const QString &taskstatecomment)
{
    TWalk w;
    w.verb = copyMoveVerbMove();
    w.refresh = true;
    w.allowed = [this](const TTodoRec &rec) { return mayChange(rec); };
    // There is no test for an empty comment; it is passed on like any other text.
    w.write = [&](const TTodoRec &rec, QString &) { return SetTodoStateComment(rec.todo_nr, taskstatecomment, false); };
    return walk(w);
}

TKLTodoCopyMoveResult TKLTodoCopyMove::MoveSelectedNodesToAnotherTodogroup(const QString &todogroup_nr)
{
    TWalk w;
    w.verb = copyMoveVerbMove();
    w.refresh = true;
    w.allowed = [this](const TTodoRec &rec) { return mayChange(rec); };
    // An empty package key is passed on as well, unlike the category move, which refuses an empty
    // key before the walk.
    w.write = [&](const TTodoRec &rec, QString &) { return SetTodoGroup(rec.todo_nr, todogroup_nr, false); };
    return walk(w);
}

TKLTodoCopyMoveResult TKLTodoCopyMove::MoveSelectedNodesToAnotherCategory(const QString &todocategory_nr,
                                                                          const TTodoRec *parent)
{
    if (todocategory_nr.isEmpty())
        return {};
    TWalk w;
    w.verb = copyMoveVerbMove();
    w.refresh = true;
    w.rereadFailed = false;
    w.resultIsLast = false;
    w.allowed = [this](const TTodoRec &rec) { return mayChange(rec); };
    w.write = [&](const TTodoRec &rec, QString &) {
        // The category goes first, and the parent's value is written only after that succeeded.
        if (!SetTodoCategory(rec.todo_nr, todocategory_nr, false))
            return false;
        if (!parent)
            return true;
        // Example: dropped on a category row below a priority group, the task gets the category
        // and then that group's priority. Date and package groups have no case here, so below them
        // only the category is set.
        switch (parent->Nodetype) {
        case nttdUser: return SetTodoUser(rec.todo_nr, parent->user_nr, false);
        case nttdProject: return SetTodoProject(rec.todo_nr, parent->project_nr, false);
        case nttdPriority: return SetTodoPriority(rec.todo_nr, int(parent->priority), false);
        case nttdTaskstate: return SetTodoTaskstate(rec.todo_nr, parent->TaskState, QString(), false);
        case nttdTaskstateComment: return SetTodoStateComment(rec.todo_nr, parent->TaskStateComment, false);
        default: return true;
        }
    };
    return walk(w);
}

TKLTodoCopyMoveResult TKLTodoCopyMove::MoveSelectedNodesToAnotherDate(TDateTime datum, const QString &feld)
{
    // Only the two date columns a drop passes reach the statement: the name
    // is part of its text, the date is bound.
    const QString column = copyMoveDateColumn(feld);
    if (column.isEmpty())
        return {};
    const QString sql = QStringLiteral("update todo set %1 = ?, LastChange = :utcnow where todo_nr = ?").arg(column);
    TWalk w;
    w.verb = copyMoveVerbMove();
    w.refresh = true;
    w.allowed = [this](const TTodoRec &rec) { return mayChange(rec); };
    w.write = [&](const TTodoRec &rec, QString &) {
        // A date of 0, which is also the default in TKLTodoDropAction, is bound as a null
        // date-time, so the column is emptied and no base date is stored.
        const QVariant date = datum.days() == 0 ? QVariant(QMetaType::fromType<QDateTime>())
                                                : QVariant(datum.toQDateTime());
        // The values must stay in the order of the two question marks: date first, then key. If no
        // row was updated, for instance because the task no longer exists, the write counts as
        // failed and the task is listed for a reread.
        return KLModelExecRows(nullptr, sql, {date, rec.todo_nr}) > 0;
    };
    return walk(w);
}

// ---- drag and drop

std::unique_ptr<QMimeData> KLTodosMimeData(const TKLTodoDragData &drag)
{
    // The kind is written even without keys, because the reader always takes the first line as the
    // kind. Two tasks give three lines: "tasks", then one key each.
    QStringList lines{drag.templates ? QStringLiteral("templates") : QStringLiteral("tasks")};
    for (const QString &k : drag.todo_nrs)
        if (KLIsGuidKeyText(k))
            lines << k;
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(KLTodosMimeType), lines.join(u'\n').toUtf8());
    return data;
}

TKLTodoDragData KLTodosFromMimeData(const QMimeData *data)
{
    TKLTodoDragData drag;
    const QString type = QString::fromLatin1(KLTodosMimeType);
    if (!data || !data->hasFormat(type))
        return drag;
    const QStringList lines = QString::fromUtf8(data->data(type)).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return drag;
    // Anything other than the exact word "templates" counts as a task list. Reading of keys starts
    // at the second line, so the first is never taken for a key.
    drag.templates = lines.first() == QStringLiteral("templates");
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (KLIsGuidKeyText(lines.at(i)))
            drag.todo_nrs << lines.at(i);
    return drag;
}

// A non-empty key is enough to start a drag; its GUID form is tested later, when KLTodosMimeData
// writes the keys.
bool KLTodoDragAllowed(const TTodoRec *rec) { return rec && rec->Nodetype == nttdTodo && !rec->todo_nr.isEmpty(); }

bool KLTodoDropAccepted(TKLTodoDropSource source, const TTodoRec *target, const TKLTodoDropFacts &facts)
{
    // Time entries are settled here on their own: neither the grouping nor the template facts
    // matter to them.
    if (source == TKLTodoDropSource::TimeEntryList)
        return target && target->Nodetype == nttdTodo;
    if (source != TKLTodoDropSource::TaskList)
        return false;
    // Must come before the row tests, since everything below reads the target.
    if (!target)
        return facts.templatesOnly && (facts.rightTemplateCreate || facts.rightTemplateEdit);
    // In a template list the kind of row makes no difference, so this comes ahead of the switch,
    // which would turn down task rows.
    if (facts.templatesOnly)
        return true;
    switch (target->Nodetype) {
    case nttdUser:
    case nttdProject:
    case nttdPriority:
    case nttdTaskstate:
    case nttdTaskstateComment:
    case nttdCategory:
    case nttdTodogroup: return true;
    // These row kinds and the two date groupings match those handled in KLTodoDropActionFor. Keep
    // both in step: a drop accepted only here would end as action None and change nothing.
    case nttdDate: return facts.groupBy == klgbtdDateStart || facts.groupBy == klgbtdDateDue;
    default: return false;
    }
}

TKLTodoDropAction KLTodoDropActionFor(const TTodoRec &target, TqvKLTreeTodoGroupBy groupBy)
{
    TKLTodoDropAction a;
    switch (target.Nodetype) {
    case nttdUser:
        a.kind = TKLTodoDropAction::ToUser;
        a.key = target.user_nr;
        break;
    case nttdProject:
        a.kind = TKLTodoDropAction::ToProject;
        a.key = target.project_nr;
        break;
    case nttdDate:
        // The same date row can stand for either column, so the grouping picks both the date taken
        // from the row and the column to write.
        if (groupBy == klgbtdDateDue) {
            a.kind = TKLTodoDropAction::ToDate;
            a.date = target.duedate;
            a.column = QString::fromUtf16(KLTodoDueDateColumn);
        } else if (groupBy == klgbtdDateStart) {
            a.kind = TKLTodoDropAction::ToDate;
            a.date = target.startdate;
            a.column = QString::fromUtf16(KLTodoStartDateColumn);
        }
        break;
    case nttdPriority:
        a.kind = TKLTodoDropAction::ToPriority;
        a.priority = target.priority;
        break;
    case nttdTaskstate:
        a.kind = TKLTodoDropAction::ToTaskstate;
        a.taskstate = target.TaskState;
        break;
    case nttdTaskstateComment:
        a.kind = TKLTodoDropAction::ToTaskstateComment;
        a.taskstatecomment = target.TaskStateComment;
        break;
    case nttdCategory:
        a.kind = TKLTodoDropAction::ToCategory;
        a.key = target.todocategory_nr;
        break;
    case nttdTodogroup:
        a.kind = TKLTodoDropAction::ToTodogroup;
        a.key = target.todogroup_nr;
        break;
    // Other rows, a task row among them, leave kind at None, which KLTodoRunDropAction answers
    // with a result that never started.
    default: break;
    }
    return a;
}

TKLTodoCopyMoveResult KLTodoRunDropAction(TKLTodoCopyMove &copyMove, const TKLTodoDropAction &a,
                                          const TTodoRec *parentnodedata)
{
    switch (a.kind) {
    case TKLTodoDropAction::ToUser: return copyMove.MoveSelectedNodesToAnotherUser(a.key);
    // The empty worker means that a drop on a project leaves each task with its present worker.
    case TKLTodoDropAction::ToProject: return copyMove.MoveSelectedNodesToAnotherProject(a.key, QString());
    case TKLTodoDropAction::ToDate: return copyMove.MoveSelectedNodesToAnotherDate(a.date, a.column);
    case TKLTodoDropAction::ToPriority: return copyMove.MoveSelectedNodesToAnotherPriority(a.priority);
    case TKLTodoDropAction::ToTaskstate: return copyMove.MoveSelectedNodesToAnotherTaskstate(a.taskstate);
    case TKLTodoDropAction::ToTaskstateComment:
        return copyMove.MoveSelectedNodesToAnotherTaskstateComment(a.taskstatecomment);
    case TKLTodoDropAction::ToCategory: return copyMove.MoveSelectedNodesToAnotherCategory(a.key, parentnodedata);
    case TKLTodoDropAction::ToTodogroup: return copyMove.MoveSelectedNodesToAnotherTodogroup(a.key);
    case TKLTodoDropAction::None: break;
    }
    return {};
}

QString KLTodoTemplateDropTodogroup(const TTodoRec *target)
{
    return target && copyMoveIsGroupOf(*target, nttdTodogroup) ? target->todogroup_nr : QString();
}

} // namespace kl
