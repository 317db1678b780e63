/*
 * Turns an export scene's drawn passes into plot layers in millimetres on a sheet, then orders and
 * measures them. drawnPasses lists the passes, merging repeats of the same curve and colour and
 * splitting a gradient along the curve into one pass per pen. plotDrawing traces each curve, cuts
 * the drawn segment ranges into canvas paths clipped to the canvas, and groups them into one layer
 * per colour. It then finds the drawing's bounds, picks a scale and shift, simplifies each path
 * and maps it onto the sheet. plotSummary measures the paths in the order they stand, so its
 * travel reflects orderForPlotting only when it runs after it.
 */
#include "export/PlotPaths.h"

#include "engine/CurveKind.h"
#include "engine/SpiralRun.h"
#include "engine/TracedDrawing.h"
#include "export/PlotNumbers.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orbelin {

QSizeF paperSize(Paper paper) {
    switch (paper) {
    case Paper::A5:
        return {148.0, 210.0};
    case Paper::A4:
        return {210.0, 297.0};
    case Paper::A3:
        return {297.0, 420.0};
    case Paper::Letter:
        return {215.9, 279.4};
    case Paper::Legal:
        return {215.9, 355.6};
    case Paper::Custom:
        break;
    }
    // Custom has no fixed size here; PlotOptions::sheet uses customSize for it instead, and
    // anything else falls back to A4.
    return {210.0, 297.0};
}

QString paperName(Paper paper) {
    switch (paper) {
    case Paper::A5:
        return QStringLiteral("A5");
    case Paper::A4:
        return QStringLiteral("A4");
    case Paper::A3:
        return QStringLiteral("A3");
    case Paper::Letter:
        return QStringLiteral("Letter");
    case Paper::Legal:
        return QStringLiteral("Legal");
    case Paper::Custom:
        return QStringLiteral("Custom");
    }
    return {};
}

// Matches against paperName without regard to case, so "a4" gives A4 and "custom" gives Custom.
std::optional<Paper> paperFromName(const QString& name) {
    for (Paper p : {Paper::A5, Paper::A4, Paper::A3, Paper::Letter, Paper::Legal, Paper::Custom})
        if (name.compare(paperName(p), Qt::CaseInsensitive) == 0)
            return p;
    return std::nullopt;
}

// A standard paper is turned so that landscape puts its longer side across: A4 landscape is 297 x
// 210. A custom size is kept as given and only transposed for landscape, so a custom 300 x 200
// stays 300 wide in portrait.
QSizeF PlotOptions::sheet() const {
    const QSizeF size = paper == Paper::Custom ? customSize : paperSize(paper);
    const double shorter = std::min(size.width(), size.height());
    const double longer = std::max(size.width(), size.height());
    if (paper == Paper::Custom)
        return landscape ? size.transposed() : size;
    return landscape ? QSizeF(longer, shorter) : QSizeF(shorter, longer);
}

namespace {

// Segments [first, last) of a pass.
struct SegmentRange {
    qint64 first = 0;
    qint64 last = 0;
};

// One pen's pass over one curve, with as many of its segments as were drawn.
struct DrawnPass {
    SpiralParameters curve; // the drawing with its pen left out: what decides where the pass runs
    QRgb colour = 0;
    int width = 1;
    qint64 segments = 0;
    const DrawnSpiral* drawing = nullptr;
    int pen = -1; // of a gradient along the curve: the pen's number; -1 for the whole pass
};

// Clearing the type, pen width and both colours lets drawnPasses treat passes that differ only in
// these as the same line on the paper.
SpiralParameters curveOf(SpiralParameters s) {
    s.type = 0;
    s.penWidth = 0;
    s.color1 = 0;
    s.color2 = 0;
    return s;
}

// The passes of the scene in drawing order, each as far as it was drawn; a gradient along the
// curve as a pass for each of `pens` pens. A pass of a colour and curve already drawn is taken
// into the first one: the pen runs over the same line again.
std::vector<DrawnPass> drawnPasses(const ExportScene& scene, int pens) {
    std::vector<DrawnPass> passes;
    // A repeat of colour, pen and curve keeps the first pass's place in the order, with the larger
    // segment count and the wider pen of the two.
    auto add = [&](const DrawnPass& p) {
        auto same = std::find_if(passes.begin(), passes.end(), [&](const DrawnPass& q) {
            return q.colour == p.colour && q.pen == p.pen && q.curve == p.curve;
        });
        if (same == passes.end()) {
            passes.push_back(p);
        } else {
            same->segments = std::max(same->segments, p.segments);
            same->width = std::max(same->width, p.width);
        }
    };
    for (const DrawnSpiral& drawn : scene.drawings) {
        const QList<SpiralPass> own = spiralPasses(drawn.spiral);
        if (own.isEmpty() || drawn.segments <= 0)
            continue;
        // The segments of a pass, without tracing it.
        const qint64 perPass = curveFacts(drawn.spiral).segments();
        // The drawn segments are handed out one pass at a time: 250 drawn with 100 per pass and 3
        // passes gives 100, 100 and 50. With only 30 drawn, the first pass gets 30 and the loop
        // stops at the second.
        qint64 left = std::min<qint64>(drawn.segments, perPass * own.size());
        for (const SpiralPass& pass : own) {
            const qint64 segments = std::min(left, perPass);
            if (segments <= 0)
                break;
            left -= segments;
            const DrawnPass p{curveOf(drawn.spiral), toQRgb(pass.color), pass.width, segments, &drawn};
            // A plain pass keeps pen -1 and its own colour, and is drawn whole up to its segment
            // count.
            if (!drawn.spiral.isAlongCurve()) {
                add(p);
                continue;
            }
            // Each pen gets the full segment count; which of those segments a pen actually draws
            // is decided later from penRuns.
            for (int pen = 0; pen < pens; ++pen) {
                DrawnPass q = p;
                q.pen = pen;
                q.colour = plotPenColour(drawn.spiral, pen, pens);
                add(q);
            }
        }
    }
    return passes;
}

// The segments of one pass of a curve coloured along its length that each pen draws: runs of
// segments, each with its pen, in order.
struct PenRun {
    qint64 first = 0;
    int pen = 0;
};
// Each segment's place within its copy (k % perCopy) gives a fraction along the gradient and so a
// pen, and a new run starts only where the pen changes. Pens 0, 0, 1, 1, 1, 2 give runs starting
// at 0, 2 and 5. With no segments per copy, every segment takes place 0.
std::vector<PenRun> penRuns(const SpiralParameters& spiral, qint64 perPass, int pens) {
    std::vector<PenRun> runs;
    const qint64 perCopy = curveFacts(spiral).segmentsPerCopy();
    for (qint64 k = 0; k < perPass; ++k) {
        const int pen = plotPenOf(alongFraction(spiral, perCopy > 0 ? k % perCopy : 0, perCopy), pens);
        if (runs.empty() || runs.back().pen != pen)
            runs.push_back({k, pen});
    }
    return runs;
}

// Whether a whole pass's end comes back to its start: the tracer's steps through a turn add up in
// single precision, so its last step may stop short of the turn's end by up to a step.
bool endsWhereItStarts(const Polyline& line) {
    // Fewer than four points never count as a loop.
    if (line.size() < 4)
        return false;
    auto length = [](QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); };
    // The allowed gap is half again the longer of the first and last steps, or 1e-3 if that is
    // larger. With 2-pixel steps, ends 2.5 apart close the loop (2.5 <= 3).
    const double step = std::max(length(line[0], line[1]), length(line[line.size() - 2], line.back()));
    return length(line.front(), line.back()) <= std::max(1.5 * step, 1e-3);
}

struct CanvasPath {
    Polyline points; // canvas units: (0, 0) the canvas's top left corner, a pixel 1 x 1
    bool closed = false;
};

// The pieces of the segment ranges of a pass inside the canvas. A chain (a copy of the curve)
// drawn whole by one range that ends where it starts is a loop.
std::vector<CanvasPath> canvasPaths(const SegmentChains& traced, const std::vector<SegmentRange>& ranges,
                                    QSize canvas, qint64& points) {
    std::vector<CanvasPath> out;
    struct Piece {
        Polyline line;
        bool whole;
    };
    std::vector<Piece> chains;
    // chainFirst is the segment index where chain c starts, and a chain of n points has n - 1
    // segments. With chains of 11 and 6 points, range [8, 12) takes segments 8 to 10 of the first
    // chain and local segments 0 to 2 of the second.
    for (const SegmentRange& range : ranges) {
        qint64 chainFirst = 0;
        for (qsizetype c = 0; c < traced.chainCount() && chainFirst < range.last; ++c) {
            const qint64 chainSegments = traced.chainPoints(c) - 1;
            const qint64 from = std::max(range.first, chainFirst);
            const qint64 to = std::min(range.last, chainFirst + chainSegments);
            if (from < to) {
                const float* xy = traced.chain(c) + 2 * (from - chainFirst);
                Polyline line;
                line.reserve(std::size_t(to - from + 1));
                // A canvas pixel stands for the point at its centre.
                for (qint64 i = 0; i <= to - from; ++i)
                    line.emplace_back(double(xy[2 * i]) + 0.5, double(xy[2 * i + 1]) + 0.5);
                // A piece is whole only when the range covers its chain from the first segment to
                // the last, so a partly drawn copy is never closed.
                chains.push_back({std::move(line), from == chainFirst && to == chainFirst + chainSegments});
            }
            chainFirst += chainSegments;
        }
    }
    const QRectF rect(0.0, 0.0, canvas.width(), canvas.height());
    for (Piece& chain : chains) {
        Polyline& line = chain.line;
        dropRepeats(line);
        bool closed = false;
        if (chain.whole && endsWhereItStarts(line)) {
            closed = true;
            // The end is the start again, or a step short of it: the loop closes by itself.
            if (line.back() == line.front() ||
                std::hypot(line.back().x() - line.front().x(), line.back().y() - line.front().y()) < 1e-3)
                line.pop_back();
        }
        // A loop stays closed only if clipping leaves it whole inside the canvas. Cut pieces are
        // open, and their points are what tracedPoints counts.
        bool wholeInside = false;
        std::vector<Polyline> pieces = clipToRect(line, closed, rect, &wholeInside);
        for (Polyline& piece : pieces) {
            points += qint64(piece.size());
            out.push_back({std::move(piece), closed && wholeInside});
        }
    }
    return out;
}

// The closing segment is counted only for a closed path of more than two points.
double length(const Polyline& p, bool closed) {
    double sum = 0.0;
    for (std::size_t i = 1; i < p.size(); ++i)
        sum += std::hypot(p[i].x() - p[i - 1].x(), p[i].y() - p[i - 1].y());
    if (closed && p.size() > 2)
        sum += std::hypot(p.front().x() - p.back().x(), p.front().y() - p.back().y());
    return sum;
}

double distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

// Rounds the clamped fraction times (pens - 1): 0.4 with 4 pens is 1.2, so pen 1. A count below 1
// is treated as 1, which always gives pen 0.
int plotPenOf(double fraction, int pens) {
    return int(std::lround(std::clamp(fraction, 0.0, 1.0) * (std::max(pens, 1) - 1)));
}

// Pen 0 sits at fraction 0 and the last pen at 1; with 4 pens, pen 2 sits at 2/3. A single pen
// takes the colour at 0.
QRgb plotPenColour(const SpiralParameters& spiral, int pen, int pens) {
    return toQRgb(alongColourAt(spiral, pens > 1 ? double(pen) / double(pens - 1) : 0.0));
}

PlotDrawing plotDrawing(const ExportScene& scene, const PlotOptions& options, const KeepGoing& going) {
    PlotDrawing plot;
    plot.sheet = options.sheet();

    struct LayerPaths {
        QRgb colour;
        int width;
        std::vector<CanvasPath> paths;
    };
    std::vector<LayerPaths> layers;
    // The same clamped count goes to drawnPasses and penRuns, so pen numbers agree between passes
    // and runs.
    const int pens = std::clamp(options.pens, kMinPlotPens, kMaxPlotPens);
    const SpiralParameters* tracedCurve = nullptr;
    SegmentChains traced;
    std::vector<PenRun> runs;
    for (const DrawnPass& pass : drawnPasses(scene, pens)) {
        if (going && !going())
            return plot;
        // A curve is traced again only when this pass's spiral differs from the last one traced.
        // Runs are worked out over the whole traced pass and cut to each pass's segment count
        // below. tracedCurve points into the scene, which outlives the loop.
        if (!tracedCurve || !(*tracedCurve == pass.drawing->spiral)) {
            traced = tracePass(pass.drawing->spiral);
            tracedCurve = &pass.drawing->spiral;
            runs =
                pass.pen < 0 ? std::vector<PenRun>() : penRuns(pass.drawing->spiral, traced.segments, pens);
        }
        std::vector<SegmentRange> ranges;
        if (pass.pen < 0) {
            ranges.push_back({0, pass.segments});
        } else {
            // Each run of this pen becomes a range ending where the next run starts, capped at the
            // pass's segments. Runs starting at 0 (pen 0), 40 (pen 1) and 90 (pen 0), with 100
            // segments, give pen 0 the ranges [0, 40) and [90, 100).
            for (std::size_t r = 0; r < runs.size() && runs[r].first < pass.segments; ++r)
                if (runs[r].pen == pass.pen)
                    ranges.push_back({runs[r].first, r + 1 < runs.size()
                                                         ? std::min(pass.segments, runs[r + 1].first)
                                                         : pass.segments});
        }
        std::vector<CanvasPath> paths = canvasPaths(traced, ranges, scene.size, plot.tracedPoints);
        // A pass lying wholly outside the canvas adds nothing and starts no layer.
        if (paths.empty())
            continue;
        // Layers are keyed by colour alone, so passes of one colour but different curves share a
        // layer, and the layer takes the widest pen among them.
        auto layer = std::find_if(layers.begin(), layers.end(),
                                  [&](const LayerPaths& l) { return l.colour == pass.colour; });
        if (layer == layers.end()) {
            layers.push_back({pass.colour, pass.width, {}});
            layer = layers.end() - 1;
        }
        layer->width = std::max(layer->width, pass.width);
        for (CanvasPath& p : paths)
            layer->paths.push_back(std::move(p));
    }

    // Where the drawing lies on the canvas, and so how it is laid on the sheet.
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    for (const LayerPaths& layer : layers)
        for (const CanvasPath& path : layer.paths)
            for (const QPointF& p : path.points) {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
            }
    // With nothing drawn, the plot keeps the chosen scale and a default origin.
    if (layers.empty()) {
        plot.mmPerPixel = options.mmPerPixel;
        plot.decimals = plotDecimals(options.tolerance);
        return plot;
    }
    double scale = options.mmPerPixel;
    // The scale is the smaller of the two that fit width and height inside the margins, with room
    // kept positive when the margins cover the sheet. A4 with 10 mm margins leaves 190 x 277; a
    // drawing 400 x 300 px gets min(0.475, 0.923) = 0.475 mm per pixel. An extent of zero is
    // ignored, and a single point keeps mmPerPixel.
    if (options.fit) {
        const double room = 1e-3;
        const double across = std::max(plot.sheet.width() - 2.0 * options.margin, room);
        const double down = std::max(plot.sheet.height() - 2.0 * options.margin, room);
        const double w = right - left;
        const double h = bottom - top;
        scale = std::min(w > 0.0 ? across / w : std::numeric_limits<double>::max(),
                         h > 0.0 ? down / h : std::numeric_limits<double>::max());
        if (scale == std::numeric_limits<double>::max())
            scale = options.mmPerPixel;
    }
    plot.mmPerPixel = scale;
    // Fitted, the drawing is centred; at a chosen scale, the canvas is, so that drawings keep
    // their places on it.
    const QPointF middle = options.fit ? QPointF((left + right) / 2.0, (top + bottom) / 2.0)
                                       : QPointF(scene.size.width() / 2.0, scene.size.height() / 2.0);
    // A canvas point q lands at shift + scale * q, which puts middle at the sheet's centre.
    const QPointF shift = QPointF(plot.sheet.width() / 2.0, plot.sheet.height() / 2.0) - scale * middle;
    plot.origin = shift;

    // Simplified in canvas units, so that the written numbers' rounding stays within the tolerance.
    plot.decimals = plotDecimals(options.tolerance);
    const double rounding = plotRoundingError(plot.decimals);
    // The rounding error of the written numbers is taken off the tolerance first, and the rest is
    // turned into canvas units. A tolerance of 0.02 mm gives 2 decimals and a rounding error of
    // about 0.00707, leaving 0.0129 mm, or about 0.052 px at 0.25 mm per pixel.
    const double tolerance = std::max(0.0, options.tolerance - rounding) / scale;
    for (LayerPaths& layer : layers) {
        if (going && !going())
            return plot;
        PlotLayer out;
        out.colour = layer.colour;
        // The canvas pen width scales with the drawing, so it is given in mm on the sheet.
        out.width = layer.width * scale;
        for (CanvasPath& path : layer.paths) {
            PlotPath p;
            p.closed = path.closed;
            p.points =
                path.closed ? simplifyClosed(path.points, tolerance) : simplifyOpen(path.points, tolerance);
            // A path simplified to a single point is dropped, and a closed path needs at least
            // three points to stay closed.
            if (p.points.size() < 2)
                continue;
            if (p.closed && p.points.size() < 3)
                p.closed = false;
            for (QPointF& q : p.points)
                q = shift + scale * q;
            plot.points += qint64(p.points.size());
            out.paths.push_back(std::move(p));
        }
        // A layer whose paths were all dropped is left out, so there may be fewer layers than
        // colours found.
        if (!out.paths.empty())
            plot.layers.push_back(std::move(out));
    }
    return plot;
}

// Picks paths greedily, nearest first, comparing every remaining path each time, so a layer of n
// paths takes about n squared tests. The pen's place carries from one layer to the next. Ties go
// to the first candidate found, since only a strictly nearer one replaces it.
void orderForPlotting(PlotDrawing& plot) {
    QPointF pen(0.0, 0.0);
    for (PlotLayer& layer : plot.layers) {
        std::vector<PlotPath> left = std::move(layer.paths);
        layer.paths.clear();
        while (!left.empty()) {
            double best = std::numeric_limits<double>::max();
            std::size_t which = 0, from = 0;
            bool reversed = false;
            for (std::size_t i = 0; i < left.size(); ++i) {
                const Polyline& p = left[i].points;
                if (left[i].closed) {
                    for (std::size_t k = 0; k < p.size(); ++k)
                        if (const double d = distance(pen, p[k]); d < best) {
                            best = d;
                            which = i;
                            from = k;
                            reversed = false;
                        }
                } else {
                    if (const double d = distance(pen, p.front()); d < best) {
                        best = d;
                        which = i;
                        reversed = false;
                    }
                    if (const double d = distance(pen, p.back()); d < best) {
                        best = d;
                        which = i;
                        reversed = true;
                    }
                }
            }
            PlotPath next = std::move(left[which]);
            // from is set only by closed candidates; an open path is either kept as it is or
            // reversed.
            left.erase(left.begin() + std::ptrdiff_t(which));
            if (next.closed)
                std::rotate(next.points.begin(), next.points.begin() + std::ptrdiff_t(from),
                            next.points.end());
            else if (reversed)
                std::reverse(next.points.begin(), next.points.end());
            // A closed path ends back at its first point, so the pen's next start is measured from
            // there.
            pen = next.closed ? next.points.front() : next.points.back();
            layer.paths.push_back(std::move(next));
        }
    }
}

// Travel is counted from the sheet's corner to each path's first point, and a closed path leaves
// the pen at its start. A speed of 0 or less adds no time for that part.
PlotSummary plotSummary(const PlotDrawing& plot, const PlotOptions& options) {
    PlotSummary s;
    QPointF pen(0.0, 0.0);
    for (const PlotLayer& layer : plot.layers) {
        ++s.layers;
        s.colours.append(layer.colour);
        for (const PlotPath& path : layer.paths) {
            ++s.paths;
            s.travel += distance(pen, path.points.front());
            s.penDown += length(path.points, path.closed);
            pen = path.closed ? path.points.front() : path.points.back();
        }
    }
    s.seconds = (options.drawSpeed > 0 ? s.penDown / options.drawSpeed : 0.0) +
                (options.travelSpeed > 0 ? s.travel / options.travelSpeed : 0.0);
    return s;
}

// Seconds are rounded before they are split: 125.6 s becomes 2 min 6 s. Only the first six colours
// are named, so eight colours show six names and "and 2 more". Lengths are turned from mm into
// metres with two decimals.
QString plotSummaryText(const PlotSummary& s, qint64 pointsBefore, qint64 pointsAfter) {
    QStringList colours;
    for (QRgb c : s.colours)
        colours.append(QColor(c).name());
    const qint64 total = std::llround(s.seconds);
    const qint64 minutes = total / 60;
    const qint64 seconds = total % 60;
    QString colourText = colours.mid(0, 6).join(QStringLiteral(", "));
    if (colours.size() > 6)
        colourText += QStringLiteral(" and %1 more").arg(colours.size() - 6);
    return QStringLiteral("Layers: %1 (%2)\nPaths: %3\nPoints: %4 before, %5 after\n"
                          "Pen down: %6 m, travel: %7 m\nPlotting time: about %8 min %9 s")
        .arg(s.layers)
        .arg(colourText)
        .arg(s.paths)
        .arg(pointsBefore)
        .arg(pointsAfter)
        .arg(s.penDown / 1000.0, 0, 'f', 2)
        .arg(s.travel / 1000.0, 0, 'f', 2)
        .arg(minutes)
        .arg(seconds);
}

} // namespace orbelin
