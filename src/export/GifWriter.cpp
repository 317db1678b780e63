/*
 * Builds a palette of up to 256 colours and writes an animated GIF through giflib into a ByteSink.
 * GifPalette puts the exact colours first, then the image's own colours, and falls back to
 * giflib's median cut when they do not fit; index() maps any pixel onto the nearest entry and
 * remembers the answer. GifWriter hands giflib writeToSink as its output and writes the palette as
 * the global colour map plus a looping extension. Each addFrame then encodes only the rectangle
 * that changed since the frame before. A refused write is latched in the shared Gif struct, and
 * ok_ stays false after any failure, so later calls fail too.
 */
#include "export/GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace orbelin {

namespace {

// A GIF colour map holds at most 256 entries, which is also the range of the quint8 indices.
constexpr int kMaxColours = 256;

// Squared RGB distance, alpha ignored; the largest value, 3 × 255² = 195075, fits an int.
int squaredDistance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// Up to `count` colours standing for the image's, by giflib's median cut.
QList<QRgb> reducedColours(const QImage& image, int count) {
    // The image is read as QRgb rows, so it must already be a 32-bit format; the channels are
    // split into the separate planes GifQuantizeBuffer takes, and `n` is a size_t so large images
    // do not overflow an int.
    const int w = image.width();
    const int h = image.height();
    const std::size_t n = std::size_t(w) * std::size_t(h);
    std::vector<GifByteType> red(n), green(n), blue(n), out(n);
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            red[i] = GifByteType(qRed(row[x]));
            green[i] = GifByteType(qGreen(row[x]));
            blue[i] = GifByteType(qBlue(row[x]));
        }
    }
    // `size` goes in as the number of colours asked for and comes back as the number giflib made;
    // when quantizing fails the list stays empty and the palette gets no colours from the image.
    std::vector<GifColorType> map(kMaxColours);
    int size = count;
    QList<QRgb> colours;
    if (GifQuantizeBuffer(unsigned(w), unsigned(h), &size, red.data(), green.data(), blue.data(), out.data(),
                          map.data()) != GIF_OK)
        return colours;
    for (int i = 0; i < std::min(size, count); ++i)
        colours.append(qRgb(map[std::size_t(i)].Red, map[std::size_t(i)].Green, map[std::size_t(i)].Blue));
    return colours;
}

} // namespace

// Exact colours take indices 0, 1, 2… in their order; once 256 are held the rest are dropped and
// the palette is marked inexact.
GifPalette::GifPalette(const QList<QRgb>& exact, const QImage& image) {
    for (QRgb c : exact) {
        if (colours_.size() == kMaxColours) {
            exact_ = false;
            break;
        }
        add(c);
    }
    if (image.isNull())
        return;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> found;
    QHash<QRgb, bool> seen;
    // The scan stops as soon as it finds one colour more than there is room for, which is enough
    // to know they do not fit. For example, with 250 exact colours the room is 6, and the scan
    // stops at the seventh new colour.
    const int room = kMaxColours - int(colours_.size());
    for (int y = 0; y < rgb.height() && found.size() <= room; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width() && found.size() <= room; ++x) {
            const QRgb c = row[x] | 0xFF000000u;
            if (!indices_.contains(c) && !seen.contains(c)) {
                seen.insert(c, true);
                found.append(c);
            }
        }
    }
    // The whole image is reduced to `room` colours, asking for at least 1 even when the room is 0.
    // Duplicates of exact colours are then dropped by add.
    if (found.size() > room) {
        exact_ = false;
        found = reducedColours(rgb, std::max(room, 1));
    }
    for (QRgb c : found)
        if (colours_.size() < kMaxColours)
            add(c);
}

// Alpha is forced opaque, so colours that differ only in alpha share one entry; the new entry's
// index is the palette's size before it is appended.
void GifPalette::add(QRgb colour) {
    colour |= 0xFF000000u;
    if (indices_.contains(colour))
        return;
    indices_.insert(colour, quint8(colours_.size()));
    colours_.append(colour);
}

quint8 GifPalette::index(QRgb colour) {
    colour |= 0xFF000000u;
    // A run of equal pixels is answered from the last lookup without touching the hash.
    if (hasLast_ && colour == lastColour_)
        return lastIndex_;
    auto found = indices_.constFind(colour);
    quint8 i = 0;
    if (found != indices_.constEnd()) {
        i = found.value();
    } else {
        // Linear search for the nearest entry; on a tie the first one wins, and with an empty
        // palette the index stays 0.
        int best = INT_MAX;
        for (qsizetype k = 0; k < colours_.size(); ++k) {
            const int d = squaredDistance(colour, colours_[k]);
            if (d < best) {
                best = d;
                i = quint8(k);
            }
        }
        indices_.insert(colour, i); // remembered: the next pixel of this colour is found at once
    }
    hasLast_ = true;
    lastColour_ = colour;
    lastIndex_ = i;
    return i;
}

// Reached from giflib's callback through UserData; sinkFailed latches the first refusal.
struct GifWriter::Gif {
    GifFileType* file = nullptr;
    const ByteSink* sink = nullptr;
    bool sinkFailed = false;
};

namespace {

int writeToSink(GifFileType* file, const GifByteType* bytes, int length) {
    auto* gif = static_cast<GifWriter::Gif*>(file->UserData);
    // Returning 0, a short write, makes giflib fail the call; after the first refusal the sink is
    // not called again.
    if (gif->sinkFailed || !(*gif->sink)(reinterpret_cast<const char*>(bytes), length)) {
        gif->sinkFailed = true;
        return 0;
    }
    return length;
}

} // namespace

GifWriter::GifWriter(const ByteSink& sink, QSize size, const GifPalette& palette)
    : gif_(std::make_unique<Gif>()), palette_(palette), size_(size) {
    gif_->sink = &sink;
    // GIF sizes are 16-bit. On this and every other early return ok_ stays false, so addFrame
    // refuses every frame.
    if (size.width() < 1 || size.height() < 1 || size.width() > 65535 || size.height() > 65535)
        return;
    int error = 0;
    gif_->file = EGifOpen(gif_.get(), writeToSink, &error);
    if (!gif_->file)
        return;
    // Selects GIF89a, the version that carries the graphics control, comment and application
    // extensions.
    EGifSetGifVersion(gif_->file, true);

    // The map's size is the smallest power of two holding the palette, at least 2. For example, 5
    // colours give bits = 3, an 8-entry map whose last three entries are black.
    const int count = int(std::max<qsizetype>(palette_.colours().size(), 2));
    int bits = 1;
    while ((1 << bits) < count)
        ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map)
        return;
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < palette_.colours().size() ? palette_.colours()[i] : 0;
        map->Colors[i] = {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    ok_ = EGifPutScreenDesc(gif_->file, size.width(), size.height(), bits, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    // Loop forever.
    static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block 1 with a loop count of 0 (little-endian), which means repeat forever.
    static const GifByteType loop[] = {1, 0, 0};
    ok_ = ok_ && EGifPutExtensionLeader(gif_->file, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
          EGifPutExtensionBlock(gif_->file, sizeof netscape, netscape) == GIF_OK &&
          EGifPutExtensionBlock(gif_->file, sizeof loop, loop) == GIF_OK &&
          EGifPutExtensionTrailer(gif_->file) == GIF_OK;
    // One row of palette indices as wide as the screen, so any rectangle's row fits.
    line_.resize(std::size_t(size.width()));
}

GifWriter::~GifWriter() {
    // Closes a file that finish never closed; finish sets `file` to null, so it is never closed
    // twice.
    if (gif_->file) {
        int error = 0;
        EGifCloseFile(gif_->file, &error);
    }
}

int GifWriter::delayHundredths(int delayMs) {
    // Rounds to the nearest hundredth: 24 ms gives 2 and 25 ms gives 3. The result is kept from 1
    // to 65535, the field's 16-bit range.
    return std::clamp((delayMs + 5) / 10, 1, 65535);
}

namespace {

// The smallest rectangle holding every pixel that differs between two images of one size.
QRect changedRect(const QImage& before, const QImage& after) {
    // Equal rows are skipped by one memcmp. In a row that differs, both scans stop because some
    // pixel differs. The QRect spans the inclusive corners: a single changed pixel at (3, 5) gives
    // a 1×1 rect there.
    const int w = after.width();
    int top = -1, bottom = -1, left = w, right = -1;
    for (int y = 0; y < after.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        if (std::memcmp(a, b, std::size_t(w) * sizeof(QRgb)) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x0 = 0;
        while (a[x0] == b[x0])
            ++x0;
        int x1 = w - 1;
        while (a[x1] == b[x1])
            --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    if (top < 0)
        return QRect(0, 0, 1, 1); // nothing changed: a one-pixel frame carries the delay
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

bool GifWriter::addFrame(const QImage& frame, int delayMs) {
    // A frame of the wrong size fails the writer for good, not just this frame.
    if (!ok_ || frame.size() != size_)
        return ok_ = false;
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    // The first frame covers the whole screen; later ones only the changed part, drawn over the
    // previous frame.
    const QRect rect = previous_.isNull() ? QRect(QPoint(0, 0), size_) : changedRect(previous_, rgb);
    previous_ = rgb;
    return ok_ = writeRect(rgb, rect, delayMs);
}

bool GifWriter::addComment(const QByteArray& text) {
    // EGifPutComment takes a C string, so text holding a NUL is refused rather than cut short.
    if (!ok_ || text.contains('\0'))
        return ok_ = false;
    return ok_ = EGifPutComment(gif_->file, text.constData()) == GIF_OK && !gif_->sinkFailed;
}

bool GifWriter::writeRect(const QImage& frame, const QRect& rect, int delayMs) {
    GraphicsControlBlock control{};
    // Nothing is disposed, so the pixels outside the next frame's rectangle stay as they were.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delayHundredths(delayMs);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_->file, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_OK)
        return false;
    // No local colour map, so the rectangle uses the global map written in the constructor.
    if (EGifPutImageDesc(gif_->file, rect.x(), rect.y(), rect.width(), rect.height(), false, nullptr) !=
        GIF_OK)
        return false;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < rect.width(); ++x)
            line_[std::size_t(x)] = palette_.index(row[rect.x() + x]);
        if (EGifPutLine(gif_->file, line_.data(), rect.width()) != GIF_OK)
            return false;
    }
    return !gif_->sinkFailed;
}

// False when the file was never opened or was already finished; the result folds in every earlier
// failure.
bool GifWriter::finish() {
    if (!gif_->file)
        return false;
    int error = 0;
    const int closed = EGifCloseFile(gif_->file, &error);
    gif_->file = nullptr;
    return ok_ = ok_ && closed == GIF_OK && !gif_->sinkFailed;
}

} // namespace orbelin
