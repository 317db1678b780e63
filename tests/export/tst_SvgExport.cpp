#include "ExportFixtures.h"
#include "PlotFixtures.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include "engine/TracedDrawing.h"
#include "export/ExportFiles.h"
#include "export/SvgWriter.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QLineF>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace orbelin;
using namespace orbelin::test;

namespace {

struct SvgPath {
    QString stroke;
    int width = 0;
    qsizetype points = 0;
    qsizetype dLength = 0;
    Polyline line; // as written, before the group's shift
};

struct SvgContents {
    QString width, height, viewBox, background;
    QList<SvgPath> paths;
    QByteArray imageHref;
    bool pathsBeforeImage = false;
};

SvgContents readSvg(const QByteArray& bytes) {
    SvgContents c;
    QXmlStreamReader xml(bytes);
    bool imageSeen = false;
    int groupWidth = 0; // of a group of paths of one pen's width
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"svg") {
            c.width = a.value(QLatin1String("width")).toString();
            c.height = a.value(QLatin1String("height")).toString();
            c.viewBox = a.value(QLatin1String("viewBox")).toString();
        } else if (xml.name() == u"rect") {
            c.background = a.value(QLatin1String("fill")).toString();
        } else if (xml.name() == u"image") {
            c.imageHref =
                a.value(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href")).toLatin1();
            imageSeen = true;
        } else if (xml.name() == u"g") {
            groupWidth = a.value(QLatin1String("stroke-width")).toInt();
        } else if (xml.name() == u"path") {
            SvgPath p;
            p.stroke = a.value(QLatin1String("stroke")).toString();
            p.width = a.hasAttribute(QLatin1String("stroke-width"))
                          ? a.value(QLatin1String("stroke-width")).toInt()
                          : groupWidth;
            const QString d = a.value(QLatin1String("d")).toString();
            p.dLength = d.size();
            const std::vector<ReadPath> read = readPathData(d);
            if (read.size() == 1)
                p.line = read[0].points;
            p.points = qsizetype(p.line.size());
            c.paths.append(p);
            c.pathsBeforeImage |= !imageSeen;
        }
    }
    return c;
}

QByteArray svgBytes(const ExportScene& scene) {
    QByteArray bytes;
    const bool ok = writeSvg(scene, [&](const char* b, qint64 n) {
        bytes.append(b, n);
        return true;
    });
    return ok ? bytes : QByteArray();
}

} // namespace

class tst_SvgExport : public QObject {
    Q_OBJECT
private slots:
    // An independent renderer draws the exported paths over the same pixels the canvas holds.
    void rendersLikeTheCanvas_data() {
        QTest::addColumn<SpiralParameters>("spiral");
        QTest::newRow("default spiral") << SpiralParameters{};
        SpiralParameters thin;
        thin.penWidth = 1;
        thin.outside = true;
        thin.outer = 40;
        thin.inner = 25;
        QTest::newRow("one pixel pen, outside") << thin;
        QTest::newRow("gradient") << gradientSpiral();
        QTest::newRow("along the curve, copies") << alongSpiral(Colouring::AlongReturn);
    }
    void rendersLikeTheCanvas() {
        QFETCH(SpiralParameters, spiral);
        QTemporaryDir dir;
        const ExportScene scene = sceneOf(QSize(320, 240), {spiral});
        const QString svg = dir.filePath(QStringLiteral("s.svg"));
        QVERIFY(exportSvg(svg, scene));
        const QImage render = rasterised(svg, dir.filePath(QStringLiteral("s.png")));
        QVERIFY2(!render.isNull(), "rsvg-convert could not render the export");
        QCOMPARE(render.size(), scene.size);
        const QImage canvas = canvasOf(scene);
        // A rendered pixel counts as drawn when the line covers a fair part of it.
        const double canvasCovered = coveredShare(canvas, render, scene.background, 96);
        const double renderCovered = coveredShare(render, canvas, scene.background, 96);
        qInfo("canvas pixels near a rendered one %.4f, rendered pixels near a canvas one %.4f", canvasCovered,
              renderCovered);
        QVERIFY2(canvasCovered >= 0.99, qPrintable(QString::number(canvasCovered)));
        QVERIFY2(renderCovered >= 0.99, qPrintable(QString::number(renderCovered)));
    }

    // A curve coloured along its length is a path for each colour run, in the run's colour and
    // the pen's width, in the order drawn; each path starts where the one before ended (but where
    // a copy of the curve starts).
    void alongCurveHasAPathPerColourRun_data() {
        QTest::addColumn<SpiralParameters>("spiral");
        QTest::newRow("along, 3 copies") << alongSpiral(Colouring::Along);
        QTest::newRow("there and back, 1 copy") << alongSpiral(Colouring::AlongReturn, 1);
        QTest::newRow("3 cycles, 4 copies") << alongSpiral(Colouring::Cycles, 4);
    }
    void alongCurveHasAPathPerColourRun() {
        QFETCH(SpiralParameters, spiral);
        // Room for every copy: nothing is cut off at the canvas's edge.
        const ExportScene scene = sceneOf(QSize(320, 320), {spiral});
        const QByteArray bytes = svgBytes(scene);
        const SvgContents svg = readSvg(bytes);
        const TracedDrawing traced(scene.drawings[0]);
        QVERIFY(traced.colourRuns.size() > 100);
        // A run that goes on over the start of the next copy is a path in each.
        QStringList strokes;
        int copyStarts = 0;
        for (qsizetype i = 0; i < svg.paths.size(); ++i) {
            QCOMPARE(svg.paths[i].width, spiral.penWidth);
            if (strokes.isEmpty() || strokes.last() != svg.paths[i].stroke)
                strokes.append(svg.paths[i].stroke);
            if (i > 0 && QLineF(svg.paths[i - 1].line.back(), svg.paths[i].line.front()).length() > 0.15)
                ++copyStarts;
        }
        QCOMPARE(copyStarts, spiral.shape.copies - 1);
        // A run whose segments have no length (a turn's last step may stop where it started) has
        // nothing to show.
        QStringList runs;
        const std::vector<ColourRun>& colourRuns = traced.colourRuns;
        for (std::size_t r = 0; r < colourRuns.size(); ++r) {
            const qint64 end = r + 1 < colourRuns.size() ? colourRuns[r + 1].first : traced.segmentsPerPass();
            bool moves = false;
            forEachChainPiece(traced.points, colourRuns[r].first, end, [&](const float* xy, qsizetype count) {
                for (qsizetype i = 1; i < count; ++i)
                    moves |= xy[2 * i] != xy[0] || xy[2 * i + 1] != xy[1];
            });
            const QString name = QColor(toQRgb(colourRuns[r].color)).name();
            if (moves && (runs.isEmpty() || runs.last() != name))
                runs.append(name);
        }
        QCOMPARE(strokes, runs);
        qInfo("%lld colour runs, %lld paths, %lld bytes", qint64(colourRuns.size()), qint64(svg.paths.size()),
              qint64(bytes.size()));
        // Small: the run's colour and the path's points, the width written once.
        QCOMPARE(bytes.count("stroke-width"), 1);
    }

    // Each pass of a gradient is one path in its colour and width, drawn in the order of the run,
    // leaving out the points on a straight line between their neighbours.
    void gradientHasOnePathPerPass() {
        const ExportScene scene = sceneOf(QSize(320, 240), {gradientSpiral()});
        const SvgContents svg = readSvg(svgBytes(scene));
        const QList<SpiralPass> passes = spiralPasses(scene.drawings[0].spiral);
        QCOMPARE(svg.paths.size(), passes.size());
        const qsizetype points = qsizetype(tracePass(scene.drawings[0].spiral).xy.size() / 2);
        for (qsizetype i = 0; i < passes.size(); ++i) {
            const QRgb c = toQRgb(passes[i].color);
            QCOMPARE(svg.paths[i].stroke, QColor(c).name());
            QCOMPARE(svg.paths[i].width, passes[i].width);
            QVERIFY2(svg.paths[i].points > 1 && svg.paths[i].points < points,
                     qPrintable(QString::number(svg.paths[i].points)));
        }
        QCOMPARE(svg.width, QStringLiteral("320px"));
        QCOMPARE(svg.height, QStringLiteral("240px"));
        QCOMPARE(svg.viewBox, QStringLiteral("0 0 320 240"));
        QCOMPARE(svg.background, QStringLiteral("#ffffff"));
        QVERIFY(svg.imageHref.isEmpty());
    }

    // The paths follow the tracer's points within a fifth of a pixel both ways: every written
    // point near the traced line and every traced point near the written line.
    void pathsFollowTheTracer() {
        const ExportScene scene = sceneOf(QSize(320, 240), {SpiralParameters{}});
        const SvgContents svg = readSvg(svgBytes(scene));
        QCOMPARE(svg.paths.size(), 1);
        // Both in the paths' own coordinates, before the group's shift.
        const std::vector<ReadPath> written{{svg.paths[0].line, false}};
        const SegmentChains traced = tracePass(scene.drawings[0].spiral);
        std::vector<ReadPath> exact(1);
        for (std::size_t i = 0; i + 1 < traced.xy.size(); i += 2)
            exact[0].points.emplace_back(traced.xy[i], traced.xy[i + 1]);
        const double out = farthest(written, exact, 0.5);
        const double back = farthest(exact, written, 0.5);
        qInfo("%zu traced points, %zu written; %.3f px out, %.3f px back", exact[0].points.size(),
              written[0].points.size(), out, back);
        QVERIFY2(out <= 0.2, qPrintable(QString::number(out)));
        QVERIFY2(back <= 0.2, qPrintable(QString::number(back)));
        QVERIFY(written[0].points.size() < exact[0].points.size());
    }

    // The largest run opens in common readers with their default limits, at a small and at a
    // large canvas, and still draws what the canvas shows; what lies off the canvas is left out.
    void largestRunOpensInReaders_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("scale");
        QTest::newRow("320 x 240") << QSize(320, 240) << 100;
        QTest::newRow("2000 x 2000") << QSize(2000, 2000) << 700;
    }
    void largestRunOpensInReaders() {
        QFETCH(QSize, size);
        QFETCH(int, scale);
        SpiralParameters run = largestRun();
        run.scalePercent = scale;
        const ExportScene scene = sceneOf(size, {run});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("largest.svg"));
        QVERIFY(exportSvg(path, scene));
        const SvgContents svg = readSvg(readBytes(path));
        qint64 longest = 0;
        const QRectF reach = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-12, -12, 12, 12);
        for (const SvgPath& p : svg.paths) {
            longest = std::max<qint64>(longest, p.dLength);
            for (const QPointF& q : p.line)
                QVERIFY2(reach.contains(q), qPrintable(QStringLiteral("%1 %2").arg(q.x()).arg(q.y())));
        }
        qInfo("%lld bytes, %lld paths, the longest path data %lld bytes", qint64(QFileInfo(path).size()),
              qint64(svg.paths.size()), longest);
        QVERIFY(longest < 1000 * 1000);
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        QVERIFY2(xmllint.waitForStarted(), "xmllint is missing (scripts/install-deps.sh installs it)");
        QVERIFY(xmllint.waitForFinished(120000));
        QVERIFY2(xmllint.exitCode() == 0, xmllint.readAllStandardError().constData());
        const QImage render = rasterised(path, dir.filePath(QStringLiteral("largest.png")));
        QVERIFY2(!render.isNull(), "rsvg-convert could not render the export");
        QCOMPARE(render.size(), size);
        const QImage canvas = canvasOf(scene);
        const double canvasCovered = coveredShare(canvas, render, scene.background, 96);
        const double renderCovered = coveredShare(render, canvas, scene.background, 96);
        qInfo("canvas pixels near a rendered one %.4f, rendered pixels near a canvas one %.4f", canvasCovered,
              renderCovered);
        QVERIFY2(canvasCovered >= 0.99, qPrintable(QString::number(canvasCovered)));
        QVERIFY2(renderCovered >= 0.99, qPrintable(QString::number(renderCovered)));
    }

    // A stopped drawing exports only the segments it drew.
    void stoppedDrawingExportsWhatWasDrawn() {
        ExportScene scene = sceneOf(QSize(320, 240), {gradientSpiral()});
        const qint64 perPass = tracePass(scene.drawings[0].spiral).segments;
        scene.drawings[0].segments = perPass + 10;
        const SvgContents svg = readSvg(svgBytes(scene));
        QCOMPARE(svg.paths.size(), 2);
        // The second pass runs from the first traced point to the eleventh.
        const SegmentChains traced = tracePass(scene.drawings[0].spiral);
        const Polyline& part = svg.paths[1].line;
        QVERIFY(part.size() >= 2 && part.size() <= 11);
        const QPointF first(traced.xy[0], traced.xy[1]);
        const QPointF last(traced.xy[20], traced.xy[21]);
        QVERIFY(QLineF(part.front(), first).length() < 0.1);
        QVERIFY(QLineF(part.back(), last).length() < 0.1);
    }

    // A canvas with a photo exports the photo as an embedded PNG under the paths.
    void photoIsEmbedded() {
        SpiralParameters small; // the whole curve on the canvas
        small.scalePercent = 40;
        ExportScene scene = sceneOf(QSize(120, 90), {small});
        QImage photo(120, 90, QImage::Format_RGB32);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                photo.setPixel(x, y, qRgb(x * 2, y * 2, 100));
        scene.picture = photo;
        const SvgContents svg = readSvg(svgBytes(scene));
        QVERIFY(svg.imageHref.startsWith("data:image/png;base64,"));
        const QImage embedded = QImage::fromData(QByteArray::fromBase64(svg.imageHref.mid(22)), "png")
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(embedded, photo);
        QCOMPARE(svg.paths.size(), 1);
        QVERIFY(!svg.pathsBeforeImage);

        // Rendered, the photo shows where no line is.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.svg"));
        QVERIFY(exportSvg(path, scene));
        const QImage render = rasterised(path, dir.filePath(QStringLiteral("p.png")));
        QCOMPARE(render.pixel(2, 2), photo.pixel(2, 2));
        QCOMPARE(render.pixel(117, 87), photo.pixel(117, 87));
    }

    // Only a regular file is replaced; a failure names its reason and leaves no file behind.
    void refusesWhatIsNotAFile() {
        QTemporaryDir dir;
        const ExportScene scene = sceneOf(QSize(50, 50), {SpiralParameters{}});
        const FileStatus onFolder = exportSvg(dir.path(), scene);
        QVERIFY(!onFolder.ok);
        QVERIFY(!onFolder.error.isEmpty());
        const FileStatus missingFolder = exportSvg(dir.filePath(QStringLiteral("no/such.svg")), scene);
        QVERIFY(!missingFolder.ok);
        QVERIFY(!missingFolder.error.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    void namesGetTheirEnding_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("written");
        QTest::newRow("svg added") << "a" << int(ExportFormat::Svg) << "a.svg";
        QTest::newRow("gif added") << "dir.x/a" << int(ExportFormat::Animation) << "dir.x/a.gif";
        QTest::newRow("own ending kept") << "a.png" << int(ExportFormat::Png) << "a.png";
        QTest::newRow("other kind's ending replaced") << "x.png" << int(ExportFormat::Svg) << "x.svg";
        QTest::newRow("capitals replaced") << "X.PNG" << int(ExportFormat::Animation) << "X.gif";
        QTest::newRow("own ending in capitals kept") << "a.SVG" << int(ExportFormat::PlotSvg) << "a.SVG";
        QTest::newRow("hpgl added") << "plot" << int(ExportFormat::Hpgl) << "plot.hpgl";
        QTest::newRow("plt kept") << "plot.plt" << int(ExportFormat::Hpgl) << "plot.plt";
        QTest::newRow("svg replaced by hpgl") << "plot.svg" << int(ExportFormat::Hpgl) << "plot.hpgl";
        QTest::newRow("other dots kept") << "my.drawing" << int(ExportFormat::Svg) << "my.drawing.svg";
        QTest::newRow("trailing dot") << "a." << int(ExportFormat::Png) << "a.png";
    }
    void namesGetTheirEnding() {
        QFETCH(QString, chosen);
        QFETCH(int, format);
        QFETCH(QString, written);
        QCOMPARE(exportFileName(chosen, ExportFormat(format)), written);
    }

    void proposalsTakeTheKindsEnding_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("bitmap as svg") << "ring.bmp" << int(ExportFormat::Svg) << "ring.svg";
        QTest::newRow("photo as gif") << "sunset.jpg" << int(ExportFormat::Animation) << "sunset.gif";
        QTest::newRow("no ending") << "Untitled" << int(ExportFormat::Png) << "Untitled.png";
        QTest::newRow("last ending only") << "a.b.bmp" << int(ExportFormat::Svg) << "a.b.svg";
        QTest::newRow("no name") << "" << int(ExportFormat::Svg) << "";
    }
    void proposalsTakeTheKindsEnding() {
        QFETCH(QString, document);
        QFETCH(int, format);
        QFETCH(QString, proposed);
        QCOMPARE(proposedExportName(document, ExportFormat(format)), proposed);
    }
};

ORBELIN_TEST(tst_SvgExport)
#include "tst_SvgExport.moc"
