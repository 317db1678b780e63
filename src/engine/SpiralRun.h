#pragma once

#include "common/Colour.h"
#include "engine/ChainDrawer.h"
#include "engine/Rasteriser.h"
#include "engine/SegmentChains.h"
#include "engine/SpiralParameters.h"
#include "engine/SpiralTracer.h"

#include <QImage>
#include <QRect>

namespace orbelin {

// A tracer sink that draws every segment into an image on its own through the reference
// rasteriser, in the pen of its pass, counts the segments and collects the dirty rectangle.
// Nothing else may touch the image while it draws on it.
class ImageTracerHost : public SegmentSink, public RunObserver {
public:
    explicit ImageTracerHost(QImage& image) : target_(rasterTarget(image)) {}

    void drawPolyline(const PassPen& pass, const float* xy, qsizetype points) override;

    qint64 segments() const { return segments_; }
    QRect dirty() const { return dirty_; }

private:
    RasterTarget target_;
    qint64 segments_ = 0;
    QRect dirty_;
};

struct SpiralRunStats {
    qint64 segments = 0;
    QRect dirty;
};

// The segments of one pass of a drawing, as the tracer makes them (every pass of a run traces the
// same points).
SegmentChains tracePass(const SpiralParameters& spiral);

// Draws the spiral onto the image as the main window's run would, without the window: its passes
// (spiralPasses) one after the other, pixel for pixel as the reference rasteriser draws every
// segment. The points are traced once and drawn for every pass, each pass a batch of the drawing
// driver, in `bands` horizontal bands (ChainDrawer::kAutoBands: as the driver decides).
// Colours are RGB values (0 to 0xFFFFFF): system colour references are resolved by the caller.
// A type that draws nothing draws nothing here either, as in the window.
SpiralRunStats drawSpiralRun(QImage& image, const SpiralParameters& spiral,
                             int bands = ChainDrawer::kAutoBands);

// The same drawing the way the window draws it: the tracer called once per pass, every segment on
// its own through the reference rasteriser. The reference the faster run is checked and measured
// against.
SpiralRunStats drawSpiralRunSegmentBySegment(QImage& image, const SpiralParameters& spiral);

} // namespace orbelin
