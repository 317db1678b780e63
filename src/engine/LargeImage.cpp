#include "engine/LargeImage.h"

#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orbelin {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// New memory from this size on is copied into by two threads.
constexpr std::size_t kTwoThreadBytes = std::size_t(8) << 20;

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
    uchar* const bits = copy.bits(); // detached once, before the rows are shared out
    const qsizetype line = copy.bytesPerLine();
    auto copyRows = [&](int first, int last) {
        for (int y = first; y < last; ++y)
            std::memcpy(bits + y * line, source.constScanLine(rect.top() + y) + qsizetype(rect.left()) * 4,
                        std::size_t(rect.width()) * 4);
    };
    // The system clears every page of new memory before the copy writes it; on a large copy two
    // cores share that work, each on its own half of the rows.
    const int split =
        copy.sizeInBytes() >= qsizetype(kTwoThreadBytes) && std::thread::hardware_concurrency() >= 2
            ? rect.height() / 2
            : 0;
    std::thread lower;
    if (split > 0) {
        try {
            lower = std::thread(copyRows, split, rect.height());
        } catch (const std::system_error&) {
            // No thread to spare: this one copies every row.
        }
    }
    copyRows(0, lower.joinable() ? split : rect.height());
    if (lower.joinable())
        lower.join();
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
