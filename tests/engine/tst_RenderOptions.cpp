#include "TestRegistry.h"

#include "RenderOptions.h"

#include <QTest>

using namespace orbelin;
using namespace orbelin::render;

class tst_RenderOptions : public QObject {
    Q_OBJECT
private slots:
    void goodRecords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written"); // as the program writes the record back
        QTest::newRow("default simple") << "1; 72; 16; 40; 1; 3; 0;"
                                        << "1; 72; 16; 40; 1; 3; 0;";
        QTest::newRow("gradient") << "2; 72; 16; 40; 1; 3; 0; 16777215;"
                                  << "2; 72; 16; 40; 1; 3; 0; 16777215;";
        QTest::newRow("no blanks, outer blanks") << "  2;149;80;60;1;20;255;16711680; "
                                                 << "2; 149; 80; 60; 1; 20; 255; 16711680;";
        QTest::newRow("limits") << "1; 1; 80; 0; 2; 20; 16777215;"
                                << "1; 1; 80; 0; 2; 20; 16777215;";
        QTest::newRow("system colour") << "1; 150; 1; 60; 2; 1; -2147483633;"
                                       << "1; 150; 1; 60; 2; 1; -2147483633;";
    }
    void goodRecords() {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QString error;
        const std::optional<ParameterRecord> record = readStrictRecord(text, error);
        QVERIFY2(record, qPrintable(error));
        QCOMPARE(recordText(*record), written);
    }

    // Each bad record is refused with a message that names the field.
    void badRecords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "the record does not end with \";\"";
        QTest::newRow("no end") << "1; 72; 16; 40; 1; 3; 0"
                                << "the record does not end with \";\"";
        QTest::newRow("type word") << "x; 72; 16; 40; 1; 3; 0;"
                                   << "type \"x\" is not a whole number";
        QTest::newRow("type 3") << "3; 72; 16; 40; 1; 3; 0;"
                                << "type 3 is neither 1 (simple) nor 2 (gradient)";
        QTest::newRow("short") << "1; 72; 16;"
                               << "offset is missing";
        QTest::newRow("gradient without end") << "2; 72; 16; 40; 1; 3; 0;"
                                              << "colour 2 is missing";
        QTest::newRow("simple with end") << "1; 72; 16; 40; 1; 3; 0; 5;"
                                         << "there is a field after colour 1, which ends a type 1 record";
        QTest::newRow("fraction") << "1; 72.5; 16; 40; 1; 3; 0;"
                                  << "first radius \"72.5\" is not a whole number";
        QTest::newRow("empty field") << "1; 72; ; 40; 1; 3; 0;"
                                     << "second radius \"\" is not a whole number";
        QTest::newRow("first radius 0") << "1; 0; 16; 40; 1; 3; 0;"
                                        << "first radius 0 is outside 1-150";
        QTest::newRow("first radius 151") << "1; 151; 16; 40; 1; 3; 0;"
                                          << "first radius 151 is outside 1-150";
        QTest::newRow("second radius 81") << "1; 72; 81; 40; 1; 3; 0;"
                                          << "second radius 81 is outside 1-80";
        QTest::newRow("offset -1") << "1; 72; 16; -1; 1; 3; 0;"
                                   << "offset -1 is outside 0-60";
        QTest::newRow("offset 61") << "1; 72; 16; 61; 1; 3; 0;"
                                   << "offset 61 is outside 0-60";
        QTest::newRow("position 0") << "1; 72; 16; 40; 0; 3; 0;"
                                    << "position 0 is outside 1-2";
        QTest::newRow("pen width 0") << "1; 72; 16; 40; 1; 0; 0;"
                                     << "pen width 0 is outside 1-20";
        QTest::newRow("pen width 21") << "1; 72; 16; 40; 1; 21; 0;"
                                      << "pen width 21 is outside 1-20";
        QTest::newRow("gradient width 2") << "2; 72; 16; 40; 1; 2; 0; 255;"
                                          << "pen width 2 is outside 3-20 for a gradient";
        QTest::newRow("colour too big")
            << "1; 72; 16; 40; 1; 3; 16777216;"
            << "colour 1 16777216 is neither an RGB value (0-16777215) nor a system colour";
        QTest::newRow("negative colour")
            << "2; 72; 16; 40; 1; 3; 0; -5;"
            << "colour 2 -5 is neither an RGB value (0-16777215) nor a system colour";
        QTest::newRow("huge number") << "1; 99999999999; 16; 40; 1; 3; 0;"
                                     << "first radius \"99999999999\" is not a whole number";
    }
    void badRecords() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!readStrictRecord(text, error));
        QCOMPARE(error, message);
    }

    void colours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -1: refused
        QTest::newRow("decimal") << "255" << 255;
        QTest::newRow("hex") << "#102030" << rgbValue(0x10, 0x20, 0x30);
        QTest::newRow("hex lower") << "#ffaa00" << rgbValue(0xFF, 0xAA, 0x00);
        QTest::newRow("system") << "-2147483643" << int(systemColor(SystemColor::Window));
        QTest::newRow("short hex") << "#fff" << -1;
        QTest::newRow("name") << "red" << -1;
        QTest::newRow("too big") << "16777216" << -1;
    }
    void colours() {
        QFETCH(QString, text);
        QFETCH(int, value);
        const std::optional<ColorValue> colour = readColour(text);
        if (value == -1)
            QVERIFY(!colour);
        else
            QCOMPARE(colour, std::optional<ColorValue>(value));
    }

    void systemColoursPainted() {
        QCOMPARE(rendererColour(systemColor(SystemColor::Window)), kWhite);
        QCOMPARE(rendererColour(systemColor(SystemColor::WindowText)), kBlack);
        QCOMPARE(rendererColour(rgbValue(1, 2, 3)), rgbValue(1, 2, 3));
    }

    void commandLine() {
        const ParsedCommandLine p = parseCommandLine(
            {"--size", "640x480", "--scale=50%", "--center", "10.5,-20", "--background", "#FF0000", "--stats",
             "-o", "out.png", "1; 72; 16; 40; 2; 3; 0;", "2; 60; 25; 15; 1; 5; 255; 65280;"});
        QVERIFY2(p.job, qPrintable(p.error));
        QCOMPARE(p.job->size, QSize(640, 480));
        QCOMPARE(p.job->scalePercent, 50);
        QCOMPARE(p.job->center, std::optional<QPointF>(QPointF(10.5, -20)));
        QCOMPARE(p.job->background, rgbValue(255, 0, 0));
        QVERIFY(p.job->stats);
        QCOMPARE(p.job->output, QStringLiteral("out.png"));
        QCOMPARE(p.job->records.size(), 2);

        const SpiralRunSettings outside = runSettings(p.job->records[0], *p.job);
        QVERIFY(!outside.innerInside);
        QCOMPARE(outside.centerX, 10.5);
        QCOMPARE(outside.scalePercent, 50);
        QVERIFY(runSettings(p.job->records[1], *p.job).innerInside);
    }

    void commandLineDefaults() {
        const ParsedCommandLine p = parseCommandLine({"-o", "a.bmp", "1; 72; 16; 40; 1; 3; 0;"});
        QVERIFY(p.job);
        QCOMPARE(p.job->size, QSize(320, 240));
        const SpiralRunSettings s = runSettings(p.job->records[0], *p.job);
        QCOMPARE(QPointF(s.centerX, s.centerY), QPointF(160, 120));
        QCOMPARE(s.scalePercent, 100);
        QCOMPARE(p.job->background, kWhite);
        QVERIFY(!p.job->stats);
    }

    void badCommandLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString rec = "1; 72; 16; 40; 1; 3; 0;";
        QTest::newRow("no output") << QStringList{rec} << "no output file (-o FILE)";
        QTest::newRow("no record") << QStringList{"-o", "a.png"} << "no record to draw";
        QTest::newRow("unknown") << QStringList{"--fast", "-o", "a.png", rec} << "unknown option --fast";
        QTest::newRow("value missing") << QStringList{rec, "-o"} << "-o needs a value";
        QTest::newRow("size") << QStringList{"--size", "0x10", "-o", "a.png", rec}
                              << "--size \"0x10\" is not WxH with sides from 1 to 10000";
        QTest::newRow("scale 0")
            << QStringList{"--scale", "0", "-o", "a.png", rec}
            << "--scale \"0\" is not a whole percentage from -10000 to 10000 other than 0";
        QTest::newRow("center") << QStringList{"--center", "5", "-o", "a.png", rec}
                                << "--center \"5\" is not X,Y in pixels";
        QTest::newRow("background") << QStringList{"--background", "blue", "-o", "a.png", rec}
                                    << "--background \"blue\" is neither a colour value nor #RRGGBB";
        QTest::newRow("second record")
            << QStringList{"-o", "a.png", rec, "1; 72; 16; 40; 1; 3; 0"}
            << "record 2 (\"1; 72; 16; 40; 1; 3; 0\"): the record does not end with \";\"";
    }
    void badCommandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const ParsedCommandLine p = parseCommandLine(arguments);
        QVERIFY(!p.job);
        QCOMPARE(p.error, message);
    }
};

ORBELIN_TEST(tst_RenderOptions)
#include "tst_RenderOptions.moc"
