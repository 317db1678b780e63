#pragma once

#include "engine/Rasteriser.h"

namespace orbelin::reference {

// The segment rasteriser every faster drawing path is checked against: the pixels it paints for a
// segment are the contract (see drawSegment in Rasteriser.h for the geometry).
QRect drawSegment(const RasterTarget& target, float x1, float y1, float x2, float y2, int width, QRgb color);

} // namespace orbelin::reference
