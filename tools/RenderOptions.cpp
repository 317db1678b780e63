/*
 * Turns the command line of orbelin-render into a RenderJob, or into an error, a help or version
 * request, or the records for --facts, and turns a job into the settings each drawing is made
 * with. parseCommandLine reads the arguments in one pass and checks each value with a small reader
 * that returns nullopt for bad text or out-of-range values. It notes the last option of each group
 * that fits only some outputs; once the output file, and so the format, is known, it refuses the
 * options that do not fit. Records are read last, or a surprise curve is searched for in their
 * place. runSettings and exportScene then apply the job's scale, centre and colours to every
 * record.
 */
#include "RenderOptions.h"

#include "engine/CurveKind.h"

#include "OrbelinVersion.h"
#include "engine/CurveKind.h"
#include "engine/Supersampler.h"
#include "explore/Explore.h"
#include "export/AnimationFrames.h"
#include "export/PrintReady.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace orbelin::render {

namespace {

std::optional<QSize> readSize(QStringView text, int maxSide) {
    // Each side takes one to six digits and the sides are joined by x or X, so a sign, spaces or
    // "320x" do not match; the digit limit keeps toInt within range before the bounds test.
    // Example: "640X480" gives 640 by 480.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,6})[xX]([0-9]{1,6})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int w = m.capturedView(1).toInt();
    const int h = m.capturedView(2).toInt();
    if (w < 1 || h < 1 || w > maxSide || h > maxSide)
        return std::nullopt;
    return QSize(w, h);
}

std::optional<QPointF> readCenter(QStringView text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(-?[0-9]+(?:\\.[0-9]*)?)\\s*,\\s*(-?[0-9]+(?:\\.[0-9]*)?)\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const double x = m.capturedView(1).toDouble();
    const double y = m.capturedView(2).toDouble();
    // The pattern puts no limit on the number of digits, so a very long one can read as infinity;
    // isfinite refuses that, and the bound refuses any value beyond a million either way.
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e6 || std::abs(y) > 1e6)
        return std::nullopt;
    return QPointF(x, y);
}

std::optional<int> readWhole(QStringView text, int min, int max) {
    // Both bounds are inclusive: with min 1 and max 8, "8" gives 8 and "9" gives nullopt.
    const std::optional<qint64> value = recordNumber(text);
    if (!value || *value < min || *value > max)
        return std::nullopt;
    return int(*value);
}

std::optional<double> readMillimetres(QStringView text, double max) {
    // No sign, exponent or spaces are allowed: up to six digits, then up to six decimals, so "0"
    // and "2." pass and "-1" or "1e3" fail. Zero is allowed; only the maximum is checked.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,6}(?:\\.[0-9]{0,6})?$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const double value = text.toDouble();
    if (value > max)
        return std::nullopt;
    return value;
}

// A paper's name, or its width and height in millimetres ("300x400").
bool readPaper(QStringView text, PlotOptions& options) {
    // A name is tried first. A name that reads as Custom is refused here, so a custom paper always
    // gets its size from the WxH form below.
    if (const std::optional<Paper> paper = paperFromName(text.toString()); paper && *paper != Paper::Custom) {
        options.paper = *paper;
        return true;
    }
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,4}(?:\\.[0-9]{0,3})?)[xX]([0-9]{1,4}(?:\\.[0-9]{0,3})?)$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const double w = m.capturedView(1).toDouble();
    const double h = m.capturedView(2).toDouble();
    // Both sides must lie within the paper limits, inclusive. Width and height are kept in the
    // order given; turning the paper is left to --landscape.
    if (w < kMinPaperSide || h < kMinPaperSide || w > kMaxPaperSide || h > kMaxPaperSide)
        return false;
    options.paper = Paper::Custom;
    options.customSize = QSizeF(w, h);
    return true;
}

std::optional<qint32> readScale(QStringView text) {
    // A trailing percent sign is optional, so "150%" and "150" both give 150.
    if (text.endsWith(u'%'))
        text.chop(1);
    const std::optional<qint64> value = recordNumber(text);
    // Zero is refused and negative values are kept; the maximum applies to the magnitude, so -N
    // and N are both refused beyond it.
    if (!value || *value == 0 || std::abs(*value) > kMaxScalePercent)
        return std::nullopt;
    return qint32(*value);
}

// A built-in machine's name or a profile file, read and checked.
std::optional<MachineProfile> readProfileArgument(const QString& value, QString& error) {
    if (const std::optional<MachineKind> kind = machineKindFromName(value);
        kind && *kind != MachineKind::Custom) {
        MachineProfile profile;
        profile.kind = *kind;
        return profile;
    }
    QFile file(value);
    // The message names the value and the system's reason, and the caller reports it unchanged.
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral(
                    "--profile \"%1\" is neither servo, z, laser nor a profile file that can be read (%2)")
                    .arg(value, file.errorString());
        return std::nullopt;
    }
    // Reading one byte past the limit tells a file of exactly 1 MB from a larger one, without
    // reading all of a large file.
    const QByteArray bytes = file.read(1024 * 1024 + 1);
    if (bytes.size() > 1024 * 1024) {
        error = QStringLiteral("the profile %1 is larger than a profile can be (1 MB)").arg(value);
        return std::nullopt;
    }
    // The bytes are read as UTF-8. readProfileText's own error is passed on with the file name in
    // front of it.
    const ProfileRead read = readProfileText(QString::fromUtf8(bytes));
    if (!read.profile) {
        error = QStringLiteral("the profile %1: %2").arg(value, read.error);
        return std::nullopt;
    }
    return read.profile;
}

} // namespace

QString versionText() {
    // The text ends in a newline, so it can be printed as it stands.
    return QStringLiteral("orbelin-render %1.%2.%3\n")
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionRevision);
}

QString usage() {
    // The %N markers are filled by the arg calls below, in order. QString::arg replaces the
    // lowest-numbered marker left, and %10 to %14 count as two-digit markers, so a new marker
    // needs its arg call at the matching position.
    return QStringLiteral(
               "Usage: orbelin-render [--size WxH] [--scale PERCENT] [--center X,Y] [--background COLOUR]\n"
               "                      [--antialias K] [--dpi N] [--transparent]\n"
               "                      [--frames N] [--delay MS] [--plot] [--paper NAME|WxH] [--landscape]\n"
               "                      [--margin MM] [--tolerance MM] [--pens N]\n"
               "                      [--profile servo|z|laser|FILE]\n"
               "                      [--file-per-layer] [--thr-start centre|rim] [--stats] -o FILE "
               "RECORD...\n"
               "       orbelin-render --surprise SEED [--kind circles|kit|rotors|track] [--turn-limit N]\n"
               "                      [--facts] [-o FILE]\n"
               "       orbelin-render --evolve RECORD --seed N [--turn-limit N]\n"
               "       orbelin-render --design PICTURE [--size WxH | --dpi N] [--antialias K] ... -o FILE\n"
               "       orbelin-render --facts RECORD...\n"
               "Draws spirals given as parameter records (\"1; 72; 16; 40; 1; 3; 0;\") onto a new canvas "
               "and\n"
               "writes it to FILE: PNG when FILE ends in .png, SVG paths for .svg, an animation of the\n"
               "spirals growing for .gif, HPGL for a pen plotter for .hpgl or .plt, G-code for a pen\n"
               "plotter or a laser for .gcode or .nc, a sand table's theta-rho track for .thr, a Windows\n"
               "bitmap otherwise. PNG, SVG and GIF files carry their design, which --design draws again "
               "(from\n"
               "a PNG, SVG or GIF that Orbelin wrote).\n"
               "  --size WxH           canvas size in pixels (default 320x240, at most %1 a side); with\n"
               "                       --design, the size the picture is fitted into (at most 16384)\n"
               "  --antialias K        smooth edges from K x K samples a pixel (1 to 8; 4 when --dpi is\n"
               "                       given alone)\n"
               "  --dpi N              the canvas printed at N dots per inch (its pixels are 1/96 inch)\n"
               "  --transparent        a PNG without background colour\n"
               "  --scale PERCENT      scale of the spirals (default 100, not 0, at most %2)\n"
               "  --center X,Y         centre of the first circle in pixels (default the middle)\n"
               "  --background COLOUR  decimal colour value, red lowest, or #RRGGBB (default white)\n"
               "  --frames N           frames of a .gif animation (default %3, %4 to %5)\n"
               "  --delay MS           milliseconds between a .gif's frames (default %6, %7 to %8)\n"
               "  --plot               an .svg laid out on paper for a plotter: millimetres, a layer per "
               "pen\n"
               "  --paper NAME|WxH     A5, A4, A3, Letter, Legal or a size in mm (default A4)\n"
               "  --landscape          the paper turned on its side\n"
               "  --margin MM          margin on every side, the drawing fitted inside (default %9)\n"
               "  --tolerance MM       how far the paths may stray from the curve (default %10, 0 keeps\n"
               "                       every point, at most %11)\n"
               "  --pens N             the pens a gradient along the curve is plotted with, a layer\n"
               "                       each (default %12, %13 to %14)\n"
               "  --profile P          the machine G-code is written for: servo (pen lifted by a servo,\n"
               "                       M3 S30 / M3 S90), z (a Z axis, 5 mm up, 0 down), laser (M4 S1000 /\n"
               "                       M5) or a profile file (see the manual); default servo\n"
               "  --file-per-layer     G-code in one file per pen (NAME-1-#rrggbb.gcode...), not one file\n"
               "                       with a pause (M0) to change the pen\n"
               "  --thr-start END      where a theta-rho track starts and ends: centre (default) or rim\n"
               "  --stats              print the number of segments drawn and the milliseconds\n"
               "  --design PICTURE     the design carried by a picture Orbelin wrote, in place of records\n"
               "  --no-work-limit      draw a design that would take more than about a minute, which is\n"
               "                       refused otherwise\n"
               "  --surprise SEED      a random curve, the same for the same seed (a whole number): its\n"
               "                       record is printed on a line (and drawn with -o), at a scale\n"
               "                       chosen to fit when it does not fit at --scale\n"
               "  --kind KIND          the kind of the surprise: circles (default), kit, rotors, track\n"
               "  --turn-limit N       a surprise or a child closes within N turns (default 20, 1 to 200)\n"
               "  --evolve RECORD      print eight children of the record, each with one parameter\n"
               "                       changed, one record a line (--seed N chooses them)\n"
               "  -o, --output FILE    the file to write\n"
               "  --facts              print one line a record (or for the surprise) and write no file:\n"
               "                       turns=T petals=P symmetry=K segments=S closes=yes|no (turns of\n"
               "                       one copy of the curve, segments of one pass over all its copies)\n"
               "Exit status: 0 done, 1 the file could not be written, 2 bad arguments or records.\n")
        .arg(kMaxCanvasSide)
        .arg(kMaxScalePercent)
        .arg(kDefaultFrames)
        .arg(kMinFrames)
        .arg(kMaxFrames)
        .arg(kDefaultDelayMs)
        .arg(kMinDelayMs)
        .arg(kMaxDelayMs)
        .arg(kDefaultPlotMargin)
        .arg(kDefaultPlotTolerance)
        .arg(kMaxPlotTolerance)
        .arg(kDefaultPlotPens)
        .arg(kMinPlotPens)
        .arg(kMaxPlotPens);
}

RenderFormat renderFormat(const QString& output) {
    // The format is chosen by the file's suffix alone, ignoring case; a missing or unknown suffix
    // gives Bitmap, so "out" and "out.jpg" both write a bitmap.
    if (output.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return RenderFormat::Png;
    if (output.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return RenderFormat::Svg;
    if (output.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive))
        return RenderFormat::Gif;
    if (output.endsWith(QStringLiteral(".hpgl"), Qt::CaseInsensitive) ||
        output.endsWith(QStringLiteral(".plt"), Qt::CaseInsensitive))
        return RenderFormat::Hpgl;
    if (output.endsWith(QStringLiteral(".gcode"), Qt::CaseInsensitive) ||
        output.endsWith(QStringLiteral(".nc"), Qt::CaseInsensitive))
        return RenderFormat::Gcode;
    if (output.endsWith(QStringLiteral(".thr"), Qt::CaseInsensitive))
        return RenderFormat::ThetaRho;
    return RenderFormat::Bitmap;
}

QSize outputSize(const RenderJob& job, QSize canvas) {
    // A dpi comes before a size: a design with --size is fitted into that size only when no dpi is
    // given, and in every other case the canvas size is kept.
    if (job.dpi > 0)
        return sizeAtDpi(canvas, job.dpi);
    if (!job.design.isEmpty() && job.sizeGiven)
        return fittedSize(canvas, job.size);
    return canvas;
}

ExportScene exportScene(const RenderJob& job) {
    // Each record becomes one drawing, in order, with the job's scale and centre and the colours
    // resolved by runSettings. The background colour is resolved the same way.
    ExportScene scene;
    scene.size = job.size;
    scene.background = toQRgb(rendererColour(job.background));
    for (const SpiralParameters& record : job.records)
        scene.drawings.append({runSettings(record, job), kAllSegments});
    return scene;
}

std::optional<ColorValue> readColour(QStringView text) {
    static const QRegularExpression hex(
        QStringLiteral("^#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})$"));
    const QRegularExpressionMatch m = hex.match(text);
    // #RRGGBB is tried first; for example "#FF8000" gives red 255, green 128 and blue 0. Any other
    // text must be a number that recordNumber reads and isRecordColour accepts.
    if (m.hasMatch())
        return rgbValue(m.capturedView(1).toInt(nullptr, 16), m.capturedView(2).toInt(nullptr, 16),
                        m.capturedView(3).toInt(nullptr, 16));
    const std::optional<qint64> value = recordNumber(text);
    if (!value || !isRecordColour(*value))
        return std::nullopt;
    return ColorValue(*value);
}

ColorValue rendererColour(ColorValue value) {
    // Values that are not system colours pass unchanged, and a system colour becomes a fixed
    // colour here, with no window palette involved.
    if (!isSystemColor(value))
        return value;
    // The low byte of the value picks the system colour. An index outside the four cases leaves
    // the switch and gives white.
    switch (SystemColor(quint32(value) & 0xFF)) {
    case SystemColor::Window:
        return kWhite;
    case SystemColor::WindowText:
        return kBlack;
    case SystemColor::AppWorkspace:
        return rgbValue(0xAB, 0xAB, 0xAB);
    case SystemColor::ButtonFace:
        return rgbValue(0xF0, 0xF0, 0xF0);
    }
    return kWhite;
}

ExploreLimits exploreLimits(const RenderJob& job) {
    ExploreLimits limits;
    limits.canvas = job.size;
    limits.turnLimit = job.turnLimit;
    return limits;
}

SpiralParameters runSettings(const SpiralParameters& record, const RenderJob& job) {
    // Only the colours, scale and centre are replaced; every other field is copied from the
    // record. The record's own scale gives way to the job's.
    SpiralParameters s = record;
    s.color1 = rendererColour(record.color1);
    s.color2 = rendererColour(record.color2);
    s.scalePercent = job.scalePercent;
    // Without --center the middle of the canvas is used: a 320x240 canvas puts the centre at
    // 160,120.
    const QPointF c = job.center.value_or(QPointF(job.size.width() * 0.5, job.size.height() * 0.5));
    s.centerX = c.x();
    s.centerY = c.y();
    return s;
}

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
    ParsedCommandLine result;
    RenderJob job;
    QStringList recordTexts;
    // fail stores the message in result and returns it as it stands, so every refusal is a single
    // return statement.
    auto fail = [&](const QString& message) {
        result.error = message;
        return result;
    };

    // These remember the last option of each group only to name it in a message. Whether it fits
    // is decided after the loop, once the output format is known.
    QString animationOption;    // the last option that only an animation takes
    QString plotOption;         // the last option that only a plot takes
    QString machineOption;      // the last option that only G-code takes
    QString trackOption;        // the last option that only a theta-rho track takes
    QStringList exploreOptions; // the options of a surprise or of Evolve
    bool optionsEnded = false;
    // --facts with records alone; with a surprise it tells the surprise's facts (below).
    if (arguments.contains(QStringLiteral("--facts")) && !arguments.contains(QStringLiteral("--surprise"))) {
        QList<SpiralParameters> records;
        for (const QString& arg : arguments) {
            if (arg == u"--facts" || arg == u"--")
                continue;
            // A record that begins with a single dash still counts as a record here, since only --
            // options and -o are refused.
            if (arg.startsWith(u"--") || arg == u"-o")
                return fail(QStringLiteral("--facts takes records only, not %1").arg(arg));
            recordTexts.append(arg);
        }
        if (recordTexts.isEmpty())
            return fail(QStringLiteral("no record to tell the facts of"));
        // Records are numbered from 1 in the message, and the first bad one ends the parse.
        for (qsizetype i = 0; i < recordTexts.size(); ++i) {
            QString error;
            const std::optional<SpiralParameters> record = readStrictRecord(recordTexts[i], error);
            if (!record)
                return fail(QStringLiteral("record %1 (\"%2\"): %3").arg(i + 1).arg(recordTexts[i], error));
            records.append(*record);
        }
        result.facts = records;
        return result;
    }
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString arg = arguments[i];
        // After --, a lone "-" and any argument not starting with a dash count as records, so a
        // record that starts with a minus sign has to follow --.
        if (optionsEnded || !arg.startsWith(u'-') || arg == u"-") {
            recordTexts.append(arg);
            continue;
        }
        if (arg == u"--") {
            optionsEnded = true;
            continue;
        }
        // Help and version end the parse at once, without looking at later arguments; a bad
        // argument before them has already failed.
        if (arg == u"-h" || arg == u"--help") {
            result.help = true;
            return result;
        }
        if (arg == u"-v" || arg == u"--version") {
            result.version = true;
            return result;
        }
        // --file-per-layer, --plot and --landscape are noted here and checked against the format
        // after the loop.
        if (arg == u"--file-per-layer") {
            job.gcode.filePerLayer = true;
            machineOption = arg;
            continue;
        }
        if (arg == u"--stats") {
            job.stats = true;
            continue;
        }
        if (arg == u"--facts") {
            job.facts = true;
            continue;
        }
        if (arg == u"--plot" || arg == u"--landscape") {
            if (arg == u"--plot")
                job.plot = true;
            else
                job.plotOptions.landscape = true;
            plotOption = arg;
            continue;
        }
        if (arg == u"--transparent") {
            job.transparent = true;
            continue;
        }
        // A flag may be given more than once; the flags before this point set a value and nothing
        // else.
        if (arg == u"--no-work-limit") {
            job.noWorkLimit = true;
            continue;
        }
        // Options with a value: "--name value" or "--name=value".
        QString value;
        // "--size=640x480" splits into "--size" and "640x480", and "--size=" gives an empty value,
        // which the reader then refuses. A name split this way is not checked against withValue;
        // an unknown one reaches the last else.
        const qsizetype eq = arg.indexOf(u'=');
        if (arg.startsWith(u"--") && eq > 0) {
            value = arg.mid(eq + 1);
            arg.truncate(eq);
        } else {
            // A short option written with =, such as "-o=x", is not split, so it is not in this
            // list and fails as unknown.
            static const QStringList withValue{
                QStringLiteral("--size"),       QStringLiteral("--scale"),      QStringLiteral("--center"),
                QStringLiteral("--background"), QStringLiteral("-o"),           QStringLiteral("--output"),
                QStringLiteral("--frames"),     QStringLiteral("--delay"),      QStringLiteral("--paper"),
                QStringLiteral("--margin"),     QStringLiteral("--tolerance"),  QStringLiteral("--antialias"),
                QStringLiteral("--dpi"),        QStringLiteral("--design"),     QStringLiteral("--profile"),
                QStringLiteral("--thr-start"),  QStringLiteral("--pens"),       QStringLiteral("--surprise"),
                QStringLiteral("--kind"),       QStringLiteral("--turn-limit"), QStringLiteral("--evolve"),
                QStringLiteral("--seed")};
            if (!withValue.contains(arg))
                return fail(QStringLiteral("unknown option %1").arg(arg));
            // The next argument is taken as the value whatever it is, so "-o --stats" writes to a
            // file named --stats.
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("%1 needs a value").arg(arg));
            value = arguments[++i];
        }

        if (arg == u"--size") {
            // Sides up to the print-ready limit are accepted here, because with --design the size
            // is the box the picture is fitted into. For records, the canvas limit is checked
            // after the loop.
            const std::optional<QSize> size = readSize(value, kMaxPrintReadySide);
            if (!size)
                return fail(QStringLiteral("--size \"%1\" is not WxH with sides from 1 to %2")
                                .arg(value)
                                .arg(kMaxCanvasSide));
            // sizeGiven tells an explicit --size from the default size, which matters only for a
            // design.
            job.size = *size;
            job.sizeGiven = true;
        } else if (arg == u"--antialias") {
            const std::optional<int> k = readWhole(value, kMinSupersampling, kMaxSupersampling);
            if (!k)
                return fail(QStringLiteral("--antialias \"%1\" is not a whole number from %2 to %3")
                                .arg(value)
                                .arg(kMinSupersampling)
                                .arg(kMaxSupersampling));
            job.antialias = *k;
        } else if (arg == u"--dpi") {
            const std::optional<int> dpi = readWhole(value, 1, kMaxDpi);
            if (!dpi)
                return fail(QStringLiteral("--dpi \"%1\" is not a whole number from 1 to %2")
                                .arg(value)
                                .arg(kMaxDpi));
            job.dpi = *dpi;
        } else if (arg == u"--design") {
            if (value.isEmpty())
                return fail(QStringLiteral("the design's file name is empty"));
            job.design = value;
        } else if (arg == u"--scale") {
            const std::optional<qint32> scale = readScale(value);
            if (!scale)
                return fail(
                    QStringLiteral("--scale \"%1\" is not a whole percentage from -%2 to %2 other than 0")
                        .arg(value)
                        .arg(kMaxScalePercent));
            // The job's scale replaces each record's own scale in runSettings.
            job.scalePercent = *scale;
        } else if (arg == u"--center") {
            const std::optional<QPointF> center = readCenter(value);
            if (!center)
                return fail(QStringLiteral("--center \"%1\" is not X,Y in pixels").arg(value));
            job.center = *center;
        } else if (arg == u"--background") {
            const std::optional<ColorValue> colour = readColour(value);
            if (!colour)
                return fail(
                    QStringLiteral("--background \"%1\" is neither a colour value nor #RRGGBB").arg(value));
            job.background = *colour;
        } else if (arg == u"--frames") {
            const std::optional<int> frames = readWhole(value, kMinFrames, kMaxFrames);
            if (!frames)
                return fail(QStringLiteral("--frames \"%1\" is not a whole number from %2 to %3")
                                .arg(value)
                                .arg(kMinFrames)
                                .arg(kMaxFrames));
            job.frames = *frames;
            animationOption = arg;
        } else if (arg == u"--delay") {
            const std::optional<int> delay = readWhole(value, kMinDelayMs, kMaxDelayMs);
            if (!delay)
                return fail(
                    QStringLiteral("--delay \"%1\" is not a whole number of milliseconds from %2 to %3")
                        .arg(value)
                        .arg(kMinDelayMs)
                        .arg(kMaxDelayMs));
            job.delayMs = *delay;
            animationOption = arg;
        } else if (arg == u"--paper") {
            if (!readPaper(value, job.plotOptions))
                return fail(
                    QStringLiteral("--paper \"%1\" is neither A5, A4, A3, Letter, Legal nor WxH in mm "
                                   "with sides from %2 to %3")
                        .arg(value)
                        .arg(kMinPaperSide)
                        .arg(kMaxPaperSide));
            plotOption = arg;
        } else if (arg == u"--margin") {
            const std::optional<double> margin = readMillimetres(value, kMaxPlotMargin);
            if (!margin)
                return fail(QStringLiteral("--margin \"%1\" is not a number of mm from 0 to %2")
                                .arg(value)
                                .arg(kMaxPlotMargin));
            job.plotOptions.margin = *margin;
            plotOption = arg;
        } else if (arg == u"--tolerance") {
            const std::optional<double> tolerance = readMillimetres(value, kMaxPlotTolerance);
            if (!tolerance)
                return fail(QStringLiteral("--tolerance \"%1\" is not a number of mm from 0 to %2")
                                .arg(value)
                                .arg(kMaxPlotTolerance));
            job.plotOptions.tolerance = *tolerance;
            plotOption = arg;
        } else if (arg == u"--pens") {
            const std::optional<int> pens = readWhole(value, kMinPlotPens, kMaxPlotPens);
            if (!pens)
                return fail(QStringLiteral("--pens \"%1\" is not a whole number from %2 to %3")
                                .arg(value)
                                .arg(kMinPlotPens)
                                .arg(kMaxPlotPens));
            job.plotOptions.pens = *pens;
            plotOption = arg;
        } else if (arg == u"--profile") {
            QString error;
            const std::optional<MachineProfile> profile = readProfileArgument(value, error);
            if (!profile)
                return fail(error);
            job.gcode.profile = *profile;
            machineOption = arg;
        } else if (arg == u"--thr-start") {
            // Both spellings of centre are accepted; the match is case-sensitive.
            if (value == u"centre" || value == u"center")
                job.thetaRho.ends = TrackEnd::Centre;
            else if (value == u"rim")
                job.thetaRho.ends = TrackEnd::Rim;
            else
                return fail(QStringLiteral("--thr-start \"%1\" is neither centre nor rim").arg(value));
            trackOption = arg;
        } else if (arg == u"--surprise" || arg == u"--seed") {
            bool ok = false;
            // Spaces around the number are trimmed. A value that is not a whole number or does not
            // fit 64 bits unsigned leaves ok false. The seed is stored in an optional, so seed 0
            // still counts as given.
            const quint64 seed = value.trimmed().toULongLong(&ok);
            if (!ok)
                return fail(QStringLiteral("%1 \"%2\" is not a whole number from 0 to 18446744073709551615")
                                .arg(arg, value));
            if (arg == u"--surprise")
                job.surprise = seed;
            else
                job.evolveSeed = seed;
            // --seed counts as an explore option too, so it is refused without --surprise or
            // --evolve.
            exploreOptions.append(arg);
        } else if (arg == u"--kind") {
            static const QStringList kinds{QStringLiteral("circles"), QStringLiteral("kit"),
                                           QStringLiteral("rotors"), QStringLiteral("track")};
            const qsizetype kind = kinds.indexOf(value);
            if (kind < 0)
                return fail(
                    QStringLiteral("--kind \"%1\" is none of circles, kit, rotors, track").arg(value));
            // The name's position in kinds is cast to CurveKindId, so the order of this list
            // decides which kind each name gives.
            job.surpriseKind = CurveKindId(kind);
            exploreOptions.append(arg);
        } else if (arg == u"--turn-limit") {
            const std::optional<int> turns = readWhole(value, kMinTurnLimit, kMaxTurnLimit);
            if (!turns)
                return fail(QStringLiteral("--turn-limit \"%1\" is not a whole number from %2 to %3")
                                .arg(value)
                                .arg(kMinTurnLimit)
                                .arg(kMaxTurnLimit));
            job.turnLimit = *turns;
            exploreOptions.append(arg);
        } else if (arg == u"--evolve") {
            job.evolve = true;
            // The value of --evolve is the record itself, added to the record texts; the rule of
            // exactly one record is checked after the loop.
            recordTexts.append(value);
            exploreOptions.append(arg);
        } else if (arg == u"-o" || arg == u"--output") {
            if (value.isEmpty())
                return fail(QStringLiteral("the output file name is empty"));
            // A later -o replaces an earlier one.
            job.output = value;
        } else {
            return fail(QStringLiteral("unknown option %1").arg(arg));
        }
    }

    // The surprise and evolve checks run before the output checks, so a misplaced --seed, --kind
    // or --turn-limit is reported even when no -o is given.
    if (job.surprise && job.evolve)
        return fail(QStringLiteral("give either --surprise or --evolve, not both"));
    if (!job.surprise && !job.evolve && !exploreOptions.isEmpty())
        return fail(QStringLiteral("%1 is only for --surprise or --evolve").arg(exploreOptions.last()));
    if (job.evolve && exploreOptions.contains(QStringLiteral("--kind")))
        return fail(QStringLiteral("--kind is only for --surprise; the children are of the record's kind"));
    // Without -o, only surprise, evolve and facts runs, which print, are accepted. The one-record
    // rule of --evolve is checked only here, because --evolve with -o is refused outright below.
    if (job.output.isEmpty() && (job.surprise || job.evolve || job.facts)) {
        // Only printed: the canvas's size, scale and centre still decide what fits.
        if (job.evolve && recordTexts.size() != 1)
            return fail(QStringLiteral("--evolve takes one record"));
    } else if (job.output.isEmpty()) {
        return fail(QStringLiteral("no output file (-o FILE)"));
    } else if (job.evolve) {
        return fail(QStringLiteral("--evolve prints its children; it draws nothing (no -o)"));
    }
    // With no output, the empty name gives Bitmap, so a print-only run with --frames, --profile or
    // --thr-start fails the format checks that follow.
    job.format = renderFormat(job.output);
    if (!animationOption.isEmpty() && job.format != RenderFormat::Gif)
        return fail(QStringLiteral("%1 is only for an animation (-o FILE.gif)").arg(animationOption));
    if (!machineOption.isEmpty() && job.format != RenderFormat::Gcode)
        return fail(QStringLiteral("%1 is only for G-code (-o FILE.gcode or .nc)").arg(machineOption));
    if (!trackOption.isEmpty() && job.format != RenderFormat::ThetaRho)
        return fail(QStringLiteral("%1 is only for a theta-rho track (-o FILE.thr)").arg(trackOption));
    if (job.format == RenderFormat::Gcode) {
        if (const QString error = profileError(job.gcode.profile); !error.isEmpty())
            return fail(QStringLiteral("the profile cannot be used: %1").arg(error));
        // completeBaseName drops only the last suffix: "out/plate.v2.gcode" gives "plate.v2".
        job.gcode.name = QFileInfo(job.output).completeBaseName();
    }
    // HPGL, G-code and theta-rho files are always laid out on paper, so --paper, --margin and the
    // other plot options apply to them without --plot.
    const bool plotted = job.format == RenderFormat::Hpgl || job.format == RenderFormat::Gcode ||
                         job.format == RenderFormat::ThetaRho;
    if (plotted)
        job.plot = true;
    // After the line above, a job with plot set and a format other than SVG can only have come
    // from --plot itself.
    if (job.plot && job.format != RenderFormat::Svg && !plotted)
        return fail(QStringLiteral("--plot is only for an SVG or HPGL file (-o FILE.svg, .hpgl or .plt)"));
    if (!plotOption.isEmpty() && !job.plot)
        return fail(
            QStringLiteral("%1 is only for plotting (--plot -o FILE.svg, or -o FILE.hpgl, .gcode, .nc or "
                           ".thr)")
                .arg(plotOption));
    if (job.plot) {
        const QSizeF sheet = job.plotOptions.sheet();
        // Margins on both sides must leave some paper: on a portrait A4 sheet of 210 by 297 mm, a
        // margin of 105 mm or more is refused.
        if (2.0 * job.plotOptions.margin >= std::min(sheet.width(), sheet.height()))
            return fail(
                QStringLiteral("--margin %1 leaves no room on the paper").arg(job.plotOptions.margin));
    }
    if (job.printReady() && job.format != RenderFormat::Png && job.format != RenderFormat::Bitmap)
        return fail(QStringLiteral(
            "--antialias, --dpi, --transparent and a design's --size are for a PNG or a bitmap"));
    // A transparent bitmap is refused here; the check above has already refused other formats if
    // transparency makes the job print-ready.
    if (job.transparent && job.format != RenderFormat::Png)
        return fail(QStringLiteral("--transparent is only for a PNG (-o FILE.png)"));
    if (job.dpi > 0 && !job.design.isEmpty() && job.sizeGiven)
        return fail(QStringLiteral("give either --dpi or --size with a design, not both"));
    // antialias stays 0 when not given. A print-ready job without --antialias gets
    // kDefaultAntialias, and only after the checks above, which see the options as given.
    if (job.printReady() && job.antialias == 0)
        job.antialias = kDefaultAntialias;
    // A design job returns before the canvas-size check, so its --size may reach the print-ready
    // limit; it carries no records of its own.
    if (!job.design.isEmpty()) {
        if (!recordTexts.isEmpty())
            return fail(QStringLiteral("give either --design or records, not both"));
        result.job = job;
        return result;
    }
    // For records and surprises, the canvas itself must stay within the canvas limit, although
    // --size was read up to the larger print-ready limit.
    if (job.size.width() > kMaxCanvasSide || job.size.height() > kMaxCanvasSide)
        return fail(QStringLiteral("--size \"%1x%2\" is not WxH with sides from 1 to %3")
                        .arg(job.size.width())
                        .arg(job.size.height())
                        .arg(kMaxCanvasSide));
    // The size actually written, after any --dpi scaling, must also be print-ready; a canvas
    // within its limit can exceed this at a high dpi.
    if (const QSize out = outputSize(job, job.size); !isPrintReadySize(out))
        return fail(QStringLiteral("the picture would be %1 x %2 pixels; at most %3 a side")
                        .arg(out.width())
                        .arg(out.height())
                        .arg(kMaxPrintReadySide));
    if (job.surprise) {
        if (!recordTexts.isEmpty())
            return fail(QStringLiteral("give either --surprise or records, not both"));
        // The search uses the job's canvas, scale, centre and turn limit. The curve found brings
        // its own scale, which then replaces the job's, so the file is drawn at the scale that
        // fits.
        const std::optional<SurpriseCurve> found = surpriseCurve(
            *job.surprise, job.surpriseKind, runSettings(SpiralParameters{}, job), exploreLimits(job));
        if (!found)
            return fail(QStringLiteral("seed %1 finds no curve that fits these rules").arg(*job.surprise));
        job.scalePercent = found->spiral.scalePercent;
        job.records.append(found->spiral);
        result.job = job;
        return result;
    }
    // A plain drawing job needs at least one record; any options that came with it were checked
    // above.
    if (recordTexts.isEmpty())
        return fail(QStringLiteral("no record to draw"));
    for (qsizetype i = 0; i < recordTexts.size(); ++i) {
        QString error;
        // Each text is read strictly, and the first bad one fails the whole job with its position,
        // counted from 1.
        const std::optional<SpiralParameters> record = readStrictRecord(recordTexts[i], error);
        if (!record)
            return fail(QStringLiteral("record %1 (\"%2\"): %3").arg(i + 1).arg(recordTexts[i], error));
        job.records.append(*record);
    }
    result.job = job;
    return result;
}

} // namespace orbelin::render
