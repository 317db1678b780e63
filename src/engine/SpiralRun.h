#pragma once

#include "common/Colour.h"
#include "engine/Rasteriser.h"
#include "engine/SpiralTracer.h"

#include <QImage>
#include <QRect>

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

// One drawing run as the main window would make it for a parameter record, without the window.
// Colours are RGB values (0 to 0xFFFFFF); system colour references are resolved by the caller.
struct SpiralRunSettings {
    int type = 1; // 1 simple, 2 gradient
    int outer = 72;
    int inner = 16;
    bool innerInside = true;
    int offset = 40;
    int penWidth = 3;
    ColorValue color1 = kBlack; // simple: the pen colour; gradient: the start colour
    ColorValue color2 = kWhite; // gradient: the end colour
    qint32 scalePercent = 100;
    double centerX = 0.0;
    double centerY = 0.0;
};

struct SpiralRunStats {
    qint64 segments = 0;
    QRect dirty;
};

// Draws the run onto the image: a simple run is one pass in colour 1 at the pen width; a gradient
// run draws its passes from the pen width down to 1, each in its pass colour from colour 1 to
// colour 2. A type other than 1 or 2 draws nothing, as in the window.
SpiralRunStats drawSpiralRun(QImage& image, const SpiralRunSettings& settings);

} // namespace orbelin
