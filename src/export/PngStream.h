#pragma once

#include "common/AtomicFile.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <vector>

namespace orbelin {

// Writes a PNG through libpng row by row as the rows are made, so a large picture never has to be
// held whole: 8 bits a channel, RGB or RGBA, with the design in an uncompressed iTXt chunk (keyword
// "Orbelin design") before the image data.
class PngStream {
public:
    PngStream(const ByteSink& sink, QSize size, bool alpha, const QByteArray& design);
    ~PngStream();
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    bool ok() const { return ok_; }
    // Writes `count` rows of `rows` (Format_RGB32 or Format_ARGB32, the stream's width) from its
    // first row on, as the next rows of the picture.
    bool writeRows(const QImage& rows, int count);
    // Ends the file once every row was written.
    bool finish();

    struct Png; // libpng's structures and what its callbacks need

private:
    bool writeRow(const uchar* row);

    Png* png_ = nullptr;
    QSize size_;
    bool alpha_;
    bool ok_ = false;
    int written_ = 0;
    std::vector<uchar> line_;
};

} // namespace orbelin
