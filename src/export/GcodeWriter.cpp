/*
 * Writes a plot as G-code for a pen plotter or laser. Its numbers are in millimetres with at most
 * two decimals and are moved into the machine's coordinates by machinePoint. writeGcode fills the
 * machine profile's template parts once, writes a header of comments with the plot summary, then
 * for each layer lifts to each path's start, lowers the pen and visits its points once per pass.
 * gcodeError must pass before anything is written; exportGcode checks it, then writes a single
 * file or one file per layer.
 */
#include "export/GcodeWriter.h"

#include "OrbelinVersion.h"
#include "export/PlotWriter.h"
#include "export/TextOut.h"

#include <QColor>
#include <QFileInfo>

#include <cmath>

namespace orbelin {

namespace {

// A number of hundredths as G-code text: "12.5", "-0.05", "0".
QByteArray hundredths(qint64 n) {
    QByteArray text;
    if (n < 0)
        text += '-';
    // The magnitude is split into whole units and hundredths. For example, -1250 gives "-12.5",
    // and 5 gives "0.05", with the tenths digit written and a zero hundredths digit dropped.
    const qint64 a = n < 0 ? -n : n;
    text += QByteArray::number(a / 100);
    if (const qint64 part = a % 100; part != 0) {
        text += '.';
        text += char('0' + part / 10);
        if (part % 10 != 0)
            text += char('0' + part % 10);
    }
    return text;
}

QByteArray mm(double value) {
    // The value is rounded to the nearest hundredth, so 3.14159 gives "3.14".
    return hundredths(std::llround(value * 100.0));
}

QByteArray commentText(const QString& text) {
    QString t = text;
    // Line breaks in a name would end the ";" comment and leave the rest as G-code, so they become
    // spaces.
    t.replace(u'\n', u' ').replace(u'\r', u' ');
    return t.toUtf8();
}

QString minutesText(double seconds) {
    const qint64 total = std::llround(seconds);
    // The seconds are rounded first. For example, 125.4 s gives "2 min 5 s".
    return QStringLiteral("%1 min %2 s").arg(total / 60).arg(total % 60);
}

QByteArray colourName(QRgb colour) {
    // QColor::name gives "#rrggbb" in lower case.
    return QColor(colour).name().toLatin1();
}

// The plot with only one of its layers.
PlotDrawing layerOf(const PlotDrawing& plot, std::size_t layer) {
    PlotDrawing one;
    one.sheet = plot.sheet;
    one.mmPerPixel = plot.mmPerPixel;
    one.origin = plot.origin;
    one.decimals = plot.decimals;
    // The layer index must be valid; no bounds check is made here.
    one.layers.push_back(plot.layers[layer]);
    return one;
}

} // namespace

QString machineOriginTitle(MachineOrigin origin) {
    switch (origin) {
    case MachineOrigin::FrontLeft:
        return QStringLiteral("Front left");
    case MachineOrigin::BackLeft:
        return QStringLiteral("Back left");
    case MachineOrigin::FrontRight:
        return QStringLiteral("Front right");
    case MachineOrigin::BackRight:
        return QStringLiteral("Back right");
    }
    return {};
}

QPointF machinePoint(QPointF p, QSizeF sheet, MachineOrigin origin) {
    // Y grows away from the front edge whatever the corner; the origin only moves the numbers.
    const double y = sheet.height() - p.y();
    // On a 210 x 297 sheet, the point (10, 20) becomes (10, 277) from the front left corner and
    // (-200, -20) from the back right one.
    switch (origin) {
    case MachineOrigin::FrontLeft:
        return {p.x(), y};
    case MachineOrigin::BackLeft:
        return {p.x(), y - sheet.height()};
    case MachineOrigin::FrontRight:
        return {p.x() - sheet.width(), y};
    case MachineOrigin::BackRight:
        return {p.x() - sheet.width(), y - sheet.height()};
    }
    return {p.x(), y};
}

QString gcodeError(const PlotDrawing& plot, const GcodeOptions& options) {
    if (const QString error = profileError(options.profile); !error.isEmpty())
        return error;
    // A machine sent beyond the paper may run into its own end stops.
    const double slack = 0.005;
    // Every layer is checked, even when writeGcode will write only one.
    for (const PlotLayer& layer : plot.layers)
        for (const PlotPath& path : layer.paths)
            for (const QPointF& p : path.points)
                if (p.x() < -slack || p.y() < -slack || p.x() > plot.sheet.width() + slack ||
                    p.y() > plot.sheet.height() + slack)
                    return QStringLiteral(
                        "The drawing does not fit on the paper at this scale: a machine would "
                        "be sent beyond its edge. Fit it into the margins or take a smaller "
                        "scale.");
    return {};
}

bool writeGcode(const PlotDrawing& plot, const PlotOptions& plotOptions, const GcodeOptions& options,
                const ByteSink& sink, int onlyLayer) {
    const MachineProfile& profile = options.profile;
    const GcodeTemplate parts = machineTemplate(profile);
    std::array<FilledPart, kGcodeParts> filled;
    for (int i = 0; i < kGcodeParts; ++i)
        filled[std::size_t(i)] = FilledPart(parts.parts[std::size_t(i)]);
    auto part = [&](GcodePart p) -> const FilledPart& { return filled[std::size_t(p)]; };

    const PlotDrawing shown = onlyLayer >= 0 ? layerOf(plot, std::size_t(onlyLayer)) : plot;
    PlotOptions speeds = plotOptions;
    // The profile's feeds are in millimetres per minute, while the plot summary takes speeds per
    // second, hence the division by 60.
    speeds.drawSpeed = profile.drawFeed / 60.0;
    speeds.travelSpeed = profile.travelFeed / 60.0;
    const PlotSummary summary = plotSummary(shown, speeds);
    const int passes = profile.kind == MachineKind::Laser ? std::max(profile.passes, 1) : 1;
    // Only the first pass is in the summary, so the pen-down time is added once for each further
    // pass. For example, 6000 mm at 1200 mm/min (20 mm/s) over 3 passes adds 600 s.
    const double seconds = summary.seconds + (passes - 1) * summary.penDown / speeds.drawSpeed;

    TextOut out(sink);
    const QSizeF sheet = plot.sheet;
    const QString paper =
        plotOptions.paper == Paper::Custom ? QStringLiteral("Custom paper") : paperName(plotOptions.paper);
    out << "; Orbelin " << QByteArray::number(kVersionMajor) << '.' << QByteArray::number(kVersionMinor)
        << '.' << QByteArray::number(kVersionRevision) << " G-code: " << commentText(options.name) << '\n'
        << "; Machine: " << commentText(machineKindTitle(profile.kind)) << '\n'
        << "; Paper: " << commentText(paper) << ' '
        << (sheet.width() > sheet.height() ? "landscape" : "portrait") << ", " << mm(sheet.width()) << " x "
        << mm(sheet.height()) << " mm; origin at its "
        << commentText(machineOriginTitle(options.origin).toLower()) << " corner\n";
    if (onlyLayer >= 0)
        out << "; Layer " << qint64(onlyLayer + 1) << " of " << qint64(plot.layers.size()) << ": pen "
            << colourName(plot.layers[std::size_t(onlyLayer)].colour) << '\n';
    // Distances are divided by 1000 so that mm prints them in metres with two decimals. G21 then
    // selects millimetres, and G90 selects absolute coordinates.
    out << "; Paths: " << qint64(summary.paths) << "; pen down: " << mm(summary.penDown / 1000.0)
        << " m; travel: " << mm(summary.travel / 1000.0) << " m; about " << commentText(minutesText(seconds))
        << '\n'
        << "G21\nG90\n";

    FilledPart::Values values;
    const QByteArray drawFeed = mm(profile.drawFeed);
    const QByteArray travelFeed = mm(profile.travelFeed);
    values.feed = drawFeed;
    QByteArray text;
    auto put = [&](GcodePart p) {
        text.clear();
        part(p).appendTo(text, values);
        out << text;
    };
    auto move = [&](GcodePart p, QPointF point) {
        const QPointF m = machinePoint(point, sheet, options.origin);
        values.x = mm(m.x());
        values.y = mm(m.y());
        // Only the lift-and-travel move uses the travel feed. The feed is restored to the draw
        // feed afterwards, so parts filled later see the draw feed.
        values.feed = p == GcodePart::MoveUp ? travelFeed : drawFeed;
        put(p);
        values.feed = drawFeed;
    };
    put(GcodePart::FileStart);

    const int first = onlyLayer >= 0 ? onlyLayer : 0;
    const int last = onlyLayer >= 0 ? onlyLayer : int(plot.layers.size()) - 1;
    for (int index = first; index <= last; ++index) {
        const PlotLayer& layer = plot.layers[std::size_t(index)];
        values.layer = QByteArray::number(index + 1);
        values.colour = colourName(layer.colour);
        out << "; Layer " << values.layer << ": pen " << values.colour << '\n';
        put(GcodePart::LayerStart);
        for (const PlotPath& path : layer.paths) {
            const Polyline& points = path.points;
            move(GcodePart::MoveUp, points.front());
            put(GcodePart::PenDown);
            for (int pass = 0; pass < passes; ++pass) {
                // A laser's next pass runs back along an open path, or round a closed one again.
                const bool backwards = !path.closed && pass % 2 == 1;
                const std::size_t n = points.size();
                // A closed path takes n steps, and index i % n brings the last step back to the
                // first point. An open path takes n - 1 steps.
                const std::size_t steps = path.closed ? n : n - 1;
                for (std::size_t i = 1; i <= steps; ++i)
                    move(GcodePart::MoveDown, backwards ? points[n - 1 - i] : points[i % n]);
            }
            put(GcodePart::PenUp);
            // Output is checked after each path, so a failing or stopped sink ends the writing
            // early.
            if (!out.ok())
                return false;
        }
        put(GcodePart::LayerEnd);
        // A pen change with M0, the pause, goes only between two layers of the same file. A
        // single-layer file has first equal to last and gets none.
        if (index < last) {
            const PlotLayer& next = plot.layers[std::size_t(index) + 1];
            out << "; Change the pen: next, layer " << qint64(index + 2) << " with pen "
                << colourName(next.colour) << "\nM0\n";
        }
    }
    put(GcodePart::FileEnd);
    return out.flush();
}

QStringList layerFileNames(const QString& path, const PlotDrawing& plot) {
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? path : path.chopped(suffix.size() + 1);
    QStringList names;
    int number = 0;
    for (const PlotLayer& layer : plot.layers)
        names.append(
            QStringLiteral("%1-%2-%3.%4")
                .arg(base)
                .arg(++number)
                .arg(QColor(layer.colour).name(), suffix.isEmpty() ? QStringLiteral("gcode") : suffix));
    return names;
}

FileStatus exportGcode(const QString& path, const ExportScene& scene, const PlotOptions& plotOptions,
                       const GcodeOptions& options, const KeepGoing& going) {
    const PlotDrawing plot = orderedPlot(scene, plotOptions, going);
    // A stop during ordering returns failure with no message, and no file is written.
    if (going && !going())
        return {false, {}};
    return exportGcode(path, plot, plotOptions, options, going);
}

FileStatus exportGcode(const QString& path, const PlotDrawing& plot, const PlotOptions& plotOptions,
                       const GcodeOptions& options, const KeepGoing& going) {
    if (const QString error = gcodeError(plot, options); !error.isEmpty())
        return {false, error};
    if (!options.filePerLayer)
        return writeStreamAtomically(path, [&](const ByteSink& sink) {
            return writeGcode(plot, plotOptions, options, stoppingSink(sink, going));
        });
    const QStringList names = layerFileNames(path, plot);
    if (names.isEmpty())
        return {false, QStringLiteral("There is no drawing to write a layer of.")};
    // Each layer file is written atomically on its own, so files already written stay in place
    // when a later one fails. The error names the file that failed.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const FileStatus status = writeStreamAtomically(names[i], [&](const ByteSink& sink) {
            return writeGcode(plot, plotOptions, options, i == 0 ? stoppingSink(sink, going) : sink, int(i));
        });
        if (!status)
            return {false, QFileInfo(names[i]).fileName() + QStringLiteral(": ") + status.error};
    }
    return {};
}

} // namespace orbelin
