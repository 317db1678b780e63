#pragma once

#include "PlotFixtures.h"

#include "export/GcodeWriter.h"
#include "export/ThetaRho.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>

namespace orbelin::test {

// G-code read back as a machine would run it: the pen's state from the profile's own pen-up and
// pen-down commands (the first line of each part), positions from the G0 and G1 moves.
struct ReadGcode {
    std::vector<ReadPath> stretches;            // each pen-down stretch, in mm on the sheet (y downwards)
    int drawsWhileUp = 0;                       // G1 moves in X or Y with the pen up
    int travelsWhileDown = 0;                   // G0 moves with the pen down
    int outsidePaper = 0;                       // positions beyond the sheet
    int pauses = 0;                             // M0
    QStringList pauseComments;                  // the comment lines just before each pause
    bool millimetres = false, absolute = false; // G21 and G90 before the first move
    bool penDownAtEnd = false;
    QString unknown; // the first line that is neither a comment, a move, a pen command nor a known word
};

inline std::optional<double> gcodeWord(const QString& line, QChar letter) {
    const QRegularExpression word(QStringLiteral("(?:^|\\s)%1(-?[0-9]*\\.?[0-9]+)").arg(letter));
    const QRegularExpressionMatch m = word.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

inline ReadGcode readGcode(const QByteArray& bytes, const GcodeTemplate& profile, QSizeF sheet,
                           MachineOrigin origin) {
    auto firstLine = [](const QString& part) { return part.split(u'\n').value(0).trimmed(); };
    const QString penUp = firstLine(profile[GcodePart::PenUp]);
    const QString penDown = firstLine(profile[GcodePart::PenDown]);
    // Back from the machine's coordinates to the sheet's.
    const QPointF shift = machinePoint(QPointF(0.0, 0.0), sheet, origin);
    auto onSheet = [&](QPointF m) { return QPointF(m.x() - shift.x(), shift.y() - m.y()); };

    ReadGcode g;
    bool down = false;
    bool moved = false;
    QPointF position = onSheet(QPointF(0.0, 0.0));
    QString lastComment;
    for (const QByteArray& raw : bytes.split('\n')) {
        QString line = QString::fromUtf8(raw);
        if (const qsizetype semicolon = line.indexOf(u';'); semicolon >= 0) {
            if (line.left(semicolon).trimmed().isEmpty())
                lastComment = line.mid(semicolon + 1).trimmed();
            line.truncate(semicolon);
        }
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line == penDown) {
            down = true;
            g.stretches.push_back({{position}, false});
            continue;
        }
        if (line == penUp) {
            down = false;
            continue;
        }
        if (line == u"G21") {
            g.millimetres = !moved;
            continue;
        }
        if (line == u"G90") {
            g.absolute = !moved;
            continue;
        }
        if (line == u"M0") {
            ++g.pauses;
            g.pauseComments.append(lastComment);
            continue;
        }
        const bool g0 = line.startsWith(QStringLiteral("G0 ")) || line == u"G0";
        const bool g1 = line.startsWith(QStringLiteral("G1 ")) || line == u"G1";
        const std::optional<double> x = gcodeWord(line, u'X');
        const std::optional<double> y = gcodeWord(line, u'Y');
        if ((g0 || g1) && (x || y)) {
            moved = true;
            const QPointF machine = machinePoint(position, sheet, origin);
            position = onSheet(QPointF(x.value_or(machine.x()), y.value_or(machine.y())));
            if (position.x() < -1e-9 || position.y() < -1e-9 || position.x() > sheet.width() + 1e-9 ||
                position.y() > sheet.height() + 1e-9)
                ++g.outsidePaper;
            if (g1 && !down)
                ++g.drawsWhileUp;
            if (g0 && down)
                ++g.travelsWhileDown;
            if (g1 && down)
                g.stretches.back().points.push_back(position);
            continue;
        }
        if (line.startsWith(QStringLiteral("G4 ")) || line == u"M5" ||
            line.startsWith(QStringLiteral("G0 Z")) || line.startsWith(QStringLiteral("G1 Z")) ||
            line.startsWith(QStringLiteral("M3 ")) || line.startsWith(QStringLiteral("M4 ")))
            continue;
        if (g.unknown.isEmpty())
            g.unknown = line;
    }
    g.penDownAtEnd = down;
    return g;
}

// The plot SVG's paths as a pen draws them: a closed path comes back to its first point.
inline std::vector<ReadPath> drawnPaths(const ReadPlotSvg& svg) {
    std::vector<ReadPath> paths;
    for (const ReadLayer& layer : svg.layers)
        for (ReadPath p : layer.paths) {
            if (p.closed)
                p.points.push_back(p.points.front());
            p.closed = false;
            paths.push_back(std::move(p));
        }
    return paths;
}

// The largest distance between corresponding points of two lists of paths, or infinity when they
// differ in the number of paths or of points.
inline double pointwiseDistance(const std::vector<ReadPath>& a, const std::vector<ReadPath>& b) {
    if (a.size() != b.size())
        return std::numeric_limits<double>::infinity();
    double worst = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].points.size() != b[i].points.size())
            return std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < a[i].points.size(); ++k)
            worst = std::max(worst, std::hypot(a[i].points[k].x() - b[i].points[k].x(),
                                               a[i].points[k].y() - b[i].points[k].y()));
    }
    return worst;
}

// A theta-rho file read back: its points, or the first line that is not "theta rho".
struct ReadTrack {
    std::vector<ThetaRhoPoint> points;
    QString bad;
};
inline ReadTrack readThetaRho(const QByteArray& bytes) {
    ReadTrack t;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        bool okTheta = false, okRho = false;
        const double theta = words.value(0).toDouble(&okTheta);
        const double rho = words.value(1).toDouble(&okRho);
        if (words.size() != 2 || !okTheta || !okRho) {
            if (t.bad.isEmpty())
                t.bad = QString::fromLatin1(line);
            continue;
        }
        t.points.push_back({theta, rho});
    }
    return t;
}

} // namespace orbelin::test
