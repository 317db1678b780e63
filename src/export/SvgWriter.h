#pragma once

#include "common/AtomicFile.h"
#include "export/ExportScene.h"

namespace orbelin {

// Writes the scene as an SVG document of the canvas's size in pixels: a rectangle of the
// background colour, the picture over it as an embedded PNG image, then every pass of every
// drawing in the pass's colour and width with round caps and joins, in the order drawn. A pass is
// one path per piece of it that a pen of its width paints onto the canvas (very long pieces are
// split into paths of at most 20000 points); a curve coloured along its length is a group of the
// pass's width holding a path in each colour run's colour, run after run, each path joining the
// one before (the colours exact, as on the canvas); the points leave out repeats and those within a tenth
// of a pixel of the line through their neighbours, rounded to a tenth of a pixel. A group shifts
// them by half a pixel, as a canvas pixel stands for the point at its centre. False when the sink
// refused a piece or the picture could not be encoded.
bool writeSvg(const ExportScene& scene, const ByteSink& sink);

} // namespace orbelin
