#pragma once

#include "common/Colour.h"
#include "engine/Rasteriser.h"
#include "engine/SegmentChains.h"
#include "engine/SpiralParameters.h"
#include "engine/SpiralTracer.h"

#include <QImage>
#include <QRect>

#include <vector>

namespace orbelin {

// A tracer host that draws into an image with a pen of its own, counts the segments and collects
// the dirty rectangle. It has no progress bar, slides or stop button: those calls do nothing.
// Nothing else may touch the image while the host draws on it.
class ImageTracerHost : public TracerHost {
public:
    explicit ImageTracerHost(QImage& image) : target_(rasterTarget(image)) {}

    void setPen(int width, QRgb color) {
        width_ = width;
        color_ = color;
    }

    void drawSegment(float x1, float y1, float x2, float y2) override;
    int penWidth() const override { return width_; }
    void setProgressMax(float) override {}
    void setProgressValue(float) override {}
    bool stopRequested() override { return false; }
    void slideTick() override {}
    void refresh() override {}

    qint64 segments() const { return segments_; }
    QRect dirty() const { return dirty_; }

private:
    RasterTarget target_;
    int width_ = 1;
    QRgb color_ = 0;
    qint64 segments_ = 0;
    QRect dirty_;
};

struct SpiralRunStats {
    qint64 segments = 0;
    QRect dirty;
};

// The segments of one pass of a drawing, as the tracer makes them (every pass of a run traces the
// same points).
using TracedPass = SegmentChains;
TracedPass tracePass(const SpiralParameters& spiral);

// Draws the spiral onto the image as the main window's run would, without the window: its passes
// (spiralPasses) one after the other, pixel for pixel as the reference rasteriser draws every
// segment. The points are traced once and drawn for every pass. With bands > 1 the image is cut
// into that many horizontal bands, each drawn whole (every pass in order) by its own thread.
// Colours are RGB values (0 to 0xFFFFFF): system colour references are resolved by the caller.
// A type other than 1 or 2 draws nothing, as in the window.
SpiralRunStats drawSpiralRun(QImage& image, const SpiralParameters& spiral, int bands = 1);

// The same drawing the way the window draws it: the tracer called once per pass, every segment on
// its own through the reference rasteriser. The reference the faster run is checked and measured
// against.
SpiralRunStats drawSpiralRunSegmentBySegment(QImage& image, const SpiralParameters& spiral);

} // namespace orbelin
