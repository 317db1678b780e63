// Writing one slide frame: a 2000 x 2000 canvas as a 24-bit Windows bitmap, written atomically,
// against the bare cost of writing the same number of bytes atomically, and against Qt's own
// bitmap writer.
#include "common/AtomicFile.h"
#include "slides/SlideFrames.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace orbelin;

namespace {

QImage canvas(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x)
            row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    return image;
}

void frame(benchmark::State& state) {
    const QImage image = canvas(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = slideFramePath(dir.path(), 1);
    qint64 bytes = 0;
    for (auto _ : state) {
        const FileStatus status = writeSlideFrame(path, image);
        if (!status)
            state.SkipWithError(qPrintable(status.error));
        bytes += 54 + qint64(image.width()) * 3 * image.height();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(frame)->Arg(2000)->Unit(benchmark::kMillisecond);

// The bytes alone: an already encoded bitmap written atomically.
void bytesOnly(benchmark::State& state) {
    const QByteArray data = encodeBitmap(canvas(int(state.range(0))));
    QTemporaryDir dir;
    const QString path = slideFramePath(dir.path(), 1);
    for (auto _ : state) {
        const FileStatus status = writeFileAtomically(path, data);
        if (!status)
            state.SkipWithError(qPrintable(status.error));
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(bytesOnly)->Arg(2000)->Unit(benchmark::kMillisecond);

void encodeOnly(benchmark::State& state) {
    const QImage image = canvas(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeBitmap(image).constData());
}
BENCHMARK(encodeOnly)->Arg(2000)->Unit(benchmark::kMillisecond);

// Qt's bitmap writer through the shared atomic picture writer, for comparison.
void qtWriter(benchmark::State& state) {
    const QImage image = canvas(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = slideFramePath(dir.path(), 1);
    for (auto _ : state) {
        const FileStatus status = writeImageAtomically(path, image, "bmp");
        if (!status)
            state.SkipWithError(qPrintable(status.error));
    }
}
BENCHMARK(qtWriter)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
