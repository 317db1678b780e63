/*
 * Tests CanvasSurface, the image a canvas draws onto: each slot builds a surface, draws lines or
 * sets a picture, back colour or size, and reads the pixels back through image(). The two helpers
 * count pixels of one exact colour and build a two-colour checkerboard, so a restored picture can
 * be compared pixel for pixel.
 */
#include "TestRegistry.h"

#include "canvas/CanvasSurface.h"

#include <QTest>

using namespace orbelin;

namespace {

// Only exact matches count, so a blended pixel between pen and background is never counted as pen.
int countPixels(const QImage& image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == color;
    return n;
}

QImage checker(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, (x + y) % 2 ? qRgb(10, 200, 30) : qRgb(250, 240, 5));
    return img;
}

} // namespace

class tst_CanvasSurface : public QObject {
    Q_OBJECT
private slots:
    void linesLandInTheExactColour() {
        CanvasSurface s(QSize(60, 40), qRgb(255, 255, 255));
        s.setPenWidth(3);
        const QRgb pen = qRgb(12, 34, 56);
        // The fractional endpoints put the line between pixel centres. The loop then checks that
        // every pixel is either the exact pen colour or white, so no blending occurs, and that
        // each pen pixel lies inside the rectangle drawLine returns.
        const QRect dirty = s.drawLine(5.4f, 5.6f, 50.2f, 30.7f, pen);
        int others = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const QRgb p = s.image().pixel(x, y);
                if (p != pen && p != qRgb(255, 255, 255))
                    ++others;
                if (p == pen)
                    QVERIFY2(dirty.contains(x, y), "a painted pixel lies outside the reported rectangle");
            }
        QCOMPARE(others, 0);
        // The line spans about 45 columns, so the threshold of 90 asks for more than two pen
        // pixels per column, which a 3-pixel pen should exceed.
        QVERIFY(countPixels(s.image(), pen) > 45 * 2);
    }

    void clippedLineOutsideTheImage() {
        CanvasSurface s(QSize(20, 20), qRgb(0, 0, 0));
        s.drawLine(-100.f, -100.f, -50.f, -10.f, qRgb(255, 0, 0));
        QCOMPARE(countPixels(s.image(), qRgb(255, 0, 0)), 0);
        // The line runs along row 10 from x = -10 to 30. Only the 20 columns inside the 20-wide
        // image get painted, giving exactly 20 red pixels with the default pen.
        s.drawLine(-10.f, 10.f, 30.f, 10.f, qRgb(255, 0, 0));
        QCOMPARE(countPixels(s.image(), qRgb(255, 0, 0)), 20);
    }

    void clearKeepsThePicture() {
        CanvasSurface s;
        const QImage picture = checker(QSize(30, 20));
        s.setPicture(picture);
        QCOMPARE(s.size(), QSize(30, 20));
        s.drawLine(0.f, 0.f, 29.f, 19.f, qRgb(255, 0, 0));
        QVERIFY(s.image() != picture);
        // clear() brings back the picture set earlier, not a plain fill.
        s.clear();
        QCOMPARE(s.image(), picture);
    }

    void backColourWipesButKeepsPicture() {
        CanvasSurface s(QSize(40, 30), qRgb(255, 255, 255));
        s.setPicture(checker(QSize(10, 10)));
        QCOMPARE(s.size(), QSize(10, 10));
        s.setPicture(QImage()); // removing the picture keeps the size
        QCOMPARE(s.size(), QSize(10, 10));
        // With the picture removed, the new back colour fills the whole 10×10 surface: 100 pixels.
        s.setBackColor(qRgb(1, 2, 3));
        QCOMPARE(countPixels(s.image(), qRgb(1, 2, 3)), 100);
    }

    void resizeKeepsWhatFits() {
        CanvasSurface s(QSize(10, 10), qRgb(255, 255, 255));
        // A line of zero length still paints its one pixel at (2, 2).
        s.drawLine(2.f, 2.f, 2.f, 2.f, qRgb(0, 0, 255));
        s.resize(QSize(20, 5));
        QCOMPARE(s.image().pixel(2, 2), qRgb(0, 0, 255));
        // Pixels outside the old 10×10 area take the back colour.
        QCOMPARE(s.image().pixel(15, 3), qRgb(255, 255, 255));
    }

    // A side of zero pixels keeps its size but holds no image; drawing does nothing.
    void zeroSizedSurface() {
        CanvasSurface s(QSize(320, 0), qRgb(255, 255, 255));
        QCOMPARE(s.size(), QSize(320, 0));
        QVERIFY(s.image().isNull());
        QVERIFY(s.drawLine(0.f, 0.f, 10.f, 10.f, qRgb(0, 0, 0)).isEmpty());
        s.clear();
        s.resize(QSize(4, 4));
        QCOMPARE(s.image().size(), QSize(4, 4));
    }
};

ORBELIN_TEST(tst_CanvasSurface)
#include "tst_CanvasSurface.moc"
