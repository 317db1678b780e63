#include "run/CanvasTracerHost.h"

#include "canvas/PictureBox.h"
#include "common/SharedState.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QScrollBar>

#include <cmath>

namespace orbelin {

CanvasTracerHost::CanvasTracerHost(SharedState& state, PictureBox& canvas, QProgressBar& progress,
                                   QScrollBar& slides, int screenIntervalMs, qint64 batchSegments,
                                   GatherBuffers* kept)
    : state_(state), canvas_(canvas), progress_(progress), slides_(slides),
      screenIntervalMs_(std::max(0, screenIntervalMs)), batchSegments_(batchSegments),
      progressPainted_(progress.updatesEnabled()), buffers_(kept && !kept->inUse ? *kept : own_),
      sets_(buffers_.sets) {
    buffers_.inUse = true;
    // Whatever a host that ended abnormally left behind is not drawn again.
    for (Gathered& set : buffers_.sets)
        set.clear();
    // The bar would repaint itself at every value; it is painted with the canvas instead.
    if (screenIntervalMs_ > 0)
        progress_.setUpdatesEnabled(false);
}

CanvasTracerHost::~CanvasTracerHost() {
    // The last segments of a run would otherwise stay off screen until something else repaints
    // the canvas.
    flush();
    canvas_.refresh();
    progress_.setUpdatesEnabled(progressPainted_);
    buffers_.inUse = false;
}

const std::vector<PenChains>& CanvasTracerHost::GatherBuffers::Gathered::pens() {
    passes.clear();
    for (std::size_t i = 0; i < count; ++i)
        passes.push_back({&batches[i].chains, batches[i].width, batches[i].color});
    return passes;
}

void CanvasTracerHost::GatherBuffers::Gathered::clear() {
    for (std::size_t i = 0; i < count; ++i)
        batches[i].chains.clear();
    count = 0;
    segments = 0;
}

void CanvasTracerHost::finishDrawing() {
    if (!drawing_)
        return;
    canvas_.finishDrawingChains();
    drawing_ = false;
    sets_[1 - gathering_].clear();
}

void CanvasTracerHost::flush() {
    finishDrawing();
    Gathered& set = sets_[gathering_];
    if (set.segments == 0)
        return;
    canvas_.drawChains(set.pens());
    set.clear();
}

void CanvasTracerHost::flushBehind() {
    finishDrawing();
    Gathered& set = sets_[gathering_];
    if (set.segments == 0)
        return;
    if (canvas_.beginDrawingChains(set.pens())) {
        drawing_ = true;
        gathering_ = 1 - gathering_;
    } else {
        set.clear();
    }
}

SegmentChains& CanvasTracerHost::batch(const SpiralPass& pen) {
    const int width = pen.width;
    const QRgb color =
        isSystemColor(pen.color) ? resolveColor(pen.color, canvas_.palette()) : toQRgb(pen.color);
    Gathered& set = sets_[gathering_];
    if (set.count > 0 && set.batches[set.count - 1].width == width &&
        set.batches[set.count - 1].color == color)
        return set.batches[set.count - 1].chains;
    if (set.count == set.batches.size())
        set.batches.emplace_back();
    Batch& b = set.batches[set.count++];
    b.width = width;
    b.color = color;
    return b.chains;
}

void CanvasTracerHost::drawPolyline(const PassPen& pass, const float* xy, qsizetype points) {
    batch(pass.pen).addPolyline(xy, points);
    sets_[gathering_].segments += std::max<qsizetype>(0, points - 1);
}

// With a screen interval of 0 the progress bar repaints itself at once, and with it any part of the
// window waiting to be painted; the canvas then holds the pixels of a refresh, since nothing is
// drawn behind the tracer's back at that pace. Otherwise the bar's updates are held between
// showings, so nothing is painted while a batch may still be being drawn.
void CanvasTracerHost::setProgressMax(float max) {
    progress_.setMaximum(int(std::lround(max)));
}

void CanvasTracerHost::setProgressValue(float value) {
    progress_.setValue(int(std::lround(value)));
}

bool CanvasTracerHost::stopRequested() {
    return state_.StopRequested;
}

void CanvasTracerHost::slideTick() {
    // The counter's change handler writes the slide before the next segment is drawn; a question
    // it asks shows the window as it stands.
    flush();
    progress_.setUpdatesEnabled(progressPainted_);
    slides_.setValue(slides_.value() + 1);
    if (screenIntervalMs_ > 0)
        progress_.setUpdatesEnabled(false);
}

void CanvasTracerHost::refresh() {
    if (shown_.isValid() && shown_.nsecsElapsed() < pauseNs_) {
        // A large batch is drawn while the next is gathered.
        if (sets_[gathering_].segments >= batchSegments_)
            flushBehind();
        return;
    }
    flush();
    QElapsedTimer painting;
    painting.start();
    canvas_.refresh();
    const qint64 paintNs = painting.nsecsElapsed();
    progress_.setUpdatesEnabled(progressPainted_);
    QCoreApplication::processEvents();
    if (screenIntervalMs_ > 0)
        progress_.setUpdatesEnabled(false);
    // A canvas that takes long to paint is shown less often, so that painting it takes at most
    // about a twentieth of the run; still a few times a second, and events as often.
    const qint64 ms = 1000000;
    pauseNs_ = screenIntervalMs_ == 0
                   ? 0
                   : std::clamp(19 * paintNs, qint64(screenIntervalMs_) * ms, qint64(kLongestPauseMs) * ms);
    shown_.start();
}

} // namespace orbelin
