#pragma once

#include <QObject>

class QWidget;

namespace orbelin {

// The mouse wheel scrolls a canvas larger than its frame: the wheel up and down, Shift+wheel
// (or a sideways wheel) left and right. The canvas moves as when it is dragged: never uncovering
// the frame, only along an axis on which it is larger than the frame. A wheel over a canvas that
// cannot move that way is left to the widgets below.
class CanvasWheel : public QObject {
    Q_OBJECT
public:
    CanvasWheel(QWidget& canvas, QWidget& frame);

    // The canvas's new offset (its left or top inside the frame, 0 or less) after scrolling by
    // `pixels` (positive towards the canvas's start).
    static int scrolled(int offset, int canvasLength, int frameLength, int pixels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& canvas_;
    QWidget& frame_;
};

} // namespace orbelin
