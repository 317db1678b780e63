#pragma once

#include "common/AtomicFile.h"
#include "export/PlotPaths.h"

#include <QByteArray>

namespace orbelin {

// Writes the plot as an SVG sheet in millimetres (width and height in mm, a viewBox of the same
// numbers): strokes only, one Inkscape layer per pen colour numbered in drawing order, one path
// per stroke, closed paths closed with "z". A design text given travels in the sheet's metadata,
// as in the plain SVG. False when the sink refused a piece.
bool writePlotSvg(const PlotDrawing& plot, const ByteSink& sink, const QByteArray& design = {});

// Writes the plot as HPGL in plotter units (40 to the millimetre, y upwards from the sheet's lower
// left corner): IN, then per layer SP with the layer's number and PU/PD with absolute coordinates;
// a closed path returns to its start. False when the sink refused a piece.
inline constexpr int kHpglUnitsPerMm = 40;
bool writeHpgl(const PlotDrawing& plot, const ByteSink& sink);

// The scene laid out for plotting (plotDrawing, then orderForPlotting); see plotDrawing for `going`.
PlotDrawing orderedPlot(const ExportScene& scene, const PlotOptions& options, const KeepGoing& going = {});

// The scene for plotting as an SVG or HPGL file, written atomically.
FileStatus exportPlotSvg(const QString& path, const ExportScene& scene, const PlotOptions& options,
                         const KeepGoing& going = {});
FileStatus exportHpgl(const QString& path, const ExportScene& scene, const PlotOptions& options,
                      const KeepGoing& going = {});

} // namespace orbelin
