/*
 * Maps curve kind ids and record words to one shared instance per kind, and derives from a
 * drawing's parameters its facts with repeats, its neutral geometry, where each copy lies and the
 * colour of each segment along the curve. The kind instances are function-local statics, built
 * once on first use and shared by every caller. curveFacts starts from the kind's own facts and
 * then scales reach and longest segment by the largest copy scale. alongColour chains
 * alongFraction and alongColourAt.
 */
#include "engine/CurveKind.h"

#include "engine/kinds/circles/CirclesKind.h"
#include "engine/kinds/kit/KitKind.h"
#include "engine/kinds/rotors/RotorsKind.h"
#include "engine/kinds/track/TrackKind.h"

#include <algorithm>
#include <cmath>

namespace orbelin {

namespace {

const CurveKind* const* kinds() {
    static const CirclesKind circles;
    static const KitKind kit;
    static const RotorsKind rotors;
    static const TrackKind track;
    static const CurveKind* const all[kCurveKinds] = {&circles, &kit, &rotors, &track};
    return all;
}

} // namespace

const CurveKind& curveKind(CurveKindId id) {
    const int k = int(id);
    // An id outside 0..kCurveKinds-1 falls back to the circles kind instead of failing.
    return *kinds()[k >= 0 && k < kCurveKinds ? k : 0];
}

const CurveKind& curveKind(const SpiralParameters& spiral) {
    return curveKind(spiral.kind());
}

const CurveKind* curveKindByKeyword(QStringView keyword) {
    for (int k = 0; k < kCurveKinds; ++k) {
        const CurveKind& kind = curveKind(CurveKindId(k));
        // A slot whose kind reports another id is skipped, so a word only ever finds the kind
        // stored at its own id.
        if (kind.id() == CurveKindId(k) && kind.keyword() == keyword)
            return &kind;
    }
    return nullptr;
}

CurveFacts curveFacts(const SpiralParameters& spiral) {
    if (!spiral.drawsSomething())
        return {};
    CurveFacts f = curveKind(spiral).facts(spiral);
    // The same 1..72 clamp as copyPlacement, so the copies counted here are the copies placed
    // there.
    f.copies = spiral.isShaped() ? std::clamp(spiral.shape.copies, 1, 72) : 1;
    f.passes = int(spiralPasses(spiral).size());
    // Starting at 1.0 means shrinking copies never lower reach: growStep -10 over 3 copies gives
    // scales 1, 0.9, 0.8, and largest stays 1.
    double largest = 1.0;
    for (int c = 0; c < f.copies; ++c)
        largest = std::max(largest, copyPlacement(spiral.shape, c).scale);
    f.reach *= largest;
    f.longestSegment *= largest;
    return f;
}

SpiralParameters curveGeometry(const SpiralParameters& s) {
    SpiralParameters c = s;
    c.type = s.isShaped() ? int(SpiralType::Shaped) : int(SpiralType::Simple);
    c.penWidth = 1;
    c.color1 = kBlack;
    c.color2 = kBlack;
    c.shape.colouring = Colouring::Single;
    c.shape.cycles = 2;
    if (!s.isShaped()) {
        c.shape = CurveShape();
    } else if (s.shape.kind != CurveKindId::Circles) {
        // Only the circles read these.
        const SpiralParameters defaults;
        c.outer = defaults.outer;
        c.inner = defaults.inner;
        c.offset = defaults.offset;
        c.outside = defaults.outside;
    }
    return c;
}

CopyPlacement copyPlacement(const CurveShape& shape, int copy) {
    const int copies = std::clamp(shape.copies, 1, 72);
    int step = copy;
    if (shape.switchbacks > 0) {
        // With 10 copies and 1 switchback, leg is 5; copy 7 gives m = 7 and step 10 - 7 = 3, copy
        // 9 gives step 1.
        const int leg = std::max(1, copies / (shape.switchbacks + 1));
        const int m = copy % (2 * leg);
        step = m <= leg ? m : 2 * leg - m;
    }
    CopyPlacement p;
    p.degrees = double(step) * shape.turnStep;
    // A scale never drops below 0.01: growStep -50 at step 3 gives 1 - 1.5 = -0.5, held at 0.01.
    p.scale = std::max(0.01, 1.0 + double(step) * shape.growStep / 100.0);
    return p;
}

double alongFraction(const SpiralParameters& spiral, qint64 segment, qint64 segmentsPerCopy) {
    // u runs from 0 at the copy's first segment to 1 at its last; a copy of one segment or none
    // stays at 0.
    const double u = segmentsPerCopy > 1 ? double(segment) / double(segmentsPerCopy - 1) : 0.0;
    double f = u;
    switch (spiral.shape.colouring) {
    case Colouring::AlongReturn:
        f = 1.0 - std::abs(2.0 * u - 1.0);
        break;
    case Colouring::Cycles: {
        // With cycles 2, u = 0.25 gives v = 0.5, w = 0.5 and f = 1 (colour 2); u = 0.5 gives w = 0
        // and f = 0 (colour 1); the last segment is held at colour 1.
        const double v = u * std::max(1, spiral.shape.cycles);
        const double w = v - std::floor(v);
        f = (u >= 1.0) ? 0.0 : 1.0 - std::abs(2.0 * w - 1.0);
        break;
    }
    default:
        break;
    }
    return std::clamp(f, 0.0, 1.0);
}

ColorValue alongColourAt(const SpiralParameters& spiral, double fraction) {
    const double f = std::clamp(fraction, 0.0, 1.0);
    // Each channel is interpolated on its own and rounded away from zero: a = 0, b = 255, f = 0.5
    // gives 128. Only the low three bytes of each colour are read.
    auto channel = [&](int shift) {
        const int a = int((spiral.color1 >> shift) & 0xFF);
        const int b = int((spiral.color2 >> shift) & 0xFF);
        return ColorValue(std::lround(a + (b - a) * f)) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

ColorValue alongColour(const SpiralParameters& spiral, qint64 segment, qint64 segmentsPerCopy) {
    return alongColourAt(spiral, alongFraction(spiral, segment, segmentsPerCopy));
}

} // namespace orbelin
