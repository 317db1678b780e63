/*
 * Checks the command-line layer: readColour turns colour text into a ColorValue, and
 * rendererColour maps system colours to plain ones. parseCommandLine turns an argument list into
 * either a job or a single error string. A parsed job holds the output settings and the records.
 * runSettings then combines one record with the job's centre and scale to give the
 * SpiralParameters that are drawn. Error messages are compared word for word, so any rewording in
 * the parser must be matched here.
 */
#include "TestRegistry.h"

#include "RenderOptions.h"

#include <QTest>

using namespace orbelin;
using namespace orbelin::render;

class tst_RenderOptions : public QObject {
    Q_OBJECT
private slots:
    // Accepted forms are a plain decimal or #RRGGBB in either case; three-digit hex and colour
    // names are refused.
    void colours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -1: refused
        QTest::newRow("decimal") << "255" << 255;
        QTest::newRow("hex") << "#102030" << rgbValue(0x10, 0x20, 0x30);
        QTest::newRow("hex lower") << "#ffaa00" << rgbValue(0xFF, 0xAA, 0x00);
        // A negative decimal is accepted when it is a system colour value; this one must equal
        // systemColor(SystemColor::Window).
        QTest::newRow("system") << "-2147483643" << int(systemColor(SystemColor::Window));
        QTest::newRow("short hex") << "#fff" << -1;
        QTest::newRow("name") << "red" << -1;
        // 16777216 is one past 0xFFFFFF, the largest #RRGGBB value, and is refused even though it
        // parses as a number.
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
        // System colours are resolved to fixed colours for rendering, Window to kWhite and
        // WindowText to kBlack; an ordinary RGB value passes through unchanged.
        QCOMPARE(rendererColour(systemColor(SystemColor::Window)), kWhite);
        QCOMPARE(rendererColour(systemColor(SystemColor::WindowText)), kBlack);
        QCOMPARE(rendererColour(rgbValue(1, 2, 3)), rgbValue(1, 2, 3));
    }

    void commandLine() {
        // Mixes both option spellings, "--size 640x480" and "--scale=50%", with a percent sign
        // allowed; the two trailing strings become records[0] and records[1] in order.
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

        // runSettings carries the job's --center and --scale into the parameters, while outside
        // differs by record: true for the first, false for the second.
        const SpiralParameters outside = runSettings(p.job->records[0], *p.job);
        QVERIFY(outside.outside);
        QCOMPARE(outside.centerX, 10.5);
        QCOMPARE(outside.scalePercent, 50);
        QVERIFY(!runSettings(p.job->records[1], *p.job).outside);
    }

    // The output's ending picks the kind of file; an animation takes its frames and delay.
    void outputFormats_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("delay");
        const QString rec = "1; 72; 16; 40; 1; 3; 0;";
        // With no --frames or --delay the job still holds 60 frames and 50 ms; an .img ending
        // gives a bitmap.
        QTest::newRow("bitmap") << QStringList{"-o", "a.img", rec} << int(RenderFormat::Bitmap) << 60 << 50;
        // Endings are matched ignoring case, as ".PNG" here and ".Gif" and ".HPGL" below show.
        QTest::newRow("png") << QStringList{"-o", "a.PNG", rec} << int(RenderFormat::Png) << 60 << 50;
        QTest::newRow("svg") << QStringList{"-o", "a.svg", rec} << int(RenderFormat::Svg) << 60 << 50;
        QTest::newRow("gif") << QStringList{"--frames", "10", "--delay=200", "-o", "a.gif", rec}
                             << int(RenderFormat::Gif) << 10 << 200;
        // 300 frames and 10 ms are the accepted limits; badCommandLines shows 9 frames and 10001
        // ms refused.
        QTest::newRow("gif limits") << QStringList{"--frames", "300", "--delay", "10", "-o", "b.Gif", rec}
                                    << int(RenderFormat::Gif) << 300 << 10;
    }
    void outputFormats() {
        QFETCH(QStringList, arguments);
        QFETCH(int, format);
        QFETCH(int, frames);
        QFETCH(int, delay);
        const ParsedCommandLine p = parseCommandLine(arguments);
        QVERIFY2(p.job, qPrintable(p.error));
        QCOMPARE(int(p.job->format), format);
        QCOMPARE(p.job->frames, frames);
        QCOMPARE(p.job->delayMs, delay);
    }

    // Plotting takes its paper, orientation, margin and tolerance; HPGL is always a plot.
    void plotOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("format");
        QTest::addColumn<QSizeF>("sheet");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<int>("pens");
        const QString rec = "1; 72; 16; 40; 1; 3; 0;";
        // Plot defaults: A4 portrait 210 x 297 mm, a 10 mm margin, 0.02 mm tolerance and 4 pens.
        QTest::newRow("plot svg") << QStringList{"--plot", "-o", "a.svg", rec} << int(RenderFormat::Svg)
                                  << QSizeF(210, 297) << 10.0 << 0.02 << 4;
        // An HPGL ending makes job->plot true without --plot, and --pens is accepted for it.
        QTest::newRow("hpgl, 9 pens") << QStringList{"--pens", "9", "-o", "a.HPGL", rec}
                                      << int(RenderFormat::Hpgl) << QSizeF(210, 297) << 10.0 << 0.02 << 9;
        // --landscape swaps A3's sides, giving 420 x 297; "--tolerance 0" is allowed, the bottom
        // of its range.
        QTest::newRow("plt, A3 landscape")
            << QStringList{"--paper", "a3", "--landscape", "--margin=5", "--tolerance",
                           "0",       "-o", "a.plt",       rec}
            << int(RenderFormat::Hpgl) << QSizeF(420, 297) << 5.0 << 0.0 << 4;
        // Custom paper is WxH in millimetres and may be fractional.
        QTest::newRow("custom paper")
            << QStringList{"--plot", "--paper", "300x120.5", "--tolerance", "0.1", "-o", "a.svg", rec}
            << int(RenderFormat::Svg) << QSizeF(300, 120.5) << 10.0 << 0.1 << 4;
    }
    void plotOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(int, format);
        QFETCH(QSizeF, sheet);
        QFETCH(double, margin);
        QFETCH(double, tolerance);
        QFETCH(int, pens);
        const ParsedCommandLine p = parseCommandLine(arguments);
        QVERIFY2(p.job, qPrintable(p.error));
        QCOMPARE(int(p.job->format), format);
        QVERIFY(p.job->plot);
        // sheet() must already reflect orientation, as the A3 landscape row requires.
        QCOMPARE(p.job->plotOptions.sheet(), sheet);
        QCOMPARE(p.job->plotOptions.margin, margin);
        QCOMPARE(p.job->plotOptions.tolerance, tolerance);
        QCOMPARE(p.job->plotOptions.pens, pens);
    }

    void commandLineDefaults() {
        const ParsedCommandLine p = parseCommandLine({"-o", "a.bmp", "1; 72; 16; 40; 1; 3; 0;"});
        QVERIFY(p.job);
        QCOMPARE(p.job->size, QSize(320, 240));
        const SpiralParameters s = runSettings(p.job->records[0], *p.job);
        // With no --center the record is centred in the default 320 x 240 picture, at (160, 120).
        QCOMPARE(QPointF(s.centerX, s.centerY), QPointF(160, 120));
        QCOMPARE(s.scalePercent, 100);
        QCOMPARE(p.job->background, kWhite);
        QVERIFY(!p.job->stats);
    }

    void badCommandLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString rec = "1; 72; 16; 40; 1; 3; 0;";
        // Messages are compared exactly, including how the offending value is quoted.
        QTest::newRow("no output") << QStringList{rec} << "no output file (-o FILE)";
        QTest::newRow("no record") << QStringList{"-o", "a.png"} << "no record to draw";
        QTest::newRow("unknown") << QStringList{"--fast", "-o", "a.png", rec} << "unknown option --fast";
        // -o as the last argument has no value to take; the record before it does not count as its
        // value.
        QTest::newRow("value missing") << QStringList{rec, "-o"} << "-o needs a value";
        QTest::newRow("size") << QStringList{"--size", "0x10", "-o", "a.png", rec}
                              << "--size \"0x10\" is not WxH with sides from 1 to 10000";
        // Negative scales down to -10000 are allowed; only 0 is excluded.
        QTest::newRow("scale 0")
            << QStringList{"--scale", "0", "-o", "a.png", rec}
            << "--scale \"0\" is not a whole percentage from -10000 to 10000 other than 0";
        QTest::newRow("center") << QStringList{"--center", "5", "-o", "a.png", rec}
                                << "--center \"5\" is not X,Y in pixels";
        QTest::newRow("background") << QStringList{"--background", "blue", "-o", "a.png", rec}
                                    << "--background \"blue\" is neither a colour value nor #RRGGBB";
        QTest::newRow("frames too few") << QStringList{"--frames", "9", "-o", "a.gif", rec}
                                        << "--frames \"9\" is not a whole number from 10 to 300";
        QTest::newRow("frames not a number") << QStringList{"--frames=many", "-o", "a.gif", rec}
                                             << "--frames \"many\" is not a whole number from 10 to 300";
        QTest::newRow("delay too long")
            << QStringList{"--delay", "10001", "-o", "a.gif", rec}
            << "--delay \"10001\" is not a whole number of milliseconds from 10 to 10000";
        // --frames and --delay are refused for any output that isn't a .gif, even with valid
        // values.
        QTest::newRow("frames for a picture") << QStringList{"--frames", "20", "-o", "a.png", rec}
                                              << "--frames is only for an animation (-o FILE.gif)";
        QTest::newRow("delay for svg") << QStringList{"--delay", "20", "-o", "a.svg", rec}
                                       << "--delay is only for an animation (-o FILE.gif)";
        QTest::newRow("paper")
            << QStringList{"--plot", "--paper", "B7", "-o", "a.svg", rec}
            << "--paper \"B7\" is neither A5, A4, A3, Letter, Legal nor WxH in mm with sides from 10 to 5000";
        QTest::newRow("margin") << QStringList{"--plot", "--margin", "101", "-o", "a.svg", rec}
                                << "--margin \"101\" is not a number of mm from 0 to 100";
        // The margin applies on both sides, and twice 80 mm exceeds the 148 mm width of A5. This
        // message shows the number without quotes, unlike the range errors.
        QTest::newRow("no room") << QStringList{"--paper", "A5", "--margin", "80", "-o", "a.hpgl", rec}
                                 << "--margin 80 leaves no room on the paper";
        QTest::newRow("tolerance") << QStringList{"--tolerance", "-1", "-o", "a.hpgl", rec}
                                   << "--tolerance \"-1\" is not a number of mm from 0 to 5";
        QTest::newRow("pens") << QStringList{"--pens", "1", "-o", "a.hpgl", rec}
                              << "--pens \"1\" is not a whole number from 2 to 16";
        // Plot-only options name every plotting ending in their message, .gcode, .nc and .thr
        // included.
        QTest::newRow("pens without plot")
            << QStringList{"--pens", "3", "-o", "a.svg", rec}
            << "--pens is only for plotting (--plot -o FILE.svg, or -o FILE.hpgl, "
               ".gcode, .nc or .thr)";
        QTest::newRow("plot for a picture")
            << QStringList{"--plot", "-o", "a.png", rec}
            << "--plot is only for an SVG or HPGL file (-o FILE.svg, .hpgl or .plt)";
        QTest::newRow("paper without plot")
            << QStringList{"--landscape", "-o", "a.svg", rec}
            << "--landscape is only for plotting (--plot -o FILE.svg, or -o FILE.hpgl, .gcode, .nc or .thr)";
        QTest::newRow("antialias 9") << QStringList{"--antialias", "9", "-o", "a.png", rec}
                                     << "--antialias \"9\" is not a whole number from 1 to 8";
        QTest::newRow("dpi 0") << QStringList{"--dpi", "0", "-o", "a.png", rec}
                               << "--dpi \"0\" is not a whole number from 1 to 4800";
        // --antialias is refused for SVG with one message naming all the options meant only for
        // pictures.
        QTest::newRow("antialias for svg")
            << QStringList{"--antialias", "2", "-o", "a.svg", rec}
            << "--antialias, --dpi, --transparent and a design's --size are for a PNG or a bitmap";
        // --transparent needs a PNG; a bitmap output is refused.
        QTest::newRow("transparent bitmap") << QStringList{"--transparent", "-o", "a.bmp", rec}
                                            << "--transparent is only for a PNG (-o FILE.png)";
        QTest::newRow("design and records") << QStringList{"--design", "d.png", "-o", "a.png", rec}
                                            << "give either --design or records, not both";
        // With a design, --dpi and --size are alternative ways to size the picture, so giving both
        // is an error.
        QTest::newRow("design, dpi and size")
            << QStringList{"--design", "d.png", "--dpi", "300", "--size", "500x500", "-o", "a.png"}
            << "give either --dpi or --size with a design, not both";
        // --dpi scales the --size: 2000 x 1000 at 960 becomes 20000 x 10000, ten times over,
        // beyond the 16384-pixel limit per side.
        QTest::newRow("picture too large")
            << QStringList{"--size", "2000x1000", "--dpi", "960", "-o", "a.png", rec}
            << "the picture would be 20000 x 10000 pixels; at most 16384 a side";
        // Records are numbered from 1 and quoted in the error; the second one here lacks its final
        // ";" and the whole parse fails.
        QTest::newRow("second record")
            << QStringList{"-o", "a.png", rec, "1; 72; 16; 40; 1; 3; 0"}
            << "record 2 (\"1; 72; 16; 40; 1; 3; 0\"): the record does not end with \";\"";
    }
    void badCommandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // A failed parse gives no job and exactly the one error message.
        const ParsedCommandLine p = parseCommandLine(arguments);
        QVERIFY(!p.job);
        QCOMPARE(p.error, message);
    }
};

ORBELIN_TEST(tst_RenderOptions)
#include "tst_RenderOptions.moc"
