/*
 * Runs the render command-line tool as a separate process and checks what it leaves behind: its
 * exit status, its standard error, and the files it writes. For G-code, the same arguments are
 * also parsed in-process, and the test's own writer produces the expected bytes. The tool's file
 * must match those bytes exactly and read back to the plot's paths. Other runs check theta-rho
 * track ends, per-layer file splitting, the single-line refusal messages for bad input with status
 * 2, and the version line.
 */
#include "ExportFixtures.h"
#include "MachineFixtures.h"
#include "TestRegistry.h"

#include "OrbelinVersion.h"
#include "RenderOptions.h"
#include "export/PlotWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// exitCode stays -1 when the run timed out or did not end normally, so any comparison with 0 or 2
// fails.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits at most 120000 ms (two minutes). On a timeout or crash, the default Outcome is returned
// with empty out and err. Both streams are decoded with the local 8-bit encoding.
Outcome runTool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(ORBELIN_RENDER_TOOL), arguments);
    Outcome o;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return o;
    o.exitCode = process.exitCode();
    o.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    o.err = QString::fromLocal8Bit(process.readAllStandardError());
    return o;
}

// A file that cannot be opened reads as an empty array, so a missing output compares unequal to
// any expected content.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte of the array was written.
bool writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// The drawing record that every run except --version passes as its last argument.
const QString kRecord = QStringLiteral("2; 72; 16; 40; 2; 5; 255; 16711680;");

} // namespace

// orbelin-render writes G-code and theta-rho tracks by the output's ending.
class tst_MachineCommand : public QObject {
    Q_OBJECT
private slots:
    // Each profile by name or file: the file the tool writes is the one the writer makes for the
    // same plot, and it reads back to the plot's paths.
    void gcodeByProfile_data() {
        // profile is a built-in name, or the marker FILE, which is replaced by the path of the
        // profile written below. ending is the output's suffix: both gcode and nc select G-code.
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("ending");
        QTest::newRow("servo") << "servo"
                               << "gcode";
        QTest::newRow("z") << "z"
                           << "nc";
        QTest::newRow("laser") << "laser"
                               << "gcode";
        QTest::newRow("file") << "FILE"
                              << "gcode";
    }
    void gcodeByProfile() {
        QFETCH(QString, profile);
        QFETCH(QString, ending);
        QTemporaryDir dir;
        const QString profileFile = dir.filePath(QStringLiteral("machine.profile"));
        // Written for every row but passed only for the FILE row. It names a travel feed and the
        // four parts with the {x}, {y} and {feed} fields.
        QVERIFY(writeText(profileFile,
                          "travel feed = 3000\n[pen up]\nM5\n[pen down]\nM3 S255\n"
                          "[move while up]\nG0 X{x} Y{y}\n[move while down]\nG1 X{x} Y{y} F{feed}\n"));
        const QString out = dir.filePath(QStringLiteral("spiral.") + ending);
        const QString given = profile == u"FILE" ? profileFile : profile;
        // Standard error is compared before the exit code, so a message from the tool shows in the
        // failure.
        const Outcome o = runTool({"--profile", given, "--paper", "A3", "--landscape", "-o", out, kRecord});
        QCOMPARE(o.err, QString());
        QCOMPARE(o.exitCode, 0);

        // Parsing the same arguments in-process gives the job the tool ran. The expected bytes are
        // therefore made from the same plot options and G-code profile.
        render::RenderJob job = *render::parseCommandLine(
                                     {"--profile", given, "--paper", "A3", "--landscape", "-o", out, kRecord})
                                     .job;
        QCOMPARE(job.format, render::RenderFormat::Gcode);
        const PlotDrawing plot = orderedPlot(render::exportScene(job), job.plotOptions);
        QByteArray expected;
        // The sink appends each chunk and returns true to keep the writer going.
        QVERIFY(writeGcode(plot, job.plotOptions, job.gcode, [&](const char* b, qint64 n) {
            expected.append(b, n);
            return true;
        }));
        const QByteArray bytes = readAll(out);
        QCOMPARE(bytes, expected);
        // The output is read back with the profile's template, the plot's sheet and the front-left
        // origin. The asserts then expect five stretches, four pauses, and no draw while up,
        // travel while down or point off the paper.
        const ReadGcode g =
            readGcode(bytes, machineTemplate(job.gcode.profile), plot.sheet, MachineOrigin::FrontLeft);
        QCOMPARE(g.stretches.size(), std::size_t(5));
        QCOMPARE(g.pauses, 4);
        QCOMPARE(g.drawsWhileUp + g.travelsWhileDown + g.outsidePaper, 0);
        QByteArray svg;
        QVERIFY(writePlotSvg(plot, [&](const char* b, qint64 n) {
            svg.append(b, n);
            return true;
        }));
        // Each read-back stretch must lie within 0.01 of the paths that the plot SVG of the same
        // plot draws.
        QVERIFY(pointwiseDistance(g.stretches, drawnPaths(readPlotSvg(svg))) <= 0.01);
    }

    // One output path, s.gcode, becomes five files named s-<layer>-<colour>.gcode. Sorting by name
    // puts layer 1 first and layer 5 last.
    void filePerLayer() {
        QTemporaryDir dir;
        const Outcome o =
            runTool({"--file-per-layer", "-o", dir.filePath(QStringLiteral("s.gcode")), kRecord});
        QCOMPARE(o.exitCode, 0);
        const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 5);
        QCOMPARE(files.first(), QStringLiteral("s-1-#ff0000.gcode"));
        QCOMPARE(files.last(), QStringLiteral("s-5-#0000ff.gcode"));
    }

    // An empty start adds no --thr-start option. The default and centre both expect rho 0 at each
    // end of the track, and rim expects rho 1.
    void thetaRho_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<double>("end");
        QTest::newRow("default") << "" << 0.0;
        QTest::newRow("centre") << "centre" << 0.0;
        QTest::newRow("rim") << "rim" << 1.0;
    }
    void thetaRho() {
        QFETCH(QString, start);
        QFETCH(double, end);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("track.thr"));
        QStringList arguments{"-o", out, kRecord};
        // The option is put in front so that the record stays the last argument.
        if (!start.isEmpty())
            arguments = QStringList{"--thr-start", start} + arguments;
        QCOMPARE(runTool(arguments).exitCode, 0);
        // An empty bad means the track read without a fault. More than 1000 points shows the whole
        // drawing was traced.
        const ReadTrack t = readThetaRho(readAll(out));
        QCOMPARE(t.bad, QString());
        QVERIFY(t.points.size() > 1000);
        QCOMPARE(t.points.front().rho, end);
        QCOMPARE(t.points.back().rho, end);
    }

    // Bad input: status 2, one line that says what is wrong, and no file.
    void refused_data() {
        // An empty profileText adds no --profile file. Arguments starting with OUT are turned into
        // paths inside the temporary folder.
        QTest::addColumn<QByteArray>("profileText");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QByteArray moves = "[move while up]\nG0 X{x} Y{y}\n[move while down]\nG1 X{x} Y{y} F{feed}\n";
        QTest::newRow("no pen down") << "[pen up]\nM5\n" + moves << QStringList{"-o", "OUT.gcode"}
                                     << "The template has no \"pen down\" part.";
        QTest::newRow("misspelt field") << "[pen up]\nM5\n[pen down]\nM3 S{powr}\n" + moves
                                        << QStringList{"-o", "OUT.gcode"} << "unknown field {powr}";
        // A profile file can start from a built-in profile and override one field, here the draw
        // feed.
        QTest::newRow("feed 0") << QByteArray("profile = servo\ndraw feed = 0\n")
                                << QStringList{"-o", "OUT.gcode"}
                                << "The drawing feed must be more than 0 mm/min; it is 0.";
        QTest::newRow("pen up below pen down")
            << QByteArray("profile = z\nz up = -2\n") << QStringList{"-o", "OUT.gcode"}
            << "The pen-up height (-2 mm) must be above the pen-down height (0 mm).";
        QTest::newRow("unknown part")
            << QByteArray("[pen dwn]\nM3\n") << QStringList{"-o", "OUT.gcode"} << "unknown part [pen dwn]";
        // Only the start of the message is given, since the test checks that the error contains
        // it.
        QTest::newRow("no such profile")
            << QByteArray() << QStringList{"--profile", "plasma", "-o", "OUT.gcode"}
            << "--profile \"plasma\" is neither servo, z, laser nor";
        QTest::newRow("profile for a track")
            << QByteArray() << QStringList{"--profile", "servo", "-o", "OUT.thr"}
            << "--profile is only for G-code";
        QTest::newRow("track end for g-code")
            << QByteArray() << QStringList{"--thr-start", "rim", "-o", "OUT.nc"}
            << "--thr-start is only for a theta-rho track";
        QTest::newRow("bad track end")
            << QByteArray() << QStringList{"--thr-start", "middle", "-o", "OUT.thr"}
            << "--thr-start \"middle\" is neither centre nor rim";
    }
    void refused() {
        QFETCH(QByteArray, profileText);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QStringList args;
        if (!profileText.isEmpty()) {
            const QString profile = dir.filePath(QStringLiteral("bad.profile"));
            QVERIFY(writeText(profile, profileText));
            args << "--profile" << profile;
        }
        for (const QString& a : arguments)
            args << (a.startsWith(QStringLiteral("OUT")) ? dir.filePath(a) : a);
        args << kRecord;
        const Outcome o = runTool(args);
        // A refusal is status 2, with standard error prefixed by the tool's name and holding
        // exactly one newline. The OUT filter skips bad.profile, so only an output file would be
        // counted.
        QCOMPARE(o.exitCode, 2);
        QVERIFY2(o.err.startsWith(QStringLiteral("orbelin-render: ")) && o.err.contains(message),
                 qPrintable(o.err));
        QCOMPARE(o.err.count(u'\n'), 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("OUT")), QStringList());
    }

    void version() {
        // Standard output must be exactly the tool's name, the three version numbers joined by
        // dots, and a newline.
        const Outcome o = runTool({"--version"});
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.out, QStringLiteral("orbelin-render %1.%2.%3\n")
                            .arg(kVersionMajor)
                            .arg(kVersionMinor)
                            .arg(kVersionRevision));
        QCOMPARE(o.err, QString());
    }
};

ORBELIN_TEST(tst_MachineCommand)
#include "tst_MachineCommand.moc"
