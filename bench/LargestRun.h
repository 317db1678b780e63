#pragma once

#include "engine/SpiralParameters.h"

namespace orbelin::bench {

// The largest run the program draws, "2; 149; 80; 60; 1; 20; 255; 16711680;": a gradient of
// 20 passes, centred on a square canvas of the given side.
inline SpiralParameters largestRun(int scalePercent, int size) {
    SpiralParameters s;
    s.type = 2;
    s.outer = 149;
    s.inner = 80;
    s.outside = false;
    s.offset = 60;
    s.penWidth = 20;
    s.color1 = 255;
    s.color2 = 16711680;
    s.scalePercent = scalePercent;
    s.centerX = size * 0.5;
    s.centerY = size * 0.5;
    return s;
}

} // namespace orbelin::bench
