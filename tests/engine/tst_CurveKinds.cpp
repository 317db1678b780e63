/*
 * Checks the curve kinds (circles, kit, rotors, track): the facts each reports, such as petals,
 * turns, symmetry, reach and longest segment, against the points its tracer gives. It also checks
 * that kit drawings expressible as classic circle records draw the same pixels, and covers the
 * record text: strict reading and its exact error messages, lenient reading that clamps and falls
 * back to defaults, and writing back through recordText. The helpers build Shaped SpiralParameters
 * for each kind, curvePoints traces one copy of a curve, and canvas gives the white 320 x 240
 * image the drawing tests use.
 */
#include "TestRegistry.h"

#include "engine/CurveKind.h"
#include "engine/SpiralRecord.h"
#include "engine/SpiralRun.h"
#include "engine/kinds/kit/KitKind.h"
#include "engine/kinds/track/TrackKind.h"

#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <utility>
#include <vector>

// Lets these types be columns of data tables.
Q_DECLARE_METATYPE(orbelin::SpiralParameters)
Q_DECLARE_METATYPE(orbelin::RotorArm)

using namespace orbelin;

namespace {

// A Shaped drawing of the given kind with every other field at its default and no second colour.
SpiralParameters shaped(CurveKindId kind) {
    SpiralParameters s;
    s.type = int(SpiralType::Shaped);
    s.color2 = 0;
    s.shape.kind = kind;
    return s;
}

SpiralParameters kit(int ring, int wheel, int hole, bool outside) {
    SpiralParameters s = shaped(CurveKindId::Kit);
    s.shape.ring = ring;
    s.shape.wheel = wheel;
    s.shape.hole = hole;
    s.shape.faceOutside = outside;
    return s;
}

// armCount becomes the number of arms given; the rest of the fixed arms array keeps its defaults.
SpiralParameters rotors(const QList<RotorArm>& arms) {
    SpiralParameters s = shaped(CurveKindId::Rotors);
    for (qsizetype k = 0; k < arms.size(); ++k)
        s.shape.arms[std::size_t(k)] = arms[k];
    s.shape.armCount = int(arms.size());
    return s;
}

// sides is set only for a polygon, so other shapes keep the default and the strict reader's "sides
// is only for track=polygon" cannot arise.
SpiralParameters track(TrackShape shape, int sides, int teeth, int wheel, int hole, bool outside) {
    SpiralParameters s = shaped(CurveKindId::Track);
    s.shape.track = shape;
    if (shape == TrackShape::Polygon)
        s.shape.sides = sides;
    s.shape.trackTeeth = teeth;
    s.shape.wheel = wheel;
    s.shape.hole = hole;
    s.shape.faceOutside = outside;
    return s;
}

// Every point of one copy of the curve, as x, y pairs: turns x segments a turn + 1 of them.
std::vector<double> curvePoints(const SpiralParameters& s) {
    const CurveFacts f = curveKind(s).facts(s);
    // One more point than segments, so a closing curve's last point returns to its first.
    const qint64 count = f.segmentsPerCopy() + 1;
    std::vector<double> xy(std::size_t(2 * count));
    // points(first, count, out) writes count x, y pairs from the start of the trace.
    curveKind(s).trace(s)->points(0, qsizetype(count), xy.data());
    return xy;
}

QImage canvas() {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class tst_CurveKinds : public QObject {
    Q_OBJECT
private slots:
    // Petals = lcm / wheel, turns = lcm / ring, shown as the ratio "petals : turns".
    void kitFacts_data() {
        QTest::addColumn<int>("ring");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<int>("petals");
        QTest::addColumn<int>("turns");
        // 96/36: lcm 288, so 288 / 36 = 8 petals and 288 / 96 = 3 turns; 150/84: lcm 2100, 25 and
        // 14.
        QTest::newRow("96/36") << 96 << 36 << false << 8 << 3;
        QTest::newRow("105/45") << 105 << 45 << false << 7 << 3;
        QTest::newRow("150/84") << 150 << 84 << false << 25 << 14;
        QTest::newRow("144/63") << 144 << 63 << false << 16 << 7;
        QTest::newRow("outside 144/24") << 144 << 24 << true << 6 << 1;
    }
    void kitFacts() {
        QFETCH(int, ring);
        QFETCH(int, wheel);
        QFETCH(bool, outside);
        QFETCH(int, petals);
        QFETCH(int, turns);
        const CurveFacts f = curveFacts(kit(ring, wheel, 1, outside));
        QCOMPARE(f.petals, petals);
        QCOMPARE(f.turns, turns);
        // For a kit the symmetry is the petal count, and the ratio is petals : turns unreduced.
        QCOMPARE(f.symmetry, petals);
        QCOMPARE(f.ratioPetals, petals);
        QCOMPARE(f.ratioTurns, turns);
        // A kit traces as finely per turn as the default drawing.
        QCOMPARE(f.segmentsPerTurn, curveFacts(SpiralParameters()).segmentsPerTurn);
        QVERIFY(f.closes);
    }

    // Hole n of h lies (h - n) / (h - 1) x 97.5 % + 2.5 % of the radius from the wheel's centre;
    // a wheel takes the holes of the kit wheel nearest it.
    void holes_data() {
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("hole");
        QTest::addColumn<int>("holes");
        QTest::addColumn<double>("fraction");
        QTest::newRow("24 hole 1") << 24 << 1 << 5 << 1.0;
        // Hole 3 of 5: (5 - 3) / (5 - 1) x 0.975 + 0.025 = 0.5125.
        QTest::newRow("24 hole 3") << 24 << 3 << 5 << 0.5125;
        QTest::newRow("24 hole 5") << 24 << 5 << 5 << 0.025;
        QTest::newRow("36 hole 11") << 36 << 11 << 11 << 0.025;
        // Wheels map to the holes of 24 (5), 36 (11) or 84 (35); 8 and 37 and 150 teeth show the
        // nearest rule.
        QTest::newRow("8 teeth, as 24") << 8 << 1 << 5 << 1.0;
        QTest::newRow("37 teeth, as 36") << 37 << 6 << 11 << 0.5125;
        QTest::newRow("150 teeth, as 84") << 150 << 35 << 35 << 0.025;
    }
    void holes() {
        QFETCH(int, wheel);
        QFETCH(int, hole);
        QFETCH(int, holes);
        QFETCH(double, fraction);
        QCOMPARE(kitHoles(wheel), holes);
        QVERIFY(std::abs(holeFraction(hole, holes) - fraction) < 1e-12);
        // The pen of the traced curve: at the start the wheel touches the ring at (R, 0) inside,
        // and the pen is on the line through it and the wheel's centre.
        const SpiralParameters s = kit(300, wheel, hole, false);
        double xy[2];
        curveKind(s).trace(s)->points(0, 1, xy);
        // A wheel's radius is 0.75 pixel a tooth, so ring 300 has radius 225 and the wheel's
        // centre starts at 225 - r on the x axis; wheel 24, hole 1: r 18, centre 207, pen 18 away.
        const double r = 0.75 * wheel;
        QVERIFY(std::abs(std::hypot(xy[0] - (225.0 - r), xy[1]) - fraction * r) < 1e-9);
    }

    // A kit drawing of circles a classic record can describe gives the classic record's pixels.
    void kitMatchesClassic_data() {
        QTest::addColumn<SpiralParameters>("kitDrawing");
        QTest::addColumn<QString>("classic");
        // The classic fields 72 and 27 are 0.75 x the ring's 96 and the wheel's 36 teeth, the
        // radii the kit rolls; likewise 108, 18 and 90, 30.
        QTest::newRow("96/36 hole 1 inside") << kit(96, 36, 1, false) << "1; 72; 27; 0; 1; 3; 0;";
        QTest::newRow("144/24 hole 1 outside") << kit(144, 24, 1, true) << "1; 108; 18; 0; 2; 1; 255;";
        QTest::newRow("120/40 hole 1 inside") << kit(120, 40, 1, false) << "1; 90; 30; 0; 1; 2; 0;";
    }
    void kitMatchesClassic() {
        QFETCH(SpiralParameters, kitDrawing);
        QFETCH(QString, classic);
        QString error;
        SpiralParameters circles = readStrictRecord(classic, error).value();
        // Pen width and colour come from the classic record, so only the curve can differ.
        kitDrawing.penWidth = circles.penWidth;
        kitDrawing.color1 = circles.color1;
        // Both centred on the canvas.
        circles.centerX = kitDrawing.centerX = 160;
        circles.centerY = kitDrawing.centerY = 120;
        QImage fromKit = canvas();
        QImage fromCircles = canvas();
        const SpiralRunStats a = drawSpiralRun(fromKit, kitDrawing);
        const SpiralRunStats b = drawSpiralRun(fromCircles, circles);
        QCOMPARE(a.segments, b.segments);
        // The kit drew something, so the equality below is not two blank canvases.
        QVERIFY(fromKit != canvas());
        QVERIFY(fromKit == fromCircles);
    }

    // Rotors close after t = 2 pi / gcd(rates), with the gcd of the rates' differences as their
    // symmetry: the curve turned by 1/symmetry of a turn lands on itself.
    void rotorsSymmetry_data() {
        QTest::addColumn<QList<RotorArm>>("arms");
        QTest::addColumn<int>("symmetry");
        QTest::addColumn<int>("turns");
        // Each arm is length, rate, start angle. Rates 1, -7, 17 differ by 8, 24 and 16, gcd 8;
        // the rates' own gcd is 1.
        QTest::newRow("1, -7, 17") << QList<RotorArm>{{60, 1, 0}, {30, -7, 0}, {12, 17, 90}} << 8 << 1;
        // Differences 6, but rates with a common 2: t + pi / 3 turns the curve by 120 degrees.
        QTest::newRow("2, -4") << QList<RotorArm>{{60, 2, 0}, {40, -4, 30}} << 3 << 1;
        // In every row the symmetry is the differences' gcd over the rates' gcd: here 6 / 3 = 2,
        // above 6 / 2 = 3.
        QTest::newRow("3, 9, -15") << QList<RotorArm>{{60, 3, 0}, {30, 9, 0}, {10, -15, 0}} << 2 << 1;
        QTest::newRow("3, 5, -1") << QList<RotorArm>{{50, 3, 0}, {30, 5, 0}, {20, -1, 10}} << 2 << 3;
        QTest::newRow("six arms") << QList<RotorArm>{{40, 1, 0},   {30, 6, 0}, {20, -4, 0},
                                                     {10, 11, 45}, {8, 16, 0}, {5, -9, 0}}
                                  << 5 << 1;
    }
    void rotorsSymmetry() {
        QFETCH(QList<RotorArm>, arms);
        QFETCH(int, symmetry);
        QFETCH(int, turns);
        const SpiralParameters s = rotors(arms);
        const CurveFacts f = curveFacts(s);
        QCOMPARE(f.symmetry, symmetry);
        QCOMPARE(f.petals, symmetry);
        QCOMPARE(f.turns, turns);
        QVERIFY(f.closes);
        const std::vector<double> xy = curvePoints(s);
        const qsizetype n = qsizetype(xy.size() / 2);
        // Closing means the last traced point lands on the first.
        QVERIFY(std::hypot(xy[0] - xy[2 * (n - 1)], xy[1] - xy[2 * (n - 1) + 1]) < 1e-9);
        // Every point turned by 360 / symmetry degrees lies on the curve: within a segment of one
        // of its points (found through a grid of cells a segment wide).
        const double cell = f.longestSegment;
        QHash<qint64, std::vector<qsizetype>> grid;
        auto key = [&](double x, double y) {
            // x's cell index in the high 32 bits, y's offset by 2^20 so cells below zero stay
            // positive down to -2^20.
            return (qint64(std::floor(x / cell)) << 32) ^ qint64(std::floor(y / cell) + (1 << 20));
        };
        for (qsizetype i = 0; i < n; ++i)
            grid[key(xy[2 * i], xy[2 * i + 1])].push_back(i);
        // The farthest any point turned by `angle` lies from the curve (up to a cell).
        auto offCurve = [&](double angle) {
            double worst = 0.0;
            for (qsizetype i = 0; i < n; ++i) {
                const double x = xy[2 * i] * std::cos(angle) - xy[2 * i + 1] * std::sin(angle);
                const double y = xy[2 * i] * std::sin(angle) + xy[2 * i + 1] * std::cos(angle);
                // Starting at a cell caps the result: a point with nothing within the nine cells
                // counts as a cell away.
                double nearest = cell;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        for (qsizetype j : grid.value(key(x + dx * cell, y + dy * cell)))
                            nearest = std::min(nearest, std::hypot(xy[2 * j] - x, xy[2 * j + 1] - y));
                worst = std::max(worst, nearest);
            }
            return worst;
        };
        const double angle = 2.0 * M_PI / symmetry;
        QVERIFY2(offCurve(angle) < 1e-6, qPrintable(QString::number(offCurve(angle))));
        // Turned by half as much, it does not.
        QVERIFY(offCurve(angle / 2) >= 0.5 * cell);
    }

    // A stadium, oval or polygon closes after lcm(track, wheel) / track laps, its last point its
    // first; the reach bounds every point and the longest segment every segment.
    void trackCloses_data() {
        QTest::addColumn<SpiralParameters>("drawing");
        QTest::addColumn<int>("laps");
        QTest::addColumn<int>("symmetry");
        QTest::newRow("stadium 144 / 30 inside")
            << track(TrackShape::Stadium, 0, 144, 30, 1, false) << 5 << 2;
        QTest::newRow("stadium 150 / 40 outside")
            << track(TrackShape::Stadium, 0, 150, 40, 7, true) << 4 << 1;
        QTest::newRow("oval 144 / 40 inside") << track(TrackShape::Oval, 0, 144, 40, 4, false) << 5 << 2;
        QTest::newRow("pentagon 250 / 24 inside")
            << track(TrackShape::Polygon, 5, 250, 24, 2, false) << 12 << 5;
        QTest::newRow("triangle 96 / 36 outside")
            << track(TrackShape::Polygon, 3, 96, 36, 11, true) << 3 << 1;
    }
    void trackCloses() {
        QFETCH(SpiralParameters, drawing);
        QFETCH(int, laps);
        QFETCH(int, symmetry);
        const CurveFacts f = curveFacts(drawing);
        QCOMPARE(f.turns, laps);
        QCOMPARE(f.symmetry, symmetry);
        QVERIFY(f.closes);
        const std::vector<double> xy = curvePoints(drawing);
        const qsizetype n = qsizetype(xy.size() / 2);
        // Tolerance scaled by the reach, since coordinates grow with the drawing.
        QVERIFY(std::hypot(xy[0] - xy[2 * (n - 1)], xy[1] - xy[2 * (n - 1) + 1]) <= 1e-9 * f.reach);
        double reach = 0.0;
        double longest = 0.0;
        for (qsizetype i = 0; i < n; ++i) {
            reach = std::max(reach, std::hypot(xy[2 * i], xy[2 * i + 1]));
            if (i > 0)
                longest =
                    std::max(longest, std::hypot(xy[2 * i] - xy[2 * i - 2], xy[2 * i + 1] - xy[2 * i - 1]));
        }
        QVERIFY(reach <= f.reach);
        QVERIFY(longest <= f.longestSegment);
        // The longest segment found is more than an eighth of the claimed longest, so the bound is
        // not far too loose.
        QVERIFY(longest > 0.5 * f.longestSegment / 4);
    }

    // Rolling truly: with its pen on the rim, a wheel rolling along a straight side touches it once
    // every circumference (1.5 pi x teeth pixels), and the track's length is teeth x the pitch.
    void trackRollsByArcLength_data() {
        QTest::addColumn<int>("wheel");
        QTest::addColumn<bool>("outside");
        QTest::newRow("24 inside") << 24 << false;
        QTest::newRow("30 inside") << 30 << false;
        QTest::newRow("40 outside") << 40 << true;
    }
    void trackRollsByArcLength() {
        QFETCH(int, wheel);
        QFETCH(bool, outside);
        // A stadium of 600 teeth: its straight sides a quarter of 600 x 1.5 pi pixels each, at
        // y = -radius of its ends, L / (4 pi).
        const SpiralParameters s = track(TrackShape::Stadium, 0, 600, wheel, 1, outside);
        // 1.5 pi pixels a tooth, the circumference of a 0.75-pixel-a-tooth radius per tooth: 600
        // teeth give about 2827 pixels, each straight about 707, at y = -225.
        const double length = 600 * 1.5 * M_PI;
        const double side = -length / (4 * M_PI);
        const double straight = length / 4;
        const CurveFacts f = curveFacts(s);
        const std::vector<double> xy = curvePoints(s);
        // The first lap's points on the first half of the lowest side (it starts at its middle).
        const qint64 along = qint64(f.segmentsPerTurn * (straight / 2) / length);
        std::vector<double> touches;
        for (qint64 i = 0; i <= along; ++i) {
            const double d = std::abs(xy[2 * i + 1] - side);
            // A touch is a local minimum of the distance to the side's line; ties go to the
            // earlier point, so a flat minimum counts once.
            const double before = i > 0 ? std::abs(xy[2 * i - 1] - side) : 1e9;
            const double after = std::abs(xy[2 * i + 3] - side);
            if (d <= before && d < after) {
                QVERIFY2(d < 1e-3, qPrintable(QString::number(d)));
                touches.push_back(xy[2 * i]);
            }
        }
        const double circumference = 1.5 * M_PI * wheel;
        // The first touch is at the start, x = 0: wheel 24 has circumference about 113, half a
        // straight about 353, so floor(3.1) + 1 = 4 touches at about 0, 113, 226, 339.
        QCOMPARE(qsizetype(touches.size()), qsizetype(std::floor((straight / 2) / circumference)) + 1);
        const double step = length / double(f.segmentsPerTurn);
        for (std::size_t k = 0; k < touches.size(); ++k)
            QVERIFY(std::abs(touches[k] - double(k) * circumference) <= step);
    }

    // A wheel larger than the track's tightest bend cannot roll inside it: the strict reader names
    // the largest that fits, the facts draw nothing, the lenient reader takes the largest.
    void trackWheelTooLarge_data() {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<int>("largest");
        // Stadium of 144 teeth: its ends have a radius of 144 x 1.5 pi / (4 pi) = 54 = 0.75 x 72.
        QTest::newRow("stadium") << "track=stadium; teeth=144; wheel=73" << 72;
        // Polygon ends: 144 x 1.5 pi / (8 pi) = 27 = 0.75 x 36.
        QTest::newRow("polygon") << "track=polygon; sides=6; teeth=144; wheel=40" << 36;
        // Oval: a = L / perimeter(1, 2/3); tightest bend b^2 / a = 4/9 a.
        QTest::newRow("oval") << "track=oval; teeth=144; wheel=80" << 76;
    }
    void trackWheelTooLarge() {
        QFETCH(QString, fields);
        QFETCH(int, largest);
        // A full type 3 track record around the row's fields, the wheel too large for its inside.
        const QString record =
            QStringLiteral("3; kind=track; %1; hole=1; face=inside; width=1; pen=0;").arg(fields);
        QString error;
        QVERIFY(!readStrictRecord(record, error));
        QVERIFY2(error.endsWith(QStringLiteral("the largest wheel that fits has %1 teeth").arg(largest)),
                 qPrintable(error));
        // The lenient reader clamps the wheel to the largest that fits instead of refusing.
        SpiralParameters tooLarge = readRecord(record);
        QCOMPARE(tooLarge.shape.wheel, largest);
        // The largest wheel draws; one tooth more gives no segments.
        QVERIFY(curveFacts(tooLarge).segments() > 0);
        tooLarge.shape.wheel = largest + 1;
        QCOMPARE(curveFacts(tooLarge).segments(), 0);
        QString fits = record;
        fits.replace(QRegularExpression(QStringLiteral("wheel=\\d+")),
                     QStringLiteral("wheel=%1").arg(largest));
        QVERIFY2(readStrictRecord(fits, error), qPrintable(error));
        // Outside, any wheel rolls.
        fits = record;
        // Only face=inside holds the word, so this turns the wheel to the track's outside.
        fits.replace(QStringLiteral("inside"), QStringLiteral("outside"));
        QVERIFY2(readStrictRecord(fits, error), qPrintable(error));
    }

    // The records of the kinds: read strictly and written back as they are.
    void records_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("kit") << "3; kind=kit; ring=96; wheel=36; hole=5; face=inside; width=3; pen=0;";
        QTest::newRow("rotors") << "3; kind=rotors; arms=60@1,30@-7,12@17+90; width=1; pen=255;";
        QTest::newRow("track")
            << "3; kind=track; track=stadium; teeth=144; wheel=30; hole=1; face=inside; width=2; pen=0;";
        QTest::newRow("long form")
            << "3; kind=kit; ring=105; wheel=45; hole=3; face=inside; width=3; colours=255,16711680; "
               "colouring=along-return; copies=6; turn=10; grow=0; switchbacks=0;";
        QTest::newRow("polygon")
            << "3; kind=track; track=polygon; sides=5; teeth=250; wheel=24; hole=2; face=outside; "
               "width=4; colours=0,255; colouring=passes; copies=1; turn=0; grow=0; switchbacks=0;";
        QTest::newRow("circles with repeats")
            << "3; kind=circles; outer=72; inner=16; offset=40; face=inside; width=1; colours=0,16777215; "
               "colouring=cycles-3; copies=10; turn=5; grow=-2; switchbacks=1;";
    }
    void records() {
        QFETCH(QString, text);
        QString error;
        const std::optional<SpiralParameters> read = readStrictRecord(text, error);
        QVERIFY2(read, qPrintable(error));
        // recordText writes the fields back in the same order and spelling, including the short
        // pen form and the long colours form.
        QCOMPARE(recordText(*read), text);
        // The lenient reader agrees with the strict one on a valid record.
        QCOMPARE(readRecord(text), *read);
    }

    // Type 3 records that are refused, each naming its field.
    void badRecords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // A complete kit shape without width and pen, for the rows about those and the other
        // fields.
        const QString kitFields = QStringLiteral("3; kind=kit; ring=96; wheel=36; hole=5; face=inside; ");
        QTest::newRow("no kind") << "3; ring=96; width=3; pen=0;"
                                 << "kind is missing";
        QTest::newRow("unknown kind") << "3; kind=gears; width=3; pen=0;"
                                      << "kind \"gears\" is not one of circles, kit, rotors, track";
        QTest::newRow("unknown field") << kitFields + "width=3; pen=0; colour=5;"
                                       << "colour is not a field of a kind=kit record";
        QTest::newRow("field of another kind") << kitFields + "teeth=144; width=3; pen=0;"
                                               << "teeth is not a field of a kind=kit record";
        QTest::newRow("twice")
            << "3; kind=kit; ring=96; ring=96; wheel=36; hole=5; face=inside; width=3; pen=0;"
            << "ring is given twice";
        QTest::newRow("missing hole") << "3; kind=kit; ring=96; wheel=36; face=inside; width=3; pen=0;"
                                      << "hole is missing";
        QTest::newRow("missing pen") << kitFields + "width=3;"
                                     << "pen is missing (or the colours, colouring and repeats)";
        QTest::newRow("missing width") << kitFields + "pen=0;"
                                       << "width is missing";
        QTest::newRow("ring 301") << "3; kind=kit; ring=301; wheel=36; hole=5; face=inside; width=3; pen=0;"
                                  << "ring 301 is outside 10-300";
        QTest::newRow("hole 12 of 11")
            << "3; kind=kit; ring=96; wheel=36; hole=12; face=inside; width=3; pen=0;"
            << "hole 12 is outside 1-11";
        QTest::newRow("wheel as large as the ring")
            << "3; kind=kit; ring=96; wheel=96; hole=5; face=inside; width=3; pen=0;"
            << "wheel 96 does not fit inside ring 96: inside, the wheel must be smaller than the ring";
        QTest::newRow("face") << "3; kind=kit; ring=96; wheel=36; hole=5; face=in; width=3; pen=0;"
                              << "face \"in\" is not one of inside, outside";
        QTest::newRow("pen with repeats") << kitFields + "width=3; pen=0; copies=2;"
                                          << "copies does not go with pen (one colour without repeats)";
        QTest::newRow("passes too thin")
            << kitFields +
                   "width=2; colours=0,255; colouring=passes; copies=1; turn=0; grow=0; switchbacks=0;"
            << "width 2 is outside 3-20 for colouring=passes";
        QTest::newRow("colouring")
            << kitFields + "width=2; colours=0,255; colouring=rainbow; copies=1; turn=0; "
                           "grow=0; switchbacks=0;"
            << "colouring \"rainbow\" is not one of single, passes, along, along-return, "
               "cycles-N";
        QTest::newRow("cycles 0") << kitFields +
                                         "width=2; colours=0,255; colouring=cycles-0; copies=1; turn=0; "
                                         "grow=0; switchbacks=0;"
                                  << "colouring: cycles 0 is outside 1-99";
        QTest::newRow("copies 73") << kitFields +
                                          "width=2; colours=0,255; colouring=along; copies=73; turn=0; "
                                          "grow=0; switchbacks=0;"
                                   << "copies 73 is outside 1-72";
        QTest::newRow("one colour") << kitFields + "width=2; colours=255; colouring=along; copies=1; turn=0; "
                                                   "grow=0; switchbacks=0;"
                                    << "colours \"255\" is not two colours C1,C2";
        QTest::newRow("colour 2")
            << kitFields + "width=2; colours=255,16777216; colouring=along; copies=1; "
                           "turn=0; grow=0; switchbacks=0;"
            << "colour 2 16777216 is neither an RGB value (0-16777215) nor a system colour";
        QTest::newRow("one arm") << "3; kind=rotors; arms=60@1; width=1; pen=0;"
                                 << "arms has 1 arms, not 2 to 6";
        QTest::newRow("rate 0") << "3; kind=rotors; arms=60@1,30@0; width=1; pen=0;"
                                << "arms: arm 2 rate 0 is 0 or outside -99-99";
        QTest::newRow("phase 360") << "3; kind=rotors; arms=60@1,30@2+360; width=1; pen=0;"
                                   << "arms: arm 2 start angle 360 is outside 0-359";
        QTest::newRow("arm without rate")
            << "3; kind=rotors; arms=60@1,30; width=1; pen=0;"
            << "arms: arm 2 \"30\" is not LENGTH@RATE or LENGTH@RATE+PHASE in whole "
               "numbers";
        QTest::newRow("sides of a stadium") << "3; kind=track; track=stadium; sides=4; teeth=144; wheel=30; "
                                               "hole=1; face=inside; width=2; pen=0;"
                                            << "sides is only for track=polygon";
        QTest::newRow("polygon without sides")
            << "3; kind=track; track=polygon; teeth=144; wheel=30; hole=1; face=inside; width=2; pen=0;"
            << "sides is missing";
        QTest::newRow("not name=value") << "3; kind=kit; 96; width=3; pen=0;"
                                        << "field 3 \"96\" is not name=value";
    }
    void badRecords() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!readStrictRecord(text, error));
        // The whole message must match, not just contain the field's name.
        QCOMPARE(error, message);
    }

    // The lenient reader of hand-edited files never fails: it clamps and keeps defaults.
    void lenientRecords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reads");
        // Ring 500 becomes 300, the unreadable wheel keeps 36, hole 99 becomes 11 (the holes of
        // 36), face in becomes inside and width 30 becomes 20.
        QTest::newRow("clamped") << "3; kind=kit; ring=500; wheel=x; hole=99; face=in; width=30; pen=0;"
                                 << "3; kind=kit; ring=300; wheel=36; hole=11; face=inside; width=20; pen=0;";
        QTest::newRow("wheel too large")
            << "3; kind=kit; ring=40; wheel=60; hole=2; face=inside; width=1; pen=5"
            << "3; kind=kit; ring=40; wheel=39; hole=2; face=inside; width=1; pen=5;";
        // Without a kind the record is read back as a type 0 record.
        QTest::newRow("no kind") << "3; ring=96; width=3; pen=0;"
                                 << "0; 72; 16; 40; 1; 3; 0;";
        // The start angle 400 is held at 359 and a second arm, 30@-7, is added.
        QTest::newRow("one arm") << "3; kind=rotors; arms=60@-3+400; width=1; pen=0;"
                                 << "3; kind=rotors; arms=60@-3+359,30@-7; width=1; pen=0;";
        // The misspelled field is ignored and the arms keep their defaults.
        QTest::newRow("no arms") << "3; kind=rotors; arm's=30@1,30@-7; width=1; pen=25;"
                                 << "3; kind=rotors; arms=60@1,30@-7; width=1; pen=25;";
        // Rates 0 and x both become 1.
        QTest::newRow("rate 0") << "3; kind=rotors; arms=60@0,30@2,5@x; width=1; pen=0;"
                                << "3; kind=rotors; arms=60@1,30@2,5@1; width=1; pen=0;";
        QTest::newRow("passes widened")
            << "3; kind=track; track=oval; teeth=100; wheel=20; hole=3; face=outside; width=1; colours=1,2; "
               "colouring=passes;"
            << "3; kind=track; track=oval; teeth=100; wheel=20; hole=3; face=outside; width=3; colours=1,2; "
               "colouring=passes; copies=1; turn=0; grow=0; switchbacks=0;";
        // A record cut off mid-field keeps the polygon with defaults for everything else, sides 4.
        QTest::newRow("cut short") << "3; kind=track; track=polygon; sid"
                                   << "3; kind=track; track=polygon; sides=4; teeth=144; wheel=36; hole=1; "
                                      "face=inside; width=3; pen=0;";
    }
    void lenientRecords() {
        QFETCH(QString, text);
        QFETCH(QString, reads);
        QCOMPARE(recordText(readRecord(text)), reads);
    }

    // Any drawing of any kind is written as a record that reads back, strictly and leniently, as
    // the same drawing.
    void recordRoundTrip() {
        // A fixed seed, so any failing drawing is the same on every run.
        QRandomGenerator random(33);
        // Inclusive at both ends, since bounded's upper end is exclusive.
        auto pick = [&](int low, int high) { return int(random.bounded(low, high + 1)); };
        for (int n = 0; n < 400; ++n) {
            // Cycling n through the kinds in turn, 100 drawings of each.
            SpiralParameters s = shaped(CurveKindId(n % kCurveKinds));
            CurveShape& k = s.shape;
            switch (k.kind) {
            case CurveKindId::Circles:
                s.outer = pick(1, 150);
                s.inner = pick(1, 80);
                s.offset = pick(0, 60);
                s.outside = pick(0, 1) == 1;
                break;
            case CurveKindId::Kit:
                k.ring = pick(10, 300);
                k.faceOutside = pick(0, 1) == 1;
                // Inside, the wheel stays under the ring, which the strict reader requires.
                k.wheel = pick(8, k.faceOutside ? 150 : std::min(150, k.ring - 1));
                k.hole = pick(1, kitHoles(k.wheel));
                break;
            case CurveKindId::Rotors:
                k.armCount = pick(2, kMaxArms);
                for (int a = 0; a < k.armCount; ++a) {
                    // -99 to 98, with 0 and up shifted by one: rates -99 to -1 and 1 to 99, never
                    // 0, which the strict reader refuses.
                    int rate = pick(-99, 98);
                    k.arms[std::size_t(a)] = {pick(1, 300), rate >= 0 ? rate + 1 : rate, pick(0, 359)};
                }
                break;
            case CurveKindId::Track:
                k.track = TrackShape(pick(0, 2));
                if (k.track == TrackShape::Polygon)
                    k.sides = pick(3, 8);
                k.trackTeeth = pick(kMinTrackTeeth, kMaxTrackTeeth);
                k.faceOutside = pick(0, 1) == 1;
                // Inside a track the wheel stays within the largest that fits the tightest bend.
                k.wheel = pick(8, k.faceOutside ? 150 : TrackKind::largestInsideWheel(k));
                k.hole = pick(1, kitHoles(k.wheel));
                break;
            }
            // One of five colourings.
            k.colouring = Colouring(pick(0, 4));
            if (k.colouring == Colouring::Cycles)
                k.cycles = pick(1, 99);
            // colouring=passes needs width 3 or more.
            s.penWidth = pick(k.colouring == Colouring::Passes ? 3 : 1, 20);
            s.color1 = pick(0, 0xFFFFFF);
            // Half the drawings get repeats; the rest keep the defaults.
            if (pick(0, 1) == 1) {
                k.copies = pick(1, 72);
                k.turnStep = pick(-360, 360);
                k.growStep = pick(-90, 100);
                k.switchbacks = pick(0, 71);
            }
            // Only the single colouring without repeats is written with pen, one colour; color2
            // stays 0 there since that form has no second colour to write.
            const bool single = k.colouring == Colouring::Single && k.copies == 1 && k.turnStep == 0 &&
                                k.growStep == 0 && k.switchbacks == 0;
            s.color2 = single ? 0 : pick(0, 0xFFFFFF);
            const QString text = recordText(s);
            QString error;
            const std::optional<SpiralParameters> strict = readStrictRecord(text, error);
            QVERIFY2(strict, qPrintable(text + QStringLiteral(": ") + error));
            QVERIFY2(*strict == s, qPrintable(text));
            QVERIFY2(readRecord(text) == s, qPrintable(text));
            // Every kind is written as a type 3 record.
            QCOMPARE(readRecord(text).type, 3);
        }
    }

    // Every kind's drawing draws through the tracer: its segments are the facts' and its points lie
    // within the reach.
    void kindsDraw_data() {
        QTest::addColumn<SpiralParameters>("drawing");
        QTest::newRow("kit") << kit(96, 36, 5, false);
        QTest::newRow("rotors") << rotors({{60, 1, 0}, {30, -7, 0}, {12, 17, 90}});
        QTest::newRow("track") << track(TrackShape::Stadium, 0, 144, 30, 3, false);
        SpiralParameters repeated = track(TrackShape::Oval, 0, 96, 24, 2, true);
        repeated.shape.copies = 4;
        repeated.shape.turnStep = 20;
        repeated.shape.colouring = Colouring::AlongReturn;
        repeated.color1 = 0xFF;
        repeated.color2 = 0xFF0000;
        QTest::newRow("oval with repeats along") << repeated;
    }
    void kindsDraw() {
        QFETCH(SpiralParameters, drawing);
        drawing.centerX = 160;
        drawing.centerY = 120;
        // Scaled to 60 % so each drawing fits the 320 x 240 canvas around its centre.
        drawing.scalePercent = 60;
        QImage image = canvas();
        const SpiralRunStats stats = drawSpiralRun(image, drawing);
        const CurveFacts f = curveFacts(drawing);
        // The run draws every segment once per pass.
        QCOMPARE(stats.segments, f.segments() * f.passes);
        // The dirty rectangle stays within 3 pixels beyond the rounded-up reach of the centre.
        const int r = int(std::ceil(f.reach)) + 3;
        QVERIFY(QRect(160 - r, 120 - r, 2 * r + 1, 2 * r + 1).contains(stats.dirty));
        // And spans more than the reach, so the drawing was not cut short.
        QVERIFY(stats.dirty.width() > f.reach);
    }
};

ORBELIN_TEST(tst_CurveKinds)
#include "tst_CurveKinds.moc"
