// The rights filter of the time list (AddRightsFilterToSQL) on PostgreSQL:
// 100,000 time entries of 5,000 users in 100 workgroups, read through the main
// connection with the filters of the workgroup views against the same list
// without a filter, in the same run. Each case is measured twice: counting the
// rows the list would show (the cost of the condition alone) and reading them.
// Needs the test servers' environment (KL_TEST_PG_*, from the servers.env that
// scripts/db-servers.sh writes); without it every case is skipped.
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "rightsfilters.h"
#include "sysconfiguration.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <cstdlib>
#include <unistd.h>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace rightsfilter_bench {

// The sizes are tied together by the modulo rules in fill(): 50 users have each workgroup as their
// main one, each workgroup has 10 projects, and each user has 20 time entries.
constexpr int kUsers = 5000;
constexpr int kWorkgroups = 100;
constexpr int kProjects = 1000;
constexpr int kTimes = 100000;

// GUID keys of the generated rows: kind letter + running number.
QString keyOf(char kind, int n)
{
    // keyOf('A', 7) gives {A0000000-0000-4000-8000-000000000007}, 38 characters, which is the
    // width of the key columns. They are plain text, so the kind letter need not be a hex digit.
    return u'{' + QChar::fromLatin1(kind) + QStringLiteral("0000000-0000-4000-8000-")
           + QStringLiteral("%1").arg(n, 12, 10, QLatin1Char('0')) + u'}';
}

// The same key computed by the server.
QString keySql(char kind, const QString &number)
{
    // Must yield the same text as keyOf(), or the rows made by the server would not match the keys
    // that fill() and setUp() write from here. The number is an SQL expression, put in brackets so
    // that the cast applies to all of it.
    return QStringLiteral("'{") + QChar::fromLatin1(kind) + QStringLiteral("0000000-0000-4000-8000-' || lpad((")
           + number + QStringLiteral(")::text, 12, '0') || '}'");
}

// Shared by setUp(), readList() and dropDatabase(). tried is set at the start and ready at the
// very end, so a set-up that stopped halfway shows as tried but not ready.
struct State {
    bool tried = false;
    bool ready = false;
    QString skipReason;
    QString adminName = QStringLiteral("bench_rightsfilter_admin");
    QString database;
};

State g_state;

// Runs at process exit. The main connection has to be closed first, because PostgreSQL refuses to
// drop a database that still has sessions. The finalizers then run in the reverse order of the
// initializers in setUp().
void dropDatabase()
{
    if (kl::TKLADConnection *main = kl::KLDBMainConnection())
        main->Close();
    kl::KLFuncsDBCoreFinalize();
    kl::KLFuncsFinalize();
    kl::KLConfigFinalize();
    // The false asks for the registered connection without opening it, so nothing is dropped
    // unless setUp() left it open. It is connected to the database "postgres", as a session cannot
    // drop the database it is in.
    QSqlDatabase admin = QSqlDatabase::database(g_state.adminName, false);
    if (admin.isOpen())
        QSqlQuery(admin).exec(QStringLiteral("drop database if exists ") + g_state.database);
}

void exec(kl::TKLADConnection &adc, const QString &sql)
{
    adc.ExecDirect(sql);
}

// Creates the tables and indexes, then lets the server compute the rows with generate_series, so
// no row data has to be sent from here. Everything follows from the row number, which gives the
// same data in each run.
void fill(kl::TKLADConnection &adc)
{
    // The inserts into users, workgroups, projects and times name no columns, so their select
    // lists must follow the column order of these create statements.
    exec(adc, QStringLiteral("create table users (user_nr varchar(38) primary key, mainworkgroup_nr varchar(38), "
                             "active int, storniert timestamp)"));
    exec(adc, QStringLiteral("create table workgroups (workgroup_nr varchar(38) primary key, incharge_nr varchar(38), "
                             "secondincharge_nr varchar(38), secondinchargeactive int, "
                             "date_secondinchargeactive_from timestamp, date_secondinchargeactive_till timestamp, "
                             "storniert timestamp)"));
    // The key is a serial, so the inserts name their columns and leave it to the server.
    exec(adc,
         QStringLiteral("create table workgroupusers (workgroupuser_nr serial primary key, workgroup_nr varchar(38), "
                        "user_nr varchar(38), storniert timestamp)"));
    exec(adc, QStringLiteral("create table workgroupprojects (workgroupproject_nr serial primary key, "
                             "workgroup_nr varchar(38), project_nr varchar(38), storniert timestamp)"));
    exec(adc, QStringLiteral("create table userprojects (userproject_nr serial primary key, project_nr varchar(38), "
                             "user_nr varchar(38), storniert timestamp)"));
    exec(adc, QStringLiteral("create table projects (project_nr varchar(38) primary key, user_nr varchar(38), "
                             "secondincharge_nr varchar(38), parentproject_nr varchar(38), "
                             "created_workgroup_nr varchar(38), storniert timestamp)"));
    exec(adc, QStringLiteral("create table times (times_nr varchar(38) primary key, user_nr varchar(38), "
                             "project_nr varchar(38), timestart timestamp, minutes int, storniert timestamp)"));
    // The indexes of the suite's schema on these tables.
    exec(adc, QStringLiteral("create index ix_times_user on times (user_nr)"));
    exec(adc, QStringLiteral("create index ix_times_project on times (project_nr)"));
    exec(adc, QStringLiteral("create index ix_userprojects_project on userprojects (project_nr)"));
    exec(adc, QStringLiteral("create index ix_userprojects_user on userprojects (user_nr)"));

    // User n belongs to workgroup n mod 100 (its main workgroup); every tenth
    // user also to the next workgroup. User 0 (the reader) leads workgroups 1
    // and 2 and stands in for the leader of workgroup 3.
    exec(adc, QStringLiteral("insert into users select %1, %2, 1, null from generate_series(0, %3) n")
                  .arg(keySql('A', QStringLiteral("n")), keySql('B', QStringLiteral("n % %1").arg(kWorkgroups)))
                  .arg(kUsers - 1));
    // Workgroup n is first led by user 50 + n, so user 0 leads none until the updates that follow.
    // The percent signs in the expressions given to keySql() are followed by a space, as in "n %
    // 100", so the later arg() calls do not take them for place markers.
    exec(adc,
         QStringLiteral("insert into workgroups select %1, %2, null, 0, null, null, null from generate_series(0, %3) n")
             .arg(keySql('B', QStringLiteral("n")), keySql('A', QStringLiteral("50 + n")))
             .arg(kWorkgroups - 1));
    exec(adc, QStringLiteral("update workgroups set incharge_nr = '%1' where workgroup_nr in ('%2', '%3')")
                  .arg(keyOf('A', 0), keyOf('B', 1), keyOf('B', 2)));
    // Workgroup 3 keeps user 53 as its leader; user 0 is only the active second, with both dates
    // left null.
    exec(adc, QStringLiteral("update workgroups set secondincharge_nr = '%1', secondinchargeactive = 1 "
                             "where workgroup_nr = '%2'")
                  .arg(keyOf('A', 0), keyOf('B', 3)));
    exec(
        adc,
        QStringLiteral("insert into workgroupusers (workgroup_nr, user_nr) select %1, %2 from generate_series(0, %3) n")
            .arg(keySql('B', QStringLiteral("n % %1").arg(kWorkgroups)), keySql('A', QStringLiteral("n")))
            .arg(kUsers - 1));
    // The step of 10 takes users 0, 10, 20 and so on. Since n + 1 then ends in 1, only workgroups
    // 1, 11, 21 up to 91 gain members, 50 each, and so have 100 instead of 50. User 0 ends up in
    // workgroups 0 and 1.
    exec(adc,
         QStringLiteral(
             "insert into workgroupusers (workgroup_nr, user_nr) select %1, %2 from generate_series(0, %3, 10) n")
             .arg(keySql('B', QStringLiteral("(n + 1) % %1").arg(kWorkgroups)), keySql('A', QStringLiteral("n")))
             .arg(kUsers - 1));
    // Project m belongs to (and was created in) workgroup m mod 100; every fifth
    // project is a subproject of the one before.
    exec(adc, QStringLiteral("insert into projects select %1, %2, null, case when m % 5 = 4 then %3 end, %4, null "
                             "from generate_series(0, %5) m")
                  .arg(keySql('C', QStringLiteral("m")), keySql('A', QStringLiteral("(m * 7) % %1").arg(kUsers)),
                       keySql('C', QStringLiteral("m - 1")), keySql('B', QStringLiteral("m % %1").arg(kWorkgroups)))
                  .arg(kProjects - 1));
    // Stores the workgroup of each project as an assignment row, by the same m mod 100 rule that
    // fills created_workgroup_nr.
    exec(adc, QStringLiteral("insert into workgroupprojects (workgroup_nr, project_nr) select %1, %2 "
                             "from generate_series(0, %3) m")
                  .arg(keySql('B', QStringLiteral("m % %1").arg(kWorkgroups)), keySql('C', QStringLiteral("m")))
                  .arg(kProjects - 1));
    // Every user is assigned to three projects and books on them.
    exec(adc,
         QStringLiteral("insert into userprojects (user_nr, project_nr) select %1, %2 "
                        "from generate_series(0, %3) n, generate_series(0, 2) k")
             .arg(keySql('A', QStringLiteral("n")), keySql('C', QStringLiteral("(n * 7 + k * 13) % %1").arg(kProjects)))
             .arg(kUsers - 1));
    // The project formula repeats the one for userprojects, with k = (n / 5000) % 3, so entries
    // fall only on projects their user is assigned to. For n = 12345 the user is 2345, k is 2, and
    // the project is (16415 + 26) % 1000 = 441, dated 2024-02-15. Changing one formula without the
    // other breaks this link.
    exec(adc,
         QStringLiteral("insert into times select %1, %2, %3, timestamp '2024-01-01' + (n % 300) * interval '1 day', "
                        "60, null from generate_series(0, %4) n")
             .arg(keySql('T', QStringLiteral("n")), keySql('A', QStringLiteral("n % %1").arg(kUsers)),
                  keySql('C', QStringLiteral("((n % %1) * 7 + ((n / %1) % 3) * 13) % %2").arg(kUsers).arg(kProjects)))
             .arg(kTimes - 1));
    // Gives the planner statistics on the freshly loaded tables, so that its plans do not rest on
    // default estimates.
    for (const char *table :
         {"users", "workgroups", "workgroupusers", "workgroupprojects", "userprojects", "projects", "times"})
        exec(adc, QStringLiteral("analyze ") + QLatin1String(table));
}

// Every benchmark here registers this function, and the library may call it several times for one
// of them. Only the first call does the work; the others find tried set and return.
void setUp(const benchmark::State &)
{
    if (g_state.tried)
        return;
    // Set before anything can fail, so a missing or unreachable server is tried once and not again
    // for each benchmark.
    g_state.tried = true;
    if (qEnvironmentVariableIsEmpty("KL_TEST_PG_HOST")) {
        g_state.skipReason =
            QStringLiteral("no PostgreSQL server: KL_TEST_PG_HOST is not set (start scripts/db-servers.sh "
                           "and source its servers.env)");
        return;
    }
    const QString host = qEnvironmentVariable("KL_TEST_PG_HOST");
    const int port = qEnvironmentVariableIntValue("KL_TEST_PG_PORT");
    const QString user = qEnvironmentVariable("KL_TEST_PG_USER");
    const QString password = qEnvironmentVariable("KL_TEST_PG_PASSWORD");
    // The process id in the name keeps runs at the same time on one server from using the same
    // database.
    g_state.database = QStringLiteral("kl_bench_rf_%1").arg(getpid());
    {
        // This handle ends with the block, but the connection stays registered under adminName,
        // and dropDatabase() fetches it from there.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), g_state.adminName);
        admin.setHostName(host);
        admin.setPort(port);
        admin.setDatabaseName(QStringLiteral("postgres"));
        admin.setUserName(user);
        admin.setPassword(password);
        if (!admin.open() || !QSqlQuery(admin).exec(QStringLiteral("create database ") + g_state.database)) {
            g_state.skipReason = QStringLiteral("PostgreSQL server not reachable at %1:%2").arg(host).arg(port);
            return;
        }
    }
    // Registered only once the database exists, so a failed attempt leaves nothing to drop.
    // g_state was constructed earlier and is therefore destroyed after this handler has run, which
    // lets the handler read it.
    std::atexit(dropDatabase);

    kl::KLConfigInitialize();
    kl::KLFuncsInitialize();
    kl::KLFuncsDBCoreInitialize();
    kl::TKLADConnection *main = kl::KLDBMainConnection();
    // Database, user and password go in with one arg() call, which replaces them in a single pass.
    // A percent sign in the password is thus not taken for a place marker.
    main->SetParams(
        QStringLiteral("DriverID=PG\r\nServer=%1\r\nPort=%2\r\nDatabase=%3\r\nUser_Name=%4\r\nPassword=%5\r\n")
            .arg(host)
            .arg(port)
            .arg(g_state.database, user, password));
    main->SetCheckCreateRightsAfterConnect(false);
    main->Open();
    fill(*main);

    // The reader is user 0, whom fill() made leader of workgroups 1 and 2 and second of workgroup
    // 3. readList() hands the filter no user, so the user, the rights and the workgroup mode are
    // set globally before the first read.
    kl::TKLCurrentUser me;
    me.userNr = keyOf('A', 0);
    me.mainWorkgroupNr = keyOf('B', 0);
    kl::KLSetCurrentUser(me);
    kl::KLSetProjecttimeAvailable(true);
    kl::KLSysConfiguration()->ModuleActiveWorkgroups = true;
    kl::KLSysConfiguration()->WorkgroupMode = kl::klwmMultiWorkgroup;
    QHash<QString, int> rights;
    for (const char16_t *r : {kl::KLRightWorkgroupTimes, kl::KLRightLeaderEmployeeTimes, kl::KLRightLeaderProjectTimes,
                              kl::KLRightProjectLeaderTimes})
        rights.insert(QString::fromUtf16(r), 1);
    kl::KLLoadUserRights(rights);
    // Reached only after the data, the user and the rights are all in place; readList() measures
    // nothing without it.
    g_state.ready = true;
}

// The aliases u and p are the ones readList() names to the filter, so they must not change on one
// side only. The parent project is joined with a left join because four projects in five have
// none, and an inner join would lose their entries.
const QString kListSql = QStringLiteral(
    "select t.times_nr, t.user_nr, t.project_nr, t.timestart, t.minutes from times t inner join users u on u.user_nr = "
    "t.user_nr inner join projects p on p.project_nr = t.project_nr left join projects pp on pp.project_nr = "
    "p.parentproject_nr order by t.timestart");
// The joins of kListSql without its order, so the count takes in the same rows. Both texts have to
// be changed together.
const QString kCountSql = QStringLiteral(
    "select count(*) from times t inner join users u on u.user_nr = t.user_nr inner join projects p on p.project_nr = "
    "t.project_nr left join projects pp on pp.project_nr = p.parentproject_nr");

// One list read: with a visibility mode the filter is built each time, as a list does.
void readList(benchmark::State &state, bool count, bool filtered, kl::TqvKLVisibilityMode mode)
{
    if (!g_state.ready) {
        state.SkipWithError(g_state.skipReason.isEmpty() ? "PostgreSQL not available"
                                                         : g_state.skipReason.toStdString().c_str());
        return;
    }
    const QString &sql = count ? kCountSql : kListSql;
    int rows = 0;
    // The timed part holds the building of the filter text, the opening of the query and the
    // reading of its result.
    for (auto _ : state) {
        const QString text = filtered ? kl::AddRightsFilterToSQL(sql, mode, QStringLiteral("u"), QStringLiteral("p"),
                                                                 QString(), false)
                                      : sql;
        auto q = kl::KLDBOpenSQL(text, false);
        // The count statement returns one row with the number in its first field; the list takes
        // the number of records.
        rows = count ? q->Fields(0).AsInteger() : q->RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    // The number from the last iteration, shown beside the time, as a filter that lets fewer rows
    // through also has less to deliver. Without a filter it is 100,000.
    state.counters["rows"] = rows;
}

// The mode is ignored here, because readList() uses it only when filtered is true.
void BM_TimeListCount_Unfiltered_PostgreSQL(benchmark::State &s) { readList(s, true, false, kl::klvmAll); }
void BM_TimeListCount_Workgroup_PostgreSQL(benchmark::State &s) { readList(s, true, true, kl::klvmWorkgroup); }
void BM_TimeListCount_InChargeOfWorkgroup_PostgreSQL(benchmark::State &s)
{
    readList(s, true, true, kl::klvmInChargeOfWorkgroup);
}
void BM_TimeListCount_InChargeOfProject_PostgreSQL(benchmark::State &s)
{
    // User 0 is entered as leader of project 0 alone, since m * 7 mod 5000 is 0 for no other m
    // below 1000. That project has 100 time entries and no subproject.
    readList(s, true, true, kl::klvmInChargeOfProject);
}
// User 0 booked 20 of the entries, n = 0, 5000 and so on up to 95000.
void BM_TimeListCount_Own_PostgreSQL(benchmark::State &s) { readList(s, true, true, kl::klvmOwn); }
void BM_TimeListRows_Unfiltered_PostgreSQL(benchmark::State &s) { readList(s, false, false, kl::klvmAll); }
void BM_TimeListRows_Workgroup_PostgreSQL(benchmark::State &s) { readList(s, false, true, kl::klvmWorkgroup); }

// Each benchmark names setUp itself, so any one of them can be run alone. No iteration count is
// set, which leaves it to the library.
BENCHMARK(BM_TimeListCount_Unfiltered_PostgreSQL)->Setup(setUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeListCount_Workgroup_PostgreSQL)->Setup(setUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeListCount_InChargeOfWorkgroup_PostgreSQL)->Setup(setUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeListCount_InChargeOfProject_PostgreSQL)->Setup(setUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeListCount_Own_PostgreSQL)->Setup(setUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeListRows_Unfiltered_PostgreSQL)->Setup(setUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeListRows_Workgroup_PostgreSQL)->Setup(setUp)->Unit(benchmark::kMillisecond);

} // namespace rightsfilter_bench
