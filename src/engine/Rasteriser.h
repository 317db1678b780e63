#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

namespace orbelin {

// Draws one straight segment into an RGB32 image: aliased, opaque, round-ended, every painted
// pixel exactly `color`, `width` pixels wide (at least 1), clipped to the image. The end points
// are pixel coordinates and may lie outside the image. Returns the rectangle of pixels that may
// have changed (empty when nothing was painted). Allocates nothing.
QRect drawSegment(QImage& image, float x1, float y1, float x2, float y2, int width, QRgb color);

} // namespace orbelin
