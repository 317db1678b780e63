/*
 * Checks that a RunParameters value becomes the expected record text and the expected tracer
 * inputs. The record_data rows each give a type, an outside flag, a first colour and the text
 * expected, and record builds a run from them and compares the text made by runRecord.
 */
#include "TestRegistry.h"

#include "run/RunParameters.h"

#include <QTest>

using namespace orbelin;

class tst_RunParameters : public QObject {
    Q_OBJECT
private slots:
    void record_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<int>("color1");
        QTest::addColumn<QString>("text");
        // Across these rows the fifth field reads 1 for inside and 2 for outside, and type 2 rows
        // carry one more field, 16777215.
        QTest::newRow("simple inside") << 1 << false << 0 << "1; 72; 16; 40; 1; 3; 0;";
        QTest::newRow("simple outside") << 1 << true << 0 << "1; 72; 16; 40; 2; 3; 0;";
        QTest::newRow("gradient") << 2 << false << 0 << "2; 72; 16; 40; 1; 3; 0; 16777215;";
        // The colour goes in as an int, so that int is what the seventh field of the record must
        // show.
        QTest::newRow("gradient from button face") << 2 << true << int(systemColor(SystemColor::ButtonFace))
                                                   << "2; 72; 16; 40; 2; 3; -2147483633; 16777215;";
    }

    void record() {
        QFETCH(int, type);
        QFETCH(bool, outside);
        QFETCH(int, color1);
        QFETCH(QString, text);
        // Only three fields are set, so the 72, 16, 40 and 3 in every row come from the defaults.
        RunParameters run;
        run.type = type;
        run.outside = outside;
        run.color1 = color1;
        QCOMPARE(recordText(runRecord(run)), text);
    }

    // Every pass of a run traces the same curve: the inputs follow the parameters, a gradient run
    // has as many passes as its pen is wide.
    void tracerInputs() {
        RunParameters run;
        run.type = 2;
        run.outer = 60;
        run.inner = 25;
        run.outside = true;
        run.offset = 15;
        run.penWidth = 7;
        run.scalePercent = 50;
        run.centerX = 12.5;
        run.centerY = 7.25;
        run.slidesOn = true;
        run.slideCount = 66;
        const SpiralInputs in = orbelin::tracerInputs(run);
        QCOMPARE(in.outer, 60);
        QCOMPARE(in.inner, 25);
        QVERIFY(!in.innerInside);
        QCOMPARE(in.offset, 15);
        QCOMPARE(in.ScalePercent, 50);
        QCOMPARE(in.CenterX, 12.5);
        QCOMPARE(in.CenterY, 7.25);
        QCOMPARE(in.SpiralType, 2);
        QCOMPARE(in.GradientPasses, 7);
        QVERIFY(in.SlidesOn);
        QCOMPARE(in.SlideCount, 66);
        // With only the type changed to 1, the passes drop to one despite the pen width of 7.
        run.type = 1;
        QCOMPARE(orbelin::tracerInputs(run).GradientPasses, 1);
    }
};

ORBELIN_TEST(tst_RunParameters)
#include "tst_RunParameters.moc"
