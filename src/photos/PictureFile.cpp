#include "photos/PictureFile.h"

#include "photos/MetafileChecks.h"
#include "photos/MetafileHelper.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

namespace orbelin {

namespace {

quint8 byteAt(const QByteArray& d, qsizetype at) {
    return quint8(d[at]);
}

// Sizes computed from a file's fields: false when a step does not fit in 64 bits.
bool mulChecked(qint64 a, qint64 b, qint64& out) {
    return !__builtin_mul_overflow(a, b, &out);
}
bool addChecked(qint64 a, qint64 b, qint64& out) {
    return !__builtin_add_overflow(a, b, &out);
}

// A run-length coded bmp (8 or 4 bits a pixel) is complete when its codes reach the end-of-bitmap
// code, or line ends and moves have passed its last row, before the data run out. Each code is
// two bytes; an absolute run carries its pixels after it, padded to whole 16-bit words.
bool rleComplete(const QByteArray& d, qint64 at, qint64 height, bool fourBits) {
    const qint64 n = d.size();
    qint64 row = 0;
    for (;;) {
        if (row >= height)
            return true;
        if (at + 2 > n)
            return false;
        const quint8 count = byteAt(d, at);
        const quint8 code = byteAt(d, at + 1);
        at += 2;
        if (count > 0) // a run of one value
            continue;
        if (code == 0) { // end of line
            ++row;
        } else if (code == 1) { // end of bitmap
            return true;
        } else if (code == 2) { // move right and down
            if (at + 2 > n)
                return false;
            row += byteAt(d, at + 1);
            at += 2;
        } else { // `code` pixels as they are
            const qint64 bytes = fourBits ? (code + 1) / 2 : code;
            at += (bytes + 1) / 2 * 2;
            if (at > n)
                return false;
        }
    }
}

// The image reader draws what it has of a truncated bmp, jpg or gif and fills in the rest; the
// program refuses such files instead. Each check walks the file's structure up to the end of its
// first picture; other formats are left to their decoders. Every size is computed in checked
// arithmetic: fields that do not fit refuse the file.
bool bmpComplete(const QByteArray& d) {
    if (d.size() < 26)
        return false;
    const quint32 offBits = qFromLittleEndian<quint32>(d.constData() + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(d.constData() + 14);
    qint64 width = 0;
    qint64 height = 0;
    quint32 bits = 0;
    quint32 compression = 0;
    if (infoSize == 12) {
        width = qFromLittleEndian<quint16>(d.constData() + 18);
        height = qFromLittleEndian<quint16>(d.constData() + 20);
        bits = qFromLittleEndian<quint16>(d.constData() + 24);
    } else {
        if (d.size() < 34)
            return false;
        width = qFromLittleEndian<qint32>(d.constData() + 18);
        height = qAbs(qint64(qFromLittleEndian<qint32>(d.constData() + 22)));
        bits = qFromLittleEndian<quint16>(d.constData() + 28);
        compression = qFromLittleEndian<quint32>(d.constData() + 30);
    }
    if (width < 0 || offBits > quint64(d.size()))
        return false;
    constexpr quint32 uncompressed = 0, rle8 = 1, rle4 = 2, bitFields = 3, alphaBitFields = 6;
    if (compression == rle8 || compression == rle4)
        return rleComplete(d, offBits, height, compression == rle4);
    if (compression != uncompressed && compression != bitFields && compression != alphaBitFields)
        return true;
    qint64 rowBits = 0;
    qint64 pixelBytes = 0;
    qint64 end = 0;
    if (!mulChecked(width, bits, rowBits) || !addChecked(rowBits, 31, rowBits) ||
        !mulChecked(rowBits / 32 * 4, height, pixelBytes) || !addChecked(offBits, pixelBytes, end))
        return false;
    return end <= d.size();
}

bool jpegComplete(const QByteArray& d) {
    const qsizetype n = d.size();
    qsizetype at = 2; // after the start-of-image marker
    for (;;) {
        while (at < n && byteAt(d, at) != 0xFF)
            ++at;
        while (at < n && byteAt(d, at) == 0xFF)
            ++at;
        if (at >= n)
            return false;
        const quint8 marker = byteAt(d, at++);
        if (marker == 0xD9) // end of image
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (at + 2 > n)
            return false;
        const int length = qFromBigEndian<quint16>(d.constData() + at);
        if (length < 2 || at + length > n)
            return false;
        at += length;
        if (marker == 0xDA) { // the coded data run to the next marker that is not a restart
            for (;; ++at) {
                if (at + 1 >= n)
                    return false;
                const quint8 next = byteAt(d, at + 1);
                if (byteAt(d, at) == 0xFF && next != 0x00 && !(next >= 0xD0 && next <= 0xD7))
                    break;
            }
        }
    }
}

bool gifComplete(const QByteArray& d) {
    const qsizetype n = d.size();
    auto skipSubBlocks = [&](qsizetype& at) {
        for (;;) {
            if (at >= n)
                return false;
            const int length = byteAt(d, at++);
            if (length == 0)
                return true;
            at += length;
        }
    };
    if (n < 13)
        return false;
    qsizetype at = 13;
    if (byteAt(d, 10) & 0x80)
        at += 3 * (2 << (byteAt(d, 10) & 7));
    for (;;) {
        if (at >= n)
            return false;
        const quint8 block = byteAt(d, at++);
        if (block == 0x21) { // extension: label, then data
            ++at;
            if (!skipSubBlocks(at))
                return false;
        } else if (block == 0x2C) { // the first image: descriptor, colour table, code size, data
            if (at + 9 > n)
                return false;
            const quint8 flags = byteAt(d, at + 8);
            at += 9;
            if (flags & 0x80)
                at += 3 * (2 << (flags & 7));
            ++at;
            return skipSubBlocks(at);
        } else {
            return false;
        }
    }
}

bool rasterComplete(const QByteArray& data, const QByteArray& format) {
    if (format == "bmp")
        return bmpComplete(data);
    if (format == "jpeg" || format == "jpg")
        return jpegComplete(data);
    if (format == "gif")
        return gifComplete(data);
    return true;
}

} // namespace

PictureFormat pictureFormat(const QByteArray& head) {
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(head.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(head.constData() + at); };
    if (head.size() >= 44 && u32(0) == 1 && u32(40) == 0x464D4520u)
        return PictureFormat::EnhancedMetafile;
    if (head.size() >= 4 && u32(0) == 0x9AC6CDD7u)
        return PictureFormat::WindowsMetafile;
    // A plain metafile header: in memory (1) or on disk (2), nine words long, version 1 or 3.
    if (head.size() >= 6 && (u16(0) == 1 || u16(0) == 2) && u16(2) == 9 &&
        (u16(4) == 0x0100 || u16(4) == 0x0300))
        return PictureFormat::WindowsMetafile;
    return PictureFormat::Raster;
}

qint64 pictureByteLimit() {
    const int megabytes = QImageReader::allocationLimit();
    // A limit of 0 means none; the metafile readers keep one all the same.
    return qint64(megabytes > 0 ? megabytes : 256) * 1024 * 1024;
}

QByteArray pictureFileBytes(QFile& file) {
    // A file larger than the pixel limit cannot hold a picture we take.
    if (!file.open(QIODevice::ReadOnly) || file.size() > pictureByteLimit())
        return {};
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    return mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size))
                  : file.readAll();
}

bool isWellFormedMetafile(const QByteArray& data, PictureFormat format) {
    switch (format) {
    case PictureFormat::WindowsMetafile:
        return checkWindowsMetafile(data).has_value();
    case PictureFormat::EnhancedMetafile:
        return checkEnhancedMetafile(data).has_value();
    case PictureFormat::Raster:
        break;
    }
    return false;
}

QImage readPictureFile(const QString& path, QSizeF dpi, QString* failure) {
    // The readers and the completeness checks work on the mapped bytes.
    QFile file(path);
    return readPictureData(pictureFileBytes(file), dpi, failure);
}

QImage readPictureData(const QByteArray& data, QSizeF dpi, QString* failure) {
    if (failure)
        failure->clear();
    // Metafiles are checked here, then drawn by the helper process.
    const PictureFormat format = pictureFormat(data);
    if (format != PictureFormat::Raster) {
        if (!isWellFormedMetafile(data, format))
            return {};
        MetafileDecode decoded = decodeMetafileInHelper(data, format, dpi);
        if (failure)
            *failure = decoded.failure;
        return decoded.image;
    }
    return readRasterPicture(data);
}

QImage readRasterPicture(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    if (!rasterComplete(data, reader.format()))
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

} // namespace orbelin
