// The common text log: a million lines from 4 threads (open, plain and close
// lines, as the trace callers write them), against plain append loops to a file
// in the same run: one keeping the file open, one opening it per line as the log does.
#include "fileutil.h"
#include "kl_registry.h"
#include "klfuncs_log.h"
#include "sysinfo.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace {

constexpr int kThreads = 4;
constexpr int kLinesPerThread = 250'000;   // 4 x 250,000 = one million lines

std::unique_ptr<QTemporaryDir> g_dir;
std::unique_ptr<kl::ScopedRegistryStore> g_registry;

void setUpLog(const benchmark::State &)
{
    g_dir = std::make_unique<QTemporaryDir>();
    const QString folder = g_dir->path();
    g_registry = std::make_unique<kl::ScopedRegistryStore>(std::make_shared<kl::MemoryRegistryStore>());
    kl::WriteAppRegValue(QStringLiteral("Configuration"), QStringLiteral("Logfilepath"), kl::TVariant(folder));
    kl::SetLogUserNameOverride(QStringLiteral("svc"));
    kl::ResetCommonLog();
}

void tearDownLog(const benchmark::State &)
{
    kl::ResetCommonLog();
    kl::ClearRecentLogLines();
    kl::SetLogUserNameOverride(QString());
    g_registry.reset();
    g_dir.reset();
}

const QString kText = QStringLiteral("TTerminalManager.Poll() - Terminal 3 gelesen, 12 Buchungen");

void BM_WriteLog_4Threads(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        // START, plain, END: the shared indentation moves as in real trace output.
        const int kind = i % 3 == 0 ? kl::kllkOpen : i % 3 == 1 ? kl::kllkPlain : kl::kllkClose;
        kl::WriteLog(kText, kind);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteLog_4Threads)
    ->Setup(setUpLog)
    ->Teardown(tearDownLog)
    ->Threads(kThreads)
    ->Iterations(kLinesPerThread)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Baseline: the same lines (with a fixed prefix) appended to a file that stays open.
void BM_Baseline_AppendLoopOpenFile(benchmark::State &state)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("plain.log")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        state.SkipWithError("cannot open the file");
        return;
    }
    const QByteArray line = QStringLiteral("05.03.2026 14:07:09 svc: ").toUtf8() + kText.toUtf8() + '\n';
    for (auto _ : state)
        file.write(line);
    file.close();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Baseline_AppendLoopOpenFile)
    ->Iterations(kThreads * kLinesPerThread)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Baseline: open, append one line, close - the log's own I/O pattern - from 4 threads.
std::mutex g_plainMutex;
std::unique_ptr<QTemporaryDir> g_plainDir;

void setUpPlain(const benchmark::State &) { g_plainDir = std::make_unique<QTemporaryDir>(); }
void tearDownPlain(const benchmark::State &) { g_plainDir.reset(); }

void BM_Baseline_AppendLoopOpenPerLine_4Threads(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(g_plainDir->filePath(QStringLiteral("plain.log")));
    const QByteArray line = QStringLiteral("05.03.2026 14:07:09 svc: ").toUtf8() + kText.toUtf8() + '\n';
    for (auto _ : state) {
        std::lock_guard lock(g_plainMutex);
        const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            benchmark::DoNotOptimize(::write(fd, line.constData(), size_t(line.size())));
            ::close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Baseline_AppendLoopOpenPerLine_4Threads)
    ->Setup(setUpPlain)
    ->Teardown(tearDownPlain)
    ->Threads(kThreads)
    ->Iterations(kLinesPerThread)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
