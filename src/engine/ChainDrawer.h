#pragma once

#include "engine/BandWorker.h"
#include "engine/ChainRasteriser.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace orbelin {

// The row at which the next batch is split between the caller's band (the rows above it) and the
// second thread's (the rows from it on), given how long each band took at `split` and how long the
// caller was busy with other work meanwhile: moved halfway towards the row where the caller's band
// and its other work take as long as the other band, reckoning each band's rows as equally costly,
// and kept within the middle three quarters of the `height` rows. Times in any one unit.
int balancedBandSplit(int split, int height, double upper, double lower, double other);

// Segments to draw in one pen: the segments [first, last) of the chains (counted over the chains in
// order; all of them unless a range is given).
struct PenChains {
    const SegmentChains* chains;
    int width;
    QRgb color;
    qint64 first = 0;
    qint64 last = std::numeric_limits<qint64>::max();

    // The number of segments drawn.
    qint64 segments() const;
};

// What differs between the drawings the driver serves.
struct DrawOptions {
    // The driver decides (kAutoBands): two bands on a machine with two cores for a batch worth a
    // second thread, otherwise one. A number: that many bands for every batch, at most one a row.
    int bands = 0;
    ChainRasteriser::Kernel kernel = ChainRasteriser::fastest();
};

// The one drawing driver: the window's run, the renderer and export draw through it. It draws
// batches of segment chains onto an image that may be drawn on again and again (a canvas during a
// run), each batch as one pass in its own pen: the same pixels as every segment drawn on its own
// through the reference rasteriser, in the order given. It keeps its rasterisers from batch to batch
// while the image keeps its pixels in the same place. A batch may be drawn in horizontal bands at
// once, the first on the caller's thread and each other on a thread of its own: each band draws all
// of every batch on its own rows, so each row gets the same pixels either way. With two bands the
// split follows the work (balancedBandSplit) from batch to batch. A copy starts with the same
// options, without rasterisers or threads.
class ChainDrawer {
public:
    // Batches of at least this many segments are worth a second thread.
    static constexpr qint64 kTwoBandSegments = 4096;
    static constexpr int kAutoBands = 0;

    explicit ChainDrawer(const DrawOptions& options = {});
    ~ChainDrawer();
    ChainDrawer(const ChainDrawer& other) : ChainDrawer(other.options_) {}
    ChainDrawer& operator=(const ChainDrawer& other);

    // Draws the batches, one pass each, in the order given (each band draws them all in turn), and
    // returns the rectangle of the pixels painted, as the union of what the reference returns for
    // each segment.
    QRect draw(QImage& image, const std::vector<PenChains>& passes);

    // The same in two steps, so that the caller can go on between them (the window gathers the next
    // batch meanwhile): begin() draws a batch in one band at once and returns false, or starts the
    // other bands of a batch on their threads and returns true; finish() then draws the first band
    // and returns when all are done, with the rectangle painted. In between nothing may touch the
    // image or the chains, and nothing else may be drawn.
    bool begin(QImage& image, const std::vector<PenChains>& passes, QRect& dirty);
    QRect finish();

    // The bands a batch of `segments` segments on `height` rows is drawn in: the one place that
    // decides on other threads.
    int bandsFor(qint64 segments, int height) const;

    // The first row of the second band of the next batch drawn in two (0 before the first): half
    // the rows at first, then moved after each such batch so that the caller's band and whatever
    // the caller did between begin() and finish() take about as long as the second thread's band.
    int split() const { return split_; }

private:
    using Clock = std::chrono::steady_clock;

    // The rasteriser kept in `slot` for the rows top..bottom of the target, made anew when they
    // changed.
    ChainRasteriser& rasteriser(std::size_t slot, const RasterTarget& target, int top, int bottom);

    DrawOptions options_;
    bool twoCores_;
    // Slot 0 for the whole image, slot 1 + b for band b.
    std::vector<std::unique_ptr<ChainRasteriser>> rasterisers_;
    std::vector<std::unique_ptr<BandWorker>> workers_; // one for each band after the first
    // What begin() left for finish().
    bool begun_ = false;
    int bands_ = 1;
    std::vector<PenChains> passes_;
    std::vector<std::function<void()>> work_; // of each band after the first
    std::vector<QRect> bandDirty_;
    std::vector<double> bandSeconds_;
    Clock::time_point begunAt_;
    // The split of two bands and the image height it belongs to.
    int split_ = 0;
    int splitHeight_ = 0;
};

} // namespace orbelin
