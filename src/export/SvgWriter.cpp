#include "export/SvgWriter.h"

#include "engine/TracedDrawing.h"
#include "export/Design.h"
#include "export/DesignFiles.h"
#include "export/PlotNumbers.h"
#include "export/Polyline.h"
#include "export/TextOut.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <algorithm>

namespace orbelin {

namespace {

bool writePicture(TextOut& out, const QImage& picture) {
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

// How far a written point may lie from the traced line, in canvas pixels: points closer than this
// to the line through their neighbours are left out, and the rest are rounded to a tenth of a
// pixel. Far below what a pixel shows.
constexpr double kPathTolerance = 0.1;
constexpr int kPathDecimals = 1;
// The most points one path element holds: readers refuse attributes of many megabytes.
constexpr std::size_t kMostPathPoints = 20000;

// Writes the segments [first, last) of the drawing as paths, each starting with `head`.
void writeSegments(TextOut& out, const TracedDrawing& drawing, const QByteArray& head, int width,
                   qint64 first, qint64 last, QSize canvas) {
    // What a pen of this width paints lies within this rectangle; the rest is left out.
    const double reach = width / 2.0 + 1.0;
    const QRectF rect(-0.5 - reach, -0.5 - reach, canvas.width() + 2.0 * reach,
                      canvas.height() + 2.0 * reach);
    forEachChainPiece(drawing.points, first, last, [&](const float* xy, qsizetype count) {
        Polyline line;
        line.reserve(std::size_t(count));
        for (qsizetype i = 0; i < count; ++i)
            line.emplace_back(xy[2 * i], xy[2 * i + 1]);
        for (const Polyline& piece : clipToRect(line, false, rect)) {
            const Polyline kept = simplifyOpen(piece, kPathTolerance);
            // Long pieces go out as several paths, each starting where the one before ended.
            for (std::size_t from = 0; from + 1 < kept.size(); from += kMostPathPoints - 1) {
                const std::size_t n = std::min(kMostPathPoints, kept.size() - from);
                out << head << pathData(kept.data() + from, n, kPathDecimals, false) << "\"/>\n";
            }
        }
    });
}

void writePass(TextOut& out, const TracedDrawing& drawing, const SpiralPass& pass, qint64 segments,
               QSize canvas) {
    const QByteArray width = QByteArray::number(pass.width);
    if (drawing.colourRuns.empty()) {
        const QByteArray head =
            "<path stroke=\"" + colourText(toQRgb(pass.color)) + "\" stroke-width=\"" + width + "\" d=\"";
        writeSegments(out, drawing, head, pass.width, 0, segments, canvas);
        return;
    }
    // A curve coloured along its length: a path for each colour run, in a group with the pen's width.
    out << "<g stroke-width=\"" << width << "\">\n";
    const std::vector<ColourRun>& runs = drawing.colourRuns;
    for (std::size_t r = 0; r < runs.size() && runs[r].first < segments; ++r) {
        const qint64 end = r + 1 < runs.size() ? std::min(segments, runs[r + 1].first) : segments;
        writeSegments(out, drawing, "<path stroke=\"" + colourText(toQRgb(runs[r].color)) + "\" d=\"",
                      pass.width, runs[r].first, end, canvas);
    }
    out << "</g>\n";
}

} // namespace

bool writeSvg(const ExportScene& scene, const ByteSink& sink) {
    TextOut out(sink);
    const int w = scene.size.width();
    const int h = scene.size.height();
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        << "version=\"1.1\" width=\"" << w << "px\" height=\"" << h << "px\" viewBox=\"0 0 " << w << " " << h
        << "\">\n"
        // The design is plain ASCII without '<' or '&', so it stands in the element as it is.
        << "<metadata><orbelin:design xmlns:orbelin=\"" << kSvgDesignNamespace << "\">"
        << designText(designOf(scene)) << "</orbelin:design></metadata>\n"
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
            writePass(out, drawing, pass, segments, scene.size);
            left -= segments;
        }
        if (!out.ok())
            return false;
    }
    out << "</g>\n</svg>\n";
    return out.flush();
}

} // namespace orbelin
