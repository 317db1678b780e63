// The largest run drawn in the main window, as a person starts it with the Start button: record
// "2; 149; 80; 60; 1; 20; 255; 16711680;" (80 turns, 20 passes, 2,304,000 segments) at 100 % on a
// 400 x 400 canvas and at 500 % on 2000 x 2000. The window is shown (every refresh repaints the
// changed part of the canvas and handles pending events) or hidden (the refreshes only handle
// events), to tell the cost of the screen from the cost of the drawing.
#include "LargestRun.h"
#include "WidgetBenchMain.h"
#include "canvas/PictureBox.h"
#include "common/SharedState.h"
#include "engine/SpiralRun.h"
#include "forms/ColorBox.h"
#include "forms/Prompts.h"
#include "forms/Services.h"
#include "mainwindow/frmOrbelin2.h"

#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace orbelin;

namespace {

void largestRunInWindow(benchmark::State& bench) {
    const int scale = int(bench.range(0));
    const int size = int(bench.range(1));
    const bool shown = bench.range(2) != 0;

    QTemporaryDir folder;
    QtPrompts prompts;
    Services services{&prompts, {}, folder.path(), Twips(96.0, 96.0), {}};
    SharedState state;
    frmOrbelin2 window(state, services);
    window.resize(2400, 2400);
    if (shown)
        window.show();
    window.MakeNewImage(services.twips.fromPxX(size), services.twips.fromPxY(size), QStringLiteral("bench"));
    if (!shown)
        window.hide();
    QCoreApplication::processEvents();

    state.SpiralType = 2;
    window.hscOuter->setValue(149);
    window.hscInner->setValue(80);
    window.optInner->setChecked(true);
    window.hscOffset->setValue(60);
    window.hscWidth->setValue(20);
    window.picStart->setBackColor(255);
    window.picEnd->setBackColor(16711680);
    state.ScalePercent = scale;

    qint64 segments = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        window.picDraw->clear();
        window.lstExamples->clear();
        QCoreApplication::processEvents();
        bench.ResumeTiming();
        window.cmdStart_Click();
        segments += 80 * 20 * 1440;
    }
    bench.counters["segments/s"] = benchmark::Counter(double(segments), benchmark::Counter::kIsRate);
}

// The same run drawn by the engine alone on an image of the canvas's size, in two bands on two
// threads, measured in the same sitting so that the two can be compared.
void largestRunEngineAlone(benchmark::State& bench) {
    const int scale = int(bench.range(0));
    const int size = int(bench.range(1));
    const SpiralParameters settings = bench::largestRun(scale, size);
    QImage image(size, size, QImage::Format_RGB32);
    for (auto _ : bench) {
        bench.PauseTiming();
        image.fill(0xFFFFFFFF);
        bench.ResumeTiming();
        benchmark::DoNotOptimize(drawSpiralRun(image, settings, 2).segments);
    }
}

} // namespace

BENCHMARK(largestRunEngineAlone)
    ->ArgNames({"scale", "size"})
    ->Args({100, 400})
    ->Args({500, 2000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(largestRunInWindow)
    ->ArgNames({"scale", "size", "shown"})
    ->Args({100, 400, 1})
    ->Args({100, 400, 0})
    ->Args({500, 2000, 1})
    ->Args({500, 2000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    return bench::runWidgetBenchmarks(argc, argv);
}
