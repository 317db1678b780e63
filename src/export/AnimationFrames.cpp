#include "export/AnimationFrames.h"

#include <algorithm>

namespace orbelin {

int defaultAnimationWidth(int canvasWidth) {
    return std::min(canvasWidth, kDefaultMaxFrameWidth);
}

void addTracedBatches(std::vector<PenChains>& batches, const TracedSpiral& drawing, qint64 from, qint64 to) {
    const qint64 perPass = drawing.segmentsPerPass();
    to = std::min(to, drawing.segments);
    if (perPass <= 0 || from >= to)
        return;
    for (qsizetype p = 0; p < drawing.passes.size(); ++p) {
        const qint64 passStart = p * perPass;
        const qint64 first = std::max(from, passStart) - passStart;
        const qint64 last = std::min(to, passStart + perPass) - passStart;
        if (first < last)
            batches.push_back(
                {&drawing.points, drawing.passes[p].width, toQRgb(drawing.passes[p].color), first, last});
    }
}

void drawTracedSegments(QImage& image, const TracedSpiral& drawing, qint64 from, qint64 to) {
    std::vector<PenChains> batches;
    addTracedBatches(batches, drawing, from, to);
    ChainDrawer().draw(image, batches);
}

AnimationFrames::AnimationFrames(const ExportScene& scene, const AnimationOptions& options)
    : canvas_(sceneBackground(scene)), frames_(std::clamp(options.frames, 1, kMaxFrames)) {
    if (canvas_.isNull())
        return;
    width_ = options.width > 0 ? std::min(options.width, canvas_.width()) : canvas_.width();
    const qsizetype firstGrowing =
        options.allDrawings || scene.drawings.isEmpty() ? 0 : scene.drawings.size() - 1;
    for (qsizetype i = 0; i < firstGrowing; ++i) {
        const TracedDrawing before(scene.drawings[i]);
        std::vector<PenChains> batches;
        addTracedBatches(batches, before, 0, before.segments);
        drawer_.draw(canvas_, batches);
    }
    for (qsizetype i = firstGrowing; i < scene.drawings.size(); ++i) {
        growing_.emplace_back(scene.drawings[i]);
        total_ += growing_.back().segments;
    }
    background_ = canvas_.copy();
}

QSize AnimationFrames::frameSize() const {
    if (canvas_.isNull())
        return {};
    if (width_ == canvas_.width())
        return canvas_.size();
    const int height =
        int(std::max<qint64>(1, (qint64(canvas_.height()) * width_ + canvas_.width() / 2) / canvas_.width()));
    return {width_, height};
}

QImage AnimationFrames::scaled(const QImage& image) const {
    if (image.isNull() || width_ == image.width())
        return image;
    return image.scaled(frameSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

QList<QRgb> AnimationFrames::passColours() const {
    QList<QRgb> colours;
    for (const TracedDrawing& d : growing_)
        for (const SpiralPass& pass : d.passes)
            colours.append(toQRgb(pass.color));
    return colours;
}

void AnimationFrames::drawSegments(qint64 from, qint64 to) {
    std::vector<PenChains> batches;
    qint64 start = 0;
    for (const TracedDrawing& d : growing_) {
        const qint64 end = start + d.segments;
        if (from < end && to > start)
            addTracedBatches(batches, d, std::max(from, start) - start, std::min(to, end) - start);
        start = end;
    }
    drawer_.draw(canvas_, batches);
}

QImage AnimationFrames::next() {
    if (canvas_.isNull() || produced_ >= frames_)
        return {};
    const qint64 from = total_ * produced_ / frames_;
    ++produced_;
    const qint64 to = total_ * produced_ / frames_;
    drawSegments(from, to);
    return scaled(canvas_);
}

} // namespace orbelin
