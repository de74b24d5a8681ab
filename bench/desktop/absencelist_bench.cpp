// The absence list: reading 100,000 absence days of 400 employees (250 days
// each in 2024, vacation, half-day vacation and illness in turn), grouped by
// employee, against a bare QSqlQuery loop over the same SELECT of the same
// SQLite file in the same run ("x_bare": the list's time per read as a
// multiple of the bare loop's; the goal is at most 2).
#include "wtabsencelist.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"
#include "sqlmacros.h"
#include "wtabsences.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace kl;

constexpr int kEmployees = 400;
constexpr int kDaysPerEmployee = 250;
constexpr int kDays = kEmployees * kDaysPerEmployee;

double g_bareSeconds = 0;

const QString kConnection = QStringLiteral("adcAbsenceBench");
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchFileDb g_db;

QString dayKey(int n) { return bench::BenchNumberedKey(u'9', n); }

// The first 250 weekdays of 2024 for every employee, as plain rows.
bool fillAbsences(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("absenceFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.exec(QStringLiteral("update users set active = 1"));
        ok = ok && q.prepare(QStringLiteral("insert into absencedays (absenceday_nr, user_nr, absenceblock_nr, "
                                            "absencetype_nr, itemdate, hours, daytime, date_created, creator_nr, "
                                            "lastchange) values (?, ?, ?, ?, ?, 0, 0, ?, ?, ?)"));
        const QString types[] = {kWTAbsencetypeVacation.toString(), kWTAbsencetypeVacationHalf.toString(),
                                 QStringLiteral("{D90A7B19-FD16-4941-8288-0D52EA1CA149}")};
        int n = 0;
        for (int e = 1; ok && e <= kEmployees; ++e) {
            const QString user = bench::BenchUserKey(e);
            QDate date(2024, 1, 1);
            for (int d = 0; ok && d < kDaysPerEmployee; date = date.addDays(1)) {
                if (date.dayOfWeek() > 5)
                    continue;
                const QDateTime day(date, QTime(0, 0));
                q.addBindValue(dayKey(++n));
                q.addBindValue(user);
                q.addBindValue(QString::fromUtf16(kWTEmptyKey));
                q.addBindValue(types[d % 3]);
                q.addBindValue(day);
                q.addBindValue(day);
                q.addBindValue(user);
                q.addBindValue(day);
                ok = q.exec();
                ++d;
            }
        }
        return ok;
    });
}

bool ready(benchmark::State &state) { return bench::BenchDbReady(state, g_db); }

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("absences.sqlite"), kConnection, kEmployees,
                                  QDateTime(QDate(2025, 1, 2), QTime(8, 0)), fillAbsences);
}

// The administrator, who sees everyone's absences; the work-time lists.
struct SignedIn : bench::BenchSignedIn {
    SignedIn() : BenchSignedIn({.ruleLists = true}) { ReloadAbsencetypeCache(); }
};

// The list as the benchmark reads it: everyone, by employee.
void shape(TqvWTTreeAbsencesList &list)
{
    list.SetDisplayDataWithoutMaster(true);
    list.Initialize(0);
    list.SetGroupBy(klgbalUser);
    list.SetFilterDate(klfdDateAll);
}

// The list's SELECT, every column read.
void BM_Baseline_AbsenceSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    TqvWTTreeAbsencesList list;
    shape(list);
    const TWTAbsenceListSQL sql = list.BuildListSQL();
    bench::BenchBareDb bare(QStringLiteral("absenceBare"), g_db.file);
    g_bareSeconds = bench::BenchTimeBareSelect(state, bare.db, sql.sql, sql.params, kDays);
}
BENCHMARK(BM_Baseline_AbsenceSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AbsenceListReadGroupedByEmployee(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    {
        TqvWTTreeAbsencesList list;
        shape(list);
        const double seconds = bench::BenchTimeListReads(
            state, kDays, [&] { list.Read(); }, [&] { return list.Count(); }, "day");
        if (list.RootNodeCount() != kEmployees)
            state.SkipWithError("not grouped by the 400 employees");
        bench::BenchSetXBare(state, seconds, g_bareSeconds);
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_AbsenceListReadGroupedByEmployee)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
