/*
 * Tests the saved design of a drawing. It checks how much work a design promises against what
 * tracing really does, which colours a design keeps, the work limit, the text's round trip and its
 * refusals, and the design carried inside exported PNG, SVG and GIF files. Two helpers build a
 * fixed two-drawing design and measure the area a traced drawing sweeps. Each test slot pairs with
 * a _data slot whose rows QTest runs one at a time through QFETCH. Designs pass through
 * designText, readDesign or readDesignFile, and the result is compared field by field with what
 * went in, or redrawn and compared pixel by pixel.
 */
#include "TestRegistry.h"

#include "ExportFixtures.h"
#include "engine/TracedDrawing.h"
#include "export/AnimationFrames.h"
#include "export/Design.h"
#include "export/DesignFiles.h"
#include "export/ExportFiles.h"
#include "export/PrintReady.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace orbelin;

// Registers Design with Qt's meta-type system, which textRoundTrip_data needs to use Design as a
// column type and textRoundTrip needs to fetch it with QFETCH.
Q_DECLARE_METATYPE(orbelin::Design)

namespace {

// Builds a 333 by 207 design of one simple and one gradient drawing; stopped cuts the gradient's
// run at 5000 segments instead of kAllSegments, and picture only sets hadPicture. The negative
// scale, the fractional centreX and the centre of one third make any loss of sign or precision in
// a round trip show up.
Design sampleDesign(bool stopped, bool picture) {
    Design d;
    d.size = QSize(333, 207);
    d.background = qRgb(12, 200, 99);
    d.hadPicture = picture;
    SpiralParameters simple;
    simple.color1 = rgbValue(10, 20, 30);
    simple.color2 = 0; // a simple record has no second colour
    simple.scalePercent = -150;
    simple.centerX = 100.1;
    simple.centerY = 1.0 / 3.0;
    d.drawings.append({simple, kAllSegments});
    SpiralParameters gradient = test::gradientSpiral();
    gradient.centerX = 166.5;
    gradient.centerY = 103.5;
    gradient.scalePercent = 80;
    d.drawings.append({gradient, stopped ? 5000 : kAllSegments});
    return d;
}

// What tracing a drawing really sweeps: for every pass drawn, its pen's width times each segment's
// length and the width again.
double tracedFootprint(const DrawnSpiral& d) {
    const TracedDrawing traced(d);
    const SegmentChains& c = traced.points;
    // Collects the length of every segment in drawing order, chain after chain; points sit in xy
    // as x, y pairs, so point i is xy[2 * i] and xy[2 * i + 1].
    std::vector<double> lengths;
    for (std::size_t k = 0; k < c.chainStarts.size(); ++k) {
        const qsizetype first = c.chainStarts[k];
        // A chain ends where the next one starts, and the last chain ends at the final point,
        // xy.size() / 2. For example, with chainStarts {0, 3} and 10 values in xy, chain 0 holds
        // points 0 to 2 (two segments) and chain 1 holds points 3 and 4 (one segment).
        const qsizetype end =
            k + 1 < c.chainStarts.size() ? c.chainStarts[k + 1] : qsizetype(c.xy.size() / 2);
        // Segments join neighbouring points inside one chain only and never bridge two chains, so
        // a chain of n points gives n - 1 lengths.
        for (qsizetype i = first; i + 1 < end; ++i)
            lengths.push_back(
                std::hypot(double(c.xy[2 * i + 2]) - c.xy[2 * i], double(c.xy[2 * i + 3]) - c.xy[2 * i + 1]));
    }
    double footprint = 0;
    // remaining counts down across all passes together, not per pass, so a run stopped at
    // traced.segments stops adding in whichever pass it reaches, and any later pass adds nothing.
    qint64 remaining = traced.segments;
    for (const SpiralPass& pass : traced.passes) {
        for (std::size_t i = 0; i < lengths.size() && remaining > 0; ++i, --remaining)
            footprint += pass.width * (lengths[i] + pass.width);
    }
    return footprint;
}

// Takes text by value, so replace changes only this copy and the whole text each refused row
// starts from stays intact; every occurrence of from is replaced, not just the first.
QByteArray replaced(QByteArray text, const char* from, const char* to) {
    return text.replace(from, to);
}

} // namespace

// Test cases for designs; each slot named with _data fills the table its namesake runs once per
// row.
class tst_Design : public QObject {
    Q_OBJECT
private slots:
    // The work known from the text bounds what tracing the drawing really does, for curves inside and
    // outside, with the pen inside or beyond the rolling circle, scaled, mirrored and stopped early.
    void workBoundsTheDrawing_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("pen");
        QTest::addColumn<int>("scale");
        QTest::addColumn<qint64>("segments");
        // The last row has exactly the default row's data and is told apart only by its tag, in
        // the test below.
        QTest::newRow("the default") << 1 << 72 << 16 << false << 40 << 3 << 100 << kAllSegments;
        QTest::newRow("outside, large") << 1 << 149 << 80 << true << 150 << 9 << 700 << kAllSegments;
        QTest::newRow("gradient, mirrored") << 2 << 149 << 80 << false << 40 << 20 << -250 << kAllSegments;
        // The pen's offset equals the inner radius, 37.
        QTest::newRow("pen at the rim") << 1 << 100 << 37 << false << 37 << 1 << 100 << kAllSegments;
        // A run stopped after 20000 segments, with the pen at offset 0.
        QTest::newRow("stopped gradient") << 2 << 90 << 35 << false << 0 << 6 << 3000 << qint64(20000);
        QTest::newRow("far from the canvas") << 1 << 72 << 16 << false << 40 << 3 << 100 << kAllSegments;
    }
    void workBoundsTheDrawing() {
        QFETCH(int, type);
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(bool, outside);
        QFETCH(int, offset);
        QFETCH(int, pen);
        QFETCH(int, scale);
        QFETCH(qint64, segments);
        SpiralParameters s;
        s.type = type;
        s.outer = outer;
        s.inner = inner;
        s.outside = outside;
        s.offset = offset;
        s.penWidth = pen;
        // Only the gradient type gets a second colour; the simple type keeps 0.
        s.color2 = type == 2 ? 255 : 0;
        s.scalePercent = scale;
        // The far row's data match the default row, so its tag alone moves the centre millions of
        // pixels off the 400 by 300 canvas; the bounds must still hold however far away the
        // drawing lies.
        const bool far = QByteArray(QTest::currentDataTag()) == "far from the canvas";
        s.centerX = far ? 3e6 : 200;
        s.centerY = far ? -2e6 : 150;
        const DrawnSpiral drawing{s, segments};
        Design design;
        design.size = QSize(400, 300);
        design.drawings.append(drawing);
        // designWork estimates from the design alone, without tracing; traced is the real drawing
        // that the estimate must never under-count.
        const DesignWork work = designWork(design);
        const TracedDrawing traced(drawing);
        // Without at least one traced segment, the bounds below would hold trivially.
        QVERIFY(traced.segments > 0);
        QVERIFY2(work.segments >= traced.segments, qPrintable(QString::number(work.segments)));
        const double real = tracedFootprint(drawing);
        QVERIFY2(work.penFootprint >= real,
                 qPrintable(QStringLiteral("%1 < %2").arg(work.penFootprint).arg(real)));
        // canvasPixels depends on the canvas only: 400 * 300 = 120000, whatever the drawings are.
        QCOMPARE(work.canvasPixels, qint64(400 * 300));
    }

    // Only a drawing in one colour loses its second colour in the design: a gradient across the
    // passes or along the curve keeps it.
    void secondColourKept_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("colouring");
        QTest::addColumn<bool>("kept");
        QTest::newRow("simple") << 1 << int(Colouring::Single) << false;
        QTest::newRow("gradient") << 2 << int(Colouring::Single) << true;
        QTest::newRow("type 3, one colour") << 3 << int(Colouring::Single) << false;
        QTest::newRow("type 3, passes") << 3 << int(Colouring::Passes) << true;
        QTest::newRow("type 3, along") << 3 << int(Colouring::Along) << true;
        QTest::newRow("type 3, cycles") << 3 << int(Colouring::Cycles) << true;
    }
    void secondColourKept() {
        QFETCH(int, type);
        QFETCH(int, colouring);
        QFETCH(bool, kept);
        SpiralParameters s = test::alongSpiral(Colouring(colouring));
        s.type = type;
        // Wraps the spiral in a 200 by 200 scene, and designOf turns that scene back into a
        // design.
        const ExportScene scene = test::sceneOf(QSize(200, 200), {s});
        const Design design = designOf(scene);
        QCOMPARE(design.drawings.size(), qsizetype(1));
        // Type 1, and type 3 in a single colour, come back with color2 set to 0; every other row
        // keeps the value it had, and color1 is always kept.
        QCOMPARE(design.drawings[0].spiral.color2, kept ? s.color2 : 0);
        QCOMPARE(design.drawings[0].spiral.color1, s.color1);
    }

    // A design that keeps the drawing busy for minutes is beyond the limit, with its figures named;
    // the longest run of the window on a large canvas is not.
    void workLimit_data() {
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("beyond");
        QTest::newRow("one longest run") << 1 << 100 << 2000 << false;
        QTest::newRow("80 longest runs at 3000 % on the largest canvas") << 80 << 3000 << 16384 << true;
        QTest::newRow("the largest canvas alone") << 0 << 100 << 16384 << false;
    }
    void workLimit() {
        QFETCH(int, runs);
        QFETCH(int, scale);
        QFETCH(int, side);
        QFETCH(bool, beyond);
        Design design;
        design.size = QSize(side, side);
        SpiralParameters s;
        s.type = 2;
        s.outer = 149;
        s.inner = 80;
        s.offset = 40;
        s.penWidth = 20;
        s.color2 = 0xFFFFFF;
        s.scalePercent = scale;
        s.centerX = s.centerY = side / 2.0;
        // With runs at 0 the design has no drawings, so the last row shows that the 16384 by 16384
        // canvas alone stays within the limit.
        for (int i = 0; i < runs; ++i)
            design.drawings.append({s, kAllSegments});
        const DesignWork work = designWork(design);
        // One full gradient run at 100 % is within the limit; 80 of them at 3000 % on the largest
        // canvas go beyond it.
        QCOMPARE(work.beyondLimit(), beyond);
        // The summary keeps this wording on both sides of the limit, even for a design with no
        // drawings.
        QVERIFY(work.summary().startsWith(QStringLiteral("about ")));
        QVERIFY(work.summary().contains(QStringLiteral("million segments")));
    }

    // What is written reads back the same, to the last bit of a centre.
    void textRoundTrip_data() {
        QTest::addColumn<Design>("design");
        // A 1 by 1 black canvas with no drawings, the smallest design the text can hold.
        QTest::newRow("no drawings") << Design{QSize(1, 1), qRgb(0, 0, 0), false, {}};
        QTest::newRow("two drawings") << sampleDesign(false, false);
        QTest::newRow("a stopped run on a photo") << sampleDesign(true, true);
        Design hidden = sampleDesign(false, false);
        hidden.drawings[0].shown = false;
        // The shown flag must survive the round trip as well.
        QTest::newRow("a hidden drawing") << hidden;
    }
    void textRoundTrip() {
        QFETCH(Design, design);
        // Version 2 is the format that can mark a drawing as hidden.
        const QByteArray text = designText(design);
        QVERIFY(text.startsWith("Orbelin design 2\n"));
        const DesignRead read = readDesign(text);
        // On failure read.design is empty and read.error says why.
        QVERIFY2(read.design, qPrintable(read.error));
        // The whole design is compared, so a centre such as 1/3 must come back as the very same
        // double, not just a near value.
        QCOMPARE(*read.design, design);
        // Line ends of another system read the same.
        QCOMPARE(*readDesign(QByteArray(text).replace("\n", "\r\n")).design, design);
    }

    // A design of the first version (no hidden drawings) still opens, every drawing shown; the
    // scene a design draws leaves its hidden drawings out and its design keeps them.
    void versionOneAndHiddenDrawings() {
        // A hand-written version 1 text: header, canvas, background, picture, one drawing line
        // without a shown field, and end.
        const QByteArray one =
            "Orbelin design 1\ncanvas 10 10\nbackground #ffffff\npicture none\n"
            "drawing scale=100 centre=5,5 segments=all record=1; 72; 16; 40; 1; 3; 0;\nend\n";
        const DesignRead read = readDesign(one);
        QVERIFY2(read.design, qPrintable(read.error));
        QCOMPARE(read.design->drawings.size(), 1);
        // A drawing line without a shown field counts as shown.
        QVERIFY(read.design->drawings[0].shown);

        Design d = sampleDesign(false, false);
        d.drawings[0].shown = false;
        // Version 2 writes a hidden drawing's shown=no just before its record.
        QVERIFY(designText(d).contains(" shown=no record="));
        const ExportScene scene = designScene(d);
        // Of sampleDesign's two drawings, only the second, which is shown, is left for the scene
        // to draw.
        QCOMPARE(scene.drawings.size(), 1);
        // Yet designOf rebuilds both drawings, the hidden one included, so the scene carries
        // hidden drawings along for saving.
        QCOMPARE(designOf(scene).drawings, d.drawings);
    }

    // A damaged or hostile design is refused with its reason.
    void refused_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        const QByteArray good = designText(sampleDesign(false, false));
        QTest::newRow("empty") << QByteArray() << "not an Orbelin design";
        QTest::newRow("another text") << QByteArray("hello\n") << "not an Orbelin design";
        // A header version above 2 is reported as coming from a newer program, with its format
        // number.
        QTest::newRow("newer format") << replaced(good, "design 2", "design 3") << "newer Orbelin (format 3)";
        // Dropping the last four bytes leaves a text whose end is missing.
        QTest::newRow("cut short") << good.left(good.size() - 4) << "cut short";
        // Sides of 0 and 16385 both fall outside the accepted range; 16384 is the largest canvas
        // that workLimit uses.
        QTest::newRow("canvas of 0") << replaced(good, "canvas 333", "canvas 0") << "line 2: the canvas";
        QTest::newRow("canvas too large")
            << replaced(good, "canvas 333", "canvas 16385") << "line 2: the canvas";
        QTest::newRow("canvas missing")
            << replaced(good, "canvas 333 207\n", "") << "canvas, background or picture";
        // The background's colour is written as hex, and here it is one digit short.
        QTest::newRow("bad background") << replaced(good, "#0cc863", "#0cc86") << "line 3: the background";
        QTest::newRow("bad picture") << replaced(good, "picture none", "picture yes")
                                     << "line 4: the picture";
        // 151 replaces the first number after the record's type, and it is out of range.
        QTest::newRow("radius out of range") << replaced(good, "record=1; 72;", "record=1; 151;") << "line 5";
        // The simple drawing's first colour, written as the number rgbValue(10, 20, 30), is
        // replaced by a negative number that the reader must refuse as not an RGB value.
        QTest::newRow("system colour")
            << replaced(good, "40; 1; 3; " + QByteArray::number(rgbValue(10, 20, 30)),
                        "40; 1; 3; -2147483643")
            << "line 5: a colour is not an RGB value";
        // A scale of 0 is refused, while good itself shows that a negative scale, -150, is
        // accepted.
        QTest::newRow("scale 0") << replaced(good, "scale=-150", "scale=0") << "line 5: the scale";
        // A centre that is not a number is refused, even though nan would still parse as a double.
        QTest::newRow("centre not a number")
            << replaced(good, "centre=100.1,", "centre=nan,") << "line 5: the centre";
        // A negative segment count is refused, where good writes all.
        QTest::newRow("negative segments")
            << replaced(good, "segments=all", "segments=-3") << "line 5: the segment";
        QTest::newRow("unknown field")
            << replaced(good, "scale=-150", "zoom=-150") << "line 5: unknown field";
        // Anything after the end line is refused, even a well-formed drawing line.
        QTest::newRow("text after the end") << good + "drawing\n"
                                            << "text after the end";
        // Two bytes outside ASCII placed inside a keyword.
        QTest::newRow("not plain text") << replaced(good, "picture", "pict\xc3\xa9re") << "not plain text";
        // A picture line of more than 600 characters.
        QTest::newRow("long line") << replaced(good, "picture none", "picture " + QByteArray(600, 'x'))
                                   << "too long";
        // The version 1 header means the drawing lines need no shown field. The loop runs
        // kMaxDesignDrawings + 1 times, one drawing over the limit, each with scale 1 and no
        // segments, so only their number can trip the check.
        QByteArray many = "Orbelin design 1\ncanvas 10 10\nbackground #ffffff\npicture none\n";
        for (int i = 0; i <= kMaxDesignDrawings; ++i)
            many += "drawing scale=1 centre=0,0 segments=0 record=1; 72; 16; 40; 1; 3; 0;\n";
        QTest::newRow("too many drawings") << many + "end\n"
                                           << "more than 10000 drawings";
        // Only 100 drawings, far below the count limit, but each is a full gradient run, and their
        // segments together go beyond the work limit.
        QByteArray heavy = "Orbelin design 1\ncanvas 10 10\nbackground #ffffff\npicture none\n";
        for (int i = 0; i < 100; ++i)
            heavy += "drawing scale=1 centre=0,0 segments=all record=2; 149; 80; 60; 1; 20; 255; 16711680;\n";
        QTest::newRow("too much to draw") << heavy + "end\n"
                                          << "more than 200000000 segments";
        // kMaxDesignBytes newlines after a whole text make it too large, and the size is the
        // reason reported rather than what follows the end.
        QTest::newRow("too large") << good + QByteArray(kMaxDesignBytes, '\n') << "larger than";
    }
    void refused() {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        const DesignRead read = readDesign(text);
        // A refused text must give no design at all, and its error must contain the expected
        // reason.
        QVERIFY(!read.design);
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
    }

    // Every PNG, SVG and GIF the program writes carries the scene's design, and a canvas redrawn
    // from what is read back has exactly the pixels of the canvas that was written.
    void filesCarryTheDesign_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("canvas PNG") << "png";
        QTest::newRow("print-ready PNG") << "print";
        QTest::newRow("SVG") << "svg";
        QTest::newRow("GIF") << "gif";
    }
    void filesCarryTheDesign() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        // A 260 by 180 scene holding the default spiral and a gradient on a coloured background.
        ExportScene scene =
            test::sceneOf(QSize(260, 180), {SpiralParameters{}, test::gradientSpiral()}, qRgb(250, 240, 200));
        scene.drawings[1].segments = 3000; // a stopped run
        // drawn is the reference: the scene's background with every drawing traced up to its own
        // length, the stopped one included.
        const QImage canvas = sceneBackground(scene);
        QImage drawn = canvas;
        for (const DrawnSpiral& d : scene.drawings) {
            const TracedDrawing traced(d);
            drawTracedSegments(drawn, traced, 0, traced.segments);
        }
        // The print-ready file is a PNG too, so it gets the png ending.
        const QString path = dir.filePath(QStringLiteral("design.") + (kind == "print" ? "png" : kind));
        FileStatus written;
        if (kind == "png")
            written = exportPng(path, drawn, scene);
        else if (kind == "print")
            written = exportPrintReadyPng(path, scene, {QSize(520, 360), 3, false});
        else if (kind == "svg")
            written = exportSvg(path, scene);
        else
            written = exportAnimation(path, scene, AnimationOptions{});
        QVERIFY2(written, qPrintable(written.error));
        // The picture is still one every reader takes; the print-ready one, written row by row as it
        // is drawn, holds the same pixels as when it is drawn whole.
        if (kind != "svg")
            QVERIFY(!QImage(path).isNull());
        if (kind == "print")
            QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32),
                     renderPrintReady(scene, {QSize(520, 360), 3, false}));

        // readDesignFile takes the design back out of the written file, whatever its kind.
        const DesignRead read = readDesignFile(path);
        QVERIFY2(read.design, qPrintable(read.error));
        QCOMPARE(*read.design, designOf(scene));
        // The canvas is redrawn from what was read alone, starting from the design's own scene
        // background, so any field lost in the file shows up as a pixel different from drawn.
        QImage reopened = sceneBackground(designScene(*read.design));
        for (const DrawnSpiral& d : read.design->drawings) {
            const TracedDrawing traced(d);
            drawTracedSegments(reopened, traced, 0, traced.segments);
        }
        QCOMPARE(reopened, drawn);
    }

    // Pictures without a design, or with a damaged one, are told apart in the message.
    void pictureWithoutDesign_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("a PNG of another program") << "foreign-png"
                                                  << "carries no Orbelin design";
        QTest::newRow("an SVG of another program") << "foreign-svg"
                                                   << "carries no Orbelin design";
        QTest::newRow("a GIF of another program") << "foreign-gif"
                                                  << "carries no Orbelin design";
        QTest::newRow("a bitmap") << "bmp"
                                  << "is not a PNG, SVG or GIF picture";
        QTest::newRow("a PNG cut short") << "cut-png"
                                         << "is damaged";
        QTest::newRow("a GIF cut short") << "cut-gif"
                                         << "is damaged";
        QTest::newRow("a design that is damaged") << "bad-design"
                                                  << "carries a design that cannot be opened";
        QTest::newRow("a folder") << "folder"
                                  << "is not a file";
    }
    void pictureWithoutDesign() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // The path has no ending, so each expected message has to come from the file's contents.
        const QString path = dir.filePath(QStringLiteral("picture"));
        // A plain blue 30 by 20 picture, used for the foreign PNG and bitmap and as the picture of
        // the embedded-design PNGs.
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The scene only supplies a design text and, for cut-gif, an exported GIF.
        const ExportScene scene = test::sceneOf(QSize(60, 40), {SpiralParameters{}});
        QByteArray bytes;
        if (kind == "foreign-png" || kind == "bmp") {
            // QImage::save is given the format explicitly because the path has no ending.
            QVERIFY(image.save(path, kind == "bmp" ? "bmp" : "png"));
        } else if (kind == "foreign-gif") {
            // One white pixel after a graphic control extension.
            bytes =
                QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00\x00"
                           "\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                           "D\x01\x00;",
                           43);
            // The bytes must decode as a picture, so the expected message is about the missing
            // design and not about damage.
            QVERIFY(!QImage::fromData(bytes).isNull());
        } else if (kind == "foreign-svg") {
            // An SVG that has a metadata element but no design in it.
            bytes =
                "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5\" height=\"5\">"
                "<metadata>x</metadata><rect width=\"5\" height=\"5\"/></svg>\n";
        } else if (kind == "cut-png" || kind == "bad-design") {
            // A real design text; for bad-design it is made unreadable by a canvas of 0, as in the
            // refused rows.
            QByteArray design = designText(designOf(scene));
            if (kind == "bad-design")
                design.replace("canvas 60", "canvas 0");
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            // writePngWithDesign writes through the callback, which reports success only when the
            // buffer took all n bytes.
            QVERIFY(writePngWithDesign(image, design,
                                       [&](const char* b, qint64 n) { return buffer.write(b, n) == n; }));
            // Keeping only the first 40 bytes leaves a PNG that stops partway through.
            if (kind == "cut-png")
                bytes.truncate(40);
        } else if (kind == "cut-gif") {
            QVERIFY(exportAnimation(path, scene, AnimationOptions{}));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.read(30); // within the colour table
        } else if (kind == "folder") {
            // A folder named picture takes the path, so there is no file to read there.
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("picture")));
        }
        // The PNG, bitmap and folder cases leave bytes empty and have already put what they need
        // at the path.
        if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        // Each case must yield no design, with a message that tells its kind of failure apart from
        // the others.
        const DesignRead read = readDesignFile(path);
        QVERIFY(!read.design);
        QVERIFY2(read.error.contains(message), qPrintable(read.error));
    }
};

ORBELIN_TEST(tst_Design)
#include "tst_Design.moc"
