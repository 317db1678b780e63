#include "forms/ColorBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace orbelin {

ColorBox::ColorBox(QWidget* parent) : QWidget(parent) {}

void ColorBox::setBackColor(ColorValue color) {
    color_ = color;
    update();
}

void ColorBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(resolveColor(color_, palette())));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace orbelin
