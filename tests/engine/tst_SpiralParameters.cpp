#include "TestRegistry.h"

#include "engine/GradientColours.h"
#include "engine/SpiralRecord.h"
#include "engine/SpiralTracer.h"

#include <QTest>

using namespace orbelin;

class tst_SpiralParameters : public QObject {
    Q_OBJECT
private slots:
    // The record a drawing leaves: position 2 outside, 1 inside; the end colour only for the
    // gradient type; colours as stored (a system colour reference keeps its minus sign).
    void record_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<int>("color1");
        QTest::addColumn<QString>("text");
        QTest::newRow("simple inside") << 1 << false << 0 << "1; 72; 16; 40; 1; 3; 0;";
        QTest::newRow("simple outside") << 1 << true << 0 << "1; 72; 16; 40; 2; 3; 0;";
        QTest::newRow("gradient") << 2 << false << 0 << "2; 72; 16; 40; 1; 3; 0; 16777215;";
        QTest::newRow("gradient from button face") << 2 << true << int(systemColor(SystemColor::ButtonFace))
                                                   << "2; 72; 16; 40; 2; 3; -2147483633; 16777215;";
    }
    void record() {
        QFETCH(int, type);
        QFETCH(bool, outside);
        QFETCH(int, color1);
        QFETCH(QString, text);
        SpiralParameters run;
        run.type = type;
        run.outside = outside;
        run.color1 = color1;
        QCOMPARE(recordText(run), text);
    }

    // Every pass of a run traces the same curve: the inputs follow the parameters, a gradient run
    // has as many passes as its pen is wide.
    void tracerInputs() {
        SpiralParameters run;
        run.type = 2;
        run.outer = 60;
        run.inner = 25;
        run.outside = true;
        run.offset = 15;
        run.penWidth = 7;
        run.scalePercent = 50;
        run.centerX = 12.5;
        run.centerY = 7.25;
        const SpiralInputs in = orbelin::tracerInputs(run, true, 66);
        QCOMPARE(in.spiral, run);
        QCOMPARE(in.GradientPasses, 7);
        QVERIFY(in.SlidesOn);
        QCOMPARE(in.SlideCount, 66);
        run.type = 1;
        QCOMPARE(orbelin::tracerInputs(run).GradientPasses, 1);
        QVERIFY(!orbelin::tracerInputs(run).SlidesOn);
    }

    // The passes of a drawing: one for a simple spiral, pen width down to 1 for a gradient, none
    // for an unknown type.
    void passes_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("simple width 5") << 1 << 5 << QList<int>{5};
        QTest::newRow("gradient width 4") << 2 << 4 << QList<int>{4, 3, 2, 1};
        QTest::newRow("unknown type 4") << 4 << 4 << QList<int>{};
        QTest::newRow("type 0") << 0 << 4 << QList<int>{};
    }
    void passes() {
        QFETCH(int, type);
        QFETCH(int, penWidth);
        QFETCH(QList<int>, widths);
        SpiralParameters s;
        s.type = type;
        s.penWidth = penWidth;
        s.color1 = rgbValue(200, 0, 10);
        s.color2 = rgbValue(0, 100, 250);
        const QList<SpiralPass> passes = spiralPasses(s);
        QCOMPARE(passes.size(), widths.size());
        for (qsizetype i = 0; i < passes.size(); ++i) {
            QCOMPARE(passes[i].width, widths[i]);
            const ColorValue expected =
                type == 1 ? s.color1 : gradientPassColor(s.color1, s.color2, penWidth, widths[i]);
            QCOMPARE(passes[i].color, expected);
        }
        // The widest gradient pass is in the start colour, the last in the end colour.
        if (type == 2) {
            QCOMPARE(passes.first().color, s.color1);
            QCOMPARE(passes.last().color, s.color2);
        }
    }
};

ORBELIN_TEST(tst_SpiralParameters)
#include "tst_SpiralParameters.moc"
