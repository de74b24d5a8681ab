// Minute totals recomputed from the live time entries.

#include "projecttotals.h"

#include "dbexec.h"
#include "dbparams.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "modelsql.h"
#include "sqlbuilders.h"
#include "sqlmacros.h"
#include "sysconfiguration.h"
#include "timetexts.h"
#include "uservisibility.h"

#include <QHash>
#include <QMultiHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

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

// Projects whose totals one round of reads covers: each key goes into two
// key lists of the sums' statement.
constexpr int kProjectsPerRead = 200;

// The form the maps hold a key in: keys come back from the servers with
// their letters in either case.
QString mapKey(const QString &key)
{
    return key.trimmed().toUpper();
}

// What the live entries of a project and of its live subprojects with account
// mode > 0 give: the total, and the minutes per user and per task (GUID keys
// only; for the tasks not the none key).
struct TProjectSums {
    bool any = false;
    qint64 total = 0;
    QHash<QString, qint64> perUser;
    QHash<QString, qint64> perTask;
};

// A stored total: the row's key (and its project for the assignments and
// tasks) and its value.
struct TStoredTotal {
    QString key;
    QString project;
    std::optional<qint64> minutes;
    QString user;      // assignments: the user of the row
    bool live = true;  // tasks: the row is not cancelled
};

// The totals of a round of projects: what the entries give and what is stored.
struct TTotalsRound {
    QSet<QString> projects;                      // the round's keys (map form)
    QHash<QString, TProjectSums> sums;           // by project
    QHash<QString, std::optional<qint64>> stored; // the live projects' totals
    QMultiHash<QString, TStoredTotal> assignments; // live userprojects rows by project
    QMultiHash<QString, TStoredTotal> tasks;       // todo rows by project
};

std::optional<qint64> minutesOf(const TKLField &field)
{
    if (field.IsNull())
        return std::nullopt;
    return field.AsLargeInt();
}

// The entries of the projects and of their subprojects that count toward
// them, summed per project, user and task in one statement. The subprojects'
// entries are found through the subprojects' index and the entries' index on
// project_nr: an OR with a subquery, or IN over a subquery, is read by a scan
// of all entries on some servers. A project that is its own parent counts its
// entries once.
void readSums(TKLADConnection *adc, const QStringList &keys, TTotalsRound &round)
{
    const TKLSQLCondition own = KLKeyListCondition(QStringLiteral("project_nr"), keys, QStringLiteral("pown"));
    const TKLSQLCondition sub = KLKeyListCondition(QStringLiteral("q.parent_project_nr"), keys, QStringLiteral("psub"));
    TKLBoundValues values = own.params;
    values.append(sub.params);
    const auto q = openRows(
        QStringLiteral("select e.main_nr, e.user_nr, e.todo_nr, sum(e.minutesneeded) as Summe from ("
                       "select project_nr as main_nr, user_nr, todo_nr, minutesneeded from times "
                       "where storniert is null and minutesneeded is not null and %1 "
                       "union all "
                       "select q.parent_project_nr as main_nr, t.user_nr, t.todo_nr, t.minutesneeded "
                       "from projects q inner join times t on t.project_nr = q.project_nr "
                       "where q.storniert is null and q.accountmode > 0 and q.project_nr <> q.parent_project_nr "
                       "and %2 and t.storniert is null and t.minutesneeded is not null"
                       ") e group by e.main_nr, e.user_nr, e.todo_nr")
            .arg(own.condition, sub.condition),
        values, adc);
    if (!q)
        return;
    const QString none = kNoneGuid.toString();
    for (q->First(); !q->Eof(); q->Next()) {
        if (q->Fields(3).IsNull())
            continue;
        const QString project = mapKey(q->Fields(0).AsString());
        if (!round.projects.contains(project))
            continue;
        const qint64 minutes = q->Fields(3).AsLargeInt();
        TProjectSums &sums = round.sums[project];
        sums.any = true;
        sums.total += minutes;
        const QString user = q->Fields(1).AsString().trimmed();
        if (KLIsGuidKeyText(user))
            sums.perUser[mapKey(user)] += minutes;
        const QString task = q->Fields(2).AsString().trimmed();
        if (KLIsGuidKeyText(task) && !KLSameKey(task, none))
            sums.perTask[mapKey(task)] += minutes;
    }
}

// A stored total of a row whose first columns are its key, its project and
// its minutes.
TStoredTotal storedRow(TKLADQuery &q)
{
    TStoredTotal row;
    row.key = q.Fields(0).AsString().trimmed();
    row.project = q.Fields(1).AsString().trimmed();
    row.minutes = minutesOf(q.Fields(2));
    return row;
}

// The stored totals of the round's projects, their assignments and (with the
// task module) their tasks.
void readStored(TKLADConnection *adc, const QStringList &keys, bool withTasks, TTotalsRound &round)
{
    const TKLSQLCondition projects = KLKeyListCondition(QStringLiteral("project_nr"), keys, QStringLiteral("pst"));
    if (auto q = openRows(QStringLiteral("select project_nr, minutesneeded from projects where storniert is null and ") +
                              projects.condition,
                          projects.params, adc)) {
        for (q->First(); !q->Eof(); q->Next())
            round.stored.insert(mapKey(q->Fields(0).AsString()), minutesOf(q->Fields(1)));
    }
    if (auto q = openRows(QStringLiteral("select userproject_nr, project_nr, minutesneeded, user_nr from userprojects "
                                         "where storniert is null and ") +
                              projects.condition,
                          projects.params, adc)) {
        for (q->First(); !q->Eof(); q->Next()) {
            TStoredTotal row = storedRow(*q);
            row.user = q->Fields(3).AsString().trimmed();
            round.assignments.insert(mapKey(row.project), row);
        }
    }
    if (!withTasks)
        return;
    if (auto q = openRows(QStringLiteral("select todo_nr, project_nr, minutesneeded, storniert from todo where ") +
                              projects.condition,
                          projects.params, adc)) {
        for (q->First(); !q->Eof(); q->Next()) {
            TStoredTotal row = storedRow(*q);
            row.live = q->Fields(3).IsNull();
            round.tasks.insert(mapKey(row.project), row);
        }
    }
}

// The round for the projects (their keys have passed the GUID test).
TTotalsRound readRound(TKLADConnection *adc, const QStringList &keys, bool withTasks)
{
    TTotalsRound round;
    for (const QString &key : keys)
        round.projects.insert(mapKey(key));
    readSums(adc, keys, round);
    readStored(adc, keys, withTasks, round);
    return round;
}

// Writes a total unless the stored one is the same (and, on the server, only
// when it differs, so that a change made meanwhile to the same value is not
// written again).
void writeTotal(TKLADConnection *adc, const QString &table, const QString &where, const QVariantList &whereValues,
                const std::optional<qint64> &stored, int minutes)
{
    if (stored && *stored == minutes)
        return;
    const QString unless = unlessEqual(adc, QStringLiteral("?"));
    QVariantList values{minutes};
    values.append(whereValues);
    if (!unless.isEmpty())
        values << minutes;
    KLModelExec(adc, QStringLiteral("update %1 set minutesneeded = ?  where %2").arg(table, where) + unless, values);
}

// The project's totals brought to what its entries give: the project's own
// (0 without entries), its live assignments' (each user's minutes with project
// assignments on, else 0) and, with the task module, its tasks' (each task's
// minutes; 0 for a live task without any). The new total, -1 without entries.
int applyRound(TKLADConnection *adc, const QString &projectNr, const TTotalsRound &round, bool useAssignments,
               bool withTasks)
{
    const QString project = mapKey(projectNr);
    static const TProjectSums noEntries;
    const auto found = round.sums.constFind(project);
    const TProjectSums &sums = found == round.sums.constEnd() ? noEntries : *found;
    const int total = clampMinutes(sums.total);

    if (const auto stored = round.stored.constFind(project); stored != round.stored.constEnd())
        writeTotal(adc, QStringLiteral("projects"), QStringLiteral("project_nr = ? and storniert is null "),
                   {projectNr}, *stored, sums.any ? total : 0);

    for (auto it = round.assignments.constFind(project); it != round.assignments.constEnd() && it.key() == project;
         ++it) {
        const TStoredTotal &row = it.value();
        if (!KLIsGuidKeyText(row.key))
            continue;
        const auto user = sums.perUser.constFind(mapKey(row.user));
        const int minutes = useAssignments && user != sums.perUser.constEnd() ? clampMinutes(*user) : 0;
        writeTotal(adc, QStringLiteral("userprojects"), QStringLiteral("userproject_nr = ? and storniert is null "),
                   {row.key}, row.minutes, minutes);
    }

    if (withTasks) {
        // Tasks of subprojects stay untouched here: only this project's rows are written.
        for (auto it = round.tasks.constFind(project); it != round.tasks.constEnd() && it.key() == project; ++it) {
            const TStoredTotal &row = it.value();
            if (!KLIsGuidKeyText(row.key))
                continue;
            const auto task = sums.perTask.constFind(mapKey(row.key));
            if (task == sums.perTask.constEnd() && !row.live)
                continue;
            const int minutes = task != sums.perTask.constEnd() ? clampMinutes(*task) : 0;
            writeTotal(adc, QStringLiteral("todo"), QStringLiteral("todo_nr = ? and project_nr = ? "),
                       {row.key, projectNr}, row.minutes, minutes);
        }
    }
    return sums.any ? total : -1;
}

} // namespace

int RecalcProjectMinutes(const QString &projectNr, bool unusedFlag, bool recalcParent, TKLADConnection *adc)
{
    (void)unusedFlag;
    if (!KLIsGuidKeyText(projectNr))
        return -1;
    const TSysConfiguration *config = KLSysConfiguration();
    const bool withTasks = todoModuleOn(config);
    const TTotalsRound round = readRound(adc, {projectNr}, withTasks);
    const int result = applyRound(adc, projectNr, round, config && config->UseProjectAssignments, withTasks);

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

    struct TBatchRow {
        QString projectNr;
        qint64 oldTotal = 0;
        QString name;
    };
    std::vector<TBatchRow> batch;
    {
        auto rows = openRows(base.arg(QStringLiteral("project_nr,minutesneeded,projectname")) +
                                 QStringLiteral(" order by client_nr,parent_project_nr,projectname,subprojectorder"),
                             values, adc);
        if (!rows)
            return 0;
        for (rows->First(); !rows->Eof(); rows->Next())
            batch.push_back({rows->Fields(0).AsString(), rows->Fields(1).IsNull() ? 0 : rows->Fields(1).AsLargeInt(),
                             rows->Fields(2).AsString()});
    }

    std::unique_ptr<TKLHeadlessProgressWindow> own;
    if (!progress) {
        own = std::make_unique<TKLHeadlessProgressWindow>();
        progress = own.get();
    }
    progress->SetCaption(kTotalsCaption);
    progress->SetMax(count);

    const TSysConfiguration *config = KLSysConfiguration();
    const bool withTasks = todoModuleOn(config);
    const bool useAssignments = config && config->UseProjectAssignments;
    // The sums and stored totals are read for a round of projects at a time,
    // right before the round's first project is written; after a pause the
    // rest of the round is read again, so nothing read before it is written.
    TTotalsRound round;
    int changed = 0;
    for (size_t i = 0; i < batch.size(); ++i) {
        const TBatchRow &row = batch[i];
        const int position = int(i) + 1;
        progress->SetText(QStringLiteral("Summiere Projekt") +
                          QStringLiteral(" %1 / %2").arg(std::min(position, count)).arg(count));
        progress->SetText2(row.name);
        progress->SetPosition(position);
        progress->ProcessMessages();
        if (progress->Canceled())
            break;
        bool paused = false;
        while (progress->Paused() && !progress->Canceled()) {
            paused = true;
            progress->ProcessMessages();
        }
        if (progress->Canceled())
            break;

        int newTotal = -1;
        if (KLIsGuidKeyText(row.projectNr)) {
            if (paused || !round.projects.contains(mapKey(row.projectNr))) {
                QStringList keys;
                for (size_t k = i; k < batch.size() && keys.size() < kProjectsPerRead; ++k)
                    if (KLIsGuidKeyText(batch[k].projectNr))
                        keys << batch[k].projectNr;
                round = readRound(adc, keys, withTasks);
            }
            newTotal = applyRound(adc, row.projectNr, round, useAssignments, withTasks);
        }
        if (newTotal > 0 && row.oldTotal > 0 && newTotal != row.oldTotal) {
            ++changed;
            progress->AddDetail(QStringLiteral("%1: Alte Summe = %2, Neue Summe = %3")
                                    .arg(row.name, KLMinutesToTimeString(clampMinutes(row.oldTotal)),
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
