#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace orbelin {

// Windows metafiles (wmf) and enhanced metafiles (emf), drawn by their libraries into images of
// their own size. Only the metafile helper process (and the tests) call these: the libraries are
// old C code, so the program never runs them in its own process. The checks of MetafileChecks.h
// are made again here before the bytes reach a library. Images larger than pictureByteLimit() are
// refused as well.

// Whether this build can draw each kind (the libraries are optional at build time).
bool canReadWindowsMetafiles();
bool canReadEnhancedMetafiles();

// The drawing on white, or a null image when the data cannot be read.
QImage readWindowsMetafile(const QByteArray& data, QSizeF dpi);
QImage readEnhancedMetafile(const QByteArray& data, QSizeF dpi);

} // namespace orbelin
