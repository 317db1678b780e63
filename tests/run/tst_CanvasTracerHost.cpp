#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "common/SharedState.h"
#include "common/Twips.h"
#include "engine/RasteriserReference.h"
#include "run/CanvasTracerHost.h"

#include <QPaintEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>

using namespace orbelin;

namespace {

// The canvas as the window showed it at each refresh and each slide before the host gathered
// segments: every segment drawn at once through the reference rasteriser.
class ReferenceHost final : public SegmentSink, public RunObserver {
public:
    explicit ReferenceHost(QImage& image) : image_(image) {}

    void drawPolyline(const PassPen& pass, const float* xy, qsizetype points) override {
        for (qsizetype i = 0; i + 1 < points; ++i)
            dirty_ |= reference::drawSegment(rasterTarget(image_), xy[2 * i], xy[2 * i + 1], xy[2 * i + 2],
                                             xy[2 * i + 3], pass.pen.width, toQRgb(pass.pen.color));
    }
    void slideTick() override { slides.append(image_.copy()); }
    void refresh() override {
        // The canvas is repainted where it changed, when it changed.
        if (!dirty_.isEmpty())
            shown.append(image_.copy());
        dirty_ = QRect();
    }

    QList<QImage> shown;
    QList<QImage> slides;

private:
    QImage& image_;
    QRect dirty_;
};

// Keeps a copy of the canvas at every paint.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(PictureBox& box) : box_(box) { box_.installEventFilter(this); }
    QList<QImage> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &box_ && event->type() == QEvent::Paint)
            shown.append(box_.image().copy());
        return false;
    }

private:
    PictureBox& box_;
};

} // namespace

class tst_CanvasTracerHost : public QObject {
    Q_OBJECT
private slots:
    // A run of several passes in different pens (a gradient's), with slides: each repaint of the
    // canvas and each slide sees the pixels of the segments traced so far, drawn one by one. With
    // a screen interval of 0 the canvas is repainted at every refresh; with a longer one at some
    // of them, in order, always at the first and the last.
    void refreshesAndSlidesSeeEverySegment_data() {
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("interval");
        QTest::addColumn<qint64>("batch"); // segments drawn while the next are gathered
        QTest::addColumn<int>("slideCount");
        const qint64 large = CanvasTracerHost::kBatchSegments;
        QTest::newRow("wide pen, 3 turns") << 60 << 20 << 35 << 9 << 100 << 0 << large << 40;
        QTest::newRow("thin pen, 7 turns") << 50 << 14 << 20 << 2 << 120 << 0 << large << 40;
        QTest::newRow("partly off the canvas") << 100 << 75 << 60 << 5 << 60 << 0 << large << 40;
        QTest::newRow("wide pen, paced") << 60 << 20 << 35 << 9 << 100 << 1 << large << 40;
        QTest::newRow("thin pen, paced") << 50 << 14 << 20 << 2 << 120 << 1 << large << 40;
        QTest::newRow("wide pen, drawn while gathering")
            << 60 << 20 << 35 << 9 << 100 << 5 << qint64(5000) << 3;
        QTest::newRow("partly off, drawn while gathering")
            << 100 << 75 << 60 << 5 << 60 << 5 << qint64(5000) << 3;
    }
    void refreshesAndSlidesSeeEverySegment() {
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(int, scale);
        QFETCH(int, interval);
        QFETCH(qint64, batch);
        QFETCH(int, slideCount);
        SpiralParameters s;
        s.type = 2;
        s.outer = outer;
        s.inner = inner;
        s.outside = false;
        s.offset = offset;
        s.penWidth = width;
        s.scalePercent = scale;
        s.centerX = 90.25;
        s.centerY = 70.5;
        const QList<ColorValue> colors = {0x3060A0, 0xA03060, 0x60A030};

        const Twips twips(96.0, 96.0);
        PictureBox canvas(twips);
        canvas.setPixelSize(QSize(180, 140));
        QProgressBar progress;
        QScrollBar slides;
        slides.setMaximum(100000);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        const QImage blank = canvas.image().copy();

        SharedState state;
        SpiralInputs in = tracerInputs(s, true, slideCount);
        QList<QImage> slideImages;
        connect(&slides, &QScrollBar::valueChanged, this, [&] { slideImages.append(canvas.image().copy()); });
        PaintRecorder recorder(canvas);
        {
            CanvasTracerHost host(state, canvas, progress, slides, interval, batch);
            qint32 count = 0;
            for (int pass = 0; pass < colors.size(); ++pass) {
                in.pass = {pass, {width - pass, colors[pass]}};
                DrawSpiral(in, count, host, host);
            }
        }

        QImage expected = blank.copy();
        ReferenceHost reference(expected);
        qint32 count = 0;
        for (int pass = 0; pass < colors.size(); ++pass) {
            in.pass = {pass, {width - pass, colors[pass]}};
            DrawSpiral(in, count, reference, reference);
        }
        reference.refresh(); // the host's last refresh as it goes

        QVERIFY(reference.shown.size() > 10);
        if (slideCount >= 10)
            QVERIFY(reference.slides.size() > 3);
        if (interval == 0) {
            QCOMPARE(recorder.shown.size(), reference.shown.size());
            for (qsizetype i = 0; i < reference.shown.size(); ++i)
                QVERIFY2(recorder.shown[i] == reference.shown[i],
                         qPrintable(QStringLiteral("repaint %1").arg(i)));
        } else {
            QVERIFY(recorder.shown.size() >= 2);
            QVERIFY(recorder.shown.first() == reference.shown.first());
            QVERIFY(recorder.shown.last() == reference.shown.last());
            qsizetype next = 0; // each repaint shows a later refresh of the reference
            for (qsizetype i = 0; i < recorder.shown.size(); ++i) {
                while (next < reference.shown.size() && !(reference.shown[next] == recorder.shown[i]))
                    ++next;
                QVERIFY2(next < reference.shown.size(), qPrintable(QStringLiteral("repaint %1").arg(i)));
                ++next;
            }
        }
        QCOMPARE(slideImages.size(), reference.slides.size());
        for (qsizetype i = 0; i < reference.slides.size(); ++i)
            QVERIFY2(slideImages[i] == reference.slides[i], qPrintable(QStringLiteral("slide %1").arg(i)));
        QVERIFY(canvas.image() == expected);
    }
};

ORBELIN_TEST(tst_CanvasTracerHost)
#include "tst_CanvasTracerHost.moc"
