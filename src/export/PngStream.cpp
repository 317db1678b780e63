/*
 * Streams a PNG through libpng: the constructor writes the header and an iTXt chunk with the
 * design, writeRows converts and writes rows in order, and finish writes the end once exactly the
 * image's height in rows has gone out. libpng reports errors by longjmp, so every call into it
 * follows a setjmp in the same function, and any failure turns ok_ false for good. Bytes reach the
 * ByteSink through writeBytes, which raises a libpng error the first time the sink refuses.
 */
#include "export/PngStream.h"

#include "export/DesignFiles.h"

#include <png.h>

#include <csetjmp>

namespace orbelin {

// Kept behind a pointer so the header needs no libpng; the io pointer given to libpng points at
// it, letting writeBytes reach the sink and record a failure.
struct PngStream::Png {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const ByteSink* sink = nullptr;
    bool sinkFailed = false;
};

namespace {

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* p = static_cast<PngStream::Png*>(png_get_io_ptr(png));
    // Once the sink has failed no more bytes are offered; png_error longjmps back to the setjmp of
    // whichever writing call is running.
    if (p->sinkFailed || !(*p->sink)(reinterpret_cast<const char*>(data), qint64(length))) {
        p->sinkFailed = true;
        png_error(png, "the file could not be written");
    }
}

void flushBytes(png_structp) {}

// Warnings are dropped; only errors end the writing.
void quietWarning(png_structp, png_const_charp) {}

} // namespace

PngStream::PngStream(const ByteSink& sink, QSize size, bool alpha, const QByteArray& design)
    : png_(new Png), size_(size), alpha_(alpha) {
    png_->sink = &sink;
    // An empty size leaves ok_ false with no libpng structures made, so the destructor frees
    // nothing and writeRows refuses.
    if (size.isEmpty())
        return;
    png_->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
    if (!png_->png)
        return;
    png_->info = png_create_info_struct(png_->png);
    if (!png_->info)
        return;
    // One converted row: 3 bytes a pixel for RGB, 4 with alpha, so 1000 pixels wide with alpha
    // gives 4000 bytes.
    line_.resize(std::size_t(size.width()) * (alpha ? 4 : 3));
    // A libpng error in the calls below jumps back here with a non-zero result.
    if (setjmp(png_jmpbuf(png_->png)))
        return; // ok_ stays false
    png_set_write_fn(png_->png, png_, writeBytes, flushBytes);
    png_set_IHDR(png_->png, png_->info, png_uint_32(size.width()), png_uint_32(size.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_text text{};
    text.compression = PNG_ITXT_COMPRESSION_NONE;
    text.key = const_cast<char*>(kPngDesignKeyword);
    text.text = const_cast<char*>(design.constData());
    text.itxt_length = std::size_t(design.size());
    text.lang = nullptr;
    text.lang_key = nullptr;
    png_set_text(png_->png, png_->info, &text, 1);
    // Writes the header and the text chunk ahead of any image data.
    png_write_info(png_->png, png_->info);
    ok_ = true;
}

PngStream::~PngStream() {
    if (png_->png)
        png_destroy_write_struct(&png_->png, png_->info ? &png_->info : nullptr);
    delete png_;
}

bool PngStream::writeRow(const uchar* row) {
    // Each writing call sets its own jump point, because a longjmp must land in a function that is
    // still running.
    if (setjmp(png_jmpbuf(png_->png)))
        return ok_ = false;
    png_write_row(png_->png, row);
    return true;
}

bool PngStream::writeRows(const QImage& rows, int count) {
    // Refuses rows of the wrong width or format, more rows than the image has left, and any call
    // after a failure.
    if (!ok_ || rows.width() != size_.width() || count > rows.height() || written_ + count > size_.height() ||
        (rows.format() != QImage::Format_RGB32 && rows.format() != QImage::Format_ARGB32))
        return ok_ = false;
    for (int y = 0; y < count; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rows.constScanLine(y));
        uchar* out = line_.data();
        // Qt's 32-bit pixels are unpacked to R, G, B and, with alpha, A bytes; Format_ARGB32 is
        // not premultiplied, so the colours go out as stored.
        for (int x = 0; x < size_.width(); ++x) {
            *out++ = uchar(qRed(in[x]));
            *out++ = uchar(qGreen(in[x]));
            *out++ = uchar(qBlue(in[x]));
            if (alpha_)
                *out++ = uchar(qAlpha(in[x]));
        }
        if (!writeRow(line_.data()))
            return false;
        ++written_;
    }
    return true;
}

bool PngStream::finish() {
    // Too few rows, or an earlier failure, ends without writing the end chunk.
    if (!ok_ || written_ != size_.height())
        return ok_ = false;
    if (setjmp(png_jmpbuf(png_->png)))
        return ok_ = false;
    png_write_end(png_->png, png_->info);
    return !png_->sinkFailed;
}

} // namespace orbelin
