// The smooth PNG export on the window's thread, as it was, against the same export on a worker with
// its progress reported to an event loop that goes on ticking (as the window's does). The figure to
// watch is beside / in place, which stays at or below 1.1.
#include "LargestRun.h"
#include "export/PrintReady.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QPromise>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <benchmark/benchmark.h>

using namespace orbelin;

namespace {

// A gradient of 10 passes on 800 x 600, exported 8192 pixels wide.
// The largest run with ten passes at 180 % in the middle of an 800 x 600 canvas.
ExportScene scene() {
    ExportScene s;
    s.size = QSize(800, 600);
    SpiralParameters p = bench::largestRun(180, 600);
    p.penWidth = 10;
    p.centerX = s.size.width() / 2.0;
    p.centerY = s.size.height() / 2.0;
    s.drawings.append({p, kAllSegments});
    return s;
}

PrintReadyOptions options() {
    PrintReadyOptions o;
    o.size = QSize(8192, 6144);
    return o;
}

const ByteSink kNullSink = [](const char* bytes, qint64 length) {
    benchmark::DoNotOptimize(bytes);
    return length >= 0;
};

void inPlace(benchmark::State& state) {
    const ExportScene s = scene();
    for (auto _ : state)
        benchmark::DoNotOptimize(writePrintReadyPng(s, options(), kNullSink, printReadyThreads()));
}

void beside(benchmark::State& state) {
    const ExportScene s = scene();
    for (auto _ : state) {
        QEventLoop loop;
        QTimer ticks;
        ticks.start(10);
        QFutureWatcher<void> watcher;
        int shown = 0;
        QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged,
                         [&](int value) { shown = value; });
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        bool written = false;
        watcher.setFuture(QtConcurrent::run([&](QPromise<void>& promise) {
            written =
                writePrintReadyPng(s, options(), kNullSink, printReadyThreads(), [&](int done, int total) {
                    promise.setProgressRange(0, total);
                    promise.setProgressValue(done);
                    return !promise.isCanceled();
                });
        }));
        loop.exec();
        benchmark::DoNotOptimize(written);
        benchmark::DoNotOptimize(shown);
    }
}

} // namespace

BENCHMARK(inPlace)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(beside)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
