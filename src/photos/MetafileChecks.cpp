#include "photos/MetafileChecks.h"

#include "common/Numbers.h"
#include "photos/PictureFile.h"

#include <QtEndian>

namespace orbelin {

namespace {

// Little-endian fields of the data; callers check the bounds first.
quint16 u16(const QByteArray& d, qsizetype at) {
    return qFromLittleEndian<quint16>(d.constData() + at);
}
qint16 i16(const QByteArray& d, qsizetype at) {
    return qFromLittleEndian<qint16>(d.constData() + at);
}
quint32 u32(const QByteArray& d, qsizetype at) {
    return qFromLittleEndian<quint32>(d.constData() + at);
}
qint32 i32(const QByteArray& d, qsizetype at) {
    return qFromLittleEndian<qint32>(d.constData() + at);
}

// A length in the file's units at `unitsPerInch`, in whole pixels at `dpi`; at least 1.
int toPixels(double length, double unitsPerInch, double dpi) {
    const double px = roundHalfEven(length * dpi / unitsPerInch);
    return px < 1.0 ? 1 : px > 1e9 ? 1000000000 : int(px);
}

// Whether `count` items of `itemBytes` from `offset` lie inside a record of `recordBytes` whose
// fixed part takes `fixedBytes`. Computed in 64 bits from 32-bit fields, so nothing wraps.
bool insideRecord(quint32 offset, quint32 count, quint32 itemBytes, quint32 fixedBytes, quint32 recordBytes) {
    return offset >= fixedBytes && quint64(offset) + quint64(count) * itemBytes <= recordBytes;
}

constexpr quint32 kPlaceableKey = 0x9AC6CDD7u;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kWmfHeaderSize = 18;

constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmrEof = 14;
constexpr quint32 kEmfSignature = 0x464D4520u; // " EMF"
constexpr quint32 kEmfHeaderMin = 88;          // up to the size in millimetres
constexpr quint32 kEmfHeaderWithPixelFormat = 100;
constexpr quint32 kPixelFormatDescriptorSize = 40;
constexpr quint32 kEofFixedSize = 16; // type, size, palette count and offset
constexpr quint32 kEofMin = 20;       // and the closing size field

// The header's description (UTF-16 text) and pixel format descriptor must lie inside the header
// record; an absent one has count and offset 0 (some writers leave the offset set).
bool emfHeaderFieldsInside(const QByteArray& d, quint32 headerSize) {
    const quint32 descriptionChars = u32(d, 60);
    const quint32 descriptionOffset = u32(d, 64);
    if (descriptionChars != 0 &&
        !insideRecord(descriptionOffset, descriptionChars, 2, kEmfHeaderMin, headerSize))
        return false;
    if (descriptionOffset != 0 && !insideRecord(descriptionOffset, 0, 2, kEmfHeaderMin, headerSize))
        return false;
    if (headerSize >= kEmfHeaderWithPixelFormat) {
        const quint32 pixelFormatBytes = u32(d, 88);
        const quint32 pixelFormatOffset = u32(d, 92);
        if ((pixelFormatBytes != 0 || pixelFormatOffset != 0) &&
            !insideRecord(pixelFormatOffset, qMax(pixelFormatBytes, kPixelFormatDescriptorSize), 1,
                          kEmfHeaderWithPixelFormat, headerSize))
            return false;
    }
    return true;
}

// The end-of-file record's palette lies inside it, and the header counts no more entries.
bool emfPaletteInside(const QByteArray& d, qsizetype eofAt, quint32 eofSize, quint32 headerEntries) {
    if (eofSize < kEofMin)
        return false;
    const quint32 entries = u32(d, eofAt + 8);
    const quint32 offset = u32(d, eofAt + 12);
    if (entries != 0 && !insideRecord(offset, entries, 4, kEofFixedSize, eofSize - 4))
        return false;
    return headerEntries <= entries;
}

} // namespace

// Checks the headers and walks every record: each one lies inside the data, none is larger than
// the header's largest record, and the end-of-file record comes before the data run out.
std::optional<WmfLayout> checkWindowsMetafile(const QByteArray& d) {
    WmfLayout layout;
    qsizetype at = 0;
    if (d.size() >= 4 && u32(d, 0) == kPlaceableKey) {
        if (d.size() < kPlaceableSize)
            return std::nullopt;
        layout.placeable = true;
        layout.left = i16(d, 6);
        layout.top = i16(d, 8);
        layout.right = i16(d, 10);
        layout.bottom = i16(d, 12);
        layout.inch = u16(d, 14);
        if (layout.inch == 0 || layout.right <= layout.left || layout.bottom <= layout.top)
            return std::nullopt;
        at = kPlaceableSize;
    }
    if (d.size() < at + kWmfHeaderSize)
        return std::nullopt;
    const quint16 type = u16(d, at);
    const quint16 headerWords = u16(d, at + 2);
    const quint16 version = u16(d, at + 4);
    const quint32 maxRecordWords = u32(d, at + 12);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return std::nullopt;
    if (maxRecordWords < 3 || qint64(maxRecordWords) * 2 > d.size())
        return std::nullopt;
    at += kWmfHeaderSize;
    while (at + 6 <= d.size()) {
        const quint32 words = u32(d, at);
        const quint16 function = u16(d, at + 4);
        if (words < 3 || words > maxRecordWords || qint64(words) * 2 > d.size() - at)
            return std::nullopt;
        if (function == 0)
            return layout;
        at += qsizetype(words) * 2;
    }
    return std::nullopt;
}

std::optional<EmfLayout> checkEnhancedMetafile(const QByteArray& d) {
    if (d.size() < kEmfHeaderMin || u32(d, 0) != kEmrHeader || u32(d, 40) != kEmfSignature)
        return std::nullopt;
    const quint32 headerSize = u32(d, 4);
    const quint32 totalBytes = u32(d, 48);
    if (headerSize < kEmfHeaderMin || headerSize % 4 != 0 || totalBytes < headerSize ||
        totalBytes > quint64(d.size()))
        return std::nullopt;
    if (!emfHeaderFieldsInside(d, headerSize))
        return std::nullopt;
    EmfLayout layout;
    layout.left = i32(d, 24);
    layout.top = i32(d, 28);
    layout.right = i32(d, 32);
    layout.bottom = i32(d, 36);
    layout.length = qsizetype(totalBytes);
    if (qint64(layout.right) <= layout.left || qint64(layout.bottom) <= layout.top)
        return std::nullopt;
    qsizetype at = 0;
    while (at + 8 <= layout.length) {
        const quint32 type = u32(d, at);
        const quint32 size = u32(d, at + 4);
        if (size < 8 || size % 4 != 0 || size > quint64(layout.length - at))
            return std::nullopt;
        if (type == kEmrEof) {
            if (!emfPaletteInside(d, at, size, u32(d, 68)))
                return std::nullopt;
            return layout;
        }
        at += qsizetype(size);
    }
    return std::nullopt;
}

QSize windowsMetafileSize(const QByteArray& data, QSizeF dpi) {
    const auto layout = checkWindowsMetafile(data);
    if (!layout || !layout->placeable)
        return {};
    return {toPixels(int(layout->right) - layout->left, layout->inch, dpi.width()),
            toPixels(int(layout->bottom) - layout->top, layout->inch, dpi.height())};
}

QSize enhancedMetafileSize(const QByteArray& data, QSizeF dpi) {
    const auto layout = checkEnhancedMetafile(data);
    if (!layout)
        return {};
    constexpr double hundredthsOfMmPerInch = 2540.0;
    return {toPixels(double(layout->right) - layout->left, hundredthsOfMmPerInch, dpi.width()),
            toPixels(double(layout->bottom) - layout->top, hundredthsOfMmPerInch, dpi.height())};
}

bool fitsByteLimit(QSize size) {
    return !size.isEmpty() && qint64(size.width()) * size.height() * 4 <= pictureByteLimit();
}

} // namespace orbelin
