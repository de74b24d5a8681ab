#pragma once
// The one application object of the desktop benchmarks (offscreen), shared by
// every benchmark file of the program.
#include <QApplication>

namespace kl::bench {

inline QApplication &BenchApplication()
{
    static int argc = 1;
    static char name[] = "kl_bench_desktop";
    static char *argv[] = {name, nullptr};
    // never destroyed: the benchmarks' database connections and caches are
    // process-wide statics, which must not outlive the application object
    static QApplication *instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *instance;
}

} // namespace kl::bench
