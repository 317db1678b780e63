#pragma once

#include "common/AtomicFile.h"
#include "export/ExportScene.h"

namespace orbelin {

// Writes the scene as an SVG document of the canvas's size in pixels: a rectangle of the
// background colour, the picture over it as an embedded PNG image, then every pass of every
// drawing as one path in the pass's colour and width with round caps and joins. The paths hold
// exactly the points the tracer makes, in canvas pixels; a group shifts them by half a pixel, as
// a canvas pixel stands for the point at its centre. False when the sink refused a piece or the
// picture could not be encoded.
bool writeSvg(const ExportScene& scene, const ByteSink& sink);

} // namespace orbelin
