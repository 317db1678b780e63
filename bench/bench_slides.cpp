// Writing one slide frame: a 2000 x 2000 canvas as a 24-bit Windows bitmap, written atomically,
// against the bare cost of writing the same bytes atomically and of encoding them.
#include "common/AtomicFile.h"
#include "common/BitmapStream.h"
#include "engine/LargeImage.h"
#include "slides/SlideFrames.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

using namespace orbelin;

namespace {

// A canvas as the main window makes it (in huge pages where the system allows).
QImage canvas(int size) {
    QImage image = largeImage(QSize(size, size));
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

// The bytes alone: the frame's file written again as it stands.
void bytesOnly(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = slideFramePath(dir.path(), 1);
    (void)writeSlideFrame(path, canvas(int(state.range(0))));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray data = file.readAll();
    for (auto _ : state) {
        const FileStatus status = writeFileAtomically(path, data);
        if (!status)
            state.SkipWithError(qPrintable(status.error));
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(bytesOnly)->Arg(2000)->Unit(benchmark::kMillisecond);

// Packing alone, from a canvas that is not in the cache (as after a run has drawn elsewhere), into
// a sink that keeps nothing.
void packOnly(benchmark::State& state) {
    const QImage image = canvas(int(state.range(0)));
    std::vector<char> other(std::size_t(64) << 20, 1);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < other.size(); i += 64)
            other[i] = char(other[i] + 1); // pushes the canvas out of the cache
        state.ResumeTiming();
        benchmark::DoNotOptimize(streamBitmap(image, [](const char*, qint64) { return true; }));
    }
}
BENCHMARK(packOnly)->Arg(2000)->Unit(benchmark::kMillisecond);

// Encoding alone, into memory.
void encodeOnly(benchmark::State& state) {
    const QImage image = canvas(int(state.range(0)));
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "bmp");
        benchmark::DoNotOptimize(bytes.constData());
    }
}
BENCHMARK(encodeOnly)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
