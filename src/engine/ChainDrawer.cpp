#include "engine/ChainDrawer.h"

#include <thread>

namespace orbelin {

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

    const int split = target.height / 2;
    rasteriser(1, target, 0, split - 1);
    ChainRasteriser& lower = rasteriser(2, target, split, target.height - 1);
    if (!worker_)
        worker_ = std::make_unique<BandWorker>();
    passes_ = passes;
    lowerDirty_ = QRect();
    lowerWork_ = [this, &lower] { lowerDirty_ = drawPasses(lower, passes_); };
    begun_ = true;
    worker_->start(lowerWork_);
    return true;
}

QRect ChainDrawer::finish() {
    if (!begun_)
        return {};
    begun_ = false;
    QRect upperDirty;
    try {
        upperDirty = drawPasses(*rasterisers_[1], passes_);
    } catch (...) {
        worker_->wait();
        throw;
    }
    worker_->wait();
    return upperDirty | lowerDirty_;
}

} // namespace orbelin
