#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace orbelin {

// An uninitialised 32-bit image whose pixels, when they fill megabytes, live in memory the system
// may back with huge pages: a 2000 x 2000 canvas is then mapped in a few faults instead of
// thousands. Null when there is no memory (or for another format's size limits).
QImage largeImage(QSize size, QImage::Format format = QImage::Format_RGB32);

// A copy of the part `rect` of a 32-bit image (which it must lie within) in such memory.
QImage largeCopy(const QImage& source, const QRect& rect);

// Copies the pixels of `source` into `target` where both are 32-bit images of the same size,
// keeping the target's memory (the target is detached first if it shares it). False, and nothing
// done, otherwise.
bool copyPixelsInPlace(const QImage& source, QImage& target);

} // namespace orbelin
