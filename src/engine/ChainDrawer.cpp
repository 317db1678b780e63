/*
 * Draws batches of segment chains onto a QImage through ChainRasteriser, either in one band on the
 * caller's thread or split into horizontal bands. Every band after the first runs on a BandWorker
 * thread. begin() counts the segments, picks the band count, keeps one rasteriser per band and one
 * worker per extra band, copies the passes and starts the workers. finish() draws band 0 on the
 * caller's thread, waits for the workers and unites their dirty rectangles. With two bands it also
 * moves the split based on the measured times. begin() and finish() must be paired; the destructor
 * waits on started workers.
 */
#include "engine/ChainDrawer.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace orbelin {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each pass gets a pen width of at least 1. Whole chains are drawn directly, and a partial segment
// range is drawn piece by piece. endPass flushes the runs still pending before the next pen
// starts. The returned rectangle covers all passes, and taking it resets the rasteriser's
// rectangle.
QRect drawPasses(ChainRasteriser& rasteriser, const std::vector<PenChains>& passes) {
    for (const PenChains& pass : passes) {
        if (pass.segments() <= 0)
            continue;
        rasteriser.beginPass(std::max(1, pass.width), pass.color);
        if (pass.first <= 0 && pass.last >= pass.chains->segments)
            rasteriser.drawChains(*pass.chains);
        else
            forEachChainPiece(*pass.chains, pass.first, pass.last,
                              [&](const float* xy, qsizetype count) { rasteriser.drawChain(xy, count); });
        rasteriser.endPass();
    }
    return rasteriser.takeDirty();
}

} // namespace

// Worked example: height 800, split 400, upper 3, lower 1, other 2. Then wanted = 6/2 - 2 = 1, and
// upper costs 3/400 per row. target = 400 - 2/(3/400) ≈ 133.3, next ≈ 266.7, which rounds to 267
// within 100..700.
int balancedBandSplit(int split, int height, double upper, double lower, double other) {
    const int least = height / 8;
    const int most = height - height / 8;
    // Small images, out-of-range splits, negative or NaN times and a zero total all just clamp the
    // split. The `!(... >= 0)` form also catches NaN.
    if (height < 8 || split <= 0 || split >= height || !(upper >= 0 && lower >= 0 && other >= 0) ||
        upper + lower <= 0)
        return std::clamp(split, least, std::max(least, most));
    // The caller's band should take what is left of half the whole once its other work is done.
    const double wanted = std::max(0.0, (upper + lower + other) / 2 - other);
    double target = split;
    if (wanted < upper)
        target = split - (upper - wanted) / (upper / split);
    else if (wanted > upper && lower > 0)
        target = split + (wanted - upper) / (lower / (height - split));
    // Only half the estimated move is taken per batch.
    const double next = split + (target - split) / 2;
    return int(std::clamp(std::lround(next), long(least), long(most)));
}

// This is the overlap of [first, last) with [0, chains->segments), never negative. For example,
// first = -5, last = 10 and 7 segments give 7.
qint64 PenChains::segments() const {
    return std::max<qint64>(0, std::min(last, chains->segments) - std::max<qint64>(first, 0));
}

// hardware_concurrency() can return 0 when unknown, and this counts as one core.
ChainDrawer::ChainDrawer(const DrawOptions& options)
    : options_(options), twoCores_(std::thread::hardware_concurrency() >= 2) {}

ChainDrawer::~ChainDrawer() {
    // Started workers run closures that capture `this`, so they must end before the members go.
    if (begun_)
        for (std::size_t b = 1; b < std::size_t(bands_); ++b)
            workers_[b - 1]->wait();
}

// Only the options are copied. Emptying every rasteriser slot makes the next batch build them anew
// with the copied kernel. Workers and the split stay.
ChainDrawer& ChainDrawer::operator=(const ChainDrawer& other) {
    options_ = other.options_;
    for (auto& r : rasterisers_)
        r.reset();
    return *this;
}

int ChainDrawer::bandsFor(qint64 segments, int height) const {
    // A fixed count is clamped so each band has at least one row.
    if (options_.bands > 0)
        return std::clamp(options_.bands, 1, std::max(1, height));
    return twoCores_ && segments >= kTwoBandSegments && height >= 2 ? 2 : 1;
}

ChainRasteriser& ChainDrawer::rasteriser(std::size_t slot, const RasterTarget& target, int top, int bottom) {
    if (rasterisers_.size() <= slot)
        rasterisers_.resize(slot + 1);
    std::unique_ptr<ChainRasteriser>& kept = rasterisers_[slot];
    // A kept rasteriser is reused only while the pixel buffer, its layout and its band rows are
    // unchanged. A reallocated or resized image gets a new one.
    const bool same = kept && kept->target().bits == target.bits && kept->target().stride == target.stride &&
                      kept->target().width == target.width && kept->target().height == target.height &&
                      kept->top() == top && kept->bottom() == bottom;
    if (!same)
        kept = std::make_unique<ChainRasteriser>(target, top, bottom, options_.kernel);
    return *kept;
}

QRect ChainDrawer::draw(QImage& image, const std::vector<PenChains>& passes) {
    QRect dirty;
    if (begin(image, passes, dirty))
        dirty = finish();
    return dirty;
}

// Returns false both when there is nothing to draw (dirty stays empty) and when one band was drawn
// at once (dirty set).
bool ChainDrawer::begin(QImage& image, const std::vector<PenChains>& passes, QRect& dirty) {
    dirty = QRect();
    qint64 segments = 0;
    for (const PenChains& pass : passes)
        segments += pass.segments();
    if (segments == 0)
        return false;
    // Asking for the bits each time detaches an image that shares them, as drawing one segment does.
    const RasterTarget target = rasterTarget(image);
    if (!target.bits)
        return false;
    const int bands = bandsFor(segments, target.height);
    if (bands == 1) {
        // Slot 0 is used only for whole-image drawing, so it does not disturb the band
        // rasterisers.
        dirty = drawPasses(rasteriser(0, target, 0, target.height - 1), passes);
        return false;
    }

    // The first row of each band, and the height after the last.
    std::vector<int> tops(std::size_t(bands) + 1, target.height);
    if (bands == 2) {
        // The split starts at half the rows when none has been set yet, when the height changed or
        // when the split no longer fits.
        if (splitHeight_ != target.height || split_ <= 0 || split_ >= target.height) {
            split_ = target.height / 2;
            splitHeight_ = target.height;
        }
        tops[0] = 0;
        tops[1] = split_;
    } else {
        for (int b = 0; b < bands; ++b)
            tops[std::size_t(b)] = int(qint64(target.height) * b / bands);
    }
    // All band rasterisers exist before any thread starts, because the closures hold raw pointers
    // into these slots.
    for (int b = 0; b < bands; ++b)
        rasteriser(std::size_t(b) + 1, target, tops[std::size_t(b)], tops[std::size_t(b) + 1] - 1);
    while (workers_.size() < std::size_t(bands) - 1)
        workers_.push_back(std::make_unique<BandWorker>());
    // The workers read passes_ and write only their own element b of vectors sized here, before
    // any thread starts.
    passes_ = passes;
    bands_ = bands;
    bandDirty_.assign(std::size_t(bands), QRect());
    bandSeconds_.assign(std::size_t(bands), 0.0);
    work_.resize(std::size_t(bands) - 1);
    for (std::size_t b = 1; b < std::size_t(bands); ++b) {
        ChainRasteriser* band = rasterisers_[b + 1].get();
        work_[b - 1] = [this, band, b] {
            const Clock::time_point start = Clock::now();
            bandDirty_[b] = drawPasses(*band, passes_);
            bandSeconds_[b] = secondsSince(start);
        };
    }
    begun_ = true;
    for (std::size_t b = 1; b < std::size_t(bands); ++b)
        workers_[b - 1]->start(work_[b - 1]);
    // The caller's time between begin() returning and finish() starting is measured from here.
    begunAt_ = Clock::now();
    return true;
}

QRect ChainDrawer::finish() {
    if (!begun_)
        return {};
    begun_ = false;
    const double other = secondsSince(begunAt_);
    const Clock::time_point start = Clock::now();
    auto waitForAll = [this] {
        for (std::size_t b = 1; b < std::size_t(bands_); ++b)
            workers_[b - 1]->wait();
    };
    // If band 0 throws, the workers still use passes_ and bandDirty_, so they are waited for
    // before rethrowing.
    try {
        bandDirty_[0] = drawPasses(*rasterisers_[1], passes_);
    } catch (...) {
        waitForAll();
        throw;
    }
    // This is band 0's own drawing time. It is separate from `other`, the caller's time before
    // finish().
    const double upper = secondsSince(start);
    waitForAll();
    // Each band draws all of every batch on its own rows, so where the rows are split changes no
    // pixel; it only shares the work out better.
    if (bands_ == 2)
        split_ = balancedBandSplit(split_, splitHeight_, upper, bandSeconds_[1], other);
    QRect dirty;
    for (const QRect& r : bandDirty_)
        dirty |= r;
    return dirty;
}

} // namespace orbelin
