#include "export/PrintReady.h"

#include "engine/Supersampler.h"
#include "export/Design.h"
#include "export/DesignFiles.h"
#include "export/TracedDrawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orbelin {

QSize fittedSize(QSize canvas, QSize bound) {
    if (canvas.isEmpty() || bound.isEmpty())
        return {1, 1};
    const double f = std::min(double(bound.width()) / canvas.width(), double(bound.height()) / canvas.height());
    return {std::clamp(int(std::lround(canvas.width() * f)), 1, bound.width()),
            std::clamp(int(std::lround(canvas.height() * f)), 1, bound.height())};
}

QSize sizeAtDpi(QSize canvas, int dpi) {
    const double f = double(dpi) / kScreenDpi;
    return {std::max(1, int(std::lround(canvas.width() * f))), std::max(1, int(std::lround(canvas.height() * f)))};
}

bool isPrintReadySize(QSize size) {
    return size.width() >= 1 && size.height() >= 1 && size.width() <= kMaxPrintReadySide &&
           size.height() <= kMaxPrintReadySide;
}

QImage renderPrintReady(const ExportScene& scene, const PrintReadyOptions& options, int threads) {
    const int k = options.antialias;
    if (scene.size.isEmpty() || !isPrintReadySize(options.size) || k < kMinSupersampling || k > kMaxSupersampling)
        return {};
    QImage out(options.size, options.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.isNull())
        return out;

    // Canvas pixel (i, j) stands for the point at the middle of its square; the canvas is scaled by
    // f and centred on the output, whose sample (u, v) stands for the middle of its own square.
    const double f = std::min(double(out.width()) / scene.size.width(), double(out.height()) / scene.size.height());
    const double left = 0.5 * (out.width() - scene.size.width() * f);
    const double top = 0.5 * (out.height() - scene.size.height() * f);
    if (options.transparent) {
        out.fill(Qt::transparent);
    } else {
        out.fill(scene.background | 0xFF000000u);
        if (!scene.picture.isNull()) {
            QPainter p(&out);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(left, top, scene.picture.width() * f, scene.picture.height() * f), scene.picture);
        }
    }

    std::vector<SampledDrawing> drawings;
    drawings.reserve(std::size_t(scene.drawings.size()));
    for (const DrawnSpiral& drawn : scene.drawings) {
        const TracedDrawing traced(drawn);
        SampledDrawing d;
        d.chains = traced.points;
        for (std::size_t i = 0; i < d.chains.xy.size(); i += 2) {
            d.chains.xy[i] = float(((d.chains.xy[i] + 0.5) * f + left) * k - 0.5);
            d.chains.xy[i + 1] = float(((d.chains.xy[i + 1] + 0.5) * f + top) * k - 0.5);
        }
        qint64 remaining = traced.segments;
        for (const SpiralPass& pass : traced.passes) {
            const qint64 segments = std::min(remaining, traced.segmentsPerPass());
            if (segments <= 0)
                break;
            d.passes.push_back({std::max(1, int(std::lround(pass.width * f * k))), toQRgb(pass.color), segments});
            remaining -= segments;
        }
        drawings.push_back(std::move(d));
    }
    if (!drawSupersampled(out, k, drawings, threads))
        return {};
    return out;
}

FileStatus exportPrintReadyPng(const QString& path, const ExportScene& scene, const PrintReadyOptions& options,
                               int threads) {
    if (FileStatus replaceable = checkReplaceable(path); !replaceable)
        return replaceable;
    const QImage image = renderPrintReady(scene, options, threads);
    if (image.isNull())
        return {false, QStringLiteral("There is not enough memory for a picture of %1 x %2 pixels.")
                           .arg(options.size.width())
                           .arg(options.size.height())};
    return writePngFileWithDesign(path, image, designText(designOf(scene)));
}

} // namespace orbelin
