#include "forms/FocusScrollBar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>

namespace orbelin {

FocusScrollBar::FocusScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void FocusScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

void FocusScrollBar::keyPressEvent(QKeyEvent* event) {
    // The right arrow moves the thumb right, to larger values (a scroll bar's own keys are
    // turned around for scrolling).
    switch (event->key()) {
    case Qt::Key_Right:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_Left:
        triggerAction(SliderSingleStepSub);
        break;
    default:
        QScrollBar::keyPressEvent(event);
    }
}

} // namespace orbelin
