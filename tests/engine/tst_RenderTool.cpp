#include "FaultHelpers.h"
#include "TestRegistry.h"

#include "export/Design.h"
#include "export/DesignFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool; `inChild` runs in the child before the tool starts (limits, another user).
Outcome render(const QStringList& arguments, const std::function<void()>& inChild = {}) {
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(QStringLiteral(ORBELIN_RENDER_TOOL), arguments);
    Outcome o;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return o;
    o.exitCode = process.exitCode();
    o.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    o.err = QString::fromLocal8Bit(process.readAllStandardError());
    return o;
}

} // namespace

// The built tool, end to end.
class tst_RenderTool : public QObject {
    Q_OBJECT
private slots:
    // The default spiral drawn in red on white: red pixels within the curve's reach around the
    // middle, white everywhere else, nothing else.
    void defaultSpiral() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("default.png"));
        const Outcome o = render({"-o", file, "1; 72; 16; 40; 1; 3; 255;"});
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.err, QString());
        QImage image(file);
        QCOMPARE(image.size(), QSize(320, 240));
        image = image.convertToFormat(QImage::Format_RGB32);
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                QVERIFY(p == qRgb(255, 0, 0) || p == qRgb(255, 255, 255));
                if (p == qRgb(255, 0, 0))
                    bounds |= QRect(x, y, 1, 1);
            }
        // The pen reaches (R + r) + |r - d| = 112 pixels from the centre (160, 120).
        QVERIFY(QRect(160 - 114, 120 - 114, 229, 229).contains(bounds));
        QVERIFY(bounds.width() >= 220 && bounds.height() >= 220);
        QCOMPARE(image.pixel(160, 120), qRgb(255, 0, 0)); // the loops meet in the middle
    }

    // Anything but .png is written as a Windows bitmap; options move and scale the drawing.
    void bitmapAndOptions() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("small.img"));
        const Outcome o = render({"--size", "100x80", "--scale", "25", "--center", "30,40", "--background",
                                  "#0000FF", "--stats", "-o", file, "2; 72; 16; 40; 1; 3; 0; 16777215;"});
        QCOMPARE(o.exitCode, 0);
        QVERIFY2(QRegularExpression(QStringLiteral("^8640 segments drawn in [0-9]+\\.[0-9] ms\n$"))
                     .match(o.out)
                     .hasMatch(),
                 qPrintable(o.out));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(2), QByteArray("BM"));
        f.close();
        QImage image(file);
        QCOMPARE(image.size(), QSize(100, 80));
        QCOMPARE(image.pixel(99, 79), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(30, 40), qRgb(255, 255, 255)); // the end colour on top in the middle
        // The three passes in black, grey and white, all within the 28 pixels (plus the pen) that
        // the curve reaches at 25 %.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                colours.insert(p);
                if (p != qRgb(0, 0, 255))
                    QVERIFY(std::hypot(x - 30, y - 40) <= 28 + 1.5);
            }
        QCOMPARE(colours,
                 (QSet<QRgb>{qRgb(0, 0, 255), qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(255, 255, 255)}));
    }

    // An SVG of the spirals and an animation of them growing, from the same engine.
    void vectorAndAnimation() {
        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("s.svg"));
        Outcome o = render({"--size", "200x150", "-o", svg, "2; 72; 16; 40; 1; 4; 255; 16711680;"});
        QCOMPARE(o.exitCode, 0);
        QFile f(svg);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("viewBox=\"0 0 200 150\""));
        // One pass a colour; the curve leaves the canvas, so each pass is cut into pieces.
        QSet<QByteArray> strokes;
        for (const QByteArray& piece : bytes.split('<'))
            if (piece.startsWith("path "))
                strokes.insert(piece.mid(piece.indexOf("stroke=")).left(16));
        QCOMPARE(strokes.size(), 4);
        QVERIFY(bytes.contains("stroke=\"#ff0000\" stroke-width=\"4\""));
        QVERIFY(bytes.contains("stroke=\"#0000ff\" stroke-width=\"1\""));

        const QString gif = dir.filePath(QStringLiteral("a.gif"));
        const QString png = dir.filePath(QStringLiteral("a.png"));
        o = render({"--frames", "12", "--delay", "80", "-o", gif, "1; 72; 16; 40; 1; 3; 255;",
                    "1; 50; 20; 10; 2; 1; 0;"});
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(render({"-o", png, "1; 72; 16; 40; 1; 3; 255;", "1; 50; 20; 10; 2; 1; 0;"}).exitCode, 0);
        QImageReader reader(gif, "gif");
        QCOMPARE(reader.imageCount(), 12);
        QImage frame;
        QImage first;
        while (reader.read(&frame))
            if (first.isNull())
                first = frame.convertToFormat(QImage::Format_RGB32);
        // Every record grows in order: the first frame holds only a part of the first spiral.
        QCOMPARE(frame.convertToFormat(QImage::Format_RGB32),
                 QImage(png).convertToFormat(QImage::Format_RGB32));
        QVERIFY(first.pixel(160, 120) == qRgb(255, 255, 255) || first != frame);
    }

    // For a plotter: an SVG sheet in millimetres with a layer per pen, and HPGL.
    void plotFiles() {
        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("p.svg"));
        const QString plt = dir.filePath(QStringLiteral("p.plt"));
        const QString record = QStringLiteral("2; 72; 16; 40; 2; 5; 255; 16711680;");
        QCOMPARE(
            render({"--plot", "--paper", "A3", "--landscape", "--margin", "20", "-o", svg, record}).exitCode,
            0);
        QFile f(svg);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("width=\"420mm\" height=\"297mm\" viewBox=\"0 0 420 297\""));
        QCOMPARE(bytes.count("inkscape:groupmode=\"layer\""), 5);
        QVERIFY(!bytes.contains("<rect"));
        QCOMPARE(render({"--tolerance", "0.1", "-o", plt, record}).exitCode, 0);
        QFile h(plt);
        QVERIFY(h.open(QIODevice::ReadOnly));
        const QByteArray hpgl = h.readAll();
        QVERIFY(hpgl.startsWith("IN;"));
        for (int pen = 1; pen <= 5; ++pen)
            QVERIFY(hpgl.contains(QStringLiteral("SP%1;").arg(pen).toLatin1()));
        QCOMPARE(hpgl.count("PD"), 5);
    }

    void badRecord() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("never.png"));
        const Outcome o = render({"-o", file, "1; 72; 16; 40; 1; 3; 0;", "2; 72; 16; 40; 1; 2; 0; 255;"});
        QCOMPARE(o.exitCode, 2);
        QCOMPARE(o.err,
                 QStringLiteral("orbelin-render: record 2 (\"2; 72; 16; 40; 1; 2; 0; 255;\"): pen width 2 is "
                                "outside 3-20 for a gradient\n"));
        QVERIFY(!QFile::exists(file));
    }

    void badOption() {
        const Outcome o = render({"--size", "big", "-o", "x.png", "1; 72; 16; 40; 1; 3; 0;"});
        QCOMPARE(o.exitCode, 2);
        QVERIFY(o.err.startsWith(QStringLiteral("orbelin-render: --size \"big\"")));
        QCOMPARE(o.err.count(u'\n'), 1);
    }

    // A file that cannot be written: status 1 with the system's reason.
    void failedWrite() {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("plain"));
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep");
        f.close();
        const Outcome o = render({"-o", blocker + "/inside.png", "1; 72; 16; 40; 1; 3; 0;"});
        QCOMPARE(o.exitCode, 1);
        QVERIFY2(
            o.err.startsWith(QStringLiteral("orbelin-render: cannot write ") + blocker + "/inside.png: "),
            qPrintable(o.err));
        QVERIFY(o.err.size() >
                QStringLiteral("orbelin-render: cannot write %1/inside.png: \n").arg(blocker).size());
    }

    // Only a regular file is replaced: a device, a pipe or a folder makes the tool fail with
    // status 1 and leaves it as it was (run as root, a replaced /dev/null would be gone for all).
    void refusesWhatIsNotAFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("/dev/null") << QStringLiteral("device");
        QTest::newRow("pipe") << QStringLiteral("pipe");
        QTest::newRow("folder") << QStringLiteral("folder");
    }
    void refusesWhatIsNotAFile() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString target = dir.filePath(QStringLiteral("out.bmp"));
        char expected = 'c';
        if (kind == QLatin1String("device")) {
            target = QStringLiteral("/dev/null");
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0644), 0);
            expected = 'p';
        } else {
            QVERIFY(QDir().mkdir(target));
            expected = 'd';
        }
        QCOMPARE(orbelin::test::kindAt(target), expected);
        const Outcome o = render({"-o", target, "1; 72; 16; 40; 1; 3; 0;"});
        QCOMPARE(o.exitCode, 1);
        QVERIFY2(o.err.startsWith(QStringLiteral("orbelin-render: cannot write ") + target + ": ") &&
                     o.err.contains(QStringLiteral("not a regular file")),
                 qPrintable(o.err));
        QCOMPARE(orbelin::test::kindAt(target), expected);
    }

    // Under a file-size limit (ulimit -f) a write fails like one onto a full disk: status 1 with
    // the reason, no cut file, not death by SIGXFSZ (status 153). The child starts with the
    // signal's default action, as from a shell, so the tool must ignore it itself.
    void fileSizeLimit() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("big.bmp"));
        const Outcome o = render({"--size", "400x400", "-o", target, "1; 72; 16; 40; 1; 3; 0;"}, [] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{64 * 1024, 64 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        QCOMPARE(o.exitCode, 1);
        QVERIFY2(o.err.startsWith(QStringLiteral("orbelin-render: cannot write ") + target + ": "),
                 qPrintable(o.err));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A folder the user may not write, as an unprivileged user even when the tests run as root:
    // status 1 and the old file untouched.
    void readOnlyFolder() {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
        const QString target = dir.filePath(QStringLiteral("old.bmp"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                  QFile::WriteOther));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
        bool dropped = geteuid() != 0;
        const Outcome o = render({"-o", target, "1; 72; 16; 40; 1; 3; 0;"}, [] {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(orbelin::test::kNoGroup) != 0 ||
                                   setuid(orbelin::test::kNobody) != 0))
                _exit(orbelin::test::kCannotDropPrivileges);
        });
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (o.exitCode == orbelin::test::kCannotDropPrivileges && !dropped)
            QSKIP("the tests run as root and could not become an unprivileged user");
        QCOMPARE(o.exitCode, 1);
        QVERIFY2(o.err.startsWith(QStringLiteral("orbelin-render: cannot write ") + target + ": "),
                 qPrintable(o.err));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // Every PNG, SVG and GIF carries its design; --design draws it again, at its own size pixel for
    // pixel as the canvas was, or larger with smooth edges.
    void designRoundTrip_data() {
        QTest::addColumn<QString>("written");
        QTest::newRow("PNG") << "png";
        QTest::newRow("SVG") << "svg";
        QTest::newRow("GIF") << "gif";
    }
    void designRoundTrip() {
        QFETCH(QString, written);
        QTemporaryDir dir;
        const QStringList records{"2; 72; 16; 40; 1; 5; 255; 16711680;", "1; 60; 25; 15; 2; 3; 32768;"};
        const QString canvas = dir.filePath(QStringLiteral("canvas.bmp"));
        QCOMPARE(render(QStringList{"--size", "200x150", "--scale", "60", "--background", "#fff0c0", "-o",
                                    canvas} +
                        records)
                     .exitCode,
                 0);
        const QString carrier = dir.filePath(QStringLiteral("carrier.") + written);
        QCOMPARE(render(QStringList{"--size", "200x150", "--scale", "60", "--background", "#fff0c0", "-o",
                                    carrier} +
                        records)
                     .exitCode,
                 0);

        const QString again = dir.filePath(QStringLiteral("again.bmp"));
        Outcome o = render({"--design", carrier, "-o", again});
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.err, QString());
        QCOMPARE(QImage(again).convertToFormat(QImage::Format_RGB32),
                 QImage(canvas).convertToFormat(QImage::Format_RGB32));

        // Twice the size at 4 x 4 samples a pixel: blended edges, the background where nothing is drawn.
        const QString large = dir.filePath(QStringLiteral("large.png"));
        o = render({"--design", carrier, "--dpi", "192", "--antialias", "4", "-o", large});
        QCOMPARE(o.exitCode, 0);
        const QImage smooth = QImage(large).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(smooth.size(), QSize(400, 300));
        QCOMPARE(smooth.pixel(2, 2), qRgb(0xff, 0xf0, 0xc0));
        QSet<QRgb> colours;
        for (int y = 0; y < smooth.height(); ++y)
            for (int x = 0; x < smooth.width(); ++x)
                colours.insert(smooth.pixel(x, y));
        QVERIFY(colours.size() > 50);
        // The larger picture carries the design too, fitted into a given size.
        const QString fitted = dir.filePath(QStringLiteral("fitted.png"));
        QCOMPARE(render({"--design", large, "--size", "100x100", "-o", fitted}).exitCode, 0);
        QCOMPARE(QImage(fitted).size(), QSize(100, 75));
    }

    // A drawing of every kind survives the design round trip: the PNG carries its records and
    // --design draws the same pixels again.
    void kindsDesignRoundTrip_data() {
        QTest::addColumn<QString>("record");
        QTest::newRow("kit") << "3; kind=kit; ring=96; wheel=36; hole=5; face=inside; width=3; pen=0;";
        QTest::newRow("rotors") << "3; kind=rotors; arms=60@1,30@-7,12@17+90; width=1; pen=255;";
        QTest::newRow("track")
            << "3; kind=track; track=polygon; sides=5; teeth=144; wheel=30; hole=1; face=outside; "
               "width=2; pen=32768;";
        QTest::newRow("repeats") << "3; kind=kit; ring=105; wheel=45; hole=3; face=inside; width=3; "
                                    "colours=255,16711680; colouring=passes; copies=6; turn=10; grow=-5; "
                                    "switchbacks=1;";
    }
    void kindsDesignRoundTrip() {
        QFETCH(QString, record);
        QTemporaryDir dir;
        const QString canvas = dir.filePath(QStringLiteral("canvas.bmp"));
        const QString carrier = dir.filePath(QStringLiteral("carrier.png"));
        const QString again = dir.filePath(QStringLiteral("again.bmp"));
        QCOMPARE(render({"--scale", "70", "-o", canvas, record}).exitCode, 0);
        QCOMPARE(render({"--scale", "70", "-o", carrier, record}).exitCode, 0);
        const Outcome o = render({"--design", carrier, "-o", again});
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.err, QString());
        const QImage drawn = QImage(canvas).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(QImage(again).convertToFormat(QImage::Format_RGB32), drawn);
        int inked = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                inked += drawn.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        QVERIFY(inked > 500);
    }

    // --facts prints a line a record and draws nothing.
    void facts() {
        const Outcome o =
            render({"--facts", "3; kind=kit; ring=96; wheel=36; hole=5; face=inside; width=3; pen=0;",
                    "3; kind=rotors; arms=60@1,30@-7,12@17+90; width=1; pen=255;",
                    "3; kind=track; track=stadium; teeth=144; wheel=30; hole=1; face=inside; width=2; pen=0;",
                    "1; 72; 16; 40; 1; 3; 0;",
                    "3; kind=kit; ring=105; wheel=45; hole=3; face=inside; width=3; colours=255,16711680; "
                    "colouring=along-return; copies=6; turn=10; grow=0; switchbacks=0;"});
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.err, QString());
        QCOMPARE(o.out, QStringLiteral("turns=3 petals=8 symmetry=8 segments=4320 closes=yes\n"
                                       "turns=1 petals=8 symmetry=8 segments=24480 closes=yes\n"
                                       "turns=5 petals=24 symmetry=2 segments=43200 closes=yes\n"
                                       "turns=2 petals=9 symmetry=9 segments=2880 closes=yes\n"
                                       "turns=3 petals=7 symmetry=7 segments=25920 closes=yes\n"));
    }
    void factsRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("output") << QStringList{"--facts", "-o", "x.png", "1; 72; 16; 40; 1; 3; 0;"}
                                << "--facts takes records only, not -o";
        QTest::newRow("no record") << QStringList{"--facts"} << "no record to tell the facts of";
        QTest::newRow("bad record")
            << QStringList{"--facts", "3; kind=kit; ring=96; wheel=36; width=3; pen=0;"}
            << "record 1 (\"3; kind=kit; ring=96; wheel=36; width=3; pen=0;\"): hole is "
               "missing";
    }
    void factsRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Outcome o = render(arguments);
        QCOMPARE(o.exitCode, 2);
        QCOMPARE(o.out, QString());
        QCOMPARE(o.err, QStringLiteral("orbelin-render: ") + message + u'\n');
    }

    // A picture without a design, or a missing file, is refused with the reason.
    void designRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no design") << "plain"
                                   << "carries no Orbelin design";
        QTest::newRow("missing") << "missing"
                                 << "is not a file";
    }
    void designRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("picture.png"));
        if (kind == "plain") {
            QImage image(20, 20, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(picture));
        }
        const QString out = dir.filePath(QStringLiteral("out.png"));
        const Outcome o = render({"--design", picture, "-o", out});
        QCOMPARE(o.exitCode, 2);
        QVERIFY2(o.err.contains(message), qPrintable(o.err));
        QVERIFY(!QFile::exists(out));
    }

    // A design that would keep the tool busy for minutes is refused at once, in one line naming
    // the work, and nothing is written.
    void designBeyondTheWorkLimit() {
        QTemporaryDir dir;
        orbelin::Design design;
        design.size = QSize(16384, 16384);
        orbelin::SpiralParameters s;
        s.type = 2;
        s.outer = 149;
        s.inner = 80;
        s.offset = 40;
        s.penWidth = 20;
        s.color2 = 0xFFFFFF;
        s.scalePercent = 3000;
        s.centerX = s.centerY = 8192;
        for (int i = 0; i < 80; ++i)
            design.drawings.append({s, orbelin::kAllSegments});
        const QString picture = dir.filePath(QStringLiteral("heavy.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVERIFY(orbelin::writePngFileWithDesign(picture, image, orbelin::designText(design)));
        const QString out = dir.filePath(QStringLiteral("out.png"));
        const Outcome o = render({"--design", picture, "-o", out});
        QCOMPARE(o.exitCode, 2);
        QCOMPARE(o.err.count(u'\n'), 1);
        QVERIFY2(o.err.contains(QStringLiteral(" of work: ")) &&
                     o.err.contains(QStringLiteral("--no-work-limit")),
                 qPrintable(o.err));
        QVERIFY(!QFile::exists(out));
    }

    void help() {
        const Outcome o = render({"--help"});
        QCOMPARE(o.exitCode, 0);
        QVERIFY(o.out.startsWith(QStringLiteral("Usage: orbelin-render")));
    }
};

ORBELIN_TEST(tst_RenderTool)
#include "tst_RenderTool.moc"
