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

} // namespace

int balancedBandSplit(int split, int height, double upper, double lower, double other) {
    const int least = height / 8;
    const int most = height - height / 8;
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
    const double next = split + (target - split) / 2;
    return int(std::clamp(std::lround(next), long(least), long(most)));
}

namespace {

QRect drawPasses(ChainRasteriser& rasteriser, const std::vector<PenChains>& passes) {
    for (const PenChains& pass : passes) {
        if (pass.chains->empty())
            continue;
        rasteriser.beginPass(std::max(1, pass.width), pass.color);
        rasteriser.drawChains(*pass.chains);
        rasteriser.endPass();
    }
    return rasteriser.takeDirty();
}

} // namespace

ChainDrawer::ChainDrawer() : twoCores_(std::thread::hardware_concurrency() >= 2) {}

ChainDrawer::~ChainDrawer() {
    if (begun_)
        worker_->wait();
}

ChainRasteriser& ChainDrawer::rasteriser(int slot, const RasterTarget& target, int top, int bottom) {
    std::unique_ptr<ChainRasteriser>& kept = rasterisers_[slot];
    const bool same = kept && kept->target().bits == target.bits && kept->target().stride == target.stride &&
                      kept->target().width == target.width && kept->target().height == target.height &&
                      kept->top() == top && kept->bottom() == bottom;
    if (!same)
        kept = std::make_unique<ChainRasteriser>(target, top, bottom);
    return *kept;
}

QRect ChainDrawer::draw(QImage& image, const std::vector<PenChains>& passes) {
    QRect dirty;
    if (begin(image, passes, dirty))
        dirty = finish();
    return dirty;
}

bool ChainDrawer::begin(QImage& image, const std::vector<PenChains>& passes, QRect& dirty) {
    dirty = QRect();
    qint64 segments = 0;
    for (const PenChains& pass : passes)
        segments += pass.chains->segments;
    if (segments == 0)
        return false;
    // Asking for the bits each time detaches an image that shares them, as drawing one segment does.
    const RasterTarget target = rasterTarget(image);
    if (!target.bits)
        return false;
    if (!twoCores_ || segments < kTwoBandSegments || target.height < 2) {
        dirty = drawPasses(rasteriser(0, target, 0, target.height - 1), passes);
        return false;
    }

    if (splitHeight_ != target.height || split_ <= 0 || split_ >= target.height) {
        split_ = target.height / 2;
        splitHeight_ = target.height;
    }
    rasteriser(1, target, 0, split_ - 1);
    ChainRasteriser& lower = rasteriser(2, target, split_, target.height - 1);
    if (!worker_)
        worker_ = std::make_unique<BandWorker>();
    passes_ = passes;
    lowerDirty_ = QRect();
    lowerWork_ = [this, &lower] {
        const Clock::time_point start = Clock::now();
        lowerDirty_ = drawPasses(lower, passes_);
        lowerSeconds_ = secondsSince(start);
    };
    begun_ = true;
    worker_->start(lowerWork_);
    begunAt_ = Clock::now();
    return true;
}

QRect ChainDrawer::finish() {
    if (!begun_)
        return {};
    begun_ = false;
    const double other = secondsSince(begunAt_);
    const Clock::time_point start = Clock::now();
    QRect upperDirty;
    try {
        upperDirty = drawPasses(*rasterisers_[1], passes_);
    } catch (...) {
        worker_->wait();
        throw;
    }
    const double upper = secondsSince(start);
    worker_->wait();
    // Each band draws all of every batch on its own rows, so where the rows are split changes no
    // pixel; it only shares the work out better.
    split_ = balancedBandSplit(split_, splitHeight_, upper, lowerSeconds_, other);
    return upperDirty | lowerDirty_;
}

} // namespace orbelin
