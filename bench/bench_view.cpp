// What the canvas view costs on the screen, with a 2000 x 2000 canvas in a window of 1600 x 1000
// (a canvas frame of about 1475 x 785, as a maximised window on a common screen):
// - the preview's latency, from a value change of the first radius (the slider as a drag moves
//   it) to the repainted overlay, for the largest run "2; 149; 80; 60; 1; 20; 255; 16711680;" at
//   500 %: every value a new curve (traced afresh), or values seen before (kept curves);
// - a repaint of the whole frame at 25 %, 100 % and 3200 % zoom, without the overlay; at 25 %
//   also right after the picture changed everywhere (the shrunken view computed afresh).
// The 100 % repaint is the reference the others are read against.
#include "LargestRun.h"
#include "WidgetBenchMain.h"
#include "canvas/CanvasView.h"
#include "canvas/PictureBox.h"
#include "common/SharedState.h"
#include "forms/Prompts.h"
#include "forms/Services.h"
#include "mainwindow/frmOrbelin2.h"

#include <QAction>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace orbelin;

namespace {

struct Window {
    QTemporaryDir folder;
    QtPrompts prompts;
    Services services{&prompts, {}, folder.path(), Twips(96.0, 96.0)};
    SharedState state;
    frmOrbelin2 window{state, services};

    explicit Window(bool preview) {
        window.resize(1600, 1000);
        window.show();
        window.MakeNewImage(services.twips.fromPxX(2000), services.twips.fromPxY(2000),
                            QStringLiteral("bench"));
        if (window.mnuPreview->isChecked() != preview)
            window.mnuPreview->trigger();
        const SpiralParameters s = bench::largestRun(500, 2000);
        state.ScalePercent = s.scalePercent;
        window.opt3D->setChecked(true);
        window.hscOuter->setValue(s.outer);
        window.hscInner->setValue(s.inner);
        window.optInner->setChecked(true);
        window.hscOffset->setValue(s.offset);
        window.hscWidth->setValue(s.penWidth);
        settle();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// Every value a new curve: the slider runs over 100..149 and back, more values than are kept.
void previewLatencyNewCurve(benchmark::State& bench) {
    Window w(true);
    int value = 149;
    int step = -1;
    for (auto _ : bench) {
        value += step;
        if (value == 100 || value == 149)
            step = -step;
        w.window.hscOuter->setValue(value);
        Window::settle();
    }
    bench.counters["traced"] = double(w.window.canvasView().previewCurve().traced());
}

// Back and forth between two values: the curves are kept, only the overlay is painted.
void previewLatencyKeptCurve(benchmark::State& bench) {
    Window w(true);
    int value = 149;
    for (auto _ : bench) {
        value = value == 149 ? 148 : 149;
        w.window.hscOuter->setValue(value);
        Window::settle();
    }
}

// A synchronous repaint of everything the frame shows of the canvas.
void repaintFrame(benchmark::State& bench) {
    const double zoom = double(bench.range(0)) / 100.0;
    const bool changed = bench.range(1) != 0;
    Window w(false);
    PictureBox& canvas = *w.window.picDraw;
    w.window.canvasView().setZoom(zoom);
    Window::settle();
    const QRegion shown = canvas.visibleRegion();
    for (auto _ : bench) {
        if (changed) {
            bench.PauseTiming();
            canvas.clear();
            bench.ResumeTiming();
        }
        canvas.repaint(shown);
    }
    bench.counters["shown px"] = double(shown.boundingRect().width()) * shown.boundingRect().height();
}

} // namespace

BENCHMARK(previewLatencyNewCurve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(previewLatencyKeptCurve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(repaintFrame)
    ->ArgNames({"zoom%", "changed"})
    ->Args({100, 0})
    ->Args({25, 0})
    ->Args({3200, 0})
    ->Args({25, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    // The benchmark's choices never reach the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    return bench::runWidgetBenchmarks(argc, argv);
}
