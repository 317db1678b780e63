#pragma once

#include "common/AtomicFile.h"

#include <QImage>

namespace orbelin {

// Windows bitmaps of 24 bits per pixel written row by row, byte for byte as Qt's own bmp writer
// writes them, so that a large canvas is never held twice in memory while it is saved.

// Whether the image is one this encoder writes (an RGB32 picture, as every canvas is).
bool canStreamBitmap(const QImage& image);

// Hands the whole file to the sink: headers first, then the rows bottom up. False when the sink
// refused a piece or the image cannot be streamed (the bitmap would exceed 4 GB).
bool streamBitmap(const QImage& image, const ByteSink& sink);

} // namespace orbelin
