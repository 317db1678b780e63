/*
 * Judges the curves of Surprise and Evolve and measures their ink. tracedPoints samples one copy
 * of the curve about the origin. countInk walks those points over the canvas in half-pixel steps,
 * counting inked pixels and repeat crossings. checkCurve applies the rules from cheapest to
 * dearest (closure and turns, fit, traced shape, ink) and returns the first failure. inkCount and
 * factsLine expose the same measurements to other callers.
 */
#include "explore/ExploreRules.h"

#include "engine/CurveKind.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orbelin {

namespace {

// A curve that comes back to a pixel after moving on by this many pixels crosses it again.
constexpr double kCrossingGap = 3.0;
// Segments are walked in steps of at most this many pixels.
constexpr double kWalkStep = 0.5;

// One copy of the curve's points about (0, 0), at its scale.
std::vector<double> tracedPoints(const SpiralParameters& spiral, const CurveFacts& facts) {
    // segmentsPerCopy segments need one more point. Points are stored as interleaved x, y pairs,
    // so the buffer holds 2·count doubles.
    const qint64 count = facts.segmentsPerCopy() + 1;
    std::vector<double> xy(std::size_t(2 * count));
    curveKind(spiral).trace(spiral)->points(0, qsizetype(count), xy.data());
    return xy;
}

// The points lie about (0, 0); cx and cy shift them onto canvas pixels.
InkCount countInk(const std::vector<double>& xy, double cx, double cy, QSize canvas, int stopAbove) {
    InkCount ink;
    const qsizetype points = qsizetype(xy.size() / 2);
    if (points < 2 || canvas.isEmpty())
        return ink;
    // Only the pixels within the curve's box are counted.
    double minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
    for (qsizetype i = 1; i < points; ++i) {
        minX = std::min(minX, xy[2 * i]);
        maxX = std::max(maxX, xy[2 * i]);
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    // The box is clamped to the canvas, so the grid is never larger than the canvas. visit skips
    // points outside the box without stopping the walk.
    const int left = std::clamp(int(std::floor(minX + cx)), 0, canvas.width() - 1);
    const int right = std::clamp(int(std::floor(maxX + cx)), 0, canvas.width() - 1);
    const int top = std::clamp(int(std::floor(minY + cy)), 0, canvas.height() - 1);
    const int bottom = std::clamp(int(std::floor(maxY + cy)), 0, canvas.height() - 1);
    const int w = right - left + 1;
    const int h = bottom - top + 1;
    // Each cell keeps a crossing count, which saturates at 255, and the path distance at which it
    // was last touched.
    std::vector<quint8> crossings(std::size_t(w) * std::size_t(h), 0);
    std::vector<float> lastAt(crossings.size(), 0.0f);
    double along = 0.0;
    auto visit = [&](double x, double y) {
        const int px = int(std::floor(x + cx)) - left;
        const int py = int(std::floor(y + cy)) - top;
        if (px < 0 || py < 0 || px >= w || py >= h)
            return true;
        const std::size_t cell = std::size_t(py) * std::size_t(w) + std::size_t(px);
        // A first visit counts a new inked pixel. A return within 3 pixels of path since the last
        // touch belongs to the same pass and only refreshes lastAt; a later return counts another
        // crossing. Touched at 10 and again at 12 is one pass; touched again at 50 is a second
        // crossing.
        if (crossings[cell] == 0) {
            ++ink.inked;
        } else if (along - double(lastAt[cell]) <= kCrossingGap) {
            lastAt[cell] = float(along);
            return true;
        }
        if (crossings[cell] < 255)
            ++crossings[cell];
        lastAt[cell] = float(along);
        ink.maxCrossings = std::max(ink.maxCrossings, int(crossings[cell]));
        // Once maxCrossings passes stopAbove, false ends the walk, and the counts gathered so far
        // are returned.
        return ink.maxCrossings <= stopAbove;
    };
    visit(xy[0], xy[1]);
    for (qsizetype i = 1; i < points; ++i) {
        const double x0 = xy[2 * i - 2], y0 = xy[2 * i - 1];
        const double dx = xy[2 * i] - x0, dy = xy[2 * i + 1] - y0;
        const double length = std::hypot(dx, dy);
        // A segment 1.2 pixels long takes ceil(2.4) = 3 steps of 0.4 pixels each.
        const int steps = std::max(1, int(std::ceil(length / kWalkStep)));
        for (int s = 1; s <= steps; ++s) {
            along += length / steps;
            if (!visit(x0 + dx * s / steps, y0 + dy * s / steps))
                return ink;
        }
    }
    return ink;
}

} // namespace

QString verdictText(CurveVerdict verdict) {
    switch (verdict) {
    case CurveVerdict::Fine:
        return QStringLiteral("fine");
    case CurveVerdict::Open:
        return QStringLiteral("does not close within the turn limit");
    case CurveVerdict::Degenerate:
        return QStringLiteral("degenerate");
    case CurveVerdict::TooLarge:
        return QStringLiteral("does not fit the canvas");
    case CurveVerdict::Sparse:
        return QStringLiteral("too little ink");
    case CurveVerdict::TooDense:
        return QStringLiteral("too dense to plot");
    }
    return {};
}

InkCount inkCount(const SpiralParameters& spiral, QSize canvas, int stopAbove) {
    const CurveFacts facts = curveFacts(spiral);
    // A curve with no segments gets a zero InkCount.
    if (facts.segmentsPerCopy() <= 0)
        return {};
    return countInk(tracedPoints(spiral, facts), spiral.centerX, spiral.centerY, canvas, stopAbove);
}

double roomAround(const SpiralParameters& spiral, const ExploreLimits& limits) {
    // With the centre at (160, 120) on a 320×240 canvas and a margin of 8, the room is 112. A
    // centre off the canvas gives a negative room.
    const double room = std::min({spiral.centerX, spiral.centerY, limits.canvas.width() - spiral.centerX,
                                  limits.canvas.height() - spiral.centerY});
    return room - limits.margin;
}

CurveVerdict checkCurve(const SpiralParameters& spiral, const ExploreLimits& limits) {
    const CurveFacts facts = curveFacts(spiral);
    // Open covers a curve that does not close, makes fewer than one turn, or makes more than
    // turnLimit turns.
    if (!facts.closes || facts.turns < 1 || facts.turns > limits.turnLimit)
        return CurveVerdict::Open;
    if (facts.segmentsPerCopy() <= 0)
        return CurveVerdict::Degenerate;
    // The classic circles: a wheel as large as the ring or larger cannot roll inside it.
    if (spiral.kind() == CurveKindId::Circles && !spiral.outside && spiral.inner >= spiral.outer)
        return CurveVerdict::Degenerate;
    // The reach is compared with the room before anything is traced, since tracing costs more.
    if (facts.reach > roomAround(spiral, limits))
        return CurveVerdict::TooLarge;

    const std::vector<double> xy = tracedPoints(spiral, facts);
    double minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
    double nearest = std::hypot(xy[0], xy[1]), farthest = nearest;
    // The radii are distances from the curve's centre, since the points lie about (0, 0).
    for (std::size_t i = 2; i + 1 < xy.size(); i += 2) {
        minX = std::min(minX, xy[i]);
        maxX = std::max(maxX, xy[i]);
        minY = std::min(minY, xy[i + 1]);
        maxY = std::max(maxY, xy[i + 1]);
        const double r = std::hypot(xy[i], xy[i + 1]);
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
    }
    // A box 100 wide and 7 high fails as a line, since 7 is below 8% of 100. Radii from 49 to 50
    // fail as a circle, since the spread of 1 is below 1.5.
    const double wide = maxX - minX, high = maxY - minY;
    // A point, a line (or a sliver of an ellipse) and a circle are not worth a surprise.
    if (std::max(wide, high) < 8.0 || std::min(wide, high) < 0.08 * std::max(wide, high) ||
        farthest - nearest < 0.03 * farthest)
        return CurveVerdict::Degenerate;

    // maxCrossings doubles as stopAbove, so the walk stops at the first pixel past the limit.
    // inked is then undercounted, which is why TooDense is tested before the ink share.
    const InkCount ink = countInk(xy, spiral.centerX, spiral.centerY, limits.canvas, limits.maxCrossings);
    if (ink.maxCrossings > limits.maxCrossings)
        return CurveVerdict::TooDense;
    // For 320×240 the area is 76800, so minInk 0.02 needs at least 1536 inked pixels and maxInk
    // 0.25 allows at most 19200.
    const double area = double(limits.canvas.width()) * double(limits.canvas.height());
    if (double(ink.inked) < limits.minInk * area)
        return CurveVerdict::Sparse;
    if (double(ink.inked) > limits.maxInk * area)
        return CurveVerdict::TooDense;
    return CurveVerdict::Fine;
}

QString factsLine(const SpiralParameters& spiral) {
    const CurveFacts f = curveFacts(spiral);
    // closes reads "yes" only when the curve closes and also has segments.
    return QStringLiteral("turns=%1 petals=%2 symmetry=%3 segments=%4 closes=%5")
        .arg(f.turns)
        .arg(f.petals)
        .arg(f.symmetry)
        .arg(f.segments())
        .arg(f.closes && f.segments() > 0 ? QStringLiteral("yes") : QStringLiteral("no"));
}

} // namespace orbelin
