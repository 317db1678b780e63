#pragma once

#include "common/AtomicFile.h"
#include "export/ExportScene.h"
#include "export/MachineProfile.h"
#include "export/PlotPaths.h"

#include <QPointF>
#include <QString>
#include <QStringList>

namespace orbelin {

// The paper's corner the machine's origin lies at; X runs along the sheet's width, Y along its
// height away from the front edge (the sheet's bottom as the drawing shows it).
enum class MachineOrigin { FrontLeft, BackLeft, FrontRight, BackRight };
QString machineOriginTitle(MachineOrigin origin);

// The machine's coordinates of a point of the plot (mm, y downwards from the sheet's top left).
QPointF machinePoint(QPointF sheetPoint, QSizeF sheet, MachineOrigin origin);

// Everything the G-code writer needs besides the plot.
struct GcodeOptions {
    MachineProfile profile;
    MachineOrigin origin = MachineOrigin::FrontLeft;
    bool filePerLayer = false; // else a pause (M0) to change the pen between layers
    QString name;              // the design's name for the header
};

// Writes the plot as G-code in millimetres (G21), absolute (G90), numbers to 0.01 mm: a header
// comment (name, paper, pen-down and travel lengths, time), the profile's file start, then each
// layer (all of them, or only `layer`, counted from 0) with its start, its paths (travel with the
// pen up, pen down, the drawing moves, pen up) and its end, a pause naming the next pen's colour
// between layers, and the file end. The profile must be valid (profileError). False when the sink
// refused a piece.
bool writeGcode(const PlotDrawing& plot, const PlotOptions& plotOptions, const GcodeOptions& options,
                const ByteSink& sink, int layer = -1);

// Why the plot cannot go to a machine, or empty: a profile in error, or a path outside the paper.
QString gcodeError(const PlotDrawing& plot, const GcodeOptions& options);

// The files of a plot written one per layer: "NAME-1-#rrggbb.gcode" and so on beside `path`
// ("NAME.gcode"), its ending kept.
QStringList layerFileNames(const QString& path, const PlotDrawing& plot);

// The scene for a machine as G-code, written atomically: one file, or one per layer (each written
// atomically, named by layerFileNames). Nothing is written when gcodeError finds a fault; its
// sentence is the status's error then. Once `going` says stop, nothing is written; files of
// layers are all written once the first is (a set is never left half old, half new).
FileStatus exportGcode(const QString& path, const ExportScene& scene, const PlotOptions& plotOptions,
                       const GcodeOptions& options, const KeepGoing& going = {});
// The same for a plot already laid out (orderedPlot).
FileStatus exportGcode(const QString& path, const PlotDrawing& plot, const PlotOptions& plotOptions,
                       const GcodeOptions& options, const KeepGoing& going = {});

} // namespace orbelin
