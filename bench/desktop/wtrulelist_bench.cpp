// The overtime-rule list: reading 1,000 rules, with their in-use marks from
// 5,000 week models, into the list, against bare QSqlQuery loops over the
// same two SELECTs (the list's rows and the grouped use count) on the same
// SQLite file in the same run ("x_bare": the list's time per read as a
// multiple of the bare loops'; the goal is at most 2). Beside them, the
// marks counted with one count query per rule ("x_bare" of that loop too).
#include "wtrulelist.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"
#include "rights.h"
#include "sqlmacros.h"
#include "wtdefaultdata.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlError>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace wtrulelist_bench {

using namespace kl;

constexpr int kRules = 1000;
constexpr int kWeeks = 5000;
constexpr int kUsedRules = 800;   // the week models name the first 800 rules

double g_bareSeconds = 0;
int g_rows = 0;   // the bench's rules and the database's default ones

const QString kConnection = QStringLiteral("adcRulesBench");
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchFileDb g_db;

QString ruleKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString weekKey(int n) { return bench::BenchNumberedKey(u'4', n); }

// Every rule: every third inactive; the week models, all live and active,
// each naming one of the first 800 rules.
bool fillRules(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("rulesFill"), failure, [&](QSqlQuery &q) {
        bool ok = true;
        ok = ok && q.exec(QStringLiteral("select count(*) from overtimerules where storniert is null and "
                                         "overtimerule_nr <> '%1'")
                              .arg(QString::fromUtf16(kWTEmptyKey))) &&
             q.next();
        g_rows = kRules + (ok ? q.value(0).toInt() : 0);
        ok = ok && q.prepare(QStringLiteral("insert into overtimerules (overtimerule_nr, rulename, ruleshortcut, "
                                            "active, cuthours, cuthoursmode, notifyhours, notifyhoursmode) "
                                            "values (?, ?, ?, ?, 10, 1, 20, 1)"));
        for (int r = 0; ok && r < kRules; ++r) {
            q.addBindValue(ruleKey(r));
            q.addBindValue(QStringLiteral("Regelung %1").arg(r, 4, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("R%1").arg(r));
            q.addBindValue(r % 3 == 0 ? 0 : 1);
            ok = q.exec();
        }
        const QString none = QString::fromUtf16(kWTEmptyKey);
        ok = ok && q.prepare(QStringLiteral(
                       "insert into workmodelweeks (workmodelweek_nr, weekmodelname, weekmodelshortcut, active, "
                       "hoursmode, hoursweek, workmodelday1_nr, workmodelday2_nr, workmodelday3_nr, workmodelday4_nr, "
                       "workmodelday5_nr, workmodelday6_nr, workmodelday7_nr, overtimerule_nr, breaktimerule_nr) "
                       "values (?, ?, 'W', 1, 0, 40, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int w = 0; ok && w < kWeeks; ++w) {
            q.addBindValue(weekKey(w));
            q.addBindValue(QStringLiteral("Woche %1").arg(w));
            for (int d = 0; d < 7; ++d)
                q.addBindValue(none);
            q.addBindValue(ruleKey(w % kUsedRules));
            q.addBindValue(none);
            ok = q.exec();
        }
        return ok;
    });
}

bool ready(benchmark::State &state) { return bench::BenchDbReady(state, g_db); }

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("rules.sqlite"), kConnection, 1,
                                  QDateTime(QDate(2025, 1, 2), QTime(8, 0)), fillRules);
}

// An administrator who may see the overtime rules.
struct SignedIn : bench::BenchSignedIn {
    SignedIn()
        : BenchSignedIn({.user_nr = bench::BenchUserKey(1),
                         .projecttime = false,
                         .rights = {{WTOvertimeRuleListDesc().rightView, 1}}})
    {
    }
};

const QString kUsesSql = QStringLiteral("select overtimerule_nr, count(*) as uses from workmodelweeks where storniert "
                                        "is null and active = 1 group by overtimerule_nr");

const char *const kListColumns[] = {
    "rulename", "ruleshortcut", "active", "compensatedhoursday", "compensatedhoursmonth", "cuthours",
    "cuthoursmode", "notifyhours", "notifyhoursmode", "factor_saturday", "factor_sunday", "factor_holiday",
    "factor_extracharge50", "factor_extracharge100", "extracharge50_from", "extracharge50_till",
    "extracharge100_from", "extracharge100_till"};

// The list's SELECT as the server gets it (no filter, no key: nothing bound).
QString listSql()
{
    const TWTRuleListSQL built = WTRuleListBuildSQL(WTOvertimeRuleListDesc(), QString(), QString(), Qt::AscendingOrder);
    return KLDBPrepareSQL(built.sql, KLDBMainConnection()->SqlContext());
}

// The rows of the list's SELECT (every column the list shows) and the
// grouped use count.
void BM_Baseline_RulesSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    const QString sql = listSql();
    bench::BenchBareDb bare(QStringLiteral("rulesBare"), g_db.file);
    g_bareSeconds = bench::BenchTimeRuns(state, g_rows, [&](QString &detail) {
        QHash<QString, int> uses;
        QSqlQuery u(bare.db);
        u.setForwardOnly(true);
        u.exec(kUsesSql);
        while (u.next())
            uses.insert(u.value(0).toString().toUpper(), u.value(1).toInt());
        int n = 0;
        QSqlQuery q(bare.db);
        q.setForwardOnly(true);
        q.exec(sql);
        while (q.next()) {
            // every column the list's rows show, by name
            QString key = q.value(QStringLiteral("overtimerule_nr")).toString();
            for (const char *column : kListColumns) {
                QVariant value = q.value(QString::fromLatin1(column));
                benchmark::DoNotOptimize(value);
            }
            int count = uses.value(key.toUpper());
            benchmark::DoNotOptimize(count);
            ++n;
        }
        detail = q.lastError().text() + u' ' + sql;
        return n;
    });
    state.SetItemsProcessed(state.iterations() * kRules);
}
BENCHMARK(BM_Baseline_RulesSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WTOvertimeRuleListRead(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    {
        TqvWTTreeOvertimeRules tree;
        tree.Initialize(0);
        const double seconds =
            bench::BenchTimeListReads(state, g_rows, [&] { tree.Read(); }, [&] { return tree.Count(); });
        // the marks of the grouped count: rule 802 is active and no week model names it
        const TWTRuleNodeData *unused = tree.FindByNr(ruleKey(kUsedRules + 2));
        if (!unused || !unused->activebutnotinuse)
            state.SkipWithError("rule 802 is not marked unused");
        bench::BenchSetXBare(state, seconds, g_bareSeconds);
    }
    state.SetItemsProcessed(state.iterations() * kRules);
}
BENCHMARK(BM_WTOvertimeRuleListRead)->Unit(benchmark::kMillisecond)->Iterations(5);

// The marks as one count query per rule (bound key), bare, for comparison.
void BM_RulesPerRowCountQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    const QString sql = listSql();
    bench::BenchBareDb bare(QStringLiteral("rulesPerRow"), g_db.file);
    const double seconds = bench::BenchTimeRuns(state, g_rows, [&](QString &detail) {
        int n = 0;
        QSqlQuery q(bare.db);
        q.setForwardOnly(true);
        q.exec(sql);
        QSqlQuery c(bare.db);
        c.prepare(QStringLiteral("select count(*) from workmodelweeks where overtimerule_nr = ? and storniert is "
                                 "null and active = 1"));
        while (q.next()) {
            c.addBindValue(q.value(QStringLiteral("overtimerule_nr")).toString());
            c.exec();
            int count = c.next() ? c.value(0).toInt() : 0;
            benchmark::DoNotOptimize(count);
            ++n;
        }
        detail = q.lastError().text();
        return n;
    });
    bench::BenchSetXBare(state, seconds, g_bareSeconds);
    state.SetItemsProcessed(state.iterations() * kRules);
}
BENCHMARK(BM_RulesPerRowCountQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace wtrulelist_bench
