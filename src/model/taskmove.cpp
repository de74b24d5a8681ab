// Tasks moved between projects, and their note counters.

#include "taskmove.h"

#include "guidkeys.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "klmessaging.h"
#include "kladconnection.h"
#include "kltransaction.h"
#include "modelsql.h"
#include "modelvalues.h"
#include "projecttotals.h"

namespace kl {

bool MoveTaskToProject(const QString &todoNr, const QString &projectNr, const QString &userNr, bool notify)
{
    if (IsGUIDEmpty(todoNr) || IsGUIDEmpty(projectNr) || !KLIsGuidKeyText(todoNr) || !KLIsGuidKeyText(projectNr)
        || !KLModelKeysUsable({userNr}))
        return false;
    TKLADConnection *connection = KLDBConnectionOrMain(nullptr);
    if (!connection)
        return false;

    QString update;
    QVariantList values;
    if (!userNr.isEmpty()) {
        update = QStringLiteral("update todo set lastchange = :utcnow, project_nr=?, user_Nr = ? ");
        if (!KLIsCurrentUser(userNr))
            update += QStringLiteral(", readdate = null");
        update += QStringLiteral(" where todo_Nr = ?");
        values = {projectNr, userNr, todoNr};
    } else {
        update = QStringLiteral("update todo set lastchange = :utcnow, project_nr=? where todo_Nr = ?");
        values = {projectNr, todoNr};
    }

    QString oldProjectNr;
    QString oldUserNr;
    bool projectChanged = false;
    {
        TKLTransaction txn(*connection);
        try {
            auto q = KLDBOpenSQLParams(QStringLiteral("select todo_nr,project_nr,user_nr from todo where todo_nr = "
                                                      ":tdnr "),
                                       KLModelTaskValue(todoNr), false, connection);
            if (!q->IsEmpty()) {
                oldProjectNr = q->Fields(1).AsString();
                oldUserNr = q->Fields(2).AsString();
            }
        } catch (const std::exception &) {
            return false;
        }
        if (!KLModelExec(connection, update, values))
            return false;
        if (!KLModelExec(connection,
                         QStringLiteral("update documentprojects set lastchange = :utcnow, project_nr=? where "
                                        "todo_Nr = ? and project_nr <> ? "),
                         {projectNr, todoNr, projectNr}))
            return false;
        projectChanged = oldProjectNr != projectNr;
        if (projectChanged
            && KLModelFirstNumber(connection, QStringLiteral("select count(*) from times where todo_nr = :tdnr "),
                                  KLModelTaskValue(todoNr))
                   > 0) {
            if (!KLModelExec(connection,
                             QStringLiteral("update times set lastchange = :utcnow, project_nr = ? where todo_Nr = ? "
                                            "and project_nr <> ? "),
                             {projectNr, todoNr, projectNr}))
                return false;
        } else {
            projectChanged = false;   // no entries moved: nothing to recompute
        }
        txn.commit();
    }

    if (projectChanged) {
        RecalcProjectMinutes(projectNr, false, true, connection);
        if (KLIsGuidKeyText(oldProjectNr))
            RecalcProjectMinutes(oldProjectNr, false, true, connection);
    }
    if (notify && !userNr.isEmpty() && userNr != oldUserNr)
        KLMSGSendMessage(7, userNr, todoNr, QString(), 0, QStringLiteral("todo"), connection);
    return true;
}

namespace {

// The live rows of the task in the counted table, and the task column that
// keeps their number.
struct TaskCounter {
    const char *table;
    const char *column;
};
constexpr TaskCounter kNoteCounter{"notes", "notecount"};
constexpr TaskCounter kAttachmentCounter{"documentprojects", "attachmentcount"};

int countTaskRows(const TaskCounter &counter, const QString &todoNr)
{
    if (!KLModelRowKey(todoNr))
        return 0;
    return int(KLModelFirstNumber(nullptr,
                                  QStringLiteral("select count(*) as anzahl from %1 where todo_nr = :tdnr and "
                                                 "storniert is null")
                                      .arg(QLatin1String(counter.table)),
                                  KLModelTaskValue(todoNr)));
}

int updateTaskCounter(const TaskCounter &counter, const QString &todoNr, bool broadcast)
{
    if (!KLModelRowKey(todoNr))
        return 0;
    const int count = countTaskRows(counter, todoNr);
    KLModelExec(nullptr,
                QStringLiteral("update todo set %1 = ? , LastChange = :utcnow where todo_nr = ? and storniert "
                               "is null")
                    .arg(QLatin1String(counter.column)),
                {count, todoNr});
    if (broadcast)
        KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, todoNr);
    return count;
}

} // namespace

int CountTaskNotes(const QString &todoNr)
{
    return countTaskRows(kNoteCounter, todoNr);
}

int UpdateTaskNoteCount(const QString &todoNr, bool broadcast)
{
    return updateTaskCounter(kNoteCounter, todoNr, broadcast);
}

int CountTaskAttachments(const QString &todoNr)
{
    return countTaskRows(kAttachmentCounter, todoNr);
}

int UpdateTaskAttachmentCount(const QString &todoNr, bool broadcast)
{
    return updateTaskCounter(kAttachmentCounter, todoNr, broadcast);
}

} // namespace kl
