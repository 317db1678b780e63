#pragma once

#include "engine/SpiralParameters.h"

#include <QImage>
#include <QSize>

namespace orbelin {

// A small picture of a curve for the Evolve grid: the curve in one pass of pen width 1 in its
// first colour (a gradient's start colour) on white, scaled to fill the picture with a margin.
SpiralParameters evolvePictureCurve(const SpiralParameters& spiral, QSize size);
QImage evolvePicture(const SpiralParameters& spiral, QSize size);

inline constexpr QSize kEvolvePictureSize{200, 150};

} // namespace orbelin
