#pragma once

#include "engine/CurveKind.h"

#include <QList>

namespace orbelin {

// A gear of T teeth has a radius of 0.75 T canvas pixels at 100 %: the tooth pitch is 2 pi x 0.75.
inline constexpr double kToothRadius = 0.75;

// The toy's kit: its wheels with the holes each has; rings 96 and 105 are rolled inside, 144 and
// 150 outside.
struct KitWheel {
    int teeth;
    int holes;
};
const QList<KitWheel>& kitWheels();
inline constexpr int kInsideRings[] = {96, 105};
inline constexpr int kOutsideRings[] = {144, 150};

// The pen holes of a wheel: those of the kit wheel nearest by its tooth count (the smaller one on a
// tie).
int kitHoles(int wheelTeeth);
// How far hole `hole` (1 nearest the rim) of a wheel with `holes` holes lies from its centre, as a
// part of its radius: from 1 at hole 1 down to 0.025 at the last.
double holeFraction(int hole, int holes);

// The toy's gear kit: a wheel of `wheel` teeth rolling inside or outside a ring of `ring` teeth,
// the pen in one of its numbered holes. It is the classic curve of two circles, traced exactly as
// the classic tracer traces it (the same turns of the same steps).
class KitKind final : public CurveKind {
public:
    CurveKindId id() const override { return CurveKindId::Kit; }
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
