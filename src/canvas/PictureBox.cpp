/*
 * Shows a drawing surface at a zoom and turns its mouse events into signals. Drawing calls only
 * collect the changed canvas pixels in dirty_, and refresh() repaints just those. Calls that
 * replace or resize the whole picture drop dirty_, mark every pixel changed, resize the widget to
 * the zoomed size and schedule a full repaint. Below 100 % the picture is drawn from a reduced
 * copy that paintEvent rebuilds only over the area held in shrunkStale_. The overlay is painted
 * over the picture with the same exposed rectangle and zoom.
 */
#include "canvas/PictureBox.h"

#include "canvas/Zoom.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace orbelin {

PictureBox::PictureBox(const Twips& twips, QWidget* parent) : QWidget(parent), twips_(twips) {
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events come even with no button held; the view's crosshair follows the pointer by them
    // in centre mode.
    setMouseTracking(true);
    // A click gives the canvas the keyboard (its keys scroll it); Tab passes it by as before.
    setFocusPolicy(Qt::ClickFocus);
    surface_.changeBackColor(resolveColor(backColor_, palette()));
}

void PictureBox::setBackColor(ColorValue color) {
    backColor_ = color;
    surface_.setBackColor(resolveColor(color, palette()));
    // The whole box is repainted below, so pixels still waiting for refresh() need no repaint of
    // their own.
    dirty_ = QRect();
    changedAll();
    update();
}

void PictureBox::changeBackColor(ColorValue color) {
    backColor_ = color;
    // Unlike setBackColor, nothing is marked changed or repainted here.
    surface_.changeBackColor(resolveColor(color, palette()));
}

void PictureBox::changeEvent(QEvent* event) {
    // A system colour follows the palette; the drawing keeps its pixels.
    if (event->type() == QEvent::PaletteChange && isSystemColor(backColor_))
        surface_.changeBackColor(resolveColor(backColor_, palette()));
    QWidget::changeEvent(event);
}

bool PictureBox::setPicture(const QImage& picture) {
    if (!surface_.setPicture(picture))
        return false;
    dirty_ = QRect();
    changedAll();
    fitWidget();
    update();
    return true;
}

void PictureBox::drawLine(float x1, float y1, float x2, float y2, QRgb color) {
    // Nothing shows until refresh(); a run of lines grows one bounding rectangle.
    dirty_ |= surface_.drawLine(x1, y1, x2, y2, color);
}

void PictureBox::drawChains(const std::vector<PenChains>& passes) {
    dirty_ |= surface_.drawChains(passes);
}

bool PictureBox::beginDrawingChains(const std::vector<PenChains>& passes) {
    QRect drawn;
    // The surface reports through `drawn` what it has already painted; the result says whether
    // chains are still to come.
    const bool pending = surface_.beginDrawingChains(passes, drawn);
    dirty_ |= drawn;
    return pending;
}

void PictureBox::finishDrawingChains() {
    dirty_ |= surface_.finishDrawingChains();
}

void PictureBox::clear() {
    surface_.clear();
    dirty_ = QRect();
    changedAll();
    update();
}

void PictureBox::refresh() {
    if (dirty_.isEmpty())
        return;
    const QRect r = dirty_;
    // Cleared first, so lines drawn during the repaint below gather for the next refresh.
    dirty_ = QRect();
    changed(r);
    if (isVisible())
        repaint(zoom_ == 1.0 ? r : zoom::shownRect(r, zoom_));
}

void PictureBox::setImage(const QImage& pixels, QRgb paintedBack) {
    surface_.setImage(pixels, paintedBack);
    dirty_ = QRect();
    changedAll();
    fitWidget();
    update();
}

bool PictureBox::copyPixels(const QImage& pixels, QRgb paintedBack) {
    if (!surface_.copyPixels(pixels, paintedBack))
        return false;
    dirty_ = QRect();
    changedAll();
    update();
    return true;
}

double PictureBox::outerWidth() const {
    return twips_.fromPxX(surface_.width());
}
double PictureBox::outerHeight() const {
    return twips_.fromPxY(surface_.height());
}
double PictureBox::left() const {
    return twips_.fromPxX(x());
}
double PictureBox::top() const {
    return twips_.fromPxY(y());
}

void PictureBox::setOuterWidth(double twips) {
    setPixelSize(QSize(twips_.toPxX(twips), surface_.height()));
}
void PictureBox::setOuterHeight(double twips) {
    setPixelSize(QSize(surface_.width(), twips_.toPxY(twips)));
}

void PictureBox::setPixelSize(QSize size) {
    // A negative length is raised to 0, so (-5, 30) becomes (0, 30).
    surface_.resize(size.expandedTo(QSize(0, 0)));
    dirty_ = QRect();
    changedAll();
    fitWidget();
    update();
}

void PictureBox::moveTwips(double leftTwips, double topTwips) {
    move(twips_.toPxX(leftTwips), twips_.toPxY(topTwips));
}

void PictureBox::fitWidget() {
    // The widget's size is the canvas's size at the zoom, which is what the view's clamp rule
    // measures.
    resize(zoom_ == 1.0 ? surface_.size() : zoom::shownSize(surface_.size(), zoom_));
}

void PictureBox::setZoom(double factor) {
    factor = zoom::bounded(factor);
    if (factor == zoom_)
        return;
    zoom_ = factor;
    // The reduced copy no longer fits the zoom; paintEvent allocates a new one at the new size.
    shrunk_ = QImage();
    changedAll();
    fitWidget();
    update();
}

void PictureBox::changed(QRect pixels) {
    // Only the reduced copy needs to know. At 100 % or more nothing is recorded, and a later zoom
    // below 100 % marks every pixel changed through setZoom.
    if (zoom_ < 1.0)
        shrunkStale_ |= pixels;
}

void PictureBox::changedAll() {
    shrunkStale_ = QRect(QPoint(0, 0), surface_.size());
}

QRect PictureBox::shownPart() const {
    return visibleRegion().boundingRect();
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void PictureBox::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The focus frame follows the part that shows; the moved pixels took the old one along.
    if (hasFocus())
        update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    const QImage& img = surface_.image();
    if (!img.isNull()) {
        if (zoom_ == 1.0) {
            p.drawImage(r.topLeft(), img, r);
        } else if (zoom_ > 1.0) {
            // Only the canvas pixels under the exposed part are scaled, each to a sharp square.
            const QRect source = zoom::canvasRect(r, zoom_, img.size());
            // Whole canvas pixels are drawn, so the target may reach beyond `r`; the paint event's
            // clip keeps it to the exposed part.
            const QRectF target(source.x() * zoom_, source.y() * zoom_, source.width() * zoom_,
                                source.height() * zoom_);
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.drawImage(target, img, QRectF(source));
        } else {
            const QSize shown = zoom::shownSize(img.size(), zoom_);
            // A new size (first paint, zoom or canvas change) makes a new buffer whose every pixel
            // must be rebuilt.
            if (shrunk_.size() != shown) {
                shrunk_ = QImage(shown, QImage::Format_RGB32);
                changedAll();
            }
            if (!shrunkStale_.isEmpty()) {
                // Only the stale part of the reduced copy is recomputed.
                zoom::shrinkInto(img, zoom_, zoom::shownRect(shrunkStale_, zoom_), shrunk_);
                shrunkStale_ = QRect();
            }
            p.drawImage(r.topLeft(), shrunk_, r);
        }
    }
    // After the picture, so previews and the crosshair lie on top of it.
    if (overlay_)
        overlay_->paintOverlay(p, r, zoom_);
    // The focus frame is drawn by the view around the box, never over the canvas's pixels.
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // Positions are on the box at its zoom; the view divides by the zoom to reach canvas pixels.
    emit mouseDown(event->button(), event->modifiers(), event->position());
}
void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMove(event->buttons(), event->modifiers(), event->position());
}
void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->button(), event->modifiers(), event->position());
}

} // namespace orbelin
