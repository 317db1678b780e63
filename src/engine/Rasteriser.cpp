/*
 * Turns a QImage into a raw 32-bit pixel target and sends segments from both overloads to the
 * reference rasteriser.
 */
#include "engine/Rasteriser.h"

#include "engine/RasteriserReference.h"

namespace orbelin {

RasterTarget rasterTarget(QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return {};
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        break;
    default:
        return {};
    }
    // The stride is bytesPerLine divided by four because each pixel of the three accepted formats
    // is one 32-bit word. firstRow stays 0, so the target is always the whole image.
    return {reinterpret_cast<quint32*>(image.bits()), image.bytesPerLine() / 4, image.width(),
            image.height()};
}

// One segment at a time (the window's drawing) is the reference rasteriser itself.
QRect drawSegment(const RasterTarget& target, float x1, float y1, float x2, float y2, int width, QRgb color) {
    return reference::drawSegment(target, x1, y1, x2, y2, width, color);
}

QRect drawSegment(QImage& image, float x1, float y1, float x2, float y2, int width, QRgb color) {
    return drawSegment(rasterTarget(image), x1, y1, x2, y2, width, color);
}

} // namespace orbelin
