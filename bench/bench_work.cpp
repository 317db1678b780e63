// Long work on the window's thread, as it was, against the same work on a worker with its progress
// reported to an event loop that goes on ticking (as the window's does): the smooth PNG export, the
// plot SVG export, Save of a large canvas as PNG and Open design's redraw. The figure to watch is
// beside / in place for each, which stays at or below 1.1.
#include "LargestRun.h"
#include "engine/RenderDrawings.h"
#include "export/Design.h"
#include "export/DesignFiles.h"
#include "export/PlotWriter.h"
#include "export/PrintReady.h"
#include "forms/BackgroundWork.h"
#include "mainwindow/frmOrbelin2.h"

#include <QTemporaryDir>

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

// Runs `job` on a worker as BackgroundWork does, its progress and end reported to an event loop
// that ticks every 10 ms meanwhile.
FileStatus onWorker(const std::function<FileStatus(WorkControl&)>& job) {
    QEventLoop loop;
    QTimer ticks;
    ticks.start(10);
    QFutureWatcher<void> watcher;
    int shown = 0;
    QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged, [&](int value) { shown = value; });
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    FileStatus status;
    watcher.setFuture(QtConcurrent::run([&](QPromise<void>& promise) {
        WorkControl control(promise);
        status = job(control);
    }));
    loop.exec();
    benchmark::DoNotOptimize(shown);
    return status;
}

// Eight of the largest runs at 400 % across a 3000 x 3000 canvas.
ExportScene heavyScene() {
    ExportScene s;
    s.size = QSize(3000, 3000);
    for (int i = 0; i < 8; ++i) {
        SpiralParameters p = bench::largestRun(400, 3000);
        p.centerX = 700 + 200 * i;
        p.centerY = 1500 + (i % 2 ? 100 : -100);
        s.drawings.append({p, kAllSegments});
    }
    return s;
}

QString scratch(const char* name) {
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

// The plot SVG export: in place as the window did it, and beside with Cancel looked at as it goes.
void plotInPlace(benchmark::State& state) {
    const ExportScene s = heavyScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(exportPlotSvg(scratch("plot.svg"), s, PlotOptions{}));
}

void plotBeside(benchmark::State& state) {
    const ExportScene s = heavyScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(onWorker([&](WorkControl& control) {
            return exportPlotSvg(scratch("plot.svg"), s, PlotOptions{}, control.going());
        }));
}

// Save of a 7000 x 5000 canvas as a PNG with its design.
QImage largeCanvas() {
    ExportScene s;
    s.size = QSize(7000, 5000);
    s.drawings.append({bench::largestRun(1000, 5000), kAllSegments});
    return renderDrawings(Backdrop{s.size, qRgb(255, 255, 255), {}}, s.drawings);
}

void saveInPlace(benchmark::State& state) {
    const QImage canvas = largeCanvas();
    for (auto _ : state)
        benchmark::DoNotOptimize(writePngFileWithDesign(scratch("save.png"), canvas, "design"));
}

void saveBeside(benchmark::State& state) {
    const QImage canvas = largeCanvas();
    for (auto _ : state)
        benchmark::DoNotOptimize(onWorker([&](WorkControl& control) {
            return writePngFileWithDesign(scratch("save.png"), canvas, "design", control.going());
        }));
}

// Open design's redraw: the whole render at once on the window's thread, as it was, against the
// worker's render pass by pass (frmOrbelin2::drawDesign).
void openInPlace(benchmark::State& state) {
    const ExportScene s = heavyScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderDrawings(Backdrop{s.size, qRgb(255, 255, 255), {}}, s.drawings));
}

void openBeside(benchmark::State& state) {
    const ExportScene s = heavyScene();
    for (auto _ : state) {
        QImage drawn;
        benchmark::DoNotOptimize(onWorker([&](WorkControl& control) {
            return frmOrbelin2::drawDesign(Backdrop{s.size, qRgb(255, 255, 255), {}}, s.drawings, drawn,
                                           control);
        }));
        benchmark::DoNotOptimize(drawn);
    }
}

} // namespace

BENCHMARK(inPlace)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(beside)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(plotInPlace)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(plotBeside)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(saveInPlace)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(saveBeside)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(openInPlace)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(openBeside)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
