#pragma once

#include "common/Colour.h"
#include "engine/SpiralTracer.h"
#include "examples/ParameterRecord.h"

namespace orbelin {

// What a drawing run draws, taken from the main window's controls when the run starts: the run
// draws every pass and writes its record from these, so nothing that changes the controls while
// it draws can make the record and the drawing disagree.
struct RunParameters {
    int type = 1; // 1 simple, 2 gradient
    int outer = 72;
    int inner = 16; // unsigned
    bool outside = false;
    int offset = 40;
    int penWidth = 3;           // the pen width slider; a gradient run draws this many passes
    ColorValue color1 = kBlack; // simple: the pen colour; gradient: the start colour, as stored
    ColorValue color2 = kWhite; // gradient: the end colour, as stored
    qint32 scalePercent = 100;
    double centerX = 0.0;
    double centerY = 0.0;
    bool slidesOn = false;
    int slideCount = 10;
};

// The tracer's inputs for one pass of the run.
SpiralInputs tracerInputs(const RunParameters& run);

// The parameter record the run leaves: position 2 outside, 1 inside; the end colour only for the
// gradient type; colours as stored (a system colour reference keeps its minus sign).
ParameterRecord runRecord(const RunParameters& run);

} // namespace orbelin
