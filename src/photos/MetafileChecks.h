#pragma once

#include <QByteArray>
#include <QSize>
#include <QSizeF>

#include <optional>

namespace orbelin {

// The checks every metafile passes before any library sees its bytes: every record lies inside
// the data, the last one ends the file, and every header field a library follows (an enhanced
// metafile's description, pixel format and palette) points inside the record that holds it.
// Truncated or corrupt files are refused here, in the program, before a decoder is started.

struct WmfLayout {
    bool placeable = false;
    qint16 left = 0, top = 0, right = 0, bottom = 0; // the placeable frame, logical units
    quint16 inch = 0;                                // logical units per inch
};
std::optional<WmfLayout> checkWindowsMetafile(const QByteArray& data);

struct EmfLayout {
    qint32 left = 0, top = 0, right = 0, bottom = 0; // the frame, hundredths of a millimetre
    qsizetype length = 0;                            // bytes of the metafile proper
};
std::optional<EmfLayout> checkEnhancedMetafile(const QByteArray& data);

// The picture's own size in pixels at `dpi`: a placeable metafile's frame, an enhanced
// metafile's frame. An empty size when the data are not a well-formed metafile or the size is
// not recorded (a plain wmf has no frame; its drawing's extent gives its size when it is read).
QSize windowsMetafileSize(const QByteArray& data, QSizeF dpi);
QSize enhancedMetafileSize(const QByteArray& data, QSizeF dpi);

// Whether an image of this size stays within pictureByteLimit() (and is not empty).
bool fitsByteLimit(QSize size);

} // namespace orbelin
