#pragma once

#include "engine/CurveKind.h"

namespace orbelin {

// A chain of 2 to 6 rotating arms: the pen is at the sum of the arms,
// z(t) = sum of L_k e^{i (r_k t + phi_k)}, which closes after t = 2 pi / gcd(rates) and has the
// greatest common divisor of the rates' pairwise differences, over the gcd of the rates, as its
// symmetry.
class RotorsKind final : public CurveKind {
public:
    CurveKindId id() const override { return CurveKindId::Rotors; }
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

} // namespace orbelin
