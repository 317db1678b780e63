/*
 * Checks the plot export. Scenes are built from spiral records, turned into a PlotDrawing, and
 * written as plot SVG or HPGL into memory. The output is then read back, with readPlotSvg or the
 * local readHpgl, and measured against the curve tracePass traces for the same spiral. orderedPlot
 * builds and orders the plot in one step. cutAtTheCanvas calls plotDrawing and orderForPlotting
 * separately so it can compare the travel before and after ordering. Each slot builds its own
 * scene and options, so no state passes from one case to the next.
 */
#include "ExportFixtures.h"
#include "PlotFixtures.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include "engine/SpiralRecord.h"
#include "export/PlotNumbers.h"
#include "export/PlotWriter.h"

#include <QLineF>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace orbelin;
using namespace orbelin::test;

// sheetLayout_data uses PlotOptions as a QTest column, and QFETCH reads it back; both need the
// type registered with the meta-type system.
Q_DECLARE_METATYPE(orbelin::PlotOptions)

namespace {

// Collects the plot SVG in memory. The sink appends each chunk and returns true so the writer goes
// on. A writer that reports failure yields an empty array, which then fails the read-back checks.
QByteArray plotSvgBytes(const PlotDrawing& plot) {
    QByteArray bytes;
    const bool ok = writePlotSvg(plot, [&](const char* b, qint64 n) {
        bytes.append(b, n);
        return true;
    });
    return ok ? bytes : QByteArray();
}

// Collects the HPGL output the same way as plotSvgBytes; failure yields an empty array, so
// startsWith("IN;") fails.
QByteArray hpglBytes(const PlotDrawing& plot) {
    QByteArray bytes;
    const bool ok = writeHpgl(plot, [&](const char* b, qint64 n) {
        bytes.append(b, n);
        return true;
    });
    return ok ? bytes : QByteArray();
}

// The traced points of every drawn pass, on the sheet as the plot placed the canvas.
std::vector<ReadPath> exactCurve(const ExportScene& scene, const PlotDrawing& plot) {
    // Builds one path per drawing from the traced x, y pairs. The pairs are mapped the way the
    // plot maps canvas pixels: origin plus mmPerPixel times the point.
    std::vector<ReadPath> exact;
    for (const DrawnSpiral& d : scene.drawings) {
        const SegmentChains traced = tracePass(d.spiral);
        ReadPath path;
        // The xy array is flat, x then y, so the step is 2. The bound i + 1 < size keeps an odd
        // trailing value from being read.
        for (std::size_t i = 0; i + 1 < traced.xy.size(); i += 2)
            path.points.push_back(plot.origin +
                                  plot.mmPerPixel * QPointF(traced.xy[i] + 0.5, traced.xy[i + 1] + 0.5));
        // The 0.5 above moves each integer pixel coordinate to the pixel's centre. sheetLayout
        // adds the same half pixel when it finds the curve's centre.
        exact.push_back(path);
    }
    return exact;
}

// A scene of one spiral, centred on a square canvas that holds all of it.
ExportScene wholeScene(const SpiralParameters& spiral) {
    // Bounds how far the curve can reach from its centre, with 4 pixels to spare. For outer 72,
    // inner 16 and offset 40, reach is 72 + 16 + 24 + 4 = 116, so the canvas is 232 by 232 with
    // the spiral centred on it.
    const int reach = spiral.outer + spiral.inner + std::abs(spiral.inner - spiral.offset) + 4;
    return sceneOf(QSize(2 * reach, 2 * reach), {spiral});
}

// The HPGL commands as read back: every pen's strokes, each a list of points in plotter units.
struct HpglPlot {
    // Pen numbers in the order their SP commands appear. A pen selected twice gets two entries.
    QList<int> pens;
    // Parallel to pens: strokes[k] holds the strokes drawn after the k-th SP. Each stroke starts
    // at its PU point and goes on through every PD point.
    QList<QList<QList<QPoint>>> strokes; // per pen, per stroke
    // Set when an IN command is read anywhere in the bytes.
    bool initialised = false;
};
// Commands are split on ';' and trimmed. The first two characters name the command, and the rest
// is read as comma-separated integers, with empty fields skipped. The order SP, PU, PD is assumed:
// PU adds to the last pen's strokes and PD to that pen's last stroke.
HpglPlot readHpgl(const QByteArray& bytes) {
    HpglPlot h;
    for (QByteArray command : bytes.split(';')) {
        command = command.trimmed();
        if (command.isEmpty())
            continue;
        const QByteArray name = command.left(2);
        const QList<QByteArray> numbers = command.mid(2).split(',');
        QList<int> values;
        for (const QByteArray& n : numbers)
            if (!n.isEmpty())
                values.append(n.toInt());
        // Any other command name, or a PU without exactly two numbers, is ignored.
        if (name == "IN") {
            h.initialised = true;
        } else if (name == "SP") {
            // SP0 puts the pen away rather than choosing one, so it opens no new stroke list.
            if (!values.isEmpty() && values[0] > 0) {
                h.pens.append(values[0]);
                h.strokes.append(QList<QList<QPoint>>());
            }
        } else if (name == "PU") {
            // A pen-up move to one point starts a new stroke there. The following PD points extend
            // it.
            if (values.size() == 2)
                h.strokes.last().append({QPoint(values[0], values[1])});
        } else if (name == "PD") {
            // A PD may carry several points; they are taken in x, y pairs.
            for (qsizetype i = 0; i + 1 < values.size(); i += 2)
                h.strokes.last().last().append(QPoint(values[i], values[i + 1]));
        }
    }
    return h;
}

} // namespace

// Each slot builds its own scene and plot, so the cases can run in any order.
class tst_PlotPaths : public QObject {
    Q_OBJECT
private slots:
    // Every point written lies within the tolerance of the traced curve and every traced point
    // within the tolerance of the written paths, measured on the written file, for random records.
    void twoWayDeviation_data() {
        QTest::addColumn<SpiralParameters>("spiral");
        QTest::addColumn<double>("tolerance");
        // A fixed seed, so the random rows and their names are the same on every run.
        QRandomGenerator random(26);
        // Each record is read with readStrictRecord and taken with value(), so a record it refuses
        // stops the data function. These rows use the default tolerance.
        const char* named[] = {"1; 72; 16; 40; 1; 3; 0;", "2; 72; 16; 40; 2; 5; 255; 16711680;",
                               "2; 149; 80; 60; 1; 20; 255; 16711680;"};
        for (const char* record : named) {
            QString error;
            QTest::newRow(record) << readStrictRecord(QString::fromLatin1(record), error).value()
                                  << kDefaultPlotTolerance;
        }
        // Eight random spirals, one per tolerance. The last allows no simplification at all and
        // takes the exact-count branch of the test.
        const double tolerances[] = {0.02, 0.02, 0.02, 0.02, 0.05, 0.1, 0.5, 0.0};
        for (double tolerance : tolerances) {
            SpiralParameters s;
            s.type = int(SpiralType::Simple);
            // bounded(low, high) excludes high. outer is 10 to 159, inner 4 to 109, offset 0 to
            // 119 and penWidth 1 to 7.
            s.outer = random.bounded(10, 160);
            // Loops until inner differs from outer, so no row has equal radii.
            do
                s.inner = random.bounded(4, 110);
            while (s.inner == s.outer);
            s.outside = random.bounded(2) == 1;
            s.offset = random.bounded(0, 120);
            s.penWidth = random.bounded(1, 8);
            QTest::addRow("%s at %g mm", qPrintable(recordText(s)), tolerance) << s << tolerance;
        }
    }
    void twoWayDeviation() {
        QFETCH(SpiralParameters, spiral);
        QFETCH(double, tolerance);
        const ExportScene scene = wholeScene(spiral);
        PlotOptions options;
        options.tolerance = tolerance;
        const PlotDrawing plot = orderedPlot(scene, options);
        const ReadPlotSvg svg = readPlotSvg(plotSvgBytes(plot));
        QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
        // One layer per pass, and one path per layer, so written[i] is the whole of pass i.
        QCOMPARE(svg.layers.size(), std::size_t(spiralPasses(spiral).size()));
        std::vector<ReadPath> written;
        for (const ReadLayer& layer : svg.layers) {
            QCOMPARE(layer.paths.size(), std::size_t(1));
            written.push_back(layer.paths[0]);
        }
        const std::vector<ReadPath> exact = exactCurve(scene, plot);
        // A tolerance of 0 allows only the rounding of the written numbers.
        const double allowed = tolerance > 0 ? tolerance : plotRoundingError(plotDecimals(0.0));
        // Cell size handed to farthest: never under 0.25 mm, and twice the allowed distance above
        // that. A 0.02 mm tolerance gives 0.25; 0.5 mm gives 1.0.
        const double cell = std::max(2.0 * allowed, 0.25);
        // Measured both ways: written points against the traced curve, and traced points against
        // the written paths. This catches both stray points and dropped stretches of curve.
        const double out = farthest(written, exact, cell);
        const double back = farthest(exact, written, cell);
        qInfo("%lld traced points, %lld written; written to curve %.5f mm, curve to written %.5f mm, "
              "at %.4f mm a pixel",
              plot.tracedPoints, plot.points, out, back, plot.mmPerPixel);
        QVERIFY2(out <= allowed, qPrintable(QString::number(out)));
        QVERIFY2(back <= allowed, qPrintable(QString::number(back)));
        // The exact-count check uses exact[0], the only drawing a wholeScene holds.
        if (tolerance == 0.0) {
            // Every traced point is kept, a point repeated at once or the loop's start come back
            // to only once.
            Polyline distinct = exact[0].points;
            // unique drops only repeats that follow each other. If the loop then ends where it
            // began, that last point goes too. Traced A, B, B, C, A leaves A, B, C: 3 points
            // expected.
            distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
            if (QLineF(distinct.front(), distinct.back()).length() < 1e-6)
                distinct.pop_back();
            QCOMPARE(plot.points, qint64(distinct.size()));
        } else {
            // Any positive tolerance must drop at least one traced point.
            QVERIFY(plot.points < plot.tracedPoints);
        }
    }

    // A whole pass is one closed path that does not come back over its start; a stopped run's
    // partial pass is an open path.
    void closedAndOpenPasses() {
        // A default spiral on a 320 by 240 canvas, drawn whole, gives one layer with one path.
        ExportScene scene = sceneOf(QSize(320, 240), {SpiralParameters{}});
        PlotDrawing plot = orderedPlot(scene, PlotOptions{});
        ReadPlotSvg svg = readPlotSvg(plotSvgBytes(plot));
        QCOMPARE(svg.layers.size(), std::size_t(1));
        QCOMPARE(svg.layers[0].paths.size(), std::size_t(1));
        const ReadPath whole = svg.layers[0].paths[0];
        QVERIFY(whole.closed);
        const QPointF start = whole.points.front();
        // Every later point is more than 0.005 mm from the start, so the closed path never repeats
        // its first point at the end.
        for (std::size_t i = 1; i < whole.points.size(); ++i)
            QVERIFY2(QLineF(start, whole.points[i]).length() > 0.005, qPrintable(QString::number(i)));

        // Segments in one whole pass. Drawing a third of them stands for a run stopped partway.
        const qint64 perPass = tracePass(scene.drawings[0].spiral).segments;
        scene.drawings[0].segments = perPass / 3;
        plot = orderedPlot(scene, PlotOptions{});
        svg = readPlotSvg(plotSvgBytes(plot));
        QCOMPARE(svg.layers[0].paths.size(), std::size_t(1));
        QVERIFY(!svg.layers[0].paths[0].closed);
        // Its pen-down length is that of the segments drawn.
        const SegmentChains traced = tracePass(scene.drawings[0].spiral);
        double drawn = 0;
        // Segment i joins traced point i to point i + 1, at flat indices 2i, 2i + 1 and 2i + 2, 2i
        // + 3.
        for (qint64 i = 0; i < perPass / 3; ++i)
            drawn += std::hypot(traced.xy[2 * i + 2] - traced.xy[2 * i],
                                traced.xy[2 * i + 3] - traced.xy[2 * i + 1]);
        const double part = plotSummary(plot, PlotOptions{}).penDown;
        // The pen-down length in millimetres must match the pixel length times mmPerPixel to
        // within 0.1%.
        QVERIFY2(std::abs(part / (drawn * plot.mmPerPixel) - 1) < 0.001, qPrintable(QString::number(part)));
    }

    // Passes of one colour over the same line are drawn once; passes of other colours, or of
    // other curves, are not taken for them.
    void coincidentPassesOnce_data() {
        QTest::addColumn<QList<SpiralParameters>>("spirals");
        QTest::addColumn<int>("layers");
        QTest::addColumn<int>("paths");
        SpiralParameters plain;
        SpiralParameters red = plain;
        red.color1 = rgbValue(255, 0, 0);
        SpiralParameters bigger = plain;
        bigger.offset = 30;
        SpiralParameters oneColour = gradientSpiral();
        oneColour.color2 = oneColour.color1;
        // The same curve and colour twice makes one layer with one path. Red makes a second layer.
        // A larger offset changes the curve, so it keeps its own path in the shared black layer.
        QTest::newRow("drawn twice") << QList<SpiralParameters>{plain, plain} << 1 << 1;
        QTest::newRow("two colours") << QList<SpiralParameters>{plain, red} << 2 << 2;
        QTest::newRow("two curves, one colour") << QList<SpiralParameters>{plain, bigger} << 1 << 2;
        // A gradient whose two colours are equal has passes of one colour over one line; they
        // merge like a repeated drawing. The real gradient keeps six layers with one path each.
        QTest::newRow("gradient of one colour") << QList<SpiralParameters>{oneColour} << 1 << 1;
        QTest::newRow("gradient") << QList<SpiralParameters>{gradientSpiral()} << 6 << 6;
    }
    void coincidentPassesOnce() {
        QFETCH(QList<SpiralParameters>, spirals);
        QFETCH(int, layers);
        QFETCH(int, paths);
        const PlotDrawing plot = orderedPlot(sceneOf(QSize(320, 240), spirals), PlotOptions{});
        const PlotSummary summary = plotSummary(plot, PlotOptions{});
        QCOMPARE(summary.layers, layers);
        QCOMPARE(summary.paths, paths);
    }

    // One Inkscape layer per colour, numbered in the order the colours were drawn; strokes only.
    void layersFollowTheDrawing() {
        SpiralParameters black;
        SpiralParameters red = black;
        red.color1 = rgbValue(255, 0, 0);
        red.offset = 20;
        SpiralParameters blackAgain = black;
        blackAgain.offset = 10;
        // blackAgain is black, so it joins the first layer rather than opening one of its own. The
        // gradient's passes follow red, in pass order.
        ExportScene scene = sceneOf(QSize(320, 240), {black, red, blackAgain, gradientSpiral()});
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(Qt::green);
        // The photo sets the scene's picture. The plot must still leave it out, which otherCount
        // and fills check below.
        scene.picture = photo;
        const ReadPlotSvg svg = readPlotSvg(plotSvgBytes(orderedPlot(scene, PlotOptions{})));
        QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
        QStringList expected{QStringLiteral("#000000"), QStringLiteral("#ff0000")};
        for (const SpiralPass& p : spiralPasses(scene.drawings[3].spiral))
            expected.append(QColor(toQRgb(p.color)).name());
        QCOMPARE(svg.layers.size(), std::size_t(expected.size()));
        for (std::size_t i = 0; i < svg.layers.size(); ++i) {
            QCOMPARE(svg.layers[i].mode, QStringLiteral("layer"));
            QCOMPARE(svg.layers[i].stroke, expected[qsizetype(i)]);
            // Labels number the layers from 1, as in "1 #000000".
            QCOMPARE(svg.layers[i].label, QStringLiteral("%1 %2").arg(i + 1).arg(expected[qsizetype(i)]));
            QCOMPARE(svg.layers[i].fill, QStringLiteral("none"));
        }
        // The first black spiral and blackAgain share the black layer.
        QCOMPARE(svg.layers[0].paths.size(), std::size_t(2));
        // No background, no photo, nothing filled.
        QCOMPARE(svg.otherShapes, 0);
        QCOMPARE(svg.fills, 0);
    }

    // A gradient along the curve is plotted with the chosen pens (4 unless told), a layer each,
    // evenly spaced from the start colour to the end colour and in that order; together they draw
    // the whole curve, each part once.
    void alongCurvePens_data() {
        QTest::addColumn<int>("colouring");
        QTest::addColumn<int>("pens");
        QTest::newRow("along, the default") << int(Colouring::Along) << 0;
        QTest::newRow("there and back, 2 pens") << int(Colouring::AlongReturn) << 2;
        QTest::newRow("3 cycles, 7 pens") << int(Colouring::Cycles) << 7;
    }
    void alongCurvePens() {
        QFETCH(int, colouring);
        QFETCH(int, pens);
        const SpiralParameters spiral = alongSpiral(Colouring(colouring));
        PlotOptions options;
        // A row with 0 pens leaves the option at its default, which the test expects to be 4.
        if (pens > 0)
            options.pens = pens;
        else
            pens = 4;
        const PlotDrawing plot = orderedPlot(sceneOf(QSize(320, 240), {spiral}), options);
        QCOMPARE(plot.layers.size(), std::size_t(pens));
        QCOMPARE(plot.layers.front().colour, toQRgb(spiral.color1));
        QCOMPARE(plot.layers.back().colour, toQRgb(spiral.color2));
        for (int k = 0; k < pens; ++k)
            QCOMPARE(plot.layers[std::size_t(k)].colour, plotPenColour(spiral, k, pens));
        const ReadPlotSvg svg = readPlotSvg(plotSvgBytes(plot));
        QCOMPARE(svg.layers.size(), std::size_t(pens));
        const QByteArray hpgl = hpglBytes(plot);
        // Pens are numbered 1 to pens, so the highest pen appears and the next number does not.
        QVERIFY(hpgl.contains(QByteArray("SP") + QByteArray::number(pens) + ';'));
        QVERIFY(!hpgl.contains(QByteArray("SP") + QByteArray::number(pens + 1) + ';'));

        SpiralParameters single = spiral;
        // The same curve in one colour gives the length that all the pens together must add up to,
        // to within 0.1%, each part drawn once.
        single.shape.colouring = Colouring::Single;
        const PlotDrawing one = orderedPlot(sceneOf(QSize(320, 240), {single}), options);
        QCOMPARE(one.layers.size(), std::size_t(1));
        const double length = plotSummary(one, options).penDown;
        QVERIFY2(std::abs(plotSummary(plot, options).penDown - length) < 1e-3 * length,
                 qPrintable(QString::number(plotSummary(plot, options).penDown)));
    }

    // The sheet in millimetres with a matching viewBox; the drawing fitted into the margins and
    // centred, or the canvas centred at the chosen scale.
    void sheetLayout_data() {
        QTest::addColumn<PlotOptions>("options");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // Default options give A4 portrait, 210 by 297 mm.
        PlotOptions a4;
        QTest::newRow("A4") << a4 << "210mm"
                            << "297mm";
        PlotOptions a3 = a4;
        a3.paper = Paper::A3;
        // Landscape swaps the sides, so A3 becomes 420 by 297 mm.
        a3.landscape = true;
        a3.margin = 25;
        QTest::newRow("A3 landscape, wide margin") << a3 << "420mm"
                                                   << "297mm";
        PlotOptions letter = a4;
        letter.paper = Paper::Letter;
        QTest::newRow("Letter") << letter << "215.9mm"
                                << "279.4mm";
        PlotOptions custom = a4;
        custom.paper = Paper::Custom;
        custom.customSize = QSizeF(300, 120.5);
        custom.margin = 0;
        QTest::newRow("custom") << custom << "300mm"
                                << "120.5mm";
        PlotOptions scaled = a4;
        // With fit off, the canvas keeps 0.3 mm a pixel and is centred rather than scaled to the
        // margins.
        scaled.paper = Paper::A5;
        scaled.fit = false;
        scaled.mmPerPixel = 0.3;
        QTest::newRow("A5 at 0.3 mm a pixel") << scaled << "148mm"
                                              << "210mm";
    }
    void sheetLayout() {
        QFETCH(PlotOptions, options);
        QFETCH(QString, width);
        QFETCH(QString, height);
        SpiralParameters s;
        s.centerX = 170; // off the canvas's middle, the whole curve on it
        s.centerY = 140;
        ExportScene scene = sceneOf(QSize(400, 300), {});
        scene.drawings.append({s, kAllSegments});
        const PlotDrawing plot = orderedPlot(scene, options);
        const ReadPlotSvg svg = readPlotSvg(plotSvgBytes(plot));
        QCOMPARE(svg.width, width);
        QCOMPARE(svg.height, height);
        // chopped(2) removes the "mm" suffix, so "120.5mm" gives 120.5 for the viewBox and the
        // checks below.
        const double w = width.chopped(2).toDouble(), h = height.chopped(2).toDouble();
        QCOMPARE(svg.viewBox, QStringLiteral("0 0 %1 %2").arg(w).arg(h));
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        for (const ReadPath& p : svg.layers[0].paths)
            for (const QPointF& q : p.points) {
                x0 = std::min(x0, q.x());
                x1 = std::max(x1, q.x());
                y0 = std::min(y0, q.y());
                y1 = std::max(y1, q.y());
            }
        const QRectF box(QPointF(x0, y0), QPointF(x1, y1));
        const SegmentChains traced = tracePass(s);
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        // The traced extents are in canvas pixels. They are compared with the written extents
        // either by ratio, when fitted, or times mmPerPixel.
        for (std::size_t i = 0; i + 1 < traced.xy.size(); i += 2) {
            left = std::min(left, double(traced.xy[i]));
            right = std::max(right, double(traced.xy[i]));
            top = std::min(top, double(traced.xy[i + 1]));
            bottom = std::max(bottom, double(traced.xy[i + 1]));
        }
        // The written points may stray from the curve by the tolerance, plus 0.01 mm for rounding.
        const double slack = options.tolerance + 0.01;
        if (options.fit) {
            // Touches the margins on one axis, centred on both.
            const double across = w - 2 * options.margin, down = h - 2 * options.margin;
            QVERIFY(std::abs(box.width() - across) < slack || std::abs(box.height() - down) < slack);
            QVERIFY(box.width() <= across + slack && box.height() <= down + slack);
            QVERIFY(std::abs(box.center().x() - w / 2) < slack);
            QVERIFY(std::abs(box.center().y() - h / 2) < slack);
            // Fitting scales both axes alike, so the written box keeps the traced curve's
            // width-to-height ratio.
            QVERIFY(std::abs(box.width() / box.height() - (right - left) / (bottom - top)) < 0.01);
        } else {
            QVERIFY(std::abs(box.width() - options.mmPerPixel * (right - left)) < slack);
            // The canvas's middle is the sheet's.
            const QPointF middle = plot.origin + options.mmPerPixel * QPointF(200, 150);
            // For the A5 row at 0.3 mm a pixel, the canvas is 120 by 90 mm. The origin is
            // therefore (148/2 - 60, 210/2 - 45) = (14, 60), and pixel (200, 150) lands on (74,
            // 105).
            QVERIFY(std::abs(middle.x() - w / 2) < 1e-9 && std::abs(middle.y() - h / 2) < 1e-9);
            const double centre = plot.origin.x() + options.mmPerPixel * ((left + right) / 2 + 0.5);
            QVERIFY(std::abs(box.center().x() - centre) < slack);
        }
    }

    // Within a layer the pen goes to the nearest path next, at its nearer end or, closed, at its
    // nearest point; the layers keep their order.
    void nearestPathNext() {
        PlotDrawing plot;
        plot.sheet = QSizeF(200, 200);
        PlotLayer first;
        first.colour = qRgb(0, 0, 0);
        first.paths.push_back({{QPointF(100, 100), QPointF(110, 100)}, false}); // far
        first.paths.push_back({{QPointF(30, 10), QPointF(10, 10)}, false});     // nearer from its end
        first.paths.push_back({{QPointF(50, 10), QPointF(60, 20), QPointF(50, 30)}, true});
        PlotLayer second;
        second.colour = qRgb(255, 0, 0);
        second.paths.push_back({{QPointF(0, 0), QPointF(1, 1)}, false});
        plot.layers = {first, second};
        const PlotSummary before = plotSummary(plot, PlotOptions{});
        // Seen from (0, 0), the nearest point is (10, 10), the far end of the second path, at 14.1
        // mm. So that path comes first, reversed. From its end at (30, 10), the loop's point (50,
        // 10) is 20 mm away, nearer than (100, 100), so the loop starts there.
        orderForPlotting(plot);
        const PlotSummary after = plotSummary(plot, PlotOptions{});
        const std::vector<PlotPath>& p = plot.layers[0].paths;
        QCOMPARE(p[0].points.front(), QPointF(10, 10)); // reversed
        QCOMPARE(p[1].points.front(), QPointF(50, 10)); // the loop's nearest point
        QVERIFY(p[1].closed);
        QCOMPARE(p[2].points.front(), QPointF(100, 100));
        QCOMPARE(plot.layers[1].colour, qRgb(255, 0, 0));
        // From the end of the first layer to the nearer end of the second layer's only path.
        QCOMPARE(plot.layers[1].paths[0].points.front(), QPointF(1, 1));
        // Ordering only reverses or rotates paths and changes their order. The pen-down length is
        // the same, and only the travel shrinks.
        QCOMPARE(after.penDown, before.penDown);
        QVERIFY(after.travel < before.travel);
        QCOMPARE(after.colours, (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 0, 0)}));
    }

    // A drawing larger than the canvas is cut where the canvas ends, and ordering the many
    // pieces shortens the travel.
    void cutAtTheCanvas() {
        SpiralParameters big = largestRun();
        // largestRun reaches well past a 200 by 150 canvas. At 0.5 mm a pixel that canvas is the
        // 100 by 75 mm rectangle checked below.
        ExportScene scene = sceneOf(QSize(200, 150), {big});
        PlotOptions options;
        options.fit = false;
        options.mmPerPixel = 0.5;
        PlotDrawing plot = plotDrawing(scene, options);
        const PlotSummary before = plotSummary(plot, options);
        orderForPlotting(plot);
        const PlotSummary after = plotSummary(plot, options);
        const QRectF canvas(plot.origin, QSizeF(100, 75));
        // Points cut at the canvas edge may differ from it by floating-point rounding, so a
        // millionth of a millimetre is allowed.
        const QRectF allowed = canvas.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        QVERIFY(after.paths > 20);
        for (const PlotLayer& layer : plot.layers)
            for (const PlotPath& path : layer.paths) {
                // Cutting breaks every loop into pieces, so every remaining path is open.
                QVERIFY(!path.closed);
                for (const QPointF& q : path.points)
                    QVERIFY2(allowed.contains(q), qPrintable(QStringLiteral("%1 %2").arg(q.x()).arg(q.y())));
            }
        qInfo("pen down %.1f mm, travel %.1f mm before ordering, %.1f mm after", after.penDown, before.travel,
              after.travel);
        QVERIFY(std::abs(after.penDown - before.penDown) < 1e-6 * before.penDown);
        // Ordering must at least halve the travel between the pieces.
        QVERIFY(after.travel < before.travel / 2);
    }

    // The HPGL file holds the same paths, layers and order as the plot, in plotter units.
    void hpglReadsBack() {
        const ExportScene scene = sceneOf(QSize(320, 240), {SpiralParameters{}, gradientSpiral()});
        PlotOptions options;
        options.landscape = true;
        // Default A4 turned landscape makes a sheet 297 by 210 mm, the height used in the y flip
        // below.
        const PlotDrawing plot = orderedPlot(scene, options);
        const QByteArray bytes = hpglBytes(plot);
        QVERIFY(bytes.startsWith("IN;"));
        const HpglPlot h = readHpgl(bytes);
        QVERIFY(h.initialised);
        QCOMPARE(h.pens.size(), qsizetype(plot.layers.size()));
        for (qsizetype l = 0; l < h.pens.size(); ++l) {
            // Pens are numbered from 1 in layer order.
            QCOMPARE(h.pens[l], l + 1);
            const PlotLayer& layer = plot.layers[std::size_t(l)];
            QCOMPARE(h.strokes[l].size(), qsizetype(layer.paths.size()));
            for (qsizetype k = 0; k < h.strokes[l].size(); ++k) {
                const PlotPath& path = layer.paths[std::size_t(k)];
                const QList<QPoint>& stroke = h.strokes[l][k];
                // A closed path is written with its first point again at the end. Index i modulo
                // the point count wraps that last stroke point back to points[0].
                QCOMPARE(stroke.size(), qsizetype(path.points.size()) + (path.closed ? 1 : 0));
                for (qsizetype i = 0; i < stroke.size(); ++i) {
                    const QPointF mm = path.points[std::size_t(i) % path.points.size()];
                    // 40 plotter units a millimetre, with y measured up from the sheet's bottom. A
                    // point at (10, 20) mm on a 210 mm sheet becomes (400, 7600).
                    const QPointF expected(mm.x() * 40, (plot.sheet.height() - mm.y()) * 40);
                    // Plotter units are integers, so each coordinate may be off by half a unit
                    // from rounding.
                    QVERIFY(std::abs(stroke[i].x() - expected.x()) <= 0.5);
                    QVERIFY(std::abs(stroke[i].y() - expected.y()) <= 0.5);
                }
            }
        }
    }

    // The plot SVG is well-formed XML that an independent renderer draws as the canvas's curve.
    void rendersLikeTheCanvas_data() {
        QTest::addColumn<SpiralParameters>("spiral");
        QTest::newRow("default spiral") << SpiralParameters{};
        QTest::newRow("gradient") << gradientSpiral();
    }
    void rendersLikeTheCanvas() {
        QFETCH(SpiralParameters, spiral);
        QTemporaryDir dir;
        const ExportScene scene = sceneOf(QSize(320, 240), {spiral});
        // A sheet the canvas's size at a quarter of a millimetre a pixel, drawn at four pixels
        // a millimetre: one rendered pixel a canvas pixel.
        PlotOptions options;
        options.paper = Paper::Custom;
        // 320 by 240 pixels at 0.25 mm each is exactly 80 by 60 mm, so the canvas fills the sheet
        // with no margin.
        options.customSize = QSizeF(80, 60);
        options.margin = 0;
        options.fit = false;
        options.mmPerPixel = 0.25;
        const QString svg = dir.filePath(QStringLiteral("plot.svg"));
        QVERIFY(exportPlotSvg(svg, scene, options));
        QVERIFY(readPlotSvg(readBytes(svg)).error.isEmpty());
        // 101.6 dots an inch is 101.6 / 25.4 = 4 dots a millimetre, so the 80 by 60 mm sheet
        // renders at 320 by 240. The white background set by -b makes the render comparable with
        // the canvas.
        const QImage render =
            rasterised(svg, dir.filePath(QStringLiteral("plot.png")),
                       {QStringLiteral("-d"), QStringLiteral("101.6"), QStringLiteral("-p"),
                        QStringLiteral("101.6"), QStringLiteral("-b"), QStringLiteral("white")});
        QVERIFY2(!render.isNull(), "rsvg-convert could not render the plot");
        QCOMPARE(render.size(), scene.size);
        const QImage canvas = canvasOf(scene);
        // Coverage is checked both ways. Most canvas pixels must have a rendered pixel near them,
        // and most rendered pixels a canvas pixel, so neither missing nor extra strokes pass.
        const double canvasCovered = coveredShare(canvas, render, scene.background, 96);
        const double renderCovered = coveredShare(render, canvas, scene.background, 96);
        qInfo("canvas pixels near a rendered one %.4f, rendered pixels near a canvas one %.4f", canvasCovered,
              renderCovered);
        QVERIFY2(canvasCovered >= 0.99, qPrintable(QString::number(canvasCovered)));
        QVERIFY2(renderCovered >= 0.99, qPrintable(QString::number(renderCovered)));
    }

    // The largest run's plot, at the default tolerance, is a tenth of the size of a file of its
    // traced points, and the numbers of the dialog's summary follow from the paths.
    void largestRunIsSmall() {
        const ExportScene scene = sceneOf(QSize(320, 240), {largestRun()});
        const PlotDrawing plot = orderedPlot(scene, PlotOptions{});
        PlotOptions every;
        // Tolerance 0 keeps every traced point, giving the size the default plot is measured
        // against.
        every.tolerance = 0;
        const qsizetype size = plotSvgBytes(plot).size();
        const qsizetype everyPoint = plotSvgBytes(orderedPlot(scene, every)).size();
        qInfo("plot SVG %lld bytes, %lld with every traced point; points %lld of %lld", qint64(size),
              qint64(everyPoint), plot.points, plot.tracedPoints);
        QVERIFY2(size * 10 <= everyPoint, qPrintable(QString::number(double(everyPoint) / double(size))));
        const QString text =
            plotSummaryText(plotSummary(plot, PlotOptions{}), plot.tracedPoints, plot.points);
        // largestRun's passes make 20 layers. The colour list that follows the count is not
        // checked here.
        QVERIFY(text.contains(QStringLiteral("Layers: 20 (")));
        QVERIFY(text.contains(
            QStringLiteral("Points: %1 before, %2 after").arg(plot.tracedPoints).arg(plot.points)));
    }

    // Plotting time at the given speeds, and the summary's text.
    void summaryFigures() {
        PlotDrawing plot;
        plot.sheet = QSizeF(100, 100);
        PlotLayer layer;
        layer.colour = qRgb(0, 0, 255);
        layer.paths.push_back({{QPointF(0, 30), QPointF(40, 30)}, false});
        layer.paths.push_back({{QPointF(40, 0), QPointF(40, 10), QPointF(50, 10)}, true});
        plot.layers.push_back(layer);
        PlotOptions options;
        options.drawSpeed = 10;
        options.travelSpeed = 20;
        // The plot is summed in the order given; nothing here reorders it.
        const PlotSummary s = plotSummary(plot, options);
        // The loop's sides are 10 and 10, and closing it back from (50, 10) to (40, 0) adds 14.14,
        // so 34.14 mm. With the 40 mm line, the pen is down for 74.14 mm.
        const double loop = 20 + std::hypot(10.0, 10.0);
        QCOMPARE(s.penDown, 40 + loop);
        // The travel is 30 mm from (0, 0) to (0, 30), then 30 mm from (40, 30) to (40, 0). Nothing
        // is added after the last path.
        QCOMPARE(s.travel, 30.0 + 30.0);
        // 74.14 mm at 10 mm/s plus 60 mm at 20 mm/s is 7.41 + 3 = 10.41 s, which the text shows as
        // 0 min 10 s.
        QCOMPARE(s.seconds, (40 + loop) / 10 + 60.0 / 20);
        const QString text = plotSummaryText(s, 100, 5);
        QVERIFY2(text.contains(QStringLiteral("Layers: 1 (#0000ff)")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Paths: 2")));
        QVERIFY(text.contains(QStringLiteral("Points: 100 before, 5 after")));
        // 74.14 mm and 60 mm are shown in metres to two places: 0.07 and 0.06.
        QVERIFY(text.contains(QStringLiteral("Pen down: 0.07 m, travel: 0.06 m")));
        QVERIFY(text.contains(QStringLiteral("about 0 min 10 s")));
    }
};

ORBELIN_TEST(tst_PlotPaths)
#include "tst_PlotPaths.moc"
