// The department list with members: reading 500 departments of 50 sites,
// with 20,000 employments of 5,000 employees (half of them valid today),
// grouped by site with the member rows, against bare QSqlQuery loops over the
// same three SELECTs (departments, member counts grouped by department,
// member rows of all departments) on the same SQLite file in the same run
// ("x_bare": the list's time per read as a multiple of the bare loops'; the
// goal is at most 2). Beside them, the counts and members read with two
// queries per department, as a list reading department by department would
// ("x_bare" of that loop too).
#include "wtdepartmentlist.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "kl_clock.h"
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
namespace wtdepartmentlist_bench {

using namespace kl;

constexpr int kSites = 50;
constexpr int kDepartments = 500;
constexpr int kUsers = 5000;
constexpr int kEmployments = 20000;

double g_bareSeconds = 0;
int g_departments = 0;   // the bench's departments and the database's live default ones

struct DepartmentsDb : bench::BenchDb {
    QString file;
};

std::unique_ptr<QTemporaryDir> g_dir;
DepartmentsDb g_db;

QString siteKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString departmentKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString userKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString employmentKey(int n) { return bench::BenchNumberedKey(u'3', n); }

const QDateTime kToday(QDate(2025, 1, 2), QTime(8, 0));

// Every tenth department without site; employment e of user e % 5000 in
// department (e / 40) % 500: of every four, the first ended in 2024, the
// second starts in 2026, the other two run since 2023 (so every department
// has 20 current members, and each of half the employees is a current member
// of four departments).
bool fillDepartments(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("departmentsFill"), failure, [&](QSqlQuery &q) {
        const QString none = QString::fromUtf16(kWTEmptyKey);
        bool ok = q.exec(QStringLiteral("select count(*) from departments where storniert is null and "
                                        "department_nr <> '%1'")
                             .arg(none)) &&
                  q.next();
        g_departments = kDepartments + (ok ? q.value(0).toInt() : 0);
        ok = ok && q.prepare(QStringLiteral("insert into companysites (companysite_nr, sitename, active) values (?, ?, 1)"));
        for (int s = 0; ok && s < kSites; ++s) {
            q.addBindValue(siteKey(s));
            q.addBindValue(QStringLiteral("Standort %1").arg(s, 2, 10, QChar(u'0')));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into departments (department_nr, departmentname, companysite_nr, "
                                            "supervisor_nr, supervisor2_nr, active, comment) values (?, ?, ?, ?, ?, 1, ?)"));
        for (int d = 0; ok && d < kDepartments; ++d) {
            q.addBindValue(departmentKey(d));
            q.addBindValue(QStringLiteral("Abteilung %1").arg(d, 3, 10, QChar(u'0')));
            q.addBindValue(d % 10 == 9 ? none : siteKey(d % kSites));
            q.addBindValue(userKey(d % kUsers));
            q.addBindValue(d % 3 == 0 ? userKey((d + 1) % kUsers) : none);
            q.addBindValue(QStringLiteral("Kommentar %1").arg(d));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into users (user_nr, firstname, lastname, persnr, active) "
                                            "values (?, ?, ?, ?, 1)"));
        for (int u = 0; ok && u < kUsers; ++u) {
            q.addBindValue(userKey(u));
            q.addBindValue(QStringLiteral("Vorname %1").arg(u));
            q.addBindValue(QStringLiteral("Nachname %1").arg(u));
            q.addBindValue(u + 1);
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, date_end, "
                                            "department_nr, companysite_nr, employmenttype) values (?, ?, ?, ?, ?, ?, 0)"));
        for (int e = 0; ok && e < kEmployments; ++e) {
            const int quarter = e % 4;
            q.addBindValue(employmentKey(e));
            q.addBindValue(userKey(e % kUsers));
            q.addBindValue(QDateTime(QDate(quarter == 1 ? 2026 : quarter == 0 ? 2020 : 2023, 1, 1), QTime(0, 0)));
            q.addBindValue(quarter == 0 ? QVariant(QDateTime(QDate(2024, 6, 30), QTime(0, 0)))
                                        : QVariant(QMetaType(QMetaType::QDateTime)));
            q.addBindValue(departmentKey((e / 40) % kDepartments));
            q.addBindValue(none);
            ok = q.exec();
        }
        return ok;
    });
}

class MainOverride : public bench::BenchMainOverride {
public:
    explicit MainOverride(const QString &params) : BenchMainOverride(params, QStringLiteral("adcDepartmentsBench")) {}
};

bool ready(benchmark::State &state) { return bench::BenchDbReady(state, g_db); }

void setUp()
{
    bench::BenchSetUpSqliteDb(g_db, g_dir, QStringLiteral("departments.sqlite"), QStringLiteral("adcDepartmentsBench"),
                              1, kToday, [](const QString &file, TKLADConnection *, QString &failure) {
                                  g_db.file = file;
                                  return fillDepartments(failure);
                              });
}

struct SignedIn {
    SignedIn()
    {
        KLFuncsInitialize();
        TKLCurrentUser user;
        user.userNr = bench::BenchUserKey(1);
        user.isAdmin = true;
        KLSetCurrentUser(user);
        KLSetWorktimeAvailableFlag(true);
        KLLoadUserRights({{QString::fromUtf16(kWTRightViewDepartment), 1}});
    }
    ~SignedIn()
    {
        KLClearCurrentUser();
        KLFuncsFinalize();
    }
};

// A SELECT of the list as the server gets it, with its values bound.
void prepare(QSqlQuery &q, const TWTDepartmentSQL &sql)
{
    q.setForwardOnly(true);
    q.prepare(KLDBPrepareSQL(sql.sql, KLDBMainConnection()->SqlContext()));
    for (const auto &p : sql.params)
        q.bindValue(u':' + p.first, p.second);
}

TWTDepartmentFilter groupedBySite()
{
    TWTDepartmentFilter f;
    f.groupBy = wtgbdpCompanysite;
    return f;
}

TDateTime today()
{
    return DateOf(TDateTime::fromQDateTime(kToday));
}

const char *const kListColumns[] = {"department_nr", "companysite_nr", "comment",  "departmentname", "supervisor_nr",
                                    "supervisor2_nr", "active",         "sitename", "date_opened",    "date_closed"};

void skipOnCount(benchmark::State &state, int n, const QString &detail)
{
    if (n == g_departments)
        return;
    static std::string why;
    why = QStringLiteral("wrong department count %1 of %2: %3").arg(n).arg(g_departments).arg(detail).toStdString();
    state.SkipWithError(why.c_str());
}

// The three SELECTs of the list, every column the list shows by name.
void BM_Baseline_DepartmentsSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    MainOverride main(g_db.params);
    SignedIn signedin;
    bench::BenchBareDb bare(QStringLiteral("departmentsBare"), g_db.file);
    const TWTDepartmentFilter f = groupedBySite();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QHash<QString, int> counts;
        QSqlQuery c(bare.db);
        prepare(c, WTDepartmentUserCountSQL(f, today()));
        c.exec();
        while (c.next())
            counts.insert(c.value(0).toString().toUpper(), c.value(1).toInt());
        QHash<QString, QStringList> members;
        QSqlQuery m(bare.db);
        prepare(m, WTDepartmentMembersSQL(f, today()));
        m.exec();
        while (m.next())
            members[m.value(QStringLiteral("department_nr")).toString().toUpper()]
                << m.value(QStringLiteral("user_nr")).toString() + m.value(QStringLiteral("firstname")).toString() +
                       m.value(QStringLiteral("lastname")).toString();
        int n = 0;
        QSqlQuery q(bare.db);
        prepare(q, WTDepartmentListSQL(f));
        q.exec();
        while (q.next()) {
            for (const char *column : kListColumns) {
                QVariant value = q.value(QString::fromLatin1(column));
                benchmark::DoNotOptimize(value);
            }
            const QString key = q.value(0).toString().toUpper();
            int count = counts.value(key);
            benchmark::DoNotOptimize(count);
            qsizetype rows = members.value(key).size();
            benchmark::DoNotOptimize(rows);
            ++n;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        skipOnCount(state, n, q.lastError().text() + c.lastError().text() + m.lastError().text());
    }
    g_bareSeconds = state.iterations() > 0 ? seconds / double(state.iterations()) : 0;
    state.SetItemsProcessed(state.iterations() * kDepartments);
}
BENCHMARK(BM_Baseline_DepartmentsSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WTDepartmentListRead(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    MainOverride main(g_db.params);
    SignedIn signedin;
    {
        TqvWTTreeDepartments tree;
        tree.SetDisplayDataWithoutMaster(true);
        tree.Initialize(0);
        tree.GroupBy = wtgbdpCompanysite;
        tree.OptionsExt = wtoedpShowGroupBy | wtoedpShowUsers;
        double seconds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            tree.Read();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            int departments = 0;
            for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
                departments += TqvWTTreeDepartments::Rec(n) && TqvWTTreeDepartments::Rec(n)->Nodetype == ntdpDepartment;
            skipOnCount(state, departments, QStringLiteral("list"));
        }
        // department 0: of its 40 employments, every third and fourth is current
        const PDepartmentRec first = tree.FindByNr(departmentKey(0));
        if (!first || first->usercount != 20) {
            static std::string why;
            why = QStringLiteral("department 0 counts %1 current employments, not 20")
                      .arg(first ? first->usercount : -1)
                      .toStdString();
            state.SkipWithError(why.c_str());
        }
        if (g_bareSeconds > 0 && state.iterations() > 0)
            state.counters["x_bare"] = seconds / double(state.iterations()) / g_bareSeconds;
    }
    state.SetItemsProcessed(state.iterations() * kDepartments);
}
BENCHMARK(BM_WTDepartmentListRead)->Unit(benchmark::kMillisecond)->Iterations(5);

// The counts and members with one count query and one member query per
// department (bound key), bare, for comparison.
void BM_DepartmentsPerRowQueriesQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    MainOverride main(g_db.params);
    SignedIn signedin;
    bench::BenchBareDb bare(QStringLiteral("departmentsPerRow"), g_db.file);
    const TWTDepartmentFilter f = groupedBySite();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int n = 0;
        QSqlQuery q(bare.db);
        prepare(q, WTDepartmentListSQL(f));
        q.exec();
        QSqlQuery c(bare.db);
        QSqlQuery m(bare.db);
        while (q.next()) {
            const QString key = q.value(0).toString();
            prepare(c, WTDepartmentUserCountSQL(f, today(), key));
            c.exec();
            int count = 0;
            while (c.next())
                count += c.value(1).toInt();
            benchmark::DoNotOptimize(count);
            prepare(m, WTDepartmentMembersSQL(f, today(), key));
            m.exec();
            QStringList members;
            while (m.next())
                members << m.value(QStringLiteral("user_nr")).toString();
            benchmark::DoNotOptimize(members);
            ++n;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        skipOnCount(state, n, q.lastError().text());
    }
    if (g_bareSeconds > 0 && state.iterations() > 0)
        state.counters["x_bare"] = seconds / double(state.iterations()) / g_bareSeconds;
    state.SetItemsProcessed(state.iterations() * kDepartments);
}
BENCHMARK(BM_DepartmentsPerRowQueriesQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace wtdepartmentlist_bench
