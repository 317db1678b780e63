// The largest run the program can make: record "2; 149; 80; 60; 1; 20; 255; 16711680;" (80 turns,
// 20 passes, 2,304,000 segments), drawn whole, and the tracer alone without drawing.
#include "LargestRun.h"
#include "engine/Rasteriser.h"
#include "engine/SpiralRun.h"
#include "engine/SpiralTracer.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace orbelin;

namespace {

using bench::largestRun;

// The whole run: range(2) picks the way it is drawn: 0 segment by segment through the reference
// rasteriser (the window's way), otherwise traced once and drawn in that many bands.
void wholeRun(benchmark::State& state) {
    const int scale = int(state.range(0));
    const int size = int(state.range(1));
    const int bands = int(state.range(2));
    const SpiralParameters settings = largestRun(scale, size);
    QImage image(size, size, QImage::Format_RGB32);
    qint64 segments = 0;
    for (auto _ : state) {
        image.fill(0xFFFFFFFF);
        segments += bands == 0 ? drawSpiralRunSegmentBySegment(image, settings).segments
                               : drawSpiralRun(image, settings, bands).segments;
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["segments/s"] = benchmark::Counter(double(segments), benchmark::Counter::kIsRate);
}

// Takes the segments and throws them away.
class NullHost : public SegmentSink {
public:
    float sink = 0.0f;
    void drawPolyline(const PassPen&, const float* xy, qsizetype points) override {
        for (qsizetype i = 0; i + 1 < points; ++i)
            sink += xy[2 * i] + xy[2 * i + 1] + xy[2 * i + 2] + xy[2 * i + 3];
    }
};

void tracerAlone(benchmark::State& state) {
    SpiralInputs in;
    in.spiral.outer = 149;
    in.spiral.inner = 80;
    in.spiral.outside = false;
    in.spiral.offset = 60;
    in.spiral.type = 2;
    in.GradientPasses = 20;
    in.spiral.centerX = 200;
    in.spiral.centerY = 200;
    NullHost host;
    qint64 segments = 0;
    for (auto _ : state) {
        qint32 segmentCount = 0;
        for (int k = 20; k >= 1; --k) {
            in.pass = {20 - k, {k, kBlack}};
            DrawSpiral(in, segmentCount, host);
        }
        segments += 80 * 20 * kSegmentsPerTurn;
        benchmark::DoNotOptimize(host.sink);
    }
    state.counters["segments/s"] = benchmark::Counter(double(segments), benchmark::Counter::kIsRate);
}

// The rasteriser alone: short segments (0.8 pixel, as at 100 %) around a circle, at one pen width.
void rasteriser(benchmark::State& state) {
    const int width = int(state.range(0));
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(0xFFFFFFFF);
    constexpr int kSteps = 1440;
    float xs[kSteps + 1];
    float ys[kSteps + 1];
    for (int i = 0; i <= kSteps; ++i) {
        xs[i] = float(200.0 + 180.0 * std::cos(i * 0.8 / 180.0));
        ys[i] = float(200.0 + 180.0 * std::sin(i * 0.8 / 180.0));
    }
    qint64 segments = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i)
            benchmark::DoNotOptimize(
                drawSegment(image, xs[i], ys[i], xs[i + 1], ys[i + 1], width, 0xFF0000FF));
        segments += kSteps;
    }
    state.counters["segments/s"] = benchmark::Counter(double(segments), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(rasteriser)->Arg(1)->Arg(3)->Arg(10)->Arg(20);
BENCHMARK(wholeRun)
    ->ArgNames({"scale", "size", "bands"})
    ->ArgsProduct({{100}, {400}, {0, 1, 2}})
    ->ArgsProduct({{500}, {2000}, {0, 1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(tracerAlone)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
