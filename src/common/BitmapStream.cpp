#include "common/BitmapStream.h"

#include <QtEndian>

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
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

// The row that will be packed after this one is asked for while this one is packed: the canvas is
// read once, from memory rather than the cache, and bottom row first, which the processor does not
// foresee (a hint only, harmless past the end).
inline void prefetchLine(const QRgb* next, qint64 x) {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<quintptr>(next + x)));
}

// Pixels from x on as blue, green, red bytes: four pixels at a time into three 32-bit words.
void packPlain(const QRgb* pixels, const QRgb* next, qint64 x, qint64 width, char* out) {
    for (; x + 4 <= width; x += 4, out += 12) {
        if ((x & 15) == 0)
            prefetchLine(next, x);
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

#if defined(__x86_64__) || defined(__i386__)
// The same bytes with one byte shuffle per four pixels. Each store writes four bytes too many,
// which the next four pixels overwrite, so it stops while at least four pixels are left.
__attribute__((target("ssse3"))) qint64 packShuffled(const QRgb* pixels, const QRgb* next, qint64 width,
                                                     char* out) {
    const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    qint64 x = 0;
    for (; x + 8 <= width; x += 4, out += 12) {
        if ((x & 15) == 0)
            prefetchLine(next, x);
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(four, order));
    }
    return x;
}

bool shuffleAvailable() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return available;
}
#endif

// One row's pixels as blue, green, red bytes; `next` is the row packed after this one.
void packRow(const QRgb* pixels, const QRgb* next, qint64 width, char* out) {
    qint64 x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (shuffleAvailable())
        x = packShuffled(pixels, next, width, out);
#endif
    packPlain(pixels, next, x, width, out + 3 * x);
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
        const auto* next =
            reinterpret_cast<const QRgb*>(image.constScanLine(int(std::max<qint64>(0, y - 1))));
        packRow(pixels, next, width, block.data() + filled);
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
