#pragma once

#include "engine/BandWorker.h"
#include "engine/ChainRasteriser.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace orbelin {

// The row at which the next batch is split between the caller's band (the rows above it) and the
// second thread's (the rows from it on), given how long each band took at `split` and how long the
// caller was busy with other work meanwhile: moved halfway towards the row where the caller's band
// and its other work take as long as the other band, reckoning each band's rows as equally costly,
// and kept within the middle three quarters of the `height` rows. Times in any one unit.
int balancedBandSplit(int split, int height, double upper, double lower, double other);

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

    // The first row of the lower band of the next large batch (0 before the first): half the rows
    // at first, then moved after each batch so that the caller's band and whatever the caller did
    // between begin() and finish() take about as long as the second thread's band.
    int split() const { return split_; }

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
    // The band split and what it is measured by.
    int split_ = 0;
    int splitHeight_ = 0; // the image height the split belongs to
    std::chrono::steady_clock::time_point begunAt_;
    double lowerSeconds_ = 0; // written by the second thread before it says it is done
};

} // namespace orbelin
