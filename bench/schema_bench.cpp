// A new database: building the level-82 schema on SQLite through the patch-level
// driver, against replaying the same schema and rows as one SQL script through
// the sqlite3 client (skipped when sqlite3 is not installed).
#include "dbparams.h"
#include "kladconnection.h"
#include "klpassword.h"
#include "klfuncs_startup.h"
#include "modelpatchhooks.h"
#include "patchdriver.h"
#include "sysconfiguration.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

struct SchemaSetup {
    SchemaSetup()
    {
        kl::KLFuncsInitialize();
        kl::KLConfigInitialize();
        kl::KLFuncsDBCoreInitialize();
    }
};

// Builds a new SQLite database in the file; true when every level succeeded.
bool createSQLite(const QString &file)
{
    static SchemaSetup setup;
    kl::TKLADConnection *main = kl::KLDBMainConnection();
    main->Close();
    QString path = file;
    main->SetParams(kl::KLDBParamsSQLite(path, QString(), QString(), QStringLiteral("bench"), QString(), true));
    main->SetCheckCreateRightsAfterConnect(false);
    main->Open();
    kl::TKLRecordingPatchProgress quiet;
    kl::TKLScopedPatchProgressSink sink(&quiet);
    kl::KLInstallModelPatchHooks();
    const bool ok = kl::KLDBApplyPatchLevels(main, kl::KLPatchUnattended);
    main->Close();
    return ok;
}

void BM_CreateSchemaSQLite(benchmark::State &state)
{
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state) {
        if (!createSQLite(dir.filePath(QStringLiteral("db%1.sqlite").arg(n++)))) {
            state.SkipWithError("creating the database failed");
            break;
        }
    }
}
BENCHMARK(BM_CreateSchemaSQLite)->Unit(benchmark::kMillisecond);

// The same schema and rows as one script (the dump of a database the driver
// built), replayed by the sqlite3 client into a new file.
void BM_ReplayScriptSqlite3(benchmark::State &state)
{
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        state.SkipWithError("sqlite3 is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.sqlite"));
    if (!createSQLite(source)) {
        state.SkipWithError("creating the source database failed");
        return;
    }
    QProcess dump;
    dump.start(sqlite3, {source, QStringLiteral(".dump")});
    dump.waitForFinished(60000);
    const QByteArray script = dump.readAllStandardOutput();
    if (script.isEmpty()) {
        state.SkipWithError("sqlite3 .dump gave nothing");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        QProcess replay;
        replay.start(sqlite3, {dir.filePath(QStringLiteral("replay%1.sqlite").arg(n++))});
        replay.write(script);
        replay.closeWriteChannel();
        if (!replay.waitForFinished(60000) || replay.exitCode() != 0) {
            state.SkipWithError("sqlite3 replay failed");
            break;
        }
    }
    state.counters["script_bytes"] = double(script.size());
}
BENCHMARK(BM_ReplayScriptSqlite3)->Unit(benchmark::kMillisecond);

// The one bcrypt hash a new database costs (the administrator's password, made
// deliberately slow); the replayed script carries the finished hash instead.
void BM_AdminPasswordHash(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(kl::HashUserPassword(QStringLiteral("kovelup"),
                                                      QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}")));
}
BENCHMARK(BM_AdminPasswordHash)->Unit(benchmark::kMillisecond);

} // namespace
