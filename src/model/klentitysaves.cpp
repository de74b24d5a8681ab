// The saves of projects, tasks and time entries: what they keep in step
// beyond their own row (assignments, the team flag across the project tree,
// the progress log, minute totals, internal messages, notes).
//
// A save runs on the object's connection, or on the main connection when the
// object has none, and its statements stand or fall together: the row and
// everything written with it run in one transaction on that connection (a
// failed statement shows the "Datenbankfehler" box and raises, and nothing of
// the save stays). What runs on a connection of its own (the time-entry and
// project cancels, the note of a reassigned task) runs in autocommit, after
// the transaction or outside any.

#include "klentities.h"

#include "dateranges.h"
#include "dbexec.h"
#include "dbfactory.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "internalmessages.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "minutesneeded.h"
#include "modelsql.h"
#include "sysconfiguration.h"
#include "taskmove.h"
#include "taskops.h"
#include "userprojects.h"
#include "workgroupprojects.h"

#include <QVariant>

namespace kl {

namespace {

// The project type that older installations set for "no type".
constexpr QStringView kLegacyNoProjecttype = u"{2326E200-89A4-4046-BDBB-B2043CA04E45}";

// Internal-message commands of the saves.
enum : int {
    kMsgTaskAssigned = 7,
    kMsgTaskStateChanged = 10,
    kMsgTaskDone = 11,
    kMsgTaskRejected = 12,
    kMsgTaskCreatorInformed = 13,
    kMsgProjectInCharge = 16,
    kMsgProjectStateChanged = 17,
};
constexpr int kTaskStateRejected = 5;
constexpr int kTaskStateDone = 6;

// Gives an object without connection the main connection for the duration of
// a save, so that the row and what is written with it share one transaction.
class SaveConnection {
public:
    explicit SaveConnection(TKLObject &object) : m_object(object), m_borrowed(object.adc == nullptr)
    {
        if (m_borrowed)
            m_object.adc = KLDBMainConnection();
        if (!m_object.adc)
            throw Exception(QStringLiteral("Keine Datenbankverbindung"));
    }
    ~SaveConnection()
    {
        if (m_borrowed)
            m_object.adc = nullptr;
    }
    SaveConnection(const SaveConnection &) = delete;
    SaveConnection &operator=(const SaveConnection &) = delete;
    TKLADConnection &connection() const { return *m_object.adc; }

private:
    TKLObject &m_object;
    bool m_borrowed;
};

// A statement of a save with its values bound in order; a failure shows the
// "Datenbankfehler" box and raises (the save's transaction rolls back).
void saveExec(TKLADConnection *adc, const QString &sql, const QVariantList &values)
{
    try {
        KLDBExecSQLParams(sql, values, adc);
    } catch (const EDBEngineError &e) {
        KLDBShowDatabaseError(e);
        throw;
    }
}

// Books minutes as part of a save; a statement that failed raises.
void bookMinutes(TKLADConnection *adc, const QString &projectNr, const QString &todoNr, int minutes,
                 const QString &userNr)
{
    if (!AddMinutesNeeded(adc, projectNr, todoNr, minutes, userNr))
        throw Exception(QStringLiteral("Die Minuten des Zeiteintrags konnten nicht gebucht werden."));
}

// A message of a save to the user, about the object.
void sendSaveMessage(TKLADConnection *adc, int command, const QString &userNr, const QString &objectNr)
{
    SendInternalMessage(adc, command, userNr, nullptr, 0, QString(), objectNr);
}

bool isPerson(const QString &userNr) { return IsGUIDSet(userNr) && KLIsGuidKeyText(userNr); }

// The next task number: the highest of the tasks (templates do not count) + 1, 1 without any.
int nextTaskNumber(TKLADConnection *adc)
{
    auto q = KLDBOpenSQLParams(QStringLiteral("select (max(todonumber)+1) from todo where istemplate <> 1"), {}, true,
                               adc);
    return q->IsEmpty() || q->Fields(0).IsNull() ? 1 : q->Fields(0).AsInteger();
}

// Whether another task (not a template) holds the number already.
bool taskNumberTaken(TKLADConnection *adc, int number, const QString &todoNr)
{
    auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from todo where todonumber = :p_number and "
                                              "istemplate <> 1 and todo_nr <> :p_todo"),
                               {{QStringLiteral("p_number"), number}, {QStringLiteral("p_todo"), todoNr}}, true, adc);
    return !q->IsEmpty() && q->Fields(0).AsInteger() > 0;
}

bool useProjectAssignments()
{
    const TSysConfiguration *config = KLSysConfiguration();
    return config && config->UseProjectAssignments;
}

} // namespace

// ---- projects

namespace {

// The object statement of a project row without the column of its booked minutes.
QString projectRowSqlWithoutMinutes()
{
    QStringList columns = RttiGetObjectColumns(TKLProjectData::FieldTable()).split(QLatin1Char(','));
    columns.removeIf([](const QString &c) { return c.compare(u"minutesneeded", Qt::CaseInsensitive) == 0; });
    return QStringLiteral("select %1 from %2")
        .arg(KLEscapeReservedColumns(columns.join(QLatin1Char(','))), QLatin1String(klentity::Project::table));
}

// The person in charge of a new project is assigned to it: a cancelled
// assignment comes back, else one is added. Failures are not the save's.
void assignPersonInCharge(TKLADConnection *adc, const QString &projectNr, const QString &userNr)
{
    const TKLBoundValues keys{{QStringLiteral("us"), userNr}, {QStringLiteral("pr"), projectNr}};
    int found = 0;
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) as anzahl from userprojects where user_nr = :us "
                                                  "and project_nr = :pr "),
                                   keys, false, adc);
        found = q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
    } catch (const EDBEngineError &) {
        return;
    }
    if (found > 0)
        KLDBExecSQLValues(QStringLiteral("update userprojects set storniert = null,lastchange = :utcnow where "
                                         "user_nr = ? and project_nr = ? and storniert is not null"),
                          {userNr, projectNr}, false, nullptr, adc);
    else
        KLDBExecSQLValues(QStringLiteral("insert into userprojects (userproject_nr,user_nr,project_nr,creator_nr, "
                                         "date_created,menuitem,minutesneeded,progress,lastchange) values(?,?, ?, "
                                         "?, :now,1,0,0,:utcnow) "),
                          {NewGuidString(), userNr, projectNr, KLStampUser()}, false, nullptr, adc);
}

} // namespace

void KLProjectTakeClientBilling(TKLProjectData &r, TKLADConnection *adc)
{
    const bool unitOpen = r.billingunit == 0 || r.billingunit == 60;
    if (!(r.priceperbillingunit.value == 0 || unitOpen) || !isPerson(r.client_nr))
        return;
    std::unique_ptr<TKLADQuery> q =
        KLDBOpenSQLParams(QStringLiteral("select billingunit,priceperbillingunit from clients where client_nr = :k "),
                          {{QStringLiteral("k"), r.client_nr}}, true, adc);
    if (!q->Active() || q->IsEmpty())
        return;
    q->First();
    const int clientUnit = q->FieldByName(QStringLiteral("billingunit")).AsInteger();
    if (unitOpen && clientUnit > 0)
        r.billingunit = clientUnit;
    if (r.priceperbillingunit.value == 0)
        r.priceperbillingunit.value = q->FieldByName(QStringLiteral("priceperbillingunit")).AsCurrency();
}

int TKLObjectProjectDB::WriteToDB(bool UpdateLastChange)
{
    TKLProjectData &r = fields;
    const TKLProjectData &old = fields_unmodified;
    if (r.project_nr.isEmpty())
        NewKey();
    if (!KLIsGuidKeyText(r.project_nr))
        return KLObjResultInvalidKey;
    // Keys that reach statements below: the row's own references.
    if (!KLModelKeysUsable({r.parent_project_nr, r.client_nr, r.incharge_nr, r.secondincharge_nr}))
        return KLObjResultMissingValue;

    const bool isNew = r.lastchange == 0;
    StampLastChange(UpdateLastChange);

    if (r.projecttype_nr.isEmpty() || r.projecttype_nr.compare(kLegacyNoProjecttype, Qt::CaseInsensitive) == 0)
        r.projecttype_nr = KLNoneKeyText();
    KLNoneWhenEmpty(r.client_nr);
    KLNoneWhenEmpty(r.incharge_nr);
    KLNoneWhenEmpty(r.secondincharge_nr);
    KLNoneWhenEmpty(r.creator_nr);
    KLNoneWhenEmpty(r.pricetable_id_nr);
    if (r.parent_project_nr.isEmpty())
        r.parent_project_nr = r.project_nr;
    if (r.datecreated == 0)
        r.datecreated = Now();
    if (r.canceled != 0 && r.canceledby_nr.isEmpty())
        r.canceledby_nr = KLNoneKeyText();
    const QString userWorkgroup = KLCurrentUser().mainWorkgroupNr;
    if (r.created_workgroup_nr.isEmpty())
        r.created_workgroup_nr = userWorkgroup.isEmpty() ? KLNoneKeyText() : userWorkgroup;

    const SaveConnection save(*this);
    TKLADConnection *conn = &save.connection();
    if (isNew)
        KLProjectTakeClientBilling(r, conn);
    if (r.billingunit == 0)
        r.billingunit = 60;
    const bool isMain = r.parent_project_nr == r.project_nr;
    if (isMain)
        r.subprojectorder = 0;
    else if (r.subprojectorder == 0)
        r.subprojectorder = 1;

    TKLTransaction txn(*conn);
    // A saved project written by an editor leaves its booked minutes as
    // stored: time entries book them meanwhile on their own connections.
    const int result = m_keepStoredMinutes && !isNew
                           ? WriteRecordRow(projectRowSqlWithoutMinutes(), QLatin1String(klentity::Project::table))
                           : WriteRow();
    if (result != KLObjResultOk)
        return result;

    const QString key = r.project_nr;
    if (isNew && useProjectAssignments()) {
        if (isPerson(r.incharge_nr))
            assignPersonInCharge(conn, key, r.incharge_nr);
        const TSysConfiguration *config = KLSysConfiguration();
        AssignProjectToWorkgroup(key, userWorkgroup, false, config && config->AssignNewWorkgroupProjectToUsers, conn);
    }

    // The team flag: a main project passes it to its whole tree; a project
    // that stops being a team project keeps only the signed-in user and the
    // person in charge.
    const QString signedIn = KLStampUser();
    if (isMain && old.teamproject && !r.teamproject) {
        saveExec(conn,
                 QStringLiteral("update projects set teamproject = 0, lastchange = :utcnow, LastChangeBy_Nr = "
                                ":kluser_nr  where teamproject <> 0 and parent_project_nr = ? "),
                 {key});
        saveExec(conn,
                 QStringLiteral("update userprojects set storniert = :now, lastchange = :utcnow where (user_nr <> ? "
                                "and user_nr <> ?) and Project_Nr in (select project_nr from projects where "
                                "parent_project_nr = ?) "),
                 {signedIn, r.incharge_nr, key});
    } else if (!isMain && !isNew && old.teamproject && !r.teamproject) {
        saveExec(conn,
                 QStringLiteral("update userprojects set storniert = :now, lastchange = :utcnow  where user_nr <> ? "
                                "and user_nr <> ? and project_nr = ? "),
                 {signedIn, r.incharge_nr, key});
    } else if (isMain && !isNew && !old.teamproject && r.teamproject) {
        saveExec(conn,
                 QStringLiteral("update projects set teamproject = 1, lastchange = :utcnow, LastChangeBy_Nr = "
                                ":kluser_nr  where teamproject <> 1 and parent_project_nr = ? and project_nr <> ? "),
                 {key, key});
    }

    if (!isMain) {
        // Time is booked on the subprojects: the main project keeps no time account.
        saveExec(conn,
                 QStringLiteral("update projects set timeaccount = 0, lastchange = :utcnow, LastChangeBy_Nr = "
                                ":kluser_nr  where timeaccount = 1 and project_nr = ?  "),
                 {r.parent_project_nr});
        // A new team subproject starts with the team of its main project.
        if (isNew && r.teamproject && !DontAddUsersFromMainProject)
            CopyProjectUsers(conn, key, r.parent_project_nr);
    }

    if (r.state != old.state || r.progress != old.progress)
        saveExec(conn,
                 QStringLiteral("insert into projectprogress (projectprogress_nr, itemdate, user_nr, project_nr, "
                                "state, progress, lastchange) values(?,:now,?,?,?,?,:utcnow)"),
                 {NewGuidString(), signedIn, key, r.state, r.progress});

    if (r.teamproject) {
        if (r.incharge_nr != old.incharge_nr && isPerson(r.incharge_nr))
            sendSaveMessage(conn, kMsgProjectInCharge, r.incharge_nr, key);
        if (r.state != old.state) {
            if (isPerson(r.incharge_nr))
                sendSaveMessage(conn, kMsgProjectStateChanged, r.incharge_nr, key);
            if (isPerson(r.secondincharge_nr))
                sendSaveMessage(conn, kMsgProjectStateChanged, r.secondincharge_nr, key);
        }
    }
    txn.commit();
    return KLObjResultOk;
}

int TKLObjectProjectDB::WriteToDBKeepMinutes(bool dontAddUsers, bool UpdateLastChange)
{
    m_keepStoredMinutes = true;
    try {
        const int result = dontAddUsers ? WriteToDBDontAddUsers(UpdateLastChange) : WriteToDB(UpdateLastChange);
        m_keepStoredMinutes = false;
        return result;
    } catch (...) {
        m_keepStoredMinutes = false;
        throw;
    }
}

QString TKLObjectProjectDB::AddToDB()
{
    fields.hastimeaccount = true;
    fields.datecreated = Now();
    // Only a project that was written has a key to hand out: a key that is
    // no GUID text, or a missing reference, leaves nothing behind to refer to.
    return WriteToDB(false) == KLObjResultOk ? fields.project_nr : QString();
}

bool TKLObjectProjectDB::DeleteFromDB(const QString &AUUid, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(AUUid) || !DeleteRowFromDB(AUUid, adc))
        return false;
    {
        // The assignments and the running entries go for good, in autocommit
        // on a connection of their own.
        std::unique_ptr<TKLADConnection> own = KLDBCreateConnection(false);
        const QString running = QStringLiteral("delete from times where TillTime is null and storniert is null and ");
        KLDBExecSQLValues(QStringLiteral("delete from userprojects where project_nr = ? "), {AUUid}, false, nullptr,
                          own.get());
        KLDBExecSQLValues(running + QStringLiteral("project_nr = ?"), {AUUid}, false, nullptr, own.get());
        KLDBExecSQLValues(running + QStringLiteral("project_nr in (select project_nr from projects where "
                                                   "parent_project_nr = ? and storniert is null)"),
                          {AUUid}, false, nullptr, own.get());
    }
    SoftDeleteByKey(AUUid, QStringLiteral("times"), QStringLiteral("project_nr"), adc);
    SoftDeleteByKey(AUUid, QStringLiteral("todo"), QStringLiteral("project_nr"), adc);
    return SoftDeleteByKey(AUUid, QStringLiteral("reminders"), QStringLiteral("object_nr"), adc);
}

// ---- tasks

int TKLObjectTaskDB::WriteToDB(bool UpdateLastChange)
{
    TKLTaskData &r = fields;
    const TKLTaskData &old = fields_unmodified;
    if (!KLIsGuidKeyText(r.todo_nr))
        return KLObjResultInvalidKey;
    if (!KLModelKeysUsable({r.user_nr, r.project_nr, r.creator_nr}))
        return KLObjResultMissingValue;
    KLNoneWhenEmpty(r.user_nr);
    KLNoneWhenEmpty(r.project_nr);
    KLNoneWhenEmpty(r.todocategory_nr);
    KLNoneWhenEmpty(r.todogroup_nr);
    KLNoneWhenEmpty(r.incharge_nr);
    if (r.creator_nr.isEmpty())
        r.creator_nr = KLStampUser();
    if (r.datecreated == 0)
        r.datecreated = Now();

    const SaveConnection save(*this);
    TKLADConnection *conn = &save.connection();
    const bool numbered = !r.istemplate && r.todo_nr != KLNoneKeyText();

    const bool isNew = r.lastchange == 0;
    if (isNew && r.creator_nr == r.user_nr && r.dateread == 0)
        r.dateread = r.datecreated;
    if (r.canceled != 0 && r.canceledby_nr.isEmpty())
        r.canceledby_nr = KLNoneKeyText();
    if (r.istemplate) {
        // A template is no task yet: no number, dates, progress or project.
        r.todonumber = 0;
        r.progress = 0;
        r.taskstate = 0;
        r.datestart = 0;
        r.datedue = 0;
        r.datedone = 0;
        r.dateread = r.datecreated;
        r.MinutesNeeded = 0;
        r.taskstatecomment.clear();
        r.dependsontodo_nr.clear();
        r.project_nr = KLNoneKeyText();
    } else {
        // Task groups hold templates only.
        r.todogroup_nr = KLNoneKeyText();
    }

    // The task moves with its links and time entries before its row is
    // written (the move runs on the main connection, in a transaction of its own).
    const bool moved = !isNew && r.project_nr != old.project_nr && !r.project_nr.isEmpty();
    if (moved)
        MoveTaskToProject(r.todo_nr, r.project_nr);

    const QString key = r.todo_nr;
    const bool assigneeChanged = !isNew && r.user_nr != old.user_nr && !r.user_nr.isEmpty();
    {
        TKLTransaction txn(*conn);
        // The number is taken inside the write's transaction: a task without
        // one gets the next, and a new task whose number (read when its
        // dialog opened) another task has taken meanwhile gets the next too.
        if (numbered && (r.todonumber == 0 || (isNew && taskNumberTaken(conn, r.todonumber, key))))
            r.todonumber = nextTaskNumber(conn);
        StampLastChange(UpdateLastChange);
        const int result = WriteRow();
        if (result != KLObjResultOk)
            return result;
        if (assigneeChanged) {
            if (isPerson(r.user_nr))
                sendSaveMessage(conn, kMsgTaskAssigned, r.user_nr, key);
            if (isPerson(r.creator_nr))
                sendSaveMessage(conn, kMsgTaskCreatorInformed, r.creator_nr, key);
        }
        if (!isNew && r.user_nr != r.creator_nr && r.taskstate != old.taskstate) {
            const int command = r.taskstate == kTaskStateDone       ? kMsgTaskDone
                                : r.taskstate == kTaskStateRejected ? kMsgTaskRejected
                                                                    : kMsgTaskStateChanged;
            if (isPerson(r.creator_nr))
                sendSaveMessage(conn, command, r.creator_nr, key);
            if (command != kMsgTaskRejected && isPerson(r.user_nr))
                sendSaveMessage(conn, command, r.user_nr, key);
        }
        if (isNew && r.user_nr != r.creator_nr && isPerson(r.user_nr))
            sendSaveMessage(conn, kMsgTaskAssigned, r.user_nr, key);
        txn.commit();
    }

    if (moved) {
        KLItemChanged(klitProject, klicsUpdateAndKeepSelection, r.project_nr);
        KLItemChanged(klitProject, klicsUpdateAndKeepSelection, old.project_nr);
    }
    if (assigneeChanged)
        AddTaskAssigneeNote(key, r.user_nr);
    return KLObjResultOk;
}

QString TKLObjectTaskDB::AddToDB()
{
    return AddByWrite();
}

// ---- time entries

QString TKLObjectTimestampDB::AddToDB()
{
    EnsureNewRowKey();
    TKLTimestampData &r = fields;
    if (r.itemdate == 0)
        r.itemdate = DateOf(r.FromTime);
    if (!KLIsGuidKeyText(r.project_nr) || r.itemdate == 0 || !KLIsGuidKeyText(r.user_nr))
        return QString();
    return WriteToDB(false) == KLObjResultOk ? r.times_nr : QString();
}

int TKLObjectTimestampDB::WriteToDB(bool UpdateLastChange)
{
    TKLTimestampData &r = fields;
    const TKLTimestampData &old = fields_unmodified;
    if (!KLIsGuidKeyText(r.times_nr))
        return KLObjResultInvalidKey;
    if (!KLIsGuidKeyText(r.project_nr) || !KLIsGuidKeyText(r.user_nr) || !KLModelKeysUsable({r.todo_nr}))
        return KLObjResultMissingValue;
    if (r.itemdate == 0)
        r.itemdate = DateOf(r.FromTime);
    r.minutesneeded = r.FromTime > 0 && r.TillTime > 0 ? GetDurationMinutes(r.minutespause, r.FromTime, r.TillTime)
                                                       : 0;
    if (r.creator_nr.isEmpty())
        r.creator_nr = KLStampUser();
    KLNoneWhenEmpty(r.todo_nr);
    KLNoneWhenEmpty(r.ctilog_nr);
    KLNoneWhenEmpty(r.pricegroup_nr);
    KLNoneWhenEmpty(r.workarea_nr);
    KLNoneWhenEmpty(r.workprocess_nr);
    KLNoneWhenEmpty(r.activity_nr);

    const bool isNew = r.lastchange == 0;
    StampLastChange(UpdateLastChange);
    const SaveConnection save(*this);
    TKLADConnection *conn = &save.connection();
    TKLTransaction txn(*conn);
    const int result = WriteRow();
    if (result != KLObjResultOk)
        return result;

    // The totals follow the entry by relative updates: a move takes the stored
    // minutes off the stored project, task and user and books the new ones.
    const bool movedProject = IsGUIDSet(old.project_nr) && old.project_nr != r.project_nr;
    // A task given to an entry without one counts as a move too.
    const bool movedTask = IsGUIDSet(old.project_nr) && (IsGUIDSet(old.todo_nr) || IsGUIDSet(r.todo_nr))
                           && old.todo_nr != r.todo_nr;
    if (movedProject || movedTask) {
        bookMinutes(conn, old.project_nr, old.todo_nr, -old.minutesneeded, old.user_nr);
        bookMinutes(conn, r.project_nr, r.todo_nr, r.minutesneeded, r.user_nr);
    } else if (r.minutesneeded != old.minutesneeded) {
        bookMinutes(conn, r.project_nr, r.todo_nr, r.minutesneeded - old.minutesneeded, r.user_nr);
    } else if (isNew && r.minutesneeded != 0) {
        bookMinutes(conn, r.project_nr, r.todo_nr, r.minutesneeded, r.user_nr);
    }
    txn.commit();
    fields_unmodified = fields;
    return result;
}

bool TKLObjectTimestampDB::DeleteFromDB(const QString &AUUid, TKLADConnection *)
{
    if (!KLIsGuidKeyText(AUUid))
        return false;
    // Read and cancelled in autocommit on connections of their own; the
    // minutes come off on the main connection.
    TKLObjectTimestampDB entry;
    if (entry.ReadFromDB(AUUid) != KLObjResultOk)
        return false;
    const bool cancelled = SoftDeleteByKey(AUUid, QStringLiteral("times"), QStringLiteral("times_nr"), nullptr);
    const TKLTimestampData &r = entry.fields;
    if (cancelled && r.minutesneeded > 0)
        AddMinutesNeeded(nullptr, r.project_nr, r.todo_nr, -r.minutesneeded, r.user_nr);
    return cancelled;
}

} // namespace kl
