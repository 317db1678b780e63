// Exploring curves: a Surprise press (the search for a curve that obeys the rules and the
// preview's path of it) and Evolve's nine pictures after a click, for children of the largest
// run, against the engine drawing one such child.
#include "LargestRun.h"

#include "canvas/PreviewCurve.h"
#include "engine/SpiralRun.h"
#include "explore/EvolvePicture.h"
#include "explore/Explore.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>

#include <algorithm>

using namespace orbelin;

namespace {

// A canvas as the window makes it by default, the spiral in its middle.
constexpr QSize kCanvas(800, 600);

SpiralParameters windowBase() {
    SpiralParameters s;
    s.centerX = kCanvas.width() * 0.5;
    s.centerY = kCanvas.height() * 0.5;
    return s;
}

ExploreLimits windowLimits() {
    ExploreLimits limits;
    limits.canvas = kCanvas;
    return limits;
}

// Rules that let the largest run have children: it closes after 80 turns and is far too dense to
// plot, so only the turn limit and the density are opened up.
ExploreLimits largestRunLimits() {
    ExploreLimits limits;
    limits.canvas = QSize(640, 640);
    limits.turnLimit = 200;
    limits.maxCrossings = 255;
    limits.maxInk = 1.0;
    limits.minInk = 0.0;
    return limits;
}

// A Surprise press: the curve found for a seed and the preview's path of it. The worst press of
// the seeds run is reported as worst_ms.
void BM_SurprisePress(benchmark::State& state) {
    quint64 seed = 0;
    double worst = 0;
    const SpiralParameters base = windowBase();
    const ExploreLimits limits = windowLimits();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        PreviewCurve preview;
        const std::optional<SurpriseCurve> found = surpriseCurve(seed++, CurveKindId::Circles, base, limits);
        if (found)
            benchmark::DoNotOptimize(preview.path(found->spiral));
        worst = std::max(worst, double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_SurprisePress)->Unit(benchmark::kMillisecond)->Iterations(500);

// A click in Evolve: eight children bred (each checked against the rules) and the nine pictures
// drawn, the middle first; time_to_middle_ms is how long the middle took.
void BM_EvolveClick(benchmark::State& state) {
    const SpiralParameters parent = bench::largestRun(100, 640);
    quint64 seed = 1;
    double middle = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(evolvePicture(parent, kEvolvePictureSize));
        middle = std::max(middle, double(timer.nsecsElapsed()) / 1e6);
        const QList<EvolveChild> children = evolveChildren(parent, seed++, largestRunLimits());
        for (const EvolveChild& child : children)
            benchmark::DoNotOptimize(evolvePicture(child.spiral, kEvolvePictureSize));
        state.counters["children"] = double(children.size());
    }
    state.counters["time_to_middle_ms"] = middle;
}
BENCHMARK(BM_EvolveClick)->Unit(benchmark::kMillisecond)->Iterations(10);

// The nine pictures alone, without breeding.
void BM_EvolveNinePictures(benchmark::State& state) {
    const SpiralParameters parent = bench::largestRun(100, 640);
    const QList<EvolveChild> children = evolveChildren(parent, 1, largestRunLimits());
    for (auto _ : state) {
        benchmark::DoNotOptimize(evolvePicture(parent, kEvolvePictureSize));
        for (const EvolveChild& child : children)
            benchmark::DoNotOptimize(evolvePicture(child.spiral, kEvolvePictureSize));
    }
}
BENCHMARK(BM_EvolveNinePictures)->Unit(benchmark::kMillisecond)->Iterations(10);

// The reference: the engine drawing one such child as a run draws it (all 20 passes, 2.3 M
// segments) on its canvas.
void BM_EngineOneChild(benchmark::State& state) {
    const QList<EvolveChild> children = evolveChildren(bench::largestRun(100, 640), 1, largestRunLimits());
    const SpiralParameters child = children.isEmpty() ? bench::largestRun(100, 640) : children.first().spiral;
    QImage image(640, 640, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(drawSpiralRun(image, child));
    }
}
BENCHMARK(BM_EngineOneChild)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
