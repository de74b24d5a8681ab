// Moving 100 project items of the list to another project and merging 100
// items into one (each change in one transaction, with its checks: the
// project guard, the right and archive per item, the live and archive
// conditions of every statement, the merge's invoice condition and the
// relinking of the time entries) against the same statements run bare in one
// transaction, on SQLite (WAL journal, synchronous FULL) in the same run. The
// counters give both per run, their ratio and the statements per item. Each
// run starts with every item live on the first project with quantity 1.
#include "benchsupport.h"

#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "projectitembulk.h"
#include "projectitemtypes.h"
#include "sysconfiguration.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace projectitembulk_bench {

using namespace kl;

constexpr int kItems = 100;

QString projectKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString itemKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString entryKey(int n) { return bench::BenchNumberedKey(u'4', n); }
const QString kNoneKey = QString::fromUtf16(KLProjectItemsEmptyKey);

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite;
std::vector<TProjectItemRec> g_items;

bool buildDatabase(TKLADConnection *main, QString &failure)
{
    if (!bench::BenchApplySchema(main, failure))
        return false;
    try {
        TKLTransaction txn(*main);
        bench::BenchAddUserAndTwoProjects(main, u'5');
        for (int i = 1; i <= kItems; ++i) {
            KLDBExecSQLParams(QStringLiteral("insert into projectitems (projectitem_nr, project_nr, user_nr, "
                                             "catalogitem_nr, itemdate, projectitemname, accountable, quantity, "
                                             "price_accountable, price_payable, itemunit_nr, itemcategory_nr, "
                                             "daterange_minutesneeded, creator_nr, lastchange) values (?, ?, ?, ?, "
                                             "{dt 2025-06-02}, ?, 1, 1, 10, 0, ?, ?, 0, ?, :utcnow)"),
                              {itemKey(i), projectKey(1), bench::BenchUserKey(1), kNoneKey,
                               QStringLiteral("Leistung %1").arg(i), QString::fromUtf16(KLItemUnitHours),
                               QString::fromUtf16(KLItemCategoryTimes), bench::BenchUserKey(1)},
                              main);
            KLDBExecSQLParams(QStringLiteral("insert into times (times_nr, project_nr, user_nr, todo_nr, itemdate, "
                                             "fromtime, tilltime, minutesneeded, state, projectitem_nr) values (?, ?, "
                                             "?, ?, {dt 2025-06-02}, {ts '2025-06-02 08:00:00'}, "
                                             "{ts '2025-06-02 09:00:00'}, 60, 2, ?)"),
                              {entryKey(i), projectKey(1), bench::BenchUserKey(1), kNoneKey, itemKey(i)}, main);
        }
        txn.commit();
        bench::BenchAnalyze(main, QStringLiteral("projectitems"));
        bench::BenchAnalyze(main, QStringLiteral("times"));
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void setUpSqlite()
{
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    bench::BenchSetUpSqliteOnce(g_sqlite, g_dir->filePath(QStringLiteral("items.sqlite")), buildDatabase);
    if (!g_items.empty())
        return;
    // the records of the selected item nodes, as a read would give them
    for (int i = 1; i <= kItems; ++i) {
        TProjectItemRec r;
        r.Nodetype = ntpiProjectItem;
        r.ProjectItem_Nr = itemKey(i);
        r.projectitemname = QStringLiteral("Leistung %1").arg(i);
        r.project_nr = projectKey(1);
        r.user_nr = bench::BenchUserKey(1);
        r.catalogitem_nr = kNoneKey;
        r.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
        r.itemunitname = QStringLiteral("Stunden");
        r.accountable = true;
        r.quantity = 1;
        r.itemdate = EncodeDate(2025, 6, 2);
        r.PriceAccountable.value = 100000;
        g_items.push_back(r);
    }
}

// Every item live on the first project with quantity 1 and its own entry.
bool reset(QString &failure)
{
    TKLADConnection *main = KLDBMainConnection();
    try {
        KLDBExecSQLParams(QStringLiteral("update projectitems set project_nr = ?, storniert = null, quantity = 1, "
                                         "comment = null"),
                          {projectKey(1)}, main);
        for (int i = 1; i <= kItems; ++i)
            KLDBExecSQLParams(QStringLiteral("update times set projectitem_nr = ? where times_nr = ?"),
                              {itemKey(i), entryKey(i)}, main);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool moveRun(QString &failure)
{
    const TKLProjectItemsMoveResult r = KLProjectItemsMoveSelected(
        nullptr, g_items, itemKey(1), {TKLProjectItemsMoveTarget::Project, projectKey(2), QString()});
    if (r.moved.size() != kItems) {
        failure = QStringLiteral("%1 items moved").arg(r.moved.size());
        return false;
    }
    return true;
}

// The floor: one update of every item, bare in one transaction.
bool moveFloor(QString &failure)
{
    TKLADConnection *main = KLDBMainConnection();
    try {
        TKLTransaction txn(*main, TKLTransactionBegin::Write);
        for (int i = 1; i <= kItems; ++i)
            KLDBExecSQLParams(QStringLiteral("update projectitems set project_nr = ?, LastChange = :utcnow "
                                             "where projectitem_nr = ?"),
                              {projectKey(2), itemKey(i)}, main);
        txn.commit();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// The user says yes to the merge's question, without a line on the console.
class TMergeAnswersYes : public Notifier {
public:
    int notify(const TNotification &) override { return mrYes; }
};

bool mergeRun(QString &failure)
{
    if (!KLProjectItemsMergeSelected(nullptr, g_items)) {
        failure = QStringLiteral("nothing merged");
        return false;
    }
    return true;
}

// The floor: the cancellation and the relinking of each other item and the
// survivor's update, bare in one transaction.
bool mergeFloor(QString &failure)
{
    TKLADConnection *main = KLDBMainConnection();
    try {
        TKLTransaction txn(*main, TKLTransactionBegin::Write);
        for (int i = 2; i <= kItems; ++i) {
            KLDBExecSQLParams(QStringLiteral("update projectitems set storniert = :now, lastchange = :utcnow "
                                             "where projectitem_nr = ?"),
                              {itemKey(i)}, main);
            KLDBExecSQLParams(QStringLiteral("update times set projectitem_nr = ? where projectitem_nr = ?"),
                              {itemKey(1), itemKey(i)}, main);
        }
        KLDBExecSQLParams(QStringLiteral("update projectitems set quantity = ?, itemdate = ?, comment = ?, "
                                         "LastChange = :utcnow where projectitem_nr = ?"),
                          {double(kItems), EncodeDate(2025, 6, 2).toQDateTime(), QString(), itemKey(1)}, main);
        txn.commit();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool signIn(benchmark::State &state)
{
    setUpSqlite();
    if (!bench::BenchOpenReady(state, g_sqlite))
        return false;
    TKLCurrentUser user;
    user.userNr = bench::BenchUserKey(1);
    user.securityLevel = 2;
    // the moves and the merge need "Projektleistung bearbeiten" when they run:
    // the administrator holds it; the items are his own
    user.isAdmin = true;
    KLSetCurrentUser(user);
    KLSetProjecttimeAvailable(true);
    KLSysConfiguration()->UseProjectAssignments = false;
    return true;
}

void BM_MoveHundredItems_SQLite(benchmark::State &state)
{
    if (signIn(state))
        bench::BenchPreparedAgainstFloor(state, "move", "item", kItems, reset, moveRun, moveFloor);
}
BENCHMARK(BM_MoveHundredItems_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_MergeHundredItems_SQLite(benchmark::State &state)
{
    if (!signIn(state))
        return;
    const ScopedNotifier yes(std::make_shared<TMergeAnswersYes>());
    bench::BenchPreparedAgainstFloor(state, "merge", "item", kItems, reset, mergeRun, mergeFloor);
}
BENCHMARK(BM_MergeHundredItems_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace projectitembulk_bench
