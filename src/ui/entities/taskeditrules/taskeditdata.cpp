/*
 * Fills one task object from the database or from presets, hands its fields to the controls as
 * plain values and takes edited values back. TKLTaskEditSession keeps that object, the state of
 * the task's project and the opener's client side by side, so they must be renewed together:
 * loading and starting a new task both end by reading the project state. Change detection rests on
 * a JSON snapshot, taken after a load and left empty for a new task. Database errors are logged
 * and turned into a fallback value or false, so they do not reach the dialog as exceptions.
 */
#include "taskeditdata.h"

#include "configuration.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentity.h"
#include "kluserparams.h"
#include "lookups.h"
#include "sysconfiguration.h"

#include <QLoggingCategory>

#include <exception>

namespace kl {

namespace {

Q_LOGGING_CATEGORY(lcTaskEditData, "kl.taskedit.data")

// The none key for an empty picker.
QString taskEditKeyOrNone(const QString &key) { return key.isEmpty() ? KLNoneKeyText() : key; }

// A "Bearbeiter" or "Verantwortlicher" as the task stores it, for comparing.
bool taskEditSameUser(const QString &a, const QString &b)
{
    // Both sides pass through the none key first, so an empty picker and a stored none key count
    // as the same user. Without that, saving an unassigned task would look like a change of user
    // and clear dateread in ValuesToTask.
    return KLSameKey(taskEditKeyOrNone(a), taskEditKeyOrNone(b));
}

} // namespace

int KLTodoEditNextTaskNumber(TKLADConnection *adc)
{
    try {
        // With 41 as the highest number the query gives 42. Rows with istemplate 1 are left out,
        // matching InitNewTask, which gives templates the number 0.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select (max(todonumber)+1) as todonumber from todo where istemplate <> 1 "), {}, true, adc);
        if (!q || !q->Active() || q->IsEmpty())
            return 1;
        q->First();
        // max() over no rows still returns one row, holding NULL, so the IsEmpty test above does
        // not catch an empty table; this one does.
        if (q->Fields(0).IsNull())
            return 1;
        const int number = q->Fields(0).AsInteger();
        return number > 0 ? number : 1;
    } catch (const std::exception &e) {
        qCWarning(lcTaskEditData) << "Aufgabennummer:" << e.what();
        return 1;
    }
}

QString KLTodoEditLiveCategory(const QString &todocategory_nr, TKLADConnection *adc)
{
    // An unusable key ends here without a query. A cancelled or absent category and a failed query
    // reach the same none key further down, so callers need only one fallback.
    if (!KLKeyUsable(todocategory_nr, u"Neue Aufgabe: Kategorie", TKLKeyUse::MustBeSet))
        return KLNoneKeyText();
    try {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) as anzahl from todocategory where storniert is "
                                                        "null and todocategory_nr = :p_category "),
                                         {{QStringLiteral("p_category"), todocategory_nr}}, true, adc);
        if (q && q->Active() && !q->IsEmpty()) {
            q->First();
            if (q->Fields(0).AsInteger() > 0)
                return todocategory_nr;
        }
    } catch (const std::exception &e) {
        qCWarning(lcTaskEditData) << "Kategorie:" << e.what();
    }
    return KLNoneKeyText();
}

// The task object is created once on the session's connection. Loading and InitNewTask refill it
// instead of replacing it, so a reference obtained from task() stays valid for the session's
// lifetime.
TKLTaskEditSession::TKLTaskEditSession(TKLADConnection *adc)
    : m_adc(adc), m_task(std::make_unique<TKLObjectTaskDB>(adc))
{
}

TKLTaskEditSession::~TKLTaskEditSession() = default;

bool TKLTaskEditSession::Open(QString &key, const TKLTodoEditPresets &presets)
{
    m_presetClient = presets.client_nr;
    if (!key.isEmpty()) {
        m_newTask = false;
        if (!LoadTask(key))
            return false;
        // This has to follow LoadTask, which would overwrite lastchange with the stored value.
        // Afterwards IsUnsaved() is true although the row exists.
        if (presets.treatAsUnsaved)
            m_task->fields.lastchange = 0;
        return true;
    }
    key = NewGuidString();
    m_newTask = true;
    InitNewTask(presets, key);
    return true;
}

void TKLTaskEditSession::TakeSnapshot()
{
    m_task->UnmodifiedData = m_task->ToJSONString();
}

void TKLTaskEditSession::ReadProjectState()
{
    // The value is reset before anything can fail, so a missing key, a missing row or a read error
    // leaves "no project" and not the state of the project held before.
    m_projectState = KLTodoEditNoProjectState;
    const QString project_nr = m_task->fields.project_nr;
    if (!KLKeyUsable(project_nr, u"Aufgabe: Projekt", TKLKeyUse::MustBeSet))
        return;
    TKLObjectProjectDB project(m_adc);
    try {
        if (project.ReadFromDB(project_nr) == KLObjResultOk)
            m_projectState = project.fields.state;
    } catch (const std::exception &e) {
        qCWarning(lcTaskEditData) << "Projekt der Aufgabe:" << e.what();
    }
}

bool TKLTaskEditSession::LoadTask(const QString &key)
{
    // The key is copied before the read because ReadFromDB refills the very object the fallback
    // key comes from.
    const QString todo_nr = key.isEmpty() ? m_task->fields.todo_nr : key;
    if (!KLKeyUsable(todo_nr, u"Aufgabe laden", TKLKeyUse::MustBeSet))
        return false;
    try {
        if (m_task->ReadFromDB(todo_nr) != KLObjResultOk)
            return false;
    } catch (const std::exception &e) {
        qCWarning(lcTaskEditData) << "Aufgabe laden:" << e.what();
        return false;
    }
    // The snapshot is taken before dateread is touched below, so it describes the task as it was
    // read from the database.
    TakeSnapshot();
    ReadProjectState();
    // The task counts as read from now on; the value goes in with the next save.
    TKLTaskData &r = m_task->fields;
    if (r.dateread == 0 && KLSameSetKey(r.user_nr, KLCurrentUserNr()))
        r.dateread = Now();
    return true;
}

void TKLTaskEditSession::InitNewTask(const TKLTodoEditPresets &presets, const QString &newKey)
{
    // Everything left from an earlier task goes first; PrepareNextNewTask runs this on an object
    // that still holds the task just saved. Whatever the caller needs from the old task must be
    // copied out before this call.
    m_task->Clear();
    m_presetClient = presets.client_nr;
    TKLTaskData &r = m_task->fields;
    const QString me = KLCurrentUserNr();
    r.todo_nr = newKey;
    r.datecreated = Now();
    r.priority = presets.priority;
    r.user_nr = presets.user_nr.isEmpty() ? me : presets.user_nr;
    r.creator_nr = me;
    r.project_nr = presets.project_nr;
    r.istemplate = presets.istemplate;
    r.todonumber = presets.istemplate ? 0 : KLTodoEditNextTaskNumber(m_adc);
    if (presets.istemplate && IsGUIDSet(presets.todogroup_nr))
        r.todogroup_nr = presets.todogroup_nr;
    QString category = presets.todocategory_nr;
    // Only an empty preset falls back to the user's default category. A preset that names a
    // cancelled category is not replaced by the default: it becomes the none key in the check
    // below.
    if (category.isEmpty()) {
        const TConfiguration *config = KLConfiguration();
        if (config)
            category = config->TodoDefaultCategory_Nr;
    }
    r.todocategory_nr = KLTodoEditLiveCategory(category, m_adc);
    r.datedue = presets.datedue;
    r.textformat = KLReadUserParam(QLatin1String(KLTodoEditSection), QLatin1String(KLTodoEditTextformatKey),
                                   TVariant(0))
                       .toInt();
    // No snapshot: a new task counts as changed until it is saved.
    m_task->UnmodifiedData.clear();
    // This must come after project_nr has been filled, since the project is looked up through the
    // task's own field.
    ReadProjectState();
}

TKLTodoEditValues TKLTaskEditSession::TaskToValues() const
{
    const TKLTaskData &r = m_task->fields;
    TKLTodoEditValues v;
    v.subject = r.subject;
    v.datecreated = r.datecreated;
    v.datestart = r.datestart;
    v.datedue = r.datedue;
    v.datedone = r.datedone;
    v.progress = r.progress;
    v.todonumber = r.todonumber;
    v.MinutesEstimated = r.MinutesEstimated;
    v.MinutesNeeded = r.MinutesNeeded;
    v.project_nr = r.project_nr;
    // The client is not a field of the task, so it is derived on each call. A set project decides
    // alone; the opener's client is used only while no project is set.
    v.client_nr = IsGUIDSet(r.project_nr) ? KLGetClientNrFromProject(r.project_nr, m_adc)
                                          : (IsGUIDSet(m_presetClient) ? m_presetClient : QString());
    v.creator_nr = r.creator_nr;
    v.user_nr = r.user_nr;
    v.incharge_nr = r.incharge_nr;
    v.priorityIndex = r.priority;
    v.todocategory_nr = r.todocategory_nr;
    v.todogroup_nr = r.todogroup_nr;
    v.taskstate = r.taskstate;
    v.taskstatecomment = r.taskstatecomment;
    v.textformatIndex = r.textformat;
    v.text = r.text;
    v.userdefined1 = r.userdefined1;
    v.userdefined2 = r.userdefined2;
    v.userdefined3 = r.userdefined3;
    v.userdefined4 = r.userdefined4;
    v.userdefined5 = r.userdefined5;
    v.istemplate = r.istemplate;
    // minutesNeededEnabled and the two check boxes keep their defaults, as the task knows nothing
    // of them. The dialog has to fill them before handing the values to ValuesToTask; with the
    // flag false the task's needed minutes stay as they are.
    return v;
}

bool TKLTaskEditSession::ValuesToTask(const TKLTodoEditValues &v)
{
    // Fields the dialog only shows, such as number, creator, creation date and template flag, are
    // not taken back. The cached project state is not renewed here either; after a change of
    // project that is done by ReadProjectState.
    TKLTaskData &r = m_task->fields;
    r.subject = v.subject;
    r.datestart = v.datestart;
    r.datedue = v.datedue;
    r.progress = v.progress;
    r.MinutesEstimated = v.MinutesEstimated;
    if (v.minutesNeededEnabled)
        r.MinutesNeeded = v.MinutesNeeded;
    // The new "Bearbeiter" has not read the task yet.
    if (!taskEditSameUser(v.user_nr, r.user_nr))
        r.dateread = 0;
    r.project_nr = taskEditKeyOrNone(v.project_nr);
    r.user_nr = taskEditKeyOrNone(v.user_nr);
    r.incharge_nr = taskEditKeyOrNone(v.incharge_nr);
    r.priority = v.priorityIndex < 0 ? KLTodoEditDefaultPriority : v.priorityIndex;
    r.todocategory_nr = taskEditKeyOrNone(v.todocategory_nr);
    r.todogroup_nr = taskEditKeyOrNone(v.todogroup_nr);
    r.taskstate = v.taskstate;
    r.taskstatecomment = v.taskstatecomment;
    // Uses the state assigned two lines above, so the order matters. Going from state 6 to 2 drops
    // the done date even if the control still holds one.
    r.datedone = r.taskstate == KLTodoEditStateDone ? v.datedone : TDateTime(0);
    r.textformat = v.textformatIndex < 0 ? 0 : v.textformatIndex;
    r.text = v.text;
    r.userdefined1 = v.userdefined1;
    r.userdefined2 = v.userdefined2;
    r.userdefined3 = v.userdefined3;
    r.userdefined4 = v.userdefined4;
    r.userdefined5 = v.userdefined5;
    return m_task->HasChanged();
}

void TKLTaskEditSession::Reopen()
{
    m_newTask = true;
    m_task->fields.datedone = 0;
    m_task->fields.taskstate = KLTodoEditStateInProgress;
}

QString TKLTaskEditSession::PrepareNextNewTask(const TKLTodoEditValues &values)
{
    m_newTask = true;
    TKLTodoEditPresets next;
    next.project_nr = values.project_nr;
    next.client_nr = values.client_nr;
    next.user_nr = values.user_nr;
    next.todocategory_nr = values.todocategory_nr;
    next.todogroup_nr = values.todogroup_nr;
    // Read from the old task now, because InitNewTask clears it. A saved template is thus followed
    // by another template.
    next.istemplate = m_task->fields.istemplate;
    next.priority = KLTodoEditDefaultPriority;
    next.datedue = 0;
    const QString key = NewGuidString();
    InitNewTask(next, key);
    return key;
}

TKLTodoEditReminderBinding TKLTaskEditSession::ReminderBinding() const
{
    TKLTodoEditReminderBinding binding;
    const TSysConfiguration *config = KLSysConfiguration();
    // Without the module both flags stay false and the object key stays empty, so the result names
    // nothing to bind.
    if (!config || !config->ModuleActiveReminders)
        return binding;
    binding.object_nr = m_task->fields.todo_nr;
    binding.start = m_task->fields.datestart != 0;
    binding.due = m_task->fields.datedue != 0;
    return binding;
}

} // namespace kl
