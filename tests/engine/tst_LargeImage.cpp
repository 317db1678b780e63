#include "TestRegistry.h"

#include "engine/LargeImage.h"

#include <QTest>

using namespace orbelin;

namespace {

QImage pattern(QSize size, int seed) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb((x * 7 + seed) & 255, (y * 3 + seed) & 255, (x ^ y) & 255);
    }
    return image;
}

} // namespace

class tst_LargeImage : public QObject {
    Q_OBJECT
private slots:
    // Large enough for huge pages (and for two threads, an odd number of rows) and small: the copy
    // holds the same pixels as QImage::copy.
    void copyIsExact_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("part");
        QTest::newRow("large, whole") << QSize(1100, 700) << QRect(0, 0, 1100, 700);
        QTest::newRow("large, inner part") << QSize(1100, 700) << QRect(13, 5, 1001, 650);
        QTest::newRow("two threads, whole") << QSize(1601, 1401) << QRect(0, 0, 1601, 1401);
        QTest::newRow("two threads, inner part") << QSize(1601, 1403) << QRect(3, 1, 1597, 1401);
        QTest::newRow("small, whole") << QSize(30, 20) << QRect(0, 0, 30, 20);
    }
    void copyIsExact() {
        QFETCH(QSize, size);
        QFETCH(QRect, part);
        const QImage source = pattern(size, 1);
        const QImage copy = largeCopy(source, part);
        QCOMPARE(copy.format(), QImage::Format_RGB32);
        QVERIFY(copy == source.copy(part));
    }

    void copyRefusesWhatIsOutside() {
        QVERIFY(largeCopy(pattern(QSize(10, 10), 1), QRect(5, 5, 10, 10)).isNull());
    }

    // A copy in place keeps the target's memory; a target that shares its pixels is detached
    // first, so the other holder keeps its own; another size is refused untouched.
    void copyInPlace() {
        const QImage source = pattern(QSize(1100, 700), 2);
        QImage target = largeImage(source.size());
        target.fill(Qt::black);
        const uchar* memory = target.constBits();
        QVERIFY(copyPixelsInPlace(source, target));
        QCOMPARE(target.constBits(), memory);
        QVERIFY(target == source);

        QImage shared = target;
        QVERIFY(copyPixelsInPlace(pattern(source.size(), 3), target));
        QVERIFY(shared == source);
        QVERIFY(target == pattern(source.size(), 3));

        QImage other = pattern(QSize(20, 20), 4);
        QVERIFY(!copyPixelsInPlace(source, other));
        QVERIFY(other == pattern(QSize(20, 20), 4));
    }
};

ORBELIN_TEST(tst_LargeImage)
#include "tst_LargeImage.moc"
