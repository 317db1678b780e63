#include "canvas/PictureBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace orbelin {

PictureBox::PictureBox(const Twips& twips, QWidget* parent) : QWidget(parent), twips_(twips) {
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    surface_.changeBackColor(resolveColor(backColor_, palette()));
}

void PictureBox::setBackColor(ColorValue color) {
    backColor_ = color;
    surface_.setBackColor(resolveColor(color, palette()));
    dirty_ = QRect();
    update();
}

void PictureBox::changeBackColor(ColorValue color) {
    backColor_ = color;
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
    fitWidget();
    update();
    return true;
}

void PictureBox::drawLine(float x1, float y1, float x2, float y2, QRgb color) {
    dirty_ |= surface_.drawLine(x1, y1, x2, y2, color);
}

void PictureBox::drawChains(const std::vector<PenChains>& passes) {
    dirty_ |= surface_.drawChains(passes);
}

bool PictureBox::beginDrawingChains(const std::vector<PenChains>& passes) {
    QRect drawn;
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
    update();
}

void PictureBox::refresh() {
    if (dirty_.isEmpty())
        return;
    const QRect r = dirty_;
    dirty_ = QRect();
    if (isVisible())
        repaint(r);
}

void PictureBox::setImage(const QImage& pixels, QRgb paintedBack) {
    surface_.setImage(pixels, paintedBack);
    dirty_ = QRect();
    fitWidget();
    update();
}

bool PictureBox::copyPixels(const QImage& pixels, QRgb paintedBack) {
    if (!surface_.copyPixels(pixels, paintedBack))
        return false;
    dirty_ = QRect();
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
    surface_.resize(size.expandedTo(QSize(0, 0)));
    dirty_ = QRect();
    fitWidget();
    update();
}

void PictureBox::moveTwips(double leftTwips, double topTwips) {
    move(twips_.toPxX(leftTwips), twips_.toPxY(topTwips));
}

void PictureBox::fitWidget() {
    resize(surface_.size());
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    const QImage& img = surface_.image();
    if (!img.isNull())
        p.drawImage(r.topLeft(), img, r);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button(), event->modifiers(), event->position());
}
void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMove(event->buttons(), event->modifiers(), event->position());
}
void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->button(), event->modifiers(), event->position());
}

} // namespace orbelin
