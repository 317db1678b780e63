#pragma once

#include "engine/BandWorker.h"
#include "engine/ChainRasteriser.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <functional>
#include <memory>
#include <vector>

namespace orbelin {

// Segments to draw in one pen.
struct PenChains {
    const SegmentChains* chains;
    int width;
    QRgb color;
};

// Draws batches of segment chains onto an image that is drawn on again and again (a canvas during
// a run), each batch as one pass in its own pen: the same pixels as every segment drawn on its own
// through the reference rasteriser, in the order given. It keeps its rasterisers from batch to
// batch while the image keeps its pixels in the same place. A large run of batches is drawn in two
// horizontal bands at once, on two threads, when the machine has two cores: each band's rows get
// the same pixels either way. A copy starts without rasterisers or thread.
class ChainDrawer {
public:
    // Batches of at least this many segments are worth a second thread.
    static constexpr qint64 kTwoBandSegments = 4096;

    ChainDrawer();
    ~ChainDrawer();
    ChainDrawer(const ChainDrawer&) : ChainDrawer() {}
    ChainDrawer& operator=(const ChainDrawer&) {
        for (auto& r : rasterisers_)
            r.reset();
        return *this;
    }

    // Draws the batches, one pass each, in the order given (each band draws them all in turn), and
    // returns the rectangle of the pixels painted, as the union of what the reference returns for
    // each segment.
    QRect draw(QImage& image, const std::vector<PenChains>& passes);

    // The same in two steps, so that the caller can go on between them: begin() draws a small
    // batch at once and returns false, or starts the lower band of a large one on the second thread
    // and returns true; finish() then draws the upper band and returns when both are done, with the
    // rectangle painted. In between nothing may touch the image or the chains, and nothing else
    // may be drawn.
    bool begin(QImage& image, const std::vector<PenChains>& passes, QRect& dirty);
    QRect finish();

private:
    // The rasteriser kept for the rows top..bottom of the target, made anew when they changed.
    ChainRasteriser& rasteriser(int slot, const RasterTarget& target, int top, int bottom);

    bool twoCores_;
    std::unique_ptr<ChainRasteriser> rasterisers_[3]; // the whole image, its upper band, its lower band
    std::unique_ptr<BandWorker> worker_;
    // What begin() left for finish().
    bool begun_ = false;
    std::vector<PenChains> passes_;
    std::function<void()> lowerWork_;
    QRect lowerDirty_;
};

} // namespace orbelin
