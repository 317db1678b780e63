#pragma once

// The picture formats a canvas is saved in: the file name's ending chooses one, and the save
// dialog lists those this system can write.
#include "common/AtomicFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace orbelin {

struct SaveFormat {
    // The format's name in the save dialog's filter and in messages ("Bitmap", "PNG"...).
    QString name;
    // The image writer's name for it.
    QByteArray writer;
    // Its file name endings, lower case and without the dot; the first is the one proposed.
    QStringList suffixes;
    // The writer's settings, -1 for its own default. A drawing keeps its exact colours wherever
    // the format allows it.
    int quality = -1;
    int compression = -1;
};

// Every format, in the order the save dialog lists them. The first, the Windows bitmap, is the
// format of a name that ends in no other format's ending (or in none).
const QList<SaveFormat>& saveFormats();

// The format a canvas saved under `path` is written in: the one whose ending the name has, in
// any case; the Windows bitmap for any other name.
const SaveFormat& saveFormatFor(const QString& path);

// The name a chosen file is written under: a name without an ending gets ".bmp".
QString savedFileName(const QString& chosen);

// The formats among saveFormats() that the image writer can write, given its format names
// (QImageWriter::supportedImageFormats()). The bitmap is always among them.
QList<SaveFormat> writableSaveFormats(const QList<QByteArray>& writers);

// The save dialog's filter in the common dialog's "name|patterns|..." form for the formats given.
QString saveFilter(const QList<SaveFormat>& formats);

// Whether the image writer can write `format`; if not, the reason for the user.
FileStatus writerFor(const SaveFormat& format, const QList<QByteArray>& writers);

} // namespace orbelin
