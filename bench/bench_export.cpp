// Writing an animated GIF of a drawing growing, against its parts done alone: the drawing once and
// the encoding of frames already drawn. The export draws every frame on top of the one before, so
// it should cost about one drawing plus one encoding; the figure to watch is
// export / (drawing + 2 x encoding), which stays below 1. And the smooth PNG of a curve coloured
// along its length against the same curve in one colour.
#include "engine/SpiralRun.h"
#include "export/AnimationFrames.h"
#include "export/ExportFiles.h"
#include "export/GifWriter.h"
#include "export/PrintReady.h"

#include <benchmark/benchmark.h>

using namespace orbelin;

namespace {

// range(0): 0 the default spiral on 320 x 240, 1 a gradient of 10 passes on 800 x 600.
ExportScene scene(int which) {
    ExportScene s;
    SpiralParameters p;
    if (which == 0) {
        s.size = QSize(320, 240);
    } else {
        s.size = QSize(800, 600);
        p.type = int(SpiralType::Gradient);
        p.outer = 149;
        p.inner = 80;
        p.offset = 60;
        p.penWidth = 10;
        p.color1 = 255;
        p.color2 = 16711680;
        p.scalePercent = 180;
    }
    p.centerX = s.size.width() / 2.0;
    p.centerY = s.size.height() / 2.0;
    s.drawings.append({p, kAllSegments});
    return s;
}

const ByteSink kNullSink = [](const char* bytes, qint64 length) {
    benchmark::DoNotOptimize(bytes);
    return length >= 0;
};

void gifExport(benchmark::State& state) {
    const ExportScene s = scene(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(writeAnimation(s, AnimationOptions{}, kNullSink));
}

void drawingAlone(benchmark::State& state) {
    const ExportScene s = scene(int(state.range(0)));
    QImage image(s.size, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(0xFFFFFFFF);
        drawSpiralRun(image, s.drawings[0].spiral);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The 60 frames drawn beforehand; only the palette and the encoding are timed.
void encodingAlone(benchmark::State& state) {
    const ExportScene s = scene(int(state.range(0)));
    AnimationFrames frames(s, AnimationOptions{});
    const QImage background = frames.background();
    const QList<QRgb> passes = frames.passColours();
    QList<QImage> drawn;
    for (int k = 0; k < frames.count(); ++k)
        drawn.append(frames.next());
    for (auto _ : state) {
        GifWriter gif(kNullSink, frames.frameSize(), GifPalette(passes, background));
        for (const QImage& frame : drawn)
            gif.addFrame(frame, kDefaultDelayMs);
        benchmark::DoNotOptimize(gif.finish());
    }
}

// The smooth PNG (1600 x 1200, 4 x 4 samples) of a curve in 4 copies of 3 turns each, range(0):
// 0 in one colour, 1 coloured along the curve 3 times there and back (a pass for each of its
// colour runs). The figure to watch is the second over the first.
void smoothAlongTheCurve(benchmark::State& state) {
    ExportScene s;
    s.size = QSize(800, 600);
    SpiralParameters p;
    p.type = int(SpiralType::Shaped);
    p.outer = 149;
    p.inner = 80;
    p.offset = 60;
    p.penWidth = 4;
    p.color1 = 255;
    p.color2 = 16711680;
    p.scalePercent = 180;
    p.shape.copies = 4;
    p.shape.turnStep = 10;
    p.shape.colouring = state.range(0) == 0 ? Colouring::Single : Colouring::Cycles;
    p.shape.cycles = 3;
    p.centerX = s.size.width() / 2.0;
    p.centerY = s.size.height() / 2.0;
    s.drawings.append({p, kAllSegments});
    for (auto _ : state)
        benchmark::DoNotOptimize(renderPrintReady(s, {QSize(1600, 1200), 4, false}, 1).constBits());
}

} // namespace

BENCHMARK(smoothAlongTheCurve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(gifExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(drawingAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(encodingAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
