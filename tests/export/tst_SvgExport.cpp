#include "ExportFixtures.h"
#include "TestRegistry.h"

#include "export/ExportFiles.h"
#include "export/SvgWriter.h"
#include "export/TracedDrawing.h"

#include <QColor>
#include <QDir>
#include <QRegularExpression>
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
        } else if (xml.name() == u"path") {
            SvgPath p;
            p.stroke = a.value(QLatin1String("stroke")).toString();
            p.width = a.value(QLatin1String("stroke-width")).toInt();
            // Every number pair is a point.
            const QStringList numbers =
                a.value(QLatin1String("d"))
                    .toString()
                    .split(QRegularExpression(QStringLiteral("[ML ]+")), Qt::SkipEmptyParts);
            p.points = numbers.size() / 2;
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

// How many of the drawn pixels of `a` lie within one pixel of a drawn pixel of `b`, as a share.
double coveredShare(const QImage& a, const QImage& b, QRgb background, int threshold) {
    auto drawn = [&](const QImage& img, int x, int y) {
        if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
            return false;
        const QRgb p = img.pixel(x, y);
        return std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                   std::abs(qBlue(p) - qBlue(background)) >
               threshold;
    };
    qint64 total = 0, near = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!drawn(a, x, y))
                continue;
            ++total;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = drawn(b, x + dx, y + dy);
            near += found;
        }
    return total ? double(near) / double(total) : 0.0;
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

    // Each pass of a gradient is one path in its colour and width, drawn in the order of the run.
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
            QCOMPARE(svg.paths[i].points, points);
        }
        QCOMPARE(svg.width, QStringLiteral("320px"));
        QCOMPARE(svg.height, QStringLiteral("240px"));
        QCOMPARE(svg.viewBox, QStringLiteral("0 0 320 240"));
        QCOMPARE(svg.background, QStringLiteral("#ffffff"));
        QVERIFY(svg.imageHref.isEmpty());
    }

    // The paths hold the tracer's own points, written so that they read back as the same numbers.
    void pathPointsAreTheTracers() {
        const ExportScene scene = sceneOf(QSize(200, 200), {SpiralParameters{}});
        const QByteArray bytes = svgBytes(scene);
        const int d = bytes.indexOf(" d=\"M");
        QVERIFY(d > 0);
        const QByteArray data = bytes.mid(d + 5, bytes.indexOf('"', d + 5) - d - 5);
        const QList<QByteArray> numbers = data.simplified().replace('L', ' ').replace('M', ' ').split(' ');
        QList<float> read;
        for (const QByteArray& n : numbers)
            if (!n.isEmpty())
                read.append(n.toFloat());
        const SegmentChains traced = tracePass(scene.drawings[0].spiral);
        QCOMPARE(read.size(), qsizetype(traced.xy.size()));
        for (qsizetype i = 0; i < read.size(); ++i)
            QCOMPARE(read[i], traced.xy[std::size_t(i)]);
    }

    // A stopped drawing exports only the segments it drew.
    void stoppedDrawingExportsWhatWasDrawn() {
        ExportScene scene = sceneOf(QSize(320, 240), {gradientSpiral()});
        const qint64 perPass = tracePass(scene.drawings[0].spiral).segments;
        scene.drawings[0].segments = perPass + 10;
        const SvgContents svg = readSvg(svgBytes(scene));
        QCOMPARE(svg.paths.size(), 2);
        QCOMPARE(svg.paths[1].points, 11);
    }

    // A canvas with a photo exports the photo as an embedded PNG under the paths.
    void photoIsEmbedded() {
        ExportScene scene = sceneOf(QSize(120, 90), {SpiralParameters{}});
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
