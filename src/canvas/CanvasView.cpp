#include "canvas/CanvasView.h"

#include "canvas/Zoom.h"
#include "common/Numbers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

namespace orbelin {

namespace {

// Pixels per line of a wheel notch (a notch scrolls QApplication::wheelScrollLines() lines), and
// the step of an arrow key.
constexpr int kLinePixels = 20;
// Eighths of a degree in a wheel notch: one zoom step.
constexpr int kNotch = 120;
// Arms of the keyboard's crosshair beyond the square of its pixel, in screen pixels.
constexpr int kArm = 8;

} // namespace

CanvasView::CanvasView(PictureBox& canvas, QWidget& frame, SharedState& state)
    : QObject(&canvas), canvas_(canvas), frame_(frame), state_(state) {
    canvas.installEventFilter(this);
    frame.installEventFilter(this);
    canvas.setOverlay(this);
    connect(&canvas, &PictureBox::mouseDown, this, &CanvasView::picDraw_MouseDown);
    connect(&canvas, &PictureBox::mouseMove, this, &CanvasView::picDraw_MouseMove);
    connect(&canvas, &PictureBox::mouseUp, this, &CanvasView::picDraw_MouseUp);
}

int CanvasView::clampedOffset(int offset, int canvasLength, int frameLength) {
    return qBound(qMin(0, frameLength - canvasLength), offset, 0);
}

QPoint CanvasView::pixelAt(QPointF boxPos) const {
    const QPointF p = canvasPixel(boxPos);
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

QPointF CanvasView::centerPixel(QPointF boxPos) const {
    // Under a scale factor a device pixel lies at a fraction of a position (the second of the
    // two at 200 % is half a position on); it still belongs to the canvas pixel it shows.
    return QPointF(pixelAt(boxPos));
}

bool CanvasView::scrollTo(QPoint offset) {
    // Along an axis on which it fits, a fitted canvas keeps the middle of the frame.
    const auto held = [this](int at, int canvasLength, int frameLength) {
        return centred_ && canvasLength < frameLength ? (frameLength - canvasLength) / 2
                                                      : clampedOffset(at, canvasLength, frameLength);
    };
    const QPoint to(held(offset.x(), canvas_.width(), frame_.width()),
                    held(offset.y(), canvas_.height(), frame_.height()));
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
    // The keyboard's crosshair starts on the present centre, and the keys go to the canvas.
    crosshairShown_ = true;
    moveCrosshair(QPoint(int(std::floor(state_.CenterX)), int(std::floor(state_.CenterY))), false);
    if (canvas_.isVisible())
        canvas_.setFocus(Qt::ShortcutFocusReason);
}

void CanvasView::centerOnPicture() {
    state_.CenterX = canvas_.pixelSize().width() * 0.5;
    state_.CenterY = canvas_.pixelSize().height() * 0.5;
}

void CanvasView::placeCenter(QPointF pixel) {
    state_.CenterX = pixel.x();
    state_.CenterY = pixel.y();
    state_.SettingCenter = false;
    crosshairShown_ = false;
    CheckScrollable();
    canvas_.update();
    emit centerChosen();
}

void CanvasView::setZoom(double factor) {
    setZoom(factor, QPoint(frame_.width() / 2, frame_.height() / 2));
}

void CanvasView::setZoom(double factor, QPoint anchor) {
    factor = zoom::bounded(factor);
    centred_ = false;
    if (factor == zoom())
        return;
    // The canvas point under the anchor stays there, as far as the clamp rule lets it.
    const QPointF under = canvasPixel(QPointF(anchor - canvas_.pos()));
    canvas_.setZoom(factor);
    CheckScrollable();
    if (state_.SettingCenter)
        canvas_.setCursor(Qt::CrossCursor);
    const QPointF at = boxPosition(under);
    scrollTo(anchor - QPoint(int(std::lround(at.x())), int(std::lround(at.y()))));
    emit zoomChanged(factor);
}

void CanvasView::zoomIn() {
    setZoom(zoom::stepIn(zoom()));
}

void CanvasView::zoomOut() {
    setZoom(zoom::stepOut(zoom()));
}

void CanvasView::zoomToFit() {
    setZoom(zoom::fitting(canvas_.pixelSize(), frame_.size()));
    // The fitted canvas stands in the middle of its frame, and stays there as the frame changes.
    centred_ = true;
    pullBack();
}

void CanvasView::showNewCanvas(bool fitWhenLarger) {
    if (canvas_.width() <= frame_.width() && canvas_.height() <= frame_.height())
        return;
    if (fitWhenLarger) {
        zoomToFit();
        return;
    }
    // The first circle's centre in the middle of the frame, as far as the clamp rule lets it.
    const QPointF centre = boxPosition(QPointF(state_.CenterX, state_.CenterY));
    scrollTo(QPoint(frame_.width() / 2 - int(std::floor(centre.x())),
                    frame_.height() / 2 - int(std::floor(centre.y()))));
}

void CanvasView::setNextDrawing(const SpiralParameters& spiral) {
    if (hasNext_ && spiral == next_)
        return;
    next_ = spiral;
    hasNext_ = true;
    const bool wasHeld = previewHeld_;
    previewHeld_ = false;
    if (!previewShown_) {
        path_.reset();
        return;
    }
    auto path = curve_.path(spiral);
    if (path == path_) {
        if (wasHeld && !previewSuspended_)
            updatePreviewArea(path_.get());
        return;
    }
    if (!previewSuspended_)
        updatePreviewArea(path_.get());
    path_ = std::move(path);
    if (!previewSuspended_)
        updatePreviewArea(path_.get());
}

void CanvasView::updatePreviewArea(const PreviewPath* path) {
    if (!path || path->points() < 2)
        return;
    const QRectF& b = path->bounds;
    const QPointF a = shownPoint(b.left(), b.top(), zoom());
    const QPointF c = shownPoint(b.right(), b.bottom(), zoom());
    // Qt clips the repaint to the part of the box that shows.
    canvas_.update(QRectF(a, c).toAlignedRect().adjusted(-2, -2, 2, 2));
}

void CanvasView::setPreviewShown(bool shown) {
    if (shown == previewShown_)
        return;
    previewShown_ = shown;
    if (shown && hasNext_)
        path_ = curve_.path(next_);
    updatePreviewArea(path_.get());
}

void CanvasView::setPreviewSuspended(bool suspended) {
    if (suspended == previewSuspended_)
        return;
    previewSuspended_ = suspended;
    // After a drawing the preview would lie exactly on the new line: it stays hidden until
    // something of the next drawing changes.
    if (!suspended)
        previewHeld_ = true;
    updatePreviewArea(path_.get());
}

bool CanvasView::previewVisible() const {
    return previewShown_ && !previewSuspended_ && !previewHeld_ && path_ && path_->points() > 1 &&
           !canvas_.isHidden() && !canvas_.image().isNull();
}

void CanvasView::moveCrosshair(QPoint pixel, bool reveal) {
    const QSize size = canvas_.pixelSize();
    pixel = QPoint(qBound(0, pixel.x(), qMax(0, size.width() - 1)),
                   qBound(0, pixel.y(), qMax(0, size.height() - 1)));
    const int reach = kArm + 2;
    const auto area = [&](QPoint p) {
        return zoom::shownRect(QRect(p, QSize(1, 1)), zoom()).adjusted(-reach, -reach, reach, reach);
    };
    canvas_.update(area(crosshair_));
    crosshair_ = pixel;
    canvas_.update(area(crosshair_));
    if (!reveal)
        return;
    // The crosshair is kept in sight: the canvas scrolls the least that shows it.
    const QRect shown = zoom::shownRect(QRect(pixel, QSize(1, 1)), zoom());
    QPoint to = canvas_.pos();
    const QRect inFrame = shown.translated(to);
    if (inFrame.left() < 0)
        to.rx() -= inFrame.left();
    else if (inFrame.right() >= frame_.width())
        to.rx() -= inFrame.right() - frame_.width() + 1;
    if (inFrame.top() < 0)
        to.ry() -= inFrame.top();
    else if (inFrame.bottom() >= frame_.height())
        to.ry() -= inFrame.bottom() - frame_.height() + 1;
    scrollTo(to);
}

void CanvasView::setOutline(const std::optional<SpiralParameters>& spiral) {
    auto path = spiral ? curve_.path(*spiral) : nullptr;
    if (path == outline_)
        return;
    updatePreviewArea(outline_.get());
    outline_ = std::move(path);
    updatePreviewArea(outline_.get());
}

void CanvasView::paintOverlay(QPainter& painter, QRect exposed, double factor) {
    if (outline_ && outline_->points() > 1 && !canvas_.image().isNull())
        paintPreview(painter, *outline_, factor, exposed, canvas_.palette().color(QPalette::Highlight));
    if (previewVisible())
        paintPreview(painter, *path_, factor, exposed);
    if (state_.SettingCenter && crosshairShown_) {
        const QRect square = zoom::shownRect(QRect(crosshair_, QSize(1, 1)), factor);
        if (!square.adjusted(-kArm - 2, -kArm - 2, kArm + 2, kArm + 2).intersects(exposed))
            return;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QRect box = square.adjusted(-1, -1, 0, 0);
        const QPoint mid = square.center();
        for (const QColor& c : {QColor(255, 255, 255), QColor(0, 0, 0)}) {
            QPen pen(c, 0);
            if (c == QColor(0, 0, 0))
                pen.setDashPattern({2, 2});
            painter.setPen(pen);
            painter.drawRect(box);
            painter.drawLine(box.left() - kArm, mid.y(), box.left() - 1, mid.y());
            painter.drawLine(box.right() + 1, mid.y(), box.right() + kArm, mid.y());
            painter.drawLine(mid.x(), box.top() - kArm, mid.x(), box.top() - 1);
            painter.drawLine(mid.x(), box.bottom() + 1, mid.x(), box.bottom() + kArm);
        }
        painter.restore();
    }
}

void CanvasView::picDraw_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPointF pos) {
    if (state_.SettingCenter || button != Qt::LeftButton)
        return;
    const QPointF pixel = canvasPixel(pos);
    DragX = roundToInt(pixel.x());
    DragY = roundToInt(pixel.y());
    grab_ = QPoint(roundToInt(pos.x()), roundToInt(pos.y()));
    Dragging = true;
    if (state_.ScrollableX || state_.ScrollableY)
        canvas_.setCursor(Qt::ClosedHandCursor);
}

void CanvasView::picDraw_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPointF pos) {
    if (state_.SettingCenter && crosshairShown_) {
        // In centre mode the crosshair goes where the pointer is, so that keys go on from there.
        const QPoint pixel = pixelAt(pos);
        if (pixel != crosshair_ && canvas_.rect().contains(pos.toPoint()))
            moveCrosshair(pixel, false);
    }
    if (buttons != Qt::LeftButton || !Dragging)
        return;
    // The point that was grabbed stays under the pointer, along an axis on which the canvas is
    // larger than its frame.
    const QPoint step(roundToInt(pos.x()) - grab_.x(), roundToInt(pos.y()) - grab_.y());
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
        placeCenter(centerPixel(pos));
        return;
    }
    Dragging = false;
    // The open hand comes back only where the closed hand was shown.
    if (canvas_.cursor().shape() == Qt::ClosedHandCursor)
        canvas_.setCursor(Qt::OpenHandCursor);
}

bool CanvasView::wheel(QEvent* event) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
        // Ctrl+wheel zooms about the pointer, a step a notch.
        wheelZoom_ += wheel->angleDelta().y();
        const QPoint anchor = canvas_.mapTo(&frame_, wheel->position().toPoint());
        while (wheelZoom_ >= kNotch) {
            wheelZoom_ -= kNotch;
            setZoom(zoom::stepIn(zoom()), anchor);
        }
        while (wheelZoom_ <= -kNotch) {
            wheelZoom_ += kNotch;
            setZoom(zoom::stepOut(zoom()), anchor);
        }
        return true;
    }
    // The wheel scrolls the canvas up and down, Shift+wheel (or a sideways wheel) left and right.
    // A wheel that cannot move the canvas is left to the widgets below.
    // Touchpads give pixels; wheels give eighths of a degree, 120 to a notch.
    QPoint step = wheel->pixelDelta();
    if (step.isNull())
        step = wheel->angleDelta() * (QApplication::wheelScrollLines() * kLinePixels) / kNotch;
    if (wheel->modifiers() & Qt::ShiftModifier)
        step = QPoint(step.x() + step.y(), 0);
    return scrollTo(canvas_.pos() + step);
}

bool CanvasView::key(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int k = event->key();
    if (state_.SettingCenter) {
        // The arrows move the crosshair a pixel (ten with Shift); Enter puts the centre there.
        const int n = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
        QPoint d;
        switch (k) {
        case Qt::Key_Left:
            d = QPoint(-n, 0);
            break;
        case Qt::Key_Right:
            d = QPoint(n, 0);
            break;
        case Qt::Key_Up:
            d = QPoint(0, -n);
            break;
        case Qt::Key_Down:
            d = QPoint(0, n);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            placeCenter(QPointF(crosshair_));
            return true;
        default:
            return false;
        }
        crosshairShown_ = true;
        moveCrosshair(crosshair_ + d, true);
        return true;
    }
    const QPoint page(qMax(kLinePixels, frame_.width() - kLinePixels),
                      qMax(kLinePixels, frame_.height() - kLinePixels));
    const QPoint at = canvas_.pos();
    // Offsets move the canvas, so a step to the right of the picture moves it left.
    constexpr int kFar = 1 << 30;
    switch (k) {
    case Qt::Key_Left:
        scrollTo(at + QPoint(kLinePixels, 0));
        return true;
    case Qt::Key_Right:
        scrollTo(at - QPoint(kLinePixels, 0));
        return true;
    case Qt::Key_Up:
        scrollTo(at + QPoint(0, kLinePixels));
        return true;
    case Qt::Key_Down:
        scrollTo(at - QPoint(0, kLinePixels));
        return true;
    case Qt::Key_PageUp:
        scrollTo(at + QPoint(0, page.y()));
        return true;
    case Qt::Key_PageDown:
        scrollTo(at - QPoint(0, page.y()));
        return true;
    case Qt::Key_Home:
        scrollTo(QPoint(0, 0));
        return true;
    case Qt::Key_End:
        scrollTo(QPoint(-kFar, -kFar));
        return true;
    default:
        return false;
    }
}

void CanvasView::paintFocusFrame() {
    if (!canvas_.hasFocus() || canvas_.isHidden())
        return;
    // A line of the highlight colour two pixels wide just outside the canvas, on the frame: it
    // shows where the frame has room around the canvas and never hides a pixel of the picture.
    QPainter painter(&frame_);
    QPen pen(canvas_.palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(canvas_.geometry()).adjusted(-1, -1, 1, 1));
}

bool CanvasView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &frame_) {
        if (event->type() == QEvent::Paint)
            paintFocusFrame();
        return false;
    }
    if (watched != &canvas_)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // The focus frame around the canvas follows it.
        frame_.update();
        return false;
    case QEvent::Wheel:
        return wheel(event);
    case QEvent::KeyPress:
        return key(static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride: {
        // The canvas's own keys win over any shortcut that might use them.
        auto* k = static_cast<QKeyEvent*>(event);
        const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && state_.SettingCenter)
            event->accept();
        return false;
    }
    default:
        return false;
    }
}

} // namespace orbelin
