#include "engine/LargeImage.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orbelin {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

bool is32Bit(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

void release(void* memory) {
    std::free(memory);
}

} // namespace

QImage largeImage(QSize size, QImage::Format format) {
    if (size.isEmpty() || !is32Bit(format))
        return {};
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    if (size.width() > (1 << 28) / 4 || bytes / std::size_t(bytesPerLine) != std::size_t(size.height()) ||
        bytes > (std::size_t(1) << 34))
        return {};
    if (bytes < kHugePage)
        return QImage(size, format);
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
    if (!memory)
        return {};
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(memory, rounded, MADV_HUGEPAGE); // advice only: without it the pages are just smaller
#endif
    QImage image(static_cast<uchar*>(memory), size.width(), size.height(), bytesPerLine, format, release,
                 memory);
    if (image.isNull())
        std::free(memory);
    return image;
}

QImage largeCopy(const QImage& source, const QRect& rect) {
    if (!is32Bit(source.format()) || !source.rect().contains(rect))
        return {};
    QImage copy = largeImage(rect.size(), source.format());
    if (copy.isNull())
        return {};
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(copy.scanLine(y), source.constScanLine(rect.top() + y) + qsizetype(rect.left()) * 4,
                    std::size_t(rect.width()) * 4);
    return copy;
}

bool copyPixelsInPlace(const QImage& source, QImage& target) {
    if (source.isNull() || source.size() != target.size() || source.format() != target.format() ||
        !is32Bit(source.format()))
        return false;
    if (source.constBits() == target.constBits())
        return true; // the same pixels already
    uchar* bits = target.bits();
    if (!bits)
        return false;
    const qsizetype row = qsizetype(source.width()) * 4;
    if (source.bytesPerLine() == row && target.bytesPerLine() == row) {
        std::memcpy(bits, source.constBits(), std::size_t(row) * std::size_t(source.height()));
        return true;
    }
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(target.scanLine(y), source.constScanLine(y), std::size_t(row));
    return true;
}

} // namespace orbelin
