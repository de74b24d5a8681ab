// The rights-group list in rights mode: 30 groups, each listing the whole
// rights catalogue by category with check boxes (every group holding every
// second right), against bare QSqlQuery loops over the same three SELECTs
// (groups, catalogue, assigned rights) on the same SQLite file in the same
// run ("x_bare": the list's time per read as a multiple of the bare loops';
// the goal is at most 2).
#include "usergrouptree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"
#include "rights.h"
#include "sqlmacros.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlError>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace usergrouptree_bench {

using namespace kl;

constexpr int kGroups = 30;

double g_bareSeconds = 0;
int g_groups = 0;   // the bench's groups and the database's live default ones

const QString kConnection = QStringLiteral("adcUsergroupsBench");
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchFileDb g_db;

QString groupKey(int n) { return bench::BenchNumberedKey(u'2', n); }

bool fillGroups(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("usergroupsFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.exec(QStringLiteral("select count(*) from usergroups where storniert is null")) && q.next();
        g_groups = kGroups + (ok ? q.value(0).toInt() : 0);
        QStringList rights;
        ok = ok && q.exec(QStringLiteral("select right_nr from rights where storniert is null order by right_nr"));
        while (ok && q.next())
            rights << q.value(0).toString();
        ok = ok && q.prepare(QStringLiteral("insert into usergroups (usergroup_nr, groupname, description, isdefault) "
                                            "values (?, ?, ?, 0)"));
        for (int g = 0; ok && g < kGroups; ++g) {
            q.addBindValue(groupKey(g));
            q.addBindValue(QStringLiteral("Gruppe %1").arg(g, 2, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("Beschreibung %1").arg(g));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) "
                                            "values (?, ?, ?)"));
        int n = 0;
        for (int g = 0; ok && g < kGroups; ++g)
            for (int r = g % 2; ok && r < rights.size(); r += 2) {
                q.addBindValue(bench::BenchNumberedKey(u'3', n++));
                q.addBindValue(groupKey(g));
                q.addBindValue(rights.at(r));
                ok = q.exec();
            }
        return ok;
    });
}

bool ready(benchmark::State &state) { return bench::BenchDbReady(state, g_db); }

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("usergroups.sqlite"), kConnection, 1,
                                  QDateTime(QDate(2026, 3, 10), QTime(7, 5)), fillGroups);
}

// An administrator, without the project and work-time parts.
struct SignedIn : bench::BenchSignedIn {
    SignedIn() : BenchSignedIn({.user_nr = bench::BenchUserKey(1), .projecttime = false, .worktime = false}) {}
};

void prepare(QSqlQuery &q, const TUsergroupSQL &sql)
{
    q.setForwardOnly(true);
    q.prepare(KLDBPrepareSQL(sql.sql, KLDBMainConnection()->SqlContext()));
    for (const auto &p : sql.params)
        q.bindValue(u':' + p.first, p.second);
}

// The three SELECTs: the catalogue once, the assigned rights of all groups,
// then the groups, each walking the catalogue rows again. Returns the groups
// read (kept out of line, so that an instruction count can name it).
[[gnu::noinline]] int bareRightsRead(const QSqlDatabase &db, const TUsergroupFilter &f, QString &errors)
{
    QSqlQuery r(db);
    prepare(r, UsergroupRightsSQL(f));
    r.exec();
    QList<QStringList> rights;
    while (r.next())
        rights << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                              r.value(3).toString()};
    QHash<QString, QStringList> assigned;
    QSqlQuery a(db);
    prepare(a, UsergroupAllAssignedRightsSQL(f));
    a.exec();
    while (a.next())
        assigned[a.value(0).toString().toUpper()] << a.value(1).toString() + a.value(2).toString();
    int n = 0;
    QSqlQuery q(db);
    prepare(q, UsergroupGroupSQL(f));
    q.exec();
    while (q.next()) {
        for (int c = 0; c < 4; ++c) {
            QVariant value = q.value(c);
            benchmark::DoNotOptimize(value);
        }
        for (const QStringList &right : rights)
            benchmark::DoNotOptimize(right.constData());
        qsizetype rows = assigned.value(q.value(0).toString().toUpper()).size();
        benchmark::DoNotOptimize(rows);
        ++n;
    }
    errors = q.lastError().text() + r.lastError().text() + a.lastError().text();
    return n;
}

void BM_Baseline_UsergroupRightsSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    bench::BenchBareDb bare(QStringLiteral("usergroupsBare"), g_db.file);
    const TUsergroupFilter f;
    g_bareSeconds = bench::BenchTimeRuns(
        state, g_groups, [&](QString &errors) { return bareRightsRead(bare.db, f, errors); }, "group");
    state.SetItemsProcessed(state.iterations() * kGroups);
}
BENCHMARK(BM_Baseline_UsergroupRightsSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UsergroupTreeReadRightsMode(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    {
        TqvKLTreeUsergroups tree;
        // every module on: each group lists the whole catalogue
        tree.ModuleEnv = [] { return TUsergroupModuleEnv{}; };
        tree.OptionsExt = {kloeugShowRights};
        tree.SetOption(klopCheckboxSupport, true);
        tree.Initialize(0);
        int rightNodes = 0;
        const double seconds = bench::BenchTimeListReads(
            state, g_groups, [&] { tree.Read(); },
            [&] {
                rightNodes = 0;
                for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
                    rightNodes += TqvKLTreeUsergroups::Rec(n)->nodetype == ntugUserright;
                return tree.RootNodeCount();
            },
            "group");
        state.counters["right_nodes"] = rightNodes;
        bench::BenchSetXBare(state, seconds, g_bareSeconds);
    }
    state.SetItemsProcessed(state.iterations() * kGroups);
}
BENCHMARK(BM_UsergroupTreeReadRightsMode)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace usergrouptree_bench
