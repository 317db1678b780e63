#pragma once

#include "common/AtomicFile.h"
#include "export/AnimationFrames.h"
#include "export/ExportScene.h"

#include <QStringList>

#include <functional>

namespace orbelin {

// The kinds of file the Export command writes.
enum class ExportFormat { Svg, Png, Animation, PlotSvg, Hpgl, Gcode, ThetaRho };

// The ending (no dot) of a file of that kind, and every ending such a file may have.
QString exportSuffix(ExportFormat format);
QStringList exportSuffixes(ExportFormat format);
// The name a chosen file is written under: the kind decides. A name with an ending of that kind
// keeps it; the ending of another kind of picture or drawing file (bmp, png, svg...) is replaced
// by the kind's; any other name gets the kind's ending added ("my.drawing" gives
// "my.drawing.svg").
QString exportFileName(const QString& chosen, ExportFormat format);
// The name the export's save dialog proposes: the document's name with the kind's ending in place
// of its own (none for a document without a name).
QString proposedExportName(const QString& documentName, ExportFormat format);

// Told after each frame how many of how many are done; returns false to cancel.
using ExportProgress = std::function<bool(int done, int total)>;

// The animation of the scene as a GIF handed to `sink`. False when cancelled or when writing failed
// (`cancelled` tells which).
bool writeAnimation(const ExportScene& scene, const AnimationOptions& options, const ByteSink& sink,
                    const ExportProgress& progress = {}, bool* cancelled = nullptr);

// The scene as an SVG file, written atomically; nothing is written once `going` says stop.
FileStatus exportSvg(const QString& path, const ExportScene& scene, const KeepGoing& going = {});
// The canvas as a PNG file carrying the scene's design, written atomically.
FileStatus exportPng(const QString& path, const QImage& canvas, const ExportScene& scene);
// The animation as a GIF file, written atomically; a cancelled export leaves nothing behind and
// sets `cancelled`.
FileStatus exportAnimation(const QString& path, const ExportScene& scene, const AnimationOptions& options,
                           const ExportProgress& progress = {}, bool* cancelled = nullptr);

} // namespace orbelin
