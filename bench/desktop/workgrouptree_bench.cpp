// The workgroup list with its members: 200 workgroups of 5 members each,
// against bare QSqlQuery loops over the same two SELECTs (workgroups, members)
// on the same SQLite file in the same run ("x_bare": the list's time per read
// as a multiple of the bare loops'; the goal is at most 3).
#include "workgrouptree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"
#include "sqlmacros.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlError>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace workgrouptree_bench {

using namespace kl;

constexpr int kWorkgroups = 200;
constexpr int kMembersEach = 5;
constexpr int kUsers = 400;

double g_bareSeconds = 0;
int g_workgroups = 0;   // the bench's workgroups and the database's live ones ("Standard")

const QString kConnection = QStringLiteral("adcWorkgroupsBench");
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchFileDb g_db;

QString workgroupKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString userKey(int n) { return bench::BenchNumberedKey(u'5', n); }

bool fillWorkgroups(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("workgroupsFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.exec(QStringLiteral("select count(*) from workgroups where storniert is null")) && q.next();
        g_workgroups = kWorkgroups + (ok ? q.value(0).toInt() : 0);
        ok = ok && q.prepare(QStringLiteral("insert into users (user_nr, firstname, lastname, persnr, active, "
                                            "loginmode) values (?, ?, ?, ?, 1, 0)"));
        for (int u = 0; ok && u < kUsers; ++u) {
            q.addBindValue(userKey(u));
            q.addBindValue(QStringLiteral("Vorname %1").arg(u));
            q.addBindValue(QStringLiteral("Nachname %1").arg(u, 3, 10, QChar(u'0')));
            q.addBindValue(u + 1);
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into workgroups (workgroup_nr, groupname, shortcut, costcenter, "
                                            "description, isdefault, incharge_nr) values (?, ?, ?, ?, ?, 0, ?)"));
        for (int g = 0; ok && g < kWorkgroups; ++g) {
            q.addBindValue(workgroupKey(g));
            q.addBindValue(QStringLiteral("Arbeitsgruppe %1").arg(g, 3, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("AG%1").arg(g));
            q.addBindValue(QString::number(4000 + g));
            q.addBindValue(QStringLiteral("Beschreibung %1").arg(g));
            q.addBindValue(userKey(g % kUsers));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr, "
                                            "ismainworkgroup) values (?, ?, ?, 0)"));
        int n = 0;
        for (int g = 0; ok && g < kWorkgroups; ++g)
            for (int m = 0; ok && m < kMembersEach; ++m) {
                q.addBindValue(bench::BenchNumberedKey(u'6', n++));
                q.addBindValue(workgroupKey(g));
                q.addBindValue(userKey((g * kMembersEach + m) % kUsers));
                ok = q.exec();
            }
        return ok;
    });
}

bool ready(benchmark::State &state) { return bench::BenchDbReady(state, g_db); }

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("workgroups.sqlite"), kConnection, 1,
                                  QDateTime(QDate(2026, 3, 10), QTime(7, 5)), fillWorkgroups);
}

// An administrator, without the project and work-time parts.
struct SignedIn : bench::BenchSignedIn {
    SignedIn() : BenchSignedIn({.user_nr = bench::BenchUserKey(1), .projecttime = false, .worktime = false}) {}
};

void prepare(QSqlQuery &q, const TWorkgroupSQL &sql)
{
    q.setForwardOnly(true);
    q.prepare(KLDBPrepareSQL(sql.sql, KLDBMainConnection()->SqlContext()));
    for (const auto &p : sql.params)
        q.bindValue(u':' + p.first, p.second);
}

// The two SELECTs: the members of all workgroups, then the workgroups, each
// walking its members. Returns the workgroups read (kept out of line, so that
// an instruction count can name it).
[[gnu::noinline]] int bareRead(const QSqlDatabase &db, QString &errors)
{
    QSqlQuery m(db);
    prepare(m, WorkgroupAllMembersSQL(true));
    m.exec();
    QHash<QString, QList<QStringList>> members;
    while (m.next())
        members[m.value(0).toString().toUpper()]
            << QStringList{m.value(1).toString(), m.value(2).toString(), m.value(3).toString(), m.value(5).toString()};
    int n = 0;
    QSqlQuery q(db);
    TWorkgroupFilter f;
    prepare(q, WorkgroupListSQL(f));
    q.exec();
    while (q.next()) {
        for (int c = 0; c < 11; ++c) {
            QVariant value = q.value(c);
            benchmark::DoNotOptimize(value);
        }
        for (const QStringList &member : members.value(q.value(0).toString().toUpper()))
            benchmark::DoNotOptimize(member.constData());
        ++n;
    }
    errors = q.lastError().text() + m.lastError().text();
    return n;
}

void BM_Baseline_WorkgroupsSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    bench::BenchBareDb bare(QStringLiteral("workgroupsBare"), g_db.file);
    g_bareSeconds = bench::BenchTimeRuns(
        state, g_workgroups, [&](QString &errors) { return bareRead(bare.db, errors); }, "workgroup");
    state.SetItemsProcessed(state.iterations() * kWorkgroups);
}
BENCHMARK(BM_Baseline_WorkgroupsSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WorkgroupTreeReadWithMembers(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    {
        TqvKLTreeWorkgroups tree;
        tree.OptionsExt = {kloewgShowUsers};
        tree.Initialize(0);
        int memberNodes = 0;
        const double seconds = bench::BenchTimeListReads(
            state, g_workgroups, [&] { tree.Read(); },
            [&] {
                memberNodes = 0;
                for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
                    memberNodes += TqvKLTreeWorkgroups::Rec(n)->nodetype == ntwgUser;
                return tree.RootNodeCount();
            },
            "workgroup");
        state.counters["member_nodes"] = memberNodes;
        bench::BenchSetXBare(state, seconds, g_bareSeconds);
    }
    state.SetItemsProcessed(state.iterations() * kWorkgroups);
}
BENCHMARK(BM_WorkgroupTreeReadWithMembers)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace workgrouptree_bench
