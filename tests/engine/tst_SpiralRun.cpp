/*
 * Checks drawSpiralRun on white RGB32 canvases: the colours it draws, the segment count and dirty
 * rectangle it returns, and that its output matches drawSpiralRunSegmentBySegment pixel for pixel,
 * whether drawn whole or in bands. census collects every colour present and the bounding box of
 * the non-white pixels, and the tests compare that box with the reported dirty rectangle. defaults
 * centres a spiral on the default 320 by 240 canvas.
 */
#include "TestRegistry.h"

#include "engine/GradientColours.h"
#include "engine/SpiralRun.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace orbelin;

namespace {

// In this format pixel() returns opaque values, so they compare equal to qRgb values.
QImage canvas(int w = 320, int h = 240) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

struct Census {
    QSet<QRgb> colours;
    QRect bounds; // of the pixels that are not white
};

// The bounds start as a null QRect, and uniting with a null rectangle returns the other one. So
// the bounds stay null on an all-white image and otherwise grow to the exact box of the drawn
// pixels.
Census census(const QImage& image) {
    Census c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            c.colours.insert(p);
            if (p != qRgb(255, 255, 255))
                c.bounds = c.bounds.united(QRect(x, y, 1, 1));
        }
    return c;
}

SpiralParameters defaults() {
    SpiralParameters s;
    // This is the centre of the default 320 by 240 canvas.
    s.centerX = 160;
    s.centerY = 120;
    return s;
}

} // namespace

class tst_SpiralRun : public QObject {
    Q_OBJECT
private slots:
    // The default spiral: only the pen colour on the background, centred, as wide as the curve.
    void simpleDefault() {
        QImage image = canvas();
        SpiralParameters s = defaults();
        s.color1 = rgbValue(200, 10, 30);
        const SpiralRunStats stats = drawSpiralRun(image, s);
        QCOMPARE(stats.segments, 2880);
        const Census c = census(image);
        QCOMPARE(c.colours, (QSet<QRgb>{qRgb(255, 255, 255), qRgb(200, 10, 30)}));
        QCOMPARE(stats.dirty, c.bounds);
        // The pen reaches at most (R + r) + |r - d| = 112 from the centre, plus half the pen.
        QVERIFY(QRect(160 - 114, 120 - 114, 229, 229).contains(c.bounds));
        // This lower bound shows the curve reaches close to its full extent, not just that it
        // stays inside it.
        QVERIFY(c.bounds.width() >= 220 && c.bounds.height() >= 220);
        QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
    }

    // A gradient run draws its passes from the pen width down to 1 in their colours, each inside
    // the one before: together they cover exactly what the widest pass alone covers.
    void gradient() {
        SpiralParameters s = defaults();
        s.type = 2;
        s.penWidth = 5;
        s.color1 = rgbValue(0, 0, 0);
        s.color2 = rgbValue(0, 0, 255);
        s.outer = 60;
        s.inner = 25;
        s.outside = true;
        s.offset = 15;
        s.scalePercent = 50;
        QImage image = canvas();
        const SpiralRunStats stats = drawSpiralRun(image, s);
        QCOMPARE(stats.segments, 5 * 5 * 1440);
        const Census c = census(image);
        QSet<QRgb> passColours{qRgb(255, 255, 255)};
        // The five levels are one colour per pass for pen width 5. QSet::contains with a set
        // checks that every drawn colour is white or one of them.
        for (int level : {0, 64, 128, 191, 255})
            passColours.insert(qRgb(0, 0, level));
        QVERIFY(passColours.contains(c.colours));
        QVERIFY(c.colours.contains(qRgb(0, 0, 0)));
        QVERIFY(c.colours.contains(qRgb(0, 0, 255)));
        QCOMPARE(stats.dirty, c.bounds);

        // The widest pass alone is a type 1 run with the same pen width. Comparing only white
        // against non-white checks that the narrower passes added no pixels outside it.
        SpiralParameters widest = s;
        widest.type = 1;
        QImage single = canvas();
        drawSpiralRun(single, widest);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y) == qRgb(255, 255, 255), single.pixel(x, y) == qRgb(255, 255, 255));
    }

    // An unknown type yields zero segments and leaves every pixel white.
    void unknownTypeDrawsNothing() {
        QImage image = canvas(40, 30);
        SpiralParameters s = defaults();
        s.type = 4;
        const SpiralRunStats stats = drawSpiralRun(image, s);
        QCOMPARE(stats.segments, 0);
        QCOMPARE(census(image).colours, QSet<QRgb>{qRgb(255, 255, 255)});
    }

    // A curve coloured along its length in copies, drawn in batches, comes out as the window's run
    // draws it segment by segment, in the colours along the curve.
    void alongCurveAsWindowRun_data() {
        QTest::addColumn<int>("colouring");
        QTest::addColumn<int>("copies");
        QTest::newRow("along, 4 copies") << int(Colouring::Along) << 4;
        QTest::newRow("3 cycles") << int(Colouring::Cycles) << 1;
    }
    void alongCurveAsWindowRun() {
        QFETCH(int, colouring);
        QFETCH(int, copies);
        SpiralParameters s = defaults();
        s.type = int(SpiralType::Shaped);
        s.shape.colouring = Colouring(colouring);
        s.shape.copies = copies;
        s.shape.turnStep = 30;
        s.shape.cycles = 3;
        s.color1 = rgbValue(250, 0, 0);
        s.color2 = rgbValue(0, 0, 250);
        QImage expected = canvas();
        QImage actual = canvas();
        const SpiralRunStats want = drawSpiralRunSegmentBySegment(expected, s);
        const SpiralRunStats got = drawSpiralRun(actual, s, 2);
        // More than 100 colours means the colour really varies along the curve, so batches drawn
        // out of order would change pixels.
        QVERIFY(census(expected).colours.size() > 100);
        QVERIFY(actual == expected);
        QCOMPARE(got.segments, want.segments);
        QCOMPARE(got.dirty, want.dirty);
    }

    // Random drawings, traced once and drawn in bands, come out byte for byte as the window's run
    // draws them.
    void sameAsWindowRun_data() {
        QTest::addColumn<int>("bands");
        QTest::newRow("whole canvas") << 1;
        QTest::newRow("two bands") << 2;
        QTest::newRow("five bands") << 5;
    }
    void sameAsWindowRun() {
        QFETCH(int, bands);
        // The seed depends on the band count, so each row draws a different set that repeats from
        // run to run.
        QRandomGenerator rng(quint32(17 + bands));
        int drawn = 0;
        while (drawn < 25) {
            SpiralParameters s;
            // The upper bound is exclusive, so the type is 1 or 2, and the position and pen ranges
            // are likewise one short of their second argument.
            s.type = rng.bounded(1, 3);
            s.outer = rng.bounded(1, 150);
            s.inner = rng.bounded(1, 100);
            s.outside = rng.bounded(2) == 1;
            s.offset = rng.bounded(0, 150);
            s.penWidth = rng.bounded(1, 12);
            s.color1 = ColorValue(rng.bounded(1u << 24));
            s.color2 = ColorValue(rng.bounded(1u << 24));
            s.scalePercent = rng.bounded(5, 160);
            const QSize size(rng.bounded(20, 200), rng.bounded(20, 200));
            // The centre may lie up to 20 pixels off the canvas and falls on quarter-pixel steps,
            // so clipping and fractional centres are both exercised.
            s.centerX = rng.bounded(-20, size.width() + 20) + (rng.bounded(4) * 0.25);
            s.centerY = rng.bounded(-20, size.height() + 20) + (rng.bounded(4) * 0.25);
            const int passes = s.isGradient() ? s.penWidth : 1;
            // Skipped drawings do not count, so the loop runs until 25 drawings have passed this
            // limit.
            if (closureCount(s.outer, signedInner(s.inner, !s.outside)) * passes > 60)
                continue; // keep the test quick
            ++drawn;
            QImage expected(size, QImage::Format_RGB32);
            expected.fill(Qt::white);
            QImage actual = expected.copy();
            const SpiralRunStats want = drawSpiralRunSegmentBySegment(expected, s);
            const SpiralRunStats got = drawSpiralRun(actual, s, bands);
            // The name lists the drawing in record order, with inner negated for inside, so that a
            // failing case can be rebuilt.
            const QString name =
                QStringLiteral("%1; %2; %3; %4; %5; %6; %7; %8; scale %9, centre (%10, %11), %12 x %13")
                    .arg(s.type)
                    .arg(s.outer)
                    .arg(s.outside ? s.inner : -s.inner)
                    .arg(s.offset)
                    .arg(s.penWidth)
                    .arg(s.color1)
                    .arg(s.color2)
                    .arg(s.scalePercent)
                    .arg(s.centerX)
                    .arg(s.centerY)
                    .arg(size.width())
                    .arg(size.height());
            QVERIFY2(actual == expected, qPrintable(name));
            QVERIFY2(got.segments == want.segments && got.dirty == want.dirty, qPrintable(name));
        }
    }
};

ORBELIN_TEST(tst_SpiralRun)
#include "tst_SpiralRun.moc"
