/*
 * Lists the picture formats a canvas can be saved in, once, as a function-local static built on
 * first use. saveFormatFor picks one by the file name's ending, writableSaveFormats keeps those
 * the given writer names cover, and saveFilter writes the dialog's filter from them. The table's
 * order matters: its first entry, the bitmap, is the fallback.
 */
#include "document/SaveFormats.h"

#include <QFileInfo>

namespace orbelin {

const QList<SaveFormat>& saveFormats() {
    // JPEG is lossy: a high quality keeps the lines' edges clean. WebP at full quality is
    // lossless, and TIFF is packed without loss (LZW).
    static const QList<SaveFormat> formats{
        {QStringLiteral("Bitmap"), "bmp", {QStringLiteral("bmp")}},
        {QStringLiteral("PNG"), "png", {QStringLiteral("png")}},
        {QStringLiteral("JPEG"), "jpeg", {QStringLiteral("jpg"), QStringLiteral("jpeg")}, 95},
        {QStringLiteral("WebP"), "webp", {QStringLiteral("webp")}, 100},
        {QStringLiteral("TIFF"), "tiff", {QStringLiteral("tif"), QStringLiteral("tiff")}, -1, 1},
    };
    return formats;
}

const SaveFormat& saveFormatFor(const QString& path) {
    // The suffix is what follows the last dot: "Photo.JPG" gives "jpg" and JPEG, "a.tar.gz" gives
    // "gz" and the bitmap.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const SaveFormat& format : saveFormats()) {
        if (format.suffixes.contains(suffix))
            return format;
    }
    return saveFormats().front();
}

QString savedFileName(const QString& chosen) {
    // A name ending in a dot has no suffix yet is kept as typed: "picture." stays, "picture"
    // becomes "picture.bmp".
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty() || chosen.endsWith(u'.'))
        return chosen;
    return chosen + QStringLiteral(".bmp");
}

QList<SaveFormat> writableSaveFormats(const QList<QByteArray>& writers) {
    QList<SaveFormat> formats;
    for (const SaveFormat& format : saveFormats()) {
        if (writerFor(format, writers))
            formats << format;
    }
    return formats;
}

QString saveFilter(const QList<SaveFormat>& formats) {
    QStringList parts;
    for (const SaveFormat& format : formats) {
        QStringList patterns;
        for (const QString& suffix : format.suffixes)
            patterns << QStringLiteral("*.") + suffix;
        // For Bitmap and JPEG this gives "Bitmap|*.bmp|JPEG|*.jpg;*.jpeg".
        parts << format.name << patterns.join(u';');
    }
    return parts.join(u'|');
}

FileStatus writerFor(const SaveFormat& format, const QList<QByteArray>& writers) {
    // The bitmap writer is part of the program itself.
    if (format.writer == "bmp" || writers.contains(format.writer))
        return {};
    return {false, QStringLiteral("%1 pictures cannot be written on this system: the image format "
                                  "plugin for them is not installed.")
                       .arg(format.name)};
}

} // namespace orbelin
