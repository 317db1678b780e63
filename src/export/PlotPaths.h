#pragma once

#include "common/AtomicFile.h"
#include "export/ExportScene.h"
#include "export/Polyline.h"

#include <QList>
#include <QRgb>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace orbelin {

// Sheets of paper a plot is laid out on; Custom takes its size from the options.
enum class Paper { A5, A4, A3, Letter, Legal, Custom };

// The paper's size in millimetres, portrait (width below height).
QSizeF paperSize(Paper paper);
// The paper's name as the export dialog and orbelin-render show it ("A4"...), and back (any case).
QString paperName(Paper paper);
std::optional<Paper> paperFromName(const QString& name);

inline constexpr double kDefaultPlotTolerance = 0.02; // mm
inline constexpr double kMaxPlotTolerance = 5.0;      // mm
inline constexpr double kDefaultPlotMargin = 10.0;    // mm
inline constexpr double kMaxPlotMargin = 100.0;       // mm
inline constexpr double kMinPaperSide = 10.0;         // mm
inline constexpr double kMaxPaperSide = 5000.0;       // mm
inline constexpr double kDefaultDrawSpeed = 40.0;     // mm/s
inline constexpr double kDefaultTravelSpeed = 100.0;  // mm/s
inline constexpr int kDefaultPlotPens = 4;            // for a gradient along the curve
inline constexpr int kMinPlotPens = 2;
inline constexpr int kMaxPlotPens = 16;

// The pen that draws a place along a gradient (0 colour 1, 1 colour 2) with `pens` pens, and the
// colour of pen `pen` of a drawing coloured along its curve (pen 0 colour 1, the last colour 2).
int plotPenOf(double fraction, int pens);
QRgb plotPenColour(const SpiralParameters& spiral, int pen, int pens);

// How a scene is laid out for a plotter.
struct PlotOptions {
    Paper paper = Paper::A4;
    QSizeF customSize{210.0, 297.0}; // mm, for Paper::Custom, as given (not turned)
    bool landscape = false;
    double margin = kDefaultPlotMargin; // mm on every side
    bool fit = true; // the drawing fitted into the margins and centred; else the canvas centred at mmPerPixel
    double mmPerPixel = 0.25;
    double tolerance = kDefaultPlotTolerance; // mm; 0 keeps every traced point
    double drawSpeed = kDefaultDrawSpeed;     // mm/s with the pen down
    double travelSpeed = kDefaultTravelSpeed; // mm/s with the pen up
    // A curve coloured along its length is drawn with this many pens, evenly spaced from colour 1
    // to colour 2 (2 to 16): each segment with the pen nearest its colour's place between them.
    int pens = kDefaultPlotPens;

    // The sheet as it lies: width and height in mm.
    QSizeF sheet() const;
};

// One stroke of the pen, in millimetres on the sheet (y downwards): a closed path returns to its
// first point, which is not repeated at its end.
struct PlotPath {
    Polyline points;
    bool closed = false;
};

// The paths drawn with one pen colour, in the order the pen draws them. `width` is the widest
// canvas pen among them, in mm on the sheet.
struct PlotLayer {
    QRgb colour = 0;
    double width = 0.0;
    std::vector<PlotPath> paths;
};

// Everything a plot file holds, and what was left out on the way there.
struct PlotDrawing {
    QSizeF sheet;                  // mm
    double mmPerPixel = 0.0;       // the scale the canvas was placed at
    QPointF origin;                // where the canvas's top left corner lies on the sheet, mm
    int decimals = 4;              // of the millimetres written (see plotDecimals)
    std::vector<PlotLayer> layers; // in the order their colours were first drawn
    qint64 tracedPoints = 0;       // the points of the passes kept, inside the canvas, before simplifying
    qint64 points = 0;             // the points written

    bool isEmpty() const { return layers.empty(); }
};

// The drawn passes of the scene as plot paths. A pass that another of the same colour covers is
// left out; what lies outside the canvas is cut off; the rest is laid out on the sheet and
// simplified to the tolerance. A gradient along the curve is quantised into the options' pens, a
// layer each. The paths keep the order they were drawn in (see orderForPlotting).
// Once `going` says stop, the work ends early with what it has (the caller, who stopped it, drops it).
PlotDrawing plotDrawing(const ExportScene& scene, const PlotOptions& options, const KeepGoing& going = {});

// Reorders each layer's paths to shorten the pen's travel: from where the pen is (the sheet's
// corner at first, then the end of the layer before), the next path is the nearest, drawn from
// its nearer end or, for a closed path, from its nearest point. Layers keep their order.
void orderForPlotting(PlotDrawing& plot);

// The figures of a plot shown before it is written.
struct PlotSummary {
    int layers = 0;
    QList<QRgb> colours;
    int paths = 0;
    double penDown = 0.0; // mm
    double travel = 0.0;  // mm with the pen up, from the sheet's corner to the last path's end
    double seconds = 0.0; // at the options' speeds
};
PlotSummary plotSummary(const PlotDrawing& plot, const PlotOptions& options);

// The summary as the export dialog shows it, a few lines of text.
QString plotSummaryText(const PlotSummary& summary, qint64 pointsBefore, qint64 pointsAfter);

} // namespace orbelin
