#pragma once

#include "common/AtomicFile.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRgb>

#include <memory>

namespace orbelin {

// A palette of at most 256 colours and the mapping of any colour onto it: a colour of the palette
// maps to itself, any other to the nearest one.
class GifPalette {
public:
    // The colours that must be exact (`exact`, in order, duplicates dropped) and, when there is room
    // left, the colours of `image`: all of them when they fit, else a reduced set of them.
    GifPalette(const QList<QRgb>& exact, const QImage& image);

    const QList<QRgb>& colours() const { return colours_; }
    // Whether every colour handed in was kept exactly.
    bool isExact() const { return exact_; }
    quint8 index(QRgb colour);

private:
    void add(QRgb colour);

    QList<QRgb> colours_;
    QHash<QRgb, quint8> indices_;
    bool exact_ = true;
    QRgb lastColour_ = 0;
    quint8 lastIndex_ = 0;
    bool hasLast_ = false;
};

// Writes an animated GIF (looping forever) through giflib, frame by frame: each frame only the
// rectangle that changed since the one before, drawn over it. Colours map onto the palette.
class GifWriter {
public:
    GifWriter(const ByteSink& sink, QSize size, const GifPalette& palette);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // False once anything failed (the sink refused bytes, giflib reported an error).
    bool ok() const { return ok_; }
    // Adds a frame of the writer's size shown for `delayMs` (rounded to hundredths of a second).
    bool addFrame(const QImage& frame, int delayMs);
    // Adds a comment extension holding the text (plain ASCII, in blocks of at most 255 bytes).
    bool addComment(const QByteArray& text);
    // Ends the file; nothing may be added after.
    bool finish();

    // The GIF delay in hundredths of a second for a delay in milliseconds (at least 1).
    static int delayHundredths(int delayMs);

    struct Gif; // giflib's file and the sink it writes to

private:
    bool writeRect(const QImage& frame, const QRect& rect, int delayMs);

    std::unique_ptr<Gif> gif_;
    GifPalette palette_;
    QSize size_;
    QImage previous_;
    bool ok_ = false;
    std::vector<quint8> line_;
};

} // namespace orbelin
