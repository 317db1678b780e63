#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

namespace orbelin {

// Draws one straight segment into an RGB32 image: aliased, opaque, round-ended, every painted
// pixel exactly `color`, `width` pixels wide (at least 1), clipped to the image. The end points
// are pixel coordinates and may lie outside the image. Returns the rectangle of pixels that may
// have changed (empty when nothing was painted). Allocates nothing.
//
// Geometry: pixel (i, j) stands for the point (i, j), so a point drawn at (10.2, 4.7) lights
// pixel (10, 5). Width 1 is a connected, gap-free line between the pixels nearest to the two
// end points (both included), so a chain of segments sharing end points is connected too.
// A wider pen paints every pixel whose point lies within width / 2 of the segment (a capsule
// with round ends), so the pixels of a narrower pen always lie inside those of a wider one on
// the same segment (the passes of a gradient nest). Across the segment this is `width` pixels,
// one more where the edge falls exactly on pixels. A zero-length segment is a round dot of the
// pen width: `width` pixels across when centred on a pixel (odd widths) or on a pixel corner
// (even widths).
//
// The images drawn on are 32 bits per pixel (Format_RGB32, Format_ARGB32 and
// Format_ARGB32_Premultiplied, where an opaque colour has the same bits); a null image, an
// image of another format and coordinates that are not finite draw nothing.
QRect drawSegment(QImage& image, float x1, float y1, float x2, float y2, int width, QRgb color);

// The pixels of an image that is drawn on many times in a row, for the overload below that skips
// the image's checks on every segment. It stays valid only while nothing else touches the image:
// a copy, a resize or a conversion of it makes a new target necessary. Empty (bits null) for an
// image that cannot be drawn on.
struct RasterTarget {
    quint32* bits = nullptr;
    qsizetype stride = 0; // pixels from one row to the next
    int width = 0;
    int height = 0;
    // The row `bits` points at: a target may hold only a band of a taller picture (the chain
    // rasteriser then draws on those rows only; the reference always draws on a whole image).
    int firstRow = 0;
};
RasterTarget rasterTarget(QImage& image);
QRect drawSegment(const RasterTarget& target, float x1, float y1, float x2, float y2, int width, QRgb color);

} // namespace orbelin
