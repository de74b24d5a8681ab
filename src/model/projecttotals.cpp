// Minute totals recomputed from the live time entries.

#include "projecttotals.h"

#include "dbexec.h"
#include "dbparams.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "modelsql.h"
#include "sqlbuilders.h"
#include "sqlmacros.h"
#include "sysconfiguration.h"
#include "timetexts.h"

#include <algorithm>
#include <limits>

namespace kl {

namespace {

const QString kTotalsCaption = QStringLiteral("Projektsummenabgleich");

// A read whose failure counts as "no rows": the recalculation goes on with the
// next statement, as it does after a failed update.
std::unique_ptr<TKLADQuery> openRows(const QString &sql, const TKLBoundValues &values, TKLADConnection *adc)
{
    try {
        return KLDBOpenSQLParams(sql, values, false, adc);
    } catch (const std::exception &) {
        return nullptr;
    }
}

// Sums beyond the int range cannot be stored in the int columns; clamp them.
int clampMinutes(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The only-when-different clause, left out on MS Access (there the update always writes).
QString unlessEqual(TKLADConnection *adc, const QString &placeholder)
{
    const TKLADConnection *c = KLDBConnectionOrMain(adc);
    if (c && c->GetDatabasetype() == kldbtMSAccess)
        return QString();
    return QStringLiteral(" and (minutesneeded <> %1 or minutesneeded is null) ").arg(placeholder);
}

// Whether task totals are kept: the task module switch, and also while the
// settings text is still empty (nothing loaded yet) or there are no settings.
bool todoModuleOn(const TSysConfiguration *config)
{
    if (!config)
        return true;
    return config->sysparams.text().trimmed().isEmpty() || config->ModuleActiveTodo;
}

// The entries of the project and of its live subprojects that count toward it.
const QString kEntriesOfProject = QStringLiteral(
    " from times where storniert is null and minutesneeded is not null "
    " and (project_nr = :pnr1 or       project_nr in (select project_nr from projects where parent_project_nr = "
    ":pnr2 and storniert is null and accountmode > 0)) ");

} // namespace

int RecalcProjectMinutes(const QString &projectNr, bool unusedFlag, bool recalcParent, TKLADConnection *adc)
{
    (void)unusedFlag;
    if (!KLIsGuidKeyText(projectNr))
        return -1;
    const TKLBoundValues both{{QStringLiteral("pnr1"), projectNr}, {QStringLiteral("pnr2"), projectNr}};

    KLModelExec(adc,
         QStringLiteral("update projects set minutesneeded = 0  where (minutesneeded <> 0 or minutesneeded is null) "
                        "and storniert is null and project_nr = ? "),
         {projectNr});

    int result = -1;
    if (auto q = openRows(QStringLiteral("select sum(minutesneeded) as Summe ") + kEntriesOfProject, both, adc)) {
        if (!q->IsEmpty() && !q->Fields(0).IsNull()) {
            result = clampMinutes(q->Fields(0).AsLargeInt());
            KLModelExec(adc,
                 QStringLiteral("update projects set minutesneeded = ?  where project_nr = ? ") +
                     unlessEqual(adc, QStringLiteral("?")) + QStringLiteral(" and storniert is null "),
                 unlessEqual(adc, QStringLiteral("?")).isEmpty() ? QVariantList{result, projectNr}
                                                                  : QVariantList{result, projectNr, result});
        }
    }

    KLModelExec(adc,
         QStringLiteral("update userprojects set minutesneeded = 0  where (minutesneeded <> 0 or minutesneeded is "
                        "null) and project_nr = ?  and storniert is null"),
         {projectNr});

    const TSysConfiguration *config = KLSysConfiguration();
    const bool accessDb = unlessEqual(adc, QStringLiteral("?")).isEmpty();
    if (config && config->UseProjectAssignments) {
        if (auto q = openRows(QStringLiteral("select user_nr,sum(minutesneeded) as Summe ") + kEntriesOfProject +
                                  QStringLiteral("group by user_nr"),
                              both, adc)) {
            for (q->First(); !q->Eof(); q->Next()) {
                const QString userNr = q->Fields(0).AsString();
                if (!KLIsGuidKeyText(userNr) || q->Fields(1).IsNull())
                    continue;
                const int sum = clampMinutes(q->Fields(1).AsLargeInt());
                QVariantList values{sum, userNr};
                if (!accessDb)
                    values << sum;
                values << projectNr;
                KLModelExec(adc,
                     QStringLiteral("update userprojects set minutesneeded = ?  where user_nr = ? ") +
                         unlessEqual(adc, QStringLiteral("?")) +
                         QStringLiteral(" and storniert is null  and project_nr = ?"),
                     values);
            }
        }
    }

    if (todoModuleOn(config)) {
        KLModelExec(adc,
             QStringLiteral("update todo set minutesneeded = 0  where (minutesneeded <> 0 or minutesneeded is null) "
                            "and storniert is null and project_nr = ? "),
             {projectNr});
        // Tasks of subprojects stay untouched here: the update names this project.
        QString sql = QStringLiteral("select todo_nr,sum(minutesneeded) as Summe ") + kEntriesOfProject +
                      QStringLiteral("group by todo_nr");
        sql.replace(QStringLiteral(" and (project_nr = :pnr1"),
                    QStringLiteral(" and todo_nr <> :emptyguid and (project_nr = :pnr1"));
        if (auto q = openRows(sql, both, adc)) {
            for (q->First(); !q->Eof(); q->Next()) {
                const QString todoNr = q->Fields(0).AsString();
                if (!KLIsGuidKeyText(todoNr) || q->Fields(1).IsNull())
                    continue;
                const int sum = clampMinutes(q->Fields(1).AsLargeInt());
                QVariantList values{sum, todoNr, projectNr};
                if (!accessDb)
                    values << sum;
                KLModelExec(adc,
                     QStringLiteral("update todo set minutesneeded = ?  where todo_nr = ? and project_nr = ? ") +
                         unlessEqual(adc, QStringLiteral("?")),
                     values);
            }
        }
    }

    if (recalcParent) {
        if (auto q = openRows(QStringLiteral("select parent_project_nr from projects where project_nr = :pnr1 and "
                                             "storniert is null"),
                              {{QStringLiteral("pnr1"), projectNr}}, adc)) {
            const QString parentNr = q->IsEmpty() ? QString() : q->Fields(0).AsString();
            if (IsGUIDSet(parentNr) && parentNr != projectNr)
                RecalcProjectMinutes(parentNr, unusedFlag, false, adc);
        }
    }
    return result;
}

bool RecalcTaskMinutes(const QString &todoNr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(todoNr))
        return false;
    const TSysConfiguration *config = KLSysConfiguration();
    if (!todoModuleOn(config))
        return true;
    KLModelExec(adc,
         QStringLiteral("update todo set minutesneeded = 0  where (minutesneeded <> 0 or minutesneeded is null) and "
                        "storniert is null and todo_nr = ? "),
         {todoNr});
    if (auto q = openRows(QStringLiteral("select todo_nr,sum(minutesneeded) as Summe  from times where storniert is "
                                         "null and minutesneeded is not null  and (todo_nr = :tdnr and storniert is "
                                         "null) group by todo_nr"),
                          {{QStringLiteral("tdnr"), todoNr}}, adc)) {
        if (!q->IsEmpty() && !q->Fields(1).IsNull()) {
            const int sum = clampMinutes(q->Fields(1).AsLargeInt());
            KLModelExec(adc,
                 QStringLiteral("update todo set minutesneeded = ?  where todo_nr = ? and (minutesneeded <> ? or "
                                "minutesneeded is null) and storniert is null "),
                 {sum, todoNr, sum});
        }
    }
    return true;
}

int RecalcAllProjectTotals(void *owner, const QString &clientNr, const QString &mainProjectNr, TKLADConnection *adc,
                           TKLProgressWindow *progress, TDateTime createdSince, bool showResult, bool openOnly)
{
    (void)owner;
    QString base = QStringLiteral("select %1 from projects where storniert is null and archived is null");
    TKLBoundValues values;
    if (IsGUIDSet(clientNr)) {
        base = KLDBAddWhereCondition(base, QStringLiteral("client_nr = :clnr"));
        values.append({QStringLiteral("clnr"), clientNr});
    }
    if (IsGUIDSet(mainProjectNr)) {
        base = KLDBAddWhereCondition(base, QStringLiteral("parent_project_nr = :mpnr"));
        values.append({QStringLiteral("mpnr"), mainProjectNr});
    }
    if (createdSince != 0.0)
        base = KLDBAddWhereCondition(base, QStringLiteral("date_created >= ") + KLDBDateTimeToSQL(createdSince));
    if (openOnly)
        base = KLDBAddWhereCondition(base, QStringLiteral("state = 0"));

    int count = 0;
    if (auto q = openRows(base.arg(QStringLiteral("count(*)")), values, adc))
        count = q->IsEmpty() ? 0 : clampMinutes(q->Fields(0).AsLargeInt());
    if (count < 1)
        return 0;

    auto rows = openRows(base.arg(QStringLiteral("project_nr,minutesneeded,projectname")) +
                             QStringLiteral(" order by client_nr,parent_project_nr,projectname,subprojectorder"),
                         values, adc);
    if (!rows)
        return 0;

    std::unique_ptr<TKLHeadlessProgressWindow> own;
    if (!progress) {
        own = std::make_unique<TKLHeadlessProgressWindow>();
        progress = own.get();
    }
    progress->SetCaption(kTotalsCaption);
    progress->SetMax(count);

    int changed = 0;
    int i = 0;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        ++i;
        const QString projectNr = rows->Fields(0).AsString();
        const qint64 oldTotal = rows->Fields(1).IsNull() ? 0 : rows->Fields(1).AsLargeInt();
        const QString name = rows->Fields(2).AsString();
        progress->SetText(QStringLiteral("Summiere Projekt") +
                          QStringLiteral(" %1 / %2").arg(std::min(i, count)).arg(count));
        progress->SetText2(name);
        progress->SetPosition(i);
        progress->ProcessMessages();
        if (progress->Canceled())
            break;
        while (progress->Paused() && !progress->Canceled())
            progress->ProcessMessages();
        if (progress->Canceled())
            break;

        const int newTotal = RecalcProjectMinutes(projectNr, false, false, adc);
        if (newTotal > 0 && oldTotal > 0 && newTotal != oldTotal) {
            ++changed;
            progress->AddDetail(QStringLiteral("%1: Alte Summe = %2, Neue Summe = %3")
                                    .arg(name, KLMinutesToTimeString(clampMinutes(oldTotal)),
                                         KLMinutesToTimeString(newTotal)));
        }
    }

    if (showResult)
        ShowMessageOwner(progress,
                         QStringLiteral("Es wurden %1 Projektsummen durch die Neuberechung geändert.").arg(changed),
                         kTotalsCaption, TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
    return changed;
}

} // namespace kl
