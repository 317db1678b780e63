#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace orbelin {

// The kinds of picture file the program reads, told apart by their first bytes, never by the
// file's extension.
enum class PictureFormat {
    Raster,           // bmp, dib, gif, jpg, ico, cur: whatever the image reader recognises
    WindowsMetafile,  // wmf, placeable or not
    EnhancedMetafile, // emf
};

// The first bytes of a file (at least 44 to tell an enhanced metafile) give its kind.
PictureFormat pictureFormat(const QByteArray& head);

// The largest picture, in bytes of pixels, that any reader here will allocate: the image reader's
// own allocation limit, so an over-large metafile is refused just like an over-large bitmap.
qint64 pictureByteLimit();

// Reads a picture file into an image of the picture's own size: raster files at their pixel
// size, metafiles at their recorded size on a screen of `dpi` dots per inch. A missing, corrupt,
// truncated or over-large file gives a null image and no failure text. When the metafile helper
// process did not answer (it crashed, took too long or is missing), `failure` gets a sentence
// saying so for the user.
QImage readPictureFile(const QString& path, QSizeF dpi = QSizeF(96.0, 96.0), QString* failure = nullptr);

// The same for a file's bytes already at hand.
QImage readPictureData(const QByteArray& data, QSizeF dpi, QString* failure = nullptr);

// The bytes of the picture file `file` names, mapped rather than copied where the system allows
// it (they stay valid while `file` is open), or empty when it cannot be opened or is larger than
// any picture the readers take.
QByteArray pictureFileBytes(QFile& file);

// Whether `data` is a metafile that passes its checks, ready for the helper process.
bool isWellFormedMetafile(const QByteArray& data, PictureFormat format);

// A raster file (bmp, dib, gif, jpg, ico, cur) read in this process, after its completeness check.
QImage readRasterPicture(const QByteArray& data);

} // namespace orbelin
