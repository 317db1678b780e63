#include "run/CanvasTracerHost.h"

#include "common/SharedState.h"
#include "forms/PictureBox.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QScrollBar>

#include <cmath>

namespace orbelin {

CanvasTracerHost::CanvasTracerHost(SharedState& state, PictureBox& canvas, QProgressBar& progress,
                                   QScrollBar& slides)
    : state_(state), canvas_(canvas), progress_(progress), slides_(slides) {}

CanvasTracerHost::~CanvasTracerHost() {
    // The tracer refreshes every 100 segments; the last few of a run would otherwise stay off
    // screen until something else repaints the canvas.
    canvas_.refresh();
}

QRgb CanvasTracerHost::penColor() const {
    const ColorValue pen = state_.PenColor;
    return isSystemColor(pen) ? resolveColor(pen, canvas_.palette()) : toQRgb(pen);
}

void CanvasTracerHost::drawSegment(float x1, float y1, float x2, float y2) {
    // The pen is read anew for every segment: a Stop click may change it in the middle of a turn.
    canvas_.drawLine(x1, y1, x2, y2, penColor());
}

int CanvasTracerHost::penWidth() const {
    return canvas_.penWidth();
}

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
    // The counter's change handler writes the slide before the next segment is drawn.
    slides_.setValue(slides_.value() + 1);
}

void CanvasTracerHost::refresh() {
    canvas_.refresh();
    QCoreApplication::processEvents();
}

} // namespace orbelin
