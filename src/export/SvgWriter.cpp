#include "export/SvgWriter.h"

#include "export/TracedDrawing.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <charconv>

namespace orbelin {

namespace {

// Collects text and hands it to the sink in pieces of a few tens of kilobytes.
class SvgOut {
public:
    explicit SvgOut(const ByteSink& sink) : sink_(sink) { buffer_.reserve(kPiece + 256); }

    SvgOut& operator<<(const char* text) { return append(text, qsizetype(qstrlen(text))); }
    SvgOut& operator<<(const QByteArray& text) { return append(text.constData(), text.size()); }
    SvgOut& operator<<(int value) { return *this << QByteArray::number(value); }
    // The shortest text that reads back as the same single-precision number.
    SvgOut& number(float value) {
        char digits[32];
        const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
        return append(digits, r.ptr - digits);
    }
    SvgOut& append(const char* bytes, qsizetype length) {
        buffer_.append(bytes, length);
        if (buffer_.size() >= kPiece)
            flush();
        return *this;
    }
    bool flush() {
        if (ok_ && !buffer_.isEmpty())
            ok_ = sink_(buffer_.constData(), buffer_.size());
        buffer_.clear();
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    static constexpr qsizetype kPiece = 64 * 1024;
    const ByteSink& sink_;
    QByteArray buffer_;
    bool ok_ = true;
};

QByteArray colourText(QRgb rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", qRed(rgb), qGreen(rgb), qBlue(rgb));
    return QByteArray(text, 7);
}

bool writePicture(SvgOut& out, const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture))
        return false;
    out << "<image x=\"0\" y=\"0\" width=\"" << picture.width() << "\" height=\"" << picture.height()
        << "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64," << png.toBase64()
        << "\"/>\n";
    return true;
}

void writePass(SvgOut& out, const TracedDrawing& drawing, const SpiralPass& pass, qint64 segments) {
    out << "<path stroke=\"" << colourText(toQRgb(pass.color)) << "\" stroke-width=\"" << pass.width
        << "\" d=\"";
    forEachChainPiece(drawing.points, 0, segments, [&](const float* xy, qsizetype count) {
        out << "M";
        for (qsizetype i = 0; i < count; ++i) {
            if (i == 1)
                out << "L";
            out.number(xy[2 * i]) << " ";
            out.number(xy[2 * i + 1]) << (i + 1 < count ? " " : "");
        }
    });
    out << "\"/>\n";
}

} // namespace

bool writeSvg(const ExportScene& scene, const ByteSink& sink) {
    SvgOut out(sink);
    const int w = scene.size.width();
    const int h = scene.size.height();
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        << "version=\"1.1\" width=\"" << w << "px\" height=\"" << h << "px\" viewBox=\"0 0 " << w << " " << h
        << "\">\n"
        << "<rect x=\"0\" y=\"0\" width=\"" << w << "\" height=\"" << h << "\" fill=\""
        << colourText(scene.background) << "\"/>\n";
    if (!scene.picture.isNull() && !writePicture(out, scene.picture))
        return false;
    out << "<g transform=\"translate(0.5 0.5)\" fill=\"none\" stroke-linecap=\"round\" "
           "stroke-linejoin=\"round\">\n";
    for (const DrawnSpiral& drawn : scene.drawings) {
        const TracedDrawing drawing(drawn);
        qint64 left = drawing.segments;
        for (const SpiralPass& pass : drawing.passes) {
            const qint64 segments = std::min(left, drawing.segmentsPerPass());
            if (segments <= 0)
                break;
            writePass(out, drawing, pass, segments);
            left -= segments;
        }
        if (!out.ok())
            return false;
    }
    out << "</g>\n</svg>\n";
    return out.flush();
}

} // namespace orbelin
