#include "canvas/CanvasView.h"

#include "canvas/PictureBox.h"
#include "common/Numbers.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace orbelin {

namespace {

// Pixels per line of a wheel notch (a notch scrolls QApplication::wheelScrollLines() lines).
constexpr int kLinePixels = 20;

} // namespace

CanvasView::CanvasView(PictureBox& canvas, QWidget& frame, SharedState& state)
    : QObject(&canvas), canvas_(canvas), frame_(frame), state_(state) {
    canvas.installEventFilter(this);
    connect(&canvas, &PictureBox::mouseDown, this, &CanvasView::picDraw_MouseDown);
    connect(&canvas, &PictureBox::mouseMove, this, &CanvasView::picDraw_MouseMove);
    connect(&canvas, &PictureBox::mouseUp, this, &CanvasView::picDraw_MouseUp);
}

int CanvasView::clampedOffset(int offset, int canvasLength, int frameLength) {
    return qBound(qMin(0, frameLength - canvasLength), offset, 0);
}

bool CanvasView::scrollTo(QPoint offset) {
    const QPoint to(clampedOffset(offset.x(), canvas_.width(), frame_.width()),
                    clampedOffset(offset.y(), canvas_.height(), frame_.height()));
    if (to == canvas_.pos())
        return false;
    canvas_.move(to);
    return true;
}

void CanvasView::CheckScrollable() {
    state_.ScrollableX = canvas_.width() > frame_.width();
    state_.ScrollableY = canvas_.height() > frame_.height();
    canvas_.setCursor(state_.ScrollableX || state_.ScrollableY ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void CanvasView::pullBack() {
    scrollTo(canvas_.pos());
}

void CanvasView::startSettingCenter() {
    state_.SettingCenter = true;
    canvas_.setCursor(Qt::CrossCursor);
}

void CanvasView::centerOnPicture() {
    state_.CenterX = canvas_.pixelSize().width() * 0.5;
    state_.CenterY = canvas_.pixelSize().height() * 0.5;
}

void CanvasView::picDraw_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPointF pos) {
    if (state_.SettingCenter || button != Qt::LeftButton)
        return;
    const QPointF pixel = canvasPixel(pos);
    DragX = roundToInt(pixel.x());
    DragY = roundToInt(pixel.y());
    Dragging = true;
    if (state_.ScrollableX || state_.ScrollableY)
        canvas_.setCursor(Qt::ClosedHandCursor);
}

void CanvasView::picDraw_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPointF pos) {
    if (buttons != Qt::LeftButton || !Dragging)
        return;
    // The canvas pixel that was grabbed stays under the pointer, along an axis on which the canvas
    // is larger than its frame.
    const QPointF grabbed = boxPosition(QPointF(DragX, DragY));
    const QPoint step(roundToInt(pos.x()) - roundToInt(grabbed.x()),
                      roundToInt(pos.y()) - roundToInt(grabbed.y()));
    QPoint to = canvas_.pos();
    if (state_.ScrollableX)
        to.rx() += step.x();
    if (state_.ScrollableY)
        to.ry() += step.y();
    scrollTo(to);
}

void CanvasView::picDraw_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPointF pos) {
    if (button == Qt::RightButton)
        emit popupRequested(canvas_.mapToGlobal(pos.toPoint()));
    if (button != Qt::LeftButton)
        return;
    if (state_.SettingCenter) {
        const QPointF pixel = canvasPixel(pos);
        state_.CenterX = pixel.x();
        state_.CenterY = pixel.y();
        state_.SettingCenter = false;
        CheckScrollable();
        return;
    }
    Dragging = false;
    // The open hand comes back only where the closed hand was shown.
    if (canvas_.cursor().shape() == Qt::ClosedHandCursor)
        canvas_.setCursor(Qt::OpenHandCursor);
}

bool CanvasView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &canvas_ || event->type() != QEvent::Wheel)
        return false;
    // The wheel scrolls the canvas up and down, Shift+wheel (or a sideways wheel) left and right.
    // A wheel that cannot move the canvas is left to the widgets below.
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // Touchpads give pixels; wheels give eighths of a degree, 120 to a notch.
    QPoint step = wheel->pixelDelta();
    if (step.isNull())
        step = wheel->angleDelta() * (QApplication::wheelScrollLines() * kLinePixels) / 120;
    if (wheel->modifiers() & Qt::ShiftModifier)
        step = QPoint(step.x() + step.y(), 0);
    return scrollTo(canvas_.pos() + step);
}

} // namespace orbelin
