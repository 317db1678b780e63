#pragma once

#include "engine/SpiralParameters.h"
#include "engine/kinds/kit/KitKind.h"

#include <QList>
#include <QString>

#include <functional>

namespace orbelin {

// One parameter of a curve that Evolve may change on its own, by its name in a caption ("wheel",
// "arm 2 rate"): its range, or the only values it may take, and how it reads and writes a drawing.
struct CurveGene {
    QString name;
    int lo = 0;
    int hi = 0;
    QList<int> choices; // when not empty, the only values
    bool nonZero = false;
    std::function<int(const SpiralParameters&)> get;
    std::function<void(SpiralParameters&, int)> set;
    std::function<QString(int)> show; // a value in a caption; the number when not given

    QString text(int value) const;
};

// The genes of a drawing's kind, for the drawing as it is (a wheel's holes depend on the wheel).
QList<CurveGene> curveGenes(const SpiralParameters& spiral);

} // namespace orbelin
