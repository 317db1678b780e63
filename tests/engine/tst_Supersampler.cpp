#include "TestRegistry.h"

#include "engine/ChainRasteriser.h"
#include "engine/SpiralRun.h"
#include "engine/Supersampler.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace orbelin;

namespace {

// Random spirals, scaled and moved by random amounts into the sample grid of an output of `size`
// at k samples a side, each pass with a random part of its segments (a stopped run).
std::vector<SampledDrawing> randomDrawings(QRandomGenerator& rng, QSize size, int k, int count) {
    std::vector<SampledDrawing> drawings;
    for (int i = 0; i < count; ++i) {
        SpiralParameters s;
        s.type = 1 + int(rng.bounded(2));
        s.outer = 20 + int(rng.bounded(130));
        s.inner = 5 + int(rng.bounded(70));
        s.outside = rng.bounded(2) == 1;
        s.offset = int(rng.bounded(60));
        s.penWidth = 3 + int(rng.bounded(6));
        s.scalePercent = 30 + int(rng.bounded(70));
        s.centerX = rng.generateDouble() * size.width();
        s.centerY = rng.generateDouble() * size.height();
        SampledDrawing d;
        d.chains = tracePass(s);
        const double f = k * (0.5 + rng.generateDouble());
        for (std::size_t j = 0; j < d.chains.xy.size(); ++j)
            d.chains.xy[j] = float(d.chains.xy[j] * f - (j % 2 ? s.centerY : s.centerX) * (f - k));
        for (const SpiralPass& p : spiralPasses(s)) {
            const qint64 segments =
                rng.bounded(4) == 0 ? qint64(rng.bounded(int(d.chains.segments))) : d.chains.segments;
            d.passes.push_back({std::max(1, int(p.width * f)), 0xFF000000u | rng.generate(), segments});
        }
        drawings.push_back(std::move(d));
    }
    return drawings;
}

// The plain way: every sample of the whole picture drawn at once, then averaged.
QImage drawnWhole(QSize size, int k, QRgb background, const std::vector<SampledDrawing>& drawings) {
    QImage samples(size * k, QImage::Format_RGB32);
    samples.fill(background);
    ChainRasteriser rasteriser(rasterTarget(samples), 0, samples.height() - 1);
    for (const SampledDrawing& d : drawings)
        for (const SampledPass& pass : d.passes) {
            rasteriser.beginPass(pass.width, pass.color);
            qint64 left = pass.segments;
            for (qsizetype c = 0; c < d.chains.chainCount() && left > 0; ++c) {
                const qsizetype points = std::min<qint64>(d.chains.chainPoints(c), left + 1);
                rasteriser.drawChain(d.chains.chain(c), points);
                left -= points - 1;
            }
            rasteriser.endPass();
        }
    QImage out(size, QImage::Format_RGB32);
    out.fill(background);
    const qsizetype stride = samples.bytesPerLine() / 4;
    for (int y = 0; y < size.height(); ++y)
        averageSamples(reinterpret_cast<const quint32*>(samples.constScanLine(y * k)), stride, k,
                       reinterpret_cast<QRgb*>(out.scanLine(y)), size.width());
    return out;
}

} // namespace

class tst_Supersampler : public QObject {
    Q_OBJECT
private slots:
    // Every colour averaged with itself comes back as it was, and halfway between black and white
    // in linear light is sRGB 188, not 128.
    void linearLight() {
        for (int v = 0; v < 256; ++v)
            QCOMPARE(srgbFromLinear(linearFromSrgb(v)), v);
        const quint32 samples[4] = {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u};
        QRgb out = 0xFF00FF00u;
        averageSamples(samples, 2, 2, &out, 1);
        QCOMPARE(out, qRgb(188, 188, 188));
    }

    // Samples not drawn on leave the background's share: an opaque one mixes in, a transparent one
    // leaves the coverage as alpha over the drawn colour.
    void undrawnSamples_data() {
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("opaque white") << qRgb(255, 255, 255) << qRgb(255, 188, 188);
        QTest::newRow("opaque red") << qRgb(255, 0, 0) << qRgb(255, 0, 0);
        QTest::newRow("transparent") << qRgba(0, 0, 0, 0) << qRgba(255, 0, 0, 128);
    }
    void undrawnSamples() {
        QFETCH(QRgb, background);
        QFETCH(QRgb, expected);
        const quint32 samples[4] = {0xFFFF0000u, 0u, 0u, 0xFFFF0000u};
        QRgb out = background;
        averageSamples(samples, 2, 2, &out, 1);
        QCOMPARE(out, expected);
        // Nothing drawn: the background stays as it is.
        const quint32 none[4] = {};
        out = background;
        averageSamples(none, 2, 2, &out, 1);
        QCOMPARE(out, background);
    }

    // Band by band on one or two threads gives exactly the picture drawn whole and averaged.
    void bandsMatchTheWholeDrawing_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("threads");
        QTest::addColumn<qsizetype>("bandBytes");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 3; ++seed) {
            QTest::addRow("k 1, seed %u", seed) << 1 << 1 << qsizetype(1) << seed;
            QTest::addRow("k 2, one-row bands, seed %u", seed) << 2 << 2 << qsizetype(1) << seed;
            QTest::addRow("k 3, 20 kB bands, seed %u", seed) << 3 << 2 << qsizetype(20000) << seed;
            QTest::addRow("k 4, one band, seed %u", seed) << 4 << 1 << (qsizetype(1) << 30) << seed;
            QTest::addRow("k 4, 64 kB bands, seed %u", seed) << 4 << 2 << qsizetype(65536) << seed;
        }
    }
    void bandsMatchTheWholeDrawing() {
        QFETCH(int, k);
        QFETCH(int, threads);
        QFETCH(qsizetype, bandBytes);
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        const QSize size(120 + int(rng.bounded(90)), 80 + int(rng.bounded(90)));
        const QRgb background = qRgb(250, 240, 200);
        const std::vector<SampledDrawing> drawings = randomDrawings(rng, size, k, 1 + int(rng.bounded(3)));
        const QImage expected = drawnWhole(size, k, background, drawings);

        QImage out(size, QImage::Format_RGB32);
        out.fill(background);
        QVERIFY(drawSupersampled(out, k, drawings, threads, bandBytes));
        QCOMPARE(out, expected);
        // Something was drawn, with blended edges.
        QSet<QRgb> colours;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                colours.insert(out.pixel(x, y));
        QVERIFY(colours.size() > (k > 1 ? 20 : 1));
    }

    void refusesWhatItCannotDraw_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("format");
        QTest::newRow("k 0") << 0 << int(QImage::Format_RGB32);
        QTest::newRow("k 9") << 9 << int(QImage::Format_RGB32);
        QTest::newRow("8-bit picture") << 2 << int(QImage::Format_Grayscale8);
    }
    void refusesWhatItCannotDraw() {
        QFETCH(int, k);
        QFETCH(int, format);
        QImage out(40, 30, QImage::Format(format));
        out.fill(0);
        const QImage before = out;
        QRandomGenerator rng(7);
        QVERIFY(!drawSupersampled(out, k, randomDrawings(rng, out.size(), 2, 1)));
        QCOMPARE(out, before);
    }
};

ORBELIN_TEST(tst_Supersampler)
#include "tst_Supersampler.moc"
