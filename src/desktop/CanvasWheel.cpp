#include "desktop/CanvasWheel.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace orbelin {

namespace {

// Pixels per line of a wheel notch (a notch scrolls QApplication::wheelScrollLines() lines).
constexpr int kLinePixels = 20;

} // namespace

CanvasWheel::CanvasWheel(QWidget& canvas, QWidget& frame) : QObject(&canvas), canvas_(canvas), frame_(frame) {
    canvas.installEventFilter(this);
}

int CanvasWheel::scrolled(int offset, int canvasLength, int frameLength, int pixels) {
    if (canvasLength <= frameLength)
        return offset;
    return qBound(frameLength - canvasLength, offset + pixels, 0);
}

bool CanvasWheel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &canvas_ || event->type() != QEvent::Wheel)
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // Touchpads give pixels; wheels give eighths of a degree, 120 to a notch.
    QPoint step = wheel->pixelDelta();
    if (step.isNull())
        step = wheel->angleDelta() * (QApplication::wheelScrollLines() * kLinePixels) / 120;
    if (wheel->modifiers() & Qt::ShiftModifier)
        step = QPoint(step.x() + step.y(), 0);
    const QPoint from = canvas_.pos();
    const QPoint to(scrolled(from.x(), canvas_.width(), frame_.width(), step.x()),
                    scrolled(from.y(), canvas_.height(), frame_.height(), step.y()));
    if (to == from)
        return false;
    canvas_.move(to);
    return true;
}

} // namespace orbelin
