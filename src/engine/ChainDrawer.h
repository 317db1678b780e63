#pragma once

#include "engine/ChainRasteriser.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <memory>

namespace orbelin {

// Draws batches of segment chains onto an image that is drawn on again and again (a canvas during a
// run), each batch as one pass in one pen: the same pixels as every segment drawn on its own through
// the reference rasteriser, in the order given. It keeps its rasteriser from batch to batch while
// the image keeps its pixels in the same place. A copy starts without one.
class ChainDrawer {
public:
    ChainDrawer() = default;
    ChainDrawer(const ChainDrawer&) {}
    ChainDrawer& operator=(const ChainDrawer&) {
        rasteriser_.reset();
        return *this;
    }

    // Returns the rectangle of the pixels painted, as the union of what the reference returns for
    // each segment.
    QRect draw(QImage& image, const SegmentChains& chains, int width, QRgb color);

private:
    std::unique_ptr<ChainRasteriser> rasteriser_;
};

} // namespace orbelin
