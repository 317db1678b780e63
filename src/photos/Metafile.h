#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>

namespace orbelin {

// Windows metafiles (wmf) and enhanced metafiles (emf), drawn into images of their own size. The
// records are checked before any of them is played: every record must lie inside the data and the
// last one must end the file, so truncated or corrupt files are refused before they reach the
// libraries that draw them. Images larger than pictureByteLimit() are refused as well.

// Whether this build can draw each kind (the libraries are optional at build time).
bool canReadWindowsMetafiles();
bool canReadEnhancedMetafiles();

// The picture's own size in pixels at `dpi`: a placeable metafile's frame, an enhanced
// metafile's frame. An empty size when the data are not a well-formed metafile or the size is
// not recorded (a plain wmf has no frame; its drawing's extent gives its size when it is read).
QSize windowsMetafileSize(const QByteArray& data, QSizeF dpi);
QSize enhancedMetafileSize(const QByteArray& data, QSizeF dpi);

// The drawing on white, or a null image when the data cannot be read.
QImage readWindowsMetafile(const QByteArray& data, QSizeF dpi);
QImage readEnhancedMetafile(const QByteArray& data, QSizeF dpi);

} // namespace orbelin
