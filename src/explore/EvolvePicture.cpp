/*
 * Turns a drawing into the thumbnail curve for the Evolve grid and draws it. evolvePictureCurve
 * copies the parameters and overrides pen, colour, type, centre and scale; evolvePicture draws
 * that copy on a white RGB32 image.
 */
#include "explore/EvolvePicture.h"

#include "engine/CurveKind.h"
#include "engine/SpiralRun.h"

#include <algorithm>
#include <cmath>

namespace orbelin {

SpiralParameters evolvePictureCurve(const SpiralParameters& spiral, QSize size) {
    SpiralParameters s = spiral;
    if (!s.isShaped())
        s.type = int(SpiralType::Simple);
    else
        s.shape.colouring = Colouring::Single;
    s.penWidth = 1;
    // A system colour or white would not show on the white picture, so black is used instead.
    if (isSystemColor(s.color1) || (s.color1 & 0xFFFFFF) == 0xFFFFFF)
        s.color1 = kBlack;
    s.centerX = size.width() * 0.5;
    s.centerY = size.height() * 0.5;
    s.scalePercent = 100;
    const double reach = curveFacts(s).reach;
    // The room is half the smaller side less 4 pixels: 71 for 200×150. A reach of 142 at scale 100
    // then gives floor(100·71/142) = 50 percent.
    const double room = std::min(size.width(), size.height()) * 0.5 - 4.0;
    if (reach > 0.0)
        s.scalePercent = std::clamp(qint32(std::floor(100.0 * room / reach)), 1, 10000);
    return s;
}

QImage evolvePicture(const SpiralParameters& spiral, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    drawSpiralRun(image, evolvePictureCurve(spiral, size));
    return image;
}

} // namespace orbelin
