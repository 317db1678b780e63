#include "engine/SpiralTracer.h"

#include "common/Numbers.h"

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
    return r == 0 ? 1 : r;
}

int closureCount(int outer, int signedInnerRadius) {
    const int r = signedInnerRadius == 0 ? 1 : signedInnerRadius;
    const double quotient = double(outer) / double(r);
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
    return roundToInt(factor * offset);
}

qint32 slideInterval(int turns, int passes, int slideCount) {
    const double segments = double(turns) * double(passes) * double(kSegmentsPerTurn);
    const int divisor = slideCount < 3 ? 1 : slideCount - 2;
    return roundToInt(segments / double(divisor));
}

CurvePoint curvePoint(double outer, double inner, double offset, double t) {
    const double k = (outer + inner) / inner;
    const double arm = inner - offset;
    return {(outer + inner) * std::cos(t) - arm * std::cos(k * t),
            (outer + inner) * std::sin(t) - arm * std::sin(k * t)};
}

SpiralInputs tracerInputs(const SpiralParameters& spiral, bool slidesOn, int slideCount) {
    SpiralInputs in;
    in.spiral = spiral;
    in.pass = {0, {spiral.penWidth, spiral.color1}};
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

// The parameter's steps within a turn: from 0 by the single-precision increment while not beyond
// the bound. Every turn takes the same steps.
std::vector<float> turnSteps(float increment, float bound) {
    std::vector<float> steps;
    for (float h = 0.0f; h <= bound; h = h + increment)
        steps.push_back(h);
    return steps;
}

} // namespace

TracedSpiral::TracedSpiral(const SpiralParameters& spiral, qint64 drawnSegments)
    : passes(spiralPasses(spiral)) {
    NoSink none;
    qint32 segmentCount = 0;
    DrawSpiral(tracerInputs(spiral), segmentCount, none, this);
    segments = std::clamp<qint64>(drawnSegments, 0, points.segments * passes.size());
}

void DrawSpiral(const SpiralInputs& inputs, qint32& SegmentCount, SegmentSink& sink, TracedSpiral* traced) {
    RunObserver none;
    DrawSpiral(inputs, SegmentCount, sink, none, traced);
}

void DrawSpiral(const SpiralInputs& in, qint32& SegmentCount, SegmentSink& sink, RunObserver& observer,
                TracedSpiral* traced) {
    const SpiralParameters& s = in.spiral;
    const int r = signedInner(s.inner, !s.outside);
    const double pi = tracerPi();
    const int turns = closureCount(s.outer, r);

    const double factor = 0.01 * s.scalePercent;
    const double outer = factor * s.outer;
    const double inner = factor * r;
    const double offset = scaledOffset(s.offset, s.scalePercent);

    const bool gradient = s.isGradient();
    observer.setProgressMax(float(gradient ? turns * in.GradientPasses : turns));

    const double cx = s.centerX;
    const double cy = s.centerY;
    if (gradient && observer.stopRequested())
        return;

    const qint32 interval = in.SlidesOn ? slideInterval(turns, in.GradientPasses, in.SlideCount) : 0;

    // The canvas points: the start of the first segment, then the end of each segment. Those
    // already traced for this curve are drawn again as they are.
    TracedSpiral own;
    TracedSpiral& points = traced ? *traced : own;
    const double curve[5] = {outer, inner, offset, cx, cy};
    if (!std::equal(std::begin(curve), std::end(curve), std::begin(points.curve_))) {
        points.points.clear();
        std::copy(std::begin(curve), std::end(curve), std::begin(points.curve_));
    }
    SegmentChains& chain = points.points;
    std::vector<float>& kept = chain.xy;
    if (kept.empty()) {
        const CurvePoint start = curvePoint(outer, inner, offset, 2.0 * pi);
        kept.push_back(float(start.x + cx));
        kept.push_back(float(start.y + cy));
        chain.chainStarts.assign(1, 0);
        chain.segments = 0;
    }

    const std::vector<float> steps = turnSteps(float(pi / 720.0), float(2.0 * pi));
    const auto perTurn = qsizetype(steps.size());
    // Traces the points up to the end of segment `last` (counted from 0 over the call).
    auto traceTo = [&](qsizetype last) {
        for (auto segment = qsizetype(kept.size() / 2) - 1; segment <= last; ++segment) {
            const qsizetype turn = segment / perTurn + 1;
            const double t = (2.0 * double(turn)) * pi + double(steps[std::size_t(segment % perTurn)]);
            const CurvePoint p = curvePoint(outer, inner, offset, t);
            kept.push_back(float(p.x + cx));
            kept.push_back(float(p.y + cy));
        }
        chain.segments = qint64(kept.size() / 2) - 1;
    };

    int refreshCounter = 0;
    for (int j = 1; j <= turns; ++j) {
        if (observer.stopRequested())
            return;
        const qsizetype turnStart = qsizetype(j - 1) * perTurn;
        qsizetype done = 0;
        while (done < perTurn) {
            // Up to the next refresh, slide or the end of the turn, whichever comes first.
            qsizetype n = std::min<qsizetype>(perTurn - done, kRefreshPeriod - refreshCounter);
            if (in.SlidesOn && SegmentCount < interval)
                n = std::min<qsizetype>(n, interval - SegmentCount);
            const qsizetype first = turnStart + done;
            traceTo(first + n - 1);
            sink.drawPolyline(in.pass, kept.data() + 2 * first, n + 1);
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
        observer.setProgressValue(float(gradient ? j + turns * in.pass.index : j));
    }
}

} // namespace orbelin
