/*
 * Implements the two-circles curve kind. facts derives turns, petals, reach and the longest
 * segment from the radii scaled by scalePercent, and trace returns a CurveTrace that evaluates
 * curvePoint at parameters built from one table of single-precision steps, used again for every
 * turn. The remaining members write, list, read and caption the outer, inner, offset and face
 * fields. circlesTrace and circlesSegmentsPerTurn expose the same trace to other kinds.
 */
#include "engine/kinds/circles/CirclesKind.h"

#include "engine/KindFields.h"
#include "engine/SpiralTracer.h"

#include <cmath>
#include <numeric>
#include <vector>

namespace orbelin {

namespace {

// The parameter's steps within a turn: from 0 by the single-precision increment while not beyond
// the bound. Every turn takes the same steps.
std::vector<float> turnSteps() {
    const double pi = tracerPi();
    // The step is built by float addition, so the step count and the values match the float
    // accumulation point for point rather than exact multiples of pi / 720.
    const float increment = float(pi / 720.0);
    const float bound = float(2.0 * pi);
    std::vector<float> steps;
    for (float h = 0.0f; h <= bound; h = h + increment)
        steps.push_back(h);
    return steps;
}

const std::vector<float>& steps() {
    // Built once and shared, so circlesSegmentsPerTurn and every trace agree on the number of
    // steps.
    static const std::vector<float> kept = turnSteps();
    return kept;
}

class CirclesTrace final : public CurveTrace {
public:
    CirclesTrace(double outer, double inner, double offset) : outer_(outer), inner_(inner), offset_(offset) {}

    void points(qint64 first, qsizetype count, double* xy) const override {
        const double pi = tracerPi();
        const std::vector<float>& h = steps();
        const auto perTurn = qint64(h.size());
        for (qsizetype k = 0; k < count; ++k) {
            const qint64 i = first + k;
            // Point 0 sits at t = 2 pi. Point i > 0 uses step (i - 1) mod P of turn (i - 1) / P +
            // 1, with P steps per turn: for example, i = P + 1 gives turn 2, step 0, so t = 4 pi.
            double t = 2.0 * pi;
            if (i > 0) {
                const qint64 segment = i - 1;
                const qint64 turn = segment / perTurn + 1;
                t = (2.0 * double(turn)) * pi + double(h[std::size_t(segment % perTurn)]);
            }
            const CurvePoint p = curvePoint(outer_, inner_, offset_, t);
            xy[2 * k] = p.x;
            xy[2 * k + 1] = p.y;
        }
    }

private:
    double outer_ = 0.0;
    double inner_ = 0.0;
    double offset_ = 0.0;
};

} // namespace

QString CirclesKind::name() const {
    return QStringLiteral("Circles");
}

QString CirclesKind::keyword() const {
    return QStringLiteral("circles");
}

CurveFacts CirclesKind::facts(const SpiralParameters& s) const {
    CurveFacts f;
    // The inner radius is signed by the face, and closureCount takes it with that sign.
    const int r = signedInner(s.inner, !s.outside);
    f.turns = closureCount(s.outer, r);
    f.segmentsPerTurn = circlesSegmentsPerTurn();
    const int outer = std::abs(s.outer);
    const int g = std::gcd(outer, std::abs(r));
    // Petals are outer / gcd(outer, |r|). For example, outer 96 and inner 36 have gcd 12, which
    // gives 8 petals.
    f.petals = g == 0 ? 0 : outer / g;
    f.symmetry = f.petals;
    const double factor = 0.01 * s.scalePercent;
    const double R = factor * s.outer;
    const double inner = factor * r;
    const double arm = inner - scaledOffset(s.offset, s.scalePercent);
    const double k = (R + inner) / inner;
    f.reach = std::abs(R + inner) + std::abs(arm);
    // Speed bound times the pi / 720 step, with 0.1 % spare, bounds any segment's length.
    f.longestSegment = (std::abs(R + inner) + std::abs(arm * k)) * (tracerPi() / 720.0) * 1.001;
    return f;
}

std::unique_ptr<CurveTrace> CirclesKind::trace(const SpiralParameters& s) const {
    const int r = signedInner(s.inner, !s.outside);
    const double factor = 0.01 * s.scalePercent;
    // The offset is scaled by scaledOffset, while the radii use the percentage factor directly.
    return circlesTrace(factor * s.outer, factor * r, scaledOffset(s.offset, s.scalePercent));
}

std::unique_ptr<CurveTrace> circlesTrace(double outer, double signedInner, double offset) {
    return std::make_unique<CirclesTrace>(outer, signedInner, offset);
}

qint64 circlesSegmentsPerTurn() {
    return qint64(steps().size());
}

QString CirclesKind::recordFields(const SpiralParameters& s) const {
    return QStringLiteral("outer=%1; inner=%2; offset=%3; face=%4; ")
        .arg(s.outer)
        .arg(s.inner)
        .arg(s.offset)
        .arg(s.outside ? QStringLiteral("outside") : QStringLiteral("inside"));
}

QStringList CirclesKind::fieldNames() const {
    return {QStringLiteral("outer"), QStringLiteral("inner"), QStringLiteral("offset"),
            QStringLiteral("face")};
}

bool CirclesKind::readFields(const QHash<QString, QString>& fields, bool strict, SpiralParameters& s,
                             QString& error) const {
    KindFields read(fields, strict, error);
    // Fields are read in this order and reading stops at the first failure, which leaves `error`
    // from that field.
    return read.number(QStringLiteral("outer"), 1, 150, s.outer) &&
           read.number(QStringLiteral("inner"), 1, 80, s.inner) &&
           read.number(QStringLiteral("offset"), 0, 60, s.offset) &&
           read.face(QStringLiteral("face"), s.outside);
}

QString CirclesKind::caption(const SpiralParameters& s) const {
    return QStringLiteral("%1 / %2 · offset %3 · %4")
        .arg(s.outer)
        .arg(s.inner)
        .arg(s.offset)
        .arg(s.outside ? QStringLiteral("outside") : QStringLiteral("inside"));
}

} // namespace orbelin
