// The day-totals list: reading 100,100 day totals of 275 employees over a
// year (364 days each) into the list, grouped by employee, against a bare
// QSqlQuery loop over the same SELECT with the same bound values on the same
// SQLite file in the same run ("x_bare": the list's time per read as a
// multiple of the bare loop's; the goal is at most 2).
#include "wttotalslist.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"
#include "rights.h"
#include "sqlmacros.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlError>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace wttotals_bench {

using namespace kl;

constexpr int kEmployees = 275;
constexpr int kDays = 364;
constexpr int kTotals = kEmployees * kDays;

double g_bareSeconds = 0;

const QString kConnection = QStringLiteral("adcTotalsBench");
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchFileDb g_db;

QString totalKey(int employee, int day)
{
    return QStringLiteral("{6%1-0000-4000-8000-%2}")
        .arg(employee, 7, 10, QChar(u'0'))
        .arg(day, 12, 10, QChar(u'0'));
}

// Every employee's day totals of 2024's first 364 days as plain rows: work
// days 08:00 to 16:30 with half an hour's break, weekends empty; every tenth
// day carries a comment and a warning.
bool fillTotals(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("totalsFill"), failure, [&](QSqlQuery &q) {
        bool ok = true;
        ok = ok && q.prepare(QStringLiteral(
                       "insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, actualhours, "
                       "targethours, overtimehours, breakhours, timestampcount, hasmanualentries, absencetype_nr, "
                       "workmodelweek_nr, comment, warningtags, monthtotalrequest_nr) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"));
        const QString none = QString::fromUtf16(kWTEmptyKey);
        for (int e = 1; ok && e <= kEmployees; ++e) {
            const QString user = bench::BenchUserKey(e);
            QDate date(2024, 1, 1);
            for (int d = 0; ok && d < kDays; ++d, date = date.addDays(1)) {
                const bool workday = date.dayOfWeek() <= 5;
                q.addBindValue(totalKey(e, d));
                q.addBindValue(user);
                q.addBindValue(TDateTime::fromQDateTime(QDateTime(date, QTime(workday ? 8 : 0, 0))).toQDateTime());
                q.addBindValue(workday ? TDateTime::fromQDateTime(QDateTime(date, QTime(16, 30))).toQDateTime()
                                       : QVariant(QMetaType(QMetaType::QDateTime)));
                q.addBindValue(workday ? 8.0 : 0.0);
                q.addBindValue(workday ? 8.0 : 0.0);
                q.addBindValue(0.0);
                q.addBindValue(workday ? 0.5 : 0.0);
                q.addBindValue(workday ? 4 : 0);
                q.addBindValue(none);
                q.addBindValue(bench::kBench40Hours);
                q.addBindValue(d % 10 == 0 ? QStringLiteral("Kommentar %1").arg(d) : QString());
                q.addBindValue(d % 10 == 0 ? QStringLiteral("0") : QString());
                q.addBindValue(none);
                ok = q.exec();
            }
        }
        return ok;
    });
}

bool ready(benchmark::State &state) { return bench::BenchDbReady(state, g_db); }

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("totals.sqlite"), kConnection, kEmployees,
                                  QDateTime(QDate(2025, 1, 2), QTime(8, 0)), fillTotals);
}

// The administrator reads every employee's year, grouped by employee (the
// caches hold the signed-in user's rights).
struct SignedIn : bench::BenchSignedIn {
    SignedIn()
        : BenchSignedIn({.user_nr = bench::BenchUserKey(1),
                         .rights = {{QString::fromUtf16(kWTRightViewDayTotals), 1},
                                    {QString::fromUtf16(kWTRightDayTotalsAll), 1}},
                         .ruleLists = true})
    {
    }
};

void prepare(TqvWTTreeWorktimeTotals &tree)
{
    QStringList users;
    for (int e = 1; e <= kEmployees; ++e)
        users.append(bench::BenchUserKey(e));
    tree.SetVisibilitymode(klvmAll);
    tree.SetViewMode(wtvmYear);
    tree.SetFilterYear(2024);
    tree.SetGroupBy(wtgbwttUser);
    tree.SetMasterUser_Nr(users.join(u';'));
}

void BM_Baseline_TotalsSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    QString text;
    QVariantMap params;
    {
        TqvWTTreeWorktimeTotals tree;
        prepare(tree);
        tree.BuildSQL(QString(), text, params);
    }
    const QString sql = KLDBPrepareSQL(text, KLDBMainConnection()->SqlContext());
    bench::BenchBareDb bare(QStringLiteral("totalsBare"), g_db.file);
    g_bareSeconds = bench::BenchTimeRuns(state, kTotals, [&](QString &detail) {
        int n = 0;
        QSqlQuery q(bare.db);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bindValue(u':' + it.key(), KLDBMainConnection()->BindValue(it.value()));
        q.exec();
        while (q.next()) {
            QString key = q.value(QStringLiteral("worktimetotal_nr")).toString();
            QDateTime from = q.value(QStringLiteral("fromtime")).toDateTime();
            double actual = q.value(QStringLiteral("actualhours")).toDouble();
            QString comment = q.value(QStringLiteral("comment")).toString();
            QString name = q.value(QStringLiteral("username")).toString();
            benchmark::DoNotOptimize(key);
            benchmark::DoNotOptimize(from);
            benchmark::DoNotOptimize(actual);
            benchmark::DoNotOptimize(comment);
            benchmark::DoNotOptimize(name);
            ++n;
        }
        detail = q.lastError().text() + u' ' + sql;
        return n;
    });
    state.SetItemsProcessed(state.iterations() * kTotals);
}
BENCHMARK(BM_Baseline_TotalsSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WTTotalsListRead(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    {
        TqvWTTreeWorktimeTotals tree;
        prepare(tree);
        tree.Initialize(0);
        const double seconds = bench::BenchTimeListReads(
            state, kTotals, [&] { tree.Read(); }, [&] { return tree.Count(); }, "day");
        bench::BenchSetXBare(state, seconds, g_bareSeconds);
    }
    state.SetItemsProcessed(state.iterations() * kTotals);
}
BENCHMARK(BM_WTTotalsListRead)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace wttotals_bench
