#pragma once

#include "engine/SpiralParameters.h"

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace orbelin {

// The curve the next Start would draw, as the tracer makes it: its points (the start of the first
// segment, then the end of every segment), cut into runs of kRun segments with the box each run
// lies in, so that only the runs that show are drawn.
struct PreviewPath {
    static constexpr int kRun = 128;
    std::vector<float> xy;     // x, y pairs in canvas pixels
    std::vector<QRectF> boxes; // the box of each run's points, including the point it starts from
    QRectF bounds;             // the box of all the points
    qsizetype points() const { return qsizetype(xy.size() / 2); }
};

// The facts of a drawing a person wants before starting it.
struct DrawingFacts {
    int turns = 0;       // turns of the rolling circle until the curve closes
    qint64 segments = 0; // segments of the curve (each pass draws them all)
    int petals = 0;      // lobes of the curve
    int passes = 0;      // 1 for a simple spiral, the pen width for a gradient
    int symmetry = 0;    // the curve lands on itself turned by 360 / symmetry degrees
    bool closes = true;
    int copies = 1;
    int ratioPetals = 0; // the gear kit's "8 : 3"
    int ratioTurns = 0;
    bool circles = true; // the classic two circles: their readout is the one it always was
};
DrawingFacts drawingFacts(const SpiralParameters& spiral);
// "closes after 80 turns · 115,200 segments · 149 petals", and " · 20 passes" for a gradient;
// other kinds add their symmetry, the kit its ratio, and repeats their copies. Empty for a type
// that draws nothing.
QString readoutText(const DrawingFacts& facts);

// Traces the next drawing's curve through the tracer of the run, and keeps the last few curves,
// so that a slider moved back and forth traces each position once. The pen, its width, the type
// and the colours do not change the curve and are not traced again.
class PreviewCurve {
public:
    // The curve of `spiral`; empty for a type that draws nothing.
    std::shared_ptr<const PreviewPath> path(const SpiralParameters& spiral);
    // How many curves were traced so far (for the tests of the cache).
    int traced() const { return traced_; }

    static constexpr int kKept = 8;

private:
    struct Kept {
        SpiralParameters curve;
        std::shared_ptr<const PreviewPath> path;
    };
    std::vector<Kept> kept_; // the most recently used last
    int traced_ = 0;
};

// Paints the curve as a thin line that shows on any background: light underneath, dark dashes on
// top, one screen pixel wide. `zoom` is screen pixels per canvas pixel; only the runs that cross
// `visible` (screen pixels) are drawn, and points that fall on the same screen pixel are drawn once.
// `dashes` is the colour of the dashes (black for the preview).
void paintPreview(QPainter& painter, const PreviewPath& path, double zoom, QRect visible,
                  QColor dashes = QColor(0, 0, 0));

// The screen point where a canvas point shows at a zoom (the middle of a canvas pixel is the
// middle of the square that shows it).
inline QPointF shownPoint(double x, double y, double zoom) {
    return QPointF((x + 0.5) * zoom, (y + 0.5) * zoom);
}

} // namespace orbelin
