#include "TestRegistry.h"

#include "ExportFixtures.h"
#include "export/AnimationFrames.h"
#include "export/PrintReady.h"

#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace orbelin;

namespace {

// A canvas with a photo under two drawings, as the window would export it.
ExportScene photoScene(bool withPicture) {
    ExportScene scene =
        test::sceneOf(QSize(160, 120), {SpiralParameters{}, test::gradientSpiral()}, qRgb(240, 250, 255));
    scene.drawings[0].spiral.scalePercent = 60;
    scene.drawings[1].spiral.scalePercent = 50;
    if (withPicture) {
        scene.picture = QImage(100, 120, QImage::Format_RGB32);
        scene.picture.fill(qRgb(0, 160, 0));
        QPainter(&scene.picture).fillRect(50, 0, 50, 120, qRgb(250, 200, 0));
    }
    return scene;
}

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

QImage drawnCanvas(const ExportScene& scene) {
    QImage canvas = sceneBackground(scene);
    for (const DrawnSpiral& d : scene.drawings) {
        const TracedDrawing traced(d);
        drawTracedSegments(canvas, traced, 0, traced.segments);
    }
    return canvas;
}

} // namespace

class tst_PrintReady : public QObject {
    Q_OBJECT
private slots:
    // One sample a pixel at the canvas's own size is the canvas itself, photo and all.
    void oneSampleIsTheCanvas_data() {
        QTest::addColumn<bool>("picture");
        QTest::newRow("plain") << false;
        QTest::newRow("on a photo") << true;
    }
    void oneSampleIsTheCanvas() {
        QFETCH(bool, picture);
        const ExportScene scene = photoScene(picture);
        QCOMPARE(renderPrintReady(scene, {scene.size, 1, false}, 2), drawnCanvas(scene));
    }

    // A curve coloured along its length, in copies: one sample a pixel is the canvas, colour for
    // colour; at four samples a pixel the pixels a line covers whole keep the canvas's colours.
    void alongCurveIsTheCanvas_data() {
        QTest::addColumn<SpiralParameters>("spiral");
        QTest::addColumn<qint64>("segments");
        QTest::newRow("along, 3 copies") << test::alongSpiral(Colouring::Along) << qint64(-1);
        QTest::newRow("there and back, 6 copies")
            << test::alongSpiral(Colouring::AlongReturn, 6) << qint64(-1);
        QTest::newRow("3 cycles, stopped") << test::alongSpiral(Colouring::Cycles) << qint64(4000);
    }
    void alongCurveIsTheCanvas() {
        QFETCH(SpiralParameters, spiral);
        QFETCH(qint64, segments);
        spiral.penWidth = 5;
        ExportScene scene = test::sceneOf(QSize(240, 240), {spiral});
        if (segments >= 0)
            scene.drawings[0].segments = segments;
        const QImage canvas = drawnCanvas(scene);
        QSet<QRgb> colours;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                colours.insert(canvas.pixel(x, y));
        QVERIFY2(colours.size() > 100, qPrintable(QString::number(colours.size())));
        QCOMPARE(renderPrintReady(scene, {scene.size, 1, false}, 2), canvas);

        const QImage smooth = renderPrintReady(scene, {scene.size, 4, false}, 2);
        qint64 solid = 0, same = 0;
        for (int y = 1; y + 1 < canvas.height(); ++y)
            for (int x = 1; x + 1 < canvas.width(); ++x) {
                // Solid: the pixels around are of the line and of nearly its colour.
                const QRgb c = canvas.pixel(x, y);
                bool whole = c != qRgb(255, 255, 255);
                for (int dy = -1; dy <= 1 && whole; ++dy)
                    for (int dx = -1; dx <= 1 && whole; ++dx)
                        whole = distance(canvas.pixel(x + dx, y + dy), c) <= 4;
                if (!whole)
                    continue;
                ++solid;
                same += distance(smooth.pixel(x, y), c) <= 8;
            }
        QVERIFY2(solid > 500, qPrintable(QString::number(solid)));
        QVERIFY2(same >= solid * 95 / 100, qPrintable(QStringLiteral("%1 of %2").arg(same).arg(solid)));
    }

    // Larger and smooth: the drawing keeps its shape and is centred; where the canvas does not
    // reach, the background; the photo's edge is blended, the lines' edges too.
    void largerAndSmooth() {
        const ExportScene scene = photoScene(true);
        const QImage out = renderPrintReady(scene, {QSize(800, 480), 4, false}, 2);
        QCOMPARE(out.size(), QSize(800, 480));
        // The canvas scaled by 4 is 640 x 480, centred: 80 pixels of background either side.
        QCOMPARE(out.pixel(40, 240), qRgb(240, 250, 255));
        QCOMPARE(out.pixel(760, 240), qRgb(240, 250, 255));
        QCOMPARE(out.pixel(82, 2), qRgb(0, 160, 0));         // the photo's left half, top left
        QCOMPARE(out.pixel(80 + 395, 2), qRgb(250, 200, 0)); // its right half
        const QRgb edge = out.pixel(80 + 200, 2);            // where the halves meet, blended
        QVERIFY(edge != qRgb(0, 160, 0) && edge != qRgb(250, 200, 0));
        QSet<QRgb> colours;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                colours.insert(out.pixel(x, y));
        QVERIFY(colours.size() > 200);
    }

    // A transparent background leaves what is not drawn clear and the lines' edges partly so.
    void transparentBackground() {
        const ExportScene scene = photoScene(true);
        const QImage out = renderPrintReady(scene, {QSize(320, 240), 4, true}, 1);
        QCOMPARE(out.format(), QImage::Format_ARGB32);
        QCOMPARE(qAlpha(out.pixel(1, 1)), 0);
        QSet<int> alphas;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                alphas.insert(qAlpha(out.pixel(x, y)));
        QVERIFY(alphas.contains(255));
        QVERIFY(alphas.size() > 10);
    }

    void sizes_data() {
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QSize>("bound");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("fitted");
        QTest::addColumn<QSize>("atDpi");
        QTest::newRow("wide into square")
            << QSize(400, 300) << QSize(1000, 1000) << 300 << QSize(1000, 750) << QSize(1250, 938);
        QTest::newRow("tall into wide")
            << QSize(300, 600) << QSize(1000, 500) << 96 << QSize(250, 500) << QSize(300, 600);
        QTest::newRow("tiny bound") << QSize(2000, 10) << QSize(10, 10) << 48 << QSize(10, 1)
                                    << QSize(1000, 5);
    }
    void sizes() {
        QFETCH(QSize, canvas);
        QFETCH(QSize, bound);
        QFETCH(int, dpi);
        QFETCH(QSize, fitted);
        QFETCH(QSize, atDpi);
        QCOMPARE(fittedSize(canvas, bound), fitted);
        QCOMPARE(sizeAtDpi(canvas, dpi), atDpi);
    }

    // Out of range: nothing is made and the file is not written.
    void refused_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("k");
        QTest::newRow("too wide") << QSize(16385, 10) << 1;
        QTest::newRow("empty") << QSize(0, 10) << 1;
        QTest::newRow("k 9") << QSize(10, 10) << 9;
    }
    void refused() {
        QFETCH(QSize, size);
        QFETCH(int, k);
        const ExportScene scene = photoScene(false);
        QVERIFY(renderPrintReady(scene, {size, k, false}).isNull());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.png"));
        const FileStatus written = exportPrintReadyPng(path, scene, {size, k, false});
        QVERIFY(!written);
        QVERIFY(!written.error.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

ORBELIN_TEST(tst_PrintReady)
#include "tst_PrintReady.moc"
