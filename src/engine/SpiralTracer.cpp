/*
 * Computes the tracer's derived numbers (closure turns, scaled offset, slide interval, curve
 * point) and runs the tracer. DrawSpiral walks one pass turn by turn. It cuts each turn into
 * polylines at refresh, slide and colour boundaries, traces the points of each polyline into a
 * TracedSpiral only just before it is needed, and hands the polyline to the sink. A TracedSpiral
 * shared across calls keeps those points, so later passes over the same curve and centre draw
 * without tracing again. The TracedSpiral constructor fills one by running a single pass into a
 * sink that keeps nothing.
 */
#include "engine/SpiralTracer.h"

#include "common/Numbers.h"
#include "engine/CurveKind.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace orbelin {

double tracerPi() {
    return 4.0 * std::atan(1.0);
}

int signedInner(int inner, bool inside) {
    const int r = inside ? -inner : inner;
    // Example: inner 16 inside gives -16; a zero radius becomes 1 so that it can divide.
    return r == 0 ? 1 : r;
}

int closureCount(int outer, int signedInnerRadius) {
    const int r = signedInnerRadius == 0 ? 1 : signedInnerRadius;
    const double quotient = double(outer) / double(r);
    // When R is a whole multiple of r the curve closes after one turn: 96 and -16 give -6, so 1.
    if (quotient == std::floor(quotient))
        return 1;

    // The largest common divisor from 2 upwards, over the radii held in single precision.
    const float big = float(outer);
    const float small = float(std::abs(r));
    float last = 0.0f;
    if (big < small) {
        last = big;
    } else if (big > small) {
        last = small;
    }
    int divisor = 0;
    // Finds the largest i from 2 up to the smaller radius that divides both. For 72 and 30: 2, 3
    // and 6 divide both, so the divisor is 6 and the result is 30 / 6 = 5. For 72 and 35 nothing
    // divides both and 35 is returned.
    for (int i = 2; float(i) <= last; ++i) {
        const float a = big / float(i);
        const float b = small / float(i);
        if (a == std::floor(a) && b == std::floor(b))
            divisor = i;
    }
    if (divisor == 0)
        return int(small);
    return roundToInt(double(small) / double(divisor));
}

int scaledOffset(int offset, qint32 scalePercent) {
    const double factor = 0.01 * scalePercent;
    // Example: offset 40 at scale 150 gives 60.
    return roundToInt(factor * offset);
}

qint32 slideInterval(int turns, int passes, int slideCount) {
    const double segments = double(turns) * double(passes) * double(kSegmentsPerTurn);
    // Fewer than 3 slides would make the divisor 0 or negative, so 1 is used, the same as for 3
    // slides. Example: 3 turns and 1 pass give 4320 segments; with 10 slides that is 4320 / 8 =
    // 540.
    const int divisor = slideCount < 3 ? 1 : slideCount - 2;
    return roundToInt(segments / double(divisor));
}

CurvePoint curvePoint(double outer, double inner, double offset, double t) {
    // With r negative (inside) the curve runs inside the outer circle. At t = 0 the point is (R +
    // offset, 0): R 72, r -16 and offset 40 give 56 + 56 = 112.
    const double k = (outer + inner) / inner;
    const double arm = inner - offset;
    return {(outer + inner) * std::cos(t) - arm * std::cos(k * t),
            (outer + inner) * std::sin(t) - arm * std::sin(k * t)};
}

SpiralInputs tracerInputs(const SpiralParameters& spiral, bool slidesOn, int slideCount) {
    SpiralInputs in;
    in.spiral = spiral;
    // The first pass, index 0, in colour 1 at the full pen width; callers set pass for the later
    // passes.
    in.pass = {0, {spiral.penWidth, spiral.color1}};
    // A gradient has one pass per pixel of pen width, so a width of 5 means 5 passes.
    in.GradientPasses = spiral.isGradient() ? spiral.penWidth : 1;
    in.SlidesOn = slidesOn;
    in.SlideCount = slideCount;
    return in;
}

namespace {

// Takes the segments and keeps nothing.
class NoSink final : public SegmentSink {
public:
    void drawPolyline(const PassPen&, const float*, qsizetype) override {}
};

} // namespace

TracedSpiral::TracedSpiral(const SpiralParameters& spiral, qint64 drawnSegments)
    : passes(spiralPasses(spiral)) {
    NoSink none;
    qint32 segmentCount = 0;
    // Passing this object as traced makes DrawSpiral keep the points here.
    DrawSpiral(tracerInputs(spiral), segmentCount, none, this);
    // Capped at one pass's segments times the number of passes, so kAllTraced means all of them; a
    // negative count reads as 0.
    segments = std::clamp<qint64>(drawnSegments, 0, points.segments * passes.size());
    if (spiral.isAlongCurve()) {
        const CurveFacts facts = curveFacts(spiral);
        const qint64 perCopy = facts.segmentsPerCopy();
        for (qint64 k = 0; k < points.segments; ++k) {
            // k % perCopy restarts the colour position at each copy. A run is added only where the
            // colour changes: colours A, A, B give runs {0, A} and {2, B}.
            const ColorValue c = alongColour(spiral, perCopy > 0 ? k % perCopy : 0, perCopy);
            if (colourRuns.empty() || colourRuns.back().color != c)
                colourRuns.push_back({k, c});
        }
    }
}

void DrawSpiral(const SpiralInputs& inputs, qint32& SegmentCount, SegmentSink& sink, TracedSpiral* traced) {
    RunObserver none;
    DrawSpiral(inputs, SegmentCount, sink, none, traced);
}

void DrawSpiral(const SpiralInputs& in, qint32& SegmentCount, SegmentSink& sink, RunObserver& observer,
                TracedSpiral* traced) {
    const SpiralParameters& s = in.spiral;
    const CurveFacts facts = curveFacts(s);
    const qint64 perTurn = facts.segmentsPerTurn;
    const qint64 turnsPerCopy = facts.turns;
    const qint64 perCopy = facts.segmentsPerCopy();
    const int turns = int(turnsPerCopy * facts.copies);

    const bool gradient = s.isGradient();
    // Set before either early return, so a call that draws nothing still sets the range.
    observer.setProgressMax(float(gradient ? turns * in.GradientPasses : turns));

    const double cx = s.centerX;
    const double cy = s.centerY;
    if (gradient && observer.stopRequested())
        return;
    if (perTurn <= 0)
        return;

    // With slides off the interval stays 0 and every slide step below is skipped.
    const qint32 interval = in.SlidesOn ? slideInterval(turns, in.GradientPasses, in.SlideCount) : 0;

    // The canvas points: for each copy, its start, then the end of each of its segments. Those
    // already traced for this curve are drawn again as they are.
    TracedSpiral own;
    TracedSpiral& points = traced ? *traced : own;
    const SpiralParameters curve = curveGeometry(s);
    // Points are reused only for equal curve geometry and centre; anything else clears them and
    // traces again.
    if (!points.traced_ || !(points.curve_ == curve)) {
        points.points.clear();
        points.curve_ = curve;
        points.traced_ = true;
        // Room for every point at once: a curve of millions of segments is not copied as it grows.
        points.points.xy.reserve(std::size_t(2 * (facts.segments() + facts.copies)));
    }
    SegmentChains& chain = points.points;
    std::vector<float>& kept = chain.xy;
    const std::unique_ptr<CurveTrace> shape = curveKind(s).trace(s);
    const double pi = tracerPi();

    // Traces the points up to the end of segment `last` (counted over the copies from 0).
    std::vector<double> block;
    auto traceTo = [&](qint64 last) {
        // Loops because one block stops at the end of its copy; the next pass of the loop starts
        // the next copy's chain.
        while (chain.segments <= last) {
            const qint64 next = chain.segments;
            const qint64 copy = next / perCopy;
            const qint64 local = next % perCopy;
            const CopyPlacement place = s.isShaped() ? copyPlacement(s.shape, int(copy)) : CopyPlacement();
            // From the copy's start point, or the end of the segment before, to the end of `last`
            // or of the copy.
            const qint64 firstPoint = local == 0 ? 0 : local + 1;
            // The point that ends segment last, but no further than the copy's final point,
            // perCopy.
            const qint64 lastPoint = std::min(last - copy * perCopy, perCopy - 1) + 1;
            const qsizetype count = qsizetype(lastPoint - firstPoint + 1);
            block.resize(std::size_t(2 * count));
            shape->points(firstPoint, count, block.data());
            if (!place.identity()) {
                const double angle = place.degrees * pi / 180.0;
                const double c = std::cos(angle) * place.scale;
                const double si = std::sin(angle) * place.scale;
                for (qsizetype k = 0; k < count; ++k) {
                    const double x = block[std::size_t(2 * k)];
                    const double y = block[std::size_t(2 * k + 1)];
                    block[std::size_t(2 * k)] = x * c - y * si;
                    block[std::size_t(2 * k + 1)] = x * si + y * c;
                }
            }
            if (local == 0)
                chain.chainStarts.push_back(qsizetype(kept.size() / 2));
            for (qsizetype k = 0; k < count; ++k) {
                kept.push_back(float(block[std::size_t(2 * k)] + cx));
                kept.push_back(float(block[std::size_t(2 * k + 1)] + cy));
            }
            // Each chain's start point is not the end of any segment: one copy fully traced holds
            // 1441 points in 1 chain, so 1440 segments.
            chain.segments = qint64(kept.size() / 2) - qint64(chain.chainStarts.size());
        }
    };

    const bool along = s.isAlongCurve();
    int refreshCounter = 0;
    for (int j = 1; j <= turns; ++j) {
        if (observer.stopRequested())
            return;
        const qint64 turnStart = qint64(j - 1) * perTurn;
        // A turn lies within one copy; each copy's points begin with one more, its start.
        const qint64 copy = (j - 1) / turnsPerCopy;
        qint64 done = 0;
        while (done < perTurn) {
            // Up to the next refresh, slide or the end of the turn, whichever comes first.
            qint64 n = std::min<qint64>(perTurn - done, kRefreshPeriod - refreshCounter);
            if (in.SlidesOn && SegmentCount < interval)
                n = std::min<qint64>(n, interval - SegmentCount);
            const qint64 first = turnStart + done;
            PassPen pen = in.pass;
            if (along) {
                // As far as the colour holds.
                const qint64 local = first - copy * perCopy;
                pen.pen.color = alongColour(s, local, perCopy);
                qint64 same = 1;
                // Shortens the polyline to the segments that share its first segment's colour.
                while (same < n && alongColour(s, local + same, perCopy) == pen.pen.color)
                    ++same;
                n = same;
            }
            traceTo(first + n - 1);
            // Each earlier copy adds one start point, so segment first starts at point first +
            // copy. With perCopy 1440, segment 1440 starts at point 1441, copy 1's start. n
            // segments take n+1 points.
            sink.drawPolyline(pen, kept.data() + 2 * (first + copy), n + 1);
            done += n;

            refreshCounter += int(n);
            if (in.SlidesOn) {
                SegmentCount += qint32(n);
                if (SegmentCount == interval) {
                    observer.slideTick();
                    SegmentCount = 0;
                }
            }
            if (refreshCounter == kRefreshPeriod) {
                observer.refresh();
                refreshCounter = 0;
            }
        }
        // A gradient counts the turns of earlier passes: with 6 turns, pass index 2 and turn 3 it
        // reports 15.
        observer.setProgressValue(float(gradient ? j + turns * in.pass.index : j));
    }
}

} // namespace orbelin
