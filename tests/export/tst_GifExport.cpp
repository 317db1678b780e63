#include "ExportFixtures.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include "engine/TracedDrawing.h"
#include "export/AnimationFrames.h"
#include "export/ExportFiles.h"
#include "export/GifWriter.h"

#include <QDir>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace orbelin;
using namespace orbelin::test;

namespace {

QList<QImage> gifFrames(const QString& path) {
    QImageReader reader(path, "gif");
    QList<QImage> frames;
    QImage frame;
    while (reader.read(&frame))
        frames.append(frame.convertToFormat(QImage::Format_RGB32));
    return frames;
}

// The delays (hundredths of a second) of the frames, read from their graphic control blocks.
QList<int> gifDelays(const QByteArray& gif) {
    QList<int> delays;
    for (qsizetype i = gif.indexOf("\x21\xF9\x04"); i >= 0; i = gif.indexOf("\x21\xF9\x04", i + 1))
        delays.append(quint8(gif[i + 4]) | (quint8(gif[i + 5]) << 8));
    return delays;
}

qint64 drawnPixels(const QImage& image, QRgb background) {
    qint64 n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != background;
    return n;
}

// Whether every pixel drawn in `before` holds the same colour in `after`.
bool keepsPixels(const QImage& before, const QImage& after, QRgb background) {
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != background && after.pixel(x, y) != before.pixel(x, y))
                return false;
    return true;
}

} // namespace

class tst_GifExport : public QObject {
    Q_OBJECT
private slots:
    // 60 frames of the spiral growing, the last one the canvas itself, colour for colour.
    void framesGrowToTheCanvas_data() {
        QTest::addColumn<SpiralParameters>("spiral");
        QTest::newRow("default spiral") << SpiralParameters{};
        QTest::newRow("gradient") << gradientSpiral();
        // Fewer colours along the curve than the palette holds: every one of them exact.
        SpiralParameters along = alongSpiral(Colouring::AlongReturn);
        along.color1 = rgbValue(0, 0, 0);
        along.color2 = rgbValue(0, 90, 90);
        QTest::newRow("along the curve, copies") << along;
    }
    void framesGrowToTheCanvas() {
        QFETCH(SpiralParameters, spiral);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.gif"));
        const ExportScene scene = sceneOf(QSize(320, 240), {spiral});
        AnimationOptions options;
        QVERIFY(exportAnimation(path, scene, options));
        const QList<QImage> frames = gifFrames(path);
        QCOMPARE(frames.size(), 60);
        const QRgb white = qRgb(255, 255, 255);
        qint64 before = 0;
        for (qsizetype k = 0; k < frames.size(); ++k) {
            const qint64 n = drawnPixels(frames[k], white);
            QVERIFY2(n >= before && (k == 0 || frames[k] != frames[k - 1]),
                     qPrintable(QStringLiteral("frame %1 does not grow").arg(k)));
            // A simple spiral keeps what it drew; a gradient's narrower passes draw over the wider,
            // and the colours along a curve over those before where the curve crosses itself.
            if (k > 0 && !spiral.usesSecondColour())
                QVERIFY2(keepsPixels(frames[k - 1], frames[k], white), qPrintable(QString::number(k)));
            before = n;
        }
        QCOMPARE(frames.last(), canvasOf(scene));
        QCOMPARE(gifDelays(readBytes(path)), QList<int>(60, 5));
    }

    // The palette holds the colours along a curve: all of them when they fit, else an even spread
    // from the first to the last.
    void alongColoursInThePalette_data() {
        QTest::addColumn<QRgb>("end");
        QTest::addColumn<bool>("all");
        QTest::newRow("few colours") << qRgb(0, 90, 0) << true;
        QTest::newRow("many colours") << qRgb(255, 255, 255) << false;
    }
    void alongColoursInThePalette() {
        QFETCH(QRgb, end);
        QFETCH(bool, all);
        SpiralParameters along = alongSpiral(Colouring::Along);
        along.color1 = rgbValue(0, 0, 0);
        along.color2 = rgbValue(qRed(end), qGreen(end), qBlue(end));
        // A drawing in one colour before it grows with the other.
        const ExportScene scene = sceneOf(QSize(320, 240), {SpiralParameters{}, along});
        AnimationFrames frames(scene, {true});
        const QList<QRgb> colours = frames.passColours();
        const TracedDrawing traced(scene.drawings[1]);
        QSet<QRgb> runs;
        for (const ColourRun& run : traced.colourRuns)
            runs.insert(toQRgb(run.color));
        QCOMPARE(colours.first(), qRgb(0, 0, 0));
        QCOMPARE(colours.size(), all ? runs.size() + 1 : AnimationFrames::kMostPassColours);
        QCOMPARE(QSet<QRgb>(colours.begin(), colours.end()).size(), colours.size() - 1); // black twice
        for (qsizetype i = 1; i < colours.size(); ++i)
            QVERIFY(runs.contains(colours[i]));
        QCOMPARE(colours.last(), end);
    }

    // The width, the hold on the last frame, and every drawing in order.
    void options() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.gif"));
        SpiralParameters second;
        second.outside = true;
        second.outer = 50;
        second.color1 = rgbValue(0, 128, 0);
        const ExportScene scene = sceneOf(QSize(320, 240), {SpiralParameters{}, second});
        const QImage canvas = canvasOf(scene);
        AnimationOptions options;
        options.frames = 10;
        options.delayMs = 120;
        options.holdMs = 2000;
        options.width = 160;
        QVERIFY(exportAnimation(path, scene, options));
        QList<QImage> frames = gifFrames(path);
        QCOMPARE(frames.size(), 10);
        QCOMPARE(frames[0].size(), QSize(160, 120));
        QCOMPARE(gifDelays(readBytes(path)), QList<int>({12, 12, 12, 12, 12, 12, 12, 12, 12, 212}));
        // Scaled down, the last frame is the canvas scaled down, up to the palette.
        const QImage small = canvas.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int worst = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) {
                const QRgb a = frames.last().pixel(x, y), b = small.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        QVERIFY2(worst <= 64, qPrintable(QString::number(worst)));

        // The last drawing grows over the first; with all drawings, the first grows too.
        options.width = 0;
        QVERIFY(exportAnimation(path, scene, options));
        frames = gifFrames(path);
        QImage first = sceneBackground(scene);
        drawSpiralRun(first, scene.drawings[0].spiral);
        // Every pixel of the first drawing is there, unless the second has begun to draw over it.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (first.pixel(x, y) != qRgb(255, 255, 255))
                    QVERIFY(frames[0].pixel(x, y) == first.pixel(x, y) ||
                            frames[0].pixel(x, y) == qRgb(0, 128, 0));
        options.allDrawings = true;
        QVERIFY(exportAnimation(path, scene, options));
        frames = gifFrames(path);
        QVERIFY(drawnPixels(frames[0], qRgb(255, 255, 255)) < drawnPixels(first, qRgb(255, 255, 255)));
        QCOMPARE(frames.last(), canvas);
    }

    // A photo of many colours is reduced to the palette; the lines keep their exact colours.
    void photoIsReduced() {
        ExportScene scene = sceneOf(QSize(200, 150), {gradientSpiral()});
        QImage photo(200, 150, QImage::Format_RGB32);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x)
                photo.setPixel(x, y, qRgb(x, y, (x * y) % 256));
        scene.picture = photo;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.gif"));
        AnimationOptions options;
        options.frames = 10;
        QVERIFY(exportAnimation(path, scene, options));
        const QImage last = gifFrames(path).last();
        const QImage canvas = canvasOf(scene);
        qint64 lineMismatch = 0, error = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) {
                const QRgb a = last.pixel(x, y), b = canvas.pixel(x, y);
                if (b != photo.pixel(x, y))
                    lineMismatch += a != b;
                else
                    error += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                             std::abs(qBlue(a) - qBlue(b));
            }
        QCOMPARE(lineMismatch, 0);
        QVERIFY2(error / (200 * 150) < 30, qPrintable(QString::number(error / (200 * 150))));
    }

    // A cancelled export leaves the old file as it was and nothing else behind.
    void cancelLeavesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.gif"));
        QVERIFY(writeBytes(path, "old"));
        bool cancelled = false;
        int calls = 0;
        const FileStatus status = exportAnimation(
            path, sceneOf(QSize(320, 240), {SpiralParameters{}}), AnimationOptions{},
            [&](int done, int total) {
                ++calls;
                return !(done == 5 && total == 60);
            },
            &cancelled);
        QVERIFY(!status.ok);
        QVERIFY(cancelled);
        QCOMPARE(calls, 5);
        QCOMPARE(readBytes(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"a.gif"});
    }

    // A write that fails part-way is reported and leaves the old file.
    void failedWriteIsReported() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.gif"));
        QVERIFY(writeBytes(path, "old"));
        FileSizeLimit limit(4096);
        QVERIFY(limit.active());
        bool cancelled = true;
        const FileStatus status = exportAnimation(path, sceneOf(QSize(320, 240), {gradientSpiral()}),
                                                  AnimationOptions{}, {}, &cancelled);
        QVERIFY(!status.ok);
        QVERIFY(!cancelled);
        QVERIFY(!status.error.isEmpty());
        QCOMPARE(readBytes(path), QByteArray("old"));
    }

    void delayRounding_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("hundredths");
        QTest::newRow("10 ms") << 10 << 1;
        QTest::newRow("54 ms") << 54 << 5;
        QTest::newRow("55 ms") << 55 << 6;
        QTest::newRow("0 ms is the shortest") << 0 << 1;
    }
    void delayRounding() {
        QFETCH(int, ms);
        QFETCH(int, hundredths);
        QCOMPARE(GifWriter::delayHundredths(ms), hundredths);
    }
};

ORBELIN_TEST(tst_GifExport)
#include "tst_GifExport.moc"
