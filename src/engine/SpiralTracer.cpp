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
    in.GradientPasses = spiral.isGradient() ? spiral.penWidth : 1;
    in.SlidesOn = slidesOn;
    in.SlideCount = slideCount;
    return in;
}

void DrawSpiral(const SpiralInputs& in, qint32& SegmentCount, TracerHost& host, TracedPoints* traced) {
    const SpiralParameters& s = in.spiral;
    const int r = signedInner(s.inner, !s.outside);
    const double pi = tracerPi();
    const int turns = closureCount(s.outer, r);

    const double factor = 0.01 * s.scalePercent;
    const double outer = factor * s.outer;
    const double inner = factor * r;
    const double offset = scaledOffset(s.offset, s.scalePercent);

    const bool gradient = s.isGradient();
    host.setProgressMax(float(gradient ? turns * in.GradientPasses : turns));

    const double cx = s.centerX;
    const double cy = s.centerY;
    if (gradient && host.stopRequested())
        return;

    CurvePoint previous = curvePoint(outer, inner, offset, 2.0 * pi);
    const qint32 interval = in.SlidesOn ? slideInterval(turns, in.GradientPasses, in.SlideCount) : 0;

    // The points already traced for this curve are drawn again as they are; each segment starts
    // where the one before ended, so only its end is kept.
    std::vector<float>* kept = nullptr;
    if (traced) {
        const double curve[5] = {outer, inner, offset, cx, cy};
        if (!std::equal(std::begin(curve), std::end(curve), std::begin(traced->curve_))) {
            traced->xy_.clear();
            std::copy(std::begin(curve), std::end(curve), std::begin(traced->curve_));
        }
        kept = &traced->xy_;
        if (kept->empty()) {
            kept->push_back(float(previous.x + cx));
            kept->push_back(float(previous.y + cy));
        }
    }
    std::size_t next = 2; // where the end of the next segment is kept

    const float increment = float(pi / 720.0);
    const float bound = float(2.0 * pi);
    qint16 refreshCounter = 0;
    for (int j = 1; j <= turns; ++j) {
        if (host.stopRequested())
            return;
        for (float h = 0.0f; h <= bound; h = h + increment) {
            if (kept) {
                if (next >= kept->size()) {
                    const CurvePoint p = curvePoint(outer, inner, offset, (2.0 * j) * pi + double(h));
                    kept->push_back(float(p.x + cx));
                    kept->push_back(float(p.y + cy));
                }
                const float* ends = kept->data() + next - 2;
                host.drawSegment(ends[0], ends[1], ends[2], ends[3]);
                next += 2;
            } else {
                const double t = (2.0 * j) * pi + double(h);
                const CurvePoint p = curvePoint(outer, inner, offset, t);
                host.drawSegment(float(previous.x + cx), float(previous.y + cy), float(p.x + cx),
                                 float(p.y + cy));
                previous = p;
            }

            ++refreshCounter;
            if (in.SlidesOn) {
                ++SegmentCount;
                if (SegmentCount == interval) {
                    host.slideTick();
                    SegmentCount = 0;
                }
            }
            if (refreshCounter == kRefreshPeriod) {
                host.refresh();
                refreshCounter = 0;
            }
        }
        host.setProgressValue(float(gradient ? j + turns * (in.GradientPasses - host.penWidth()) : j));
    }
}

} // namespace orbelin
