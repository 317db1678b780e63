// Writing the drawings for a plotter against writing the plain SVG of the same scene, for the
// default spiral, a gradient and the largest run on 320 x 240. The counters give the figures the
// export dialog shows: points before and after simplifying, the file's bytes, and the pen-down and
// pen-up lengths before and after the paths are ordered. G-code and the theta-rho track of the
// largest run follow the same plot.
#include "engine/SpiralRecord.h"
#include "export/GcodeWriter.h"
#include "export/PlotWriter.h"
#include "export/SvgWriter.h"
#include "engine/TracedDrawing.h"
#include "export/ThetaRho.h"

#include <benchmark/benchmark.h>

#include <charconv>

using namespace orbelin;

namespace {

const char* const kRecords[] = {"1; 72; 16; 40; 1; 3; 0;", "2; 72; 16; 40; 2; 5; 255; 16711680;",
                                "2; 149; 80; 60; 1; 20; 255; 16711680;"};

ExportScene scene(int which) {
    QString error;
    SpiralParameters s =
        readStrictRecord(QString::fromLatin1(kRecords[which]), error).value_or(SpiralParameters{});
    ExportScene scene;
    scene.size = QSize(320, 240);
    s.centerX = 160;
    s.centerY = 120;
    scene.drawings.append({s, kAllSegments});
    return scene;
}

ByteSink counter(qint64& bytes) {
    return [&bytes](const char*, qint64 length) {
        bytes += length;
        return true;
    };
}

void plotSvg(benchmark::State& state) {
    const ExportScene s = scene(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        const PlotDrawing plot = orderedPlot(s, PlotOptions{});
        benchmark::DoNotOptimize(writePlotSvg(plot, counter(bytes)));
    }
    PlotDrawing plot = plotDrawing(s, PlotOptions{});
    const PlotSummary before = plotSummary(plot, PlotOptions{});
    orderForPlotting(plot);
    const PlotSummary after = plotSummary(plot, PlotOptions{});
    state.counters["bytes"] = double(bytes);
    state.counters["points_before"] = double(plot.tracedPoints);
    state.counters["points_after"] = double(plot.points);
    state.counters["pen_down_mm"] = after.penDown;
    state.counters["travel_before_mm"] = before.travel;
    state.counters["travel_after_mm"] = after.travel;
    state.SetLabel(kRecords[state.range(0)]);
}

// The bytes of the paths' data with every traced point written in the shortest text that reads
// back as the same single-precision number, as the plain SVG held them before it was trimmed.
double everyPointBytes(const ExportScene& s) {
    qint64 bytes = 0;
    for (const DrawnSpiral& d : s.drawings) {
        const TracedDrawing drawing(d);
        for (qsizetype p = 0; p < drawing.passes.size(); ++p)
            forEachChainPiece(
                drawing.points, 0, drawing.segmentsPerPass(), [&](const float* xy, qsizetype n) {
                    char digits[32];
                    for (qsizetype i = 0; i < 2 * n; ++i)
                        bytes += std::to_chars(digits, digits + sizeof digits, xy[i]).ptr - digits + 1;
                    bytes += 2;
                });
    }
    return double(bytes);
}

void plainSvg(benchmark::State& state) {
    const ExportScene s = scene(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        benchmark::DoNotOptimize(writeSvg(s, counter(bytes)));
    }
    state.counters["bytes"] = double(bytes);
    state.counters["every_point_bytes"] = everyPointBytes(s);
    state.SetLabel(kRecords[state.range(0)]);
}

// The same plot as G-code for each built-in machine (servo, Z axis, laser), laid out and written.
void gcode(benchmark::State& state) {
    const ExportScene s = scene(2);
    GcodeOptions options;
    options.profile.kind = MachineKind(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        const PlotDrawing plot = orderedPlot(s, PlotOptions{});
        benchmark::DoNotOptimize(writeGcode(plot, PlotOptions{}, options, counter(bytes)));
    }
    state.counters["bytes"] = double(bytes);
    state.SetLabel(machineKindName(options.profile.kind).toStdString());
}

// The same plot as a theta-rho track, laid out, joined and written.
void thetaRho(benchmark::State& state) {
    const ExportScene s = scene(2);
    qint64 bytes = 0;
    std::size_t points = 0;
    for (auto _ : state) {
        bytes = 0;
        const ThetaRhoTrack track = thetaRhoTrack(orderedPlot(s, PlotOptions{}), ThetaRhoOptions{});
        points = track.points.size();
        benchmark::DoNotOptimize(writeThetaRho(track, QStringLiteral("largest"), counter(bytes)));
    }
    state.counters["bytes"] = double(bytes);
    state.counters["points"] = double(points);
}

} // namespace

BENCHMARK(gcode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(thetaRho)->Unit(benchmark::kMillisecond);
BENCHMARK(plotSvg)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(plainSvg)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
