// Reading a large photo: the program's picture reader (whole file read, completeness check,
// decode) against the image reader alone on the same file.
#include "photos/PictureFile.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace orbelin;

namespace {

// A 4000 x 3000 picture with detail everywhere, so the jpg is of a realistic size.
QImage photo() {
    // Every pixel is set by the loop below, so the image needs no fill first.
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // One QRgb per pixel, as Format_RGB32 stores 32 bits each; the three channels vary with x,
        // y and their product, so neighbouring pixels differ.
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 7 + y) & 255, (x ^ y) & 255, (x * y / 64) & 255);
    }
    return image;
}

// The temporary directory is declared first so that it exists when the two paths are built from
// it, since members are initialised in declaration order.
struct Files {
    QTemporaryDir dir;
    QString jpg = dir.filePath(QStringLiteral("photo.jpg"));
    QString bmp = dir.filePath(QStringLiteral("photo.bmp"));
    Files() {
        const QImage image = photo();
        // The same picture as a JPEG at quality 90 and as an uncompressed BMP.
        image.save(jpg, "jpg", 90);
        image.save(bmp, "bmp");
    }
};

Files& files() {
    // Made and saved once, on the first call, which comes before a benchmark's timed loop; the
    // directory goes when the static is destroyed at exit.
    static Files f;
    return f;
}

void readWithPictureFile(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        QImage image = readPictureFile(path);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void readWithImageReader(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        QImageReader reader(path);
        // The format is judged from the file's bytes rather than its suffix.
        reader.setDecideFormatFromContent(true);
        QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PictureFileJpg(benchmark::State& state) {
    readWithPictureFile(state, files().jpg);
}
void BM_ImageReaderJpg(benchmark::State& state) {
    readWithImageReader(state, files().jpg);
}
void BM_PictureFileBmp(benchmark::State& state) {
    readWithPictureFile(state, files().bmp);
}
void BM_ImageReaderBmp(benchmark::State& state) {
    readWithImageReader(state, files().bmp);
}

// Each pair reads the same file, so their difference is the picture reader's cost beyond decoding.
BENCHMARK(BM_PictureFileJpg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageReaderJpg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureFileBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageReaderBmp)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
