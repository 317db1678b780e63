/*
 * Lists the passes a spiral draws. A gradient steps from its pen width down to 1 with interpolated
 * colours, any other drawing type gets one pass, and a type that draws nothing gets none.
 */
#include "engine/SpiralParameters.h"

#include "engine/GradientColours.h"

namespace orbelin {

QList<SpiralPass> spiralPasses(const SpiralParameters& spiral) {
    QList<SpiralPass> passes;
    if (spiral.isGradient()) {
        const int count = spiral.penWidth;
        const GradientSteps steps = gradientSteps(spiral.color1, spiral.color2, count);
        for (int k = count; k >= 1; --k)
            passes.append({k, gradientPassColor(spiral.color1, steps, count, k)});
    } else if (spiral.drawsSomething()) {
        passes.append({spiral.penWidth, spiral.color1});
    }
    return passes;
}

} // namespace orbelin
