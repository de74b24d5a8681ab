// The stamp-pair list: reading 99,960 stamps of 70 employees over a year
// (three pairs, one of them a pause, on 238 work days each) into the list,
// against a bare QSqlQuery loop over the same SELECT of the same SQLite file
// in the same run ("x_bare": the list's time per read as a multiple of the
// bare loop's; the goal is at most 2); and the group sums over 10,000 pair
// nodes under day groups.
#include "wtpairlist.h"
#include "wtpairmodel.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"
#include "sqlmacros.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"
#include "wtstamplist.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlError>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace wtpairlist_bench {

using namespace kl;

constexpr int kEmployees = 70;
constexpr int kWorkdays = 238;
// Six stamps make three pairs a day, so the reads are checked against 99,960 stamps or kStamps / 2
// = 49,980 pairs. The 6 has to match the length of the day table in fillStamps.
constexpr int kStamps = kEmployees * kWorkdays * 6;

// Mean seconds per iteration of the bare loop, left here for the list benchmarks. It stays 0 when
// a filter leaves the baseline out, and x_bare is then not reported.
double g_bareSeconds = 0;

// Keeps the file's path beside the shared state, so that the bare loop can open the same file
// through a connection of its own.
struct PairDb : bench::BenchDb {
    QString file;
};

// A QTemporaryDir deletes its directory when destroyed, so it has to live as long as any benchmark
// may open the file.
std::unique_ptr<QTemporaryDir> g_dir;
PairDb g_db;

// The last digit tells the keys of one day apart: 0 to 5 for stamps, 6 to 8 for pairs. Employee 3,
// day 12, k 4 gives {50000003-0000-4000-8000-000000000124}. From k = 10 on, keys would run into
// those of the next day.
QString stampKey(int employee, int day, int k)
{
    return QStringLiteral("{5%1-0000-4000-8000-%2}")
        .arg(employee, 7, 10, QChar(u'0'))
        .arg(day * 10 + k, 12, 10, QChar(u'0'));
}

// The year's first 238 work days of 2024: come 08:00, go 12:00, pause 12:00
// to 12:30, come 12:30, go 16:30 for every employee, written as plain rows.
bool fillStamps(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("pairFill"), failure, [&](QSqlQuery &q) {
        bool ok = true;
        // The twelve placeholders are filled by position, so the addBindValue calls below must
        // keep this column order. storniert is not set, and stampSelect finds only rows where it
        // is null.
        ok = ok && q.prepare(QStringLiteral(
                       "insert into worktimestamps (worktimestamp_nr, user_nr, worktimestamp_pair_nr, stamptime, "
                       "stamptype, stampmode, stampdevice, workplace_nr, comment, ismanualentry, date_created, "
                       "creator_nr, lastchange, lastchangeby_nr) values (?, ?, ?, ?, ?, ?, 0, ?, ?, 0, ?, ?, ?, ?)"));
        const QString none = QString::fromUtf16(kWTEmptyKey);
        // type is 0 for come and 1 for go, mode is 1 for the pause, and pair is the index that
        // joins two stamps.
        struct Stamp {
            int h, m, type, mode, pair;
        };
        const Stamp day[] = {{8, 0, 0, 0, 0},   {12, 0, 1, 0, 0},  {12, 0, 0, 1, 1},
                             {12, 30, 1, 1, 1}, {12, 30, 0, 0, 2}, {16, 30, 1, 0, 2}};
        for (int e = 1; ok && e <= kEmployees; ++e) {
            const QString user = bench::BenchUserKey(e);
            QDate date(2024, 1, 2);
            // d counts work days, not calendar days: the date moves on every turn, d only after a
            // weekday was written. The 238th work day is 28 November 2024, so all rows stay inside
            // the year being read.
            for (int d = 0; ok && d < kWorkdays; date = date.addDays(1)) {
                if (date.dayOfWeek() > 5)
                    continue;
                for (int k = 0; ok && k < 6; ++k) {
                    const Stamp &s = day[k];
                    const QDateTime when(date, QTime(s.h, s.m));
                    q.addBindValue(stampKey(e, d, k));
                    q.addBindValue(user);
                    // Both stamps of a pair get the same key here. On day 0 the go at 12:00 has
                    // the stamp key ending in 1 and the pair key ending in 6, as has the come at
                    // 08:00.
                    q.addBindValue(stampKey(e, d, 6 + s.pair));
                    q.addBindValue(TDateTime::fromQDateTime(when).toQDateTime());
                    q.addBindValue(s.type);
                    q.addBindValue(s.mode);
                    q.addBindValue(none);
                    q.addBindValue(k == 0 ? QStringLiteral("Kommentar %1").arg(d) : QString());
                    q.addBindValue(when);
                    q.addBindValue(user);
                    q.addBindValue(when);
                    q.addBindValue(user);
                    // A failed insert clears ok, which ends all three loops and is handed back as
                    // the result.
                    ok = q.exec();
                }
                ++d;
            }
        }
        return ok;
    });
}

// The run's database as the main connection.
class MainOverride : public bench::BenchMainOverride {
public:
    // The connection name must be the one that setUp registers the database under.
    explicit MainOverride(const QString &params) : BenchMainOverride(params, QStringLiteral("adcPairBench")) {}
};

bool ready(benchmark::State &state) { return bench::BenchDbReady(state, g_db); }

// Called first by each benchmark that reads the database, since a filter can run any of them
// alone.
void setUp()
{
    bench::BenchSetUpSqliteDb(g_db, g_dir, QStringLiteral("pairs.sqlite"), QStringLiteral("adcPairBench"), kEmployees,
                              QDateTime(QDate(2025, 1, 2), QTime(8, 0)),
                              [](const QString &file, TKLADConnection *, QString &failure) {
                                  // The path has to be stored first, because fillStamps opens
                                  // g_db.file.
                                  g_db.file = file;
                                  return fillStamps(failure);
                              });
}

// The per-employee SELECT the stamp list sends, with the SQLite text of its dates.
QString stampSelect()
{
    // The upper bound is exclusive, so 1 January 2025 takes in all of 31 December. At 12:00 a go
    // and a come share one time; stamptype descending puts the go (1) of the first pair before the
    // come (0) of the pause.
    const QString sql =
        QStringLiteral("select * from worktimestamps where user_nr = :ukey and stamptime >= %1 and stamptime < %2 "
                       "and storniert is null order by stamptime asc, stamptype desc, worktimestamp_pair_nr asc")
            .arg(KLDBDateToSQL(EncodeDate(2024, 1, 1)), KLDBDateToSQL(EncodeDate(2025, 1, 1)));
    return KLDBPrepareSQL(sql, KLDBMainConnection()->SqlContext());
}

// Registered ahead of the list benchmarks, which divide by the time it leaves in g_bareSeconds.
void BM_Baseline_StampSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    // Must exist before stampSelect, which takes the SQL dialect from the main connection.
    MainOverride main(g_db.params);
    const QString sql = stampSelect();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pairBare"));
    db.setDatabaseName(g_db.file);
    db.open();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int n = 0;
        for (int e = 1; e <= kEmployees; ++e) {
            // A new query is prepared for each employee, so one iteration pays for 70 prepares as
            // well as for the rows.
            QSqlQuery q(db);
            // Forward-only spares Qt from caching rows already passed.
            q.setForwardOnly(true);
            q.prepare(sql);
            q.bindValue(QStringLiteral(":ukey"), bench::BenchUserKey(e));
            q.exec();
            while (q.next()) {
                QString key = q.value(QStringLiteral("worktimestamp_nr")).toString();
                QDateTime time = q.value(QStringLiteral("stamptime")).toDateTime();
                QString pair = q.value(QStringLiteral("worktimestamp_pair_nr")).toString();
                QString comment = q.value(QStringLiteral("comment")).toString();
                int type = q.value(QStringLiteral("stamptype")).toInt();
                // Without these calls the compiler could drop conversions whose results are not
                // used.
                benchmark::DoNotOptimize(key);
                benchmark::DoNotOptimize(time);
                benchmark::DoNotOptimize(pair);
                benchmark::DoNotOptimize(comment);
                benchmark::DoNotOptimize(type);
                ++n;
            }
        }
        // Timed by hand because the later benchmarks need the figure as a number; the count check
        // stays outside the measured span.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A failed open, prepare or exec also ends up here, as too low a count.
        if (n != kStamps) {
            static std::string why;
            why = QStringLiteral("wrong stamp count %1 of %2: %3").arg(n).arg(kStamps).arg(sql).toStdString();
            state.SkipWithError(why.c_str());
        }
    }
    g_bareSeconds = state.iterations() > 0 ? seconds / double(state.iterations()) : 0;
    db.close();
    // The handle has to let go of the connection before removeDatabase, or Qt warns that it is
    // still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("pairBare"));
    state.SetItemsProcessed(state.iterations() * kStamps);
}
// A fixed count keeps the library from calling the function again and again to find a suitable
// number of iterations.
BENCHMARK(BM_Baseline_StampSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WTPairListRead(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    MainOverride main(g_db.params);
    TKLCurrentUser user;
    user.userNr = bench::BenchUserKey(1);
    user.isAdmin = true;
    // The user is signed in before the caches are loaded, as they hold that user's rights.
    KLSetCurrentUser(user);
    WTRuleListsCreate();
    ReloadWTRuleCaches(true, true);
    QStringList users;
    for (int e = 1; e <= kEmployees; ++e)
        users.append(bench::BenchUserKey(e));
    {
        // The inner block destroys the tree while the user and the main connection are still in
        // place.
        TqvWTTreeWorktimestampPairs tree;
        tree.MasterUser_Nr = users.join(u';');
        tree.FilterDateFrom = EncodeDate(2024, 1, 1);
        tree.FilterDateTill = EncodeDate(2024, 12, 31);
        tree.Initialize(0);
        double seconds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            // The same tree is read each time, so the count below also shows that a new read
            // replaces the old nodes instead of adding to them.
            tree.Read();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (tree.Count() != kStamps / 2)
                state.SkipWithError("wrong pair count");
        }
        // With 0.6 s per read against 0.4 s for the bare loop, x_bare is 1.5.
        if (g_bareSeconds > 0 && state.iterations() > 0)
            state.counters["x_bare"] = seconds / double(state.iterations()) / g_bareSeconds;
    }
    KLClearCurrentUser();
    state.SetItemsProcessed(state.iterations() * kStamps);
}
BENCHMARK(BM_WTPairListRead)->Unit(benchmark::kMillisecond)->Iterations(3);

// The stamp list alone (read and pairing of each employee), the share of the
// list's read that is not the list's own.
void BM_WTStampListReadOnly(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    MainOverride main(g_db.params);
    TWTWorktimestamps stamps;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        size_t pairs = 0;
        for (int e = 1; e <= kEmployees; ++e) {
            stamps.ReadFromDatabase(bench::BenchUserKey(e), EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), false,
                                    false);
            // Each employee brings 238 * 3 = 714 pairs, 49,980 for all 70. The sum relies on every
            // read replacing the pairs of the employee before.
            pairs += stamps.WorktimestampPairs.size();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (pairs != size_t(kStamps / 2))
            state.SkipWithError("wrong pair count");
    }
    if (g_bareSeconds > 0 && state.iterations() > 0)
        state.counters["x_bare"] = seconds / double(state.iterations()) / g_bareSeconds;
    state.SetItemsProcessed(state.iterations() * kStamps);
}
BENCHMARK(BM_WTStampListReadOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// 10,000 pairs under 500 day groups with the footer: the sums of one recalculation.
void BM_WTRecalcGroupSum(benchmark::State &state)
{
    // Children are owned through unique_ptr, while parent is a plain pointer. Moving a unique_ptr
    // leaves the node at its address, so the parent pointers set before the moves stay valid.
    TVirtualNode root;
    for (int g = 0; g < 500; ++g) {
        auto group = std::make_unique<TVirtualNode>();
        group->parent = &root;
        TWorktimestampPairRec grec;
        grec.Nodetype = ntwtspMasterGroup;
        group->data = grec;
        for (int p = 0; p < 20; ++p) {
            auto node = std::make_unique<TVirtualNode>();
            node->parent = group.get();
            TWorktimestampPairRec rec;
            rec.Nodetype = ntwtspWorktimestamp;
            // p = 1, 4, 7, 10, 13, 16 and 19 are pauses, so each group mixes 7 pauses with 13 work
            // pairs.
            rec.stampmode = p % 3 == 1 ? wtsmPause : wtsmWorktime;
            rec.duration = 4;
            node->data = rec;
            group->children.push_back(std::move(node));
        }
        root.children.push_back(std::move(group));
    }
    auto footer = std::make_unique<TVirtualNode>();
    footer->parent = &root;
    footer->data = WTPairFooterRec();
    root.children.push_back(std::move(footer));
    // A fixed time keeps the input the same in every iteration and run.
    const TDateTime now = EncodeDateTime(2024, 6, 1, 12, 0, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(WTRecalcGroupSum(&root, now));
    // Counts the 500 * 20 pair nodes only, not the groups or the footer.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WTRecalcGroupSum)->Unit(benchmark::kMicrosecond);

} // namespace wtpairlist_bench
