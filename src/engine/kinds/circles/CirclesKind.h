#pragma once

#include "engine/CurveKind.h"

namespace orbelin {

// The classic two circles: a circle of radius `inner` rolling inside or outside one of radius
// `outer`, the pen `offset` from its rim. Types 1 and 2 draw this kind, and a type 3 record may
// too (with repeats or a colouring along the curve). Traced exactly as the program always has.
class CirclesKind final : public CurveKind {
public:
    CurveKindId id() const override { return CurveKindId::Circles; }
    QString name() const override;
    QString keyword() const override;
    CurveFacts facts(const SpiralParameters& spiral) const override;
    std::unique_ptr<CurveTrace> trace(const SpiralParameters& spiral) const override;
    QString recordFields(const SpiralParameters& spiral) const override;
    QStringList fieldNames() const override;
    bool readFields(const QHash<QString, QString>& fields, bool strict, SpiralParameters& spiral,
                    QString& error) const override;
    QString caption(const SpiralParameters& spiral) const override;
};

// The classic trace of two circles with the radii and offset already at the drawing's scale (the
// inner radius signed: negative inside), the offset measured from the rolling circle's rim: the
// same turns of the same steps, point for point, as a classic drawing. The gear kit draws with it.
std::unique_ptr<CurveTrace> circlesTrace(double outer, double signedInner, double offset);
// The segments of one turn of that trace.
qint64 circlesSegmentsPerTurn();

} // namespace orbelin
