/*
 * A focusable swatch that paints its colour, resolved through the palette, with a thin border. A
 * two-tone dotted frame shows while it has the focus or is marked. It turns left-button releases
 * inside it, and Space or Enter, into clicked().
 */
#include "forms/ColorBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace orbelin {

ColorBox::ColorBox(QWidget* parent) : QWidget(parent) {}

void ColorBox::setBackColor(ColorValue color) {
    color_ = color;
    update();
}

void ColorBox::setMarked(bool marked) {
    // Repaints only on a real change, while setBackColor() repaints every time.
    if (marked_ == marked)
        return;
    marked_ = marked;
    update();
}

void ColorBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(resolveColor(color_, palette())));
    p.setPen(palette().color(QPalette::Mid));
    // Shrunk by one so the one-pixel outline stays inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus() || marked_) {
        // A focus frame that shows on any colour: a dark and a light ring.
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void ColorBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clicked();
        // Sent second, so a listener on keyActivated() sees the click already handled.
        emit keyActivated();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ColorBox::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the box, after dragging off it, is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace orbelin
