/*
 * Maps a run's parameters to the tracer's inputs for one pass and to the record the run leaves.
 */
#include "run/RunParameters.h"

namespace orbelin {

SpiralInputs tracerInputs(const RunParameters& run) {
    SpiralInputs in;
    in.outer = run.outer;
    in.inner = run.inner;
    // The tracer takes the inverse of `outside`.
    in.innerInside = !run.outside;
    in.offset = run.offset;
    in.ScalePercent = run.scalePercent;
    in.CenterX = run.centerX;
    in.CenterY = run.centerY;
    in.SpiralType = run.type;
    // Any type but 2 gives one pass; a gradient run with pen width 3 gives 3.
    in.GradientPasses = run.type == 2 ? run.penWidth : 1;
    in.SlidesOn = run.slidesOn;
    in.SlideCount = run.slideCount;
    return in;
}

ParameterRecord runRecord(const RunParameters& run) {
    ParameterRecord r;
    r.type = run.type;
    r.outer = run.outer;
    r.inner = run.inner;
    r.offset = run.offset;
    r.position = run.outside ? 2 : 1;
    r.penWidth = run.penWidth;
    r.color1 = run.color1;
    r.color2 = run.type == 2 ? run.color2 : 0;
    return r;
}

} // namespace orbelin
