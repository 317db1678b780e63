#pragma once

#include "engine/SegmentChains.h"
#include "engine/SpiralTracer.h"
#include "export/DrawingHistory.h"

namespace orbelin {

// A drawing of the history traced once: the engine's traced spiral, with as many segments as the
// drawing drew, pass after pass.
struct TracedDrawing : TracedSpiral {
    explicit TracedDrawing(const DrawnSpiral& drawing) : TracedSpiral(drawing.spiral, drawing.segments) {}
};

} // namespace orbelin
