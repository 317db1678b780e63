/*
 * Implements the gear-kit curve kind. Ring and wheel tooth counts become radii at kToothRadius per
 * tooth, the face gives the wheel radius's sign, and the hole number becomes the pen's fraction of
 * the wheel radius through the kit's hole table. That geometry is handed to the two-circles trace,
 * so a kit drawing follows the same steps as the classic curve. The fields are read with range
 * checks, and a wheel that cannot fit inside its ring is either rejected or shrunk.
 */
#include "engine/kinds/kit/KitKind.h"

#include "engine/KindFields.h"
#include "engine/SpiralTracer.h"
#include "engine/kinds/circles/CirclesKind.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numeric>

namespace orbelin {

namespace {

// The circles of a kit drawing at its scale: the ring's radius, the wheel's radius signed
// (negative inside) and the pen's distance from the wheel's centre as a part of its radius.
struct KitCircles {
    double outer;
    double inner;
    double fraction;
};

KitCircles kitCircles(const SpiralParameters& s) {
    const double factor = 0.01 * s.scalePercent;
    const CurveShape& k = s.shape;
    const double wheel = factor * (kToothRadius * k.wheel);
    // Outside, the wheel radius is positive and inside it is negative, the sign convention
    // circlesTrace expects.
    return {factor * (kToothRadius * k.ring), k.faceOutside ? wheel : -wheel,
            holeFraction(k.hole, kitHoles(k.wheel))};
}

} // namespace

const QList<KitWheel>& kitWheels() {
    static const QList<KitWheel> wheels{{24, 5},  {30, 8},  {32, 9},  {36, 11}, {40, 13}, {42, 14},
                                        {45, 16}, {48, 17}, {50, 18}, {52, 19}, {56, 21}, {60, 23},
                                        {63, 25}, {64, 25}, {72, 29}, {75, 31}, {80, 33}, {84, 35}};
    return wheels;
}

int kitHoles(int wheelTeeth) {
    // The table is in ascending tooth order and only a strictly closer wheel replaces `best`, so a
    // tie keeps the smaller wheel: 27 teeth is 3 away from both 24 and 30 and gets the 24 wheel's
    // 5 holes.
    const KitWheel* best = &kitWheels().first();
    for (const KitWheel& w : kitWheels())
        if (std::abs(w.teeth - wheelTeeth) < std::abs(best->teeth - wheelTeeth))
            best = &w;
    return best->holes;
}

double holeFraction(int hole, int holes) {
    if (holes <= 1)
        return 1.0;
    const int n = std::clamp(hole, 1, holes);
    // Linear from 1 at hole 1 to 0.025 at the last. For example, hole 3 of 5 gives 2 / 4 x 0.975 +
    // 0.025 = 0.5125.
    return double(holes - n) / double(holes - 1) * 0.975 + 0.025;
}

QString KitKind::name() const {
    return QStringLiteral("Gear kit");
}

QString KitKind::keyword() const {
    return QStringLiteral("kit");
}

CurveFacts KitKind::facts(const SpiralParameters& s) const {
    CurveFacts f;
    // Tooth counts below 1 are raised to 1 so that gcd and the divisions below stay defined.
    const int ring = std::max(1, s.shape.ring);
    const int wheel = std::max(1, s.shape.wheel);
    const int g = std::gcd(ring, wheel);
    // The wheel's centre goes round the ring wheel / gcd times before the pen is back where it
    // started, having made ring / gcd petals: lcm / ring turns and lcm / wheel petals.
    f.turns = wheel / g;
    f.segmentsPerTurn = circlesSegmentsPerTurn();
    f.petals = ring / g;
    f.symmetry = f.petals;
    f.ratioPetals = f.petals;
    f.ratioTurns = int(f.turns);
    const KitCircles c = kitCircles(s);
    // The pen's distance from the wheel centre, signed like the wheel radius.
    const double arm = c.inner * c.fraction;
    const double k = (c.outer + c.inner) / c.inner;
    f.reach = std::abs(c.outer + c.inner) + std::abs(arm);
    f.longestSegment = (std::abs(c.outer + c.inner) + std::abs(arm * k)) * (tracerPi() / 720.0) * 1.001;
    return f;
}

std::unique_ptr<CurveTrace> KitKind::trace(const SpiralParameters& s) const {
    const KitCircles c = kitCircles(s);
    // The classic offset is measured from the rim: arm = inner - offset = inner x fraction.
    return circlesTrace(c.outer, c.inner, c.inner * (1.0 - c.fraction));
}

QString KitKind::recordFields(const SpiralParameters& s) const {
    return QStringLiteral("ring=%1; wheel=%2; hole=%3; face=%4; ")
        .arg(s.shape.ring)
        .arg(s.shape.wheel)
        .arg(s.shape.hole)
        .arg(s.shape.faceOutside ? QStringLiteral("outside") : QStringLiteral("inside"));
}

QStringList KitKind::fieldNames() const {
    return {QStringLiteral("ring"), QStringLiteral("wheel"), QStringLiteral("hole"), QStringLiteral("face")};
}

bool KitKind::readFields(const QHash<QString, QString>& fields, bool strict, SpiralParameters& s,
                         QString& error) const {
    KindFields read(fields, strict, error);
    CurveShape& k = s.shape;
    if (!read.number(QStringLiteral("ring"), 10, 300, k.ring) ||
        !read.number(QStringLiteral("wheel"), 8, 150, k.wheel) ||
        !read.number(QStringLiteral("hole"), 1, kitHoles(k.wheel), k.hole) ||
        !read.face(QStringLiteral("face"), k.faceOutside))
        return false;
    if (!k.faceOutside && k.wheel >= k.ring) {
        if (strict) {
            error =
                QStringLiteral(
                    "wheel %1 does not fit inside ring %2: inside, the wheel must be smaller than the ring")
                    .arg(k.wheel)
                    .arg(k.ring);
            return false;
        }
        // In lenient reading, the wheel is shrunk to the largest size that still fits inside the
        // ring.
        k.wheel = k.ring - 1;
    }
    // The wheel may have changed above, so the hole is clamped again to the new wheel's holes.
    k.hole = std::clamp(k.hole, 1, kitHoles(k.wheel));
    return true;
}

QString KitKind::caption(const SpiralParameters& s) const {
    return QStringLiteral("ring %1 / wheel %2 · hole %3 · %4")
        .arg(s.shape.ring)
        .arg(s.shape.wheel)
        .arg(s.shape.hole)
        .arg(s.shape.faceOutside ? QStringLiteral("outside") : QStringLiteral("inside"));
}

} // namespace orbelin
