/*
 * Checks the gradient colour helpers. gradientSteps turns a start and end colour and a pass count
 * into per-channel steps. gradientPassColor gives pass k, from those steps or straight from the
 * end colour, and both forms must agree. Pass k = passes gives the start colour and k = 1 gives
 * the end colour.
 */
#include "TestRegistry.h"

#include "engine/GradientColours.h"

#include <QTest>

using namespace orbelin;

class tst_GradientColours : public QObject {
    Q_OBJECT
private slots:
    // Grey levels of the passes, widest (pen width = passes) first.
    void greyLevels_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("levels");
        QTest::newRow("black to white, 3") << 0 << 255 << QList<int>{0, 128, 255};
        // Step 255 / 4 = 63.75, so the inner passes are 63.75, 127.5 and 191.25, which round to
        // 64, 128 and 191.
        QTest::newRow("black to white, 5") << 0 << 255 << QList<int>{0, 64, 128, 191, 255};
        QTest::newRow("white to black, 5") << 255 << 0 << QList<int>{255, 191, 128, 64, 0};
        // With step 7 / 6, the fourth pass is 3.5 in exact arithmetic, yet it gives 3 because the
        // float step lies just below 7 / 6.
        QTest::newRow("0 to 7, 7: single step") << 0 << 7 << QList<int>{0, 1, 2, 3, 5, 6, 7};
        QTest::newRow("0 to 1, 7: single step") << 0 << 1 << QList<int>{0, 0, 0, 1, 1, 1, 1};
        QTest::newRow("same, 20") << 77 << 77 << QList<int>(20, 77);
    }
    void greyLevels() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, levels);
        const int passes = int(levels.size());
        const ColorValue start = rgbValue(from, from, from);
        const ColorValue end = rgbValue(to, to, to);
        const GradientSteps steps = gradientSteps(start, end, passes);
        // k counts down from the widest pass, so levels[passes - k] lines the list up with k.
        for (int k = passes; k >= 1; --k) {
            const int level = levels[passes - k];
            QCOMPARE(gradientPassColor(start, steps, passes, k), rgbValue(level, level, level));
            QCOMPARE(gradientPassColor(start, end, passes, k), rgbValue(level, level, level));
        }
    }

    // The channels are kept apart, red in the lowest byte.
    void channelsApart() {
        const ColorValue start = rgbValue(255, 0, 10);
        const ColorValue end = rgbValue(0, 255, 10);
        QCOMPARE(gradientPassColor(start, end, 3, 3), start);
        QCOMPARE(gradientPassColor(start, end, 3, 2), rgbValue(128, 128, 10));
        QCOMPARE(gradientPassColor(start, end, 3, 1), end);
        // Raw values put red 255 in the low byte against blue 255, and they meet at 128 each.
        QCOMPARE(gradientPassColor(0x0000FF, 0xFF0000, 3, 2), ColorValue(0x800080));
    }

    // The step is held in single precision: 7 / 6 lies just below, 1 / 6 just above.
    void singlePrecisionStep() {
        QCOMPARE(gradientSteps(0, 7, 7).red, float(7.0 / 6.0));
        QVERIFY(double(gradientSteps(0, 7, 7).red) < 7.0 / 6.0);
        QVERIFY(double(gradientSteps(0, 1, 7).red) > 1.0 / 6.0);
    }
};

ORBELIN_TEST(tst_GradientColours)
#include "tst_GradientColours.moc"
