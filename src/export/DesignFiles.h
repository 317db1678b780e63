#pragma once

#include "common/AtomicFile.h"
#include "export/Design.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

namespace orbelin {

// How a design travels inside the pictures the program writes:
// - PNG: an iTXt chunk with the keyword "Orbelin design" (no compression, no language) right after
//   the IHDR chunk;
// - GIF: a comment extension before the first frame whose text is the design;
// - SVG: <metadata><orbelin:design xmlns:orbelin="urn:orbelin:design">the design</orbelin:design></metadata>.
inline constexpr char kPngDesignKeyword[] = "Orbelin design";
inline constexpr char kSvgDesignNamespace[] = "urn:orbelin:design";

// The iTXt chunk holding the design text: length, type, data and CRC.
QByteArray pngDesignChunk(const QByteArray& design);

// Encodes the image as a PNG with the design's chunk and hands the bytes to the sink as they come.
bool writePngWithDesign(const QImage& image, const QByteArray& design, const ByteSink& sink);

// The image as a PNG file carrying the design, written atomically.
FileStatus writePngFileWithDesign(const QString& path, const QImage& image, const QByteArray& design,
                                  const KeepGoing& going = {});

// What looking for a design in a file found.
enum class DesignSearch { Found, NoDesign, NotAPicture, Damaged };
struct FoundDesign {
    DesignSearch outcome = DesignSearch::NoDesign;
    QByteArray text; // when found
};

// The design text carried by a PNG, GIF or SVG read from the device (decided by its first bytes).
// Reads no more than the picture's structure needs; a design over kMaxDesignBytes, a chunk or
// block that runs past the end, or a picture cut short is Damaged.
FoundDesign findDesign(QIODevice& device);

// Reads the design of the picture file at `path`. The error is the message for the user: the file
// could not be read, it is not a picture the program writes, it carries no design, or the design
// is damaged (with the reason).
DesignRead readDesignFile(const QString& path);

} // namespace orbelin
