#pragma once
// The one application object of the desktop benchmarks (offscreen), shared by
// every benchmark file of the program.
#include <QApplication>

#include <memory>

namespace kl::bench {

inline QApplication &BenchApplication()
{
    static int argc = 1;
    static char name[] = "kl_bench_desktop";
    static char *argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *instance;
}

} // namespace kl::bench
