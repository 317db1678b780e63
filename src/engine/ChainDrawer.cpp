#include "engine/ChainDrawer.h"

namespace orbelin {

QRect ChainDrawer::draw(QImage& image, const SegmentChains& chains, int width, QRgb color) {
    if (chains.empty())
        return {};
    // Asking for the bits each time detaches an image that shares them, as drawing one segment does.
    const RasterTarget target = rasterTarget(image);
    if (!target.bits)
        return {};
    const RasterTarget& kept = rasteriser_ ? rasteriser_->target() : RasterTarget{};
    if (kept.bits != target.bits || kept.stride != target.stride || kept.width != target.width ||
        kept.height != target.height)
        rasteriser_ = std::make_unique<ChainRasteriser>(target, 0, target.height - 1);
    rasteriser_->beginPass(std::max(1, width), color);
    rasteriser_->drawChains(chains);
    rasteriser_->endPass();
    return rasteriser_->takeDirty();
}

} // namespace orbelin
