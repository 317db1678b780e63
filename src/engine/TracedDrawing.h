#pragma once

#include "engine/DrawnSpiral.h"
#include "engine/SegmentChains.h"
#include "engine/SpiralTracer.h"

namespace orbelin {

// A drawing traced once: the engine's traced spiral, with as many segments as the drawing drew,
// pass after pass.
struct TracedDrawing : TracedSpiral {
    explicit TracedDrawing(const DrawnSpiral& drawing) : TracedSpiral(drawing.spiral, drawing.segments) {}
};

} // namespace orbelin
