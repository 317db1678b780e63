/*
 * Checks drawSegment, which paints a straight segment of a given pen width and colour into a
 * QImage and returns the rectangle it changed. Each test starts from a blank image filled with
 * kBackground, draws with kPen and reads the pixels back. painted collects every pixel that
 * differs from the background, and boundsOf turns those pixels into the rectangle drawSegment
 * should have reported. connected8 checks that thin lines have no gaps, and distanceToSegment
 * gives the exact distance that wide pens are judged by. Pixel (x, y) is measured as the point (x,
 * y) itself, so pen shapes are judged from whole-number coordinates.
 */
#include "TestRegistry.h"

#include "engine/Rasteriser.h"

#include <QLineF>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <cmath>
#include <queue>

using namespace orbelin;

namespace {

// Both colours are opaque RGB32 values and differ from each other, so any change drawSegment makes
// is visible to painted. The tests that compare pixels with kPen require the pen colour to be
// written as it is.
constexpr QRgb kBackground = 0xFF204060;
constexpr QRgb kPen = 0xFFC08010;

// Default 64 x 48 canvas; clipping_data's expected rectangles assume exactly this size, such as
// QRect(0, 10, 64, 1) for a line across it.
QImage blank(int w = 64, int h = 48) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

// Scans row by row, so points come out ordered by y and then by x; any pixel not equal to
// kBackground counts, whatever its colour.
QList<QPoint> painted(const QImage& image) {
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kBackground)
                points.append({x, y});
    return points;
}

// Starts from a null QRect, which united() treats as empty, so an empty list gives QRect(), the
// value drawSegment must return when it paints nothing.
QRect boundsOf(const QList<QPoint>& points) {
    QRect r;
    for (const QPoint& p : points)
        r = r.united(QRect(p, QSize(1, 1)));
    return r;
}

// True when the points form one 8-connected set.
bool connected8(const QList<QPoint>& points) {
    if (points.isEmpty())
        return true;
    QSet<quint64> all;
    // Packs x into the high 32 bits and y into the low ones; going through quint32 keeps negative
    // coordinates distinct instead of sign-extending over x.
    auto key = [](QPoint p) { return (quint64(quint32(p.x())) << 32) | quint32(p.y()); };
    for (const QPoint& p : points)
        all.insert(key(p));
    // Breadth-first search from the first point over all eight neighbours, including the point
    // itself at dx = dy = 0, which is already seen and so skipped.
    QSet<quint64> seen{key(points.first())};
    std::queue<QPoint> todo;
    todo.push(points.first());
    while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q(p.x() + dx, p.y() + dy);
                if (all.contains(key(q)) && !seen.contains(key(q))) {
                    seen.insert(key(q));
                    todo.push(q);
                }
            }
    }
    // Connected exactly when the search reached every distinct point; duplicate points collapse in
    // both sets, so they don't change the result.
    return seen.size() == all.size();
}

// Distance from P to the closed segment AB: t is P's projection as a fraction along AB, clamped to
// the ends. For A = (0, 0) and B = (4, 0), P = (2, 3) gives t = 0.5 and distance 3. P = (6, 1)
// gives t = 1.5, clamped to 1, and distance hypot(2, 1) ≈ 2.24.
double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double l2 = dx * dx + dy * dy;
    // A zero-length segment has l2 = 0; t = 0 avoids dividing by zero and measures from A, so a
    // dot is judged as a disc.
    double t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

} // namespace

class tst_Rasteriser : public QObject {
    Q_OBJECT
private slots:
    // Every painted pixel holds exactly the pen colour, and the returned rectangle holds them all.
    void exactColourAndDirtyRect_data() {
        QTest::addColumn<QLineF>("segment");
        QTest::addColumn<int>("width");
        for (int w : {1, 2, 3, 4, 7, 20}) {
            const QByteArray n = QByteArray::number(w);
            QTest::newRow("shallow " + n) << QLineF(QPointF(3.3, 7.8), QPointF(50.6, 20.1)) << w;
            QTest::newRow("steep back " + n) << QLineF(QPointF(40.2, 45.5), QPointF(30.7, 1.2)) << w;
            QTest::newRow("across edge " + n) << QLineF(QPointF(-10.5, 10.0), QPointF(20.0, 60.0)) << w;
            QTest::newRow("dot " + n) << QLineF(QPointF(31.4, 22.6), QPointF(31.4, 22.6)) << w;
        }
    }
    void exactColourAndDirtyRect() {
        QFETCH(QLineF, segment);
        QFETCH(int, width);
        QImage image = blank();
        const QRect dirty =
            drawSegment(image, segment.x1(), segment.y1(), segment.x2(), segment.y2(), width, kPen);
        const QList<QPoint> points = painted(image);
        // Every row, including the dot and the one crossing the image's edges, must paint
        // something, so an empty result can't pass the bounds comparison trivially.
        QVERIFY(!points.isEmpty());
        for (const QPoint& p : points)
            QCOMPARE(image.pixel(p), kPen);
        // The reported rectangle must be tight, not merely covering: an oversized dirty rectangle
        // fails this comparison.
        QCOMPARE(boundsOf(points), dirty);
    }

    // Width 1: a thin 8-connected line from the pixel nearest one end to the pixel nearest the
    // other, one pixel per step along the longer axis.
    void thinLine_data() {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::newRow("horizontal") << QPointF(2, 5) << QPointF(40, 5);
        QTest::newRow("vertical up") << QPointF(9.4, 44.6) << QPointF(9.4, 0.2);
        QTest::newRow("diagonal") << QPointF(1, 1) << QPointF(40, 40);
        QTest::newRow("slope 1/3 leftwards") << QPointF(60.2, 10.1) << QPointF(3.7, 29.3);
        QTest::newRow("steep 5/2") << QPointF(10.6, 2.2) << QPointF(27.1, 43.9);
        QTest::newRow("one step") << QPointF(10.2, 10.2) << QPointF(10.8, 11.4);
        QTest::newRow("zero length") << QPointF(12.2, 33.7) << QPointF(12.2, 33.7);
    }
    void thinLine() {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QImage image = blank();
        drawSegment(image, a.x(), a.y(), b.x(), b.y(), 1, kPen);
        const QList<QPoint> points = painted(image);
        // Expected end pixels are the coordinates rounded to nearest; for "one step", (10.2, 10.2)
        // and (10.8, 11.4) give (10, 10) and (11, 11).
        const QPoint pa(std::lround(a.x()), std::lround(a.y()));
        const QPoint pb(std::lround(b.x()), std::lround(b.y()));
        QVERIFY(points.contains(pa));
        QVERIFY(points.contains(pb));
        QVERIFY(connected8(points));
        // One pixel per step on the longer axis, both ends included: "one step" needs max(1, 1) +
        // 1 = 2 pixels, "horizontal" 38 + 1 = 39, "zero length" just 1.
        QCOMPARE(points.size(), qMax(qAbs(pb.x() - pa.x()), qAbs(pb.y() - pa.y())) + 1);
        // Closeness is measured to the segment between the rounded end pixels, not the exact one,
        // with 0.75 px allowed for the stepping.
        for (const QPoint& p : points)
            QVERIFY2(distanceToSegment(p.x(), p.y(), pa.x(), pa.y(), pb.x(), pb.y()) <= 0.75,
                     qPrintable(QStringLiteral("(%1, %2) far from the line").arg(p.x()).arg(p.y())));
    }

    // A chain of short segments sharing end points, as the tracer draws them, has no gaps.
    void thinChainIsConnected() {
        QImage image = blank(120, 120);
        // Each iteration draws from the previous end to the next point of the curve, so the chain
        // only joins up if consecutive segments both paint their shared end.
        float px = 60.0f + 50.0f, py = 60.0f;
        for (int i = 1; i <= 1440; ++i) {
            const double t = i * 2.0 * M_PI / 1440.0;
            // Points are rounded to float once and reused exactly as the next start; the curve
            // stays within 60 ± 57.3 on both axes, inside the 120 x 120 image.
            const float x = float(60.0 + 50.0 * std::cos(t) - 7.3 * std::cos(5.5 * t));
            const float y = float(60.0 + 50.0 * std::sin(t) - 7.3 * std::sin(5.5 * t));
            drawSegment(image, px, py, x, y, 1, kPen);
            px = x;
            py = y;
        }
        QVERIFY(connected8(painted(image)));
    }

    // Wider pens paint the pixels within width / 2 of the segment, clipped to the image.
    void capsuleShape_data() {
        QTest::addColumn<QLineF>("segment");
        QTest::addColumn<int>("width");
        for (int w : {2, 3, 4, 5, 8, 13, 20}) {
            const QByteArray n = QByteArray::number(w);
            QTest::newRow("slanted " + n) << QLineF(QPointF(8.3, 9.9), QPointF(47.1, 30.6)) << w;
            QTest::newRow("vertical " + n) << QLineF(QPointF(20.5, 3.0), QPointF(20.5, 40.0)) << w;
            QTest::newRow("short " + n) << QLineF(QPointF(30.2, 20.7), QPointF(31.1, 21.0)) << w;
            QTest::newRow("off corner " + n) << QLineF(QPointF(-30.0, -2.5), QPointF(5.5, 3.25)) << w;
        }
    }
    void capsuleShape() {
        QFETCH(QLineF, segment);
        QFETCH(int, width);
        QImage image = blank();
        drawSegment(image, segment.x1(), segment.y1(), segment.x2(), segment.y2(), width, kPen);
        // Pixels within 1e-6 of the radius are left unchecked, so rounding on the boundary can go
        // either way. For width 5, r = 2.5: a pixel at distance 2.4 must be pen and one at 2.6
        // must not.
        const double r = width / 2.0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const double d =
                    distanceToSegment(x, y, segment.x1(), segment.y1(), segment.x2(), segment.y2());
                const bool on = image.pixel(x, y) == kPen;
                if (d < r - 1e-6)
                    QVERIFY2(on, qPrintable(QStringLiteral("(%1, %2) missing").arg(x).arg(y)));
                else if (d > r + 1e-6)
                    QVERIFY2(!on, qPrintable(QStringLiteral("(%1, %2) painted").arg(x).arg(y)));
            }
    }

    // The same rule over many seeded random segments, some reaching off the image, and for the
    // thin pen the line's properties.
    void randomSegments() {
        QRandomGenerator random(20240613);
        // bounded(extent + 40) - 20 spreads coordinates 20 px past each side, e.g. [-20, 84) on
        // the 64-wide axis, so many segments need clipping.
        auto coordinate = [&](double extent) { return float(random.bounded(extent + 40.0) - 20.0); };
        for (int n = 0; n < 300; ++n) {
            const QLineF s(coordinate(64), coordinate(48), coordinate(64), coordinate(48));
            // Every third segment is made short: from p1, under 2 px to the right and 0.5 px down,
            // covering near-dots.
            const QLineF segment =
                n % 3 == 0 ? QLineF(s.p1(), s.p1() + QPointF(random.bounded(2.0), 0.5)) : s;
            // bounded(20) gives 0..19, so widths run 1..20.
            const int width = 1 + int(random.bounded(20));
            QImage image = blank();
            const QRect dirty =
                drawSegment(image, segment.x1(), segment.y1(), segment.x2(), segment.y2(), width, kPen);
            const QList<QPoint> points = painted(image);
            QCOMPARE(boundsOf(points), dirty);
            // The thin pen follows thinLine's rounded-end rule, not the distance rule, so only its
            // bounds and connectivity are checked here.
            if (width == 1) {
                QVERIFY(connected8(points));
                continue;
            }
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const double d =
                        distanceToSegment(x, y, segment.x1(), segment.y1(), segment.x2(), segment.y2());
                    // Same boundary tolerance as capsuleShape: only pixels clearly inside or
                    // outside width / 2 are judged.
                    if (std::abs(d - width / 2.0) > 1e-6)
                        QVERIFY2((image.pixel(x, y) == kPen) == (d < width / 2.0),
                                 qPrintable(QStringLiteral("segment %1, width %2, (%3, %4)")
                                                .arg(n)
                                                .arg(width)
                                                .arg(x)
                                                .arg(y)));
                }
        }
    }

    // The passes of a gradient nest: a pen one pixel narrower never paints outside a wider one.
    void narrowerPenNests() {
        // Includes a dot and a segment shorter than a pixel, so nesting is checked for dots and
        // near-dots as well as long lines.
        const QLineF segments[] = {QLineF(10.3, 12.9, 50.2, 33.4), QLineF(31.7, 40.1, 30.2, 5.6),
                                   QLineF(22.5, 22.5, 22.5, 22.5), QLineF(40.25, 10.75, 41.0, 11.0)};
        for (const QLineF& s : segments)
            for (int w = 3; w <= 20; ++w) {
                QImage wide = blank();
                QImage narrow = blank();
                drawSegment(wide, s.x1(), s.y1(), s.x2(), s.y2(), w, kPen);
                drawSegment(narrow, s.x1(), s.y1(), s.x2(), s.y2(), w - 1, kPen);
                for (const QPoint& p : painted(narrow))
                    QVERIFY2(
                        wide.pixel(p) == kPen,
                        qPrintable(QStringLiteral("width %1 at (%2, %3)").arg(w - 1).arg(p.x()).arg(p.y())));
            }
    }

    // A zero-length segment is a round dot exactly the pen width across.
    void dotOfPenWidth_data() {
        QTest::addColumn<int>("width");
        for (int w = 1; w <= 20; ++w)
            QTest::newRow(QByteArray::number(w)) << w;
    }
    void dotOfPenWidth() {
        QFETCH(int, width);
        QImage image = blank();
        // Centred on a pixel for odd widths, on a pixel corner for even ones.
        const float c = width % 2 == 0 ? 0.5f : 0.0f;
        const QRect dirty = drawSegment(image, 30.0f + c, 20.0f + c, 30.0f + c, 20.0f + c, width, kPen);
        const QRect bounds = boundsOf(painted(image));
        // Width 4 centred at (30.5, 20.5) has r = 2 and covers columns 29..32 and rows 19..22: 4 x
        // 4, containing (30, 20).
        QCOMPARE(bounds.size(), QSize(width, width));
        QCOMPARE(dirty, bounds);
        QVERIFY(bounds.contains(30, 20));
        // For width 4 the corner (29, 19) is hypot(1.5, 1.5) ≈ 2.12 from the centre, beyond r = 2;
        // for widths 2 and 3 the corners lie inside the radius and are painted.
        if (width >= 4) // round, not square
            QCOMPARE(image.pixel(bounds.topLeft()), kBackground);
    }

    // Ends far off the image, huge or not finite coordinates: only pixels on the image change and
    // the result stays inside it.
    void clipping_data() {
        QTest::addColumn<QLineF>("segment");
        QTest::addColumn<int>("width");
        QTest::addColumn<QRect>("expected"); // painted bounds; empty when nothing is painted
        // "across wide": the line at y = 10 with r = 2.5 covers rows 8..12, hence QRect(0, 8, 64,
        // 5).
        QTest::newRow("across thin") << QLineF(QPointF(-1e9, 10), QPointF(1e9, 10)) << 1
                                     << QRect(0, 10, 64, 1);
        QTest::newRow("across wide") << QLineF(QPointF(-1e9, 10), QPointF(1e9, 10)) << 5
                                     << QRect(0, 8, 64, 5);
        QTest::newRow("huge thin") << QLineF(QPointF(32, -3e38), QPointF(32, 3e38)) << 1
                                   << QRect(32, 0, 1, 48);
        QTest::newRow("huge wide") << QLineF(QPointF(32, -3e38), QPointF(32, 3e38)) << 3
                                   << QRect(31, 0, 3, 48);
        QTest::newRow("outside left") << QLineF(QPointF(-50, 5), QPointF(-3, 40)) << 4 << QRect();
        QTest::newRow("outside below") << QLineF(QPointF(5, 60), QPointF(60, 49)) << 1 << QRect();
        // x = -0.6 rounds to column -1, so the thin pen lands wholly left of the image.
        QTest::newRow("just outside") << QLineF(QPointF(-0.6, 5), QPointF(-0.6, 40)) << 1 << QRect();
        // With x = -2 and r = 3.5, the pen reaches columns 0 and 1. Pixel (0, 3) is hypot(2, 2) ≈
        // 2.83 from the end (-2, 5), but (0, 2) is hypot(2, 3) ≈ 3.61, so the rows run 3..42,
        // which is 40 rows.
        QTest::newRow("pen reaches in") << QLineF(QPointF(-2, 5), QPointF(-2, 40)) << 7 << QRect(0, 3, 2, 40);
        // NaN or infinite ends must paint nothing and return an empty rectangle.
        QTest::newRow("not finite") << QLineF(QPointF(qQNaN(), 5), QPointF(10, 10)) << 3 << QRect();
        QTest::newRow("infinite") << QLineF(QPointF(qInf(), 5), QPointF(10, 10)) << 1 << QRect();
    }
    void clipping() {
        QFETCH(QLineF, segment);
        QFETCH(int, width);
        QFETCH(QRect, expected);
        QImage image = blank();
        const QRect dirty =
            drawSegment(image, segment.x1(), segment.y1(), segment.x2(), segment.y2(), width, kPen);
        // Both the pixels and the returned rectangle must match, so nothing outside the image can
        // show up in either.
        QCOMPARE(boundsOf(painted(image)), expected);
        QCOMPARE(dirty, expected);
    }

    // A null image, one with zero width and an 8-bit indexed image are each refused with an empty
    // rectangle.
    void imagesThatCannotBeDrawnOn() {
        QImage null;
        QCOMPARE(drawSegment(null, 0, 0, 10, 10, 3, kPen), QRect());
        QImage empty(0, 5, QImage::Format_RGB32);
        QCOMPARE(drawSegment(empty, 0, 0, 10, 10, 3, kPen), QRect());
        QImage indexed(16, 16, QImage::Format_Indexed8);
        indexed.fill(0);
        QCOMPARE(drawSegment(indexed, 0, 0, 10, 10, 3, kPen), QRect());
    }

    // A shared copy is not written through: the image detaches before it is drawn on.
    void sharedImageDetaches() {
        QImage image = blank();
        // QImage copies share pixel data until one is written, so copy still refers to the same
        // buffer when drawSegment is called.
        const QImage copy = image;
        drawSegment(image, 5, 5, 20, 20, 3, kPen);
        QVERIFY(painted(copy).isEmpty());
        QVERIFY(!painted(image).isEmpty());
    }
};

ORBELIN_TEST(tst_Rasteriser)
#include "tst_Rasteriser.moc"
