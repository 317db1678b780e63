#pragma once

#include "engine/SegmentChains.h"

#include <QImage>
#include <QRgb>

#include <functional>
#include <vector>

namespace orbelin {

// Smooth edges from the exact engine: every output pixel is a block of k x k samples drawn by the
// chain rasteriser (aliased, exact), averaged in linear light. The samples are drawn band by band
// into a small buffer, so the memory needed stays near the output image's own.

inline constexpr int kMinSupersampling = 1;
inline constexpr int kMaxSupersampling = 8;

// One pass of a drawing in the sample grid: its pen and which of the chains' segments it draws
// (counted chain after chain, in order): [first, segments), all from the first unless told. A
// curve coloured along its length is drawn as a pass for each colour run.
struct SampledPass {
    int width = 1; // in samples
    QRgb color = 0;
    qint64 segments = 0; // the end of the segments drawn
    qint64 first = 0;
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

// Puts the background of the output rows [top, top + count) into the first rows of `band`.
using BandBackground = std::function<void(QImage& band, int top, int count)>;
// Takes the finished output rows [top, top + count), the first rows of `band`; false to stop.
using BandRows = std::function<bool(const QImage& band, int top, int count)>;

// Draws the drawings, in order, into a picture of `size` (Format_RGB32 or Format_ARGB32) at k x k
// samples per pixel, in bands of about `bandBytes` of samples each, on up to `threads` threads:
// each band's rows get their background, the drawings are averaged onto them, and they are handed
// to `rows` in order from the top, so the picture is never held whole. False when k is outside
// 1..8, the format is another, there is no memory for a band, or `rows` said stop.
bool drawSupersampledRows(QSize size, QImage::Format format, int k,
                          const std::vector<SampledDrawing>& drawings, const BandBackground& background,
                          const BandRows& rows, int threads = 1, qsizetype bandBytes = 2 << 20);

// The same onto `output`, which holds the background. False (and `output` untouched) on the same
// failures.
bool drawSupersampled(QImage& output, int k, const std::vector<SampledDrawing>& drawings, int threads = 1,
                      qsizetype bandBytes = 2 << 20);

} // namespace orbelin
