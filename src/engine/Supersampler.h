#pragma once

#include "engine/SegmentChains.h"

#include <QImage>
#include <QRgb>

#include <vector>

namespace orbelin {

// Smooth edges from the exact engine: every output pixel is a block of k x k samples drawn by the
// chain rasteriser (aliased, exact), averaged in linear light. The samples are drawn band by band
// into a small buffer, so the memory needed stays near the output image's own.

inline constexpr int kMinSupersampling = 1;
inline constexpr int kMaxSupersampling = 8;

// One pass of a drawing in the sample grid: its pen and how many of the chains' segments it draws
// (counted chain after chain, in order).
struct SampledPass {
    int width = 1; // in samples
    QRgb color = 0;
    qint64 segments = 0;
};

// A drawing whose points are in sample coordinates (sample (i, j) stands for the point (i, j); the
// grid is k times the output's size each way), and its passes in the order drawn.
struct SampledDrawing {
    SegmentChains chains;
    std::vector<SampledPass> passes;
};

// sRGB to linear light in 16 bits and back (the nearest sRGB value).
quint16 linearFromSrgb(int value);
int srgbFromLinear(quint32 linear);

// Averages k rows of samples (`samples` points at the first, `stride` pixels apart; each row holds
// k x width samples) into one row of `width` output pixels. A sample with alpha 0 was not drawn on
// and stands for the output pixel's present value, the background: an opaque background is mixed
// in for its share, a transparent one (alpha 0) leaves the covered share as the pixel's alpha.
// Colours are averaged in linear light; a block of one colour gives that colour exactly.
void averageSamples(const quint32* samples, qsizetype stride, int k, QRgb* out, int width);

// Draws the drawings, in order, onto `output` (Format_RGB32 or Format_ARGB32, holding the
// background) at k x k samples per pixel, in bands of about `bandBytes` of samples each, on up to
// `threads` threads. False (and `output` untouched) when k is outside 1..8, the format is another
// or there is no memory for a band.
bool drawSupersampled(QImage& output, int k, const std::vector<SampledDrawing>& drawings, int threads = 1,
                      qsizetype bandBytes = 4 << 20);

} // namespace orbelin
