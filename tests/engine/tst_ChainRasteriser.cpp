/*
 * Checks that the chain rasteriser paints exactly the bytes, and reports exactly the dirty
 * rectangle, that drawing every segment on its own through the reference rasteriser gives. Random
 * cases come from a fixed seed through randomCase and coordinate. Each case is drawn onto two
 * identical blank images, once by drawReference and once by drawChains, and the results are
 * compared whole. A dense chain like the tracer's, the ChainDrawer over several rounds on one
 * canvas, and balancedBandSplit are checked against the reference or fixed numbers. Every kernel
 * row runs once per kernel and is skipped where the processor lacks it.
 */
#include "TestRegistry.h"

#include "engine/ChainDrawer.h"
#include "engine/ChainRasteriser.h"
#include "engine/RasteriserReference.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>

#include <cmath>
#include <limits>

using namespace orbelin;

namespace {

// Opaque background every canvas starts from; pixels no pass touches keep it, so the comparison
// covers unpainted pixels as well.
constexpr QRgb kBackground = 0xFF204060;

// One stroke of every chain at one width and colour; later passes paint over earlier ones.
struct Pass {
    int width;
    QRgb color;
};

// One drawing: a canvas, its passes, flat x, y chains, and how many row bands drawChains splits
// the canvas into.
struct Case {
    int w = 0;
    int h = 0;
    QList<Pass> passes;
    QList<QList<float>> chains; // x, y pairs
    int bands = 1;

    // Text for a failure message; colours print as six hex digits with alpha masked off,
    // coordinates with 9 significant digits, enough to give back each float exactly.
    QString describe() const {
        QString s = QStringLiteral("canvas %1 x %2, %3 band(s), passes").arg(w).arg(h).arg(bands);
        for (const Pass& p : passes)
            s += QStringLiteral(" %1/#%2").arg(p.width).arg(p.color & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        for (const QList<float>& chain : chains) {
            s += QStringLiteral("\nchain:");
            for (qsizetype i = 0; i + 1 < chain.size(); i += 2)
                s += QStringLiteral(" (%1, %2)")
                         .arg(double(chain[i]), 0, 'g', 9)
                         .arg(double(chain[i + 1]), 0, 'g', 9);
        }
        return s;
    }
};

// Points full of ties: on a quarter-pixel grid, repeated, straight above or beside the one before,
// far jumps, off the canvas, now and then not finite.
float coordinate(QRandomGenerator& rng, int size, float previous, bool farAllowed) {
    // kind in 0-99 picks the distribution: 12 % keep the previous value, 48 % a quarter-pixel
    // grid, 15 % a half-pixel grid, 15 % any value, all reaching 8 pixels past each edge, and the
    // rest long jumps or far values.
    const int kind = rng.bounded(100);
    if (kind < 12)
        return previous; // a vertical or horizontal step, or a repeated point with the other axis
    if (kind < 60)
        return float(rng.bounded(-8 * 4, (size + 8) * 4)) * 0.25f;
    if (kind < 75)
        return float(rng.bounded(-8 * 2, (size + 8) * 2)) * 0.5f;
    if (kind < 90)
        return float(-8.0 + rng.generateDouble() * (size + 16));
    // Without far values, kinds 97-99 also become long jumps of up to 2000 pixels either way.
    if (kind < 97 || !farAllowed)
        return float((rng.generateDouble() - 0.5) * 4000.0); // a long jump
    // Values far off the canvas, around the point (1 << 24) where float spacing grows past one,
    // and infinity and NaN.
    static const float far[] = {1e9f,
                                -1e9f,
                                float(1 << 24) + 8.0f,
                                -float(1 << 28) - 64.0f,
                                3e7f,
                                std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN()};
    return far[rng.bounded(int(std::size(far)))];
}

Case randomCase(QRandomGenerator& rng, int maxBands, int maxPasses, bool farAllowed) {
    Case c;
    // Canvases 1-71 wide and 1-55 tall, since bounded's upper end is exclusive.
    c.w = rng.bounded(1, 72);
    c.h = rng.bounded(1, 56);
    c.bands = rng.bounded(1, maxBands + 1);
    const int passes = rng.bounded(1, maxPasses + 1);
    for (int i = 0; i < passes; ++i)
        c.passes.append({rng.bounded(1, 21), QRgb(0xFF000000u | rng.bounded(1u << 24))});
    const int chains = rng.bounded(1, 4);
    for (int k = 0; k < chains; ++k) {
        QList<float> chain;
        // Each chain starts on a whole pixel inside the canvas.
        float x = float(rng.bounded(c.w)), y = float(rng.bounded(c.h));
        // 1-39 points; a one-point chain has no segment and draws nothing either way.
        const int points = rng.bounded(1, 40);
        for (int i = 0; i < points; ++i) {
            // One point in ten repeats the previous point on both axes, a zero-length segment;
            // otherwise each axis is drawn on its own, so one can stay put.
            const bool repeat = rng.bounded(10) == 0;
            if (!repeat) {
                x = coordinate(rng, c.w, x, farAllowed);
                y = coordinate(rng, c.h, y, farAllowed);
            }
            chain << x << y;
        }
        c.chains.append(chain);
    }
    return c;
}

QImage blank(const Case& c) {
    QImage image(c.w, c.h, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

// Every segment on its own, through the reference rasteriser.
QRect drawReference(QImage& image, const Case& c) {
    const RasterTarget target = rasterTarget(image);
    QRect dirty;
    // Pass outermost, so every chain's segments in one pass are drawn before the next pass paints
    // over them; drawChains keeps the same order.
    for (const Pass& pass : c.passes)
        for (const QList<float>& chain : c.chains)
            for (qsizetype i = 0; i + 3 < chain.size(); i += 2)
                dirty |= reference::drawSegment(target, chain[i], chain[i + 1], chain[i + 2], chain[i + 3],
                                                pass.width, pass.color);
    return dirty;
}

using Kernel = ChainRasteriser::Kernel;

// The chains through one rasteriser per band, each band drawing every pass.
QRect drawChains(QImage& image, const Case& c, Kernel kernel) {
    const RasterTarget target = rasterTarget(image);
    QRect dirty;
    for (int b = 0; b < c.bands; ++b) {
        // Band b covers rows h*b/bands to h*(b+1)/bands - 1 inclusive: h 10, 3 bands gives 0-2,
        // 3-5, 6-9. With fewer rows than bands some bands are empty, e.g. h 1, 2 bands gives 0 to
        // -1, then 0 to 0.
        ChainRasteriser rasteriser(target, c.h * b / c.bands, c.h * (b + 1) / c.bands - 1, kernel);
        for (const Pass& pass : c.passes) {
            // beginPass and endPass bracket every chain of the pass, matching the reference's
            // pass-outer order within the band.
            rasteriser.beginPass(pass.width, pass.color);
            for (const QList<float>& chain : c.chains)
                rasteriser.drawChain(chain.constData(), chain.size() / 2);
            rasteriser.endPass();
        }
        // Each band's dirty rectangle is joined; QRect's union ignores empty rectangles.
        dirty |= rasteriser.dirty();
    }
    return dirty;
}

// Each row of a table once per kernel; a kernel this processor lacks is skipped when its row runs.
const char* kernelName(Kernel kernel) {
    // Any kernel other than Avx2 is named plain.
    return kernel == Kernel::Avx2 ? "AVX2" : "plain";
}

void skipUnlessAvailable(Kernel kernel) {
    // QSKIP leaves the running test function, so nothing after this call runs for that row.
    if (!ChainRasteriser::available(kernel))
        QSKIP("this processor lacks the kernel's instructions");
}

} // namespace

// Lets Kernel be a column type of the data tables.
Q_DECLARE_METATYPE(Kernel)

class tst_ChainRasteriser : public QObject {
    Q_OBJECT
private slots:
    // Random chains drawn both ways give the same bytes and the same dirty rectangle.
    void sameAsReference_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("cases");
        QTest::addColumn<int>("maxBands");
        QTest::addColumn<int>("maxPasses");
        QTest::addColumn<bool>("farAllowed");
        QTest::addColumn<Kernel>("kernel");
        // The same seeds for both kernels, so both draw identical cases.
        for (Kernel k : {Kernel::Plain, Kernel::Avx2}) {
            const char* name = kernelName(k);
            QTest::addRow("%s, whole canvas, one pass", name) << 1u << 3000 << 1 << 1 << false << k;
            QTest::addRow("%s, whole canvas, passes in order", name) << 2u << 1500 << 1 << 4 << false << k;
            QTest::addRow("%s, bands", name) << 3u << 1500 << 5 << 3 << false << k;
            QTest::addRow("%s, far and non-finite points", name) << 4u << 1500 << 3 << 2 << true << k;
        }
    }
    void sameAsReference() {
        QFETCH(quint32, seed);
        QFETCH(int, cases);
        QFETCH(int, maxBands);
        QFETCH(int, maxPasses);
        QFETCH(bool, farAllowed);
        QFETCH(Kernel, kernel);
        skipUnlessAvailable(kernel);
        // One generator for all cases in turn, so the seed and the case index in a failure message
        // reproduce that case.
        QRandomGenerator rng(seed);
        for (int i = 0; i < cases; ++i) {
            const Case c = randomCase(rng, maxBands, maxPasses, farAllowed);
            QImage expected = blank(c);
            QImage actual = blank(c);
            const QRect expectedDirty = drawReference(expected, c);
            const QRect actualDirty = drawChains(actual, c, kernel);
            // QImage's == compares every pixel; QFAIL stops at the first differing case.
            if (actual != expected || actualDirty != expectedDirty)
                QFAIL(qPrintable(QStringLiteral("case %1 differs: %2").arg(i).arg(c.describe())));
        }
    }

    // Long chains of short steps, as the tracer makes them: every point shares its disc.
    void denseChainSameAsReference_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("bands");
        QTest::addColumn<Kernel>("kernel");
        for (Kernel k : {Kernel::Plain, Kernel::Avx2})
            for (int width : {2, 3, 7, 20})
                for (int bands : {1, 2})
                    QTest::addRow("%s, width %d, %d band(s)", kernelName(k), width, bands)
                        << width << bands << k;
    }
    void denseChainSameAsReference() {
        QFETCH(int, width);
        QFETCH(int, bands);
        QFETCH(Kernel, kernel);
        skipUnlessAvailable(kernel);
        // Seeded from the row, so each row draws its own fixed ties.
        QRandomGenerator rng(quint32(width * 10 + bands));
        Case c;
        c.w = 90;
        c.h = 70;
        c.bands = bands;
        // The second pass is a pixel thinner; at width 2 it draws at width 1.
        c.passes = {{width, 0xFFAA3300}, {width - 1, 0xFF0033AA}};
        QList<float> chain;
        // t runs to 40, about six and a half laps; each step moves under half a pixel (38 x 0.01
        // plus 4 x 7.3 x 0.01), and x stays within 3-87, y within 5-65, inside the 90 x 70 canvas.
        for (int i = 0; i < 4000; ++i) {
            const double t = i * 0.01;
            const float x = float(45 + 38 * std::cos(t) + 4 * std::cos(7.3 * t));
            const float y = float(35 + 30 * std::sin(t));
            chain << x << y;
            // About one point in eight is followed by itself, a zero-length segment.
            if (rng.bounded(8) == 0) // a tie: the same point twice
                chain << x << y;
        }
        c.chains = {chain};
        QImage expected = blank(c);
        QImage actual = blank(c);
        QCOMPARE(drawChains(actual, c, kernel), drawReference(expected, c));
        QVERIFY(actual == expected);
    }

    // The drawer a canvas keeps: batches in their own pens, each with its own segments, drawn one
    // after the other (in two bands on two threads once they are large), give the reference's
    // pixels and dirty rectangle, batch after batch on the same canvas.
    void drawerSameAsReference_data() {
        QTest::addColumn<int>("batches");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("busyMs"); // the caller's other work between begin() and finish()
        QTest::newRow("one small batch") << 1 << 300 << 0;
        QTest::newRow("small batches in several pens") << 5 << 200 << 0;
        // points + 1 points give points segments, so these batches reach
        // ChainDrawer::kTwoBandSegments.
        QTest::newRow("large batches in several pens") << 4 << int(ChainDrawer::kTwoBandSegments) << 0;
        // The bands' split moves from batch to batch.
        QTest::newRow("large batches, caller busy between") << 4 << int(ChainDrawer::kTwoBandSegments) << 3;
    }
    void drawerSameAsReference() {
        QFETCH(int, batches);
        QFETCH(int, points);
        QFETCH(int, busyMs);
        // The splits seen before each busy round; distinct values only.
        QSet<int> splits;
        QRandomGenerator rng(quint32(batches * 1000 + points));
        QImage expected(120, 90, QImage::Format_RGB32);
        expected.fill(kBackground);
        QImage actual = expected.copy();
        ChainDrawer drawer;
        // The same drawer and canvases across rounds, each round drawing over the last; six rounds
        // when busy so the split has room to move.
        for (int round = 0; round < (busyMs > 0 ? 6 : 3); ++round) {
            // Sized up front so the pointers to its elements kept in passes stay valid while
            // passes grows.
            std::vector<SegmentChains> chains(static_cast<std::size_t>(batches));
            std::vector<PenChains> passes;
            QRect expectedDirty;
            const RasterTarget target = rasterTarget(expected);
            for (int b = 0; b < batches; ++b) {
                const int width = rng.bounded(1, 21);
                const QRgb color = 0xFF000000u | rng.bounded(1u << 24);
                const double phase = rng.generateDouble() * 6.0;
                // The first point only sets the start; each later point adds the segment from the
                // previous one.
                float px = 0, py = 0;
                for (int i = 0; i <= points; ++i) {
                    const double t = phase + i * 0.013;
                    const float x = float(60 + 50 * std::cos(t) + 6 * std::cos(9.1 * t));
                    const float y = float(45 + 38 * std::sin(1.3 * t));
                    if (i > 0) {
                        chains[std::size_t(b)].add(px, py, x, y);
                        // The reference draws each segment at once, in batch order, as the drawer
                        // is expected to.
                        expectedDirty |= reference::drawSegment(target, px, py, x, y, width, color);
                    }
                    px = x;
                    py = y;
                }
                passes.push_back({&chains[std::size_t(b)], width, color});
            }
            QRect dirty;
            if (busyMs == 0) {
                dirty = drawer.draw(actual, passes);
            } else {
                splits.insert(drawer.split());
                // When begin returns false, finish is not called and the dirty it filled in is
                // compared as it is.
                if (drawer.begin(actual, passes, dirty)) {
                    QThread::msleep(ulong(busyMs));
                    dirty = drawer.finish();
                }
            }
            QCOMPARE(dirty, expectedDirty);
            QVERIFY2(actual == expected, qPrintable(QStringLiteral("round %1").arg(round)));
        }
        // At least three distinct values over six rounds.
        if (busyMs > 0)
            QVERIFY(splits.size() > 2); // 0 before the first batch, then more than one split
    }

    // Where the next batch's bands meet: halfway towards an even share of the work, the caller's
    // other work counted with its band, within the middle three quarters of the rows.
    void bandSplit_data() {
        // Rows of a 1000-row canvas, so the middle three quarters run from 125 to 875.
        QTest::addColumn<int>("split");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("other");
        QTest::addColumn<int>("next");
        QTest::newRow("even, nothing else") << 500 << 100.0 << 100.0 << 0.0 << 500;
        QTest::newRow("caller busy elsewhere") << 500 << 100.0 << 100.0 << 20.0 << 475;
        QTest::newRow("upper band slower") << 500 << 150.0 << 50.0 << 0.0 << 417;
        QTest::newRow("lower band slower") << 500 << 50.0 << 150.0 << 0.0 << 583;
        QTest::newRow("no lower work") << 500 << 100.0 << 0.0 << 0.0 << 375;
        // 125 is an eighth of 1000, 875 below seven eighths.
        QTest::newRow("held at an eighth") << 130 << 100.0 << 1.0 << 50.0 << 125;
        QTest::newRow("held at seven eighths") << 870 << 1.0 << 100.0 << 0.0 << 875;
        // With no times or a NaN time the split stays where it was.
        QTest::newRow("no times yet") << 500 << 0.0 << 0.0 << 0.0 << 500;
        QTest::newRow("a time that is not a number") << 500 << qQNaN() << 10.0 << 0.0 << 500;
    }
    void bandSplit() {
        QFETCH(int, split);
        QFETCH(double, upper);
        QFETCH(double, lower);
        QFETCH(double, other);
        QFETCH(int, next);
        QCOMPARE(balancedBandSplit(split, 1000, upper, lower, other), next);
    }
};

ORBELIN_TEST(tst_ChainRasteriser)
#include "tst_ChainRasteriser.moc"
