#pragma once

#include "engine/CurveKind.h"

namespace orbelin {

// A wheel rolling truly, by arc length and without slipping, inside or outside a closed track:
// a stadium, an oval or a rounded polygon of 3 to 8 sides, its length a whole number of teeth of
// the kit's pitch (2 pi x 0.75 canvas pixels at 100 %). The wheel's centre stays at the wheel's
// radius from the track along its normal; the wheel turns by the arc length over its radius.
//
// The shapes, their length L given:
// - stadium: two straight sides and two half circles of radius L / (4 pi), each of the four parts
//   a quarter of the length;
// - oval: an ellipse whose short axis is 2/3 of its long one; its arc length is integrated
//   numerically (5-point Gauss-Legendre over 4096 steps of the angle) and inverted by Newton's
//   method at 4096 points of the length, between which the angle is a cubic Hermite interpolation
//   (its error is below 1e-12 of the ellipse's size);
// - rounded polygon: N equal straight sides joined by circular arcs of radius L / (8 pi), the arcs
//   together a quarter of the length.
class TrackKind final : public CurveKind {
public:
    CurveKindId id() const override { return CurveKindId::Track; }
    QString name() const override;
    QString keyword() const override;
    CurveFacts facts(const SpiralParameters& spiral) const override;
    std::unique_ptr<CurveTrace> trace(const SpiralParameters& spiral) const override;
    QString recordFields(const SpiralParameters& spiral) const override;
    QStringList fieldNames() const override;
    bool readFields(const QHash<QString, QString>& fields, bool strict, SpiralParameters& spiral,
                    QString& error) const override;
    QString caption(const SpiralParameters& spiral) const override;

    // The largest wheel (in teeth) that can roll inside the track of a drawing, at most 150.
    static int largestInsideWheel(const CurveShape& shape);
    // Why the drawing's wheel cannot roll on its track, or nothing when it can.
    static QString refusal(const CurveShape& shape);
};

inline constexpr int kMinTrackTeeth = 40;
inline constexpr int kMaxTrackTeeth = 600;

} // namespace orbelin
