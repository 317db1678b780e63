/*
 * Polyline geometry for the exporters: distance to a segment, removal of repeated points,
 * Douglas-Peucker simplification of open and closed lines, and clipping to a rectangle.
 * Simplification works on a copy with repeats dropped; markKept flags points in a vector using an
 * explicit stack of spans, and keptPoints gathers the flagged ones in order. clipToRect cuts each
 * segment with Liang-Barsky and joins the inside parts that meet into pieces.
 */
#include "export/Polyline.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orbelin {

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    // The point of the segment nearest p is a + t(b - a), t being the projection clamped to [0,
    // 1]; a zero-length segment keeps t = 0 and measures to a. With p = (1, 1), a = (0, 0), b =
    // (2, 0): t = 0.5, distance 1.
    const double length2 = dx * dx + dy * dy;
    double t = 0.0;
    if (length2 > 0.0)
        t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}

void dropRepeats(Polyline& points) {
    if (points.empty())
        return;
    // Compacts in place: kept counts the points written so far, and each point is compared with
    // the last one kept.
    std::size_t kept = 1;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i] != points[kept - 1])
            points[kept++] = points[i];
    points.resize(kept);
}

namespace {

// Marks the points of [first, last] that Douglas-Peucker keeps; first and last are kept already.
void markKept(const Polyline& p, std::size_t first, std::size_t last, double tolerance,
              std::vector<char>& keep) {
    // An explicit stack of spans replaces recursion, so very long lines cannot exhaust the call
    // stack.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{first, last}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        // A span with no interior points has nothing to test.
        if (b <= a + 1)
            continue;
        // Starts below zero so some interior point is always chosen, even when every one lies on
        // the chord.
        double worst = -1.0;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = distanceToSegment(p[i], p[a], p[b]);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        // Only when the farthest interior point lies beyond the tolerance is it kept and both
        // sides split; otherwise every point strictly between a and b is dropped.
        if (worst > tolerance) {
            keep[at] = 1;
            spans.push_back({a, at});
            spans.push_back({at, b});
        }
    }
}

Polyline keptPoints(const Polyline& p, const std::vector<char>& keep) {
    Polyline out;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (keep[i])
            out.push_back(p[i]);
    return out;
}

} // namespace

Polyline simplifyOpen(const Polyline& points, double tolerance) {
    Polyline p = points;
    dropRepeats(p);
    // Two or fewer points, or a tolerance of zero or less, return the line with only its repeats
    // removed.
    if (p.size() <= 2 || tolerance <= 0.0)
        return p;
    std::vector<char> keep(p.size(), 0);
    keep.front() = keep.back() = 1;
    markKept(p, 0, p.size() - 1, tolerance, keep);
    return keptPoints(p, keep);
}

Polyline simplifyClosed(const Polyline& points, double tolerance) {
    Polyline p = points;
    dropRepeats(p);
    // A copy of the first point at the end is removed, since the loop closes implicitly.
    while (p.size() > 1 && p.back() == p.front())
        p.pop_back();
    // With three points or fewer the loop is returned unsimplified.
    if (p.size() <= 3 || tolerance <= 0.0)
        return p;
    // The loop as two open halves: from the first point to the one farthest from it, and back.
    std::size_t far = 0;
    double farthest = -1.0;
    // The far point splits the loop so both halves have distinct ends; a single span from the
    // first point back to itself would have a zero-length chord.
    for (std::size_t i = 1; i < p.size(); ++i) {
        const double d = std::hypot(p[i].x() - p[0].x(), p[i].y() - p[0].y());
        if (d > farthest) {
            farthest = d;
            far = i;
        }
    }
    // The first point is appended so the second half can end on it.
    p.push_back(p.front());
    std::vector<char> keep(p.size(), 0);
    keep[0] = keep[far] = keep.back() = 1;
    markKept(p, 0, far, tolerance, keep);
    markKept(p, far, p.size() - 1, tolerance, keep);
    keep.back() = 0; // the loop closes by itself
    return keptPoints(p, keep);
}

namespace {

// Liang-Barsky: the part of the segment inside the rectangle as parameters t0 <= t1 of [0, 1].
bool clipSegment(QPointF a, QPointF b, const QRectF& r, double& t0, double& t1) {
    t0 = 0.0;
    t1 = 1.0;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    // For the left, right, top and bottom edges, p is the step's component towards the outside and
    // q the distance inside, so t = q / p is where the segment's line meets that edge.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to an edge: rejected when outside it, otherwise that edge sets no limit.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // Edges being entered raise t0 and edges being left lower t1. For a = (-1, 0), b = (1, 0)
        // against [0, 2] x [-1, 1], the left edge gives t0 = -1 / -2 = 0.5, so the kept part
        // starts at (0, 0).
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool inside(QPointF p, const QRectF& r) {
    // Points on the edges count as inside.
    return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}

} // namespace

std::vector<Polyline> clipToRect(const Polyline& points, bool closed, const QRectF& rect, bool* wholeInside) {
    bool all = true;
    for (const QPointF& p : points)
        all = all && inside(p, rect);
    if (wholeInside)
        *wholeInside = all;
    // Nothing outside: the input comes back unchanged as one piece, or no piece when empty, a
    // closed loop still without a repeated end.
    if (all)
        return points.empty() ? std::vector<Polyline>{} : std::vector<Polyline>{points};

    Polyline line = points;
    // A closed loop gets its first point appended so the closing segment is clipped too.
    if (closed && !line.empty())
        line.push_back(line.front());
    std::vector<Polyline> pieces;
    Polyline current;
    // Runs of fewer than two points are discarded.
    auto finish = [&] {
        if (current.size() >= 2)
            pieces.push_back(std::move(current));
        current.clear();
    };
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        double t0, t1;
        const QPointF a = line[i];
        const QPointF b = line[i + 1];
        if (!clipSegment(a, b, rect, t0, t1)) {
            finish();
            continue;
        }
        const QPointF from = t0 > 0.0 ? a + t0 * (b - a) : a;
        const QPointF to = t1 < 1.0 ? a + t1 * (b - a) : b;
        // A segment entering from outside starts a new piece and one leaving ends it, so each
        // piece is a run of segments whose inside parts meet.
        if (t0 > 0.0)
            finish();
        if (current.empty())
            current.push_back(from);
        current.push_back(to);
        if (t1 < 1.0)
            finish();
    }
    finish();
    // A loop cut open: the piece that ends where the loop starts runs on into the first piece.
    if (closed && pieces.size() >= 2 && inside(line.front(), rect) &&
        pieces.front().front() == line.front() && pieces.back().back() == line.front()) {
        Polyline joined = std::move(pieces.back());
        // Skips the first piece's first point, which the last piece already ends on.
        joined.insert(joined.end(), pieces.front().begin() + 1, pieces.front().end());
        pieces.pop_back();
        pieces.front() = std::move(joined);
    }
    for (Polyline& piece : pieces)
        dropRepeats(piece);
    std::erase_if(pieces, [](const Polyline& p) { return p.size() < 2; });
    return pieces;
}

} // namespace orbelin
