#include "engine/SpiralRun.h"

#include "engine/GradientColours.h"
#include "engine/Rasteriser.h"

namespace orbelin {

void ImageTracerHost::drawSegment(float x1, float y1, float x2, float y2) {
    ++segments_;
    const QRect r = orbelin::drawSegment(target_, x1, y1, x2, y2, width_, color_);
    if (!r.isEmpty())
        dirty_ = dirty_.united(r);
}

SpiralRunStats drawSpiralRun(QImage& image, const SpiralRunSettings& settings) {
    if (settings.type != 1 && settings.type != 2)
        return {};

    ImageTracerHost host(image);
    SpiralInputs in;
    in.outer = settings.outer;
    in.inner = settings.inner;
    in.innerInside = settings.innerInside;
    in.offset = settings.offset;
    in.ScalePercent = settings.scalePercent;
    in.CenterX = settings.centerX;
    in.CenterY = settings.centerY;
    in.SpiralType = settings.type;
    qint32 segmentCount = 0;

    if (settings.type == 1) {
        in.GradientPasses = 1;
        host.setPen(settings.penWidth, toQRgb(settings.color1));
        DrawSpiral(in, segmentCount, host);
    } else {
        const int passes = settings.penWidth;
        in.GradientPasses = passes;
        const GradientSteps steps = gradientSteps(settings.color1, settings.color2, passes);
        for (int k = passes; k >= 1; --k) {
            host.setPen(k, toQRgb(gradientPassColor(settings.color1, steps, passes, k)));
            DrawSpiral(in, segmentCount, host);
        }
    }
    return {host.segments(), host.dirty()};
}

} // namespace orbelin
