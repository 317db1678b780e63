#include "common/BitmapStream.h"

#include <QtEndian>

#include <algorithm>
#include <vector>

namespace orbelin {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kDefaultDotsPerMeter = 2834; // 72 dpi, what Qt writes when the image has none
// Small enough to stay in the processor's cache between the conversion and the write.
constexpr qint64 kBlockBytes = qint64(1) << 20;

template <typename T> void put(char* at, T value) {
    qToLittleEndian<T>(value, at);
}

// One row's pixels as blue, green, red bytes: four pixels at a time into three 32-bit words.
void packRow(const QRgb* pixels, qint64 width, char* out) {
    qint64 x = 0;
    for (; x + 4 <= width; x += 4, out += 12) {
        // The canvas is read once, from memory rather than the cache: ask for it a little ahead
        // (a hint only, harmless past the end).
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<quintptr>(pixels + x) + 1024));
        const quint32 p0 = pixels[x] & 0xFFFFFFu;
        const quint32 p1 = pixels[x + 1] & 0xFFFFFFu;
        const quint32 p2 = pixels[x + 2] & 0xFFFFFFu;
        const quint32 p3 = pixels[x + 3] & 0xFFFFFFu;
        put<quint32>(out, p0 | (p1 << 24));
        put<quint32>(out + 4, (p1 >> 8) | (p2 << 16));
        put<quint32>(out + 8, (p2 >> 16) | (p3 << 8));
    }
    for (; x < width; ++x) {
        *out++ = char(qBlue(pixels[x]));
        *out++ = char(qGreen(pixels[x]));
        *out++ = char(qRed(pixels[x]));
    }
}

} // namespace

bool canStreamBitmap(const QImage& image) {
    return !image.isNull() && image.format() == QImage::Format_RGB32;
}

bool streamBitmap(const QImage& image, const ByteSink& sink) {
    if (!canStreamBitmap(image))
        return false;
    const qint64 width = image.width();
    const qint64 height = image.height();
    const qint64 rowBytes = (width * 24 + 31) / 32 * 4;
    const qint64 pixelBytes = rowBytes * height;
    const qint64 fileBytes = kFileHeaderSize + kInfoHeaderSize + pixelBytes;
    if (fileBytes > qint64(0xFFFFFFFFu))
        return false;

    char header[kFileHeaderSize + kInfoHeaderSize] = {};
    header[0] = 'B';
    header[1] = 'M';
    put<quint32>(header + 2, quint32(fileBytes));
    put<quint32>(header + 10, kFileHeaderSize + kInfoHeaderSize);
    char* info = header + kFileHeaderSize;
    put<quint32>(info, kInfoHeaderSize);
    put<qint32>(info + 4, qint32(width));
    put<qint32>(info + 8, qint32(height));
    put<quint16>(info + 12, 1);  // planes
    put<quint16>(info + 14, 24); // bits per pixel
    put<quint32>(info + 16, 0);  // no compression
    put<quint32>(info + 20, quint32(pixelBytes));
    put<qint32>(info + 24, image.dotsPerMeterX() ? image.dotsPerMeterX() : kDefaultDotsPerMeter);
    put<qint32>(info + 28, image.dotsPerMeterY() ? image.dotsPerMeterY() : kDefaultDotsPerMeter);
    // colours used and important: none for 24 bits
    if (!sink(header, sizeof header))
        return false;

    // Rows go out in blocks: a write per row would cost a system call each.
    const qint64 rowsPerBlock = std::max<qint64>(1, kBlockBytes / rowBytes);
    std::vector<char> block(size_t(std::min(rowsPerBlock, height) * rowBytes), 0);
    qint64 filled = 0;
    for (qint64 y = height - 1; y >= 0; --y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(int(y)));
        packRow(pixels, width, block.data() + filled);
        filled += rowBytes;
        if (filled + rowBytes > qint64(block.size()) || y == 0) {
            if (!sink(block.data(), filled))
                return false;
            filled = 0;
        }
    }
    return true;
}

} // namespace orbelin
