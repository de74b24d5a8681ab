// Task copies, cancels and new assignees.

#include "taskops.h"

#include "configuration.h"
#include "dbexec.h"
#include "documentstore.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "klmessaging.h"
#include "klnotes.h"
#include "kl_notifier.h"
#include "kltransaction.h"
#include "modelsql.h"
#include "modelvalues.h"
#include "projecttotals.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "usernames.h"

namespace kl {

namespace {

// Writes the read task again as a copy: under a new key unless `keepKey`,
// with what starts fresh reset. The written key, or empty.
QString writeTaskCopy(TKLObjectTaskDB &task, const QString &projectNr, const QString &userNr, bool keepKey)
{
    TKLTaskData &r = task.fields;
    if (!keepKey) {
        r.todo_nr.clear();   // AddToDB gives the copy a key of its own
        // Links written to the copy count themselves up.
        r.attachmentcount = 0;
        task.fields_unmodified = TKLTaskData();
    }
    r.creator_nr.clear();
    r.datecreated = 0;
    r.lastchange = 0;
    r.canceled = 0;
    r.canceledby_nr.clear();
    r.notecount = 0;
    r.MinutesNeeded = 0;
    if (!projectNr.isEmpty())
        r.project_nr = projectNr;
    if (!userNr.isEmpty())
        r.user_nr = userNr;
    else if (KLIsSingleUser())
        r.user_nr = KLCurrentUserNr();
    return task.AddToDB();
}

// The notes about a new person on the task.
bool addPersonNote(const QString &todoNr, QStringView format, const QString &userNr, QStringView nobody)
{
    const QString name = IsGUIDEmpty(userNr) ? nobody.toString() : KLGetUsername(userNr);
    const QString note = format.toString().arg(name);
    return AddTaskChangeNote(todoNr, note, note);
}

} // namespace

QString CopyTask(const QString &todoNr, const QString &projectNr, const QString &userNr, QString *newTodoNr)
{
    if (newTodoNr)
        newTodoNr->clear();
    if (!KLModelRowKey(todoNr) || !KLModelKeysUsable({projectNr, userNr}))
        return QString();
    const KLModelWaitCursor wait;
    TKLObjectTaskDB task(KLDBMainConnection());
    if (task.ReadFromDB(todoNr) != KLObjResultOk)
        return QString();
    task.fields.istemplate = false;
    task.fields.todonumber = 0;
    const QString key = writeTaskCopy(task, projectNr, userNr, false);
    if (key.isEmpty())
        return QString();
    if (newTodoNr)
        *newTodoNr = key;
    // The copies of the documents hang off the new task (and so its project and client).
    const QStringList documents = KLModelFirstColumn(
        nullptr, QStringLiteral("select document_nr from documentprojects where todo_nr = :tdnr and storniert is null "),
        KLModelTaskValue(todoNr));
    for (const QString &documentNr : documents) {
        QString copyNr;
        CopyDocument(documentNr, QString(), QString(), key, copyNr);
    }
    return key;
}

QString SaveTaskAsTemplate(const QString &todoNr, const QString &todogroupNr, QString *templateNr)
{
    if (templateNr)
        templateNr->clear();
    if (!KLModelRowKey(todoNr) || !KLModelKeysUsable({todogroupNr}))
        return QString();
    const KLModelWaitCursor wait;
    TKLObjectTaskDB task(KLDBMainConnection());
    if (task.ReadFromDB(todoNr) != KLObjResultOk)
        return QString();
    const bool isTemplate = task.fields.istemplate;
    task.fields.istemplate = true;
    if (!todogroupNr.isEmpty())
        task.fields.todogroup_nr = todogroupNr;
    const QString key = writeTaskCopy(task, QString(), QString(), isTemplate);
    if (templateNr)
        *templateNr = key;
    return key;
}

bool DeleteTask(void *owner, const QString &todoNr, bool ask, bool silent)
{
    if (!KLHasAnyRight({QString::fromUtf16(KLRightDeleteTask)}))
        return false;
    if (!KLModelRowKey(todoNr))
        return false;
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    if (!adc)
        return false;

    bool hasMinutes = false;
    bool hasNotes = false;
    bool hasAttachments = false;
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select todo_nr,minutesneeded,notecount,attachmentcount from todo "
                                                  "where todo_nr = :tdnr "),
                                   KLModelTaskValue(todoNr), false, adc);
        if (q && !q->IsEmpty()) {
            hasMinutes = q->Fields(1).AsInteger() > 0;
            hasNotes = q->Fields(2).AsInteger() > 0;
            hasAttachments = q->Fields(3).AsInteger() > 0;
        }
    } catch (const std::exception &) {
        return false;
    }
    int entries = 0;
    if (hasMinutes) {
        entries = int(KLModelFirstNumber(
            adc, QStringLiteral("select count(*) from times where todo_nr = :tdnr and storniert is null"),
            KLModelTaskValue(todoNr)));
        if (entries > 0 && ask
            && !AskWarningYesNo(QStringLiteral("Es sind %1 Zeitstempel für diese Aufgabe erfasst worden.\r\r"
                                               "Wollen Sie die Aufgabe trotzdem löschen?")
                                    .arg(entries),
                                QStringLiteral("Zeitstempel löschen"), QString(), owner))
            return false;
    }

    const TSysConfiguration *system = KLSysConfiguration();
    const bool notesModule = system && system->ModuleActiveNotes;
    const bool documentModule = system && system->ModuleActiveDMS;
    const QVariantList key{todoNr};
    try {
        TKLTransaction txn(*adc);
        bool result = KLModelExec(adc,
                                  QStringLiteral("update todo set storniert = :now , storniertvon_nr = :kluser_nr  , "
                                                 "LastChange = :utcnow where Todo_Nr = ? and storniert is null"),
                                  key)
                      && KLModelExec(adc,
                                     QStringLiteral("update reminders set storniert = :now , LastChange = :utcnow "
                                                    "where object_nr = ? and storniert is null"),
                                     key);
        if (result && notesModule && hasNotes)
            result = KLModelExec(adc,
                                 QStringLiteral("update notes set storniert = :now , storniertvon_nr = :kluser_nr  , "
                                                "LastChange = :utcnow where Todo_Nr = ? and storniert is null"),
                                 key);
        if (result && documentModule && hasAttachments)
            result = KLModelExec(adc,
                                 QStringLiteral("update documents set storniert = :now, LastChange = :utcnow , "
                                                "storniertvon_nr = :kluser_nr where storniert is null and "
                                                "Document_nr in (select document_nr from documentprojects where "
                                                "todo_nr = ? and storniert is null) "),
                                 key)
                     && KLModelExec(adc,
                                    QStringLiteral("update documentprojects set storniert = :now, LastChange = "
                                                   ":utcnow where storniert is null and todo_nr = ? "),
                                    key);
        if (result && entries > 0)
            result = KLModelExec(adc,
                                 QStringLiteral("update times set storniert = :now , storniertvon_nr = :kluser_nr  , "
                                                "LastChange = :utcnow where Todo_Nr = ? and storniert is null"),
                                 key);
        if (!result)
            return false;
        txn.commit();
    } catch (const std::exception &) {
        return false;
    }

    if (entries > 0) {
        const QString projectNr = KLModelFirstValue(
            adc, QStringLiteral("select project_nr from todo where todo_nr = :tdnr "), KLModelTaskValue(todoNr));
        if (KLIsGuidKeyText(projectNr)) {
            RecalcProjectMinutes(projectNr, false, true, adc);
            if (!silent)
                KLItemChanged(klitProject, klicsUpdateAndKeepSelection, projectNr);
        }
    }
    if (!silent) {
        KLItemChanged(klitTodo, klicsDelete, todoNr);
        if (entries > 0)
            KLItemChanged(klitTimestamp, klicsRereadList, QString());
    }
    return true;
}

bool TransferTaskToUser(const QString &todoNr, const QString &userNr, bool markUnread, bool showError, bool notify)
{
    const QString user = userNr.isEmpty() ? kNoneGuid.toString() : userNr;
    if (!KLModelRowKey(todoNr) || !KLIsGuidKeyText(user))
        return false;
    QString update = QStringLiteral("update todo set user_nr = ?,LastChange = :utcnow ");
    if (markUnread && !KLIsCurrentUser(user))
        update += QStringLiteral(", readdate = null");
    update += QStringLiteral(" where todo_nr = ? ");
    // The task's reminders move with it; the people concerned hear of it after.
    if (!KLModelInTransaction([&](TKLADConnection *adc) {
            return KLDBExecSQLValues(update, {user, todoNr}, showError, nullptr, adc)
                   && KLModelExec(adc,
                                  QStringLiteral("update reminders set user_Nr = ?, lastchange = :utcnow where "
                                                 "object_nr = ? "),
                                  {user, todoNr});
        }))
        return false;
    if (notify) {
        SendTaskMessage(KLMsgTaskAssigned, user, todoNr);
        SendTaskMessage(KLMsgTaskCreatorInformed, TaskCreator(todoNr), todoNr);
        AddTaskAssigneeNote(todoNr, user);
    }
    return true;
}

void SendTaskMessage(int command, const QString &userNr, const QString &todoNr)
{
    if (IsGUIDSet(userNr))
        KLMSGSendMessage(command, userNr, todoNr, QString(), 0, QStringLiteral("todo"));
}

QString TaskCreator(const QString &todoNr)
{
    if (!KLModelRowKey(todoNr))
        return QString();
    return KLModelFirstValue(nullptr, QStringLiteral("select creator_nr from todo where todo_nr = :tdnr "),
                             KLModelTaskValue(todoNr));
}

bool ReassignTask(const QString &todoNr, const QString &userNr, bool notify)
{
    if (todoNr.isEmpty() || userNr.isEmpty())
        return false;
    if (!TransferTaskToUser(todoNr, userNr, true, false, notify))
        return false;
    KLItemChanged(klitReminder, klicsUpdateAndKeepSelection, todoNr);
    return true;
}

bool AddTaskChangeNote(const QString &todoNr, const QString &subject, const QString &text)
{
    const TConfiguration *settings = KLConfiguration();
    if (!settings || !settings->TodoAddNoteOnStateChange || !KLModelRowKey(todoNr))
        return false;
    return !NewNote(QString(), QString(), todoNr, subject, text, false).isEmpty();
}

bool AddTaskAssigneeNote(const QString &todoNr, const QString &userNr)
{
    return addPersonNote(todoNr, u"Bearbeiter geändert auf %1", userNr, u"Aufgabenpool");
}

bool AddTaskInchargeNote(const QString &todoNr, const QString &userNr)
{
    return addPersonNote(todoNr, u"Verantwortlicher geändert auf %1", userNr, u"keiner");
}

} // namespace kl
