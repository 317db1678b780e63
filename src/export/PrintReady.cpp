/*
 * Sizes and draws print-ready pictures of an ExportScene: helpers pick an output size from a
 * bound, a dpi or a paper, and the renderers redraw the traced drawings with drawSupersampledRows
 * in bands of rows. sampledScene maps each drawing into the output's k-times supersampled grid and
 * splits it into passes, bandBackground fills each band beneath the curves, and the band callback
 * either copies rows into a whole QImage or streams them through PngStream. Each entry point first
 * checks validOptions and returns a null image or false when it fails.
 */
#include "export/PrintReady.h"

#include "engine/Supersampler.h"
#include "engine/TracedDrawing.h"
#include "export/Design.h"
#include "export/DesignFiles.h"
#include "export/PngStream.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace orbelin {

QSize fittedSize(QSize canvas, QSize bound) {
    if (canvas.isEmpty() || bound.isEmpty())
        return {1, 1};
    // The smaller ratio makes the canvas fit both ways: 800 x 600 in 1000 x 1000 gives f = 1.25
    // and 1000 x 750. The clamp keeps rounding from passing the bound or reaching zero.
    const double f =
        std::min(double(bound.width()) / canvas.width(), double(bound.height()) / canvas.height());
    return {std::clamp(int(std::lround(canvas.width() * f)), 1, bound.width()),
            std::clamp(int(std::lround(canvas.height() * f)), 1, bound.height())};
}

QSize sizeAtDpi(QSize canvas, int dpi) {
    // For 960 x 540 at 300 dpi, f = 3.125, giving 3000 x 1688, as lround takes 1687.5 away from
    // zero.
    const double f = double(dpi) / kScreenDpi;
    return {std::max(1, int(std::lround(canvas.width() * f))),
            std::max(1, int(std::lround(canvas.height() * f)))};
}

QSize paperSize(QSize canvas, QPageSize::PageSizeId paper, int dpi) {
    const QSizeF inches = QPageSize(paper).size(QPageSize::Inch);
    QSize bound(std::max(1, int(std::lround(inches.width() * dpi))),
                std::max(1, int(std::lround(inches.height() * dpi))));
    // The paper is turned when its orientation differs from the canvas's; a square canvas counts
    // as upright, so the paper ends up portrait.
    if ((canvas.width() > canvas.height()) != (bound.width() > bound.height()))
        bound.transpose();
    return fittedSize(canvas, bound);
}

bool isPrintReadySize(QSize size) {
    return size.width() >= 1 && size.height() >= 1 && size.width() <= kMaxPrintReadySide &&
           size.height() <= kMaxPrintReadySide;
}

namespace {

// The scene's drawings in the sample grid of the output, and where the canvas lies on the output.
struct SampledScene {
    std::vector<SampledDrawing> drawings;
    QRectF canvas; // in output pixels
};

SampledScene sampledScene(const ExportScene& scene, QSize output, int k) {
    // Canvas pixel (i, j) stands for the point at the middle of its square; the canvas is scaled by
    // f and centred on the output, whose sample (u, v) stands for the middle of its own square.
    const double f =
        std::min(double(output.width()) / scene.size.width(), double(output.height()) / scene.size.height());
    // Centres the scaled canvas: an 800 x 600 scene on a 1600 x 1600 output gives f = 2, a 1600 x
    // 1200 canvas, left 0 and top 200.
    const double left = 0.5 * (output.width() - scene.size.width() * f);
    const double top = 0.5 * (output.height() - scene.size.height() * f);
    SampledScene sampled;
    sampled.canvas = QRectF(left, top, scene.size.width() * f, scene.size.height() * f);
    sampled.drawings.reserve(std::size_t(scene.drawings.size()));
    for (const DrawnSpiral& drawn : scene.drawings) {
        const TracedDrawing traced(drawn);
        SampledDrawing d;
        d.chains = traced.points;
        for (std::size_t i = 0; i < d.chains.xy.size(); i += 2) {
            // A canvas coordinate is moved to the middle of its pixel, scaled and shifted onto the
            // output, multiplied by k and moved back half a sample, so pixel centres land on
            // sample centres: x = 0 with f = 2, left = 0, k = 4 gives 3.5.
            d.chains.xy[i] = float(((d.chains.xy[i] + 0.5) * f + left) * k - 0.5);
            d.chains.xy[i + 1] = float(((d.chains.xy[i + 1] + 0.5) * f + top) * k - 0.5);
        }
        // The traced segments are shared out over the passes, each taking at most segmentsPerPass;
        // once none remain, the later passes are skipped.
        qint64 remaining = traced.segments;
        for (const SpiralPass& pass : traced.passes) {
            const qint64 segments = std::min(remaining, traced.segmentsPerPass());
            if (segments <= 0)
                break;
            // The pen width scales with both f and k, and is at least one sample.
            const int width = std::max(1, int(std::lround(pass.width * f * k)));
            if (traced.colourRuns.empty())
                d.passes.push_back({width, toQRgb(pass.color), segments});
            // A curve coloured along its length: a pass for each colour, as the canvas draws it.
            const std::vector<ColourRun>& runs = traced.colourRuns;
            // Runs starting at or beyond this pass's segment count are skipped; each run ends
            // where the next one begins or at the pass's end.
            for (std::size_t r = 0; r < runs.size() && runs[r].first < segments; ++r) {
                const qint64 end = r + 1 < runs.size() ? std::min(segments, runs[r + 1].first) : segments;
                d.passes.push_back({width, toQRgb(runs[r].color), end, runs[r].first});
            }
            remaining -= segments;
        }
        sampled.drawings.push_back(std::move(d));
    }
    return sampled;
}

bool validOptions(const ExportScene& scene, const PrintReadyOptions& options) {
    // Also refuses an empty canvas, since sampledScene divides by its width and height.
    return !scene.size.isEmpty() && isPrintReadySize(options.size) &&
           options.antialias >= kMinSupersampling && options.antialias <= kMaxSupersampling;
}

// Draws the rows of the output onto a band: the background colour and the picture scaled
// smoothly, or nothing (transparent).
BandBackground bandBackground(const ExportScene& scene, const PrintReadyOptions& options, QRectF canvas) {
    // The closure holds references to scene and options, so it must not outlive the call that made
    // it.
    return [&scene, &options, canvas](QImage& band, int top, int count) {
        if (options.transparent) {
            band.fill(Qt::transparent);
            return;
        }
        // Setting the alpha byte makes the background opaque whatever the scene's colour holds
        // there.
        band.fill(scene.background | 0xFF000000u);
        if (!scene.picture.isNull()) {
            QPainter p(&band);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // The band's rows 0 .. count - 1 are output rows top .. top + count - 1; clipping to
            // count rows and translating by -top draws just that slice of the picture.
            p.setClipRect(0, 0, band.width(), count);
            p.translate(0, -top);
            // The picture is placed at the canvas's corner and scaled by the same factor as the
            // canvas.
            p.drawImage(QRectF(canvas.topLeft(),
                               QSizeF(scene.picture.size()) * (canvas.width() / scene.size.width())),
                        scene.picture);
        }
    };
}

QImage::Format outputFormat(const PrintReadyOptions& options) {
    return options.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

} // namespace

int printReadyThreads() {
    // Two threads at most, and one when the hardware reports fewer than two cores or reports 0 for
    // unknown.
    return std::thread::hardware_concurrency() >= 2 ? 2 : 1;
}

QImage renderPrintReady(const ExportScene& scene, const PrintReadyOptions& options, int threads) {
    if (!validOptions(scene, options))
        return {};
    QImage out(options.size, outputFormat(options));
    // A null image means Qt could not allocate it.
    if (out.isNull())
        return out;
    const SampledScene sampled = sampledScene(scene, options.size, options.antialias);
    const bool drawn = drawSupersampledRows(
        options.size, out.format(), options.antialias, sampled.drawings,
        bandBackground(scene, options, sampled.canvas),
        [&](const QImage& band, int top, int count) {
            // Each band's rows are copied whole into their place in the output.
            for (int y = 0; y < count; ++y)
                std::memcpy(out.scanLine(top + y), band.constScanLine(y), std::size_t(out.bytesPerLine()));
            return true;
        },
        threads);
    // A failed or stopped drawing gives a null image rather than a partly drawn one.
    return drawn ? out : QImage();
}

bool writePrintReadyPng(const ExportScene& scene, const PrintReadyOptions& options, const ByteSink& sink,
                        int threads, const RowProgress& progress) {
    if (!validOptions(scene, options))
        return false;
    // The transparent option decides the PNG's alpha channel, matching the band format from
    // outputFormat.
    PngStream png(sink, options.size, options.transparent, designText(designOf(scene)));
    if (!png.ok())
        return false;
    const SampledScene sampled = sampledScene(scene, options.size, options.antialias);
    return drawSupersampledRows(
               options.size, outputFormat(options), options.antialias, sampled.drawings,
               bandBackground(scene, options, sampled.canvas),
               [&](const QImage& band, int top, int count) {
                   // writeRows takes each band as the picture's next rows; then progress hears top
                   // + count of the height, and false from either stops the drawing, so finish is
                   // never reached.
                   return png.writeRows(band, count) &&
                          (!progress || progress(top + count, options.size.height()));
               },
               threads) &&
           png.finish();
}

FileStatus exportPrintReadyPng(const QString& path, const ExportScene& scene,
                               const PrintReadyOptions& options, int threads, const RowProgress& progress) {
    // Out-of-range options give a message before any file is opened.
    if (!validOptions(scene, options))
        return {false, QStringLiteral("A picture of %1 x %2 pixels cannot be made: at most %3 a side.")
                           .arg(options.size.width())
                           .arg(options.size.height())
                           .arg(kMaxPrintReadySide)};
    return writeStreamAtomically(path, [&](const ByteSink& sink) {
        return writePrintReadyPng(scene, options, sink, threads, progress);
    });
}

} // namespace orbelin
