// The employee list: reading 5,000 employees, each a member of two of 50
// workgroups, grouped by workgroup in multi-workgroup mode (10,000 rows),
// against a bare QSqlQuery loop over the same SELECT on the same SQLite file
// in the same run ("x_bare": the list's time per read as a multiple of the
// bare loop's; the goal is at most 2).
#include "usertree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "kl_clock.h"
#include "klcurrentuser.h"
#include "sqlmacros.h"
#include "sysconfiguration.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace usertree_bench {

using namespace kl;

constexpr int kUsers = 5000;
constexpr int kWorkgroups = 50;
constexpr int kRows = 2 * kUsers;

double g_bareSeconds = 0;

const QString kConnection = QStringLiteral("adcUsersBench");
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchFileDb g_db;

QString workgroupKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString userKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString memberKey(int n) { return bench::BenchNumberedKey(u'3', n); }

const QDateTime kToday(QDate(2026, 3, 10), QTime(7, 5));

// User u is a member of workgroups u % 50 and (u + 25) % 50, the first his main one.
bool fillUsers(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("usersFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.prepare(QStringLiteral("insert into workgroups (workgroup_nr, groupname) values (?, ?)"));
        for (int w = 0; ok && w < kWorkgroups; ++w) {
            q.addBindValue(workgroupKey(w));
            q.addBindValue(QStringLiteral("Arbeitsgruppe %1").arg(w, 2, 10, QChar(u'0')));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, "
                                            "active, email, costcenter, loginmode, accessmode, securitylevel, "
                                            "mainworkgroup_nr) values (?, ?, ?, ?, ?, 1, ?, ?, 0, 0, 2, ?)"));
        for (int u = 0; ok && u < kUsers; ++u) {
            q.addBindValue(userKey(u));
            q.addBindValue(QStringLiteral("U%1").arg(u));
            q.addBindValue(QStringLiteral("Vorname %1").arg(u));
            q.addBindValue(QStringLiteral("Nachname %1").arg(u));
            q.addBindValue(u + 1);
            q.addBindValue(QStringLiteral("u%1@example.org").arg(u));
            q.addBindValue(QStringLiteral("K%1").arg(u % 7));
            q.addBindValue(workgroupKey(u % kWorkgroups));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) "
                                            "values (?, ?, ?)"));
        for (int m = 0; ok && m < kRows; ++m) {
            const int u = m / 2;
            q.addBindValue(memberKey(m));
            q.addBindValue(workgroupKey(m % 2 == 0 ? u % kWorkgroups : (u + 25) % kWorkgroups));
            q.addBindValue(userKey(u));
            ok = q.exec();
        }
        return ok;
    });
}

bool ready(benchmark::State &state) { return bench::BenchDbReady(state, g_db); }

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("users.sqlite"), kConnection, 1, kToday, fillUsers);
}

// The administrator in multi-workgroup mode.
struct SignedIn : bench::BenchSignedIn {
    SignedIn() : BenchSignedIn({.worktime = false})
    {
        if (TSysConfiguration *config = KLSysConfiguration())
            config->WorkgroupMode = klwmMultiWorkgroup;
    }
};

// The list's statement as its session and filters make it.
TUserTreeSQL listSQL()
{
    TUserTreeFilter f;
    f.groupBy = klgbuWorkgroup;
    f.state = klfsuAll;
    TUserTreeSession s;
    s.today = kToday.date();
    s.visibility.mode = klvmAll;
    s.visibility.rightAll = true;
    s.visibility.workgroupModeActive = true;
    s.visibility.workgroupMode = klwmMultiWorkgroup;
    return UsersBuildSQL(f, s);
}

void BM_Baseline_UsersSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    bench::BenchBareDb bare(QStringLiteral("usersBare"), g_db.file);
    const TUserTreeSQL sql = listSQL();
    g_bareSeconds = bench::BenchTimeBareSelect(state, bare.db, sql.sql, sql.params, kRows);
}
BENCHMARK(BM_Baseline_UsersSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UserTreeReadGroupedByWorkgroup(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    {
        TqvKLTreeUsers tree;
        tree.SetFilterState(klfsuAll);
        tree.Initialize(0);
        tree.SetGroupBy(klgbuWorkgroup);
        const double seconds = bench::BenchTimeListReads(state, kRows, [&] { tree.Read(); }, [&] {
            int rows = 0;
            for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
                rows += TqvKLTreeUsers::Rec(n) && TqvKLTreeUsers::Rec(n)->nodetype == ntuUser;
            return rows;
        });
        if (tree.RootNodeCount() != kWorkgroups)
            state.SkipWithError("not grouped by the 50 workgroups");
        bench::BenchSetXBare(state, seconds, g_bareSeconds);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_UserTreeReadGroupedByWorkgroup)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace usertree_bench
