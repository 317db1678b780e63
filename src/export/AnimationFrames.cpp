/*
 * Draws a scene's growing drawings a few segments at a time onto one canvas that keeps everything
 * drawn before, giving the frames of an animation. The constructor renders the drawings that do
 * not grow, traces the growing ones and totals their segments, then keeps a copy as the
 * background. Each call to next draws only the segments between the previous frame's share and its
 * own and returns the canvas scaled, so frames come out in order and only once.
 */
#include "export/AnimationFrames.h"

#include <QSet>

#include <algorithm>

namespace orbelin {

int defaultAnimationWidth(int canvasWidth) {
    return std::min(canvasWidth, kDefaultMaxFrameWidth);
}

AnimationFrames::AnimationFrames(const ExportScene& scene, const AnimationOptions& options)
    : canvas_(sceneBackground(scene)), frames_(std::clamp(options.frames, 1, kMaxFrames)) {
    // Without a canvas all counts stay zero; frameSize and next return empty values.
    if (canvas_.isNull())
        return;
    // The width never exceeds the canvas: 1200 asked on a 1000-pixel canvas gives 1000.
    width_ = options.width > 0 ? std::min(options.width, canvas_.width()) : canvas_.width();
    // With allDrawings or no drawings every drawing grows; otherwise, of 5 drawings the first 4
    // are rendered now and only drawing 4 grows.
    const qsizetype firstGrowing =
        options.allDrawings || scene.drawings.isEmpty() ? 0 : scene.drawings.size() - 1;
    renderDrawings(canvas_, scene.drawings.first(firstGrowing), drawer_);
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
    QList<QRgb> along;
    QSet<QRgb> seen;
    for (const TracedDrawing& d : growing_) {
        // A drawing without colour runs gives each pass colour in order, repeats included; run
        // colours are kept once.
        if (d.colourRuns.empty()) {
            for (const SpiralPass& pass : d.passes)
                colours.append(toQRgb(pass.color));
            continue;
        }
        for (const ColourRun& run : d.colourRuns)
            if (!seen.contains(toQRgb(run.color))) {
                seen.insert(toQRgb(run.color));
                along.append(toQRgb(run.color));
            }
    }
    // The colours along curves take the room left, evenly spread over them when they are more.
    const qsizetype room = std::max<qsizetype>(0, kMostPassColours - colours.size());
    if (along.size() <= room) {
        colours += along;
    } else if (room > 0) {
        for (qsizetype i = 0; i < room; ++i)
            colours.append(along[room > 1 ? i * (along.size() - 1) / (room - 1) : 0]);
    }
    return colours;
}

void AnimationFrames::drawSegments(qint64 from, qint64 to) {
    std::vector<PenChains> batches;
    qint64 start = 0;
    // Growing drawings lie end to end on one segment count: with 100 and 50 segments, from 90 to
    // 120 draws 90-100 of the first and 0-20 of the second.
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
    // With 1000 segments in 7 frames the first frame draws 0 to 142; the last ends at exactly
    // total_.
    const qint64 from = total_ * produced_ / frames_;
    ++produced_;
    const qint64 to = total_ * produced_ / frames_;
    drawSegments(from, to);
    return scaled(canvas_);
}

} // namespace orbelin
