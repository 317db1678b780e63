#pragma once

// The main function of a benchmark that needs widgets: an application on the offscreen platform
// unless another is asked for, then the benchmarks named on the command line.

#include <QApplication>

#include <benchmark/benchmark.h>

namespace orbelin::bench {

inline int runWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace orbelin::bench
