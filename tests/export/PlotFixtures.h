/*
 * Reads plot SVG output back into paths and measures how far one set of paths lies from another.
 * readPlotSvg walks the XML elements, keeps the root's size attributes, opens a ReadLayer for each
 * g and adds the paths that readPathData parses from each path's d to the latest layer. It counts
 * every other element and every fill. SegmentGrid files segments into square cells keyed by
 * floored coordinates, and farthest uses it to find each point's nearest segment while looking
 * only one cell around. Distances below one cell are exact; larger ones can come out larger than
 * the true distance, or infinite.
 */
#pragma once

#include "export/Polyline.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>
#include <vector>

namespace orbelin::test {

// A path closed by z keeps its points as read; closed records the z.
struct ReadPath {
    Polyline points; // absolute, mm
    bool closed = false;
};

// mode and label come from the inkscape namespace attributes, stroke and fill from plain
// attributes.
struct ReadLayer {
    QString mode, label, stroke, fill;
    std::vector<ReadPath> paths;
};

struct ReadPlotSvg {
    QString error; // empty when the XML was well formed
    QString width, height, viewBox;
    std::vector<ReadLayer> layers;
    // Counts every start element that is neither the svg root, a g, nor a path inside a layer; a
    // path before any g counts here.
    int otherShapes = 0; // rect, image, circle... anything drawn outside a layer's paths
    // Counts any start element with such a fill, the root and groups included.
    int fills = 0;       // paths or groups with a fill other than none
};

// Reads SVG path data made of M, L, l and z (absolute moves and lines, relative lines).
inline std::vector<ReadPath> readPathData(const QString& d) {
    std::vector<ReadPath> paths;
    QChar command;
    QPointF pen;
    // The position is shared by the main loop and the number lambda, which advances it.
    qsizetype i = 0;
    // Skips separators, then takes an optional sign followed by digits and dots; an empty slice
    // converts to 0.
    auto number = [&]() -> double {
        while (i < d.size() && (d[i] == u' ' || d[i] == u','))
            ++i;
        const qsizetype start = i;
        if (i < d.size() && (d[i] == u'-' || d[i] == u'+'))
            ++i;
        while (i < d.size() && (d[i].isDigit() || d[i] == u'.'))
            ++i;
        return d.mid(start, i - start).toDouble();
    };
    while (i < d.size()) {
        const QChar c = d[i];
        if (c == u' ' || c == u',') {
            ++i;
            continue;
        }
        if (c.isLetter()) {
            command = c;
            ++i;
            // z closes the most recent path, and is ignored when no path exists yet.
            if (c == u'z' || c == u'Z') {
                if (!paths.empty())
                    paths.back().closed = true;
            }
            continue;
        }
        const double x = number();
        const double y = number();
        if (command == u'M') {
            pen = QPointF(x, y);
            paths.push_back({{pen}, false});
            // As in SVG, coordinate pairs after a move are read as absolute lines.
            command = u'L';
        } else if (command == u'L') {
            pen = QPointF(x, y);
            paths.back().points.push_back(pen);
        } else if (command == u'l') {
            pen += QPointF(x, y);
            paths.back().points.push_back(pen);
        } else {
            // Any other command, or a number before any command, empties the whole result, so
            // callers see no paths rather than partial ones.
            return {};
        }
    }
    return paths;
}

inline ReadPlotSvg readPlotSvg(const QByteArray& bytes) {
    ReadPlotSvg svg;
    QXmlStreamReader xml(bytes);
    const QString inkscape = QStringLiteral("http://www.inkscape.org/namespaces/inkscape");
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString fill = a.value(QStringLiteral("fill")).toString();
        if (!fill.isEmpty() && fill != u"none")
            ++svg.fills;
        if (xml.name() == u"svg") {
            svg.width = a.value(QStringLiteral("width")).toString();
            svg.height = a.value(QStringLiteral("height")).toString();
            svg.viewBox = a.value(QStringLiteral("viewBox")).toString();
        } else if (xml.name() == u"g") {
            // Every g opens a new layer, nested groups included, and later paths go to it.
            svg.layers.push_back({a.value(inkscape, QStringLiteral("groupmode")).toString(),
                                  a.value(inkscape, QStringLiteral("label")).toString(),
                                  a.value(QStringLiteral("stroke")).toString(),
                                  fill,
                                  {}});
        } else if (xml.name() == u"path" && !svg.layers.empty()) {
            for (ReadPath& p : readPathData(a.value(QStringLiteral("d")).toString()))
                svg.layers.back().paths.push_back(std::move(p));
        } else {
            ++svg.otherShapes;
        }
    }
    // The error text is set only for malformed XML; whatever was read before the error is kept.
    if (xml.hasError())
        svg.error = xml.errorString();
    return svg;
}

// The segments of polylines sorted into square cells, to find those near a point quickly.
class SegmentGrid {
public:
    explicit SegmentGrid(double cell) : cell_(cell) {}

    void add(const Polyline& line, bool closed) {
        const std::size_t n = line.size();
        // A closed line adds one more segment, from the last point back to the first through the
        // modulo: three points give 0-1 and 1-2, and closed also 2-0. An empty line adds nothing.
        for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
            const QPointF a = line[i];
            const QPointF b = line[(i + 1) % n];
            const std::size_t index = segments_.size();
            segments_.push_back({a, b});
            // Each segment is filed in every cell of its bounding box, which may include cells it
            // never crosses; they only add candidates.
            for (qint64 x = key(std::min(a.x(), b.x())); x <= key(std::max(a.x(), b.x())); ++x)
                for (qint64 y = key(std::min(a.y(), b.y())); y <= key(std::max(a.y(), b.y())); ++y)
                    cells_[cellKey(x, y)].append(index);
        }
        // A single point becomes a zero-length segment so that it can still be found.
        if (n == 1) {
            segments_.push_back({line[0], line[0]});
            cells_[cellKey(key(line[0].x()), key(line[0].y()))].append(segments_.size() - 1);
        }
    }

    // The distance from p to the nearest segment within one cell of it (infinity if none).
    double distance(QPointF p) const {
        double best = std::numeric_limits<double>::infinity();
        const qint64 cx = key(p.x()), cy = key(p.y());
        // The 3 by 3 cells around p.
        for (qint64 x = cx - 1; x <= cx + 1; ++x)
            for (qint64 y = cy - 1; y <= cy + 1; ++y) {
                const auto it = cells_.constFind(cellKey(x, y));
                if (it == cells_.cend())
                    continue;
                for (std::size_t s : *it)
                    best = std::min(best, distanceToSegment(p, segments_[s].first, segments_[s].second));
            }
        return best;
    }

private:
    qint64 key(double v) const { return qint64(std::floor(v / cell_)); }
    // x goes into the high 32 bits; y is cut to 32 bits first so a negative y cannot spill into
    // them. For example, x = 1 and y = -1 give 0x1FFFFFFFF.
    static quint64 cellKey(qint64 x, qint64 y) { return (quint64(x) << 32) ^ quint64(quint32(y)); }

    double cell_;
    std::vector<std::pair<QPointF, QPointF>> segments_;
    QHash<quint64, QList<std::size_t>> cells_;
};

// The largest distance from a point of `from` to the lines of `to`.
inline double farthest(const std::vector<ReadPath>& from, const std::vector<ReadPath>& to, double cell) {
    // Only `to` is put in the grid; the result is 0 when `from` has no points, and infinity when
    // any point has no segment within a cell.
    SegmentGrid grid(cell);
    for (const ReadPath& p : to)
        grid.add(p.points, p.closed);
    double worst = 0.0;
    for (const ReadPath& p : from)
        for (const QPointF& q : p.points)
            worst = std::max(worst, grid.distance(q));
    return worst;
}

} // namespace orbelin::test
