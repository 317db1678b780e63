#pragma once

#include "common/Colour.h"

namespace orbelin {

// Per-channel colour change from one gradient pass to the next, held in single precision.
struct GradientSteps {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
};

// The steps from the start to the end colour over `passes` passes: (end - start) / (passes - 1)
// per channel, computed in double and stored in single precision. Both colours must be RGB values
// (0 to 0xFFFFFF): a system colour reference is resolved to its RGB value by the caller first.
// Fewer than 2 passes give steps of 0.
GradientSteps gradientSteps(ColorValue start, ColorValue end, int passes);

// The pen colour of the pass drawn with pen width `pass` (passes counts down to 1): per channel
// start + step x (passes - pass), in double, rounded half to even. The widest pass gets the start
// colour, the one-pixel pass the end colour up to the single-precision step.
ColorValue gradientPassColor(ColorValue start, const GradientSteps& steps, int passes, int pass);

// The same with the steps computed here.
ColorValue gradientPassColor(ColorValue start, ColorValue end, int passes, int pass);

} // namespace orbelin
