// The largest run the program can make: record "2; 149; 80; 60; 1; 20; 255; 16711680;" (80 turns,
// 20 passes, 2,304,000 segments), drawn whole, and the tracer alone without drawing.
#include "LargestRun.h"
#include "engine/CurveKind.h"
#include "engine/Rasteriser.h"
#include "engine/SpiralRun.h"
#include "engine/SpiralTracer.h"

#include <benchmark/benchmark.h>

#include <chrono>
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

// The tracer of each curve kind against the classic tracer, per segment, in one run: the classic
// largest run (20 passes of 115,200 segments, each pass traced afresh) and curves of about
// 2.3 M segments of the other kinds (a kind's single copy has fewer, so they are drawn with repeats):
// kit ring 299 / wheel 150 (216,000 segments) x 11 copies, 6 rotors with rates up to 99
// (142,560 segments) x 16 copies, and a wheel of 149 teeth on an oval of 601 (1,287,360 segments)
// x 2 copies. The counters are each kind's time per segment over the classic's.
SpiralParameters shapedBench(CurveKindId kind, int copies) {
    SpiralParameters s;
    s.type = int(SpiralType::Shaped);
    s.shape.kind = kind;
    s.shape.copies = copies;
    s.shape.turnStep = 5;
    s.centerX = 400;
    s.centerY = 400;
    return s;
}

double secondsPerSegment(const SpiralInputs& in, int passes, NullHost& host, qint64& segments) {
    const auto start = std::chrono::steady_clock::now();
    qint64 traced = 0;
    for (int k = passes; k >= 1; --k) {
        SpiralInputs pass = in;
        pass.pass = {passes - k, {k, kBlack}};
        qint32 segmentCount = 0;
        DrawSpiral(pass, segmentCount, host);
        traced += curveFacts(in.spiral).segments();
    }
    segments = traced;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(traced);
}

void kindsAgainstClassic(benchmark::State& state) {
    SpiralInputs classic;
    classic.spiral = largestRun(100, 400);
    classic.GradientPasses = 20;

    SpiralParameters kit = shapedBench(CurveKindId::Kit, 11);
    kit.shape.ring = 299;
    kit.shape.wheel = 150;
    kit.shape.hole = 9;
    SpiralParameters rotors = shapedBench(CurveKindId::Rotors, 16);
    rotors.shape.armCount = 6;
    rotors.shape.arms = {{{60, 1, 0}, {40, -7, 20}, {25, 17, 0}, {12, -31, 90}, {8, 57, 0}, {4, 99, 45}}};
    SpiralParameters track = shapedBench(CurveKindId::Track, 2);
    track.shape.track = TrackShape::Oval;
    track.shape.trackTeeth = 601;
    track.shape.wheel = 149;
    track.shape.hole = 10;
    track.shape.faceOutside = true;
    // The classic curve itself as 20 copies of one pass: what the driver costs a curve of
    // millions of points, whatever its kind.
    SpiralParameters circles = shapedBench(CurveKindId::Circles, 20);
    circles.outer = 149;
    circles.inner = 80;
    circles.offset = 60;
    const SpiralParameters kinds[] = {kit, rotors, track, circles};

    NullHost host;
    double classicTime = 0.0;
    double kindTime[4] = {};
    qint64 counts[5] = {};
    for (auto _ : state) {
        classicTime += secondsPerSegment(classic, 20, host, counts[0]);
        for (int k = 0; k < 4; ++k)
            kindTime[k] += secondsPerSegment(tracerInputs(kinds[k]), 1, host, counts[k + 1]);
        benchmark::DoNotOptimize(host.sink);
    }
    state.counters["classic ns/segment"] = 1e9 * classicTime / double(state.iterations());
    state.counters["classic segments"] = double(counts[0]);
    const char* names[] = {"kit", "rotors", "track", "circles x 20 copies"};
    for (int k = 0; k < 4; ++k) {
        state.counters[std::string(names[k]) + " / classic"] = kindTime[k] / classicTime;
        state.counters[std::string(names[k]) + " segments"] = double(counts[k + 1]);
    }
}

BENCHMARK(kindsAgainstClassic)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(rasteriser)->Arg(1)->Arg(3)->Arg(10)->Arg(20);
BENCHMARK(wholeRun)
    ->ArgNames({"scale", "size", "bands"})
    ->ArgsProduct({{100}, {400}, {0, 1, 2}})
    ->ArgsProduct({{500}, {2000}, {0, 1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(tracerAlone)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
