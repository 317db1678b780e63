#pragma once

#include "common/AtomicFile.h"
#include "export/ExportScene.h"
#include "export/PlotPaths.h"

#include <QPointF>
#include <QString>

#include <vector>

namespace orbelin {

// Where a sand table's track starts and ends: at the table's centre (rho 0) or on its rim (rho 1).
enum class TrackEnd { Centre, Rim };
QString trackEndName(TrackEnd end); // "centre", "rim"

struct ThetaRhoOptions {
    TrackEnd ends = TrackEnd::Centre;
};

// The longest step of a track: no two points lie further apart than this share of the radius, and
// theta turns by at most kMaxThetaStep from one point to the next.
inline constexpr double kMaxTrackStep = 0.005;
inline constexpr double kMaxThetaStep = 3.14159265358979323846 / 8.0;

struct ThetaRhoPoint {
    double theta = 0.0; // radians, counter-clockwise from the table's right, unwrapped
    double rho = 0.0;   // 0 at the centre, 1 at the rim
};

// The plot as one continuous track for a sand table, whose ball never lifts. The table is the
// circle about the sheet's centre that touches its shorter sides, or reaches the drawing's
// farthest point if that lies beyond. The paths follow in the plot's order, a line that another
// pen drew already (the same points) only once; between two of them the
// ball runs out to the rim, along it and in again, so that no join cuts across the drawing. The
// track starts and ends at the chosen end, straight out from or in to the nearest path's end.
struct ThetaRhoTrack {
    QPointF centre; // mm on the sheet
    double radius = 0.0;
    std::vector<ThetaRhoPoint> points;
};
ThetaRhoTrack thetaRhoTrack(const PlotDrawing& plot, const ThetaRhoOptions& options);

// A point of the track on the sheet, in mm (y downwards).
QPointF sheetPoint(const ThetaRhoTrack& track, ThetaRhoPoint point);

// Writes the track as a .thr file: "#" comment lines naming the design and the track, then one
// "theta rho" line a point, five decimals. False when the sink refused a piece.
bool writeThetaRho(const ThetaRhoTrack& track, const QString& name, const ByteSink& sink);

// The scene laid out as a plot and written as a theta-rho track, atomically.
// Nothing is written once `going` says stop.
FileStatus exportThetaRho(const QString& path, const ExportScene& scene, const PlotOptions& plotOptions,
                          const ThetaRhoOptions& options, const KeepGoing& going = {});

} // namespace orbelin
