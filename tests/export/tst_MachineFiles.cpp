/*
 * Tests the machine-file exporters: G-code for servo, Z-axis, laser and custom machine profiles,
 * and theta-rho tracks for a sand table. Each test builds a scene of spirals and orders it into a
 * plot with orderedPlot. It writes the output into memory through collected, then parses it back
 * with readGcode or readThetaRho and holds it against the plot's own SVG paths or points. Writing
 * the same plot twice and comparing the bytes checks that the output is deterministic. Error cases
 * check the message from profileError or gcodeError, and check that exportGcode leaves its
 * temporary directory empty.
 */
#include "ExportFixtures.h"
#include "MachineFixtures.h"
#include "TestRegistry.h"

#include "export/PlotWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orbelin;
using namespace orbelin::test;

// These declarations let the three types be used as QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(orbelin::MachineProfile)
Q_DECLARE_METATYPE(orbelin::MachineOrigin)
Q_DECLARE_METATYPE(orbelin::TrackEnd)

namespace {

// Runs a writer against a sink that appends every chunk it is given and always accepts it. The
// bytes come back only if the writer itself reports success.
QByteArray collected(const std::function<bool(const ByteSink&)>& write) {
    QByteArray bytes;
    const bool ok = write([&](const char* b, qint64 n) {
        bytes.append(b, n);
        return true;
    });
    // On failure any partly gathered bytes are dropped, so a failed write looks the same as an
    // empty one to the isEmpty checks.
    return ok ? bytes : QByteArray();
}

// The layer argument is passed through to writeGcode unchanged; every call in this file leaves it
// at -1.
QByteArray gcodeBytes(const PlotDrawing& plot, const PlotOptions& plotOptions, const GcodeOptions& options,
                      int layer = -1) {
    return collected(
        [&](const ByteSink& sink) { return writeGcode(plot, plotOptions, options, sink, layer); });
}

QByteArray plotSvgOf(const PlotDrawing& plot) {
    return collected([&](const ByteSink& sink) { return writePlotSvg(plot, sink); });
}

// A file that cannot be opened reads as an empty array, so a missing layer file shows up as G-code
// with no stretches instead of an exception.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two pens: the default red spiral and a gradient of several colours over it.
ExportScene twoPenScene() {
    // Only color1 is set; every other spiral parameter keeps its default.
    SpiralParameters red;
    red.color1 = rgbValue(255, 0, 0);
    return sceneOf(QSize(320, 240), {red, gradientSpiral()});
}

// A custom machine: a servo driven by M280, its pen commands two lines each.
MachineProfile customProfile() {
    // The profile text has a comment line, one setting and bracketed parts, each followed by its
    // command lines. Braced fields are filled when the file is written. The draw feed of 1800 is
    // what customFields expects after F on G1 lines.
    const ProfileRead read = readProfileText(QStringLiteral("# a servo on pin 0\n"
                                                            "draw feed = 1800\n"
                                                            "[file start]\nM280 P0 S0\n"
                                                            "[layer start]\n; layer {layer}, pen {colour}\n"
                                                            "[pen up]\nM280 P0 S0\nG4 P100\n"
                                                            "[pen down]\nM280 P0 S40\nG4 P100\n"
                                                            "[move while up]\nG0 X{x} Y{y} F{feed}\n"
                                                            "[move while down]\nG1 X{x} Y{y} F{feed}\n"
                                                            "[file end]\nM84\n"));
    // value_or avoids reading an empty optional if the text fails to parse and yields a default
    // profile instead; profileError then judges it in the tests.
    return read.profile.value_or(MachineProfile{});
}

// Only the kind is set, so feeds and heights keep their defaults; badProfiles zeroes them one at a
// time.
MachineProfile profileOf(MachineKind kind) {
    MachineProfile p;
    p.kind = kind;
    return p;
}

} // namespace

// G-code for every machine profile, and theta-rho tracks, read back and held against the plot.
class tst_MachineFiles : public QObject {
    Q_OBJECT
private slots:
    // The four rows pair each machine kind with a different origin, so all four corners are
    // covered, and they alternate portrait and landscape.
    void gcodeReadsBack_data() {
        QTest::addColumn<MachineProfile>("profile");
        QTest::addColumn<MachineOrigin>("origin");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("servo, front left")
            << profileOf(MachineKind::Servo) << MachineOrigin::FrontLeft << false;
        QTest::newRow("z axis, back right")
            << profileOf(MachineKind::ZAxis) << MachineOrigin::BackRight << true;
        QTest::newRow("laser, front right")
            << profileOf(MachineKind::Laser) << MachineOrigin::FrontRight << false;
        QTest::newRow("custom, back left") << customProfile() << MachineOrigin::BackLeft << true;
    }

    // Every pen-down stretch is one of the plot SVG's paths, in its order, within 0.01 mm; the pen
    // never draws while up nor travels while down; nothing leaves the paper; the pens change at a
    // pause that names the next one; the same plot gives the same bytes.
    void gcodeReadsBack() {
        QFETCH(MachineProfile, profile);
        QFETCH(MachineOrigin, origin);
        QFETCH(bool, landscape);
        // The profile must be valid before anything is written, or every later check would be
        // about an error.
        QCOMPARE(profileError(profile), QString());
        PlotOptions plotOptions;
        plotOptions.landscape = landscape;
        const PlotDrawing plot = orderedPlot(twoPenScene(), plotOptions);
        // The red pen plus the gradient's colours give at least three layers, so there are at
        // least two pen changes to check.
        QVERIFY(plot.layers.size() >= 3);
        GcodeOptions options;
        options.profile = profile;
        options.origin = origin;
        options.name = QStringLiteral("two pens");
        QCOMPARE(gcodeError(plot, options), QString());
        const QByteArray bytes = gcodeBytes(plot, plotOptions, options);
        QVERIFY(!bytes.isEmpty());
        // The plot is rebuilt from a fresh scene, so equal bytes show the writer depends only on
        // its inputs.
        QCOMPARE(gcodeBytes(orderedPlot(twoPenScene(), plotOptions), plotOptions, options), bytes);

        // The reader is given the same template, sheet and origin, so it can map machine
        // coordinates back onto the sheet.
        const ReadGcode g = readGcode(bytes, machineTemplate(profile), plot.sheet, origin);
        QVERIFY(g.millimetres);
        QVERIFY(g.absolute);
        QCOMPARE(g.drawsWhileUp, 0);
        QCOMPARE(g.travelsWhileDown, 0);
        QCOMPARE(g.outsidePaper, 0);
        QVERIFY(!g.penDownAtEnd);
        // Only the built-in profiles must yield nothing the reader calls unknown; the custom
        // template's own commands are exempt.
        if (profile.kind != MachineKind::Custom)
            QCOMPARE(g.unknown, QString());
        const std::vector<ReadPath> svg = drawnPaths(readPlotSvg(plotSvgOf(plot)));
        qsizetype paths = 0;
        for (const PlotLayer& layer : plot.layers)
            paths += qsizetype(layer.paths.size());
        // One stretch per plot path, so the writer must neither merge nor split paths.
        QCOMPARE(qsizetype(g.stretches.size()), paths);
        QCOMPARE(qsizetype(svg.size()), paths);
        QVERIFY2(pointwiseDistance(g.stretches, svg) <= 0.01,
                 qPrintable(QString::number(pointwiseDistance(g.stretches, svg))));

        // n layers give n - 1 pauses. Pause i comes before layer i + 1, so its comment must carry
        // that layer's colour in QColor::name form; for a red pen that is "#ff0000".
        QCOMPARE(g.pauses, int(plot.layers.size()) - 1);
        for (int i = 0; i < g.pauses; ++i)
            QVERIFY2(g.pauseComments[i].contains(QColor(plot.layers[std::size_t(i) + 1].colour).name()),
                     qPrintable(g.pauseComments[i]));
        QVERIFY(bytes.startsWith("; Orbelin "));
        QVERIFY(bytes.contains("G-code: two pens\n"));
        // The default sheet is expected to be 210 x 297 mm, with the sides swapped in landscape.
        QVERIFY(bytes.contains(landscape ? "landscape, 297 x 210 mm" : "portrait, 210 x 297 mm"));
        // The header's path count must match the sum over all layers computed above.
        QVERIFY(bytes.contains("; Paths: " + QByteArray::number(paths) + "; pen down: "));
        // Numbers to 0.01 mm.
        QVERIFY(!QRegularExpression(QStringLiteral("[XY]-?[0-9]*\\.[0-9]{3}"))
                     .match(QString::fromLatin1(bytes))
                     .hasMatch());
    }

    // The custom template's fields are filled in where they stand.
    void customFields() {
        // Plot options are left at their defaults here and in the write that follows.
        const PlotDrawing plot = orderedPlot(twoPenScene(), PlotOptions{});
        GcodeOptions options;
        options.profile = customProfile();
        // A travel feed different from the draw feed of 1800 shows that {feed} takes the feed of
        // each move's kind: F4200 on G0 lines and F1800 on G1 lines.
        options.profile.travelFeed = 4200;
        const QByteArray bytes = gcodeBytes(plot, PlotOptions{}, options);
        // Layers are numbered from 1, and {colour} is written as QColor::name, so the first, red
        // pen gives "#ff0000".
        QVERIFY(bytes.contains("; layer 1, pen #ff0000\n"));
        QVERIFY(bytes.contains("; layer 2, pen " + QColor(plot.layers[1].colour).name().toLatin1() + "\n"));
        QVERIFY(QRegularExpression(QStringLiteral("\nG0 X[0-9.]+ Y[0-9.]+ F4200\n"))
                    .match(QString::fromLatin1(bytes))
                    .hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("\nG1 X[0-9.]+ Y[0-9.]+ F1800\n"))
                    .match(QString::fromLatin1(bytes))
                    .hasMatch());
        // No brace may be left over, so every field was replaced.
        QVERIFY(!bytes.contains('{'));
        // The file end part comes last, with nothing after it.
        QVERIFY(bytes.endsWith("M84\n"));
    }

    // One file per pen: named after the layer's number and colour, each the layer alone, with no
    // pause; nothing under the chosen name itself.
    void filePerLayer_data() {
        QTest::addColumn<MachineProfile>("profile");
        QTest::newRow("servo") << profileOf(MachineKind::Servo);
        QTest::newRow("z axis") << profileOf(MachineKind::ZAxis);
        QTest::newRow("laser") << profileOf(MachineKind::Laser);
        QTest::newRow("custom") << customProfile();
    }
    void filePerLayer() {
        QFETCH(MachineProfile, profile);
        QTemporaryDir dir;
        const ExportScene scene = twoPenScene();
        const PlotDrawing plot = orderedPlot(scene, PlotOptions{});
        GcodeOptions options;
        options.profile = profile;
        options.filePerLayer = true;
        // The path is only a base name: with filePerLayer set, nothing may be written under it.
        const QString path = dir.filePath(QStringLiteral("spiral.nc"));
        QVERIFY(exportGcode(path, scene, PlotOptions{}, options));
        QVERIFY(!QFile::exists(path));
        // layerFileNames gives the names the export should have used, so they can be checked
        // against the disk.
        const QStringList names = layerFileNames(path, plot);
        QCOMPARE(names.size(), qsizetype(plot.layers.size()));
        // The directory must hold exactly the layer files and nothing else.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), names.size());
        // Base stem, 1-based layer number, colour, then the base suffix; for the red first layer
        // that is "spiral-1-#ff0000.nc".
        QCOMPARE(QFileInfo(names[0]).fileName(), QStringLiteral("spiral-1-#ff0000.nc"));
        const std::vector<ReadPath> svg = drawnPaths(readPlotSvg(plotSvgOf(plot)));
        std::size_t next = 0;
        for (qsizetype i = 0; i < names.size(); ++i) {
            QCOMPARE(QFileInfo(names[i]).fileName(),
                     QStringLiteral("spiral-%1-%2.nc")
                         .arg(i + 1)
                         .arg(QColor(plot.layers[std::size_t(i)].colour).name()));
            const ReadGcode g =
                readGcode(readAll(names[i]), machineTemplate(profile), plot.sheet, MachineOrigin::FrontLeft);
            QCOMPARE(g.pauses, 0);
            QCOMPARE(g.drawsWhileUp, 0);
            QCOMPARE(g.travelsWhileDown, 0);
            // The SVG's paths come in layer order, so each layer owns the next run of them. With
            // layers of 1 and 4 paths, the slices are [0, 1) and [1, 5).
            const std::vector<ReadPath> own(
                svg.begin() + std::ptrdiff_t(next),
                svg.begin() + std::ptrdiff_t(next + plot.layers[std::size_t(i)].paths.size()));
            next += plot.layers[std::size_t(i)].paths.size();
            QVERIFY(pointwiseDistance(g.stretches, own) <= 0.01);
        }
        // Every SVG path must belong to exactly one layer file.
        QCOMPARE(next, svg.size());
    }

    // A laser's passes run over each path again within the same stretch: back along an open one.
    void laserPasses() {
        ExportScene scene = twoPenScene();
        // Keeping only the red spiral gives a single layer.
        scene.drawings.resize(1);
        scene.drawings[0].segments /= 3; // an open path
        const PlotDrawing plot = orderedPlot(scene, PlotOptions{});
        QCOMPARE(plot.layers.size(), std::size_t(1));
        QVERIFY(!plot.layers[0].paths[0].closed);
        GcodeOptions options;
        options.profile = profileOf(MachineKind::Laser);
        // Three passes over one open path.
        options.profile.passes = 3;
        const ReadGcode g = readGcode(gcodeBytes(plot, PlotOptions{}, options),
                                      machineTemplate(options.profile), plot.sheet, options.origin);
        const std::vector<ReadPath> svg = drawnPaths(readPlotSvg(plotSvgOf(plot)));
        QCOMPARE(g.stretches.size(), svg.size());
        const Polyline& once = svg[0].points;
        const Polyline& thrice = g.stretches[0].points;
        // The passes go forward, back and forward, and each join shares its turning point, so n
        // points become 3n - 2. With n = 5 that is 13: indices 0..4, then 4..8 back, then 8..12.
        QCOMPARE(thrice.size(), 3 * once.size() - 2);
        // For point k, the three passes hold it at k, at 2n - 2 - k and at 2n - 2 + k. With n = 5
        // and k = 1, these are indices 1, 7 and 9.
        for (std::size_t k = 0; k < once.size(); ++k) {
            QVERIFY(QLineF(thrice[k], once[k]).length() <= 0.01);
            QVERIFY(QLineF(thrice[2 * once.size() - 2 - k], once[k]).length() <= 0.01);
            QVERIFY(QLineF(thrice[2 * once.size() - 2 + k], once[k]).length() <= 0.01);
        }
    }

    // What a machine cannot be given: a sentence that says what is wrong, and no file.
    void badProfiles_data() {
        QTest::addColumn<MachineProfile>("profile");
        QTest::addColumn<QString>("message");
        // Each row breaks one thing in an otherwise valid profile, and expects profileError's
        // exact sentence.
        MachineProfile noPenDown = customProfile();
        // An empty pen-down part counts as having none.
        noPenDown.custom[GcodePart::PenDown].clear();
        QTest::newRow("no pen down") << noPenDown << "The template has no \"pen down\" part.";
        MachineProfile misspelt = customProfile();
        // {color} is not an accepted field; the message lists the ones that are.
        misspelt.custom[GcodePart::LayerStart] = QStringLiteral("; pen {color}");
        QTest::newRow("misspelt field")
            << misspelt
            << "The template's \"layer start\" part has an unknown field {color}; "
               "the fields are {x}, {y}, {feed}, {layer} and {colour}.";
        MachineProfile noY = customProfile();
        noY.custom[GcodePart::MoveDown] = QStringLiteral("G1 X{x} F{feed}");
        QTest::newRow("move without y")
            << noY << "The template's \"move while down\" part needs both {x} and {y}.";
        MachineProfile xInPen = customProfile();
        // A coordinate field in a pen part is rejected even though the braces are well formed.
        xInPen.custom[GcodePart::PenDown] = QStringLiteral("G1 Z0 X{x}");
        QTest::newRow("x in pen down")
            << xInPen << "The field {x} has no meaning in the template's \"pen down\" part.";
        MachineProfile open = customProfile();
        // The last field's closing brace is missing.
        open.custom[GcodePart::MoveUp] = QStringLiteral("G0 X{x} Y{y");
        QTest::newRow("open brace") << open << "The template's \"move while up\" part has a { without its }.";
        // Each feed is tested at 0 on a built-in kind, and the message reports the value given.
        MachineProfile noFeed = profileOf(MachineKind::Servo);
        noFeed.drawFeed = 0;
        QTest::newRow("draw feed 0") << noFeed << "The drawing feed must be more than 0 mm/min; it is 0.";
        MachineProfile noTravel = profileOf(MachineKind::Laser);
        noTravel.travelFeed = 0;
        QTest::newRow("travel feed 0") << noTravel << "The travel feed must be more than 0 mm/min; it is 0.";
        MachineProfile noPlunge = profileOf(MachineKind::ZAxis);
        noPlunge.plungeFeed = 0;
        QTest::newRow("plunge feed 0") << noPlunge << "The plunge feed must be more than 0 mm/min; it is 0.";
        // A pen-up height below the pen-down height is rejected, and both heights appear in the
        // message.
        MachineProfile low = profileOf(MachineKind::ZAxis);
        low.zUp = -1;
        low.zDown = 0.5;
        QTest::newRow("pen up below pen down")
            << low << "The pen-up height (-1 mm) must be above the pen-down height (0.5 mm).";
    }
    void badProfiles() {
        QFETCH(MachineProfile, profile);
        QFETCH(QString, message);
        QCOMPARE(profileError(profile), message);
        QTemporaryDir dir;
        GcodeOptions options;
        options.profile = profile;
        // Both the single-file and the per-layer export must refuse the profile.
        for (bool apart : {false, true}) {
            options.filePerLayer = apart;
            const FileStatus status =
                exportGcode(dir.filePath(QStringLiteral("bad.gcode")), twoPenScene(), PlotOptions{}, options);
            QVERIFY(!status);
            // The export's status carries the same sentence as profileError.
            QCOMPARE(status.error, message);
            // Hidden files are listed too, so no file of any kind may be left behind.
            QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
    }

    // At a scale that puts the drawing beyond the paper, no G-code: the machine would hit its ends.
    void beyondThePaper() {
        // Without fitting, at 2 mm per pixel, the 320 x 240 scene would span 640 x 480 mm, larger
        // than either side of a 210 x 297 mm sheet.
        PlotOptions plotOptions;
        plotOptions.fit = false;
        plotOptions.mmPerPixel = 2.0;
        const PlotDrawing plot = orderedPlot(twoPenScene(), plotOptions);
        GcodeOptions options;
        QVERIFY(
            gcodeError(plot, options).startsWith(QStringLiteral("The drawing does not fit on the paper")));
        QTemporaryDir dir;
        // The export refuses as well, and writes nothing.
        QVERIFY(!exportGcode(dir.filePath(QStringLiteral("big.gcode")), twoPenScene(), plotOptions, options));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A profile file: settings and parts read back as written; faults are named with their line.
    void profileText_data() {
        // An empty error means the text must parse; otherwise the read must fail with a message
        // that starts with the given text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // These values are checked against the Z template in profileText.
        QTest::newRow("z") << "profile = z\nz up = 3\nz down = -0.5\nplunge feed = 120\n"
                           << "";
        // The servo down value of 50 and the dwell of 0.3 are what profileText expects in the
        // pen-down part.
        QTest::newRow("servo") << "# mine\nprofile = servo\nservo up = 10\nservo down = 50\ndwell = 0.3\n"
                               << "";
        // Faults name their 1-based line.
        QTest::newRow("unknown part") << "[pen dwn]\nM3\n"
                                      << "line 1: unknown part [pen dwn]";
        QTest::newRow("unknown setting") << "profile = servo\nspeed = 3\n"
                                         << "line 2: unknown setting \"speed\"";
        QTest::newRow("not a number") << "profile = z\nz up = high\n"
                                      << "line 2: the z up \"high\" is not a number";
        QTest::newRow("unknown kind") << "profile = plasma\n"
                                      << "line 1: unknown profile \"plasma\"";
        // A file of comments alone names no kind.
        QTest::newRow("nothing") << "# empty\n"
                                 << "the profile names no machine";
        // Template parts are rejected alongside a built-in kind.
        QTest::newRow("parts and a kind") << "profile = laser\n[pen up]\nM5\n"
                                          << "a template's parts make a custom profile";
    }
    // Only the z and servo rows parse, so a valid read is one of those two kinds.
    void profileText() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        const ProfileRead read = readProfileText(text);
        if (!error.isEmpty()) {
            QVERIFY(!read.profile);
            // Only the start is compared, so the message may go on past the expected prefix.
            QVERIFY2(read.error.startsWith(error), qPrintable(read.error));
            return;
        }
        QVERIFY2(read.profile, qPrintable(read.error));
        if (read.profile->kind == MachineKind::ZAxis) {
            QCOMPARE(read.profile->zUp, 3.0);
            QCOMPARE(read.profile->zDown, -0.5);
            // The Z template is built from the settings: z down -0.5 and plunge feed 120 give "G1
            // Z-0.5 F120"; z up 3 gives "G0 Z3".
            QCOMPARE(machineTemplate(*read.profile)[GcodePart::PenDown], QStringLiteral("G1 Z-0.5 F120"));
            QCOMPARE(machineTemplate(*read.profile)[GcodePart::PenUp], QStringLiteral("G0 Z3"));
        } else {
            QCOMPARE(read.profile->kind, MachineKind::Servo);
            // Servo down 50 gives "M3 S50", and the dwell of 0.3 gives "G4 P0.3".
            QCOMPARE(machineTemplate(*read.profile)[GcodePart::PenDown], QStringLiteral("M3 S50\nG4 P0.3"));
        }
        // The custom template goes into text and back unchanged.
        const MachineProfile custom = customProfile();
        // Writing the custom parts to text and reading them back must give identical parts. This
        // check runs for every valid row and does not depend on the row's data.
        const ProfileRead again = readProfileText(templateText(custom.custom));
        QVERIFY(again.profile);
        QCOMPARE(again.profile->custom.parts, custom.custom.parts);
    }

    // A sand table's track: from and back to the chosen end, rho within the table, theta without
    // jumps, steps of at most 0.5 % of the radius, and every point of the plot on the track.
    void track_data() {
        // Each end is tried with both orientations and with both closed and open paths.
        QTest::addColumn<TrackEnd>("ends");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("closed");
        QTest::newRow("centre, closed paths") << TrackEnd::Centre << false << true;
        QTest::newRow("rim, closed paths") << TrackEnd::Rim << true << true;
        QTest::newRow("centre, open path") << TrackEnd::Centre << true << false;
        QTest::newRow("rim, open path") << TrackEnd::Rim << false << false;
    }
    void track() {
        QFETCH(TrackEnd, ends);
        QFETCH(bool, landscape);
        QFETCH(bool, closed);
        ExportScene scene = twoPenScene();
        // A fifth of the gradient's segments leaves its paths open.
        if (!closed)
            scene.drawings[1].segments /= 5;
        PlotOptions plotOptions;
        plotOptions.landscape = landscape;
        const PlotDrawing plot = orderedPlot(scene, plotOptions);
        ThetaRhoOptions options;
        options.ends = ends;
        const ThetaRhoTrack track = thetaRhoTrack(plot, options);
        const QByteArray bytes =
            collected([&](const ByteSink& sink) { return writeThetaRho(track, "t", sink); });
        // A second track built from the same scene must write the same bytes.
        QCOMPARE(collected([&](const ByteSink& sink) {
                     return writeThetaRho(thetaRhoTrack(orderedPlot(scene, plotOptions), options), "t", sink);
                 }),
                 bytes);
        const ReadTrack read = readThetaRho(bytes);
        QCOMPARE(read.bad, QString());
        QVERIFY(read.points.size() > 100);
        // The track starts and ends at rho 1 for Rim and rho 0 for Centre.
        const double end = ends == TrackEnd::Rim ? 1.0 : 0.0;
        QCOMPARE(read.points.front().rho, end);
        QCOMPARE(read.points.back().rho, end);
        ReadPath line;
        double longest = 0.0, widestTurn = 0.0;
        for (std::size_t i = 0; i < read.points.size(); ++i) {
            const ThetaRhoPoint p = read.points[i];
            QVERIFY2(p.rho >= 0.0 && p.rho <= 1.0, qPrintable(QString::number(p.rho)));
            // In the table's own units, the radius 1.
            const QPointF xy(p.rho * std::cos(p.theta), p.rho * std::sin(p.theta));
            if (i > 0) {
                // Theta is compared raw, without wrapping, so a jump from near pi to near -pi
                // counts as a wide turn.
                widestTurn = std::max(widestTurn, std::abs(p.theta - read.points[i - 1].theta));
                // The step is the straight distance between consecutive points, in units where the
                // radius is 1.
                longest = std::max(longest, QLineF(line.points.back(), xy).length());
            }
            line.points.push_back(xy);
        }
        QVERIFY2(widestTurn <= kMaxThetaStep, qPrintable(QString::number(widestTurn)));
        QVERIFY2(longest <= kMaxTrackStep, qPrintable(QString::number(longest)));
        // Every point of the plot lies on the track, within 0.5 % of the radius.
        std::vector<ReadPath> plotPaths;
        for (const PlotLayer& layer : plot.layers)
            for (const PlotPath& path : layer.paths) {
                // Sheet points go into table units: subtract the centre, flip y, divide by the
                // radius. With centre (100, 100) and radius 100, the sheet point (150, 100)
                // becomes (0.5, 0).
                ReadPath p;
                for (const QPointF& q : path.points)
                    p.points.push_back(QPointF(q.x() - track.centre.x(), track.centre.y() - q.y()) /
                                       track.radius);
                plotPaths.push_back(p);
            }
        // The farthest any plot point lies from the track must stay within the same bound as a
        // single step.
        const double off = farthest(plotPaths, {line}, 0.02);
        QVERIFY2(off <= kMaxTrackStep, qPrintable(QString::number(off)));
        // The track file opens with a comment header.
        QVERIFY(bytes.startsWith("# Orbelin "));
    }

    // A track through the very centre turns there on the spot, never by more than pi / 8 a step.
    void throughTheCentre() {
        // Two lines cross at the sheet's centre (100, 100), so the track must pass through rho 0.
        PlotDrawing plot;
        plot.sheet = QSizeF(200, 200);
        PlotLayer layer;
        layer.paths.push_back({{QPointF(50, 100), QPointF(150, 100)}, false});
        layer.paths.push_back({{QPointF(100, 40), QPointF(100, 160)}, false});
        plot.layers.push_back(layer);
        const ThetaRhoTrack track = thetaRhoTrack(plot, ThetaRhoOptions{});
        double widest = 0.0;
        for (std::size_t i = 1; i < track.points.size(); ++i)
            widest = std::max(widest, std::abs(track.points[i].theta - track.points[i - 1].theta));
        QVERIFY(widest <= kMaxThetaStep);
        // The radius is half the 200 mm side of the square sheet.
        QCOMPARE(track.radius, 100.0);
        // Out along the first line, past the centre to its end.
        bool crossed = false;
        // The track must reach (150, 100), the far end of the first line, so it is not cut short
        // at the centre.
        for (const ThetaRhoPoint& p : track.points)
            crossed = crossed || QLineF(sheetPoint(track, p), QPointF(150, 100)).length() < 1e-6;
        QVERIFY(crossed);
    }

    // A gradient's passes lie on one line: the ball runs it once, as for one pen.
    void gradientRunOnce() {
        // The same spiral drawn as the Simple type gives one layer along the same line.
        SpiralParameters simple = gradientSpiral();
        simple.type = int(SpiralType::Simple);
        const PlotDrawing gradient = orderedPlot(sceneOf(QSize(320, 240), {gradientSpiral()}), PlotOptions{});
        const PlotDrawing once = orderedPlot(sceneOf(QSize(320, 240), {simple}), PlotOptions{});
        QVERIFY(gradient.layers.size() > 3);
        QCOMPARE(once.layers.size(), std::size_t(1));
        const ThetaRhoTrack a = thetaRhoTrack(gradient, ThetaRhoOptions{});
        const ThetaRhoTrack b = thetaRhoTrack(once, ThetaRhoOptions{});
        // Both tracks have the same number of points, matching to 1e-9 mm, so the gradient's extra
        // layers add no second run over the line.
        QCOMPARE(a.points.size(), b.points.size());
        for (std::size_t i = 0; i < a.points.size(); ++i)
            QVERIFY(QLineF(sheetPoint(a, a.points[i]), sheetPoint(b, b.points[i])).length() < 1e-9);
    }

    // An empty canvas gives a track that stays at its end, and no layer files.
    void nothingDrawn() {
        const PlotDrawing plot = orderedPlot(sceneOf(QSize(100, 100), {}), PlotOptions{});
        for (TrackEnd end : {TrackEnd::Centre, TrackEnd::Rim}) {
            // Even an empty plot yields points, all at the chosen end.
            const ThetaRhoTrack track = thetaRhoTrack(plot, {end});
            QVERIFY(!track.points.empty());
            for (const ThetaRhoPoint& p : track.points)
                QCOMPARE(p.rho, end == TrackEnd::Rim ? 1.0 : 0.0);
        }
        QTemporaryDir dir;
        GcodeOptions options;
        options.filePerLayer = true;
        // With no layers, a per-layer export fails.
        QVERIFY(!exportGcode(dir.filePath(QStringLiteral("none.gcode")), sceneOf(QSize(100, 100), {}),
                             PlotOptions{}, options));
    }
};

ORBELIN_TEST(tst_MachineFiles)
#include "tst_MachineFiles.moc"
