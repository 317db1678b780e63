#include "engine/SpiralRun.h"

#include "engine/Rasteriser.h"

namespace orbelin {

void ImageTracerHost::drawSegment(float x1, float y1, float x2, float y2) {
    ++segments_;
    const QRect r = orbelin::drawSegment(target_, x1, y1, x2, y2, width_, color_);
    if (!r.isEmpty())
        dirty_ = dirty_.united(r);
}

SpiralRunStats drawSpiralRun(QImage& image, const SpiralParameters& spiral) {
    ImageTracerHost host(image);
    const SpiralInputs in = tracerInputs(spiral);
    qint32 segmentCount = 0;
    for (const SpiralPass& pass : spiralPasses(spiral)) {
        host.setPen(pass.width, toQRgb(pass.color));
        DrawSpiral(in, segmentCount, host);
    }
    return {host.segments(), host.dirty()};
}

} // namespace orbelin
